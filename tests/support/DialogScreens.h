#pragma once

// Dialogs pictured on an X screen: the first modal dialog a call shows is grabbed, its texts
// checked to fit their controls and rejected; the picture goes into the artifacts folder. The
// suites run their DISABLED_ test on an X server of its own through ExpectPassesOnAnXScreen.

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
#include <QImage>
#include <QList>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <typeinfo>

struct TDialogScreen
{
    QString Form; // the class of the dialog that showed; empty when none did
    QImage Shot;
    QList<TLabelWidthOffender> Offenders;
};

// Runs AOpen; the first modal dialog it shows is worked by APrepare, pictured, looked at by
// AInspect, checked and rejected.
inline TDialogScreen OpenAndLook(const std::function<void()>& AOpen,
                                 const std::function<void(QDialog*)>& APrepare = {},
                                 const std::function<void(QDialog*)>& AInspect = {})
{
    TDialogScreen screen;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        watch.stop();
        screen.Form = TZvk4DialogSeam::NameOf(typeid(*dialog));
        if (APrepare)
            APrepare(dialog);
        if (QTest::qWaitForWindowExposed(dialog))
        {
            QTest::qWait(150);
            screen.Shot = dialog->screen()->grabWindow(dialog->winId()).toImage();
        }
        if (AInspect)
            AInspect(dialog);
        screen.Offenders = LabelWidthOffenders(dialog);
        dialog->reject();
    });
    watch.start();
    AOpen();
    watch.stop();
    return screen;
}

// Writes the picture as <AName>.png into the artifacts folder; every text must fit.
inline void SaveDialogScreen(const TDialogScreen& AScreen, const QString& AName)
{
    ASSERT_FALSE(AScreen.Shot.isNull());
    EXPECT_TRUE(AScreen.Shot.save(QDir(ArtifactsDir()).filePath(AName + QStringLiteral(".png"))));
    EXPECT_TRUE(AScreen.Offenders.isEmpty()) << DescribeLabelWidthOffenders(AScreen.Offenders).toStdString();
}

// Opens the dialog of AOpen (worked by APrepare), which must be AForm, and saves it as <AName>.png.
inline void LookAtScreen(const QString& AName, const char* AForm, const std::function<void()>& AOpen,
                         const std::function<void(QDialog*)>& APrepare = {})
{
    SCOPED_TRACE(AName.toStdString());
    const TDialogScreen screen = OpenAndLook(AOpen, APrepare);
    EXPECT_EQ(screen.Form.toStdString(), AForm);
    ASSERT_NO_FATAL_FAILURE(SaveDialogScreen(screen, AName));
}

// Runs ATest ("Suite.DISABLED_Name") on an X server of its own; it must pass there.
inline void ExpectPassesOnAnXScreen(const QString& ATest, int ATimeout_ms)
{
    const TrecXScreenRun run = RunDisabledTestOnXScreen(ATest, ArtifactsDir(), ATimeout_ms);
    ASSERT_TRUE(run.bServerUp) << run.Output.toStdString();
    EXPECT_TRUE(run.bPassed) << run.Output.toStdString();
}

// Options at their defaults and no answers queued for any dialog.
inline void ResetForDialogScreens()
{
    DocOptions_Current().SetToDefault();
    ApplicationOptions_Current().SetToDefault();
    TZvk4DialogSeam::ClearAll();
}

// A suite of dialogs drawn with the music font.
class TDialogScreensTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetForDialogScreens();
        FFont.emplace();
    }
    void TearDown() override { FFont.reset(); }

private:
    std::optional<TTestMusicFont> FFont;
};
