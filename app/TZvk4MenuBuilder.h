#pragma once

#include "app/IZvk4KeyCommandSink.h"
#include "app/ZvkMenuTable.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>
#include <vector>

class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
class QMenuBar;
class QShortcut;
class QToolBar;
class QToolButton;
class QWidget;

// A key given to a menu item by name, as the shortcut table writes it.
struct TrecZvk4ShortCutDef
{
    const char* Name;
    const char* ShortCut;
};

// Turns menu rows into the window's main menu, tool bars and pop-up menus. Each item is a
// QAction named after its row (a tool button is a QToolButton of the same name whose default
// action it is); triggering it runs the row's command through the run function. Only the
// main menu's items own live shortcuts; every other item shows its key beside the caption.
class TZvk4MenuBuilder
{
public:
    using TRun = std::function<void(const TrecZvk4KeyCommand&)>;

    // The eight tool bars in the window's order.
    static const QStringList& ToolBarNames();
    // "Ctrl+Shift+F1", "Ctrl+Equals", "Shift+Alt+Semicolon", "Grave", "9": empty for a name it does not know.
    static QKeySequence KeyFromName(const QString& AName);

    TZvk4MenuBuilder(QMainWindow& AWindow, TRun ARun);

    // Builds every container and item of the tables once; an item whose command AIsBound denies
    // shows disabled. The main menu becomes the window's menu bar (before anything asks the
    // window for one) and the eight tool bars are added to the window.
    void Build(const std::vector<std::span<const TrecZvk4MenuItemDef>>& ATables,
               const std::function<bool(const QString& ACommand)>& AIsBound);
    bool IsBuilt() const { return FMainMenu != nullptr; }

    QMenuBar* MainMenu() const { return FMainMenu; }
    QAction* Action(const QString& AName) const { return FActions.value(AName); }
    QToolButton* Button(const QString& AName) const { return FButtons.value(AName); }
    QToolBar* ToolBar(const QString& AName) const { return FToolBars.value(AName); }
    // A pop-up (drop-down or context) menu or a sub-menu by name.
    QMenu* Menu(const QString& AName) const { return FMenus.value(AName); }
    // The row an item was built from; nullptr for none.
    const TrecZvk4MenuItemDef* Row(const QString& AName) const { return FRows.value(AName); }
    // Whether the item sits in the main menu (its live shortcut).
    bool IsMainMenuItem(const QString& AName) const;
    // Shows or hides an item or tool button; false without it.
    bool SetItemVisible(const QString& AName, bool bVisible);
    // The tool buttons, in the order they were built.
    const QList<QToolButton*>& Buttons() const { return FButtonList; }

    // The item's key: live on a main-menu item unless another main-menu item holds it already,
    // else shown beside the caption only. An empty key removes it. False without the item or for
    // a key name that reads as no key.
    bool SetItemShortCut(const QString& AName, const QString& AKey);
    // The key the item shows (live or not), and whether it is live.
    QKeySequence ItemShortCut(const QString& AName) const { return FShownKeys.value(AName); }
    bool IsShortCutLive(const QString& AName) const;

    // Copies of items into ADest running the same commands: a sub-menu's name copies its items,
    // "-" adds a separator. A copy keeps its source's caption, kind and enabled state; a copied
    // check item and its source stay checked alike. A copied key is shown only.
    void CloneItems(QMenu* ADest, const QStringList& ANames);
    // Runs AHook each time the pop-up or sub-menu opens (items enabled as the state asks).
    bool SetAboutToShowHook(const QString& AMenuName, std::function<void(QMenu*)> AHook);

private:
    QWidget* Container(const QString& AName) const;
    void AddItem(const TrecZvk4MenuItemDef& ARow, bool bDisabled);
    QAction* MakeAction(const TrecZvk4MenuItemDef& ARow, QWidget* AOwner);
    void ShowKeyInText(QAction* AAction, const QString& ACaption, const QKeySequence& AKey);
    QAction* CloneAction(QAction* ASource, QMenu* ADest, QHash<QActionGroup*, QActionGroup*>& AGroups);
    QString TopContainer(const QString& AName) const;
    void ClaimKey(const QKeySequence& AKey, QAction* AOwner);

    QMainWindow& FWindow;
    TRun FRun;
    QMenuBar* FMainMenu = nullptr;
    QHash<QString, QAction*> FActions;
    QHash<QString, QToolButton*> FButtons;
    QList<QToolButton*> FButtonList;
    QHash<QString, QAction*> FButtonWidgetActions; // a button's place on its tool bar
    QHash<QString, QToolBar*> FToolBars;
    QHash<QString, QMenu*> FMenus;
    QHash<QString, const TrecZvk4MenuItemDef*> FRows;
    QHash<QString, QString> FParents; // an item's or sub-menu's container
    QHash<QString, QString> FCaptions;
    QHash<QString, QKeySequence> FShownKeys;
    QHash<QKeySequence, QString> FLiveKeys; // key -> main-menu item holding it
    QHash<QString, QShortcut*> FHiddenItemKeys; // a hidden main-menu item's live key
    QHash<QString, QActionGroup*> FGroups; // "Parent#RadioGroup"
};
