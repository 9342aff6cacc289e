// The SoundFont output without an audio driver behind the engine: a scale played by the
// engine's player on a clock that advances with each rendered block, written as a WAV file and
// analysed by aubio.

#include "playback/MyUtilsHighTimer.h"
#include "playback/TMetronome.h"
#include "playback/TMidiBufferInitStatus.h"
#include "playback/engine/TZvk4Melody.h"
#include "playback/output/TZvk4SoundOutput_BassMidi.h"
#include "tests/support/WavFile.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{

constexpr int cRate = 44100;
// Rendered per clock step; FluidSynth's own block.
constexpr int cBlock = 64;
const int cScale[] = {60, 62, 64, 65, 67, 69, 71, 72};

// A quarter rest, then the C major scale in quarter notes at 120 BPM on program 0 (part 0),
// through the engine's add operations.
void MakeScale(TZvk4Melody& AEngine)
{
    AEngine.InitializeBeforeMakeBuffer();
    AEngine.InitBuffer(TMidiBufferInitStatus());
    AEngine.SetNoteVelocity(100);
    AEngine.AddRest_PartIndex(0, 0.0f, 1.0f, -1);
    for (int i = 0; i < 8; ++i)
        AEngine.AddNote_PartIndex(0, cScale[i], 1.0f + float(i), 1.0f, i);
    AEngine.UpdateBuffer();
}

// The tool's lines of numbers.
QList<QByteArray> RunTool(const QString& ATool, const QStringList& AArgs, QString& AError)
{
    const QString Program = QStandardPaths::findExecutable(ATool);
    if (Program.isEmpty())
    {
        AError = ATool + QStringLiteral(" is not installed (scripts/setup.sh installs aubio-tools)");
        return {};
    }
    QProcess p;
    p.start(Program, AArgs);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    {
        AError = ATool + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return {};
    }
    QList<QByteArray> Lines;
    for (const QByteArray& Line : p.readAllStandardOutput().split('\n'))
        if (!Line.trimmed().isEmpty())
            Lines << Line.trimmed();
    return Lines;
}

class SoundFontRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HighTimer_SetPerfCounter([this] { return Frames; }, cRate);
        TZvk4Melody::SoundOutputFactory = [this](TZvk4SoundOutputKind AKind) -> std::unique_ptr<IZvk4SoundOutput> {
            if (AKind != sokBassMidi)
                return nullptr;
            auto o = std::make_unique<TZvk4SoundOutput_BassMidi>(true);
            Output = o.get();
            return o;
        };
        Engine = std::make_unique<TZvk4Melody>(true, false);
        ASSERT_NE(Engine->SoundOutput(), nullptr) << Engine->OpenFailureText().toStdString();
    }
    void TearDown() override
    {
        Engine.reset();
        TZvk4Melody::SoundOutputFactory = nullptr;
        HighTimer_SetPerfCounter({}, 0);
    }

    // Plays the engine's buffer with the engine's player to its end, then a second more; each
    // clock step renders one block.
    std::vector<float> Play()
    {
        std::vector<float> Sound;
        if (!Engine->ProcessBeforePlayOn() || !GlobalMetronome)
            return Sound;
        Engine->MidiPlay()->SetPlayOn(true);
        std::int64_t TailFrames = cRate;
        while (TailFrames > 0)
        {
            if (GlobalMetronome->Start())
                GlobalMetronome->Tick();
            else
                TailFrames -= cBlock;
            const std::size_t At = Sound.size();
            Sound.resize(At + 2 * cBlock);
            EXPECT_TRUE(Output->RenderFrames(Sound.data() + At, cBlock));
            Frames += cBlock;
        }
        return Sound;
    }

    std::int64_t Frames = 0;
    TZvk4SoundOutput_BassMidi* Output = nullptr;
    std::unique_ptr<TZvk4Melody> Engine;
};

} // namespace

TEST_F(SoundFontRenderTest, AScaleSoundsEachNoteAtItsTime)
{
    MakeScale(*Engine);
    const std::vector<float> Sound = Play();
    ASSERT_GT(Sound.size(), std::size_t(2 * cRate * 4.5));

    double Sum = 0.0;
    float Peak = 0.0f, PeakBeforeFirstNote = 0.0f;
    const std::size_t FirstNote = std::size_t(2 * cRate / 2);
    for (std::size_t i = 0; i < Sound.size(); ++i)
    {
        Sum += double(Sound[i]) * Sound[i];
        Peak = std::max(Peak, std::abs(Sound[i]));
        if (i < FirstNote)
            PeakBeforeFirstNote = std::max(PeakBeforeFirstNote, std::abs(Sound[i]));
    }
    EXPECT_GT(std::sqrt(Sum / double(Sound.size())), 0.001);
    // Silent: every sample before the first note is 0 in the file (the reverb keeps a tiny
    // offset against denormals).
    EXPECT_LT(PeakBeforeFirstNote, 0.5f / 32768.0f);
    EXPECT_LT(Peak, 32767.0f / 32768.0f);

    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString Wav = Dir.filePath(QStringLiteral("scale.wav"));
    ASSERT_TRUE(WriteWav16(Wav, Sound, cRate));

    QString Error;
    const QList<QByteArray> Onsets = RunTool(QStringLiteral("aubioonset"), {QStringLiteral("-i"), Wav}, Error);
    ASSERT_TRUE(Error.isEmpty()) << Error.toStdString();
    ASSERT_EQ(Onsets.size(), 8) << Onsets.join(' ').toStdString();
    for (int i = 0; i < 8; ++i)
    {
        const double Late_ms = Onsets[i].toDouble() * 1000.0 - 500.0 * (i + 1);
        EXPECT_GE(Late_ms, 0.0) << "note " << i;
        EXPECT_LE(Late_ms, 15.0) << "note " << i;
    }

    // The pitches too: one note per step of the scale.
    const QList<QByteArray> Notes = RunTool(QStringLiteral("aubionotes"), {QStringLiteral("-i"), Wav}, Error);
    ASSERT_TRUE(Error.isEmpty()) << Error.toStdString();
    std::vector<int> Pitches;
    for (const QByteArray& Line : Notes)
    {
        const QList<QByteArray> Fields = Line.split('\t');
        if (Fields.size() == 3)
            Pitches.push_back(int(std::lround(Fields[0].toDouble())));
    }
    EXPECT_EQ(Pitches, std::vector<int>(std::begin(cScale), std::end(cScale)));
    if (HasFailure())
    {
        Dir.setAutoRemove(false);
        ADD_FAILURE() << "rendered sound kept in " << Wav.toStdString();
    }
}
