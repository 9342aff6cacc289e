#include "app/TFormZvk4Main.h"
#include "dialogs/TFormFindFiles.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/DialogDriver.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The window with "查找文件…" searching a folder of the test's own.
class FindFilesWindowTest : public TMainWindowFixture
{
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        AnswerSaveQuestionAndAutoSaveList();
        ASSERT_TRUE(FSearched.isValid());
        TFormFindFiles::RootsHook = [this] { return QStringList{FSearched.path()}; };
    }
    void TearDown() override
    {
        // The hook is static and captures this fixture, so it has to go before FSearched is
        // destroyed.
        TFormFindFiles::RootsHook = nullptr;
        TMainWindowFixture::TearDown();
    }

    QTemporaryDir FSearched;
};

} // namespace

TEST_F(FindFilesWindowTest, TheMenuItemOpensTheDialogAndADocumentFoundIsOpenedInTheWindow)
{
    TFormZvk4Main* w = Create();
    w->FormActivate();
    const QString written = WriteVoiceDoc({QStringLiteral("1 2 3 4 | 5 6 7 1' |")}, QStringLiteral("found.zvkabc"));
    ASSERT_FALSE(written.isEmpty());
    // The copy lies one folder below the root, so it is listed only if the search descends into
    // subfolders.
    const QString song = FSearched.filePath(QStringLiteral("songs/found.zvkabc"));
    ASSERT_TRUE(QDir().mkpath(FSearched.filePath(QStringLiteral("songs"))));
    ASSERT_TRUE(QFile::copy(written, song));

    QAction* item = w->findChild<QAction*>(QStringLiteral("mnuFindFiles"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("查找文件…"));
    RunDialog(
        [&] {
            item->trigger();
            return true;
        },
        [&](TDialogDriver& d) {
            EXPECT_EQ(d.Caption(), QStringLiteral("查找文件"));
            d.SetIndex("cbbFileType", 0);
            d.Click("btnFind");
            ASSERT_EQ(d.Items("lbFiles"), QStringList{QStringLiteral("#01 found.zvkabc")});
            d.SetIndex("lbFiles", 0);
            d.Click("btnOpenFile");
            // Opening a file leaves the dialog up, so the test has to close it itself once the
            // window has been checked.
            EXPECT_TRUE(d.IsOpen());
            EXPECT_EQ(w->FileNameOpened(), song);
            EXPECT_EQ(Voice(w), QStringLiteral("1 2 3 4 | 5 6 7 1' |"));
            EXPECT_GT(w->GetSimpleBuffer()->Basic_GetCount(), 0);
            d.Dialog()->reject();
        });
    EXPECT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.value(0).startsWith(QStringLiteral("找到1个文件。"))) << Messages.join('|').toStdString();
}

TEST_F(FindFilesWindowTest, AnAnswerInTheSeamStandsForTheDialog)
{
    TFormZvk4Main* w = Create();
    w->FormActivate();
    int asked = 0;
    TZvk4DialogSeam::SetAnswer<TrecZvk5FormInfo_FindFiles>(QStringLiteral("TFormFindFiles"),
                                                           [&](TrecZvk5FormInfo_FindFiles& AInfo) {
                                                               ++asked;
                                                               EXPECT_TRUE(AInfo.FileNameToOpen.isEmpty());
                                                               return false;
                                                           });
    EXPECT_FALSE(RunWithoutDialog([&] { return w->Operation_FindFiles(); }));
    // The answer holds a reference to the local counter and must not outlive this test.
    TZvk4DialogSeam::ClearAll();
    EXPECT_EQ(asked, 1);
}
