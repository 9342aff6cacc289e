#include "platform/TZvkPdfPage.h"

#include "platform/IGPGraphicsPath.h"
#include "platform/IGPPen.h"
#include "platform/IZvk4DrawDevice.h"
#include "platform/TZvkPdfDocument.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace
{

float Unit(float Value)
{
    return std::clamp(Value, 0.0f, 1.0f);
}

// Whole points for a dash entry: libharu takes integers and rejects 0.
HPDF_UINT16 DashEntry(float Value)
{
    const float r = std::nearbyint(Value);
    return HPDF_UINT16(std::clamp(r, 1.0f, float(HPDF_MAX_DASH_PATTERN)));
}

} // namespace

TZvkPdfPage::TZvkPdfPage(TZvkPdfDocument* ADocument, HPDF_Page APage)
    : FDocument(ADocument), FPage(APage), FHeight(HPDF_Page_GetHeight(APage))
{
}

float TZvkPdfPage::GetWidth() const
{
    return HPDF_Page_GetWidth(FPage);
}

float TZvkPdfPage::GetHeight() const
{
    return FHeight;
}

bool TZvkPdfPage::SetWidth(float Value)
{
    if (!(Value >= HPDF_MIN_PAGE_WIDTH && Value <= HPDF_MAX_PAGE_WIDTH))
        return false;
    const HPDF_STATUS s = HPDF_Page_SetWidth(FPage, Value);
    Check(s);
    return s == HPDF_OK;
}

bool TZvkPdfPage::SetHeight(float Value)
{
    if (!(Value >= HPDF_MIN_PAGE_HEIGHT && Value <= HPDF_MAX_PAGE_HEIGHT))
        return false;
    const HPDF_STATUS s = HPDF_Page_SetHeight(FPage, Value);
    Check(s);
    if (s == HPDF_OK)
        FHeight = HPDF_Page_GetHeight(FPage);
    return s == HPDF_OK;
}

void TZvkPdfPage::SetColor(TGPColor AColor)
{
    const TrecZvk4DeviceColor c = TrecZvk4DeviceColor::Map(AColor, UsesCMYKForPureBlack());
    if (c.bCMYK)
        SetCMYKColor(0.0f, 0.0f, 0.0f, 1.0f);
    else
        SetRGBColor(GPColorRed(c.RGB) / 255.0f, GPColorGreen(c.RGB) / 255.0f, GPColorBlue(c.RGB) / 255.0f);
}

void TZvkPdfPage::SetRGBColor(float R, float G, float B)
{
    Check(HPDF_Page_SetRGBFill(FPage, Unit(R), Unit(G), Unit(B)));
    Check(HPDF_Page_SetRGBStroke(FPage, Unit(R), Unit(G), Unit(B)));
}

void TZvkPdfPage::SetCMYKColor(float C, float M, float Y, float K)
{
    Check(HPDF_Page_SetCMYKFill(FPage, Unit(C), Unit(M), Unit(Y), Unit(K)));
    Check(HPDF_Page_SetCMYKStroke(FPage, Unit(C), Unit(M), Unit(Y), Unit(K)));
}

void TZvkPdfPage::SetLineWidth(float Value)
{
    Check(HPDF_Page_SetLineWidth(FPage, std::max(Value, 0.0f)));
}

void TZvkPdfPage::SetLineJoin(TGPLineJoin Value)
{
    HPDF_LineJoin j = HPDF_MITER_JOIN;
    if (Value == LineJoinRound)
        j = HPDF_ROUND_JOIN;
    else if (Value == LineJoinBevel)
        j = HPDF_BEVEL_JOIN;
    Check(HPDF_Page_SetLineJoin(FPage, j));
}

void TZvkPdfPage::SetLineCap(TGPLineCap Value)
{
    HPDF_LineCap c = HPDF_BUTT_END;
    if (Value == LineCapRound)
        c = HPDF_ROUND_END;
    else if (Value == LineCapSquare)
        c = HPDF_PROJECTING_SCUARE_END;
    Check(HPDF_Page_SetLineCap(FPage, c));
}

void TZvkPdfPage::SetDash(float ADash, float AGap)
{
    if (!(ADash > 0.0f && AGap > 0.0f))
    {
        NoDash();
        return;
    }
    const HPDF_UINT16 pattern[2] = {DashEntry(ADash), DashEntry(AGap)};
    Check(HPDF_Page_SetDash(FPage, pattern, 2, 0));
}

void TZvkPdfPage::NoDash()
{
    Check(HPDF_Page_SetDash(FPage, nullptr, 0, 0));
}

void TZvkPdfPage::MoveTo(float X, float Y)
{
    Check(HPDF_Page_MoveTo(FPage, X, PdfY(Y)));
    FbHasPath = true;
}

void TZvkPdfPage::LineTo(float X, float Y)
{
    Check(HPDF_Page_LineTo(FPage, X, PdfY(Y)));
}

void TZvkPdfPage::CurveTo(float X1, float Y1, float X2, float Y2, float X3, float Y3)
{
    Check(HPDF_Page_CurveTo(FPage, X1, PdfY(Y1), X2, PdfY(Y2), X3, PdfY(Y3)));
}

void TZvkPdfPage::ClosePath()
{
    Check(HPDF_Page_ClosePath(FPage));
}

bool TZvkPdfPage::AddPath(const IGPGraphicsPath& APath)
{
    const std::vector<TGPPointF>& pts = APath.GetPathPoints();
    const std::vector<std::uint8_t>& types = APath.GetPathTypes();
    const std::size_t n = std::min(pts.size(), types.size());
    bool added = false;
    std::size_t i = 0;
    while (i < n)
    {
        const std::uint8_t kind = types[i] & 0x0F;
        if (kind == PathPointTypeStart || (kind == PathPointTypeLine && !FbHasPath))
        {
            // A figure that does not begin with a start point begins at its first point.
            MoveTo(pts[i].X, pts[i].Y);
            added = true;
            ++i;
        }
        else if (kind == PathPointTypeLine)
        {
            LineTo(pts[i].X, pts[i].Y);
            if (types[i] & PathPointTypeCloseSubpath)
                ClosePath();
            added = true;
            ++i;
        }
        else if (kind == PathPointTypeBezier && FbHasPath && i + 2 < n)
        {
            CurveTo(pts[i].X, pts[i].Y, pts[i + 1].X, pts[i + 1].Y, pts[i + 2].X, pts[i + 2].Y);
            if (types[i + 2] & PathPointTypeCloseSubpath)
                ClosePath();
            added = true;
            i += 3;
        }
        else
            ++i;
    }
    return added;
}

void TZvkPdfPage::Fill()
{
    if (!FbHasPath)
        return;
    Check(HPDF_Page_Fill(FPage));
    FbHasPath = false;
}

void TZvkPdfPage::EoFill()
{
    if (!FbHasPath)
        return;
    Check(HPDF_Page_Eofill(FPage));
    FbHasPath = false;
}

void TZvkPdfPage::Stroke()
{
    if (!FbHasPath)
        return;
    Check(HPDF_Page_Stroke(FPage));
    FbHasPath = false;
}

void TZvkPdfPage::EndPath()
{
    if (!FbHasPath)
        return;
    Check(HPDF_Page_EndPath(FPage));
    FbHasPath = false;
}

bool TZvkPdfPage::ShowImage(int AImageIndex, float X, float Y, float W, float H)
{
    HPDF_Image img = FDocument->GetImage(AImageIndex);
    if (!img || FbHasPath)
        return false;
    const HPDF_STATUS s = HPDF_Page_DrawImage(FPage, img, X, PdfY(Y + H), W, H);
    Check(s);
    return s == HPDF_OK;
}

void TZvkPdfPage::FillPath(const IGPGraphicsPath& APath, TGPColor AColor)
{
    if (APath.GetPointCount() == 0)
        return;
    EndPath();
    SetColor(AColor);
    if (AddPath(APath))
        Fill();
}

void TZvkPdfPage::StrokePath(const IGPGraphicsPath& APath, TGPColor AColor, float APenWidth, float ADashLength,
                             float AGapLength)
{
    if (APath.GetPointCount() == 0)
        return;
    EndPath();
    SetColor(AColor);
    SetLineWidth(APenWidth);
    SetDash(ADashLength, AGapLength);
    if (AddPath(APath))
        Stroke();
}

bool TZvkPdfPage::ShowImage(const QImage& AImage, const TGPRectF& ARect, TGPColor ABackColor)
{
    if (AImage.isNull())
        return false;
    QImage Opaque(AImage.size(), QImage::Format_RGB32);
    if (Opaque.isNull())
        return false;
    Opaque.fill(GPColorToQColor(ABackColor | 0xFF000000u));
    {
        QPainter P(&Opaque);
        P.drawImage(0, 0, AImage);
    }
    const int Index = FDocument->AddImage(Opaque, ABackColor | 0xFF000000u);
    return Index >= 0 && ShowImage(Index, ARect.X, ARect.Y, ARect.Width, ARect.Height);
}

void TZvkPdfPage::SaveState()
{
    EndPath();
    Check(HPDF_Page_GSave(FPage));
}

void TZvkPdfPage::RestoreState()
{
    EndPath();
    Check(HPDF_Page_GRestore(FPage));
}

void TZvkPdfPage::ClipPath(const IGPGraphicsPath& APath)
{
    EndPath();
    if (!AddPath(APath))
        return;
    Check(HPDF_Page_Clip(FPage));
    EndPath();
}

bool TZvkPdfPage::UsesCMYKForPureBlack() const
{
    return FDocument->GetUseCMYKForPureBlack();
}

void TZvkPdfPage::Check(HPDF_STATUS AStatus)
{
    FDocument->Check(AStatus);
}
