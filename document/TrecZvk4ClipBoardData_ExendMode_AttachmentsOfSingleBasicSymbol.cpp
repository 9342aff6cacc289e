/*
 * Turns the attachments of one basic symbol into clipboard bytes and back: a count, then one text
 * per item. Writing is done directly, while reading is handed to a record reader that runs to its
 * end in one call.
 */
#include "document/TrecZvk4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol.h"

#include "document/TZvk4ClipBoardRecordReader.h"
#include "foundation/TQXMyUtilsVCL.h"

QByteArray TrecZvk4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol::ToMemeoryStream() const
{
    QByteArray stream;
    TQXMyUtilsVCL::MemoryStream_WriteInteger(stream, std::int32_t(Items.size()));
    for (const TrecZvk4SectionItem_Attachments& item : Items)
        TQXMyUtilsVCL::MemoryStream_WriteString(stream, item.ToABCText());
    return stream;
}

bool TrecZvk4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol::FromMemeoryStream(const char* APointer,
                                                                                    qint64 ASize)
{
    Clear();
    TZvk4ClipBoardRecordReader reader;
    const bool ok = reader.StartOfOneSymbol(APointer, ASize) && reader.ReadAll();
    // Taken before the result is returned, so a failed read still hands over what the reader
    // gathered.
    Items = std::move(reader.OfOneSymbol().Items);
    return ok;
}
