/*
 * Converts a length in quarter notes to note types, dots and divisions through one table of
 * written values. GetWrittenPieces splits a length the table lacks into several values, while
 * Divisions, TypeText, DotsText and ToXml take the single nearest match or a quarter.
 */
#include "TrecZvkMusicXmlNote_Duration.h"

#include "ZvkMusicXmlText.h"

#include <cmath>
#include <iterator>

namespace {

struct TWrittenValue
{
    double Quarters;
    int Divisions;
    const char* Type;
    const char* Dots;
};

// Must stay sorted from short to long, since GetWrittenPieces reads it backwards to get the
// longest first. Code below also relies on entry 0 being the shortest and entry 10 the quarter.
// Divisions are Quarters times 480.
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

const TWrittenValue* Find(float ADuration)
{
    // Entries lie at least 0.0625 apart, so no more than one can be within 0.01.
    for (const TWrittenValue& v : WrittenValues)
        if (std::abs(double(ADuration) - v.Quarters) < 0.01)
            return &v;
    return nullptr;
}

const TWrittenValue& Match(float ADuration)
{
    const TWrittenValue* v = Find(ADuration);
    return v ? *v : WrittenValues[10];
}

TrecZvkMusicXmlWrittenPiece PieceOf(const TWrittenValue& v)
{
    return {v.Divisions, QString::fromLatin1(v.Type), QString::fromLatin1(v.Dots)};
}

} // namespace

bool TrecZvkMusicXmlNote_Duration::IsWrittenValue() const
{
    return Find(Duration) != nullptr;
}

QList<TrecZvkMusicXmlWrittenPiece> TrecZvkMusicXmlNote_Duration::GetWrittenPieces() const
{
    if (const TWrittenValue* v = Find(Duration))
        return {PieceOf(*v)};
    QList<TrecZvkMusicXmlWrittenPiece> Result;
    // 2.5 quarters are 1200 divisions: a half takes 960 and an eighth the other 240.
    int Left = int(std::lround(double(Duration) * 480.0));
    for (auto It = std::rbegin(WrittenValues); It != std::rend(WrittenValues) && Left > 0;)
    {
        // The iterator stays put after a fit, so a value can repeat: 8 quarters give two wholes.
        if (It->Divisions <= Left)
        {
            Result << PieceOf(*It);
            Left -= It->Divisions;
        }
        else
            ++It;
    }
    // Lengths under 30 divisions, zero and negative ones included, become one 64th, so the list is
    // never empty.
    if (Result.isEmpty())
        return {PieceOf(WrittenValues[0])};
    // Fewer than 30 divisions can be left. 0.7 quarters are 336: an eighth of 240, a dotted 32nd
    // of 90, and the last 6 make that piece 96.
    Result.last().Divisions += Left;
    return Result;
}

QString TrecZvkMusicXmlNote_Duration::Lines(const TrecZvkMusicXmlWrittenPiece& APiece)
{
    return XmlWrite_JoinLines({QStringLiteral("        <duration>") + QString::number(APiece.Divisions) +
                                   QStringLiteral("</duration>"),
                               QStringLiteral("        <voice>1</voice>"),
                               QStringLiteral("        <type>") + APiece.Type + QStringLiteral("</type> ") + APiece.Dots});
}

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
    return Lines(PieceOf(Match(Duration)));
}
