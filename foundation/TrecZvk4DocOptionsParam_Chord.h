/*
 * Describes how the notes and duration marks of a chord are placed. The right-side style is not a
 * field of its own: it is derived from the flag and the coefficient, and set through them.
 */
#pragma once

#include "foundation/TrecZvk4DocOptionsParam_Chord_NoteSpacing.h"
#include "foundation/TZvk4NoteSubStyle.h"

#include <cstdint>

// Where the duration marks of a chord go on its right side.
enum TZvk4ChordRightDurationStyle : std::uint8_t
{
    // The enumerator order differs from the order of the coefficient bands, so a coefficient
    // cannot be cast to a style.
    crdsLineNoCommon_DotNoCommon,
    crdsLineCommonMiddle_DotNoCommon,
    crdsLineCommonBottom_DotNoCommon,
    crdsLineNoCommon_DotCommonMiddle,
    crdsLineCommonMiddle_DotCommonMiddle,
    crdsLineCommonBottom_DotCommonMiddle,
    crdsLineNoCommon_DotCommonBottom,
    crdsLineCommonMiddle_DotCommonBottom,
    crdsLineCommonBottom_DotCommonBottom,
};

// Chords.
struct TrecZvk4DocOptionsParam_Chord
{
    TZvk4NoteSubStyle NoteSubStyle = nssZip;
    bool bUseCommonRightDuration = false;
    // Ignored while bUseCommonRightDuration is set.
    float CommonRightDurationPosYCoef = 2.0f;
    TrecZvk4DocOptionsParam_Chord_NoteSpacing NoteSpacing;
    bool bEnableSamePitch = false;

    void SetToDefault();
    TZvk4ChordRightDurationStyle GetChordRightDurationStyle() const;
    void SetChordRightDurationStyle(TZvk4ChordRightDurationStyle AStyle);
};
