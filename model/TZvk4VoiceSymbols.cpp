/*
 * Derives the layout facts of one voice: arcs, measure positions, attached symbols, lyric marks
 * and accompaniment ranges. The symbols in FBasic carry the shared state in their CalcInfo, which
 * const methods can still write because the symbols are held by pointer. Arc ranges become items,
 * then get depths, and the start depth then selects their ABC info. ScanMeasures writes the
 * running duration sums that FindNote_FromMeasureAndDV reads later. Attach_AddItem files each
 * attached symbol under its source symbol by index, so a basic symbol's own bounds must be set
 * before anything is attached to it.
 */
#include "model/TZvk4VoiceSymbols.h"

#include "document/ZvkABCSectionLyrics.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/Zvk4Geometry.h"
#include "symbols/TZvk4SymbolLyric.h"
#include "symbols/TZvk4SymbolNote.h"
#include "symbols/TrecZvk4SymbolMeter.h"
#include "symbols/TrecZvk4SymbolNote.h"
#include "symbols/TrecZvk4SymbolText.h"
#include "symbols/ZvkABCSymbolText.h"

#include <algorithm>
#include <cmath>

namespace {

// The layout box narrowed to a 0.1 wide strip at the end that lies on the source symbol.
void NarrowToSourceEnd(TrecZvk4CalcInfo_BoundsInfo& ABounds, bool bSourceIsRightEnd)
{
    TGPRectF& R = ABounds.Layout;
    // X has to move before Width shrinks, because the right edge is computed from both. A box at X
    // 10 with width 5 becomes X 14.9 with width 0.1; for a left end it stays at X 10.
    if (bSourceIsRightEnd)
        R.X = R.GetRight() - 0.1f;
    R.Width = 0.1f;
}

TZvk4AttachmentsOcupyTypes SymbolOcupy(const TZvk4Symbol* ASymbol)
{
    // A symbol that doesn't implement the interface, or a null pointer, gives a default value,
    // which Attach_AddItem tests with IsEmpty.
    if (const auto* o = dynamic_cast<const IZvk4AttachmentsOcupy*>(ASymbol))
        return o->GetOcupy();
    return {};
}

// The cast relies on IsNote telling the record's type, so null and non-note symbols are turned
// away first and callers need just one null test.
const TrecZvk4SymbolNote* NoteRec(const TZvk4Symbol* ASymbol)
{
    if (!ASymbol || !ASymbol->IsNote())
        return nullptr;
    return static_cast<const TrecZvk4SymbolNote*>(ASymbol->SymbolRecPtr());
}

} // namespace

// Testing both ends covers everything between them, so callers loop over an accepted range and
// index FBasic directly.
bool TZvk4VoiceSymbols::Basic_CheckIndex(const TQXRange& AIndexRange) const
{
    return !AIndexRange.IsInvalidOrEmpty() && Basic_CheckIndex(AIndexRange.StartIndex)
        && Basic_CheckIndex(AIndexRange.GetEndIndex());
}

bool TZvk4VoiceSymbols::Basic_IsNote(int AIndex) const
{
    const TZvk4Symbol* s = Basic_GetSymbol(AIndex);
    return s && s->IsNote();
}

// --- arcs ------------------------------------------------------------------------------------

void TZvk4VoiceSymbols::PrepareBasicSymbol(TZvk4Symbol& ASymbol, TZvk4NoteSubStyle AChordSubStyle)
{
    // The style goes in before Update, so the symbol is built with it. Only chords take it, and
    // nssNormal leaves a chord's present style alone.
    if (ASymbol.IsNote() && AChordSubStyle != nssNormal)
    {
        const TrecZvk4SymbolNote* Rec = NoteRec(&ASymbol);
        if (Rec != nullptr && Rec->IsChord())
            ASymbol.SetSubStyle(AChordSubStyle);
    }
    ASymbol.Update(false);
}

// Copies the symbol's current boxes, so PrepareBasicSymbol or another update has to come first.
// SetSubStyle refreshes the same two boxes when it changes a symbol later.
void TZvk4VoiceSymbols::InitializeAddedBasicSymbol(TZvk4Symbol& ASymbol, int AIndex, int ARecord)
{
    ASymbol.CalcInfo.SymbolBufferIndex.InitializeToBasic(AIndex);
    ASymbol.CalcInfo.Bounds_Self.Black = ASymbol.BlackBox();
    ASymbol.CalcInfo.Bounds_Self.Layout = ASymbol.Bounds();
    ASymbol.CalcInfo.SymbolABCTextInfo.InitializeForVoice(ARecord);
}

// Ranges come out in the order in which the arcs end. With two starts on symbol 0 and one ending
// each on symbols 2 and 4, the result is 0 to 2, then 0 to 4. Endings with no open start are
// ignored, and starts that stay open give no range.
QList<TQXRange> TZvk4VoiceSymbols::GetArcRangeArray() const
{
    QList<TQXRange> Result;
    // Open starts of earlier notes, nearest last; an end takes the nearest one, like brackets.
    struct Open
    {
        int BasicIndex;
        int Count;
    };
    std::vector<Open> Stack;
    for (int i = 0; i < Basic_GetCount(); ++i)
    {
        const TrecZvk4ABCArcsInfo& Info = FBasic[std::size_t(i)]->ABCAttachmentsInfo.ArcInfo;
        // Endings are handled before this symbol's own starts are pushed, so a note that ends one
        // arc and begins another can't be paired with itself.
        for (int e = 0; e < Info.ArcEndings && !Stack.empty(); ++e)
        {
            Open& Top = Stack.back();
            Result.append(TQXRange::Create2(Top.BasicIndex, i));
            if (--Top.Count == 0)
                Stack.pop_back();
        }
        if (!Info.ArcStartings.isEmpty())
            Stack.push_back({i, int(Info.ArcStartings.size())});
    }
    return Result;
}

// Numbers the arcs that share a start from 0 upwards, shortest first. Arcs 0 to 4, 0 to 2 and 3 to
// 4 get depths 1, 0 and 0. The caller's list is reordered on the way.
void TZvk4VoiceSymbols::ArcInfoArray_GetArcDepth_Start(QList<TrecZvk4ArcInfoItem>& AArray)
{
    std::stable_sort(AArray.begin(), AArray.end(), [](const TrecZvk4ArcInfoItem& a, const TrecZvk4ArcInfoItem& b) {
        if (a.BasicIndexRange.StartIndex != b.BasicIndexRange.StartIndex)
            return a.BasicIndexRange.StartIndex < b.BasicIndexRange.StartIndex;
        return a.BasicIndexRange.GetEndIndex() < b.BasicIndexRange.GetEndIndex();
    });
    int Counter = 0;
    for (int i = 0; i < AArray.size(); ++i)
    {
        if (i > 0 && AArray[i].BasicIndexRange.StartIndex != AArray[i - 1].BasicIndexRange.StartIndex)
            Counter = 0;
        AArray[i].Depth_Start = Counter++;
    }
}

// Depths and ABC info keep their defaults here; ArcInfoArray_GetArcDepth and
// ArcInfoArray_GetABCInfo fill them in afterwards.
QList<TrecZvk4ArcInfoItem> TZvk4VoiceSymbols::ArcInfoArray_FromRanges(const QList<TQXRange>& AArcRangeArray)
{
    QList<TrecZvk4ArcInfoItem> Result;
    Result.reserve(AArcRangeArray.size());
    for (const TQXRange& r : AArcRangeArray)
    {
        TrecZvk4ArcInfoItem Item;
        Item.SetToDefault();
        Item.BasicIndexRange = r;
        Result.append(Item);
    }
    return Result;
}

// Returns a position in the list as it is sorted now; the depth methods reorder it, so don't keep
// the result across them.
int TZvk4VoiceSymbols::ArcInfoArray_BasicIndexOf(const QList<TrecZvk4ArcInfoItem>& AArray,
                                                 const TQXRange& ABasicIndexRange)
{
    for (int i = 0; i < AArray.size(); ++i)
    {
        const TQXRange& r = AArray[i].BasicIndexRange;
        if (r.StartIndex == ABasicIndexRange.StartIndex && r.Length == ABasicIndexRange.Length)
            return i;
    }
    return -1;
}

// Refuses an arc that repeats an existing range or that IsRealIntersect reports as crossing one.
// Negative or equal indexes are refused before a range is formed. The voice's symbol count plays
// no part in the answer.
bool TZvk4VoiceSymbols::ArcInfoArray_CanAddArc(const QList<TrecZvk4ArcInfoItem>& AArray, int BasicIndex1,
                                               int BasicIndex2)
{
    if (BasicIndex1 < 0 || BasicIndex2 < 0 || BasicIndex1 == BasicIndex2)
        return false;
    TQXRange r;
    r.Initialize2_Any(BasicIndex1, BasicIndex2);
    for (const TrecZvk4ArcInfoItem& Arc : AArray)
    {
        const TQXRange& a = Arc.BasicIndexRange;
        if ((a.StartIndex == r.StartIndex && a.Length == r.Length) || TQXRange::IsRealIntersect(a, r))
            return false;
    }
    return true;
}

// The end pass runs last, so the list is left sorted by end index. Each item carries both depths
// with it, so the second sort doesn't disturb the first result.
void TZvk4VoiceSymbols::ArcInfoArray_GetArcDepth(QList<TrecZvk4ArcInfoItem>& AArray)
{
    ArcInfoArray_GetArcDepth_Start(AArray);
    ArcInfoArray_GetArcDepth_End(AArray);
}

void TZvk4VoiceSymbols::ArcInfoArray_GetArcDepth_End(QList<TrecZvk4ArcInfoItem>& AArray)
{
    std::stable_sort(AArray.begin(), AArray.end(), [](const TrecZvk4ArcInfoItem& a, const TrecZvk4ArcInfoItem& b) {
        if (a.BasicIndexRange.GetEndIndex() != b.BasicIndexRange.GetEndIndex())
            return a.BasicIndexRange.GetEndIndex() < b.BasicIndexRange.GetEndIndex();
        // For equal ends the later start sorts first, so the inner arc gets depth 0. Arcs 0 to 4
        // and 3 to 4 get end depths 1 and 0.
        return a.BasicIndexRange.StartIndex > b.BasicIndexRange.StartIndex;
    });
    int Counter = 0;
    for (int i = 0; i < AArray.size(); ++i)
    {
        if (i > 0 && AArray[i].BasicIndexRange.GetEndIndex() != AArray[i - 1].BasicIndexRange.GetEndIndex())
            Counter = 0;
        AArray[i].Depth_End = Counter++;
    }
}

// Needs Depth_Start, so ArcInfoArray_GetArcDepth_Start must have run on the list. An arc whose
// start is out of range, or whose depth finds nothing, is left with default info rather than a
// stale one.
void TZvk4VoiceSymbols::ArcInfoArray_GetABCInfo(QList<TrecZvk4ArcInfoItem>& AArcInfoArray) const
{
    for (TrecZvk4ArcInfoItem& Arc : AArcInfoArray)
    {
        Arc.ABCInfo.SetToDefault();
        const int Start = Arc.BasicIndexRange.StartIndex;
        if (!Basic_CheckIndex(Start))
            continue;
        TrecZvk4ArcABCInfo Info;
        if (FBasic[std::size_t(Start)]->ABCAttachmentsInfo.ArcInfo.GetArcABCInfoFromDepth(Arc.Depth_Start, Info))
            Arc.ABCInfo = Info;
    }
}

bool TZvk4VoiceSymbols::ArcInfo_MayBeTie(const TrecZvk4ArcInfoItem& AArc) const
{
    // A true result means only that a tie is possible: pitches aren't compared, and neither end is
    // tested for being a note. Symbols between the ends that aren't notes don't rule a tie out.
    if (!Basic_CheckIndex(AArc.BasicIndexRange) || AArc.IsTuplet())
        return false;
    const int A = AArc.BasicIndexRange.StartIndex;
    const int B = AArc.BasicIndexRange.GetEndIndex();
    // More than two notes: a slur. Stops at the first note between, so long slurs stay cheap.
    for (int k = A + 1; k < B; ++k)
        if (Basic_IsNote(k))
            return false;
    return true;
}

void TZvk4VoiceSymbols::GetCalcInfo_Arc(const QList<TrecZvk4ArcInfoItem>& AArcInfoArray) const
{
    // Include adds to what is already there, so all symbols are cleared before the first arc. One
    // symbol can then collect parts from several arcs. An arc from 2 to 5 adds a start to 2, an
    // end to 5 and a pass to 3 and 4.
    for (const auto& p : FBasic)
        p->CalcInfo.Arc.SetToDefault();
    for (const TrecZvk4ArcInfoItem& Arc : AArcInfoArray)
    {
        if (!Basic_CheckIndex(Arc.BasicIndexRange))
            continue;
        const int S = Arc.BasicIndexRange.StartIndex;
        const int E = Arc.BasicIndexRange.GetEndIndex();
        FBasic[std::size_t(S)]->CalcInfo.Arc.Include(aptStart);
        FBasic[std::size_t(E)]->CalcInfo.Arc.Include(aptEnd);
        for (int k = S + 1; k < E; ++k)
            FBasic[std::size_t(k)]->CalcInfo.Arc.Include(aptPass);
    }
}

// --- durations and measures ------------------------------------------------------------------

bool TZvk4VoiceSymbols::IsAtFullBeatPos(const TrecZvk4Meter& AMeter, float ADVPos)
{
    if (ADVPos < 0.0f)
        return false;
    // A group length of zero or less would make the division below meaningless, so no position
    // counts as a beat then.
    const float Group = AMeter.GetDurationForDVGroup();
    if (Group <= 0.0f)
        return false;
    // Summed floats drift, so the distance to the nearest multiple is compared with a tolerance.
    // With a group of 1, position 1.995 rounds to 2 and counts, while 1.5 is 0.5 away and doesn't.
    // Position 0 is on the beat.
    const float Nearest = std::nearbyint(ADVPos / Group) * Group;
    return std::fabs(ADVPos - Nearest) < 0.01f;
}

// Zero doubles as the mark for "no value yet" that SetWrittenDVWhereNone looks for, so a reset
// belongs before any new values are assigned.
void TZvk4VoiceSymbols::ResetDV() const
{
    for (const auto& p : FBasic)
        p->CalcInfo.DV.DV = 0.0f;
}

// Fills in the written duration for notes whose value is still exactly 0 and keeps those already
// set. Symbols that aren't notes stay as they are.
void TZvk4VoiceSymbols::SetWrittenDVWhereNone() const
{
    for (const auto& p : FBasic)
        if (const TrecZvk4SymbolNote* n = NoteRec(p.get()))
        {
            float& DV = p->CalcInfo.DV.DV;
            if (DV == 0.0f)
                DV = Duration_ToDV(n->GetDuration());
        }
}

// AMeter is written only when the result is true, so a caller's earlier meter survives a symbol
// without one. A text symbol counts when its ABC text parses to a valid meter.
bool TZvk4VoiceSymbols::Symbol_GetOwnMeter(const TZvk4Symbol* ASymbol, TrecZvk4Meter& AMeter)
{
    if (!ASymbol)
        return false;
    if (ASymbol->SymbolType() == sbstMeter)
    {
        const auto* Rec = static_cast<const TrecZvk4SymbolMeter*>(ASymbol->SymbolRecPtr());
        if (!Rec)
            return false;
        AMeter = Rec->Meter;
        return true;
    }
    if (ASymbol->SymbolType() == sbstText)
    {
        const auto* Rec = static_cast<const TrecZvk4SymbolText*>(ASymbol->SymbolRecPtr());
        if (!Rec)
            return false;
        const TrecZvk5MeterAndKeyAndTempo v = ABC_SymbolKeyAndMeters_GetMeterAndKeyAndTempo(Rec->Text_ABC);
        if (!v.MeterIsValid())
            return false;
        AMeter = v.Meter;
        return true;
    }
    return false;
}

// Splits the voice into measures and records each symbol's sums before and after it. AInitDVSum
// applies to the first measure only, since Restart sets the sum to 0. The meter isn't reset and so
// carries on into later measures.
QList<TrecZvk4MeasureInfoItem> TZvk4VoiceSymbols::ScanMeasures(const TrecZvk4Meter& AInitMeter, float AInitDVSum) const
{
    QList<TrecZvk4MeasureInfoItem> Result;
    TrecZvk4MeasureInfoItem Work;
    Work.SetToDefault();
    Work.BasicIndexRange = TQXRange(0, 0);
    Work.Meterrr = AInitMeter;
    Work.DVSum = AInitDVSum;
    bool bContent = false;
    const int Count = Basic_GetCount();
    auto Close = [&](int AEnd) {
        Work.BasicIndexRange.SetEndIndex(AEnd);
        Result.append(Work);
    };
    // The new range is empty until Close sets its end; bContent tells whether anything has been
    // put in it yet.
    auto Restart = [&](int AStart) {
        Work.BasicIndexRange = TQXRange(AStart, 0);
        Work.DVSum = 0.0f;
        bContent = false;
    };
    for (int i = 0; i < Count; ++i)
    {
        TZvk4Symbol* p = FBasic[std::size_t(i)].get();
        TrecZvk4CalcInfo_DV& dv = p->CalcInfo.DV;
        dv.DVSumWithinMeasure_Before = Work.DVSum;
        Work.DVSum += p->GetDV();
        dv.DVSumWithinMeasure_After = Work.DVSum;
        // Both beat flags use the meter in force before this symbol; a meter change found further
        // down takes effect from the next one.
        dv.bAtFullBeat_Before = IsAtFullBeatPos(Work.Meterrr, dv.DVSumWithinMeasure_Before);
        dv.bAtFullBeat_After = IsAtFullBeatPos(Work.Meterrr, dv.DVSumWithinMeasure_After);

        const TZvk4SymbolType t = p->SymbolType();
        if (t == sbstBarline)
        {
            // A barline closes a measure that has content and belongs to it. For barline, note,
            // note, barline, note, barline the ranges are 0 to 3 and 4 to 5. The first barline
            // finds no content and so opens its measure.
            if (bContent)
            {
                Close(i);
                Restart(i + 1);
                continue;
            }
            bContent = true; // a left barline opens the measure
        }
        else if (t == sbstReturn)
        {
            // The return itself belongs to no measure, so the range stops one symbol earlier.
            // Without content there is nothing to close, which avoids an empty range after a
            // barline.
            if (bContent)
                Close(i - 1);
            Restart(i + 1);
            continue;
        }
        else
        {
            TrecZvk4Meter m;
            // The changed meter also becomes the Meterrr of the measure being built, so a closed
            // measure reports the last meter found in it.
            if ((t == sbstMeter || t == sbstText) && Symbol_GetOwnMeter(p, m))
                Work.Meterrr = m;
            bContent = true;
        }
        // Closes a measure that has no final barline. Closing barlines and returns skip this test
        // with continue, so no measure is added twice.
        if (i == Count - 1 && bContent)
            Close(i);
    }
    return Result;
}

// Redoes the sums from the stored DV values, with one meter for the whole range. Starting at 2
// with two values of 1, the symbols begin at 2 and 3 and DVSum becomes 4. An invalid range leaves
// the measure untouched.
void TZvk4VoiceSymbols::Measure_SumDVAgain(TrecZvk4MeasureInfoItem& AMeasure, const TrecZvk4Meter& AMeter,
                                           float AStartSum) const
{
    if (!Basic_CheckIndex(AMeasure.BasicIndexRange))
        return;
    float S = AStartSum;
    for (int i = AMeasure.BasicIndexRange.StartIndex; i <= AMeasure.BasicIndexRange.GetEndIndex(); ++i)
    {
        TrecZvk4CalcInfo_DV& dv = FBasic[std::size_t(i)]->CalcInfo.DV;
        dv.DVSumWithinMeasure_Before = S;
        dv.bAtFullBeat_Before = IsAtFullBeatPos(AMeter, S);
        S += dv.DV;
        dv.DVSumWithinMeasure_After = S;
        dv.bAtFullBeat_After = IsAtFullBeatPos(AMeter, S);
    }
    AMeasure.DVSum = S;
}

// Needs the sums from ScanMeasures or Measure_SumDVAgain. Returns the note's index, with
// RightLineIndex -1 for the note itself or the 0-based dash. Both are -1 when nothing lies at the
// position.
int TZvk4VoiceSymbols::FindNote_FromMeasureAndDV(const TQXRange& AMeasureRange, float ADVPosWithinMeasure,
                                                 int& RightLineIndex) const
{
    RightLineIndex = -1;
    if (!Basic_CheckIndex(AMeasureRange))
        return -1;
    for (int i = AMeasureRange.StartIndex; i <= AMeasureRange.GetEndIndex(); ++i)
    {
        const TrecZvk4SymbolNote* n = NoteRec(FBasic[std::size_t(i)].get());
        if (!n)
            continue;
        const float B = FBasic[std::size_t(i)]->CalcInfo.DV.DVSumWithinMeasure_Before;
        // This note already starts beyond the wanted position, and later ones don't start earlier,
        // so the search can stop.
        if (B - ADVPosWithinMeasure > 0.01f)
            return -1;
        const int R = Duration_GetRightLineCount(n->GetDuration());
        // Each dash stands one unit further on. A note at 1 with two dashes matches positions 1, 2
        // and 3, giving RightLineIndex -1, 0 and 1.
        for (int k = 0; k <= R; ++k)
            if (std::fabs(B + float(k) - ADVPosWithinMeasure) < 0.01f)
            {
                RightLineIndex = k - 1;
                return i;
            }
    }
    return -1;
}

// --- attached symbols ------------------------------------------------------------------------

float TZvk4VoiceSymbols::MainTop(TZvk4Symbol* ASymbol)
{
    // A note answers with its BasicBounds instead of its full Bounds; CreateArticulations starts
    // its stack from this edge.
    if (const auto* n = dynamic_cast<const TZvk4SymbolNote*>(ASymbol))
        return n->BasicBounds().Y;
    return ASymbol->Bounds().Y;
}

// Takes the symbol out of AItem and appends it to AAttach. The returned index is also what the
// source symbol's lists store, so entries of AAttach must keep their places afterwards. A bad
// source index or a missing symbol gives -1 and changes nothing.
int TZvk4VoiceSymbols::Attach_AddItem(TSymbolArray& AAttach, TrecZvk4AttachBufferItem& AItem,
                                      bool bFangZiAlwaysOcupy) const
{
    if (!Basic_CheckIndex(AItem.SourceIndex) || !AItem.Symbol)
        return -1;
    const int Index = int(AAttach.size());
    // The raw pointer is taken before the move, which leaves AItem.Symbol empty.
    TZvk4Symbol* s = AItem.Symbol.get();
    AAttach.push_back(std::move(AItem.Symbol));
    s->CalcInfo.SymbolBufferIndex.InitializeToAttach(Index);
    s->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex = AItem.SourceIndex;
    s->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex2 = AItem.SourceIndex2;
    s->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx = AItem.AttachOffset;

    TrecZvk4CalcInfo_BoundsInfo B;
    B.Black = s->BlackBox();
    B.Layout = s->Bounds();
    // The boxes are shifted by the attach offset before they are merged, so they line up with
    // where the symbol is placed.
    B.MyOffset(AItem.AttachOffset);

    TZvk4Symbol* Basic = Basic_GetSymbol(AItem.SourceIndex);
    TrecZvk4CalcInfo_AttachmentsInfo& Info = Basic->CalcInfo.AttachmentsInfo;
    const TZvk4SymbolType Type = s->GetSymbolType();
    switch (Type)
    {
    case sbstArc:
        // An arc can span many symbols, and its full width would widen the one it is attached to.
        // Just a strip at the source's end is counted; a second index below the source index means
        // that this is the right end.
        NarrowToSourceEnd(B, AItem.SourceIndex2 < AItem.SourceIndex);
        Info.Arcs.Bounds.MyUnion(B, false, false);
        Info.Arcs.AddAttachIndexToArray(Index);
        break;
    case sbstLyric: {
        // A lyric takes room only in the directions it occupies.
        const auto* Lyric = static_cast<const TZvk4SymbolLyric*>(s);
        Info.Lyrics.Bounds.MyUnion(B, !Lyric->IsOcupyHorz(), !Lyric->IsOcupyVert());
        Info.Lyrics.AddAttachIndexToArray(Index);
        break;
    }
    case sbstArticulation:
        Info.Articulations.Bounds.MyUnion(B, false, false);
        Info.Articulations.AddAttachIndexToArray(Index);
        break;
    case sbstFangZi:
        NarrowToSourceEnd(B, AItem.SourceIndex2 < AItem.SourceIndex);
        // The index is filed in either case; the flag decides only whether the symbol adds to the
        // bounds.
        if (bFangZiAlwaysOcupy)
            Info.FangZis.Bounds.MyUnion(B, false, false);
        Info.FangZis.AddAttachIndexToArray(Index);
        break;
    default:
        // Other types stay in AAttach and their index is still returned, but they join no group
        // and add no bounds.
        if (!SymbolType_IsAttachments(Type))
            break;
        Info.Attachments.AddAttachIndexToArray(Index);
        // The black box grows for every attachment, while the layout box below grows only for
        // those that occupy space.
        RectF_UnionWith(Info.Attachments.Bounds.Black, B.Black, false, false);
        {
            // The flag overrides the symbol's own setting for this one type and makes it occupy
            // space above and below.
            const TZvk4AttachmentsOcupyTypes Ocupy = Type == sbstAttachFangZi && bFangZiAlwaysOcupy
                                                         ? TZvk4AttachmentsOcupyTypes::UpDown()
                                                         : SymbolOcupy(s);
            if (!Ocupy.IsEmpty())
                RectF_UnionWith(Info.Attachments.Bounds.Layout,
                                AttachmentsOcupy_GrowRect(Basic->CalcInfo.Bounds_Self.Layout, B.Layout, Ocupy), false,
                                false);
        }
        break;
    }
    return Index;
}

void TZvk4VoiceSymbols::CreateArticulations(TSymbolArray& AAttach, bool bFangZiAlwaysOcupy) const
{
    const float Gap = DigitHeightToMM(DocOptions_Current().ArticulationPosCoefY);
    for (int b = 0; b < Basic_GetCount(); ++b)
    {
        TZvk4Symbol* Note = Basic_GetSymbol(b);
        if (!Note || !Note->IsNote() || Note->ABCAttachmentsInfo.Articulations.isEmpty())
            continue;
        // Attach_AddItem adds to the existing bounds and indexes, so the group is emptied before
        // the note's marks are created again.
        Note->CalcInfo.AttachmentsInfo.Articulations.SetToDefault();
        // Stacked upwards, each one gap above the previous one.
        float y = MainTop(Note);
        float h = 0.0f;
        for (TZvk4Articulation a : Note->ABCAttachmentsInfo.GetArticulationArray())
        {
            TrecZvk4AttachBufferItem Item;
            Item.InitializeForArticulation(b, a);
            // With a Gap of -0.5, a note top of 10 and marks 2 high, the offsets are 9.5, 7 and
            // 4.5. The first mark has no predecessor, hence the starting height of 0.
            Item.AttachOffset.Y = Gap + (y - h);
            y = Item.AttachOffset.Y;
            // The height must be read before Attach_AddItem, which moves the symbol out of Item.
            h = Item.Symbol->Bounds().Height;
            Attach_AddItem(AAttach, Item, bFangZiAlwaysOcupy);
        }
    }
}

// Follows the index lists kept on each basic symbol into FAttach, so those lists must have been
// filled for this same array. An arc is filed under its source symbol, so that symbol's level
// decides for the whole arc.
void TZvk4VoiceSymbols::HideAttachmentsByHideLevel() const
{
    auto Hide = [this](const QList<std::int32_t>& AIndexes) {
        for (std::int32_t i : AIndexes)
            if (i >= 0 && std::size_t(i) < FAttach.size() && FAttach[std::size_t(i)])
                FAttach[std::size_t(i)]->SetHideLevel(TrecSymbolHideLevel::CreateAll());
    };
    for (const auto& p : FBasic)
    {
        if (!p)
            continue;
        const TrecSymbolHideLevel Level = p->HideLevel();
        if (Level.bHideArc())
            Hide(p->CalcInfo.AttachmentsInfo.Arcs.AttachIndexArray);
        if (Level.bHideArticulation())
            Hide(p->CalcInfo.AttachmentsInfo.Articulations.AttachIndexArray);
    }
}

// Marks the lyrics from an opening mark to the next closing one, both included: an opening at 3
// and a closing at 5 mark 3, 4 and 5. A closing mark without an opening one changes nothing, and
// neither does an opening mark that isn't closed within the range.
void TZvk4VoiceSymbols::Lyric_MarkFillerSyllables(const TQXRange& AAttachRange) const
{
    if (!AAttachRange.IsNonEmpty())
        return;
    auto LyricAt = [this](int a) -> TZvk4SymbolLyric* {
        return a >= 0 && std::size_t(a) < FAttach.size() ? dynamic_cast<TZvk4SymbolLyric*>(FAttach[std::size_t(a)].get())
                                                         : nullptr;
    };
    int Start = -1;
    for (int a = AAttachRange.StartIndex; a <= AAttachRange.GetEndIndex(); ++a)
    {
        TZvk4SymbolLyric* s = LyricAt(a);
        if (!s)
            continue;
        // The opening test comes first, so a syllable that carries both marks forms a range of its
        // own. A second opening mark moves the start forward.
        if (s->SymbolRec.ChenCi_WithLeftYuanKuoHao())
            Start = a;
        if (!s->SymbolRec.ChenCi_WithRightYuanKuoHao())
            continue;
        for (int k = Start; Start >= 0 && k <= a; ++k)
            if (TZvk4SymbolLyric* t = LyricAt(k))
            {
                t->SymbolRec.ExtraData.bChenCi = true;
                // The flag is set before the update, so the rebuilt lyric takes it into account.
                t->Update(true);
            }
        Start = -1;
    }
}

// Finds the first unbroken run of lyrics; any lyrics after a gap are left out. With no lyric the
// range is invalid, and Lyric_MarkFillerSyllables returns early on a range that isn't non-empty.
TQXRange TZvk4VoiceSymbols::Lyric_GetAttachIndexRange() const
{
    const auto IsLyric = [this](int a) {
        return a >= 0 && a < int(FAttach.size()) && FAttach[std::size_t(a)] && FAttach[std::size_t(a)]->IsLyric();
    };
    int First = -1;
    for (int a = 0; a < int(FAttach.size()); ++a)
        if (IsLyric(a))
        {
            First = a;
            break;
        }
    if (First < 0)
        return TQXRange::Invalid();
    int Last = First;
    // IsLyric checks the index itself, so looking one past the last entry ends the loop.
    while (IsLyric(Last + 1))
        ++Last;
    return TQXRange::Create2(First, Last);
}

// k must be a valid index into the verse's LyricsArray; it isn't checked here.
TrecZvk4SymbolLyric TZvk4VoiceSymbols::Lyric_RecFromVerseToken(const TrecZvk4ABCParseInfo_Lyrics_Verse& AVerse, int k)
{
    TrecZvk4SymbolLyric Rec;
    Rec.SetToDefault();
    Rec.Data = AVerse.LyricsArray[k].Text.Data;
    Rec.ExtraData = AVerse.VersePrefix.Value.ExtraInfo;
    // Must follow the assignment above, which would otherwise overwrite the option's value with
    // the verse's.
    Rec.ExtraData.UpdateCommpressTypeFromDocOptions();
    // Only the first syllable carries the verse number, so it appears once per verse.
    if (k == 0)
        Rec.VerseNumberText = AVerse.GetVerseNumberText();
    return Rec;
}

// Uses the same k as Lyric_RecFromVerseToken, so the lyric flagged as verse start is the one given
// the verse number.
void TZvk4VoiceSymbols::Lyric_InitializeAdded(TZvk4Symbol& ALyric, int AVerseBufferIndex, int k)
{
    ALyric.CalcInfo.SymbolABCTextInfo.InitializeForLyrics(AVerseBufferIndex, k);
    ALyric.CalcInfo.bIsLyricVerseStart = k == 0;
}

// --- accompaniment ---------------------------------------------------------------------------

QList<TQXRange> TZvk4VoiceSymbols::GetAccompMarkerRangeArray(const TQXRange& ABasicIndexRange) const
{
    QList<TQXRange> Result;
    if (!Basic_CheckIndex(ABasicIndexRange))
        return Result;
    int Open = -1;
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
    {
        const TZvk4Symbol* s = FBasic[std::size_t(i)].get();
        if (!s)
            continue;
        // A later left marker replaces an open one, so pairs don't nest: lefts at 2 and 4 with a
        // right at 7 give 4 to 7. The range includes both markers, and a left without a right
        // gives none.
        if (s->IsAccompMarker_Left())
            Open = i;
        else if (s->IsAccompMarker_Right() && Open >= 0)
        {
            Result.append(TQXRange::Create2(Open, i));
            Open = -1;
        }
    }
    return Result;
}

void TZvk4VoiceSymbols::SetSubStyle(const QList<TQXRange>& ARangeArray, TZvk4NoteSubStyle ASubStyle) const
{
    for (const TQXRange& r : ARangeArray)
    {
        if (!Basic_CheckIndex(r))
            continue;
        for (int i = r.StartIndex; i <= r.GetEndIndex(); ++i)
        {
            TZvk4Symbol* p = FBasic[std::size_t(i)].get();
            // Symbols that already have the style are skipped, which spares a rebuild and leaves
            // their stored boxes valid.
            if (!p || p->SubStyle() == ASubStyle)
                continue;
            p->SetSubStyle(ASubStyle);
            p->Update(false);
            // The update can change the symbol's size, so the copies made when it was added are
            // renewed. Bounds of its attachments aren't recalculated here.
            p->CalcInfo.Bounds_Self.Black = p->BlackBox();
            p->CalcInfo.Bounds_Self.Layout = p->Bounds();
        }
    }
}
