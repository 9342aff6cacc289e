// Plays the first song of a ZVK-ABC file through the playback engine, its player and the
// SoundFont output on a simulated clock (no sound card) into a 44.1 kHz stereo WAV file:
//   soverse_render_audio FILE OUT.wav [FONT.sf2]
// The song is built with the playback defaults, the metronome and count-in off; FONT.sf2 takes the
// built-in General MIDI bank's place. Prints the times in seconds of the melody channel's
// note-ons (rest and dash markers left out), one per line; the render time, the music's length,
// its level (peak and RMS in dBFS, before the file's 16 bits) and what the limiter did go to
// stderr. A SoundFont that does not load ends it with exit code 1 and the output's text.

#include "foundation/TrecZvk5MakeBufferOptions.h"
#include "model/TZvk4SimpleBuffer.h"
#include "playback/MyUtilsHighTimer.h"
#include "playback/TMetronome.h"
#include "playback/TMidiBuffer.h"
#include "playback/TMidiPlay.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"
#include "playback/output/MyUtilsBassMidi.h"
#include "playback/output/TZvk4SoundOutput_BassMidi.h"
#include "platform/TZvkFluidSynth.h"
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

// The SoundFont output on a font file of the caller's instead of the built-in bank.
class TFontFileOutput : public TZvk4SoundOutput_BassMidi
{
public:
    explicit TFontFileOutput(QString AFontFile) : TZvk4SoundOutput_BassMidi(true), FFontFile(std::move(AFontFile)) {}
    bool Open(QString& AFailureText) override
    {
        // No sound output; the named file only.
        return BassMidi_Init(0, 0, FFontFile, AFailureText, QString());
    }

private:
    QString FFontFile;
};

double dBFS(double AValue) { return AValue > 0.0 ? 20.0 * std::log10(AValue) : -999.0; }

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    if (argc != 3 && argc != 4)
    {
        std::fprintf(stderr, "usage: soverse_render_audio FILE OUT.wav [FONT.sf2]\n");
        return 2;
    }
    const QString FontFile = argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString();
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
    TZvk4Melody::SoundOutputFactory = [&FontFile](TZvk4SoundOutputKind AKind) -> std::unique_ptr<IZvk4SoundOutput> {
        if (AKind != sokBassMidi)
            return nullptr;
        if (!FontFile.isEmpty())
            return std::make_unique<TFontFileOutput>(FontFile);
        return std::make_unique<TZvk4SoundOutput_BassMidi>(true);
    };
    auto Engine = std::make_unique<TZvk4Melody>(true, false);
    // The engine keeps the output that opened and frees one that failed.
    auto* Output = dynamic_cast<TZvk4SoundOutput_BassMidi*>(Engine->SoundOutput());
    if (!Output)
    {
        std::fprintf(stderr, "no SoundFont output: %s\n", qPrintable(Engine->OpenFailureText()));
        Engine.reset();
        TZvk4Melody::SoundOutputFactory = nullptr;
        HighTimer_SetPerfCounter({}, 0);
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
    float LeastGain = 1.0f;
    std::int64_t LimitedFrames = 0;
    BassMidi_ReadSynth([&](const TZvkFluidSynth& s) {
        LeastGain = s.Limiter().LeastGain();
        LimitedFrames = s.Limiter().LimitedFrames();
    });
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
    double Peak = 0.0, Sum = 0.0;
    for (float v : Sound)
    {
        Peak = std::max(Peak, double(std::fabs(v)));
        Sum += double(v) * v;
    }
    std::fprintf(stderr, "rendered %.2f s of sound in %lld ms\n", double(Sound.size() / 2) / cRate,
                 static_cast<long long>(Render_ms));
    std::fprintf(stderr, "peak %.2f dBFS, rms %.2f dBFS\n", dBFS(Peak),
                 dBFS(Sound.empty() ? 0.0 : std::sqrt(Sum / double(Sound.size()))));
    std::fprintf(stderr, "limited frames %lld, least gain %.2f dB\n", static_cast<long long>(LimitedFrames),
                 dBFS(LeastGain));
    return 0;
}
