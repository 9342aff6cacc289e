// Special arcs and voltas: ".Attachments" items of the kinds "Arc" and "FangZi" added, changed,
// removed, stepped, resized by an end, and an arc's tuplet number. Every edit writes the whole
// item; an attached text drawn as an arc is resized here too.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCSectionAttachments.h"
#include "editing/ZvkWholeAttachmentEdits.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4SymbolAttachArc.h"
#include "symbols/TZvk4SymbolAttachFangZi.h"

namespace
{

// Turns each edit of an attached arc or volta into one replacement of the item's text and leaves
// the buffer itself unchanged. The kind picks the symbol type, the item test and the step sizes,
// so both kinds run through the same helpers. Steps and resizes look up the parsed item, change a
// copy and write that copy's text over the old range. Adding, changing and removing go to the
// shared whole-attachment functions with a description of the kind, and a tuplet number takes that
// path too.
enum TSpecialKind
{
    skArc,
    skFangZi,
};

// The shortest lengths that a step may leave. ApplyStep raises anything smaller to these values.
constexpr float cArcMinLength = 2.0f;
constexpr float cFangZiMinLength = 5.0f;

TZvk4SymbolType SymbolTypeOf(TSpecialKind AKind)
{
    return AKind == skArc ? sbstAttachArc : sbstAttachFangZi;
}

bool ItemIsKind(const TrecZvk4SectionItem_Attachments& AItem, TSpecialKind AKind)
{
    return AKind == skArc ? AItem.IsArc() : AItem.IsFangZi();
}

// The item of an attach index of the kind and its whole text range; nullptr otherwise.
const TrecZvk4SectionItem_Attachments* ItemOfKind(const TZvk4SimpleBuffer& ABuffer, int AAttachIndex,
                                                  TSpecialKind AKind, TQXRange& ARange)
{
    // The drawn symbol and the parsed item must both be of the kind, so an index that belongs to
    // some other attachment is turned away before its fields are read.
    const TZvk4Symbol* s = ABuffer.Attach_GetSymbol(AAttachIndex);
    if (!s || s->GetSymbolType() != SymbolTypeOf(AKind))
        return nullptr;
    const TrecZvk4SectionItem_Attachments* p = ABuffer.Attachments_GetItemPtr_FromAttachIndex(AAttachIndex);
    if (!p || !ItemIsKind(*p, AKind))
        return nullptr;
    ARange = ABuffer.GetABCTextRangeFromAttachIndex(AAttachIndex, TGPPointF(0.0f, 0.0f));
    // An item without a text range has nothing to write over. Refusing it here lets the callers
    // use the range without a test of their own.
    return ARange.IsInvalidOrEmpty() ? nullptr : p;
}

// The member pointer lets the shared code test an item without knowing about arcs or voltas.
TrecZvk4WholeAttachmentKind WholeKind(TSpecialKind AKind)
{
    return AKind == skArc ? TrecZvk4WholeAttachmentKind{sbstAttachArc, &TrecZvk4SectionItem_Attachments::IsArc, true}
                          : TrecZvk4WholeAttachmentKind{sbstAttachFangZi, &TrecZvk4SectionItem_Attachments::IsFangZi,
                                                        false};
}

// One step of the action: the arc moves by 0.1 or 1 and grows by 0.5 or 5, the volta moves by
// 0.05 or 0.5 and grows by 0.5 or 5. False for any other action.
bool ApplyStep(TSpecialKind AKind, TZvk4InlineChangeAction AAction, TrecZvk4SectionItem_Attachments& AItem)
{
    // Only the moves differ between the kinds. The length steps of 0.5 and 5 are the same for
    // both.
    const float moveSmall = AKind == skArc ? 0.1f : 0.05f;
    const float moveLarge = AKind == skArc ? 1.0f : 0.5f;
    float dX = 0.0f;
    float dY = 0.0f;
    float dLength = 0.0f;
    switch (AAction)
    {
    // Y grows downwards, so moving up takes away from the offset.
    case aticaMoveUp_Small: dY = -moveSmall; break;
    case aticaMoveUp_Large: dY = -moveLarge; break;
    case aticaMoveDown_Small: dY = moveSmall; break;
    case aticaMoveDown_Large: dY = moveLarge; break;
    case aticaMoveLeft_Small: dX = -moveSmall; break;
    case aticaMoveLeft_Large: dX = -moveLarge; break;
    case aticaMoveRight_Small: dX = moveSmall; break;
    case aticaMoveRight_Large: dX = moveLarge; break;
    case aticaSizeX_Enlarge_Small: dLength = 0.5f; break;
    case aticaSizeX_Enlarge_Large: dLength = 5.0f; break;
    case aticaSizeX_Narrow_Small: dLength = -0.5f; break;
    case aticaSizeX_Narrow_Large: dLength = -5.0f; break;
    // Leaves before the item is touched, so an action that is no step changes nothing.
    default: return false;
    }
    AItem.Header.OffsetCoef.X += dX;
    AItem.Header.OffsetCoef.Y += dY;
    if (AKind == skArc)
    {
        // An arc stores one length for when it is drawn whole and one for when it is a left or
        // right part. Both take the step, so they change together whichever is in use.
        AItem.Arc.Length_Full += dLength;
        AItem.Arc.Length_LeftOrRight += dLength;
        // Each length has its own limit. A large narrowing of 6 and 20 gives 1 and 15, and the
        // first is then raised to 2.
        if (AItem.Arc.Length_Full <= cArcMinLength)
            AItem.Arc.Length_Full = cArcMinLength;
        if (AItem.Arc.Length_LeftOrRight <= cArcMinLength)
            AItem.Arc.Length_LeftOrRight = cArcMinLength;
    }
    else
    {
        // A volta of length 8 narrowed by 5 would be 3 and becomes 5. The limit also applies on a
        // plain move, so a volta stored shorter than that is lengthened by any step.
        AItem.FangZi.Length += dLength;
        if (AItem.FangZi.Length < cFangZiMinLength)
            AItem.FangZi.Length = cFangZiMinLength;
    }
    return true;
}

// Carries out one step on an item of the kind. An index of another kind, or an action that is not
// a step, gives false and an invalid replacement.
bool InlineEdit(const TZvk4SimpleBuffer& ABuffer, TSpecialKind AKind, int AAttachIndex,
                TZvk4InlineChangeAction AAction, TrecZvk4ABCTextReplaceItem& TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    TQXRange range;
    const TrecZvk4SectionItem_Attachments* p = ItemOfKind(ABuffer, AAttachIndex, AKind, range);
    if (!p)
        return false;
    // The step works on a copy, since the parsed item belongs to the buffer and must go on
    // matching its text until the replacement is applied.
    TrecZvk4SectionItem_Attachments item = *p;
    if (!ApplyStep(AKind, AAction, item))
        return false;
    TextReplaceItem.InitializeForReplace(range, item.ToABCText());
    return true;
}

// Arcs and voltas change only in length, so a drag on any handle other than the left or right end
// is refused by the callers.
bool IsHorzEnd(const TrecZvk4SymbolResizeInfo& AInfo)
{
    return AInfo.ResizeType == srtToLeft || AInfo.ResizeType == srtToRight;
}

// The offset change that keeps the other end in place: the left end of a whole bracket or of a
// left part moves the origin with it, the right end of a right part too.
float ResizeShiftX(TZvk4LineSymbolContinueStyle AContinue, const TrecZvk4SymbolResizeInfo& AInfo)
{
    // The drag is measured in world units and the offset in coefficients, so the change is
    // converted before it can be added to the offset.
    const float dX = WorldToCoef_X(AInfo.LengthDelta);
    // A whole bracket from 50 to 80 whose left end is dragged out by 10 grows from 30 to 40. Its
    // origin must go 10 to the left, to 40, for the right end to stay at 80.
    if (AInfo.ResizeType == srtToLeft && (AContinue == lscsFull || AContinue == lscsLeft))
        return -dX;
    if (AInfo.ResizeType == srtToRight && AContinue == lscsRight)
        return dX;
    // For the right end of a whole bracket the new length is enough, because the origin at the
    // left does not move.
    return 0.0f;
}

} // namespace

// --- add, change, remove -----------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanEditAttachArc(TZvk4SymbolEditType AEditType, int ABasicIndex, int AAttachArc,
                                         TrecZvk4SectionItem_Attachments& NewValue,
                                         TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    // NewValue goes on by non-const reference, so a caller should not count on it being the same
    // afterwards.
    return WholeAttachment_CanEdit(*this, WholeKind(skArc), AEditType, ABasicIndex, AAttachArc, NewValue, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanEditAttachFangZi(TZvk4SymbolEditType AEditType, int ABasicIndex, int AAttachFangZi,
                                            TrecZvk4SectionItem_Attachments& NewValue,
                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    return WholeAttachment_CanEdit(*this, WholeKind(skFangZi), AEditType, ABasicIndex, AAttachFangZi, NewValue, TextReplaceItem);
}

// Takes no index of its own. The shared function gets the buffer and finds its target there, and
// also fills in the highlight to use after the edit.
bool TZvk4SimpleBuffer::CanEditAttachArc_Highlight(TZvk4SymbolEditType AEditType,
                                                   TrecZvk4SectionItem_Attachments& NewValue,
                                                   TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                   TrecZvk4Highlight& NewHighlight) const
{
    return WholeAttachment_CanEdit_Highlight(*this, WholeKind(skArc), AEditType, NewValue, TextReplaceItem, NewHighlight);
}

bool TZvk4SimpleBuffer::CanEditAttachFangZi_Highlight(TZvk4SymbolEditType AEditType,
                                                      TrecZvk4SectionItem_Attachments& NewValue,
                                                      TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                      TrecZvk4Highlight& NewHighlight) const
{
    return WholeAttachment_CanEdit_Highlight(*this, WholeKind(skFangZi), AEditType, NewValue, TextReplaceItem, NewHighlight);
}

// --- inline steps ------------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanInlineEditAttachArc(int AAttachArc, TZvk4InlineChangeAction Action,
                                               TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    return InlineEdit(*this, skArc, AAttachArc, Action, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanInlineEditAttachFangZi(int AAttachFangZi, TZvk4InlineChangeAction Action,
                                                  TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    return InlineEdit(*this, skFangZi, AAttachFangZi, Action, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanInlineEditAttachArc_Highlight(TZvk4InlineChangeAction Action,
                                                         TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    // Needed here as well as in the inner call, which is not reached when the highlight is on
    // something else.
    TextReplaceItem.SetToInvalid();
    return Highlight_IsAttachArc() && CanInlineEditAttachArc(Highlight_GetAttachIndex(), Action, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanInlineEditAttachFangZi_Highlight(TZvk4InlineChangeAction Action,
                                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    // The type of the highlight is tested first, so its attach index is read only when it stands
    // on a volta.
    return Highlight_IsAttachFangZi() &&
           CanInlineEditAttachFangZi(Highlight_GetAttachIndex(), Action, TextReplaceItem);
}

// --- resizing by an end ------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanResizeAttachmentsSymbol_AttachArc(int AAttachments,
                                                             const TrecZvk4SymbolResizeInfo& ResizeInfo,
                                                             TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    TQXRange range;
    const TrecZvk4SectionItem_Attachments* p = ItemOfKind(*this, AAttachments, skArc, range);
    const auto* symbol = dynamic_cast<const TZvk4SymbolAttachArc*>(Attach_GetSymbol(AAttachments));
    // Both the parsed item and the drawn symbol are needed: the item supplies what is written
    // back, the symbol the length the user sees.
    if (!p || !symbol || !ResizeInfo.IsValid() || !IsHorzEnd(ResizeInfo))
        return false;
    TrecZvk4SectionItem_Attachments item = *p;
    // From the length drawn, which an aligned arc takes from its notes.
    item.Arc.SetLength(symbol->Length());
    // The drag is added to the drawn length set just before, so the two calls cannot change
    // places.
    item.Arc.AdjustLength(ResizeInfo.LengthDelta);
    item.Header.OffsetCoef.X += ResizeShiftX(item.Arc.ContinueStyle, ResizeInfo);
    // An aligned arc takes its length from its notes, so with alignment left on the dragged length
    // would not show.
    item.Arc.bAutoAlign = false;
    TextReplaceItem.InitializeForReplace(range, item.ToABCText());
    return true;
}

bool TZvk4SimpleBuffer::CanResizeAttachmentsSymbol_AttachFangZi(int AAttachments,
                                                                const TrecZvk4SymbolResizeInfo& ResizeInfo,
                                                                TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    TQXRange range;
    const TrecZvk4SectionItem_Attachments* p = ItemOfKind(*this, AAttachments, skFangZi, range);
    const auto* symbol = dynamic_cast<const TZvk4SymbolAttachFangZi*>(Attach_GetSymbol(AAttachments));
    if (!p || !symbol || !ResizeInfo.IsValid() || !IsHorzEnd(ResizeInfo))
        return false;
    TrecZvk4SectionItem_Attachments item = *p;
    // Starts from the drawn length, not the stored one: a volta drawn at 60 and dragged in by 12
    // is written as 48.
    item.FangZi.Length = symbol->Length() + ResizeInfo.LengthDelta;
    item.Header.OffsetCoef.X += ResizeShiftX(item.FangZi.ContinueStyle, ResizeInfo);
    // Alignment is turned off, as for a resized arc, so that the written length is the one that
    // counts.
    item.FangZi.bAutoAlign = false;
    TextReplaceItem.InitializeForReplace(range, item.ToABCText());
    return true;
}

bool TZvk4SimpleBuffer::CanResizeAttachmentsSymbol_AttachText_Arc(int AAttachments,
                                                                  const TrecZvk4SymbolResizeInfo& ResizeInfo,
                                                                  TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!ResizeInfo.IsValid() || !IsHorzEnd(ResizeInfo) || !Attach_IsAttachText(AAttachments))
        return false;
    const TrecZvk4SectionItem_Attachments* p = Attachments_GetItemPtr_FromAttachIndex(AAttachments);
    float length = 0.0f;
    int style = 0;
    // The test also fills in the present length and style of the arc, which are needed to write
    // the text again.
    if (!p || !p->IsText() || !Attach_IsAttachText_Arc(AAttachments, length, style))
        return false;
    const TQXRange range = GetABCTextRangeFromAttachIndex(AAttachments, TGPPointF(0.0f, 0.0f));
    if (range.IsInvalidOrEmpty())
        return false;
    TrecZvk4SectionItem_Attachments item = *p;
    // Only the length changes, and the style that was read is written back.
    item.Text.SetABCTextToArc(length + ResizeInfo.LengthDelta, style);
    // Drawn centred: half the change on the dragged side.
    const float half = 0.5f * WorldToCoef_X(ResizeInfo.LengthDelta);
    // Lengthened by 10 at the left, the centre moves 5 to the left. The left end then goes out by
    // 10 and the right end stays where it was.
    item.Header.OffsetCoef.X += ResizeInfo.ResizeType == srtToLeft ? -half : half;
    TextReplaceItem.InitializeForReplace(range, item.ToABCText());
    return true;
}

// --- tuplet number -----------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanChangeAttachArc_TupletNumber(int AAttachArc, int Value,
                                                        TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const auto* symbol = dynamic_cast<const TZvk4SymbolAttachArc*>(Attach_GetSymbol(AAttachArc));
    const TrecZvk4SectionItem_Attachments* p = Attachments_GetItemPtr_FromAttachIndex(AAttachArc);
    // Only an arc drawn whole takes a number. An index that is not an arc fails the cast and is
    // refused here too.
    if (!symbol || !symbol->IsFull() || !p)
        return false;
    TrecZvk4SectionItem_Attachments item = *p;
    item.Arc.TupletNumber = Value;
    // The arc already exists, so no basic index is given (-1). CanEditAttachArc does the writing,
    // just as for any other change to an arc.
    return CanEditAttachArc(setChange, -1, AAttachArc, item, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanChangeAttachArc_TupletNumber_Highlight(int Value,
                                                                  TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                                  TrecZvk4Highlight& NewHighlight) const
{
    TextReplaceItem.SetToInvalid();
    NewHighlight = InternalStatus.Highlight;
    // The kind of the highlight is not tested here, because the inner call refuses anything that
    // is not an arc.
    return Selection_IsEmpty() && CanChangeAttachArc_TupletNumber(Highlight_GetAttachIndex(), Value, TextReplaceItem);
}
