#pragma once

#include <QString>

// The character(s) of a percussion note. A one-character text holding code 0 means the
// plain drum mark. With bUseCoreFont the first character is a glyph of the music font.
struct TrecZvk4DrumPitch
{
    static constexpr int cMaxCharCount = 8;
    // The shared code-0 text; assigning it does not allocate.
    static const QString& DefaultChar();

    QString DrumChar = DefaultChar();
    bool bUseCoreFont = false;

    void SetToDefault();
    void InitiallizeToX();
    void InitiallizeToSmallX();
    void Initiallize(const QString& ADrumChar, bool AbUseCoreFont);
    // Keeps the first 8 characters; an empty text gives the code-0 character.
    void SetChars(const QString& Value);

    QChar GetChar() const;
    QString GetChars() const;
    bool IsMultiChars() const;
    bool IsExternalMultiChars() const;
    bool IsRest() const;
    bool IsValid() const;
    bool IsX() const;
    // One code up (not past 65535) or down (not below 1); nothing for the code-0 character.
    void NextChar();
    void PrevChar();
    bool IsShouFengQinChord(int& AChordLevel) const;
    QString ToEditText() const;
    QString ToABCText(bool bWithX) const;

    // The accordion-chord test: a single character from one of the chord runs; the level is
    // its place in the run, 1..7 (0 when the test fails).
    static bool ShouFengQinChordTest(bool AbUseCoreFont, const QString& AText, int& AChordLevel);

    friend bool operator==(const TrecZvk4DrumPitch&, const TrecZvk4DrumPitch&) = default;
};
