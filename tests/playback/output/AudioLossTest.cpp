// The audio server going away under a running driver: FluidSynth's driver stops asking for sound,
// which our layer reports as a stall and the SoundFont output as a lost device, while the
// synthesiser itself stays usable. Runs over a JACK server of its own, which it stops.

#include "playback/output/MyUtilsBassMidi.h"
#include "playback/output/TZvk4SoundOutput_BassMidi.h"
#include "platform/TZvkFluidSynth.h"

#include "tests/support/DummyJackServer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

namespace
{

// Waits up to ATimeout_ms for ACondition.
template <typename T>
bool WaitFor(int ATimeout_ms, T ACondition)
{
    QElapsedTimer t;
    t.start();
    while (!ACondition())
    {
        if (t.elapsed() > ATimeout_ms)
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace

TEST(AudioLossTest, AServerThatGoesAwayStallsTheDriver)
{
    constexpr int cStall_ms = 500;
    TDummyJackServer Server;
    QString Failure;
    ASSERT_TRUE(Server.Start(Failure)) << Failure.toStdString();
    TZvkFluidSynth Synth;
    ASSERT_TRUE(Synth.CreateSettings(44100, 882, 3));
    ASSERT_TRUE(Synth.CreateSynth());
    EXPECT_FALSE(Synth.AudioStalled(cStall_ms));
    ASSERT_TRUE(Synth.StartAudio());
    if (Synth.AudioDriverName() != QStringLiteral("jack"))
        GTEST_SKIP() << "the sound goes to " << Synth.AudioDriverName().toStdString()
                     << ", a server this test cannot take away";

    // While the server runs the driver asks every period, silence included.
    QThread::msleep(2 * cStall_ms);
    EXPECT_FALSE(Synth.AudioStalled(cStall_ms));
    EXPECT_TRUE(Synth.NoteOn(0, 60, 100));

    Server.Stop();
    EXPECT_TRUE(WaitFor(10000, [&] { return Synth.AudioStalled(cStall_ms); }));
    EXPECT_TRUE(Synth.NoteOff(0, 60));
    // A stopped driver is not a lost one.
    Synth.StopAudio();
    EXPECT_FALSE(Synth.AudioStalled(cStall_ms));
}

TEST(AudioLossTest, TheSoundFontOutputTellsItsDeviceIsLost)
{
    TDummyJackServer Server;
    QString Failure;
    ASSERT_TRUE(Server.Start(Failure)) << Failure.toStdString();
    TZvk4SoundOutput_BassMidi Output;
    ASSERT_TRUE(Output.Open(Failure)) << Failure.toStdString();
    QString Driver;
    BassMidi_ReadSynth([&](const TZvkFluidSynth& s) { Driver = s.AudioDriverName(); });
    if (Driver != QStringLiteral("jack"))
        GTEST_SKIP() << "the sound goes to " << Driver.toStdString() << ", a server this test cannot take away";
    QThread::msleep(2000);
    EXPECT_FALSE(Output.AudioLost());
    Server.Stop();
    // The output waits 1.5 s of silence from its driver.
    EXPECT_TRUE(WaitFor(10000, [&] { return Output.AudioLost(); }));
    Output.NoteOn(0, 60, 100);
    Output.Close();
    EXPECT_FALSE(Output.AudioLost());
}
