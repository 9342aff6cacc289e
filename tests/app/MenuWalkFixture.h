#pragma once

// Walks every enabled, visible item of the main menu, of the edit mode's tool bars with their
// drop-down menus and of the mode's context menu (or the text page's) on a demo song, one item at
// a time from the same text. Dialogs answer Cancel through the seam, questions No, file choosers
// give no file; a modal window or pop-up menu the seam does not answer is closed with Esc. After
// each item its undo snapshots are undone and the text must be the one from before, byte for byte.

#include "tests/app/MainWindowFixture.h"

#include "app/TZvk4MenuBuilder.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4CaretPos_Index.h"
#include "foundation/TrecZvk4Highlight.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TZvk4DialogSeam.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <iostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

// Where an item is walked: an edit mode with its bars and context menu, or the text page with
// its context menu.
enum TWalkPlace
{
    wpStandard,
    wpExtend,
    wpPage,
    wpLayout,
    wpTextPage,
};

inline const char* WalkPlaceName(TWalkPlace APlace)
{
    static const char* const cNames[] = {"Standard", "Extend", "Page", "Layout", "TextPage"};
    return cNames[APlace];
}

// A share of a place's items: those whose index modulo Shards is Shard, so that no test runs long.
struct TrecWalkShard
{
    TWalkPlace Place;
    int Shard = 0;
    int Shards = 1;
};

// "Standard", or "Standard_1of2" for a shared place.
inline std::string WalkShardTestName(const ::testing::TestParamInfo<TrecWalkShard>& AInfo)
{
    std::string name = WalkPlaceName(AInfo.param.Place);
    if (AInfo.param.Shards > 1)
        name += "_" + std::to_string(AInfo.param.Shard + 1) + "of" + std::to_string(AInfo.param.Shards);
    return name;
}

// The places of a walk, those with many items in shares (tests/CMakeLists.txt names each share).
inline std::vector<TrecWalkShard> WalkShards()
{
    std::vector<TrecWalkShard> shards;
    const std::pair<TWalkPlace, int> places[] = {{wpStandard, 8}, {wpExtend, 3}, {wpPage, 2}, {wpLayout, 4}, {wpTextPage, 1}};
    for (const auto& [place, count] : places)
        for (int i = 0; i < count; ++i)
            shards.push_back({place, i, count});
    return shards;
}

#define SOVERSE_MENU_WALK_SUITE(ASuite, ASong)                                                                  \
    class ASuite : public TMenuWalkFixture, public ::testing::WithParamInterface<TrecWalkShard>                  \
    {                                                                                                           \
    };                                                                                                          \
    TEST_P(ASuite, EveryItemUndoesBackToTheSong) { WalkSong(QStringLiteral(ASong), GetParam()); }               \
    INSTANTIATE_TEST_SUITE_P(Places, ASuite, ::testing::ValuesIn(WalkShards()), WalkShardTestName)

// Items not walked, each for its reason: they end the window, start what a headless test cannot
// have, or open another document in place of the song.
struct TrecWalkSkip
{
    const char* Name; // an item, or a menu whose items are all skipped
    const char* Reason;
};

inline std::span<const TrecWalkSkip> WalkSkips()
{
    static const TrecWalkSkip cSkips[] = {
        {"mnuExit", "closes the window"},
        {"mnuShellExecute_CharMap", "starts an external program"},
        {"mnuShellExecute_EudcEdit", "starts an external program"},
        {"mnuShellExecute_OSK", "starts an external program"},
        {"tbtnPlay", "opens the play window, which plays the song"},
        {"mnuPopStandard_Play", "opens the play window, which plays the song"},
        {"mnuDemoSongs", "opens another document in place of the song"},
        {"mnuRecentFiles", "opens another document in place of the song"},
    };
    return cSkips;
}

class TMenuWalkFixture : public TMainWindowFixture
{
protected:
    // One item: the action it triggers or the button it clicks, and the menus it sits in
    // (outermost first), whose about-to-show runs before it.
    struct TrecWalkItem
    {
        QString Name;
        QString Path;
        QPointer<QAction> Action;
        QPointer<QToolButton> Button;
        QList<QPointer<QMenu>> Menus;
    };

    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        ShipDemoSongs();
        TZvk4DialogSeam::SetCancelUnanswered(true);
        TFormZvk4Main::OperationHintHook = [](TZvk4OperationHintType, const QString&) { return false; };
        TFormZvk4Main::YesNoHook = [](const QString&, const QString&) { return false; };
        // "No": closing or replacing the changed song saves nothing.
        TFormZvk4Main::QuerySaveHook = []() { return 7; };
        TFormZvk4Main::OpenInTextEditorHook = [this](const QString& AFile)
        {
            Opened << AFile;
            return false;
        };
        TQXMyUtilsWindows::UrlOpenerHook = [this](const QUrl& AUrl)
        {
            Opened << AUrl.toString();
            return false;
        };
        TQXMyUtilsWindows::ShowItemsHook = [this](const QStringList& AUris)
        {
            Opened << AUris;
            return false;
        };
    }

    void TearDown() override
    {
        Windows.clear();
        CloseStrayWindows();
        TZvk4DialogSeam::SetCancelUnanswered(false);
        TZvk4DialogSeam::ClearAll();
        TFormZvk4Main::YesNoHook = nullptr;
        TFormZvk4Main::OpenInTextEditorHook = nullptr;
        TQXMyUtilsWindows::UrlOpenerHook = nullptr;
        TQXMyUtilsWindows::ShowItemsHook = nullptr;
        TQXMyUtilsWindows::InstallWidgetHooks();
        TMainWindowFixture::TearDown();
    }

    // A shown window on the demo song with the caret in the middle of its symbols.
    TFormZvk4Main* OpenSong(const QString& ASong)
    {
        Windows.clear();
        TFormZvk4Main* w = OpenShown(FDir.filePath(QStringLiteral("demo/") + ASong + QStringLiteral(".zvkabc")));
        if (w && !w->MenuBuilder())
            return nullptr;
        // The window installs its message boxes; an OK/Cancel question answers Cancel.
        TQXMyUtilsWindows::OkCancelHook = [](const QString&, const QString&) { return false; };
        return w;
    }

    static void EnterPlace(TFormZvk4Main* w, TWalkPlace APlace)
    {
        // An item may have hidden the tool bars with the main menu.
        if (!w->MainMenuAttached())
            w->ShowAllToolBar(true, false);
        auto* pages = w->findChild<QTabWidget*>(QStringLiteral("PageControl"));
        if (APlace == wpTextPage)
        {
            if (w->EditMode() != emStandard)
                w->Operation_SetEditMode(emStandard);
            if (pages)
                pages->setCurrentIndex(1);
            return;
        }
        if (pages && pages->currentIndex() != 0)
            pages->setCurrentIndex(0);
        const TZvk4EditMode mode = TZvk4EditMode(int(APlace));
        if (w->EditMode() != mode)
            w->Operation_SetEditMode(mode);
    }

    // The caret on a symbol in the middle of the song, so that the items have something to act on,
    // nothing selected, and in the extend mode that symbol highlighted.
    static void PlaceCaret(TFormZvk4Main* w, TWalkPlace APlace)
    {
        const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        const int count = model ? model->Basic_GetCount() : 0;
        if (count <= 0)
            return;
        const TrecZvk4CaretPos_Index at = TrecZvk4CaretPos_Index::Create(count / 2, true);
        TrecZvk4Highlight highlight;
        if (APlace == wpExtend)
            highlight.InitializeToBasic(count / 2);
        const TrecZvk4Highlight now = model->Highlight_Get();
        const bool bHighlighted = now.BasicIndex == highlight.BasicIndex && now.AttachIndex == highlight.AttachIndex &&
                                  now.PageSymbolIndex == highlight.PageSymbolIndex;
        if (!model->Selection_GetCaretPos().EqualWith(at) || !model->InternalStatus.IsEmpty_Selection() || !bHighlighted)
        {
            w->SetupCaretPos(at, false, false);
            if (!highlight.IsEmpty())
                w->SetHighlight(highlight);
        }
    }

    // The zoom the walk started with, put back after an item that changed it.
    static void ResetZoom(TFormZvk4Main* w, float AScale)
    {
        TZvk4ViewScaleLevel level = vslPercent100;
        if (w->ScorePanel()->Geometry().GetViewScale() != AScale && ViewScaleLevel_FromScaleExact(AScale, level))
            w->Operation_SetViewScaleLevel(level);
    }

    // The skip reason for an item or one of its menus; empty to walk it.
    static QString SkipReason(const TrecWalkItem& AItem)
    {
        QStringList names{AItem.Name};
        for (const QPointer<QMenu>& menu : AItem.Menus)
            if (menu)
                names << menu->objectName();
        for (const TrecWalkSkip& skip : WalkSkips())
            if (names.contains(QString::fromLatin1(skip.Name)))
                return QString::fromUtf8(skip.Reason);
        return QString();
    }

    // The leaf items of AMenu and its sub-menus, the menu's about-to-show run first.
    static void CollectMenu(QMenu* AMenu, const QString& APath, QList<QPointer<QMenu>> AChain,
                            QList<TrecWalkItem>& AItems, QSet<QMenu*>& ASeen)
    {
        if (!AMenu || ASeen.contains(AMenu))
            return;
        ASeen.insert(AMenu);
        emit AMenu->aboutToShow();
        AChain << AMenu;
        for (QAction* action : AMenu->actions())
        {
            if (action->isSeparator() || !action->isVisible())
                continue;
            const QString path = APath + QStringLiteral(" > ") + action->text();
            if (action->menu())
            {
                CollectMenu(action->menu(), path, AChain, AItems, ASeen);
                continue;
            }
            AItems << TrecWalkItem{action->objectName(), path, action, nullptr, AChain};
        }
    }

    // Every item of the place: the table's main menu, the shown tool bars' buttons and their
    // menus, and the place's context menu.
    static QList<TrecWalkItem> CollectItems(TFormZvk4Main* w, TWalkPlace APlace)
    {
        QList<TrecWalkItem> items;
        QSet<QMenu*> seen;
        TZvk4MenuBuilder* builder = w->MenuBuilder();
        if (APlace == wpTextPage)
        {
            CollectMenu(w->PopupMenuByName(QStringLiteral("PopupMenu_ABCText")), QStringLiteral("PopupMenu_ABCText"), {},
                        items, seen);
            return items;
        }
        // The main menu's top items built from the table.
        for (QAction* top : builder->MainMenu()->actions())
            if (top->menu() && builder->Row(top->objectName()) && top->isVisible())
                CollectMenu(top->menu(), QStringLiteral("MainMenu > ") + top->text(), {}, items, seen);
        for (const QString& barName : TZvk4MenuBuilder::ToolBarNames())
        {
            QToolBar* bar = w->ToolBar(barName);
            if (!bar || bar->isHidden())
                continue;
            // A button that does not fit the bar is hidden into its extension: its place counts.
            for (QAction* place : bar->actions())
            {
                auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(place));
                if (!button || !place->isVisible() || !builder->Button(button->objectName()))
                    continue;
                const QString path = barName + QStringLiteral(" > ") + button->objectName();
                QMenu* menu = button->menu();
                if (!menu)
                    menu = w->PopupMenuByName(button->property("DropdownMenu").toString());
                // A button that only opens its menu is walked through the menu's items.
                if (!(button->menu() && button->popupMode() == QToolButton::InstantPopup))
                    items << TrecWalkItem{button->objectName(), path, button->defaultAction(), button, {}};
                CollectMenu(menu, path, {}, items, seen);
            }
        }
        CollectMenu(w->ScorePanelPopupMenu(), w->ScorePanelPopupMenu() ? w->ScorePanelPopupMenu()->objectName() : QString(),
                    {}, items, seen);
        return items;
    }

    // Closes what a headless run cannot answer: pop-up menus and modal windows (Esc first, then
    // reject), recording their class names; the count of closings stops a window that keeps
    // coming back.
    class TWatchdog
    {
    public:
        explicit TWatchdog(QStringList& AClosed) : FClosed(AClosed)
        {
            FTimer.setInterval(10);
            QObject::connect(&FTimer, &QTimer::timeout, [this]() { Tick(); });
            FTimer.start();
        }
        int Closings() const { return FClosings; }
        // Closes a pop-up the item left open.
        void Finish()
        {
            while (QWidget* popup = QApplication::activePopupWidget())
            {
                FClosed << QString::fromLatin1(popup->metaObject()->className()) + QLatin1Char(' ') + popup->objectName();
                popup->close();
            }
        }

    private:
        void Tick()
        {
            if (QWidget* popup = QApplication::activePopupWidget())
            {
                FClosed << QString::fromLatin1(popup->metaObject()->className()) + QLatin1Char(' ') + popup->objectName();
                ++FClosings;
                popup->close();
                return;
            }
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            if (FLast == modal && ++FTries >= 3)
            {
                FTries = 0;
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                else
                    modal->close();
                return;
            }
            if (FLast != modal)
            {
                FLast = modal;
                FTries = 0;
                FClosed << QString::fromLatin1(modal->metaObject()->className()) + QLatin1Char(' ') +
                               modal->windowTitle();
                ++FClosings;
            }
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(modal, &esc);
        }

        QStringList& FClosed;
        QTimer FTimer;
        QPointer<QWidget> FLast;
        int FTries = 0;
        int FClosings = 0;
    };

    // Top-level windows other than the main windows that an item left shown (tool windows).
    QStringList CloseStrayWindows()
    {
        QStringList names;
        for (QWidget* top : QApplication::topLevelWidgets())
        {
            if (!top->isVisible() || qobject_cast<TFormZvk4Main*>(top) || qobject_cast<QMenu*>(top))
                continue;
            names << QString::fromLatin1(top->metaObject()->className());
            top->close();
        }
        return names;
    }

    // Walks every item of APlace on ASong; each fault is a failure naming the item.
    void WalkSong(const QString& ASong, const TrecWalkShard& AShard)
    {
        const TWalkPlace APlace = AShard.Place;
        SCOPED_TRACE(ASong.toStdString() + " / " + WalkPlaceName(APlace));
        TFormZvk4Main* w = OpenSong(ASong);
        ASSERT_NE(w, nullptr);
        EnterPlace(w, APlace);
        const float scale = w->ScorePanel()->Geometry().GetViewScale();
        QList<TrecWalkItem> items = CollectItems(w, APlace);
        ASSERT_FALSE(items.isEmpty());
        int walked = 0;
        for (qsizetype at = 0; at < items.size(); ++at)
        {
            if (at % AShard.Shards != AShard.Shard)
                continue;
            const TrecWalkItem item = items.at(at);
            if (!SkipReason(item).isEmpty())
            {
                Skipped << item.Path;
                continue;
            }
            if (!item.Action && !item.Button)
                continue;
            EnterPlace(w, APlace);
            ResetZoom(w, scale);
            if (APlace != wpTextPage)
                PlaceCaret(w, APlace);
            for (const QPointer<QMenu>& menu : item.Menus)
                if (menu)
                    emit menu->aboutToShow();
            const bool bEnabled = item.Button ? item.Button->isEnabled()
                                              : item.Action && item.Action->isEnabled() && item.Action->isVisible();
            if (!bEnabled)
            {
                if (qEnvironmentVariableIsSet("SOVERSE_WALK_VERBOSE"))
                    std::cout << "[walk]   disabled " << item.Path.toStdString() << "\n";
                continue;
            }
            TZvk4UndoRedoBuffer* undo = w->UndoRedoBuffer();
            undo->Clear();
            w->UndoRedo_AddItem();
            const QString before = Text(w);
            const QByteArray beforeBytes = before.toUtf8();
            QStringList closed;
            QElapsedTimer clock;
            clock.start();
            // A check item that is not one of a radio group is toggled back afterwards.
            QAction* check = item.Action && item.Action->isCheckable() &&
                                     !(item.Action->actionGroup() && item.Action->actionGroup()->isExclusive())
                                 ? item.Action.data()
                                 : nullptr;
            const bool bWasChecked = check && check->isChecked();
            const auto run = [&]()
            {
                TWatchdog watchdog(closed);
                if (item.Button)
                    item.Button->click();
                else
                    item.Action->trigger();
                QCoreApplication::processEvents();
                watchdog.Finish();
                return watchdog.Closings();
            };
            ASSERT_LT(run(), 20) << item.Path.toStdString() << ": a window keeps coming back";
            ++walked;
            if (QToolBar* bar = w->ToolBar(QStringLiteral("ToolBarMain")); bar && !bar->isEnabled())
                ADD_FAILURE() << item.Path.toStdString() << ": left the tool bars disabled";
            const QStringList stray = CloseStrayWindows();
            for (const QString& c : closed)
                Closed << item.Path + QStringLiteral(": ") + c;
            for (const QString& s : stray)
                Closed << item.Path + QStringLiteral(": left shown ") + s;
            ASSERT_TRUE(w->isVisible()) << item.Path.toStdString() << ": the window went away";
            int added = undo->Count() - 1;
            if (qEnvironmentVariableIsSet("SOVERSE_WALK_VERBOSE"))
                std::cout << "[walk]   " << item.Path.toStdString() << " (" << item.Name.toStdString() << ") "
                          << clock.elapsed() << " ms, " << added << " snapshots\n";
            for (int i = 0; i < added; ++i)
                w->Operation_Undo();
            if (Text(w).toUtf8() == beforeBytes && check && item.Action && check->isChecked() != bWasChecked)
            {
                undo->Clear();
                w->UndoRedo_AddItem();
                closed.clear();
                ASSERT_LT(run(), 20) << item.Path.toStdString() << " (toggled back): a window keeps coming back";
                CloseStrayWindows();
                added = undo->Count() - 1;
                for (int i = 0; i < added; ++i)
                    w->Operation_Undo();
            }
            const QString after = Text(w);
            if (after.toUtf8() != beforeBytes)
            {
                ADD_FAILURE() << item.Path.toStdString() << " (" << item.Name.toStdString() << "): " << added
                              << " snapshots undone, text not restored";
                // Go on from the song as it was, in a new window whose items are collected again.
                w = OpenSong(ASong);
                ASSERT_NE(w, nullptr);
                EnterPlace(w, APlace);
                items = CollectItems(w, APlace);
            }
        }
        EXPECT_GT(walked, 0);
        std::cout << "[walk] " << ASong.toStdString() << " / " << WalkPlaceName(APlace) << ": " << walked
                  << " items walked, " << Skipped.size() << " skipped\n";
        for (const QString& c : std::as_const(Closed))
            std::cout << "[walk]   closed " << c.toStdString() << "\n";
    }

    QStringList Opened;
    QStringList Skipped;
    QStringList Closed;
};
