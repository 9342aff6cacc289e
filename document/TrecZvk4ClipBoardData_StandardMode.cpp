/*
 * Packs copied symbols into one byte block and restores them through a record reader. The block
 * carries no field names, so the order of the writes is the format itself. Each list is preceded
 * by its size because its entries have no end mark.
 */
#include "document/TrecZvk4ClipBoardData_StandardMode.h"

#include "document/TZvk4ClipBoardRecordReader.h"
#include "foundation/TQXMyUtilsVCL.h"


void TrecZvk4ClipBoardData_StandardMode::Initialize(
    const QString& AABCText, int ABasicSymbolCount,
    const QList<TrecZvk4ClipBoardData_StandardMode_AttachmentsInfoItem>& AAttachmentsInfoArray, int ANoteCount)
{
    BasicSymbolCount = ABasicSymbolCount;
    NoteCount = ANoteCount;
    ABCText_VoiceSection = AABCText;
    AttachmentsInfoArray = AAttachmentsInfoArray;
    // Lyrics are not a parameter, so a caller that wants them must fill LyricsInfoArray after this
    // call; anything put there earlier is lost.
    LyricsInfoArray.clear();
}

void TrecZvk4ClipBoardData_StandardMode::Clear()
{
    // The symbol count of 0 is what makes IsEmpty true afterwards.
    Initialize(QString(), 0, {}, 0);
}

TrecZvk4ClipBoardData_StandardMode TrecZvk4ClipBoardData_StandardMode::Clone() const
{
    TrecZvk4ClipBoardData_StandardMode copy = *this;
    // Copying a QList only shares its storage until one side writes; detaching gives the copy its
    // own lists at once.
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
    TZvk4ClipBoardRecordReader reader;
    // The reader fills a record of its own, so a failure half way leaves this one as Clear left
    // it.
    if (!reader.StartStandard(APointer, ASize) || !reader.ReadAll())
        return false;
    *this = std::move(reader.Standard());
    return true;
}
