#pragma once

#include "abcscanner/TQXRange.h"
#include "foundation/TrecZvk4Meter.h"

#include <QList>

#include <cstdint>

// One system: the lines of several parts printed together.
struct TrecZvk4SystemLineInfoItem
{
    std::int32_t AttachIndex_Brace = -1;
    TQXRange LineIndexRange = TQXRange::Invalid();
    std::int32_t MaxMeasureCount_Line = 0;
    std::int32_t MinMeasureCount_Line = 0;
    TQXRange MeasureIndexRange_Normal = TQXRange::Invalid();
    TQXRange MeasureIndexRange_System = TQXRange::Invalid();
    QList<std::int32_t> NonEmptyLineArray; // part index = position
    QList<TrecZvk4Meter> MeasureMeterArray; // one per measure column

    int GetPartsCount() const { return int(NonEmptyLineArray.size()); }
    bool IsMultiParts() const { return GetPartsCount() > 1; }
    bool IsSinglePart() const { return GetPartsCount() < 2; }
    // -1 for a part index out of range.
    std::int32_t GetLineIndex(int APartIndex) const;
    // -1 when the line is not a part of the system.
    int GetPartIndex(std::int32_t ALineIndex) const;
    // Invalid when there are no measures.
    TrecZvk4Meter GetMeterForLastMeasure() const;
};
