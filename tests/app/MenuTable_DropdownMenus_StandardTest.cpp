// The drop-down menus of the standard-mode tool buttons: their rows against the registry, a
// sample of rows per menu, and the shared click handlers run by name on a window.

#include "app/TFormZvk4Main.h"
#include "app/ZvkMenuTable.h"
#include "app/ZvkWindowCommands.h"
#include "tests/app/MainWindowFixture.h"

#include "dialogs/TZvk4FormEditOptions_Chord.h"
#include "dialogs/TZvk4FormEditTextFonts.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4DocOptionsParam_DrumPitchChar.h"
#include "io/ZvkWebAddresses.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QUrl>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

// Menus that rows may name as parent although the table has no row for them. A new top-level menu
// must be added here or the parent check fails for its rows, and a name listed here without rows
// fails the filled check.
const char* const cMenus[] = {"DropdownMenu_OctaveShift",    "DropdownMenu_Barlines",   "DropdownMenu_Meters",
                              "DropdownMenu_Notes",          "DropdownMenu_GraceAndChord", "DropdownMenu_ArcAndFangiZi",
                              "DropdownMenu_Lyric",          "DropdownMenu_Text",       "DropdownMenu_AttachBranch",
                              "DropdownMenu_DongTaiPu",      "DropdownMenu_LastOperation_S"};

// Decodes as UTF-8 because captions and some arguments hold Chinese text, which a Latin-1
// conversion would garble.
QString Str(const char* AText)
{
    return QString::fromUtf8(AText);
}

// Gives a null pointer for an unknown name, so callers test the result before reading it.
// Separators share the empty name and cannot be told apart this way.
const TrecZvk4MenuItemDef* FindRow(const QString& AName)
{
    return MenuTable_FindRow(MenuTable_DropdownMenus_Standard(), AName);
}

} // namespace

TEST(MenuTable_DropdownMenus_StandardTest, RowsNameRegisteredCommandsAndKnownContainers)
{
    // Kept as a list, not a set, because the count at the end of the test must still see a name
    // that occurs twice.
    const QStringList registered = TFormZvk4Main::KeyCommands_All();
    QSet<QString> containers;
    for (const char* menu : cMenus)
        containers << Str(menu);
    // Sub-menus are collected in a pass of their own, so a row may name a parent whose own row
    // stands further down the table.
    for (const TrecZvk4MenuItemDef& row : MenuTable_DropdownMenus_Standard())
        if (row.Kind == mikSubmenu)
            containers << Str(row.Name);

    // A std::set because its insert reports through the second member whether the name was new.
    std::set<std::string> names;
    QSet<QString> filledContainers;
    for (const TrecZvk4MenuItemDef& row : MenuTable_DropdownMenus_Standard())
    {
        const std::string name = row.Name;
        // A parent that is neither in cMenus nor a sub-menu row would leave the item without a
        // menu to sit in.
        EXPECT_TRUE(containers.contains(Str(row.Parent))) << name << " in " << row.Parent;
        filledContainers << Str(row.Parent);
        // Separators leave the loop before the uniqueness check, since they all carry the same
        // empty name and the second one would otherwise count as a duplicate.
        if (row.Kind == mikSeparator)
        {
            EXPECT_EQ(name, "");
            EXPECT_STREQ(row.Caption, "-");
            EXPECT_STREQ(row.Command, "");
            continue;
        }
        EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
        EXPECT_STRNE(row.Caption, "") << name;
        // A sub-menu row only opens its items, so it must name no command and skips the lookup
        // among the registered ones.
        if (row.Kind == mikSubmenu)
        {
            EXPECT_STREQ(row.Command, "") << name;
            continue;
        }
        const QString command = Str(row.Command);
        EXPECT_TRUE(registered.contains(command)) << name << " names " << row.Command;
        // Works in both directions: a radio row with group 0 compares true with false and fails,
        // and so does a plain row with a group number.
        EXPECT_EQ(row.Kind == mikRadio, row.RadioGroup != 0) << name;
    }
    // Every menu and sub-menu has items, and nothing of this family is registered twice.
    for (const QString& container : containers)
        EXPECT_TRUE(filledContainers.contains(container)) << container.toStdString();
    // The count must be exactly one, so an entry that never reached the full list (0) fails just
    // like one listed twice (2).
    for (const TKeyCommandEntry& entry : WindowCommands_DropdownMenus_Standard())
        EXPECT_EQ(registered.count(QString::fromLatin1(entry.Name)), 1) << "registered twice: " << entry.Name;
}

TEST(MenuTable_DropdownMenus_StandardTest, SampleRowsPerMenu)
{
    // Expected values of one row. RadioGroup and Flags are left out here; the next test looks at
    // those over the whole table.
    struct TCase
    {
        const char* Name;
        const char* Parent;
        const char* Caption;
        const char* ShortCut;
        TZvk4MenuItemKind Kind;
        // In the octave-shift rows the tag repeats the argument, as -2 with "-2" and 5 with "5";
        // the other samples have tag 0.
        int Tag;
        const char* Command;
        // The command's arguments in one string, parted by '|': "blsDashed|false|false|0" stands
        // for four arguments. An empty string means a call without arguments.
        const char* Args;
    };
    // Names are matched letter for letter, so a row renamed in the table must be renamed here too.
    // Parents such as N92 and N174 are sub-menu rows, not entries of cMenus.
    const TCase cases[] = {
        {"DropdownMenu_OctaveShift_2Down", "DropdownMenu_OctaveShift", "降低2个八度", "", mikRadio, -2,
         "SetNoteButtonOctaveShift", "-2"},
        {"DropdownMenu_OctaveShift_Remark", "DropdownMenu_OctaveShift", "相关说明", "", mikPlain, 5,
         "mnuNoteButtonOctaveShiftClick", "5"},
        {"DropdownMenu_Barlines_Dashed", "DropdownMenu_Barlines", "虚线", "", mikPlain, 0,
         "Operation_InsertOrChangeBarline_WithMultiDotsRepeat_Caret", "blsDashed|false|false|0"},
        {"DropdownMenu_Barlines_5DotsRepeat_End", "DropdownMenu_Barlines", "反复结束 - 5个点", "", mikPlain, 0,
         "Operation_InsertOrChangeBarline_WithMultiDotsRepeat_Caret", "blsNormal|true|false|5"},
        {"DropdownMenu_Meters_Freedom", "DropdownMenu_Meters", "散板", "", mikPlain, 0, "Operation_InsertSymbol_Meter",
         "0/4"},
        {"DropdownMenu_Meters_12_8", "DropdownMenu_Meters", "12/8", "", mikPlain, 0, "Operation_InsertSymbol_Meter",
         "12/8"},
        {"DropdownMenu_Meters_Any", "DropdownMenu_Meters", "任意拍号…", "Ctrl+M", mikPlain, 0,
         "Operation_InsertMeter_WithDialog", ""},
        {"DropdownMenu_Notes_DurationDown", "DropdownMenu_Notes", "减小时值", "", mikPlain, 0,
         "Operation_ChangeNote_ToggleDuration_Caret", "true|false"},
        {"DropdownMenu_Notes_Accidental_Natural", "DropdownMenu_Notes_Accidental", "还原号", "", mikPlain, 0,
         "Operation_ChangeNote_SetAccidental_CaretOrSelection", "ssNatural|false"},
        {"DropdownMenu_Notes_DownHalf", "N92", "降低半音", "", mikPlain, 0,
         "Operation_Transpose_CaretOrSelection_WithoutDialog", "-1|true|true"},
        {"DropdownMenu_Notes_Articulation_YanChangYin", "DropdownMenu_Notes_Articulation", "延长音", "", mikPlain, 0,
         "Operation_AddOrRemoveArticulation", "mfsaYanYin|false"},
        {"DropdownMenu_Notes_Hide_All", "DropdownMenu_Notes_Hide", "隐藏(全部)", "", mikPlain, 0,
         "Operation_ChangeHideLevel_Selection", "TrecSymbolHideLevel.CreateAll"},
        {"DropdownMenu_Notes_UnderlineConnect_Toggle", "DropdownMenu_Notes_UnderlineConnect", "修改", "Ctrl+U",
         mikPlain, 0, "Operation_ModifyUnderlineConnect_CaretOrSelection", ""},
        {"DropdownMenu_Notes_UnderlineConnect_SpecialMeter", "DropdownMenu_Notes_UnderlineConnect", "特殊拍子…", "",
         mikPlain, 0, "Operation_SetUnderlineGroup_Selection_WithDialog", ""},
        {"DropdownMenu_Notes_DrumFont", "DropdownMenu_Notes", "设置锣鼓经", "", mikPlain, 0, "DropdownMenu_NotesClick",
         "DropdownMenu_Notes_DrumFont"},
        {"DropdownMenu_GraceAndChord_RightGrace_FromSelection", "DropdownMenu_GraceAndChord", "转换选区到后倚音",
         "Shift+F2", mikPlain, 0, "Operation_ConvertSelectionToRightGrace", ""},
        {"DropdownMenu_GraceAndChord_Chord_GlobalEdit", "DropdownMenu_GraceAndChord", "设置和弦参数", "", mikPlain, 0,
         "Operation_EditOptions_Chord", ""},
        {"DropdownMenu_GranceAndChord_Help", "DropdownMenu_GraceAndChord", "相关说明", "", mikPlain, 0,
         "DropdownMenu_GraceAndChordClick", "DropdownMenu_GranceAndChord_Help"},
        {"DropdownMenu_ArcAndFangiZi_AttachFangZi_AddRight", "DropdownMenu_ArcAndFangiZi", "添加特殊房子-右半边", "",
         mikPlain, 0, "Operation_AddAttachFangZi_New_FromCaretOrSelection_Auto", "lscsRight|true"},
        {"DropdownMenu_ArcAndFangiZi_AddArcToFitLyirc", "DropdownMenu_ArcAndFangiZi", "根据歌词反加弧线",
         "Ctrl+Shift+F4", mikPlain, 0, "Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse", "true|true"},
        {"DropdownMenu_Lyric_Lock", "DropdownMenu_Lyric", "锁定歌词", "Alt+F8", mikPlain, 0,
         "SelectLyricLockMode_WithDialog", ""},
        {"DropdownMenu_Lyric_BreakLyricVerse", "DropdownMenu_Lyric", "分解歌词", "Shift+F8", mikPlain, 0,
         "DropdownMenu_LyricClick", "DropdownMenu_Lyric_BreakLyricVerse"},
        {"DropdownMenu_Text_AddChordName", "DropdownMenu_Text", "添加和弦名称…", "Ctrl+W", mikPlain, 0,
         "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple", "3"},
        {"DropdownMenu_Text_FavoriteKeys", "DropdownMenu_Text", "符号收藏夹", "", mikPlain, 0,
         "mnuViewPanel_FavoriteKeysClick", ""},
        {"DropdownMenu_AttachBranch_Add_Inline", "DropdownMenu_AttachBranch", "添加临时声部-在线编辑…",
         "Ctrl+Shift+F11", mikPlain, 0, "Operation_AddAttachBranch_WithinSymbolEdit", ""},
        {"DropdownMenu_DongTaiPu_Exsamples_URL", "DropdownMenu_DongTaiPu", "动态谱范例-官网", "", mikPlain, 0,
         "DropdownMenu_DongTaiPuClick", "DropdownMenu_DongTaiPu_Exsamples_URL"},
        {"DropdownMenu_DongTaiPu_TempoChangeSymbol_Hide", "N174", "隐藏", "", mikPlain, 0,
         "mnuMp3SynchTools_TempoChangeSymbol_HideClick", ""},
        {"DropdownMenu_DongTaiPu_Instruction_Pdf", "DropdownMenu_DongTaiPu", "动态谱图文教程", "", mikPlain, 0,
         "LoadHelpFile", "ZVK图文教程-播放、动态谱"},
        {"DropdownMenu_LastOperation_S_AddDoReMi", "DropdownMenu_LastOperation_S", "添加唱名", "", mikRadio, 0,
         "Operation_AddDoReMi_WithDialog", "true|true|false"},
        {"DropdownMenu_LastOperation_S_SpeedEntry", "DropdownMenu_LastOperation_S", "演奏出谱", "", mikRadio, 0,
         "Operation_SpeedEntry", "false"},
    };
    for (const TCase& c : cases)
    {
        // Puts the row's name into each failure below, as the comparisons themselves do not print
        // it.
        SCOPED_TRACE(c.Name);
        const TrecZvk4MenuItemDef* row = FindRow(Str(c.Name));
        // Must be an ASSERT because the next lines read through the pointer. One missing row
        // therefore ends the test, and the cases after it are not compared.
        ASSERT_NE(row, nullptr);
        // EXPECT_STREQ compares the characters; EXPECT_EQ on two char pointers would compare
        // addresses. Caption and Args are turned into QString instead, so that Chinese text is
        // compared as decoded characters.
        EXPECT_STREQ(row->Parent, c.Parent);
        EXPECT_EQ(Str(row->Caption), Str(c.Caption));
        EXPECT_STREQ(row->ShortCut, c.ShortCut);
        EXPECT_EQ(row->Kind, c.Kind);
        EXPECT_EQ(row->Tag, c.Tag);
        EXPECT_STREQ(row->Command, c.Command);
        EXPECT_EQ(Str(row->Args), Str(c.Args));
    }
}

TEST(MenuTable_DropdownMenus_StandardTest, RadioGroupsAndTheirStartState)
{
    // The octave-shift items in display order with their tags; only the reset item checked.
    QList<int> tags;
    QStringList checked;
    std::set<int> groups;
    for (const TrecZvk4MenuItemDef& row : MenuTable_DropdownMenus_Standard())
    {
        // Separators are left out, otherwise their tags would stand between the real ones. The
        // remark item is not a radio item but has tag 5, so it counts here and not among the
        // groups.
        if (Str(row.Parent) == QLatin1String("DropdownMenu_OctaveShift") && row.Kind != mikSeparator)
            tags << row.Tag;
        if (Str(row.Parent) == QLatin1String("DropdownMenu_OctaveShift") && row.Kind == mikRadio)
            groups.insert(row.RadioGroup);
        // Looks at all rows, not just the octave-shift ones, so a start check given to an item of
        // another menu also breaks the expected list. Flags is a bit mask, hence the & test.
        if (row.Flags & mifChecked)
            checked << Str(row.Name);
    }
    // The list comparison includes the order, so moving a row in the table fails here even when
    // its tag is right.
    EXPECT_EQ(tags, QList<int>({2, 1, 0, -1, -2, 5}));
    // One shared group number is what makes the five shift items exclude each other.
    EXPECT_EQ(groups.size(), 1u);
    EXPECT_EQ(checked, QStringList{QStringLiteral("DropdownMenu_OctaveShift_Reset")});

    // The repeat menu's seven commands form one group; its help item is no part of it.
    int radios = 0;
    for (const TrecZvk4MenuItemDef& row : MenuTable_DropdownMenus_Standard())
        if (Str(row.Parent) == QLatin1String("DropdownMenu_LastOperation_S") && row.Kind == mikRadio)
            ++radios;
    EXPECT_EQ(radios, 7);
    EXPECT_EQ(FindRow(QStringLiteral("DropdownMenu_LastOperation_S_Help"))->Kind, mikPlain);
}

namespace
{

// Runs rows on a real window and records the effects that would otherwise leave the program:
// commands run, questions asked and addresses opened. Messages come from the base fixture. The
// hooks are static and capture this, so they must not outlive the test object.
class MenuTable_DropdownMenus_StandardWindowTest : public TMainWindowFixture
{
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        // Records name and arguments as text, for example "SetNoteButtonOctaveShift(2)", in the
        // order in which the commands ran.
        TFormZvk4Main::KeyCommandHook = [this](const TrecZvk4KeyCommand& C) { Commands << C.ToText(); };
        // Answers a yes/no question at once, so no box waits for a user. The title goes in front
        // of the text with a colon, which is why expected questions begin with "询问:".
        TFormZvk4Main::YesNoHook = [this](const QString& AText, const QString& ATitle)
        {
            Questions << ATitle + QLatin1Char(':') + AText;
            return bAnswerYes;
        };
        // Reports success without passing the address on, so no browser or file manager starts
        // during the test.
        TQXMyUtilsWindows::UrlOpenerHook = [this](const QUrl& AUrl)
        {
            Opened << AUrl.toString();
            return true;
        };
    }

    // Also clears hooks that single tests set. Those capture counters local to the test body, and
    // a later call would write to variables that are gone. GoogleTest calls TearDown after a
    // failed ASSERT too, so clearing here covers tests that stop early.
    void TearDown() override
    {
        TFormZvk4Main::KeyCommandHook = nullptr;
        TFormZvk4Main::YesNoHook = nullptr;
        TFormZvk4Main::EditTextFontsHook = nullptr;
        TFormZvk4Main::EditOptionsChordHook = nullptr;
        TQXMyUtilsWindows::UrlOpenerHook = nullptr;
        // The name must equal the one given to SetAnswer in the font test, or that answer stays
        // registered for later tests.
        TZvk4DialogSeam::Clear(QStringLiteral("TZvk4FormEditOptions_DrumPitchChar"));
        TMainWindowFixture::TearDown();
    }

    // The row's command run by name, as the menu runs it.
    static bool RunRow(TFormZvk4Main* w, const QString& AItemName)
    {
        // An unknown name gives the same false as a refused command. A test expecting false should
        // therefore also look at the messages, questions or counters, so that a mistyped name does
        // not pass.
        const TrecZvk4MenuItemDef* row = FindRow(AItemName);
        if (!row)
            return false;
        return w->RunKeyCommand(MenuTable_CommandOfRow(*row));
    }

    // Goes past the table, so a test can send names and arguments that no row contains.
    static bool Run(TFormZvk4Main* w, const QString& AName, const QStringList& AArgs)
    {
        TrecZvk4KeyCommand command;
        command.Name = AName;
        command.Args = AArgs;
        return w->RunKeyCommand(command);
    }

    // Sets an empty selection to the right of one element, counted from zero. Barlines count as
    // elements: in "1 2 3 4 | 5 6 7 1 $" index 1 is the note 2 and index 4 the first barline.
    static void CaretRightOf(TFormZvk4Main* w, int ABasicIndex)
    {
        TrecZvk4Selection s;
        s.InitializeToEmpty(ABasicIndex, true);
        w->SetSelection(s);
    }

    // WriteOnly truncates, so each call replaces the previous setting. The file is closed when f
    // goes out of scope, before the command reads it. ASSERT_TRUE needs a void function and on
    // failure leaves this helper only, not the calling test.
    void WriteWebAddresses(const QString& ALine)
    {
        QFile f(WebAddresses_FileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ALine.toUtf8() + "\n");
    }

    QStringList Commands;
    QStringList Questions;
    QStringList Opened;
    // Starts as No, so a test has to set it before anything behind a question can happen.
    bool bAnswerYes = false;
};

} // namespace

TEST_F(MenuTable_DropdownMenus_StandardWindowTest, EveryHelpItemShowsItsOwnTextAndChangesNothing)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 | 5 6 7 1 $"));
    ASSERT_NE(w, nullptr);
    // Taken once before the loop; the comparison at the end then covers all help items together.
    const QString text = Text(w);
    const int steps = Steps(w);
    QSet<QString> texts;
    int helpItems = 0;
    for (const TrecZvk4MenuItemDef& row : MenuTable_DropdownMenus_Standard())
    {
        const QString item = Str(row.Name);
        const QString help = TFormZvk4Main::DropdownMenus_Standard_HelpText(item);
        // The help text function decides which rows are help items, so a new help row is covered
        // without a change here.
        if (help.isEmpty())
            continue;
        SCOPED_TRACE(row.Name);
        ++helpItems;
        // Cleared for each item so that the exact comparison below also proves there was a single
        // message.
        Messages.clear();
        EXPECT_TRUE(RunRow(w, item));
        EXPECT_EQ(Messages, QStringList{help});
        // Two items with the same text would mean that one of them shows the help of another.
        EXPECT_FALSE(texts.contains(help)) << "the same text twice";
        texts << help;
    }
    // Without a lower bound the test would pass with no checks made if the help text function
    // returned nothing for all rows.
    EXPECT_GT(helpItems, 50);
    EXPECT_TRUE(Questions.isEmpty());
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_EQ(Text(w), text);
    EXPECT_EQ(Steps(w), steps);
}

TEST_F(MenuTable_DropdownMenus_StandardWindowTest, SharedHandlersRefuseItemsOfOtherMenus)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 $"));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->DropdownMenu_NotesClick(QStringLiteral("DropdownMenu_Lyric_Help")));
    // This name does carry the lyric menu's prefix, yet the lyric handler refuses it: the prefix
    // alone does not make an item one of the handler's own.
    EXPECT_FALSE(w->DropdownMenu_LyricClick(QStringLiteral("DropdownMenu_Lyric_AddVerse")));
    EXPECT_FALSE(w->DropdownMenu_DongTaiPuClick(QStringLiteral("DropdownMenu_Text_Font")));
    // The shared handlers need the item's name as argument; a call without it is refused.
    EXPECT_FALSE(Run(w, QStringLiteral("DropdownMenu_TextClick"), {}));
    // Refusal is silent, so a wrong item name shows up only in the false result.
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_TRUE(Questions.isEmpty());
}

TEST_F(MenuTable_DropdownMenus_StandardWindowTest, OctaveShiftItemsByTag)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 $"));
    ASSERT_NE(w, nullptr);
    // -2 to 2 go to the note buttons' setter, the remark tells how, other tags do nothing.
    for (int tag : {2, -2, 0})
        w->mnuNoteButtonOctaveShiftClick(tag);
    // Run through the table, unlike the direct calls above, so the click command itself gets
    // recorded with its tag 5.
    EXPECT_TRUE(RunRow(w, QStringLiteral("DropdownMenu_OctaveShift_Remark")));
    // 3 and -3 lie just outside the accepted range of -2 to 2.
    EXPECT_FALSE(w->mnuNoteButtonOctaveShiftClick(3));
    EXPECT_FALSE(w->mnuNoteButtonOctaveShiftClick(-3));
    // A direct method call is not recorded, only the setter command it goes on to run. That gives
    // three setter entries and one for the remark row; the tags 3 and -3 leave none.
    EXPECT_EQ(Commands, QStringList({QStringLiteral("SetNoteButtonOctaveShift(2)"), QStringLiteral("SetNoteButtonOctaveShift(-2)"),
                                     QStringLiteral("SetNoteButtonOctaveShift(0)"),
                                     QStringLiteral("mnuNoteButtonOctaveShiftClick(5)")}));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("高音")));
}

TEST_F(MenuTable_DropdownMenus_StandardWindowTest, FontItemsAskBeforeTheirDialogs)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 $"));
    ASSERT_NE(w, nullptr);
    const QString text = Text(w);
    int textFonts = 0;
    int drumPitch = 0;
    // Returning false acts as Cancel. The counter shows whether the dialog was reached at all.
    TFormZvk4Main::EditTextFontsHook = [&textFonts](TrecZvk4FormInfo_EditTextFonts&)
    {
        ++textFonts;
        return false;
    };
    // This dialog is answered through the seam, which finds its answer by the form's name and
    // hands it the parameter type given in the template argument.
    TZvk4DialogSeam::SetAnswer<TrecZvk4DocOptionsParam_DrumPitchChar>(
        QStringLiteral("TZvk4FormEditOptions_DrumPitchChar"), [&drumPitch](TrecZvk4DocOptionsParam_DrumPitchChar&)
        {
            ++drumPitch;
            return false;
        });

    // No: no dialog.
    EXPECT_FALSE(RunRow(w, QStringLiteral("DropdownMenu_Text_Font")));
    EXPECT_FALSE(RunRow(w, QStringLiteral("DropdownMenu_Notes_DrumFont")));
    // ASSERT because the two lines below index into the list.
    ASSERT_EQ(Questions.size(), 2);
    EXPECT_EQ(Questions[0], QStringLiteral("询问:此功能位于菜单“编辑-->设置文本字体…”当中. 是否现在就调用？"));
    EXPECT_TRUE(Questions[1].endsWith(QStringLiteral("是否现在就调用“设置锣鼓经”？")));
    EXPECT_EQ(textFonts + drumPitch, 0);

    // Yes: the dialog opens; cancelled, nothing changes.
    bAnswerYes = true;
    // Still false with Yes, because the hooks cancel. Only the counters tell this round from the
    // one before.
    EXPECT_FALSE(RunRow(w, QStringLiteral("DropdownMenu_Text_Font")));
    EXPECT_FALSE(RunRow(w, QStringLiteral("DropdownMenu_Notes_DrumFont")));
    // The counters run over both rounds, so exactly one proves that the No round opened nothing.
    EXPECT_EQ(textFonts, 1);
    EXPECT_EQ(drumPitch, 1);
    EXPECT_EQ(Text(w), text);
}

TEST_F(MenuTable_DropdownMenus_StandardWindowTest, ExamplesPageOnlyFromAWebAddressSetting)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 $"));
    ASSERT_NE(w, nullptr);
    const QString item = QStringLiteral("DropdownMenu_DongTaiPu_Exsamples_URL");

    // No setting: a message naming the file and key, nothing opened.
    QFile::remove(WebAddresses_FileName());
    EXPECT_FALSE(RunRow(w, item));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(TFormZvk4Main::DongTaiPuExamplesAddressKey()));
    EXPECT_TRUE(Opened.isEmpty());

    // Addresses other than http and https are refused with a message.
    struct TCase
    {
        const char* Address;
        bool bOpens;
    };
    // Only the scheme decides: a query such as ?b=1 does no harm, while a local file, a script or
    // a bare program name is refused.
    const TCase cases[] = {{"https://example.org/dongtaipu", true},
                           {"http://example.org/a?b=1", true},
                           {"file:///etc/passwd", false},
                           {"javascript:alert(1)", false},
                           {"calc.exe", false}};
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Address);
        Messages.clear();
        Opened.clear();
        // Writes one line of the form key=address; the file is written anew for each case.
        WriteWebAddresses(TFormZvk4Main::DongTaiPuExamplesAddressKey() + QLatin1Char('=') + Str(c.Address));
        EXPECT_EQ(RunRow(w, item), c.bOpens);
        // An accepted address must arrive unchanged, and a refused one must leave the list empty.
        EXPECT_EQ(Opened, c.bOpens ? QStringList{Str(c.Address)} : QStringList());
        EXPECT_EQ(Messages.size(), c.bOpens ? 0 : 1);
    }
    EXPECT_TRUE(Questions.isEmpty());
}

TEST_F(MenuTable_DropdownMenus_StandardWindowTest, LocalExamplesFolderAfterTheQuestion)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 $"));
    ASSERT_NE(w, nullptr);
    const QString item = QStringLiteral("DropdownMenu_DongTaiPu_Exsamples_Local");
    const QString folder = TFormZvk4Main::DongTaiPuExamplesFolder();
    // The question is only reached with an existing folder; mkpath also succeeds when it is
    // already there.
    ASSERT_TRUE(QDir().mkpath(folder));

    // bAnswerYes is still false, so the question is asked and nothing is opened.
    EXPECT_FALSE(RunRow(w, item));
    ASSERT_EQ(Questions.size(), 1);
    EXPECT_TRUE(Questions[0].startsWith(QStringLiteral("询问:即将打开软件自带的动态谱示范文件夹。 是否打开？\r\n\r\n该文件夹是：")));
    // The question shows the path with the platform's own separators, so the expected path has to
    // be converted as well.
    EXPECT_TRUE(Questions[0].contains(QDir::toNativeSeparators(folder)));
    EXPECT_TRUE(Opened.isEmpty());

    bAnswerYes = true;
    EXPECT_TRUE(RunRow(w, item));
    ASSERT_EQ(Opened.size(), 1);
    // Both sides go through QDir, so a trailing slash does not make equal folders look different.
    EXPECT_EQ(QDir(QUrl(Opened[0]).toLocalFile()).absolutePath(), QDir(folder).absolutePath());

    // A missing folder is told, not opened.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    Opened.clear();
    Messages.clear();
    EXPECT_FALSE(RunRow(w, item));
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_EQ(Messages.size(), 1);
}

TEST_F(MenuTable_DropdownMenus_StandardWindowTest, BarlineAndAccidentalItemsEditTheScore)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 | 5 6 7 1 $"));
    ASSERT_NE(w, nullptr);
    const QString text = Text(w);

    // The double barline after the second note; undone, the text is back.
    CaretRightOf(w, 1);
    EXPECT_TRUE(RunRow(w, QStringLiteral("DropdownMenu_Barlines_Double")));
    // Only the start is compared: the new barline must stand between the second and the third
    // note.
    EXPECT_TRUE(Voice(w).startsWith(QStringLiteral("1 2 || 3 4 "))) << Voice(w).toStdString();
    // ASSERT because the steps below rely on the original text and its element positions.
    ASSERT_TRUE(w->Operation_Undo());
    EXPECT_EQ(Text(w), text);

    // The barline left of the caret becomes a three-dot start repeat.
    CaretRightOf(w, 4);
    EXPECT_TRUE(RunRow(w, QStringLiteral("DropdownMenu_Barlines_3DotsRepeat_Start")));
    // Preset to values other than the expected ones, so an output left unwritten cannot pass for a
    // start repeat with three dots.
    bool bStart = false;
    int dots = 0;
    int glyph = -1;
    // The index is still 4 because the barline was changed in place; an inserted second one would
    // have shifted the elements.
    ASSERT_TRUE(w->GetSimpleBuffer()->Basic_WithMultiDotsRepeat(4, bStart, dots, glyph));
    EXPECT_TRUE(bStart);
    EXPECT_EQ(dots, 3);
    ASSERT_TRUE(w->Operation_Undo());
    EXPECT_EQ(Text(w), text);

    // A sharp on the caret note, then none again: the text is back.
    CaretRightOf(w, 1);
    EXPECT_TRUE(RunRow(w, QStringLiteral("DropdownMenu_Notes_Accidental_Sharp")));
    // Makes sure the sharp changed something; otherwise the equality after the next command would
    // prove nothing.
    EXPECT_NE(Text(w), text);
    EXPECT_TRUE(RunRow(w, QStringLiteral("DropdownMenu_Notes_Accidental_None")));
    EXPECT_EQ(Text(w), text);

    // Names the rows never write are refused, the text untouched.
    EXPECT_FALSE(Run(w, QStringLiteral("Operation_InsertOrChangeBarline_WithMultiDotsRepeat_Caret"),
                     {QStringLiteral("blsTriple"), QStringLiteral("false"), QStringLiteral("false"), QStringLiteral("0")}));
    EXPECT_FALSE(Run(w, QStringLiteral("Operation_ChangeNote_SetAccidental_CaretOrSelection"),
                     {QStringLiteral("ssDoubleSharp"), QStringLiteral("false")}));
    EXPECT_EQ(Text(w), text);
}

TEST_F(MenuTable_DropdownMenus_StandardWindowTest, SettingsAndRepeatItemsRunTheirCommands)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 $"));
    ASSERT_NE(w, nullptr);
    const QString text = Text(w);
    int chordOptions = 0;
    TFormZvk4Main::EditOptionsChordHook = [&chordOptions](TrecZvk4FormInfo_EditOptions_Chord&)
    {
        ++chordOptions;
        return false;
    };
    // False because the hook cancels; the counter shows that the dialog was reached.
    EXPECT_FALSE(RunRow(w, QStringLiteral("DropdownMenu_GraceAndChord_Chord_GlobalEdit")));
    EXPECT_EQ(chordOptions, 1);

    // Entering by playing refuses a selection with its own message.
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 2));
    EXPECT_FALSE(RunRow(w, QStringLiteral("DropdownMenu_LastOperation_S_SpeedEntry")));
    // Comparing the whole list also proves that no second message follows.
    EXPECT_EQ(Messages, QStringList{QStringLiteral("此功能必须在标准模式下操作，并且不要有选区.")});
    EXPECT_EQ(Text(w), text);
}
