// The system brace dialog on an X screen, opened on the brace of 欢乐颂's first system: the window
// written as TZvk4FormEditAttachBrace.png (the brace blue over its system in the preview) and its
// preview enlarged alone as TZvk4FormEditAttachBrace_Preview.png; every text must fit its control.

#include "dialogs/TZvk4FormEditAttachBrace.h"
#include "model/TZvk4SimpleBuffer.h"
#include "tests/support/DialogScreens.h"
#include "tests/support/FakeDialogHost.h"
#include "tests/support/LaidOutScore.h"
#include "ui/TQXImageBox.h"

#include <gtest/gtest.h>

namespace
{

class BraceDialogScreensTest : public TDialogScreensTest
{
};

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(BraceDialogScreensTest, DISABLED_OnScreen)
{
    const TLaidOutScore score(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/欢乐颂.zvkabc"), 96.0f);
    TZvk4SimpleBuffer* m = score.Model();
    ASSERT_NE(m, nullptr);
    TFakeDialogHost host;
    host.Model = m;
    int brace = -1;
    for (int a = 0; a < m->Attach_GetCount(); ++a)
        if (m->Attach_IsAttachBrace(a) && (brace < 0 || m->Attach_GetBasicIndex(a) < m->Attach_GetBasicIndex(brace)))
            brace = a;
    ASSERT_GE(brace, 0);
    const TrecZvk4SectionItem_Attachments* item = m->Attachments_GetItemPtr_FromAttachIndex(brace);
    ASSERT_NE(item, nullptr);

    QImage preview;
    LookAtScreen(
        QStringLiteral("TZvk4FormEditAttachBrace"), "TZvk4FormEditAttachBrace",
        [&]
        {
            TrecZvk4FormInfo_EditAttachments info;
            info.EditType = setChange;
            info.Value = *item;
            info.AttachTo = m->Attach_GetBasicIndex(brace);
            info.AttachIndexToChange = brace;
            ExecuteEditAttachBrace(info, nullptr);
        },
        [&](QDialog* ADialog)
        {
            if (auto* form = dynamic_cast<TZvk4FormEditAttachBrace*>(ADialog))
                preview = form->imgPreview->Picture();
        });
    ASSERT_FALSE(preview.isNull());
    EXPECT_TRUE(preview.scaled(preview.size() * 2)
                    .save(QDir(ArtifactsDir()).filePath(QStringLiteral("TZvk4FormEditAttachBrace_Preview.png"))));
}

TEST_F(BraceDialogScreensTest, ShownOnAnXScreen)
{
    ExpectPassesOnAnXScreen(QStringLiteral("BraceDialogScreensTest.DISABLED_OnScreen"), 120000);
}
