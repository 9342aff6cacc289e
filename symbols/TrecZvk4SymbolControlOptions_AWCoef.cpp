/*
 * Keeps a symbol's spacing coefficient and its right line spacings within limits, scales them
 * together and writes them as text.
 */
#include "symbols/TrecZvk4SymbolControlOptions_AWCoef.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

float ClampAWCoef(float AValue)
{
    // std::clamp would let NaN through, so non-finite values become 0 first.
    if (!std::isfinite(AValue))
        return 0.0f;
    return std::clamp(AValue, -cZvk4MaxAWCoef, cZvk4MaxAWCoef);
}

void TrecZvk4SymbolControlOptions_AWCoef::SetToDefault()
{
    AWCoef = 0.0f;
    RightLineSpacingCoefArray.fill(0.0f);
}

bool TrecZvk4SymbolControlOptions_AWCoef::RightLineSpacingCoefIsAllZero() const
{
    for (float v : RightLineSpacingCoefArray)
        if (v != 0.0f)
            return false;
    return true;
}

void TrecZvk4SymbolControlOptions_AWCoef::ChangeAWCoef(float Value)
{
    Value = ClampAWCoef(Value);
    if (Value == 0.0f)
    {
        Unlock();
        return;
    }
    if (AWCoefIsLocked())
    {
        if (RightLineSpacingCoefIsLocked())
        {
            // The factor needs the old AWCoef, so it is taken before the assignment below: going
            // from 2 to 3 gives 1.5, and a spacing of 0.4 becomes 0.6, subject to the clamp.
            const float factor = Value / AWCoef;
            for (float& v : RightLineSpacingCoefArray)
                v = ClampAWCoef(v * factor);
        }
        AWCoef = Value;
        return;
    }
    AWCoef = Value;
    UnlockRightLineSpacing();
}

void TrecZvk4SymbolControlOptions_AWCoef::Zoom(float Factor)
{
    AWCoef = ClampAWCoef(AWCoef * Factor);
    for (float& v : RightLineSpacingCoefArray)
        v = ClampAWCoef(v * Factor);
}

QString TrecZvk4SymbolControlOptions_AWCoef::ToABCText() const
{
    if (IsDefault())
        return QStringLiteral("0");
    QString s = QString::number(AWCoef, 'f', 3);
    if (RightLineSpacingCoefIsLocked())
    {
        QStringList values;
        // Exact zeros are shortened to "0", yet each spacing keeps its place in the list; a tiny
        // non-zero value is written "0.000".
        for (float v : RightLineSpacingCoefArray)
            values.append(v == 0.0f ? QStringLiteral("0") : QString::number(v, 'f', 3));
        s += QLatin1Char('(') + values.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return s;
}
