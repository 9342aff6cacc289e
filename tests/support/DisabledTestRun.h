#pragma once

// Runs one of this test program's disabled tests again in a child process, for a test that
// needs what only a process of its own can have (its own file systems, X server or platform).

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct TrecDisabledTestRun
{
    bool bPassed = false; // the test ran and passed
    QString Output;
};

// ATest is "Suite.DISABLED_Name"; AEnv the child's whole environment. With ALauncher the child is
// started through that program and its arguments ("unshare -rm --"); with AFolder it works there.
inline TrecDisabledTestRun RunDisabledTest(const QString& ATest, const QProcessEnvironment& AEnv, int ATimeout_ms,
                                           const QStringList& ALauncher = {}, const QString& AFolder = {})
{
    QStringList args = ALauncher;
    args << QCoreApplication::applicationFilePath() << QStringLiteral("--gtest_also_run_disabled_tests")
         << QStringLiteral("--gtest_filter=") + ATest;
    const QString program = args.takeFirst();
    QProcess child;
    child.setProcessEnvironment(AEnv);
    if (!AFolder.isEmpty())
        child.setWorkingDirectory(AFolder);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(program, args);
    const bool bFinished = child.waitForFinished(ATimeout_ms);
    TrecDisabledTestRun run;
    run.Output = QString::fromLocal8Bit(child.readAll());
    run.bPassed = bFinished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
                  run.Output.contains(QStringLiteral("[  PASSED  ] 1 test"));
    return run;
}
