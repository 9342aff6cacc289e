#include "TrecZvkMusicXmlNote_Duration.h"

#include "ZvkMusicXmlText.h"

#include <cmath>

namespace {

struct TWrittenValue
{
    double Quarters;
    int Divisions;
    const char* Type;
    const char* Dots;
};

const TWrittenValue WrittenValues[] = {
    {0.0625, 30, "64th", ""},
    {0.125, 60, "32nd", ""},
    {0.1875, 90, "32nd", "<dot/>"},
    {0.25, 120, "16th", ""},
    {0.375, 180, "16th", "<dot/>"},
    {0.4375, 210, "16th", "<dot/> <dot/>"},
    {0.5, 240, "eighth", ""},
    {0.75, 360, "eighth", "<dot/>"},
    {0.875, 420, "eighth", "<dot/> <dot/>"},
    {0.9375, 450, "eighth", "<dot/> <dot/> <dot/>"},
    {1, 480, "quarter", ""},
    {1.5, 720, "quarter", "<dot/>"},
    {1.75, 840, "quarter", "<dot/> <dot/>"},
    {1.875, 900, "quarter", "<dot/> <dot/> <dot/>"},
    {2, 960, "half", ""},
    {3, 1440, "half", "<dot/>"},
    {4, 1920, "whole", ""},
};

const TWrittenValue& Match(float ADuration)
{
    for (const TWrittenValue& v : WrittenValues)
        if (std::abs(double(ADuration) - v.Quarters) < 0.01)
            return v;
    return WrittenValues[10];
}

} // namespace

int TrecZvkMusicXmlNote_Duration::Divisions() const
{
    return Match(Duration).Divisions;
}

QString TrecZvkMusicXmlNote_Duration::TypeText() const
{
    return QString::fromLatin1(Match(Duration).Type);
}

QString TrecZvkMusicXmlNote_Duration::DotsText() const
{
    return QString::fromLatin1(Match(Duration).Dots);
}

QString TrecZvkMusicXmlNote_Duration::ToXml() const
{
    const TWrittenValue& v = Match(Duration);
    return XmlWrite_JoinLines({QStringLiteral("        <duration>") + QString::number(v.Divisions) +
                                   QStringLiteral("</duration>"),
                               QStringLiteral("        <voice>1</voice>"),
                               QStringLiteral("        <type>") + QLatin1String(v.Type) + QStringLiteral("</type> ") +
                                   QLatin1String(v.Dots)});
}
