/*
 * Checks the name tables for General MIDI voices and drums through fixed samples. Indexes count
 * from 0 while the numbers shown count from 1, and an index without a name gives empty text.
 */
#include "foundation/ZvkGMNames.h"

#include <gtest/gtest.h>

TEST(GMNamesTest, VoiceNames)
{
    struct TCase
    {
        int Index;
        bool WithNumber;
        const char16_t* Expected;
    };
    // Index 0 appears as #1 and 127 as #128. For -1 the text is empty even with the number asked
    // for, so no bare #0 is shown.
    const TCase shortNames[] = {
        {0, true, u"#1 钢琴"}, {124, false, u"二胡"}, {40, false, u"小提琴"}, {127, true, u"#128 葫芦丝"},
        {128, false, u""},     {-1, true, u""},
    };
    for (const TCase& c : shortNames)
        EXPECT_EQ(GMVoice_GetShortName(c.Index, c.WithNumber), QString::fromUtf16(c.Expected)) << c.Index;

    struct TFormat
    {
        int Index, Format;
        const char16_t* Expected;
    };
    // The format chooses number and name, name and number, name only, or number only. An unknown
    // format and an index out of range both give empty text.
    const TFormat formats[] = {
        {40, 0, u"#41 小提琴"}, {40, 1, u"小提琴(#41)"}, {40, 2, u"小提琴"}, {40, 3, u"#41"}, {40, 4, u""}, {200, 0, u""},
    };
    for (const TFormat& c : formats)
        EXPECT_EQ(GMVoice_GetDisplayName(c.Index, c.Format), QString::fromUtf16(c.Expected)) << c.Format;

    EXPECT_EQ(GMVoice_GetName(111), QStringLiteral("山奈琴  Shanai"));
    EXPECT_EQ(GMVoice_GetFamilyName(13), QStringLiteral("民族乐器类"));
    EXPECT_TRUE(GMVoice_IsExtendVoice(112));
    // The extended voices begin between these two: 111 is still a standard one.
    EXPECT_FALSE(GMVoice_IsExtendVoice(111));
    EXPECT_TRUE(GMVoice_IsDoReMi(119));
}

TEST(GMNamesTest, DrumNames)
{
    struct TCase
    {
        int Key;
        bool WithNumber;
        const char16_t* Expected;
    };
    // Key 0 has no name, so the requested number is left out as well, while the named key 90 is
    // shown as #91.
    const TCase cases[] = {
        {53, false, u"Ride Bell"}, {35, false, u"大鼓"},         {0, true, u""},
        {13, false, u"(XG)Surdo Mute"}, {90, true, u"#91 BangZi11"}, {51, false, u"吊镲(厚吊镲)1"},
        {85, false, u""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(GMDrum_GetShortName(c.Key, c.WithNumber), QString::fromUtf16(c.Expected)) << c.Key;
    EXPECT_EQ(GMDrum_GetName(81), QStringLiteral("开击三角铁 Open Triangle"));
}
