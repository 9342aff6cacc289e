/*
 * Takes messages from a port object that calls back on its own thread and hands them to the
 * owner's hooks on the thread this QObject lives on. Open or OpenVirtual readies the port, but
 * nothing is passed on until Start raises FStarted; Received drops what arrives earlier and posts
 * the rest as queued calls to Deliver. Close lowers the flag before closing the port, so each
 * successful open needs its own Start.
 */
#include "playback/output/TMidiIn.h"

#include "platform/TMidiInputPort.h"

#include <QMetaObject>

TMidiIn::TMidiIn(TMidiPortApi AApi, QObject* AParent)
    : QObject(AParent), FPort(std::make_unique<TMidiInputPort>(AApi))
{
    FPort->SetCallback([this](const std::uint8_t* ABytes, std::size_t ACount) { Received(ABytes, ACount); });
    QStringList names;
    QString failure;
    if (FPort->ListPorts(names, failure))
        FDeviceCount = int(names.size());
    // With 20 ports FDeviceCount is 20 and only the first 16 names are kept, so device 17 can
    // still be opened, but the failure text in Open then has no name to add.
    FDeviceCaps = names.mid(0, cMaxRecordedDevices);
}

TMidiIn::~TMidiIn()
{
    Close();
    // No message arrives once the port is gone; those queued die with the object.
    FPort.reset();
}

bool TMidiIn::Open(int DevNum)
{
    Close();
    FDevID = DevNum;
    if (DevNum < 0) {
        bMessageForOpenMidiShowed = true;
        FMessageForOpen.clear();
        return false;
    }
    bMessageForOpenMidiShowed = false;
    const QString name = DevNum < FDeviceCaps.size() ? FDeviceCaps[DevNum] : QString();
    if (FDeviceCount == 0) {
        FMessageForOpen = QStringLiteral("没有MIDI输入设备!");
        return false;
    }
    QString failure;
    if (!FPort->OpenPort(DevNum, failure)) {
        LastResult = 1;
        FMessageForOpen = QStringLiteral("打开下列MIDI输入设备时出现错误\r\n") + name;
        return false;
    }
    LastResult = 0;
    FMessageForOpen.clear();
    return true;
}

bool TMidiIn::OpenVirtual(const QString& APortName)
{
    Close();
    FDevID = -1;
    bMessageForOpenMidiShowed = false;
    QString failure;
    if (!FPort->OpenVirtualPort(APortName, failure)) {
        LastResult = 1;
        FMessageForOpen = QStringLiteral("打开下列MIDI输入设备时出现错误\r\n") + APortName;
        return false;
    }
    LastResult = 0;
    FMessageForOpen.clear();
    return true;
}

void TMidiIn::Start()
{
    if (FPort->IsOpen())
        FStarted = true;
}

void TMidiIn::Reset()
{
    FStarted = false;
}

void TMidiIn::Close()
{
    if (!FPort->IsOpen())
        return;
    Reset();
    FPort->ClosePort();
}

bool TMidiIn::IsOpen() const
{
    return FPort->IsOpen();
}

QString TMidiIn::LastErrorText() const
{
    return FPort->LastErrorText();
}

void TMidiIn::Received(const std::uint8_t* ABytes, std::size_t ACount)
{
    if (!FStarted)
        return;
    // Copies the bytes, because Deliver runs later, when the caller's buffer may hold something
    // else.
    QByteArray message(reinterpret_cast<const char*>(ABytes), qsizetype(ACount));
    QMetaObject::invokeMethod(this, [this, message] { Deliver(message); }, Qt::QueuedConnection);
}

void TMidiIn::Deliver(const QByteArray& AMessage)
{
    if (OnMidiInMessage)
        OnMidiInMessage(AMessage);
    const auto status = std::uint8_t(AMessage[0]);
    // Key pressure (0xA0), channel pressure (0xD0) and system messages stop here; they have
    // already reached OnMidiInMessage.
    const bool passes = (status >= 0x80 && status <= 0x9F) || (status >= 0xB0 && status <= 0xCF) ||
                        (status >= 0xE0 && status <= 0xEF);
    if (!passes || !OnMidiIn)
        return;
    // A byte the message lacks is passed as 0: the program change C0 05 arrives as 0xC0, 5, 0.
    const auto data1 = AMessage.size() > 1 ? std::uint8_t(AMessage[1]) : std::uint8_t(0);
    const auto data2 = AMessage.size() > 2 ? std::uint8_t(AMessage[2]) : std::uint8_t(0);
    OnMidiIn(status, data1, data2);
}
