// The operation panel at the window's side (its side, its pages, its state at the next start, the
// health check-up it hosts) and the tool windows made with the window (shown and hidden by keys,
// menu items and buttons, the palette's page following the edit mode).

#include "MainWindowFixture.h"

#include "dialogs/TZvk4FormPlay.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/TrecZvk4KeySignature.h"
#include "foundation/TrecZvk4Meter.h"
#include "ui/TFormShouFengQinFloatTool.h"
#include "ui/TFormZvk4HealthCheckup.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4CategoryPanel.h"
#include "ui/TZvk4FormFloatTool.h"
#include "ui/TZvk4FormOperatingInstruction.h"
#include "ui/TZvk4FormTaoDiTool.h"
#include "ui/TZvk5FormVirtualKB.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace
{

// Tests of one window, or of two in turn, against the program-wide options. The static helpers
// turn the state of pages, menu items, buttons and findings into plain values that a test can
// compare in one line.
class ToolWindowsWindowTest : public TMainWindowFixture
{
protected:
    // The options' defaults: the panel and the palette shown.
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        // Resets the options after the base set-up, so whatever that put into them is replaced.
        // They are saved as well as set in memory, because a window made later reads the options
        // file.
        ApplicationOptions_Current().SetToDefault();
        ASSERT_TRUE(ApplicationOptions_Current().SaveToFile());
    }

    // Which of the panel's pages are expanded: instructions, health check, keyboard.
    static QString ExpandedPages(TFormZvk4Main* w)
    {
        // The three places have a fixed order and a folded page gives a dash, so one comparison
        // checks the open page and the folded ones together: "-H-" means that the health page
        // alone is open, "---" that none is.
        QString pages;
        pages += w->OperationPanel_CategoryPanel_OperatingInstruction()->Expanded() ? u'I' : u'-';
        pages += w->OperationPanel_CategoryPanel_HealthCheckup()->Expanded() ? u'H' : u'-';
        pages += w->OperationPanel_CategoryPanel_VirtualKB()->Expanded() ? u'K' : u'-';
        return pages;
    }

    // An unknown item gives false just like an unchecked one, so a test of a name needs a place
    // where true is expected too.
    static bool Checked(TFormZvk4Main* w, const char* AItem)
    {
        QAction* item = w->MenuItem(QString::fromLatin1(AItem));
        return item && item->isChecked();
    }

    // Reads the checked state of a tool button, which is how it shows that its window or panel is
    // open. As with Checked, an unknown name gives false.
    static bool Down(TFormZvk4Main* w, const char* AButton)
    {
        QToolButton* button = w->ToolButton(QString::fromLatin1(AButton));
        return button && button->isChecked();
    }

    // Turns the check type to 1, the melody, before it reads the list. Setting the index is
    // followed by an explicit update for the same type, so the list is filled for it. The panel
    // stays on that type afterwards, which ShownFindings relies on in the last test.
    static QStringList MelodyFindings(TFormZvk4Main* w)
    {
        TFormZvk4HealthCheckup* health = w->HealthCheckupForm();
        health->rdgCheckType->SetItemIndex(1);
        health->UpdateHMI_FromType(1);
        QStringList items;
        for (int i = 0; i < health->lbResult->count(); ++i)
            items << health->lbResult->item(i)->text();
        return items;
    }

    // The findings the panel shows now, read from the list as it stands.
    static QStringList ShownFindings(TFormZvk4Main* w)
    {
        // Unlike MelodyFindings this neither changes the type nor asks for an update, so a list
        // that the window failed to refresh shows up as it is.
        QStringList items;
        for (int i = 0; i < w->HealthCheckupForm()->lbResult->count(); ++i)
            items << w->HealthCheckupForm()->lbResult->item(i)->text();
        return items;
    }

    // Options written where the next window reads them.
    static void KeepLastState(bool bKeep)
    {
        // Starts from the defaults so that only the keep option differs between cases. A failed
        // save ends this helper but not the test that called it, as the assertion returns from the
        // function it stands in.
        ApplicationOptions_Current().SetToDefault();
        ApplicationOptions_Current().General.LastWindowsState.bKeepLastWindowPosAndSizeWhenStartup = bKeep;
        ASSERT_TRUE(ApplicationOptions_Current().SaveToFile());
    }
};

// A short first measure in 4/4: a duration finding of the melody.
const QStringList cShortMeasure{QStringLiteral("1 2 3 | 4 5 6 7 |")};
// Both measures hold four beats, so the duration finding that the short measure causes must be
// absent here.
const QStringList cGoodMeasures{QStringLiteral("1 2 3 4 | 5 6 7 1 |")};

TEST_F(ToolWindowsWindowTest, TheSideButtonMovesThePanelAndNamesTheOtherSide)
{
    TFormZvk4Main* w = OpenVoice(cGoodMeasures);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->OperationPanel(), nullptr);
    EXPECT_TRUE(w->OperationPanel_IsShowing());
    QToolButton* side = w->OperationPanel_Button(QStringLiteral("sbtnPanelMoveToAnotherSide"));
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(w->dockWidgetArea(w->OperationPanel()), Qt::LeftDockWidgetArea);
    // The button names the side the panel would go to, not the one it is on: "右侧" while it stands
    // on the left, "左侧" while it stands on the right.
    EXPECT_EQ(side->text(), QStringLiteral("右侧"));
    side->click();
    EXPECT_EQ(w->dockWidgetArea(w->OperationPanel()), Qt::RightDockWidgetArea);
    EXPECT_TRUE(w->OperationPanel_PosIsRight());
    EXPECT_EQ(side->text(), QStringLiteral("左侧"));
    EXPECT_TRUE(w->OperationPanel_IsShowing()) << "moving keeps the panel shown";
    side->click();
    EXPECT_EQ(w->dockWidgetArea(w->OperationPanel()), Qt::LeftDockWidgetArea);
    EXPECT_EQ(side->text(), QStringLiteral("右侧"));

    // "隐藏" hides it; the menu item and the tool button follow, and bring it back.
    w->OperationPanel_Button(QStringLiteral("sbtnPanelHide"))->click();
    // The panel itself, the menu item and the tool button must agree after each change, whichever
    // of them caused it. Checking the panel alone would miss a check mark that was left behind.
    EXPECT_FALSE(w->OperationPanel_IsShowing());
    EXPECT_FALSE(Checked(w, "mnuShowOperationPanel"));
    EXPECT_FALSE(Down(w, "tbtnShowOperationPanel"));
    w->MenuItem(QStringLiteral("mnuShowOperationPanel"))->trigger();
    EXPECT_TRUE(w->OperationPanel_IsShowing());
    EXPECT_TRUE(Checked(w, "mnuShowOperationPanel"));
    EXPECT_TRUE(Down(w, "tbtnShowOperationPanel"));
    w->ToolButton(QStringLiteral("tbtnShowOperationPanel"))->click();
    EXPECT_FALSE(w->OperationPanel_IsShowing());
    EXPECT_FALSE(Checked(w, "mnuShowOperationPanel"));
}

TEST_F(ToolWindowsWindowTest, OnePageIsExpandedPerButtonAndPerCaptionBar)
{
    TFormZvk4Main* w = OpenVoice(cGoodMeasures);
    ASSERT_NE(w, nullptr);
    // The instructions page is the one open at the start, so the first case below has to change
    // it.
    EXPECT_EQ(ExpandedPages(w), QStringLiteral("I--"));
    // The hosted windows are parts of their pages, not windows of their own.
    for (QWidget* hosted : std::initializer_list<QWidget*>{w->OperatingInstructionForm(), w->HealthCheckupForm(),
                                                          w->VirtualKBForm()})
    {
        ASSERT_NE(hosted, nullptr);
        EXPECT_FALSE(hosted->isWindow()) << hosted->objectName().toStdString();
    }
    const struct
    {
        const char* Button;
        const char* Pages;
    } cases[] = {{"sbtnPanelToggleToHealthCheckup", "-H-"},
                 {"sbtnPanelToggleToVirtualKB", "--K"},
                 {"sbtnPanelToggleToOperatingInstruction", "I--"},
                 {"sbtnPanelToggleToVirtualKB", "--K"},
                 {"sbtnPanelToggleToHealthCheckup", "-H-"}};
    for (const auto& c : cases)
    {
        QToolButton* button = w->OperationPanel_Button(QString::fromLatin1(c.Button));
        ASSERT_NE(button, nullptr) << c.Button;
        button->click();
        EXPECT_EQ(ExpandedPages(w), QString::fromLatin1(c.Pages)) << c.Button;
        // The query must be true on the health page and false on the other two, so it is compared
        // in each case.
        EXPECT_EQ(w->OperationPanel_TabIsHealthCheckup(), QString::fromLatin1(c.Pages) == QStringLiteral("-H-"));
    }
    // A page unfolded by its bar folds the others; folded by it, none is left.
    w->OperationPanel_CategoryPanel_VirtualKB()->CaptionBar()->click();
    EXPECT_EQ(ExpandedPages(w), QStringLiteral("--K"));
    w->OperationPanel_CategoryPanel_VirtualKB()->CaptionBar()->click();
    EXPECT_EQ(ExpandedPages(w), QStringLiteral("---"));
    w->OperationPanel_CategoryPanel_OperatingInstruction()->CaptionBar()->click();
    EXPECT_EQ(ExpandedPages(w), QStringLiteral("I--"));
}

// What the first window leaves at its close is how the second one starts, with the keep option;
// without it the panel shows on the left and the palette shows. Both start on the instructions.
TEST_F(ToolWindowsWindowTest, ThePanelAndThePaletteComeBackAsLeftAtTheNextStart)
{
    // One row is one pair of windows: whether the keep option is on, then the state the first
    // window is left in. The last row turns the option off and leaves a hidden panel on the right
    // and a hidden palette, so each of these differs from what the second window must show.
    const struct
    {
        bool bKeep;
        bool bShowPanel;
        bool bRight;
        bool bHealth;
        bool bPalette;
    } cases[] = {
        {true, true, true, true, false},
        {true, false, false, false, true},
        {true, false, true, false, false},
        {false, false, true, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "keep " << c.bKeep << " shown " << c.bShowPanel << " right " << c.bRight);
        KeepLastState(c.bKeep);
        TFormZvk4Main* first = OpenVoice(cGoodMeasures);
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(first->FloatToolWindowVisible()) << "the palette shows by default";
        // This call swaps sides rather than setting one, so it is made only when the right side is
        // wanted; the panel starts on the left by default.
        if (c.bRight)
            first->OperationPanel_MoveToAnotherSide();
        if (c.bHealth)
            first->OperationPanel_ToggleToHealthCheckup();
        // Visibility is set last, so that nothing the side or page change does to it can alter the
        // state the window is closed in.
        first->OperationPanel_Show(c.bShowPanel);
        first->Operation_ShowFloatTool(c.bPalette);
        // The state is stored by the close, so the options are read only after it. The window list
        // is then emptied before the second window is opened.
        ASSERT_TRUE(first->close());
        Windows.clear();

        const TrecZvk4ApplicationOptions_WindowsPosAndSize& stored =
            ApplicationOptions_Current().General.LastWindowsState;
        // These hold for the row without the keep option too: the close stores the state either
        // way, and the option decides only whether the next start uses it.
        EXPECT_EQ(stored.LastStatus_MainForm.bShowPanel, c.bShowPanel);
        EXPECT_EQ(stored.LastStatus_MainForm.bPanelPosIsRight, c.bRight);
        EXPECT_EQ(stored.LastStatus_MainForm.bToggleToHealthCheck, c.bHealth);
        EXPECT_EQ(stored.LastStatus_FloatToolForm.bShow, c.bPalette);

        // The second window reads the options file.
        ApplicationOptions_Current().SetToDefault();
        // The options in memory were just reset, so a state that comes back can only have come
        // from the file. Without the reset the second window could take it from memory, and a
        // failed save would go unseen.
        TFormZvk4Main* second = OpenVoice(cGoodMeasures);
        ASSERT_NE(second, nullptr);
        // With the option off the expected value is the default, shown. In the last row the first
        // window hid its panel, and the second one must show it all the same.
        EXPECT_EQ(second->OperationPanel_IsShowing(), c.bKeep ? c.bShowPanel : true);
        EXPECT_EQ(second->OperationPanel_PosIsRight(), c.bKeep && c.bRight);
        EXPECT_EQ(second->OperationPanel_Button(QStringLiteral("sbtnPanelMoveToAnotherSide"))->text(),
                  c.bKeep && c.bRight ? QStringLiteral("左侧") : QStringLiteral("右侧"));
        // The page is not restored even though it is stored: the first row is closed on the health
        // page with the keep option on and still starts on the instructions.
        EXPECT_EQ(ExpandedPages(second), QStringLiteral("I--"));
        EXPECT_EQ(Checked(second, "mnuShowOperationPanel"), second->OperationPanel_IsShowing());
        EXPECT_EQ(second->FloatToolWindowVisible(), c.bKeep ? c.bPalette : true);
        EXPECT_EQ(Checked(second, "mnuShowFloatToolWindow"), second->FloatToolWindowVisible());
        Windows.clear();
    }
}

TEST_F(ToolWindowsWindowTest, ThePaletteShowsThePageOfTheEditMode)
{
    TFormZvk4Main* w = OpenVoice(cGoodMeasures);
    ASSERT_NE(w, nullptr);
    TZvk4FormFloatTool* palette = w->FloatToolForm();
    ASSERT_NE(palette, nullptr);
    // The order makes the page differ from one case to the next, 2, 3, 0 and then 1, so a palette
    // that stays on its old page fails.
    const struct
    {
        TZvk4EditMode Mode;
        int Page;
    } cases[] = {{emPage, 2}, {emLayout, 3}, {emStandard, 0}, {emExtend, 1}};
    // Shown in a mode: that mode's page.
    for (const auto& c : cases)
    {
        // The palette is hidden before the mode changes, so this covers a mode chosen while it
        // can't be seen. The page is read only after it is shown again.
        w->ShowFloatToolWindow(false);
        EXPECT_FALSE(Down(w, "tbtnShowFloatTool"));
        w->Operation_SetEditMode(c.Mode);
        w->ShowFloatToolWindow(true);
        EXPECT_TRUE(palette->isVisible());
        EXPECT_TRUE(Down(w, "tbtnShowFloatTool"));
        EXPECT_EQ(palette->PageControlEditMode()->currentIndex(), c.Page) << c.Mode;
    }
    // Shown while the mode changes: it turns with it, by the mode keys too.
    const struct
    {
        int Key;
        int Page;
    } keys[] = {{Qt::Key_F3, 2}, {Qt::Key_F4, 3}, {Qt::Key_F1, 0}, {Qt::Key_F2, 1}};
    // The loop above ended in emExtend on page 1, and the keys ask for 2, 3, 0 and 1 in turn, so
    // each press has to turn the page while the palette stays open.
    for (const auto& k : keys)
    {
        Key(w, k.Key, Qt::ControlModifier);
        EXPECT_EQ(palette->PageControlEditMode()->currentIndex(), k.Page) << k.Key;
    }
}

TEST_F(ToolWindowsWindowTest, TheSpacingWindowsToggleChangesNothingOutsideTheLayoutMode)
{
    TFormZvk4Main* w = OpenVoice(cGoodMeasures);
    ASSERT_NE(w, nullptr);
    for (const TZvk4EditMode mode : {emStandard, emExtend, emPage})
    {
        w->Operation_SetEditMode(mode);
        // Both starting values are tried, because a call that cleared or set the flag regardless
        // would leave one of them looking unchanged.
        for (const bool bFlag : {false, true})
        {
            References_Current().bShowAdjustAWFloatWindow = bFlag;
            EXPECT_FALSE(w->Operation_ToggleShowAdjustAWFloatWindow()) << mode;
            EXPECT_EQ(References_Current().bShowAdjustAWFloatWindow, bFlag) << mode;
        }
    }
    // In the layout mode the wish is turned, though there is no window to show.
    w->Operation_SetEditMode(emLayout);
    References_Current().bShowAdjustAWFloatWindow = false;
    // The result is false here as well as in the other modes, so it does not tell whether the flag
    // was turned; the flag itself has to be read.
    EXPECT_FALSE(w->Operation_ToggleShowAdjustAWFloatWindow());
    EXPECT_TRUE(References_Current().bShowAdjustAWFloatWindow);
}

TEST_F(ToolWindowsWindowTest, HealthCheckupShowsThePanelOnItsPageWithTheFindings)
{
    TFormZvk4Main* w = OpenVoice(cShortMeasure);
    ASSERT_NE(w, nullptr);
    // Hidden first, so that the menu item has to bring the panel back as well as turn it to the
    // health page.
    w->OperationPanel_Show(false);
    w->MenuItem(QStringLiteral("mnuHealthCheckup"))->trigger();
    EXPECT_TRUE(w->OperationPanel_IsShowing());
    EXPECT_TRUE(Checked(w, "mnuShowOperationPanel"));
    EXPECT_EQ(ExpandedPages(w), QStringLiteral("-H-"));
    int count = 0;
    int scores = 0;
    QString verdict;
    w->GetSimpleBuffer()->HealthCheckup_GetAllItemsCountAndScores(count, scores, verdict);
    // Without this the label could match a count of zero, and the test would pass with no finding
    // at all.
    EXPECT_GT(count, 0);
    EXPECT_EQ(w->HealthCheckupForm()->lblItemCount->text(), QString::number(count));
    // MelodyFindings selects the melody type itself, so this checks the finding and not which type
    // the menu item chose.
    EXPECT_FALSE(MelodyFindings(w).filter(QStringLiteral("小节时值不匹配. (1)")).isEmpty()) << MelodyFindings(w).join(u'\n').toStdString();
}

// The panel opened on a page by the menu items that name one.
TEST_F(ToolWindowsWindowTest, MenuItemsOpenThePanelOnTheirPage)
{
    TFormZvk4Main* w = OpenVoice(cGoodMeasures);
    ASSERT_NE(w, nullptr);
    const struct
    {
        const char* Item;
        const char* Pages;
    } cases[] = {{"mnuViewVirtualKB", "--K"}, {"mnuShowOperatingInstruction", "I--"}, {"mnuHealthCheckup", "-H-"}};
    for (const auto& c : cases)
    {
        // Hiding the panel before each item makes the item responsible for showing it, and not
        // only for choosing the page.
        w->OperationPanel_Show(false);
        QAction* item = w->MenuItem(QString::fromLatin1(c.Item));
        ASSERT_NE(item, nullptr) << c.Item;
        EXPECT_TRUE(item->isEnabled()) << c.Item;
        item->trigger();
        EXPECT_TRUE(w->OperationPanel_IsShowing()) << c.Item;
        EXPECT_EQ(ExpandedPages(w), QString::fromLatin1(c.Pages)) << c.Item;
    }
    // The last case left the health page open, yet this is expected to be true: the answer follows
    // whether the panel is shown, not whether the instructions page is unfolded. Hiding the panel
    // therefore turns it to false.
    EXPECT_TRUE(w->OperatingInstructionWindowVisible());
    w->OperationPanel_Show(false);
    EXPECT_FALSE(w->OperatingInstructionWindowVisible());
}

TEST_F(ToolWindowsWindowTest, F12TheMenuItemAndTheButtonToggleThePaletteInStep)
{
    TFormZvk4Main* w = OpenVoice(cGoodMeasures);
    ASSERT_NE(w, nullptr);
    TZvk4FormFloatTool* palette = w->FloatToolForm();
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(palette->isVisible());
    EXPECT_TRUE(Checked(w, "mnuShowFloatToolWindow"));
    EXPECT_TRUE(Down(w, "tbtnShowFloatTool"));
    // Compares the palette's real visibility with the window's own answer, the menu check mark and
    // the tool button. AWay names the step in the failure text, since the same four checks run
    // after each one.
    const auto expectShown = [&](bool bShown, const char* AWay)
    {
        EXPECT_EQ(palette->isVisible(), bShown) << AWay;
        EXPECT_EQ(w->FloatToolWindowVisible(), bShown) << AWay;
        EXPECT_EQ(Checked(w, "mnuShowFloatToolWindow"), bShown) << AWay;
        EXPECT_EQ(Down(w, "tbtnShowFloatTool"), bShown) << AWay;
    };
    // Each step starts from the state the one before left, so the expected value alternates
    // between hidden and shown. A step put in or taken out changes what the later ones must
    // expect.
    Key(w, Qt::Key_F12);
    expectShown(false, "F12");
    Key(w, Qt::Key_F12);
    expectShown(true, "F12 again");
    w->MenuItem(QStringLiteral("mnuShowFloatToolWindow"))->trigger();
    expectShown(false, "the menu item");
    w->ToolButton(QStringLiteral("tbtnShowFloatTool"))->click();
    expectShown(true, "the tool button");
    // Closed by its own button.
    palette->close();
    expectShown(false, "its close button");
    // One trigger must be enough to show the palette again. That works only if the close also
    // cleared the check mark; otherwise this trigger could be spent on unchecking it.
    w->MenuItem(QStringLiteral("mnuShowFloatToolWindow"))->trigger();
    expectShown(true, "the menu item after the close");
}

TEST_F(ToolWindowsWindowTest, OcarinaAndAccordionItemsToggleTheirWindows)
{
    TFormZvk4Main* w = OpenVoice(cGoodMeasures);
    ASSERT_NE(w, nullptr);
    const struct
    {
        const char* Item;
        QWidget* Window;
    } cases[] = {{"mnuShowTaoDiToolWindow", w->TaoDiToolForm()}, {"mnuShowShouFengQinTool", w->ShouFengQinToolForm()}};
    for (const auto& c : cases)
    {
        ASSERT_NE(c.Window, nullptr) << c.Item;
        // Unlike the palette, these two windows start hidden, so the first trigger has to show
        // them.
        EXPECT_FALSE(c.Window->isVisible()) << c.Item;
        w->MenuItem(QString::fromLatin1(c.Item))->trigger();
        EXPECT_TRUE(c.Window->isVisible()) << c.Item;
        EXPECT_TRUE(Checked(w, c.Item));
        // Closing the window directly goes round the menu item, so the check mark must follow the
        // window. The next two triggers then show it and hide it again, which checks both
        // directions after such a close.
        c.Window->close();
        EXPECT_FALSE(Checked(w, c.Item)) << "closed by its own button";
        w->MenuItem(QString::fromLatin1(c.Item))->trigger();
        EXPECT_TRUE(c.Window->isVisible()) << c.Item;
        w->MenuItem(QString::fromLatin1(c.Item))->trigger();
        EXPECT_FALSE(c.Window->isVisible()) << c.Item;
        EXPECT_FALSE(Checked(w, c.Item));
    }
}

// The favourites' items: the mode of the favourites and the palette shown on their panel.
TEST_F(ToolWindowsWindowTest, FavouritesItemsShowThePalettesFavouritesInTheirMode)
{
    TFormZvk4Main* w = OpenVoice(cGoodMeasures);
    ASSERT_NE(w, nullptr);
    TZvk4FormFloatTool* palette = w->FloatToolForm();
    // The drum-pitch row comes twice: first from the page mode with the palette hidden, then from
    // emExtend with the palette already open, so going back to emStandard is covered too.
    const struct
    {
        const char* Item;
        TZvk4EditMode Mode;
        int Page;
        const char* Panel;
    } cases[] = {{"mnuViewPanel_FavoriteDrumPitch", emStandard, 0, "锣鼓经收藏夹"},
                 {"mnuViewPanel_FavoriteKeys", emExtend, 1, "符号收藏夹"},
                 {"mnuViewPanel_FavoriteDrumPitch", emStandard, 0, "锣鼓经收藏夹"}};
    // A mode that neither item uses and a hidden palette, so the first item has to change both.
    w->Operation_SetEditMode(emPage);
    w->Operation_ShowFloatTool(false);
    for (const auto& c : cases)
    {
        w->MenuItem(QString::fromLatin1(c.Item))->trigger();
        EXPECT_EQ(w->EditMode(), c.Mode) << c.Item;
        EXPECT_TRUE(palette->isVisible()) << c.Item;
        EXPECT_TRUE(Checked(w, "mnuShowFloatToolWindow")) << c.Item;
        EXPECT_EQ(palette->PageControlEditMode()->currentIndex(), c.Page) << c.Item;
        // The panel is looked up by its caption, so a missing one ends the test here before the
        // next line uses the pointer.
        ASSERT_NE(palette->Panel(QString::fromUtf8(c.Panel)), nullptr) << c.Panel;
        EXPECT_TRUE(palette->Panel(QString::fromUtf8(c.Panel))->Expanded()) << c.Item;
    }
}

// Playing a score whose parts disagree turns the panel to the melody findings; the play window's
// F8 hides and shows the panel.
TEST_F(ToolWindowsWindowTest, PlayTurnsToTheHealthPageAndF8TogglesThePanel)
{
    TFormZvk4Main* w = OpenShown(QStringLiteral(SOVERSE_SOURCE_DIR "/tests/data/rules/system_duration.zvkabc"));
    ASSERT_NE(w, nullptr);
    TFormZvk4Main::OperationHintHook = [](TZvk4OperationHintType, const QString&) { return false; };
    // Makes sure the health page is not open yet, so that finding it open later is the work of the
    // play command.
    ASSERT_EQ(ExpandedPages(w), QStringLiteral("I--"));
    QList<bool> shown;
    QString pagesWhilePlaying;
    int typeWhilePlaying = -1;
    // Queued before Operation_Play because that call does not return until the play window is
    // done; the timer fires from the event loop running meanwhile. The lambda writes to locals of
    // the test by reference, which stay alive for that time, and they are checked after the call.
    QTimer::singleShot(0, [&]()
    {
        TZvk4FormPlay* play = nullptr;
        // The play window is not handed out by the command, so it is looked for among the
        // top-level windows. Only a visible one counts.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<TZvk4FormPlay*>(top); p && p->isVisible())
                play = p;
        ASSERT_NE(play, nullptr);
        pagesWhilePlaying = ExpandedPages(w);
        typeWhilePlaying = w->HealthCheckupForm()->rdgCheckType->ItemIndex();
        // Three presses from a shown panel give hidden, shown and hidden. The odd number leaves it
        // hidden, which is why the menu item is expected unchecked at the end.
        for (int i = 0; i < 3; ++i)
        {
            play->FormKeyDown(Qt::Key_F8, Qt::NoModifier);
            shown << w->OperationPanel_IsShowing();
        }
        // Ends the play window so that Operation_Play can return to the test.
        play->FormKeyDown(Qt::Key_Escape, Qt::NoModifier);
    });
    // Messages from opening the score are dropped, so the single one expected below must come from
    // the play command.
    Messages.clear();
    w->Operation_Play();
    EXPECT_EQ(Messages.filter(QStringLiteral("多声部时值不对应")).size(), 1);
    EXPECT_EQ(pagesWhilePlaying, QStringLiteral("-H-"));
    EXPECT_EQ(typeWhilePlaying, 1);
    EXPECT_EQ(shown, (QList<bool>{false, true, false}));
    EXPECT_FALSE(Checked(w, "mnuShowOperationPanel"));
}

// A new document by each road: the open health check shows its findings at once.
TEST_F(ToolWindowsWindowTest, TheOpenHealthCheckShowsTheNextDocument)
{
    const QString good = WriteVoiceDoc(cGoodMeasures, QStringLiteral("good.zvkabc"));
    const QString bad = WriteVoiceDoc(cShortMeasure, QStringLiteral("bad.zvkabc"));
    ASSERT_FALSE(good.isEmpty());
    ASSERT_FALSE(bad.isEmpty());
    // Each road opens a good or a bad document through the same signature, so the loop below can
    // put both through one sequence. The file road uses the two files written above, the text road
    // the same measures as plain text.
    const struct
    {
        const char* Road;
        std::function<bool(TFormZvk4Main*, bool bBad)> Open;
    } roads[] = {
        {"LoadFile",
         [&](TFormZvk4Main* w, bool bBad) { return w->LoadFile(bBad ? bad : good, QString(), false, false, false); }},
        {"new document from text",
         [](TFormZvk4Main* w, bool bBad)
         {
             TrecZvk4KeySignature key;
             key.SetToDefault();
             return w->Operation_CreateNewDoc_FromTitleAndABCText_2(QStringLiteral("T"), key, TrecZvk4Meter::Create(4, 4),
                                                                    120.0f, (bBad ? cShortMeasure : cGoodMeasures).first(),
                                                                    QString());
         }},
    };
    for (const auto& road : roads)
    {
        TFormZvk4Main* w = OpenVoice(cGoodMeasures);
        ASSERT_NE(w, nullptr);
        TFormZvk4Main::QuerySaveHook = []() { return 7; };
        w->Operation_HealthCheckup();
        // Besides checking that the good document has no duration finding, this turns the panel to
        // the melody type. The later checks use ShownFindings, which does not choose a type, so
        // they depend on this line.
        ASSERT_TRUE(MelodyFindings(w).filter(QStringLiteral("小节时值不匹配")).isEmpty()) << road.Road;
        // The panel shows the full check's count of the new document.
        const auto expectShownCount = [&]()
        {
            // The rules are checked afresh on the buffer to get the count, and the label is then
            // compared with it. A label still showing the count of the document before fails if
            // the two counts differ.
            w->GetSimpleBuffer()->RulesCheck(false);
            int count = 0;
            int scores = 0;
            QString verdict;
            w->GetSimpleBuffer()->HealthCheckup_GetAllItemsCountAndScores(count, scores, verdict);
            EXPECT_EQ(w->HealthCheckupForm()->lblItemCount->text(), QString::number(count)) << road.Road;
        };
        // Opened while the panel is hidden on its health page: shown again, the findings are current.
        w->OperationPanel_Show(false);
        ASSERT_TRUE(road.Open(w, true)) << road.Road;
        w->MenuItem(QStringLiteral("mnuShowOperationPanel"))->trigger();
        EXPECT_FALSE(ShownFindings(w).filter(QStringLiteral("小节时值不匹配. (1)")).isEmpty()) << road.Road;
        expectShownCount();
        // This time the panel is open when the document changes, so the list must be refreshed by
        // the opening itself, with no menu item in between. The old finding must be gone.
        ASSERT_TRUE(road.Open(w, false)) << road.Road;
        EXPECT_TRUE(ShownFindings(w).filter(QStringLiteral("小节时值不匹配")).isEmpty()) << road.Road;
        expectShownCount();
        // Empties the window list so that the next road starts with a window of its own, on a good
        // document.
        Windows.clear();
    }
}

} // namespace
