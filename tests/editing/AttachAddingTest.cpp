/*
 * Checks the edits that add, change, remove or hide attachments and page items of a score. Most
 * tests follow one path: compile a small document, ask the model for a text replacement, apply it
 * through RecompiledClean, and inspect the newly compiled document. The model calls only describe
 * the change, so the document asked stays as it was and can serve several edits in a row. Two
 * numberings meet here: an attachments index counts the items of the section, an attach index
 * counts the compiled attach symbols, and the tests convert between them. The fixture must set up
 * fonts and a measuring device first, because texts are measured.
 */
#include "tests/editing/EditDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "document/TrecZvk4HorzLocation.h"
#include "document/ZvkABCSectionAttachments.h"
#include "document/ZvkABCSectionPage.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "model/TrecParamsForInsertBasicSymbolAndAttachExtend.h"
#include "symbols/TZvk4SymbolText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{

// Ten measures of one note each: the note of measure m (from 0) is 2m, its closing barline 2m + 1.
const QString cTenMeasures = QStringLiteral("1 | 1 | 1 | 1 | 1 | 1 | 1 | 1 | 1 | 1 |");

// A missing item gives the word "none", so a wrong index shows up as a readable mismatch instead
// of a null dereference.
QString ItemText(const TEditDoc& D, int AAttachmentsIndex)
{
    const TrecZvk4SectionItem_Attachments* p = D->Attachments_GetItemPtr_FromAttachmentsIndex(AAttachmentsIndex);
    return p ? p->ToABCText() : QStringLiteral("none");
}

// The section's lines after its name, up to the next section.
QStringList AttachmentLines(const QString& AText)
{
    // Lines end in a carriage return alone, so a text that ends with one yields an empty last
    // entry.
    QStringList Lines = AText.split(QLatin1Char('\r'));
    const int At = int(Lines.indexOf(QStringLiteral(".Attachments")));
    // The marker line makes a comparison fail with a clear message when the section is absent,
    // which an empty list would hide.
    if (At < 0)
        return {QStringLiteral("no section")};
    Lines = Lines.mid(At + 1);
    // The search runs on the lines already cut, so Next counts from the section's first line. It
    // is -1 when no page section follows, and then the rest of the text is taken.
    const int Next = int(Lines.indexOf(QStringLiteral(".Page")));
    return Next >= 0 ? Lines.mid(0, Next) : Lines;
}

// Builds both the items put into a document and the ones expected back. The expected items
// therefore carry the same offset and font as the given ones, which checks that a continued number
// takes over the look of the one it continues.
TrecZvk4SectionItem_Attachments BarNumberItem(const TrecZvk4HorzLocation& ALocation, const QString& ANumber,
                                              int AFrameType)
{
    TrecZvk4SectionItem_Attachments Item;
    // The defaults come first, since the lines below overwrite parts of them.
    Item.SetToDefaultForText();
    Item.Header.InitializeToText(ALocation);
    Item.Header.OffsetCoef = TGPPointF(0.5f, -3.0f);
    Item.Text.SetABCTextFromEscapedText(TZvk4SymbolText::GetABCText_BarNumber_ForGeneral(ANumber, AFrameType, 0.0f));
    Item.Text.FontUsage = fuAttachText2;
    return Item;
}

// Measures count from 0 here but from 1 in the written form, as does the note within the measure.
TrecZvk4HorzLocation NoteLocation(int AMeasure)
{
    TrecZvk4HorzLocation L;
    L.InitializeToAbsLocate_BarlineAndNote(AMeasure, 0);
    return L;
}

// Anchors by the position among all basic symbols, which is how a test puts an item on a barline:
// symbol 5 of cTenMeasures is the barline closing the measure with index 2.
TrecZvk4HorzLocation BasicLocation(int ABasicIndex)
{
    TrecZvk4HorzLocation L;
    L.InitializeToAbsLocate_BasicIndex(ABasicIndex);
    return L;
}

// Texts measured as the program measures them: on a screen device, in the default fonts.
class AttachAddingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fonts are reset before anything is measured, so sizes do not depend on what an
        // earlier test left behind.
        FontUsage_SetAllToDefault();
        FDest = std::make_unique<TZvk4DestGraphicsGuard>(&FProbeGraphics, true);
        // A text without an outline could not be measured. A fatal failure in SetUp makes the
        // framework skip the test body, so the cause is reported once instead of as many odd
        // mismatches.
        ASSERT_FALSE(TrecZvk4SymbolAttachText::PathIsEmpty(QStringLiteral("rit.")));
    }
    // The guard was given the address of FProbeGraphics, so it is released while that object still
    // exists.
    void TearDown() override { FDest.reset(); }

private:
    // The declaration order matters: FProbeGraphics is built from the address of FProbe, so the
    // image must be constructed first and, as members are destroyed in reverse, outlive it.
    QImage FProbe{1, 1, QImage::Format_ARGB32_Premultiplied};
    IGPGraphics FProbeGraphics{&FProbe, 96.0f, 96.0f};
    std::unique_ptr<TZvk4DestGraphicsGuard> FDest;
};

} // namespace

// Extend symbols and often-used marks are added, changed and removed through their edits;
// each result reads back whole.
TEST_F(AttachAddingTest, AddChangeAndRemoveGlyphsAndMarks)
{
    // One row per kind of attachment. The pointer to member lets the same test body run the edit
    // of either kind.
    struct TKind
    {
        const char* Name;
        std::function<void(TrecZvk4SectionItem_Attachments&)> Make;
        std::function<void(TrecZvk4SectionItem_Attachments&)> Change;
        // The two integers are the basic index, which is used for adding, and the attach index,
        // used for changing and removing. The calls below pass -1 for the one that does not apply.
        // The item is not const because adding writes the chosen location into it.
        bool (TZvk4SimpleBuffer::*Edit)(TZvk4SymbolEditType, int, int, TrecZvk4SectionItem_Attachments&,
                                        TrecZvk4ABCTextReplaceItem&) const;
        TZvk4SymbolType Type;
    };
    const TKind Kinds[] = {
        {"extend",
         [](TrecZvk4SectionItem_Attachments& I) { I.InitializeToExtend(0xF018, 0.0f, -1.0f, 1.0f, 1.0f, {}); },
         [](TrecZvk4SectionItem_Attachments& I) { I.Extend.SetUnicode(0xF020); },
         &TZvk4SimpleBuffer::CanEditAttachExtend, sbstAttachExtend},
        {"often",
         [](TrecZvk4SectionItem_Attachments& I) { I.SetToDefaultForOften(agitoRepeat_Fine); },
         [](TrecZvk4SectionItem_Attachments& I) { I.Often.ItemType = agitoRepeat_Coda; },
         &TZvk4SimpleBuffer::CanEditAttachOften, sbstAttachOften},
    };
    // An item stays on the note before them.
    TrecZvk4SectionItem_Attachments Other;
    // A text, so it belongs to neither kind under test and can also serve below as the wrong kind.
    Other.InitializeToText(QStringLiteral("p"), fuAttachText1, 0.0f, 1.0f, 1.0f, 1.0f, {});
    Other.Header.HorzLocation = NoteLocation(0);
    for (const TKind& k : Kinds)
    {
        SCOPED_TRACE(k.Name);
        const TEditDoc D({QStringLiteral("1 2 3 4 | 5 6 7 1 |")}, {Other.ToABCText()});
        TrecZvk4SectionItem_Attachments Item;
        k.Make(Item);
        TrecZvk4ABCTextReplaceItem Replace;
        // Symbols 0 to 3 are the first four notes and 4 is the barline, so 6 is the second note of
        // the second measure, written "@2,2". The inner parentheses are required, since a call
        // binds tighter than the pointer-to-member operator.
        ASSERT_TRUE(((*D.Model).*k.Edit)(setAdd, 6, -1, Item, Replace));
        // The chosen location is written back into the item.
        EXPECT_EQ(Item.Header.HorzLocation.ToABCText(), QStringLiteral("@2,2"));
        // The replacement brings its own line end, so the new item gets a line to itself.
        EXPECT_EQ(Replace.NewText, Item.ToABCText() + QLatin1Char('\r'));
        const TEditDoc Added = RecompiledClean(D, {Replace});
        ASSERT_EQ(Added->Attachments_GetCount(), 2);
        EXPECT_EQ(ItemText(Added, 0), Other.ToABCText());
        EXPECT_EQ(ItemText(Added, 1), Item.ToABCText());
        // The new item is second in the section, but its attach index has to be looked up before
        // the Attach_ calls can use it.
        const int Attach = Added->Attachments_GetAttachIndexFromAttachmentsIndex(1);
        EXPECT_EQ(Added->Attach_GetSymbolType(Attach), k.Type);
        EXPECT_EQ(Added->Attach_GetBasicIndex(Attach), 6);

        // Changed: the whole item as given, its header included.
        TrecZvk4SectionItem_Attachments Changed = *Added->Attachments_GetItemPtr_FromAttachmentsIndex(1);
        // Changed starts as a copy of the compiled item, so what differs afterwards is just the
        // glyph or mark and the offset.
        k.Change(Changed);
        Changed.Header.OffsetCoef = TGPPointF(1.0f, 2.0f);
        ASSERT_TRUE(((*Added.Model).*k.Edit)(setChange, -1, Attach, Changed, Replace));
        const TEditDoc AfterChange = RecompiledClean(Added, {Replace});
        ASSERT_EQ(AfterChange->Attachments_GetCount(), 2);
        EXPECT_EQ(ItemText(AfterChange, 1), Changed.ToABCText());
        // Guards against a change that does nothing: the two texts must really differ.
        EXPECT_NE(ItemText(AfterChange, 1), Item.ToABCText());

        // Removed: its line stays, empty.
        ASSERT_TRUE(((*Added.Model).*k.Edit)(setRemove, -1, Attach, Changed, Replace));
        // The removal was worked out on Added, so it is applied to Added and not to AfterChange;
        // the ranges of a replacement fit only the text it was computed from.
        const TEditDoc AfterRemove = RecompiledClean(Added, {Replace});
        EXPECT_EQ(AfterRemove->Attachments_GetCount(), 1);
        // One of the two empty strings is the line of the removed item. Taking the line break out
        // as well would leave one entry fewer.
        EXPECT_EQ(AttachmentLines(AfterRemove.Text()), QStringList({Other.ToABCText(), QString(), QString()}));

        // Another kind's attachment, or a bad index, is not this kind's to change.
        const int OtherAttach = Added->Attachments_GetAttachIndexFromAttachmentsIndex(0);
        // OtherAttach is a valid index but belongs to the text "p", so the refusal comes from the
        // kind. The two calls after it fail on an index of 99, once as attach index and once as
        // basic index.
        EXPECT_FALSE(((*Added.Model).*k.Edit)(setChange, -1, OtherAttach, Changed, Replace));
        EXPECT_FALSE(((*Added.Model).*k.Edit)(setRemove, -1, 99, Changed, Replace));
        EXPECT_FALSE(((*D.Model).*k.Edit)(setAdd, 99, -1, Item, Replace));
    }
}

TEST_F(AttachAddingTest, TheSectionIsAppendedWhenMissing)
{
    // Written out in full because the test needs a file that ends after its voice, without an
    // attachments section.
    const QString Text =
        QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Title\rKeyAndMeters = {1=C,4/4}\r\r.Voice\r1 2 3 4 |\r");
    const TEditDoc D = TEditDoc::FromText(Text);
    TrecZvk4ABCTextReplaceItem Replace;
    ASSERT_TRUE(D->CanAddAttachText_FromBasic(2, QStringLiteral("cresc."), TGPPointF(0.0f, 1.5f), Replace, false, 0.0f,
                                              fuAttachText1, {}, 1.0f, 1.0f, true, 0, jdoNormal));
    const TEditDoc After = RecompiledClean(D, {Replace});
    // The old text must survive unchanged as a prefix, so the section can only have been added at
    // the end.
    EXPECT_TRUE(After.Text().startsWith(Text));
    // value(0) returns an empty string for an empty list, so a missing line fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(AttachmentLines(After.Text()).value(0), ItemText(After, 0));
    ASSERT_EQ(After->Attachments_GetCount(), 1);
    const int Attach = After->Attachments_GetAttachIndexFromAttachmentsIndex(0);
    EXPECT_EQ(After->Attach_GetBasicIndex(Attach), 2);
    QString Words;
    EXPECT_TRUE(After->Attach_IsAttachText_NormalText(Attach, Words));
    EXPECT_EQ(Words, QStringLiteral("cresc."));
}

TEST_F(AttachAddingTest, TextAdderRefusesAnEmptyTextAndAMissingSymbol)
{
    const TEditDoc D({QStringLiteral("1 2 3 4 |")});
    TrecZvk4ABCTextReplaceItem Replace;
    // Symbol 1 exists, so the empty text alone causes this refusal. In the next call the text is
    // good, but symbol 9 lies past the five symbols 0 to 4.
    EXPECT_FALSE(D->CanAddAttachText_FromBasic(1, QString(), TGPPointF(), Replace, false, 0.0f, fuAttachText1, {},
                                               1.0f, 1.0f, true, 0, jdoNormal));
    EXPECT_FALSE(D->CanAddAttachText_FromBasic(9, QStringLiteral("a"), TGPPointF(), Replace, false, 0.0f, fuAttachText1,
                                               {}, 1.0f, 1.0f, true, 0, jdoNormal));
    // Checked before the successful call, because that one fills the same Replace.
    EXPECT_TRUE(Replace.IsInvalid());
    // The record as given: mirrored, turned, scaled, coloured, drawn on top.
    ASSERT_TRUE(D->CanAddAttachText_FromBasic(1, QStringLiteral("a\\x002Cb"), TGPPointF(0.5f, 1.0f), Replace, true,
                                              30.0f, fuAttachText2, {}, 1.5f, 2.0f, false, 0xFF0000FF, jdoTop));
    const TEditDoc After = RecompiledClean(D, {Replace});
    ASSERT_EQ(After->Attachments_GetCount(), 1);
    // A reference into the compiled document, valid only as long as After lives.
    const TrecZvk4SymbolAttachText& Rec = After->Attachments_GetItemPtr_FromAttachmentsIndex(0)->Text;
    // The escape stays as written in the stored text; it is not turned into the comma it stands
    // for.
    EXPECT_EQ(Rec.Text_ABC, QStringLiteral("a\\x002Cb"));
    EXPECT_EQ(Rec.FontUsage, fuAttachText2);
    EXPECT_TRUE(Rec.Transform.bMirror);
    // The angle is compared with a tolerance, since it is converted back from the stored rotation.
    EXPECT_NEAR(Rec.Transform.Rotate.ToAngle(), 30.0f, 0.01f);
    EXPECT_FLOAT_EQ(Rec.Transform.Sy, 2.0f);
    EXPECT_FALSE(Rec.bAutoColor);
    EXPECT_EQ(Rec.Color, TGPColor(0xFF0000FF));
    EXPECT_TRUE(Rec.DrawOrderIsTop());
}

// A new bar number continues the nearest earlier one, counting measures from its anchor.
TEST_F(AttachAddingTest, BarNumbersContinueTheNumbering)
{
    struct TCase
    {
        const char* Name;
        QStringList Items;
        int Measure;
        const char* Expected; // the new item's text
    };
    const auto Item = [](const TrecZvk4HorzLocation& L, const char* N, int F)
    { return BarNumberItem(L, QString::fromUtf8(N), F).ToABCText(); };
    // The expected number sits on a note even when the number it continues was anchored to a
    // barline.
    const auto Expect = [](int AMeasure, const char* N, int F)
    { return BarNumberItem(NoteLocation(AMeasure), QString::fromUtf8(N), F).ToABCText(); };
    // The result when there is no earlier number to continue: the measure with index 8 is the
    // ninth, so it gets 9, with an offset and frame type that differ from those of BarNumberItem.
    TrecZvk4SectionItem_Attachments Default;
    Default.SetToDefaultForText();
    Default.Header.InitializeToText(NoteLocation(8));
    Default.Header.OffsetCoef = TGPPointF(0.0f, -2.0f);
    Default.Text.InitializeToBarNumber_FromBarNumber(9, 1, {});
    const QString DefaultText = Default.ToABCText();
    // Both anchors make the measure with index 3 number 5: its own note, or the barline just
    // before it. The measure with index 8 then gets 5 + (8 - 3) = 10. In the third case "x" is
    // nearer but is skipped, and the frame type 2 comes from the "5" as well. In the last case 40
    // stands on a later measure, so it does not count.
    const TCase Cases[] = {
        // 5 on the note of measure 4: measures 4 to 8 are counted.
        {"note", {Item(NoteLocation(3), "5", 2)}, 8, nullptr},
        // 5 on the barline closing measure 3: measures 3 to 8, less one.
        {"barline", {Item(BasicLocation(5), "5", 2)}, 8, nullptr},
        // A bar number that is no integer is passed over.
        {"not an integer", {Item(NoteLocation(3), "5", 2), Item(NoteLocation(6), "x", 1)}, 8, nullptr},
        {"none before", {Item(NoteLocation(9), "40", 2)}, 8, nullptr},
    };
    // Runs parallel to Cases and is read with the same index, so a new case needs an entry here in
    // the same place.
    const QString Expected[] = {Expect(8, "10", 2), Expect(8, "10", 2), Expect(8, "10", 2), DefaultText};
    for (int i = 0; i < int(std::size(Cases)); ++i)
    {
        const TCase& c = Cases[i];
        SCOPED_TRACE(c.Name);
        const TEditDoc D({cTenMeasures}, c.Items);
        // The number of given items is used below as the index of the new one, so each of them
        // must have compiled.
        ASSERT_EQ(D->Attachments_GetCount(), c.Items.size());
        TrecZvk4ABCTextReplaceItem Replace;
        ASSERT_TRUE(D->CanAddBarNumber_FromMeasure(c.Measure, Replace));
        const TEditDoc After = RecompiledClean(D, {Replace});
        ASSERT_EQ(After->Attachments_GetCount(), c.Items.size() + 1);
        EXPECT_EQ(ItemText(After, int(c.Items.size())), Expected[i]);
        const int Attach = After->Attachments_GetAttachIndexFromAttachmentsIndex(int(c.Items.size()));
        // Notes and barlines alternate, so the note of measure 8 is symbol 16.
        EXPECT_EQ(After->Attach_GetBasicIndex(Attach), 2 * c.Measure);
    }
    const TEditDoc D({cTenMeasures});
    TrecZvk4ABCTextReplaceItem Replace;
    // Valid measures run from 0 to 9, so 10 and -1 are the first values outside either end.
    EXPECT_FALSE(D->CanAddBarNumber_FromMeasure(10, Replace));
    EXPECT_FALSE(D->CanAddBarNumber_FromMeasure(-1, Replace));
}

TEST_F(AttachAddingTest, VerticalWaveLineBesideANote)
{
    // The bracketed chord is one basic symbol, so it has index 0, the note 2 has index 1 and the
    // barline index 2.
    const TEditDoc D({QStringLiteral("[135] 2 | 3 4 |")});
    TrecZvk4ABCTextReplaceItem Replace;
    EXPECT_FALSE(D->CanAddVertWaveline(2, Replace)); // a barline
    ASSERT_TRUE(D->CanAddVertWaveline(0, Replace));
    const TEditDoc After = RecompiledClean(D, {Replace});
    ASSERT_EQ(After->Attachments_GetCount(), 1);
    const int Attach = After->Attachments_GetAttachIndexFromAttachmentsIndex(0);
    // Starts as another line type, so the check for a wave line cannot pass on a value the call
    // left alone.
    TZvk4GeneralLineType Type = gltSolidLine;
    bool bVert = true;
    float Length = 0.0f;
    QString Text;
    TZvk4FangZiTextPos TextPos = fztpLeft;
    bool bDown = true;
    ASSERT_TRUE(After->Attach_IsAttachText_GeneralLine(Attach, Type, bVert, Length, Text, TextPos, bDown));
    EXPECT_EQ(Type, gltWaveline);
    // The line should be as long as the chord is high, so the expected length is taken from the
    // chord's own bounds and not written as a number.
    const TGPRectF Chord = D->Basic_GetSymbol(0)->Bounds();
    EXPECT_NEAR(Length, Chord.Height, 0.05f);
    const TrecZvk4SectionItem_Attachments* p = After->Attachments_GetItemPtr_FromAttachmentsIndex(0);
    // Adding 360 before the remainder folds both spellings of the angle together: -90 becomes 270,
    // and 270 becomes 630, then 270 again.
    EXPECT_NEAR(std::fmod(p->Text.Transform.Rotate.ToAngle() + 360.0f, 360.0f), 270.0f, 0.01f);
    // Drawn upright, left of the chord.
    bool bLine = false;
    EXPECT_TRUE(After->Attachments_IsLineSymbol(After->Attach_GetSymbol(Attach), bLine));
    EXPECT_TRUE(bLine);
    EXPECT_LT(After->Attach_GetSymbol(Attach)->BoundsWithPos().X, After->Basic_GetSymbol(0)->BoundsWithPos().X);

    // The highlight form needs a highlighted note and predicts the new highlight.
    TrecZvk4Highlight NewHighlight;
    EXPECT_FALSE(D->CanAddVertWaveline_Highlight(Replace, NewHighlight));
    D->Highlight_SetToBasic(0);
    ASSERT_TRUE(D->CanAddVertWaveline_Highlight(Replace, NewHighlight));
    // Both edits add one item to the same unchanged document, so the predicted index must equal
    // the one found in After.
    EXPECT_EQ(NewHighlight.AttachIndex, Attach);
}

TEST_F(AttachAddingTest, ExtendGlyphsFromRecordsAndWithAnInsertedSymbol)
{
    const TEditDoc D({QStringLiteral("1 2 | 3 4 |")});
    TrecZvk4ABCTextReplaceItem Replace;
    // The angle is slightly off a right angle on purpose: 90.004 must be stored as the fixed type
    // rt90, not as a free angle.
    ASSERT_TRUE(D->CanAddAttachExtendSymbol(1, Replace, 0xF020, 0.5f, -1.0f, 1.5f, 1.5f, {}, 90.004f));
    TEditDoc After = RecompiledClean(D, {Replace});
    ASSERT_EQ(After->Attachments_GetCount(), 1);
    // Points into After, so it must not be used once After is assigned a new document below; later
    // checks fetch the item again.
    const TrecZvk4SectionItem_Attachments* p = After->Attachments_GetItemPtr_FromAttachmentsIndex(0);
    EXPECT_EQ(p->Header.HorzLocation.ToABCText(), QStringLiteral("@1,2"));
    EXPECT_EQ(p->Extend.Transform.Rotate.aType, rt90);
    EXPECT_TRUE(After->Attach_IsAttachExtend(After->Attachments_GetAttachIndexFromAttachmentsIndex(0), 0xF020));

    // From a record: the "@@" form, even on a note.
    TrecZvk4SymbolAttachExtend Rec;
    Rec.Initialize(char16_t(0xF018), 1.0f, 1.0f, {});
    // Symbol 3 is the note after the first barline. The written form counts from 1, which gives
    // "@@4".
    ASSERT_TRUE(D->CanAddAttachExtend_FromSymbolRec(Rec, 3, TGPPointF(0.0f, -2.0f), Replace));
    After = RecompiledClean(D, {Replace});
    EXPECT_EQ(After->Attachments_GetItemPtr_FromAttachmentsIndex(0)->Header.HorzLocation.ToABCText(),
              QStringLiteral("@@4"));
    // The voice has six symbols, 0 to 5, so 7 names none.
    EXPECT_FALSE(D->CanAddAttachExtend_FromSymbolRec(Rec, 7, TGPPointF(), Replace));

    // A barline inserted with its glyph: the glyph hangs on the new barline, the texts after
    // it move on with their symbols.
    const TEditDoc WithText({QStringLiteral("1 2 | 3 4 |")}, {BarNumberItem(BasicLocation(4), "7", 1).ToABCText()});
    // The text "7" hangs on symbol 4, the last note, behind the place of insertion.
    TrecParamsForInsertBasicSymbolAndAttachExtend Params;
    Params.sABCTextForBasicSymbol = QStringLiteral("|");
    Params.SymbolRec_AttachExtend = Rec;
    Params.AttachPosCoef = TGPPointF(0.0f, -1.5f);
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(WithText->CanInsertBasicSymbolAndAttachExtend(1, Params, Items));
    After = RecompiledClean(WithText, Items);
    EXPECT_TRUE(After.VoiceIsClean());
    ASSERT_TRUE(After->Basic_IsBarline(1));
    ASSERT_EQ(After->Attachments_GetCount(), 2);
    // The barline inserted at 1 pushes the last note from 4 to 5, and its text has to follow. An
    // anchor left at 4 would now name the note before it.
    EXPECT_EQ(After->Attach_GetBasicIndex(After->Attachments_GetAttachIndexFromAttachmentsIndex(0)), 5);
    // The new glyph comes after the existing text in the section, so it is item 1.
    const int Glyph = After->Attachments_GetAttachIndexFromAttachmentsIndex(1);
    EXPECT_EQ(After->Attach_GetBasicIndex(Glyph), 1);
    EXPECT_TRUE(After->Attach_IsAttachExtend(Glyph, 0xF018));
    // The character 0 asks for the symbol alone.
    Params.SymbolRec_AttachExtend.Initialize(char16_t(0), 1.0f, 1.0f, {});
    // Uses the original document and the same Params again; just the character has changed, so the
    // count of 1 below is the old text alone.
    ASSERT_TRUE(WithText->CanInsertBasicSymbolAndAttachExtend(1, Params, Items));
    After = RecompiledClean(WithText, Items);
    EXPECT_TRUE(After->Basic_IsBarline(1));
    EXPECT_EQ(After->Attachments_GetCount(), 1);

    // A glyph shown in place of a hidden symbol: a note keeps only its duration marks, a barline
    // goes whole; the highlighted symbol's form highlights the new glyph.
    for (const int Hidden : {1, 2})
    {
        // Symbol 1 is a note and symbol 2 a barline, which are hidden to different levels.
        ASSERT_TRUE(D->CanHideAndAddExtendSymbol(Hidden, Items, 0xF020, 0.0f, 0.0f, 1.0f, 1.0f, {}));
        ASSERT_EQ(Items.size(), 2);
        After = RecompiledClean(D, Items);
        EXPECT_TRUE(After.VoiceIsClean());
        // The note is expected at simple level 2 and the barline at level 1.
        TrecSymbolHideLevel Expected;
        Expected.FromSimpleLevel(Hidden == 1 ? 2 : 1);
        EXPECT_EQ(After->GetHideLevel(Hidden), Expected) << Hidden;
        ASSERT_EQ(After->Attachments_GetCount(), 1);
        EXPECT_EQ(After->Attach_GetBasicIndex(After->Attachments_GetAttachIndexFromAttachmentsIndex(0)), Hidden);
    }
    EXPECT_FALSE(D->CanHideAndAddExtendSymbol(99, Items, 0xF020, 0.0f, 0.0f, 1.0f, 1.0f, {}));
    TrecZvk4Highlight NewHighlight;
    // The highlight has to be in place before the call, as this form takes no symbol index.
    D->InternalStatus.Highlight.InitializeToBasic(0);
    ASSERT_TRUE(D->CanHideAndAddExtendSymbol_Highlight(Items, NewHighlight, 0xF020, 0.0f, 0.0f, 1.0f, 1.0f, {}));
    After = RecompiledClean(D, Items);
    // Checked first, because AttachIndex is used as an index on the next line. That index belongs
    // to the document after the edit, not to D.
    ASSERT_TRUE(NewHighlight.IsAttach());
    EXPECT_TRUE(After->Attach_IsAttachExtend(NewHighlight.AttachIndex, 0xF020));
}

TEST_F(AttachAddingTest, ColourRecordAndHideChangesOfTexts)
{
    TrecZvk4SectionItem_Attachments Text;
    Text.InitializeToText(QStringLiteral("dolce"), fuAttachText1, 0.0f, -2.0f, 1.0f, 1.0f, {});
    Text.Header.HorzLocation = NoteLocation(0);
    // The text starts with a colour of its own, so that going back to the automatic colour is a
    // visible change.
    Text.Text.bAutoColor = false;
    Text.Text.Color = 0xFF00FF00;
    TrecZvk4SectionItem_Attachments Glyph;
    Glyph.InitializeToExtend(0xF018, 0.0f, -1.0f, 1.0f, 1.0f, {});
    Glyph.Header.HorzLocation = NoteLocation(0);
    // The text and the glyph share a note, so a refusal for the glyph below depends on its kind
    // and not on its place.
    const TEditDoc D({QStringLiteral("1 2 3 4 |")}, {Text.ToABCText(), Glyph.ToABCText()});
    const int TextAttach = D->Attachments_GetAttachIndexFromAttachmentsIndex(0);
    const int GlyphAttach = D->Attachments_GetAttachIndexFromAttachmentsIndex(1);

    TrecZvk4ABCTextReplaceItem Replace;
    ASSERT_TRUE(D->CanChangeColor_AttachText(TextAttach, 0xFFFF0000, Replace));
    TEditDoc After = RecompiledClean(D, {Replace});
    EXPECT_FALSE(After->AttachText_GetSymbolRecPtr(TextAttach)->bAutoColor);
    EXPECT_EQ(After->AttachText_GetSymbolRecPtr(TextAttach)->Color, TGPColor(0xFFFF0000));
    // A colour of 0 switches the automatic colour back on. The edit starts again from D, where the
    // text is still green, and not from the red result.
    ASSERT_TRUE(D->CanChangeColor_AttachText(TextAttach, 0, Replace));
    After = RecompiledClean(D, {Replace});
    EXPECT_TRUE(After->AttachText_GetSymbolRecPtr(TextAttach)->bAutoColor);
    EXPECT_FALSE(D->CanChangeColor_AttachText(GlyphAttach, 0, Replace));

    ASSERT_TRUE(D->AttachText_CanHideOrShow(TextAttach, true, Replace));
    After = RecompiledClean(D, {Replace});
    EXPECT_TRUE(After->AttachText_GetSymbolRecPtr(TextAttach)->bHide);
    // Hiding only sets a flag: the words and the header must come through unchanged, so the text
    // can be shown again.
    EXPECT_EQ(After->AttachText_GetSymbolRecPtr(TextAttach)->Text_ABC, QStringLiteral("dolce"));
    EXPECT_EQ(After->Attachments_GetItemPtr_FromAttachmentsIndex(0)->Header.ToABCText(), Text.Header.ToABCText());
    // A glyph has no text record, so the pointer is null and callers must test it before use.
    EXPECT_EQ(D->AttachText_GetSymbolRecPtr(GlyphAttach), nullptr);
    EXPECT_FALSE(D->AttachText_CanHideOrShow(GlyphAttach, true, Replace));

    // A copy of the whole record, so fields other than the words keep the values of the existing
    // text.
    TrecZvk4SymbolAttachText Rec = *D->AttachText_GetSymbolRecPtr(TextAttach);
    Rec.SetABCTextFromRealText(QStringLiteral("espr."));
    ASSERT_TRUE(D->AttachText_CanModifyFromSymbolRec(TextAttach, Rec, Replace));
    After = RecompiledClean(D, {Replace});
    EXPECT_EQ(After->AttachText_GetSymbolRecPtr(TextAttach)->Text_ABC, QStringLiteral("espr."));

    // A text from a record goes where the anchor's location form says, its record whole.
    ASSERT_TRUE(D->CanAddAttachText_FromSymbolRec(Rec, 4, TGPPointF(0.0f, 2.0f), Replace));
    After = RecompiledClean(D, {Replace});
    ASSERT_EQ(After->Attachments_GetCount(), 3);
    // Symbol 4 is the barline that closes the first measure, and a text placed there is written
    // "@1R", not in the "@@" form.
    EXPECT_EQ(After->Attachments_GetItemPtr_FromAttachmentsIndex(2)->Header.HorzLocation.ToABCText(),
              QStringLiteral("@1R"));
    EXPECT_EQ(After->Attachments_GetItemPtr_FromAttachmentsIndex(2)->Text.ToABCText(), Rec.ToABCText());
}

TEST_F(AttachAddingTest, MemosAndQRCodes)
{
    TrecZvk4SectionItem_Page Memo;
    Memo.SetToDefaultForMemo();
    TrecZvk4SectionItem_Page QRCode;
    QRCode.SetToDefaultForQRCode();
    // The order fixes the page indices used below: the memo is 0 and the QR code is 1.
    const TEditDoc D({QStringLiteral("1 2 3 4 |")}, {}, {Memo.ToABCText(), QRCode.ToABCText()});
    ASSERT_EQ(D->PageBuffer_GetCount(), 2);
    ASSERT_TRUE(D->PageBuffer_IsMemo(0));
    ASSERT_TRUE(D->PageBuffer_IsQRCode(1));

    TrecZvk4SectionItem_Page Moved = Memo;
    Moved.Header.Location.PosAtPage = TGPPointF(30.0f, 40.0f);
    TrecZvk4ABCTextReplaceItem Replace;
    ASSERT_TRUE(D->CanEditMemo(setChange, 0, Moved, Replace));
    EXPECT_EQ(Replace.NewText, Moved.ToABCText());
    // The replaced range covers the old item without the white space around it, hence the trimmed
    // comparison.
    EXPECT_EQ(D->GetABCText(Replace.TextRange), Memo.ToABCText().trimmed());
    TEditDoc After = RecompiledClean(D, {Replace});
    EXPECT_EQ(After->PageBuffer_GetCount(), 2);
    // Kinds must match: the page symbol's and the new value's.
    EXPECT_FALSE(D->CanEditMemo(setChange, 1, Moved, Replace));
    // Here the value is a QR code but symbol 0 is a memo; in the next call the symbol fits but the
    // value does not. Either mismatch is enough for a refusal.
    EXPECT_FALSE(D->CanEditQRCode(setChange, 0, QRCode, Replace));
    EXPECT_FALSE(D->CanEditQRCode(setChange, 1, Memo, Replace));
    EXPECT_FALSE(D->CanEditMemo(setRemove, 2, Memo, Replace));
    ASSERT_TRUE(D->CanEditQRCode(setRemove, 1, QRCode, Replace));
    // A removal is a replacement by an empty text.
    EXPECT_TRUE(Replace.NewText.isEmpty());
    After = RecompiledClean(D, {Replace});
    EXPECT_EQ(After->PageBuffer_GetCount(), 1);
    ASSERT_TRUE(D->CanEditQRCode(setAdd, -1, QRCode, Replace));
    After = RecompiledClean(D, {Replace});
    // Every edit here starts from D with its two items, so removing gives 1 and adding gives 3,
    // whatever came before.
    EXPECT_EQ(After->PageBuffer_GetCount(), 3);

    // On the highlight: no adding; a removal clears the highlight, a change keeps it.
    TrecZvk4Highlight NewHighlight;
    // Nothing is highlighted yet, so the form that works on the highlight has no item to change.
    EXPECT_FALSE(D->CanEditMemo_Highlight(setChange, Moved, Replace, NewHighlight));
    D->Highlight_SetToPage(0);
    EXPECT_FALSE(D->CanEditMemo_Highlight(setAdd, Moved, Replace, NewHighlight));
    // The highlighted item is the memo, so the QR code edit must refuse it.
    EXPECT_FALSE(D->CanEditQRCode_Highlight(setChange, QRCode, Replace, NewHighlight));
    ASSERT_TRUE(D->CanEditMemo_Highlight(setChange, Moved, Replace, NewHighlight));
    EXPECT_EQ(NewHighlight.PageSymbolIndex, 0);
    ASSERT_TRUE(D->CanEditMemo_Highlight(setRemove, Moved, Replace, NewHighlight));
    EXPECT_TRUE(NewHighlight.IsEmpty());
}

TEST_F(AttachAddingTest, FramesAndGlyphsThatMarkANoteOrBarlineAreAnnotations)
{
    TrecZvk4SectionItem_Attachments OnBarline;
    OnBarline.InitializeToExtend(0xF020, 0.0f, -1.0f, 1.0f, 1.0f, {});
    OnBarline.Header.HorzLocation = BasicLocation(4);
    // Same glyph and anchor, moved 1.5 sideways, so the offset alone decides that it marks
    // nothing.
    TrecZvk4SectionItem_Attachments Aside = OnBarline;
    Aside.Header.OffsetCoef = TGPPointF(1.5f, -1.0f);
    // Same place as the first item with another character, so the glyph itself decides this time.
    TrecZvk4SectionItem_Attachments OtherGlyph = OnBarline;
    OtherGlyph.Extend.SetUnicode(0xF040);
    const TEditDoc D({QStringLiteral("1 2 3 4 |")}, {OnBarline.ToABCText(), Aside.ToABCText(), OtherGlyph.ToABCText()});
    // The outputs start at values that differ from the ones expected first, so a call that does
    // not set them is caught.
    bool bForNote = false;
    bool bExtendNote = false;
    int Symbol = -1;
    EXPECT_TRUE(D->_IsAnnotation(D->Attachments_GetAttachIndexFromAttachmentsIndex(0), bForNote, bExtendNote, Symbol));
    EXPECT_TRUE(bForNote);
    EXPECT_TRUE(bExtendNote);
    EXPECT_EQ(Symbol, 4);
    EXPECT_FALSE(D->_IsAnnotation(D->Attachments_GetAttachIndexFromAttachmentsIndex(1), bForNote, bExtendNote, Symbol));
    // The call before left 4 here, so this shows that a refusal resets the symbol instead of
    // keeping the old one.
    EXPECT_EQ(Symbol, -1);
    EXPECT_FALSE(D->_IsAnnotation(D->Attachments_GetAttachIndexFromAttachmentsIndex(2), bForNote, bExtendNote, Symbol));

    // A frame round the note's digit; moved below the note (with no lyric there) or aside it
    // marks nothing.
    const auto Frame = [](float X, float Y)
    {
        // Builds one frame on the first note; only the offset varies between the three items.
        TrecZvk4SectionItem_Attachments Item;
        Item.InitializeToText(QString(), fuAttachText1, X, Y, 1.0f, 1.0f, {});
        Item.Text.SetABCTextFromEscapedText(QStringLiteral("{rct:3.0,5.0,False,False,1,0.30}"));
        Item.Header.HorzLocation = NoteLocation(0);
        return Item.ToABCText();
    };
    // The first frame lies on the digit, the second differs from it in height only and the third
    // sideways only, so each refusal has a single cause.
    const TEditDoc F({QStringLiteral("1 2 3 4 |")}, {Frame(0.0f, -1.35f), Frame(0.0f, 1.5f), Frame(0.8f, -1.35f)});
    ASSERT_EQ(F->Attachments_GetCount(), 3);
    EXPECT_TRUE(F->_IsAnnotation(F->Attachments_GetAttachIndexFromAttachmentsIndex(0), bForNote, bExtendNote, Symbol));
    EXPECT_TRUE(bForNote);
    // This output tells the two kinds apart: it is true for the glyph above and false for a frame.
    EXPECT_FALSE(bExtendNote);
    EXPECT_EQ(Symbol, 0);
    EXPECT_FALSE(F->_IsAnnotation(F->Attachments_GetAttachIndexFromAttachmentsIndex(1), bForNote, bExtendNote, Symbol));
    EXPECT_FALSE(F->_IsAnnotation(F->Attachments_GetAttachIndexFromAttachmentsIndex(2), bForNote, bExtendNote, Symbol));
    // A refused call clears this flag too, which the accepted frame had set to true.
    EXPECT_FALSE(bForNote);
}
