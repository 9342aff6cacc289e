// The document arbiter on index fixtures, with owners that are instances listening for copies on
// a channel in a folder of the test's own; and the command line's start document through it.

#include "app/TAppDocArbiter.h"
#include "app/TFormZvk4Main.h"
#include "app/TZvkInstanceChannel.h"
#include "dialogs/TZvk4FormViewAutoSaveFiles.h"
#include "document/ZvkABCDocumentText.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/ZvkProgramFolders.h"
#include "tests/support/EventLoop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

// IndexLines expects these three bytes at the front of the index and cuts them off before
// splitting; the arbiter has to write them too when it creates the file.
const QByteArray cBom("\xEF\xBB\xBF");

// The process id as eight upper-case hex digits padded with zeros: 4242 gives 00001092.
QString Hex8(qint64 APid)
{
    return QStringLiteral("%1").arg(quint32(APid), 8, 16, QLatin1Char('0')).toUpper();
}

// Writes an index line as decimal id, hex id and path: 4242 with /music/a.zvkabc gives
// 4242|00001092|/music/a.zvkabc. The last two fields are filled in by one call, so a percent sign
// in the path is not taken for a place marker.
QString Entry(qint64 APid, const QString& APath)
{
    return QStringLiteral("%1|%2|%3").arg(APid).arg(Hex8(APid), APath);
}

// A process id nobody has: a child that has ended.
qint64 DeadPid()
{
    QProcess p;
    p.start(QStringLiteral("true"), {});
    p.waitForFinished(5000);
    const qint64 pid = p.processId();
    // QProcess answers 0 once nothing is running, and then the fixed number is used.
    return pid > 0 ? pid : 999999;
}

class DocArbiterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        // The channel's name is a path inside the temporary folder, so an instance running on the
        // same machine is not met by the tests.
        FChannel = std::make_unique<TZvkInstanceChannel>(FDir.filePath(QStringLiteral("ch")));
        FIndex = FDir.filePath(QStringLiteral("OpenedFiles.ini"));
    }

    // Another instance, live under the parent's process id (a process that exists), listening.
    TZvkInstanceChannel* Owner(qint64 APid = qint64(::getppid()))
    {
        // The owner is a second channel object in this same process, under the same name but
        // listening as APid. FOwners keeps it listening until the test ends, which matters because
        // an entry whose socket is gone gets pruned.
        FOwners.push_back(std::make_unique<TZvkInstanceChannel>(FChannel->Name()));
        TZvkInstanceChannel* owner = FOwners.back().get();
        // Notes which owner was asked to come forward, so a test can tell the right one from a
        // bystander.
        owner->OnActivate = [this, APid]() { FActivated << APid; };
        EXPECT_TRUE(owner->ListenForCopies(QString::number(APid)));
        return owner;
    }

    // Replaces the whole index: the prefix, the lines joined by newlines, and a closing newline.
    void WriteIndex(const QStringList& ALines, const QByteArray& APrefix = cBom) const
    {
        QFile f(FIndex);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(APrefix + ALines.join(QLatin1Char('\n')).toUtf8() + '\n');
    }

    // A missing index and an empty one both come back as no bytes; tests that care about the
    // difference ask QFileInfo.
    QByteArray IndexBytes() const
    {
        QFile f(FIndex);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Drops just the one empty piece that the closing newline leaves behind, so blank lines inside
    // the index still count: "a", a blank line and the end give two lines.
    QStringList IndexLines() const
    {
        QByteArray bytes = IndexBytes();
        EXPECT_TRUE(bytes.startsWith(cBom));
        QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.constLast().isEmpty())
            lines.removeLast();
        return lines;
    }

    // Declared first and so destroyed last: the folder outlives the channels that listen inside
    // it.
    QTemporaryDir FDir;
    std::unique_ptr<TZvkInstanceChannel> FChannel;
    std::vector<std::unique_ptr<TZvkInstanceChannel>> FOwners;
    QList<qint64> FActivated;
    QString FIndex;
};

TEST_F(DocArbiterTest, PruningKeepsWhatIsNoEntryAndLiveOwners)
{
    // Listens under the parent's id, so the live entry below has both a running process and a
    // socket.
    Owner();
    const qint64 live = ::getppid();
    // None of these but the last has the three fields of an entry; "12|34" has two. Such lines
    // must survive pruning, blank ones included, and in their order.
    const QStringList kept = {QStringLiteral("# opened documents"), QString(), QStringLiteral("   "),
                              QStringLiteral("12|34"), QStringLiteral("no fields at all"),
                              Entry(live, QStringLiteral("/music/a.zvkabc"))};
    const QStringList dead = {
        Entry(DeadPid(), QStringLiteral("/music/b.zvkabc")),
        // A live process whose socket is gone.
        Entry(::getpid(), QStringLiteral("/music/c.zvkabc")),
        // Fields that do not read.
        QStringLiteral("abc|%1|/music/d.zvkabc").arg(Hex8(live)),
        QStringLiteral("%1|XYZ|/music/e.zvkabc").arg(live),
        QStringLiteral("%1|%2|/music/f.zvkabc").arg(live).arg(quint32(live), 0, 16),
    };
    QStringList lines;
    // Puts a dead entry after each of the first five kept lines, so that pruning has to pick lines
    // out of the middle rather than cut off a block.
    for (int i = 0; i < kept.size(); ++i)
    {
        lines << kept[i];
        if (i < dead.size())
            lines << dead[i];
    }
    WriteIndex(lines);
    // Constructing the arbiter is enough to prune; the index is compared before any other call.
    TAppDocArbiter arbiter(FIndex, *FChannel);
    EXPECT_EQ(IndexLines(), kept);

    // Nothing dead left: the index is left as it was.
    WriteIndex(kept);
    const QByteArray before = IndexBytes();
    EXPECT_TRUE(arbiter.CanOpen(QStringLiteral("/music/b.zvkabc")));
    EXPECT_EQ(IndexBytes(), before);
}

TEST_F(DocArbiterTest, TheFirstLiveOwnerOfThePathIsAskedToComeForward)
{
    const qint64 owner = ::getppid();
    const qint64 bystander = ::getpid();
    Owner(owner);
    Owner(bystander);
    WriteIndex({Entry(DeadPid(), QStringLiteral("/Music/Song.zvkabc")),
                Entry(bystander, QStringLiteral("/music/other.zvkabc")),
                Entry(owner, QStringLiteral("/MUSIC/song.ZVKABC"))});
    // The arbiter acts as 4242, so the entry under the test's own process id counts as that of
    // another instance.
    TAppDocArbiter arbiter(FIndex, *FChannel, 4242);
    // Paths are compared without regard to case, and the dead entry for the same path, which
    // stands first, does not end the search. The next line shows that the whole path must match,
    // not just its beginning.
    EXPECT_FALSE(arbiter.CanOpen(QStringLiteral("/music/song.zvkabc")));
    EXPECT_TRUE(arbiter.CanOpen(QStringLiteral("/music/song2.zvkabc")));
    EXPECT_TRUE(arbiter.SwitchToExisting(QStringLiteral("/music/song.zvkabc")));
    EXPECT_TRUE(WaitFor([&] { return !FActivated.isEmpty(); }));
    // Leaves time for a second, unwanted request to arrive before the list is compared.
    Pump(100);
    EXPECT_EQ(FActivated, QList<qint64>{owner});

    EXPECT_FALSE(arbiter.SwitchToExisting(QStringLiteral("/music/song2.zvkabc")));
    Pump(100);
    EXPECT_EQ(FActivated.size(), 1);
}

TEST_F(DocArbiterTest, AnInstanceRecordsItsDocumentsAndTakesOnlyThemAway)
{
    Owner();
    const QStringList others = {QStringLiteral("# kept"), Entry(::getppid(), QStringLiteral("/music/a.zvkabc")),
                                QStringLiteral("#4242|comment that looks like an entry")};
    WriteIndex(others);
    {
        TAppDocArbiter arbiter(FIndex, *FChannel, 4242);
        // The path is cleaned before it is recorded: x/../b.zvkabc goes in as b.zvkabc.
        arbiter.NotifyOpened(FDir.filePath(QStringLiteral("x/../b.zvkabc")));
        // Recording does not ask who else holds the document: the parent's entry for the same path
        // stays and a second one is added.
        arbiter.NotifyOpened(QStringLiteral("/music/a.zvkabc"));
        const QStringList added = {QStringLiteral("4242|00001092|") + FDir.filePath(QStringLiteral("b.zvkabc")),
                                   QStringLiteral("4242|00001092|/music/a.zvkabc")};
        EXPECT_EQ(IndexLines(), others + added);
    }
    // The arbiter's end removed both 4242 lines. The comment line stays although it contains that
    // number, because its first field is "#4242".
    EXPECT_EQ(IndexLines(), others);
}

TEST_F(DocArbiterTest, AMissingIndexHoldsNothingUntilAnEntryCreatesIt)
{
    TAppDocArbiter arbiter(FIndex, *FChannel);
    EXPECT_FALSE(QFileInfo::exists(FIndex));
    EXPECT_TRUE(arbiter.CanOpen(QStringLiteral("/music/a.zvkabc")));
    EXPECT_FALSE(arbiter.SwitchToExisting(QStringLiteral("/music/a.zvkabc")));
    arbiter.NotifyOpened(QStringLiteral("/music/a.zvkabc"));
    // Without an id given, the arbiter records under the id of the running process.
    EXPECT_EQ(IndexLines(), QStringList{Entry(::getpid(), QStringLiteral("/music/a.zvkabc"))});
}

TEST_F(DocArbiterTest, AnIndexThatDoesNotReadHoldsNothingAndStays)
{
    // With a live owner listening, the held path would be refused if the index were read; that
    // CanOpen says yes below shows that its entry was not used.
    Owner();
    const QString held = QStringLiteral("/music/a.zvkabc");
    const QByteArray entry = Entry(::getppid(), held).toUtf8() + '\n';
    const QString added = QStringLiteral("4242|00001092|/music/b.zvkabc");
    struct Case
    {
        const char* Name;
        QByteArray Bytes;  // written as the index
        bool bKeptAsIs;    // not even an entry is added
        QStringList Lines; // else the index once an entry was added
    };
    const Case cases[] = {
        {"not UTF-8", cBom + entry + "\xFF\xFE\xFD\n", true, {}},
        {"empty", QByteArray(), false, {added}},
        {"control bytes", QByteArray("#x\n\x00\x01\x02|\x03|\x04\n", 11), false, {QStringLiteral("#x"), added}},
    };
    for (const Case& c : cases)
    {
        {
            QFile f(FIndex);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.Bytes);
        }
        {
            TAppDocArbiter arbiter(FIndex, *FChannel, 4242);
            EXPECT_TRUE(arbiter.CanOpen(held)) << c.Name;
            arbiter.NotifyOpened(QStringLiteral("/music/b.zvkabc"));
            if (!c.bKeptAsIs)
            {
                // Checked while the arbiter still lives, since its end takes the added entry away
                // again.
                EXPECT_EQ(IndexLines(), c.Lines) << c.Name;
            }
        }
        if (c.bKeptAsIs)
        {
            // Checked after the arbiter has gone, so neither recording nor the clean-up at its end
            // may have touched the bytes.
            EXPECT_EQ(IndexBytes(), c.Bytes) << c.Name;
        }
    }

    // Not a regular file: a folder, a pipe.
    QFile::remove(FIndex);
    ASSERT_TRUE(QDir().mkdir(FIndex));
    {
        TAppDocArbiter arbiter(FIndex, *FChannel);
        EXPECT_TRUE(arbiter.CanOpen(held));
        arbiter.NotifyOpened(held);
    }
    EXPECT_TRUE(QFileInfo(FIndex).isDir());
    // rmdir takes away an empty folder only, so its success also shows that nothing was put
    // inside.
    ASSERT_TRUE(QDir().rmdir(FIndex));
    // Opening a pipe for reading normally blocks until a writer comes, so an arbiter that simply
    // opened the index would hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(FIndex).constData(), 0600), 0);
    {
        TAppDocArbiter arbiter(FIndex, *FChannel);
        EXPECT_TRUE(arbiter.CanOpen(held));
        arbiter.NotifyOpened(held);
    }
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(FIndex).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// One of the processes of the test below: once told "go" it records its documents under its own
// process id, says "done" and waits for the end of its input, ending without taking them away.
TEST(DocArbiterWriter, DISABLED_AddEntries)
{
    const QString folder = qEnvironmentVariable("SOVERSE_TEST_ARBITER_FOLDER");
    ASSERT_FALSE(folder.isEmpty());
    TZvkInstanceChannel channel(folder + QStringLiteral("/ch"));
    // The writer must listen, or the other writer would take its entries for those of a dead
    // instance and prune them.
    ASSERT_TRUE(channel.ListenForCopies());
    auto arbiter = std::make_unique<TAppDocArbiter>(folder + QStringLiteral("/OpenedFiles.ini"), channel);
    // The parent waits for this word and later cuts the process id out of the line; endl flushes
    // it through the pipe at once.
    std::cout << "ready " << ::getpid() << std::endl;
    std::string line;
    ASSERT_TRUE(std::getline(std::cin, line) && line == "go");
    for (int i = 0; i < 100; ++i)
        arbiter->NotifyOpened(QStringLiteral("/music/%1-%2.zvkabc").arg(::getpid()).arg(i));
    std::cout << "done" << std::endl;
    // Staying alive keeps the socket open, so the entries still count as live while the other
    // process goes on writing.
    while (std::getline(std::cin, line))
        ;
    // As an instance that dies: its entries stay.
    std::_Exit(0);
}

TEST_F(DocArbiterTest, TwoProcessesWritingAtOnceLoseNoEntry)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SOVERSE_TEST_ARBITER_FOLDER"), FDir.path());
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    QProcess writers[2];
    QString output[2];
    // Gathers the output over several calls, because a word may arrive in pieces, and searches all
    // that was received so far.
    const auto Said = [&](int i, const QString& AWord)
    {
        output[i] += QString::fromLocal8Bit(writers[i].readAll());
        return output[i].contains(AWord);
    };
    for (QProcess& p : writers)
    {
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Runs this same test program again, limited to the writer test, which is disabled so that
        // a normal run passes over it.
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_also_run_disabled_tests"),
                                                           QStringLiteral("--gtest_filter=DocArbiterWriter.*")});
    }
    // Both writers must be waiting before either is told to go, so that their writes overlap.
    ASSERT_TRUE(WaitFor([&] { return Said(0, QStringLiteral("ready")) && Said(1, QStringLiteral("ready")); }, 60000))
        << output[0].toStdString() << output[1].toStdString();
    for (QProcess& p : writers)
        p.write("go\n");
    ASSERT_TRUE(WaitFor([&] { return Said(0, QStringLiteral("done")) && Said(1, QStringLiteral("done")); }, 60000))
        << output[0].toStdString() << output[1].toStdString();
    const QStringList lines = IndexLines();
    EXPECT_EQ(lines.size(), 200);
    for (const QString& o : output)
    {
        // Takes what follows "ready " up to the line's end: "ready 1234" gives 1234. The hyphen in
        // the filter below keeps 1234 from also matching 12345.
        const QString pid = o.section(QStringLiteral("ready "), 1).section(QLatin1Char('\n'), 0, 0).trimmed();
        EXPECT_EQ(lines.filter(QStringLiteral("|/music/%1-").arg(pid)).size(), 100) << pid.toStdString();
    }
    for (QProcess& p : writers)
    {
        // The end of input lets the writer leave its reading loop and exit.
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(30000));
    }
}

TEST(DocArbiterIndex, LiesInTheUsersPrivateRuntimeFolder)
{
    const QString index = TAppDocArbiter::GetIndexFile();
    ASSERT_FALSE(index.isEmpty());
    const QFileInfo info(index);
    EXPECT_EQ(info.fileName(), QStringLiteral("OpenedFiles.ini"));
    EXPECT_EQ(info.absolutePath(), TZvkInstanceChannel::RuntimeFolder());
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(info.absolutePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, ::getuid());
    // No permission bit may be set for the group or for others.
    EXPECT_EQ(st.st_mode & 077, 0u);
}

// The start document named on the command line, through the arbiter of a main window.
class StartDocumentArbiterTest : public DocArbiterTest
{
protected:
    void SetUp() override
    {
        // Comes first, because everything below needs the folder and the channel it makes.
        DocArbiterTest::SetUp();
        SetProgramFolder(FDir.path());
        ApplicationOptions_Current().SetToDefault();
        ASSERT_TRUE(ApplicationOptions_Current().SaveToFile());
        // The hooks are static and hold this fixture, so TearDown has to clear them before the
        // fixture goes.
        TFormZvk4Main::MessageHook = [this](const QString& AText) { FMessages << AText; };
        TFormZvk4Main::ViewAutoSaveFilesHook = [](TrecZvk5FormInfo_ViewAutoSaveFiles&) { return false; };
        TFormZvk4Main::QueryOtherInstanceHook = [this](TrecFormInfo_QueryWhenOtherZVKRunning& AInfo)
        {
            ++FQueries;
            AInfo.Choice = 2;
            return true;
        };
        // The window builds its own arbiter, with the index beside the channel's path; the helpers
        // are pointed at that file.
        FIndex = FChannel->Path() + QStringLiteral(".OpenedFiles.ini");
        FDoc = FDir.filePath(QStringLiteral("song.zvkabc"));
        QFile f(FDoc);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ABC_EncodeFileLines({ABC_StandardFirstLine(), QString(), QStringLiteral(".Voice"),
                                     QStringLiteral("1 2 3 4 |"), QString()}));
    }
    void TearDown() override
    {
        // The window closes while the hooks are still set, so a message or question on closing
        // still reaches them.
        FWindow.reset();
        TFormZvk4Main::MessageHook = nullptr;
        TFormZvk4Main::ViewAutoSaveFilesHook = nullptr;
        TFormZvk4Main::QueryOtherInstanceHook = nullptr;
        SetProgramFolder(QString());
    }
    // The window shares the fixture's channel name and is activated by hand; the pointer is good
    // until FWindow is reset.
    TFormZvk4Main* Start(const QString& ADocument)
    {
        FWindow = std::make_unique<TFormZvk4Main>(QStringList{ADocument}, FChannel->Name());
        FWindow->FormActivate();
        return FWindow.get();
    }

    QString FDoc;
    QStringList FMessages;
    int FQueries = 0;
    std::unique_ptr<TFormZvk4Main> FWindow;
};

TEST_F(StartDocumentArbiterTest, ADocumentAnotherInstanceHoldsGoesToItAndThisStartEnds)
{
    // The holder also holds the channel: this start is a second instance.
    TZvkInstanceChannel* holder = Owner();
    ASSERT_FALSE(holder->IsOtherInstanceRunning());
    // The upper-case path also shows that the window finds the holder regardless of case.
    WriteIndex({Entry(::getppid(), FDoc.toUpper())});
    TFormZvk4Main* w = Start(FDoc);
    EXPECT_EQ(FMessages, QStringList{QStringLiteral("其他实例已经打开此文档！")});
    EXPECT_TRUE(w->QuitRequested());
    // The general question about another running instance is not asked when the document itself is
    // already held.
    EXPECT_EQ(FQueries, 0);
    EXPECT_TRUE(w->FileNameOpened().isEmpty());
    EXPECT_NE(w->GetSimpleBuffer(), nullptr);
    EXPECT_TRUE(WaitFor([&] { return !FActivated.isEmpty(); }));
    // The start that ends neither adds an entry of its own nor disturbs the holder's.
    EXPECT_EQ(IndexLines(), QStringList{Entry(::getppid(), FDoc.toUpper())});
}

TEST_F(StartDocumentArbiterTest, AFreeDocumentOpensAndIsRecordedUntilTheWindowCloses)
{
    TFormZvk4Main* w = Start(FDir.filePath(QStringLiteral("./song.zvkabc")));
    EXPECT_TRUE(FMessages.isEmpty()) << FMessages.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(w->QuitRequested());
    EXPECT_EQ(w->FileNameOpened(), FDoc);
    EXPECT_EQ(IndexLines(), QStringList{Entry(::getpid(), FDoc)});
    // Held now (by this window): without switching nothing else happens.
    EXPECT_EQ(w->LoadFileWithDocArbiter(FDoc, false), 2);
    // A file that does not exist gives 1, against 2 for a held one, and neither shows a message,
    // ends the window or adds an entry.
    EXPECT_EQ(w->LoadFileWithDocArbiter(FDir.filePath(QStringLiteral("none.zvkabc")), true), 1);
    EXPECT_TRUE(FMessages.isEmpty());
    EXPECT_FALSE(w->QuitRequested());
    EXPECT_EQ(IndexLines().size(), 1);
    FWindow.reset();
    // With its last entry gone the index file itself is removed.
    EXPECT_FALSE(QFileInfo::exists(FIndex));
}

} // namespace
