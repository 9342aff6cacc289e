/*
 * Derives from a song's voltas the measure ranges they cover, tells special numberings apart, and
 * writes the order in which body and voltas are played. A volta stores just its start, so
 * GetEndPos takes its end from the next start or from the range, and the range getters build on
 * that; this needs voltas in ascending order. GetRepeatPieces plays by pass number or volta by
 * volta, depending on IsVeryGood.
 */
#include "model/TrecZvk5FangZiInfoArray.h"

#include <algorithm>
#include <vector>

TrecZvk5FangZiInfoItem TrecZvk5FangZiInfoArray::GetItem(int i) const
{
    if (i < 0 || i >= Value.size())
        return TrecZvk5FangZiInfoItem();
    return Value.at(i);
}

bool TrecZvk5FangZiInfoArray::IsInvalid() const
{
    // A volta form needs a body and at least two valid voltas; invalid ones are not counted here
    // but stay in Value.
    if (!SystemMeasureRange.IsValid() || SystemMeasure_RepeatStart < 0 || SystemMeasure_Skip < 0)
        return true;
    int Valid = 0;
    for (const TrecZvk5FangZiInfoItem& v : Value)
        if (!v.IsInvalid())
            ++Valid;
    return Valid < 2;
}

void TrecZvk5FangZiInfoArray::SetToInvalid()
{
    *this = TrecZvk5FangZiInfoArray();
}

int TrecZvk5FangZiInfoArray::GetEndPos(int i) const
{
    if (i < 0 || i >= Value.size())
        return -1;
    // With voltas starting at 4 and 6 in a range ending at 9, volta 0 ends at 5 and volta 1 at 9.
    if (i + 1 < Value.size())
        return Value.at(i + 1).SystemMeasure_Start - 1;
    return SystemMeasureRange.GetEndIndex();
}

TQXRange TrecZvk5FangZiInfoArray::GetSystemMeasureRange(int i) const
{
    if (i < 0 || i >= Value.size())
        return TQXRange::Invalid();
    return TQXRange::Create2(Value.at(i).SystemMeasure_Start, GetEndPos(i));
}

TQXRange TrecZvk5FangZiInfoArray::GetSystemMeasureRange_MainBody() const
{
    return TQXRange::Create2(SystemMeasure_RepeatStart, SystemMeasure_Skip);
}

TQXRange TrecZvk5FangZiInfoArray::GetSystemMeasureRange_MainBodyAndFirstFangZi() const
{
    if (Value.isEmpty())
        return TQXRange::Invalid();
    return TQXRange::Create2(SystemMeasure_RepeatStart, GetEndPos(0));
}

int TrecZvk5FangZiInfoArray::GetMaxVerseNumber() const
{
    int Result = 0;
    for (const TrecZvk5FangZiInfoItem& v : Value)
        Result = std::max(Result, v.GetMaxVerseNumber());
    return Result;
}

int TrecZvk5FangZiInfoArray::IndexOf_ByVerseNumber(int n, bool bInclude) const
{
    for (int i = 0; i < Value.size(); ++i)
        if (bInclude ? Value.at(i).IncludeVerseNumber(n) : Value.at(i).IsVerseNumber(n))
            return i;
    return -1;
}

// Counts the numbers of the numbered voltas as N and asks that 1..N all occur, which with N
// numbers leaves room for no duplicate or gap. [1,3],[2] plus a closing volta gives N = 3 and
// passes; [1],[1,2] also gives 3 but lacks the number 3 and fails.
bool TrecZvk5FangZiInfoArray::IsVeryGood() const
{
    const int Count = HasJieShuJv() ? GetItemsCount() - 1 : GetItemsCount();
    if (Count < 2)
        return false;
    int N = 0;
    for (int i = 0; i < Count; ++i)
    {
        if (!Value.at(i).WithVerseNumber())
            return false;
        N += int(Value.at(i).VerseNumberArray.size());
    }
    std::vector<bool> Seen(std::size_t(N) + 1, false);
    for (int i = 0; i < Count; ++i)
        for (int n : Value.at(i).VerseNumberArray)
            if (n >= 1 && n <= N)
                Seen[std::size_t(n)] = true;
    for (int n = 1; n <= N; ++n)
        if (!Seen[std::size_t(n)])
            return false;
    return Value.at(0).IncludeVerseNumber(1);
}

bool TrecZvk5FangZiInfoArray::StartsWithOneTwo(int ACount) const
{
    if (GetItemsCount() < ACount)
        return false;
    for (int i = 0; i < ACount; ++i)
        if (!IsVerseNumber(i, i % 2 == 0 ? 1 : 2))
            return false;
    return true;
}

bool TrecZvk5FangZiInfoArray::IsZeroOrNone(int i) const
{
    // A position outside the array also counts as none, as GetItem hands back a volta without
    // numbers.
    return GetItem(i).VerseNumberArray.isEmpty() || IsVerseNumber(i, 0);
}

// Four or more voltas will do, so six or eight in this numbering match here too; the deeper layers
// have to be tried first.
bool TrecZvk5FangZiInfoArray::IsFangZiQianTao_Layer2() const
{
    return GetItemsCount() > 3 && StartsWithOneTwo(4);
}

bool TrecZvk5FangZiInfoArray::IsFangZiQianTao_Layer3() const
{
    return GetItemsCount() > 5 && StartsWithOneTwo(6);
}

bool TrecZvk5FangZiInfoArray::IsFangZiQianTao_Layer4() const
{
    return GetItemsCount() > 7 && StartsWithOneTwo(8);
}

bool TrecZvk5FangZiInfoArray::IsFangZiQianTao_Layer2_WithDS_2() const
{
    return GetItemsCount() == 4 && IsVerseNumber(0, 1) && IsVerseNumber(1, 2) && IsVerseNumber(2, 1) &&
           (IsVerseNumber(3, 2) || IsZeroOrNone(3));
}

bool TrecZvk5FangZiInfoArray::IsFangZiQianTao_Layer2_WithDS_23() const
{
    if (GetItemsCount() != 4 || !IsVerseNumber(0, 1) || !IsVerseNumber2(1, 2, 3))
        return false;
    if (IsVerseNumber(2, 1))
        return IsVerseNumber(3, 2) || IsZeroOrNone(3);
    return IsVerseNumber(2, 2) && IsVerseNumber(3, 3);
}

int TrecZvk5FangZiInfoArray::GetPassCountOfFangZi(int i) const
{
    return std::max(1, GetVerseCount(i));
}

void TrecZvk5FangZiInfoArray::GetRepeatPieces(bool bSkipHead, TrecZvk5RepeatPieceArray& APieces) const
{
    APieces.Clear();
    if (Value.isEmpty())
        return;
    if (!bSkipHead)
        APieces.AddItem(TQXRange::Create2(SystemMeasureRange.StartIndex, SystemMeasure_RepeatStart - 1));
    // Numbers that cover 1..N give the order by pass: [1,3],[2] and a closing volta play body with
    // volta 0, body, volta 1, body with volta 0, then the closing volta without another body.
    if (IsVeryGood())
    {
        const int MaxVerse = GetMaxVerseNumber();
        for (int v = 1; v <= MaxVerse; ++v)
        {
            const int i = IndexOf_ByVerseNumber(v, true);
            if (i < 0)
                continue;
            if (i == 0)
                APieces.AddItem(GetSystemMeasureRange_MainBodyAndFirstFangZi());
            else
            {
                APieces.AddItem(GetSystemMeasureRange_MainBody());
                APieces.AddItem(GetSystemMeasureRange(i));
            }
        }
        if (HasJieShuJv())
            APieces.AddItem(GetSystemMeasureRangeOfLastFangZi());
        return;
    }
    // Otherwise the voltas go in written order, once per number. [1] and a volta without number
    // land here, since just one numbered volta counts: body with volta 0, then the body again
    // before volta 1.
    APieces.AddItem(GetSystemMeasureRange_MainBodyAndFirstFangZi(), GetPassCountOfFangZi(0));
    for (int i = 1; i < GetItemsCount(); ++i)
        for (int t = 0; t < GetPassCountOfFangZi(i); ++t)
        {
            APieces.AddItem(GetSystemMeasureRange_MainBody());
            APieces.AddItem(GetSystemMeasureRange(i));
        }
}
