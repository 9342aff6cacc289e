#pragma once

#include <QString>

#include <cstdint>

// The digit of a jianpu note.
enum TZvk4Digit : std::uint8_t
{
    Digit0, // rest
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    DigitDrum, // a percussion note drawn with a character
    DigitHide,
    DigitUnkown, // invalid
};

bool Digit_Is1to7(TZvk4Digit ADigit);
bool Digit_IsDrum(TZvk4Digit ADigit);
bool Digit_IsValid(TZvk4Digit ADigit);
void Digit_SetToInvalid(TZvk4Digit& ADigit);
// "X" for a drum, "1".."7", "0" for anything else.
QString Digit_ToABCText(TZvk4Digit ADigit);
