/*
 * Drives the net share dialog and checks the kind it hands back through a reference: OK writes the
 * shown choice, cancel leaves the caller's value alone.
 */
#include "dialogs/TFormNetShare.h"

#include "tests/support/DialogDriver.h"

#include <gtest/gtest.h>

#include <QRadioButton>

TEST(NetShareTest, KindSelectsItsButtonAndOkReturnsTheChoice)
{
    struct TCase
    {
        int Given;
        int Shown;
    };
    // 7 and -1 lie outside the choices 0 to 2, and OK turns them into 0.
    const TCase Cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 0}, {-1, 0}};
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Given);
        int Kind = c.Given;
        EXPECT_TRUE(RunDialog([&] { return ExecuteNetShare(Kind); },
                              [](TDialogDriver& d) { d.Click(QStringLiteral("确定")); }));
        EXPECT_EQ(Kind, c.Shown);
    }
}

TEST(NetShareTest, CancelLeavesTheKind)
{
    // Not 0, so a cancel that reset the kind would show.
    int Kind = 2;
    EXPECT_FALSE(RunDialog([&] { return ExecuteNetShare(Kind); },
                           [](TDialogDriver& d) { d.Click(QStringLiteral("取消")); }));
    EXPECT_EQ(Kind, 2);
    NetShare_InfoSetToDefault(Kind);
    EXPECT_EQ(Kind, 0);
}

TEST(NetShareTest, ChangedChoiceIsReturned)
{
    TFormNetShare Form;
    Form.SetHMIFromInfo(1);
    Form.rbtnMp3Mp4->click();
    // -1 is no choice, so the 2 must come from the form.
    int Kind = -1;
    Form.GetInfoFromHMI(Kind);
    EXPECT_EQ(Kind, 2);
    EXPECT_EQ(Form.windowTitle(), QStringLiteral("网络分享"));
}
