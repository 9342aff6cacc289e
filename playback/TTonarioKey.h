#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWindow>

#include <cstdint>
#include <functional>

class QKeyEvent;
struct TrecZvkKeyMessage;

// NoteIndex, remapped Key, bAtLeftKB, KeyIndex (position in its table), NewNoteIndex.
using TTonarioSoundKeyEvent =
    std::function<void(int NoteIndex, std::uint16_t Key, bool bAtLeftKB, int KeyIndex, int NewNoteIndex)>;
using TTonarioOtherKeyEvent = std::function<void(std::uint16_t Key)>;

// The computer keyboard as a note keyboard. While enabled, an event filter on the application
// swallows every key press, release and shortcut override of every window, maps the keys of
// the letter block (45 keys) and of the keypad and arrows (21 keys) to MIDI notes and raises
// the events. Key codes are virtual-key codes, remapped so the keypad plays the same whatever
// the Num Lock state: the arrow block is 128..131, Space 127, Tab 126, the main Enter 125 and
// the keypad Enter 124. While a modal window other than the owner window is open (a question or
// a dialog the owner asked for), keys go to that window as usual. Interface thread only.
class TTonarioKey : public QObject
{
public:
    static constexpr int LeftKBCount = 45;
    static constexpr int RightKBCount = 21;
    // Remapped codes of the keys that have one of their own.
    static constexpr std::uint16_t cKeyKeypadEnter = 124;
    static constexpr std::uint16_t cKeyMainEnter = 125;
    static constexpr std::uint16_t cKeyTab = 126;
    static constexpr std::uint16_t cKeySpace = 127;
    static constexpr std::uint16_t cKeyArrowUp = 128;
    static constexpr std::uint16_t cKeyArrowDown = 129;
    static constexpr std::uint16_t cKeyArrowLeft = 130;
    static constexpr std::uint16_t cKeyArrowRight = 131;

    TTonarioKey();
    ~TTonarioKey() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    // The window the instrument plays for; with none, every modal window gets its keys.
    QWindow* OwnerWindow() const { return FOwnerWindow; }
    void SetOwnerWindow(QWindow* AWindow) { FOwnerWindow = AWindow; }
    // The Num Lock toggle state as the last key event told it (read only here).
    bool NumLockOn() const;

    TTonarioSoundKeyEvent OnSoundKeyDown;
    TTonarioSoundKeyEvent OnSoundKeyUp;
    TTonarioOtherKeyEvent OnOtherKey;
    // A key-up reports the lowest still-held key of its block as NewNoteIndex.
    bool FForSpeaker = false;

    // Position of a (remapped) key in its table; -1 when absent.
    static int FindKey_LeftKB(std::uint16_t Key);
    static int FindKey_RightKB(std::uint16_t Key);
    // The note of a position; -1 outside the table.
    static int GetNoteIndexFromKeyIndex_LeftKB(int KeyIndex);
    static int GetNoteIndexFromKeyIndex_RightKB(int KeyIndex);
    // Lowest held position; -1 when none. The key states are shared by all instances.
    static int KeyStatus_FindKeyDown_LeftKB();
    static int KeyStatus_FindKeyDown_RightKB();
    static void KeyStatus_Clear_LeftKB();
    static void KeyStatus_Clear_RightKB();
    static void KeyStatus_Clear_All();
    // The remapped code of a virtual key (extended: its own block, or the keypad Enter).
    static std::uint16_t RemapKey(std::uint16_t Key, bool bExtended);

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    // The last key event acted on, so an event passed on to the next receiver counts once.
    struct TrecLastKeyEvent
    {
        const QKeyEvent* Event = nullptr;
        QEvent::Type Type = QEvent::None;
        int Key = 0;
        Qt::KeyboardModifiers Modifiers;
        bool bAutoRepeat = false;
        quint64 Timestamp = 0;
        bool operator==(const TrecLastKeyEvent&) const = default;
    };

    void HandleKey(const QKeyEvent& AEvent);
    void NoteNumLockState(const TrecZvkKeyMessage& Msg);

    // True while a modal window other than the owner takes the keyboard.
    bool OtherModalWindowOpen() const;

    bool FEnabled = false;
    bool FNumLockOn = false;
    QPointer<QWindow> FOwnerWindow;
    TrecLastKeyEvent FLastEvent;
};
