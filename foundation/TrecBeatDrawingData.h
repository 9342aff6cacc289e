#pragma once

#include "foundation/TrecZvk4Meter.h"
#include "foundation/Zvk4Geometry.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

// A beat drawing: a line that goes down and up once per beat (around a triangle for meters
// whose numerator is a multiple of 3), under or above the notes it covers. Positions and
// durations count sixteenths, or thirty-seconds when bUnitIs32th. Points are millimetres,
// y down, between -Height_mm/2 and Height_mm/2.
struct TrecBeatDrawingData
{
    std::int32_t StartBeatPos_16th = 0;
    float Height_mm = 4.5f;
    float WidthCoef_HalfBeat = 0.65f;
    bool bDashed = false;
    bool bUnitIs32th = false;
    std::int32_t ArrowStyle = 0;
    TrecZvk4Meter Meter = TrecZvk4Meter::Create(2, 4);
    QList<std::int32_t> DurationArray_16th;

    void SetToDefault();
    bool IsValid() const;

    // bDashed in bit 0, bUnitIs32th in bit 1, ArrowStyle from bit 2 up.
    int GetValueFromOptions() const;
    void UpdateOptionsFromValue(int Value);

    int GetBeatDV_16th() const;
    int GetHalfBeatDV_16th() const;
    float GetHalfBeatWidth_mm() const;
    bool IsThreeBeat() const;
    // Three durations of 3 filling one beat of a simple meter in sixteenths.
    bool IsSpecial_3Tuplet() const;

    int GetDurationCount() const;
    int GetDurationFromDurationIndex(int DurationIndex) const;
    int GetTotalBeatDV_16th() const;
    int GetStartBeatPosFromDurationIndex(int DurationIndex) const;
    int GetEndBeatPosFromDurationIndex(int DurationIndex) const;
    int GetStartBeatPos_ForFirstDuration() const;
    int GetMinBeatPos() const;
    int GetEndBeatPos_ForLastDuration() const;
    int GetMaxBeatPos() const;

    bool BeatPosIsAtFullBeat(int ABeatPos) const;
    bool BeatPosIsAtHalfBeat(int ABeatPos) const;
    bool BeatPosIsAtHalfBeatOrFullBeat(int ABeatPos) const;

    float GetTotalWidth_mm() const;
    void GetHorzInfo_ForThreeBeat(float& MinX, float& MaxX) const;
    TGPRectF GetBounds() const;
    void AdjustLength(float NewLength_mm);
    // Keeps a three-beat drawing within one triangle.
    void CheckDurationArray_ForThreeBeat();

    TZvk4PointFArray GetAllPtPosArray_ForNonThreeBeat() const;
    TZvk4PointFArray GetAllPtPosArray_ForThreeBeat() const;
    TZvk4PointFArray GetPtPosArrayFromDurationIndex_ForNonThreeBeat(int DurationIndex) const;
    TZvk4PointFArray GetPtPosArrayFromDurationIndex_ForThreeBeat(int DurationIndex) const;
    // One arrow head at a position (empty for a position <= 0).
    TZvk4PointFArray GetArrowPtArrayFromBeatPos(int BeatPos) const;
    // The arrow heads that ArrowStyle puts on one duration.
    std::vector<TZvk4PointFArray> GetArrowPtArrayFromDurationIndex(int DurationIndex) const;
    static void PtsArray_Offset(std::vector<TZvk4PointFArray>& APtsArray, const TGPPointF& AOffset);

    TGPPointF GetPtPosFromBeatPos_ForNonThreeBeat(int ABeatPos) const;
    TGPPointF GetPtPosFromBeatPos_ForThreeBeat(int ABeatPos) const;

    // "{hpf:2/4,0,4.50,0.65,0,4,}": meter, start, height, width coefficient, options value and
    // every duration followed by a comma.
    QString ToABCText() const;
    // Reads the text inside "{hpf:" .. "}", starting from the defaults; false when it does not
    // parse (the record is then at its defaults).
    bool FromParamText(const QString& AParamText);
    bool FromABCText(const QString& AText);

private:
    int BasePos() const;
    TGPPointF PtOfPos(int ABeatPos) const;
};
