// The tuplet, swing, delete-returns, force-justify and paragraph-gap dialogs on
// an X screen, each filled from a record: the window written as <FormName>.png and every text
// checked to fit its control.

#include "dialogs/TFormDeleteReturns.h"
#include "dialogs/TFormForceToJustify.h"
#include "dialogs/TFormGetSwingInfo.h"
#include "dialogs/TFormModifyParagraphGapOfSelection.h"
#include "dialogs/TZvk4FormAddTupletArc.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "tests/support/ArtifactsDir.h"
#include "tests/support/DialogLabelWidths.h"
#include "tests/support/TestMusicFont.h"
#include "tests/support/XServer.h"
#include "ui/TZvk4DialogSeam.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

namespace
{

struct TScreen
{
    QString Form;
    QImage Shot;
    QList<TLabelWidthOffender> Offenders;
};

// Runs AOpen; the first modal dialog it shows is pictured, checked and rejected.
TScreen OpenAndLook(const std::function<void()>& AOpen)
{
    TScreen screen;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&screen, &watch] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        watch.stop();
        screen.Form = TZvk4DialogSeam::NameOf(typeid(*dialog));
        if (QTest::qWaitForWindowExposed(dialog))
        {
            QTest::qWait(150);
            screen.Shot = dialog->screen()->grabWindow(dialog->winId()).toImage();
        }
        screen.Offenders = LabelWidthOffenders(dialog);
        dialog->reject();
    });
    watch.start();
    AOpen();
    watch.stop();
    return screen;
}

void ShowSixteenthTriplet()
{
    TrecZvk4FormInfo_AddTupletArc info;
    info.SetToDefault();
    info.ABCText = QStringLiteral("1_ 2_ 3_");
    ExecuteAddTupletArc(info, nullptr);
}

void ShowDottedSwing()
{
    TrecFormInfo_GetSwingInfo info;
    info.bTriplet = false;
    ExecuteGetSwingInfo(info, nullptr);
}

void ShowReturnsOfAllKinds()
{
    TrecFormInfo_DeleteReturns info;
    DeleteReturns_CountInfoSetToDefault(info);
    auto& c = info.CountInfo;
    c.Count_Total = 120;
    c.Count_EmptyLine = 30;
    c.Count_NonEmptyLine = 40;
    c.Count_OutsideBraces = 10;
    c.Count_InsideBrace = 20;
    c.Count_SystemLine = 50;
    c.Count_SectionBreak = 10;
    c.Count_Attachments = 20;
    ExecuteDeleteReturns(info, nullptr);
}

void ShowWideControlGap()
{
    TrecForJustify_AdjustMeasureWidth_Options info;
    info.InitializeToControlGap(TZvk4SimpleBuffer::amwctWidely, true, true);
    ExecuteForceToJustify(info, nullptr);
}

void ShowThreeParagraphGaps()
{
    TrecFormInfo_ModifyParagraphGapOfSelection info;
    info.SetToDefault();
    info.OldValueArray = {1.0f, 1.5f, 2.0f};
    ExecuteModifyParagraphGapOfSelection(info, nullptr);
}

class RhythmAndReturnsScreensTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DocOptions_Current().SetToDefault();
        ApplicationOptions_Current().SetToDefault();
        TZvk4DialogSeam::ClearAll();
    }

    TTestMusicFont FFont;
};

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(RhythmAndReturnsScreensTest, DISABLED_OnScreen)
{
    const std::pair<const char*, std::function<void()>> Cases[] = {
        {"TZvk4FormAddTupletArc", ShowSixteenthTriplet},
        {"TFormGetSwingInfo", ShowDottedSwing},
        {"TFormDeleteReturns", ShowReturnsOfAllKinds},
        {"TFormForceToJustify", ShowWideControlGap},
        {"TFormModifyParagraphGapOfSelection", ShowThreeParagraphGaps},
    };
    for (const auto& [form, open] : Cases)
    {
        SCOPED_TRACE(form);
        const TScreen screen = OpenAndLook(open);
        EXPECT_EQ(screen.Form.toStdString(), form);
        ASSERT_FALSE(screen.Shot.isNull());
        EXPECT_TRUE(screen.Shot.save(QDir(ArtifactsDir()).filePath(QString::fromLatin1(form) + ".png")));
        EXPECT_TRUE(screen.Offenders.isEmpty()) << DescribeLabelWidthOffenders(screen.Offenders).toStdString();
    }
}

TEST_F(RhythmAndReturnsScreensTest, ShownOnAnXScreen)
{
    const TrecXScreenRun run =
        RunDisabledTestOnXScreen(QStringLiteral("RhythmAndReturnsScreensTest.DISABLED_OnScreen"), ArtifactsDir(), 120000);
    ASSERT_TRUE(run.bServerUp) << run.Output.toStdString();
    EXPECT_TRUE(run.bPassed) << run.Output.toStdString();
}
