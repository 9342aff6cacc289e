/*
 * Keeps the main pitch of a note in step with its chord pitches and writes both, with the grace
 * pitches, as text. SetPitches_Main fills the chord list and lets CheckChord derive the main pitch
 * from it; readers go through GetPitches, which picks the list or the main pitch.
 */
#include "symbols/TrecZvk4SymbolNote.h"

#include "symbols/ZvkABCFieldValues.h"

void TrecZvk4SymbolNote::SetToDefault()
{
    MainNote.SetToDefault();
    ChordNote.SetToDefault();
    GraceNote.SetToDefault();
    ControlOptions.SetToDefault();
    Options = TZvk4NoteOptions();
}

void TrecZvk4SymbolNote::Initialize(const TrecZvk4PureNote& APPureNote)
{
    SetToDefault();
    // The chord list is not filled here; GetPitches takes a single note's pitch from MainNote.
    MainNote = APPureNote;
}

void TrecZvk4SymbolNote::SetMainNotePitch(const TrecZvk4Pitch& APitch)
{
    MainNote.SetPitch(APitch);
    // A chord's list is left alone, so the main pitch may differ from its first entry until
    // CheckChord copies that entry back.
    if (!IsChord())
        ChordNote.Pitches = {APitch};
}

void TrecZvk4SymbolNote::SetMainNotePitch(TZvk4Digit ADigit, TZvk4Octave AOctave, int AAccidental)
{
    TrecZvk4Pitch pitch;
    pitch.Initialize_ToNormalPitch(ADigit, AOctave, AAccidental);
    SetMainNotePitch(pitch);
}

void TrecZvk4SymbolNote::SetPitches_Main(const QList<TrecZvk4Pitch>& APitches, bool bResort)
{
    if (APitches.isEmpty())
        return;
    ChordNote.Pitches = APitches;
    CheckChord(bResort);
}

void TrecZvk4SymbolNote::SetGrace(const QList<TrecZvk4Pitch>& APitches)
{
    GraceNote.Pitches = APitches;
    GraceNote.Options.SetToDefault();
}

void TrecZvk4SymbolNote::CheckChord(bool bResort)
{
    if (ChordNote.IsEmpty())
        return;
    // Without bResort the first pitch in the given order becomes the main pitch, even if it is not
    // the lowest.
    if (IsChord() && bResort)
        ChordNote.Sort();
    MainNote.SetPitch(ChordNote.Pitches.constFirst()); // keeps the list shared with the parse record
}

void TrecZvk4SymbolNote::ChangeDigitToRest()
{
    SetDigit(Digit0);
}

TZvk4Duration TrecZvk4SymbolNote::GetDuration() const
{
    const TZvk4Duration d = MainNote.GetDuration();
    // The fallback is for readers: the stored value stays as it is, and the text form is written
    // from the stored field.
    return d == sdNone ? sd4th : d;
}

void TrecZvk4SymbolNote::SetDuration(TZvk4Duration ADuration)
{
    MainNote.SetDuration(ADuration);
}

QList<TrecZvk4Pitch> TrecZvk4SymbolNote::GetPitches() const
{
    if (IsChord())
        return ChordNote.Pitches;
    return {GetMainNotePitch()};
}

bool TrecZvk4SymbolNote::WithAccidental() const
{
    return IsChord() ? ChordNote.WithAccidental() : GetMainNotePitch().WithAccidental();
}

QString TrecZvk4SymbolNote::ToABCText_OnlyGraceAndMainNote() const
{
    return ABC_DataToText_GracePitches(GraceNote.Pitches) + ABC_DataToText_Pitches(GetPitches())
         + Duration_ToABCText(MainNote.MusicNote.Duration);
}

QString TrecZvk4SymbolNote::ToABCText() const
{
    return ToABCText_OnlyGraceAndMainNote() + ControlOptions.ToABCText();
}
