#pragma once

#include "abcscanner/TQXRange.h"
#include "model/TrecZvk5DSDCInfoItem.h"
#include "model/TrecZvk5RepeatPieceArray.h"

#include <QList>

#include <cstdint>

// A song's D.S. or D.C. jump: from SystemMeasure_DSDC back to SystemMeasure_RepeatStart (the
// start for D.C., the Segno for D.S.), then on to SystemMeasure_RepeatEnd (Fine, or the end),
// leaving out the Coda passage.
struct TrecZvk5DSDCInfoArray
{
    TQXRange SystemMeasureRange = TQXRange::Invalid();
    bool bDCorDS_isDC = false;
    std::int32_t SystemMeasure_DSDC = -1;
    std::int32_t SystemMeasure_RepeatStart = -1;
    std::int32_t SystemMeasure_RepeatEnd = -1;
    TQXRange SystemMeasureRange_Coda = TQXRange::Invalid();
    QList<TrecZvk5DSDCInfoItem> Value;

    // An invalid item is left out.
    void AddItem(const TrecZvk5DSDCInfoItem& AItem);
    TrecZvk5DSDCInfoItem GetItem(int AIndex) const;
    int IndexOf(TZvk5DSDCInfoItemType AType, int AFrom, bool bBackward) const;
    bool HasCoda() const { return SystemMeasureRange_Coda.IsNonEmpty(); }
    bool CheckPos() const;
    bool IsInvalid() const;
    void SetToInvalid() { *this = TrecZvk5DSDCInfoArray(); }
    // Unless bSkipHead, the music up to the jump from AHeadStart (the range's start when
    // negative); then the repeated pass without the Coda passage.
    void GetRepeatPieces(bool bSkipHead, int AHeadStart, TrecZvk5RepeatPieceArray& APieces) const;
};
