#include "document/TZvk4ClipBoardRecordReader.h"

#include "document/ZvkABCDocumentText.h"
#include "foundation/TQXMyUtilsVCL.h"

#include <algorithm>

namespace {

// The smallest attachment (index and empty line), lyric (two integers and empty line) and line
// of the attachments of one symbol (an empty string).
constexpr qint64 cMinAttachmentBytes = 8;
constexpr qint64 cMinLyricBytes = 12;
constexpr qint64 cMinLineBytes = 4;

// What the editor turns into a line break when the text is put into the document: CR, LF, the
// paragraph separator and the frame marks.
bool IsBreak(QChar AChar)
{
    const char16_t c = AChar.unicode();
    return c == 13 || c == 10 || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1;
}

// A count read at APos that the remaining bytes can hold, at AMinBytes per item.
bool ReadCount(const char* APointer, qint64 ASize, qint64& APos, qint64 AMinBytes, std::int32_t& ACount)
{
    return TQXMyUtilsVCL::MemoryStream_ReadInteger(APointer, ASize, APos, ACount) && ACount >= 0
           && ACount <= (ASize - APos) / AMinBytes;
}

bool ParseAttachmentsItem(const QString& ALine, TrecZvk4SectionItem_Attachments& AItem)
{
    TrecZvk4SectiontItemWithParseInfo_Attachments read;
    int endPos = -1;
    if (!ABC_SectionAttachments_ParseItem(ALine, TQXRange(0, int(ALine.size())), read, endPos))
        return false;
    AItem = std::move(read.Value);
    return true;
}

} // namespace

bool TZvk4ClipBoardRecordReader::HoldsNoSectionHeader(const QString& AText)
{
    qsizetype start = 0;
    const qsizetype n = AText.size();
    for (qsizetype i = 0; i <= n; ++i)
    {
        if (i < n && !IsBreak(AText.at(i)))
            continue;
        if (ABC_LineIsSectionHeader(AText.mid(start, i - start)))
            return false;
        start = i + 1;
    }
    return true;
}

bool TZvk4ClipBoardRecordReader::IsOneLine(const QString& AText)
{
    return std::none_of(AText.cbegin(), AText.cend(), IsBreak);
}

void TZvk4ClipBoardRecordReader::Fail()
{
    FState = rsFailed;
    FEndsBad = false;
    FStandardRecord.Clear();
    FLines.clear();
    FIndices.clear();
    FNext = 0;
}

bool TZvk4ClipBoardRecordReader::StartStandard(const char* APointer, qint64 ASize)
{
    FStandard = true;
    FOfOneSymbol.Clear();
    Fail();
    if (!APointer || ASize <= 0)
        return false;
    TrecZvk4ClipBoardData_StandardMode& r = FStandardRecord;
    qint64 pos = 0;
    std::int32_t count = 0;
    if (!TQXMyUtilsVCL::MemoryStream_ReadInteger(APointer, ASize, pos, count) || count < 0)
        return false;
    r.BasicSymbolCount = count;
    if (!TQXMyUtilsVCL::MemoryStream_ReadString(APointer, ASize, pos, r.ABCText_VoiceSection)
        || !HoldsNoSectionHeader(r.ABCText_VoiceSection))
    {
        Fail();
        return false;
    }

    // The lines are only collected here; the lists grow with what the bytes really hold.
    bool ok = ReadCount(APointer, ASize, pos, cMinAttachmentBytes, count);
    for (std::int32_t i = 0; ok && i < count; ++i)
    {
        std::int32_t index = -1;
        QString line;
        ok = TQXMyUtilsVCL::MemoryStream_ReadInteger(APointer, ASize, pos, index) && index >= 0
             && index < r.BasicSymbolCount && TQXMyUtilsVCL::MemoryStream_ReadString(APointer, ASize, pos, line)
             && !line.isEmpty() && IsOneLine(line);
        FIndices.append(index);
        FLines.append(std::move(line));
    }

    ok = ok && ReadCount(APointer, ASize, pos, cMinLyricBytes, count);
    for (std::int32_t i = 0; ok && i < count; ++i)
    {
        TrecZvk4ClipboardData_StandardMode_LyricsInfoItem lyric;
        ok = TQXMyUtilsVCL::MemoryStream_ReadInteger(APointer, ASize, pos, lyric.VerseIndex)
             && TQXMyUtilsVCL::MemoryStream_ReadInteger(APointer, ASize, pos, lyric.StartOffset)
             && TQXMyUtilsVCL::MemoryStream_ReadString(APointer, ASize, pos, lyric.ABCText)
             && IsOneLine(lyric.ABCText) && !ABC_LineIsSectionHeader(lyric.ABCText);
        r.LyricsInfoArray.append(std::move(lyric));
    }
    if (!ok || pos != ASize)
    {
        Fail();
        return false;
    }
    // Room for exactly the items the block holds.
    r.AttachmentsInfoArray.reserve(FLines.size());
    FState = FLines.isEmpty() ? rsDone : rsMore;
    return true;
}

bool TZvk4ClipBoardRecordReader::StartOfOneSymbol(const char* APointer, qint64 ASize)
{
    FStandard = false;
    FOfOneSymbol.Clear();
    Fail();
    if (!APointer || ASize <= 0)
        return false;
    qint64 pos = 0;
    std::int32_t count = 0;
    bool ok = ReadCount(APointer, ASize, pos, cMinLineBytes, count);
    // Lines after one that can never be an item are not kept: reading stops there.
    bool bad = false;
    for (std::int32_t i = 0; ok && i < count; ++i)
    {
        QString line;
        ok = TQXMyUtilsVCL::MemoryStream_ReadString(APointer, ASize, pos, line);
        bad = bad || line.isEmpty() || !IsOneLine(line);
        if (!bad)
            FLines.append(std::move(line));
    }
    if (!ok || pos != ASize)
    {
        Fail();
        return false;
    }
    FEndsBad = bad;
    FState = FLines.isEmpty() && !bad ? rsDone : rsMore;
    return true;
}

TZvk4ClipBoardRecordReader::TStep TZvk4ClipBoardRecordReader::Step(int AMaxLines)
{
    if (FState != rsMore)
        return FState;
    const qsizetype end = std::min(FLines.size(), FNext + std::max(AMaxLines, 1));
    for (; FNext < end; ++FNext)
    {
        const QString& line = FLines.at(FNext);
        if (FStandard)
        {
            TrecZvk4ClipBoardData_StandardMode_AttachmentsInfoItem info;
            info.BasicIndex = FIndices.at(FNext);
            if (!ParseAttachmentsItem(line, info.AttachmentsItem))
            {
                Fail();
                return FState;
            }
            FStandardRecord.AttachmentsInfoArray.append(std::move(info));
            continue;
        }
        // The items before a line that does not parse are kept.
        TrecZvk4SectionItem_Attachments item;
        if (!ParseAttachmentsItem(line, item))
        {
            Fail();
            return FState;
        }
        FOfOneSymbol.Items.append(std::move(item));
    }
    if (FNext == FLines.size() && FEndsBad)
        Fail();
    else if (FNext == FLines.size())
    {
        FState = rsDone;
        FLines.clear();
        FIndices.clear();
    }
    return FState;
}

bool TZvk4ClipBoardRecordReader::ReadAll()
{
    TStep s = FState;
    while (s == rsMore)
        s = Step(256);
    return s == rsDone;
}
