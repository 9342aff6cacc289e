// The entry-by-playing window hears a MIDI keyboard chosen in its list: a virtual output port
// on a JACK server of the test's own plays into it.

#include "dialogs/TZvk4FormSpeedEntryByPlay.h"

#include "ui/TZvk4DialogMessages.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "platform/TMidiOutputPort.h"
#include "playback/MyUtilsHighTimer.h"
#include "playback/TMetronome.h"
#include "playback/output/TMidiIn.h"

#include "tests/support/DummyJackServer.h"
#include "tests/support/PlaybackEngineScope.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <thread>

// Opens a virtual MIDI output on a private JACK server, picks that port in the entry window's
// combo box and checks that its notes are sounded, shown and recorded. The same window is then
// switched to "不使用" and to a port that has since closed. The API choice, the two hooks and the
// performance counter are process-wide, so they are set before the window is built and changed
// back once its scope has ended. WaitFor keeps the event loop turning while the connection
// settles.
inline void PrintTo(const QString& AText, std::ostream* os)
{
    *os << AText.toStdString();
}

namespace
{

// The predicate is tested before the clock, so a condition that already holds succeeds without a
// sleep; false comes back once more than ATimeoutMs has passed.
bool WaitFor(const std::function<bool()>& APredicate, int ATimeoutMs = 5000)
{
    QElapsedTimer Clock;
    Clock.start();
    while (!APredicate())
    {
        if (Clock.elapsed() > ATimeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace

TEST(SpeedEntryByPlayMidiInTest, ANoteFromTheChosenKeyboardIsRecorded)
{
    TDummyJackServer Server;
    QString Failure;
    ASSERT_TRUE(Server.Start(Failure)) << Failure.toStdString();
    TPlaybackEngineScope Playback;
    std::int64_t Now = 1000;
    // The counter reads 1000 for the whole test, so nothing taken from it depends on how long the
    // connection needs.
    HighTimer_SetPerfCounter([&Now] { return Now; }, 1000);
    QStringList Messages;
    TQXMyUtilsWindows::MessageHook = [&Messages](const QString& AText) { Messages << AText; };
    TZvk4FormSpeedEntryByPlay::MidiInApi = mpaJack;
    TZvk4FormSpeedEntryByPlay::HighTimerHook = [](int) {};

    // The process id keeps the name distinct from that of another test process running at the same
    // time.
    const QString PortName = QStringLiteral("Keys %1").arg(QCoreApplication::applicationPid());
    TMidiOutputPort Keyboard(mpaJack, QStringLiteral("SpeedEntryTest"), PortName);
    ASSERT_TRUE(Keyboard.OpenVirtualPort(PortName, Failure)) << Failure.toStdString();

    {
        TZvk4FormSpeedEntryByPlay w;
        w.show();
        ASSERT_EQ(w.cbbMidiInDev->itemText(0), QStringLiteral("不使用"));
        const int Index = w.cbbMidiInDev->findText(PortName, Qt::MatchContains);
        // findText gives -1 for no match and entry 0 is "不使用", so only an index above 0 is a
        // device.
        ASSERT_GT(Index, 0);
        w.cbbMidiInDev->setCurrentIndex(Index);
        EXPECT_TRUE(Messages.isEmpty());
        w.StartRecording();

        // The connection may take a moment: a probe until the window hears one.
        int Probes = 0;
        const std::uint8_t Probe[3] = {0x90, 67, 90};
        const std::uint8_t ProbeOff[3] = {0x80, 67, 0};
        ASSERT_TRUE(WaitFor(
            [&]
            {
                // Sent on calls 0, 10, 20 and so on, each note with its release, until one gets
                // through.
                if (Probes++ % 10 == 0)
                {
                    Keyboard.Send(Probe, 3);
                    Keyboard.Send(ProbeOff, 3);
                }
                return Playback.Log->Texts().contains(QStringLiteral("NoteOn 0 67 100"));
            }));
        EXPECT_EQ(w.lblNote->text(), QStringLiteral("音符：5 (67)"));
        bool Recorded = false;
        for (const TrecMidiRecordEvent& e : GlobalMidiRecordEventBuffer.Events)
            Recorded = Recorded || (e.AType == mretNoteOn && e.note_NoteOn == 67 && e.ch_NoteOn == 0);
        EXPECT_TRUE(Recorded);

        // "不使用" closes the input: nothing more arrives.
        w.cbbMidiInDev->setCurrentIndex(0);
        Playback.Log->Clear();
        const std::uint8_t Late[3] = {0x90, 69, 90};
        Keyboard.Send(Late, 3);
        // The predicate never holds, so this simply runs the event loop for 300 ms to give a late
        // note time to arrive.
        WaitFor([] { return false; }, 300);
        EXPECT_FALSE(Playback.Log->Texts().contains(QStringLiteral("NoteOn 0 69 100")));
        EXPECT_EQ(w.lblNote->text(), QStringLiteral("音符："));

        // A keyboard gone since the list was made: the input's failure text, and no input.
        Keyboard.ClosePort();
        w.cbbMidiInDev->setCurrentIndex(Index);
        EXPECT_EQ(Messages, QStringList{QStringLiteral("打开下列MIDI输入设备时出现错误\r\n") +
                                        w.cbbMidiInDev->itemText(Index)});
        EXPECT_FALSE(w.MidiIn()->IsOpen());
    }
    TZvk4FormSpeedEntryByPlay::MidiInApi = mpaAlsaSequencer;
    TZvk4FormSpeedEntryByPlay::HighTimerHook = nullptr;
    TQXMyUtilsWindows::MessageHook = nullptr;
    HighTimer_SetPerfCounter({}, 0);
}
