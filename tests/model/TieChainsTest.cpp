/*
 * Checks how a run of tied notes is followed from the end of one line to the same part's line in
 * the next system. Most tests build a small two-part score from text, divide it into lines and
 * systems, hang arc halves on chosen notes and then ask the model for chains, line-end arcs or
 * durations. Symbols are addressed by their index in the whole score, so the expected numbers
 * follow the index table above Voice. The last test uses tiny scores instead and settles when two
 * neighbours count as one pitch.
 */
#include "tests/model/ModelDocFixture.h"

#include "symbols/TZvk4SymbolAttachArc.h"
#include "symbols/TrecZvk4AttachBufferItem.h"

#include <gtest/gtest.h>

namespace {

// Two parts per system: part 0 of the first system ends with a tie that a free-standing arc
// continues from its last note to the first note of part 0 in the next system.
//   line 0 (system 0, part 0): 0:1 1:3 2:3 3:| 4:$
//   line 1 (system 0, part 1): 5:5 6:5 7:5 8:| 9:$
//   line 2 (system 1, part 0): 10:x 11:x 12:2 13:| 14:$
//   line 3 (system 1, part 1): 15:5 16:5 17:5 18:|
QString Voice(const char* ALine2Pitch)
{
    const QString p = QString::fromLatin1(ALine2Pitch);
    return QStringLiteral("1 (3 3) |\r$\r5 5 5 |\r$\r(%1 %1) 2 |\r$\r5 5 5 |").arg(p);
}

// Hangs one half of a free-standing arc on the symbol at ABasicIndex. The tests put lscsLeft on
// note 2, where the arc leaves its line, and lscsRight on note 10, where it arrives. A failed
// ASSERT ends just this helper; the calling test goes on without the arc.
void AddAttachArcHalf(TZvk4SimpleBuffer& M, int ABasicIndex, TZvk4LineSymbolContinueStyle ASide)
{
    TrecZvk4SymbolAttachArc Rec;
    Rec.SetToDefault(ASide, false);
    TrecZvk4AttachBufferItem Item;
    Item.Initialize(ABasicIndex);
    Item.Symbol = std::make_unique<TZvk4SymbolAttachArc>(Rec);
    Item.Symbol->Update(false);
    ASSERT_GE(M.Attach_AddItem(Item), 0);
}

struct ChainCase
{
    const char* Name;
    const char* Line2Pitch;
    bool bRightHalf;
    int Start;
    // Last index the search may reach, itself included: 10 cuts the second range to 10..10, while
    // 100 lies past the 19 symbols and cuts nothing.
    int Max;
    bool bResult;
    // Expected ranges as text, with "none" for an invalid one. A failed search has to leave both
    // invalid; a chain that stays in the first line leaves the second invalid.
    const char* Range1;
    const char* Range2;
};

class TieChainAcrossLinesTest : public ::testing::TestWithParam<ChainCase>
{
};

TEST_P(TieChainAcrossLinesTest, FollowsTheTiesIntoTheNextSystem)
{
    const ChainCase& c = GetParam();
    TDocModel m(Voice(c.Line2Pitch));
    ASSERT_FALSE(m->BuildFailed());
    // The indexes in the cases hold only while the text parses into exactly the symbols 0 to 18.
    ASSERT_EQ(m->Basic_GetCount(), 19);
    SetLinesAndSystems(*m, 2);
    // The left half is there in every case and the right one is optional, so the case without it
    // shows that one half alone does not carry the chain over.
    AddAttachArcHalf(*m, 2, lscsLeft);
    if (c.bRightHalf)
        AddAttachArcHalf(*m, 10, lscsRight);

    TZvk4SimpleBuffer::TrecZvk5TieArcInfoForMultiParts Info;
    EXPECT_EQ(m->FindTieArc_WithAttachArc_Forward(c.Start, c.Max, Info), c.bResult) << c.Name;
    EXPECT_EQ(RangeText(Info.BasicIndexRange1), QString::fromLatin1(c.Range1)) << c.Name;
    EXPECT_EQ(RangeText(Info.BasicIndexRange2), QString::fromLatin1(c.Range2)) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TieChainAcrossLinesTest,
    ::testing::Values(
        ChainCase{"the chain continues on the part's next line", "3", true, 1, 100, true, "1..2", "10..11"},
        ChainCase{"cut inside the continuation", "3", true, 1, 10, true, "1..2", "10..10"},
        ChainCase{"a limit inside the first line keeps the chain there", "3", true, 1, 2, true, "1..2", "none"},
        ChainCase{"another pitch on the next line: only the first line's ties", "4", true, 1, 100, true, "1..2",
                  "none"},
        ChainCase{"no continuing half: only the first line's ties", "3", false, 1, 100, true, "1..2", "none"},
        ChainCase{"a note inside the chain is not its start", "3", true, 2, 100, false, "none", "none"},
        ChainCase{"not a note", "3", true, 3, 100, false, "none", "none"}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return "case" + std::to_string(info.index); });

TEST(TieChainsTest, SemiSideArcsAtTheLineEnds)
{
    TDocModel m(Voice("3"));
    SetLinesAndSystems(*m, 2);
    AddAttachArcHalf(*m, 2, lscsLeft);
    AddAttachArcHalf(*m, 10, lscsRight);
    int Last = -1;
    int First = -1;
    EXPECT_TRUE(m->HasLeftSemiSideArc_AtLineLastNote(0, Last));
    EXPECT_EQ(Last, 2);
    EXPECT_FALSE(m->HasLeftSemiSideArc_AtLineLastNote(1, Last));
    EXPECT_EQ(Last, 7);
    EXPECT_TRUE(m->HasRightSemiSideArc_AtLineFirstNote(2, First));
    EXPECT_EQ(First, 10);
    EXPECT_TRUE(m->HasCrossLineTieSemiSideArc(0, 2, Last, First));
    EXPECT_EQ(Last, 2);
    EXPECT_EQ(First, 10);
    // The part's other line does not continue it.
    EXPECT_FALSE(m->HasCrossLineTieSemiSideArc(0, 3, Last, First));
    // A false answer clears both outputs here, so the 2 and 10 from the call before cannot be
    // taken for a result.
    EXPECT_EQ(Last, -1);
    EXPECT_EQ(First, -1);
}

TEST(TieChainsTest, DurationsOfTheTwoParts)
{
    TDocModel m(Voice("3"));
    SetLinesAndSystems(*m, 2);
    TZvk4SimpleBuffer::TrecZvk5TieArcInfoForMultiParts Info;
    // The ranges are set by hand, so no arcs are needed. Notes 1 and 2 last one beat each and give
    // 2; notes 10 and 11 bring the total to 4.
    Info.BasicIndexRange1 = TQXRange::Create2(1, 2);
    Info.BasicIndexRange2 = TQXRange::Create2(10, 11);
    EXPECT_FLOAT_EQ(m->TieArcInfoForMultiParts_GetDuration1(Info), 2.0f);
    EXPECT_FLOAT_EQ(m->TieArcInfoForMultiParts_GetTotalDuration(Info), 4.0f);
    // An invalid second range adds nothing, which is the normal state of a chain that ends in its
    // first line.
    Info.BasicIndexRange2 = TQXRange::Invalid();
    EXPECT_FLOAT_EQ(m->TieArcInfoForMultiParts_GetTotalDuration(Info), 2.0f);
    Info.SetToInvalid();
    EXPECT_FLOAT_EQ(m->TieArcInfoForMultiParts_GetDuration1(Info), 0.0f);
    EXPECT_FLOAT_EQ(m->TieArcInfoForMultiParts_GetTotalDuration(Info), 0.0f);
}

TEST(TieChainsTest, SamePitchForATie)
{
    struct
    {
        const char* Voice;
        bool bSame;
        bool bAccidentalA;
        bool bAccidentalB;
    } const Cases[] = {
        {"1 1", true, false, false},
        {"#1 1", true, true, false},   // the accidental carries over the tie
        {"1 #1", true, false, true},
        {"#1 #1", true, true, true},
        {"#1 b1", false, true, true},
        {"1 1'", false, false, false}, // another octave
        {"[13] [13]", true, false, false},
        {"[13] [1#3]", true, false, true},
        {"[13] 1", false, false, false}, // a chord and a single note
        {"[13] [15]", false, false, false},
        {"1 |", false, false, false},    // the second symbol is no note
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Voice);
        TDocModel m(QString::fromLatin1(C.Voice));
        // Both flags start as the opposite of the expected value, so a call that leaves them
        // unwritten fails the checks below.
        bool bA = !C.bAccidentalA;
        bool bB = !C.bAccidentalB;
        EXPECT_EQ(m->ForTieArc_IsSamePitchTo_WithAccidental_FromBasicIndex(0, 1, bA, bB), C.bSame);
        // The flags are compared only for equal pitches; in the "#1 b1" row they merely set the
        // starting values.
        if (C.bSame)
        {
            EXPECT_EQ(bA, C.bAccidentalA);
            EXPECT_EQ(bB, C.bAccidentalB);
        }
    }
}

} // namespace
