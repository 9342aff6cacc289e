// The reverse walk of the command registry: every registered command has a way in (a key row,
// a menu item or tool button in a menu or bar that opens, a button's release, or a reachable
// command that runs it by name), and the commands built before the menus run from their items.

#include "MainWindowFixture.h"

#include "app/TZvk4KeyDispatch.h"
#include "app/TZvk4MenuBuilder.h"
#include "app/ZvkMenuTable.h"
#include "app/ZvkWindowCommands.h"
#include "dialogs/TFormForceToJustify.h"
#include "dialogs/TZvk5FormSetNoteStyleAndColorFromSelection.h"
#include "layout/ZvkKeyboardTranslation.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSet>
#include <QStringList>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <vector>

inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

inline void PrintTo(const QStringList& AList, std::ostream* AOut)
{
    *AOut << '[' << AList.join(QStringLiteral(", ")).toStdString() << ']';
}

namespace
{

// Commands no row names that a handler runs by name; each is reachable when its handler is.
struct TRunByName
{
    const char* Handler;
    const char* Command;
    QStringList Args;
};
const TRunByName cRunByName[] = {
    {"tbtnModeLayout_Buttons1_AverageMeasuresClick", "Operation_ScatterBarlines_KeepWidth_SelectedLines", {"false", "true", "true"}},
};

// A note button runs this command's handler when released (tests/app/MenuTable_ToolBarsTest).
const char* const cNoteButtonRelease = "tbtnModeStandard_BasicSymbol_Note_MouseUp";

// Commands nothing reaches yet: the item, button or key that would run each is built later.
struct TException
{
    const char* Command;
    const char* Reason;
};
const std::vector<TException> cExceptions = {};

// Records the names the key tables send; every command applies or none does.

class TNameSink : public IZvk4KeyCommandSink
{
public:
    explicit TNameSink(bool bApplies) : FbApplies(bApplies) {}
    bool RunKeyCommand(const TrecZvk4KeyCommand& ACommand) override
    {
        Names.insert(ACommand.Name);
        return FbApplies;
    }
    QSet<QString> Names;

private:
    bool FbApplies;
};

// The kind of highlight a symbol type makes.
TZvk4KeyHighlightKind HighlightKindOf(TZvk4SymbolType AType)
{
    if (AType == sbstNone)
        return khNone;
    if (SymbolType_IsPage(AType))
        return khPage;
    if (SymbolType_IsBasicSymbol(AType))
        return khBasic;
    return khAttach;
}

// The states of the window the key tables tell apart: each page and mode with the pending note
// entry, selection and caret, each switch alone, and each kind of highlight.
std::vector<TrecZvk4KeyDispatchState> KeyStates()
{
    std::vector<TrecZvk4KeyDispatchState> states;
    const TZvk4EditMode modes[] = {emStandard, emExtend, emPage, emLayout};
    for (const TZvk4EditMode mode : modes)
    {
        TrecZvk4KeyDispatchState base;
        base.EditMode = mode;
        for (const bool bCompiled : {true, false})
        {
            TrecZvk4KeyDispatchState s = base;
            s.bTextPage = true;
            s.bCompiled = bCompiled;
            states.push_back(s);
        }
        for (const TZvk4QuickStatus quick : {qsNormal, gsGrace, gsChord})
            for (const bool bSelectionEmpty : {true, false})
                for (const bool bAtNote : {true, false})
                {
                    TrecZvk4KeyDispatchState s = base;
                    s.QuickStatus = quick;
                    s.bSelectionEmpty = bSelectionEmpty;
                    s.bCaretAtNote = bAtNote;
                    states.push_back(s);
                }
        // One switch at a time.
        for (int flag = 0; flag < 7; ++flag)
        {
            TrecZvk4KeyDispatchState s = base;
            switch (flag)
            {
            case 0: s.bWithinSymbolEdit = true; break;
            case 1: s.bMainToolBarHidden = true; break;
            case 2: s.bToggleDVGroupIsTAB = true; break;
            case 3: s.bNoteKeysHaveFourOctave = true; break;
            case 4: s.bPageSymbolHighlighted = true; break;
            case 5: s.bPageSymbolHighlighted = s.bMemoHighlighted = true; break;
            default: s.bPageSymbolHighlighted = s.bTitleBlockHighlighted = true; break;
            }
            states.push_back(s);
        }
        for (int type = sbstNote; type < cZvk4SymbolTypeCount; ++type)
            for (const bool bLine : {false, true})
            {
                TrecZvk4KeyDispatchState s = base;
                s.HighlightType = TZvk4SymbolType(type);
                s.HighlightKind = HighlightKindOf(s.HighlightType);
                s.bHighlightAttachments = SymbolType_IsAttachments(s.HighlightType);
                s.bHighlightLineSymbol = bLine;
                s.bPageSymbolHighlighted = s.HighlightKind == khPage;
                states.push_back(s);
            }
        for (int kind = aktOther; kind <= aktNormalText; ++kind)
        {
            TrecZvk4KeyDispatchState s = base;
            s.HighlightType = sbstAttachText;
            s.HighlightKind = khAttach;
            s.bHighlightAttachments = true;
            s.AttachTextKind = TZvk4KeyAttachTextKind(kind);
            states.push_back(s);
        }
    }
    return states;
}

// Every command a key row names in any state the tables ask about, typed characters included.
QSet<QString> KeyTableCommands()
{
    QSet<QString> names;
    for (const TrecZvk4KeyDispatchState& state : KeyStates())
        for (const bool bApplies : {false, true})
        {
            TNameSink sink(bApplies);
            for (int key = 1; key < 256; ++key)
                for (int shift = 0; shift < 8; ++shift)
                {
                    TZvk4KeyDispatch dispatch(state, sink);
                    dispatch.KeyDown(TZvkVirtualKey(key), shift);
                }
            for (const QChar c : QStringLiteral(" !\"#$%&'()*+,-./0123456789:;<=>?@ABCXYZ[\\]^_`abcxyz{|}~\u4E2D"))
            {
                TZvk4KeyDispatch dispatch(state, sink);
                qint64 last = -1000;
                dispatch.KeyPress(c, 0, last);
            }
            names += sink.Names;
        }
    return names;
}

// The top containers a menu row can hang in that open: the main menu, the tool bars, the
// menus of the tool buttons (the four mode menus among them) and the text page's menu.
QSet<QString> OpeningContainers()
{
    QSet<QString> roots{QStringLiteral("MainMenu"), QStringLiteral("PopupMenu_ABCText")};
    for (const QString& bar : TZvk4MenuBuilder::ToolBarNames())
        roots.insert(bar);
    for (const std::span<const TrecZvk4MenuItemDef> table : TFormZvk4Main::MenuTables())
        for (const TrecZvk4MenuItemDef& row : table)
            if (*row.DropdownMenu)
                roots.insert(QString::fromLatin1(row.DropdownMenu));
    return roots;
}

// The container a row's item ends in, through its sub-menus.
QString TopContainerOfRow(const TrecZvk4MenuItemDef& ARow)
{
    QHash<QString, QString> parents;
    for (const std::span<const TrecZvk4MenuItemDef> table : TFormZvk4Main::MenuTables())
        for (const TrecZvk4MenuItemDef& row : table)
            if (row.Kind == mikSubmenu)
                parents.insert(QString::fromLatin1(row.Name), QString::fromLatin1(row.Parent));
    QString at = QString::fromLatin1(ARow.Parent);
    for (int depth = 0; depth < 32 && parents.contains(at); ++depth)
        at = parents.value(at);
    return at;
}

// Every command an item of a menu or bar that opens runs, a note button's release included.
QSet<QString> MenuTableCommands()
{
    const QSet<QString> roots = OpeningContainers();
    QSet<QString> names;
    for (const std::span<const TrecZvk4MenuItemDef> table : TFormZvk4Main::MenuTables())
        for (const TrecZvk4MenuItemDef& row : table)
        {
            if (!roots.contains(TopContainerOfRow(row)))
                continue;
            if (*row.Command)
                names.insert(QString::fromLatin1(row.Command));
            if (QLatin1String(row.Command) == QLatin1String("tbtnModeStandard_BasicSymbol_Note_MouseDown"))
                names.insert(QString::fromLatin1(cNoteButtonRelease));
        }
    return names;
}

// The registry's commands that nothing reaches, in registry order.
QStringList UnreachableCommands()
{
    QSet<QString> reached = KeyTableCommands() + MenuTableCommands();
    for (const TRunByName& run : cRunByName)
        if (reached.contains(QString::fromLatin1(run.Handler)))
            reached.insert(QString::fromLatin1(run.Command));
    QStringList names;
    for (const QString& name : TFormZvk4Main::KeyCommands_All())
        if (!reached.contains(name) && !names.contains(name))
            names << name;
    return names;
}

} // namespace

// The list of exceptions stays true both ways: a command that loses its way in fails, and so
// does a listed one that has found one.
TEST(CommandReachabilityTest, EveryCommandHasAWayInButTheListedExceptions)
{
    QStringList listed;
    for (const TException& exception : cExceptions)
    {
        EXPECT_TRUE(TFormZvk4Main::KeyCommands_All().contains(QString::fromLatin1(exception.Command))) << exception.Command;
        EXPECT_STRNE(exception.Reason, "") << exception.Command;
        listed << QString::fromLatin1(exception.Command);
    }
    QStringList unreachable = UnreachableCommands();
    unreachable.sort();
    listed.sort();
    EXPECT_EQ(unreachable, listed);
}

// A row counts as a way in only where its menu opens: no row hangs in a menu nothing opens.
TEST(CommandReachabilityTest, EveryRowHangsInAMenuOrBarThatOpens)
{
    const QSet<QString> roots = OpeningContainers();
    for (const std::span<const TrecZvk4MenuItemDef> table : TFormZvk4Main::MenuTables())
        for (const TrecZvk4MenuItemDef& row : table)
            EXPECT_TRUE(roots.contains(TopContainerOfRow(row))) << row.Name << " in " << row.Parent;
}

// The commands built before their menus run from their items, with the items' arguments.
TEST(CommandReachabilityTest, CommandsBuiltEarlierRunFromTheirItems)
{
    struct TCase
    {
        const char* Item;
        const char* Command;
        const char* Args;
        bool bBuilt = true;
    };
    const TCase cases[] = {
        // The transposition dialog.
        {"mnuNotationTransform_Transpose", "Operation_Transpose_Selection_WithDialog_Semitone", ""},
        // Lyrics.
        {"DropdownMenu_Lyric_Lock", "SelectLyricLockMode_WithDialog", ""},
        {"DropdownMenu_Lyric_AddArcsToFitLyrics", "Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse", "true|true"},
        {"mnuPopExtend_AddArcToFitLyric", "Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse", "true|true"},
        // Temporary voices.
        {"mnuPopExtend_Note_ConvertTo_HideAndConvertToAttachBranch", "Operation_HideAndConvertToAttachBranch_Highlight", ""},
        {"mnuPopExtend_AttachBranch_Check", "Operation_CheckAttachBranch_Highlight", ""},
        {"mnuPopExtend_AttachBranch_CopyToInternalClipboard", "Operation_CopyAttachBranchToInternalClipboard_Highlight", ""},
        {"mnuPopExtend_AttachBranch_ConvertToMelodyOfSecondVerse", "Operation_ConvertAttachBranchToMelodyOfSecondVerse_Highlight", ""},
        {"mnuPopExtend_AttachBranch_AdjustAW_VeryNarrow", "Operation_AttachBranch_UpdateAllAW_Highlight", "hsfVeryNarrow"},
        {"mnuPopExtend_AttachBranch_AdjustAW_SameGap", "Operation_AttachBranch_UpdateAllAW_Highlight", "hsfSameGap"},
        // Forced justification and column alignment.
        {"tbtnModeLayout_Buttons1_ForceJustifySelectedLines", "ForceJustify_SelectedLines_WithDialog", ""},
        {"mnuPopLayout_AlignLines", "Operation_AlignLines", "false|false"},
        // Chorus mode.
        // Chorus mode plays already; its settings command waits for its dialog.
        {"mnuChorusMode", "SetupChorusMode", "", false},
        {"DropdownMenu_DongTaiPu_ChorusMode", "SetupChorusMode", "", false},
        // Multi-dot repeat barlines.
        {"DropdownMenu_Barlines_3DotsRepeat_Start", "Operation_InsertOrChangeBarline_WithMultiDotsRepeat_Caret", "blsNormal|true|true|3"},
        {"DropdownMenu_Barlines_6DotsRepeat_End", "Operation_InsertOrChangeBarline_WithMultiDotsRepeat_Caret", "blsNormal|true|false|6"},
    };
    const QStringList unbound = TFormZvk4Main::KeyCommands_Unbound();
    const QSet<QString> roots = OpeningContainers();
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Item);
        const TrecZvk4MenuItemDef* row = nullptr;
        for (const std::span<const TrecZvk4MenuItemDef> table : TFormZvk4Main::MenuTables())
            if (!row)
                row = MenuTable_FindRow(table, QString::fromLatin1(c.Item));
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(roots.contains(TopContainerOfRow(*row)));
        EXPECT_EQ((row->Flags & mifHidden), 0);
        EXPECT_STREQ(row->Command, c.Command);
        EXPECT_STREQ(row->Args, c.Args);
        EXPECT_TRUE(TFormZvk4Main::KeyCommands_All().contains(QString::fromLatin1(c.Command)));
        if (c.bBuilt)
        {
            EXPECT_FALSE(unbound.contains(QString::fromLatin1(c.Command)));
        }
    }
}

// The key rows and context items that name this table's buttons and items run commands that are built.
TEST(CommandReachabilityTest, KeyRowsOfButtonsAndItemsAreBound)
{
    const QStringList unbound = TFormZvk4Main::KeyCommands_Unbound();
    for (const char* name : {"ShowAllToolBar", "tbtnToolBarModeStandard_Buttons_MultiPartsClick",
                             "tbtnModeStandard_Buttons_LastOperationClick", "tbtnModeLayout_Buttons1_AlignLinesAndAddBraceClick",
                             "tbtnModeLayout_Buttons2_KeepWidth_ToggleDown", "mnuPopLayout_ParagraphIndent_ModifyClick",
                             "mnuPopStandard_MultiPartsClick", "mnuPopStandard_Others_ToggleToolBarVisibleClick"})
    {
        EXPECT_TRUE(TFormZvk4Main::KeyCommands_All().contains(QString::fromLatin1(name))) << name;
        EXPECT_FALSE(unbound.contains(QString::fromLatin1(name))) << name;
    }
}

namespace
{

class CommandReachabilityWindowTest : public TMainWindowFixture
{
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        TFormZvk4Main::KeyCommandHook = [this](const TrecZvk4KeyCommand& C) { Commands << C.ToText(); };
        TFormZvk4Main::ToolButtonShiftStateHook = [this]() { return Keys; };
        TFormZvk4Main::OperationHintHook = [this](TZvk4OperationHintType, const QString&)
        {
            ++Hints;
            return true;
        };
    }
    void TearDown() override
    {
        TFormZvk4Main::KeyCommandHook = nullptr;
        TFormZvk4Main::ToolButtonShiftStateHook = nullptr;
        TZvk4DialogSeam::SetCancelUnanswered(false);
        TZvk4DialogSeam::ClearAll();
        TMainWindowFixture::TearDown();
    }

    static bool Run(TFormZvk4Main* w, const QString& AName, const QStringList& AArgs = {})
    {
        TrecZvk4KeyCommand command;
        command.Name = AName;
        command.Args = AArgs;
        return w->RunKeyCommand(command);
    }

    unsigned Keys = 0;
    int Hints = 0;
    QStringList Commands;
};

} // namespace

// The handlers that run a command by name run it with its arguments.
TEST_F(CommandReachabilityWindowTest, HandlersRunTheirCommandsByName)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 | 5 6 7 1 |"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Operation_SetEditMode(emLayout));
    for (const TRunByName& run : cRunByName)
    {
        Commands.clear();
        Run(w, QString::fromLatin1(run.Handler));
        TrecZvk4KeyCommand want;
        want.Name = QString::fromLatin1(run.Command);
        want.Args = run.Args;
        EXPECT_TRUE(Commands.contains(want.ToText())) << run.Handler << ": " << Commands.join(QStringLiteral("; ")).toStdString();
    }
}

// Alt+F8 in the layout mode puts the keep-width button down and up again; Alt+M runs the
// paragraph-indent item's command.
TEST_F(CommandReachabilityWindowTest, LayoutKeysWorkTheKeepWidthButtonAndTheIndentItem)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 | 5 6 7 1 |"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Operation_SetEditMode(emLayout));
    const QToolButton* button = w->ToolButton(QStringLiteral("tbtnModeLayout_Buttons2_KeepWidth"));
    ASSERT_NE(button, nullptr);
    ASSERT_FALSE(w->IsKeepWidthMode());
    Key(w, Qt::Key_F8, Qt::AltModifier);
    EXPECT_TRUE(button->isChecked());
    EXPECT_TRUE(w->IsKeepWidthMode());
    EXPECT_EQ(Hints, 1);
    Key(w, Qt::Key_F8, Qt::AltModifier);
    EXPECT_FALSE(w->IsKeepWidthMode());
    EXPECT_EQ(Hints, 1);

    Commands.clear();
    Key(w, Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(Commands.mid(0, 2),
              (QStringList{"mnuPopLayout_ParagraphIndent_ModifyClick", "Operation_AdjustParagraphIndent_Grid(false, false, true)"}));
}

// The repeat buttons run their menu's checked item again, with its dialog only when exactly
// Shift is held; with none checked they say how to choose one.
TEST_F(CommandReachabilityWindowTest, RepeatButtonsRunTheCheckedItemAgain)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    // The repeated commands find notes to work on and meet dialogs that cancel.
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 3));
    TZvk4DialogSeam::SetCancelUnanswered(true);
    const QString text = Text(w);
    // The dialogs the repeated commands open are cancelled.
    TZvk4DialogSeam::SetAnswer(QStringLiteral("TZvk5FormSetNoteStyleAndColorFromSelection"),
                               TrecZvk5FormInfo_SetNoteStyleAndColorFromSelection(), false);
    struct TCase
    {
        const char* Button;
        const char* Checked; // "" none
        unsigned Keys;
        const char* Want;    // "" the message
    };
    const TCase cases[] = {
        {"tbtnModeStandard_Buttons_LastOperationClick", "", 0, ""},
        {"tbtnModeStandard_Buttons_LastOperationClick", "DropdownMenu_LastOperation_S_AddBeatDrawing", 0,
         "Operation_AddBeatDrawing_WithDialog(true, true, true)"},
        {"tbtnModeStandard_Buttons_LastOperationClick", "DropdownMenu_LastOperation_S_SetNoteStyleAndColorFromSelection",
         TQXMyUtilsWindows::ssShift, "Operation_SetSytleAndColor_Selection_WithDialog(false)"},
        {"tbtnModeStandard_Buttons_LastOperationClick", "DropdownMenu_LastOperation_S_AddLineNumber",
         TQXMyUtilsWindows::ssShift | TQXMyUtilsWindows::ssCtrl, "Operation_AddLineNumber_Selection_WithDialog(true)"},
        {"tbtnModeExtend_Buttons_LastOperationClick", "", 0, ""},
        {"tbtnModeExtend_Buttons_LastOperationClick", "DropdownMenu_LastOperation_E_AddAnnotation", 0,
         "Operation_AddAnnotation_FromHighlight_WithDialog(true)"},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.Button) + " " + c.Checked);
        for (const char* item : {"DropdownMenu_LastOperation_S_AddBeatDrawing", "DropdownMenu_LastOperation_S_SetNoteStyleAndColorFromSelection",
                                 "DropdownMenu_LastOperation_S_AddLineNumber", "DropdownMenu_LastOperation_E_AddAnnotation"})
        {
            QAction* action = w->MenuItem(QString::fromLatin1(item));
            ASSERT_NE(action, nullptr);
            if (QActionGroup* group = action->actionGroup())
                group->setExclusive(false);
            action->setChecked(QLatin1String(item) == QLatin1String(c.Checked));
            if (QActionGroup* group = action->actionGroup())
                group->setExclusive(true);
        }
        Keys = c.Keys;
        Commands.clear();
        Messages.clear();
        Run(w, QString::fromLatin1(c.Button));
        if (*c.Want)
        {
            EXPECT_EQ(Commands, (QStringList{QString::fromLatin1(c.Button), QString::fromLatin1(c.Want)}));
            // The annotation, with nothing highlighted, says what to click first.
            if (QString::fromLatin1(c.Want).startsWith(QLatin1String("Operation_AddAnnotation")))
            {
                ASSERT_EQ(Messages.size(), 1);
                EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("要想让某个歌词或音符突出显示")));
            }
            else
            {
                EXPECT_TRUE(Messages.isEmpty());
            }
        }
        else
        {
            EXPECT_EQ(Commands, QStringList{QString::fromLatin1(c.Button)});
            ASSERT_EQ(Messages.size(), 1);
            EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("还未选择功能。"))) << Messages[0].toStdString();
        }
    }
    EXPECT_EQ(Text(w), text);
    // Ctrl+/ is the standard button's key.
    Keys = 0;
    Commands.clear();
    Key(w, Qt::Key_Slash, Qt::ControlModifier);
    EXPECT_EQ(Commands.value(0), QStringLiteral("tbtnModeStandard_Buttons_LastOperationClick"));
}

// F4 forces the selected lines to the width with the dialog's options: the simple mode chosen
// gives what Shift+F4 gives; Cancel and a missing selection change nothing.
TEST_F(CommandReachabilityWindowTest, ForceJustifyWithTheDialogAppliesTheChosenOptions)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 | 5 6 7 1 | 1 2 3 4 |$(True)"), QStringLiteral("5 6 7 1 | 2 2 2 2 |")});
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Operation_SetEditMode(emLayout));
    const QString before = Text(w);
    // The text Shift+F4 gives on the selected lines.
    ASSERT_TRUE(w->Operation_SelectAll());
    Key(w, Qt::Key_F4, Qt::ShiftModifier);
    const QString simple = Text(w);
    ASSERT_NE(simple, before);
    ASSERT_TRUE(w->Operation_Undo());
    ASSERT_EQ(Text(w), before);
    w->SetupCaretPos(w->GetCaretPos(), false, false);

    Messages.clear();
    EXPECT_FALSE(Run(w, QStringLiteral("ForceJustify_SelectedLines_WithDialog")));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("请先抹黑一行或者多行，然后再操作.")});

    ASSERT_TRUE(w->Operation_SelectAll());
    TrecForJustify_AdjustMeasureWidth_Options options;
    options.InitializeToSimple();
    TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormForceToJustify"), options, false);
    Key(w, Qt::Key_F4);
    EXPECT_EQ(Text(w), before);

    TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormForceToJustify"), options, true);
    Commands.clear();
    w->MenuItem(QStringLiteral("tbtnModeLayout_Buttons1_ForceJustifySelectedLines"))->trigger();
    EXPECT_EQ(Commands.value(0), QStringLiteral("ForceJustify_SelectedLines_WithDialog"));
    EXPECT_EQ(Text(w), simple);
}

// The layout menu's column alignment puts the parts of the caret's system in columns as one
// undo step; outside a multi-part system it says so and changes nothing.
TEST_F(CommandReachabilityWindowTest, AlignLinesItemPutsTheCaretSystemInColumns)
{
    QFile aligned(QStringLiteral(SOVERSE_TEST_DATA_DIR "/layout/braced_two_parts_aligned.zvkabc"));
    ASSERT_TRUE(aligned.open(QIODevice::ReadOnly));
    const QString want = ABC_NormalizeLineBreaks(ABC_DecodeFileBytes(aligned.readAll()));
    TFormZvk4Main* w = OpenShown(QStringLiteral(SOVERSE_TEST_DATA_DIR "/layout/braced_two_parts.zvkabc"));
    ASSERT_TRUE(w->Operation_SetEditMode(emLayout));
    const QString before = Text(w);
    ASSERT_NE(before, want);
    QAction* item = w->MenuItem(QStringLiteral("mnuPopLayout_AlignLines"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(Text(w), want);
    EXPECT_TRUE(Messages.isEmpty());
    // Aligned already: nothing more to do.
    EXPECT_FALSE(Run(w, QStringLiteral("Operation_AlignLines"), {QStringLiteral("false"), QStringLiteral("false")}));
    EXPECT_EQ(Text(w), want);
    ASSERT_TRUE(w->Operation_Undo());
    EXPECT_EQ(Text(w), before);

}

TEST_F(CommandReachabilityWindowTest, AlignLinesOutsideAMultiPartSystemChangesNothing)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 | 5 6 7 1 |"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Operation_SetEditMode(emLayout));
    const QString text = Text(w);
    EXPECT_FALSE(Run(w, QStringLiteral("Operation_AlignLines"), {QStringLiteral("false"), QStringLiteral("true")}));
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_FALSE(Run(w, QStringLiteral("Operation_AlignLines"), {QStringLiteral("false"), QStringLiteral("false")}));
    EXPECT_EQ(Messages.size(), 1);
    EXPECT_EQ(Text(w), text);
}

// The standard menu's item hides the tool bars with the main menu and shows them again.
TEST_F(CommandReachabilityWindowTest, ToolBarItemTogglesTheToolBarsAndTheMainMenu)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    const QToolBar* bar = w->ToolBar(QStringLiteral("ToolBarMain"));
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    QAction* item = w->MenuItem(QStringLiteral("mnuPopStandard_Others_ToggleToolBarVisible"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(w->MainMenuAttached());
    item->trigger();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(w->MainMenuAttached());
}
