/*
 * Holds the marks of a D.S. or D.C. jump and turns its measure positions into the pieces to play.
 * The pieces are built without checking the positions, so IsInvalid should be asked first. It
 * relies on CheckPos for the order of the repeat and the coda.
 */
#include "model/TrecZvk5DSDCInfoArray.h"

#include <algorithm>

void TrecZvk5DSDCInfoArray::AddItem(const TrecZvk5DSDCInfoItem& AItem)
{
    if (!AItem.IsInvalid())
        Value.append(AItem);
}

TrecZvk5DSDCInfoItem TrecZvk5DSDCInfoArray::GetItem(int AIndex) const
{
    if (AIndex < 0 || AIndex >= Value.size())
        return TrecZvk5DSDCInfoItem();
    return Value.at(AIndex);
}

int TrecZvk5DSDCInfoArray::IndexOf(TZvk5DSDCInfoItemType AType, int AFrom, bool bBackward) const
{
    if (bBackward)
    {
        // The start is clamped to the list, so a search from past the end begins at the last item;
        // a negative start finds nothing.
        for (int i = std::min(AFrom, int(Value.size()) - 1); i >= 0; --i)
            if (Value.at(i).ItemType == AType)
                return i;
        return -1;
    }
    for (int i = std::max(AFrom, 0); i < Value.size(); ++i)
        if (Value.at(i).ItemType == AType)
            return i;
    return -1;
}

bool TrecZvk5DSDCInfoArray::CheckPos() const
{
    if (SystemMeasure_RepeatEnd < SystemMeasure_RepeatStart)
        return false;
    if (!HasCoda())
        return true;
    // Strict on both sides, so that a measure remains before and after the coda and neither repeat
    // piece is empty.
    return SystemMeasure_RepeatStart < SystemMeasureRange_Coda.StartIndex &&
           SystemMeasureRange_Coda.GetEndIndex() < SystemMeasure_RepeatEnd;
}

bool TrecZvk5DSDCInfoArray::IsInvalid() const
{
    return !SystemMeasureRange.IsValid() || SystemMeasure_DSDC < 0 || SystemMeasure_RepeatStart < 0 ||
           SystemMeasure_RepeatEnd < 0 || Value.isEmpty() || !CheckPos();
}

void TrecZvk5DSDCInfoArray::GetRepeatPieces(bool bSkipHead, int AHeadStart, TrecZvk5RepeatPieceArray& APieces) const
{
    APieces.Clear();
    // A negative AHeadStart means the head begins where the whole range does.
    if (!bSkipHead)
        APieces.AddItem(
            TQXRange::Create2(AHeadStart < 0 ? SystemMeasureRange.StartIndex : AHeadStart, SystemMeasure_DSDC));
    if (HasCoda())
    {
        // The coda's measures are left out of the repeat: 5 to 12 with a coda at 8 to 9 gives 5 to
        // 7 and 10 to 12.
        APieces.AddItem(TQXRange::Create2(SystemMeasure_RepeatStart, SystemMeasureRange_Coda.StartIndex - 1));
        APieces.AddItem(TQXRange::Create2(SystemMeasureRange_Coda.GetEndIndex() + 1, SystemMeasure_RepeatEnd));
    }
    else
        APieces.AddItem(TQXRange::Create2(SystemMeasure_RepeatStart, SystemMeasure_RepeatEnd));
}
