/*
 * Checks the list of font usage names against a table that pairs usages with their display text.
 * The usage value itself is the index into the list, so the order of the list has to follow the
 * enumeration. A name added, dropped or moved in one place only shows up here.
 */
#include "foundation/TZvk4FontUsage.h"
#include "foundation/ZvkFontUsageNames.h"

#include <gtest/gtest.h>

TEST(FontUsageNamesTest, OneNamePerUsage)
{
    struct TCase
    {
        TZvk4FontUsage Usage;
        const char16_t* Name;
    };
    const TCase cases[] = {
        {fuCore, u"Core"},
        {fuDefault, u"缺省"},
        {fuIntro, u"引语"},
        {fuTitle, u"曲名"},
        {fuSubTitle, u"副标题"},
        {fuSubTitle2, u"副标题2"},
        {fuWordsByAndMusicBy, u"词曲作者"},
        {fuKeyAndMeters, u"调号拍号"},
        {fuExpression, u"速度表情"},
        {fuLyric, u"歌词"},
        {fuLyricPrefix, u"歌词前缀"},
        {fuLyricVerseIndex, u"歌词段号"},
        {fuLyricExtra1, u"歌词附加1"},
        {fuLyricExtra2, u"歌词附加2"},
        {fuLyricChenCi, u"歌词衬词"},
        {fuDrumPitch, u"锣鼓经"},
        {fuAuxInfo, u"辅助信息"},
        {fuText, u"标准文字"},
        {fuFangZiText, u"房子"},
        {fuAttachText1, u"特殊文字1"},
        {fuAttachText2, u"特殊文字2"},
        {fuAttachText3, u"特殊文字3"},
        {fuAttachText4, u"特殊文字4"},
        {fuPartName, u"声部名称"},
        {fuMemo1, u"文本框1"},
        {fuMemo2, u"文本框2"},
        {fuMemo3, u"文本框3"},
        {fuMemo4, u"文本框4"},
        {fuWaterMark, u"水印"},
        {fuPageNumber, u"页码"},
    };
    const QStringList& names = FontUsage_DisplayNames();
    // The loop indexes the list by usage, so a list of the wrong size has to end the test before
    // it.
    ASSERT_EQ(names.size(), cZvk4FontUsageCount);
    for (const TCase& c : cases)
        EXPECT_EQ(names[c.Usage], QString::fromUtf16(c.Name)) << int(c.Usage);
}
