/*
 * Adds, changes or removes one attachment as a whole item, with the kind supplied as data: a
 * symbol type, a member test and an anchoring rule. The worker checks kind and position and fills
 * a text replacement; the highlight form finds the position from the current highlight, calls the
 * worker and works out the next highlight. Neither applies the replacement.
 */
#include "editing/ZvkWholeAttachmentEdits.h"

#include "document/TZvk4ABCBuffer.h"
#include "symbols/TZvk4Symbol.h"

namespace
{

// The whole text range of the attach index's item when it is of the kind; empty otherwise.
TQXRange ItemRangeOfKind(const TZvk4SimpleBuffer& ABuffer, int AAttachIndex, const TrecZvk4WholeAttachmentKind& AKind)
{
    const TZvk4Symbol* s = ABuffer.Attach_GetSymbol(AAttachIndex);
    if (!s || s->GetSymbolType() != AKind.SymbolType)
        return TQXRange::Invalid();
    const TrecZvk4SectionItem_Attachments* p = ABuffer.Attachments_GetItemPtr_FromAttachIndex(AAttachIndex);
    // The symbol type alone is not enough: the item behind the symbol must pass the kind's own
    // test too, or its text would be replaced by that of another kind.
    if (!p || !(p->*AKind.IsKind)())
        return TQXRange::Invalid();
    return ABuffer.GetABCTextRangeFromAttachIndex(AAttachIndex, TGPPointF(0.0f, 0.0f));
}

} // namespace

bool WholeAttachment_CanEdit(const TZvk4SimpleBuffer& ABuffer, const TrecZvk4WholeAttachmentKind& AKind,
                             TZvk4SymbolEditType AEditType, int ABasicIndex, int AAttachIndex,
                             TrecZvk4SectionItem_Attachments& NewValue, TrecZvk4ABCTextReplaceItem& TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    // This holds for every edit type, so even a setRemove caller must pass a NewValue of the right
    // kind, although its content is not used there.
    if (!(NewValue.*AKind.IsKind)())
        return false;
    switch (AEditType)
    {
    case setAdd:
    {
        TZvk4ABCBuffer* doc = ABuffer.GetABCBuffer();
        if (!doc || !ABuffer.Basic_CheckIndex(ABasicIndex))
            return false;
        if (AKind.bAddOnNoteOnly && !ABuffer.Basic_IsNote(ABasicIndex))
            return false;
        // The location is written into the caller's NewValue and stays there even if the add fails
        // afterwards.
        NewValue.Header.HorzLocation = ABuffer.GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(ABasicIndex);
        if (!NewValue.Header.HorzLocation.IsValid())
            return false;
        doc->SectionAttachments_AddItem(NewValue, TextReplaceItem);
        return !TextReplaceItem.IsInvalid();
    }
    case setChange:
    case setRemove:
    {
        const TQXRange range = ItemRangeOfKind(ABuffer, AAttachIndex, AKind);
        if (range.IsInvalidOrEmpty())
            return false;
        if (AEditType == setChange)
            TextReplaceItem.InitializeForReplace(range, NewValue.ToABCText());
        else
            TextReplaceItem.InitializeForDelete(range);
        return true;
    }
    }
    return false;
}

bool WholeAttachment_CanEdit_Highlight(const TZvk4SimpleBuffer& ABuffer, const TrecZvk4WholeAttachmentKind& AKind,
                                       TZvk4SymbolEditType AEditType, TrecZvk4SectionItem_Attachments& NewValue,
                                       TrecZvk4ABCTextReplaceItem& TextReplaceItem, TrecZvk4Highlight& NewHighlight)
{
    TextReplaceItem.SetToInvalid();
    // The current highlight is set first, so a failed call hands it back unchanged and a setChange
    // keeps it.
    NewHighlight = ABuffer.Highlight_Get();
    if (ABuffer.Highlight_IsEmpty())
        return false;
    if (AEditType == setAdd)
    {
        if (!WholeAttachment_CanEdit(ABuffer, AKind, setAdd, ABuffer.GetBasicIndexOfHighlight(), -1, NewValue,
                                     TextReplaceItem))
            return false;
        NewHighlight = ABuffer.GetNewHighlightForAddAttachments();
        return true;
    }
    // For a change or removal the item comes from the attach index alone; the basic index is
    // passed as -1 because those branches do not read it.
    const int AttachIndex = ABuffer.Highlight_GetAttachIndex();
    if (ABuffer.Attach_GetSymbolType(AttachIndex) != AKind.SymbolType ||
        !WholeAttachment_CanEdit(ABuffer, AKind, AEditType, -1, AttachIndex, NewValue, TextReplaceItem))
        return false;
    if (AEditType == setRemove)
        NewHighlight.Clear();
    return true;
}
