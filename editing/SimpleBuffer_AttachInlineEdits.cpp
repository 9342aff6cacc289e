// Inline steps of a highlighted attachment (move, scale, rotate, mirror, lengthen a dynamic)
// and the resizing of line-like attachments by one dragged end. Every edit rewrites the whole
// ".Attachments" item, found through the attachment's parse information.

#include "model/TZvk4SimpleBuffer.h"

#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TrecBeatDrawingData.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4SymbolAttachArc.h"
#include "symbols/TZvk4SymbolAttachExtend.h"
#include "symbols/TZvk4SymbolAttachFangZi.h"
#include "symbols/TZvk4SymbolAttachOften.h"

#include <cmath>

namespace
{

// The steps serve two measures: the header offset, in digit widths or heights, and the scale
// factors. A small step thus moves by 0.1 or changes a scale by 0.1.
constexpr float cSmallStep = 0.1f;
constexpr float cLargeStep = 1.0f;
// In degrees: six small turns make one large one.
constexpr float cSmallAngle = 15.0f;
constexpr float cLargeAngle = 90.0f;
// A scale has to be greater than this after a step, or the step is refused.
constexpr float cMinScale = 0.01f;
// A dynamic that a step leaves at or below this length is set to it; unlike a scale that gets too
// small, this does not refuse the step.
constexpr float cMinDynamicLength = 3.0f;

// The least sizes a resize leaves (world units; millimetres for beat drawings).
constexpr float cMinSize_Dynamic = 3.0f;
// Shared by the wave, solid and general lines, rectangles, arcs written as text, symbols inside a
// measure and scattered texts.
constexpr float cMinSize_Line = 4.0f;
constexpr float cMinSize_BeatDrawing = 1.0f;
constexpr float cMinSize_Arc = 2.0f;
constexpr float cMinSize_FangZi = 5.0f;
constexpr float cMinSize_Brace = 4.0f;

// Names the member of the item that a step works on. A new kind needs its case in ApplyInlineStep,
// CheckInlineLimits and ItemIsKind; the last two end in false for a kind they do not list.
enum TInlineKind
{
    ikText,
    ikExtend,
    ikOften,
    ikDynamic,
};

// Lists the small actions only. Any action not named here counts as large, so a new small action
// has to be added or it will move by the large step.
bool IsSmall(TZvk4InlineChangeAction A)
{
    switch (A)
    {
    case aticaMoveUp_Small:
    case aticaMoveDown_Small:
    case aticaMoveLeft_Small:
    case aticaMoveRight_Small:
    case aticaSizeXY_Enlarge_Small:
    case aticaSizeXY_Narrow_Small:
    case aticaSizeX_Enlarge_Small:
    case aticaSizeX_Narrow_Small:
    case aticaSizeY_Enlarge_Small:
    case aticaSizeY_Narrow_Small:
    case aticaRotate_Clockwise_Small:
    case aticaRotate_CounterClockwise_Small:
        return true;
    default:
        return false;
    }
}

// The scale floor of texts and often marks: a scale of 0.01 or less is no scale.
bool ScaleTooSmall(float AScale)
{
    // The sign test catches what fabs lets through: -0.5 has a magnitude well above the floor but
    // is refused all the same.
    return AScale < 0.0f || std::fabs(AScale) <= cMinScale;
}

// One step of AAction on the item of kind AKind; false when the kind refuses the action.
bool ApplyInlineStep(TInlineKind AKind, TZvk4InlineChangeAction AAction, TrecZvk4SectionItem_Attachments& AItem)
{
    // Worked out for every action, though only moves and scale changes use it; turns and the
    // length of a dynamic have amounts of their own.
    const float step = IsSmall(AAction) ? cSmallStep : cLargeStep;
    TrecZvk4SymbolTransform2* transform = nullptr;
    switch (AKind)
    {
    case ikText: transform = &AItem.Text.Transform; break;
    case ikExtend: transform = &AItem.Extend.Transform; break;
    case ikOften: transform = &AItem.Often.Transform; break;
    // A dynamic has a length in place of a transform, so the pointer stays null. Each case below
    // that uses it must first turn this kind away or handle it separately.
    case ikDynamic: break;
    }
    // The offset lies in the header that all kinds share, so the moves work for each of them. Y
    // grows downwards, hence the minus for up.
    TGPPointF& offset = AItem.Header.OffsetCoef;
    switch (AAction)
    {
    case aticaMoveUp_Small:
    case aticaMoveUp_Large:
        offset.Y -= step;
        return true;
    case aticaMoveDown_Small:
    case aticaMoveDown_Large:
        offset.Y += step;
        return true;
    case aticaMoveLeft_Small:
    case aticaMoveLeft_Large:
        offset.X -= step;
        return true;
    case aticaMoveRight_Small:
    case aticaMoveRight_Large:
        offset.X += step;
        return true;
    case aticaSizeXY_Enlarge_Small:
    case aticaSizeXY_Enlarge_Large:
    case aticaSizeXY_Narrow_Small:
    case aticaSizeXY_Narrow_Large:
    {
        if (!transform)
            return false;
        const bool bEnlarge = AAction == aticaSizeXY_Enlarge_Small || AAction == aticaSizeXY_Enlarge_Large;
        // The step is added, not multiplied, and equally to both factors, so unequal scales change
        // their proportion: 2.0 by 1.0 becomes 3.0 by 2.0 after a large step.
        transform->Sx += bEnlarge ? step : -step;
        transform->Sy += bEnlarge ? step : -step;
        return true;
    }
    case aticaSizeX_Enlarge_Small:
    case aticaSizeX_Enlarge_Large:
    case aticaSizeX_Narrow_Small:
    case aticaSizeX_Narrow_Large:
    {
        const bool bEnlarge = AAction == aticaSizeX_Enlarge_Small || AAction == aticaSizeX_Enlarge_Large;
        // This branch must come before the use of transform below, which is null for a dynamic and
        // set for the three other kinds.
        if (AKind == ikDynamic)
        {
            // A dynamic grows in whole units: 1 or 10.
            const float delta = IsSmall(AAction) ? 1.0f : 10.0f;
            // The length may fall below its least value here; CheckInlineLimits lifts it again.
            // From 12, a large narrowing gives 2, which is then written as 3.
            AItem.ADynamic.Length += bEnlarge ? delta : -delta;
            return true;
        }
        transform->Sx += bEnlarge ? step : -step;
        return true;
    }
    case aticaSizeY_Enlarge_Small:
    case aticaSizeY_Enlarge_Large:
    case aticaSizeY_Narrow_Small:
    case aticaSizeY_Narrow_Large:
    {
        if (!transform)
            return false;
        const bool bEnlarge = AAction == aticaSizeY_Enlarge_Small || AAction == aticaSizeY_Enlarge_Large;
        transform->Sy += bEnlarge ? step : -step;
        return true;
    }
    case aticaRotate_Clockwise_Large:
    case aticaRotate_CounterClockwise_Large:
    case aticaRotate_Clockwise_Small:
    case aticaRotate_CounterClockwise_Small:
    {
        // An often mark has a transform but takes no turn and no mirroring, so the test goes by
        // kind and not by the pointer. It also keeps out the dynamic with its null pointer.
        if (AKind != ikText && AKind != ikExtend)
            return false;
        const float angle = IsSmall(AAction) ? cSmallAngle : cLargeAngle;
        const bool bClockwise = AAction == aticaRotate_Clockwise_Large || AAction == aticaRotate_Clockwise_Small;
        // A positive angle turns clockwise.
        transform->Rotate.AdjustAngle(bClockwise ? angle : -angle);
        return true;
    }
    case aticaMirror:
        if (AKind != ikText && AKind != ikExtend)
            return false;
        transform->bMirror = !transform->bMirror;
        return true;
    case aticaRotate180:
    case aticaRotate180AndMirror:
        if (AKind == ikExtend)
            return true;
        if (AKind != ikText)
            return false;
        transform->Rotate.AdjustAngle(180.0f);
        if (AAction == aticaRotate180AndMirror)
            transform->bMirror = !transform->bMirror;
        return true;
    // For the kinds that accept it, true means that an item is still written, with the values it
    // already had. Often marks and dynamics refuse instead.
    default:
        // The length steps and no action leave texts and extend symbols as they are.
        return AKind == ikText || AKind == ikExtend;
    }
}

// The kind's limits after a step; false when the result is refused.
bool CheckInlineLimits(TInlineKind AKind, TrecZvk4SectionItem_Attachments& AItem)
{
    switch (AKind)
    {
    case ikText:
        // A large narrowing of a text at scale 1.0 gives 0 and is refused here; from 1.5 it gives
        // 0.5 and passes. Both factors are tested, even if the action changed only one.
        return !ScaleTooSmall(AItem.Text.Transform.Sx) && !ScaleTooSmall(AItem.Text.Transform.Sy);
    case ikOften:
        return !ScaleTooSmall(AItem.Often.Transform.Sx) && !ScaleTooSmall(AItem.Often.Transform.Sy);
    case ikDynamic:
        // Corrects the item instead of refusing it, which is why the item is passed by reference.
        // Narrowing a dynamic already at 3 therefore succeeds and leaves it at 3.
        if (AItem.ADynamic.Length <= cMinDynamicLength)
            AItem.ADynamic.Length = cMinDynamicLength;
        return true;
    case ikExtend:
        return true;
    }
    return false;
}

bool ItemIsKind(const TrecZvk4SectionItem_Attachments& AItem, TInlineKind AKind)
{
    switch (AKind)
    {
    case ikText: return AItem.IsText();
    case ikExtend: return AItem.IsExtend();
    case ikOften: return AItem.IsOften();
    case ikDynamic: return AItem.IsAttachDynamic();
    }
    return false;
}

// Half (or all) of a length change as an offset change, in digit widths or heights.
float HalfX(float ADelta) { return 0.5f * WorldToCoef_X(ADelta); }
float HalfY(float ADelta) { return 0.5f * WorldToCoef_Y(ADelta); }

// The left end moves the item's centre the other way.
float CentredShiftX(const TrecZvk4SymbolResizeInfo& AInfo)
{
    // With a delta of 10, pulling the right end moves the centre right by the offset for 5 units,
    // and pulling the left end moves it left by as much. In both cases the opposite end stays in
    // place.
    return AInfo.ResizeType == srtToLeft ? -HalfX(AInfo.LengthDelta) : HalfX(AInfo.LengthDelta);
}

bool IsHorzEnd(const TrecZvk4SymbolResizeInfo& AInfo)
{
    return AInfo.ResizeType == srtToLeft || AInfo.ResizeType == srtToRight;
}

bool IsVertEnd(const TrecZvk4SymbolResizeInfo& AInfo)
{
    return AInfo.ResizeType == srtToTop || AInfo.ResizeType == srtToBottom;
}

// The delta cut so that the size L + delta stays above the least size M.
float LimitedDelta(float ALength, float ADelta, float AMinSize)
{
    float size = ALength + ADelta;
    // With a length of 10, a delta of -9 and a least size of 4, the size of 1 becomes 4 and the
    // delta returned is -6. The result can also be positive: a length of 2 with a delta of 0 gives
    // 2, so a symbol below its least size is brought up to it.
    if (size <= AMinSize)
        size = AMinSize;
    return size - ALength;
}

} // namespace

// --- inline steps ------------------------------------------------------------------------------------

namespace
{

// The common path of the four public inline methods: find the item, step a copy, test the limits
// and write the whole item over its range. The buffer itself is not changed; the caller gets the
// replacement to apply.
bool InlineEdit(const TZvk4SimpleBuffer& ABuffer, int AAttachIndex, TInlineKind AKind, TZvk4InlineChangeAction AAction,
                TrecZvk4ABCTextReplaceItem& TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4SectionItem_Attachments* p = ABuffer.Attachments_GetItemPtr_FromAttachIndex(AAttachIndex);
    // The kind is tested before any step, since ApplyInlineStep reaches into the member for AKind
    // without asking the item again.
    if (!p || !ItemIsKind(*p, AKind))
        return false;
    const TQXRange range = ABuffer.GetABCTextRangeFromAttachIndex(AAttachIndex, TGPPointF(0.0f, 0.0f));
    // Without a range there is nothing to replace in the document, so the edit ends before any
    // work on a copy.
    if (range.IsInvalidOrEmpty())
        return false;
    TrecZvk4SectionItem_Attachments item = *p;
    // The order is fixed: limits are judged on the stepped values, and for a dynamic the check may
    // still adjust the copy before it is written.
    if (!ApplyInlineStep(AKind, AAction, item) || !CheckInlineLimits(AKind, item))
        return false;
    TextReplaceItem.InitializeForReplace(range, item.ToABCText());
    return true;
}

} // namespace

bool TZvk4SimpleBuffer::CanInlineEditAttachText(int AAttachText, TZvk4InlineChangeAction Action,
                                                TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    // The wrappers differ only in the kind they pass. An index that belongs to another kind of
    // attachment is refused by InlineEdit, not reinterpreted.
    return InlineEdit(*this, AAttachText, ikText, Action, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanInlineEditAttachExtend(int AAttachExtend, TZvk4InlineChangeAction Action,
                                                  TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    return InlineEdit(*this, AAttachExtend, ikExtend, Action, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanInlineEditAttachOften(int AAttachOften, TZvk4InlineChangeAction Action,
                                                 TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    return InlineEdit(*this, AAttachOften, ikOften, Action, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanInlineEditAttachDynamic(int AAttachDynamic, TZvk4InlineChangeAction Action,
                                                   TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    return InlineEdit(*this, AAttachDynamic, ikDynamic, Action, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanInlineEditAttachText_Highlight(TZvk4InlineChangeAction Action,
                                                          TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    // Needed here because the kind test may end the expression before the called method gets to
    // clear the item.
    TextReplaceItem.SetToInvalid();
    return Highlight_IsAttachText() && CanInlineEditAttachText(Highlight_GetAttachIndex(), Action, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanInlineEditAttachExtend_Highlight(TZvk4InlineChangeAction Action,
                                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    return Highlight_IsAttachExtend() && CanInlineEditAttachExtend(Highlight_GetAttachIndex(), Action, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanInlineEditAttachOften_Highlight(TZvk4InlineChangeAction Action,
                                                           TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    return Highlight_IsAttachOften() && CanInlineEditAttachOften(Highlight_GetAttachIndex(), Action, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanInlineEditAttachDynamic_Highlight(TZvk4InlineChangeAction Action,
                                                             TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    // As with the other highlight methods, the kind is tested first, so the highlighted index is
    // asked for only when it belongs to a dynamic.
    TextReplaceItem.SetToInvalid();
    return Highlight_IsAttachDynamic() &&
           CanInlineEditAttachDynamic(Highlight_GetAttachIndex(), Action, TextReplaceItem);
}

// --- resizing ----------------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanResizeAttachmentsSymbol(int AAttachments, TrecZvk4SymbolResizeInfo ResizeInfo,
                                                   TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    // Cleared first, so that a refusal by the tests below leaves an empty list and no entry from
    // an earlier call.
    TextReplaceItems.clear();
    const TrecZvk4SectionItem_Attachments* p = Attachments_GetItemPtr_FromAttachIndex(AAttachments);
    if (!ResizeInfo.IsValid() || !p)
        return false;
    using TResize = bool (TZvk4SimpleBuffer::*)(int, const TrecZvk4SymbolResizeInfo&,
                                                TrecZvk4ABCTextReplaceItem&) const;
    // The chain below picks the method, the present length and the least size for the kind; the
    // call itself happens once, at the end. A kind that matches nothing leaves this null and is
    // refused.
    TResize resize = nullptr;
    // Only the length is used from what the kind tests fill in, to limit the delta. The other
    // variables are there because the tests ask for them; the chosen method reads the values again
    // for itself.
    float length = 0.0f;
    float minSize = -1.0f; // no least size
    bool bVert = false;
    int waveType = 0;
    TZvk4GeneralLineType lineType = gltSolidLine;
    QString text;
    TZvk4FangZiTextPos textPos = fztpStart;
    bool bDown = false;
    TGPSizeF rectSize;
    bool bDashed = false;
    bool bFilled = false;
    int corner = 0;
    float strokeWidth = 0.0f;
    int arcStyle = 0;
    int imsType = 0;
    QStringList strings;
    TrecBeatDrawingData beat;
    if (Attach_IsAttachDynamic(AAttachments))
    {
        // The length comes from the parsed item here and for a brace. Arcs and FangZi marks are
        // asked for it through their symbol, and the texts through their kind tests.
        length = p->ADynamic.Length;
        minSize = cMinSize_Dynamic;
        resize = &TZvk4SimpleBuffer::CanResizeAttachmentsSymbol_AttachDynamic;
    }
    else if (Attach_IsAttachArc(AAttachments))
    {
        const auto* arc = dynamic_cast<const TZvk4SymbolAttachArc*>(Attach_GetSymbol(AAttachments));
        // The cast gives null if the symbol is of another class; the length then counts as 0.
        length = arc ? arc->Length() : 0.0f;
        minSize = cMinSize_Arc;
        resize = &TZvk4SimpleBuffer::CanResizeAttachmentsSymbol_AttachArc;
    }
    else if (Attach_IsAttachFangZi(AAttachments))
    {
        const auto* fangZi = dynamic_cast<const TZvk4SymbolAttachFangZi*>(Attach_GetSymbol(AAttachments));
        length = fangZi ? fangZi->Length() : 0.0f;
        minSize = cMinSize_FangZi;
        resize = &TZvk4SimpleBuffer::CanResizeAttachmentsSymbol_AttachFangZi;
    }
    else if (Attach_IsAttachBrace(AAttachments))
    {
        length = p->Brace.BracketLength;
        minSize = cMinSize_Brace;
        resize = &TZvk4SimpleBuffer::CanResizeAttachmentsSymbol_AttachBrace;
    }
    else if (Attach_IsAttachBranch(AAttachments))
        return CanResizeAttachmentsSymbol_AttachBranch(AAttachments, ResizeInfo, TextReplaceItems);
    else if (Attach_IsAttachText_WaveLine(AAttachments, bVert, length, waveType))
    {
        // This test stands before the one for general lines, so a line that both accept is handled
        // as a wave line. The wave method then passes on those written in the general form.
        minSize = cMinSize_Line;
        resize = &TZvk4SimpleBuffer::CanResizeAttachmentsSymbol_AttachText_WaveLine;
    }
    else if (Attach_IsAttachText_SolidLine(AAttachments, bVert, length))
    {
        minSize = cMinSize_Line;
        resize = &TZvk4SimpleBuffer::CanResizeAttachmentsSymbol_AttachText_SolidLine;
    }
    else if (Attach_IsAttachText_GeneralLine(AAttachments, lineType, bVert, length, text, textPos, bDown))
    {
        minSize = cMinSize_Line;
        resize = &TZvk4SimpleBuffer::CanResizeAttachmentsSymbol_AttachText_GeneralLine;
    }
    else if (Attach_IsAttachText_Rectangle(AAttachments, rectSize, bDashed, bFilled, corner, strokeWidth))
    {
        // Only the width takes part in a resize, so the least size holds for the width and the
        // height is left alone.
        length = rectSize.Width;
        minSize = cMinSize_Line;
        resize = &TZvk4SimpleBuffer::CanResizeAttachmentsSymbol_AttachText_Rectangle;
    }
    else if (Attach_IsAttachText_Arc(AAttachments, length, arcStyle))
    {
        minSize = cMinSize_Line;
        resize = &TZvk4SimpleBuffer::CanResizeAttachmentsSymbol_AttachText_Arc;
    }
    else if (Attach_IsAttachText_InsideMeasureSymbol(AAttachments, imsType, length, text))
    {
        minSize = cMinSize_Line;
        resize = &TZvk4SimpleBuffer::CanResizeAttachmentsSymbol_AttachText_InsideMeasureSymbol;
    }
    else if (Attach_IsAttachText_ScatterText(AAttachments, length, strings))
    {
        minSize = cMinSize_Line;
        resize = &TZvk4SimpleBuffer::CanResizeAttachmentsSymbol_AttachText_ScatterText;
    }
    else if (Attach_IsAttachText_BeatDrawing(AAttachments, beat))
    {
        // The total width is in millimetres, and so is the least size it is compared with.
        length = beat.GetTotalWidth_mm();
        minSize = cMinSize_BeatDrawing;
        resize = &TZvk4SimpleBuffer::CanResizeAttachmentsSymbol_AttachText_BeatDrawing;
    }
    else if (Attach_IsAttachOften(AAttachments))
        resize = &TZvk4SimpleBuffer::CanResizeAttachmentsSymbol_AttachOften;
    else if (Attach_IsAttachExtend(AAttachments))
        resize = &TZvk4SimpleBuffer::CanResizeAttachmentsSymbol_AttachExtend;
    if (!resize)
        return false;
    // Often marks and extend symbols keep the -1 from above and so get their delta unchanged.
    // ResizeInfo is passed by value, which lets it be altered here without touching the caller's
    // copy.
    if (minSize >= 0.0f)
        ResizeInfo.LengthDelta = LimitedDelta(length, ResizeInfo.LengthDelta, minSize);
    TrecZvk4ABCTextReplaceItem item;
    // The limit above is applied only on this path. The methods for the single kinds add
    // LengthDelta as they get it, so a direct caller has to limit it beforehand.
    if (!(this->*resize)(AAttachments, ResizeInfo, item))
        return false;
    TextReplaceItems.append(item);
    return true;
}

namespace
{

// The item of an attachment whose kind AIsKind accepts, and its whole range; nullptr otherwise.
const TrecZvk4SectionItem_Attachments* ResizeTarget(const TZvk4SimpleBuffer& ABuffer, int AAttachIndex,
                                                    const TrecZvk4SymbolResizeInfo& AInfo, TQXRange& ARange)
{
    // Gathers the tests that the resize methods share. ARange is set only once an item has been
    // found, so it counts only when the result is not null.
    if (!AInfo.IsValid())
        return nullptr;
    const TrecZvk4SectionItem_Attachments* p = ABuffer.Attachments_GetItemPtr_FromAttachIndex(AAttachIndex);
    if (!p)
        return nullptr;
    ARange = ABuffer.Attachments_GetABCTextRange(AAttachIndex);
    // The pointer leads to the buffer's own parsed item, so each caller copies the item before
    // changing it.
    return ARange.IsInvalidOrEmpty() ? nullptr : p;
}

bool WriteItem(const TQXRange& ARange, const TrecZvk4SectionItem_Attachments& AItem,
               TrecZvk4ABCTextReplaceItem& TextReplaceItem)
{
    // The item is written out whole, header included, which is how a changed offset and a changed
    // length reach the document in one replacement.
    TextReplaceItem.InitializeForReplace(ARange, AItem.ToABCText());
    return true;
}

} // namespace

bool TZvk4SimpleBuffer::CanResizeAttachmentsSymbol_AttachDynamic(int AAttachments,
                                                                 const TrecZvk4SymbolResizeInfo& ResizeInfo,
                                                                 TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    TQXRange range;
    const TrecZvk4SectionItem_Attachments* p = ResizeTarget(*this, AAttachments, ResizeInfo, range);
    if (!p || !p->IsAttachDynamic() || !IsHorzEnd(ResizeInfo))
        return false;
    TrecZvk4SectionItem_Attachments item = *p;
    item.ADynamic.Length += ResizeInfo.LengthDelta;
    // The offset moves by the full delta, not by half, so the item is placed by its left end.
    // Pulling the left end out by 5 adds 5 to the length and moves the start left by 5; pulling
    // the right end leaves the offset alone.
    if (ResizeInfo.ResizeType == srtToLeft)
        item.Header.OffsetCoef.X -= WorldToCoef_X(ResizeInfo.LengthDelta);
    return WriteItem(range, item, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanResizeAttachmentsSymbol_AttachExtend(int AAttachments,
                                                                const TrecZvk4SymbolResizeInfo& ResizeInfo,
                                                                TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    TQXRange range;
    const TrecZvk4SectionItem_Attachments* p = ResizeTarget(*this, AAttachments, ResizeInfo, range);
    // The symbol is needed besides the item because the drawn length is taken from it; the item
    // supplies the scale.
    auto* symbol = dynamic_cast<TZvk4SymbolAttachExtend*>(Attach_GetSymbol(AAttachments));
    if (!p || !p->IsExtend() || !symbol || !IsHorzEnd(ResizeInfo))
        return false;
    bool bVert = false;
    float length = 0.0f;
    // A line of no width cannot be scaled to a length.
    if (!symbol->IsLineSymbol(bVert, length) || length <= 0.0f)
        return false;
    TrecZvk4SectionItem_Attachments item = *p;
    // The scale changes in proportion to the drawn length: with a length of 20, a scale of 2 and a
    // delta of 10 the new scale is 30 * 2 / 20 = 3. The division relies on the test for a positive
    // length above.
    item.Extend.Transform.Sx = (length + ResizeInfo.LengthDelta) * item.Extend.Transform.Sx / length;
    // An extend symbol is placed by its centre, so the offset takes half the delta.
    item.Header.OffsetCoef.X += CentredShiftX(ResizeInfo);
    return WriteItem(range, item, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanResizeAttachmentsSymbol_AttachOften(int AAttachments,
                                                               const TrecZvk4SymbolResizeInfo& ResizeInfo,
                                                               TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    TQXRange range;
    const TrecZvk4SectionItem_Attachments* p = ResizeTarget(*this, AAttachments, ResizeInfo, range);
    auto* symbol = dynamic_cast<TZvk4SymbolAttachOften*>(Attach_GetSymbol(AAttachments));
    if (!p || !p->IsOften() || !symbol)
        return false;
    bool bVert = false;
    float length = 0.0f;
    if (!symbol->IsLineSymbol(bVert, length) || length <= 0.0f)
        return false;
    // The dragged end must lie along the line: top or bottom for an upright one, left or right for
    // a level one. Another end is refused.
    if (bVert ? !IsVertEnd(ResizeInfo) : !IsHorzEnd(ResizeInfo))
        return false;
    TrecZvk4SectionItem_Attachments item = *p;
    // A length of 20 with a delta of 5 gives 1.25. Only the scale along the line is multiplied by
    // it, so the thickness keeps its scale.
    const float factor = (length + ResizeInfo.LengthDelta) / length;
    if (bVert)
        item.Often.AdjustScaleY(factor);
    else
        item.Often.AdjustScaleX(factor);
    // The mark is placed by its left or top end, so the offset moves only when that end is
    // dragged, and then by the full delta. Dragging the right or bottom end changes the scale
    // alone.
    if (ResizeInfo.ResizeType == srtToLeft)
        item.Header.OffsetCoef.X -= WorldToCoef_X(ResizeInfo.LengthDelta);
    else if (ResizeInfo.ResizeType == srtToTop)
        item.Header.OffsetCoef.Y -= WorldToCoef_Y(ResizeInfo.LengthDelta);
    return WriteItem(range, item, TextReplaceItem);
}

namespace
{

// The wave and solid lines: horizontal ones keep the other end by a half shift, vertical ones
// grow downwards from their top.
bool ResizeStraightLine(const TrecZvk4SymbolResizeInfo& AInfo, bool bVert, TrecZvk4SectionItem_Attachments& AItem)
{
    // Changes the offset only. The caller writes the new length afterwards, because the wave and
    // the solid line have different text forms.
    if (bVert ? !IsVertEnd(AInfo) : !IsHorzEnd(AInfo))
        return false;
    if (!bVert)
        AItem.Header.OffsetCoef.X += CentredShiftX(AInfo);
    else if (AInfo.ResizeType == srtToTop)
        AItem.Header.OffsetCoef.Y -= WorldToCoef_Y(AInfo.LengthDelta);
    return true;
}

} // namespace

bool TZvk4SimpleBuffer::CanResizeAttachmentsSymbol_AttachText_WaveLine(int AAttachments,
                                                                       const TrecZvk4SymbolResizeInfo& ResizeInfo,
                                                                       TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    bool bVert = false;
    float length = 0.0f;
    // A wave line written as a general line keeps that form.
    if (Attach_IsAttachText_GeneralLine_Simple(AAttachments, bVert, length))
        return CanResizeAttachmentsSymbol_AttachText_GeneralLine(AAttachments, ResizeInfo, TextReplaceItem);
    TQXRange range;
    const TrecZvk4SectionItem_Attachments* p = ResizeTarget(*this, AAttachments, ResizeInfo, range);
    int type = 0;
    if (!p || !p->IsText() || !Attach_IsAttachText_WaveLine(AAttachments, bVert, length, type))
        return false;
    TrecZvk4SectionItem_Attachments item = *p;
    // bVert is the orientation as drawn. It decides which ends may be dragged and which offset
    // moves, while the text below is written with its own orientation.
    if (!ResizeStraightLine(ResizeInfo, bVert, item))
        return false;
    // The written form keeps its own orientation; a turned line is drawn across its bounds.
    bool bWrittenVert = false;
    float writtenLength = 0.0f;
    int writtenType = 0;
    // Called for the orientation alone. A line written level and turned upright by its rotation
    // gives false here although bVert is true; writing bVert instead would turn it a second time.
    item.Text.IsWaveLine(bWrittenVert, writtenLength, writtenType);
    // The length read from the buffer is the base for the delta, not the written one.
    item.Text.SetABCTextToWaveLine(bWrittenVert, length + ResizeInfo.LengthDelta, type);
    return WriteItem(range, item, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanResizeAttachmentsSymbol_AttachText_SolidLine(int AAttachments,
                                                                        const TrecZvk4SymbolResizeInfo& ResizeInfo,
                                                                        TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    TQXRange range;
    const TrecZvk4SectionItem_Attachments* p = ResizeTarget(*this, AAttachments, ResizeInfo, range);
    bool bVert = false;
    float length = 0.0f;
    if (!p || !p->IsText() || !Attach_IsAttachText_SolidLine(AAttachments, bVert, length))
        return false;
    TrecZvk4SectionItem_Attachments item = *p;
    // Same split as for the wave line: the drawn orientation governs ends and offset, the written
    // one goes back into the text.
    if (!ResizeStraightLine(ResizeInfo, bVert, item))
        return false;
    bool bWrittenVert = false;
    float writtenLength = 0.0f;
    item.Text.IsSolidLine(bWrittenVert, writtenLength);
    // A solid line has no type to carry over, so orientation and length are all that is written.
    item.Text.SetABCTextToSolidLine(bWrittenVert, length + ResizeInfo.LengthDelta);
    return WriteItem(range, item, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanResizeAttachmentsSymbol_AttachText_GeneralLine(
    int AAttachments, const TrecZvk4SymbolResizeInfo& ResizeInfo, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    TQXRange range;
    const TrecZvk4SectionItem_Attachments* p = ResizeTarget(*this, AAttachments, ResizeInfo, range);
    TZvk4GeneralLineType type = gltSolidLine;
    bool bVert = false;
    float length = 0.0f;
    QString text;
    TZvk4FangZiTextPos textPos = fztpStart;
    bool bDown = false;
    if (!p || !p->IsText() ||
        !Attach_IsAttachText_GeneralLine(AAttachments, type, bVert, length, text, textPos, bDown))
        return false;
    // The drawn orientation decides which ends count, so a line turned upright is resized by its
    // top and bottom ends even if its text has the level form.
    if (bVert ? !IsVertEnd(ResizeInfo) : !IsHorzEnd(ResizeInfo))
        return false;
    TrecZvk4SectionItem_Attachments item = *p;
    // Written in the form it has: a line drawn upright by its rotation keeps the horizontal
    // form, one written upright keeps that.
    TZvk4GeneralLineType writtenType = gltSolidLine;
    bool bWrittenVert = false;
    float writtenLength = 0.0f;
    QString writtenText;
    TZvk4FangZiTextPos writtenPos = fztpStart;
    bool bWrittenDown = false;
    // Of these values only bWrittenVert is used afterwards.
    item.Text.IsGeneralLine(writtenType, bWrittenVert, writtenLength, writtenText, writtenPos, bWrittenDown);
    // Line type, text, text position and direction go back in as the buffer reported them; leaving
    // one out would lose it, since the text is built anew.
    item.Text.SetABCTextToGeneralLine(type, bWrittenVert, length + ResizeInfo.LengthDelta, text, textPos, bDown);
    // A general line is placed by its centre in both directions, so an upright one also moves by
    // half the delta. This differs from upright wave and solid lines, which move by the full delta
    // for the top end and not at all for the bottom end.
    if (bVert)
        item.Header.OffsetCoef.Y +=
            ResizeInfo.ResizeType == srtToTop ? -HalfY(ResizeInfo.LengthDelta) : HalfY(ResizeInfo.LengthDelta);
    else
        item.Header.OffsetCoef.X += CentredShiftX(ResizeInfo);
    return WriteItem(range, item, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanResizeAttachmentsSymbol_AttachText_Rectangle(int AAttachments,
                                                                        const TrecZvk4SymbolResizeInfo& ResizeInfo,
                                                                        TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    TQXRange range;
    const TrecZvk4SectionItem_Attachments* p = ResizeTarget(*this, AAttachments, ResizeInfo, range);
    TGPSizeF size;
    bool bDashed = false;
    bool bFilled = false;
    int corner = 0;
    float strokeWidth = 0.0f;
    if (!p || !p->IsText() || !IsHorzEnd(ResizeInfo) ||
        !Attach_IsAttachText_Rectangle(AAttachments, size, bDashed, bFilled, corner, strokeWidth))
        return false;
    TrecZvk4SectionItem_Attachments item = *p;
    // The height stays in size as it was read, and the dash, fill, corner and stroke values are
    // passed back with it, so only the width differs in the new text.
    size.Width += ResizeInfo.LengthDelta;
    item.Text.SetABCTextToRectangle(size, bDashed, bFilled, corner, strokeWidth);
    item.Header.OffsetCoef.X += CentredShiftX(ResizeInfo);
    return WriteItem(range, item, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanResizeAttachmentsSymbol_AttachText_InsideMeasureSymbol(
    int AAttachments, const TrecZvk4SymbolResizeInfo& ResizeInfo, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    TQXRange range;
    const TrecZvk4SectionItem_Attachments* p = ResizeTarget(*this, AAttachments, ResizeInfo, range);
    int type = 0;
    float length = 0.0f;
    QString text;
    // The end is tested before the kind, so a drag of the top or bottom end is refused without
    // reading the text.
    if (!p || !p->IsText() || !IsHorzEnd(ResizeInfo) ||
        !Attach_IsAttachText_InsideMeasureSymbol(AAttachments, type, length, text))
        return false;
    TrecZvk4SectionItem_Attachments item = *p;
    // Type and text are handed back unchanged, because the form is written whole and not patched.
    item.Text.SetABCTextToInsideMeasure(type, length + ResizeInfo.LengthDelta, text);
    item.Header.OffsetCoef.X += CentredShiftX(ResizeInfo);
    return WriteItem(range, item, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanResizeAttachmentsSymbol_AttachText_ScatterText(
    int AAttachments, const TrecZvk4SymbolResizeInfo& ResizeInfo, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    TQXRange range;
    const TrecZvk4SectionItem_Attachments* p = ResizeTarget(*this, AAttachments, ResizeInfo, range);
    float length = 0.0f;
    QStringList strings;
    if (!p || !p->IsText() || !IsHorzEnd(ResizeInfo) || !Attach_IsAttachText_ScatterText(AAttachments, length, strings))
        return false;
    TrecZvk4SectionItem_Attachments item = *p;
    // Only the length over which the strings are spread changes; the strings and their order are
    // kept.
    item.Text.SetABCTextToScatterText(length + ResizeInfo.LengthDelta, strings);
    item.Header.OffsetCoef.X += CentredShiftX(ResizeInfo);
    return WriteItem(range, item, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanResizeAttachmentsSymbol_AttachText_BeatDrawing(
    int AAttachments, const TrecZvk4SymbolResizeInfo& ResizeInfo, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    TQXRange range;
    const TrecZvk4SectionItem_Attachments* p = ResizeTarget(*this, AAttachments, ResizeInfo, range);
    TrecBeatDrawingData data;
    if (!p || !p->IsText() || !IsHorzEnd(ResizeInfo) || !Attach_IsAttachText_BeatDrawing(AAttachments, data))
        return false;
    TrecZvk4SectionItem_Attachments item = *p;
    // AdjustLength is given the new total width, not the change, so the present width is added to
    // the delta first.
    data.AdjustLength(data.GetTotalWidth_mm() + ResizeInfo.LengthDelta);
    item.Text.SetABCTextToBeatDrawing(data);
    // Like the other level texts, a beat drawing is placed by its centre, so half the delta keeps
    // the end that was not dragged in place.
    item.Header.OffsetCoef.X += CentredShiftX(ResizeInfo);
    return WriteItem(range, item, TextReplaceItem);
}
