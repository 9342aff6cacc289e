/*
 * Steps a note's accidental through a fixed cycle, compares two accidentals and gives their text,
 * with plain functions that keep no state.
 */
#include "foundation/TZvk4Accidental.h"

void Accidental_Toggle(TZvk4Accidental& AAccidental)
{
    switch (AAccidental)
    {
    case ssNone: AAccidental = ssSharp; break;
    case ssSharp: AAccidental = ssFlat; break;
    case ssFlat: AAccidental = ssNatural; break;
    // ssNatural lands here, closing the cycle, and so does a value outside the enum.
    default: AAccidental = ssNone; break;
    }
}

bool Accidental_SameWith(TZvk4Accidental A, TZvk4Accidental B)
{
    if (A == B)
        return true;
    return (A == ssNone && B == ssNatural) || (A == ssNatural && B == ssNone);
}

QString Accidental_ToABCText(TZvk4Accidental AAccidental)
{
    switch (AAccidental)
    {
    case ssSharp: return QStringLiteral("#");
    case ssFlat: return QStringLiteral("b");
    case ssNatural: return QStringLiteral("#b");
    default: return QString();
    }
}
