#pragma once

#include "document/TrecZvk4ClipBoardData_StandardMode_AttachmentsInfoItem.h"
#include "document/TrecZvk4ClipboardData_StandardMode_LyricsInfoItem.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

// Copied basic symbols: their voice text, their attachments and, when asked, their lyric verses.
struct TrecZvk4ClipBoardData_StandardMode
{
    std::int32_t BasicSymbolCount = 0;
    std::int32_t NoteCount = 0;
    QString ABCText_VoiceSection;
    QList<TrecZvk4ClipBoardData_StandardMode_AttachmentsInfoItem> AttachmentsInfoArray;
    QList<TrecZvk4ClipboardData_StandardMode_LyricsInfoItem> LyricsInfoArray;

    // The lyrics are emptied.
    void Initialize(const QString& AABCText, int ABasicSymbolCount,
                    const QList<TrecZvk4ClipBoardData_StandardMode_AttachmentsInfoItem>& AAttachmentsInfoArray,
                    int ANoteCount);
    void Clear();
    bool IsEmpty() const { return BasicSymbolCount == 0; }
    // A copy that shares no storage with this one.
    TrecZvk4ClipBoardData_StandardMode Clone() const;

    // Count, voice text, attachments (basic index and item line), lyrics (verse index, start
    // offset, line); the note count is not written.
    QByteArray ToMemeoryStream() const;
    // Clears, then reads a whole block of ASize bytes. A block that is cut short, has bytes
    // left over, a count beyond what remains, a negative count, an attachment outside the
    // copied symbols or an attachment line that does not parse leaves the record empty (false).
    // The note count read is 0.
    bool FromMemeoryStream(const char* APointer, qint64 ASize);
};
