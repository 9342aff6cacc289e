// The two synthesiser outputs behind the engine's output interface, each without an audio
// driver: what each interface call leaves on the synthesiser.

#include "playback/output/MyUtilsBassMidi.h"
#include "playback/output/TQXDirectMusic.h"
#include "playback/output/TZvk4SoundOutput_BassMidi.h"
#include "playback/output/TZvk4SoundOutput_DirectMusic.h"

#include "platform/TZvkFluidSynth.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <vector>

namespace
{

using TSynthReader = std::function<void(const TZvkFluidSynth&)>;

// One record per output under test. SetUp picks the class from it, and the tests take from it the
// expectations that differ between the two.
struct TOutputKind
{
    // Compared with "BassMidi" in SetUp, where any other text selects the DirectMusic output. It
    // also ends the test's name, so GoogleTest allows only letters, digits and underscores.
    const char* Name;
    const char* DeviceName;
    // Banks select through controller 0 (the SoundFont output changes programs only).
    bool SetsBank;
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const TOutputKind& AKind, std::ostream* AStream) { *AStream << AKind.Name; }

class SoundOutputAdaptersTest : public ::testing::TestWithParam<TOutputKind>
{
protected:
    void SetUp() override
    {
        if (QString::fromLatin1(GetParam().Name) == QLatin1String("BassMidi"))
            Output = std::make_unique<TZvk4SoundOutput_BassMidi>(true);
        else
            Output = std::make_unique<TZvk4SoundOutput_DirectMusic>(TrecApplicationOptions_DirectMusic(), true);
        QString Failure;
        ASSERT_TRUE(Output->Open(Failure)) << Failure.toStdString();
    }
    void TearDown() override { Output->Close(); }

    // The DirectMusic output is read through its own object, which must exist, while the SoundFont
    // output is read through the process-wide BassMidi_ReadSynth. The reader therefore sees the
    // synthesiser of whichever output SetUp made.
    void Read(const TSynthReader& AProc)
    {
        if (auto* dm = dynamic_cast<TZvk4SoundOutput_DirectMusic*>(Output.get()))
            ASSERT_TRUE(dm->DirectMusic() && dm->DirectMusic()->ReadSynth(AProc));
        else
            ASSERT_TRUE(BassMidi_ReadSynth(AProc));
    }
    int Controller(int ACh, int AController)
    {
        // Stays -1 if the read fails, so a failed read cannot look like a real value.
        int v = -1;
        Read([&](const TZvkFluidSynth& s) { v = s.Controller(ACh, AController); });
        return v;
    }
    int Program(int ACh, int* ABank = nullptr)
    {
        int Bank = -1, Program = -1;
        Read([&](const TZvkFluidSynth& s) { s.GetProgram(ACh, Bank, Program); });
        if (ABank)
            *ABank = Bank;
        return Program;
    }
    int Voices()
    {
        int v = -1;
        Read([&](const TZvkFluidSynth& s) { v = s.ActiveVoiceCount(); });
        return v;
    }
    // Rendering goes through the concrete classes. The static_cast holds because SetUp creates
    // only these two types and the other one has been ruled out.
    bool Render(int AFrames)
    {
        std::vector<float> Frames(std::size_t(2 * AFrames));
        if (auto* dm = dynamic_cast<TZvk4SoundOutput_DirectMusic*>(Output.get()))
            return dm->RenderFrames(Frames.data(), AFrames);
        return static_cast<TZvk4SoundOutput_BassMidi*>(Output.get())->RenderFrames(Frames.data(), AFrames);
    }

    std::unique_ptr<IZvk4SoundOutput> Output;
};

} // namespace

TEST_P(SoundOutputAdaptersTest, EachCallReachesTheSynthesiser)
{
    EXPECT_EQ(Output->DeviceNameOpened(), QString::fromLatin1(GetParam().DeviceName));

    Output->SendShortMsg(0xB3, 7, 10);
    Output->SendShortMsg(0xB3, 11, 20);
    // Proves that the volume really left its default, so the 100 read next must come from
    // InitChannelVolume.
    ASSERT_EQ(Controller(3, 7), 10);
    Output->InitChannelVolume(3);
    EXPECT_EQ(Controller(3, 7), 100);
    EXPECT_EQ(Controller(3, 11), 127);

    Output->ChangeProgram(2, 40);
    EXPECT_EQ(Program(2), 40);
    // A program change has one data byte; the 3 must have no effect.
    Output->SendShortMsg(0xC1, 9, 3);
    EXPECT_EQ(Program(1), 9);

    TUsefulChannelStatus_AllChannel States;
    States[5].MainVolume = 80;
    States[5].Expression = 90;
    States[5].Patch.Bank_MSB = 8;
    States[5].Patch.ProgramNum = 24;
    Output->SetChannelStates(States);
    int Bank = -1;
    EXPECT_EQ(Program(5, &Bank), 24);
    // Bank 8 was asked for in the state, but the output that changes programs only leaves the
    // channel on bank 0.
    EXPECT_EQ(Bank, GetParam().SetsBank ? 8 : 0);
    EXPECT_EQ(Controller(5, 7), 80);
    EXPECT_EQ(Controller(5, 11), 90);
    // Channel 6 keeps the defaults of States, so the 80 meant for channel 5 must not show up here.
    EXPECT_EQ(Controller(6, 7), 100);
}

TEST_P(SoundOutputAdaptersTest, MutingSilencesAndResetsTheChannel)
{
    Output->NoteOn(0, 60, 127);
    Output->NoteOn(0, 64, 127);
    // Moves expression away from 127, so that the reset made by MuteChannel can be seen.
    Output->SendShortMsg(0xB0, 11, 30);
    ASSERT_TRUE(Render(441));
    // Without sounding voices at this point, the zero count further down would prove nothing.
    ASSERT_GT(Voices(), 0);
    Output->MuteChannel(0);
    EXPECT_EQ(Controller(0, 11), 127);
    // The released voices fade within two seconds.
    ASSERT_TRUE(Render(2 * 44100));
    EXPECT_EQ(Voices(), 0);

    // Starts from zero voices on another channel, so the last count speaks for
    // SilenceChannelForPlay alone.
    Output->NoteOn(4, 60, 127);
    Output->SilenceChannelForPlay(4);
    ASSERT_TRUE(Render(2 * 44100));
    EXPECT_EQ(Voices(), 0);
}

TEST_P(SoundOutputAdaptersTest, AfterCloseNothingIsSent)
{
    // TearDown closes the output once more, so Close must stand being called twice. The two sends
    // give no result to check; that they do no harm and that rendering fails is what counts.
    Output->Close();
    Output->NoteOn(0, 60, 127);
    Output->ChangeProgram(0, 5);
    EXPECT_FALSE(Render(64));
}

INSTANTIATE_TEST_SUITE_P(Outputs, SoundOutputAdaptersTest,
                         ::testing::Values(TOutputKind{"BassMidi", "BassMidi", false},
                                           TOutputKind{"DirectMusic", "DirectMusic", true}),
                         [](const ::testing::TestParamInfo<TOutputKind>& AInfo) { return std::string(AInfo.param.Name); });

TEST(SoundOutputBassMidiTest, OpenReportsAFailedStartWithItsText)
{
    // Two separate objects, but both work on the single synthesiser behind the BassMidi_
    // functions.
    TZvk4SoundOutput_BassMidi First(true), Second(true);
    QString Failure;
    ASSERT_TRUE(First.Open(Failure));
    EXPECT_TRUE(Failure.isEmpty());
    // The one synthesiser runs already.
    EXPECT_FALSE(Second.Open(Failure));
    EXPECT_EQ(Failure, QStringLiteral("Bass_Init failure."));
    // The device name is there even though the open failed.
    EXPECT_EQ(Second.DeviceNameOpened(), QStringLiteral("BassMidi"));
    // A plain TEST has no fixture to free the shared synthesiser for the tests that follow.
    First.Close();
}
