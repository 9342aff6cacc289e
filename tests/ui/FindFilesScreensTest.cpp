// Find files on an X screen with a result list, the fourth file chosen (TFormFindFiles_Results.png).

#include "dialogs/TFormFindFiles.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "tests/support/DialogScreens.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// Plants eight dummy files in a temporary folder, points the find-files dialog at that folder and
// photographs the result list with one row chosen. The dialog reaches the test only through two
// static hooks, one for the search roots and one for message texts, so both must be set before it
// opens and cleared before the locals they capture go away.
class FindFilesScreensTest : public TDialogScreensTest
{
};

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(FindFilesScreensTest, DISABLED_OnScreen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList files = {"欢乐颂.zvkabc",           "曲谱/茉莉花.zvkabc",      "曲谱/合唱/黄河大合唱_第七乐章.zvkabc",
                               "曲谱/合唱/送别.zvkabc",   "备份/2024/欢乐颂_副本.zvkabc", "练习/音阶练习一.zvkabc",
                               "练习/Scales in C major.zvkabc", "曲谱/民歌/康定情歌.zvkabc"};
    // Sizes grow by 900 bytes per file, from 700 for the first to 7000 for the eighth, so no two
    // files are equally long.
    for (int i = 0; i < files.size(); ++i)
    {
        const QString path = dir.filePath(files.at(i));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(700 + i * 900, 'x'));
    }
    TFormFindFiles::RootsHook = [&dir] { return QStringList{dir.path()}; };
    QStringList messages;
    TQXMyUtilsWindows::MessageHook = [&messages](const QString& AText) { messages << AText; };
    LookAtScreen(QStringLiteral("TFormFindFiles_Results"), "TFormFindFiles",
                 [] {
                     TrecZvk5FormInfo_FindFiles info;
                     ExecuteFindFiles(info);
                 },
                 [](QDialog* ADialog) {
                     auto* form = qobject_cast<TFormFindFiles*>(ADialog);
                     ASSERT_NE(form, nullptr);
                     form->Find();
                     // Counted straight after Find() returns, so the search has to fill the list
                     // before returning. The count also guards the choice of row 3.
                     ASSERT_EQ(form->lbFiles->count(), 8);
                     form->lbFiles->setCurrentRow(3);
                 });
    // A failed ASSERT inside the callback leaves only the callback, so these resets still run and
    // no hook keeps a reference to dir or messages.
    TFormFindFiles::RootsHook = nullptr;
    TQXMyUtilsWindows::MessageHook = nullptr;
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(FindFilesScreensTest, ShownOnAnXScreen)
{
    ExpectPassesOnAnXScreen(QStringLiteral("FindFilesScreensTest.DISABLED_OnScreen"), 120000);
}
