#pragma once

#include "foundation/TZvk4Duration.h"
#include "foundation/TrecZvk4Pitch.h"

#include <QString>

// A pitch with its written duration.
struct TrecZvk4MusicPureNote
{
    TrecZvk4Pitch Pitch;
    TZvk4Duration Duration = sdNone;

    void Initialize(const TrecZvk4Pitch& APitch, TZvk4Duration ADuration);
    void Initialize_ToDrumNote(const QString& ADrumChar, bool AUseCoreFont, TZvk4Duration ADuration);
    void SetToDefault();
    TZvk4Duration GetDuration() const;
    void SetDuration(TZvk4Duration ADuration);
    void SetPitch(const TrecZvk4Pitch& APitch);
    // AAccidental: -1 flat, 1 sharp, 2 natural, any other value none.
    void SetPitch(TZvk4Digit ADigit, TZvk4Octave AOctave, int AAccidental);

    bool IsDrum() const;
    bool IsHighTune() const;
    bool IsShouFengQinChord(int& AChordLevel) const;
    bool WithAccidental() const;
    int GetUnderlineCount() const;
    int GetRightDotCount() const;
    int GetRightLineCount() const;
    bool WithUnderline() const;
    bool WithRightDot() const;
    bool WithRightLine() const;
    bool WithRightDuration() const;

    // Pitch text then duration text, in braces when bWithDaKuoHao.
    QString ToABCText(bool bWithDaKuoHao) const;
};
