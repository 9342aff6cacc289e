#pragma once

#include "platform/TMidiPortApi.h"
#include "platform/TMidiPortFailure.h"

#include <QString>
#include <QStringList>

#include <string>

class RtMidi;

// One MIDI client of the system's MIDI service over RtMidi, with at most one port of its own,
// either connected to another client's port (chosen by its number in the list) or virtual
// (others connect to it). The client is made on first use. RtMidi's failures, thrown or
// reported to its error callback, end the call with false, a failure kind and RtMidi's text,
// and are not printed (RtMidi still prints a JACK client that cannot reach its server while
// it is made, before any callback can be set). Not thread-safe: the owner serialises the calls.
class TMidiPort
{
public:
    virtual ~TMidiPort();
    TMidiPort(const TMidiPort&) = delete;
    TMidiPort& operator=(const TMidiPort&) = delete;

    TMidiPortApi Api() const { return FApi; }

    // The names of the ports this client can connect to, in the service's order.
    bool ListPorts(QStringList& ANames, QString& AFailureText);
    // Connects this client's port to port AIndex of the list (closing an open one first).
    bool OpenPort(int AIndex, QString& AFailureText);
    // Makes a port others can connect to, named APortName (closing an open one first).
    bool OpenVirtualPort(const QString& APortName, QString& AFailureText);
    void ClosePort();
    bool IsOpen() const { return FOpen; }
    // The connected port's name, or the virtual port's own name; empty while closed.
    QString OpenedPortName() const { return FOpenedPortName; }

    TMidiPortFailure LastFailure() const { return FLastFailure; }
    QString LastErrorText() const { return FLastErrorText; }

protected:
    TMidiPort(TMidiPortApi AApi, const QString& AClientName, const QString& AOwnPortName);

    // Makes the RtMidi client (RtMidi throws RtMidiError when it cannot); the subclass owns it.
    virtual RtMidi* MakeClient(int ARtMidiApi, const std::string& AClientName) = 0;
    // Releases the client made by MakeClient.
    virtual void FreeClient() = 0;
    // Called after a port opened or before it closes.
    virtual void AfterOpen() {}
    virtual void BeforeClose() {}

    // The client, made when missing; nullptr after a failure (recorded).
    RtMidi* Client();
    // Starts a call: clears what RtMidi may report during it.
    void BeginCall() { FCallFailed = false; }
    // True when RtMidi reported a failure since BeginCall.
    bool CallFailed() const { return FCallFailed; }
    bool Fail(TMidiPortFailure AFailure, const QString& AText);

private:
    friend class TMidiPortErrorSink;
    bool Finish(bool AOk, QString& AFailureText);

    TMidiPortApi FApi;
    QString FClientName;
    QString FOwnPortName;
    RtMidi* FClient = nullptr;
    bool FOpen = false;
    bool FCallFailed = false;
    QString FOpenedPortName;
    TMidiPortFailure FLastFailure = mpfNone;
    QString FLastErrorText;
};
