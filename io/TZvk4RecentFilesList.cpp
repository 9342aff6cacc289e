#include "io/TZvk4RecentFilesList.h"

#include "document/ZvkABCDocumentText.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/ZvkRegularFile.h"

#include <QFileInfo>

namespace
{
// A plain line holds a name as it is. A name that would not read back whole from one (a line
// break in it, white space at an end, or a leading quote) is written between quotes, with
// "\\", "\r" and "\n" for a backslash, a carriage return and a line feed.
bool NeedsQuotes(const QString& AFileName)
{
    return AFileName.contains(QLatin1Char('\r')) || AFileName.contains(QLatin1Char('\n'))
        || AFileName != AFileName.trimmed() || AFileName.startsWith(QLatin1Char('"'));
}

QString ToLine(const QString& AFileName)
{
    if (!NeedsQuotes(AFileName))
        return AFileName;
    QString line;
    line.reserve(AFileName.size() + 8);
    line += QLatin1Char('"');
    for (const QChar c : AFileName)
    {
        if (c == QLatin1Char('\\'))
            line += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\r'))
            line += QStringLiteral("\\r");
        else if (c == QLatin1Char('\n'))
            line += QStringLiteral("\\n");
        else
            line += c;
    }
    line += QLatin1Char('"');
    return line;
}

// The name a line holds; a quoted line with an escape it cannot have been written with
// reads as a plain one.
QString FromLine(const QString& ALine)
{
    const QString line = ALine.trimmed();
    if (line.size() < 2 || !line.startsWith(QLatin1Char('"')) || !line.endsWith(QLatin1Char('"')))
        return line;
    QString name;
    name.reserve(line.size());
    for (qsizetype i = 1; i + 1 < line.size(); ++i)
    {
        const QChar c = line.at(i);
        if (c != QLatin1Char('\\'))
        {
            name += c;
            continue;
        }
        if (i + 2 >= line.size())
            return line;
        const QChar e = line.at(++i);
        if (e == QLatin1Char('\\'))
            name += QLatin1Char('\\');
        else if (e == QLatin1Char('r'))
            name += QLatin1Char('\r');
        else if (e == QLatin1Char('n'))
            name += QLatin1Char('\n');
        else
            return line;
    }
    return name;
}
} // namespace

TZvk4RecentFilesList::TZvk4RecentFilesList(const QString& AWorkPath) : FWorkPath(AWorkPath)
{
    // Only a regular file is read: anything else of that name could hold the start up.
    QByteArray bytes;
    if (!ZvkRegularFile_Read(ListFileName(), bytes))
        return;
    for (const QString& line : ABC_SplitTextToLines(ABC_DecodeFileBytes(bytes)))
    {
        if (FFilesList.size() >= cMaxCount)
            break;
        const QString name = FromLine(line);
        if (!name.isEmpty())
            FFilesList << name;
    }
}

QString TZvk4RecentFilesList::ListFileName() const
{
    return FWorkPath + QStringLiteral("ZvkRecentFiles.ini");
}

bool TZvk4RecentFilesList::Add(const QString& AFileName)
{
    if (AFileName.isEmpty() || !QFileInfo(AFileName).isFile())
        return false;
    const int old = GetIndexByFileName(AFileName);
    if (old >= 0)
        FFilesList.removeAt(old);
    FFilesList.prepend(AFileName);
    while (FFilesList.size() > cMaxCount)
        FFilesList.removeLast();
    Save();
    return true;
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
    QStringList lines;
    lines.reserve(FFilesList.size());
    for (const QString& name : FFilesList)
        lines << ToLine(name);
    ABC_WriteFileLines(ListFileName(), lines);
}

QString TZvk4RecentFilesList::GetMenuItemCaptionFromFileName(const QString& AFileName, bool bShowPath,
                                                             bool bShowFileModifyTime, const QDateTime& ANow)
{
    const QFileInfo info(AFileName);
    QStringList parts{info.fileName()};
    if (bShowFileModifyTime)
        parts << (info.isFile() ? TQXMyUtilsWindows::Time_DisplaySpan_Day(info.lastModified(), ANow)
                                : QStringLiteral("文件不存在"));
    if (bShowPath)
    {
        const int slash = AFileName.lastIndexOf(QLatin1Char('/'));
        QString folder = AFileName.left(slash + 1);
        if (folder.size() > 80)
            folder = folder.left(77) + QStringLiteral("...");
        parts << folder;
    }
    return parts.join(QStringLiteral("  -->  "));
}
