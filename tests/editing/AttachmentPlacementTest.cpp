#include "tests/editing/EditDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "document/TrecZvk4HorzLocation.h"
#include "document/ZvkABCDocumentText.h"
#include "document/ZvkABCSectionAttachments.h"

#include <QFile>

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
    Item.Header.HorzLocation = ALocation;
    return Item.ToABCText();
}

QString ArcAtBasic(int ABasicIndex)
{
    TrecZvk4HorzLocation L;
    L.InitializeToAbsLocate_BasicIndex(ABasicIndex);
    return ArcItem(L);
}

QString ArcAtNote(int AMeasure, int ANote)
{
    TrecZvk4HorzLocation L;
    L.InitializeToAbsLocate_BarlineAndNote(AMeasure, ANote);
    return ArcItem(L);
}

// The basic index each ".Attachments" item is bound to, in item order; -1 for none.
QList<int> Anchors(const TEditDoc& D)
{
    QList<int> Result;
    for (int i = 0; i < D->Attachments_GetCount(); ++i)
        Result << D->Attach_GetBasicIndex(D->Attachments_GetAttachIndexFromAttachmentsIndex(i));
    return Result;
}

QString LocationText(const TrecZvk4HorzLocation& L)
{
    return L.IsValid() ? L.ToABCText() : QStringLiteral("none");
}

} // namespace

TEST(AttachmentPlacementTest, LocationsNameNotesAndBarlines)
{
    // Measures: 0 = 0..5, 1 = 6..8, 2 = 9..10, 3 = 12..15; 11 is a line break.
    TEditDoc D({QStringLiteral("|: 1 2 \"x\" 3 | 4 5 :|: 6 | $"), QStringLiteral("7 1_ 2_ |]")});
    ASSERT_EQ(D->Basic_GetCount(), 16);
    struct TCase
    {
        int Basic;
        const char* BarlineAndNote;
        const char* OrBasicIndex;
    };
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
    EXPECT_EQ(LocationText(D->GetAbsHorzLocationFromBasicIndex_BasicIndex(15)), QStringLiteral("@@16"));
    EXPECT_EQ(LocationText(D->GetAbsHorzLocationFromBasicIndex_BasicIndex(16)), QStringLiteral("none"));
    // From a location: the symbol it names, in the note or barline form.
    TrecZvk4HorzLocation L;
    L.InitializeToAbsLocate_BasicIndex(13);
    EXPECT_EQ(LocationText(D->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(L)), QStringLiteral("@4,2"));
    L.InitializeToAbsLocate_BasicIndex(30);
    EXPECT_EQ(LocationText(D->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(L)), QStringLiteral("none"));
}

// Every location made for a symbol of a real song names that symbol again.
TEST(AttachmentPlacementTest, LocationsOfASongNameTheirSymbols)
{
    QFile File(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/欢乐颂.zvkabc"));
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    const TEditDoc D = TEditDoc::FromText(ABC_NormalizeLineBreaks(ABC_DecodeFileBytes(File.readAll())));
    ASSERT_GT(D->Basic_GetCount(), 100);
    int Notes = 0;
    for (int i = 0; i < D->Basic_GetCount(); ++i)
    {
        const TrecZvk4HorzLocation L = D->GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(i);
        if (!L.IsValid())
        {
            ADD_FAILURE() << "no location for " << i;
            continue;
        }
        Notes += L.IsAbsLocate_BarlineAndNote();
        EXPECT_EQ(D->GetBasicIndexFromHorzLocation(&L, 0), i) << L.ToABCText().toStdString();
    }
    EXPECT_EQ(Notes, D->GetNoteCount(TQXRange(0, D->Basic_GetCount())));
}

TEST(AttachmentPlacementTest, InsertedSymbolsMoveTheAttachmentsFromThere)
{
    const TEditDoc D({cVoice}, {ArcAtBasic(4), ArcAtBasic(5), ArcAtBasic(7), ArcAtNote(0, 1)});
    ASSERT_EQ(Anchors(D), QList<int>({4, 5, 7, 1}));
    // Two notes go in before basic symbol 5: the attachments on 5 and 7 move on with their
    // symbols, those on 4 and 1 stay as written.
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->Attachments_CanInsertBasicSymbol(5, 2, Items));
    ASSERT_EQ(Items.size(), 2);
    EXPECT_EQ(Items[0].NewText, QStringLiteral("@@8"));
    EXPECT_EQ(Items[1].NewText, QStringLiteral("@@10"));
    EXPECT_EQ(D->GetABCText(Items[0].TextRange), QStringLiteral("@@6"));
    TrecZvk4ABCTextReplaceItem Notes;
    Notes.InitializeForInsert(D->GetABCTextInsertPosFromBasicIndex(5), QStringLiteral("7 7 "));
    Items.append(Notes);
    const QString NewText = D.Applied(Items);
    EXPECT_EQ(NewText, TEditDoc::MakeText({QStringLiteral("1 2 3 | 4 7 7 5 6 | 7 1 2 |")},
                                          {ArcAtBasic(4), ArcAtBasic(7), ArcAtBasic(9), ArcAtNote(0, 1)}, {}));
    const TEditDoc After = TEditDoc::FromText(NewText);
    EXPECT_TRUE(After.VoiceIsClean());
    EXPECT_EQ(Anchors(After), QList<int>({4, 7, 9, 1}));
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
    ASSERT_TRUE(D->Attachments_CanDeleteBasicSymbol(3, 2, Items));
    ASSERT_EQ(Items.size(), 3);
    EXPECT_EQ(D->GetABCText(Items[0].TextRange), ArcAtBasic(3));
    EXPECT_EQ(Items[2].NewText, QStringLiteral("@@6"));
    const TQXRange Symbols = D->GetABCTextRangeFromBasicIndexRange(TQXRange(3, 2));
    TrecZvk4ABCTextReplaceItem Delete;
    Delete.InitializeForDelete(TQXRange(Symbols.StartIndex, Symbols.Length + 1));
    Items.append(Delete);
    const QString NewText = D.Applied(Items);
    EXPECT_EQ(NewText, TEditDoc::MakeText({QStringLiteral("1 2 3 5 6 | 7 1 2 |")},
                                          {ArcAtNote(0, 1), QString(), QString(), ArcAtBasic(5)}, {}));
    const TEditDoc After = TEditDoc::FromText(NewText);
    EXPECT_TRUE(After.VoiceIsClean());
    EXPECT_EQ(Anchors(After), QList<int>({1, 5}));
    EXPECT_TRUE(After->Basic_IsBarline(5));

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
    EXPECT_EQ(D->Attachments_GetAttachIndexFromAttachmentsIndex(1), -1);
    EXPECT_EQ(D->Attachments_GetAttachIndexFromAttachmentsIndex(2), -1);
    EXPECT_EQ(D->Attachments_GetPtr_FromAttachIndex(Attach), D->Attachments_GetPtr_FromAttachmentsIndex(0));
    const TrecZvk4SectionItem_Attachments* Item0 = D->Attachments_GetItemPtr_FromAttachIndex(Attach);
    ASSERT_NE(Item0, nullptr);
    EXPECT_EQ(Item0->Header.HorzLocation.AbsLocate_BasicIndex_BasicIndex, 2);
    EXPECT_EQ(D->Attachments_GetPtr_FromAttachmentsIndex(-1), nullptr);
    EXPECT_EQ(D->Attachments_GetItemPtr_FromAttachmentsIndex(2), nullptr);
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
    EXPECT_EQ(D->GetABCText(D->GetABCTextRangeFromAttachmentsSymbolAndTokenType(D->Attach_GetSymbol(Attach),
                                                                                 ttHorzLocation)),
              QStringLiteral("@@3"));

    // Whole items deleted, also one that made no symbol.
    TrecZvk4ABCTextReplaceItem Item;
    ASSERT_TRUE(D->Attachments_CanDelete_FromAttachIndex(Attach, Item));
    EXPECT_EQ(D.Applied({Item}), TEditDoc::MakeText({QStringLiteral("(1 2) 3 |")}, {QString(), ArcAtBasic(30)}, {}));
    ASSERT_TRUE(D->Attachments_CanDelete_FromAttachmentsIndex(1, Item));
    EXPECT_EQ(D.Applied({Item}), TEditDoc::MakeText({QStringLiteral("(1 2) 3 |")}, {ArcAtBasic(2), QString()}, {}));
    EXPECT_FALSE(D->Attachments_CanDelete_FromAttachmentsIndex(2, Item));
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
