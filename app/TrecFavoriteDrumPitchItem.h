#pragma once

#include "foundation/TrecZvk4DrumPitch.h"
#include "symbols/TrecZvk4PureNote.h"

#include <QString>

// One slot of the drum-pitch favourites: a drum character of the text font or of the music
// font (or the rhythm note X) with its playback voice.
struct TrecFavoriteDrumPitchItem
{
    bool bValid = false;
    TrecZvk4DrumPitch DrumPitch;
    // -1 for none; a valid voice is below 128.
    int Voice = -1;

    void InitializeToInvalid();
    void InitializeToX();
    void InitializeToSmallX();
    // The music font's star U+F523.
    void InitializeToStar();
    void InitializeToExternalChar(const QString& AChar);
    void InitializeToInternalChar(const QString& AChar);

    bool IsInvalid() const { return !bValid; }
    bool IsX() const { return bValid && DrumPitch.IsX(); }
    // A quarter note of the characters in their font.
    TrecZvk4PureNote ToPureNote() const;
    // "(空)", "节奏音符X", or the kind, the characters and the voice.
    QString GetHint() const;

    // "valid, core font, characters, voice": the Boolean words, the characters (empty for X,
    // four lower-case hex digits for the music font) and the decimal voice.
    QString ToText() const;
    // The record starts as X; false for a line that is not of that form, a music-font code above
    // ffff or a voice not below 128.
    bool FromText(const QString& AText);
};
