/*
 * Tests copying, cutting and pasting with the three clipboard records a document keeps in its
 * InternalStatus: one attachment, the attachments of one basic symbol, and one page symbol. A test
 * builds a small score from text, sets the highlight or the selection, and calls a copy, cut or
 * paste method. Copy and cut fill a record and paste reads it, so a record has to be filled first,
 * by a copy or by hand. Cut and paste hand back text replacements, which the tests apply to get a
 * second document and then examine that. A highlight returned by a paste refers to this second
 * document.
 */
#include "tests/editing/EditDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "document/ZvkABCSectionAttachments.h"
#include "document/ZvkABCSectionPage.h"
#include "foundation/ZvkFontUsageRoutines.h"

#include <gtest/gtest.h>

namespace
{

class ClipboardExtendAndPageTest : public ::testing::Test
{
protected:
    // Runs before each test, so that none starts from font settings left by another.
    void SetUp() override { FontUsage_SetAllToDefault(); }
};

// Basic indices: 0 1 notes, 2 rest, 3 barline, 4 5 6 notes, 7 barline.
const QString cVoice = QStringLiteral("1 2 0 | 4 5 6 |");

// Items on the first note, as the attachments section writes them.
const QString cText = QStringLiteral("Text@1,1(0.00,-2.50) = AttachText1, rit., {}, [], $FF000000, True, False, "
                                     "DrawOrderNormal");
// These lines are in the exact form ToABCText gives back, since the tests compare them as plain
// strings with the records and with the items of recompiled documents. A change in spacing or
// number format would have to be made here too.
const QString cDynamic = QStringLiteral("Dynamic@1,1(0.50,-2.50) = 15.00, False, False, False, $FF000000, True");
const QString cOften = QStringLiteral("Often@1,1(0.00,-1.70) = DS1, {}, [], $FF000000, True");
const QString cArc = QStringLiteral("Arc@1,1(0.00,-1.60) = Full,0,10.00,0.00,0,False,0,True,$FF000000,True");
const QString cBranch = QStringLiteral("Branch@1,1(0.00,-2.70) = False, 4, 4, 0.000, {3 4}, {}, {}, [], False, "
                                       "SubStyleNormal, Lyric, $FF000000, True, PlayModeAuto, -1, False");
// On the second note: never one of the first note's.
const QString cOtherText = QStringLiteral("Text@1,2(0.00,-2.50) = AttachText1, a tempo, {}, [], $FF000000, True, "
                                          "False, DrawOrderNormal");

// Three written lines that are laid out on three pages, which the page paste test checks before it
// relies on it.
const QStringList cThreePages = {"1 2 | 3 4 | $(False,0,1,True)", "5 6 | 7 1' | $(False,0,1,True)", "1 2 | 3 4 |] $"};
const QString cMemoA = QStringLiteral("Memo@1,20.00,30.00 = 50.0, Memo1, AlignCenter, True, $FF000000, True, "
                                      "LineSpacingCoef1.00, Page, first");
// The point 40, 60 differs from that of the first memo, so a pasted copy can be told apart by its
// place; the page paste test looks for these two numbers.
const QString cMemoB = QStringLiteral("Memo@2,40.00,60.00 = 50.0, Memo1, AlignCenter, True, $FF000000, True, "
                                      "LineSpacingCoef1.00, Page, second");

TrecZvk4SectionItem_Attachments Parsed(const QString& ALine)
{
    // A line that cannot be read is reported by an EXPECT, because ASSERT cannot be used in a
    // function that returns a value. The item is returned even then, so look for this message
    // first when later comparisons fail.
    TrecZvk4SectiontItemWithParseInfo_Attachments read;
    int end = -1;
    EXPECT_TRUE(ABC_SectionAttachments_ParseItem(ALine, TQXRange(0, int(ALine.size())), read, end))
        << ALine.toStdString();
    return read.Value;
}

// The line as written on another basic symbol of D.
QString On(const QString& ALine, int ABasicIndex, const TEditDoc& D)
{
    TrecZvk4SectionItem_Attachments item = Parsed(ALine);
    // Just the horizontal location is exchanged; the offsets in brackets and the values after the
    // equals sign stay. The location comes from D's own voice, so documents built on the same
    // voice give the same line. That is why a document without attachments can be used to prepare
    // lines for another one.
    item.Header.HorzLocation = D->GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(ABasicIndex);
    return item.ToABCText();
}

// The compiled text after the replacements, checked readable.
TEditDoc Recompiled(const TEditDoc& D, const TZvk4ABCTextReplaceItems& AItems)
{
    TEditDoc After = RecompiledClean(D, AItems);
    // Goes beyond the check of the fixture: the new document must not hold half arcs either.
    EXPECT_EQ(After.HalfArcCount(), 0);
    return After;
}

// The item lines of the attachments on one basic symbol, in attach order.
QStringList LinesOn(const TEditDoc& D, int ABasicIndex)
{
    QStringList lines;
    // The order is that of the attach index array, which the tests compare with the written order.
    // Entries without an attachments item are left out, so the list can be shorter than the array.
    for (int i : D->GetAttachIndexArray(ABasicIndex))
        if (const TrecZvk4SectionItem_Attachments* p = D->Attachments_GetItemPtr_FromAttachIndex(i))
            lines << p->ToABCText();
    return lines;
}

// Turns the record's items back into lines in their stored order, so one comparison covers
// content, count and order.
QStringList Dump(const TrecZvk4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol& R)
{
    QStringList d;
    for (const TrecZvk4SectionItem_Attachments& item : R.Items)
        d << item.ToABCText();
    return d;
}

// The ".Page" section of a text, up to its end.
QString PageSection(const QString& AText)
{
    // The carriage return in the search text makes sure that a whole header line end is matched
    // and not a longer word. The result runs to the end of the text, so it holds whatever follows
    // the header, and it is empty when there is no such section.
    const int At = AText.indexOf(QStringLiteral(".Page\r"));
    return At < 0 ? QString() : AText.mid(At);
}

// Converts the position of an item in the attachments section into the attach index that the
// highlight needs. The tests pass the position of the line in the list the document was built
// from.
int AttachIndexOfItem(const TEditDoc& D, int AAttachmentsIndex)
{
    return D->Attachments_GetAttachIndexFromAttachmentsIndex(AAttachmentsIndex);
}

} // namespace

// One attachment copied or cut from the first note and pasted on the highlighted symbol, or
// on the symbol of the highlighted attachment; the pasted one is highlighted.
TEST_F(ClipboardExtendAndPageTest, OneAttachmentCopiedCutAndPasted)
{
    struct TCase
    {
        const char* Name;
        QString Line;
        bool bTargetIsAttachment; // the attachment on note 6 is highlighted
        int Target;
    };
    const TCase Cases[] = {
        {"a text onto a note", cText, false, 4},
        {"a dynamic onto a note", cDynamic, false, 5},
        {"an often-used mark onto a barline", cOften, false, 3},
        {"a text onto the note of the highlighted attachment", cText, true, 6},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        // A document with the voice alone, needed to find the location of note 6 before the
        // document with an attachment there can be built.
        const TEditDoc Probe({cVoice});
        const QString Anchor = On(cOtherText, 6, Probe);
        // Item 0 is the attachment on the first note that is cut and copied; item 1 is the anchor
        // on note 6, which must outlast the cut.
        const TEditDoc D({cVoice}, {c.Line, Anchor});
        ASSERT_EQ(D.Doc->GetInvalidLinesCount(), 0);
        // The old content makes the check after the cut meaningful: the record must have been
        // overwritten.
        D->InternalStatus.ClipBoardData_ExtendMode.Initialize(QStringLiteral("old"));

        // The cut deletes the item's text and copies it.
        D->Highlight_SetToAttach(AttachIndexOfItem(D, 0));
        TrecZvk4ABCTextReplaceItem Cut;
        // Starts as the current highlight, so finding it empty afterwards proves that the call
        // cleared it.
        TrecZvk4Highlight NewHighlight = D->Highlight_Get();
        ASSERT_TRUE(D->ClipBoard_ExtendMode_CanCut(Cut, NewHighlight));
        EXPECT_TRUE(NewHighlight.IsEmpty());
        EXPECT_EQ(D->InternalStatus.ClipBoardData_ExtendMode.ABCText, c.Line);
        const TEditDoc AfterCut = Recompiled(D, {Cut});
        EXPECT_EQ(AfterCut->Attachments_GetCount(), 1);
        EXPECT_EQ(LinesOn(AfterCut, 0), QStringList());

        // The copy gives the same record.
        D->InternalStatus.ClipBoardData_ExtendMode.Clear();
        // The cut reports a new highlight without changing the document's own, which still stands
        // on the attachment, so the copy needs no new setting.
        NewHighlight = D->Highlight_Get();
        ASSERT_TRUE(D->ClipBoard_ExtendMode_CanCopy(NewHighlight));
        EXPECT_TRUE(NewHighlight.IsEmpty());
        EXPECT_EQ(D->InternalStatus.ClipBoardData_ExtendMode.ABCText, c.Line);

        if (c.bTargetIsAttachment)
            D->Highlight_SetToAttach(AttachIndexOfItem(D, 1));
        else
            D->Highlight_SetToBasic(c.Target);
        TrecZvk4ABCTextReplaceItem Paste;
        ASSERT_TRUE(D->ClipBoard_ExtendMode_CanPaste(Paste, NewHighlight));
        const QString Pasted = On(c.Line, c.Target, D);
        const TEditDoc After = Recompiled(D, {Paste});
        // Whatever the target, the pasted line goes to the end of the section, after the anchor,
        // and the existing lines keep their order.
        EXPECT_EQ(After.Text(), TEditDoc::MakeText({cVoice}, {c.Line, Anchor, Pasted}, {}));
        // Looks for the line among others, because in the last row the anchor sits on the same
        // note.
        EXPECT_TRUE(LinesOn(After, c.Target).contains(Pasted));
        // The new highlight names the pasted attachment of the recompiled model.
        ASSERT_TRUE(After->Attach_IsAttachments(NewHighlight.AttachIndex));
        EXPECT_EQ(After->Attach_GetBasicIndex(NewHighlight.AttachIndex), c.Target);
        EXPECT_EQ(After->Attachments_GetItemPtr_FromAttachIndex(NewHighlight.AttachIndex)->ToABCText(), Pasted);
    }
}

// Nothing is pasted from an empty or unreadable record or without a symbol to take it, and a
// copy without a highlighted attachment keeps the old record.
TEST_F(ClipboardExtendAndPageTest, OneAttachmentRefusals)
{
    const TEditDoc D({cVoice}, {cText});
    struct TCase
    {
        const char* Name;
        QString Record;
        // Values from 0 up take the branch that highlights a symbol; the two negative ones leave
        // the highlight cleared, or put a page symbol into it.
        int Highlight; // basic index; -1 nothing, -2 a page symbol that is not there
    };
    const TCase Cases[] = {
        {"an empty record", QString(), 4},
        {"garbage", QStringLiteral("Text@@@ = ,,,"), 4},
        {"a page item", cMemoA, 4},
        {"nothing highlighted", cText, -1},
        {"a page symbol highlighted", cText, -2},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        D->InternalStatus.ClipBoardData_ExtendMode.Initialize(c.Record);
        if (c.Highlight >= 0)
            D->Highlight_SetToBasic(c.Highlight);
        else
        {
            D->Highlight_Clear();
            if (c.Highlight == -2)
                D->InternalStatus.Highlight.InitializeToPage(0);
        }
        TrecZvk4ABCTextReplaceItem Paste;
        TrecZvk4Highlight NewHighlight;
        EXPECT_FALSE(D->ClipBoard_ExtendMode_CanPaste(Paste, NewHighlight));
        // A refused paste must also leave a replacement that is recognizably invalid, so that it
        // cannot be applied by mistake.
        EXPECT_TRUE(Paste.IsInvalid());
    }

    D->InternalStatus.ClipBoardData_ExtendMode.Initialize(QStringLiteral("old"));
    // Neither value highlights an attachment. Index 0 is the telling one: the note carries a text,
    // but highlighting the note is not enough to copy it.
    for (int Basic : {-1, 0})
    {
        SCOPED_TRACE(Basic);
        D->Highlight_SetToBasic(Basic);
        TrecZvk4Highlight NewHighlight;
        TrecZvk4ABCTextReplaceItem Cut;
        EXPECT_FALSE(D->ClipBoard_ExtendMode_CanCopy(NewHighlight));
        EXPECT_FALSE(D->ClipBoard_ExtendMode_CanCut(Cut, NewHighlight));
        EXPECT_TRUE(Cut.IsInvalid());
        EXPECT_EQ(D->InternalStatus.ClipBoardData_ExtendMode.ABCText, QStringLiteral("old"));
    }
}

// All attachments of the first note pasted on other symbols: arcs only onto notes, temporary
// voices onto notes and barlines, the rest onto anything.
TEST_F(ClipboardExtendAndPageTest, AllAttachmentsOfASymbolPastedByKind)
{
    const QStringList Source = {cText, cArc, cBranch, cDynamic};
    const TEditDoc Probe({cVoice});
    const QString Other = On(cOtherText, 1, Probe);
    const TEditDoc D({cVoice}, Source + QStringList{Other});
    ASSERT_EQ(D.Doc->GetInvalidLinesCount(), 0);
    // The comparisons below need the attach order to equal the written order, so that is made sure
    // of first.
    ASSERT_EQ(LinesOn(D, 0), Source);

    // This form takes the index of the symbol and needs no highlight.
    ASSERT_TRUE(D->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy(0));
    EXPECT_EQ(Dump(D->InternalStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol), Source);

    struct TCase
    {
        const char* Name;
        int Target;
        // The lines of the record that the target accepts, in the order of the record.
        QStringList Kept;
    };
    const TCase Cases[] = {
        {"onto a note: all", 5, Source},
        {"onto a rest: no arc, no temporary voice", 2, {cText, cDynamic}},
        {"onto a barline: no arc", 3, {cText, cBranch, cDynamic}},
        {"onto the last barline", 7, {cText, cBranch, cDynamic}},
        {"onto its own note: doubled", 0, Source},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TZvk4ABCTextReplaceItems Items;
        // The copy was made once before the loop; pasting does not use the record up, so each row
        // pastes from the same one.
        ASSERT_TRUE(D->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste(c.Target, Items));
        QStringList Pasted;
        for (const QString& Line : c.Kept)
            Pasted << On(Line, c.Target, D);
        const TEditDoc After = Recompiled(D, Items);
        EXPECT_EQ(After.Text(), TEditDoc::MakeText({cVoice}, Source + QStringList{Other} + Pasted, {}));
        // Of the targets, the first note alone has attachments beforehand. Pasting onto it keeps
        // the old four and adds four more, so eight lines are expected.
        const QStringList Before = c.Target == 0 ? Source : QStringList();
        EXPECT_EQ(LinesOn(After, c.Target), Before + Pasted);
    }

    // With the highlight: the selection must be empty and a basic symbol highlighted.
    D->Highlight_SetToBasic(5);
    TZvk4ABCTextReplaceItems Items;
    TrecZvk4Highlight NewHighlight;
    ASSERT_TRUE(D->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste_Highlight(Items, NewHighlight));
    EXPECT_EQ(NewHighlight.BasicIndex, 5);
    EXPECT_EQ(LinesOn(Recompiled(D, Items), 5).size(), Source.size());
    // With an attachment highlighted the call is refused. Items still holds the replacements of
    // the paste before, so finding it empty shows that a refused call clears its output.
    D->Highlight_SetToAttach(AttachIndexOfItem(D, 0));
    EXPECT_FALSE(D->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste_Highlight(Items, NewHighlight));
    EXPECT_TRUE(Items.isEmpty());

    // Only an arc, onto a rest; a symbol that is not there; an empty record.
    D->InternalStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol.Clear();
    // The record is filled by hand with the arc alone. A rest takes no arc, so nothing is left to
    // paste and the call returns false, not true with an empty list.
    D->InternalStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol.AddItem(Parsed(cArc));
    EXPECT_FALSE(D->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste(2, Items));
    // The last symbol is 7, so 8 is the first index past the end.
    EXPECT_FALSE(D->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste(8, Items));
    D->InternalStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol.Clear();
    EXPECT_FALSE(D->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste(5, Items));
    EXPECT_TRUE(Items.isEmpty());
}

// Pasted into a document without an attachments section, the items open it once, in order.
TEST_F(ClipboardExtendAndPageTest, AllAttachmentsOpenAMissingSection)
{
    // Written out in full so that the text surely has no attachments section; it ends with the
    // voice line and its carriage return.
    const QString Head = QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Title\rKeyAndMeters = {1=C,4/4}\r\r.Voice\r") +
                         cVoice + QLatin1Char('\r');
    const TEditDoc D = TEditDoc::FromText(Head);
    // Filled by hand, as this document has no attachments to copy from.
    for (const QString& Line : {cText, cDynamic, cOften})
        D->InternalStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol.AddItem(Parsed(Line));
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste(4, Items));
    const TEditDoc After = Recompiled(D, Items);
    const QStringList Pasted = {On(cText, 4, D), On(cDynamic, 4, D), On(cOften, 4, D)};
    // The header with the empty line before it must appear once, although three items are pasted:
    // if each item opened the section for itself, the header would be repeated.
    EXPECT_EQ(After.Text(), Head + QStringLiteral("\r.Attachments\r") + Pasted.join(QLatin1Char('\r')) +
                                QLatin1Char('\r'));
    EXPECT_EQ(LinesOn(After, 4), Pasted);
}

// The cut copies and deletes every attachment of the symbol and nothing else; a symbol without
// attachments copies nothing and leaves the previous record.
TEST_F(ClipboardExtendAndPageTest, AllAttachmentsOfASymbolCut)
{
    const QStringList Source = {cText, cArc, cDynamic};
    const TEditDoc Probe({cVoice});
    const QString Other = On(cOtherText, 1, Probe);
    const TEditDoc D({cVoice}, Source + QStringList{Other});

    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut(0, Items));
    // One replacement for each attachment on the symbol, so three here; the text on the second
    // note gets none.
    EXPECT_EQ(Items.size(), Source.size());
    EXPECT_EQ(Dump(D->InternalStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol), Source);
    const TEditDoc After = Recompiled(D, Items);
    EXPECT_EQ(After->Attachments_GetCount(), 1);
    EXPECT_TRUE(LinesOn(After, 0).isEmpty());
    EXPECT_EQ(LinesOn(After, 1), QStringList{Other});

    // The highlight form: a basic symbol highlighted, the selection empty; the highlight stays.
    D->InternalStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol.Clear();
    D->Highlight_SetToBasic(0);
    TrecZvk4Highlight NewHighlight;
    ASSERT_TRUE(D->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut_Highlight(Items, NewHighlight));
    EXPECT_EQ(NewHighlight.BasicIndex, 0);
    // Both forms must lead to the same text, so the result is compared with the document from the
    // first cut.
    EXPECT_EQ(D.Applied(Items), After.Text());
    TrecZvk4Selection Range;
    Range.InitializeFromBasicIndexRange(TQXRange(0, 2));
    // Set directly in the status while the highlight stays on symbol 0. The non-empty selection is
    // thus the one thing that can make the two calls fail, and clearing it lets the copy work
    // again.
    D->InternalStatus.Selection = Range;
    EXPECT_FALSE(D->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut_Highlight(Items, NewHighlight));
    EXPECT_FALSE(D->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy_Highlight(NewHighlight));
    EXPECT_TRUE(Items.isEmpty());
    D->InternalStatus.Selection.Clear();
    ASSERT_TRUE(D->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy_Highlight(NewHighlight));
    EXPECT_EQ(NewHighlight.BasicIndex, 0);

    // Nothing on note 4, no symbol 99: the record stays as it was.
    for (int Basic : {4, 99, -1})
    {
        SCOPED_TRACE(Basic);
        EXPECT_FALSE(D->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy(Basic));
        EXPECT_FALSE(D->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut(Basic, Items));
        EXPECT_TRUE(Items.isEmpty());
        EXPECT_EQ(Dump(D->InternalStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol), Source);
    }
}

// The three records written to a stream and read back into another document paste there as
// they pasted where they were copied.
TEST_F(ClipboardExtendAndPageTest, RecordsFromAStreamPasteTheSame)
{
    const TEditDoc Probe({cVoice});
    // Two items on the first note and one on note 4, so copying the first note has something to
    // leave out.
    const QStringList Source = {cText, cDynamic, On(cOtherText, 4, Probe)};
    const TEditDoc D({cVoice}, Source);
    // The same text as the first document, so results from the two can be compared directly. No
    // copy is made in this one: what it pastes can come only from the stream.
    const TEditDoc E({cVoice}, Source);

    // One attachment.
    D->Highlight_SetToAttach(AttachIndexOfItem(D, 1));
    TrecZvk4Highlight NewHighlight;
    ASSERT_TRUE(D->ClipBoard_ExtendMode_CanCopy(NewHighlight));
    const QByteArray One = D->InternalStatus.ClipBoardData_ExtendMode.ToMemeoryStream();
    // Read from a pointer and a size, so the bytes need no terminator.
    ASSERT_TRUE(E->InternalStatus.ClipBoardData_ExtendMode.FromMemeoryStream(One.constData(), One.size()));
    TrecZvk4ABCTextReplaceItem Local;
    TrecZvk4ABCTextReplaceItem Received;
    // Goes over pointers, so the highlight is set in the documents themselves and not in copies.
    // Both need the same target before their pastes can be compared.
    for (const TEditDoc* Doc : {&D, &E})
        (*Doc)->Highlight_SetToBasic(6);
    ASSERT_TRUE(D->ClipBoard_ExtendMode_CanPaste(Local, NewHighlight));
    ASSERT_TRUE(E->ClipBoard_ExtendMode_CanPaste(Received, NewHighlight));
    EXPECT_EQ(E.Applied({Received}), D.Applied({Local}));
    EXPECT_TRUE(LinesOn(Recompiled(E, {Received}), 6).contains(On(cDynamic, 6, E)));

    // All attachments of one symbol.
    ASSERT_TRUE(D->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy(0));
    const QByteArray All = D->InternalStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol.ToMemeoryStream();
    ASSERT_TRUE(E->InternalStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol.FromMemeoryStream(
        All.constData(), All.size()));
    TZvk4ABCTextReplaceItems LocalItems;
    TZvk4ABCTextReplaceItems ReceivedItems;
    ASSERT_TRUE(D->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste(5, LocalItems));
    ASSERT_TRUE(E->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste(5, ReceivedItems));
    EXPECT_EQ(E.Applied(ReceivedItems), D.Applied(LocalItems));
    // Two lines are expected, as the third item sits on note 4 and was not copied.
    EXPECT_EQ(LinesOn(Recompiled(E, ReceivedItems), 5), (QStringList{On(cText, 5, E), On(cDynamic, 5, E)}));

    // One page symbol.
    const TEditDoc P(cThreePages, {}, {cMemoA, cMemoB});
    const TEditDoc Q(cThreePages, {}, {cMemoA, cMemoB});
    P->Highlight_SetToPage(1);
    ASSERT_TRUE(P->ClipBoard_PageMode_CanCopy(NewHighlight));
    const QByteArray Page = P->InternalStatus.ClipBoardData_PageMode.ToMemeoryStream();
    ASSERT_TRUE(Q->InternalStatus.ClipBoardData_PageMode.FromMemeoryStream(Page.constData(), Page.size()));
    // The record does not decide the page a symbol is pasted on, so both documents are put on the
    // third page, index 2, before pasting.
    for (const TEditDoc* Doc : {&P, &Q})
        (*Doc)->InternalStatus.CurrPageIndexForPageMode = 2;
    ASSERT_TRUE(P->ClipBoard_PageMode_CanPaste(Local, NewHighlight));
    ASSERT_TRUE(Q->ClipBoard_PageMode_CanPaste(Received, NewHighlight));
    EXPECT_EQ(Q.Applied({Received}), P.Applied({Local}));
}

// A page symbol copied or cut; the highlight is dropped, and without a highlighted page
// symbol the old record stays.
TEST_F(ClipboardExtendAndPageTest, PageSymbolCopiedAndCut)
{
    const TEditDoc D(cThreePages, {}, {cMemoA, cMemoB});
    ASSERT_EQ(D->PageBuffer_GetCount(), 2);
    D->Highlight_SetToPage(1);
    TrecZvk4ABCTextReplaceItem Cut;
    // Begins as the page highlight, so an empty value afterwards shows that the cut dropped it.
    TrecZvk4Highlight NewHighlight = D->Highlight_Get();
    ASSERT_TRUE(D->ClipBoard_PageMode_CanCut(Cut, NewHighlight));
    EXPECT_TRUE(NewHighlight.IsEmpty());
    EXPECT_EQ(D->InternalStatus.ClipBoardData_PageMode.ABCText, cMemoB);
    const TEditDoc After = Recompiled(D, {Cut});
    ASSERT_EQ(After->PageBuffer_GetCount(), 1);
    EXPECT_EQ(After->GetSectionItemPtr_Page(0)->ToABCText(), cMemoA);

    D->InternalStatus.ClipBoardData_PageMode.Clear();
    // Works without setting the highlight again, because the cut left the document's own highlight
    // on the page symbol.
    ASSERT_TRUE(D->ClipBoard_PageMode_CanCopy(NewHighlight));
    EXPECT_EQ(D->InternalStatus.ClipBoardData_PageMode.ABCText, cMemoB);

    // Neither value highlights a page symbol, so both calls are refused, the replacement is made
    // invalid and the record keeps the memo copied above.
    for (int Basic : {-1, 0})
    {
        SCOPED_TRACE(Basic);
        D->Highlight_SetToBasic(Basic);
        EXPECT_FALSE(D->ClipBoard_PageMode_CanCopy(NewHighlight));
        EXPECT_FALSE(D->ClipBoard_PageMode_CanCut(Cut, NewHighlight));
        EXPECT_TRUE(Cut.IsInvalid());
        EXPECT_EQ(D->InternalStatus.ClipBoardData_PageMode.ABCText, cMemoB);
    }
}

// The copied page symbol lands on the page of the page mode, or the caret's page when that is
// not a page, at its own position, and is highlighted.
TEST_F(ClipboardExtendAndPageTest, PageSymbolPastedOnTheCurrentPage)
{
    struct TCase
    {
        const char* Name;
        // Index of the page for the page mode; -1 and 7 are not among the three pages, so the
        // caret's page is used in those rows.
        int PageModePage;
        int CaretBasic;
        int Page;
    };
    // Caret -1: on the last symbol, on the third page.
    const TCase Cases[] = {
        {"the page-mode page", 1, 0, 1},
        {"the caret's page when none is set", -1, -1, 2},
        {"the caret's page when it is off the pages", 7, 0, 0},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TEditDoc D(cThreePages, {}, {cMemoA});
        ASSERT_EQ(D->GetPagesCount(), 3);
        // The record is filled by hand and this memo is not in the document, so the pasted symbol
        // can come only from the record.
        D->InternalStatus.ClipBoardData_PageMode.Initialize(cMemoB);
        D->InternalStatus.CurrPageIndexForPageMode = c.PageModePage;
        D->InternalStatus.Selection.InitializeToEmpty(c.CaretBasic < 0 ? D->Basic_GetLast() : c.CaretBasic, false);
        // Makes sure the caret is on the expected page before the paste depends on it: the third
        // for the last symbol, the first for symbol 0.
        ASSERT_EQ(D->GetPageIndexOfCaret(), c.CaretBasic < 0 ? 2 : 0);
        TrecZvk4ABCTextReplaceItem Paste;
        TrecZvk4Highlight NewHighlight;
        ASSERT_TRUE(D->ClipBoard_PageMode_CanPaste(Paste, NewHighlight));
        const TEditDoc After = Recompiled(D, {Paste});
        ASSERT_EQ(After->PageBuffer_GetCount(), 2);
        // The existing memo is page symbol 0 and the pasted one is added behind it, so the new
        // highlight must be 1 whatever page it lands on.
        ASSERT_EQ(NewHighlight.PageSymbolIndex, 1);
        EXPECT_EQ(After->PageBuffer_GetPageIndex(1), c.Page);
        const TrecZvk4SectionItem_Page* New = After->GetSectionItemPtr_Page(1);
        ASSERT_NE(New, nullptr);
        EXPECT_EQ(New->Header.Location.PosAtPage.X, 40.0f);
        EXPECT_EQ(New->Header.Location.PosAtPage.Y, 60.0f);
        TrecZvk4SectiontItemWithParseInfo_Page Copied;
        int End = -1;
        ASSERT_TRUE(ABC_SectionPage_ParseItem(cMemoB, TQXRange(0, int(cMemoB.size())), Copied, End));
        // The expected item is the copied line read again with its page exchanged. Comparing the
        // whole text shows that nothing besides the page has changed.
        Copied.Value.Header.Location.PageIndex = c.Page;
        EXPECT_EQ(New->ToABCText(), Copied.Value.ToABCText());
        // The new line is appended to the page section with its own carriage return, and the lines
        // before it stay as they were.
        EXPECT_EQ(PageSection(After.Text()), PageSection(D.Text()) + Copied.Value.ToABCText() + QLatin1Char('\r'));
    }

    const TEditDoc D(cThreePages, {}, {cMemoA});
    // An empty record, an unreadable one and the line of an attachment, which is readable but not
    // as a page symbol. For each, the paste returns false and leaves an invalid replacement.
    for (const QString& Record : {QString(), QStringLiteral("Memo@1 garbage"), cText})
    {
        SCOPED_TRACE(Record.toStdString());
        D->InternalStatus.ClipBoardData_PageMode.Initialize(Record);
        TrecZvk4ABCTextReplaceItem Paste;
        TrecZvk4Highlight NewHighlight;
        EXPECT_FALSE(D->ClipBoard_PageMode_CanPaste(Paste, NewHighlight));
        EXPECT_TRUE(Paste.IsInvalid());
    }
}
