#pragma once

#include "platform/GPTypes.h"
#include "platform/IZvk4PdfPage.h"

#include <hpdf.h>

class IGPGraphicsPath;
class TZvkPdfDocument;

// One page of a PDF being written. Coordinates and lengths are points, measured from the
// top-left corner with y growing downwards; the page maps them to PDF space. Set the size
// before drawing: content already written keeps the height it was written with.
// Colours are combined: one call sets the fill and the stroke colour.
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
    void SetColor(TGPColor AColor);
    void SetRGBColor(float R, float G, float B);
    void SetCMYKColor(float C, float M, float Y, float K);

    void SetLineWidth(float Value);
    void SetLineJoin(TGPLineJoin Value);
    void SetLineCap(TGPLineCap Value);
    // Dash and gap lengths, written as whole points (at least 1); solid when either is not positive.
    void SetDash(float ADash, float AGap);
    void NoDash();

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
    void StrokePath(const IGPGraphicsPath& APath, TGPColor AColor, float APenWidth, float ADashLength,
                    float AGapLength) override;
    // Adds the flattened bitmap to the document and shows it; false when it cannot be added.
    bool ShowImage(const QImage& AImage, const TGPRectF& ARect, TGPColor ABackColor) override;
    void SaveState() override;
    void RestoreState() override;
    // Nonzero-winding clip.
    void ClipPath(const IGPGraphicsPath& APath) override;
    bool UsesCMYKForPureBlack() const override;

private:
    float PdfY(float Y) const { return FHeight - Y; }
    void Check(HPDF_STATUS AStatus);

    TZvkPdfDocument* FDocument;
    HPDF_Page FPage;
    float FHeight;
    bool FbHasPath = false;
};
