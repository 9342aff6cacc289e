#pragma once

#include "foundation/TZvk4TaoDiStyle.h"

#include <QList>
#include <QString>

#include <cstdint>

// A user-defined ocarina fingering: the indexes of the covered holes.
// 12 holes: 0..5 A1..A6, 6..11 B1..B6. 3 tubes: 0..5 A1..A6, 6 C1, 7..11 B2..B6,
// 12..16 C2..C6, 17..21 D2..D6, 22 C9, 23 C7, 24 D7, 25..27 E1..E3. 6 holes: no names.
struct TrecCustomTaoDiData
{
    TZvk4TaoDiStyle Style = tds12Holes;
    QList<std::uint8_t> Holes;

    void SetToDefault();
    // Adds a hole valid for the style and not yet present.
    void AddHole(int AHoleIndex);
    void DeleteHole(int AHoleIndex);
    void ToggleHole(int AHoleIndex);
    bool GetHoleStatus(int AHoleIndex) const;
    void SortHoles();
    // Empty for an invalid index or the 6-hole style.
    QString GetHoleName(int AHoleIndex) const;
    // "T12,A13B2", or "{ctd:T12,A13B2}" with bWithStartID; empty for 6 holes.
    QString ToABCText(bool bWithStartID);
};
