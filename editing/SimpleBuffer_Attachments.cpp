// Attachment placement: the location of an ".Attachments" item rewritten, the locations that
// follow basic symbols inserted or deleted before them, and whole items deleted.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TrecZvk4HorzLocation.h"
#include "document/ZvkABCSectionAttachments.h"

// Every change of a location alone passes through here, for one item or for all. It swaps the
// written location for the text of NewValue and leaves the rest of the item, its offset included,
// as it was.
bool TZvk4SimpleBuffer::Attachments_CanChangeHorzLocation(int AAttachIndex, const TrecZvk4HorzLocation& NewValue,
                                                          TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TZvk4Symbol* s = Attach_GetSymbol(AAttachIndex);
    if (!s || !s->IsAttachments() || !NewValue.IsValid())
        return false;
    // An item written without a location cannot get one here.
    const TQXRange r = GetABCTextRangeFromAttachmentsSymbolAndTokenType(s, ttHorzLocation);
    if (r.IsInvalidOrEmpty())
        return false;
    TextReplaceItem.InitializeForReplace(r, NewValue.ToABCText());
    return true;
}

// Indexes refer to the buffer before the insertion, so these edits have to be applied along with
// it; alone they would move attachments to the wrong symbols.
bool TZvk4SimpleBuffer::Attachments_CanInsertBasicSymbol(int from, int SymbolCount,
                                                         TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (from < 0 || SymbolCount <= 0)
        return false;
    TrecZvk4ABCTextReplaceItem Item;
    for (int i = 0; i < Attach_GetCount(); ++i)
    {
        if (!Attach_IsAttachments(i))
            continue;
        const int Basic = Attach_GetBasicIndex(i);
        // Anchors before the insertion point keep their index.
        if (Basic < 0 || Basic < from)
            continue;
        TrecZvk4HorzLocation Location;
        // Inserting 2 symbols at 10 moves an anchor at 12 to 14, while one at 9 is skipped above.
        // The location is written as a plain basic index whatever form it had.
        Location.InitializeToAbsLocate_BasicIndex(Basic + SymbolCount);
        if (Attachments_CanChangeHorzLocation(i, Location, Item))
            TextReplaceItems.append(Item);
    }
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::Attachments_CanDeleteBasicSymbol(int from, int Count,
                                                         TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (from < 0 || Count <= 0)
        return false;
    TrecZvk4ABCTextReplaceItem Item;
    for (int i = 0; i < Attach_GetCount(); ++i)
    {
        if (!Attach_IsAttachments(i))
            continue;
        const int Basic = Attach_GetBasicIndex(i);
        if (Basic < 0 || Basic < from)
            continue;
        bool bDone = false;
        // Deleting 3 symbols from 10 removes the attachments at 10, 11 and 12 with their anchors;
        // one at 13 moves to 13 - 3 = 10.
        if (Basic < from + Count)
            bDone = Attachments_CanDelete_FromAttachIndex(i, Item);
        else
        {
            TrecZvk4HorzLocation Location;
            Location.InitializeToAbsLocate_BasicIndex(Basic - Count);
            bDone = Attachments_CanChangeHorzLocation(i, Location, Item);
        }
        // An item whose text cannot be edited is left out without stopping the others.
        if (bDone)
            TextReplaceItems.append(Item);
    }
    return !TextReplaceItems.isEmpty();
}

// Goes by the attach symbol, so it serves items that were turned into one.
bool TZvk4SimpleBuffer::Attachments_CanDelete_FromAttachIndex(int AAttachIndex,
                                                              TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TQXRange r = Attachments_GetABCTextRange(AAttachIndex);
    if (r.IsInvalidOrEmpty())
        return false;
    TextReplaceItem.InitializeForDelete(r);
    return true;
}

// Goes by the item's place in the section and takes the range from its parse info, so it can also
// delete an item that has no attach symbol, as Attachments_CleanUpInvalidSectionItem needs.
bool TZvk4SimpleBuffer::Attachments_CanDelete_FromAttachmentsIndex(int AAttachmentsIndex,
                                                                   TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4SectiontItemWithParseInfo_Attachments* p = Attachments_GetPtr_FromAttachmentsIndex(AAttachmentsIndex);
    if (!p || p->ParseInfo.ABCTextRange.IsInvalidOrEmpty())
        return false;
    TextReplaceItem.InitializeForDelete(p->ParseInfo.ABCTextRange);
    return true;
}
