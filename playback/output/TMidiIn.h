#pragma once

#include "platform/TMidiPortApi.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class TMidiInputPort;

using TOnMidiInEventType = std::function<void(std::uint8_t Status, std::uint8_t data1, std::uint8_t data2)>;
// Every message as it arrived, system ones included.
using TOnMidiInMessageEventType = std::function<void(const QByteArray& AMessage)>;

// Listens to one MIDI input port of the system's MIDI service (device number n is port n of
// its list of input ports) or to a virtual port of its own, and hands note, controller,
// program-change and pitch-bend messages to OnMidiIn on the thread it lives on (the interface
// thread). The service's thread only queues each message there; messages keep their order.
// Messages flow between Start and Reset or Close.
class TMidiIn : public QObject
{
public:
    // Device names kept at creation; ports beyond are counted but not recorded.
    static constexpr int cMaxRecordedDevices = 16;

    // Counts and records the input ports. AApi is the ALSA sequencer in the program.
    explicit TMidiIn(TMidiPortApi AApi = mpaAlsaSequencer, QObject* AParent = nullptr);
    ~TMidiIn() override;

    // The names recorded at creation, in device order.
    QStringList GetDevNameList() const { return FDeviceCaps; }
    int DeviceCount() const { return FDeviceCount; }
    int DevID() const { return FDevID; }

    // Closes an open port, then opens device DevNum; a negative number leaves it closed
    // without a message. False with MessageForOpen() set when it did not open.
    bool Open(int DevNum);
    // Closes an open port, then offers a virtual port named APortName for others to connect to.
    bool OpenVirtual(const QString& APortName);
    void Start();
    void Reset();
    void Close();
    bool IsOpen() const;

    QString MessageForOpen() const { return FMessageForOpen; }
    // The MIDI service's text of the last failure.
    QString LastErrorText() const;

    TOnMidiInEventType OnMidiIn;
    // Sees every message before the status filter, on the same thread.
    TOnMidiInMessageEventType OnMidiInMessage;
    bool bMessageForOpenMidiShowed = false;
    std::int32_t LastResult = 0;

private:
    // On the service's thread.
    void Received(const std::uint8_t* ABytes, std::size_t ACount);
    // On the interface thread.
    void Deliver(const QByteArray& AMessage);

    std::unique_ptr<TMidiInputPort> FPort;
    QString FMessageForOpen;
    QStringList FDeviceCaps;
    std::int32_t FDeviceCount = 0;
    std::int32_t FDevID = -1;
    std::atomic<bool> FStarted = false;
};
