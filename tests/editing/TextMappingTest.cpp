/*
 * Checks how a score's model maps its symbols to places in the voice text and back. Helpers turn
 * an absolute range into an offset from the symbol's own start, so expected values can be counted
 * off one short voice shared by several tests. The tests move from reading to writing: single
 * parts, insert places for missing parts, arc marks, ranges to delete, and text built from pitches
 * and durations. To test a change, replace items are filled from a range and applied to the text,
 * and the result is parsed into a second document for comparison.
 */
#include "tests/editing/EditDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "foundation/TrecZvk4Pitch.h"
#include "symbols/TZvk4SymbolBarline.h"
#include "symbols/TZvk4SymbolNote.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace
{

// Symbols by basic index:
//   0 "{(,1.5}(1"   1 "{DunYin}{5}6_.{C:1.500})"   2 "3)"   3 "4"   4 "|"   5 "5{C:0.800}"   6 "{3}2-"
//   7 "|{C:1.20}[1"   8 "7"   9 "|"
// Two arcs start on note 0: the plain "(" closes on note 1, the one written with its arc
// information (raised by 1.5) on note 2.
const QString cVoice = QStringLiteral("{(,1.5}(1 {DunYin}{5}6_.{C:1.500}) 3) 4 | 5{C:0.800} {3}2- |{C:1.20}[1 7 |");

// A range told relative to the whole text of the basic symbol: "offset:text" when it holds
// text, "@offset" when it is an insert position, "none" when invalid.
QString Relative(const TEditDoc& D, int ABasicIndex, const TQXRange& R)
{
    // Validity is tested before length, because an insert position holds no text either. Length
    // alone could not tell "none" from "@offset".
    if (!R.IsValid())
        return QStringLiteral("none");
    // With true the symbol's text begins at its arc starts, so offsets count from there. The pitch
    // of note 0 is at 8, behind the 7 characters of "{(,1.5}" and the "(".
    const int Start = D->GetABCTextRangeFromBasicIndex(ABasicIndex, true).StartIndex;
    if (R.Length == 0)
        return QStringLiteral("@%1").arg(R.StartIndex - Start);
    return QStringLiteral("%1:%2").arg(R.StartIndex - Start).arg(D->GetABCText(R));
}

// Gives null for a symbol that is not a note, such as the barlines at 4, 7 and 9.
const TZvk4SymbolNote* NoteAt(const TEditDoc& D, int ABasicIndex)
{
    return dynamic_cast<const TZvk4SymbolNote*>(D->Basic_GetSymbol(ABasicIndex));
}

using TPart = std::function<TQXRange(const TEditDoc&, int)>;

// Wraps a member getter of the model so that it is called with a document and a basic index, the
// same form as the lambdas used for other symbols. The member pointer is captured by value, so the
// result may outlive this call.
TPart NotePart(TQXRange (TZvk4SimpleBuffer::*AGet)(const TZvk4SymbolNote*) const)
{
    return [AGet](const TEditDoc& D, int i) { return (D.Model.get()->*AGet)(NoteAt(D, i)); };
}

} // namespace

// Reads the parts through one table. A present part gives its text and a missing one the place
// where it belongs, so the order inside a note is tested too: arc starts, articulations, grace
// group, pitches, duration, control options, arc ends.
TEST(TextMappingTest, PartsOfEveryNoteAndWhereMissingPartsGo)
{
    const TPart Pitches = NotePart(&TZvk4SimpleBuffer::GetABCTextRangeForNote_Pitches);
    const TPart Duration = NotePart(&TZvk4SimpleBuffer::GetABCTextRangeForNote_Duration);
    const TPart PitchesAndDuration = NotePart(&TZvk4SimpleBuffer::GetABCTextRangeForNote_PitchesAndDuration);
    const TPart Grace = NotePart(&TZvk4SimpleBuffer::GetABCTextRangeForNote_Grace);
    const TPart Articulations = NotePart(&TZvk4SimpleBuffer::GetABCTextRangeForNote_Articulations);
    const TPart ControlOptions = NotePart(&TZvk4SimpleBuffer::GetABCTextRangeForNote_ControlOptions);
    const TPart ArcStartings = NotePart(&TZvk4SimpleBuffer::GetABCTextRangeForNote_ArcStartings);
    const TPart ArcEndings = NotePart(&TZvk4SimpleBuffer::GetABCTextRangeForNote_ArcEndings);
    // Asking with false leaves the arc marks out on both sides: "8:1" for note 0, and no ")" for
    // note 1.
    const TPart Core = [](const TEditDoc& D, int i) { return D->GetABCTextRangeFromBasicIndex(i, false); };
    // Passes the symbol itself without a cast to a note, which lets the table ask about barlines
    // as well.
    const TPart AnyControlOptions = [](const TEditDoc& D, int i) {
        return D->GetABCTextRangeForAllSymbol_ControlOptions(D->Basic_GetSymbol(i));
    };
    struct TCase
    {
        int Basic;
        const char* Part;
        // Points at the local functions above, which must live as long as the table does.
        const TPart* Get;
        const char* Expected;
    };
    // The offsets can be checked by counting. In symbol 1 "{DunYin}" fills 0 to 7, "{5}" 8 to 10,
    // the pitch 11, "_." 12 and 13, and "{C:1.500}" 14 to 22, which puts the arc end at 23.
    const TCase Cases[] = {
        // Two arc starts in front of a quarter without duration marks.
        {0, "pitches", &Pitches, "8:1"},
        {0, "duration", &Duration, "@9"},
        {0, "pitches and duration", &PitchesAndDuration, "8:1"},
        {0, "grace", &Grace, "@8"},
        {0, "articulations", &Articulations, "@8"},
        {0, "control options", &ControlOptions, "@9"},
        {0, "arc starts", &ArcStartings, "0:{(,1.5}("},
        {0, "arc ends", &ArcEndings, "@9"},
        {0, "core", &Core, "8:1"},
        // Every part present.
        {1, "pitches", &Pitches, "11:6"},
        {1, "duration", &Duration, "12:_."},
        {1, "pitches and duration", &PitchesAndDuration, "11:6_."},
        {1, "grace", &Grace, "8:{5}"},
        {1, "articulations", &Articulations, "0:{DunYin}"},
        {1, "control options", &ControlOptions, "14:{C:1.500}"},
        {1, "arc starts", &ArcStartings, "@0"},
        {1, "arc ends", &ArcEndings, "23:)"},
        {1, "core leaves the arc end out", &Core, "0:{DunYin}{5}6_.{C:1.500}"},
        {1, "any symbol's control options", &AnyControlOptions, "14:{C:1.500}"},
        // An arc end after a quarter.
        {2, "duration", &Duration, "@1"},
        {2, "control options go before the arc end", &ControlOptions, "@1"},
        {2, "arc ends", &ArcEndings, "1:)"},
        {2, "core", &Core, "0:3"},
        {3, "arc ends", &ArcEndings, "@1"},
        {3, "arc starts", &ArcStartings, "@0"},
        // Control options without duration marks.
        {5, "duration", &Duration, "@1"},
        {5, "control options", &ControlOptions, "1:{C:0.800}"},
        {5, "pitches and duration", &PitchesAndDuration, "0:5"},
        // A grace group without articulations: these go in front of it.
        {6, "grace", &Grace, "0:{3}"},
        {6, "articulations", &Articulations, "@0"},
        {6, "pitches", &Pitches, "3:2"},
        {6, "duration", &Duration, "4:-"},
        {6, "control options", &ControlOptions, "@5"},
        // Barlines: the sign is the core; options after it, before the volta.
        {4, "barline control options", &AnyControlOptions, "@1"},
        {7, "barline control options", &AnyControlOptions, "1:{C:1.20}"},
        {7, "barline core", &Core, "0:|"},
        {9, "last barline control options", &AnyControlOptions, "@1"},
    };
    TEditDoc D({cVoice});
    // The rows name symbols by index up to 9. With another count they would speak of the wrong
    // symbols, so the test stops here.
    ASSERT_EQ(D->Basic_GetCount(), 10);
    ASSERT_TRUE(D.VoiceIsClean());
    // All rows share this one check, so the message has to name the symbol and the part.
    for (const TCase& c : Cases)
        EXPECT_EQ(Relative(D, c.Basic, (*c.Get)(D, c.Basic)), QString::fromUtf8(c.Expected))
            << "symbol " << c.Basic << ", " << c.Part;

    const auto* Barline = dynamic_cast<const TZvk4SymbolBarline*>(D->Basic_GetSymbol(7));
    ASSERT_NE(Barline, nullptr);
    EXPECT_EQ(Relative(D, 7, D->GetABCTextRangeForBarline_ControlOptions(Barline)), QStringLiteral("1:{C:1.20}"));
    // The volta stands behind the sign and the 8 characters of "{C:1.20}", hence offset 9.
    EXPECT_EQ(Relative(D, 7, D->GetABCTextRangeFromBasicSymbolAndTokenType(Barline, ttBarline_FangZi)),
              QStringLiteral("9:[1"));
    EXPECT_EQ(Relative(D, 7, D->GetABCTextRangeFromBasicSymbol(Barline)), QStringLiteral("0:|{C:1.20}[1"));
    // Nothing to read from: no symbol, no token type, a token the symbol lacks.
    EXPECT_EQ(RangeText(D->GetABCTextRangeForNote_Duration(nullptr)), QStringLiteral("none"));
    EXPECT_EQ(RangeText(D->GetABCTextRangeForAllSymbol_ControlOptions(nullptr)), QStringLiteral("none"));
    EXPECT_EQ(RangeText(D->GetABCTextRangeFromBasicSymbolAndTokenType(Barline, ttUnknown)), QStringLiteral("none"));
    // Asked by token type, a missing part gives an invalid range. The getters for note parts
    // differ: they answer with an insert position, as the "@" rows above show.
    EXPECT_EQ(RangeText(D->GetABCTextRangeFromBasicSymbolAndTokenType(NoteAt(D, 3), ttNote_Grace)),
              QStringLiteral("none"));
}

// A part written at the place its range gives is read back as that part, and the rest of the
// text is untouched.
TEST(TextMappingTest, PartsWrittenAtTheirInsertPositionsReadBack)
{
    struct TCase
    {
        const char* Name;
        int Basic;
        TQXRange (TZvk4SimpleBuffer::*Get)(const TZvk4SymbolNote*) const;
        const char* Insert;
        const char* NewNote; // the symbol's whole text afterwards
    };
    // The place matters as much as the text. For note 2 the control options have the range "@1",
    // between the 3 and its arc end, so "3)" becomes "3{C:2.000})".
    const TCase Cases[] = {
        {"an underline makes the quarter an eighth", 3, &TZvk4SimpleBuffer::GetABCTextRangeForNote_Duration, "_",
         "4_"},
        {"a grace group before the pitch", 0, &TZvk4SimpleBuffer::GetABCTextRangeForNote_Grace, "{7}", "{(,1.5}({7}1"},
        {"articulations before the grace group", 6, &TZvk4SimpleBuffer::GetABCTextRangeForNote_Articulations,
         "{ZhongYin}", "{ZhongYin}{3}2-"},
        {"control options after the duration, before the arc end", 2,
         &TZvk4SimpleBuffer::GetABCTextRangeForNote_ControlOptions, "{C:2.000}", "3{C:2.000})"},
        {"control options after a dash", 6, &TZvk4SimpleBuffer::GetABCTextRangeForNote_ControlOptions, "{C:2.000}",
         "{3}2-{C:2.000}"},
    };
    // One document serves all cases. Each insert is applied to its text separately and gives a new
    // text, so the cases do not build on each other.
    TEditDoc D({cVoice});
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TQXRange r = (D.Model.get()->*c.Get)(NoteAt(D, c.Basic));
        ASSERT_TRUE(r.IsValid());
        // Length 0 shows that the note lacks the part. Otherwise the insert would land beside an
        // existing part instead of supplying a missing one.
        ASSERT_EQ(r.Length, 0);
        TrecZvk4ABCTextReplaceItem Item;
        Item.InitializeForInsert(r.StartIndex, QString::fromUtf8(c.Insert));
        const QString NewText = D.Applied({Item});
        const TQXRange Old = D->GetABCTextRangeFromBasicIndex(c.Basic, true);
        // The expected text is the old text before the symbol, the new note, and the old text
        // after it, so a change outside the symbol fails as well.
        EXPECT_EQ(NewText, D.Text().left(Old.StartIndex) + QString::fromUtf8(c.NewNote) +
                               D.Text().mid(Old.StartIndex + Old.Length));
        const TEditDoc After = TEditDoc::FromText(NewText);
        EXPECT_TRUE(After.VoiceIsClean());
        EXPECT_EQ(After.HalfArcCount(), 0);
        // The lookup by index below needs equal counts: an insert read as a symbol of its own
        // would shift those behind it.
        ASSERT_EQ(After->Basic_GetCount(), D->Basic_GetCount());
        EXPECT_EQ(After->GetABCTextFromBasicIndex(c.Basic, true), QString::fromUtf8(c.NewNote));
    }
    // The lambda is called on the spot, which lets the item be filled inside the argument list.
    const TEditDoc Eighth = D.AppliedDoc({[&] {
        TrecZvk4ABCTextReplaceItem i;
        i.InitializeForInsert(D->GetABCTextRangeForNote_Duration(NoteAt(D, 3)).StartIndex, QStringLiteral("_"));
        return i;
    }()});
    // The text alone would not show that the mark was understood, so the duration is read from the
    // new model: "4" is a quarter, "4_" an eighth.
    EXPECT_EQ(Eighth->Basic_GetSymbol(3)->GetDuration(), sd8th);
}

// Covers indices that name no symbol: any index in an empty score, a negative one in a filled
// score, and the one just behind the last symbol.
TEST(TextMappingTest, EmptyScoreAndDocumentEnd)
{
    TEditDoc Empty({QString()});
    ASSERT_TRUE(Empty->Basic_IsEmpty());
    // Even without symbols there is a place to type at, a valid range of length 0.
    const TQXRange Insert = Empty->GetABCTextRangeFromBasicIndex(0, true);
    ASSERT_TRUE(Insert.IsValid());
    EXPECT_EQ(Insert.Length, 0);
    // Every index, even a negative one, gives the same insert place of the empty section.
    for (int i : {-1, 0, 5})
    {
        EXPECT_EQ(RangeText(Empty->GetABCTextRangeFromBasicIndex(i, false)), RangeText(Insert)) << i;
        EXPECT_EQ(Empty->GetABCTextInsertPosFromBasicIndex(i), Insert.StartIndex) << i;
    }
    // Text put at that place must be read as part of the voice: "1 2" gives two symbols.
    TrecZvk4ABCTextReplaceItem Item;
    Item.InitializeForInsert(Insert.StartIndex, QStringLiteral("1 2"));
    const TEditDoc Typed = Empty.AppliedDoc({Item});
    EXPECT_EQ(Typed->Basic_GetCount(), 2);
    EXPECT_TRUE(Typed.VoiceIsClean());

    TEditDoc D({cVoice});
    // In a score with symbols a negative index is invalid, whereas the empty score above answers
    // it with its insert place.
    EXPECT_EQ(RangeText(D->GetABCTextRangeFromBasicIndex(-1, true)), QStringLiteral("none"));
    const TQXRange Last = D->GetABCTextRangeFromBasicIndex(9, true);
    // Index 10 equals the symbol count. It stands for the place behind the last symbol and is
    // valid although no symbol has it.
    const TQXRange End = D->GetABCTextRangeFromBasicIndex(10, true);
    EXPECT_EQ(RangeText(End), RangeText(TQXRange(Last.GetEndIndex() + 1, 0)));
    EXPECT_EQ(D->GetABCTextInsertPosFromBasicIndex(10), End.StartIndex);
    D->Selection_Set(D->GetSelectionForAll());
    // Whatever index the caret has after selecting all, the caret form and the index form must
    // name the same place.
    EXPECT_EQ(D->GetABCTextInsertPosFromCaretRightPos(), D->GetABCTextInsertPosFromBasicIndex(D->GetCaretRightPos()));
}

// Both arcs start on note 0, so the start note does not tell their marks apart; the last note
// does. Note 1 closes the "(" at offset 7, note 2 the "{(,1.5}" at offset 0. Notes 1 and 2, a
// reversed pair and a single note have no arc and find nothing.
TEST(TextMappingTest, ArcMarksAreFoundByDepth)
{
    TEditDoc D({cVoice});
    ASSERT_EQ(D->ArcInfoArray.size(), 2);
    struct TCase
    {
        int First;
        int Last;
        bool bFound;
        const char* Start; // relative to symbol First
        const char* End;   // relative to symbol Last
    };
    const TCase Cases[] = {
        {0, 1, true, "7:(", "23:)"},      // the inner arc: the "(" nearest the pitch
        {0, 2, true, "0:{(,1.5}", "1:)"}, // the outer arc: the first mark
        {1, 2, false, "none", "none"},
        {2, 0, false, "none", "none"},
        {1, 1, false, "none", "none"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(testing::Message() << c.First << ".." << c.Last);
        // Declared anew for each case, so that ranges found by the case before cannot pass for
        // this one's result.
        TQXRange Start, End;
        EXPECT_EQ(D->GetABCTextRangeForArc_FromArcBasicIndexRange(c.First, c.Last, Start, End), c.bFound);
        EXPECT_EQ(Relative(D, c.First, Start), QString::fromUtf8(c.Start));
        EXPECT_EQ(Relative(D, c.Last, End), QString::fromUtf8(c.End));
        // A negative result is no index into ArcInfoArray, so such a case ends before the array is
        // read.
        const int Item = D->ArcInfoArray_BasicIndexOf(c.First, c.Last);
        if (!c.bFound || Item < 0)
            continue;
        // From the arc symbol the same marks.
        TQXRange Start2, End2;
        // The second way to the marks starts from the arc's attach index instead of its two notes,
        // and both ways must agree.
        D->GetABCTextRangeForArc_FromArcAttachIndex(D->ArcInfoArray[Item].GetAttachIndex(), Start2, End2);
        EXPECT_EQ(RangeText(Start2), RangeText(Start));
        EXPECT_EQ(RangeText(End2), RangeText(End));
    }
    TQXRange Start, End;
    // No arc has the attach index -1, and both ranges must come back invalid.
    D->GetABCTextRangeForArc_FromArcAttachIndex(-1, Start, End);
    EXPECT_FALSE(Start.IsValid());
    EXPECT_FALSE(End.IsValid());
}

// A slur and a tuplet over the same notes have marks of their own.
TEST(TextMappingTest, ArcsOverTheSameNotesKeepTheirOwnMarks)
{
    // Both arcs run from symbol 0 to symbol 2, so a pair of note indices could not tell them
    // apart. Each arc is therefore asked for by its attach index.
    TEditDoc D({QStringLiteral("{(3}(1_ 2_ 3_)) 4 |")});
    // Two entries are required here because Marks[0] and Marks[1] are read below.
    ASSERT_EQ(D->ArcInfoArray.size(), 2);
    QStringList Marks;
    for (const TrecZvk4ArcInfoItem& Arc : D->ArcInfoArray)
    {
        TQXRange Start, End;
        D->GetABCTextRangeForArc_FromArcAttachIndex(Arc.GetAttachIndex(), Start, End);
        // Both ends go into one string, so two arcs count as different as soon as one of their
        // ends differs.
        Marks << RangeText(Start) + QLatin1Char(' ') + RangeText(End);
    }
    EXPECT_NE(Marks[0], Marks[1]);
    for (const QString& m : Marks)
        EXPECT_FALSE(m.contains(QStringLiteral("none"))) << m.toStdString();
}

// Deleting a note alone would leave the far marks of its arcs without a partner. The array
// therefore holds the note's text and those marks, and deleting them together keeps the remaining
// arcs whole.
TEST(TextMappingTest, DeletingASymbolTakesTheOtherEndsOfItsArcs)
{
    TEditDoc D({cVoice});
    // Note 0 starts both arcs: its text and both end marks, largest start first.
    QStringList Texts;
    // INT_MAX lets the first range pass; after that each start must lie before the previous one.
    // Deleting in this order does not move the ranges still to come.
    int Previous = INT_MAX;
    for (const TQXRange& r : D->GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(0))
    {
        EXPECT_LT(r.StartIndex, Previous);
        Previous = r.StartIndex;
        Texts << D->GetABCText(r);
    }
    // The ")" of note 2 comes first, then that of note 1, then note 0, whose own start marks are
    // part of its text.
    EXPECT_EQ(Texts, QStringList({")", ")", "{(,1.5}(1"}));
    // Index 10 is a place to insert at but holds nothing to delete, so the list is empty, as for
    // -1.
    EXPECT_TRUE(D->GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(10).isEmpty());
    EXPECT_TRUE(D->GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(-1).isEmpty());

    // Note 1 ends the inner arc: with it goes the plain "(" of note 0. Its blank goes too.
    const QList<TQXRange> Ranges = D->GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(1);
    // Note 1 stands behind note 0, so its own text is Ranges[0] and the "(" is Ranges[1].
    ASSERT_EQ(Ranges.size(), 2);
    EXPECT_EQ(Relative(D, 0, Ranges[1]), QStringLiteral("7:("));
    TZvk4ABCTextReplaceItems Items;
    // Taken by value, since the length may be changed below while Ranges is const.
    for (TQXRange r : Ranges)
    {
        // The note's own range grows by the blank behind it; without this, two blanks would be
        // left between "1" and "3)". The "(" sits inside note 0 and has no blank to take along.
        if (r.StartIndex == D->GetABCTextRangeFromBasicIndex(1, true).StartIndex)
            r.Length += 1;
        TrecZvk4ABCTextReplaceItem Item;
        Item.InitializeForDelete(r);
        Items.append(Item);
    }
    const QString NewText = D.Applied(Items);
    EXPECT_EQ(NewText,
              TEditDoc::MakeText({QStringLiteral("{(,1.5}1 3) 4 | 5{C:0.800} {3}2- |{C:1.20}[1 7 |")}, {}, {}));
    const TEditDoc After = TEditDoc::FromText(NewText);
    EXPECT_TRUE(After.VoiceIsClean());
    EXPECT_EQ(After.HalfArcCount(), 0);
    // The arc left over must be the outer one, known by the 1.5 of its "{(,1.5}". That value is
    // exact in binary, so a plain comparison will do.
    ASSERT_EQ(After->ArcInfoArray.size(), 1);
    EXPECT_EQ(After->ArcInfoArray[0].ABCInfo.ExtraVertOffsetCoef, 1.5f);
}

// An arc that lies wholly inside the range goes with the range's text. One that crosses the border
// needs its far mark deleted as well.
TEST(TextMappingTest, DeletingARangeTakesTheOuterEndsOfArcsLeavingIt)
{
    TEditDoc D({cVoice});
    // Notes 0 and 1: the inner arc lies inside; the outer one leaves at note 2.
    const QList<TQXRange> Ranges = D->_GetABCTextRangeArrayFromBasicIndexRange_WithArcAnotherEnds(TQXRange(0, 2));
    ASSERT_EQ(Ranges.size(), 2);
    EXPECT_EQ(D->GetABCText(Ranges[0]), QStringLiteral("{(,1.5}(1 {DunYin}{5}6_.{C:1.500})"));
    EXPECT_EQ(Relative(D, 2, Ranges[1]), QStringLiteral("1:)"));
    // Notes 1 and 2: both arcs start outside, at note 0.
    QStringList Outer;
    // The first entry, the text of the range itself, is skipped. The marks are sorted before the
    // comparison, so their order is left open here.
    for (const TQXRange& r : D->_GetABCTextRangeArrayFromBasicIndexRange_WithArcAnotherEnds(TQXRange(1, 2)).mid(1))
        Outer << Relative(D, 0, r);
    Outer.sort();
    EXPECT_EQ(Outer, QStringList({"0:{(,1.5}", "7:("}));
    EXPECT_TRUE(D->_GetABCTextRangeArrayFromBasicIndexRange_WithArcAnotherEnds(TQXRange(3, 0)).isEmpty());
    // Start 8 and length 5 would end at 13, beyond the 10 symbols. Such a range gives nothing; it
    // is not cut to fit.
    EXPECT_TRUE(D->_GetABCTextRangeArrayFromBasicIndexRange_WithArcAnotherEnds(TQXRange(8, 5)).isEmpty());
}

TEST(TextMappingTest, TextOfARangeJoinedAndUnlocked)
{
    // The "$" counts as a symbol: four on the first line and three on the second make 7.
    TEditDoc D({QStringLiteral("1{C:1.500} 2 | $"), QStringLiteral("3 4{C:0.000} |{c:2}")});
    ASSERT_EQ(D->Basic_GetCount(), 7);
    ASSERT_TRUE(D.VoiceIsClean());
    const TQXRange All(0, 7);
    // The first flag joins the lines: it drops the "$" and puts a blank in front. The second turns
    // the spacings 1.500 and 2 into 0. With both off the text comes as written.
    EXPECT_EQ(D->GetABCTextFromBasicIndexRange(All, false, false),
              QStringLiteral("1{C:1.500} 2 | $ 3 4{C:0.000} |{c:2}"));
    // Lines joined by blanks, locked spacings released, a zero one left as written.
    EXPECT_EQ(D->GetABCTextFromBasicIndexRange(All, true, true), QStringLiteral(" 1{C:0} 2 | 3 4{C:0.000} |{c:0}"));
    // Cut at both ends, inside the lines.
    EXPECT_EQ(D->GetABCTextFromBasicIndexRange(TQXRange::Create2(1, 5), true, false),
              QStringLiteral(" 2 | 3 4{C:0.000}"));
    // Length 0 gives an empty text, and so does a range past the end: 5 and 3 make 8, but there
    // are 7 symbols.
    EXPECT_EQ(D->GetABCTextFromBasicIndexRange(TQXRange(5, 0), true, false), QString());
    EXPECT_EQ(D->GetABCTextFromBasicIndexRange(TQXRange(5, 3), false, false), QString());
    EXPECT_EQ(D->GetABCTextFromBasicIndex(0, true), QStringLiteral("1{C:1.500}"));
}

// Goes from pitches and durations to text, then parses that text in a voice to see that the same
// number of notes and the same bracket come back.
TEST(TextMappingTest, NoteSequencesAndTupletsAreWritten)
{
    // Octave 0 and no accidental, so each pitch is written as its bare digit.
    const auto Pitch = [](TZvk4Digit ADigit) {
        TrecZvk4Pitch p;
        p.Initialize_ToNormalPitch(ADigit, TZvk4Octave(0), ssNone);
        return p;
    };
    const TrecZvk4Pitch C = Pitch(Digit1);
    const TrecZvk4Pitch E = Pitch(Digit3);
    const TrecZvk4Pitch G = Pitch(Digit5);
    struct TCase
    {
        const char* Name;
        QList<QList<TrecZvk4Pitch>> Pitches;
        TZvk4DurationArray Durations;
        bool bTuplet;
        const char* Text;
        int TupletNumber; // of the bracket read back, 0 for none
    };
    // The bracket's number need not be the number of notes: a quarter and an eighth last three
    // eighths, so two notes get "{(3}". In the row before, the leading eighth stays outside and
    // the bracket opens on the first sixteenth.
    const TCase Cases[] = {
        {"plain notes and a chord", {{C}, {C, E, G}, {G}}, {sd4th, sd8th, sd2th}, false, "1[135]_5-", 0},
        {"eighth before a triplet of sixteenths", {{C}, {E}, {G}, {C}}, {sd8th, sd16th, sd16th, sd16th}, true,
         "1_{(3}3__5__1__)", 3},
        {"quarter and eighth as a triplet", {{C}, {E}}, {sd4th, sd8th}, true, "{(3}13_)", 3},
        {"three eighths", {{C}, {E}, {G}}, {sd8th, sd8th, sd8th}, true, "{(3}1_3_5_)", 3},
        {"five sixteenths", {{C}, {E}, {G}, {E}, {C}}, {sd16th, sd16th, sd16th, sd16th, sd16th}, true,
         "{(5}1__3__5__3__1__)", 5},
        {"lengths differ", {{C}, {E}}, {sd8th}, false, "", 0},
        {"nothing", {}, {}, true, "", 0},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const QString Text =
            TZvk4SimpleBuffer::GetABCTextFromPitchesArrayAndDurationArray(c.Pitches, c.Durations, c.bTuplet);
        EXPECT_EQ(Text, QString::fromUtf8(c.Text));
        // The overload for a std::vector must write the same text as the one for
        // TZvk4DurationArray.
        const std::vector<TZvk4Duration> Plain(c.Durations.cbegin(), c.Durations.cend());
        EXPECT_EQ(TZvk4SimpleBuffer::GetABCTextFromPitchesArrayAndDurationArray(c.Pitches, Plain, c.bTuplet), Text);
        // Differing lengths and an empty input give an empty text, which leaves nothing to read
        // back.
        if (Text.isEmpty())
            continue;
        // Written into a voice, the notes read back whole, in one bracket.
        TEditDoc D({Text + QStringLiteral(" |")});
        EXPECT_TRUE(D.VoiceIsClean());
        EXPECT_EQ(D.HalfArcCount(), 0);
        // A chord counts as one note: "1[135]_5-" has five pitches but three notes, one for each
        // entry of Pitches.
        EXPECT_EQ(D->GetNoteCount(TQXRange(0, D->Basic_GetCount())), c.Pitches.size());
        // Checked before entry 0 is read: a tuplet gives one arc, plain notes none.
        ASSERT_EQ(D->ArcInfoArray.size(), c.TupletNumber ? 1 : 0);
        if (c.TupletNumber)
        {
            EXPECT_EQ(D->ArcInfoArray[0].ABCInfo.TupletNumber, c.TupletNumber);
        }
    }
}
