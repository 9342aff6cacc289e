/*
 * Resets the parameters of an arc start and writes them as text, choosing a shorter form when
 * values are at their defaults.
 */
#include "symbols/TrecZvk4ArcABCInfo.h"

void TrecZvk4ArcABCInfo::SetToDefault()
{
    *this = TrecZvk4ArcABCInfo();
}

QString TrecZvk4ArcABCInfo::ToABCText_ArcStarting() const
{
    const QString offset = QString::number(ExtraVertOffsetCoef, 'f', 2);
    const QString tupletAndDuration = QString::number(TupletNumber) + QLatin1Char(':') + QString::number(Duration);
    if (ArrowStyle == aasNone)
    {
        if (TupletNumber == 0 && ExtraVertOffsetCoef == 0.0f)
            return QStringLiteral("(");
        // The empty place before the comma stands for the missing tuplet: an offset of 0.5 gives
        // "{(,0.50}".
        if (TupletNumber == 0)
            return QStringLiteral("{(,") + offset + QLatin1Char('}');
        if (ExtraVertOffsetCoef == 0.0f)
        {
            // Tuplet 3 gives "{(3}" without a duration and "{(3:4}" with duration 4.
            if (Duration == 0)
                return QStringLiteral("{(") + QString::number(TupletNumber) + QLatin1Char('}');
            return QStringLiteral("{(") + tupletAndDuration + QLatin1Char('}');
        }
        return QStringLiteral("{(") + tupletAndDuration + QLatin1Char(',') + offset + QLatin1Char('}');
    }
    // An arrow style comes last, so the fields before it are written even when zero: aasArrow
    // alone gives "{(0:0,0.00,1}".
    return QStringLiteral("{(") + tupletAndDuration + QLatin1Char(',') + offset + QLatin1Char(',')
         + QString::number(int(ArrowStyle)) + QLatin1Char('}');
}
