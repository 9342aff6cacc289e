// The special-text and extended-symbol dialogs on an X screen, opened on the items of a laid-out
// fixture: a framed chord name and a glyph on notes carrying other attachments. The windows are
// written as TZvk4FormEditAttachText.png and TZvk4FormEditAttachExtend.png, the chord name's
// preview enlarged alone as TZvk4FormEditAttachText_Preview.png; every text must fit its control.

#include "dialogs/TZvk4AttachTransformPanel.h"
#include "dialogs/TZvk4FormEditAttachExtend.h"
#include "dialogs/TZvk4FormEditAttachText.h"
#include "model/TZvk4SimpleBuffer.h"
#include "tests/support/AttachmentFixtureItems.h"
#include "tests/support/DialogScreens.h"
#include "tests/support/FakeDialogHost.h"
#include "tests/support/LaidOutScore.h"
#include "ui/TQXImageBox.h"

#include <gtest/gtest.h>

namespace
{

// The fixture's item of that line as the main window asks to change it.
TrecZvk4FormInfo_EditAttachments ChangeRecord(const TZvk4SimpleBuffer& AModel, const QString& ALine)
{
    TrecZvk4FormInfo_EditAttachments info =
        AttachmentItemOfFixture(QStringLiteral("special_texts.zvkabc"), ALine);
    for (int a = 0; a < AModel.Attach_GetCount(); ++a)
    {
        const TrecZvk4SectionItem_Attachments* item = AModel.Attachments_GetItemPtr_FromAttachIndex(a);
        if (item && item->ToABCText() == info.Value.ToABCText())
        {
            info.AttachIndexToChange = a;
            info.AttachTo = AModel.Attach_GetBasicIndex(a);
        }
    }
    EXPECT_GE(info.AttachTo, 0) << ALine.toStdString();
    return info;
}

class SpecialTextDialogScreensTest : public TDialogScreensTest
{
};

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(SpecialTextDialogScreensTest, DISABLED_OnScreen)
{
    const TLaidOutScore score(QStringLiteral(SOVERSE_TEST_DATA_DIR "/layout/special_texts.zvkabc"), 96.0f);
    TZvk4SimpleBuffer* m = score.Model();
    ASSERT_NE(m, nullptr);
    TFakeDialogHost host;
    host.Model = m;

    QImage preview;
    LookAtScreen(
        QStringLiteral("TZvk4FormEditAttachText"), "TZvk4FormEditAttachText",
        [&] {
            TrecZvk4FormInfo_EditAttachments info = ChangeRecord(*m, QStringLiteral("Text@1,1(0.00,-3.40)"));
            ExecuteEditAttachText(info, nullptr);
        },
        [&](QDialog* ADialog) {
            if (auto* form = dynamic_cast<TZvk4FormEditAttachText*>(ADialog))
                preview = form->Panel->imgPreview->Picture();
        });
    ASSERT_FALSE(preview.isNull());
    EXPECT_TRUE(preview.scaled(preview.size() * 2)
                    .save(QDir(ArtifactsDir()).filePath(QStringLiteral("TZvk4FormEditAttachText_Preview.png"))));

    LookAtScreen(QStringLiteral("TZvk4FormEditAttachExtend"), "TZvk4FormEditAttachExtend", [&] {
        TrecZvk4FormInfo_EditAttachments info = ChangeRecord(*m, QStringLiteral("Extend@1,1"));
        ExecuteEditAttachExtend(info, nullptr);
    });
}

TEST_F(SpecialTextDialogScreensTest, ShownOnAnXScreen)
{
    ExpectPassesOnAnXScreen(QStringLiteral("SpecialTextDialogScreensTest.DISABLED_OnScreen"), 120000);
}
