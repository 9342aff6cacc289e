/*
 * Registers and removes a file type for the current user and checks the desktop entry and MIME
 * package this leaves on disk. Each test redirects XDG_DATA_HOME and HOME to temporary folders, so
 * the real user's settings are not touched. Whether the type is recognised is asked in a child
 * process: the fixture starts this same test program with a filter for PrintMimeType, hands it the
 * file name in an environment variable and reads the answer from a "mime=" line in its output.
 */
#include "foundation/TQXMyUtilsWindows.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Lists files only, hidden ones included, so an empty folder left behind does not count. Sorting
// makes the result independent of the order on disk.
QStringList FilesBelow(const QString& AFolder)
{
    QStringList files;
    QDirIterator it(AFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(AFolder).relativeFilePath(it.next());
    files.sort();
    return files;
}

class FileAssociationTest : public ::testing::Test
{
protected:
    // The environment belongs to the whole process, so the old values are saved before they are
    // replaced and TearDown puts them back.
    void SetUp() override
    {
        ASSERT_TRUE(FData.isValid() && FHome.isValid());
        FOldData = qgetenv("XDG_DATA_HOME");
        FOldHome = qgetenv("HOME");
        qputenv("XDG_DATA_HOME", FData.path().toUtf8());
        qputenv("HOME", FHome.path().toUtf8());
    }
    void TearDown() override
    {
        // qgetenv gives an empty array for a variable that is not set, so an empty saved value is
        // restored by unsetting it.
        if (FOldData.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", FOldData);
        qputenv("HOME", FOldHome);
    }

    // The MIME type a fresh database names for the file, in a process started with the data folder.
    QString MimeTypeInChild(const QString& AFileName)
    {
        // QMimeDatabase objects share their loaded data within a process, so a lookup here could
        // still answer from before the files changed. A new process reads them afresh.
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), FData.path());
        env.insert(QStringLiteral("SOVERSE_MIME_PROBE"), AFileName);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=FileAssociationChild.*")});
        EXPECT_TRUE(child.waitForFinished(60000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        // The test framework prints its own lines around the answer, so the value is cut from
        // after the five characters of the marker to the end of that line. Without a marker the
        // result is a null string.
        const int at = out.indexOf(QStringLiteral("mime="));
        return at < 0 ? QString() : out.mid(at + 5).section(QLatin1Char('\n'), 0, 0).trimmed();
    }

    QTemporaryDir FData;
    QTemporaryDir FHome;
    QByteArray FOldData;
    QByteArray FOldHome;
};

} // namespace

// Run by FileAssociationTest in a child process only.
TEST(FileAssociationChild, PrintMimeType)
{
    // The variable is set only for the child, so an ordinary run of all tests skips this one.
    const QString name = qEnvironmentVariable("SOVERSE_MIME_PROBE");
    if (name.isEmpty())
        GTEST_SKIP() << "a child of FileAssociationTest";
    // Matching by extension looks at the name alone, so the file need not exist. The line break
    // ends the value for the parent.
    printf("mime=%s\n", qPrintable(QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name()));
}

TEST_F(FileAssociationTest, WritesTheCurrentUsersEntryAndPackageOnly)
{
    // The path holds a space, quotes, a dollar sign and a percent sign, which all need care in an
    // Exec line. The program itself is not created.
    const QString exe = FHome.filePath(QStringLiteral("my \"apps\"/So$Verse 100%"));
    // The type must be unknown beforehand, or the later lookup would prove nothing about the
    // registration.
    ASSERT_NE(MimeTypeInChild(QStringLiteral("a.zvkabc")), QStringLiteral("application/x-zvkabcfile"));
    ASSERT_TRUE(TQXMyUtilsWindows::SetFileAssociate(QStringLiteral(".zvkabc"), QStringLiteral("zvkabcfile"),
                                                    QStringLiteral("SoVerse简谱文档"), QString(), exe, 2));
    const QStringList written = FilesBelow(FData.path());
    EXPECT_TRUE(written.contains(QStringLiteral("applications/soverse-zvkabcfile.desktop")))
        << written.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("mime/packages/soverse-zvkabcfile.xml")));
    // Further files, such as rebuilt caches, are accepted as long as they lie in these two
    // folders.
    for (const QString& file : written)
        EXPECT_TRUE(file.startsWith(QLatin1String("applications/")) || file.startsWith(QLatin1String("mime/")))
            << file.toStdString();
    EXPECT_TRUE(FilesBelow(FHome.path()).isEmpty()) << "nothing outside the data folder";

    QFile entry(FData.filePath(QStringLiteral("applications/soverse-zvkabcfile.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    // The program path is one quoted argument; the document is passed as %f.
    const QString exec = QStringLiteral("Exec=\"") + FHome.path() +
                         QStringLiteral("/my \\\\\"apps\\\\\"/So\\\\$Verse 100%%\" %f\n");
    // In the file, each inner quote and the dollar sign follow two backslashes: one escapes the
    // character within the quoted argument, and the string rules of desktop entries double it. The
    // percent sign is doubled because a single one starts a field code such as %f.
    EXPECT_TRUE(text.contains(exec)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("MimeType=application/x-zvkabcfile;\n")));

    EXPECT_EQ(MimeTypeInChild(QStringLiteral("a.zvkabc")), QStringLiteral("application/x-zvkabcfile"));

    EXPECT_TRUE(TQXMyUtilsWindows::DeleteFileAssociate(QStringLiteral(".zvkabc"), QStringLiteral("zvkabcfile")));
    const QStringList left = FilesBelow(FData.path());
    EXPECT_FALSE(left.contains(QStringLiteral("applications/soverse-zvkabcfile.desktop")));
    EXPECT_FALSE(left.contains(QStringLiteral("mime/packages/soverse-zvkabcfile.xml")));
    EXPECT_NE(MimeTypeInChild(QStringLiteral("a.zvkabc")), QStringLiteral("application/x-zvkabcfile"));
}

// Each call has one wrong argument: the last number, an extension without its dot, or a type name
// that would lead out of the folder when used in a file name. The refusal has to come before
// anything is written.
TEST_F(FileAssociationTest, RefusedAsksWriteNothing)
{
    const QString exe = QStringLiteral("/usr/bin/soverse");
    EXPECT_FALSE(TQXMyUtilsWindows::SetFileAssociate(QStringLiteral(".zvkabc"), QStringLiteral("zvkabcfile"),
                                                     QStringLiteral("d"), QString(), exe, 3));
    EXPECT_FALSE(TQXMyUtilsWindows::SetFileAssociate(QStringLiteral("zvkabc"), QStringLiteral("zvkabcfile"),
                                                     QStringLiteral("d"), QString(), exe, 2));
    EXPECT_FALSE(TQXMyUtilsWindows::SetFileAssociate(QStringLiteral(".zvkabc"), QStringLiteral("../x"),
                                                     QStringLiteral("d"), QString(), exe, 2));
    EXPECT_TRUE(FilesBelow(FData.path()).isEmpty());
    EXPECT_FALSE(TQXMyUtilsWindows::DeleteFileAssociate(QStringLiteral("zvkabc"), QStringLiteral("zvkabcfile")));
    // Removing an association that was not registered still succeeds; only the malformed extension
    // fails.
    EXPECT_TRUE(TQXMyUtilsWindows::DeleteFileAssociate(QStringLiteral(".zvkabc"), QStringLiteral("zvkabcfile")));
}
