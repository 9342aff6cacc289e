/*
 * Lays out one voice horizontally and works out the underlines that join its notes and its lyrics.
 * AutoSetAWCoef gives the basic symbols their width coefficients,
 * UpdateAllBasicSymbolsHorzPosFromAW sums the resulting advances into positions, and
 * UpdateAllAttachSymbolsPos hangs the attached symbols on those positions, so they run in that
 * order. Lyric_CheckAllOcupy changes advances but not positions, so positions have to be summed
 * again after it returns true. The underline functions first split an index range into groups by
 * beat and connection setting, then turn the groups into rectangles from the current note
 * positions, so they need a finished placement.
 */
#include "layout/TZvk4VoiceLayout.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4SymbolLyric.h"
#include "symbols/TZvk4SymbolNote.h"
#include "symbols/TrecZvk4HorzSpacingInfoForGetAW.h"

#include <algorithm>
#include <cmath>

namespace {

// --- spacing ---

// A gap before a note with an accidental or grace notes is narrowed.
float LeftExtraGap(const TrecZvk4HorzSpacingInfoForGetAW& I, float AGap)
{
    return I.NextSymbol_bWithLeftExtra ? AGap * 0.6f : AGap;
}

// A quarter note with a locked coefficient does not count, and neither does null, so the caller
// can pass the missing neighbour of the first symbol.
bool IsQuarterNote(const TZvk4Symbol* S)
{
    return S && S->IsNote() && !S->AWCoefIsLocked() && S->GetDuration() == sd4th;
}

// c0 + (c - c0) x q for the pair (S, its successor).
void PullTowardsNoGap(TZvk4Symbol* S, const TZvk4Symbol* ANext, float q)
{
    // Scales only the part of the coefficient above the no-gap value c0. With c0 = 1.0 and a
    // coefficient of 1.5, q = 0.2 gives 1.1 and q = 1.2 gives 1.6, so a q above 1 widens the gap.
    TrecZvk4HorzSpacingInfoForGetAW I;
    I.InitializeFromSymbol(S, ANext);
    const float c0 = I.GetAWCoefForNoGap();
    S->SetAWCoef(c0 + (S->AWCoef() - c0) * q);
}

float HalfRightLineWidth(const TrecZvk4NoteStyleIndex& AStyle)
{
    const PZvk4PureNoteStyle s = AStyle.GetStylePtr();
    return s ? s->GetRightLineWidth() / 2 : 0.0f;
}

// --- underlines ---

constexpr int cUnderlineLevelCount = 4;

// The static_cast is valid only because IsNote is tested first. Null passes through as null, which
// lets the callers wrap a symbol lookup without a check of their own.
TZvk4SymbolNote* AsNote(TZvk4Symbol* ASymbol)
{
    return ASymbol && ASymbol->IsNote() ? static_cast<TZvk4SymbolNote*>(ASymbol) : nullptr;
}

// A note whose underlines are drawn.
bool ShowsUnderline(const TZvk4SymbolNote* ANote)
{
    return ANote && ANote->WithUnderline() && !ANote->HideLevel().bHideUnderline();
}

bool MarkersBreak()
{
    return DocOptions_Current().Param_Accomp.bAccompMarkerBreakUnderline;
}

// The level's underline at the note's place; empty when the note has no such level or hides it.
TGPRectF LevelRect(const TZvk4SymbolNote* ANote, int ALevel)
{
    // This test also covers a null note, so callers may hand over the result of a failed neighbour
    // search and get an empty rectangle. The bounds are relative to the note; its position is
    // added below.
    if (!ShowsUnderline(ANote))
        return TGPRectF();
    TGPRectF r = ANote->SymbolRec.MainNote.GetBounds_Underline(ALevel);
    if (r.Width <= 0.0f || r.Height <= 0.0f)
        return TGPRectF();
    r.X += ANote->Pos().X;
    r.Y += ANote->Pos().Y;
    return r;
}

bool IsEmptyRect(const TGPRectF& R)
{
    return R.Width <= 0.0f || R.Height <= 0.0f;
}

void Unite(TGPRectF& R, const TGPRectF& A)
{
    // An empty R is replaced, not merged: a default rectangle sits at the origin and would stretch
    // the union back to 0, 0. A itself must not be empty, which the caller tests beforehand.
    if (IsEmptyRect(R))
    {
        R = A;
        return;
    }
    const float l = std::min(R.X, A.X);
    const float t = std::min(R.Y, A.Y);
    const float r = std::max(R.GetRight(), A.GetRight());
    const float b = std::max(R.GetBottom(), A.GetBottom());
    R = TGPRectF(l, t, r - l, b - t);
}

} // namespace

bool TZvk4VoiceLayout::Basic_CheckIndex(const TQXRange& AIndexRange) const
{
    // Testing the two ends is enough because a range is contiguous. The empty case goes first,
    // since an empty range has no end index worth testing.
    return !AIndexRange.IsInvalidOrEmpty() && Basic_CheckIndex(AIndexRange.StartIndex)
        && Basic_CheckIndex(AIndexRange.GetEndIndex());
}

TZvk4Symbol* TZvk4VoiceLayout::Attach_GetSymbol(int AIndex) const
{
    return AIndex >= 0 && std::size_t(AIndex) < FAttach.size() ? FAttach[std::size_t(AIndex)].get() : nullptr;
}

bool TZvk4VoiceLayout::Basic_IsNote(int AIndex) const
{
    const TZvk4Symbol* s = Basic_GetSymbol(AIndex);
    return s && s->IsNote();
}

bool TZvk4VoiceLayout::Basic_IsAccompMarker(int AIndex) const
{
    const TZvk4Symbol* s = Basic_GetSymbol(AIndex);
    return s && s->IsAccompMarker();
}

// --- spacing -------------------------------------------------------------------------------------

float TZvk4VoiceLayout::GetAWCoefFromDV(float ADV)
{
    return DocOptions_Current().Param_HorzSpacing_AW.GetAWCoef(ADV);
}

// Coefficients are in units of the digit width. G is the value at which the pair has no gap and D
// the value the duration asks for, 0 for anything but a note. The branches choose which gap is
// added to G and whether D may raise the result; an invalid pair or a return gets 0.
float TZvk4VoiceLayout::AutoGetAWCoef(const TrecZvk4HorzSpacingInfoForGetAW& I)
{
    if (I.IsInvalid() || I.ThisSymbolIsReturn())
        return 0.0f;
    const TrecZvk4DocOptions& o = DocOptions_Current();
    const TrecZvk4DocOptionsParam_HorzSpacing_MinGapCoef& Gap = o.Param_HorzSpacing_Gap;
    const bool bLinear = o.Param_HorzSpacing_AW.IsFullLinear();
    const float G = I.GetAWCoefForNoGap();
    const float D = I.ThisSymbolIsNote() ? GetAWCoefFromDV(I.ThisSymbol_DV) : 0.0f;

    // With no successor there is nothing to keep a gap from, so no gap option is applied here.
    if (I.ThisSymbolIsLastSymbol())
        return I.ThisSymbolIsNote() ? std::max(G, D) : G;

    if (I.ThisSymbolIsNote())
    {
        if (I.NextSymbolIsNote())
        {
            const float g = LeftExtraGap(I, Gap.Note_Note);
            float r;
            if (I.ThisSymbol_WithRightlineAndRightlineSpacingIsNotLocked && I.ThisSymbol_DigitWidth > 0.0f)
            {
                const int n = Duration_GetRightLineCount(I.ThisSymbol_Duration);
                const float W = float(n + 1)
                                * (g * I.ThisSymbol_DigitWidth + HalfRightLineWidth(I.ThisSymbol_NoteStyleIndex)
                                   + I.NextSymbol_LeftWidth);
                r = std::max(G, W / I.ThisSymbol_DigitWidth);
                // For a note spaced by its right lines the duration counts only in full linear
                // mode; otherwise the cells alone set the width, apart from the beat gaps below.
                if (bLinear)
                    r = std::max(r, D);
            }
            else
                r = std::max(G + g, D);
            // Outside linear mode the beat sets a further minimum: one gap at a full beat, another
            // inside a beat when the next note has no underline. Both can only raise r, and the
            // full beat case takes precedence.
            if (!bLinear)
            {
                if (I.bAtFullBeat())
                    r = std::max(r, G + LeftExtraGap(I, Gap.Note_Note_FullBeat));
                else if (!I.NextIsWithUnderline())
                    r = std::max(r, G + LeftExtraGap(I, Gap.Note_Note_NonFullBeat_To4th));
            }
            return r;
        }
        if (I.NextSymbolIsBarline())
        {
            if (bLinear)
                return std::max(G, D);
            const float T = G + Gap.Note_Barline;
            // With a fixed barline gap, a note without right lines takes exactly T, so a long
            // duration does not push the barline away. In the other cases T is only the minimum
            // and D may exceed it.
            if (I.IsWithRightLine() || !Gap.bNoteBarlineGapIsFixed)
                return std::max(T, D);
            return T;
        }
        // Before other symbols the duration is ignored unless the note has right lines or an
        // accompaniment marker follows.
        const float r = G + Gap.Note_Other;
        if (I.IsWithRightLine() || I.NextSymbol_Type == sbstAccompMarker)
            return std::max(r, D);
        return r;
    }
    // The gap after a barline comes from the same option as the one before it, narrowed when the
    // next note has something on its left.
    if (I.ThisSymbol_Type == sbstBarline)
        return I.NextSymbolIsNote() ? G + LeftExtraGap(I, Gap.Note_Barline) : G + Gap.Note_Other;
    return G + Gap.Note_Other;
}

void TZvk4VoiceLayout::AutoSetAWCoef() const
{
    const TrecZvk4DocOptions& o = DocOptions_Current();
    const bool bLinear = o.Param_HorzSpacing_AW.IsFullLinear();
    const bool bCompact = o.Param_HorzSpacing_Gap.bCompactAccompMarkerGapX;
    const int n = Basic_GetCount();
    // The pass runs left to right, but a marker also rewrites the coefficient of the symbol before
    // it. That is harmless for the order, as the previous symbol has had its turn and is not
    // visited again.
    for (int i = 0; i < n; ++i)
    {
        TZvk4Symbol* S = FBasic[std::size_t(i)].get();
        if (!S)
            continue;
        TZvk4Symbol* Prev = i > 0 ? FBasic[std::size_t(i - 1)].get() : nullptr;
        const TZvk4Symbol* Next = Basic_GetSymbol(i + 1);
        if (S->AWCoefIsLocked())
        {
            // Set again so that a note re-spaces its dashes.
            S->SetAWCoef(S->AWCoef());
            continue;
        }
        TrecZvk4HorzSpacingInfoForGetAW I;
        I.InitializeFromSymbol(S, Next);
        S->SetAWCoef(AutoGetAWCoef(I));
        // In full linear mode the markers keep their plain coefficient and pull no neighbour
        // towards them.
        if (bLinear || !S->IsAccompMarker())
            continue;

        const bool bPrevNote = Prev && Prev->IsNote() && !Prev->AWCoefIsLocked();
        const bool bP4 = IsQuarterNote(Prev);
        const bool bNextNote = Next && Next->IsNote();
        if (S->IsAccompMarker_Right())
        {
            // A right marker is drawn close to the note before it. If that note is a quarter with
            // no-gap value 1.0 and automatic value 1.5, it drops to 1.1, and the gap after the
            // marker grows by the factor 1.2 to make up for it. The previous coefficient is
            // computed afresh, so the pull starts from the automatic value.
            if (bPrevNote)
            {
                TrecZvk4HorzSpacingInfoForGetAW P;
                P.InitializeFromSymbol(Prev, S);
                Prev->SetAWCoef(AutoGetAWCoef(P));
                PullTowardsNoGap(Prev, S, bCompact ? 0.1f : (bP4 ? 0.2f : 0.3f));
            }
            if (bNextNote)
                PullTowardsNoGap(S, Next, bCompact ? 0.1f : (bP4 ? 1.2f : 0.6f));
        }
        else if (S->IsAccompMarker_Left())
        {
            // A left marker mirrors this: it keeps 0.6 of the gap before it and 0.3 of the gap
            // after it, so it sits nearer the note that follows. Compact mode uses 0.1 on both
            // sides.
            if (bPrevNote)
            {
                TrecZvk4HorzSpacingInfoForGetAW P;
                P.InitializeFromSymbol(Prev, S);
                Prev->SetAWCoef(AutoGetAWCoef(P));
                PullTowardsNoGap(Prev, S, bCompact ? 0.1f : 0.6f);
            }
            if (bNextNote)
                PullTowardsNoGap(S, Next, bCompact ? 0.1f : 0.3f);
        }
    }
}

void TZvk4VoiceLayout::GetAllSymbolBoundsInfo() const
{
    // Lyrics widen a symbol's total bounds vertically only.
    for (const auto& S : FBasic)
        if (S)
            S->CalcInfo.Update_Bounds_Total(false, S->IsReturn());
}

void TZvk4VoiceLayout::UpdateAllBasicSymbolsHorzPosFromAW(const TGPPointF& AFirstSymbolRefPt) const
{
    // Summed in double so that a long score keeps the small advances of its last symbols; an
    // advance that is not finite adds nothing.
    double x = AFirstSymbolRefPt.X;
    for (const auto& S : FBasic)
    {
        if (!S)
            continue;
        // A symbol is placed before its own advance is added. Starting at 10 with advances 3, NaN
        // and 4, the three symbols land at 10, 13 and 13.
        S->SetPos(TGPPointF(float(x), AFirstSymbolRefPt.Y));
        const float w = S->AW();
        if (std::isfinite(w))
            x += double(w);
    }
}

void TZvk4VoiceLayout::UpdateAllAttachSymbolsPos() const
{
    for (const auto& A : FAttach)
    {
        if (!A)
            continue;
        const TZvk4Symbol* B = Basic_GetSymbol(A->GetBasicIndex());
        if (!B)
            continue;
        // The offset is added to the current place of the basic symbol, so the basic positions
        // must be up to date. An attached symbol whose basic symbol is not found has already been
        // skipped and keeps its old position.
        const TGPPointF& Off = A->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx;
        A->SetPos(TGPPointF(B->Pos().X + Off.X, B->Pos().Y + Off.Y));
    }
}

void TZvk4VoiceLayout::GetBasicTopAndBottom(const TQXRange& ABasicIndexRange, float& ATop, float& ABottom) const
{
    // Both values start at 0 and so take in the zero line: bounds from 2 to 5 give 0 and 5, not 2
    // and 5. An invalid range leaves both at 0.
    ATop = 0.0f;
    ABottom = 0.0f;
    if (!Basic_CheckIndex(ABasicIndexRange))
        return;
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
    {
        TZvk4Symbol* s = Basic_GetSymbol(i);
        if (!s)
            continue;
        const TGPRectF b = s->Bounds();
        ATop = std::min(ATop, b.Y);
        ABottom = std::max(ABottom, b.GetBottom());
    }
}

float TZvk4VoiceLayout::FirstLyricLineOffset(float ABasicBottom)
{
    const TrecZvk4DocOptions& Options = DocOptions_Current();
    const float Gap = CoefToWorld_Y(Options.Param_VertSpacing.GapCoef_Score_Lyric);
    // With a gap of 3 and a basic bottom of 2, the first lyric line is 3 from the baseline in the
    // relative mode and 5 otherwise.
    return Options.bFirstLineLyricGapYIsRelToBaseline ? Gap : Gap + ABasicBottom;
}

// --- room for lyrics -------------------------------------------------------------------------------

int TZvk4VoiceLayout::Lyric_FindBasicIndexWithLyric(int AFrom, bool bBackward) const
{
    const int Last = Basic_GetCount() - 1;
    // The symbol at AFrom is itself a candidate in both directions. A start beyond either end is
    // clamped or ends the search with -1.
    if (bBackward)
    {
        for (int b = std::min(AFrom, Last); b >= 0; --b)
            if (FBasic[std::size_t(b)] && FBasic[std::size_t(b)]->WithLyric())
                return b;
        return -1;
    }
    for (int b = std::max(0, AFrom); b <= Last; ++b)
        if (FBasic[std::size_t(b)] && FBasic[std::size_t(b)]->WithLyric())
            return b;
    return -1;
}

// Compares the distance two neighbouring lyric notes need with the distance they have.
// ABasicIndexNext_WithLyric is set even when the result is false, because Lyric_CheckAllOcupy
// steps on with it; -1 means no further lyric. A negative Delta_AW is spare room.
bool TZvk4VoiceLayout::Lyric_CheckOcupy(int ABasicIndexFrom_WithLyric, int& ABasicIndexNext_WithLyric,
                                        float& Delta_AW) const
{
    Delta_AW = 0.0f;
    ABasicIndexNext_WithLyric = -1;
    const TZvk4Symbol* From = Basic_GetSymbol(ABasicIndexFrom_WithLyric);
    if (!From || !From->WithLyric())
        return false;
    ABasicIndexNext_WithLyric = Lyric_FindBasicIndexWithLyric(ABasicIndexFrom_WithLyric + 1, false);
    const TZvk4Symbol* Next = Basic_GetSymbol(ABasicIndexNext_WithLyric);
    if (!Next || !Next->WithLyric())
        return false;

    // One English lyric under either note is enough to use the larger of the two gaps for the
    // pair.
    bool bEnglish = false;
    for (const TZvk4Symbol* S : {From, Next})
        for (const std::int32_t a : S->CalcInfo.AttachmentsInfo.Lyrics.AttachIndexArray)
            if (const auto* L = dynamic_cast<const TZvk4SymbolLyric*>(Attach_GetSymbol(a)); L && L->IsEnglishLyric())
                bEnglish = true;
    const TrecZvk4DocOptionsParam_Lyric& P = DocOptions_Current().Param_Lyric;
    const float Gap = bEnglish ? std::max(P.GapBetweenLyrics, P.GapBetweenEnglishLyrics) : P.GapBetweenLyrics;

    // The distance wanted between the reference points of the two symbols. With gap 1, a right
    // edge at 4 and a next left edge at -3, it is 8; if the advances between them add up to 6,
    // Delta_AW is 2.
    const float Needed = Gap + From->GetLyricBounds().GetRight() - Next->GetLyricBounds().GetLeft();
    float Present = 0.0f;
    // The advance of From counts and that of Next does not, as the sum is the distance from the
    // one place to the other.
    for (int i = ABasicIndexFrom_WithLyric; i < ABasicIndexNext_WithLyric; ++i)
        if (const TZvk4Symbol* S = Basic_GetSymbol(i))
            Present += S->AW();
    Delta_AW = Needed - Present;
    // The small tolerance keeps float rounding from being taken for an overlap and widening the
    // symbols again on a later pass.
    return Delta_AW > 0.01f;
}

bool TZvk4VoiceLayout::Lyric_CheckAllOcupy() const
{
    // Widen the symbol before each lyric note where the lyrics of two notes would touch.
    bool Result = false;
    int From = Lyric_FindBasicIndexWithLyric(0, false);
    while (From >= 0 && From < Basic_GetCount())
    {
        int Next = -1;
        float Delta = 0.0f;
        // The room is added to the symbol directly before Next, which is From itself when the two
        // are adjacent. Only Next and what follows move, so pairs already handled stay correct. A
        // locked symbol is not widened.
        if (Lyric_CheckOcupy(From, Next, Delta))
            if (TZvk4Symbol* S = Basic_GetSymbol(Next - 1); S && !S->AWCoefIsLocked())
            {
                S->SetAW(S->AW() + Delta);
                Result = true;
            }
        From = Next;
    }
    return Result;
}

// --- underline connections -------------------------------------------------------------------------

int TZvk4VoiceLayout::UnderlineConnect_GetPartner(int i, int ALast) const
{
    // Finds the note that the underline of note i can run on to: i + 1, or i + 2 across a single
    // marker. Two markers in a row, a barline or the end of the range give -1.
    if (!ShowsUnderline(AsNote(Basic_GetSymbol(i))) || i + 1 > ALast)
        return -1;
    int Next = i + 1;
    if (!Basic_IsNote(Next))
    {
        // A marker between two notes keeps them joined unless markers break underlines.
        if (!Basic_IsAccompMarker(Next) || MarkersBreak() || Next + 1 > ALast || !Basic_IsNote(Next + 1))
            return -1;
        ++Next;
    }
    return ShowsUnderline(AsNote(Basic_GetSymbol(Next))) ? Next : -1;
}

bool TZvk4VoiceLayout::UnderlineConnect_GetAutoStatus(int i, int ALast) const
{
    const TZvk4SymbolNote* n = AsNote(Basic_GetSymbol(i));
    // A beat boundary after the note ends the connection even when a partner exists.
    return n && !n->CalcInfo.DV.bAtFullBeat_After && UnderlineConnect_GetPartner(i, ALast) >= 0;
}

bool TZvk4VoiceLayout::UnderlineConnect_GetStatus(int i, int ALast) const
{
    const TZvk4SymbolNote* n = AsNote(Basic_GetSymbol(i));
    if (!n)
        return false;
    // An explicit setting wins over beats and partners. A note set to always connect therefore
    // reports true even as the last of the range, so callers must handle the range end themselves.
    if (n->UnderlineConnectType() != ulctAuto)
        return n->UnderlineConnectType() == ulctAlwaysConnect;
    return UnderlineConnect_GetAutoStatus(i, ALast);
}

void TZvk4VoiceLayout::UnderlineConnect_Update(const TQXRange& ABasicIndexRange) const
{
    if (!Basic_CheckIndex(ABasicIndexRange))
        return;
    // The end of the range is passed as the limit, so an automatic connection never reaches past
    // it: updating a shorter range can switch off the flag of its last note.
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
        if (TZvk4SymbolNote* n = AsNote(Basic_GetSymbol(i)))
            n->SymbolRec.Options.bUnderlineConnection = UnderlineConnect_GetStatus(i, ABasicIndexRange.GetEndIndex());
}

// Splits the range into groups of notes that share an underline, in index order and without
// overlap. For four underlined notes 0 to 3 with a beat ending after 1 and after 3, the result is
// 0-1 and 2-3. A single underlined note without a partner forms a group of one.
QList<TQXRange> TZvk4VoiceLayout::UnderlineConnect_GetInfoArray(const TQXRange& ABasicIndexRange) const
{
    QList<TQXRange> Result;
    if (!Basic_CheckIndex(ABasicIndexRange))
        return Result;
    const int Last = ABasicIndexRange.GetEndIndex();
    const bool bBreak = MarkersBreak();
    int G = -1; // start of the open group
    auto Emit = [&](int AEnd) {
        Result.append(TQXRange::Create2(G, AEnd));
        G = -1;
    };
    int i = ABasicIndexRange.StartIndex;
    while (i <= Last)
    {
        // A marker inside a beat is stepped over when markers do not break underlines.
        if (!bBreak && Basic_IsAccompMarker(i) && i + 1 <= Last)
        {
            const TZvk4SymbolNote* N = AsNote(Basic_GetSymbol(i + 1));
            if (N && N->WithUnderline())
            {
                // The group opens at the note, not at the marker before it. A marker inside an
                // open group stays within its index range, so users of the groups have to skip
                // non-notes.
                if (G < 0 && !N->HideLevel().bHideUnderline())
                    G = i + 1;
                if (G >= 0 && !UnderlineConnect_GetStatus(i + 1, Last))
                    Emit(i + 1);
                // Marker and note are consumed together, since the note has just been dealt with
                // here.
                i += 2;
                continue;
            }
        }
        TZvk4Symbol* s = Basic_GetSymbol(i);
        const TZvk4SymbolNote* n = AsNote(s);
        if (G < 0 && ShowsUnderline(n))
            G = i;
        else if (G >= 0 && !n)
        {
            // A symbol that is not a note closes the group at the index before it and belongs to
            // no group.
            Emit(i - 1);
            ++i;
            continue;
        }
        if (G >= 0 && (!UnderlineConnect_GetStatus(i, Last) || i == Last))
            Emit(i);
        ++i;
    }
    // Only the marker step above can leave a group open here: when its note is the last of the
    // range and is set to always connect.
    if (G >= 0)
        Emit(Last);
    return Result;
}

// Builds the rectangles level by level and, within a level, group by group. A note without the
// level splits the group: for notes with 1, 2 and 2 underlines, the first level gives one run over
// all three and the second a run over the last two. ASearchRange limits how far a run may reach
// for a neighbouring note outside its group.
QList<TGPRectF> TZvk4VoiceLayout::UnderlineConnect_GetRectArray(const TQXRange& ABasicIndexRange,
                                                                const TQXRange& ASearchRange, bool bHighlighted) const
{
    QList<TGPRectF> Result;
    if (FBasic.empty() || !Basic_CheckIndex(ABasicIndexRange))
        return Result;
    const QList<TQXRange> Groups = UnderlineConnect_GetInfoArray(ABasicIndexRange);
    const bool bKeep = ApplicationOptions_Current().General.bUnderlineKeepConnectAsPossible;
    const bool bBreak = MarkersBreak();
    const TQXRange& Search = ASearchRange;

    // The next (or previous) note from AFrom within the search range; -1 when a marker that
    // breaks the reach comes first or there is none.
    auto Neighbour = [&](int AFrom, int AStep, const TZvk4SymbolNote* AGroupEnd) {
        // Markers stop the search only when they break underlines, the group end connects
        // automatically and the underlines are not the highlighted ones. Other symbols, such as
        // barlines, are passed over.
        for (int j = AFrom + AStep; j >= Search.StartIndex && j <= Search.GetEndIndex(); j += AStep)
        {
            if (Basic_IsNote(j))
                return j;
            if (Basic_IsAccompMarker(j) && !bHighlighted && bBreak && AGroupEnd->UnderlineConnectTypeIsAuto())
                return -1;
        }
        return -1;
    };

    for (int Level = 0; Level < cUnderlineLevelCount; ++Level)
        for (const TQXRange& g : Groups)
        {
            const int First = g.StartIndex;
            const int LastNote = g.GetEndIndex();
            TGPRectF Run;
            bool bRunHasFirst = false;
            const int RangeLast = ABasicIndexRange.GetEndIndex();
            auto AutoOrConnected = [&](const TZvk4SymbolNote* ANote, int AIndex) {
                return ANote->UnderlineConnectTypeIsAuto() || UnderlineConnect_GetStatus(AIndex, RangeLast);
            };
            // Finishes the current run and clears it for the next one. An empty run returns at
            // once, so the closing Emit(true) has an effect only if the run really includes the
            // last note of the group.
            auto Emit = [&](bool bLast) {
                if (IsEmptyRect(Run))
                    return;
                if (bKeep && bLast)
                {
                    const TZvk4SymbolNote* L = AsNote(Basic_GetSymbol(LastNote));
                    // Extends the run forward to the left edge of the next note's underline,
                    // unless a beat boundary lies between them. A run from 10 to 15 with the next
                    // underline at 18 gets width 8.
                    if (L && !L->CalcInfo.DV.bAtFullBeat_After && AutoOrConnected(L, LastNote))
                    {
                        const TZvk4SymbolNote* N = AsNote(Basic_GetSymbol(Neighbour(LastNote, 1, L)));
                        const TGPRectF r = LevelRect(N, Level);
                        // The next note may stand further left, for instance on another line; this
                        // test keeps the width positive.
                        if (N && !N->CalcInfo.DV.bAtFullBeat_Before && !IsEmptyRect(r) && r.X > Run.X)
                            Run.Width = r.X - Run.X;
                    }
                }
                if (bKeep && bRunHasFirst)
                {
                    const TZvk4SymbolNote* F = AsNote(Basic_GetSymbol(First));
                    if (F && !F->CalcInfo.DV.bAtFullBeat_Before)
                    {
                        const int p = Neighbour(First, -1, F);
                        const TZvk4SymbolNote* P = AsNote(Basic_GetSymbol(p));
                        // The marker test of the backward reach looks at the previous note.
                        bool bBlocked = false;
                        // Neighbour has tested the markers against the connection type of F only,
                        // so this loop repeats the test for P. A marker that breaks underlines
                        // thus blocks the reach if either note is automatic.
                        if (P && !bHighlighted && bBreak && P->UnderlineConnectTypeIsAuto())
                            for (int j = p + 1; j < First; ++j)
                                bBlocked = bBlocked || Basic_IsAccompMarker(j);
                        const TGPRectF r = LevelRect(P, Level);
                        if (P && !bBlocked && !P->CalcInfo.DV.bAtFullBeat_After
                            && AutoOrConnected(P, p) && !IsEmptyRect(r)
                            && r.GetRight() < Run.GetRight())
                        {
                            // The right edge is saved first because changing X alone would shift
                            // the whole run. A run from 10 to 15 whose previous underline ends at
                            // 7 becomes X = 7 with width 8.
                            const float Right = Run.GetRight();
                            Run.X = r.GetRight();
                            Run.Width = Right - Run.X;
                        }
                    }
                }
                Result.append(Run);
                Run = TGPRectF();
                bRunHasFirst = false;
            };
            for (int j = First; j <= LastNote; ++j)
            {
                const TZvk4SymbolNote* n = AsNote(Basic_GetSymbol(j));
                if (!n)
                    continue; // a stepped-over marker
                const TGPRectF r = LevelRect(n, Level);
                if (IsEmptyRect(r))
                {
                    Emit(false);
                    continue;
                }
                // Only a run that starts at the first note of the group may be extended backwards;
                // one that starts after a split may not.
                if (IsEmptyRect(Run))
                    bRunHasFirst = j == First;
                Unite(Run, r);
            }
            Emit(true);
        }
    return Result;
}

// Joins the underlines of consecutive lyrics of one verse within a beat. Result and ColorArray are
// filled in step, one colour for each rectangle, and both are empty when a range is invalid.
QList<TGPRectF> TZvk4VoiceLayout::UnderlineConnect_GetRectArray_Lyrics(const TQXRange& ABasicIndexRange,
                                                                       const TQXRange& ALyricRange,
                                                                       const TVerseOfLyric& AVerseOf,
                                                                       QList<TGPColor>& ColorArray,
                                                                       bool bParamsOfLastLyric) const
{
    using TLyric = TZvk4SymbolLyric;
    using TRangeItem = TLyric::TrecZvk4LyricUnderlineConnectRangeInfoItem;
    QList<TGPRectF> Result;
    ColorArray.clear();
    const TQXRange& LyricRange = ALyricRange;
    if (!Basic_CheckIndex(ABasicIndexRange) || LyricRange.IsInvalidOrEmpty())
        return Result;
    const int LastLyric = LyricRange.GetEndIndex();
    auto BasicIndexOf = [&](int a) {
        const TZvk4Symbol* s = Attach_GetSymbol(a);
        return s ? s->GetBasicIndex() : -1;
    };

    // The lyric at a, updated, when its note lies in the range.
    auto LyricAt = [&](int a) -> TLyric* {
        if (a > LastLyric)
            return nullptr;
        // The place first: most lyrics are under notes of other lines.
        TZvk4Symbol* S = Attach_GetSymbol(a);
        if (!S || !ABasicIndexRange.Include(S->GetBasicIndex()))
            return nullptr;
        auto* L = dynamic_cast<TLyric*>(S);
        if (!L)
            return nullptr;
        L->Update(false);
        return L;
    };
    // The run goes on past the lyric at a.
    auto RunGoesOn = [&](int a, const TLyric* L) {
        // The run stops at a beat boundary, at a last character without underline, or when the
        // next lyric is not under a note of the range.
        const TZvk4Symbol* Note = Basic_GetSymbol(BasicIndexOf(a));
        if (!Note || !TLyric::Underline_LastCharIsWithUnderline(&L->SymbolRec) || Note->CalcInfo.DV.bAtFullBeat_After)
            return false;
        if (a + 1 > LastLyric || !ABasicIndexRange.Include(BasicIndexOf(a + 1)))
            return false;
        const TZvk4Symbol* NextNote = Basic_GetSymbol(BasicIndexOf(a + 1));
        if (!NextNote || NextNote->CalcInfo.DV.bAtFullBeat_Before)
            return false;
        // The underlined characters must also fill the whole duration of the note; if they add up
        // to less, the run ends here.
        return TLyric::Underline_GetTotalDuration(&L->SymbolRec) >= Note->GetDV();
    };

    int a = LyricRange.StartIndex;
    while (a <= LastLyric)
    {
        TLyric* First = LyricAt(a);
        if (!First || !First->SymbolRec.IsWithUnderline())
        {
            ++a;
            continue;
        }
        // One run of one verse.
        const int Verse = AVerseOf(a);
        QList<TRangeItem> Ranges;
        int CharShift = 0;
        int b = a;
        TLyric* LastOfRun = First;
        for (TLyric* L = First; L;)
        {
            LastOfRun = L;
            for (TRangeItem R : TLyric::Underline_GeConnectRangeInfoArray(&L->SymbolRec))
            {
                // Character indexes are made continuous over the run so that ranges of different
                // lyrics can be compared. After a lyric of two characters, index 0 of the next
                // becomes 2 and follows directly on index 1.
                R.CharIndexRange.StartIndex += CharShift;
                R.X_Left += L->Pos().X;
                R.X_Right += L->Pos().X;
                Ranges.append(R);
            }
            CharShift += L->SymbolRec.Data.GetLyricTextCharCount();
            const bool bGoesOn = RunGoesOn(b, L);
            ++b;
            if (!bGoesOn)
                break;
            L = LyricAt(b);
            // The next lyric joins only if it is of the same verse and its first character is
            // underlined; otherwise it is left to start a run of its own.
            if (L && (AVerseOf(b) != Verse || !L->SymbolRec.IsWithUnderline() ||
                      !TLyric::Underline_FirstCharIsWithUnderline(&L->SymbolRec)))
                L = nullptr;
        }

        // Depth by depth, ranges that follow each other without a gap become one.
        TLyric::TZvk4LyricUnderlineConnectRangeInfoArray Merged;
        // The loop ends at the first depth without a range, so it relies on depths being numbered
        // from 0 without holes.
        for (int Depth = 0;; ++Depth)
        {
            bool bAny = false;
            for (const TRangeItem& R : Ranges)
            {
                if (R.Deepth != Depth)
                    continue;
                // bAny guarantees that Merged is not empty and that its last item has the current
                // depth, so ranges of different depths are never joined.
                if (bAny && Merged.last().CharIndexRange.GetEndIndex() + 1 == R.CharIndexRange.StartIndex)
                {
                    Merged.last().CharIndexRange.Length += R.CharIndexRange.Length;
                    Merged.last().X_Right = R.X_Right;
                }
                else
                    Merged.append(R);
                bAny = true;
            }
            if (!bAny)
                break;
        }

        float Top = 0.0f, Height = 0.0f, Gap = 0.0f;
        // One lyric supplies top, height and gap for the whole run, so the joined line stays level
        // even if its lyrics differ.
        const TLyric* ParamsOf = bParamsOfLastLyric ? LastOfRun : First;
        TLyric::Underline_GetCommonParams(&ParamsOf->SymbolRec, Top, Height, Gap);
        for (const TGPRectF& R : TLyric::Underline_GetRectArray2(Merged, Top + ParamsOf->Pos().Y, Height, Gap))
        {
            Result.append(R);
            ColorArray.append(First->Color());
        }
        // b is at least a + 1, because the inner loop handles First before it can stop, so the
        // outer loop always advances.
        a = b;
    }
    return Result;
}
