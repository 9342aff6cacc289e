/*
 * Checks the rows of one context-menu table as plain data, then runs their commands in a main
 * window. The data tests walk Rows() and compare fields with expected values. The window tests
 * look a row up by name, turn it into a key command and pass it to RunKeyCommand, so table and
 * registry are tested together; the text repair test sends its command directly. Tests on the text
 * page call ToTextPage first, because it sets FPages and FText, and switch the highlight off
 * before they edit. Messages are cleared ahead of the step whose message is checked.
 */
#include "app/TFormZvk4Main.h"
#include "app/ZvkMenuTable.h"
#include "app/ZvkWindowCommands.h"
#include "tests/app/MainWindowFixture.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4UndoRedoBuffer.h"
#include "document/ZvkABCDocumentText.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QSet>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace
{

// Starting set of the parent check in the first test: a row whose parent is neither one of these
// nor a sub-menu row fails there.
const char* const cMenus[] = {"PopupMenu_PageMode", "PopupMenu_LayoutMode", "PopupMenu_ABCText"};

std::span<const TrecZvk4MenuItemDef> Rows()
{
    return MenuTable_ContextMenus_PageLayoutText();
}

// The pointer points into the table itself, not into the temporary span, and is null when no row
// has the name, so callers test it before use.
const TrecZvk4MenuItemDef* FindRow(const char* AName)
{
    return MenuTable_FindRow(Rows(), QString::fromLatin1(AName));
}

// The command a row runs, its arguments split as the table writes them.
TrecZvk4KeyCommand CommandOf(const TrecZvk4MenuItemDef& ARow)
{
    return MenuTable_CommandOfRow(ARow);
}

// Every item names a registered command; the two that only show a key name none.
TEST(MenuTable_ContextMenus_PageLayoutTextTest, EveryItemResolvesAndEveryParentIsAMenuOfTheTable)
{
    const QStringList known = TFormZvk4Main::KeyCommands_All();
    // These two must keep an empty command. Giving one of them a command fails the test until its
    // name is taken out of this set.
    const QSet<QString> keyOnly{QStringLiteral("mnuPopPage_Add_Memo"), QStringLiteral("AltF21")};
    QSet<QString> containers;
    for (const char* menu : cMenus)
        containers << QString::fromLatin1(menu);
    QSet<QString> names;
    QSet<QString> usedParents;
    for (const TrecZvk4MenuItemDef& row : Rows())
    {
        const QString name = QString::fromUtf8(row.Name);
        const QString command = QString::fromUtf8(row.Command);
        // The set grows while the rows are walked, so this also fixes an order: the row of a
        // sub-menu has to stand before the rows that sit in it.
        EXPECT_TRUE(containers.contains(QString::fromUtf8(row.Parent))) << row.Parent << " of " << row.Name;
        usedParents << QString::fromUtf8(row.Parent);
        // Separators leave the loop before the duplicate check, because they all have the empty
        // name and the second one would count as a repeat.
        if (row.Kind == mikSeparator)
        {
            EXPECT_TRUE(name.isEmpty());
            EXPECT_STREQ(row.Caption, "-");
            continue;
        }
        EXPECT_FALSE(names.contains(name)) << row.Name;
        names << name;
        if (row.Kind == mikSubmenu)
        {
            EXPECT_TRUE(command.isEmpty()) << row.Name;
            // Added after the row's own parent was checked, so a sub-menu that names itself as its
            // parent fails.
            containers << name;
            continue;
        }
        if (keyOnly.contains(name))
        {
            EXPECT_TRUE(command.isEmpty()) << row.Name;
        }
        else
        {
            EXPECT_TRUE(known.contains(command)) << row.Name << " runs " << row.Command;
        }
    }
    // Every sub-menu holds items.
    for (const QString& container : std::as_const(containers))
        EXPECT_TRUE(usedParents.contains(container)) << container.toStdString();
}

// This family's names are registered once across every family.
TEST(MenuTable_ContextMenus_PageLayoutTextTest, FamilyNamesAreRegisteredOnce)
{
    const QStringList all = TFormZvk4Main::KeyCommands_All();
    // An exact count of 1 catches two mistakes at once: a family whose names did not reach the
    // combined list (0) and a name registered by two families (2).
    for (const TKeyCommandEntry& entry : WindowCommands_ContextMenus_PageLayoutText())
        EXPECT_EQ(all.count(QString::fromLatin1(entry.Name)), 1) << entry.Name;
}

TEST(MenuTable_ContextMenus_PageLayoutTextTest, SampleRowsMatchTheirItems)
{
    // The expected fields of one row. Kind is not among them, because the loop below requires a
    // plain item for each sample.
    struct TrecCase
    {
        const char* Name;
        const char* Parent;
        const char* Caption;
        const char* ShortCut;
        const char* Command;
        // The arguments as the table stores them, one string with bars between the values:
        // "true|true|false" stands for three. The comparison is made on this unsplit form.
        const char* Args;
        int Tag;
    };
    const TrecCase cases[] = {
        {"mnuPopPage_ToggleAuxlnfo", "PopupMenu_PageMode", "切换辅助信息", "F9",
         "Operation_ToggleAuxInfoVisible_NoneOrDefault", "", 0},
        {"mnuPopPage_ToStandardMode", "PopupMenu_PageMode", "切换到标准模式", "F1",
         "Operation_ToggleEditMode_StandardAndExtend", "", 0},
        {"mnuPopPage_ZoomOut", "PopupMenu_PageMode", "缩小", "", "Operation_Zoom", "true", 0},
        {"mnuPopPage_Delete", "PopupMenu_PageMode", "删除", "Del", "Operation_Delete_PageMode", "", 0},
        {"mnuPopPage_Add_Memo", "mnuPopPage_Add", "文本框", "F5", "", "", 0},
        {"mnuPopPage_Add_TitleBlock", "mnuPopPage_Add", "特殊标题", "F11", "Operation_AddTitleBlockAsPageSymbol", "", 0},
        {"mnuPopPage_MoveHorzPos_PageCenter", "mnuPopPage_MoveHorzPos", "页面居中", "",
         "Operation_ChangePageSymbolHorzPos_Highlight", "matCenter", 0},
        {"mnuPopLayout_ToStandardMode", "PopupMenu_LayoutMode", "切换到标准模式", "F1",
         "Operation_ToggleEditMode_StandardAndExtend", "", 0},
        {"mnuPopLayout_RightlineSpacing_3rd_Decrease", "mnuPopLayout_RightlineSpacing_3rd", "减小", "",
         "Operation_AdjustRightlineSpacingCoef", "nicaAWCoef_SetToPrevGrid|2|0|false|false", 0},
        {"mnuPopLayout_AWCoef_UnLockAndRemoveIndent_SelectedLines", "mnuPopLayout_AWCoef", "解锁选区行符号间距并取消缩进",
         "F3", "Operation_UnlockAWCoefAndRemoveIndent_SelectedLines", "true", 0},
        {"mnuPopLayout_ReformatInsideMeasure_AutoLayout_VeryNarrow", "mnuPopLayout_ReformatInsideMeasure",
         "自动排版-很紧", "", "Operation_NarrowBarlineRightGap", "true", 0},
        {"mnuPopLayout_MeasureWidth_Caret_Grid_Decrease", "mnuPopLayout_MeasureWidth", "减小当前小节宽度(格点)",
         "Shift+F5", "Operation_AdjustMeasureWidthToGrid_Caret", "true|true|false", 0},
        {"mnuPopLayout_JustifyCaretLine_AdjustSelectedMeasures", "mnuPopLayout_JustifyCaretLine",
         "调整选区小节令行两端对齐", "Alt+F4", "Operation_JustifyCaretLine_AdjustSelectedMeasures", "true", 0},
        {"mnuPopLayout_ScatterBarlines", "PopupMenu_LayoutMode", "选区行对齐小节线", "F8",
         "tbtnModeLayout_Buttons1_AverageMeasuresClick", "", 0},
        {"mnuPopLayout_ParagraphIndent_Modify", "mnuPopLayout_ParagraphIndent", "设定选区段落缩进…", "",
         "Operation_AdjustParagraphIndent_Grid", "false|false|true", 0},
        {"AltF21", "PopupMenu_LayoutMode", "选区内各段压缩为单行", "Alt+F2", "", "", 0},
        {"mnuPopLayout_LongRestConvert_SingleToMulti", "N179", "单小节转多小节", "",
         "Operation_ReplaceSingleMeasureLongRestWithMultiMeasureLongRest", "false|false|true", 0},
        {"mnuPopABCText_SynHighlight", "PopupMenu_ABCText", "语法高亮", "F1", "Operation_ToggleABCSynHighlight", "", 0},
        {"mnuPopABCText_Copy", "PopupMenu_ABCText", "复制", "Ctrl+Ins", "mnuPopABCText_CopyClick", "", 0},
        {"mnuPopABCText_Paste", "PopupMenu_ABCText", "粘贴", "Shift+Ins", "mnuPopABCText_PasteClick", "", 0},
        {"mnuPopABCText_Save", "PopupMenu_ABCText", "保存", "", "mnuPopABCText_SaveClick", "", 0},
        // The first two share a tag; each still runs its own location type.
        {"mnuPopABCText_SetLyricVerseHorzLocation_Type0", "mnuPopABCText_SetLyricVerseHorzLocation", "方式0（@@）", "",
         "Operation_LyricVersePrefix_SetHorzLocation", "0|true", 1},
        {"mnuPopABCText_SetLyricVerseHorzLocation_Type1", "mnuPopABCText_SetLyricVerseHorzLocation", "方式1（@B,N）",
         "", "Operation_LyricVersePrefix_SetHorzLocation", "1|true", 1},
        {"mnuPopABCText_SetAttachmentsHorzLocation_Barline_Type0", "mnuPopABCText_SetAttachmentsHorzLocation",
         "小节线：方式0（@@）", "", "Operation_Attachments_SetHorzLocation_AttachToBarline", "1|true", 0},
    };
    for (const TrecCase& c : cases)
    {
        const TrecZvk4MenuItemDef* row = FindRow(c.Name);
        // ASSERT ends the test here, since the lines below read through the pointer.
        ASSERT_NE(row, nullptr) << c.Name;
        // EXPECT_STREQ compares characters where EXPECT_EQ would compare addresses. It also tells
        // a null pointer from "", so an unused text field of a sampled row has to be "".
        EXPECT_STREQ(row->Parent, c.Parent) << c.Name;
        EXPECT_STREQ(row->Caption, c.Caption) << c.Name;
        EXPECT_STREQ(row->ShortCut, c.ShortCut) << c.Name;
        EXPECT_STREQ(row->Command, c.Command) << c.Name;
        EXPECT_STREQ(row->Args, c.Args) << c.Name;
        EXPECT_EQ(row->Tag, c.Tag) << c.Name;
        EXPECT_EQ(row->Kind, mikPlain) << c.Name;
    }
    // The menus' item counts and the order of the page menu's first items.
    const auto countIn = [](const char* AParent)
    {
        // Counts direct children, with separators and sub-menu rows included. Items inside a
        // sub-menu have that sub-menu as parent and do not add to the top menu's number.
        int n = 0;
        for (const TrecZvk4MenuItemDef& row : Rows())
            n += qstrcmp(row.Parent, AParent) == 0 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(countIn("PopupMenu_PageMode"), 15);
    EXPECT_EQ(countIn("PopupMenu_LayoutMode"), 33);
    EXPECT_EQ(countIn("PopupMenu_ABCText"), 24);
    // These are positions in the whole table, not within one menu, so the page menu's rows have to
    // come first in the table for both lines to hold.
    EXPECT_STREQ(Rows()[0].Name, "mnuPopPage_ToggleAuxlnfo");
    EXPECT_STREQ(Rows()[2].Name, "mnuPopPage_ToStandardMode");
}

// Adds the text page's widgets and the running of rows by name to the base fixture. The two widget
// pointers are null until ToTextPage has run and belong to the window, so they must not be used
// after it is gone.
class PageLayoutTextMenusWindowTest : public TMainWindowFixture
{
protected:
    void TearDown() override
    {
        // The hook is static and outlives the test, while the lambda a test installs refers to
        // that test's local variables. Clearing it before the base class tears down keeps it from
        // being called with references to dead locals.
        TFormZvk4Main::OpenInTextEditorHook = nullptr;
        TMainWindowFixture::TearDown();
    }

    static bool Run(TFormZvk4Main* w, const char* AItem)
    {
        const TrecZvk4MenuItemDef* row = FindRow(AItem);
        // EXPECT_NE records the failure but does not return, hence the null test in the next line.
        // A mistyped item name therefore still fails a test that expects false from Run.
        EXPECT_NE(row, nullptr) << AItem;
        return row && w->RunKeyCommand(CommandOf(*row));
    }

    // The window on its text page, the text highlighted and read-only.
    void ToTextPage(TFormZvk4Main* w)
    {
        FPages = w->findChild<QTabWidget*>(QStringLiteral("PageControl"));
        FText = w->findChild<QTextEdit*>(QStringLiteral("ABCTextView"));
        // A failed ASSERT in this helper returns from the helper alone; the calling test is marked
        // as failed but goes on with its next line.
        ASSERT_NE(FPages, nullptr);
        ASSERT_NE(FText, nullptr);
        FPages->setCurrentIndex(1);
        // Handles the events queued by the page change, so that the state checked next is the
        // settled one.
        QCoreApplication::processEvents();
        // Later steps build on this state: the highlight item is a toggle, so running it once
        // makes the text editable only if it was read-only before.
        ASSERT_TRUE(FText->isReadOnly());
    }

    // The first occurrence of AText selected in the text page.
    void Select(const QString& AText)
    {
        // An index in the plain text can serve as a cursor position, because both count UTF-16
        // units and a paragraph break takes one position in each.
        const int at = int(FText->toPlainText().indexOf(AText));
        ASSERT_GE(at, 0);
        QTextCursor c(FText->document());
        // The first call moves anchor and position together, the second drags the position alone.
        // With "1 2" found at 40, the selection runs from 40 to 43.
        c.setPosition(at);
        c.setPosition(at + int(AText.size()), QTextCursor::KeepAnchor);
        // The cursor built above is separate from the widget's own; the selection reaches the
        // editor with this call.
        FText->setTextCursor(c);
    }

    QTabWidget* FPages = nullptr;
    QTextEdit* FText = nullptr;
};

// From the page and the layout mode, "切换到标准模式" lands in the standard mode, not the extend mode.
TEST_F(PageLayoutTextMenusWindowTest, ToStandardModeFromPageAndLayoutLandsInStandard)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    const struct
    {
        TZvk4EditMode Mode;
        const char* Item;
    } cases[] = {{emPage, "mnuPopPage_ToStandardMode"}, {emLayout, "mnuPopLayout_ToStandardMode"}};
    for (const auto& c : cases)
    {
        // Set anew in each round, because the round before ended in the standard mode.
        ASSERT_TRUE(w->Operation_SetEditMode(c.Mode));
        ASSERT_EQ(w->EditMode(), c.Mode);
        // Both rows run the command that toggles between standard and extend. Started from a mode
        // outside that pair, it has to choose standard.
        EXPECT_TRUE(Run(w, c.Item));
        EXPECT_EQ(w->EditMode(), emStandard) << c.Item;
    }
}

// While the text is highlighted (read-only) every editing item refuses with the message and the
// text stays byte for byte; copying works. With the highlight off the same paste goes in.
TEST_F(PageLayoutTextMenusWindowTest, EditingItemsRefuseWhileHighlightedAndWorkAfterwards)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    ToTextPage(w);
    const QString before = Text(w);
    Select(QStringLiteral("1 2"));
    // Differs from the selected text on purpose: a paste that got through would change the
    // document, and a cut that got through would leave "1 2" here.
    QGuiApplication::clipboard()->setText(QStringLiteral("5 6"));

    const char* const cEditing[] = {"mnuPopABCText_Paste", "mnuPopABCText_Cut", "mnuPopABCText_Delete",
                                    "mnuPopABCText_PasteAll", "mnuPopABCText_Reload"};
    for (const char* item : cEditing)
    {
        // Cleared for each item, so the comparison with a one-entry list shows that this very item
        // gave the message, and gave it once.
        Messages.clear();
        EXPECT_FALSE(Run(w, item)) << item;
        EXPECT_EQ(Messages, QStringList{QStringLiteral("请先取消语法高亮.")}) << item;
        EXPECT_EQ(Text(w), before) << item;
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("5 6")) << "the refused cut copied nothing";

    // Copy works read-only and takes the selection.
    EXPECT_TRUE(Run(w, "mnuPopABCText_Copy"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1 2"));
    EXPECT_TRUE(Run(w, "mnuPopABCText_CopyAll"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), before);

    // The highlight off, paste replaces the selection in the editor.
    EXPECT_TRUE(Run(w, "mnuPopABCText_SynHighlight"));
    ASSERT_FALSE(FText->isReadOnly());
    // Selected again, so the paste has a known target whatever the toggle did to the cursor. The
    // clipboard is refilled too, as it holds the whole text after the copy-all step.
    Select(QStringLiteral("1 2"));
    QGuiApplication::clipboard()->setText(QStringLiteral("5 6"));
    Messages.clear();
    EXPECT_TRUE(Run(w, "mnuPopABCText_Paste"));
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_TRUE(Text(w).contains(QStringLiteral("5 6 3 4 |"))) << Text(w).toStdString();
    // Taking "6 3" out of "5 6 3 4 |" leaves the blanks on both sides, hence the two spaces
    // expected between 5 and 4.
    Select(QStringLiteral("6 3"));
    EXPECT_TRUE(Run(w, "mnuPopABCText_Delete"));
    EXPECT_TRUE(Text(w).contains(QStringLiteral("5  4 |"))) << Text(w).toStdString();
}

// Paste all puts the clipboard's text in place of the whole text; an empty clipboard changes nothing.
TEST_F(PageLayoutTextMenusWindowTest, PasteAllReplacesTheWholeText)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    ToTextPage(w);
    ASSERT_TRUE(Run(w, "mnuPopABCText_SynHighlight"));
    const QString before = Text(w);
    // With nothing on the clipboard the item has to return false and must not empty the document.
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(Run(w, "mnuPopABCText_PasteAll"));
    EXPECT_EQ(Text(w), before);

    // Made from the current text with one line exchanged, so the pasted whole still has its header
    // and sections.
    QString other = before;
    other.replace(QStringLiteral("1 2 3 4 |"), QStringLiteral("7 7 7 7 |"));
    QGuiApplication::clipboard()->setText(other);
    EXPECT_TRUE(Run(w, "mnuPopABCText_PasteAll"));
    EXPECT_EQ(Text(w), other);
}

// "重新加载" reads the opened file again through the loader: a UTF-16 file with a byte-order
// mark (either order) changed on disk comes back equal to what was written.
TEST_F(PageLayoutTextMenusWindowTest, ReloadReadsUtf16FilesWithByteOrderMarkBackEqual)
{
    const QString file = WriteVoiceDoc({QStringLiteral("1 2 3 4 |")}, QStringLiteral("歌.zvkabc"));
    ASSERT_FALSE(file.isEmpty());
    TFormZvk4Main* w = OpenShown(file);
    ToTextPage(w);
    // Reload is among the items that refuse while the text is highlighted, so the highlight has to
    // go first.
    ASSERT_TRUE(Run(w, "mnuPopABCText_SynHighlight"));

    // The title holds a sign outside the basic plane, which takes two UTF-16 units, and empty
    // lines stand in the middle and at the end; all of it has to come back.
    const QStringList lines{ABC_StandardFirstLine(), QString(),
                            QStringLiteral(".Title"),
                            QStringLiteral("Title = 欢乐颂 𝄞"),
                            QStringLiteral("KeyAndMeters = {1=C,4/4}"),
                            QString(),
                            QStringLiteral(".Voice"),
                            QStringLiteral("3 3 4 5 |"),
                            QString()};
    const QByteArray little = ABC_EncodeFileLines(lines);
    QByteArray big("\xFE\xFF");
    // Starts behind the two bytes of the mark, which big already has in its own order, and swaps
    // the bytes inside each unit: "1" is 31 00 in little and 00 31 in big endian. The order of the
    // units stays, so surrogate pairs remain intact.
    for (qsizetype i = 2; i + 1 < little.size(); i += 2)
        big.append(little[i + 1]).append(little[i]);
    const struct
    {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {{"UTF-16LE", little}, {"UTF-16BE", big}};
    for (const auto& c : cases)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(c.Bytes), c.Bytes.size());
        // Closed before the reload, so that the written bytes have left the buffer when the window
        // opens the file.
        f.close();
        Messages.clear();
        EXPECT_TRUE(Run(w, "mnuPopABCText_Reload")) << c.Name;
        // Compared as lists of lines, which leaves the kind of line break out of the result.
        EXPECT_EQ(ABC_SplitTextToLines(Text(w)), lines) << c.Name << ": " << Text(w).toStdString();
        // After a reload the editor and the file agree, so the document must not count as
        // modified.
        EXPECT_FALSE(w->ABCSynRichEdit()->MyModified) << c.Name;
        EXPECT_TRUE(Messages.isEmpty()) << c.Name;
    }
}

// "保存" writes the editor's text to the opened file through the saver (UTF-16LE with its mark).
TEST_F(PageLayoutTextMenusWindowTest, SaveWritesTheEditorTextOrSaysItWasNeverSaved)
{
    const QString file = WriteVoiceDoc({QStringLiteral("1 2 3 4 |")});
    ASSERT_FALSE(file.isEmpty());
    TFormZvk4Main* w = OpenShown(file);
    ToTextPage(w);
    ASSERT_TRUE(Run(w, "mnuPopABCText_SynHighlight"));
    Select(QStringLiteral("1 2"));
    // textCursor() returns a copy, but the copy edits the same document and carries the selection:
    // "1 2" gives way to "乐 5", and the line becomes "乐 5 3 4 |".
    FText->textCursor().insertText(QStringLiteral("乐 5"));
    const QString edited = Text(w);
    ASSERT_NE(edited.indexOf(QStringLiteral("乐 5 3 4 |")), -1);

    Messages.clear();
    EXPECT_TRUE(Run(w, "mnuPopABCText_Save"));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("已保存.")});
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The raw bytes are checked first for the mark; the loader then reads the file for the
    // comparison of the text.
    EXPECT_TRUE(f.readAll().startsWith("\xFF\xFE"));
    QStringList read;
    ASSERT_TRUE(ABC_ReadFileLines(file, read));
    EXPECT_EQ(read.join(QLatin1Char('\r')), ABC_SplitTextToLines(edited).join(QLatin1Char('\r')));
}

// A window created without a file has no name to save under, so the item has to return false, say
// so and write nothing.
TEST_F(PageLayoutTextMenusWindowTest, SaveOfAnUntitledDocumentSaysItWasNeverSaved)
{
    TFormZvk4Main* w = Create();
    w->FormActivate();
    // Listed after activation, so files that the start itself may create do not count as a result
    // of the save.
    const QStringList before = QDir(FDir.path()).entryList(QDir::Files);
    Messages.clear();
    EXPECT_FALSE(Run(w, "mnuPopABCText_Save"));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("操作失败：从未保存过.")});
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), before);
}

// "记事本查看" opens the saved file in the text editor; unsaved changes or a failed start are told.
TEST_F(PageLayoutTextMenusWindowTest, ViewInTextEditorNeedsASavedDocument)
{
    const QString file = WriteVoiceDoc({QStringLiteral("1 2 3 4 |")});
    ASSERT_FALSE(file.isEmpty());
    TFormZvk4Main* w = OpenShown(file);
    QStringList opened;
    // Captured by reference, so changing it later makes the installed hook report a failed start
    // without installing it again.
    bool bStarts = true;
    TFormZvk4Main::OpenInTextEditorHook = [&](const QString& AFileName)
    {
        opened << AFileName;
        return bStarts;
    };
    Messages.clear();
    EXPECT_TRUE(Run(w, "mnuPopABCText_ViewByNotepad"));
    EXPECT_EQ(opened, QStringList{file});
    EXPECT_TRUE(Messages.isEmpty());

    bStarts = false;
    EXPECT_FALSE(Run(w, "mnuPopABCText_ViewByNotepad"));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("操作失败.")});

    opened.clear();
    Messages.clear();
    // Sets the modified state without touching the text. As opened stays empty, the refusal has to
    // come before the editor is started, and its message differs from that of a failed start.
    w->ABCSynRichEdit()->MyUpdateModifiedStatus(true);
    EXPECT_FALSE(Run(w, "mnuPopABCText_ViewByNotepad"));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(Messages, QStringList{QStringLiteral("乐谱文件已修改还未保存. 请保存后再操作.")});
}

// "查看乐谱" goes back to the score page; "删除空行" leaves runs of empty lines two long.
TEST_F(PageLayoutTextMenusWindowTest, ViewScoreAndRemoveBlankLines)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |"), QString(), QString(), QString(), QString(),
                                       QString(), QStringLiteral("5 6 7 1 |")});
    ASSERT_NE(w, nullptr);
    ToTextPage(w);
    // Runs with the highlight still on: unlike the editing items tested above, this one may change
    // the read-only text.
    EXPECT_TRUE(Run(w, "mnuPopABCText_RemoveBlankLines"));
    // Five empty lines between the two voice lines are six line ends; two empty lines remain,
    // which are three.
    EXPECT_TRUE(Text(w).contains(QStringLiteral("1 2 3 4 |\r\r\r5 6 7 1 |"))) << Text(w).toStdString();
    EXPECT_TRUE(Run(w, "mnuPopABCText_ViewScore"));
    EXPECT_EQ(FPages->currentIndex(), 0);
}

// The repair reports what it found and the invalid lines; a repair is one undo step, a clean
// text adds none.
TEST_F(PageLayoutTextMenusWindowTest, FixABCTextReportsAndRepairsAsOneUndoStep)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    const QString clean = Text(w);
    const int steps = Steps(w);
    Messages.clear();
    EXPECT_TRUE(w->RunKeyCommand(TrecZvk4KeyCommand{QStringLiteral("Operation_FixABCText"), {}, {}}));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("检测第一行：没有问题."))) << Messages[0].toStdString();
    // The middle of the message is left unchecked; what counts is the finding for the first line
    // at the start and the number of invalid lines at the end.
    EXPECT_TRUE(Messages[0].endsWith(QStringLiteral("\r\n\r\nInvalidLines = 0"))) << Messages[0].toStdString();
    EXPECT_EQ(Text(w), clean);
    EXPECT_EQ(Steps(w), steps);

    w->ABCSynRichEdit()->SetFirstLine(QStringLiteral("not a header"));
    Messages.clear();
    EXPECT_TRUE(w->RunKeyCommand(TrecZvk4KeyCommand{QStringLiteral("Operation_FixABCText"), {}, {}}));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("检测第一行：发现问题，已经修复."))) << Messages[0].toStdString();
    EXPECT_EQ(Text(w), clean);
    // Breaking the first line and repairing it cost one undo step together, although the text is
    // the same as at the start.
    EXPECT_EQ(Steps(w), steps + 1);
}

} // namespace
