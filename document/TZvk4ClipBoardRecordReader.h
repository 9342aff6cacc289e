#pragma once

#include "document/TrecZvk4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol.h"
#include "document/TrecZvk4ClipBoardData_StandardMode.h"

#include <QList>
#include <QString>

#include <cstdint>

// Reads a block of copied basic symbols, or of the attachments of one basic symbol, as another
// instance sent it, in steps. The start checks the block's frame and texts at once (cheap: the
// strings are only copied); parsing the attachment lines, which costs most, is left to the
// steps, a few lines each, so that a large block need not hold up the caller for long.
//
// A block is refused when it is cut short or has bytes left over, holds a negative count or
// one beyond the bytes that remain, an attachment outside the copied symbols, a voice or lyric
// text with a section header line, or a line break in a lyric or attachment line (each is
// one line of its section).
class TZvk4ClipBoardRecordReader
{
public:
    enum TStep : std::uint8_t
    {
        rsMore,   // lines are left to parse
        rsDone,   // the record is complete
        rsFailed, // the block is refused (see Standard() and OfOneSymbol())
    };

    // False when the block is refused before any line is parsed; the records are then empty.
    bool StartStandard(const char* APointer, qint64 ASize);
    bool StartOfOneSymbol(const char* APointer, qint64 ASize);
    // Parses at most AMaxLines attachment lines (at least one).
    TStep Step(int AMaxLines);
    // Steps until done or failed.
    bool ReadAll();
    bool IsStandard() const { return FStandard; }
    // Attachment lines still to parse.
    qsizetype LinesLeft() const { return FLines.size() - FNext; }

    // The record read: complete after rsDone. A refused standard block leaves it empty; the
    // attachments of one symbol keep the items before the first line that does not parse.
    TrecZvk4ClipBoardData_StandardMode& Standard() { return FStandardRecord; }
    TrecZvk4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol& OfOneSymbol() { return FOfOneSymbol; }

    // A text without a section header line: what one section's text may hold.
    static bool HoldsNoSectionHeader(const QString& AText);
    // A text without CR or LF.
    static bool IsOneLine(const QString& AText);

private:
    void Fail();

    bool FStandard = true;
    TStep FState = rsFailed;
    TrecZvk4ClipBoardData_StandardMode FStandardRecord;
    TrecZvk4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol FOfOneSymbol;
    // The attachment lines and, for the standard record, their basic indices.
    QStringList FLines;
    QList<std::int32_t> FIndices;
    qsizetype FNext = 0;
    // The attachments of one symbol had a line that can never be an item after the kept ones.
    bool FEndsBad = false;
};
