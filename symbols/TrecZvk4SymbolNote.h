#pragma once

#include "foundation/TrecZvk4Pitch.h"
#include "symbols/TZvk4NoteOptions.h"
#include "symbols/TrecZvk4ChordNote.h"
#include "symbols/TrecZvk4GraceNote.h"
#include "symbols/TrecZvk4PureNote.h"
#include "symbols/TrecZvk4SymbolControlOptions.h"

#include <QList>
#include <QString>

// The data of a note symbol: the main note head (for a chord its lowest pitch), the chord
// and grace pitches, control options and note options.
struct TrecZvk4SymbolNote
{
    TrecZvk4PureNote MainNote;
    TrecZvk4ChordNote ChordNote;
    TrecZvk4GraceNote GraceNote;
    TrecZvk4SymbolControlOptions ControlOptions;
    TZvk4NoteOptions Options;

    void SetToDefault();
    void Initialize(const TrecZvk4PureNote& APPureNote);

    // A single note's chord pitches follow the main pitch.
    void SetMainNotePitch(const TrecZvk4Pitch& APitch);
    void SetMainNotePitch(TZvk4Digit ADigit, TZvk4Octave AOctave, int AAccidental);
    // Nothing for an empty list; else the chord pitches become a copy, then CheckChord.
    void SetPitches_Main(const QList<TrecZvk4Pitch>& APitches, bool bResort = true);
    // The grace pitches become a copy; the grace options are reset.
    void SetGrace(const QList<TrecZvk4Pitch>& APitches);
    void SetPitches_Grace(const QList<TrecZvk4Pitch>& APitches) { SetGrace(APitches); }
    // Sorts a chord when asked and makes its lowest pitch the main pitch.
    void CheckChord(bool bResort);
    void ChangeDigitToRest();

    TZvk4Digit GetDigit() const { return MainNote.MusicNote.Pitch.Digit; }
    void SetDigit(TZvk4Digit ADigit) { MainNote.MusicNote.Pitch.Digit = ADigit; }
    // sd4th when no duration was given.
    TZvk4Duration GetDuration() const;
    void SetDuration(TZvk4Duration ADuration);
    TrecZvk4Pitch GetMainNotePitch() const { return MainNote.MusicNote.Pitch; }
    // The chord pitches for a chord, else the main pitch alone.
    QList<TrecZvk4Pitch> GetPitches() const;
    QList<TrecZvk4Pitch> GetGracePitches() const { return GraceNote.Pitches; }

    bool IsChord() const { return ChordNote.GetNoteCount() > 1; }
    bool IsRest() const { return GetDigit() == Digit0; }
    bool Is1To7() const { return Digit_Is1to7(GetDigit()); }
    bool Is0To7AndX() const { return GetDigit() < DigitHide; }
    bool IsRegular() const { return Is0To7AndX() && !IsChord(); }
    bool IsDrum() const { return GetMainNotePitch().IsDrum(); }
    bool IsCharDrum() const { return GetMainNotePitch().IsCharDrum(); }
    bool WithGrace() const { return !GraceNote.IsEmpty(); }
    bool WithUnderline() const { return Duration_WithUnderline(GetDuration()); }
    bool WithRightline() const { return Duration_WithRightLine(GetDuration()); }
    bool WithRightDot() const { return Duration_WithRightDot(GetDuration()); }
    bool WithAccidental() const;

    // Grace group, then the pitches and the duration marks.
    QString ToABCText_OnlyGraceAndMainNote() const;
    // As above, followed by the control options.
    QString ToABCText() const;
};
