// Special arcs and voltas of the ".Attachments" section: steps with their floors, resizing by
// an end, the tuplet number and the add, change and remove edits, each item read back from the
// recompiled document.

#include "tests/editing/EditDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4SymbolAttachArc.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{

// Basic indices used below: notes 0 to 2, barline 3, notes 4 to 6, closing barline 7. The add
// tests depend on 3 being a barline and 4 a note.
const QStringList cVoice{QStringLiteral("1 2 3 | 4 5 6 |]")};

// Writes an arc item as section text. Arc("Left", 10, 5) gives "Left,0,10.00,5.00" after the
// equals sign, with the full length before the partial one; Y is fixed at -1.60, the start value
// behind the expected shapes.
QString Arc(const char* AContinue, float AFull, float APart, float AX = 0.0f)
{
    return QStringLiteral("Arc@1,1(%1,-1.60) = %2,0,%3,%4,0,False,0,False,$FF000000,True")
        .arg(QString::number(AX, 'f', 2), QString::fromLatin1(AContinue), QString::number(AFull, 'f', 2),
             QString::number(APart, 'f', 2));
}

// Same for a volta, which has a single length. Its Y starts at -2.89, so an expected -2.84 means a
// move down by 0.05.
QString Volta(float ALength, const char* AContinue = "Full")
{
    return QStringLiteral("FangZi@1,1(0.00,-2.89) = %1,%2,1.,False,False,$FF000000,True")
        .arg(QString::fromLatin1(AContinue), QString::number(ALength, 'f', 2));
}

// A text item whose content is an arc, written with one decimal: 10 becomes "{arc:10.0,0}", the
// form the resized content is compared with.
QString ArcText(float ALength)
{
    return QStringLiteral("Text@1,1(0.00,-2.50) = AttachText1, {arc:%1,0}, {}, [], $FF000000, True, False, "
                          "DrawOrderNormal")
        .arg(QString::number(ALength, 'f', 1));
}

// What a step leaves of the first item: offset, lengths (an arc's full and partial length, a
// volta's length twice), the auto-align flag.
struct TShape
{
    float X, Y, Length1, Length2;
    // False by default, so a table row that leaves it out expects auto-align to be off after the
    // edit.
    bool bAutoAlign = false;
};

// The replacement applied and compiled again: every line reads, the item count is kept.
std::optional<TShape> ShapeAfter(const TEditDoc& D, const TrecZvk4ABCTextReplaceItem& AItem)
{
    const TEditDoc After = RecompiledClean(D, {AItem});
    EXPECT_EQ(After->Attachments_GetCount(), D->Attachments_GetCount());
    const TrecZvk4SectionItem_Attachments* p = After->Attachments_GetItemPtr_FromAttachmentsIndex(0);
    // ASSERT macros can't be used in a function that returns a value; an item that is not found
    // becomes an empty value instead, which ExpectShape reports.
    if (!p)
        return std::nullopt;
    if (p->IsArc())
        return TShape{p->Header.OffsetCoef.X, p->Header.OffsetCoef.Y, p->Arc.Length_Full, p->Arc.Length_LeftOrRight,
                      p->Arc.bAutoAlign};
    // Whatever is not an arc is read as a volta, so only those two kinds may be passed in.
    return TShape{p->Header.OffsetCoef.X, p->Header.OffsetCoef.Y, p->FangZi.Length, p->FangZi.Length,
                  p->FangZi.bAutoAlign};
}

void ExpectShape(const std::optional<TShape>& AShape, const TShape& AExpected)
{
    // Ends this helper only, before the empty value would be dereferenced; the calling test goes
    // on with its next case.
    ASSERT_TRUE(AShape.has_value());
    // Rounding to two decimals, as in the items written above, can shift a value by 0.005; the
    // tolerance sits just over that.
    EXPECT_NEAR(AShape->X, AExpected.X, 0.006f);
    EXPECT_NEAR(AShape->Y, AExpected.Y, 0.006f);
    EXPECT_NEAR(AShape->Length1, AExpected.Length1, 0.006f);
    EXPECT_NEAR(AShape->Length2, AExpected.Length2, 0.006f);
    EXPECT_EQ(AShape->bAutoAlign, AExpected.bAutoAlign);
}

} // namespace

TEST(SpecialArcsAndVoltasTest, StepsAndTheirFloors)
{
    using TInline = bool (TZvk4SimpleBuffer::*)(int, TZvk4InlineChangeAction, TrecZvk4ABCTextReplaceItem&) const;
    // Both edits share one signature, so a table row can name the method to call, and can also
    // send an item to the method of the other kind.
    const TInline OnArc = &TZvk4SimpleBuffer::CanInlineEditAttachArc;
    const TInline OnVolta = &TZvk4SimpleBuffer::CanInlineEditAttachFangZi;
    struct TCase
    {
        const char* Name;
        QString Item;
        TInline Edit;
        TZvk4InlineChangeAction Action;
        std::optional<TShape> Expected; // none: refused
    };
    // A step is added first and the floor applied afterwards. An arc of 10 and 0 enlarged by 0.5
    // gives 10.5 and 0.5, and the partial length is raised to 2. A volta of 6 less 5 would be 1
    // and stops at 5. Up is negative Y: -1.6 less 0.1 is -1.7.
    const TCase Cases[] = {
        {"an arc of 3 narrowed by the large step stops at 2", Arc("Full", 3.0f, 3.0f), OnArc,
         aticaSizeX_Narrow_Large, TShape{0.0f, -1.6f, 2.0f, 2.0f}},
        {"an arc grows by 0.5, both lengths", Arc("Left", 10.0f, 5.0f), OnArc, aticaSizeX_Enlarge_Small,
         TShape{0.0f, -1.6f, 10.5f, 5.5f}},
        {"an arc's partial length keeps its floor", Arc("Full", 10.0f, 0.0f), OnArc, aticaSizeX_Enlarge_Small,
         TShape{0.0f, -1.6f, 10.5f, 2.0f}},
        {"an arc moves up by 0.1", Arc("Full", 10.0f, 10.0f), OnArc, aticaMoveUp_Small,
         TShape{0.0f, -1.7f, 10.0f, 10.0f}},
        {"an arc moves right by 1", Arc("Full", 10.0f, 10.0f), OnArc, aticaMoveRight_Large,
         TShape{1.0f, -1.6f, 10.0f, 10.0f}},
        {"an arc does not turn", Arc("Full", 10.0f, 10.0f), OnArc, aticaRotate_Clockwise_Small, std::nullopt},
        {"a volta of 6 narrowed by the small step gives 5.5", Volta(6.0f), OnVolta, aticaSizeX_Narrow_Small,
         TShape{0.0f, -2.89f, 5.5f, 5.5f}},
        {"a volta of 6 narrowed by the large step stops at 5", Volta(6.0f), OnVolta, aticaSizeX_Narrow_Large,
         TShape{0.0f, -2.89f, 5.0f, 5.0f}},
        {"a volta grows by 5", Volta(6.0f), OnVolta, aticaSizeX_Enlarge_Large, TShape{0.0f, -2.89f, 11.0f, 11.0f}},
        {"a volta moves down by 0.05", Volta(30.0f), OnVolta, aticaMoveDown_Small,
         TShape{0.0f, -2.84f, 30.0f, 30.0f}},
        {"a volta moves left by 0.5", Volta(30.0f), OnVolta, aticaMoveLeft_Large, TShape{-0.5f, -2.89f, 30.0f, 30.0f}},
        {"a volta is not mirrored", Volta(30.0f), OnVolta, aticaMirror, std::nullopt},
        {"the arc step does not take a volta", Volta(30.0f), OnArc, aticaMoveUp_Small, std::nullopt},
        {"the volta step does not take an arc", Arc("Full", 10.0f, 10.0f), OnVolta, aticaMoveUp_Small, std::nullopt},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TEditDoc D(cVoice, {c.Item});
        ASSERT_EQ(D->Attach_GetCount(), 1);
        TrecZvk4ABCTextReplaceItem Item;
        // A call binds tighter than .*, hence the parentheses around the member selection.
        const bool bDone = ((*D.Model).*c.Edit)(0, c.Action, Item);
        ASSERT_EQ(bDone, c.Expected.has_value());
        // A refusal has to leave the replacement invalid, so there is nothing a caller could
        // apply.
        if (bDone)
            ExpectShape(ShapeAfter(D, Item), *c.Expected);
        else
            EXPECT_TRUE(Item.IsInvalid());
    }
}

// The forms without an index take their target from the highlight: the arc form refuses when none
// is set and when it is on a volta, which the volta form accepts.
TEST(SpecialArcsAndVoltasTest, InlineHighlightFormsNeedTheirKind)
{
    const TEditDoc D(cVoice, {Arc("Full", 10.0f, 10.0f), Volta(30.0f)});
    ASSERT_EQ(D->Attach_GetCount(), 2);
    TrecZvk4ABCTextReplaceItem Item;
    EXPECT_FALSE(D->CanInlineEditAttachArc_Highlight(aticaMoveUp_Small, Item));
    TrecZvk4Highlight H;
    H.InitializeToAttach(1);
    D->InternalStatus.Highlight = H;
    EXPECT_FALSE(D->CanInlineEditAttachArc_Highlight(aticaMoveUp_Small, Item));
    ASSERT_TRUE(D->CanInlineEditAttachFangZi_Highlight(aticaMoveUp_Small, Item));
    // One small step up from -2.89 is -2.94. Item 1 is the volta; the arc before it has index 0.
    EXPECT_NEAR(RecompiledClean(D, {Item})->Attachments_GetItemPtr_FromAttachmentsIndex(1)->Header.OffsetCoef.Y, -2.94f,
                0.006f);
}

TEST(SpecialArcsAndVoltasTest, ResizeKeepsTheOtherEnd)
{
    // Lengths and Delta share one unit, while the header offset is stored in another, so expected
    // offsets go through WorldToCoef_X.
    const float D4 = WorldToCoef_X(4.0f);
    const float D2 = WorldToCoef_X(2.0f);
    struct TCase
    {
        const char* Name;
        QString Item;
        TZvk4SymbolResizeType End;
        // Positive makes the symbol longer at either end, negative shorter.
        float Delta;
        std::optional<TShape> Expected; // none: refused
    };
    // For a partial arc Delta goes to the partial length and the full length keeps its ratio: 5
    // plus 2 is 7, and 10 times 7/5 is 14. The offset of a left part follows its left end, that of
    // a right part its right end, so dragging the right part's left end leaves the offset at 0.
    // Floors hold here too: 3 less 4 becomes 2, 6 less 4 becomes 5.
    const TCase Cases[] = {
        {"the left end of a whole arc: longer, the offset left by as much", Arc("Full", 10.0f, 10.0f), srtToLeft,
         4.0f, TShape{-D4, -1.6f, 14.0f, 14.0f}},
        {"the right end of a whole arc: only longer", Arc("Full", 10.0f, 10.0f), srtToRight, 4.0f,
         TShape{0.0f, -1.6f, 14.0f, 14.0f}},
        {"the left end of a left part", Arc("Left", 10.0f, 5.0f), srtToLeft, 2.0f, TShape{-D2, -1.6f, 14.0f, 7.0f}},
        {"the right end of a right part", Arc("Right", 10.0f, 5.0f), srtToRight, 2.0f,
         TShape{D2, -1.6f, 14.0f, 7.0f}},
        {"the left end of a right part", Arc("Right", 10.0f, 5.0f), srtToLeft, 2.0f,
         TShape{0.0f, -1.6f, 14.0f, 7.0f}},
        {"an arc is cut at its least length", Arc("Full", 3.0f, 3.0f), srtToRight, -4.0f,
         TShape{0.0f, -1.6f, 2.0f, 2.0f}},
        {"an arc has no top end", Arc("Full", 10.0f, 10.0f), srtToTop, 4.0f, std::nullopt},
        {"the left end of a volta drawn shorter", Volta(30.0f), srtToLeft, -4.0f, TShape{D4, -2.89f, 26.0f, 26.0f}},
        {"a volta is cut at 5", Volta(6.0f), srtToRight, -4.0f, TShape{0.0f, -2.89f, 5.0f, 5.0f}},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TEditDoc D(cVoice, {c.Item});
        ASSERT_EQ(D->Attach_GetCount(), 1);
        TrecZvk4SymbolResizeInfo Info;
        Info.Initialize(c.End, c.Delta);
        TZvk4ABCTextReplaceItems Items;
        const bool bDone = D->CanResizeAttachmentsSymbol(0, Info, Items);
        ASSERT_EQ(bDone, c.Expected.has_value());
        if (bDone)
        {
            ASSERT_EQ(Items.size(), 1);
            ExpectShape(ShapeAfter(D, Items[0]), *c.Expected);
        }
    }
}

// An aligned arc or volta is resized from the length it is drawn with, and stops aligning.
TEST(SpecialArcsAndVoltasTest, ResizeStartsFromTheDrawnLength)
{
    const TEditDoc D(cVoice, {Arc("Full", 10.0f, 10.0f)});
    auto* Drawn = dynamic_cast<TZvk4SymbolAttachArc*>(D->Attach_GetSymbol(0));
    ASSERT_NE(Drawn, nullptr);
    // Changes only the symbol; the item text still says 10. Dragging by 1 must then give 21, where
    // starting from the text would give 11.
    Drawn->SetLength(20.0f);
    TrecZvk4SymbolResizeInfo Info;
    Info.Initialize(srtToRight, 1.0f);
    TrecZvk4ABCTextReplaceItem Item;
    ASSERT_TRUE(D->CanResizeAttachmentsSymbol_AttachArc(0, Info, Item));
    ExpectShape(ShapeAfter(D, Item), TShape{0.0f, -1.6f, 21.0f, 21.0f});
}

// The offset marks the middle of such a text. To hold one end still, the middle moves by half the
// change in length, towards the dragged end when the arc grows.
TEST(SpecialArcsAndVoltasTest, AnArcTextGrowsFromItsCentre)
{
    const float Half = 0.5f * WorldToCoef_X(4.0f);
    // The last row shows that the offset follows the length really lost. 10 less 9 would be 1, but
    // the content stops at 4.0, so the change is 6 and the middle moves left by 3, not by 4.5.
    const struct
    {
        TZvk4SymbolResizeType End;
        float Delta;
        const char* Content;
        float X;
    } Cases[] = {
        {srtToRight, 4.0f, "{arc:14.0,0}", Half},
        {srtToLeft, 4.0f, "{arc:14.0,0}", -Half},
        {srtToRight, -9.0f, "{arc:4.0,0}", -0.5f * WorldToCoef_X(6.0f)},
    };
    for (const auto& c : Cases)
    {
        const TEditDoc D(cVoice, {ArcText(10.0f)});
        TrecZvk4SymbolResizeInfo Info;
        Info.Initialize(c.End, c.Delta);
        TZvk4ABCTextReplaceItems Items;
        ASSERT_TRUE(D->CanResizeAttachmentsSymbol(0, Info, Items));
        ASSERT_EQ(Items.size(), 1);
        const TEditDoc After = RecompiledClean(D, Items);
        const TrecZvk4SectionItem_Attachments* p = After->Attachments_GetItemPtr_FromAttachmentsIndex(0);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Text.Text_ABC, QString::fromLatin1(c.Content));
        EXPECT_NEAR(p->Header.OffsetCoef.X, c.X, 0.006f);
    }
}

// Item 0 is a whole arc and item 1 a left part; the number is accepted on the first and refused on
// the second, by index as well as by highlight.
TEST(SpecialArcsAndVoltasTest, TupletNumberOnAWholeArcOnly)
{
    const TEditDoc D(cVoice, {Arc("Full", 10.0f, 10.0f), Arc("Left", 10.0f, 5.0f)});
    ASSERT_EQ(D->Attach_GetCount(), 2);
    TrecZvk4ABCTextReplaceItem Item;
    ASSERT_TRUE(D->CanChangeAttachArc_TupletNumber(0, 3, Item));
    const TEditDoc After = RecompiledClean(D, {Item});
    EXPECT_EQ(After->Attachments_GetItemPtr_FromAttachmentsIndex(0)->Arc.TupletNumber, 3);
    // Item still holds the accepted edit from above, so this also checks that a refusal wipes it.
    EXPECT_FALSE(D->CanChangeAttachArc_TupletNumber(1, 3, Item));
    EXPECT_TRUE(Item.IsInvalid());

    // On the highlight, which stays; a selection refuses it.
    TrecZvk4Highlight H;
    H.InitializeToAttach(0);
    D->InternalStatus.Highlight = H;
    TrecZvk4Highlight NewHighlight;
    ASSERT_TRUE(D->CanChangeAttachArc_TupletNumber_Highlight(5, Item, NewHighlight));
    EXPECT_EQ(NewHighlight.AttachIndex, 0);
    EXPECT_EQ(RecompiledClean(D, {Item})->Attachments_GetItemPtr_FromAttachmentsIndex(0)->Arc.TupletNumber, 5);
    D->Selection_SetFromBasicIndexRange(TQXRange(0, 2));
    EXPECT_FALSE(D->CanChangeAttachArc_TupletNumber_Highlight(5, Item, NewHighlight));
    H.InitializeToAttach(1);
    D->InternalStatus.Highlight = H;
    // Without this the refusal below could come from the selection and would say nothing about the
    // partial arc.
    D->Selection_Clear();
    EXPECT_FALSE(D->CanChangeAttachArc_TupletNumber_Highlight(5, Item, NewHighlight));
}

TEST(SpecialArcsAndVoltasTest, AddChangeAndRemove)
{
    // An add names the basic symbol and passes -1 for the item; a change passes -1 for the symbol
    // and names the item. The edits are tried on D itself, which is not altered by them, so an
    // accepted add makes item 2, after the arc at 0 and the volta at 1.
    const TEditDoc D(cVoice, {Arc("Full", 10.0f, 10.0f), Volta(30.0f)});
    TrecZvk4SectionItem_Attachments NewArc;
    NewArc.SetToDefaultForArc(lscsFull, false);
    TrecZvk4SectionItem_Attachments NewVolta;
    NewVolta.SetToDefaultForFangZi(afztFangZi, lscsFull, false);
    TrecZvk4ABCTextReplaceItem Item;

    // An arc goes on a note, a volta on any symbol; each is appended as a third item.
    EXPECT_FALSE(D->CanEditAttachArc(setAdd, 3, -1, NewArc, Item));
    ASSERT_TRUE(D->CanEditAttachArc(setAdd, 4, -1, NewArc, Item));
    TEditDoc After = RecompiledClean(D, {Item});
    ASSERT_EQ(After->Attachments_GetCount(), 3);
    EXPECT_TRUE(After->Attach_IsAttachArc(2));
    EXPECT_EQ(After->Attach_GetBasicIndex(2), 4);
    ASSERT_TRUE(D->CanEditAttachFangZi(setAdd, 3, -1, NewVolta, Item));
    After = RecompiledClean(D, {Item});
    EXPECT_TRUE(After->Attach_IsAttachFangZi(2));
    EXPECT_EQ(After->Attach_GetBasicIndex(2), 3);
    // A value of another kind, an index of another kind.
    EXPECT_FALSE(D->CanEditAttachArc(setAdd, 4, -1, NewVolta, Item));
    EXPECT_FALSE(D->CanEditAttachArc(setChange, -1, 0, NewVolta, Item));
    EXPECT_FALSE(D->CanEditAttachArc(setChange, -1, 1, NewArc, Item));

    // On the highlight: a change keeps it, a removal clears it, an add highlights the new item.
    TrecZvk4Highlight H;
    H.InitializeToAttach(1);
    D->InternalStatus.Highlight = H;
    TrecZvk4Highlight NewHighlight;
    // A copy, so setting the text does not touch the item inside D.
    TrecZvk4SectionItem_Attachments Changed = *D->Attachments_GetItemPtr_FromAttachIndex(1);
    Changed.FangZi.SetText(QStringLiteral("2."));
    ASSERT_TRUE(D->CanEditAttachFangZi_Highlight(setChange, Changed, Item, NewHighlight));
    EXPECT_EQ(NewHighlight.AttachIndex, 1);
    EXPECT_EQ(RecompiledClean(D, {Item})->Attachments_GetItemPtr_FromAttachmentsIndex(1)->FangZi.GetText(),
              QStringLiteral("2."));
    EXPECT_FALSE(D->CanEditAttachArc_Highlight(setChange, NewArc, Item, NewHighlight));
    ASSERT_TRUE(D->CanEditAttachFangZi_Highlight(setRemove, Changed, Item, NewHighlight));
    EXPECT_TRUE(NewHighlight.IsEmpty());
    After = RecompiledClean(D, {Item});
    EXPECT_EQ(After->Attachments_GetCount(), 1);
    EXPECT_TRUE(After->Attach_IsAttachArc(0));

    // An add takes its place from the highlighted basic symbol, here the second note.
    H.InitializeToBasic(1);
    D->InternalStatus.Highlight = H;
    ASSERT_TRUE(D->CanEditAttachArc_Highlight(setAdd, NewArc, Item, NewHighlight));
    // The new highlight must agree with the index the document itself announces for its next item.
    EXPECT_EQ(NewHighlight.AttachIndex, D->GetNewHighlightForAddAttachments().AttachIndex);
    EXPECT_EQ(RecompiledClean(D, {Item})->Attach_GetBasicIndex(2), 1);
}

// On the page: a dragged left end leaves the right end where it was drawn, and the reverse.
TEST(SpecialArcsAndVoltasTest, DraggedEndsLeaveTheOtherEndOnThePage)
{
    // ResizeKeepsTheOtherEnd compares stored numbers; here the drawn bounds are measured, where an
    // offset in the wrong unit would show as a drift of the end that should stay.
    const struct
    {
        QString Item;
        TZvk4SymbolResizeType End;
    } Cases[] = {
        {Arc("Full", 10.0f, 10.0f), srtToLeft},
        {Arc("Full", 10.0f, 10.0f), srtToRight},
        {Volta(30.0f), srtToLeft},
        {Volta(30.0f), srtToRight},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Item.toStdString() + (c.End == srtToLeft ? " left" : " right"));
        const TEditDoc D(cVoice, {c.Item});
        const TGPRectF Before = D->Attach_GetSymbol(0)->BoundsWithPos();
        TrecZvk4SymbolResizeInfo Info;
        Info.Initialize(c.End, 4.0f);
        TZvk4ABCTextReplaceItems Items;
        ASSERT_TRUE(D->CanResizeAttachmentsSymbol(0, Info, Items));
        const TEditDoc After = RecompiledClean(D, Items);
        const TGPRectF Now = After->Attach_GetSymbol(0)->BoundsWithPos();
        EXPECT_NEAR(Now.Width, Before.Width + 4.0f, 0.3f);
        if (c.End == srtToLeft)
            EXPECT_NEAR(Now.GetRight(), Before.GetRight(), 0.05f);
        else
            EXPECT_NEAR(Now.X, Before.X, 0.05f);
    }
}
