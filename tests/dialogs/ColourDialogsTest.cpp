// The named-colour table and picker, the multi-colour mode dialog and the EMF options dialog,
// driven as a user works them.

#include "dialogs/TFormEditEmfOptions.h"
#include "dialogs/TFormSelectColor.h"
#include "dialogs/TFormSetColorForHighlightedMode.h"
#include "foundation/TQXGDIPlusCommon.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/ZvkNamedColors.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FakeDialogHost.h"
#include "ui/TQXColorBox.h"
#include "ui/TZvk4DialogSeam.h"

#include <QColor>
#include <QCursor>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSet>

#include <gtest/gtest.h>

#include <utility>

namespace
{

// The order of the named-colour table, the answers stored in the dialog seam and the current
// application options are shared by everything in the program, so the fixture resets them around
// each test. A test may therefore sort the table anew, install an answer in place of a real dialog
// or apply colours to the running options, and the next test still starts from the defaults.
class ColourDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ApplicationOptions_Current().SetToDefault();
        TZvk4DialogSeam::ClearAll();
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown after a fatal ASSERT as well, so the table returns to its hue
        // order even if a test stops while the other order is in force.
        InitNamedColors(true);
        // Stored answers can be lambdas that capture a test's locals by reference, as in the
        // picker test of the multi-colour dialog. They have to be dropped before a later test
        // could call one whose locals are gone.
        TZvk4DialogSeam::ClearAll();
        ApplicationOptions_Current().SetToDefault();
    }
};

// Lightness is left out on purpose: the pair compares hue first and saturation second, which is
// the sort key the table is checked against. Red gives (0, 240) and so stands before a grey, which
// gives (160, 0).
std::pair<int, int> HueAndSaturation(TGPColor AColor)
{
    int h = 0, s = 0, l = 0;
    TQXGDIPlusCommon::RGB2HSL(GPColorRed(AColor), GPColorGreen(AColor), GPColorBlue(AColor), h, s, l);
    return {h, s};
}

// Pixels of exactly that colour (alpha aside) inside ARect.
int CountPixels(const QImage& AImage, const QRect& ARect, TGPColor AColor)
{
    // QRect::right() and bottom() are the last column and row inside the rectangle, hence the <=
    // in both loops. Points outside the image are skipped, so a rectangle that runs over the edge
    // counts fewer pixels instead of reading beyond it. Blended pixels at the edge of a shape do
    // not match, so callers ask for a minimum and not an exact number.
    int n = 0;
    for (int y = ARect.top(); y <= ARect.bottom(); ++y)
        for (int x = ARect.left(); x <= ARect.right(); ++x)
            if (AImage.valid(x, y) && (AImage.pixel(x, y) & 0xFFFFFF) == (AColor & 0xFFFFFF))
                ++n;
    return n;
}

// Builds the text a row's hex edit is expected to show, without alpha and padded on the left:
// 0xFF000000 gives "000000", and 0x80123456 gives "123456".
QString Hex6(TGPColor AColor)
{
    return QString::number(AColor & 0xFFFFFF, 16).toUpper().rightJustified(6, QLatin1Char('0'));
}

} // namespace

// --- the named-colour table ------------------------------------------------------------------------

// Every colour keyword Qt knows (the same CSS / SVG list) once, with its value, except the "grey"
// spellings.
TEST_F(ColourDialogsTest, TableHoldsEachKeywordOnceWithItsStandardValue)
{
    // Qt lists "transparent" among its names too, but it has no opaque value and does not belong
    // in the table. The set is in lower case, as Qt's names are, so table names must be lowered
    // before they are compared with it.
    QSet<QString> expected;
    for (const QString& name : QColor::colorNames())
        if (name != QStringLiteral("transparent") && !name.contains(QStringLiteral("grey")))
            expected << name;
    // Stops here on a mismatch, because the loops below run to NamedColorCount. The picker tests
    // also use 139 as the last index, so a change of the count reaches them as well.
    ASSERT_EQ(expected.size(), NamedColorCount);

    QSet<QString> names;
    for (int i = 0; i < NamedColorCount; ++i)
    {
        const TrecZvk5GPColorItem* item = GetNamedColorItem(i);
        ASSERT_NE(item, nullptr) << i;
        const QString key = item->Name.toLower();
        EXPECT_FALSE(names.contains(key)) << key.toStdString() << " twice";
        names << key;
        EXPECT_LE(item->Name.size(), 35);
        EXPECT_TRUE(item->Name.front().isUpper()) << item->Name.toStdString();
        // rgba() of a named QColor has alpha 255, so this also requires each table entry to be
        // fully opaque.
        EXPECT_EQ(item->GetGpColor(), QColor::fromString(key).rgba()) << key.toStdString();
    }
    // Together with the check for duplicates and the equal counts, equal sets mean that no keyword
    // is missing and none has been added.
    EXPECT_EQ(names, expected);
    QStringList all;
    for (int i = 0; i < NamedColorCount; ++i)
        all << GetNamedColorItem(i)->Name;
    // The comparison above works on lowered names and cannot see capitals inside a word, so some
    // names made of several words are looked up in their exact spelling.
    for (const char* name : {"DarkSlateGray", "LightGoldenrodYellow", "AliceBlue", "YellowGreen", "MediumSpringGreen"})
        EXPECT_TRUE(all.contains(QString::fromLatin1(name))) << name;
}

TEST_F(ColourDialogsTest, SortedByHueThenSaturationWithTheGreysTogetherAmongTheBlues)
{
    // -1 means that no grey has been met yet. The first index is then set once, while the last is
    // overwritten by each further grey.
    int firstGrey = -1, lastGrey = -1;
    for (int i = 0; i < NamedColorCount; ++i)
    {
        const auto hs = HueAndSaturation(GetNamedColor(i));
        if (i > 0)
        {
            // Neighbours may be equal, since two names can share one colour, as Aqua and Cyan do;
            // hence "less or equal" rather than "less".
            EXPECT_LE(HueAndSaturation(GetNamedColor(i - 1)), hs) << i;
        }
        if (hs.second == 0)
        {
            // A grey has no hue of its own, and RGB2HSL gives it 160 on its scale of 240. That
            // value puts the greys at the start of the pure blues, which have hue 160 too but a
            // saturation above 0.
            EXPECT_EQ(hs.first, 160) << i;
            if (firstGrey < 0)
                firstGrey = i;
            lastGrey = i;
        }
    }
    // Black, white and the seven greys between them, one run.
    ASSERT_GE(firstGrey, 1);
    // The distance between the first and the last grey counts every item in between, so a coloured
    // item inside the run would push it above 9. The check before it makes sure that there is an
    // item in front of the run to read below.
    EXPECT_EQ(lastGrey - firstGrey + 1, 9);
    // Needed before lastGrey + 1 is read: past the end, GetNamedColor would return black, itself a
    // grey, and the checks on the following item would give a misleading result.
    ASSERT_LT(lastGrey, NamedColorCount - 1);
    const auto before = HueAndSaturation(GetNamedColor(firstGrey - 1));
    const auto after = HueAndSaturation(GetNamedColor(lastGrey + 1));
    EXPECT_GT(before.first, 120);
    EXPECT_LT(before.first, 160);
    EXPECT_EQ(after.first, 160);
    EXPECT_GT(after.second, 0);

    // The other order runs by name, from AliceBlue to YellowGreen. Both orders live in the same
    // table, so an index taken under one does not name the same item under the other.
    InitNamedColors(false);
    EXPECT_EQ(GetNamedColorItem(0)->Name, QStringLiteral("AliceBlue"));
    EXPECT_EQ(GetNamedColorItem(NamedColorCount - 1)->Name, QStringLiteral("YellowGreen"));
    // Sorting back must bring the first grey to the index found earlier, which shows that
    // switching orders loses nothing and can be repeated.
    InitNamedColors(true);
    EXPECT_EQ(HueAndSaturation(GetNamedColor(firstGrey)), std::make_pair(160, 0));
}

// Covers both ends of the index range: the item lookup answers null outside 0 to NamedColorCount -
// 1, while the colour lookup answers black. A caller who must tell "no such item" from the real
// Black therefore has to use the item lookup.
TEST_F(ColourDialogsTest, LookupsAndInfoText)
{
    EXPECT_EQ(GetNamedColorItem(-1), nullptr);
    EXPECT_EQ(GetNamedColorItem(NamedColorCount), nullptr);
    EXPECT_EQ(GetNamedColor(NamedColorCount), aclBlack);
    EXPECT_EQ(GetNamedColor(-1), aclBlack);
    const struct
    {
        TGPColor Value;
        bool bFound;
    } cases[] = {
        {0xFFFF0000, true},  {0xFF00FFFF, true}, // Aqua and Cyan share it: the first of them
        {0xFF010203, false}, {0x80FF0000, false}, // not opaque: not Red
    };
    for (const auto& c : cases)
    {
        // The search compares all 32 bits, alpha included, and gives a negative index when nothing
        // matches.
        const int index = IndexOfNamedColor(c.Value);
        EXPECT_EQ(index >= 0, c.bFound) << std::hex << c.Value;
        if (index < 0)
            continue;
        EXPECT_EQ(GetNamedColor(index), c.Value);
        // No earlier item may have the same value, which pins down "the first of them" for shared
        // colours without naming the index, so the test holds whatever the order of equal items.
        for (int i = 0; i < index; ++i)
            EXPECT_NE(GetNamedColor(i), c.Value);
    }
    // A failed search gives a negative index, for which the item lookup returns null, so the two
    // calls can be nested and the one null check covers both failures.
    const TrecZvk5GPColorItem* red = GetNamedColorItem(IndexOfNamedColor(0xFFFF0000));
    ASSERT_NE(red, nullptr);
    // The HSL parts are on a scale of 0 to 240 and padded to three digits. Pure red has hue 0,
    // full saturation 240 and middle lightness 120.
    EXPECT_EQ(red->GetInfoStr(), QStringLiteral("Red, RGB=$FF0000, HSL=000,240,120"));
    const TrecZvk5GPColorItem* gray = GetNamedColorItem(IndexOfNamedColor(0xFF808080));
    ASSERT_NE(gray, nullptr);
    // 0x80 is 128 of 255, which on the scale of 240 is about 120.5 and is shown as 120. The hue
    // reads 160 although the saturation is 0.
    EXPECT_EQ(gray->GetInfoStr(), QStringLiteral("Gray, RGB=$808080, HSL=160,000,120"));
}

// --- the picker ----------------------------------------------------------------------------------

TEST_F(ColourDialogsTest, PickerPointsMapToItems)
{
    // The grid has 6 columns, a pitch of 130 by 40 and a margin of 10. For (675, 95) the column is
    // (675 - 10) / 130 = 5 and the row (95 - 10) / 40 = 2, so the index is 2 * 6 + 5 = 17. The
    // gaps belong to the item on their left or above, as (139, 49) shows, and points off the grid
    // are clamped to the first or the last item.
    const struct
    {
        QPoint Point;
        int Index;
    } cases[] = {
        {{15, 15}, 0},           {{-30, -30}, 0},         {{139, 49}, 0},   {{140, 49}, 1},
        {{675, 95}, 17},         {{789, 10 + 40 * 23 + 5}, 139}, // right of the last item
        {{400, 5000}, 139},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFormSelectColor::IndexAtPoint(c.Point), c.Index) << c.Point.x() << "," << c.Point.y();
    // The reverse direction: 139 = 23 * 6 + 1, so the last item stands in row 23, column 1, and
    // the rest of that row is empty.
    EXPECT_EQ(TFormSelectColor::ItemPoint(139), QPoint(10 + 130, 10 + 40 * 23));
}

TEST_F(ColourDialogsTest, PickerDoubleClickChoosesAndTheCaptionNamesTheItem)
{
    // The second point lies in row 23, column 4, which would be index 142. There is no such item,
    // so a double click in the empty part of the last row chooses item 139. The third is row 5,
    // column 2, hence 5 * 6 + 2 = 32.
    const struct
    {
        QPoint Point;
        int Index;
    } cases[] = {{{15, 15}, 0}, {{10 + 130 * 4 + 20, 10 + 40 * 23 + 15}, 139}, {{10 + 130 * 2 + 3, 10 + 40 * 5 + 3}, 32}};
    for (const auto& c : cases)
    {
        TrecZvk4FormInfo_SelectColor info;
        info.Color_BackGnd = 0xFF202020;
        const bool result = RunDialog([&] { return ExecuteSelectColorByRecord(info); },
                                      [&](TDialogDriver& d)
                                      {
                                          EXPECT_EQ(d.Caption(), QStringLiteral("选择颜色(双击选择)"));
                                          QWidget* box = d.Find<QWidget>(QStringLiteral("pbxColors"));
                                          ASSERT_NE(box, nullptr);
                                          // The event is built by hand with no button held and
                                          // sent straight to the paint box, so the caption is
                                          // tested for plain hovering and does not depend on where
                                          // the real mouse stands.
                                          QMouseEvent move(QEvent::MouseMove, QPointF(c.Point), box->mapToGlobal(QPointF(c.Point)),
                                                           Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                                          QApplication::sendEvent(box, &move);
                                          // The caption counts from 1 and pads to three digits:
                                          // item 0 appears as #001 and item 139 as #140.
                                          const QString number = QString::number(c.Index + 1).rightJustified(3, QLatin1Char('0'));
                                          EXPECT_EQ(d.Caption(), QStringLiteral("选择颜色(双击确定)     (#") + number +
                                                                     QStringLiteral(" - ") +
                                                                     GetNamedColorItem(c.Index)->GetInfoStr() +
                                                                     QStringLiteral(")"));
                                          QTest::mouseDClick(box, Qt::LeftButton, Qt::NoModifier, c.Point);
                                      });
        EXPECT_TRUE(result);
        // The background colour is input for drawing only and has to come back as it was given,
        // while the selection is replaced by the item's colour.
        EXPECT_EQ(info.Color_Selected, GetNamedColor(c.Index));
        EXPECT_EQ(info.Color_BackGnd, 0xFF202020u);
    }
    EXPECT_TRUE(GetNamedColorItem(0)->GetInfoStr().startsWith(GetNamedColorItem(0)->Name));
}

// The red frame stands on the item equal to the selection, and on none for a colour not in the table.
TEST_F(ColourDialogsTest, PickerFramesOnlyATableColour)
{
    // The index is looked up because it depends on the sort order. The half-transparent gold in
    // the last case has the same RGB but must not be framed, as the match includes alpha.
    const int gold = IndexOfNamedColor(0xFFFFD700);
    const struct
    {
        TGPColor Selected;
        int Framed;
    } cases[] = {{0xFFFFD700, gold}, {GetNamedColor(139), 139}, {0xFF010203, -1}, {0x80FFD700, -1}};
    for (const auto& c : cases)
    {
        TrecZvk4FormInfo_SelectColor info;
        info.Color_BackGnd = 0xFF202020;
        info.Color_Selected = c.Selected;
        const bool result = RunDialog([&] { return ExecuteSelectColorByRecord(info); },
                                      [&](TDialogDriver& d)
                                      {
                                          auto* form = d.Form<TFormSelectColor>();
                                          ASSERT_NE(form, nullptr);
                                          EXPECT_EQ(form->SelectedItem(), c.Framed);
                                          const QImage image = form->DrawPaintBox();
                                          for (int i = 0; i < NamedColorCount; ++i)
                                          {
                                              // Both probes lie on the top edge of the item, 60
                                              // and 30 pixels from its left end. Asking for red at
                                              // both keeps a single stray red pixel from passing
                                              // as the frame.
                                              const QPoint top = TFormSelectColor::ItemPoint(i) + QPoint(60, 0);
                                              const QPoint left = TFormSelectColor::ItemPoint(i) + QPoint(30, 0);
                                              const bool bRed = image.pixel(top) == qRgb(255, 0, 0) &&
                                                                image.pixel(left) == qRgb(255, 0, 0);
                                              EXPECT_EQ(bRed, i == c.Framed) << i;
                                              // The sample is drawn in the item's colour, the full block solid.
                                              EXPECT_GT(CountPixels(image, QRect(TFormSelectColor::ItemPoint(i) + QPoint(2, 2), QSize(116, 26)),
                                                                    GetNamedColor(i)),
                                                        60)
                                                  << i;
                                          }
                                          // (5, 5) lies in the margin of 10 around the grid, where
                                          // nothing but the background colour passed in the record
                                          // is drawn.
                                          EXPECT_EQ(image.pixel(5, 5), qRgb(0x20, 0x20, 0x20));
                                          d.PressEsc();
                                      });
        EXPECT_FALSE(result);
        // Esc returns the record as it came in, even a colour that the table does not hold and
        // that could not be framed.
        EXPECT_EQ(info.Color_Selected, c.Selected);
    }
}

// No buttons: Enter chooses nothing, Esc and closing the window cancel.
TEST_F(ColourDialogsTest, PickerClosingCancels)
{
    // Runs once with Esc and once with the window's own close, since both have to end as a cancel
    // and leave the caller's colour alone.
    for (const bool bEsc : {true, false})
    {
        TrecZvk4FormInfo_SelectColor info;
        info.Color_Selected = 0xFF123456;
        const bool result = RunDialog([&] { return ExecuteSelectColorByRecord(info); },
                                      [&](TDialogDriver& d)
                                      {
                                          EXPECT_TRUE(d.Widget()->findChildren<QAbstractButton*>().isEmpty());
                                          // With no button there is nothing for Enter to trigger,
                                          // and the dialog must stay open. Otherwise Enter could
                                          // close it without a choice having been made.
                                          d.PressEnter();
                                          EXPECT_TRUE(d.IsOpen());
                                          if (bEsc)
                                              d.PressEsc();
                                          else
                                              d.Widget()->close();
                                      });
        EXPECT_FALSE(result);
        EXPECT_EQ(info.Color_Selected, 0xFF123456u);
    }
}

// --- the multi-colour mode dialog ------------------------------------------------------------------

namespace
{

// Row controls are named by control and row number, so row 5 of "edtColor" is "edtColor_5". The
// row number is also the value of the element type, and the helpers below rely on both.
QString Row(const char* AControl, int ARow)
{
    return QString::fromLatin1(AControl) + QLatin1Char('_') + QString::number(ARow);
}

TGPColor ColorOf(const TrecZvk4ApplicationOptions_Page_Color& AInfo, int ARow)
{
    // The cast is valid only for rows from 0 to ScoreElementTypeCount - 1. The getter reads from
    // the group that is selected in AInfo, so changing the group index changes the answer.
    return AInfo.HighlightedMode_GetColor(TZvk5ScoreElementTypeForHilightedMode(ARow));
}

// Reads the dialog's own copy while it is open, which is how the tests see an edit before OK hands
// it over. When the form is not found the result is 0, a fully transparent black that none of the
// literal colours expected here equals, so the comparison fails without a null access.
TGPColor WorkingColor(TDialogDriver& d, int ARow)
{
    auto* form = d.Form<TFormSetColorForHighlightedMode>();
    return form ? ColorOf(form->WorkingInfo(), ARow) : 0;
}

// Types AText into row ARow's hex edit and presses Enter there.
void EnterHex(TDialogDriver& d, int ARow, const QString& AText)
{
    QWidget* edit = d.Find<QWidget>(Row("edtColor", ARow));
    if (!edit)
        return;
    d.SetText(Row("edtColor", ARow), AText);
    // The key press is what takes the text over, and it goes to the edit and not to the dialog.
    // Callers check afterwards that the dialog is still open, as Enter in a row must not act like
    // OK.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
}

// Runs the dialog on AInfo and calls AAct while it is open, so AAct has to end it by a button or
// Esc. The result is true for OK. AInfo is changed through the reference only in that case.
bool EditColours(TrecZvk4ApplicationOptions_Page_Color& AInfo, const std::function<void(TDialogDriver&)>& AAct)
{
    return RunDialog([&] { return ExecuteSetColorForHilighlightedMode(AInfo); }, AAct);
}

} // namespace

TEST_F(ColourDialogsTest, MultiColourTexts)
{
    TrecZvk4ApplicationOptions_Page_Color info;
    EditColours(info,
                [](TDialogDriver& d)
                {
                    EXPECT_EQ(d.Caption(), QStringLiteral("多彩模式配色"));
                    const char* rows[] = {"背景",     "标题",     "旋律",     "歌词",     "文字",
                                          "小节线",   "标题-其他", "副旋律",   "常用符号", "其他符号",
                                          "第2段歌词", "第3段歌词", "第2声部",  "第3声部",  "第4声部"};
                    // The loop runs to ScoreElementTypeCount and not to the length of the list
                    // above, so a new element type needs its text added there as well.
                    for (int i = 0; i < ScoreElementTypeCount; ++i)
                    {
                        EXPECT_EQ(d.Text(Row("lblName", i)), QString::fromUtf8(rows[i])) << i;
                        // Rows 0 to 5 are the main elements and are bold. Rows 6 to 14 are the
                        // subdivisions, which the four switches below turn on and off.
                        EXPECT_EQ(d.Find<QLabel>(Row("lblName", i))->font().bold(), i < 6) << i;
                        EXPECT_EQ(d.Text(Row("btnSelectColor", i)), QStringLiteral("…"));
                    }
                    const std::pair<const char*, const char*> texts[] = {
                        {"cbXiFen_TitleBlock", "细分标题"}, {"cbXiFen_Melody", "细分旋律"},
                        {"cbXiFen_Lyric", "细分歌词"},      {"cbXiFen_Part", "细分声部"},
                        {"btnOK", "确定"},                  {"btnCancel", "取消"},
                        {"btnApply", "应用"},               {"btnSize", "<< 缩小"},
                    };
                    for (const auto& [name, text] : texts)
                        EXPECT_EQ(d.Text(QString::fromLatin1(name)), QString::fromUtf8(text)) << name;
                    d.PressEsc();
                });
}

// The rows show the selected group; OK returns the edits, Esc none.
TEST_F(ColourDialogsTest, MultiColourShowsTheSelectedGroupOkAndEsc)
{
    // Rows 0, 2 and 14 are samples from the start, the early part and the end of the list. Their
    // values differ between the groups, so showing the wrong group is noticed at once.
    const struct
    {
        int Group;
        const char* Row0;
        const char* Row2;
        const char* Row14;
    } groups[] = {{0, "E0FFFF", "3F65D9", "875E25"}, {2, "FFE4E1", "EE6C6C", "9A9D2B"}, {3, "FFFFFF", "FF0000", "008000"}};
    for (const auto& g : groups)
        for (const bool bOK : {true, false})
        {
            TrecZvk4ApplicationOptions_Page_Color info;
            info.HighlightedMode_ColorGroupIndex = g.Group;
            // The copy is taken after the group has been chosen, so that ColorOf reads the same
            // group in both records.
            const TrecZvk4ApplicationOptions_Page_Color before = info;
            const bool result = EditColours(info,
                                            [&](TDialogDriver& d)
                                            {
                                                EXPECT_EQ(d.Text(Row("edtColor", 0)), QLatin1String(g.Row0));
                                                EXPECT_EQ(d.Text(Row("edtColor", 2)), QLatin1String(g.Row2));
                                                EXPECT_EQ(d.Text(Row("edtColor", 14)), QLatin1String(g.Row14));
                                                // Six digits give an opaque colour, so row 5 is
                                                // expected to become 0xFF123456 after OK.
                                                EnterHex(d, 5, QStringLiteral("123456"));
                                                EXPECT_TRUE(d.IsOpen());
                                                if (bOK)
                                                    d.Click(QStringLiteral("btnOK"));
                                                else
                                                    d.PressEsc();
                                            });
            EXPECT_EQ(result, bOK);
            EXPECT_EQ(ColorOf(info, 5), bOK ? 0xFF123456u : ColorOf(before, 5)) << g.Group;
            // An edit belongs to the selected group alone; the colours of the other groups must be
            // the same as before, whichever way the dialog was closed.
            for (int other = 0; other < HighlightedColorGroupCount; ++other)
                if (other != g.Group)
                {
                    EXPECT_EQ(info.HighlightedMode_ColorGroups[other].Colors,
                              before.HighlightedMode_ColorGroups[other].Colors);
                }
        }
}

TEST_F(ColourDialogsTest, MultiColourHexTextWithEnter)
{
    // Six digits get alpha FF, while eight digits carry the alpha in front. Anything else becomes
    // opaque black instead of keeping the old colour: letters that are not hex digits, an empty
    // text, and nine digits, which need 36 bits and do not fit a colour.
    const struct
    {
        const char* Text;
        TGPColor Color;
    } cases[] = {
        {"FF8000", 0xFFFF8000}, {"ff8000", 0xFFFF8000}, {"80123456", 0x80123456},
        {"zz", 0xFF000000},     {"", 0xFF000000},       {"123456789", 0xFF000000},
    };
    for (const auto& c : cases)
    {
        TrecZvk4ApplicationOptions_Page_Color info;
        const bool result = EditColours(info,
                                        [&](TDialogDriver& d)
                                        {
                                            EnterHex(d, 3, QString::fromLatin1(c.Text));
                                            EXPECT_TRUE(d.IsOpen());
                                            EXPECT_EQ(WorkingColor(d, 3), c.Color);
                                            // The sample of row 3 is redrawn in it (an opaque one in exactly it).
                                            auto* form = d.Form<TFormSetColorForHighlightedMode>();
                                            ASSERT_NE(form, nullptr);
                                            // A translucent sample is mixed with the background,
                                            // so its pixels differ from the colour itself and
                                            // cannot be counted. The rectangle starts at 10 + 40 *
                                            // 3 = 130, since rows are 40 apart.
                                            if (GPColorAlpha(c.Color) == 255)
                                            {
                                                EXPECT_GT(CountPixels(form->DrawPaintBox(), QRect(8, 10 + 40 * 3, 120, 30), c.Color), 60);
                                            }
                                            // The refreshed row shows the colour taken.
                                            EXPECT_EQ(d.Text(Row("edtColor", 3)), Hex6(c.Color));
                                            // For 0x80123456 the edit now reads "123456". OK
                                            // therefore has to hand over the colour the dialog
                                            // holds and not parse the text again, or the alpha
                                            // checked below would be lost.
                                            d.Click(QStringLiteral("btnOK"));
                                        });
        EXPECT_TRUE(result) << c.Text;
        EXPECT_EQ(ColorOf(info, 3), c.Color) << c.Text;
    }
}

// The spins wrap at 240 and below 0; H, S and L make an opaque colour.
TEST_F(ColourDialogsTest, MultiColourSpinsWrap)
{
    TrecZvk4ApplicationOptions_Page_Color info;
    // The alpha of 80 is there to show that it is dropped: the first step on a spin builds a new
    // colour from H, S and L, and that one is opaque.
    info.HighlightedMode_SetColor(setMelody, 0x80FF0020); // H 235, S 240, L 120, not opaque
    const bool result = EditColours(info,
                                    [](TDialogDriver& d)
                                    {
                                        auto* h = d.Find<QSpinBox>(Row("seH", 2));
                                        auto* l = d.Find<QSpinBox>(Row("seL", 2));
                                        ASSERT_TRUE(h && l);
                                        EXPECT_EQ(h->value(), 235);
                                        EXPECT_EQ(d.Find<QSpinBox>(Row("seS", 2))->value(), 240);
                                        EXPECT_EQ(l->value(), 120);
                                        EXPECT_EQ(h->singleStep(), 5);
                                        // 235 + 5 = 240 is the same hue as 0 on this scale, so the
                                        // spin goes to 0 and the colour to pure red. The step down
                                        // from 0 would give -5 and lands on 235, which restores
                                        // the RGB of the start.
                                        h->stepUp();
                                        EXPECT_EQ(h->value(), 0);
                                        EXPECT_EQ(WorkingColor(d, 2), 0xFFFF0000u);
                                        h->stepDown();
                                        EXPECT_EQ(h->value(), 235);
                                        EXPECT_EQ(WorkingColor(d, 2), 0xFFFF0020u);
                                        // L wraps too: 0 down gives 235, a grey near white (the spins
                                        // then show the colour's own HSL).
                                        l->setValue(0);
                                        EXPECT_EQ(WorkingColor(d, 2), 0xFF000000u);
                                        l->stepDown();
                                        // Setting L to 0 made the colour black, whose own
                                        // saturation is 0, so the red hue and full saturation were
                                        // replaced when the spins were refreshed. The step down
                                        // then gives a grey with 235 * 255 / 240 = 249, or F9, in
                                        // each channel. With the old saturation it would have been
                                        // a light red.
                                        EXPECT_EQ(WorkingColor(d, 2), 0xFFF9F9F9u);
                                        d.Click(QStringLiteral("btnOK"));
                                    });
    EXPECT_TRUE(result);
    EXPECT_EQ(ColorOf(info, 2), 0xFFF9F9F9u);
}

// Each switch enables its rows only; a switched-off row keeps its colour.
TEST_F(ColourDialogsTest, MultiColourSubdivisionSwitchesEnableTheirRows)
{
    // The four ranges cover rows 6 to 14 without overlap, and rows 0 to 5 depend on no switch. The
    // pointer to the getter lets one loop body check the switch that belongs to the case.
    const struct
    {
        const char* Switch;
        int First, Last;
        bool (TrecZvk4ApplicationOptions_Page_Color::*Get)() const;
    } cases[] = {
        {"cbXiFen_TitleBlock", 6, 6, &TrecZvk4ApplicationOptions_Page_Color::HighlightedMode_GetXiFen_TitleBlock},
        {"cbXiFen_Melody", 7, 9, &TrecZvk4ApplicationOptions_Page_Color::HighlightedMode_GetXiFen_Melody},
        {"cbXiFen_Lyric", 10, 11, &TrecZvk4ApplicationOptions_Page_Color::HighlightedMode_GetXiFen_Lyric},
        {"cbXiFen_Part", 12, 14, &TrecZvk4ApplicationOptions_Page_Color::HighlightedMode_GetXiFen_Part},
    };
    for (const auto& c : cases)
    {
        TrecZvk4ApplicationOptions_Page_Color info;
        // Group 1 is chosen so that a switch written to group 0, whatever is selected, would show
        // up in the checks at the end.
        info.HighlightedMode_ColorGroupIndex = 1;
        const TrecZvk4ApplicationOptions_Page_Color before = info;
        const bool result = EditColours(info,
                                        [&](TDialogDriver& d)
                                        {
                                            // All rows being enabled at the start proves that the
                                            // four switches are on by default, so turning one off
                                            // is the only difference that the next loop can find.
                                            for (int i = 0; i < ScoreElementTypeCount; ++i)
                                                EXPECT_TRUE(d.IsEnabled(Row("edtColor", i))) << i;
                                            d.SetChecked(QString::fromLatin1(c.Switch), false);
                                            for (int i = 0; i < ScoreElementTypeCount; ++i)
                                            {
                                                const bool bOff = i >= c.First && i <= c.Last;
                                                // The sample control of a row is not the only one
                                                // affected: each of the six input controls has to
                                                // follow the switch, or a row that is off could
                                                // still be edited.
                                                for (const char* control : {"edtColor", "btnSelectColor", "cbxColor", "seH", "seS", "seL"})
                                                    EXPECT_EQ(d.IsEnabled(Row(control, i)), !bOff) << c.Switch << " " << control << i;
                                            }
                                            d.Click(QStringLiteral("btnOK"));
                                        });
        EXPECT_TRUE(result);
        EXPECT_FALSE((info.*c.Get)()) << c.Switch;
        int on = 0;
        for (auto get : {&TrecZvk4ApplicationOptions_Page_Color::HighlightedMode_GetXiFen_TitleBlock,
                         &TrecZvk4ApplicationOptions_Page_Color::HighlightedMode_GetXiFen_Melody,
                         &TrecZvk4ApplicationOptions_Page_Color::HighlightedMode_GetXiFen_Lyric,
                         &TrecZvk4ApplicationOptions_Page_Color::HighlightedMode_GetXiFen_Part})
            on += (info.*get)() ? 1 : 0;
        // Four switches less the one turned off leaves 3. Together with the check of the case's
        // own getter, this shows that the other three did not move.
        EXPECT_EQ(on, 3);
        EXPECT_EQ(info.HighlightedMode_ColorGroups[1].Colors, before.HighlightedMode_ColorGroups[1].Colors);
        // Switches are kept for each group. Turning one off in group 1 must leave group 0 alone,
        // which the lyric case tests directly.
        EXPECT_TRUE(info.HighlightedMode_ColorGroups[0].XiFen_Lyric);
    }
}

// "…" opens the picker on the background with the row's colour; its choice becomes the row's.
TEST_F(ColourDialogsTest, MultiColourNamedColourFromThePicker)
{
    for (const bool bChosen : {true, false})
    {
        TrecZvk4ApplicationOptions_Page_Color info;
        info.HighlightedMode_ColorGroupIndex = 2;
        TrecZvk4FormInfo_SelectColor asked;
        // The seam answers in place of the picker, so no second window opens. The answer stores
        // what was asked and writes a colour even when it then returns false, so the cancelled run
        // shows that the dialog goes by the result and ignores the changed record.
        TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_SelectColor>(QStringLiteral("TFormSelectColor"),
                                                                 [&](TrecZvk4FormInfo_SelectColor& AInfo)
                                                                 {
                                                                     asked = AInfo;
                                                                     AInfo.Color_Selected = 0xFFFF7F50;
                                                                     return bChosen;
                                                                 });
        // Read before the dialog runs, because after OK the record may already hold the chosen
        // colour.
        const TGPColor old = ColorOf(info, 4);
        EditColours(info,
                    [&](TDialogDriver& d)
                    {
                        d.Click(Row("btnSelectColor", 4));
                        EXPECT_EQ(WorkingColor(d, 4), bChosen ? 0xFFFF7F50u : old);
                        d.Click(QStringLiteral("btnOK"));
                    });
        // FFE4E1 is the colour of row 0, the background, in group 2. A picker that was never asked
        // for would leave this record at its defaults, so the check also proves that the button
        // opened it.
        EXPECT_EQ(asked.Color_BackGnd, 0xFFFFE4E1u);
        EXPECT_EQ(asked.Color_Selected, old);
        EXPECT_EQ(ColorOf(info, 4), bChosen ? 0xFFFF7F50u : old);
    }
}

TEST_F(ColourDialogsTest, MultiColourColourBoxAndScreenPixel)
{
    TrecZvk4ApplicationOptions_Page_Color info;
    EditColours(info,
                [](TDialogDriver& d)
                {
                    auto* box = d.Find<TQXColorBox>(Row("cbxColor", 1));
                    ASSERT_NE(box, nullptr);
                    EXPECT_EQ(box->maxVisibleItems(), 32);
                    // The item is found by its text, with index 2 to fall back on if the box has
                    // no item of that name. The expected colour is read from the same item, so the
                    // check holds for either.
                    const int item = box->findText(QStringLiteral("Red")) >= 0 ? box->findText(QStringLiteral("Red")) : 2;
                    d.SetIndex(Row("cbxColor", 1), item);
                    // The colour box stores VCL colours, whose byte order differs from that of the
                    // GDI+ colours used by the dialog, hence the conversion.
                    EXPECT_EQ(WorkingColor(d, 1), TQXGDIPlusCommon::VCLColorToGPColor(box->ItemColor(item)));

                    // F1 takes the pixel under the mouse (here the samples' background, element 0's
                    // colour), or leaves the colour where the screen cannot be read.
                    const TGPColor before = WorkingColor(d, 7);
                    QWidget* samples = d.Find<QWidget>(QStringLiteral("pbxSamples"));
                    ASSERT_NE(samples, nullptr);
                    // The samples start 8 pixels from the left and 10 from the top, so (3, 3) hits
                    // the plain background next to them.
                    QCursor::setPos(samples->mapToGlobal(QPoint(3, 3)));
                    TGPColor pixel = 0;
                    // Whether the screen can be read depends on the platform the tests run on. The
                    // same function that F1 relies on is asked first, and its answer decides which
                    // of the two results is expected.
                    const bool bReadable = TFormSetColorForHighlightedMode::ReadScreenPixel(QCursor::pos(), pixel);
                    QWidget* edit = d.Find<QWidget>(Row("edtColor", 7));
                    edit->setFocus();
                    // F1 acts on the row that has the focus, so the focus has to be on the edit of
                    // row 7 before the key is sent.
                    QTest::keyClick(edit, Qt::Key_F1);
                    EXPECT_EQ(WorkingColor(d, 7), bReadable ? 0xFFE0FFFFu : before);
                    EXPECT_TRUE(d.IsOpen());
                    d.PressEsc();
                });
}

// "应用" puts the colours into the running program and redraws; Cancel does not take them back.
TEST_F(ColourDialogsTest, MultiColourApplyThenCancel)
{
    // Stands in for the program behind the dialog and records each redraw request. It is created
    // before the dialog runs, so that Apply finds it.
    TFakeDialogHost host;
    TrecZvk4ApplicationOptions_Page_Color info = ApplicationOptions_Current().Page.Color;
    const TrecZvk4ApplicationOptions_Page_Color before = info;
    const bool result = EditColours(info,
                                    [&](TDialogDriver& d)
                                    {
                                        EnterHex(d, 2, QStringLiteral("00AA00"));
                                        d.SetChecked(QStringLiteral("cbXiFen_Part"), false);
                                        // Until Apply is pressed, an edit stays inside the dialog:
                                        // the running options still have the old melody colour and
                                        // no redraw has been asked for.
                                        EXPECT_EQ(ApplicationOptions_Current().Page.Color.HighlightedMode_GetColor(setMelody),
                                                  before.HighlightedMode_GetColor(setMelody));
                                        EXPECT_TRUE(host.Redraws.isEmpty());
                                        d.Click(QStringLiteral("btnApply"));
                                        EXPECT_TRUE(d.IsOpen());
                                        // Apply asks for exactly one redraw, with the flag false,
                                        // and leaves the dialog open.
                                        EXPECT_EQ(host.Redraws, QList<bool>({false}));
                                        // This edit comes after Apply, so Cancel has to discard it
                                        // while the melody colour applied before stays in the
                                        // program.
                                        EnterHex(d, 3, QStringLiteral("0000AA"));
                                        d.Click(QStringLiteral("btnCancel"));
                                    });
    EXPECT_FALSE(result);
    const TrecZvk4ApplicationOptions_Page_Color& global = ApplicationOptions_Current().Page.Color;
    EXPECT_EQ(global.HighlightedMode_GetColor(setMelody), 0xFF00AA00u);
    EXPECT_FALSE(global.HighlightedMode_GetXiFen_Part());
    EXPECT_EQ(global.HighlightedMode_GetColor(setLyric), before.HighlightedMode_GetColor(setLyric));
    // Cancel leaves the caller's record as it was, although the running options now hold the
    // applied colours. After Apply and Cancel the two differ, so a caller must not write its
    // record back when the result is false.
    EXPECT_EQ(ColorOf(info, 2), ColorOf(before, 2));
}

TEST_F(ColourDialogsTest, MultiColourTwoSizes)
{
    TrecZvk4ApplicationOptions_Page_Color info;
    EditColours(info,
                [](TDialogDriver& d)
                {
                    auto* box = d.Find<QScrollArea>(QStringLiteral("sbxRows"));
                    ASSERT_NE(box, nullptr);
                    // The first entry is the state on opening and the next two each follow one
                    // click, so the third proves that the second click brings back both the size
                    // and the caption.
                    const struct
                    {
                        QSize Box;
                        const char* Caption;
                    } sizes[] = {{{777, 620}, "<< 缩小"}, {{420, 300}, "还原 >>"}, {{777, 620}, "<< 缩小"}};
                    bool bFirst = true;
                    for (const auto& s : sizes)
                    {
                        // There must be no click before the first check, or the opening size would
                        // go untested and the rest of the list would be off by one step.
                        if (!bFirst)
                            d.Click(QStringLiteral("btnSize"));
                        bFirst = false;
                        EXPECT_EQ(box->size(), s.Box);
                        EXPECT_EQ(d.Text(QStringLiteral("btnSize")), QString::fromUtf8(s.Caption));
                        // The buttons and the switches stand right of the box, inside the form.
                        for (const char* name : {"btnOK", "btnSize", "gbXiFen"})
                        {
                            const QRect r = d.Find<QWidget>(QString::fromLatin1(name))->geometry();
                            EXPECT_GT(r.left(), box->geometry().right()) << name;
                            EXPECT_LE(r.right(), d.Widget()->width()) << name;
                            EXPECT_LE(r.bottom(), d.Widget()->height()) << name;
                        }
                        EXPECT_LE(box->geometry().bottom(), d.Widget()->height());
                        // Ties the width of the form to that of the box, so the form has to shrink
                        // as well. For the small box of 420 the limit is 580, far below the width
                        // needed for the large box of 777.
                        EXPECT_LT(d.Widget()->width(), box->width() + 160);
                    }
                    d.PressEsc();
                });
}

// --- the EMF options dialog ----------------------------------------------------------------------

TEST_F(ColourDialogsTest, EmfTexts)
{
    TrecZvk4ApplicationOptions_General general;
    RunDialog([&] { return ExecuteEditEmfOptions(general); },
              [](TDialogDriver& d)
              {
                  EXPECT_EQ(d.Caption(), QStringLiteral("设置Emf选项"));
                  EXPECT_EQ(d.Items(QStringLiteral("cbbExportEmfType")), QStringList({"Auto", "Emf", "EmfPlus", "Dual"}));
                  EXPECT_EQ(d.Items(QStringLiteral("cbbExportEmfFillBkGnd")), QStringList({"Auto", "No", "Yes"}));
                  EXPECT_EQ(d.Items(QStringLiteral("cbbScaleType")), QStringList({"Auto", "Normal", "Word2016"}));
                  // The two boxes marked false are disabled but still have to be shown with their
                  // text, and the next test checks that they reflect their bits.
                  const struct
                  {
                      const char* Name;
                      const char* Text;
                      bool bEnabled;
                  } texts[] = {
                      {"cbbExportEmfType_Label", "Emf类型：", true},
                      {"cbbExportEmfFillBkGnd_Label", "填充背景：", true},
                      {"cbbScaleType_Label", "EmfPlus缩放：", true},
                      {"cbNewMethodForGetMetaScale", "使用新方法缩放", false},
                      {"cbUseLayoutRectForWholePage", "整页粘贴时仅版心", true},
                      {"cbZoomForWholePage", "整页粘贴时放大", false},
                      {"cbUseLayoutRectForExport", "导出时仅版心", true},
                      {"cbUseClipRect", "局部粘贴使用裁剪", true},
                      {"btnOK", "确定", true},
                      {"btnCancel", "取消", true},
                  };
                  for (const auto& t : texts)
                  {
                      EXPECT_EQ(d.Text(QString::fromLatin1(t.Name)), QString::fromUtf8(t.Text)) << t.Name;
                      EXPECT_EQ(d.IsEnabled(QString::fromLatin1(t.Name)), t.bEnabled) << t.Name;
                  }
                  // This button is addressed by its caption, whereas the others here go by their
                  // object names, so a new caption has to be changed here and in the test of the
                  // defaults too.
                  d.Click(QStringLiteral("恢复缺省"));
                  d.PressEsc();
              });
}

// The controls over the packed word: read back as set, bits the dialog does not show kept.
TEST_F(ColourDialogsTest, EmfFlagsReadBack)
{
    // Read across the rows, the low byte is the type, $1000 and $2000 give scale 1 and 2, $200 is
    // the layout for the whole page, $800 the layout for export and $4000 the clipping. $100 and
    // $400 belong to the two disabled boxes. $10000 has no control at all.
    const struct
    {
        std::int32_t Word;
        int Fill;
        int Type, FillShown, Scale;
        bool bNew, bLayoutWhole, bZoom, bLayoutExport, bClip;
    } cases[] = {
        {0x4200, 0, 0, 0, 0, false, true, false, false, true},
        {0x2B03 | 0x100 | 0x400 | 0x10000, 2, 3, 2, 2, true, true, true, true, false},
        {0x1802, 1, 2, 1, 1, false, false, false, true, false},
        {0x4207, 7, 0, 0, 0, false, true, false, false, true}, // out of range: type 7, fill 7
    };
    for (const auto& c : cases)
    {
        TrecZvk4ApplicationOptions_General general;
        general.ExportEmf_Type = c.Word;
        general.ExportEmf_FillBkGnd = c.Fill;
        // A field that has nothing to do with EMF is set, to show that OK writes back its own
        // values without resetting the rest of the record.
        general.bUseBoldHuanQi = true;
        const bool result = RunDialog([&] { return ExecuteEditEmfOptions(general); },
                                      [&](TDialogDriver& d)
                                      {
                                          EXPECT_EQ(d.Index(QStringLiteral("cbbExportEmfType")), c.Type);
                                          EXPECT_EQ(d.Index(QStringLiteral("cbbExportEmfFillBkGnd")), c.FillShown);
                                          EXPECT_EQ(d.Index(QStringLiteral("cbbScaleType")), c.Scale);
                                          const std::pair<const char*, bool> boxes[] = {
                                              {"cbNewMethodForGetMetaScale", c.bNew},
                                              {"cbUseLayoutRectForWholePage", c.bLayoutWhole},
                                              {"cbZoomForWholePage", c.bZoom},
                                              {"cbUseLayoutRectForExport", c.bLayoutExport},
                                              {"cbUseClipRect", c.bClip}};
                                          for (const auto& [name, bChecked] : boxes)
                                              EXPECT_EQ(d.Find<QCheckBox>(QString::fromLatin1(name))->isChecked(), bChecked)
                                                  << std::hex << c.Word << " " << name;
                                          // Enter with nothing edited counts as OK here, so the
                                          // record takes a full round trip through the controls.
                                          d.PressEnter();
                                      });
        EXPECT_TRUE(result);
        EXPECT_EQ(general.ExportEmf_GetValue_EmfType(), c.Type);
        // The fill comes back as it was shown, not as it was given: an out-of-range 7 appears as
        // entry 0 and is stored as 0 on OK.
        EXPECT_EQ(general.ExportEmf_FillBkGnd, c.FillShown);
        // The low byte is masked out because the type in it may be corrected, as when $4207 comes
        // back with type 0. The bits above it must be the same, including $10000, which no control
        // shows.
        EXPECT_EQ(general.ExportEmf_Type & ~0xFF, c.Word & ~0xFF) << std::hex << c.Word;
        EXPECT_TRUE(general.bUseBoldHuanQi);
    }
}

TEST_F(ColourDialogsTest, EmfEditedDefaultsAndEsc)
{
    // The edited word adds up as type 3, $100 kept from the start, $200 and $800 for the two
    // layouts, and $2000 for scale 2: $2B03, plus the kept $10000. The defaults give $4200 and
    // drop $100, but keep $10000.
    const struct
    {
        bool bDefaults;
        bool bOK;
        std::int32_t Word;
        int Fill;
    } cases[] = {
        // Dual, fill "No", Word2016, clip off, export layout on; the disabled $100 and the hidden
        // bit 16 stay.
        {false, true, 0x10000 | 0x2B03, 1},
        {true, true, 0x10000 | 0x4200, 0},
        {false, false, 0x10000 | 0x0102, 2},
        {true, false, 0x10000 | 0x0102, 2},
    };
    for (const auto& c : cases)
    {
        TrecZvk4ApplicationOptions_General general;
        general.ExportEmf_Type = 0x10000 | 0x0102;
        general.ExportEmf_FillBkGnd = 2;
        const bool result = RunDialog([&] { return ExecuteEditEmfOptions(general); },
                                      [&](TDialogDriver& d)
                                      {
                                          // All edits are made in every case, also when Esc
                                          // follows, so the last two cases prove that nothing
                                          // reaches the record without OK.
                                          d.SetIndex(QStringLiteral("cbbExportEmfType"), 3);
                                          d.SetIndex(QStringLiteral("cbbExportEmfFillBkGnd"), 1);
                                          d.SetIndex(QStringLiteral("cbbScaleType"), 2);
                                          d.SetChecked(QStringLiteral("cbUseLayoutRectForWholePage"), true);
                                          d.SetChecked(QStringLiteral("cbUseClipRect"), false);
                                          d.SetChecked(QStringLiteral("cbUseLayoutRectForExport"), true);
                                          // Comes after the edits, so the defaults have to replace
                                          // them in the controls. With Esc afterwards the record
                                          // keeps its old word, which shows that the button by
                                          // itself changes only what the dialog displays.
                                          if (c.bDefaults)
                                              d.Click(QStringLiteral("恢复缺省"));
                                          if (c.bOK)
                                              d.Click(QStringLiteral("btnOK"));
                                          else
                                              d.PressEsc();
                                      });
        EXPECT_EQ(result, c.bOK);
        EXPECT_EQ(general.ExportEmf_Type, c.Word) << std::hex << general.ExportEmf_Type;
        EXPECT_EQ(general.ExportEmf_FillBkGnd, c.Fill);
    }
}
