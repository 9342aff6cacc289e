/*
 * Checks a recent-files list that is stored in a working folder, and the menu captions made from
 * file names. Each list test works in its own temporary folder, fills the list through Add or
 * writes the stored file by hand, and builds a list on that folder to see what is read back. Add
 * passes over names with no file behind them, so the tests create their files first. The caption
 * test needs no list, since it calls a static function and hands it the current time.
 */
#include "io/TZvk4RecentFilesList.h"

#include "tests/support/FifoProbe.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Leaves an empty file of that name, which is enough for Add to accept it; the destructor closes
// it.
bool Touch(const QString& AFileName)
{
    QFile f(AFileName);
    return f.open(QIODevice::WriteOnly);
}

TEST(RecentFilesListTest, NewestFirstWithoutDuplicatesAndKeptInItsFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString work = dir.path() + QLatin1Char('/');
    QStringList files;
    for (int i = 0; i < 42; ++i)
    {
        files << work + QStringLiteral("歌%1.zvkabc").arg(i);
        ASSERT_TRUE(Touch(files.last()));
    }

    TZvk4RecentFilesList list(work);
    EXPECT_EQ(list.GetCount(), 0);
    list.Add(files[0]);
    list.Add(files[1]);
    list.Add(work + QStringLiteral("missing.zvkabc"));
    // The list is now files[0], files[1]: the name without a file was dropped, and the repeated
    // one moved up.
    list.Add(files[0]); // back to the top, not twice
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetIndexByFileName(files[1]), 1);
    // The whole path is upper-cased, folder included, so the lookup must ignore case.
    EXPECT_EQ(list.GetIndexByFileName(files[0].toUpper()), 0);
    // One past the end and a negative index both give an empty string.
    EXPECT_EQ(list.GetFileNameByIndex(2), QString());
    EXPECT_EQ(list.GetFileNameByIndex(-1), QString());

    // Index i ends up holding files[41 - i], so index 39 holds files[2]. The oldest names fall off
    // the end once cMaxCount is reached.
    for (const QString& f : files)
        list.Add(f);
    EXPECT_EQ(list.GetCount(), TZvk4RecentFilesList::cMaxCount);
    EXPECT_EQ(list.GetFileNameByIndex(0), files[41]);
    EXPECT_EQ(list.GetFileNameByIndex(39), files[2]);

    // No save was asked for: Add itself must have written the file, starting with the UTF-16
    // little-endian byte order mark.
    QFile stored(list.ListFileName());
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.read(2), QByteArray("\xFF\xFE"));
    const TZvk4RecentFilesList reloaded(work);
    EXPECT_EQ(reloaded.Files(), list.Files());
}

// Any name reads back whole: line breaks, white space at the end, backslashes before letters
// that escapes use. Plain names stay plain lines, as the file always had them.
TEST(RecentFilesListTest, EveryFileNameReadsBackWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString work = dir.path() + QLatin1Char('/');
    // The fifth name holds both a backslash followed by the letter n and a real line break, which
    // must not be confused when read back. The file system has to allow such names, or Touch fails
    // the test.
    const QString names[] = {
        QStringLiteral("歌.zvkabc"),
        QStringLiteral("two\nlines.zvkabc"),
        QStringLiteral("cr\r\nlf.zvkabc"),
        QStringLiteral("only\rcr.zvkabc"),
        QStringLiteral("back\\n slash\n.zvkabc"),
        QStringLiteral("ends in\\"),
        QStringLiteral("\"quoted\".zvkabc  "),
        QStringLiteral("trailing space.zvkabc "),
        QStringLiteral("tab\t.zvkabc\t"),
    };
    TZvk4RecentFilesList list(work);
    QStringList added;
    for (const QString& name : names)
    {
        const QString path = work + name;
        ASSERT_TRUE(Touch(path)) << name.toStdString();
        list.Add(path);
        // The expected order is built backwards, as Add puts the newest name at index 0.
        added.prepend(path);
    }
    ASSERT_EQ(list.Files(), added);
    const TZvk4RecentFilesList reloaded(work);
    EXPECT_EQ(reloaded.Files(), added);

    QFile stored(list.ListFileName());
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(stored.readAll().constData() + 2));
    EXPECT_TRUE(text.split(QStringLiteral("\r\n")).contains(work + names[0])) << "a plain name is written as it is";
}

// Lists written before keep reading as they did: one name a line, trimmed, blank lines
// skipped; a line that only looks quoted stays as it is.
TEST(RecentFilesListTest, PlainListsReadAsBefore)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString work = dir.path() + QLatin1Char('/');
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    // Six lines with one blank give five names. In memory the quoted ones are "/odd\q", whose
    // escape is unknown, and "/unfinished\", whose last quote is escaped and so closes nothing.
    // The \n in the C: path must not turn into a line break.
    const QByteArray bytes = encoder.encode(QStringLiteral(
        "  /home/a/歌.zvkabc  \r\n\r\nC:\\谱\\new.zvkabc\r\n\"/odd\\q\"\r\n\"/unfinished\\\"\r\n/last.zvkabc"));
    QFile f(work + QStringLiteral("ZvkRecentFiles.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
    // Closing puts the buffered bytes on disk before the list reads them.
    f.close();
    const TZvk4RecentFilesList list(work);
    const QStringList expected = {
        QStringLiteral("/home/a/歌.zvkabc"),
        QStringLiteral("C:\\谱\\new.zvkabc"),
        QStringLiteral("\"/odd\\q\""),
        QStringLiteral("\"/unfinished\\\""),
        QStringLiteral("/last.zvkabc"),
    };
    EXPECT_EQ(list.Files(), expected);
}

// Only a regular file is read: a FIFO of that name gives an empty list at once.
TEST(RecentFilesListTest, AFifoInPlaceOfTheListGivesAnEmptyList)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString work = dir.path() + QLatin1Char('/');
    const QString name = work + QStringLiteral("ZvkRecentFiles.ini");
    ASSERT_TRUE(MakeFifo(name));
    // Starts at -1 so that a list never built cannot pass for an empty one. The list is built
    // inside the lambda because its constructor does the reading, and opening a FIFO to read
    // normally waits for a writer.
    int count = -1;
    EXPECT_TRUE(ReturnsWithoutWaitingOn(name, [&]() { count = TZvk4RecentFilesList(work).GetCount(); }));
    EXPECT_EQ(count, 0);
}

} // namespace

TEST(RecentFilesCaptionTest, NameTimeAndFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("歌.zvkabc"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        // The byte is written out before the time is set; a write still pending would move the
        // modification time back to now.
        f.close();
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-10), QFileDevice::FileModificationTime));
    }
    const QString folder = dir.path() + QLatin1Char('/');
    // Taken after the file's time was set, so the age is ten days and a moment, which counts as
    // 10.
    const QDateTime now = QDateTime::currentDateTime();
    using L = TZvk4RecentFilesList;
    EXPECT_EQ(L::GetMenuItemCaptionFromFileName(file, false, false, now), QStringLiteral("歌.zvkabc"));
    EXPECT_EQ(L::GetMenuItemCaptionFromFileName(file, true, false, now), QStringLiteral("歌.zvkabc  -->  ") + folder);
    EXPECT_EQ(L::GetMenuItemCaptionFromFileName(file, false, true, now), QStringLiteral("歌.zvkabc  -->  10天前"));
    EXPECT_EQ(L::GetMenuItemCaptionFromFileName(file, true, true, now),
              QStringLiteral("歌.zvkabc  -->  10天前  -->  ") + folder);
    // For a file that is gone, the notice takes the place of the age.
    EXPECT_EQ(L::GetMenuItemCaptionFromFileName(folder + QStringLiteral("gone.zvkabc"), false, true, now),
              QStringLiteral("gone.zvkabc  -->  文件不存在"));
    // The folder has 1 + 85 + 1 = 87 characters and is cut to 77 plus three dots, 80 in all. The
    // file does not exist, but that goes unmentioned when the time is not asked for.
    const QString longFolder = QStringLiteral("/") + QString(85, QLatin1Char('d')) + QStringLiteral("/");
    EXPECT_EQ(L::GetMenuItemCaptionFromFileName(longFolder + QStringLiteral("a.zvkabc"), true, false, now),
              QStringLiteral("a.zvkabc  -->  ") + longFolder.left(77) + QStringLiteral("..."));
}
