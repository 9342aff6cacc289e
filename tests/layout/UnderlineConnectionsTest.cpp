/*
 * Checks which notes share underlines and where the joined underlines are drawn. Short voices in
 * text form are built into a model; one query returns the groups as index ranges, an update stores
 * the connection on the notes, and another query returns rectangles. Expected rectangles come from
 * the notes' own underline bounds, so the tests don't depend on fixed layout coordinates. Options
 * are shared between tests, so the fixtures that change them reset them afterwards.
 */
#include "tests/model/ModelDocFixture.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "symbols/TZvk4SymbolNote.h"

#include <gtest/gtest.h>

namespace {

// Turns the ranges into one line of text such as "1..2 3..4", so that a failed case prints both
// groupings in readable form. No groups give an empty string.
QString Groups(const QList<TQXRange>& AGroups)
{
    QStringList s;
    for (const TQXRange& g : AGroups)
        s << RangeText(g);
    return s.join(QLatin1Char(' '));
}

TQXRange All(TZvk4SimpleBuffer& M)
{
    return TQXRange::Create2(0, M.Basic_GetLast());
}

// The underline of that level of a note, on the page.
TGPRectF UnderlineOf(TZvk4SimpleBuffer& M, int ABasicIndex, int ALevel)
{
    // The cast is unchecked, so the index must be that of a note, not of a marker or barline.
    // Level 0 is the underline of an eighth, level 1 the additional one of a sixteenth.
    const auto* n = static_cast<const TZvk4SymbolNote*>(M.Basic_GetSymbol(ABasicIndex));
    TGPRectF r = n->SymbolRec.MainNote.GetBounds_Underline(ALevel);
    r.X += n->Pos().X;
    r.Y += n->Pos().Y;
    return r;
}

// Takes the right and bottom edges, because a joined underline ends at the edge of a different
// note than the one it starts from.
void ExpectRect(const TGPRectF& AActual, float ALeft, float ATop, float ARight, float ABottom)
{
    EXPECT_NEAR(AActual.X, ALeft, 1e-3f);
    EXPECT_NEAR(AActual.Y, ATop, 1e-3f);
    EXPECT_NEAR(AActual.GetRight(), ARight, 1e-3f);
    EXPECT_NEAR(AActual.GetBottom(), ABottom, 1e-3f);
}

class UnderlineOptionsTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        DocOptions_Current().SetToDefault();
        ApplicationOptions_Current().SetToDefault();
        References_Current().bHighlightedMode = false;
    }
};

// The ranges in Groups count every symbol of the voice, including markers and barlines. In "1 2 3
// 4_ | 5_" the barline has index 4, so the last eighth is 5..5.
struct GroupCase
{
    const char* Name;
    const char* Voice;
    bool bMarkersBreak;
    const char* Groups;
};

class UnderlineGroupsTest : public ::testing::TestWithParam<GroupCase>
{
protected:
    void TearDown() override { DocOptions_Current().SetToDefault(); }
};

TEST_P(UnderlineGroupsTest, NotesOfOneBeatShareTheirUnderlines)
{
    const GroupCase& c = GetParam();
    TDocModel m(QString::fromUtf8(c.Voice), QStringLiteral("{1=C,4/4}"));
    ASSERT_FALSE(m->BuildFailed());
    // The option is read by the queries, after the build has reset the document options.
    DocOptions_Current().Param_Accomp.bAccompMarkerBreakUnderline = c.bMarkersBreak;
    EXPECT_EQ(Groups(m->_UnderlineConnect_GetInfoArray_Notes(All(*m))), QString::fromUtf8(c.Groups)) << c.Name;
    // The stored connection status agrees with the groups.
    m->_UnderlineConnect_Update(All(*m));
    EXPECT_EQ(Groups(m->_UnderlineConnect_GetInfoArray_Notes(All(*m))), QString::fromUtf8(c.Groups)) << c.Name;
}

// In "1__ 2_ 3_ 4" the third note starts at 0.25 + 0.5 = 0.75 of the beat, so it still belongs to
// the first group although it ends beyond the beat. The generated test names use the index because
// the descriptions contain spaces, which test names don't allow.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnderlineGroupsTest,
    ::testing::Values(
        GroupCase{"two eighths of one beat", "1_ 2_ 3 4 |", false, "0..1"},
        GroupCase{"an eighth that ends a beat stays apart from the next", "1 2_ 3_ 4_ 5_ |", false, "1..2 3..4"},
        GroupCase{"a sixteenth and two eighths", "1__ 2_ 3_ 4 |", false, "0..2"},
        GroupCase{"a note forced apart ends its group inside a beat", "1_{C:0,All,Unconnect} 2_ 3 4 |", false,
                  "0..0 1..1"},
        GroupCase{"a note forced to connect joins across the beat", "1 2_ 3_{C:0,All,Connect} 4_ 5_ |", false,
                  "1..4"},
        GroupCase{"a marker inside a beat is stepped over", "1_ ( 2_ 3 4 ) |", false, "0..2"},
        GroupCase{"a marker breaks the underlines when the option says so", "1_ ( 2_ 3 4 ) |", true, "0..0 2..2"},
        GroupCase{"a note with hidden underlines starts no group", "1_{C:0,Detail8} 2_ 3 4 |", false, "1..1"},
        GroupCase{"a barline ends a group", "1 2 3 4_ | 5_ 6 7 1 |", false, "3..3 5..5"},
        GroupCase{"quarters have no groups", "1 2 3 4 |", false, ""}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return "case" + std::to_string(info.index); });

TEST(UnderlineConnectionsTest, UpdateStoresTheStatusOnTheNotes)
{
    TDocModel m(QStringLiteral("1_ 2_ 3_ 4_ 5 |"), QStringLiteral("{1=C,4/4}"));
    m->_UnderlineConnect_Update(All(*m));
    // The status says whether a note is joined to the one after it, so the last note of a group
    // has false, and so does the quarter.
    auto Status = [&](int i) { return static_cast<TZvk4SymbolNote*>(m->Basic_GetSymbol(i))->UnderlineConnectStatus(); };
    EXPECT_TRUE(Status(0));
    EXPECT_FALSE(Status(1)) << "ends the first beat";
    EXPECT_TRUE(Status(2));
    EXPECT_FALSE(Status(3));
    EXPECT_FALSE(Status(4));
}

// The level 0 beam comes first in the result, followed by the piece for level 1. The second
// underline ends with the sixteenth, as its neighbour has just one.
TEST(UnderlineConnectionsTest, ASixteenthAndTwoEighthsGiveOneBeamAndOneSixteenthPiece)
{
    TDocModel m(QStringLiteral("1__ 2_ 3_ 4 |"), QStringLiteral("{1=C,4/4}"));
    const QList<TGPRectF> Rects = m->_UnderlineConnect_GetRectArray_Notes(All(*m));
    ASSERT_EQ(Rects.size(), 2);
    const TGPRectF a = UnderlineOf(*m, 0, 0);
    const TGPRectF c = UnderlineOf(*m, 2, 0);
    ASSERT_GT(c.X, a.GetRight()) << "the notes are laid out from left to right";
    // Level 0 over all three notes, level 1 over the sixteenth only.
    ExpectRect(Rects[0], a.X, a.Y, c.GetRight(), a.GetBottom());
    const TGPRectF s = UnderlineOf(*m, 0, 1);
    ExpectRect(Rects[1], s.X, s.Y, s.GetRight(), s.GetBottom());
}

// 0.75 + 0.25 fills the first beat, and the two eighths fill the second. Both level 0 beams
// precede the level 1 piece, which lies under the sixteenth at index 1.
TEST(UnderlineConnectionsTest, ADottedEighthAndASixteenthThenTwoEighths)
{
    TDocModel m(QStringLiteral("1_. 2__ 3_ 4_ 5 6 |"), QStringLiteral("{1=C,4/4}"));
    const QList<TGPRectF> Rects = m->_UnderlineConnect_GetRectArray_Notes(All(*m));
    ASSERT_EQ(Rects.size(), 3);
    ExpectRect(Rects[0], UnderlineOf(*m, 0, 0).X, UnderlineOf(*m, 0, 0).Y, UnderlineOf(*m, 1, 0).GetRight(),
               UnderlineOf(*m, 0, 0).GetBottom());
    ExpectRect(Rects[1], UnderlineOf(*m, 2, 0).X, UnderlineOf(*m, 2, 0).Y, UnderlineOf(*m, 3, 0).GetRight(),
               UnderlineOf(*m, 2, 0).GetBottom());
    const TGPRectF s = UnderlineOf(*m, 1, 1);
    ExpectRect(Rects[2], s.X, s.Y, s.GetRight(), s.GetBottom());
}

TEST(UnderlineConnectionsTest, NoRectanglesForAnEmptyModelOrABadRange)
{
    TDocModel Empty{QString()};
    EXPECT_TRUE(Empty->_UnderlineConnect_GetRectArray_Notes(TQXRange::Create2(0, 0)).isEmpty());
    TDocModel m(QStringLiteral("1_ 2_ 3 4 |"), QStringLiteral("{1=C,4/4}"));
    EXPECT_TRUE(m->_UnderlineConnect_GetRectArray_Notes(TQXRange::Invalid()).isEmpty());
    // The voice has five symbols, so index 40 lies past the end. The whole range is turned down,
    // not cut to the part that exists.
    EXPECT_TRUE(m->_UnderlineConnect_GetRectArray_Notes(TQXRange::Create2(3, 40)).isEmpty());
    EXPECT_TRUE(m->_UnderlineConnect_GetInfoArray_Notes(TQXRange::Invalid()).isEmpty());
}

// One combination of the two switches that decide whether a beam may extend to a note outside the
// drawn range; both have to be on.
struct ReachCase
{
    const char* Name;
    bool bKeep;
    bool bHighlighted;
    bool bReaches;
};

class UnderlineReachTest : public UnderlineOptionsTest, public ::testing::WithParamInterface<ReachCase>
{
};

TEST_P(UnderlineReachTest, AGroupCutByTheDrawnRangeReachesItsNeighbourWhenAllowed)
{
    const ReachCase& c = GetParam();
    TDocModel m(QStringLiteral("1_ 2_ 3 4 |"), QStringLiteral("{1=C,4/4}"));
    ApplicationOptions_Current().General.bUnderlineKeepConnectAsPossible = c.bKeep;
    References_Current().bHighlightedMode = c.bHighlighted;
    // Only the first eighth is drawn; its partner lies outside the range.
    const QList<TGPRectF> Rects = m->_UnderlineConnect_GetRectArray_Notes(TQXRange::Create2(0, 0));
    ASSERT_EQ(Rects.size(), 1) << c.Name;
    // When it reaches out, the beam stops at the left edge of the partner's underline, which
    // closes the gap without covering the partner. Otherwise it ends with its own note.
    const float Right = c.bReaches ? UnderlineOf(*m, 1, 0).X : UnderlineOf(*m, 0, 0).GetRight();
    EXPECT_NEAR(Rects[0].GetRight(), Right, 1e-3f) << c.Name;
    EXPECT_NEAR(Rects[0].X, UnderlineOf(*m, 0, 0).X, 1e-3f) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Cases, UnderlineReachTest,
                         ::testing::Values(ReachCase{"searched in the drawn range only", true, false, false},
                                           ReachCase{"highlighted mode searches the whole line", true, true, true},
                                           ReachCase{"option off", false, true, false}));

TEST_F(UnderlineOptionsTest, AGroupAfterTheRangeStartReachesBackToItsPartner)
{
    TDocModel m(QStringLiteral("1_ 2_ 3 4 |"), QStringLiteral("{1=C,4/4}"));
    // The option to keep connections isn't set here, so this test relies on its default being on.
    References_Current().bHighlightedMode = true;
    const QList<TGPRectF> Rects = m->_UnderlineConnect_GetRectArray_Notes(TQXRange::Create2(1, 4));
    ASSERT_EQ(Rects.size(), 1);
    // The mirrored case: the beam begins at the right edge of the first note's underline, as that
    // note isn't part of the range.
    EXPECT_NEAR(Rects[0].X, UnderlineOf(*m, 0, 0).GetRight(), 1e-3f);
    EXPECT_NEAR(Rects[0].GetRight(), UnderlineOf(*m, 1, 0).GetRight(), 1e-3f);
}

} // namespace
