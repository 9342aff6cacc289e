// The barline, time-signature, parenthesis and arc dialogs on an X screen, each filled from a
// record: the window written as <FormName>.png and every text checked to fit its control.

#include "dialogs/TZvk4FormEditAccompMarker.h"
#include "dialogs/TZvk4FormEditArc.h"
#include "dialogs/TZvk4FormEditBarline.h"
#include "dialogs/TZvk4FormEditMeter.h"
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

void ShowFiveDotEndRepeat()
{
    TrecZvk4FormInfo_EditBarline info;
    info.SetToDefault();
    info.EditType = setChange;
    info.Value.BarlineStyle = blsRepeatEnd;
    info.MultiDotsRepeat_Enable = true;
    info.MultiDotsRepeat_DotsCount = 5;
    ExecuteEditBarline(info, nullptr);
}

void ShowThreeFour()
{
    TrecZvk4FormInfo_EditMeter info;
    info.SetToDefault();
    info.Value.Meter = TrecZvk4Meter::Create(3, 4);
    ExecuteEditMeter(info, nullptr);
}

void ShowClosingParenthesis()
{
    TrecZvk4FormInfo_EditAccompMarker info;
    info.SetToDefault();
    info.EditType = setChange;
    info.Value.aType = sctEnd;
    ExecuteEditAccompMarker(info, nullptr);
}

void ShowTripletArc()
{
    TrecZvk4FormInfo_EditArc info;
    info.SetToDefault();
    info.ArcABCInfo.TupletNumber = 3;
    info.ArcABCInfo.ExtraVertOffsetCoef = 1.5f;
    info.ArcABCInfo.ArrowStyle = aasNone;
    ExecuteEditArc(info, nullptr);
}

class BarDialogsScreensTest : public ::testing::Test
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
TEST_F(BarDialogsScreensTest, DISABLED_OnScreen)
{
    const std::pair<const char*, std::function<void()>> Cases[] = {
        {"TZvk4FormEditBarline", ShowFiveDotEndRepeat},
        {"TZvk4FormEditMeter", ShowThreeFour},
        {"TZvk4FormEditAccompMarker", ShowClosingParenthesis},
        {"TZvk4FormEditArc", ShowTripletArc},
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

TEST_F(BarDialogsScreensTest, ShownOnAnXScreen)
{
    const TrecXScreenRun run =
        RunDisabledTestOnXScreen(QStringLiteral("BarDialogsScreensTest.DISABLED_OnScreen"), ArtifactsDir(), 120000);
    ASSERT_TRUE(run.bServerUp) << run.Output.toStdString();
    EXPECT_TRUE(run.bPassed) << run.Output.toStdString();
}
