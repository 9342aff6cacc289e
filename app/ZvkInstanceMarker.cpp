#include "app/ZvkInstanceMarker.h"

#include "foundation/ZvkOptionsRoutines.h"
#include "foundation/ZvkRegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <limits>

#include <signal.h>

namespace
{
QString gOwnMarker;

QDir MarkerFolder()
{
    return QFileInfo(AbnormalExitMarker_GetFileName()).absoluteDir();
}

// The program file a process runs; empty when it cannot be read. A program file replaced while
// the process runs reads with " (deleted)" after its name.
QString ProgramFileOf(const QString& AProcess)
{
    QString target = QFileInfo(QStringLiteral("/proc/%1/exe").arg(AProcess)).symLinkTarget();
    const QString deleted = QStringLiteral(" (deleted)");
    if (target.endsWith(deleted))
        target.chop(deleted.size());
    return target;
}

// The marker's process still runs this program: it is a running instance's, not a leftover.
bool MarkerOwnerRuns(const QString& AName)
{
    static const QRegularExpression pattern(QStringLiteral("^ZvkLog-([1-9][0-9]{0,9})\\.txt$"));
    const QRegularExpressionMatch match = pattern.match(AName);
    if (!match.hasMatch())
        return false;
    bool ok = false;
    const qint64 pid = match.captured(1).toLongLong(&ok);
    if (!ok || pid > std::numeric_limits<pid_t>::max())
        return false;
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return false;
    const QString own = ProgramFileOf(QStringLiteral("self"));
    return !own.isEmpty() && ProgramFileOf(match.captured(1)) == own;
}

// The per-instance markers whose processes no longer run this program.
QStringList OtherInstanceMarkers()
{
    QStringList left;
    for (const QString& name : MarkerFolder().entryList({QStringLiteral("ZvkLog-*.txt")}, QDir::Files))
        if (!MarkerOwnerRuns(name))
            left << name;
    return left;
}
} // namespace

QString ZvkInstanceMarker_FileName(bool bFirstInstance)
{
    if (bFirstInstance)
        return AbnormalExitMarker_GetFileName();
    return MarkerFolder().filePath(QStringLiteral("ZvkLog-%1.txt").arg(QCoreApplication::applicationPid()));
}

void ZvkInstanceMarker_Create(bool bFirstInstance)
{
    // Only a regular file is written: a FIFO of that name must not hold the start up.
    const QString name = ZvkInstanceMarker_FileName(bFirstInstance);
    if (ZvkRegularFile_Write(name, QByteArray("\xFF\xFE", 2)))
        gOwnMarker = name;
}

void ZvkInstanceMarker_Delete()
{
    if (gOwnMarker.isEmpty())
        return;
    QFile::remove(gOwnMarker);
    gOwnMarker.clear();
}

bool ZvkInstanceMarker_AnyLeftOver()
{
    return AbnormalExitMarker_Exists() || !OtherInstanceMarkers().isEmpty();
}

void ZvkInstanceMarker_DeleteLeftOvers()
{
    const QDir folder = MarkerFolder();
    for (const QString& name : OtherInstanceMarkers())
        QFile::remove(folder.filePath(name));
    AbnormalExitMarker_Delete();
}
