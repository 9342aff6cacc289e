// The note sounding at a play position along the play order, and where a horizontal bar starts.

#include "model/TrecNoteInfoForContinueScrollInfo.h"
#include "tests/layout/StructureDocFixture.h"

#include <gtest/gtest.h>

namespace
{

// The play order and its start, restored afterwards.
class PlayPositionTest : public ::testing::Test
{
protected:
    // The play order is a global record that the note search reads, so without this reset one
    // test's order would still apply in the next.
    void TearDown() override { NoteInfoForContinueScrollInfo_Current() = TrecNoteInfoForContinueScrollInfo(); }

    // AFirstNoteDV is the position where the first note sounds, that is, the length of the
    // count-in before it. The other fields of the record are left alone.
    static void SetPlayOrder(float AFirstNoteDV, const QList<TQXRange>& ARanges)
    {
        TrecNoteInfoForContinueScrollInfo& Info = NoteInfoForContinueScrollInfo_Current();
        Info.DVEscaped_ForFirstNote = AFirstNoteDV;
        Info.RepeatMeasureRangeArray = ARanges;
    }

    // The k-th symbol of a measure.
    static int At(const TZvk4SimpleBuffer& M, int AMeasure, int k)
    {
        // Counts basic symbols from the measure's start, barlines included, without checking that
        // k stays inside the measure.
        return M.Measure_GetBasicIndexRange(AMeasure).StartIndex + k;
    }
};

struct TFound
{
    int Note;
    float AtNote;
    int HorzBarLeft;
};

TFound Find(const TZvk4SimpleBuffer& M, float E, int APart)
{
    // Starting at -2 keeps an output that was never written apart from -1, which means that
    // nothing was found.
    TFound r{-2, -2, -2};
    M.FindNote_FromEscapedDV(E, APart, r.Note, r.AtNote, r.HorzBarLeft);
    return r;
}

} // namespace

// Two lines; one count-in measure, then measures 0 and 1, and again 1 and 2 (the second line).
TEST_F(PlayPositionTest, WalksThePlayOrderWithItsRepeats)
{
    TStructureDoc D{QStringList{"1 2 3 4 | 5- 6 7 | $", "1' 2' 3' 4' |"}};
    const TZvk4SimpleBuffer& M = *D;
    ASSERT_EQ(M.Measure_GetCount(), 3);
    ASSERT_EQ(M.Measure_GetLineIndex(2), 1);
    ASSERT_TRUE(M.Basic_IsNote(At(M, 1, 0)));
    // The measures are played as 0, 1, 1, 2 and take four quarters each, so they start at 4, 8, 12
    // and 16 and the order ends at 20. Position 13 is therefore one quarter into the half note
    // that opens the second pass of measure 1.
    SetPlayOrder(4.0f, {TQXRange::Create2(0, 1), TQXRange::Create2(1, 2)});
    const int Bar0 = M.Measure_GetLastBasicIndex(0);
    struct TCase
    {
        const char* Name;
        float E;
        int Measure, k; // expected note: symbol k of the measure, or measure -1 for none
        float AtNote;
        int HorzBarLeft; // -1 none, -2 the first barline, else that basic index
    };
    // A note owns its start but not its end: 5.0 is already the second note, and 20.0 is past the
    // last one. The horizontal bar starts at symbol 0 in the first pass. In the repeat, which
    // begins with measure 1, it starts at the barline before that measure, and on the second line
    // at that line's first symbol.
    const TCase Cases[] = {
        {"in the count-in", 3.99f, -1, 0, 0, -1},
        {"first note", 4.0f, 0, 0, 0, 0},
        {"boundary between two notes", 5.0f, 0, 1, 0, 0},
        {"inside a note", 5.5f, 0, 1, 0.5f, 0},
        {"half note, first pass", 9.0f, 1, 0, 1.0f, 0},
        {"after the half note", 10.0f, 1, 1, 0, 0},
        {"half note, second pass", 13.0f, 1, 0, 1.0f, -2},
        {"next line after the repeat", 16.0f, 2, 0, 0, At(M, 2, 0)},
        {"last note", 19.99f, 2, 3, 0.99f, At(M, 2, 0)},
        {"beyond the play order", 20.0f, -1, 0, 0, -1},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TFound f = Find(M, c.E, 0);
        EXPECT_EQ(f.Note, c.Measure < 0 ? -1 : At(M, c.Measure, c.k));
        EXPECT_NEAR(f.AtNote, c.AtNote, 1e-4f);
        EXPECT_EQ(f.HorzBarLeft, c.HorzBarLeft == -2 ? Bar0 : c.HorzBarLeft);
    }
}

TEST_F(PlayPositionTest, EmptyOrBadPlayOrderFindsNothing)
{
    TStructureDoc D{QStringList{"1 2 3 4 |"}};
    struct TCase
    {
        const char* Name;
        QList<TQXRange> Ranges;
        int Note;
    };
    // Skipped ranges take no time, so in the second case measure 0 still starts at 0 and position
    // 1.0 is its second note, basic index 1.
    const TCase Cases[] = {
        {"empty", {}, -1},
        {"invalid and empty ranges skipped", {TQXRange::Invalid(), TQXRange(0, 0), TQXRange(0, 1)}, 1},
        {"a system measure beyond the song", {TQXRange(5, 1)}, -1},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        SetPlayOrder(0.0f, c.Ranges);
        EXPECT_EQ(Find(*D, 1.0f, -1).Note, c.Note);
    }
}

// The kept steps follow the record: a range changed in place, a new start, a reset.
TEST_F(PlayPositionTest, AChangedPlayOrderIsNoticed)
{
    TStructureDoc D{QStringList{"1 2 3 4 | 5 6 7 1' |"}};
    const TZvk4SimpleBuffer& M = *D;
    SetPlayOrder(0.0f, {TQXRange::Create2(0, 1)});
    EXPECT_EQ(Find(M, 4.0f, 0).Note, At(M, 1, 0));
    // Changes the entry without changing the number of ranges, so comparing the list's size alone
    // would miss it. Measure 1 now plays from 0 to 4, and position 4 is past the end.
    NoteInfoForContinueScrollInfo_Current().RepeatMeasureRangeArray[0] = TQXRange::Create2(1, 1);
    EXPECT_EQ(Find(M, 0.0f, 0).Note, At(M, 1, 0));
    EXPECT_EQ(Find(M, 4.0f, 0).Note, -1);
    // Moves the start alone: measure 1 now runs from 2 to 6, so position 4 is its third note. The
    // measure 0 appended next follows at 6.
    NoteInfoForContinueScrollInfo_Current().DVEscaped_ForFirstNote = 2.0f;
    EXPECT_EQ(Find(M, 4.0f, 0).Note, At(M, 1, 2));
    NoteInfoForContinueScrollInfo_Current().RepeatMeasureRangeArray.append(TQXRange::Create2(0, 0));
    EXPECT_EQ(Find(M, 6.0f, 0).Note, At(M, 0, 0));
}

// Two braced lines: part 0 in quarters, part 1 in half and whole notes.
TEST_F(PlayPositionTest, MultiPartSongFollowsThePart)
{
    TStructureDoc D{QStringList{"1 2 3 4 | 5 6 7 1' | $", "1- 2- | 3--- |"}};
    AddBrace(*D, 0, 0, 1);
    // The brace is added after the build, so the systems must be built again before the two lines
    // count as two parts of one system.
    RebuildSystems(*D);
    const TZvk4SimpleBuffer& M = *D;
    ASSERT_EQ(M.System_GetPartsCount_FromSystemLineIndex(0), 2);
    ASSERT_EQ(M.GetSystemMeasureCount(), 2);
    const int P1m0 = M.System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(0, 1);
    const int P1m1 = M.System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(1, 1);
    ASSERT_GE(P1m0, 0);
    SetPlayOrder(0.0f, {TQXRange::Create2(0, 1)});
    struct TCase
    {
        const char* Name;
        int Part;
        float E;
        int Measure, k;
        float AtNote;
    };
    // The play order counts system measures, which each part maps to measures of its own line. At
    // 2.5 part 0 is half a quarter into its third note, while part 1 is as far into its second
    // half note, begun at 2. At 7.0 the whole note begun at 4 has sounded for three quarters.
    const TCase Cases[] = {
        {"every part reads part 0", -1, 2.5f, 0, 2, 0.5f},
        {"part 0", 0, 6.0f, 1, 2, 0},
        {"part 1 half note", 1, 2.5f, P1m0, 1, 0.5f},
        {"part 1 whole note", 1, 7.0f, P1m1, 0, 3.0f},
        {"a part without measures reads part 0", 3, 5.0f, 1, 1, 0},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TFound f = Find(M, c.E, c.Part);
        EXPECT_EQ(f.Note, At(M, c.Measure, c.k));
        EXPECT_NEAR(f.AtNote, c.AtNote, 1e-4f);
    }
}

// One count-in measure: the counter shows in the first half of each beat only.
TEST_F(PlayPositionTest, CountInCounter)
{
    struct TCase
    {
        const char* Name;
        TrecZvk4Meter Meter;
        float E;
        int Forward, Backward;
    };
    const TrecZvk4Meter M34 = TrecZvk4Meter::Create(3, 4);
    const TrecZvk4Meter M68 = TrecZvk4Meter::Create(6, 8);
    // Positions are in quarters. Forward numbers the beats from 0 and Backward tells how many are
    // still to come, so while the counter shows they add up to the beats less one. In 6/8 a beat
    // is half a quarter, so position 1.0 is beat 2 with 3 left. A meter with 0 beats is counted as
    // four quarters, which makes position 3.0 the last beat.
    const TCase Cases[] = {
        {"3/4 first beat", M34, 0.0f, 0, 2},
        {"3/4 first beat, second half", M34, 0.5f, -1, -1},
        {"3/4 second beat", M34, 1.2f, 1, 1},
        {"3/4 second beat, second half", M34, 1.7f, -1, -1},
        {"3/4 third beat", M34, 2.49f, 2, 0},
        {"after the count-in", M34, 3.0f, -1, -1},
        {"before the start", M34, -0.1f, -1, -1},
        {"6/8 counts eighths", M68, 1.0f, 2, 3},
        {"free beat counts 4/4", TrecZvk4Meter::Create(0, 4), 3.0f, 3, 0},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TrecNoteInfoForContinueScrollInfo Info;
        Info.PrepareBeat_Meter = c.Meter;
        Info.PrepareBeat_MeasureCount = 1;
        EXPECT_EQ(Info.GetPrepareCounterInfoFromEscapedDV(c.E, false), c.Forward);
        EXPECT_EQ(Info.GetPrepareCounterInfoFromEscapedDV(c.E, true), c.Backward);
    }
}
