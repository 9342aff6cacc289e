// The tool windows on an X screen: the ocarina and accordion windows, the batch attachment window
// (through its execute function), the health check-up panel on a fixture's findings and the
// virtual keypad, each written as <FormName>.png with every text checked to fit its control.

#include "tests/support/DialogScreens.h"
#include "tests/support/FakeDialogHost.h"
#include "tests/support/LaidOutScore.h"
#include "ui/TFormProcessAttachmentsOfSelection.h"
#include "ui/TFormShouFengQinFloatTool.h"
#include "ui/TFormZvk4HealthCheckup.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4FormTaoDiTool.h"
#include "ui/TZvk5FormVirtualKB.h"

#include <QCheckBox>

#include <gtest/gtest.h>

namespace
{

class ToolWindowsScreensTest : public TDialogScreensTest
{
};

// A window that is not modal, shown on its own and pictured.
void LookAtWindow(QWidget* AWindow, const QString& AName)
{
    SCOPED_TRACE(AName.toStdString());
    AWindow->show();
    TDialogScreen screen;
    screen.Form = AName;
    if (QTest::qWaitForWindowExposed(AWindow))
    {
        QTest::qWait(150);
        screen.Shot = AWindow->screen()->grabWindow(AWindow->winId()).toImage();
    }
    screen.Offenders = LabelWidthOffenders(AWindow);
    AWindow->hide();
    SaveDialogScreen(screen, AName);
}

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(ToolWindowsScreensTest, DISABLED_OnScreen)
{
    {
        TZvk4FormTaoDiTool w;
        LookAtWindow(&w, QStringLiteral("TZvk4FormTaoDiTool"));
    }
    {
        TFormShouFengQinFloatTool w;
        LookAtWindow(&w, QStringLiteral("TFormShouFengQinFloatTool"));
    }
    LookAtScreen(QStringLiteral("TFormProcessAttachmentsOfSelection"), "TFormProcessAttachmentsOfSelection", [] {
        TrecFormInfo_ProcessAttachmentsOfSelection info;
        info.InitializeForSelectingAreaMode({12, 3, 0, 1, 2, 0, 25},
                                            TrecZvk4RectAtPage::Create(0, TGPRectF(20.0f, 30.0f, 80.0f, 40.0f)));
        ExecuteProcessAttachmentsOfSelection(info);
    });
    {
        TLaidOutScore score(QStringLiteral(SOVERSE_TEST_DATA_DIR "/rules/health_all.zvkabc"), 96.0f);
        ASSERT_NE(score.Model(), nullptr);
        score.Model()->RulesCheck(false);
        TFakeDialogHost host;
        host.Model = score.Model();
        TFormZvk4HealthCheckup panel;
        panel.rdgCheckType->Button(1)->click(); // the melody, the longest list
        LookAtWindow(&panel, QStringLiteral("TFormZvk4HealthCheckup"));
    }
    {
        TZvk5FormVirtualKB keypad;
        keypad.cbCtrl->setChecked(true);
        LookAtWindow(&keypad, QStringLiteral("TZvk5FormVirtualKB"));
    }
}

TEST_F(ToolWindowsScreensTest, ShownOnAnXScreen)
{
    ExpectPassesOnAnXScreen(QStringLiteral("ToolWindowsScreensTest.DISABLED_OnScreen"), 120000);
}
