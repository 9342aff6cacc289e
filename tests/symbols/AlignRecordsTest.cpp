/*
 * Fills three record containers and reads them back by index, without drawing anything: a
 * fixed-capacity list of per-symbol coefficients, a list of note entries and a list of note pairs.
 * Many expected integers are positions in insertion order, so the order of the add calls matters.
 * A search that finds nothing is expected to give -1, while an item outside the capacity is
 * ignored on write and reads as default.
 */
#include "symbols/TrecNoteInfoArray_ForAlign.h"
#include "symbols/TrecNotePairArray_NeedAlign.h"
#include "symbols/TrecSymbolAutoAlignInfo.h"

#include <gtest/gtest.h>

namespace {

TrecZvk4SymbolControlOptions_AWCoef Coef(float v)
{
    TrecZvk4SymbolControlOptions_AWCoef c;
    c.InitializeToLock(v);
    return c;
}

TEST(AlignRecordsTest, AutoAlignInfoKeepsToItsCapacity)
{
    TrecSymbolAutoAlignInfo Info;
    Info.SetToDefault();
    EXPECT_TRUE(Info.IsEmpty());
    Info.SymbolStartIndex = 10;
    Info.SymbolCount = 310;
    // The loop overshoots both ends. The capacity is 300, so writes at -2, -1 and 300 to 311 must
    // be dropped even though SymbolCount is 310. Item 299 gets 1 + 299 % 7 = 6.
    for (int k = -2; k < 312; ++k)
        Info.SetItem(k, Coef(1.0f + float(k % 7)));
    EXPECT_EQ(Info.GetItem(299).AWCoef, 1.0f + float(299 % 7));
    EXPECT_TRUE(Info.GetItem(300).IsDefault());
    EXPECT_TRUE(Info.GetItem(-1).IsDefault());

    // Symbol 12 lies 2 past SymbolStartIndex 10, so this overwrites item 2.
    Info.SetItem_FromSymbolIndex(12, Coef(4.5f));
    EXPECT_EQ(Info.GetItem(2).AWCoef, 4.5f);
    Info.SetItem_FromSymbolIndex(9, Coef(7.0f)); // item -1: ignored
    EXPECT_EQ(Info.GetSymbolIndexFromItemIndex(3), 13);

    Info.Zoom(2.0f);
    EXPECT_EQ(Info.GetItem(2).AWCoef, 9.0f);
    EXPECT_FALSE(Info.IsEmpty());
    Info.SetToDefault();
    EXPECT_TRUE(Info.GetItem(2).IsDefault());
    EXPECT_EQ(Info.SymbolStartIndex, 0);
}

TEST(AlignRecordsTest, AutoAlignInfoCopiesItsItemsAndComparesByValue)
{
    TrecSymbolAutoAlignInfo A;
    A.SymbolCount = 3;
    A.SetItem(2, Coef(1.5f));
    TrecSymbolAutoAlignInfo B = A;
    EXPECT_TRUE(B == A);
    B.SetItem(2, Coef(2.5f));
    EXPECT_EQ(A.GetItem(2).AWCoef, 1.5f);
    EXPECT_FALSE(B == A);
    // Items set back to their default equal items never set.
    B.SetItem(2, TrecZvk4SymbolControlOptions_AWCoef{});
    TrecSymbolAutoAlignInfo Fresh;
    Fresh.SymbolCount = 3;
    EXPECT_TRUE(B == Fresh);
    EXPECT_TRUE(Fresh == B);
    EXPECT_FALSE(A == Fresh);
}

TEST(AlignRecordsTest, NoteInfoArrayRunsOfOneSymbol)
{
    TrecNoteInfoArray_ForAlign A;
    A.Initialize();
    for (const TrecNoteInfoItemForAlign& It :
         {TrecNoteInfoItemForAlign{0, -1, 1.0f}, {1, -1, 2.0f}, {1, 0, 1.5f}, {1, 1, 0.5f}, {2, -1, 3.0f}})
        A.AddItem(It);
    EXPECT_EQ(A.FindItem(1, 0), 2);
    EXPECT_EQ(A.FindItem(3, -1), -1);

    struct Case { int From, Basic, Last; float Sum; };
    // The sum starts at From and covers the rest of that run: 2.0 + 1.5 + 0.5 = 4.0 from entry 1,
    // but 2.0 from entry 2. A start outside the list, or on an entry of another basic index, gives
    // -1 and sum 0.
    for (const Case& c : {Case{1, 1, 3, 4.0f}, Case{2, 1, 3, 2.0f}, Case{1, 2, -1, 0.0f}, Case{4, 2, 4, 3.0f},
                          Case{5, 2, -1, 0.0f}, Case{-1, 0, -1, 0.0f}})
    {
        // No case expects -7, so the sum must be written even when nothing is found.
        float Sum = -7.0f;
        EXPECT_EQ(A.FindMaxItemIndex_WithSameBasicIndex(c.From, c.Basic, Sum), c.Last) << c.From << " " << c.Basic;
        EXPECT_FLOAT_EQ(Sum, c.Sum) << c.From << " " << c.Basic;
    }
    TrecNoteInfoItemForAlign It{0, -1, 2.0f};
    It.ZoomAWCoef(0.5f);
    EXPECT_EQ(It.AWCoef, 1.0f);
}

TEST(AlignRecordsTest, NotePairsFindTheirBranchNote)
{
    TrecNotePairArray_NeedAlign P;
    P.Initialize();
    EXPECT_TRUE(P.IsEmpty());
    P.AddItem({5, -1, 2, -1, 1.0f});
    P.AddItem({6, 0, 3, 0, 1.0f});
    P.InsertItemToStart({4, -1, 0, -1, 1.0f});
    EXPECT_EQ(P.GetItemCount(), 3);
    EXPECT_EQ(P.IndexOf_ByBranchBasicIndex(0), 0);
    // Inserting at the start moved this pair from position 1 to 2.
    EXPECT_EQ(P.IndexOf_ByBranchBasicIndex(3), 2);
    EXPECT_EQ(P.IndexOf_ByBranchBasicIndex(9), -1);
    EXPECT_EQ(P.IndexOf_ByBranchBasicIndex(-1), -1);
}

} // namespace
