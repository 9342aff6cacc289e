/*
 * Carries the outcome of a check over several lines: a set of flags says what was found, and the
 * fields named after a flag hold its details. No flag set means the check passed, which is also
 * the state of a fresh or reset result.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <bitset>
#include <cstdint>

// What the quick check before reformatting systems found.
enum TCheckResult_AlignSystemLines : std::uint8_t
{
    // The values serve as bit positions in the bitset, so a fifth finding needs a wider set.
    alaslNotSameMeasureCount,
    alaslNotSameMeasureDVSum,
    alaslNotSameSymbolTypeAtStart,
    alaslNoBarlineAtEnd,
};
using TCheckResults_AlignSystemLines = std::bitset<4>;

struct TrecCheckResult_AlignSystemLines
{
    TCheckResults_AlignSystemLines CheckResults;
    std::int32_t NonEmptyLineCount = 0;
    std::int32_t MeasureCountPerLine = 0;
    QList<std::int32_t> NotSameMeasureCount_MeasureCountArray;
    std::int32_t NotSameMeasureDVSum_MeasureIndex = -1;
    QList<float> NotSameMeasureDVSum_DVSumArray;
    QStringList NotSameSymbolTypeAtStart_SymbolTypeArray;
    std::int32_t NoBarlineAtEnd_FirstLine = -1;

    void SetToDefault() { *this = TrecCheckResult_AlignSystemLines(); }
    bool IsPassCheck() const { return CheckResults.none(); }
    bool Has(TCheckResult_AlignSystemLines AResult) const { return CheckResults.test(AResult); }
    // The first finding's message; empty when the check passed.
    QString GetErrMsg() const;
};
