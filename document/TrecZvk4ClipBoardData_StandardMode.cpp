#include "document/TrecZvk4ClipBoardData_StandardMode.h"

#include "foundation/TQXMyUtilsVCL.h"

namespace {

// The smallest attachment (index and empty line) and lyric (two integers and empty line).
constexpr qint64 cMinAttachmentBytes = 8;
constexpr qint64 cMinLyricBytes = 12;

bool ReadAttachmentsItem(const QString& ALine, TrecZvk4SectionItem_Attachments& AItem)
{
    TrecZvk4SectiontItemWithParseInfo_Attachments read;
    int endPos = -1;
    if (!ABC_SectionAttachments_ParseItem(ALine, TQXRange(0, int(ALine.size())), read, endPos))
        return false;
    AItem = std::move(read.Value);
    return true;
}

bool ReadRecord(const char* APointer, qint64 ASize, TrecZvk4ClipBoardData_StandardMode& ARecord)
{
    qint64 pos = 0;
    std::int32_t count = 0;
    if (!TQXMyUtilsVCL::MemoryStream_ReadInteger(APointer, ASize, pos, count) || count < 0)
        return false;
    ARecord.BasicSymbolCount = count;
    if (!TQXMyUtilsVCL::MemoryStream_ReadString(APointer, ASize, pos, ARecord.ABCText_VoiceSection))
        return false;

    if (!TQXMyUtilsVCL::MemoryStream_ReadInteger(APointer, ASize, pos, count) || count < 0
        || count > (ASize - pos) / cMinAttachmentBytes)
        return false;
    ARecord.AttachmentsInfoArray.reserve(count);
    for (std::int32_t i = 0; i < count; ++i)
    {
        TrecZvk4ClipBoardData_StandardMode_AttachmentsInfoItem info;
        QString line;
        if (!TQXMyUtilsVCL::MemoryStream_ReadInteger(APointer, ASize, pos, info.BasicIndex)
            || info.BasicIndex < 0 || info.BasicIndex >= ARecord.BasicSymbolCount
            || !TQXMyUtilsVCL::MemoryStream_ReadString(APointer, ASize, pos, line)
            || !ReadAttachmentsItem(line, info.AttachmentsItem))
            return false;
        ARecord.AttachmentsInfoArray.append(std::move(info));
    }

    if (!TQXMyUtilsVCL::MemoryStream_ReadInteger(APointer, ASize, pos, count) || count < 0
        || count > (ASize - pos) / cMinLyricBytes)
        return false;
    ARecord.LyricsInfoArray.reserve(count);
    for (std::int32_t i = 0; i < count; ++i)
    {
        TrecZvk4ClipboardData_StandardMode_LyricsInfoItem lyric;
        if (!TQXMyUtilsVCL::MemoryStream_ReadInteger(APointer, ASize, pos, lyric.VerseIndex)
            || !TQXMyUtilsVCL::MemoryStream_ReadInteger(APointer, ASize, pos, lyric.StartOffset)
            || !TQXMyUtilsVCL::MemoryStream_ReadString(APointer, ASize, pos, lyric.ABCText))
            return false;
        ARecord.LyricsInfoArray.append(std::move(lyric));
    }
    return pos == ASize;
}

} // namespace

void TrecZvk4ClipBoardData_StandardMode::Initialize(
    const QString& AABCText, int ABasicSymbolCount,
    const QList<TrecZvk4ClipBoardData_StandardMode_AttachmentsInfoItem>& AAttachmentsInfoArray, int ANoteCount)
{
    BasicSymbolCount = ABasicSymbolCount;
    NoteCount = ANoteCount;
    ABCText_VoiceSection = AABCText;
    AttachmentsInfoArray = AAttachmentsInfoArray;
    LyricsInfoArray.clear();
}

void TrecZvk4ClipBoardData_StandardMode::Clear()
{
    Initialize(QString(), 0, {}, 0);
}

TrecZvk4ClipBoardData_StandardMode TrecZvk4ClipBoardData_StandardMode::Clone() const
{
    TrecZvk4ClipBoardData_StandardMode copy = *this;
    copy.AttachmentsInfoArray.detach();
    copy.LyricsInfoArray.detach();
    return copy;
}

QByteArray TrecZvk4ClipBoardData_StandardMode::ToMemeoryStream() const
{
    QByteArray stream;
    TQXMyUtilsVCL::MemoryStream_WriteInteger(stream, BasicSymbolCount);
    TQXMyUtilsVCL::MemoryStream_WriteString(stream, ABCText_VoiceSection);
    TQXMyUtilsVCL::MemoryStream_WriteInteger(stream, std::int32_t(AttachmentsInfoArray.size()));
    for (const TrecZvk4ClipBoardData_StandardMode_AttachmentsInfoItem& info : AttachmentsInfoArray)
    {
        TQXMyUtilsVCL::MemoryStream_WriteInteger(stream, info.BasicIndex);
        TQXMyUtilsVCL::MemoryStream_WriteString(stream, info.AttachmentsItem.ToABCText());
    }
    TQXMyUtilsVCL::MemoryStream_WriteInteger(stream, std::int32_t(LyricsInfoArray.size()));
    for (const TrecZvk4ClipboardData_StandardMode_LyricsInfoItem& lyric : LyricsInfoArray)
    {
        TQXMyUtilsVCL::MemoryStream_WriteInteger(stream, lyric.VerseIndex);
        TQXMyUtilsVCL::MemoryStream_WriteInteger(stream, lyric.StartOffset);
        TQXMyUtilsVCL::MemoryStream_WriteString(stream, lyric.ABCText);
    }
    return stream;
}

bool TrecZvk4ClipBoardData_StandardMode::FromMemeoryStream(const char* APointer, qint64 ASize)
{
    Clear();
    if (!APointer || ASize <= 0)
        return false;
    TrecZvk4ClipBoardData_StandardMode read;
    if (!ReadRecord(APointer, ASize, read))
        return false;
    *this = std::move(read);
    return true;
}
