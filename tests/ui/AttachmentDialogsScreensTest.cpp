// The special volta, special arc, hairpin and common-mark dialogs on an X screen, each opened on
// an item of a laid-out fixture: the window written as <FormName>.png and every text checked to
// fit its control.

#include "dialogs/TZvk4FormEditAttachArc.h"
#include "dialogs/TZvk4FormEditAttachDynamic.h"
#include "dialogs/TZvk4FormEditAttachFangZi.h"
#include "dialogs/TZvk4FormEditAttachOften.h"
#include "tests/support/AttachmentFixtureItems.h"
#include "tests/support/DialogScreens.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

void ShowLeftVolta()
{
    TrecZvk4FormInfo_EditAttachments info =
        AttachmentItemOfFixture(QStringLiteral("attachments.zvkabc"), QStringLiteral("FangZi@4,3"));
    ExecuteEditAttachFangZi(info);
}

void ShowHalfArc()
{
    TrecZvk4FormInfo_EditAttachments info =
        AttachmentItemOfFixture(QStringLiteral("wrapped_attach_arcs.zvkabc"), QStringLiteral("Arc@6,4"));
    ExecuteEditAttachArc(info);
}

void ShowDiminuendo()
{
    TrecZvk4FormInfo_EditAttachments info =
        AttachmentItemOfFixture(QStringLiteral("attachments.zvkabc"), QStringLiteral("Dynamic@2,3"));
    ExecuteEditAttachDynamic(info);
}

void ShowSegno()
{
    TrecZvk4FormInfo_EditAttachments info =
        AttachmentItemOfFixture(QStringLiteral("attachments.zvkabc"), QStringLiteral("Often@1,1(0.00,-2.80)"));
    ExecuteEditAttachOften(info);
}

class AttachmentDialogsScreensTest : public TDialogScreensTest
{
};

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(AttachmentDialogsScreensTest, DISABLED_OnScreen)
{
    const std::pair<const char*, std::function<void()>> Cases[] = {
        {"TZvk4FormEditAttachFangZi", ShowLeftVolta},
        {"TZvk4FormEditAttachArc", ShowHalfArc},
        {"TZvk4FormEditAttachDynamic", ShowDiminuendo},
        {"TZvk4FormEditAttachOften", ShowSegno},
    };
    for (const auto& [form, open] : Cases)
        ASSERT_NO_FATAL_FAILURE(LookAtScreen(QString::fromLatin1(form), form, open));
}

TEST_F(AttachmentDialogsScreensTest, ShownOnAnXScreen)
{
    ExpectPassesOnAnXScreen(QStringLiteral("AttachmentDialogsScreensTest.DISABLED_OnScreen"), 120000);
}
