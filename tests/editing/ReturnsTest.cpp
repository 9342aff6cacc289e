// Paragraph options of a selection, returns inserted in bulk and at the caret, and returns,
// empty lines and whole lines deleted.

#include "tests/editing/EditDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "document/ZvkABCSectionAttachments.h"

#include <gtest/gtest.h>

namespace
{

using B = TZvk4SimpleBuffer;

// Makes a complete document text. Comparing whole texts also catches changes an edit should not
// have made elsewhere, such as in the attachments.
QString Doc(const QStringList& AVoice, const QStringList& AAttachments = {})
{
    return TEditDoc::MakeText(AVoice, AAttachments, {});
}

// The arc's position is absolute, so an edit that adds or removes symbols in front of it must
// rewrite it. The tests see this by expecting ArcAtBasic with the new index.
QString ArcAtBasic(int ABasicIndex)
{
    TrecZvk4SectionItem_Attachments Item;
    Item.SetToDefaultForArc(lscsFull, false);
    Item.Header.HorzLocation.InitializeToAbsLocate_BasicIndex(ABasicIndex);
    return Item.ToABCText();
}

// A brace from the line of a basic symbol over the line below it.
QString BraceAt(int ABasicIndex)
{
    TrecZvk4HorzLocation At;
    At.InitializeToAbsLocate_BasicIndex(ABasicIndex);
    return QStringLiteral("Brace%1(-2.20,-2.18) = ZhiKuoHao, Right, 22.1, []").arg(At.ToABCText());
}

// Blanks and text row breaks left out: a deleted return leaves the row break of its text.
QString NoBlanks(QString AText)
{
    return AText.remove(QLatin1Char(' ')).remove(QChar(13));
}

// Applies the replacements, compiles the result and returns its text. Every edit that goes through
// here is also checked for half arcs; that check does not stop the test, so the text comparison
// still runs. D is left as it was, so a test can try several edits on one document.
QString Clean(const TEditDoc& D, const TZvk4ABCTextReplaceItems& AItems)
{
    const TEditDoc After = RecompiledClean(D, AItems);
    EXPECT_EQ(After.HalfArcCount(), 0);
    return After.Text();
}

// Sets an empty selection, a caret, on one side of a symbol: with bRight it stands after
// ABasicIndex.
void SetCaret(TEditDoc& D, int ABasicIndex, bool bRight)
{
    TrecZvk4Selection S;
    S.InitializeToEmpty(ABasicIndex, bRight);
    D->Selection_Set(S);
}

// ARange counts basic symbols as start and length, returns included: for "1 2 $" the range 0+3 is
// the whole line.
void Select(TEditDoc& D, const TQXRange& ARange)
{
    TrecZvk4Selection S;
    S.InitializeFromBasicIndexRange(ARange);
    D->Selection_Set(S);
}

} // namespace

TEST(ReturnsTest, TheOptionsOfTheSelectionsParagraphsAreWritten)
{
    // Starts from the defaults and changes what one case is about, so the written text shows where
    // that field stands.
    auto Options = [](auto AChange)
    {
        TrecZvk4SymbolReturnPrivateOptions o;
        o.SetToDefault();
        AChange(o);
        return o;
    };
    struct TCase
    {
        const char* Name;
        TrecZvk4SymbolReturnPrivateOptions Value;
        const char* Written;
    };
    // Fields are written in a fixed order and the list stops after the last one that differs from
    // its default. A gap of 2.00 therefore still writes the False and 0.00 before it, while all
    // defaults give a bare "$".
    const TCase Cases[] = {
        {"defaults", Options([](auto&) {}), "$"},
        {"justified", Options([](auto& o) { o.bJustifyHorz = true; }), "$(True)"},
        {"indent", Options([](auto& o) { o.IndentValue = 1.5f; }), "$(False,1.50)"},
        {"gap", Options([](auto& o) { o.ParagraphGapCoef = 2.0f; }), "$(False,0.00,2.00)"},
        {"page break", Options([](auto& o) { o.bPageBreak = true; }), "$(False,0.00,1.00,True)"},
        {"vertical justify", Options([](auto& o) { o.bJustifyVert = true; }), "$(False,0.00,1.00,False,True)"},
        {"new section", Options([](auto& o) { o.bNewSection = true; }), "$(False,0.00,1.00,False,False,True)"},
        {"colour", Options([](auto& o) { o.bForceColor = true; o.Color = 0xFFFF0000; }),
         "$(False,0.00,1.00,False,False,False,True,$FFFF0000)"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        // The selection covers the first two paragraphs; the third keeps its return.
        TEditDoc D({QStringLiteral("1 2 $(False,2.00)"), QStringLiteral("3 $"), QStringLiteral("4 $(True)")});
        // The range covers symbols 0 to 3 and ends on the note "3". The return at 4 is outside it
        // but is still rewritten, because the whole paragraph counts as selected.
        Select(D, TQXRange(0, 4));
        TZvk4ABCTextReplaceItems Items;
        TrecZvk4Selection NewSelection;
        ASSERT_TRUE(D->CanChangeParagraphOptions_Selection(c.Value, Items, NewSelection));
        const QString W = QString::fromLatin1(c.Written);
        // The options are replaced as a whole: the indent of 2.00 that the first return had is
        // gone unless the case sets its own.
        EXPECT_EQ(Clean(D, Items), Doc({"1 2 " + W, "3 " + W, QStringLiteral("4 $(True)")}));
        EXPECT_TRUE(NewSelection.IsEmpty());
    }
}

TEST(ReturnsTest, OneFieldOfEachParagraphChanges)
{
    TEditDoc D({QStringLiteral("1 $(False,2.00)"), QStringLiteral("2 $(True,1.00)"), QStringLiteral("3")});
    TZvk4ABCTextReplaceItems Items;
    // Unlike the whole set of options, this changes one field: the first paragraph keeps its 2.00.
    // The last paragraph has no return to change, so one is written for it.
    ASSERT_TRUE(D->CanChangeParagraphOptions_JustifyHorz_Range(TQXRange(0, 3), true, Items));
    EXPECT_EQ(Clean(D, Items), Doc({"1 $(True,2.00)", "2 $(True,1.00)", "3 $(True)"}));
    // Start 2 and length 2 asks for a fourth paragraph, and there are three.
    EXPECT_FALSE(D->CanChangeParagraphOptions_JustifyHorz_Range(TQXRange(2, 2), true, Items));

    // Gaps are zoomed from each paragraph's own coefficient.
    TEditDoc G({QStringLiteral("1 $(False,0.00,2.00)"), QStringLiteral("2 $")});
    // A paragraph of 2.00 becomes 3.00, and a bare "$", whose gap is 1.00, becomes 1.50.
    ASSERT_TRUE(G->CanZoomParagrahGap_FromParagraphRange(TQXRange(0, 2), 1.5f, Items));
    EXPECT_EQ(Clean(G, Items), Doc({"1 $(False,0.00,3.00)", "2 $(False,0.00,1.50)"}));
    // A factor of 1 would change no gap, so there is nothing to do and the call gives false.
    EXPECT_FALSE(G->CanZoomParagrahGap_FromParagraphRange(TQXRange(0, 2), 1.0f, Items));

    // The selection's paragraphs, none without a selection.
    Select(G, TQXRange(1, 2));
    EXPECT_EQ(RangeText(G->_GetParaRangeFromSelection()), QStringLiteral("0+2"));
    SetCaret(G, 0, true);
    EXPECT_FALSE(G->_GetParaRangeFromSelection().IsValid());
}

TEST(ReturnsTest, PageBreaksAreSetOnlyWhereTheyChange)
{
    const TEditDoc D({QStringLiteral("1 $(False,0.00,1.00,True)"), QStringLiteral("2 $")});
    TZvk4ABCTextReplaceItems Items;
    // Paragraph 0 already breaks the page, so the request changes nothing and is refused with no
    // replacements.
    EXPECT_FALSE(D->CanChangeParagraphOptions_PageBreak_2(0, true, Items));
    EXPECT_TRUE(Items.isEmpty());
    // This call takes a basic index, not a paragraph index: 3 is the second return. Index 2, tried
    // below, is a note.
    ASSERT_TRUE(D->CanEditSymbol_Return_ForcePageBreak(3, Items));
    EXPECT_EQ(Clean(D, Items), Doc({"1 $(False,0.00,1.00,True)", "2 $(False,0.00,1.00,True)"}));
    EXPECT_FALSE(D->CanEditSymbol_Return_ForcePageBreak(2, Items));
    ASSERT_TRUE(D->CanDeleteAllPageBreaks(Items));
    const TEditDoc After = TEditDoc::FromText(Clean(D, Items));
    // With the page break back at its default nothing is left to write, so both returns become a
    // bare "$".
    EXPECT_EQ(After.Text(), Doc({"1 $", "2 $"}));
    EXPECT_FALSE(After->CanDeleteAllPageBreaks(Items));
}

TEST(ReturnsTest, ReturnsInsertedBeforePositionsMoveTheAttachmentsAfterThem)
{
    // Notes 0..8; arcs at 2, 5 and 7.
    const TEditDoc D({QStringLiteral("1 2 3 4 5 6 7 1 2 $")}, {ArcAtBasic(2), ArcAtBasic(5), ArcAtBasic(7)});
    TZvk4ABCTextReplaceItems Items;
    // The positions are those of the text before the edit. The return before 3 moves the arc on 5
    // to 6; the arc on 7 has both returns in front of it and moves to 9; the arc on 2 stays.
    ASSERT_TRUE(D->CanInsertReturns({3, 7}, false, Items));
    EXPECT_EQ(Clean(D, Items), Doc({"1 2 3 $", "4 5 6 7 $", "1 2 $"}, {ArcAtBasic(2), ArcAtBasic(6), ArcAtBasic(9)}));
    // The flag makes the new return justified. Items is filled anew by this call, so the two
    // returns asked for above do not appear.
    ASSERT_TRUE(D->CanInsertReturns({3}, true, Items));
    EXPECT_TRUE(Clean(D, Items).contains(QStringLiteral("1 2 3 $(True)\r4 5")));
    EXPECT_FALSE(D->CanInsertReturns({}, false, Items));
}

TEST(ReturnsTest, ReturnsToAMeasureCountPerLine)
{
    const QString Eight = QStringLiteral("1 | 2 | 3 | 4 | 5 | 6 | 7 | 1 |");
    // In 1/4 each note with its barline is a full measure, which gives the eight measures counted
    // next.
    const TEditDoc D = TEditDoc::FromText(Doc({Eight}).replace(QStringLiteral("4/4"), QStringLiteral("1/4")));
    ASSERT_EQ(D->Measure_GetCount(), 8);
    const TQXRange All(0, D->Basic_GetCount());
    TrecPerLineMesaureCountInfo Info;
    Info.InitializeToAllSame(4);
    TZvk4ABCTextReplaceItems Items;
    int Count = -1;
    ASSERT_TRUE(D->CanInsertReturnsToFitMeasureCount_FromBasicIndexRange(All, Info, Count, Items));
    // Returns go in after measures 4 and 8. The text had no return of its own, so the one at the
    // end counts as well.
    EXPECT_EQ(Count, 2);
    const TEditDoc After = TEditDoc::FromText(Clean(D, Items));
    ASSERT_EQ(After->Line_GetCount(), 2);
    EXPECT_EQ(After->Line_GetMeasureCount(0), 4);
    EXPECT_EQ(After->Line_GetMeasureCount(1), 4);
    // A count of 8 is not below the eight measures; an invalid list does nothing either.
    Info.InitializeToAllSame(8);
    EXPECT_FALSE(D->CanInsertReturnsToFitMeasureCount_FromBasicIndexRange(All, Info, Count, Items));
    EXPECT_EQ(Count, 0);
    Info.SetToInvalid();
    EXPECT_FALSE(D->CanInsertReturnsToFitMeasureCount_FromBasicIndexRange(All, Info, Count, Items));
    // Counts 3, 5: a return after measure 3 and one after the last.
    Info.MeasureCountArray = {3, 5};
    ASSERT_TRUE(D->CanInsertReturnsToFitMeasureCount_FromBasicIndexRange(All, Info, Count, Items));
    EXPECT_EQ(Count, 2);
    const TEditDoc Split = TEditDoc::FromText(Clean(D, Items));
    EXPECT_EQ(Split->Line_GetMeasureCount(0), 3);
    EXPECT_EQ(Split->Line_GetMeasureCount(1), 5);
}

TEST(ReturnsTest, APageBreakAtTheCaret)
{
    struct TCase
    {
        const char* Name;
        QStringList Voice;
        int Caret; // right of this symbol
        bool bJustifyVert;
        QStringList Expected;
        int NewCaret;
        bool bNewCaretRight;
    };
    // In the middle, the new return takes over the paragraph's options, here the justification,
    // and adds the page break; the caret goes in front of "3", now symbol 3. At the end there is
    // no return to copy from, so the defaults are written with the two flags, and the caret stays
    // right of symbol 1.
    const TCase Cases[] = {
        {"middle", {"1 2 3 4 $(True)"}, 1, false, {"1 2 $(True,0.00,1.00,True)", "3 4 $(True)"}, 3, false},
        {"end without a last return", {"1 2"}, 1, true, {"1 2", " $(False,0.00,1.00,True,True)"}, 1, true},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TEditDoc D(c.Voice);
        SetCaret(D, c.Caret, true);
        TZvk4ABCTextReplaceItems Items;
        TrecZvk4Selection NewSelection;
        ASSERT_TRUE(D->CanInsertSymbol_PageBreak_Caret(c.bJustifyVert, Items, NewSelection));
        EXPECT_EQ(Clean(D, Items), Doc(c.Expected));
        EXPECT_EQ(NewSelection.GetCaretPos().BasicIndex, c.NewCaret);
        EXPECT_EQ(NewSelection.GetCaretPos().bRight, c.bNewCaretRight);
    }
    TEditDoc D({QStringLiteral("1 2 $")});
    // The insert works at a caret, so a selection is refused.
    Select(D, TQXRange(0, 2));
    TZvk4ABCTextReplaceItems Items;
    TrecZvk4Selection NewSelection;
    EXPECT_FALSE(D->CanInsertSymbol_PageBreak_Caret(false, Items, NewSelection));
}

TEST(ReturnsTest, ReturnsAreClassifiedInAndBetweenSystems)
{
    // Two-part systems on lines 0-1, 3-4 and 6-7; line 2 empty between two of them, line 5 a
    // one-part line before one, line 8 an empty page break before the one-part last line.
    const TEditDoc D({QStringLiteral("1 2 $"), QStringLiteral("3 4 $"), QStringLiteral("$"), QStringLiteral("5 6 $"),
                      QStringLiteral("7 1 $"), QStringLiteral("2 $"), QStringLiteral("3 $"), QStringLiteral("4 $"),
                      QStringLiteral("$(False,0.00,1.00,True)"), QStringLiteral("1 $")},
                     {BraceAt(0), BraceAt(7), BraceAt(15)});
    ASSERT_EQ(D->Line_GetCount(), 10);
    for (int l : {0, 3, 6})
        ASSERT_TRUE(D->System_IsMultiParts(D->System_GetSystemLineIndexFromLineIndex(l))) << l;
    // Joins attributes into one number, so that a case can state a whole set and a missing or an
    // extra attribute both fail.
    auto Bits = [](std::initializer_list<B::TReturnAttribute> A)
    {
        B::TReturnAttributes R;
        for (auto a : A)
            R.Include(a);
        return int(R.Bits);
    };
    struct TCase
    {
        const char* Name;
        int Index;
        int Expected;
    };
    const TCase Cases[] = {
        {"line of a two-part system", 2, Bits({B::rtSystemLine})},
        {"empty line between two systems", 6, Bits({B::rtEmptyLine, B::rtOutsideBraces})},
        {"one-part line before a two-part system", 14, Bits({B::rtSystemLine})},
        {"empty page break between a system and a line", 19, Bits({B::rtEmptyLine, B::rtPageBreak})},
        {"not a return", 0, 0},
        {"the last symbol", 21, 0},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(int(D->DeleteReturns_GetAttribute_FromBasicIndex(c.Index).Bits), c.Expected);
    }
    // System-line returns are counted but never chosen.
    B::TrecDeleteReturnsOptions Options;
    // Everything that could hold a return back is switched off, so what is still not chosen is
    // kept by the rule for system lines.
    Options.SetToDefault();
    Options.bDeleteNonEmptyLine = true;
    Options.bReserveOutsideBraces = false;
    Options.bReservePageBreak = false;
    B::TrecReturnsCountInfo Info;
    QList<int> Chosen;
    D->DeleteReturns_GetInfo_FromLineRange(TQXRange(0, 10), Options, Info, Chosen);
    EXPECT_EQ(Chosen, QList<int>({6, 19}));
    // These are the returns 2, 5, 9, 12, 14, 16 and 18. The last one, 21, is not among them.
    EXPECT_EQ(Info.Count_SystemLine, 7);
    EXPECT_EQ(Info.Count_OutsideBraces, 1);
}

TEST(ReturnsTest, TheDefaultOptionsChooseOnlyPlainEmptyLines)
{
    // Empty lines: 1 plain, 3 a page break, 5 with an arc on its return.
    const TEditDoc D({QStringLiteral("1 $"), QStringLiteral("$"), QStringLiteral("2 $"),
                      QStringLiteral("$(False,0.00,1.00,True)"), QStringLiteral("3 $"), QStringLiteral("$"),
                      QStringLiteral("4 $"), QStringLiteral("5 $")},
                     {ArcAtBasic(8)});
    B::TrecDeleteReturnsOptions Options;
    Options.SetToDefault();
    B::TrecReturnsCountInfo Info;
    QList<int> Chosen;
    D->DeleteReturns_GetInfo_FromLineRange(TQXRange(0, D->Line_GetCount()), Options, Info, Chosen);
    EXPECT_EQ(Chosen, QList<int>({2}));
    // The total includes the document's last return, but that one is counted neither as empty nor
    // as non-empty: 3 + 4 + 1 = 8.
    EXPECT_EQ(Info.Count_Total, 8);
    EXPECT_EQ(Info.Count_EmptyLine, 3);
    EXPECT_EQ(Info.Count_NonEmptyLine, 4);
    EXPECT_EQ(Info.Count_PageBreak, 1);
    EXPECT_EQ(Info.Count_Attachments, 1);
    // Non-empty lines too, and the page break once it is not reserved.
    Options.bDeleteNonEmptyLine = true;
    Options.bReservePageBreak = false;
    D->DeleteReturns_GetInfo_FromLineRange(TQXRange(0, D->Line_GetCount()), Options, Info, Chosen);
    // The returns still missing are 8, because of its arc, and 12, the last of the document; no
    // option set here frees them.
    EXPECT_EQ(Chosen, QList<int>({1, 2, 4, 5, 7, 10}));
    // Start 3 and length 9 runs past the eight lines. The range is not cut to fit: the counts and
    // the choice come back empty.
    D->DeleteReturns_GetInfo_FromLineRange(TQXRange(3, 9), Options, Info, Chosen);
    EXPECT_EQ(Info.Count_Total, 0);
    EXPECT_TRUE(Chosen.isEmpty());
}

TEST(ReturnsTest, ReturnsCarryingAttachmentsAreNeverDeleted)
{
    // The return of line 0 carries an arc.
    const TEditDoc D({QStringLiteral("1 $"), QStringLiteral("$"), QStringLiteral("2 $"), QStringLiteral("3 $")},
                     {ArcAtBasic(1)});
    TZvk4ABCTextReplaceItems Items;
    // This call is all or nothing: one return with an attachment is enough to refuse the whole
    // edit.
    EXPECT_FALSE(D->CanDeleteReturns_All(Items));
    EXPECT_TRUE(Items.isEmpty());

    int Total = -1, Empty = -1, WithAttachments = -1, Deleted = -1;
    // This one skips the return with the arc and deletes the others. Of the four returns the last
    // is not counted, so Total is 3, and 3 less the 1 with an attachment gives 2 deleted.
    D->CanDeleteReturns_FromLineRange_New(TQXRange(0, 4), false, Total, Empty, WithAttachments, Deleted, Items);
    EXPECT_EQ(Total, 3);
    EXPECT_EQ(Empty, 1);
    EXPECT_EQ(WithAttachments, 1);
    EXPECT_EQ(Deleted, 2);
    EXPECT_EQ(NoBlanks(Clean(D, Items)), NoBlanks(Doc({"1 $", "2 3 $"}, {ArcAtBasic(1)})));
    D->CanDeleteReturns_FromLineRange_New(TQXRange(0, 4), true, Total, Empty, WithAttachments, Deleted, Items);
    EXPECT_EQ(Deleted, 1);
    EXPECT_EQ(Clean(D, Items), Doc({"1 $", "2 $", "3 $"}, {ArcAtBasic(1)}));

    // Without attachments every return but the last goes.
    const TEditDoc Plain({QStringLiteral("1 $"), QStringLiteral("$"), QStringLiteral("2 $"), QStringLiteral("3 $")});
    ASSERT_TRUE(Plain->CanDeleteReturns_All(Items));
    EXPECT_EQ(NoBlanks(Clean(Plain, Items)), NoBlanks(Doc({"1 2 3 $"})));
    bool bAttachments = true;
    int Count = -1;
    TQXRange NewRange;
    Plain->CanDeleteReturns_FromLineRange(TQXRange(0, 3), false, bAttachments, Count, NewRange, Items);
    EXPECT_FALSE(bAttachments);
    EXPECT_EQ(Count, 2);
    EXPECT_EQ(RangeText(NewRange), QStringLiteral("0+2"));
    EXPECT_EQ(NoBlanks(Clean(Plain, Items)), NoBlanks(Doc({"1 2 $", "3 $"})));
    // Here an attachment inside the range stops the whole edit and is reported through the flag,
    // where the call above would skip that return. Items still held the last edit and must be
    // emptied.
    D->CanDeleteReturns_FromLineRange(TQXRange(0, 3), true, bAttachments, Count, NewRange, Items);
    EXPECT_TRUE(bAttachments);
    EXPECT_TRUE(Items.isEmpty());
}

TEST(ReturnsTest, TheReturnOfALine)
{
    TEditDoc D({QStringLiteral("1 2 $"), QStringLiteral("3 $")});
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->CanDeleteReturn_FromLineIndex(0, Items));
    EXPECT_EQ(NoBlanks(Clean(D, Items)), NoBlanks(Doc({"1 2 3 $"})));
    // The last return of the document stays; a line without a return has none to give.
    EXPECT_FALSE(D->CanDeleteReturn_FromLineIndex(1, Items));
    EXPECT_FALSE(D->CanDeleteReturn_FromLineIndex(2, Items));
    SetCaret(D, 0, true);
    ASSERT_TRUE(D->CanDeleteReturn_FromCaretLine(Items));
    Select(D, TQXRange(0, 2));
    EXPECT_FALSE(D->CanDeleteReturn_FromCaretLine(Items));
}

TEST(ReturnsTest, EmptyLinesAreDeleted)
{
    // Three empty lines end the document; the last return is its last symbol.
    const TEditDoc D({QStringLiteral("1 $"), QStringLiteral("$"), QStringLiteral("2 $"), QStringLiteral("$"),
                      QStringLiteral("$"), QStringLiteral("$")});
    ASSERT_EQ(D->Line_GetCount(), 6);
    TZvk4ABCTextReplaceItems Items;
    int Count = -1;
    ASSERT_TRUE(D->CanDeleteAllEmptyLines_AtDocEnd(Count, Items));
    EXPECT_EQ(Count, 2);
    EXPECT_EQ(Clean(D, Items), Doc({"1 $", "$", "2 $", "$"}));

    TQXRange NewRange;
    ASSERT_TRUE(D->CanDeleteEmptyLines_FromLineRange(TQXRange(0, 4), Count, NewRange, Items));
    EXPECT_EQ(Count, 2);
    EXPECT_EQ(RangeText(NewRange), QStringLiteral("0+2"));
    EXPECT_EQ(Clean(D, Items), Doc({"1 $", "2 $", "$", "$"}));
    EXPECT_FALSE(D->CanDeleteEmptyLines_FromLineRange(TQXRange(0, 1), Count, NewRange, Items));
    // Nothing was deleted, and the new range is then the one passed in.
    EXPECT_EQ(RangeText(NewRange), QStringLiteral("0+1"));

    // No trailing empty line, and a document of empty lines only.
    const TEditDoc Ends({QStringLiteral("1 $"), QStringLiteral("$"), QStringLiteral("2 $")});
    EXPECT_FALSE(Ends->CanDeleteAllEmptyLines_AtDocEnd(Count, Items));
    const TEditDoc Empty({QStringLiteral("$"), QStringLiteral("$")});
    EXPECT_FALSE(Empty->CanDeleteAllEmptyLines_AtDocEnd(Count, Items));

    // An empty line carrying an attachment is kept.
    const TEditDoc Arc({QStringLiteral("1 $"), QStringLiteral("$"), QStringLiteral("2 $")}, {ArcAtBasic(2)});
    EXPECT_FALSE(Arc->CanDeleteEmptyLines_FromLineRange(TQXRange(0, 3), Count, NewRange, Items));
}

TEST(ReturnsTest, EmptyLinesOfTheSelection)
{
    TEditDoc D({QStringLiteral("1 $"), QStringLiteral("$"), QStringLiteral("2 $"), QStringLiteral("$"),
                QStringLiteral("3 $")});
    // Symbols 0 to 5 take in both empty lines, whose returns are 2 and 5.
    Select(D, TQXRange(0, 6));
    TZvk4ABCTextReplaceItems Items;
    TrecZvk4Selection NewSelection;
    ASSERT_TRUE(D->CanDeleteEmptyLine_FromSelection(Items, NewSelection));
    EXPECT_EQ(Clean(D, Items), Doc({"1 $", "2 $", "3 $"}));
    // Six symbols were selected and two returns went, so four are left selected.
    EXPECT_EQ(RangeText(NewSelection.GetBasicIndexRange()), QStringLiteral("0+4"));

    // For this selection both calls give the same text. D is unchanged, so the second starts from
    // the same five lines.
    ASSERT_TRUE(D->CanDeleteEmptyLines_FromSelection(Items, NewSelection));
    EXPECT_EQ(Clean(D, Items), Doc({"1 $", "2 $", "3 $"}));
    // The note "1" alone touches no empty line, so there is nothing to delete.
    Select(D, TQXRange(0, 1));
    EXPECT_FALSE(D->CanDeleteEmptyLine_FromSelection(Items, NewSelection));
}

TEST(ReturnsTest, WholeLinesAreDeleted)
{
    const TEditDoc D({QStringLiteral("1 2 $"), QStringLiteral("3 $"), QStringLiteral("4 $")});
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->DeleteLines_Range(TQXRange(1, 1), Items));
    EXPECT_EQ(Clean(D, Items), Doc({"1 2 $", "4 $"}));
    // The document's last return stays.
    ASSERT_TRUE(D->DeleteLines_Range(TQXRange(1, 2), Items));
    EXPECT_EQ(Clean(D, Items), Doc({"1 2 $", "$"}));
    EXPECT_FALSE(D->DeleteLines_Range(TQXRange(3, 1), Items));
}
