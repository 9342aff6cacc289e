/*
 * Turns five characters special to XML into decimal character references and joins finished lines
 * into one string.
 */
#include "ZvkMusicXmlText.h"

QString XmlWrite_EscapeText(const QString& AText)
{
    QString s = AText;
    // Were this step last, "<" would end up as "&#38;#60;".
    s.replace(QLatin1Char('&'), QStringLiteral("&#38;"));
    s.replace(QLatin1Char('>'), QStringLiteral("&#62;"));
    s.replace(QLatin1Char('<'), QStringLiteral("&#60;"));
    s.replace(QLatin1Char('"'), QStringLiteral("&#34;"));
    s.replace(QLatin1Char('\''), QStringLiteral("&#39;"));
    return s;
}

QString XmlWrite_JoinLines(const QStringList& ALines)
{
    return ALines.join(ZVK_XML_EOL);
}
