#pragma once

#include "platform/GPTypes.h"
#include "platform/IGPGraphicsPath.h"
#include "platform/IZvk4PdfPage.h"
#include "symbols/TrecZvk4SymbolPathItem.h"

#include <memory>
#include <vector>

class IGPGraphics;
class IZvk4DrawDevice;

// The path moved by Offset (millimetres), filled on the current PDF page through its drawing
// device. Nothing without a page or for an empty path.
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
    // The one replay of the element onto a device, in the device's current coordinates.
    virtual void Replay(IZvk4DrawDevice& ADevice, TGPColor AColor) const = 0;
    void Draw(IGPGraphics* g, TGPColor AColor) const;
    // Onto the current PDF page, moved by Offset.
    void DrawToPdf(const TGPPointF& Offset, TGPColor AColor) const;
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
    // Shares the path like bShare, its bounds already known.
    TZvk4SymbolElementFillPath(const PGPGraphicsPath& srcPath, const TGPRectF& ABlackBox);
    // Keeps the path itself, as it is, without a copy: one no one else holds, or one that never
    // changes (a cached text path).
    static std::unique_ptr<TZvk4SymbolElementFillPath> Adopt(PGPGraphicsPath APath);

    TGPRectF GetBlackBox() const override;
    // Fills with the winding rule.
    void Replay(IZvk4DrawDevice& ADevice, TGPColor AColor) const override;
    void AddToSymbolPathes(TZvk4SymbolPathItems& ASymbolPathes) const override;

private:
    bool FbKnownBlackBox = false;
    TGPRectF FKnownBlackBox;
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
    // As Create_Solid or Create_Dashed, taking a path no one else holds without a copy.
    static std::unique_ptr<TZvk4SymbolElementStrokePath> Adopt(PGPGraphicsPath APath, float APenWidth,
                                                               bool AbDashed);

    TGPRectF GetBlackBox() const override;
    void Replay(IZvk4DrawDevice& ADevice, TGPColor AColor) const override;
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
