#include "io/TZvk4RecentFilesList.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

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
    list.Add(files[0]); // back to the top, not twice
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetIndexByFileName(files[1]), 1);
    EXPECT_EQ(list.GetIndexByFileName(files[0].toUpper()), 0);
    EXPECT_EQ(list.GetFileNameByIndex(2), QString());
    EXPECT_EQ(list.GetFileNameByIndex(-1), QString());

    for (const QString& f : files)
        list.Add(f);
    EXPECT_EQ(list.GetCount(), TZvk4RecentFilesList::cMaxCount);
    EXPECT_EQ(list.GetFileNameByIndex(0), files[41]);
    EXPECT_EQ(list.GetFileNameByIndex(39), files[2]);

    QFile stored(list.ListFileName());
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.read(2), QByteArray("\xFF\xFE"));
    const TZvk4RecentFilesList reloaded(work);
    EXPECT_EQ(reloaded.Files(), list.Files());
}

} // namespace
