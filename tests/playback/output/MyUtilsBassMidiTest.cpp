/*
 * Drives the BassMidi_ functions, which share one synthesiser for the whole process, with a device
 * that gives no sound output, so the tests pull the audio themselves through BassMidi_Render. A
 * test starts the synthesiser, sends through the free functions and then looks at the outcome,
 * either in the rendered samples or through BassMidi_ReadSynth, which hands a const TZvkFluidSynth
 * to a callback. The synthesiser outlives a test body, so the fixture frees it after each test;
 * one left running would make the next BassMidi_Init fail.
 */
#include "playback/output/MyUtilsBassMidi.h"

#include "platform/TZvkFluidSynth.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace
{

constexpr int cNoSound = 0;

class BassMidiTest : public ::testing::Test
{
protected:
    // Runs even when a failed ASSERT ends the test body early, and also after tests that freed the
    // synthesiser themselves, so BassMidi_Free has to accept a call with nothing running.
    void TearDown() override { BassMidi_Free(); }

    // Started without a sound output on the built-in bank.
    void Start()
    {
        QString Error;
        // A failed ASSERT_TRUE leaves only Start, not the test that called it, so the test's later
        // checks then fail as well.
        ASSERT_TRUE(BassMidi_Init(cNoSound, 1, QString(), Error, QStringLiteral("Sf2_Basic"))) << Error.toStdString();
        EXPECT_TRUE(Error.isEmpty());
    }

    static int ProgramOf(int ACh, int* ABank = nullptr)
    {
        // Both start at -1, outside the MIDI range, so a reader that never ran cannot pass for
        // program 0.
        int Bank = -1, Program = -1;
        EXPECT_TRUE(BassMidi_ReadSynth([&](const TZvkFluidSynth& s) { s.GetProgram(ACh, Bank, Program); }));
        if (ABank)
            *ABank = Bank;
        return Program;
    }

    static int ControllerOf(int ACh, int AController)
    {
        // The result of the read is not checked here; a failed read shows as -1, which no
        // controller can hold.
        int Value = -1;
        BassMidi_ReadSynth([&](const TZvkFluidSynth& s) { Value = s.Controller(ACh, AController); });
        return Value;
    }
};

} // namespace

TEST_F(BassMidiTest, EachFailingStepKeepsItsText)
{
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    // Missing is never created, while NotAFont exists but holds no usable font, so the first fails
    // the existence check and the second gets as far as loading.
    const QString Missing = Dir.filePath(QStringLiteral("Zvk.sf2"));
    const QString NotAFont = Dir.filePath(QStringLiteral("notes.sf2"));
    {
        // The inner block closes the file, so its bytes are on disk before BassMidi_Init reads it.
        QFile f(NotAFont);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RIFF but no SoundFont");
    }
    const QString GM = TZvkFluidSynth::FindGMSoundFont();
    ASSERT_FALSE(GM.isEmpty()) << "no General MIDI SoundFont (scripts/setup.sh installs fluid-soundfont-gm)";

    struct TCase
    {
        int Device, Source;
        QString File, Res;
        bool Result;
        const char* Text;
    };
    // Source 0 takes the file, source 1 the named bank, and source 2 the file if it exists,
    // otherwise the bank. Source 3 fails without any text although its file and bank are both
    // good, and device 7 comes with a good bank so that only the device can be at fault.
    const TCase Cases[] = {
        {cNoSound, 0, Missing, QStringLiteral("Sf2_Basic"), false, "Sf2File not exists."},
        {cNoSound, 1, Missing, QStringLiteral("Sf2_Normal"), false, "Sf2Res not exists."},
        {cNoSound, 2, Missing, QStringLiteral("NoSuchBank"), false, "SF2Res not exists."},
        {cNoSound, 0, NotAFont, QStringLiteral("Sf2_Basic"), false, "BASS_MIDI_FontInit failure."},
        {cNoSound, 3, GM, QStringLiteral("Sf2_Basic"), false, ""},
        {7, 1, Missing, QStringLiteral("Sf2_Basic"), false, "Bass_Init failure."},
        // The built-in bank by any letter case; the file of source 2 when it exists.
        {cNoSound, 1, Missing, QStringLiteral("SF2_BASIC"), true, ""},
        {cNoSound, 2, Missing, QStringLiteral("sf2_basic"), true, ""},
        {cNoSound, 2, GM, QStringLiteral("NoSuchBank"), true, ""},
        {cNoSound, 0, GM, QString(), true, ""},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(QStringLiteral("device %1 source %2 %3 %4").arg(c.Device).arg(c.Source).arg(c.File, c.Res).toStdString());
        // Starts non-empty, so the cases that expect an empty text show that BassMidi_Init clears
        // it.
        QString Error = QStringLiteral("old text");
        EXPECT_EQ(BassMidi_Init(c.Device, c.Source, c.File, Error, c.Res), c.Result);
        EXPECT_EQ(Error, QString::fromLatin1(c.Text));
        // Without this, the case after a successful start would fail because a synthesiser is
        // already running.
        BassMidi_Free();
    }
}

TEST_F(BassMidiTest, ASecondStartWithoutFreeFails)
{
    Start();
    QString Error;
    // The same arguments worked a moment ago in Start, so the running synthesiser is the only
    // cause left.
    EXPECT_FALSE(BassMidi_Init(cNoSound, 1, QString(), Error, QStringLiteral("Sf2_Basic")));
    EXPECT_EQ(Error, QStringLiteral("Bass_Init failure."));
    // The first synthesiser still plays.
    EXPECT_TRUE(BassMidi_NoteOn(0, 60, 100));
}

TEST_F(BassMidiTest, SettingsReverbAndVolumesReachTheSynthesiser)
{
    Start();
    double Rate = 0.0;
    int PeriodSize = 0, PeriodCount = 0;
    TZvkFluidSynth::TReverb Reverb;
    float Gain = 0.0f;
    // Copies the values out of the synthesiser, so it must be called again after each change;
    // otherwise Gain keeps its earlier value.
    auto Read = [&] {
        ASSERT_TRUE(BassMidi_ReadSynth([&](const TZvkFluidSynth& s) {
            Rate = s.SampleRate();
            PeriodSize = s.PeriodSize();
            PeriodCount = s.PeriodCount();
            Reverb = s.Reverb();
            Gain = s.Gain();
        }));
    };
    Read();
    EXPECT_EQ(Rate, 44100.0);
    // 20 ms periods, three of them for at least 50 ms.
    EXPECT_EQ(PeriodSize, 882);
    EXPECT_EQ(PeriodCount, 3);
    // In-gain -6 dB and mix -10 dB, 1,000 ms, high-frequency ratio 0.3.
    EXPECT_NEAR(Reverb.Level, std::pow(10.0, -16.0 / 20.0), 1e-6);
    // Room size is the time over 3,000 ms, here 1,000 / 3,000; damping is one minus the ratio,
    // here 1 - 0.3.
    EXPECT_NEAR(Reverb.RoomSize, 1.0 / 3.0, 1e-6);
    EXPECT_NEAR(Reverb.Damping, 0.7, 1e-6);
    // Stream volume 1.4 times font volume 2.6, at 0.5 per unit.
    EXPECT_NEAR(Gain, 1.82f, 1e-5);

    EXPECT_TRUE(BassMidi_SetStreamVolume(0.7f));
    Read();
    // 0.7 * 2.6 * 0.5 = 0.91, and after the next call 0.7 * 5.2 * 0.5 = 1.82: each setter replaces
    // its own factor and keeps the other.
    EXPECT_NEAR(Gain, 0.91f, 1e-5);
    EXPECT_TRUE(BassMidi_SetFontVolume(5.2f));
    Read();
    EXPECT_NEAR(Gain, 1.82f, 1e-5);
    // FluidSynth's ceiling.
    EXPECT_TRUE(BassMidi_SetStreamVolume(100.0f));
    Read();
    // The product would be 100 * 5.2 * 0.5 = 260, so the gain stops at the ceiling.
    EXPECT_NEAR(Gain, 10.0f, 1e-5);
}

TEST_F(BassMidiTest, AProgramChangeTakesTwoBytesAControllerThree)
{
    Start();
    // A third byte would be read as a second program change (running status).
    EXPECT_TRUE(BassMidi_SendShortMsg(0xC3, 5, 7));
    // The low four bits of the status are the channel, so 0xC3 addresses channel 3. Program 7 here
    // would mean the third argument had been sent too.
    EXPECT_EQ(ProgramOf(3), 5);
    EXPECT_TRUE(BassMidi_SendShortMsg(0xB2, 7, 33));
    EXPECT_EQ(ControllerOf(2, 7), 33);

    EXPECT_TRUE(BassMidi_ProgramChange(4, 40));
    EXPECT_EQ(ProgramOf(4), 40);
    EXPECT_TRUE(BassMidi_SetVolume(6, 55));
    EXPECT_TRUE(BassMidi_SetExpression(6, 66));
    EXPECT_EQ(ControllerOf(6, 7), 55);
    EXPECT_EQ(ControllerOf(6, 11), 66);
    EXPECT_TRUE(BassMidi_ResetControllers(6));
    EXPECT_EQ(ControllerOf(6, 11), 127);
    // Drums on channel 10.
    int Bank = -1;
    // Channels count from 0, so index 9 is MIDI channel 10; bank 128 is where SoundFonts keep drum
    // kits.
    EXPECT_EQ(ProgramOf(9, &Bank), 0);
    EXPECT_EQ(Bank, 128);

    // Not a channel message: nothing taken.
    EXPECT_FALSE(BassMidi_SendShortMsg(0xF8, 0, 0));
    EXPECT_FALSE(BassMidi_SendShortMsg(0x40, 1, 2));
}

TEST_F(BassMidiTest, ANoteSoundsUntilReleased)
{
    Start();
    // Two samples per frame, 4,410 frames: a tenth of a second per call of Peak.
    std::vector<float> Block(2 * 4410);
    auto Peak = [&] {
        EXPECT_TRUE(BassMidi_Render(Block.data(), 4410));
        float p = 0.0f;
        for (float v : Block)
            p = std::max(p, std::abs(v));
        return p;
    };
    EXPECT_LT(Peak(), 1e-6f);
    // Velocity 200 is above MIDI's 127, yet the call must succeed and the note must be heard.
    EXPECT_TRUE(BassMidi_NoteOn(0, 60, 200));
    EXPECT_GT(Peak(), 0.01f);
    EXPECT_TRUE(BassMidi_NoteOff(0, 60));
    EXPECT_TRUE(BassMidi_AllNotesOff(0));
    // Three seconds of sound are rendered and dropped, so that the release and the reverb tail
    // have died away before the last check.
    for (int i = 0; i < 30; ++i)
        Peak();
    EXPECT_LT(Peak(), 1e-4f);
}

// Sixteen channels of loud chords at once, far louder than any score: the limiter holds the sound
// under full scale, where without it the peaks would pass the ceiling many times over.
TEST_F(BassMidiTest, SixteenLoudChannelsStayUnderFullScale)
{
    Start();
    for (std::uint8_t ch = 0; ch < 16; ++ch)
    {
        ASSERT_TRUE(BassMidi_SetVolume(ch, 127));
        ASSERT_TRUE(BassMidi_SetExpression(ch, 127));
        // Channel 9 keeps its drum kit; the others get programs 0, 8, 16 and so on up to 120.
        if (ch != 9)
        {
            ASSERT_TRUE(BassMidi_ProgramChange(ch, std::uint8_t(ch * 8)));
        }
        // Six notes on each channel make 96 in all. On channel 9 the keys move down by 13, to 35
        // up to 59, where General MIDI has percussion sounds.
        for (std::uint8_t Note : {48, 55, 60, 64, 67, 72})
            ASSERT_TRUE(BassMidi_NoteOn(ch, ch == 9 ? std::uint8_t(Note - 13) : Note, 127));
    }
    std::vector<float> Block(2 * 64);
    float Peak = 0.0f;
    // 689 blocks of 64 frames, just under one second.
    for (int i = 0; i < 44100 / 64; ++i)
    {
        ASSERT_TRUE(BassMidi_Render(Block.data(), 64));
        for (float v : Block)
            Peak = std::max(Peak, std::fabs(v));
    }
    float LeastGain = 1.0f;
    ASSERT_TRUE(BassMidi_ReadSynth([&](const TZvkFluidSynth& s) { LeastGain = s.Limiter().LeastGain(); }));
    EXPECT_LE(Peak, TZvkPeakLimiter::cDefaultCeiling * 1.0001f);
    // The lower bound rejects a limiter that cuts far too much, and a LeastGain below 0.5 proves
    // that it really had to work; the ceiling check alone would also pass on silence.
    EXPECT_GT(Peak, TZvkPeakLimiter::cDefaultCeiling * 0.9f);
    EXPECT_LT(LeastGain, 0.5f);
}

TEST_F(BassMidiTest, AfterFreeEverySendFails)
{
    // Started first, so the failures below come from the free and not from a synthesiser that
    // never ran.
    Start();
    BassMidi_Free();
    const std::function<bool()> Sends[] = {
        [] { return BassMidi_SendShortMsg(0x90, 60, 100); },
        [] { return BassMidi_Controller(0, 7, 100); },
        [] { return BassMidi_SetVolume(0, 100); },
        [] { return BassMidi_SetExpression(0, 127); },
        [] { return BassMidi_AllNotesOff(0); },
        [] { return BassMidi_ResetControllers(0); },
        [] { return BassMidi_NoteOn(0, 60, 100); },
        [] { return BassMidi_NoteOff(0, 60); },
        [] { return BassMidi_ProgramChange(0, 5); },
        [] { return BassMidi_SetReverb(); },
        [] { return BassMidi_SetStreamVolume(1.0f); },
        [] { return BassMidi_SetFontVolume(1.0f); },
        [] {
            // 64 frames of two samples each.
            float Frames[128];
            return BassMidi_Render(Frames, 64);
        },
    };
    for (std::size_t i = 0; i < std::size(Sends); ++i)
        EXPECT_FALSE(Sends[i]()) << "call " << i;
    EXPECT_FALSE(BassMidi_ReadSynth([](const TZvkFluidSynth&) {}));
}

TEST_F(BassMidiTest, TheFolderIsOnlyStored)
{
    BassMidi_SetDllFolder(QStringLiteral("/nowhere/bass/"));
    EXPECT_EQ(BassMidi_DllFolder(), QStringLiteral("/nowhere/bass/"));
    // The load and the start both succeed after this path was set, so neither depends on it.
    EXPECT_TRUE(BassMidi_LoadDlls());
    Start();
}
