/*
 * Sends simulated key events to a window while a TTonarioKey is enabled and records what it
 * raises: a sound event with note, code, block and index for keys in its left and right tables, or
 * an other-key event for the rest. The fixture opens a focused line edit, so a test can also see
 * whether a key got through to the widgets. Which keys are held is static state of the class,
 * shared by its instances, and is therefore cleared around each test. Handlers are assigned before
 * the instrument is enabled.
 */
#include "playback/TTonarioKey.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// One raised sound event. NewNote is 0 on a press; on a release it is a note still held, or -1.
// The defaulted comparison lets whole vectors of calls be compared.
struct TrecSoundCall
{
    int Note;
    int Key;
    bool bLeft;
    int KeyIndex;
    int NewNote;
    bool operator==(const TrecSoundCall&) const = default;
};

// Lets GoogleTest print a call when a comparison fails. It is found through the argument's
// namespace, so it has to stay beside the struct.
std::ostream& operator<<(std::ostream& os, const TrecSoundCall& c)
{
    return os << "{note " << c.Note << ", key " << c.Key << (c.bLeft ? ", left" : ", right") << ", index "
              << c.KeyIndex << ", new " << c.NewNote << "}";
}

// A window with a focused line edit, and a keyboard instrument recording what it raises.
class TonarioKeyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A test that stopped between press and release must not leave a key marked as held for
        // the next one.
        TTonarioKey::KeyStatus_Clear_All();
        Window = std::make_unique<QWidget>();
        auto* Layout = new QVBoxLayout(Window.get());
        Edit = new QLineEdit(Window.get());
        Layout->addWidget(Edit);
        Window->show();
        Window->activateWindow();
        // Keyboard focus needs an active window. If activation fails, the fatal failure in SetUp
        // keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        Edit->setFocus();
        Tonario = std::make_unique<TTonarioKey>();
        Tonario->OnSoundKeyDown = [this](int Note, std::uint16_t Key, bool bLeft, int Index, int NewNote) {
            Downs.push_back({Note, Key, bLeft, Index, NewNote});
        };
        Tonario->OnSoundKeyUp = [this](int Note, std::uint16_t Key, bool bLeft, int Index, int NewNote) {
            Ups.push_back({Note, Key, bLeft, Index, NewNote});
        };
        Tonario->OnOtherKey = [this](std::uint16_t Key) { Others.push_back(Key); };
        Tonario->SetEnabled(true);
    }

    void TearDown() override
    {
        // Destroyed here while the recording vectors still exist; as members, those would go
        // before it, and the handlers write to them.
        Tonario.reset();
        TTonarioKey::KeyStatus_Clear_All();
    }

    // Sends one press without its release and can mark it as an auto-repeat, which QTest's click
    // helpers do not offer.
    void Press(Qt::Key AKey, Qt::KeyboardModifiers AMods = Qt::NoModifier, bool bRepeat = false)
    {
        QTest::simulateEvent(Edit, true, AKey, AMods, QString(), bRepeat);
    }
    void Release(Qt::Key AKey, Qt::KeyboardModifiers AMods = Qt::NoModifier, bool bRepeat = false)
    {
        QTest::simulateEvent(Edit, false, AKey, AMods, QString(), bRepeat);
    }

    std::unique_ptr<QWidget> Window;
    // Owned by Window through its parent.
    QLineEdit* Edit = nullptr;
    std::unique_ptr<TTonarioKey> Tonario;
    std::vector<TrecSoundCall> Downs;
    std::vector<TrecSoundCall> Ups;
    // Codes from the other-key event, in the order raised.
    std::vector<int> Others;
};

// A Qt key with its modifiers, and the code, block, index and note it must produce.
struct TrecKeyCase
{
    Qt::Key QtKey;
    Qt::KeyboardModifiers Mods;
    int Key;  // remapped code
    bool bLeft;
    int KeyIndex;
    int Note;
};

// Tells keypad keys from their namesakes: Key_5 with it is code 101 in the right block, without it
// '5' in the left one.
constexpr Qt::KeyboardModifiers KP = Qt::KeypadModifier;

// Every row of both tables, in table order, and the keypad again without Num Lock.
const TrecKeyCase cKeyCases[] = {
    {Qt::Key_Z, {}, 'Z', true, 0, 36},
    {Qt::Key_X, {}, 'X', true, 1, 38},
    {Qt::Key_C, {}, 'C', true, 2, 40},
    {Qt::Key_V, {}, 'V', true, 3, 41},
    {Qt::Key_B, {}, 'B', true, 4, 43},
    {Qt::Key_N, {}, 'N', true, 5, 45},
    {Qt::Key_M, {}, 'M', true, 6, 47},
    {Qt::Key_Comma, {}, 188, true, 7, 48},
    {Qt::Key_Period, {}, 190, true, 8, 50},
    {Qt::Key_Slash, {}, 191, true, 9, 52},
    {Qt::Key_A, {}, 'A', true, 10, 48},
    {Qt::Key_S, {}, 'S', true, 11, 50},
    {Qt::Key_D, {}, 'D', true, 12, 52},
    {Qt::Key_F, {}, 'F', true, 13, 53},
    {Qt::Key_G, {}, 'G', true, 14, 55},
    {Qt::Key_H, {}, 'H', true, 15, 57},
    {Qt::Key_J, {}, 'J', true, 16, 59},
    {Qt::Key_K, {}, 'K', true, 17, 60},
    {Qt::Key_L, {}, 'L', true, 18, 62},
    {Qt::Key_Semicolon, {}, 186, true, 19, 64},
    {Qt::Key_Apostrophe, {}, 222, true, 20, 65},
    {Qt::Key_Q, {}, 'Q', true, 21, 60},
    {Qt::Key_W, {}, 'W', true, 22, 62},
    {Qt::Key_E, {}, 'E', true, 23, 64},
    {Qt::Key_R, {}, 'R', true, 24, 65},
    {Qt::Key_T, {}, 'T', true, 25, 67},
    {Qt::Key_Y, {}, 'Y', true, 26, 69},
    {Qt::Key_U, {}, 'U', true, 27, 71},
    {Qt::Key_I, {}, 'I', true, 28, 72},
    {Qt::Key_O, {}, 'O', true, 29, 74},
    {Qt::Key_P, {}, 'P', true, 30, 76},
    {Qt::Key_BracketLeft, {}, 219, true, 31, 78},
    {Qt::Key_BracketRight, {}, 221, true, 32, 80},
    {Qt::Key_1, {}, '1', true, 33, 72},
    {Qt::Key_2, {}, '2', true, 34, 74},
    {Qt::Key_3, {}, '3', true, 35, 76},
    {Qt::Key_4, {}, '4', true, 36, 77},
    {Qt::Key_5, {}, '5', true, 37, 79},
    {Qt::Key_6, {}, '6', true, 38, 81},
    {Qt::Key_7, {}, '7', true, 39, 83},
    {Qt::Key_8, {}, '8', true, 40, 84},
    {Qt::Key_9, {}, '9', true, 41, 86},
    {Qt::Key_0, {}, '0', true, 42, 88},
    {Qt::Key_Minus, {}, 189, true, 43, 89},
    {Qt::Key_Equal, {}, 187, true, 44, 91},

    {Qt::Key_Left, {}, 130, false, 0, 48},
    {Qt::Key_Down, {}, 129, false, 1, 50},
    {Qt::Key_Right, {}, 131, false, 2, 52},
    {Qt::Key_Up, {}, 128, false, 3, 53},
    {Qt::Key_0, KP, 96, false, 4, 55},
    {Qt::Key_Period, KP, 110, false, 5, 57},
    {Qt::Key_Enter, KP, 124, false, 6, 59},
    {Qt::Key_1, KP, 97, false, 7, 60},
    {Qt::Key_2, KP, 98, false, 8, 62},
    {Qt::Key_3, KP, 99, false, 9, 64},
    {Qt::Key_4, KP, 100, false, 10, 65},
    {Qt::Key_5, KP, 101, false, 11, 67},
    {Qt::Key_6, KP, 102, false, 12, 69},
    {Qt::Key_7, KP, 103, false, 13, 71},
    {Qt::Key_8, KP, 104, false, 14, 72},
    {Qt::Key_9, KP, 105, false, 15, 74},
    {Qt::Key_Plus, KP, 107, false, 16, 76},
    {Qt::Key_NumLock, {}, 144, false, 17, 77},
    {Qt::Key_Slash, KP, 111, false, 18, 79},
    {Qt::Key_Asterisk, KP, 106, false, 19, 81},
    {Qt::Key_Minus, KP, 109, false, 20, 83},

    {Qt::Key_Insert, KP, 96, false, 4, 55},
    {Qt::Key_Delete, KP, 110, false, 5, 57},
    {Qt::Key_End, KP, 97, false, 7, 60},
    {Qt::Key_Down, KP, 98, false, 8, 62},
    {Qt::Key_PageDown, KP, 99, false, 9, 64},
    {Qt::Key_Left, KP, 100, false, 10, 65},
    {Qt::Key_Clear, KP, 101, false, 11, 67},
    {Qt::Key_Right, KP, 102, false, 12, 69},
    {Qt::Key_Home, KP, 103, false, 13, 71},
    {Qt::Key_Up, KP, 104, false, 14, 72},
    {Qt::Key_PageUp, KP, 105, false, 15, 74},
};

} // namespace

// Each key sounds its row's note once on press and is released once; its row is found by code
// and its status held in between.
TEST_F(TonarioKeyTest, EveryTableRowSoundsItsNote)
{
    for (const TrecKeyCase& c : cKeyCases)
    {
        SCOPED_TRACE(testing::Message() << "key " << c.Key << " index " << c.KeyIndex);
        // The rows share the fixture, so each starts with empty records.
        Downs.clear();
        Ups.clear();
        Others.clear();
        Press(c.QtKey, c.Mods);
        // Asked between press and release, when this key is the only one held, so the search must
        // give its own index.
        EXPECT_EQ((c.bLeft ? TTonarioKey::KeyStatus_FindKeyDown_LeftKB() : TTonarioKey::KeyStatus_FindKeyDown_RightKB()),
                  c.KeyIndex);
        Release(c.QtKey, c.Mods);
        const TrecSoundCall Expected{c.Note, c.Key, c.bLeft, c.KeyIndex, 0};
        EXPECT_EQ(Downs, std::vector<TrecSoundCall>{Expected});
        // The release repeats the call of the press except for NewNote, which is -1 as no key is
        // named.
        EXPECT_EQ(Ups, std::vector<TrecSoundCall>({{c.Note, c.Key, c.bLeft, c.KeyIndex, -1}}));
        EXPECT_TRUE(Others.empty());
        EXPECT_EQ(TTonarioKey::KeyStatus_FindKeyDown_LeftKB(), -1);
        EXPECT_EQ(TTonarioKey::KeyStatus_FindKeyDown_RightKB(), -1);
    }
    // Codes are looked up per block: 130, the left arrow, belongs to the right table, and 'Z' to
    // the left one.
    EXPECT_EQ(TTonarioKey::FindKey_LeftKB(130), -1);
    EXPECT_EQ(TTonarioKey::FindKey_RightKB('Z'), -1);
    // The left table ends at index 44 and the right one at 20, so 45 and 21 are the first indexes
    // past the end.
    EXPECT_EQ(TTonarioKey::GetNoteIndexFromKeyIndex_LeftKB(45), -1);
    EXPECT_EQ(TTonarioKey::GetNoteIndexFromKeyIndex_RightKB(21), -1);
    EXPECT_EQ(TTonarioKey::GetNoteIndexFromKeyIndex_RightKB(-1), -1);
}

// A held key repeats its press and, as X11 does, its release; only the first press and the
// last release count.
TEST_F(TonarioKeyTest, HeldKeyWithAutoRepeatSoundsOnce)
{
    Press(Qt::Key_5, KP);
    // Three repeat pairs make four presses and four releases in all, of which one of each may be
    // raised.
    for (int i = 0; i < 3; ++i)
    {
        Release(Qt::Key_5, KP, true);
        Press(Qt::Key_5, KP, true);
    }
    Release(Qt::Key_5, KP);
    EXPECT_EQ(Downs, std::vector<TrecSoundCall>({{67, 101, false, 11, 0}}));
    EXPECT_EQ(Ups, std::vector<TrecSoundCall>({{67, 101, false, 11, -1}}));
}

// Keys in neither table reach the other-key event with their codes on press only.
TEST_F(TonarioKeyTest, OtherKeysReportTheirCodesOnPress)
{
    // Insert, Delete and Home come without the keypad modifier here and so are no notes; with it,
    // the same Qt keys play in the right block.
    const struct
    {
        Qt::Key QtKey;
        int Code;
    } Cases[] = {
        {Qt::Key_Escape, 27}, {Qt::Key_F12, 123}, {Qt::Key_Insert, 45},  {Qt::Key_Delete, 46},
        {Qt::Key_Space, 127}, {Qt::Key_Tab, 126}, {Qt::Key_Return, 125}, {Qt::Key_Home, 36},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Code);
        Others.clear();
        Press(c.QtKey);
        EXPECT_EQ(Others, std::vector<int>{c.Code});
        Release(c.QtKey);
        // Still the one entry from the press: the release added nothing.
        EXPECT_EQ(Others, std::vector<int>{c.Code});
    }
    EXPECT_TRUE(Downs.empty());
    EXPECT_TRUE(Ups.empty());
}

// With the speaker option a release names the lowest key of its block still held.
TEST_F(TonarioKeyTest, ReleaseForSpeakerNamesLowestHeldKeyOfItsBlock)
{
    Tonario->FForSpeaker = true;
    Press(Qt::Key_1, KP);  // 60, right index 7
    Press(Qt::Key_3, KP);  // 64, right index 9
    Press(Qt::Key_5, KP);  // 67, right index 11
    Press(Qt::Key_Z);      // left block: never named for the right block
    Release(Qt::Key_3, KP);
    Release(Qt::Key_1, KP);
    Release(Qt::Key_5, KP);
    Release(Qt::Key_Z);
    std::vector<int> NewNotes;
    for (const TrecSoundCall& c : Ups)
        NewNotes.push_back(c.NewNote);
    // Letting go of 3 with 1 and 5 held names 60, the note of 1. Letting go of 1 leaves 5, hence
    // 67. After 5 only Z is down, in the other block, hence -1, and nothing is left after Z.
    EXPECT_EQ(NewNotes, (std::vector<int>{60, 67, -1, -1}));

    Tonario->FForSpeaker = false;
    Ups.clear();
    Press(Qt::Key_1, KP);
    Press(Qt::Key_3, KP);
    // Keypad 1 is still held, yet with the option off no note is named.
    Release(Qt::Key_3, KP);
    ASSERT_EQ(Ups.size(), 1u);
    EXPECT_EQ(Ups[0].NewNote, -1);
}

// While enabled no widget sees a key and no shortcut fires; disabled (or destroyed) the
// focused widget types again.
TEST_F(TonarioKeyTest, EnabledSwallowsEveryKeyAndShortcut)
{
    int ShortcutHits = 0;
    int ActionHits = 0;
    // Both a QShortcut and an action's shortcut are set up, since either could otherwise take a
    // key before the line edit does.
    auto* Shortcut = new QShortcut(QKeySequence(Qt::Key_F5), Window.get());
    QObject::connect(Shortcut, &QShortcut::activated, [&] { ++ShortcutHits; });
    auto* Action = new QAction(Window.get());
    Action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    Window->addAction(Action);
    QObject::connect(Action, &QAction::triggered, [&] { ++ActionHits; });

    QTest::keyClicks(Edit, QStringLiteral("as"));
    QTest::keyClick(Edit, Qt::Key_F5);
    // QTest also presses and releases Ctrl around the K. Ctrl is reported as an other key, and K
    // sounds in spite of the modifier.
    QTest::keyClick(Edit, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(Edit->text(), QString());
    EXPECT_EQ(ShortcutHits, 0);
    EXPECT_EQ(ActionHits, 0);
    // One event per key although the line edit sits inside the window.
    EXPECT_EQ(Downs.size(), 3u);  // A, S, K
    EXPECT_EQ(Ups.size(), 3u);
    EXPECT_EQ(Others, (std::vector<int>{116, 17}));  // F5, Ctrl
    // The way the window system delivers: to the window, which passes it to its focus widget.
    QTest::keyClick(Window->windowHandle(), Qt::Key_D, Qt::NoModifier);
    EXPECT_EQ(Edit->text(), QString());
    EXPECT_EQ(Downs.size(), 4u);
    EXPECT_EQ(Ups.size(), 4u);

    // The same keys are sent again with the instrument off. That they now type and fire both
    // shortcuts shows that the earlier silence came from the instrument and not from a shortcut
    // that could not fire.
    Tonario->SetEnabled(false);
    Downs.clear();
    QTest::keyClicks(Edit, QStringLiteral("as"));
    QTest::keyClick(Window->windowHandle(), Qt::Key_X, Qt::NoModifier);
    QTest::keyClick(Edit, Qt::Key_F5);
    QTest::keyClick(Edit, Qt::Key_K, Qt::ControlModifier);
    // The "x" was sent to the window and reached the edit as its focus widget.
    EXPECT_EQ(Edit->text(), QStringLiteral("asx"));
    EXPECT_EQ(ShortcutHits, 1);
    EXPECT_EQ(ActionHits, 1);
    EXPECT_TRUE(Downs.empty());

    Tonario->SetEnabled(true);
    QTest::keyClicks(Edit, QStringLiteral("d"));
    EXPECT_EQ(Edit->text(), QStringLiteral("asx"));
    // Destroyed while still enabled, it must give the keyboard back without SetEnabled(false).
    Tonario.reset();
    QTest::keyClicks(Edit, QStringLiteral("d"));
    EXPECT_EQ(Edit->text(), QStringLiteral("asxd"));
}

// Num Lock is read from the keypad: its digits come with it on, its arrows with it off.
TEST_F(TonarioKeyTest, NumLockFollowsTheKeypad)
{
    // Off until a keypad key has shown otherwise.
    EXPECT_FALSE(Tonario->NumLockOn());
    QTest::keyClick(Edit, Qt::Key_5, KP);
    EXPECT_TRUE(Tonario->NumLockOn());
    QTest::keyClick(Edit, Qt::Key_Left);  // arrow block: tells nothing
    EXPECT_TRUE(Tonario->NumLockOn());
    // The same Qt key as above, but from the keypad, where an arrow means that Num Lock is off.
    QTest::keyClick(Edit, Qt::Key_Left, KP);
    EXPECT_FALSE(Tonario->NumLockOn());
}

// A modal window other than the owner (a question the owner asks, a dialog it opens) takes its
// keys as usual; the owner's own modality keeps the keyboard an instrument; once the other
// window goes the keys are the instrument's again.
TEST_F(TonarioKeyTest, ModalWindowOtherThanTheOwnerGetsItsKeys)
{
    QDialog Dialog;
    auto* Layout = new QVBoxLayout(&Dialog);
    auto* DialogEdit = new QLineEdit(&Dialog);
    Layout->addWidget(DialogEdit);
    // Called anew for each case, because the dialog is hidden at the end of the previous one.
    auto ShowModal = [&]
    {
        Dialog.setModal(true);
        Dialog.show();
        Dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog));
        DialogEdit->setFocus();
    };
    struct TCase
    {
        const char* Name;
        bool bOwnerIsTheDialog;
        bool bOwnerSet;
        bool bDialogTypes;
    };
    // A modal dialog keeps its keys unless it is itself the owner; with no owner set it keeps them
    // too.
    const TCase Cases[] = {
        {"another window's modal dialog", false, true, true},
        {"the owner's own modality", true, true, false},
        {"no owner", false, false, true},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        DialogEdit->clear();
        Downs.clear();
        Others.clear();
        ShowModal();
        // Set after the dialog is shown, since a widget has no window handle before its native
        // window exists.
        Tonario->SetOwnerWindow(!c.bOwnerSet ? nullptr
                                : c.bOwnerIsTheDialog ? Dialog.windowHandle()
                                                      : Window->windowHandle());
        QTest::keyClick(Dialog.windowHandle(), Qt::Key_A);
        // F5 has no note, so this checks that the other-key event gives way to the dialog as well;
        // its code is 116.
        QTest::keyClick(Dialog.windowHandle(), Qt::Key_F5);
        EXPECT_EQ(DialogEdit->text(), c.bDialogTypes ? QStringLiteral("a") : QString());
        EXPECT_EQ(Downs.size(), c.bDialogTypes ? 0u : 1u);
        EXPECT_EQ(Others, c.bDialogTypes ? std::vector<int>{} : std::vector<int>{116});

        // The dialog gone, the owner's window plays again.
        Dialog.hide();
        // The case may have set no owner or the dialog, so the owner is put back to the fixture's
        // window.
        Tonario->SetOwnerWindow(Window->windowHandle());
        Window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        Edit->setFocus();
        QTest::keyClick(Window->windowHandle(), Qt::Key_S);
        EXPECT_EQ(Edit->text(), QString());
        // Downs was not cleared since the dialog's keys, so S adds one to it: 0 + 1 where the
        // dialog typed, 1 + 1 where the A had sounded.
        EXPECT_EQ(Downs.size(), c.bDialogTypes ? 1u : 2u);
    }
}
