/*
 * Resets, fills and writes out a time signature. Initialize resets first, so control options from
 * an earlier use do not survive; the text form carries neither scale nor note style.
 */
#include "symbols/TrecZvk4SymbolMeter.h"

void TrecZvk4SymbolMeter::SetToDefault()
{
    NoteStyleIndex.SetToDefault();
    Scale = 1.0f;
    Meter.SetToDefault();
    ControlOptions.SetToDefault();
}

void TrecZvk4SymbolMeter::Initialize(const TrecZvk4Meter& AMeter, float AScale)
{
    SetToDefault();
    Scale = AScale;
    Meter = AMeter;
}

QString TrecZvk4SymbolMeter::ToABCText(bool bPadWithSpace) const
{
    const QString s = QString::number(Meter.FenZi) + QLatin1Char('/') + QString::number(Meter.FenMu)
                    + ControlOptions.ToABCText();
    return bPadWithSpace ? QLatin1Char(' ') + s + QLatin1Char(' ') : s;
}
