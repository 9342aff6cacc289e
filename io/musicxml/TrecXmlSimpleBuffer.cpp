#include "TrecXmlSimpleBuffer.h"

#include <QSet>

#include <algorithm>

void TrecXmlSimpleBuffer::Initialize()
{
    Header.Initialize();
    Parts.clear();
}

const TrecXmlSimpleBuffer_Measure* TrecXmlSimpleBuffer::GetFirstMeasurePtr() const
{
    return Parts.isEmpty() || Parts.front().IsEmpty() ? nullptr : &Parts.front().Measures.front();
}

QStringList TrecXmlSimpleBuffer::GetPartNameArray() const
{
    QStringList Names;
    for (int i = 0; i < Header.PartNames.size(); ++i)
    {
        QString Name = Header.PartNames[i];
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
    return QStringLiteral("Date=%1, Software=%2\r\nParts=%3, Measures=%4\r\n%5,  %6\r\n%7")
        .arg(Header.EncodingDate, Header.EncodingSoftware, QString::number(GetPartsCount()),
             QString::number(GetFirstPartMeasureCount()),
             bStaves ? QStringLiteral("Exists Staves") : QStringLiteral("No Staves"),
             bPickup ? QStringLiteral("Exists Pickup") : QStringLiteral("No Pickup"), DivisionsText);
}
