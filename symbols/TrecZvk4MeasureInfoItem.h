#pragma once

#include "abcscanner/TQXRange.h"
#include "foundation/TrecZvk4Meter.h"

#include <QList>

#include <cstdint>

// The verdict on a measure's total duration.
enum TZvk4DVErrorType : std::uint8_t
{
    detFine,
    detMaybe,
    detError,
    detBigError,
};

enum TZvk4MeasureRepeatType : std::uint8_t
{
    mrtWithRepeatStart,
    mrtWithRepeatEnd,
    mrtWithFangZiStart,
    mrtWithFangZiEnd,
    mrtWithDC,
    mrtWithDS,
    mrtWithSegno,
    mrtWithFine,
    mrtWithCodaStart,
    mrtWithCodaEnd,
};

// A set of TZvk4MeasureRepeatType, one bit per value.
struct TZvk4MeasureRepeatTypes
{
    std::uint16_t Bits = 0;

    bool Contains(TZvk4MeasureRepeatType T) const { return (Bits >> int(T)) & 1u; }
    void Include(TZvk4MeasureRepeatType T) { Bits = std::uint16_t(Bits | (1u << int(T))); }
    void Exclude(TZvk4MeasureRepeatType T) { Bits = std::uint16_t(Bits & ~(1u << int(T))); }
    bool IsEmpty() const { return Bits == 0; }
    friend bool operator==(const TZvk4MeasureRepeatTypes&, const TZvk4MeasureRepeatTypes&) = default;
};

struct TrecZvk4MeasureInfoItem_Song
{
    std::int32_t SongIndex = 0;
    std::int32_t SystemMeasureIndexWithinSong = 0;
    std::int32_t PartIndex = 0;

    void SetToDefault() { *this = TrecZvk4MeasureInfoItem_Song(); }
};

struct TrecZvk4MeasureInfoItem_Repeat
{
    TZvk4MeasureRepeatTypes Types;
};

// One measure of a voice.
struct TrecZvk4MeasureInfoItem
{
    TQXRange BasicIndexRange = TQXRange::Invalid();
    TrecZvk4Meter Meterrr;      // written in the voice
    TrecZvk4Meter Meter_System; // of the system
    TrecZvk4Meter Meter_Final;  // the one that applies
    QList<TrecZvk4Meter> Meters_System; // the meters of the same system column
    float DVSum = 0.0f;
    TZvk4DVErrorType ErrorType = detFine;
    TrecZvk4MeasureInfoItem_Song SongInfo;
    TrecZvk4MeasureInfoItem_Repeat RepeatInfo;

    // Leaves RepeatInfo as it is.
    void SetToDefault();
    bool bDVSumIsFull() const;
    bool bWithDVError(bool bFirstOrLastMeasure) const;
    TZvk4DVErrorType GetErrorType(bool bFirstOrLastMeasure) const;
    // n/4 or m/8 that the duration sum fills; invalid when none does.
    TrecZvk4Meter GetNewMeterFromRealDV() const;
};
