// The standard and extend context menus: every row names a known command and sits in a menu of
// the table, a sample of rows against their captions, keys and commands, and the items run in a
// window through the command registry.

#include "app/TFormZvk4Main.h"
#include "app/ZvkMenuTable.h"
#include "tests/app/MainWindowFixture.h"

#include "document/TQXABCSynRichEdit.h"
#include "document/ZvkABCSectionAttachments.h"
#include "layout/ZvkKeyboardTranslation.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXScorePanel.h"

#include <QSet>

#include <gtest/gtest.h>

// GoogleTest finds this function by the type of its argument, so it has to stand in the global
// namespace, where QString lives, and not in the unnamed one below. Failed comparisons then print
// readable text, and the quotes make an empty string visible.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

// The two top menus from which the container set starts. A row under another parent passes the
// check only if that parent is a sub-menu row of the table.
const char* const cMenus[] = {"PopupMenu_StandardMode", "PopupMenu_ExtendMode"};

// Gives null for a name that no row has, and callers check for it before they read a field.
const TrecZvk4MenuItemDef* FindRow(const QString& AName)
{
    return MenuTable_FindRow(MenuTable_ContextMenus_StandardExtend(), AName);
}

// The names of AParent's rows in display order, "-" for a separator.
QStringList Items(const char* AParent)
{
    QStringList names;
    // Keeps direct children only: a sub-menu appears under its own name and its items are left
    // out. A separator has no name of its own, so "-" marks its place in the list.
    for (const TrecZvk4MenuItemDef& row : MenuTable_ContextMenus_StandardExtend())
        if (QString::fromUtf8(row.Parent) == QString::fromUtf8(AParent))
            names << (row.Kind == mikSeparator ? QStringLiteral("-") : QString::fromUtf8(row.Name));
    return names;
}

TEST(MenuTable_ContextMenus_StandardExtendTest, EveryItemSitsInAMenuOfTheTableAndNamesAKnownCommand)
{
    const std::span<const TrecZvk4MenuItemDef> rows = MenuTable_ContextMenus_StandardExtend();
    // An empty table ends the test here, since the loops over the rows would have nothing to
    // check.
    ASSERT_FALSE(rows.empty());
    QSet<QString> containers;
    for (const char* menu : cMenus)
        containers << QString::fromLatin1(menu);
    // A pass of its own, made before the checks, so a row may stand ahead of the sub-menu it
    // belongs to without failing the parent check.
    for (const TrecZvk4MenuItemDef& row : rows)
        if (row.Kind == mikSubmenu)
            containers << QString::fromUtf8(row.Name);

    const QStringList known = TFormZvk4Main::KeyCommands_All();
    QSet<QString> names;
    // Plain rows without a command are collected, not accepted on sight. The exact comparison
    // after the loop makes a row that lost its command fail, and also a label that gained one.
    QStringList labels;
    QSet<QString> filled;
    for (const TrecZvk4MenuItemDef& row : rows)
    {
        const QString name = QString::fromUtf8(row.Name);
        const QString command = QString::fromUtf8(row.Command);
        EXPECT_TRUE(containers.contains(QString::fromUtf8(row.Parent))) << row.Parent << " of " << row.Name;
        filled << QString::fromUtf8(row.Parent);
        // fromUtf8 turns a null pointer into an empty string, so the table may leave the field
        // null or write "".
        EXPECT_EQ(QString::fromUtf8(row.DropdownMenu), QString()) << row.Name;
        if (row.Kind == mikSeparator)
        {
            EXPECT_EQ(name, QString());
            EXPECT_EQ(QString::fromUtf8(row.Caption), QStringLiteral("-"));
            EXPECT_EQ(command, QString());
            continue;
        }
        // Lookup goes by name and gives back one row, so of two rows with the same name one could
        // not be reached.
        EXPECT_FALSE(names.contains(name)) << "twice: " << row.Name;
        names << name;
        EXPECT_FALSE(QString::fromUtf8(row.Caption).isEmpty()) << row.Name;
        if (row.Kind == mikSubmenu)
            EXPECT_EQ(command, QString()) << row.Name;
        else if (command.isEmpty())
            labels << name;
        else
            EXPECT_TRUE(known.contains(command)) << row.Name << " names the unknown " << row.Command;
    }
    // Only the extend menu's "添加：" is a bare label; every sub-menu holds items.
    EXPECT_EQ(labels, QStringList{QStringLiteral("N123")});
    // Walks the two top menus as well as the sub-menus; a container that no row names as its
    // parent would open empty.
    for (const QString& container : containers)
        EXPECT_TRUE(filled.contains(container)) << "empty " << container.toStdString();
}

TEST(MenuTable_ContextMenus_StandardExtendTest, TheItemsHiddenInTheFormAreHidden)
{
    QStringList hidden;
    const std::span<const TrecZvk4MenuItemDef> rows = MenuTable_ContextMenus_StandardExtend();
    // Runs by index because a hidden separator is identified by the name of the row after it. This
    // relies on a hidden separator not being the last row of the table.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Flags & mifHidden)
            hidden << (rows[i].Kind == mikSeparator
                           ? QStringLiteral("- before ") + QString::fromUtf8(rows[i + 1].Name)
                           : QString::fromUtf8(rows[i].Name));
    // The list is compared in table order, so moving a hidden row past another one fails the test
    // just as showing or hiding a row does.
    EXPECT_EQ(hidden, QStringList({QStringLiteral("- before mnuPopStandard_Undo"),
                                   QStringLiteral("mnuPopStandard_EditCurrParagraphAttribute"),
                                   QStringLiteral("mnuPopStandard_SinglePartReformat"),
                                   QStringLiteral("mnuPopStandard_MultiParts"),
                                   QStringLiteral("mnuPopStandard_Cleanup_ReformatABC")}));
}

TEST(MenuTable_ContextMenus_StandardExtendTest, SampleRowsCarryTheirCaptionKeyAndCommand)
{
    // The expected fields of one row. Kind is part of it because the samples include a sub-menu,
    // whose command and arguments are empty.
    struct TSample
    {
        const char* Name;
        const char* Parent;
        const char* Caption;
        const char* ShortCut;
        TZvk4MenuItemKind Kind;
        const char* Command;
        const char* Args;
    };
    // Arguments are compared as written and nothing is evaluated: "WM_USER+98" has to match letter
    // by letter, and "true|-12|true|false|false|false" is one string here, though it lists six
    // values.
    const TSample samples[] = {
        {"mnuPopStandard_ToggleDVGroup", "PopupMenu_StandardMode", "音值组合", "", mikPlain, "PostMessage", "WM_USER+98"},
        {"mnuPopStandard_SetDuration", "PopupMenu_StandardMode", "设置时值", "", mikPlain, "PostMessage", "WM_USER+97"},
        {"mnuPopStandard_ZoomIn", "PopupMenu_StandardMode", "放大", "", mikPlain, "Operation_Zoom", "false"},
        {"mnuPopStandard_SetupTitleBlock", "PopupMenu_StandardMode", "设置标题…", "F11", mikPlain, "Operation_EditTitleBlock", "-1"},
        {"mnuPopStandard_Copy", "PopupMenu_StandardMode", "复制", "Ctrl+C", mikPlain, "Operation_Clipboard_Copy", "true"},
        {"mnuPopStandard_Delete", "PopupMenu_StandardMode", "删除", "Del", mikPlain, "Operation_Delete_StandardMode", "false"},
        {"mnuPopStandard_MultiParts", "PopupMenu_StandardMode", "弹出多声部菜单", "F7", mikPlain, "mnuPopStandard_MultiPartsClick", ""},
        {"mnuComplexOrder", "PopupMenu_StandardMode", "自定义反复", "", mikSubmenu, "", ""},
        {"mnuComplexOrder_AddPiecesForLoop", "mnuComplexOrder", "选区循环", "", mikPlain, "mnuComplexOrder_AddPiecesForLoopClick", ""},
        {"mnuPopStandard_Insert_LongRest", "mnuPopStandard_Insert", "长休止…", "Ctrl+R", mikPlain, "Operation_InsertInsideMeasureSymbol_Caret_WithDialog", ""},
        {"mnuPopStandard_Add_AttachExtend_Simple", "mnuPopStandard_Add", "扩展符号(简易)…", "Ctrl+Q", mikPlain, "Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple", "8"},
        {"mnuPopStandard_Add_TextWithFrame", "mnuPopStandard_Add", "带框文字…", "", mikPlain, "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple", "5"},
        {"mnuPopStandard_Cleanup_FixABC", "mnuPopStandard_Cleanup", "修复ABC代码", "", mikPlain, "Operation_FixABCText", ""},
        {"mnuPopStandard_Others_Paste2", "mnuPopStandard_Others", "粘贴2", "", mikPlain, "Operation_ClipBoard_StandardMode_Paste", "true"},
        {"mnuPopStandard_Others_ToLayoutMode", "mnuPopStandard_Others", "切换到排版模式", "Ctrl+F4", mikPlain, "Operation_SetEditMode", "emLayout"},
        {"mnuPopExtend_ToStandardMode", "PopupMenu_ExtendMode", "切换到标准模式", "F1", mikPlain, "Operation_ToggleEditMode_StandardAndExtend", ""},
        {"mnuPopExtend_AddArcToFitLyric", "PopupMenu_ExtendMode", "一键反加弧线", "Ctrl+Shift+F4", mikPlain, "Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse", "true|true"},
        {"N123", "mnuPopExtend_Note", "添加：", "", mikPlain, "", ""},
        {"mnuPopExtend_Note_GuZheng", "mnuPopExtend_Note", "-->古筝符号", "Ctrl+Alt+H", mikPlain, "Operation_AddGuZhengSymbol_Highlight_WithDialog", ""},
        {"mnuPopExtend_Note_Add_AttachBranch", "mnuPopExtend_Note", "-->临时声部…", "", mikPlain, "Operation_AddAttachBranch_Normal", "true"},
        {"mnuPopExtend_Note_ConvertTo_HideAndAddCoreSymbol", "mnuPopExtend_Note_ConvertTo", "隐藏并添加扩展符号…", "Ctrl+M", mikPlain, "Operation_HideAndAddExtendSymbol_Highlight_WithDialog", ""},
        {"mnuPopExtend_Note_Attachments_Move_Up", "mnuPopExtend_Note_Attachments_Move", "向上", "", mikPlain, "mnuPopExtend_Note_Attachments_MoveClick", "mdUp"},
        {"mnuPopExtend_Lyric_MoveRight", "mnuPopExtend_Lyric", "歌词右移", "", mikPlain, "Operation_MoveLyrics", "-1|false"},
        {"mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Down_Fine", "mnuPopExtend_Lyric_AdjustLyricVerseVertLocation", "向下-细调", "", mikPlain, "Operation_AdjustHighlightedLyricVerseVertLocation", "0.1|true|false"},
        {"mnuPopExtend_Lyric_AddBiaoDian_Remove", "mnuPopExtend_Lyric_AddBiaoDian", "删除标点", "", mikPlain, "Operation_Lyric_AddBiaoDian_Highlight", "0"},
        {"mnuPopExtend_Brace_AddSolidLineToLineEnd", "mnuPopExtend_Brace", "添加行末贯通线", "", mikPlain, "Operaiton_AddSolidlineToBarline_FromBrace_Highlight", "true"},
        {"mnuPopExtend_AttachBranch_Down8th", "mnuPopExtend_AttachBranch", "降低8度", "", mikPlain, "WithinSymbolEdit_Transpose", "true|-12|true|false|false|false"},
        {"mnuPopExtend_AttachBranch_AdjustWidth_Dec", "mnuPopExtend_AttachBranch", "减小宽度", "", mikPlain, "AttachBranch_AdjustLengthAndPos_Highlight", "-1|0"},
        {"mnuPopExtend_AttachBranch_AdjustAW_SameGap", "mnuPopExtend_AttachBranch_AdjustAW", "等距", "", mikPlain, "Operation_AttachBranch_UpdateAllAW_Highlight", "hsfSameGap"},
        {"mnuPopExtend_AttachBranch_AdjustAW_Reverse_Simple", "mnuPopExtend_AttachBranch_AdjustAW", "反向调整(简易)", "Ctrl+M", mikPlain, "AttachBranch_ReverseSpacing", "true"},
        {"mnuPopExtend_PartName_PopupMenu", "mnuPopExtend_PartName", "从列表菜单当中选择声部名称", "", mikPlain, "PartNameList_CreateAndPopupMenu_Highlight", ""},
    };
    for (const TSample& s : samples)
    {
        const TrecZvk4MenuItemDef* row = FindRow(QString::fromLatin1(s.Name));
        // Ends the test at a missing row, because the comparisons below read through the pointer.
        ASSERT_NE(row, nullptr) << s.Name;
        // Both sides become QString, so the contents are compared and not the addresses, and a
        // mismatch in a Chinese caption is printed as text by PrintTo.
        EXPECT_EQ(QString::fromUtf8(row->Parent), QString::fromUtf8(s.Parent)) << s.Name;
        EXPECT_EQ(QString::fromUtf8(row->Caption), QString::fromUtf8(s.Caption)) << s.Name;
        EXPECT_EQ(QString::fromUtf8(row->ShortCut), QString::fromUtf8(s.ShortCut)) << s.Name;
        EXPECT_EQ(row->Kind, s.Kind) << s.Name;
        EXPECT_EQ(QString::fromUtf8(row->Command), QString::fromUtf8(s.Command)) << s.Name;
        EXPECT_EQ(QString::fromUtf8(row->Args), QString::fromUtf8(s.Args)) << s.Name;
    }
}

TEST(MenuTable_ContextMenus_StandardExtendTest, MenusListTheirItemsInDisplayOrder)
{
    // Items neither sorts nor drops rows, so these lists fix the position of each entry, the
    // separators included.
    EXPECT_EQ(Items("mnuPopStandard_Others"),
              QStringList({"mnuPopStandard_Others_Copy2", "mnuPopStandard_Others_Cut2", "mnuPopStandard_Others_Paste2",
                           "-", "mnuPopStandard_Others_ToExtendMode", "mnuPopStandard_Others_ToLayoutMode",
                           "mnuPopStandard_Others_ToggleHighlightedMode",
                           "mnuPopStandard_Others_ToggleToolBarVisible"}));
    EXPECT_EQ(Items("PopupMenu_ExtendMode"),
              QStringList({"mnuPopExtend_ToggleAuxInfo", "mnuPopExtend_ToggleJustifyHorzAll",
                           "mnuPopExtend_ToStandardMode", "mnuPopExtend_ZoomIn", "mnuPopExtend_ZoomOut", "-",
                           "mnuPopExtend_Undo", "-", "mnuPopExtend_Copy", "mnuPopExtend_Cut", "mnuPopExtend_Paste",
                           "mnuPopExtend_Delete", "-", "mnuPopExtend_Note", "mnuPopExtend_Lyric",
                           "mnuPopExtend_Brace", "mnuPopExtend_AttachBranch", "mnuPopExtend_PartName", "-",
                           "mnuPopExtend_AddArcToFitLyric"}));
    EXPECT_EQ(Items("mnuPopExtend_Note_Attachments_Move"),
              QStringList({"mnuPopExtend_Note_Attachments_Move_Left", "mnuPopExtend_Note_Attachments_Move_Right",
                           "mnuPopExtend_Note_Attachments_Move_Up", "mnuPopExtend_Note_Attachments_Move_Down"}));
}

// --- the items in a window ------------------------------------------------------------------------------

// A text on the second note.
QString TextOnSecondNote()
{
    // The text is placed by measure and note, both counted from 0: (0, 1) is the second note of
    // the first measure. It is returned in the document's own notation, so it can be written into
    // a file and later compared with the lines read back.
    TrecZvk4SectionItem_Attachments item;
    item.InitializeToText(QStringLiteral("rit."), fuDefault, 0.0f, -3.0f, 1.0f, 1.0f, {});
    item.Header.HorzLocation.InitializeToAbsLocate_BarlineAndNote(0, 1);
    return item.ToABCText();
}

// Opens small documents and runs table rows in them, while a hook logs the commands that run. The
// log lets a test see which command an item led to, beyond its effect on the text.
class ContextMenuItemsWindowTest : public TMainWindowFixture
{
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        // Further windows of a test run beside the first.
        TFormZvk4Main::QueryOtherInstanceHook = [](TrecFormInfo_QueryWhenOtherZVKRunning& AInfo)
        {
            AInfo.Choice = 2;
            return true;
        };
        // One entry has the form name(arguments), with commas between the arguments:
        // Operation_Zoom with the argument false is logged as "Operation_Zoom(false)". A command
        // without arguments ends in "()".
        TFormZvk4Main::KeyCommandHook = [this](const TrecZvk4KeyCommand& C)
        { Commands << C.Name + QLatin1Char('(') + C.Args.join(QLatin1Char(',')) + QLatin1Char(')'); };
    }
    void TearDown() override
    {
        // The hook is static and its lambda writes to this object's Commands, so it has to be gone
        // before the object is. It is cleared ahead of the base class, whose teardown then runs
        // without logging.
        TFormZvk4Main::KeyCommandHook = nullptr;
        TMainWindowFixture::TearDown();
    }

    // Writes the voice and the attachment lines to a file and opens it in a new window. Null means
    // that the file was not written or that the window has no buffer after activation, so callers
    // assert on the result before they use it.
    TFormZvk4Main* Open(const QString& AVoice, const QStringList& AAttachments = {})
    {
        // The number of windows so far goes into the file name, so a document opened later in the
        // same test does not overwrite the file of an earlier one.
        const QString file =
            WriteVoiceDoc({AVoice}, QStringLiteral("menu%1.zvkabc").arg(Windows.size()), AAttachments);
        if (file.isEmpty())
            return nullptr;
        TFormZvk4Main* w = Create({file});
        w->FormActivate();
        return w->GetSimpleBuffer() ? w : nullptr;
    }

    // Runs the command of the item AName as a click on it would.
    bool Click(TFormZvk4Main* w, const char* AName)
    {
        const TrecZvk4MenuItemDef* row = FindRow(QString::fromLatin1(AName));
        EXPECT_NE(row, nullptr) << AName;
        // EXPECT_NE above only records the failure and lets the code go on, so the null row has to
        // be stopped here.
        if (!row)
            return false;
        return w->RunKeyCommand(MenuTable_CommandOfRow(*row));
    }


    // Filled by the hook in the order in which the commands run. It keeps growing during a test,
    // so it is cleared before a step whose commands are to be checked.
    QStringList Commands;
};

TEST_F(ContextMenuItemsWindowTest, TheMoveItemsNudgeTheAttachmentsOfTheHighlightedNoteAsCtrlShiftArrowsDo)
{
    TFormZvk4Main* w = Open(QStringLiteral("1 2 3 4 |"), {TextOnSecondNote()});
    ASSERT_NE(w, nullptr);
    // Comes before the highlight is set, because the standard mode has no highlight that the move
    // items could act on.
    w->SetEditMode(emExtend);
    const QString before = Text(w);
    TrecZvk4Highlight note;
    // Basic index 1 is the second note of the voice, the one that carries the text.
    note.InitializeToBasic(1);

    struct TCase
    {
        const char* Item;
        Qt::Key Key;
        const char* Move; // the command the key tables run: bVert, bDecrease, coarse
    };
    // The first argument separates up and down (true) from left and right (false). The second is
    // true for left and up, false for right and down.
    const TCase cases[] = {
        {"mnuPopExtend_Note_Attachments_Move_Left", Qt::Key_Left,
         "Operation_AttachmentsOfSingleBasicSymbol_Move_Highlight(false,true,true)"},
        {"mnuPopExtend_Note_Attachments_Move_Right", Qt::Key_Right,
         "Operation_AttachmentsOfSingleBasicSymbol_Move_Highlight(false,false,true)"},
        {"mnuPopExtend_Note_Attachments_Move_Up", Qt::Key_Up,
         "Operation_AttachmentsOfSingleBasicSymbol_Move_Highlight(true,true,true)"},
        {"mnuPopExtend_Note_Attachments_Move_Down", Qt::Key_Down,
         "Operation_AttachmentsOfSingleBasicSymbol_Move_Highlight(true,false,true)"},
    };
    for (const TCase& c : cases)
    {
        // Set again in each round and again before the key press, so neither move depends on what
        // is highlighted after an undo.
        w->SetHighlight(note);
        Commands.clear();
        EXPECT_TRUE(Click(w, c.Item)) << c.Item;
        // Asks whether the command is in the log and not whether it is the only entry, since the
        // item's own command may be logged beside the move it starts.
        EXPECT_TRUE(Commands.contains(QString::fromLatin1(c.Move))) << c.Item;
        const QString moved = Text(w);
        EXPECT_NE(moved, before) << c.Item;
        Key(w, Qt::Key_Z, Qt::ControlModifier);
        // An ASSERT, because the next move starts from this text; with a failed undo the
        // comparison between item and key would mean nothing.
        ASSERT_EQ(Text(w), before) << c.Item;

        // The key itself moves the same way.
        w->SetHighlight(note);
        Key(w, c.Key, Qt::ControlModifier | Qt::ShiftModifier);
        // The text the item produced is the yardstick here, so item and key have to move by the
        // same distance and not just in the same direction.
        EXPECT_EQ(Text(w), moved) << c.Item;
        Key(w, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(Text(w), before) << c.Item;
    }

    // The highlighted text is no note; the standard mode has no highlight to move: nothing runs.
    TrecZvk4Highlight text;
    // The document's one attachment has index 0 among the attachments, but the highlight uses a
    // different index, hence the conversion.
    text.InitializeToAttach(w->GetSimpleBuffer()->Attachments_GetAttachIndexFromAttachmentsIndex(0));
    w->SetHighlight(text);
    Commands.clear();
    EXPECT_FALSE(Click(w, "mnuPopExtend_Note_Attachments_Move_Down"));
    w->SetEditMode(emStandard);
    // The caret goes to the same note as before, so the refusal comes from the mode and not from a
    // missing note.
    w->SetCaretPosFromBasicIndex(1, true);
    EXPECT_FALSE(Click(w, "mnuPopExtend_Note_Attachments_Move_Up"));
    // An argument that names no arrow.
    TrecZvk4KeyCommand odd;
    // Built by hand instead of from a row, so that the item's command can be given an argument
    // that is not one of the four directions.
    odd.Name = QStringLiteral("mnuPopExtend_Note_Attachments_MoveClick");
    odd.Args = {QStringLiteral("mdLineEnd")};
    EXPECT_FALSE(w->RunKeyCommand(odd));
    // The log was last cleared before the first refused click, so this covers all three refusals:
    // none of them reached the command that does the move.
    EXPECT_EQ(Commands.filter(QStringLiteral("_Move_Highlight")), QStringList());
    EXPECT_EQ(Text(w), before);
}

TEST_F(ContextMenuItemsWindowTest, TheModeItemsSwitchTheEditMode)
{
    TFormZvk4Main* w = Open(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    struct TCase
    {
        TZvk4EditMode From;
        const char* Item;
        TZvk4EditMode To;
    };
    // The way back to standard runs the toggle command, while the layout item sets its mode
    // directly by name, so both kinds of switch are covered.
    const TCase cases[] = {
        {emStandard, "mnuPopStandard_Others_ToExtendMode", emExtend},
        {emExtend, "mnuPopExtend_ToStandardMode", emStandard},
        {emStandard, "mnuPopStandard_Others_ToLayoutMode", emLayout},
    };
    for (const TCase& c : cases)
    {
        // Each round sets its own starting mode and does not rely on where the round before ended.
        w->SetEditMode(c.From);
        EXPECT_TRUE(Click(w, c.Item)) << c.Item;
        EXPECT_EQ(w->EditMode(), c.To) << c.Item;
    }
}

TEST_F(ContextMenuItemsWindowTest, CopyCutAndPasteItemsRunTheStandardClipboard)
{
    // Barlines count in the basic index: the notes of the first measure are 0 to 3, its barline is
    // 4, and the second measure's notes are 5 to 8.
    TFormZvk4Main* w = Open(QStringLiteral("1 2 0 3 | 5 6 7 1' |"));
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);

    // The copy item counts as a mouse copy: no key needs to be held.
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 1));
    EXPECT_TRUE(Click(w, "mnuPopStandard_Copy"));
    EXPECT_EQ(Text(w), before);
    // Index 4 is the first barline and the paste lands behind it, so "1 2" opens the second
    // measure.
    w->SetCaretPosFromBasicIndex(4, true);
    EXPECT_TRUE(Click(w, "mnuPopStandard_Paste"));
    // simplified() reduces each run of white space to one blank, so the check concerns the symbols
    // and their order, not the spacing.
    EXPECT_EQ(Voice(w).simplified(), QStringLiteral("1 2 0 3 | 1 2 5 6 7 1' |"));
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(w), before);

    // The range includes both ends: 5 and 6 are the notes "5 6", and "7 1'" is left in the
    // measure.
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(5, 6));
    EXPECT_TRUE(Click(w, "mnuPopStandard_Cut"));
    EXPECT_EQ(Voice(w).simplified(), QStringLiteral("1 2 0 3 | 7 1' |"));
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(w), before);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ContextMenuItemsWindowTest, TheLoopItemDoesNothing)
{
    TFormZvk4Main* w = Open(QStringLiteral("1 2 3 4 | 5 6 7 1' |"));
    ASSERT_NE(w, nullptr);
    // Selects the whole first measure with its barline, so the item has a selection to work on and
    // the false result is not due to a missing one.
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 4));
    const QString before = Text(w);
    const int steps = Steps(w);
    EXPECT_FALSE(Click(w, "mnuComplexOrder_AddPiecesForLoop"));
    EXPECT_EQ(Text(w), before);
    // The undo count is checked beside the text, because a step that changes nothing would leave
    // the text equal.
    EXPECT_EQ(Steps(w), steps);
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(ContextMenuItemsWindowTest, RepairingTheTextDropsRepeatedAttachmentLinesAsOneUndoStep)
{
    const QString item = TextOnSecondNote();
    // Checks the test's own data before a window is opened: a shorter attachment line ends the
    // test here.
    ASSERT_GE(item.size(), 30);
    struct TCase
    {
        const char* What;
        QStringList Attachments;
        bool bRepaired;
    };
    // The first case is the control: a line that occurs once must stay and must not be reported.
    // In the second, three of four equal lines have to go.
    const TCase cases[] = {
        {"a clean text", {item}, false},
        {"an attachment line four times", {item, item, item, item}, true},
    };
    for (const TCase& c : cases)
    {
        TFormZvk4Main* w = Open(QStringLiteral("1 2 3 4 |"), c.Attachments);
        ASSERT_NE(w, nullptr) << c.What;
        const QString before = Text(w);
        const int steps = Steps(w);
        Messages.clear();
        EXPECT_TRUE(Click(w, "mnuPopStandard_Cleanup_FixABC")) << c.What;
        // The expectation is the same for both cases, one line: the clean text keeps the one it
        // has, and the other is reduced to it.
        EXPECT_EQ(AttachmentLines(w), QStringList{item}) << c.What;
        ASSERT_EQ(Messages.size(), 1) << c.What;
        EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("检测第一行：没有问题."))) << c.What;
        // The message carries a running time that differs from run to run, so just its unit is
        // checked, together with the count that follows.
        EXPECT_TRUE(Messages[0].endsWith(QStringLiteral("ms\r\n\r\nInvalidLines = 0"))) << Messages[0].toStdString();
        // Compared with the flag instead of expected to be true, so the clean case also fails if
        // the repair claims to have found repeated lines.
        EXPECT_EQ(Messages[0].contains(QStringLiteral("检测重复行：发现问题，已经修复.")), c.bRepaired) << c.What;
        EXPECT_EQ(Steps(w), steps + (c.bRepaired ? 1 : 0)) << c.What;
        // Only a repair has added a step to take back. One undo must restore the four equal lines,
        // while in the clean case the text has to be unchanged already.
        if (c.bRepaired)
            Key(w, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Text(w), before) << c.What;
    }
}

} // namespace
