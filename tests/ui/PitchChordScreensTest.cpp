// The pitch dialog in chord mode on an X screen, filled with a four-note chord: the window
// written as <FormName>_Chord.png and every text checked to fit its control.

#include "dialogs/TZvk4FormSelectPitches.h"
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

TrecZvk4Pitch Pitch(TZvk4Digit ADigit, int AOctave = 0, TZvk4Accidental AAccidental = ssNone)
{
    TrecZvk4Pitch p;
    p.Initialize_ToNormalPitch(ADigit, TZvk4Octave(AOctave), AAccidental);
    return p;
}

// A dominant seventh on the low 5, entered top note first.
void ShowFourNoteChord()
{
    TrecZvk4FormInfo_SelectPitches info;
    info.Mode = spmChord;
    info.MainPitch = Pitch(Digit5, -1);
    info.NewPitches = {Pitch(Digit5, -1), Pitch(Digit7, -1), Pitch(Digit2), Pitch(Digit4)};
    info.OldPitches = info.NewPitches;
    ExecuteSelectPitches(info, nullptr);
}

class PitchChordScreensTest : public ::testing::Test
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
TEST_F(PitchChordScreensTest, DISABLED_OnScreen)
{
    const TScreen screen = OpenAndLook(ShowFourNoteChord);
    EXPECT_EQ(screen.Form, QStringLiteral("TZvk4FormSelectPitches"));
    ASSERT_FALSE(screen.Shot.isNull());
    EXPECT_TRUE(screen.Shot.save(QDir(ArtifactsDir()).filePath(QStringLiteral("TZvk4FormSelectPitches_Chord.png"))));
    EXPECT_TRUE(screen.Offenders.isEmpty()) << DescribeLabelWidthOffenders(screen.Offenders).toStdString();
}

TEST_F(PitchChordScreensTest, ShownOnAnXScreen)
{
    const TrecXScreenRun run =
        RunDisabledTestOnXScreen(QStringLiteral("PitchChordScreensTest.DISABLED_OnScreen"), ArtifactsDir(), 120000);
    ASSERT_TRUE(run.bServerUp) << run.Output.toStdString();
    EXPECT_TRUE(run.bPassed) << run.Output.toStdString();
}
