/*
 * Sets the four vertical gaps and recognises which favourite style they form; the style is worked
 * out from the gaps and not stored.
 */
#include "foundation/TrecZvk4DocOptionsParam_VertSpacing.h"

#include "foundation/QXFloatUtils.h"

void TrecZvk4DocOptionsParam_VertSpacing::SetToDefault()
{
    *this = TrecZvk4DocOptionsParam_VertSpacing{};
}

void TrecZvk4DocOptionsParam_VertSpacing::SetToCompactStyle()
{
    // These equal the vsfNarrow row in GetStyle, which then returns 0, so change both together.
    GapCoef_TitleBlock_Score = 0.2f;
    GapCoef_Score_Lyric = 0.1f;
    GapCoef_Lyric_Lyric = 0.1f;
    GapCoef_Lyric_Score = 0.2f;
}

int TrecZvk4DocOptionsParam_VertSpacing::GetStyle() const
{
    // The row number is returned as the style, so rows must keep the enum's order.
    static const float cStyles[][4] = {
        {0.2f, 0.1f, 0.1f, 0.2f}, // vsfNarrow
        {1.0f, 0.3f, 0.2f, 2.0f}, // vsfNormal
        {3.0f, 0.8f, 0.5f, 4.0f}, // vsfWidely
        {1.0f, 0.1f, 0.1f, 1.0f}, // vsfMidiImport
    };
    for (int i = 0; i < 4; ++i)
    {
        const float* s = cStyles[i];
        if (FloatEqual(GapCoef_TitleBlock_Score, s[0], 0.01f) && FloatEqual(GapCoef_Score_Lyric, s[1], 0.01f) &&
            FloatEqual(GapCoef_Lyric_Lyric, s[2], 0.01f) && FloatEqual(GapCoef_Lyric_Score, s[3], 0.01f))
            return i;
    }
    return -1;
}
