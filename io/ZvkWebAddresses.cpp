/*
 * Looks up one value by scanning a small text file from the top, so the first line with a matching
 * key wins.
 */
#include "io/ZvkWebAddresses.h"

#include "foundation/ZvkProgramFolders.h"

#include <QFile>
#include <QStringList>

namespace
{
// An address file is a few lines; anything larger is not ours.
constexpr qint64 cMaxFileSize = 64 * 1024;
} // namespace

QString WebAddresses_FileName()
{
    return GetDataRootFolder() + QStringLiteral("ZvkWebAddresses.ini");
}

QString WebAddresses_Get(const QString& AKey)
{
    QFile f(WebAddresses_FileName());
    // A file of exactly 65536 bytes is still read; one byte more gives an empty result, like a
    // file that cannot be opened.
    if (!f.open(QIODevice::ReadOnly) || f.size() > cMaxFileSize)
        return QString();
    QString text = QString::fromUtf8(f.read(cMaxFileSize));
    // A byte order mark left in place would become part of the first key.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    for (const QString& raw : text.split(QLatin1Char('\n')))
    {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips lines without "=" and lines with nothing before it. Only the first "=" splits:
        // "a=b=c" gives the value "b=c".
        if (eq <= 0)
            continue;
        if (line.left(eq).trimmed().compare(AKey, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return QString();
}
