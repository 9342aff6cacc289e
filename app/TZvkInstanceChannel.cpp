#include "app/TZvkInstanceChannel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
const char cMagic[4] = {'Z', 'V', 'K', 'M'};
// A connection that sends nothing usable for this long is closed.
constexpr int cIdleTimeout_ms = 5000;
// How long a probe waits for the listening instance to accept.
constexpr int cProbeTimeout_ms = 500;
// How much a connection's socket buffers before it is read.
constexpr qint64 cSocketReadBuffer = 64 * 1024;

QByteArray ActivateText()
{
    const QString text = QStringLiteral("ACTIVATE");
    QByteArray bytes(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    bytes.append('\0').append('\0');
    return bytes;
}

// A folder only this user can enter: a real folder (no link), owned by the user, with no
// rights for group or others.
bool IsPrivateFolder(const QByteArray& APath)
{
    struct stat st;
    if (::lstat(APath.constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

// The folder, made private when this user creates it now.
bool MakePrivateFolder(const QString& APath)
{
    QDir().mkpath(QFileInfo(APath).absolutePath());
    const QByteArray path = QFile::encodeName(APath);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    return IsPrivateFolder(path);
}

// Leaves room in a socket address for the name.
bool FitsSocketAddress(const QString& AFolder)
{
    return QFile::encodeName(AFolder).size() + 48 < qsizetype(sizeof(sockaddr_un::sun_path));
}

// Takes an exclusive lock on a file in the socket's folder; waits a little. The descriptor
// to close to release it, or -1.
int LockChannelName(const QString& ASocketPath)
{
    const QString lockFile = QFileInfo(ASocketPath).absolutePath() + QStringLiteral("/SoVerse-channel.lock");
    const int fd = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return -1;
    const QDeadlineTimer deadline(2000);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        if (deadline.hasExpired())
        {
            ::close(fd);
            return -1;
        }
        ::usleep(10 * 1000);
    }
    return fd;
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
    : QObject(AParent), FName(AName.isEmpty() ? DefaultName() : AName), FTrustedUserId(::getuid())
{
    if (FName.contains(QLatin1Char('/')))
        FPath = FName;
    else if (const QString folder = RuntimeFolder(); !folder.isEmpty())
        FPath = folder + QLatin1Char('/') + FName;
}

TZvkInstanceChannel::~TZvkInstanceChannel()
{
    // Sends under way are given up; their sockets say nothing more to this channel.
    const QHash<QString, TOutgoing> outgoing = std::exchange(FOutgoing, {});
    for (const TOutgoing& o : outgoing)
    {
        o.Socket->disconnect(this);
        delete o.Socket;
    }
    // The connections go with the server, while their pending bytes are still here.
    delete FServer;
    FServer = nullptr;
    delete FCopiesServer;
    FCopiesServer = nullptr;
}

QString TZvkInstanceChannel::DefaultName()
{
    return QStringLiteral("SoVerse-%1").arg(qulonglong(::getuid()));
}

QString TZvkInstanceChannel::RuntimeFolder()
{
    const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime))
    {
        const QString folder = QDir::cleanPath(runtime);
        if (IsPrivateFolder(QFile::encodeName(folder)) && FitsSocketAddress(folder))
            return folder;
    }
    // A folder of ours in the temporary folder, or in the user's cache when another user
    // holds that name.
    const QString own = QStringLiteral("soverse-%1").arg(qulonglong(::getuid()));
    for (const QString& parent : {QDir::tempPath(), QDir::homePath() + QStringLiteral("/.cache")})
    {
        const QString folder = QDir::cleanPath(parent) + QLatin1Char('/') + own;
        if (FitsSocketAddress(folder) && MakePrivateFolder(folder))
            return folder;
    }
    return QString();
}

bool TZvkInstanceChannel::IsListening() const
{
    return FServer && FServer->isListening();
}

bool TZvkInstanceChannel::PeerIsTrusted(qintptr ADescriptor) const
{
    ucred cred{};
    socklen_t size = sizeof(cred);
    if (ADescriptor < 0 || ::getsockopt(int(ADescriptor), SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0
        || size != sizeof(cred))
        return false;
    return std::uint32_t(cred.uid) == FTrustedUserId;
}

bool TZvkInstanceChannel::ConnectToTrusted(QLocalSocket& ASocket, int ATimeout_ms) const
{
    return ConnectToTrusted(ASocket, FPath, ATimeout_ms);
}

bool TZvkInstanceChannel::ConnectToTrusted(QLocalSocket& ASocket, const QString& APath, int ATimeout_ms) const
{
    if (APath.isEmpty())
        return false;
    ASocket.connectToServer(APath);
    if (!ASocket.waitForConnected(ATimeout_ms))
        return false;
    if (PeerIsTrusted(ASocket.socketDescriptor()))
        return true;
    ASocket.abort();
    return false;
}

bool TZvkInstanceChannel::IsOtherInstanceRunning()
{
    if (IsListening())
        return false;
    return ProbeOther() || ListenOrFindOther();
}

bool TZvkInstanceChannel::ProbeOther()
{
    QLocalSocket probe;
    if (!ConnectToTrusted(probe, cProbeTimeout_ms))
        return false;
    probe.disconnectFromServer();
    return true;
}

bool TZvkInstanceChannel::Listen()
{
    if (!FServer)
    {
        FServer = new QLocalServer(this);
        // The folder keeps other users out; the socket is bound in place, so that binding
        // fails while another socket holds the name.
        FServer->setSocketOptions(QLocalServer::NoOptions);
        connect(FServer, &QLocalServer::newConnection, this, [this]() { OnNewConnection(FServer); });
    }
    return FServer->listen(FPath);
}

bool TZvkInstanceChannel::ListenOrFindOther()
{
    if (IsListening() || FPath.isEmpty())
        return false;
    // One instance at a time binds the name or takes it over; without the lock binding alone
    // is still safe, taking over is not.
    const int lock = LockChannelName(FPath);
    bool other = false;
    if (!Listen())
    {
        // The name is taken: by an instance that started meanwhile, or by a socket an
        // instance that died left behind. Only a socket nobody answers on is replaced.
        other = ProbeOther();
        if (!other && lock >= 0)
        {
            QLocalServer::removeServer(FPath);
            other = !Listen() && ProbeOther();
        }
    }
    if (lock >= 0)
        ::close(lock);
    return other;
}

bool TZvkInstanceChannel::WriteMessage(QLocalSocket& ASocket, const TrecZvkInstanceMessage& AMessage,
                                       int ATimeout_ms) const
{
    const QByteArray bytes = AMessage.ToBytes();
    if (ASocket.write(bytes) != bytes.size())
        return false;
    const bool written = ASocket.waitForBytesWritten(ATimeout_ms) || ASocket.bytesToWrite() == 0;
    ASocket.disconnectFromServer();
    if (ASocket.state() != QLocalSocket::UnconnectedState)
        ASocket.waitForDisconnected(ATimeout_ms);
    return written;
}

bool TZvkInstanceChannel::SendToOther(const TrecZvkInstanceMessage& AMessage, int ATimeout_ms)
{
    QLocalSocket socket;
    if (!ConnectToTrusted(socket, ATimeout_ms))
        return false;
    return WriteMessage(socket, AMessage, ATimeout_ms);
}

QString TZvkInstanceChannel::CopiesPrefix() const
{
    return FPath + QStringLiteral(".copies-");
}

QString TZvkInstanceChannel::CopiesPathOf(const QString& ASuffix) const
{
    if (FPath.isEmpty() || ASuffix.isEmpty() || ASuffix.contains(QLatin1Char('/')))
        return QString();
    return CopiesPrefix() + ASuffix;
}

bool TZvkInstanceChannel::AnswersAt(const QString& APath, int ATimeout_ms) const
{
    QLocalSocket probe;
    if (!ConnectToTrusted(probe, APath, ATimeout_ms))
        return false;
    probe.abort();
    return true;
}

bool TZvkInstanceChannel::SendTo(const QString& APath, const TrecZvkInstanceMessage& AMessage, int ATimeout_ms) const
{
    QLocalSocket socket;
    if (!ConnectToTrusted(socket, APath, ATimeout_ms))
        return false;
    return WriteMessage(socket, AMessage, ATimeout_ms);
}

bool TZvkInstanceChannel::ListenForCopies(const QString& ASuffix)
{
    if (FCopiesServer && FCopiesServer->isListening())
        return true;
    if (FPath.isEmpty())
        return false;
    const QString suffix = ASuffix.isEmpty() ? QString::number(qint64(::getpid())) : ASuffix;
    if (suffix.contains(QLatin1Char('/')))
        return false;
    FCopiesPath = CopiesPrefix() + suffix;
    if (!FCopiesServer)
    {
        FCopiesServer = new QLocalServer(this);
        FCopiesServer->setSocketOptions(QLocalServer::NoOptions);
        connect(FCopiesServer, &QLocalServer::newConnection, this, [this]() { OnNewConnection(FCopiesServer); });
    }
    if (FCopiesServer->listen(FCopiesPath))
        return true;
    // The name is ours; a socket left there by a dead process of the same id is replaced,
    // one another instance answers on is not.
    QLocalSocket probe;
    if (ConnectToTrusted(probe, FCopiesPath, cProbeTimeout_ms))
    {
        probe.abort();
        FCopiesPath.clear();
        return false;
    }
    QLocalServer::removeServer(FCopiesPath);
    if (FCopiesServer->listen(FCopiesPath))
        return true;
    FCopiesPath.clear();
    return false;
}

int TZvkInstanceChannel::SendToEveryOther(const TrecZvkInstanceMessage& AMessage, int ATimeout_ms)
{
    if (!AMessage.IsClipboard() || AMessage.Data.isEmpty()
        || std::uint64_t(AMessage.Data.size()) > TrecZvkInstanceMessage::cMaxDataSize || FPath.isEmpty())
        return 0;
    const QFileInfo prefix(CopiesPrefix());
    const QDir folder(prefix.absolutePath());
    const QStringList names =
        folder.entryList({prefix.fileName() + QLatin1Char('*')}, QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    const QByteArray bytes = AMessage.ToBytes();
    int sent = 0;
    for (const QString& name : names)
    {
        const QString path = folder.absoluteFilePath(name);
        if (path == FCopiesPath)
            continue;
        // An instance still taking an earlier record gets this one after it, in its place.
        if (const auto it = FOutgoing.find(path); it != FOutgoing.end())
        {
            it->Waiting = bytes;
            it->Timeout_ms = ATimeout_ms;
            ++sent;
            continue;
        }
        if (StartSend(path, bytes, ATimeout_ms))
            ++sent;
    }
    return sent;
}

bool TZvkInstanceChannel::StartSend(const QString& APath, const QByteArray& ABytes, int ATimeout_ms)
{
    auto* socket = new QLocalSocket(this);
    FOutgoing.insert(APath, TOutgoing{socket, QByteArray(), 0});
    // Written once connected to a peer of the trusted user; the disconnection waits until every
    // byte is written. A local connection is often made at once, inside connectToServer.
    connect(socket, &QLocalSocket::connected, this,
            [this, APath, socket, ABytes]()
            {
                if (!PeerIsTrusted(socket->socketDescriptor()))
                {
                    socket->abort();
                    EndSend(APath, socket);
                    return;
                }
                socket->write(ABytes);
                socket->disconnectFromServer();
            });
    connect(socket, &QLocalSocket::disconnected, this, [this, APath, socket]() { EndSend(APath, socket); });
    connect(socket, &QLocalSocket::errorOccurred, this,
            [this, APath, socket](QLocalSocket::LocalSocketError AError)
            {
                if (AError == QLocalSocket::ConnectionRefusedError)
                    RemoveIfStale(APath);
                EndSend(APath, socket);
            });
    QTimer::singleShot(ATimeout_ms, socket,
                       [this, APath, socket]()
                       {
                           socket->abort();
                           EndSend(APath, socket);
                       });
    socket->connectToServer(APath);
    // Still under way unless refused, or reached and not believed, at once.
    const auto it = FOutgoing.constFind(APath);
    return it != FOutgoing.constEnd() && it->Socket == socket;
}

void TZvkInstanceChannel::RemoveIfStale(const QString& APath) const
{
    // Nobody listens there: a socket left by an instance that died is removed, as long as the
    // process it is named after is gone.
    bool isPid = false;
    const qint64 pid = QFileInfo(APath).fileName().mid(QFileInfo(CopiesPrefix()).fileName().size()).toLongLong(&isPid);
    if (isPid && pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        QFile::remove(APath);
}

void TZvkInstanceChannel::EndSend(const QString& APath, QLocalSocket* ASocket)
{
    const auto it = FOutgoing.find(APath);
    if (it == FOutgoing.end() || it->Socket != ASocket)
        return;
    ASocket->disconnect(this);
    ASocket->deleteLater();
    const QByteArray waiting = it->Waiting;
    const int timeout = it->Timeout_ms;
    FOutgoing.erase(it);
    if (!waiting.isEmpty())
        StartSend(APath, waiting, timeout);
}

void TZvkInstanceChannel::OnNewConnection(QLocalServer* AServer)
{
    while (QLocalSocket* socket = AServer->nextPendingConnection())
    {
        if (int(FPending.size()) >= cMaxConnections || !PeerIsTrusted(socket->socketDescriptor()))
        {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        FPending.emplace(socket, QByteArray());
        socket->setReadBufferSize(cSocketReadBuffer);
        connect(socket, &QObject::destroyed, this, [this, socket]() { FPending.erase(socket); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket]() { OnReadyRead(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(cIdleTimeout_ms, socket, [socket]() { socket->abort(); });
    }
}

void TZvkInstanceChannel::OnReadyRead(QLocalSocket* ASocket)
{
    const auto it = FPending.find(ASocket);
    if (it == FPending.end())
        return;
    // Appended in place; messages are taken off the front as soon as they are complete, so
    // the buffer holds at most one message and one socket buffer's worth.
    QByteArray& buffer = it->second;
    const qint64 available = ASocket->bytesAvailable();
    if (available > 0)
    {
        const qsizetype old = buffer.size();
        if (buffer.capacity() < old + available)
            buffer.reserve(std::max<qsizetype>(old + qsizetype(available), 2 * buffer.capacity()));
        buffer.resize(old + qsizetype(available));
        const qint64 n = ASocket->read(buffer.data() + old, available);
        buffer.resize(old + qsizetype(std::max<qint64>(n, 0)));
    }
    for (;;)
    {
        TrecZvkInstanceMessage m;
        const TZvkInstanceParseResult r = ZvkInstanceMessage_Parse(buffer, m);
        if (r == iprNeedMore)
            break;
        if (r == iprMalformed)
        {
            buffer.clear();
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
}
