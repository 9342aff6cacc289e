/*
 * Drives the pitch dialog through its digit buttons and keys in the grace and chord modes. One
 * test builds the form directly and follows how clicks, modifier keys and the accidental group
 * shape the list and its preview. The other runs the dialog modally, where the mode decides
 * whether Return accepts the list and whether equal pitches are thinned out. That thinning also
 * depends on a document option shared by the whole program, so the test sets it before the runs.
 */
#include "dialogs/TZvk4FormSelectPitches.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "tests/support/DialogDriver.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QRadioButton>


namespace
{

TrecZvk4Pitch Pitch(TZvk4Digit ADigit, int AOctave = 0, TZvk4Accidental AAccidental = ssNone)
{
    TrecZvk4Pitch p;
    p.Initialize_ToNormalPitch(ADigit, TZvk4Octave(AOctave), AAccidental);
    return p;
}

void SendKey(QWidget* AWidget, int AQtKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier)
{
    // The event goes straight to the widget, so the test does not depend on keyboard focus.
    QKeyEvent press(QEvent::KeyPress, AQtKey, AModifiers);
    QCoreApplication::sendEvent(AWidget, &press);
}

} // namespace

TEST(SelectPitchesDialogTest, ButtonsKeysAndTheAccidentalGroup)
{
    TrecZvk4FormInfo_SelectPitches info;
    info.Mode = spmLeftGrace;
    info.MainPitch = Pitch(Digit5);
    TZvk4FormSelectPitches form(info);
    // Button 16 is the middle 3; Shift makes it sharp and leaves the group alone.
    QRadioButton* flat = nullptr;
    // The radio button is looked up by its caption, and the ASSERT below catches a changed text.
    for (QRadioButton* r : form.findChildren<QRadioButton*>())
        if (r->text() == QStringLiteral("降"))
            flat = r;
    ASSERT_NE(flat, nullptr);
    flat->setChecked(true);
    form.ClickDigitButton(16, Qt::ShiftModifier);
    EXPECT_TRUE(flat->isChecked());
    // A plain click takes the group's accidental, which goes back to none.
    form.ClickDigitButton(0, Qt::NoModifier);
    EXPECT_FALSE(flat->isChecked());
    // Five rows of seven run from the highest octave down: index 34 is row 4, column 6, the 7 two
    // octaves below the middle, and index 0 the 1 two octaves above. Control makes the pitch flat
    // whatever the group says.
    form.ClickDigitButton(34, Qt::ControlModifier);
    SendKey(&form, Qt::Key_5);
    EXPECT_EQ(form.Info().NewPitches, (QList<TrecZvk4Pitch>{Pitch(Digit3, 0, ssSharp), Pitch(Digit1, 2, ssFlat),
                                                            Pitch(Digit7, -2, ssFlat), Pitch(Digit5)}));
    // Left grace notes stand in braces before the main 5; without any, the braces go too.
    EXPECT_EQ(form.PreviewText(), QStringLiteral("{#3b1ggb7dd5}5"));
    // One Backspace empties the whole list, not just its last pitch.
    SendKey(&form, Qt::Key_Backspace);
    EXPECT_TRUE(form.Info().NewPitches.isEmpty());
    EXPECT_EQ(form.PreviewText(), QStringLiteral("5"));
}

TEST(SelectPitchesDialogTest, OkChecksTheListByMode)
{
    struct TCase
    {
        TSelectPitchesMode Mode;
        int Clicks; // times the middle 1 is clicked
        bool bResult;
        int Count;
    };
    // An empty list serves a left grace group but no chord or right grace group; a chord keeps
    // one of equal pitches.
    const TCase Cases[] = {{spmLeftGrace, 0, true, 0},
                           {spmRightGrace, 0, false, 0},
                           {spmChord, 0, false, 0},
                           {spmChord, 2, true, 1},
                           {spmRightGrace, 2, true, 2}};
    // Set explicitly, because the chord row with two clicks expects one pitch to be dropped.
    DocOptions_Current().Param_Chord.bEnableSamePitch = false;
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(int(c.Mode));
        TrecZvk4FormInfo_SelectPitches info;
        info.Mode = c.Mode;
        EXPECT_EQ(RunDialog([&] { return ExecuteSelectPitches(info, nullptr); },
                            [&c](TDialogDriver& ADialog)
                            {
                                TZvk4FormSelectPitches* form = ADialog.Form<TZvk4FormSelectPitches>();
                                ASSERT_NE(form, nullptr);
                                // Button 14 is the 1 in the middle octave, so two clicks enter
                                // equal pitches.
                                for (int i = 0; i < c.Clicks; ++i)
                                    form->ClickDigitButton(14, Qt::NoModifier);
                                SendKey(form, Qt::Key_Return);
                            }),
                  c.bResult);
        // Two clicks leave one pitch in a chord but two in a right grace group, where equal
        // pitches stay.
        EXPECT_EQ(info.NewPitches.size(), c.Count);
    }
    TrecZvk4FormInfo_SelectPitches info;
    info.NewPitches = {Pitch(Digit2)};
    EXPECT_FALSE(RunDialog([&] { return ExecuteSelectPitches(info, nullptr); },
                           [](TDialogDriver& ADialog) { ADialog.PressEsc(); }));
    // Esc keeps the caller's list, here a single 2.
    EXPECT_EQ(info.NewPitches.size(), 1);
}
