#pragma once

#include "platform/TMidiPortApi.h"
#include "playback/TMidiSystemMode.h"
#include "playback/TPatch.h"
#include "playback/TUsefulChannelStatus.h"
#include "playback/output/TMidiOutStatus.h"
#include "playback/output/TSenderTypeOfPutShortMsg.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class TMidiOutputPort;

// May change the message's bytes, or set Ignore to drop it.
using TBeforePutShortMsgProc = std::function<void(std::uint8_t& Status, std::uint8_t& data1, std::uint8_t& data2,
                                                  bool& Ignore, TSenderTypeOfPutShortMsg Sender)>;
// Receives the bytes as sent.
using TAfterPutShortMsgProc = std::function<void(std::uint8_t Status, std::uint8_t data1, std::uint8_t data2,
                                                 TSenderTypeOfPutShortMsg Sender)>;

// One MIDI output device: a port of the system's MIDI service. Device number n is port n of
// the service's list of output ports; the MIDI Mapper (-1) is the first port that is not the
// sequencer's "Midi Through" pass-through. The device is chosen at creation by the first line
// of the device list file and opened in GM mode. Every send is serialised with the update of
// the sounding-note table (one lock per output; the hooks may send through the same output
// from their thread) and allocates nothing. While closed every send does nothing and returns 0,
// but the table still follows PutShortMsg.
class TMidiOut
{
public:
    // Device names kept at creation; ports beyond are counted but not recorded.
    static constexpr int cMaxRecordedDevices = 16;

    // Counts and records the ports, then opens the device the list file names (writing the
    // file when it is missing) in GM mode. AApi is the ALSA sequencer in the program.
    explicit TMidiOut(TMidiPortApi AApi = mpaAlsaSequencer);
    ~TMidiOut();
    TMidiOut(const TMidiOut&) = delete;
    TMidiOut& operator=(const TMidiOut&) = delete;

    // "MidiDev.txt" in the data root.
    static QString _GetMidiOutDevListFileName();
    // Writes the names of the current output ports to the list file, one a line.
    bool CreateMidiOutDevListFile();

    int DevID() const { return FDevID; }
    // Opens device Value, clears the table and puts the device in the current system mode.
    void SetDevID(int Value);
    int DeviceCount() const { return FDevsNum; }
    // The names recorded at creation, in device order.
    const QStringList& Caps() const { return FCaps; }
    bool IsOpen() const;

    void OpenDevice(int n);
    void Close();
    int GetLastResult() const;
    // The MIDI service's text of the last failure.
    QString LastErrorText() const;

    std::uint32_t PutShortMsg(std::uint8_t Status, std::uint8_t Data1, std::uint8_t Data2,
                              TSenderTypeOfPutShortMsg Sender);
    // A note-on of velocity 0 becomes a note-off of velocity 64; no hooks.
    std::uint32_t PutShortMsgForControl(std::uint8_t Status, std::uint8_t Data1, std::uint8_t Data2);
    void NoteOn(std::uint8_t ChannelNum, std::uint8_t NoteIndex, std::uint8_t Velocity);
    void NoteOff(std::uint32_t ChannelNum, int NoteIndex);
    void ChangeProgramNum(std::uint8_t ChannelNum, std::uint8_t ProgramNum);
    void Controller(std::uint8_t ch, std::uint8_t AController, int value);
    void SetChannelVolume(std::uint8_t ch, std::uint8_t Value);
    void SetChannelExpression(std::uint8_t ch, std::uint8_t Value);
    void SetChannelPatch(std::uint8_t ch, const TPatch& Value);
    void ChannelAllSoundsOff(std::uint8_t ch);
    void ChannelResetController(std::uint8_t ch);
    void ResetControllers(std::uint8_t ch);
    void ResetControllers_AllChannel();
    void Reset();
    void ResetChannelVolume(std::uint8_t ch);
    // A note-off for every note-on of the channel still sounding, then the channel's table cleared.
    void MuteChannel(std::uint8_t ch);
    void ChangeChannelVolumeForControl(std::uint8_t ch, std::uint8_t Volume);
    void ChangeChannelExpressionForControl(std::uint8_t ch, std::uint8_t Expression);
    // Volume, bank MSB, bank LSB, program and expression of channels 0..15 in turn.
    void SetUsefulChannelStatus_AllChannel(const TUsefulChannelStatus_AllChannel* APStatus);
    void PutRPN(int ch, int ParamNum, int ParamValue);

    // One whole system-exclusive message; the bytes are copied out before the call returns.
    void PutLongMsg(const void* TheSysex, std::uint16_t msgLength);
    // The string's characters as bytes (codes 0..255), one message.
    void PutSysexWithString(const QString& SysexStr);

    TMidiSystemMode SystemMode() const { return FSystemMode; }
    void SetSystemMode(TMidiSystemMode Value);
    std::uint8_t MidiTotalVolume() const { return FMidiTotalVolume; }
    void SetMidiTotalVolume(std::uint8_t Value);
    std::int8_t TotalFineTune() const { return FTotalFineTune; }
    // Clamped to -100..100 cents.
    void SetTotalFineTune(int Value);
    bool PercussMode() const { return FPercussMode; }
    void SetPercussMode(bool Value) { FPercussMode = Value; }

    void SetBeforePutShortMsg(TBeforePutShortMsgProc Value);
    void SetAfterPutShortMsg(TAfterPutShortMsgProc Value);

    // A copy of the sounding-note table.
    TMidiOutStatus MidiOutStatus() const;

    QString DevNameOpened;
    bool MessageForOpenMidiShowed = false;
    // The failure text of the last open; empty when it opened.
    QString MessageForOpenMidi;

private:
    // Sends one short message as it is when open; the result code.
    std::uint32_t SendShort(std::uint8_t Status, std::uint8_t Data1, std::uint8_t Data2);
    std::uint32_t SendLong(const std::uint8_t* ABytes, std::size_t ACount);
    // Note-offs for every sounding note of every channel.
    void SilenceAllSounding();

    mutable std::recursive_mutex FLock;
    std::unique_ptr<TMidiOutputPort> FPort;
    TMidiOutStatus FMidiOutStatus;
    TBeforePutShortMsgProc FBeforePutShortMsg;
    TAfterPutShortMsgProc FAfterPutShortMsg;
    QStringList FCaps;
    bool FPercussMode = false;
    std::int32_t FDevID = -1;
    std::int32_t FDevsNum = 0;
    std::int32_t LastResult = 0;
    TMidiSystemMode FSystemMode = msmGM;
    std::uint8_t FMidiTotalVolume = 127;
    std::int8_t FTotalFineTune = 0;
};
