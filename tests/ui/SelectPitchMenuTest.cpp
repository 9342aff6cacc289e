// The pitch menu: its items and keys, its columns, the pitch a choice hands on with the
// keyboard's state, the drawn notes and key hints, and the menu popped up on an X screen.

#include "ui/TZvk4SelectPitchMenu.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "tests/support/ArtifactsDir.h"
#include "tests/support/PageImages.h"
#include "tests/support/TestMusicFont.h"
#include "tests/support/XServer.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace
{

// Within an item: where its note is drawn (right of the key hint, above the separator) and
// where its key hint is.
QRect NoteArea(const QRect& AItem)
{
    return QRect(AItem.left() + 25, AItem.top(), AItem.width() - 25, AItem.height() - 2);
}

QRect HintArea(const QRect& AItem)
{
    return QRect(AItem.left(), AItem.top(), 24, AItem.height() - 2);
}

// Items 25 and 30 (6 and 7 two octaves up) have no key.
bool HasKey(int ATag)
{
    return ATag != 25 && ATag != 30;
}

class SelectPitchMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DocOptions_Current().SetToDefault();
        FFont.emplace();
    }
    void TearDown() override
    {
        SelectPitchMenu().OnSelectPitch = nullptr;
        SelectPitchMenu().bShowKeyHint = false;
        FFont.reset();
    }

    // The menu as drawn, at its own size.
    static QImage Grab(TZvk4SelectPitchMenu& AMenu)
    {
        AMenu.resize(AMenu.sizeHint());
        return AMenu.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    std::optional<TTestMusicFont> FFont;
};

} // namespace

TEST_F(SelectPitchMenuTest, ItemsCarryTheirPitchAndKey)
{
    struct TCase
    {
        int Tag;
        TZvk4Digit Digit;
        int Octave;
        const char* Caption;
    };
    const TCase Cases[] = {
        {0, Digit1, 2, "asdf&8"},  {1, Digit1, 1, "asdf&1"},  {2, Digit1, 0, "asdf&Q"}, {3, Digit1, -1, "asdf&A"},
        {4, Digit1, -2, "asdf&Z"}, {7, Digit2, 0, "asdf&W"},  {10, Digit3, 2, "asdf&0"}, {15, Digit4, 2, "asdf&-"},
        {18, Digit4, -1, "asdf&F"}, {20, Digit5, 2, "asdf&="}, {24, Digit5, -2, "asdf&B"}, {25, Digit6, 2, ""},
        {26, Digit6, 1, "asdf&6"},  {29, Digit6, -2, "asdf&N"}, {30, Digit7, 2, ""},       {32, Digit7, 0, "asdf&U"},
        {34, Digit7, -2, "asdf&M"},
    };
    TZvk4SelectPitchMenu menu;
    ASSERT_EQ(menu.ItemCount(), 35);
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Tag);
        EXPECT_EQ(menu.ItemTag(c.Tag), c.Tag);
        EXPECT_EQ(TZvk4SelectPitchMenu::ItemDigit(c.Tag), c.Digit);
        EXPECT_EQ(int(TZvk4SelectPitchMenu::ItemOctave(c.Tag)), c.Octave);
        const QString caption = QString::fromLatin1(c.Caption);
        EXPECT_EQ(menu.ItemCaption(c.Tag), caption);
        EXPECT_EQ(TZvk4SelectPitchMenu::ItemKey(c.Tag).isNull(), caption.isEmpty());
        // The key chooses its item while the menu is open, typed with or without Shift.
        if (!caption.isEmpty())
        {
            EXPECT_EQ(menu.ItemIndexOfAccessKey(caption.back()), c.Tag);
            EXPECT_EQ(menu.ItemIndexOfAccessKey(caption.back().toLower()), c.Tag);
        }
    }
}

TEST_F(SelectPitchMenuTest, SevenColumnsOfFortyByThirtyFiveHighestOctaveOnTop)
{
    TZvk4SelectPitchMenu menu;
    EXPECT_EQ(menu.ColumnCount(), 7);
    const QRect first = menu.ItemRect(0);
    for (int i = 0; i < menu.ItemCount(); ++i)
    {
        SCOPED_TRACE(i);
        const int column = i / 5, row = i % 5;
        EXPECT_EQ(menu.ItemHasBarBreak(i), i > 0 && row == 0);
        EXPECT_EQ(menu.ItemColumn(i), column);
        EXPECT_EQ(menu.ItemRect(i), QRect(first.left() + 40 * column, first.top() + 35 * row, 40, 35));
    }
    // Top to bottom: +2, +1, 0, -1, -2.
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(int(TZvk4SelectPitchMenu::ItemOctave(5 + row)), 2 - row);
    EXPECT_EQ(menu.sizeHint().width(), 7 * 40 + 2 * first.left());
}

TEST_F(SelectPitchMenuTest, ChoosingHandsOnThePitchWithTheAccidentalOfTheKeys)
{
    struct TCase
    {
        int Tag;
        Qt::KeyboardModifiers Modifiers;
        TZvk4Digit Digit;
        int Octave;
        TZvk4Accidental Accidental;
    };
    const TCase Cases[] = {
        {2, Qt::NoModifier, Digit1, 0, ssNone},
        {2, Qt::ShiftModifier, Digit1, 0, ssSharp},
        {2, Qt::AltModifier, Digit1, 0, ssFlat},
        {2, Qt::ShiftModifier | Qt::ControlModifier, Digit1, 0, ssNone},
        {2, Qt::AltModifier | Qt::ShiftModifier, Digit1, 0, ssNone},
        {2, Qt::ControlModifier, Digit1, 0, ssNone},
        {2, Qt::AltModifier | Qt::MetaModifier, Digit1, 0, ssNone},
        {2, Qt::ShiftModifier | Qt::KeypadModifier, Digit1, 0, ssSharp},
        {20, Qt::ShiftModifier, Digit5, 2, ssSharp},
        {33, Qt::AltModifier, Digit7, -1, ssFlat},
    };
    TZvk4SelectPitchMenu menu;
    std::optional<TrecZvk4Pitch> chosen;
    menu.OnSelectPitch = [&chosen](const TrecZvk4Pitch& APitch) { chosen = APitch; };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(testing::Message() << c.Tag << " / " << int(c.Modifiers));
        chosen.reset();
        menu.ChooseItem(c.Tag, c.Modifiers);
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->Digit, c.Digit);
        EXPECT_EQ(int(chosen->Octave), c.Octave);
        EXPECT_EQ(chosen->Accidental, c.Accidental);
    }

    // A click takes the keyboard's state of the moment (none here).
    chosen.reset();
    EXPECT_TRUE(menu.ClickItem(12));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->Digit, Digit3);
    EXPECT_EQ(int(chosen->Octave), 0);
    EXPECT_EQ(chosen->Accidental, ssNone);

    // Without a callback a choice does nothing (no empty function is called).
    menu.OnSelectPitch = nullptr;
    EXPECT_NO_THROW(EXPECT_TRUE(menu.ClickItem(12)));
    EXPECT_NO_THROW(menu.ChooseItem(12, Qt::ShiftModifier));
}

TEST_F(SelectPitchMenuTest, OneMenuKeepsItsCallbackAndHintFlagBetweenUses)
{
    TZvk4SelectPitchMenu& menu = SelectPitchMenu();
    EXPECT_FALSE(menu.OnSelectPitch);
    EXPECT_FALSE(menu.bShowKeyHint);
    int calls = 0;
    menu.OnSelectPitch = [&calls](const TrecZvk4Pitch&) { ++calls; };
    menu.bShowKeyHint = true;
    menu.ClickItem(0);

    TZvk4SelectPitchMenu& again = SelectPitchMenu();
    EXPECT_EQ(&again, &menu);
    EXPECT_TRUE(again.bShowKeyHint);
    again.ClickItem(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(SelectPitchMenuTest, EachItemDrawsItsNoteAndOnRequestItsKey)
{
    TZvk4SelectPitchMenu menu;
    const QImage plain = Grab(menu);
    menu.bShowKeyHint = true;
    const QImage hinted = Grab(menu);
    ASSERT_FALSE(plain.isNull());
    hinted.save(QDir(ArtifactsDir()).filePath(QStringLiteral("SelectPitchMenu_Offscreen.png")));
    const QRgb background = plain.pixel(menu.ItemRect(0).left() + 2, menu.ItemRect(0).top() + 2);

    QRect notes[35];
    for (int i = 0; i < menu.ItemCount(); ++i)
    {
        SCOPED_TRACE(i);
        const QRect item = menu.ItemRect(i);
        notes[i] = PageImages_InkBox(plain, background, NoteArea(item)).translated(0, -item.top());
        EXPECT_FALSE(notes[i].isEmpty());
        EXPECT_TRUE(PageImages_InkBox(plain, background, HintArea(item)).isEmpty());
        EXPECT_EQ(PageImages_InkBox(hinted, background, HintArea(item)).isEmpty(), !HasKey(i));
        // The separator: light grey, then white, at the item's foot.
        EXPECT_EQ(plain.pixel(item.left() + 3, item.bottom() - 1), qRgb(224, 224, 224));
        EXPECT_EQ(plain.pixel(item.left() + 3, item.bottom()), qRgb(255, 255, 255));
    }
    // Octave dots above the digit going up, below it going down: the ink reaches higher in the
    // upper rows and lower in the lower ones.
    for (int column = 0; column < 7; ++column)
    {
        SCOPED_TRACE(column);
        const QRect* c = notes + 5 * column;
        EXPECT_LT(c[0].top(), c[1].top());
        EXPECT_LT(c[1].top(), c[2].top());
        EXPECT_GT(c[4].bottom(), c[3].bottom());
        EXPECT_GT(c[3].bottom(), c[2].bottom());
    }
    // Different digits draw differently.
    const QRect one = menu.ItemRect(2), four = menu.ItemRect(17);
    EXPECT_NE(plain.copy(NoteArea(one)), plain.copy(NoteArea(four)));
}

// Run by PoppedUpOnAnXScreen on an X server: the menu of the run popped up on the screen and
// chosen with Shift and a key there.
TEST_F(SelectPitchMenuTest, DISABLED_OnScreen)
{
    TZvk4SelectPitchMenu& menu = SelectPitchMenu();
    std::optional<TrecZvk4Pitch> chosen;
    menu.OnSelectPitch = [&chosen](const TrecZvk4Pitch& APitch) { chosen = APitch; };
    menu.bShowKeyHint = true;
    menu.popup(QPoint(100, 80));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QTest::qWait(300);
    const QImage shot = menu.screen()
                            ->grabWindow(0, menu.x(), menu.y(), menu.width(), menu.height())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), menu.size());
    EXPECT_TRUE(shot.save(QDir(ArtifactsDir()).filePath(QStringLiteral("SelectPitchMenu.png"))));
    const QRgb background = shot.pixel(menu.ItemRect(0).left() + 2, menu.ItemRect(0).top() + 2);
    for (int i = 0; i < menu.ItemCount(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FALSE(PageImages_InkBox(shot, background, NoteArea(menu.ItemRect(i))).isEmpty());
        EXPECT_EQ(PageImages_InkBox(shot, background, HintArea(menu.ItemRect(i))).isEmpty(), !HasKey(i));
    }

    // Shift held while the key of middle 1 is typed: sharp 1.
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    RunTool(Tool("xdotool"), {QStringLiteral("keydown"), QStringLiteral("shift")}, env);
    RunTool(Tool("xdotool"), {QStringLiteral("key"), QStringLiteral("q")}, env);
    const bool bChosen = QTest::qWaitFor([&chosen] { return chosen.has_value(); }, 5000);
    RunTool(Tool("xdotool"), {QStringLiteral("keyup"), QStringLiteral("shift")}, env);
    ASSERT_TRUE(bChosen);
    EXPECT_EQ(chosen->Digit, Digit1);
    EXPECT_EQ(int(chosen->Octave), 0);
    EXPECT_EQ(chosen->Accidental, ssSharp);
    EXPECT_TRUE(QTest::qWaitFor([&menu] { return !menu.isVisible(); }, 2000));

    // Popped up again, the same callback takes a plain key.
    chosen.reset();
    menu.popup(QPoint(100, 80));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    RunTool(Tool("xdotool"), {QStringLiteral("key"), QStringLiteral("n")}, env);
    ASSERT_TRUE(QTest::qWaitFor([&chosen] { return chosen.has_value(); }, 5000));
    EXPECT_EQ(chosen->Digit, Digit6);
    EXPECT_EQ(int(chosen->Octave), -2);
    EXPECT_EQ(chosen->Accidental, ssNone);
}

TEST_F(SelectPitchMenuTest, PoppedUpOnAnXScreen)
{
    const TrecXScreenRun run =
        RunDisabledTestOnXScreen(QStringLiteral("SelectPitchMenuTest.DISABLED_OnScreen"), ArtifactsDir());
    ASSERT_TRUE(run.bServerUp) << run.Output.toStdString();
    EXPECT_TRUE(run.bPassed) << run.Output.toStdString();
}
