/*
 * Renders a measure header's stated values as notation tokens. One method serves the running
 * voice, with meter, key and tempo plus both barlines, the other the title block. The voice method
 * reads the barline codes as they stand, so codes carried over from the next measure must be set
 * before it runs.
 */
#include "io/musicxml/TrecXmlSimpleBuffer_Measure_Header.h"

namespace {

// Volta numbers as a barline token may hold them: digits and ".".
QString CleanVolta(const QString& AText)
{
    QString r;
    for (const QChar c : AText)
        if ((c >= u'0' && c <= u'9') || c == u'.')
            r += c;
    return r;
}

} // namespace

void TrecXmlSimpleBuffer_Measure_Header::ToABCText(QString& sMeterKeyTempo, QString& sLeftBarline,
                                                   QString& sRightBarline) const
{
    const QString M = Meter.ToABCText(true);
    const QString K = Key.ToABCText(true);
    const QString T = Tempo.ToABCText(true);
    const QString G = QStringLiteral("{gap:1.5}");
    if (!K.isEmpty() || !T.isEmpty())
        sMeterKeyTempo = M + QLatin1Char('"') + K + T + G + QLatin1Char('"');
    else
        sMeterKeyTempo = M;

    // Codes 4 and 5 have no named constant; TrecXmlSimpleBuffer_Part sets them when the next
    // measure opens a repeat. Code 0, and a 9 that was not rewritten to 4, give the plain bar.
    switch (BarlineStyle_Right)
    {
    case 1: sRightBarline = QStringLiteral("||"); break;
    case 2: sRightBarline = QStringLiteral("|]"); break;
    case 3: sRightBarline = QStringLiteral(":|"); break;
    case 4: sRightBarline = QStringLiteral("|:"); break;
    case 5: sRightBarline = QStringLiteral(":|:"); break;
    case 6: sRightBarline = QStringLiteral("::"); break;
    default: sRightBarline = QStringLiteral("|"); break;
    }
    const QString Volta = CleanVolta(FangZiText_Right);
    // The volta hangs on the barline before its ending: code 3 with "2." gives ":|[2.".
    if (!Volta.isEmpty())
        sRightBarline += QLatin1Char('[') + Volta;

    if (BarlineStyle_Left == xblLeftForwardRepeat)
        sLeftBarline = QStringLiteral("|:");
    else if (BarlineStyle_Left == xblLeftDashed)
        sLeftBarline = QStringLiteral("::");
    else
        sLeftBarline.clear();
}

void TrecXmlSimpleBuffer_Measure_Header::ToABCText_ForTitle(QString& sMeterAndKey, QString& sTempo) const
{
    const QString M = Meter.ToABCText(false);
    const QString K = Key.ToABCText(false);
    sTempo = Tempo.ToABCText(true);
    // With both present a comma parts them; in the next case one is empty, so plain joining is
    // enough.
    if (!K.isEmpty() && !M.isEmpty())
        sMeterAndKey = QLatin1Char('{') + K + QLatin1Char(',') + M + QLatin1Char('}');
    else if (!K.isEmpty() || !M.isEmpty())
        sMeterAndKey = QLatin1Char('{') + K + M + QLatin1Char('}');
    else
        sMeterAndKey.clear();
}
