/*
 * Edits a list of covered ocarina holes and writes it as text. The list holds indexes whose
 * meaning depends on Style; HoleName turns an index into a group letter and a number, for
 * GetHoleName and ToABCText alike. AddHole refuses duplicates and indexes outside the current
 * style.
 */
#include "foundation/TrecCustomTaoDiData.h"

#include <algorithm>

namespace {

struct THoleName
{
    char Group; // 'A'..'E'
    int Number;
};

int HoleCount(TZvk4TaoDiStyle AStyle)
{
    switch (AStyle)
    {
    case tds12Holes: return 12;
    case tds3Tubes: return 28;
    default: return 0;
    }
}

// Returns false and leaves AName untouched for an index outside the style. With three tubes C1
// sits at 6, between A6 and B2, so the next groups start at number 2: 7 - 5 gives B2, 12 - 10
// gives C2, 17 - 15 gives D2.
bool HoleName(TZvk4TaoDiStyle AStyle, int AHole, THoleName& AName)
{
    if (AHole < 0 || AHole >= HoleCount(AStyle))
        return false;
    if (AStyle == tds12Holes)
    {
        AName = AHole < 6 ? THoleName{'A', AHole + 1} : THoleName{'B', AHole - 5};
        return true;
    }
    if (AHole < 6)
        AName = {'A', AHole + 1};
    else if (AHole == 6)
        AName = {'C', 1};
    else if (AHole < 12)
        AName = {'B', AHole - 5};
    else if (AHole < 17)
        AName = {'C', AHole - 10};
    else if (AHole < 22)
        AName = {'D', AHole - 15};
    else if (AHole == 22)
        AName = {'C', 9};
    else if (AHole == 23)
        AName = {'C', 7};
    else if (AHole == 24)
        AName = {'D', 7};
    else
        AName = {'E', AHole - 24};
    return true;
}

} // namespace

void TrecCustomTaoDiData::SetToDefault()
{
    Style = tds12Holes;
    Holes.clear();
}

void TrecCustomTaoDiData::AddHole(int AHoleIndex)
{
    if (AHoleIndex < 0 || AHoleIndex >= HoleCount(Style) || GetHoleStatus(AHoleIndex))
        return;
    // The cast loses nothing, as the check above keeps the index below 28.
    Holes.append(std::uint8_t(AHoleIndex));
}

void TrecCustomTaoDiData::DeleteHole(int AHoleIndex)
{
    Holes.removeIf([AHoleIndex](std::uint8_t h) { return int(h) == AHoleIndex; });
}

void TrecCustomTaoDiData::ToggleHole(int AHoleIndex)
{
    if (GetHoleStatus(AHoleIndex))
        DeleteHole(AHoleIndex);
    else
        AddHole(AHoleIndex);
}

bool TrecCustomTaoDiData::GetHoleStatus(int AHoleIndex) const
{
    return std::any_of(Holes.begin(), Holes.end(), [AHoleIndex](std::uint8_t h) { return int(h) == AHoleIndex; });
}

void TrecCustomTaoDiData::SortHoles()
{
    std::sort(Holes.begin(), Holes.end());
}

QString TrecCustomTaoDiData::GetHoleName(int AHoleIndex) const
{
    THoleName name;
    if (!HoleName(Style, AHoleIndex, name))
        return QString();
    return QString(QChar(u'A' + (name.Group - 'A'))) + QString::number(name.Number);
}

// Not const, because it leaves Holes sorted, even when the style has no text form.
QString TrecCustomTaoDiData::ToABCText(bool bWithStartID)
{
    SortHoles();
    QString head;
    if (Style == tds12Holes)
        head = QStringLiteral("T12");
    else if (Style == tds3Tubes)
        head = QStringLiteral("T3");
    else
        return QString();
    QString body;
    for (char group = 'A'; group <= 'E'; ++group)
    {
        QList<int> numbers;
        for (std::uint8_t h : Holes)
        {
            THoleName name;
            // Holes can be filled directly or outlive a change of Style, so foreign indexes and
            // duplicates are skipped here.
            if (HoleName(Style, h, name) && name.Group == group && !numbers.contains(name.Number))
                numbers.append(name.Number);
        }
        if (numbers.isEmpty())
            continue;
        // Index order is not number order: 22 is C9 and 23 is C7, which must come out as "C79".
        std::sort(numbers.begin(), numbers.end());
        body += QChar(u'A' + (group - 'A'));
        // Numbers run from 1 to 9, so single digits need no separator: holes 0, 2 and 7 of the
        // 12-hole style give "A13B2".
        for (int n : numbers)
            body += QString::number(n);
    }
    if (bWithStartID)
        return body.isEmpty() ? QStringLiteral("{ctd:%1}").arg(head) : QStringLiteral("{ctd:%1,%2}").arg(head, body);
    return body.isEmpty() ? head : head + QLatin1Char(',') + body;
}
