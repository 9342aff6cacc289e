#pragma once

#include "platform/TMidiPort.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class RtMidiOut;

// A MIDI output client: lists the ports that take MIDI in (synthesisers, other programs'
// inputs), connects to one and sends it whole messages.
class TMidiOutputPort : public TMidiPort
{
public:
    explicit TMidiOutputPort(TMidiPortApi AApi, const QString& AClientName = QStringLiteral("SoVerse"),
                             const QString& AOwnPortName = QStringLiteral("SoVerse Out"));
    ~TMidiOutputPort() override;

    // Sends one complete message (a channel message, a system message or a whole
    // system-exclusive one) as it is; false while closed or when the service refuses it
    // (LastErrorText tells why). Allocates nothing.
    bool Send(const std::uint8_t* ABytes, std::size_t ACount);

protected:
    RtMidi* MakeClient(int ARtMidiApi, const std::string& AClientName) override;
    void FreeClient() override;

private:
    std::unique_ptr<RtMidiOut> FOut;
};
