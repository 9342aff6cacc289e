// Which neighbouring notes share their underlines (beams), and the connecting rectangles.
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "symbols/TZvk4SymbolLyric.h"
#include "symbols/TZvk4SymbolNote.h"

namespace {

constexpr int cUnderlineLevelCount = 4;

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

// The level's underline on the page; empty when the note has no such level or hides it.
TGPRectF LevelRect(const TZvk4SymbolNote* ANote, int ALevel)
{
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

// Whether note i's underlines join the next note's within a range ending at ALast. The
// queries work it out themselves, so they agree with a preceding _UnderlineConnect_Update of
// the same range and need none.
bool ConnectStatus(const TZvk4SimpleBuffer& M, int i, int ALast)
{
    const TZvk4SymbolNote* n = AsNote(M.Basic_GetSymbol(i));
    if (!n)
        return false;
    if (n->UnderlineConnectType() != ulctAuto)
        return n->UnderlineConnectType() == ulctAlwaysConnect;
    if (!ShowsUnderline(n) || n->CalcInfo.DV.bAtFullBeat_After || i + 1 > ALast)
        return false;
    int Next = i + 1;
    if (!M.Basic_IsNote(Next))
    {
        // A marker between two notes keeps them joined unless markers break underlines.
        if (!M.Basic_IsAccompMarker(Next) || MarkersBreak() || Next + 1 > ALast || !M.Basic_IsNote(Next + 1))
            return false;
        ++Next;
    }
    return ShowsUnderline(AsNote(M.Basic_GetSymbol(Next)));
}

} // namespace

void TZvk4SimpleBuffer::_UnderlineConnect_Update(const TQXRange& ABasicIndexRange)
{
    if (!Basic_CheckIndex(ABasicIndexRange))
        return;
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
        if (TZvk4SymbolNote* n = AsNote(Basic_GetSymbol(i)))
            n->SymbolRec.Options.bUnderlineConnection = ConnectStatus(*this, i, ABasicIndexRange.GetEndIndex());
}

QList<TQXRange> TZvk4SimpleBuffer::_UnderlineConnect_GetInfoArray_Notes(const TQXRange& ABasicIndexRange) const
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
                if (G < 0 && !N->HideLevel().bHideUnderline())
                    G = i + 1;
                if (G >= 0 && !ConnectStatus(*this, i + 1, Last))
                    Emit(i + 1);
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
            Emit(i - 1);
            ++i;
            continue;
        }
        if (G >= 0 && (!ConnectStatus(*this, i, Last) || i == Last))
            Emit(i);
        ++i;
    }
    if (G >= 0)
        Emit(Last);
    return Result;
}

QList<TGPRectF> TZvk4SimpleBuffer::_UnderlineConnect_GetRectArray_Notes(const TQXRange& ABasicIndexRange) const
{
    QList<TGPRectF> Result;
    if (Basic_IsEmpty() || !Basic_CheckIndex(ABasicIndexRange))
        return Result;
    const QList<TQXRange> Groups = _UnderlineConnect_GetInfoArray_Notes(ABasicIndexRange);
    const bool bKeep = ApplicationOptions_Current().General.bUnderlineKeepConnectAsPossible;
    const bool bHighlighted = References_Current().bHighlightedMode;
    const bool bBreak = MarkersBreak();

    // Neighbours are searched within the drawn range, or the whole line in highlighted mode.
    TQXRange Search = ABasicIndexRange;
    if (bHighlighted)
    {
        const int Line = Basic_GetLineIndex(ABasicIndexRange.StartIndex);
        if (Line >= 0 && Line < LineInfoArray.size() && Basic_CheckIndex(LineInfoArray[Line].BasicIndexRange))
            Search = LineInfoArray[Line].BasicIndexRange;
    }
    // The next (or previous) note from AFrom within the search range; -1 when a marker that
    // breaks the reach comes first or there is none.
    auto Neighbour = [&](int AFrom, int AStep, const TZvk4SymbolNote* AGroupEnd) {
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
                return ANote->UnderlineConnectTypeIsAuto() || ConnectStatus(*this, AIndex, RangeLast);
            };
            auto Emit = [&](bool bLast) {
                if (IsEmptyRect(Run))
                    return;
                if (bKeep && bLast)
                {
                    const TZvk4SymbolNote* L = AsNote(Basic_GetSymbol(LastNote));
                    if (L && !L->CalcInfo.DV.bAtFullBeat_After && AutoOrConnected(L, LastNote))
                    {
                        const TZvk4SymbolNote* N = AsNote(Basic_GetSymbol(Neighbour(LastNote, 1, L)));
                        const TGPRectF r = LevelRect(N, Level);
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
                        if (P && !bHighlighted && bBreak && P->UnderlineConnectTypeIsAuto())
                            for (int j = p + 1; j < First; ++j)
                                bBlocked = bBlocked || Basic_IsAccompMarker(j);
                        const TGPRectF r = LevelRect(P, Level);
                        if (P && !bBlocked && !P->CalcInfo.DV.bAtFullBeat_After
                            && AutoOrConnected(P, p) && !IsEmptyRect(r)
                            && r.GetRight() < Run.GetRight())
                        {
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
                if (IsEmptyRect(Run))
                    bRunHasFirst = j == First;
                Unite(Run, r);
            }
            Emit(true);
        }
    return Result;
}

// --- lyric extender underlines ---

QList<TGPRectF> TZvk4SimpleBuffer::_UnderlineConnect_GetRectArray_Lyrics(const TQXRange& ABasicIndexRange,
                                                                        QList<TGPColor>& ColorArray) const
{
    using TLyric = TZvk4SymbolLyric;
    using TRangeItem = TLyric::TrecZvk4LyricUnderlineConnectRangeInfoItem;
    QList<TGPRectF> Result;
    ColorArray.clear();
    const TQXRange LyricRange = Lyric_GetAttachIndexRange();
    if (!Basic_CheckIndex(ABasicIndexRange) || LyricRange.IsInvalidOrEmpty())
        return Result;
    const int LastLyric = LyricRange.GetEndIndex();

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
        const TZvk4Symbol* Note = Attach_GetBasicSymbol(a);
        if (!Note || !TLyric::Underline_LastCharIsWithUnderline(&L->SymbolRec) || Note->CalcInfo.DV.bAtFullBeat_After)
            return false;
        if (a + 1 > LastLyric || !ABasicIndexRange.Include(Attach_GetBasicIndex(a + 1)))
            return false;
        const TZvk4Symbol* NextNote = Attach_GetBasicSymbol(a + 1);
        if (!NextNote || NextNote->CalcInfo.DV.bAtFullBeat_Before)
            return false;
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
        const int Verse = Lyric_GetVerseBufferIndexFromAttachIndex(a);
        QList<TRangeItem> Ranges;
        int CharShift = 0;
        int b = a;
        for (TLyric* L = First; L;)
        {
            for (TRangeItem R : TLyric::Underline_GeConnectRangeInfoArray(&L->SymbolRec))
            {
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
            if (L && (Lyric_GetVerseBufferIndexFromAttachIndex(b) != Verse || !L->SymbolRec.IsWithUnderline() ||
                      !TLyric::Underline_FirstCharIsWithUnderline(&L->SymbolRec)))
                L = nullptr;
        }

        // Depth by depth, ranges that follow each other without a gap become one.
        TLyric::TZvk4LyricUnderlineConnectRangeInfoArray Merged;
        for (int Depth = 0;; ++Depth)
        {
            bool bAny = false;
            for (const TRangeItem& R : Ranges)
            {
                if (R.Deepth != Depth)
                    continue;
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
        TLyric::Underline_GetCommonParams(&First->SymbolRec, Top, Height, Gap);
        for (const TGPRectF& R : TLyric::Underline_GetRectArray2(Merged, Top + First->Pos().Y, Height, Gap))
        {
            Result.append(R);
            ColorArray.append(First->Color());
        }
        a = b;
    }
    return Result;
}
