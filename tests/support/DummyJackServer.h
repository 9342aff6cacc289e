#pragma once

// A JACK server of our own for MIDI tests on machines without sound support: the dummy
// driver, no real-time scheduling, a name of the tests' own. The JACK clients of this process
// find it through JACK_DEFAULT_SERVER. JACK servers running side by side fail some of their
// clients' opens, so test programs on one machine take turns (a lock file in the temporary
// folder, held while the server runs).

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <signal.h>

class TDummyJackServer
{
public:
    ~TDummyJackServer() { Stop(); }

    // Starts the server and waits until it accepts clients; false with the reason.
    bool Start(QString& AFailure)
    {
        // Only a dead holder's lock is stale, however long a run takes.
        FTurn.setStaleLockTime(0);
        if (!FTurn.tryLock(180000)) {
            AFailure = QStringLiteral("another test's JACK server kept running: ") + FTurn.fileName();
            return false;
        }
        // One name for every run: servers take turns, and JACK reclaims the registration of a
        // server of the same name that died without removing it (registrations of other names
        // stay until the machine restarts, and eight of them refuse every new server).
        FName = QStringLiteral("soverse-test");
        const QString jackd = QStandardPaths::findExecutable(QStringLiteral("jackd"));
        const QString jackWait = QStandardPaths::findExecutable(QStringLiteral("jack_wait"));
        if (jackd.isEmpty() || jackWait.isEmpty()) {
            AFailure = QStringLiteral("jackd or jack_wait is not installed (Debian package jackd2)");
            return false;
        }
        FProcess.setProcessChannelMode(QProcess::MergedChannels);
        // Synchronous, with a long client timeout: on a loaded machine a late client is waited
        // for, so no MIDI event is dropped with its cycle.
        FProcess.start(jackd, {QStringLiteral("--no-realtime"), QStringLiteral("--sync"), QStringLiteral("-t"),
                               QStringLiteral("10000"), QStringLiteral("-n"), FName, QStringLiteral("-d"),
                               QStringLiteral("dummy")});
        if (!FProcess.waitForStarted(5000)) {
            AFailure = QStringLiteral("jackd did not start: ") + FProcess.errorString();
            return false;
        }
        QProcess wait;
        wait.setProcessChannelMode(QProcess::MergedChannels);
        wait.start(jackWait, {QStringLiteral("-s"), FName, QStringLiteral("-w"), QStringLiteral("-t"),
                              QStringLiteral("10")});
        const bool finished = wait.waitForFinished(15000);
        const QByteArray said = wait.readAll();
        if (!finished || wait.exitCode() != 0 || !said.contains("server is available") ||
            FProcess.state() != QProcess::Running) {
            AFailure = QStringLiteral("the JACK server did not come up: ") + QString::fromLocal8Bit(said) +
                       QString::fromLocal8Bit(FProcess.readAll());
            Stop();
            return false;
        }
        qputenv("JACK_DEFAULT_SERVER", FName.toLocal8Bit());
        return true;
    }

    // Ends the server by its process id and waits for it.
    void Stop()
    {
        if (FProcess.state() != QProcess::NotRunning) {
            ::kill(pid_t(FProcess.processId()), SIGTERM);
            if (!FProcess.waitForFinished(5000)) {
                ::kill(pid_t(FProcess.processId()), SIGKILL);
                FProcess.waitForFinished(5000);
            }
        }
        if (FTurn.isLocked())
            FTurn.unlock();
    }

    QString Name() const { return FName; }

private:
    QLockFile FTurn{QDir::tempPath() + QStringLiteral("/soverse-jack-test.lock")};
    QString FName;
    QProcess FProcess;
};
