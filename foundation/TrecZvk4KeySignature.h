#pragma once

#include <QString>

#include <cstdint>

// The key in the jianpu form 1=C. MainKey 0..6 is C D E F G A B, -1 invalid;
// only the sign of Accidental and OctaveShift is used.
struct TrecZvk4KeySignature
{
    std::int32_t MainKey = 0;
    std::int32_t Accidental = 0;
    bool bWithOneIs = true;
    std::int32_t DigitWithinOneIs = 1;
    std::int32_t OctaveShift = 0;

    void SetToDefault();
    void SetToInvalid();
    bool IsValid() const;
    // A valid key written as a key mark (with "=").
    bool IsKeyChange() const;
    // Compares MainKey, Accidental and OctaveShift only.
    bool SameWith(const TrecZvk4KeySignature& Another) const;

    // The letter with "b" or "#" before it; empty for an invalid key.
    QString ToABCString_Simple() const;
    QString ToABCString(bool bWithDaKuoHao) const;

    // Semitones relative to C, -14..21; 0 for an invalid key.
    std::int32_t ToKey12() const;
    // The key of a transposition; its octave is dropped.
    void FromKey12(std::int32_t AKey);
};
