/*
 * Checks how the items of a score's ".Attachments" section are bound to notes and barlines, and
 * how edits move, rewrite or delete them. A typical test builds a document from voice and item
 * lines and asks it for an edit, which comes back as text replacements with ranges in the old
 * text. Applying them gives a new text that is compared literally, and often read in again to
 * check the bindings (Anchors) and the drawn place (DrawnAt). Two index spaces meet here: an
 * item's place in the section and its place among the attached symbols, joined by
 * Attachments_GetAttachIndexFromAttachmentsIndex. Indices in code count from 0 but locations in
 * text from 1, so basic 5 is written "@@6".
 */
#include "tests/editing/EditDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "document/TrecZvk4HorzLocation.h"
#include "document/ZvkABCDocumentText.h"
#include "document/ZvkABCSectionAttachments.h"

#include "foundation/TrecZvk4DocOptions.h"

#include <QFile>

#include <algorithm>

#include <gtest/gtest.h>

namespace
{

// Basic indices: 0 1 2 notes, 3 barline, 4 5 6 notes, 7 barline, 8 9 10 notes, 11 barline.
const QString cVoice = QStringLiteral("1 2 3 | 4 5 6 | 7 1 2 |");

// An attached arc item at a location.
QString ArcItem(const TrecZvk4HorzLocation& ALocation)
{
    TrecZvk4SectionItem_Attachments Item;
    Item.SetToDefaultForArc(lscsFull, false);
    // The location must be set after the defaults are filled in. Input and expected text both come
    // from this helper, so the tests don't depend on how an arc's other fields are written.
    Item.Header.HorzLocation = ALocation;
    return Item.ToABCText();
}

// ABasicIndex counts from 0 and the text from 1: ArcAtBasic(5) is written with "@@6".
QString ArcAtBasic(int ABasicIndex)
{
    TrecZvk4HorzLocation L;
    L.InitializeToAbsLocate_BasicIndex(ABasicIndex);
    return ArcItem(L);
}

// Both arguments count from 0, so (0, 1) is the second note of the first measure, basic 1 in
// cVoice.
QString ArcAtNote(int AMeasure, int ANote)
{
    TrecZvk4HorzLocation L;
    L.InitializeToAbsLocate_BarlineAndNote(AMeasure, ANote);
    return ArcItem(L);
}

// The basic index each ".Attachments" item is bound to, in item order; -1 for none.
QList<int> Anchors(const TEditDoc& D)
{
    // An item that names no symbol has attach index -1, and its anchor comes out as -1 too. It
    // keeps its place in the list, while blank lines of the section add no entry.
    QList<int> Result;
    for (int i = 0; i < D->Attachments_GetCount(); ++i)
        Result << D->Attach_GetBasicIndex(D->Attachments_GetAttachIndexFromAttachmentsIndex(i));
    return Result;
}

QString LocationText(const TrecZvk4HorzLocation& L)
{
    // Turning an invalid location into "none" lets the tables below state a refusal as plain text
    // beside the valid forms.
    return L.IsValid() ? L.ToABCText() : QStringLiteral("none");
}

} // namespace

TEST(AttachmentPlacementTest, LocationsNameNotesAndBarlines)
{
    // Measures: 0 = 0..5, 1 = 6..8, 2 = 9..10, 3 = 12..15; 11 is a line break.
    TEditDoc D({QStringLiteral("|: 1 2 \"x\" 3 | 4 5 :|: 6 | $"), QStringLiteral("7 1_ 2_ |]")});
    // The tables below use fixed indices, so the test stops here if the text is split into symbols
    // differently. Counted out: "|:" is 0, the text "x" 3, ":|:" 8, "$" 11 and "|]" 15.
    ASSERT_EQ(D->Basic_GetCount(), 16);
    struct TCase
    {
        int Basic;
        const char* BarlineAndNote;
        // Differs from BarlineAndNote only where a symbol exists but has no measure form: basic 3
        // falls back to "@@4", while basic 16 has no symbol and stays "none".
        const char* OrBasicIndex;
    };
    // Notes are numbered within their measure without counting texts, so basic 4 is "@1,3"
    // although "x" stands before it. The barline ":|:" at 8 is named from the measure it closes,
    // "@2R".
    const TCase Cases[] = {
        {0, "@1L", "@1L"},        // a barline opening its measure
        {1, "@1,1", "@1,1"},      // the measure's first note
        {4, "@1,3", "@1,3"},      // the text before it is no note
        {3, "none", "@@4"},       // a text
        {5, "@1R", "@1R"},        // a barline closing its measure
        {8, "@2R", "@2R"},
        {11, "none", "@@12"},     // the line break belongs to no measure
        {13, "@4,2", "@4,2"},
        {16, "none", "none"},     // past the end
        {-1, "none", "none"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Basic);
        EXPECT_EQ(LocationText(D->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(c.Basic)),
                  QString::fromUtf8(c.BarlineAndNote));
        EXPECT_EQ(LocationText(D->GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(c.Basic)),
                  QString::fromUtf8(c.OrBasicIndex));
    }
    // 15 is the last symbol and 16 equals the count, so these two lines pin down the upper bound.
    EXPECT_EQ(LocationText(D->GetAbsHorzLocationFromBasicIndex_BasicIndex(15)), QStringLiteral("@@16"));
    EXPECT_EQ(LocationText(D->GetAbsHorzLocationFromBasicIndex_BasicIndex(16)), QStringLiteral("none"));
    // From a location: the symbol it names, in the note or barline form.
    TrecZvk4HorzLocation L;
    L.InitializeToAbsLocate_BasicIndex(13);
    EXPECT_EQ(LocationText(D->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(L)), QStringLiteral("@4,2"));
    L.InitializeToAbsLocate_BasicIndex(30);
    EXPECT_EQ(LocationText(D->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(L)), QStringLiteral("none"));

    // A note ordinal from the score start, moved by a count of notes, in the form "@1,n".
    struct TOrdinalCase
    {
        int Basic;
        int Offset;
        const char* Location;
    };
    // The measure part stays 1 and the note number runs on over the barlines. Basic 4 is the third
    // note, and 2 further is the fifth: "@1,5". Basic 14 is the ninth note although it stands in
    // the fourth measure.
    const TOrdinalCase OrdinalCases[] = {
        {1, 0, "@1,1"},  {4, 2, "@1,5"},  {14, 0, "@1,9"},
        {3, 0, "@1,2"},                  // a text counts as the note before it
        {2, -1, "@1,1"}, {2, -2, "none"}, // before the first note
        {0, 0, "none"},                  // no note before the opening barline
        {16, 0, "none"}, {-1, 0, "none"},
    };
    for (const TOrdinalCase& c : OrdinalCases)
    {
        SCOPED_TRACE(std::to_string(c.Basic) + " " + std::to_string(c.Offset));
        EXPECT_EQ(LocationText(D->GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(c.Basic, c.Offset)),
                  QString::fromUtf8(c.Location));
    }
    // Measure 2 counted from 0 is the third one, which holds basics 9 and 10. One note on from the
    // sixth is the seventh, "@1,7".
    L.InitializeToAbsLocate_BarlineAndNote(2, 0); // the 6, the sixth note
    EXPECT_EQ(LocationText(D->GetAbsHorzLocationFromHorzLocationAndNoteOffset_NoteIndex(L, 1)), QStringLiteral("@1,7"));
    // There is no tenth measure, so the start location names no symbol and the offset has nothing
    // to count from.
    L.InitializeToAbsLocate_BarlineAndNote(9, 0);
    EXPECT_EQ(LocationText(D->GetAbsHorzLocationFromHorzLocationAndNoteOffset_NoteIndex(L, 1)), QStringLiteral("none"));
}

// Every location made for a symbol of a real song names that symbol again.
TEST(AttachmentPlacementTest, LocationsOfASongNameTheirSymbols)
{
    QFile File(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/欢乐颂.zvkabc"));
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    const TEditDoc D = TEditDoc::FromText(ABC_NormalizeLineBreaks(ABC_DecodeFileBytes(File.readAll())));
    // Without a lower bound, a song that failed to parse would let the loop below pass without
    // checking anything.
    ASSERT_GT(D->Basic_GetCount(), 100);
    int Notes = 0;
    for (int i = 0; i < D->Basic_GetCount(); ++i)
    {
        const TrecZvk4HorzLocation L = D->GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(i);
        if (!L.IsValid())
        {
            // Records the failure and goes on, so one run lists the indices without a location
            // instead of stopping at the first.
            ADD_FAILURE() << "no location for " << i;
            continue;
        }
        // Adds 1 for a location in the measure and note form. The sum is compared with the
        // document's note count after the loop, which shows that no note fell back to the "@@"
        // form.
        Notes += L.IsAbsLocate_BarlineAndNote();
        // The way back: index to location to index, with no note offset, must end at the symbol it
        // started from.
        EXPECT_EQ(D->GetBasicIndexFromHorzLocation(&L, 0), i) << L.ToABCText().toStdString();
    }
    EXPECT_EQ(Notes, D->GetNoteCount(TQXRange(0, D->Basic_GetCount())));
}

TEST(AttachmentPlacementTest, InsertedSymbolsMoveTheAttachmentsFromThere)
{
    // The last item is written as a note of the first measure. An insertion in the second measure
    // leaves that name valid, so no edit is expected for it.
    const TEditDoc D({cVoice}, {ArcAtBasic(4), ArcAtBasic(5), ArcAtBasic(7), ArcAtNote(0, 1)});
    ASSERT_EQ(Anchors(D), QList<int>({4, 5, 7, 1}));
    // Two notes go in before basic symbol 5: the attachments on 5 and 7 move on with their
    // symbols, those on 4 and 1 stay as written.
    TZvk4ABCTextReplaceItems Items;
    // The replacements cover only the locations in the section; the caller adds the inserted notes
    // itself. With 2 symbols going in at 5, anchor 5 becomes 7 ("@@8") and anchor 7 becomes 9
    // ("@@10").
    ASSERT_TRUE(D->Attachments_CanInsertBasicSymbol(5, 2, Items));
    ASSERT_EQ(Items.size(), 2);
    EXPECT_EQ(Items[0].NewText, QStringLiteral("@@8"));
    EXPECT_EQ(Items[1].NewText, QStringLiteral("@@10"));
    // The range covers the location alone, so the rest of the item's line is left as it was.
    EXPECT_EQ(D->GetABCText(Items[0].TextRange), QStringLiteral("@@6"));
    TrecZvk4ABCTextReplaceItem Notes;
    // The insert position comes from the unchanged document, like the ranges already in Items, so
    // they all fit the same text and can be applied together.
    Notes.InitializeForInsert(D->GetABCTextInsertPosFromBasicIndex(5), QStringLiteral("7 7 "));
    Items.append(Notes);
    const QString NewText = D.Applied(Items);
    EXPECT_EQ(NewText, TEditDoc::MakeText({QStringLiteral("1 2 3 | 4 7 7 5 6 | 7 1 2 |")},
                                          {ArcAtBasic(4), ArcAtBasic(7), ArcAtBasic(9), ArcAtNote(0, 1)}, {}));
    const TEditDoc After = TEditDoc::FromText(NewText);
    EXPECT_TRUE(After.VoiceIsClean());
    EXPECT_EQ(Anchors(After), QList<int>({4, 7, 9, 1}));
    // Basic 9 is the barline that was 7, so the attachment still sits on the same symbol and not
    // just on a matching number.
    EXPECT_TRUE(After->Basic_IsBarline(9));

    // Nothing from there on, or nothing inserted: no edit.
    EXPECT_FALSE(D->Attachments_CanInsertBasicSymbol(8, 1, Items));
    EXPECT_TRUE(Items.isEmpty());
    EXPECT_FALSE(D->Attachments_CanInsertBasicSymbol(0, 0, Items));
}

TEST(AttachmentPlacementTest, DeletedSymbolsTakeTheirAttachmentsAndMoveTheLaterOnesBack)
{
    const TEditDoc D({cVoice}, {ArcAtNote(0, 1), ArcAtBasic(3), ArcAtBasic(4), ArcAtBasic(7)});
    ASSERT_EQ(Anchors(D), QList<int>({1, 3, 4, 7}));
    // The barline 3 and the note 4 go with the blank after them.
    TZvk4ABCTextReplaceItems Items;
    // Removes symbols 3 and 4. The items on them are deleted whole and the one on 7 moves back by
    // 2 to 5, written "@@6": three replacements. The item in note form on basic 1 needs none.
    ASSERT_TRUE(D->Attachments_CanDeleteBasicSymbol(3, 2, Items));
    ASSERT_EQ(Items.size(), 3);
    EXPECT_EQ(D->GetABCText(Items[0].TextRange), ArcAtBasic(3));
    EXPECT_EQ(Items[2].NewText, QStringLiteral("@@6"));
    const TQXRange Symbols = D->GetABCTextRangeFromBasicIndexRange(TQXRange(3, 2));
    TrecZvk4ABCTextReplaceItem Delete;
    // The symbols' range is "| 4" without the blank behind it. Taking one character more turns "3
    // | 4 5" into "3 5" instead of leaving two blanks.
    Delete.InitializeForDelete(TQXRange(Symbols.StartIndex, Symbols.Length + 1));
    Items.append(Delete);
    const QString NewText = D.Applied(Items);
    // A deleted item leaves its line empty, hence the two empty strings. On reading, the blank
    // lines make no items, so Anchors returns two entries below.
    EXPECT_EQ(NewText, TEditDoc::MakeText({QStringLiteral("1 2 3 5 6 | 7 1 2 |")},
                                          {ArcAtNote(0, 1), QString(), QString(), ArcAtBasic(5)}, {}));
    const TEditDoc After = TEditDoc::FromText(NewText);
    EXPECT_TRUE(After.VoiceIsClean());
    EXPECT_EQ(Anchors(After), QList<int>({1, 5}));
    EXPECT_TRUE(After->Basic_IsBarline(5));

    // Symbols 8 to 10 carry no attachment and none lies behind them, so there is nothing to delete
    // or to move.
    EXPECT_FALSE(D->Attachments_CanDeleteBasicSymbol(8, 3, Items));
    EXPECT_TRUE(Items.isEmpty());
}

TEST(AttachmentPlacementTest, ItemsAndTheirSymbols)
{
    // The second item names no symbol; arcs of the notes are no items.
    const TEditDoc D({QStringLiteral("(1 2) 3 |")}, {ArcAtBasic(2), ArcAtBasic(30)});
    ASSERT_EQ(D->Attachments_GetCount(), 2);
    const int Attach = D->Attachments_GetAttachIndexFromAttachmentsIndex(0);
    ASSERT_GE(Attach, 0);
    // Both an item without a symbol and an index past the last item give -1, so -1 alone does not
    // tell whether the item exists.
    EXPECT_EQ(D->Attachments_GetAttachIndexFromAttachmentsIndex(1), -1);
    EXPECT_EQ(D->Attachments_GetAttachIndexFromAttachmentsIndex(2), -1);
    EXPECT_EQ(D->Attachments_GetPtr_FromAttachIndex(Attach), D->Attachments_GetPtr_FromAttachmentsIndex(0));
    const TrecZvk4SectionItem_Attachments* Item0 = D->Attachments_GetItemPtr_FromAttachIndex(Attach);
    ASSERT_NE(Item0, nullptr);
    EXPECT_EQ(Item0->Header.HorzLocation.AbsLocate_BasicIndex_BasicIndex, 2);
    EXPECT_EQ(D->Attachments_GetPtr_FromAttachmentsIndex(-1), nullptr);
    EXPECT_EQ(D->Attachments_GetItemPtr_FromAttachmentsIndex(2), nullptr);
    // The loop keeps the last arc found. The checks below need it to be the one written with
    // parentheses, which belongs to no item and so gives null, an invalid range or a zero offset.
    int ArcOfNotes = -1;
    for (int i = 0; i < D->Attach_GetCount(); ++i)
        if (D->Attach_IsArc(i))
            ArcOfNotes = i;
    ASSERT_GE(ArcOfNotes, 0);
    EXPECT_EQ(D->Attachments_GetPtr_FromAttachIndex(ArcOfNotes), nullptr);
    EXPECT_FALSE(D->Attachments_GetABCTextRange(ArcOfNotes).IsValid());
    EXPECT_EQ(D->GetABCText(D->Attachments_GetABCTextRange(Attach)), ArcAtBasic(2));
    // The header's location and offset, nothing for a symbol without an item.
    EXPECT_TRUE(D->Attachments_HorzLocationIsAbsBasic(Attach));
    EXPECT_EQ(D->Attachments_GetHorzLocation(Attach).AbsLocate_BasicIndex_BasicIndex, 2);
    EXPECT_EQ(D->Attach_GetOffsetCoef_FromHeader(Attach), Item0->Header.OffsetCoef);
    EXPECT_NEAR(D->Attachments_GetOffsetCoef(Attach).Y, Item0->Header.OffsetCoef.Y, 1e-4);
    EXPECT_FALSE(D->Attachments_HorzLocationIsAbsBasic(ArcOfNotes));
    EXPECT_FALSE(D->Attachments_GetHorzLocation(ArcOfNotes).IsValid());
    EXPECT_EQ(D->Attach_GetOffsetCoef_FromHeader(ArcOfNotes), TGPPointF(0.0f, 0.0f));
    // The token's range takes in the location only, "@@3" for basic 2, so it can be replaced
    // without touching the offset or the text behind it.
    EXPECT_EQ(D->GetABCText(D->GetABCTextRangeFromAttachmentsSymbolAndTokenType(D->Attach_GetSymbol(Attach),
                                                                                 ttHorzLocation)),
              QStringLiteral("@@3"));

    // Whole items deleted, also one that made no symbol.
    TrecZvk4ABCTextReplaceItem Item;
    ASSERT_TRUE(D->Attachments_CanDelete_FromAttachIndex(Attach, Item));
    EXPECT_EQ(D.Applied({Item}), TEditDoc::MakeText({QStringLiteral("(1 2) 3 |")}, {QString(), ArcAtBasic(30)}, {}));
    // This item has no attach index, so only its index in the section can reach it for deletion.
    ASSERT_TRUE(D->Attachments_CanDelete_FromAttachmentsIndex(1, Item));
    EXPECT_EQ(D.Applied({Item}), TEditDoc::MakeText({QStringLiteral("(1 2) 3 |")}, {ArcAtBasic(2), QString()}, {}));
    EXPECT_FALSE(D->Attachments_CanDelete_FromAttachmentsIndex(2, Item));
    // Item still held the successful deletion from above; a refused call resets it, so a stale
    // edit cannot be applied by mistake.
    EXPECT_TRUE(Item.IsInvalid());
    EXPECT_FALSE(D->Attachments_CanDelete_FromAttachIndex(ArcOfNotes, Item));
}

TEST(AttachmentPlacementTest, ALocationIsRewrittenInPlace)
{
    const TEditDoc D({cVoice}, {ArcAtBasic(5)});
    const int Attach = D->Attachments_GetAttachIndexFromAttachmentsIndex(0);
    TrecZvk4ABCTextReplaceItem Item;
    // To the barline closing the second measure.
    TrecZvk4HorzLocation L = D->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(7);
    // Replaces just the location token: NewText is "@2R" and not the whole item line.
    ASSERT_TRUE(D->Attachments_CanChangeHorzLocation(Attach, L, Item));
    EXPECT_EQ(Item.NewText, QStringLiteral("@2R"));
    const TEditDoc After = D.AppliedDoc({Item});
    EXPECT_EQ(After.Text(), TEditDoc::MakeText({cVoice}, {ArcItem(L)}, {}));
    EXPECT_EQ(Anchors(After), QList<int>({7}));
    // Refused: no location, no attachment.
    L.SetToInvalid();
    EXPECT_FALSE(D->Attachments_CanChangeHorzLocation(Attach, L, Item));
    EXPECT_TRUE(Item.IsInvalid());
    L.InitializeToAbsLocate_BasicIndex(1);
    EXPECT_FALSE(D->Attachments_CanChangeHorzLocation(-1, L, Item));
}

namespace
{

// An attached text item; ALocation in the text's form ("@@6", "@2,1", ...).
QString TextItem(const char* ALocation, float X = 0.0f, float Y = -2.5f, const char* AText = "rit.")
{
    return QStringLiteral("Text%1(%2,%3) = Default, %4")
        .arg(QString::fromUtf8(ALocation), QString::number(X, 'f', 2), QString::number(Y, 'f', 2),
             QString::fromUtf8(AText));
}

// The ".Attachments" lines of a text that are not blank.
QStringList ItemLines(const QString& AText)
{
    // 13 is the length of ".Attachments" with its line end, so From is the start of the first item
    // line. The text must use "\r" as line break and have a ".Page" section behind the items.
    const int From = int(AText.indexOf(QStringLiteral(".Attachments\r"))) + 13;
    const int To = int(AText.indexOf(QStringLiteral("\r.Page\r")));
    QStringList Result;
    for (const QString& Line : AText.mid(From, To - From).split(QLatin1Char('\r')))
        if (!Line.trimmed().isEmpty())
            Result << Line;
    return Result;
}

// Every line of the ".Attachments" section is an item that was read.
void ExpectAllItemsRead(const TEditDoc& D)
{
    // Blank lines count on neither side. An item with a bad location still counts as read, as it
    // has a line and an index but no symbol.
    EXPECT_EQ(D->Attachments_GetCount(), ItemLines(D.Text()).size()) << D.Text().toStdString();
    EXPECT_EQ(D.Doc->GetInvalidLinesCount(), 0);
}

// Gives -1 for an item that names no symbol. AItem counts items, not lines: after a blank line the
// numbering simply goes on.
int AttachOf(const TEditDoc& D, int AItem)
{
    return D->Attachments_GetAttachIndexFromAttachmentsIndex(AItem);
}

// The pages in a view one below the other, with a margin, as the score panel shows them.
void ShowPages(const TEditDoc& D)
{
    const TGPRectF Paper = DocOptions_Current().Param_Paper.GetPaperRect();
    D->PageRectArray_View.clear();
    for (int p = 0; p < std::max<int>(1, int(D->PageInfoArray.size())); ++p)
        D->PageRectArray_View << TGPRectF(12.0f, 8.0f + float(p) * (Paper.Height + 10.0f), Paper.Width, Paper.Height);
}

TGPPointF DrawnAt(const TEditDoc& D, int AItem)
{
    // The item must have a symbol, because the pointer is used without a check.
    return D->Attach_GetSymbol(AttachOf(D, AItem))->Pos();
}

} // namespace

TEST(AttachmentPlacementTest, OffsetsAreRewrittenInPlace)
{
    const TEditDoc D({cVoice}, {TextItem("@2,1", 0.0f, -2.5f)});
    const int Attach = AttachOf(D, 0);
    struct TCase
    {
        bool bDelta;
        TGPPointF Value;
        const char* Item;
    };
    // Each case starts again from the unchanged D with offset (0, -2.5). A delta is added to it:
    // -2.5 - 0.25 is -2.75, and -2.5 + 2.5 is written as "0.00". A set value replaces it.
    const TCase Cases[] = {
        {false, {1.25f, -3.0f}, "Text@2,1(1.25,-3.00) = Default, rit."},
        {true, {0.5f, -0.25f}, "Text@2,1(0.50,-2.75) = Default, rit."},
        {true, {-0.5f, 2.5f}, "Text@2,1(-0.50,0.00) = Default, rit."},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Item);
        TrecZvk4ABCTextReplaceItem Item;
        ASSERT_TRUE(c.bDelta ? D->Attachments_CanChangeOffsetCoef(Attach, c.Value, Item)
                             : D->Attachments_CanSetOffsetCoef(Attach, c.Value, Item));
        const TEditDoc After = D.AppliedDoc({Item});
        EXPECT_EQ(ItemLines(After.Text()), QStringList({QString::fromUtf8(c.Item)}));
        ExpectAllItemsRead(After);
    }
    // No attachment there.
    TrecZvk4ABCTextReplaceItem Item;
    EXPECT_FALSE(D->Attachments_CanSetOffsetCoef(-1, {0.0f, 0.0f}, Item));
    EXPECT_TRUE(Item.IsInvalid());
    // Attach_GetCount() is one past the last valid index, the other end of the range from -1
    // above.
    EXPECT_FALSE(D->Attachments_CanChangeOffsetCoef(D->Attach_GetCount(), {1.0f, 0.0f}, Item));
}

TEST(AttachmentPlacementTest, ReAnchoringKeepsTheDrawnPlace)
{
    const TEditDoc D({cVoice}, {TextItem("@2,3", 0.5f, -2.5f)});
    const int Attach = AttachOf(D, 0);
    ASSERT_EQ(D->Attach_GetBasicIndex(Attach), 6);
    const TGPPointF Drawn = DrawnAt(D, 0);
    for (const int NewAnchor : {4, 2, 8, 6})
    {
        SCOPED_TRACE(NewAnchor);
        // The anchors' distance in digit widths goes into the offset.
        const float Widths = WorldToCoef_X(D->Basic_GetSymbol(6)->Pos().X - D->Basic_GetSymbol(NewAnchor)->Pos().X);
        TrecZvk4ABCTextReplaceItem Item;
        // The false says that no new offset is given, so the {9, 9} must be ignored; it would show
        // up in the item line if it were used.
        ASSERT_TRUE(D->CanChangeAttachmentsSymbolAttachTo(Attach, NewAnchor, false, {9.0f, 9.0f}, Item));
        const TEditDoc After = D.AppliedDoc({Item});
        ExpectAllItemsRead(After);
        EXPECT_EQ(ItemLines(After.Text()),
                  QStringList({TextItem(QStringLiteral("@@%1").arg(NewAnchor + 1).toUtf8().constData(),
                                        0.5f + Widths, -2.5f)}));
        EXPECT_EQ(After->Attach_GetBasicIndex(AttachOf(After, 0)), NewAnchor);
        // The offset is written with two decimals, so the place is met only up to rounding; the
        // tolerance allows for that.
        EXPECT_NEAR(DrawnAt(After, 0).X, Drawn.X, 0.05f);
        EXPECT_NEAR(DrawnAt(After, 0).Y, Drawn.Y, 0.05f);
    }
    // With a new offset, that offset.
    TrecZvk4ABCTextReplaceItem Item;
    ASSERT_TRUE(D->CanChangeAttachmentsSymbolAttachTo(Attach, 0, true, {1.0f, -4.0f}, Item));
    EXPECT_EQ(ItemLines(D.Applied({Item})), QStringList({TextItem("@@1", 1.0f, -4.0f)}));
    // Refused: no such anchor, no attachment.
    EXPECT_FALSE(D->CanChangeAttachmentsSymbolAttachTo(Attach, 12, false, {}, Item));
    EXPECT_TRUE(Item.IsInvalid());
    EXPECT_FALSE(D->CanChangeAttachmentsSymbolAttachTo(-1, 2, false, {}, Item));
}

// Notes two and three are locked three digit widths apart.
TEST(AttachmentPlacementTest, ReAnchoringThreeDigitWidthsLeftAddsThreeToX)
{
    const TEditDoc D({QStringLiteral("1{C:3.00} 2{C:3.00} 3 |")}, {TextItem("@1,2", 0.5f, -2.5f)});
    TrecZvk4ABCTextReplaceItem Item;
    // From note two to note one, with 3.00 widths locked between them: X becomes 0.50 + 3.00 =
    // 3.50 and Y stays. The fixed spacing allows a literal number here instead of one measured
    // from the layout.
    ASSERT_TRUE(D->CanChangeAttachmentsSymbolAttachTo(AttachOf(D, 0), 0, false, {}, Item));
    const TEditDoc After = D.AppliedDoc({Item});
    EXPECT_EQ(ItemLines(After.Text()), QStringList({TextItem("@@1", 3.5f, -2.5f)}));
    ExpectAllItemsRead(After);
}

TEST(AttachmentPlacementTest, AnOffsetThatLeavesThePaperIsRefused)
{
    const TEditDoc D({cVoice}, {TextItem("@2,1", 0.0f, -2.5f)});
    const int Attach = AttachOf(D, 0);
    struct TCase
    {
        TGPPointF Offset;
        const char* Item; // nullptr: refused
    };
    // Moderate offsets pass, even 10 digit widths below the anchor. 200 widths leave the paper in
    // whichever of the four directions they point.
    const TCase Cases[] = {
        {{2.0f, -4.0f}, "Text@2,1(2.00,-4.00) = Default, rit."},
        {{-1.0f, 10.0f}, "Text@2,1(-1.00,10.00) = Default, rit."},
        {{0.0f, -200.0f}, nullptr},
        {{-200.0f, 0.0f}, nullptr},
        {{200.0f, 0.0f}, nullptr},
        {{0.0f, 200.0f}, nullptr},
    };
    for (const TCase& c : Cases)
    {
        // Folds both values into one number to tell the cases apart: (2, -4) gives 1996 and (-1,
        // 10) gives -990.
        SCOPED_TRACE(c.Offset.X * 1000 + c.Offset.Y);
        TrecZvk4ABCTextReplaceItem Item;
        ASSERT_EQ(D->CanChangeAttachmentsSymbolOffsetCoef(Attach, c.Offset, Item), c.Item != nullptr);
        if (!c.Item)
        {
            EXPECT_TRUE(Item.IsInvalid());
            continue;
        }
        const TEditDoc After = D.AppliedDoc({Item});
        EXPECT_EQ(ItemLines(After.Text()), QStringList({QString::fromUtf8(c.Item)}));
        ExpectAllItemsRead(After);
    }
}

TEST(AttachmentPlacementTest, ComplexPlayTextsStackUpwards)
{
    struct TCase
    {
        QStringList Items;
        TGPPointF Expected;
    };
    // With no such text on the note the place is (0, -1.5). Otherwise it is the highest text's
    // offset, the smallest Y, plus (0.4, -0.5): of (0, -1.5) and (1, -2) the second is higher,
    // giving (1.4, -2.5). On a tie the first counts: (0.5, -2) gives (0.9, -2.5).
    const TCase Cases[] = {
        {{}, {0.0f, -1.5f}},
        // Another kind of text does not count.
        {{TextItem("@1,2", 0.0f, -3.0f)}, {0.0f, -1.5f}},
        {{TextItem("@1,2", 0.0f, -1.5f, "{cpo:PT=96,60,4}"), TextItem("@1,2", 1.0f, -2.0f, "{cpo:PT=80,60,4}")},
         {1.4f, -2.5f}},
        // Equal heights: the first of them.
        {{TextItem("@1,2", 0.5f, -2.0f, "{cpo:PT=96,60,4}"), TextItem("@1,2", 1.0f, -2.0f, "{cpo:PT=80,60,4}")},
         {0.9f, -2.5f}},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Items.join(QLatin1Char('|')).toStdString());
        const TEditDoc D({cVoice}, c.Items);
        ExpectAllItemsRead(D);
        const TGPPointF P = D->GetNewAttachPosCoefForAddComplexPlaySymbol(1);
        EXPECT_NEAR(P.X, c.Expected.X, 1e-3);
        EXPECT_NEAR(P.Y, c.Expected.Y, 1e-3);
        // Other symbols have none.
        EXPECT_EQ(D->GetNewAttachPosCoefForAddComplexPlaySymbol(2), TGPPointF(0.0f, -1.5f));
    }
}

// Items on basic 2 (twice), 7, 3 and one that names no symbol, a blank line among them.
const QStringList cMixedItems = {TextItem("@@3"), TextItem("@1,3"), QString(), TextItem("@2R"), TextItem("@@4"),
                                 TextItem("@@40")};

TEST(AttachmentPlacementTest, NormalisingRewritesEveryItem)
{
    const TEditDoc D({cVoice}, cMixedItems);
    ASSERT_EQ(Anchors(D), QList<int>({2, 2, 7, 3, -1}));
    struct TCase
    {
        bool bBasicIndexMode;
        QStringList Items;
    };
    // In basic index mode "@1,3" becomes "@@3" and "@2R" becomes "@@8". In the other mode "@@4", a
    // barline, becomes "@1R". "@@40" names no symbol to convert from and stays, as does the blank
    // line.
    const TCase Cases[] = {
        {true, {TextItem("@@3"), TextItem("@@3"), QString(), TextItem("@@8"), TextItem("@@4"), TextItem("@@40")}},
        {false, {TextItem("@1,3"), TextItem("@1,3"), QString(), TextItem("@2R"), TextItem("@1R"), TextItem("@@40")}},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.bBasicIndexMode);
        TZvk4ABCTextReplaceItems Items;
        ASSERT_TRUE(D->Attachments_NormalizeHorzLocation(c.bBasicIndexMode, Items));
        // Also the items whose text stays.
        EXPECT_EQ(Items.size(), 4);
        const TEditDoc After = D.AppliedDoc(Items);
        EXPECT_EQ(After.Text(), TEditDoc::MakeText({cVoice}, c.Items, {}));
        EXPECT_EQ(Anchors(After), Anchors(D));
    }
}

TEST(AttachmentPlacementTest, CleaningUpDeletesWhatNamesNoSymbol)
{
    const TEditDoc D({cVoice}, cMixedItems);
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->Attachments_CleanUpInvalidSectionItem(Items));
    ASSERT_EQ(Items.size(), 1);
    // The first five lines, the blank one among them, stay as they are, and the deleted item
    // leaves an empty sixth line.
    EXPECT_EQ(D.Applied(Items), TEditDoc::MakeText({cVoice}, QStringList(cMixedItems.mid(0, 5)) << QString(), {}));

    // With the normalising and the blank lines taken out: one item a line.
    ASSERT_TRUE(D->Attachments_CleanUpInvalidItemAndNormalizeHorzLocation(true, Items));
    const TEditDoc After = D.AppliedDoc(Items);
    EXPECT_EQ(ItemLines(After.Text()),
              QStringList({TextItem("@@3"), TextItem("@@3"), TextItem("@@8"), TextItem("@@4")}));
    ExpectAllItemsRead(After);
    EXPECT_EQ(Anchors(After), QList<int>({2, 2, 7, 3}));
    // Nothing to clean up any more; the normalising still writes every item.
    EXPECT_FALSE(After->Attachments_CleanUpInvalidSectionItem(Items));
    EXPECT_TRUE(Items.isEmpty());
    // Returning true here does not mean that the text changes: the four replacements write what is
    // already there.
    ASSERT_TRUE(After->Attachments_NormalizeHorzLocation(true, Items));
    EXPECT_EQ(Items.size(), 4);
    EXPECT_EQ(After.Applied(Items), After.Text());
}

TEST(AttachmentPlacementTest, NoteAndBarlineForms)
{
    // Basic 14 is the twelfth note of the document.
    const QString Voice = QStringLiteral("1 2 3 | 4 5 6 | 7 1 2 | 3 4 5 6 |");
    // "@1,12" counts on past the end of the first measure to basic 14. "@3L" is bound to nothing,
    // as the third measure has no opening barline of its own, so no conversion below may touch it.
    const QStringList Items = {TextItem("@2,2"),   TextItem("@@6"), TextItem("@1,12"), TextItem("@@4"),
                               TextItem("@2R"),    TextItem("@@3"), TextItem("@3L")};
    const TEditDoc D({Voice}, Items);
    ASSERT_EQ(Anchors(D), QList<int>({5, 5, 14, 3, 7, 2, -1}));
    struct TCase
    {
        bool bBarline;
        int Form; // the note form, or 1 for "@@" of barlines
        QStringList After;
    };
    // Form 0 writes "@@", 1 the measure and note, 2 the note counted from the start. Basic 5 is
    // therefore "@@6", "@2,2" or "@1,5". Note conversions leave the barline items alone and
    // barline conversions leave the note items alone.
    const TCase Cases[] = {
        {false, 0, {TextItem("@@6"), TextItem("@@6"), TextItem("@@15"), TextItem("@@4"), TextItem("@2R"),
                    TextItem("@@3"), TextItem("@3L")}},
        // The "@1,N" form is a note form already.
        {false, 1, {TextItem("@2,2"), TextItem("@2,2"), TextItem("@1,12"), TextItem("@@4"), TextItem("@2R"),
                    TextItem("@1,3"), TextItem("@3L")}},
        {false, 2, {TextItem("@1,5"), TextItem("@1,5"), TextItem("@1,12"), TextItem("@@4"), TextItem("@2R"),
                    TextItem("@1,3"), TextItem("@3L")}},
        {true, 1, {TextItem("@2,2"), TextItem("@@6"), TextItem("@1,12"), TextItem("@@4"), TextItem("@@8"),
                   TextItem("@@3"), TextItem("@3L")}},
        {true, 0, {TextItem("@2,2"), TextItem("@@6"), TextItem("@1,12"), TextItem("@1R"), TextItem("@2R"),
                   TextItem("@@3"), TextItem("@3L")}},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.bBarline * 10 + c.Form);
        TZvk4ABCTextReplaceItems Replace;
        ASSERT_TRUE(c.bBarline ? D->Attachments_SetHorzLocation_AttachToBarline_All(c.Form == 1, Replace)
                               : D->Attachments_SetHorzLocation_AttachToNote_All(c.Form, Replace));
        const TEditDoc After = D.AppliedDoc(Replace);
        EXPECT_EQ(After.Text(), TEditDoc::MakeText({Voice}, c.After, {}));
        EXPECT_EQ(Anchors(After), Anchors(D));
        // Once written, nothing is left to convert.
        EXPECT_FALSE(c.bBarline ? After->Attachments_SetHorzLocation_AttachToBarline_All(c.Form == 1, Replace)
                                : After->Attachments_SetHorzLocation_AttachToNote_All(c.Form, Replace));
    }
    // The single forms: the twelfth note in "@1,N" form is left as it is, a note form is no
    // barline form, an unknown form changes nothing.
    TrecZvk4ABCTextReplaceItem Item;
    // Item 2 is "@1,12", which counts as a note form both for form 1 and for form 2, so neither
    // rewrites it.
    EXPECT_FALSE(D->Attachments_SetHorzLocation_AttachToNote_Single(AttachOf(D, 2), 1, Item));
    EXPECT_FALSE(D->Attachments_SetHorzLocation_AttachToNote_Single(AttachOf(D, 2), 2, Item));
    EXPECT_FALSE(D->Attachments_SetHorzLocation_AttachToBarline_Single(AttachOf(D, 0), true, Item));
    EXPECT_FALSE(D->Attachments_SetHorzLocation_AttachToNote_Single(AttachOf(D, 1), 3, Item));
    // Item 1 is "@@6", basic 5. The barline at 3 is not counted, which makes it the fifth note:
    // "@1,5".
    ASSERT_TRUE(D->Attachments_SetHorzLocation_AttachToNote_Single(AttachOf(D, 1), 2, Item));
    EXPECT_EQ(Item.NewText, QStringLiteral("@1,5"));
}

TEST(AttachmentPlacementTest, TheBestAnchorLiesUnderThePoint)
{
    const TEditDoc Plain({cVoice});
    // From note 0 to the symbols 5 (a note) and 7 (a barline), and a bit above them.
    const auto WidthsTo = [&](int i) {
        return WorldToCoef_X(Plain->Basic_GetSymbol(i)->Pos().X - Plain->Basic_GetSymbol(0)->Pos().X);
    };
    const TEditDoc D({cVoice}, {TextItem("@1,1")});
    ShowPages(D);
    const int Attach = AttachOf(D, 0);
    for (const int Target : {5, 7, 0, 10})
    {
        SCOPED_TRACE(Target);
        // The offset counts from note 0, where the item hangs. The point lies 0.2 widths right of
        // the target and 2 above it, so the target is the nearest symbol, be it a note or a
        // barline.
        const TGPPointF Offset(WidthsTo(Target) + 0.2f, -2.0f);
        TrecZvk4PagePos PagePos;
        EXPECT_EQ(D->AAttachments_GetBestAttachTo_FromPosCoef(Attach, Offset, PagePos), Target);
        ASSERT_TRUE(PagePos.IsValid());
        // Asks again with the page position the first call returned; both ways in must agree on
        // the anchor.
        EXPECT_EQ(D->AAttachments_GetBestAttachTo_FromPagePos(Attach, PagePos), Target);
        // Moved there: anchored at the symbol, drawn at the point.
        int NewAnchor = -1;
        TrecZvk4ABCTextReplaceItem Item;
        ASSERT_TRUE(D->CanChangeAttachTo_ToBestBasicSymbol(Attach, true, Offset, NewAnchor, Item));
        EXPECT_EQ(NewAnchor, Target);
        const TEditDoc After = D.AppliedDoc({Item});
        ExpectAllItemsRead(After);
        EXPECT_EQ(Anchors(After), QList<int>({Target}));
        // The page position is compared directly with the symbol's position, so the margins set in
        // ShowPages are no part of it.
        EXPECT_NEAR(DrawnAt(After, 0).X, PagePos.PosAtPage.X, 0.05f);
        EXPECT_NEAR(DrawnAt(After, 0).Y, PagePos.PosAtPage.Y, 0.05f);
    }
    // A temporary voice takes the nearest note, never the barline.
    const TEditDoc Branch({cVoice}, {QStringLiteral("Branch@1,1(0.00,-3.00) = False, 4, 4, 0.000, {3 4}")});
    ShowPages(Branch);
    TrecZvk4PagePos BranchPos;
    const int Note = Branch->AAttachments_GetBestAttachTo_FromPosCoef(AttachOf(Branch, 0), {WidthsTo(7), -2.0f},
                                                                       BranchPos);
    // The point lies at barline 7, between the notes 6 and 8. Which of them is nearer depends on
    // the layout, so either is accepted.
    EXPECT_TRUE(Note == 6 || Note == 8) << Note;
    EXPECT_TRUE(BranchPos.IsValid());
    // Without a move, the anchor under the place where it is drawn: its own.
    int NewAnchor = -1;
    TrecZvk4ABCTextReplaceItem Item;
    // The false leaves the passed offset unused. The anchor stays 0, yet the call succeeds and
    // rewrites "@1,1" as "@@1".
    ASSERT_TRUE(D->CanChangeAttachTo_ToBestBasicSymbol(Attach, false, {}, NewAnchor, Item));
    EXPECT_EQ(NewAnchor, 0);
    EXPECT_EQ(ItemLines(D.Applied({Item})), QStringList({TextItem("@@1")}));
    // No attachment.
    TrecZvk4PagePos PagePos;
    EXPECT_EQ(D->AAttachments_GetBestAttachTo_FromPosCoef(-1, {}, PagePos), -1);
    EXPECT_FALSE(PagePos.IsValid());
    EXPECT_FALSE(D->CanChangeAttachTo_ToBestBasicSymbol(-1, false, {}, NewAnchor, Item));
    // Was 0 after the call before, so this shows that a refusal resets the output.
    EXPECT_EQ(NewAnchor, -1);
}

TEST(AttachmentPlacementTest, TooFarAttachmentsGetTheirNearestAnchor)
{
    const TEditDoc Plain({cVoice});
    // Used as the X offset of an item on note 0, this puts the item right over note 9, far from
    // its own anchor but close to another.
    const float ToNine = WorldToCoef_X(Plain->Basic_GetSymbol(9)->Pos().X - Plain->Basic_GetSymbol(0)->Pos().X);
    // Drawn over note 9; far below the line; near its note.
    const TEditDoc D({cVoice}, {TextItem("@1,1", ToNine, -2.5f), TextItem("@1,2", 0.0f, 40.0f), TextItem("@1,3")});
    TrecZvk4RulesCheckItem_TooFar Check;
    ASSERT_TRUE(D->RulesCheck_TooFar_SingleSymbol(AttachOf(D, 0), {}, Check));
    ASSERT_TRUE(D->RulesCheck_TooFar_SingleSymbol(AttachOf(D, 1), {}, Check));
    ASSERT_FALSE(D->RulesCheck_TooFar_SingleSymbol(AttachOf(D, 2), {}, Check));
    // Taken before the repair, to check that changing the anchor leaves the drawn place alone.
    const TGPPointF Drawn = DrawnAt(D, 0);
    ShowPages(D);

    int TooFar = -1;
    int Checked = -1;
    TZvk4ABCTextReplaceItems Items;
    // TooFar counts the items found too far away, Checked those that got a new anchor. Here they
    // are 2 and 1, with one replacement to match Checked.
    ASSERT_TRUE(D->CheckAllAttachments_TooFar_2(TooFar, Checked, Items));
    EXPECT_EQ(TooFar, 2);
    // The one far below is still too far from any anchor: no replacement.
    EXPECT_EQ(Checked, 1);
    ASSERT_EQ(Items.size(), 1);
    const TEditDoc After = D.AppliedDoc(Items);
    ExpectAllItemsRead(After);
    EXPECT_EQ(Anchors(After), QList<int>({9, 1, 2}));
    // Leaves out the first line, whose new offset depends on the layout; the other two must be
    // unchanged.
    EXPECT_EQ(ItemLines(After.Text()).mid(1), QStringList({TextItem("@1,2", 0.0f, 40.0f), TextItem("@1,3")}));
    EXPECT_NEAR(DrawnAt(After, 0).X, Drawn.X, 0.05f);
    // With note 9 as its anchor the item passes the same check that it failed before.
    EXPECT_FALSE(After->RulesCheck_TooFar_SingleSymbol(AttachOf(After, 0), {}, Check));

    // Nothing too far: false, no replacement.
    const TEditDoc Near({cVoice}, {TextItem("@1,3")});
    // The outputs still hold 2, 1 and one replacement from the first call, so the zeros and the
    // empty list show that they are reset.
    EXPECT_FALSE(Near->CheckAllAttachments_TooFar_2(TooFar, Checked, Items));
    EXPECT_EQ(TooFar, 0);
    EXPECT_EQ(Checked, 0);
    EXPECT_TRUE(Items.isEmpty());
}
