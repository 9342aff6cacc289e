/*
 * Makes the RtMidi output client and sends whole messages through it, turning thrown and reported
 * failures alike into false.
 */
#include "platform/TMidiOutputPort.h"

#include <RtMidi.h>

TMidiOutputPort::TMidiOutputPort(TMidiPortApi AApi, const QString& AClientName, const QString& AOwnPortName)
    : TMidiPort(AApi, AClientName, AOwnPortName)
{
}

TMidiOutputPort::~TMidiOutputPort()
{
    // Closes while FOut still exists; the base destructor closes nothing.
    ClosePort();
}

RtMidi* TMidiOutputPort::MakeClient(int ARtMidiApi, const std::string& AClientName)
{
    FOut = std::make_unique<RtMidiOut>(static_cast<RtMidi::Api>(ARtMidiApi), AClientName);
    return FOut.get();
}

void TMidiOutputPort::FreeClient()
{
    FOut.reset();
}

bool TMidiOutputPort::Send(const std::uint8_t* ABytes, std::size_t ACount)
{
    // RtMidi's JACK service waits for room that never comes on a closed port.
    if (!IsOpen() || ACount == 0)
        return false;
    // Clears the failure flag, so the result below speaks for this message alone.
    BeginCall();
    try {
        FOut->sendMessage(ABytes, ACount);
    } catch (const RtMidiError& e) {
        return Fail(mpfError, QString::fromStdString(e.getMessage()));
    }
    return !CallFailed();
}
