/*
 * Saves MusicXML as a plain file and as a compressed archive, checking exact bytes on success and
 * the state of the folder on failure. The two cases that stop a write share one helper: it plants
 * older files, runs a stop action, saves in both kinds, runs a resume action and only then
 * compares. One case stops the writes with a file-size limit on the process; the other uses a
 * read-only and a full tmpfs, which a disabled test mounts when the enabled one runs it in a
 * separate mount namespace.
 */
#include "io/musicxml/ZvkMusicXmlFiles.h"

#include "tests/support/FileBytes.h"
#include "tests/support/MusicXmlChecks.h"
#include "tests/support/MountNamespace.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zip.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace {


// A small document the schema accepts.
QStringList ScoreLines()
{
    // The title holds non-ASCII text and an ampersand already written as a character reference, so
    // a second escaping or a wrong encoding would change the bytes. With 480 divisions to the
    // quarter, the rest of 1440 lasts three quarters.
    return {
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
        QStringLiteral("<score-partwise version=\"3.0\">"),
        QStringLiteral("  <work>"),
        QStringLiteral("    <work-title>歌 &#38; 词</work-title>"),
        QStringLiteral("  </work>"),
        QStringLiteral("  <part-list>"),
        QStringLiteral("    <score-part id=\"P1\">"),
        QStringLiteral("      <part-name>ZvkTrk1</part-name>"),
        QStringLiteral("    </score-part>"),
        QStringLiteral("  </part-list>"),
        QStringLiteral("  <part id=\"P1\">"),
        QStringLiteral("    <measure number=\"1\">"),
        QStringLiteral("      <attributes>"),
        QStringLiteral("        <divisions>480</divisions>"),
        QStringLiteral("      </attributes>"),
        QStringLiteral("      <note>"),
        QStringLiteral("        <rest measure=\"yes\"/>"),
        QStringLiteral("        <duration>1440</duration>"),
        QStringLiteral("        <voice>1</voice>"),
        QStringLiteral("      </note>"),
        QStringLiteral("    </measure>"),
        QStringLiteral("  </part>"),
        QStringLiteral("</score-partwise>"),
    };
}

TEST(MusicXmlFilesTest, PlainFileIsUtf8LinesEndingInCrLf)
{
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString Name = Dir.filePath(QStringLiteral("歌.musicxml"));
    ASSERT_TRUE(WriteBytes(Name, QByteArray(5000, 'x'))); // an older, longer file is replaced whole
    QString Error;
    ASSERT_TRUE(SaveStringListToXmlFile(Name, {QStringLiteral("<a>"), QStringLiteral("  <b>词</b>"), QStringLiteral("</a>")},
                                        &Error))
        << Error.toStdString();
    // The last line gets its CR LF too, and no byte order mark precedes the first. The three
    // escaped bytes are the UTF-8 form of 词; the escape ends at '<', which is no hex digit.
    EXPECT_EQ(ReadBytes(Name), QByteArray("<a>\r\n  <b>\xe8\xaf\x8d</b>\r\n</a>\r\n"));
}

TEST(MusicXmlFilesTest, ArchiveHoldsContainerThenScoreBothDeflated)
{
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString Name = Dir.filePath(QStringLiteral("song.MXL"));
    // join() puts breaks only between lines, so the final one is added by hand.
    const QString Xml = ScoreLines().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    QString Error;
    ASSERT_TRUE(SaveXmlTextToMxlFile(Xml, Name, &Error)) << Error.toStdString();
    QList<TZipEntry> Entries;
    Zip_ReadEntries(Name, Entries);
    ASSERT_EQ(Entries.size(), 2);
    // The order is checked as well as the names: the container comes first, and its full-path must
    // equal the name of the second entry.
    EXPECT_EQ(Entries[0].Name, QStringLiteral("META-INF/container.xml"));
    EXPECT_EQ(Entries[1].Name, QStringLiteral("score.xml"));
    EXPECT_TRUE(Entries[0].bDeflated);
    EXPECT_TRUE(Entries[1].bDeflated);
    EXPECT_EQ(Entries[0].Data, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<container>\r\n  <rootfiles>\r\n"
                                          "    <rootfile full-path=\"score.xml\"/>\r\n  </rootfiles>\r\n</container>"));
    EXPECT_EQ(Entries[1].Data, Xml.toUtf8());

    const QString XmlLint = Schema_XmlLint();
    // The skip comes after the byte checks, so those still count on a machine without xmllint.
    if (XmlLint.isEmpty())
        GTEST_SKIP() << "xmllint is not installed (package libxml2-utils): the schema check needs it";
    const QString Container = Dir.filePath(QStringLiteral("container.xml"));
    const QString Score = Dir.filePath(QStringLiteral("score.xml"));
    // The schema check takes file names, so the unpacked entries are written out first. An empty
    // complaint means the schema accepted the file.
    ASSERT_TRUE(WriteBytes(Container, Entries[0].Data));
    ASSERT_TRUE(WriteBytes(Score, Entries[1].Data));
    EXPECT_EQ(Schema_Complaint(XmlLint, Container, QStringLiteral("container.xsd")), QString());
    EXPECT_EQ(Schema_Complaint(XmlLint, Score, QStringLiteral("musicxml.xsd")), QString());
}

TEST(MusicXmlFilesTest, EmptyTextIsAFailureNotAnArchive)
{
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString Name = Dir.filePath(QStringLiteral("empty.mxl"));
    QString Error;
    EXPECT_FALSE(SaveXmlTextToMxlFile(QString(), Name, &Error));
    EXPECT_EQ(Error, QStringLiteral("XML是空的！"));
    EXPECT_FALSE(QFile::exists(Name));
}

// Writes both kinds over older files in AFolder while AStop keeps the writes from succeeding;
// both must fail and leave the older files byte-identical, with nothing left beside them.
void ExpectFailedWritesKeepOlderFiles(const QString& AFolder, const std::function<void(const QString&)>& AStop,
                                      const std::function<void(const QString&)>& AResume)
{
    // The length is given because the data holds a zero byte, where a plain C string would end: 10
    // letters and spaces, CR, LF, 0x00 and 0xff make 14.
    const QByteArray Old("older file\r\n\x00\xff", 14);
    const QString Plain = AFolder + QStringLiteral("/a.musicxml");
    const QString Packed = AFolder + QStringLiteral("/a.mxl");
    ASSERT_TRUE(WriteBytes(Plain, Old));
    ASSERT_TRUE(WriteBytes(Packed, Old));
    // Stopping must follow the two writes above, which it would otherwise block as well.
    AStop(AFolder);
    QString PlainError;
    QString PackedError;
    const bool bPlain = SaveStringListToXmlFile(Plain, ScoreLines(), &PlainError);
    const bool bPacked = SaveXmlTextToMxlFile(ScoreLines().join(u'\n'), Packed, &PackedError);
    // The results are only stored until here, so the resume action runs whatever the saves
    // returned. A file-size limit still in force would also hit the test's own output when that
    // goes to a file.
    AResume(AFolder);
    EXPECT_FALSE(bPlain);
    EXPECT_FALSE(bPacked);
    EXPECT_FALSE(PlainError.isEmpty());
    EXPECT_FALSE(PackedError.isEmpty());
    EXPECT_EQ(ReadBytes(Plain), Old);
    EXPECT_EQ(ReadBytes(Packed), Old);
    // Hidden files are listed so that a temporary file with a leading dot counts as a leftover
    // too. The name "fill" is taken out, as it belongs to using up the disk and not to the saves.
    QStringList Left = QDir(AFolder).entryList(QDir::Files | QDir::Hidden);
    Left.removeAll(QStringLiteral("fill"));
    // QDir sorts by name by default, which puts "a.musicxml" before "a.mxl" ('u' before 'x').
    EXPECT_EQ(Left, QStringList({QStringLiteral("a.musicxml"), QStringLiteral("a.mxl")}));
}

TEST(MusicXmlFilesTest, WriteCutShortLeavesTheOlderFileAsItWas)
{
    // A file-size limit makes the writes stop part way.
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    rlimit Saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &Saved), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error that the saver can report.
    const auto OldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ExpectFailedWritesKeepOlderFiles(
        Dir.path(),
        [&](const QString&) {
            rlimit Small = Saved;
            // Only the soft limit is lowered, so it can be raised again without privileges. The
            // first line of the score has 38 characters and the second 30, so 64 bytes run out
            // within the second line of the plain file.
            Small.rlim_cur = 64;
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &Small), 0);
        },
        [&](const QString&) { ::setrlimit(RLIMIT_FSIZE, &Saved); });
    // The handler comes back only after the limit is lifted; the other way round, a write in
    // between could end the process.
    std::signal(SIGXFSZ, OldHandler);
}

// The DISABLED_ prefix keeps this out of ordinary runs, since it mounts file systems;
// ReadOnlyOrFullDiskLeavesTheOlderFileAsItWas starts it by its full name and passes the root
// folder in the environment.
TEST(MusicXmlFilesOnOwnFileSystems, DISABLED_Run)
{
    const QString Root = qEnvironmentVariable("SOVERSE_TEST_MOUNT_ROOT");
    ASSERT_FALSE(Root.isEmpty());
    // Nothing needs undoing, because the checks after the saves only read, which works on a
    // read-only or full file system.
    const auto Nothing = [](const QString&) {};
    const QString ReadOnly = Root + QStringLiteral("/ro");
    const QString Full = Root + QStringLiteral("/full");
    for (const QString& Folder : {ReadOnly, Full})
    {
        ASSERT_TRUE(QDir().mkpath(Folder));
        QString Error;
        // Each folder gets a tmpfs of its own, so making one read-only leaves the other writable;
        // the small size bounds what has to be filled.
        ASSERT_TRUE(MountTmpfs(Folder, "size=64k", Error)) << Error.toStdString();
    }
    ExpectFailedWritesKeepOlderFiles(
        ReadOnly, [](const QString& AFolder) { ASSERT_TRUE(RemountReadOnly(AFolder)); }, Nothing);
    ExpectFailedWritesKeepOlderFiles(
        Full, [](const QString& AFolder) { ASSERT_TRUE(FillUp(AFolder)); }, Nothing);
}

TEST(MusicXmlFilesTest, ReadOnlyOrFullDiskLeavesTheOlderFileAsItWas)
{
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    QProcessEnvironment Env;
    Env.insert(QStringLiteral("SOVERSE_TEST_MOUNT_ROOT"), Dir.path());
    const TrecMountNamespaceRun Run =
        RunTestInOwnMountNamespace(QStringLiteral("MusicXmlFilesOnOwnFileSystems.DISABLED_Run"), Env, Dir.path());
    // A system that refuses the namespace skips the test instead of failing it.
    if (!Run.bAvailable)
        GTEST_SKIP() << "no mount namespace of the test's own: " << Run.Output.toStdString();
    EXPECT_TRUE(Run.bPassed) << Run.Output.toStdString();
}

TEST(MusicXmlFilesTest, MissingFolderIsAFailure)
{
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    QString Error;
    // The folder "none" is never created, so a saver that made missing parent folders would fail
    // here.
    EXPECT_FALSE(SaveStringListToXmlFile(Dir.filePath(QStringLiteral("none/a.musicxml")), ScoreLines(), &Error));
    EXPECT_FALSE(Error.isEmpty());
    EXPECT_FALSE(SaveXmlTextToMxlFile(QStringLiteral("<a/>"), Dir.filePath(QStringLiteral("none/a.mxl")), &Error));
}

} // namespace
