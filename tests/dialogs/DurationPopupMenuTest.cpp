// The duration menu and the voice previews that draw its items: access keys, columns, sizes,
// choosing an item, and the drawn notes.

#include "dialogs/TZvkPopmenu_SetDuration.h"
#include "ui/ZvkAttachBranchPreview.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "tests/support/ArtifactsDir.h"
#include "tests/support/PageImages.h"
#include "tests/support/TestMusicFont.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <optional>

namespace
{

// Each test starts from default document options and a loaded music font. The options are
// process-wide, so they are set back on both sides of a test: one test here changes them, and the
// next must not see that.
class DurationPopupMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DocOptions_Current().SetToDefault();
        // The font is built here and released in TearDown, so its lifetime is the test's own and
        // not that of the fixture object.
        FFont.emplace();
    }
    void TearDown() override
    {
        DocOptions_Current().SetToDefault();
        FFont.reset();
    }

    static TrecZvk4Pitch Pitch5()
    {
        TrecZvk4Pitch pitch;
        pitch.Initialize_ToNormalPitch(Digit5, 0, 0);
        return pitch;
    }

    // Empty outside SetUp and TearDown; an optional allows the font to be built and dropped at
    // chosen moments.
    std::optional<TTestMusicFont> FFont;
};

} // namespace

// Keys run 1 to 9 for items 0 to 8, then A to Z for items 9 to 34. Item 16 is thus the letter 16 -
// 9 = 7 places after A, which is H. Past 34, and below 0, there is no key left and both texts are
// empty.
TEST_F(DurationPopupMenuTest, KeyTextsOfTheDurationAndPatternMenus)
{
    // Key is the character itself, Label its readable form; the two differ just for the space bar,
    // which would be invisible as a label.
    struct TCase
    {
        int Index;
        int SpaceItem;
        const char* Key;
        const char* Label;
    };
    // The duration menu gives the space bar to the quarter note (item 10), the pattern menu to
    // its first item.
    const TCase Cases[] = {
        {10, 10, " ", "空"}, {0, 10, "1", "1"},  {8, 10, "9", "9"},  {9, 10, "A", "A"}, {11, 10, "C", "C"},
        {16, 10, "H", "H"},  {20, 10, "L", "L"}, {34, 10, "Z", "Z"}, {35, 10, "", ""},  {-1, 10, "", ""},
        {0, 0, " ", "空"},   {1, 0, "2", "2"},   {9, 0, "A", "A"},   {10, 0, "B", "B"},
    };
    // The space bar replaces an item's own key without shifting the rest: with space on item 10,
    // item 11 is still C, and with space on item 0, item 10 gets B back.
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(testing::Message() << c.Index << " / " << c.SpaceItem);
        EXPECT_EQ(PopupMenu_SetDuration_GetItemKeyText(c.Index, c.SpaceItem), QString::fromUtf8(c.Key));
        EXPECT_EQ(PopupMenu_SetDuration_GetItemKeyTextOrEmpty(c.Index, c.SpaceItem), QString::fromUtf8(c.Label));
    }
}

TEST_F(DurationPopupMenuTest, TwentyOneItemsInFourColumns)
{
    TZvkPopmenu_SetDuration menu({Pitch5()}, nullptr);
    // Fatal on a mismatch, because the loop below asks for 21 items by index.
    ASSERT_EQ(menu.ItemCount(), 21);
    EXPECT_EQ(menu.ColumnCount(), 4);
    // The columns hold 6, 4, 4 and 7 items.
    const int Columns[21] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3};
    for (int i = 0; i < 21; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(menu.ItemTag(i), i);
        EXPECT_EQ(menu.ItemColumn(i), Columns[i]);
        // Items 0 to 13 fill the first three columns at 150 pixels wide; the last column, from
        // item 14, needs 210.
        EXPECT_EQ(menu.ItemRect(i).size(), QSize(i < 14 ? 150 : 210, 50));
    }
    EXPECT_EQ(menu.ItemCaption(16), QStringLiteral("asdf(&H)"));
    EXPECT_EQ(menu.ItemCaption(10), QStringLiteral("asdf(& )"));
    EXPECT_EQ(TZvkPopmenu_SetDuration::ItemDuration(16), sd1th);
    EXPECT_EQ(TZvkPopmenu_SetDuration::ItemDuration(20), sd1thPlus4);
    // Index 21 is one past the last item and gives sdNone instead of a duration.
    EXPECT_EQ(TZvkPopmenu_SetDuration::ItemDuration(21), sdNone);
    EXPECT_EQ(TZvkPopmenu_SetDuration::DurationName(sd1thPlus1), QStringLiteral("4条増时线"));
}

TEST_F(DurationPopupMenuTest, AnItemIsChosenByItsKeyByEnterAndByTheMouse)
{
    // An empty optional equals no duration, so a key that chooses nothing fails the comparison.
    std::optional<TZvk4Duration> chosen;
    TZvkPopmenu_SetDuration menu({Pitch5()}, [&chosen](TZvk4Duration ADuration) { chosen = ADuration; });
    menu.resize(menu.sizeHint());

    struct TKey
    {
        int QtKey;
        const char* Text;
        TZvk4Duration Duration;
    };
    const TKey Keys[] = {{Qt::Key_Space, " ", sd4th}, {Qt::Key_7, "7", sd8th}, {Qt::Key_H, "h", sd1th},
                         {Qt::Key_A, "a", sd8thDotDotDot}};
    // Space reaches item 10, 7 reaches item 6, H item 16 and A item 9. The letters are sent in
    // lower case, so matching must ignore case.
    for (const TKey& k : Keys)
    {
        SCOPED_TRACE(k.Text);
        chosen.reset();
        QKeyEvent press(QEvent::KeyPress, k.QtKey, Qt::NoModifier, QString::fromLatin1(k.Text));
        QCoreApplication::sendEvent(&menu, &press);
        EXPECT_EQ(chosen, k.Duration);
    }

    // Arrow keys move the selection across the columns; Enter chooses it.
    chosen.reset();
    // Item 1 is second in column 0. Right goes to the second of column 1, item 7, and Down to item
    // 8, which Return then chooses.
    menu.SetActiveItem(1);
    for (int key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Return})
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&menu, &press);
    }
    EXPECT_EQ(chosen, sd8thDotDot);

    chosen.reset();
    const QPointF at = menu.ItemRect(15).center();
    // A release without a press before it is enough to choose. The button is named as the cause,
    // while the set of buttons still held is empty.
    QMouseEvent release(QEvent::MouseButtonRelease, at, menu.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&menu, &release);
    EXPECT_EQ(chosen, sd2thDot);
}

TEST_F(DurationPopupMenuTest, EveryItemDrawsItsNote)
{
    TZvkPopmenu_SetDuration menu({Pitch5()}, nullptr);
    menu.resize(menu.sizeHint());
    const QImage image = menu.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(image.isNull());
    // Saved ahead of the checks, so the picture is there to look at when one of them fails.
    image.save(QDir(ArtifactsDir()).filePath(QStringLiteral("DurationMenu.png")));
    // The background is sampled from the menu itself, two pixels below the top edge of item 0, so
    // no colour is assumed.
    const QRgb background = image.pixel(menu.ItemRect(0).center().x(), menu.ItemRect(0).top() + 2);
    for (int i = 0; i < menu.ItemCount(); ++i)
    {
        SCOPED_TRACE(i);
        const QRect item = menu.ItemRect(i);
        // The note lies between the key label and the name.
        const QRect notes(item.left() + 35, item.top() + 2, 40, item.height() - 6);
        EXPECT_FALSE(PageImages_InkBox(image, background, notes).isEmpty());
    }
}

TEST_F(DurationPopupMenuTest, PreviewScaleFollowsTheMainDigit)
{
    EXPECT_FLOAT_EQ(GetPreviewScale(), 1.0f);
    // GetPreviewScale takes no argument and reads the current options, so the change shows at
    // once; TearDown puts the height back.
    DocOptions_Current().Param_MainDigit.Height = 6.0f;
    EXPECT_FLOAT_EQ(GetPreviewScale(), 0.5f);
}

TEST_F(DurationPopupMenuTest, VoicePreviewsOnCanvasAndImages)
{
    const QString voice = QStringLiteral("1_2_ 3 5-");

    // On a canvas: from the given left edge, centred on the given height, in the given colour.
    QImage canvas(300, 100, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the ink search needs a known background.
    canvas.fill(Qt::white);
    QRectF drawn;
    {
        // The inner scope ends the painter before the canvas pixels are read.
        QPainter painter(&canvas);
        drawn = DrawAttachBranchFromABCText_Canvas_VCentered(painter, voice, QString(), Qt::red, nssNormal, true,
                                                             1.0f, QPointF(35, 50));
    }
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_DOUBLE_EQ(drawn.left(), 35.0);
    EXPECT_NEAR(drawn.center().y(), 50.0, 0.5);
    const QRect ink = PageImages_InkBox(canvas, qRgb(255, 255, 255));
    ASSERT_FALSE(ink.isEmpty());
    // The reported rectangle is rounded outwards and widened by two pixels to allow for soft
    // edges.
    EXPECT_TRUE(drawn.toAlignedRect().adjusted(-2, -2, 2, 2).contains(ink));
    const QColor sample = canvas.pixelColor(ink.center());
    // White has equal red and green, so the strict comparison also demands that the centre pixel
    // carries ink.
    EXPECT_GT(sample.red(), sample.green());

    // Twice the scale, twice the width.
    QImage small(400, 150, QImage::Format_RGB32), large(400, 150, QImage::Format_RGB32);
    DrawAttachBranchFromABCTextToImage(small, voice, QString(), nssNormal, true, 1.0f);
    DrawAttachBranchFromABCTextToImage(large, voice, QString(), nssNormal, true, 2.0f);
    const QRect smallInk = PageImages_InkBox(small, qRgb(255, 255, 255)), largeInk = PageImages_InkBox(large, qRgb(255, 255, 255));
    ASSERT_FALSE(smallInk.isEmpty());
    // Ink is measured in whole pixels, hence the tolerance on the ratio.
    EXPECT_NEAR(double(largeInk.width()) / smallInk.width(), 2.0, 0.15);
    EXPECT_NEAR(largeInk.center().x(), 200, 3);

    // Fitted: the voice fills nine tenths of the image's width or height, centred.
    QImage fit(240, 60, QImage::Format_RGB32);
    DrawAttachBranchFromABCTextToImage_Fit(fit, voice, QString(), nssNormal, true);
    const QRect fitInk = PageImages_InkBox(fit, qRgb(255, 255, 255));
    ASSERT_FALSE(fitInk.isEmpty());
    // Whichever side limits the scale is the one filled, so one of the two is enough: over 180
    // pixels wide or over 45 high.
    EXPECT_TRUE(fitInk.width() > 0.75 * 240 || fitInk.height() > 0.75 * 60);
    EXPECT_NEAR(fitInk.center().x(), 120, 4);
    EXPECT_NEAR(fitInk.center().y(), 30, 4);

    // Nothing to draw: the image stays white and the canvas reports nothing.
    DrawAttachBranchFromABCTextToImage_Fit(fit, QStringLiteral("  "), QString(), nssNormal, true);
    // The same image held the fitted voice a moment ago, so this also proves that the picture is
    // cleared before drawing.
    EXPECT_TRUE(PageImages_InkBox(fit, qRgb(255, 255, 255)).isEmpty());
    QPainter painter(&canvas);
    EXPECT_TRUE(DrawAttachBranchFromABCText_Canvas_VCentered(painter, QString(), QString(), Qt::black, nssNormal,
                                                             true, 1.0f, QPointF(0, 0))
                    .isEmpty());
}
