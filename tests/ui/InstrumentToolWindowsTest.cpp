// The ocarina and accordion tool windows: what each control sends to the main window (the
// ocarina's messages as signals, the accordion's calls through a fake host), and their texts.

#include "foundation/TQXGDIPlusCommon.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "layout/ZvkKeyboardTranslation.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FakeDialogHost.h"
#include "ui/TFormShouFengQinFloatTool.h"
#include "ui/TQXColorBox.h"
#include "ui/TQXSpeedButton.h"
#include "ui/TZvk4FormTaoDiTool.h"
#include "ui/ZvkMainFormMessages.h"

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace
{

// Operates the controls of two tool windows and compares all they send with fixed lists. TMessage
// makes a recorded signal comparable and printable, so one comparison covers the content, number
// and order of a spy's messages. Both suites share a fixture that collects message texts through a
// global hook in place of a box. Accordion calls land in a fake host, which becomes the current
// one just by being constructed and so stands before the window in each test that needs it.
struct TMessage
{
    int Message = 0;
    qint64 WParam = 0;
    qint64 LParam = 0;
    // The member-by-member comparison is what lets whole lists of messages be compared with ==.
    bool operator==(const TMessage&) const = default;
};

// Reads the three arguments of each recorded signal in the order they were emitted. The two values
// are taken as 64-bit, so a colour with its top bit set stays positive.
QList<TMessage> Messages(const QSignalSpy& ASpy)
{
    QList<TMessage> list;
    for (const QList<QVariant>& args : ASpy)
        list << TMessage{args.at(0).toInt(), args.at(1).toLongLong(), args.at(2).toLongLong()};
    return list;
}

// Google Test picks this up when a comparison fails and prints (message, wparam, lparam) instead
// of raw bytes.
std::ostream& operator<<(std::ostream& AOut, const TMessage& AMessage)
{
    return AOut << "(" << AMessage.Message << ", " << AMessage.WParam << ", " << AMessage.LParam << ")";
}

// Each alias below gives its tests a suite name of their own while they run on this one class.
class ToolWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The hook is global and captures this fixture, so it must not outlive it. While it is
        // set, a message text is stored and no box waits for an answer.
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Shown << AText; };
    }
    // Runs even when the test body stopped at a fatal assertion, so the hook never points at a
    // destroyed fixture.
    void TearDown() override { TQXMyUtilsWindows::MessageHook = nullptr; }

    // The message texts in the order they were shown.
    QStringList Shown;
};

using OcarinaToolTest = ToolWindowsTest;
using AccordionToolTest = ToolWindowsTest;

// Each button with a hole count and fingering chosen: the action and hole + 256 x fingering.
TEST_F(OcarinaToolTest, ButtonsSendTheirActionWithHolesAndFingering)
{
    // With 1 and 2 chosen LParam is 1 + 256 x 2 = 513; if the two were swapped it would be 2 + 256
    // x 1 = 258, so the rows tell them apart. Action 8 is absent, see the next test.
    struct TCase
    {
        const char* Button;
        int Holes;
        int Finger;
        int Action;
        int LParam;
    } Cases[] = {
        {"btnEnlarge", 1, 2, 2, 513},     {"btnAddFinger", 0, 0, 0, 0},   {"btnAddFinger", 1, 3, 0, 769},
        {"btnDeleteFinger", 0, 1, 1, 256}, {"btnNarrow", 1, 0, 3, 1},      {"btnMoveUp", 0, 2, 4, 512},
        {"btnMoveDown", 0, 0, 5, 0},       {"btnRotate", 1, 1, 6, 257},    {"btnMirror", 0, 3, 7, 768},
        {"btnAddCustom", 1, 2, 9, 513},
    };
    TZvk4FormTaoDiTool w;
    TDialogDriver d(&w);
    QSignalSpy spy(&w, &TZvk4FormTaoDiTool::PostMessageToMain);
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Button);
        // Cleared before the choices are made, so a message sent by merely changing a radio group
        // would fail the comparison too.
        spy.clear();
        d.SetIndex(QStringLiteral("rdgHoles"), c.Holes);
        d.SetIndex(QStringLiteral("rdgFinger"), c.Finger);
        d.Click(QString::fromLatin1(c.Button));
        EXPECT_EQ(Messages(spy), (QList<TMessage>{{MyWM_TaoDiToolButtonClick, c.Action, c.LParam}}));
    }
}

// Action 8 (the alternative glyph of the highlighted fingering) belongs to no button.
TEST_F(OcarinaToolTest, NoButtonSendsActionEight)
{
    TZvk4FormTaoDiTool w;
    QSignalSpy spy(&w, &TZvk4FormTaoDiTool::PostMessageToMain);
    // The search goes through all levels of child widgets, so buttons inside the group boxes are
    // clicked as well.
    for (QPushButton* b : w.findChildren<QPushButton*>())
        b->click();
    // A set, because neither the order of the buttons nor two buttons with the same action matters
    // here.
    std::set<qint64> actions;
    for (const TMessage& m : Messages(spy))
    {
        EXPECT_EQ(m.Message, MyWM_TaoDiToolButtonClick);
        actions.insert(m.WParam);
    }
    EXPECT_EQ(actions, (std::set<qint64>{0, 1, 2, 3, 4, 5, 6, 7, 9}));
}

TEST_F(OcarinaToolTest, ColourBoxSendsArgbOrZeroForAutomatic)
{
    TZvk4FormTaoDiTool w;
    QSignalSpy spy(&w, &TZvk4FormTaoDiTool::PostMessageToMain);
    TDialogDriver d(&w);
    TQXColorBox* box = w.ColorBox;
    // -1 means not found yet; the loop ends at the first match.
    int red = -1;
    // The box keeps its colours in VCL form, so each is converted before it is compared with
    // opaque red in ARGB.
    for (int i = 0; i < box->count() && red < 0; ++i)
        if (TQXGDIPlusCommon::VCLColorToGPColor(box->ItemColor(i)) == 0xFFFF0000u)
            red = i;
    ASSERT_GE(red, 0);
    d.SetIndex(QStringLiteral("ColorBox"), red);
    d.SetIndex(QStringLiteral("ColorBox"), box->count() - 1); // "Auto", the score's own colour
    // The literal is unsigned, so widening it gives 4294901760 and not a negative number. Zero
    // can't be mistaken for a picked opaque colour, whose alpha byte is FF.
    EXPECT_EQ(Messages(spy), (QList<TMessage>{{MyWM_TaoDiColorButtonClick, 0, qint64(0xFFFF0000u)},
                                              {MyWM_TaoDiColorButtonClick, 0, 0}}));
}

TEST_F(OcarinaToolTest, HidingSendsItsMessage)
{
    TZvk4FormTaoDiTool w;
    QSignalSpy spy(&w, &TZvk4FormTaoDiTool::PostMessageToMain);
    w.show();
    // Showing the window sends nothing; only hiding it is reported.
    EXPECT_TRUE(spy.isEmpty());
    w.hide();
    EXPECT_EQ(Messages(spy), (QList<TMessage>{{MyWM_TaoDiToolFormHide, 0, 0}}));
}

TEST_F(OcarinaToolTest, Texts)
{
    TZvk4FormTaoDiTool w;
    TDialogDriver d(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("陶笛谱工具"));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    const std::pair<const char*, const char*> Captions[] = {
        {"sbtnHelp", "帮 助"},         {"gbAdd", "添加"},           {"rdgHoles", "孔数"},
        {"btnAddFinger", "添加指法"},  {"rdgFinger", "指法"},       {"gbModify", "修改"},
        {"btnDeleteFinger", "删除指法"}, {"btnEnlarge", "放大"},    {"btnNarrow", "缩小"},
        {"btnMoveUp", "上移"},         {"btnMoveDown", "下移"},     {"btnRotate", "翻转"},
        {"btnMirror", "镜像"},         {"btnAddCustom", "添加自定义指法"}, {"gbColor", "颜色"},
    };
    for (const auto& [name, caption] : Captions)
        EXPECT_EQ(d.Text(QString::fromLatin1(name)), QString::fromUtf8(caption)) << name;
    EXPECT_EQ(d.Items(QStringLiteral("rdgHoles")), (QStringList{QStringLiteral("12孔"), QStringLiteral("6孔")}));
    EXPECT_EQ(d.Items(QStringLiteral("rdgFinger")),
              (QStringList{QStringLiteral("自动识别"), QStringLiteral("全按做1 (C)"), QStringLiteral("全按做5 (F)"),
                           QStringLiteral("全按做4 (G)")}));
    EXPECT_EQ(d.Index(QStringLiteral("rdgHoles")), 0);
    EXPECT_EQ(d.Index(QStringLiteral("rdgFinger")), 0);
    EXPECT_EQ(w.ColorBox->geometry(), QRect(5, 16, 89, 22));

    d.Click(QStringLiteral("sbtnHelp"));
    // Stops the test if the help text did not arrive, since at(0) on an empty list is not allowed.
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_EQ(Shown.at(0),
              QStringLiteral("陶笛谱制谱过程：\n\n(1) 录入标题以及旋律。\n(2) 点击菜单“工具-->陶笛谱”，调出陶笛窗口.\n"
                             "(3) 标准模式，选中要添加陶笛指法的音符. 如果想对整个文档进行操作，就无需选区.\n"
                             "(4) 选择孔数(12孔/6孔)以及指法(自动识别/全按做1/全按做5/全按做4).\n"
                             "(5) 点击“添加指法”按钮，就自动给每个音符添加了相应的陶笛指法.\n"
                             "(6) 如果想删除陶笛指法，就选中音符，点击“删除指法”按钮.\n"
                             "(7) 还可以修改陶笛指法(放大/缩小/上移/下移/修改颜色，均有相应的按钮).\n\n注意：\n"
                             "(1) 上述所有操作，均是在标准模式下进行。并且，如果没有选区，操作范围就是整个文档.\n"
                             "(2) 指法当中的“自动识别”，指的是依据标题当中的调号(以及转调标记)来自动识别所需的指法. "
                             "如果没有标题，就是C调.\n(3) 自定义指法，支持12孔和3管."));
}

// Keys pressed in the window: 1 to 7 are chord digits (above the note when "叠加上方" is ticked,
// which is cleared then); any other key goes to the main window's key handling.
TEST_F(AccordionToolTest, KeysInTheWindow)
{
    TFakeDialogHost host;
    TFormShouFengQinFloatTool w;
    // keyClick is a press and a release, so the checks below cover both halves.
    QTest::keyClick(&w, Qt::Key_3);
    EXPECT_EQ(host.ChordDigits, QList<int>{3});
    EXPECT_TRUE(host.KeysDown.isEmpty());
    EXPECT_TRUE(host.KeysUp.isEmpty()); // nor the release of 3

    w.cbAddAbove->setChecked(true);
    QTest::keyClick(&w, Qt::Key_7);
    EXPECT_EQ(host.ChordDigitsAbove, QList<int>{7});
    // The digit placed above the note must not be entered a second time as an ordinary one.
    EXPECT_EQ(host.ChordDigits, QList<int>{3});
    EXPECT_FALSE(w.cbAddAbove->isChecked());

    QTest::keyClick(&w, Qt::Key_A);
    QTest::keyClick(&w, Qt::Key_8, Qt::ShiftModifier); // Shift goes down first
    // Reduces the recorded keys to pairs of key and shift state, which QList can compare directly.
    const auto keys = [](const QList<TFakeDialogHost::TSentKey>& AKeys) {
        QList<std::pair<int, int>> list;
        for (const TFakeDialogHost::TSentKey& k : AKeys)
            list.append({k.Key, k.Shift});
        return list;
    };
    using TKeys = QList<std::pair<int, int>>;
    // The press of Shift already reports Shift as held.
    EXPECT_EQ(keys(host.KeysDown), (TKeys{{ZvkVK::KeyA, 0},
                                          {ZvkVK::Shift, cZvkShiftState_Shift},
                                          {ZvkVK::Key0 + 8, cZvkShiftState_Shift}}));
    // Shift is released last and by then no longer counts as held, so its own release carries 0
    // while the 8 before it still carries Shift.
    EXPECT_EQ(keys(host.KeysUp),
              (TKeys{{ZvkVK::KeyA, 0}, {ZvkVK::Key0 + 8, cZvkShiftState_Shift}, {ZvkVK::Shift, 0}}));
    // 8 lies outside 1 to 7, so it went to the main window's keys and the chord list is unchanged.
    EXPECT_EQ(host.ChordDigits, QList<int>{3});
}

TEST_F(AccordionToolTest, ChordButtonsAndAddAbove)
{
    TFakeDialogHost host;
    TFormShouFengQinFloatTool w;
    TDialogDriver d(&w);
    d.Click(QStringLiteral("sbtnChord5"));
    d.SetChecked(QStringLiteral("cbAddAbove"), true);
    d.Click(QStringLiteral("sbtnChord1"));
    d.Click(QStringLiteral("sbtnChord2"));
    // 5 is entered before the tick; 1 uses the tick up and goes above; 2 is an ordinary digit
    // again.
    EXPECT_EQ(host.ChordDigits, (QList<int>{5, 2}));
    EXPECT_EQ(host.ChordDigitsAbove, QList<int>{1});
}

// A bass note goes in on the press, a quarter note of its row's octave; the release is a key-up of
// key 0 without shift.
TEST_F(AccordionToolTest, BassButtonsInsertOnPress)
{
    // The row of the button sets the octave: 0 for sbtnBass, -1 for sbtnBassLow and -2 for
    // sbtnBassLowLow.
    struct TCase
    {
        const char* Button;
        int Digit;
        int Octave;
    } Cases[] = {{"sbtnBass1", 1, 0}, {"sbtnBass7", 7, 0}, {"sbtnBassLow4", 4, -1}, {"sbtnBassLowLow6", 6, -2}};
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Button);
        // A new host and window for each case, so the recorded calls start from zero.
        TFakeDialogHost host;
        TFormShouFengQinFloatTool w;
        auto* b = w.findChild<TQXSpeedButton*>(QString::fromLatin1(c.Button));
        ASSERT_NE(b, nullptr);
        // Press and release are sent apart, to show that the note is there before the button comes
        // up.
        QTest::mousePress(b, Qt::LeftButton);
        ASSERT_EQ(host.NoteCalls.size(), 1);
        EXPECT_EQ(host.NoteCalls[0].Digit, c.Digit);
        EXPECT_EQ(host.NoteCalls[0].Octave, c.Octave);
        EXPECT_EQ(host.NoteCalls[0].Accidental, 0);
        EXPECT_EQ(host.NoteCalls[0].Duration, sd4th);
        EXPECT_TRUE(host.KeysUp.isEmpty());
        QTest::mouseRelease(b, Qt::LeftButton);
        ASSERT_EQ(host.KeysUp.size(), 1);
        EXPECT_EQ(host.KeysUp[0].Key, 0);
        EXPECT_EQ(host.KeysUp[0].Shift, 0);
        // The release must not insert the note again.
        EXPECT_EQ(host.NoteCalls.size(), 1);
    }
}

TEST_F(AccordionToolTest, MenusAndButtons)
{
    TFakeDialogHost host;
    TFormShouFengQinFloatTool w;
    EXPECT_EQ(w.sbtnChordType->menu(), w.mnuChordType);
    EXPECT_EQ(w.sbtnSetDuration->menu(), w.mnuDuration);
    QStringList types;
    // The actions are triggered directly: popping the menu up would wait for a choice.
    for (QAction* a : w.mnuChordType->actions())
    {
        types << a->text();
        a->trigger();
    }
    EXPECT_EQ(types, (QStringList{QStringLiteral("无"), QStringLiteral("大"), QStringLiteral("小"), QStringLiteral("七"),
                                  QStringLiteral("7")}));
    // The chord type is passed on as the single character of the menu's caption.
    EXPECT_EQ(host.ChordTypes, (QList<QChar>{u'无', u'大', u'小', u'七', u'7'}));

    // One beat is a quarter note, so 4 beats are sd1th, half a beat is sd8th, and the dotted half
    // beat, three quarters of a beat, is sd8thDot.
    const std::pair<const char*, TZvk4Duration> Durations[] = {{"4拍", sd1th},       {"2拍", sd2th}, {"1拍", sd4th},
                                                               {"半拍附点", sd8thDot}, {"半拍", sd8th}, {"1/4拍", sd16th}};
    const QList<QAction*> actions = w.mnuDuration->actions();
    ASSERT_EQ(actions.size(), 6);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(actions[i]->text(), QString::fromUtf8(Durations[i].first));
        actions[i]->trigger();
        // Exactly one more call for each action; last() below then belongs to the action just
        // triggered.
        ASSERT_EQ(host.CaretDurations.size(), i + 1);
        EXPECT_EQ(host.CaretDurations.last(), Durations[i].second) << Durations[i].first;
    }

    TDialogDriver d(&w);
    d.Click(QStringLiteral("sbtnBigger"));
    d.Click(QStringLiteral("sbtnSmaller"));
    // true stands for one step bigger, false for one step smaller.
    EXPECT_EQ(host.ChordSizeSteps, (QList<bool>{true, false}));
    d.Click(QStringLiteral("sbtnDVGroup"));
    // Grouping has no host call of its own here: the button sends the space key, the shortcut the
    // help text names for it.
    ASSERT_EQ(host.SentKeys.size(), 1);
    EXPECT_EQ(host.SentKeys[0].Key, ZvkVK::Space);
    EXPECT_EQ(host.SentKeys[0].Shift, 0);
}

TEST_F(AccordionToolTest, HidingSendsItsMessage)
{
    // Hiding is reported by a signal and not through the host, so this test creates none.
    TFormShouFengQinFloatTool w;
    QSignalSpy spy(&w, &TFormShouFengQinFloatTool::PostMessageToMain);
    w.show();
    w.hide();
    EXPECT_EQ(Messages(spy), (QList<TMessage>{{MyWM_ShouFengQinToolFormHide, 0, 0}}));
}

// Without a host nothing is called and nothing breaks.
TEST_F(AccordionToolTest, WithoutAHostNothingHappens)
{
    // The case only counts if no fake host is registered, which also shows that those of earlier
    // tests have gone.
    ASSERT_EQ(IZvk4DialogHost::Current(), nullptr);
    TFormShouFengQinFloatTool w;
    w.cbAddAbove->setChecked(true);
    QTest::keyClick(&w, Qt::Key_2);
    QTest::keyClick(&w, Qt::Key_B);
    w.ChordButtons.at(0)->click();
    w.mnuChordType->actions().at(1)->trigger();
    // The tick is used up even though there was no host to take the digit.
    EXPECT_FALSE(w.cbAddAbove->isChecked());
}

TEST_F(AccordionToolTest, Texts)
{
    TFormShouFengQinFloatTool w;
    TDialogDriver d(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("手风琴谱工具"));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    const std::pair<const char*, const char*> Captions[] = {
        {"sbtnSetDuration", "修改时值"}, {"sbtnHelp", "帮 助"}, {"sbtnDVGroup", "音值组合"}, {"gbChord", "和弦"},
        {"sbtnChordType", "和弦类型"},   {"sbtnBigger", "调大"}, {"sbtnSmaller", "调小"},     {"cbAddAbove", "叠加上方"},
        {"gbBass", "低音"},
    };
    for (const auto& [name, caption] : Captions)
        EXPECT_EQ(d.Text(QString::fromLatin1(name)), QString::fromUtf8(caption)) << name;
    // The tag is the chord digit, one more than the button's position in ChordButtons.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(w.ChordButtons.at(i)->property("tag").toInt(), i + 1);

    d.Click(QStringLiteral("sbtnHelp"));
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_EQ(Shown.at(0),
              QStringLiteral("(1) 必须在标准模式下操作。\n\n"
                             "(2) 点击圆圈数字按钮，就可以插入圆圈数字(和弦)。可以像普通音符一样进行时值修改和音值组合。\n\n"
                             "(3) 光标定位到圆圈数字的右侧，点击“和弦类型”按钮，将会弹出菜单，可以选择和弦类型(大小七等)。\n\n"
                             "(4) 光标定位到音符的右侧，勾选“叠加上方”，然后点击圆圈数字按钮，那么圆圈数字将会添加到音符的上方。\n\n"
                             "(5) 抹黑若干圆圈数字(可以包含音符)，点击“音符组合”按钮，可以进行音值组合。\n\n"
                             "(6) 点击“调大”、“调小”按钮，可以调整圆圈数字的大小。\n\n"
                             "(7) 可以快捷键操作：数字键1到7插入圆圈数字，字母键输入普通音符，空格键音值组合。\n\n"
                             "(8) 这里的圆圈数字，使用内部锣鼓经来实现。大小七等和弦类型，使用扩展符号来实现。\n"));
}

} // namespace
