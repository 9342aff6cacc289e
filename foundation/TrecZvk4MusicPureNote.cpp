/*
 * Joins a pitch and a written duration into one note and answers questions about it by forwarding.
 * Pitch questions go to TrecZvk4Pitch, and the counts and tests of underlines, dots and lines are
 * worked out from Duration on each call, so nothing has to be kept in step when either field
 * changes. SetPitch and SetDuration each leave the other half as it is.
 */
#include "foundation/TrecZvk4MusicPureNote.h"

void TrecZvk4MusicPureNote::Initialize(const TrecZvk4Pitch& APitch, TZvk4Duration ADuration)
{
    Pitch = APitch;
    Duration = ADuration;
}

void TrecZvk4MusicPureNote::Initialize_ToDrumNote(const QString& ADrumChar, bool AUseCoreFont, TZvk4Duration ADuration)
{
    Pitch.Initialize_ToDrumPitch(ADrumChar, AUseCoreFont);
    Duration = ADuration;
}

// Duration goes back to sdNone, the pitch to a plain 1 in octave 0.
void TrecZvk4MusicPureNote::SetToDefault()
{
    Pitch.SetToDefault();
    Duration = sdNone;
}

TZvk4Duration TrecZvk4MusicPureNote::GetDuration() const
{
    return Duration;
}

void TrecZvk4MusicPureNote::SetDuration(TZvk4Duration ADuration)
{
    Duration = ADuration;
}

void TrecZvk4MusicPureNote::SetPitch(const TrecZvk4Pitch& APitch)
{
    Pitch = APitch;
}

// Goes through the int overload of Initialize_ToNormalPitch, which maps AAccidental to a
// TZvk4Accidental.
void TrecZvk4MusicPureNote::SetPitch(TZvk4Digit ADigit, TZvk4Octave AOctave, int AAccidental)
{
    Pitch.Initialize_ToNormalPitch(ADigit, AOctave, AAccidental);
}

bool TrecZvk4MusicPureNote::IsDrum() const
{
    return Pitch.IsDrum();
}

bool TrecZvk4MusicPureNote::IsHighTune() const
{
    return Pitch.IsHighTune();
}

// AChordLevel is written in every case; it is 0 when the note is not a drum.
bool TrecZvk4MusicPureNote::IsShouFengQinChord(int& AChordLevel) const
{
    return Pitch.IsShouFengQinChord(AChordLevel);
}

bool TrecZvk4MusicPureNote::WithAccidental() const
{
    return Pitch.WithAccidental();
}

int TrecZvk4MusicPureNote::GetUnderlineCount() const
{
    return Duration_GetUnderlineCount(Duration);
}

int TrecZvk4MusicPureNote::GetRightDotCount() const
{
    return Duration_GetRightDotCount(Duration);
}

int TrecZvk4MusicPureNote::GetRightLineCount() const
{
    return Duration_GetRightLineCount(Duration);
}

bool TrecZvk4MusicPureNote::WithUnderline() const
{
    return Duration_WithUnderline(Duration);
}

bool TrecZvk4MusicPureNote::WithRightDot() const
{
    return Duration_WithRightDot(Duration);
}

bool TrecZvk4MusicPureNote::WithRightLine() const
{
    return Duration_WithRightLine(Duration);
}

bool TrecZvk4MusicPureNote::WithRightDuration() const
{
    return Duration_WithRightDuration(Duration);
}

QString TrecZvk4MusicPureNote::ToABCText(bool bWithDaKuoHao) const
{
    const QString s = Pitch.ToABCText() + Duration_ToABCText(Duration);
    return bWithDaKuoHao ? QLatin1Char('{') + s + QLatin1Char('}') : s;
}
