/*
 * Checks the index-based queries on the model's basic symbol buffer. The tests load a small
 * TTestModel from a token string, where each token becomes one symbol, and set by hand whatever
 * else a query reads: accompaniment ranges, measures or accidental offsets. They then compare the
 * answers. The rule behind many cases is that a position outside the buffer gives a neutral answer
 * (null, false, 0 or -1), while a few range calls clip to the symbols that exist.
 */
#include "tests/model/ModelFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

TEST(BasicAccessTest, EmptyBufferAnswersNone)
{
    TTestModel m;
    EXPECT_EQ(m->Basic_GetLast(), -1);
    // Index 0 equals the count here, but an empty buffer has no document end; with three symbols,
    // index 3 does count as the end, as RangeChecks shows.
    EXPECT_FALSE(m->Basic_IsDocEnd(0));
    EXPECT_TRUE(m->IsEmpty_Basic());
    EXPECT_TRUE(m->IsEmpty_Basic_2());
    EXPECT_TRUE(m->IsEmpty_All());
    EXPECT_EQ(m->_GetABCTextInsertPosFromBufferInsertPos(0), -1);
    EXPECT_EQ(m->GetNoteCount(TQXRange(0, 1)), 0);
}

TEST(BasicAccessTest, OneReturnIsEmptyOnlyForTheSecondTest)
{
    TTestModel m("$");
    EXPECT_FALSE(m->IsEmpty_Basic());
    EXPECT_TRUE(m->IsEmpty_Basic_2());
    TTestModel n("$ 1");
    EXPECT_FALSE(n->IsEmpty_Basic_2());
}

TEST(BasicAccessTest, EveryQueryChecksItsIndex)
{
    TTestModel m("1 | ( 0 ) $");
    // Covers the two markers and the rest between them (2..4), so the accompaniment queries have a
    // range to search and a false answer comes from the index alone.
    m->AccompMarkerRangeArray.append(TQXRange(2, 3));
    // Six symbols make 0..5 valid, so 6 is the first index past the end; the two int limits would
    // expose arithmetic done on an index before it is checked.
    for (int i : {-1, 6, 7, INT_MIN, INT_MAX})
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(m->Basic_GetSymbol(i), nullptr);
        EXPECT_EQ(m->Basic_GetCalcInfoPtr(i), nullptr);
        EXPECT_EQ(m->Basic_GetSymbolType(i), sbstNone);
        EXPECT_FALSE(m->Basic_IsNote(i));
        EXPECT_FALSE(m->Basic_IsNoteOrBarline(i));
        EXPECT_FALSE(m->Basic_IsReturn(i));
        EXPECT_FALSE(m->Basic_IsAccompMarker_Start(i));
        EXPECT_FALSE(m->Basic_IsHided(i));
        EXPECT_FALSE(m->Basic_IsWithRightline(i));
        EXPECT_FALSE(m->Basic_IsNote_Rest(i));
        EXPECT_FALSE(m->Basic_IsNote_NotRest(i));
        EXPECT_FALSE(m->Basic_IsChord(i));
        EXPECT_EQ(m->Basic_GetUnderlineCount(i), 0);
        EXPECT_FALSE(m->Basic_IsAccomp(i));
        // Starts at a value other than -1 so the check below proves that the call writes End even
        // when it answers false.
        int End = 5;
        EXPECT_FALSE(m->Basic_IsAccompStart(i, End));
        EXPECT_EQ(End, -1);
        EXPECT_EQ(m->Basic_GetAccidental(i), ssNone);
        EXPECT_EQ(m->Basic_GetKey(i), 0);
        EXPECT_EQ(m->Basic_GetAW(i), 0.0f);
        EXPECT_EQ(m->Basic_GetFirstNoteFrom(i), -1);
        TrecZvk4SymbolBufferIndex b;
        b.InitializeToAttach(i);
        EXPECT_EQ(m->GetSymbolFromSymbolBufferIndex(b), nullptr);
        b.InitializeToPage(i);
        EXPECT_EQ(m->GetSymbolFromSymbolBufferIndex(b), nullptr);
    }
}

TEST(BasicAccessTest, RangeChecks)
{
    TTestModel m("1 2 3");
    struct Case
    {
        TQXRange Range;
        bool Valid;
    };
    // A range is valid when it holds at least one symbol and ends inside the buffer: start 2 with
    // length 1 ends on the last symbol, while start 2 with length 2 would need index 3.
    const Case Cases[] = {{TQXRange(0, 3), true},  {TQXRange(2, 1), true},  {TQXRange(1, 0), false},
                          {TQXRange(2, 2), false}, {TQXRange(-1, 2), false}, {TQXRange(1, -1), false}};
    for (const Case& c : Cases)
    {
        EXPECT_EQ(m->Basic_CheckIndex(c.Range), c.Valid) << c.Range.StartIndex << "," << c.Range.Length;
        // All three symbols are notes, so the note count equals the length. A range that runs over
        // the end counts 0 and is not clipped.
        EXPECT_EQ(m->GetNoteCount(c.Range), c.Valid ? c.Range.Length : 0);
    }
    EXPECT_TRUE(m->Basic_IsDocEnd(3));
    EXPECT_FALSE(m->Basic_IsDocEnd(2));
    EXPECT_TRUE(m->Basic_IsLast(2));
    // A null symbol is refused with -1 and the count must stay at 3, so no empty slot gets into
    // the buffer.
    EXPECT_EQ(m->Basic_AddItem(nullptr), -1);
    EXPECT_EQ(m->Basic_GetCount(), 3);
}

TEST(BasicAccessTest, KindsOfASequenceOfBarlinesAndReturns)
{
    //             0 1 2 3 4  5 6 7 8
    TTestModel m("1 | 0 M $ T ( 2e )");
    const std::vector<TZvk4SymbolType> Types = {sbstNote,   sbstBarline, sbstNote,         sbstMeter,       sbstReturn,
                                                sbstText,   sbstAccompMarker, sbstNote, sbstAccompMarker};
    ASSERT_EQ(m->Basic_GetCount(), int(Types.size()));
    for (int i = 0; i < m->Basic_GetCount(); ++i)
    {
        EXPECT_EQ(m->Basic_GetSymbolType(i), Types[std::size_t(i)]) << i;
        // Loading tokens sets kinds and underlines but no durations; these stay 0 until the
        // duration steps run, even for the underlined note at 7.
        EXPECT_EQ(m->Basic_GetSymbol(i)->CalcInfo.DV.DV, 0.0f);
    }
    EXPECT_TRUE(m->Basic_IsNote_1to7(0));
    EXPECT_TRUE(m->Basic_IsNote_Rest(2));
    EXPECT_FALSE(m->Basic_IsNote_1to7(2));
    EXPECT_TRUE(m->Basic_IsNote_NotRest(7));
    EXPECT_EQ(m->Basic_GetUnderlineCount(7), 1);
    EXPECT_TRUE(m->Basic_IsAccompMarker_Start(6));
    EXPECT_FALSE(m->Basic_IsAccompMarker_End(6));
    EXPECT_TRUE(m->Basic_IsAccompMarker_End(8));
    EXPECT_EQ(TZvk4SimpleBuffer::GetSymbolTypeName_FromSymbol(m->Basic_GetSymbol(4)), QStringLiteral("段落标记(回车)"));
    EXPECT_EQ(TZvk4SimpleBuffer::GetSymbolTypeName(sbstKeySignature), QString());
    EXPECT_EQ(TZvk4SimpleBuffer::GetSymbolTypeName_FromSymbol(nullptr), QString());
}

TEST(BasicAccessTest, NoteOffsetCountsNotesPassed)
{
    //             0 1 2 3 4 5
    TTestModel m("1 2 | 3 4 5");
    EXPECT_EQ(m->Basic_GetNoteOffset(5, 5), 0);
    // The start is left out and the target is counted: going from 1 to 4 passes the barline at 2
    // and counts notes 3 and 4. Going backwards gives the same number with a minus sign.
    EXPECT_EQ(m->Basic_GetNoteOffset(1, 4), 2);
    EXPECT_EQ(m->Basic_GetNoteOffset(4, 1), -2);
    // A start before the buffer leaves notes 0 and 1 both to be passed, hence 2.
    EXPECT_EQ(m->Basic_GetNoteOffset(-5, 1), 2);
    // Far-away positions count only the notes that exist, and return at once.
    EXPECT_EQ(m->Basic_GetNoteOffset(INT_MIN, INT_MAX), 5);
    EXPECT_EQ(m->Basic_GetNoteOffset(INT_MAX, INT_MIN), -5);
    EXPECT_EQ(m->Basic_GetArcsTop(TQXRange(-3, INT_MAX)), 0.0f);
    // 4 + INT_MAX does not fit in an int, so the end must be clipped without forming that sum.
    // Symbol 5 moves and symbol 3, before the range, stays.
    m->Basic_OffsetSymbols(TQXRange(4, INT_MAX), TGPPointF(1.0f, 2.0f));
    EXPECT_EQ(m->Basic_GetSymbol(5)->Pos().Y, 2.0f);
    EXPECT_EQ(m->Basic_GetSymbol(3)->Pos().Y, 0.0f);
}

TEST(BasicAccessTest, NoteIndexAtMeasureCountsOnlyNotesOfTheMeasure)
{
    //             0 1 2 3 4 5
    TTestModel m("1 2 | T 3 4");
    CutMeasures(*m, TrecZvk4Meter::Create(4, 4));
    // The barline closes the first measure, so counting restarts after it. The text at 3 is no
    // note and gets -1, and it does not use up a number: the note at 4 is still 0.
    const int Expected[] = {0, 1, -1, -1, 0, 1};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(m->Basic_GetNoteIndexAtMeasure(i), Expected[i]) << i;
    EXPECT_EQ(m->Basic_GetNoteIndexAtMeasure(6), -1);
    // The answer depends on the measure table, so without it even a valid note has no place in a
    // measure.
    m->MeasureInfoArray.clear();
    EXPECT_EQ(m->Basic_GetNoteIndexAtMeasure(0), -1);
}

TEST(BasicAccessTest, AccompanimentStartIsTheFirstNoteOfThePassage)
{
    //             0 1 2 3 4 5 6 7 8
    TTestModel m("1 ( 0 2 ) 3 ( 4 )");
    m->AccompMarkerRangeArray = {TQXRange(1, 4), TQXRange(6, 3)};
    struct Case
    {
        int Index;
        bool Start;
        int End;
        bool Accomp;
    };
    // In the passage 1..4 both the opening marker and the first note after it count as the start
    // and report the closing marker's index as End. The second note, at 3, is inside the passage
    // but is no start, so its End is -1.
    const Case Cases[] = {{0, false, -1, false}, {2, true, 4, true},   {3, false, -1, true},
                          {5, false, -1, false}, {7, true, 8, true},  {1, true, 4, true}};
    for (const Case& c : Cases)
    {
        int End = 99;
        EXPECT_EQ(m->Basic_IsAccompStart(c.Index, End), c.Start) << c.Index;
        EXPECT_EQ(End, c.End) << c.Index;
        EXPECT_EQ(m->Basic_IsAccomp(c.Index), c.Accomp) << c.Index;
    }
}

TEST(BasicAccessTest, RealPitchFollowsTheAccidentalOffsetExceptForChords)
{
    TTestModel m("1 2 3");
    auto* Chord = static_cast<TTestSymbol*>(m->Basic_GetSymbol(2));
    TrecZvk4Pitch a, b;
    a.Initialize_ToNormalPitch(Digit3, 0, 1);
    b.Initialize_ToNormalPitch(Digit5, 0, 0);
    // Two main pitches make symbol 2 a chord; the first of them carries the sharp that the checks
    // below expect.
    Chord->Note.SetPitches_Main({a, b});
    m->Basic_GetCalcInfoPtr(0)->AccidentalOffset = 1;
    m->Basic_GetCalcInfoPtr(1)->AccidentalOffset = -1;
    // Would turn the chord's pitch flat if the offset were applied to chords; the real pitch must
    // stay sharp, as written.
    m->Basic_GetCalcInfoPtr(2)->AccidentalOffset = -1;
    EXPECT_EQ(m->Basic_GetRealPitch(0).Accidental, ssSharp);
    EXPECT_EQ(m->Basic_GetRealPitch(1).Accidental, ssFlat);
    ASSERT_TRUE(m->Basic_IsChord(2));
    EXPECT_EQ(m->Basic_GetRealPitch(2).Accidental, ssSharp);
    // The offset changes only the real pitch: the written accidental of note 0 is still none,
    // which is why it also differs from the chord's.
    EXPECT_EQ(m->Basic_GetAccidental(0), ssNone);
    EXPECT_TRUE(m->Basic_AccidentalIsSharpOrFlat(2));
    EXPECT_FALSE(m->Basic_WithSameAccidental(0, 2));
}

} // namespace
