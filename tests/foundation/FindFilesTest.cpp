/*
 * Checks the file search from its text rules up to whole searches on disk. The first tests cover
 * which names a kind takes, how the typed text is cleaned and matched, and how sizes are shown.
 * The fixture then builds a small folder tree for each test, runs FindFiles_Search on it and
 * compares the paths, including skipped folders, links, nested roots and early stops through the
 * callbacks. The last tests look at the machine's own drive list and at a file system mounted
 * inside a root, which needs a separate mount namespace.
 */
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/ZvkFindFiles.h"
#include "tests/support/FileBytes.h"
#include "tests/support/MountNamespace.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The test framework finds this by argument-dependent lookup, so it has to stand in QString's own
// namespace, the global one, and not in the unnamed namespace below.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace {

class FindFilesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

    // Ends with a slash, so Relative can cut exactly this many characters off a path.
    QString Root() const { return FDir.path() + QLatin1Char('/'); }

    // A file of ABytes bytes below the root (folders made as needed).
    QString Make(const QString& ARelative, int ABytes = 1)
    {
        const QString path = Root() + ARelative;
        EXPECT_TRUE(WriteBytesMakingFolders(path, QByteArray(ABytes, 'x')));
        return path;
    }

    // Without roots the temporary folder is searched. The text is passed on as given, so brackets
    // and spaces reach the search itself. No callback is set, so nothing can stop the search and
    // it must return true.
    QStringList Search(int AKind, const QString& AText, QStringList ARoots = {})
    {
        TrecZvkFindFilesQuery query;
        query.Kind = AKind;
        query.NameText = AText;
        query.Roots = ARoots.isEmpty() ? QStringList{FDir.path()} : ARoots;
        QStringList files;
        EXPECT_TRUE(FindFiles_Search(query, files));
        return files;
    }

    // The paths below the root, sorted.
    QStringList Relative(QStringList AFiles) const
    {
        for (QString& f : AFiles)
            f = f.mid(Root().size());
        // Sorting hides the order in which files were found; tests that care about the order
        // compare the result of Search directly.
        AFiles.sort();
        return AFiles;
    }

    QTemporaryDir FDir;
};

} // namespace

TEST(FindFilesKindsTest, EachKindTakesItsExtensionsInAnyCaseAndNoOther)
{
    const QStringList names = {"a.zvkabc", "a.~zvkabc", "a.mp4", "a.mp3", "Mp3TempoData_a.txt", "Mp3同步打包_a.zip",
                               "a.png",    "a.BMP",     "a.jpg", "a.gif", "a.tif",              "a.pdf",
                               "a.docx",   "a.doc",     "a.mid", "a.MIDI", "a.tiff",            "a.zvkabc.bak",
                               "zvkabc",   "a.txt",     "a.zip", "a.jpeg"};
    // The position in the list is the kind's number, and the names keep the order they have above.
    // Near misses such as a.tiff, a.jpeg, a.zvkabc.bak and the bare zvkabc belong to no kind.
    const QList<QStringList> expected = {
        {"a.zvkabc"},
        {"a.~zvkabc"},
        {"a.mp4"},
        {"a.mp3"},
        {"Mp3TempoData_a.txt"},
        {"Mp3同步打包_a.zip"},
        {"a.png", "a.BMP", "a.jpg", "a.gif", "a.tif"},
        {"a.pdf"},
        {"a.docx", "a.doc"},
        {"a.mid", "a.MIDI"},
    };
    // Stops the test on a mismatch, because the loop uses the kind as an index into the list.
    ASSERT_EQ(expected.size(), cFindFilesKindCount);
    for (int kind = 0; kind < cFindFilesKindCount; ++kind)
    {
        QStringList taken;
        for (const QString& name : names)
            if (FindFiles_KindTakes(kind, name))
                taken << name;
        EXPECT_EQ(taken, expected.at(kind)) << "kind " << kind;
    }
    // A combo without a choice searches documents.
    EXPECT_EQ(FindFiles_KindOfIndex(-1), 0);
    EXPECT_EQ(FindFiles_KindOfIndex(9), 9);
}

TEST(FindFilesKindsTest, ThePrefixKindsNeedThePrefixInAnyCaseAndMatchWithoutIt)
{
    // The optional third argument receives the name to match against: lower case and without the
    // prefix, so "mP3tEMPOdATA_Song.txt" gives "song.txt". It is compared only for names that are
    // taken.
    struct TrecCase
    {
        int Kind;
        QString Name;
        bool bTaken;
        QString NameToMatch;
    };
    const QList<TrecCase> cases = {
        {4, "mP3tEMPOdATA_Song.txt", true, "song.txt"},
        {4, "song.txt", false, {}},
        {4, "xMp3TempoData_song.txt", false, {}},
        {4, "Mp3TempoData_song.zip", false, {}},
        {5, "MP3同步打包_歌.ZIP", true, "歌.zip"},
        {5, "歌.zip", false, {}},
    };
    for (const TrecCase& c : cases)
    {
        QString name;
        EXPECT_EQ(FindFiles_KindTakes(c.Kind, c.Name, &name), c.bTaken) << c.Name.toStdString();
        if (c.bTaken)
        {
            EXPECT_EQ(name, c.NameToMatch);
        }
    }
    // "mp3tempodata_" itself does not stand in for the text's letters.
    EXPECT_FALSE(FindFiles_LooseMatch(u"song.txt", QStringLiteral("mp")));
}

TEST(FindFilesNameTextTest, TheTextIsCleanedAndRefusedAsTyped)
{
    struct TrecCase
    {
        QString Typed;
        bool bAllowed;
        QString Clean;
    };
    // Brackets and spaces are dropped in their full-width forms too, and letters become lower case
    // without changing width. Only the last extension goes, so "my.song.zvkabc" keeps "my.song".
    // The forbidden characters must survive FindFiles_NameTextOfInput, since the check for them
    // runs on its result: "a/b.pdf" may not be shortened to "b" first.
    const QList<TrecCase> cases = {
        {"(a b)", true, "ab"},
        {"（Ａ　b）", true, "ａb"},
        {"Song.zvkabc", true, "song"},
        {"my.song.zvkabc", true, "my.song"},
        {"*", false, {}},
        {"a?.pdf", false, {}},
        {"a\\b", false, {}},
        {"a/b.pdf", false, {}},
    };
    for (const TrecCase& c : cases)
    {
        const QString text = FindFiles_NameTextOfInput(c.Typed);
        EXPECT_EQ(FindFiles_NameTextAllowed(text), c.bAllowed) << c.Typed.toStdString();
        if (c.bAllowed)
        {
            EXPECT_EQ(FindFiles_CleanNameText(text), c.Clean) << c.Typed.toStdString();
        }
    }
    EXPECT_EQ(FindFiles_NameTextRefusedMessage(), QStringLiteral("文件名当中不能包含*或者？或者\\或者/这些特殊字符."));
}

TEST(FindFilesNameTextTest, EveryCharacterOfTheTextOccursInTheNameInAnyOrder)
{
    struct TrecCase
    {
        QString Name;
        QString Text;
        bool bMatch;
    };
    // Characters are looked up one by one and not counted, so "aa" matches "a.pdf" with its single
    // a. An empty text matches any name.
    const QList<TrecCase> cases = {
        {"ba.pdf", "ab", true},       {"a.pdf", "ab", false},    {"anything", "", true},
        {"a.pdf", "aa", true},        {"欢乐颂.zvkabc", "颂欢", true}, {"欢乐.zvkabc", "颂", false},
        {"x", "xy", false},           {"yx", "xy", true},
    };
    for (const TrecCase& c : cases)
        EXPECT_EQ(FindFiles_LooseMatch(c.Name, c.Text), c.bMatch) << c.Name.toStdString() << " / " << c.Text.toStdString();
}

TEST(FindFilesSizeTextTest, EachRangeHasItsUnit)
{
    // The unit changes to M at 999 K and not at 1024 K: 1022976 is 999 * 1024 and shows as 0.98M,
    // while one byte less is still 999.0K. K has one decimal and M has two.
    const QList<QPair<qint64, QString>> cases = {
        {0, "0B"},           {1023, "1023B"},       {1024, "1.0K"},        {1536, "1.5K"},
        {1022975, "999.0K"}, {1022976, "0.98M"},    {1048576, "1.00M"},    {5767168, "5.50M"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindFiles_SizeText(c.first), c.second) << c.first;
}

TEST_F(FindFilesTest, TheSearchTakesTheKindAndTheNameBelowEveryFolder)
{
    Make("ba.pdf");
    Make("a.pdf");
    Make("deep/er/b-x-a.PDF");
    Make("deep/ab.txt");
    Make("歌.mp3");
    Make("sub/MP3TEMPODATA_song.txt");
    Make("sub/song.txt");
    Make("sub/Mp3TempoData_other.txt");

    // The search cleans the text itself, so "(a b)" works as "ab". a.pdf has no b, and deep/ab.txt
    // is of another kind.
    EXPECT_EQ(Relative(Search(7, "(a b)")), (QStringList{"ba.pdf", "deep/er/b-x-a.PDF"}));
    EXPECT_EQ(Relative(Search(7, QString())), (QStringList{"a.pdf", "ba.pdf", "deep/er/b-x-a.PDF"}));
    // The extension typed does not count: "歌.zvkabc" finds the audio file "歌.mp3".
    EXPECT_EQ(Relative(Search(3, FindFiles_NameTextOfInput("歌.zvkabc"))), QStringList{"歌.mp3"});
    // sub/song.txt lacks the prefix this kind requires, and the name left after the prefix of the
    // third file has no s.
    EXPECT_EQ(Relative(Search(4, "song")), QStringList{"sub/MP3TEMPODATA_song.txt"});
    // Each folder's entries by name, sub-folders where they stand.
    EXPECT_EQ(Search(7, QString()),
              (QStringList{Root() + "a.pdf", Root() + "ba.pdf", Root() + "deep/er/b-x-a.PDF"}));
}

// The whole folder name must match, in any case: windowsx is still entered, and a file called
// windows.zvkabc is still found.
TEST_F(FindFilesTest, FoldersNamedWindowsAreSkippedAtAnyDepth)
{
    Make("Windows/a.zvkabc");
    Make("x/y/WINDOWS/b.zvkabc");
    Make("x/windows/c.zvkabc");
    Make("x/windowsx/d.zvkabc");
    Make("x/windows.zvkabc");
    EXPECT_EQ(Relative(Search(0, QString())), (QStringList{"x/windows.zvkabc", "x/windowsx/d.zvkabc"}));
}

// Two links point back up the tree and would make a search that follows them run in circles. The
// third leads to a folder with a matching file, which would appear in the result if links were
// followed.
TEST_F(FindFilesTest, SymbolicLinksToFoldersAreNotFollowedSoALoopEnds)
{
    Make("a/song.zvkabc");
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    QFile out(outside.filePath("far.zvkabc"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.close();
    ASSERT_TRUE(QFile::link(FDir.path(), Root() + "a/loop"));
    ASSERT_TRUE(QFile::link(Root() + "a", Root() + "a/back"));
    ASSERT_TRUE(QFile::link(outside.path(), Root() + "outside"));
    EXPECT_EQ(Relative(Search(0, QString())), QStringList{"a/song.zvkabc"});
}

TEST_F(FindFilesTest, ARootInsideAnotherIsSearchedOnceOnItsOwn)
{
    Make("top.zvkabc");
    Make("home/user/song.zvkabc");
    Make("home/b.zvkabc");
    const QString home = Root() + "home";
    // Listed after its parent, before it, and twice: each file once, each root's files together.
    EXPECT_EQ(Search(0, QString(), {FDir.path(), home}),
              (QStringList{Root() + "top.zvkabc", home + "/b.zvkabc", home + "/user/song.zvkabc"}));
    // The trailing slash makes no difference, so the first and last entries are the same root. It
    // is searched at its first place in the list, and its parent then leaves it out.
    EXPECT_EQ(Search(0, QString(), {home + "/", FDir.path(), home}),
              (QStringList{home + "/b.zvkabc", home + "/user/song.zvkabc", Root() + "top.zvkabc"}));
}

TEST_F(FindFilesTest, AFalseCheckEndsTheSearchWithWhatWasFound)
{
    // With the file added below this makes six matches. The folders f0 to f4 sort before
    // first.zvkabc, so the stopped search does not get as far as that file.
    for (int i = 0; i < 5; ++i)
        Make(QStringLiteral("f%1/song.zvkabc").arg(i));
    Make("first.zvkabc");
    QTemporaryDir second;
    ASSERT_TRUE(second.isValid());

    TrecZvkFindFilesQuery query;
    query.Roots = {FDir.path(), second.path()};
    query.CheckInterval_ms = -1; // every sub-folder is a check
    QStringList checked;
    // Called before a sub-folder is searched, with the number of files found so far: 0 at f0, 1 at
    // f1 and 2 at f2, where it returns false. So three folders are reported but only two files are
    // found.
    query.OnCheck = [&](const QString& ARoot, const QString& ASub, int AFound) {
        EXPECT_EQ(ARoot, Root());
        checked << ASub;
        return AFound < 2;
    };
    int roots = 0;
    // The comma counts the call and then returns true. The count must stay 0, because a root that
    // was broken off is not reported as done.
    query.OnRootDone = [&](const QString&, int) { return ++roots, true; };
    QStringList files;
    EXPECT_FALSE(FindFiles_Search(query, files));
    EXPECT_EQ(files, (QStringList{Root() + "f0/song.zvkabc", Root() + "f1/song.zvkabc"}));
    EXPECT_EQ(checked, (QStringList{Root() + "f0/", Root() + "f1/", Root() + "f2/"}));
    EXPECT_EQ(roots, 0);

    // A false after a root: the next root is not searched.
    query.OnCheck = nullptr;
    QStringList seen;
    // Runs once the first root is complete, with its six files. Returning false ends the search
    // before the second root and makes FindFiles_Search return false, though nothing of the first
    // root is lost.
    query.OnRootDone = [&](const QString& ARoot, int AFound) {
        seen << ARoot;
        EXPECT_EQ(AFound, 6);
        return false;
    };
    // Emptied so that the size below counts this run alone.
    files.clear();
    EXPECT_FALSE(FindFiles_Search(query, files));
    EXPECT_EQ(files.size(), 6);
    EXPECT_EQ(seen, QStringList{Root()});
}

TEST_F(FindFilesTest, SortsByNamePathTimeAndSize)
{
    const QString a = Make("B/zeta.pdf", 10);
    const QString b = Make("a/Alpha.pdf", 3000);
    const QString c = Make("c/alpha.pdf", 5);
    const QString d = Make("a/beta.pdf", 20);
    const QDateTime now = QDateTime::currentDateTime();
    // Age in hours, taken from one common time so that the order is certain. It differs from the
    // order of creation, so the sort cannot pass by using that.
    const QList<QPair<QString, int>> ages = {{a, 1}, {b, 4}, {c, 3}, {d, 2}};
    for (const auto& age : ages)
    {
        QFile f(age.first);
        // setFileTime needs an open file, and this mode does not truncate it, so the sizes made
        // above stay valid for the sort by size.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(now.addSecs(-3600 * age.second), QFileDevice::FileModificationTime));
    }
    // Names and paths ignore case: a/beta.pdf comes before B/zeta.pdf, which a plain comparison
    // would put first. Time runs from newest to oldest, and size from smallest to largest (5, 10,
    // 20, 3000).
    const QList<QPair<TZvkFindFilesSort, QStringList>> cases = {
        {ffsByName, {b, c, d, a}},
        {ffsByPath, {b, d, a, c}},
        {ffsByTime, {a, d, c, b}},
        {ffsBySize, {c, a, d, b}},
    };
    for (const auto& sorted : cases)
    {
        QStringList files{a, b, c, d};
        FindFiles_Sort(files, sorted.first);
        EXPECT_EQ(files, sorted.second) << sorted.first;
    }
}

// The roots come from the machine that runs the test, so only rules that hold on any machine are
// checked, not particular paths.
TEST(FindFilesRootsTest, TheDriveListHoldsNoVirtualFileSystemAndNoRootTwice)
{
    const QStringList roots = TQXMyUtilsWindows::GetAllDrivers();
    EXPECT_EQ(roots.size(), QSet<QString>(roots.begin(), roots.end()).size());
    for (const QString& root : roots)
    {
        EXPECT_FALSE(TQXMyUtilsWindows::IsVirtualFileSystemType(QStorageInfo(root).fileSystemType()))
            << root.toStdString();
        EXPECT_FALSE(root.startsWith(QLatin1String("/proc/")) || root.startsWith(QLatin1String("/sys/")))
            << root.toStdString();
    }
    for (const char* type : {"proc", "sysfs", "devtmpfs", "cgroup", "cgroup2", "devpts"})
        EXPECT_TRUE(TQXMyUtilsWindows::IsVirtualFileSystemType(type)) << type;
    // tmpfs and overlay count as real file systems, since they can hold a user's files.
    for (const char* type : {"ext4", "tmpfs", "overlay", "vfat", "btrfs"})
        EXPECT_FALSE(TQXMyUtilsWindows::IsVirtualFileSystemType(type)) << type;
}

// A file system mounted inside a root: searched only when it is a root of its own, and then once.
// Run by the test below in a mount namespace of its own.
TEST_F(FindFilesTest, DISABLED_AMountInsideARootIsListedOnlyAsItsOwnRoot)
{
    // DISABLED_ keeps this out of an ordinary run, where the mount would affect the whole system
    // or be refused.
    Make("top.zvkabc");
    ASSERT_TRUE(QDir().mkpath(Root() + "mnt"));
    QString error;
    ASSERT_TRUE(MountTmpfs(Root() + "mnt", "size=64k", error)) << error.toStdString();
    // Made after the mount, so that the file lies on the mounted file system; a file made earlier
    // would be hidden beneath it.
    Make("mnt/home/song.zvkabc");
    EXPECT_EQ(Relative(Search(0, QString())), QStringList{"top.zvkabc"});
    EXPECT_EQ(Relative(Search(0, QString(), {FDir.path(), Root() + "mnt"})),
              (QStringList{"mnt/home/song.zvkabc", "top.zvkabc"}));
}

// Starts the disabled test by its full name in a process with its own mount namespace, so the
// mount is not seen outside it.
TEST(FindFilesMountTest, AMountInsideARootIsListedOnlyAsItsOwnRoot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const TrecMountNamespaceRun run = RunTestInOwnMountNamespace(
        QStringLiteral("FindFilesTest.DISABLED_AMountInsideARootIsListedOnlyAsItsOwnRoot"), QProcessEnvironment(),
        dir.path());
    // Where no such namespace can be had, the test is skipped with the output as the reason, so
    // that a restricted machine does not report a failure of the search.
    if (!run.bAvailable)
        GTEST_SKIP() << "no mount namespace of the test's own: " << run.Output.toStdString();
    EXPECT_TRUE(run.bPassed) << run.Output.toStdString();
}
