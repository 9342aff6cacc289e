/*
 * Collects what a check of the selected lines found: a set of error kinds, plus one detail record
 * for each kind that can point at particular lines. A check starts from SetToEmpty and adds kinds
 * with Include; GetErrorsMessage then reads both.
 */
#pragma once

#include "model/TZvk4AlignLinesErrorItem_NoReturn.h"
#include "model/TZvk4AlignLinesErrorItem_NotSameMeasureCount.h"
#include "model/TZvk4AlignLinesErrorItem_NotSameMeasureDVSum.h"
#include "model/TZvk4AlignLinesErrorItem_NotSameSymbolTypeAtStart.h"

#include <QString>

#include <bitset>
#include <cstdint>

// What keeps selected lines from being aligned into a system.
enum TZvk4AlignLinesError : std::uint8_t
{
    // The values serve as bit positions in the set below, so a further kind needs a wider bitset;
    // test and set throw std::out_of_range beyond its size.
    alrNoSelection,
    alrFirstLineIsEmpty,
    alrNoEnoughLines,
    alrNotSamePage,
    alrJustifyHorz,
    alrExistsLinesNoReturn_InSelection,
    alrNoReturnAtLineAboveSelection,
    alrNoBarlineAtEnd,
    alrNotSameSymbolTypeAtStart,
    alrNotSameMeasureCount,
    alrNotSameMeasureDVSum,
    alrOverWidth,
};
using TZvk4AlignLinesErrors = std::bitset<12>;

struct TZvk4AlignLinesErrorsInfo
{
    TZvk4AlignLinesErrors Types;
    TZvk4AlignLinesErrorItem_NoReturn Data_NoReturn;
    TZvk4AlignLinesErrorItem_NoBarlineAtEnd Data_NoBarlineAtEnd;
    TZvk4AlignLinesErrorItem_NotSameSymbolTypeAtStart Data_NotSameSymbolTypeAtStart;
    TZvk4AlignLinesErrorItem_NotSameMeasureCount Data_NotSameMeasureCount;
    TZvk4AlignLinesErrorItem_NotSameMeasureDVSum Data_NotSameMeasureDVSum;

    void SetToEmpty();
    bool IsEmpty() const { return Types.none(); }
    bool Has(TZvk4AlignLinesError AError) const { return Types.test(AError); }
    void Include(TZvk4AlignLinesError AError) { Types.set(AError); }
    // Removes the kind only; its detail record keeps its values.
    void Exclude(TZvk4AlignLinesError AError) { Types.reset(AError); }
    // The first message that applies, ending with CR LF; empty without errors.
    QString GetErrorsMessage() const;
};
