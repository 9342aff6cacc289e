/*
 * Checks how export folders are picked and how stored folders are repaired. The export getters
 * take a song path and return the configured folder or, once the same-path flag is set, the folder
 * of the song itself. Check() rewrites the folder fields in place and depends on the program
 * folder, which is process-wide state that must be set before the call and cleared afterwards.
 */
#include "foundation/TrecZvk4FileLocationInfo.h"
#include "foundation/ZvkProgramFolders.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(FileLocationInfoTest, ExportPaths)
{
    TrecZvk4FileLocationInfo info;
    info.Path_Zvkabc = QStringLiteral("/docs/");
    info.Path_Image = QStringLiteral("/img/");
    info.Path_Pdf = QStringLiteral("/pdf/");
    info.Path_Word = QStringLiteral("/word/");
    info.Path_Midi = QStringLiteral("/midi/");
    EXPECT_EQ(info.GetExportPath_Pdf(QStringLiteral("/songs/a.zvkabc")), QStringLiteral("/pdf/"));
    EXPECT_EQ(info.GetExportPath_Midi(QString()), QStringLiteral("/midi/"));
    info.bExportFileUseSamePathWithZvkabc = true;
    EXPECT_EQ(info.GetExportPath_Image(QStringLiteral("/songs/a.zvkabc")), QStringLiteral("/songs/"));
    // An empty song path has no folder to share, so the getter falls back to Path_Zvkabc, not to
    // Path_Word.
    EXPECT_EQ(info.GetExportPath_Word(QString()), QStringLiteral("/docs/"));
}

TEST(FileLocationInfoTest, CheckKeepsExistingFoldersAndReplacesOthers)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetProgramFolder(dir.path() + QLatin1Char('/'));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("mine/sub")));

    TrecZvk4FileLocationInfo info;
    // The folder exists but is spelled with "..", so Check() has to keep it and still return it
    // cleaned, with a closing slash.
    info.Path_Image = dir.filePath(QStringLiteral("mine/sub/../sub"));
    info.Path_Pdf = dir.filePath(QStringLiteral("gone"));
    info.Path_Word.clear();
    info.Check();
    EXPECT_EQ(info.Path_Image, dir.filePath(QStringLiteral("mine/sub/")));
    const QString fallback = QDir(GetUserDocFolder()).exists() ? GetUserDocFolder() : GetProgramFolder();
    EXPECT_EQ(QDir(info.Path_Pdf), QDir(fallback));
    EXPECT_TRUE(info.Path_Pdf.endsWith(QLatin1Char('/')));
    EXPECT_EQ(QDir(info.Path_Word), QDir(fallback));
    SetProgramFolder(QString());
}
