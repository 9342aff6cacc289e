// The drum dialog in both modes and the lyric lock dialog on an X screen, each filled from a
// record: the window written as DrumDialog_<case>.png and every text checked to fit its control.

#include "dialogs/TZvk4FormChangeNoteToDrum.h"
#include "dialogs/TZvk5FormSelectLyricLockMode.h"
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

// 3/4 selected from its second beat, converted by "仓台", a skip and "乙".
void ShowConvert()
{
    TrecZvk4FormInfo_ChangeNoteToDrum info;
    info.ABCText_Voice = QStringLiteral("6_ 5_ 3 | 1_ 2_ 3 5_ 6_ |");
    info.NoteOffset_FullBeat = 0;
    info.InitMeter_FullBeat = TrecZvk4Meter::Create(3, 4);
    info.InitBeatPos_8thCount_FullBeat = 2;
    info.Value = QStringLiteral("仓台/乙");
    ExecuteChangeNoteToDrum(info, nullptr);
}

void ShowInsert()
{
    TrecZvk4FormInfo_ChangeNoteToDrum info;
    info.bInsertChar = true;
    info.Value = QStringLiteral("仓 台 {Am} ③ 0 X");
    ExecuteChangeNoteToDrum(info, nullptr);
}

void ShowLyricLock()
{
    TrecZvk4FormInfo_SelectLyricLockMode info;
    info.Value = llmYes;
    ExecuteSelectLyricLockMode(info);
}

class DrumDialogScreensTest : public ::testing::Test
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
TEST_F(DrumDialogScreensTest, DISABLED_OnScreen)
{
    struct TCase
    {
        const char* Name;
        const char* Form;
        std::function<void()> Open;
    };
    const TCase Cases[] = {
        {"DrumDialog_Convert", "TZvk4FormChangeNoteToDrum", ShowConvert},
        {"DrumDialog_Insert", "TZvk4FormChangeNoteToDrum", ShowInsert},
        {"DrumDialog_LyricLock", "TZvk5FormSelectLyricLockMode", ShowLyricLock},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TScreen screen = OpenAndLook(c.Open);
        EXPECT_EQ(screen.Form.toStdString(), c.Form);
        ASSERT_FALSE(screen.Shot.isNull());
        EXPECT_TRUE(screen.Shot.save(QDir(ArtifactsDir()).filePath(QString::fromLatin1(c.Name) + ".png")));
        EXPECT_TRUE(screen.Offenders.isEmpty()) << DescribeLabelWidthOffenders(screen.Offenders).toStdString();
    }
}

TEST_F(DrumDialogScreensTest, ShownOnAnXScreen)
{
    const TrecXScreenRun run =
        RunDisabledTestOnXScreen(QStringLiteral("DrumDialogScreensTest.DISABLED_OnScreen"), ArtifactsDir(), 120000);
    ASSERT_TRUE(run.bServerUp) << run.Output.toStdString();
    EXPECT_TRUE(run.bPassed) << run.Output.toStdString();
}
