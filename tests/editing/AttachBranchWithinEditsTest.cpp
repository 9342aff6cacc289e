// Edits inside a temporary voice: the item's text before and after each edit, the position the
// caret goes to, and the refusals.

#include "tests/editing/EditDocFixture.h"

#include "foundation/TrecZvk4MusicPureNote.h"
#include "model/TrecZvk4AttachBranchData.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// By symbol index the notes are 0-3, the barline is 4, the notes of the second measure are 5-8 and
// the closing barline is 9. The basic index ranges in the last test are counted on this layout, so
// a symbol added or removed here shifts them.
const QStringList cVoice{QStringLiteral("1 2 3 4 | 5 6 7 1g |]")};

// Builds a short item that ends right after the voice text. The expected items are built the same
// way, so an edit passes only if it replaces pieces of the text and leaves the rest as it was
// written; one that wrote out the fields missing here would fail the comparison.
QString BranchItem(const char* AAutoAlign, const QString& AVoice)
{
    // Both values go into one arg() call, which fills %1 and %2 in a single pass, so the voice
    // text is not searched for place markers again.
    return QStringLiteral("Branch@1,1(0.00,-3.00) = %1, 4, 4, 0.000, {%2}").arg(QString::fromUtf8(AAutoAlign), AVoice);
}

// The attach index of the first temporary voice; -1 when none.
int FirstBranch(const TEditDoc& D)
{
    // The result counts attachments of every kind, not voices alone: a text attachment listed
    // before the voice pushes its index up by one.
    for (int a = 0; a < D->Attach_GetCount(); ++a)
        if (D->Attach_IsAttachBranch(a))
            return a;
    return -1;
}

// With octave 0 the pitch is the plain digit. Pitch(Digit3) therefore matches the 3 inside
// "[135]", where the chord toggle takes it out and leaves "[15]", while on a lone 1 the same
// toggle makes "[13]".
TrecZvk4Pitch Pitch(TZvk4Digit ADigit, TZvk4Octave AOctave = 0)
{
    TrecZvk4Pitch p;
    p.Initialize_ToNormalPitch(ADigit, AOctave, 0);
    return p;
}

// Every character of the voice text that is not a space belongs to a symbol read from it.
bool VoiceReadsWhole(const TrecZvk4AttachBranchData& AData)
{
    // One flag for each character of the text, set once a symbol's range covers it. A character
    // that parsing passed over keeps false and makes the check fail below.
    QList<bool> read(AData.ABCText_Voice.size(), false);
    for (const auto& item : AData.ABCBuf_Voice)
    {
        // The buffer can hold null entries; they cover no text.
        if (!item)
            continue;
        const TQXRange r = item->Header.ABCTextRange;
        // The second bound keeps a range that reaches past the end of the text from writing
        // outside the flags.
        for (int i = r.StartIndex; i < r.StartIndex + r.Length && i < read.size(); ++i)
            read[i] = true;
    }
    // Blanks may stay uncovered because they only separate symbols. Text without any characters
    // passes.
    for (int i = 0; i < read.size(); ++i)
        if (!read[i] && !AData.ABCText_Voice[i].isSpace())
            return false;
    return true;
}

// An edit of the branch at its attach index: its items and, for the edits that give one, the
// caret's new position.
using TEdit = std::function<bool(const TZvk4SimpleBuffer&, int, TZvk4ABCTextReplaceItems&, int&)>;

// The edits that give one item.
template <typename F>
TEdit One(F AEdit)
{
    // Adapts an edit with a single output item to the list form the table uses. The edit is
    // captured by value because the returned function outlives the argument.
    return [AEdit](const TZvk4SimpleBuffer& M, int B, TZvk4ABCTextReplaceItems& Items, int& NewPos)
    {
        TrecZvk4ABCTextReplaceItem item;
        const bool bDone = AEdit(M, B, item, NewPos);
        // The list is emptied before the result is looked at, so a refused edit hands back no
        // items, which is what the refusal branch of the test checks.
        Items.clear();
        if (bDone)
            Items.append(item);
        // The return value and the item must agree: true with a valid item, false with an invalid
        // one. It has to be an EXPECT, since ASSERT returns without a value and would not compile
        // in a function returning bool.
        EXPECT_EQ(bDone, !item.IsInvalid());
        return bDone;
    };
}

// Lies below -1, the position used for home, so it cannot be mistaken for a caret position. It is
// also the starting value of the position, so it survives when a case's edit does not write one.
constexpr int cNoPos = -99;

} // namespace

// Runs a table of edits, each on its own new document. The edited text is compared as a whole with
// the expected text, then read into a second document to show that the result still parses as a
// voice and that the new caret position exists there.
TEST(AttachBranchWithinEditsTest, EditsOfTheVoiceText)
{
    using M_ = const TZvk4SimpleBuffer&;
    using I_ = TrecZvk4ABCTextReplaceItem&;
    using L_ = TZvk4ABCTextReplaceItems&;
    // AutoAlign and Voice make up the item before the edit, WantAutoAlign and Want the item after
    // it. The two flags differ in one case only: widening all spacing of a voice that aligns
    // itself also turns its flag to False, whereas setting a single symbol's spacing in such a
    // voice is refused.
    struct Case
    {
        const char* Name;
        const char* AutoAlign;
        const char* Voice;
        TEdit Edit;
        const char* WantAutoAlign;
        const char* Want; // nullptr: refused
        int WantPos;      // cNoPos: the edit gives none; when refused, the position given
    };
    // Positions count each dash as a place of its own, and -1 is home, in front of the first
    // symbol. In "3 1- 2" the 3 is at 0, the 1 at 1, its dash at 2 and the 2 at 3. Shortening "2
    // 1---" from position 4, the last dash, to a quarter removes three dashes, so the caret falls
    // back to 1, the digit they belonged to.
    const Case Cases[] = {
        // Arcs and tuplets.
        {"a triplet from the caret's note", "False", "1 2 3 4",
         [](M_ M, int B, L_ L, int&) { return M.CanEditAttachBranch_Add3TupletArc(B, 0, L); }, "False",
         "{(3}1 2 3) 4", cNoPos},
        {"a triplet at home refused", "False", "1 2 3 4",
         [](M_ M, int B, L_ L, int&) { return M.CanEditAttachBranch_Add3TupletArc(B, -1, L); }, "False", nullptr,
         cNoPos},
        {"an arc to the next note", "False", "1 2 3 4",
         [](M_ M, int B, L_ L, int&) { return M.CanEditAttachBranch_AddArc(B, 1, L); }, "False", "1 (2 3) 4",
         cNoPos},
        {"an arc extended", "False", "(1 2) 3 4",
         [](M_ M, int B, L_ L, int&) { return M.CanEditAttachBranch_ExtendArc(B, 0, L); }, "False", "(1 2 3) 4",
         cNoPos},
        {"an arc at home refused", "False", "1 2 3 4",
         [](M_ M, int B, L_ L, int&) { return M.CanEditAttachBranch_AddArc(B, -1, L); }, "False", nullptr, cNoPos},
        // Pitches.
        {"a chord pitch added", "False", "1 2",
         One([](M_ M, int B, I_ I, int&)
             { return M.CanEditAttachBranch_AddOrRemoveChordPitch(B, 0, Pitch(Digit3), I); }),
         "False", "[13] 2", cNoPos},
        {"a chord pitch removed", "False", "[135] 2",
         One([](M_ M, int B, I_ I, int&)
             { return M.CanEditAttachBranch_AddOrRemoveChordPitch(B, 0, Pitch(Digit3), I); }),
         "False", "[15] 2", cNoPos},
        {"a grace pitch added", "False", "1 2",
         One([](M_ M, int B, I_ I, int&)
             { return M.CanEditAttachBranch_AddOrRemoveGracePitch(B, 1, Pitch(Digit3), I); }),
         "False", "1 {3}2", cNoPos},
        {"a grace pitch at home refused", "False", "1 2",
         One([](M_ M, int B, I_ I, int&)
             { return M.CanEditAttachBranch_AddOrRemoveGracePitch(B, -1, Pitch(Digit3), I); }),
         "False", nullptr, cNoPos},
        {"an octave down", "False", "1 2",
         One([](M_ M, int B, I_ I, int&) { return M.CanEditAttachBranch_ChangeOctave(B, 1, true, I); }), "False",
         "1 2d", cNoPos},
        {"an octave at home refused", "False", "1 2",
         One([](M_ M, int B, I_ I, int&) { return M.CanEditAttachBranch_ChangeOctave(B, -1, false, I); }), "False",
         nullptr, cNoPos},
        {"an accidental", "False", "1 2",
         One([](M_ M, int B, I_ I, int&) { return M.CanEditAttachBranch_ToggleAccidental(B, 0, I); }), "False",
         "#1 2", cNoPos},
        {"no accidental on a barline", "False", "1 | 2",
         One([](M_ M, int B, I_ I, int&) { return M.CanEditAttachBranch_ToggleAccidental(B, 1, I); }), "False",
         nullptr, cNoPos},
        // Durations: the caret goes behind the note's last dash.
        {"a half note from the caret on its digit", "False", "1 2",
         One([](M_ M, int B, I_ I, int& P) { return M.CanEditAttachBranch_SetDuration(B, 0, sd2th, P, I); }),
         "False", "1- 2", 1},
        {"a whole note shortened to a quarter from its last dash", "False", "2 1---",
         One([](M_ M, int B, I_ I, int& P) { return M.CanEditAttachBranch_SetDuration(B, 4, sd4th, P, I); }),
         "False", "2 1", 1},
        {"a duration at home refused", "False", "1 2",
         One([](M_ M, int B, I_ I, int& P) { return M.CanEditAttachBranch_SetDuration(B, -1, sd2th, P, I); }),
         "False", nullptr, -1},
        {"a longer duration", "False", "1 2",
         One([](M_ M, int B, I_ I, int& P)
             { return M.CanEditAttachBranch_ToggleDuration(B, 1, false, false, P, I); }),
         "False", "1 2.", 1},
        {"a shorter duration in detail", "False", "1 2",
         One([](M_ M, int B, I_ I, int& P)
             { return M.CanEditAttachBranch_ToggleDuration(B, 1, true, true, P, I); }),
         "False", "1 2_...", 1},
        {"an underline on the caret's note", "False", "1 2",
         One([](M_ M, int B, I_ I, int& P) { return M.CanEditAttachBranch_ToggleUnderline(B, 0, false, P, I); }),
         "False", "1_ 2", 0},
        {"an underline on the note right of the caret", "False", "1 2",
         One([](M_ M, int B, I_ I, int& P) { return M.CanEditAttachBranch_ToggleUnderline(B, 0, true, P, I); }),
         "False", "1 2_", 1},
        {"an underline toggled on a dash left of the caret", "False", "3 1- 2",
         One([](M_ M, int B, I_ I, int& P) { return M.CanEditAttachBranch_ToggleUnderline(B, 2, false, P, I); }),
         "False", "3 1_ 2", 1},
        {"an underline on a barline refused", "False", "1 | 2",
         One([](M_ M, int B, I_ I, int& P) { return M.CanEditAttachBranch_ToggleUnderline(B, 1, false, P, I); }),
         "False", nullptr, 1},
        {"a dash from home onto the first note", "False", "1 2",
         One([](M_ M, int B, I_ I, int& P) { return M.CanEditAttachBranch_ToggleRightline(B, -1, true, P, I); }),
         "False", "1- 2", 0},
        {"nothing right of the end", "False", "1 2-",
         One([](M_ M, int B, I_ I, int& P) { return M.CanEditAttachBranch_ToggleUnderline(B, 2, true, P, I); }),
         "False", nullptr, 2},
        {"a dot", "False", "1 2",
         One([](M_ M, int B, I_ I, int& P) { return M.CanEditAttachBranch_ToggleRightDot(B, 1, false, P, I); }),
         "False", "1 2.", 1},
        // Articulations, hide levels, transposition.
        {"an articulation", "False", "1 2",
         One([](M_ M, int B, I_ I, int&) { return M.CanEditAttachBranch_ToggleArticulation(B, 0, true, I); }),
         "False", "1 {BoYin}2", cNoPos},
        {"a hide level on a barline", "False", "1 | 2",
         One([](M_ M, int B, I_ I, int&) { return M.CanEditAttachBranch_ToggleHideLevel(B, 1, false, I); }),
         "False", "1 |{C:0,None} 2", cNoPos},
        {"every barline's hide level", "False", "1 | 2 | 3",
         [](M_ M, int B, L_ L, int&) { return M.CanEditAttachBranch_ToggleAllBarlineHideLevel(B, L); }, "False",
         "1 |{C:0,None} 2 |{C:0,None} 3", cNoPos},
        {"one note a whole tone up", "False", "1 3 5",
         [](M_ M, int B, L_ L, int&) { return M.CanEditAttachBranch_Transpose(B, 0, 2, true, false, true, L); },
         "False", "1 #4 5", cNoPos},
        {"the whole voice a whole tone up from home", "False", "1 3 | 5 b7d",
         [](M_ M, int B, L_ L, int&) { return M.CanEditAttachBranch_Transpose(B, -1, 2, true, false, false, L); },
         "False", "2 #4 | 6 1", cNoPos},
        {"the whole voice a third down in steps", "False", "3 5 1g",
         [](M_ M, int B, L_ L, int&) { return M.CanEditAttachBranch_Transpose_All(B, -2, false, false, L); },
         "False", "1 3 6", cNoPos},
        {"no transposition of a barline", "False", "1 | 2",
         [](M_ M, int B, L_ L, int&) { return M.CanEditAttachBranch_Transpose(B, 1, 2, true, false, false, L); },
         "False", nullptr, cNoPos},
        // Inserting and deleting: the caret goes behind what was inserted.
        {"a half note at home", "False", "1 2",
         One([](M_ M, int B, I_ I, int& P)
             {
                 // At home the note goes in front of everything and no blank is added after it:
                 // "5-1 2". Its digit takes position 0 and its dash 1, so the caret ends at 1,
                 // behind the whole inserted note.
                 TrecZvk4MusicPureNote n;
                 n.Initialize(Pitch(Digit5), sd2th);
                 return M.CanEditAttachBranch_InsertSymbol_PureNote(B, -1, &n, P, I);
             }),
         "False", "5-1 2", 1},
        {"a whole note from a dash", "False", "1- 2",
         One([](M_ M, int B, I_ I, int& P)
             {
                 // Position 0 is the digit of "1-", yet the new note lands behind the dash, so the
                 // half note is not split. In "1- 6---2" the old note fills 0 and 1, the 6 stands
                 // at 2 and its dashes at 3 to 5, which puts the caret at 5.
                 TrecZvk4MusicPureNote n;
                 n.Initialize(Pitch(Digit6), sd1th);
                 return M.CanEditAttachBranch_InsertSymbol_PureNote(B, 0, &n, P, I);
             }),
         "False", "1- 6---2", 5},
        {"a barline after a note", "False", "1 2",
         One([](M_ M, int B, I_ I, int& P) { return M.CanEditAttachBranch_InsertSymbol_Barline(B, 0, P, I); }),
         "False", "1  | 2", 1},
        {"a barline after a barline steps its style", "False", "1 | 2",
         One([](M_ M, int B, I_ I, int& P) { return M.CanEditAttachBranch_InsertSymbol_Barline(B, 1, P, I); }),
         "False", "1 |: 2", 1},
        {"an accompaniment start at home", "False", "1 2",
         One([](M_ M, int B, I_ I, int& P)
             { return M.CanEditAttachBranch_InsertSymbol_AccompMarker(B, -1, false, P, I); }),
         "False", " ( 1 2", 0},
        {"a symbol deleted", "False", "1 2 3",
         [](M_ M, int B, L_ L, int& P) { return M.CanEditAttachBranch_DeleteBasicSymbol(B, 0, false, P, L); },
         "False", "1  3", 0},
        {"a backspace", "False", "1 2 3",
         [](M_ M, int B, L_ L, int& P) { return M.CanEditAttachBranch_DeleteBasicSymbol(B, 1, true, P, L); },
         "False", "1  3", 0},
        {"a hidden rest at the end deleted", "False", "1 2 0{C:0,None}",
         [](M_ M, int B, L_ L, int&)
         { return M.CanEditAttachBranch_DeleteLastSymbol_RestOrBarline_ForAlign(B, L); },
         "False", "1 2 ", cNoPos},
        {"a shown rest at the end kept", "False", "1 2 0",
         [](M_ M, int B, L_ L, int&)
         { return M.CanEditAttachBranch_DeleteLastSymbol_RestOrBarline_ForAlign(B, L); },
         "False", nullptr, cNoPos},
        {"hidden accompaniment markers on both sides", "False", "1 2",
         [](M_ M, int B, L_ L, int&)
         { return M.CanEditAttachBranch_SetupAccompMarkerOfTwoSides(B, true, true, true, true, L); },
         "False", " ({C:0,None} 1 2  ){C:0,None} ", cNoPos},
        // Spacing.
        {"a symbol's spacing set", "False", "1 2",
         One([](M_ M, int B, I_ I, int&)
             { return M.CanEditAttachBranch_AdjustSymbolSpacing(B, 0, nicaAWCoef_SetToValue, 2.5f, I); }),
         "False", "1{C:2.500} 2", cNoPos},
        {"the space before a half note's dash widened", "False", "1- 2",
         One([](M_ M, int B, I_ I, int&)
             { return M.CanEditAttachBranch_AdjustSymbolSpacing(B, 0, nicaAWCoef_Increase_Small, 0.0f, I); }),
         "False", "1-{C:4.213(2.132,2.082,2.082,2.082,2.082,2.082,2.082)} 2", cNoPos},
        {"a symbol's spacing refused while the voice aligns itself", "True", "1 2",
         One([](M_ M, int B, I_ I, int&)
             { return M.CanEditAttachBranch_AdjustSymbolSpacing(B, 0, nicaAWCoef_SetToValue, 2.5f, I); }),
         "True", nullptr, cNoPos},
        {"all spacing wider switches the alignment off", "True", "1 2 3",
         [](M_ M, int B, L_ L, int&) { return M.CanEditAttachBranch_AdjustAWCoef_All(B, 5.0f, L); }, "False",
         "1{C:4.028} 2{C:4.028} 3", cNoPos},
        {"all spacing locked", "False", "1 2",
         [](M_ M, int B, L_ L, int&) { return M.CanEditAttachBranch_LockAll(B, L); }, "False",
         "1{C:2.987} 2{C:2.987}", cNoPos},
        {"all spacing unlocked", "False", "1{C:2.000} 2{C:1.500,None}",
         [](M_ M, int B, L_ L, int&) { return M.CanEditAttachBranch_UnlockAll(B, L); }, "False",
         "1 2{C:0,None}", cNoPos},
    };
    for (const Case& c : Cases)
    {
        // Adds the case name to failure messages, as all cases share the same checks.
        SCOPED_TRACE(c.Name);
        // A new document for each case keeps one edit from affecting the next.
        const TEditDoc D(cVoice, {BranchItem(c.AutoAlign, QString::fromUtf8(c.Voice))});
        const int B = FirstBranch(D);
        // A failed ASSERT leaves the whole test, so the cases after it do not run; the EXPECT
        // checks let the loop go on.
        ASSERT_GE(B, 0);
        TZvk4ABCTextReplaceItems Items;
        int NewPos = cNoPos;
        const bool bDone = c.Edit(*D.Model, B, Items, NewPos);
        // Checks both directions: an edit that should be refused must not succeed, and one that
        // should work must not be refused.
        ASSERT_EQ(bDone, c.Want != nullptr);
        if (!bDone)
        {
            // Refused: no item, and the caret stays.
            EXPECT_TRUE(Items.isEmpty());
            // Edits that report a position must give back the one they were called with, such as 2
            // when nothing stands right of the end of "1 2-". For the others cNoPos is still
            // there.
            EXPECT_EQ(NewPos, c.WantPos);
            continue;
        }
        const QString WantItem = BranchItem(c.WantAutoAlign, QString::fromUtf8(c.Want));
        // The complete document text is compared, so a change to the main voice or to another
        // field of the item fails too. Blanks count: deleting the 2 from "1 2 3" leaves both
        // blanks around it, "1  3".
        EXPECT_EQ(D.Applied(Items), TEditDoc::MakeText(cVoice, {WantItem}, {}));
        EXPECT_EQ(NewPos, c.WantPos);
        // The new text reads back as the same voice, whole.
        const TEditDoc E = D.AppliedDoc(Items);
        ASSERT_TRUE(E.VoiceIsClean());
        // The index is looked up again in the new document instead of reusing the old one.
        const int EB = FirstBranch(E);
        ASSERT_GE(EB, 0);
        const TrecZvk4AttachBranchData* Data = E->AttachBranch_GetDataPtr(EB);
        ASSERT_NE(Data, nullptr);
        // Compares the voice as parsed from the item, which shows that the braces inside the voice
        // text, as in "1 {3}2", did not end the field early.
        EXPECT_EQ(Data->ABCText_Voice, QString::fromUtf8(c.Want));
        EXPECT_TRUE(VoiceReadsWhole(*Data));
        // The caret's new position stands in the new voice.
        if (c.WantPos != cNoPos)
        {
            // The limit has to include dashes. "1- 6---2" has three notes but seven positions, so
            // the caret at 5 is valid there although it is beyond the number of notes.
            EXPECT_LT(c.WantPos, Data->Basic_GetSymbolCount_WithRightline());
        }
    }
}

// Anything but a temporary voice with symbols is refused, and the outputs are cleared.
TEST(AttachBranchWithinEditsTest, OnlyATemporaryVoiceIsEdited)
{
    // Holds a text attachment next to the voice, so that an index can be valid and still not name
    // a temporary voice.
    const TEditDoc D({QStringLiteral("1 2 3 4 |]")},
                     {QStringLiteral("Text@1,1(0.00,-2.50) = AttachText1, rit., {}, [], $FF000000, True, False, "
                                     "DrawOrderNormal"),
                      BranchItem("False", QStringLiteral("1- 2"))});
    const int B = FirstBranch(D);
    ASSERT_GE(B, 0);
    int Other = -1;
    for (int a = 0; a < D->Attach_GetCount() && Other < 0; ++a)
        if (!D->Attach_IsAttachBranch(a))
            Other = a;
    ASSERT_GE(Other, 0);
    // One index below the range, one of another kind of attachment, and one just past the last.
    for (const int A : {-1, Other, D->Attach_GetCount()})
    {
        SCOPED_TRACE(A);
        TrecZvk4ABCTextReplaceItem Item;
        // The outputs start with recognisable contents, a valid item, a filled list and position
        // 7, so the checks below prove that the refused calls reset them.
        Item.InitializeForInsert(0, QStringLiteral("x"));
        TZvk4ABCTextReplaceItems Items{Item};
        int NewPos = 7;
        EXPECT_FALSE(D->CanEditAttachBranch_SetDuration(A, 0, sd2th, NewPos, Item));
        EXPECT_TRUE(Item.IsInvalid());
        // Here the position becomes 0, unlike a refusal inside an existing voice, which gives back
        // the position it received.
        EXPECT_EQ(NewPos, 0);
        EXPECT_FALSE(D->CanEditAttachBranch_Transpose_All(A, 2, true, false, Items));
        EXPECT_TRUE(Items.isEmpty());
        // Starts at a real duration so that the reset to sdNone can be seen.
        TZvk4Duration Duration = sd2th;
        EXPECT_FALSE(D->CanEditAttachBranch_GetDuration(A, 0, Duration));
        EXPECT_EQ(Duration, sdNone);
    }

    // The queries read the note the position stands on, a dash included, and not home.
    TZvk4Duration Duration = sdNone;
    // In "1- 2" position 1 is the dash, and the answer is the half note it extends. Position 2 is
    // the second note and 3 is already past the end, hence the refusal below.
    EXPECT_TRUE(D->CanEditAttachBranch_GetDuration(B, 1, Duration));
    EXPECT_EQ(Duration, sd2th);
    EXPECT_FALSE(D->CanEditAttachBranch_GetDuration(B, -1, Duration));
    EXPECT_FALSE(D->CanEditAttachBranch_GetDuration(B, 3, Duration));
    QList<TrecZvk4Pitch> Pitches;
    EXPECT_TRUE(D->CanEditAttachBranch_GetPitches(B, 2, Pitches));
    EXPECT_EQ(Pitches, QList<TrecZvk4Pitch>{Pitch(Digit2)});
    // The list still holds the pitch from the call before, so finding it empty shows that a
    // refusal clears it.
    EXPECT_FALSE(D->CanEditAttachBranch_GetPitches(B, -1, Pitches));
    EXPECT_TRUE(Pitches.isEmpty());
}

// The voices attached inside a range move whole; the others stay.
TEST(AttachBranchWithinEditsTest, TheVoicesOfARangeTransposed)
{
    // The first voice hangs on the second note of measure one, index 1, and the second on the
    // first note of measure two, index 5.
    const TEditDoc D(cVoice, {QStringLiteral("Branch@1,2(0.00,-3.00) = False, 4, 4, 0.000, {1 3}"),
                              QStringLiteral("Branch@2,1(0.00,-3.00) = False, 4, 4, 0.000, {5 | 7}")});
    TZvk4ABCTextReplaceItems Items;
    // The range 0-3 contains only the first voice's anchor. One semitone up turns 1 into #1 and 3
    // into 4, and the second voice keeps its text.
    ASSERT_TRUE(D->CanTransposeAllBranch_FromBasicIndexRange(TQXRange::Create2(0, 3), 1, true, false, Items));
    EXPECT_EQ(D.Applied(Items),
              TEditDoc::MakeText(cVoice,
                                 {QStringLiteral("Branch@1,2(0.00,-3.00) = False, 4, 4, 0.000, {#1 4}"),
                                  QStringLiteral("Branch@2,1(0.00,-3.00) = False, 4, 4, 0.000, {5 | 7}")},
                                 {}));
    // The last flag is now true and the raised notes are spelled with flats: 1 becomes b2 instead
    // of #1, and 5 becomes b6. The 7 moves into the next octave as 1g, and the barline between
    // them stays. Both calls start from the unchanged D, so the steps do not add up.
    ASSERT_TRUE(D->CanTransposeAllBranch_FromBasicIndexRange(TQXRange::Create2(0, 9), 1, true, true, Items));
    EXPECT_EQ(D.Applied(Items),
              TEditDoc::MakeText(cVoice,
                                 {QStringLiteral("Branch@1,2(0.00,-3.00) = False, 4, 4, 0.000, {b2 4}"),
                                  QStringLiteral("Branch@2,1(0.00,-3.00) = False, 4, 4, 0.000, {b6 | 1g}")},
                                 {}));
    // A range without voices, and an empty range.
    EXPECT_FALSE(D->CanTransposeAllBranch_FromBasicIndexRange(TQXRange::Create2(6, 9), 1, true, false, Items));
    // The range 6-9 begins right behind the second voice's anchor. The list was filled by the
    // successful call above, so it must have been cleared here.
    EXPECT_TRUE(Items.isEmpty());
    // A range of length 0 is refused as well, although its start lies inside the voice.
    EXPECT_FALSE(D->CanTransposeAllBranch_FromBasicIndexRange(TQXRange(0, 0), 1, true, false, Items));
}
