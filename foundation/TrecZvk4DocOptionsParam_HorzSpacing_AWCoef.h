#pragma once

#include "foundation/TZvk4Duration.h"

#include <array>

// Advance width of a note as a multiple of the normal digit width, taken either from a
// power law around a reference duration or from a table of eight durations.
struct TrecZvk4DocOptionsParam_HorzSpacing_AWCoef
{
    static constexpr int cTableCount = 8;
    // sd16th, sd8th, sd8thDot, sd4th, sd4thDot, sd2th, sd2thDot, sd1th.
    static const std::array<TZvk4Duration, cTableCount>& TableDurations();

    bool bUseAWCoefTable = false;
    TZvk4Duration RefDuration = sd16th;
    float RefAWCoef = 1.3f;
    float PowerFactor = 0.6f;
    std::array<float, cTableCount> AWCoefTable{};

    TrecZvk4DocOptionsParam_HorzSpacing_AWCoef();

    void SetToDefault();
    // Fills the table from the parameters.
    void AutoUpdateAWCoefTable();
    float GetAWCoef(float ADV) const;
    float GetAWCoef_FromParams(float ADV) const;
    float GetAWCoef_FromTable(float ADV) const;
    // Every entry >= 1 and none smaller than the one before.
    bool CheckAWCoefTable() const;
    bool IsFullLinear() const;
    void AdjustForParam(float ZoomFactor);
    void AdjustForTable(float ZoomFactor);
    void AdjustScale(bool bNarrow, float ZoomFactor);
};
