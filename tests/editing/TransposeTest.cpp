/*
 * Checks transposing by degrees and by semitones, and the tools that rewrite accidentals, key
 * changes and staff notes. Helpers wrap a model call as an edit that fills replace items, and
 * tables pair each edit with the voice before and after; nullptr stands where no new text is
 * expected. Semitone moves are followed through MIDI numbers, which are read before and after the
 * edit and compared with the wanted offset. The key tests build their documents directly because
 * they look into the model between edits.
 */
#include "tests/editing/NoteEditCases.h"

#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TrecAddOrRemoveAccident.h"
#include "foundation/TrecZvk4KeySignature.h"

#include <gtest/gtest.h>

namespace
{

// Moves one symbol by index and yields a single item. The offset counts semitones or scale
// degrees, depending on bSemitone. The arguments are captured by value because the edit runs after
// this function has returned.
TNoteEdit Transpose(int ANote, int AOffset, bool bSemitone, bool bUseFlat = false, bool bDrumChar = false)
{
    return OneItem([=](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                   { return M.CanTranspose(ANote, AOffset, bSemitone, bUseFlat, bDrumChar, I); });
}

TNoteEdit TransposeRange(int AFirst, int ALast, int AOffset, bool bSemitone)
{
    // Create2 takes the first and the last index, both included, so (0, 0) is a range of one note.
    // The drum cases depend on that difference.
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
    { return D->CanTranspose_Range(TQXRange::Create2(AFirst, ALast), AOffset, bSemitone, false, I); };
}

// The caret or selection form over the whole score when nothing is selected.
TNoteEdit TransposeCaretOrSelection(int AOffset, bool bSemitone, bool bAllDoc)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
    {
        // The call also hands back a selection, which these cases do not check.
        TrecZvk4Selection s;
        return D->CanTranspose_CaretOrSelection(AOffset, bSemitone, false, bAllDoc, I, s);
    };
}

TNoteEdit Semitone(int AOffset, bool bUseFlat = false, bool bProcessGrace = true)
{
    // The model takes bProcessGrace before bUseFlat, the reverse of this helper's own parameters.
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
    { return D->CanTranspose_Semitone_Range(TQXRange(0, D->Basic_GetCount()), AOffset, bProcessGrace, bUseFlat, I); };
}

const TNoteEdit SemitoneSelection = [](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
{
    TrecZvk4Selection s;
    return D->CanTranspose_Semitone_Selection(2, true, false, I, s);
};

// The repair the dialog runs after a semitone transposition: the new model's MIDI numbers
// against the old ones.
TNoteEdit RepairAfterSemitone(int AOffset)
{
    // The document comes by reference and is replaced by the transposed one, so that the items
    // filled at the end fit the text the caller then holds.
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
    {
        const TQXRange all(0, D->Basic_GetCount());
        TZvk4ABCTextReplaceItems step;
        if (!D->CanTranspose_Semitone_Range(all, AOffset, true, false, step))
            return false;
        // The old numbers must be read before the next line replaces the document.
        const auto oldNotes = D->ForTranspose_GetMidiNotesArray_Range(all);
        D = D.AppliedDoc(step);
        // The range was measured on the old document. It fits the new one because transposing
        // rewrites notes in place and keeps the number of symbols.
        const auto newNotes = D->ForTranspose_GetMidiNotesArray_Range(all);
        return D->ForTranspose_ModifyAccidental(oldNotes, newNotes, AOffset, 0, I);
    };
}

} // namespace

TEST(TransposeTest, ByDegreesAndSemitones)
{
    // In the texts "g" raises a digit by an octave and "d" lowers it: two degrees up from 7 pass
    // 1g and reach 2g. A grace note at the limit stays while its main note moves, but one such
    // pitch in a chord refuses the whole chord. The drum characters are neighbours in Unicode,
    // 4E2C, 4E2D and 4E2E, so a step is one code point.
    const TNoteEditCase Cases[] = {
        {"a semitone up from 1 is #1", "1_ 2", Transpose(0, 1, true), "#1_ 2"},
        {"with flats b2", "1_ 2", Transpose(0, 1, true, true), "b2_ 2"},
        {"a degree up drops the sharp", "#4 5", Transpose(0, 1, false), "5 5"},
        {"seven degrees move the octave and keep the sharp", "#4 5", Transpose(0, 7, false), "#4g 5"},
        {"degrees carry into the octave", "(6 7)", Transpose(1, 2, false), "(6 2g)"},
        {"grace notes move with the note", "{12}3 5", Transpose(0, 2, false), "{34}5 5"},
        {"grace notes that cannot move stay", "{7gggg}3 5", Transpose(0, 2, false), "{7gggg}5 5"},
        {"every chord pitch moves", "[135]", Transpose(0, 1, false), "[246]"},
        {"a chord pitch that cannot move refuses the chord", "[17gggg]", Transpose(0, 1, false), nullptr},
        {"beyond the top octave", "7gggg", Transpose(0, 1, false), nullptr},
        {"a rest", "0 1", Transpose(0, 1, true), nullptr},
        {"a barline", "1 | 2", Transpose(1, 1, true), nullptr},
        {"more than twelve semitones", "1", Transpose(0, 13, true), nullptr},
        {"a drum note steps its character when allowed", "X中 1", Transpose(0, 1, false, false, true), "X丮 1"},
        {"and steps back for offsets up to 0", "X中 1", Transpose(0, 0, false, false, true), "X丬 1"},
        {"not otherwise", "X中 1", Transpose(0, 1, false), nullptr},
        {"one drum note in a range steps", "X中 1", TransposeRange(0, 0, 1, false), "X丮 1"},
        {"in a longer range it stays", "X中 1", TransposeRange(0, 1, 1, false), "X中 2"},
        {"the caret note", "1 2", Selected(1, 0, TransposeCaretOrSelection(1, false, false)), "1 3"},
        {"the selection", "1 2 3", Selected(0, 1, TransposeCaretOrSelection(-1, false, false)), "7d 1 3"},
        {"the whole score without a selection", "1 2", TransposeCaretOrSelection(1, false, true), "2 3"},
        {"a highlight blocks", "1 2", Highlighted(0, TransposeCaretOrSelection(1, false, true)), nullptr},
    };
    for (const TNoteEditCase& C : Cases)
        CheckNoteEditCase(C);
}

TEST(TransposeTest, SemitonesThroughMidiNotes)
{
    // With 1 as MIDI 60, "#4" is 66; two semitones up is 68, written "#5". The chord "[135]" is
    // 60, 64 and 67, and one semitone up gives 61, 65 and 68, written "[#14#5]". A note that
    // cannot move keeps its text, and the others still move.
    const TNoteEditCase Cases[] = {
        {"up a tone", "1 #4_ | 7", Semitone(2), "2 #5_ | #1g"},
        {"down with flats", "1 5 |", Semitone(-1, true), "7d b5 |"},
        // The second 4 sounds sharp: it is written with the sharp it sounds.
        {"a carried sharp is written out", "#4 4 | 4", Semitone(1), "5 5 | #4"},
        {"grace notes too", "{12}3 5", Semitone(2), "{23}#4 6"},
        {"grace notes stay without processing", "{12}3 5", Semitone(2, false, false), "{12}#4 6"},
        {"a chord written again in order", "[135]", Semitone(1), "[#14#5]"},
        {"rests and drum notes stay", "0 X 1", Semitone(1), "0 X #1"},
        {"nothing to move", "0 X |", Semitone(1), nullptr},
        {"a pitch that would leave the octaves refuses its note", "7gggg 1", Semitone(1), "7gggg #1"},
        {"the selection form takes the whole score", "1 2", SemitoneSelection, "2 3"},
        {"a highlight blocks it", "1 2", Highlighted(0, SemitoneSelection), nullptr},
    };
    for (const TNoteEditCase& C : Cases)
        CheckNoteEditCase(C);
}

TEST(TransposeTest, SemitonesKeepTheKeyInForce)
{
    // The key is swapped in the finished text before it is parsed. Had the replacement found
    // nothing, the check of the key below would stop the test.
    TEditDoc D = TEditDoc::FromText(TEditDoc::MakeText({QStringLiteral("1 2")}, {}, {}).replace(
        QStringLiteral("{1=C,4/4}"), QStringLiteral("{1=D,4/4}")));
    // A key is told in semitones from C, so D is 2.
    ASSERT_EQ(D->Basic_GetKey(0), 2);
    TZvk4ABCTextReplaceItems items;
    // The written 2 is MIDI 64 in this key. Four semitones up is 68, which lies 6 above the 62 of
    // 1 and is therefore written "#4".
    ASSERT_TRUE(D->CanTranspose_Semitone_Range(TQXRange(0, 2), 4, true, false, items));
    // 1=D: the written 1 is MIDI 62, four semitones up 66, written 3 in D.
    EXPECT_TRUE(D.Applied(items).contains(QStringLiteral(".Voice\r3 #4\r")));
}

TEST(TransposeTest, AccidentalRepair)
{
    // In the second case 60 and 62 become 62 and 64. Both moved by the wanted 2, so there is
    // nothing to rewrite.
    const TNoteEditCase Cases[] = {
        // "5 #4" a semitone down is "#4 4", whose 4 would sound sharp: it gets a natural.
        {"a carried sharp gets a natural", "5 #4 |", RepairAfterSemitone(-1), "#4 #b4 |"},
        {"nothing to repair", "1 2 |", RepairAfterSemitone(2), nullptr},
    };
    for (const TNoteEditCase& C : Cases)
        CheckNoteEditCase(C);
}

TEST(TransposeTest, MidiNotesCompared)
{
    using TArr = QList<QList<std::uint8_t>>;
    TEditDoc D({QStringLiteral("1 [13] 0 X | #4")});
    const TArr notes = D->ForTranspose_GetMidiNotesArray_Range(TQXRange(0, 6));
    // There is one entry for each symbol, empty for the rest, the drum note and the barline, so a
    // position in the array is also a position in the range.
    EXPECT_EQ(notes, (TArr{{60}, {60, 64}, {}, {}, {}, {66}}));
    // Start 4 and length 9 reach past the 6 symbols, which gives an empty array and not a
    // shortened one.
    EXPECT_TRUE(D->ForTranspose_GetMidiNotesArray_Range(TQXRange(4, 9)).isEmpty());

    struct TCase
    {
        const char* Name;
        TArr Old, New;
        int Correct;
        QList<int> Expected;
    };
    // The result lists the positions whose single notes did not move by Correct: 62 to 63 is 1
    // where 2 was wanted, so position 1 is reported. Chords are passed over even when a pitch
    // moved wrongly, like 64 to 66 with 1 wanted, and arrays of different lengths give an empty
    // list.
    const TCase Cases[] = {
        {"moved right", {{60}, {62}}, {{62}, {64}}, 2, {}},
        {"one moved wrong", {{60}, {62}}, {{62}, {63}}, 2, {1}},
        {"chords and empty entries never count", {{60, 64}, {}, {60}}, {{61, 66}, {}, {60}}, 1, {2}},
        {"a chord that became one note", {{60, 64}}, {{61}}, 0, {}},
        {"lengths differ", {{60}}, {{61}, {62}}, 5, {}},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(TZvk4SimpleBuffer::ForTranspose_CompareMidiNotesArray(C.Old, C.New, C.Correct), C.Expected)
            << C.Name;
}

namespace
{
// The number is a distance from C in semitones: -2 is bB and 3 is bE.
TrecZvk4KeySignature Key12(int AKey)
{
    TrecZvk4KeySignature k;
    k.FromKey12(AKey);
    return k;
}
} // namespace

TEST(TransposeTest, KeyChangeAddedOrChanged)
{
    TEditDoc D({QStringLiteral("1 2 | 3 4")});
    TrecZvk4ABCTextReplaceItem item;
    EXPECT_FALSE(D->CanAddOrChangeKeyChange(2, Key12(-2), item)); // a barline
    ASSERT_TRUE(D->CanAddOrChangeKeyChange(3, Key12(-2), item));
    TEditDoc Added = D.AppliedDoc({item});
    TrecZvk4KeySignature key;
    int attach = -1;
    ASSERT_TRUE(Added->Basic_WithAttachText_KeyChange(3, attach, key));
    EXPECT_EQ(key.ToABCString(false), QStringLiteral("1=bB"));
    // The new key holds from its note onwards: the note behind it is in bB, while those in front
    // stay in C.
    EXPECT_EQ(Added->Basic_GetKey(4), -2);
    EXPECT_EQ(Added->Basic_GetKey(1), 0);
    const TrecZvk4SectionItem_Attachments* p = Added->Attachments_GetItemPtr_FromAttachIndex(attach);
    ASSERT_TRUE(p);
    // These are the values a new key-change text starts with when the caller gives just a key.
    EXPECT_EQ(p->Text.FontUsage, fuAttachText1);
    EXPECT_FLOAT_EQ(p->Header.OffsetCoef.X, 1.0f);
    EXPECT_FLOAT_EQ(p->Header.OffsetCoef.Y, -2.5f);
    EXPECT_TRUE(p->Text.bAutoColor);

    // A second key on the same note changes the first one.
    ASSERT_TRUE(Added->CanAddOrChangeKeyChange(3, Key12(3), item));
    const TEditDoc Changed = Added.AppliedDoc({item});
    ASSERT_TRUE(Changed->Basic_WithAttachText_KeyChange(3, attach, key));
    EXPECT_EQ(key.ToABCString(false), QStringLiteral("1=bE"));
    // The header also holds a "{1=", so the two texts are compared with each other instead of with
    // a fixed count. An equal count means that no second key text was added.
    EXPECT_EQ(Changed.Text().count(QStringLiteral("{1=")), Added.Text().count(QStringLiteral("{1=")));
    EXPECT_EQ(Changed.Text(), QString(Added.Text()).replace(QStringLiteral("{1=bB}"), QStringLiteral("{1=bE}")));
    EXPECT_TRUE(Changed.VoiceIsClean());

    // Only a key-change text can be edited as one.
    EXPECT_TRUE(Changed->CanEditKeyChange(attach, Key12(0), item));
    EXPECT_FALSE(Changed->CanEditKeyChange(attach + 1, Key12(0), item));
    // The call before filled this same item, so a refused edit has to reset it.
    EXPECT_TRUE(item.IsInvalid());
}

TEST(TransposeTest, PitchTools)
{
    const auto Rewrite = [](TZvk4RewriteAccidentMode AMode)
    {
        return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
        {
            TrecZvk4RewriteAccidentAttr attr;
            attr.SetToDefault();
            // Just ramAllFlat alters the attributes. Other modes run with the defaults, which
            // rewrite nothing.
            if (AMode == ramAllFlat)
                attr.InitializeToAllFlat();
            return D->CanChangeNote_RewriteAccident_Selection(attr, I);
        };
    };
    const auto SharpFourToFour = [](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
    {
        TrecAddOrRemoveAccident table;
        table.SetToDefault();
        TrecAddOrRemoveAccidentDataItem cell;
        cell.Initialize(true, ssNone);
        // Changes the single cell for a sharp on digit 4. The rest of the table keeps its
        // defaults, which is why "#5" stays in the case below.
        table.SetItem(ssSharp, Digit4, cell);
        return D->CanChangeNote_AddOrRemoveAccidental_Selection(table, I);
    };
    const auto StaffToJP = [](int ASharps, bool bMovable)
    {
        return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
        { return D->CanChangeNote_StaffToJP_Selection(ASharps, bMovable, I); };
    };
    // One sharp is the key of G. With movable do, staff 5 (G) becomes 1, staff 1 (C), a fifth
    // lower, becomes 4d, and staff 4, sounding as F sharp, becomes 7d. With fixed do the digits
    // stay and 4 is written with its sharp. Cases without a selection cover the whole score.
    const TNoteEditCase Cases[] = {
        {"all flat, grace notes left", "{#1}#4 [1#5] 3", Rewrite(ramAllFlat), "{#1}b5 [1b6] 3"},
        {"unchanged by default", "#4 b7", Rewrite(ramCustom), nullptr},
        {"only the selection", "#4 #4", Selected(1, 1, Rewrite(ramAllFlat)), "#4 b5"},
        {"the table's cell", "#4_ 4 #5 [#46]", SharpFourToFour, "4_ 4 #5 [46]"},
        {"movable do in G: F is the leading note", "5 {4}1 4", StaffToJP(1, true), "1 {7d}4d 7d"},
        {"fixed do in G: F gets its sharp", "5 4", StaffToJP(1, false), "5 #4"},
        {"a rest stays", "0", StaffToJP(1, false), nullptr},
    };
    for (const TNoteEditCase& C : Cases)
        CheckNoteEditCase(C);
}
