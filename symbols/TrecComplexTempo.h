#pragma once

#include <QList>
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
    // Also invalid when a value is not finite.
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
    // "变速", followed by "(渐慢)" or "(渐快)".
    QString ForShowInfo_ToText() const;

    // At most this many points of a change; a longer change takes wider steps.
    static constexpr int cMaxTempoPoints = 10000;
    // The tempo points of the change, one per Interval (or per wider step), then its last point.
    // False and both arrays empty for an invalid tempo or an Interval that is not a finite value
    // above 0.
    bool GetTempoArray(float Interval, QList<float>& AtTimeArray, QList<float>& TempoArray) const;
};
