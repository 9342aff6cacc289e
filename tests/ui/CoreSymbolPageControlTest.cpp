// The extended-symbol table of the music font and its page control of glyph buttons: the
// groups' contents in order, the hints, the clicks reported to the procedure or by the signal,
// and the glyph images.

#include "tests/support/TestMusicFont.h"
#include "ui/TZvk4ExtendSymbols.h"
#include "ui/TZvk4PageControlCoreSymbol.h"

#include <QAbstractButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

namespace
{

// The ink box of the pixels darker than mid grey; empty for none.
QRect InkBox(const QImage& AImage)
{
    // A null rectangle adds nothing to a union: the first dark pixel becomes the box, and an image
    // without one returns a box whose isEmpty() is true.
    QRect box;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
        {
            const QRgb c = AImage.pixel(x, y);
            // Alpha is tested as well because a fully transparent pixel has grey 0 and would
            // otherwise count as ink.
            if (qAlpha(c) > 128 && qGray(c) < 128)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

struct TGroupRow
{
    TZvk4ExtendSymbolGroupID Group;
    const char16_t* Caption;
    int Count;
    // First and Last are the codes at the two ends of the list, not the lowest and highest: 通用3
    // begins at 0xF0B0 and ends at 0xF09C.
    char16_t First;
    char16_t Last;
};

} // namespace

TEST(CoreSymbolTableTest, GroupsHoldTheirItemsInOrder)
{
    const TGroupRow rows[] = {
        {esgiGeneral1, u"通用1", 76, 0xF000, 0x26FB},  {esgiGeneral2, u"通用2", 55, 0xF050, 0xF096},
        {esgiGeneral3, u"通用3", 57, 0xF0B0, 0xF09C},  {esgiNote1, u"音符1", 104, 0xF0F0, 0xF25C},
        {esgiNote2, u"音符2", 35, 0xF580, 0xF5A2},     {esgiNumber, u"序号", 56, 0xF150, 0xF187},
        {esgiASCII, u"字母", 92, 0xF190, 0xF1EB},      {esgiFigure, u"图形", 43, 0xF200, 0xF22A},
        {esgiFolkSong1, u"民乐1", 102, 0xF300, 0xF53E}, {esgiFolkSong2, u"民乐2", 94, 0xF480, 0xF4DD},
        {esgiStaff, u"线谱", 222, 0xF600, 0xF6DD},     {esgiOther, u"其他", 63, 0xF5BD, 0xF5FB},
    };
    for (const TGroupRow& row : rows)
    {
        SCOPED_TRACE(int(row.Group));
        const TZvk4ExtendSymbolGroupItems& items = TZvk4ExtendSymbols::Group(row.Group);
        EXPECT_EQ(TZvk4ExtendSymbols::GroupCaption(row.Group), QString::fromUtf16(row.Caption));
        // Fatal, because first() and last() below need a list that is not empty.
        ASSERT_EQ(items.size(), row.Count);
        EXPECT_EQ(items.first().Unicode, row.First);
        EXPECT_EQ(items.last().Unicode, row.Last);
    }
    // The count is the first number past the last group and -1 the one before the first; both must
    // give an empty list.
    EXPECT_TRUE(TZvk4ExtendSymbols::Group(cZvk4ExtendSymbolGroupCount).isEmpty());
    EXPECT_TRUE(TZvk4ExtendSymbols::Group(-1).isEmpty());
}

TEST(CoreSymbolTableTest, RangesFollowEachOtherAsListed)
{
    struct TItemRow
    {
        TZvk4ExtendSymbolGroupID Group;
        int Index;
        char16_t Unicode;
    };
    // The rows sit mostly where a run of codes breaks: in the first group item 16 is 0xF010 and
    // item 17 jumps to 0xF020. Item 30 repeats the 0xF002 of item 2, so a code alone does not
    // identify an item; group and index do.
    const TItemRow rows[] = {
        {esgiGeneral1, 2, 0xF002},  {esgiGeneral1, 16, 0xF010}, {esgiGeneral1, 17, 0xF020},
        {esgiGeneral1, 30, 0xF002}, {esgiGeneral1, 31, 0xF030}, {esgiGeneral1, 46, 0x0070},
        {esgiGeneral1, 72, 0x26F8}, {esgiGeneral3, 53, 0xF098}, {esgiGeneral3, 55, 0xF09B},
        {esgiNote1, 75, 0xF13F},    {esgiFolkSong1, 29, 0xF341}, {esgiFolkSong1, 31, 0xF34A},
        {esgiFolkSong1, 32, 0xF343}, {esgiFolkSong1, 39, 0xF500}, {esgiFolkSong1, 74, 0xF523}, {esgiFolkSong2, 83, 0xF4D3},
        {esgiFolkSong2, 84, 0xF4D8}, {esgiFolkSong2, 85, 0xF4D4}, {esgiFolkSong2, 89, 0xF4D9},
    };
    for (const TItemRow& row : rows)
    {
        SCOPED_TRACE(testing::Message() << int(row.Group) << " #" << row.Index);
        // value() gives a default item when the index is past the end, so a group that is too
        // short fails the comparison instead of stopping the run.
        EXPECT_EQ(TZvk4ExtendSymbols::Group(row.Group).value(row.Index).Unicode, row.Unicode);
    }
}

TEST(CoreSymbolTableTest, HintsBeginWithABlank)
{
    // The code is written twice, as four hexadecimal digits and as five decimal ones padded with
    // zeros: 0x0070 is 112, hence x0070(00112).
    EXPECT_EQ(TZvk4ExtendSymbols::Group(esgiGeneral1).first().Hint, QStringLiteral(" Unicode = xF000(61440)"));
    EXPECT_EQ(TZvk4ExtendSymbols::Group(esgiGeneral1).value(46).Hint, QStringLiteral(" Unicode = x0070(00112)"));
    EXPECT_EQ(TZvk4ExtendSymbols::Group(esgiStaff).last().Hint, QStringLiteral(" Unicode = xF6DD(63197)"));
}

class CoreSymbolPageControlTest : public ::testing::Test
{
protected:
    void SetUp() override { FFont.emplace(); }
    void TearDown() override { FFont.reset(); }

    // Optional, so that the font lives from SetUp to TearDown rather than as long as the fixture
    // object.
    std::optional<TTestMusicFont> FFont;
};

TEST_F(CoreSymbolPageControlTest, TabsAndButtonsFollowTheTable)
{
    TZvk4PageControlCoreSymbol pages({}, nullptr);
    ASSERT_EQ(pages.count(), cZvk4ExtendSymbolGroupCount);
    int images = 0;
    for (int group = 0; group < cZvk4ExtendSymbolGroupCount; ++group)
    {
        SCOPED_TRACE(group);
        const TZvk4ExtendSymbolGroupItems& items = TZvk4ExtendSymbols::Group(group);
        EXPECT_EQ(pages.tabText(group), TZvk4ExtendSymbols::GroupCaption(group));
        ASSERT_EQ(pages.ButtonCount(group), items.size());
        // Summed for the check after the loop: the image list holds one image for each button,
        // repeated codes included.
        images += int(items.size());
        QAbstractButton* last = pages.Button(group, int(items.size()) - 1);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->toolTip(), items.last().Hint);
        EXPECT_EQ(last->size(), QSize(40, 40));
        EXPECT_EQ(last->iconSize(), QSize(32, 32));
    }
    EXPECT_EQ(pages.ImageList().size(), images);
    // Both are one past the end: group 0 has 76 items, so its last index is 75, and the twelve
    // groups are numbered 0 to 11.
    EXPECT_EQ(pages.Button(0, 76), nullptr);
    EXPECT_EQ(pages.Button(12, 0), nullptr);
}

TEST_F(CoreSymbolPageControlTest, AClickGoesToTheProcedureWithItsButton)
{
    QList<std::pair<QObject*, char16_t>> clicks;
    TZvk4PageControlCoreSymbol pages([&](QObject* ASender, char16_t AUnicode) { clicks.append({ASender, AUnicode}); },
                                     nullptr);
    // With a procedure given, the signal must stay silent; otherwise a listener to both would
    // handle one click twice.
    QSignalSpy posted(&pages, &TZvk4PageControlCoreSymbol::CoreSymbolClicked);
    // Items 2 and 30 carry the same code 0xF002, so only the sender passed to the procedure tells
    // the two clicks apart.
    pages.Button(esgiGeneral1, 2)->click();
    pages.Button(esgiGeneral1, 30)->click();
    pages.Button(esgiFolkSong2, 84)->click();
    ASSERT_EQ(clicks.size(), 3);
    EXPECT_EQ(clicks[0], std::make_pair(static_cast<QObject*>(pages.Button(esgiGeneral1, 2)), char16_t(0xF002)));
    EXPECT_EQ(clicks[1], std::make_pair(static_cast<QObject*>(pages.Button(esgiGeneral1, 30)), char16_t(0xF002)));
    EXPECT_EQ(clicks[2].second, char16_t(0xF4D8));
    EXPECT_EQ(posted.count(), 0);
}

TEST_F(CoreSymbolPageControlTest, WithoutAProcedureTheClickIsSignalledWithGroupIndexAndCode)
{
    TZvk4PageControlCoreSymbol pages({}, nullptr);
    QSignalSpy posted(&pages, &TZvk4PageControlCoreSymbol::CoreSymbolClicked);
    pages.Button(esgiStaff, 0)->click();
    pages.Button(esgiStaff, 221)->click();
    pages.Button(esgiGeneral1, 30)->click();
    ASSERT_EQ(posted.count(), 3);
    // The signal carries the group and one packed number, the index above the low 16 bits and the
    // code within them. Item 0 therefore leaves the bare code, while item 221 gives (221 << 16) |
    // 0xF6DD.
    EXPECT_EQ(posted[0], (QList<QVariant>{10, 0xF600}));
    EXPECT_EQ(posted[1], (QList<QVariant>{10, (221 << 16) | 0xF6DD}));
    EXPECT_EQ(posted[2], (QList<QVariant>{0, (30 << 16) | 0xF002}));
}

TEST_F(CoreSymbolPageControlTest, GlyphsAreCentredAndTheDigitFillsFourTenths)
{
    // One scale is taken for all the glyphs drawn below, so their sizes stay in proportion to the
    // digit's.
    const float scale = TZvk4PageControlCoreSymbol::GlyphScale();
    ASSERT_GT(scale, 0.0f);
    const QRect digit = InkBox(TZvk4PageControlCoreSymbol::MakeGlyphImage(u'6', scale));
    ASSERT_FALSE(digit.isEmpty());
    // 0.4 * 32 is 12.8, so an ink width of 11 to 14 pixels passes.
    EXPECT_NEAR(digit.width(), 0.4 * 32, 2.0);
    for (const char16_t code : {char16_t(u'6'), char16_t(0xF008), char16_t(0x0070), char16_t(0xF14A), char16_t(0xF190),
                                 char16_t(0xF523)})
    {
        SCOPED_TRACE(int(code));
        const QImage image = TZvk4PageControlCoreSymbol::MakeGlyphImage(code, scale);
        ASSERT_EQ(image.size(), QSize(32, 32));
        const QRect ink = InkBox(image);
        ASSERT_FALSE(ink.isEmpty());
        // Centred, one pixel to the left, within a pixel of rounding either way.
        EXPECT_NEAR(ink.center().x() + 0.5, 15.0, 1.6);
        // center() averages the first and last row and drops the half: ink on rows 9 to 22 gives
        // 15, then 15.5, which is within 1.6 of 16.
        EXPECT_NEAR(ink.center().y() + 0.5, 16.0, 1.6);
        EXPECT_TRUE(QRect(0, 0, 32, 32).contains(ink));
    }
    // A word wider than a button ("D.S.1") is drawn smaller, whole, with a pixel to spare.
    const QRect word = InkBox(TZvk4PageControlCoreSymbol::MakeGlyphImage(0xF045, scale));
    ASSERT_FALSE(word.isEmpty());
    // The image's columns run from 0 to 31, so these two limits keep one column clear at each
    // side.
    EXPECT_GE(word.left(), 1);
    EXPECT_LE(word.right(), 30);
}

// Without the music font every glyph is missing: the buttons are all there, blank, and report
// their code points.
TEST(CoreSymbolPageControlWithoutFontTest, MissingGlyphsStillGiveButtons)
{
    TZvk4PageControlCoreSymbol pages({}, nullptr);
    QSignalSpy posted(&pages, &TZvk4PageControlCoreSymbol::CoreSymbolClicked);
    // The number of buttons follows the symbol table and must not shrink when the glyphs cannot be
    // drawn.
    ASSERT_EQ(pages.ButtonCount(esgiOther), 63);
    for (const QPixmap& image : pages.ImageList().mid(0, 3))
        EXPECT_TRUE(InkBox(image.toImage()).isEmpty());
    pages.Button(esgiOther, 62)->click();
    ASSERT_EQ(posted.count(), 1);
    // Group 11 with index 62 packed above the code, the same form as with the font present.
    EXPECT_EQ(posted[0], (QList<QVariant>{11, (62 << 16) | 0xF5FB}));
}
