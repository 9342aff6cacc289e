/*
 * Checks the mapping between a font code point and a repeat barline's start flag and dot count in
 * both directions, for ten known glyphs and for input that has no glyph.
 */
#include "symbols/ZvkMultiDotsRepeatGlyphs.h"

#include <gtest/gtest.h>

TEST(MultiDotsRepeatGlyphsTest, GlyphsAndTheirMeaning)
{
    struct TCase
    {
        char16_t Unicode;
        bool bStart;
        int Dots;
    };
    const TCase Glyphs[] = {
        {61464, true, 2},  {61465, true, 3},  {61466, true, 4},  {61467, true, 5},  {61518, true, 6},
        {61468, false, 2}, {61469, false, 3}, {61470, false, 4}, {61471, false, 5}, {61519, false, 6},
    };
    for (const TCase& c : Glyphs)
    {
        // Both outputs start at values the call must change, so one left untouched fails the
        // checks.
        bool bStart = !c.bStart;
        int Dots = -1;
        MultiDotsRepeatBarline_GetbStartAndDoctsCount_FromUnicode(c.Unicode, bStart, Dots);
        EXPECT_EQ(bStart, c.bStart) << int(c.Unicode);
        EXPECT_EQ(Dots, c.Dots) << int(c.Unicode);
        EXPECT_EQ(MultiDotsRepeatBarline_GetUnicode_FrombStartAndDotsCount(c.bStart, c.Dots), c.Unicode);
    }
    // Neighbouring codes and rows outside the table.
    for (char16_t Other : {char16_t(61472), char16_t(61463), char16_t(61517), char16_t(61520), char16_t(0)})
    {
        // A code without a meaning must still overwrite both outputs, with false and 0.
        bool bStart = true;
        int Dots = 9;
        MultiDotsRepeatBarline_GetbStartAndDoctsCount_FromUnicode(Other, bStart, Dots);
        EXPECT_FALSE(bStart) << int(Other);
        EXPECT_EQ(Dots, 0) << int(Other);
    }
    // Dot counts outside 2 to 6 yield code 0.
    for (int Dots : {7, 1, 0, -2})
        for (bool bStart : {true, false})
            EXPECT_EQ(MultiDotsRepeatBarline_GetUnicode_FrombStartAndDotsCount(bStart, Dots), 0) << Dots;
}
