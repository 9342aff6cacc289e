#pragma once

#include "foundation/TrecApplicationOptions_Play.h"
#include "playback/output/IZvk4SoundOutput.h"

#include <memory>
#include <mutex>

class TQXDirectMusic;

// The second synthesiser output (TQXDirectMusic) behind the engine's output interface, set up
// from the play options' DirectMusic record.
class TZvk4SoundOutput_DirectMusic : public IZvk4SoundOutput
{
public:
    // ANoAudioDriver: the port plays to no sound output and is rendered on demand
    // (RenderFrames), for tests and offline rendering.
    explicit TZvk4SoundOutput_DirectMusic(const TrecApplicationOptions_DirectMusic& AOptions,
                                          bool ANoAudioDriver = false);
    ~TZvk4SoundOutput_DirectMusic() override;
    TZvk4SoundOutput_DirectMusic(const TZvk4SoundOutput_DirectMusic&) = delete;
    TZvk4SoundOutput_DirectMusic& operator=(const TZvk4SoundOutput_DirectMusic&) = delete;

    // Makes the output and opens its default port with the options' reverb, volume and
    // latency and the General MIDI instruments. False when the output was made already, the
    // port does not open or the instruments do not load; no failure text.
    bool Open(QString& AFailureText) override;
    void Close() override;
    QString DeviceNameOpened() const override;

    void NoteOn(int ACh, int ANote, int AVelocity) override;
    void NoteOff(int ACh, int ANote) override;
    void ChangeProgram(int ACh, int AProgram) override;
    void MuteChannel(int ACh) override;
    void SilenceChannelForPlay(int ACh) override;
    void InitChannelVolume(int ACh) override;
    void SendShortMsg(std::uint8_t AStatus, std::uint8_t AData1, std::uint8_t AData2) override;
    void SetChannelStates(const TUsefulChannelStatus_AllChannel& AStates) override;

    // Write latency and period from the options' LatencyType (1: 30 and 15 ms, 2: 20 and
    // 10 ms, otherwise 60 and 20 ms); the flag does not change the choice.
    void SetDirectMusicLatency(bool bForMakeMp4);
    // Without an audio driver: the next AFrames frames as interleaved stereo floats.
    bool RenderFrames(float* AStereo, int AFrames);
    // The output while open (for reading its state back); nullptr otherwise.
    const TQXDirectMusic* DirectMusic() const;

private:
    void SetLatencyLocked();
    // AWork(output, channel) under the lock, for a channel 0..15 while the output is open.
    template <class TWork>
    void OnChannel(int ACh, TWork AWork);

    TrecApplicationOptions_DirectMusic FOptions;
    bool FNoAudioDriver = false;
    QString FDeviceNameOpened;
    std::unique_ptr<TQXDirectMusic> FDirectMusic;
    mutable std::mutex FMutex;
};
