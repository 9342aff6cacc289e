// The shared steps of the lyric edits: a lyric's skip part, a lyric or a verse line moved by
// notes, a verse line deleted.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/TrecZvk4HorzLocation.h"
#include "document/ZvkABCSectionLyrics.h"

// Turns lyric moves and verse deletions into text replacements, with the document itself left
// unchanged. A lyric's place is written in one of two spots: the first lyric of a line takes it
// from the verse prefix, the others from the skip part of the lyric before them. Moving one lyric
// therefore carries along the rest of its line, and moving a line means rewriting only its prefix.
// Single items are set invalid on entry, so an early false leaves no usable item behind.
bool TZvk4SimpleBuffer::Lyrics_CanChangeLyricRightLocation(const TrecZvk4ABCParseInfo_Lyric* APLyricInfo,
                                                           const TrecZvk4HorzLocation& NewHorzLocation,
                                                           TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!APLyricInfo || !FABCBuffer || !NewHorzLocation.IsRelLocate_BarlineAndNote())
        return false;
    const QString NewText = NewHorzLocation.ToABCText();
    const TQXRange OldRange = APLyricInfo->RightLocation.Header.ABCTextRange;
    if (!OldRange.IsNonEmpty())
    {
        if (NewText.isEmpty())
            return false;
        // Right behind the pure text, before the blanks the reader took with it.
        const TQXRange Pure = APLyricInfo->Text.Header.ABCTextRange;
        // Without text of its own the lyric offers no place to insert behind.
        if (!Pure.IsNonEmpty())
            return false;
        const QString& Text = FABCBuffer->GetABCText();
        int End = Pure.GetEndIndex();
        if (End >= Text.size())
            return false;
        // With the text at 10 to 14 and blanks at 13 and 14, End stops at 12 and the skip is
        // inserted at 13, directly behind the word. Text made only of blanks is refused below.
        while (End >= Pure.StartIndex && Text.at(End) == QLatin1Char(' '))
            --End;
        if (End < Pure.StartIndex)
            return false;
        TextReplaceItem.InitializeForInsert(End + 1, NewText);
    }
    else
    {
        QString Written = NewText;
        const TrecZvk4SymbolPureLyricData& Data = APLyricInfo->Text.Data;
        // Words must stay apart once nothing is skipped between them.
        if (Written.isEmpty() && Data.IsEnglishLyric() && !Data.EndsWithRightBiaoDianOrMinus())
            Written = QStringLiteral(" ");
        // For lyrics that need no separating blank, an empty text removes the old skip part
        // altogether.
        TextReplaceItem.InitializeForReplace(OldRange, Written);
    }
    return !TextReplaceItem.IsInvalid();
}

// Looks the record up by attach index; an index without one gives null, which the other overload
// refuses.
bool TZvk4SimpleBuffer::Lyrics_CanChangeLyricRightLocation(int ALyric, const TrecZvk4HorzLocation& NewHorzLocation,
                                                           TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    return Lyrics_CanChangeLyricRightLocation(Lyric_GetParseInfoPtrFromAttachIndex(ALyric), NewHorzLocation,
                                              TextReplaceItem);
}

// Moves one lyric by ANoteOffset notes. Depending on its place in the line, that rewrites the
// verse prefix or the skip part of the lyric before it.
bool TZvk4SimpleBuffer::Lyrics_CanMoveLyrics(int ALyric, int ANoteOffset, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    int v = -1, p = -1;
    const TrecZvk4ABCParseInfo_Lyrics_Verse* Verse = nullptr;
    const TrecZvk4ABCParseInfo_Lyric* Lyric = nullptr;
    if (!Lyric_GetDetailInfoFromAttachIndex(ALyric, v, p, Verse, Lyric) || !Lyric || !Verse->VersePrefix.IsValid())
        return false;
    const int Note = Attach_GetBasicIndex(ALyric);
    const int NoteIndex = Lyrics_GetNoteIndex(Note);
    // The target must be an existing note: with 20 notes, a lyric on 18 can move by 1 but not by
    // 2.
    if (!Basic_IsNote(Note) || NoteIndex + ANoteOffset < 0 || NoteIndex + ANoteOffset >= GetNoteOrdinalCount())
        return false;
    // The line's first lyric, where the build placed it (a relative prefix counts from the line before).
    if (Lyric_GetBasicIndexOfVerseStart(v) == Note)
    {
        // The prefix is copied and only its location replaced, so the rest of what it states is
        // written back.
        TrecZvk4LyricVersePrefix Prefix = Verse->VersePrefix.Value;
        Prefix.HorzLocation = GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(Note, ANoteOffset);
        if (!Prefix.HorzLocation.IsValid())
            return false;
        TextReplaceItem.InitializeForReplace(Verse->VersePrefix.Header.ABCTextRange, Prefix.ToABCText(true));
        return !TextReplaceItem.IsInvalid();
    }
    // From here on the lyric needs a predecessor in the same line to carry the changed skip.
    if (p <= 0 || p - 1 >= Verse->LyricsArray.size())
        return false;
    const TrecZvk4ABCParseInfo_Lyric& Prev = Verse->LyricsArray[p - 1];
    const TrecZvk4HorzLocation Old = Prev.RightLocation.ToHorzLocation();
    // The barline count stays and only the notes change. One barline and 2 notes moved by -1
    // become one barline and 1 note; moved by -3 they would need -1 notes, which is refused.
    TrecZvk4HorzLocation New;
    New.InitializeToRelLocate_BarlineAndNote(Old.RelLocate_BarlineAndNote_BarlinesCount,
                                             Old.RelLocate_BarlineAndNote_NotesCount + ANoteOffset);
    if (New.RelLocate_BarlineAndNote_NotesCount < 0)
        return false;
    return Lyrics_CanChangeLyricRightLocation(&Prev, New, TextReplaceItem);
}

// Moves a lyric and, if asked, the later lines of the same verse. The result depends on the first
// lyric alone: a later line that can't move is left out and true is still returned.
bool TZvk4SimpleBuffer::Lyrics_CanMoveLyrics_All_FromLyric(int ALyric, int ANoteOffset, bool bMoveAllOfAfter,
                                                           TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    TrecZvk4ABCTextReplaceItem Item;
    if (!Lyrics_CanMoveLyrics(ALyric, ANoteOffset, Item))
        return false;
    TextReplaceItems.append(Item);
    if (!bMoveAllOfAfter)
        return true;
    const int Verse = Lyric_GetVerseBufferIndexFromAttachIndex(ALyric);
    // The first verse number of the lyric's line decides which later lines belong to the same
    // verse.
    const int FirstNumber = Lyric_GetVerseNumberRangeFromVerseBufferIndex(Verse).StartIndex;
    const int Note = Attach_GetBasicIndex(ALyric);
    for (int v = Verse + 1; v < Lyric_GetVerseBufferCount(); ++v)
    {
        if (!Lyric_GetVerseNumberRangeFromVerseBufferIndex(v).Include(FirstNumber) ||
            Lyric_GetBasicIndexOfVerseStart(v) <= Note)
            continue;
        const TQXRange Attach = Lyric_GetAttachIndexRangeFromVerseBufferIndex(v);
        // Moving the first lyric rewrites the line's prefix, so the rest of that line follows
        // without items of its own.
        if (Attach.IsNonEmpty() && Lyrics_CanMoveLyrics(Attach.StartIndex, ANoteOffset, Item))
            TextReplaceItems.append(Item);
    }
    return true;
}

// Places a line at a given note ordinal, whatever kind of location its prefix held before.
// Negative ordinals are refused; the upper end is not checked here.
bool TZvk4SimpleBuffer::Lyrics_CanMoveVerse_FromNoteIndex(int AVerseIndex, int NewNoteIndex,
                                                          TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4ABCParseInfo_Lyrics_Verse* Verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseIndex);
    if (!Lyric_CheckVerseInfo(Verse) || NewNoteIndex < 0)
        return false;
    TrecZvk4LyricVersePrefix Prefix = Verse->VersePrefix.Value;
    Prefix.HorzLocation.InitializeToNoteIndex(NewNoteIndex);
    TextReplaceItem.InitializeForReplace(Verse->VersePrefix.Header.ABCTextRange, Prefix.ToABCText(true));
    return !TextReplaceItem.IsInvalid();
}

// Does the same by an offset from the line's present start, so callers needn't know the ordinal.
// The new prefix holds an absolute location.
bool TZvk4SimpleBuffer::Lyrics_CanMoveVerse_FromNoteOffset(int AVerseIndex, int NoteOffset,
                                                           TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4ABCParseInfo_Lyrics_Verse* Verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseIndex);
    if (!Lyric_CheckVerseInfo(Verse))
        return false;
    // The line's start, as the build placed it: relative prefixes count from the line before.
    const int Start = Lyric_GetBasicIndexOfVerseStart(AVerseIndex);
    const TrecZvk4HorzLocation New = GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(Start, NoteOffset);
    if (!New.IsValid())
        return false;
    TrecZvk4LyricVersePrefix Prefix = Verse->VersePrefix.Value;
    Prefix.HorzLocation = New;
    TextReplaceItem.InitializeForReplace(Verse->VersePrefix.Header.ABCTextRange, Prefix.ToABCText(true));
    return !TextReplaceItem.IsInvalid();
}

// Deletes the line's whole text range in one item; a line with no text range gives false.
bool TZvk4SimpleBuffer::CanDeleteLyricsVerse(int AVerseIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TQXRange r = Lyric_GetABCTextRange_VerseIndex(AVerseIndex);
    if (!r.IsNonEmpty())
        return false;
    TextReplaceItem.InitializeForDelete(r);
    return !TextReplaceItem.IsInvalid();
}
