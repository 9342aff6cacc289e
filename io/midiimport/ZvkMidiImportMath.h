#pragma once

#include <QVector>

// Time arithmetic of the MIDI import, in quarter notes.

// Nearest = Ref x (Pos / Ref rounded to the nearest integer); true when abs(Pos - Nearest) < Err.
bool RoundToMultiple_WithinTolerance(float Pos, float Ref, float Err, float& Nearest);
// a x floor(b / a).
float FloorToMultiple(float a, float b);
// a + FloorToMultiple(a, b).
float NextMultipleAbove(float a, float b);
// a x ceil(b / a); a of 0 taken as 1.
float CeilToMultiple(float a, float b);
// Standard note lengths (1/16 .. 8) adding up to X, each the longest not above Max nor the
// rest of X; a rest of X below 1/16 is dropped. Empty for X <= 0.
QVector<float> SplitDurationToStandardDurations(float Max, float X);
// RoundHalfUp(16 x) / 16.
float RoundTo16th(float x);
