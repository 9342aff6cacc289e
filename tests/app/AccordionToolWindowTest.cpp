// The accordion tool window on a main window: its bass buttons and duration menu reach the
// window's own edit commands through the host.

#include "tests/app/MainWindowFixture.h"
#include "ui/TFormShouFengQinFloatTool.h"
#include "ui/TQXSpeedButton.h"

#include <QMenu>
#include <QTest>

class AccordionToolWindowTest : public TMainWindowFixture
{
};

TEST_F(AccordionToolWindowTest, BassNoteAndDurationChangeTheDocument)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 | 3"));
    ASSERT_NE(w, nullptr);
    w->SetCaretPosFromBasicIndex(1, true);
    TFormShouFengQinFloatTool tool;
    TQXSpeedButton* low5 = tool.BassButtons[1][4];
    ASSERT_EQ(low5->objectName(), QStringLiteral("sbtnBassLow5"));
    QTest::mousePress(low5, Qt::LeftButton);
    QTest::mouseRelease(low5, Qt::LeftButton);
    EXPECT_EQ(Voice(w), QStringLiteral("1 25d | 3"));
    tool.mnuDuration->actions().at(4)->trigger(); // "半拍"
    EXPECT_EQ(Voice(w), QStringLiteral("1 25d_ | 3"));
    tool.mnuDuration->actions().at(0)->trigger(); // "4拍"
    EXPECT_EQ(Voice(w), QStringLiteral("1 25d--- | 3"));
}
