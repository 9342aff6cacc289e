#pragma once

#include "foundation/TrecZvk4Meter.h"

#include <QString>

// A run of rest measures squeezed into the width of a few measures, with the number of
// measures above it.
struct TrecMultiMeasureLongRestData
{
    TrecZvk4Meter Meter;
    int MeasureCount = 4;
    bool bAddYuanKuoHao = false;
    bool bHideYuanKuoHao = false;
    float FactorForAWCoef = 1.0f;
    QString Text = QStringLiteral("{小节数量}");

    void SetToDefault();
    // The spacing coefficient of the squeezed rests and inner barlines.
    float GetAWCoef() const;
};
