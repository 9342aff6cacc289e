/*
 * Checks how running copies of the program find each other and exchange messages over Unix-domain
 * sockets, from single frames up to whole main windows. Hand-built frames go to the parser first;
 * then channels are tested on two kinds of socket, the one by which a later start finds and
 * activates the first instance, and one per instance for clipboard records. The window tests run
 * several main windows in this process and start this test program again where a process of its
 * own is needed. Delivery depends on the Qt event loop, so expected results are awaited with
 * WaitFor, while Pump gives unwanted ones time to appear.
 */
#include "app/TFormZvk4Main.h"
#include "app/TZvkInstanceChannel.h"
#include "model/TZvk4SimpleBuffer.h"
#include "app/ZvkInstanceMarker.h"
#include "dialogs/TFormQueryWhenOtherZVKRunning.h"
#include "dialogs/TZvk4FormViewAutoSaveFiles.h"
#include "document/ZvkABCDocumentText.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/ZvkOptionsRoutines.h"
#include "foundation/ZvkProgramFolders.h"
#include "tests/support/FifoProbe.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/EventLoop.h"
#include "ui/TZvk4DialogSeam.h"
#include "ui/TZvk4FormStartWork.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <string>
#include <functional>
#include <memory>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{

// A fresh random name for each use keeps a test away from the sockets of other tests, of earlier
// runs that broke off and of a program in real use.
QString UniqueName()
{
    return QStringLiteral("soverse-test-") + QUuid::createUuid().toString(QUuid::Id128);
}


// Builds a frame by hand: 4 bytes of magic, the kind and the data size as little-endian 32-bit
// numbers, then the data. The size is a parameter of its own so that it can disagree with the
// data: kind 2 with no data and size 40 is a header whose 40 bytes have yet to come. AMagic needs
// at least 4 characters.
QByteArray Frame(const char* AMagic, std::uint32_t AKind, const QByteArray& AData, std::uint32_t ASizeField)
{
    QByteArray bytes(12, '\0');
    std::memcpy(bytes.data(), AMagic, 4);
    qToLittleEndian<std::uint32_t>(AKind, bytes.data() + 4);
    qToLittleEndian<std::uint32_t>(ASizeField, bytes.data() + 8);
    return bytes + AData;
}

// Gives the UTF-16 code units in the machine's byte order and a two-byte zero: "ACTIVATE" takes 8
// * 2 + 2 = 18 bytes, "OPEN" 10.
QByteArray Utf16z(const QString& AText)
{
    QByteArray bytes(reinterpret_cast<const char*>(AText.utf16()), AText.size() * 2);
    return bytes.append('\0').append('\0');
}

struct ParseCase
{
    const char* Name;
    QByteArray Bytes;
    TZvkInstanceParseResult Result;
    // Compared only when the result is iprMessage; the other cases leave it at 0.
    std::uint32_t Kind;
};

TEST(InstanceMessage, OnlyActivateAndClipboardRecordsOfSoundLengthAreAccepted)
{
    const QByteArray activate = Utf16z(QStringLiteral("ACTIVATE"));
    const QByteArray record(40, '\x07');
    // Kind 6024 is accepted only with the text ACTIVATE, with or without its final zero. A size
    // beyond the limit is refused from the 12 header bytes alone, without waiting for data. A
    // wrong first byte is refused at once, while "ZVK" may still grow into a header and asks for
    // more.
    const ParseCase cases[] = {
        {"activate", Frame("ZVKM", 6024, activate, std::uint32_t(activate.size())), iprMessage, 6024},
        {"activate without the final zero", Frame("ZVKM", 6024, activate.left(16), 16), iprMessage, 6024},
        {"clipboard record 3", Frame("ZVKM", 3, record, 40), iprMessage, 3},
        {"another text under the activate kind", Frame("ZVKM", 6024, Utf16z(QStringLiteral("OPEN")), 10),
         iprMalformed, 0},
        {"unknown kind", Frame("ZVKM", 4, record, 40), iprMalformed, 0},
        {"wrong magic", Frame("XXXX", 6024, activate, std::uint32_t(activate.size())), iprMalformed, 0},
        {"size beyond the limit", Frame("ZVKM", 1, QByteArray(), 0xFFFFFFF0u), iprMalformed, 0},
        {"odd-sized activate", Frame("ZVKM", 6024, activate.left(3), 3), iprMalformed, 0},
        {"long activate", Frame("ZVKM", 6024, QByteArray(200, 'A'), 200), iprMalformed, 0},
        {"empty clipboard record", Frame("ZVKM", 0, QByteArray(), 0), iprMalformed, 0},
        {"header only so far", Frame("ZVKM", 2, QByteArray(), 40), iprNeedMore, 0},
        {"half a header", QByteArray("ZVK"), iprNeedMore, 0},
        {"wrong first byte", QByteArray("Q"), iprMalformed, 0},
    };
    for (const ParseCase& c : cases)
    {
        // The parser takes what it accepts out of the buffer, so each case works on a copy.
        QByteArray buffer = c.Bytes;
        TrecZvkInstanceMessage m;
        EXPECT_EQ(ZvkInstanceMessage_Parse(buffer, m), c.Result) << c.Name;
        if (c.Result == iprMessage)
        {
            EXPECT_EQ(m.Kind, c.Kind) << c.Name;
            // The frame is removed whole, with nothing left to be mistaken for the next message.
            EXPECT_TRUE(buffer.isEmpty()) << c.Name;
        }
    }
}

TEST(InstanceMessage, TwoMessagesInOneBufferComeOneAfterTheOther)
{
    QByteArray buffer = TrecZvkInstanceMessage::CreateActivate().ToBytes();
    TrecZvkInstanceMessage clip;
    clip.Kind = 1;
    clip.Data = QByteArray("record");
    buffer += clip.ToBytes();
    TrecZvkInstanceMessage m;
    // Each call takes one message off the front. After the second the buffer is empty, which means
    // waiting for more and is no error.
    ASSERT_EQ(ZvkInstanceMessage_Parse(buffer, m), iprMessage);
    EXPECT_TRUE(m.IsActivate());
    ASSERT_EQ(ZvkInstanceMessage_Parse(buffer, m), iprMessage);
    EXPECT_EQ(m.Kind, 1u);
    EXPECT_EQ(m.Data, QByteArray("record"));
    EXPECT_EQ(ZvkInstanceMessage_Parse(buffer, m), iprNeedMore);
}

TEST(InstanceChannel, SecondInstanceFindsTheFirstAndActivatesIt)
{
    const QString name = UniqueName();
    TZvkInstanceChannel first(name);
    int activations = 0;
    int clipboards = 0;
    first.OnActivate = [&]() { ++activations; };
    first.OnClipboard = [&](const TrecZvkInstanceMessage&) { ++clipboards; };
    // The question has an effect: finding nobody, this channel starts to listen. The first
    // instance therefore has to ask before the second does.
    EXPECT_FALSE(first.IsOtherInstanceRunning());
    EXPECT_TRUE(first.IsListening());

    TZvkInstanceChannel second(name);
    EXPECT_TRUE(second.IsOtherInstanceRunning());
    EXPECT_FALSE(second.IsListening());

    // Garbage is dropped, and the connection with it.
    {
        QLocalSocket raw;
        // A bare socket is used to send a frame that the channel's own message functions would not
        // build.
        raw.connectToServer(first.Path());
        ASSERT_TRUE(raw.waitForConnected(1000));
        raw.write(Frame("ZVKM", 6024, Utf16z(QStringLiteral("OPEN")), 10));
        raw.flush();
        // Both ends live in this thread, so the event loop has to run for the first instance to
        // read the frame and hang up.
        EXPECT_TRUE(WaitFor([&]() { return raw.state() == QLocalSocket::UnconnectedState; }));
    }
    EXPECT_EQ(activations, 0);

    ASSERT_TRUE(second.SendToOther(TrecZvkInstanceMessage::CreateActivate()));
    EXPECT_TRUE(WaitFor([&]() { return activations == 1; }));
    // The activation must not be handed to the clipboard callback as well.
    EXPECT_EQ(clipboards, 0);
}

// Leaves a socket file nobody listens on, as an instance that died does.
bool LeaveStaleSocket(const QString& APath)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(APath);
    // The encoded path has to be shorter than sun_path, 108 bytes on Linux. The structure was
    // zeroed, so the text is terminated.
    std::memcpy(addr.sun_path, path.constData(), std::size_t(path.size()));
    // bind creates the file, and closing the descriptor does not remove it. With no listener
    // behind it, a later connect is refused, just as after a process that died.
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) == 0;
    ::close(fd);
    return bound && QFileInfo::exists(APath);
}

TEST(InstanceChannel, ASocketLeftByADeadInstanceIsTakenOver)
{
    const QString name = UniqueName();
    TZvkInstanceChannel next(name);
    // The channel is made first only to learn its path. Making it creates no socket file,
    // otherwise the bind in the helper would fail.
    ASSERT_TRUE(LeaveStaleSocket(next.Path()));
    EXPECT_FALSE(next.IsOtherInstanceRunning());
    EXPECT_TRUE(next.IsListening());
    // A later instance finds the new listener, so the old file really was replaced.
    TZvkInstanceChannel later(name);
    EXPECT_TRUE(later.IsOtherInstanceRunning());
}

// Two starts at the same moment: both probe before either listens. Exactly one becomes the
// first, on a free name as on a stale socket.
TEST(InstanceChannel, SimultaneousStartsGiveExactlyOneFirst)
{
    for (const bool stale : {false, true})
    {
        const QString name = UniqueName();
        TZvkInstanceChannel a(name);
        TZvkInstanceChannel b(name);
        if (stale)
        {
            ASSERT_TRUE(LeaveStaleSocket(a.Path()));
        }
        // Calling the probe and the listening separately forces the awkward order: both instances
        // have found nobody before either of them listens.
        EXPECT_FALSE(a.ProbeOther()) << stale;
        EXPECT_FALSE(b.ProbeOther()) << stale;
        const bool aFoundOther = a.ListenOrFindOther();
        const bool bFoundOther = b.ListenOrFindOther();
        // One call must report another instance and the other must not. Two equal answers would
        // mean two first instances or none.
        EXPECT_NE(aFoundOther, bFoundOther) << stale;
        EXPECT_NE(a.IsListening(), b.IsListening()) << stale;

        // The one that listens is the one the others reach.
        TZvkInstanceChannel& firstOne = a.IsListening() ? a : b;
        // Activations are counted on the listener only, so the message from the third channel must
        // have reached that one.
        int activations = 0;
        firstOne.OnActivate = [&]() { ++activations; };
        TZvkInstanceChannel third(name);
        EXPECT_TRUE(third.IsOtherInstanceRunning()) << stale;
        ASSERT_TRUE(third.SendToOther(TrecZvkInstanceMessage::CreateActivate())) << stale;
        EXPECT_TRUE(WaitFor([&]() { return activations == 1; })) << stale;
    }
}

// Restores an environment variable when it goes.
class TEnvGuard
{
public:
    // Reads the old state before the test changes it. FHad is kept apart from FOld because qgetenv
    // gives an empty value both for an unset variable and for one set to nothing.
    explicit TEnvGuard(const char* AName) : FName(AName), FHad(qEnvironmentVariableIsSet(AName)), FOld(qgetenv(AName)) {}
    ~TEnvGuard()
    {
        if (FHad)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }

private:
    // Only the pointer is kept, so the name has to outlive the guard, as a string literal does.
    const char* FName;
    bool FHad;
    QByteArray FOld;
};

bool IsPrivateToUs(const QString& AFolder)
{
    struct stat st;
    // lstat does not follow a symbolic link, so a link to a private folder fails the test for a
    // directory. The mask 077 covers all rights of group and others: mode 0700 passes, while 0705
    // leaves 05 and fails.
    return ::lstat(QFile::encodeName(AFolder).constData(), &st) == 0 && S_ISDIR(st.st_mode)
        && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

TEST(InstanceChannel, TheSocketLivesInAFolderOnlyThisUserCanEnter)
{
    // Declared first and so destroyed last, which puts the variable back however the test ends.
    const TEnvGuard guard("XDG_RUNTIME_DIR");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString runtime = dir.path() + QStringLiteral("/run");
    ASSERT_TRUE(QDir().mkdir(runtime));

    // A private runtime folder is used as it is.
    ASSERT_TRUE(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    EXPECT_EQ(TZvkInstanceChannel::RuntimeFolder().toStdString(), runtime.toStdString());
    // A channel made without a name uses the program's default one. It is asked only for its path
    // and does not listen, so it cannot get in the way of a running program.
    TZvkInstanceChannel channel;
    EXPECT_EQ(channel.Path().toStdString(), (runtime + QLatin1Char('/') + TZvkInstanceChannel::DefaultName()).toStdString());

    // One others can enter, or none at all, gives a private folder of ours instead.
    ASSERT_TRUE(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                   | QFileDevice::ReadOther | QFileDevice::ExeOther));
    // The folder now has mode 0705, open to others for reading and entering. The first round
    // offers it and must be given another folder; the second round has no variable at all.
    for (const bool set : {true, false})
    {
        if (set)
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        else
            qunsetenv("XDG_RUNTIME_DIR");
        const QString folder = TZvkInstanceChannel::RuntimeFolder();
        EXPECT_FALSE(folder.isEmpty()) << set;
        EXPECT_NE(folder, runtime) << set;
        EXPECT_TRUE(IsPrivateToUs(folder)) << set;
        EXPECT_TRUE(QFileInfo(TZvkInstanceChannel().Path()).absolutePath() == folder) << set;
    }
}

TEST(InstanceChannel, PeersOfAnotherUserAreNotBelieved)
{
    const QString name = UniqueName();
    TZvkInstanceChannel first(name);
    int activations = 0;
    first.OnActivate = [&]() { ++activations; };
    ASSERT_FALSE(first.IsOtherInstanceRunning());

    // Seen from a channel that trusts another user, the listening instance is a stranger:
    // no "already running", and nothing is sent to it.
    TZvkInstanceChannel wary(name);
    // The test cannot run as a second user, so it changes whom the channel trusts: any id but our
    // own makes our own listener a stranger.
    wary.SetTrustedUserId(::getuid() + 1);
    // Checking the peer's user belongs to the probe itself, so a stranger's socket does not count
    // as a running instance.
    EXPECT_FALSE(wary.ProbeOther());
    EXPECT_FALSE(wary.SendToOther(TrecZvkInstanceMessage::CreateActivate()));

    // A listening instance that trusts another user drops this user's connection unread.
    first.SetTrustedUserId(::getuid() + 1);
    {
        QLocalSocket raw;
        raw.connectToServer(first.Path());
        ASSERT_TRUE(raw.waitForConnected(1000));
        // The frame is a valid activation, so only the sender's user id can be the reason for
        // dropping it.
        raw.write(TrecZvkInstanceMessage::CreateActivate().ToBytes());
        raw.flush();
        EXPECT_TRUE(WaitFor([&]() { return raw.state() == QLocalSocket::UnconnectedState; }));
    }
    // Gives an activation wrongly taken from the dropped connection the chance to be counted.
    QApplication::processEvents();
    EXPECT_EQ(activations, 0);

    // With the right user trusted again the same listener serves as usual, so the refusals above
    // did no lasting harm to it.
    first.SetTrustedUserId(::getuid());
    TZvkInstanceChannel second(name);
    EXPECT_TRUE(second.ProbeOther());
    EXPECT_TRUE(second.SendToOther(TrecZvkInstanceMessage::CreateActivate()));
    EXPECT_TRUE(WaitFor([&]() { return activations == 1; }));
}

TEST(InstanceChannel, ConnectionsBeyondTheCapAreClosed)
{
    const QString name = UniqueName();
    TZvkInstanceChannel first(name);
    int activations = 0;
    first.OnActivate = [&]() { ++activations; };
    ASSERT_FALSE(first.IsOtherInstanceRunning());

    // Connections that hold on without finishing a message.
    std::vector<std::unique_ptr<QLocalSocket>> held;
    for (int i = 0; i < TZvkInstanceChannel::cMaxConnections; ++i)
    {
        held.push_back(std::make_unique<QLocalSocket>());
        held.back()->connectToServer(first.Path());
        ASSERT_TRUE(held.back()->waitForConnected(1000));
        // The four magic bytes are a proper beginning, so the parser waits for more and the
        // connection keeps its place.
        held.back()->write(QByteArray("ZVKM"));
        held.back()->flush();
    }
    // The first instance has to accept and count the held connections before the extra one
    // arrives.
    Pump(100);

    QLocalSocket extra;
    extra.connectToServer(first.Path());
    ASSERT_TRUE(extra.waitForConnected(1000));
    // Sends a complete activation, which must stay unread because the connection is over the
    // limit.
    extra.write(TrecZvkInstanceMessage::CreateActivate().ToBytes());
    extra.flush();
    EXPECT_TRUE(WaitFor([&]() { return extra.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_EQ(activations, 0);
    // The limit turns away the newcomer and does not drop those already connected.
    for (const auto& socket : held)
        EXPECT_EQ(socket->state(), QLocalSocket::ConnectedState);

    // A place that frees up serves the next one.
    held.front()->disconnectFromServer();
    held.erase(held.begin());
    // The listener learns of the closed connection only through the event loop. Without this pause
    // the next sender could still meet a full house.
    Pump(100);
    TZvkInstanceChannel second(name);
    EXPECT_TRUE(second.SendToOther(TrecZvkInstanceMessage::CreateActivate()));
    EXPECT_TRUE(WaitFor([&]() { return activations == 1; }));
}

// A large record arriving in pieces is put together whole.
TEST(InstanceChannel, ARecordSentInPiecesArrivesWhole)
{
    const QString name = UniqueName();
    TZvkInstanceChannel first(name);
    QByteArray received;
    first.OnClipboard = [&](const TrecZvkInstanceMessage& AMessage) { received = AMessage.Data; };
    ASSERT_FALSE(first.IsOtherInstanceRunning());

    TrecZvkInstanceMessage record;
    record.Kind = 2;
    // 3145735 bytes do not divide evenly into pieces of 100000, so the last piece is a short one.
    record.Data.resize(3 * 1024 * 1024 + 7);
    // The pattern repeats every 251 bytes, and 100000 leaves a rest of 102 when divided by 251. A
    // lost or exchanged piece therefore shifts the bytes and shows in the comparison.
    for (qsizetype i = 0; i < record.Data.size(); ++i)
        record.Data[i] = char(i * 31 % 251);
    const QByteArray bytes = record.ToBytes();
    QLocalSocket raw;
    raw.connectToServer(first.Path());
    ASSERT_TRUE(raw.waitForConnected(1000));
    for (qsizetype at = 0; at < bytes.size(); at += 100000)
    {
        raw.write(bytes.mid(at, 100000));
        raw.flush();
        // Lets the receiver read between the pieces, so it has to put the record together over
        // many reads.
        QApplication::processEvents();
    }
    EXPECT_TRUE(WaitFor([&]() { return received.size() == record.Data.size(); }));
    EXPECT_EQ(received, record.Data);
}

// Records copied in any of three instances reach the other two and not the one they came from.
struct TCopyPeers
{
    explicit TCopyPeers(const QString& AName)
    {
        // Sized in advance, because the callbacks below keep pointers to its elements. Growing the
        // vector later would leave them dangling.
        Received.resize(3);
        for (const char* suffix : {"a", "b", "c"})
        {
            Channels.push_back(std::make_unique<TZvkInstanceChannel>(AName));
            auto* got = &Received[Channels.size() - 1];
            // Kind and data are joined into one text for comparing: a record of kind 1 with data
            // "x" is kept as "1:x".
            Channels.back()->OnClipboard = [got](const TrecZvkInstanceMessage& AMessage)
            { got->push_back(QByteArray::number(AMessage.Kind) + ':' + AMessage.Data); };
            // The suffix gives each channel a copies socket of its own, which three channels in a
            // single process need to stay apart.
            EXPECT_TRUE(Channels.back()->ListenForCopies(QString::fromLatin1(suffix)));
        }
    }
    std::vector<std::unique_ptr<TZvkInstanceChannel>> Channels;
    std::vector<std::vector<QByteArray>> Received;
};

TrecZvkInstanceMessage Record(std::uint32_t AKind, const QByteArray& AData)
{
    TrecZvkInstanceMessage m;
    m.Kind = AKind;
    m.Data = AData;
    return m;
}

TEST(InstanceCopies, ARecordReachesEveryOtherInstanceNotItself)
{
    TCopyPeers peers(UniqueName());
    for (int from = 0; from < 3; ++from)
    {
        const QByteArray data = "record from " + QByteArray::number(from);
        // The result counts the instances the record goes to, here the two others and not the
        // sender.
        EXPECT_EQ(peers.Channels[from]->SendToEveryOther(Record(std::uint32_t(from), data)), 2) << from;
        const QByteArray expected = QByteArray::number(from) + ':' + data;
        // Waits until the newest entry in both other instances is this round's record.
        EXPECT_TRUE(WaitFor([&]() {
            for (int to = 0; to < 3; ++to)
                if (to != from && (peers.Received[to].empty() || peers.Received[to].back() != expected))
                    return false;
            return true;
        })) << from;
        // Gives a second delivery, or one back to the sender, time to arrive before the counts are
        // taken.
        Pump(50);
        // After round "from" there have been from + 1 records, less the instance's own if its turn
        // has come. With from 1, instance 0 has 2 - 1 = 1 and instance 2 has 2.
        for (int to = 0; to < 3; ++to)
            EXPECT_EQ(peers.Received[to].size(), std::size_t(from + 1 - (to <= from ? 1 : 0))) << from << "->" << to;
    }
    // Each instance has a socket of its own; the first-instance channel is not involved.
    EXPECT_FALSE(peers.Channels[0]->IsListening());
    // Separate paths are what lets a sender address each instance by itself.
    EXPECT_NE(peers.Channels[0]->CopiesPath(), peers.Channels[1]->CopiesPath());
}

TEST(InstanceCopies, StaleSocketsOfDeadInstancesDoNotBlockTheOthers)
{
    const QString name = UniqueName();
    // Used only for its path, from which the names of the copies sockets are formed.
    TZvkInstanceChannel probe(name);
    const QString prefix = probe.Path() + QStringLiteral(".copies-");
    // A dead process's socket (a process id no process has), one under another name, and one
    // where an instance is about to listen.
    ASSERT_TRUE(LeaveStaleSocket(prefix + QStringLiteral("999999999")));
    ASSERT_TRUE(LeaveStaleSocket(prefix + QStringLiteral("gone")));
    ASSERT_TRUE(LeaveStaleSocket(prefix + QStringLiteral("b")));
    // The second peer listens under the suffix "b", so it has to take over the stale file left
    // there.
    TCopyPeers peers(name);
    // Exactly 2: the dead sockets are not counted as receivers.
    EXPECT_EQ(peers.Channels[0]->SendToEveryOther(Record(1, "x")), 2);
    EXPECT_TRUE(WaitFor([&]() { return peers.Received[1].size() == 1 && peers.Received[2].size() == 1; }));
    // A name that holds the id of no living process is cleared away. The name "gone" says nothing
    // about a process, so the test removes that file itself.
    EXPECT_FALSE(QFileInfo::exists(prefix + QStringLiteral("999999999")));
    QFile::remove(prefix + QStringLiteral("gone"));
}

TEST(InstanceCopies, FramesFromAnotherUsersPeerAreRefused)
{
    TCopyPeers peers(UniqueName());
    // b believes only another user: a's frame is refused there, c still gets it.
    peers.Channels[1]->SetTrustedUserId(::getuid() + 1);
    peers.Channels[0]->SendToEveryOther(Record(0, "to b and c"));
    EXPECT_TRUE(WaitFor([&]() { return peers.Received[2].size() == 1; }));
    // The record reached c, so the pause only gives b time to take it by mistake.
    Pump(100);
    EXPECT_TRUE(peers.Received[1].empty());
    // A sender that believes only another user writes to nobody.
    peers.Channels[2]->SetTrustedUserId(::getuid() + 1);
    // The sender checks each peer before it writes, so nobody is counted.
    EXPECT_EQ(peers.Channels[2]->SendToEveryOther(Record(0, "to nobody")), 0);
    Pump(100);
    EXPECT_EQ(peers.Received[0].size(), 0u);
}

TEST(InstanceCopies, RecordsThatCannotBeAcceptedAreNotSent)
{
    TCopyPeers peers(UniqueName());
    // Each of these would be refused by a receiver, so the sender has to stop them itself and
    // report 0. The oversized one is a single byte above the limit.
    const struct
    {
        const char* Name;
        TrecZvkInstanceMessage Message;
    } cases[] = {
        {"empty", Record(0, QByteArray())},
        {"oversized", Record(2, QByteArray(qsizetype(TrecZvkInstanceMessage::cMaxDataSize) + 1, 'r'))},
        {"not a clipboard kind", Record(4, "data")},
        {"activation", TrecZvkInstanceMessage::CreateActivate()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(peers.Channels[0]->SendToEveryOther(c.Message), 0) << c.Name;
    Pump(100);
    // The counts of 0 could hide a record sent all the same, so the receivers are checked as well.
    EXPECT_TRUE(peers.Received[1].empty() && peers.Received[2].empty());
    // A sound record after them still goes.
    EXPECT_EQ(peers.Channels[0]->SendToEveryOther(Record(3, "sound")), 2);
    EXPECT_TRUE(WaitFor([&]() { return peers.Received[1].size() == 1 && peers.Received[2].size() == 1; }));
}

// A peer that takes no record, accepting and never reading, or never accepting at all, holds up
// no copy: the send returns at once (waiting on such a peer took 2 s and more), the healthy
// instances get this copy and the next, and only the latest record waits for the hung one.
TEST(InstanceCopies, APeerThatTakesNothingHoldsUpNoCopy)
{
    const struct
    {
        const char* Name;
        bool bAccepts;
        qsizetype Size; // more than the socket buffers hold when it accepts
    } cases[] = {
        {"accepts and never reads", true, 4 * 1024 * 1024},
        {"never accepts, its queue full", false, 64},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TCopyPeers peers(UniqueName());
        // The name follows the pattern of the copies sockets, so the sender takes this one for a
        // fourth instance.
        const QString path = peers.Channels[0]->Path() + QStringLiteral(".copies-hung");
        // Non-blocking, so that accept below returns -1 when no connection is waiting, and does
        // not stop the test.
        const int hung = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ASSERT_GE(hung, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray encoded = QFile::encodeName(path);
        std::memcpy(addr.sun_path, encoded.constData(), std::size_t(encoded.size()));
        ASSERT_EQ(::bind(hung, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)), 0);
        ASSERT_EQ(::listen(hung, 0), 0);
        // Every descriptor opened here is collected, to be closed at the end of the round.
        std::vector<int> fds{hung};
        if (!c.bAccepts)
        {
            // One connection fills a queue of none.
            const int filler = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ASSERT_EQ(::connect(filler, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)), 0);
            fds.push_back(filler);
        }
        // Accepts what is waiting but reads nothing from it. It is called inside the WaitFor
        // conditions, since sender and hung peer share this thread.
        auto Accept = [&]()
        {
            if (!c.bAccepts)
                return;
            for (int fd = ::accept(hung, nullptr, nullptr); fd >= 0; fd = ::accept(hung, nullptr, nullptr))
                fds.push_back(fd);
        };

        const QByteArray first(c.Size, 'f');
        QElapsedTimer time;
        time.start();
        // Three receivers: the two healthy ones and the hung one, for which a send is merely
        // begun. The limit for each send is 1500 ms, so returning in under 1000 ms shows that the
        // call did not wait for it.
        EXPECT_EQ(peers.Channels[0]->SendToEveryOther(Record(0, first), 1500), 3);
        EXPECT_LT(time.elapsed(), 1000);
        EXPECT_TRUE(WaitFor([&]() {
            Accept();
            return peers.Received[1].size() == 1 && peers.Received[2].size() == 1;
        }, 3000));
        // Compares the whole first record, which in the large case is 4 MiB long.
        EXPECT_EQ(peers.Received[1].front(), "0:" + first);
        // The hung peer's send is still under way.
        EXPECT_EQ(peers.Channels[0]->SendsUnderWay(), 1);

        time.restart();
        // Both records go to the healthy peers. For the hung one "third" takes the place of
        // "second", so only one record waits there.
        EXPECT_EQ(peers.Channels[0]->SendToEveryOther(Record(0, "second"), 1500), 3);
        EXPECT_EQ(peers.Channels[0]->SendToEveryOther(Record(0, "third"), 1500), 3);
        EXPECT_LT(time.elapsed(), 1000);
        EXPECT_TRUE(WaitFor([&]() {
            Accept();
            // The first record and the two new ones make 3, so a healthy peer loses none of them.
            return peers.Received[1].size() == 3 && peers.Received[2].size() == 3;
        }, 3000));
        EXPECT_EQ(peers.Received[2].back(), QByteArray("0:third"));
        EXPECT_EQ(peers.Channels[0]->SendsUnderWay(), 1) << "one record waits behind the hung send";

        // The hung send is given up after its time; the one waiting behind it goes the same way.
        EXPECT_TRUE(WaitFor([&]() {
            // Two sends have to run out one after the other, at 1500 ms each about 3 s. The 15 s
            // leave room for a slow machine.
            Accept();
            return peers.Channels[0]->SendsUnderWay() == 0;
        }, 15000));
        for (int fd : fds)
            ::close(fd);
        // Closing a bound socket leaves its file behind, so it is removed here.
        QFile::remove(path);
    }
}

// The marker is written only as a regular file: a FIFO in its place does not hold the start up,
// and is not taken for this instance's marker.
TEST(InstanceMarker, AFifoInPlaceOfTheMarkerIsLeftAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The program folder is a setting of the whole process. It is reset at the end so that later
    // tests do not work in a folder that is gone.
    SetProgramFolder(dir.path());
    const QString name = ZvkInstanceMarker_FileName(true);
    ASSERT_TRUE(MakeFifo(name));
    // Opening a FIFO for writing waits until someone reads it, which would hang the start. The
    // helper tells whether the call came back without that.
    EXPECT_TRUE(ReturnsWithoutWaitingOn(name, []() { ZvkInstanceMarker_Create(true); }));
    // Deleting removes only a marker this instance made, so the FIFO must still be there
    // afterwards.
    ZvkInstanceMarker_Delete();
    EXPECT_TRUE(QFileInfo::exists(name));
    SetProgramFolder(QString());
}

// One run of the program in a process of its own, for the test below: it starts on the folder
// and channel its parent names, keeps both instances when another runs, says "ready", and closes
// normally when its input reads "close".
TEST(InstanceMarkerRun, DISABLED_RunUntilClosed)
{
    // The DISABLED_ prefix keeps this out of an ordinary run. The parent test asks for it by name
    // and passes folder and channel in the environment; without them it stops at the assertion
    // below.
    const QString folder = qEnvironmentVariable("SOVERSE_TEST_RUN_FOLDER");
    const QString channel = qEnvironmentVariable("SOVERSE_TEST_RUN_CHANNEL");
    ASSERT_FALSE(folder.isEmpty() || channel.isEmpty());
    SetProgramFolder(folder);
    // No one is there to answer a dialog in this process, so messages are printed and the
    // questions get fixed answers.
    TFormZvk4Main::MessageHook = [](const QString& AText)
    { std::cout << "message " << AText.toStdString() << std::endl; };
    TFormZvk4Main::ViewAutoSaveFilesHook = [](TrecZvk5FormInfo_ViewAutoSaveFiles&) { return false; };
    TFormZvk4Main::QueryOtherInstanceHook = [](TrecFormInfo_QueryWhenOtherZVKRunning& AInfo)
    {
        AInfo.Choice = 2;
        return true;
    };
    TZvk4DialogSeam::SetAnswer(QStringLiteral("TZvk4FormStartWork"), TZvk4FormInfo_StartWork(), false);
    auto window = std::make_unique<TFormZvk4Main>(QStringList(), channel);
    window->FormActivate();
    // Printed after the activation, so the markers exist by the time the parent reads it.
    // std::endl flushes, which matters because the output goes into a pipe.
    std::cout << "ready" << std::endl;
    // Watches standard input from the event loop, so the window keeps working while the process
    // waits for its order.
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&]()
    {
        std::string line;
        // A failed read means that the parent has closed the pipe or ended. It is treated like
        // "close", so no process stays behind.
        if (!std::getline(std::cin, line) || line == "close")
        {
            // At the end of input the descriptor stays readable, and the notifier would go on
            // firing.
            input.setEnabled(false);
            // A normal close is what takes the instance's marker away; ending the process by
            // itself would leave it.
            window->close();
            QCoreApplication::exit(0);
        }
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    // The window goes while its hooks and program folder are still in place.
    window.reset();
    TFormZvk4Main::MessageHook = nullptr;
    TFormZvk4Main::ViewAutoSaveFilesHook = nullptr;
    TFormZvk4Main::QueryOtherInstanceHook = nullptr;
    TZvk4DialogSeam::Clear(QStringLiteral("TZvk4FormStartWork"));
    SetProgramFolder(QString());
}

// Two main windows on one channel, as two starts of the program would be.
class SecondStartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        SetProgramFolder(FDir.path());
        // Default options are written into the new folder, so the windows do not depend on
        // settings of the machine.
        ApplicationOptions_Current().SetToDefault();
        ASSERT_TRUE(ApplicationOptions_Current().SaveToFile());
        TFormZvk4Main::MessageHook = [this](const QString& AText) { Messages << AText; };
        TFormZvk4Main::ViewAutoSaveFilesHook = [this](TrecZvk5FormInfo_ViewAutoSaveFiles&)
        {
            // Counts how often the list of autosaved files is offered, and answers as if it had
            // been closed.
            ++ListsOffered;
            return false;
        };
        // One name for all the windows of a test, so that they find each other, but no other
        // test's.
        FName = UniqueName();
        TZvk4DialogSeam::SetAnswer(QStringLiteral("TZvk4FormStartWork"), TZvk4FormInfo_StartWork(), false);
    }
    void TearDown() override
    {
        // The windows go first, while the hooks that hold this fixture and the folder are still
        // there.
        Windows.clear();
        TZvk4DialogSeam::Clear(QStringLiteral("TZvk4FormStartWork"));
        TFormZvk4Main::MessageHook = nullptr;
        TFormZvk4Main::QueryOtherInstanceHook = nullptr;
        TFormZvk4Main::ViewAutoSaveFilesHook = nullptr;
        TFormZvk4Main::CopyDataHook = nullptr;
        SetProgramFolder(QString());
    }
    // Does what a start of the program does, including the question about another instance during
    // construction or activation. Windows owns the result; the pointer stays good while further
    // windows are added, because the vector holds them by unique_ptr.
    TFormZvk4Main* Start()
    {
        Windows.push_back(std::make_unique<TFormZvk4Main>(QStringList(), FName));
        Windows.back()->FormActivate();
        return Windows.back().get();
    }

    QTemporaryDir FDir;
    QString FName;
    QStringList Messages;
    int ListsOffered = 0;
    // Clearing this destroys the windows without closing them, which leaves their markers as a
    // crash would.
    std::vector<std::unique_ptr<TFormZvk4Main>> Windows;
};

TEST_F(SecondStartTest, DefaultChoiceActivatesTheFirstAndQuits)
{
    TFormZvk4Main* first = Start();
    EXPECT_FALSE(first->OtherInstanceWasRunning());

    // Not a valid choice, so the check below also shows that the hook was called.
    int preset = -1;
    TFormZvk4Main::QueryOtherInstanceHook = [&](TrecFormInfo_QueryWhenOtherZVKRunning& AInfo) {
        // Taken before anything changes it, this is the choice the dialog would open with.
        preset = AInfo.Choice;
        return false; // closed without OK
    };
    TFormZvk4Main* second = Start();
    EXPECT_EQ(preset, 1);
    EXPECT_TRUE(second->OtherInstanceWasRunning());
    EXPECT_TRUE(second->QuitRequested());
    // The request travels through the socket, so the first window sees it only once the event loop
    // runs.
    EXPECT_TRUE(WaitFor([&]() { return first->ActivateRequestCount() == 1; }));
}

TEST_F(SecondStartTest, EscOnTheWarningActivatesTheFirstAndQuits)
{
    TFormZvk4Main* first = Start();
    TFormZvk4Main* second = nullptr;
    // No hook is set here, so the real warning comes up while the second window starts. The second
    // function then works on it.
    RunDialog(
        [&]
        {
            second = Start();
            return true;
        },
        [](TDialogDriver& d)
        {
            EXPECT_EQ(d.Caption(), QStringLiteral("警告"));
            EXPECT_EQ(d.Index(QStringLiteral("rdgChoice")), 1);
            // Esc must count as the preselected choice 1, the same outcome as in the test before.
            d.PressEsc();
        });
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->QuitRequested());
    EXPECT_TRUE(WaitFor([&]() { return first->ActivateRequestCount() == 1; }));
}

TEST_F(SecondStartTest, SecondInstanceChoiceKeepsBothRunning)
{
    TFormZvk4Main* first = Start();
    TFormZvk4Main::QueryOtherInstanceHook = [](TrecFormInfo_QueryWhenOtherZVKRunning& AInfo) {
        AInfo.Choice = 2;
        return true;
    };
    TFormZvk4Main* second = Start();
    EXPECT_FALSE(second->QuitRequested());
    // Lets a request that was wrongly sent arrive before the count is checked.
    QApplication::processEvents();
    EXPECT_EQ(first->ActivateRequestCount(), 0);

    TFormZvk4Main::QueryOtherInstanceHook = [](TrecFormInfo_QueryWhenOtherZVKRunning& AInfo) {
        // Choice 0 also quits, but differs from choice 1 in sending no request to the first
        // window.
        AInfo.Choice = 0;
        return true;
    };
    TFormZvk4Main* third = Start();
    EXPECT_TRUE(third->QuitRequested());
    QApplication::processEvents();
    EXPECT_EQ(first->ActivateRequestCount(), 0) << "choice 0 ends without bringing the other forward";
}

TEST_F(SecondStartTest, ACopyInAnyWindowReachesTheOtherTwo)
{
    TFormZvk4Main::QueryOtherInstanceHook = [](TrecFormInfo_QueryWhenOtherZVKRunning& AInfo) {
        AInfo.Choice = 2;
        return true;
    };
    // The elements of a braced list are evaluated from left to right, so windows[0] is the first
    // instance.
    std::vector<TFormZvk4Main*> windows = {Start(), Start(), Start()};
    // In one process the windows share a process id: the later two take names of their own.
    EXPECT_TRUE(windows[0]->Clipboard_ListenForCopies());
    EXPECT_TRUE(windows[1]->Clipboard_ListenForCopies(QStringLiteral("second")));
    EXPECT_TRUE(windows[2]->Clipboard_ListenForCopies(QStringLiteral("third")));
    std::vector<std::pair<TFormZvk4Main*, QByteArray>> got;
    // Takes down which window received what, in place of having the window store the record.
    TFormZvk4Main::CopyDataHook = [&](TFormZvk4Main* AWindow, int AKind, const QByteArray& AData)
    { got.emplace_back(AWindow, QByteArray::number(AKind) + ':' + AData); };
    for (int from = 0; from < 3; ++from)
    {
        // Each round counts only its own deliveries.
        got.clear();
        EXPECT_EQ(windows[from]->Clipboard_CopyDataToExternalWindow(from, "copy"), 2) << from;
        EXPECT_TRUE(WaitFor([&]() { return got.size() == 2; })) << from;
        Pump(50);
        ASSERT_EQ(got.size(), 2u) << from;
        for (const auto& [window, record] : got)
        {
            EXPECT_NE(window, windows[from]) << from;
            EXPECT_EQ(record, QByteArray::number(from) + ":copy") << from;
        }
        // Two deliveries could both have gone to the same window, so the receivers must differ.
        EXPECT_NE(got[0].first, got[1].first) << from;
    }
    // The model's record goes and replaces the same record in the others.
    TFormZvk4Main::CopyDataHook = nullptr;
    // With the hook gone the windows take the records into their own models, which have to exist.
    for (TFormZvk4Main* window : windows)
        ASSERT_NE(window->GetSimpleBuffer(), nullptr);
    // The old text gives the third window something to lose, so an added or ignored record would
    // show.
    windows[2]->GetSimpleBuffer()->InternalStatus.ClipBoardData_ExtendMode.Initialize(QStringLiteral("old"));
    windows[1]->GetSimpleBuffer()->InternalStatus.ClipBoardData_ExtendMode.Initialize(QStringLiteral("copied text"));
    // Without data in the call, the window sends its own record of that kind, here kind 1 for the
    // ClipBoardData_ExtendMode set above.
    EXPECT_EQ(windows[1]->Clipboard_CopyDataToExternalWindow(1), 2);
    for (TFormZvk4Main* window : windows)
        EXPECT_TRUE(WaitFor([&]() {
            return window->GetSimpleBuffer()->InternalStatus.ClipBoardData_ExtendMode.ABCText == "copied text";
        }));
    // Only clipboard kinds go.
    EXPECT_EQ(windows[0]->Clipboard_CopyDataToExternalWindow(4), 0);
    // Kinds 4 and -1 lie outside 0 to 3 and are refused even when data is given.
    EXPECT_EQ(windows[0]->Clipboard_CopyDataToExternalWindow(4, "copy"), 0);
    EXPECT_EQ(windows[0]->Clipboard_CopyDataToExternalWindow(-1, "copy"), 0);
}

TEST_F(SecondStartTest, AbnormalEndIsToldOnlyForThisProgramsOwnMarkers)
{
    // The first instance runs and holds the shared marker.
    TFormZvk4Main* first = Start();
    // The marker is present while the instance runs. Its presence alone therefore proves no crash.
    ASSERT_TRUE(AbnormalExitMarker_Exists());
    EXPECT_TRUE(Messages.isEmpty());

    // A second instance keeps its own marker and, closing, removes only that one.
    TFormZvk4Main::QueryOtherInstanceHook = [](TrecFormInfo_QueryWhenOtherZVKRunning& AInfo) {
        AInfo.Choice = 2;
        return true;
    };
    TFormZvk4Main* second = Start();
    EXPECT_TRUE(Messages.isEmpty()) << "the running instance's marker is no abnormal end";
    EXPECT_EQ(ListsOffered, 0);
    // The argument false names the marker kept for one process, as opposed to the shared one of
    // the first instance.
    EXPECT_TRUE(QFile::exists(ZvkInstanceMarker_FileName(false)));
    second->close();
    EXPECT_FALSE(QFile::exists(ZvkInstanceMarker_FileName(false)));
    EXPECT_TRUE(AbnormalExitMarker_Exists()) << "the first instance's marker stays while it runs";

    // The first instance dies without closing; the next start reports it once.
    Windows.clear();
    // Destroying the window did not remove the marker. The next start relies on that to notice the
    // bad end.
    ASSERT_TRUE(AbnormalExitMarker_Exists());
    TFormZvk4Main* next = Start();
    // Exactly one notice, although the start looks at more than one kind of marker.
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.first().startsWith(QStringLiteral("发现程序上次运行时异常退出")));
    EXPECT_EQ(ListsOffered, 1) << "the autosave list follows the notice";
    next->close();
    // The marker is gone after a normal close, so a further start would have nothing to tell.
    EXPECT_FALSE(AbnormalExitMarker_Exists());
    Q_UNUSED(first);
}

// Starts of the program in processes of their own beside the windows of this one.
TEST_F(SecondStartTest, AnInstanceStillRunningInAnotherProcessIsNoAbnormalEnd)
{
    // A QProcess kills its child when it is destroyed, so an assertion that ends the test early
    // leaves no run behind.
    std::vector<std::unique_ptr<QProcess>> runs;
    const auto run = [&]() -> QProcess*
    {
        runs.push_back(std::make_unique<QProcess>());
        QProcess* p = runs.back().get();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child works on the same folder and channel as this test, so it sees the same markers
        // and instances.
        env.insert(QStringLiteral("SOVERSE_TEST_RUN_FOLDER"), FDir.path());
        env.insert(QStringLiteral("SOVERSE_TEST_RUN_CHANNEL"), FName);
        p->setProcessEnvironment(env);
        // The windows of earlier tests left this process in folders that are gone.
        p->setWorkingDirectory(FDir.path());
        // Starts this very test program again, limited by the filter to the one disabled test.
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_also_run_disabled_tests"),
                  QStringLiteral("--gtest_filter=InstanceMarkerRun.DISABLED_RunUntilClosed")});
        // Waits up to 60 s for "ready". The loop also ends when the child is no longer running;
        // the callers then find a state other than Running and print its error output.
        QDeadlineTimer deadline(60000);
        while (!p->readAllStandardOutput().contains("ready") && !deadline.hasExpired())
            if (!p->waitForReadyRead(int(deadline.remainingTime())) && p->state() != QProcess::Running)
                break;
        return p;
    };
    // The marker's name holds the process id: process 1234 would have ZvkLog-1234.txt.
    const auto pidMarker = [&](QProcess* AProcess)
    { return FDir.filePath(QStringLiteral("ZvkLog-%1.txt").arg(AProcess->processId())); };

    // Started first, so it becomes the listening instance and holds the shared marker. The second
    // run meets it, keeps both and gets a marker under its own process id.
    QProcess* a = run();
    ASSERT_EQ(a->state(), QProcess::Running) << a->readAllStandardError().toStdString();
    QProcess* b = run();
    ASSERT_EQ(b->state(), QProcess::Running) << b->readAllStandardError().toStdString();
    const QString bMarker = pidMarker(b);
    ASSERT_TRUE(QFile::exists(bMarker));
    // Ends the first run normally, which takes the shared marker with it and leaves only that of
    // the second.
    a->write("close\n");
    ASSERT_TRUE(a->waitForFinished(60000));
    EXPECT_EQ(a->exitCode(), 0);
    ASSERT_FALSE(AbnormalExitMarker_Exists()) << "the first run closed normally";

    // B still runs: the next start has nothing to report and leaves B's marker alone.
    TFormZvk4Main* c = Start();
    // The listener was the first run. The second still lives but does not listen, so this start
    // sees no other instance.
    EXPECT_FALSE(c->OtherInstanceWasRunning());
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(ListsOffered, 0);
    // The marker belongs to a living process, so it must be neither reported nor cleared away.
    EXPECT_TRUE(QFile::exists(bMarker));
    c->close();
    Windows.clear();

    // B dies: now the start reports it and offers the list.
    b->kill();
    // A killed process cannot remove its marker. Waiting also collects the dead child; until then
    // its process id would still exist and it could pass for running.
    ASSERT_TRUE(b->waitForFinished(60000));
    Start();
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.first().startsWith(QStringLiteral("发现程序上次运行时异常退出")));
    EXPECT_EQ(ListsOffered, 1);
    // Once reported, the dead run's marker is removed, so the same end is not told again.
    EXPECT_FALSE(QFile::exists(bMarker));
}

} // namespace
