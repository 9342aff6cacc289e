// Beat groups: the rhythm of notes just typed or selected cycled through the pattern table,
// a chosen pattern set, and the texts the pattern menu draws; the arc marks they place.

#include "tests/editing/NoteEditCases.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"
#include "symbols/TZvk4DVGroupItems.h"
#include "symbols/TrecZvk4DVGroupItem.h"

#include <gtest/gtest.h>

namespace
{

// A row that fails to parse is reported with its text, but an item still comes back: EXPECT is
// used because ASSERT can't leave a function that returns a value.
TrecZvk4DVGroupItem Pattern(const char* ARow)
{
    TrecZvk4DVGroupItem Item;
    EXPECT_TRUE(Item.FromString(QLatin1String(ARow))) << ARow;
    return Item;
}

// The group search's settings and the count of notes typed in a row, for one edit.
struct TSettings
{
    // Zero leaves the edit to know the group by its rhythm, as where "1_ 2__ 3__" goes on to "1__
    // 2__ 3_"; a positive count takes that many notes back from the caret.
    int Typed = 0;
    bool bAutoBarline = false;
    bool bAll4th = true;
    bool bFullBeat = true;
};

// Writes the settings to process-wide variables when the edit runs, not when it is built. A case
// table is built whole before its first case runs, so writing them at build time would leave only
// the last row's values in force. All four are written each time, so nothing carries over from the
// case before.
TNoteEdit With(TSettings S, TNoteEdit AEdit)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& AItems)
    {
        TZvk4SimpleBuffer::TypedNoteCount = S.Typed;
        ApplicationOptions_Current().General.bAutoInsertBarline = S.bAutoBarline;
        References_Current().WhenSearchNotesForDVGroup_AllNotesMustBe4th = S.bAll4th;
        References_Current().WhenSearchNotesForDVGroup_MustStartAtFullBeat = S.bFullBeat;
        return AEdit(D, AItems);
    };
}

// Space with the caret right of the note at ALeft.
TNoteEdit Space(int ALeft, TSettings S, bool bWantBarline = false)
{
    return Selected(ALeft, -1,
                    With(S,
                         [=](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
                         {
                             TrecZvk4Selection After;
                             // Starts as the opposite of the wanted value, so the call has to
                             // write it to pass. With no barline wanted it starts true and must
                             // come back false, even when the edit is refused.
                             bool bBarline = !bWantBarline;
                             const bool bOk = D->CanToggleDVGroup_Caret(I, After, bBarline);
                             EXPECT_EQ(bBarline, bOk && bWantBarline);
                             // A rhythm change keeps the notes in place, so the caret must stay
                             // right of the same note. Where a barline is inserted the caret is
                             // not checked.
                             if (bOk && !bWantBarline)
                             {
                                 EXPECT_EQ(After.GetCaretLeftPos(), ALeft);
                             }
                             return bOk;
                         }));
}

TNoteEdit ToggleSelection(int AFirst, int ALast)
{
    // The default settings are written too, so the typed count is zero and the selection alone
    // gives the group.
    return Selected(AFirst, ALast, With({}, [](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
                                        { return D->CanToggleDVGroup_Selection(I); }));
}

// The pattern chosen from the menu, over the selection AFirst..ALast (ALast < AFirst: the
// group ending at the caret right of AFirst).
TNoteEdit Choose(int AFirst, int ALast, const char* ARow, TSettings S = {})
{
    // Parsed while the case table is being built and then captured by value, so a bad row is
    // reported before the first case runs.
    const TrecZvk4DVGroupItem Item = Pattern(ARow);
    return Selected(AFirst, ALast,
                    With(S,
                         [=](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
                         {
                             TrecZvk4Selection After;
                             return D->CanSetDVGroup_CaretOrSelection(Item, I, After);
                         }));
}

// Takes the range as an argument and goes through neither Selected nor With, so it sets no
// selection and no settings of its own.
TNoteEdit SetRange(int AFirst, int ALast, const char* ARow)
{
    const TrecZvk4DVGroupItem Item = Pattern(ARow);
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
    { return D->CanSetDVGroup_Range(TQXRange::Create2(AFirst, ALast), Item, I); };
}

// The closing numbers are note lengths counted in the unit of the third field. In the second row
// 2,1 in eighths gives a quarter and an eighth, "1 2_"; in the third 2,1,1,1 in sixteenths gives
// an eighth and three sixteenths.
const char* const cTriplet8th = "4th,3Notes,1/8,ExtraYes,TupletYes,PPPP,1,1,1";
const char* const cTriplet4th8th = "4th,2Notes,1/8,ExtraYes,TupletYes,PPPP,2,1";
const char* const cTriplet8th16ths = "4th,4Notes,1/16,ExtraYes,TupletYes,PPPP,2,1,1,1";

class BeatGroupsTest : public ::testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // The options, references and typed count outlive a test, so they are put back on both sides
    // of it: no test starts from another's settings or leaves its own behind.
    static void Reset()
    {
        References_Current().SetToDefault();
        ApplicationOptions_Current().SetToDefault();
        TZvk4SimpleBuffer::TypedNoteCount = 0;
    }
};

} // namespace

TEST_F(BeatGroupsTest, SpaceAfterTypedNotes)
{
    TSettings Three;
    Three.Typed = 3;
    TSettings Four;
    Four.Typed = 4;
    TSettings OneAuto;
    OneAuto.Typed = 1;
    OneAuto.bAutoBarline = true;
    TSettings FourAuto = Four;
    FourAuto.bAutoBarline = true;
    TSettings NoneAuto;
    NoneAuto.bAutoBarline = true;
    TSettings Two;
    Two.Typed = 2;
    // A null wanted text marks a refused edit. With four typed and the caret after note 4, the
    // group is 1 to 4 and the leading 5 stays a quarter. In 6/8 the result is 3 + 1 + 2
    // sixteenths, the six of a dotted quarter. The refused row "1_ 2 3" has its group start after
    // an eighth; the selection row starts after an eighth too and passes, so the beat rule does
    // not bind a selection.
    const TNoteEditCase Cases[] = {
        {"three quarters: the first often-used pattern", "1 2 3", Space(2, Three), "1_ 2__ 3__"},
        {"a known pattern goes on to the next", "1_ 2__ 3__", Space(2, {}), "1__ 2__ 3_"},
        {"four quarters", "5 1 2 3 4", Space(4, Four), "5 1__ 2__ 3__ 4__"},
        {"four sixteenths go on to their next pattern", "5 6 1__ 2__ 3__ 4__", Space(5, {}), "5 6 1_ 2 3__ 4__"},
        {"in 6/8 the beat is a dotted quarter", "6/8 1_ 2_ 3_ |", Space(3, {}), "6/8 1_. 2__ 3_ |"},
        {"one typed note fills the measure: a barline", "1 2 3 4 $", Space(3, OneAuto, true), "1 2 3 4 | $"},
        {"none typed, a half note fills it: a barline", "1 2 3- $", Space(2, NoneAuto, true), "1 2 3- | $"},
        {"several typed notes fill it: their rhythm", "1 2 3 4", Space(3, FourAuto), "1__ 2__ 3__ 4__"},
        {"none typed and no pattern: nothing", "1 2 3 4", Space(3, NoneAuto), nullptr},
        {"the group must start on a beat", "1_ 2 3", Space(2, Two), nullptr},
        {"not right of a note", "1 2 |", Space(2, Three), nullptr},
        {"the old triplet bracket goes with the old rhythm", "{(3}1_ 2_ 3_) 4", ToggleSelection(0, 2),
         "1_ 2__ 3__ 4"},
        {"and the bracket inside the old special triplet", "1_{(3}2__3__4__) |", ToggleSelection(0, 3),
         "1__2__3__4__ |"},
        {"a selection off the beat", "1_ 2 3 4_", ToggleSelection(1, 2), "1_ 2_ 3_ 4_"},
        {"a barline inside refuses", "1 2 | 3 4", ToggleSelection(0, 3), nullptr},
        {"a rest in the group is a note", "1 0 3", Space(2, Three), "1_ 0__ 3__"},
    };
    for (const TNoteEditCase& c : Cases)
        CheckNoteEditCase(c);
}

TEST_F(BeatGroupsTest, ChosenPatterns)
{
    // In the plain row 6,1,1 sixteenths give a dotted quarter and two sixteenths. For the plain
    // triplet, an arc over just the group becomes the bracket, one that starts with it and runs on
    // stays outside, and one that starts inside and runs past it refuses the edit. The
    // eighth-and-sixteenths pattern rewrites the group as one text, so arcs that cut it go whole
    // and the outer 5 and 6 lose theirs too.
    const TNoteEditCase Cases[] = {
        {"a plain pattern over the selection", "1 2 3", Choose(0, 2, "4th,3Notes,1/16,ExtraNo,TupletNo,Prt3,6,1,1"),
         "1. 2__ 3__"},
        {"a tuplet pattern adds a tuplet arc", "1 2 3 |", Choose(0, 2, cTriplet8th), "{(3}1_ 2_ 3_) |"},
        {"the quarter and eighth triplet: durations and an arc", "1 2 |", Choose(0, 1, cTriplet4th8th),
         "{(3}1 2_) |"},
        {"a slur over the group becomes the tuplet arc", "(1 2 3) |", Choose(0, 2, cTriplet8th),
         "{(3}1_ 2_ 3_) |"},
        {"the tuplet arc goes inside a longer arc from the first note", "(1 2 3 4) |", Choose(0, 2, cTriplet8th),
         "({(3}1_ 2_ 3_) 4) |"},
        {"a crossing arc leaves no room for the bracket", "1 (2 3 4) |", Choose(0, 2, cTriplet8th), nullptr},
        {"eighth and three sixteenths: one text, the bracket after the first note", "1 2 3 4 |",
         Choose(0, 3, cTriplet8th16ths), "1_{(3}2__3__4__) |"},
        {"its slurs, articulations and grace notes are dropped", "(1 {DunYin}{6}2) [135] 4- |",
         Choose(0, 3, cTriplet8th16ths), "1_{(3}2__[135]__4__) |"},
        {"a group cut by an arc keeps no half arc", "(5 1 2) 3 (4 6) |", Choose(1, 4, cTriplet8th16ths),
         "5 1_{(3}2__3__4__) 6 |"},
        {"the caret's group with the typed count", "1 2 3 4", Choose(3, -1, cTriplet8th16ths, TSettings{4}),
         "1_{(3}2__3__4__)"},
        {"a pattern of another note count", "1 2 3", Choose(0, 2, cTriplet4th8th), nullptr},
        {"a selection holding a barline", "1 | 2", Choose(0, 2, cTriplet4th8th), nullptr},
        {"the range form refuses a barline", "1 | 2 3", SetRange(0, 3, cTriplet8th16ths), nullptr},
        {"the range form refuses another note count", "1 2 3", SetRange(0, 2, cTriplet8th16ths), nullptr},
    };
    for (const TNoteEditCase& c : Cases)
        CheckNoteEditCase(c);
}

TEST_F(BeatGroupsTest, TwoSpacesAfterThreeTypedNotes)
{
    // Typed as quarters, then Space, then Space again with the count reset by the first.
    TEditDoc D({QStringLiteral("3 5 6")});
    // Both rhythms fill one quarter: 2 + 1 + 1 sixteenths, then 1 + 1 + 2.
    const char* const Want[] = {"3_ 5__ 6__", "3__ 5__ 6_"};
    TZvk4SimpleBuffer::TypedNoteCount = 3;
    for (const char* Voice : Want)
    {
        TrecZvk4Selection Caret;
        Caret.InitializeToEmpty(2, true);
        D->Selection_Set(Caret);
        TZvk4ABCTextReplaceItems Items;
        TrecZvk4Selection After;
        bool bBarline = true;
        // Ends the test on failure, since the next pass edits the document this one leaves.
        ASSERT_TRUE(D->CanToggleDVGroup_Caret(Items, After, bBarline)) << Voice;
        EXPECT_FALSE(bBarline);
        TEditDoc Next = D.AppliedDoc(Items);
        EXPECT_EQ(Next.Text(), TEditDoc::MakeText({QLatin1String(Voice)}, {}, {}));
        D = std::move(Next);
        // Cleared by hand, so the second pass has only the rhythm to go by and must recognise the
        // pattern that the first pass wrote.
        TZvk4SimpleBuffer::TypedNoteCount = 0;
    }
}

TEST_F(BeatGroupsTest, MenuTextsOfTheFittingPatterns)
{
    const TZvk4DVGroupItems& Table = DVGroupItems_Current();
    struct TCase
    {
        const char* Name;
        const char* Voice;
        int Caret;
        int Typed;
        TZvk4UCDV Unit;
        int Notes;
        // Only the opening texts are pinned, in order; the others are held to the general checks
        // at the end of the loop.
        QStringList First;
        const char* Last;
    };
    // The 6/8 texts each add up to six sixteenths: 2 + 2 + 2, 3 + 1 + 2, 2 + 3 + 1. In 4/4 a
    // pattern may run over more than one beat: "1_23__4__" is 2 + 4 + 1 + 1 sixteenths, a half
    // note.
    const TCase Cases[] = {
        {"four notes in 4/4", "1 2 3 4", 3, 4, dvgiuc4th, 4,
         {"1__2__3__4__", "1_23__4__", "1__2__34_"}, "1_{(3}2__3__4__)"},
        {"three notes in 6/8", "6/8 1 2 3", 3, 3, dvgiuc4thDot, 3, {"1_2_3_", "1_.2__3_", "1_2_.3__"}, nullptr},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TEditDoc D({QLatin1String(c.Voice)});
        TrecZvk4Selection Caret;
        Caret.InitializeToEmpty(c.Caret, true);
        D->Selection_Set(Caret);
        TZvk4SimpleBuffer::TypedNoteCount = c.Typed;
        QList<int> Items;
        const QStringList Texts = D->GetABCTextArrayForDVGroup_CaretOrSelection(true, true, Items);
        int Often = 0;
        // The pattern numbers come back beside the texts, one for one, and must be what the table
        // search finds for this beat and note count, in the same order.
        EXPECT_EQ(Items, Table.FindItems(c.Unit, c.Notes, Often));
        ASSERT_EQ(Texts.size(), Items.size());
        // First holds three texts in both cases, so past this check the list is not empty and
        // last() below is valid.
        ASSERT_GE(Texts.size(), c.First.size());
        EXPECT_EQ(Texts.mid(0, c.First.size()), c.First);
        if (c.Last)
        {
            EXPECT_EQ(Texts.last(), QLatin1String(c.Last));
        }
        // Every text is the group's notes in a pattern that reads whole.
        for (const QString& Text : Texts)
        {
            // Each text is compiled alone as a voice. The triplet bracket is no symbol of its own,
            // so the symbol count equals the note count, and a bracket that lost one end would
            // show up as a half arc.
            const TEditDoc After({Text});
            EXPECT_TRUE(After.VoiceIsClean()) << Text.toStdString();
            EXPECT_EQ(After.HalfArcCount(), 0) << Text.toStdString();
            EXPECT_EQ(After->Basic_GetCount(), c.Notes) << Text.toStdString();
        }
    }

    // No group at the caret: no texts.
    TEditDoc D({QStringLiteral("1 2 |")});
    TrecZvk4Selection Caret;
    Caret.InitializeToEmpty(2, true);
    D->Selection_Set(Caret);
    // Starts with a stray 7, so the last check shows that the list is emptied and not just left
    // alone. The typed count is still 3 from the last case, yet a caret right of a barline gives
    // no group.
    QList<int> Items{7};
    EXPECT_TRUE(D->GetABCTextArrayForDVGroup_CaretOrSelection(true, true, Items).isEmpty());
    EXPECT_TRUE(Items.isEmpty());
}
