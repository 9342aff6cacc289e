// The real program started twice in one folder under an X server of the test's own: the first
// start opens 欢乐颂 and ends through 文件 → 退出; the second, without a document, shows the start
// page with that recent file, pictured as StartPage_SecondStart.png in the artifacts folder.

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/ZvkProgramFolders.h"
#include "io/TZvk4RecentFilesList.h"
#include "tests/support/ArtifactsDir.h"
#include "tests/support/XServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace
{

class StartPageScreensTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* tool : {"xdotool", "Xvfb"})
            ASSERT_FALSE(Tool(tool).isEmpty()) << tool << " is not installed (scripts/setup.sh installs it)";
        ASSERT_TRUE(FDir.isValid());
        const QString screen = FDir.filePath(QStringLiteral("screen"));
        ASSERT_TRUE(QDir().mkpath(screen));
        ASSERT_TRUE(FX.Start(FFailure, screen)) << FFailure.toStdString();
        FProgram = CopyProgramInto(FDir.path());
        ASSERT_FALSE(FProgram.isEmpty());
        // The demo songs beside the program, as a build ships them.
        const QDir source(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo"));
        const QDir demo(FDir.filePath(QStringLiteral("demo")));
        ASSERT_TRUE(QDir().mkpath(demo.path()));
        for (const QString& name : source.entryList({QStringLiteral("*.zvkabc")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(source.filePath(name), demo.filePath(name)));
        // A copy of 欢乐颂 of the user's own: a recent file, not a demo song.
        FSong = FDir.filePath(QStringLiteral("欢乐颂-我的.zvkabc"));
        ASSERT_TRUE(QFile::copy(source.filePath(QStringLiteral("欢乐颂.zvkabc")), FSong));
    }

    void TearDown() override
    {
        for (QProcess* run : {&FFirst, &FSecond})
            if (run->state() != QProcess::NotRunning)
            {
                run->terminate();
                if (!run->waitForFinished(5000))
                    run->kill();
                run->waitForFinished(5000);
            }
    }

    QProcessEnvironment Environment() const { return XProgramEnvironment(FX.Display, FDir.path()); }

    QByteArray XDo(const QStringList& AArgs, int ATimeout_ms = 20000) const
    {
        return XDoTool(Environment(), AArgs, ATimeout_ms);
    }

    QString FindWindow(const QString& ANamePattern, int ATimeout_ms = 60000) const
    {
        return XFindWindow(Environment(), ANamePattern, ATimeout_ms);
    }

    void Start(QProcess& ARun, const QStringList& AArgs)
    {
        ARun.setProcessEnvironment(Environment());
        ARun.setProcessChannelMode(QProcess::MergedChannels);
        ARun.setWorkingDirectory(FDir.path());
        ARun.start(FProgram, AArgs);
    }

    void Key(const QString& AWindow, const QString& AKey) const
    {
        XDo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), AWindow}, 3000);
        QThread::msleep(300);
        XDo({QStringLiteral("key"), AKey});
    }

    // The place of the window on the screen.
    QRect Geometry(const QString& AWindow) const
    {
        const QString shell = QString::fromLatin1(
            XDo({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), AWindow}, 3000));
        QMap<QString, int> v;
        for (const QString& line : shell.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            v.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1).toInt());
        return QRect(v.value(QStringLiteral("X")), v.value(QStringLiteral("Y")), v.value(QStringLiteral("WIDTH")),
                     v.value(QStringLiteral("HEIGHT")));
    }

    QString Save(const QImage& AImage, const char* AName) const
    {
        const QString file = QDir(ArtifactsDir()).filePath(QString::fromLatin1(AName));
        AImage.save(file);
        return file;
    }

    QTemporaryDir FDir;
    TXServer FX;
    QString FFailure;
    QString FProgram;
    QString FSong;
    QProcess FFirst;
    QProcess FSecond;
};

} // namespace

TEST_F(StartPageScreensTest, ASecondStartWithoutADocumentShowsTheStartPage)
{
    Start(FFirst, {FSong});
    ASSERT_TRUE(FFirst.waitForStarted(10000));
    const QString first = FindWindow(QStringLiteral("欢乐颂"));
    ASSERT_FALSE(first.isEmpty()) << "the first start did not show: " << FFirst.readAll().toStdString();
    QThread::msleep(1500);
    // 文件 → 退出 (its last item): a normal end, which keeps the options and the recent files.
    QDeadlineTimer ended(30000);
    while (FFirst.state() != QProcess::NotRunning && !ended.hasExpired())
    {
        Key(first, QStringLiteral("alt+f"));
        QThread::msleep(500);
        XDo({QStringLiteral("key"), QStringLiteral("Up"), QStringLiteral("Return")});
        FFirst.waitForFinished(5000);
    }
    if (FFirst.state() != QProcess::NotRunning)
        Save(FX.Screen(), "StartPage_FirstStartNotEnded.png");
    ASSERT_EQ(FFirst.state(), QProcess::NotRunning) << "the first start did not end";
    EXPECT_EQ(FFirst.exitCode(), 0) << FFirst.readAll().toStdString();

    SetProgramFolder(FDir.path());
    const TZvk4RecentFilesList recent(GetDataRootFolder());
    SetProgramFolder(QString());
    ASSERT_EQ(recent.GetFileNameByIndex(0), FSong) << "the first start left its document as a recent file";

    Start(FSecond, {});
    ASSERT_TRUE(FSecond.waitForStarted(10000));
    const QString page = FindWindow(QStringLiteral("^开始工作$"));
    ASSERT_FALSE(page.isEmpty()) << "no start page: " << FSecond.readAll().toStdString();
    QThread::msleep(1500);
    const QImage shot = FX.Screen();
    const QRect place = Geometry(page).intersected(shot.rect());
    ASSERT_GT(place.width(), 200);
    ASSERT_GT(place.height(), 200);
    Save(shot, "StartPage_SecondStart.png");
    // Esc closes the page with nothing chosen; the window stays with a new document.
    Key(page, QStringLiteral("Escape"));
    EXPECT_FALSE(FindWindow(QStringLiteral("SoVerse->新建文件")).isEmpty());
}
