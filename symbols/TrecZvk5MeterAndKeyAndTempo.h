#pragma once

#include "foundation/TrecZvk4KeySignature.h"
#include "foundation/TrecZvk4Meter.h"

#include <QString>

// The meter, key and tempo (quarter notes per minute; not positive is invalid) in force.
struct TrecZvk5MeterAndKeyAndTempo
{
    TrecZvk4Meter Meter;
    TrecZvk4KeySignature Key;
    float Tempo = 120.0f;

    void SetToInvalid();
    bool MeterIsValid() const { return Meter.IsValid(); }
    bool KeyIsValid() const { return Key.IsValid(); }
    bool TempoIsValid() const { return Tempo > 0.0f; }
    // Any of the three is valid.
    bool IsValid() const { return MeterIsValid() || KeyIsValid() || TempoIsValid(); }
    // Invalid parts become 4/4, 1=C and 120.
    void Check();
    // Each valid part of Another replaces this one's.
    void Merge(const TrecZvk5MeterAndKeyAndTempo& Another);
    bool SameWith(const TrecZvk5MeterAndKeyAndTempo& Another) const;
    // Checks the record first, then "{key,meter}\s{J=tempo}".
    QString ToABCText();
};
