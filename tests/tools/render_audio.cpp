// Plays the first song of a ZVK-ABC file through the playback engine, its player and the
// SoundFont output on a simulated clock (no sound card) into a 44.1 kHz stereo WAV file:
//   soverse_render_audio FILE OUT.wav
// The song is built with the playback defaults, the metronome and count-in off. Prints the
// times in seconds of the melody channel's note-ons (rest and dash markers left out), one per line; the render time and the
// music's length go to stderr.

#include "foundation/TrecZvk5MakeBufferOptions.h"
#include "model/TZvk4SimpleBuffer.h"
#include "playback/MyUtilsHighTimer.h"
#include "playback/TMetronome.h"
#include "playback/TMidiBuffer.h"
#include "playback/TMidiPlay.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"
#include "playback/output/TZvk4SoundOutput_BassMidi.h"
#include "tests/support/LaidOutScore.h"
#include "tests/support/WavFile.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{

constexpr int cRate = 44100;
// Rendered per clock step; FluidSynth's own block.
constexpr int cBlock = 64;

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: soverse_render_audio FILE OUT.wav\n");
        return 2;
    }
    const QString File = QString::fromLocal8Bit(argv[1]);
    if (!QFile::exists(File))
    {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const TLaidOutScore Score(File, 96.0f);
    TZvk4SimpleBuffer* Model = Score.Model();
    if (!Model || Model->SectionInfo_GetCount() < 1)
    {
        std::fprintf(stderr, "the model could not be built\n");
        return 1;
    }

    // The clock counts rendered frames.
    std::int64_t Frames = 0;
    HighTimer_SetPerfCounter([&Frames] { return Frames; }, cRate);
    TZvk4SoundOutput_BassMidi* Output = nullptr;
    TZvk4Melody::SoundOutputFactory = [&Output](TZvk4SoundOutputKind AKind) -> std::unique_ptr<IZvk4SoundOutput> {
        if (AKind != sokBassMidi)
            return nullptr;
        auto o = std::make_unique<TZvk4SoundOutput_BassMidi>(true);
        Output = o.get();
        return o;
    };
    auto Engine = std::make_unique<TZvk4Melody>(true, false);
    if (!Output)
    {
        std::fprintf(stderr, "no SoundFont output: %s\n", qPrintable(Engine->OpenFailureText()));
        return 1;
    }
    gZvk4Melody = Engine.get();

    TrecZvk5MakeBufferOptions Options;
    Options.SetToDefault();
    Options.Metronome.bEnable = false;
    Options.Metronome.PrepareBeatMeasureCount = 0;
    QList<TQXRange> Order;
    TrecZvk4Melody_PlayInfo_AboutSong_InitParams Params;
    if (!Model->Melody_MakeBuffer_ForAnySong(0, Options, Order, Params))
    {
        std::fprintf(stderr, "the song's buffer could not be made\n");
        gZvk4Melody = nullptr;
        return 1;
    }
    Model->Melody_UpdateBuffer();

    const TMidiBuffer* Buffer = Engine->MidiBuffer();
    for (const TMidiEventType& e : Buffer->TrackEventList.ChannelEvent[0])
    {
        int ch = 0, Pitch = 0;
        if (e.IsNoteOn_Detail(ch, Pitch) && !e.IsRest())
            std::printf("%.4f\n", double(e.time) / 1000.0);
    }

    QElapsedTimer Timer;
    Timer.start();
    std::vector<float> Sound;
    bool bOK = Engine->ProcessBeforePlayOn() && GlobalMetronome;
    if (bOK)
    {
        Engine->MidiPlay()->SetPlayOn(true);
        // To the buffer's end, then a second for the last notes to die away.
        std::int64_t TailFrames = cRate;
        while (bOK && TailFrames > 0)
        {
            if (GlobalMetronome->Start())
                GlobalMetronome->Tick();
            else
                TailFrames -= cBlock;
            const std::size_t At = Sound.size();
            Sound.resize(At + 2 * cBlock);
            bOK = Output->RenderFrames(Sound.data() + At, cBlock);
            Frames += cBlock;
        }
        Engine->ProcessAfterPlayOff();
    }
    const qint64 Render_ms = Timer.elapsed();
    gZvk4Melody = nullptr;
    Engine.reset();
    TZvk4Melody::SoundOutputFactory = nullptr;
    HighTimer_SetPerfCounter({}, 0);
    if (!bOK)
    {
        std::fprintf(stderr, "the buffer could not be played\n");
        return 1;
    }
    if (!WriteWav16(QString::fromLocal8Bit(argv[2]), Sound, cRate))
    {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    std::fprintf(stderr, "rendered %.2f s of sound in %lld ms\n", double(Sound.size() / 2) / cRate,
                 static_cast<long long>(Render_ms));
    return 0;
}
