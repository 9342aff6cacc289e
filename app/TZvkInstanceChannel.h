#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <unordered_map>

class QLocalServer;
class QLocalSocket;

// One message between running instances: a kind and its data. Kind 6024 carries the text
// "ACTIVATE" (UTF-16, zero-terminated); kinds 0 to 3 carry an internal-clipboard record.
struct TrecZvkInstanceMessage
{
    static constexpr std::uint32_t cKindActivate = 6024;
    static constexpr std::uint32_t cMaxClipboardKind = 3;
    // The largest data a message may carry.
    static constexpr std::uint32_t cMaxDataSize = 16u * 1024u * 1024u;
    static constexpr int cHeaderSize = 12;

    std::uint32_t Kind = 0;
    QByteArray Data;

    static TrecZvkInstanceMessage CreateActivate();
    bool IsActivate() const;
    bool IsClipboard() const { return Kind <= cMaxClipboardKind; }
    // Header ("ZVKM", kind, data size; little-endian) and data.
    QByteArray ToBytes() const;
};

enum TZvkInstanceParseResult : std::uint8_t
{
    iprNeedMore,  // a message has not fully arrived yet
    iprMessage,   // one message was taken from the front of the buffer
    iprMalformed, // the bytes can never become an accepted message: drop the connection
};

// Takes one message from the front of ABuffer. Only an "ACTIVATE" message and clipboard
// records are accepted; a wrong magic, an unknown kind, an oversized or odd-sized data
// part or an activation with any other text is malformed.
TZvkInstanceParseResult ZvkInstanceMessage_Parse(QByteArray& ABuffer, TrecZvkInstanceMessage& AMessage);

// The channel other instances of the same user reach this one by: a local socket in the
// user's private runtime folder. The first instance listens on it for its whole life; later
// instances find it there. Only peers running as the trusted user (this user) are believed.
class TZvkInstanceChannel : public QObject
{
    Q_OBJECT

public:
    // Connections served at once; further ones are closed at once.
    static constexpr int cMaxConnections = 4;

    // An empty name gives the user's default channel name. A name without "/" lives in
    // RuntimeFolder(); a name with "/" is the socket's path.
    explicit TZvkInstanceChannel(const QString& AName = QString(), QObject* AParent = nullptr);
    ~TZvkInstanceChannel() override;

    static QString DefaultName();
    // The user's runtime folder when it is private (owned by this user, closed to others),
    // else a private folder of ours made for it; empty when none can be had. Ends without "/".
    static QString RuntimeFolder();
    const QString& Name() const { return FName; }
    // The socket's path; empty when there is no private folder for it.
    const QString& Path() const { return FPath; }

    // True when another instance answers on the channel; otherwise this instance starts
    // listening (taking over a stale socket left by an instance that died) and keeps it.
    bool IsOtherInstanceRunning();
    // Its two steps, apart so that simultaneous starts can be tested: an instance of the
    // trusted user answers; listening, which is true when another instance turns out to
    // hold the channel after all.
    bool ProbeOther();
    bool ListenOrFindOther();
    bool IsListening() const;
    // Sends one message to the listening instance; true when it was written.
    bool SendToOther(const TrecZvkInstanceMessage& AMessage, int ATimeout_ms = 2000);

    // Every instance also listens on a socket of its own beside the channel's, named after it
    // (ASuffix, by default this process's id), for copies sent by any other instance.
    bool ListenForCopies(const QString& ASuffix = QString());
    const QString& CopiesPath() const { return FCopiesPath; }
    // The path another instance listening for copies under ASuffix has; empty without a channel path.
    QString CopiesPathOf(const QString& ASuffix) const;
    // An instance of the trusted user answers at that path.
    bool AnswersAt(const QString& APath, int ATimeout_ms = 1000) const;
    // Sends one message to the instance at that path; true when it was written.
    bool SendTo(const QString& APath, const TrecZvkInstanceMessage& AMessage, int ATimeout_ms = 2000) const;
    // Sends a clipboard record to every other instance listening for copies without waiting on
    // any of them: the record is written while the event loop runs, and a send that has not
    // ended after ATimeout_ms is given up. To an instance still busy with an earlier record
    // only the latest one waits. The number of instances it goes to. An empty or oversized
    // record is not sent.
    int SendToEveryOther(const TrecZvkInstanceMessage& AMessage, int ATimeout_ms = 5000);
    // Sends under way or waiting, one per instance.
    int SendsUnderWay() const { return int(FOutgoing.size()); }

    // The user whose instances are believed; this process's user by default.
    void SetTrustedUserId(std::uint32_t AUserId) { FTrustedUserId = AUserId; }

    std::function<void()> OnActivate;
    std::function<void(const TrecZvkInstanceMessage&)> OnClipboard;

private:
    bool ConnectToTrusted(QLocalSocket& ASocket, int ATimeout_ms) const;
    bool ConnectToTrusted(QLocalSocket& ASocket, const QString& APath, int ATimeout_ms) const;
    bool WriteMessage(QLocalSocket& ASocket, const TrecZvkInstanceMessage& AMessage, int ATimeout_ms) const;
    // The first part of the names of the sockets listening for copies.
    QString CopiesPrefix() const;
    bool PeerIsTrusted(qintptr ADescriptor) const;
    bool Listen();
    void OnNewConnection(QLocalServer* AServer);
    void OnReadyRead(QLocalSocket* ASocket);
    // Starts a send of the bytes to the socket at APath; false when nobody could be reached.
    bool StartSend(const QString& APath, const QByteArray& ABytes, int ATimeout_ms);
    // The send to APath on ASocket has ended: the waiting one, if any, starts.
    void EndSend(const QString& APath, QLocalSocket* ASocket);
    void RemoveIfStale(const QString& APath) const;

    QString FName;
    QString FPath;
    std::uint32_t FTrustedUserId;
    QLocalServer* FServer = nullptr;
    QString FCopiesPath;
    QLocalServer* FCopiesServer = nullptr;
    // Bytes of a message not yet complete, per connection.
    std::unordered_map<QLocalSocket*, QByteArray> FPending;
    // A send per instance's socket path: the connection writing and the bytes of the record
    // that waits for it to end.
    struct TOutgoing
    {
        QLocalSocket* Socket = nullptr;
        QByteArray Waiting;
        int Timeout_ms = 0;
    };
    QHash<QString, TOutgoing> FOutgoing;
};
