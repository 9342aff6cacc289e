// The document file association of the current user: a desktop entry and a MIME package.
#include "foundation/TQXMyUtilsWindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringConverter>
#include <QTextStream>

namespace {

QString DataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

// A file type usable inside file names and MIME type names.
bool IsSafeType(const QString& AType)
{
    // Only ASCII letters, digits, "-", "_" and "." pass. A slash is refused, so the type cannot
    // add a folder level to the file names built from it.
    if (AType.isEmpty())
        return false;
    for (const QChar c : AType)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') && c != QLatin1Char('_') &&
            c != QLatin1Char('.'))
            return false;
    return true;
}

// The program path as one quoted argument of an Exec line (desktop entry rules: inside the
// quotes `"`, "`", "$" and "\" are escaped, "%" doubled). EntryValue then adds the string's
// own "\" escaping.
QString ExecQuoted(const QString& APath)
{
    QString quoted;
    for (const QChar c : APath)
    {
        // The backslash is among the escaped characters, so one in the path is not read as the
        // start of an escape. A path a$b becomes "a\$b" with its quotes, and EntryValue then
        // doubles that backslash.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A desktop entry value on one line.
QString EntryValue(const QString& AText)
{
    QString v = AText;
    // Backslashes must be doubled first; done later, this would also double the ones that the line
    // break replacements insert.
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    v.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    v.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return v;
}

QString XmlText(const QString& AText)
{
    // Escapes the markup characters, so a description with "&" or "<" leaves the package file
    // well-formed.
    return AText.toHtmlEscaped();
}

bool WriteUtf8(const QString& AFileName, const QString& AText)
{
    // Missing folders are created first, since opening a file for writing does not create them.
    // Success needs every byte written and the flush to work.
    if (!QDir().mkpath(QFileInfo(AFileName).absolutePath()))
        return false;
    QFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = AText.toUtf8();
    return file.write(bytes) == bytes.size() && file.flush();
}

void UpdateDatabases()
{
    const QString mime = DataHome() + QStringLiteral("/mime");
    // Each tool runs only if its folder exists. The MIME tool is given the mime folder itself, not
    // the packages folder that is tested.
    if (QFileInfo(mime + QStringLiteral("/packages")).isDir())
        TQXMyUtilsWindows::RunAndWait(QStringLiteral("update-mime-database"), {mime}, false);
    const QString applications = DataHome() + QStringLiteral("/applications");
    if (QFileInfo(applications).isDir())
        TQXMyUtilsWindows::RunAndWait(QStringLiteral("update-desktop-database"), {applications}, false);
}

} // namespace

// The name depends on the data folder and FileType alone, so DeleteFileAssociate finds what
// SetFileAssociate wrote without any stored record. The MIME package file follows the same rule.
QString TQXMyUtilsWindows::FileAssociate_DesktopFile(const QString& FileType)
{
    return DataHome() + QStringLiteral("/applications/soverse-") + FileType + QStringLiteral(".desktop");
}

QString TQXMyUtilsWindows::FileAssociate_MimePackageFile(const QString& FileType)
{
    return DataHome() + QStringLiteral("/mime/packages/soverse-") + FileType + QStringLiteral(".xml");
}

// Everything is checked before the first write: the extension needs a dot and at least one more
// character, and FileType must be usable in a file name. The MIME package and desktop entry are
// then written, and the databases are refreshed only when both succeeded.
bool TQXMyUtilsWindows::SetFileAssociate(const QString& FileExt, const QString& FileType,
                                         const QString& FileDescription, const QString& MIMEType,
                                         const QString& ExeName, int Method)
{
    if (Method < 0 || Method > 2 || !FileExt.startsWith(QLatin1Char('.')) || FileExt.size() < 2 ||
        !IsSafeType(FileType) || ExeName.isEmpty() || DataHome().isEmpty())
        return false;
    // The given MIME type is kept only with exactly one slash and a usable part after it.
    // Otherwise one is derived: FileType abc with an empty MIMEType gives application/x-abc.
    const QString mimeType =
        !MIMEType.isEmpty() && IsSafeType(MIMEType.section(QLatin1Char('/'), 1)) && MIMEType.count(QLatin1Char('/')) == 1
            ? MIMEType
            : QStringLiteral("application/x-") + FileType;
    // The three texts go in with a single arg call, so a "%1" inside the description is not taken
    // for a placeholder.
    const QString package =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                       "  <mime-type type=\"%1\">\n"
                       "    <comment>%2</comment>\n"
                       "    <glob pattern=\"*%3\"/>\n"
                       "  </mime-type>\n"
                       "</mime-info>\n")
            .arg(XmlText(mimeType), XmlText(FileDescription), XmlText(FileExt));
    // "%f" is no placeholder for arg, which looks for digits; it stays in the Exec line, where the
    // desktop puts the opened file. An empty description falls back to FileType so that the entry
    // has a name.
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=%1\n"
                                         "Exec=%2 %f\n"
                                         "MimeType=%3;\n"
                                         "NoDisplay=true\n"
                                         "Terminal=false\n")
                              .arg(EntryValue(FileDescription.isEmpty() ? FileType : FileDescription),
                                   EntryValue(ExecQuoted(QFileInfo(ExeName).absoluteFilePath())), mimeType);
    if (!WriteUtf8(FileAssociate_MimePackageFile(FileType), package) ||
        !WriteUtf8(FileAssociate_DesktopFile(FileType), entry))
        return false;
    UpdateDatabases();
    return true;
}

bool TQXMyUtilsWindows::DeleteFileAssociate(const QString& FileExt, const QString& FileType)
{
    if (!FileExt.startsWith(QLatin1Char('.')))
        return false;
    if (IsSafeType(FileType))
    {
        // Both removals are stored before they are tested, so a missing package file does not keep
        // the desktop entry from being removed. If neither was removed, the databases are left as
        // they are.
        const bool removedPackage = QFile::remove(FileAssociate_MimePackageFile(FileType));
        const bool removedEntry = QFile::remove(FileAssociate_DesktopFile(FileType));
        if (removedPackage || removedEntry)
            UpdateDatabases();
    }
    DeleteRegKey_FileExts(FileExt);
    // True means that the extension was well formed, not that an association existed.
    return true;
}

bool TQXMyUtilsWindows::DeleteRegKey_FileExts(const QString& FileExt)
{
    // No per-user record of the chosen program is kept here.
    return FileExt.startsWith(QLatin1Char('.'));
}
