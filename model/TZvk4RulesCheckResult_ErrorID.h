#pragma once

#include <cstdint>

// The kinds of rules-check finding.
enum TZvk4RulesCheckResult_ErrorID : std::uint8_t
{
    rcreNone,
    rcreTitleBlock_SongNameScatterAlign,
    rcreTitleBlock_KeyAndMeters,
    rcreTitleBlock_Tempo,
    rcreMeasureDVSum,
    rcreLyricLocate,
    rcreLyricOverlap,
    rcreLyircVerseTooSmall,
    rcreLyricVerseCount,
    rcreOutOfPageLayout_AttachSymbol,
    rcreOutOfPageLayout_PageSymbol,
    rcreBarline,
    rcreArc,
    rcreBracePos,
    rcreInterval,
    rcreSystemAlign,
    rcreSystemDuration,
    rcreLine,
    rcreAttachSymbolFullOverlay,
    rcreMeterChange,
    rcreTooFar,
    rcreFangZi,
    rcreAccompMarker,
    rcrePitchAccidental,
};
