/*
 * Checks the DirectMusic-style output at two levels: TQXDirectMusic itself, and
 * TZvk4SoundOutput_DirectMusic, which applies the application options to one. Tests open a port,
 * load an instrument collection where the check needs it, make a change and read the result back
 * from the synthesiser through ReadSynth. The instrument list, AllDLSInstrumentInfo, is global: a
 * load fills it and destroying the TQXDirectMusic empties it. The last test also plays the same
 * scale through the BassMidi_ functions to compare loudness.
 */
#include "playback/output/TQXDirectMusic.h"
#include "playback/output/TZvk4SoundOutput_DirectMusic.h"

#include "platform/TZvkFluidSynth.h"

#include <gtest/gtest.h>

#include "playback/output/MyUtilsBassMidi.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace
{

// With no audio driver nothing pulls sound by itself; samples come only from the render calls made
// here.
constexpr bool cNoAudioDriver = true;

TZvkFluidSynth::TReverb ReverbOf(const TQXDirectMusic& ADirectMusic)
{
    TZvkFluidSynth::TReverb r;
    EXPECT_TRUE(ADirectMusic.ReadSynth([&](const TZvkFluidSynth& s) { r = s.Reverb(); }));
    return r;
}

// The bank goes to the caller's variable, and a program of -1 means that the read did not happen.
int ProgramOf(const TQXDirectMusic& ADirectMusic, int ACh, int& ABank)
{
    int Program = -1;
    ADirectMusic.ReadSynth([&](const TZvkFluidSynth& s) { s.GetProgram(ACh, ABank, Program); });
    return Program;
}

// The peak in dBFS of a scale on the piano, played by the send and render functions given.
double ScalePeak_dB(const std::function<bool(std::uint8_t, std::uint8_t, std::uint8_t)>& ASend,
                    const std::function<bool(float*, int)>& ARender)
{
    constexpr int cFrames = 4410;
    std::vector<float> Block(2 * cFrames);
    float Peak = 0.0f;
    // Volume, expression and program are set explicitly, so both synthesisers start the scale from
    // the same channel state.
    EXPECT_TRUE(ASend(0xB0, 7, 100));
    EXPECT_TRUE(ASend(0xB0, 11, 127));
    EXPECT_TRUE(ASend(0xC0, 0, 0));
    for (std::uint8_t Note : {60, 62, 64, 65, 67, 69, 71, 72})
    {
        EXPECT_TRUE(ASend(0x90, Note, 100));
        // Four blocks of 4,410 frames hold each note for 0.4 s at 44,100 Hz before it is released.
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_TRUE(ARender(Block.data(), cFrames));
            for (float v : Block)
                Peak = std::max(Peak, std::fabs(v));
        }
        EXPECT_TRUE(ASend(0x80, Note, 0));
    }
    // The floor keeps the logarithm away from zero: pure silence gives -180 dB instead of minus
    // infinity.
    return 20.0 * std::log10(std::max(Peak, 1e-9f));
}

} // namespace

TEST(TQXDirectMusicTest, ReverbTypesChangeOnlyMixAndTime)
{
    TQXDirectMusic dm(cNoAudioDriver);
    ASSERT_TRUE(dm.OpenOutputPort(dm.DefaultOutputPortIndex()));
    // In-gain -3 and ratio 0.5 must survive every type change below; only the mix and the time may
    // move.
    dm.SetPortWaveReverbParams({-3.0f, 0.0f, 1000.0f, 0.5f});
    struct TCase
    {
        TWaveReverbType Type;
        float Mix, Time;
    };
    const TCase Cases[] = {{wrtNone, -100.0f, 0.0f},
                           {wrtLittle, -12.0f, 500.0f},
                           {wrtNormal, -10.0f, 1000.0f},
                           {wrtBig, -7.0f, 1800.0f},
                           {wrtLarge, -5.0f, 2500.0f}};
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(int(c.Type));
        dm.SetWaveReverb_Long(c.Type);
        EXPECT_EQ(dm.WaveReverb_Long(), c.Type);
        const TWavesReverbParams p = dm.PortWaveReverbParams();
        EXPECT_EQ(p.fInGain, -3.0f);
        EXPECT_EQ(p.fReverbMix, c.Mix);
        EXPECT_EQ(p.fReverbTime, c.Time);
        EXPECT_EQ(p.fHighFreqRTRatio, 0.5f);
        // On the synthesiser: level from in-gain and mix, room from time, damping from the ratio.
        const TZvkFluidSynth::TReverb r = ReverbOf(dm);
        // For wrtNormal the level is 10^((-3 - 10) / 20), about 0.224, and the room size 1,000 /
        // 3,000.
        EXPECT_NEAR(r.Level, std::pow(10.0, (-3.0 + c.Mix) / 20.0), 1e-6);
        EXPECT_NEAR(r.RoomSize, c.Time / 3000.0, 1e-6);
        EXPECT_NEAR(r.Damping, 0.5, 1e-6);
    }
}

TEST(TQXDirectMusicTest, OptionsReachTheSynthesiser)
{
    // One option value in all three fields, as the options' table lists them.
    struct TCase
    {
        int Value;
        TWaveReverbType Reverb;
        double Gain_dB;
        int Latency, Period, PeriodSize, PeriodCount;
    };
    // The period in frames is its milliseconds times 44.1, rounded: 15 ms is 661.5, so 662. The
    // count is the latency over the period, as in 30 / 15 = 2. Values without an entry of their
    // own fall back, so -1 gives wrtNormal, 0 dB and 60/20 ms, and 4 still names a reverb but
    // takes the default gain and latency.
    const TCase Cases[] = {
        {0, wrtNone, 0.0, 60, 20, 882, 3},    {1, wrtLittle, 3.0, 30, 15, 662, 2},
        {2, wrtNormal, 6.0, 20, 10, 441, 2},  {3, wrtBig, 10.0, 60, 20, 882, 3},
        {4, wrtLarge, 0.0, 60, 20, 882, 3},   {-1, wrtNormal, 0.0, 60, 20, 882, 3},
    };
    float Gain0 = 0.0f;
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Value);
        TrecApplicationOptions_DirectMusic Options;
        Options.ReverbType = Options.VolumeAdjustType = Options.LatencyType = c.Value;
        TZvk4SoundOutput_DirectMusic Output(Options, cNoAudioDriver);
        // Open must clear this text when it succeeds.
        QString Failure = QStringLiteral("old");
        ASSERT_TRUE(Output.Open(Failure));
        EXPECT_TRUE(Failure.isEmpty());
        EXPECT_EQ(Output.DeviceNameOpened(), QStringLiteral("DirectMusic"));
        // Borrowed from Output, so it may be used only while that output stays open.
        const TQXDirectMusic& dm = *Output.DirectMusic();
        EXPECT_EQ(dm.WaveReverb_Long(), c.Reverb);
        EXPECT_EQ(dm.PortWriteLatency(), c.Latency);
        EXPECT_EQ(dm.PortWritePeriod(), c.Period);
        float Gain = 0.0f;
        int PeriodSize = 0, PeriodCount = 0;
        ASSERT_TRUE(dm.ReadSynth([&](const TZvkFluidSynth& s) {
            Gain = s.Gain();
            PeriodSize = s.PeriodSize();
            PeriodCount = s.PeriodCount();
        }));
        // The case with value 0 has to stay first in the table, because the later gains are
        // measured against it.
        if (c.Value == 0)
            Gain0 = Gain;
        ASSERT_GT(Gain0, 0.0f);
        // Compared as a ratio in decibels, so the test does not depend on the absolute start gain;
        // +6 dB is a factor of about 2.
        EXPECT_NEAR(20.0 * std::log10(Gain / Gain0), c.Gain_dB, 1e-4);
        EXPECT_EQ(PeriodSize, c.PeriodSize);
        EXPECT_EQ(PeriodCount, c.PeriodCount);
    }
}

TEST(TQXDirectMusicTest, ASecondOpenFails)
{
    TZvk4SoundOutput_DirectMusic Output(TrecApplicationOptions_DirectMusic(), cNoAudioDriver);
    QString Failure;
    ASSERT_TRUE(Output.Open(Failure));
    EXPECT_FALSE(Output.Open(Failure));
    Output.Close();
    // Close gives up the inner object, and RenderFrames must then report failure without it.
    EXPECT_EQ(Output.DirectMusic(), nullptr);
    float Frames[128];
    EXPECT_FALSE(Output.RenderFrames(Frames, 64));
}

TEST(TQXDirectMusicTest, NoPortNoSound)
{
    TQXDirectMusic dm(cNoAudioDriver);
    ASSERT_EQ(dm.AllPortCaps().OutputPortCount, 1);
    EXPECT_EQ(dm.DefaultOutputPortIndex(), 0);
    // With a single port only index 0 is valid; -1 and 1 lie just outside on either side.
    EXPECT_FALSE(dm.OpenOutputPort(-1));
    EXPECT_FALSE(dm.OpenOutputPort(1));
    EXPECT_EQ(dm.CurrOutputPortIndex(), -1);
    EXPECT_FALSE(dm.CurrOutputPortActive());
    EXPECT_EQ(dm.PortWriteLatency(), 0);
    EXPECT_FALSE(dm.SetDMusVolume(300));

    // The collection is listed, but nothing goes to a port.
    EXPECT_TRUE(dm.LoadDLSFromFile(QString()));
    EXPECT_EQ(dm.DownloadedInstrumentCount(), 0);
    EXPECT_FALSE(dm.MidiOut_NoteOn(0, 60, 127));
    EXPECT_FALSE(dm.SendShortMsg(0x90, 64, 127));
    int Voices = -1;
    ASSERT_TRUE(dm.ReadSynth([&](const TZvkFluidSynth& s) { Voices = s.ActiveVoiceCount(); }));
    // The voice count confirms that the refused notes did not reach the synthesiser by another
    // way.
    EXPECT_EQ(Voices, 0);
    float Frames[128];
    EXPECT_FALSE(dm.Render(Frames, 64));
}

TEST(TQXDirectMusicTest, AProgramChangeSelectsBankZero)
{
    TQXDirectMusic dm(cNoAudioDriver);
    ASSERT_TRUE(dm.OpenOutputPort(0));
    ASSERT_TRUE(dm.LoadDLSFromFile(QString()));
    int Bank = -1;
    // Bank 8, program 4 first.
    ASSERT_TRUE(dm.MidiOut_PatchChange(2, 0x080004));
    EXPECT_EQ(ProgramOf(dm, 2, Bank), 4);
    EXPECT_EQ(Bank, 8);
    // A plain program change must not keep the earlier bank 8; the stored patch becomes 5, with
    // the bank bits clear.
    ASSERT_TRUE(dm.MidiOut_ProgramChange(2, 5));
    EXPECT_EQ(ProgramOf(dm, 2, Bank), 5);
    EXPECT_EQ(Bank, 0);
    EXPECT_EQ(dm.ChannelPatch(2), 5u);

    TPatch Patch;
    Patch.Bank_MSB = 8;
    Patch.ProgramNum = 24;
    ASSERT_TRUE(dm.MidiOut_PatchChange_2(3, Patch));
    EXPECT_EQ(ProgramOf(dm, 3, Bank), 24);
    EXPECT_EQ(Bank, 8);
    // 0x18 is 24, so the patch built from the TPatch fields has the same layout as the packed
    // number.
    EXPECT_EQ(dm.ChannelPatch(3), 0x080018u);
}

TEST(TQXDirectMusicTest, TheInstrumentListIsSortedByPatch)
{
    TQXDirectMusic dm(cNoAudioDriver);
    ASSERT_TRUE(dm.OpenOutputPort(0));
    // Tried first, to show that a failed load does not stop the next one.
    EXPECT_FALSE(dm.LoadDLSFromFile(QStringLiteral("/nonexistent/gm.dls")));
    ASSERT_TRUE(dm.LoadDLSFromFile(QString()));
    const int Count = AllDLSInstrumentInfo.InstrumentCount;
    // General MIDI alone has 128 programs; drum kits and variation banks come on top.
    ASSERT_GE(Count, 128);
    ASSERT_LE(Count, TAllDLSInstrumentInfo::cMaxInstruments);
    EXPECT_EQ(dm.DownloadedInstrumentCount(), Count);
    for (int i = 1; i < Count; ++i)
        EXPECT_LE(AllDLSInstrumentInfo.Instruments[i - 1].Patch, AllDLSInstrumentInfo.Instruments[i].Patch);
    // General MIDI's piano first, the drum kits last.
    EXPECT_EQ(AllDLSInstrumentInfo.Instruments[0].Patch, 0u);
    EXPECT_EQ(AllDLSInstrumentInfo.Instruments[0].index, 0u);
    EXPECT_FALSE(AllDLSInstrumentInfo.Instruments[0].name.isEmpty());
    // The top bit marks a drum kit. As patches are unsigned, it makes them larger than any melodic
    // patch and sorts them to the end.
    EXPECT_NE(AllDLSInstrumentInfo.Instruments[Count - 1].Patch & 0x80000000u, 0u);
}

TEST(TQXDirectMusicTest, DestroyingEmptiesTheInstrumentList)
{
    {
        // No port is opened: loading alone fills the global list, and leaving this block destroys
        // the object that must empty it.
        TQXDirectMusic dm(cNoAudioDriver);
        ASSERT_TRUE(dm.LoadDLSFromFile(QString()));
        EXPECT_GT(AllDLSInstrumentInfo.InstrumentCount, 0);
    }
    EXPECT_EQ(AllDLSInstrumentInfo.InstrumentCount, 0);
}

// Both synthesisers at the volumes they start with play one melody equally loud, near -6 dBFS.
TEST(TQXDirectMusicTest, TheDefaultVolumeIsTheSoundFontOutputs)
{
    TZvk4SoundOutput_DirectMusic Output(TrecApplicationOptions_DirectMusic(), cNoAudioDriver);
    QString Failure;
    ASSERT_TRUE(Output.Open(Failure)) << Failure.toStdString();
    const double Port_dB = ScalePeak_dB(
        [&](std::uint8_t s, std::uint8_t d1, std::uint8_t d2) {
            // The output's send gives no result to pass on, so the checks on sending in
            // ScalePeak_dB always hold here; the peak is what tells whether the notes arrived.
            Output.SendShortMsg(s, d1, d2);
            return true;
        },
        [&](float* f, int n) { return Output.RenderFrames(f, n); });

    QString Error;
    // Started while Output is still open, so the two synthesisers have to exist side by side.
    ASSERT_TRUE(BassMidi_Init(0, 1, QString(), Error, QStringLiteral("Sf2_Basic"))) << Error.toStdString();
    const double Font_dB = ScalePeak_dB(&BassMidi_SendShortMsg, &BassMidi_Render);
    // Freed by hand, as no fixture does it here and a later BassMidi_Init would otherwise fail.
    BassMidi_Free();

    EXPECT_GT(Port_dB, -10.0);
    EXPECT_LT(Port_dB, -3.0);
    // The band above holds only the port to an absolute level; this ties the SoundFont output to
    // it within 3 dB.
    EXPECT_NEAR(Port_dB, Font_dB, 3.0);
}
