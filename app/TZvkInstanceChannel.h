#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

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

// The channel other instances of the same user reach this one by. The first instance
// listens on it for its whole life; later instances find it there.
class TZvkInstanceChannel : public QObject
{
    Q_OBJECT

public:
    // An empty name gives the user's default channel name.
    explicit TZvkInstanceChannel(const QString& AName = QString(), QObject* AParent = nullptr);
    ~TZvkInstanceChannel() override;

    static QString DefaultName();
    const QString& Name() const { return FName; }

    // True when another instance answers on the channel; otherwise this instance starts
    // listening (replacing a stale socket left by an instance that died) and keeps it.
    bool IsOtherInstanceRunning();
    bool IsListening() const;
    // Sends one message to the listening instance; true when it was written.
    bool SendToOther(const TrecZvkInstanceMessage& AMessage, int ATimeout_ms = 2000);

    std::function<void()> OnActivate;
    std::function<void(const TrecZvkInstanceMessage&)> OnClipboard;

private:
    void OnNewConnection();
    void OnReadyRead(QLocalSocket* ASocket);

    QString FName;
    QLocalServer* FServer = nullptr;
};
