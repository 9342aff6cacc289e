// The lyric model: lyric symbols made from the ".Words" verses, and the queries that connect
// the verses, their tokens, the lyric symbols and the notes.
#include "model/TZvk4SimpleBuffer.h"

#include "model/TZvk4VoiceSymbols.h"

#include "document/TZvk4ABCBuffer.h"
#include "abcscanner/ZvkABCTextUtils.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk6Mp3Tempo_NoteInfo.h"
#include "symbols/TZvk4SymbolLyric.h"
#include "symbols/TrecZvk4AttachBufferItem.h"
#include "symbols/TrecZvk4SymbolLyric.h"

#include <algorithm>
#include <limits>

namespace {

// The smallest range covering both; an invalid one yields to the other.
TQXRange CoverRange(const TQXRange& A, const TQXRange& B)
{
    // If both ranges are invalid, the result is B, itself invalid, so callers can start from an
    // invalid range and fold more into it. A gap between the two is covered as well: 2..4 and 7..9
    // give 2..9.
    if (!A.IsValid())
        return B;
    if (!B.IsValid())
        return A;
    return TQXRange::Create2(std::min(A.StartIndex, B.StartIndex), std::max(A.GetEndIndex(), B.GetEndIndex()));
}

bool RangesMeet(const TQXRange& A, const TQXRange& B)
{
    return A.IsNonEmpty() && B.IsNonEmpty() && A.StartIndex <= B.GetEndIndex() && B.StartIndex <= A.GetEndIndex();
}

} // namespace

// --- build ----------------------------------------------------------------------------------

void TZvk4SimpleBuffer::Lyric_ClearPlaces()
{
    // The start-note map and the per-index counts are derived from the places and hold indices
    // into them, so the four are dropped together. Clearing just some would leave queries pointing
    // at verses that have no place.
    FLyricVersePlaces.clear();
    FLyricSectionCalcInfo.SetToDefault();
    FLyricVersesByStartNote.clear();
    FLyricVerseCountByBasicIndex.clear();
}

// Rebuilds the lyric symbols verse by verse in buffer order. The order matters because a verse may
// be located relative to where the previous one ended; the lookup tables come last because they
// are computed from the finished places.
void TZvk4SimpleBuffer::Lyric_CreateAll()
{
    Lyric_ClearPlaces();
    if (!FABCBuffer)
        return;
    TZvk4ABCParseInfo_Lyrics_VerseArray& Verses = FABCBuffer->Section_Lyrics.VerseBuffer;
    // Places run parallel to the parsed verses: the same index addresses a verse in both lists.
    FLyricVersePlaces.resize(Verses.size());
    for (TrecZvk4ABCParseInfo_Lyrics_Verse& v : Verses)
    {
        // The results of an earlier build are wiped from all parsed verses first, so a verse that
        // cannot be placed this time does not keep old indices.
        v.AttachIndexRange = TQXRange::Invalid();
        v.FromBasicIndex = -1;
    }
    int From = 0;
    for (int i = 0; i < int(Verses.size()); ++i)
    {
        int Last = -1;
        Lyric_CreateLyricsWithinOnePrefixFromParseInfo(i, From, Last);
        // Last is the note that took the verse's final lyric, or -1 if none was placed. After a
        // -1, a following verse with a barline-and-note relative prefix has no base and is
        // skipped, while other kinds of prefix are still resolved.
        From = Last;
    }
    Lyric_UpdateIndices();
}

// Places one verse. The prefix gives the first note; each token then puts a lyric on the current
// note, and its RightLocation, resolved from that note, gives the next one. LastIndex returns the
// last note that received a lyric, or -1, for Lyric_CreateAll to pass to the next verse.
void TZvk4SimpleBuffer::Lyric_CreateLyricsWithinOnePrefixFromParseInfo(int LyricsVerseBufferIndex, int FromIndex,
                                                                      int& LastIndex)
{
    LastIndex = -1;
    if (!FABCBuffer || LyricsVerseBufferIndex < 0 || LyricsVerseBufferIndex >= FLyricVersePlaces.size() ||
        LyricsVerseBufferIndex >= FABCBuffer->Section_Lyrics.VerseBuffer.size())
        return;
    TrecZvk4ABCParseInfo_Lyrics_Verse& Verse = FABCBuffer->Section_Lyrics.VerseBuffer[LyricsVerseBufferIndex];
    TrecLyricVersePlace& Place = FLyricVersePlaces[LyricsVerseBufferIndex];
    Place = TrecLyricVersePlace();
    // Reset before the checks below, so that an early return leaves the verse marked as having no
    // lyrics.
    Verse.AttachIndexRange = TQXRange::Invalid();
    if (!Verse.IsValid() || Verse.IsEmpty())
        return;
    const TrecZvk4LyricVersePrefix& Prefix = Verse.VersePrefix.Value;
    // A relative prefix counts from FromIndex, so it cannot be resolved when the previous verse
    // left no valid index.
    if (Prefix.HorzLocation.IsRelLocate_BarlineAndNote() && !Basic_CheckIndex(FromIndex))
        return;
    int Note = GetBasicIndexFromHorzLocation(&Prefix.HorzLocation, FromIndex);
    if (!Basic_IsNote(Note))
        return;
    // The start note is recorded before any lyric is added, so FromBasicIndex can be set while the
    // attach range is still invalid. Code that needs real lyrics has to test the ranges, not this
    // field.
    Verse.FromBasicIndex = Note;
    Place.FromBasicIndex = Note;
    // The song that holds the first note bounds the whole verse; see the test on the next note
    // below.
    const int Song = SectionInfo_IndexOf_FromBasicIndex(Note);
    const TQXRange SongRange = SectionInfo_Get_BasicIndexRange(Song);
    if (Song < 0 || !SongRange.IsNonEmpty())
        return;
    const float VertLocation = Prefix.GetRealVertLocation();

    TQXRange Range = TQXRange::Invalid();
    for (int i = 0; i < int(Verse.LyricsArray.size()); ++i)
    {
        const TrecZvk4ABCParseInfo_Lyric& Token = Verse.LyricsArray[i];
        const TrecZvk4SymbolLyric Rec = TZvk4VoiceSymbols::Lyric_RecFromVerseToken(Verse, i);
        const int a = Lyric_Add(Note, &Rec, VertLocation);
        // When a lyric cannot be added the verse ends here, and the tokens placed so far stay
        // valid.
        if (a < 0)
            break;
        // The new symbol is given its verse index and token position. The lookups from an attach
        // index back to the verse and token depend on this pair.
        TZvk4VoiceSymbols::Lyric_InitializeAdded(*Attach_GetSymbol(a), LyricsVerseBufferIndex, i);
        // The range grows from the first added index to the newest: 40, then 41, gives 40..41. The
        // lyrics of a verse are taken to be consecutive attach items, and later code turns an
        // offset in this range into a token position.
        Range = Range.IsValid() ? TQXRange::Create2(Range.StartIndex, a) : TQXRange::Create(a, 1);
        LastIndex = Note;
        const TrecZvk4HorzLocation Next = Token.RightLocation.ToHorzLocation();
        const int NextNote = GetBasicIndexFromHorzLocation(&Next, Note);
        // The verse stops when there is no next note or when that note lies past the end of the
        // song. The current token has already been placed, so just the remaining ones go without a
        // symbol.
        if (NextNote < 0 || NextNote > SongRange.GetEndIndex())
            break;
        Note = NextNote;
    }
    Verse.AttachIndexRange = Range;
    Place.AttachIndexRange = Range;
    // The note span runs from the note of the first lyric to that of the last. Notes in between
    // may be without a lyric of this verse, so lying in the span does not prove that a note has
    // one.
    if (Range.IsNonEmpty())
        Place.BasicIndexRange =
            TQXRange::Create2(Attach_GetBasicIndex(Range.StartIndex), Attach_GetBasicIndex(Range.GetEndIndex()));
}

// Adds one lyric attachment to a note and returns its attach index, or -1 if the target is not a
// note or the record is missing or invalid. The vertical offset is the line spacing times the
// verse location: spacing 12 and location 2 give 24.
int TZvk4SimpleBuffer::Lyric_Add(int ABasicIndex, const TrecZvk4SymbolLyric* APLyricSymbolRec,
                                 float ALyricsVerseVertLocation)
{
    if (Basic_IsEmpty() || !Basic_IsNote(ABasicIndex) || !APLyricSymbolRec || !APLyricSymbolRec->IsValid())
        return -1;
    TrecZvk4AttachBufferItem Item;
    Item.InitializeForLyric(ABasicIndex, DocOptions_Current().GetLyricTextLineTotalSpacing() * ALyricsVerseVertLocation,
                            APLyricSymbolRec);
    return Attach_AddItem(Item);
}

// Derives the two lookup tables from the places. The per-index count is built with a difference
// array, which costs one pass over the verses and one over the symbols instead of a walk over each
// verse's span. It has to run again whenever the places change.
void TZvk4SimpleBuffer::Lyric_UpdateIndices()
{
    FLyricVersesByStartNote.clear();
    // One entry more than there are symbols, so that a verse ending on the last symbol still has a
    // slot for its decrement at end + 1.
    FLyricVerseCountByBasicIndex.assign(std::size_t(Basic_GetCount()) + 1, 0);
    for (int i = 0; i < FLyricVersePlaces.size(); ++i)
    {
        const TQXRange R = FLyricVersePlaces[i].BasicIndexRange;
        if (!R.IsNonEmpty() || !Basic_CheckIndex(R.GetEndIndex()))
            continue;
        // Indices are appended in ascending order, so the list of a start note keeps the buffer
        // order.
        if (Lyric_GetVerseBufferPtrFromVerseBufferIndex(i)->IsValid())
            FLyricVersesByStartNote[R.StartIndex].append(i);
        // Verses on 2..4 and 4..6 add 1 at 2 and at 4 and subtract 1 at 5 and at 7. The running
        // sum below turns this into 1 for 2 and 3, 2 for 4, 1 for 5 and 6, and 0 from 7 on.
        ++FLyricVerseCountByBasicIndex[std::size_t(R.StartIndex)];
        --FLyricVerseCountByBasicIndex[std::size_t(R.GetEndIndex()) + 1];
    }
    for (std::size_t b = 1; b < FLyricVerseCountByBasicIndex.size(); ++b)
        FLyricVerseCountByBasicIndex[b] += FLyricVerseCountByBasicIndex[b - 1];
}

// Verse numbers start at 0, so the total is the highest number in use plus one, not the number of
// verse entries. One compound verse for numbers 0..2 gives 3; two separate verses that are both
// number 0 give 1.
void TZvk4SimpleBuffer::ProcessABCBuffer_SectionLyrics_GetCalcInfo_TotalVerseCount()
{
    int Total = 0;
    for (int i = 0; i < Lyric_GetVerseBufferCount(); ++i)
    {
        const TrecZvk4ABCParseInfo_Lyrics_Verse* v = Lyric_GetVerseBufferPtrFromVerseBufferIndex(i);
        if (Lyric_CheckVerseInfo(v))
            Total = std::max(Total, v->GetVertInfoPtr()->GetVerseNumberRange().GetEndIndex() + 1);
    }
    FLyricSectionCalcInfo.TotalVerseCount = Total;
    // The same value goes to the document's parse info, so that both copies agree.
    if (FABCBuffer)
        FABCBuffer->Section_Lyrics.CalcInfo.TotalVerseCount = Total;
}

// Caches the compound verses in order of start note for the split and compound searches on a line.
// Run it after Lyric_CreateAll, which resets this cache and sets the start notes used for sorting.
void TZvk4SimpleBuffer::ProcessABCBuffer_SectionLyrics_GetCalcInfo_CompoundVerseArray()
{
    FLyricSectionCalcInfo.CompoundVerseArray = Lyric_GetCompoundVerseArray();
    if (FABCBuffer)
        FABCBuffer->Section_Lyrics.CalcInfo.CompoundVerseArray = FLyricSectionCalcInfo.CompoundVerseArray;
}

// Depends on the attach ranges of the places, so the lyric symbols must exist first. With the
// option off, no symbol is touched.
void TZvk4SimpleBuffer::ProcessLyricChenCi()
{
    if (!ApplicationOptions_Current().General.bRecognizeLyricChenCi)
        return;
    const TZvk4VoiceSymbols Voice(BasicBuffer, AttachBuffer);
    for (const TrecLyricVersePlace& Place : FLyricVersePlaces)
        Voice.Lyric_MarkFillerSyllables(Place.AttachIndexRange);
}

// --- access ---------------------------------------------------------------------------------

const TZvk4SimpleBuffer::TrecLyricVersePlace* TZvk4SimpleBuffer::Lyric_GetPlace(int AVerseBufferIndex) const
{
    // The pointer refers into FLyricVersePlaces and is good until that list is rebuilt; it should
    // not be kept across Lyric_CreateAll.
    if (!Lyric_CheckVerseBufferIndex(AVerseBufferIndex))
        return nullptr;
    return &FLyricVersePlaces[AVerseBufferIndex];
}

// The gate for lookups by attach index: it returns the symbol only if it is a lyric that came from
// the lyrics section and its verse confirms it. Other attachments and bad indices give null, which
// the callers turn into -1 or an empty result.
const TZvk4SymbolLyric* TZvk4SimpleBuffer::Lyric_GetSymbol(int ALyric) const
{
    const TZvk4Symbol* s = Attach_GetSymbol(ALyric);
    if (!s || !s->IsLyric() || s->CalcInfo.SymbolABCTextInfo.aType != spwabtSectionLyrics)
        return nullptr;
    const TrecLyricVersePlace* Place = Lyric_GetPlace(s->CalcInfo.SymbolABCTextInfo.SectionLyrics_VerseBufferIndex());
    // The verse index stored in the symbol is checked against that verse's own attach range. A
    // symbol whose verse does not claim this index is not accepted.
    if (!Place || !Place->AttachIndexRange.Include(ALyric))
        return nullptr;
    return static_cast<const TZvk4SymbolLyric*>(s);
}

int TZvk4SimpleBuffer::Lyric_GetVerseBufferCount() const
{
    if (!FABCBuffer)
        return 0;
    // The smaller of the two sizes is used, so an index below this count is valid both in the
    // places and in the parsed verses. Loops over verses in the queries rely on this to index both
    // directly.
    return int(std::min<qsizetype>(FLyricVersePlaces.size(), FABCBuffer->Section_Lyrics.VerseBuffer.size()));
}

bool TZvk4SimpleBuffer::Lyric_CheckVerseBufferIndex(int AVerseBufferIndex) const
{
    return AVerseBufferIndex >= 0 && AVerseBufferIndex < Lyric_GetVerseBufferCount();
}

bool TZvk4SimpleBuffer::Lyric_CheckVerseInfo(const TrecZvk4ABCParseInfo_Lyrics_Verse* APVerseInfo)
{
    // Accepts null, so the result of a pointer lookup can be passed in without a check of its own.
    return APVerseInfo && APVerseInfo->IsValid() && !APVerseInfo->IsEmpty();
}

const TrecZvk4ABCParseInfo_Lyrics_Verse* TZvk4SimpleBuffer::Lyric_GetVerseBufferPtrFromVerseBufferIndex(
    int AVerseBufferIndex) const
{
    if (!Lyric_CheckVerseBufferIndex(AVerseBufferIndex))
        return nullptr;
    return &FABCBuffer->Section_Lyrics.VerseBuffer[AVerseBufferIndex];
}

int TZvk4SimpleBuffer::Lyric_GetVerseBufferIndexFromAttachIndex(int ALyric) const
{
    const TZvk4SymbolLyric* s = Lyric_GetSymbol(ALyric);
    return s ? s->CalcInfo.SymbolABCTextInfo.SectionLyrics_VerseBufferIndex() : -1;
}

int TZvk4SimpleBuffer::Lyric_GetVerseBufferPosFromAttachIndex(int ALyric) const
{
    const TZvk4SymbolLyric* s = Lyric_GetSymbol(ALyric);
    return s ? s->CalcInfo.SymbolABCTextInfo.SectionLyrics_VerseBufferPos : -1;
}

// Both outputs are written even on failure; for an index that is not a verse lyric they are both
// -1.
bool TZvk4SimpleBuffer::Lyric_GetVerseIndexAndBufferPosFromAttachIndex(int ALyric, int& VerseIndex,
                                                                       int& BufferPos) const
{
    VerseIndex = Lyric_GetVerseBufferIndexFromAttachIndex(ALyric);
    BufferPos = Lyric_GetVerseBufferPosFromAttachIndex(ALyric);
    return VerseIndex >= 0 && BufferPos >= 0;
}

const TrecZvk4ABCParseInfo_Lyrics_Verse* TZvk4SimpleBuffer::Lyric_GetVerseBufferPtrFromAttachIndex(int ALyric) const
{
    return Lyric_GetVerseBufferPtrFromVerseBufferIndex(Lyric_GetVerseBufferIndexFromAttachIndex(ALyric));
}

// Resolves a lyric to its verse and its token. True means that the verse was found; the token
// pointer can still be null, so test APLyricInfo separately before using it.
bool TZvk4SimpleBuffer::Lyric_GetDetailInfoFromAttachIndex(int ALyric, int& VerseBufferIndex, int& BufferPos,
                                                           const TrecZvk4ABCParseInfo_Lyrics_Verse*& APVerseInfo,
                                                           const TrecZvk4ABCParseInfo_Lyric*& APLyricInfo) const
{
    APVerseInfo = nullptr;
    APLyricInfo = nullptr;
    if (!Lyric_GetVerseIndexAndBufferPosFromAttachIndex(ALyric, VerseBufferIndex, BufferPos))
        return false;
    APVerseInfo = Lyric_GetVerseBufferPtrFromVerseBufferIndex(VerseBufferIndex);
    if (!APVerseInfo)
        return false;
    // The stored position is compared with the present token list, so a position past its end
    // leaves the token null instead of reading out of bounds.
    if (BufferPos < APVerseInfo->LyricsArray.size())
        APLyricInfo = &APVerseInfo->LyricsArray[BufferPos];
    return true;
}

const TrecZvk4ABCParseInfo_Lyric* TZvk4SimpleBuffer::Lyric_GetParseInfoPtrFromAttachIndex(int ALyric) const
{
    int v = -1, p = -1;
    const TrecZvk4ABCParseInfo_Lyrics_Verse* Verse = nullptr;
    const TrecZvk4ABCParseInfo_Lyric* Lyric = nullptr;
    // The return value can be ignored, because the call nulls the token pointer before doing
    // anything else. A non-null result points into the document's verse buffer and lasts no longer
    // than that buffer's contents.
    Lyric_GetDetailInfoFromAttachIndex(ALyric, v, p, Verse, Lyric);
    return Lyric;
}

TrecZvk4ABCParseInfo_Lyric TZvk4SimpleBuffer::Lyric_GetParseInfoFromAttachIndex(int ALyric) const
{
    if (const TrecZvk4ABCParseInfo_Lyric* p = Lyric_GetParseInfoPtrFromAttachIndex(ALyric))
        return *p;
    // Without a token the caller gets one marked invalid, to be told apart with the token's
    // validity test.
    TrecZvk4ABCParseInfo_Lyric Result;
    Result.SetToInvalid();
    return Result;
}

TrecZvk4SymbolPureLyricData TZvk4SimpleBuffer::Lyric_GetPureLyricData(int ALyric) const
{
    if (const TrecZvk4ABCParseInfo_Lyric* p = Lyric_GetParseInfoPtrFromAttachIndex(ALyric))
        return p->Text.Data;
    TrecZvk4SymbolPureLyricData Result;
    Result.SetToDefault();
    return Result;
}

TrecZvk4LyricVersePrefix TZvk4SimpleBuffer::LyricVerse_GetVersePrefix(int AVerseBufferIndex) const
{
    const TrecZvk4ABCParseInfo_Lyrics_Verse* v = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    // Validity alone is required here, so a verse without tokens still yields its prefix. A bad
    // index and an invalid verse both give the default prefix, which a caller cannot tell from a
    // real one with default values.
    if (v && v->IsValid())
        return v->VersePrefix.Value;
    TrecZvk4LyricVersePrefix Result;
    Result.SetToDefault();
    return Result;
}

// --- ranges ---------------------------------------------------------------------------------

TQXRange TZvk4SimpleBuffer::Lyric_GetAttachIndexRange() const
{
    return TZvk4VoiceSymbols(BasicBuffer, AttachBuffer).Lyric_GetAttachIndexRange();
}

TQXRange TZvk4SimpleBuffer::Lyric_GetAttachIndexRangeFromVerseBufferIndex(int AVerseBufferIndex) const
{
    const TrecLyricVersePlace* p = Lyric_GetPlace(AVerseBufferIndex);
    return p ? p->AttachIndexRange : TQXRange::Invalid();
}

TQXRange TZvk4SimpleBuffer::Lyric_GetBasicIndexRangeFromVerseBufferIndex(int AVerseBufferIndex) const
{
    const TrecLyricVersePlace* p = Lyric_GetPlace(AVerseBufferIndex);
    return p ? p->BasicIndexRange : TQXRange::Invalid();
}

int TZvk4SimpleBuffer::Lyric_GetBasicIndexOfVerseStart(int AVerseBufferIndex) const
{
    const TrecLyricVersePlace* p = Lyric_GetPlace(AVerseBufferIndex);
    // A verse without tokens gives -1 here. A verse whose first note was found but which got no
    // lyric symbol still reports that note.
    if (!p || !Lyric_CheckVerseInfo(Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex)))
        return -1;
    return p->FromBasicIndex;
}

// Gives the verse's lyrics whose notes lie inside the range, as one span of attach indices. With
// lyrics 10..13 on notes 2, 4, 6 and 8, the range 3..7 gives 11..12. The whole verse is scanned,
// so this does not depend on the notes being in ascending order.
TQXRange TZvk4SimpleBuffer::Lyric_GetAttachIndexRange_FromBasicIndexRange(int AVerseBufferIndex,
                                                                          const TQXRange& ABasicIndexRange) const
{
    const TQXRange A = Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    if (!A.IsNonEmpty() || !ABasicIndexRange.IsNonEmpty())
        return TQXRange::Invalid();
    int First = -1, Last = -1;
    for (int a = A.StartIndex; a <= A.GetEndIndex(); ++a)
        if (ABasicIndexRange.Include(Attach_GetBasicIndex(a)))
        {
            if (First < 0)
                First = a;
            Last = a;
        }
    return First < 0 ? TQXRange::Invalid() : TQXRange::Create2(First, Last);
}

// Same question as the function above, but it relies on the verse's notes ascending and stops at
// the end of the range. First is the earliest lyric at or after the range's start, Last the latest
// one at or before its end.
TQXRange TZvk4SimpleBuffer::_Lyric_GetAttachIndexRangeFromBasicIndexRange(int AVerseBufferIndex,
                                                                          const TQXRange& ABasicIndexRange) const
{
    const TQXRange A = Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    if (!A.IsNonEmpty() || !ABasicIndexRange.IsNonEmpty())
        return TQXRange::Invalid();
    int First = -1, Last = -1;
    for (int a = A.StartIndex; a <= A.GetEndIndex(); ++a)
    {
        const int b = Attach_GetBasicIndex(a);
        if (First < 0 && b >= ABasicIndexRange.StartIndex)
            First = a;
        if (b > ABasicIndexRange.GetEndIndex())
            break;
        Last = a;
        if (b == ABasicIndexRange.GetEndIndex())
            break;
    }
    // Last < First means that the range falls in a gap. With lyric 10 on note 4 and lyric 11 on
    // note 6, the range 5..5 sets Last to 10 and First to 11, so there is no match.
    if (First < 0 || Last < First)
        return TQXRange::Invalid();
    return TQXRange::Create2(First, Last);
}

TQXRange TZvk4SimpleBuffer::Lyric_GetBasicIndexRangeWithLyric_FromBasicIndexRange(int AVerseBufferIndex,
                                                                                  const TQXRange& ABasicIndexRange) const
{
    const TQXRange A = Lyric_GetAttachIndexRange_FromBasicIndexRange(AVerseBufferIndex, ABasicIndexRange);
    if (!A.IsNonEmpty())
        return TQXRange::Invalid();
    return TQXRange::Create2(Attach_GetBasicIndex(A.StartIndex), Attach_GetBasicIndex(A.GetEndIndex()));
}

// Finds the part of a verse that lies on one line and gives it in three coordinates: basic
// indices, attach indices and token positions in the verse. All three outputs are invalid when the
// result is false.
bool TZvk4SimpleBuffer::Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(int AVerseBufferIndex, int ALineIndex,
                                                                            TQXRange& Range_BasicBuffer,
                                                                            TQXRange& Range_AttachBuffer,
                                                                            TQXRange& Range_VerseBuffer) const
{
    Range_BasicBuffer = Range_AttachBuffer = Range_VerseBuffer = TQXRange::Invalid();
    const TQXRange A = Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    const TQXRange L = Line_GetBasicIndexRange(ALineIndex);
    if (!A.IsNonEmpty() || !L.IsNonEmpty())
        return false;
    // A verse goes forward note by note: one whose notes all lie off the line is not scanned.
    if (!RangesMeet(Lyric_GetPlace(AVerseBufferIndex)->BasicIndexRange, L))
        return false;
    int First = -1, Last = -1;
    for (int a = A.StartIndex; a <= A.GetEndIndex(); ++a)
    {
        // The lyrics on a line form one run, so the scan can end at the first lyric off the line
        // after one was found on it.
        if (L.Include(Attach_GetBasicIndex(a)))
        {
            if (First < 0)
                First = a;
            Last = a;
        }
        else if (First >= 0)
            break;
    }
    if (First < 0)
        return false;
    Range_AttachBuffer = TQXRange::Create2(First, Last);
    // Subtracting the verse's first attach index gives token positions, because the lyrics were
    // added one per token in token order. A verse starting at 40 with 43..46 on the line gives
    // tokens 3..6.
    Range_VerseBuffer = TQXRange::Create2(First - A.StartIndex, Last - A.StartIndex);
    Range_BasicBuffer = TQXRange::Create2(Attach_GetBasicIndex(First), Attach_GetBasicIndex(Last));
    return true;
}

// --- verse numbers and counts ----------------------------------------------------------------

TQXRange TZvk4SimpleBuffer::Lyric_GetVerseNumberRangeFromVerseBufferIndex(int AVerseBufferIndex) const
{
    const TrecZvk4ABCParseInfo_Lyrics_Verse* v = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    if (!Lyric_CheckVerseInfo(v))
        return TQXRange::Invalid();
    return v->GetVertInfoPtr()->GetVerseNumberRange();
}

TQXRange TZvk4SimpleBuffer::Lyric_GetVerseNumberRangeFromAttachIndex(int ALyric) const
{
    return Lyric_GetVerseNumberRangeFromVerseBufferIndex(Lyric_GetVerseBufferIndexFromAttachIndex(ALyric));
}

// Covers the numbers of the verses that start inside the range. The result is one span, so starts
// with numbers 0 and 3 give 0..3 even if 1 and 2 are absent.
TQXRange TZvk4SimpleBuffer::Lyric_GetVerseNumberRange(const TQXRange& VerseStartBasicIndexRange) const
{
    TQXRange Result = TQXRange::Invalid();
    if (!VerseStartBasicIndexRange.IsNonEmpty())
        return Result;
    for (int i = 0; i < Lyric_GetVerseBufferCount(); ++i)
        if (VerseStartBasicIndexRange.Include(FLyricVersePlaces[i].FromBasicIndex))
            Result = CoverRange(Result, Lyric_GetVerseNumberRangeFromVerseBufferIndex(i));
    return Result;
}

TQXRange TZvk4SimpleBuffer::Lyric_GetVerseNumberRange() const
{
    // The end is one past the last symbol index, so a verse starting anywhere in the buffer is
    // included.
    return Lyric_GetVerseNumberRange(TQXRange::Create2(0, Basic_GetCount()));
}

// Returns the width of the covering number span, not a tally of verses: numbers 0 and 2 over the
// range give 3. Unlike Lyric_GetVerseNumberRange, a verse that began earlier counts as long as its
// note span reaches the range.
int TZvk4SimpleBuffer::GetLyricVerseCountFromBasicIndexRange(const TQXRange& ABasicIndexRange) const
{
    TQXRange Result = TQXRange::Invalid();
    for (int i = 0; i < Lyric_GetVerseBufferCount(); ++i)
        if (RangesMeet(FLyricVersePlaces[i].BasicIndexRange, ABasicIndexRange))
            Result = CoverRange(Result, Lyric_GetVerseNumberRangeFromVerseBufferIndex(i));
    return Result.IsValid() ? Result.Length : 0;
}

int TZvk4SimpleBuffer::GetLyricVerseCountFromMeasureRange(const TQXRange& AMeasureRange) const
{
    return GetLyricVerseCountFromBasicIndexRange(MeasureRange_GetBasicIndexRange(AMeasureRange));
}

// A single part is measured over the whole range at once. With several parts the measures are
// taken one by one for each part, and the largest value wins; the values are not added up.
int TZvk4SimpleBuffer::GetLyricVerseCountFromSystemMeasureRange(const TQXRange& ASystemMeasureRange) const
{
    if (!ASystemMeasureRange.IsNonEmpty())
        return 0;
    if (IsSinglePartFromSystemMeasureRange(ASystemMeasureRange))
        return GetLyricVerseCountFromMeasureRange(
            System_GetMeasureRangeFromSystemMeasureRange_ForSinglePart(ASystemMeasureRange));
    int Result = 0;
    for (int s = ASystemMeasureRange.StartIndex; s <= ASystemMeasureRange.GetEndIndex(); ++s)
        for (int p = 0; p < GetMaxPartCount(); ++p)
        {
            const int m = System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(s, p);
            // A part without a measure at this system position yields a negative index and is
            // passed over.
            if (m >= 0)
                Result = std::max(Result, GetLyricVerseCountFromMeasureRange(TQXRange::Create(m, 1)));
        }
    return Result;
}

void TZvk4SimpleBuffer::Lyric_GetInfo(int& VerseCount, int& LyricCount) const
{
    VerseCount = 0;
    LyricCount = 0;
    for (int i = 0; i < Lyric_GetVerseBufferCount(); ++i)
    {
        const TQXRange A = FLyricVersePlaces[i].AttachIndexRange;
        // Verses with no placed lyrics are left out of both totals, so VerseCount can be lower
        // than the number of parsed verses.
        if (!A.IsNonEmpty())
            continue;
        ++VerseCount;
        LyricCount += A.Length;
    }
}

// --- lists of verses --------------------------------------------------------------------------

QList<int> TZvk4SimpleBuffer::Lyric_GetVerseArray(const TQXRange& ABasicIndexRange, int VerseNumber) const
{
    QList<int> Result;
    for (int i = 0; i < Lyric_GetVerseBufferCount(); ++i)
    {
        if (!Lyric_CheckVerseInfo(Lyric_GetVerseBufferPtrFromVerseBufferIndex(i)) ||
            !RangesMeet(FLyricVersePlaces[i].BasicIndexRange, ABasicIndexRange))
            continue;
        if (VerseNumber >= 0 && !Lyric_GetVerseNumberRangeFromVerseBufferIndex(i).Include(VerseNumber))
            continue;
        Result.append(i);
    }
    // The sort is stable, so verses starting on the same note keep their buffer order.
    std::stable_sort(Result.begin(), Result.end(), [this](int a, int b) {
        return FLyricVersePlaces[a].FromBasicIndex < FLyricVersePlaces[b].FromBasicIndex;
    });
    return Result;
}

QList<int> TZvk4SimpleBuffer::Lyric_GetVerseArrayFromStartNote(int ANote) const
{
    // Notes without a lyric are turned away before the map is consulted. The map is filled by
    // Lyric_UpdateIndices, so the result reflects its last run.
    if (!Basic_IsNote(ANote) || !Basic_GetSymbol(ANote)->WithLyric())
        return {};
    return FLyricVersesByStartNote.value(ANote);
}

// A verse starting exactly on ANote is included, although Lyric_VerseIsAfterBasicIndex would not
// count it as after. The result stays in buffer order and is not sorted by start note.
QList<int> TZvk4SimpleBuffer::Lyric_GetVerseArray_AfterNote(int ANote, int VerseNumber) const
{
    QList<int> Result;
    for (int i = 0; i < Lyric_GetVerseBufferCount(); ++i)
    {
        const TQXRange R = FLyricVersePlaces[i].BasicIndexRange;
        if (!R.IsNonEmpty() || R.StartIndex < ANote)
            continue;
        if (VerseNumber >= 0 && !Lyric_GetVerseNumberRangeFromVerseBufferIndex(i).Include(VerseNumber))
            continue;
        Result.append(i);
    }
    return Result;
}

QList<int> TZvk4SimpleBuffer::Lyric_GetVerseArray_IncludeBasicIndex(int ABasicIndex) const
{
    QList<int> Result;
    // The count table answers the common case of no verse without a loop. It must be up to date,
    // since a zero here ends the search.
    if (Lyric_GetVerseCount_IncludeBasicIndex(ABasicIndex) == 0)
        return Result;
    for (int i = 0; i < Lyric_GetVerseBufferCount(); ++i)
        if (FLyricVersePlaces[i].BasicIndexRange.IsNonEmpty() && FLyricVersePlaces[i].BasicIndexRange.Include(ABasicIndex))
            Result.append(i);
    return Result;
}

// The whole note span of a verse must fit inside the range; one that starts before it or runs on
// past it is left out.
QList<int> TZvk4SimpleBuffer::Lyric_GetVerseArray_IncludedByBasicIndexRange(const TQXRange& ABasicIndexRange) const
{
    QList<int> Result;
    if (!ABasicIndexRange.IsNonEmpty())
        return Result;
    for (int i = 0; i < Lyric_GetVerseBufferCount(); ++i)
        if (FLyricVersePlaces[i].BasicIndexRange.IsNonEmpty() &&
            ABasicIndexRange.Include(FLyricVersePlaces[i].BasicIndexRange))
            Result.append(i);
    return Result;
}

QList<int> TZvk4SimpleBuffer::Lyric_GetCompoundVerseArray() const
{
    QList<int> Result;
    for (int i = 0; i < Lyric_GetVerseBufferCount(); ++i)
        if (Lyric_GetVerseBufferPtrFromVerseBufferIndex(i)->IsCompound())
            Result.append(i);
    // Ordered by start note because the split search walks this list from the back and the
    // compound search from the front, each taking the first match.
    std::stable_sort(Result.begin(), Result.end(), [this](int a, int b) {
        return FLyricVersePlaces[a].FromBasicIndex < FLyricVersePlaces[b].FromBasicIndex;
    });
    return Result;
}

int TZvk4SimpleBuffer::Lyric_GetVerseCountFromStartNote(int ANote) const
{
    if (!Basic_IsNote(ANote))
        return 0;
    // Looks the entry up in place, which avoids copying the list just to read its size.
    const auto it = FLyricVersesByStartNote.constFind(ANote);
    return it == FLyricVersesByStartNote.cend() ? 0 : int(it->size());
}

int TZvk4SimpleBuffer::Lyric_GetVerseCount_IncludeBasicIndex(int ABasicIndex) const
{
    // The table is empty after Lyric_ClearPlaces and until the next Lyric_UpdateIndices, hence the
    // size test next to the index check.
    if (!Basic_CheckIndex(ABasicIndex) || std::size_t(ABasicIndex) >= FLyricVerseCountByBasicIndex.size())
        return 0;
    return FLyricVerseCountByBasicIndex[std::size_t(ABasicIndex)];
}

// --- tests of a verse -------------------------------------------------------------------------

bool TZvk4SimpleBuffer::Lyric_VerseIsStartFromBasicIndex(int AVerseBufferIndex, int ABasicIndex) const
{
    const TQXRange R = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    return R.IsNonEmpty() && R.StartIndex == ABasicIndex;
}

// A verse without placed lyrics is neither after nor before any index: both tests return false for
// it. Negating one therefore does not give the other.
bool TZvk4SimpleBuffer::Lyric_VerseIsAfterBasicIndex(int AVerseBufferIndex, int ABasicIndex) const
{
    const TQXRange R = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    return R.IsNonEmpty() && ABasicIndex < R.StartIndex;
}

bool TZvk4SimpleBuffer::Lyric_VerseIsBeforeBasicIndex(int AVerseBufferIndex, int ABasicIndex) const
{
    const TQXRange R = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    return R.IsNonEmpty() && R.GetEndIndex() < ABasicIndex;
}

bool TZvk4SimpleBuffer::Lyric_VerseIsBeforeBasicIndexRange(int AVerseBufferIndex, const TQXRange& ABasicIndexRange) const
{
    const TQXRange R = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    if (!R.IsNonEmpty() || !ABasicIndexRange.IsNonEmpty())
        return false;
    return !Lyric_GetAttachIndexRange_FromBasicIndexRange(AVerseBufferIndex, ABasicIndexRange).IsValid() &&
           R.GetEndIndex() < ABasicIndexRange.StartIndex;
}

// Needs a real lyric inside the range, not just overlapping spans. A verse with lyrics on notes 2
// and 8 spans 2..8 and meets 4..5, yet it has no lyric there, so the answer is false. The span
// test comes first because it is cheap.
bool TZvk4SimpleBuffer::Lyric_VerseIntersectsWithBasicIndexRange(int AVerseBufferIndex,
                                                                 const TQXRange& ABasicIndexRange) const
{
    const TQXRange R = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    if (!RangesMeet(R, ABasicIndexRange))
        return false;
    return Lyric_GetAttachIndexRange_FromBasicIndexRange(AVerseBufferIndex, ABasicIndexRange).IsValid();
}

bool TZvk4SimpleBuffer::Lyric_BasicIndexRangeIsIncludeVerse(const TQXRange& ABasicIndexRange,
                                                            int AVerseBufferIndex) const
{
    const TQXRange R = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    return R.IsNonEmpty() && ABasicIndexRange.IsNonEmpty() && ABasicIndexRange.Include(R);
}

// The output is set only when the lyric is the first of its verse; for a later lyric it stays -1
// even though the verse is known.
bool TZvk4SimpleBuffer::Lyric_IsVerseStart_FromAttachIndex(int ALyric, int& VerseBufferIndex) const
{
    VerseBufferIndex = -1;
    const int v = Lyric_GetVerseBufferIndexFromAttachIndex(ALyric);
    if (v < 0 || FLyricVersePlaces[v].AttachIndexRange.StartIndex != ALyric)
        return false;
    VerseBufferIndex = v;
    return true;
}

// --- finding lyrics and notes -----------------------------------------------------------------

int TZvk4SimpleBuffer::Lyric_Find(int AVerseBufferIndex, int ANote) const
{
    const TZvk4Symbol* n = Basic_GetSymbol(ANote);
    // The place check matters beyond bounds: the lookup in the loop returns -1 for an unaccepted
    // attachment, and a request for verse -1 would otherwise match it.
    if (!n || !Lyric_GetPlace(AVerseBufferIndex))
        return -1;
    // Goes through the note's own attachments instead of the verse, so the cost depends on how
    // many lyrics the note has, not on the verse length.
    for (std::int32_t a : n->CalcInfo.AttachmentsInfo.Lyrics.AttachIndexArray)
        if (Lyric_GetVerseBufferIndexFromAttachIndex(a) == AVerseBufferIndex)
            return a;
    return -1;
}

// Scans from the verse's end, so the first hit is the nearest lyric strictly before ANote. ANote
// itself needs no lyric, and need not be a note.
int TZvk4SimpleBuffer::Lyric_FindPrev(int AVerseBufferIndex, int ANote) const
{
    const TQXRange A = Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    if (!A.IsNonEmpty())
        return -1;
    for (int a = A.GetEndIndex(); a >= A.StartIndex; --a)
        if (Attach_GetBasicIndex(a) < ANote)
            return a;
    return -1;
}

int TZvk4SimpleBuffer::Lyric_FindNext(int AVerseBufferIndex, int ANote) const
{
    // ANote + 1 would overflow for the largest int, and nothing can follow that index anyway.
    if (ANote == std::numeric_limits<int>::max())
        return -1;
    return Lyric_GetFirstLyricAfterNote(AVerseBufferIndex, ANote + 1);
}

// Finds the first symbol in the range with a lyric of any verse, or the last one when searching
// backward. The range is clipped to the buffer, so it may stick out at either end.
int TZvk4SimpleBuffer::Lyric_FindBasicIndexWithLyric(const TQXRange& ABasicIndexRange, bool bBackward) const
{
    if (!ABasicIndexRange.IsNonEmpty() || Basic_IsEmpty())
        return -1;
    const int First = std::max(0, ABasicIndexRange.StartIndex);
    const int Last = std::min(Basic_GetLast(), ABasicIndexRange.GetEndIndex());
    if (bBackward)
    {
        for (int b = Last; b >= First; --b)
            if (const TZvk4Symbol* S = Basic_GetSymbol(b); S && S->WithLyric())
                return b;
        return -1;
    }
    for (int b = First; b <= Last; ++b)
        if (const TZvk4Symbol* S = Basic_GetSymbol(b); S && S->WithLyric())
            return b;
    return -1;
}

// AFrom itself is part of the search in both directions. A negative start finds nothing backward
// but is raised to 0 going forward.
int TZvk4SimpleBuffer::Lyric_FindBasicIndexWithLyric(int AFrom, bool bBackward) const
{
    if (bBackward)
        return AFrom < 0 ? -1 : Lyric_FindBasicIndexWithLyric(TQXRange::Create2(0, AFrom), true);
    if (AFrom > Basic_GetLast())
        return -1;
    return Lyric_FindBasicIndexWithLyric(TQXRange::Create2(std::max(0, AFrom), Basic_GetLast()), false);
}

int TZvk4SimpleBuffer::Lyric_GetFirstLyric(int ALineIndex, int AVerseNumber) const
{
    const TQXRange L = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    if (!L.IsNonEmpty())
        return -1;
    for (int b = L.StartIndex; b <= L.GetEndIndex(); ++b)
    {
        const TZvk4Symbol* n = Basic_GetSymbol(b);
        if (!n || !n->IsNote())
            continue;
        // The number range must be exactly the one number asked for. A compound verse for 0..1
        // does not match 0 here, unlike in the queries that use Include.
        for (std::int32_t a : n->CalcInfo.AttachmentsInfo.Lyrics.AttachIndexArray)
            if (Lyric_GetVerseNumberRangeFromAttachIndex(a) == TQXRange(AVerseNumber, 1))
                return a;
    }
    return -1;
}

// A lyric on the note at from counts too. Lyric_FindNext relies on this and passes ANote + 1 to
// get a strictly later one.
int TZvk4SimpleBuffer::Lyric_GetFirstLyricAfterNote(int AVerseBufferIndex, int from) const
{
    const TQXRange A = Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    if (!A.IsNonEmpty())
        return -1;
    for (int a = A.StartIndex; a <= A.GetEndIndex(); ++a)
        if (Attach_GetBasicIndex(a) >= from)
            return a;
    return -1;
}

// Finds the note for the next syllable after the one at from, stepping over arcs, accompaniment
// and rests. NoteCountToSkip receives the number of notes passed over, the value a token's
// RightLocation needs.
int TZvk4SimpleBuffer::FindNextLyricPos(int from, int& NoteCountToSkip) const
{
    NoteCountToSkip = 0;
    if (!Basic_IsNote(from))
        return -1;
    int a = from;
    // One skip can land where another kind applies, so the three are retried until none moves
    // forward. Each round must increase a, which guarantees that the loop ends.
    for (;;)
    {
        int Next = _SkipArcs(a);
        if (Next <= a)
            Next = _SkipAccomp(a);
        if (Next <= a)
            Next = _SkipRest(a);
        if (Next <= a)
            break;
        a = Next;
    }
    const int Result = Basic_FindNextNote(a + 1);
    // The count includes both from and Result, hence the minus 2. With notes at 3, 4, 5 and 6 and
    // an arc from 3 to 5, Result is 6, four notes are counted and 2 are skipped. If no later note
    // exists, the count stays 0.
    if (Result > from)
        NoteCountToSkip = std::max(0, GetNoteCount(TQXRange::Create2(from, Result)) - 2);
    return Result;
}

// Entry i holds the number of notes in front of index i, and the extra last entry holds the total.
// For a note, a barline and a note the table is 0, 1, 1, 2. It is filled on first use, so this
// const method does change cached members.
const std::vector<std::int32_t>& TZvk4SimpleBuffer::NotesBeforeTable() const
{
    // Built once per model: the edits ask for note ordinals once per verse line.
    const int Count = Basic_GetCount();
    if (FNotesBeforeSize != Count)
    {
        FNotesBefore.assign(std::size_t(Count) + 1, 0);
        for (int i = 0; i < Count; ++i)
            FNotesBefore[std::size_t(i) + 1] = FNotesBefore[std::size_t(i)] + (Basic_IsNote(i) ? 1 : 0);
        FNotesBeforeSize = Count;
    }
    return FNotesBefore;
}

// Zero-based ordinal of a note. Any other symbol gets the ordinal of the last note before it, or
// -1 if there is none: in note, barline, note the results are 0, 0 and 1.
int TZvk4SimpleBuffer::Lyrics_GetNoteIndex(int ANote) const
{
    if (!Basic_CheckIndex(ANote))
        return -1;
    const int Before = NotesBeforeTable()[std::size_t(ANote)];
    return Basic_IsNote(ANote) ? Before : Before - 1;
}

int TZvk4SimpleBuffer::GetNoteOrdinalCount() const
{
    return NotesBeforeTable().back();
}

// Counts the notes strictly between two notes, so neighbours give 0. The same note twice gives -1
// and a reversed pair -2, which means a negative result has to be handled by the caller.
int TZvk4SimpleBuffer::Lyrics_GetSkipNoteCount(int Note_From, int Note_To) const
{
    if (Note_To < Note_From)
        return -2;
    return GetNoteCount(TQXRange::Create2(Note_From, Note_To)) - 2;
}

// Expresses the way from one note to a later one as barlines to cross and notes to skip, the two
// numbers held in a token's RightLocation. On failure both are -1.
bool TZvk4SimpleBuffer::Lyrics_GetRightLocation(int From, int To, int& BarlineCount, int& NoteCount) const
{
    BarlineCount = -1;
    NoteCount = -1;
    if (!Basic_IsNote(From) || !Basic_IsNote(To) || From >= To)
        return false;
    const int MFrom = GetMeasureIndexFromBasicIndex(From);
    const int MTo = GetMeasureIndexFromBasicIndex(To);
    if (MFrom < 0 || MTo < 0)
        return false;
    BarlineCount = MTo - MFrom;
    // Once a barline is crossed, counting restarts in the target measure, so the target's index
    // there is the skip count. Within one measure it is the gap between them: indices 1 and 4
    // leave 4 - 1 - 1 = 2 notes.
    NoteCount = BarlineCount != 0 ? Basic_GetNoteIndexAtMeasure(To)
                                  : Basic_GetNoteIndexAtMeasure(To) - Basic_GetNoteIndexAtMeasure(From) - 1;
    return true;
}

// Picks the note for a new verse. A highlight decides alone and must be a note; a selection
// without a highlight rules the action out; otherwise the next note on the caret's line is used.
int TZvk4SimpleBuffer::Lyric_GetBasicIndexForAddNewVerse() const
{
    if (!Highlight_IsEmpty())
        return Highlight_IsBasic() && Basic_IsNote(InternalStatus.Highlight.BasicIndex) ? InternalStatus.Highlight.BasicIndex
                                                                                        : -1;
    if (!Selection_IsEmpty())
        return -1;
    return Basic_FindNextNote_AtSameLine(GetCaretEditPos());
}

// --- texts ----------------------------------------------------------------------------------

QString TZvk4SimpleBuffer::Lyric_GetLyricText_FromBasicIndexAndVerseNumber(int ABasicIndex, int AVerseNumber) const
{
    const TZvk4Symbol* n = Basic_GetSymbol(ABasicIndex);
    if (!n)
        return QString();
    for (std::int32_t a : n->CalcInfo.AttachmentsInfo.Lyrics.AttachIndexArray)
    {
        const TZvk4SymbolLyric* s = Lyric_GetSymbol(a);
        // Include lets a compound verse answer for each of its numbers: one for 0..1 supplies the
        // text for both 0 and 1.
        if (!s || !Lyric_GetVerseNumberRangeFromAttachIndex(a).Include(AVerseNumber))
            continue;
        const QString Text = s->SymbolRec.Data.GetLyricText();
        // A lyric with empty text does not end the search, so another lyric on the note with the
        // same verse number can still supply it.
        if (!Text.isEmpty())
            return Text;
    }
    return QString();
}

// Picks the text for a given pass through repeated music. The pass is first taken as the verse
// number; if that gives nothing, the choice depends on how many verses cover the note and how many
// passes it has.
QString TZvk4SimpleBuffer::Lyric_GetLyricText_FromBasicIndexAndPass(int ABasicIndex, int APass,
                                                                    const TrecZvk6Mp3Tempo_AllNoteInfoArray* APassNotes) const
{
    const QString Text = Lyric_GetLyricText_FromBasicIndexAndVerseNumber(ABasicIndex, APass);
    if (!Text.isEmpty())
        return Text;
    // Without pass data P is 0, so the last fallback below cannot apply.
    const int P = APassNotes ? APassNotes->GetPassCountFromNoteIndex(ABasicIndex) : 0;
    const int V = Lyric_GetVerseCount_IncludeBasicIndex(ABasicIndex);
    // With a single verse over the note, its text serves whatever the pass. Its number is not
    // known here, so numbers 0 to 7 are tried in turn.
    if (V == 1)
    {
        for (int n = 0; n < 8; ++n)
        {
            const QString t = Lyric_GetLyricText_FromBasicIndexAndVerseNumber(ABasicIndex, n);
            if (!t.isEmpty())
                return t;
        }
        return QString();
    }
    // With fewer verses than passes, the previous number is tried. For APass 2 with two verses and
    // three passes, verse 2 gave nothing above, so verse 1 is used.
    if (V < P)
        return Lyric_GetLyricText_FromBasicIndexAndVerseNumber(ABasicIndex, APass - 1);
    return QString();
}

// Joins the text of the parsed tokens, not of the symbols, so tokens that found no note are part
// of the result as well.
QString TZvk4SimpleBuffer::Lyric_GetLyricText_FromVerseIndex(int AVerseBufferIndex) const
{
    const TrecZvk4ABCParseInfo_Lyrics_Verse* v = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    if (!v)
        return QString();
    QString Result;
    for (const TrecZvk4ABCParseInfo_Lyric& t : v->LyricsArray)
        Result += t.Text.Data.ExtractLyric(true);
    return Result;
}

QString TZvk4SimpleBuffer::Lyric_GetLyricText_FromLyric(int ALyric) const
{
    return Lyric_GetLyricText_FromVerseIndex(Lyric_GetVerseBufferIndexFromAttachIndex(ALyric));
}

TQXRange TZvk4SimpleBuffer::Lyric_GetABCTextRange_All(int ALyric) const
{
    return GetABCTextRangeFromAttachIndex(ALyric, TGPPointF(0.0f, 0.0f));
}

TQXRange TZvk4SimpleBuffer::Lyric_GetABCTextRange_Text(int ALyric) const
{
    const TrecZvk4ABCParseInfo_Lyric* p = Lyric_GetParseInfoPtrFromAttachIndex(ALyric);
    return p ? p->Text.Header.ABCTextRange : TQXRange::Invalid();
}

// Spans from the start of the first matching lyric's text to the end of the last one's, including
// whatever is written between them. If either end has no valid text range, the result is invalid.
TQXRange TZvk4SimpleBuffer::Lyric_GetABCTextRange_FromBasicIndexRange(int AVerseBufferIndex,
                                                                      const TQXRange& ABasicIndexRange) const
{
    const TQXRange A = Lyric_GetAttachIndexRange_FromBasicIndexRange(AVerseBufferIndex, ABasicIndexRange);
    if (!A.IsNonEmpty())
        return TQXRange::Invalid();
    const TQXRange First = Lyric_GetABCTextRange_All(A.StartIndex);
    const TQXRange Last = Lyric_GetABCTextRange_All(A.GetEndIndex());
    if (!First.IsValid() || !Last.IsValid())
        return TQXRange::Invalid();
    return TQXRange::Create2(First.StartIndex, Last.GetEndIndex());
}

TQXRange TZvk4SimpleBuffer::Lyric_GetABCTextRange_VerseIndex(int AVerseBufferIndex) const
{
    const TrecZvk4ABCParseInfo_Lyrics_Verse* v = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    return v ? v->ABCTextRange : TQXRange::Invalid();
}

TQXRange TZvk4SimpleBuffer::Lyric_GetABCTextRange_VersePrefix(const TrecZvk4ABCParseInfo_Lyrics_Verse* APVerseInfo)
{
    if (!APVerseInfo || !APVerseInfo->VersePrefix.IsValid())
        return TQXRange::Invalid();
    return APVerseInfo->VersePrefix.Header.ABCTextRange;
}

TQXRange TZvk4SimpleBuffer::LyricVerse_GetABCTextRange_VersePrefix(int AVerseBufferIndex) const
{
    return Lyric_GetABCTextRange_VersePrefix(Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex));
}

// Builds a verse from edited text without touching the document. With automatic placement, the
// text is split into syllables and their steps are computed from the notes; otherwise the text is
// parsed with the steps written in it. Empty text gives an invalid verse.
TrecZvk4ABCParseInfo_Lyrics_Verse TZvk4SimpleBuffer::Lyric_MakeVerseParseInfo(
    const TrecZvk4LyricVerseInfo& ALyricVerseInfo) const
{
    TrecZvk4ABCParseInfo_Lyrics_Verse Result;
    Result.SetToInvalid();
    QString Text = ALyricVerseInfo.ABCText_Lyrics;
    if (Text.isEmpty())
        return Result;
    ABC_TrimLinesJoinWithCR(Text);
    // Trimming can remove everything, for instance when the text was nothing but blank lines, so
    // emptiness is tested again.
    if (Text.isEmpty())
        return Result;
    const TQXRange All = TQXRange::Create(0, int(Text.size()));
    TrecZvk4LyricVersePrefix_WithParseInfo Prefix;
    // The input holds lyrics without a written prefix, so the prefix gets an empty text range
    // while its values come from the verse info.
    Prefix.SetToDefaultForLyrics(TQXRange::Create(0, 0));
    Prefix.Value.Initialize(ALyricVerseInfo.VertInfo, ALyricVerseInfo.HorzLocation, ALyricVerseInfo.ExtraData);
    TZvk4ABCParseInfo_LyricArray Lyrics;
    Result.Initialize(Prefix, Lyrics, All);
    if (ALyricVerseInfo.bAutoRightLocate)
    {
        int Pos = 0;
        while (Pos < Text.size())
        {
            TrecZvk4ABCParseInfo_PureLyric Pure;
            int End = -1;
            // Text that cannot be parsed ends the loop; the syllables read up to there are kept.
            if (!ABC_SectionLyrics_ParsePureLyric(Text, TQXRange::Create2(Pos, int(Text.size()) - 1), Pure, End))
                break;
            // A written "/" marks a skipped note. It is dropped because the steps are worked out
            // afresh below, and keeping it would use up a note as if it were a syllable.
            if (Pure.Data.Text != QStringLiteral("/"))
            {
                TrecZvk4ABCParseInfo_Lyric Token;
                Token.SetToInvalid();
                Token.Header = Pure.Header;
                Token.Header.aType = pitLyric;
                Token.Text = Pure;
                Result.AddItem(&Token);
            }
            // End is the last character consumed, so the next syllable starts right after it.
            Pos = End + 1;
        }
        // Must follow the loop, since it walks the finished token list. Steps are given in notes
        // alone, with a barline count of 0.
        Lyrics_ReformatLyricsVerse(Result, true, false);
    }
    else
        Result.AppendToLyricsArray(Text, All);
    return Result;
}

// Passes the text through a temporary verse and writes it out again, now with the computed steps.
// The ranges that the writer also returns are not needed here.
QString TZvk4SimpleBuffer::Lyric_GetABCTextOfVerse_AutoRightLocation(const QString& ABCText_Lyrics,
                                                                     const TrecZvk4HorzLocation& AHorzLocation) const
{
    TrecZvk4LyricVerseInfo Info;
    Info.SetToDefault();
    Info.bAutoRightLocate = true;
    Info.HorzLocation = AHorzLocation;
    Info.ABCText_Lyrics = ABCText_Lyrics;
    const TrecZvk4ABCParseInfo_Lyrics_Verse Verse = Lyric_MakeVerseParseInfo(Info);
    if (!Verse.IsValid())
        return QString();
    QList<TQXRange> Ranges;
    return Verse.ToABCText_Lyrics(Ranges);
}

QString TZvk4SimpleBuffer::Lyric_GetABCTextOfVerse(const TrecZvk4LyricVerseInfo& ALyricVerseInfo, bool bNoReturn) const
{
    QString Result = ALyricVerseInfo.bAutoRightLocate
                         ? Lyric_GetABCTextOfVerse_AutoRightLocation(ALyricVerseInfo.ABCText_Lyrics,
                                                                     ALyricVerseInfo.HorzLocation)
                         : ALyricVerseInfo.ABCText_Lyrics;
    // Each CR and LF becomes one space, so the length and the character positions stay the same; a
    // CR LF pair leaves two spaces.
    if (bNoReturn)
    {
        Result.replace(QLatin1Char('\r'), QLatin1Char(' '));
        Result.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    return Result;
}

// Writes the lyrics of one verse number over a stretch of notes as ABC text, merging pieces that
// come from different verse entries. Notes without a lyric in between become "/", so the syllables
// fall on the same notes when read back.
QString TZvk4SimpleBuffer::Lyric_GetABCText_FromBasicIndexRange(const TQXRange& ABasicIndexRange, int AVerseNumber,
                                                                bool bWithPrefix, bool bOcupy,
                                                                QChar PadCharBeforeFirstLyric) const
{
    if (!ABasicIndexRange.IsNonEmpty() || AVerseNumber < 0 || Basic_IsEmpty())
        return QString();
    // The first lyric on the note whose verse number is AVerseNumber.
    auto LyricOf = [this, AVerseNumber](int b) -> const TZvk4SymbolLyric* {
        const TZvk4Symbol* n = Basic_GetSymbol(b);
        if (!n || !n->IsNote())
            return nullptr;
        for (std::int32_t a : n->CalcInfo.AttachmentsInfo.Lyrics.AttachIndexArray)
        {
            const TrecZvk4ABCParseInfo_Lyrics_Verse* v = Lyric_GetVerseBufferPtrFromAttachIndex(a);
            // Compares the verse's own VerseNumber instead of its range, so a compound verse is
            // found under that one number and not under the others it covers.
            if (v && v->GetVertInfoPtr()->VerseNumber == AVerseNumber)
                return Lyric_GetSymbol(a);
        }
        return nullptr;
    };
    const int First = std::max(0, ABasicIndexRange.StartIndex);
    const int Last = std::min(Basic_GetLast(), ABasicIndexRange.GetEndIndex());
    QString Result;
    int Prev = -1;
    for (int b = First; b <= Last; ++b)
    {
        const TZvk4SymbolLyric* s = LyricOf(b);
        if (!s)
            continue;
        if (Prev < 0)
        {
            // Notes ahead of the first lyric shift the start. With two of them and verse number 0,
            // the prefix begins "W1@1,3", both numbers being written from 1; without a prefix, two
            // pad characters stand in for them.
            const int NotesBefore = b > First ? GetNoteCount(TQXRange::Create2(First, b - 1)) : 0;
            if (bWithPrefix)
                Result = QStringLiteral("W%1@1,%2(%3,Lyric,1.00):")
                             .arg(AVerseNumber + 1)
                             .arg(NotesBefore + 1)
                             .arg(bOcupy ? QStringLiteral("True") : QStringLiteral("False"));
            else
                Result = QString(NotesBefore, PadCharBeforeFirstLyric);
            Result += s->SymbolRec.Data.ToABCText(true);
        }
        else
        {
            // Lyrics on indices 5 and 8 with notes on 6 and 7 give "//". For adjacent indices no
            // range is built, as its end would lie before its start. Symbols that are not notes
            // add nothing.
            const int Between = b - Prev > 1 ? GetNoteCount(TQXRange::Create2(Prev + 1, b - 1)) : 0;
            Result += QString(Between, QLatin1Char('/'));
            // English syllables are set apart by a space, which would otherwise be lost because
            // the pieces are joined directly.
            if (s->IsEnglishLyric())
                Result += QLatin1Char(' ');
            Result += s->SymbolRec.Data.ToABCText(false);
        }
        Prev = b;
    }
    return Result;
}

// Gives each token the step to the next singable note, as found by FindNextLyricPos.
// Lyric_CreateLyricsWithinOnePrefixFromParseInfo later follows these steps, so both walks should
// reach the same notes.
void TZvk4SimpleBuffer::Lyrics_ReformatLyricsVerse(TrecZvk4ABCParseInfo_Lyrics_Verse& ALyricsVerse,
                                                   bool bAutoRightLocate, bool bUseBarlineCountToSkip) const
{
    if (!bAutoRightLocate)
        return;
    int a = GetBasicIndexFromHorzLocation(&ALyricsVerse.VersePrefix.Value.HorzLocation, 0);
    if (a < 0)
        return;
    for (TrecZvk4ABCParseInfo_Lyric& Token : ALyricsVerse.LyricsArray)
    {
        int Skip = 0;
        const int To = FindNextLyricPos(a, Skip);
        // With no further note, this token and those after it keep the RightLocation they had.
        if (To < 0)
            break;
        int Barlines = 0, Notes = Skip;
        // Lyrics_GetRightLocation sets both outputs to -1 when it fails, so the plain note count
        // has to be restored.
        if (bUseBarlineCountToSkip && !Lyrics_GetRightLocation(a, To, Barlines, Notes))
        {
            Barlines = 0;
            Notes = Skip;
        }
        Token.RightLocation.BarlinesCount = Barlines;
        Token.RightLocation.NotesCount = Notes;
        a = To;
    }
}

// --- compound verses on a line, vertical places, overlaps -------------------------------------

int TZvk4SimpleBuffer::Lyric_FindBasicIndexPosForVerseSplit(int ALineIndex, int& CompoundVerseBufferIndex) const
{
    CompoundVerseBufferIndex = -1;
    const QList<std::int32_t>& Compounds = FLyricSectionCalcInfo.CompoundVerseArray;
    const int T = FLyricSectionCalcInfo.TotalVerseCount;
    const TQXRange L = Line_GetBasicIndexRange(ALineIndex);
    if (Compounds.isEmpty() || !L.IsNonEmpty())
        return -1;
    int S = -1;
    for (int b = L.StartIndex; b <= L.GetEndIndex(); ++b)
        if (Basic_IsNote(b) && Lyric_GetVerseCountFromStartNote(b) == T)
        {
            S = b;
            break;
        }
    // Covers two cases: no such note was found (-1), or it is the line's first index, which leaves
    // no room for a compound verse before it.
    if (S <= L.StartIndex)
        return -1;
    const TQXRange Region = TQXRange::Create2(L.StartIndex, S - 1);
    for (int k = int(Compounds.size()) - 1; k >= 0; --k)
    {
        TQXRange RB, RA, RV;
        if (Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(Compounds[k], ALineIndex, RB, RA, RV) &&
            RangesMeet(RB, Region))
        {
            CompoundVerseBufferIndex = Compounds[k];
            return S;
        }
    }
    return -1;
}

// The reverse of the split search: finds where separate verses give way to a compound one. It
// takes the last index on the line covered by the full number of verses and returns the first note
// after it with a lyric of a compound verse.
int TZvk4SimpleBuffer::Lyric_FindBasicIndexPosForVerseCompound(int ALineIndex, int& CompoundVerseBufferIndex) const
{
    CompoundVerseBufferIndex = -1;
    const QList<std::int32_t>& Compounds = FLyricSectionCalcInfo.CompoundVerseArray;
    const int T = FLyricSectionCalcInfo.TotalVerseCount;
    const TQXRange L = Line_GetBasicIndexRange(ALineIndex);
    if (Compounds.isEmpty() || !L.IsNonEmpty())
        return -1;
    int E = -1;
    for (int b = L.GetEndIndex(); b >= L.StartIndex; --b)
        if (Lyric_GetVerseCount_IncludeBasicIndex(b) == T)
        {
            E = b;
            break;
        }
    // Either no index has the full count, or it holds up to the line's end and nothing is left for
    // a compound verse.
    if (E < 0 || E >= L.GetEndIndex())
        return -1;
    const TQXRange Region = TQXRange::Create2(E + 1, L.GetEndIndex());
    for (std::int32_t v : Compounds)
    {
        TQXRange RB, RA, RV;
        if (!Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(v, ALineIndex, RB, RA, RV) || !RangesMeet(RB, Region))
            continue;
        // The verse may already have lyrics before the region, so its first lyric inside is
        // searched for. With the full count ending at 22 on a line to 30, a lyric on 24 gives 24.
        for (int a = RA.StartIndex; a <= RA.GetEndIndex(); ++a)
            if (Region.Include(Attach_GetBasicIndex(a)))
            {
                CompoundVerseBufferIndex = v;
                return Attach_GetBasicIndex(a);
            }
    }
    return -1;
}

// Shared by the two wrappers below, which choose the line field to test through the member
// pointer. A field value of -1 means that no verse is relocated, and then the location is 0 and
// the result false.
bool TZvk4SimpleBuffer::Lyric_GetCompoundVerseRelocate_Line(int ALineIndex,
                                                             std::int32_t TrecZvk4LineInfoItem::*ARelocatedVerse,
                                                             float& NewVertLocation) const
{
    NewVertLocation = 0.0f;
    if (ALineIndex < 0 || ALineIndex >= LineInfoArray.size())
        return false;
    const TrecZvk4LineInfoItem& Line = LineInfoArray[ALineIndex];
    if (Line.*ARelocatedVerse == -1)
        return false;
    // Midway between the line's verse rows.
    NewVertLocation = Line.VertOffset_FirstLyricLine + DocOptions_Current().GetLyricTextLineTotalSpacing() *
                                                           float(FLyricSectionCalcInfo.TotalVerseCount - 1) / 2.0f;
    return true;
}

bool TZvk4SimpleBuffer::Lyric_GetCompoundVerseRelocate_Line_CompoundToSplit(int ALineIndex,
                                                                            float& NewVertLocation) const
{
    return Lyric_GetCompoundVerseRelocate_Line(
        ALineIndex, &TrecZvk4LineInfoItem::LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit,
        NewVertLocation);
}

bool TZvk4SimpleBuffer::Lyric_GetCompoundVerseRelocate_Line_SplitToCompound(int ALineIndex,
                                                                            float& NewVertLocation) const
{
    return Lyric_GetCompoundVerseRelocate_Line(
        ALineIndex, &TrecZvk4LineInfoItem::LyricVerseBufferIndex_RelocatedCompoundVerse_SplitToCompound,
        NewVertLocation);
}

float TZvk4SimpleBuffer::Lyric_GetActualVerseVertLocation(int AVerseBufferIndex, int ALineIndex) const
{
    const TrecZvk4ABCParseInfo_Lyrics_Verse* v = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    if (!v || !v->IsValid() || ALineIndex < 0 || ALineIndex >= LineInfoArray.size())
        return 0.0f;
    float Relocated = 0.0f;
    // Applies to the one verse the line names in its compound-to-split field; any other verse
    // takes the location from its prefix.
    if (LineInfoArray[ALineIndex].LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit == AVerseBufferIndex &&
        Lyric_GetCompoundVerseRelocate_Line_CompoundToSplit(ALineIndex, Relocated))
        return Relocated;
    return v->VersePrefix.Value.GetRealVertLocation();
}

float TZvk4SimpleBuffer::Lyric_GetActualVertLocationFromLyric(int ALyric) const
{
    const int v = Lyric_GetVerseBufferIndexFromAttachIndex(ALyric);
    const int Line = GetLineIndexFromBasicIndex(Attach_GetBasicIndex(ALyric));
    if (v < 0 || Line < 0)
        return 0.0f;
    return Lyric_GetActualVerseVertLocation(v, Line);
}

// Lists the lyrics of the same note and page whose drawn boxes cover the given one. The box
// positions must have been laid out before. ALyric is not excluded, so it can appear in its own
// result.
QList<int> TZvk4SimpleBuffer::Lyric_GetOverlayLyricArray(int ALyric) const
{
    QList<int> Result;
    TZvk4Symbol* s = Lyric_GetSymbol(ALyric) ? Attach_GetSymbol(ALyric) : nullptr;
    const TZvk4Symbol* Note = s ? Attach_GetBasicSymbol(ALyric) : nullptr;
    const int Page = s ? Attach_GetPageIndex(ALyric) : -1;
    if (!Note || Page < 0)
        return Result;
    const TGPRectF A = s->BoundsWithPos();
    for (std::int32_t a : Note->CalcInfo.AttachmentsInfo.Lyrics.AttachIndexArray)
    {
        TZvk4Symbol* l = Lyric_GetSymbol(a) ? Attach_GetSymbol(a) : nullptr;
        if (!l || Attach_GetPageIndex(a) != Page)
            continue;
        const TGPRectF B = l->BoundsWithPos();
        const float W = std::min(A.GetRight(), B.GetRight()) - std::max(A.X, B.X);
        const float H = std::min(A.GetBottom(), B.GetBottom()) - std::max(A.Y, B.Y);
        // The shared height must exceed 80 percent of the other lyric's height: for a height of
        // 10, an overlap of 9 counts and one of 7 does not. This keeps neighbouring rows that
        // merely touch out of the list.
        if (W > 0.0f && H > 0.0f && H > 0.8f * B.Height)
            Result.append(a);
    }
    if (Result.size() >= 2)
        std::stable_sort(Result.begin(), Result.end(), [this](int a, int b) {
            // Lyrics from shorter verses come first, measured by the number of placed lyrics.
            return Lyric_GetAttachIndexRangeFromVerseBufferIndex(Lyric_GetVerseBufferIndexFromAttachIndex(a)).Length <
                   Lyric_GetAttachIndexRangeFromVerseBufferIndex(Lyric_GetVerseBufferIndexFromAttachIndex(b)).Length;
        });
    return Result;
}

// Reports each pair of verses whose note spans share at least one index, with the shared part:
// 2..8 and 6..12 give 6..8. A negative VerseNumber compares verses of different numbers too.
QList<TrecZvk4RulesCheckItem_LyricOverlap> TZvk4SimpleBuffer::Lyric_GetOverlayInfoArray(int VerseNumber) const
{
    QList<TrecZvk4RulesCheckItem_LyricOverlap> Result;
    // The lower bound of 0 keeps the range well formed when the buffer is empty.
    const QList<int> Verses = Lyric_GetVerseArray(TQXRange::Create2(0, std::max(0, Basic_GetLast())), VerseNumber);
    // The verses come by start note, so none after the first that starts past R1's end meets it.
    for (int i = 0; i < Verses.size(); ++i)
    {
        const TQXRange R1 = Lyric_GetBasicIndexRangeFromVerseBufferIndex(Verses[i]);
        if (!R1.IsNonEmpty())
            continue;
        for (int j = i + 1; j < Verses.size(); ++j)
        {
            // The early end holds because Lyric_GetVerseArray sorts by this same field; with
            // another order, overlapping pairs would be missed.
            if (FLyricVersePlaces[Verses[j]].FromBasicIndex > R1.GetEndIndex())
                break;
            const TQXRange R2 = Lyric_GetBasicIndexRangeFromVerseBufferIndex(Verses[j]);
            if (!RangesMeet(R1, R2))
                continue;
            TrecZvk4RulesCheckItem_LyricOverlap Item;
            Item.VerseIndex1 = Verses[i];
            Item.VerseIndex2 = Verses[j];
            Item.BasicIndexRange = TQXRange::Intersect(R1, R2);
            Result.append(Item);
        }
    }
    return Result;
}
