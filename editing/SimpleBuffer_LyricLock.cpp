// Locked lyrics: the lyric fix-ups that the insertions and deletions of basic symbols ask for.
// Each visits the verse lines that end at or after the edit point once, from their parse
// records and the model's note ordinals.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/TrecZvk4HorzLocation.h"
#include "document/ZvkABCSectionLyrics.h"
#include "foundation/TrecZvk4References.h"

namespace
{

// Notes in a basic range, from the note ordinals.
int NotesIn(const TZvk4SimpleBuffer& M, const TQXRange& ARange)
{
    // An empty range or one with an end outside the symbols counts as holding no notes.
    if (!ARange.IsNonEmpty() || !M.Basic_CheckIndex(ARange.StartIndex) || !M.Basic_CheckIndex(ARange.GetEndIndex()))
        return 0;
    // The difference of the ordinals leaves out a note on the first symbol, so that one is added.
    // Ordinals 4 and 7 give 3, or 4 if the range starts on a note.
    return M.Lyrics_GetNoteIndex(ARange.GetEndIndex()) - M.Lyrics_GetNoteIndex(ARange.StartIndex) +
           (M.Basic_IsNote(ARange.StartIndex) ? 1 : 0);
}

// Appends the item unless it is invalid or leaves the text as it is.
void AddChange(const QString& AText, TZvk4ABCTextReplaceItems& AItems, const TrecZvk4ABCTextReplaceItem& AItem)
{
    if (AItem.IsInvalid())
        return;
    const TQXRange& R = AItem.TextRange;
    // The range is checked against the text before the two are compared. A rewritten prefix that
    // reads as before is dropped here.
    if (R.StartIndex >= 0 && R.GetEndIndex() < AText.size() &&
        QStringView(AText).mid(R.StartIndex, R.Length) == AItem.NewText)
        return;
    AItems.append(AItem);
}

// A lyric's token deleted, its skip part and trailing blanks with it.
bool DeleteLyricToken(const TZvk4SimpleBuffer& M, int ALyric, TrecZvk4ABCTextReplaceItem& AItem)
{
    // Set invalid first, so a lyric without a parse record or text range leaves no stale item from
    // an earlier call.
    AItem.SetToInvalid();
    const TrecZvk4ABCParseInfo_Lyric* Info = M.Lyric_GetParseInfoPtrFromAttachIndex(ALyric);
    if (!Info || !Info->Header.ABCTextRange.IsNonEmpty())
        return false;
    AItem.InitializeForDelete(Info->Header.ABCTextRange);
    return true;
}

// The lyric's skip part set to ASkip notes (no barlines).
bool SetSkip(const TZvk4SimpleBuffer& M, int ALyric, int ASkip, TrecZvk4ABCTextReplaceItem& AItem)
{
    // Whatever the old skip counted, the new one is given purely in notes, so a skip that counted
    // barlines loses them.
    TrecZvk4HorzLocation L;
    L.InitializeToSkipNoteCount(ASkip);
    return M.Lyrics_CanChangeLyricRightLocation(ALyric, L, AItem);
}

// The lyric's skip part passes barlines.
bool SkipsBarlines(const TZvk4SimpleBuffer& M, int ALyric)
{
    // A missing record reads as no barlines, so callers may ask about an index that has no lyric.
    const TrecZvk4ABCParseInfo_Lyric* Info = M.Lyric_GetParseInfoPtrFromAttachIndex(ALyric);
    return Info && Info->RightLocation.BarlinesCount > 0;
}

} // namespace

// True if no verse line covers the position or if one starts right there. In both cases no line is
// split, and the lines behind can move as a whole.
bool TZvk4SimpleBuffer::InsertPosIsBetweenLyricVerse(int InsertPos) const
{
    return Lyric_GetVerseCount_IncludeBasicIndex(InsertPos) == 0 || Lyric_GetVerseCountFromStartNote(InsertPos) > 0;
}

// Has no case for a verse start, unlike the insertion test: deleting the first symbol of a line
// takes something from that line.
bool TZvk4SimpleBuffer::DeletePosIsBetweenLyricVerse(int DeletePos) const
{
    return Lyric_GetVerseCount_IncludeBasicIndex(DeletePos) == 0;
}

// Appends the lyric changes for an insertion at InsertPos; the list is not cleared, so the
// caller's items stay. NoteOffset is the number of notes the lyrics behind the position must move.
void TZvk4SimpleBuffer::ProcessLyricLock_WhenInsertSymbol_Single(int InsertPos, int NoteOffset,
                                                                 bool bForceLyricLockModeToAlways,
                                                                 TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    const TZvk4LyricLockMode Mode = References_Current().LyricLockMode;
    // With mode llmNo lyrics are left to flow, unless the caller forces the lock.
    if (!FABCBuffer || InsertPos < 0 || (Mode == llmNo && !bForceLyricLockModeToAlways))
        return;
    const int Count = Lyric_GetVerseBufferCount();
    if (Count == 0)
        return;
    // In the modes other than llmYes and llmNo, the position decides: between verse lines
    // everything is locked, inside one the lines that cover the position are not.
    const bool bAllLocked =
        bForceLyricLockModeToAlways || Mode == llmYes || InsertPosIsBetweenLyricVerse(InsertPos);
    const QString& Text = FABCBuffer->GetABCText();
    TrecZvk4ABCTextReplaceItem Item;
    for (int v = 0; v < Count; ++v)
    {
        const TQXRange R = Lyric_GetBasicIndexRangeFromVerseBufferIndex(v);
        // A line that ends before the position is not affected by it.
        if (!R.IsNonEmpty() || R.GetEndIndex() < InsertPos)
            continue;
        if (!bAllLocked && R.Include(InsertPos))
            continue; // its lyrics flow onto the new notes
        // The whole line lies behind the insertion, so rewriting its prefix carries all its lyrics
        // along.
        if (R.StartIndex >= InsertPos)
        {
            if (Lyrics_CanMoveVerse_FromNoteOffset(v, NoteOffset, Item))
                AddChange(Text, TextReplaceItems, Item);
            continue;
        }
        // The line spans the position. One change is enough, because each later lyric is placed by
        // the skip of the lyric before it and follows.
        const int Lyric = Lyric_GetFirstLyricAfterNote(v, InsertPos);
        if (Lyric < 0)
            continue;
        // A skip that counts barlines holds when notes come before its barline: it is written
        // again as notes.
        if (SkipsBarlines(*this, Lyric - 1))
        {
            // The skip is counted out in notes and the new ones are added: 3 notes between the two
            // lyrics and 2 inserted give 5.
            const int Skip =
                Lyrics_GetSkipNoteCount(Attach_GetBasicIndex(Lyric - 1), Attach_GetBasicIndex(Lyric)) + NoteOffset;
            if (Skip >= 0 && SetSkip(*this, Lyric - 1, Skip, Item))
                AddChange(Text, TextReplaceItems, Item);
        }
        else if (Lyrics_CanMoveLyrics(Lyric, NoteOffset, Item))
            AddChange(Text, TextReplaceItems, Item);
    }
}

// NoteOffset serves only the lines that start behind the deleted symbol. For a line that covers
// it, Lyrics_CanDeleteLyric works out the change from the symbol itself.
void TZvk4SimpleBuffer::ProcessLyricLock_WhenDeleteSymbol_Single(int DeletePos, int NoteOffset,
                                                                 bool bForceLyricLockModeToAlways,
                                                                 TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    const TZvk4LyricLockMode Mode = References_Current().LyricLockMode;
    // Unlike an insertion, a deletion needs an existing symbol at its position.
    if (!FABCBuffer || !Basic_CheckIndex(DeletePos) || (Mode == llmNo && !bForceLyricLockModeToAlways))
        return;
    const int Count = Lyric_GetVerseBufferCount();
    if (Count == 0)
        return;
    const bool bAllLocked =
        bForceLyricLockModeToAlways || Mode == llmYes || DeletePosIsBetweenLyricVerse(DeletePos);
    const QString& Text = FABCBuffer->GetABCText();
    TrecZvk4ABCTextReplaceItem Item;
    TZvk4ABCTextReplaceItems LineItems;
    for (int v = 0; v < Count; ++v)
    {
        const TQXRange R = Lyric_GetBasicIndexRangeFromVerseBufferIndex(v);
        if (!R.IsNonEmpty() || R.GetEndIndex() < DeletePos)
            continue;
        if (!bAllLocked && R.Include(DeletePos))
            continue;
        // Strictly greater: a line that starts on the deleted symbol loses part of itself and must
        // take the path below instead of being shifted.
        if (R.StartIndex > DeletePos)
        {
            if (Lyrics_CanMoveVerse_FromNoteOffset(v, NoteOffset, Item))
                AddChange(Text, TextReplaceItems, Item);
            continue;
        }
        // LineItems is cleared inside the call, so no items carry over from the line before.
        if (Lyrics_CanDeleteLyric(v, DeletePos, LineItems))
            for (const TrecZvk4ABCTextReplaceItem& i : LineItems)
                AddChange(Text, TextReplaceItems, i);
    }
}

// Goes over the verse lines once and lets Lyrics_CanDeleteLyric_Range decide between deleting,
// shortening and moving each of them.
void TZvk4SimpleBuffer::ProcessLyricLock_WhenDeleteSymbol_Range(const TQXRange& DeleteRange,
                                                                bool bForceLyricLockModeToAlways,
                                                                TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    const TZvk4LyricLockMode Mode = References_Current().LyricLockMode;
    if (!FABCBuffer || !DeleteRange.IsNonEmpty() || (Mode == llmNo && !bForceLyricLockModeToAlways))
        return;
    // There is no test for a place between lines here; outside full lock the overlap is judged
    // line by line in the loop.
    const bool bAllLocked = bForceLyricLockModeToAlways || Mode == llmYes;
    const QString& Text = FABCBuffer->GetABCText();
    TZvk4ABCTextReplaceItems LineItems;
    for (int v = 0; v < Lyric_GetVerseBufferCount(); ++v)
    {
        const TQXRange R = Lyric_GetBasicIndexRangeFromVerseBufferIndex(v);
        // Lines that end before the range stay as they are.
        if (!R.IsNonEmpty() || R.GetEndIndex() < DeleteRange.StartIndex)
            continue;
        // A line that only partly overlaps the range keeps its text.
        if (!bAllLocked && !DeleteRange.Include(R) && R.StartIndex <= DeleteRange.GetEndIndex())
            continue;
        if (Lyrics_CanDeleteLyric_Range(v, DeleteRange, LineItems))
            for (const TrecZvk4ABCTextReplaceItem& i : LineItems)
                AddChange(Text, TextReplaceItems, i);
    }
}

// Forces the lock, so the lyrics of the range are handled even in mode llmNo.
void TZvk4SimpleBuffer::ProcessLyricLock_WhenDeleteSymbol_Range_ForCovertBranchFromMain(
    const TQXRange& DeleteRange, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    ProcessLyricLock_WhenDeleteSymbol_Range(DeleteRange, true, TextReplaceItems);
}

// Builds the changes for one verse line when the symbol at DeletePos, which must lie in the line,
// goes: the lyric on it is removed, then either the prefix or the skip of the lyric before is
// corrected.
bool TZvk4SimpleBuffer::Lyrics_CanDeleteLyric(int AVerseIndex, int DeletePos,
                                              TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TQXRange R = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseIndex);
    const TQXRange A = Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerseIndex);
    if (!Basic_CheckIndex(DeletePos) || !R.IsNonEmpty() || !A.IsNonEmpty() || !R.Include(DeletePos) ||
        !Lyric_CheckVerseInfo(Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseIndex)))
        return false;
    TrecZvk4ABCTextReplaceItem Item;
    // With a single lyric the line is removed whole, since otherwise only its prefix would be
    // left.
    if (A.Length == 1)
    {
        if (CanDeleteLyricsVerse(AVerseIndex, Item))
            TextReplaceItems.append(Item);
        return !TextReplaceItems.isEmpty();
    }
    const bool bNote = Basic_IsNote(DeletePos);
    // Removing the token also removes its skip part, so the gap to the next lyric has to be
    // written again below.
    const int OnNote = Lyric_Find(AVerseIndex, DeletePos);
    if (OnNote >= 0 && DeleteLyricToken(*this, OnNote, Item))
        TextReplaceItems.append(Item);
    const int Next = Lyric_FindNext(AVerseIndex, DeletePos);
    // There is no earlier lyric whose skip could be corrected, so the prefix is rewritten. If the
    // next lyric is on note 8 and a note goes, the line now starts at 7.
    if (DeletePos == R.StartIndex)
    {
        // The line starts on the next lyric's note, which the deleted note no longer precedes.
        if (Next >= 0 &&
            Lyrics_CanMoveVerse_FromNoteIndex(AVerseIndex,
                                              Lyrics_GetNoteIndex(Attach_GetBasicIndex(Next)) - (bNote ? 1 : 0), Item))
            TextReplaceItems.append(Item);
        return !TextReplaceItems.isEmpty();
    }
    const int Prev = Lyric_FindPrev(AVerseIndex, DeletePos);
    if (Prev >= 0 && Next >= 0)
    {
        // Counts the notes between the neighbours, including the deleted one. For lyrics on notes
        // 4, 5 and 6 with note 5 deleted, the count is 1 and the skip of the lyric on 4 becomes 0.
        const int Skip = Lyrics_GetSkipNoteCount(Attach_GetBasicIndex(Prev), Attach_GetBasicIndex(Next));
        if (bNote)
        {
            if (Skip > 0 && SetSkip(*this, Prev, Skip - 1, Item))
                TextReplaceItems.append(Item);
        }
        // A barline gone from under a skip that counts barlines: the same notes, as notes.
        else if (Skip >= 0 && SkipsBarlines(*this, Prev) && SetSkip(*this, Prev, Skip, Item))
            TextReplaceItems.append(Item);
    }
    return !TextReplaceItems.isEmpty();
}

// The range form of Lyrics_CanDeleteLyric. It also accepts a line lying wholly behind the range
// and moves it back.
bool TZvk4SimpleBuffer::Lyrics_CanDeleteLyric_Range(int AVerseIndex, const TQXRange& DeleteRange,
                                                    TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TQXRange R = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseIndex);
    if (!R.IsNonEmpty() || !DeleteRange.IsNonEmpty() ||
        !Lyric_CheckVerseInfo(Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseIndex)))
        return false;
    // The range is cut to the symbols that exist, so the note count and the searches below get
    // valid indices.
    const TQXRange Deleted = TQXRange::Create2(std::max(0, DeleteRange.StartIndex),
                                               std::min(Basic_GetLast(), DeleteRange.GetEndIndex()));
    if (!Deleted.IsNonEmpty())
        return false;
    // Lyrics are placed by notes, so rests, barlines and other symbols in the range don't count
    // towards the shift.
    const int DeletedNotes = NotesIn(*this, Deleted);
    TrecZvk4ABCTextReplaceItem Item;
    // The lyrics of the line inside the range, by attach index.
    const TQXRange Inside = Lyric_GetAttachIndexRange_FromBasicIndexRange(AVerseIndex, Deleted);
    const int Prev = Lyric_FindPrev(AVerseIndex, Deleted.StartIndex);
    const int Next = Lyric_GetFirstLyricAfterNote(AVerseIndex, Deleted.GetEndIndex() + 1);
    // The lyric before the range skips the deleted notes no more.
    const auto CloseUp = [&]()
    {
        // Without a lyric on both sides there is no gap to close.
        if (Prev < 0 || Next < 0)
            return;
        // The new skip is what remains between the neighbours: 5 notes between them with 3 deleted
        // leave 2.
        const int Skip =
            Lyrics_GetSkipNoteCount(Attach_GetBasicIndex(Prev), Attach_GetBasicIndex(Next)) - DeletedNotes;
        if (Skip >= 0 && SetSkip(*this, Prev, Skip, Item))
            TextReplaceItems.append(Item);
    };
    if (!Inside.IsNonEmpty())
    {
        if (Deleted.StartIndex < R.StartIndex)
        {
            // The line moves back by the deleted notes alone: three of them give an offset of -3.
            if (Lyrics_CanMoveVerse_FromNoteOffset(AVerseIndex, -DeletedNotes, Item))
                TextReplaceItems.append(Item);
        }
        return !TextReplaceItems.isEmpty();
    }
    const int First = Attach_GetBasicIndex(Inside.StartIndex);
    const int Last = Attach_GetBasicIndex(Inside.GetEndIndex());
    // The lyrics at both ends of the line are inside, so the line goes with its prefix and not
    // token by token.
    if (First == R.StartIndex && Last == R.GetEndIndex())
    {
        if (CanDeleteLyricsVerse(AVerseIndex, Item))
            TextReplaceItems.append(Item);
        return !TextReplaceItems.isEmpty();
    }
    const TrecZvk4ABCParseInfo_Lyric* FirstInfo = Lyric_GetParseInfoPtrFromAttachIndex(Inside.StartIndex);
    const TrecZvk4ABCParseInfo_Lyric* LastInfo = Lyric_GetParseInfoPtrFromAttachIndex(Inside.GetEndIndex());
    // The deletion below is spanned from these two text ranges, so both must be present.
    if (!FirstInfo || !LastInfo || !FirstInfo->Header.ABCTextRange.IsNonEmpty() ||
        !LastInfo->Header.ABCTextRange.IsNonEmpty())
        return false;
    // One deletion runs from the first token's start to the last token's end, taking everything
    // written between them.
    Item.InitializeForDelete(
        TQXRange::Create2(FirstInfo->Header.ABCTextRange.StartIndex, LastInfo->Header.ABCTextRange.GetEndIndex()));
    TextReplaceItems.append(Item);
    // The line's first lyric is gone, so the prefix must name the new first one. With the next
    // lyric on note 12 and 4 notes deleted, the line starts at note 8.
    if (First == R.StartIndex)
    {
        if (Next >= 0 &&
            Lyrics_CanMoveVerse_FromNoteIndex(
                AVerseIndex, Lyrics_GetNoteIndex(Attach_GetBasicIndex(Next)) - DeletedNotes, Item))
            TextReplaceItems.append(Item);
    }
    else
        CloseUp();
    return !TextReplaceItems.isEmpty();
}

// Moves the verse lines behind a range whose notes become one chord or grace notes. The lyric lock
// mode is not consulted, and lines that start in or before the range are left as they are.
void TZvk4SimpleBuffer::ProcessLyric_WhenConvertRangeToGraceOrChord(const TQXRange& BasicRange, bool bForChord,
                                                                   TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    if (BasicRange.IsInvalidOrEmpty() || !Basic_CheckIndex(BasicRange.StartIndex) ||
        !Basic_CheckIndex(BasicRange.GetEndIndex()) || !FABCBuffer)
        return;
    // Goes on only if each symbol in the range is a note; the offset below relies on length and
    // note count being equal.
    if (NotesIn(*this, BasicRange) != BasicRange.Length)
        return;
    // A chord still counts as one note, grace notes count as none: four notes give -3 for a chord
    // and -4 for grace notes. A chord made from one note changes nothing.
    const int NoteOffset = bForChord ? 1 - BasicRange.Length : -BasicRange.Length;
    if (NoteOffset == 0)
        return;
    const int RangeEnd = BasicRange.GetEndIndex();
    const QString& Text = FABCBuffer->GetABCText();
    TrecZvk4ABCTextReplaceItem Item;
    for (int v = 0; v < Lyric_GetVerseBufferCount(); ++v)
    {
        const TQXRange R = Lyric_GetBasicIndexRangeFromVerseBufferIndex(v);
        if (R.IsNonEmpty() && R.StartIndex > RangeEnd && Lyrics_CanMoveVerse_FromNoteOffset(v, NoteOffset, Item))
            AddChange(Text, TextReplaceItems, Item);
    }
}
