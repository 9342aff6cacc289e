/*
 * Checks how Qt key events become the program's virtual key codes and how those codes become
 * pitches. TranslateNumPadKey turns a QKeyEvent into a key message, and VirtualKeyToPitch takes
 * the key and shift state of such a message to a digit and an octave. Both steps are mostly driven
 * by tables, so a new key is covered by adding a row. The octave shift, the held-key state and the
 * four-octave option outlive a single test, so the fixture puts them into a known state before and
 * after each one.
 */
#include "layout/ZvkKeyboardTranslation.h"

#include "foundation/TrecZvk4ApplicationOptions.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

namespace {

// This flag alone tells the keypad from the main block: Key_Home with it gives Numpad0 + 7, while
// Key_Home without it stays Home.
constexpr Qt::KeyboardModifiers cKeypad = Qt::KeypadModifier;
constexpr Qt::KeyboardModifiers cNone = Qt::NoModifier;

// The event carries no text, so the translation under test has only the key code, the modifiers
// and the repeat flag to go by.
QKeyEvent Press(int AQtKey, Qt::KeyboardModifiers AMods, bool bAutoRepeat = false)
{
    return QKeyEvent(QEvent::KeyPress, AQtKey, AMods, QString(), bAutoRepeat);
}

QKeyEvent Release(int AQtKey, Qt::KeyboardModifiers AMods, bool bAutoRepeat = false)
{
    return QKeyEvent(QEvent::KeyRelease, AQtKey, AMods, QString(), bAutoRepeat);
}

// Tests that call the translation or set a shift belong on this fixture, because a held key or
// octave shift left behind by one test would change the results of the next.
class KeyboardTranslationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before a test body can change it, since the option lives in the application-wide
        // settings and TearDown has to write the same value back.
        FSavedFourOctave = ApplicationOptions_Current().General.KeyDefine.bNoteKeysHaveFourOctave;
        SetKeyOctaveShift(0);
        KeyboardState_Clear();
    }
    void TearDown() override
    {
        ApplicationOptions_Current().General.KeyDefine.bNoteKeysHaveFourOctave = FSavedFourOctave;
        SetKeyOctaveShift(0);
        KeyboardState_Clear();
    }

private:
    bool FSavedFourOctave = false;
};

TEST_F(KeyboardTranslationTest, KeypadGivesItsOwnCodesWhateverNumLockSays)
{
    // Mods is part of the input because the same Qt key may stand for two physical keys;
    // Key_Delete, for one, gives Decimal with the keypad flag and Delete without it.
    struct Case
    {
        int QtKey;
        Qt::KeyboardModifiers Mods;
        TZvkVirtualKey Expected;
    };
    const Case Cases[] = {
        {Qt::Key_Home, cKeypad, ZvkVK::Numpad0 + 7},  // keypad 7, NumLock off
        {Qt::Key_7, cKeypad, ZvkVK::Numpad0 + 7},     // keypad 7, NumLock on
        {Qt::Key_Home, cNone, ZvkVK::Home},           // the navigation block's Home
        {Qt::Key_Clear, cKeypad, ZvkVK::Numpad0 + 5},
        {Qt::Key_PageUp, cKeypad, ZvkVK::Numpad0 + 9},
        {Qt::Key_PageDown, cKeypad, ZvkVK::Numpad0 + 3},
        {Qt::Key_End, cKeypad, ZvkVK::Numpad0 + 1},
        {Qt::Key_Left, cKeypad, ZvkVK::Numpad0 + 4},
        {Qt::Key_Up, cKeypad, ZvkVK::Numpad0 + 8},
        {Qt::Key_Right, cKeypad, ZvkVK::Numpad0 + 6},
        {Qt::Key_Down, cKeypad, ZvkVK::Numpad0 + 2},
        {Qt::Key_Insert, cKeypad, ZvkVK::Numpad0},
        {Qt::Key_Delete, cKeypad, ZvkVK::Decimal},
        {Qt::Key_Period, cKeypad, ZvkVK::Decimal},
        {Qt::Key_Delete, cNone, ZvkVK::Delete},
        {Qt::Key_Left, cNone, ZvkVK::Left},
        {Qt::Key_Enter, cKeypad, ZvkVK::F13},         // the keypad's Enter
        {Qt::Key_Return, cNone, ZvkVK::Return},
        {Qt::Key_Asterisk, cKeypad, ZvkVK::Multiply},
        {Qt::Key_Asterisk, Qt::ShiftModifier, ZvkVK::Key0 + 8},  // Shift+8 of the main block
        {Qt::Key_Minus, cKeypad, ZvkVK::Subtract},
        {Qt::Key_Minus, cNone, ZvkVK::OemMinus},
        {Qt::Key_NumLock, cKeypad, ZvkVK::NumLock},
        {Qt::Key_Q, Qt::ControlModifier, 'Q'},
    };
    for (const Case& c : Cases)
    {
        const QKeyEvent E = Press(c.QtKey, c.Mods);
        TrecZvkKeyMessage Msg;
        EXPECT_TRUE(TranslateNumPadKey(E, Msg)) << std::hex << c.QtKey;
        EXPECT_EQ(Msg.Key, c.Expected) << std::hex << c.QtKey << " mods " << int(c.Mods);
        // Result 0 marks a message that passes; the auto-repeat test expects 1 for one that is
        // held back.
        EXPECT_EQ(Msg.Result, 0);
    }

    // Keypad 7 gives 7 in the middle octave either way.
    for (int QtKey : {Qt::Key_Home, Qt::Key_7})
    {
        TrecZvkKeyMessage Msg;
        ASSERT_TRUE(TranslateNumPadKey(Press(QtKey, cKeypad), Msg));
        TrecZvk4Pitch P;
        // The translated key and shift state go straight into the pitch lookup, which ties both
        // steps together: Key_Home and Key_7 each become Numpad0 + 7 and then digit 7 in octave 0.
        ASSERT_TRUE(VirtualKeyToPitch(Msg.Key, Msg.ShiftState, false, P));
        EXPECT_EQ(P.Digit, Digit7);
        EXPECT_EQ(P.Octave, 0);
    }

    // Key releases are translated too; other events are not key messages.
    TrecZvkKeyMessage Up;
    ASSERT_TRUE(TranslateNumPadKey(Release(Qt::Key_End, cKeypad), Up));
    EXPECT_TRUE(Up.bKeyUp);
    EXPECT_EQ(Up.Key, ZvkVK::Numpad0 + 1);
    // Qt sends ShortcutOverride as a QKeyEvent as well, so the class of the event is not enough
    // and its type has to be checked.
    const QKeyEvent Shortcut(QEvent::ShortcutOverride, Qt::Key_A, cNone);
    TrecZvkKeyMessage None;
    EXPECT_FALSE(TranslateNumPadKey(Shortcut, None));
}

// A key that is held down must not enter a note again and again, while cursor movement should go
// on. The rule follows the translated key, so Key_Left repeats from the navigation block but not
// from the keypad.
TEST_F(KeyboardTranslationTest, OnlyTheArrowKeysRepeat)
{
    struct Case
    {
        QKeyEvent Event;
        bool bPasses;
        TZvkVirtualKey Key;
    };
    const Case Cases[] = {
        {Press(Qt::Key_Q, cNone, true), false, 0},
        {Press(Qt::Key_Q, cNone, false), true, 'Q'},
        {Press(Qt::Key_Left, cNone, true), true, ZvkVK::Left},
        {Press(Qt::Key_Down, Qt::ShiftModifier, true), true, ZvkVK::Down},
        {Press(Qt::Key_Left, cKeypad, true), false, 0},    // keypad 4 is a note key
        {Press(Qt::Key_7, cKeypad, true), false, 0},
        {Press(Qt::Key_Delete, cNone, true), false, 0},
        {Release(Qt::Key_Q, cNone, true), false, 0},       // the repeat's release goes with it
        {Release(Qt::Key_Q, cNone, false), true, 'Q'},
    };
    for (const Case& c : Cases)
    {
        // A new message for each row keeps the key of an earlier row from showing up here; a
        // refused event has to end with Key 0 and Result 1.
        TrecZvkKeyMessage Msg;
        EXPECT_EQ(TranslateNumPadKey(c.Event, Msg), c.bPasses) << std::hex << c.Event.key();
        EXPECT_EQ(Msg.Key, c.Key) << std::hex << c.Event.key();
        EXPECT_EQ(Msg.Result, c.bPasses ? 0 : 1);
    }
}

// One row of the layout table: the key, shift state and layout flag go in, the digit and octave
// are expected back. Octave 0 is the middle one and negative values lie below it.
struct PitchCase
{
    TZvkVirtualKey Key;
    int Shift;
    bool bFourOctave;
    TZvk4Digit Digit;
    int Octave;
};

// The layout flag moves whole rows. With four octaves the rows starting at 1, Q, A and Z begin in
// octaves 1, 0, -1 and -2; without it, 1 gives octave 0 and Q octave 1, while J lies in octave 0
// and M in -1. The keypad rows form one rising run: 0, Decimal and F13 give low 5, 6 and 7, keys 1
// to 7 the middle octave, then 8, 9 and Add high 1, 2 and 3, and the Alt row high 4 to 7.
TEST_F(KeyboardTranslationTest, NoteKeysGiveThePitchesOfTheirLayout)
{
    constexpr int Alt = cZvkShiftState_Alt;
    constexpr int Shift = cZvkShiftState_Shift;
    const PitchCase Cases[] = {
        {'0', 0, true, Digit0, 0},
        {'K', 0, false, Digit0, 0},
        {'1', 0, true, Digit1, 1},
        {'1', 0, false, Digit1, 0},
        {'7', 0, true, Digit7, 1},
        {'8', 0, true, DigitDrum, 0},
        {'Q', 0, true, Digit1, 0},
        {'Q', 0, false, Digit1, 1},
        {'U', 0, false, Digit7, 1},
        {'A', 0, true, Digit1, -1},
        {'J', 0, false, Digit7, 0},
        {'Z', 0, true, Digit1, -2},
        {'M', 0, false, Digit7, -1},
        {'X', 0, true, Digit2, -2},
        {'X', Shift, false, DigitDrum, 0},
        {ZvkVK::Numpad0, 0, true, Digit5, -1},
        {ZvkVK::Numpad0 + 1, 0, true, Digit1, 0},
        {ZvkVK::Numpad0 + 7, 0, false, Digit7, 0},
        {ZvkVK::Numpad0 + 8, 0, false, Digit1, 1},
        {ZvkVK::Numpad0 + 9, 0, true, Digit2, 1},
        {ZvkVK::Multiply, 0, true, Digit0, 0},
        {ZvkVK::Add, 0, true, Digit3, 1},
        {ZvkVK::Decimal, 0, false, Digit6, -1},
        {ZvkVK::F13, 0, true, Digit7, -1},
        // The keypad's top row with Alt.
        {ZvkVK::NumLock, Alt, true, Digit4, 1},
        {ZvkVK::Divide, Alt, true, Digit5, 1},
        {ZvkVK::Multiply, Alt, false, Digit6, 1},
        {ZvkVK::Subtract, Alt, false, Digit7, 1},
    };
    for (const PitchCase& c : Cases)
    {
        TrecZvk4Pitch P;
        EXPECT_TRUE(VirtualKeyToPitch(c.Key, c.Shift, c.bFourOctave, P)) << c.Key << " shift " << c.Shift;
        EXPECT_EQ(P.Digit, c.Digit) << c.Key << " shift " << c.Shift << " four " << c.bFourOctave;
        EXPECT_EQ(P.Octave, c.Octave) << c.Key << " shift " << c.Shift << " four " << c.bFourOctave;
        EXPECT_EQ(P.Accidental, ssNone);
    }

    TrecZvk4Pitch Drum;
    ASSERT_TRUE(VirtualKeyToPitch('8', 0, false, Drum));
    // The expected string holds one null character, so its length is 1 and an empty string would
    // not compare equal.
    EXPECT_EQ(Drum.DrumPitch.DrumChar, QString(QChar(0)));
    EXPECT_FALSE(Drum.DrumPitch.bUseCoreFont);
}

TEST_F(KeyboardTranslationTest, KeysWithoutAPitchGiveAnInvalidOne)
{
    struct Case
    {
        TZvkVirtualKey Key;
        int Shift;
    };
    const Case Cases[] = {
        {ZvkVK::Return, 0},             // the main Enter
        {'Q', cZvkShiftState_Ctrl},     // a modifier the table does not list
        {'Q', cZvkShiftState_Shift},
        {'1', cZvkShiftState_Alt},
        {'X', cZvkShiftState_Shift | cZvkShiftState_Ctrl},
        {ZvkVK::Subtract, 0},
        {ZvkVK::Divide, 0},
        {ZvkVK::NumLock, 0},
        {ZvkVK::Multiply, cZvkShiftState_Shift},
        {'9', 0},
        {'L', 0},
        {ZvkVK::Numpad0 + 7, cZvkShiftState_Alt},
    };
    for (const Case& c : Cases)
    {
        for (bool bFour : {false, true})
        {
            TrecZvk4Pitch P;
            // The pitch starts out valid, so the check below proves that a failed lookup clears it
            // and does not merely leave the caller's old value in place.
            P.Initialize_ToNormalPitch(Digit3, 1, ssSharp);
            EXPECT_FALSE(VirtualKeyToPitch(c.Key, c.Shift, bFour, P)) << c.Key << " shift " << c.Shift;
            EXPECT_FALSE(P.IsValid());
        }
    }
}

// Uses the overload without a layout argument, which takes the layout from the program option. The
// shift is added to the key's own octave: 1 lies in octave 1, so a shift of 2 gives 3, and Z goes
// from -2 to -4 with a shift of -2.
TEST_F(KeyboardTranslationTest, OctaveShiftMovesDegreesOnly)
{
    ApplicationOptions_Current().General.KeyDefine.bNoteKeysHaveFourOctave = true;
    struct Case
    {
        int ShiftValue;
        TZvkVirtualKey Key;
        TZvk4Digit Digit;
        int Octave;
    };
    const Case Cases[] = {
        {2, 'Q', Digit1, 2},
        {2, '1', Digit1, 3},
        {1, 'A', Digit1, 0},
        {-1, 'Q', Digit1, -1},
        {-2, 'Z', Digit1, -4},
        {2, '0', Digit0, 0},      // a rest keeps its octave
        {-2, '8', DigitDrum, 0},  // so does a drum note
        {3, '1', Digit1, 1},      // out of range: no shift
        {-3, 'Z', Digit1, -2},
    };
    for (const Case& c : Cases)
    {
        SetKeyOctaveShift(c.ShiftValue);
        // The accepted range is -2 to 2. A value outside it sets the shift to 0 and does not keep
        // the previous one: 3 comes right after -2 in the table and still reads back as 0.
        EXPECT_EQ(GetKeyOctaveShift(), c.ShiftValue >= -2 && c.ShiftValue <= 2 ? c.ShiftValue : 0);
        TrecZvk4Pitch P;
        ASSERT_TRUE(VirtualKeyToPitch(c.Key, 0, P)) << c.Key;
        EXPECT_EQ(P.Digit, c.Digit) << c.Key << " shift " << c.ShiftValue;
        EXPECT_EQ(P.Octave, c.Octave) << c.Key << " shift " << c.ShiftValue;
    }

    // The three-octave layout from the program option.
    ApplicationOptions_Current().General.KeyDefine.bNoteKeysHaveFourOctave = false;
    // Here Z starts from octave -1, so a shift of -2 gives -3, where the four-octave layout gave
    // -4.
    SetKeyOctaveShift(-2);
    TrecZvk4Pitch P;
    ASSERT_TRUE(VirtualKeyToPitch('Z', 0, P));
    EXPECT_EQ(P.Octave, -3);
}

// The held state is built up from the messages passed through TranslateNumPadKey, so the order of
// the calls matters and each step relies on the keys left down by the steps before it.
TEST_F(KeyboardTranslationTest, CtrlWithCOrVHeldIsSeenFromTheKeyMessages)
{
    TrecZvkKeyMessage Msg;
    EXPECT_FALSE(IsCtrlCDown());
    TranslateNumPadKey(Press(Qt::Key_Control, Qt::ControlModifier), Msg);
    TranslateNumPadKey(Press(Qt::Key_C, Qt::ControlModifier), Msg);
    EXPECT_TRUE(IsCtrlCDown());
    EXPECT_FALSE(IsCtrlVDown());
    // Only C is released. Ctrl stays down, which is why the V press that follows is enough for
    // IsCtrlVDown.
    TranslateNumPadKey(Release(Qt::Key_C, Qt::ControlModifier), Msg);
    EXPECT_FALSE(IsCtrlCDown());
    TranslateNumPadKey(Press(Qt::Key_V, Qt::ControlModifier), Msg);
    EXPECT_TRUE(IsCtrlVDown());
    // V gets no release message here; letting go of Ctrl alone has to end the combination.
    TranslateNumPadKey(Release(Qt::Key_Control, cNone), Msg);
    EXPECT_FALSE(IsCtrlVDown());
    // V without Ctrl, and a cleared state.
    TranslateNumPadKey(Press(Qt::Key_Control, Qt::ControlModifier), Msg);
    // V was never released and Ctrl has just been pressed again, so clearing has to forget keys
    // whose release was not seen.
    KeyboardState_Clear();
    EXPECT_FALSE(IsCtrlVDown());
}

} // namespace
