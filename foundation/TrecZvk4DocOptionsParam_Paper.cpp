/*
 * Describes a sheet of paper by six stored numbers and derives its layout area, centres and checks
 * from them on each call, so no result can go stale. Coordinates start at the top left corner of
 * the paper. The layout setters work backwards: they keep the margins and change the paper.
 * Initialize takes numbers as they come, while InitializeIfValid puts them through Check first.
 */
#include "foundation/TrecZvk4DocOptionsParam_Paper.h"

#include "foundation/QXFloatUtils.h"
#include "foundation/TrecZvk4DocOptions.h"

#include <cmath>

namespace {

// Built from the member initialisers of the header, so SetToDefault and the IsDefault tests share
// one source.
const TrecZvk4DocOptionsParam_Paper cDefaultPaper{};

struct TPaperPreset
{
    float Width;
    float Height;
    TZvk4PaperSize Size;
    bool bLandscape;
};

// Each size is listed in both orientations because the lookup compares width with width and height
// with height, without swapping them.
const TPaperPreset cPaperSizes[] = {
    {210.0f, 297.0f, psA4, false}, {297.0f, 210.0f, psA4, true},  {176.0f, 250.0f, psB5, false},
    {250.0f, 176.0f, psB5, true},  {297.0f, 420.0f, psA3, false}, {420.0f, 297.0f, psA3, true},
};

} // namespace

void TrecZvk4DocOptionsParam_Paper::Initialize(float AWidth, float AHeight, float AMarginLeft, float AMarginRight,
                                               float AMarginTop, float AMarginBottom)
{
    Width = AWidth;
    Height = AHeight;
    MarginLeft = AMarginLeft;
    MarginRight = AMarginRight;
    MarginTop = AMarginTop;
    MarginBottom = AMarginBottom;
}

bool TrecZvk4DocOptionsParam_Paper::InitializeIfValid(float AWidth, float AHeight, float AMarginLeft,
                                                      float AMarginRight, float AMarginTop, float AMarginBottom)
{
    // The values are tried on a separate record, so a rejected set leaves the current paper wholly
    // unchanged.
    TrecZvk4DocOptionsParam_Paper p;
    p.Initialize(AWidth, AHeight, AMarginLeft, AMarginRight, AMarginTop, AMarginBottom);
    if (!p.Check())
        return false;
    *this = p;
    return true;
}

void TrecZvk4DocOptionsParam_Paper::SetToDefault()
{
    *this = cDefaultPaper;
}

TGPSizeF TrecZvk4DocOptionsParam_Paper::GetSize() const
{
    return {Width, Height};
}

float TrecZvk4DocOptionsParam_Paper::GetWHRatio() const
{
    // Needs a non-zero Height, which Check demands.
    return Width / Height;
}

TGPRectF TrecZvk4DocOptionsParam_Paper::GetPaperRect() const
{
    return {0.0f, 0.0f, Width, Height};
}

TGPPointF TrecZvk4DocOptionsParam_Paper::GetPaperCenterPt() const
{
    return {Width / 2.0f, Height / 2.0f};
}

float TrecZvk4DocOptionsParam_Paper::GetLayoutLeft() const
{
    return MarginLeft;
}

float TrecZvk4DocOptionsParam_Paper::GetLayoutTop() const
{
    return MarginTop;
}

float TrecZvk4DocOptionsParam_Paper::GetLayoutRight() const
{
    return Width - MarginRight;
}

float TrecZvk4DocOptionsParam_Paper::GetLayoutBottom() const
{
    return Height - MarginBottom;
}

float TrecZvk4DocOptionsParam_Paper::GetLayoutWidth() const
{
    return Width - MarginLeft - MarginRight;
}

float TrecZvk4DocOptionsParam_Paper::GetLayoutHeight() const
{
    return Height - MarginTop - MarginBottom;
}

TGPRectF TrecZvk4DocOptionsParam_Paper::GetLayoutRect() const
{
    // The last two values are a width and a height, not the right and bottom edges.
    return {GetLayoutLeft(), GetLayoutTop(), GetLayoutWidth(), GetLayoutHeight()};
}

TGPPointF TrecZvk4DocOptionsParam_Paper::GetLayoutCenter() const
{
    const TGPRectF r = GetLayoutRect();
    return {r.X + r.Width / 2.0f, r.Y + r.Height / 2.0f};
}

// The edges run through the middle of each margin. The default paper gives left 10, top 10, right
// 200 and bottom 287, so a size of 190 by 277.
TGPRectF TrecZvk4DocOptionsParam_Paper::GetCenterRect() const
{
    const float l = MarginLeft / 2.0f;
    const float t = MarginTop / 2.0f;
    const float r = Width - MarginRight / 2.0f;
    const float b = Height - MarginBottom / 2.0f;
    return {l, t, r - l, b - t};
}

void TrecZvk4DocOptionsParam_Paper::SetLayoutWidth(float Value)
{
    // A layout width of 180 with margins of 20 and 20 gives a paper 220 wide.
    Width = MarginLeft + Value + MarginRight;
}

void TrecZvk4DocOptionsParam_Paper::SetLayoutHeight(float Value)
{
    Height = MarginTop + Value + MarginBottom;
}

bool TrecZvk4DocOptionsParam_Paper::Check() const
{
    // NaN would fail the comparisons below anyway, but an infinite width would pass them, so it is
    // refused here.
    for (float v : {Width, Height, MarginLeft, MarginRight, MarginTop, MarginBottom})
        if (!std::isfinite(v))
            return false;
    // Non-negative margins are not enough: 110 left and 110 right on a 210 wide paper leave -10
    // for the layout and fail.
    return Width > 0.0f && Height > 0.0f && MarginLeft >= 0.0f && MarginRight >= 0.0f && MarginTop >= 0.0f &&
           MarginBottom >= 0.0f && GetLayoutWidth() > 0.0f && GetLayoutHeight() > 0.0f;
}

bool TrecZvk4DocOptionsParam_Paper::IsDefault_Width() const
{
    // This and the other IsDefault tests compare exactly, unlike the preset lookup, which goes
    // through FloatEqual.
    return Width == cDefaultPaper.Width;
}

bool TrecZvk4DocOptionsParam_Paper::IsDefault_Height() const
{
    return Height == cDefaultPaper.Height;
}

bool TrecZvk4DocOptionsParam_Paper::IsDefault_MarginLeft() const
{
    return MarginLeft == cDefaultPaper.MarginLeft;
}

bool TrecZvk4DocOptionsParam_Paper::IsDefault_MarginRight() const
{
    return MarginRight == cDefaultPaper.MarginRight;
}

bool TrecZvk4DocOptionsParam_Paper::IsDefault_MarginTop() const
{
    return MarginTop == cDefaultPaper.MarginTop;
}

bool TrecZvk4DocOptionsParam_Paper::IsDefault_MarginBottom() const
{
    return MarginBottom == cDefaultPaper.MarginBottom;
}

bool TrecZvk4DocOptionsParam_Paper::IsDefault_AfterHeight() const
{
    return IsDefault_MarginLeft() && IsDefault_MarginRight() && IsDefault_MarginTop() && IsDefault_MarginBottom();
}

bool TrecZvk4DocOptionsParam_Paper::IsDefault_All() const
{
    return IsDefault_Width() && IsDefault_Height() && IsDefault_AfterHeight();
}

void TrecZvk4DocOptionsParam_Paper::GetPaperSizeAndOrientation(TZvk4PaperSize& APaperSize,
                                                               bool& bOrientationIsLandscape) const
{
    // The presets lie far more than 0.01 apart, so their order in the table does not affect the
    // result.
    for (const TPaperPreset& p : cPaperSizes)
    {
        if (FloatEqual(Width, p.Width, 0.01f) && FloatEqual(Height, p.Height, 0.01f))
        {
            APaperSize = p.Size;
            bOrientationIsLandscape = p.bLandscape;
            return;
        }
    }
    APaperSize = psOther;
    // A square paper counts as portrait, because the comparison is strict.
    bOrientationIsLandscape = Width > Height;
}

void TrecZvk4DocOptionsParam_Paper::InitializeToFangAn(int FangAnIndex)
{
    // The arguments run width, height, left, right, top, bottom. Case 3 gives the same paper as
    // the defaults, and case 4 is that paper turned to landscape.
    switch (FangAnIndex)
    {
    case 0: Initialize(100, 178, 10, 10, 10, 10); break;
    case 1: Initialize(178, 100, 10, 10, 10, 10); break;
    case 2: Initialize(1500, 100, 10, 10, 10, 10); break;
    case 3: Initialize(210, 297, 20, 20, 20, 20); break;
    case 4: Initialize(297, 210, 20, 20, 20, 20); break;
    case 5: Initialize(100, 600, 10, 10, 10, 10); break;
    default: break;
    }
}

int TrecZvk4DocOptionsParam_Paper::AutoCalc_MeasureCountPerLine() const
{
    const float unit = CoefToWorld_X(16.0f);
    // Written as a negated test so that NaN is caught too, along with the zero that would spoil
    // the division.
    if (!(unit > 0.0f))
        return 0;
    const float q = GetLayoutWidth() / unit;
    // Rounds to the nearest whole number, and in the default rounding mode a half goes to the even
    // one: 4.25 gives 4, 2.5 gives 2. A layout narrower than half a unit gives 0.
    return static_cast<int>(std::nearbyint(q));
}
