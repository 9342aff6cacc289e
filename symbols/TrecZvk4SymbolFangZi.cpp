/*
 * Holds a volta bracket and turns it into the measures for drawing: pen width, label position,
 * height and box. Initialize stores its arguments unchecked, so the fields may hold negative or
 * non-finite numbers; GetFangZiParams works with the cleaned values of DrawableLength and
 * HeightIsAutomatic instead.
 */
#include "symbols/TrecZvk4SymbolFangZi.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkFontUsageRoutines.h"

#include <algorithm>
#include <cmath>

void TrecZvk4SymbolFangZi::SetToDefault()
{
    Initialize(lscsFull, 30.0f, 0.0f, QStringLiteral("1."));
}

void TrecZvk4SymbolFangZi::Initialize(TZvk4LineSymbolContinueStyle AContinueStyle, float AFangZiLength,
                                      float AFangZiHeight, const QString& AText_ABC)
{
    NoteStyleIndex.SetToDefault();
    ContinueStyle = AContinueStyle;
    FangZiLength = AFangZiLength;
    FangZiHeight = AFangZiHeight;
    Text_ABC = AText_ABC;
}

bool TrecZvk4SymbolFangZi::HeightIsAutomatic() const
{
    // A height that is no number draws as the automatic one.
    return !std::isfinite(FangZiHeight) || std::fabs(FangZiHeight) < 0.01f;
}

bool TrecZvk4SymbolFangZi::IsDrawableLength() const
{
    return std::isfinite(FangZiLength) && FangZiLength >= 0.0f;
}

float TrecZvk4SymbolFangZi::DrawableLength() const
{
    if (!IsDrawableLength())
        return 0.0f;
    // NaN and infinity have already been turned away, so std::min sees finite lengths here: 2500
    // gives 2000, and -5 has returned 0 above.
    return std::min(FangZiLength, cFangZiMaxLength);
}

float TrecZvk4SymbolFangZi::GetFangZiHeight()
{
    const TrecZvk4CachedFontInfoItem* info = FontUsage_GetFontInfoPtr(fuFangZiText);
    return info ? 0.8f * info->LineSpacing : 0.0f;
}

void TrecZvk4SymbolFangZi::GetFangZiParams(float& AThickness, TGPPointF& TextOffset, float& AFangZiHeight,
                                           TGPRectF& Bounds) const
{
    AThickness = 0.07f * CoefToWorld_Y(1.0f);
    TextOffset = TGPPointF(CoefToWorld_X(1.0f), 0.0f);
    // The clamp keeps the sign: -3000 becomes -2000.
    AFangZiHeight = HeightIsAutomatic() ? GetFangZiHeight() : std::clamp(FangZiHeight, -cFangZiMaxLength, cFangZiMaxLength);
    const float L = DrawableLength();
    // An undrawable length loses its height in the box as well, while a length of exactly 0 keeps
    // it.
    if (!IsDrawableLength())
        Bounds = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    else if (ContinueStyle == lscsRight)
        Bounds = TGPRectF(-L, 0.0f, L, AFangZiHeight);
    else
        Bounds = TGPRectF(0.0f, 0.0f, L, AFangZiHeight);
    if (ApplicationOptions_Current().General.bFangZiUseOldStyle)
    {
        PGPGraphicsPath unused;
        TGPRectF one;
        // The digit 1 is measured whatever Text_ABC holds, so the vertical centring below does not
        // depend on the label.
        FontUsage_GetCachedTextPath_AtLT(fuFangZiText, QStringLiteral("1"), TGPPointF(0.0f, 0.0f), unused, true, one);
        TextOffset.Y = AFangZiHeight / 2.0f - one.Height / 2.0f;
    }
}
