// The entry-by-playing window on a fake clock and a recording output: keys through the keyboard
// instrument, the MIDI keyboard's handler, the automatic taps of the 10 ms timer, the text and
// its preview, and the record kept between uses.

#include "dialogs/TZvk4FormSpeedEntryByPlay.h"

#include "ui/TZvk4DialogMessages.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "playback/MyUtilsHighTimer.h"
#include "playback/TMetronome.h"
#include "ui/ZvkStandardButtons.h"

#include "tests/support/PageImages.h"
#include "tests/support/PlaybackEngineScope.h"
#include "tests/support/FakeMetronomeClock.h"
#include "tests/support/TestMusicFont.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <optional>
#include <ostream>

// Drives the real entry window with simulated keys, direct calls of its MIDI handler and hand-made
// timer ticks, then compares its labels, the engine's log and the recorded events with fixed
// expectations. The fixture replaces message boxes, questions and the high-resolution timer with
// hooks that write into its lists, and time passes only through Advance. Most tests call Open for
// a plain window; those needing the modal path queue their actions with OnModal before
// ExecuteSpeedEntryByPlay blocks. TQuestionWatcher serves the case where a real question box has
// to appear. The event buffer and the accepted record outlive a window, so tests count events
// relative to a start and SetUp clears the accepted count.
inline void PrintTo(const QString& AText, std::ostream* os)
{
    *os << AText.toStdString();
}

namespace
{

// Compared as a whole string, line breaks included, so a change of the window's wording has to be
// made here too.
const QString cNoNotes = QStringLiteral(
    "没有记录到有效音符！\r\n\r\n原因1：没有击拍，或者没有演奏。演奏期间必须持续击拍。\r\n\r\n"
    "原因2：虽然有击拍或者演奏，但发生在按下“开始”按钮之前。\r\n    只有按下“开始”按钮之后的演奏才会有效。");

// The hooks installed in SetUp capture this fixture, so they must not outlast it. Messages,
// Questions and TimerIntervals collect what the hooks receive, and Answer is what the question
// hook returns at the moment it is asked.
class SpeedEntryByPlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The preview draws with the music font.
        DocOptions_Current().SetToDefault();
        Font.emplace();
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
        TZvk4DialogMessages::YesNoHook = [this](const QString& AText, const QString& ATitle)
        {
            Questions << ATitle + QLatin1Char('|') + AText;
            return Answer;
        };
        // Only the requested interval is noted; no timer runs, so a test that wants ticks calls
        // OnHighTimer itself.
        TZvk4FormSpeedEntryByPlay::HighTimerHook = [this](int AInterval) { TimerIntervals << AInterval; };
        // With the count at zero, a dialog opened through ExecuteSpeedEntryByPlay shows the
        // caller's record instead of one accepted in an earlier test.
        TZvk4FormSpeedEntryByPlay::AcceptedCount() = 0;
    }
    void TearDown() override
    {
        // The window goes first, while the hooks it may call and the font it draws with still
        // exist.
        Form.reset();
        TZvk4FormSpeedEntryByPlay::HighTimerHook = nullptr;
        TZvk4DialogMessages::YesNoHook = nullptr;
        TQXMyUtilsWindows::MessageHook = nullptr;
        Font.reset();
    }

    // The window shown and active, so the computer keyboard is its instrument.
    TZvk4FormSpeedEntryByPlay& Open()
    {
        // A test that opens several windows resets Form before calling this again; otherwise the
        // new window would be built while the old one was still alive.
        Form = std::make_unique<TZvk4FormSpeedEntryByPlay>();
        Form->show();
        Form->activateWindow();
        // Activation arrives as an event, and the keyboard instrument is checked only after it has
        // been delivered.
        QApplication::processEvents();
        EXPECT_TRUE(Form->TonarioKeyEnabled());
        return *Form;
    }
    void Advance(int ATime_ms) { Clock.Advance(ATime_ms); }
    void Key(Qt::Key AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier)
    {
        QTest::keyClick(Form.get(), AKey, AModifiers);
    }
    // The note is held for 100 ms of the fake clock, which callers have to count into the length
    // of a beat.
    void KeypadNote(Qt::Key AKey)
    {
        QTest::keyPress(Form.get(), AKey, Qt::KeypadModifier);
        Advance(100);
        QTest::keyRelease(Form.get(), AKey, Qt::KeypadModifier);
    }
    // Four taps a beat (750 ms at 80 BPM) apart with a keypad note on each, then the stop on the
    // fifth beat.
    void PlayFourBeats(std::initializer_list<Qt::Key> AKeypad)
    {
        Key(Qt::Key_Return);
        // A failed ASSERT returns from this helper only, not from the test that called it.
        ASSERT_TRUE(Form->bStart());
        // With the start at 0, the taps fall at 500, 1250, 2000 and 2750 ms and the stop at 3500;
        // each round is the 100 ms of KeypadNote plus 650.
        Advance(500);
        for (Qt::Key k : AKeypad)
        {
            Key(Qt::Key_Space);
            KeypadNote(k);
            Advance(650);
        }
        Key(Qt::Key_Return);
    }
    QStringList Sounds(const QString& APrefix) const { return Playback.Log->Texts(APrefix); }

    std::optional<TTestMusicFont> Font;
    TPlaybackEngineScope Playback;
    TFakeMetronomeClock Clock;
    std::unique_ptr<TZvk4FormSpeedEntryByPlay> Form;
    QStringList Messages;
    QStringList Questions;
    bool Answer = true;
    QList<int> TimerIntervals;
};

} // namespace

TEST_F(SpeedEntryByPlayTest, FourTappedBeatsWithKeypadNotesGiveTheTextAndItsPreview)
{
    TZvk4FormSpeedEntryByPlay& w = Open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("演奏出谱"));
    // Piano on channels 1 and 0 from the start.
    EXPECT_EQ(Sounds(QStringLiteral("ChangeProgram")),
              (QStringList{QStringLiteral("ChangeProgram 1 0"), QStringLiteral("ChangeProgram 0 0")}));
    Playback.Log->Clear();

    PlayFourBeats({Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_5});
    EXPECT_FALSE(w.bStart());
    EXPECT_EQ(TimerIntervals, QList<int>{10});
    EXPECT_EQ(w.lblABCText->text(), QStringLiteral("1  2  3  5  |  "));
    EXPECT_TRUE(Messages.isEmpty());
    // The keypad digit is a scale degree counted from note 60: 1, 2, 3 and 5 give 60, 62, 64 and
    // 67.
    EXPECT_EQ(Sounds(QStringLiteral("NoteOn")),
              (QStringList{QStringLiteral("NoteOn 0 60 100"), QStringLiteral("NoteOn 0 62 100"),
                           QStringLiteral("NoteOn 0 64 100"), QStringLiteral("NoteOn 0 67 100")}));
    EXPECT_EQ(Sounds(QStringLiteral("NoteOff")).size(), 4);
    // Idle again: the settings editable, the live information reset.
    EXPECT_TRUE(w.sbtnStart->isEnabled());
    EXPECT_TRUE(w.btnFinished->isEnabled());
    EXPECT_FALSE(w.sbtnStop->isEnabled());
    EXPECT_TRUE(w.gbParams->isEnabled());
    EXPECT_EQ(w.lblTap->text(), QStringLiteral("击拍："));
    EXPECT_EQ(w.lblNote->text(), QStringLiteral("音符："));

    const QImage Preview = w.imgPreview->pixmap().toImage();
    // A count of inked pixels shows that something was drawn without tying the test to exact glyph
    // shapes.
    EXPECT_GT(PageImages_NonWhitePixels(Preview), 200);
    const QString Dir = qEnvironmentVariable("SOVERSE_ARTIFACTS_DIR", QDir::currentPath());
    const QString Png = QDir(Dir).filePath(QStringLiteral("SpeedEntryByPlayPreview.png"));
    ASSERT_TRUE(w.grab().save(Png));
    std::cout << "window: " << Png.toStdString() << "\n";

    // A new performance asks first; No keeps the text and stays idle.
    Answer = false;
    // F12 starts a performance just as Return does, so it has to pass through the same question.
    Key(Qt::Key_F12);
    EXPECT_FALSE(w.bStart());
    ASSERT_EQ(Questions.size(), 1);
    EXPECT_EQ(Questions[0], QStringLiteral("询问|即将开始新的演奏，将会覆盖原有内容。\r\n\r\n是否继续？"));
    EXPECT_EQ(w.lblABCText->text(), QStringLiteral("1  2  3  5  |  "));
    Answer = true;
    w.sbtnStart->click();
    EXPECT_TRUE(w.bStart());
    EXPECT_FALSE(w.gbParams->isEnabled());
    EXPECT_FALSE(w.btnFinished->isEnabled());
}

TEST_F(SpeedEntryByPlayTest, LiveInformationCountsMeasuresAndBeats)
{
    // MeterIndex and BeatsPerTap are positions in the combo boxes, not musical values: BeatsPerTap
    // 0 is one tap a beat and 1 is two.
    struct TCase
    {
        int MeterIndex;
        int BeatsPerTap;
        int Taps;
        const char* Expected;
    };
    // The pair is measure and beat, both counted from 1 and taken from the beats completed before
    // the last tap. Nine taps at two a beat leave 8 / 2 = 4 beats behind, which fills a 4/4
    // measure and gives (2, 1); eight taps leave 7 / 2 = 3, so (1, 4). Seven taps in 3/4 leave 6
    // beats, two whole measures, hence (3, 1).
    const TCase Cases[] = {
        {2, 1, 9, "击拍：9 (2, 1)"}, // two taps a beat in 4/4
        {2, 1, 8, "击拍：8 (1, 4)"},
        {2, 0, 5, "击拍：5 (2, 1)"},
        {1, 0, 7, "击拍：7 (3, 1)"}, // 3/4
        {4, 0, 6, "击拍：6 (1, 6)"}, // 6/8
    };
    TZvk4FormSpeedEntryByPlay& w = Open();
    for (const TCase& c : Cases)
    {
        w.cbbMeter->setCurrentIndex(c.MeterIndex);
        w.cbbBeatsPerTap->setCurrentIndex(c.BeatsPerTap);
        Key(Qt::Key_Return);
        for (int i = 0; i < c.Taps; ++i)
        {
            Key(Qt::Key_Space);
            Advance(300);
        }
        // Read before the second Return, because stopping resets the label.
        EXPECT_EQ(w.lblTap->text(), QString::fromUtf8(c.Expected)) << c.Expected;
        Key(Qt::Key_Return);
    }
    // The note display: the note's name and number, the Left arrow as the rest.
    Key(Qt::Key_Return);
    Key(Qt::Key_7, Qt::KeypadModifier);
    EXPECT_EQ(w.lblNote->text(), QStringLiteral("音符：7 (71)"));
    Key(Qt::Key_Left);
    EXPECT_EQ(w.lblNote->text(), QStringLiteral("音符：0 (0)"));
    // A change of a setting resets it and whitens the preview.
    Key(Qt::Key_Return);
    w.cbbResolution->setCurrentIndex(2);
    EXPECT_EQ(w.lblNote->text(), QStringLiteral("音符："));
    // An all-white preview means the drawing belonging to the former settings is gone.
    EXPECT_EQ(PageImages_NonWhitePixels(w.imgPreview->pixmap().toImage()), 0);
}

TEST_F(SpeedEntryByPlayTest, InsertAndDeleteSetTheAutomaticTapInterval)
{
    struct TCase
    {
        int Inserts;
        int Deletes;
        int Interval;
    };
    // The interval starts at 80 ticks; an Insert takes 10 away and a Delete adds 10, within 30 to
    // 150. Two Inserts and a Delete give 80 - 20 + 10 = 70. Seven Inserts would reach 10 but stop
    // at 30, and nine Deletes would reach 170 but stop at 150.
    const TCase Cases[] = {{5, 0, 30}, {7, 0, 30}, {0, 1, 90}, {0, 9, 150}, {2, 1, 70}};
    for (const TCase& c : Cases)
    {
        TZvk4FormSpeedEntryByPlay& w = Open();
        w.cbbTapMethod->setCurrentIndex(TZvk4FormSpeedEntryByPlay::tmMetronome);
        for (int i = 0; i < c.Inserts; ++i)
            Key(Qt::Key_Insert);
        for (int i = 0; i < c.Deletes; ++i)
            Key(Qt::Key_Delete);
        EXPECT_EQ(w.MetronomeTapInterval(), c.Interval);

        // The automatic tap comes after that many ticks of the 10 ms timer and no sooner.
        Playback.Log->Clear();
        Key(Qt::Key_Return);
        // This makes one tick fewer than the interval, 69 for an interval of 70, so the single
        // call after the loop is the one that must tap.
        for (int i = 1; i < c.Interval; ++i)
            w.OnHighTimer();
        EXPECT_EQ(w.TapCount(), 0);
        w.OnHighTimer();
        EXPECT_EQ(w.TapCount(), 1);
        // An automatic tap is audible: it sounds note 76 on channel 9, apart from the melody's
        // channel 0.
        EXPECT_EQ(Sounds(QStringLiteral("NoteOn")), QStringList{QStringLiteral("NoteOn 9 76 100")});
        Key(Qt::Key_Return);
        // The next case needs a new window, since the Inserts and Deletes of this one have moved
        // its interval.
        Form.reset();
    }
}

TEST_F(SpeedEntryByPlayTest, TheOtherTapMethodsMakeNoAutomaticTaps)
{
    TZvk4FormSpeedEntryByPlay& w = Open();
    Key(Qt::Key_Return);
    ASSERT_TRUE(w.bStart());
    // 200 ticks go beyond the longest interval of 150, so an automatic tap would have shown up
    // whatever the interval was. The tap method is left as the window sets it.
    for (int i = 0; i < 200; ++i)
        w.OnHighTimer();
    EXPECT_EQ(w.TapCount(), 0);
    EXPECT_TRUE(Sounds(QStringLiteral("NoteOn")).isEmpty());
}

TEST_F(SpeedEntryByPlayTest, MidiKeyboardNotesAndTapsFollowTheTapMethod)
{
    // Status, Note and Velocity are the three bytes of a MIDI message. bTap tells whether it
    // counts as a tap, and Sound is the one engine call expected from it.
    struct TCase
    {
        int TapMethod;
        int Status;
        int Note;
        int Velocity;
        bool bTap;
        const char* Sound; // what the engine is asked, empty for nothing
    };
    // The low half of the status byte is the channel and is dropped: 0x93 still sounds on channel
    // 0. Velocity does not carry over either, as 1 becomes 100. A note-on with velocity 0 is
    // treated as a release, so 60 gives a NoteOff. The note chosen for tapping is silent in both
    // directions, its release included, while under tmSpaceOnly the same note 36 plays and stops
    // like any other. The controller message 0xB0 is ignored.
    const TCase Cases[] = {
        {TZvk4FormSpeedEntryByPlay::tmSpaceOnly, 0x90, 36, 80, false, "NoteOn 0 36 100"},
        {TZvk4FormSpeedEntryByPlay::tmMidiNote36, 0x90, 36, 80, true, ""},
        {TZvk4FormSpeedEntryByPlay::tmMidiNote36, 0x93, 48, 1, false, "NoteOn 0 48 100"},
        {TZvk4FormSpeedEntryByPlay::tmMidiNote48, 0x90, 48, 80, true, ""},
        {TZvk4FormSpeedEntryByPlay::tmMidiNote36, 0x80, 36, 0, false, ""},
        {TZvk4FormSpeedEntryByPlay::tmMidiNote36, 0x90, 36, 0, false, ""},
        {TZvk4FormSpeedEntryByPlay::tmMidiNote36, 0x90, 60, 0, false, "NoteOff 0 60"},
        {TZvk4FormSpeedEntryByPlay::tmSpaceOnly, 0x85, 36, 64, false, "NoteOff 0 36"},
        {TZvk4FormSpeedEntryByPlay::tmSpaceOnly, 0xB0, 64, 127, false, ""},
    };
    for (const TCase& c : Cases)
    {
        const std::string Name = QStringLiteral("method %1 %2 %3 %4")
                                     .arg(c.TapMethod)
                                     .arg(c.Status, 0, 16)
                                     .arg(c.Note)
                                     .arg(c.Velocity)
                                     .toStdString();
        TZvk4FormSpeedEntryByPlay& w = Open();
        w.cbbTapMethod->setCurrentIndex(c.TapMethod);
        Key(Qt::Key_Return);
        Playback.Log->Clear();
        // Taken after the start, so that whatever starting does to the shared buffer is not
        // counted as part of the message under test.
        const int EventsBefore = int(GlobalMidiRecordEventBuffer.Events.size());
        // The handler is called directly, which lets the case run without an input device.
        w.MidiIn_OnMidiIn(std::uint8_t(c.Status), std::uint8_t(c.Note), std::uint8_t(c.Velocity));
        EXPECT_EQ(w.TapCount(), c.bTap ? 1 : 0) << Name;
        // The prefix matches both NoteOn and NoteOff, so an unexpected sound of either kind fails
        // the comparison.
        const QStringList Sent = Sounds(QStringLiteral("Note"));
        EXPECT_EQ(Sent, c.Sound[0] ? QStringList{QString::fromUtf8(c.Sound)} : QStringList()) << Name;
        // A tap or a note is one recorded event, whatever its kind.
        EXPECT_EQ(int(GlobalMidiRecordEventBuffer.Events.size()) - EventsBefore, c.bTap || c.Sound[0] ? 1 : 0)
            << Name;
        if (c.bTap)
        {
            EXPECT_EQ(GlobalMidiRecordEventBuffer.Events.last().AType, mretManualTap) << Name;
        }
        Form.reset();
    }
}

TEST_F(SpeedEntryByPlayTest, MidiNoteShowsItsName)
{
    TZvk4FormSpeedEntryByPlay& w = Open();
    // Recording has not been started here: the note display works in the idle window too. Each d
    // lowers the name by an octave and g raises it, so 36, two octaves under 60, is 1dd, and 73,
    // an octave above 61, is #1g.
    w.MidiIn_OnMidiIn(0x90, 36, 90);
    EXPECT_EQ(w.lblNote->text(), QStringLiteral("音符：1dd (36)"));
    w.MidiIn_OnMidiIn(0x90, 73, 90);
    EXPECT_EQ(w.lblNote->text(), QStringLiteral("音符：#1g (73)"));
}

TEST_F(SpeedEntryByPlayTest, LeftKeyboardOnlySoundsOnChannelOne)
{
    TZvk4FormSpeedEntryByPlay& w = Open();
    Key(Qt::Key_Return);
    // With the recording running and a beat tapped, the letter keys have every chance to be
    // recorded; the unchanged event count below shows that they are kept out.
    Key(Qt::Key_Space);
    Playback.Log->Clear();
    const int EventsBefore = int(GlobalMidiRecordEventBuffer.Events.size());
    QTest::keyPress(Form.get(), Qt::Key_Z);
    QTest::keyRelease(Form.get(), Qt::Key_Z);
    QTest::keyClick(Form.get(), Qt::Key_T);
    // Letter keys play on channel 1 and keypad notes on channel 0, which is how the two hands stay
    // apart in the log.
    EXPECT_EQ(Sounds(QStringLiteral("Note")),
              (QStringList{QStringLiteral("NoteOn 1 36 100"), QStringLiteral("NoteOff 1 36"),
                           QStringLiteral("NoteOn 1 67 100"), QStringLiteral("NoteOff 1 67")}));
    EXPECT_EQ(int(GlobalMidiRecordEventBuffer.Events.size()), EventsBefore);
    EXPECT_EQ(w.lblNote->text(), QStringLiteral("音符："));
}

TEST_F(SpeedEntryByPlayTest, TabTogglesPianoAndProgram68OnChannelZero)
{
    TZvk4FormSpeedEntryByPlay& w = Open();
    Playback.Log->Clear();
    EXPECT_TRUE(w.bPianoVoice());
    Key(Qt::Key_Tab);
    EXPECT_FALSE(w.bPianoVoice());
    Key(Qt::Key_Tab);
    EXPECT_TRUE(w.bPianoVoice());
    EXPECT_EQ(Sounds(QStringLiteral("ChangeProgram")),
              (QStringList{QStringLiteral("ChangeProgram 0 68"), QStringLiteral("ChangeProgram 0 0")}));
}

TEST_F(SpeedEntryByPlayTest, TooFewTapsGiveTheNoNotesMessage)
{
    TZvk4FormSpeedEntryByPlay& w = Open();
    Key(Qt::Key_Return);
    // Only two taps are made; the third note follows without one. Notes alone do not help, and the
    // stop ends with the message instead of text.
    for (Qt::Key k : {Qt::Key_1, Qt::Key_2})
    {
        Key(Qt::Key_Space);
        KeypadNote(k);
        Advance(650);
    }
    KeypadNote(Qt::Key_3);
    w.sbtnStop->click();
    EXPECT_EQ(Messages, QStringList{cNoNotes});
    EXPECT_EQ(w.lblABCText->text(), QString());
    EXPECT_TRUE(w.isVisible());
    // Stopping again while idle says nothing more.
    w.StopRecording();
    EXPECT_EQ(Messages.size(), 1);
}

TEST_F(SpeedEntryByPlayTest, LeavingTheWindowStopsTheRecording)
{
    TZvk4FormSpeedEntryByPlay& w = Open();
    Key(Qt::Key_Return);
    ASSERT_TRUE(w.bStart());
    // Showing and activating a second window takes the activation away from the form, which is
    // what ends the recording.
    QLineEdit Other;
    Other.show();
    Other.activateWindow();
    QApplication::processEvents();
    EXPECT_FALSE(w.bStart());
    EXPECT_EQ(Messages, QStringList{cNoNotes});
    // The keyboard stays the window's instrument until the window goes.
    QTest::keyClicks(&Other, QStringLiteral("ab"));
    EXPECT_EQ(Other.text(), QString());
    // Destroying the window hands the keys back, so the same typing now reaches the line edit.
    Form.reset();
    QTest::keyClicks(&Other, QStringLiteral("ab"));
    EXPECT_EQ(Other.text(), QStringLiteral("ab"));
}

TEST_F(SpeedEntryByPlayTest, HelpShowsOneMessage)
{
    TZvk4FormSpeedEntryByPlay& w = Open();
    w.sbtnHelp->click();
    ASSERT_EQ(Messages.size(), 1);
    const QStringList Lines = Messages[0].split(QStringLiteral("\r\n"));
    // The title and a blank line come first, then ten numbered points, a blank line and the
    // closing hint: 2 + 10 + 2 = 14. Point n therefore stands at index n + 1, which puts point 5
    // at 6 and point 10 at 11.
    ASSERT_EQ(Lines.size(), 14);
    EXPECT_EQ(Lines[0], QStringLiteral("演奏出谱功能简要说明："));
    EXPECT_EQ(Lines[1], QString());
    EXPECT_EQ(Lines[6], QStringLiteral("5. 用电脑键盘演奏时，应当用左手连续敲空格键打拍子(击拍)，右手按数字小键盘来演奏旋律(左侧的字母键不会被记录)。"));
    EXPECT_TRUE(Lines[11].startsWith(QStringLiteral("10. ")));
    EXPECT_EQ(Lines[12], QString());
    EXPECT_TRUE(Lines[13].startsWith(QStringLiteral("midi键盘录入的更好方法")));
}

namespace
{

// Acts on the modal window once it runs.
void OnModal(const std::function<void(TZvk4FormSpeedEntryByPlay*)>& AAct)
{
    // The timer is queued before the dialog opens and fires inside the dialog's own event loop.
    // AAct is copied into the lambda because OnModal has returned by then; what AAct captures by
    // reference must live until the dialog closes.
    QTimer::singleShot(0, [AAct]()
                       {
                           auto* w = dynamic_cast<TZvk4FormSpeedEntryByPlay*>(QApplication::activeModalWidget());
                           ASSERT_NE(w, nullptr);
                           // The window system's activation comes first.
                           QApplication::processEvents();
                           AAct(w);
                       });
}

} // namespace

TEST_F(SpeedEntryByPlayTest, ASecondOpeningShowsTheLastAcceptedRecord)
{
    // The first opening shows the caller's record; 5/4 is not in the list and shows as 4/4.
    TrecZvk4Info_SpeedEntryByPlay Info;
    // A meter absent from the list tests the fallback, and the accepted record must later hold the
    // meter picked in the window, not this one.
    Info.Meter = TrecZvk4Meter::Create(5, 4);
    Info.Resoluation = rm16th;
    QString Shown;
    OnModal([&](TZvk4FormSpeedEntryByPlay* w)
            {
                Shown = w->cbbMeter->currentText() + QLatin1Char(' ') + w->cbbResolution->currentText();
                EXPECT_EQ(w->y(), w->screen()->availableGeometry().top());
                EXPECT_TRUE(w->TonarioKeyEnabled());
                w->cbbMeter->setCurrentIndex(1);
                w->cbbBeatsPerTap->setCurrentIndex(1);
                w->cbbTapMethod->setCurrentIndex(TZvk4FormSpeedEntryByPlay::tmMidiNote48);
                // Played through the window's handlers; Esc stops and closes with OK.
                w->StartRecording();
                // A round lasts 40 + 335 = 375 ms, half of a 750 ms beat, which matches two taps a
                // beat. Six rounds make three beats, one full measure of 3/4. Note 48 is the tap
                // under the chosen method, so it has to come before each melody note.
                for (int note : {60, 64, 67, 72, 71, 67})
                {
                    w->MidiIn_OnMidiIn(0x90, 48, 100);
                    w->MidiIn_OnMidiIn(0x90, std::uint8_t(note), 100);
                    Advance(40);
                    w->MidiIn_OnMidiIn(0x80, std::uint8_t(note), 0);
                    Advance(335);
                }
                // 27 is the key code of Esc.
                w->TonarioKey_OnOtherKey(27);
            });
    ASSERT_TRUE(ExecuteSpeedEntryByPlay(Info));
    EXPECT_EQ(Shown, QStringLiteral("4/4 16th"));
    // Accepting writes the window's settings and text back into the caller's record.
    EXPECT_EQ(Info.Meter, TrecZvk4Meter::Create(3, 4));
    EXPECT_TRUE(Info.bHalfBeatPerTap);
    EXPECT_EQ(Info.Resoluation, rm16th);
    EXPECT_EQ(Info.TapMethod, TZvk4FormSpeedEntryByPlay::tmMidiNote48);
    EXPECT_EQ(Info.MidiInDev, 0);
    const QString Played = Info.ABCText;
    EXPECT_FALSE(Played.isEmpty());
    EXPECT_TRUE(Messages.isEmpty());

    // The second opening: the caller's 2/4 gives way to the last accepted record.
    TrecZvk4Info_SpeedEntryByPlay Second;
    Second.Meter = TrecZvk4Meter::Create(2, 4);
    QStringList Seen;
    OnModal([&](TZvk4FormSpeedEntryByPlay* w)
            {
                Seen << w->cbbMeter->currentText() << w->cbbBeatsPerTap->currentText() << w->cbbResolution->currentText()
                     << w->cbbTapMethod->currentText() << w->lblABCText->text();
                EXPECT_GT(PageImages_NonWhitePixels(w->imgPreview->pixmap().toImage()), 0);
                w->reject();
            });
    // Cancelling returns false and leaves the accepted record as it was, which the third opening
    // confirms.
    EXPECT_FALSE(ExecuteSpeedEntryByPlay(Second));
    EXPECT_EQ(Seen, (QStringList{QStringLiteral("3/4"), QStringLiteral("每拍两次"), QStringLiteral("16th"),
                                 QStringLiteral("低音1"), Played}));

    // "完成" accepts what is shown.
    OnModal([](TZvk4FormSpeedEntryByPlay* w) { w->btnFinished->click(); });
    TrecZvk4Info_SpeedEntryByPlay Third;
    ASSERT_TRUE(ExecuteSpeedEntryByPlay(Third));
    EXPECT_EQ(Third.Meter, TrecZvk4Meter::Create(3, 4));
    EXPECT_EQ(Third.ABCText, Played);
    // Two of the three openings were accepted; the cancelled one is not counted.
    EXPECT_EQ(TZvk4FormSpeedEntryByPlay::AcceptedCount(), 2);
}

namespace
{

// Watches for our message boxes while a test runs: the first is grabbed and answered with a
// key sent the way the window system sends it (to its window); any further box is counted and
// closed, and so is every box still open after two seconds, so a fault cannot hang the suite.
class TQuestionWatcher
{
public:
    explicit TQuestionWatcher(Qt::Key AAnswerKey) : FAnswerKey(AAnswerKey)
    {
        FTimer.setInterval(10);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
        FTimer.start();
        FClock.start();
    }

    // Count covers every box seen, whereas the text, title, buttons and picture come from the
    // first one only.
    int Count = 0;
    QString Text;
    QString Title;
    QStringList Buttons;
    QImage Shot;

private:
    void Poll()
    {
        // The test's own code is blocked while a box is open, so the boxes are found by polling
        // the top-level widgets from a timer.
        for (QWidget* w : QApplication::topLevelWidgets())
        {
            auto* Box = qobject_cast<QMessageBox*>(w);
            if (!Box || !Box->isVisible() || FSeen.contains(Box))
                continue;
            // Remembering the box makes a later poll skip it, so it is counted and answered once
            // however long it stays open.
            FSeen << Box;
            // The count is raised before the test, so a second box is still reported though it
            // gets no key.
            if (++Count > 1)
                continue;
            Text = Box->text();
            Title = Box->windowTitle();
            for (QAbstractButton* b : Box->buttons())
                Buttons << b->text();
            QApplication::processEvents();
            Shot = Box->grab().toImage();
            // From a timer of its own: a key that opens another box waits here, and this
            // timer has to go on watching.
            QTimer::singleShot(0, Box, [this, Box] { QTest::keyClick(Box->windowHandle(), FAnswerKey); });
        }
        const bool bStacked = Count > 1;
        // The two seconds run from the construction of the watcher, not from the appearance of a
        // box, so it should be created just before the question is expected.
        if (bStacked || FClock.elapsed() > 2000)
        {
            for (const QPointer<QMessageBox>& Box : std::as_const(FSeen))
            {
                // A box may have been deleted since it was seen; the QPointer is then null and the
                // box is skipped.
                if (Box && Box->isVisible())
                    Box->done(QMessageBox::No);
            }
        }
    }

    Qt::Key FAnswerKey;
    QTimer FTimer;
    QElapsedTimer FClock;
    QList<QPointer<QMessageBox>> FSeen;
};

} // namespace

// The window opened as the main window opens it (modal), played from the keyboard, and the
// overwrite question asked by a real message box: the key that answers it goes to the question,
// not to the keyboard instrument, and no second question is stacked on the first.
TEST_F(SpeedEntryByPlayTest, TheOverwriteQuestionTakesItsAnswerFromTheKeyboard)
{
    // Without the hook the window asks through a real message box, which the watcher can find and
    // answer.
    TZvk4DialogMessages::YesNoHook = nullptr;
    StandardButtons_InstallChineseTexts();
    struct TCase
    {
        const char* Name;
        Qt::Key Answer;
        bool bStarts;
    };
    const TCase Cases[] = {
        {"Return", Qt::Key_Return, true}, {"Space", Qt::Key_Space, true}, {"Esc", Qt::Key_Escape, false}};
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        // Declared outside the modal action, so that what it saw can still be checked after the
        // dialog has closed.
        std::unique_ptr<TQuestionWatcher> Watcher;
        bool bStarted = false;
        QString Kept;
        // Kept as a lambda of its own because a failed ASSERT leaves only the innermost function:
        // the caller still stops and rejects the window, and the modal loop ends instead of
        // hanging.
        auto Play = [&](TZvk4FormSpeedEntryByPlay* w)
        {
            // Keys are sent to the native window rather than to a widget, so they take the route
            // of real input and respect whichever window is modal.
            QWindow* Window = w->windowHandle();
            auto Press = [&](Qt::Key AKey, Qt::KeyboardModifiers AMods = Qt::NoModifier)
            {
                QTest::keyPress(Window, AKey, AMods);
                Advance(100);
                QTest::keyRelease(Window, AKey, AMods);
            };
            // Played from the keyboard while the window itself is modal.
            Press(Qt::Key_Return);
            ASSERT_TRUE(w->bStart());
            for (Qt::Key k : {Qt::Key_1, Qt::Key_3, Qt::Key_5, Qt::Key_1})
            {
                Press(Qt::Key_Space);
                Press(k, Qt::KeypadModifier);
                // Two presses of 100 ms plus 550 make the 750 ms beat.
                Advance(550);
            }
            Press(Qt::Key_Return);
            ASSERT_FALSE(w->bStart());
            Kept = w->lblABCText->text();
            ASSERT_FALSE(Kept.isEmpty());

            Watcher = std::make_unique<TQuestionWatcher>(c.Answer);
            // The question runs its own event loop inside this key press, so the call returns only
            // after the box has been closed, and bStart then shows the outcome of the answer.
            Press(Qt::Key_Return);
            bStarted = w->bStart();
        };
        OnModal([&](TZvk4FormSpeedEntryByPlay* w)
                {
                    Play(w);
                    w->StopRecording();
                    w->reject();
                });
        TrecZvk4Info_SpeedEntryByPlay Info;
        EXPECT_FALSE(ExecuteSpeedEntryByPlay(Info));
        // Still null if Play gave up before reaching the question; the checks below would then
        // dereference nothing.
        ASSERT_TRUE(Watcher);
        EXPECT_EQ(Watcher->Count, 1);
        EXPECT_EQ(Watcher->Text, QStringLiteral("即将开始新的演奏，将会覆盖原有内容。\r\n\r\n是否继续？"));
        EXPECT_TRUE(Watcher->Title.startsWith(QStringLiteral("询问")));
        EXPECT_EQ(Watcher->Buttons, (QStringList{QStringLiteral("是(&Y)"), QStringLiteral("否(&N)")}));
        EXPECT_EQ(bStarted, c.bStarts);
        // The box looks the same whichever key answers it, so one picture is enough.
        if (c.Answer == Qt::Key_Return)
        {
            const QString Dir = qEnvironmentVariable("SOVERSE_ARTIFACTS_DIR", QDir::currentPath());
            const QString Png = QDir(Dir).filePath(QStringLiteral("SpeedEntryOverwriteQuestion.png"));
            ASSERT_TRUE(Watcher->Shot.save(Png));
            std::cout << "question: " << Png.toStdString() << "\n";
        }
    }
}

// Whatever reaches the window while the question is open (here the main Enter again, through a
// question that opens no window of its own) asks nothing more and starts nothing.
TEST_F(SpeedEntryByPlayTest, NoSecondQuestionWhileOneIsOpen)
{
    TZvk4FormSpeedEntryByPlay& w = Open();
    PlayFourBeats({Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_5});
    ASSERT_FALSE(w.lblABCText->text().isEmpty());
    bool bStartedWhileAsking = false;
    // This hook re-enters the window from within the question, as a key arriving at that moment
    // would.
    TZvk4DialogMessages::YesNoHook = [&](const QString& AText, const QString& ATitle)
    {
        Questions << ATitle + QLatin1Char('|') + AText;
        // Only the first question presses further keys; otherwise each extra question would ask
        // again and the recursion would not end.
        if (Questions.size() == 1)
        {
            Key(Qt::Key_Return);
            Key(Qt::Key_F12);
            w.sbtnStart->click();
            // Read before the hook returns its yes, so a start seen here could only come from the
            // keys or the click made during the question.
            bStartedWhileAsking = w.bStart();
        }
        return true;
    };
    Key(Qt::Key_Return);
    EXPECT_EQ(Questions.size(), 1);
    EXPECT_FALSE(bStartedWhileAsking);
    // The yes to the one question still starts the recording: the guard drops the extra requests,
    // not the original one.
    EXPECT_TRUE(w.bStart());
}
