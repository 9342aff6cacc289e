/*
 * Runs the real main window with the playback engine's sound output replaced by a recording one,
 * and checks what start-up, closing and opening a document do to the engine and the chorus
 * settings. The factory that SetUp installs notes the kind of output asked for and hands out a log
 * that the tests read afterwards. The engine pointer, the options and the chorus parameters are
 * global, so a test puts them in a known state before it calls Create, which is where the engine
 * gets made.
 */
#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"
#include "foundation/TrecChorusModeParams.h"
#include "tests/support/RecordingSoundOutput.h"

#include <gtest/gtest.h>

namespace
{

// The main window with its playback engine on recording outputs.
class PlaybackEngineWindowTest : public TMainWindowFixture
{
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        TZvk4Melody::SoundOutputFactory = [this](TZvk4SoundOutputKind AKind)
        {
            Kinds.push_back(AKind);
            // Each call starts a new log, so Output shows the latest output only, while Kinds
            // keeps the whole sequence of requests.
            Output = std::make_shared<TRecordingSoundOutput::TLog>();
            return std::make_unique<TRecordingSoundOutput>(Output, Opens, QStringLiteral("no port"));
        };
    }
    void TearDown() override
    {
        TMainWindowFixture::TearDown();
        // The factory captured this fixture; left in place, a later test would call it on a
        // destroyed object.
        TZvk4Melody::SoundOutputFactory = nullptr;
        TZvk4Melody::MessageHook = nullptr;
        ChorusModeParams_Current().Initialize();
    }

    // The play options' output flags, saved where the window reads them.
    void SetOutputOptions(bool AbUseBassMidi, bool AbUseDirectMusic)
    {
        ApplicationOptions_Current().Play.bUseBassMidi = AbUseBassMidi;
        ApplicationOptions_Current().Play.bUseDirectMusic = AbUseDirectMusic;
        // A failure here leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(ApplicationOptions_Current().SaveToFile());
    }

    std::vector<TZvk4SoundOutputKind> Kinds;
    std::shared_ptr<TRecordingSoundOutput::TLog> Output;
    bool Opens = true;
};

} // namespace

TEST_F(PlaybackEngineWindowTest, StartUpMakesTheEngineFromThePlayOptionsAndClosingFreesIt)
{
    SetOutputOptions(true, true);
    // Differs from the 45 expected after Create, so that check proves start-up resets the value.
    ChorusModeParams_Current().VelocityForNonSoloPart = 10;
    ASSERT_EQ(gZvk4Melody, nullptr);
    Create();
    ASSERT_NE(gZvk4Melody, nullptr);
    EXPECT_TRUE(gZvk4Melody->bUseBassMidi());
    EXPECT_TRUE(gZvk4Melody->bUseDirectMusic());
    // With both flags on, a single output is made, the BASS MIDI one; with both off, the next test
    // gets sokMidiOut.
    EXPECT_EQ(Kinds, std::vector<TZvk4SoundOutputKind>{sokBassMidi});
    EXPECT_EQ(ChorusModeParams_Current().VelocityForNonSoloPart, 45);
    EXPECT_TRUE(Messages.isEmpty());

    Windows.clear();
    EXPECT_EQ(gZvk4Melody, nullptr);
    // The log is shared, so it can still be read after the engine and its output are gone.
    EXPECT_EQ(Output->Texts().last(), QStringLiteral("Close"));
}

TEST_F(PlaybackEngineWindowTest, AMidiPortThatDoesNotOpenIsToldInTheWindowsMessage)
{
    SetOutputOptions(false, false);
    // Must precede Create, since the factory reads it when the engine asks for its output.
    Opens = false;
    Create();
    ASSERT_NE(gZvk4Melody, nullptr);
    EXPECT_EQ(Kinds, std::vector<TZvk4SoundOutputKind>{sokMidiOut});
    EXPECT_EQ(gZvk4Melody->SoundOutput(), nullptr);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("no port\r\n将会造成播放无声")));
}

TEST_F(PlaybackEngineWindowTest, OpeningADocumentSwitchesChorusModeOffAndClearsTheSoloPart)
{
    const QString first = WriteVoiceDoc({QStringLiteral("1 2 3 4 |")}, QStringLiteral("first.zvkabc"));
    const QString second = WriteVoiceDoc({QStringLiteral("5 6 7 1' |")}, QStringLiteral("second.zvkabc"));
    ASSERT_FALSE(second.isEmpty());
    TFormZvk4Main* w = Create({first});
    w->FormActivate();
    ASSERT_EQ(w->FileNameOpened(), first);

    TrecChorusModeParams& chorus = ChorusModeParams_Current();
    chorus.bEnable = true;
    chorus.PartNameForSolo = QStringLiteral("S");
    chorus.VelocityForNonSoloPart = 30;
    ApplicationOptions_Current().MakeBufferOptions.PartIndexOfSolo = 2;

    // A file that is not there changes nothing.
    EXPECT_FALSE(w->LoadFile(FDir.filePath(QStringLiteral("missing.zvkabc")), QString(), true, true, false));
    EXPECT_TRUE(chorus.bEnable);

    ASSERT_TRUE(w->Operation_OpenFile(second));
    EXPECT_EQ(w->FileNameOpened(), second);
    EXPECT_FALSE(chorus.bEnable);
    EXPECT_TRUE(chorus.PartNameForSolo.isEmpty());
    // Opening a document keeps the velocity, unlike start-up, which sets it to 45.
    EXPECT_EQ(chorus.VelocityForNonSoloPart, 30);
    EXPECT_EQ(ApplicationOptions_Current().MakeBufferOptions.PartIndexOfSolo, -1);
}
