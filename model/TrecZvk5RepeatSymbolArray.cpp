/*
 * Turns the repeat signs of a song into passages in the order they are played. Signs come in
 * through AddItem, then Sort and Check prepare them; the searches and GetSubArray count on that
 * order. GetFangZiInfoArray and GetDSDCInfoArray condense the signs into the voltas and the jump,
 * and the pattern tests use these to recognise a form and write its pieces.
 * GetRepeatPatternAndRepeatPieces takes the first test that succeeds. Several tests cut the song
 * into smaller arrays and run a simpler test on them, so that repeats inside a body or volta are
 * unfolded too.
 */
#include "model/TrecZvk5RepeatSymbolArray.h"

#include <algorithm>
#include <vector>

namespace
{

using TPieces = TrecZvk5RepeatPieceArray;

TQXRange Span(int AFrom, int ATo)
{
    return TQXRange::Create2(AFrom, ATo);
}

// Starts come first within a measure, ends last.
int SortRank(TZvk5RepeatSymbolType T)
{
    if (T == rstFangZiStart || T == rstCodaStart || RepeatSymbolType_IsRepeatStartKind(T))
        return 0;
    if (T == rstFangZiEnd || T == rstCodaEnd || RepeatSymbolType_IsRepeatEndKind(T))
        return 2;
    // Signs that are neither sit between the starts and the ends of their measure.
    return 1;
}

// A binary search, so the caller has to sort the list first.
bool Contains(const std::vector<int>& ASorted, int AValue)
{
    return std::binary_search(ASorted.begin(), ASorted.end(), AValue);
}

} // namespace

// Appends at the end, so Sort has to follow once the signs are in. The range must be set before,
// as only then is a stray measure pulled in, for example 12 to 9 in a range 0..9. The check for a
// non-empty range also keeps the bounds given to std::clamp in order.
void TrecZvk5RepeatSymbolArray::AddItem(const TrecZvk5RepeatSymbol& AItem)
{
    if (AItem.IsInvalid())
        return;
    TrecZvk5RepeatSymbol Item = AItem;
    if (SystemMeasureRange.IsNonEmpty())
        Item.SystemMeasure = std::clamp(Item.SystemMeasure, FirstMeasure(), LastMeasure());
    Value.append(Item);
}

void TrecZvk5RepeatSymbolArray::DeleteItem(int AIndex)
{
    if (AIndex >= 0 && AIndex < Value.size())
        Value.removeAt(AIndex);
}

TrecZvk5RepeatSymbol TrecZvk5RepeatSymbolArray::GetItem(int AIndex) const
{
    if (AIndex < 0 || AIndex >= Value.size())
        return TrecZvk5RepeatSymbol();
    return Value.at(AIndex);
}

// The pointer leads into the list and holds just until signs are added, removed or sorted.
TrecZvk5RepeatSymbol* TrecZvk5RepeatSymbolArray::GetItemPtr(int AIndex)
{
    return AIndex >= 0 && AIndex < Value.size() ? &Value[AIndex] : nullptr;
}

// Also takes the -1 of a failed search as index and answers -1 to it.
int TrecZvk5RepeatSymbolArray::GetItem_SystemMeasure(int AIndex) const
{
    const TrecZvk5RepeatSymbol Item = GetItem(AIndex);
    return Item.IsInvalid() ? -1 : Item.SystemMeasure;
}

TZvk5RepeatSymbolType TrecZvk5RepeatSymbolArray::GetItem_Type(int AIndex) const
{
    const TrecZvk5RepeatSymbol Item = GetItem(AIndex);
    return Item.IsInvalid() ? rstNone : Item.AType;
}

int TrecZvk5RepeatSymbolArray::IndexOf(TZvk5RepeatSymbolType AType, int AFrom, bool bBackward) const
{
    return IndexOf({AType}, AFrom, bBackward);
}

// AFrom itself is searched too, and is clipped to the array on the side where the search begins. A
// backward search from -1 finds nothing, which lets callers pass the index before a sign without
// checking it.
int TrecZvk5RepeatSymbolArray::IndexOf(std::initializer_list<TZvk5RepeatSymbolType> ATypes, int AFrom,
                                       bool bBackward) const
{
    auto Match = [&](int i) { return std::find(ATypes.begin(), ATypes.end(), Value.at(i).AType) != ATypes.end(); };
    if (bBackward)
    {
        for (int i = std::min(AFrom, GetItemsCount() - 1); i >= 0; --i)
            if (Match(i))
                return i;
        return -1;
    }
    for (int i = std::max(AFrom, 0); i < GetItemsCount(); ++i)
        if (Match(i))
            return i;
    return -1;
}

// Matches plain and multi-dot starts alike, while IndexOf with rstRepeatStart finds just the plain
// ones.
int TrecZvk5RepeatSymbolArray::IndexOf_RepeatStart(int AFrom, bool bBackward) const
{
    return IndexOf({rstRepeatStart, rstRepeatStart_3Dots, rstRepeatStart_4Dots, rstRepeatStart_5Dots,
                    rstRepeatStart_6Dots},
                   AFrom, bBackward);
}

int TrecZvk5RepeatSymbolArray::IndexOf_RepeatEnd(int AFrom, bool bBackward) const
{
    return IndexOf({rstRepeatEnd, rstRepeatEnd_3Dots, rstRepeatEnd_4Dots, rstRepeatEnd_5Dots, rstRepeatEnd_6Dots},
                   AFrom, bBackward);
}

// A song with a range but no sign counts as invalid; IsPattern_NoRepeat does not ask this and
// still plays such a range.
bool TrecZvk5RepeatSymbolArray::IsInvalid() const
{
    if (SystemMeasureRange.IsInvalidOrEmpty())
        return true;
    for (const TrecZvk5RepeatSymbol& s : Value)
        if (!s.IsInvalid())
            return false;
    return true;
}

void TrecZvk5RepeatSymbolArray::SetToInvalid()
{
    SystemMeasureRange = TQXRange::Invalid();
    Value.clear();
}

// Stable, so signs of equal measure and rank keep the order in which they were added.
void TrecZvk5RepeatSymbolArray::Sort()
{
    std::stable_sort(Value.begin(), Value.end(), [](const TrecZvk5RepeatSymbol& a, const TrecZvk5RepeatSymbol& b) {
        if (a.SystemMeasure != b.SystemMeasure)
            return a.SystemMeasure < b.SystemMeasure;
        return SortRank(a.AType) < SortRank(b.AType);
    });
}

// Expects a sorted array and completes it for the pattern tests: it adds a closing volta, numbers
// an unnumbered second ending, and drops end repeats that the voltas already imply. The closing
// volta has to come first because both later steps count it. Sign indexes taken before the call
// may not fit afterwards.
void TrecZvk5RepeatSymbolArray::Check()
{
    // The music after the last volta forms a closing volta.
    const int LastStart = IndexOf(rstFangZiStart, GetItemsCount() - 1, true);
    if (LastStart >= 0)
    {
        const int End = IndexOf(rstFangZiEnd, LastStart + 1, false);
        // A last volta ending at 7 in a range up to 10 leaves 8..10, so a volta without number
        // starts at 8; one ending at 10 leaves nothing.
        if (End >= 0 && GetItem_SystemMeasure(End) < LastMeasure())
        {
            TrecZvk5RepeatSymbol Closing;
            Closing.SystemMeasure = GetItem_SystemMeasure(End) + 1;
            Closing.AType = rstFangZiStart;
            Closing.SymbolIndex.InitializeToAttach(-1);
            AddItem(Closing);
            // AddItem put the closing volta at the end of the list; the indexes gathered below
            // need it in its place.
            Sort();
        }
    }

    std::vector<int> Starts;
    for (int i = 0; i < GetItemsCount(); ++i)
        if (Value.at(i).AType == rstFangZiStart)
            Starts.push_back(i);
    if (Starts.size() >= 2)
    {
        TrecZvk5RepeatSymbol& Last = Value[Starts.back()];
        const TrecZvk5RepeatSymbol& Before = Value.at(Starts[Starts.size() - 2]);
        // A last volta without number right after a volta [1] becomes its second ending. After
        // [1],[2] it stays unnumbered and counts as the closing one.
        if (Last.VerseArray.isEmpty() && Before.VerseArray == QList<std::int32_t>{1})
            Last.VerseArray = {2};
    }

    // End repeats that a volta end or the next volta already makes.
    std::vector<int> VoltaEnds;
    std::vector<int> BeforeVolta;
    for (const TrecZvk5RepeatSymbol& s : Value)
        if (s.AType == rstFangZiEnd)
            VoltaEnds.push_back(s.SystemMeasure);
    // Begins with the second volta: with voltas at 5 and 7 an end repeat at 6 goes, but one at 4
    // stays, since GetFangZiInfoArray reads it as a repeat closed before the voltas.
    for (std::size_t k = 1; k < Starts.size(); ++k)
        BeforeVolta.push_back(Value.at(Starts[k]).SystemMeasure - 1);
    std::sort(VoltaEnds.begin(), VoltaEnds.end());
    std::sort(BeforeVolta.begin(), BeforeVolta.end());
    // If these stayed, RepeatPieces_ConvertToSimpleRepeat would find an end repeat inside a
    // volta's piece and play that music again on top of the volta's own repeat.
    Value.removeIf([&](const TrecZvk5RepeatSymbol& s) {
        return RepeatSymbolType_IsRepeatEndKind(s.AType) &&
               (Contains(VoltaEnds, s.SystemMeasure) || Contains(BeforeVolta, s.SystemMeasure));
    });
}

// Collects the volta starts and works out where their shared body begins. Each volta keeps its
// index in this array, which holds only as long as the array is unchanged. A single volta is
// filled in as well, but the info's IsInvalid rejects it.
void TrecZvk5RepeatSymbolArray::GetFangZiInfoArray(TrecZvk5FangZiInfoArray& AInfo) const
{
    AInfo.SetToInvalid();
    if (IsInvalid())
        return;
    const int First = IndexOf_FangZiStart(0);
    if (First < 0)
        return;
    AInfo.SystemMeasureRange = SystemMeasureRange;
    // A first volta on measure 0 gives -1 here, which makes the info invalid: there is no body to
    // repeat.
    AInfo.SystemMeasure_Skip = GetItem_SystemMeasure(First) - 1;
    const int Start = IndexOf(rstRepeatStart, First - 1, true);
    int RepeatStart = Start >= 0 ? GetItem_SystemMeasure(Start) : FirstMeasure();
    const int End = IndexOf(rstRepeatEnd, First - 1, true);
    // With a start at 3, an end at 6 and the first volta at 9, the end closes 3..6, so the body
    // runs from the first measure to 8. With the end at 2 instead, the start at 3 is still open
    // and the body is 3..8.
    if (End >= 0 && GetItem_SystemMeasure(End) >= RepeatStart)
    {
        // The repeat is closed before the voltas: the body goes back to the start before it.
        const int Earlier = Start >= 0 ? IndexOf(rstRepeatStart, Start - 1, true) : -1;
        RepeatStart = Earlier >= 0 ? GetItem_SystemMeasure(Earlier) : FirstMeasure();
    }
    AInfo.SystemMeasure_RepeatStart = RepeatStart;
    for (int i = First; i < GetItemsCount(); ++i)
        if (Value.at(i).AType == rstFangZiStart)
            AInfo.Value.append({Value.at(i).SystemMeasure, Value.at(i).VerseArray, i});
}

// The first D.S. or D.C. is taken as the jump, together with the first Segno, Fine and Coda signs,
// wherever they stand in the song.
void TrecZvk5RepeatSymbolArray::GetDSDCInfoArray(TrecZvk5DSDCInfoArray& AInfo) const
{
    AInfo.SetToInvalid();
    if (IsInvalid())
        return;
    AInfo.SystemMeasureRange = SystemMeasureRange;
    const int Jump = IndexOf({rstDS, rstDC}, 0, false);
    if (Jump < 0)
        return;
    const int Segno = IndexOf(rstSegno, 0, false);
    const int Fine = IndexOf(rstFine, 0, false);
    const int CodaStart = IndexOf(rstCodaStart, 0, false);
    const int CodaEnd = IndexOf(rstCodaEnd, 0, false);
    const bool bDC = GetItem_Type(Jump) == rstDC;
    std::vector<std::pair<int, TZvk5DSDCInfoItemType>> Found = {
        {Jump, ddiitDCorDS}, {Segno, ddiitSegno}, {Fine, ddiitFine}, {CodaStart, ddiitCodaStart}, {CodaEnd, ddiitCodaEnd}};
    // The pairs sort by index, so the items come in the order of the signs; a kind that was not
    // found has -1 and is skipped below.
    std::sort(Found.begin(), Found.end());
    for (const auto& [Index, Type] : Found)
        if (Index >= 0)
            AInfo.AddItem({Type, Type == ddiitDCorDS && bDC, GetItem_SystemMeasure(Index), Index});
    AInfo.bDCorDS_isDC = bDC;
    AInfo.SystemMeasure_DSDC = GetItem_SystemMeasure(Jump);
    // A D.C. returns to the first measure without any sign; a D.S. without a Segno has no return
    // point and gets -1.
    AInfo.SystemMeasure_RepeatStart = bDC ? FirstMeasure() : (Segno >= 0 ? GetItem_SystemMeasure(Segno) : -1);
    AInfo.SystemMeasure_RepeatEnd = Fine >= 0 ? GetItem_SystemMeasure(Fine) : LastMeasure();
    // One Coda sign alone leaves the Coda range unset, so no passage is left out.
    if (CodaStart >= 0 && CodaEnd >= 0)
        AInfo.SystemMeasureRange_Coda = Span(GetItem_SystemMeasure(CodaStart), GetItem_SystemMeasure(CodaEnd));
}

// The part has its own first and last measure, so a pattern test run on it plays just that
// passage, and indexes into it are not those of this array. Signs outside the range are lost, for
// example a start whose end lies inside.
TrecZvk5RepeatSymbolArray TrecZvk5RepeatSymbolArray::GetSubArray(const TQXRange& ARange) const
{
    TrecZvk5RepeatSymbolArray Result;
    Result.SystemMeasureRange = TQXRange::Intersect(ARange, SystemMeasureRange);
    if (Result.SystemMeasureRange.IsInvalidOrEmpty())
    {
        Result.SystemMeasureRange = TQXRange::Invalid();
        return Result;
    }
    // Sorted by measure: the signs of the range lie together.
    auto First = std::lower_bound(Value.begin(), Value.end(), Result.SystemMeasureRange.StartIndex,
                                  [](const TrecZvk5RepeatSymbol& s, int m) { return s.SystemMeasure < m; });
    for (auto it = First; it != Value.end() && it->SystemMeasure <= Result.SystemMeasureRange.GetEndIndex(); ++it)
        Result.AddItem(*it);
    return Result;
}

// ---- pieces ----

void TrecZvk5RepeatSymbolArray::GetRepeatPieces(TrecZvk5RepeatPieceArray& APieces) const
{
    TZvk5RepeatPatternType Pattern = rptNoRepeat;
    GetRepeatPatternAndRepeatPieces(Pattern, APieces);
}

// False, with no pieces, comes only from an invalid array; otherwise the last row accepts whatever
// is left.
bool TrecZvk5RepeatSymbolArray::GetRepeatPatternAndRepeatPieces(TZvk5RepeatPatternType& APattern,
                                                                TrecZvk5RepeatPieceArray& APieces) const
{
    APattern = rptNoRepeat;
    APieces.Clear();
    if (IsInvalid())
        return false;
    using TTest = bool (TrecZvk5RepeatSymbolArray::*)(TPieces&) const;
    struct TRow
    {
        TZvk5RepeatPatternType Pattern;
        TTest Test;
    };
    // The order decides, as an array can fit several rows. IsPattern_FangZi accepts valid voltas
    // of any numbering and would hide the rows above it that add a jump or nesting, and Layer2
    // also accepts the voltas of Layer3 and Layer4.
    static const TRow Patterns[] = {
        {rptFangZi_2FangZi_WithMiddleDS_23, &TrecZvk5RepeatSymbolArray::IsPattern_FangZi_2FangZi_WithMiddleDS_23},
        {rptFangZi_2FangZi_WithMiddleDS_2, &TrecZvk5RepeatSymbolArray::IsPattern_FangZi_2FangZi_WithMiddleDS_2},
        {rptFangZiQianTao_Layer2_WithDS_23, &TrecZvk5RepeatSymbolArray::IsPattern_FangZiQianTao_Layer2_WithDS_23},
        {rptFangZiQianTao_Layer2_WithDS_2, &TrecZvk5RepeatSymbolArray::IsPattern_FangZiQianTao_Layer2_WithDS_2},
        {rptMultiDS, &TrecZvk5RepeatSymbolArray::IsPattern_MultiDS},
        {rptFangZiQianTao_Layer4, &TrecZvk5RepeatSymbolArray::IsPattern_FangZiQianTao_Layer4},
        {rptFangZiQianTao_Layer3, &TrecZvk5RepeatSymbolArray::IsPattern_FangZiQianTao_Layer3},
        {rptFangZiQianTao_Layer2, &TrecZvk5RepeatSymbolArray::IsPattern_FangZiQianTao_Layer2},
        {rptFangZiAndEndDC, &TrecZvk5RepeatSymbolArray::IsPattern_FangZiAndEndDC},
        {rptFangZiAndEndDS, &TrecZvk5RepeatSymbolArray::IsPattern_FangZiAndEndDS},
        {rptFangZiAndDCAndJieShuJv, &TrecZvk5RepeatSymbolArray::IsPattern_FangZiAndDCAndJieShuJv},
        {rptFangZiAnd2thEndDSDC, &TrecZvk5RepeatSymbolArray::IsPattern_FangZiAnd2thEndDSDC},
        {rptFangZiAndDSDC, &TrecZvk5RepeatSymbolArray::IsPattern_FangZiAndDSDC},
        {rptFangZi, &TrecZvk5RepeatSymbolArray::IsPattern_FangZi},
        {rptSimpleRepeatAndDSDC, &TrecZvk5RepeatSymbolArray::IsPattern_SimpleRepeatAndDSDC},
        {rptSimpleRepeat, &TrecZvk5RepeatSymbolArray::IsPattern_SimpleRepeat},
        {rptNoRepeat, &TrecZvk5RepeatSymbolArray::IsPattern_NoRepeat},
    };
    // The tests clear APieces before they begin, so pieces of a failed one do not reach the next.
    for (const TRow& Row : Patterns)
        if ((this->*Row.Test)(APieces))
        {
            APattern = Row.Pattern;
            return true;
        }
    APieces.Clear();
    return false;
}

// Reads the voltas from the signs inside ARange alone; with fewer than two valid ones there, the
// passage is played once straight through.
void TrecZvk5RepeatSymbolArray::GetRepeatPieces_AsFangZi(const TQXRange& ARange, TrecZvk5RepeatPieceArray& APieces) const
{
    const TrecZvk5RepeatSymbolArray Sub = GetSubArray(ARange);
    if (!Sub.IsPattern_FangZi(APieces))
        Sub.IsPattern_NoRepeat(APieces);
}

// Unfolds the plain and multi-dot repeats inside ARange; a repeat without dots keeps a count of 0
// here, which callers may still have to replace.
void TrecZvk5RepeatSymbolArray::GetRepeatPieces_AsSimpleRepeatOrNoRepeat(const TQXRange& ARange,
                                                                         TrecZvk5RepeatPieceArray& APieces) const
{
    const TrecZvk5RepeatSymbolArray Sub = GetSubArray(ARange);
    if (!Sub.IsPattern_SimpleRepeat(APieces))
        Sub.IsPattern_NoRepeat(APieces);
}

void TrecZvk5RepeatSymbolArray::RepeatPieces_ConvertToSimpleRepeat(TrecZvk5RepeatPieceArray& APieces) const
{
    // Goes from the back, since a replacement shifts the pieces after it but not those still to be
    // handled.
    for (int i = APieces.GetItemsCount() - 1; i >= 0; --i)
    {
        if (APieces.Value.at(i).IsInvalid())
            continue;
        TPieces Simple;
        GetRepeatPieces_AsSimpleRepeatOrNoRepeat(APieces.Value.at(i).SystemMeasureRange, Simple);
        // Inside a volta or jump form a repeat without dots is played twice, not once per lyric
        // verse.
        for (TrecZvk5RepeatPiece& p : Simple.Value)
            if (p.PassCount <= 0)
                p.PassCount = 2;
        APieces.ReplaceItemWithAnotherPieceArray(i, Simple);
    }
}

// Gives the music before the body. It does not pass through RepeatPieces_ConvertToSimpleRepeat, so
// a repeat without dots keeps its count of 0 there and follows the lyric verses.
void TrecZvk5RepeatSymbolArray::GetHead(const TrecZvk5FangZiInfoArray& V, TrecZvk5RepeatPieceArray& APieces) const
{
    GetRepeatPieces_AsSimpleRepeatOrNoRepeat(Span(FirstMeasure(), V.SystemMeasure_RepeatStart - 1), APieces);
}

// ---- the patterns, in the order they are tried ----

bool TrecZvk5RepeatSymbolArray::IsPattern_TwoFangZiWithMiddleDS(bool b23, TrecZvk5RepeatPieceArray& APieces) const
{
    APieces.Clear();
    TrecZvk5FangZiInfoArray V;
    GetFangZiInfoArray(V);
    if (V.IsInvalid() || V.GetItemsCount() != 2 || !V.IsVerseNumber(0, 1) ||
        !(b23 ? V.IsVerseNumber2(1, 2, 3) : V.IsVerseNumber(1, 2)))
        return false;
    TrecZvk5DSDCInfoArray D;
    GetDSDCInfoArray(D);
    // The return point may not lie after the first volta's start, as the pass after the jump has
    // to run through the end of the body.
    if (D.IsInvalid() || D.HasCoda() || V.GetSystemMeasureOfFirstFangZi() < D.SystemMeasure_RepeatStart)
        return false;
    const TQXRange V1 = V.GetSystemMeasureRange(1);
    // The jump stands inside the second volta with music after it; that music is heard in the last
    // pass only.
    if (!V1.Include(D.SystemMeasure_DSDC) || D.SystemMeasure_DSDC >= V1.GetEndIndex())
        return false;
    // Take body 0..3, voltas at 4 and 6 up to 11, Segno at 2 and D.S. at 8. Both forms open with
    // 0..5, 0..3, 6..8. With [2,3] the jump leads to 2..3 and 6..11. With [2] the first ending is
    // taken again, so it leads to 2..5, then 0..3 and 6..11.
    GetHead(V, APieces);
    APieces.AddItem(V.GetSystemMeasureRange_MainBodyAndFirstFangZi());
    APieces.AddItem(V.GetSystemMeasureRange_MainBody());
    APieces.AddItem(Span(V1.StartIndex, D.SystemMeasure_DSDC));
    if (b23)
        APieces.AddItem(Span(D.SystemMeasure_RepeatStart, V.SystemMeasure_Skip));
    else
    {
        APieces.AddItem(Span(D.SystemMeasure_RepeatStart, V1.StartIndex - 1));
        APieces.AddItem(V.GetSystemMeasureRange_MainBody());
    }
    APieces.AddItem(V1);
    return !APieces.IsInvalid();
}

bool TrecZvk5RepeatSymbolArray::IsPattern_FangZi_2FangZi_WithMiddleDS_23(TrecZvk5RepeatPieceArray& APieces) const
{
    return IsPattern_TwoFangZiWithMiddleDS(true, APieces);
}

bool TrecZvk5RepeatSymbolArray::IsPattern_FangZi_2FangZi_WithMiddleDS_2(TrecZvk5RepeatPieceArray& APieces) const
{
    return IsPattern_TwoFangZiWithMiddleDS(false, APieces);
}

// Four voltas with the jump on the measure before the last one. The third volta is heard once,
// straight after the second; in the pass after the jump the last volta takes its place.
bool TrecZvk5RepeatSymbolArray::IsPattern_Layer2WithDS(bool b23, TrecZvk5RepeatPieceArray& APieces) const
{
    APieces.Clear();
    TrecZvk5FangZiInfoArray V;
    GetFangZiInfoArray(V);
    if (V.IsInvalid() || !(b23 ? V.IsFangZiQianTao_Layer2_WithDS_23() : V.IsFangZiQianTao_Layer2_WithDS_2()))
        return false;
    TrecZvk5DSDCInfoArray D;
    GetDSDCInfoArray(D);
    if (D.IsInvalid() || D.HasCoda() || V.GetSystemMeasureOfFirstFangZi() < D.SystemMeasure_RepeatStart ||
        V.GetSystemMeasureOfLastFangZi() != D.SystemMeasure_DSDC + 1)
        return false;
    const int V1 = V.Value.at(1).SystemMeasure_Start;
    const int V2 = V.Value.at(2).SystemMeasure_Start;
    const int V3 = V.Value.at(3).SystemMeasure_Start;
    // Take body 0..3, voltas at 4, 6, 8 and 10 up to 11, Segno at 2 and D.S. at 9. Both forms open
    // with 0..5, 0..3, 6..9. After the jump [2,3] gives 2..3, 6..7, 10..11, while [2] gives 2..5,
    // 0..3, 6..7, 10..11.
    GetHead(V, APieces);
    APieces.AddItem(V.GetSystemMeasureRange_MainBodyAndFirstFangZi());
    APieces.AddItem(V.GetSystemMeasureRange_MainBody());
    APieces.AddItem(Span(V1, V3 - 1));
    if (b23)
        APieces.AddItem(Span(D.SystemMeasure_RepeatStart, V.SystemMeasure_Skip));
    else
    {
        APieces.AddItem(Span(D.SystemMeasure_RepeatStart, V1 - 1));
        APieces.AddItem(V.GetSystemMeasureRange_MainBody());
    }
    APieces.AddItem(Span(V1, V2 - 1));
    APieces.AddItem(V.GetSystemMeasureRangeOfLastFangZi());
    return !APieces.IsInvalid();
}

bool TrecZvk5RepeatSymbolArray::IsPattern_FangZiQianTao_Layer2_WithDS_23(TrecZvk5RepeatPieceArray& APieces) const
{
    return IsPattern_Layer2WithDS(true, APieces);
}

bool TrecZvk5RepeatSymbolArray::IsPattern_FangZiQianTao_Layer2_WithDS_2(TrecZvk5RepeatPieceArray& APieces) const
{
    return IsPattern_Layer2WithDS(false, APieces);
}

// Handles voltas tied to numbered jumps: when a volta ends on the measure of rstDS1, rstDS2 or
// rstDS3, the next pass begins at the Segno of that number, otherwise at the repeat start. The
// first two pairs are required, the third is optional. Volta starts are read straight from the
// signs, not through GetFangZiInfoArray.
bool TrecZvk5RepeatSymbolArray::IsPattern_MultiDS(TrecZvk5RepeatPieceArray& APieces) const
{
    APieces.Clear();
    std::vector<int> Starts;
    std::vector<int> Counts;
    for (const TrecZvk5RepeatSymbol& s : Value)
        if (s.AType == rstFangZiStart)
        {
            Starts.push_back(s.SystemMeasure);
            Counts.push_back(std::max(1, int(s.VerseArray.size())));
        }
    const int Segno1 = IndexOf(rstSegno1, 0, false);
    const int Segno2 = IndexOf(rstSegno2, 0, false);
    const int Segno3 = IndexOf(rstSegno3, 0, false);
    const int DS1 = IndexOf(rstDS1, 0, false);
    const int DS2 = IndexOf(rstDS2, 0, false);
    const int DS3 = IndexOf(rstDS3, 0, false);
    if (Starts.size() < 2 || Segno1 < 0 || Segno2 < 0 || DS1 < 0 || DS2 < 0)
        return false;
    const int FirstVolta = IndexOf_FangZiStart(0);
    const int StartSign = IndexOf(rstRepeatStart, FirstVolta - 1, true);
    const int RepeatStart = StartSign >= 0 ? GetItem_SystemMeasure(StartSign) : FirstMeasure();
    const int n = int(Starts.size());
    auto EndOf = [&](int j) { return j + 1 < n ? Starts[std::size_t(j) + 1] - 1 : LastMeasure(); };
    auto ReturnTarget = [&](int j) {
        const int e = EndOf(j);
        if (e == GetItem_SystemMeasure(DS1))
            return GetItem_SystemMeasure(Segno1);
        if (e == GetItem_SystemMeasure(DS2))
            return GetItem_SystemMeasure(Segno2);
        if (DS3 >= 0 && Segno3 >= 0 && e == GetItem_SystemMeasure(DS3))
            return GetItem_SystemMeasure(Segno3);
        return RepeatStart;
    };
    GetRepeatPieces_AsSimpleRepeatOrNoRepeat(Span(FirstMeasure(), RepeatStart - 1), APieces);
    // With a body from 0, voltas at 8, 10 and 12 up to 13, Segnos at 2 and 4 and jumps at 9 and
    // 11, this gives 0..9, then 2..7 and 10..11, then 4..7 and 12..13.
    TPieces Body;
    Body.AddItem(Span(RepeatStart, EndOf(0)), Counts[0]);
    for (int i = 1; i < n; ++i)
        for (int t = 0; t < Counts[std::size_t(i)]; ++t)
        {
            // The volta before this one decides the return point, for each pass of this volta.
            Body.AddItem(Span(ReturnTarget(i - 1), Starts[0] - 1));
            Body.AddItem(Span(Starts[std::size_t(i)], EndOf(i)));
        }
    RepeatPieces_ConvertToSimpleRepeat(Body);
    APieces.AddAnother(Body);
    return !APieces.IsInvalid();
}

// Peels off the outermost pair of endings and hands the rest to the test one layer lower, until
// IsPattern_FangZi takes what is left of layer 2.
bool TrecZvk5RepeatSymbolArray::IsPattern_QianTao(int ALayer, TrecZvk5RepeatPieceArray& APieces) const
{
    APieces.Clear();
    TrecZvk5FangZiInfoArray V;
    GetFangZiInfoArray(V);
    if (V.IsInvalid())
        return false;
    const bool bMatch = ALayer == 4   ? V.IsFangZiQianTao_Layer4()
                        : ALayer == 3 ? V.IsFangZiQianTao_Layer3()
                                      : V.IsFangZiQianTao_Layer2();
    if (!bMatch)
        return false;
    // Take layer 2 with body 0..3 and voltas at 4, 6, 10 and 12 up to 13. The outer part gives
    // 0..5 and 0..3. The rest, 6..13, then has body 6..9 and voltas at 10 and 12, and gives 6..11,
    // 6..9, 12..13.
    GetHead(V, APieces);
    TPieces Outer;
    Outer.AddItem(V.GetSystemMeasureRange_MainBodyAndFirstFangZi());
    Outer.AddItem(V.GetSystemMeasureRange_MainBody());
    RepeatPieces_ConvertToSimpleRepeat(Outer);
    APieces.AddAnother(Outer);
    // The rest, from the second volta on, without that volta's start.
    TrecZvk5RepeatSymbolArray Rest = GetSubArray(Span(V.Value.at(1).SystemMeasure_Start, LastMeasure()));
    // Left in, this start would be the first volta of the rest, and the music after it could not
    // serve as the inner body.
    Rest.DeleteItem(Rest.IndexOf_FangZiStart(0));
    TPieces Inner;
    const bool bInner = ALayer == 4   ? Rest.IsPattern_FangZiQianTao_Layer3(Inner)
                        : ALayer == 3 ? Rest.IsPattern_FangZiQianTao_Layer2(Inner)
                                      : Rest.IsPattern_FangZi(Inner);
    // A rest that does not fit the lower layer is still played, once.
    if (!bInner)
        Rest.IsPattern_NoRepeat(Inner);
    APieces.AddAnother(Inner);
    return !APieces.IsInvalid();
}

bool TrecZvk5RepeatSymbolArray::IsPattern_FangZiQianTao_Layer4(TrecZvk5RepeatPieceArray& APieces) const
{
    return IsPattern_QianTao(4, APieces);
}

bool TrecZvk5RepeatSymbolArray::IsPattern_FangZiQianTao_Layer3(TrecZvk5RepeatPieceArray& APieces) const
{
    return IsPattern_QianTao(3, APieces);
}

bool TrecZvk5RepeatSymbolArray::IsPattern_FangZiQianTao_Layer2(TrecZvk5RepeatPieceArray& APieces) const
{
    return IsPattern_QianTao(2, APieces);
}

// The jump stands on the last measure with no earlier Fine and no Coda, so the voltas are played
// in full and then once more from the return point. For a D.S. the second round reads only the
// signs from the Segno on, so its body cannot reach back before it.
bool TrecZvk5RepeatSymbolArray::IsPattern_FangZiAndEndDSDC(bool bDC, TrecZvk5RepeatPieceArray& APieces) const
{
    APieces.Clear();
    TrecZvk5FangZiInfoArray V;
    GetFangZiInfoArray(V);
    TrecZvk5DSDCInfoArray D;
    GetDSDCInfoArray(D);
    if (V.IsInvalid() || D.IsInvalid() || D.bDCorDS_isDC != bDC || D.HasCoda() ||
        D.SystemMeasure_DSDC != LastMeasure() || D.SystemMeasure_RepeatEnd != LastMeasure())
        return false;
    GetRepeatPieces_AsFangZi(SystemMeasureRange, APieces);
    TPieces Again;
    GetRepeatPieces_AsFangZi(bDC ? SystemMeasureRange : Span(D.SystemMeasure_RepeatStart, LastMeasure()), Again);
    APieces.AddAnother(Again);
    return !APieces.IsInvalid();
}

bool TrecZvk5RepeatSymbolArray::IsPattern_FangZiAndEndDC(TrecZvk5RepeatPieceArray& APieces) const
{
    return IsPattern_FangZiAndEndDSDC(true, APieces);
}

bool TrecZvk5RepeatSymbolArray::IsPattern_FangZiAndEndDS(TrecZvk5RepeatPieceArray& APieces) const
{
    return IsPattern_FangZiAndEndDSDC(false, APieces);
}

// Covers a D.C. directly before a closing volta without number: all before the jump is played
// twice with its voltas, and the closing volta ends the song.
bool TrecZvk5RepeatSymbolArray::IsPattern_FangZiAndDCAndJieShuJv(TrecZvk5RepeatPieceArray& APieces) const
{
    APieces.Clear();
    TrecZvk5FangZiInfoArray V;
    GetFangZiInfoArray(V);
    TrecZvk5DSDCInfoArray D;
    GetDSDCInfoArray(D);
    if (V.IsInvalid() || !V.HasJieShuJv() || D.IsInvalid() || !D.bDCorDS_isDC || D.HasCoda() ||
        D.SystemMeasure_RepeatEnd != LastMeasure() || V.GetSystemMeasureOfLastFangZi() != D.SystemMeasure_DSDC + 1)
        return false;
    TPieces Twice;
    // Cut at the jump, the part no longer holds the closing volta. Body 0..3, voltas at 4, 6 and 8
    // up to 9 and D.C. at 7 give 0..5, 0..3, 6..7, the same again, then 8..9.
    GetRepeatPieces_AsFangZi(Span(FirstMeasure(), D.SystemMeasure_DSDC), Twice);
    APieces.AddAnother(Twice);
    APieces.AddAnother(Twice);
    TPieces Tail;
    Tail.AddItem(Span(D.SystemMeasure_DSDC + 1, LastMeasure()));
    RepeatPieces_ConvertToSimpleRepeat(Tail);
    APieces.AddAnother(Tail);
    return !APieces.IsInvalid();
}

bool TrecZvk5RepeatSymbolArray::IsPattern_FangZiAnd2thEndDSDC(TrecZvk5RepeatPieceArray& APieces) const
{
    APieces.Clear();
    TrecZvk5FangZiInfoArray V;
    GetFangZiInfoArray(V);
    TrecZvk5DSDCInfoArray D;
    GetDSDCInfoArray(D);
    if (V.IsInvalid() || D.IsInvalid() || D.HasCoda() || V.GetSystemMeasureOfFirstFangZi() < D.SystemMeasure_RepeatStart ||
        V.GetSystemMeasureOfLastFangZi() != D.SystemMeasure_DSDC + 1)
        return false;
    // The last volta is reached through the jump alone, so the loop stops before it. Body 0..3,
    // voltas at 4, 6 and 8 up to 9, Segno at 2 and D.S. at 7 give 0..5, 0..3, 6..7, then 2..3 and
    // 8..9.
    GetHead(V, APieces);
    TPieces Body;
    for (int i = 0; i + 1 < V.GetItemsCount(); ++i)
    {
        if (i == 0)
        {
            Body.AddItem(V.GetSystemMeasureRange_MainBodyAndFirstFangZi(), V.GetPassCountOfFangZi(0));
            continue;
        }
        for (int t = 0; t < V.GetPassCountOfFangZi(i); ++t)
        {
            Body.AddItem(V.GetSystemMeasureRange_MainBody());
            Body.AddItem(V.GetSystemMeasureRange(i));
        }
    }
    RepeatPieces_ConvertToSimpleRepeat(Body);
    APieces.AddAnother(Body);
    TPieces Jump;
    Jump.AddItem(Span(D.SystemMeasure_RepeatStart, V.SystemMeasure_Skip));
    Jump.AddItem(V.GetSystemMeasureRangeOfLastFangZi());
    RepeatPieces_ConvertToSimpleRepeat(Jump);
    APieces.AddAnother(Jump);
    return !APieces.IsInvalid();
}

// The general case of voltas with a jump, for what the rows above do not accept, such as a Coda.
// Voltas are played in order up to the one whose last measure carries the jump; the pass after the
// jump is added there and the loop ends, so later voltas are heard only through that pass.
bool TrecZvk5RepeatSymbolArray::IsPattern_FangZiAndDSDC(TrecZvk5RepeatPieceArray& APieces) const
{
    APieces.Clear();
    TrecZvk5FangZiInfoArray V;
    GetFangZiInfoArray(V);
    TrecZvk5DSDCInfoArray D;
    GetDSDCInfoArray(D);
    if (V.IsInvalid() || D.IsInvalid())
        return false;
    GetHead(V, APieces);
    TPieces Body;
    for (int i = 0; i < V.GetItemsCount(); ++i)
    {
        if (V.Value.at(i).IsInvalid())
            continue;
        // Shows whether this volta added a piece; otherwise the end of an earlier volta's piece
        // would be compared with the jump.
        const int Before = Body.GetItemsCount();
        if (i == 0)
            Body.AddItem(V.GetSystemMeasureRange_MainBodyAndFirstFangZi(), V.GetPassCountOfFangZi(0));
        else
            for (int t = 0; t < V.GetPassCountOfFangZi(i); ++t)
            {
                Body.AddItem(V.GetSystemMeasureRange_MainBody());
                Body.AddItem(V.GetSystemMeasureRange(i));
            }
        if (Body.GetItemsCount() == Before || Body.Value.last().SystemMeasureRange.GetEndIndex() != D.SystemMeasure_DSDC)
            continue;
        // The jump stands at the end of this volta.
        const TQXRange Coda = D.SystemMeasureRange_Coda;
        // The pass can be built from body and next volta when the return point is not after the
        // body, the end is not before the jump, and a Coda passage lies within the body, after its
        // first measure. Otherwise the jump's own pieces are used.
        if (V.SystemMeasure_Skip >= D.SystemMeasure_RepeatStart && D.SystemMeasure_RepeatEnd >= D.SystemMeasure_DSDC &&
            (!D.HasCoda() ||
             (V.SystemMeasure_RepeatStart < Coda.StartIndex && V.SystemMeasure_Skip >= Coda.GetEndIndex())))
        {
            if (D.HasCoda())
            {
                // With body 0..7, Coda passage 4..5, voltas at 8 and 10 up to 11 and D.C. at 9,
                // 0..9 is followed by 0..3, 6..7 and 10..11.
                Body.AddItem(Span(D.SystemMeasure_RepeatStart, Coda.StartIndex - 1));
                Body.AddItem(Span(Coda.GetEndIndex() + 1, V.SystemMeasure_Skip));
            }
            else
                Body.AddItem(Span(D.SystemMeasure_RepeatStart, V.SystemMeasure_Skip));
            // After the last volta there is none to go on to, so the pass ends with the body.
            if (i + 1 < V.GetItemsCount())
                Body.AddItem(Span(V.Value.at(i + 1).SystemMeasure_Start, D.SystemMeasure_RepeatEnd));
        }
        else
        {
            TPieces Jump;
            D.GetRepeatPieces(true, -1, Jump);
            Body.AddAnother(Jump);
        }
        break;
    }
    RepeatPieces_ConvertToSimpleRepeat(Body);
    APieces.AddAnother(Body);
    return !APieces.IsInvalid();
}

bool TrecZvk5RepeatSymbolArray::IsPattern_FangZi(TrecZvk5RepeatPieceArray& APieces) const
{
    APieces.Clear();
    TrecZvk5FangZiInfoArray V;
    GetFangZiInfoArray(V);
    if (V.IsInvalid())
        return false;
    GetHead(V, APieces);
    TPieces Body;
    // The head is skipped because GetHead has already written it with its own repeats unfolded.
    V.GetRepeatPieces(true, Body);
    RepeatPieces_ConvertToSimpleRepeat(Body);
    APieces.AddAnother(Body);
    return !APieces.IsInvalid();
}

// Plays up to the jump with the repeats, then adds the pass after the jump. The first part keeps a
// count of 0 for repeats without dots.
bool TrecZvk5RepeatSymbolArray::IsPattern_SimpleRepeatAndDSDC(TrecZvk5RepeatPieceArray& APieces) const
{
    APieces.Clear();
    TrecZvk5DSDCInfoArray D;
    GetDSDCInfoArray(D);
    if (D.IsInvalid())
        return false;
    GetRepeatPieces_AsSimpleRepeatOrNoRepeat(Span(FirstMeasure(), D.SystemMeasure_DSDC), APieces);
    TPieces Jump;
    D.GetRepeatPieces(true, -1, Jump);
    bool bRepeatInside = false;
    for (const TrecZvk5RepeatSymbol& s : Value)
        if (s.AType == rstRepeatStart && s.SystemMeasure >= D.SystemMeasure_RepeatStart &&
            s.SystemMeasure <= D.SystemMeasure_RepeatEnd)
            bRepeatInside = true;
    // Without a plain start in the returned range its end repeats are passed over; an end alone
    // would repeat from the beginning of the passage. A D.C. on the last measure, 7, with an end
    // at 3 and no start, gives 0..3 repeated, 4..7, then 0..7 straight through.
    if (bRepeatInside)
        RepeatPieces_ConvertToSimpleRepeat(Jump);
    APieces.AddAnother(Jump);
    return !APieces.IsInvalid();
}

// Walks through the end repeats from left to right and pairs them with their starts. It fails only
// when there is no end; a start alone repeats nothing.
bool TrecZvk5RepeatSymbolArray::IsPattern_SimpleRepeat(TrecZvk5RepeatPieceArray& APieces) const
{
    APieces.Clear();
    int e = IndexOf_RepeatEnd(0, false);
    if (e < 0)
        return false;
    int PreviousEnd = -1;
    while (e >= 0)
    {
        int s = IndexOf_RepeatStart(e, true);
        // Another end between this start and the current end has already used the start, so it is
        // not taken twice. The comparison is by index, which needs sorted signs.
        if (s >= 0 && IndexOf_RepeatEnd(e - 1, true) > s)
            s = -1;
        const int From = PreviousEnd < 0 ? FirstMeasure() : GetItem_SystemMeasure(PreviousEnd) + 1;
        if (s < 0 && PreviousEnd >= 0)
        {
            // An end without its own start: the rest once.
            APieces.AddItem(Span(From, LastMeasure()));
            return true;
        }
        // Without a start, which can happen here just for the first end, the repeat goes back to
        // the first measure.
        int RepeatFrom = From;
        if (s >= 0)
        {
            APieces.AddItem(Span(From, GetItem_SystemMeasure(s) - 1));
            RepeatFrom = GetItem_SystemMeasure(s);
        }
        // The count is the dots of the end, or 0 for a plain one. An end at 3, a start at 5 and an
        // end at 7 in a range 0..9 give 0..3 repeated, 4..4, 5..7 repeated and 8..9.
        APieces.AddItem(Span(RepeatFrom, GetItem_SystemMeasure(e)), GetItem(e).GetPassCount());
        PreviousEnd = e;
        e = IndexOf_RepeatEnd(e + 1, false);
    }
    APieces.AddItem(Span(GetItem_SystemMeasure(PreviousEnd) + 1, LastMeasure()));
    return true;
}

// Accepts an array with or without signs, which makes it both the last row of the table and the
// fallback for parts of a song. An empty range adds no piece.
bool TrecZvk5RepeatSymbolArray::IsPattern_NoRepeat(TrecZvk5RepeatPieceArray& APieces) const
{
    APieces.Clear();
    APieces.AddItem(SystemMeasureRange);
    return true;
}
