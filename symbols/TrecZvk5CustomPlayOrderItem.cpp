/*
 * Fills a play-order entry from a given range and count or with two fixed presets, storing values
 * unchecked.
 */
#include "symbols/TrecZvk5CustomPlayOrderItem.h"

void TrecZvk5CustomPlayOrderItem::Initialize(const TQXRange& AMeasureRange, int ARepeatCount)
{
    MeasureRange = AMeasureRange;
    RepeatCount = ARepeatCount;
}

void TrecZvk5CustomPlayOrderItem::SetToDefault()
{
    Initialize(TQXRange(0, 1), 1);
}

void TrecZvk5CustomPlayOrderItem::SetToInvalid()
{
    Initialize(TQXRange(0, 0), 0);
}
