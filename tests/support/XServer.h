#pragma once

// An X server of a test's own (Xvfb) and the command-line tools that drive and watch it.

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/ZvkProgramFolders.h"
#include "tests/support/DisabledTestRun.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QThread>

inline QString Tool(const char* AName)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(AName));
}

// Runs a tool to its end; its standard output, or an empty array when it failed.
inline QByteArray RunTool(const QString& AProgram, const QStringList& AArgs, const QProcessEnvironment& AEnv,
                          int ATimeout_ms = 20000)
{
    QProcess p;
    p.setProcessEnvironment(AEnv);
    p.start(AProgram, AArgs);
    if (!p.waitForFinished(ATimeout_ms) || p.exitStatus() != QProcess::NormalExit)
    {
        p.kill();
        p.waitForFinished(2000);
        return {};
    }
    return p.readAllStandardOutput();
}

#ifdef SOVERSE_PROGRAM
// The built program copied into AFolder, so that its data root is a fresh folder of the test's,
// with default options written after it, so that no first-run message stands in the way; empty
// when either cannot be written. Without bPanel or bPalette the program starts with that window
// hidden, the score's area left whole.
inline QString CopyProgramInto(const QString& AFolder, bool bPanel = true, bool bPalette = true)
{
    const QString program = QStringLiteral(SOVERSE_PROGRAM);
    const QString copy = AFolder + QStringLiteral("/soverse");
    if (!QFile::copy(program, copy))
        return QString();
    QFile(copy).setPermissions(QFile(program).permissions());
    SetProgramFolder(AFolder, false);
    ApplicationOptions_Current().SetToDefault();
    // Only a start that keeps the last state takes these from the options.
    TrecZvk4ApplicationOptions_WindowsPosAndSize& state = ApplicationOptions_Current().General.LastWindowsState;
    state.bKeepLastWindowPosAndSizeWhenStartup = !bPanel || !bPalette;
    state.LastStatus_MainForm.bShowPanel = bPanel;
    state.LastStatus_FloatToolForm.bShow = bPalette;
    bool bWritten = ApplicationOptions_Current().SaveToFile();
    QFile options(TrecZvk4ApplicationOptions::OptionsFileName());
    bWritten = bWritten && options.open(QIODevice::ReadWrite) &&
               options.setFileTime(QFileInfo(copy).lastModified().addSecs(60), QFileDevice::FileModificationTime);
    options.close();
    SetProgramFolder(QString(), false);
    return bWritten ? copy : QString();
}
#endif

// An X server on a display no other run holds.
class TXServer
{
public:
    ~TXServer()
    {
        if (FProcess.state() != QProcess::NotRunning)
        {
            FProcess.terminate();
            if (!FProcess.waitForFinished(3000))
                FProcess.kill();
            FProcess.waitForFinished(3000);
        }
    }
    // With AFramebufferFolder the server keeps its screen in a file there, which Screen() reads
    // without asking the server anything.
    bool Start(QString& AFailure, const QString& AFramebufferFolder = QString())
    {
        const QString xvfb = Tool("Xvfb");
        if (xvfb.isEmpty())
        {
            AFailure = QStringLiteral("Xvfb is not installed (Debian package xvfb)");
            return false;
        }
        for (int n = 200 + int(QCoreApplication::applicationPid() % 400), tries = 0; tries < 20; ++n, ++tries)
        {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            FProcess.setProcessChannelMode(QProcess::MergedChannels);
            QStringList args{QStringLiteral(":%1").arg(n), QStringLiteral("-screen"), QStringLiteral("0"),
                             QStringLiteral("1400x900x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")};
            if (!AFramebufferFolder.isEmpty())
                args << QStringLiteral("-fbdir") << AFramebufferFolder;
            FFramebufferFolder = AFramebufferFolder;
            FProcess.start(xvfb, args);
            if (!FProcess.waitForStarted(5000))
                continue;
            Display = QStringLiteral(":%1").arg(n);
            // Up when a client can ask it something.
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("DISPLAY"), Display);
            for (int i = 0; i < 50; ++i)
            {
                if (FProcess.state() != QProcess::Running)
                    break;
                // An answer may come from another run's server on the same display while ours,
                // finding the display taken, is about to quit: ours must still be running.
                if (!RunTool(Tool("xdotool"), {QStringLiteral("getdisplaygeometry")}, env, 2000).isEmpty() &&
                    !FProcess.waitForFinished(300) && FProcess.state() == QProcess::Running)
                    return true;
                QThread::msleep(100);
            }
            FProcess.kill();
            FProcess.waitForFinished(2000);
        }
        AFailure = QStringLiteral("no X server came up");
        return false;
    }

    // What the screen shows now, read from the server's framebuffer file (an XWD image); a null
    // image without one. Nothing waits on the server, so the programs it serves never stall
    // for a screenshot; a picture taken while a client draws may hold part of that drawing.
    QImage Screen() const
    {
        QFile f(FFramebufferFolder + QStringLiteral("/Xvfb_screen0"));
        if (FFramebufferFolder.isEmpty() || !f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = f.readAll();
        const auto field = [&bytes](int i) -> quint32 {
            if (bytes.size() < 4 * (i + 1))
                return 0;
            const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + 4 * i;
            return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
        };
        // The header's fields are big-endian: size, version, format, depth, width, height,
        // x offset, byte order, unit, bit order, pad, bits per pixel, bytes per line, ...
        // colour-map entries (18) and colours (19); 12 bytes a colour.
        const quint32 header = field(0), width = field(4), height = field(5), bytesPerLine = field(12);
        const qint64 pixels = qint64(header) + qint64(field(19)) * 12;
        if (field(1) != 7 || field(2) != 2 || field(7) != 0 || field(11) != 32 || width == 0 || height == 0 ||
            bytesPerLine < width * 4 || pixels + qint64(bytesPerLine) * height > bytes.size())
            return {};
        // Least significant byte first, 32 bits a pixel: Qt's RGB32 on this machine.
        QImage image(reinterpret_cast<const uchar*>(bytes.constData()) + pixels, int(width), int(height),
                     int(bytesPerLine), QImage::Format_RGB32);
        return image.copy();
    }

    QString Display;

private:
    QProcess FProcess;
    QString FFramebufferFolder;
};

// The environment of a program started on ADisplay with AHome as its home and runtime folder,
// away from the machine's sound servers, its leaks not the test's subject.
inline QProcessEnvironment XProgramEnvironment(const QString& ADisplay, const QString& AHome)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), ADisplay);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), AHome);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), AHome);
    env.remove(QStringLiteral("PULSE_SERVER"));
    env.remove(QStringLiteral("JACK_DEFAULT_SERVER"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    return env;
}

inline QByteArray XDoTool(const QProcessEnvironment& AEnv, const QStringList& AArgs, int ATimeout_ms = 20000)
{
    return RunTool(Tool("xdotool"), AArgs, AEnv, ATimeout_ms);
}

// The first visible window whose name matches; empty when none shows in time.
inline QString XFindWindow(const QProcessEnvironment& AEnv, const QString& ANamePattern, int ATimeout_ms = 30000)
{
    QDeadlineTimer deadline(ATimeout_ms);
    do
    {
        const QString id = QString::fromLatin1(XDoTool(AEnv,
                                                        {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                         QStringLiteral("--name"), ANamePattern},
                                                        3000))
                               .section(QLatin1Char('\n'), 0, 0)
                               .trimmed();
        if (!id.isEmpty())
            return id;
        QThread::msleep(200);
    } while (!deadline.hasExpired());
    return QString();
}

struct TrecXScreenRun
{
    bool bServerUp = false; // false: no X server came up (Output says why)
    bool bPassed = false;   // the test ran on it and passed
    QString Output;
};

// Runs this program's disabled test ATest ("Suite.DISABLED_Name") on an X server of its own
// through Qt's xcb platform, writing its pictures into AArtifactsDir.
inline TrecXScreenRun RunDisabledTestOnXScreen(const QString& ATest, const QString& AArtifactsDir,
                                               int ATimeout_ms = 120000)
{
    TrecXScreenRun run;
    TXServer x;
    if (!x.Start(run.Output))
        return run;
    run.bServerUp = true;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.Display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("SOVERSE_ARTIFACTS_DIR"), AArtifactsDir);
    const TrecDisabledTestRun child = RunDisabledTest(ATest, env, ATimeout_ms);
    run.bPassed = child.bPassed;
    run.Output = child.Output;
    return run;
}
