// The page rectangles of picked findings: barline pairs, leaps, the lines of a system and an
// overlap of verses over several lines.

#include "foundation/Zvk4Geometry.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4Symbol.h"
#include "tests/support/LaidOutScore.h"

#include <gtest/gtest.h>

namespace
{

QString Fixture(const char* AName)
{
    return QStringLiteral(SOVERSE_TEST_DATA_DIR "/%1.zvkabc").arg(QString::fromLatin1(AName));
}

TGPRectF BoundsOf(const TZvk4SimpleBuffer& M, int ABasicIndex)
{
    return M.Basic_GetSymbol(ABasicIndex)->BoundsWithPos();
}

void ExpectRect(const TrecZvk4RectAtPage& A, int APage, const TGPRectF& B)
{
    EXPECT_EQ(A.PageIndex, APage);
    EXPECT_NEAR(A.Rect.X, B.X, 1e-4f);
    EXPECT_NEAR(A.Rect.Y, B.Y, 1e-4f);
    EXPECT_NEAR(A.Rect.GetRight(), B.GetRight(), 1e-4f);
    EXPECT_NEAR(A.Rect.GetBottom(), B.GetBottom(), 1e-4f);
}

} // namespace

// Two barlines in a row mid-line (cause 1) cover both; a pair at the line end (cause 2) only the
// first; a repeat start at the line end (cause 0) its barline.
TEST(RulesCheckRectsTest, BarlineFindings)
{
    TLaidOutScore S(Fixture("rules/barline"), 96.0f);
    const TZvk4SimpleBuffer* M = S.Model();
    ASSERT_NE(M, nullptr);
    const QList<TrecZvk4RulesCheckItem_Barline> Items = M->RulesCheckResult_ErrorArray_Barline;
    ASSERT_EQ(Items.size(), 3);
    for (const TrecZvk4RulesCheckItem_Barline& Item : Items)
    {
        SCOPED_TRACE(Item.Cause);
        const int b = Item.SymbolIndex;
        ASSERT_TRUE(M->Basic_IsBarline(b + 1) || Item.Cause == 0);
        TGPRectF Want = BoundsOf(*M, b);
        if (Item.Cause == 1)
            RectF_UnionWith(Want, BoundsOf(*M, b + 1), false, false);
        ExpectRect(M->_RulesCheck_GetBounds_RectAtPage_Barline(Item), 0, Want);
    }
    // The pair's rectangle reaches past the first barline.
    EXPECT_GT(M->_RulesCheck_GetBounds_RectAtPage_Barline(Items[1]).Rect.GetRight(), BoundsOf(*M, Items[1].SymbolIndex).GetRight() + 0.5f);
    EXPECT_FALSE(M->_RulesCheck_GetBounds_RectAtPage_Barline({9999, 1}).IsValid());
}

// A leap spans from its note to the next note of the line; at the line's last note it is the
// note alone, and other causes are always the note alone.
TEST(RulesCheckRectsTest, NoteFindings)
{
    TLaidOutScore S(Fixture("rules/lyric_overlap_lines"), 96.0f);
    const TZvk4SimpleBuffer* M = S.Model();
    ASSERT_NE(M, nullptr);
    ASSERT_EQ(M->Line_GetCount(), 3);
    const int First = M->Line_GetFirstNote(0);
    const int Next = M->Basic_FindNextNote(First + 1);
    const TQXRange Line0 = M->Line_GetBasicIndexRange(0);
    int Last = -1;
    for (int i = Line0.StartIndex; i <= Line0.GetEndIndex(); ++i)
        if (M->Basic_IsNote(i))
            Last = i;
    ASSERT_GT(Last, Next);

    TGPRectF Leap = BoundsOf(*M, First);
    RectF_UnionWith(Leap, BoundsOf(*M, Next), false, false);
    const struct
    {
        int SymbolIndex, Cause;
        TGPRectF Want;
    } Cases[] = {
        {First, 0, Leap},
        {First, 1, BoundsOf(*M, First)},
        {Last, 0, BoundsOf(*M, Last)},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.SymbolIndex);
        SCOPED_TRACE(c.Cause);
        ExpectRect(M->_RulesCheck_GetBounds_RectAtPage_Note({c.SymbolIndex, 0, c.Cause}), 0, c.Want);
    }
}

// Two verses overlapping from the third note to the end: one rectangle per line, each round the
// first verse's lyrics on that line.
TEST(RulesCheckRectsTest, LyricOverlapOverThreeLines)
{
    TLaidOutScore S(Fixture("rules/lyric_overlap_lines"), 96.0f);
    const TZvk4SimpleBuffer* M = S.Model();
    ASSERT_NE(M, nullptr);
    ASSERT_EQ(M->Line_GetCount(), 3);
    ASSERT_EQ(M->RulesCheckResult_ErrorArray_LyricOverlap.size(), 1);
    const TrecZvk4RulesCheckItem_LyricOverlap& Item = M->RulesCheckResult_ErrorArray_LyricOverlap.first();
    const QList<TrecZvk4RectAtPage> Rects = M->_RulesCheck_LyricOverlap_GetTotalBounds_All(Item);
    ASSERT_EQ(Rects.size(), 3);
    for (int l = 0; l < 3; ++l)
    {
        SCOPED_TRACE(l);
        const TrecZvk4RectAtPage& R = Rects[l];
        EXPECT_TRUE(R.IsValid());
        EXPECT_EQ(R.PageIndex, 0);
        // Below the line's notes, within the line.
        const TGPRectF Line = M->Line_GetLineRect(l);
        EXPECT_GE(R.Rect.Y, BoundsOf(*M, M->Line_GetFirstNote(l)).GetBottom() - 0.01f);
        EXPECT_LE(R.Rect.GetBottom(), Line.GetBottom() + 0.01f);
        EXPECT_EQ(M->_RulesCheck_LyricOverlap_GetTotalBounds_AtLine(l, Item).X, R.Rect.X);
    }
    // The overlap starts at the third note: the first line's rectangle starts right of the first note.
    EXPECT_GT(Rects[0].Rect.X, BoundsOf(*M, M->Line_GetFirstNote(0)).GetRight());
    EXPECT_LT(Rects[1].Rect.X, BoundsOf(*M, M->Line_GetFirstNote(1)).GetRight());

    EXPECT_TRUE(Symbol_RectIsEmptyArea(M->_RulesCheck_LyricOverlap_GetTotalBounds_AtLine(3, Item)));
    TrecZvk4RulesCheckItem_LyricOverlap Bad = Item;
    Bad.BasicIndexRange = TQXRange::Invalid();
    EXPECT_TRUE(M->_RulesCheck_LyricOverlap_GetTotalBounds_All(Bad).isEmpty());
}

// The rectangle of a system finding joins its lines; an unknown system has none.
TEST(RulesCheckRectsTest, SystemFindingsCoverTheSystemsLines)
{
    TLaidOutScore S(Fixture("layout/braced_two_parts"), 96.0f);
    TZvk4SimpleBuffer* M = S.Model();
    ASSERT_NE(M, nullptr);
    M->RulesCheck(false);
    ASSERT_EQ(M->RulesCheckResult_ErrorArray_SystemAlign.size(), 1);
    const TrecZvk4RulesCheckItem_SystemAlign Item = M->RulesCheckResult_ErrorArray_SystemAlign.first();
    const TQXRange Lines = M->System_GetLineInfoPtr(Item.SystemLineIndex)->LineIndexRange;
    ASSERT_EQ(Lines.Length, 2);
    TGPRectF Want = M->Line_GetLineRect(Lines.StartIndex);
    RectF_UnionWith(Want, M->Line_GetLineRect(Lines.GetEndIndex()), false, false);
    ExpectRect(M->_RulesCheck_GetBounds_RectAtPage_SystemAlign(Item), 0, Want);
    ExpectRect(M->_RulesCheck_GetBounds_RectAtPage_SystemDuration({Item.SystemLineIndex, 0.0f, 0}), 0, Want);
    EXPECT_FALSE(M->_RulesCheck_GetBounds_RectAtPage_SystemAlign({99, 0.0f, 0}).IsValid());
}
