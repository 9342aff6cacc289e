#pragma once

#include <cstdint>

// The uses of a font in a score; one font is kept per usage. fuCore is the music font.
enum TZvk4FontUsage : std::uint8_t
{
    fuCore,
    fuDefault,
    fuIntro,
    fuTitle,
    fuSubTitle,
    fuSubTitle2,
    fuWordsByAndMusicBy,
    fuKeyAndMeters,
    fuExpression,
    fuLyric,
    fuLyricPrefix,
    fuLyricVerseIndex,
    fuLyricExtra1,
    fuLyricExtra2,
    fuLyricChenCi,
    fuDrumPitch,
    fuAuxInfo,
    fuText,
    fuFangZiText,
    fuAttachText1,
    fuAttachText2,
    fuAttachText3,
    fuAttachText4,
    fuPartName,
    fuMemo1,
    fuMemo2,
    fuMemo3,
    fuMemo4,
    fuWaterMark,
    fuPageNumber,
};

inline constexpr int cZvk4FontUsageCount = 30;
static_assert(static_cast<int>(fuPageNumber) + 1 == cZvk4FontUsageCount);
