#include "symbols/TrecZvk4SymbolControlOptions_AWCoef.h"

#include <QStringList>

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
    if (Value == 0.0f)
    {
        Unlock();
        return;
    }
    if (AWCoefIsLocked())
    {
        if (RightLineSpacingCoefIsLocked())
        {
            const float factor = Value / AWCoef;
            for (float& v : RightLineSpacingCoefArray)
                v *= factor;
        }
        AWCoef = Value;
        return;
    }
    AWCoef = Value;
    UnlockRightLineSpacing();
}

void TrecZvk4SymbolControlOptions_AWCoef::Zoom(float Factor)
{
    AWCoef *= Factor;
    for (float& v : RightLineSpacingCoefArray)
        v *= Factor;
}

QString TrecZvk4SymbolControlOptions_AWCoef::ToABCText() const
{
    if (IsDefault())
        return QStringLiteral("0");
    QString s = QString::number(AWCoef, 'f', 3);
    if (RightLineSpacingCoefIsLocked())
    {
        QStringList values;
        for (float v : RightLineSpacingCoefArray)
            values.append(v == 0.0f ? QStringLiteral("0") : QString::number(v, 'f', 3));
        s += QLatin1Char('(') + values.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return s;
}
