/*
 * Checks the edits that turn notes into grace notes or chords: adding and removing single pitches,
 * converting a run of notes, and what this does to arcs, attachments and lyric lines. The first
 * tests are tables whose rows hold a name, the voice before, an edit and the voice expected after,
 * with nullptr where the edit must refuse. The helpers build those edits as closures that ask the
 * model for replace items, and CheckNoteEditCase runs them. The later tests build their own
 * documents, apply the items through AppliedDoc and examine the model that results.
 */
#include "tests/editing/NoteEditCases.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4Pitch.h"
#include "model/TZvk4SimpleBuffer.h"

#include <gtest/gtest.h>

namespace
{

// The octave shows in the text as a suffix: in the tables Pitch(Digit6, -1) is written 6d and
// Pitch(Digit3, 1) is written 3g, while octave 0 adds nothing.
TrecZvk4Pitch Pitch(TZvk4Digit ADigit, int AOctave = 0, TZvk4Accidental AAccidental = ssNone)
{
    TrecZvk4Pitch p;
    p.Initialize_ToNormalPitch(ADigit, TZvk4Octave(AOctave), AAccidental);
    return p;
}

TNoteEdit Grace(int ABasicIndex, const TrecZvk4Pitch& APitch)
{
    // The pitch is captured by value: the edit runs after this function has returned, when the
    // temporary passed in from a table row no longer exists.
    return OneItem([=](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                   { return M.CanChangeNote_AddOrRemoveGracePitch(ABasicIndex, APitch, I); });
}

// One press of a chord pitch adds it, or takes it out if the chord already has it at any place. A
// grace press differs, as it compares with the last grace pitch only.
TNoteEdit Chord(int ABasicIndex, const TrecZvk4Pitch& APitch)
{
    return OneItem([=](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                   { return M.CanChangeNote_AddOrRemoveChordPitch(ABasicIndex, APitch, I); });
}

// Two presses in a row: the second on the text the first wrote.
TNoteEdit GraceTwice(int ABasicIndex, const TrecZvk4Pitch& AFirst, const TrecZvk4Pitch& ASecond)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& AItems)
    {
        // D is the caller's document by reference, so replacing it makes the second press work on
        // the text the first one wrote: "5" becomes "{2}5" and then "5" again. AItems gets the
        // second item alone, because it must fit the new D, and the first item belongs to the old
        // text.
        TrecZvk4ABCTextReplaceItem item;
        if (!D->CanChangeNote_AddOrRemoveGracePitch(ABasicIndex, AFirst, item))
            return false;
        D = D.AppliedDoc({item});
        AItems.clear();
        if (!D->CanChangeNote_AddOrRemoveGracePitch(ABasicIndex, ASecond, item))
            return false;
        AItems.append(item);
        return true;
    };
}

// AEdit is a member pointer, so the chord and grace conversions share one check of the selection
// they hand back: it must be empty, with the caret at AExpectedCaretRight.
TNoteEdit WithSelection(int AFirst, int ALast,
                        bool (TZvk4SimpleBuffer::*AEdit)(TZvk4ABCTextReplaceItems&, TrecZvk4Selection&) const,
                        int AExpectedCaretRight)
{
    return Selected(AFirst, ALast,
                    [=](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
                    {
                        TrecZvk4Selection after;
                        const bool bOk = ((*D.Model).*AEdit)(I, after);
                        // A refused edit is not held to the expected caret. ToChord(1, 0), for
                        // one, passes 2 here, but the number is not compared because the case must
                        // refuse.
                        if (bOk)
                        {
                            EXPECT_TRUE(after.IsEmpty());
                            EXPECT_EQ(after.GetCaretRightPos(), AExpectedCaretRight);
                        }
                        return bOk;
                    });
}

TNoteEdit ToChord(int AFirst, int ALast)
{
    // The merged notes leave one symbol at AFirst and the caret goes just after it: notes 0 to 2
    // of "1_ 3_ 5_ 6" become the chord at index 0, so the right position is 1.
    return WithSelection(AFirst, ALast, &TZvk4SimpleBuffer::CanConvertRangeToChord_Selection, AFirst + 1);
}

TNoteEdit ToGrace(int AFirst, int ALast)
{
    // The selected notes go into the note after them, which thereby moves up to index AFirst. With
    // 0 to 1 of "1_ 2_ 5 | 6" the note {12}5 lands at index 0 and the caret at 1.
    return WithSelection(AFirst, ALast, &TZvk4SimpleBuffer::CanConvertRangeToGrace_Selection, AFirst + 1);
}

// The edit with the document's same-pitch option set (the build reads the options from the
// text, so it is set after).
TNoteEdit WithSamePitch(TNoteEdit AEdit)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
    {
        // This must stay a reference: a copy would leave the current options, which the edit
        // reads, unchanged. The old value is put back afterwards so that the option does not leak
        // into later cases.
        bool& option = DocOptions_Current().Param_Chord.bEnableSamePitch;
        const bool old = option;
        option = true;
        const bool bOk = AEdit(D, I);
        option = old;
        return bOk;
    };
}

} // namespace

TEST(GraceAndChordTest, GracePitches)
{
    // A press compares with the last grace pitch by sound, not spelling, so b5 removes #4. Removal
    // is tried before the limit of 12 counts: on the full group ending in 5, a 6 is refused but a
    // 5 still shortens it to 11. In the caret rows Selected(1, 0) is an empty selection with note
    // 1 to the left of the caret.
    const TNoteEditCase Cases[] = {
        {"added before the pitch, after arc starts and articulations", "(5_ 3)", Grace(0, Pitch(Digit1)), "({1}5_ 3)"},
        {"the same pitch again removes it and the braces", "{1}5", Grace(0, Pitch(Digit1)), "5"},
        {"only the last grace pitch is removed", "{12}5", Grace(0, Pitch(Digit1)), "{121}5"},
        {"twice the same: added, then removed", "5", GraceTwice(0, Pitch(Digit2), Pitch(Digit2)), "5"},
        {"another pitch in between makes the second press add", "{2}5",
         GraceTwice(0, Pitch(Digit3), Pitch(Digit2)), "{232}5"},
        {"a sharp 4 is the flat 5", "{#4}5", Grace(0, Pitch(Digit5, 0, ssFlat)), "5"},
        {"a 13th grace pitch", "{123456712345}5", Grace(0, Pitch(Digit6)), nullptr},
        {"the 12th is removed from a full group", "{123456712345}5", Grace(0, Pitch(Digit5)), "{12345671234}5"},
        {"a barline takes none", "5 | 3", Grace(1, Pitch(Digit1)), nullptr},
        {"caret: the note left of it", "1 2",
         Selected(1, 0, OneItem([](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                                { return M.CanChangeNote_AddOrRemoveGracePitch_Caret(Pitch(Digit6, -1), I); })),
         "1 {6d}2"},
        {"caret: refused with a selection", "1 2",
         Selected(0, 1, OneItem([](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                                { return M.CanChangeNote_AddOrRemoveGracePitch_Caret(Pitch(Digit6), I); })),
         nullptr},
        {"caret: refused with a highlight", "1 2",
         Highlighted(1, OneItem([](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                                { return M.CanChangeNote_AddOrRemoveGracePitch_Caret(Pitch(Digit6), I); })),
         nullptr},
        {"set: the group replaced", "{12}5_",
         OneItem([](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                 { return M.CanSetPitchesOfLeftGrace(0, {Pitch(Digit3, 1), Pitch(Digit4)}, I); }),
         "{3g4}5_"},
        {"set: an empty list removes the group", "{12}5_",
         OneItem([](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                 { return M.CanSetPitchesOfLeftGrace(0, {}, I); }),
         "5_"},
    };
    for (const TNoteEditCase& c : Cases)
        CheckNoteEditCase(c);
}

TEST(GraceAndChordTest, ChordPitches)
{
    // The 13th pitch is a 6 one octave up because a plain 6 is already in the chord and would be
    // removed instead of reaching the limit. When one pitch is left the brackets go, so "[1#4]"
    // without its #4 is "1". The delete row writes the chord as 153 to tell the two orders apart:
    // sorted it is 1 3 5, so 5 stays, although 3 is written last.
    const TNoteEditCase Cases[] = {
        {"a pitch makes a chord, duration kept", "1_ 2", Chord(0, Pitch(Digit5)), "[15]_ 2"},
        {"an existing pitch is removed", "[135]-", Chord(0, Pitch(Digit3)), "[15]-"},
        {"a sharp 4 is the flat 5", "[1#4]", Chord(0, Pitch(Digit5, 0, ssFlat)), "1"},
        {"the only pitch stays", "5", Chord(0, Pitch(Digit5)), nullptr},
        {"a 13th pitch", "[123456712345]", Chord(0, Pitch(Digit6, 1)), nullptr},
        {"a drum note takes none", "X", Chord(0, Pitch(Digit1)), nullptr},
        {"a barline takes none", "1 |", Chord(1, Pitch(Digit1)), nullptr},
        {"a rest takes none", "0", Chord(0, Pitch(Digit1)), nullptr},
        {"no rest in a chord", "1", Chord(0, Pitch(Digit0)), nullptr},
        {"set: the pitch part in the given order", "5_.",
         OneItem([](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                 { return M.CanSetPitchesOfChord(0, {Pitch(Digit5), Pitch(Digit1)}, I); }),
         "[51]_."},
        {"set: nothing", "5",
         OneItem([](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                 { return M.CanSetPitchesOfChord(0, {}, I); }),
         nullptr},
        {"delete: the last of the chord's sorted pitches stays", "[153]_ 2",
         Selected(0, -1, OneItem([](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                                { return M.CanDeleteChord_Caret(I); })),
         "5_ 2"},
        {"delete: a single note", "5 2",
         Selected(0, -1, OneItem([](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                                 { return M.CanDeleteChord_Caret(I); })),
         nullptr},
    };
    for (const TNoteEditCase& c : Cases)
        CheckNoteEditCase(c);
}

TEST(GraceAndChordTest, SamePitchOptionAddsAgain)
{
    // With the option off this same press would take the 3 out; with it on, a pitch already
    // present is added again.
    CheckNoteEditCase({"added a second time", "[13]", WithSamePitch(Chord(0, Pitch(Digit3))), "[133]"});
    CheckNoteEditCase({"kept in a converted chord", "1_ 1_ 5_", WithSamePitch(ToChord(0, 2)), "[115]_"});
    // With the option off the table above expects a refusal here, since a note cannot lose its
    // only pitch.
    CheckNoteEditCase({"a single note is never removed", "3", WithSamePitch(Chord(0, Pitch(Digit3))), "[33]"});
}

TEST(GraceAndChordTest, RangeConversions)
{
    // A chord conversion keeps the first note's duration and the written order, and the first
    // spelling of a repeated sound: #4 stays and b5 is dropped. A grace conversion needs equal
    // durations and a note directly after the range. An arc with one end inside the range loses
    // both marks, so "1 (3 5 6)" with notes 0 to 1 becomes "[13] 5 6".
    const TNoteEditCase Cases[] = {
        {"1 3 5 to one chord of the first duration", "1_ 3_ 5_ 6", ToChord(0, 2), "[135]_ 6"},
        {"repeated pitches once", "1 #4 b5 3 |", ToChord(0, 3), "[1#43] |"},
        {"chord: a rest", "1 0 5", ToChord(0, 2), nullptr},
        {"chord: a barline", "1 | 5", ToChord(0, 2), nullptr},
        {"chord: a chord", "1 [35]", ToChord(0, 1), nullptr},
        {"chord: a drum note", "1 X", ToChord(0, 1), nullptr},
        {"chord: one distinct pitch", "1 1", ToChord(0, 1), nullptr},
        {"chord: nothing selected", "1 3", ToChord(1, 0), nullptr},
        {"chord: an arc from inside keeps no half", "1 (3 5 6)", ToChord(0, 1), "[13] 5 6"},
        {"chord: an arc into the range keeps no half", "(1 3 5) 6", ToChord(1, 2), "1 [35] 6"},
        {"chord: an arc inside goes with the notes", "(1 3) 5", ToChord(0, 1), "[13] 5"},
        {"grace: the notes before the next note", "1_ 2_ 5 | 6", ToGrace(0, 1), "{12}5 | 6"},
        {"grace: old grace notes replaced", "1_ {3}5", ToGrace(0, 0), "{1}5"},
        {"grace: drum notes allowed", "X_ 5", ToGrace(0, 0), "{X}5"},
        {"grace: durations differ", "1_ 2 5", ToGrace(0, 1), nullptr},
        {"grace: no note follows", "1 2 |", ToGrace(0, 1), nullptr},
        {"grace: at the end", "1 2", ToGrace(0, 1), nullptr},
        {"grace: a chord", "[13] 5", ToGrace(0, 0), nullptr},
        {"grace: a rest", "0_ 5", ToGrace(0, 0), nullptr},
        {"grace: an arc cut by the range keeps no half", "(1 2 3) 5", ToGrace(1, 2), "1 {23}5"},
        {"grace: nothing selected removes the caret note's grace", "{12}5 3",
         Selected(0, -1,
                  [](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
                  {
                      TrecZvk4Selection after;
                      const bool bOk = D->CanConvertRangeToGrace_Selection(I, after);
                      // No note disappears here, only the grace group, so the caret stays just
                      // after note 0.
                      EXPECT_EQ(after.GetCaretRightPos(), 1);
                      return bOk;
                  }),
         "5 3"},
        {"grace: nothing selected and no grace to remove", "5 3",
         Selected(0, -1,
                  [](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
                  {
                      TrecZvk4Selection after;
                      return D->CanConvertRangeToGrace_Selection(I, after);
                  }),
         nullptr},
    };
    for (const TNoteEditCase& c : Cases)
        CheckNoteEditCase(c);
}

TEST(GraceAndChordTest, RightGraceIsAnAttachmentOfTheNoteBefore)
{
    // The arc runs from the 5 to the last converted note, so its end would vanish while its start
    // remains; the conversion has to drop both marks.
    TEditDoc D({QStringLiteral("(5 1_ 2_) 3")});
    TrecZvk4Selection s;
    s.InitializeFromBasicIndexRange(TQXRange::Create2(1, 2));
    D->Selection_Set(s);
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection after;
    ASSERT_TRUE(D->CanConvertSelectionToRightGrace(items, after));
    // The converted notes leave the voice and hang on note 0, so the caret falls back to just
    // after it, where the range began.
    EXPECT_EQ(after.GetCaretRightPos(), 1);
    const TEditDoc A = D.AppliedDoc(items);
    EXPECT_TRUE(A.VoiceIsClean());
    EXPECT_EQ(A.HalfArcCount(), 0);
    ASSERT_EQ(A->Basic_GetCount(), 2);
    QList<TrecZvk4Pitch> pitches;
    ASSERT_TRUE(A->Basic_IsWithRightGrace(0, pitches));
    EXPECT_EQ(pitches, (QList<TrecZvk4Pitch>{Pitch(Digit1), Pitch(Digit2)}));
    EXPECT_TRUE(A.Text().contains(QStringLiteral("{hyy:12}")));

    // None before the selection, mixed durations, or a highlight.
    const struct
    {
        const char* Voice;
        int First, Last;
        bool bHighlight;
    } Refused[] = {{"1 2 3", 0, 1, false}, {"| 1 2", 1, 2, false}, {"5 1_ 2", 1, 2, false}, {"5 1 2", 1, 2, true}};
    // On the first pass items still holds the successful conversion above, so the check for an
    // empty list also proves that a refusal clears what it was given.
    for (const auto& r : Refused)
    {
        SCOPED_TRACE(r.Voice);
        TEditDoc R({QString::fromUtf8(r.Voice)});
        TrecZvk4Selection sel;
        sel.InitializeFromBasicIndexRange(TQXRange::Create2(r.First, r.Last));
        R->Selection_Set(sel);
        // Apart from the highlight this row meets the conditions, with a note before the range and
        // equal durations, so the highlight alone causes the refusal.
        if (r.bHighlight)
            R->Highlight_SetToBasic(0);
        EXPECT_FALSE(R->CanConvertSelectionToRightGrace(items, after));
        EXPECT_TRUE(items.isEmpty());
    }
}

TEST(GraceAndChordTest, AddRightGraceKeepsTheOldOnes)
{
    TEditDoc D({QStringLiteral("5 3")});
    TrecZvk4ABCTextReplaceItem item;
    // An empty pitch list is refused, and so is index 2, one past the end of the two notes.
    EXPECT_FALSE(D->CanAddRightGrace(0, {}, item));
    EXPECT_FALSE(D->CanAddRightGrace(2, {Pitch(Digit1)}, item));
    ASSERT_TRUE(D->CanAddRightGrace(0, {Pitch(Digit6)}, item));
    TEditDoc A = D.AppliedDoc({item});
    ASSERT_TRUE(A->CanAddRightGrace(0, {Pitch(Digit7)}, item));
    A = A.AppliedDoc({item});
    // The second call adds a group of its own; the 6 and the 7 are not merged into one.
    EXPECT_TRUE(A.Text().contains(QStringLiteral("{hyy:6}")));
    EXPECT_TRUE(A.Text().contains(QStringLiteral("{hyy:7}")));
}

// Attachments of the notes that merge go; later ones follow their notes.
TEST(GraceAndChordTest, ConversionsMoveAttachments)
{
    const QString onFirst = QStringLiteral("Text@1,1(0.00,-2.50) = AttachText1, a, {}, [], $FF000000, True, False, DrawOrderNormal");
    const QString onLast = QStringLiteral("Text@1,4(0.00,-2.50) = AttachText1, z, {}, [], $FF000000, True, False, DrawOrderNormal");
    TEditDoc D({QStringLiteral("1 3 5 6")}, {onFirst, onLast});
    TrecZvk4Selection s;
    s.InitializeFromBasicIndexRange(TQXRange::Create2(0, 2));
    D->Selection_Set(s);
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection after;
    ASSERT_TRUE(D->CanConvertRangeToChord_Selection(items, after));
    const TEditDoc A = D.AppliedDoc(items);
    ASSERT_EQ(A->Basic_GetCount(), 2);
    QString text;
    int found = 0;
    for (int a = 0; a < A->Attach_GetCount(); ++a)
        if (A->Attach_IsAttachText_NormalText(a, text))
        {
            ++found;
            EXPECT_EQ(text, QStringLiteral("z"));
            // Notes 0 to 2 became the chord at index 0, so the 6 that carries "z" moved from index
            // 3 to 1. The text "a" sat on a merged note and must be gone.
            EXPECT_EQ(A->Attach_GetBasicIndex(a), 1);
        }
    EXPECT_EQ(found, 1);
}

// Verse lines after the converted notes start on the same notes as before.
TEST(GraceAndChordTest, VerseStartsFollowTheNotes)
{
    struct TCase
    {
        const char* Name;
        bool bChord;
        const char* Verse2;  // the prefix of the second verse line, on the note Sung
        const char* Written; // its prefix afterwards
        const char* Sung;
    };
    // "1 2 3 4 5 | 6 7": the notes 2, 3 and 4 are converted.
    const TCase Cases[] = {
        {"note number, chord", true, "W1@1,6:", "W1@1,4:", "6"},
        {"note number, grace", false, "W1@1,6:", "W1@1,3:", "6"},
        {"later note of the same measure, chord", true, "W1@1,5:", "W1@1,3:", "5"},
        {"later note of the same measure, grace", false, "W1@1,5:", "W1@1,2:", "5"},
        {"basic index", true, "W1@@7:", "W1@1,4:", "6"},
        {"a later measure, written by its note number", true, "W1@2,1:", "W1@1,4:", "6"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const QString text = TEditDoc::MakeText({QStringLiteral("1 2 3 4 5 | 6 7")}, {}, {})
                                 .replace(QStringLiteral(".Words\r"),
                                          QStringLiteral(".Words\rW1@1,1:a\r%1c d\r").arg(QLatin1String(c.Verse2)));
        TEditDoc D = TEditDoc::FromText(text);
        const int before = D->Lyric_GetBasicIndexOfVerseStart(1);
        // Confirms that the prefix points at the intended note before the edit; otherwise the
        // comparison at the end would prove nothing about following it.
        ASSERT_EQ(D->GetABCTextFromBasicIndex(before, false), QLatin1String(c.Sung));
        const TQXRange range = TQXRange::Create2(1, 3);
        TZvk4ABCTextReplaceItems items;
        ASSERT_TRUE(c.bChord ? D->CanConvertRangeToChord(range, items) : D->CanConvertRangeToRightGrace(range, items));
        const TEditDoc A = D.AppliedDoc(items);
        EXPECT_TRUE(A.Text().contains(QLatin1String(c.Written))) << A.Text().toStdString();
        const int after = A->Lyric_GetBasicIndexOfVerseStart(1);
        // Three notes become one chord, which removes two symbols. As a right grace they all leave
        // the voice, which removes three: the 6 moves from index 6 to 4 or to 3.
        EXPECT_EQ(after, before - (c.bChord ? 2 : 3));
        EXPECT_EQ(A->GetABCTextFromBasicIndex(after, false), QLatin1String(c.Sung));
    }
}
