/*
 * Answers questions about the songs of a score, each described by an item of SectionInfoArray with
 * its ranges of basic symbols, measures, lines and system lines. The update steps derive measure
 * and line ranges from BasicIndexRange, so that range and the line and measure tables must be
 * ready first. The range getters turn a wrong song index into an invalid range, and later methods
 * build on that instead of testing the index again. Content queries start from the song's first
 * note, which also ends the search for the starting meter, key and tempo.
 */
#include "model/SimpleBuffer_Internal.h"
#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "symbols/ZvkABCTextElements.h"

#include <algorithm>

// --- title block -------------------------------------------------------------------------------

TrecZvk4ABCParseInfo_Section_Title TZvk4SimpleBuffer::ReadTitleSection() const
{
    // Without an ABC buffer a section with default values is returned, so the title getters need
    // no null test of their own. The section is returned by value, and changes to it leave the
    // buffer's title untouched.
    if (FABCBuffer)
        return FABCBuffer->Section_Title;
    TrecZvk4ABCParseInfo_Section_Title Result;
    Result.SetToDefault();
    return Result;
}

TrecZvk4Meter TZvk4SimpleBuffer::GetFirstMeterFromTitleBlock() const
{
    return ReadTitleSection().GetFirstMeter();
}

QList<TrecZvk4Meter> TZvk4SimpleBuffer::GetMetersFromTitleBlock() const
{
    return ReadTitleSection().GetMeters();
}

TrecZvk5MeterAndKeyAndTempo TZvk4SimpleBuffer::GetMeterAndKeyAndTempo_FromTitleBlock() const
{
    return ReadTitleSection().GetMeterAndKeyAndTempo();
}

float TZvk4SimpleBuffer::GetTempoFromTitleBlock() const
{
    return ReadTitleSection().Buffer.GetFirstTempo();
}

QString TZvk4SimpleBuffer::GetTitleText(bool bRemoveSpace, bool bRemoveDaKuoHao) const
{
    return ReadTitleSection().Buffer.GetTitleText(bRemoveSpace, bRemoveDaKuoHao);
}

QString TZvk4SimpleBuffer::GetSubTitleText() const
{
    return ReadTitleSection().Buffer.GetSubTitleText();
}

QString TZvk4SimpleBuffer::GetComposerText() const
{
    return ReadTitleSection().Buffer.GetComposerText();
}

// --- build steps ---------------------------------------------------------------------------------

void TZvk4SimpleBuffer::SectionInfo_Update_MeasureIndexRange()
{
    // The measure range is derived data: once symbols or measures change, it is out of date until
    // this step runs again.
    for (TrecZvk4SectionInfoItem& s : SectionInfoArray)
        s.MeasureIndexRange = GetMeasureRangeFromBasicIndexRange(s.BasicIndexRange);
}

void TZvk4SimpleBuffer::SectionInfo_Update_LineIndexRange()
{
    for (TrecZvk4SectionInfoItem& s : SectionInfoArray)
    {
        // Cleared first, so that a song failing a test below does not keep the lines of an earlier
        // layout.
        s.LineIndexRange = TQXRange::Invalid();
        if (!Basic_CheckIndex(s.BasicIndexRange))
            continue;
        const int l1 = Basic_GetLineIndex(s.BasicIndexRange.StartIndex);
        const int l2 = Basic_GetLineIndex(s.BasicIndexRange.GetEndIndex());
        if (l1 >= 0 && l2 >= l1)
            s.LineIndexRange = TQXRange::Create2(l1, l2);
    }
}

int TZvk4SimpleBuffer::Basic_GetLineIndex(int ABasicIndex) const
{
    if (!Basic_CheckIndex(ABasicIndex))
        return -1;
    // The lookup reads LineInfoArray, which must therefore be built before
    // SectionInfo_Update_LineIndexRange runs.
    return SimpleBuffer_FindRangeHolding(LineInfoArray, ABasicIndex,
                                         [](const TrecZvk4LineInfoItem& l) { return l.BasicIndexRange; });
}

void TZvk4SimpleBuffer::SectionInfo_Update_InitMeterAndKeyAndTempo_FromTitleBlock()
{
    // Clears all songs, because only the first one gets the title block's values. A song that was
    // first before another was put ahead of it would otherwise keep them.
    for (TrecZvk4SectionInfoItem& s : SectionInfoArray)
        s.InitMeterAndKeyAndTempo_FromTitleBlock.SetToInvalid();
    // The title block's figure may be missing while its items are there: the items count.
    const TrecZvk5MeterAndKeyAndTempo Title = GetMeterAndKeyAndTempo_FromTitleBlock();
    if ((bWithTitleBlock || Title.IsValid()) && !SectionInfoArray.isEmpty())
        SectionInfoArray[0].InitMeterAndKeyAndTempo_FromTitleBlock = Title;
    // Only parts that are valid stay.
    for (TrecZvk4SectionInfoItem& s : SectionInfoArray)
    {
        // Brings unusable parts into one form, an invalid meter or key and a tempo of 0. The parts
        // are judged separately, so a title with a valid key but no valid meter still passes on
        // its key.
        TrecZvk5MeterAndKeyAndTempo& v = s.InitMeterAndKeyAndTempo_FromTitleBlock;
        if (!v.MeterIsValid())
            v.Meter.SetToInvalid();
        if (!v.KeyIsValid())
            v.Key.SetToInvalid();
        if (!v.TempoIsValid())
            v.Tempo = 0.0f;
    }
}

// --- the song array ------------------------------------------------------------------------------

const TrecZvk4SectionInfoItem* TZvk4SimpleBuffer::SectionInfo_GetItemPtr(int ASongIndex) const
{
    // Negative indexes are refused too, so a caller can pass on the -1 of a failed search and gets
    // null.
    if (ASongIndex < 0 || ASongIndex >= SectionInfoArray.size())
        return nullptr;
    return &SectionInfoArray[ASongIndex];
}

// The pointer leads into SectionInfoArray itself: writing through it changes the song, and it must
// not be held while songs are added or removed.
TrecZvk4SectionInfoItem* TZvk4SimpleBuffer::SectionInfo_GetItemPtr(int ASongIndex)
{
    if (ASongIndex < 0 || ASongIndex >= SectionInfoArray.size())
        return nullptr;
    return &SectionInfoArray[ASongIndex];
}

TQXRange TZvk4SimpleBuffer::SectionInfo_Get_BasicIndexRange(int ASongIndex) const
{
    const auto* p = SectionInfo_GetItemPtr(ASongIndex);
    // An unknown song becomes an invalid range here, as in the range getters below, which callers
    // then treat like a song without content.
    return p ? p->BasicIndexRange : TQXRange::Invalid();
}

TQXRange TZvk4SimpleBuffer::SectionInfo_Get_MeasureIndexRange(int ASongIndex) const
{
    const auto* p = SectionInfo_GetItemPtr(ASongIndex);
    return p ? p->MeasureIndexRange : TQXRange::Invalid();
}

TQXRange TZvk4SimpleBuffer::SectionInfo_Get_LineIndexRange(int ASongIndex) const
{
    const auto* p = SectionInfo_GetItemPtr(ASongIndex);
    return p ? p->LineIndexRange : TQXRange::Invalid();
}

TQXRange TZvk4SimpleBuffer::SectionInfo_Get_SystemMeasureIndexRange(int ASongIndex) const
{
    const auto* p = SectionInfo_GetItemPtr(ASongIndex);
    return p ? p->SystemMeasureIndexRange : TQXRange::Invalid();
}

TQXRange TZvk4SimpleBuffer::SectionInfo_Get_SystemLineIndexRange(int ASongIndex) const
{
    const auto* p = SectionInfo_GetItemPtr(ASongIndex);
    return p ? p->SystemLineIndexRange : TQXRange::Invalid();
}

TrecZvk5MeterAndKeyAndTempo TZvk4SimpleBuffer::SectionInfo_Get_InitMeterAndKeyAndTempo_FromTitleBlock(int ASongIndex) const
{
    if (const auto* p = SectionInfo_GetItemPtr(ASongIndex))
        return p->InitMeterAndKeyAndTempo_FromTitleBlock;
    // An unknown song gives an invalid value, just as a song without title data does, so callers
    // need no separate error path.
    TrecZvk5MeterAndKeyAndTempo v;
    v.SetToInvalid();
    return v;
}

int TZvk4SimpleBuffer::SectionInfo_IndexOf_FromMeasureIndex(int AMeasureIndex) const
{
    if (AMeasureIndex < 0)
        return -1;
    // Songs are few, and a song without measures has an invalid range among the others.
    for (int s = 0; s < SectionInfo_GetCount(); ++s)
    {
        const TQXRange r = SectionInfoArray[s].MeasureIndexRange;
        // The range is tested before Include, so that a song without measures cannot claim the
        // index.
        if (!r.IsInvalidOrEmpty() && r.Include(AMeasureIndex))
            return s;
    }
    return -1;
}

int TZvk4SimpleBuffer::SectionInfo_IndexOf_FromLineIndex(int ALineIndex) const
{
    if (ALineIndex < 0)
        return -1;
    // Line ranges of two songs may share a line: the first match counts.
    for (int s = 0; s < SectionInfo_GetCount(); ++s)
    {
        const TQXRange r = SectionInfoArray[s].LineIndexRange;
        if (!r.IsInvalidOrEmpty() && r.Include(ALineIndex))
            return s;
    }
    return -1;
}

TQXRange TZvk4SimpleBuffer::GetBasicIndexRangeOfSongFromBasicIndex(int ABasicIndex) const
{
    // A negative song index from the search needs no test here, as the range getter answers it
    // with an invalid range.
    return SectionInfo_Get_BasicIndexRange(SectionInfo_IndexOf_FromBasicIndex(ABasicIndex));
}

bool TZvk4SimpleBuffer::Song_AtSameSong(int BasicIndexA, int BasicIndexB) const
{
    return SectionInfo_IndexOf_FromBasicIndex(BasicIndexA) == SectionInfo_IndexOf_FromBasicIndex(BasicIndexB);
}

// --- system-measure numbering --------------------------------------------------------------------

int TZvk4SimpleBuffer::Song_GetSystemMeasureIndex_FromDocToSong(int ASongIndex, int ASystemMeasureIndexWithinDoc) const
{
    const TQXRange r = SectionInfo_Get_SystemMeasureIndexRange(ASongIndex);
    // For a song at system measures 12 to 19, document index 15 becomes 3, while 11 and 20 lie
    // outside and give -1.
    if (r.IsInvalidOrEmpty() || !r.Include(ASystemMeasureIndexWithinDoc))
        return -1;
    return ASystemMeasureIndexWithinDoc - r.StartIndex;
}

int TZvk4SimpleBuffer::Song_GetSystemMeasureIndex_FromSongToDoc(int ASongIndex, int ASystemMeasureIndexWithinSong) const
{
    const TQXRange r = SectionInfo_Get_SystemMeasureIndexRange(ASongIndex);
    // The reverse step: for a song at 12 to 19, index 3 becomes 15. Index 8 is refused, since the
    // song's 8 measures are numbered 0 to 7.
    if (r.IsInvalidOrEmpty() || ASystemMeasureIndexWithinSong < 0 || ASystemMeasureIndexWithinSong >= r.Length)
        return -1;
    return ASystemMeasureIndexWithinSong + r.StartIndex;
}

TQXRange TZvk4SimpleBuffer::Song_GetSystemMeasureRange_FromDocToSong(int ASongIndex, const TQXRange& ARange) const
{
    if (ARange.IsInvalidOrEmpty())
        return TQXRange::Invalid();
    // Both ends must lie within the song, as the range is not clipped. For a song at 12 to 19, the
    // range 14 to 16 becomes 2 to 4, while 18 to 21 is invalid although two of its measures belong
    // to the song.
    const int a = Song_GetSystemMeasureIndex_FromDocToSong(ASongIndex, ARange.StartIndex);
    const int b = Song_GetSystemMeasureIndex_FromDocToSong(ASongIndex, ARange.GetEndIndex());
    return a < 0 || b < 0 ? TQXRange::Invalid() : TQXRange::Create2(a, b);
}

TQXRange TZvk4SimpleBuffer::Song_GetSystemMeasureRange_FromSongToDoc(int ASongIndex, const TQXRange& ARange) const
{
    if (ARange.IsInvalidOrEmpty())
        return TQXRange::Invalid();
    const int a = Song_GetSystemMeasureIndex_FromSongToDoc(ASongIndex, ARange.StartIndex);
    const int b = Song_GetSystemMeasureIndex_FromSongToDoc(ASongIndex, ARange.GetEndIndex());
    // A range running past the song's end is refused as a whole here too, not cut to fit.
    return a < 0 || b < 0 ? TQXRange::Invalid() : TQXRange::Create2(a, b);
}

// --- song content ----------------------------------------------------------------------------------

int TZvk4SimpleBuffer::Song_GetFirstNote(int ASongIndex) const
{
    const TQXRange r = SectionInfo_Get_BasicIndexRange(ASongIndex);
    if (!Basic_CheckIndex(r))
        return -1;
    const int n = Basic_GetFirstNoteFrom(r.StartIndex);
    // The search is given only a start, so its hit must be held against the song's end. Without
    // this, a song with no notes could report the first note of the next song.
    return n >= 0 && n <= r.GetEndIndex() ? n : -1;
}

int TZvk4SimpleBuffer::Song_GetNoteCount(int ASongIndex) const
{
    const TQXRange r = SectionInfo_Get_BasicIndexRange(ASongIndex);
    return Basic_CheckIndex(r) ? GetNoteCount(r) : 0;
}

// A song counts as empty when it has no note, even if it holds other symbols such as barlines. An
// unknown song index counts as empty too.
bool TZvk4SimpleBuffer::Song_IsEmpty(int ASongIndex) const
{
    return Song_GetFirstNote(ASongIndex) < 0;
}

int TZvk4SimpleBuffer::Song_GetFirstMeasureHasNote(int ASongIndex) const
{
    const int n = Song_GetFirstNote(ASongIndex);
    if (n < 0)
        return -1;
    const int m = GetMeasureIndexFromBasicIndex(n);
    // The measure is accepted only if the song's own measure range holds it, so this depends on
    // SectionInfo_Update_MeasureIndexRange having run.
    return SectionInfo_Get_MeasureIndexRange(ASongIndex).Include(m) ? m : -1;
}

bool TZvk4SimpleBuffer::Song_IsFirstMeasureHasNote_ForSinglePartSong(int ASongIndex, int AMeasureIndex) const
{
    const int m = Song_GetFirstMeasureHasNote(ASongIndex);
    return m >= 0 && m == AMeasureIndex;
}

bool TZvk4SimpleBuffer::Song_IsFirstMeasureHasNote_ForMultiPartSong(int ASongIndex, int AMeasureIndex) const
{
    // Every part's measure of the first note's column.
    const int Column = System_GetSystemMeasureIndexFromMeasureIndex(AMeasureIndex);
    // Without this exit, a measure that belongs to no column could match a first measure that has
    // none either, as -1 equals -1.
    if (Column < 0)
        return false;
    const int First = Song_GetFirstMeasureHasNote(ASongIndex);
    return First >= 0 && System_GetSystemMeasureIndexFromMeasureIndex(First) == Column;
}

bool TZvk4SimpleBuffer::Song_IsFirstMeasureHasNote(int ASongIndex, int AMeasureIndex) const
{
    if (Song_IsEmpty(ASongIndex))
        return false;
    // In a multi-part song the parts' first measures have different measure indexes but share a
    // column, so the comparison goes by column there and by plain index otherwise.
    if (SectionInfo_SongIsMultiPart(ASongIndex))
        return Song_IsFirstMeasureHasNote_ForMultiPartSong(ASongIndex, AMeasureIndex);
    return Song_IsFirstMeasureHasNote_ForSinglePartSong(ASongIndex, AMeasureIndex);
}

// A pickup is the song's first measure with a note when it falls short of the meter by more than
// 0.1. If Measure_GetExtraDV gives -3, the answer is true and DV_Rest is 3. At -0.05 the answer is
// false, yet DV_Rest is still set to 0.05, so callers must go by the return value.
bool TZvk4SimpleBuffer::Song_IsPickupMeasure(int ASongIndex, int AMeasureIndex, const TrecZvk4Meter& AMeterShouldBe,
                                             float& DV_Rest) const
{
    DV_Rest = 0.0f;
    if (!Song_IsFirstMeasureHasNote(ASongIndex, AMeasureIndex))
        return false;
    const float x = Measure_GetExtraDV(AMeasureIndex, AMeterShouldBe);
    DV_Rest = -x;
    return x < -0.1f;
}

bool TZvk4SimpleBuffer::SectionInfo_Line_IsFirstNonEmptyLineOfSong(int ALineIndex) const
{
    // With a single song the whole document is searched, so the song's line range is not needed in
    // that case.
    TQXRange Lines = TQXRange(0, int(LineRangeArray.size()));
    if (!SectionInfo_IsSingleSong())
    {
        const int Song = SectionInfo_IndexOf_FromLineIndex(ALineIndex);
        if (Song < 0)
            return false;
        Lines = SectionInfoArray[Song].LineIndexRange;
    }
    // The first non-empty line settles the answer, whether or not it is ALineIndex. The bounds on
    // l guard against a song range that is invalid or reaches past LineRangeArray.
    for (int l = Lines.StartIndex; l <= Lines.GetEndIndex() && l < LineRangeArray.size(); ++l)
        if (l >= 0 && LineRangeArray[l].IsNonEmpty())
            return l == ALineIndex;
    return false;
}

// --- parts of a song -----------------------------------------------------------------------------

TQXRange TZvk4SimpleBuffer::Song_GetPartCountRange(int ASongIndex) const
{
    const TQXRange Systems = SectionInfo_Get_SystemLineIndexRange(ASongIndex);
    if (Systems.IsInvalidOrEmpty())
        return TQXRange::Invalid();
    return System_GetPartCountRange_FromSystemLineRange(Systems);
}

bool TZvk4SimpleBuffer::SectionInfo_SongIsMultiPart(int ASongIndex) const
{
    const TQXRange r = Song_GetPartCountRange(ASongIndex);
    // The end of the range is the largest part count in the song. Counts of 1 to 2 make it
    // multi-part, while 1 to 1 makes it single-part. Without a valid range both this test and
    // SectionInfo_SongIsSinglePart answer false, so one is not simply the opposite of the other.
    return r.IsNonEmpty() && r.GetEndIndex() > 1;
}

bool TZvk4SimpleBuffer::SectionInfo_SongIsSinglePart(int ASongIndex) const
{
    const TQXRange r = Song_GetPartCountRange(ASongIndex);
    return r.IsNonEmpty() && r.GetEndIndex() == 1;
}

// Trims system measures without duration from both ends, judging by the first part alone. For 10
// to 17 with lengths of 0 at 10 and 17 the result is 11 to 16; a length of 0 in between stays
// inside.
TQXRange TZvk4SimpleBuffer::SectionInfo_Get_SystemMeasureIndexRange_HasNote(int ASongIndex) const
{
    const TQXRange r = SectionInfo_Get_SystemMeasureIndexRange(ASongIndex);
    if (r.IsInvalidOrEmpty())
        return TQXRange::Invalid();
    // A missing first-part measure lasts 0 too.
    const auto Lasts = [this](int ASystemMeasure) {
        return Measure_GetDVSum(System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(ASystemMeasure, 0)) != 0.0f;
    };
    int First = r.StartIndex;
    int Last = r.GetEndIndex();
    while (First <= Last && !Lasts(First))
        ++First;
    // If no measure lasts, First has already run past Last, so this loop does not start and the
    // result is invalid.
    while (Last >= First && !Lasts(Last))
        --Last;
    return First <= Last ? TQXRange::Create2(First, Last) : TQXRange::Invalid();
}

namespace {

// The non-empty ranges ALineRange gives for the part's line of every system line of the song.
template <class TLineRange>
TrecZvk5RangeArray PartLineRanges(const TZvk4SimpleBuffer& M, int ASongIndex, int APartIndex, TLineRange ALineRange)
{
    TrecZvk5RangeArray Result;
    const TQXRange Systems = M.SectionInfo_Get_SystemLineIndexRange(ASongIndex);
    if (Systems.IsInvalidOrEmpty())
        return Result;
    // Ranges are added in system line order, and a line without content adds none. The array can
    // therefore be shorter than the number of system lines, and its positions must not be read as
    // system line offsets.
    for (int s = Systems.StartIndex; s <= Systems.GetEndIndex(); ++s)
    {
        const TQXRange r = ALineRange(M.System_GetLineIndex(s, APartIndex));
        if (r.IsNonEmpty())
            Result.AddItem(r);
    }
    return Result;
}

} // namespace

TrecZvk5RangeArray TZvk4SimpleBuffer::SectionInfo_GetBasicIndexRangeArray_FromPartIndex(int ASongIndex,
                                                                                         int APartIndex) const
{
    return PartLineRanges(*this, ASongIndex, APartIndex, [this](int L) { return Line_GetBasicIndexRange(L); });
}

TrecZvk5RangeArray TZvk4SimpleBuffer::SectionInfo_GetMeasureRangeArray_FromPartIndex(int ASongIndex,
                                                                                      int APartIndex) const
{
    return PartLineRanges(*this, ASongIndex, APartIndex, [this](int L) { return Line_GetMeasureRange(L); });
}

TQXRange TZvk4SimpleBuffer::Song_GetSystemMeasureIndexRange_RemovelastHidedRestMeasure(int ASongIndex) const
{
    TQXRange r = SectionInfo_Get_SystemMeasureIndexRange(ASongIndex);
    if (r.IsInvalidOrEmpty())
        return r;
    // Shortens from the end only, so hidden rest measures between others stay. The Length test
    // stops the loop when everything is hidden; the range then comes back with length 0 and its
    // start unchanged.
    while (r.Length > 0 && IsHidedRestSystemMeasure(r.GetEndIndex()))
        --r.Length;
    return r;
}

// --- meter, key and tempo at the start -----------------------------------------------------------

TrecZvk5MeterAndKeyAndTempo TZvk4SimpleBuffer::Song_GetMeterAndKeyAndTempo_ForFirstNote(int ASongIndex) const
{
    // The title block's values are the base, and changes from the song's start up to and including
    // the first note are laid over them in order, so the latest one wins. Changes after the first
    // note do not belong to the start.
    TrecZvk5MeterAndKeyAndTempo Result = SectionInfo_Get_InitMeterAndKeyAndTempo_FromTitleBlock(ASongIndex);
    const int Note = Song_GetFirstNote(ASongIndex);
    if (Note < 0)
        return Result;
    // Direct indexing is fine here: a first note was found, so ASongIndex names an existing song.
    for (int i = SectionInfoArray[ASongIndex].BasicIndexRange.StartIndex; i <= Note; ++i)
    {
        TrecZvk5MeterAndKeyAndTempo Change;
        if (Basic_WithMeterAndKeyAndTempoChange(i, Change))
            Result.Merge(Change);
        // A complex-play tempo that holds one speed counts as the start tempo too, at most as
        // fast as a tempo text.
        TrecComplexTempo Complex;
        float Simple = 0.0f;
        // This comes after the merge, so a one-speed complex tempo wins over a plain tempo on the
        // same symbol. A tempo that varies is left out and the earlier value stays.
        if (Basic_WithComplexPlayChange_Tempo(i, 0, Complex) && Complex.IsSimpleTempo_Detail(Simple))
            Result.Tempo = std::min(Simple, cABC_MaxTempo);
    }
    return Result;
}

bool TZvk4SimpleBuffer::Song_IncludeInitTempo(float& InitTempo) const
{
    InitTempo = 0.0f;
    const float TitleTempo = GetTempoFromTitleBlock();
    // A tempo in the title block ends the search at once; the symbols are read only when it gives
    // none, and then only in the caret's song.
    if (TitleTempo > 0.0f)
    {
        InitTempo = TitleTempo;
        return true;
    }
    const int Song = GetSongOfCaret();
    const int Note = Song_GetFirstNote(Song);
    if (Note < 0)
        return false;
    for (int i = SectionInfoArray[Song].BasicIndexRange.StartIndex; i <= Note; ++i)
    {
        float Tempo = 0.0f;
        // The first tempo found wins here, unlike in Song_GetMeterAndKeyAndTempo_ForFirstNote,
        // where later ones replace it. On one symbol the plain tempo goes before the complex one.
        if (Basic_WithTempoChange(i, Tempo))
        {
            InitTempo = Tempo;
            return true;
        }
        TrecComplexTempo Complex;
        if (Basic_WithComplexPlayChange_Tempo(i, 0, Complex))
        {
            // The starting speed is enough here, so a complex tempo that speeds up or slows down
            // counts too.
            InitTempo = Complex.TempoStart;
            return true;
        }
    }
    return false;
}
