#include "app/TZvkInstanceChannel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <cstring>

#include <unistd.h>

namespace
{
const char cMagic[4] = {'Z', 'V', 'K', 'M'};
// A connection that sends nothing usable for this long is closed.
constexpr int cIdleTimeout_ms = 5000;

QByteArray ActivateText()
{
    const QString text = QStringLiteral("ACTIVATE");
    QByteArray bytes(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    bytes.append('\0').append('\0');
    return bytes;
}
} // namespace

TrecZvkInstanceMessage TrecZvkInstanceMessage::CreateActivate()
{
    TrecZvkInstanceMessage m;
    m.Kind = cKindActivate;
    m.Data = ActivateText();
    return m;
}

bool TrecZvkInstanceMessage::IsActivate() const
{
    if (Kind != cKindActivate || Data.size() % 2 != 0)
        return false;
    // The text ends at its first zero character or at the end of the data.
    QString text;
    for (qsizetype i = 0; i + 1 < Data.size(); i += 2)
    {
        const char16_t c = qFromLittleEndian<char16_t>(Data.constData() + i);
        if (c == 0)
            break;
        text.append(QChar(c));
    }
    return text == QStringLiteral("ACTIVATE");
}

QByteArray TrecZvkInstanceMessage::ToBytes() const
{
    QByteArray bytes(cHeaderSize, '\0');
    std::memcpy(bytes.data(), cMagic, 4);
    qToLittleEndian<std::uint32_t>(Kind, bytes.data() + 4);
    qToLittleEndian<std::uint32_t>(std::uint32_t(Data.size()), bytes.data() + 8);
    bytes.append(Data);
    return bytes;
}

TZvkInstanceParseResult ZvkInstanceMessage_Parse(QByteArray& ABuffer, TrecZvkInstanceMessage& AMessage)
{
    const int magicBytes = int(std::min<qsizetype>(ABuffer.size(), 4));
    if (std::memcmp(ABuffer.constData(), cMagic, std::size_t(magicBytes)) != 0)
        return iprMalformed;
    if (ABuffer.size() < TrecZvkInstanceMessage::cHeaderSize)
        return iprNeedMore;
    const std::uint32_t kind = qFromLittleEndian<std::uint32_t>(ABuffer.constData() + 4);
    const std::uint32_t size = qFromLittleEndian<std::uint32_t>(ABuffer.constData() + 8);
    const bool clipboard = kind <= TrecZvkInstanceMessage::cMaxClipboardKind;
    if (!clipboard && kind != TrecZvkInstanceMessage::cKindActivate)
        return iprMalformed;
    if (size > TrecZvkInstanceMessage::cMaxDataSize)
        return iprMalformed;
    // An activation carries a short text and nothing else.
    if (kind == TrecZvkInstanceMessage::cKindActivate && (size > 64 || size % 2 != 0))
        return iprMalformed;
    if (clipboard && size == 0)
        return iprMalformed;
    if (std::uint64_t(ABuffer.size()) < std::uint64_t(TrecZvkInstanceMessage::cHeaderSize) + size)
        return iprNeedMore;
    TrecZvkInstanceMessage m;
    m.Kind = kind;
    m.Data = ABuffer.mid(TrecZvkInstanceMessage::cHeaderSize, qsizetype(size));
    if (kind == TrecZvkInstanceMessage::cKindActivate && !m.IsActivate())
        return iprMalformed;
    ABuffer.remove(0, TrecZvkInstanceMessage::cHeaderSize + qsizetype(size));
    AMessage = m;
    return iprMessage;
}

TZvkInstanceChannel::TZvkInstanceChannel(const QString& AName, QObject* AParent)
    : QObject(AParent), FName(AName.isEmpty() ? DefaultName() : AName)
{
}

TZvkInstanceChannel::~TZvkInstanceChannel()
{
    if (FServer)
        FServer->close();
}

QString TZvkInstanceChannel::DefaultName()
{
    // One channel per user: the user id keeps the users of a shared machine apart.
    return QStringLiteral("SoVerse-%1").arg(qulonglong(::getuid()));
}

bool TZvkInstanceChannel::IsListening() const
{
    return FServer && FServer->isListening();
}

bool TZvkInstanceChannel::IsOtherInstanceRunning()
{
    if (IsListening())
        return false;
    {
        QLocalSocket probe;
        probe.connectToServer(FName);
        if (probe.waitForConnected(500))
        {
            probe.disconnectFromServer();
            return true;
        }
    }
    if (!FServer)
    {
        FServer = new QLocalServer(this);
        // Only this user may connect.
        FServer->setSocketOptions(QLocalServer::UserAccessOption);
        connect(FServer, &QLocalServer::newConnection, this, &TZvkInstanceChannel::OnNewConnection);
    }
    if (FServer->listen(FName))
        return false;
    // Nobody answered: a socket left behind by an instance that ended abnormally.
    QLocalServer::removeServer(FName);
    return !FServer->listen(FName);
}

bool TZvkInstanceChannel::SendToOther(const TrecZvkInstanceMessage& AMessage, int ATimeout_ms)
{
    QLocalSocket socket;
    socket.connectToServer(FName);
    if (!socket.waitForConnected(ATimeout_ms))
        return false;
    const QByteArray bytes = AMessage.ToBytes();
    if (socket.write(bytes) != bytes.size())
        return false;
    const bool written = socket.waitForBytesWritten(ATimeout_ms) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(ATimeout_ms);
    return written;
}

void TZvkInstanceChannel::OnNewConnection()
{
    while (QLocalSocket* socket = FServer->nextPendingConnection())
    {
        socket->setReadBufferSize(TrecZvkInstanceMessage::cHeaderSize + TrecZvkInstanceMessage::cMaxDataSize);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket]() { OnReadyRead(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(cIdleTimeout_ms, socket, [socket]() { socket->abort(); });
    }
}

void TZvkInstanceChannel::OnReadyRead(QLocalSocket* ASocket)
{
    QByteArray buffer = ASocket->property("zvkBuffer").toByteArray();
    buffer.append(ASocket->readAll());
    for (;;)
    {
        TrecZvkInstanceMessage m;
        const TZvkInstanceParseResult r = ZvkInstanceMessage_Parse(buffer, m);
        if (r == iprNeedMore)
            break;
        if (r == iprMalformed)
        {
            ASocket->abort();
            return;
        }
        if (m.IsActivate())
        {
            if (OnActivate)
                OnActivate();
        }
        else if (OnClipboard)
            OnClipboard(m);
    }
    ASocket->setProperty("zvkBuffer", buffer);
}
