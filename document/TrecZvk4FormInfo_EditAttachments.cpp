/*
 * Prepares the record that asks an attachment dialog for a new item. Each public setter first
 * resets the edit fields through SetToAdd and then has Value load the defaults of its kind, so a
 * record used earlier for a change keeps no old target.
 */
#include "document/TrecZvk4FormInfo_EditAttachments.h"

void TrecZvk4FormInfo_EditAttachments::SetToAdd()
{
    // Value is not touched here, so each caller has to set it as well.
    EditType = setAdd;
    AttachTo = -1;
    bWithinSymbolEdit = false;
    AttachIndexToChange = -1;
}

void TrecZvk4FormInfo_EditAttachments::SetToDefaultForAddText()
{
    SetToAdd();
    Value.SetToDefaultForText();
}

void TrecZvk4FormInfo_EditAttachments::SetToDefaultForAddFangZi()
{
    SetToAdd();
    Value.SetToDefaultForFangZi(afztFangZi, lscsFull, true);
}

void TrecZvk4FormInfo_EditAttachments::SetToDefaultForAddArc()
{
    SetToAdd();
    Value.SetToDefaultForArc(lscsFull, true);
}

void TrecZvk4FormInfo_EditAttachments::SetToDefaultForAddDynamic()
{
    SetToAdd();
    Value.SetToDefaultForDynamic();
}

void TrecZvk4FormInfo_EditAttachments::SetToDefaultForAddOften(TZvk4AttachmentsGroupItemType_Often AItemType)
{
    SetToAdd();
    Value.SetToDefaultForOften(AItemType);
}

void TrecZvk4FormInfo_EditAttachments::SetToDefaultForAddExtend()
{
    SetToAdd();
    Value.SetToDefaultForExtend();
}

void TrecZvk4FormInfo_EditAttachments::SetToDefaultForAddBranch()
{
    SetToAdd();
    Value.SetToDefaultForBranch();
}

void TrecZvk4FormInfo_EditAttachments::SetToDefaultForAddBrace()
{
    SetToAdd();
    Value.SetToDefaultForBrace();
}

bool TrecZvk4FormInfo_EditAttachments::IsNormalTextOnly() const
{
    // The kind is tested first, so the text part is consulted only for a text item.
    return Value.IsText() && Value.Text.IsNormalTextOnly();
}
