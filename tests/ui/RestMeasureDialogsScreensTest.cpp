// The hidden-rest-measure, multi-measure rest, in-measure symbol and rebar dialogs on an X
// screen, each filled from a record: the window written as <FormName>.png and every text
// checked to fit its control.

#include "dialogs/TFormInsertBarlinesByMeter.h"
#include "dialogs/TFormZvk5InsertRestMeasures.h"
#include "dialogs/TFormZvk6InsertMultiMeasureLongRest.h"
#include "dialogs/TZvk4FormAddInsideMeasureSymbol.h"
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

void ShowAlignBarlinesUse()
{
    TrecFormInfo_InsertRestMeasures info;
    info.Value = 1;
    ExecuteInsertRestMeasures(info);
}

void ShowTwelveMeasuresInBrackets()
{
    TrecFormInfo_InsertMultiMeasureLongRest info;
    info.SetToDefault();
    info.Data.Meter = TrecZvk4Meter::Create(3, 4);
    info.Data.MeasureCount = 12;
    info.Data.bAddYuanKuoHao = true;
    info.Data.FactorForAWCoef = 1.5f;
    ExecuteInsertMultiMeasureLongRest(info);
}

void ShowLongRestOfSixteen()
{
    TrecZvk4FormInfo_AddInsideMeasureSymbol info;
    info.SetToDefault();
    info.AText = QStringLiteral("16");
    ExecuteAddInsideMeasureSymbol(info);
}

void ShowRebarInSixEight()
{
    TrecFormInfo_InsertBarlinesByMeter info;
    InsertBarlinesByMeter_InfoSetToDefault(info);
    info.Meter = TrecZvk4Meter::Create(6, 8);
    info.MeasureCount = 24;
    info.TotalBeats = 72.0f;
    ExecuteInsertBarlinesByMeter(info);
}

class RestMeasureDialogsScreensTest : public ::testing::Test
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
TEST_F(RestMeasureDialogsScreensTest, DISABLED_OnScreen)
{
    const std::pair<const char*, std::function<void()>> Cases[] = {
        {"TFormZvk5InsertRestMeasures", ShowAlignBarlinesUse},
        {"TFormZvk6InsertMultiMeasureLongRest", ShowTwelveMeasuresInBrackets},
        {"TZvk4FormAddInsideMeasureSymbol", ShowLongRestOfSixteen},
        {"TFormInsertBarlinesByMeter", ShowRebarInSixEight},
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

TEST_F(RestMeasureDialogsScreensTest, ShownOnAnXScreen)
{
    const TrecXScreenRun run = RunDisabledTestOnXScreen(
        QStringLiteral("RestMeasureDialogsScreensTest.DISABLED_OnScreen"), ArtifactsDir(), 120000);
    ASSERT_TRUE(run.bServerUp) << run.Output.toStdString();
    EXPECT_TRUE(run.bPassed) << run.Output.toStdString();
}
