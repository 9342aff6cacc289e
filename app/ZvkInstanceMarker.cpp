#include "app/ZvkInstanceMarker.h"

#include "foundation/ZvkOptionsRoutines.h"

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
    gOwnMarker = ZvkInstanceMarker_FileName(bFirstInstance);
    QFile f(gOwnMarker);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    static const char cBom[] = {'\xFF', '\xFE'};
    f.write(cBom, sizeof(cBom));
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
