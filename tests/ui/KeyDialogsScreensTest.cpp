// The key-change, transposition, staff-to-jianpu and accidental dialogs on an X screen, each
// filled from a record: the window written as <FormName>.png and every text checked to fit its
// control.

#include "dialogs/TFormAddOrRemoveAccidental.h"
#include "dialogs/TFormZvk5StaffToJP.h"
#include "dialogs/TZvk4FormAddKeyChange.h"
#include "dialogs/TZvk4FormSetupRewriteAccidentalAttr.h"
#include "dialogs/TZvk4FormTranspose.h"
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

void ShowKeyChangeWithRemark()
{
    TrecZvk4FormInfo_AddKeyChange info;
    info.NewKey = 15; // bB
    info.OctaveShift = -1;
    info.bIncludeNoteRemark = true;
    info.PrevNote_Digit = 4; // 5 before
    info.NextNote_Digit = 5; // = 6 after
    info.NextNote_Accidental = 2;
    ExecuteAddKeyChange(info, nullptr);
}

void ShowTransposeFromEFlat()
{
    TrecZvk4FormInfo_Transpose info;
    info.OldKey = 3;
    info.Offset = 3;
    info.bUseFlat = true;
    ExecuteTranspose(info, nullptr, nullptr);
}

void ShowStaffToJPThreeFlats()
{
    TrecFormInfo_StaffToJP info;
    info.SharpCount = -3;
    info.bConvertToShouDiao = true;
    ExecuteStaffToJP(info, nullptr);
}

void ShowRewriteAccidentalsAuto()
{
    TrecZvk4RewriteAccidentAttr info;
    info.InitializeToAuto();
    ExecuteSetupRewriteAccidentalAttr(info, nullptr);
}

void ShowAccidentalsSharpFourToPlain()
{
    TrecAddOrRemoveAccident info;
    info.SetToDefault();
    TrecAddOrRemoveAccidentDataItem cell;
    cell.Initialize(true, ssNone);
    info.SetItem(ssSharp, Digit4, cell);
    cell.Initialize(true, ssNatural);
    info.SetItem(ssFlat, Digit7, cell);
    ExecuteAddOrRemoveAccidental(info, nullptr);
}

class KeyDialogsScreensTest : public ::testing::Test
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
TEST_F(KeyDialogsScreensTest, DISABLED_OnScreen)
{
    const std::pair<const char*, std::function<void()>> Cases[] = {
        {"TZvk4FormAddKeyChange", ShowKeyChangeWithRemark},
        {"TZvk4FormTranspose", ShowTransposeFromEFlat},
        {"TFormZvk5StaffToJP", ShowStaffToJPThreeFlats},
        {"TZvk4FormSetupRewriteAccidentalAttr", ShowRewriteAccidentalsAuto},
        {"TFormAddOrRemoveAccidental", ShowAccidentalsSharpFourToPlain},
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

TEST_F(KeyDialogsScreensTest, ShownOnAnXScreen)
{
    const TrecXScreenRun run =
        RunDisabledTestOnXScreen(QStringLiteral("KeyDialogsScreensTest.DISABLED_OnScreen"), ArtifactsDir(), 120000);
    ASSERT_TRUE(run.bServerUp) << run.Output.toStdString();
    EXPECT_TRUE(run.bPassed) << run.Output.toStdString();
}
