#include "model/TZvk4SimpleBuffer.h"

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
    Q_UNUSED(ABasicIndex);
    TextReplaceItem.SetToInvalid();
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
