/*
 * Turns a read score into the lines of a document and saves them. ToABCText takes the title block
 * from the head and the first measure, then adds the voice text of the parts in order and the
 * first part's verses. SaveToZvkabcFile joins those lines and writes them to disk. The remaining
 * queries report on the loaded data without changing it.
 */
#include "TrecXmlSimpleBuffer.h"

#include <QSaveFile>
#include <QSet>

#include <algorithm>

void TrecXmlSimpleBuffer::Initialize()
{
    Header.Initialize();
    Parts.clear();
}

const TrecXmlSimpleBuffer_Measure* TrecXmlSimpleBuffer::GetFirstMeasurePtr() const
{
    // Parts is tested first, since front() needs a list that is not empty. The pointer leads into
    // Parts and must not be kept once the parts change.
    return Parts.isEmpty() || Parts.front().IsEmpty() ? nullptr : &Parts.front().Measures.front();
}

QStringList TrecXmlSimpleBuffer::GetPartNameArray() const
{
    QStringList Names;
    for (int i = 0; i < Header.PartNames.size(); ++i)
    {
        QString Name = Header.PartNames[i];
        // The head may list more names than there are loaded parts, so the index is checked before
        // Parts is read.
        if (i < Parts.size() && Parts[i].ExistsStaves())
            Name += QStringLiteral("[stave]");
        Names.append(Name);
    }
    return Names;
}

QString TrecXmlSimpleBuffer::GetDebugInfo() const
{
    const bool bStaves = std::any_of(Parts.cbegin(), Parts.cend(), [](const TrecXmlSimpleBuffer_Part& p) { return p.ExistsStaves(); });
    const bool bPickup = std::any_of(Parts.cbegin(), Parts.cend(), [](const TrecXmlSimpleBuffer_Part& p) { return p.ExistsPickup(); });
    // The list keeps the order in which the values first appear, which the set used to drop
    // repeats does not.
    QList<int> Divisions;
    QSet<int> Seen;
    for (const TrecXmlSimpleBuffer_Part& p : Parts)
        for (const TrecXmlSimpleBuffer_Measure& m : p.Measures)
            if (!Seen.contains(m.Header.RealTimeInfo.Divisions))
            {
                Seen.insert(m.Header.RealTimeInfo.Divisions);
                Divisions.append(m.Header.RealTimeInfo.Divisions);
            }
    QString DivisionsText = QStringLiteral("Divisions=");
    for (int d : Divisions)
        DivisionsText += QString::number(d) + QLatin1Char(',');
    // One arg call with all the texts replaces the markers in a single pass, so a "%1" inside the
    // software name is not taken for a marker.
    return QStringLiteral("Date=%1, Software=%2\r\nParts=%3, Measures=%4\r\n%5,  %6\r\n%7")
        .arg(Header.EncodingDate, Header.EncodingSoftware, QString::number(GetPartsCount()),
             QString::number(GetFirstPartMeasureCount()),
             bStaves ? QStringLiteral("Exists Staves") : QStringLiteral("No Staves"),
             bPickup ? QStringLiteral("Exists Pickup") : QStringLiteral("No Pickup"), DivisionsText);
}

// --- as document text ---

namespace {

// A head text on one document line: line breaks become the two characters "\n".
QString OneLine(const QString& AText)
{
    QString r = AText;
    // The pair goes first; otherwise each CR LF would leave two "\n" marks instead of one.
    r.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    r.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    r.replace(QLatin1Char('\r'), QStringLiteral("\\n"));
    return r;
}

} // namespace

void TrecXmlSimpleBuffer::GetTitleInfo(QString& ATitle, QString& AComposer, QString& AKeyAndMeter, QString& ATempo) const
{
    ATitle = OneLine(Header.Title);
    AComposer = OneLine(Header.Composer);
    AKeyAndMeter.clear();
    ATempo.clear();
    // Without a first measure the key, meter and tempo texts stay empty, and the title block is
    // still written.
    if (const TrecXmlSimpleBuffer_Measure* First = GetFirstMeasurePtr())
        First->Header.ToABCText_ForTitle(AKeyAndMeter, ATempo);
}

QStringList TrecXmlSimpleBuffer::ToABCText(const QString& ABCFirstLine)
{
    QString Title, Composer, KeyAndMeter, Tempo;
    GetTitleInfo(Title, Composer, KeyAndMeter, Tempo);
    QStringList r = {ABCFirstLine, QString(), QStringLiteral(".Options"), QString(), QString(), QStringLiteral(".Fonts"),
                     QString(), QString(), QStringLiteral(".Title")};
    r << QStringLiteral("Intro = ") << QStringLiteral("Title = ") + Title << QStringLiteral("SubTitle = ")
      << QStringLiteral("SubTitle2 = ") << QStringLiteral("KeyAndMeters = ") + KeyAndMeter
      << QStringLiteral("WordsByAndMusicBy = ") + Composer << QStringLiteral("Expression = ") + Tempo << QString()
      << QString();

    r << QStringLiteral(".Voice");
    QString Voice;
    // Taken by a reference that is not const, because writing the voice may alter the stored
    // measures.
    for (TrecXmlSimpleBuffer_Part& Part : Parts)
    {
        Voice += Part.ToABCText_Voice(true);
        // With several parts each one, the last included, is followed by two "$" lines; a single
        // part gets none.
        if (Parts.size() > 1)
            Voice += QStringLiteral("$\r\n$\r\n");
    }
    r << Voice.split(QStringLiteral("\r\n"));
    r << QStringLiteral(" $ ") << QString() << QString();

    r << QStringLiteral(".Words");
    if (!Parts.isEmpty())
    {
        const QString Lyrics = Parts.front().ToABCText_Lyrics();
        if (!Lyrics.isEmpty())
        {
            // A text that ends in CR LF splits into one empty entry too many, which would add a
            // blank line to the section.
            QStringList Lines = Lyrics.split(QStringLiteral("\r\n"));
            if (Lines.last().isEmpty())
                Lines.removeLast();
            r << Lines;
        }
    }
    r << QString() << QString() << QStringLiteral(".Attachments") << QString() << QString() << QStringLiteral(".Page")
      << QString() << QString();
    return r;
}

bool TrecXmlSimpleBuffer::SaveToZvkabcFile(const QString& ABCFirstLine, const QString& AFileName)
{
    const QString Text = ToABCText(ABCFirstLine).join(QStringLiteral("\r\n"));
    // The byte-order mark, followed by the UTF-16 units as they lie in memory, two bytes each.
    QByteArray Bytes("\xFF\xFE", 2);
    Bytes.append(reinterpret_cast<const char*>(Text.utf16()), Text.size() * 2);
    // QSaveFile collects the data in a temporary file and replaces the target on commit, so a
    // failed write leaves an earlier file as it was.
    QSaveFile f(AFileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(Bytes) != Bytes.size())
    {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}
