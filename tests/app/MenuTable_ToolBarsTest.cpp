/*
 * Checks the toolbar table as plain data, then drives a main window to see what its buttons do.
 * The table tests read MenuTable_ToolBars without a window. The window tests open a short voice,
 * run a button's command by name or press the widget itself, and compare the recorded commands,
 * pitches, menus and images with the expected ones. A recording begins with the button's own
 * command and goes on with what that command ran. The hooks that record and that replace keyboard,
 * menus and dialogs are static members of TFormZvk4Main, so a test that sets one must clear it
 * before its captured locals go away.
 */
#include "MainWindowFixture.h"

#include "app/ZvkMenuTable.h"
#include "app/ZvkWindowCommands.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "ui/TZvk4NoteButtonImages.h"

#include <QActionGroup>
#include <QMenu>
#include <QSet>
#include <QTest>
#include <QToolButton>

namespace
{

// The parents a row may have, used for membership only. The order here is alphabetical and differs
// from the order of the bars in the table, which the first test spells out on its own.
const char* const cToolBars[] = {"ToolBarMain",
                                 "ToolBarModeExtend_BasicSymbols",
                                 "ToolBarModeExtend_Buttons",
                                 "ToolBarModeLayout_Buttons1",
                                 "ToolBarModeLayout_Buttons2",
                                 "ToolBarModePage",
                                 "ToolBarModeStandard_BasicSymbols",
                                 "ToolBarModeStandard_Buttons"};

// Looks a row up by its own name, not by its command. SampleRows tests the pointer against null
// before reading from it.
const TrecZvk4MenuItemDef* FindRow(const char* AName)
{
    return MenuTable_FindRow(MenuTable_ToolBars(), QString::fromLatin1(AName));
}

} // namespace

// Walks the table once and checks parent, uniqueness and command of each row on the way; the
// totals and the order of the bars are compared after the loop.
TEST(MenuTable_ToolBarsTest, EveryButtonNamesARegisteredCommandOnItsToolBar)
{
    const QStringList all = TFormZvk4Main::KeyCommands_All();
    QSet<QString> names;
    QStringList barsInOrder;
    for (const TrecZvk4MenuItemDef& row : MenuTable_ToolBars())
    {
        const QString parent = QString::fromLatin1(row.Parent);
        EXPECT_NE(std::find_if(std::begin(cToolBars), std::end(cToolBars), [&](const char* b) { return parent == QLatin1String(b); }),
                  std::end(cToolBars))
            << row.Name;
        // A bar is noted only when the parent changes, so the rows of one bar must stand together.
        // Rows of bars A, A, B, A would give A, B, A and fail the comparison at the end.
        if (barsInOrder.isEmpty() || barsInOrder.last() != parent)
            barsInOrder << parent;
        // Separators share the empty name, so they have to leave the loop before the uniqueness
        // check, where the second one would count as a duplicate. Their parent has been checked by
        // then.
        if (row.Kind == mikSeparator)
        {
            EXPECT_STREQ(row.Name, "");
            EXPECT_STREQ(row.Caption, "-");
            continue;
        }
        EXPECT_FALSE(names.contains(QString::fromLatin1(row.Name))) << row.Name;
        names.insert(QString::fromLatin1(row.Name));
        const QString command = QString::fromLatin1(row.Command);
        // A command name that is not registered fails here, with both the row and the command in
        // the message. The arguments are not looked at.
        EXPECT_TRUE(all.contains(command)) << row.Name << " " << row.Command;
        // The rule runs one way: a mikDropdown row must name a menu, but a mikPlain row may name
        // one too, as tbtnToolBarModeStandard_Buttons_Lyrics does in the samples below.
        if (row.Kind == mikDropdown)
        {
            EXPECT_STRNE(row.DropdownMenu, "") << row.Name;
        }
    }
    // Counts distinct button names without the separators. Adding or removing a button in the
    // table means changing this number.
    EXPECT_EQ(names.size(), 194);
    EXPECT_EQ(barsInOrder,
              (QStringList{"ToolBarMain", "ToolBarModeStandard_BasicSymbols", "ToolBarModeStandard_Buttons",
                           "ToolBarModeExtend_BasicSymbols", "ToolBarModeExtend_Buttons", "ToolBarModeLayout_Buttons1",
                           "ToolBarModeLayout_Buttons2", "ToolBarModePage"}));
}

// Pins whole rows for a sample of buttons, chosen across the kinds, flags and argument forms, so a
// shifted or swapped column in the table shows up.
TEST(MenuTable_ToolBarsTest, SampleRows)
{
    struct TCase
    {
        const char* Name;
        const char* Caption;
        TZvk4MenuItemKind Kind;
        int Flags;
        const char* Command;
        // Arguments are one string with a bar between them. For the note buttons "7|1" is digit 7
        // and base octave 1, and "1|-1" is digit 1 an octave below the middle row.
        const char* Args;
        const char* Dropdown;
    };
    const TCase cases[] = {
        {"tbtnModeStandard", "进入标准模式. 快捷键Ctrl+F1", mikRadio, mifChecked, "Operation_SetEditMode", "emStandard", ""},
        {"tbtnModeLayout", "进入排版模式. 快捷键Ctrl+F4", mikRadio, mifNone, "Operation_SetEditMode", "emLayout", ""},
        {"tbtnShowAuxInfo", "切换辅助信息(小节序号、行号、回车符等)是否显示. 近似于打印预览. 快捷键F9", mikCheck, mifChecked,
         "Operation_ToggleAuxInfoVisible_NoneOrDefault", "", ""},
        {"tbtnAdjustFontSize", "调整音符、歌词、标题的字体大小。快捷键Ctrl+F。右侧箭头弹出菜单。", mikDropdown, mifNone,
         "ExecuteAdjustFontSize", "", "DropdownMenu_AdjustFontSize"},
        {"tbtnZoomOut", "缩小.快捷键Ctrl+- (也可Ctrl+鼠标滚轮)", mikPlain, mifNone, "Operation_Zoom", "true", ""},
        {"tbtnModeStandard_BasicSymbol_Note_1Low", "插入音符-低音1. 快捷键Z. 加按Shift/Ctrl/Alt可输入变音/倚音/和弦.", mikPlain,
         mifNone, "tbtnModeStandard_BasicSymbol_Note_MouseDown", "1|-1", ""},
        {"tbtnModeStandard_BasicSymbol_Note_7High", "插入音符-高音7. 快捷键U或数字小键盘. 加按Shift/Ctrl/Alt可输入变音/倚音/和弦.",
         mikPlain, mifNone, "tbtnModeStandard_BasicSymbol_Note_MouseDown", "7|1", ""},
        {"tbtnModeStandard_BasicSymbol_Note_OctaveDow", "降低8度. 快捷键Shift+`  (Tab键的上方)", mikPlain, mifNone,
         "Operation_ChangeNote_Octave", "true", ""},
        {"tbtnModeStandard_BasicSymbol_Barline_RepeatBoth", "插入或者替换小节线-双向反复. 快捷键: 连续按分号(或者反斜杠)", mikDropdown,
         mifNone, "Operation_InsertOrChangeBarline_WithMultiDotsRepeat_Caret", "blsRepeatBoth|false|false|0", "DropdownMenu_Barlines"},
        {"tbtnModeStandard_BasicSymbol_Meter_0_4", "插入散板记号. 快捷键Ctrl+0", mikPlain, mifNone, "Operation_InsertSymbol_Meter",
         "0/4", ""},
        {"tbtnToolBarModeStandard_Buttons_ToggleDVGroup", "修改光标左侧若干音符的时值组合(音值组合), 快捷键空格. 也可对选区操作.",
         mikPlain, mifNone, "tbtnToolBarModeStandard_Buttons_ToggleDVGroupClick", "", ""},
        {"tbtnToolBarModeStandard_Buttons_Lyrics", "添加歌词段落。快捷键F8。右侧箭头弹出菜单。", mikPlain, mifNone,
         "tbtnToolBarModeStandard_Buttons_LyricsClick", "", "DropdownMenu_Lyric"},
        {"tbtnModeExtend_BasicSymbol_Segno", "反复记号-记号", mikDropdown, mifNone, "Operation_AddAttachOften_Highlight",
         "agitoRepeat_Segno", "DropdownMenu_Articulations"},
        {"tbtnModeExtend_Buttons_LyricMoveLeft", "左移歌词.  快捷键Ctrl+Left (或者Backspace)", mikPlain, mifNone, "Operation_MoveLyrics",
         "-1|true", ""},
        {"tbtnModeLayout_Buttons1_AlignLinesAndAddBrace", "多声部功能. 快捷键F7", mikPlain, mifNone,
         "tbtnModeLayout_Buttons1_AlignLinesAndAddBraceClick", "", "DropdownMenu_Brace"},
        {"tbtnModeLayout_Buttons2_KeepWidth", "切换行锁定模式. 快捷键Alt+F8.", mikCheck, mifNone, "tbtnModeLayout_Buttons2_KeepWidthClick",
         "", ""},
        {"tbtnModeLayout_Buttons2_AdjustRightlineSpacing4_Increase", "增大増时线第4间隔. 加按Shift减小间隔.", mikDropdown, mifNone,
         "AdjustRightlineSpacingForToolBarButton", "DropdownMenu_AdjustRightlineSpacing", "DropdownMenu_AdjustRightlineSpacing"},
        {"tbtnModePage_Buttons_Copy", "", mikPlain, mifNone, "Operation_Clipboard_Copy", "true", ""},
        {"tbtnModePage_More", "更多功能", mikPlain, mifNone, "tbtnModePage_MoreClick", "", "PopupMenu_PageMode"},
    };
    for (const TCase& c : cases)
    {
        const TrecZvk4MenuItemDef* row = FindRow(c.Name);
        // Stops the test on an unknown name, since the lines below read through the pointer.
        ASSERT_NE(row, nullptr) << c.Name;
        // The STREQ forms compare the characters; a plain EXPECT_EQ on these char pointers would
        // compare addresses.
        EXPECT_STREQ(row->Caption, c.Caption) << c.Name;
        EXPECT_EQ(row->Kind, c.Kind) << c.Name;
        EXPECT_EQ(row->Flags, c.Flags) << c.Name;
        EXPECT_STREQ(row->Command, c.Command) << c.Name;
        EXPECT_STREQ(row->Args, c.Args) << c.Name;
        EXPECT_STREQ(row->DropdownMenu, c.Dropdown) << c.Name;
    }
    // The four mode buttons are one group.
    for (const char* mode : {"tbtnModeStandard", "tbtnModeExtend", "tbtnModePage", "tbtnModeLayout"})
        EXPECT_EQ(FindRow(mode)->RadioGroup, FindRow("tbtnModeStandard")->RadioGroup) << mode;
}

// Adds recording to the main window fixture: the commands that run, their pitches, and a modifier
// state that the test sets instead of the keyboard.
class MenuTable_ToolBarsWindowTest : public TMainWindowFixture
{
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        // Both lists grow by one entry per command, so Commands[i] and Pitches[i] belong together.
        // The lambda writes to this fixture object and must not outlive it.
        TFormZvk4Main::KeyCommandHook = [this](const TrecZvk4KeyCommand& C)
        {
            Commands << C.ToText();
            Pitches << C.Pitch;
        };
        // Keys is read at the moment a command asks for it, so a test sets Keys first and then
        // clicks. The real keyboard has no influence on the result.
        TFormZvk4Main::ToolButtonShiftStateHook = [this]() { return Keys; };
    }
    void TearDown() override
    {
        // The hooks are static and hold this object's address. They go before the base fixture is
        // torn down, so that nothing run during the teardown writes to the lists.
        TFormZvk4Main::KeyCommandHook = nullptr;
        TFormZvk4Main::ToolButtonShiftStateHook = nullptr;
        TMainWindowFixture::TearDown();
    }

    // Runs a command by name as a button does; the commands recorded before are dropped.
    bool Click(TFormZvk4Main* w, const QString& AName, const QStringList& AArgs = {})
    {
        // Emptying both lists makes index 0 the clicked command and index 1 the first command it
        // runs, which the tests rely on.
        Commands.clear();
        Pitches.clear();
        TrecZvk4KeyCommand command;
        command.Name = AName;
        command.Args = AArgs;
        // The result is that of the command itself. Tests that care only about the commands run
        // leave it unchecked.
        return w->RunKeyCommand(command);
    }

    // A combination of the TQXMyUtilsWindows ss... bits, 0 for no key. It keeps its value between
    // clicks, so a loop over cases has to set it each time.
    unsigned Keys = 0;
    // Commands as text: the bare name when there are no arguments, otherwise the name with its
    // arguments in brackets, as in "NotesOff(true)".
    QStringList Commands;
    QList<TrecZvk4Pitch> Pitches;
};

// The octave of an inserted note is the button's base octave plus the current shift; the shift
// itself is limited to two octaves either way.
TEST_F(MenuTable_ToolBarsWindowTest, OctaveShiftOfTheNoteButtons)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    struct TCase
    {
        int Shift;
        const char* Digit;
        const char* BaseOctave;
        int Octave;
    };
    // Octave is BaseOctave plus Shift: 1 + 2 = 3 and -1 - 2 = -3 are the two extremes, while 1 - 1
    // = 0 brings a high button down to the middle octave.
    const TCase cases[] = {{2, "1", "1", 3}, {-2, "1", "-1", -3}, {1, "5", "0", 1}, {-1, "7", "1", 0}, {0, "3", "-1", -1}};
    for (const TCase& c : cases)
    {
        ASSERT_TRUE(Click(w, QStringLiteral("SetNoteButtonOctaveShift"), {QString::number(c.Shift)}));
        EXPECT_EQ(References_Current().NoteButtonOctaveShift, c.Shift);
        Click(w, QStringLiteral("tbtnModeStandard_BasicSymbol_Note_MouseDown"), {QLatin1String(c.Digit), QLatin1String(c.BaseOctave)});
        // Exactly the button's command and the insertion are expected. The check stops the test
        // before Commands[1] and Pitches[1] are read from a shorter list.
        ASSERT_EQ(Commands.size(), 2) << c.Shift;
        EXPECT_TRUE(Commands[1].startsWith(QStringLiteral("Operation_InsertSymbol_SingleNote("))) << Commands[1].toStdString();
        // Only the beginning and the end of the text are compared; the pitch in between is checked
        // through Pitches, which does not depend on how it is written out.
        EXPECT_TRUE(Commands[1].endsWith(QStringLiteral(", sd4th)"))) << Commands[1].toStdString();
        EXPECT_EQ(int(Pitches[1].Octave), c.Octave) << c.Shift;
        EXPECT_EQ(int(Pitches[1].Digit), QByteArray(c.Digit).toInt());
    }
    // Only -2..2 are taken.
    ASSERT_TRUE(Click(w, QStringLiteral("SetNoteButtonOctaveShift"), {QStringLiteral("1")}));
    // The shift was set to 1 just before, so the last check can tell a refused value from one that
    // was clamped or reset to 0. Both ways in are tried, the command with 3 and the method with
    // -3.
    EXPECT_FALSE(Click(w, QStringLiteral("SetNoteButtonOctaveShift"), {QStringLiteral("3")}));
    EXPECT_FALSE(w->SetNoteButtonOctaveShift(-3));
    EXPECT_EQ(References_Current().NoteButtonOctaveShift, 1);
}

TEST_F(MenuTable_ToolBarsWindowTest, ModifierKeysOfTheNoteButtons)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    struct TCase
    {
        unsigned Keys;
        const char* Command;
        TZvk4Accidental Accidental;
    };
    // Two independent choices: Ctrl picks the grace pitch command and Alt the chord pitch command,
    // while Shift adds the sharp to whichever command runs. Ctrl with Shift therefore gives a
    // sharp grace pitch.
    const TCase cases[] = {
        {TQXMyUtilsWindows::ssShift, "Operation_InsertSymbol_SingleNote", ssSharp},
        {TQXMyUtilsWindows::ssCtrl, "Operation_ChangeNote_AddOrRemoveGracePitch", ssNone},
        {TQXMyUtilsWindows::ssAlt, "Operation_ChangeNote_AddOrRemoveChordPitch", ssNone},
        {TQXMyUtilsWindows::ssCtrl | TQXMyUtilsWindows::ssShift, "Operation_ChangeNote_AddOrRemoveGracePitch", ssSharp},
        {TQXMyUtilsWindows::ssAlt | TQXMyUtilsWindows::ssShift, "Operation_ChangeNote_AddOrRemoveChordPitch", ssSharp},
    };
    for (const TCase& c : cases)
    {
        Keys = c.Keys;
        Click(w, QStringLiteral("tbtnModeStandard_BasicSymbol_Note_MouseDown"), {QStringLiteral("4"), QStringLiteral("0")});
        ASSERT_EQ(Commands.size(), 2) << c.Keys;
        // The opening bracket is part of the comparison, so a command whose name merely begins
        // with the expected one does not pass.
        EXPECT_TRUE(Commands[1].startsWith(QLatin1String(c.Command) + QLatin1Char('('))) << Commands[1].toStdString();
        EXPECT_EQ(Pitches[1].Accidental, c.Accidental) << c.Keys;
        EXPECT_EQ(int(Pitches[1].Octave), 0);
    }
    // A plain press writes the note; its release ends the sound.
    Keys = 0;
    // Keys had to go back to 0 first, because the loop ends with Alt and Shift held. The fives are
    // counted before and after the press, so the test needs no exact spelling of the new voice
    // text.
    const QString before = Voice(w);
    EXPECT_TRUE(Click(w, QStringLiteral("tbtnModeStandard_BasicSymbol_Note_MouseDown"), {QStringLiteral("5"), QStringLiteral("0")}));
    EXPECT_EQ(Voice(w).count(QLatin1Char('5')), before.count(QLatin1Char('5')) + 1) << Voice(w).toStdString();
    Click(w, QStringLiteral("tbtnModeStandard_BasicSymbol_Note_MouseUp"));
    // Run by name, the release records its own command first and then the one that ends the sound.
    EXPECT_EQ(Commands, (QStringList{"tbtnModeStandard_BasicSymbol_Note_MouseUp", "NotesOff(true)"}));
}

// One handler serves several actions by modifier state; each case gives the state and the exact
// list of commands that must follow.
TEST_F(MenuTable_ToolBarsWindowTest, ButtonsThatReadTheModifierKeys)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    struct TCase
    {
        const char* Button;
        unsigned Keys;
        QStringList Expected; // the commands after the button's own
    };
    const unsigned shift = TQXMyUtilsWindows::ssShift;
    const unsigned ctrl = TQXMyUtilsWindows::ssCtrl;
    // The cases show that modifiers are not simply tested for Shift: Shift turns undo into redo,
    // but Shift with Ctrl gives undo again. For the highlighted lyric Shift means the finer step,
    // 0.1 instead of 0.5, with a negative value for up. An empty list means that the button runs
    // no further command in that state.
    const TCase cases[] = {
        {"tbtnUndoClick", 0, {"Operation_Undo"}},
        {"tbtnUndoClick", shift, {"Operation_Redo"}},
        {"tbtnUndoClick", shift | ctrl, {"Operation_Undo"}},
        {"tbtnModeStandard_BasicSymbol_Note_2thUpClick", shift, {"Operation_Transpose_CaretOrSelection_WithoutDialog(1, true, false)"}},
        {"tbtnModeStandard_BasicSymbol_Note_2thDownClick", 0, {"Operation_Transpose_CaretOrSelection_WithoutDialog(-1, false, false)"}},
        {"tbtnModeStandard_BackspaceClick", shift, {"Operation_Delete_StandardMode(false)"}},
        {"tbtnModeStandard_BasicSymbol_AccompStartClick", 0, {"Operation_InsertSymbol_AccompMarker(false)"}},
        {"tbtnModeLayout_Buttons1_AdjustMeasureCount_MakeIntoClick", 0,
         {"Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod(true, true)"}},
        {"tbtnModeLayout_Buttons1_AdjustMeasureCount_MakeIntoClick", shift, {}},
        {"tbtnModeLayout_Buttons1_AdjustMeasureCount_MakeOutClick", ctrl, {}},
        {"tbtnModeLayout_Buttons1_DecreaseHorzLocationClick", shift, {"Operation_QuickAdjustHorzSpacing(true, false)"}},
        {"tbtnModeLayout_Buttons1_IncreaseHorzLocationClick", 0, {"Operation_QuickAdjustHorzSpacing(false, true)"}},
        {"tbtnModeExtend_Buttons_VertMoveHighlightLyric_UpClick", shift,
         {"Operation_AdjustHighlightedLyricVerseVertLocation(-0.1, true, false)"}},
        {"tbtnModeExtend_Buttons_VertMoveHighlightLyric_DownClick", 0,
         {"Operation_AdjustHighlightedLyricVerseVertLocation(0.5, true, false)"}},
        {"tbtnEditTitleBlockClick", 0, {"Operation_EditTitleBlock(-1)"}},
    };
    QList<int> titleItems;
    // Takes the place of the title dialog and answers false, so the test does not wait for input.
    // The start item is kept for the check after the loop.
    TFormZvk4Main::EditTitleBlockHook = [&titleItems](TrecZvk4FormInfo_EditTitleBlock&, bool&, int AInitItem)
    {
        titleItems << AInitItem;
        return false;
    };
    // The title button opens the dialog only while it does not drop its menu.
    w->SetDropdownWhenClickTitleAndLyricAndMultiparts(false);
    for (const TCase& c : cases)
    {
        Keys = c.Keys;
        Click(w, QLatin1String(c.Button));
        // mid(1) drops the button's own command and leaves an empty list when nothing followed it,
        // which matches the cases with no expectation.
        EXPECT_EQ(Commands.mid(1), c.Expected) << c.Button << " " << c.Keys;
    }
    TFormZvk4Main::EditTitleBlockHook = nullptr;
    // One entry in the list shows that the dialog was asked for once in the whole loop, by the
    // title case, with start item -1.
    EXPECT_EQ(titleItems, QList<int>{-1});
}

// The same button acts on the dot or on the line of the symbol at the caret, depending on the edit
// mode. In "5. 6 1- |" symbol 0 has a dot, symbol 1 has neither and symbol 2 has a line.
TEST_F(MenuTable_ToolBarsWindowTest, SpacingButtonsOfTheAugmentationLines)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("5. 6 1- |"));
    ASSERT_NE(w, nullptr);
    const QString text = Text(w);
    struct TCase
    {
        int Symbol;
        bool bLayout;
        unsigned Keys;
        const char* Interval;
        QStringList Expected; // after the button's own command
    };
    const unsigned shift = TQXMyUtilsWindows::ssShift;
    // Standard mode and the plain note yield nothing. On the dot, Shift alone steps to the
    // previous grid value, but Shift with Ctrl on the line steps to the next one. The interval
    // reaches the command only for the line: "2" becomes its second argument.
    const TCase cases[] = {
        {0, false, 0, "0", {}},
        {0, true, 0, "0", {"Operation_AdjustRightDotSpacingCoef(nicaAWCoef_SetToNextGrid, false)"}},
        {0, true, shift, "0", {"Operation_AdjustRightDotSpacingCoef(nicaAWCoef_SetToPrevGrid, false)"}},
        {1, true, 0, "0", {}},
        {2, true, 0, "1", {"Operation_AdjustRightlineSpacingCoef(nicaAWCoef_SetToNextGrid, 1, 0, false, false)"}},
        {2, true, shift | TQXMyUtilsWindows::ssCtrl, "2",
         {"Operation_AdjustRightlineSpacingCoef(nicaAWCoef_SetToNextGrid, 2, 0, false, false)"}},
    };
    for (const TCase& c : cases)
    {
        // Several cases in a row ask for layout mode, so being in the wanted mode already counts
        // as success even if the switch returns false.
        ASSERT_TRUE(w->Operation_SetEditMode(c.bLayout ? emLayout : emStandard) || w->EditMode() == (c.bLayout ? emLayout : emStandard));
        w->SetupCaretPos(TrecZvk4CaretPos_Index::Create(c.Symbol, true), false, false);
        Keys = c.Keys;
        Click(w, QStringLiteral("AdjustRightlineSpacingForToolBarButton"), {QLatin1String(c.Interval)});
        EXPECT_EQ(Commands.mid(1), c.Expected) << c.Symbol << " " << c.bLayout << " " << c.Keys;
    }
    // Compared once after all the cases: none of them may change the document text, including
    // those that ran a spacing command.
    EXPECT_EQ(Text(w), text);
}

// Here the argument is a menu name instead of a number, and the interval comes from the item
// checked in that menu.
TEST_F(MenuTable_ToolBarsWindowTest, FourthSpacingButtonTakesTheCheckedInterval)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1- |"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Operation_SetEditMode(emLayout));
    w->SetupCaretPos(TrecZvk4CaretPos_Index::Create(0, true), false, false);
    QAction* sixth = w->MenuItem(QStringLiteral("PopupMenu_AdjustRightlineSpacing_6th"));
    QAction* keepWidth = w->MenuItem(QStringLiteral("tbtnModeLayout_Buttons2_KeepWidth"));
    // Both actions are dereferenced next, so one missing item must stop the test.
    ASSERT_TRUE(sixth && keepWidth);
    sixth->setChecked(true);
    keepWidth->setChecked(true);
    Click(w, QStringLiteral("AdjustRightlineSpacingForToolBarButton"), {QStringLiteral("DropdownMenu_AdjustRightlineSpacing")});
    // The checked 6th item arrives as interval 5. The fourth argument is true with the keep-width
    // button down; the previous test, which leaves that button alone, expects false there.
    EXPECT_EQ(Commands.mid(1), QStringList{"Operation_AdjustRightlineSpacingCoef(nicaAWCoef_SetToNextGrid, 5, 0, true, false)"});
}

TEST_F(MenuTable_ToolBarsWindowTest, NoteButtonsShowTheShiftedImages)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    QList<QAction*> buttons;
    // Fills the list row by row, so a button's index is 7 * row + digit - 1: 0 to 6 for low, 7 to
    // 13 for middle, 14 to 20 for high. Index 14 is thus the high 1 and index 20 the high 7.
    for (const char* row : {"Low", "Mid", "High"})
        for (int digit = 1; digit <= 7; ++digit)
        {
            buttons << w->MenuItem(QStringLiteral("tbtnModeStandard_BasicSymbol_Note_%1%2").arg(digit).arg(QLatin1String(row)));
            ASSERT_NE(buttons.last(), nullptr) << row << digit;
        }
    const auto item = [w](const char* AName) { return w->MenuItem(QStringLiteral("DropdownMenu_OctaveShift_") + QLatin1String(AName)); };
    ASSERT_TRUE(item("2Up") && item("2Down") && item("Reset"));
    EXPECT_TRUE(item("Reset")->isChecked());
    const TZvk4NoteButtonImages images;
    // Compares pixels, not icon objects. Both images are converted to one format first, because
    // QImage treats images of different formats as unequal.
    auto shows = [&](int AButton, int AIndex)
    {
        const QImage shown = buttons[AButton]->icon().pixmap(images.Size()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        return shown == images.Image(AIndex).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    // With shift 2 the low 1 lands on octave -1 + 2 = 1 and shows image 14, the plain image of the
    // high 1. The middle and high rows reach octaves 2 and 3 and need images outside the 21 plain
    // ones.
    ASSERT_TRUE(w->SetNoteButtonOctaveShift(2));
    EXPECT_TRUE(item("2Up")->isChecked());
    EXPECT_TRUE(shows(14, 80)) << "high 1 with three dots above";
    EXPECT_TRUE(shows(7, 53)) << "middle 1 with two dots above";
    EXPECT_TRUE(shows(0, 14)) << "low 1 as the high one";
    // The mirror case: the high 7 falls to 1 - 2 = -1 and shows image 6, that of the low 7, while
    // the low 1 reaches octave -3.
    ASSERT_TRUE(w->SetNoteButtonOctaveShift(-2));
    EXPECT_TRUE(item("2Down")->isChecked());
    EXPECT_TRUE(shows(0, 73)) << "low 1 with three dots below";
    EXPECT_TRUE(shows(20, 6)) << "high 7 as the low one";
    // A refused shift must leave both the menu check and the images as the last accepted one set
    // them.
    EXPECT_FALSE(w->SetNoteButtonOctaveShift(3));
    EXPECT_TRUE(item("2Down")->isChecked());
    EXPECT_TRUE(shows(0, 73));
}

TEST_F(MenuTable_ToolBarsWindowTest, CopiedMenusRunTheirOriginals)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    QList<QMenu*> dropped;
    // Receives the menu that would be dropped, so the test can look at it.
    TFormZvk4Main::PopupMenuHook = [&dropped](QMenu* AMenu, const QPoint&) { dropped << AMenu; };
    QMenu* help = w->PopupMenuByName(QStringLiteral("mnuHelp"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(Click(w, QStringLiteral("tbtnHelpClick")));
    EXPECT_TRUE(Click(w, QStringLiteral("tbtnHelpClick")));
    TFormZvk4Main::PopupMenuHook = nullptr;
    ASSERT_EQ(dropped.size(), 2);
    // The same pointer on both clicks means that the copied menu is kept and reused.
    EXPECT_EQ(dropped[0], dropped[1]) << "built once";
    const QList<QAction*> originals = help->actions();
    const QList<QAction*> copies = dropped[0]->actions();
    ASSERT_EQ(copies.size(), originals.size());
    for (int i = 0; i < copies.size(); ++i)
    {
        EXPECT_EQ(copies[i]->isSeparator(), originals[i]->isSeparator()) << i;
        // A copy may carry its key after a tab, as in "text\tkey", so only the part before the tab
        // is compared with the original's text.
        EXPECT_EQ(copies[i]->text().section(QLatin1Char('\t'), 0, 0), originals[i]->text()) << i;
        EXPECT_EQ(copies[i]->isEnabled(), originals[i]->isEnabled()) << i;
        // Compares whether there is a submenu, not which one, as the copy may have a menu object
        // of its own.
        EXPECT_EQ(bool(copies[i]->menu()), bool(originals[i]->menu())) << i;
    }
    // The key stays the original's; the copy only shows it.
    QAction* quickStart = w->MenuItem(QStringLiteral("mnuShowQuickStartWindow"));
    ASSERT_NE(quickStart, nullptr);
    const int at = int(originals.indexOf(quickStart));
    // indexOf gives -1 when the action is not directly in the Help menu, and that must not be used
    // as an index into the copies.
    ASSERT_GE(at, 0);
    // Two enabled actions with the same shortcut would be ambiguous to Qt and neither would be
    // triggered, so the key appears in the copy as text only.
    EXPECT_TRUE(copies[at]->shortcut().isEmpty());
    EXPECT_EQ(copies[at]->text(), QStringLiteral("快速入门\tAlt+F1"));
    // A copy runs its original's command.
    const int video = int(originals.indexOf(w->MenuItem(QStringLiteral("mnuVideo"))));
    ASSERT_GE(video, 0);
    // trigger() does not go through Click, so the earlier recordings have to be dropped by hand.
    Commands.clear();
    copies[video]->trigger();
    EXPECT_EQ(Commands, QStringList{QStringLiteral("mnuVideoClick")});
}

// Toggles the button down and up again by command and counts the hints that appear along the way.
TEST_F(MenuTable_ToolBarsWindowTest, KeepWidthButtonShowsItsHintWhenDown)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    QList<TZvk4OperationHintType> hints;
    TFormZvk4Main::OperationHintHook = [&hints](TZvk4OperationHintType AType, const QString&)
    {
        hints << AType;
        return true;
    };
    QAction* keepWidth = w->MenuItem(QStringLiteral("tbtnModeLayout_Buttons2_KeepWidth"));
    ASSERT_NE(keepWidth, nullptr);
    ASSERT_FALSE(keepWidth->isChecked());
    EXPECT_TRUE(Click(w, QStringLiteral("tbtnModeLayout_Buttons2_KeepWidth_ToggleDown")));
    EXPECT_TRUE(keepWidth->isChecked());
    EXPECT_TRUE(Click(w, QStringLiteral("tbtnModeLayout_Buttons2_KeepWidth_ToggleDown")));
    EXPECT_FALSE(keepWidth->isChecked());
    // With the button up the click command returns false. The list compared next covers all three
    // calls, so exactly one hint may have been shown in total.
    EXPECT_FALSE(Click(w, QStringLiteral("tbtnModeLayout_Buttons2_KeepWidthClick")));
    EXPECT_EQ(hints, QList<TZvk4OperationHintType>{ofhtLineLockButtonPressed});
}

TEST_F(MenuTable_ToolBarsWindowTest, SpacingFavouriteMenuChecksTheDocumentsFavourite)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    QMenu* menu = w->PopupMenuByName(QStringLiteral("DropdownMenu_HorzSpacingFavorite"));
    ASSERT_NE(menu, nullptr);
    // Listed in the order of the favourite's index, from 0 for VeryNarrow to 6 for SameGap; the
    // loop at the end compares positions with that index.
    const QStringList items{"VeryNarrow", "Narrow", "Normal", "Widely", "VeryWidely", "Linear", "SameGap"};
    const auto item = [w](const QString& AName) { return w->MenuItem(QStringLiteral("DropdownMenu_HorzSpacingFavorite_") + AName); };
    for (const QString& name : items)
        ASSERT_NE(item(name), nullptr) << name.toStdString();
    // Checks an item by hand before the menu is dropped, so that the click has to set the check
    // from the document's options and not leave it where it was.
    item(items.last())->setChecked(true);
    QList<QMenu*> dropped;
    TFormZvk4Main::PopupMenuHook = [&dropped](QMenu* AMenu, const QPoint&) { dropped << AMenu; };
    EXPECT_TRUE(Click(w, QStringLiteral("tbtnModeLayout_Buttons1_HorzSpacingClick")));
    TFormZvk4Main::PopupMenuHook = nullptr;
    EXPECT_EQ(dropped, QList<QMenu*>{menu});
    const int favorite = DocOptions_GetHorzSpacingFavoriteIndex();
    // Checks the unselected items as well, so a second item left checked also fails.
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(item(items[i])->isChecked(), i == favorite) << i;
}

// Each of the three buttons is clicked with the flag off, when it runs its command and drops no
// menu, and with it on, when it does the reverse.
TEST_F(MenuTable_ToolBarsWindowTest, TitleLyricAndMultiPartButtonsDropTheirMenusWhenAsked)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    struct TCase
    {
        const char* Button;
        const char* Menu;
        const char* Command;
    };
    const TCase cases[] = {
        {"tbtnEditTitleBlockClick", "DropdownMenu_TitleBlock", "Operation_EditTitleBlock(-1)"},
        {"tbtnToolBarModeStandard_Buttons_LyricsClick", "DropdownMenu_Lyric", "Operation_AddLyricVerse_CaretOrHighlight_WithDialog"},
        {"tbtnToolBarModeStandard_Buttons_MultiPartsClick", "DropdownMenu_Brace",
         "Operation_ReformatSystemLine_Multi_FromSeletion_WithDialog"},
    };
    TFormZvk4Main::EditTitleBlockHook = [](TrecZvk4FormInfo_EditTitleBlock&, bool&, int) { return false; };
    // The verse dialog the Lyrics button opens is cancelled.
    TZvk4DialogSeam::SetCancelUnanswered(true);
    QList<QMenu*> dropped;
    TFormZvk4Main::PopupMenuHook = [&dropped](QMenu* AMenu, const QPoint&) { dropped << AMenu; };
    for (const TCase& c : cases)
    {
        QMenu* menu = w->PopupMenuByName(QLatin1String(c.Menu));
        ASSERT_NE(menu, nullptr) << c.Menu;
        // Set anew for each case, because the previous case leaves the flag on.
        w->FbDropdownWhenClickTitleAndLyricAndMultiparts = false;
        dropped.clear();
        Click(w, QLatin1String(c.Button));
        EXPECT_EQ(Commands.mid(1), QStringList{QLatin1String(c.Command)}) << c.Button;
        EXPECT_TRUE(dropped.isEmpty()) << c.Button;
        w->FbDropdownWhenClickTitleAndLyricAndMultiparts = true;
        EXPECT_TRUE(Click(w, QLatin1String(c.Button)));
        // With the flag on only the button's own command is recorded, so the dialog command did
        // not run beside the menu.
        EXPECT_EQ(Commands.size(), 1) << c.Button;
        // The list was last emptied before the first click, which added nothing, so it holds just
        // the menu of the second click.
        EXPECT_EQ(dropped, QList<QMenu*>{menu}) << c.Button;
    }
    TFormZvk4Main::PopupMenuHook = nullptr;
    TFormZvk4Main::EditTitleBlockHook = nullptr;
    // Static like the hooks: left on, it would cancel the unanswered dialogs of later tests too.
    TZvk4DialogSeam::SetCancelUnanswered(false);
}

// A note button inserts and sounds its note on the press and ends the sound on the release;
// the release inserts nothing more.
TEST_F(MenuTable_ToolBarsWindowTest, NoteButtonInsertsOnPressAndEndsTheSoundOnRelease)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    // Uses the widget itself instead of Click, because press and release must arrive as separate
    // mouse events.
    QToolButton* five = w->ToolButton(QStringLiteral("tbtnModeStandard_BasicSymbol_Note_5Mid"));
    ASSERT_NE(five, nullptr);
    const QString before = Text(w);
    Commands.clear();
    QTest::mousePress(five, Qt::LeftButton);
    ASSERT_FALSE(Commands.isEmpty());
    // The text arguments of the table row reach the command split up: digit 5 and base octave 0
    // for the middle row.
    EXPECT_EQ(Commands.first(), QStringLiteral("tbtnModeStandard_BasicSymbol_Note_MouseDown(5, 0)"));
    EXPECT_FALSE(Commands.contains(QStringLiteral("NotesOff(true)")));
    const QString pressed = Text(w);
    EXPECT_NE(pressed, before);
    // Emptied between the two events, so the next check sees only what the release ran.
    Commands.clear();
    QTest::mouseRelease(five, Qt::LeftButton);
    // The real release records just the command that ends the sound, without the MouseUp command
    // that a run by name records before it.
    EXPECT_EQ(Commands, QStringList{QStringLiteral("NotesOff(true)")});
    EXPECT_EQ(Text(w), pressed);
}

// Every button shows an image or a caption: none is an empty gap on its bar.
TEST_F(MenuTable_ToolBarsWindowTest, EveryButtonShowsAnImageOrACaption)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    int checked = 0;
    for (const TrecZvk4MenuItemDef& row : MenuTable_ToolBars())
    {
        if (row.Kind == mikSeparator)
            continue;
        QToolButton* button = w->ToolButton(QString::fromLatin1(row.Name));
        ASSERT_NE(button, nullptr) << row.Name;
        // A caption made only of spaces counts as empty, since it would look like a gap as well.
        EXPECT_TRUE(!button->icon().isNull() || !button->text().trimmed().isEmpty()) << row.Name;
        ++checked;
    }
    // Without this check a table with no button rows would pass, because the loop would have
    // nothing to test.
    EXPECT_GT(checked, 0);
}
