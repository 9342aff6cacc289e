#pragma once

#include "platform/TMidiPortApi.h"
#include "playback/output/IZvk4SoundOutput.h"

#include <QStringList>

#include <memory>

class TMidiOut;

// The engine's output on a MIDI output device (TMidiOut): the device the list file names,
// put in Windows mode once open.
class TZvk4SoundOutput_MidiOut : public IZvk4SoundOutput
{
public:
    explicit TZvk4SoundOutput_MidiOut(TMidiPortApi AApi = mpaAlsaSequencer);
    ~TZvk4SoundOutput_MidiOut() override;

    // One line per output port, its name; "没有找到MIDI输出设备." alone when there is none.
    static QStringList GetAllMidioutDeviceList(TMidiPortApi AApi = mpaAlsaSequencer);

    // A new device object in place of an old one; false with its open message, the object
    // freed, when it did not open.
    bool Open(QString& AFailureText) override;
    void Close() override;
    QString DeviceNameOpened() const override { return FDeviceNameOpened; }

    void NoteOn(int ACh, int ANote, int AVelocity) override;
    void NoteOff(int ACh, int ANote) override;
    void ChangeProgram(int ACh, int AProgram) override;
    void MuteChannel(int ACh) override;
    void SilenceChannelForPlay(int ACh) override;
    void InitChannelVolume(int ACh) override;
    void SendShortMsg(std::uint8_t AStatus, std::uint8_t AData1, std::uint8_t AData2) override;
    void SetChannelStates(const TUsefulChannelStatus_AllChannel& AStates) override;

    // The device object while open; nullptr otherwise.
    TMidiOut* MidiOut() const { return FMidiOut.get(); }

private:
    TMidiPortApi FApi;
    std::unique_ptr<TMidiOut> FMidiOut;
    QString FDeviceNameOpened;
};
