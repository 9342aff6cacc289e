// Temporary voices aligned with the main voice: the spacing a voice's symbols need for its notes
// to stand at the main notes that sound with them, its offset from its note, and the reverse
// (the main voice's spacing that fits a temporary voice).
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecApplicationOptions_Play.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "model/TZvk4SymbolAttachBranch.h"
#include "model/TrecZvk4AttachBranchData.h"
#include "symbols/TZvk4SymbolNote.h"
#include "symbols/TrecNoteInfoArray_ForAlign.h"
#include "symbols/TrecNotePairArray_NeedAlign.h"
#include "symbols/TrecZvk4HorzSpacingInfoForGetAW.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// The branch index that stands for the point just after a voice's last symbol.
constexpr int cBranchEnd = 9999;
// The far end the last note of a voice reaches under the old method.
constexpr float cFarEndX = 1000.0f;
// The gap kept between a symbol and the next under the old method.
constexpr float cOldMethodGap = 1.5f;

using TSymbolAt = std::function<const TZvk4Symbol*(int)>;

const TZvk4SymbolNote* AsNote(const TZvk4Symbol* S)
{
    return S && S->IsNote() ? dynamic_cast<const TZvk4SymbolNote*>(S) : nullptr;
}

int RightlineCountOf(const TZvk4Symbol* S)
{
    const TZvk4SymbolNote* Note = AsNote(S);
    return Note && Note->WithRightline() ? Note->RightlineCount() : 0;
}

// The x of a point: the symbol, or its dash ARightline.
float PointX(const TZvk4Symbol* S, int ARightline)
{
    if (!S)
        return 0.0f;
    float x = S->Pos().X;
    if (ARightline >= 0)
        if (const TZvk4SymbolNote* Note = AsNote(S))
            x += Note->GetRighlinePosX(ARightline);
    return x;
}

// The spacing parameters of one of the preset favourites while the scope lives; the document's
// own come back however the scope is left.
class THorzSpacingFavoriteScope
{
public:
    explicit THorzSpacingFavoriteScope(int AFavorite)
        : FAW(DocOptions_Current().Param_HorzSpacing_AW), FGap(DocOptions_Current().Param_HorzSpacing_Gap)
    {
        DocOptions_ApplyHorzSpacingFavorite(AFavorite);
    }
    ~THorzSpacingFavoriteScope()
    {
        TrecZvk4DocOptions& o = DocOptions_Current();
        o.Param_HorzSpacing_AW = FAW;
        o.Param_HorzSpacing_Gap = FGap;
    }
    THorzSpacingFavoriteScope(const THorzSpacingFavoriteScope&) = delete;
    THorzSpacingFavoriteScope& operator=(const THorzSpacingFavoriteScope&) = delete;

private:
    TrecZvk4DocOptionsParam_HorzSpacing_AWCoef FAW;
    TrecZvk4DocOptionsParam_HorzSpacing_MinGapCoef FGap;
};

// The advance segments of a run of symbols (one per symbol, one more per dash of a note), each
// with the page width of one unit of its coefficient, and where each symbol's segments start.
struct TAlignSegments
{
    TrecNoteInfoArray_ForAlign Array;
    std::vector<float> UnitWidth;
    std::vector<int> FirstItem;
    int Start = 0;
    int EndItem = -1;

    // The symbols AFirst..ALast; a unit is the symbol's digit width times AScale.
    void Build(const TSymbolAt& ASymbolAt, int AFirst, int ALast, float AScale)
    {
        Array.Initialize();
        UnitWidth.clear();
        FirstItem.clear();
        Start = AFirst;
        EndItem = -1;
        for (int b = AFirst; b <= ALast; ++b)
        {
            FirstItem.push_back(int(Array.Items.size()));
            const TZvk4Symbol* S = ASymbolAt(b);
            const float w = S ? S->DigitSize().Width * AScale : 0.0f;
            const float c = S ? S->AWCoef() : 0.0f;
            const int n = RightlineCountOf(S);
            if (n <= 0)
            {
                Add(b, -1, c, w);
                continue;
            }
            const TZvk4SymbolNote* Note = AsNote(S);
            const TRightLineSpacingCoefArray Spacing = Note->RightLineSpacingCoefArray();
            for (int k = 0; k < n && k < int(Spacing.size()); ++k)
                Add(b, k - 1, Spacing[std::size_t(k)], w);
            Add(b, std::min(n, int(Spacing.size())) - 1, c - Note->GetRightlineOffsetCoefX(n - 1), w);
        }
    }
    void AddEnd()
    {
        EndItem = int(Array.Items.size());
        Add(cBranchEnd, -1, 1.0f, 0.0f);
    }
    int Count() const { return int(Array.Items.size()); }
    // The segment that starts at the point: 0 for a point before the run, the count for one after.
    int IndexOf(int ABasicIndex, int ARightline) const
    {
        if (ABasicIndex == cBranchEnd && EndItem >= 0)
            return EndItem;
        if (ABasicIndex < Start)
            return 0;
        const int k = ABasicIndex - Start;
        if (k >= int(FirstItem.size()))
            return EndItem >= 0 ? EndItem : Count();
        const int Next = k + 1 < int(FirstItem.size()) ? FirstItem[std::size_t(k + 1)]
                                                       : (EndItem >= 0 ? EndItem : Count());
        return std::clamp(FirstItem[std::size_t(k)] + ARightline + 1, FirstItem[std::size_t(k)], Next - 1);
    }
    float Width(int AFrom, int ATo) const
    {
        float w = 0.0f;
        for (int i = std::max(AFrom, 0); i < ATo && i < Count(); ++i)
            w += Array.Items[i].AWCoef * UnitWidth[std::size_t(i)];
        return w;
    }
    void Zoom(int AFrom, int ATo, float AFactor)
    {
        for (int i = std::max(AFrom, 0); i < ATo && i < Count(); ++i)
            Array.Items[i].ZoomAWCoef(AFactor);
    }
    // Each symbol's item: the sum of its segments, and a note's dash spacings its segments but
    // the last.
    void FillInfo(TrecSymbolAutoAlignInfo& AInfo) const
    {
        AInfo.SetToDefault();
        AInfo.SymbolStartIndex = Start;
        AInfo.SymbolCount = int(FirstItem.size());
        for (int k = 0; k < int(FirstItem.size()); ++k)
        {
            float Sum = 0.0f;
            const int Last =
                Array.FindMaxItemIndex_WithSameBasicIndex(FirstItem[std::size_t(k)], Start + k, Sum);
            TrecZvk4SymbolControlOptions_AWCoef Item;
            Item.AWCoef = ClampAWCoef(Sum);
            for (int i = FirstItem[std::size_t(k)]; i < Last; ++i)
                if (const int r = i - FirstItem[std::size_t(k)]; r < int(Item.RightLineSpacingCoefArray.size()))
                    Item.RightLineSpacingCoefArray[std::size_t(r)] = ClampAWCoef(Array.Items[i].AWCoef);
            AInfo.SetItem(k, Item);
        }
    }

private:
    void Add(int ABasicIndex, int ARightline, float ACoef, float AUnitWidth)
    {
        Array.AddItem(TrecNoteInfoItemForAlign{ABasicIndex, ARightline, ACoef});
        UnitWidth.push_back(AUnitWidth);
    }
};

// One voice's distance between two points made the target distance by scaling the segments
// between them; the part of the distance they do not make up stays. The voice keeps its
// spacing where the target cannot be reached.
void FitSegments(TAlignSegments& ASegments, int AFrom, int ATo, float ACurrent, float ATarget)
{
    const float Own = ASegments.Width(AFrom, ATo);
    const float Fixed = ACurrent - Own;
    if (Own > 0.0f && ATarget - Fixed >= 0.0f)
        ASegments.Zoom(AFrom, ATo, (ATarget - Fixed) / Own);
}

// What both methods and the reverse computation know of a branch.
struct TBranchAlignFacts
{
    TZvk4SymbolAttachBranch* Symbol = nullptr;
    TrecZvk4AttachBranchData* Data = nullptr;
    const TZvk4Symbol* MainNote = nullptr;
    int Note = -1;
    int Measure = -1;
    int Line = -1;
    int BranchFirst = -1;
    int BranchLast = -1;
    int BranchMeasure = -1;
    int BranchMeasureCount = 0;
    int MainMeasureCount = 0;
    bool bCopy = false;
    int CopyOffset = 0;
    float ScaleX = 1.0f;

    const TZvk4Symbol* BranchSymbol(int AIndex) const { return Data->Basic_GetSymbol(AIndex); }
};

// The first main note at or after ANote in its measure, when the branch starts where it
// sounds, and every branch symbol has a main symbol of its kind and duration at the same
// distance from it.
bool BranchIsCopyOfMain(const TZvk4SimpleBuffer& M, const TBranchAlignFacts& F, int& AOffset)
{
    AOffset = 0;
    const TQXRange R = M.Measure_GetBasicIndexRange(F.Measure);
    int g = -1;
    for (int i = std::max(F.Note, R.StartIndex); R.IsNonEmpty() && i <= R.GetEndIndex(); ++i)
        if (M.Basic_IsNote(i))
        {
            g = i;
            break;
        }
    if (g < 0 || std::fabs(2.0f * M.GetBeatPosWithinMeasure(g) - F.Data->InitBeatPos_8thCount) > 0.01f)
        return false;
    const int Offset = g - F.BranchFirst;
    for (int i = 0; i < F.Data->Basic_GetCount(); ++i)
    {
        const TZvk4Symbol* B = F.BranchSymbol(i);
        const TZvk4Symbol* Main = M.Basic_CheckIndex(i + Offset) ? M.Basic_GetSymbol(i + Offset) : nullptr;
        if (!B || !Main || B->GetSymbolType() != Main->GetSymbolType() || B->GetDuration() != Main->GetDuration())
            return false;
    }
    AOffset = Offset;
    return true;
}

// False when the index is no branch, its note lies in no measure or in one without notes, or
// the branch has no data or no note.
bool GetBranchAlignFacts(const TZvk4SimpleBuffer& M, int AAttachBranch, TBranchAlignFacts& F)
{
    F = TBranchAlignFacts();
    F.Symbol = M.AttachBranch_GetSymbol(AAttachBranch);
    F.Note = M.Attach_GetBasicIndex(AAttachBranch);
    F.MainNote = M.Basic_CheckIndex(F.Note) ? M.Basic_GetSymbol(F.Note) : nullptr;
    F.Measure = M.GetMeasureIndexFromBasicIndex(F.Note);
    if (!F.Symbol || !F.MainNote || F.Measure < 0 || !M.Measure_HasNote(F.Measure))
        return false;
    F.Data = M.AttachBranch_GetDataPtr(AAttachBranch);
    if (!F.Data)
        return false;
    F.BranchFirst = F.Data->Basic_GetFirstNote();
    F.BranchLast = F.Data->Basic_GetLastNote();
    if (F.BranchFirst < 0 || F.BranchLast < F.BranchFirst)
        return false;

    F.Line = M.GetLineIndexFromBasicIndex(F.Note);
    const TQXRange LineMeasures = M.Line_GetMeasureRange(F.Line);
    const int LastMeasure = LineMeasures.IsNonEmpty() ? LineMeasures.GetEndIndex() : F.Measure;
    F.BranchMeasure = F.Data->GetMeasureIndexFromBasicIndex(F.BranchFirst);
    const int BranchLastMeasure = F.Data->GetMeasureIndexFromBasicIndex(F.BranchLast);
    F.BranchMeasureCount =
        F.BranchMeasure >= 0 && BranchLastMeasure >= F.BranchMeasure ? BranchLastMeasure - F.BranchMeasure + 1 : 0;
    F.MainMeasureCount = std::clamp(LastMeasure - F.Measure + 1, 0, F.BranchMeasureCount);
    F.bCopy = BranchIsCopyOfMain(M, F, F.CopyOffset);
    F.ScaleX = M.AttachBranch_GetScaleX(AAttachBranch);
    if (!(F.ScaleX > 0.0f) || !std::isfinite(F.ScaleX))
        F.ScaleX = 1.0f;
    return true;
}

// The symbols of the main voice's line.
bool OnLine(const TZvk4SimpleBuffer& M, int ALine, int ABasicIndex)
{
    const TQXRange R = M.Line_GetBasicIndexRange(ALine);
    return R.IsNonEmpty() && ABasicIndex >= R.StartIndex && ABasicIndex <= R.GetEndIndex();
}

// The nearest barline before AIndex with no note between; -1 when none.
int BarlineBefore(int AIndex, int AStop, const std::function<bool(int)>& AIsBarline,
                  const std::function<bool(int)>& AIsNote)
{
    for (int i = AIndex - 1; i >= AStop; --i)
    {
        if (AIsBarline(i))
            return i;
        if (AIsNote(i))
            return -1;
    }
    return -1;
}

// The pair of the barline before the branch's first note and the barline before the main
// measure's first note, when both exist.
bool GetStartBarlinePair(const TZvk4SimpleBuffer& M, const TBranchAlignFacts& F, TrecNotePair_NeedAlign& APair)
{
    const TrecZvk4AttachBranchData& D = *F.Data;
    const int b = BarlineBefore(
        F.BranchFirst, 0, [&D](int i) { return D.Basic_IsBarline(i); }, [&D](int i) { return D.Basic_IsNote(i); });
    const TQXRange Line = M.Line_GetBasicIndexRange(F.Line);
    const int Stop = Line.IsNonEmpty() ? Line.StartIndex : 0;
    const int m = BarlineBefore(
        M.Measure_GetFirstNote(F.Measure), Stop, [&M](int i) { return M.Basic_IsBarline(i); },
        [&M](int i) { return M.Basic_IsNote(i); });
    if (b < 0 || m < 0)
        return false;
    APair = TrecNotePair_NeedAlign{m, -1, b, -1, 1.0f};
    return true;
}

// The main note or dash that starts at ADV within the measure; false when none does.
bool FindMainPointAtDV(const TZvk4SimpleBuffer& M, int AMeasure, float ADV, int& ANote, int& ARightline)
{
    const TQXRange R = M.Measure_GetBasicIndexRange(AMeasure);
    for (int j = R.StartIndex; R.IsNonEmpty() && j <= R.GetEndIndex(); ++j)
    {
        if (!M.Basic_IsNote(j))
            continue;
        const float Before = M.GetBeatPosWithinMeasure(j);
        const int n = RightlineCountOf(M.Basic_GetSymbol(j));
        if (ADV < Before - 0.01f)
            return false;
        for (int r = 0; r <= n; ++r)
            if (std::fabs(Before + float(r) - ADV) <= 0.01f)
            {
                ANote = j;
                ARightline = r - 1;
                return true;
            }
    }
    return false;
}

float BranchMeasureFullDV(const TrecZvk4AttachBranchData& D, int AMeasure)
{
    if (AMeasure < 0 || AMeasure >= D.GetMeasureCount())
        return 0.0f;
    const TrecZvk4MeasureInfoItem& Item = D.MeasureInfoArray[AMeasure];
    for (const TrecZvk4Meter& Meter : {Item.Meterrr, Item.Meter_Final, D.InitMeter})
        if (Meter.IsValidAndNonFreeBeat())
            return Meter.GetFullDV();
    return 0.0f;
}

bool BranchHasBarlineAfter(const TrecZvk4AttachBranchData& D, int AIndex)
{
    for (int i = AIndex + 1; i < D.Basic_GetCount(); ++i)
        if (D.Basic_IsBarline(i))
            return true;
    return false;
}

// The end pair of the new method: the main closing barline when the last branch note fills its
// measure, else the main note or dash where that note ends.
bool GetBranchEndPair(const TZvk4SimpleBuffer& M, const TBranchAlignFacts& F, const TrecNotePairArray_NeedAlign& APairs,
                      TrecNotePair_NeedAlign& APair)
{
    const TrecZvk4AttachBranchData& D = *F.Data;
    if (F.bCopy || F.MainMeasureCount != F.BranchMeasureCount || F.MainMeasureCount <= 0 ||
        BranchHasBarlineAfter(D, F.BranchLast))
        return false;
    const TZvk4Symbol* Last = F.BranchSymbol(F.BranchLast);
    if (!Last)
        return false;
    const int MainMeasure = F.Measure + F.MainMeasureCount - 1;
    const float EndDV = Last->CalcInfo.DV.DVSumWithinMeasure_After;
    const float FullDV = BranchMeasureFullDV(D, D.GetMeasureIndexFromBasicIndex(F.BranchLast));
    if (std::fabs(EndDV - FullDV) <= 0.01f)
    {
        const int Barline = M.Measure_GetRightBarline(MainMeasure);
        if (Barline < 0)
            return false;
        APair = TrecNotePair_NeedAlign{Barline, -1, cBranchEnd, -1, 1.0f};
        return true;
    }
    if (EndDV < FullDV - 0.01f && (APairs.IsEmpty() || APairs.Items.last().Note_Branch != F.BranchLast))
    {
        int Note = -1;
        int Rightline = -1;
        if (!FindMainPointAtDV(M, MainMeasure, EndDV, Note, Rightline))
            return false;
        APair = TrecNotePair_NeedAlign{Note, Rightline, cBranchEnd, -1, 1.0f};
        return true;
    }
    return false;
}

// Where the branch ends: its last symbol's place plus the advance that symbol takes before a
// rest under the narrowest spacing.
float BranchEndX(const TrecZvk4AttachBranchData& D)
{
    const TZvk4Symbol* Last = D.Basic_GetSymbol(D.Basic_GetLast());
    if (!Last)
        return 0.0f;
    float Coef = 0.0f;
    {
        THorzSpacingFavoriteScope Narrow(hsfVeryNarrow);
        TrecZvk4HorzSpacingInfoForGetAW I;
        I.InitializeFromSymbol_ForBranchAlign(Last, true);
        Coef = D._AutoGetAWCoef(I);
    }
    return Last->Pos().X + Last->DigitSize().Width * Coef;
}

} // namespace

// --- the layout step --------------------------------------------------------------------------

void TZvk4SimpleBuffer::ProcessAutoAlign_AttachBranches()
{
    const bool bNewMethod = ApplicationOptions_Current().General.bBranchAutoAlignUseNewMethod;
    for (const int i : Attach_GetAttachBranchIndices())
    {
        TZvk4SymbolAttachBranch* S = AttachBranch_GetSymbol(i);
        const TZvk4Symbol* Note = Attach_GetBasicSymbol(i);
        if (!S || !S->AutoAlign() || !Note)
            continue;
        TrecSymbolAutoAlignInfo Info;
        float NewOffsetCoefX = 0.0f;
        if (!GetBranchAlignBranchInfo(i, bNewMethod, Info, NewOffsetCoefX))
        {
            S->Update(false);
            continue;
        }
        S->UpdateAutoAlignInfo(Info);
        S->Update(true);
        TGPPointF& Offset = S->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx;
        Offset.X = NewOffsetCoefX * Note->DigitSize().Width;
        // The line holds the branch where it now stands.
        const int Line = GetLineIndexFromBasicIndex(Attach_GetBasicIndex(i));
        if (Line_CheckIndex(Line))
        {
            TrecZvk4CalcInfo_BoundsInfo B;
            B.Black = S->BlackBox();
            B.Layout = S->Bounds();
            B.MyOffset(TGPPointF(Note->Pos().X + Offset.X, Note->Pos().Y + Offset.Y));
            LineInfoArray[Line].Bounds.MyUnion(B, false, false);
        }
    }
}

// --- the branch's spacing ---------------------------------------------------------------------

bool TZvk4SimpleBuffer::GetBranchAlignBranchInfo(int AAttachBranch, bool bUseNewMethod,
                                                 TrecSymbolAutoAlignInfo& SymbolAlignInfo_Branch,
                                                 float& NewOffsetCoefX)
{
    const bool bDone = bUseNewMethod
                           ? GetBranchAlignBranchInfo_NewMethod(AAttachBranch, SymbolAlignInfo_Branch, NewOffsetCoefX)
                           : GetBranchAlignBranchInfo_OldMethod(AAttachBranch, SymbolAlignInfo_Branch, NewOffsetCoefX);
    if (!bDone)
        return false;
    // The branch is drawn scaled: its coefficients are taken back to its own size.
    const float Sx = AttachBranch_GetScaleX(AAttachBranch);
    if (Sx > 0.0f && std::isfinite(Sx) && Sx != 1.0f)
        SymbolAlignInfo_Branch.Zoom(1.0f / Sx);
    return true;
}

bool TZvk4SimpleBuffer::GetBranchAlignBranchInfo_NewMethod(int AAttachBranch,
                                                           TrecSymbolAutoAlignInfo& SymbolAlignInfo_Branch,
                                                           float& NewOffsetCoefX)
{
    SymbolAlignInfo_Branch.SetToDefault();
    NewOffsetCoefX = 0.0f;
    TBranchAlignFacts F;
    if (!GetBranchAlignFacts(*this, AAttachBranch, F))
        return false;
    const TrecZvk4AttachBranchData& D = *F.Data;
    const int Count = D.Basic_GetCount();

    TrecNotePairArray_NeedAlign Pairs;
    if (F.bCopy)
    {
        for (int i = 0; i < Count; ++i)
        {
            const int Main = i + F.CopyOffset;
            if (!OnLine(*this, F.Line, Main))
                continue;
            Pairs.AddItem(TrecNotePair_NeedAlign{Main, -1, i, -1, 1.0f});
            const int n = std::min(RightlineCountOf(F.BranchSymbol(i)), RightlineCountOf(Basic_GetSymbol(Main)));
            for (int k = 0; k < n; ++k)
                Pairs.AddItem(TrecNotePair_NeedAlign{Main, k, i, k, 1.0f});
        }
    }
    else
        AttachBranch_GetNotePairsOfMeasures(*F.Data, F.Measure, F.MainMeasureCount, F.BranchMeasure, Pairs);
    if (Pairs.GetItemCount() < 2 || Pairs.IndexOf_ByBranchBasicIndex(F.BranchFirst) < 0)
        return GetBranchAlignBranchInfo_OldMethod(AAttachBranch, SymbolAlignInfo_Branch, NewOffsetCoefX);
    TrecNotePair_NeedAlign Pair;
    if (GetStartBarlinePair(*this, F, Pair) && Pair.Note_Branch < Pairs.Items.first().Note_Branch &&
        Pair.Note_Main < Pairs.Items.first().Note_Main)
        Pairs.InsertItemToStart(Pair);

    TAlignSegments Segments;
    Segments.Build([&D](int i) { return D.Basic_GetSymbol(i); }, 0, Count - 1, 1.0f);
    float EndX = 0.0f;
    if (GetBranchEndPair(*this, F, Pairs, Pair))
    {
        Pairs.AddItem(Pair);
        Segments.AddEnd();
        // The last symbol's own segment reaches the branch's end.
        EndX = BranchEndX(D);
        const int Last = Count - 1;
        const int n = RightlineCountOf(F.BranchSymbol(Last));
        const int i = Segments.IndexOf(Last, n - 1);
        const float w = Segments.UnitWidth[std::size_t(i)];
        if (w > 0.0f)
            Segments.Array.Items[i].AWCoef = std::max(0.0f, (EndX - PointX(F.BranchSymbol(Last), n - 1)) / w);
    }

    auto MainX = [this](const TrecNotePair_NeedAlign& P) {
        return PointX(Basic_GetSymbol(P.Note_Main), P.RightLineIndex_Main);
    };
    auto BranchX = [&](const TrecNotePair_NeedAlign& P) {
        return P.Note_Branch == cBranchEnd ? EndX : PointX(F.BranchSymbol(P.Note_Branch), P.RightLineIndex_Branch);
    };
    for (int j = 0; j + 1 < Pairs.GetItemCount(); ++j)
    {
        const TrecNotePair_NeedAlign& A = Pairs.Items[j];
        const TrecNotePair_NeedAlign& B = Pairs.Items[j + 1];
        const float dm = MainX(B) - MainX(A);
        const float db = BranchX(B) - BranchX(A);
        if (db > 0.0f && dm >= 0.0f)
            FitSegments(Segments, Segments.IndexOf(A.Note_Branch, A.RightLineIndex_Branch),
                        Segments.IndexOf(B.Note_Branch, B.RightLineIndex_Branch), db, dm);
    }

    Segments.FillInfo(SymbolAlignInfo_Branch);
    // A closing accompaniment marker hugs the symbol before it.
    if (Count >= 2 && D.Basic_IsAccompMarker(Count - 1))
    {
        const int p = Count - 2;
        const TZvk4Symbol* S = F.BranchSymbol(p);
        TrecZvk4SymbolControlOptions_AWCoef Item = SymbolAlignInfo_Branch.GetItem(p);
        float v = 0.0f;
        if (S && RightlineCountOf(S) > 0)
        {
            v = 0.5f;
            for (const float c : Item.RightLineSpacingCoefArray)
                v += c;
        }
        const float w = S ? S->DigitSize().Width : 0.0f;
        Item.AWCoef = ClampAWCoef(std::max(v, w > 0.0f ? S->RightWidth() / w : 0.0f) + 0.5f);
        SymbolAlignInfo_Branch.SetItem_FromSymbolIndex(p, Item);
    }

    const TrecNotePair_NeedAlign& First = Pairs.Items.first();
    const float StartX =
        MainX(First) - Segments.Width(0, Segments.IndexOf(First.Note_Branch, First.RightLineIndex_Branch));
    const float w = F.MainNote->DigitSize().Width;
    NewOffsetCoefX = w > 0.0f ? (StartX - F.MainNote->Pos().X) / w : 0.0f;
    return true;
}

bool TZvk4SimpleBuffer::GetBranchAlignBranchInfo_OldMethod(int AAttachBranch, TrecSymbolAutoAlignInfo& BranchAlignInfo,
                                                           float& NewOffsetCoefX)
{
    BranchAlignInfo.SetToDefault();
    NewOffsetCoefX = 0.0f;
    TBranchAlignFacts F;
    if (!GetBranchAlignFacts(*this, AAttachBranch, F))
        return false;
    const TrecZvk4AttachBranchData& D = *F.Data;
    const int Count = D.Basic_GetCount();
    const float Sx = F.ScaleX;
    const TQXRange LineMeasures = Line_GetMeasureRange(F.Line);
    const int LastMeasure = LineMeasures.IsNonEmpty() ? LineMeasures.GetEndIndex() : F.Measure;
    TrecIndicatorPos Exactly;
    Exactly.SetToAttachBranch();
    // The page x of a beat position in a main measure of the branch's line.
    auto XAt = [&](int AMeasure, float ABeatPos, float& X) {
        if (AMeasure < F.Measure || AMeasure > LastMeasure || !Measure_HasNote(AMeasure))
            return false;
        int Playing = -1;
        float Within = 0.0f;
        X = GetPagePosXFromBeatPos(AMeasure, ABeatPos, Playing, Within, false, Exactly);
        return Playing >= 0;
    };
    auto Width = [](const TZvk4Symbol* S) { return S ? S->DigitSize().Width : 0.0f; };

    // Targets on the main voice, walking the main measures from the branch's.
    std::vector<float> Target(std::size_t(Count), 0.0f);
    std::vector<char> HasTarget(std::size_t(Count), 0);
    std::vector<int> MeasureOf(std::size_t(Count), -1);
    int Current = F.Measure;
    for (int j = F.bCopy ? Count : F.BranchFirst; j < Count; ++j)
    {
        const TZvk4Symbol* S = F.BranchSymbol(j);
        const TZvk4Symbol* Prev = j > 0 ? F.BranchSymbol(j - 1) : nullptr;
        const bool bAfterPrev = j > 0 && HasTarget[std::size_t(j - 1)] && Prev;
        float x = 0.0f;
        bool bFound = false;
        MeasureOf[std::size_t(j)] = Current;
        if (S && S->IsBarline())
        {
            if (Current >= F.Measure && Current <= LastMeasure)
                if (const TZvk4Symbol* L = Basic_GetSymbol(Measure_GetLastBasicIndex(Current)))
                {
                    x = L->Pos().X;
                    bFound = true;
                }
            ++Current;
        }
        else if (S && S->IsNote())
            bFound = XAt(Current, D.GetBeatPos_Before(j), x);
        else if (bAfterPrev && RightlineCountOf(Prev) > 0)
        {
            const int n = RightlineCountOf(Prev);
            bFound = XAt(MeasureOf[std::size_t(j - 1)], D.GetBeatPos_Before(j - 1) + float(n), x);
            x += Width(Prev) * Sx / 2.0f + cOldMethodGap;
        }
        else if (bAfterPrev)
        {
            x = Target[std::size_t(j - 1)] + Prev->RightWidth() * Sx + cOldMethodGap;
            bFound = true;
        }
        else
            bFound = XAt(Current, D.GetBeatPos_Before(j), x);
        // Past the line's measures the branch keeps its own advances.
        if (!bFound && bAfterPrev)
        {
            x = Target[std::size_t(j - 1)] + Prev->AW() * Sx;
            bFound = true;
        }
        if (!bFound)
            return false;
        Target[std::size_t(j)] = x;
        HasTarget[std::size_t(j)] = 1;
    }
    // A start accompaniment marker stands just before the symbol it opens.
    for (int j = F.bCopy ? -1 : Count - 1; j >= 0; --j)
    {
        if (!D.Basic_IsAccompMarker_Start(j))
            continue;
        const TZvk4Symbol* Next = j + 1 < Count && HasTarget[std::size_t(j + 1)] ? F.BranchSymbol(j + 1) : nullptr;
        const TZvk4Symbol* Prev = j > 0 && HasTarget[std::size_t(j - 1)] ? F.BranchSymbol(j - 1) : nullptr;
        if (Next)
            Target[std::size_t(j)] = Target[std::size_t(j + 1)] - Next->LeftWidth() * Sx - cOldMethodGap;
        else if (Prev)
            Target[std::size_t(j)] = Target[std::size_t(j - 1)] + Prev->RightWidth() * Sx + cOldMethodGap;
        else
            Target[std::size_t(j)] = cFarEndX;
        HasTarget[std::size_t(j)] = 1;
    }
    // Targets run unbroken from the first note, or from the markers that open it.
    int First = F.BranchFirst;
    while (First > 0 && HasTarget[std::size_t(First - 1)])
        --First;

    BranchAlignInfo.SymbolStartIndex = 0;
    BranchAlignInfo.SymbolCount = Count;
    float Before = 0.0f;
    for (int j = 0; j < Count; ++j)
    {
        const TZvk4Symbol* S = F.BranchSymbol(j);
        const float w = Width(S);
        if (!S || w <= 0.0f)
            continue;
        TrecZvk4SymbolControlOptions_AWCoef Item;
        if (F.bCopy)
        {
            // A copy takes the main voice's spacing, from digit widths of the main voice's size.
            const TZvk4Symbol* Main = Basic_GetSymbol(j + F.CopyOffset);
            const float Ratio = Width(Main) / w;
            Item.AWCoef = ClampAWCoef(Main->AWCoef() * Ratio);
            if (const TZvk4SymbolNote* Note = AsNote(Main); Note && RightlineCountOf(S) > 0)
            {
                const TRightLineSpacingCoefArray Spacing = Note->RightLineSpacingCoefArray();
                for (int k = 0; k < RightlineCountOf(S) && k < int(Spacing.size()); ++k)
                    Item.RightLineSpacingCoefArray[std::size_t(k)] = ClampAWCoef(Spacing[std::size_t(k)] * Ratio);
            }
        }
        else if (j < First)
        {
            // Symbols before the targets keep the advance they are drawn with.
            Item.AWCoef = ClampAWCoef(S->AWCoef() * Sx);
            Before += S->AW() * Sx;
        }
        else if (j + 1 < Count)
            Item.AWCoef = ClampAWCoef((Target[std::size_t(j + 1)] - Target[std::size_t(j)]) / w);
        else if (!S->IsNote() || S->WithRightDot())
            Item.AWCoef = ClampAWCoef(S->AWCoef());
        else
            Item.AWCoef = ClampAWCoef((cFarEndX - Target[std::size_t(j)]) / w);
        if (!F.bCopy && j >= First && S->IsNote())
        {
            const int n = RightlineCountOf(S);
            const float B = D.GetBeatPos_Before(j);
            float x0 = 0.0f;
            float x1 = 0.0f;
            for (int k = 0; k < n && k < int(Item.RightLineSpacingCoefArray.size()); ++k)
                if (XAt(MeasureOf[std::size_t(j)], B + float(k), x0) &&
                    XAt(MeasureOf[std::size_t(j)], B + float(k + 1), x1))
                    Item.RightLineSpacingCoefArray[std::size_t(k)] = ClampAWCoef((x1 - x0) / w);
        }
        BranchAlignInfo.SetItem(j, Item);
    }

    float StartX = 0.0f;
    if (F.bCopy)
        StartX = Basic_GetSymbol(F.CopyOffset)->Pos().X;
    else if (First < Count)
        StartX = Target[std::size_t(First)] - Before;
    const float w = F.MainNote->DigitSize().Width;
    NewOffsetCoefX = w > 0.0f ? (StartX - F.MainNote->Pos().X) / w : 0.0f;
    return true;
}

// --- the points both voices share ------------------------------------------------------------

void TZvk4SimpleBuffer::AttachBranch_GetNotePairsOfMeasures(const TrecZvk4AttachBranchData& AData, int AMainMeasure,
                                                            int AMainMeasureCount, int ABranchMeasure,
                                                            TrecNotePairArray_NeedAlign& APairs) const
{
    APairs.Initialize();
    for (int t = 0; t < AMainMeasureCount; ++t)
    {
        const int mm = AMainMeasure + t;
        const int bm = ABranchMeasure + t;
        const TQXRange R = Measure_GetBasicIndexRange(mm);
        if (R.IsInvalidOrEmpty())
            continue;
        const int MainBarline = Measure_GetRightBarline(mm);
        for (int j = R.StartIndex; j <= R.GetEndIndex(); ++j)
        {
            if (j == MainBarline)
            {
                if (const int BranchBarline = AData.Measure_GetRightBarline(bm); BranchBarline >= 0)
                    APairs.AddItem(TrecNotePair_NeedAlign{j, -1, BranchBarline, -1, 1.0f});
                break;
            }
            if (!Basic_IsNote(j))
                continue;
            const float Before = GetBeatPosWithinMeasure(j);
            const int n = RightlineCountOf(Basic_GetSymbol(j));
            for (int r = 0; r <= n; ++r)
            {
                int Rightline = -1;
                const int b = AData.Basic_FindNote_FromMeasureAndDV(bm, Before + float(r), Rightline);
                if (b >= 0)
                    APairs.AddItem(TrecNotePair_NeedAlign{j, r - 1, b, Rightline, 1.0f});
            }
        }
    }
}

// --- the main voice's spacing from a branch ---------------------------------------------------

bool TZvk4SimpleBuffer::GetMainAlignInfoFromAttachBranch(int AAttachBranch, TrecSymbolAutoAlignInfo& AlignInfo_Main)
{
    AlignInfo_Main.SetToDefault();
    TBranchAlignFacts F;
    if (!GetBranchAlignFacts(*this, AAttachBranch, F) || F.MainMeasureCount <= 0)
        return false;
    const TrecZvk4AttachBranchData& D = *F.Data;

    TrecNotePairArray_NeedAlign Pairs;
    AttachBranch_GetNotePairsOfMeasures(*F.Data, F.Measure, F.MainMeasureCount, F.BranchMeasure, Pairs);
    if (Pairs.IsEmpty())
        return false;
    TrecNotePair_NeedAlign Pair;
    if (GetStartBarlinePair(*this, F, Pair) && Pair.Note_Branch < Pairs.Items.first().Note_Branch &&
        Pair.Note_Main < Pairs.Items.first().Note_Main)
        Pairs.InsertItemToStart(Pair);

    const int SpanFirst = Measure_GetFirstBasicIndex(F.Measure);
    const int SpanLast = Measure_GetLastBasicIndex(F.Measure + F.MainMeasureCount - 1);
    if (SpanFirst < 0 || SpanLast < SpanFirst)
        return false;
    // The first branch barline after its last note with the first main barline from the span's
    // end on; the span's measures end with their closing barlines, which may be that barline.
    int BranchBarline = -1;
    for (int i = F.BranchLast + 1; i < D.Basic_GetCount() && BranchBarline < 0; ++i)
        if (D.Basic_IsBarline(i))
            BranchBarline = i;
    const TQXRange Line = Line_GetBasicIndexRange(F.Line);
    int MainBarline = -1;
    for (int i = SpanLast; Line.IsNonEmpty() && i <= Line.GetEndIndex() && MainBarline < 0; ++i)
        if (Basic_IsBarline(i))
            MainBarline = i;
    if (BranchBarline >= 0 && MainBarline >= 0 && BranchBarline > Pairs.Items.last().Note_Branch &&
        MainBarline > Pairs.Items.last().Note_Main)
        Pairs.AddItem(TrecNotePair_NeedAlign{MainBarline, -1, BranchBarline, -1, 1.0f});

    TAlignSegments Segments;
    Segments.Build([this](int i) { return Basic_GetSymbol(i); }, SpanFirst, SpanLast, 1.0f);
    auto MainX = [this](const TrecNotePair_NeedAlign& P) {
        return PointX(Basic_GetSymbol(P.Note_Main), P.RightLineIndex_Main);
    };
    // The branch as drawn: its own distances at its scale.
    auto BranchX = [&F](const TrecNotePair_NeedAlign& P) {
        return PointX(F.BranchSymbol(P.Note_Branch), P.RightLineIndex_Branch) * F.ScaleX;
    };
    for (int j = 0; j + 1 < Pairs.GetItemCount(); ++j)
    {
        const TrecNotePair_NeedAlign& A = Pairs.Items[j];
        const TrecNotePair_NeedAlign& B = Pairs.Items[j + 1];
        const float dm = MainX(B) - MainX(A);
        const float db = BranchX(B) - BranchX(A);
        if (dm > 0.0f && db >= 0.0f)
            FitSegments(Segments, Segments.IndexOf(A.Note_Main, A.RightLineIndex_Main),
                        Segments.IndexOf(B.Note_Main, B.RightLineIndex_Main), dm, db);
    }
    Segments.FillInfo(AlignInfo_Main);
    return true;
}

void TZvk4SimpleBuffer::UpdateAWCoefFromAlignInfo(const TrecSymbolAutoAlignInfo& AlignInfo_Main)
{
    for (int k = 0; k < AlignInfo_Main.SymbolCount && k < TrecSymbolAutoAlignInfo::cCapacity; ++k)
    {
        const TrecZvk4SymbolControlOptions_AWCoef Item = AlignInfo_Main.GetItem(k);
        const int b = AlignInfo_Main.GetSymbolIndexFromItemIndex(k);
        if (Item.IsDefault() || !Basic_CheckIndex(b))
            continue;
        TZvk4Symbol* S = Basic_GetSymbol(b);
        if (!S)
            continue;
        if (Item.AWCoefIsLocked())
            S->SetAWCoef(Item.AWCoef);
        if (auto* Note = dynamic_cast<TZvk4SymbolNote*>(S);
            Note && Note->WithRightline() && !Item.RightLineSpacingCoefIsAllZero())
            Note->SetRightLineSpacingCoefArray(Item.RightLineSpacingCoefArray);
    }
}
