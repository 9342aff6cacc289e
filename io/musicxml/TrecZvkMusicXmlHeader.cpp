/*
 * Builds the document's opening lines in a fixed order: declaration, doctype, root element,
 * optional work title, identification and part list. The root element stays open, and
 * TrecZvkMusicXmlEnd writes its closing tag. Title, composer and names belong to the record, while
 * the encoding date is shared by all headers, so it has to be set before ToXml is called.
 */
#include "TrecZvkMusicXmlHeader.h"

#include "ZvkMusicXmlText.h"

namespace {

// One date for the whole program, made on first use. It starts as a null QDate, which is invalid,
// so today's date is written until one is set.
QDate& EncodingDate()
{
    static QDate d;
    return d;
}

} // namespace

void TrecZvkMusicXmlHeader::SetEncodingDate(const QDate& ADate)
{
    EncodingDate() = ADate;
}

QString TrecZvkMusicXmlHeader::ToXml() const
{
    QStringList Lines = {
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
        QStringLiteral("<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 3.0 Partwise//EN\" "
                       "\"http://www.musicxml.org/dtds/partwise.dtd\">"),
        QStringLiteral("<score-partwise version=\"3.0\">"),
    };
    // Without a title the whole work element is left out, not written empty.
    if (!Title.isEmpty())
        Lines << QStringLiteral("  <work>")
              << QStringLiteral("    <work-title>") + XmlWrite_EscapeText(Title) + QStringLiteral("</work-title>")
              << QStringLiteral("  </work>");
    Lines << QStringLiteral("  <identification>");
    if (!Composer.isEmpty())
    {
        QString Escaped = XmlWrite_EscapeText(Composer);
        Escaped.replace(QStringLiteral("\r\n"), QStringLiteral("\\n")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        Lines << QStringLiteral("    <creator type=\"composer\">") + Escaped + QStringLiteral("</creator>");
    }
    Lines << QStringLiteral("    <encoding>")
          << QStringLiteral("      <encoding-date>") + (EncodingDate().isValid() ? EncodingDate() : QDate::currentDate()).toString(Qt::ISODate) +
                 QStringLiteral("</encoding-date>")
          << QStringLiteral("      <software>SoVerse 7.30d</software>") << QStringLiteral("    </encoding>")
          << QStringLiteral("  </identification>") << QStringLiteral("  <part-list>");
    // A list with one empty name sends the case of no names through the same loop.
    const QStringList Names = PartNameList.isEmpty() ? QStringList{QString()} : PartNameList;
    for (qsizetype i = 0; i < Names.size(); ++i)
    {
        // Part ids count from 1: the first name gets id "P1".
        const QString n = QString::number(i + 1);
        const QString Name = Names[i].isEmpty() ? QStringLiteral("ZvkTrk") + n : XmlWrite_EscapeText(Names[i]);
        Lines << QStringLiteral("    <score-part id=\"P") + n + QStringLiteral("\">")
              << QStringLiteral("      <part-name>") + Name + QStringLiteral("</part-name>")
              << QStringLiteral("    </score-part>");
    }
    Lines << QStringLiteral("  </part-list>");
    return XmlWrite_JoinLines(Lines);
}
