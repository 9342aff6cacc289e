/*
 * Drives the play window through the main window's shortcuts and checks what passes between the
 * two. Opening it holds up the key press until the window closes, so the steps inside it are
 * queued on a zero-delay timer beforehand and hand their findings back through captured locals.
 * The other tests need no play window: they ask the main window about tempo and play marks, write
 * a tempo into the title and undo it, and flip display switches. Several of those flags live in
 * the shared References_Current() object, which is why tests read them there as well as through
 * the window.
 */
#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "dialogs/TZvk4FormPlay.h"
#include "foundation/TrecZvk4References.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXScorePanel.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{

class PlayCommandWindowTest : public TMainWindowFixture
{
protected:
    static TZvk4FormPlay* PlayWindow()
    {
        // The play window is a top-level widget, so it is searched for among those of the
        // application. The visibility test skips one that is closed but still exists.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* play = dynamic_cast<TZvk4FormPlay*>(w); play && play->isVisible())
                return play;
        return nullptr;
    }
    static void Key(TZvk4FormPlay* APlay, int AKey)
    {
        // The handler is called directly, so keyboard focus does not matter; pending events are
        // then processed so that the key's effects are in place before the next step.
        APlay->FormKeyDown(AKey, Qt::NoModifier);
        QCoreApplication::processEvents();
    }
};

// Ctrl+F9 opens the play window under the main window's top; closed with another speed, the
// window offers that tempo for the title. Opened again, it comes back where it was left.
TEST_F(PlayCommandWindowTest, CtrlF9OpensThePlayWindowAndAChangedSpeedOffersTheTempo)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 | 5 6 7 1 |")});
    ASSERT_NE(w, nullptr);
    // The size and position are fixed because the expected place of the play window is worked out
    // from the main window's frame.
    w->resize(700, 500);
    w->move(40, 30);
    QCoreApplication::processEvents();
    QList<QString> hints;
    TFormZvk4Main::OperationHintHook = [&hints](TZvk4OperationHintType AType, const QString& ADetail)
    {
        // Other hints get the same false answer but are not recorded, so the list compared below
        // holds tempo offers alone.
        if (AType == ofhtChangeTempoWhenExitPlay)
            hints << ADetail;
        return false;
    };

    QPoint shownAt;
    bool bAuxHiddenWhilePlaying = false;
    // Must be queued before the key press below: the lambda has to run while the play window is
    // open, and that press does not return until it has closed.
    QTimer::singleShot(0, [&]()
    {
        TZvk4FormPlay* play = PlayWindow();
        ASSERT_NE(play, nullptr);
        shownAt = play->pos();
        bAuxHiddenWhilePlaying = !w->AuxInfoIsShowed();
        EXPECT_TRUE(References_Current().IsPlaying_Get());
        // The two presses raise the speed ratio to the 1.10 from which the expected tempo is
        // worked out: 120 * 1.10 = 132.
        Key(play, Qt::Key_PageDown);
        Key(play, Qt::Key_PageDown);
        Key(play, Qt::Key_Space);
        EXPECT_TRUE(w->IsPlaying());
        // The first Escape stops playback and leaves the window open; the second one, below,
        // closes it.
        Key(play, Qt::Key_Escape);
        EXPECT_FALSE(w->IsPlaying());
        Key(play, Qt::Key_Escape);
    });
    PressKey(w->ScorePanel(), Qt::Key_F9, Qt::ControlModifier);

    EXPECT_EQ(PlayWindow(), nullptr);
    const QRect main = w->frameGeometry();
    EXPECT_EQ(shownAt.y(), main.top() + 20);
    // Integer division makes 579 / 2 equal 289. With no frame around the 700 wide window at (40,
    // 30), x is 40 + 350 - 289 = 101 and y is 30 + 20 = 50.
    EXPECT_EQ(shownAt.x(), main.left() + main.width() / 2 - 579 / 2);
    EXPECT_TRUE(bAuxHiddenWhilePlaying);
    EXPECT_TRUE(w->AuxInfoIsShowed());
    EXPECT_FALSE(References_Current().IsPlaying_Get());
    // 120 at a ratio of 1.10.
    EXPECT_EQ(hints, QList<QString>{QStringLiteral("132")});

    // A second opening: the last place, and closing at once offers nothing new.
    QPoint secondAt;
    QTimer::singleShot(0, [&]()
    {
        TZvk4FormPlay* play = PlayWindow();
        ASSERT_NE(play, nullptr);
        play->move(shownAt + QPoint(15, 25));
        Key(play, Qt::Key_Escape);
    });
    PressKey(w->ScorePanel(), Qt::Key_F9, Qt::ControlModifier);
    // The move made in the previous opening is read back here. This time the window is opened with
    // Ctrl+P, so both shortcuts have to share the remembered place.
    QTimer::singleShot(0, [&]()
    {
        TZvk4FormPlay* play = PlayWindow();
        ASSERT_NE(play, nullptr);
        secondAt = play->pos();
        Key(play, Qt::Key_Escape);
    });
    PressKey(w->ScorePanel(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(secondAt, shownAt + QPoint(15, 25));
}

// What the play window asks the main window before it plays.
TEST_F(PlayCommandWindowTest, TheCaretSongsTempoAndPlayMarksAreToldToThePlayWindow)
{
    struct TCase
    {
        const char* Name;
        QStringList Voice;
        // A warning needs notes and no tempo, so the other two rows are false for different
        // reasons: one has a tempo on its first note, the other has nothing to play.
        bool bNeedTempoWarning;
    };
    const TCase cases[] = {
        {"notes without a tempo", {QStringLiteral("1 2 3 4 |")}, true},
        {"a tempo change on the first note", {QStringLiteral("\"{J=72}\"1 2 3 4 |")}, false},
        {"no notes at all", {QString()}, false},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = OpenShownVoice(c.Voice);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->NeedWarningIfNoInitTempo(), c.bNeedTempoWarning);
        EXPECT_FALSE(w->IncludeComplexPlaySymbolForCurrentSong());
        EXPECT_FALSE(w->IsPlaying());
        Windows.clear();
    }
}

// The tempo the user played at becomes the title's, as one edit that undo takes back.
TEST_F(PlayCommandWindowTest, ChangingTheInitialTempoWritesTheTitleAndUndoTakesItBack)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    // The title starts without a tempo, which gives the last undo a state to return to.
    ASSERT_TRUE(w->NeedWarningIfNoInitTempo());
    ASSERT_TRUE(w->Operation_EditTitleBlock_ChangeTempo(96.0f));
    float tempo = 0;
    ASSERT_TRUE(w->GetSimpleBuffer()->Song_IncludeInitTempo(tempo));
    EXPECT_FLOAT_EQ(tempo, 96.0f);
    EXPECT_FALSE(w->NeedWarningIfNoInitTempo());

    // A second change replaces the first tempo, it does not add one.
    ASSERT_TRUE(w->Operation_EditTitleBlock_ChangeTempo(120.0f));
    ASSERT_TRUE(w->GetSimpleBuffer()->Song_IncludeInitTempo(tempo));
    EXPECT_FLOAT_EQ(tempo, 120.0f);

    // Undo goes back one change at a time, from 120 to 96 and then to no tempo at all, when the
    // warning is due again.
    ASSERT_TRUE(w->Operation_Undo());
    ASSERT_TRUE(w->GetSimpleBuffer()->Song_IncludeInitTempo(tempo));
    EXPECT_FLOAT_EQ(tempo, 96.0f);
    ASSERT_TRUE(w->Operation_Undo());
    EXPECT_TRUE(w->NeedWarningIfNoInitTempo());
}

// The switches the indicator reads, and the multicolour mode the play window toggles.
TEST_F(PlayCommandWindowTest, DisplaySwitchesToggleTheirFlags)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    const bool fix = w->FixTitleForFirstLine_Get();
    w->FixTitleForFirstLine_Toggle();
    // The old value came from the window's getter and the new one is read from the shared object,
    // so this also shows that both refer to the same flag.
    EXPECT_NE(References_Current().ForPlayIndicator_EnableFixTitle, fix);
    const bool over = w->AllowOverPageWhenScrollupSlowly_Get();
    w->AllowOverPageWhenScrollupSlowly_Toggle();
    EXPECT_NE(References_Current().ForPlayIndicator_EnableAllowOverPage_WhenScrollUpSlowly, over);

    // The toggle flips whatever it finds, so the mode has to be off for the steps below to mean on
    // and then off.
    ASSERT_FALSE(References_Current().bHighlightedMode);
    w->HighlightedMode_ToggleEnable();
    EXPECT_TRUE(References_Current().bHighlightedMode);
    // Switching the mode on selects group 0.
    EXPECT_EQ(ApplicationOptions_Current().Page.Color.HighlightedMode_GetGourpIndex(), 0);
    w->HighlightedMode_ToggleEnable();
    EXPECT_FALSE(References_Current().bHighlightedMode);

    EXPECT_TRUE(w->AuxInfoIsShowed());
    w->Operation_SetAuxInfoVisibleToNone(true);
    EXPECT_FALSE(w->AuxInfoIsShowed());
    // Returns to the default, which is visible here, as the check before the hiding showed.
    w->Operation_SetAuxInfoVisibleToDefault();
    EXPECT_TRUE(w->AuxInfoIsShowed());
}

} // namespace
