// The lyric verse editor on an X screen over 欢乐颂's first verse: its window written as
// TZvk4FormEditLyricVerse.png (and taller, TZvk4FormEditLyricVerse_Enlarged.png), its preview
// alone as EditLyricVersePreview.png, every label, button and group title checked to be as wide
// as its text.

#include "dialogs/TZvk4FormEditLyricVerse.h"
#include "tests/support/DialogScreens.h"
#include "tests/support/FakeDialogHost.h"
#include "tests/support/LaidOutScore.h"
#include "ui/TQXImageBox.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include <memory>

namespace
{

class EditLyricVerseScreensTest : public TDialogScreensTest
{
protected:
    void SetUp() override
    {
        TDialogScreensTest::SetUp();
        FScore = std::make_unique<TLaidOutScore>(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/欢乐颂.zvkabc"),
                                                 96.0f);
        FHost.Model = FScore->Model();
    }
    void TearDown() override
    {
        FHost.Model = nullptr;
        FScore.reset();
        TDialogScreensTest::TearDown();
    }

    // The first verse as a double click on its first syllable opens it.
    static TrecZvk4FormInfo_EditLyricVerse FirstVerse()
    {
        TrecZvk4FormInfo_EditLyricVerse info;
        info.SetToDefault();
        info.EditType = setChange;
        info.Value.HorzLocation.InitializeToAbsLocate_BarlineAndNote(0, 0);
        info.Value.ABCText_Lyrics = QStringLiteral("晨光洒满青青山谷，鸟儿唱着新的歌。");
        return info;
    }

    std::unique_ptr<TLaidOutScore> FScore;
    TFakeDialogHost FHost;
};

} // namespace

TEST_F(EditLyricVerseScreensTest, ShownOnAnXScreen)
{
    ExpectPassesOnAnXScreen(QStringLiteral("EditLyricVerseScreensTest.DISABLED_OnScreen"), 120000);
}

// Run by ShownOnAnXScreen on an X server.
TEST_F(EditLyricVerseScreensTest, DISABLED_OnScreen)
{
    ASSERT_NE(FScore->Model(), nullptr);
    TrecZvk4FormInfo_EditLyricVerse info = FirstVerse();
    LookAtScreen(QStringLiteral("TZvk4FormEditLyricVerse"), "TZvk4FormEditLyricVerse",
                 [&info] { ExecuteEditLyricVerse(info, TQXRange(0, 2)); },
                 [](QDialog* ADialog)
                 {
                     auto* preview = ADialog->findChild<TQXImageBox*>(QStringLiteral("imgPreview"));
                     ASSERT_NE(preview, nullptr);
                     EXPECT_TRUE(preview->Picture().save(
                         QDir(ArtifactsDir()).filePath(QStringLiteral("EditLyricVersePreview.png"))));
                 });
    LookAtScreen(QStringLiteral("TZvk4FormEditLyricVerse_Enlarged"), "TZvk4FormEditLyricVerse",
                 [&info] { ExecuteEditLyricVerse(info, TQXRange()); },
                 [](QDialog* ADialog) { ADialog->findChild<QPushButton*>(QStringLiteral("btnEnlarge"))->click(); });
}
