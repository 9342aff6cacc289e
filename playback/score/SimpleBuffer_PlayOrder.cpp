// A song's play order: from its repeat signs, or the custom order stored on its first note.

#include "model/TZvk4SimpleBuffer.h"

#include "model/TrecZvk5RepeatSymbolArray.h"
#include "symbols/TrecZvk5RepeatRangeArray.h"

#include <algorithm>
#include <cstdint>

// Empty ranges add nothing, and a total equal to the limit still passes. A song of 10 measures may
// therefore play up to 10 times cPlayOrderMaxPassesPerMeasure measures.
bool TZvk4SimpleBuffer::Song_PlayOrderIsWithinLimit(int ASongIndex, const QList<TQXRange>& AOrder) const
{
    const TQXRange Song = SectionInfo_Get_SystemMeasureIndexRange(ASongIndex);
    // An empty song counts as one measure so that the limit does not become 0, and the 64-bit
    // product cannot overflow int.
    const std::int64_t Limit = std::int64_t(std::max(1, Song.Length)) * cPlayOrderMaxPassesPerMeasure;
    std::int64_t Total = 0;
    for (const TQXRange& r : AOrder)
    {
        Total += std::max(0, r.Length);
        if (Total > Limit)
            return false;
    }
    return true;
}

// Returns false only when the order would pass the limit, and result is then invalid rather than
// cut short. A song without repeat pieces succeeds with its whole range played once.
bool TZvk4SimpleBuffer::Song_GetRepeatRangeArray(int ASongIndex, TrecZvk5RepeatRangeArray& result) const
{
    result.SetToInvalid();
    const TQXRange Whole = SectionInfo_Get_SystemMeasureIndexRange(ASongIndex);
    TrecZvk5RepeatSymbolArray Signs;
    Song_ScanRepeatSymbol(ASongIndex, Signs);
    TrecZvk5RepeatPieceArray Pieces;
    if (!Signs.IsInvalid())
    {
        Signs.Sort();
        Signs.Check();
        Signs.GetRepeatPieces(Pieces);
    }
    if (Pieces.IsInvalid())
    {
        result.AddItem(Whole);
        return true;
    }
    // Lyric verses and stored texts decide pass counts: stop before the order grows past the limit.
    const std::int64_t Limit = std::int64_t(std::max(1, Whole.Length)) * cPlayOrderMaxPassesPerMeasure;
    std::int64_t Total = 0;
    for (const TrecZvk5RepeatPiece& Piece : Pieces.Value)
    {
        if (Piece.IsInvalid())
            continue;
        // A PassCount of 0 or less leaves the number open: the piece is then played once per lyric
        // verse but at least twice, so one verse gives 2 passes and three verses give 3.
        int n = Piece.PassCount;
        if (n <= 0)
            n = std::max(2, GetLyricVerseCountFromSystemMeasureRange(Piece.SystemMeasureRange));
        // Tested before anything is appended, so a huge PassCount never fills the list. Three
        // passes of a 4-measure piece ask for 12 measures at once.
        if (Total + std::int64_t(n) * Piece.SystemMeasureRange.Length > Limit)
        {
            result.SetToInvalid();
            return false;
        }
        Total += std::int64_t(n) * Piece.SystemMeasureRange.Length;
        for (int t = 0; t < n; ++t)
            result.RangeArray.append(Piece.SystemMeasureRange);
    }
    result.TryMerge();
    return true;
}

// The first valid order on the song's first note wins and later ones are ignored. The outputs are
// reset up front, so every early return leaves an invalid order, a check result of 0 and an attach
// index of -1.
void TZvk4SimpleBuffer::Song_GetComplexOrder(int ASongIndex, TrecZvk5RepeatRangeArray& Value,
                                             int& DataRangeCheckResult, int& AttachIndexWithComplexOrder) const
{
    Value.SetToInvalid();
    DataRangeCheckResult = 0;
    AttachIndexWithComplexOrder = -1;
    if (ASongIndex < 0 || ASongIndex >= SectionInfo_GetCount())
        return;
    const int First = Song_GetFirstNote(ASongIndex);
    if (First < 0)
        return;
    for (const TrecComplexPlayInfoItem& Item : Basic_GetComplexPlayArray(First, true, cptOrder))
    {
        if (!Item.Value.IsValidAndIsOrder())
            continue;
        Value = Item.Value.Order;
        AttachIndexWithComplexOrder = Item.AttachIndex;
        const TQXRange Song = SectionInfo_Get_SystemMeasureIndexRange(ASongIndex);
        // Custom orders count measures from the start of their song, so the song's own range is
        // moved to begin at 0 and the range with notes is converted likewise before the check.
        const TQXRange SongInSong = Song.IsNonEmpty() ? TQXRange::Create(0, Song.Length) : TQXRange::Invalid();
        const TQXRange WithNotes =
            Song_GetSystemMeasureRange_FromDocToSong(ASongIndex, SectionInfo_Get_SystemMeasureIndexRange_HasNote(ASongIndex));
        Value.CheckDataRange(SongInSong, WithNotes, DataRangeCheckResult);
        return;
    }
}

// Keeps the sequence and any duplicates, since a range listed twice is to be played twice. Ranges
// that are empty, or become empty in document measures, are dropped.
QList<TQXRange> TZvk4SimpleBuffer::Song_GetRepeatMeasureRangeArray_FromCustomPlayOrder(
    int ASongIndex, const TrecZvk5RepeatRangeArray& ACustomPlayOrder) const
{
    QList<TQXRange> Result;
    if (ACustomPlayOrder.IsInvalid())
        return Result;
    for (const TQXRange& r : ACustomPlayOrder.RangeArray)
    {
        if (r.IsInvalidOrEmpty())
            continue;
        const TQXRange Doc = Song_GetSystemMeasureRange_FromSongToDoc(ASongIndex, r);
        if (Doc.IsNonEmpty())
            Result.append(Doc);
    }
    return Result;
}

// Converts the play order from document measures back to measures of the song, the form a custom
// order uses. Without a caret song, or when the order cannot be determined, the list is empty.
QList<TQXRange> TZvk4SimpleBuffer::Song_GetAutoRepeatRangeArray_FromCaretSong() const
{
    QList<TQXRange> Result;
    const int Song = GetSongOfCaret();
    QList<TQXRange> Order;
    if (Song < 0 || !Melody_MakeBuffer_GetRepeatInfo_New(Song, Order))
        return Result;
    for (const TQXRange& r : Order)
    {
        const TQXRange InSong = Song_GetSystemMeasureRange_FromDocToSong(Song, r);
        if (InSong.IsNonEmpty())
            Result.append(InSong);
    }
    return Result;
}

// Passes on only the check result of Song_GetComplexOrder, which is also 0 when the song has no
// custom order.
void TZvk4SimpleBuffer::Song_IncludeComplexOrderSymbolAndHasErrItem(int ASongIndex, int& DataRangeCheckResult) const
{
    TrecZvk5RepeatRangeArray Order;
    int AttachIndex = -1;
    Song_GetComplexOrder(ASongIndex, Order, DataRangeCheckResult, AttachIndex);
}
