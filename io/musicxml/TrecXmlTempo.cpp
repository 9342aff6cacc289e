/*
 * Turns a tempo into beat text, choosing the symbol by the beat's length in quarters and writing
 * Value as it stands for the five lengths it knows.
 */
#include "io/musicxml/TrecXmlTempo.h"

#include <cmath>

namespace {

// A whole number of beats a minute, "." never a comma.
QString Whole(double AValue)
{
    return QString::number(std::round(AValue), 'f', 0);
}

// Tolerates float error in BeatUnit, which an equality test would not.
bool Near(float a, float b)
{
    return std::abs(a - b) < 0.001f;
}

} // namespace

QString TrecXmlTempo::ToABCText(bool bWithDaKuoHao) const
{
    if (!IsValid())
        return QString();
    QString s;
    // Another beat is converted to quarters: Value 80 with BeatUnit 0.75 gives "J=60".
    if (Near(BeatUnit, 1.0f))
        s = QStringLiteral("J=") + Whole(Value);
    else if (Near(BeatUnit, 0.5f))
        s = QStringLiteral("J_=") + Whole(Value);
    else if (Near(BeatUnit, 1.5f))
        s = QStringLiteral("J.=") + Whole(Value);
    else if (Near(BeatUnit, 2.0f))
        s = QStringLiteral("J2=") + Whole(Value);
    else if (Near(BeatUnit, 3.0f))
        s = QStringLiteral("J2.=") + Whole(Value);
    else
        s = QStringLiteral("J=") + Whole(GetBPM());
    return bWithDaKuoHao ? QLatin1Char('{') + s + QLatin1Char('}') : s;
}
