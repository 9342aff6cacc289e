#pragma once

#include "platform/GPTypes.h"
#include "platform/IZvk4DrawDevice.h"
#include "platform/IZvk4PdfPage.h"
#include "platform/TZvkPdfContent.h"

#include <hpdf.h>

#include <vector>

class IGPGraphicsPath;
class IGPMatrix;
class TZvkPdfDocument;

// One page of a PDF being written. Coordinates and lengths are points, measured from the
// top-left corner with y growing downwards; the page maps them to PDF space. Set the size
// before drawing: content already written keeps the height it was written with.
// Colours are combined: one call sets the fill and the stroke colour.
// The content is kept in one buffer and handed to the document's page when the document is
// written; paths filled through a transform become uses of the document's shared paths.
class TZvkPdfPage : public IZvk4PdfPage
{
public:
    TZvkPdfPage(TZvkPdfDocument* ADocument, HPDF_Page APage);
    TZvkPdfPage(const TZvkPdfPage&) = delete;
    TZvkPdfPage& operator=(const TZvkPdfPage&) = delete;

    TZvkPdfDocument* GetDocument() const { return FDocument; }

    float GetWidth() const;
    float GetHeight() const;
    // False for a size PDF cannot hold (3 to 14400 points); the page keeps its size.
    bool SetWidth(float Value);
    bool SetHeight(float Value);

    // Pure black (any alpha) as CMYK black when the document says so, else RGB; alpha is not written.
    // Nothing is written when the colour is already the current one.
    void SetColor(TGPColor AColor);
    void SetRGBColor(float R, float G, float B);
    void SetCMYKColor(float C, float M, float Y, float K);

    void SetLineWidth(float Value);
    void SetLineJoin(TGPLineJoin Value);
    void SetLineCap(TGPLineCap Value);
    // Dash and gap lengths, written as whole points (at least 1); solid when either is not positive.
    void SetDash(float ADash, float AGap);
    void NoDash();

    // A line, curve or close without a current point is a write error, as are colours, state
    // changes and images while a path is open.
    void MoveTo(float X, float Y);
    void LineTo(float X, float Y);
    void CurveTo(float X1, float Y1, float X2, float Y2, float X3, float Y3);
    void ClosePath();
    // Appends the figures of the path to the current path; false when it adds nothing.
    bool AddPath(const IGPGraphicsPath& APath);
    bool HasPath() const { return FbHasPath; }

    // Paint and end the current path; nothing without a path.
    void Fill();
    void EoFill();
    void Stroke();
    // Ends the current path without painting it.
    void EndPath();

    // Shows a document image stretched into the rectangle; false for an unknown image.
    bool ShowImage(int AImageIndex, float X, float Y, float W, float H);

    // Fills with the nonzero-winding rule.
    void FillPath(const IGPGraphicsPath& APath, TGPColor AColor) override;
    // A path of more than a few points becomes a use of the document's copy of it, placed with
    // the transform; the document writes a path used more than once a single time.
    void FillPathPlaced(const IGPGraphicsPath& APath, const IGPMatrix& AMatrix, TGPColor AColor);
    void StrokePath(const IGPGraphicsPath& APath, TGPColor AColor, float APenWidth, float ADashLength,
                    float AGapLength) override;
    // Adds the flattened bitmap to the document and shows it; false when it cannot be added.
    bool ShowImage(const QImage& AImage, const TGPRectF& ARect, TGPColor ABackColor) override;
    void SaveState() override;
    void RestoreState() override;
    // Nonzero-winding clip.
    void ClipPath(const IGPGraphicsPath& APath) override;
    bool UsesCMYKForPureBlack() const override;

    // The content as it goes into the file, the shared paths' uses resolved; false when the page
    // cannot take it. The document calls it once, when it writes the file.
    bool WriteContent();

private:
    // A use of a shared path at its place in the content.
    struct TPlacement
    {
        qsizetype Offset;
        int Path;
        TrecZvkPdfMatrix Matrix;
    };
    struct TColorState
    {
        bool bKnown;
        TrecZvk4DeviceColor Color;
    };

    float PdfY(float Y) const { return FHeight - Y; }
    TrecZvkPdfMatrix PageMatrix() const { return {1.0f, 0.0f, 0.0f, -1.0f, 0.0f, FHeight}; }
    void Check(HPDF_STATUS AStatus);
    // False, and a write error, while a path is open.
    bool OutsidePath();

    TZvkPdfDocument* FDocument;
    HPDF_Page FPage;
    float FHeight;
    bool FbHasPath = false;
    TZvkPdfContent FContent;
    std::vector<TPlacement> FPlacements;
    TColorState FColor{false, {}};
    std::vector<TColorState> FSavedColors;
};
