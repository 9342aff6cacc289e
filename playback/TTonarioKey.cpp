/*
 * Plays notes from the computer keyboard by filtering the key events of the whole application.
 * eventFilter swallows the key events it takes and passes each press or release once to HandleKey,
 * which translates and remaps the key, looks it up in the left and then the right table, marks it
 * as held or released and calls the sound handlers. A press found in neither table goes to
 * OnOtherKey. The held flags are shared by all instances and are not reset when one is disabled.
 */
#include "playback/TTonarioKey.h"

#include "layout/ZvkKeyboardTranslation.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>

#include <array>

namespace {

// Index must equal the row's position, since FindKey returns Index and NoteOf uses that number to
// address the row. Key is the code after RemapKey.
struct TrecTonarioKeyRow
{
    std::uint16_t Key;
    std::int32_t Note;
    int Index;
};

// Letter, digit and punctuation keys: bottom, middle and top letter rows, then the digit row.
constexpr std::array<TrecTonarioKeyRow, TTonarioKey::LeftKBCount> cLeftKB{{
    {'Z', 36, 0},  {'X', 38, 1},  {'C', 40, 2},  {'V', 41, 3},  {'B', 43, 4},
    {'N', 45, 5},  {'M', 47, 6},  {188, 48, 7},  {190, 50, 8},  {191, 52, 9},
    {'A', 48, 10}, {'S', 50, 11}, {'D', 52, 12}, {'F', 53, 13}, {'G', 55, 14},
    {'H', 57, 15}, {'J', 59, 16}, {'K', 60, 17}, {'L', 62, 18}, {186, 64, 19},
    {222, 65, 20}, {'Q', 60, 21}, {'W', 62, 22}, {'E', 64, 23}, {'R', 65, 24},
    {'T', 67, 25}, {'Y', 69, 26}, {'U', 71, 27}, {'I', 72, 28}, {'O', 74, 29},
    {'P', 76, 30}, {219, 78, 31}, {221, 80, 32}, {'1', 72, 33}, {'2', 74, 34},
    {'3', 76, 35}, {'4', 77, 36}, {'5', 79, 37}, {'6', 81, 38}, {'7', 83, 39},
    {'8', 84, 40}, {'9', 86, 41}, {'0', 88, 42}, {189, 89, 43}, {187, 91, 44},
}};

// Arrow block (remapped 128..131), then the keypad.
constexpr std::array<TrecTonarioKeyRow, TTonarioKey::RightKBCount> cRightKB{{
    {130, 48, 0},  {129, 50, 1},  {131, 52, 2},  {128, 53, 3},  {96, 55, 4},
    {110, 57, 5},  {124, 59, 6},  {97, 60, 7},   {98, 62, 8},   {99, 64, 9},
    {100, 65, 10}, {101, 67, 11}, {102, 69, 12}, {103, 71, 13}, {104, 72, 14},
    {105, 74, 15}, {107, 76, 16}, {144, 77, 17}, {111, 79, 18}, {106, 81, 19},
    {109, 83, 20},
}};

// Held keys, shared by every instance.
std::array<bool, TTonarioKey::LeftKBCount> GKeyStatus_LeftKB{};
std::array<bool, TTonarioKey::RightKBCount> GKeyStatus_RightKB{};

template <std::size_t N> int FindKey(const std::array<TrecTonarioKeyRow, N>& ATable, std::uint16_t Key)
{
    for (const TrecTonarioKeyRow& Row : ATable)
    {
        if (Row.Key == Key)
            return Row.Index;
    }
    return -1;
}

// An index of -1, meaning no key, is accepted and gives -1, so a search result can be passed
// straight in; 17 in the left table gives 60.
template <std::size_t N> int NoteOf(const std::array<TrecTonarioKeyRow, N>& ATable, int KeyIndex)
{
    if (KeyIndex < 0 || KeyIndex >= int(N))
        return -1;
    return ATable[std::size_t(KeyIndex)].Note;
}

// Finds the lowest index held, not the key pressed last.
template <std::size_t N> int FirstDown(const std::array<bool, N>& AStatus)
{
    for (std::size_t i = 0; i < N; ++i)
    {
        if (AStatus[i])
            return int(i);
    }
    return -1;
}

} // namespace

TTonarioKey::TTonarioKey() = default;

TTonarioKey::~TTonarioKey()
{
    SetEnabled(false);
}

void TTonarioKey::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    QCoreApplication* App = QCoreApplication::instance();
    if (!App)
        return;
    if (Value)
        App->installEventFilter(this);
    else
        App->removeEventFilter(this);
    // Forgets the last event, so that a new one that happens to look the same is not dropped after
    // enabling again.
    FLastEvent = TrecLastKeyEvent();
}

// The state inferred from the last keypad key that told it, not asked of the system.
bool TTonarioKey::NumLockOn() const
{
    return FNumLockOn;
}

int TTonarioKey::FindKey_LeftKB(std::uint16_t Key)
{
    return FindKey(cLeftKB, Key);
}

int TTonarioKey::FindKey_RightKB(std::uint16_t Key)
{
    return FindKey(cRightKB, Key);
}

int TTonarioKey::GetNoteIndexFromKeyIndex_LeftKB(int KeyIndex)
{
    return NoteOf(cLeftKB, KeyIndex);
}

int TTonarioKey::GetNoteIndexFromKeyIndex_RightKB(int KeyIndex)
{
    return NoteOf(cRightKB, KeyIndex);
}

int TTonarioKey::KeyStatus_FindKeyDown_LeftKB()
{
    return FirstDown(GKeyStatus_LeftKB);
}

int TTonarioKey::KeyStatus_FindKeyDown_RightKB()
{
    return FirstDown(GKeyStatus_RightKB);
}

void TTonarioKey::KeyStatus_Clear_LeftKB()
{
    GKeyStatus_LeftKB.fill(false);
}

void TTonarioKey::KeyStatus_Clear_RightKB()
{
    GKeyStatus_RightKB.fill(false);
}

// Calls no OnSoundKeyUp, so notes already sounding are not ended by this.
void TTonarioKey::KeyStatus_Clear_All()
{
    KeyStatus_Clear_LeftKB();
    KeyStatus_Clear_RightKB();
}

// Gives a keypad key the same code with Num Lock on or off, so it keeps its note: Home without the
// extended flag becomes 103, which is note 71. The separate navigation keys carry the extended
// flag and stay distinct.
std::uint16_t TTonarioKey::RemapKey(std::uint16_t Key, bool bExtended)
{
    switch (Key)
    {
    case ZvkVK::Tab: return cKeyTab;
    case ZvkVK::Clear: return 101;
    case ZvkVK::Return: return bExtended ? cKeyKeypadEnter : cKeyMainEnter;
    case ZvkVK::Space: return cKeySpace;
    case ZvkVK::Left: return bExtended ? cKeyArrowLeft : 100;
    case ZvkVK::Up: return bExtended ? cKeyArrowUp : 104;
    case ZvkVK::Right: return bExtended ? cKeyArrowRight : 102;
    case ZvkVK::Down: return bExtended ? cKeyArrowDown : 98;
    default: break;
    }
    if (bExtended)
        return Key;
    switch (Key)
    {
    case ZvkVK::Prior: return 105;
    case ZvkVK::Next: return 99;
    case ZvkVK::End: return 97;
    case ZvkVK::Home: return 103;
    case ZvkVK::Insert: return 96;
    case ZvkVK::Delete: return 110;
    default: return Key;
    }
}

bool TTonarioKey::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    const QEvent::Type Type = AEvent->type();
    if (!FEnabled || (Type != QEvent::KeyPress && Type != QEvent::KeyRelease && Type != QEvent::ShortcutOverride) ||
        OtherModalWindowOpen())
        return QObject::eventFilter(AWatched, AEvent);
    // Accepted and eaten: no widget gets the key, and an accepted override keeps every
    // shortcut from firing.
    AEvent->accept();
    // The key press itself still follows and is handled then; handling the override as well would
    // count the key twice.
    if (Type == QEvent::ShortcutOverride)
        return true;
    const auto* KeyEvent = static_cast<const QKeyEvent*>(AEvent);
    // The application's filter sees an event again for each receiver it is passed on to.
    const TrecLastKeyEvent This{KeyEvent,           Type, KeyEvent->key(), KeyEvent->modifiers(), KeyEvent->isAutoRepeat(),
                                KeyEvent->timestamp()};
    if (This == FLastEvent)
        return true;
    FLastEvent = This;
    HandleKey(*KeyEvent);
    return true;
}

bool TTonarioKey::OtherModalWindowOpen() const
{
    const QWindow* Modal = QGuiApplication::modalWindow();
    // The owner's own window may be modal and still play; while any other modal window is open,
    // keys pass through untouched.
    return Modal && Modal != FOwnerWindow;
}

void TTonarioKey::HandleKey(const QKeyEvent& AEvent)
{
    TrecZvkKeyMessage Msg;
    if (!KeyMessage_FromQKeyEvent(AEvent, Msg))
        return;
    // Needs the code from before RemapKey, which turns Home into 103, the code of a keypad digit,
    // and would hide that Num Lock is off.
    NoteNumLockState(Msg);
    // A held key repeats presses (and, on some platforms, releases): only its first press and
    // its last release count.
    if (Msg.bAutoRepeat)
        return;
    const std::uint16_t Key = RemapKey(Msg.Key, Msg.bExtended);
    bool bLeft = true;
    int KeyIndex = FindKey_LeftKB(Key);
    if (KeyIndex < 0)
    {
        bLeft = false;
        KeyIndex = FindKey_RightKB(Key);
    }
    if (KeyIndex < 0)
    {
        // Reported on the press only; the release of such a key is ignored.
        if (!Msg.bKeyUp && Key != 0 && OnOtherKey)
            OnOtherKey(Key);
        return;
    }
    const int Note = bLeft ? GetNoteIndexFromKeyIndex_LeftKB(KeyIndex) : GetNoteIndexFromKeyIndex_RightKB(KeyIndex);
    bool& bHeld = bLeft ? GKeyStatus_LeftKB[std::size_t(KeyIndex)] : GKeyStatus_RightKB[std::size_t(KeyIndex)];
    if (!Msg.bKeyUp)
    {
        bHeld = true;
        if (OnSoundKeyDown)
            OnSoundKeyDown(Note, Key, bLeft, KeyIndex, 0);
        return;
    }
    // Cleared before the search below, so that the released key is not found again. With Z and C
    // held, releasing Z finds index 2 and passes note 40 as NewNote; with nothing left on that
    // side it is -1.
    bHeld = false;
    int NewNote = -1;
    if (FForSpeaker)
    {
        NewNote = bLeft ? GetNoteIndexFromKeyIndex_LeftKB(KeyStatus_FindKeyDown_LeftKB())
                        : GetNoteIndexFromKeyIndex_RightKB(KeyStatus_FindKeyDown_RightKB());
    }
    if (OnSoundKeyUp)
        OnSoundKeyUp(Note, Key, bLeft, KeyIndex, NewNote);
}

void TTonarioKey::NoteNumLockState(const TrecZvkKeyMessage& Msg)
{
    // Only the keypad tells: its digits and point come with Num Lock on, its arrows, Home,
    // End, Page, Insert, Delete and Clear with Num Lock off (Shift swaps the two).
    if (Msg.bExtended || Msg.ShiftState != 0)
        return;
    const bool bKeypadDigit = (Msg.Key >= ZvkVK::Numpad0 && Msg.Key <= ZvkVK::Numpad0 + 9) || Msg.Key == ZvkVK::Decimal;
    // The range from Prior to Down takes in the page keys, End, Home and the four arrows.
    const bool bKeypadMove = Msg.Key == ZvkVK::Clear || (Msg.Key >= ZvkVK::Prior && Msg.Key <= ZvkVK::Down)
                             || Msg.Key == ZvkVK::Insert || Msg.Key == ZvkVK::Delete;
    // Any other key leaves the last reading as it is.
    if (bKeypadDigit)
        FNumLockOn = true;
    else if (bKeypadMove)
        FNumLockOn = false;
}
