#include "foundation/ZvkProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ProgramFoldersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SetProgramFolder(dir.path());
    }
    void TearDown() override { SetProgramFolder(QString()); }

    // An autosave copy whose last-write time is AgeSeconds before now.
    QString MakeCopy(const QString& name, int ageSeconds, const QByteArray& bytes = "x")
    {
        ForceAutoSaveFolder();
        const QString path = GetAutoSaveFolder() + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.flush();
        f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
        return path;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(ProgramFoldersTest, WritableProgramFolderIsTheDataRoot)
{
    const QString root = QDir(dir.path()).absolutePath() + QLatin1Char('/');
    EXPECT_EQ(GetProgramFolder(), root);
    EXPECT_EQ(GetAutoSaveFolder(), root + QStringLiteral("autosave/"));
    EXPECT_EQ(GetUserDocFolder_Zvkabc(), root + QStringLiteral("userdoc/zvkabc/"));
    EXPECT_EQ(GetSoundFontFile(), root + QStringLiteral("bass/Zvk.sf2"));
}

TEST_F(ProgramFoldersTest, ShippedFoldersAreReadBesideTheProgramOrFromAnInstallsShareFolder)
{
    const QString root = QDir(dir.path()).absolutePath() + QLatin1Char('/');
    // Nothing shipped: the program's own folder, whatever tree the program was built from.
    EXPECT_EQ(GetDemoFolder(), root + QStringLiteral("demo/"));
    EXPECT_TRUE(DemoSongs_GetFileName(0).startsWith(root + QStringLiteral("demo/")));

    // An installed program in bin/ reads share/soverse/; a copy beside the program comes first.
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("share/soverse/demo")));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("bin")));
    SetProgramFolder(root + QStringLiteral("bin"));
    EXPECT_EQ(GetDemoFolder(), root + QStringLiteral("share/soverse/demo/"));
    EXPECT_EQ(GetImageFolder(), root + QStringLiteral("bin/image/"));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("bin/demo")));
    EXPECT_EQ(GetDemoFolder(), root + QStringLiteral("bin/demo/"));
}

TEST_F(ProgramFoldersTest, FileTypesByExtension)
{
    EXPECT_TRUE(IsMidiFile(QStringLiteral("A.MID")));
    EXPECT_FALSE(IsMidiFile(QStringLiteral("A.mid.bak")));
    EXPECT_TRUE(IsZvkabcFile(QStringLiteral("/x/Song.ZvkAbc")));
    EXPECT_TRUE(IsMusicXmlFile(QStringLiteral("s.mxl")));
    EXPECT_FALSE(IsImageFile(QStringLiteral("noext")));
    EXPECT_EQ(ExtractFileNameWithoutExt(QStringLiteral("/a/b/Song.03.~zvkabc")), QStringLiteral("Song.03"));
}

TEST_F(ProgramFoldersTest, NamesNeverLeaveTheirFolder)
{
    EXPECT_TRUE(GetDemoFileName(QStringLiteral("../etc/passwd")).isEmpty());
    EXPECT_TRUE(GetDemoFileName(QStringLiteral("..")).isEmpty());
    EXPECT_TRUE(GetDemoFileName(QStringLiteral("a\\b")).isEmpty());
    EXPECT_TRUE(GetDemoFileName(QStringLiteral("Song")).endsWith(QStringLiteral("/Song.zvkabc")));
}

TEST_F(ProgramFoldersTest, AutoSaveNameParsing)
{
    struct Case
    {
        const char* file;
        bool ok;
        const char* name;
        int number;
    };
    const Case cases[] = {
        {"Song.07.~zvkabc", true, "Song", 7},
        {"/folder/a.b.12.~ZVKABC", true, "a.b", 12},
        {"Song.99.~zvkabc", true, "Song", 99},
        {"Song.7.~zvkabc", false, "", 0},
        {"Song.00.~zvkabc", false, "", 0},
        {"Song.~zvkabc", false, "", 0},
        {".05.~zvkabc", false, "", 0},
        {"Song.1a.~zvkabc", false, "", 0},
        {"Song.05.zvkabc", false, "", 0},
    };
    for (const Case& c : cases) {
        QString name;
        int number = -1;
        EXPECT_EQ(AutoSaveFileName_Parse(QString::fromUtf8(c.file), name, number), c.ok) << c.file;
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.file;
        EXPECT_EQ(number, c.number) << c.file;
    }
}

TEST_F(ProgramFoldersTest, NextAutoSaveNameFollowsTheNewestCopyAndWraps)
{
    const QString doc = QStringLiteral("/docs/Song.zvkabc");
    EXPECT_EQ(GetNextAutoSaveFileName(doc), GetAutoSaveFolder() + QStringLiteral("Song.01.~zvkabc"));
    EXPECT_TRUE(GetNextAutoSaveFileName(QStringLiteral("Song.txt")).isEmpty());

    MakeCopy(QStringLiteral("Song.98.~zvkabc"), 100);
    MakeCopy(QStringLiteral("Song.02.~zvkabc"), 10);
    MakeCopy(QStringLiteral("Other.50.~zvkabc"), 1);
    EXPECT_EQ(GetNextAutoSaveFileName(doc), GetAutoSaveFolder() + QStringLiteral("Song.03.~zvkabc"));

    MakeCopy(QStringLiteral("song.99.~zvkabc"), 0);
    EXPECT_EQ(GetNextAutoSaveFileName(doc), GetAutoSaveFolder() + QStringLiteral("Song.01.~zvkabc"));
}

TEST_F(ProgramFoldersTest, OldCopiesAreTrimmedToTheNewest)
{
    for (int i = 1; i <= 99; ++i)
        MakeCopy(QStringLiteral("S%1.01.~zvkabc").arg(i), i * 10);
    DeleteOldAutoSaveFiles(100);
    EXPECT_EQ(GetAutoSaveFileCount(), 99);

    MakeCopy(QStringLiteral("S100.01.~zvkabc"), 1000);
    DeleteOldAutoSaveFiles(100);
    const QStringList left = GetAutoSaveFiles_NewestFirst();
    ASSERT_EQ(left.size(), 80);
    EXPECT_TRUE(left.first().endsWith(QStringLiteral("/S1.01.~zvkabc")));
    EXPECT_TRUE(left.last().endsWith(QStringLiteral("/S80.01.~zvkabc")));
}

TEST_F(ProgramFoldersTest, RecoveredCopyNeverReplacesADocument)
{
    const QString copy = MakeCopy(QStringLiteral("Song.03.~zvkabc"), 5, "recovered");
    const QString target = dir.filePath(QStringLiteral("docs"));
    QDir().mkpath(target);
    QFile existing(target + QStringLiteral("/Song.03.zvkabc"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();

    QString newName;
    ASSERT_TRUE(CopyAutoSaveFileTo(copy, target, newName));
    EXPECT_NE(newName, existing.fileName());
    QFile kept(existing.fileName());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep me"));
    QFile made(newName);
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    EXPECT_EQ(made.readAll(), QByteArray("recovered"));

    EXPECT_FALSE(CopyAutoSaveFileTo(dir.filePath(QStringLiteral("nothing.01.~zvkabc")), target, newName));
}

TEST_F(ProgramFoldersTest, DemoSongList)
{
    const QStringList& list = DemoSongs_List();
    const int sep = list.indexOf(QStringLiteral("---"));
    ASSERT_GE(sep, 0);
    EXPECT_EQ(DemoSongs_GetItemIndex(sep), -1);
    EXPECT_EQ(DemoSongs_GetItemIndex(sep + 1), sep);
    EXPECT_EQ(DemoSongs_GetListIndex(sep), sep + 1);
    EXPECT_EQ(DemoSongs_GetListIndex(1000), -1);
    EXPECT_TRUE(DemoSongs_IsDemoFile(DemoSongs_GetFileName(0).toUpper()));
    EXPECT_FALSE(DemoSongs_IsDemoFile(QString()));
    EXPECT_EQ(DemoSongs_FindFileName(list.at(0)), DemoSongs_GetFileName(0));
    EXPECT_EQ(DemoSongs_FindListIndex(QString()), -1);
}
