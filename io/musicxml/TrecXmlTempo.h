#pragma once

#include <QString>

// A tempo read from a file: Value beats a minute of a beat BeatUnit quarter notes long
// (1 quarter, 0.5 eighth, 2 half, times 1.5 when dotted).
struct TrecXmlTempo
{
    float Value = 0.0f;
    float BeatUnit = 0.0f;

    bool IsValid() const { return Value > 0.0f && BeatUnit > 0.0f; }
    void SetToDefault()
    {
        Value = 120.0f;
        BeatUnit = 1.0f;
    }
    void SetToInvalid()
    {
        Value = 0.0f;
        BeatUnit = 0.0f;
    }
    // Quarter notes a minute.
    float GetBPM() const { return Value * BeatUnit; }
    // "J=96", "J_=", "J.=", "J2=" or "J2.=" by the beat, in braces when asked; empty when invalid.
    QString ToABCText(bool bWithDaKuoHao) const;
    bool operator==(const TrecXmlTempo&) const = default;
};
