#pragma once

#include "foundation/TZvk4Accidental.h"
#include "foundation/TrecZvk4Pitch.h"

#include <QList>
#include <QString>

// Operations on pitch arrays (chords, grace notes) and MIDI-note arrays, and their text forms.

using TZvk4Pitches = QList<TrecZvk4Pitch>;
using TZvk4MidiNotes = QList<TZvk4MidiNote>;

TZvk4Pitches Pitches_Copy(const TZvk4Pitches& APitches);
// -1 when no pitch is equal.
int Pitches_IndexOf(const TZvk4Pitches& APitches, const TrecZvk4Pitch& APitch);
// The smallest index whose pitch occurs again later; -1 when none.
int Pitches_IndexOfFirstDuplicate(const TZvk4Pitches& APitches);
// Keeps the last occurrence of each pitch; true when anything was deleted.
bool Pitches_RemoveDuplicates(TZvk4Pitches& APitches);
void Pitches_Delete(TZvk4Pitches& APitches, int AIndex);
void Pitches_Sort(TZvk4Pitches& APitches, bool bReverse);
// Two empty arrays are not the same.
bool Pitches_IsSame(const TZvk4Pitches& A, const TZvk4Pitches& B);
bool Pitches_IsSingle(const TZvk4Pitches& APitches);
bool Pitches_CanIncreaseOctave(const TZvk4Pitches& APitches);
bool Pitches_CanDecreaseOctave(const TZvk4Pitches& APitches);
bool Pitches_IncreaseOctave(TZvk4Pitches& APitches);
bool Pitches_DecreaseOctave(TZvk4Pitches& APitches);
bool Pitches_CanTranspose(const TZvk4Pitches& APitches, int AOffset, bool bUseFlat);
// Stops at the first pitch that fails; the pitches before it stay transposed.
bool Pitches_Transpose(TZvk4Pitches& APitches, int AOffset, bool bSemitone, bool bUseFlat);
bool Pitches_TransposeItem(TZvk4Pitches& APitches, int AIndex, int AOffset, bool bSemitone, bool bUseFlat);
bool Pitches_SetAccidental(TZvk4Pitches& APitches, int AIndex, TZvk4Accidental AAccidental);
bool Pitches_IncludeSharp3(const TZvk4Pitches& APitches);
// 0 for a pitch with an unknown digit.
TZvk4MidiNotes Pitches_GetMidiNotes(const TZvk4Pitches& APitches, int ATranspose);
TZvk4Pitches Pitches_FromMidiNotes(const TZvk4MidiNotes& ANotes, int AOffset, bool bUseFlat);
// Each note moved by AOffset, clamped to 0..127.
TZvk4MidiNotes MidiNotes_AddOffset(const TZvk4MidiNotes& ANotes, int AOffset);
// The pitches of AText read as one note; empty when it is not a note.
TZvk4Pitches Pitches_FromABCText(const QString& AText);

QString Pitches_ToABCText(const TZvk4Pitches& APitches);
// Each pitch followed by "{C:%.3f}".
QString Pitches_ToABCText_WithAWCoef(const TZvk4Pitches& APitches, float Value);
// The grace form "{...}".
QString Pitches_ToABCText_InBraces(const TZvk4Pitches& APitches);
// A single pitch alone, otherwise the chord form "[...]".
QString Pitches_ToABCText_AsChord(const TZvk4Pitches& APitches);
