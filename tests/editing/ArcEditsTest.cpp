// Where a new arc's marks go among the arcs a note has, and tuplet arcs over a range.

#include "model/TZvk4VoiceSymbols.h"
#include "tests/editing/NoteEditCases.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

// A plain arc from note A to note B written at the positions CanAddArc gives.
TNoteEdit AddArc(int A, int B)
{
    // The builders in this file return closures that run later, from the case loop, so A and B are
    // captured by value; references would dangle by then.
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& AItems)
    {
        // 7 is neither the failure value nor a likely leftover of it, so finding -1 below proves
        // that CanAddArc wrote both outputs when it refused.
        int Start = 7;
        int End = 7;
        // CanAddArc only reports positions, so this closure has to empty the list and build the
        // items itself, unlike the other builders, whose calls fill AItems.
        AItems.clear();
        const bool bOk = D->CanAddArc(A, B, Start, End);
        if (!bOk)
        {
            EXPECT_EQ(Start, -1);
            EXPECT_EQ(End, -1);
            return false;
        }
        // One item object serves for both marks, as append stores a copy. Start and End both refer
        // to the text before either insertion.
        TrecZvk4ABCTextReplaceItem Item;
        Item.InitializeForInsert(Start, QStringLiteral("("));
        AItems.append(Item);
        Item.InitializeForInsert(End, QStringLiteral(")"));
        AItems.append(Item);
        return true;
    };
}

// Create2 includes both ends, and the indexes count barlines as well as notes. In "1_ 2_ | 3_" the
// range 0 to 3 covers four symbols, but the tuplet number becomes 3, since only notes are counted.
TNoteEdit AddRange(int A, int B, bool bTuplet = false, float ACoef = 0.0f, bool bArrow = false)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& AItems)
    { return D->CanAddArc_Range(TQXRange::Create2(A, B), AItems, bTuplet, ACoef, bArrow); };
}

// Removes the arc that lies exactly over A and B, or else adds one. A toggled arrow is written
// "{(0,0,1}", while AddRange gives "{(0,0.00,1}", so the two texts are not interchangeable in the
// cases.
TNoteEdit Toggle(int A, int B, bool bTuplet = false, bool bArrow = false)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& AItems)
    { return D->CanToggleArc_Range(TQXRange::Create2(A, B), bTuplet, AItems, bArrow); };
}

TNoteEdit Forward(int AFrom)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& AItems) { return D->CanAddArc_From_Forward(AFrom, AItems); };
}

TNoteEdit Backward(int AFrom)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& AItems) { return D->CanAddArc_From_Backward(AFrom, AItems); };
}

// Moves the far end of the arc that starts at AFrom, or with bBackward the start of the one that
// ends there. In "(1 (2) 3 4) 5" the arc 0 to 1 cannot end at 2, inside the arc 1 to 3, so it goes
// on to 3 and gives "(1 (2 3 4)) 5". Without bCrossLine the search stops at the end of the line.
TNoteEdit Extend(int AFrom, bool bCrossLine, bool bBackward)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& AItems)
    { return D->CanExtendArc_FromBasicIndex(AFrom, bCrossLine, bBackward, AItems); };
}

// An ANumber of -1 makes the number the count of notes in the range. A given number is limited to
// 31, so 40 is written as 31, whereas TupletArc writes 40 as it stands.
TNoteEdit TupletRange(int A, int B, int ANumber)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& AItems)
    { return D->CanAddTupletArc_Range(TQXRange::Create2(A, B), AItems, ANumber); };
}

// The notes typed in a row, the caret right of ALast.
TNoteEdit TypedTuplet(int ALast, int ATyped)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& AItems)
    {
        TrecZvk4Selection s;
        s.InitializeToEmpty(ALast, true);
        D->Selection_Set(s);
        // This count is static and so shared by every document. It is set just for the call and
        // put back to 0 afterwards, or the next case would see notes typed that it never typed.
        TZvk4SimpleBuffer::TypedNoteCount = ATyped;
        const bool bOk = D->CanAddTupletArc_Caret(AItems);
        TZvk4SimpleBuffer::TypedNoteCount = 0;
        return bOk;
    };
}

TNoteEdit DeleteAll()
{
    return [](TEditDoc& D, TZvk4ABCTextReplaceItems& AItems) { return D->CanDeleteArc_All(AItems); };
}

// Takes away only the outermost arcs that lie wholly within A to B. For "((1 2) 3) (4 5)" and 0 to
// 4, the arcs 0 to 2 and 3 to 4 go, and the nested 0 to 1 stays.
TNoteEdit DeleteAllWithin(int A, int B)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& AItems)
    { return D->CanDeleteAllArcs(TQXRange::Create2(A, B), AItems); };
}

// Removes the innermost arc around P, and refuses when P lies under none.
TNoteEdit DeleteOver(int P)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& AItems) { return D->CanDeleteArc_FromInternalBasicIndex(P, AItems); };
}

QString Sixteenths(int ACount)
{
    QStringList Notes;
    for (int i = 0; i < ACount; ++i)
        Notes << QStringLiteral("1__");
    return Notes.join(QLatin1Char(' '));
}

TNoteEdit TupletArc(int A, int B, int ANumber)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& AItems)
    { return D->CanAddOrReplaceArcWithTupletArc_FromBasicIndexRange(TQXRange::Create2(A, B), ANumber, AItems); };
}

} // namespace

TEST(ArcEditsTest, MarksOfANewArc)
{
    // A nullptr result means that the edit must be refused. When several arcs start at one note,
    // the longer one has to stand outside, so the new mark's place depends on the lengths of those
    // already there. The tuplet case makes this visible: the longer new arc puts its "(" in front
    // of the whole "{(3}" mark, not inside the braces.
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
    // Building a new document from the edited text tests how the marks are read back, not just how
    // they are written.
    const TEditDoc After = D.AppliedDoc(Items);
    QList<TQXRange> Arcs;
    for (const TrecZvk4ArcInfoItem& Arc : After->ArcInfoArray)
        Arcs.append(Arc.BasicIndexRange);
    // The order of ArcInfoArray is not under test. The two arcs start at different notes, so
    // sorting by start alone gives a fixed order.
    std::sort(Arcs.begin(), Arcs.end(), [](const TQXRange& a, const TQXRange& b) { return a.StartIndex < b.StartIndex; });
    // The new text is "(1 2 (3) 4 5)". Pairing brackets purely by nesting would give the arcs 2 to
    // 2 and 0 to 4. The expected 0 to 2 and 2 to 4 require that a ")" does not close an arc that
    // starts on its own note.
    EXPECT_EQ(Arcs, (QList<TQXRange>{TQXRange::Create2(0, 2), TQXRange::Create2(2, 4)}));
}

TEST(ArcEditsTest, AddToggleExtendAndDeleteArcs)
{
    // These arrays are named locals so that the pointers taken with constData() stay valid until
    // the loop has run. With 31 as the highest number that is counted, 31 and 32 notes test both
    // sides of the limit.
    const QByteArray ThirtyOne = Sixteenths(31).toUtf8();
    const QByteArray ThirtyOneTuplet = (QStringLiteral("{(31}") + Sixteenths(31) + QLatin1Char(')')).toUtf8();
    const QByteArray ThirtyTwo = Sixteenths(32).toUtf8();
    // The typed cases also shorten notes: three quarters become eighths, each gaining one
    // underscore, so that they form a triplet. Only as many notes as were typed in a row are
    // taken, so a count of 2 leaves the first note of "1 2 3" alone. The group must be refused if
    // it does not start on a full beat, as in "1_ 2 3".
    const TNoteEditCase Cases[] = {
        {"range: plain", "1 2 3", AddRange(0, 2), "(1 2 3)"},
        {"range: a tuplet counts its notes", "1_ 2_ | 3_", AddRange(0, 3, true), "{(3}1_ 2_ | 3_)"},
        {"range: a tuplet raised", "1_ 2_ 3_", AddRange(0, 2, true, 0.5f), "{(3,0.50}1_ 2_ 3_)"},
        {"range: an arrow, also unraised", "1 2", AddRange(0, 1, false, 0.0f, true), "{(0,0.00,1}1 2)"},
        {"range: raised", "1 2", AddRange(0, 1, false, 1.25f), "{(,1.25}1 2)"},
        {"range: enclosing an arc", "(1 2) 3", AddRange(0, 2), "((1 2) 3)"},
        {"range: enclosed by an arc", "(1 2 3)", AddRange(0, 1), "((1 2) 3)"},
        {"range: crossing refused", "(1 2 3) 4 5", AddRange(1, 3), nullptr},
        {"range: a shared end note", "(1 2 3) 4 5", AddRange(2, 4), "(1 2 (3) 4 5)"},
        {"range: one note", "1 2", AddRange(0, 0), nullptr},
        {"toggle: removes the arc over the ends", "((1 2) 3)", Toggle(0, 1), "(1 2 3)"},
        {"toggle: adds a tuplet", "1_ 2_ 3_", Toggle(0, 2, true), "{(3}1_ 2_ 3_)"},
        {"toggle: adds an arrow", "1 2", Toggle(0, 1, false, true), "{(0,0,1}1 2)"},
        {"toggle: an end on a barline", "1 2 |", Toggle(0, 2), nullptr},
        {"forward: the next note", "1 2 3", Forward(0), "(1 2) 3"},
        {"forward: past a barline", "1 | 2", Forward(0), "(1 | 2)"},
        {"forward: an arc starts there already", "(1 2) 3", Forward(0), nullptr},
        {"backward: the note before", "1 2 3", Backward(2), "1 (2 3)"},
        {"backward: an arc ends there already", "1 (2 3)", Backward(2), nullptr},
        {"extend: skips the end that would cross", "(1 (2) 3 4) 5", Extend(0, false, false), "(1 (2 3 4)) 5"},
        {"extend: stops at the line's end", "1 (2 3) $\r4 5", Extend(1, false, false), nullptr},
        {"extend: across the line", "1 (2 3) $\r4 5", Extend(1, true, false), "1 (2 3 $\r4) 5"},
        {"extend backward: the start mark moves whole", "1 2 {(,0.50}3 4)", Extend(3, false, true),
         "1 {(,0.50}2 3 4)"},
        {"extend: not a tuplet", "{(3}1_ 2_ 3_) 4", Extend(0, true, false), nullptr},
        {"extend: two arcs start at the note", "((1 2) 3) 4", Extend(0, true, false), nullptr},
        {"tuplet range: the number counts the notes", "1_ 2_ 3_", TupletRange(0, 2, -1), "{(3}1_ 2_ 3_)"},
        {"tuplet range: 40 becomes 31", "1_ 2_", TupletRange(0, 1, 40), "{(31}1_ 2_)"},
        {"tuplet range: 31 notes", ThirtyOne.constData(), TupletRange(0, 30, -1), ThirtyOneTuplet.constData()},
        {"tuplet range: 32 notes refused", ThirtyTwo.constData(), TupletRange(0, 31, -1), nullptr},
        {"tuplet range: a barline inside", "1_ | 2_", TupletRange(0, 2, 2), nullptr},
        {"typed: three quarters", "1 2 3", TypedTuplet(2, 3), "{(3}1_ 2_ 3_)"},
        {"typed: only two typed in a row", "1 2 3", TypedTuplet(2, 2), "1 {(2}2_ 3_)"},
        {"typed: control options kept readable", "1 2 3{C:1.500}", TypedTuplet(2, 3), "{(3}1_ 2_ 3_{C:1.500})"},
        {"typed: in front of the arc ends there", "1 (2 3) 4", TypedTuplet(2, 3), "{(3}1_ (2_ 3_)) 4"},
        {"typed: inside an arc", "(1 2 3 4)", TypedTuplet(2, 3), "({(3}1_ 2_ 3_) 4)"},
        {"typed: not from a full beat", "1_ 2 3", TypedTuplet(2, 3), nullptr},
        {"typed: one quarter", "1_ 2", TypedTuplet(1, 3), nullptr},
        {"delete all: tuplets stay", "(1 2) {(3}3_ 4_ 5_) (6 7)", DeleteAll(), "1 2 {(3}3_ 4_ 5_) 6 7"},
        {"delete all: none", "{(3}1_ 2_ 3_)", DeleteAll(), nullptr},
        {"delete within: outermost arcs only", "((1 2) 3) (4 5)", DeleteAllWithin(0, 4), "(1 2) 3 4 5"},
        {"delete within: an arc reaching out stays", "(1 2 3) (4 5)", DeleteAllWithin(1, 4), "(1 2 3) 4 5"},
        {"delete within: an arc closing without its start stays", "1 2) (3 4)", DeleteAllWithin(0, 3), "1 2) 3 4"},
        {"delete over: the innermost", "(1 (2 3) 4)", DeleteOver(2), "(1 2 3 4)"},
        {"delete over: none", "(1 2) 3", DeleteOver(2), nullptr},
    };
    for (const TNoteEditCase& c : Cases)
        CheckNoteEditCase(c);
}

TEST(ArcEditsTest, TogglingTwiceGivesTheTextBack)
{
    // The first text has no arc over notes 1 to 2, so toggling adds and then removes one. The
    // second has a plain one, so it is removed and then added back, while the raised outer arc
    // must keep its 0.50.
    const QString Voices[] = {QStringLiteral("(1 2 3) 4"), QStringLiteral("{(,0.50}1 (2 3)) 4")};
    for (const QString& Voice : Voices)
    {
        const TEditDoc D({Voice});
        TZvk4ABCTextReplaceItems Items;
        ASSERT_TRUE(D->CanToggleArc_Range(TQXRange::Create2(1, 2), false, Items));
        // The second toggle needs a document built from the changed text, because replace items
        // hold positions in the text they were computed from.
        const TEditDoc Once = RecompiledClean(D, Items);
        ASSERT_TRUE(Once->CanToggleArc_Range(TQXRange::Create2(1, 2), false, Items));
        EXPECT_EQ(Once.Applied(Items), D.Text()) << Voice.toStdString();
    }
}

TEST(ArcEditsTest, ArcInformationAndPreview)
{
    const TEditDoc D({QStringLiteral("(1 2) 3")});
    // The arc is edited through its attachment index, which has to be looked up. The text has a
    // single arc, so it does not matter that the loop keeps the last match.
    int Arc = -1;
    for (int i = 0; i < D->Attach_GetCount(); ++i)
        if (D->Attach_IsArc(i))
            Arc = i;
    ASSERT_GE(Arc, 0);
    TrecZvk4ArcABCInfo Info;
    Info.TupletNumber = 2;
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->CanEditSymbol_Arc(setChange, Arc, Info, Items));
    EXPECT_EQ(D.Applied(Items), TEditDoc::MakeText({QStringLiteral("{(2}1 2) 3")}, {}, {}));
    // The calls only fill Items and leave D as it was, so the removal starts from the original arc
    // and not from the tuplet made above.
    ASSERT_TRUE(D->CanEditSymbol_Arc(setRemove, Arc, Info, Items));
    EXPECT_EQ(D.Applied(Items), TEditDoc::MakeText({QStringLiteral("1 2 3")}, {}, {}));
    // An arc that already exists can be changed or removed but not added again.
    EXPECT_FALSE(D->CanEditSymbol_Arc(setAdd, Arc, Info, Items));

    // With -1 the notes keep their lengths, and with 1 each gets one underscore. A text with only
    // one note cannot carry a tuplet and comes back unchanged.
    EXPECT_EQ(TZvk4SimpleBuffer::ABCText_AddTupletArc_ForPreview(QStringLiteral("1 2 3"), -1, 3), QStringLiteral("{(3}1 2 3)"));
    EXPECT_EQ(TZvk4SimpleBuffer::ABCText_AddTupletArc_ForPreview(QStringLiteral("1 2 3"), 1, 3),
              QStringLiteral("{(3}1_ 2_ 3_)"));
    EXPECT_EQ(TZvk4SimpleBuffer::ABCText_AddTupletArc_ForPreview(QStringLiteral("1 |"), 1, 3), QStringLiteral("1 |"));
}

TEST(ArcEditsTest, CrossingTestAgreesWithEveryArc)
{
    // Nested, shared-end and wrapped arcs; every pair of notes asked both ways.
    const TEditDoc D({QStringLiteral("((1 2) (3 4 5)) (6 {(3}7_ 1'_ 2'_) 3' $"), QStringLiteral("4' (5' 6') 7')")});
    // The text holds exactly six arcs: three in the first group, then the wrapped one with a
    // tuplet and a slur inside it. If fewer were read, the comparison below would cover less than
    // intended.
    ASSERT_GE(D->ArcInfoArray.size(), 6);
    // The document's own test has to give the same answer as the static one, which is handed the
    // arc list. Running over the full square includes A = B and A > B, so both must also agree on
    // pairs that cannot form an arc.
    for (int A = 0; A < D->Basic_GetCount(); ++A)
        for (int B = 0; B < D->Basic_GetCount(); ++B)
            EXPECT_EQ(D->ArcInfoArray_CanAddArc(A, B), TZvk4VoiceSymbols::ArcInfoArray_CanAddArc(D->ArcInfoArray, A, B))
                << A << ".." << B;
}
