#pragma once

#include <QList>

#include <cstdint>

// Articulation marks of a note, in the order of the music font's glyph table.
enum TZvk4Articulation : std::uint8_t
{
    mfsaDunYin,    // staccato
    mfsaZhongYin,  // accent
    mfsaBaoChiYin, // tenuto
    mfsaYanYin,    // fermata
    mfsaBoYin,     // mordent
    mfsaDunYin2,
    mfsaBoYin2,    // lower mordent
    mfsaChanYin,   // trill
};

using TZvk4ArticulationArray = QList<TZvk4Articulation>;

void ArticulationArray_Add(TZvk4ArticulationArray& AArray, TZvk4Articulation AValue);
// Position of the first equal element, -1 when none.
int ArticulationArray_IndexOf(const TZvk4ArticulationArray& AArray, TZvk4Articulation AValue);
