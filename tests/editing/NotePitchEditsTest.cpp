/*
 * Runs pitch edits on small scores written as text and compares the text that comes out. In the
 * first three tests a table row holds a name, a score, an edit and the expected text, with nullptr
 * for an edit that must be refused. The helpers at the top bind an edit's arguments into a closure
 * that CheckNoteEditCase runs later, and OneItem adapts calls that fill a single replace item to
 * the list form. Indices count basics: a barline or a whole chord takes one index, a grace note
 * none. The last test queries a document directly.
 */
#include "tests/editing/NoteEditCases.h"

#include "foundation/TrecZvk4Pitch.h"

#include <gtest/gtest.h>

namespace
{

// The arguments are captured by value because the edit runs after this function has returned, when
// references to its parameters would dangle. The other helpers with parameters do the same.
TNoteEdit Octave(int ABasicIndex, bool bDecrease)
{
    return OneItem([=](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                   { return M.CanChangeNote_Octave(ABasicIndex, bDecrease, I); });
}

// The toggle, checking the octave offset it reports.
TNoteEdit ToggleOctave(int ABasicIndex, int AExpectedOffset)
{
    return OneItem(
        [=](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
        {
            // 99 is an offset that no row expects, so the check below also proves that the call
            // writes the offset, even on refusal: a chord or a rest must report 0.
            int offset = 99;
            const bool bOk = M.CanChangeNote_ToggleOctave(ABasicIndex, offset, I);
            // A mismatch is recorded without leaving the closure, so the call's own result still
            // reaches the caller.
            EXPECT_EQ(offset, AExpectedOffset);
            return bOk;
        });
}

// AOffset is relative to the note's present octave, and the sum must stay within -4 to 4. 5ggg
// stands at 3, so an offset of 2 would give 5 and is refused.
TNoteEdit ChangeOctave(int ABasicIndex, int AOffset)
{
    return OneItem([=](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                   { return M.CanChangeNote_ChangeOctave(ABasicIndex, AOffset, I); });
}

// The defaults give a plain digit in the middle octave; Pitch(Digit5, 1, ssSharp) appears in a
// score as #5g.
TrecZvk4Pitch Pitch(TZvk4Digit ADigit, int AOctave = 0, TZvk4Accidental AAccidental = ssNone)
{
    TrecZvk4Pitch p;
    p.Initialize_ToNormalPitch(ADigit, TZvk4Octave(AOctave), AAccidental);
    return p;
}

// The false asks for a raise, as bDecrease does in the helpers around it.
const TNoteEdit OctaveSelection = [](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
{ return D->CanChangeNote_Octave_Selection(false, I); };

TNoteEdit OctaveCaret(bool bDecrease)
{
    return OneItem([=](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                   { return M.CanChangeNote_Octave_Caret(bDecrease, I); });
}

// Both ends belong to the range: 0 to 6 covers all seven basics of "5 [13] 0 X 3 | 4".
TNoteEdit SetAccidentalRange(int AFirst, int ALast, TZvk4Accidental AValue)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
    { return D->CanChangeNote_SetAccidental_Range(TQXRange::Create2(AFirst, ALast), AValue, I); };
}

const TNoteEdit ToggleAccidental = [](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
{ return D->CanChangeNote_ToggleAccidental_CaretOrSelection(I); };

} // namespace

TEST(NotePitchEditsTest, Octaves)
{
    // Each g after a digit is one octave up and each d one down. The toggle reports the step it
    // takes, not the new octave: 5dd is at -2 and goes to 1, so it reports 3. A selection edit
    // skips what cannot move and fails only when nothing can. A last index below the first, as in
    // Selected(1, 0, ...), selects nothing and puts the caret at the first number, so that edit
    // lands on basic 1.
    const TNoteEditCase Cases[] = {
        {"raise", "5 1", Octave(0, false), "5g 1"},
        {"lower keeps duration, control options and arc marks", "(5_.{C:0.800} 6)", Octave(0, true),
         "(5d_.{C:0.800} 6)"},
        {"the grace note moves with the note", "{1}5 3", Octave(0, false), "{1g}5g 3"},
        {"every chord pitch moves", "[135]_", Octave(0, false), "[1g3g5g]_"},
        {"raise at octave 4", "5gggg", Octave(0, false), nullptr},
        {"raise with a grace note at octave 4", "{1gggg}5", Octave(0, false), nullptr},
        {"lower at octave -4", "5dddd", Octave(0, true), nullptr},
        {"lower to octave -4", "5ddd", Octave(0, true), "5dddd"},
        {"a rest", "0 5", Octave(0, false), nullptr},
        {"a drum note", "X 5", Octave(0, false), nullptr},
        {"a barline", "5 | 6", Octave(1, false), nullptr},
        {"past the end", "5", Octave(1, false), nullptr},
        {"toggle: middle goes low", "5_", ToggleOctave(0, -1), "5d_"},
        {"toggle: low goes high", "{3}5dd", ToggleOctave(0, 3), "{3}5g"},
        {"toggle: high goes middle", "5gg", ToggleOctave(0, -2), "5"},
        {"toggle: a chord", "[15]", ToggleOctave(0, 0), nullptr},
        {"toggle: a rest", "0", ToggleOctave(0, 0), nullptr},
        {"change by two", "5", ChangeOctave(0, 2), "5gg"},
        {"change down to -4", "5", ChangeOctave(0, -4), "5dddd"},
        {"change above 4", "5ggg", ChangeOctave(0, 2), nullptr},
        {"change below -4", "5d", ChangeOctave(0, -4), nullptr},
        {"change far out", "5", ChangeOctave(0, 300), nullptr},
        {"selection: every note that can move", "1 | 0 5gggg 3", Selected(0, 4, OctaveSelection), "1g | 0 5gggg 3g"},
        {"selection: none can move", "0 5gggg", Selected(0, 1, OctaveSelection), nullptr},
        {"selection: empty", "1 2", Selected(0, -1, OctaveSelection), nullptr},
        {"caret: the note left of it", "1 2", Selected(1, 0, OctaveCaret(true)), "1 2d"},
        {"caret: refused with a selection", "1 2", Selected(0, 1, OctaveCaret(true)), nullptr},
    };
    for (const TNoteEditCase& c : Cases)
        CheckNoteEditCase(c);
}

TEST(NotePitchEditsTest, PitchesAndDigits)
{
    // A new pitch replaces only the digit, octave and accidental; slur, grace note, duration, dot
    // and control options stay. A digit edit is narrower and keeps the accidental too, but resets
    // the octave, so #3g_ becomes #5_.
    const TNoteEditCase Cases[] = {
        {"a pitch over a note keeps the rest of it", "({1}2_.{C:0.800} 3)",
         OneItem([](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                 { return M.CanChangeNote_Pitch(0, Pitch(Digit5, 1, ssSharp), I); }),
         "({1}#5g_.{C:0.800} 3)"},
        {"a chord becomes one pitch", "[135]-",
         OneItem([](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                 { return M.CanChangeNote_Pitch(0, Pitch(Digit6), I); }),
         "6-"},
        {"a rest takes a pitch", "0_",
         OneItem([](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                 { return M.CanChangeNote_Pitch(0, Pitch(Digit2), I); }),
         "2_"},
        {"not a barline", "1 | 2",
         OneItem([](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                 { return M.CanChangeNote_Pitch(1, Pitch(Digit2), I); }),
         nullptr},
        {"pitches make a chord", "5_",
         OneItem([](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                 { return M.CanChangeNote_Pitches(0, {Pitch(Digit1), Pitch(Digit3)}, I); }),
         "[13]_"},
        {"no pitches", "5",
         OneItem([](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                 { return M.CanChangeNote_Pitches(0, {}, I); }),
         nullptr},
        {"a digit keeps the accidental, drops the octave", "#3g_",
         OneItem([](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                 { return M.CanChangeNote_Digit(0, Digit5, I); }),
         "#5_"},
        {"a digit above the drum", "3",
         OneItem([](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                 { return M.CanChangeNote_Digit(0, DigitHide, I); }),
         nullptr},
        {"the selection takes one pitch", "1 2 | 3_",
         Selected(0, 3,
                  [](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
                  {
                      // The call also hands back the selection to use after the edit. It must be
                      // empty, with the caret behind the last replaced basic: the range 0 to 3
                      // gives 4.
                      TrecZvk4Selection after;
                      const bool bOk = D->CanChangeNote_Pitch_Selection(Pitch(Digit5), I, after);
                      EXPECT_TRUE(after.IsEmpty());
                      EXPECT_EQ(after.GetCaretRightPos(), 4);
                      return bOk;
                  }),
         "5 5 | 5_"},
        {"no selection, no pitch", "1 2",
         Selected(1, 0,
                  [](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
                  {
                      // Filled only because the call needs it. With nothing selected the edit is
                      // refused, although the caret is on a note.
                      TrecZvk4Selection after;
                      return D->CanChangeNote_Pitch_Selection(Pitch(Digit5), I, after);
                  }),
         nullptr},
    };
    for (const TNoteEditCase& c : Cases)
        CheckNoteEditCase(c);
}

TEST(NotePitchEditsTest, Accidentals)
{
    // Only single notes take an accidental, and a range holding none of them is refused. The
    // toggle picks one new value from the first single note and gives it to the others: in "[13]
    // b5 3 #4 0" the chord is passed over, the flat on 5 leads to a natural, written #b, and so 3
    // and 4 become naturals as well, whatever they had before.
    const TNoteEditCase Cases[] = {
        {"chords, rests and drums keep theirs; the others change", "5 [13] 0 X 3 | 4",
         SetAccidentalRange(0, 6, ssSharp), "#5 [13] 0 X #3 | #4"},
        {"a flat replaces a sharp", "#4_.", SetAccidentalRange(0, 0, ssFlat), "b4_."},
        {"none removes it", "{1}b7d", SetAccidentalRange(0, 0, ssNone), "{1}7d"},
        {"nothing to change", "[13] 0 |", SetAccidentalRange(0, 2, ssSharp), nullptr},
        {"caret or selection: the caret note", "1 2",
         Selected(1, 0,
                  [](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
                  { return D->CanChangeNote_SetAccidental_CaretOrSelection(ssFlat, I); }),
         "1 b2"},
        {"caret or selection: a highlight blocks", "1 2",
         Highlighted(1, [](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
                     { return D->CanChangeNote_SetAccidental_CaretOrSelection(ssFlat, I); }),
         nullptr},
        {"toggle: none to sharp at the caret", "1 2", Selected(0, -1, ToggleAccidental), "#1 2"},
        {"toggle: the first plain note's flat gives naturals", "[13] b5 3 #4 0",
         Selected(0, 4, ToggleAccidental), "[13] #b5 #b3 #b4 0"},
        {"toggle: natural back to none", "#b5 3", Selected(0, 1, ToggleAccidental), "5 3"},
        {"toggle: a highlight blocks", "1 2", Highlighted(0, ToggleAccidental), nullptr},
    };
    for (const TNoteEditCase& c : Cases)
        CheckNoteEditCase(c);
}

TEST(NotePitchEditsTest, CaretQueries)
{
    // The basics are a note at 0, a barline at 1, a rest at 2 and a note at 3. The rest counts as
    // a note for these queries, unlike in the octave and accidental edits above.
    TEditDoc D({QStringLiteral("1 | 0 2")});
    struct TCase
    {
        int First, Last;
        // The first flag is compared only in rows that set a caret; in rows with a selection its
        // value is not read.
        bool bCaretIsNote, bCaretOrStartIsNote;
    };
    // With a selection only the start decides: 1 to 3 begins on the barline and gives false,
    // although it ends on a note.
    const TCase Cases[] = {{0, -1, true, true},  {1, 0, false, false}, {2, 1, true, true},
                           {1, 3, false, false}, {2, 3, true, true},   {0, 1, true, true}};
    for (const TCase& c : Cases)
    {
        TrecZvk4Selection s;
        // An inverted pair such as 1, 0 stands for a caret at First; other pairs select both ends
        // and what lies between.
        if (c.Last < c.First)
            s.InitializeToEmpty(c.First, true);
        else
            s.InitializeFromBasicIndexRange(TQXRange::Create2(c.First, c.Last));
        D->Selection_Set(s);
        EXPECT_EQ(D->CaretPosIsNote_Or_SelectionStartIsNote(), c.bCaretOrStartIsNote) << c.First << " " << c.Last;
        if (c.Last < c.First)
        {
            EXPECT_EQ(D->CaretPos_IsNote(), c.bCaretIsNote) << c.First;
        }
    }
}
