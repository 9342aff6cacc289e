// Typed notes with the automatic barline, paragraph options and the returns of the Enter and
// Backspace keys.

#include "tests/editing/EditDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TrecZvk4ApplicationOptions.h"

#include <gtest/gtest.h>

namespace
{

// An attached arc item at a basic index.
QString ArcAtBasic(int ABasicIndex)
{
    // The index is written into the item's text, so an edit that inserts symbols before the anchor
    // has to rewrite the item as well.
    TrecZvk4SectionItem_Attachments Item;
    Item.SetToDefaultForArc(lscsFull, false);
    Item.Header.HorzLocation.InitializeToAbsLocate_BasicIndex(ABasicIndex);
    return Item.ToABCText();
}

// A document with a voice and no attachments, so comparing with it also shows that an edit added
// none.
QString Doc(const QStringList& AVoice)
{
    return TEditDoc::MakeText(AVoice, {}, {});
}

// The text after the items, checked to compile with nothing unread and every arc paired.
QString CleanApplied(const TEditDoc& D, const TZvk4ABCTextReplaceItems& AItems)
{
    // Compiles the new text afresh instead of trusting the items. The checks are EXPECTs, so the
    // text is returned even when they fail and the caller's comparison still shows it.
    const QString Text = D.Applied(AItems);
    const TEditDoc After = TEditDoc::FromText(Text);
    EXPECT_TRUE(After.VoiceIsClean()) << Text.toStdString();
    EXPECT_EQ(After.HalfArcCount(), 0) << Text.toStdString();
    return Text;
}

// With bRight false the caret stands left of the symbol, which is how a caret before symbol 0 is
// set.
void SetCaret(TEditDoc& D, int ABasicIndex, bool bRight)
{
    TrecZvk4Selection S;
    S.InitializeToEmpty(ABasicIndex, bRight);
    D->Selection_Set(S);
}

// The barline option and TypedNoteCount are shared by the whole process. TearDown puts them back,
// so that tests running later do not depend on the cases here.
class NoteEntryTest : public ::testing::Test
{
protected:
    void SetUp() override { ApplicationOptions_Current().General.bAutoInsertBarline = true; }
    void TearDown() override
    {
        ApplicationOptions_Current().SetToDefault();
        TZvk4SimpleBuffer::TypedNoteCount = 0;
    }
};

} // namespace

// A barline goes in before the typed note only when the option is on, the notes left of the caret
// fill the measure, and no run of typed notes is in progress.
TEST_F(NoteEntryTest, ATypedNoteClosesAFullMeasureFirst)
{
    struct TCase
    {
        const char* Name;
        QStringList Voice;
        int Caret; // right of this symbol; -1 before symbol 0
        // Loaded into the static counter before the edit. With the same full measure, 0 lets the
        // barline in and 2 holds it back.
        int TypedNoteCount;
        bool bAutoBarline;
        QStringList Expected;
        bool bBarline;
    };
    // A meter is a symbol too: in "2/4 1 2 $" the second beat is symbol 2. Voices without a meter
    // count as 4/4. With 0/4 no measure is ever full, so no barline is added.
    const TCase Cases[] = {
        {"full 4/4 measure", {"1 2 3 4 $"}, 3, 0, true, {"1 2 3 4 | 5 $"}, true},
        {"notes typed in a row", {"1 2 3 4 $"}, 3, 2, true, {"1 2 3 45 $"}, false},
        {"option off", {"1 2 3 4 $"}, 3, 0, false, {"1 2 3 45 $"}, false},
        {"measure not full", {"1 2 3 $"}, 2, 0, true, {"1 2 35 $"}, false},
        {"after a barline", {"1 2 3 4 | $"}, 4, 0, true, {"1 2 3 4 | 5 $"}, false},
        {"free meter", {"0/4 1 2 3 4 $"}, 4, 0, true, {"0/4 1 2 3 45 $"}, false},
        {"2/4 after the second beat", {"2/4 1 2 $"}, 2, 0, true, {"2/4 1 2 | 5 $"}, true},
        {"2/4 after the first beat", {"2/4 1 2 $"}, 1, 0, true, {"2/4 1 52 $"}, false},
        {"eighths short of the beat", {"2/4 1 2_ $"}, 2, 0, true, {"2/4 1 2_5 $"}, false},
        {"full measure before a note", {"1 2 3 4 1 $"}, 3, 0, true, {"1 2 3 4 | 51 $"}, true},
        {"empty score", {" $ "}, -1, 0, true, {" 5 $ "}, false},
    };
    TrecZvk4MusicPureNote Note;
    TrecZvk4Pitch Pitch;
    Pitch.Initialize_ToNormalPitch(TZvk4Digit(5), TZvk4Octave(0), 0);
    Note.Initialize(Pitch, sd4th);
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TEditDoc D(c.Voice);
        SetCaret(D, c.Caret < 0 ? 0 : c.Caret, c.Caret >= 0);
        // Set again for every case, so that no case inherits the count or the option from the one
        // before.
        TZvk4SimpleBuffer::TypedNoteCount = c.TypedNoteCount;
        ApplicationOptions_Current().General.bAutoInsertBarline = c.bAutoBarline;
        TZvk4ABCTextReplaceItems Items;
        TrecZvk4Selection NewSelection;
        // Starts as the opposite of the expected answer, so the check below fails if the edit
        // leaves it unwritten.
        bool bBarline = !c.bBarline;
        ASSERT_TRUE(D->CanInsertSymbol_PureNote_Caret(&Note, Items, NewSelection, bBarline));
        EXPECT_EQ(CleanApplied(D, Items), Doc(c.Expected));
        EXPECT_EQ(bBarline, c.bBarline);
        // The caret right of the new note.
        EXPECT_TRUE(NewSelection.IsEmpty());
        // With the caret at 3 and a barline added, the barline becomes symbol 4 and the note
        // symbol 5, hence 3 + 2. In the empty score -1 + 1 gives 0, the new note itself.
        EXPECT_EQ(NewSelection.GetCaretPos().BasicIndex, c.Caret + (c.bBarline ? 2 : 1));
        EXPECT_TRUE(NewSelection.GetCaretPos().bRight);
    }
}

TEST_F(NoteEntryTest, TheTypedNoteKeepsItsAttachmentsAndIsRefusedWithASelection)
{
    // Attachments on the note left of the caret and on the return after it: the second moves
    // on past the barline and the note.
    TEditDoc D({QStringLiteral("1 2 3 4 $")}, {ArcAtBasic(3), ArcAtBasic(4)});
    SetCaret(D, 3, true);
    TrecZvk4MusicPureNote Note;
    TrecZvk4Pitch Pitch;
    // Accidental, octave and eighth must all reach the text, as "#4g_".
    Pitch.Initialize_ToNormalPitch(TZvk4Digit(4), TZvk4Octave(1), 1);
    Note.Initialize(Pitch, sd8th);
    TZvk4ABCTextReplaceItems Items;
    TrecZvk4Selection NewSelection;
    bool bBarline = false;
    ASSERT_TRUE(D->CanInsertSymbol_PureNote_Caret(&Note, Items, NewSelection, bBarline));
    EXPECT_EQ(CleanApplied(D, Items),
              TEditDoc::MakeText({QStringLiteral("1 2 3 4 | #4g_ $")}, {ArcAtBasic(3), ArcAtBasic(6)}, {}));
    EXPECT_FALSE(D->CanInsertSymbol_PureNote_Caret(nullptr, Items, NewSelection, bBarline));
    TrecZvk4Selection S;
    // Reaches from right of symbol 0 to right of symbol 2, so it is not empty and typing a note is
    // refused.
    S.Initialize({0, true}, {2, true});
    D->Selection_Set(S);
    EXPECT_FALSE(D->CanInsertSymbol_PureNote_Caret(&Note, Items, NewSelection, bBarline));
    // Items was filled by the successful insertion above, so an empty list shows that refusal
    // clears it.
    EXPECT_TRUE(Items.isEmpty());
}

TEST(ParagraphOptionsTest, OptionsAreWrittenIntoTheReturns)
{
    TrecZvk4SymbolReturnPrivateOptions Default;
    Default.SetToDefault();
    // Copied from the defaults, so that the page break is the only option that differs.
    TrecZvk4SymbolReturnPrivateOptions PageBreak = Default;
    PageBreak.bPageBreak = true;
    // Paragraphs: 0 ends with an indented return, 1 has none.
    const TEditDoc D({QStringLiteral("1 2 $(False,2.00)"), QStringLiteral("3 4")});
    ASSERT_EQ(D->Paragraph_GetCount(), 2);
    TZvk4ABCTextReplaceItems Items;
    // TQXRange takes a start and a length here, unlike Create2. The second paragraph has no return
    // to rewrite, so it gains one.
    ASSERT_TRUE(D->CanChangeParagraphOptions_Range(TQXRange(0, 2), Default, Items));
    EXPECT_EQ(CleanApplied(D, Items), Doc({"1 2 $", "3 4 $"}));
    // Worked out on the unchanged D, not on the result above, so "3 4" is still without a return.
    // The options replace the old ones whole, and the indent of 2.00 becomes 0.00.
    ASSERT_TRUE(D->CanChangeParagraphOptions_Range(TQXRange(0, 1), PageBreak, Items));
    EXPECT_EQ(CleanApplied(D, Items), Doc({"1 2 $(False,0.00,1.00,True)", "3 4"}));
    // Start 1 and length 2 run past the two paragraphs, and the edit is refused instead of cut
    // short.
    EXPECT_FALSE(D->CanChangeParagraphOptions_Range(TQXRange(1, 2), Default, Items));
    EXPECT_FALSE(D->CanChangeParagraphOptions_Range(TQXRange::Invalid(), Default, Items));

    // The indent setter keeps each paragraph's other options.
    const TEditDoc J({QStringLiteral("1 $(True)"), QStringLiteral("2 $(False,1.00)"), QStringLiteral("3 $")});
    // Covers paragraphs 0 and 1 only, which is why "3 $" stays as it is.
    ASSERT_TRUE(J->System_CanChangeParagraphOptions_Indent_Range(TQXRange(0, 2), 3.0f, Items));
    EXPECT_EQ(CleanApplied(J, Items), Doc({"1 $(True,3.00)", "2 $(False,3.00)", "3 $"}));
    // Nothing to remove: true, and no item.
    ASSERT_TRUE(J->CanRemoveParagraphIndent_Range(TQXRange(2, 1), Items));
    // The indent edit above had filled the list, so a successful call with nothing to do must
    // empty it too.
    EXPECT_TRUE(Items.isEmpty());
}

TEST(ParagraphOptionsTest, TheIndentOfAnEmptyLineIsRemoved)
{
    TEditDoc D({QStringLiteral("1 2 $"), QStringLiteral("$(False,2.00)"), QStringLiteral("3 $")});
    // Symbols 0 to 2 are the first line, so 3 is the indented return that makes up the empty line.
    SetCaret(D, 3, false);
    EXPECT_TRUE(D->CaretIsEmptyLineAndWithIndent());
    TZvk4ABCTextReplaceItems Items;
    TrecZvk4Selection NewSelection;
    ASSERT_TRUE(D->CanRemoveParagraphIndent_Selection(Items, NewSelection));
    EXPECT_EQ(CleanApplied(D, Items), Doc({"1 2 $", "$", "3 $"}));
    // The return is rewritten in place and not removed, so the caret keeps its index.
    EXPECT_EQ(NewSelection.GetCaretPos().BasicIndex, 3);
    // Not on a line with symbols, not without an indent.
    SetCaret(D, 4, false);
    EXPECT_FALSE(D->CaretIsEmptyLineAndWithIndent());
    TEditDoc Plain({QStringLiteral("1 2 $"), QStringLiteral("$"), QStringLiteral("3 $")});
    SetCaret(Plain, 3, false);
    EXPECT_FALSE(Plain->CaretIsEmptyLineAndWithIndent());
}

TEST(ReturnAtTheCaretTest, TheReturnTakesTheParagraphsIndentAndTheCaretGoesAfterIt)
{
    struct TCase
    {
        const char* Name;
        QStringList Voice;
        int Caret; // right of this symbol
        QStringList Expected;
        // Stands left of the symbol after the new return: breaking after symbol 1 makes the return
        // symbol 2 and puts the caret before symbol 3. In the last case no symbol follows, and the
        // caret stays right of symbol 1.
        TrecZvk4CaretPos_Index NewCaret;
    };
    const TCase Cases[] = {
        {"middle of a line", {"1 2 3 4 $(True,2.00)"}, 1, {"1 2 $(True,2.00)", "3 4 $(True,2.00)"}, {3, false}},
        {"after a barline", {"1 2 | 3 $"}, 2, {"1 2 | $", "3 $"}, {4, false}},
        {"end of a document without a last return", {"1 2"}, 1, {"1 2", " $"}, {1, true}},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TEditDoc D(c.Voice);
        SetCaret(D, c.Caret, true);
        TZvk4ABCTextReplaceItems Items;
        TrecZvk4Selection NewSelection;
        ASSERT_TRUE(D->CanInsertSymbol_Return_Caret(Items, NewSelection));
        EXPECT_EQ(CleanApplied(D, Items), Doc(c.Expected));
        EXPECT_EQ(NewSelection.GetCaretPos().BasicIndex, c.NewCaret.BasicIndex);
        EXPECT_EQ(NewSelection.GetCaretPos().bRight, c.NewCaret.bRight);
    }
}

TEST(ReturnAtTheCaretTest, AReturnOnlyWhereTheLineIsTooWide)
{
    QStringList Notes;
    // The remainder keeps the digits within 1 to 7, so all 80 are notes.
    for (int i = 0; i < 80; ++i)
        Notes << QString::number(i % 7 + 1);
    // One measure wider than the page, and a short line.
    TEditDoc D({Notes.join(QLatin1Char(' ')) + QStringLiteral(" $"), QStringLiteral("1 2 $")});
    SetCaret(D, 79, true);
    // Makes sure the line really is too wide for the page; otherwise the edit below would have no
    // reason to insert anything.
    ASSERT_TRUE(D->Line_IsOverWidth(D->GetLineIndexOfCaret()));
    TZvk4ABCTextReplaceItems Items;
    TrecZvk4Selection NewSelection;
    // The caret is right of the last note, so the new return ends the wide line and the old one is
    // left alone on a line of its own.
    ASSERT_TRUE(D->CanInsertReturnIfOverWidth(Items, NewSelection));
    EXPECT_EQ(CleanApplied(D, Items), Doc({Notes.join(QLatin1Char(' ')) + QStringLiteral(" $"), QStringLiteral(" $"),
                                           QStringLiteral("1 2 $")}));
    // D itself has not changed: the wide line holds symbols 0 to 80, so 82 is the second note of
    // the short line, which fits and needs no return.
    SetCaret(D, 82, true);
    EXPECT_FALSE(D->CanInsertReturnIfOverWidth(Items, NewSelection));
    EXPECT_TRUE(Items.isEmpty());
}
