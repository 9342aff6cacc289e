#pragma once

#include <QString>

#include <bitset>
#include <cstdint>

// What keeps selected paragraphs from being aligned into systems.
enum TZvk4AlignParaError : std::uint8_t
{
    aprNoEnoughPara,
    aprNotSamePage,
    aprTooManyLinesAtPara,
    aprNoBarlineAtEnd,
    aprNotSameSymbolTypeAtStart,
    aprNotSameMeasureCount,
    aprNotSameMeasureDVSum,
};
using TZvk4AlignParaErrors = std::bitset<7>;

struct TZvk4AlignParagraphErrorsInfo
{
    std::int32_t ParagraphCount = 0;
    std::int32_t MeasureCountPerParagraph = 0;
    TZvk4AlignParaErrors Types;
    std::int32_t FirstParagraphIndexOfOverPage = -1;

    void SetToEmpty();
    bool IsEmpty() const { return Types.none(); }
    bool Has(TZvk4AlignParaError AError) const { return Types.test(AError); }
    void Include(TZvk4AlignParaError AError) { Types.set(AError); }
    // One line per error present, in the order of the kinds; empty without errors.
    QString GetErrorsMessage() const;
};
