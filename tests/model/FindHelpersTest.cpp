#include "tests/model/ModelFixture.h"

#include <gtest/gtest.h>

namespace {

void AddArc(TZvk4SimpleBuffer& AModel, int AStart, int AEnd, int ATuplet = 0)
{
    TrecZvk4ArcInfoItem Arc;
    Arc.SetToDefault();
    Arc.BasicIndexRange = TQXRange::Create2(AStart, AEnd);
    Arc.ABCInfo.TupletNumber = ATuplet;
    AModel.ArcInfoArray.append(Arc);
}

TEST(FindHelpersTest, NthNoteFromASymbol)
{
    //            0 1 2 3 4 5
    TTestModel m("1 2 | 3 4 |");
    struct Case
    {
        int From, Offset, Want;
    };
    const Case Cases[] = {{0, 0, 0},  {0, 1, 1},  {1, -1, 0}, {2, 0, 3},   {2, -1, 0},  {2, 1, 4},
                          {3, -2, 0}, {4, 1, -1}, {5, 0, -1}, {5, -1, 3}, {-1, 0, -1}, {6, 0, -1}};
    for (const Case& c : Cases)
        EXPECT_EQ(m->Basic_FindNote(c.From, c.Offset), c.Want) << c.From << " " << c.Offset;
}

TEST(FindHelpersTest, NextPreviousFirstAndLastNote)
{
    //            0 1 2 3 4 5
    TTestModel m("| 1 | 0 | M");
    EXPECT_EQ(m->Basic_FindNextNote(0), 1);
    EXPECT_EQ(m->Basic_FindNextNote(2), 3); // a rest is a note
    EXPECT_EQ(m->Basic_FindNextNote(4), -1);
    EXPECT_EQ(m->Basic_FindNextNote(-1), -1);
    EXPECT_EQ(m->Basic_FindPrevNote(5), 3);
    EXPECT_EQ(m->Basic_FindPrevNote(0), -1);
    EXPECT_EQ(m->Basic_FindPrevNote(6), -1);
    EXPECT_EQ(m->Basic_FindFirstNote(TQXRange::Create2(2, 5)), 3);
    EXPECT_EQ(m->Basic_FindLastNote(TQXRange::Create2(0, 2)), 1);
    EXPECT_EQ(m->Basic_FindFirstNote(TQXRange::Create2(4, 5)), -1);
    EXPECT_EQ(m->Basic_FindLastNote(TQXRange::Create2(3, 9)), -1);
}

TEST(FindHelpersTest, FindNoteStaysInsideItsRange)
{
    //            0 1 2 3 4
    TTestModel m("1 | 2 | 3");
    const TQXRange Mid = TQXRange::Create2(1, 3);
    EXPECT_EQ(m->FindNote(1, Mid, false), 2);
    EXPECT_EQ(m->FindNote(3, Mid, false), -1); // note 4 lies outside
    EXPECT_EQ(m->FindNote(3, Mid, true), 2);
    EXPECT_EQ(m->FindNote(1, Mid, true), -1); // note 0 lies outside
    EXPECT_EQ(m->FindNote(0, Mid, false), -1);
    EXPECT_EQ(m->FindNote(1, TQXRange::Create2(1, 9), false), -1);
}

TEST(FindHelpersTest, SkipArcsFollowsTiesAndSlursButNotTuplets)
{
    //            0 1 2 3 4 5 6 7
    TTestModel m("1 1 1 | 2 3 4 5");
    AddArc(*m, 0, 1);
    AddArc(*m, 1, 2);
    AddArc(*m, 4, 6, 3);
    AddArc(*m, 5, 6);
    AddArc(*m, 5, 7);
    m->ArcInfoArray_UpdateIndex();
    struct Case
    {
        int From, Want;
    };
    const Case Cases[] = {{0, 2}, {1, 2}, {2, -1}, {4, -1}, {5, 7}, {3, -1}, {-1, -1}};
    for (const Case& c : Cases)
        EXPECT_EQ(m->_SkipArcs(c.From), c.Want) << c.From;
}

TEST(FindHelpersTest, SkipRestFindsTheLastRestOfARun)
{
    //            0 1 2 3 4 5 6 7
    TTestModel m("1 | 0 0 1 0 0 0");
    EXPECT_EQ(m->_SkipRest(0), 3);
    EXPECT_EQ(m->_SkipRest(2), 3);
    EXPECT_EQ(m->_SkipRest(3), -1); // the next note is no rest
    EXPECT_EQ(m->_SkipRest(4), 7);  // to the end of the buffer
    EXPECT_EQ(m->_SkipRest(7), -1);
    // A rest that starts an arc ends the run.
    AddArc(*m, 6, 7);
    EXPECT_EQ(m->_SkipRest(4), 6);
}

TEST(FindHelpersTest, SkipAccompAndRestsStopAtAnAccompanimentPassage)
{
    //            0 1 2 3 4 5 6
    TTestModel m("1 0 ( 0 2 ) 3");
    m->AccompMarkerRangeArray = {TQXRange::Create2(2, 5)};
    EXPECT_EQ(m->_SkipAccomp(1), 5);
    EXPECT_EQ(m->_SkipAccomp(2), 5);
    EXPECT_EQ(m->_SkipAccomp(3), -1); // note 4 is inside, not the start
    EXPECT_EQ(m->_SkipAccomp(0), -1); // the next note is the rest before it
    EXPECT_EQ(m->_SkipRest(0), 3);
}

} // namespace
