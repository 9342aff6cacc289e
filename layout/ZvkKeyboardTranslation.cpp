/*
 * Turns Qt key events into virtual key codes and those codes into pitches for entering notes from
 * the keyboard. An event becomes a key message, its raw key is recorded as down or up, and only
 * then are keypad keys rewritten to their note codes. The pitch lookup takes such a translated
 * code with the shift state and moves digits 1 to 7 by the current octave shift. That shift and
 * the set of keys held down are shared by the whole program; the Ctrl+C and Ctrl+V tests read the
 * latter.
 */
#include "layout/ZvkKeyboardTranslation.h"

#include "foundation/TrecZvk4ApplicationOptions.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <bitset>

namespace {

// Stays within -2 to 2, as SetKeyOctaveShift is the only writer.
int GKeyOctaveShift = 0;
// Indexed by virtual key as it was before TranslateNumPadKey, so keypad Enter is held here as
// Return, not as F13.
std::bitset<256> GKeysDown;

bool IsArrowKey(TZvkVirtualKey Key)
{
    // Relies on the four arrow codes being consecutive, from Left to Down.
    return Key >= ZvkVK::Left && Key <= ZvkVK::Down;
}

TZvkVirtualKey NavigationKey(int AQtKey)
{
    switch (AQtKey)
    {
    case Qt::Key_PageUp: return ZvkVK::Prior;
    case Qt::Key_PageDown: return ZvkVK::Next;
    case Qt::Key_End: return ZvkVK::End;
    case Qt::Key_Home: return ZvkVK::Home;
    case Qt::Key_Left: return ZvkVK::Left;
    case Qt::Key_Up: return ZvkVK::Up;
    case Qt::Key_Right: return ZvkVK::Right;
    case Qt::Key_Down: return ZvkVK::Down;
    case Qt::Key_Insert: return ZvkVK::Insert;
    case Qt::Key_Delete: return ZvkVK::Delete;
    default: return 0;
    }
}

// Asked only for keys with the keypad modifier, since the main block has the same characters on
// other keys: a keypad asterisk is Multiply, a main block one is the 8 key.
TZvkVirtualKey KeypadSymbolKey(int AQtKey)
{
    switch (AQtKey)
    {
    case Qt::Key_Asterisk: return ZvkVK::Multiply;
    case Qt::Key_Plus: return ZvkVK::Add;
    case Qt::Key_Minus: return ZvkVK::Subtract;
    case Qt::Key_Period:
    case Qt::Key_Comma: return ZvkVK::Decimal;
    case Qt::Key_Slash: return ZvkVK::Divide;
    default: return 0;
    }
}

// Qt reports the character typed, not the key pressed, so both characters of a key lead to one
// code, by the US layout: Shift+1 arrives as Key_Exclam and gives Key0 + 1.
TZvkVirtualKey MainBlockSymbolKey(int AQtKey)
{
    switch (AQtKey)
    {
    case Qt::Key_ParenRight: return ZvkVK::Key0;
    case Qt::Key_Exclam: return ZvkVK::Key0 + 1;
    case Qt::Key_At: return ZvkVK::Key0 + 2;
    case Qt::Key_NumberSign: return ZvkVK::Key0 + 3;
    case Qt::Key_Dollar: return ZvkVK::Key0 + 4;
    case Qt::Key_Percent: return ZvkVK::Key0 + 5;
    case Qt::Key_AsciiCircum: return ZvkVK::Key0 + 6;
    case Qt::Key_Ampersand: return ZvkVK::Key0 + 7;
    case Qt::Key_Asterisk: return ZvkVK::Key0 + 8;
    case Qt::Key_ParenLeft: return ZvkVK::Key0 + 9;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return ZvkVK::Oem1;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return ZvkVK::OemPlus;
    case Qt::Key_Comma:
    case Qt::Key_Less: return ZvkVK::OemComma;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return ZvkVK::OemMinus;
    case Qt::Key_Period:
    case Qt::Key_Greater: return ZvkVK::OemPeriod;
    case Qt::Key_Slash:
    case Qt::Key_Question: return ZvkVK::Oem2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return ZvkVK::Oem3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return ZvkVK::Oem4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return ZvkVK::Oem5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return ZvkVK::Oem6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return ZvkVK::Oem7;
    default: return 0;
    }
}

TZvkVirtualKey OtherKey(int AQtKey)
{
    switch (AQtKey)
    {
    case Qt::Key_Backspace: return ZvkVK::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return ZvkVK::Tab;
    case Qt::Key_Clear: return ZvkVK::Clear;
    case Qt::Key_Return: return ZvkVK::Return;
    case Qt::Key_Shift: return ZvkVK::Shift;
    case Qt::Key_Control: return ZvkVK::Control;
    case Qt::Key_Alt: return ZvkVK::Menu;
    case Qt::Key_Pause: return ZvkVK::Pause;
    case Qt::Key_CapsLock: return ZvkVK::Capital;
    case Qt::Key_Escape: return ZvkVK::Escape;
    case Qt::Key_Space: return ZvkVK::Space;
    case Qt::Key_Print: return ZvkVK::Snapshot;
    case Qt::Key_Meta: return ZvkVK::LWin;
    case Qt::Key_Menu: return ZvkVK::Apps;
    case Qt::Key_NumLock: return ZvkVK::NumLock;
    case Qt::Key_ScrollLock: return ZvkVK::Scroll;
    default: return 0;
    }
}

// The note keys of one row: digits 1..7 in key order.
struct TRowKeys
{
    TZvkVirtualKey Keys[7];
};

constexpr TRowKeys cRowQ{{'Q', 'W', 'E', 'R', 'T', 'Y', 'U'}};
constexpr TRowKeys cRowA{{'A', 'S', 'D', 'F', 'G', 'H', 'J'}};
constexpr TRowKeys cRowZ{{'Z', 'X', 'C', 'V', 'B', 'N', 'M'}};

// Returns 0 for a key outside the row, which the callers' if tests take as no match.
int DigitInRow(const TRowKeys& ARow, TZvkVirtualKey Key)
{
    for (int i = 0; i < 7; ++i)
    {
        if (ARow.Keys[i] == Key)
            return i + 1;
    }
    return 0;
}

void SetNormal(TrecZvk4Pitch& Pitch, int ADigit, int AOctave)
{
    Pitch.Initialize_ToNormalPitch(TZvk4Digit(ADigit), TZvk4Octave(AOctave), ssNone);
}

void SetDrum(TrecZvk4Pitch& Pitch)
{
    Pitch.Initialize_ToDrumPitch(QString(QChar(0)), false);
}

// The table without the octave shift.
void LookUpPitch(TZvkVirtualKey Key, int Shift, bool bFourOctave, TrecZvk4Pitch& Pitch)
{
    // The shift state must match exactly. A key with no entry leaves Pitch untouched, so the
    // caller has to make it invalid beforehand.
    if (Shift == 0)
    {
        if (Key == '0' || Key == 'K')
            return Pitch.Initialize_ToRest();
        // With four octaves the rows from digits down to Z lie at 1, 0, -1 and -2; otherwise
        // digits and the A row share 0, with Q at 1 and Z at -1. So E is digit 3, in octave 0 or
        // 1.
        if (Key >= '1' && Key <= '7')
            return SetNormal(Pitch, Key - '0', bFourOctave ? 1 : 0);
        if (Key == '8')
            return SetDrum(Pitch);
        if (const int d = DigitInRow(cRowQ, Key))
            return SetNormal(Pitch, d, bFourOctave ? 0 : 1);
        if (const int d = DigitInRow(cRowA, Key))
            return SetNormal(Pitch, d, bFourOctave ? -1 : 0);
        if (const int d = DigitInRow(cRowZ, Key))
            return SetNormal(Pitch, d, bFourOctave ? -2 : -1);
        // The keypad runs upwards without a gap: 0, Decimal and Enter give 5, 6, 7 in octave -1,
        // keys 1 to 7 give octave 0, and 8, 9 and Add give 1, 2, 3 in octave 1.
        if (Key == ZvkVK::Numpad0)
            return SetNormal(Pitch, 5, -1);
        if (Key >= ZvkVK::Numpad0 + 1 && Key <= ZvkVK::Numpad0 + 7)
            return SetNormal(Pitch, Key - ZvkVK::Numpad0, 0);
        if (Key == ZvkVK::Numpad0 + 8 || Key == ZvkVK::Numpad0 + 9)
            return SetNormal(Pitch, Key - ZvkVK::Numpad0 - 7, 1);
        switch (Key)
        {
        case ZvkVK::Multiply: return Pitch.Initialize_ToRest();
        case ZvkVK::Add: return SetNormal(Pitch, 3, 1);
        case ZvkVK::Decimal: return SetNormal(Pitch, 6, -1);
        // TranslateNumPadKey turns keypad Enter into F13, which keeps it apart from the main
        // Return key.
        case ZvkVK::F13: return SetNormal(Pitch, 7, -1);
        default: return;
        }
    }
    // Alt carries the keypad's octave 1 on from Add, with 4 to 7 on its top row.
    if (Shift == cZvkShiftState_Alt)
    {
        switch (Key)
        {
        case ZvkVK::NumLock: return SetNormal(Pitch, 4, 1);
        case ZvkVK::Divide: return SetNormal(Pitch, 5, 1);
        case ZvkVK::Multiply: return SetNormal(Pitch, 6, 1);
        case ZvkVK::Subtract: return SetNormal(Pitch, 7, 1);
        default: return;
        }
    }
    if (Shift == cZvkShiftState_Shift && Key == 'X')
        SetDrum(Pitch);
}

} // namespace

int ShiftStateFromModifiers(Qt::KeyboardModifiers AModifiers)
{
    // Other modifiers, the keypad one among them, are dropped, so a plain keypad key still has
    // state 0 and finds its note.
    int R = 0;
    if (AModifiers & Qt::ShiftModifier)
        R |= cZvkShiftState_Shift;
    if (AModifiers & Qt::AltModifier)
        R |= cZvkShiftState_Alt;
    if (AModifiers & Qt::ControlModifier)
        R |= cZvkShiftState_Ctrl;
    return R;
}

TZvkVirtualKey QtKeyToVirtualKey(int AQtKey, Qt::KeyboardModifiers AModifiers, bool& bExtended)
{
    const bool bKeypad = AModifiers.testFlag(Qt::KeypadModifier);
    bExtended = false;
    // Qt's codes for letters and digits are their ASCII values, which virtual keys use too, so
    // they pass through unchanged.
    if (AQtKey >= Qt::Key_A && AQtKey <= Qt::Key_Z)
        return TZvkVirtualKey(AQtKey);
    if (AQtKey >= Qt::Key_0 && AQtKey <= Qt::Key_9)
        return TZvkVirtualKey(bKeypad ? ZvkVK::Numpad0 + (AQtKey - Qt::Key_0) : AQtKey);
    if (AQtKey >= Qt::Key_F1 && AQtKey <= Qt::Key_F24)
        return TZvkVirtualKey(ZvkVK::F1 + (AQtKey - Qt::Key_F1));
    if (const TZvkVirtualKey K = NavigationKey(AQtKey))
    {
        // With NumLock off the keypad sends navigation keys as well; the flag is what later tells
        // the two blocks apart.
        bExtended = !bKeypad;
        return K;
    }
    // Qt uses Key_Enter for the keypad and Key_Return for the main key; both become Return, and
    // only this one is extended.
    if (AQtKey == Qt::Key_Enter)
    {
        bExtended = true;
        return ZvkVK::Return;
    }
    if (bKeypad)
    {
        if (const TZvkVirtualKey K = KeypadSymbolKey(AQtKey))
            return K;
    }
    if (const TZvkVirtualKey K = OtherKey(AQtKey))
        return K;
    // Gives 0 for a key that none of the tables knows.
    return MainBlockSymbolKey(AQtKey);
}

bool KeyMessage_FromQKeyEvent(const QKeyEvent& AEvent, TrecZvkKeyMessage& Msg)
{
    if (AEvent.type() != QEvent::KeyPress && AEvent.type() != QEvent::KeyRelease)
        return false;
    // Starting from a fresh message clears the Result and key of an earlier one; for other event
    // types Msg is left as it was.
    Msg = TrecZvkKeyMessage();
    Msg.bKeyUp = AEvent.type() == QEvent::KeyRelease;
    Msg.Key = QtKeyToVirtualKey(AEvent.key(), AEvent.modifiers(), Msg.bExtended);
    Msg.bAutoRepeat = AEvent.isAutoRepeat();
    Msg.ShiftState = ShiftStateFromModifiers(AEvent.modifiers());
    return true;
}

void TranslateNumPadKey(TrecZvkKeyMessage& Msg)
{
    // Only the arrow keys of the navigation block repeat; a keypad key is a note key whatever
    // NumLock says. Repeated releases (sent by some platforms) go with their presses.
    if (Msg.bAutoRepeat && !(IsArrowKey(Msg.Key) && Msg.bExtended))
    {
        // A Result other than 0 marks the message as used up, and key 0 matches no note.
        Msg.Key = 0;
        Msg.Result = 1;
        return;
    }
    // Keypad 5 arrives as Clear when NumLock is off.
    if (Msg.Key == ZvkVK::Clear)
    {
        Msg.Key = ZvkVK::Numpad0 + 5;
        return;
    }
    if (Msg.Key == ZvkVK::Return)
    {
        if (Msg.bExtended)
            Msg.Key = ZvkVK::F13;
        return;
    }
    // Extended keys belong to the navigation block and keep their meaning. The rest become keypad
    // digits, so Home turns into Numpad0 + 7, which is digit 7 in octave 0.
    if (Msg.bExtended)
        return;
    switch (Msg.Key)
    {
    case ZvkVK::Prior: Msg.Key = ZvkVK::Numpad0 + 9; break;
    case ZvkVK::Next: Msg.Key = ZvkVK::Numpad0 + 3; break;
    case ZvkVK::End: Msg.Key = ZvkVK::Numpad0 + 1; break;
    case ZvkVK::Home: Msg.Key = ZvkVK::Numpad0 + 7; break;
    case ZvkVK::Left: Msg.Key = ZvkVK::Numpad0 + 4; break;
    case ZvkVK::Up: Msg.Key = ZvkVK::Numpad0 + 8; break;
    case ZvkVK::Right: Msg.Key = ZvkVK::Numpad0 + 6; break;
    case ZvkVK::Down: Msg.Key = ZvkVK::Numpad0 + 2; break;
    case ZvkVK::Insert: Msg.Key = ZvkVK::Numpad0; break;
    case ZvkVK::Delete: Msg.Key = ZvkVK::Decimal; break;
    default: break;
    }
}

bool TranslateNumPadKey(const QKeyEvent& AEvent, TrecZvkKeyMessage& Msg)
{
    if (!KeyMessage_FromQKeyEvent(AEvent, Msg))
        return false;
    // Has to come before the translation, which rewrites keypad codes and sets repeated keys to 0.
    KeyboardState_Record(Msg.Key, Msg.bKeyUp);
    TranslateNumPadKey(Msg);
    return Msg.Result == 0;
}

bool VirtualKeyToPitch(TZvkVirtualKey Key, int Shift, TrecZvk4Pitch& Pitch)
{
    return VirtualKeyToPitch(Key, Shift, ApplicationOptions_Current().General.KeyDefine.bNoteKeysHaveFourOctave, Pitch);
}

bool VirtualKeyToPitch(TZvkVirtualKey Key, int Shift, bool bFourOctave, TrecZvk4Pitch& Pitch)
{
    Pitch = TrecZvk4Pitch();
    Pitch.SetToInvalid();
    LookUpPitch(Key, Shift, bFourOctave, Pitch);
    // Rests and drums skip the octave shift. At most one of the loops runs: a shift of -2 calls
    // Octave_Down twice.
    if (Pitch.Is1to7())
    {
        for (int i = 0; i < GKeyOctaveShift; ++i)
            Octave_Up(Pitch.Octave);
        for (int i = 0; i > GKeyOctaveShift; --i)
            Octave_Down(Pitch.Octave);
    }
    return Pitch.IsValid();
}

void SetKeyOctaveShift(int Value)
{
    // A value out of range resets the shift rather than being clamped: 3 gives 0, not 2.
    GKeyOctaveShift = Value >= -2 && Value <= 2 ? Value : 0;
}

int GetKeyOctaveShift()
{
    return GKeyOctaveShift;
}

void KeyboardState_Record(TZvkVirtualKey ARawKey, bool bKeyUp)
{
    // Key 0 stands for an unknown key, and bitset::set throws for an index beyond its size.
    if (ARawKey == 0 || ARawKey >= GKeysDown.size())
        return;
    GKeysDown.set(ARawKey, !bKeyUp);
}

void KeyboardState_Clear()
{
    // A key whose release is never recorded would otherwise count as held until its next release.
    GKeysDown.reset();
}

bool KeyboardState_IsDown(TZvkVirtualKey AKey)
{
    return AKey < GKeysDown.size() && GKeysDown.test(AKey);
}

namespace {

bool CtrlIsDown()
{
    // Ctrl also counts when its press was never recorded, as Qt is asked for the present
    // modifiers; the letter must have been recorded.
    return KeyboardState_IsDown(ZvkVK::Control)
           || QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

} // namespace

bool IsCtrlCDown()
{
    return CtrlIsDown() && KeyboardState_IsDown('C');
}

bool IsCtrlVDown()
{
    return CtrlIsDown() && KeyboardState_IsDown('V');
}
