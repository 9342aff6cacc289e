/*
 * Checks the edits that add, change, remove or delete one attachment, and the highlight each
 * should leave behind. A model call either refuses or yields text replacements; most accepted ones
 * are applied to the source text, which is compiled into a second document whose text, item count
 * and anchors are compared with expected values. The source document keeps its text throughout, so
 * attach indices looked up once stay valid for all later cases in a test. The highlight variants
 * read the model's current highlight, which must therefore be set before each call.
 */
#include "tests/editing/EditDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "document/ZvkABCSectionAttachments.h"
#include "foundation/ZvkFontUsageRoutines.h"

#include <gtest/gtest.h>

namespace
{

// Default fonts; texts are measured as an edit command measures them, outside any drawing.
class AttachmentEditsTest : public ::testing::Test
{
protected:
    void SetUp() override { FontUsage_SetAllToDefault(); }
};

// Basic indices: 0 1 2 notes, 3 barline, 4 5 6 notes, 7 barline.
const QString cVoice = QStringLiteral("1 2 3 | 4 5 6 |");

TrecZvk4SectionItem_Attachments TextItem(const QString& AText)
{
    // No anchor is given here: Written, the caller or the edit under test has to supply the
    // header's HorzLocation.
    TrecZvk4SectionItem_Attachments Item;
    Item.InitializeToText(AText, fuAttachText1, 0.0f, -3.0f, 1.0f, 1.0f, {});
    return Item;
}

TrecZvk4SectionItem_Attachments DynamicItem()
{
    TrecZvk4SectionItem_Attachments Item;
    Item.SetToDefaultForDynamic();
    return Item;
}

// Builds the ".Attachments" line expected for an item at a basic index. The item is taken by
// value, so setting the anchor leaves the caller's copy alone. The location is worked out by D, so
// D must hold the same voice as the document the line is meant for.
QString Written(TrecZvk4SectionItem_Attachments AItem, int ABasicIndex, const TEditDoc& D)
{
    AItem.Header.HorzLocation = D->GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(ABasicIndex);
    return AItem.ToABCText();
}

// The first attach index of an attached text.
int FirstAttachText(const TEditDoc& D)
{
    for (int i = 0; i < D->Attach_GetCount(); ++i)
        if (D->Attach_IsAttachText(i))
            return i;
    // Callers assert that the result is at least 0 before using it as an index.
    return -1;
}

} // namespace

TEST_F(AttachmentEditsTest, AddChangeAndRemoveOneItem)
{
    const TEditDoc Empty({cVoice});
    // The item lines are needed before the document that contains them can be built, so their
    // anchors come from a document with the same voice and no attachments.
    const QString Text1 = Written(TextItem(QStringLiteral("a")), 1, Empty);
    const QString Dyn4 = Written(DynamicItem(), 4, Empty);
    const TEditDoc D({cVoice}, {Text1, Dyn4});
    const int Text = FirstAttachText(D);
    ASSERT_GE(Text, 0);
    // The voice has no marks of its own and the text sits on note 1, before the dynamic on note 4,
    // so the dynamic takes the next attach index. The assertion below guards this assumption.
    const int Dynamic = Text + 1;
    ASSERT_TRUE(D->Attach_IsAttachDynamic(Dynamic));

    struct TCase
    {
        const char* Name;
        TZvk4SymbolEditType EditType;
        int BasicIndex;
        int AttachIndex;
        TrecZvk4SectionItem_Attachments Value;
        // The text and dynamic edits share one signature, so a member pointer lets a single table
        // drive both.
        bool (TZvk4SimpleBuffer::*Edit)(TZvk4SymbolEditType, int, int, TrecZvk4SectionItem_Attachments&,
                                        TrecZvk4ABCTextReplaceItem&) const;
        // A removal still expects a list with entries: {Text1, QString()} has two lines, one of
        // them blank, and so does not read as refused.
        QStringList Expected; // the ".Attachments" lines after; empty: refused
    };
    const auto T = &TZvk4SimpleBuffer::CanEditAttachText;
    const auto Y = &TZvk4SimpleBuffer::CanEditAttachDynamic;
    const QList<TCase> Cases = {
        {"add a text to a note: appended after the last item", setAdd, 5, -1, TextItem(QStringLiteral("b")), T,
         {Text1, Dyn4, Written(TextItem(QStringLiteral("b")), 5, D)}},
        {"add a text to a barline", setAdd, 3, -1, TextItem(QStringLiteral("c")), T,
         {Text1, Dyn4, Written(TextItem(QStringLiteral("c")), 3, D)}},
        {"an all-blank text is refused", setAdd, 5, -1, TextItem(QStringLiteral("   ")), T, {}},
        {"an empty text is refused", setAdd, 5, -1, TextItem(QString()), T, {}},
        {"no such basic symbol", setAdd, 99, -1, TextItem(QStringLiteral("b")), T, {}},
        {"a dynamic adds without a value check", setAdd, 0, -1, DynamicItem(), Y,
         {Text1, Dyn4, Written(DynamicItem(), 0, D)}},
        {"change writes the new value whole", setChange, -1, Text, [&] {
             // A change passes -1 as its basic index, so the anchor has to travel in the value's
             // own header; here it is note 1, where the old text was.
             TrecZvk4SectionItem_Attachments v = TextItem(QStringLiteral("zz"));
             v.Header.HorzLocation = D->GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(1);
             return v;
         }(), T, {Written(TextItem(QStringLiteral("zz")), 1, D), Dyn4}},
        {"change to an empty text is refused", setChange, -1, Text, TextItem(QString()), T, {}},
        {"change with a value of another kind is refused", setChange, -1, Text, DynamicItem(), T, {}},
        {"the text edit refuses a dynamic's index", setRemove, -1, Dynamic, TextItem(QStringLiteral("x")), T, {}},
        {"remove leaves an empty line", setRemove, -1, Dynamic, DynamicItem(), Y, {Text1, QString()}},
        {"no such attach index", setRemove, -1, 99, DynamicItem(), Y, {}},
    };
    for (const TCase& c : Cases)
    {
        // The edit takes its value by non-const reference while the table is const, so each row
        // works on a copy.
        TrecZvk4SectionItem_Attachments Value = c.Value;
        TrecZvk4ABCTextReplaceItem Item;
        const bool bDone = (D.Model.get()->*c.Edit)(c.EditType, c.BasicIndex, c.AttachIndex, Value, Item);
        EXPECT_EQ(bDone, !c.Expected.isEmpty()) << c.Name;
        if (!bDone)
        {
            // A refused edit must leave the replacement invalid, so that a caller cannot apply it
            // by mistake.
            EXPECT_TRUE(Item.IsInvalid()) << c.Name;
            continue;
        }
        const TEditDoc After = D.AppliedDoc({Item});
        EXPECT_EQ(After.Text(), TEditDoc::MakeText({cVoice}, c.Expected, {})) << c.Name;
        // Blank lines are no items. After the removal the expected lines are Text1 and an empty
        // one, so the count must be 1, not 2.
        int NonEmpty = 0;
        for (const QString& Line : c.Expected)
            NonEmpty += Line.isEmpty() ? 0 : 1;
        EXPECT_EQ(After->Attachments_GetCount(), NonEmpty) << c.Name;
    }
}

TEST_F(AttachmentEditsTest, AddToADocumentWithoutTheSectionAppendsIt)
{
    // Lines end in a bare carriage return, and the text stops after ".Voice", so there is no
    // ".Attachments" section to append to.
    const QString Text = QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Title\rKeyAndMeters = {1=C,4/4}\r\r.Voice\r") +
                         cVoice + QLatin1Char('\r');
    const TEditDoc D = TEditDoc::FromText(Text);
    TrecZvk4SectionItem_Attachments Value = TextItem(QStringLiteral("a"));
    TrecZvk4ABCTextReplaceItem Item;
    ASSERT_TRUE(D->CanEditAttachText(setAdd, 4, -1, Value, Item));
    const TEditDoc After = D.AppliedDoc({Item});
    // The old text must survive unchanged as a prefix; the edit adds a blank line, the section
    // header and the item line with its own line end.
    EXPECT_EQ(After.Text(), Text + QStringLiteral("\r.Attachments\r") + Written(TextItem(QStringLiteral("a")), 4, D) +
                                QLatin1Char('\r'));
    ASSERT_EQ(After->Attachments_GetCount(), 1);
    // The item's place in its section is first turned into an attach index, and only that gives
    // the anchor.
    EXPECT_EQ(After->Attach_GetBasicIndex(After->Attachments_GetAttachIndexFromAttachmentsIndex(0)), 4);
}

TEST_F(AttachmentEditsTest, HighlightVariantsPickTheirAnchorAndNewHighlight)
{
    const TEditDoc Empty({cVoice});
    const TEditDoc D({cVoice}, {Written(TextItem(QStringLiteral("a")), 5, Empty)});
    const int Text = FirstAttachText(D);
    ASSERT_GE(Text, 0);
    TrecZvk4ABCTextReplaceItem Item;
    TrecZvk4Highlight NewHighlight;

    // Nothing highlighted: nothing to do.
    TrecZvk4SectionItem_Attachments Value = TextItem(QStringLiteral("b"));
    EXPECT_FALSE(D->CanEditAttachText_Highlight(setAdd, Value, Item, NewHighlight));

    // A highlighted attachment lends its anchor to an added text; the new item is highlighted.
    D->InternalStatus.Highlight.InitializeToAttach(Text);
    ASSERT_TRUE(D->CanEditAttachText_Highlight(setAdd, Value, Item, NewHighlight));
    // The add writes the borrowed anchor, note 5, back into the caller's value.
    EXPECT_EQ(Value.Header.HorzLocation.ToABCText(),
              D->GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(5).ToABCText());
    const TEditDoc Added = D.AppliedDoc({Item});
    ASSERT_TRUE(NewHighlight.IsAttach());
    // The new index counts in the document after the edit, so it is looked up in Added and not in
    // D.
    EXPECT_TRUE(Added->Attach_IsAttachText(NewHighlight.AttachIndex));
    EXPECT_EQ(Added->Attach_GetBasicIndex(NewHighlight.AttachIndex), 5);
    // Both texts hang on note 5, so the anchor alone could not show that the highlight left the
    // old one.
    EXPECT_NE(NewHighlight.AttachIndex, Text);

    // An extend glyph needs a highlighted basic symbol.
    TrecZvk4SectionItem_Attachments Extend;
    Extend.InitializeToExtend(u'\uE000', 0.0f, 0.0f, 1.0f, 1.0f, {});
    // The attached text is still highlighted here: the anchor that was enough for adding a text is
    // refused for an extend.
    EXPECT_FALSE(D->CanEditAttachExtend_Highlight(setAdd, Extend, Item, NewHighlight));
    D->InternalStatus.Highlight.InitializeToBasic(2);
    EXPECT_TRUE(D->CanEditAttachExtend_Highlight(setAdd, Extend, Item, NewHighlight));

    // Removing the highlighted text clears the highlight; a change keeps it.
    D->InternalStatus.Highlight.InitializeToAttach(Text);
    Value = TextItem(QStringLiteral("a"));
    ASSERT_TRUE(D->CanEditAttachText_Highlight(setRemove, Value, Item, NewHighlight));
    EXPECT_TRUE(NewHighlight.IsEmpty());
    Value = TextItem(QStringLiteral("c"));
    ASSERT_TRUE(D->CanEditAttachText_Highlight(setChange, Value, Item, NewHighlight));
    // A change replaces the item in place, so its attach index still holds.
    EXPECT_EQ(NewHighlight.AttachIndex, Text);
    // The dynamic edit refuses a highlighted text.
    Value = DynamicItem();
    EXPECT_FALSE(D->CanEditAttachDynamic_Highlight(setRemove, Value, Item, NewHighlight));
}

TEST_F(AttachmentEditsTest, DeletingAttachSymbolsOfEachKind)
{
    // Basic indices are 0 1 2 for the notes and 3 for the barline. The arc spans notes 0 and 1,
    // the articulation is on 1 and the text on 2, so each deletion can be told from the others.
    const TEditDoc Empty({QStringLiteral("(1 {DunYin}2) 3 |")});
    const TEditDoc D({QStringLiteral("(1 {DunYin}2) 3 |")},
                     {Written(TextItem(QStringLiteral("a")), 2, Empty)});
    int Arc = -1, Articulation = -1, Text = -1;
    for (int i = 0; i < D->Attach_GetCount(); ++i)
    {
        if (D->Attach_IsArc(i) && Arc < 0)
            Arc = i;
        if (D->Attach_IsArticulation(i) && Articulation < 0)
            Articulation = i;
        if (D->Attach_IsAttachText(i))
            Text = i;
    }
    ASSERT_GE(Arc, 0);
    ASSERT_GE(Articulation, 0);
    ASSERT_GE(Text, 0);
    struct TCase
    {
        const char* Name;
        int AttachIndex;
        QString Voice;
        // Counts only items of the section. The arc and the articulation are written in the voice,
        // so deleting them leaves 1; deleting the text leaves 0.
        int Attachments;
    };
    const QList<TCase> Cases = {
        {"an arc loses both marks", Arc, QStringLiteral("1 {DunYin}2 3 |"), 1},
        {"an articulation goes with its whole group", Articulation, QStringLiteral("(1 2) 3 |"), 1},
        {"an attached text's item is emptied", Text, QStringLiteral("(1 {DunYin}2) 3 |"), 0},
    };
    for (const TCase& c : Cases)
    {
        TZvk4ABCTextReplaceItems Items;
        // The result is a list because one deletion can touch separate places, as an arc does at
        // "(" and ")".
        ASSERT_TRUE(D->CanDeleteAttachSymbol(c.AttachIndex, Items)) << c.Name;
        const TEditDoc After = D.AppliedDoc(Items);
        // Matching from the section header to the line end makes a leftover mark or brace fail the
        // test.
        EXPECT_TRUE(After.Text().contains(QStringLiteral(".Voice\r") + c.Voice + QLatin1Char('\r'))) << c.Name;
        EXPECT_EQ(After->Attachments_GetCount(), c.Attachments) << c.Name;
        EXPECT_TRUE(After.VoiceIsClean()) << c.Name;
    }
    TZvk4ABCTextReplaceItems Items;
    // Valid indices run from 0 to the count less one; these are the nearest values outside on
    // either side.
    EXPECT_FALSE(D->CanDeleteAttachSymbol(-1, Items));
    EXPECT_FALSE(D->CanDeleteAttachSymbol(D->Attach_GetCount(), Items));
    TrecZvk4ABCTextReplaceItem Item;
    // This narrower call takes only items of the section, so it refuses the arc that the general
    // deletion accepted.
    EXPECT_FALSE(D->CanDeleteAttachmentsSymbol(Arc, Item));
    EXPECT_TRUE(D->CanDeleteAttachmentsSymbol(Text, Item));

    // After deleting a highlighted attachment the highlight falls back to its note.
    TrecZvk4Highlight NewHighlight;
    D->InternalStatus.Highlight.InitializeToAttach(Text);
    ASSERT_TRUE(D->CanDeleteAttachSymbol_Highlight(Items, NewHighlight));
    EXPECT_TRUE(NewHighlight.IsBasic());
    EXPECT_EQ(NewHighlight.BasicIndex, 2);
    // With a note highlighted there is no attach symbol to delete, so the call refuses.
    D->InternalStatus.Highlight.InitializeToBasic(1);
    EXPECT_FALSE(D->CanDeleteAttachSymbol_Highlight(Items, NewHighlight));
}

TEST_F(AttachmentEditsTest, DeletingALyricKeepsTheHighlightWhenTheNextIsALyric)
{
    // The single ".Words" line yields three lyric symbols, one for each character.
    const TEditDoc D = TEditDoc::FromText(QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Title\rKeyAndMeters = {1=C,4/4}"
                                                         "\r\r.Voice\r1 2 3 |\r\r.Words\rW1@1,1:一二三\r"));
    QList<int> Lyrics;
    for (int i = 0; i < D->Attach_GetCount(); ++i)
        if (D->Attach_IsLyric(i))
            Lyrics << i;
    ASSERT_EQ(Lyrics.size(), 3);
    TZvk4ABCTextReplaceItems Items;
    TrecZvk4Highlight NewHighlight;
    D->InternalStatus.Highlight.InitializeToAttach(Lyrics[1]);
    ASSERT_TRUE(D->CanDeleteAttachSymbol_Highlight(Items, NewHighlight));
    // Removing the middle character closes the line up from 一二三 to 一三, so the following lyric
    // moves into the place, and the index, of the deleted one.
    EXPECT_EQ(NewHighlight.AttachIndex, Lyrics[1]);
    EXPECT_TRUE(D.Applied(Items).contains(QStringLiteral("W1@1,1:一三")));
    // The last lyric has no lyric after it: back to its note.
    D->InternalStatus.Highlight.InitializeToAttach(Lyrics[2]);
    ASSERT_TRUE(D->CanDeleteAttachSymbol_Highlight(Items, NewHighlight));
    EXPECT_TRUE(NewHighlight.IsBasic());
    // The third lyric belongs to the third note, basic index 2.
    EXPECT_EQ(NewHighlight.BasicIndex, 2);
}
