#pragma once

#include <QString>

#include <cstdint>

// Octave of a note relative to the middle, -4..4: positive values are dots above the digit
// (written "g" each), negative values dots below (written "d" each).
using TZvk4Octave = std::int8_t;

constexpr TZvk4Octave cOctaveMin = -4;
constexpr TZvk4Octave cOctaveMax = 4;

bool Octave_CanUp(TZvk4Octave AOctave);
bool Octave_CanDown(TZvk4Octave AOctave);
// One step, stopping at 4 and -4; true when changed.
bool Octave_Up(TZvk4Octave& AOctave);
bool Octave_Down(TZvk4Octave& AOctave);
bool Octave_IsHigh(TZvk4Octave AOctave);
int Octave_GetDotCount(TZvk4Octave AOctave);
int Octave_GetHighDotCount(TZvk4Octave AOctave);
int Octave_GetLowDotCount(TZvk4Octave AOctave);
void Octave_GetDotCounts(TZvk4Octave AOctave, int& AHighDotCount, int& ALowDotCount, int& ATotal);
QString Octave_ToABCText(TZvk4Octave AOctave);
// Middle -> low -> high -> middle.
void Octave_Toggle(TZvk4Octave& AOctave);
