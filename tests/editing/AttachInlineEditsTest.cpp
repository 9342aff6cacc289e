// Inline steps and resizing of attachments: item texts in and out, each result compiled again
// with every ".Attachments" line readable.

#include "tests/editing/EditDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "foundation/TrecBeatDrawingData.h"
#include "foundation/TrecZvk4DocOptions.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Two measures of three notes, so locations such as 1,1 and 1,3 find a note to attach to.
const QStringList cVoice{QStringLiteral("1 2 3 | 4 5 6 |]")};

// The text of ".Attachments" item AIndex.
QString ItemText(const TEditDoc& D, int AIndex)
{
    // AIndex counts the lines of the section, not the attached symbols. The text is cut from the
    // document source by the range the parser recorded, so the comparison sees the written form
    // and not a rewritten one.
    const auto& Buffer = D.Doc->Section_Attachments.Buffer;
    if (AIndex < 0 || AIndex >= int(Buffer.size()))
        return QStringLiteral("no item");
    // StartIndex counts from the start of the whole document text, which is why it is applied to
    // D.Text().
    const TQXRange R = Buffer[AIndex].ParseInfo.ABCTextRange;
    return D.Text().mid(R.StartIndex, R.Length);
}

// The replacements applied and compiled: every line reads, the item count is kept, and the
// first item's text is returned.
QString Recompiled(const TEditDoc& D, const TZvk4ABCTextReplaceItems& AItems)
{
    // Failures come back as plain words that match no item text, so the caller's comparison fails
    // and shows the reason. Only the first item is returned, which suits the documents with a
    // single item that are passed in.
    const QString Text = D.Applied(AItems);
    if (Text.isEmpty())
        return QStringLiteral("replacement does not fit");
    const TEditDoc After = TEditDoc::FromText(Text);
    EXPECT_EQ(After.Doc->GetInvalidLinesCount(), 0) << Text.toStdString();
    EXPECT_EQ(After->Attachments_GetCount(), D->Attachments_GetCount());
    return ItemText(After, 0);
}

// A solid general line without a text.
QString GeneralLine(bool bVert, float ALength)
{
    // The text comes from the library's own writer, so the tests depend on the length and
    // direction and not on how a general line is spelled.
    return TrecZvk4SymbolAttachText::GetABCTextOfGeneralLine(gltSolidLine, bVert, ALength, QString(), fztpStart,
                                                            false);
}

QString Coef(float V)
{
    // Offsets are written with two decimals, so expected values are rounded in the same way; 0.4
    // becomes 0.40. Without this a computed coefficient would not match the item text.
    return QString::number(double(V), 'f', 2);
}

using TInline = bool (TZvk4SimpleBuffer::*)(int, TZvk4InlineChangeAction, TrecZvk4ABCTextReplaceItem&) const;

// One row is an input item, the edit to call, the action and the full item text expected
// afterwards.
struct TInlineCase
{
    const char* Item;
    TInline Edit;
    TZvk4InlineChangeAction Action;
    const char* Result; // nullptr: refused
};

// The empty braces are the transform left at its default. An edit that changes the scale, the
// angle or the mirror fills them in, while a move leaves them empty.
const char cText[] = "Text@1,1(0.00,-2.50) = AttachText1, abc, {}, [], $FF000000, True, False, DrawOrderNormal";
// Starts at half scale so that a large step, which is 1, would give 0.5 - 1 = -0.5. This covers a
// result below zero, next to the cases that land on zero exactly.
const char cTextHalf[] =
    "Text@1,1(0.00,-2.50) = AttachText1, abc, {0.5, 0.5}, [], $FF000000, True, False, DrawOrderNormal";
// An extend item has no transform field at all until an edit needs one; the field is then appended
// after the glyph.
const char cExtend[] = R"(Extend@1,1(0.00,-2.50) = {{\xF0D4}})";
const char cOften[] = "Often@1,1(0.00,-2.50) = HuanQi, {}, [], $FF000000, True";
// The first value in the list is the length. A large narrowing gives 14 - 10 = 4, still above the
// least length of 3.
const char cDynamic[] = "Dynamic@1,1(0.50,1.70) = 14.00, False, False, False, $FF000000, True";
// Close to the floor: a small step gives 4 - 1 = 3 exactly, while a large one would give -6 and is
// held at 3. Both succeed, unlike the scale floor of texts, which refuses.
const char cDynamicShort[] = "Dynamic@1,1(0.50,1.70) = 4.00, False, False, False, $FF000000, True";

} // namespace

TEST(AttachInlineEditsTest, StepsAndFloorsPerKind)
{
    // The four member functions share one signature, so they all fit the TInline column.
    // Overloading one of them would stop auto from deducing its type here.
    const auto Text = &TZvk4SimpleBuffer::CanInlineEditAttachText;
    const auto Extend = &TZvk4SimpleBuffer::CanInlineEditAttachExtend;
    const auto Often = &TZvk4SimpleBuffer::CanInlineEditAttachOften;
    const auto Dynamic = &TZvk4SimpleBuffer::CanInlineEditAttachDynamic;
    // Up lowers Y: a small step takes -2.50 to -2.60, a large one to -3.50. A default transform
    // counts as scale 1, so a small enlargement writes 1.10 and a large one 2.00, and an axis that
    // is not stepped is written as 1.00. Angles wrap within a full turn, so a large
    // counter-clockwise turn from 0 gives Rotate270. Where the result equals the input, the edit
    // succeeds with a replacement that changes nothing; nullptr means that it returns false.
    const TInlineCase Cases[] = {
        // Moves: 0.1 or 1 digit width or height, the same for every kind.
        {cText, Text, aticaMoveUp_Small,
         "Text@1,1(0.00,-2.60) = AttachText1, abc, {}, [], $FF000000, True, False, DrawOrderNormal"},
        {cText, Text, aticaMoveRight_Large,
         "Text@1,1(1.00,-2.50) = AttachText1, abc, {}, [], $FF000000, True, False, DrawOrderNormal"},
        {cExtend, Extend, aticaMoveUp_Large, R"(Extend@1,1(0.00,-3.50) = {{\xF0D4}})"},
        {cOften, Often, aticaMoveDown_Small, "Often@1,1(0.00,-2.40) = HuanQi, {}, [], $FF000000, True"},
        {cDynamic, Dynamic, aticaMoveLeft_Small,
         "Dynamic@1,1(0.40,1.70) = 14.00, False, False, False, $FF000000, True"},
        // Scales.
        {cText, Text, aticaSizeXY_Enlarge_Small,
         "Text@1,1(0.00,-2.50) = AttachText1, abc, {1.10, 1.10}, [], $FF000000, True, False, DrawOrderNormal"},
        {cText, Text, aticaSizeY_Narrow_Small,
         "Text@1,1(0.00,-2.50) = AttachText1, abc, {1.00, 0.90}, [], $FF000000, True, False, DrawOrderNormal"},
        {cExtend, Extend, aticaSizeX_Enlarge_Large, R"(Extend@1,1(0.00,-2.50) = {{\xF0D4}}, {2.00, 1.00})"},
        {cOften, Often, aticaSizeXY_Narrow_Small, "Often@1,1(0.00,-2.50) = HuanQi, {0.90, 0.90}, [], $FF000000, True"},
        // The scale floor of texts and often marks: a scale of 0 is refused.
        {cText, Text, aticaSizeXY_Narrow_Large, nullptr},
        {cTextHalf, Text, aticaSizeX_Narrow_Large, nullptr},
        {cOften, Often, aticaSizeY_Narrow_Large, nullptr},
        // Extend symbols have no floor.
        {cExtend, Extend, aticaSizeXY_Narrow_Large, R"(Extend@1,1(0.00,-2.50) = {{\xF0D4}}, {0.00, 0.00})"},
        // Dynamics: only the length, by 1 or 10, kept at 3 or more.
        {cDynamic, Dynamic, aticaSizeX_Enlarge_Small,
         "Dynamic@1,1(0.50,1.70) = 15.00, False, False, False, $FF000000, True"},
        {cDynamic, Dynamic, aticaSizeX_Narrow_Large,
         "Dynamic@1,1(0.50,1.70) = 4.00, False, False, False, $FF000000, True"},
        {cDynamicShort, Dynamic, aticaSizeX_Narrow_Small,
         "Dynamic@1,1(0.50,1.70) = 3.00, False, False, False, $FF000000, True"},
        {cDynamicShort, Dynamic, aticaSizeX_Narrow_Large,
         "Dynamic@1,1(0.50,1.70) = 3.00, False, False, False, $FF000000, True"},
        {cDynamic, Dynamic, aticaSizeXY_Enlarge_Small, nullptr},
        {cDynamic, Dynamic, aticaSizeY_Enlarge_Small, nullptr},
        // Rotation and mirror: texts and extend symbols.
        {cText, Text, aticaRotate_Clockwise_Small,
         "Text@1,1(0.00,-2.50) = AttachText1, abc, {1.00, 1.00, False, False, Rotate15}, [], $FF000000, True, False, "
         "DrawOrderNormal"},
        {cExtend, Extend, aticaRotate_CounterClockwise_Large,
         R"(Extend@1,1(0.00,-2.50) = {{\xF0D4}}, {1.00, 1.00, False, False, Rotate270})"},
        {cText, Text, aticaMirror,
         "Text@1,1(0.00,-2.50) = AttachText1, abc, {1.00, 1.00, True, False, Rotate0}, [], $FF000000, True, False, "
         "DrawOrderNormal"},
        {cText, Text, aticaRotate180AndMirror,
         "Text@1,1(0.00,-2.50) = AttachText1, abc, {1.00, 1.00, True, False, Rotate180}, [], $FF000000, True, False, "
         "DrawOrderNormal"},
        // Half turns leave an extend symbol as it is; length steps leave texts as they are.
        {cExtend, Extend, aticaRotate180, cExtend},
        {cText, Text, aticaLength_Horz_Enlarge_Small, cText},
        {cOften, Often, aticaRotate_Clockwise_Small, nullptr},
        {cOften, Often, aticaMirror, nullptr},
        {cDynamic, Dynamic, aticaRotate180, nullptr},
        {cOften, Often, aticaNone, nullptr},
        {cDynamic, Dynamic, aticaLength_Horz_Enlarge_Small, nullptr},
        // Each function takes its own kind only.
        {cText, Extend, aticaMoveUp_Small, nullptr},
        {cDynamic, Often, aticaMoveUp_Small, nullptr},
    };
    for (const TInlineCase& c : Cases)
    {
        SCOPED_TRACE(c.Item);
        // Many rows share the same item text, so the action's number is needed to tell which row
        // failed.
        SCOPED_TRACE(int(c.Action));
        // Each row gets its own document, so no edit or state carries over to the next one.
        const TEditDoc D(cVoice, {QString::fromUtf8(c.Item)});
        ASSERT_EQ(D->Attach_GetCount(), 1);
        TrecZvk4ABCTextReplaceItem Item;
        // The operator ->* needs the raw pointer, and the parentheses are required because a call
        // binds tighter than ->*. Index 0 is the only symbol, as asserted above.
        const bool bDone = (D.Model.get()->*c.Edit)(0, c.Action, Item);
        EXPECT_EQ(bDone, c.Result != nullptr);
        if (!bDone)
        {
            // A refusal must also leave the replacement invalid, so a caller that overlooks the
            // return value has nothing to apply.
            EXPECT_TRUE(Item.IsInvalid());
            continue;
        }
        EXPECT_EQ(Recompiled(D, {Item}), QString::fromUtf8(c.Result));
    }
}

TEST(AttachInlineEditsTest, HighlightFormsNeedTheirKindHighlighted)
{
    // Index 0 is the text and 1 the dynamic, so moving the highlight between them changes which
    // edit is accepted.
    TEditDoc D(cVoice, {QString::fromUtf8(cText), QString::fromUtf8(cDynamic)});
    ASSERT_EQ(D->Attach_GetCount(), 2);
    TrecZvk4ABCTextReplaceItem Item;
    // With no highlight yet, even the edit for a kind that is present is refused.
    EXPECT_FALSE(D->CanInlineEditAttachText_Highlight(aticaMoveUp_Small, Item));
    D->Highlight_SetToAttach(1);
    EXPECT_FALSE(D->CanInlineEditAttachText_Highlight(aticaMoveUp_Small, Item));
    ASSERT_TRUE(D->CanInlineEditAttachDynamic_Highlight(aticaMoveUp_Small, Item));
    // The range shows that the edit took the highlighted item and not simply the first one in the
    // section.
    EXPECT_EQ(Item.TextRange, D->Attachments_GetABCTextRange(1));
    D->Highlight_SetToAttach(0);
    EXPECT_TRUE(D->CanInlineEditAttachText_Highlight(aticaMoveUp_Small, Item));
    // The document has no often mark or extend symbol, and these calls must not fall back to the
    // highlighted text.
    EXPECT_FALSE(D->CanInlineEditAttachOften_Highlight(aticaMoveUp_Small, Item));
    EXPECT_FALSE(D->CanInlineEditAttachExtend_Highlight(aticaMoveUp_Small, Item));
}

TEST(AttachInlineEditsTest, ResizeKeepsTheOtherEnd)
{
    struct TCase
    {
        const char* Label;
        QString Item;
        TZvk4SymbolResizeType End;
        float Delta;
        QString Result; // empty: refused
    };
    // Expected offset changes. X7 is the whole 10 - 3 = 7 that a dynamic loses at its left end. X2
    // is half of a change of 4, for symbols placed by their centre. Y2 is the whole 2 that a
    // vertical wave line gains at its top. XR is half of the 6 that a line loses when it goes from
    // 10 to its least length of 4.
    const float X7 = WorldToCoef_X(7.0f);
    const float X2 = 0.5f * WorldToCoef_X(4.0f);
    const float Y2 = WorldToCoef_Y(2.0f);
    const float XR = 0.5f * WorldToCoef_X(6.0f);
    const QString Tail = QStringLiteral(", {}, [], $FF000000, True, False, DrawOrderNormal");
    // Builds an item around a given offset and content. Tail is captured by reference, so it has
    // to be declared before this and live as long as the lambda is used.
    const auto Text = [&](float X, float Y, const QString& AContent)
    { return QStringLiteral("Text@1,1(%1,%2) = Default, %3").arg(Coef(X), Coef(Y), AContent) + Tail; };
    // A positive delta lengthens the symbol whichever end is dragged, and a negative one shortens
    // it. The offset then changes so that the other end stays put: by half the change for a symbol
    // placed by its centre, by the whole change or not at all for one placed by an end. A solid
    // line of 10 with delta -9 stops at 4, so its centre moves by half of 6 and not half of 9.
    // When the length would not change at all, the resize is refused.
    const TCase Cases[] = {
        {"a dynamic of 10 dragged left by -8 stops at 3, its right end kept",
         QStringLiteral("Dynamic@1,1(0.50,1.70) = 10.00, False, False, False, $FF000000, True"), srtToLeft, -8.0f,
         QStringLiteral("Dynamic@1,1(%1,1.70) = 3.00, False, False, False, $FF000000, True").arg(Coef(0.5f + X7))},
        {"a dynamic's right end moves no offset",
         QStringLiteral("Dynamic@1,1(0.50,1.70) = 10.00, False, False, False, $FF000000, True"), srtToRight, 5.0f,
         QStringLiteral("Dynamic@1,1(0.50,1.70) = 15.00, False, False, False, $FF000000, True")},
        {"a dynamic has no top end", QStringLiteral("Dynamic@1,1(0.50,1.70) = 10.00, False, False, False, $FF000000, True"),
         srtToTop, 5.0f, QString()},
        {"a solid line's right end +4 moves the centre half of it", Text(0.0f, -2.5f, QStringLiteral("{slh:12.0}")),
         srtToRight, 4.0f, Text(X2, -2.5f, QStringLiteral("{slh:16.0}"))},
        {"a solid line's left end +4 moves the centre the other way", Text(0.0f, -2.5f, QStringLiteral("{slh:12.0}")),
         srtToLeft, 4.0f, Text(-X2, -2.5f, QStringLiteral("{slh:16.0}"))},
        {"a solid line stops at 4", Text(0.0f, -2.5f, QStringLiteral("{slh:10.0}")), srtToRight, -9.0f,
         Text(-XR, -2.5f, QStringLiteral("{slh:4.0}"))},
        {"a line at its least size is not shortened", Text(0.0f, -2.5f, QStringLiteral("{slh:4.0}")), srtToRight,
         -2.0f, QString()},
        {"the top end of a vertical wave line +2 moves it up",
         Text(0.0f, -2.5f, QStringLiteral("{wlv:15.0,1}")), srtToTop, 2.0f,
         Text(0.0f, -2.5f - Y2, QStringLiteral("{wlv:17.0,0}"))},
        {"the bottom end of a vertical wave line does not move it",
         Text(0.0f, -2.5f, QStringLiteral("{wlv:15.0,1}")), srtToBottom, 2.0f,
         Text(0.0f, -2.5f, QStringLiteral("{wlv:17.0,0}"))},
        {"a vertical wave line has no left end", Text(0.0f, -2.5f, QStringLiteral("{wlv:15.0,1}")), srtToLeft, 2.0f,
         QString()},
        {"a rectangle's width, its height and style kept",
         Text(0.0f, -2.5f, QStringLiteral("{rct:10.0,5.0,True,False,1,0.20}")), srtToRight, 4.0f,
         Text(X2, -2.5f, QStringLiteral("{rct:14.0,5.0,True,False,1,0.20}"))},
        {"an inside-measure symbol keeps type and text",
         Text(0.0f, -2.5f, QStringLiteral("{ims:1,10.0,x}")), srtToLeft, 4.0f,
         Text(-X2, -2.5f, QStringLiteral("{ims:1,14.0,x}"))},
        {"a wave line turned upright keeps its written form, its ends across the bounds",
         Text(0.0f, -2.5f, QStringLiteral("{wlv:15.0,0}")).replace(QStringLiteral("{}"),
                                                                QStringLiteral("{1.00, 1.00, False, False, Rotate90}")),
         srtToRight, 4.0f,
         Text(X2, -2.5f, QStringLiteral("{wlv:19.0,0}")).replace(QStringLiteral("{}"),
                                                              QStringLiteral("{1.00, 1.00, False, False, Rotate90}"))},
        {"a horizontal general line moves half the delta", Text(0.0f, -2.5f, GeneralLine(false, 12.0f)), srtToLeft,
         4.0f, Text(-X2, -2.5f, GeneralLine(false, 16.0f))},
        {"an upright general line keeps its form; its top end moves it up half the delta",
         Text(0.0f, -2.5f, GeneralLine(true, 20.0f)), srtToTop, 4.0f,
         Text(0.0f, -2.5f - 0.5f * WorldToCoef_Y(4.0f), GeneralLine(true, 24.0f))},
        {"an upright general line has no right end", Text(0.0f, -2.5f, GeneralLine(true, 20.0f)), srtToRight, 4.0f,
         QString()},
        {"a plain text is not resized", Text(0.0f, -2.5f, QStringLiteral("abc")), srtToRight, 4.0f, QString()},
        {"no length change is no resize", Text(0.0f, -2.5f, QStringLiteral("{slh:12.0}")), srtToRight, 0.0f,
         QString()},
        {"an attached arc is resized by its own kind's edit",
         QStringLiteral("Arc@1,1(0.00,-1.60) = Full,0,10.00,10.00,0,False,0,False,$FF000000,True"), srtToRight, 4.0f,
         QStringLiteral("Arc@1,1(0.00,-1.60) = Full,0,14.00,14.00,0,False,0,False,$FF000000,True")},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Label);
        const TEditDoc D(cVoice, {c.Item});
        ASSERT_EQ(D->Attach_GetCount(), 1);
        TrecZvk4SymbolResizeInfo Info;
        Info.Initialize(c.End, c.Delta);
        // Declared inside the loop, so an empty list after a refusal shows that this call added
        // nothing.
        TZvk4ABCTextReplaceItems Items;
        const bool bDone = D->CanResizeAttachmentsSymbol(0, Info, Items);
        EXPECT_EQ(bDone, !c.Result.isEmpty());
        if (bDone)
        {
            // The resize must come as one replacement that carries both the new length and the new
            // offset; a length written without its offset would move the end that should stay.
            ASSERT_EQ(Items.size(), 1);
            EXPECT_EQ(Recompiled(D, Items), c.Result);
        }
        else
            EXPECT_TRUE(Items.isEmpty());
    }
}

// A line-like often mark is scaled so that the dragged end moves by the delta.
TEST(AttachInlineEditsTest, ResizeScalesLineMarks)
{
    // The vertical scale starts at 3 and not 1, which shows that a resize multiplies the existing
    // scale and does not set it from the length alone.
    const TEditDoc D(cVoice, {QStringLiteral("Often@1,1(0.00,-1.70) = LineVert, {1.00, 3.00}"),
                              QStringLiteral(R"(Extend@1,3(0.00,-2.50) = {{\xF0D4}})")});
    ASSERT_EQ(D->Attach_GetCount(), 2);
    // The length is measured on the laid out symbol, so the test does not depend on the mark's
    // actual size. It must be above zero, as the scale factor is worked out from it.
    const float OftenLength = D->Attach_GetSymbol(0)->Bounds().Height;
    ASSERT_GT(OftenLength, 0.0f);
    TrecZvk4SymbolResizeInfo Info;
    TZvk4ABCTextReplaceItems Items;
    // The top end of the vertical mark: Sy grows by the length's factor, Y moves up by the delta.
    Info.Initialize(srtToTop, OftenLength);
    // The delta equals the present length, so the length doubles and Sy goes from 3 to 3 * 2 = 6.
    ASSERT_TRUE(D->CanResizeAttachmentsSymbol(0, Info, Items));
    // The document is kept in a variable because the item pointer taken from it below points into
    // it.
    const TEditDoc After = D.AppliedDoc(Items);
    EXPECT_EQ(After.Doc->GetInvalidLinesCount(), 0);
    const auto* Often = After->Attachments_GetItemPtr_FromAttachmentsIndex(0);
    ASSERT_TRUE(Often);
    EXPECT_NEAR(Often->Often.Transform.Sy, 6.0f, 0.01f);
    // The offset is written with two decimals, which can be off by up to 0.005; the tolerance of
    // 0.006 lies just above that.
    EXPECT_NEAR(Often->Header.OffsetCoef.Y, -1.7f - WorldToCoef_Y(OftenLength), 0.006f);
    // Its bottom end keeps the offset; it has no left end.
    Info.Initialize(srtToBottom, OftenLength);
    // D itself was not changed by the first resize, so this one starts again from scale 3 and
    // offset -1.7.
    ASSERT_TRUE(D->CanResizeAttachmentsSymbol(0, Info, Items));
    EXPECT_NEAR(D.AppliedDoc(Items)->Attachments_GetItemPtr_FromAttachmentsIndex(0)->Header.OffsetCoef.Y, -1.7f,
                0.006f);
    Info.Initialize(srtToLeft, 1.0f);
    // A vertical mark can only be dragged along its length, so a sideways end is refused even with
    // a valid delta.
    EXPECT_FALSE(D->CanResizeAttachmentsSymbol(0, Info, Items));
    // An extend glyph that is no line is not resized.
    Info.Initialize(srtToRight, 1.0f);
    EXPECT_FALSE(D->CanResizeAttachmentsSymbol(1, Info, Items));
}

// A beat drawing grows by its half-beat width: the drag's delta in millimetres on its total width.
TEST(AttachInlineEditsTest, ResizeWidensABeatDrawing)
{
    // The drawing is written to text by its own type and placed as the content of a text item, so
    // the document sees it as it would any other attached text.
    TrecBeatDrawingData Data;
    Data.SetToDefault();
    Data.DurationArray_16th = {4, 4};
    const QString Item = QStringLiteral("Text@1,1(0.00,3.00) = Default, %1, {}, [], $FF000000, True, False, DrawOrderNormal")
                             .arg(Data.ToABCText());
    const TEditDoc D(cVoice, {Item});
    TrecBeatDrawingData Read;
    // The width is taken from the compiled item and not from Data, so rounding in the written form
    // is already part of the starting value.
    ASSERT_TRUE(D->Attach_IsAttachText_BeatDrawing(0, Read));
    const float Width = Read.GetTotalWidth_mm();
    ASSERT_GT(Width, 1.0f);
    TrecZvk4SymbolResizeInfo Info;
    // The delta equals the whole width, so the drawing should become twice as wide.
    Info.Initialize(srtToRight, Width);
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->CanResizeAttachmentsSymbol(0, Info, Items));
    const TEditDoc After = D.AppliedDoc(Items);
    EXPECT_EQ(After.Doc->GetInvalidLinesCount(), 0);
    ASSERT_TRUE(After->Attach_IsAttachText_BeatDrawing(0, Read));
    // The new width passes through a coefficient with two decimals that is multiplied out again,
    // so the tolerance is wider than for an offset.
    EXPECT_NEAR(Read.GetTotalWidth_mm(), 2.0f * Width, 0.05f);
    // The item starts at X 0.00, so the new offset is the movement itself: half of the added
    // width, which keeps the left end in place.
    EXPECT_NEAR(After->Attachments_GetItemPtr_FromAttachmentsIndex(0)->Header.OffsetCoef.X,
                0.5f * WorldToCoef_X(Width), 0.006f);
    // Shrunk to nothing it keeps 1 mm (as near as the written width coefficient's two decimals go).
    Info.Initialize(srtToLeft, -2.0f * Width);
    // The delta would give Width - 2 * Width, a negative width. The edit still succeeds and stops
    // at the least width, where a plain line already at its least length is refused.
    ASSERT_TRUE(D->CanResizeAttachmentsSymbol(0, Info, Items));
    // The temporary document lives until the end of this statement, which is enough because Read
    // receives its own data.
    ASSERT_TRUE(D.AppliedDoc(Items)->Attach_IsAttachText_BeatDrawing(0, Read));
    EXPECT_NEAR(Read.GetTotalWidth_mm(), 1.0f, 0.1f);
}
