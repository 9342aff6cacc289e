/*
 * Splits a buffer of music symbols into measures and answers questions about them: which measure
 * holds a symbol, which symbols and which line a measure covers, its meter, duration, bar number
 * and bounds. GetMeasureInfoArray must run first, since the lookups read the MeasureInfoArray it
 * fills. The line questions also need LineRangeArray, which holds a range of measures for each
 * line and is empty before the layout. MeasureInfo_UpdateFinalMeter_AllSong then writes
 * Meter_Final into the measures, and the final meter getters and Measure_GetExtraDV read it back.
 * Index lookups that fail give -1, and range lookups that fail give an invalid range.
 */
#include "model/SimpleBuffer_Internal.h"
#include "model/TZvk4SimpleBuffer.h"
#include "model/TZvk4VoiceSymbols.h"

#include "symbols/ZvkABCSymbolText.h"
#include "symbols/TZvk4SymbolAttachText.h"
#include "symbols/TZvk4SymbolBarline.h"
#include "symbols/TZvk4SymbolNote.h"
#include "symbols/TZvk4SymbolText.h"
#include "symbols/TrecZvk4SymbolMeter.h"
#include "symbols/TrecZvk4SymbolNote.h"
#include "symbols/TrecZvk4SymbolText.h"

#include <algorithm>
#include <cmath>

namespace {

// The answer of the meter getters for a bad measure index, so that a caller can tell "no such
// measure" from a real or default meter.
TrecZvk4Meter InvalidMeter()
{
    TrecZvk4Meter m;
    m.SetToInvalid();
    return m;
}

} // namespace

// --- the measure scan ------------------------------------------------------------------------

bool TZvk4SimpleBuffer::Basic_GetOwnMeter(int ABasicIndex, TrecZvk4Meter& AMeter) const
{
    return TZvk4VoiceSymbols::Symbol_GetOwnMeter(Basic_GetSymbol(ABasicIndex), AMeter);
}

// Fills the member array rather than returning it. The assignment replaces every item, so
// Meter_Final values written by MeasureInfo_UpdateFinalMeter_FromSongIndex do not survive a new
// scan and have to be computed after it.
void TZvk4SimpleBuffer::GetMeasureInfoArray()
{
    TrecZvk4Meter Meter = GetFirstMeterFromTitleBlock();
    Meter.Check();
    MeasureInfoArray = TZvk4VoiceSymbols(BasicBuffer, AttachBuffer).ScanMeasures(Meter, 0.0f);
}

// --- counts and finding ----------------------------------------------------------------------

bool TZvk4SimpleBuffer::Measure_CheckIndex(const TQXRange& AMeasureIndexRange) const
{
    // Checking the two ends is enough, because the indices between them are contiguous. The
    // emptiness test comes first, since an empty range has no meaningful end index.
    return AMeasureIndexRange.IsNonEmpty() && Measure_CheckIndex(AMeasureIndexRange.StartIndex)
        && Measure_CheckIndex(AMeasureIndexRange.GetEndIndex());
}

// Binary search over the measure ends. A return symbol belongs to no measure and gives -1, as does
// an index after the last measure's end. With measures 0..4 and 6..9 and a return at 5, index 7
// skips the first measure (4 < 7) and gives measure 1, while index 5 is refused before the search.
int TZvk4SimpleBuffer::GetMeasureIndexFromBasicIndex(int AIndex) const
{
    if (!Basic_CheckIndex(AIndex) || Basic_IsReturn(AIndex))
        return -1;
    // Measures are sorted and do not overlap: the first one ending at or after the index.
    auto It = std::lower_bound(MeasureInfoArray.begin(), MeasureInfoArray.end(), AIndex,
                               [](const TrecZvk4MeasureInfoItem& m, int v) { return m.BasicIndexRange.GetEndIndex() < v; });
    return It == MeasureInfoArray.end() ? -1 : int(It - MeasureInfoArray.begin());
}

// Walks forward from fromMeasure instead of bisecting, which is cheap when a caller goes through
// the symbols in order and passes the last result back in. The symbol must not lie before
// fromMeasure: only measure ends are compared, so an earlier symbol would be answered with
// fromMeasure itself.
int TZvk4SimpleBuffer::GetMeasureIndexFromBasicIndex_Fast(int ABasicIndex, int fromMeasure) const
{
    if (!Basic_CheckIndex(ABasicIndex) || Basic_IsReturn(ABasicIndex))
        return -1;
    if (fromMeasure < 0)
        fromMeasure = 0;
    for (int m = fromMeasure; m < Measure_GetCount(); ++m)
        if (MeasureInfoArray[m].BasicIndexRange.GetEndIndex() >= ABasicIndex)
            return m;
    return -1;
}

// Return symbols have no measure, so they are trimmed from both ends before the lookup. For
// symbols 5..9 with returns at 5 and 9, the measures of 6 and 8 are looked up. A range made of
// nothing but returns is invalid.
TQXRange TZvk4SimpleBuffer::GetMeasureRangeFromBasicIndexRange(const TQXRange& ABasicIndexRange) const
{
    if (!Basic_CheckIndex(ABasicIndexRange))
        return TQXRange::Invalid();
    const int Last = ABasicIndexRange.GetEndIndex();
    int First = ABasicIndexRange.StartIndex;
    while (First <= Last && Basic_IsReturn(First))
        ++First;
    if (First > Last)
        return TQXRange::Invalid();
    int End = Last;
    while (End >= First && Basic_IsReturn(End))
        --End;
    const int m1 = GetMeasureIndexFromBasicIndex(First);
    const int m2 = GetMeasureIndexFromBasicIndex(End);
    if (m1 < 0 || m2 < 0 || m2 < m1)
        return TQXRange::Invalid();
    return TQXRange::Create2(m1, m2);
}

// Spans from the first symbol of the first measure to the last symbol of the last one, so whatever
// lies between the measures, such as a return between two lines, is included.
TQXRange TZvk4SimpleBuffer::MeasureRange_GetBasicIndexRange(const TQXRange& AMeasureRange) const
{
    if (!Measure_CheckIndex(AMeasureRange))
        return TQXRange::Invalid();
    return TQXRange::Create2(MeasureInfoArray[AMeasureRange.StartIndex].BasicIndexRange.StartIndex,
                             MeasureInfoArray[AMeasureRange.GetEndIndex()].BasicIndexRange.GetEndIndex());
}

// --- one measure -------------------------------------------------------------------------------

TQXRange TZvk4SimpleBuffer::Measure_GetBasicIndexRange(int AMeasureIndex) const
{
    return Measure_CheckIndex(AMeasureIndex) ? MeasureInfoArray[AMeasureIndex].BasicIndexRange : TQXRange::Invalid();
}

int TZvk4SimpleBuffer::Measure_GetFirstBasicIndex(int AMeasureIndex) const
{
    const TQXRange r = Measure_GetBasicIndexRange(AMeasureIndex);
    return r.IsNonEmpty() ? r.StartIndex : -1;
}

int TZvk4SimpleBuffer::Measure_GetLastBasicIndex(int AMeasureIndex) const
{
    const TQXRange r = Measure_GetBasicIndexRange(AMeasureIndex);
    return r.IsNonEmpty() ? r.GetEndIndex() : -1;
}

int TZvk4SimpleBuffer::Measure_GetFirstNote(int AMeasureIndex) const
{
    const TQXRange r = Measure_GetBasicIndexRange(AMeasureIndex);
    if (!Basic_CheckIndex(r))
        return -1;
    const int n = Basic_GetFirstNoteFrom(r.StartIndex);
    // The forward search is not bounded by the measure, so a note found beyond its last symbol is
    // rejected here.
    return n >= 0 && n <= r.GetEndIndex() ? n : -1;
}

int TZvk4SimpleBuffer::Measure_GetLastNote(int AMeasureIndex) const
{
    const TQXRange r = Measure_GetBasicIndexRange(AMeasureIndex);
    if (!Basic_CheckIndex(r))
        return -1;
    for (int i = r.GetEndIndex(); i >= r.StartIndex; --i)
        if (Basic_IsNote(i))
            return i;
    return -1;
}

float TZvk4SimpleBuffer::Measure_GetDVSum(int AMeasureIndex) const
{
    return Measure_CheckIndex(AMeasureIndex) ? MeasureInfoArray[AMeasureIndex].DVSum : 0.0f;
}

// Drops the closing barline first, then an opening one. A measure of symbols 10..14 with barlines
// at both ends becomes 11..13. A measure that is a single barline ends up with length 0: the
// result is then empty, so callers have to test for that as well.
TQXRange TZvk4SimpleBuffer::Measure_GetBasicIndexRange_NoBarline(int AMeasureIndex) const
{
    TQXRange r = Measure_GetBasicIndexRange(AMeasureIndex);
    if (!Basic_CheckIndex(r))
        return TQXRange::Invalid();
    if (Basic_IsBarline(r.GetEndIndex()))
        r.Length -= 1;
    // The length is tested again because the step above may have emptied the range; without it a
    // lone barline would be taken off twice and the length would become -1.
    if (r.Length > 0 && Basic_IsBarline(r.StartIndex))
    {
        r.StartIndex += 1;
        r.Length -= 1;
    }
    return r;
}

// Only the measure's last symbol can be its right barline; a measure that ends without one gives
// -1.
int TZvk4SimpleBuffer::Measure_GetRightBarline(int AMeasureIndex) const
{
    const int Last = Measure_GetLastBasicIndex(AMeasureIndex);
    return Last >= 0 && Basic_IsBarline(Last) ? Last : -1;
}

bool TZvk4SimpleBuffer::MeasureEndsWithBarline_RepeatEnd(int AMeasureIndex) const
{
    const int b = Measure_GetRightBarline(AMeasureIndex);
    if (b < 0)
        return false;
    const auto* p = dynamic_cast<const TZvk4SymbolBarline*>(Basic_GetSymbol(b));
    return p && p->IsRightRepeat();
}

int TZvk4SimpleBuffer::Measure_GetLeftBarline(int AMeasureIndex) const
{
    const TQXRange r = Measure_GetBasicIndexRange(AMeasureIndex);
    // With fewer than two symbols, a lone barline counts as the right barline, never as the left
    // one too.
    if (!Basic_CheckIndex(r) || r.Length < 2)
        return -1;
    return Basic_IsBarline(r.StartIndex) ? r.StartIndex : -1;
}

// --- lines of measures ---------------------------------------------------------------------------

int TZvk4SimpleBuffer::Measure_GetLineIndex(int AMeasureIndex) const
{
    if (!Measure_CheckIndex(AMeasureIndex))
        return -1;
    // Bisection over the lines with measures; an empty line's range may be invalid.
    int Lo = 0;
    // Lo and Hi bound the lines still in question. LineRangeArray has to be ordered by measure for
    // the halving to work.
    int Hi = int(LineRangeArray.size()) - 1;
    while (Lo <= Hi)
    {
        const int Mid = Lo + (Hi - Lo) / 2;
        int k = Mid;
        while (k <= Hi && LineRangeArray[k].IsInvalidOrEmpty())
            ++k;
        if (k > Hi)
        {
            // Nothing but empty lines from Mid to Hi, so only the left half can still hold the
            // measure.
            Hi = Mid - 1;
            continue;
        }
        const TQXRange r = LineRangeArray[k];
        if (r.Include(AMeasureIndex))
            return k;
        // Lines Mid to k-1 are empty, so both halves leave them out: the left one ends before Mid,
        // the right one starts after k.
        if (AMeasureIndex < r.StartIndex)
            Hi = Mid - 1;
        else
            Lo = k + 1;
    }
    return -1;
}

bool TZvk4SimpleBuffer::Measure_IsAtLineStart(int AMeasureIndex) const
{
    const int l = Measure_GetLineIndex(AMeasureIndex);
    return l >= 0 && LineRangeArray[l].StartIndex == AMeasureIndex;
}

bool TZvk4SimpleBuffer::Measure_IsAtLineEnd(int AMeasureIndex) const
{
    const int l = Measure_GetLineIndex(AMeasureIndex);
    return l >= 0 && LineRangeArray[l].GetEndIndex() == AMeasureIndex;
}

TQXRange TZvk4SimpleBuffer::MeasureRange_GetLineRange(const TQXRange& AMeasureRange) const
{
    if (AMeasureRange.IsInvalidOrEmpty())
        return TQXRange::Invalid();
    const int l1 = Measure_GetLineIndex(AMeasureRange.StartIndex);
    const int l2 = Measure_GetLineIndex(AMeasureRange.GetEndIndex());
    // The test l2 < l1 also catches an l2 of -1, because l1 is already known to be 0 or more.
    return l1 < 0 || l2 < l1 ? TQXRange::Invalid() : TQXRange::Create2(l1, l2);
}

bool TZvk4SimpleBuffer::MeasureRangeIsAtSameLine(const TQXRange& AMeasureRange) const
{
    if (!Measure_CheckIndex(AMeasureRange))
        return false;
    const int l = Measure_GetLineIndex(AMeasureRange.StartIndex);
    return l >= 0 && l == Measure_GetLineIndex(AMeasureRange.GetEndIndex());
}

bool TZvk4SimpleBuffer::MeasureRange_AtSameLine(const TQXRange& AMeasureRange) const
{
    const TQXRange r = MeasureRange_GetLineRange(AMeasureRange);
    return r.IsNonEmpty() && r.Length == 1;
}

bool TZvk4SimpleBuffer::MeasureRange_AtLineStart(const TQXRange& AMeasureRange) const
{
    return AMeasureRange.IsValid() && Measure_IsAtLineStart(AMeasureRange.StartIndex);
}

// Adds up the lengths in LineRangeArray. Lines without measures add nothing, and the part of the
// range that lies outside the array is ignored rather than making the whole call fail.
int TZvk4SimpleBuffer::GetMeasureCountFromLineRange(const TQXRange& ALineRange) const
{
    if (ALineRange.IsInvalidOrEmpty())
        return 0;
    int Count = 0;
    for (int l = std::max(ALineRange.StartIndex, 0); l <= ALineRange.GetEndIndex() && l < LineRangeArray.size(); ++l)
        if (LineRangeArray[l].IsNonEmpty())
            Count += LineRangeArray[l].Length;
    return Count;
}

// Goes through the symbols of the lines in LineInfoArray, not through LineRangeArray. Returns at
// either end of the span are trimmed by GetMeasureRangeFromBasicIndexRange.
TQXRange TZvk4SimpleBuffer::GetMeasureRangeFromLineIndexRange(const TQXRange& ALineIndexRange) const
{
    if (ALineIndexRange.IsInvalidOrEmpty() || ALineIndexRange.GetEndIndex() >= LineInfoArray.size())
        return TQXRange::Invalid();
    const TQXRange a = LineInfoArray[ALineIndexRange.StartIndex].BasicIndexRange;
    const TQXRange b = LineInfoArray[ALineIndexRange.GetEndIndex()].BasicIndexRange;
    if (!a.IsValid() || !b.IsValid())
        return TQXRange::Invalid();
    return GetMeasureRangeFromBasicIndexRange(TQXRange::Create2(a.StartIndex, b.GetEndIndex()));
}

// --- meters --------------------------------------------------------------------------------------

TrecZvk4Meter TZvk4SimpleBuffer::Measure_GetMeter_System(int AMeasureIndex) const
{
    return Measure_CheckIndex(AMeasureIndex) ? MeasureInfoArray[AMeasureIndex].Meter_System : InvalidMeter();
}

TrecZvk4Meter TZvk4SimpleBuffer::Measure_GetFinalMeter(int AMeasureIndex) const
{
    return Measure_CheckIndex(AMeasureIndex) ? MeasureInfoArray[AMeasureIndex].Meter_Final : InvalidMeter();
}

// A symbol without a measure gives index -1, which Measure_GetFinalMeter turns into an invalid
// meter. GetFinalMeterFromBasicIndex gives the default meter in that case.
TrecZvk4Meter TZvk4SimpleBuffer::GetFinalMeterAtBasicIndex(int ABasicIndex) const
{
    return Measure_GetFinalMeter(GetMeasureIndexFromBasicIndex(ABasicIndex));
}

// Always gives a meter to work with. With bBackwardSearchWhenReturn set, a return symbol takes the
// meter of the nearest symbol before it that is not a return.
TrecZvk4Meter TZvk4SimpleBuffer::GetFinalMeterFromBasicIndex(int ABasicIndex, bool bBackwardSearchWhenReturn) const
{
    TrecZvk4Meter Default;
    Default.SetToDefault();
    const int m = GetMeasureIndexFromBasicIndex(ABasicIndex);
    if (m >= 0)
        return MeasureInfoArray[m].Meter_Final;
    if (!bBackwardSearchWhenReturn || !Basic_CheckIndex(ABasicIndex))
        return Default;
    for (int i = ABasicIndex - 1; i >= 0; --i)
        if (!Basic_IsReturn(i))
        {
            const int k = GetMeasureIndexFromBasicIndex(i);
            return k >= 0 ? MeasureInfoArray[k].Meter_Final : Default;
        }
    // Reached only when nothing but returns stand before the index, as at the top of the buffer;
    // the first other symbol after it then decides.
    for (int i = ABasicIndex + 1; i < Basic_GetCount(); ++i)
        if (!Basic_IsReturn(i))
        {
            const int k = GetMeasureIndexFromBasicIndex(i);
            return k >= 0 ? MeasureInfoArray[k].Meter_Final : Default;
        }
    return Default;
}

// Works out the meter in force in one measure, given the meter of the measure before as InitMeter.
// The last change found wins, and without a change InitMeter is passed through. It reads symbols
// only and not Meter_Final, so it can be used while those values are being built.
TrecZvk4Meter TZvk4SimpleBuffer::GetMeterFromMeasureIndex_ByScan(const TrecZvk4Meter& InitMeter,
                                                                 int AMeasureIndex) const
{
    TrecZvk4Meter Result = InitMeter;
    const TQXRange r = Measure_GetBasicIndexRange(AMeasureIndex);
    if (!Basic_CheckIndex(r))
        return Result;
    // A meter on the closing barline of the measure before, on the same line.
    if (!Measure_IsAtLineStart(AMeasureIndex) && Basic_IsBarline(r.StartIndex - 1))
    {
        TrecZvk4Meter m;
        if (Basic_WithMeterChange(r.StartIndex - 1, m))
            Result = m;
    }
    const int Last = r.GetEndIndex();
    for (int i = r.StartIndex; i <= Last; ++i)
    {
        // A change on the closing barline takes effect in the next measure, which picks it up
        // through the check before this loop. Taking it here would change the meter one measure
        // early.
        if (i == Last && Basic_IsBarline(i))
            break;
        TrecZvk4Meter m;
        if (Basic_WithMeterChange(i, m))
            Result = m;
    }
    return Result;
}

void TZvk4SimpleBuffer::MeasureInfo_UpdateFinalMeter_AllSong()
{
    for (int s = 0; s < SectionInfo_GetCount(); ++s)
        MeasureInfo_UpdateFinalMeter_FromSongIndex(s);
}

// Writes Meter_Final for the measures of one song. The meter starts from the song's title block
// and is carried from line to line in InitMeter. Where a system line has several parts, only the
// first part is scanned and the later parts copy from it, so that all parts of a column agree.
// Lines must therefore be visited in order, the first part of a system before the others.
void TZvk4SimpleBuffer::MeasureInfo_UpdateFinalMeter_FromSongIndex(int ASongIndex)
{
    const TrecZvk4SectionInfoItem* Song = SectionInfo_GetItemPtr(ASongIndex);
    if (!Song)
        return;
    const TQXRange Measures = Song->MeasureIndexRange;
    // An empty song has no symbols to take a meter from, so its measures, if it has any, get the
    // default one.
    if (Song_IsEmpty(ASongIndex))
    {
        if (Measure_CheckIndex(Measures))
            for (int m = Measures.StartIndex; m <= Measures.GetEndIndex(); ++m)
                MeasureInfoArray[m].Meter_Final.SetToDefault();
        return;
    }
    TrecZvk4Meter InitMeter = Song->InitMeterAndKeyAndTempo_FromTitleBlock.Meter;
    // InitMeter is captured by reference: the result for each measure is the input for the next,
    // and it outlives the line. The measures must be passed in ascending order.
    auto ScanLine = [&](const TQXRange& ALine) {
        for (int m = ALine.StartIndex; m <= ALine.GetEndIndex(); ++m)
        {
            InitMeter = GetMeterFromMeasureIndex_ByScan(InitMeter, m);
            MeasureInfoArray[m].Meter_Final = InitMeter;
        }
    };

    // Before the layout there are no lines: the song's measures count as one line.
    if (LineRangeArray.isEmpty())
    {
        if (Measure_CheckIndex(Measures))
            ScanLine(Measures);
        return;
    }
    const TQXRange Lines = Song->LineIndexRange;
    if (Lines.IsInvalidOrEmpty())
        return;
    TQXRange FirstPart = TQXRange::Invalid();
    int System = 0; // system lines are in line order: walk them along with the lines
    for (int l = Lines.StartIndex; l <= Lines.GetEndIndex() && l < LineRangeArray.size(); ++l)
    {
        const TQXRange Line = LineRangeArray[l];
        if (Line.IsInvalidOrEmpty())
        {
            // An empty line takes the meter of a page title block placed above it.
            TrecZvk5MeterAndKeyAndTempo FromPage;
            if (Line_WithMeterAndKeyAndTempoChange_FromPageTitleBlock(l, FromPage) && FromPage.MeterIsValid())
                InitMeter = FromPage.Meter;
            continue;
        }
        if (!Measure_CheckIndex(Line))
            continue;
        int PartIndex = 0;
        int PartCount = 1;
        if (!SystemLineInfoArray.isEmpty())
        {
            // Moves past system lines that are empty or end above line l. System never goes back,
            // which keeps the whole walk linear.
            while (System < SystemLineInfoArray.size()
                   && (SystemLineInfoArray[System].LineIndexRange.IsInvalidOrEmpty()
                       || SystemLineInfoArray[System].LineIndexRange.GetEndIndex() < l))
                ++System;
            if (System >= SystemLineInfoArray.size() || !SystemLineInfoArray[System].LineIndexRange.Include(l))
                continue; // a line in no system line
            PartIndex = SystemLineInfoArray[System].GetPartIndex(l);
            PartCount = SystemLineInfoArray[System].GetPartsCount();
            // A line with no place among the parts is left out, and its measures keep the
            // Meter_Final they had.
            if (PartIndex < 0)
                continue;
        }
        if (PartCount <= 1)
        {
            ScanLine(Line);
            continue;
        }
        if (PartIndex == 0)
        {
            // Remembered for the later parts of the same system, which read their meters from
            // these measures.
            FirstPart = Line;
            ScanLine(Line);
            continue;
        }
        // Later parts copy the first part's column; never outside that part's measures.
        for (int m = Line.StartIndex; m <= Line.GetEndIndex(); ++m)
        {
            // With no first part to copy from, the line is scanned on its own, as a single part
            // would be.
            if (!Measure_CheckIndex(FirstPart))
            {
                InitMeter = GetMeterFromMeasureIndex_ByScan(InitMeter, m);
                MeasureInfoArray[m].Meter_Final = InitMeter;
                continue;
            }
            // Matches measures by their position in the line. With the first part at 0..3 and this
            // line at 4..7, measure 6 copies measure 2. If this line had a fifth measure, 8, it
            // would be held at measure 3, the last one of the first part.
            const int Src = std::min(FirstPart.StartIndex + (m - Line.StartIndex), FirstPart.GetEndIndex());
            MeasureInfoArray[m].Meter_Final = MeasureInfoArray[Src].Meter_Final;
        }
    }
}

// --- durations of a measure ------------------------------------------------------------------------

float TZvk4SimpleBuffer::Measure_GetExtraDV(int AMeasureIndex, const TrecZvk4Meter& AMeterShouldBe) const
{
    if (!Measure_CheckIndex(AMeasureIndex))
        return 0.0f;
    const float Sum = MeasureInfoArray[AMeasureIndex].DVSum;
    // A measure without any duration is reported as 0, not as short by a full measure.
    if (Sum == 0.0f)
        return 0.0f;
    TrecZvk4Meter Meter = AMeterShouldBe;
    // A caller's meter that is invalid or a free beat has no length to compare with, so the
    // measure's own final meter is used. If that is no better, the answer is 0.
    if (!Meter.IsValidAndNonFreeBeat())
    {
        Meter = MeasureInfoArray[AMeasureIndex].Meter_Final;
        if (!Meter.IsValidAndNonFreeBeat())
            return 0.0f;
    }
    return Sum - float(Meter.FenZi) / float(Meter.FenMu) * 4.0f;
}

bool TZvk4SimpleBuffer::Measure_IsPickupMeasure(int AMeasureIndex) const
{
    const int Song = SectionInfo_IndexOf_FromMeasureIndex(AMeasureIndex);
    if (Song < 0)
        return false;
    float Rest = 0.0f;
    return Song_IsPickupMeasure(Song, AMeasureIndex, InvalidMeter(), Rest);
}

bool TZvk4SimpleBuffer::Measure_IsWithDVError(int AMeasureIndex) const
{
    return Measure_CheckIndex(AMeasureIndex) && MeasureInfoArray[AMeasureIndex].bWithDVError(false);
}

// Looks back from the note for whatever comes first. A barline, a return or the start of the
// buffer means no earlier note in the measure; another note means this is not the first. A return
// ends the search too, even if no barline stands before it.
bool TZvk4SimpleBuffer::IsFirstNoteWithinMeasure(int ABasicIndex) const
{
    if (!Basic_IsNote(ABasicIndex))
        return false;
    for (int i = ABasicIndex - 1; i >= 0; --i)
    {
        if (Basic_IsBarline(i) || Basic_IsReturn(i))
            return true;
        if (Basic_IsNote(i))
            return false;
    }
    return true;
}

// Reads the sum stored on the symbol by an earlier calculation and computes nothing, so it is only
// as current as CalcInfo.
float TZvk4SimpleBuffer::GetBeatPosWithinMeasure(int ABasicIndex) const
{
    const TZvk4Symbol* p = Basic_GetSymbol(ABasicIndex);
    return p ? p->CalcInfo.DV.DVSumWithinMeasure_Before : 0.0f;
}

// One visible symbol, one text or one note that is not a rest is enough for false. Rests are not
// required: a measure of hidden symbols without any note also gives true.
bool TZvk4SimpleBuffer::IsHidedRestMeasure(int AMeasureIndex) const
{
    const TQXRange r = Measure_GetBasicIndexRange(AMeasureIndex);
    if (!Basic_CheckIndex(r))
        return false;
    for (int i = r.StartIndex; i <= r.GetEndIndex(); ++i)
    {
        const TZvk4Symbol* p = BasicBuffer[std::size_t(i)].get();
        if (!p->Hided() || p->IsText())
            return false;
        if (p->IsNote() && !Basic_IsNote_Rest(i))
            return false;
    }
    return true;
}

// --- long rests and bar numbers --------------------------------------------------------------------

bool TZvk4SimpleBuffer::Attach_IsLongRestText(int AAttachIndex, int& RestCount) const
{
    RestCount = 0;
    const TZvk4SymbolAttachText* Text = Attach_GetAttachText(AAttachIndex);
    return Text && Text->IsLongRest(RestCount);
}

// Looks through the texts attached to each symbol of the measure and takes the first long rest.
// RestCount is written only on success, so callers should set it beforehand.
bool TZvk4SimpleBuffer::Measure_IsSingleLongRest(int AMeasure, int& RestCount) const
{
    const TQXRange r = Measure_GetBasicIndexRange(AMeasure);
    if (!Basic_CheckIndex(r))
        return false;
    for (int i = r.StartIndex; i <= r.GetEndIndex(); ++i)
        for (std::int32_t a : BasicBuffer[std::size_t(i)]->CalcInfo.AttachmentsInfo.Attachments.AttachIndexArray)
        {
            int Count = 0;
            if (Attach_IsLongRestText(a, Count))
            {
                RestCount = Count;
                return true;
            }
        }
    return false;
}

// Finds a long rest that is drawn over several hidden measures. It starts from the measure's first
// note, which must be hidden, and widens to the whole run of hidden symbols on the line, so any
// measure of the run leads to the same rest. The measure range may already be filled in when the
// result is false, namely when the run carries no long rest text.
bool TZvk4SimpleBuffer::Measure_IsMultiLongRest(int AMeasure, int& AttachIndexForLongRestSymbol,
                                                TQXRange& RestMeasureRangeFromHidedBasicIndex,
                                                int& RestMeasureCountFromLongRestSymbol) const
{
    AttachIndexForLongRestSymbol = -1;
    RestMeasureCountFromLongRestSymbol = 0;
    RestMeasureRangeFromHidedBasicIndex = TQXRange::Invalid();
    const TQXRange Line = Line_GetBasicIndexRange_NoReturn(Measure_GetLineIndex(AMeasure));
    const TQXRange Measure = Measure_GetBasicIndexRange_NoBarline(AMeasure);
    if (!Basic_CheckIndex(Line) || !Basic_CheckIndex(Measure))
        return false;
    const int f = Basic_FindFirstNote(Measure);
    if (f < 0 || !Basic_IsHided(f))
        return false;
    // The run of hidden symbols around the note, within the line.
    int a = f;
    int b = f;
    while (b + 1 <= Line.GetEndIndex() && Basic_IsHided(b + 1))
        ++b;
    while (a - 1 >= Line.StartIndex && Basic_IsHided(a - 1))
        --a;
    // ... from its first note to its last.
    while (a < f && !Basic_IsNote(a))
        ++a;
    while (b > f && !Basic_IsNote(b))
        --b;
    RestMeasureRangeFromHidedBasicIndex = GetMeasureRangeFromBasicIndexRange(TQXRange::Create2(a, b));
    if (!RestMeasureRangeFromHidedBasicIndex.IsValid())
        return false;
    // The text may be attached to any symbol of the run, not just to one in AMeasure, so the whole
    // run is searched.
    for (int i = a; i <= b; ++i)
        for (std::int32_t k : BasicBuffer[std::size_t(i)]->CalcInfo.AttachmentsInfo.Attachments.AttachIndexArray)
        {
            int Count = 0;
            if (Attach_IsLongRestText(k, Count))
            {
                AttachIndexForLongRestSymbol = k;
                RestMeasureCountFromLongRestSymbol = Count;
                return true;
            }
        }
    return false;
}

// How many bars a system measure counts for beyond itself, judged by part 0. A single measure that
// carries a rest of 4 gives 3, because the measure itself already counts as one.
int TZvk4SimpleBuffer::GetLongRestExtra_FromSystemMeasure(int ASystemMeasureIndex) const
{
    const int m = System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(ASystemMeasureIndex, 0);
    if (m < 0)
        return 0;
    // The hidden measures of a multi-measure rest count one each.
    int AttachIndex = -1;
    int MultiCount = 0;
    TQXRange MultiRange;
    // A run of just one measure is not excluded here: it stands for the whole rest, so its extra
    // bars are still added below.
    if (Measure_IsMultiLongRest(m, AttachIndex, MultiRange, MultiCount) && MultiRange.Length > 1)
        return 0;
    int RestCount = 0;
    return Measure_IsSingleLongRest(m, RestCount) ? RestCount - 1 : 0;
}

// Length of the range plus the extra bars of its long rests, taken from running sums. For three
// system measures with extras 0, 3 and 0 the sums are 0, 0, 3, 3, so range 0..2 gives 3 + 3 - 0 =
// 6 and range 2..2 gives 1 + 3 - 3 = 1.
int TZvk4SimpleBuffer::GetMeasureCount_WithLongRest(const TQXRange& ASystemMeasureRange) const
{
    const int Count = GetSystemMeasureCount();
    if (ASystemMeasureRange.IsInvalidOrEmpty() || ASystemMeasureRange.StartIndex < 0
        || ASystemMeasureRange.GetEndIndex() >= Count)
        return 0;
    // Bar numbers ask this for every measure: sum the extras once per model.
    const std::vector<std::int32_t> Key = {Count, Basic_GetCount(), Attach_GetCount(), Measure_GetCount(),
                                           int(SystemLineInfoArray.size())};
    // The sums are kept between calls and rebuilt when one of the five counts in the key differs.
    // This makes a const method write to members.
    if (FLongRestExtraSumKey != Key)
    {
        // One element more than there are measures: element s is the sum before measure s, so a
        // range starting at 0 needs no special case.
        FLongRestExtraSum.assign(std::size_t(Count) + 1, 0);
        for (int s = 0; s < Count; ++s)
            FLongRestExtraSum[std::size_t(s) + 1] = FLongRestExtraSum[std::size_t(s)] + GetLongRestExtra_FromSystemMeasure(s);
        FLongRestExtraSumKey = Key;
    }
    return ASystemMeasureRange.Length + FLongRestExtraSum[std::size_t(ASystemMeasureRange.GetEndIndex()) + 1]
        - FLongRestExtraSum[std::size_t(ASystemMeasureRange.StartIndex)];
}

// Only measures of part 0 get a number here; the other parts, bad indices and measures outside a
// system give -1. The first system measure gives 0.
int TZvk4SimpleBuffer::GetBarNumberWithLongRestFromMeasureIndex(int AMeasure) const
{
    int SystemLine = -1, Within = -1, All = -1, Part = -1;
    if (!Measure_CheckIndex(AMeasure) || !System_GetSystemInfoFromMeasureIndex(AMeasure, SystemLine, Within, All, Part)
        || Part != 0)
        return -1;
    return All > 0 ? GetMeasureCount_WithLongRest(TQXRange(0, All)) : 0;
}

// Shows the index in the buffer counted from 1. With several parts, the number of the system
// measure follows in brackets: measure index 12 in system measure 4 reads 13(5).
QString TZvk4SimpleBuffer::GetBarNumberOfMeasure(int AMeasureIndex) const
{
    if (!Measure_CheckIndex(AMeasureIndex))
        return QString();
    if (!IsMultiParts())
        return QString::number(AMeasureIndex + 1);
    int All = -1;
    int Within = -1;
    TrecZvk4Meter Meter;
    if (!System_GetMeasureInfoFromMeasureIndex(AMeasureIndex, All, Meter, Within))
        return QString();
    return QString::number(AMeasureIndex + 1) + QLatin1Char('(') + QString::number(All + 1) + QLatin1Char(')');
}

// --- geometry ----------------------------------------------------------------------------------------

TGPRectF TZvk4SimpleBuffer::Measure_GetBounds_Note(int AMeasureIndex) const
{
    const int First = Measure_GetFirstNote(AMeasureIndex);
    const int Last = Measure_GetLastNote(AMeasureIndex);
    if (First < 0 || Last < First)
        return TGPRectF();
    const TrecZvk4RectAtPage r = Basic_GetSymbolBounds_RectAtPage_Range(TQXRange::Create2(First, Last));
    return r.PageIndex >= 0 ? r.Rect : TGPRectF();
}

TrecZvk4RectAtPage TZvk4SimpleBuffer::Measure_GetBounds_Note_RectAtPage(int AMeasureIndex) const
{
    TrecZvk4RectAtPage Result;
    Result.SetToInvalid();
    const TGPRectF Rect = Measure_GetBounds_Note(AMeasureIndex);
    const int Page = GetPageIndexFromMeasureIndex(AMeasureIndex);
    if (Rect.IsEmptyArea() || Page < 0)
        return Result;
    Result.Initialize(Page, Rect);
    return Result;
}

// Turns a horizontal position on a line into a note and a beat position within its measure. It
// looks for the rightmost symbol at or left of PosX and decides by its kind: a note, a barline or
// something else. AttachTo may already hold an index when the result is false, so the result has
// to be checked first.
bool TZvk4SimpleBuffer::GetBeatPosWithinMeasureFromPosX(int ALineIndex, float PosX, int& AttachTo,
                                                        float& BeatPos) const
{
    AttachTo = -1;
    BeatPos = 0.0f;
    const TQXRange R = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    if (!Basic_CheckIndex(R))
        return false;
    const int a = Basic_FindFirstNote(R);
    const int b = Basic_FindLastNote(R);
    if (a < 0 || b < 0)
        return false;
    const auto X = [this](int i) { return BasicBuffer[std::size_t(i)]->Pos().X; };
    // Left of the whole line: attach to the first note at beat 0.
    if (PosX < X(R.StartIndex))
    {
        AttachTo = a;
        return true;
    }
    const int L = R.GetEndIndex();
    if (PosX > X(L) && Basic_IsBarline(L))
        return false;
    // A barline: the beat starts again at the next note of the line.
    const auto AfterBarline = [&](int From) {
        AttachTo = Basic_FindNextNote(From);
        // L is the last symbol of the line. A next note at or beyond it is refused, which also
        // keeps the search from running on into the next line.
        if (AttachTo < 0 || AttachTo >= L)
            return false;
        BeatPos = 0.0f;
        return true;
    };
    int Note = -1;
    // The scan runs from the last note back to the first, so the first symbol not right of PosX is
    // the nearest one. Symbols after the last note are not looked at; a position there belongs to
    // that note.
    for (int i = b; i >= a && Note < 0; --i)
    {
        if (X(i) > PosX)
            continue;
        if (Basic_IsNote(i))
        {
            Note = i;
            break;
        }
        if (Basic_IsBarline(i))
            return AfterBarline(i);
        // The nearest symbol is neither note nor barline. If a note comes before it, the beat is
        // the one reached after that note; if a barline comes first, the measure has only begun
        // and the next note is taken at beat 0.
        for (int j = i - 1; j >= R.StartIndex; --j)
        {
            if (Basic_IsBarline(j))
                return AfterBarline(i);
            if (Basic_IsNote(j))
            {
                AttachTo = j;
                BeatPos = BasicBuffer[std::size_t(j)]->CalcInfo.DV.DVSumWithinMeasure_After;
                return true;
            }
        }
        return false;
    }
    // PosX lies between the start of the line and its first note, for example over a clef.
    if (Note < 0)
    {
        AttachTo = a;
        return true;
    }
    AttachTo = Note;
    BeatPos = BasicBuffer[std::size_t(Note)]->CalcInfo.DV.DVSumWithinMeasure_Before;
    // Adds the part of the note's duration that matches the distance from its position, so a point
    // between two notes gives a beat between theirs.
    if (auto* p = dynamic_cast<TZvk4SymbolNote*>(BasicBuffer[std::size_t(Note)].get()))
        BeatPos += p->GetDVOffsetFromPosOffset(PosX - X(Note));
    return true;
}

// Merges the changes on the measure's symbols, in order, into one Value, which stays invalid when
// there are none. Unlike GetMeterFromMeasureIndex_ByScan, it does not look at the barline before
// the measure. A measure that is only a barline leaves nothing to scan and gives false.
bool TZvk4SimpleBuffer::Measure_WithMeterAndKeyAndTempoChange(int AMeasureIndex, TrecZvk5MeterAndKeyAndTempo& Value) const
{
    Value.SetToInvalid();
    const TQXRange r = Measure_GetBasicIndexRange(AMeasureIndex);
    if (!Basic_CheckIndex(r))
        return false;
    int Last = r.GetEndIndex();
    if (Basic_IsBarline(Last))
        --Last; // a change on the closing barline belongs to the next measure
    bool bResult = false;
    for (int i = r.StartIndex; i <= Last; ++i)
    {
        TrecZvk5MeterAndKeyAndTempo Change;
        if (Basic_WithMeterAndKeyAndTempoChange(i, Change) && Change.IsValid())
        {
            Value.Merge(Change);
            bResult = true;
        }
    }
    return bResult;
}
