#pragma once

#include "platform/GPTypes.h"

class IGPGraphicsPath;
class QImage;

inline constexpr float cPdfPointsPerMM = 2.8346457f;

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
    // Shows a bitmap stretched into a rectangle in points, flattened onto ABackColor; false
    // when the page cannot show it.
    virtual bool ShowImage(const QImage& AImage, const TGPRectF& ARect, TGPColor ABackColor)
    {
        (void)AImage;
        (void)ARect;
        (void)ABackColor;
        return false;
    }
    // Graphics state: SaveState and RestoreState pair; ClipPath narrows the clip (points) until
    // the RestoreState of the enclosing SaveState.
    virtual void SaveState() {}
    virtual void RestoreState() {}
    virtual void ClipPath(const IGPGraphicsPath& APath) { (void)APath; }
    // Whether pure black is written as CMYK black.
    virtual bool UsesCMYKForPureBlack() const { return false; }
};

// The PDF page being written, nullptr when no PDF is being written.
IZvk4PdfPage* Pdf_CurrentDocument();
void Pdf_SetCurrentDocument(IZvk4PdfPage* APage);
