/*
 * Builds the barline element for either side of a measure from a style code, optional verse
 * numbers and the side itself.
 */
#include "ZvkMusicXmlBarlines.h"

#include "ZvkMusicXmlText.h"

QString XmlWrite_BarStyle(int AStyle, bool bLeft)
{
    switch (AStyle)
    {
    case 1:
        return QStringLiteral("light-light");
    case 2:
    case 3:
        // The heavy stroke faces away from the measure. Codes 2 and 3 look the same here, and only
        // the repeat element added by XmlWrite_Barline tells them apart.
        return bLeft ? QStringLiteral("heavy-light") : QStringLiteral("light-heavy");
    case -1:
        return QStringLiteral("none");
    default:
        return QStringLiteral("regular");
    }
}

QString XmlWrite_Barline(int AStyle, const QList<int>& AVerses, const QString& AText, bool bLeft)
{
    QStringList Lines;
    Lines << (bLeft ? QStringLiteral("      <barline location=\"left\">") : QStringLiteral("      <barline location=\"right\">"));
    Lines << QStringLiteral("        <bar-style>") + XmlWrite_BarStyle(AStyle, bLeft) + QStringLiteral("</bar-style>");
    if (!AVerses.isEmpty())
    {
        QStringList Numbers;
        for (int v : AVerses)
            Numbers << QString::number(v);
        // Verses 1 and 2 become the number "1,2". The left barline opens the ending and the right
        // one stops it.
        Lines << QStringLiteral("        <ending number=\"") + Numbers.join(QLatin1Char(',')) + QStringLiteral("\" type=\"") +
                     (bLeft ? QStringLiteral("start") : QStringLiteral("stop")) + QStringLiteral("\">") +
                     XmlWrite_EscapeText(AText) + QStringLiteral("</ending>");
    }
    // The repeat follows the ending because the MusicXML schema fixes the order of a barline's
    // children.
    if (AStyle == 3)
        Lines << (bLeft ? QStringLiteral("        <repeat direction=\"forward\"/>")
                        : QStringLiteral("        <repeat direction=\"backward\"/>"));
    Lines << QStringLiteral("      </barline>");
    return XmlWrite_JoinLines(Lines);
}
