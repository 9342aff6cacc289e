#pragma once

#include "playback/TUsefulChannelStatus.h"

#include <QString>

#include <cstdint>

// One sound output as the playback engine drives it: the SoundFont synthesiser, the second
// synthesiser with reverb, a MIDI output port, or a recording output in tests. Every call may
// come from the interface thread or from the metronome test's thread; an output serialises each
// send with its own state. A call on an output that is not open does nothing.
class IZvk4SoundOutput
{
public:
    virtual ~IZvk4SoundOutput() = default;

    // Opens the output; false with the failing step's text in AFailureText.
    virtual bool Open(QString& AFailureText) = 0;
    // Releases the output; later calls do nothing.
    virtual void Close() = 0;
    // "BassMidi", "DirectMusic" or the opened MIDI port's name.
    virtual QString DeviceNameOpened() const = 0;

    virtual void NoteOn(int ACh, int ANote, int AVelocity) = 0;
    virtual void NoteOff(int ACh, int ANote) = 0;
    virtual void ChangeProgram(int ACh, int AProgram) = 0;
    // Every sounding note off and the controllers reset.
    virtual void MuteChannel(int ACh) = 0;
    // Silence and reset before a play.
    virtual void SilenceChannelForPlay(int ACh) = 0;
    // Channel volume 100 and expression 127.
    virtual void InitChannelVolume(int ACh) = 0;
    // A buffer event while playing.
    virtual void SendShortMsg(std::uint8_t AStatus, std::uint8_t AData1, std::uint8_t AData2) = 0;
    // The sixteen channel states after a jump.
    virtual void SetChannelStates(const TUsefulChannelStatus_AllChannel& AStates) = 0;
    // Whether an output that opened has since lost its sound device (its audio server went
    // away): it plays on without sound.
    virtual bool AudioLost() const { return false; }
};
