/*
 * Writes a meter as a fraction, such as 6/8, or nothing when either number is below 1.
 */
#include "io/musicxml/TrecXmlMeter.h"

QString TrecXmlMeter::ToABCText(bool bWithSpace) const
{
    if (!IsValid())
        return QString();
    const QString s = QString::number(FenZi) + QLatin1Char('/') + QString::number(FenMu);
    return bWithSpace ? QLatin1Char(' ') + s + QLatin1Char(' ') : s;
}
