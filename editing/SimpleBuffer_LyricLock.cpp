// Locked lyrics: the lyric fix-ups that the insertions and deletions of basic symbols ask for.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/TrecZvk4HorzLocation.h"
#include "document/ZvkABCSectionLyrics.h"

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

void TZvk4SimpleBuffer::ProcessLyricLock_WhenDeleteSymbol_Range_ForCovertBranchFromMain(
    const TQXRange& DeleteRange, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    ProcessLyricLock_WhenDeleteSymbol_Range(DeleteRange, true, TextReplaceItems);
}

void TZvk4SimpleBuffer::ProcessLyric_WhenConvertRangeToGraceOrChord(const TQXRange& BasicRange, bool bForChord,
                                                                   TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    if (BasicRange.IsInvalidOrEmpty() || !Basic_CheckIndex(BasicRange.GetEndIndex()) || !FABCBuffer)
        return;
    for (int i = BasicRange.StartIndex; i <= BasicRange.GetEndIndex(); ++i)
        if (!Basic_IsNote(i))
            return;
    const int NoteOffset = bForChord ? 1 - BasicRange.Length : -BasicRange.Length;
    if (NoteOffset == 0)
        return;
    const int RangeEnd = BasicRange.GetEndIndex();
    for (int v = 0; v < Lyric_GetVerseBufferCount(); ++v)
    {
        const int Start = Lyric_GetBasicIndexOfVerseStart(v);
        if (Start <= RangeEnd)
            continue;
        const TrecZvk4ABCParseInfo_Lyrics_Verse* Verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(v);
        if (!Verse || !Verse->VersePrefix.IsValid() || !Verse->VersePrefix.Header.ABCTextRange.IsValid())
            continue;
        TrecZvk4LyricVersePrefix Prefix = Verse->VersePrefix.Value;
        const TrecZvk4HorzLocation& Old = Prefix.HorzLocation;
        // Locations that count from a point after the range still name the same note.
        if (Old.IsAbsLocate_Barline())
            continue;
        if (Old.IsRelLocate_BarlineAndNote() && v > 0 &&
            Lyric_GetBasicIndexRangeFromVerseBufferIndex(v - 1).IsValid() &&
            Lyric_GetBasicIndexRangeFromVerseBufferIndex(v - 1).GetEndIndex() > RangeEnd)
            continue;
        if (Old.IsAbsLocate_BarlineAndNote())
        {
            const int First = Measure_GetFirstBasicIndex(Old.AbsLocate_BarlineAndNote_BarlinePos);
            if (First > RangeEnd)
                continue;
            if (First >= 0 && First <= BasicRange.StartIndex)
            {
                Prefix.HorzLocation.InitializeToAbsLocate_BarlineAndNote(
                    Old.AbsLocate_BarlineAndNote_BarlinePos, Old.AbsLocate_BarlineAndNote_NotePos + NoteOffset);
                TrecZvk4ABCTextReplaceItem Item;
                Item.InitializeForReplace(Verse->VersePrefix.Header.ABCTextRange, Prefix.ToABCText(true));
                TextReplaceItems.append(Item);
                continue;
            }
        }
        else if (!Old.IsAbsLocate_BasicIndex() && !Old.IsRelLocate_BarlineAndNote())
            continue;
        // Otherwise the note's number from the score start, less the notes that stop counting.
        int NotesBefore = 0;
        for (int i = 0; i < Start; ++i)
            if (Basic_IsNote(i))
                ++NotesBefore;
        if (NotesBefore + NoteOffset < 0)
            continue;
        Prefix.HorzLocation.InitializeToNoteIndex(NotesBefore + NoteOffset);
        TrecZvk4ABCTextReplaceItem Item;
        Item.InitializeForReplace(Verse->VersePrefix.Header.ABCTextRange, Prefix.ToABCText(true));
        TextReplaceItems.append(Item);
    }
}
