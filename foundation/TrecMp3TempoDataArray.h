#pragma once

#include <QString>
#include <QVector>
#include <cstdint>

// Synchronisation points between a score and an audio file: for a score position in quarter
// notes (DV), the time in the audio in seconds. Kept ordered by DV, ties by time.

struct TrecMp3TempoDataItem
{
    static constexpr float FinalMark = 9.999f;

    float AtTime_OS = 0.0f;
    float AtTime_Mp3 = 0.0f;
    float AtTime_DV = 0.0f;

    void Initialize(float AMp3, float ADV);
    void SetToDefault() { *this = TrecMp3TempoDataItem(); }
    void SetToInvalid();
    bool IsValid() const { return AtTime_OS >= 0 && AtTime_Mp3 >= 0 && AtTime_DV >= 0; }
    bool IsFinal() const;
    void SetToFinal() { AtTime_OS = FinalMark; }
    void AdjustPos(float AOffsetForMp3Pos, float AOffsetForDVPos);
    // "DV=008.00, Mp3=012.34"; the final point has an "F" before each number.
    QString ToText() const;
    bool FromText(const QString& AText);
};

// "000.00": at least three integer digits and two decimals.
QString Mp3Tempo_FormatNumber(float AValue);

struct TrecMp3TempoDataArray
{
    QVector<TrecMp3TempoDataItem> Items;

    void Clear() { Items.clear(); }
    bool IsEmpty() const { return Items.isEmpty(); }
    int GetItemCount() const { return int(Items.size()); }
    bool CheckItemIndex(int AItemIndex) const { return AItemIndex >= 0 && AItemIndex < GetItemCount(); }
    TrecMp3TempoDataItem GetItem(int AIndex) const;
    TrecMp3TempoDataItem GetFirstItem() const { return GetItem(0); }
    TrecMp3TempoDataItem GetLastItem() const { return GetItem(GetItemCount() - 1); }
    TrecMp3TempoDataArray Clone() const { return *this; }
    bool DeleteItem(int AItemIndex);
    void DeleteItems(int DataIndex_From);
    bool HasFinalItem() const;
    void Sort();
    void Sort_ByDVPos() { Sort(); }
    void Check() { Sort(); }

    // Where a new point would go: its index, -1 when its DV exists already, -2 when it would
    // break the order or a value is negative.
    int CanAddtDataItem(float NewMp3Pos, float NewDVPos) const;
    int AddItem(const TrecMp3TempoDataItem& AItem);
    int AddItem2(float aAtTime_mp3, float aAtTime_DV);
    int AddOrUpdateItem(float aAtTime_mp3, float aAtTime_DV, bool& bUpdated);
    bool CanUpdateMp3Pos(int AItemIndex, float NewMp3Pos) const;
    bool UpdateItem_Mp3Pos(int AItemIndex, float NewValue);
    void AdjustPos(int DataIndex_From, float AOffsetForMp3Pos, float AOffsetForDVPos);

    int IndexOf_ByDVPos(float Value, int From = 0) const;
    int IndexOf_ByMp3Pos(float Value, int From = 0) const;
    int FindNearest_ByDVPos(float Value, bool bPrev) const;
    int FindNearest_ByMp3Pos(float Value, bool bPrev) const;
    int FindNearest_ByDVPos_ForLoopMove(float Value, bool bPrev) const;

    // Quarter notes per minute between two points; 0 when it cannot be formed.
    float GetTempoBetweenItem(int AItemIndex1, int AItemIndex2) const;
    void GetTempo_InstantAndTotal(int AItemIndex, float& Tempo_Instant, float& Tempo_Total) const;
    float GetInstantTempo(int AItemIndex) const;
    float GetTotalTempo(int AItemIndex) const;
    float GetStartTempo() const { return GetInstantTempo(0); }
    float GetEndTempo() const { return GetInstantTempo(GetItemCount() - 1); }
    void GetAllTempo(int AItemIndex, float& TempoLeft, float& TempoRight, float& TempoTotal) const;
    float GetAverageBpm(bool bIgnoreFinalItem) const;
    float GetMaxBpm(bool bIgnoreFinalItem) const;
    float GetMinBpm(bool bIgnoreFinalItem) const;
    float GetBpmFromMp3Pos(float AMp3Pos) const;
    float GetMp3PosAtDVZero() const;

    // 0 when the left and right tempos around the point agree within the ratio, -2 when not,
    // -1 for a bad index or a tempo that cannot be formed.
    int CheckItemData_Method2(int ANewItemIndex, float MaxLeftRightTempoRatio, float& LeftRightTempoRatio) const;
    void _GetTempoByLeastSquareMethod(int StartIndex, int EndIndex, float& Tempo, float& R) const;
    bool _Optimize_CheckError(int StartIndex, int EndIndex, float Mp3PosErr) const;
    bool _Optimize_CheckError_ForDebug(int StartIndex, int EndIndex, float Mp3PosErr, float& ErrMin, float& ErrMax,
                                       int& IndexForErrMin, int& IndexForErrMax, QVector<float>& ErrArray) const;
    // Removes points that lie on a straight line with their neighbours.
    void Optimize(int From, bool bIgnoreFinalItem, float Mp3PosErr, int& ItemCountRemoved);

    // Data lines "#01: DV=000.00, Mp3=002.00  BPM=120.00", each ending in CR LF.
    QString ToText() const;
    void FromText(const QString& AText);
    bool LoadFromFile(const QString& AFileName);
    // The whole data file (UTF-16 LE with byte-order mark, CR LF), written through a temporary
    // file; false when it could not be written.
    bool SaveToFile(const QString& AFileName, const QString& AZvkFileName, const QString& AMp3FileName,
                    float ATitleTempo, float AMp3PosAtDVZero) const;
    static QString DataFileName(const QString& AFolder, const QString& AScoreName);
};
