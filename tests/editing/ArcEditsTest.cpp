// Where a new arc's marks go among the arcs a note has, and tuplet arcs over a range.

#include "tests/editing/NoteEditCases.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

// A plain arc from note A to note B written at the positions CanAddArc gives.
TNoteEdit AddArc(int A, int B)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& AItems)
    {
        int Start = 7;
        int End = 7;
        AItems.clear();
        const bool bOk = D->CanAddArc(A, B, Start, End);
        if (!bOk)
        {
            EXPECT_EQ(Start, -1);
            EXPECT_EQ(End, -1);
            return false;
        }
        TrecZvk4ABCTextReplaceItem Item;
        Item.InitializeForInsert(Start, QStringLiteral("("));
        AItems.append(Item);
        Item.InitializeForInsert(End, QStringLiteral(")"));
        AItems.append(Item);
        return true;
    };
}

TNoteEdit TupletArc(int A, int B, int ANumber)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& AItems)
    { return D->CanAddOrReplaceArcWithTupletArc_FromBasicIndexRange(TQXRange::Create2(A, B), ANumber, AItems); };
}

} // namespace

TEST(ArcEditsTest, MarksOfANewArc)
{
    const TNoteEditCase Cases[] = {
        {"no arc yet", "1 2 3", AddArc(0, 2), "(1 2 3)"},
        {"enclosing an arc from the same note", "(1 2) 3", AddArc(0, 2), "((1 2) 3)"},
        {"inside an arc from the same note", "(1 2 3)", AddArc(0, 1), "((1 2) 3)"},
        {"enclosing the longer of two arcs from the note", "((1 2) 3) 4", AddArc(0, 3), "(((1 2) 3) 4)"},
        {"between two arcs from the note", "((1 2) 3 4)", AddArc(0, 2), "(((1 2) 3) 4)"},
        {"the end goes in front of the ends there", "1 (2 3)", AddArc(0, 2), "(1 (2 3))"},
        {"sharing an end note", "(1 2 3) 4 5", AddArc(2, 4), "(1 2 (3) 4 5)"},
        {"a tuplet start is a start like any", "{(3}1_ 2_ 3_) 4", AddArc(0, 3), "({(3}1_ 2_ 3_) 4)"},
        {"crossing an arc", "(1 2 3) 4", AddArc(1, 3), nullptr},
        {"the same two notes again", "(1 2) 3", AddArc(0, 1), nullptr},
        {"backwards", "1 2", AddArc(1, 0), nullptr},
        {"to a barline", "1 2 |", AddArc(0, 2), nullptr},
        {"a rest counts as a note", "0 2", AddArc(0, 1), "(0 2)"},
        {"past the end", "1 2", AddArc(0, 5), nullptr},
        {"tuplet arc: a new one", "1_ 2_ 3_ 4", TupletArc(0, 2, 3), "{(3}1_ 2_ 3_) 4"},
        {"tuplet arc: a slur over the range rewritten", "({(,0.50}1_ 2_) 3_)", TupletArc(0, 1, 2),
         "({(2}1_ 2_) 3_)"},
        {"tuplet arc: the number as given", "1_ 2_", TupletArc(0, 1, 40), "{(40}1_ 2_)"},
        {"tuplet arc: one note", "1_ 2_", TupletArc(0, 0, 3), nullptr},
        {"tuplet arc: crossing", "1 (2 3 4) |", TupletArc(0, 2, 3), nullptr},
    };
    for (const TNoteEditCase& c : Cases)
        CheckNoteEditCase(c);
}

TEST(ArcEditsTest, ArcsSharingAnEndNoteReadBack)
{
    // The second arc's start stands in front of the note whose ")" ends the first.
    TEditDoc D({QStringLiteral("(1 2 3) 4 5")});
    int Start = -1;
    int End = -1;
    ASSERT_TRUE(D->CanAddArc(2, 4, Start, End));
    TZvk4ABCTextReplaceItems Items(2);
    Items[0].InitializeForInsert(Start, QStringLiteral("("));
    Items[1].InitializeForInsert(End, QStringLiteral(")"));
    const TEditDoc After = D.AppliedDoc(Items);
    QList<TQXRange> Arcs;
    for (const TrecZvk4ArcInfoItem& Arc : After->ArcInfoArray)
        Arcs.append(Arc.BasicIndexRange);
    std::sort(Arcs.begin(), Arcs.end(), [](const TQXRange& a, const TQXRange& b) { return a.StartIndex < b.StartIndex; });
    EXPECT_EQ(Arcs, (QList<TQXRange>{TQXRange::Create2(0, 2), TQXRange::Create2(2, 4)}));
}
