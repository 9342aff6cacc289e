/*
 * Wraps RtMidi calls so that listing and opening ports end in a plain true or false. BeginCall
 * clears the failure flag, Client makes the RtMidi client if there is none, the RtMidi calls run
 * in a try block, and Finish turns the flag into the result and the text. Failures come thrown or
 * through the error sink, and both end in Fail, so the flag has to be looked at even when nothing
 * was thrown. The subclass owns the client; FClient only points to it.
 */
#include "platform/TMidiPort.h"

#include <RtMidi.h>

#include <QFileInfo>

// Receives what RtMidi reports instead of printing or throwing it.
class TMidiPortErrorSink
{
public:
    static void OnError(RtMidiError::Type AType, const std::string& AText, void* AUserData)
    {
        TMidiPortFailure failure = mpfError;
        switch (AType)
        {
        case RtMidiError::DEBUG_WARNING:
            // A debug warning is no failure, so the flag stays clear and the call may still
            // succeed.
            return;
        case RtMidiError::INVALID_DEVICE:
        case RtMidiError::INVALID_PARAMETER:
            failure = mpfBadPort;
            break;
        case RtMidiError::DRIVER_ERROR:
        case RtMidiError::NO_DEVICES_FOUND:
            failure = mpfNoDriver;
            break;
        default:
            break;
        }
        auto* port = static_cast<TMidiPort*>(AUserData);
        // The first report of a call tells what went wrong; later ones follow from it.
        if (!port->FCallFailed)
            port->Fail(failure, QString::fromStdString(AText));
    }
};

TMidiPort::TMidiPort(TMidiPortApi AApi, const QString& AClientName, const QString& AOwnPortName)
    : FApi(AApi), FClientName(AClientName), FOwnPortName(AOwnPortName)
{
}

TMidiPort::~TMidiPort() = default;

bool TMidiPort::Fail(TMidiPortFailure AFailure, const QString& AText)
{
    FCallFailed = true;
    FLastFailure = AFailure;
    FLastErrorText = AText;
    // Returns false so that a caller can record a failure and return it in one statement, as
    // TMidiOutputPort::Send does.
    return false;
}

bool TMidiPort::Finish(bool AOk, QString& AFailureText)
{
    // The flag outweighs AOk: ListPorts passes true even after a failure and relies on this test.
    if (AOk && !FCallFailed) {
        FLastFailure = mpfNone;
        FLastErrorText.clear();
        return true;
    }
    // Covers a false result that nobody recorded, such as the empty port name in OpenPort, so the
    // caller still gets a text.
    if (!FCallFailed)
        Fail(mpfError, QStringLiteral("MIDI port call failed"));
    AFailureText = FLastErrorText;
    return false;
}

RtMidi* TMidiPort::Client()
{
    if (FClient)
        return FClient;
    // Without the sequencer device the ALSA library prints its own complaint; spare it.
    if (FApi == mpaAlsaSequencer && !QFileInfo::exists(QStringLiteral("/dev/snd/seq"))) {
        Fail(mpfNoDriver, QStringLiteral("No ALSA sequencer: /dev/snd/seq is missing"));
        return nullptr;
    }
    const int api = FApi == mpaJack ? RtMidi::UNIX_JACK : RtMidi::LINUX_ALSA;
    try {
        FClient = MakeClient(api, FClientName.toStdString());
    } catch (const RtMidiError& e) {
        // Leaves no half-made client behind, so the next call tries again from the start.
        FreeClient();
        FClient = nullptr;
        Fail(e.getType() == RtMidiError::DRIVER_ERROR ? mpfNoDriver : mpfError, QString::fromStdString(e.getMessage()));
        return nullptr;
    }
    // From here on RtMidi reports its errors to the sink instead of throwing them.
    FClient->setErrorCallback(&TMidiPortErrorSink::OnError, this);
    return FClient;
}

bool TMidiPort::ListPorts(QStringList& ANames, QString& AFailureText)
{
    ANames.clear();
    BeginCall();
    RtMidi* client = Client();
    if (!client)
        return Finish(false, AFailureText);
    try {
        const unsigned count = client->getPortCount();
        // Stops at the first failed name; the names read before it stay in ANames although the
        // result is false.
        for (unsigned i = 0; i < count && !FCallFailed; ++i)
            ANames.append(QString::fromStdString(client->getPortName(i)));
    } catch (const RtMidiError& e) {
        Fail(mpfError, QString::fromStdString(e.getMessage()));
    }
    return Finish(true, AFailureText);
}

bool TMidiPort::OpenPort(int AIndex, QString& AFailureText)
{
    // Comes before BeginCall, so a failure while closing the old port does not count against the
    // new one.
    ClosePort();
    BeginCall();
    RtMidi* client = Client();
    if (!client)
        return Finish(false, AFailureText);
    try {
        // RtMidi's JACK service connects to an empty name rather than fail: check first.
        const unsigned count = client->getPortCount();
        if (FCallFailed)
            return Finish(false, AFailureText);
        // With 2 ports, 0 and 1 pass, while -1 and 2 fail.
        if (AIndex < 0 || unsigned(AIndex) >= count) {
            Fail(mpfBadPort, QStringLiteral("No MIDI port number %1 (%2 ports)").arg(AIndex).arg(count));
            return Finish(false, AFailureText);
        }
        const QString name = QString::fromStdString(client->getPortName(unsigned(AIndex)));
        if (FCallFailed || name.isEmpty())
            return Finish(false, AFailureText);
        client->openPort(unsigned(AIndex), FOwnPortName.toStdString());
        if (FCallFailed || !client->isPortOpen()) {
            // Closes the client directly: FOpen is not set yet, so ClosePort would return without
            // doing anything.
            client->closePort();
            return Finish(false, AFailureText);
        }
        FOpen = true;
        FOpenedPortName = name;
    } catch (const RtMidiError& e) {
        Fail(mpfError, QString::fromStdString(e.getMessage()));
        return Finish(false, AFailureText);
    }
    AfterOpen();
    return Finish(true, AFailureText);
}

bool TMidiPort::OpenVirtualPort(const QString& APortName, QString& AFailureText)
{
    ClosePort();
    BeginCall();
    RtMidi* client = Client();
    if (!client)
        return Finish(false, AFailureText);
    try {
        client->openVirtualPort(APortName.toStdString());
    } catch (const RtMidiError& e) {
        Fail(mpfError, QString::fromStdString(e.getMessage()));
    }
    if (FCallFailed) {
        client->closePort();
        return Finish(false, AFailureText);
    }
    FOpen = true;
    FOpenedPortName = APortName;
    AfterOpen();
    return Finish(true, AFailureText);
}

void TMidiPort::ClosePort()
{
    if (!FOpen)
        return;
    // The hook runs while IsOpen is still true, so an override can still use the port.
    BeforeClose();
    BeginCall();
    try {
        FClient->closePort();
    } catch (const RtMidiError& e) {
        Fail(mpfError, QString::fromStdString(e.getMessage()));
    }
    // The port counts as closed even when RtMidi failed to close it.
    FOpen = false;
    FOpenedPortName.clear();
}
