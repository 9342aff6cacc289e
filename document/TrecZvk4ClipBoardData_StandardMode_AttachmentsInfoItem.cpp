/*
 * Places a copied attachment for pasting: a BasicIndex of 2 with APastePos 10 gives a copy located
 * at 12.
 */
#include "document/TrecZvk4ClipBoardData_StandardMode_AttachmentsInfoItem.h"

TrecZvk4SectionItem_Attachments TrecZvk4ClipBoardData_StandardMode_AttachmentsInfoItem::GetNewAttachmnetsItem(
    int APastePos) const
{
    TrecZvk4SectionItem_Attachments item = AttachmentsItem;
    item.Header.HorzLocation.InitializeToAbsLocate_BasicIndex(BasicIndex + APastePos);
    return item;
}
