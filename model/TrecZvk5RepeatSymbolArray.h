#pragma once

#include "abcscanner/TQXRange.h"
#include "model/TZvk5RepeatPatternType.h"
#include "model/TrecZvk5DSDCInfoArray.h"
#include "model/TrecZvk5FangZiInfoArray.h"
#include "model/TrecZvk5RepeatPieceArray.h"
#include "model/TrecZvk5RepeatSymbol.h"

#include <QList>

#include <initializer_list>

// The repeat signs of a song's system measures that hold notes, and what they make of it: the
// shape they form and the passages to play, with their pass counts. The pattern tests expect
// the array sorted and checked.
struct TrecZvk5RepeatSymbolArray
{
    TQXRange SystemMeasureRange = TQXRange::Invalid();
    QList<TrecZvk5RepeatSymbol> Value;

    // An invalid sign is left out; with a valid range the sign's measure is clamped into it.
    void AddItem(const TrecZvk5RepeatSymbol& AItem);
    void DeleteItem(int AIndex);
    // An invalid sign outside the array.
    TrecZvk5RepeatSymbol GetItem(int AIndex) const;
    TrecZvk5RepeatSymbol* GetItemPtr(int AIndex);
    int GetItemsCount() const { return int(Value.size()); }
    int GetItem_SystemMeasure(int AIndex) const;
    TZvk5RepeatSymbolType GetItem_Type(int AIndex) const;
    QList<std::int32_t> GetItem_VerseArray(int AIndex) const { return GetItem(AIndex).VerseArray; }
    // The first index at or after AFrom (at or before it with bBackward) of that kind; -1.
    int IndexOf(TZvk5RepeatSymbolType AType, int AFrom, bool bBackward) const;
    int IndexOf(std::initializer_list<TZvk5RepeatSymbolType> ATypes, int AFrom, bool bBackward) const;
    int IndexOf_FangZiStart(int AFrom) const { return IndexOf(rstFangZiStart, AFrom, false); }
    int IndexOf_RepeatStart(int AFrom, bool bBackward) const;
    int IndexOf_RepeatEnd(int AFrom, bool bBackward) const;
    bool IsInvalid() const;
    void SetToInvalid();

    // By measure; in one measure starts (volta, repeat, Coda) before the other signs, and ends
    // after them. Stable.
    void Sort();
    // Adds the closing volta after the last one, numbers a last volta without number after [1]
    // as [2], and drops end repeats that a volta end already makes.
    void Check();

    // The voltas and the D.S./D.C. jump of a sorted, checked array.
    void GetFangZiInfoArray(TrecZvk5FangZiInfoArray& AInfo) const;
    void GetDSDCInfoArray(TrecZvk5DSDCInfoArray& AInfo) const;
    // The signs within ARange of a sorted array, the range clamped to the array's.
    TrecZvk5RepeatSymbolArray GetSubArray(const TQXRange& ARange) const;

    void GetRepeatPieces(TrecZvk5RepeatPieceArray& APieces) const;
    bool GetRepeatPatternAndRepeatPieces(TZvk5RepeatPatternType& APattern, TrecZvk5RepeatPieceArray& APieces) const;
    void GetRepeatPieces_AsFangZi(const TQXRange& ARange, TrecZvk5RepeatPieceArray& APieces) const;
    void GetRepeatPieces_AsSimpleRepeatOrNoRepeat(const TQXRange& ARange, TrecZvk5RepeatPieceArray& APieces) const;
    // Every piece, last to first, becomes the simple-repeat passages of its own range, played
    // its pass count times (pass count 0 of those passages becoming 2).
    void RepeatPieces_ConvertToSimpleRepeat(TrecZvk5RepeatPieceArray& APieces) const;

    bool IsPattern_FangZi_2FangZi_WithMiddleDS_23(TrecZvk5RepeatPieceArray& APieces) const;
    bool IsPattern_FangZi_2FangZi_WithMiddleDS_2(TrecZvk5RepeatPieceArray& APieces) const;
    bool IsPattern_FangZiQianTao_Layer2_WithDS_23(TrecZvk5RepeatPieceArray& APieces) const;
    bool IsPattern_FangZiQianTao_Layer2_WithDS_2(TrecZvk5RepeatPieceArray& APieces) const;
    bool IsPattern_MultiDS(TrecZvk5RepeatPieceArray& APieces) const;
    bool IsPattern_FangZiQianTao_Layer4(TrecZvk5RepeatPieceArray& APieces) const;
    bool IsPattern_FangZiQianTao_Layer3(TrecZvk5RepeatPieceArray& APieces) const;
    bool IsPattern_FangZiQianTao_Layer2(TrecZvk5RepeatPieceArray& APieces) const;
    bool IsPattern_FangZiAndEndDC(TrecZvk5RepeatPieceArray& APieces) const;
    bool IsPattern_FangZiAndEndDS(TrecZvk5RepeatPieceArray& APieces) const;
    bool IsPattern_FangZiAndDCAndJieShuJv(TrecZvk5RepeatPieceArray& APieces) const;
    bool IsPattern_FangZiAnd2thEndDSDC(TrecZvk5RepeatPieceArray& APieces) const;
    bool IsPattern_FangZiAndDSDC(TrecZvk5RepeatPieceArray& APieces) const;
    bool IsPattern_FangZi(TrecZvk5RepeatPieceArray& APieces) const;
    bool IsPattern_SimpleRepeatAndDSDC(TrecZvk5RepeatPieceArray& APieces) const;
    bool IsPattern_SimpleRepeat(TrecZvk5RepeatPieceArray& APieces) const;
    bool IsPattern_NoRepeat(TrecZvk5RepeatPieceArray& APieces) const;

private:
    int FirstMeasure() const { return SystemMeasureRange.StartIndex; }
    int LastMeasure() const { return SystemMeasureRange.GetEndIndex(); }
    // The simple-repeat passages before the main body of the voltas.
    void GetHead(const TrecZvk5FangZiInfoArray& V, TrecZvk5RepeatPieceArray& APieces) const;
    // Two voltas with the D.S. inside the second.
    bool IsPattern_TwoFangZiWithMiddleDS(bool b23, TrecZvk5RepeatPieceArray& APieces) const;
    // Two layers of voltas closed by a D.S.
    bool IsPattern_Layer2WithDS(bool b23, TrecZvk5RepeatPieceArray& APieces) const;
    // Nested voltas: the outer layer, then the rest one layer less deep.
    bool IsPattern_QianTao(int ALayer, TrecZvk5RepeatPieceArray& APieces) const;
    // Voltas with a D.C. or D.S. at the last measure.
    bool IsPattern_FangZiAndEndDSDC(bool bDC, TrecZvk5RepeatPieceArray& APieces) const;
};
