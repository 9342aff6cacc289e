// The parsed voice of a temporary voice: queries on its symbols, edit positions, measures,
// durations, arcs, attachments and lyrics.
#include "model/TrecZvk4AttachBranchData.h"

#include "layout/TZvk4VoiceLayout.h"
#include "model/TZvk4VoiceSymbols.h"
#include "symbols/TZvk4SymbolNote.h"
#include "symbols/ZvkPitches.h"

#include <algorithm>

namespace {

// Answers questions about a parsed voice from its symbol buffer Buf_Basic, its attachment buffer
// Buf_Attach and the measure and arc arrays that index into them. Lookups go through
// bounds-checked getters, so a bad index ends as a null symbol, -1, zero or an empty list. Edit
// positions and arc starts also have lookup tables, which are used only while their sizes match
// the arrays they describe; otherwise the answer is worked out by a scan. EditPos_Update fills the
// edit position table and has to run again when symbols or their dashes change, because a size
// comparison cannot notice a changed dash count.
const TZvk4SymbolNote* AsNote(const TZvk4Symbol* ASymbol)
{
    return ASymbol && ASymbol->IsNote() ? static_cast<const TZvk4SymbolNote*>(ASymbol) : nullptr;
}

// The number of edit positions of a symbol: a note takes one more per dash.
int EditPosCount(const TZvk4Symbol* ASymbol)
{
    const TZvk4SymbolNote* n = AsNote(ASymbol);
    // A null symbol or a non-note takes one position; a note with two dashes takes 1 + 2 = 3.
    return 1 + (n ? Duration_GetRightLineCount(n->GetDuration()) : 0);
}

} // namespace

// --- basic symbols ---------------------------------------------------------------------------

bool TrecZvk4AttachBranchData::Basic_CheckIndex(const TQXRange& AIndexRange) const
{
    // An empty or invalid range is refused before its ends are looked at; checking the two ends
    // then covers the indexes between them.
    return !AIndexRange.IsInvalidOrEmpty() && Basic_CheckIndex(AIndexRange.StartIndex)
        && Basic_CheckIndex(AIndexRange.GetEndIndex());
}

TZvk4Symbol* TrecZvk4AttachBranchData::Basic_GetSymbol(int AIndex) const
{
    // Null for an index out of range lets callers ask for a neighbour such as AIndex + 1, or pass
    // on a -1 from a failed search, without a check of their own.
    return Basic_CheckIndex(AIndex) ? Buf_Basic[std::size_t(AIndex)].get() : nullptr;
}

TZvk4SymbolType TrecZvk4AttachBranchData::Basic_GetSymbolType(int AIndex) const
{
    const TZvk4Symbol* s = Basic_GetSymbol(AIndex);
    return s ? s->GetSymbolType() : sbstNone;
}

bool TrecZvk4AttachBranchData::Basic_IsAccompMarker_Start(int AIndex) const
{
    const TZvk4Symbol* s = Basic_GetSymbol(AIndex);
    return s && s->IsAccompMarker_Left();
}

bool TrecZvk4AttachBranchData::Basic_IsAccompMarker_End(int AIndex) const
{
    const TZvk4Symbol* s = Basic_GetSymbol(AIndex);
    return s && s->IsAccompMarker_Right();
}

TGPPointF TrecZvk4AttachBranchData::Basic_GetSymbolPos(int AIndex) const
{
    const TZvk4Symbol* s = Basic_GetSymbol(AIndex);
    return s ? s->Pos() : TGPPointF();
}

int TrecZvk4AttachBranchData::Basic_GetFirstNote() const
{
    return Basic_FindNextNote(0);
}

int TrecZvk4AttachBranchData::Basic_GetLastNote() const
{
    for (int i = Basic_GetLast(); i >= 0; --i)
        if (Basic_IsNote(i))
            return i;
    return -1;
}

int TrecZvk4AttachBranchData::Basic_FindNextNote(int From) const
{
    // A negative start counts as 0, and a start past the end skips the loop and gives -1.
    for (int i = std::max(From, 0); i < Basic_GetCount(); ++i)
        if (Basic_IsNote(i))
            return i;
    return -1;
}

int TrecZvk4AttachBranchData::Basic_GetNoteCount() const
{
    int n = 0;
    for (const auto& s : Buf_Basic)
        if (s && s->IsNote())
            ++n;
    return n;
}

// --- edit positions ------------------------------------------------------------------------------

void TrecZvk4AttachBranchData::EditPos_Update()
{
    // Stores for each symbol the last edit position it occupies, so the table rises strictly and
    // can be searched by bisection. Symbols taking 1, 3 and 1 positions give 0, 3, 4.
    FEditPosLast.resize(Buf_Basic.size());
    // Starting at -1 makes the positions zero-based: a first symbol without dashes ends at
    // position 0.
    int Last = -1;
    for (std::size_t i = 0; i < Buf_Basic.size(); ++i)
    {
        Last += EditPosCount(Buf_Basic[i].get());
        FEditPosLast[i] = Last;
    }
}

int TrecZvk4AttachBranchData::Basic_GetSymbolCount_WithRightline() const
{
    // The last entry is a zero-based position, so the count is one more: 0, 3, 4 gives 5. With a
    // table of another size the counts are summed afresh below.
    if (FEditPosLast.size() == Buf_Basic.size())
        return FEditPosLast.empty() ? 0 : FEditPosLast.back() + 1;
    int n = 0;
    for (const auto& s : Buf_Basic)
        n += EditPosCount(s.get());
    return n;
}

bool TrecZvk4AttachBranchData::Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(
    int AIndexWithRightline, TrecZvk4NormalIndexAndRightlineIndex& ANormalIndexAndRightlineIndex) const
{
    // Set before the checks, because GetBasicIndexFromEditPos ignores the returned bool and relies
    // on finding -1 here.
    ANormalIndexAndRightlineIndex = {-1, 0};
    if (AIndexWithRightline < 0 || Basic_IsEmpty())
        return false;
    int S = -1;
    int First = 0; // the first position of symbol S
    if (FEditPosLast.size() == Buf_Basic.size())
    {
        // The first symbol whose positions reach P; the last one takes every position beyond.
        const auto It = std::lower_bound(FEditPosLast.begin(), FEditPosLast.end(), AIndexWithRightline);
        // With the table 0, 3, 4, position 2 finds the entry 3, so S is 1. Position 9 finds
        // nothing and falls to the last symbol, 2.
        S = It == FEditPosLast.end() ? Basic_GetLast() : int(It - FEditPosLast.begin());
        // A symbol starts one past the end of its predecessor. For S = 1 in 0, 3, 4 that is 1, so
        // position 2 gets right-line index 1, the first dash; index 0 is the note itself.
        First = S == 0 ? 0 : FEditPosLast[std::size_t(S) - 1] + 1;
    }
    else
    {
        int Last = -1;
        for (int i = 0; i < Basic_GetCount(); ++i)
        {
            First = Last + 1;
            Last += EditPosCount(Buf_Basic[std::size_t(i)].get());
            // S is set before the test, so a position beyond the end leaves the last symbol
            // selected, as in the table lookup.
            S = i;
            if (Last >= AIndexWithRightline)
                break;
        }
    }
    ANormalIndexAndRightlineIndex = {S, AIndexWithRightline - First};
    return true;
}

int TrecZvk4AttachBranchData::Basic_GetIndexWithRightline_FromNormalIndex(int AIndex) const
{
    if (!Basic_CheckIndex(AIndex))
        return -1;
    // This is the last position of the symbol, the one of its last dash, not that of its digit;
    // GetEditPos_First_OfSameSymbol gives the first.
    if (FEditPosLast.size() == Buf_Basic.size())
        return FEditPosLast[std::size_t(AIndex)];
    int Last = -1;
    for (int i = 0; i <= AIndex; ++i)
        Last += EditPosCount(Buf_Basic[std::size_t(i)].get());
    return Last;
}

int TrecZvk4AttachBranchData::GetBasicIndexFromEditPos(int AEditPos) const
{
    TrecZvk4NormalIndexAndRightlineIndex p;
    Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(AEditPos, p);
    return p.ASymbolIndex;
}

TZvk4Symbol* TrecZvk4AttachBranchData::GetSymbolFromEditPos(int AEditPos) const
{
    return Basic_GetSymbol(GetBasicIndexFromEditPos(AEditPos));
}

bool TrecZvk4AttachBranchData::EditPosIsEnd(int AEditPos) const
{
    // Positions beyond the last one count as the end too. An empty voice has a count of 0, so
    // there even -1 is at the end.
    return AEditPos >= Basic_GetSymbolCount_WithRightline() - 1;
}

int TrecZvk4AttachBranchData::EditPosToInsertPos(int AEditPos) const
{
    // Home is tested before the end, so a position that counts as both gives 0.
    if (EditPosIsHome(AEditPos))
        return 0;
    if (EditPosIsEnd(AEditPos))
        return 9999;
    // A position on a dash inserts behind the whole note, so a note is not split: with the table
    // 0, 3, 4, position 2 belongs to symbol 1 and gives 2.
    return GetBasicIndexFromEditPos(AEditPos) + 1;
}

int TrecZvk4AttachBranchData::GetEditPos_First_OfSameSymbol(int AEditPos) const
{
    const int S = GetBasicIndexFromEditPos(AEditPos);
    if (S < 0)
        return -1;
    // The first position follows the last one of the symbol before: for symbol 1 in 0, 3, 4 that
    // is 0 + 1 = 1.
    return S == 0 ? 0 : Basic_GetIndexWithRightline_FromNormalIndex(S - 1) + 1;
}

int TrecZvk4AttachBranchData::GetEditPos_End_OfSameSymbol(int AEditPos) const
{
    const int S = GetBasicIndexFromEditPos(AEditPos);
    return S < 0 ? -1 : Basic_GetIndexWithRightline_FromNormalIndex(S);
}

// --- widths and pitches --------------------------------------------------------------------------

float TrecZvk4AttachBranchData::Basic_GetAWCoef_2(int AIndex) const
{
    TZvk4Symbol* s = Basic_GetSymbol(AIndex);
    if (!s)
        return 0.0f;
    // The coefficient is measured from the laid-out positions in units of the digit width, so it
    // depends on a finished layout; a symbol without a width gives 0 instead of a division by
    // zero.
    const float w = s->DigitSize().Width;
    if (w <= 0.0f)
        return 0.0f;
    // Symbols at x 10 and 25 with a digit width of 5 give (25 - 10) / 5 = 3.
    if (const TZvk4Symbol* Next = Basic_GetSymbol(AIndex + 1))
        return (Next->Pos().X - s->Pos().X) / w;
    // The last symbol: a note with dashes spans its dashes.
    if (s->IsNote() && s->WithRightline())
        return s->Bounds().Width / w;
    return 0.0f;
}

float TrecZvk4AttachBranchData::GetPosX_FirstNote() const
{
    const TZvk4Symbol* s = Basic_GetSymbol(Basic_GetFirstNote());
    return s ? s->Pos().X : 0.0f;
}

TrecZvk4Pitch TrecZvk4AttachBranchData::GetPitchOfFirstNote() const
{
    // A voice without notes gives index -1, hence a null symbol, and the default pitch is
    // returned.
    const TZvk4SymbolNote* n = AsNote(Basic_GetSymbol(Basic_GetFirstNote()));
    if (!n)
    {
        TrecZvk4Pitch p;
        p.SetToDefault();
        return p;
    }
    return n->GetMainNotePitch();
}

bool TrecZvk4AttachBranchData::_AllIsNote(const TQXRange& ABasicIndexRange) const
{
    // An empty range answers false here, not true for want of a counterexample.
    if (!Basic_CheckIndex(ABasicIndexRange))
        return false;
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
        if (!Basic_IsNote(i))
            return false;
    return true;
}

bool TrecZvk4AttachBranchData::PitchesIsEqual(const TZvk4Symbol* ANoteA, const TZvk4Symbol* ANoteB)
{
    const TZvk4SymbolNote* A = AsNote(ANoteA);
    const TZvk4SymbolNote* B = AsNote(ANoteB);
    // Both symbols have to be notes; two barlines or two nulls do not compare as equal.
    return A && B && Pitches_IsSame(A->GetPitches(), B->GetPitches());
}

bool TrecZvk4AttachBranchData::PitchesIsEqual(int ABasicIndexA, int ABasicIndexB) const
{
    return PitchesIsEqual(Basic_GetSymbol(ABasicIndexA), Basic_GetSymbol(ABasicIndexB));
}

// --- measures, beats and durations -----------------------------------------------------------------

int TrecZvk4AttachBranchData::GetMeasureIndexFromBasicIndex(int AIndex) const
{
    if (!Basic_CheckIndex(AIndex))
        return -1;
    // Measures are sorted and do not overlap: the first one ending at or after the index.
    const auto It = std::lower_bound(
        MeasureInfoArray.begin(), MeasureInfoArray.end(), AIndex,
        [](const TrecZvk4MeasureInfoItem& m, int v) { return m.BasicIndexRange.GetEndIndex() < v; });
    // The search only compares range ends, so an index in a gap between measures lands on the
    // measure after it. With ranges 0..4 and 7..9, index 5 finds the second one, and the Include
    // test turns that into -1.
    if (It == MeasureInfoArray.end() || !It->BasicIndexRange.Include(AIndex))
        return -1;
    return int(It - MeasureInfoArray.begin());
}

int TrecZvk4AttachBranchData::Measure_GetRightBarline(int AMeasureIndex) const
{
    if (AMeasureIndex < 0 || AMeasureIndex >= GetMeasureCount())
        return -1;
    // A measure's range includes its closing barline, so only the last symbol needs a look; a
    // measure that ends on something else gives -1.
    const int Last = MeasureInfoArray[AMeasureIndex].BasicIndexRange.GetEndIndex();
    return Basic_IsBarline(Last) ? Last : -1;
}

float TrecZvk4AttachBranchData::GetBeatPos_Before(int ABasicIndex) const
{
    const TZvk4Symbol* s = Basic_GetSymbol(ABasicIndex);
    // A missing symbol also gives 0, so the result alone does not tell it from the start of a
    // measure.
    return s ? s->CalcInfo.DV.DVSumWithinMeasure_Before : 0.0f;
}

int TrecZvk4AttachBranchData::Basic_FindNote_FromMeasureAndDV(int AMeasureIndex, float ADVPosWithinMeasure,
                                                              int& RightLineIndex) const
{
    // Set first, so that a bad measure index leaves no old dash index with the caller.
    RightLineIndex = -1;
    if (AMeasureIndex < 0 || AMeasureIndex >= GetMeasureCount())
        return -1;
    return TZvk4VoiceSymbols(Buf_Basic, Buf_Attach)
        .FindNote_FromMeasureAndDV(MeasureInfoArray[AMeasureIndex].BasicIndexRange, ADVPosWithinMeasure,
                                   RightLineIndex);
}

float TrecZvk4AttachBranchData::GetTotalDuration(const TQXRange& ABasicIndexRange) const
{
    // A range that reaches outside the voice is refused with 0 and not clipped to the part that
    // exists.
    if (!Basic_CheckIndex(ABasicIndexRange))
        return 0.0f;
    float Sum = 0.0f;
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
        if (Basic_IsNote(i))
            Sum += Buf_Basic[std::size_t(i)]->GetDV();
    return Sum;
}

float TrecZvk4AttachBranchData::GetNoteDurationWithTie(int ANote, int& EndNote) const
{
    // EndNote starts as the note itself, so the caller can go on from it even when there is no
    // tie. GetPlayInfo resumes one past EndNote, so notes joined by ties become one play item.
    EndNote = ANote;
    if (!Basic_IsNote(ANote))
        return 0.0f;
    int TieEnd = -1;
    if (FindTieArc(ANote, TieEnd, -1))
        EndNote = TieEnd;
    // Adds up the notes from the first to the last of the tie chain: notes of 1 and 2 beats tied
    // over a barline give 3.
    return GetTotalDuration(TQXRange::Create2(ANote, EndNote));
}

// Follows ties from note to note and reports where the chain ends. Ties 2 to 4 and 4 to 6 starting
// from 2 give 6; with EndIndex 5 the second is passed over and the result is 4. A negative
// EndIndex sets no limit.
bool TrecZvk4AttachBranchData::FindTieArc(int TieArc_Start, int& TieArc_End, int EndIndex) const
{
    TieArc_End = -1;
    if (!Basic_IsNote(TieArc_Start))
        return false;
    int Current = TieArc_Start;
    for (;;)
    {
        // Stays -1 when no suitable tie starts here, which ends the loop through the comparison
        // with Current below.
        int Next = -1;
        for (int k : ArcInfoArray_GetArcArray_StartsFrom(Current))
        {
            const TrecZvk4ArcInfoItem& Arc = ArcInfoArray[k];
            const int e = Arc.BasicIndexRange.GetEndIndex();
            // Slurs and tuplets may start on the same note, so the arcs are tried in turn until a
            // tie within the limit turns up.
            if (Arc.bTie && (EndIndex < 0 || e <= EndIndex))
            {
                Next = e;
                break;
            }
        }
        // Arc ranges run forwards; anything else would never end.
        if (Next <= Current)
            break;
        Current = Next;
        TieArc_End = Current;
    }
    // Set only after at least one tie was followed, so it doubles as the success flag.
    return TieArc_End >= 0;
}

bool TrecZvk4AttachBranchData::_IsAtFullBeatPos(const TrecZvk4Meter& AMeter, float ADVSumWithinMeasure)
{
    return TZvk4VoiceSymbols::IsAtFullBeatPos(AMeter, ADVSumWithinMeasure);
}

void TrecZvk4AttachBranchData::GetWidthInfo(float& Width_Total, float& Width_Left, float& Width_Middle,
                                            float& Width_Right) const
{
    Width_Total = Width_Left = Width_Middle = Width_Right = 0.0f;
    const TZvk4Symbol* First = Basic_GetSymbol(0);
    const TZvk4Symbol* Last = Basic_GetSymbol(Basic_GetLast());
    if (!First || !Last)
        return;
    Width_Left = First->LeftWidth();
    // Measured between the two symbol positions, so a voice of one symbol has a middle of 0 and
    // only its left and right widths count.
    Width_Middle = Last->Pos().X - First->Pos().X;
    Width_Right = Last->RightWidth();
    Width_Total = Width_Left + Width_Middle + Width_Right;
}

void TrecZvk4AttachBranchData::ForCheck_GetInfo(float& FirstNotePosX, float& FirstMeasureTotalDuration,
                                                bool& HasBarlineAtEndOfFirstMeasure) const
{
    FirstNotePosX = GetPosX_FirstNote();
    FirstMeasureTotalDuration = 0.0f;
    HasBarlineAtEndOfFirstMeasure = false;
    for (int i = 0; i < Basic_GetCount(); ++i)
    {
        // A barline closes the measure only once some duration has been summed, so an opening
        // barline is passed over. Barline, 1 beat, 1 beat, barline gives 2 and true; without a
        // closing barline the sum runs to the end of the voice and the flag stays false.
        if (Basic_IsBarline(i) && FirstMeasureTotalDuration != 0.0f)
        {
            HasBarlineAtEndOfFirstMeasure = true;
            return;
        }
        if (Basic_IsNote(i))
            FirstMeasureTotalDuration += Buf_Basic[std::size_t(i)]->GetDV();
    }
}

bool TrecZvk4AttachBranchData::StartsWithKuoHao() const
{
    // One barline before the opening marker is tolerated, as one after the closing marker is in
    // EndsWithKuoHao.
    const int First = Basic_IsBarline(0) ? 1 : 0;
    return Basic_IsAccompMarker_Start(First);
}

bool TrecZvk4AttachBranchData::EndsWithKuoHao() const
{
    const int Last = Basic_GetLast();
    return Basic_IsAccompMarker_End(Basic_IsBarline(Last) ? Last - 1 : Last);
}

bool TrecZvk4AttachBranchData::GetInfo_AccompMarkerOfTwoSides(bool& bWithLeft, bool& bLeftIsHide, bool& bWithRight,
                                                              bool& bRightIsHide) const
{
    // Unlike StartsWithKuoHao, this skips no barline: the marker has to be the very first symbol,
    // and the right one the very last.
    bWithLeft = Basic_IsAccompMarker_Start(0);
    bWithRight = Basic_IsEmpty() ? false : Basic_IsAccompMarker_End(Basic_GetLast());
    // The symbol is dereferenced only when the marker was found, which proves that it exists.
    bLeftIsHide = bWithLeft && Basic_GetSymbol(0)->HideLevel().bHideNonNote();
    bRightIsHide = bWithRight && Basic_GetSymbol(Basic_GetLast())->HideLevel().bHideNonNote();
    return true;
}

// --- arcs ----------------------------------------------------------------------------------------

int TrecZvk4AttachBranchData::ArcInfoArray_BasicIndexOf(int BasicIndex1, int BasicIndex2) const
{
    TQXRange r;
    r.Initialize2_Any(BasicIndex1, BasicIndex2);
    return TZvk4VoiceSymbols::ArcInfoArray_BasicIndexOf(ArcInfoArray, r);
}

bool TrecZvk4AttachBranchData::ArcInfoArray_CanAddArc(int BasicIndex1, int BasicIndex2) const
{
    return TZvk4VoiceSymbols::ArcInfoArray_CanAddArc(ArcInfoArray, BasicIndex1, BasicIndex2);
}

QList<int> TrecZvk4AttachBranchData::ArcInfoArray_GetArcArray_StartsFrom(int ABasicIndex) const
{
    if (!Basic_CheckIndex(ABasicIndex))
        return {};
    // The table of arcs by start is trusted only while both the arc count and the symbol count
    // match; otherwise the arcs are scanned, giving their indexes in rising order.
    if (FArcIndexSize == ArcInfoArray.size() && FArcIndexesByStart.size() == Buf_Basic.size())
        return FArcIndexesByStart[std::size_t(ABasicIndex)];
    QList<int> Result;
    for (int k = 0; k < ArcInfoArray.size(); ++k)
        if (ArcInfoArray[k].BasicIndexRange.StartIndex == ABasicIndex)
            Result.append(k);
    return Result;
}

QList<int> TrecZvk4AttachBranchData::ArcInfoArray_WithinBasicIndexRange(const TQXRange& ABasicIndexRange) const
{
    QList<int> Result;
    if (ABasicIndexRange.IsInvalidOrEmpty())
        return Result;
    const auto Inside = [&](const TQXRange& a) {
        // An arc spanning exactly the given range is left out. For the range 2..6, the arc 2..4 is
        // inside, while 2..6 and 5..7 are not.
        return !a.IsInvalidOrEmpty() && !(a.StartIndex == ABasicIndexRange.StartIndex && a.Length == ABasicIndexRange.Length)
            && a.StartIndex >= ABasicIndexRange.StartIndex && a.GetEndIndex() <= ABasicIndexRange.GetEndIndex();
    };
    if (FArcIndexSize == ArcInfoArray.size() && FArcIndexesByStart.size() == Buf_Basic.size())
    {
        // The arcs inside start inside: look them up by start.
        const int Last = std::min(ABasicIndexRange.GetEndIndex(), Basic_GetLast());
        // The bounds are clipped to the voice because b indexes the table directly.
        for (int b = std::max(ABasicIndexRange.StartIndex, 0); b <= Last; ++b)
            for (int k : FArcIndexesByStart[std::size_t(b)])
                if (Inside(ArcInfoArray[k].BasicIndexRange))
                    Result.append(k);
        // The lookup collects arcs by starting symbol; sorting puts them in the order of their
        // indexes, the same as the scan below yields.
        std::sort(Result.begin(), Result.end());
        return Result;
    }
    for (int k = 0; k < ArcInfoArray.size(); ++k)
        if (Inside(ArcInfoArray[k].BasicIndexRange))
            Result.append(k);
    return Result;
}

// --- attachments and lyrics ------------------------------------------------------------------------

TZvk4Symbol* TrecZvk4AttachBranchData::Attach_GetSymbol(int AIndex) const
{
    return Attach_CheckIndex(AIndex) ? Buf_Attach[std::size_t(AIndex)].get() : nullptr;
}

int TrecZvk4AttachBranchData::Attach_GetBasicIndex(int AIndex) const
{
    const TZvk4Symbol* s = Attach_GetSymbol(AIndex);
    return s ? s->GetBasicIndex() : -1;
}

TZvk4Symbol* TrecZvk4AttachBranchData::Attach_GetBasicSymbol(int AIndex) const
{
    // An attachment that does not exist gives basic index -1, which comes out as a null symbol.
    return Basic_GetSymbol(Attach_GetBasicIndex(AIndex));
}

bool TrecZvk4AttachBranchData::Attach_IsLyric(int AIndex) const
{
    const TZvk4Symbol* s = Attach_GetSymbol(AIndex);
    return s && s->IsLyric();
}

int TrecZvk4AttachBranchData::Lyric_FindBasicIndexWithLyric(int AFrom, bool bBackward) const
{
    // A backward search from before the first symbol has nothing to look at; a negative start is
    // passed on only when searching forwards.
    if (bBackward && AFrom < 0)
        return -1;
    return TZvk4VoiceLayout(Buf_Basic, Buf_Attach).Lyric_FindBasicIndexWithLyric(AFrom, bBackward);
}

TQXRange TrecZvk4AttachBranchData::Lyric_GetAttachIndexRange() const
{
    return TZvk4VoiceSymbols(Buf_Basic, Buf_Attach).Lyric_GetAttachIndexRange();
}

int TrecZvk4AttachBranchData::Lyric_GetVerseBufferIndexFromAttachIndex(int ALyric) const
{
    const TZvk4Symbol* s = Attach_GetSymbol(ALyric);
    // The kind of text record is tested before its verse index is read, since that index has a
    // meaning only for section lyrics.
    if (!s || !s->IsLyric() || s->CalcInfo.SymbolABCTextInfo.aType != spwabtSectionLyrics)
        return -1;
    return s->CalcInfo.SymbolABCTextInfo.SectionLyrics_VerseBufferIndex();
}
