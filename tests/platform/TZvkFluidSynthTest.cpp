/*
 * Tests the wrapper around FluidSynth with a real General MIDI SoundFont and no audio device: the
 * fixture makes settings, then the synthesiser, then loads the font, in that order. Tests send raw
 * MIDI bytes, render samples into memory, change the period settings and watch where the library's
 * log goes. A separate test checks which library versions are accepted.
 */
#include "platform/TZvkFluidSynth.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QStringList>

#include <array>
#include <mutex>

namespace
{

QStringList g_Messages;
std::mutex g_MessagesMutex;

// A message handler can be called from any thread, so the list is filled under the mutex. The
// category goes in front of the text so that a test can check it.
void Capture(QtMsgType, const QMessageLogContext& AContext, const QString& AMessage)
{
    const std::lock_guard Lock(g_MessagesMutex);
    g_Messages << QString::fromLatin1(AContext.category) + QLatin1Char(' ') + AMessage;
}

class FluidSynthTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 44100 Hz with two periods of 441 frames, each 10 ms long.
        ASSERT_TRUE(Synth.CreateSettings(44100, 441, 2));
        ASSERT_TRUE(Synth.CreateSynth());
        ASSERT_GT(Synth.LoadSoundFont(TZvkFluidSynth::FindGMSoundFont(), true), 0)
            << "no General MIDI SoundFont (scripts/setup.sh installs fluid-soundfont-gm)";
    }

    TZvkFluidSynth Synth;
};

} // namespace

TEST_F(FluidSynthTest, RawBytesFollowRunningStatus)
{
    struct TCase
    {
        std::vector<std::uint8_t> Bytes;
        int Processed;
        // -1 means not checked. The cases share one synthesiser, so those expected to do nothing
        // look at channel 3, where controller 7 still has its initial 100.
        int Channel, Controller, Value, Program;
    };
    const TCase Cases[] = {
        // The third byte is a second program change.
        {{0xC1, 5, 7}, 2, 1, -1, -1, 7},
        {{0xC1, 5}, 1, 1, -1, -1, 5},
        // Two controllers under one status.
        {{0xB2, 7, 20, 10, 30}, 2, 2, 10, 30, -1},
        // Incomplete, without status, or a system message: nothing.
        {{0xB3, 7}, 0, 3, 7, 100, -1},
        {{7, 20}, 0, 3, 7, 100, -1},
        {{0xF0, 0x7E, 0xF7}, 0, 3, 7, 100, -1},
        {{0xB3, 7, 0x90}, 0, 3, 7, 100, -1},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Bytes.size());
        EXPECT_EQ(Synth.SendMidiBytes(c.Bytes.data(), int(c.Bytes.size())), c.Processed);
        if (c.Controller >= 0)
        {
            EXPECT_EQ(Synth.Controller(c.Channel, c.Controller), c.Value);
        }
        if (c.Program >= 0)
        {
            int Bank = -1, Program = -1;
            ASSERT_TRUE(Synth.GetProgram(c.Channel, Bank, Program));
            EXPECT_EQ(Program, c.Program);
        }
    }
}

TEST_F(FluidSynthTest, RendersOnlyWithoutAnAudioDriver)
{
    // Two floats for each of the 2048 frames, about 46 ms of sound.
    std::array<float, 2 * 2048> Frames{};
    ASSERT_TRUE(Synth.NoteOn(0, 69, 127));
    ASSERT_TRUE(Synth.Render(Frames.data(), 2048));
    float Peak = 0.0f;
    for (float v : Frames)
        Peak = std::max(Peak, std::abs(v));
    EXPECT_GT(Peak, 0.01f);
    EXPECT_GT(Synth.ActiveVoiceCount(), 0);
}

TEST_F(FluidSynthTest, PeriodsOutsideFluidSynthsRangeAreRefused)
{
    EXPECT_EQ(Synth.PeriodSize(), 441);
    EXPECT_EQ(Synth.PeriodCount(), 2);
    EXPECT_TRUE(Synth.SetPeriods(882, 3));
    EXPECT_FALSE(Synth.SetPeriods(10, 3));
    EXPECT_FALSE(Synth.SetPeriods(882, 1000));
    // The refused calls must leave the last accepted pair whole, including the value that was in
    // range.
    EXPECT_EQ(Synth.PeriodSize(), 882);
    EXPECT_EQ(Synth.PeriodCount(), 3);
}

TEST_F(FluidSynthTest, FluidSynthsLogGoesToItsCategoryOnly)
{
    const QtMessageHandler Old = qInstallMessageHandler(Capture);
    // Off by default.
    EXPECT_FALSE(Synth.UnloadSoundFont(99, false));
    {
        const std::lock_guard Lock(g_MessagesMutex);
        EXPECT_TRUE(g_Messages.isEmpty()) << g_Messages.join(QLatin1Char('\n')).toStdString();
    }
    QLoggingCategory::setFilterRules(QStringLiteral("soverse.fluidsynth*=true"));
    EXPECT_FALSE(Synth.UnloadSoundFont(99, false));
    // Rules and handler are put back before the ASSERT below, which would otherwise leave them
    // changed for later tests.
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(Old);
    const std::lock_guard Lock(g_MessagesMutex);
    ASSERT_EQ(g_Messages.size(), 1);
    EXPECT_TRUE(g_Messages[0].startsWith(QStringLiteral("soverse.fluidsynth "))) << g_Messages[0].toStdString();
}

// The synthesiser starts only on a FluidSynth 2 that has every call it makes; the one installed
// here passes.
TEST(FluidSynthVersionTest, SupportedVersions)
{
    const struct
    {
        int Major, Minor;
        bool bSupported;
    } cases[] = {
        {2, 2, true}, {2, 3, true}, {2, 10, true}, {2, 1, false}, {2, 0, false}, {1, 9, false}, {3, 0, false},
        {3, 5, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TZvkFluidSynth::VersionSupported(c.Major, c.Minor), c.bSupported) << c.Major << "." << c.Minor;
    EXPECT_TRUE(TZvkFluidSynth::LibraryVersionMatches());
}
