// Verse lines of the ".Words" section: added, changed, broken and merged, and the locations of
// their prefixes rewritten.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/TrecZvk4LyricVersePrefix.h"
#include "document/ZvkABCDocumentText.h"
#include "document/ZvkABCSectionLyrics.h"

#include <algorithm>

namespace
{

// The verse line as the document keeps it: CR line breaks and none after its last lyric, so
// it fits the range of the line it replaces.
QString VerseLineText(const TrecZvk4ABCParseInfo_Lyrics_Verse& AVerse)
{
    // ToABCText may end in line breaks. Normalizing first turns them into CR, so the loop below
    // needs to look for one character only; a CR left at the end would add an empty line when the
    // text replaces an existing one.
    QString Result = ABC_NormalizeLineBreaks(AVerse.ToABCText());
    while (Result.endsWith(QLatin1Char('\r')))
        Result.chop(1);
    return Result;
}

} // namespace

// --- adding, changing and removing ------------------------------------------------------------

bool TZvk4SimpleBuffer::CanAddLyricsVerse(int From, const TrecZvk4LyricVerseInfo& ALyricVerseInfo,
                                          bool bUseBarlineCountToSkip,
                                          TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    Q_UNUSED(From);
    Q_UNUSED(bUseBarlineCountToSkip);
    // The item is made invalid before any test, so a caller that ignores the return value still
    // sees that there is nothing to apply. The other methods with a single item follow the same
    // rule, and those that return a list clear it first.
    TextReplaceItem.SetToInvalid();
    if (!FABCBuffer)
        return false;
    const TrecZvk4ABCParseInfo_Lyrics_Verse Verse = Lyric_MakeVerseParseInfo(ALyricVerseInfo);
    if (!Lyric_CheckVerseInfo(&Verse))
        return false;
    // The buffer decides where in the section the new line goes and fills the item. No document
    // text is changed here, as the method is const and only describes the edit.
    FABCBuffer->SectionLyrics_AppendLyricsVerse(VerseLineText(Verse), TextReplaceItem);
    return !TextReplaceItem.IsInvalid();
}

// Single entry for the three kinds of edit. setAdd uses from and ignores the verse index;
// setChange and setRemove use the verse index and ignore from. Each branch resets the item itself,
// so the reset after the switch serves only edit types that are not listed.
bool TZvk4SimpleBuffer::CanEditLyricVerse(TZvk4SymbolEditType AEditType, int from, int ALyricVerseBufferIndex,
                                          const TrecZvk4LyricVerseInfo& NewValue,
                                          TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    switch (AEditType)
    {
    case setAdd:
        return CanAddLyricsVerse(from, NewValue, false, TextReplaceItem);
    case setChange:
        return CanEditLyricVerse_Change(ALyricVerseBufferIndex, NewValue, TextReplaceItem);
    case setRemove:
        return CanDeleteLyricsVerse(ALyricVerseBufferIndex, TextReplaceItem);
    }
    TextReplaceItem.SetToInvalid();
    return false;
}

// Rebuilds the whole line from NewValue and puts it over the text range of the old one. The old
// line must therefore exist and have a valid range, while its former lyrics and prefix are not
// carried over: what NewValue lacks is gone from the line.
bool TZvk4SimpleBuffer::CanEditLyricVerse_Change(int ALyricVerseBufferIndex, const TrecZvk4LyricVerseInfo& NewValue,
                                                 TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4ABCParseInfo_Lyrics_Verse* Old = Lyric_GetVerseBufferPtrFromVerseBufferIndex(ALyricVerseBufferIndex);
    if (!Old || !Old->IsValid() || !Old->ABCTextRange.IsValid())
        return false;
    // Read as written, then spaced by the record's choice.
    TrecZvk4LyricVerseInfo AsWritten = NewValue;
    // Automatic spacing is switched off in a copy so that the lyrics are parsed with the locations
    // as typed. The caller's own setting is still needed afterwards and is read from NewValue when
    // the verse is reformatted.
    AsWritten.bAutoRightLocate = false;
    TrecZvk4ABCParseInfo_Lyrics_Verse Verse = Lyric_MakeVerseParseInfo(AsWritten);
    if (!Lyric_CheckVerseInfo(&Verse))
        return false;
    Lyrics_ReformatLyricsVerse(Verse, NewValue.bAutoRightLocate, false);
    TextReplaceItem.InitializeForReplace(Old->ABCTextRange, VerseLineText(Verse));
    return !TextReplaceItem.IsInvalid();
}

// Works only without a selection, since the caret then stands for a single position. The basic
// index handed on matters for setAdd alone.
bool TZvk4SimpleBuffer::CanEditLyricVerse_Caret(TZvk4SymbolEditType AEditType, int ALyricVerseBufferIndex,
                                                const TrecZvk4LyricVerseInfo& NewValue,
                                                TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!Selection_IsEmpty())
        return false;
    return CanEditLyricVerse(AEditType, Lyric_GetBasicIndexForAddNewVerse(), ALyricVerseBufferIndex, NewValue,
                             TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanEditLyricVerse_Highlight(TZvk4SymbolEditType AEditType, int ALyricVerseBufferIndex,
                                                    const TrecZvk4LyricVerseInfo& NewValue,
                                                    TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    // A new verse starts at a note, so adding needs a highlighted note; changing or removing acts
    // on an existing line, so these need a highlighted lyric.
    if (AEditType == setAdd ? !Highlight_IsNote() : !Highlight_IsLyric())
        return false;
    return CanEditLyricVerse(AEditType, Highlight_GetBasicIndex(), ALyricVerseBufferIndex, NewValue, TextReplaceItem);
}

// --- breaking a verse line --------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanBreakLyricVerse(int ALyricVerseBufferIndex, int BreakPosWithinVerseBuffer,
                                           TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4ABCParseInfo_Lyrics_Verse* Verse =
        Lyric_GetVerseBufferPtrFromVerseBufferIndex(ALyricVerseBufferIndex);
    const TQXRange Attach = Lyric_GetAttachIndexRangeFromVerseBufferIndex(ALyricVerseBufferIndex);
    const int p = BreakPosWithinVerseBuffer;
    // Position 0 is refused because nothing would remain before the break. The upper limit is
    // tested twice, against the placed lyrics and against the parsed ones, because p indexes both:
    // the first gives the note, the second the place in the text.
    if (!Lyric_CheckVerseInfo(Verse) || !Attach.IsNonEmpty() || p < 1 || p >= Attach.Length ||
        p >= Verse->LyricsArray.size())
        return false;
    const TQXRange Token = Verse->LyricsArray[p].Header.ABCTextRange;
    if (!Token.IsValid())
        return false;
    // The new line starts as a copy of the old prefix, so it keeps the verse number and the
    // vertical settings. Only the display of the number is turned off, otherwise it would be drawn
    // again in the middle of the verse.
    TrecZvk4LyricVersePrefix Prefix = Verse->VersePrefix.Value;
    Prefix.VertInfo.bShowVerseNumber = false;
    // The second part needs a start of its own, as it no longer follows on from the lyric before
    // it. Taking the note that carries lyric p keeps each lyric after the break on its present
    // note.
    Prefix.HorzLocation = GetAbsHorzLocationFromBasicIndex_BarlineAndNote(Attach_GetBasicIndex(Attach.StartIndex + p));
    if (!Prefix.HorzLocation.IsAbsLocate_BarlineAndNote())
        return false;
    // The leading CR ends the first part, and the blank keeps the prefix apart from the lyric that
    // follows. Nothing is removed, so the item is a pure insertion at the start of the lyric's
    // text.
    TextReplaceItem.InitializeForInsert(Token.StartIndex,
                                        QLatin1Char('\r') + Prefix.ToABCText(true) + QLatin1Char(' '));
    return !TextReplaceItem.IsInvalid();
}

// Finds the verse line and the position in it from the lyric's attach index. A lyric whose note
// lies on no layout line is refused before the break is tried.
bool TZvk4SimpleBuffer::CanBreakLyricVerse(int ALyric, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    int Verse = -1, Pos = -1;
    if (!Lyric_GetVerseIndexAndBufferPosFromAttachIndex(ALyric, Verse, Pos) ||
        GetLineIndexFromBasicIndex(Attach_GetBasicIndex(ALyric)) < 0)
        return false;
    return CanBreakLyricVerse(Verse, Pos, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanBreakLyricVerse_Highlight(TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                     TrecZvk4Highlight& NewHighlight) const
{
    TextReplaceItem.SetToInvalid();
    // The caller gets the present highlight back when the break fails and a cleared one when it
    // succeeds. After a break the old highlight would refer to lyrics of a line that has been
    // split.
    NewHighlight = InternalStatus.Highlight;
    if (!Selection_IsEmpty() || !Highlight_IsLyric() ||
        !CanBreakLyricVerse(Highlight_GetAttachIndex(), TextReplaceItem))
        return false;
    NewHighlight.Clear();
    return true;
}

// Breaks the verse lines that are already running when ABasicIndex_From is reached, each at its
// first lyric between From and Max. It yields at most one item per verse line, and a line with no
// lyric in that stretch is left alone. A negative Max extends the stretch to the end of the song
// that holds From.
bool TZvk4SimpleBuffer::CanBreakLyricVerse_FromBasicIndex(int ABasicIndex_From, int ABasicIndex_Max,
                                                          TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ABasicIndex_From))
        return false;
    int Max = ABasicIndex_Max;
    if (Max < 0)
    {
        const TQXRange Song = SectionInfo_Get_BasicIndexRange(SectionInfo_IndexOf_FromBasicIndex(ABasicIndex_From));
        if (!Song.IsNonEmpty())
            return false;
        Max = Song.GetEndIndex();
    }
    if (Max < ABasicIndex_From)
        return false;
    const TQXRange Range = TQXRange::Create2(ABasicIndex_From, Max);
    TrecZvk4ABCTextReplaceItem Item;
    for (int v = 0; v < Lyric_GetVerseBufferCount(); ++v)
    {
        const TQXRange Placed = Lyric_GetBasicIndexRangeFromVerseBufferIndex(v);
        // A line that begins inside the range has no lyric before the break.
        if (!Placed.IsNonEmpty() || Placed.StartIndex >= Range.StartIndex || Placed.GetEndIndex() < Range.StartIndex)
            continue;
        const TQXRange Inside = Lyric_GetAttachIndexRange_FromBasicIndexRange(v, Range);
        if (!Inside.IsNonEmpty())
            continue;
        // Turns an attach index into a position within the line. If the line's lyrics start at
        // attach index 40 and the first one in the range is 43, Pos is 3 and the break goes before
        // the fourth lyric.
        const int Pos = Inside.StartIndex - Lyric_GetAttachIndexRangeFromVerseBufferIndex(v).StartIndex;
        if (CanBreakLyricVerse(v, Pos, Item))
            TextReplaceItems.append(Item);
    }
    return !TextReplaceItems.isEmpty();
}

// Cuts out the stretch by breaking at its start and again just behind its end. For a range of 10
// to 19 in a song ending at 50, the first call looks for lyrics in 10 to 19 and the second in 20
// to 50, so the two can never break at the same lyric.
bool TZvk4SimpleBuffer::CanBreakLyricVerse_FromBasicIndexRange(const TQXRange& ABasicIndexRange,
                                                               TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!ABasicIndexRange.IsNonEmpty() || !Basic_CheckIndex(ABasicIndexRange.StartIndex))
        return false;
    // The end is clamped to the last basic index, as the range may reach beyond the music and Last
    // is used below to look up the song.
    const int Last = std::min(ABasicIndexRange.GetEndIndex(), Basic_GetLast());
    TZvk4ABCTextReplaceItems Items;
    if (CanBreakLyricVerse_FromBasicIndex(ABasicIndexRange.StartIndex, Last, Items))
        TextReplaceItems += Items;
    const TQXRange Song = SectionInfo_Get_BasicIndexRange(SectionInfo_IndexOf_FromBasicIndex(Last));
    // Without the test against the song's end, Last + 1 could lie in the next song or behind the
    // last symbol. A range that ends with its song needs no second break.
    if (Song.IsNonEmpty() && Last < Song.GetEndIndex() &&
        CanBreakLyricVerse_FromBasicIndex(Last + 1, Song.GetEndIndex(), Items))
        TextReplaceItems += Items;
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::CanBreakLyricVerse_FromCaretOrSelection(TrecZvk4Selection& NewSelection,
                                                                TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    // The selection is emptied whatever the outcome. With only a caret, the break is sought from
    // the caret to the end of the song; with a selection, at both of its ends.
    NewSelection = Selection_GetEmpty();
    if (Selection_IsEmpty())
        return CanBreakLyricVerse_FromBasicIndex(GetCaretEditPos(), -1, TextReplaceItems);
    return CanBreakLyricVerse_FromBasicIndexRange(Selection_GetBasicRange(), TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanBreakLyricVerse_FromStartOfMeasure(int AMeasureIndex,
                                                              TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Measure_CheckIndex(AMeasureIndex))
        return false;
    const TQXRange Range = Measure_GetBasicIndexRange(AMeasureIndex);
    if (!Range.IsNonEmpty())
        return false;
    // The end of the measure is passed as the limit, so a verse that has no lyric in this measure
    // is not broken at a later one.
    return CanBreakLyricVerse_FromBasicIndex(Range.StartIndex, Range.GetEndIndex(), TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanBreakLyricVerseEveryMeasure_Range(const TQXRange& AMeasureRange,
                                                             TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!AMeasureRange.IsNonEmpty())
        return false;
    TZvk4ABCTextReplaceItems Items;
    // The callee clears Items on each call, so adding it after a success brings in this measure's
    // breaks only. The items of all measures give positions in the text as it stands before any of
    // them is applied.
    for (int m = AMeasureRange.StartIndex; m <= AMeasureRange.GetEndIndex(); ++m)
        if (CanBreakLyricVerse_FromStartOfMeasure(m, Items))
            TextReplaceItems += Items;
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::CanBreakLyricVerseEveryMeasure_SelectionOrCaret(
    TrecZvk4Selection& NewSelection, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    NewSelection = Selection_GetEmpty();
    return CanBreakLyricVerseEveryMeasure_Range(Selection_GetMeasureRange(false), TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanBreakLyricVerseEveryLine_Range(const TQXRange& ALineRange,
                                                          TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!ALineRange.IsNonEmpty())
        return false;
    TZvk4ABCTextReplaceItems Items;
    for (int Line = ALineRange.StartIndex; Line <= ALineRange.GetEndIndex(); ++Line)
    {
        const TQXRange Range = Line_GetBasicIndexRange_NoReturn(Line);
        // Same scheme as for measures, with the layout line as the stretch: a verse is broken at
        // its first lyric on each line it continues onto. Lines without basic symbols are passed
        // over.
        if (Range.IsNonEmpty() && CanBreakLyricVerse_FromBasicIndex(Range.StartIndex, Range.GetEndIndex(), Items))
            TextReplaceItems += Items;
    }
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::CanBreakLyricVerseEveryLine_SelectionOrCaret(TrecZvk4Selection& NewSelection,
                                                                     TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    NewSelection = Selection_GetEmpty();
    return CanBreakLyricVerseEveryLine_Range(Selection_GetLineRange(false), TextReplaceItems);
}

// --- prefix locations -------------------------------------------------------------------------

bool TZvk4SimpleBuffer::LyricVerse_CanChangeVersePrefix(int ALyricVerseBufferIndex,
                                                        const TrecZvk4LyricVersePrefix& NewValue,
                                                        TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TQXRange Range = LyricVerse_GetABCTextRange_VersePrefix(ALyricVerseBufferIndex);
    if (!Range.IsValid())
        return false;
    TextReplaceItem.InitializeForReplace(Range, NewValue.ToABCText(true));
    return !TextReplaceItem.IsInvalid();
}

// Brings the prefixes of all verse lines into one absolute form while each line keeps its starting
// note. Lines already in that form produce no item, so running it a second time on the result
// finds nothing to change for them.
bool TZvk4SimpleBuffer::LyricVersePrefix_NormalizeHorzLocation(bool bBarlineAndNote,
                                                               TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TZvk4ABCHorzLocationType Form = bBarlineAndNote ? hltAbsLocate_BarlineAndNote : hltAbsLocate_BasicIndex;
    TrecZvk4ABCTextReplaceItem Item;
    for (int v = 0; v < Lyric_GetVerseBufferCount(); ++v)
    {
        const TrecZvk4ABCParseInfo_Lyrics_Verse* Verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(v);
        // Comparing the type first avoids items that would rewrite a prefix without changing its
        // form.
        if (!Lyric_CheckVerseInfo(Verse) || Verse->VersePrefix.Value.HorzLocation.aType == Form)
            continue;
        // Where the build put the line; a line it could not place only by an absolute location.
        const TrecZvk4HorzLocation& Old = Verse->VersePrefix.Value.HorzLocation;
        int Basic = Lyric_GetBasicIndexOfVerseStart(v);
        if (Basic < 0 && !Old.IsRelLocate_BarlineAndNote())
            Basic = GetBasicIndexFromHorzLocation(&Old, 0);
        // Neither the placement nor the stored location gave a start, so there is nothing to
        // convert and the prefix stays as written.
        if (Basic < 0)
            continue;
        TrecZvk4LyricVersePrefix Prefix = Verse->VersePrefix.Value;
        Prefix.HorzLocation = bBarlineAndNote ? GetAbsHorzLocationFromBasicIndex_BarlineAndNote(Basic)
                                              : GetAbsHorzLocationFromBasicIndex_BasicIndex(Basic);
        // The conversion can come back with another type than the one asked for. Such a result is
        // dropped, so that a prefix is never written in a form the caller did not choose.
        if (Prefix.HorzLocation.aType == Form && LyricVerse_CanChangeVersePrefix(v, Prefix, Item))
            TextReplaceItems.append(Item);
    }
    return !TextReplaceItems.isEmpty();
}

// Rewrites the start of one line in the form chosen by number: 0 for a basic index, 1 for barline
// and note, 2 for a note index. The start is taken from where the line is placed now, so the
// notation changes and the note does not. Unlike the normalizing method above, it refuses a line
// that is not placed on a note.
bool TZvk4SimpleBuffer::LyricVersePrefix_SetHorzLocation_SingleVerse(int AVerseIndex, int HorzLocationType,
                                                                     TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TrecZvk4ABCParseInfo_Lyrics_Verse* Verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseIndex);
    const int Note = Lyric_GetBasicIndexOfVerseStart(AVerseIndex);
    if (!Lyric_CheckVerseInfo(Verse) || !Basic_IsNote(Note))
        return false;
    const TrecZvk4HorzLocation& Old = Verse->VersePrefix.Value.HorzLocation;
    TrecZvk4LyricVersePrefix Prefix = Verse->VersePrefix.Value;
    switch (HorzLocationType)
    {
    case 0:
        // A line already in the requested form returns false, which here means that no change is
        // needed. The other two cases do the same.
        if (Old.Is_AtAt())
            return false;
        Prefix.HorzLocation = GetAbsHorzLocationFromBasicIndex_BasicIndex(Note);
        break;
    case 1:
        if (Old.Is_At_B_N())
            return false;
        Prefix.HorzLocation = GetAbsHorzLocationFromBasicIndex_BarlineAndNote(Note);
        break;
    case 2:
        if (Old.Is_At_1_N())
            return false;
        Prefix.HorzLocation.InitializeToNoteIndex(Lyrics_GetNoteIndex(Note));
        break;
    default:
        return false;
    }
    TrecZvk4ABCTextReplaceItem Item;
    if (!Prefix.HorzLocation.IsValid() || !LyricVerse_CanChangeVersePrefix(AVerseIndex, Prefix, Item))
        return false;
    TextReplaceItems.append(Item);
    return true;
}

bool TZvk4SimpleBuffer::LyricVersePrefix_SetHorzLocation_AllVerses(int HorzLocationType,
                                                                   TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    TZvk4ABCTextReplaceItems Items;
    // Lines that fail or already have the form are skipped and do not stop the others; false is
    // returned only if no line changes.
    for (int v = 0; v < Lyric_GetVerseBufferCount(); ++v)
        if (LyricVersePrefix_SetHorzLocation_SingleVerse(v, HorzLocationType, Items))
            TextReplaceItems += Items;
    return !TextReplaceItems.isEmpty();
}

// --- merging the lines of a verse -------------------------------------------------------------

bool TZvk4SimpleBuffer::_MergeVerse(TrecZvk4ABCParseInfo_Lyrics_Verse* APVerse1,
                                    const TrecZvk4ABCParseInfo_Lyrics_Verse* APVerse2,
                                    int& LastBasicIndexOfVerse1) const
{
    if (!APVerse1 || !APVerse2 || APVerse1->LyricsArray.isEmpty() || APVerse2->LyricsArray.isEmpty() ||
        !APVerse2->AttachIndexRange.IsNonEmpty() || APVerse2->FromBasicIndex < APVerse1->FromBasicIndex)
        return false;
    // A negative value marks the first merge of a run, where the last note is read from verse 1
    // itself. Later calls must pass back the value set below: the attach range of verse 1 is not
    // extended by a merge and would still give the end of the first line.
    if (LastBasicIndexOfVerse1 < 0)
    {
        if (!APVerse1->AttachIndexRange.IsNonEmpty())
            return false;
        LastBasicIndexOfVerse1 = Attach_GetBasicIndex(APVerse1->AttachIndexRange.GetEndIndex());
        if (LastBasicIndexOfVerse1 < 0)
            return false;
    }
    // A line that starts on or before verse 1's last lyric would put two lyrics on a note.
    const int Skip = Lyrics_GetSkipNoteCount(LastBasicIndexOfVerse1, APVerse2->FromBasicIndex);
    if (Skip < 0)
        return false;
    // This reference points into LyricsArray, so it must be used up before the array grows further
    // down, which may move its elements.
    TrecZvk4ABCParseInfo_Lyric& Joint = APVerse1->LyricsArray.last();
    // The whole gap is given in notes. A barline count left over from the old text would be added
    // to it and shift the lyrics of verse 2.
    Joint.RightLocation.BarlinesCount = 0;
    Joint.RightLocation.NotesCount = Skip;
    // The break after it came from the next line of the text; the joined verse runs on.
    Joint.Text.bLineBreak = false;
    APVerse1->LyricsArray += APVerse2->LyricsArray;
    LastBasicIndexOfVerse1 = Attach_GetBasicIndex(APVerse2->AttachIndexRange.GetEndIndex());
    return true;
}

bool TZvk4SimpleBuffer::CanMergeAllVersesWithSameVerseNumber(int VerseNumber,
                                                             TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                             const TQXRange& BasicIndexRange) const
{
    TextReplaceItems.clear();
    if (!BasicIndexRange.IsNonEmpty() || VerseNumber < 0)
        return false;
    const int FirstLine = GetLineIndexFromBasicIndex(BasicIndexRange.StartIndex);
    // A range within one layout line may be merged even in a system of several parts; the test for
    // such systems in the loop applies only when the range covers more than one line.
    const bool bOneLine = FirstLine >= 0 && FirstLine == GetLineIndexFromBasicIndex(BasicIndexRange.GetEndIndex());
    QList<int> Run;
    for (int v : Lyric_GetVerseArray(BasicIndexRange, VerseNumber))
    {
        if (Lyric_GetVerseNumberRangeFromVerseBufferIndex(v).Length != 1 ||
            (!bOneLine && System_IsMultiParts_FromBasicIndex(Lyric_GetBasicIndexOfVerseStart(v))))
            break;
        Run.append(v);
    }
    if (Run.size() < 2)
        return false;
    // The merge works on a copy, as the verse in the buffer has to keep matching the document
    // text.
    TrecZvk4ABCParseInfo_Lyrics_Verse Merged = *Lyric_GetVerseBufferPtrFromVerseBufferIndex(Run.first());
    // A negative start makes the first call of _MergeVerse find the last note itself. Count begins
    // at 1 because the first line is already in Merged.
    int Last = -1;
    int Count = 1;
    while (Count < Run.size() && _MergeVerse(&Merged, Lyric_GetVerseBufferPtrFromVerseBufferIndex(Run[Count]), Last))
        ++Count;
    if (Count < 2)
        return false;
    TrecZvk4ABCTextReplaceItem Item;
    // _MergeVerse leaves ABCTextRange alone, so this is still the range of the first line, and the
    // joined text takes that line's place.
    Item.InitializeForReplace(Merged.ABCTextRange, VerseLineText(Merged));
    if (Item.IsInvalid())
        return false;
    TextReplaceItems.append(Item);
    for (int i = 1; i < Count; ++i)
        if (CanDeleteLyricsVerse(Run[i], Item))
            TextReplaceItems.append(Item);
    return true;
}

bool TZvk4SimpleBuffer::CanMergeAllVerses(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                          const TQXRange& VerseStartBasicIndexRange) const
{
    TextReplaceItems.clear();
    // Gives the span of verse numbers found in the range, and each number is then merged
    // separately. A number inside the span that has fewer than two lines simply adds no items.
    const TQXRange Numbers = Lyric_GetVerseNumberRange(VerseStartBasicIndexRange);
    if (!Numbers.IsNonEmpty())
        return false;
    TZvk4ABCTextReplaceItems Items;
    for (int n = Numbers.StartIndex; n <= Numbers.GetEndIndex(); ++n)
        if (CanMergeAllVersesWithSameVerseNumber(n, Items, VerseStartBasicIndexRange))
            TextReplaceItems += Items;
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::CanMergeAllVerses_Range(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                const TQXRange& VerseStartBasicIndexRange) const
{
    TextReplaceItems.clear();
    // Checks both ends of the range before merging, for callers whose range may not fit the
    // document; CanMergeAllVerses itself tests only the verse numbers.
    if (!VerseStartBasicIndexRange.IsNonEmpty() || !Basic_CheckIndex(VerseStartBasicIndexRange.StartIndex) ||
        !Basic_CheckIndex(VerseStartBasicIndexRange.GetEndIndex()))
        return false;
    return CanMergeAllVerses(TextReplaceItems, VerseStartBasicIndexRange);
}
