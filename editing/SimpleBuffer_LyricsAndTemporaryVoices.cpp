// The lyric fix-ups that the insertions and deletions of basic symbols ask for. Lyrics follow
// the notes they are sung on by count from their verse start, so these have nothing to add
// until the lyric edits keep locked lyrics in place.

#include "model/TZvk4SimpleBuffer.h"

void TZvk4SimpleBuffer::ProcessLyricLock_WhenInsertSymbol_Single(int InsertPos, int NoteOffset,
                                                                 bool bForceLyricLockModeToAlways,
                                                                 TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    Q_UNUSED(InsertPos);
    Q_UNUSED(NoteOffset);
    Q_UNUSED(bForceLyricLockModeToAlways);
    Q_UNUSED(TextReplaceItems);
}

void TZvk4SimpleBuffer::ProcessLyricLock_WhenDeleteSymbol_Single(int DeletePos, int NoteOffset,
                                                                 bool bForceLyricLockModeToAlways,
                                                                 TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    Q_UNUSED(DeletePos);
    Q_UNUSED(NoteOffset);
    Q_UNUSED(bForceLyricLockModeToAlways);
    Q_UNUSED(TextReplaceItems);
}

void TZvk4SimpleBuffer::ProcessLyricLock_WhenDeleteSymbol_Range(const TQXRange& DeleteRange,
                                                                bool bForceLyricLockModeToAlways,
                                                                TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    Q_UNUSED(DeleteRange);
    Q_UNUSED(bForceLyricLockModeToAlways);
    Q_UNUSED(TextReplaceItems);
}

bool TZvk4SimpleBuffer::LyricVersePrefix_SetHorzLocation_AllVerses(int HorzLocationType,
                                                                   TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    Q_UNUSED(HorzLocationType);
    TextReplaceItems.clear();
    return false;
}
