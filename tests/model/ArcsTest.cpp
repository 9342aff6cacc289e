/*
 * Checks how arcs written as brackets in a voice text become arc records and how those records are
 * queried. The parsing tests go through TBuilt and compare pairing, depths, tie decisions and
 * tuplet durations with tables of cases. Other tests fill ArcInfoArray by hand, mostly with
 * AddArc, to put chosen combinations of arcs before the queries. Records from the parser are
 * ordered by end note, the nearer start first where an end is shared, and the query results are
 * positions in that list.
 */
#include "tests/model/ModelFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QString DocWithVoice(const QString& AVoice)
{
    return TZvk4ABCBuffer::CreateNewDoc_FromTitleSectionAndVoiceSectionAndLyricSection(QString(), AVoice, QString());
}

struct TBuilt
{
    explicit TBuilt(const QString& AVoice) : Doc(DocWithVoice(AVoice)), Model(&Doc) {}
    // Doc has to stand before Model: members are initialised in the order of declaration and Model
    // is given Doc's address. Destruction runs the other way round, so Doc also outlives Model.
    TZvk4ABCBuffer Doc;
    TZvk4SimpleBuffer Model;
};

// Start and End are symbol indices, both inclusive. A depth ranks the arcs that share that note
// from the inside outwards: 0 for the innermost, 1 for the next.
struct ArcExpect
{
    int Start, End, DepthStart, DepthEnd;
};

struct PairingCase
{
    // Shown in failure messages only. The test itself is named by the case index, because
    // GoogleTest accepts just letters, digits and underscores in such names.
    const char* Name;
    const char* Voice;
    std::vector<ArcExpect> Arcs;
};

class ArcPairingTest : public ::testing::TestWithParam<PairingCase>
{
};

TEST_P(ArcPairingTest, EndsPairWithTheNearestOpenStart)
{
    const PairingCase& c = GetParam();
    TBuilt b(QString::fromUtf8(c.Voice));
    ASSERT_FALSE(b.Model.BuildFailed());
    const auto& Arcs = b.Model.ArcInfoArray;
    // The sizes are asserted before the loop because it indexes the expected and the actual lists
    // with the same i.
    ASSERT_EQ(Arcs.size(), qsizetype(c.Arcs.size())) << c.Name;
    ASSERT_EQ(b.Model.ArcRangeArray.size(), Arcs.size());
    for (int i = 0; i < Arcs.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Arcs[i].BasicIndexRange.StartIndex, c.Arcs[std::size_t(i)].Start) << c.Name;
        EXPECT_EQ(Arcs[i].BasicIndexRange.GetEndIndex(), c.Arcs[std::size_t(i)].End) << c.Name;
        EXPECT_EQ(Arcs[i].Depth_Start, c.Arcs[std::size_t(i)].DepthStart) << c.Name;
        EXPECT_EQ(Arcs[i].Depth_End, c.Arcs[std::size_t(i)].DepthEnd) << c.Name;
        EXPECT_EQ(b.Model.ArcRangeArray[i].StartIndex, Arcs[i].BasicIndexRange.StartIndex);
        EXPECT_EQ(b.Model.ArcRangeArray[i].Length, Arcs[i].BasicIndexRange.Length);
    }
}

// An end takes the nearest open start on an earlier note. In "((1 2) 3)" the end on note 1 takes
// one of the two starts on note 0 and the end on note 2 takes the other, so the second arc has
// start depth 1. In "(1 (2 3))" both arcs end on note 2, which gives the outer one end depth 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArcPairingTest,
    ::testing::Values(PairingCase{"two starts, ends on the next two notes", "((1 2) 3)", {{0, 1, 0, 0}, {0, 2, 1, 0}}},
                      PairingCase{"an end before any start is ignored", "1) (2 3)", {{1, 2, 0, 0}}},
                      PairingCase{"nested arcs pair like brackets, inner first", "(1 (2 3) 4)",
                                  {{1, 2, 0, 0}, {0, 3, 0, 0}}},
                      PairingCase{"two ends on one note: inner first", "(1 (2 3))", {{1, 2, 0, 0}, {0, 2, 0, 1}}},
                      PairingCase{"two equal arcs are both kept", "((1 2))", {{0, 1, 0, 0}, {0, 1, 1, 1}}},
                      PairingCase{"an unclosed start pairs nothing", "(1 2) (3 4", {{0, 1, 0, 0}}},
                      PairingCase{"an end never pairs with its own note", "(1) 2", {}},
                      PairingCase{"no arcs", "1 2 | 3", {}}),
    [](const ::testing::TestParamInfo<PairingCase>& info) { return "case" + std::to_string(info.index); });

// Both starts sit on note 0. The end after 2 comes first and takes the start written last, the
// plain one; the end after 3 is left with the start that carries the 3.
TEST(ArcsTest, InnermostWrittenStartGivesItsInformationToTheShortestArc)
{
    // The tuplet start is written outside the plain one: it belongs to the longer arc.
    TBuilt b(QStringLiteral("{(3}(1_ 2_) 3_)"));
    const auto& Arcs = b.Model.ArcInfoArray;
    ASSERT_EQ(Arcs.size(), 2);
    EXPECT_EQ(Arcs[0].BasicIndexRange.GetEndIndex(), 1);
    EXPECT_EQ(Arcs[0].ABCInfo.TupletNumber, 0);
    EXPECT_EQ(Arcs[1].BasicIndexRange.GetEndIndex(), 2);
    EXPECT_EQ(Arcs[1].ABCInfo.TupletNumber, 3);
    EXPECT_FALSE(Arcs[1].bTie);
}

struct TieCase
{
    const char* Name;
    const char* Voice;
    // One flag for each arc, in the order of ArcInfoArray, that is by end note.
    std::vector<bool> Ties;
};

class TieDecisionTest : public ::testing::TestWithParam<TieCase>
{
};

// A tie needs equal pitches at both ends, no note between them and no tuplet number. Chords have
// to agree as a whole, and a barline between the notes does no harm.
TEST_P(TieDecisionTest, ArcsAreTiesByPitchAndAccidentals)
{
    const TieCase& c = GetParam();
    TBuilt b(QString::fromUtf8(c.Voice));
    const auto& Arcs = b.Model.ArcInfoArray;
    ASSERT_EQ(Arcs.size(), qsizetype(c.Ties.size())) << c.Name;
    for (int i = 0; i < Arcs.size(); ++i)
        EXPECT_EQ(Arcs[i].bTie, c.Ties[std::size_t(i)]) << c.Name << " arc " << i;
}

// A plain end note takes over the accidental of its start, so "(#4 4)" is a tie. An end with its
// own accidental is compared with what the start sounds like after the ties leading into it: in
// "(#4 (4) #4)" the middle note has inherited the sharp, so the second arc is a tie too. In "(#4
// 4) (4 #4)" no arc joins the two middle notes, so the sharp is not carried over.
INSTANTIATE_TEST_SUITE_P(
    Cases, TieDecisionTest,
    ::testing::Values(TieCase{"two equal notes", "(1 1)", {true}},
                      TieCase{"over a barline", "(5 | 5)", {true}},
                      TieCase{"octave differs", "(5 5')", {false}},
                      TieCase{"three equal notes are a slur", "(1 1 1)", {false}},
                      TieCase{"a tuplet over two equal notes", "{(3}1_ 1_)", {false}},
                      TieCase{"chords of equal pitches", "([135] [135])", {true}},
                      TieCase{"chords of different sizes", "([135] [13])", {false}},
                      TieCase{"sharp carried to the plain note", "(#4 4)", {true}},
                      TieCase{"plain to sharp without a chain", "(4 #4)", {false}},
                      TieCase{"plain to sharp after a chain from a sharp", "(#4 (4) #4)", {true, true}},
                      TieCase{"plain to sharp after a chain from a flat", "(b4 (4) #4)", {true, false}},
                      TieCase{"plain to natural without a chain", "(4 #b4)", {true}},
                      TieCase{"plain to natural after a chain from a sharp", "(#4 (4) #b4)", {true, false}},
                      TieCase{"the chain is only the ties ending at the start", "(#4 4) (4 #4)", {true, false}}),
    [](const ::testing::TestParamInfo<TieCase>& info) { return "case" + std::to_string(info.index); });

TEST(ArcsTest, NotesKnowWhetherArcsStartEndOrPassThem)
{
    TBuilt b(QStringLiteral("(1 2 (3 4)) 5"));
    // Arc 0..3 with the arc 2..3 inside it.
    const bool Start[] = {true, false, true, false, false};
    const bool End[] = {false, false, false, true, false};
    // Pass holds strictly between the ends of an arc. Note 2 lies inside 0..3 and also starts
    // 2..3, so it has two flags, while note 3 ends both arcs and is passed by neither.
    const bool Pass[] = {false, true, true, false, false};
    for (int i = 0; i < 5; ++i)
    {
        const auto& Arc = b.Model.Basic_GetCalcInfoPtr(i)->Arc;
        EXPECT_EQ(Arc.Contains(aptStart), Start[i]) << i;
        EXPECT_EQ(Arc.Contains(aptEnd), End[i]) << i;
        EXPECT_EQ(Arc.Contains(aptPass), Pass[i]) << i;
    }
}

struct TupletTextCase
{
    const char* Name;
    const char* Voice;
    std::vector<float> DVs; // of the first symbols
};

class TupletFromTextTest : public ::testing::TestWithParam<TupletTextCase>
{
};

TEST_P(TupletFromTextTest, TupletArcsOfTheTextGiveTheirNotesTheTupletDurations)
{
    const TupletTextCase& c = GetParam();
    TBuilt b(QString::fromUtf8(c.Voice));
    ASSERT_FALSE(b.Model.BuildFailed());
    // The expected lists leave out trailing symbols such as the closing barline, so the model may
    // hold more.
    ASSERT_GE(b.Model.Basic_GetCount(), int(c.DVs.size()));
    for (int i = 0; i < int(c.DVs.size()); ++i)
        EXPECT_NEAR(b.Model.Basic_GetDV(i), c.DVs[std::size_t(i)], 0.01) << c.Name << " symbol " << i;
}

// Durations count a quarter as 1 and an eighth as 0.5. Three eighths in the time of two make 3 *
// T3 = 1.
constexpr float T3 = 1.0f / 3.0f;

// In the 6/8 case the meter is a symbol of its own with duration 0, so the notes begin at index 1.
// The duplet spreads three eighths over two notes, 1.5 / 2 = 0.75 each. A tuplet start that finds
// no end on a later note changes nothing, and its notes keep 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, TupletFromTextTest,
    ::testing::Values(TupletTextCase{"triplet of eighths", "{(3}1_ 2_ 3_) 4 |", {T3, T3, T3, 1}},
                      TupletTextCase{"duplet in 6/8", "6/8 {(2}1_ 2_) 3_ 4_ 5_ |", {0, 0.75f, 0.75f, 0.5f}},
                      TupletTextCase{"tuplet number 120 falls back to the written value", "{(120}1_ 2_ 3_) 4 |",
                                     {0.5f, 0.5f, 0.5f, 1}},
                      TupletTextCase{"an unclosed tuplet does not stop a later one", "{(3}1_ 2_ 3_ {(3}4_ 5_ 6_) |",
                                     {0.5f, 0.5f, 0.5f, T3, T3, T3}},
                      TupletTextCase{"a tuplet closed on its own note is no arc", "{(3}1_) {(3}2_ 3_ 4_) |",
                                     {0.5f, T3, T3, T3}}),
    [](const ::testing::TestParamInfo<TupletTextCase>& info) { return "case" + std::to_string(info.index); });

// --- queries on a hand-made arc list -----------------------------------------------------------

void AddArc(TZvk4SimpleBuffer& AModel, int AStart, int AEnd, bool bTie, int ATuplet = 0)
{
    TrecZvk4ArcInfoItem Arc;
    Arc.SetToDefault();
    // Create2 takes the first and the last index, both inclusive: Create2(2, 5) has length 4. The
    // two-argument constructor used further down takes start and length instead.
    Arc.BasicIndexRange = TQXRange::Create2(AStart, AEnd);
    Arc.bTie = bTie;
    Arc.ABCInfo.TupletNumber = ATuplet;
    // Only the record is added. No arc symbol is made, and calling ArcInfoArray_UpdateIndex is
    // left to the test.
    AModel.ArcInfoArray.append(Arc);
}

TEST(ArcsTest, ArcListsByStartEndAndPassage)
{
    TBuilt b(QStringLiteral("((1 2) 3) (4 5)"));
    auto& m = b.Model;
    ASSERT_EQ(m.ArcInfoArray.size(), 3); // 0..1, 0..2, 3..4
    EXPECT_EQ(m.ArcInfoArray_GetArcArray_StartsFrom(0), (QList<int>{0, 1}));
    EXPECT_EQ(m.ArcInfoArray_GetArcArray_StartsFrom(3), (QList<int>{2}));
    EXPECT_EQ(m.ArcInfoArray_GetArcArray_StartsFrom(1), QList<int>());
    EXPECT_EQ(m.ArcInfoArray_GetArcArray_EndsFrom(2), (QList<int>{1}));
    EXPECT_EQ(m.GetArcCountStartsFrom(0), 2);
    EXPECT_EQ(m.GetArcCountEndsFrom(4), 1);
    EXPECT_EQ(m.GetArcCountStartsFrom(-1), 0);
    // Here an arc counts at its start note but no longer at its end note, unlike the aptPass flag,
    // which leaves out both. Note 1 ends 0..1 and lies inside 0..2, so only item 1 is listed; note
    // 2 ends 0..2 and lists nothing.
    EXPECT_EQ(m.ArcInfoArray_GetArcsPassBy(0), (QList<int>{0, 1}));
    EXPECT_EQ(m.ArcInfoArray_GetArcsPassBy(1), (QList<int>{1}));
    EXPECT_EQ(m.ArcInfoArray_GetArcsPassBy(2), QList<int>());
    EXPECT_EQ(m.ArcInfoArray_GetArcsWithinBasicIndexRange(TQXRange::Create2(0, 2), false), (QList<int>{0, 1}));
    // Only 3..4 lies wholly inside 1..4. The arc 0..2 reaches in from note 0 and is listed only
    // after it is marked as wrapped and wrapped arcs are asked for.
    EXPECT_EQ(m.ArcInfoArray_GetArcsWithinBasicIndexRange(TQXRange::Create2(1, 4), false), (QList<int>{2}));
    m.ArcInfoArray[1].bWrap = true;
    EXPECT_EQ(m.ArcInfoArray_GetArcsWithinBasicIndexRange(TQXRange::Create2(1, 4), true), (QList<int>{1, 2}));
    // A range that runs past the last symbol gives an empty list, although the arc 3..4 would fit
    // into it.
    EXPECT_EQ(m.ArcInfoArray_GetArcsWithinBasicIndexRange(TQXRange::Create2(3, 99), true), QList<int>());
    // The two indices may come in either order, so (2, 0) finds the arc 0..2.
    EXPECT_EQ(m.ArcInfoArray_BasicIndexOf(2, 0), 1);
    EXPECT_EQ(m.ArcInfoArray_BasicIndexOf(TQXRange::Create2(0, 1)), 0);
    EXPECT_EQ(m.ArcInfoArray_BasicIndexOf(1, 2), -1);
}

// The arcs a range holds and the wrapped arcs that meet it, against their definition, for every
// range over arcs of each shape: nested, reaching in from before, covering everything, ending
// at a range's first note, empty and invalid.
TEST(ArcsTest, ArcsWithinARangeWithAndWithoutWrappedArcs)
{
    TBuilt b(QStringLiteral("1 2 3 4 5 6 7 1 2 3 4 5 6 7 1 2 3 4 5 6"));
    auto& m = b.Model;
    const int n = m.Basic_GetCount();
    // The longest arc covers 0..19 and needs twenty symbols to fit inside any range tried below.
    ASSERT_GE(n, 20);
    struct TArc
    {
        int Start, Length;
        bool bWrap;
    };
    // The list is sorted neither by start nor by end. {8, 0} is empty and {-1, 0} invalid, and
    // both are marked as wrapped to show that the flag does not let an arc without notes through.
    const TArc Arcs[] = {{0, 20, true}, {1, 3, true}, {2, 2, false}, {5, 1, true}, {5, 6, false}, {8, 0, true},
                         {-1, 0, true}, {10, 5, true}, {12, 2, true}, {14, 4, false}, {16, 3, true}, {3, 2, true}};
    m.ArcInfoArray.clear();
    for (const TArc& a : Arcs)
    {
        TrecZvk4ArcInfoItem Item;
        Item.BasicIndexRange = TQXRange(a.Start, a.Length);
        Item.bWrap = a.bWrap;
        m.ArcInfoArray.append(Item);
    }
    m.ArcInfoArray_UpdateIndex();
    for (int s = 0; s < n; ++s)
        for (int e = s; e < n; ++e)
        {
            SCOPED_TRACE(QStringLiteral("%1..%2").arg(s).arg(e).toStdString());
            const TQXRange R = TQXRange::Create2(s, e);
            QList<int> Inside, Meeting;
            for (int i = 0; i < m.ArcInfoArray.size(); ++i)
            {
                const TrecZvk4ArcInfoItem& a = m.ArcInfoArray[i];
                const TQXRange& r = a.BasicIndexRange;
                const bool bInside = r.IsNonEmpty() && r.StartIndex >= s && r.GetEndIndex() <= e;
                if (bInside)
                    Inside.append(i);
                // A wrapped arc counts as soon as it shares one note with the range: 1..3 meets
                // 3..6 on note 3. Arcs that lie inside count here as well, wrapped or not. Both
                // lists are filled in item order, which fixes the order expected of the results.
                if (bInside || (a.bWrap && r.IsNonEmpty() && r.StartIndex <= e && r.GetEndIndex() >= s))
                    Meeting.append(i);
            }
            EXPECT_EQ(m.ArcInfoArray_GetArcsWithinBasicIndexRange(R, false), Inside);
            EXPECT_EQ(m.ArcInfoArray_GetArcsWithinBasicIndexRange(R, true), Meeting);
        }
}

TEST(ArcsTest, EndListIsSortedByStartAscending)
{
    // All three arcs end on note 3 and are stored innermost first: 2..3, 1..3, 0..3. Sorting by
    // start therefore turns the item numbers round.
    TBuilt b(QStringLiteral("(1 (2 (3 4)))"));
    EXPECT_EQ(b.Model.ArcInfoArray_GetArcArray_EndsFrom(3), (QList<int>{2, 1, 0}));
}

TEST(ArcsTest, CanAddArcRefusesCrossingAndDuplicateArcs)
{
    TTestModel m("1 2 3 4 5 6 7 8 9");
    AddArc(*m, 2, 5, false);
    struct Case
    {
        int A, B;
        bool Can;
    };
    // Measured against the existing arc 2..5: 4..7 and 0..3 cross it, 3..4 lies inside, 0..8 goes
    // around it and 5..8 only shares its end note. The same ends in reverse order count as a
    // duplicate, and an arc needs two different, valid notes.
    const Case Cases[] = {{4, 7, false}, {7, 4, false}, {0, 3, false}, {3, 4, true}, {0, 8, true}, {5, 8, true},
                          {5, 2, false}, {2, 5, false}, {1, 1, false}, {-1, 3, false}, {6, 7, true}};
    for (const Case& c : Cases)
        EXPECT_EQ(m->ArcInfoArray_CanAddArc(c.A, c.B), c.Can) << c.A << ".." << c.B;
}

TEST(ArcsTest, SlurDepthCountsSlursInside)
{
    TTestModel m("1 2 3 4 5");
    AddArc(*m, 0, 3, false);
    AddArc(*m, 1, 2, false);
    AddArc(*m, 3, 4, true);
    AddArc(*m, 0, 4, false, 3);
    // Item 0 has one slur inside it and item 1 has none. The tie and the arc with a tuplet number
    // have no slur depth and give -1, as do positions outside the list.
    EXPECT_EQ(m->ArcInfoArray_GetSlurDepth(0), 1);
    EXPECT_EQ(m->ArcInfoArray_GetSlurDepth(1), 0);
    EXPECT_EQ(m->ArcInfoArray_GetSlurDepth(2), -1);
    EXPECT_EQ(m->ArcInfoArray_GetSlurDepth(3), -1);
    EXPECT_EQ(m->ArcInfoArray_GetSlurDepth(4), -1);
    EXPECT_EQ(m->ArcInfoArray_GetSlurDepth(-1), -1);
}

TEST(ArcsTest, TieChainsAreFollowedBothWays)
{
    // The barline takes index 2, so the notes are 0, 1, 3, 4 and 5. The ties form the chain 0, 1,
    // 3, 4, and the arc 4..5 is a slur that does not continue it.
    TTestModel m("1 1 | 1 1 2");
    AddArc(*m, 0, 1, true);
    AddArc(*m, 1, 3, true);
    AddArc(*m, 3, 4, true);
    AddArc(*m, 4, 5, false);
    m->ArcInfoArray_UpdateIndex();
    struct Case
    {
        int From, Limit;
        bool Found;
        int To;
    };
    // Limit is the furthest symbol the chain may reach: from 0 with limit 3 it stops at 3, one tie
    // short of its end. Starting on note 4, on the barline or at -1 finds no tie at all.
    const Case Forward[] = {{0, 99, true, 4}, {0, 3, true, 3}, {0, 0, false, -1}, {4, 99, false, -1},
                            {2, 99, false, -1}, {-1, 99, false, -1}};
    for (const Case& c : Forward)
    {
        // 7 is a result no case expects, so a call that fails without writing -1 is noticed.
        int End = 7;
        EXPECT_EQ(m->FindTieArc_StandardArcOnly_Forward(c.From, c.Limit, End), c.Found) << c.From << " " << c.Limit;
        EXPECT_EQ(End, c.To) << c.From << " " << c.Limit;
    }
    // From 3 the tie leads back to 1, which lies beyond the limit 2, so nothing is found even
    // though a tie exists.
    const Case Backward[] = {{4, 0, true, 0}, {4, 1, true, 1}, {3, 2, false, -1}, {0, 0, false, -1}};
    for (const Case& c : Backward)
    {
        int Start = 7;
        EXPECT_EQ(m->FindTieArc_StandardArcOnly_Backward(c.From, c.Limit, Start), c.Found) << c.From << " " << c.Limit;
        EXPECT_EQ(Start, c.To) << c.From << " " << c.Limit;
    }
}

TEST(ArcsTest, ForwardTieChainStopsBeforeANoteWithGraceNotes)
{
    TTestModel m("1 1 1");
    AddArc(*m, 0, 1, true);
    AddArc(*m, 1, 2, true);
    // One default pitch is enough for note 2 to count as having grace notes. The static_cast
    // depends on TTestModel holding TTestSymbol objects.
    static_cast<TTestSymbol*>(m->Basic_GetSymbol(2))->Note.SetGrace({TrecZvk4Pitch()});
    ASSERT_TRUE(m->Basic_WithGrace(2));
    int End = -1;
    // The tie 1..2 is there, but the chain does not step onto note 2 and ends on note 1.
    EXPECT_TRUE(m->FindTieArc_StandardArcOnly_Forward(0, 99, End));
    EXPECT_EQ(End, 1);
    // Backward there is no such stop.
    int Start = -1;
    EXPECT_TRUE(m->FindTieArc_StandardArcOnly_Backward(2, 0, Start));
    EXPECT_EQ(Start, 0);
}

TEST(ArcsTest, TieRunAcrossLinesIsCutAtTheLimit)
{
    using TInfo = TZvk4SimpleBuffer::TrecZvk5TieArcInfoForMultiParts;
    struct Case
    {
        TQXRange R1, R2;
        // The last index that may remain, inclusive.
        int Max;
        TQXRange Want1, Want2;
    };
    const TQXRange Inv = TQXRange::Invalid();
    // A limit of 3 shortens 2..5 to 2..3 and drops the second range; a limit of 9 leaves the first
    // whole and shortens 8..10 to 8..9. A limit before the first range invalidates both. Where the
    // first range is invalid from the beginning, the second stays as it is, even with a limit
    // below it.
    const Case Cases[] = {
        {TQXRange::Create2(2, 5), TQXRange::Create2(8, 10), 1, Inv, Inv},
        {TQXRange::Create2(2, 5), TQXRange::Create2(8, 10), 3, TQXRange::Create2(2, 3), Inv},
        {TQXRange::Create2(2, 5), TQXRange::Create2(8, 10), 9, TQXRange::Create2(2, 5), TQXRange::Create2(8, 9)},
        {TQXRange::Create2(2, 5), TQXRange::Create2(8, 10), 20, TQXRange::Create2(2, 5), TQXRange::Create2(8, 10)},
        {TQXRange::Create2(2, 5), Inv, 1, Inv, Inv},
        {TQXRange::Create2(2, 5), Inv, 4, TQXRange::Create2(2, 4), Inv},
        {Inv, TQXRange::Create2(8, 10), 1, Inv, TQXRange::Create2(8, 10)},
    };
    for (const Case& c : Cases)
    {
        TInfo t;
        t.BasicIndexRange1 = c.R1;
        t.BasicIndexRange2 = c.R2;
        t.ModifyByMaxValue(c.Max);
        EXPECT_EQ(t.BasicIndexRange1.StartIndex, c.Want1.StartIndex) << c.Max;
        EXPECT_EQ(t.BasicIndexRange1.Length, c.Want1.Length) << c.Max;
        EXPECT_EQ(t.BasicIndexRange2.StartIndex, c.Want2.StartIndex) << c.Max;
        EXPECT_EQ(t.BasicIndexRange2.Length, c.Want2.Length) << c.Max;
    }
    TInfo t;
    t.SetToInvalid();
    EXPECT_TRUE(t.IsInvalid());
    EXPECT_EQ(t.GetFirstNote(), -1);
    t.BasicIndexRange1 = TQXRange::Create2(2, 5);
    EXPECT_EQ(t.GetFirstNote(), 2);
    EXPECT_EQ(t.GetLine1EndNote(), 5);
}

} // namespace

namespace {

TEST(ArcsTest, AttachIndexOfAnArcIsFoundAmongTheArcSymbolsOfItsStartNote)
{
    TTestModel m("1 2 3");
    AddArc(*m, 0, 2, false);
    AddArc(*m, 0, 1, false);
    auto AddAttach = [&](TZvk4SymbolType AType, int AStart, int AEnd) {
        auto s = std::make_unique<TTestSymbol>(AType);
        s->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex = AStart;
        s->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex2 = AEnd;
        // The buffer takes over the symbol, so s is empty from here on. The index is read after
        // the insertion and names the new element.
        m->AttachBuffer.push_back(std::move(s));
        const int Index = int(m->AttachBuffer.size()) - 1;
        m->Basic_GetCalcInfoPtr(AStart)->AttachmentsInfo.Arcs.AddAttachIndexToArray(Index);
        return Index;
    };
    // It has the same ends as item 0 and stands before the matching arc symbol, so a lookup that
    // ignored the symbol type would return it.
    AddAttach(sbstLyric, 0, 2); // not an arc symbol
    const int Short = AddAttach(sbstArc, 0, 1);
    const int Long = AddAttach(sbstArc, 0, 2);
    // The symbols were added in the opposite order to the records, so the match has to come from
    // the end notes and not from the position in the list.
    EXPECT_EQ(m->ArcInfoArray_GetAttachIndexFromItemIndex(0), Long);
    EXPECT_EQ(m->ArcInfoArray_GetAttachIndexFromItemIndex(1), Short);
    EXPECT_EQ(m->ArcInfoArray_GetAttachIndexFromItemIndex(2), -1);
    EXPECT_EQ(m->ArcInfoArray_GetAttachIndexFromItemIndex(-1), -1);
}

TEST(ArcsTest, ArcOverABarlineIsOverMeasure)
{
    TBuilt b(QStringLiteral("(1 2 | 3) (4 5) |"));
    auto& m = b.Model;
    ASSERT_EQ(m.ArcInfoArray.size(), 2);
    const int Over = m.ArcInfoArray[0].GetAttachIndex();
    const int Within = m.ArcInfoArray[1].GetAttachIndex();
    ASSERT_GE(Over, 0);
    ASSERT_GE(Within, 0);
    // ArcIsOverMeasure takes an attach index, not an item number. The first arc runs 0..3 over the
    // barline at 2, the second 4..5 within one measure.
    EXPECT_TRUE(m.ArcIsOverMeasure(Over));
    EXPECT_FALSE(m.ArcIsOverMeasure(Within));
    EXPECT_FALSE(m.ArcIsOverMeasure(-1));
    EXPECT_FALSE(m.ArcIsOverMeasure(m.Attach_GetCount()));
}

} // namespace
