#pragma once

#include "foundation/TAccidentalModeForMidiImport.h"
#include "foundation/TZvk4Accidental.h"
#include "foundation/TZvk4Digit.h"
#include "foundation/TZvk4Octave.h"
#include "foundation/TrecZvk4DrumPitch.h"
#include "foundation/TrecZvk4RewriteAccidentAttr.h"

#include <QString>

#include <cstdint>

// A MIDI note number 0..127; 0 stands for a rest and 127 for a drum note.
using TZvk4MidiNote = std::uint8_t;

// The pitch of one note head: digit 1..7 with accidental and octave, a rest, or a drum note.
// Middle 1 is MIDI note 60.
struct TrecZvk4Pitch
{
    TZvk4Digit Digit = Digit1;
    TZvk4Accidental Accidental = ssNone;
    TZvk4Octave Octave = 0;
    TrecZvk4DrumPitch DrumPitch;

    static constexpr TZvk4MidiNote cMidiNoteRest = 0;
    static constexpr TZvk4MidiNote cMidiNoteDrum = 127;

    void Initialize_ToNormalPitch(TZvk4Digit ADigit, TZvk4Octave AOctave, TZvk4Accidental AAccidental);
    // AAccidental: -1 flat, 1 sharp, 2 natural, any other value none.
    void Initialize_ToNormalPitch(TZvk4Digit ADigit, TZvk4Octave AOctave, int AAccidental);
    void Initialize_ToRest();
    void Initialize_ToDrumPitch(const QString& APitchChar, bool AbUseCoreFont);
    // Sharps for black keys; the octave is taken without a range test.
    void Initialize_ToNormalPitch_FromMidiNote(int AMidiNote);
    // False (unchanged) outside the octaves -4..4; 0 and 127 give a rest and a drum note and false.
    bool FromMidiNote(int Value, bool bUseFlat);
    // A rest is 0, a drum note 127; other pitches are kept within 1..126.
    TZvk4MidiNote ToMidiNote(int Transpose = 0) const;

    // Digit 1, middle octave, no accidental; the drum pitch stays.
    void SetToDefault();
    void SetToInvalid();
    bool IsValid() const;
    bool IsRest() const;
    bool Is1to7() const;
    bool IsDrum() const;
    bool IsCharDrum() const;
    bool IsShouFengQinChord(int& AChordLevel) const;
    bool IsHighTune() const;
    bool IsSharpOrFlat() const;
    bool WithAccidental() const;
    bool IsSharp3() const;
    bool IsSharp7() const;
    bool IsFlat1() const;
    bool IsFlat4() const;
    // #3, b4, #7 or b1: the spellings that fall on another natural note.
    bool IncludeSharp3() const;
    TrecZvk4Pitch RemoveAccidental() const;

    // Equal MIDI notes: enharmonic forms are equal, all rests and all drum notes are equal.
    friend bool operator==(const TrecZvk4Pitch& a, const TrecZvk4Pitch& b);
    friend bool operator>(const TrecZvk4Pitch& a, const TrecZvk4Pitch& b);
    // By MIDI note, then #3/#7 below and b1/b4 above their enharmonic twins, then by digit.
    int CompareTo(const TrecZvk4Pitch& AnotherPitch) const;
    bool SameWith(const TrecZvk4Pitch& AnotherPitch) const;
    bool ForTieArc_IsSamePitchTo_WithAccidental(const TrecZvk4Pitch& Another, bool& bHasAccidental_This,
                                                bool& bHasAccidental_Another) const;

    // Scale steps, -7..7.
    bool Transpose_Natural(int Offset, bool bKeepAccidental);
    // Semitones, -12..12; the pitch is unchanged when the result has no jianpu form.
    bool Transpose_Semitone(int Offset, bool bUseFlat);
    bool CanTranspose_Semitone(int Offset, bool bUseFlat) const;
    bool Transpose(int Offset, bool bSemitone, bool bUseFlat);
    bool Adjust_Natural_1th_Up();
    bool Adjust_Natural_1th_Down();
    bool DrumPitch_NextChar();
    bool DrumPitch_PrevChar();

    bool RewriteAccident(TrecZvk4RewriteAccidentAttr RewriteAttr);
    bool RewriteAccident2(TAccidentalModeForMidiImport AccidentalMode);
    // This pitch as a staff note (digit = letter, 1 = C) in a key of SharpCount sharps (> 0)
    // or flats (< 0), as jianpu; invalid for a digit outside 1..7.
    TrecZvk4Pitch StaffToJP(int SharpCount, bool bConvertToShouDiao) const;

    QString ToABCText() const;
};
