/*
 * Turns drawing calls in millimetres into calls on a PDF page in points. FMatrix starts as the
 * scale from millimetres to points, Translate and Scale build on it, and paths, pen widths and
 * image bounds pass through it. Save and Restore keep a stack of matrices here, while the page's
 * own state is saved only when a clip is set. FbClipped keeps the two in step.
 */
#include "platform/TZvk4PdfDrawDevice.h"

#include "platform/TZvkPdfPage.h"

#include <QImage>

#include <cmath>

TZvk4PdfDrawDevice::TZvk4PdfDrawDevice(IZvk4PdfPage* APage, TGPColor AImageBackColor,
                                       const TrecZvk4DrawDeviceTraits& ATraits)
    : FPage(APage), FImageBackColor(AImageBackColor), FTraits(ATraits)
{
    FMatrix.Scale(cPdfPointsPerMM, cPdfPointsPerMM);
}

TrecZvk4DeviceColor TZvk4PdfDrawDevice::DeviceColor(TGPColor AColor) const
{
    return TrecZvk4DeviceColor::Map(AColor, FPage && FPage->UsesCMYKForPureBlack());
}

PGPGraphicsPath TZvk4PdfDrawDevice::ToPoints(const PGPGraphicsPath& APath) const
{
    // Works on a clone, so the caller's path keeps its own units.
    PGPGraphicsPath p = APath->Clone();
    p->Transform(FMatrix);
    return p;
}

float TZvk4PdfDrawDevice::PenToPoints(float AWidth) const
{
    // An even scale without rotation or skew applies directly: at scale 2 a pen of 0.5 becomes 1.
    if (FMatrix.M12() == 0.0f && FMatrix.M21() == 0.0f && FMatrix.M11() == FMatrix.M22())
        return AWidth * std::fabs(FMatrix.M11());
    // Otherwise the pen takes the square root of the area scale: scales 2 and 8 give a determinant
    // of 16, so the width grows by 4.
    const float Det = FMatrix.M11() * FMatrix.M22() - FMatrix.M12() * FMatrix.M21();
    return AWidth * std::sqrt(std::fabs(Det));
}

void TZvk4PdfDrawDevice::FillPath(const PGPGraphicsPath& APath, TGPColor AColor, bool bWinding)
{
    (void)bWinding; // the page fills with the nonzero-winding rule
    if (!FPage || !APath || APath->GetPointCount() == 0)
        return;
    // A file's page keeps the path in its own units and places it with the transform.
    if (auto* PdfPage = dynamic_cast<TZvkPdfPage*>(FPage))
        PdfPage->FillPathPlaced(*APath, FMatrix, AColor);
    else
        FPage->FillPath(*ToPoints(APath), AColor);
}

void TZvk4PdfDrawDevice::StrokePath(const PGPGraphicsPath& APath, TGPColor AColor, const TrecZvk4DrawPen& APen)
{
    if (!FPage || !APath || APath->GetPointCount() == 0)
        return;
    const float PenWidth = PenToPoints(APen.Width);
    // Dash and gap are multiples of the pen width in points: width 2 and coefficient 3 give 6.
    // Zero for both goes with an undashed pen.
    const float Dash = APen.bDashed ? PenWidth * APen.DashCoef : 0.0f;
    const float Gap = APen.bDashed ? PenWidth * APen.GapCoef : 0.0f;
    FPage->StrokePath(*ToPoints(APath), AColor, PenWidth, Dash, Gap);
}

void TZvk4PdfDrawDevice::FillRectangle(const TGPRectF& ARect, TGPColor AColor, bool bShaded)
{
    (void)bShaded;
    PGPGraphicsPath p = IGPGraphicsPath::Create();
    p->AddRectangle(ARect);
    FillPath(p, AColor, true);
}

void TZvk4PdfDrawDevice::StrokeRectangle(const TGPRectF& ARect, TGPColor AColor, const TrecZvk4DrawPen& APen)
{
    PGPGraphicsPath p = IGPGraphicsPath::Create();
    p->AddRectangle(ARect);
    StrokePath(p, AColor, APen);
}

void TZvk4PdfDrawDevice::DrawImage(const QImage& AImage, const TGPRectF& ARect)
{
    if (!FPage || AImage.isNull())
        return;
    // Origin through the transform, size by its scale: the bounds as the page drew them.
    const TGPPointF P = FMatrix.TransformPoint(TGPPointF(ARect.X, ARect.Y));
    const TGPRectF R(P.X, P.Y, ARect.Width * FMatrix.M11(), ARect.Height * FMatrix.M22());
    FPage->ShowImage(AImage, R, FImageBackColor);
}

void TZvk4PdfDrawDevice::Save()
{
    FStates.push_back({FMatrix, FbClipped});
    // The flag tells whether this level saved the page's state, so a new level starts with false
    // even inside an outer clip.
    FbClipped = false;
}

void TZvk4PdfDrawDevice::Restore()
{
    if (FStates.empty())
        return;
    // Without a clip at this level there is no page state to take back, and restoring would undo
    // an outer level's.
    if (FbClipped && FPage)
        FPage->RestoreState();
    FMatrix = FStates.back().Matrix;
    FbClipped = FStates.back().bClipped;
    FStates.pop_back();
}

void TZvk4PdfDrawDevice::Translate(float dx, float dy)
{
    // Prepending makes the shift count in current units: under a scale of 2, a shift of 5 moves
    // the drawing by 10.
    FMatrix.Translate(dx, dy, MatrixOrderPrepend);
}

void TZvk4PdfDrawDevice::Scale(float sx, float sy)
{
    FMatrix.Scale(sx, sy, MatrixOrderPrepend);
}

void TZvk4PdfDrawDevice::Clip(const PGPGraphicsPath& APath)
{
    if (!FPage || !APath || FbClipped)
        return;
    // Saved once per level at most, to match the single RestoreState in Restore.
    FPage->SaveState();
    FPage->ClipPath(*ToPoints(APath));
    FbClipped = true;
}
