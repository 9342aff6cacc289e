/*
 * Keeps a meter, key and tempo together, where an invalid part stands for "not given". Merge
 * relies on this to overlay a partial change, while Check fills the gaps with defaults.
 */
#include "symbols/TrecZvk5MeterAndKeyAndTempo.h"

#include <cmath>

void TrecZvk5MeterAndKeyAndTempo::SetToInvalid()
{
    Meter.Initialize(0, 0);
    Key.SetToInvalid();
    Tempo = 0.0f;
}

void TrecZvk5MeterAndKeyAndTempo::Check()
{
    if (!MeterIsValid())
        Meter.SetToDefault();
    if (!KeyIsValid())
        Key.SetToDefault();
    if (!TempoIsValid())
        Tempo = 120.0f;
}

void TrecZvk5MeterAndKeyAndTempo::Merge(const TrecZvk5MeterAndKeyAndTempo& Another)
{
    if (Another.MeterIsValid())
        Meter = Another.Meter;
    if (Another.KeyIsValid())
        Key = Another.Key;
    if (Another.TempoIsValid())
        Tempo = Another.Tempo;
}

bool TrecZvk5MeterAndKeyAndTempo::SameWith(const TrecZvk5MeterAndKeyAndTempo& Another) const
{
    // The tolerance lets tempos such as 120 and 120.005 count as the same despite float rounding.
    return Meter.SameWith(Another.Meter) && Key.SameWith(Another.Key) && std::fabs(Tempo - Another.Tempo) <= 0.01f;
}

QString TrecZvk5MeterAndKeyAndTempo::ToABCText()
{
    // This changes the record itself, so invalid parts hold their defaults after the call.
    Check();
    return QLatin1Char('{') + Key.ToABCString(false) + QLatin1Char(',') + Meter.ToABCString(false)
        + QStringLiteral("}\\s{J=") + QString::number(double(Tempo), 'f', 2) + QLatin1Char('}');
}
