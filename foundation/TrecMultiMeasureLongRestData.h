#pragma once

#include "foundation/TrecZvk4Meter.h"

#include <QString>

// A rest over several measures. In Text, "{小节数量}" stands for the measure count.
struct TrecMultiMeasureLongRestData
{
    TrecZvk4Meter Meter; // 4/4
    int MeasureCount = 4;
    bool bAddYuanKuoHao = false;
    bool bHideYuanKuoHao = false;
    float FactorForAWCoef = 1.0f;
    QString Text = QStringLiteral("{小节数量}");

    TrecMultiMeasureLongRestData();
    void SetToDefault();
    // 2 / MeasureCount x FactorForAWCoef; a count below 1 counts as 1.
    float GetAWCoef() const;
};
