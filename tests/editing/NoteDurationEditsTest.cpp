/*
 * Checks how edits rewrite the durations and underlines of notes in a voice text, starting from
 * one note, a caret, a selection or a range. Small factories wrap each model call as a TNoteEdit,
 * tables pair it with a voice and the text expected back, and CheckNoteEditCase runs every case on
 * a document of its own. Symbol indices start at 0 and count barlines as well as notes, while arc
 * marks and grace groups take no index. The last test makes no edit and puts the range queries
 * directly to one fixed voice.
 */
#include "tests/editing/NoteEditCases.h"

#include "foundation/TrecZvk4Pitch.h"

#include <gtest/gtest.h>

namespace
{

TNoteEdit SetDuration(int ANote, TZvk4Duration ADuration)
{
    // Captured by value, because the returned function runs later, inside CheckNoteEditCase, when
    // the arguments of this call are gone.
    return OneItem([=](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                   { return M.CanChangeNote_SetDuration(ANote, ADuration, I); });
}

TNoteEdit ToggleUnderline(int ABasicIndex)
{
    return OneItem([=](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                   { return M.CanChangeNote_ToggleUnderline_FromBasicIndex(ABasicIndex, I); });
}

// Both ends are included: first 1 and last 2 make a range with start 1 and length 2.
TNoteEdit ToggleUnderlineRange(int AFirst, int ALast)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
    { return D->CanToggleUnderline_Range(TQXRange::Create2(AFirst, ALast), I); };
}

// ACount is passed on unchecked, so that cases can hand the edit a count such as 5 or -1 and see
// it refused.
TNoteEdit SetUnderlineRange(int AFirst, int ALast, int ACount)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
    { return D->CanSetUnderline_Range(TQXRange::Create2(AFirst, ALast), ACount, I); };
}

// The caret-or-selection form; the selection afterwards is always emptied at the caret.
TNoteEdit SetUnderlineCaretOrSelection(int ACount)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
    {
        // Read before the edit, so that the selection handed back can be compared with the old
        // caret.
        const TrecZvk4CaretPos_Index caret = D->Selection_GetCaretPos();
        TrecZvk4Selection after;
        const bool bOk = D->CanSetUnderline_CaretOrSelection(ACount, I, after);
        // These checks run whatever bOk is, so a refused count must also leave an empty selection
        // at the caret. They are EXPECTs because a fatal assertion needs a function that returns
        // void.
        EXPECT_TRUE(after.IsEmpty());
        EXPECT_EQ(after.GetCaretPos().BasicIndex, caret.BasicIndex);
        return bOk;
    };
}

// Takes no index: the edit finds its notes through the document's caret or selection, so a case
// wraps it in Selected or Highlighted to set that state first.
TNoteEdit SetDurationCaretOrSelection(TZvk4Duration ADuration)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
    { return D->CanChangeNote_SetDuration_CaretOrSelection(ADuration, I); };
}

} // namespace

TEST(NoteDurationEditsTest, DurationsOfOneNote)
{
    // In the texts a dash adds a quarter and an underline halves the value, so the seven dashes of
    // "5-------" make eight quarters. Toggling one note adds an underline to a dotted quarter,
    // turns a half into an eighth and takes a 32nd back to a quarter. Selected(1, 0, ...) has its
    // last index below its first, which puts an empty selection right of symbol 1; the caret edits
    // then change the note left of the caret.
    const TNoteEditCase Cases[] = {
        {"a quarter to an eighth: after the pitches, before control options and arc ends", "(3 5{C:0.800})",
         SetDuration(1, sd8th), "(3 5_{C:0.800})"},
        {"an eighth to a quarter", "5_ 6", SetDuration(0, sd4th), "5 6"},
        {"a chord's duration", "[135]_ 6", SetDuration(0, sd2thDot), "[135]-- 6"},
        {"a grace group stays", "{12}5- |", SetDuration(0, sd16thDot), "{12}5__. |"},
        {"every value's text", "5", SetDuration(0, sd1thPlus4), "5-------"},
        {"a rest", "0", SetDuration(0, sd32thDot), "0___."},
        {"not a barline", "5 |", SetDuration(1, sd8th), nullptr},
        {"underline of a dotted quarter", "5.", ToggleUnderline(0), "5_."},
        {"underline of a half", "5-", ToggleUnderline(0), "5_"},
        {"underline of a 32nd", "5___", ToggleUnderline(0), "5"},
        {"underline of a double-dotted 16th", "5__..", ToggleUnderline(0), "5___."},
        {"caret: the duration", "1 2",
         Selected(1, 0,
                  OneItem([](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                          { return M.CanChangeNote_SetDuration_Caret(sd8thDot, I); })),
         "1 2_."},
        {"caret: refused with a selection", "1 2",
         Selected(0, 1,
                  OneItem([](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                          { return M.CanChangeNote_SetDuration_Caret(sd8th, I); })),
         nullptr},
        {"caret: refused with a highlight", "1 2",
         Highlighted(1, OneItem([](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                                { return M.CanChangeNote_SetDuration_Caret(sd8th, I); })),
         nullptr},
        {"caret: underline", "1 2",
         Selected(0, -1,
                  OneItem([](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                          { return M.CanChangeNote_ToggleUnderline_Caret(I); })),
         "1_ 2"},
    };
    // A failed ASSERT inside the helper leaves only the helper, so the remaining cases still run.
    for (const TNoteEditCase& c : Cases)
        CheckNoteEditCase(c);
}

TEST(NoteDurationEditsTest, UnderlinesAndDurationsOfRanges)
{
    // Toggling a range first compares its notes. Equal undotted values get one more underline, so
    // four eighths become sixteenths; mixed values, dotted eighths and sixty-fourths all go back
    // to plain quarters. Barlines in the range are passed over: in "(1 | 2)" the range 0..2
    // changes symbols 0 and 2. Setting a count from 0 to 4 instead drops dashes and dots, as "1-
    // 2.." with a count of 1 gives "1_ 2_".
    const TNoteEditCase Cases[] = {
        {"toggle: mixed durations become quarters", "5 6_ 7.", ToggleUnderlineRange(0, 2), "5 6 7"},
        {"toggle: four eighths become sixteenths", "1_ 2_ 3_ 4_", ToggleUnderlineRange(0, 3), "1__ 2__ 3__ 4__"},
        {"toggle: sixty-fourths become quarters", "1____ 2____", ToggleUnderlineRange(0, 1), "1 2"},
        {"toggle: quarters across a barline", "(1 | 2)", ToggleUnderlineRange(0, 2), "(1_ | 2_)"},
        {"toggle: a dotted value starts again at a quarter", "1_. 2_.", ToggleUnderlineRange(0, 1), "1 2"},
        {"toggle: no note", "| 1", ToggleUnderlineRange(0, 0), nullptr},
        {"toggle: the walk stops at the end", "1 2", ToggleUnderlineRange(1, 5), "1 2_"},
        {"toggle: selection", "1 2 3",
         Selected(1, 2,
                  [](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
                  {
                      TrecZvk4Selection after;
                      const bool bOk = D->CanToggleUnderline_Selection(I, after);
                      // Underlines add no symbols, so start 1 and length 2 still cover the same
                      // two notes after the edit.
                      EXPECT_EQ(after.GetBasicIndexRange().StartIndex, 1);
                      EXPECT_EQ(after.GetBasicIndexRange().Length, 2);
                      return bOk;
                  }),
         "1 2_ 3_"},
        {"toggle: no selection", "1 2",
         Selected(0, -1,
                  [](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
                  {
                      TrecZvk4Selection after;
                      return D->CanToggleUnderline_Selection(I, after);
                  }),
         nullptr},
        {"two underlines drop the dot", "5_. 6", SetUnderlineRange(0, 0, 2), "5__ 6"},
        {"dashes and dots go", "1- 2.. | 3", SetUnderlineRange(0, 3, 1), "1_ 2_ | 3_"},
        {"no underline", "1__ 2_", SetUnderlineRange(0, 1, 0), "1 2"},
        {"four underlines", "1", SetUnderlineRange(0, 0, 4), "1____"},
        {"a count of 5 changes nothing", "1_ 2", SetUnderlineRange(0, 1, 5), nullptr},
        {"a count of -1 changes nothing", "1_ 2", SetUnderlineRange(0, 1, -1), nullptr},
        {"an invalid range", "1", SetUnderlineRange(-1, -2, 1), nullptr},
        {"caret or selection: the caret note", "1 2", Selected(0, -1, SetUnderlineCaretOrSelection(3)), "1___ 2"},
        {"caret or selection: the selection", "1 2 | 3", Selected(1, 3, SetUnderlineCaretOrSelection(2)),
         "1 2__ | 3__"},
        {"caret or selection: a bad count", "1 2", Selected(0, 1, SetUnderlineCaretOrSelection(7)), nullptr},
        {"set: the selection's notes", "(1 | 2) 3", Selected(0, 2, SetDurationCaretOrSelection(sd2th)),
         "(1- | 2-) 3"},
        {"set: the caret note", "1 2", Selected(1, 0, SetDurationCaretOrSelection(sd16th)), "1 2__"},
        {"set: a highlight blocks", "1 2", Highlighted(0, SetDurationCaretOrSelection(sd16th)), nullptr},
        {"set: a barline alone", "1 | 2", Selected(1, 0, SetDurationCaretOrSelection(sd16th)), nullptr},
    };
    for (const TNoteEditCase& c : Cases)
        CheckNoteEditCase(c);
}

TEST(NoteDurationEditsTest, RangeTests)
{
    //                          0  1  2 3  4   5 6  7
    TEditDoc D({QStringLiteral("1_ 2_ | 0_ [13]_ X 3. 4")});
    // The indices in the table below rest on this count, so the test stops here if the voice is
    // split into symbols differently.
    ASSERT_EQ(D->Basic_GetCount(), 8);
    struct TCase
    {
        int First, Last;
        bool bAllIsNote;
        bool bSameDuration;
        // Expected even where the answer is false: 0..3 contains a barline but still reports an
        // eighth, while 2..3 starts with the barline and reports sdNone.
        TZvk4Duration Common;
        // -1 where the counts differ or the range is not usable. A lone barline gives 0, and so do
        // the dotted and the plain quarter of 6..7.
        int Underlines;
        bool bSingle;
        bool bSingleWithDrum;
    };
    const TCase Cases[] = {
        {0, 1, true, true, sd8th, 1, true, true},
        {0, 3, false, false, sd8th, 1, false, false},
        {2, 3, false, false, sdNone, -1, false, false}, // a note after a first barline
        {2, 2, false, false, sdNone, 0, false, false},
        {3, 4, true, true, sd8th, 1, false, false},     // a chord
        {3, 5, true, false, sdNone, -1, false, false},  // the drum is a quarter
        {5, 5, true, true, sd4th, 0, false, true},
        {6, 7, true, false, sdNone, 0, true, true},     // no underlines either way
        {7, 20, true, true, sd4th, 0, true, true},      // past the end
        {-1, 2, false, false, sdNone, -1, false, false},
        {8, 9, false, false, sdNone, -1, false, false},
    };
    for (const TCase& c : Cases)
    {
        // A negative First stands for the invalid range, which the queries must accept and answer
        // with false.
        const TQXRange r = c.First < 0 ? TQXRange::Invalid() : TQXRange::Create2(c.First, c.Last);
        SCOPED_TRACE(testing::Message() << c.First << ".." << c.Last);
        EXPECT_EQ(D->_AllIsNote(r), c.bAllIsNote);
        // Starts at a value that no case expects, so the comparison passes only if the query
        // writes its result, on a false answer too.
        TZvk4Duration common = sd1th;
        // The return value is held to bAllIsNote alone. Differing durations show in common
        // instead: 3..5 gives true with sdNone.
        EXPECT_EQ(D->_AllIsNoteAndSameDuration(r, common), c.bAllIsNote);
        EXPECT_EQ(common, c.Common);
        EXPECT_EQ(D->GetUnderlineCountFromRange(r), c.Underlines);
        QList<TrecZvk4Pitch> pitches;
        TZvk4Duration first = sd1th;
        EXPECT_EQ(D->_AllIsNormalSingleNote2(r, false, pitches, first), c.bSingle);
        // The list is passed in again after the call above, so the size check below also shows
        // that pitches from an earlier call do not pile up.
        EXPECT_EQ(D->_AllIsNormalSingleNote2(r, true, pitches, first), c.bSingleWithDrum);
        if (c.bSingleWithDrum)
        {
            // One pitch for each symbol, with the range cut at the end of the voice: 7..20 gives
            // min(20, 7) - 7 + 1 = 1.
            EXPECT_EQ(pitches.size(), std::min(c.Last, D->Basic_GetLast()) - c.First + 1);
        }
        TZvk4Duration same = sd1th;
        // Needs both conditions: 6..7 are single notes, but a dotted and a plain quarter, so the
        // answer is false.
        EXPECT_EQ(D->_AllIsNormalSingleNoteAndSameDuraiton(r, true, pitches, same),
                  c.bSingleWithDrum && c.bSameDuration);
    }
}
