#include "dialogs/TFormNetShare.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace
{

// Presses the dialog button of that text once the dialog is shown.
void PressLater(const QString& AText)
{
    QTimer::singleShot(0, [AText] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* Form = qobject_cast<TFormNetShare*>(w); Form && Form->isVisible())
                for (QPushButton* b : Form->findChildren<QPushButton*>())
                    if (b->text() == AText)
                        b->click();
    });
}

} // namespace

TEST(NetShareTest, KindSelectsItsButtonAndOkReturnsTheChoice)
{
    struct TCase
    {
        int Given;
        int Shown;
    };
    const TCase Cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 0}, {-1, 0}};
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Given);
        int Kind = c.Given;
        PressLater(QStringLiteral("确定"));
        EXPECT_TRUE(ExecuteNetShare(Kind));
        EXPECT_EQ(Kind, c.Shown);
    }
}

TEST(NetShareTest, CancelLeavesTheKind)
{
    int Kind = 2;
    PressLater(QStringLiteral("取消"));
    EXPECT_FALSE(ExecuteNetShare(Kind));
    EXPECT_EQ(Kind, 2);
    NetShare_InfoSetToDefault(Kind);
    EXPECT_EQ(Kind, 0);
}

TEST(NetShareTest, ChangedChoiceIsReturned)
{
    TFormNetShare Form;
    Form.SetHMIFromInfo(1);
    Form.rbtnMp3Mp4->click();
    int Kind = -1;
    Form.GetInfoFromHMI(Kind);
    EXPECT_EQ(Kind, 2);
    EXPECT_EQ(Form.windowTitle(), QStringLiteral("网络分享"));
}
