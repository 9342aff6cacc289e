#pragma once

#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TZvk4SymbolEditType.h"

// What an attachment dialog receives and gives back: the edit asked for and the item.
struct TrecZvk4FormInfo_EditAttachments
{
    TZvk4SymbolEditType EditType = setAdd;
    TrecZvk4SectionItem_Attachments Value;
    // Basic index the new item is to be bound to; -1 when not set.
    int AttachTo = -1;
    // Opened from within-symbol editing of a temporary voice.
    bool bWithinSymbolEdit = false;
    // Attach index of the item being changed; -1 when adding.
    int AttachIndexToChange = -1;

    // Each asks to add the default item of its kind, bound to nothing yet.
    void SetToDefaultForAddText();
    // A whole volta that aligns by itself.
    void SetToDefaultForAddFangZi();
    void SetToDefaultForAddArc();
    void SetToDefaultForAddDynamic();
    void SetToDefaultForAddOften(TZvk4AttachmentsGroupItemType_Often AItemType);
    void SetToDefaultForAddExtend();
    void SetToDefaultForAddBranch();
    void SetToDefaultForAddBrace();
    // A text item whose text holds plain text only.
    bool IsNormalTextOnly() const;

private:
    void SetToAdd();
};
