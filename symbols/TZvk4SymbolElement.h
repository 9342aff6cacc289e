#pragma once

#include "platform/GPTypes.h"
#include "platform/IGPGraphicsPath.h"
#include "symbols/TrecZvk4SymbolPathItem.h"

#include <memory>
#include <vector>

class IGPGraphics;

// The page of the PDF being written. The PDF output installs one while it writes a document;
// symbols replay their elements into it. Paths arrive in points, page coordinates.
class IZvk4PdfPage
{
public:
    virtual ~IZvk4PdfPage() = default;
    virtual void FillPath(const IGPGraphicsPath& APath, TGPColor AColor) = 0;
    // Dash and gap lengths in points; both 0 for a solid line.
    virtual void StrokePath(const IGPGraphicsPath& APath, TGPColor AColor, float APenWidth, float ADashLength,
                            float AGapLength) = 0;
};

// The PDF page being written, nullptr when no PDF is being written.
IZvk4PdfPage* Pdf_CurrentDocument();
void Pdf_SetCurrentDocument(IZvk4PdfPage* APage);

inline constexpr float cPdfPointsPerMM = 2.8346457f;

// A copy of the path moved by Offset and scaled from millimetres to points, filled on the
// current PDF page. Nothing without a page or for an empty path.
void PdfFillPathAt(const PGPGraphicsPath& APath, const TGPPointF& AOffset, TGPColor AColor);
// As above, stroked with the pen width; dash = pen width x solid coefficient, gap = pen width x
// gap coefficient (solid when both are 0).
void PdfStrokePathAt(const PGPGraphicsPath& APath, const TGPPointF& AOffset, TGPColor AColor, float APenWidth,
                     float ADashPatternLengthCoef_Solid, float ADashPatternLengthCoef_Gap);

// One drawing element of a symbol, in coordinates relative to the symbol's position.
class TZvk4SymbolElement
{
public:
    virtual ~TZvk4SymbolElement() = default;

    // Ink box of the path without the pen; empty without a path.
    virtual TGPRectF GetBlackBox() const = 0;
    virtual void Draw(IGPGraphics* g, TGPColor AColor) const = 0;
    virtual void DrawToPdf(const TGPPointF& Offset, TGPColor AColor) const = 0;
    // Appends the element as a path item sharing its path.
    virtual void AddToSymbolPathes(TZvk4SymbolPathItems& ASymbolPathes) const = 0;

    const PGPGraphicsPath& GetPath() const { return FPath; }

protected:
    PGPGraphicsPath FPath;
};

using PZvk4SymbolElement = std::unique_ptr<TZvk4SymbolElement>;
// The elements of a symbol. Symbols drawn alike may hold one list: a shared list and its
// elements are not changed.
using TZvk4SymbolElementList = std::vector<std::shared_ptr<TZvk4SymbolElement>>;
using PZvk4SymbolElementList = std::shared_ptr<TZvk4SymbolElementList>;

class TZvk4SymbolElementFillPath : public TZvk4SymbolElement
{
public:
    // Keeps a clone of the path; nullptr stays nullptr. With bShare the element keeps the path
    // itself (set to the winding rule), which then must not change while the element lives:
    // identical symbols hold one path.
    explicit TZvk4SymbolElementFillPath(const PGPGraphicsPath& srcPath, bool bShare = false);

    TGPRectF GetBlackBox() const override;
    // Fills with the winding rule.
    void Draw(IGPGraphics* g, TGPColor AColor) const override;
    void DrawToPdf(const TGPPointF& Offset, TGPColor AColor) const override;
    void AddToSymbolPathes(TZvk4SymbolPathItems& ASymbolPathes) const override;
};

class TZvk4SymbolElementStrokePath : public TZvk4SymbolElement
{
public:
    TZvk4SymbolElementStrokePath(const PGPGraphicsPath& srcPath, float APenWidth, bool AbDashed,
                                 float ADashPatternLengthCoef_Solid, float ADashPatternLengthCoef_Gap);
    static std::unique_ptr<TZvk4SymbolElementStrokePath> Create_Solid(const PGPGraphicsPath& srcPath,
                                                                      float APenWidth);
    // Dashed with the fixed pattern.
    static std::unique_ptr<TZvk4SymbolElementStrokePath> Create_Dashed(const PGPGraphicsPath& srcPath,
                                                                       float APenWidth);

    TGPRectF GetBlackBox() const override;
    void Draw(IGPGraphics* g, TGPColor AColor) const override;
    void DrawToPdf(const TGPPointF& Offset, TGPColor AColor) const override;
    void AddToSymbolPathes(TZvk4SymbolPathItems& ASymbolPathes) const override;

    float GetPenWidth() const { return FPenWidth; }
    void SetPenWidth(float Value) { FPenWidth = Value; }
    bool IsDashed() const { return FbDashed; }
    float GetDashPatternLengthCoef_Solid() const { return FDashPatternLengthCoef_Solid; }
    float GetDashPatternLengthCoef_Gap() const { return FDashPatternLengthCoef_Gap; }

private:
    float FPenWidth = 0.0f;
    bool FbDashed = false;
    float FDashPatternLengthCoef_Solid = 0.0f;
    float FDashPatternLengthCoef_Gap = 0.0f;
};
