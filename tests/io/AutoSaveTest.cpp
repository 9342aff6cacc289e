#include "io/TZvk4AutoSave.h"

#include "document/TQXABCSynRichEdit.h"
#include "document/ZvkABCDocumentText.h"
#include "foundation/ZvkProgramFolders.h"
#include "io/ZvkDocumentFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>

namespace {

QString Doc(const QString& AVoice)
{
    return ABC_StandardFirstLine() + QStringLiteral("\r.Voice\rV: ") + AVoice + QStringLiteral(" $\r");
}

// The autosave file names, without folder, in name order.
QStringList AutoSaveNames()
{
    return QDir(GetAutoSaveFolder()).entryList({QStringLiteral("*.~zvkabc")}, QDir::Files, QDir::Name);
}

class AutoSaveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        SetProgramFolder(FDir.path());
    }
    void TearDown() override { SetProgramFolder(QString()); }

    QTemporaryDir FDir;
};

TEST_F(AutoSaveTest, TimedRunsWriteOnlyChangedTextAndOtherRunsAlways)
{
    TQXABCSynRichEdit edit;
    edit.SetLinesText(Doc(QStringLiteral("1 2 3")));
    TZvk4AutoSave autoSave;
    const QString doc = QStringLiteral("/songs/Song.zvkabc");

    struct Step
    {
        const char* Voice;
        bool bCheckMD5;
        bool Written;
    };
    const Step steps[] = {
        {"1 2 3", true, true},  // the first run has no digest to compare
        {"1 2 3", true, false}, // unchanged
        {"1 2 4", true, true},
        {"1 2 4", false, true}, // a save writes whatever the text
        {"1 2 4", true, false},
    };
    QStringList expected;
    for (const Step& s : steps)
    {
        edit.SetLinesText(Doc(QString::fromLatin1(s.Voice)));
        autoSave.TimerCount = 57;
        EXPECT_EQ(autoSave.Save(edit, doc, s.bCheckMD5), s.Written) << s.Voice;
        EXPECT_EQ(autoSave.TimerCount, 1);
        if (s.Written)
            expected << QStringLiteral("Song.%1.~zvkabc").arg(expected.size() + 1, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(AutoSaveNames(), expected) << s.Voice;
    }
    // The copy holds the text as the editor saves it, and the document stays modified.
    TQXABCSynRichEdit copy;
    copy.LoadFile(GetAutoSaveFolder() + expected.last(), QString(), true, false);
    EXPECT_EQ(S(copy.GetLinesText()), S(edit.GetLinesText()));
    EXPECT_TRUE(edit.MyModified);
}

// The lock left by another run: a crash between creating and filling it, a machine sharing the
// folder, a live instance of ours, an instance that has ended. None holds the copy up for long,
// and the copy is written in every case.
TEST_F(AutoSaveTest, ALockOfAnotherRunNeverHoldsTheCopyUp)
{
    const QString lockName = GetDataRootFolder() + QStringLiteral("zvk_autosave.lock");
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    qint64 endedPid = 0;
    {
        QProcess ended;
        ended.start(QStringLiteral("true"), {});
        ASSERT_TRUE(ended.waitForStarted());
        endedPid = ended.processId();
        ASSERT_TRUE(ended.waitForFinished());
    }
    enum TLeft
    {
        lfFile,
        lfLiveLock,
    };
    struct Case
    {
        const char* Name;
        TLeft Left;
        QByteArray Bytes;
        int Age_s;
        bool LockStays; // false: taken over and released, true: written past without it
    };
    const Case cases[] = {
        {"empty, a minute old", lfFile, QByteArray(), 60, false},
        {"empty, just made", lfFile, QByteArray(), 0, true},
        {"another machine", lfFile, "4242\nsoverse\nanother-machine-" + host + "\n", 0, false},
        {"an instance that has ended", lfFile, QByteArray::number(endedPid) + "\nsoverse\n" + host + "\n", 0,
         false},
        {"a live instance", lfLiveLock, QByteArray(), 0, true},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        std::optional<QLockFile> held;
        if (c.Left == lfLiveLock)
        {
            held.emplace(lockName);
            ASSERT_TRUE(held->tryLock(0)) << c.Name;
        }
        else
        {
            ASSERT_TRUE(WriteBytes(lockName, c.Bytes)) << c.Name;
            QFile f(lockName);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << c.Name;
            const QDateTime written = QDateTime::currentDateTime().addSecs(-c.Age_s);
            ASSERT_TRUE(f.setFileTime(written, QFileDevice::FileModificationTime)) << c.Name;
        }

        TQXABCSynRichEdit edit;
        edit.SetLinesText(Doc(QStringLiteral("1 2 3")));
        TZvk4AutoSave autoSave;
        const QString doc = QStringLiteral("/s/Song%1.zvkabc").arg(n);
        std::future<bool> saved = std::async(std::launch::async, [&]() { return autoSave.Save(edit, doc, false); });
        // A moment's wait is allowed; generous beside the sanitizers, far from waiting for good.
        const bool returned = saved.wait_for(std::chrono::seconds(3)) == std::future_status::ready;
        if (!returned)
        {
            held.reset();
            QFile::remove(lockName);
        }
        EXPECT_TRUE(returned) << c.Name << " waited for the lock";
        EXPECT_TRUE(saved.get()) << c.Name;
        ++n;
        EXPECT_EQ(AutoSaveNames().size(), n) << c.Name;
        EXPECT_EQ(QFileInfo::exists(lockName), c.LockStays) << c.Name;
        held.reset();
        QFile::remove(lockName);
    }
}

TEST_F(AutoSaveTest, UntitledDocumentsUseTheTitleButEmergencyCopiesTheDefaultName)
{
    TQXABCSynRichEdit edit;
    edit.SetLinesText(Doc(QStringLiteral("5")));
    TZvk4AutoSave autoSave;
    EXPECT_TRUE(autoSave.Save(edit, DocFile_AutoGetFileName(QString(), QStringLiteral("Star/Light"),
                                                            QStringLiteral(".zvkabc")),
                              false));
    EXPECT_TRUE(autoSave.EmergencySave(edit, QString()));
    EXPECT_TRUE(autoSave.EmergencySave(edit, QStringLiteral("/songs/Song.zvkabc")));
    EXPECT_EQ(AutoSaveNames(), QStringList({QStringLiteral("Song.01.~zvkabc"), QStringLiteral("StarLight.01.~zvkabc"),
                                            QStringLiteral("新建文档.01.~zvkabc")}));
    // A name that is no document gives no copy.
    EXPECT_FALSE(autoSave.Save(edit, QStringLiteral("Song.txt"), false));
    EXPECT_FALSE(autoSave.EmergencySave(edit, QStringLiteral("Song.txt")));
    EXPECT_EQ(AutoSaveNames().size(), 3);
}

TEST_F(AutoSaveTest, TimedAutosaveComesEvery199TicksUnlessPlaying)
{
    TZvk4AutoSave autoSave;
    QList<int> due;
    for (int tick = 1; tick <= 400; ++tick)
        if (autoSave.Tick(false))
            due << tick;
    EXPECT_EQ(due, QList<int>({198, 397}));

    // A tick while playing moves the run to the next multiple; an autosave of any kind
    // starts the count again.
    autoSave.TimerCount = 198;
    EXPECT_FALSE(autoSave.Tick(true));
    int ticks = 1;
    while (!autoSave.Tick(false))
        ++ticks;
    EXPECT_EQ(ticks, 199);
}

TEST_F(AutoSaveTest, OpeningACopyNeverReplacesADocument)
{
    TQXABCSynRichEdit source;
    source.SetLinesText(Doc(QStringLiteral("7 7 7")));
    ASSERT_TRUE(ForceAutoSaveFolder());
    const QString autoSaveFile = AutoSaveFileName_Make(QStringLiteral("Song"), 7);
    ASSERT_TRUE(source.SaveFile(autoSaveFile, false));

    const QString folder = FDir.filePath(QStringLiteral("userdoc/zvkabc/"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString existing = folder + QStringLiteral("Song.07.zvkabc");
    ASSERT_TRUE(WriteBytes(existing, "my own work"));

    TQXABCSynRichEdit edit;
    QString opened;
    ASSERT_TRUE(AutoSave_OpenCopy(edit, autoSaveFile, folder, opened));
    EXPECT_NE(QFileInfo(opened), QFileInfo(existing));
    EXPECT_EQ(QFileInfo(opened).absolutePath(), QFileInfo(existing).absolutePath());
    EXPECT_TRUE(opened.endsWith(QStringLiteral(".zvkabc")));
    EXPECT_EQ(ReadBytes(existing), QByteArray("my own work"));
    EXPECT_EQ(S(edit.GetLinesText()), S(source.GetLinesText()));
    EXPECT_FALSE(edit.MyModified);
    EXPECT_TRUE(QFileInfo::exists(autoSaveFile));
    EXPECT_EQ(S(AutoSave_OpenedMessage(opened)),
              S(QStringLiteral("已经将选定的自动保存的文件复制改名为如下文件：\r\n\r\n") + opened +
                QStringLiteral("\r\n\r\n并且打开了此文件. 请注意此文件的路径.")));

    // Missing files and names that are no autosave names open nothing.
    const QString plain = folder + QStringLiteral("Song.zvkabc");
    ASSERT_TRUE(WriteBytes(plain, "x"));
    for (const QString& name : {QString(), AutoSaveFileName_Make(QStringLiteral("Gone"), 3), plain})
    {
        TQXABCSynRichEdit other;
        other.SetLinesText(Doc(QStringLiteral("1")));
        EXPECT_FALSE(AutoSave_OpenCopy(other, name, folder, opened)) << S(name);
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(S(other.GetLinesText()), S(Doc(QStringLiteral("1"))));
    }
}

} // namespace
