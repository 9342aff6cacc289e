#pragma once

// For tests that need a file system of their own (a small, full or read-only one): the test
// runs one of its program's disabled tests again in a new mount namespace, as root of a new
// user namespace, where it may mount a tmpfs without any privilege of the machine's. The
// mounts go with that process.

#include "tests/support/DisabledTestRun.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QString>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>

struct TrecMountNamespaceRun
{
    bool bAvailable = false; // false: no namespace could be made here (Output says why)
    bool bPassed = false;    // the test ran and passed
    QString Output;
};

// Runs the disabled test ATest ("Suite.DISABLED_Name") of this program in a namespace of its
// own with the extra environment AEnv, in the working folder AFolder.
inline TrecMountNamespaceRun RunTestInOwnMountNamespace(const QString& ATest, const QProcessEnvironment& AEnv,
                                                        const QString& AFolder)
{
    TrecMountNamespaceRun run;
    QProcess probe;
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QStringLiteral("unshare"), {QStringLiteral("-rm"), QStringLiteral("true")});
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
    {
        run.Output = QStringLiteral("unshare -rm: ") + probe.errorString() + QLatin1Char(' ') +
                     QString::fromLocal8Bit(probe.readAll());
        return run;
    }
    run.bAvailable = true;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& key : AEnv.keys())
        env.insert(key, AEnv.value(key));
    const TrecDisabledTestRun child =
        RunDisabledTest(ATest, env, 300000, {QStringLiteral("unshare"), QStringLiteral("-rm"), QStringLiteral("--")},
                        AFolder);
    run.bPassed = child.bPassed;
    run.Output = child.Output;
    return run;
}

// In such a namespace: a tmpfs with the given options ("size=64k", "nr_inodes=8") on AFolder.
inline bool MountTmpfs(const QString& AFolder, const char* AOptions, QString& AError)
{
    if (::mount("soverse-test", QFile::encodeName(AFolder).constData(), "tmpfs", MS_NOSUID | MS_NODEV, AOptions) == 0)
        return true;
    AError = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

inline bool RemountReadOnly(const QString& AFolder)
{
    return ::mount(nullptr, QFile::encodeName(AFolder).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// Fills the file system AFolder lies on with one file until it takes no more; true when it
// ended full.
inline bool FillUp(const QString& AFolder)
{
    QFile f(AFolder + QStringLiteral("/fill"));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray block(4096, 'x');
    for (int i = 0; i < 1 << 20; ++i)
        if (f.write(block) != block.size() || !f.flush())
            return f.error() == QFileDevice::ResourceError;
    return false;
}
