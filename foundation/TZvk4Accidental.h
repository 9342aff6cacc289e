#pragma once

#include <QString>

#include <cstdint>

enum TZvk4Accidental : std::uint8_t
{
    ssNone,
    ssSharp,
    ssFlat,
    ssNatural,
};

// None -> sharp -> flat -> natural -> none.
void Accidental_Toggle(TZvk4Accidental& AAccidental);
// Equal, or one none and the other natural.
bool Accidental_SameWith(TZvk4Accidental A, TZvk4Accidental B);
// "#", "b", "#b" (natural), empty for none.
QString Accidental_ToABCText(TZvk4Accidental AAccidental);
