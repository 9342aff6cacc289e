#pragma once

#include "platform/TMidiPort.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

class RtMidiIn;

// Receives one whole message: its bytes and their count. Runs on the MIDI service's thread.
using TMidiInputPortCallback = std::function<void(const std::uint8_t* ABytes, std::size_t ACount)>;

// A MIDI input client: lists the ports that send MIDI out (keyboards, other programs'
// outputs), connects to one or offers a virtual port, and hands every message it receives,
// system-exclusive, timing and active sensing included, to the callback on the service's own
// thread. The callback is set before a port opens.
class TMidiInputPort : public TMidiPort
{
public:
    explicit TMidiInputPort(TMidiPortApi AApi, const QString& AClientName = QStringLiteral("SoVerse"),
                            const QString& AOwnPortName = QStringLiteral("SoVerse In"));
    ~TMidiInputPort() override;

    void SetCallback(TMidiInputPortCallback ACallback) { FCallback = std::move(ACallback); }

protected:
    RtMidi* MakeClient(int ARtMidiApi, const std::string& AClientName) override;
    void FreeClient() override;

private:
    static void OnMessage(double ATimeStamp, std::vector<unsigned char>* AMessage, void* AUserData);

    TMidiInputPortCallback FCallback;
    std::unique_ptr<RtMidiIn> FIn;
};
