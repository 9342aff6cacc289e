#pragma once

#include "foundation/TAccidentalModeForMidiImport.h"
#include "foundation/TZvk4Articulation.h"
#include "foundation/TZvk4Duration.h"
#include "foundation/TrecZvk4Pitch.h"
#include "io/midiimport/TrecSimpleMidiEvent.h"

#include <QString>
#include <QVector>

// One written note of the MIDI import: a chord's pitches (one rest pitch for a rest), its
// written duration and its ties to the neighbouring notes.
struct TrecSimpleNote
{
    QVector<TrecZvk4Pitch> Pitches;
    TZvk4Duration Duration = sdNone;
    // Always invalid on import.
    TrecZvk4Pitch Grace;
    // Always empty on import.
    QVector<TZvk4Articulation> Articulations;
    bool bWithLeftTieArc = false;
    bool bWithRightTieArc = false;

    // No pitches, sdNone, invalid grace, no articulations, no ties.
    void Initialize();
    bool IsInvalid() const { return Pitches.isEmpty(); }
    // At least one pitch, the first a rest.
    bool IsRest() const;

    // MIDI note n in a key of transposition t semitones: a rest for n < 0 or n - t < 0, invalid
    // from 128 on, else the pitch of n - t (black keys as sharps).
    static TrecZvk4Pitch GetPitchFromMidiNoteIndexAndTranspose(int n, int t);
    // Appends the pitch of a valid note record.
    void AddSingleNote_PitchOnly_FromSimpleMidiEventPtr(const TrecSimpleMidiEvent* APEvent, int ATranspose);
    // Initialize, the duration, one pitch per present valid record.
    void InitializeToChord2(const QVector<const TrecSimpleMidiEvent*>& APEventArray_ForPitches,
                            TZvk4Duration ADuration, int ATranspose);
    void RewriteAddidental(TAccidentalModeForMidiImport AccidentalMode);

    // The pitch text ("[...]" for a chord) and the duration; "(" in front when tied to the
    // next note, ")" after when tied from the previous one; rests carry no ties.
    QString ToABCText() const;
};
