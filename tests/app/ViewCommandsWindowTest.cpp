/*
 * Exercises the main window's view commands: zoom, custom scale, auxiliary marks, display
 * switches, view location, syntax colouring, size steps, PDF export and the fast-redraw bitmap. A
 * test opens a window on a short tune, runs a command by method call, key press or menu action,
 * then compares the model value with what the menu shows. The view scale lives in the score
 * panel's geometry, while the flags sit in the records returned by References_Current() and
 * ApplicationOptions_Current(), which outlive a single command. Dialogs and hints are answered
 * through static hooks or a driver, so a hook has to be in place before the command that consults
 * it runs.
 */
#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/DialogDriver.h"
#include "dialogs/TFormSetupViewScale.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4ABCSyntaxHighlighter.h"
#include "document/TZvk4UndoRedoBuffer.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/ZvkOperationHints.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "symbols/TZvk4MusicFont.h"
#include "ui/TQXScorePanel.h"

#include <QAction>
#include <QMenu>
#include <QLabel>
#include <QFile>

#include <gtest/gtest.h>

namespace
{

// Adds two things to the main-window fixture: removal of the scale dialog hook after each test,
// and a short way to read the scale.
class ViewCommandsWindowTest : public TMainWindowFixture
{
protected:
    void TearDown() override
    {
        // The hook is static and one test stores a lambda in it that refers to a local variable.
        // Clearing it here, also after a failed ASSERT, keeps a later test from calling into a
        // dead stack frame.
        TFormZvk4Main::ViewScaleDialogHook = nullptr;
        TMainWindowFixture::TearDown();
    }

    // Reads the scale as a factor, not a percentage: 1.5 here is what the dialog shows as 150.0.
    static float Scale(TFormZvk4Main* w) { return w->ScorePanel()->Geometry().GetViewScale(); }
};

// Zooming moves to the next fixed level in the asked direction, also from a scale that lies
// between two levels. At either end the command still returns true but the scale stays, so its
// result does not tell whether anything changed.
TEST_F(ViewCommandsWindowTest, ZoomStepsBetweenLevelsAndStopsAtTheEnds)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    struct TrecCase
    {
        float From;
        // Passed straight to Operation_Zoom: true makes the view smaller, false larger.
        bool bOut;
        float Expected;
    };
    // 1.2 is not a level: zooming in gives 1.5 and zooming out 1.0, so the step snaps to a level
    // instead of counting from a rounded one. 5.0 and 0.25 are the two ends.
    const TrecCase cases[] = {
        {5.0f, false, 5.0f}, {5.0f, true, 2.0f},   {0.25f, true, 0.25f}, {0.25f, false, 0.5f},
        {1.0f, false, 1.5f}, {1.2f, false, 1.5f}, {1.2f, true, 1.0f},
    };
    for (const TrecCase& c : cases)
    {
        // The start value is put into the geometry directly, so a case does not depend on where
        // the previous one ended. Were it refused, the expected value would mean nothing, hence
        // ASSERT.
        ASSERT_TRUE(w->ScorePanel()->Geometry().SetViewScale(c.From));
        EXPECT_TRUE(w->Operation_Zoom(c.bOut));
        EXPECT_NEAR(Scale(w), c.Expected, 1e-4) << c.From << (c.bOut ? " out" : " in");
    }
    // Ctrl+Equals zooms in, Ctrl+Minus out; the menu check follows.
    ASSERT_TRUE(w->ScorePanel()->Geometry().SetViewScale(1.0f));
    // From here the zoom goes through the key handling rather than the method, which also covers
    // the shortcut binding.
    Key(w, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_NEAR(Scale(w), 1.5f, 1e-4);
    // Item 4 is the 150 % level, counting from 0 at 25 %.
    EXPECT_TRUE(w->ViewScaleAction(4)->isChecked());
    // Two steps down from 1.5 pass through 1.0 and end at 0.75, which is item 2.
    Key(w, Qt::Key_Minus, Qt::ControlModifier);
    Key(w, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_NEAR(Scale(w), 0.75f, 1e-4);
    EXPECT_TRUE(w->ViewScaleAction(2)->isChecked());
}

// Runs the custom scale command with the dialog replaced by a hook. It covers the path from the
// menu item to the view, the options in memory and the options file, then the cancelled case.
TEST_F(ViewCommandsWindowTest, CustomScaleDialogSetsAndStoresTheScale)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    float seen = 0.0f;
    // The hook stands for the whole dialog: it gets the custom scale by reference to overwrite,
    // the view's present scale by value, and its return value plays OK (true) or Cancel (false).
    TFormZvk4Main::ViewScaleDialogHook = [&seen](float& ACustom, float ACurrent)
    {
        seen = ACurrent;
        ACustom = 1.2f;
        return true;
    };
    // The scale menu's last item runs the dialog.
    QAction* customize = w->findChild<QAction*>(QStringLiteral("mnuViewScaleCustomize"));
    ASSERT_NE(customize, nullptr);
    customize->trigger();
    // The window opened at 100 %, and that is the value the command handed to the dialog as the
    // current scale.
    EXPECT_NEAR(seen, 1.0f, 1e-4);
    EXPECT_NEAR(Scale(w), 1.2f, 1e-4);
    // 1.2 equals none of the fixed levels, so no item of the scale menu may stay checked,
    // including the one for the scale in force before.
    for (int i = 0; i < cViewScaleMenuItemCount; ++i)
        EXPECT_FALSE(w->ViewScaleAction(i)->isChecked()) << i;
    EXPECT_FLOAT_EQ(ApplicationOptions_Current().General.LastCustomViewScale, 1.2f);
    // The value in memory is spoiled first. When 1.2 is back after loading, it can only have come
    // from the file, which proves that the command saved the options itself.
    ApplicationOptions_Current().General.LastCustomViewScale = 1.0f;
    ASSERT_TRUE(ApplicationOptions_Current().LoadFromFile());
    EXPECT_FLOAT_EQ(ApplicationOptions_Current().General.LastCustomViewScale, 1.2f);

    // Cancelled: nothing changes.
    TFormZvk4Main::ViewScaleDialogHook = [](float& ACustom, float) { ACustom = 3.0f; return false; };
    // The hook has already written 3.0 into its reference when it returns false, so this shows
    // that the command drops the edited value and does not rely on the dialog leaving it alone.
    EXPECT_FALSE(w->CustomizeViewScale_WithDialog());
    EXPECT_NEAR(Scale(w), 1.2f, 1e-4);
    EXPECT_FLOAT_EQ(ApplicationOptions_Current().General.LastCustomViewScale, 1.2f);
}

// The real dialog: it shows the last custom scale and the view's; OK sets the entry, Cancel
// leaves scale, options, text and undo ring as they were.
TEST_F(ViewCommandsWindowTest, CustomScaleThroughTheDialog)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    // The stored custom scale (0.9) and the view's scale (1.5) differ on purpose: a dialog that
    // showed one in place of the other would fail below.
    ApplicationOptions_Current().General.LastCustomViewScale = 0.9f;
    ASSERT_TRUE(w->ScorePanel()->Geometry().SetViewScale(1.5f));
    // Taken before the dialog opens and compared at the end, because a scale is a matter of the
    // view and must neither edit the tune nor add an undo step.
    const QString text = w->ABCSynRichEdit()->GetLinesText();
    const int steps = w->UndoRedoBuffer()->Count();
    QAction* customize = w->findChild<QAction*>(QStringLiteral("mnuViewScaleCustomize"));
    ASSERT_NE(customize, nullptr);

    QString shown, old;
    // The first callable opens the modal dialog and blocks, and the second works it while it is
    // open. What the form shows is therefore copied into locals that are still there after it
    // closes.
    RunDialog(
        [&] {
            customize->trigger();
            return true;
        },
        [&](TDialogDriver& D) {
            shown = D.Text(QStringLiteral("ledViewScale"));
            old = D.Form<TFormSetupViewScale>()->lblOldViewScale->text();
            // The entry is in percent: 120 becomes the factor 1.2.
            D.SetText(QStringLiteral("ledViewScale"), QStringLiteral("120"));
            D.PressEnter();
        });
    // The factor 0.9 is shown as a percentage with one decimal.
    EXPECT_EQ(shown, QStringLiteral("90.0"));
    EXPECT_EQ(old, QStringLiteral("当前的显示比例（百分比）：150.0"));
    EXPECT_NEAR(Scale(w), 1.2f, 1e-4);
    EXPECT_FLOAT_EQ(ApplicationOptions_Current().General.LastCustomViewScale, 1.2f);

    // RunDialog hands back the result of the opening callable, here false for Cancel, although 300
    // had already been typed.
    EXPECT_FALSE(RunDialog([&] { return w->CustomizeViewScale_WithDialog(); },
                           [](TDialogDriver& D) {
                               D.SetText(QStringLiteral("ledViewScale"), QStringLiteral("300"));
                               D.Click(QStringLiteral("取消"));
                           }));
    EXPECT_NEAR(Scale(w), 1.2f, 1e-4);
    EXPECT_FLOAT_EQ(ApplicationOptions_Current().General.LastCustomViewScale, 1.2f);
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), text);
    EXPECT_EQ(w->UndoRedoBuffer()->Count(), steps);
}

// Follows the marks through the none-or-default toggle, F9, the show-all item and single toggles,
// comparing the flag with the menu check along the way.
TEST_F(ViewCommandsWindowTest, AuxInfoToggleAndItsMenu)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    // A reference to the live record, not a copy, so the checks below read what the window's
    // commands have just written.
    TrecZvk4References_AuxInfo& aux = References_Current().AuxInfo;
    // The paragraph marks turned off by hand: the toggle gives the defaults, not none.
    aux.SetVisibleToAll();
    ASSERT_TRUE(w->Operation_ToggleAuxInfo(QStringLiteral("mnuShowAuxInfoReturnSymbol")));
    EXPECT_FALSE(w->AuxInfoAction(QStringLiteral("mnuShowAuxInfoReturnSymbol"))->isChecked());
    // The other marks are still on at this point, and yet the toggle does not clear them: with the
    // paragraph mark hidden it goes to the defaults. In those the paragraph mark and bar numbers
    // are on and the grid is off.
    EXPECT_TRUE(w->Operation_ToggleAuxInfoVisible_NoneOrDefault());
    EXPECT_TRUE(aux.bShowReturn);
    EXPECT_FALSE(aux.bShowGrid);
    EXPECT_TRUE(aux.BarNumber_bDraw);
    EXPECT_TRUE(w->AuxInfoAction(QStringLiteral("mnuShowAuxInfoReturnSymbol"))->isChecked());
    EXPECT_FALSE(w->AuxInfoAction(QStringLiteral("mnuShowAuxInfoGrid"))->isChecked());
    // Shown: F9 clears all thirteen.
    Key(w, Qt::Key_F9);
    EXPECT_FALSE(aux.bShowReturn);
    EXPECT_FALSE(aux.PageSymbol_bShow);
    EXPECT_FALSE(w->AuxInfoAction(QStringLiteral("mnuShowAuxInfoPageSymbol"))->isChecked());
    // Show-all turns on the grid as well, which the defaults leave off, so the grid flag tells the
    // two states apart.
    w->findChild<QAction*>(QStringLiteral("mnuShowAuxInfoAll"))->trigger();
    EXPECT_TRUE(aux.bShowGrid);
    EXPECT_TRUE(w->AuxInfoAction(QStringLiteral("mnuShowAuxInfoGrid"))->isChecked());
    EXPECT_TRUE(w->Operation_ToggleAuxInfo_ShowGrid());
    EXPECT_FALSE(aux.bShowGrid);
    // A name that belongs to no item is answered with false rather than with a failure.
    EXPECT_FALSE(w->Operation_ToggleAuxInfo(QStringLiteral("mnuNoSuchItem")));
}

// Checks the switches that change how the score is displayed, each by its flag in the references
// and by its menu item.
TEST_F(ViewCommandsWindowTest, DisplaySwitches)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    TrecZvk4References& refs = References_Current();
    // The view menu's colour items are copies of the drop-down's: group 2 is the item tagged 3,
    // no group the untagged "原装素颜".
    QMenu* colours = w->PopupMenuByName(QStringLiteral("mnuHighlightedModeGroup"));
    ASSERT_NE(colours, nullptr);
    // Collects the texts of all checked items. Comparing the result with a one-element list proves
    // both that the right item is checked and that no second one is.
    const auto checked = [colours]()
    {
        QStringList texts;
        for (QAction* action : colours->actions())
            if (action->isChecked())
                texts << action->text();
        return texts;
    };
    // Choosing a group also turns the multicolour mode on and stores the index in the options.
    w->HighlightedMode_SetGroup(2);
    EXPECT_TRUE(refs.bHighlightedMode);
    EXPECT_EQ(checked(), QStringList{QStringLiteral("粉色佳人")});
    EXPECT_EQ(ApplicationOptions_Current().Page.Color.HighlightedMode_GetGourpIndex(), 2);
    // Index 4 lies past the four groups 0 to 3 and means no group: the mode goes off, but the
    // group stored in the options is kept.
    w->HighlightedMode_SetGroup(4);
    EXPECT_FALSE(refs.bHighlightedMode);
    EXPECT_EQ(checked(), QStringList{QStringLiteral("原装素颜")});
    // The toggle takes no group, so it has to return to the one last stored, 2 here and not 4.
    w->HighlightedMode_Toggle();
    EXPECT_TRUE(refs.bHighlightedMode);
    EXPECT_EQ(ApplicationOptions_Current().Page.Color.HighlightedMode_GetGourpIndex(), 2);

    // The flag set to its own value does nothing, not even the menu check.
    QAction* tempo = w->ViewSwitchAction(QStringLiteral("mnuHideTempoExpressionAtTitleBlock"));
    ASSERT_NE(tempo, nullptr);
    // Writing the flag directly leaves the menu item behind on purpose. Set(true) then finds
    // nothing to change and returns early, which shows as the item still being unchecked.
    refs.bHideExpressionAtTitleBlock = true;
    w->HideExpressionAtTitleBlock_Set(true);
    EXPECT_FALSE(tempo->isChecked());
    // Backup keeps true, the toggle makes it false and Restore brings true back. This time the
    // value really changes, so the menu check is brought up to date too.
    w->HideExpressionAtTitleBlock_Backup();
    w->HideExpressionAtTitleBlock_Toggle();
    EXPECT_FALSE(refs.bHideExpressionAtTitleBlock);
    w->HideExpressionAtTitleBlock_Restore();
    EXPECT_TRUE(refs.bHideExpressionAtTitleBlock);
    EXPECT_TRUE(tempo->isChecked());

    // These two start from opposite defaults: the single colour is off and the hash cache on, so
    // one toggle turns the first on and the second off.
    w->SingleColorForWorkArea_Toggle();
    EXPECT_TRUE(refs.bSingleColorForWorkArea);
    EXPECT_TRUE(w->ViewSwitchAction(QStringLiteral("mnuSingleColorForWorkArea"))->isChecked());
    w->EnableHashCache_Toggle();
    EXPECT_FALSE(refs.HashCacheOptions.bEnable);
    EXPECT_FALSE(w->ViewSwitchAction(QStringLiteral("mnuEnableHashCache"))->isChecked());
}

// Exports the same unjustified tune twice, first with the question answered no and then yes, to
// show that the answer alone decides whether a file is written.
TEST_F(ViewCommandsWindowTest, PdfExportAsksWhenNotAllJustified)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 | 5 6 7 1 |")});
    ASSERT_NE(w, nullptr);
    QList<TZvk4OperationHintType> hints;
    bool bAnswer = false;
    // Records each hint asked. The justify question gets bAnswer, held by reference so that it can
    // change between the runs. The hint after the export gets no, and other hints get yes so that
    // they do not stop the export.
    TFormZvk4Main::OperationHintHook = [&](TZvk4OperationHintType AType, const QString&)
    {
        hints << AType;
        return AType == ofhtCheckJustifyHorzAllWhenExport ? bAnswer : AType != ofhtExportToPdf_After;
    };
    // No paragraph of the tune is justified: the state is up after a redraw.
    w->Redraw(false);
    // Without these preconditions the question would have no reason to appear, and the hint checks
    // below would test something else.
    ASSERT_FALSE(w->AllParagraphIsJustifyHorz(false));
    ASSERT_FALSE(w->IsJustifyHorzAll());
    const QString out = FDir.filePath(QStringLiteral("out.pdf"));
    // The fixture's answer for the file dialog, so the export writes to a known path in its
    // temporary folder.
    DialogAnswer = out;
    EXPECT_FALSE(w->Operation_ExportToPdf(false));
    EXPECT_TRUE(hints.contains(ofhtCheckJustifyHorzAllWhenExport));
    EXPECT_FALSE(QFile::exists(out));

    // Same window and same path: only the answer differs. The hints are cleared so that the first
    // run's entry cannot satisfy the second check.
    bAnswer = true;
    hints.clear();
    EXPECT_TRUE(w->Operation_ExportToPdf(false));
    EXPECT_TRUE(hints.contains(ofhtCheckJustifyHorzAllWhenExport));
    EXPECT_TRUE(QFile::exists(out));
}

// Each named toggle inverts its own flag and its own menu check.
TEST_F(ViewCommandsWindowTest, NamedAuxInfoTogglesInvertTheirFlag)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    using A = TrecZvk4References_AuxInfo;
    // One row ties together the window method, the flag it should invert and the menu item that
    // shows it. Pointers to members let one loop run all thirteen.
    struct TrecCase
    {
        bool (TFormZvk4Main::*Toggle)();
        bool A::* Flag;
        const char* Item;
    };
    const TrecCase cases[] = {
        {&TFormZvk4Main::Operation_ToggleAuxInfo_ShowGrid, &A::bShowGrid, "mnuShowAuxInfoGrid"},
        {&TFormZvk4Main::Operation_ToggleAuxInfo_ShowBarNumber, &A::BarNumber_bDraw, "mnuShowAuxInfoBarNumber"},
        {&TFormZvk4Main::Operation_ToggleAuxInfo_ShowLineNumber, &A::LineNumber_bDraw, "mnuShowAuxInfoLineNumber"},
        {&TFormZvk4Main::Operation_ToggleAuxInfo_ShowPageNumber, &A::PageNumber_bDraw, "mnuShowAuxInfoPageNumber"},
        {&TFormZvk4Main::Operation_ToggleAuxInfo_ShowReturnSymbol, &A::bShowReturn, "mnuShowAuxInfoReturnSymbol"},
        {&TFormZvk4Main::Operation_ToggleAuxInfo_ShowAttachmentsSymbol, &A::AttachmentsSymbol_bShow,
         "mnuShowAuxInfoAttachmentsSymbol"},
        {&TFormZvk4Main::Operation_ToggleAuxInfo_ShowPageSymbol, &A::PageSymbol_bShow, "mnuShowAuxInfoPageSymbol"},
        {&TFormZvk4Main::Operation_ToggleAuxInfo_ShowLyricVerseStart, &A::LyricVerseStart_bShow,
         "mnuShowAuxInfoLyricVerseStart"},
        {&TFormZvk4Main::Operation_ToggleAuxInfo_ShowAWCoefLockedMarker, &A::AWCeofLockedMarker_bDraw,
         "mnuShowAuxInfoAWCoefLockedMarker"},
        {&TFormZvk4Main::Operation_ToggleAuxInfo_ShowSymbolAttachIndicator, &A::SymbolAttachIndicator_bDraw,
         "mnuShowAuxInfoSymbolAttachIndicator"},
        {&TFormZvk4Main::Operation_ToggleAuxInfo_ShowPageMarginMarker, &A::PageMarginMarker_bDraw,
         "mnuShowAuxInfoPageMarginMarker"},
        {&TFormZvk4Main::Operation_ToggleAuxInfo_ShowRulesCheckLyricMarker, &A::bShowRulesCheckMarker,
         "mnuShowAuxInfoRulesCheckLyric"},
        {&TFormZvk4Main::Operation_ToggleAuxInfo_ShowHidedSymbol, &A::bShowHidedSymbol, "mnuShowAuxInfoHidedSymbol"},
    };
    A& aux = References_Current().AuxInfo;
    for (const TrecCase& c : cases)
    {
        // Each case starts again from the defaults, as the previous toggle has changed the record.
        // The record is written directly here, so the menu has to be updated by hand to agree with
        // it.
        aux.SetVisibleToDefault();
        w->UpdateAuxInfo_Menu();
        // A copy by value. A reference would follow the toggle, and the comparisons below would
        // then compare the record with itself.
        const A before = aux;
        EXPECT_TRUE((w->*c.Toggle)()) << c.Item;
        // Compared with the inverse of the earlier value, not with a fixed one, so the test holds
        // whether the default of a flag is on or off.
        EXPECT_EQ(aux.*c.Flag, !(before.*c.Flag)) << c.Item;
        EXPECT_EQ(w->AuxInfoAction(QString::fromLatin1(c.Item))->isChecked(), aux.*c.Flag) << c.Item;
        // No other flag moved.
        for (const TrecCase& other : cases)
        {
            // The toggle's own flag is meant to differ from before; the other twelve are not.
            if (other.Flag == c.Flag)
                continue;
            EXPECT_EQ(aux.*other.Flag, before.*other.Flag) << c.Item << " moved " << other.Item;
        }
    }
}

// Moves the view to a point in world coordinates and reads it back from the geometry.
TEST_F(ViewCommandsWindowTest, SetViewLocationMovesTheView)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    // Large enough that the page scrolls both ways.
    ASSERT_TRUE(w->ScorePanel()->Geometry().SetViewScale(2.0f));
    w->Redraw(false);
    // X and Y differ in the first point, so swapped axes would show. The second point brings the
    // view back to the origin, which a command that did nothing would fail.
    for (const TGPPointF p : {TGPPointF(30.0f, 60.0f), TGPPointF(0.0f, 0.0f)})
    {
        EXPECT_TRUE(w->Operation_SetViewLocation(p));
        const TGPPointF at = w->ScorePanel()->Geometry().GetViewLocation_World();
        EXPECT_NEAR(at.X, p.X, 0.5f);
        EXPECT_NEAR(at.Y, p.Y, 0.5f);
    }
}

// Past the editor's line limit, only the switch colours the text.
TEST_F(ViewCommandsWindowTest, SyntaxHighlightSwitchLiftsTheLimitOnce)
{
    // 1100 lines are enough to pass the limit beyond which the editor leaves the text uncoloured.
    QStringList voice;
    for (int i = 0; i < 1100; ++i)
        voice << QStringLiteral("1 2 3 4 |");
    TFormZvk4Main* w = OpenShownVoice(voice);
    ASSERT_NE(w, nullptr);
    TQXABCSynRichEdit* edit = w->ABCSynRichEdit();
    // The colour is sampled at the ".Voice" keyword, so it must be present; indexOf would return
    // -1 otherwise.
    const int at = int(edit->GetLinesText().indexOf(QStringLiteral(".Voice")));
    ASSERT_GE(at, 0);
    ASSERT_TRUE(w->SetCompiled(true));
    // The colour while the limit is in force. The later check asks for a colour other than this
    // one, without fixing which.
    const QColor limited = edit->Highlighter()->FormatAt(at).foreground().color();

    // The window is in the compiled state, so the first toggle only leaves it and makes the text
    // editable again.
    EXPECT_TRUE(w->Operation_ToggleABCSynHighlight());
    EXPECT_FALSE(w->GetCompiled());
    EXPECT_FALSE(edit->ReadOnly());
    // The second toggle compiles, makes the editor read-only and colours the text in spite of its
    // length.
    EXPECT_TRUE(w->Operation_ToggleABCSynHighlight());
    EXPECT_TRUE(w->GetCompiled());
    EXPECT_TRUE(edit->ReadOnly());
    EXPECT_NE(edit->Highlighter()->FormatAt(at).foreground().color(), limited);
    // The lifting of the limit was for that one pass: the flag is down again although the colours
    // are still there.
    EXPECT_FALSE(edit->SyntaxHighligtNoLimit());
}

// Ctrl+[ and Ctrl+] step the note size, Ctrl+Alt+[ and ] the seven title fonts; each step is
// one undo step and leaves the other sizes alone.
TEST_F(ViewCommandsWindowTest, NoteAndTitleSizeStepsWithOneUndoStepEach)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    ASSERT_NE(gZvk4MusicFont, nullptr);
    const QString original = w->ABCSynRichEdit()->GetLinesText();
    // The fonts that belong to the title block and should step together. The lyric font is left
    // out and serves as the control.
    const TZvk4FontUsage cTitleUsages[] = {fuIntro,        fuTitle,             fuSubTitle,  fuSubTitle2,
                                           fuKeyAndMeters, fuWordsByAndMusicBy, fuExpression};
    struct TrecCase
    {
        const char* Name;
        int Key;
        Qt::KeyboardModifiers Modifiers;
        // Factors expected from one key press; 1.0 marks the group that the key must not touch.
        float DigitFactor;
        float TitleFactor;
    };
    // Up multiplies by 1.05 and down divides by it, so a step up followed by one down returns to
    // the same size.
    const TrecCase cases[] = {
        {"Ctrl+]", Qt::Key_BracketRight, Qt::ControlModifier, 1.05f, 1.0f},
        {"Ctrl+[", Qt::Key_BracketLeft, Qt::ControlModifier, 1.0f / 1.05f, 1.0f},
        {"Ctrl+Alt+]", Qt::Key_BracketRight, Qt::ControlModifier | Qt::AltModifier, 1.0f, 1.05f},
        {"Ctrl+Alt+[", Qt::Key_BracketLeft, Qt::ControlModifier | Qt::AltModifier, 1.0f, 1.0f / 1.05f},
    };
    for (const TrecCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Sizes are read afresh in each case, so the expectations are relative to the state that
        // the previous undo left.
        const float digit = DocOptions_Current().Param_MainDigit.Height;
        QList<float> titles;
        for (TZvk4FontUsage u : cTitleUsages)
            titles << gZvk4MusicFont->GetFontSize(u);
        const float lyric = gZvk4MusicFont->GetFontSize(fuLyric);
        // The undo buffer must be empty at the start, or an undo left over from before could pass
        // for this case's own step.
        ASSERT_FALSE(w->UndoRedoBuffer()->CanUndo());
        Key(w, c.Key, c.Modifiers);
        EXPECT_NEAR(DocOptions_Current().Param_MainDigit.Height, digit * c.DigitFactor, 1e-3);
        for (int i = 0; i < int(std::size(cTitleUsages)); ++i)
            EXPECT_NEAR(gZvk4MusicFont->GetFontSize(cTitleUsages[i]), titles[i] * c.TitleFactor, 1e-3) << i;
        EXPECT_NEAR(gZvk4MusicFont->GetFontSize(fuLyric), lyric, 1e-4);
        EXPECT_EQ(Voice(w), QStringLiteral("1 2 3 4 |"));
        // One undo step brings the text back, and there is no other.
        ASSERT_TRUE(w->Operation_Undo());
        EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), original);
        EXPECT_FALSE(w->UndoRedoBuffer()->CanUndo());
        EXPECT_NEAR(DocOptions_Current().Param_MainDigit.Height, digit, 1e-4);
    }
    // Two steps compound.
    const float digit = DocOptions_Current().Param_MainDigit.Height;
    // The second step works on the result of the first: 1.05 × 1.05 = 1.1025 times the start, not
    // 1.10.
    EXPECT_TRUE(w->Operation_ZoomFontSize_Note(false, false));
    EXPECT_TRUE(w->Operation_ZoomFontSize_Note(false, false));
    EXPECT_NEAR(DocOptions_Current().Param_MainDigit.Height, digit * 1.05f * 1.05f, 1e-3);
}

// A backup bitmap too large to allocate is reported with its size, pages and scale.
TEST_F(ViewCommandsWindowTest, FastRedrawBitmapFailureIsReported)
{
    // Forces the bitmap allocation to fail by means of an extreme scale and checks both the silent
    // and the reporting call.
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    ApplicationOptions_Current().Play.AdvancedOptions.Indicator.Others.bUseFastRedraw = true;
    // The panel keeps its own enable state, so it has to be told after the option has changed.
    w->ScorePanel()->FastRedraw_UpdateEnableFromApplicationOptions();
    // 40 is 4000 %, far above the menu's 500 %; set on the geometry directly, it makes the bitmap
    // too large to allocate.
    w->ScorePanel()->Geometry().SetViewScale(40.0f);
    w->ScorePanel()->Redraw(1);
    // With false the failure is told by the return value alone; with true a message is added.
    EXPECT_FALSE(w->FastRedraw_CreateBackupMemBitmap(false));
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_FALSE(w->FastRedraw_CreateBackupMemBitmap(true));
    ASSERT_EQ(Messages.size(), 1);
    const QString m = Messages[0];
    // The start, middle and end of the message are checked apart. The pixel size between them is
    // left open, as it depends on the page and not on the rule tested here.
    EXPECT_TRUE(m.startsWith(QString::fromUtf8("播放预备期间，创建缓冲位图失败！\r\n\r\n(位图大小："))) << m.toStdString();
    EXPECT_TRUE(m.contains(QString::fromUtf8(", 1页, 缩放4000%)\r\n\r\n解决办法:\r\n(1) 重启电脑"))) << m.toStdString();
    EXPECT_TRUE(m.endsWith(QString::fromUtf8("需要重启软件，才能继续操作。"))) << m.toStdString();
    // The options are shared by the whole program, so the switch is turned off again.
    ApplicationOptions_Current().Play.AdvancedOptions.Indicator.Others.bUseFastRedraw = false;
}

} // namespace
