/*
 * Checks how symbols get their durations and how these add up to measure sums, full-beat flags and
 * positions within a song. The tests load tokens, add tuplet arcs if needed, and call
 * RunDurationSteps with a meter before they query the results; the steps read the arcs, so arcs
 * have to be added first. Durations are in quarters. The table-driven part covers the tuplet
 * rules, and the tests after it cover sums, positions, lookup by position and bad indices.
 */
#include "tests/model/ModelFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TupletArc
{
    TQXRange Range;
    int Number;
    // 0 means that no total was written and the meter decides; any other value is the number of
    // written units that the tuplet fills.
    int Total;
};

struct TupletCase
{
    const char* Name;
    const char* Tokens;
    std::vector<TupletArc> Arcs;
    TrecZvk4Meter Meter;
    std::vector<float> DVs;  // per basic symbol
    float FirstMeasureSum;
};

// GoogleTest finds this function by name and prints the case's name with it; otherwise a failure
// would show the raw bytes of the struct.
void PrintTo(const TupletCase& c, std::ostream* os)
{
    *os << c.Name;
}

class TupletDVTest : public ::testing::TestWithParam<TupletCase>
{
};

TEST_P(TupletDVTest, NotesGetTheTupletRuleAndMeasuresTheirSums)
{
    const TupletCase& c = GetParam();
    TTestModel m(QString::fromUtf8(c.Tokens));
    for (const TupletArc& a : c.Arcs)
        AddTuplet(*m, a.Range, a.Number, a.Total);
    RunDurationSteps(*m, c.Meter);

    ASSERT_EQ(m->Basic_GetCount(), int(c.DVs.size()));
    for (int i = 0; i < m->Basic_GetCount(); ++i)
        EXPECT_NEAR(m->Basic_GetDV(i), c.DVs[std::size_t(i)], 0.01) << c.Name << " symbol " << i;
    ASSERT_FALSE(m->MeasureInfoArray.isEmpty());
    EXPECT_NEAR(m->MeasureInfoArray[0].DVSum, c.FirstMeasureSum, 0.01) << c.Name;
}

const TrecZvk4Meter M44 = TrecZvk4Meter::Create(4, 4);
const TrecZvk4Meter M68 = TrecZvk4Meter::Create(6, 8);
// One note of an eighth triplet: three of them fill one quarter.
constexpr float T = 1.0f / 3.0f;

// Three eighths in the time of two give 0.5 * 2 / 3 = 1/3 each, and five sixteenths in the time of
// four give 0.25 * 4 / 5 = 0.2. In 6/8 a duplet takes the time of three, 0.5 * 3 / 2 = 0.75, but a
// triplet keeps 1/3, so its measure sums to 2.5. A written total of 4 over two eighths gives 0.5 *
// 4 / 2 = 1. A number that is no usable tuplet leaves the written value, and an arc with an empty
// or overlong range is skipped without stopping the ones after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TupletDVTest,
    ::testing::Values(
        TupletCase{"triplet of eighths in 4/4", "1e 2e 3e 4 5 6 |", {{TQXRange(0, 3), 3, 0}}, M44,
                   {T, T, T, 1, 1, 1, 0}, 4.0f},
        TupletCase{"triplet of quarters", "1 2 3 4 4 |", {{TQXRange(0, 3), 3, 0}}, M44,
                   {2 * T, 2 * T, 2 * T, 1, 1, 0}, 4.0f},
        TupletCase{"quintuplet of sixteenths", "1s 2s 3s 4s 5s 6 6 6 |", {{TQXRange(0, 5), 5, 0}}, M44,
                   {0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 1, 1, 1, 0}, 4.0f},
        TupletCase{"triplet in 6/8 keeps a third", "1e 2e 3e 4e 5e 6e |", {{TQXRange(0, 3), 3, 0}}, M68,
                   {T, T, T, 0.5f, 0.5f, 0.5f, 0}, 2.5f},
        TupletCase{"duplet in 6/8 takes three quarters", "1e 2e 3e 4e 5e |", {{TQXRange(0, 2), 2, 0}}, M68,
                   {0.75f, 0.75f, 0.5f, 0.5f, 0.5f, 0}, 3.0f},
        TupletCase{"written total is kept in 6/8", "1e 2e 3e 4e |", {{TQXRange(0, 2), 2, 4}}, M68,
                   {1.0f, 1.0f, 0.5f, 0.5f, 0}, 3.0f},
        TupletCase{"tuplet number 120 falls back to the written value", "1e 2e 3e 4 |",
                   {{TQXRange(0, 3), 120, 0}}, M44, {0.5f, 0.5f, 0.5f, 1, 0}, 2.5f},
        TupletCase{"an empty arc does not stop later tuplets", "1e 2e 3e 4 | 1e 2e 3e |",
                   {{TQXRange(0, 0), 3, 0}, {TQXRange::Invalid(), 3, 0}, {TQXRange(5, 3), 3, 0}}, M44,
                   {0.5f, 0.5f, 0.5f, 1, 0, T, T, T, 0}, 2.5f},
        TupletCase{"an arc past the end is skipped", "1e 2e 3e |", {{TQXRange(2, 9), 3, 0}, {TQXRange(0, 3), 3, 0}},
                   M44, {T, T, T, 0}, 1.0f},
        TupletCase{"barlines, texts and returns take no time", "M 1 T 2h | $", {}, M44, {0, 1, 0, 2, 0, 0}, 3.0f}),
    [](const ::testing::TestParamInfo<TupletCase>& info) { return "case" + std::to_string(info.index); });

TEST(DurationsTest, CorrectedMeasureIsResummedWithFullBeatFlags)
{
    // 6/8: a duplet fills the first dotted-quarter group.
    TTestModel m("1e 2e 3e 4e 5e |");
    AddTuplet(*m, TQXRange(0, 2), 2, 0);
    RunDurationSteps(*m, TrecZvk4Meter::Create(6, 8));
    // Sums of what comes before each symbol. The two duplet notes of 0.75 reach 1.5, so note 2
    // starts the second group; without the tuplet correction it would start at 1.
    const float Before[] = {0.0f, 0.75f, 1.5f, 2.0f, 2.5f, 3.0f};
    const bool FullBefore[] = {true, false, true, false, false, true};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_NEAR(m->Basic_GetDVSumWithinMeasure_Before(i), Before[i], 0.01) << i;
        EXPECT_EQ(m->Basic_GetCalcInfoPtr(i)->DV.bAtFullBeat_Before, FullBefore[i]) << i;
    }
    // The second duplet note ends at 1.5, on the group boundary, so the flag after it is set
    // although the one before it is not.
    EXPECT_TRUE(m->Basic_GetCalcInfoPtr(1)->DV.bAtFullBeat_After);
}

TEST(DurationsTest, PositionsWithinSongRestartAtEachSong)
{
    //                0 1 2  3 4 5  6   7 8  9 10
    TTestModel m("M 1 2e T 3 | $$ M 5h T 6");
    RunDurationSteps(*m, TrecZvk4Meter::Create(4, 4));
    ASSERT_EQ(m->SectionInfo_GetCount(), 2);
    // The "$$" at 6 still belongs to the first song and stands at its end, 2.5; the meter after it
    // starts again at 0. Texts and meters share the place of the note that follows.
    const float Pos[] = {0, 0, 1, 1.5f, 1.5f, 2.5f, 2.5f, 0, 0, 2, 2};
    for (int i = 0; i < m->Basic_GetCount(); ++i)
        EXPECT_NEAR(m->Basic_GetDVPosWithinSong(i), Pos[i], 0.01) << i;
    // The meter at the song start answers the first note's place; the text keeps its own.
    EXPECT_NEAR(m->Basic_GetCalcInfoPtr(7)->DV.DVPosWithinSong, 0.0f, 0.01);
    EXPECT_NEAR(m->Basic_GetDVSum(TQXRange(0, 7)), 2.5f, 0.01);
    // A range that runs past the end sums to 0; it is not cut down to the symbols that exist.
    EXPECT_EQ(m->Basic_GetDVSum(TQXRange(0, 99)), 0.0f);
}

TEST(DurationsTest, SymbolBeforeNoNoteInItsSongAnswersZero)
{
    // The text after the last note of song 0 must not borrow the first note of song 1.
    TTestModel m("1 2 T $$ 3");
    // A value that no symbol of the first song has: if the search for a following note ran across
    // the break, 7 would show up in the answers below.
    m->Basic_GetCalcInfoPtr(4)->DV.DVPosWithinSong = 7.0f;
    EXPECT_EQ(m->Basic_GetDVPosWithinSong(2), 0.0f);
    EXPECT_EQ(m->Basic_GetDVPosWithinSong(3), 0.0f);
}

TEST(DurationsTest, FindNoteFromMeasureAndDVCoversDashes)
{
    TTestModel m("1 5H |");
    RunDurationSteps(*m, TrecZvk4Meter::Create(4, 4));
    struct Case
    {
        float Pos;
        int Note;
        int RightLine;
    };
    const Case Cases[] = {{0.0f, 0, -1}, {1.0f, 1, -1}, {2.0f, 1, 0}, {3.0f, 1, 1}, {1.5f, -1, -1}, {4.0f, -1, -1}};
    for (const Case& c : Cases)
    {
        int RightLine = 99;
        EXPECT_EQ(m->Basic_FindNote_FromMeasureAndDV(0, c.Pos, RightLine), c.Note) << c.Pos;
        EXPECT_EQ(RightLine, c.RightLine) << c.Pos;
    }
    int RightLine = 99;
    EXPECT_EQ(m->Basic_FindNote_FromMeasureAndDV(1, 0.0f, RightLine), -1);
    // The output is reset to -1 even when the measure does not exist, so an old value cannot pass
    // for a dash.
    EXPECT_EQ(RightLine, -1);
    EXPECT_EQ(m->Basic_FindNote_FromMeasureAndDV(-1, 0.0f, RightLine), -1);
}

TEST(DurationsTest, QueriesAnswerZeroForBadIndices)
{
    TTestModel m("1 2 |");
    RunDurationSteps(*m, TrecZvk4Meter::Create(4, 4));
    // 3 is the first index past the end. The smallest int is written as a subtraction because
    // 2147483648 does not fit in an int before the minus sign is applied.
    for (int i : {-1, 3, -2147483647 - 1, 2147483647})
    {
        EXPECT_EQ(m->Basic_GetDV(i), 0.0f);
        EXPECT_EQ(m->Basic_GetDVSumWithinMeasure_Before(i), 0.0f);
        EXPECT_EQ(m->Basic_GetDVPosWithinSong(i), 0.0f);
        EXPECT_EQ(m->Basic_GetGraceCount(i), 0);
        EXPECT_EQ(m->Measure_IndexOf_FromBasicIndex(i), -1);
        EXPECT_EQ(m->SectionInfo_IndexOf_FromBasicIndex(i), -1);
    }
    EXPECT_EQ(m->Basic_GetDVSum(TQXRange(1, 0)), 0.0f);
    EXPECT_EQ(m->Basic_GetDVSum(TQXRange(2, -2)), 0.0f);
}

} // namespace
