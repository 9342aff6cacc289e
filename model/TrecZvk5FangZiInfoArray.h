#pragma once

#include "abcscanner/TQXRange.h"
#include "model/TrecZvk5FangZiInfoItem.h"
#include "model/TrecZvk5RepeatPieceArray.h"

#include <QList>

#include <cstdint>

// The voltas of a song: the repeated main body runs from SystemMeasure_RepeatStart to
// SystemMeasure_Skip, the measure before the first volta; each volta runs to the measure before
// the next one, the last to the end of the range.
struct TrecZvk5FangZiInfoArray
{
    TQXRange SystemMeasureRange = TQXRange::Invalid();
    std::int32_t SystemMeasure_RepeatStart = -1;
    std::int32_t SystemMeasure_Skip = -1;
    QList<TrecZvk5FangZiInfoItem> Value;

    int GetItemsCount() const { return int(Value.size()); }
    // An invalid volta outside the array.
    TrecZvk5FangZiInfoItem GetItem(int i) const;
    bool IsInvalid() const;
    void SetToInvalid();

    int GetEndPos(int i) const;
    TQXRange GetSystemMeasureRange(int i) const;
    TQXRange GetSystemMeasureRangeOfLastFangZi() const { return GetSystemMeasureRange(GetItemsCount() - 1); }
    TQXRange GetSystemMeasureRange_MainBody() const;
    TQXRange GetSystemMeasureRange_MainBodyAndFirstFangZi() const;
    int GetSystemMeasureOfFirstFangZi() const { return GetItem(0).SystemMeasure_Start; }
    int GetSystemMeasureOfLastFangZi() const { return GetItem(GetItemsCount() - 1).SystemMeasure_Start; }
    int GetVerseCount(int i) const { return int(GetItem(i).VerseNumberArray.size()); }
    int GetMaxVerseNumber() const;
    bool IncludeVerseNumber(int i, int n) const { return GetItem(i).IncludeVerseNumber(n); }
    // The first volta that includes n (bInclude) or whose numbers are exactly [n]; -1.
    int IndexOf_ByVerseNumber(int n, bool bInclude) const;
    bool IsVerseNumber(int i, int n) const { return GetItem(i).IsVerseNumber(n); }
    bool IsVerseNumber2(int i, int a, int b) const { return GetItem(i).IsVerseNumber2(a, b); }
    bool IsLastFangZi(int i) const { return i >= 0 && i == GetItemsCount() - 1; }
    // The last volta, without numbers.
    bool IsJieShuJv(int i) const { return IsLastFangZi(i) && GetItem(i).VerseNumberArray.isEmpty(); }
    bool HasJieShuJv() const { return IsJieShuJv(GetItemsCount() - 1); }
    // Two or more numbered voltas before a closing one without number, numbered 1..N between
    // them, the first holding 1.
    bool IsVeryGood() const;
    // Nested voltas: [1],[2] two, three or four times over.
    bool IsFangZiQianTao_Layer2() const;
    bool IsFangZiQianTao_Layer3() const;
    bool IsFangZiQianTao_Layer4() const;
    // Exactly four voltas [1],[2],[1],[2] or [1],[2],[1],[0].
    bool IsFangZiQianTao_Layer2_WithDS_2() const;
    // Exactly four voltas [1],[2,3],[1],[2], [1],[2,3],[1],[0] or [1],[2,3],[2],[3].
    bool IsFangZiQianTao_Layer2_WithDS_23() const;
    // The volta count of volta i, at least 1.
    int GetPassCountOfFangZi(int i) const;
    void GetRepeatPieces(bool bSkipHead, TrecZvk5RepeatPieceArray& APieces) const;

private:
    // The first ACount voltas are numbered [1],[2] over and over.
    bool StartsWithOneTwo(int ACount) const;
    // A volta without number, or numbered [0].
    bool IsZeroOrNone(int i) const;
};
