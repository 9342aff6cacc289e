// The drop-down menus of the main, extend-mode and layout-mode tool buttons: their rows against
// the registry, sample rows, and what the items' own handlers do in a window.

#include "app/TFormZvk4Main.h"
#include "app/ZvkMenuTable.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "tests/app/MainWindowFixture.h"

#include <QAction>
#include <QMenu>
#include <QSet>

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Names of the menus whose rows this table holds. They are compared as exact strings against each
// row's Parent, so the spelling "DropdonwMenu" must stay as it is: a corrected name here would no
// longer match the rows. A menu added to the table needs its name here too, or its rows fail the
// parent check below.
const QStringList cMenus = {
    "DropdownMenu_TitleBlock",          "DropdownMenu_AdjustFontSize",
    "DropdonwMenu_HighlightedModeGroup", "DropdownMenu_Articulations",
    "DropdownMenu_Force",               "DropdownMenu_AttachArc",
    "DropdownMenu_AttachFangZi",        "DropdownMenu_AttachText",
    "DropdownMenu_AttachExtend",        "DropdownMenu_LastOperation_E",
    "DropdownMenu_Brace",               "DropdownMenu_HorzSpacingFavorite",
    "DropdownMenu_AdjustRightlineSpacing"};

// Fetches the table afresh for each loop or lookup, so the tests share no copy of it and a change
// to the table reaches them all.
std::span<const TrecZvk4MenuItemDef> Rows()
{
    return MenuTable_DropdownMenus_MainExtendLayout();
}

// Looks a row up by its Name within this table alone. Callers check the result for null before
// they dereference it. Separators have empty names, so they can't be picked out this way.
const TrecZvk4MenuItemDef* FindRow(const QString& AName)
{
    return MenuTable_FindRow(Rows(), AName);
}

// The row's command as a menu item runs it.
TrecZvk4KeyCommand CommandOf(const TrecZvk4MenuItemDef& ARow)
{
    return MenuTable_CommandOfRow(ARow);
}

// --- the table ------------------------------------------------------------------------------------

TEST(MenuTable_DropdownMenus_MainExtendLayoutTest, EveryRowIsPlacedAndNamesARegisteredCommand)
{
    const QStringList registered = TFormZvk4Main::KeyCommands_All();
    // A row may hang from a menu or from a submenu that is itself a row, such as N164, which sits
    // in DropdownMenu_Brace and is the parent of further items. The submenu names are gathered in
    // a pass of their own, so a child may stand before or after its submenu in the table.
    QSet<QString> parents(cMenus.begin(), cMenus.end());
    for (const TrecZvk4MenuItemDef& row : Rows())
        if (row.Kind == mikSubmenu)
            parents.insert(QString::fromUtf8(row.Name));

    QSet<QString> names;
    QSet<QString> menusSeen;
    QStringList labels;
    for (const TrecZvk4MenuItemDef& row : Rows())
    {
        const QString name = QString::fromUtf8(row.Name);
        const QString parent = QString::fromUtf8(row.Parent);
        EXPECT_TRUE(parents.contains(parent)) << row.Name << " in " << row.Parent;
        menusSeen.insert(parent);
        // Separators leave the loop before the duplicate check: they all have an empty name, so
        // the second one would otherwise count as a repeat.
        if (row.Kind == mikSeparator)
        {
            EXPECT_TRUE(name.isEmpty());
            EXPECT_STREQ(row.Caption, "-");
            EXPECT_STREQ(row.Command, "");
            continue;
        }
        // Names must be unique because FindRow and the object names of the built actions identify
        // an item by nothing else.
        EXPECT_FALSE(names.contains(name)) << row.Name;
        names.insert(name);
        // This holds in both directions: a radio row must have a nonzero group, and a row of
        // another kind must have group 0.
        EXPECT_EQ(row.Kind == mikRadio, row.RadioGroup != 0) << row.Name;
        EXPECT_NE(row.Kind, mikDropdown) << row.Name;
        // A submenu only opens its children, so it must carry no command. It leaves the loop here
        // and so doesn't land among the labels.
        if (row.Kind == mikSubmenu)
        {
            EXPECT_STREQ(row.Command, "") << row.Name;
            continue;
        }
        // An ordinary item without a command is collected as a label instead of failing at once.
        // The full list is compared after the loop, so a row that lost its command by mistake
        // shows up there by name.
        if (QString::fromLatin1(row.Command).isEmpty())
            labels << name;
        else
            EXPECT_TRUE(registered.contains(QString::fromLatin1(row.Command))) << row.Name << " runs " << row.Command;
    }
    // The comparison depends on order as well as content: exactly these three rows may lack a
    // command, and they must appear in the table in this sequence.
    EXPECT_EQ(labels, (QStringList{"N35", "N41", "N165"}));
    // The parent check shows that no row hangs from an unknown menu; this is the reverse, that no
    // listed menu has been left without rows.
    for (const QString& menu : cMenus)
        EXPECT_TRUE(menusSeen.contains(menu)) << menu.toStdString();
}

TEST(MenuTable_DropdownMenus_MainExtendLayoutTest, NoCommandIsRegisteredTwice)
{
    const QStringList all = TFormZvk4Main::KeyCommands_All();
    // A set drops repeats, so its size equals that of the list only when each command name occurs
    // once. With a name listed twice, the set would be one smaller.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), all.size());
}

// Expected values of one row, written out as literals so that they don't derive from the table
// under test. The samples are filled in by position, so the order of these fields must match the
// order of the values below.
struct TSampleRow
{
    const char* Name;
    const char* Parent;
    const char* Caption;
    const char* ShortCut;
    TZvk4MenuItemKind Kind;
    int Flags;
    int Tag;
    const char* Command;
    const char* Args;
};

TEST(MenuTable_DropdownMenus_MainExtendLayoutTest, SampleRowsMatchTheirItems)
{
    // At least one row from each menu, chosen to cover different kinds, flags, tags and forms of
    // argument. Args is compared as the raw string, so "lscsFull|false" has to match with its bar.
    // The Tag can repeat the argument, as in the highlight group's item 4 with tag 4 and Args "4",
    // and both are checked.
    const TSampleRow cSamples[] = {
        {"DropdownMenu_TitleBlock_Normal_Setup", "DropdownMenu_TitleBlock", "-->设置…", "F11", mikPlain, mifNone, 0,
         "Operation_EditTitleBlock", "-1"},
        {"DropdownMenu_TitleBlock_SetupFont", "DropdownMenu_TitleBlock", "设置字体…", "Ctrl+F5", mikPlain, mifNone, 0,
         "Operation_EditTextFonts", "0"},
        {"DropdownMenu_TitleBlock_AsPageSymbol_Add", "DropdownMenu_TitleBlock", "-->添加…", "Shift+F11", mikPlain,
         mifNone, 0, "DropdownMenu_TitleBlock_AsPageSymbol_AddClick", ""},
        {"DropdownMenu_AdjustFontSize_SetupFont_Color", "DropdownMenu_AdjustFontSize", "设置颜色", "", mikPlain,
         mifNone, 0, "DropdownMenu_AdjustFontSize_SetupFont_ColorClick", ""},
        {"DropdonwMenu_HighlightedModeGroup_None", "DropdonwMenu_HighlightedModeGroup", "原装素颜", "", mikRadio,
         mifChecked, 0, "DropdonwMenu_HighlightedModeGroupClick", "0"},
        {"DropdonwMenu_HighlightedModeGroup_4", "DropdonwMenu_HighlightedModeGroup", "浓妆艳抹", "", mikRadio, mifNone,
         4, "DropdonwMenu_HighlightedModeGroupClick", "4"},
        {"DropdonwMenu_HighlightedModeGroup_SetupColor", "DropdonwMenu_HighlightedModeGroup", "修改配色", "", mikPlain,
         mifNone, 5, "DropdonwMenu_HighlightedModeGroupClick", "5"},
        {"DropdownMenu_Articulations_Segno123", "DropdownMenu_Articulations", "Segno1.2.3", "", mikPlain, mifNone, 0,
         "Operation_AddAttachOften_Highlight", "agitoRepeat_Segno123"},
        {"DropdownMenu_Force_fff", "DropdownMenu_Force", "fff", "", mikPlain, mifNone, 0,
         "Operation_AddAttachOften_Highlight", "agitoForce_fff"},
        {"DropdownMenu_AttachArc_AddOrExtendArc", "DropdownMenu_AttachArc", "标准弧线", "F4", mikPlain, mifNone, 0,
         "Operation_AddOrExtendArc_From_Highlight_Forward", ""},
        {"DropdownMenu_AttachArc_AddFull", "DropdownMenu_AttachArc", "特殊弧线-完整", "Ctrl+Alt+F4", mikPlain, mifNone,
         0, "Operation_AddAttachArc_Highlight", "lscsFull|false"},
        {"DropdownMenu_AttachFangZi_AddLeft", "DropdownMenu_AttachFangZi", "特殊房子-左半边", "Alt+F6", mikPlain,
         mifNone, 0, "Operation_AddAttachFangZi_New_FromHighlight_Auto", "lscsLeft|true"},
        {"DropdownMenu_AttachFangZi_SolidLine", "DropdownMenu_AttachFangZi", "直线", "", mikPlain, mifNone, 0,
         "Operation_AddAttachFangZi_Highlight", "afztLine|0"},
        {"DropdownMenu_AttachText_Add_Simple", "DropdownMenu_AttachText", "简易添加…", "Ctrl+T", mikPlain, mifNone, 0,
         "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple", "0"},
        {"DropdownMenu_AttachExtend_Add_Simple", "DropdownMenu_AttachExtend", "简易添加…", "Ctrl+Q", mikPlain,
         mifNone, 0, "Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple", "8"},
        {"DropdownMenu_AttachExtend_ContinuePasteMode", "DropdownMenu_AttachExtend", "连续粘贴模式", "Alt+R",
         mikPlain, mifNone, 0, "ContinuePastesMode_Toggle", ""},
        {"DropdownMenu_LastOperation_E_AddAnnotation", "DropdownMenu_LastOperation_E", "突出显示", "", mikRadio,
         mifNone, 0, "Operation_AddAnnotation_FromHighlight_WithDialog", "false"},
        {"DropdownMenu_Brace_ReformatSystemLine_Multi_WithDialog", "DropdownMenu_Brace", "常规处理…", "Ctrl+D",
         mikPlain, mifNone, 0, "DropdownMenu_BraceClick", "DropdownMenu_Brace_ReformatSystemLine_Multi_WithDialog"},
        {"DropdownMenu_Brace_RestoreToSinglePart", "DropdownMenu_Brace", "(&A) 还原成单声部", "Shift+Alt+F7",
         mikPlain, mifNone, 0, "DropdownMenu_BraceClick", "DropdownMenu_Brace_RestoreToSinglePart"},
        {"N164", "DropdownMenu_Brace", "(&B) 传统处理", "", mikSubmenu, mifNone, 0, "", ""},
        {"DropdownMenu_Brace_IndentThenBraceAndPartNameThenAlignLines", "N164",
         "-->(&7) 缩进+连谱号+声部名称+对齐节拍", "Ctrl+Alt+F7", mikPlain, mifNone, 0, "DropdownMenu_BraceClick",
         "DropdownMenu_Brace_IndentThenBraceAndPartNameThenAlignLines"},
        {"DropdownMenu_Brace_Others_ParagraphesToSystems", "DropdownMenu_Brace_Others", "(&2) 分谱合成总谱…", "",
         mikPlain, mifNone, 0, "Operation_ParagraphesToSystems_WithDialog", "true"},
        {"DropdownMenu_HorzSpacingFavorite_SameGap", "DropdownMenu_HorzSpacingFavorite", "间距 - 等距", "Ctrl+Alt+7",
         mikCheck, mifNone, 6, "Operation_EidtOptions_SetHorzSpacingFavorites_NoDialog", "hsfSameGap|true"},
        {"DropdownMenu_VertSpacingFavorite_MidiImport", "DropdownMenu_HorzSpacingFavorite", "行距 - Midi导入", "",
         mikCheck, mifNone, 0, "Operation_EidtOptions_SetVertSpacingFavorites_NoDialog", "vsfMidiImport|true"},
        {"DropdownMenu_SetupVertSpacing", "DropdownMenu_HorzSpacingFavorite", "设置垂直定位…", "", mikPlain, mifNone,
         0, "Operation_EditOptions_VertSpacing", ""},
        {"PopupMenu_AdjustRightlineSpacing_4th", "DropdownMenu_AdjustRightlineSpacing", "增时线第4间隔", "", mikRadio,
         mifChecked, 0, "PopupMenu_AdjustRightlineSpacingClick", "PopupMenu_AdjustRightlineSpacing_4th"},
        {"PopupMenu_AdjustRightlineSpacing_8th", "DropdownMenu_AdjustRightlineSpacing", "增时线第8间隔", "", mikRadio,
         mifNone, 0, "PopupMenu_AdjustRightlineSpacingClick", "PopupMenu_AdjustRightlineSpacing_8th"},
    };
    for (const TSampleRow& sample : cSamples)
    {
        SCOPED_TRACE(sample.Name);
        const TrecZvk4MenuItemDef* row = FindRow(QString::fromUtf8(sample.Name));
        // A missing row ends the whole test here, since the lines below dereference the pointer;
        // the samples after it are then not looked at.
        ASSERT_NE(row, nullptr);
        // The STREQ forms compare the characters. A plain EXPECT_EQ on two const char* would
        // compare addresses and could fail on equal texts.
        EXPECT_STREQ(row->Parent, sample.Parent);
        EXPECT_STREQ(row->Caption, sample.Caption);
        EXPECT_STREQ(row->ShortCut, sample.ShortCut);
        EXPECT_EQ(row->Kind, sample.Kind);
        EXPECT_EQ(row->Flags, sample.Flags);
        EXPECT_EQ(row->Tag, sample.Tag);
        EXPECT_STREQ(row->Command, sample.Command);
        EXPECT_STREQ(row->Args, sample.Args);
    }
}

// The radio groups: one item checked at start where there is one, and the group's rows together.
TEST(MenuTable_DropdownMenus_MainExtendLayoutTest, RadioGroupsStartWithTheirItemChecked)
{
    struct TGroupCase
    {
        const char* Menu;
        // Counts only radio rows placed directly in the menu. The highlight group has five,
        // although its menu also holds the plain item that sets up the colours.
        int Items;
        const char* Checked; // "" none
    };
    const TGroupCase cCases[] = {
        {"DropdonwMenu_HighlightedModeGroup", 5, "DropdonwMenu_HighlightedModeGroup_None"},
        {"DropdownMenu_LastOperation_E", 1, ""},
        {"DropdownMenu_AdjustRightlineSpacing", 5, "PopupMenu_AdjustRightlineSpacing_4th"},
    };
    for (const TGroupCase& c : cCases)
    {
        SCOPED_TRACE(c.Menu);
        int items = 0;
        // Gathers the distinct group numbers. One entry at the end means all the menu's radio rows
        // belong together; two would mean that the menu is split into groups that don't exclude
        // each other.
        QSet<int> groups;
        QStringList checked;
        for (const TrecZvk4MenuItemDef& row : Rows())
            if (QString::fromUtf8(row.Parent) == QLatin1String(c.Menu) && row.Kind == mikRadio)
            {
                ++items;
                groups.insert(row.RadioGroup);
                if (row.Flags & mifChecked)
                    checked << QString::fromUtf8(row.Name);
            }
        EXPECT_EQ(items, c.Items);
        EXPECT_EQ(groups.size(), 1);
        // An empty Checked stands for an empty list, not for a list holding one empty name.
        // Comparing whole lists also catches a second item that starts checked.
        EXPECT_EQ(checked, QString::fromUtf8(c.Checked).isEmpty() ? QStringList() : QStringList{c.Checked});
    }
}

// The tags have to run from 0 to 6 in the order of the rows. The vertical favourites share the
// same menu, so rows are picked by the start of their name and not by their parent.
TEST(MenuTable_DropdownMenus_MainExtendLayoutTest, SpacingFavouritesAreTaggedInDisplayOrder)
{
    QList<int> tags;
    for (const TrecZvk4MenuItemDef& row : Rows())
        if (QString::fromUtf8(row.Name).startsWith(QLatin1String("DropdownMenu_HorzSpacingFavorite_")))
            tags << row.Tag;
    EXPECT_EQ(tags, (QList<int>{0, 1, 2, 3, 4, 5, 6}));
}

// --- the handlers in a window -------------------------------------------------------------------

class MenuTable_DropdownMenus_MainExtendLayoutWindowTest : public TMainWindowFixture
{
protected:
    // The hooks are static members, so they outlive the test that set them. The lambdas capture
    // locals of the test body by reference, and those are gone by now; clearing the hooks before
    // the base class tears down keeps any later call from reaching them.
    void TearDown() override
    {
        TFormZvk4Main::YesNoHook = nullptr;
        TFormZvk4Main::EditNoteFontsHook = nullptr;
        TFormZvk4Main::EditTextFontsHook = nullptr;
        TFormZvk4Main::EditApplicationOptionsHook = nullptr;
        TMainWindowFixture::TearDown();
    }

    // Opens a short voice of two bars for the handlers to work on. The tests assert that the
    // window isn't null before using it.
    TFormZvk4Main* OpenSong() { return OpenShownVoice({QStringLiteral("1 2 3 4 | 5 6 7 1' |")}); }

    // Returns false both when the command reports nothing done and when the row is missing. The
    // second case also records a failure, so a test that expects false can't pass on a misspelt
    // item name.
    static bool RunItem(TFormZvk4Main* w, const char* AName)
    {
        const TrecZvk4MenuItemDef* row = FindRow(QString::fromUtf8(AName));
        EXPECT_NE(row, nullptr) << AName;
        return row && w->RunKeyCommand(CommandOf(*row));
    }

    // The menu as the builder makes it: one action per row, named like it.
    static std::unique_ptr<QMenu> BuildMenu(const char* AMenu)
    {
        auto menu = std::make_unique<QMenu>();
        // Takes only direct children of the menu. A submenu becomes a plain action without its own
        // items, and separators are left out because they have no name to be found by.
        for (const TrecZvk4MenuItemDef& row : Rows())
            if (QString::fromUtf8(row.Parent) == QLatin1String(AMenu) && row.Kind != mikSeparator)
            {
                QAction* action = menu->addAction(QString::fromUtf8(row.Caption));
                action->setObjectName(QString::fromUtf8(row.Name));
                action->setCheckable(row.Kind == mikCheck || row.Kind == mikRadio);
                // Each checkable action starts checked, which no handler would leave so by chance.
                // A test that then finds a single tick has shown that the others were cleared, not
                // just that they were never set. Plain items aren't checkable and so report
                // unchecked.
                action->setChecked(true);
            }
        return menu;
    }

    // The names come in the order of the actions, which is that of the table rows, so expected
    // lists must name a horizontal favourite before a vertical one.
    static QStringList Checked(const QMenu& AMenu)
    {
        QStringList names;
        for (const QAction* action : AMenu.actions())
            if (action->isChecked())
                names << action->objectName();
        return names;
    }
};

TEST_F(MenuTable_DropdownMenus_MainExtendLayoutWindowTest, ColourGroupItemsChooseByTag)
{
    struct TCase
    {
        const char* Item;
        bool bMode;
        int Group; // -1: not looked at
    };
    // The item's number is one higher than the group index: item 2 gives index 1, item 4 gives
    // index 3. The None item turns the mode off, and the index isn't checked for it. The order
    // matters, because the last case leaves the mode on with index 2, which the checks after the
    // loop rely on.
    const TCase cCases[] = {
        {"DropdonwMenu_HighlightedModeGroup_2", true, 1},
        {"DropdonwMenu_HighlightedModeGroup_None", false, -1},
        {"DropdonwMenu_HighlightedModeGroup_1", true, 0},
        {"DropdonwMenu_HighlightedModeGroup_4", true, 3},
        {"DropdonwMenu_HighlightedModeGroup_3", true, 2},
    };
    TFormZvk4Main* w = OpenSong();
    ASSERT_NE(w, nullptr);
    const QString text = Text(w);
    for (const TCase& c : cCases)
    {
        SCOPED_TRACE(c.Item);
        EXPECT_TRUE(RunItem(w, c.Item));
        EXPECT_EQ(References_Current().bHighlightedMode, c.bMode);
        if (c.Group >= 0)
        {
            EXPECT_EQ(ApplicationOptions_Current().Page.Color.HighlightedMode_GetGourpIndex(), c.Group);
        }
    }
    // Choosing a group is silent. This also makes sure that the single message counted further
    // down comes from the colour item.
    EXPECT_TRUE(Messages.isEmpty());

    // The colour item explains and leaves the mode alone.
    EXPECT_TRUE(RunItem(w, "DropdonwMenu_HighlightedModeGroup_SetupColor"));
    EXPECT_TRUE(References_Current().bHighlightedMode);
    EXPECT_EQ(ApplicationOptions_Current().Page.Color.HighlightedMode_GetGourpIndex(), 2);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("“工具菜单-->选项”当中，可以修改全局配色。")));
    EXPECT_EQ(Text(w), text);
}

TEST_F(MenuTable_DropdownMenus_MainExtendLayoutWindowTest, SpacingMenuChecksTheStoredFavourites)
{
    struct TCase
    {
        int Horz;
        int Vert;
        QStringList Checked;
    };
    // The first number matches the tag of the horizontal item, so 6 is the SameGap row with tag 6.
    // The last two cases lie outside both ranges, for instance 7 where the tags end at 6, and must
    // leave nothing ticked.
    const TCase cCases[] = {
        {0, 0, {"DropdownMenu_HorzSpacingFavorite_VeryNarrow", "DropdownMenu_VertSpacingFavorite_Narrow"}},
        {6, 3, {"DropdownMenu_HorzSpacingFavorite_SameGap", "DropdownMenu_VertSpacingFavorite_MidiImport"}},
        {3, 1, {"DropdownMenu_HorzSpacingFavorite_Widely", "DropdownMenu_VertSpacingFavorite_Normal"}},
        {7, 4, {}},
        {255, -1, {}},
    };
    // One menu serves all cases, so each call has to clear the tick of the case before as well as
    // set its own. The first case also has to clear the ticks that BuildMenu put on everything.
    const std::unique_ptr<QMenu> menu = BuildMenu("DropdownMenu_HorzSpacingFavorite");
    for (const TCase& c : cCases)
    {
        SCOPED_TRACE(c.Horz);
        TFormZvk4Main::HorzSpacingFavoriteMenu_CheckHorz(menu.get(), c.Horz);
        TFormZvk4Main::HorzSpacingFavoriteMenu_CheckVert(menu.get(), c.Vert);
        EXPECT_EQ(Checked(*menu), c.Checked);
    }
}

TEST_F(MenuTable_DropdownMenus_MainExtendLayoutWindowTest, SpacingMenuFollowsTheDocumentWhenItOpens)
{
    TFormZvk4Main* w = OpenSong();
    ASSERT_NE(w, nullptr);
    const int steps = Steps(w);
    ASSERT_TRUE(RunItem(w, "DropdownMenu_HorzSpacingFavorite_Linear"));
    ASSERT_TRUE(RunItem(w, "DropdownMenu_VertSpacingFavorite_Widely"));
    // Each of the two choices adds one step, so horizontal and vertical spacing can be undone
    // separately.
    EXPECT_EQ(Steps(w), steps + 2);

    const std::unique_ptr<QMenu> menu = BuildMenu("DropdownMenu_HorzSpacingFavorite");
    // Runs the popup handler directly on the built menu, without showing it. The ticks must come
    // from the document just changed, since BuildMenu left all checkable items ticked.
    w->DropdownMenu_HorzSpacingFavoritePopup(menu.get());
    QStringList favourites;
    for (const QString& name : Checked(*menu))
        if (name.contains(QLatin1String("SpacingFavorite_")))
            favourites << name;
    EXPECT_EQ(favourites,
              (QStringList{"DropdownMenu_HorzSpacingFavorite_Linear", "DropdownMenu_VertSpacingFavorite_Widely"}));
}

TEST_F(MenuTable_DropdownMenus_MainExtendLayoutWindowTest, RightlineSpacingItemsOnlyChooseTheInterval)
{
    TFormZvk4Main* w = OpenSong();
    ASSERT_NE(w, nullptr);
    const std::unique_ptr<QMenu> built = BuildMenu("DropdownMenu_AdjustRightlineSpacing");
    // The window owns its menus' actions.
    for (QAction* action : built->actions())
        action->setParent(w);
    // The interval counts from zero: the 4th is 3, the 5th is 4 and the 8th is 7. The starting
    // value of 3 agrees with the table, where the 4th is the row checked at start.
    EXPECT_EQ(w->AdjustRightlineSpacing_Interval(), 3);
    const QString text = Text(w);
    const int steps = Steps(w);

    const struct
    {
        const char* Item;
        int Interval;
    } cCases[] = {{"PopupMenu_AdjustRightlineSpacing_5th", 4},
                  {"PopupMenu_AdjustRightlineSpacing_8th", 7},
                  {"PopupMenu_AdjustRightlineSpacing_4th", 3}};
    for (const auto& c : cCases)
    {
        SCOPED_TRACE(c.Item);
        EXPECT_TRUE(RunItem(w, c.Item));
        EXPECT_EQ(w->AdjustRightlineSpacing_Interval(), c.Interval);
        // The built actions share no QActionGroup, so Qt wouldn't clear the other ticks by itself.
        // A single name here means that the handler cleared them.
        EXPECT_EQ(Checked(*built), QStringList{c.Item});
    }
    // Choosing an interval is a setting for later use: it changes no text and adds no step.
    EXPECT_EQ(Text(w), text);
    EXPECT_EQ(Steps(w), steps);

    // The command is put together by hand to pass an argument that the handler has to refuse. The
    // interval must then stay at 3, as the last case set it.
    TrecZvk4KeyCommand other{QStringLiteral("PopupMenu_AdjustRightlineSpacingClick"),
                             {QStringLiteral("PopupMenu_AdjustRightlineSpacing_9th")}, {}};
    EXPECT_FALSE(w->RunKeyCommand(other));
    EXPECT_EQ(w->AdjustRightlineSpacing_Interval(), 3);
}

TEST_F(MenuTable_DropdownMenus_MainExtendLayoutWindowTest, FontItemsOpenTheirSettingOnlyOnYes)
{
    QStringList opened;
    // The hooks stand in for the dialogs. Each notes that it was reached and returns false, as if
    // the user had cancelled, so no setting is changed.
    TFormZvk4Main::EditNoteFontsHook = [&opened](TrecZvk4FormInfo_EditNoteFonts&)
    {
        opened << QStringLiteral("notes");
        return false;
    };
    TFormZvk4Main::EditTextFontsHook = [&opened](TrecZvk4FormInfo_EditTextFonts&)
    {
        opened << QStringLiteral("texts");
        return false;
    };
    TFormZvk4Main::EditApplicationOptionsHook = [&opened](TrecZvk4ApplicationOptions&, int ATab)
    {
        // The tab number goes into the note, so the colour item passes only if it opens the
        // options on tab 1, and not merely if it opens them.
        opened << QStringLiteral("options %1").arg(ATab);
        return false;
    };
    const struct
    {
        const char* Item;
        const char* Asked;
        const char* Opened;
    } cCases[] = {
        {"DropdownMenu_AdjustFontSize_SetupFont_Note", "“编辑-->设置音符字体…”", "notes"},
        {"DropdownMenu_AdjustFontSize_SetupFont_Text", "“编辑-->设置文本字体…”", "texts"},
        {"DropdownMenu_AdjustFontSize_SetupFont_Color", "“工具-->选项-->页面1”", "options 1"},
    };
    TFormZvk4Main* w = OpenSong();
    ASSERT_NE(w, nullptr);
    const QString text = Text(w);
    for (const auto& c : cCases)
    {
        SCOPED_TRACE(c.Item);
        for (const bool bYes : {false, true})
        {
            QStringList questions;
            // The hook is set again on each pass because it refers to that pass's own list of
            // questions and holds its own answer.
            TFormZvk4Main::YesNoHook = [&questions, bYes](const QString& AText, const QString& ATitle)
            {
                // Title and text are joined with a colon, so the single startsWith below checks
                // the title 询问 and the beginning of the text together.
                questions << ATitle + QLatin1Char(':') + AText;
                return bYes;
            };
            opened.clear();
            // The dialogs are cancelled, so the items report nothing done either way.
            EXPECT_FALSE(RunItem(w, c.Item));
            ASSERT_EQ(questions.size(), 1);
            EXPECT_TRUE(questions[0].startsWith(QStringLiteral("询问:此功能位于菜单") + QString::fromUtf8(c.Asked)));
            // A "no" must leave the list empty, and a "yes" must open exactly the one dialog that
            // belongs to the item.
            EXPECT_EQ(opened, bYes ? QStringList{QString::fromUtf8(c.Opened)} : QStringList());
        }
    }
    EXPECT_EQ(Text(w), text);
}

TEST_F(MenuTable_DropdownMenus_MainExtendLayoutWindowTest, HelpItemsShowOneTextAndChangeNothing)
{
    TFormZvk4Main* w = OpenSong();
    ASSERT_NE(w, nullptr);
    const QString text = Text(w);
    const int steps = Steps(w);
    int helpItems = 0;
    for (const TrecZvk4MenuItemDef& row : Rows())
    {
        const QString command = QString::fromLatin1(row.Command);
        // The symbol favourites' item shows the floating tool, no text.
        if (!command.endsWith(QLatin1String("Click")) || command.startsWith(QLatin1String("DropdownMenu_AdjustFontSize")) ||
            command == QLatin1String("mnuViewPanel_FavoriteKeysClick") || QString::fromLatin1(row.Args) != QString())
            continue;
        SCOPED_TRACE(row.Name);
        const TrecZvk4KeyCommand run = CommandOf(row);
        // Commands listed as unbound have no handler to run, so they are skipped without counting.
        if (!TFormZvk4Main::KeyCommands_Unbound().contains(run.Name))
        {
            ++helpItems;
            // Cleared for each item, so that the count of one below applies to this item and not
            // to the sum so far.
            Messages.clear();
            EXPECT_TRUE(w->RunKeyCommand(run));
            ASSERT_EQ(Messages.size(), 1);
            EXPECT_GT(Messages[0].size(), 10);
        }
    }
    // Guards the filter above: if it let nothing through, the loop would pass without checking
    // anything. A help item added to or removed from the table changes this number.
    EXPECT_EQ(helpItems, 15);
    EXPECT_EQ(Text(w), text);
    EXPECT_EQ(Steps(w), steps);

    Messages.clear();
    ASSERT_TRUE(RunItem(w, "DropdownMenu_TitleBlock_AddSecond"));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("使用页面模式下的“特殊标题”来实现。快捷键: Shift+F11")});
}

TEST_F(MenuTable_DropdownMenus_MainExtendLayoutWindowTest, ContinuePasteItemTogglesOnlyInTheExtendMode)
{
    TFormZvk4Main* w = OpenSong();
    ASSERT_NE(w, nullptr);
    // Outside the extend mode the item is refused, and the paste mode stays off.
    EXPECT_FALSE(RunItem(w, "DropdownMenu_AttachExtend_ContinuePasteMode"));
    EXPECT_FALSE(w->ContinuePastesMode());

    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    // Drops whatever was reported up to now, so the two messages counted at the end are those of
    // the two toggles, entering first and leaving second.
    Messages.clear();
    EXPECT_TRUE(RunItem(w, "DropdownMenu_AttachExtend_ContinuePasteMode"));
    EXPECT_TRUE(w->ContinuePastesMode());
    EXPECT_TRUE(RunItem(w, "DropdownMenu_AttachExtend_ContinuePasteMode"));
    EXPECT_FALSE(w->ContinuePastesMode());
    ASSERT_EQ(Messages.size(), 2);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("已经进入连续粘贴模式.")));
    EXPECT_EQ(Messages[1], QStringLiteral("已经退出连续粘贴模式."));
}

// Items whose commands are not built yet do nothing.
TEST_F(MenuTable_DropdownMenus_MainExtendLayoutWindowTest, UnbuiltItemsLeaveTheTextAlone)
{
    TFormZvk4Main* w = OpenSong();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    const QString text = Text(w);
    for (const char* item : {"DropdownMenu_Articulations_DS1", "DropdownMenu_Brace_RestoreToSinglePart"})
    {
        SCOPED_TRACE(item);
        // An unbuilt command returns false and is silent, as the check for no messages after the
        // loop shows. The built commands further down also return false, but give one message
        // each.
        EXPECT_FALSE(RunItem(w, item));
    }
    EXPECT_EQ(Text(w), text);
    EXPECT_TRUE(Messages.isEmpty());
    // Built ones with nothing highlighted say what to click and change nothing either.
    TrecZvk4Highlight none;
    // An emptied highlight takes away what these commands work on, whatever was highlighted after
    // the song was opened.
    none.Clear();
    w->SetHighlight(none);
    for (const char* item : {"DropdownMenu_AttachArc_AddFull", "DropdownMenu_LastOperation_E_AddAnnotation"})
    {
        SCOPED_TRACE(item);
        Messages.clear();
        EXPECT_FALSE(RunItem(w, item));
        EXPECT_EQ(Messages.size(), 1);
    }
    EXPECT_EQ(Text(w), text);
}

} // namespace
