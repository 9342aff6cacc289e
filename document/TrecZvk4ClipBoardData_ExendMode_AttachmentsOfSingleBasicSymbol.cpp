#include "document/TrecZvk4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol.h"

#include "foundation/TQXMyUtilsVCL.h"

#include <QStringList>

namespace {

// The smallest line: an empty string.
constexpr qint64 cMinLineBytes = 4;

} // namespace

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
    qint64 pos = 0;
    std::int32_t count = 0;
    if (!TQXMyUtilsVCL::MemoryStream_ReadInteger(APointer, ASize, pos, count) || count < 0
        || count > (ASize - pos) / cMinLineBytes)
        return false;
    QStringList lines;
    lines.reserve(count);
    for (std::int32_t i = 0; i < count; ++i)
    {
        QString line;
        if (!TQXMyUtilsVCL::MemoryStream_ReadString(APointer, ASize, pos, line))
            return false;
        lines.append(line);
    }
    if (pos != ASize)
        return false;

    for (const QString& line : lines)
    {
        TrecZvk4SectiontItemWithParseInfo_Attachments read;
        int endPos = -1;
        if (!ABC_SectionAttachments_ParseItem(line, TQXRange(0, int(line.size())), read, endPos))
            return false;
        Items.append(std::move(read.Value));
    }
    return true;
}
