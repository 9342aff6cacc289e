#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCSectionAttachments.h"

bool TZvk4SimpleBuffer::AttachBranch_CanBeAutoPlay(int AAttachBranch, bool& bIsAccomp) const
{
    bIsAccomp = false;
    if (AttachBranch_IsAccomp(AAttachBranch))
    {
        bIsAccomp = true;
        return true;
    }
    return AttachBranch_IsOneToTwo_PitchNotEqual(AAttachBranch);
}

bool TZvk4SimpleBuffer::CanEditAttachBranch(TZvk4SymbolEditType AEditType, int ABasicIndex, int AAttachBranch,
                                            const TrecZvk4SectionItem_Attachments& NewValue,
                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (AEditType == setAdd)
    {
        // A new voice at a note, at the note's absolute location.
        if (!NewValue.IsBranch() || !Basic_IsNote(ABasicIndex) || !FABCBuffer)
            return false;
        TrecZvk4SectionItem_Attachments Item = NewValue;
        Item.Header.HorzLocation = GetAbsHorzLocationFromBasicIndex_BarlineAndNote(ABasicIndex);
        if (!Item.Header.HorzLocation.IsValid())
            return false;
        FABCBuffer->SectionAttachments_AddItem(Item, TextReplaceItem);
        return !TextReplaceItem.IsInvalid();
    }
    if (!Attach_IsAttachBranch(AAttachBranch))
        return false;
    const TQXRange ItemRange = Attachments_GetABCTextRange(AAttachBranch);
    if (!ItemRange.IsNonEmpty())
        return false;
    switch (AEditType)
    {
    case setChange:
    {
        if (!NewValue.IsBranch())
            return false;
        const QString Text = NewValue.ToABCText();
        if (Text.isEmpty())
            return false;
        TextReplaceItem.InitializeForReplace(ItemRange, Text);
        return true;
    }
    case setRemove:
        TextReplaceItem.InitializeForDelete(ItemRange);
        return true;
    default:
        return false;
    }
}
