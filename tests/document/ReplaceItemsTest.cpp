/*
 * Checks how single replacement items are built and judged valid, how lists of them are assembled
 * and sorted, and how items and lists change a QString. Item and Insert build the inputs, and most
 * tests run a table of cases whose name is streamed into the failure message. Positions in a list
 * refer to the text before any item is applied, which is why the lists are applied from the last
 * position back to the first. Items that can't be applied leave the text alone and show up in the
 * returned bool.
 */
#include "document/TrecZvk4ABCTextReplaceItem.h"

#include <gtest/gtest.h>

namespace {

// Initialize takes negative starts and lengths too, so the tables can build bad items here and
// leave the verdict to IsInvalid or to the apply functions.
TrecZvk4ABCTextReplaceItem Item(int AStart, int ALength, const QString& AText)
{
    TrecZvk4ABCTextReplaceItem item;
    item.Initialize(TQXRange(AStart, ALength), AText);
    return item;
}

// An insertion is an item with an empty range: Insert(7, "z") has the range (7, 0).
TrecZvk4ABCTextReplaceItem Insert(int APos, const QString& AText)
{
    TrecZvk4ABCTextReplaceItem item;
    item.InitializeForInsert(APos, AText);
    return item;
}

TEST(ReplaceItems, ValidityOfItems)
{
    // Starts as a usable replacement, so the expectations below show that SetToInvalid resets both
    // the range and the text.
    TrecZvk4ABCTextReplaceItem invalid = Item(3, 2, "x");
    invalid.SetToInvalid();
    EXPECT_EQ(invalid.TextRange, TQXRange(-1, -1));
    EXPECT_TRUE(invalid.NewText.isEmpty());

    TrecZvk4ABCTextReplaceItem deletion;
    deletion.InitializeForDelete(TQXRange(4, 2));

    struct Case { const char* name; TrecZvk4ABCTextReplaceItem item; bool invalid; };
    // An item is invalid when its start or length is negative, or when it neither removes nor
    // inserts anything. Item(2, 0, "") fails on the second rule, while the deletion (4, 2) is
    // valid without text because its range isn't empty.
    const Case cases[] = {
        {"set to invalid", invalid, true},
        {"insert of nothing", Insert(5, ""), true},
        {"negative start", Item(-1, 0, "x"), true},
        {"negative length", Item(0, -1, "x"), true},
        {"empty range without text", Item(2, 0, ""), true},
        {"insert at 0", Insert(0, "x"), false},
        {"deletion", deletion, false},
        {"replacement", Item(1, 3, "abc"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.item.IsInvalid(), c.invalid) << c.name;
    EXPECT_EQ(deletion.TextRange, TQXRange(4, 2));
    EXPECT_TRUE(deletion.NewText.isEmpty());
}

TEST(ReplaceItems, ListBuildersDropInvalidItems)
{
    TZvk4ABCTextReplaceItems items;
    ABC_TextReplaceItems_Add(items, Insert(5, ""));
    EXPECT_TRUE(ABC_TextReplaceItems_IsEmpty(items));
    ABC_TextReplaceItems_Add(items, Insert(5, "a"));
    // Of these three only Item(1, 1, "b") is kept, so it follows the earlier "a" at index 1.
    ABC_TextReplaceItems_AddItems(items, {Item(-1, -1, ""), Item(1, 1, "b"), Item(0, 0, "")});
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1], Item(1, 1, "b"));

    // Adding a list to itself doubles it.
    ABC_TextReplaceItems_AddItems(items, items);
    // Source and destination are the same list here, so the source must not be walked while it
    // grows: 2 items become 4.
    EXPECT_EQ(items.size(), 4);

    // Init2 empties the list first, then keeps only the valid ones.
    ABC_TextReplaceItems_Init2(items, Item(-1, 0, "x"), Item(2, 1, "y"));
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0], Item(2, 1, "y"));
    // The first argument is an element of the list that is being emptied, so its value has to
    // survive the clearing.
    ABC_TextReplaceItems_Init2(items, items[0], Insert(7, "z"));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0], Item(2, 1, "y"));
    EXPECT_EQ(items[1], Insert(7, "z"));

    // Only the starts move, 2 to 12 and 7 to 17; the lengths 1 and 0 stay.
    ABC_TextReplaceItems_AdjustTextStartPos(items, 10);
    EXPECT_EQ(items[0].TextRange, TQXRange(12, 1));
    EXPECT_EQ(items[1].TextRange, TQXRange(17, 0));
}

TEST(ReplaceItems, FromDeleteRangesKeepsEveryRange)
{
    // The old item proves that the list is replaced, not appended to, even when there are no
    // ranges.
    TZvk4ABCTextReplaceItems items = {Insert(1, "old")};
    ABC_TextReplaceItems_FromDeleteRanges(items, {});
    EXPECT_TRUE(items.isEmpty());

    // Unlike the builders above, this one keeps an invalid range as an invalid item, so items[i]
    // still belongs to the i-th range.
    ABC_TextReplaceItems_FromDeleteRanges(items, {TQXRange(4, 2), TQXRange::Invalid(), TQXRange(0, 1)});
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0], Item(4, 2, ""));
    EXPECT_EQ(items[1].TextRange, TQXRange::Invalid());
    EXPECT_TRUE(items[1].IsInvalid());
    EXPECT_EQ(items[2], Item(0, 1, ""));
}

TEST(ReplaceItems, ApplyOneItemToText)
{
    struct Case { const char* name; QString text; TrecZvk4ABCTextReplaceItem item; bool applied; QString result; };
    // The end of a range may lie one past the text, but no further. In the six characters of
    // "abcdef", Item(4, 3, "Q") ends at 7 and replaces "ef", while Item(5, 3, "x") ends at 8 and
    // is refused. Insertions follow the same limit: 7 appends, 8 fails.
    const Case cases[] = {
        {"overwrite in place", "abcdef", Item(1, 2, "XY"), true, "aXYdef"},
        {"shorter replacement", "abcdef", Item(1, 3, "Z"), true, "aZef"},
        {"longer replacement", "abcdef", Item(1, 1, "XYZ"), true, "aXYZcdef"},
        {"deletion", "abcdef", Item(2, 3, ""), true, "abf"},
        {"insertion inside", "abcdef", Insert(3, "12"), true, "abc12def"},
        {"insertion at 0", "abcdef", Insert(0, "Z"), true, "Zabcdef"},
        {"insertion at the end", "abcdef", Insert(6, "!"), true, "abcdef!"},
        {"insertion into empty text", "", Insert(0, "x"), true, "x"},
        {"end one past the text deletes to the end", "abcdef", Item(4, 3, "Q"), true, "abcdQ"},
        {"same length one past the text", "abcdef", Item(5, 2, "XY"), true, "abcdeXY"},
        {"insertion one past the end appends", "abcdef", Insert(7, "!"), true, "abcdef!"},
        {"end two past the text", "abcdef", Item(5, 3, "x"), false, "abcdef"},
        {"start past the text", "abcdef", Insert(8, "x"), false, "abcdef"},
        {"negative start", "abcdef", Item(-1, 1, "x"), false, "abcdef"},
        {"negative length", "abcdef", Item(0, -2, ""), false, "abcdef"},
        {"invalid item", "abcdef", Item(-1, -1, ""), false, "abcdef"},
    };
    for (const Case& c : cases)
    {
        QString text = c.text;
        EXPECT_EQ(ABC_TextReplaceItem_ApplyToText(text, c.item), c.applied) << c.name;
        EXPECT_EQ(text, c.result) << c.name;
    }
}

TEST(ReplaceItems, ListsApplyLastPositionFirst)
{
    struct Case { const char* name; QString text; TZvk4ABCTextReplaceItems items; bool applied; QString result; };
    // With Insert(8, "X") done first, "01234567X89" still has its deletion at 2 to 4 and becomes
    // "01567X89"; the other way round, 8 would no longer point before the "8". At equal starts the
    // later insertion lands in front: "xAy" becomes "xBAy". A refused item makes the result false,
    // yet the remaining items are still applied.
    const Case cases[] = {
        {"empty list", "abc", {}, true, "abc"},
        {"deletion then later insertion", "0123456789", {Item(2, 3, ""), Insert(8, "X")}, true, "01567X89"},
        {"later insertion then deletion", "0123456789", {Insert(8, "X"), Item(2, 3, "")}, true, "01567X89"},
        {"two insertions at one place", "xy", {Insert(1, "A"), Insert(1, "B")}, true, "xBAy"},
        {"same, other input order", "xy", {Insert(1, "B"), Insert(1, "A")}, true, "xBAy"},
        {"deletion and insertion at one start", "abcdef", {Insert(2, "Z"), Item(2, 2, "")}, true, "abZef"},
        {"replacements keep their positions", "a b c", {Item(0, 1, "one"), Item(2, 1, "two"), Item(4, 1, "three")}, true,
         "one two three"},
        {"out-of-range item is skipped", "abc", {Insert(0, "<"), Item(2, 5, "x"), Insert(3, ">")}, false, "<abc>"},
    };
    for (const Case& c : cases)
    {
        QString text = c.text;
        EXPECT_EQ(ABC_TextReplaceItems_ApplyToText(text, c.items), c.applied) << c.name;
        EXPECT_EQ(text, c.result) << c.name;
    }
}

TEST(ReplaceItems, SortOrdersByStartDescendingThenTextAscending)
{
    TZvk4ABCTextReplaceItems items = {Insert(3, "b"), Item(7, 1, "z"), Insert(3, "B"), Item(3, 2, ""), Insert(0, "q"),
                                      Insert(3, "a")};
    ABC_TextReplaceItems_Sort(items);
    // Ties at start 3 are ordered by character code, so "B" comes before "a". The empty text of a
    // deletion sorts first, which makes it run before insertions at the same start; otherwise it
    // would remove the text just inserted.
    const TZvk4ABCTextReplaceItems expected = {Item(7, 1, "z"), Item(3, 2, ""), Insert(3, "B"), Insert(3, "a"),
                                               Insert(3, "b"), Insert(0, "q")};
    EXPECT_EQ(items, expected);
}

} // namespace
