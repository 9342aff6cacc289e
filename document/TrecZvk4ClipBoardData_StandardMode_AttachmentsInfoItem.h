#pragma once

#include "document/ZvkABCSectionAttachments.h"

#include <cstdint>

// One attachment of copied notes: its basic index counted from the first copied symbol and
// its parsed ".Attachments" item.
struct TrecZvk4ClipBoardData_StandardMode_AttachmentsInfoItem
{
    std::int32_t BasicIndex = 0;
    TrecZvk4SectionItem_Attachments AttachmentsItem;

    // The item located by basic index at BasicIndex + APastePos.
    TrecZvk4SectionItem_Attachments GetNewAttachmnetsItem(int APastePos) const;
};
