#pragma once

#include "platform/TZvkPeakLimiter.h"

#include <QString>
#include <QVector>

#include <fluidsynth/types.h>

#include <atomic>
#include <cstdint>

// Our layer over FluidSynth: one synthesiser of 16 MIDI channels with its settings, the
// SoundFonts loaded into it and, when asked, an audio driver that plays it: PulseAudio, else
// ALSA, else JACK when a JACK server already runs (one is never started). Without an audio
// driver the owner renders the synthesiser into buffers on demand. Either way the sound passes
// our peak limiter (TZvkPeakLimiter), so a busy piece never clips. FluidSynth's own log goes to
// the logging category "soverse.fluidsynth" (off unless enabled), never to the console.
// FluidSynth serialises the calls into one synthesiser; owners serialise their own state.
class TZvkFluidSynth
{
public:
    // FluidSynth's reverb: room size 0..1, damping 0..1, width 0..100, level 0..1.
    struct TReverb
    {
        double RoomSize = 0.0;
        double Damping = 0.0;
        double Width = 0.0;
        double Level = 0.0;
    };
    // One preset of a loaded SoundFont (bank 128 holds the drum kits).
    struct TPreset
    {
        int Bank = 0;
        int Program = 0;
        QString Name;
    };

    // FluidSynth's own default gain.
    static constexpr float cDefaultGain = 0.2f;

    TZvkFluidSynth();
    ~TZvkFluidSynth();
    TZvkFluidSynth(const TZvkFluidSynth&) = delete;
    TZvkFluidSynth& operator=(const TZvkFluidSynth&) = delete;

    // The settings: sample rate, the audio driver's period in frames and its count of periods;
    // the SoundFonts' samples are not pinned in memory. False (nothing kept) when FluidSynth
    // refuses a value or settings already exist.
    bool CreateSettings(double ASampleRate, int APeriodSize, int APeriodCount);
    // The synthesiser over the settings; false without settings, when one exists already or
    // when FluidSynth fails.
    bool CreateSynth();
    bool HasSettings() const { return FSettings != nullptr; }
    bool HasSynth() const { return FSynth != nullptr; }
    // The audio driver, the synthesiser (with its SoundFonts) and the settings, in that order.
    void Destroy();

    double SampleRate() const;
    int PeriodSize() const;
    int PeriodCount() const;
    // New period values for the audio driver; a running driver restarts with them. False when
    // FluidSynth refuses a value (nothing changed) or the driver does not restart.
    bool SetPeriods(int APeriodSize, int APeriodCount);

    // The font's id (1 or more), or -1 when the file cannot be loaded. With AResetPrograms every
    // channel takes its program from the fonts again.
    int LoadSoundFont(const QString& AFileName, bool AResetPrograms);
    bool UnloadSoundFont(int AFontId, bool AResetPrograms);
    // Every channel takes its bank and program from the fonts loaded (drums on channel 10).
    bool ResetPrograms();
    // The presets of a loaded font, in FluidSynth's order (by bank, then program).
    QVector<TPreset> Presets(int AFontId) const;

    // Starts the first audio driver that opens; true when one runs.
    bool StartAudio();
    void StopAudio();
    bool AudioRunning() const { return FDriver != nullptr; }
    // A started driver that has asked for no sound for AStall_ms, or whose rendering failed: its
    // server went away (a driver asks every period, silence included, while it works).
    bool AudioStalled(int AStall_ms) const;
    // "pulseaudio", "alsa" or "jack"; empty without a driver.
    QString AudioDriverName() const { return FDriverName; }
    // The next AFrames frames as interleaved stereo floats, through the limiter; only without an
    // audio driver.
    bool Render(float* AStereo, int AFrames);
    // The limiter of the sound rendered or played (read it while no driver runs).
    const TZvkPeakLimiter& Limiter() const { return FLimiter; }

    // Raw MIDI bytes: one or more channel messages, running status allowed; system messages and
    // incomplete ones are not taken. The count of messages processed.
    int SendMidiBytes(const std::uint8_t* AData, int ACount);
    // Channel messages; false without a synthesiser or for values outside their MIDI range. A
    // note-on of velocity 0 releases the note.
    bool NoteOn(int ACh, int AKey, int AVelocity);
    bool NoteOff(int ACh, int AKey);
    bool ControlChange(int ACh, int AController, int AValue);
    bool ProgramChange(int ACh, int AProgram);
    bool ChannelPressure(int ACh, int AValue);
    bool KeyPressure(int ACh, int AKey, int AValue);
    // 0..16383, 8192 the centre.
    bool PitchBend(int ACh, int AValue);

    // The channel's bank and program; false without a synthesiser or for a bad channel.
    bool GetProgram(int ACh, int& ABank, int& AProgram) const;
    // The controller's value; -1 without a synthesiser or for bad numbers.
    int Controller(int ACh, int AController) const;
    int ActiveVoiceCount() const;

    bool SetReverb(const TReverb& AReverb);
    TReverb Reverb() const;
    // The reverb that stands for a DirectX waves reverb: level from in-gain plus mix (dB),
    // room size from the reverb time (3,000 ms the largest), damping from the high-frequency
    // reverb-time ratio (a short high-frequency tail damps much).
    static TReverb ReverbFromWaves(float AInGain_dB, float AReverbMix_dB, float AReverbTime_ms,
                                   float AHighFreqRTRatio);
    // 0..10.
    void SetGain(float AGain);
    float Gain() const;

    // The least FluidSynth the calls need: 2.2 brought the reverb group calls, and another major
    // version is another interface.
    static constexpr int cLeastMajor = 2;
    static constexpr int cLeastMinor = 2;
    static bool VersionSupported(int AMajor, int AMinor);
    // Whether the FluidSynth the program runs with (fluid_version) is supported.
    static bool LibraryVersionMatches();
    // The General MIDI SoundFont the system provides (Debian's fluid-soundfont-gm), or empty.
    static QString FindGMSoundFont();
    // Whether a JACK server runs now (asked without starting one).
    static bool JackServerRunning();

private:
    // The driver's rendering: the synthesiser, then the limiter.
    static int DriverCallback(void* AData, int ALength, int AFxCount, float* AFx[], int AOutCount, float* AOut[]);

    fluid_settings_t* FSettings = nullptr;
    fluid_synth_t* FSynth = nullptr;
    fluid_audio_driver_t* FDriver = nullptr;
    QString FDriverName;
    TZvkPeakLimiter FLimiter;
    // Set by the driver's thread: the steady clock (ms) of its last call, and a failed render.
    std::atomic<std::int64_t> FLastCallback_ms{0};
    std::atomic<bool> FRenderFailed{false};
};
