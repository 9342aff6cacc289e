#include "io/TZvk4RecentFilesList.h"

#include "document/ZvkABCDocumentText.h"

#include <QFileInfo>

TZvk4RecentFilesList::TZvk4RecentFilesList(const QString& AWorkPath) : FWorkPath(AWorkPath)
{
    QStringList lines;
    if (!QFileInfo(ListFileName()).isFile() || !ABC_ReadFileLines(ListFileName(), lines))
        return;
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty() && FFilesList.size() < cMaxCount)
            FFilesList << line.trimmed();
}

QString TZvk4RecentFilesList::ListFileName() const
{
    return FWorkPath + QStringLiteral("ZvkRecentFiles.ini");
}

void TZvk4RecentFilesList::Add(const QString& AFileName)
{
    if (AFileName.isEmpty() || !QFileInfo(AFileName).isFile())
        return;
    const int old = GetIndexByFileName(AFileName);
    if (old >= 0)
        FFilesList.removeAt(old);
    FFilesList.prepend(AFileName);
    while (FFilesList.size() > cMaxCount)
        FFilesList.removeLast();
    Save();
}

QString TZvk4RecentFilesList::GetFileNameByIndex(int AIndex) const
{
    return AIndex >= 0 && AIndex < FFilesList.size() ? FFilesList[AIndex] : QString();
}

int TZvk4RecentFilesList::GetIndexByFileName(const QString& AFileName) const
{
    const QString key = AFileName.toUpper();
    for (int i = 0; i < FFilesList.size(); ++i)
        if (FFilesList[i].toUpper() == key)
            return i;
    return -1;
}

void TZvk4RecentFilesList::Save() const
{
    ABC_WriteFileLines(ListFileName(), FFilesList);
}
