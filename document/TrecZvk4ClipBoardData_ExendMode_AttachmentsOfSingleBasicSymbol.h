#pragma once

#include "document/ZvkABCSectionAttachments.h"

#include <QByteArray>
#include <QList>

// Every attachment of one basic symbol, in attach-index order.
struct TrecZvk4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol
{
    QList<TrecZvk4SectionItem_Attachments> Items;

    void AddItem(const TrecZvk4SectionItem_Attachments& AItem) { Items.append(AItem); }
    void Clear() { Items.clear(); }
    bool IsEmpty() const { return Items.isEmpty(); }

    // The item count, then each item's line as the attachments section holds it.
    QByteArray ToMemeoryStream() const;
    // Clears, then reads a whole block of ASize bytes. A block that is cut short, has bytes left
    // over or a count beyond what remains leaves the record empty; otherwise the items are kept
    // up to the first line that does not parse. True when every line was read.
    bool FromMemeoryStream(const char* APointer, qint64 ASize);
};
