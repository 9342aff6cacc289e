#pragma once

#include <cstdint>

enum TZvk4VertSpacingFavorites : std::uint8_t
{
    vsfNarrow,
    vsfNormal,
    vsfWidely,
    vsfMidiImport,
};

// Vertical gaps, in normal digit heights.
struct TrecZvk4DocOptionsParam_VertSpacing
{
    float GapCoef_TitleBlock_Score = 1.0f;
    float GapCoef_Score_Lyric = 0.3f;
    float GapCoef_Lyric_Lyric = 0.2f;
    float GapCoef_Lyric_Score = 2.0f;

    void SetToDefault();
    void SetToCompactStyle();
    // The matching TZvk4VertSpacingFavorites value, -1 when none matches.
    int GetStyle() const;
};
