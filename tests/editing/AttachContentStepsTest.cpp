/*
 * Checks that stepping an attachment's content up or down gives a text replacement which changes
 * the content and leaves the item's header alone. The tests write item texts with the item type's
 * own writer, build a one-measure document from them, ask the model for a replacement, apply it to
 * the document text and compile the result again. Items have two indexes: the position in the
 * attachments section, and the attach index that the edit calls take, so the first is converted to
 * the second before an edit. A refused edit returns false.
 */
#include "tests/editing/EditDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "document/TrecZvk4HorzLocation.h"
#include "document/ZvkABCSectionAttachments.h"

#include <gtest/gtest.h>

namespace
{

// An attached text on the first note of the measure, written as given.
QString TextItem(const QString& AABCText)
{
    // The text comes from the item's own writer, so the tests can build both the input and the
    // expected replacement here. Two results differ only in their content, since location and
    // offset are fixed.
    TrecZvk4SectionItem_Attachments Item;
    Item.SetToDefaultForText();
    Item.Header.HorzLocation.InitializeToAbsLocate_BarlineAndNote(0, 1);
    Item.Header.OffsetCoef = TGPPointF(0.25f, -3.0f);
    Item.Text.SetABCTextFromEscapedText(AABCText);
    return Item.ToABCText();
}

QString ExtendItem(char16_t AUnicode)
{
    // Same barline and note as TextItem, so both items can share one document. The char16_t
    // parameter limits the glyph to a single UTF-16 unit, enough for the 0xF0xx codes used below.
    TrecZvk4SectionItem_Attachments Item;
    Item.InitializeToExtend(AUnicode, 0.0f, -1.0f, 1.0f, 1.0f, TZvk4AttachmentsOcupyTypes());
    Item.Header.HorzLocation.InitializeToAbsLocate_BarlineAndNote(0, 1);
    return Item.ToABCText();
}

enum TStep
{
    BarNumber,
    NormalText,
    NoteWithCircle,
    PureNote,
    ChordName,
};

// Lets one table drive five different edit calls. AItem is the output: the replacement on success,
// and still invalid after a refusal, which the caller checks.
bool RunStep(const TEditDoc& D, TStep AStep, int AAttach, bool bDecrease, TrecZvk4ABCTextReplaceItem& AItem)
{
    switch (AStep)
    {
    case BarNumber: return D->CanChangeAttachText_BarNumber(AAttach, bDecrease, AItem);
    case NormalText: return D->CanChangeAttachText_NormalText_ChangeFirstChar(AAttach, bDecrease, AItem);
    case NoteWithCircle: return D->CanChangeAttachText_NoteWithCircle(AAttach, bDecrease, AItem);
    case PureNote: return D->CanChangeAttachText_PureNote(AAttach, bDecrease, AItem);
    case ChordName: return D->CanChangeAttachText_ChordName(AAttach, bDecrease, AItem);
    }
    // Reached only by a value outside the enumerators; without it such a value would run off the
    // end of a non-void function.
    return false;
}

// The one item of the document after the replacement, recompiled: every line of the section
// read, the item's header as before.
const TrecZvk4SectionItem_Attachments* OnlyItemAfter(const TEditDoc& D, const TrecZvk4ABCTextReplaceItem& AItem,
                                                     std::unique_ptr<TEditDoc>& AAfter)
{
    // An empty text means the replacement could not be applied. The checks here are EXPECT and not
    // ASSERT, because ASSERT needs a function returning void.
    const QString Text = D.Applied({AItem});
    EXPECT_FALSE(Text.isEmpty());
    // The caller's pointer owns the new document, since the returned item lies inside it. AAfter
    // must outlive every use of that item.
    AAfter = std::make_unique<TEditDoc>(TEditDoc::FromText(Text));
    EXPECT_EQ((*AAfter).Doc->GetInvalidLinesCount(), 0);
    EXPECT_EQ((*AAfter)->Attachments_GetCount(), 1);
    const TrecZvk4SectionItem_Attachments* p = (*AAfter)->Attachments_GetItemPtr_FromAttachmentsIndex(0);
    EXPECT_NE((*AAfter)->Attachments_GetAttachIndexFromAttachmentsIndex(0), -1);
    // A failed EXPECT does not stop the function, so a missing item has to be tested before its
    // header is read. The caller asserts on the returned pointer.
    if (p)
    {
        EXPECT_EQ(p->Header.ToABCText(), D->Attachments_GetItemPtr_FromAttachmentsIndex(0)->Header.ToABCText());
    }
    return p;
}

} // namespace

TEST(AttachContentStepsTest, TextStepsWriteTheNewContentAndKeepTheHeader)
{
    struct TCase
    {
        const char* Before;
        TStep Step;
        bool bDecrease;
        const char* After; // nullptr: refused
    };
    // Bar numbers keep their written width with at least two digits: 0099 becomes 0100, and 1
    // stepped down becomes 00. Note digits run from 1 to 7 and then carry into a suffix: 7 up
    // gives 1g, 1 down gives 7d. For chord names every bracketed mark steps together, and a mark
    // at its limit leaves the text unchanged but still counts as success. Plain text steps its
    // first character by code, so A down gives @.
    const TCase Cases[] = {
        {"{bny:09,1,0.00}", BarNumber, false, "{bny:10,1,0.00}"},
        {"{bny:1,2,0.00}", BarNumber, true, "{bny:00,2,0.00}"},
        {"{bny:0099,1,0.00}", BarNumber, false, "{bny:0100,1,0.00}"},
        {"{bny:A,1,0.00}", BarNumber, false, nullptr},          // no integer
        {"Intro", BarNumber, false, nullptr},                   // no bar number
        {"{cnn:C[o7]}", ChordName, false, "{cnn:C[o7]}"},       // the top mark stays, and it is written
        {"{cnn:C[o1]}", ChordName, true, "{cnn:C[o1]}"},
        {"{cnn:C[o3]/E[O2]}", ChordName, true, "{cnn:C[o2]/E[O1]}"},
        {"{cnn:C[o3]/E[o4]}", ChordName, false, "{cnn:C[o4]/E[o5]}"},
        {"{bny:09,1,0.00}", ChordName, false, nullptr},
        {"{nwc:1,}", NoteWithCircle, false, "{nwc:2,0}"},     // no number: 0
        {"{nwc:3,5}", NoteWithCircle, true, "{nwc:2,5}"},
        {"{nwc:7,12}", NoteWithCircle, false, "{nwc:1g,12}"},
        {"{nwc:1}", NoteWithCircle, true, "{nwc:7d,0}"},
        {"A", NormalText, false, "B"},
        {"Abc", NormalText, true, "@bc"},
        {"A b\\x002Cc", NormalText, false, "B b\\x002Cc"},            // the rest kept and escaped again
        {"{bny:09,1,0.00}", NormalText, false, nullptr},
        {"{5}", PureNote, false, "{6}"},
        {"{1}", PureNote, true, "{7d}"},
        {"A", PureNote, false, nullptr},
    };
    for (const TCase& c : Cases)
    {
        const QString Before = QString::fromUtf8(c.Before);
        SCOPED_TRACE(Before.toStdString() + " step " + std::to_string(int(c.Step)) + (c.bDecrease ? " down" : " up"));
        const TEditDoc D({QStringLiteral("1 2 3 4 |")}, {TextItem(Before)});
        ASSERT_EQ(D.Doc->GetInvalidLinesCount(), 0);
        // The attach index is -1 for an item that found no place in the music, so it is checked
        // before use.
        const int Attach = D->Attachments_GetAttachIndexFromAttachmentsIndex(0);
        ASSERT_GE(Attach, 0);
        TrecZvk4ABCTextReplaceItem Item;
        if (!c.After)
        {
            EXPECT_FALSE(RunStep(D, c.Step, Attach, c.bDecrease, Item));
            EXPECT_TRUE(Item.IsInvalid());
            continue;
        }
        ASSERT_TRUE(RunStep(D, c.Step, Attach, c.bDecrease, Item));
        // The range must cover the whole item line, header included, because the new text is a
        // whole line as well.
        EXPECT_EQ(D->GetABCText(Item.TextRange), TextItem(Before));
        EXPECT_EQ(Item.NewText, TextItem(QString::fromUtf8(c.After)));
        std::unique_ptr<TEditDoc> After;
        const TrecZvk4SectionItem_Attachments* p = OnlyItemAfter(D, Item, After);
        ASSERT_NE(p, nullptr);
        // Text_ABC holds the escaped form, so it is compared with the table's string as written,
        // \x002C included.
        EXPECT_EQ(p->Text.Text_ABC, QString::fromUtf8(c.After));
    }
}

// A first character is stepped as a whole code point, never into the surrogate block.
TEST(AttachContentStepsTest, FirstCharacterStepsByCodePointsOverTheSurrogateBlock)
{
    // Zero can stand for a refusal because no case expects the character U+0000.
    struct TCase
    {
        char32_t First;
        bool bDecrease;
        char32_t Expected; // 0: refused
    };
    // The surrogates fill 0xD800 to 0xDFFF, so 0xD7FF + 1 has to land on 0xE000. Between 0xFFFF
    // and 0x10000 the character changes from one UTF-16 unit to two, so the text changes length as
    // well.
    const TCase Cases[] = {
        {0x1F600, false, 0x1F601},  // outside the basic plane: one code point
        {0x1F600, true, 0x1F5FF},
        {0x10000, true, 0xFFFF},
        {0xFFFF, false, 0x10000},
        {0xD7FF, false, 0xE000},    // over the surrogates
        {0xE000, true, 0xD7FF},
        {0x10FFFF, false, 0},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(std::to_string(unsigned(c.First)) + (c.bDecrease ? " down" : " up"));
        // The length 1 is required, as a single char32_t has no terminator. The tail xy shows that
        // exactly one code point was replaced: half a surrogate pair left behind would appear
        // before it.
        const QString Text = QString::fromUcs4(&c.First, 1) + QStringLiteral("xy");
        const TEditDoc D({QStringLiteral("1 2 3 4 |")}, {TextItem(Text)});
        const int Attach = D->Attachments_GetAttachIndexFromAttachmentsIndex(0);
        QString Read;
        ASSERT_TRUE(D->Attach_IsAttachText_NormalText(Attach, Read));
        ASSERT_EQ(Read, Text);
        TrecZvk4ABCTextReplaceItem Item;
        if (c.Expected == 0)
        {
            EXPECT_FALSE(D->CanChangeAttachText_NormalText_ChangeFirstChar(Attach, c.bDecrease, Item));
            continue;
        }
        ASSERT_TRUE(D->CanChangeAttachText_NormalText_ChangeFirstChar(Attach, c.bDecrease, Item));
        std::unique_ptr<TEditDoc> After;
        ASSERT_NE(OnlyItemAfter(D, Item, After), nullptr);
        QString Now;
        // The attach index is looked up again in the new document, as an index belongs to the
        // document it was taken from.
        ASSERT_TRUE((*After)->Attach_IsAttachText_NormalText((*After)->Attachments_GetAttachIndexFromAttachmentsIndex(0), Now));
        EXPECT_EQ(Now, QString::fromUcs4(&c.Expected, 1) + QStringLiteral("xy"));
    }
}

TEST(AttachContentStepsTest, ExtendGlyphsChangeAndStep)
{
    // Section index 0 is the extend symbol and 1 the text, so each kind can be offered to the
    // other's edit.
    const TEditDoc D({QStringLiteral("1 2 3 4 |")}, {ExtendItem(0xF019), TextItem(QStringLiteral("A"))});
    const int Extend = D->Attachments_GetAttachIndexFromAttachmentsIndex(0);
    const int Text = D->Attachments_GetAttachIndexFromAttachmentsIndex(1);
    ASSERT_TRUE(D->Attach_IsAttachExtend(Extend, 0xF019));
    // Stepped back to the font's glyph before it.
    TrecZvk4ABCTextReplaceItem Item;
    ASSERT_TRUE(D->CanEditAttachExtend_AdjustFirstChar(Extend, true, Item));
    TEditDoc After = D.AppliedDoc({Item});
    EXPECT_EQ(After.Doc->GetInvalidLinesCount(), 0);
    EXPECT_TRUE(After->Attach_IsAttachExtend(After->Attachments_GetAttachIndexFromAttachmentsIndex(0), 0xF018));
    EXPECT_EQ(After->Attachments_GetItemPtr_FromAttachmentsIndex(0)->Header.ToABCText(),
              D->Attachments_GetItemPtr_FromAttachmentsIndex(0)->Header.ToABCText());
    // Replaced by a glyph of the font; a code the font lacks is refused.
    ASSERT_TRUE(D->CanEditAttachExtend_ChangeFirstChar(Extend, 0xF018, Item));
    // Choosing 0xF018 directly must give the same document text as stepping back from 0xF019.
    EXPECT_EQ(D.Applied({Item}), After.Text());
    EXPECT_FALSE(D->CanEditAttachExtend_ChangeFirstChar(Extend, 0xF017, Item));
    // After already holds 0xF018 and the font has no 0xF017, so there is nothing to step back to.
    EXPECT_FALSE(After->CanEditAttachExtend_AdjustFirstChar(Extend, true, Item));

    // Only extend symbols; the highlight form takes the highlighted one.
    EXPECT_FALSE(D->CanEditAttachExtend_ChangeFirstChar(Text, 0xF018, Item));
    // Nothing is highlighted yet, so the highlight form has no item to work on.
    EXPECT_FALSE(D->CanEditAttachExtend_ChangeFirstChar_Highlight(false, Item));
    D->Highlight_SetToAttach(Extend);
    EXPECT_TRUE(D->CanEditAttachExtend_ChangeFirstChar_Highlight(false, Item));
    D->Highlight_SetToAttach(Text);
    EXPECT_FALSE(D->CanEditAttachExtend_ChangeFirstChar_Highlight(false, Item));
    EXPECT_TRUE(D->CanChangeAttachText_NormalText_ChangeFirstChar_Highlight(false, Item));
    // Item was filled by the call just above; the text A has become B at section index 1.
    EXPECT_EQ(D.AppliedDoc({Item})->Attachments_GetItemPtr_FromAttachmentsIndex(1)->Text.Text_ABC, QStringLiteral("B"));
}
