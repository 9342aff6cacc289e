/*
 * Converts between a position on a page and a point in the space where the page rectangles lie.
 * Both directions use the rectangle's top-left corner as the offset, so apart from rounding they
 * undo each other for a point that one page alone holds.
 */
#include "foundation/TrecZvk4PagePos.h"

TrecZvk4PagePos TrecZvk4PagePos::Create(std::int32_t APageIndex, const TGPPointF& APosAtPage)
{
    TrecZvk4PagePos p;
    p.Initialize(APageIndex, APosAtPage);
    return p;
}

void TrecZvk4PagePos::Initialize(std::int32_t APageIndex, const TGPPointF& APosAtPage)
{
    PageIndex = APageIndex;
    PosAtPage = APosAtPage;
}

void TrecZvk4PagePos::SetToDefault() { Initialize(0, TGPPointF(0.0f, 0.0f)); }

void TrecZvk4PagePos::SetToInvalid() { Initialize(-1, TGPPointF(0.0f, 0.0f)); }

bool TrecZvk4PagePos::IsValid() const { return PageIndex >= 0; }

QString TrecZvk4PagePos::ToABCText() const
{
    // Widened before adding 1 so that the largest index cannot overflow; index 0 at (10, 5.5)
    // gives "@1,10.00,5.50".
    return QLatin1Char('@') + QString::number(std::int64_t(PageIndex) + 1) + QLatin1Char(',')
        + QString::number(PosAtPage.X, 'f', 2) + QLatin1Char(',') + QString::number(PosAtPage.Y, 'f', 2);
}

TGPPointF PagePos_ToPoint(std::span<const TGPRectF> APageRects, const TrecZvk4PagePos& APagePos)
{
    if (APagePos.PageIndex < 0 || static_cast<std::size_t>(APagePos.PageIndex) >= APageRects.size())
        return TGPPointF(-1.0f, -1.0f);
    const TGPRectF& r = APageRects[static_cast<std::size_t>(APagePos.PageIndex)];
    return TGPPointF(r.X + APagePos.PosAtPage.X, r.Y + APagePos.PosAtPage.Y);
}

TrecZvk4PagePos PagePos_FromPoint(std::span<const TGPRectF> APageRects, const TGPPointF& APoint)
{
    TrecZvk4PagePos result;
    result.SetToInvalid();
    // There is no early exit: where rectangles overlap, a later match replaces an earlier one.
    for (std::size_t i = 0; i < APageRects.size(); ++i)
    {
        const TGPRectF& r = APageRects[i];
        if (APoint.X >= r.X && APoint.X < r.GetRight() && APoint.Y >= r.Y && APoint.Y < r.GetBottom())
            result.Initialize(static_cast<std::int32_t>(i), TGPPointF(APoint.X - r.X, APoint.Y - r.Y));
    }
    return result;
}
