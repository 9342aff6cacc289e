#pragma once

// An X server of a test's own (Xvfb) and the command-line tools that drive and watch it.

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/ZvkProgramFolders.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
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

// The built program copied into AFolder, so that its data root is a fresh folder of the test's,
// with default options written after it, so that no first-run message stands in the way; empty
// when either cannot be written.
inline QString CopyProgramInto(const QString& AFolder)
{
    const QString program = QStringLiteral(SOVERSE_PROGRAM);
    const QString copy = AFolder + QStringLiteral("/soverse");
    if (!QFile::copy(program, copy))
        return QString();
    QFile(copy).setPermissions(QFile(program).permissions());
    SetProgramFolder(AFolder, false);
    ApplicationOptions_Current().SetToDefault();
    bool bWritten = ApplicationOptions_Current().SaveToFile();
    QFile options(TrecZvk4ApplicationOptions::OptionsFileName());
    bWritten = bWritten && options.open(QIODevice::ReadWrite) &&
               options.setFileTime(QFileInfo(copy).lastModified().addSecs(60), QFileDevice::FileModificationTime);
    options.close();
    SetProgramFolder(QString(), false);
    return bWritten ? copy : QString();
}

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
    bool Start(QString& AFailure)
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
            FProcess.start(xvfb, {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"), QStringLiteral("0"),
                                  QStringLiteral("1400x900x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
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
                if (!RunTool(Tool("xdotool"), {QStringLiteral("getdisplaygeometry")}, env, 2000).isEmpty())
                    return true;
                QThread::msleep(100);
            }
            FProcess.kill();
            FProcess.waitForFinished(2000);
        }
        AFailure = QStringLiteral("no X server came up");
        return false;
    }

    QString Display;

private:
    QProcess FProcess;
};
