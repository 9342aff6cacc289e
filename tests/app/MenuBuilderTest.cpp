// The window's menus and tool bars built from menu rows: items by name with their kinds, the
// keys (live only in the main menu, and only while it is attached), the tool bars of each edit
// mode, hiding and showing them, the justify-all button and the play window's F7.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "app/TZvk4MenuBuilder.h"
#include "dialogs/TZvk4FormPlay.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"
#include "ui/TQXScorePanel.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace
{

// A small window of items: a sub-menu with a radio group, keys stored in the rows (one replaced
// by the shortcut table), context menus of all four modes, drop-down menus sharing keys, and a
// few buttons on the main, standard and layout tool bars.
const TrecZvk4MenuItemDef cFixtureRows[] = {
    {"MainMenu", "mnuTestEdit", "编辑(&E)", "", mikSubmenu, 0, 0, 0, "", "", ""},
    {"mnuTestEdit", "mnuUndo", "撤消(&U)", "Ctrl+Z", mikPlain, 0, 0, 0, "Operation_Undo", "menu", ""},
    {"mnuTestEdit", "mnuRedo", "恢复(&R)", "Ctrl+Y", mikPlain, 0, 0, 0, "Operation_Redo", "menu", ""},
    {"mnuTestEdit", "", "-", "", mikSeparator, 0, 0, 0, "", "", ""},
    {"mnuTestEdit", "mnuTestSpacing", "间距", "", mikSubmenu, 0, 0, 0, "", "", ""},
    {"mnuTestSpacing", "mnuSetHorzSpacingFavoriteToVeryNarrow", "很窄", "", mikRadio, 0, 0, 1, "Operation_Zoom", "true|menu", ""},
    {"mnuTestSpacing", "mnuSetHorzSpacingFavoriteToNarrow", "窄", "", mikRadio, mifChecked, 1, 1, "Operation_Zoom", "false|menu", ""},
    {"mnuTestSpacing", "mnuTestFloat", "浮动工具", "F12", mikCheck, 0, 0, 0, "Operation_ConvertToSingleLine", "", ""},
    {"mnuTestSpacing", "mnuTestHidden", "隐藏项", "", mikPlain, mifHidden, 0, 0, "Operation_Zoom", "true", ""},
    {"MainMenu", "mnuTestView", "查看(&V)", "", mikSubmenu, 0, 0, 0, "", "", ""},
    {"mnuTestView", "mnuShowAuxInfoGrid", "网格", "", mikCheck, 0, 0, 0, "Operation_ToggleAuxInfoVisible_NoneOrDefault", "", ""},
    {"mnuTestView", "mnuAlwaysTop", "总在最前", "", mikCheck, 0, 0, 0, "Operation_ToggleFloatTool", "", ""},

    {"PopupMenu_StandardMode", "mnuPopStandard_Others_Copy2", "复制", "", mikPlain, 0, 0, 0, "Operation_Zoom", "true", ""},
    {"PopupMenu_ExtendMode", "mnuPopExtend_Note_Attachments_Copy", "复制附属", "", mikPlain, 0, 0, 0, "Operation_Zoom", "true", ""},
    {"PopupMenu_PageMode", "mnuPopPage_ZoomIn", "放大", "", mikPlain, 0, 0, 0, "Operation_Zoom", "false", ""},
    {"PopupMenu_PageMode", "mnuPopPage_ToStandard", "切换到标准模式", "", mikPlain, 0, 0, 0, "Operation_ToggleEditMode_StandardAndExtend", "", ""},
    {"PopupMenu_LayoutMode", "mnuPopLayout_ZoomIn", "放大", "", mikPlain, 0, 0, 0, "Operation_Zoom", "false", ""},

    {"DropdownMenu_Notes", "DropdownMenu_Notes_Accidental_None", "无", "", mikPlain, 0, 0, 0, "Operation_Zoom", "true", ""},
    {"DropdownMenu_Notes", "DropdownMenu_Notes_Accidental_Sharp", "升", "", mikPlain, 0, 0, 0, "Operation_Zoom", "true", ""},
    {"DropdownMenu_HorzSpacingFavorite", "DropdownMenu_HorzSpacingFavorite_VeryNarrow", "很窄", "", mikPlain, 0, 0, 0, "Operation_Zoom", "true", ""},
    {"DropdonwMenu_HighlightedModeGroup", "DropdonwMenu_HighlightedModeGroup_None", "原装素颜", "", mikRadio, mifChecked, 0, 7, "Operation_Zoom", "true", ""},
    {"DropdonwMenu_HighlightedModeGroup", "", "-", "", mikSeparator, 0, 0, 0, "", "", ""},
    {"DropdonwMenu_HighlightedModeGroup", "DropdonwMenu_HighlightedModeGroup_1", "一", "", mikRadio, 0, 1, 7, "Operation_Zoom", "true", ""},
    {"DropdonwMenu_HighlightedModeGroup", "DropdonwMenu_HighlightedModeGroup_2", "二", "", mikRadio, 0, 2, 7, "Operation_Zoom", "true", ""},
    {"DropdonwMenu_HighlightedModeGroup", "DropdonwMenu_HighlightedModeGroup_3", "三", "", mikRadio, 0, 3, 7, "Operation_Zoom", "true", ""},
    {"DropdonwMenu_HighlightedModeGroup", "DropdonwMenu_HighlightedModeGroup_4", "四", "", mikRadio, 0, 4, 7, "Operation_Zoom", "true", ""},

    {"ToolBarMain", "tbtnModeStandard", "进入标准模式. 快捷键Ctrl+F1", "", mikRadio, mifChecked, 0, 1, "Operation_SetEditMode", "emStandard", ""},
    {"ToolBarMain", "tbtnModeExtend", "进入扩展模式. 快捷键Ctrl+F2", "", mikRadio, 0, 0, 1, "Operation_SetEditMode", "emExtend", ""},
    {"ToolBarMain", "", "-", "", mikSeparator, 0, 0, 0, "", "", ""},
    {"ToolBarMain", "tbtnJustifyHorzAll", "切换是否所有段落均两端对齐. 快捷键F10", "", mikRadio, 0, 0, 2, "Operation_ToggleParagraphJustifyHorz_All", "", ""},
    {"ToolBarMain", "tbtnShowFloatTool", "浮动工具面板. 快捷键F12", "", mikRadio, 0, 0, 3, "Operation_ConvertToSingleLine", "", ""},
    {"ToolBarMain", "tbtnEditTitleBlock", "设置标题。快捷键F11。右侧箭头弹出菜单。", "", mikDropdown, 0, 0, 0, "Operation_Zoom", "true", "DropdownMenu_Notes"},
    {"ToolBarMain", "tbtnHighlightedMode", "多彩模式(自动配色)", "", mikDropdown, 0, 0, 0, "Operation_Zoom", "true", "DropdonwMenu_HighlightedModeGroup"},
    {"ToolBarModeStandard_Buttons", "tbtnTestNotes", "音符", "", mikDropdown, mifHidden, 0, 0, "Operation_Zoom", "true", "DropdownMenu_Notes"},
    {"ToolBarModeLayout_Buttons2", "tbtnModeLayout_Buttons2_KeepWidth", "锁定行宽", "", mikCheck, 0, 0, 0, "Operation_Zoom", "true", ""},
    {"ToolBarModePage", "tbtnModePage_More", "更多功能", "", mikPlain, 0, 0, 0, "Operation_Zoom", "true", "PopupMenu_PageMode"},
};

class MenuBuilderTest : public TMainWindowFixture
{
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        TFormZvk4Main::MenuTableHook = []() { return std::vector<std::span<const TrecZvk4MenuItemDef>>{cFixtureRows}; };
        // A key's release sounds no more notes; that is not what the tests look for.
        TFormZvk4Main::KeyCommandHook = [this](const TrecZvk4KeyCommand& C)
        {
            if (C.Name != QLatin1String("NotesOff"))
                Commands << C.ToText();
        };
    }
    void TearDown() override
    {
        TFormZvk4Main::MenuTableHook = nullptr;
        TFormZvk4Main::KeyCommandHook = nullptr;
        TMainWindowFixture::TearDown();
    }

    // A shown, active window on a short tune, the score panel focused.
    TFormZvk4Main* OpenActive(const QStringList& AVoice = {QStringLiteral("1 2 3 4 | 5 6 7 1 |")})
    {
        TFormZvk4Main* w = OpenShownVoice(AVoice);
        if (!w)
            return nullptr;
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            return nullptr;
        w->ScorePanel()->setFocus();
        QCoreApplication::processEvents();
        Commands.clear();
        return w;
    }

    // The commands the key ran (with those of the modifier keys pressed before it).
    QStringList Press(QWidget* AWidget, Qt::Key AKey, Qt::KeyboardModifiers AModifiers)
    {
        Commands.clear();
        QTest::keyClick(AWidget, AKey, AModifiers);
        QCoreApplication::processEvents();
        return Commands;
    }

    // The key ran the item's command once, and the key tables did not see it (their command
    // has no "menu" argument).
    void ExpectItemRan(QWidget* AWidget, Qt::Key AKey, Qt::KeyboardModifiers AModifiers, const QString& AItemCommand,
                       const QString& ATableCommand, const std::string& ALabel)
    {
        const QStringList ran = Press(AWidget, AKey, AModifiers);
        EXPECT_EQ(ran.count(AItemCommand), 1) << ALabel << ": " << ran.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(ran.contains(ATableCommand)) << ALabel;
    }

    QStringList Commands;
};

} // namespace

// The rows become items named after them with their kinds, checks, groups and tags; an item
// whose command does nothing yet is disabled; buttons keep their drop-down menus.
TEST_F(MenuBuilderTest, RowsBecomeNamedItemsOfTheirKinds)
{
    TFormZvk4Main* w = Create();
    ASSERT_TRUE(w->FormCreateSucceeded());
    ASSERT_NE(w->MenuBuilder(), nullptr);
    QMenuBar* bar = w->menuBar();
    EXPECT_EQ(bar->objectName(), QStringLiteral("MainMenu"));
    ASSERT_GE(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions().at(0)->objectName(), QStringLiteral("mnuTestEdit"));
    EXPECT_EQ(bar->actions().at(1)->objectName(), QStringLiteral("mnuTestView"));

    QMenu* edit = w->PopupMenuByName(QStringLiteral("mnuTestEdit"));
    ASSERT_NE(edit, nullptr);
    QStringList names;
    for (QAction* a : edit->actions())
        names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    EXPECT_EQ(names, QStringList({QStringLiteral("mnuUndo"), QStringLiteral("mnuRedo"), QStringLiteral("-"),
                                  QStringLiteral("mnuTestSpacing")}));

    struct TCase
    {
        const char* Name;
        bool bCheckable;
        bool bChecked;
        bool bEnabled;
        bool bVisible;
        int Tag;
    };
    const TCase cases[] = {
        {"mnuUndo", false, false, true, true, 0},
        {"mnuSetHorzSpacingFavoriteToVeryNarrow", true, false, true, true, 0},
        {"mnuSetHorzSpacingFavoriteToNarrow", true, true, true, true, 1},
        {"mnuTestFloat", true, false, false, true, 0}, // its command is not built yet
        {"mnuTestHidden", false, false, false, false, 0}, // a hidden action is disabled with it
        {"DropdonwMenu_HighlightedModeGroup_None", true, true, true, true, 0},
        {"DropdonwMenu_HighlightedModeGroup_3", true, false, true, true, 3},
    };
    for (const TCase& c : cases)
    {
        QAction* a = w->MenuItem(QString::fromLatin1(c.Name));
        ASSERT_NE(a, nullptr) << c.Name;
        EXPECT_EQ(a->objectName(), QString::fromLatin1(c.Name));
        EXPECT_EQ(a->isCheckable(), c.bCheckable) << c.Name;
        EXPECT_EQ(a->isChecked(), c.bChecked) << c.Name;
        EXPECT_EQ(a->isEnabled(), c.bEnabled) << c.Name;
        EXPECT_EQ(a->isVisible(), c.bVisible) << c.Name;
        EXPECT_EQ(a->property("Tag").toInt(), c.Tag) << c.Name;
    }

    // One radio group per menu and group number: checking one unchecks its sibling.
    QAction* veryNarrow = w->MenuItem(QStringLiteral("mnuSetHorzSpacingFavoriteToVeryNarrow"));
    QAction* narrow = w->MenuItem(QStringLiteral("mnuSetHorzSpacingFavoriteToNarrow"));
    ASSERT_NE(veryNarrow->actionGroup(), nullptr);
    EXPECT_EQ(veryNarrow->actionGroup(), narrow->actionGroup());
    EXPECT_NE(veryNarrow->actionGroup(), w->MenuItem(QStringLiteral("DropdonwMenu_HighlightedModeGroup_1"))->actionGroup());
    veryNarrow->trigger();
    EXPECT_TRUE(veryNarrow->isChecked());
    EXPECT_FALSE(narrow->isChecked());
    EXPECT_EQ(Commands, QStringList{QStringLiteral("Operation_Zoom(true, menu)")}) << "the row's command and arguments";

    // A disabled item runs nothing.
    Commands.clear();
    w->MenuItem(QStringLiteral("mnuTestFloat"))->trigger();
    EXPECT_TRUE(Commands.isEmpty());

    // Tool buttons: named, grouped, with their hint, the drop-down arrow and a hidden one.
    QToolBar* main = w->ToolBar(QStringLiteral("ToolBarMain"));
    ASSERT_NE(main, nullptr);
    QToolButton* standard = w->ToolButton(QStringLiteral("tbtnModeStandard"));
    QToolButton* extend = w->ToolButton(QStringLiteral("tbtnModeExtend"));
    ASSERT_NE(standard, nullptr);
    ASSERT_NE(extend, nullptr);
    EXPECT_EQ(standard->parentWidget(), main);
    EXPECT_EQ(standard->objectName(), QStringLiteral("tbtnModeStandard"));
    EXPECT_TRUE(standard->isChecked());
    EXPECT_EQ(standard->toolTip(), QStringLiteral("进入标准模式. 快捷键Ctrl+F1"));
    EXPECT_EQ(standard->defaultAction()->actionGroup(), extend->defaultAction()->actionGroup());
    QToolButton* colours = w->ToolButton(QStringLiteral("tbtnHighlightedMode"));
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(colours->menu(), w->PopupMenuByName(QStringLiteral("DropdonwMenu_HighlightedModeGroup")));
    EXPECT_EQ(colours->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_FALSE(w->ToolButton(QStringLiteral("tbtnShowFloatTool"))->isEnabled());
    QToolButton* notes = w->ToolButton(QStringLiteral("tbtnTestNotes"));
    ASSERT_NE(notes, nullptr);
    EXPECT_TRUE(notes->isHidden());
    EXPECT_TRUE(w->MenuBuilder()->SetItemVisible(QStringLiteral("tbtnTestNotes"), true));
    w->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(notes->isHidden());

    // The title button drops its menu on a click (no arrow) as the window starts.
    QToolButton* title = w->ToolButton(QStringLiteral("tbtnEditTitleBlock"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("设置标题"));
    EXPECT_TRUE(w->DropdownWhenClickTitleAndLyricAndMultiparts());
    EXPECT_EQ(title->popupMode(), QToolButton::DelayedPopup);
    w->SetDropdownWhenClickTitleAndLyricAndMultiparts(false);
    EXPECT_EQ(title->popupMode(), QToolButton::MenuButtonPopup);

    // Hints switched off in the options leave the buttons without tooltips.
    ApplicationOptions_Current().General.bShowHint = false;
    w->SetupToolButtonHints();
    EXPECT_TRUE(standard->toolTip().isEmpty());
    ApplicationOptions_Current().General.bShowHint = true;
    w->SetupToolButtonHints();
    EXPECT_EQ(standard->toolTip(), QStringLiteral("进入标准模式. 快捷键Ctrl+F1"));

    Commands.clear();
    extend->click();
    EXPECT_EQ(Commands, QStringList{QStringLiteral("Operation_SetEditMode(emExtend)")});
    EXPECT_EQ(w->EditMode(), emExtend);
}

// The keys: the shortcut table's key replaces the stored one; only main-menu items hold a
// live key, context and drop-down items show theirs beside the caption, several may share one.
TEST_F(MenuBuilderTest, OnlyMainMenuItemsOwnLiveKeys)
{
    TFormZvk4Main* w = Create();
    TZvk4MenuBuilder* b = w->MenuBuilder();
    ASSERT_NE(b, nullptr);
    struct TCase
    {
        const char* Name;
        const char* Key;
        bool bLive;
    };
    const TCase cases[] = {
        {"mnuUndo", "Ctrl+Z", true},
        {"mnuRedo", "Ctrl+Shift+Z", true}, // the table's key, not the row's Ctrl+Y
        {"mnuSetHorzSpacingFavoriteToVeryNarrow", "Ctrl+Alt+1", true},
        {"mnuPopStandard_Others_Copy2", "Ctrl+Shift+C", false},
        {"mnuPopExtend_Note_Attachments_Copy", "Ctrl+Shift+C", false},
        {"DropdownMenu_Notes_Accidental_None", "Shift+3", false},
        {"DropdownMenu_Notes_Accidental_Sharp", "Shift+3", false},
        {"DropdownMenu_HorzSpacingFavorite_VeryNarrow", "Ctrl+Alt+1", false},
    };
    for (const TCase& c : cases)
    {
        const QString name = QString::fromLatin1(c.Name);
        QAction* a = w->MenuItem(name);
        ASSERT_NE(a, nullptr) << c.Name;
        const QKeySequence key = TZvk4MenuBuilder::KeyFromName(QString::fromLatin1(c.Key));
        ASSERT_FALSE(key.isEmpty()) << c.Key;
        EXPECT_EQ(b->ItemShortCut(name), key) << c.Name;
        EXPECT_EQ(b->IsShortCutLive(name), c.bLive) << c.Name;
        EXPECT_EQ(a->shortcut(), c.bLive ? key : QKeySequence()) << c.Name;
        if (!c.bLive)
        {
            EXPECT_TRUE(a->text().endsWith(QLatin1Char('\t') + key.toString(QKeySequence::NativeText))) << c.Name;
        }
    }
    EXPECT_FALSE(w->MenuItem(QStringLiteral("mnuRedo"))->text().contains(QLatin1Char('\t')));

    // Every key that is live in the window is so once: the hand-written items gave theirs up.
    QHash<QKeySequence, QStringList> holders;
    for (QAction* a : w->findChildren<QAction*>())
        for (const QKeySequence& key : a->shortcuts())
            holders[key] << a->objectName();
    for (auto it = holders.cbegin(); it != holders.cend(); ++it)
        EXPECT_EQ(it.value().size(), 1) << it.key().toString().toStdString() << ": "
                                        << it.value().join(QLatin1Char(' ')).toStdString();
}

// Key names as the tables write them.
TEST(MenuBuilderKeys, KeyNamesReadAsTheTablesWriteThem)
{
    const struct
    {
        const char* Name;
        QKeySequence Key;
    } cases[] = {
        {"Ctrl+Shift+F1", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1)},
        {"Ctrl+Equals", QKeySequence(Qt::CTRL | Qt::Key_Equal)},
        {"Shift+Alt+Semicolon", QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Semicolon)},
        {"Shift+Grave", QKeySequence(Qt::SHIFT | Qt::Key_QuoteLeft)},
        {"Alt+Enter", QKeySequence(Qt::ALT | Qt::Key_Return)},
        {"Ctrl+Shift+Delete", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)},
        {"PageUp", QKeySequence(Qt::Key_PageUp)},
        {"Shift+Space", QKeySequence(Qt::SHIFT | Qt::Key_Space)},
        {"9", QKeySequence(Qt::Key_9)},
        {"q", QKeySequence(Qt::Key_Q)},
        {"Alt+F12", QKeySequence(Qt::ALT | Qt::Key_F12)},
        {"Ctrl+=", QKeySequence(Qt::CTRL | Qt::Key_Equal)},
        {"", QKeySequence()},
        {"Hyper+A", QKeySequence()},
        {"Ctrl+Nothing", QKeySequence()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TZvk4MenuBuilder::KeyFromName(QString::fromLatin1(c.Name)), c.Key) << c.Name;
}

// The shortcut table: every item once, every key readable; applied to the window's own tables,
// each item that exists shows its key and no key is live twice.
TEST_F(MenuBuilderTest, TheShortcutTableHoldsEachItemOnceAndTheRealTablesKeepKeysUnique)
{
    const std::span<const TrecZvk4ShortCutDef> table = TFormZvk4Main::ShortCutTable();
    EXPECT_EQ(table.size(), 147u);
    QSet<QString> names;
    for (const TrecZvk4ShortCutDef& row : table)
    {
        EXPECT_FALSE(names.contains(QString::fromLatin1(row.Name))) << row.Name;
        names.insert(QString::fromLatin1(row.Name));
        EXPECT_FALSE(TZvk4MenuBuilder::KeyFromName(QString::fromLatin1(row.ShortCut)).isEmpty()) << row.ShortCut;
    }

    TFormZvk4Main::MenuTableHook = []()
    {
        return std::vector<std::span<const TrecZvk4MenuItemDef>>{MenuTable_MainMenu(),
                                                                 MenuTable_ToolBars(),
                                                                 MenuTable_DropdownMenus_MainExtendLayout(),
                                                                 MenuTable_DropdownMenus_Standard(),
                                                                 MenuTable_ContextMenus_StandardExtend(),
                                                                 MenuTable_ContextMenus_PageLayoutText()};
    };
    TFormZvk4Main* w = Create();
    TZvk4MenuBuilder* b = w->MenuBuilder();
    ASSERT_NE(b, nullptr);
    for (const TrecZvk4ShortCutDef& row : table)
    {
        const QString name = QString::fromLatin1(row.Name);
        if (!w->MenuItem(name))
            continue;
        EXPECT_EQ(b->ItemShortCut(name), TZvk4MenuBuilder::KeyFromName(QString::fromLatin1(row.ShortCut))) << row.Name;
        EXPECT_TRUE(!b->IsShortCutLive(name) || b->IsMainMenuItem(name)) << row.Name;
    }
    QHash<QKeySequence, int> live;
    for (QAction* a : w->findChildren<QAction*>())
        for (const QKeySequence& key : a->shortcuts())
            ++live[key];
    for (auto it = live.cbegin(); it != live.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toString().toStdString();
}

// With the main menu attached its keys run their items in every mode and on the text page,
// ahead of the key tables; all tool bars hidden take the menu and its keys away, Esc brings
// them back.
TEST_F(MenuBuilderTest, MainMenuKeysFireWhileAttachedAndEscShowsTheBarsAgain)
{
    TFormZvk4Main* w = OpenActive();
    ASSERT_NE(w, nullptr);
    QWidget* panel = w->ScorePanel();
    const QString redo = QStringLiteral("Operation_Redo(menu)");
    const QString veryNarrow = QStringLiteral("Operation_Zoom(true, menu)");

    for (const TZvk4EditMode mode : {emStandard, emExtend, emPage, emLayout})
    {
        w->Operation_SetEditMode(mode);
        panel->setFocus();
        const std::string label = "mode " + std::to_string(int(mode));
        ExpectItemRan(panel, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, redo, QStringLiteral("Operation_Redo"), label);
        ExpectItemRan(panel, Qt::Key_1, Qt::ControlModifier | Qt::AltModifier, veryNarrow, QString(), label);
    }
    w->Operation_SetEditMode(emStandard);

    // The text page gets the menu's keys too.
    auto* pages = w->findChild<QTabWidget*>(QStringLiteral("PageControl"));
    auto* text = w->findChild<QTextEdit*>(QStringLiteral("ABCTextView"));
    ASSERT_NE(pages, nullptr);
    ASSERT_NE(text, nullptr);
    pages->setCurrentIndex(1);
    text->setFocus();
    ExpectItemRan(text, Qt::Key_1, Qt::ControlModifier | Qt::AltModifier, veryNarrow, QString(), "text page");
    pages->setCurrentIndex(0);
    panel->setFocus();

    // All hidden: the message, no bar, no status bar, no menu and no menu key in any mode.
    w->ToggleToolBarAndMainMenu(true);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.last().startsWith(QStringLiteral("工具栏已被隐藏.")));
    EXPECT_FALSE(w->MainMenuAttached());
    EXPECT_TRUE(w->menuBar()->isHidden());
    EXPECT_TRUE(w->statusBar()->isHidden());
    EXPECT_TRUE(w->ToolBar(QStringLiteral("ToolBarMain"))->isHidden());
    EXPECT_TRUE(w->ToolBar(QStringLiteral("ToolBarModeStandard_Buttons"))->isHidden());
    for (const TZvk4EditMode mode : {emStandard, emExtend, emPage, emLayout})
    {
        w->Operation_SetEditMode(mode);
        panel->setFocus();
        EXPECT_FALSE(Press(panel, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier).contains(redo)) << int(mode);
        EXPECT_FALSE(Press(panel, Qt::Key_1, Qt::ControlModifier | Qt::AltModifier).contains(veryNarrow)) << int(mode);
    }
    w->Operation_SetEditMode(emStandard);
    w->ShowAllToolBar(false, true);
    panel->setFocus();

    // Esc on the score: everything back, and the keys live again.
    EXPECT_TRUE(Press(panel, Qt::Key_Escape, Qt::NoModifier).contains(QStringLiteral("ShowAllToolBar(true, true)")));
    EXPECT_TRUE(w->MainMenuAttached());
    EXPECT_FALSE(w->menuBar()->isHidden());
    EXPECT_FALSE(w->statusBar()->isHidden());
    EXPECT_FALSE(w->ToolBar(QStringLiteral("ToolBarMain"))->isHidden());
    EXPECT_FALSE(w->ToolBar(QStringLiteral("ToolBarModeStandard_Buttons"))->isHidden());
    ExpectItemRan(panel, Qt::Key_1, Qt::ControlModifier | Qt::AltModifier, veryNarrow, QString(), "shown again");
}

// The program's own table: a hidden main-menu item's key (Ctrl+Alt+1) and a key given by the
// shortcut table (Ctrl+Shift+Z) each run their item once in every mode, and not while the tool
// bars are hidden.
TEST_F(MenuBuilderTest, ProgramTableKeysRunTheirItemsOnceInEveryMode)
{
    TFormZvk4Main::MenuTableHook = nullptr;
    TFormZvk4Main* w = OpenActive();
    ASSERT_NE(w, nullptr);
    QWidget* panel = w->ScorePanel();
    const QString redo = QStringLiteral("Operation_Redo");
    const QString veryNarrow = QStringLiteral("Operation_EidtOptions_SetHorzSpacingFavorites_NoDialog(hsfVeryNarrow, true)");
    ASSERT_TRUE(w->MenuItem(QStringLiteral("mnuSetHorzSpacingFavoriteToVeryNarrow")));
    EXPECT_FALSE(w->MenuItem(QStringLiteral("mnuSetHorzSpacingFavoriteToVeryNarrow"))->isVisible());
    for (const TZvk4EditMode mode : {emStandard, emExtend, emPage, emLayout})
    {
        w->Operation_SetEditMode(mode);
        panel->setFocus();
        const std::string label = "mode " + std::to_string(int(mode));
        const QStringList ranRedo = Press(panel, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(ranRedo.count(redo), 1) << label << ": " << ranRedo.join(QLatin1Char(' ')).toStdString();
        const QStringList ranSpacing = Press(panel, Qt::Key_1, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(ranSpacing.count(veryNarrow), 1) << label << ": " << ranSpacing.join(QLatin1Char(' ')).toStdString();
    }
    w->Operation_SetEditMode(emStandard);
    w->ToggleToolBarAndMainMenu(true);
    panel->setFocus();
    EXPECT_FALSE(Press(panel, Qt::Key_1, Qt::ControlModifier | Qt::AltModifier).contains(veryNarrow));
    EXPECT_TRUE(Press(panel, Qt::Key_Escape, Qt::NoModifier).contains(QStringLiteral("ShowAllToolBar(true, true)")));
    EXPECT_EQ(Press(panel, Qt::Key_1, Qt::ControlModifier | Qt::AltModifier).count(veryNarrow), 1);
}

// On the text page, with the program's menus attached, Ctrl+C copies the editor's selection
// and changes nothing.
TEST_F(MenuBuilderTest, CtrlCOnTheTextPageCopiesTheEditorsSelection)
{
    TFormZvk4Main::MenuTableHook = nullptr;
    TFormZvk4Main* w = OpenActive();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->MainMenuAttached());
    auto* pages = w->findChild<QTabWidget*>(QStringLiteral("PageControl"));
    auto* text = w->findChild<QTextEdit*>(QStringLiteral("ABCTextView"));
    ASSERT_NE(pages, nullptr);
    ASSERT_NE(text, nullptr);
    pages->setCurrentIndex(1);
    text->setFocus();
    QCoreApplication::processEvents();
    const QString before = Text(w);
    const int at = int(text->toPlainText().indexOf(QStringLiteral("5 6 7 1")));
    ASSERT_GE(at, 0);
    QTextCursor cursor = text->textCursor();
    cursor.setPosition(at);
    cursor.setPosition(at + 7, QTextCursor::KeepAnchor);
    text->setTextCursor(cursor);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("5 6 7 1"));
    EXPECT_EQ(Text(w), before);
}

// Each edit mode shows exactly its tool bars besides the main one and attaches its context
// menu; the layout mode releases the keep-width button; the page menu's item goes back to
// the standard mode.
TEST_F(MenuBuilderTest, EachEditModeShowsItsToolBarsAndContextMenu)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    const struct
    {
        TZvk4EditMode Mode;
        QStringList Bars;
        const char* Menu;
    } cases[] = {
        {emExtend, {QStringLiteral("ToolBarModeExtend_BasicSymbols"), QStringLiteral("ToolBarModeExtend_Buttons")}, "PopupMenu_ExtendMode"},
        {emPage, {QStringLiteral("ToolBarModePage")}, "PopupMenu_PageMode"},
        {emLayout, {QStringLiteral("ToolBarModeLayout_Buttons1"), QStringLiteral("ToolBarModeLayout_Buttons2")}, "PopupMenu_LayoutMode"},
        {emStandard, {QStringLiteral("ToolBarModeStandard_BasicSymbols"), QStringLiteral("ToolBarModeStandard_Buttons")}, "PopupMenu_StandardMode"},
    };
    QToolButton* keepWidth = w->ToolButton(QStringLiteral("tbtnModeLayout_Buttons2_KeepWidth"));
    ASSERT_NE(keepWidth, nullptr);
    for (const auto& c : cases)
    {
        keepWidth->defaultAction()->setChecked(true);
        ASSERT_TRUE(w->IsKeepWidthMode());
        w->Operation_SetEditMode(c.Mode);
        for (const QString& name : TZvk4MenuBuilder::ToolBarNames())
        {
            QToolBar* bar = w->ToolBar(name);
            ASSERT_NE(bar, nullptr) << name.toStdString();
            const bool bShown = name == QLatin1String("ToolBarMain") || c.Bars.contains(name);
            EXPECT_EQ(!bar->isHidden(), bShown) << int(c.Mode) << " " << name.toStdString();
        }
        ASSERT_NE(w->ScorePanelPopupMenu(), nullptr);
        EXPECT_EQ(w->ScorePanelPopupMenu()->objectName(), QString::fromLatin1(c.Menu));
        EXPECT_EQ(w->IsKeepWidthMode(), c.Mode != emLayout) << int(c.Mode);
    }

    w->Operation_SetEditMode(emPage);
    w->ScorePanelPopupMenu()->findChild<QAction*>(QStringLiteral("mnuPopPage_ToStandard"))->trigger();
    EXPECT_EQ(w->EditMode(), emStandard);
    EXPECT_EQ(w->ScorePanelPopupMenu()->objectName(), QStringLiteral("PopupMenu_StandardMode"));

    // Disabled tool bars come back enabled.
    w->Operation_SetToolBarEnable(emStandard, false);
    EXPECT_FALSE(w->ToolBar(QStringLiteral("ToolBarMain"))->isEnabled());
    EXPECT_FALSE(w->ToolBar(QStringLiteral("ToolBarModeStandard_Buttons"))->isEnabled());
    EXPECT_TRUE(w->ToolBar(QStringLiteral("ToolBarModePage"))->isEnabled());
    w->Operation_SetToolBarEnable(emStandard, true);
    EXPECT_TRUE(w->ToolBar(QStringLiteral("ToolBarMain"))->isEnabled());
}

// The justify-all button is down exactly when every paragraph is justified; a click runs the
// toggle, and the export check asks only while it is up.
TEST_F(MenuBuilderTest, JustifyAllButtonIsDownExactlyWhenEveryParagraphIsJustified)
{
    QList<TZvk4OperationHintType> hints;
    TFormZvk4Main::OperationHintHook = [&hints](TZvk4OperationHintType AType, const QString&)
    {
        hints << AType;
        return false;
    };
    const struct
    {
        QStringList Voice;
        bool bDown;
    } cases[] = {
        {{QStringLiteral("1 2 3 4 | $(True)"), QStringLiteral("5 6 7 1 | $(True)")}, true},
        {{QStringLiteral("1 2 3 4 | $(True)"), QStringLiteral("5 6 7 1 | $")}, false},
        {{QStringLiteral("1 2 3 4 | $"), QStringLiteral("5 6 7 1 | $")}, false},
    };
    for (const auto& c : cases)
    {
        TFormZvk4Main* w = OpenShownVoice(c.Voice);
        ASSERT_NE(w, nullptr);
        QToolButton* button = w->ToolButton(QStringLiteral("tbtnJustifyHorzAll"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isChecked(), c.bDown) << c.Voice.join(QLatin1Char('/')).toStdString();
        EXPECT_EQ(w->IsJustifyHorzAll(), c.bDown);
        hints.clear();
        EXPECT_EQ(w->CheckJustifyBeforeExport(), c.bDown);
        EXPECT_EQ(hints.contains(ofhtCheckJustifyHorzAllWhenExport), !c.bDown);

        // The click justifies all or takes it off all; the redraw sets the button.
        button->click();
        EXPECT_EQ(w->AllParagraphIsJustifyHorz(false), !c.bDown);
        EXPECT_EQ(button->isChecked(), !c.bDown);
    }
}

// Copies of items run the same commands and stay checked alike with their sources; a menu's
// opening runs the hook given for it.
TEST_F(MenuBuilderTest, CopiesRunTheSameCommandsAndOpeningRunsTheMenusHook)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    TZvk4MenuBuilder* b = w->MenuBuilder();
    QMenu copy;
    b->CloneItems(&copy, {QStringLiteral("mnuTestSpacing"), QStringLiteral("-"), QStringLiteral("mnuUndo")});
    QStringList captions;
    for (QAction* a : copy.actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(captions, QStringList({QStringLiteral("很窄\tCtrl+Alt+1"), QStringLiteral("窄\tCtrl+Alt+2"), QStringLiteral("浮动工具\tF12"),
                                     QStringLiteral("隐藏项"), QStringLiteral("-"), QStringLiteral("撤消(&U)\tCtrl+Z")}));
    QAction* copyVeryNarrow = copy.actions().at(0);
    QAction* copyNarrow = copy.actions().at(1);
    EXPECT_TRUE(copy.actions().at(4 + 1)->shortcut().isEmpty()) << "a copy's key is shown only";
    EXPECT_FALSE(copy.actions().at(2)->isEnabled());
    EXPECT_FALSE(copy.actions().at(3)->isVisible());
    EXPECT_TRUE(copyNarrow->isChecked());

    Commands.clear();
    copyVeryNarrow->trigger();
    EXPECT_EQ(Commands, QStringList{QStringLiteral("Operation_Zoom(true, menu)")});
    EXPECT_TRUE(w->MenuItem(QStringLiteral("mnuSetHorzSpacingFavoriteToVeryNarrow"))->isChecked());
    EXPECT_FALSE(copyNarrow->isChecked());
    w->MenuItem(QStringLiteral("mnuSetHorzSpacingFavoriteToNarrow"))->setChecked(true);
    EXPECT_TRUE(copyNarrow->isChecked());
    EXPECT_FALSE(copyVeryNarrow->isChecked());

    int opened = 0;
    ASSERT_TRUE(b->SetAboutToShowHook(QStringLiteral("DropdownMenu_Notes"), [&opened](QMenu* AMenu)
                                      {
                                          ++opened;
                                          AMenu->actions().at(0)->setEnabled(false);
                                      }));
    QMenu* notes = w->PopupMenuByName(QStringLiteral("DropdownMenu_Notes"));
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(notes->actions().at(0)->isEnabled());
    notes->popup(QPoint(10, 10));
    QCoreApplication::processEvents();
    notes->hide();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(notes->actions().at(0)->isEnabled());
    EXPECT_FALSE(b->SetAboutToShowHook(QStringLiteral("DropdownMenu_None"), [](QMenu*) {}));
}

// The multicolour menu checks the current colour group's item, "none" while the mode is off.
TEST_F(MenuBuilderTest, TheMulticolourMenuFollowsTheColourGroup)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    const struct
    {
        int Group; // -1: off
        const char* Checked;
    } cases[] = {
        {0, "DropdonwMenu_HighlightedModeGroup_1"},
        {3, "DropdonwMenu_HighlightedModeGroup_4"},
        {-1, "DropdonwMenu_HighlightedModeGroup_None"},
        {1, "DropdonwMenu_HighlightedModeGroup_2"},
    };
    for (const auto& c : cases)
    {
        w->HighlightedMode_SetGroup(c.Group);
        QStringList checked;
        for (QAction* a : w->PopupMenuByName(QStringLiteral("DropdonwMenu_HighlightedModeGroup"))->actions())
            if (a->isChecked())
                checked << a->objectName();
        EXPECT_EQ(checked, QStringList{QString::fromLatin1(c.Checked)}) << c.Group;
    }
}

// The play window's F7, while stopped, hides the main window's tool bars and menu and shows
// them again; closing the play window with them hidden says how to get them back.
TEST_F(MenuBuilderTest, ThePlayWindowsF7TogglesTheToolBarsAndMenu)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 | 5 6 7 1 |")});
    ASSERT_NE(w, nullptr);
    TFormZvk4Main::OperationHintHook = [](TZvk4OperationHintType, const QString&) { return false; };
    bool bHiddenAfterFirst = false;
    bool bShownAfterSecond = false;
    bool bHiddenAfterThird = false;
    QTimer::singleShot(0, [&]()
    {
        TZvk4FormPlay* play = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<TZvk4FormPlay*>(top); p && p->isVisible())
                play = p;
        ASSERT_NE(play, nullptr);
        play->FormKeyDown(Qt::Key_F7, Qt::NoModifier);
        bHiddenAfterFirst = !w->MainMenuAttached() && w->menuBar()->isHidden()
                            && w->ToolBar(QStringLiteral("ToolBarMain"))->isHidden();
        play->FormKeyDown(Qt::Key_F7, Qt::NoModifier);
        bShownAfterSecond = w->MainMenuAttached() && !w->menuBar()->isHidden()
                            && !w->ToolBar(QStringLiteral("ToolBarMain"))->isHidden();
        play->FormKeyDown(Qt::Key_F7, Qt::NoModifier);
        bHiddenAfterThird = !w->MainMenuAttached();
        play->FormKeyDown(Qt::Key_Escape, Qt::NoModifier);
    });
    Messages.clear();
    w->Operation_Play();
    EXPECT_TRUE(bHiddenAfterFirst);
    EXPECT_TRUE(bShownAfterSecond);
    EXPECT_TRUE(bHiddenAfterThird);
    EXPECT_TRUE(Messages.filter(QStringLiteral("工具栏已被隐藏")).isEmpty()) << "F7 hides without the message";
    EXPECT_EQ(Messages.filter(QStringLiteral("发现播放期间工具栏被隐藏了.")).size(), 1);
}
