/*
 * Turns static tables of menu rows into the menu bar, pop-up menus, tool bars and buttons of a
 * main window, and afterwards manages the items by name. Build makes the containers first, then
 * the items, then the shortcut keys, because each pass looks up what the one before it registered.
 * A triggered item hands its stored command to the FRun callback. The name-keyed hashes are the
 * shared state: visibility, keys and cloning all find their items through them. A key works for
 * one main-menu item at a time, and other menu items only show it as text.
 */
#include "app/TZvk4MenuBuilder.h"

#include <QAction>
#include <QActionGroup>
#include <QHash>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>

#include <utility>

namespace
{

// The parent name by which table rows address the menu bar. It is also the bar's object name and
// the end point that IsMainMenuItem tests for.
const QString cMainMenu = QStringLiteral("MainMenu");

// Tool bars hidden until their edit mode shows them.
bool ToolBarHiddenAtStart(const QString& AName)
{
    // Of the names in ToolBarNames, this leaves the main bar and the two ToolBarModeStandard bars
    // visible at the start.
    return !AName.startsWith(QLatin1String("ToolBarModeStandard")) && AName != QLatin1String("ToolBarMain");
}

int ToolBarRow(const QString& AName)
{
    // The suffix decides the row: ToolBarModeLayout_Buttons2 goes to row 2, while
    // ToolBarModeLayout_Buttons1 and ToolBarModePage match neither suffix and go to row 1.
    if (AName == QLatin1String("ToolBarMain"))
        return 0;
    return AName.endsWith(QLatin1String("_Buttons")) || AName.endsWith(QLatin1String("_Buttons2")) ? 2 : 1;
}

// A tool button's text: its hint up to the first full stop.
QString ButtonText(const QString& AHint)
{
    // Commas end the text as well as full stops, each in its ASCII and its full-width East Asian
    // form. A stop at position 0 is ignored below, since cutting there would leave the button
    // without text.
    static const QChar cStops[] = {QLatin1Char('.'), QChar(0x3002), QChar(0xFF0C), QLatin1Char(',')};
    int end = AHint.size();
    for (QChar c : cStops)
        if (const int i = AHint.indexOf(c); i > 0)
            end = std::min(end, i);
    // Example: "Save (Ctrl+S, all)" is cut at the comma to "Save (Ctrl+S". One bracket is open and
    // none closed, so the text is cut again before the bracket and trimmed to "Save".
    QString text = AHint.left(end).trimmed();
    // A stop inside brackets leaves them open: the text then ends before them.
    for (const auto& [open, close] : {std::pair{QChar(u'('), QChar(u')')}, std::pair{QChar(0xFF08), QChar(0xFF09)}})
        if (text.count(open) > text.count(close))
            text = text.left(text.lastIndexOf(open)).trimmed();
    return text;
}

} // namespace

const QStringList& TZvk4MenuBuilder::ToolBarNames()
{
    // Within a row, Build adds the bars in the order of this list, so reordering the names
    // reorders the bars on screen. A bar missing here is never created, and rows naming it as
    // parent would get a pop-up menu instead.
    static const QStringList names{
        QStringLiteral("ToolBarMain"),
        QStringLiteral("ToolBarModeExtend_BasicSymbols"),
        QStringLiteral("ToolBarModeExtend_Buttons"),
        QStringLiteral("ToolBarModeLayout_Buttons1"),
        QStringLiteral("ToolBarModeLayout_Buttons2"),
        QStringLiteral("ToolBarModePage"),
        QStringLiteral("ToolBarModeStandard_BasicSymbols"),
        QStringLiteral("ToolBarModeStandard_Buttons"),
    };
    return names;
}

// Parses names such as "Ctrl+Shift+F5" in four attempts: the table, a plain letter or digit, a
// function key, then Qt's own parser for other single characters. An empty sequence means both "no
// key" and "not readable", so SetItemShortCut tells the two apart by looking at the text itself.
QKeySequence TZvk4MenuBuilder::KeyFromName(const QString& AName)
{
    // The names must be in lower case here, because the lookup lowers the name first. Both "enter"
    // and "return" mean the main Return key, not Qt's separate keypad Enter.
    static const QHash<QString, int> cKeys{
        {QStringLiteral("equals"), Qt::Key_Equal},       {QStringLiteral("minus"), Qt::Key_Minus},
        {QStringLiteral("comma"), Qt::Key_Comma},        {QStringLiteral("period"), Qt::Key_Period},
        {QStringLiteral("semicolon"), Qt::Key_Semicolon}, {QStringLiteral("grave"), Qt::Key_QuoteLeft},
        {QStringLiteral("slash"), Qt::Key_Slash},        {QStringLiteral("backslash"), Qt::Key_Backslash},
        {QStringLiteral("quote"), Qt::Key_Apostrophe},   {QStringLiteral("enter"), Qt::Key_Return},
        {QStringLiteral("return"), Qt::Key_Return},      {QStringLiteral("space"), Qt::Key_Space},
        {QStringLiteral("tab"), Qt::Key_Tab},            {QStringLiteral("esc"), Qt::Key_Escape},
        {QStringLiteral("escape"), Qt::Key_Escape},      {QStringLiteral("backspace"), Qt::Key_Backspace},
        {QStringLiteral("bksp"), Qt::Key_Backspace},     {QStringLiteral("delete"), Qt::Key_Delete},
        {QStringLiteral("del"), Qt::Key_Delete},         {QStringLiteral("insert"), Qt::Key_Insert},
        {QStringLiteral("ins"), Qt::Key_Insert},         {QStringLiteral("home"), Qt::Key_Home},
        {QStringLiteral("end"), Qt::Key_End},            {QStringLiteral("pageup"), Qt::Key_PageUp},
        {QStringLiteral("pgup"), Qt::Key_PageUp},        {QStringLiteral("pagedown"), Qt::Key_PageDown},
        {QStringLiteral("pgdn"), Qt::Key_PageDown},      {QStringLiteral("left"), Qt::Key_Left},
        {QStringLiteral("right"), Qt::Key_Right},        {QStringLiteral("up"), Qt::Key_Up},
        {QStringLiteral("down"), Qt::Key_Down},
    };
    const QStringList parts = AName.trimmed().split(QLatin1Char('+'));
    if (AName.trimmed().isEmpty() || parts.isEmpty())
        return {};
    Qt::KeyboardModifiers mods;
    // The last part is the key and all parts before it must be modifiers. One unknown modifier
    // rejects the whole name, so that a key never becomes live with fewer modifiers than were
    // written.
    for (int i = 0; i + 1 < parts.size(); ++i)
    {
        const QString m = parts[i].trimmed().toLower();
        if (m == QLatin1String("ctrl"))
            mods |= Qt::ControlModifier;
        else if (m == QLatin1String("shift"))
            mods |= Qt::ShiftModifier;
        else if (m == QLatin1String("alt"))
            mods |= Qt::AltModifier;
        else
            return {};
    }
    const QString name = parts.last().trimmed();
    int key = cKeys.value(name.toLower(), 0);
    // Qt's codes for A to Z and 0 to 9 equal their upper-case ASCII codes, so the character itself
    // serves as the key. The limit of 128 keeps other scripts' letters out of this shortcut.
    if (key == 0 && name.size() == 1 && name[0].isLetterOrNumber() && name[0].unicode() < 128)
        key = name[0].toUpper().unicode();
    if (key == 0 && name.size() >= 2 && name.size() <= 3 && (name[0] == QLatin1Char('F') || name[0] == QLatin1Char('f')))
    {
        bool bOk = false;
        const int n = name.mid(1).toInt(&bOk);
        // Qt numbers the function keys consecutively, so "F5" gives Key_F1 + 5 - 1, which is
        // Key_F5. "F25" fails the range test, leaves key at 0 and ends as an empty sequence.
        if (bOk && n >= 1 && n <= 24)
            key = Qt::Key_F1 + n - 1;
    }
    if (key == 0 && name.size() == 1)
    {
        const QKeySequence portable = QKeySequence::fromString(name, QKeySequence::PortableText);
        // Only a single key without modifiers is accepted, because the modifiers were already
        // collected from the parts before it.
        if (portable.count() != 1 || portable[0].keyboardModifiers() != Qt::NoModifier)
            return {};
        key = portable[0].key();
    }
    if (key == 0)
        return {};
    return QKeySequence(QKeyCombination(mods, Qt::Key(key)));
}

// The window is held by reference and must outlive the builder. The builder in turn must live as
// long as its actions can be triggered, since their handlers call FRun through it.
TZvk4MenuBuilder::TZvk4MenuBuilder(QMainWindow& AWindow, TRun ARun) : FWindow(AWindow), FRun(std::move(ARun)) {}

void TZvk4MenuBuilder::Build(const std::vector<std::span<const TrecZvk4MenuItemDef>>& ATables,
                             const std::function<bool(const QString& ACommand)>& AIsBound)
{
    // A further call changes nothing, so the menus and bars are built from the tables of the first
    // call only.
    if (FMainMenu)
        return;
    FMainMenu = new QMenuBar(&FWindow);
    FMainMenu->setObjectName(cMainMenu);
    FWindow.setMenuBar(FMainMenu);
    // Three rows: the main bar, each mode's first bar, each mode's second bar. Only one mode's
    // bars show at a time, and a row of hidden bars takes no room.
    for (int row = 0; row < 3; ++row)
    {
        if (row > 0)
            FWindow.addToolBarBreak();
        for (const QString& name : ToolBarNames())
        {
            if (ToolBarRow(name) != row)
                continue;
            auto* bar = new QToolBar(name, &FWindow);
            bar->setObjectName(name);
            FWindow.addToolBar(bar);
            bar->setVisible(!ToolBarHiddenAtStart(name));
            FToolBars.insert(name, bar);
        }
    }

    // Containers first: a sub-menu's items may come before or after its row.
    QSet<QString> submenus;
    // The sub-menu names are gathered before any menu is made. Otherwise an item placed ahead of
    // its sub-menu's row would create an untitled menu under that name, and the row's caption
    // would then never be applied.
    for (const auto& table : ATables)
        for (const TrecZvk4MenuItemDef& row : table)
            if (row.Kind == mikSubmenu)
                submenus.insert(QString::fromUtf8(row.Name));
    for (const auto& table : ATables)
        for (const TrecZvk4MenuItemDef& row : table)
        {
            const QString parent = QString::fromUtf8(row.Parent);
            const QString name = QString::fromUtf8(row.Name);
            if (row.Kind == mikSubmenu && !FMenus.contains(name))
            {
                auto* menu = new QMenu(QString::fromUtf8(row.Caption), &FWindow);
                menu->setObjectName(name);
                FMenus.insert(name, menu);
            }
            // A parent that is neither the menu bar, a tool bar nor a sub-menu row becomes a
            // free-standing pop-up menu, which a button can use as its drop-down or
            // SetAboutToShowHook can address.
            if (parent != cMainMenu && !FToolBars.contains(parent) && !submenus.contains(parent)
                && !FMenus.contains(parent))
            {
                auto* menu = new QMenu(&FWindow);
                menu->setObjectName(parent);
                FMenus.insert(parent, menu);
            }
            if (!name.isEmpty())
            {
                // The address of the row is stored, not a copy, so the tables must stay in place
                // while FRows is in use. If a name occurs twice, the later row replaces the
                // earlier one here and in FParents.
                FRows.insert(name, &row);
                FParents.insert(name, parent);
            }
        }

    for (const auto& table : ATables)
        for (const TrecZvk4MenuItemDef& row : table)
        {
            const QString command = QString::fromUtf8(row.Command);
            // Separators and sub-menus run nothing and are not checked for a command. Any other
            // row is added disabled when it names no command or AIsBound does not know it.
            const bool bRuns = row.Kind != mikSeparator && row.Kind != mikSubmenu;
            AddItem(row, bRuns && (command.isEmpty() || !AIsBound(command)));
        }
    // Keys come last because SetItemShortCut needs the finished actions, parents and visibility.
    // Table order matters: when two main-menu rows name the same key, the first makes it live and
    // the second only shows it.
    for (const auto& table : ATables)
        for (const TrecZvk4MenuItemDef& row : table)
            if (row.ShortCut && row.ShortCut[0] && row.Name && row.Name[0])
                SetItemShortCut(QString::fromUtf8(row.Name), QString::fromUtf8(row.ShortCut));
}

// The menu bar is tried first, then the tool bars, then the menus. An unknown name gives null,
// which AddItem takes as a reason to skip the row.
QWidget* TZvk4MenuBuilder::Container(const QString& AName) const
{
    if (AName == cMainMenu)
        return FMainMenu;
    if (QToolBar* bar = FToolBars.value(AName))
        return bar;
    return FMenus.value(AName);
}

QAction* TZvk4MenuBuilder::MakeAction(const TrecZvk4MenuItemDef& ARow, QWidget* AOwner)
{
    const QString name = QString::fromUtf8(ARow.Name);
    const QString caption = QString::fromUtf8(ARow.Caption);
    auto* action = new QAction(caption, AOwner);
    action->setObjectName(name);
    action->setProperty("Tag", ARow.Tag);
    const TrecZvk4KeyCommand command = MenuTable_CommandOfRow(ARow);
    // The command is also kept as properties so that CloneAction can rebuild it from the action
    // alone, without the table row.
    action->setProperty("Command", command.Name);
    action->setProperty("Args", command.Args);
    if (ARow.Kind == mikCheck || ARow.Kind == mikRadio)
        action->setCheckable(true);
    // A radio row with group 0 is checkable but excludes no other item.
    if (ARow.Kind == mikRadio && ARow.RadioGroup != 0)
    {
        // The parent is part of the key, so group 1 of one menu and group 1 of another stay
        // independent. For a row under ToolBarModePage the key is "ToolBarModePage#1".
        const QString key = QString::fromUtf8(ARow.Parent) + QLatin1Char('#') + QString::number(ARow.RadioGroup);
        QActionGroup* group = FGroups.value(key);
        if (!group)
        {
            group = new QActionGroup(&FWindow);
            // A button of a group may be released again; a menu's radio item stays.
            if (FToolBars.contains(QString::fromUtf8(ARow.Parent)))
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            FGroups.insert(key, group);
        }
        group->addAction(action);
    }
    // Setting the initial check emits toggled but not triggered, so no command runs while the
    // window is being built.
    if (ARow.Flags & mifChecked)
        action->setChecked(true);
    if (!command.Name.isEmpty())
        QObject::connect(action, &QAction::triggered, &FWindow, [this, command]() { FRun(command); });
    // The caption is stored apart from the action's text because ShowKeyInText appends the key to
    // that text. Later key changes and clones start again from this plain caption.
    FCaptions.insert(name, caption);
    if (!name.isEmpty())
        FActions.insert(name, action);
    return action;
}

void TZvk4MenuBuilder::AddItem(const TrecZvk4MenuItemDef& ARow, bool bDisabled)
{
    const QString parent = QString::fromUtf8(ARow.Parent);
    const QString name = QString::fromUtf8(ARow.Name);
    QWidget* container = Container(parent);
    if (!container)
        return;
    auto* bar = qobject_cast<QToolBar*>(container);
    auto* menu = qobject_cast<QMenu*>(container);
    auto* menuBar = qobject_cast<QMenuBar*>(container);

    if (ARow.Kind == mikSeparator)
    {
        if (bar)
            bar->addSeparator();
        else if (menu)
            menu->addSeparator();
        else if (menuBar)
            menuBar->addSeparator();
        return;
    }
    if (ARow.Kind == mikSubmenu)
    {
        // A sub-menu can hang only in a menu or the menu bar, so a sub-menu row under a tool bar
        // adds nothing. The action that opens the sub-menu is registered under the row's name,
        // which lets SetItemVisible hide the whole sub-menu.
        QMenu* sub = FMenus.value(name);
        if (!sub || (!menu && !menuBar))
            return;
        QAction* action = menu ? menu->addMenu(sub) : menuBar->addMenu(sub);
        action->setObjectName(name);
        action->setProperty("Tag", ARow.Tag);
        if (ARow.Flags & mifHidden)
            action->setVisible(false);
        FCaptions.insert(name, QString::fromUtf8(ARow.Caption));
        FActions.insert(name, action);
        return;
    }

    QAction* action = MakeAction(ARow, bar ? static_cast<QWidget*>(bar) : container);
    action->setEnabled(!bDisabled);
    QMenu* dropdown = FMenus.value(QString::fromUtf8(ARow.DropdownMenu));
    if (bar)
    {
        // The button shows the action's icon text, which stays short when the action changes.
        action->setIconText(ButtonText(action->text()));
        // The tool tip keeps the full caption, while the button itself shows only the shortened
        // text.
        action->setToolTip(action->text());
        auto* button = new QToolButton(bar);
        button->setObjectName(name);
        button->setDefaultAction(action);
        if (dropdown)
        {
            // The menu's name is recorded for any button that has one, but only a mikDropdown row
            // gets the menu attached, as a separate arrow beside the button.
            button->setProperty("DropdownMenu", dropdown->objectName());
            if (ARow.Kind == mikDropdown)
            {
                button->setMenu(dropdown);
                button->setPopupMode(QToolButton::MenuButtonPopup);
            }
        }
        // In a QToolBar an added widget is shown and hidden through the action that addWidget
        // returns, not through the widget or its default action. That placing action is therefore
        // stored for SetItemVisible.
        QAction* place = bar->addWidget(button);
        if (ARow.Flags & mifHidden)
            place->setVisible(false);
        if (!name.isEmpty())
        {
            FButtons.insert(name, button);
            FButtonWidgetActions.insert(name, place);
        }
        // Buttons without a name are listed here too, although the hashes keyed by name leave them
        // out.
        FButtonList << button;
        return;
    }
    if (ARow.Flags & mifHidden)
        action->setVisible(false);
    if (menu)
        menu->addAction(action);
    else if (menuBar)
        menuBar->addAction(action);
}

QString TZvk4MenuBuilder::TopContainer(const QString& AName) const
{
    // For an item in a sub-menu of the menu bar the walk goes from item to sub-menu to MainMenu. A
    // name without a recorded parent is returned as it is, and the limit of 32 steps ends the walk
    // even if parents form a circle.
    QString at = AName;
    // A sub-menu's container is its row's parent; the walk ends at a top container.
    for (int depth = 0; depth < 32 && FParents.contains(at); ++depth)
        at = FParents.value(at);
    return at;
}

bool TZvk4MenuBuilder::IsMainMenuItem(const QString& AName) const
{
    // The first test excludes unknown names and the menu bar's own name, for which TopContainer
    // would simply return what it was given.
    return FParents.contains(AName) && TopContainer(AName) == cMainMenu;
}

bool TZvk4MenuBuilder::SetItemVisible(const QString& AName, bool bVisible)
{
    // Buttons are tried first because hiding their item action would not take them off the bar.
    // The result is false only for a name that has neither a button nor an action.
    if (QAction* place = FButtonWidgetActions.value(AName))
    {
        place->setVisible(bVisible);
        return true;
    }
    QAction* action = FActions.value(AName);
    if (!action)
        return false;
    action->setVisible(bVisible);
    return true;
}

void TZvk4MenuBuilder::ShowKeyInText(QAction* AAction, const QString& ACaption, const QKeySequence& AKey)
{
    // The text after a tab is shown in the menu's key column without making the key live.
    AAction->setText(AKey.isEmpty() ? ACaption : ACaption + QLatin1Char('\t') + AKey.toString(QKeySequence::NativeText));
}

// Gives the item a new key, or clears it when the text is blank. The old key is released first,
// then the new one is either made live or only shown. False means an unknown item or an unreadable
// key, and in both cases nothing has been changed.
bool TZvk4MenuBuilder::SetItemShortCut(const QString& AName, const QString& AKey)
{
    QAction* action = FActions.value(AName);
    if (!action)
        return false;
    const QKeySequence key = KeyFromName(AKey);
    if (!AKey.trimmed().isEmpty() && key.isEmpty())
        return false;
    // The live entry is removed only if this item owns it. An item that merely showed the key must
    // not take it from the item for which it works.
    const QKeySequence old = FShownKeys.value(AName);
    if (!old.isEmpty() && FLiveKeys.value(old) == AName)
        FLiveKeys.remove(old);
    action->setShortcut(QKeySequence());
    // The stand-alone shortcut of a hidden item has to go as well, or the old key would keep
    // running it. If there is none, take returns null and the delete does nothing.
    delete FHiddenItemKeys.take(AName);
    FShownKeys.insert(AName, key);
    const QString caption = FCaptions.value(AName, action->text());
    if (FButtons.contains(AName))
        return true; // a tool button names its key in its hint
    if (key.isEmpty())
    {
        ShowKeyInText(action, caption, key);
        return true;
    }
    // Only main-menu items can own a live key, and only while no other item does. Items of pop-up
    // menus and later claimants drop through to the text display at the end.
    if (IsMainMenuItem(AName) && !FLiveKeys.contains(key))
    {
        ClaimKey(key, action);
        // The plain caption removes any key text left from before, since Qt displays a real
        // shortcut in the key column by itself.
        action->setText(caption);
        FLiveKeys.insert(key, AName);
        if (!action->isVisible())
        {
            // Qt gives a hidden action no key: a shortcut on the menu bar runs it, live while the
            // menu bar shows, as the other items' keys are.
            auto* shortcut = new QShortcut(key, FMainMenu);
            shortcut->setContext(Qt::WindowShortcut);
            QObject::connect(shortcut, &QShortcut::activated, action, &QAction::trigger);
            FHiddenItemKeys.insert(AName, shortcut);
            return true;
        }
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        return true;
    }
    ShowKeyInText(action, caption, key);
    return true;
}

// Qt treats a key held by two active shortcuts as ambiguous and triggers neither, so the other
// holders must give it up first. The search covers every action below the window, including those
// not made by this builder, and leaves their other keys alone.
void TZvk4MenuBuilder::ClaimKey(const QKeySequence& AKey, QAction* AOwner)
{
    // The key moves here from any other action of the window that holds it.
    for (QAction* other : FWindow.findChildren<QAction*>())
        if (other != AOwner && other->shortcuts().contains(AKey))
        {
            QList<QKeySequence> keys = other->shortcuts();
            keys.removeAll(AKey);
            other->setShortcuts(keys);
        }
}

bool TZvk4MenuBuilder::IsShortCutLive(const QString& AName) const
{
    const QKeySequence key = FShownKeys.value(AName);
    // An item that only displays its key gets false, because the live entry then names another
    // item or does not exist.
    return !key.isEmpty() && FLiveKeys.value(key) == AName;
}

// Copies one item, and for a sub-menu all its items by recursion, into ADest. The copy follows the
// source's check mark, enabling and visibility, but has its own connection to the command.
QAction* TZvk4MenuBuilder::CloneAction(QAction* ASource, QMenu* ADest, QHash<QActionGroup*, QActionGroup*>& AGroups)
{
    if (ASource->isSeparator())
        return ADest->addSeparator();
    if (QMenu* sub = QMenu::menuInAction(ASource))
    {
        QMenu* copy = ADest->addMenu(sub->title());
        for (QAction* item : sub->actions())
            CloneAction(item, copy, AGroups);
        return copy->menuAction();
    }
    const QString name = ASource->objectName();
    // The plain caption is used because the source's text may already carry a key after a tab. The
    // source's name goes into a property, not into the copy's object name.
    auto* copy = new QAction(FCaptions.value(name, ASource->text()), ADest);
    copy->setProperty("SourceName", name);
    copy->setProperty("Tag", ASource->property("Tag"));
    copy->setCheckable(ASource->isCheckable());
    copy->setChecked(ASource->isChecked());
    copy->setEnabled(ASource->isEnabled());
    copy->setVisible(ASource->isVisible());
    // The key is shown as text only, since a real shortcut on the copy would compete with the
    // source's.
    if (const QKeySequence key = FShownKeys.value(name); !key.isEmpty())
        ShowKeyInText(copy, FCaptions.value(name, ASource->text()), key);
    if (QActionGroup* group = ASource->actionGroup())
    {
        // The reference points into the hash, so the group created below is stored for the next
        // copy from the same source group. Copies thus exclude one another without joining the
        // source's group.
        QActionGroup*& copyGroup = AGroups[group];
        if (!copyGroup)
        {
            copyGroup = new QActionGroup(ADest);
            copyGroup->setExclusionPolicy(group->exclusionPolicy());
        }
        copyGroup->addAction(copy);
    }
    // The check marks are linked both ways. This does not loop, because setChecked emits toggled
    // only when the state really changes.
    QObject::connect(ASource, &QAction::toggled, copy, &QAction::setChecked);
    QObject::connect(copy, &QAction::toggled, ASource, &QAction::setChecked);
    QObject::connect(ASource, &QAction::enabledChanged, copy, &QAction::setEnabled);
    QObject::connect(ASource, &QAction::visibleChanged, copy, [copy, ASource]() { copy->setVisible(ASource->isVisible()); });
    TrecZvk4KeyCommand command;
    command.Name = ASource->property("Command").toString();
    command.Args = ASource->property("Args").toStringList();
    // The copy runs the command itself. Its link to the source passes on only toggled, which does
    // not trigger the source, so one click runs the command once.
    if (!command.Name.isEmpty())
        QObject::connect(copy, &QAction::triggered, &FWindow, [this, command]() { FRun(command); });
    ADest->addAction(copy);
    return copy;
}

void TZvk4MenuBuilder::CloneItems(QMenu* ADest, const QStringList& ANames)
{
    if (!ADest)
        return;
    // One group map serves the whole call, so radio items listed separately still exclude each
    // other if their sources share a group.
    QHash<QActionGroup*, QActionGroup*> groups;
    for (const QString& name : ANames)
    {
        if (name == QLatin1String("-"))
            ADest->addSeparator();
        else if (QMenu* menu = FMenus.value(name))
        {
            // Menus are looked up before actions, so the name of a sub-menu puts its items
            // directly into ADest instead of nesting them. Names that match neither are skipped.
            for (QAction* item : menu->actions())
                CloneAction(item, ADest, groups);
        }
        else if (QAction* action = FActions.value(name))
            CloneAction(action, ADest, groups);
    }
}

bool TZvk4MenuBuilder::SetAboutToShowHook(const QString& AMenuName, std::function<void(QMenu*)> AHook)
{
    QMenu* menu = FMenus.value(AMenuName);
    // An empty hook is refused here, since calling an empty std::function would throw when the
    // menu opens.
    if (!menu || !AHook)
        return false;
    // The hook runs just before the menu appears, so it can still change the items. Each call adds
    // a further connection, and hooks set earlier keep running.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, AHook]() { AHook(menu); });
    return true;
}
