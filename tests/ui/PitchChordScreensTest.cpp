// The pitch dialog in chord mode on an X screen, filled with a four-note chord: the window
// written as <FormName>_Chord.png and every text checked to fit its control.

#include "dialogs/TZvk4FormSelectPitches.h"
#include "tests/support/DialogScreens.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

TrecZvk4Pitch Pitch(TZvk4Digit ADigit, int AOctave = 0, TZvk4Accidental AAccidental = ssNone)
{
    TrecZvk4Pitch p;
    p.Initialize_ToNormalPitch(ADigit, TZvk4Octave(AOctave), AAccidental);
    return p;
}

// A dominant seventh on the low 5, entered top note first.
void ShowFourNoteChord()
{
    TrecZvk4FormInfo_SelectPitches info;
    info.Mode = spmChord;
    info.MainPitch = Pitch(Digit5, -1);
    info.NewPitches = {Pitch(Digit5, -1), Pitch(Digit7, -1), Pitch(Digit2), Pitch(Digit4)};
    info.OldPitches = info.NewPitches;
    ExecuteSelectPitches(info, nullptr);
}

class PitchChordScreensTest : public TDialogScreensTest
{
};

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(PitchChordScreensTest, DISABLED_OnScreen)
{
    LookAtScreen(QStringLiteral("TZvk4FormSelectPitches_Chord"), "TZvk4FormSelectPitches", ShowFourNoteChord);
}

TEST_F(PitchChordScreensTest, ShownOnAnXScreen)
{
    ExpectPassesOnAnXScreen(QStringLiteral("PitchChordScreensTest.DISABLED_OnScreen"), 120000);
}
