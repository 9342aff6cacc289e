/*
 * Makes the RtMidi input client and passes its messages from a static callback on to the
 * std::function the owner set.
 */
#include "platform/TMidiInputPort.h"

#include <RtMidi.h>

TMidiInputPort::TMidiInputPort(TMidiPortApi AApi, const QString& AClientName, const QString& AOwnPortName)
    : TMidiPort(AApi, AClientName, AOwnPortName)
{
}

TMidiInputPort::~TMidiInputPort()
{
    // Must run here, while FIn still exists; the base destructor closes nothing.
    ClosePort();
    // The client's thread ends with it; no message arrives after this.
    FIn.reset();
}

RtMidi* TMidiInputPort::MakeClient(int ARtMidiApi, const std::string& AClientName)
{
    FIn = std::make_unique<RtMidiIn>(static_cast<RtMidi::Api>(ARtMidiApi), AClientName);
    // RtMidi drops system-exclusive, timing and active sensing messages unless told not to.
    FIn->ignoreTypes(false, false, false);
    FIn->setCallback(&TMidiInputPort::OnMessage, this);
    return FIn.get();
}

void TMidiInputPort::FreeClient()
{
    FIn.reset();
}

void TMidiInputPort::OnMessage(double, std::vector<unsigned char>* AMessage, void* AUserData)
{
    // RtMidi hands back the pointer given to setCallback.
    auto* port = static_cast<TMidiInputPort*>(AUserData);
    if (AMessage && !AMessage->empty() && port->FCallback)
        port->FCallback(AMessage->data(), AMessage->size());
}
