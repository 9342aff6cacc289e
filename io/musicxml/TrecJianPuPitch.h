#pragma once

#include "TrecJianPuKey.h"
#include "TrecXmlPitch.h"

#include <QString>

// A jianpu pitch: Digit 1..7 a scale degree, 0 a rest, below 0 invalid; Accidental 0 none,
// 1 sharp, 2 flat, 3 natural; Octave the signed count of octave dots.
struct TrecJianPuPitch
{
    int Digit = 0;
    int Accidental = 0;
    int Octave = 0;

    bool IsValid() const { return Digit >= 0; }
    bool IsRest() const { return Digit == 0; }
    void SetToInvalid() { Digit = -1; }

    // The pitch in the key; invalid for a rest or an invalid digit.
    TrecXmlPitch ToXmlPitch(const TrecJianPuKey& AJianPuKey) const;
    TrecXmlPitch ToXmlPitch_UseCurrKey() const;
    // The rest line for a rest, the pitch line for a pitch, empty otherwise.
    QString ToXml(const TrecJianPuKey& AJianPuKey) const;
    QString ToXml_UseCurrKey() const;
};
