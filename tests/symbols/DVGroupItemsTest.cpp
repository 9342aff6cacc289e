// The rhythm-pattern table: reading rows, durations of a pattern, lookups and toggling.

#include "symbols/TZvk4DVGroupItems.h"

#include <gtest/gtest.h>

namespace
{

// Reads rhythm-pattern rows from text and checks the durations they stand for, then queries the
// pattern table by index, by durations and by toggling. Row turns a text into an item and reports
// a text that fails to read; Durations builds the arrays that results are compared with and
// lookups are given. Each table test builds its own table, so no state passes between tests and
// their order does not matter.
TrecZvk4DVGroupItem Row(const char* AText)
{
    TrecZvk4DVGroupItem Item;
    EXPECT_TRUE(Item.FromString(QLatin1String(AText))) << AText;
    return Item;
}

// The call's parentheses let a braced list stand inside an EXPECT macro, where bare braces would
// be split at their commas.
TZvk4DurationArray Durations(std::initializer_list<TZvk4Duration> AList)
{
    return TZvk4DurationArray(AList);
}

} // namespace

TEST(DVGroupItemsTest, RowTextsReadOrAreRejectedWhole)
{
    // Blanks around the fields, also at both ends of the row, must not matter.
    const TrecZvk4DVGroupItem Item = Row(" 4thDot , 3Notes , 1/16 , ExtraYes , TupletNo , Prt4 , 1 , 1 , 4 ");
    EXPECT_EQ(Item.UCDV, dvgiuc4thDot);
    EXPECT_EQ(Item.MinDV, dvgiut16th);
    EXPECT_TRUE(Item.bExtra);
    EXPECT_FALSE(Item.bTuplet);
    EXPECT_EQ(Item.Priority, 4);
    // Three lengths match 3Notes, and 1 + 1 + 4 = 6 sixteenths fill the dotted quarter.
    EXPECT_EQ(Item.Data, (QList<std::int32_t>{1, 1, 4}));
    // PPPP reads as the lowest priority. The row is accepted although 3/64 does not fill an
    // eighth, so reading does not compare the lengths with the beat.
    EXPECT_EQ(Row("8th,1Notes,1/64,ExtraNo,TupletYes,PPPP,3").Priority, cDVGroupItemPriority_Lowest);

    const char* const Bad[] = {
        "4th,2Notes,1/8,ExtraNo,TupletNo",           // too few fields
        "4th,2Notes,1/8,ExtraNo,TupletNo,Prt0,1",     // fewer lengths than notes
        "4th,2Notes,1/8,ExtraNo,TupletNo,Prt0,1,1,1", // more lengths than notes
        "16th,2Notes,1/8,ExtraNo,TupletNo,Prt0,1,1",  // beat unit
        "4th,9Notes,1/8,ExtraNo,TupletNo,Prt0,1,1",   // note count keyword
        "4th,2Notes,1/2,ExtraNo,TupletNo,Prt0,1,1",   // counting unit
        "4th,2Notes,1/8,Extra,TupletNo,Prt0,1,1",     // flag keyword
        "4th,2Notes,1/8,ExtraNo,TupletNo,Prt10,1,1",  // priority
        "4th,2Notes,1/8,ExtraNo,TupletNo,Prt0,1,x",   // a length that is no integer
    };
    for (const char* Text : Bad)
    {
        TrecZvk4DVGroupItem Item;
        // Set beforehand so that the priority check below proves a reset; on a fresh item it could
        // pass without one.
        Item.Priority = 3;
        EXPECT_FALSE(Item.FromString(QLatin1String(Text))) << Text;
        EXPECT_FALSE(Item.IsValid()) << Text;
        EXPECT_EQ(Item.Priority, cDVGroupItemPriority_Lowest) << Text; // reset first
    }
}

TEST(DVGroupItemsTest, DurationsOfAPattern)
{
    const TrecZvk4DVGroupItem Dotted = Row("4th,2Notes,1/16,ExtraNo,TupletNo,Prt1,3,1");
    // Totals count in quarters: 3 + 1 = 4 sixteenths make 1.0.
    EXPECT_FLOAT_EQ(Dotted.GetDV_TotalDV(), 1.0f);
    EXPECT_EQ(Dotted.ToDurationArray(), Durations({sd8thDot, sd16th}));
    // With quarters as counting unit, 3 gives a dotted half. The pattern lasts four quarters, so
    // an extra row may be longer than its beat unit.
    EXPECT_EQ(Row("4th,2Notes,1/4,ExtraYes,TupletNo,PPPP,1,3").ToDurationArray(), Durations({sd4th, sd2thDot}));
    // Lengths no duration has, and indices out of range, count as quarters.
    EXPECT_EQ(Row("4th,2Notes,1/8,ExtraYes,TupletNo,PPPP,5,1").GetDuration_FromIndex(0), sd4th);
    // The row has two lengths, so index 2 is the first one past the end.
    EXPECT_FLOAT_EQ(Dotted.GetDV_FromIndex(2), 1.0f);
    EXPECT_FLOAT_EQ(Dotted.GetDV_FromIndex(-1), 1.0f);
    EXPECT_FLOAT_EQ(TrecZvk4DVGroupItem().GetDV_FromIndex(0), 1.0f);

    struct Case
    {
        const char* Text;
        int Tuplet;
    };
    // The number does not follow from the sum of the lengths: 2,1,1,1 and 1,1,1,1,1 both add up to
    // 5 sixteenths, yet the first is a triplet and the second a quintuplet. A row without tuplet
    // gives 0.
    const Case Cases[] = {{"4th,2Notes,1/8,ExtraYes,TupletYes,PPPP,2,1", 3},
                          {"4th,4Notes,1/16,ExtraYes,TupletYes,PPPP,2,1,1,1", 3},
                          {"4th,5Notes,1/16,ExtraYes,TupletYes,PPPP,1,1,1,1,1", 5},
                          {"4th,2Notes,1/8,ExtraNo,TupletNo,Prt0,1,1", 0}};
    for (const Case& c : Cases)
        EXPECT_EQ(Row(c.Text).GetTupletNumber(), c.Tuplet) << c.Text;
}

TEST(DVGroupItemsTest, TableHoldsDistinctRowsPerBeatUnit)
{
    const TZvk4DVGroupItems Table;
    EXPECT_EQ(Table.GetItemsCount_All(), 261);
    EXPECT_TRUE(Table.Check());
    const TZvk4DVGroupItems WithSingle(true);
    // The flag adds 7 rows to the 261, one-note patterns among them, which is why the smallest
    // note count of a quarter falls from 2 to 1 below.
    EXPECT_EQ(WithSingle.GetItemsCount_All(), 268);
    EXPECT_TRUE(WithSingle.Check());

    EXPECT_EQ(Table.GetMinNoteCount(dvgiuc4th), 2);
    EXPECT_EQ(WithSingle.GetMinNoteCount(dvgiuc4th), 1);
    EXPECT_EQ(Table.GetMaxNoteCount(dvgiuc4th), 8);
    EXPECT_EQ(Table.GetMaxNoteCount(dvgiuc8th), 6);
    EXPECT_EQ(Table.GetMaxNoteCount(dvgiuc4thDot), 6);
    EXPECT_FALSE(Table.GetItem(-1).IsValid());
    // Valid indices run from 0 to 260; outside them an invalid item comes back.
    EXPECT_FALSE(Table.GetItem(261).IsValid());
}

TEST(DVGroupItemsTest, LookupsByDurations)
{
    const TZvk4DVGroupItems Table;
    // Two quarters in a quarter beat are only an extra pattern.
    const TZvk4DurationArray TwoQuarters = Durations({sd4th, sd4th});
    const int Extra = Table.IndexOf(dvgiuc4th, TwoQuarters);
    ASSERT_GE(Extra, 0);
    EXPECT_TRUE(Table.GetItem(Extra).bExtra);
    EXPECT_EQ(Table.IndexOf_NoExtra(dvgiuc4th, TwoQuarters), -1);
    // The reversed form looks up a run read backwards.
    const int Dotted = Table.IndexOf_NoExtra(dvgiuc4th, Durations({sd8thDot, sd16th}));
    ASSERT_GE(Dotted, 0);
    // The table also holds the unreversed 1,3 pattern as an often-used row, so a lookup that
    // forgot to reverse would return another index.
    EXPECT_EQ(Table.IndexOf_Invert_NoExtra(dvgiuc4th, Durations({sd16th, sd8thDot})), Dotted);
    EXPECT_EQ(Table.IndexOf(dvgiuc4th, Durations({sd2th, sd16th})), -1);
}

TEST(DVGroupItemsTest, FindItemsPutsOftenUsedRowsFirstAndTheSpecialTripletLast)
{
    const TZvk4DVGroupItems Table;
    int Often = 0;
    const QList<int> Items = Table.FindItems(dvgiuc4th, 4, Often);
    // Both groups must have rows, otherwise the order checks below would pass without testing
    // anything.
    ASSERT_GT(Often, 0);
    ASSERT_GT(Items.size(), Often);
    // The first Often entries are the often-used rows, in rising priority number; equal numbers
    // are allowed.
    for (int i = 1; i < Often; ++i)
        EXPECT_LE(Table.GetItem(Items[i - 1]).Priority, Table.GetItem(Items[i]).Priority);
    EXPECT_TRUE(Table.GetItem(Items.last()).IsSpecial3Tuplet_8th_16th_16th_16th());
    for (int Index : Items)
        EXPECT_TRUE(Table.GetItem(Index).SameWith(dvgiuc4th, 4));
    EXPECT_EQ(Table.GetDefaultItemIndexWhenToggle(dvgiuc4th, 4), Items.first());
}

TEST(DVGroupItemsTest, ToggleStepsThroughTheOftenUsedPatterns)
{
    const TZvk4DVGroupItems Table;
    // Finds a row by its content, so the expectations do not depend on where it stands in the
    // table; -1 means no such row.
    const auto Find = [&Table](const char* AText) {
        const TrecZvk4DVGroupItem Item = Row(AText);
        for (int i = 0; i < Table.GetItemsCount_All(); ++i)
            if (Table.GetItem(i).SameWith(Item))
                return i;
        return -1;
    };
    const int Eighths = Find("4th,2Notes,1/8,ExtraNo,TupletNo,Prt0,1,1");
    const int Dotted16 = Find("4th,2Notes,1/16,ExtraNo,TupletNo,Prt1,3,1");
    const int Last = Find("4th,2Notes,1/16,ExtraNo,TupletNo,Prt4,1,3");
    ASSERT_GE(Eighths, 0);

    int Old = 0, New = 0;
    // The first flag limits the steps to often-used rows, the second is bForce. From priority 0
    // the next two-note row is the one with priority 1.
    ASSERT_TRUE(Table.Toggle(dvgiuc4th, Durations({sd8th, sd8th}), true, false, Old, New));
    EXPECT_EQ(Old, Eighths);
    EXPECT_EQ(New, Dotted16);
    ASSERT_TRUE(Table.Toggle(dvgiuc4th, Table.GetItem(Last).ToDurationArray(), true, false, Old, New));
    EXPECT_EQ(New, Eighths); // wraps

    // Two quarters: found among the extras only, so toggling the often-used rows starts over.
    ASSERT_TRUE(Table.Toggle(dvgiuc4th, Durations({sd4th, sd4th}), true, false, Old, New));
    EXPECT_TRUE(Table.GetItem(Old).bExtra);
    EXPECT_EQ(New, Eighths);

    // Unknown durations need bForce (or all quarters); too many notes never toggle.
    EXPECT_FALSE(Table.Toggle(dvgiuc4th, Durations({sd2th, sd16th}), true, false, Old, New));
    // A refused toggle reports -1 as the new index.
    EXPECT_EQ(New, -1);
    // With bForce there is still no old row, so Old is -1 and the first often-used pattern is
    // chosen.
    ASSERT_TRUE(Table.Toggle(dvgiuc4th, Durations({sd2th, sd16th}), true, true, Old, New));
    EXPECT_EQ(Old, -1);
    EXPECT_EQ(New, Eighths);
    // Nine notes exceed the maximum of 8 for a quarter, and bForce does not help.
    EXPECT_FALSE(Table.Toggle(dvgiuc4th, TZvk4DurationArray(9, sd32th), false, true, Old, New));
    // One note is below the minimum of 2, as this table was built without single-note rows.
    EXPECT_FALSE(Table.Toggle(dvgiuc4th, Durations({sd4th}), false, true, Old, New));
}

TEST(DVGroupItemsTest, OldToggleOrderSwapsPriorities)
{
    // The second argument selects the old order; the number of rows stays the same.
    const TZvk4DVGroupItems Table(false, true);
    EXPECT_EQ(Table.GetItemsCount_All(), 261);
    EXPECT_TRUE(Table.Check());
    int Old = 0, New = 0;
    // The second often-used two-note pattern is now three eighths and one eighth.
    ASSERT_TRUE(Table.Toggle(dvgiuc4th, Durations({sd8th, sd8th}), true, false, Old, New));
    EXPECT_EQ(Table.GetItem(New).ToDurationArray(), Durations({sd4thDot, sd8th}));
    // The priority stored in the row differs too, not just the order of the steps.
    EXPECT_EQ(Table.GetItem(New).Priority, 1);
}
