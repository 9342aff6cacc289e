/*
 * Derives heights and the symbol range without the line break from a line's stored fields and the
 * document options.
 */
#include "symbols/TrecZvk4LineInfoItem.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/Zvk4Geometry.h"

TQXRange TrecZvk4LineInfoItem::GetBasicIndexRangeExcludeReturn() const
{
    if (IsEmpty())
        return TQXRange::Invalid();
    TQXRange r = BasicIndexRange;
    // Shortens the copy, not the stored range: 9 symbols ending in a return give 8.
    if (bWithReturn && r.Length > 0)
        --r.Length;
    return r;
}

float TrecZvk4LineInfoItem::GetBarlineTop() const
{
    return BaselineY - DigitHeightToMM(DocOptions_Current().BarlineHeightCoef_Top);
}

float TrecZvk4LineInfoItem::GetBarlineBottom() const
{
    return BaselineY + DigitHeightToMM(DocOptions_Current().BarlineHeightCoef_Bottom);
}

float TrecZvk4LineInfoItem::GetDigitMiddle() const
{
    return BaselineY - CoefToWorld_Y(0.5f);
}
