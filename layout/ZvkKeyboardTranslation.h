#pragma once

#include "foundation/TrecZvk4Pitch.h"

#include <Qt>

#include <cstdint>

class QKeyEvent;

// Virtual-key codes: the key numbers the note keys, the keypad and the command keys are
// known by, whatever the platform calls them.
using TZvkVirtualKey = std::uint16_t;

namespace ZvkVK {
constexpr TZvkVirtualKey Back = 8;
constexpr TZvkVirtualKey Tab = 9;
constexpr TZvkVirtualKey Clear = 12;
constexpr TZvkVirtualKey Return = 13;
constexpr TZvkVirtualKey Shift = 16;
constexpr TZvkVirtualKey Control = 17;
constexpr TZvkVirtualKey Menu = 18;  // Alt
constexpr TZvkVirtualKey Pause = 19;
constexpr TZvkVirtualKey Capital = 20;
constexpr TZvkVirtualKey Escape = 27;
constexpr TZvkVirtualKey Space = 32;
constexpr TZvkVirtualKey Prior = 33;
constexpr TZvkVirtualKey Next = 34;
constexpr TZvkVirtualKey End = 35;
constexpr TZvkVirtualKey Home = 36;
constexpr TZvkVirtualKey Left = 37;
constexpr TZvkVirtualKey Up = 38;
constexpr TZvkVirtualKey Right = 39;
constexpr TZvkVirtualKey Down = 40;
constexpr TZvkVirtualKey Snapshot = 44;
constexpr TZvkVirtualKey Insert = 45;
constexpr TZvkVirtualKey Delete = 46;
constexpr TZvkVirtualKey Key0 = 48;  // '0' .. '9' are 48 .. 57, 'A' .. 'Z' are 65 .. 90
constexpr TZvkVirtualKey KeyA = 65;
constexpr TZvkVirtualKey LWin = 91;
constexpr TZvkVirtualKey Apps = 93;
constexpr TZvkVirtualKey Numpad0 = 96;  // .. Numpad9 = 105
constexpr TZvkVirtualKey Multiply = 106;
constexpr TZvkVirtualKey Add = 107;
constexpr TZvkVirtualKey Subtract = 109;
constexpr TZvkVirtualKey Decimal = 110;
constexpr TZvkVirtualKey Divide = 111;
constexpr TZvkVirtualKey F1 = 112;  // .. F24 = 135
constexpr TZvkVirtualKey F13 = 124;
constexpr TZvkVirtualKey NumLock = 144;
constexpr TZvkVirtualKey Scroll = 145;
constexpr TZvkVirtualKey Oem1 = 186;       // ; :
constexpr TZvkVirtualKey OemPlus = 187;    // = +
constexpr TZvkVirtualKey OemComma = 188;   // , <
constexpr TZvkVirtualKey OemMinus = 189;   // - _
constexpr TZvkVirtualKey OemPeriod = 190;  // . >
constexpr TZvkVirtualKey Oem2 = 191;       // / ?
constexpr TZvkVirtualKey Oem3 = 192;       // ` ~
constexpr TZvkVirtualKey Oem4 = 219;       // [ {
constexpr TZvkVirtualKey Oem5 = 220;       // \ |
constexpr TZvkVirtualKey Oem6 = 221;       // ] }
constexpr TZvkVirtualKey Oem7 = 222;       // ' "
} // namespace ZvkVK

// Modifier bits of a key: 1 Shift, 2 Alt, 4 Ctrl.
constexpr int cZvkShiftState_Shift = 1;
constexpr int cZvkShiftState_Alt = 2;
constexpr int cZvkShiftState_Ctrl = 4;

// One key-down or key-up as the score panel handles it. bExtended marks a key of the
// navigation block (not the numeric keypad) and the keypad's Enter. A swallowed message has
// key 0 and result 1.
struct TrecZvkKeyMessage
{
    bool bKeyUp = false;
    TZvkVirtualKey Key = 0;
    bool bExtended = false;
    bool bAutoRepeat = false;
    int ShiftState = 0;
    int Result = 0;
};

int ShiftStateFromModifiers(Qt::KeyboardModifiers AModifiers);

// The virtual key of a Qt key; keys of the numeric keypad come with Qt::KeypadModifier.
// Shifted symbols of the main block give their key's code (US layout). 0 when the key has none.
TZvkVirtualKey QtKeyToVirtualKey(int AQtKey, Qt::KeyboardModifiers AModifiers, bool& bExtended);

// The message of a key press or release event; false for any other event.
bool KeyMessage_FromQKeyEvent(const QKeyEvent& AEvent, TrecZvkKeyMessage& Msg);

// Swallows auto-repeated keys other than the arrow keys, and gives the numeric keypad its
// own codes whatever the NumLock state (its Enter becomes F13).
void TranslateNumPadKey(TrecZvkKeyMessage& Msg);
// The same on a key event, which also updates the held-key state; false when the event is not
// a key event or was swallowed.
bool TranslateNumPadKey(const QKeyEvent& AEvent, TrecZvkKeyMessage& Msg);

// The pitch of a note key with a modifier state (the bits above); invalid and false when the
// key has no pitch with that state. The layout follows the program option of four-octave note
// keys; the octave shift is applied to degrees 1..7.
bool VirtualKeyToPitch(TZvkVirtualKey Key, int Shift, TrecZvk4Pitch& Pitch);
bool VirtualKeyToPitch(TZvkVirtualKey Key, int Shift, bool bFourOctave, TrecZvk4Pitch& Pitch);

// Program-wide octave shift of the note keys, -2..2; other values set 0.
void SetKeyOctaveShift(int Value);
int GetKeyOctaveShift();

// Held keys as seen by the key messages passed through TranslateNumPadKey.
void KeyboardState_Record(TZvkVirtualKey ARawKey, bool bKeyUp);
void KeyboardState_Clear();
bool KeyboardState_IsDown(TZvkVirtualKey AKey);
// Ctrl together with C (or V) held down now.
bool IsCtrlCDown();
bool IsCtrlVDown();
