#include "app/ZvkInstanceMarker.h"

#include "foundation/ZvkOptionsRoutines.h"
#include "foundation/ZvkRegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
QString gOwnMarker;

QDir MarkerFolder()
{
    return QFileInfo(AbnormalExitMarker_GetFileName()).absoluteDir();
}

QStringList OtherInstanceMarkers()
{
    return MarkerFolder().entryList({QStringLiteral("ZvkLog-*.txt")}, QDir::Files);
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
