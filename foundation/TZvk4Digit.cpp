/*
 * Classifies note digits and turns them into text, without any stored state.
 */
#include "foundation/TZvk4Digit.h"

bool Digit_Is1to7(TZvk4Digit ADigit)
{
    return ADigit >= Digit1 && ADigit <= Digit7;
}

bool Digit_IsDrum(TZvk4Digit ADigit)
{
    return ADigit == DigitDrum;
}

bool Digit_IsValid(TZvk4Digit ADigit)
{
    return ADigit != DigitUnkown;
}

void Digit_SetToInvalid(TZvk4Digit& ADigit)
{
    ADigit = DigitUnkown;
}

QString Digit_ToABCText(TZvk4Digit ADigit)
{
    if (ADigit == DigitDrum)
        return QStringLiteral("X");
    // Digit1 to Digit7 have the ordinals 1 to 7, so Digit5 gives '0' + 5, which is "5".
    if (Digit_Is1to7(ADigit))
        return QString(QChar(u'0' + ADigit));
    return QStringLiteral("0");
}
