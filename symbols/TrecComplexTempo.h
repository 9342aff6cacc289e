#pragma once

#include <QString>

// A tempo change: from TempoStart to TempoEnd over TimeContinue after TimeDelay, then
// TempoFinal (0 = none).
struct TrecComplexTempo
{
    float TempoStart = 120.0f;
    float TempoEnd = 60.0f;
    float TimeContinue = 4.0f;
    float TimeDelay = 0.0f;
    float TempoFinal = 0.0f;

    void SetToDefault() { InitToJianMan(120.0f); }
    // All 0 except TimeContinue 4.
    void SetToInvalid();
    void InitToSimpleTempo(float Value);
    void InitToJianMan(float InitTempo);
    float GetTotalTime() const { return TimeDelay + TimeContinue; }
    bool IsInvalid() const;
    bool IsJianMan() const { return TimeContinue > 0.0f && TempoEnd < TempoStart; }
    bool IsJianKuai() const { return TimeContinue > 0.0f && TempoEnd > TempoStart; }
    bool IsNormalTempo() const { return TimeDelay == 0.0f && TempoFinal == 0.0f; }
    bool IsSimpleTempo_Detail(float& Value) const;
    bool IsSimpleTempo() const;

    // "start", "start,end,continue" or all five, each "%.5g".
    QString ToABCText() const;
    void FromABCText(const QString& ABCText);
    // "%.0f" of the start, followed by "J" unless simple.
    QString ToHMIText() const;
};
