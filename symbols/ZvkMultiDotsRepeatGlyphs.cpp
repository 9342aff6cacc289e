/*
 * Translates between a glyph code and its barline side and dot count by searching one table in
 * both directions.
 */
#include "symbols/ZvkMultiDotsRepeatGlyphs.h"

namespace
{

struct TGlyph
{
    char16_t Unicode;
    bool bStart;
    int DotsCount;
};

// The six-dot codes lie outside the run of the others (0xF04E, not 0xF01C, for a start), so a code
// cannot be computed from the count. Each code and each pair of side and count occurs once, which
// makes the first match the only one.
constexpr TGlyph cGlyphs[] = {
    {0xF018, true, 2},  {0xF019, true, 3},  {0xF01A, true, 4},  {0xF01B, true, 5},  {0xF04E, true, 6},
    {0xF01C, false, 2}, {0xF01D, false, 3}, {0xF01E, false, 4}, {0xF01F, false, 5}, {0xF04F, false, 6},
};

} // namespace

void MultiDotsRepeatBarline_GetbStartAndDoctsCount_FromUnicode(char16_t Unicode, bool& bStart, int& DotsCount)
{
    bStart = false;
    DotsCount = 0;
    for (const TGlyph& g : cGlyphs)
        if (g.Unicode == Unicode)
        {
            bStart = g.bStart;
            DotsCount = g.DotsCount;
            return;
        }
}

char16_t MultiDotsRepeatBarline_GetUnicode_FrombStartAndDotsCount(bool bStart, int DotsCount)
{
    for (const TGlyph& g : cGlyphs)
        if (g.bStart == bStart && g.DotsCount == DotsCount)
            return g.Unicode;
    return 0;
}
