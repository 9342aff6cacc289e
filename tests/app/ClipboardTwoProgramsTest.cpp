// Two runs of the real program under an X server of the test's own, driven by keys: notes copied
// in the first are pasted in the second and saved there; cuts and pastes send nothing, which the
// test sees by listening for copies as a third instance on the same user's channel. A second run
// on the document the first has open hands it back to the first and ends; one on another
// document asks first.

#include "app/TZvkInstanceChannel.h"
#include "document/TrecZvk4ClipBoardData_StandardMode.h"
#include "document/ZvkABCDocumentText.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/ZvkProgramFolders.h"
#include "tests/support/XServer.h"
#include "tests/support/EventLoop.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{

class ClipboardTwoProgramsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* tool : {"xdotool", "Xvfb"})
            ASSERT_FALSE(Tool(tool).isEmpty()) << tool << " is not installed (scripts/setup.sh installs it)";
        ASSERT_TRUE(FDir.isValid());
        ASSERT_TRUE(FX.Start(FFailure)) << FFailure.toStdString();
        // The program in a folder of its own with its options written, so no first-run message
        // stands in the way; no panel or palette, the keys typed here go to the score.
        FProgram = CopyProgramInto(FDir.path(), false, false);
        ASSERT_FALSE(FProgram.isEmpty());
        FFirst = WriteDoc(QStringLiteral("first.zvkabc"), QStringLiteral("1 2 3 4 | 5 6 7 1' |"));
        FSecond = WriteDoc(QStringLiteral("second.zvkabc"), QStringLiteral("5 5 5 5 |"));
        ASSERT_FALSE(FFirst.isEmpty());
        ASSERT_FALSE(FSecond.isEmpty());

        // The test listens for copies beside the programs: the same user's runtime folder.
        FHadRuntimeDir = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        FOldRuntimeDir = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(FDir.path()));
        FListener = std::make_unique<TZvkInstanceChannel>();
        FListener->OnClipboard = [this](const TrecZvkInstanceMessage& AMessage) { FFrames.push_back(AMessage); };
        ASSERT_TRUE(FListener->ListenForCopies(QStringLiteral("listener")));
    }

    void TearDown() override
    {
        for (auto& p : FPrograms)
        {
            p->terminate();
            if (!p->waitForFinished(5000))
                p->kill();
            p->waitForFinished(5000);
        }
        FListener.reset();
        if (FHadRuntimeDir)
            qputenv("XDG_RUNTIME_DIR", FOldRuntimeDir);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

    QString WriteDoc(const QString& AName, const QString& AVoice) const
    {
        const QStringList lines{ABC_StandardFirstLine(), QString(), QStringLiteral(".Title"),
                                QStringLiteral("Title = T"), QStringLiteral("KeyAndMeters = {1=C,4/4}"), QString(),
                                QStringLiteral(".Voice"), AVoice, QString(), QStringLiteral(".Words"), QString()};
        const QString file = FDir.filePath(AName);
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(ABC_EncodeFileLines(lines)) < 0)
            return QString();
        return file;
    }

    QProcessEnvironment Environment() const { return XProgramEnvironment(FX.Display, FDir.path()); }

    QByteArray XDo(const QStringList& AArgs, int ATimeout_ms = 20000) const { return XDoTool(Environment(), AArgs, ATimeout_ms); }

    QString FindWindow(const QString& ANamePattern, int ATimeout_ms = 30000) const
    {
        return XFindWindow(Environment(), ANamePattern, ATimeout_ms);
    }

    // The first visible window titled exactly so (or, with bStart, whose title starts so); empty
    // when none shows in time.
    QString FindWindowTitled(const QString& ATitle, int ATimeout_ms = 30000, bool bStart = false) const
    {
        QDeadlineTimer deadline(ATimeout_ms);
        do
        {
            const QStringList ids = QString::fromLatin1(XDo({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                             QStringLiteral("--name"), QStringLiteral(".")},
                                                            3000))
                                        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            for (const QString& id : ids)
            {
                const QString title = QString::fromUtf8(XDo({QStringLiteral("getwindowname"), id.trimmed()}, 3000)).trimmed();
                if (bStart ? title.startsWith(ATitle) : title == ATitle)
                    return id.trimmed();
            }
            QThread::msleep(200);
        } while (!deadline.hasExpired());
        return QString();
    }

    // The window that has the keyboard comes to hold it within the time.
    bool GetsFocus(const QString& AWindow, int ATimeout_ms = 10000) const
    {
        QDeadlineTimer deadline(ATimeout_ms);
        do
        {
            if (QString::fromLatin1(XDo({QStringLiteral("getwindowfocus")}, 3000)).trimmed() == AWindow)
                return true;
            QThread::msleep(200);
        } while (!deadline.hasExpired());
        return false;
    }

    // A key typed into a window of AProgram, again while it runs on (a key lost on its way);
    // true once the program has ended.
    bool Answer(const QString& AWindow, const QString& AKey, QProcess* AProgram) const
    {
        for (int tries = 0; tries < 4; ++tries)
        {
            QThread::msleep(500);
            XDo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), AWindow}, 3000);
            QThread::msleep(300);
            XDo({QStringLiteral("key"), AKey}, 3000);
            if (AProgram->waitForFinished(8000))
                return true;
        }
        return false;
    }

    // What a failure needs to be understood: the visible windows' names and what each program said.
    QString Diagnosis() const
    {
        QStringList names;
        const QStringList ids = QString::fromLatin1(XDo({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                         QStringLiteral("--name"), QStringLiteral(".")},
                                                        3000))
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& id : ids)
            names << QString::fromUtf8(XDo({QStringLiteral("getwindowname"), id.trimmed()}, 3000)).trimmed();
        QString text = QStringLiteral("windows: ") + names.join(QStringLiteral(" | "));
        for (const auto& p : FPrograms)
            text += QStringLiteral("\nprogram (state %1, exit %2): ").arg(p->state()).arg(p->exitCode()) +
                    QString::fromLocal8Bit(p->readAll());
        return text;
    }

    QProcess* Start(const QString& ADocument)
    {
        FPrograms.push_back(std::make_unique<QProcess>());
        QProcess* p = FPrograms.back().get();
        p->setProcessEnvironment(Environment());
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(FProgram, {ADocument});
        return p->waitForStarted(10000) ? p : nullptr;
    }

    // Keys typed into a window, brought to the top and its score clicked first so that it has
    // the keyboard: on the grey beside the page, where no note is hit (a clicked note sounds,
    // and opening the sound output may take long).
    void Keys(const QString& AWindow, const QStringList& AKeys, bool bClick = true) const
    {
        XDo({QStringLiteral("windowraise"), AWindow});
        QThread::msleep(500);
        XDo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), AWindow});
        QThread::msleep(500);
        if (bClick)
        {
            XDo({QStringLiteral("mousemove"), QStringLiteral("--window"), AWindow, QStringLiteral("100"),
                 QStringLiteral("600"), QStringLiteral("click"), QStringLiteral("1")});
            QThread::msleep(800);
        }
        for (const QString& key : AKeys)
        {
            XDo({QStringLiteral("key"), key});
            QThread::msleep(400);
        }
    }

    // Keys typed again while the condition does not follow (a key lost on its way); only keys
    // whose second press does no harm when the first one was lost.
    bool KeysUntil(const QString& AWindow, const QStringList& AKeys, const std::function<bool()>& ACondition) const
    {
        for (int tries = 0; tries < 3; ++tries)
        {
            Keys(AWindow, AKeys, false);
            if (WaitFor(ACondition, 3000))
                return true;
        }
        return false;
    }

    // The window's caption tells of unsaved changes.
    bool Modified(const QString& AWindow) const
    {
        return QString::fromUtf8(XDo({QStringLiteral("getwindowname"), AWindow})).contains(QStringLiteral("(已修改)"));
    }

    // The names of the visible windows.
    QString Windows() const
    {
        QStringList names;
        const QStringList ids = QString::fromLatin1(XDo({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                         QStringLiteral("--name"), QStringLiteral(".")}))
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& id : ids)
            names << QString::fromUtf8(XDo({QStringLiteral("getwindowname"), id})).trimmed();
        return names.join(QStringLiteral(" | "));
    }

    // A screenshot kept in $SOVERSE_ARTIFACTS_DIR (or the working folder); its file name.
    QString Shot(const char* AName) const
    {
        const QString dir = qEnvironmentVariable("SOVERSE_ARTIFACTS_DIR");
        const QString file = QDir(dir.isEmpty() ? QDir::currentPath() : dir).filePath(QString::fromLatin1(AName));
        RunTool(Tool("import"), {QStringLiteral("-window"), QStringLiteral("root"), file}, Environment());
        return file;
    }

    static QString VoiceOfFile(const QString& AFile)
    {
        QFile f(AFile);
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        const QStringList lines = ABC_DecodeFileBytes(f.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        return lines.value(lines.indexOf(QStringLiteral(".Voice")) + 1);
    }

    QTemporaryDir FDir;
    TXServer FX;
    QString FFailure;
    QString FProgram;
    QString FFirst;
    QString FSecond;
    bool FHadRuntimeDir = false;
    QByteArray FOldRuntimeDir;
    std::unique_ptr<TZvkInstanceChannel> FListener;
    std::vector<TrecZvkInstanceMessage> FFrames;
    std::vector<std::unique_ptr<QProcess>> FPrograms;
};

} // namespace

TEST_F(ClipboardTwoProgramsTest, NotesCopiedInOneProgramArePastedInTheOther)
{
    ASSERT_NE(Start(FFirst), nullptr);
    const QString first = FindWindow(QStringLiteral("first\\.zvkabc"));
    ASSERT_FALSE(first.isEmpty()) << "the first program's window did not show\n" << Diagnosis().toStdString();
    QThread::msleep(1500);

    // The second start asks what to do, another instance running: it goes on.
    QProcess* second = Start(FSecond);
    ASSERT_NE(second, nullptr);
    ASSERT_FALSE(FindWindowTitled(QStringLiteral("警告")).isEmpty()) << "the second program asked nothing\n" << Diagnosis().toStdString();
    // Down to the last choice (the arrows do not wrap), then OK; a notice that may follow it
    // (titled "SoVerse") is closed the same way.
    for (int tries = 0; tries < 6; ++tries)
    {
        const QString box = tries == 0 ? FindWindowTitled(QStringLiteral("警告")) : FindWindow(QStringLiteral("^SoVerse$"), 1500);
        if (box.isEmpty())
            break;
        QThread::msleep(500);
        XDo({QStringLiteral("windowraise"), box});
        XDo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), box});
        QThread::msleep(300);
        XDo({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150"), QStringLiteral("Down"),
             QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
        QThread::msleep(1000);
    }
    const QString secondWindow = FindWindow(QStringLiteral("second\\.zvkabc"));
    ASSERT_FALSE(secondWindow.isEmpty());
    QThread::msleep(1500);
    ASSERT_EQ(second->state(), QProcess::Running) << second->readAll().toStdString();
    Pump(300);
    ASSERT_TRUE(FFrames.empty());

    // The first four notes copied in the first program.
    Keys(first, {QStringLiteral("ctrl+Home"), QStringLiteral("shift+Right"), QStringLiteral("shift+Right"),
                 QStringLiteral("shift+Right"), QStringLiteral("shift+Right")});
    ASSERT_TRUE(KeysUntil(first, {QStringLiteral("ctrl+c")}, [&]() { return !FFrames.empty(); }))
        << "the copy reached no other instance; the screen: " << Shot("copy.png").toStdString();
    ASSERT_EQ(FFrames.size(), 1u);
    EXPECT_EQ(FFrames[0].Kind, 0u);
    TrecZvk4ClipBoardData_StandardMode record;
    ASSERT_TRUE(record.FromMemeoryStream(FFrames[0].Data.constData(), FFrames[0].Data.size()));
    EXPECT_EQ(record.ABCText_VoiceSection.simplified().toStdString(), "1 2 3 4");

    // Pasted at the start of the second program's document and saved there.
    Keys(secondWindow, {QStringLiteral("ctrl+Home")});
    EXPECT_TRUE(KeysUntil(secondWindow, {QStringLiteral("ctrl+v")}, [&]() { return Modified(secondWindow); }))
        << "nothing pasted; the screen: " << Shot("paste.png").toStdString() << "; windows: " << Windows().toStdString();
    EXPECT_TRUE(KeysUntil(secondWindow, {QStringLiteral("ctrl+s")}, [&]() { return !Modified(secondWindow); }));
    EXPECT_EQ(VoiceOfFile(FSecond).simplified().toStdString(), "1 2 3 4 5 5 5 5 |");

    // A cut in the first program, like the paste, goes to nobody.
    Keys(first, {QStringLiteral("ctrl+Home"), QStringLiteral("shift+Right")});
    EXPECT_TRUE(KeysUntil(first, {QStringLiteral("ctrl+x")}, [&]() { return Modified(first); }))
        << "nothing cut; the screen: " << Shot("cut.png").toStdString();
    EXPECT_TRUE(KeysUntil(first, {QStringLiteral("ctrl+s")}, [&]() { return !Modified(first); }));
    EXPECT_EQ(VoiceOfFile(FFirst).simplified().toStdString(), "2 3 4 | 5 6 7 1' |");
    Pump(1000);
    EXPECT_EQ(FFrames.size(), 1u);
}

TEST_F(ClipboardTwoProgramsTest, ASecondStartOnTheSameDocumentHandsItToTheFirst)
{
    ASSERT_NE(Start(FFirst), nullptr);
    const QString first = FindWindow(QStringLiteral("first\\.zvkabc"));
    ASSERT_FALSE(first.isEmpty()) << "the first program's window did not show\n" << Diagnosis().toStdString();
    QThread::msleep(1500);

    QProcess* second = Start(FFirst);
    ASSERT_NE(second, nullptr);
    // The notice, over the empty document, comes before any question about a second instance
    // (the window shows "SoVerse" alone as its title until its document is there).
    ASSERT_FALSE(FindWindowTitled(QStringLiteral("SoVerse->新建文件"), 30000, true).isEmpty()) << Diagnosis().toStdString();
    const QString box = FindWindowTitled(QStringLiteral("SoVerse"));
    ASSERT_FALSE(box.isEmpty()) << "the second program said nothing\n" << Diagnosis().toStdString();
    EXPECT_TRUE(FindWindowTitled(QStringLiteral("警告"), 500).isEmpty());
    ASSERT_TRUE(Answer(box, QStringLiteral("Return"), second)) << Diagnosis().toStdString();
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(GetsFocus(first)) << "the first program did not come forward\n" << Diagnosis().toStdString();
    EXPECT_TRUE(FindWindowTitled(QStringLiteral("警告"), 500).isEmpty());
    EXPECT_EQ(FPrograms.front()->state(), QProcess::Running);
}

TEST_F(ClipboardTwoProgramsTest, EscOnTheSecondStartsWarningBringsTheFirstForward)
{
    ASSERT_NE(Start(FFirst), nullptr);
    const QString first = FindWindow(QStringLiteral("first\\.zvkabc"));
    ASSERT_FALSE(first.isEmpty()) << "the first program's window did not show\n" << Diagnosis().toStdString();
    QThread::msleep(1500);

    QProcess* second = Start(FSecond);
    ASSERT_NE(second, nullptr);
    const QString warning = FindWindowTitled(QStringLiteral("警告"));
    ASSERT_FALSE(warning.isEmpty()) << "the second program asked nothing\n" << Diagnosis().toStdString();
    ASSERT_TRUE(Answer(warning, QStringLiteral("Escape"), second)) << Diagnosis().toStdString();
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(GetsFocus(first)) << "the first program did not come forward\n" << Diagnosis().toStdString();
}
