#pragma once

#include "playback/output/IZvk4SoundOutput.h"

// The SoundFont output behind the engine's output interface. The synthesiser is the program's
// one SoundFont synthesiser (MyUtilsBassMidi), with the built-in General MIDI bank.
class TZvk4SoundOutput_BassMidi : public IZvk4SoundOutput
{
public:
    // ANoAudioDriver: the synthesiser plays to no sound output and is rendered on demand
    // (RenderFrames), for tests and offline rendering.
    explicit TZvk4SoundOutput_BassMidi(bool ANoAudioDriver = false);
    ~TZvk4SoundOutput_BassMidi() override;
    TZvk4SoundOutput_BassMidi(const TZvk4SoundOutput_BassMidi&) = delete;
    TZvk4SoundOutput_BassMidi& operator=(const TZvk4SoundOutput_BassMidi&) = delete;

    // Whether the synthesiser started; otherwise the failing step's text.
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
    // Per channel: volume, expression and program.
    void SetChannelStates(const TUsefulChannelStatus_AllChannel& AStates) override;
    bool AudioLost() const override;

    // Without an audio driver: the next AFrames frames as interleaved stereo floats.
    bool RenderFrames(float* AStereo, int AFrames);

private:
    bool FNoAudioDriver = false;
    bool FOpened = false;
    QString FDeviceNameOpened;
};
