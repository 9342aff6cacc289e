// The edit computations of a temporary voice: each one's replacements applied to the voice text
// with the record's ReplaceText, and the voice rebuilt from the new text.

#include "tests/model/AttachBranchDataFixture.h"

#include "symbols/TZvk4SymbolAccompMarker.h"
#include "symbols/TZvk4SymbolBarline.h"
#include "symbols/TZvk4SymbolNote.h"
#include "symbols/TrecZvk4PureNote.h"
#include "symbols/ZvkABCFieldValues.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>

namespace
{

using TBranchEdit = std::function<bool(const TrecZvk4AttachBranchData&, TZvk4ABCTextReplaceItems&)>;

// One row of the tables below. The test parses Voice, runs Edit on the parsed data, applies the
// resulting items and compares the new text with Expected and the reparsed symbols with Symbols.
// The strings are plain pointers, so a row must point at text that lives as long as the tests, as
// literals do.
struct TBranchEditCase
{
    // Also becomes the googletest name through CaseName. Within one suite the names must still
    // differ after their blanks and punctuation have turned into underscores, since googletest
    // rejects duplicates.
    const char* Name;
    const char* Voice;
    // Has the list form of a computation. Those that yield a single item are adapted to it by One,
    // so the test body needs only one path.
    TBranchEdit Edit;
    const char* Expected; // nullptr: refused, with nothing to write
    // Not read for a refused edit: the test body returns before this comparison. It lists what the
    // parser makes of the new text, so stray blanks in Expected do not show here.
    const char* Symbols;  // the rebuilt voice: each symbol as its record writes it, then its arcs
};

// googletest finds this overload by argument-dependent lookup and prints the case name in its
// messages. Without it, a row would be dumped as raw bytes.
void PrintTo(const TBranchEditCase& C, std::ostream* AStream)
{
    *AStream << C.Name;
}

// A computation that gives one item; a refusal leaves the item invalid.
TBranchEdit One(std::function<bool(const TrecZvk4AttachBranchData&, TrecZvk4ABCTextReplaceItem&)> AEdit)
{
    // AEdit is captured by value because the returned function is stored in a row and runs long
    // after this call has ended.
    return [AEdit](const TrecZvk4AttachBranchData& D, TZvk4ABCTextReplaceItems& AItems)
    {
        TrecZvk4ABCTextReplaceItem item;
        // The item starts out as an insertion of text instead of a fresh one. The IsInvalid check
        // below then shows that a refusing computation reset the item itself, and did not merely
        // return false and leave old content behind.
        item.InitializeForInsert(0, QStringLiteral("stale"));
        const bool bOk = AEdit(D, item);
        // The list ends up with exactly one item or none. For a refusal this makes the test body's
        // check of an empty list pass by itself, so the invalid item is what really gets tested.
        AItems.clear();
        // The check in the refusing branch is an EXPECT because ASSERT returns without a value,
        // which does not compile in a lambda that returns bool.
        if (bOk)
            AItems.append(item);
        else
            EXPECT_TRUE(item.IsInvalid());
        return bOk;
    };
}

// Builds a normal pitch. In voice text a raised octave is a "g" after the digit and a lowered one
// a "d", with the accidental in front: Pitch(Digit4, 1, ssSharp) is written "#4g" and
// Pitch(Digit6, -1) is written "6d". Drum pitches need another initializer and cannot be made
// here.
TrecZvk4Pitch Pitch(TZvk4Digit ADigit, int AOctave = 0, TZvk4Accidental AAccidental = ssNone)
{
    TrecZvk4Pitch p;
    p.Initialize_ToNormalPitch(ADigit, TZvk4Octave(AOctave), AAccidental);
    return p;
}

// The symbols of a parsed voice as their records write them, and its arcs ("t" for a tuplet).
QString Symbols(const TrecZvk4AttachBranchData& D)
{
    QStringList s;
    for (int i = 0; i < D.Basic_GetCount(); ++i)
    {
        // The concrete type decides which record writes the text. A symbol of another type gives
        // "?", which no row expects, so it fails the comparison instead of dropping out unseen.
        // Articulations are taken from the note's attachments and put in front of the record's own
        // text.
        const TZvk4Symbol* symbol = D.Basic_GetSymbol(i);
        if (const auto* note = dynamic_cast<const TZvk4SymbolNote*>(symbol))
            s << ABC_DataToText_Articulations(note->ABCAttachmentsInfo.GetArticulationArray()) +
                     note->SymbolRec.ToABCText();
        else if (const auto* barline = dynamic_cast<const TZvk4SymbolBarline*>(symbol))
            s << barline->Rec().ToABCText(false);
        else if (const auto* marker = dynamic_cast<const TZvk4SymbolAccompMarker*>(symbol))
            s << marker->Rec().ToABCText(false);
        else
            s << QStringLiteral("?");
    }
    // Both numbers are basic indices and both ends are included. Barlines count too: "{(3}1_ 2_ |
    // 3_)" gives "arct0-3", though the tuplet has three notes. The arcs come in the order of
    // ArcInfoArray, so a row with nested arcs also fixes that order.
    for (const TrecZvk4ArcInfoItem& arc : D.ArcInfoArray)
        s << QStringLiteral("arc%1%2-%3")
                 .arg(arc.IsTuplet() ? QStringLiteral("t") : QString())
                 .arg(arc.BasicIndexRange.StartIndex)
                 .arg(arc.BasicIndexRange.GetEndIndex());
    return s.join(QLatin1Char(' '));
}

// The fixture already brings in the googletest base class, so only the parameter interface is
// added. TestWithParam would bring in a second Test base.
class AttachBranchEditsTest : public TAttachBranchDataTest, public ::testing::WithParamInterface<TBranchEditCase>
{
};

// The body shared by the suites instantiated below. It goes from text to parsed data, to
// replacement items, to new text, and back to parsed data, so an edit must both write the right
// characters and leave a voice the parser reads as intended.
TEST_P(AttachBranchEditsTest, AppliedAndRebuilt)
{
    const TBranchEditCase& C = GetParam();
    TrecZvk4SymbolAttachBranch branch;
    branch.Initialize(QString::fromUtf8(C.Voice));
    // The data is reached through the branch and is not freed here. The pointer is fetched again
    // after ReplaceText, because the old one describes the text before the edit.
    const TrecZvk4AttachBranchData* data = branch.GetDataPtr(true);
    ASSERT_NE(data, nullptr);
    // A voice without symbols refuses nearly every edit, as the last test shows. Without this
    // check, a mistyped voice could make a row that expects a refusal pass for the wrong reason.
    ASSERT_FALSE(data->Basic_IsEmpty());
    TZvk4ABCTextReplaceItems items;
    const bool bOk = C.Edit(*data, items);
    // A refusal has two halves: the computation returns false, and it leaves no items that a
    // caller could apply by mistake.
    if (!C.Expected)
    {
        EXPECT_FALSE(bOk);
        EXPECT_TRUE(items.isEmpty());
        return;
    }
    ASSERT_TRUE(bOk);
    // The ranges in the items were computed from one and the same parsed text, so the list is
    // handed over in a single call. Applying the items one by one would shift the text under the
    // ranges still waiting.
    branch.ReplaceText(items);
    // This comparison is exact, blanks included. The one after the reparse joins symbols with
    // single blanks and so ignores the spacing, but it notices when two tokens have run together
    // or an arc has been lost.
    EXPECT_EQ(branch.GetABCText_Voice(), QString::fromUtf8(C.Expected));
    data = branch.GetDataPtr(true);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(Symbols(*data), QString::fromUtf8(C.Symbols));
}

// googletest accepts only letters, digits and underscores in a parameter name. Every other
// character becomes one underscore, so "shrinking below 30 % zooms by 0.3" turns into
// "shrinking_below_30___zooms_by_0_3".
std::string CaseName(const ::testing::TestParamInfo<TBranchEditCase>& I)
{
    std::string s = I.param.Name;
    // The cast matters because isalnum is undefined for negative values, which a plain char may
    // hold for bytes outside ASCII.
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return s;
}

// --- symbols ---------------------------------------------------------------------------------------

TBranchEdit InsertBarline(int AInsertPos)
{
    // The position counts symbols, not characters: 0 is before the first symbol, and a number past
    // the end appends. In "( 1 2 )" position 3 lies before the end marker, and the barline is
    // written straight after the 2, at character 5. The capture by value keeps the position alive
    // inside the returned function.
    return One([=](const TrecZvk4AttachBranchData& D, TrecZvk4ABCTextReplaceItem& I)
               { return D.CanInsertSymbol_Barline(AInsertPos, I); });
}

// Depending on the symbol before the position, the same call either changes a barline or writes a
// new one. In "1 | 2" position 2 follows the barline, which becomes "|:"; in "1 2" position 1
// follows a note, so a barline is inserted.
TBranchEdit InsertOrToggleBarline(int AInsertPos, bool bExpectToggled)
{
    return One(
        [=](const TrecZvk4AttachBranchData& D, TrecZvk4ABCTextReplaceItem& I)
        {
            // Starts as the opposite of the expected value, so the check fails if the computation
            // never writes its output flag.
            bool bToggled = !bExpectToggled;
            const bool bOk = D.CanInsertOrToggleBarline(AInsertPos, I, bToggled);
            EXPECT_EQ(bToggled, bExpectToggled);
            return bOk;
        });
}

// An eighth is written as the digit with one underscore. Inserted at position 1 of "1 3" it gives
// "1 2_3", with no blank before the 3, and the parser still reads two separate notes there.
TBranchEdit InsertEighth(int AInsertPos, TZvk4Digit ADigit)
{
    return One(
        [=](const TrecZvk4AttachBranchData& D, TrecZvk4ABCTextReplaceItem& I)
        {
            TrecZvk4PureNote note;
            note.Initialize(Pitch(ADigit), sd8th);
            return D.CanInsertSymbol_PureNote(AInsertPos, note, I);
        });
}

// bRight chooses ")" over "(". The blanks written around a marker carry meaning: "( 1 2 )" has two
// marker symbols of its own, while in "(1 2)" the same characters belong to the notes and form an
// arc.
TBranchEdit InsertMarker(int AInsertPos, bool bRight)
{
    return One([=](const TrecZvk4AttachBranchData& D, TrecZvk4ABCTextReplaceItem& I)
               { return D.CanInsertSymbol_AccompMarker(AInsertPos, bRight, I); });
}

// A deletion needs the list form, because removing a note at one end of an arc must also remove
// the mark at the other end. Deleting symbol 0 of "(1 2) 3" takes out "(1" and the distant ")",
// which leaves " 2 3".
TBranchEdit Delete(int ABasicIndex)
{
    return [=](const TrecZvk4AttachBranchData& D, TZvk4ABCTextReplaceItems& I)
    { return D.CanDeleteBasicSymbol(ABasicIndex, I); };
}

// Edit positions differ from basic indices: -1 is home, before the first symbol, and each dash of
// a note has a position of its own. In "1- 2 3" position 0 is the note 1, position 1 its dash and
// position 2 the note 2. Backspace at 1 therefore removes the whole first note and returns -1.
TBranchEdit DeleteAt(int AEditPos, bool bBackspace, int AExpectedEditPos)
{
    return [=](const TrecZvk4AttachBranchData& D, TZvk4ABCTextReplaceItems& I)
    {
        // No edit position in these rows is -99, so an output left unwritten shows up in the
        // comparison below.
        int newEditPos = -99;
        const bool bOk = D.CanDeleteBasicSymbol_FromEditPos(AEditPos, bBackspace, newEditPos, I);
        // A refused deletion must hand back the position it was given, so the cursor stays put.
        // AExpectedEditPos is read only when the deletion succeeds.
        EXPECT_EQ(newEditPos, bOk ? AExpectedEditPos : AEditPos);
        return bOk;
    };
}

// Sets both ends of the branch in one edit, and a marker already there is replaced or removed. For
// "( 1 2 )" with only a hidden end marker wanted, "(" is deleted and ")" is replaced, which gives
// " 1 2  ){C:0,None} ". If nothing is wanted and nothing is there, the edit is refused.
TBranchEdit Markers(bool bLeft, bool bLeftHidden, bool bRight, bool bRightHidden)
{
    return [=](const TrecZvk4AttachBranchData& D, TZvk4ABCTextReplaceItems& I)
    { return D.CanSetupAccompMarkerOfTwoSides(bLeft, bLeftHidden, bRight, bRightHidden, I); };
}

// Inserted barlines and markers bring their own blanks, and a deletion leaves the blanks of its
// neighbours, so doubled blanks in the expected texts are intended: removing the 2 from "1 2 3"
// leaves "1  3". At the end of the text two blanks go in front, as in "1 2  | ". Indices count
// markers and barlines as well as notes.
INSTANTIATE_TEST_SUITE_P(
    Symbols, AttachBranchEditsTest,
    ::testing::Values(
        TBranchEditCase{"a barline before an end marker goes right after the note", "( 1 2 )", InsertBarline(3),
                        "( 1 2 |  )", "( 1 2 | )"},
        TBranchEditCase{"a barline before a note goes at the start of its token", "1 (2 3)", InsertBarline(1),
                        "1  | (2 3)", "1 | 2 3 arc2-3"},
        TBranchEditCase{"a barline before a marker that follows a barline", "1 | )", InsertBarline(2), "1 |  | )",
                        "1 | | )"},
        TBranchEditCase{"a barline past the end follows the last token", "1 2", InsertBarline(9999), "1 2  | ",
                        "1 2 |"},
        TBranchEditCase{"a barline before the first symbol that is no note", "( 1", InsertBarline(0), " |  ( 1",
                        "| ( 1"},
        TBranchEditCase{"a note before a note needs no blank", "1 3", InsertEighth(1, Digit2), "1 2_3", "1 2_ 3"},
        TBranchEditCase{"an end marker at the end", "1 2", InsertMarker(2, true), "1 2  ) ", "1 2 )"},
        TBranchEditCase{"a start marker before the first note", "1 2", InsertMarker(0, false), " ( 1 2", "( 1 2"},
        TBranchEditCase{"insert or toggle after a barline toggles it", "1 | 2", InsertOrToggleBarline(2, true),
                        "1 |: 2", "1 |: 2"},
        TBranchEditCase{"insert or toggle after a note inserts", "1 2", InsertOrToggleBarline(1, false), "1  | 2",
                        "1 | 2"},
        TBranchEditCase{"the only symbol cannot be deleted", "1", Delete(0), nullptr, ""},
        TBranchEditCase{"deleting a note that starts an arc deletes its end mark", "(1 2) 3", Delete(0), " 2 3",
                        "2 3"},
        TBranchEditCase{"deleting a note that ends an arc deletes its start mark", "(1 2) 3", Delete(1), "1  3",
                        "1 3"},
        TBranchEditCase{"deleting a barline", "1 |{C:1.000} 2", Delete(1), "1  2", "1 2"},
        TBranchEditCase{"backspace at the end removes the last symbol", "1 2 3", DeleteAt(2, true, 2), "1 2 ",
                        "1 2"},
        TBranchEditCase{"backspace at home deletes nothing", "1 2", DeleteAt(-1, true, -1), nullptr, ""},
        TBranchEditCase{"delete at home removes the first symbol", "1 2", DeleteAt(-1, false, -1), " 2", "2"},
        TBranchEditCase{"delete at the end deletes nothing", "1 2", DeleteAt(1, false, 1), nullptr, ""},
        TBranchEditCase{"delete removes the symbol after the position", "1 2 3", DeleteAt(0, false, 0), "1  3",
                        "1 3"},
        TBranchEditCase{"backspace on a dash removes its note", "1- 2 3", DeleteAt(1, true, -1), " 2 3", "2 3"},
        TBranchEditCase{"backspace after a note with dashes", "1 2- 3", DeleteAt(2, true, 0), "1  3", "1 3"},
        TBranchEditCase{"two hidden markers on a branch without markers", "1 2", Markers(true, true, true, true),
                        " ({C:0,None} 1 2  ){C:0,None} ", "({C:0,None} 1 2 ){C:0,None}"},
        TBranchEditCase{"a hidden start marker before a barline takes one more blank", "| 1",
                        Markers(true, true, false, false), " ({C:0,None}  | 1", "({C:0,None} | 1"},
        TBranchEditCase{"markers replaced and removed", "( 1 2 )", Markers(false, false, true, true),
                        " 1 2  ){C:0,None} ", "1 2 ){C:0,None}"},
        TBranchEditCase{"no markers asked and none there", "1 2", Markers(false, false, false, false), nullptr, ""}),
    CaseName);

// --- notes -----------------------------------------------------------------------------------------

TBranchEdit SetDuration(int ANote, TZvk4Duration ADuration)
{
    // Replaces the whole duration part, underscores and dots together, and leaves the rest of the
    // token alone. A quarter has no duration text, so setting it on "2__.{C:1.500}" leaves
    // "2{C:1.500}".
    return One([=](const TrecZvk4AttachBranchData& D, TrecZvk4ABCTextReplaceItem& I)
               { return D.CanChangeNote_SetDuration(ANote, ADuration, I); });
}

// Takes a complete computation, for rows whose call has arguments that no named helper covers.
TBranchEdit NoteEdit(std::function<bool(const TrecZvk4AttachBranchData&, TrecZvk4ABCTextReplaceItem&)> AEdit)
{
    return One(std::move(AEdit));
}

// TQXRange takes a start and a length, so TQXRange(0, 4) covers symbols 0 to 3 of "1 2- | 3". The
// barline is passed over, and the dash of the 2 disappears because dashes are part of the duration
// being replaced. A length that runs past the last symbol is cut short and not refused.
INSTANTIATE_TEST_SUITE_P(
    Durations, AttachBranchEditsTest,
    ::testing::Values(
        TBranchEditCase{"a duration is written after the pitches", "1 2 3", SetDuration(1, sd8th), "1 2_ 3",
                        "1 2_ 3"},
        TBranchEditCase{"a quarter deletes the duration", "1 2__.{C:1.500} 3", SetDuration(1, sd4th),
                        "1 2{C:1.500} 3", "1 2{C:1.500} 3"},
        TBranchEditCase{"not a barline", "1 | 3", SetDuration(1, sd8th), nullptr, ""},
        TBranchEditCase{"right dot", "1_ 2", NoteEdit([](const TrecZvk4AttachBranchData& D, TrecZvk4ABCTextReplaceItem& I)
                                                      { return D.CanChangeNote_ToggleRightDot(0, I); }),
                        "1_. 2", "1_. 2"},
        TBranchEditCase{"dash", "1 2", NoteEdit([](const TrecZvk4AttachBranchData& D, TrecZvk4ABCTextReplaceItem& I)
                                                { return D.CanChangeNote_ToggleRightline(0, I); }),
                        "1- 2", "1- 2"},
        TBranchEditCase{"underline", "1 2", NoteEdit([](const TrecZvk4AttachBranchData& D, TrecZvk4ABCTextReplaceItem& I)
                                                     { return D.CanChangeNote_ToggleUnderline(1, I); }),
                        "1 2_", "1 2_"},
        TBranchEditCase{"underlines over a range skip the barline", "1 2- | 3",
                        [](const TrecZvk4AttachBranchData& D, TZvk4ABCTextReplaceItems& I)
                        { return D.CanSetUnderline_Range(TQXRange(0, 4), 2, I); },
                        "1__ 2__ | 3__", "1__ 2__ | 3__"},
        TBranchEditCase{"underlines over a range stop past the last symbol", "1 2",
                        [](const TrecZvk4AttachBranchData& D, TZvk4ABCTextReplaceItems& I)
                        { return D.CanSetUnderline_Range(TQXRange(1, 5), 1, I); },
                        "1 2_", "1 2_"}),
    CaseName);

// Forwards to One exactly as NoteEdit does, so the two are interchangeable.
TBranchEdit Edit1(std::function<bool(const TrecZvk4AttachBranchData&, TrecZvk4ABCTextReplaceItem&)> AEdit)
{
    return One(std::move(AEdit));
}

// Adds the pitch if the note lacks it and removes it if present. The brackets follow the count:
// "1_" with a 3 becomes "[13]_". The only pitch left cannot be removed, and twelve is the limit:
// "[1d2d3d4d5d6d7d12345]" holds seven low and five normal pitches, so a 6 is refused.
TBranchEdit ChordPitch(int AEditPos, const TrecZvk4Pitch& APitch)
{
    return One([=](const TrecZvk4AttachBranchData& D, TrecZvk4ABCTextReplaceItem& I)
               { return D.CanChangeNote_AddOrRemoveChordPitch_FromEditPos(AEditPos, APitch, I); });
}

// Unlike a chord, the graces may become empty, and their braces then vanish: "{1}5" without the 1
// is "5". A new grace goes at the end. The list of twelve graces already contains a 6, yet asking
// for 6 there is refused, so a pitch that merely occurs somewhere in the list is not taken out.
TBranchEdit GracePitch(int AEditPos, const TrecZvk4Pitch& APitch)
{
    return One([=](const TrecZvk4AttachBranchData& D, TrecZvk4ABCTextReplaceItem& I)
               { return D.CanChangeNote_AddOrRemoveGracePitch_FromEditPos(AEditPos, APitch, I); });
}

// Moves the main pitch and the graces together, so "{1}5" raised becomes "{1g}5g". A position on a
// dash reaches the note that owns it. A note with four "g" cannot go higher, and a rest has no
// octave to move.
TBranchEdit Octave(int AEditPos, bool bDecrease)
{
    return One([=](const TrecZvk4AttachBranchData& D, TrecZvk4ABCTextReplaceItem& I)
               { return D.CanChangeNote_Octave_FromEditPos(AEditPos, bDecrease, I); });
}

// Steps the accidental of a single pitch: none becomes sharp, and a flat becomes a natural, which
// the voice text writes as "#b". Chords and rests are refused.
TBranchEdit Accidental(int AEditPos)
{
    return One([=](const TrecZvk4AttachBranchData& D, TrecZvk4ABCTextReplaceItem& I)
               { return D.CanChangeNote_ToggleAccidental_FromEditPos(AEditPos, I); });
}

// With bSemitone false the offset counts scale steps, so "{1}5" moved by 1 becomes "{2}6". With
// bSemitone true it counts semitones: in "[135]" the 1 becomes #1, the 3 becomes 4, because only a
// semitone lies between them, and the 5 becomes #5, written "[#14#5]".
TBranchEdit Transpose(int ANote, int AOffset, bool bSemitone)
{
    return One([=](const TrecZvk4AttachBranchData& D, TrecZvk4ABCTextReplaceItem& I)
               { return D.CanTranspose(ANote, AOffset, bSemitone, false, I); });
}

// A pitch edit replaces only the pitch part, so the duration after it survives: "3g_" set to 0
// becomes "0_", without the old octave. Transposing the graces alone by two steps turns "{13}5"
// into "{35}5" and leaves the 5. Over a range, barlines are passed over, as in "1 | 2" to "2 | 3".
INSTANTIATE_TEST_SUITE_P(
    Pitches, AttachBranchEditsTest,
    ::testing::Values(
        TBranchEditCase{"one pitch", "1 2_", Edit1([](const TrecZvk4AttachBranchData& D, TrecZvk4ABCTextReplaceItem& I)
                                                   { return D.CanChangeNote_Pitch(1, Pitch(Digit4, 1, ssSharp), I); }),
                        "1 #4g_", "1 #4g_"},
        TBranchEditCase{"a chord", "1_ 2", Edit1([](const TrecZvk4AttachBranchData& D, TrecZvk4ABCTextReplaceItem& I)
                                                 {
                                                     // More than one pitch is written in brackets, with
                                                     // the note's duration staying behind the closing
                                                     // one.
                                                     return D.CanChangeNote_Pitches(
                                                         0, {Pitch(Digit1), Pitch(Digit3), Pitch(Digit5)}, I);
                                                 }),
                        "[135]_ 2", "[135]_ 2"},
        TBranchEditCase{"a digit drops the octave", "3g_ 2", Edit1([](const TrecZvk4AttachBranchData& D,
                                                                     TrecZvk4ABCTextReplaceItem& I)
                                                                  { return D.CanChangeNote_Digit(0, Digit0, I); }),
                        "0_ 2", "0_ 2"},
        TBranchEditCase{"no digit past the drum", "3 2", Edit1([](const TrecZvk4AttachBranchData& D,
                                                                 TrecZvk4ABCTextReplaceItem& I)
                                                              { return D.CanChangeNote_Digit(0, DigitHide, I); }),
                        nullptr, ""},
        TBranchEditCase{"accidental none to sharp", "1 2", Accidental(1), "1 #2", "1 #2"},
        TBranchEditCase{"accidental flat to natural", "1 b2", Accidental(1), "1 #b2", "1 #b2"},
        TBranchEditCase{"no accidental on a chord", "[13] 2", Accidental(0), nullptr, ""},
        TBranchEditCase{"no accidental on a rest", "0 2", Accidental(0), nullptr, ""},
        TBranchEditCase{"the octave moves the graces too", "{1}5 3", Octave(0, false), "{1g}5g 3", "{1g}5g 3"},
        TBranchEditCase{"the octave from a dash position", "5- 3", Octave(1, true), "5d- 3", "5d- 3"},
        TBranchEditCase{"no octave above the last", "5gggg 3", Octave(0, false), nullptr, ""},
        TBranchEditCase{"no octave for a rest", "0 3", Octave(0, false), nullptr, ""},
        TBranchEditCase{"a chord pitch added", "1_ 2", ChordPitch(0, Pitch(Digit3)), "[13]_ 2", "[13]_ 2"},
        TBranchEditCase{"a chord pitch removed", "[135] 2", ChordPitch(0, Pitch(Digit3)), "[15] 2", "[15] 2"},
        TBranchEditCase{"the only pitch is not removed", "1 2", ChordPitch(0, Pitch(Digit1)), nullptr, ""},
        TBranchEditCase{"no thirteenth pitch", "[1d2d3d4d5d6d7d12345] 2", ChordPitch(0, Pitch(Digit6)), nullptr,
                        ""},
        TBranchEditCase{"no drum pitch in a chord", "1 2", ChordPitch(0, [] {
                            // Built in place because Pitch makes only normal pitches. The lambda
                            // is called at once, so ChordPitch receives a finished value.
                            TrecZvk4Pitch p;
                            p.Initialize_ToDrumPitch(QString(), false);
                            return p;
                        }()),
                        nullptr, ""},
        TBranchEditCase{"a grace pitch appended", "{1}5 3", GracePitch(0, Pitch(Digit2)), "{12}5 3", "{12}5 3"},
        TBranchEditCase{"the first grace pitch", "5 3", GracePitch(0, Pitch(Digit6, -1)), "{6d}5 3", "{6d}5 3"},
        TBranchEditCase{"the last grace pitch removed", "{1}5 3", GracePitch(0, Pitch(Digit1)), "5 3", "5 3"},
        TBranchEditCase{"no thirteenth grace pitch", "{123456712345}5", GracePitch(0, Pitch(Digit6)), nullptr, ""},
        TBranchEditCase{"graces transposed", "{13}5 3",
                        Edit1([](const TrecZvk4AttachBranchData& D, TrecZvk4ABCTextReplaceItem& I)
                              { return D.CanChangeNote_TransposeGrace(0, 2, false, false, I); }),
                        "{35}5 3", "{35}5 3"},
        TBranchEditCase{"no graces to transpose", "5 3",
                        Edit1([](const TrecZvk4AttachBranchData& D, TrecZvk4ABCTextReplaceItem& I)
                              { return D.CanChangeNote_TransposeGrace(0, 2, false, false, I); }),
                        nullptr, ""},
        TBranchEditCase{"a note and its graces transposed", "{1}5_ 3", Transpose(0, 1, false), "{2}6_ 3", "{2}6_ 3"},
        TBranchEditCase{"a chord transposed by semitones", "[135] 2", Transpose(0, 1, true), "[#14#5] 2",
                        "[#14#5] 2"},
        TBranchEditCase{"a drum is not transposed", "X 2", Transpose(0, 1, false), nullptr, ""},
        TBranchEditCase{"a range transposed", "1 | 2",
                        [](const TrecZvk4AttachBranchData& D, TZvk4ABCTextReplaceItems& I)
                        { return D.CanTranspose_Range(TQXRange(0, 3), 1, false, false, I); },
                        "2 | 3", "2 | 3"}),
    CaseName);

// Walks a fixed cycle with one mark at a time: none, BoYin, ZhongYin, DunYin, BaoChiYin, YanYin,
// ChanYin, and back to none after seven toggles. A note with two marks has no place in the cycle
// and is refused.
TBranchEdit Articulation(int ANote)
{
    return One([=](const TrecZvk4AttachBranchData& D, TrecZvk4ABCTextReplaceItem& I)
               { return D.CanChangeNote_ToggleArticulation(ANote, I); });
}

// The drum text is shared out among the notes in order: a "/" leaves its note as it is, and a
// barline uses up nothing. With "咚/0" on "1 2 | 3 4 5" the 1 becomes "X咚", the 2 stays, the 3
// becomes a rest, and the 4 and 5 get nothing. If no note would change, as with "//" on two notes,
// the edit is refused.
TBranchEdit Drums(int AFirst, int ALast, const char* ADrums)
{
    return [=](const TrecZvk4AttachBranchData& D, TZvk4ABCTextReplaceItems& I)
    { return D.CanConvertNoteToDrum_Range(TQXRange::Create2(AFirst, ALast), QString::fromUtf8(ADrums), I); };
}

// The articulation mark has a fixed place in the token: after an arc's start mark and before the
// graces. So "{1}5" becomes "{BoYin}{1}5", and a mark changed on a note that ends an arc leaves
// the arc whole.
INSTANTIATE_TEST_SUITE_P(
    ArticulationsAndDrums, AttachBranchEditsTest,
    ::testing::Values(
        TBranchEditCase{"none becomes a mordent", "5 3", Articulation(0), "{BoYin}5 3", "{BoYin}5 3"},
        TBranchEditCase{"a mordent becomes an accent", "{BoYin}5 3", Articulation(0), "{ZhongYin}5 3",
                        "{ZhongYin}5 3"},
        TBranchEditCase{"an accent becomes a staccato", "(3 {ZhongYin}5)", Articulation(1), "(3 {DunYin}5)",
                        "3 {DunYin}5 arc0-1"},
        TBranchEditCase{"a staccato becomes a tenuto", "{DunYin}5", Articulation(0), "{BaoChiYin}5",
                        "{BaoChiYin}5"},
        TBranchEditCase{"a tenuto becomes a fermata", "{BaoChiYin}5", Articulation(0), "{YanYin}5", "{YanYin}5"},
        TBranchEditCase{"a fermata becomes a trill", "{YanYin}5", Articulation(0), "{ChanYin}5", "{ChanYin}5"},
        TBranchEditCase{"a trill goes", "{ChanYin}5 3", Articulation(0), "5 3", "5 3"},
        TBranchEditCase{"the mark goes before the graces", "{1}5", Articulation(0), "{BoYin}{1}5", "{BoYin}{1}5"},
        TBranchEditCase{"two articulations refuse the toggle", "{DunYin,ZhongYin}5", Articulation(0), nullptr, ""},
        TBranchEditCase{"not a barline", "5 |", Articulation(1), nullptr, ""},
        TBranchEditCase{"a drum character", "1 2", NoteEdit([](const TrecZvk4AttachBranchData& D,
                                                              TrecZvk4ABCTextReplaceItem& I)
                                                           { return D.CanChangeNoteToDrum(0, QStringLiteral("咚"), false, I); }),
                        "X咚 2", "X咚 2"},
        TBranchEditCase{"drum names one a note", "1 2 | 3 4 5", Drums(0, 5, "咚/0"), "X咚 2 | 0 4 5",
                        "X咚 2 | 0 4 5"},
        TBranchEditCase{"a plain drum from braces", "1 2", Drums(0, 1, "{}"), "X 2", "X 2"},
        TBranchEditCase{"nothing to convert", "1 2", Drums(0, 1, "//"), nullptr, ""}),
    CaseName);

// --- control options, hide levels and barlines --------------------------------------------------------

TBranchEdit ToggleHide(int AIndex)
{
    // Knows two outcomes only. A symbol shown in full becomes hidden, and one with some other
    // level, even a partial one such as UnderlineOnly, becomes fully shown. If no spacing is
    // locked either, the whole brace goes: "|{C:0,None}" turns into "|".
    return One([=](const TrecZvk4AttachBranchData& D, TrecZvk4ABCTextReplaceItem& I)
               { return D.CanToggleHideLevel(AIndex, I); });
}

// Takes a basic index, not the ordinal number of the barline: in "1 | 2" the barline is 1. The
// index of a note is refused.
TBranchEdit ToggleStyle(int ABarline)
{
    return One([=](const TrecZvk4AttachBranchData& D, TrecZvk4ABCTextReplaceItem& I)
               { return D.CanToggleBarlineStyle(ABarline, I); });
}

// The first barline decides for the rest: if it is shown, they are hidden, otherwise they are
// shown. Barlines that differed before therefore agree after one toggle. With no barline in the
// voice the edit is refused.
const TBranchEdit ToggleAllBarlines = [](const TrecZvk4AttachBranchData& D, TZvk4ABCTextReplaceItems& I)
{ return D.CanToggleAllBarlineHideLevel(I); };

// Within "{C:…}" the number is the locked spacing, 0 when nothing is locked, and the word after
// the comma is the hide level, left out when the symbol is fully shown. An edit of one must carry
// the other over: hiding "1_{C:1.500}" gives "{C:1.500,None}". A style toggle likewise keeps the
// options and the volta text behind the barline.
INSTANTIATE_TEST_SUITE_P(
    ControlOptions, AttachBranchEditsTest,
    ::testing::Values(
        TBranchEditCase{"a hide level written", "1 2",
                        NoteEdit([](const TrecZvk4AttachBranchData& D, TrecZvk4ABCTextReplaceItem& I)
                                 { return D.CanChangeHideLevel(1, TrecSymbolHideLevel::CreateAll(), I); }),
                        "1 2{C:0,None}", "1 2{C:0,None}"},
        TBranchEditCase{"a hide level keeps the locked spacing", "1_{C:1.500} 2",
                        NoteEdit([](const TrecZvk4AttachBranchData& D, TrecZvk4ABCTextReplaceItem& I)
                                 { return D.CanChangeHideLevel(0, TrecSymbolHideLevel::CreateAll(), I); }),
                        "1_{C:1.500,None} 2", "1_{C:1.500,None} 2"},
        TBranchEditCase{"shown becomes hidden", "1 | 2", ToggleHide(1), "1 |{C:0,None} 2", "1 |{C:0,None} 2"},
        TBranchEditCase{"hidden becomes shown", "1 |{C:0,None} 2", ToggleHide(1), "1 | 2", "1 | 2"},
        TBranchEditCase{"partly hidden becomes shown", "1{C:0,UnderlineOnly} 2", ToggleHide(0), "1 2", "1 2"},
        TBranchEditCase{"a marker hidden", "( 1 )", ToggleHide(2), "( 1 ){C:0,None}", "( 1 ){C:0,None}"},
        TBranchEditCase{"the first barline shown: all hidden", "1 | 2 |{C:0,None} 3 :|", ToggleAllBarlines,
                        "1 |{C:0,None} 2 |{C:0,None} 3 :|{C:0,None}", "1 |{C:0,None} 2 |{C:0,None} 3 :|{C:0,None}"},
        TBranchEditCase{"the first barline hidden: all shown", "1 |{C:0,None} 2 | 3", ToggleAllBarlines,
                        "1 | 2 | 3", "1 | 2 | 3"},
        TBranchEditCase{"no barline to hide", "1 2", ToggleAllBarlines, nullptr, ""},
        TBranchEditCase{"the style toggles", "1 | 2", ToggleStyle(1), "1 |: 2", "1 |: 2"},
        TBranchEditCase{"a toggle keeps a locked spacing, a hide level and a volta", "1 |{C:1.500,None}[1. 2",
                        ToggleStyle(1), "1 |:{C:1.500,None}[1. 2", "1 |:{C:1.500,None}[1. 2"},
        TBranchEditCase{"the hidden barline of the locked spacing stays hidden", "1 2 |{C:1.250,None}",
                        ToggleStyle(2), "1 2 |:{C:1.250,None}", "1 2 |:{C:1.250,None}"},
        TBranchEditCase{"an invisible barline becomes a normal one", "1 [|] 2", ToggleStyle(1), "1 | 2", "1 | 2"},
        TBranchEditCase{"only a barline toggles", "1 | 2", ToggleStyle(0), nullptr, ""}),
    CaseName);

// Checks each step of the cycle by the text it writes. The invisible barline "[|]" is not among
// these styles; its change to "|" has a row in the table above.
TEST_F(TAttachBranchDataTest, TheBarlineStyleCycle)
{
    // The first style is repeated at the end so that the step that closes the cycle is tested too.
    // Eight entries make seven neighbouring pairs.
    const QStringList cycle{"|", "|:", ":|", "|]", "||", "::", ":|:", "|"};
    for (int i = 0; i + 1 < cycle.size(); ++i)
    {
        // Adds the step number to a failure message, since the comparisons look alike for each
        // pair.
        SCOPED_TRACE(i);
        TrecZvk4SymbolAttachBranch branch;
        // Each step starts from freshly built text and not from the previous result, so one wrong
        // step does not spoil the ones after it.
        branch.Initialize(QStringLiteral("1 %1 2").arg(cycle[i]));
        TrecZvk4ABCTextReplaceItem item;
        ASSERT_TRUE(branch.GetDataPtr(true)->CanToggleBarlineStyle(1, item));
        branch.ReplaceText(item);
        EXPECT_EQ(branch.GetABCText_Voice(), QStringLiteral("1 %1 2").arg(cycle[i + 1]));
    }
}

// --- arcs and tuplets ---------------------------------------------------------------------------------

TBranchEdit AddArc(int AFirst, int ALast, bool bTuplet)
{
    // Create2 takes the first and the last index, both included, unlike the TQXRange constructor
    // with its length. For a tuplet the written number counts notes only: over "1_ 2_ | 3_" the
    // range has four symbols but the mark is "{(3}".
    return [=](const TrecZvk4AttachBranchData& D, TZvk4ABCTextReplaceItems& I)
    { return D.CanAddArc_Range(TQXRange::Create2(AFirst, ALast), I, bTuplet); };
}

TBranchEdit ToggleArc(int AFirst, int ALast)
{
    // Removes an arc that spans exactly this range, and adds one if there is none. In "((1 2) 3)"
    // the range 0 to 2 matches the outer arc, so its two marks go and "(1 2) 3" remains.
    return [=](const TrecZvk4AttachBranchData& D, TZvk4ABCTextReplaceItems& I)
    { return D.CanToggleArc_Range(TQXRange::Create2(AFirst, ALast), false, I); };
}

TBranchEdit Tuplet(int AFirst, int ALast, int ANumber)
{
    // Here the caller may choose the number. -1 takes it from the range, and 40 is cut to 31 even
    // over two notes, so number and note count need not agree. A barline inside the range is
    // refused, which AddArc with bTuplet permits. A slur over the same notes is no obstacle.
    return [=](const TrecZvk4AttachBranchData& D, TZvk4ABCTextReplaceItems& I)
    { return D.CanAddTupletArc_Range(TQXRange::Create2(AFirst, ALast), I, ANumber); };
}

TBranchEdit ArcFrom(int AEditPos)
{
    // Finds the other end itself: from the 1 in "1 | 2 3" it passes the barline and stops at the
    // 2, index 2. A note that already starts an arc is refused.
    return [=](const TrecZvk4AttachBranchData& D, TZvk4ABCTextReplaceItems& I)
    { return D.CanAddArc_FromEditPos(AEditPos, I); };
}

TBranchEdit TripletFrom(int AEditPos)
{
    // Needs three notes counted from the position. From position 1 in "1 2 3" only two are left,
    // so nothing is written.
    return [=](const TrecZvk4AttachBranchData& D, TZvk4ABCTextReplaceItems& I)
    { return D.CanAdd3TupletArc_FromEditPos(AEditPos, I); };
}

TBranchEdit Extend(int AEditPos)
{
    // Moves only the end mark on to the next note. The start mark stays as it is, so a tuplet
    // keeps its old number: "{(3}1_ 2_) 3" becomes "{(3}1_ 2_ 3)". The arc must start at the given
    // note, and there must be a following note to take the mark.
    return [=](const TrecZvk4AttachBranchData& D, TZvk4ABCTextReplaceItems& I)
    { return D.CanExtendArc_FromEditPos(AEditPos, I); };
}

// Marks are paired by nesting, which is why crossing arcs are refused: adding 1 to 3 to "(1 2 3)
// 4" would give "(1 (2 3) 4)", and that reads as arcs 1 to 2 and 0 to 3. Arcs sharing a start note
// are told apart by their end marks, so a new arc may go inside, outside or between those present.
INSTANTIATE_TEST_SUITE_P(
    Arcs, AttachBranchEditsTest,
    ::testing::Values(
        TBranchEditCase{"a slur", "1 2 3", AddArc(0, 1, false), "(1 2) 3", "1 2 3 arc0-1"},
        TBranchEditCase{"a tuplet counts its notes", "1_ 2_ | 3_", AddArc(0, 3, true), "{(3}1_ 2_ | 3_)",
                        "1_ 2_ | 3_ arct0-3"},
        TBranchEditCase{"outside a shorter arc from the same note", "(1 2) 3", AddArc(0, 2, false), "((1 2) 3)",
                        "1 2 3 arc0-1 arc0-2"},
        TBranchEditCase{"inside a longer arc from the same note", "(1 2 3)", AddArc(0, 1, false), "((1 2) 3)",
                        "1 2 3 arc0-1 arc0-2"},
        TBranchEditCase{"between a shorter and a longer arc", "((1 2) 3 4)", AddArc(0, 2, false),
                        "(((1 2) 3) 4)", "1 2 3 4 arc0-1 arc0-2 arc0-3"},
        TBranchEditCase{"no crossing arcs", "(1 2 3) 4", AddArc(1, 3, false), nullptr, ""},
        TBranchEditCase{"no arc over the same notes twice", "(1 2) 3", AddArc(0, 1, false), nullptr, ""},
        TBranchEditCase{"no arc from a barline", "1 | 2", AddArc(1, 2, false), nullptr, ""},
        TBranchEditCase{"an arc from a note to the first note it can reach", "1 | 2 3", ArcFrom(0), "(1 | 2) 3",
                        "1 | 2 3 arc0-2"},
        TBranchEditCase{"no new arc from a note that starts one", "(1 2) 3", ArcFrom(0), nullptr, ""},
        TBranchEditCase{"a triplet from a note", "1_ 2_ 3_ 4", TripletFrom(0), "{(3}1_ 2_ 3_) 4",
                        "1_ 2_ 3_ 4 arct0-2"},
        TBranchEditCase{"no triplet past the end", "1 2 3", TripletFrom(1), nullptr, ""},
        TBranchEditCase{"a tuplet of the range's length", "(1_ 2_)", Tuplet(0, 1, -1), "{(2}(1_ 2_))",
                        "1_ 2_ arc0-1 arct0-1"},
        TBranchEditCase{"a tuplet number kept within 31", "1_ 2_", Tuplet(0, 1, 40), "{(31}1_ 2_)",
                        "1_ 2_ arct0-1"},
        TBranchEditCase{"no tuplet over a barline", "1 | 2", Tuplet(0, 2, 3), nullptr, ""},
        TBranchEditCase{"a toggle deletes an arc's two marks", "(1 2) 3", ToggleArc(0, 1), "1 2 3", "1 2 3"},
        TBranchEditCase{"a toggle deletes the outer arc's marks", "((1 2) 3)", ToggleArc(0, 2), "(1 2) 3",
                        "1 2 3 arc0-1"},
        TBranchEditCase{"a toggle adds a missing arc", "1 2 3", ToggleArc(1, 2), "1 (2 3)", "1 2 3 arc1-2"},
        TBranchEditCase{"an arc extended to the next note", "(1 2) 3 4", Extend(0), "(1 2 3) 4", "1 2 3 4 arc0-2"},
        TBranchEditCase{"an extension keeps the start mark", "{(3}1_ 2_) 3", Extend(0), "{(3}1_ 2_ 3)",
                        "1_ 2_ 3 arct0-2"},
        TBranchEditCase{"an arc that ends at the last note cannot be extended", "(1 2)", Extend(0), nullptr, ""},
        TBranchEditCase{"no arc to extend", "1 (2 3) 4", Extend(0), nullptr, ""}),
    CaseName);

// --- spacing ------------------------------------------------------------------------------------------

TBranchEdit ChangeAW(int AIndex, TZvk4InlineChangeAction_AWCoef AAction, float AValue)
{
    // AValue is the new value, the factor or the difference for the first three actions used
    // below. The rows for steps, grid moves and unlocking pass 0.
    return One([=](const TrecZvk4AttachBranchData& D, TrecZvk4ABCTextReplaceItem& I)
               { return D.CanChangeAWCoef(AIndex, AAction, AValue, I); });
}

// A coefficient sets the room after its symbol, so a grid action moves the next symbol and the
// last symbol has nothing to move. Steps are 0.05 and 0.25. A zoom by 0 stops at 0.010 and keeps
// the value above zero. Shrinking the whole voice has its own floor, a factor of 0.3: -1000 on
// coefficients of 2.000 gives 0.600, not a negative number.
INSTANTIATE_TEST_SUITE_P(
    Spacing, AttachBranchEditsTest,
    ::testing::Values(
        TBranchEditCase{"a value", "1 2", ChangeAW(0, nicaAWCoef_SetToValue, 2.5f), "1{C:2.500} 2", "1{C:2.500} 2"},
        TBranchEditCase{"a zoom by 0 gives 0.01", "1{C:2.000} 2", ChangeAW(0, nicaAWCoef_Zoom, 0.0f),
                        "1{C:0.010} 2", "1{C:0.010} 2"},
        TBranchEditCase{"a zoom", "1{C:2.000} 2", ChangeAW(0, nicaAWCoef_Zoom, 1.5f), "1{C:3.000} 2",
                        "1{C:3.000} 2"},
        TBranchEditCase{"a delta", "1{C:2.000} 2", ChangeAW(0, nicaAWCoef_Delta, -0.5f), "1{C:1.500} 2",
                        "1{C:1.500} 2"},
        TBranchEditCase{"a small step up", "1{C:1.000} 2", ChangeAW(0, nicaAWCoef_Increase_Small, 0.0f),
                        "1{C:1.050} 2", "1{C:1.050} 2"},
        TBranchEditCase{"a large step down", "1{C:1.000} 2", ChangeAW(0, nicaAWCoef_Decrease_Large, 0.0f),
                        "1{C:0.750} 2", "1{C:0.750} 2"},
        TBranchEditCase{"the next symbol from a grid line to the next", "1{C:1.000} 2{C:1.000} 3",
                        ChangeAW(0, nicaAWCoef_SetToNextGrid, 0.0f), "1{C:1.250} 2{C:1.000} 3",
                        "1{C:1.250} 2{C:1.000} 3"},
        TBranchEditCase{"the next symbol from a grid line to the previous", "1{C:1.000} 2{C:1.000} 3",
                        ChangeAW(1, nicaAWCoef_SetToPrevGrid, 0.0f), "1{C:1.000} 2{C:0.750} 3",
                        "1{C:1.000} 2{C:0.750} 3"},
        TBranchEditCase{"no grid line after the last symbol", "1 2", ChangeAW(1, nicaAWCoef_SetToNextGrid, 0.0f),
                        nullptr, ""},
        TBranchEditCase{"an unlock keeps the hide level", "1{C:2.500,None} 2", ChangeAW(0, nicaAWCoef_Unlock, 0.0f),
                        "1{C:0,None} 2", "1{C:0,None} 2"},
        TBranchEditCase{"a locked value rewritten as it is", "1{C:2.000} 2{C:1.500}",
                        [](const TrecZvk4AttachBranchData& D, TZvk4ABCTextReplaceItems& I)
                        { return D.CanLockAWCoef_All(I); },
                        "1{C:2.000} 2{C:1.500}", "1{C:2.000} 2{C:1.500}"},
        TBranchEditCase{"all unlocked, dash spacing too", "1-{C:4.000(1.500,0,0,0,0,0,0)} |{C:1.000} 2",
                        [](const TrecZvk4AttachBranchData& D, TZvk4ABCTextReplaceItems& I)
                        { return D.CanUnlockAWCoef_All(I); },
                        "1- | 2", "1- | 2"},
        TBranchEditCase{"a range unlocked", "1{C:2.000} 2{C:2.000} 3{C:2.000}",
                        [](const TrecZvk4AttachBranchData& D, TZvk4ABCTextReplaceItems& I)
                        { return D.CanUnlockAWCoef_Range(TQXRange(1, 2), I); },
                        "1{C:2.000} 2 3", "1{C:2.000} 2 3"},
        TBranchEditCase{"all zoomed but the last", "1{C:1.000} |{C:1.250} 2",
                        [](const TrecZvk4AttachBranchData& D, TZvk4ABCTextReplaceItems& I)
                        { return D.CanZoomAWCoef_All(2.0f, I); },
                        "1{C:2.000} |{C:2.500} 2", "1{C:2.000} |{C:2.500} 2"},
        TBranchEditCase{"a lone note without dashes is not zoomed", "1",
                        [](const TrecZvk4AttachBranchData& D, TZvk4ABCTextReplaceItems& I)
                        { return D.CanZoomAWCoef_All(2.0f, I); },
                        nullptr, ""},
        TBranchEditCase{"shrinking below 30 % zooms by 0.3", "1{C:2.000} 2{C:2.000} 3",
                        [](const TrecZvk4AttachBranchData& D, TZvk4ABCTextReplaceItems& I)
                        { return D.CanAdjustAWCoef_All(-1000.0f, I); },
                        "1{C:0.600} 2{C:0.600} 3", "1{C:0.600} 2{C:0.600} 3"}),
    CaseName);

TEST_F(TAttachBranchDataTest, SpacingAdjustedByMillimetres)
{
    TrecZvk4SymbolAttachBranch branch;
    branch.Initialize(QStringLiteral("1{C:2.000} 2{C:2.000} 3"));
    const TrecZvk4AttachBranchData* data = branch.GetDataPtr(true);
    ASSERT_NE(data, nullptr);
    // The last note has no dashes and adds nothing, so the sum is 2.0 + 2.0.
    EXPECT_NEAR(data->_GetAWCoefSum_All(), 4.0f, 1e-4f);
    // Two digit widths more over a sum of four: every coefficient grows by half.
    TZvk4ABCTextReplaceItems items;
    // The amount is a length, while the coefficients count digit widths. Building it from the
    // current digit size makes it worth exactly 2.0 coefficients whatever that size is, so the
    // expected factor (4 + 2) / 4 = 1.5 holds.
    ASSERT_TRUE(data->CanAdjustAWCoef_All(2.0f * GetNormalDigitSize().Width, items));
    branch.ReplaceText(items);
    EXPECT_EQ(branch.GetABCText_Voice(), QStringLiteral("1{C:3.000} 2{C:3.000} 3"));

    branch.Initialize(QStringLiteral("1"));
    data = branch.GetDataPtr(true);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->_GetAWCoefSum_All(), 0.0f);
    // A sum of 0 leaves nothing to scale in proportion, so the edit is refused. The list from the
    // first call is used again, so the check below also requires that no earlier items remain in
    // it.
    EXPECT_FALSE(data->CanAdjustAWCoef_All(2.0f, items));
    EXPECT_TRUE(items.isEmpty());
}

// The integer arguments are the note's basic index and the dash's index within the note. A dash
// index equal to the number of dashes, here 2, stands for the room after the last one. The voice
// is reset between the parts so that each starts from a width of 4.000.
TEST_F(TAttachBranchDataTest, DashSpacing)
{
    TrecZvk4SymbolAttachBranch branch;
    branch.Initialize(QStringLiteral("1--{C:4.000} 2"));
    const TrecZvk4AttachBranchData* data = branch.GetDataPtr(true);
    ASSERT_NE(data, nullptr);
    const auto* note = dynamic_cast<const TZvk4SymbolNote*>(data->Basic_GetSymbol(0));
    ASSERT_NE(note, nullptr);
    ASSERT_EQ(note->RightlineCount(), 2);
    // Copied before the edit, because the note belongs to data that describes the old text once
    // ReplaceText has run.
    const TRightLineSpacingCoefArray before = note->RightLineSpacingCoefArray();

    // A dash a large step right: the note's width grows by the same step.
    TrecZvk4ABCTextReplaceItem item;
    ASSERT_TRUE(data->CanAdjustRightlineSpacingCoef(nicaAWCoef_Increase_Large, 0, 0, item));
    branch.ReplaceText(item);
    data = branch.GetDataPtr(true);
    const TrecZvk4SymbolControlOptions locked = data->Basic_GetControlOptions(0);
    // A large step is 0.25, so 4.000 becomes 4.25 and the moved dash gains the same amount. The
    // other dash keeps its own coefficient.
    EXPECT_NEAR(locked.AWCoef.AWCoef, 4.25f, 1e-3f);
    EXPECT_NEAR(locked.AWCoef.RightLineSpacingCoefArray[0], before[0] + 0.25f, 1e-3f);
    EXPECT_NEAR(locked.AWCoef.RightLineSpacingCoefArray[1], before[1], 1e-3f);

    // A dash never comes closer than one digit width.
    branch.Initialize(QStringLiteral("1--{C:4.000} 2"));
    data = branch.GetDataPtr(true);
    // Forty steps of 0.25 add up to 10, far more than the note's width of 4, so the limit is
    // reached well before the loop ends. The calls made at the limit must still succeed and write
    // the same value again.
    for (int i = 0; i < 40; ++i)
    {
        ASSERT_TRUE(data->CanAdjustRightlineSpacingCoef(nicaAWCoef_Decrease_Large, 0, 1, item));
        branch.ReplaceText(item);
        data = branch.GetDataPtr(true);
    }
    EXPECT_NEAR(data->Basic_GetControlOptions(0).AWCoef.RightLineSpacingCoefArray[1], 1.0f, 1e-3f);

    // The room after the last dash: the dashes stay, and the note reaches a digit width past the
    // last one.
    branch.Initialize(QStringLiteral("1--{C:4.000} 2"));
    data = branch.GetDataPtr(true);
    ASSERT_TRUE(data->CanAdjustRightlineSpacingCoef(nicaAWCoef_Decrease_Large, 0, 2, item));
    // 4.000 less 0.250. With default dash spacing only the width is written, without a list of
    // dash coefficients in parentheses.
    EXPECT_EQ(item.NewText, QStringLiteral("{C:3.750}"));
    // Fixed dash coefficients push the last dash far to the right, so that the limit, and not the
    // step, decides the new width.
    branch.Initialize(QStringLiteral("1--{C:4.000(2.000,2.000,0,0,0,0,0)} 2"));
    data = branch.GetDataPtr(true);
    note = dynamic_cast<const TZvk4SymbolNote*>(data->Basic_GetSymbol(0));
    ASSERT_NE(note, nullptr);
    const float lastDash = note->GetRightlineOffsetCoefX(1);
    // Confirms the premise of this part: the plain step would give 4.000 - 0.250 = 3.750, which is
    // less than one digit width past the last dash. Without it the next check could pass without
    // reaching the limit.
    ASSERT_GT(lastDash + 1.0f, 3.75f);
    ASSERT_TRUE(data->CanAdjustRightlineSpacingCoef(nicaAWCoef_Decrease_Large, 0, 2, item));
    branch.ReplaceText(item);
    data = branch.GetDataPtr(true);
    // The tolerance allows for the text, which holds coefficients to three decimals.
    EXPECT_NEAR(data->Basic_GetControlOptions(0).AWCoef.AWCoef, lastDash + 1.0f, 2e-3f);
    EXPECT_NEAR(data->Basic_GetControlOptions(0).AWCoef.RightLineSpacingCoefArray[1], 2.0f, 1e-3f);

    // Symbol 1 is a note without dashes, and -1 is no dash index, so both calls are refused.
    EXPECT_FALSE(data->CanAdjustRightlineSpacingCoef(nicaAWCoef_Increase_Large, 1, 0, item));
    EXPECT_FALSE(data->CanAdjustRightlineSpacingCoef(nicaAWCoef_Increase_Large, 0, -1, item));
}

// --- text ranges ----------------------------------------------------------------------------------------

TEST_F(TAttachBranchDataTest, TextRangesOfASymbolsParts)
{
    //                 0         1         2         3
    //                 0123456789012345678901234567890123456
    const QString v = QStringLiteral("1 ({BoYin}{1}5_.{C:1.500} 3) |{C:0,None} 2");
    Build(v);
    // The five symbols are the plain 1, the note 5 with every optional part but a grace-free
    // start, the 3 that ends its arc, the hidden barline and the last 2. The expected numbers
    // below are character offsets in v, whose length is 42.
    ASSERT_EQ(D->Basic_GetCount(), 5);
    // Turns a range into something readable and keeps three outcomes apart: "invalid" for no
    // range, "@n" for an empty one at offset n, which is a place to insert, and otherwise the
    // characters covered.
    const auto text = [&](const TQXRange& r) -> QString
    {
        if (!r.IsValid())
            return QStringLiteral("invalid");
        if (r.Length == 0)
            return QStringLiteral("@%1").arg(r.StartIndex);
        return v.mid(r.StartIndex, r.Length);
    };
    const TZvk4Symbol* rich = D->Basic_GetSymbol(1);
    const TZvk4Symbol* plain = D->Basic_GetSymbol(0);
    const TZvk4Symbol* barline = D->Basic_GetSymbol(3);
    EXPECT_EQ(text(D->GetABCTextRangeFromBasicSymbol(rich)), "({BoYin}{1}5_.{C:1.500}");
    EXPECT_EQ(text(D->GetABCTextRangeForNote_ArcStartings(rich)), "(");
    EXPECT_EQ(text(D->GetABCTextRangeForNote_Articulations(rich)), "{BoYin}");
    EXPECT_EQ(text(D->GetABCTextRangeForNote_Grace(rich)), "{1}");
    EXPECT_EQ(text(D->GetABCTextRangeForNote_Pitches(rich)), "5");
    EXPECT_EQ(text(D->GetABCTextRangeForNote_Duration(rich)), "_.");
    EXPECT_EQ(text(D->GetABCTextRangeForNote_PitchesAndDuration(rich)), "5_.");
    EXPECT_EQ(text(D->GetABCTextRangeForNote_ControlOptions(rich)), "{C:1.500}");
    // The flag decides whether arc marks belong to the range. Without them the "(" of symbol 1 is
    // left out; with them symbol 2 gives "3)".
    EXPECT_EQ(text(D->GetABCTextRangeFromBasicIndex(1, false)), "{BoYin}{1}5_.{C:1.500}");
    EXPECT_EQ(text(D->GetABCTextRangeFromBasicIndex(2, true)), "3)");
    EXPECT_EQ(text(D->GetABCTextRangeForNote_ArcEndings(D->Basic_GetSymbol(2))), ")");

    // Parts a token lacks: where they would be written.
    EXPECT_EQ(text(D->GetABCTextRangeForNote_ArcStartings(plain)), "@0");
    EXPECT_EQ(text(D->GetABCTextRangeForNote_ArcEndings(plain)), "@1");
    EXPECT_EQ(text(D->GetABCTextRangeForNote_Articulations(plain)), "@0");
    EXPECT_EQ(text(D->GetABCTextRangeForNote_Grace(plain)), "@0");
    EXPECT_EQ(text(D->GetABCTextRangeForNote_Duration(plain)), "@1");
    EXPECT_EQ(text(D->GetABCTextRangeForNote_ControlOptions(plain)), "@1");
    // The token "3)" starts at offset 26, so a missing articulation would go there, before the
    // digit. In the plain note, parts that precede the pitch report 0 and those that follow it
    // report 1.
    EXPECT_EQ(text(D->GetABCTextRangeForNote_Articulations(D->Basic_GetSymbol(2))), "@26");

    // For a barline this range stops before the control options, while the same call on the note
    // above included them.
    EXPECT_EQ(text(D->GetABCTextRangeFromBasicIndex(3, false)), "|");
    EXPECT_EQ(text(D->GetABCTextRangeForBarline_ControlOptions(barline)), "{C:0,None}");
    EXPECT_EQ(text(D->GetABCTextRangeForAllSymbol_ControlOptions(barline)), "{C:0,None}");
    EXPECT_EQ(text(D->GetABCTextRangeForAllSymbol_ControlOptions(D->Basic_GetSymbol(4))), "@42");
    // A note part asked of a barline is invalid, not empty: there is no place where it could be
    // inserted.
    EXPECT_EQ(text(D->GetABCTextRangeForNote_Pitches(barline)), "invalid");
    EXPECT_EQ(text(D->GetABCTextRangeFromBasicSymbolAndTokenType(rich, ttUnknown)), "invalid");
    EXPECT_EQ(text(D->GetABCTextRangeFromBasicSymbolAndTokenType(rich, ttNote_Grace)), "{1}");

    // Past the last symbol: the end of the text; insert positions.
    EXPECT_EQ(text(D->GetABCTextRangeFromBasicIndex(5, true)), "@42");
    EXPECT_EQ(text(D->GetABCTextRangeFromBasicIndex(-1, true)), "invalid");
    // Position 1 maps to offset 2, where the arc mark of symbol 1 stands, so inserted text lands
    // before the whole token. A position past the last symbol gives the end of the text, and a
    // negative one gives -1.
    EXPECT_EQ(D->GetABCTextInsertPosFromBufferInsertPos(1), 2);
    EXPECT_EQ(D->GetABCTextInsertPosFromBufferInsertPos(9999), 42);
    EXPECT_EQ(D->GetABCTextInsertPosFromBufferInsertPos(-1), -1);

    // The arc: its marks, found from its attached symbol.
    ASSERT_EQ(D->ArcInfoArray.size(), 1);
    TQXRange start, end;
    ASSERT_TRUE(D->GetABCTextRangeForArc(D->ArcInfoArray[0].GetAttachIndex(), start, end));
    EXPECT_EQ(text(start), "(");
    EXPECT_EQ(text(end), ")");
    // The two ranges still hold the marks found by the call before, so the next check shows that a
    // failed lookup resets the start range.
    EXPECT_FALSE(D->GetABCTextRangeForArc(-1, start, end));
    EXPECT_FALSE(start.IsValid());
    // The first range is the symbol's own token with its mark, the second the matching mark in the
    // token of the arc's other end.
    const QList<TQXRange> withArc = D->GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(2);
    ASSERT_EQ(withArc.size(), 2);
    EXPECT_EQ(text(withArc[0]), "3)");
    EXPECT_EQ(text(withArc[1]), "(");
}

// Symbol 0 starts two arcs and symbol 3 ends two, so a mark cannot be found from its note alone
// and has to be matched by nesting. The arcs are 0 to 4, 0 to 3 and the tuplet 1 to 3.
TEST_F(TAttachBranchDataTest, NestedArcsFindTheirOwnMarks)
{
    const QString v = QStringLiteral("((1 {(3}2_ 3_ 4_)) 5)");
    Build(v);
    ASSERT_EQ(D->ArcInfoArray.size(), 3);
    for (int k = 0; k < D->ArcInfoArray.size(); ++k)
    {
        SCOPED_TRACE(k);
        TQXRange start, end;
        ASSERT_TRUE(D->GetABCTextRangeForArc(D->ArcInfoArray[k].GetAttachIndex(), start, end));
        const TQXRange r = D->ArcInfoArray[k].BasicIndexRange;
        // The expected offsets are chosen from the arc's own range, so the test does not depend on
        // the order of ArcInfoArray. The arc 0 to 4 has its marks at 0 and 20, the arc 0 to 3 at 1
        // and 17, and the tuplet at 4 and 16, the inner of the two neighbouring end marks.
        const int expectedEnd = r.GetEndIndex() == 4 ? 20 : (r.StartIndex == 0 ? 17 : 16);
        EXPECT_EQ(end, TQXRange(expectedEnd, 1));
        EXPECT_EQ(v.mid(start.StartIndex, start.Length),
                  r.StartIndex == 1 ? QStringLiteral("{(3}") : QStringLiteral("("));
        EXPECT_EQ(start.StartIndex, r.StartIndex == 1 ? 4 : (r.GetEndIndex() == 4 ? 0 : 1));
    }
}

// --- a branch without symbols ---------------------------------------------------------------------------

TEST_F(TAttachBranchDataTest, ABranchWithoutSymbolsRefusesEveryEdit)
{
    // Notes follow the "$", yet the parsed data holds no symbols. The data object still exists and
    // can be asked.
    Build(QStringLiteral("$ 1 2"));
    ASSERT_TRUE(D->Basic_IsEmpty());
    TrecZvk4ABCTextReplaceItem item;
    TZvk4ABCTextReplaceItems items;
    EXPECT_EQ(D->GetABCTextInsertPosFromBufferInsertPos(0), -1);
    EXPECT_FALSE(D->GetABCTextRangeFromBasicIndex(0, true).IsValid());
    EXPECT_FALSE(D->CanChangeNote_Digit(0, Digit1, item));
    EXPECT_FALSE(D->CanDeleteBasicSymbol(0, items));
    EXPECT_FALSE(D->CanSetupAccompMarkerOfTwoSides(true, false, true, false, items));
    EXPECT_FALSE(D->CanUnlockAWCoef_All(items));
    // Locking differs from the other edits here: it reports success although there is nothing to
    // write.
    EXPECT_TRUE(D->CanLockAWCoef_All(items));
    EXPECT_TRUE(items.isEmpty());
    // A symbol typed into it goes after the last token read.
    ASSERT_TRUE(D->CanInsertSymbol_Barline(0, item));
    // An empty range at offset 5, the end of the text. Inserting works although the lookup above
    // gave -1 for position 0, and the text has two blanks in front, as for a barline at the end of
    // other voices.
    EXPECT_EQ(item.TextRange, TQXRange(5, 0));
    EXPECT_EQ(item.NewText, QStringLiteral("  | "));
}

} // namespace
