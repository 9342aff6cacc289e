// The temporary-voice dialog on an X screen, filled with the sample melody and lyrics as an
// existing voice: its window written as TZvk4FormEditAttachBranch.png, its preview alone as
// TZvk4FormEditAttachBranch_Preview.png, and every text checked to fit its control.

#include "dialogs/TZvk4FormEditAttachBranch.h"
#include "abcscanner/ZvkABCTextUtils.h"
#include "tests/support/DialogScreens.h"
#include "ui/TQXImageBox.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace
{

class AttachBranchDialogScreensTest : public TDialogScreensTest
{
};

void ShowSample()
{
    TrecZvk4FormInfo_EditAttachments info;
    info.SetToDefaultForAddBranch();
    info.EditType = setChange;
    info.AttachIndexToChange = 0;
    info.Value.Branch.SetABCText_Voice(QStringLiteral("3_5_ 6_6__5__ | (6_3_) 2 | "));
    info.Value.Branch.SetABCText_Lyrics(ABC_LeadingSlashesToIdeographicSpaces(QStringLiteral("/跑马溜//溜的山上，")));
    bool bConvert = false;
    ExecuteEditAttachBranch(info, bConvert, nullptr);
}

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(AttachBranchDialogScreensTest, DISABLED_OnScreen)
{
    QImage preview;
    const TDialogScreen screen = OpenAndLook(ShowSample, {}, [&](QDialog* ADialog) {
        if (auto* form = dynamic_cast<TZvk4FormEditAttachBranch*>(ADialog))
            preview = form->imgPreview->Picture();
    });
    EXPECT_EQ(screen.Form, QStringLiteral("TZvk4FormEditAttachBranch"));
    ASSERT_NO_FATAL_FAILURE(SaveDialogScreen(screen, QStringLiteral("TZvk4FormEditAttachBranch")));
    ASSERT_FALSE(preview.isNull());
    EXPECT_TRUE(preview.save(QDir(ArtifactsDir()).filePath(QStringLiteral("TZvk4FormEditAttachBranch_Preview.png"))));
}

TEST_F(AttachBranchDialogScreensTest, ShownOnAnXScreen)
{
    ExpectPassesOnAnXScreen(QStringLiteral("AttachBranchDialogScreensTest.DISABLED_OnScreen"), 120000);
}
