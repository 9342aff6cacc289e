// The hide, note style and colour, and external drum character dialogs on an X screen, each
// filled from a record: the window written as <FormName>.png and every text checked to fit its
// control.

#include "dialogs/TFormZvk5InputDrumChar.h"
#include "dialogs/TZvk4FormEditHideLevel.h"
#include "dialogs/TZvk5FormSetNoteStyleAndColorFromSelection.h"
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

// "仅保留时值": the preview keeps underlines, dots, lines, graces, arcs and ornaments.
void ShowDurationKept()
{
    TrecZvk4FormInfo_HideLevel info;
    info.Value.FromInteger(7);
    ExecuteEditHideLevelForSelection(info, nullptr);
}

void ShowItalicZipInRed()
{
    TrecZvk5FormInfo_SetNoteStyleAndColorFromSelection info;
    info.bForceUseSubStyle = true;
    info.SubStyleToForceUse = nssItalicZip;
    info.bAutoColor = false;
    info.Color = 0xFFFF0000u;
    ExecuteSetNoteStyleAndColorFromSelection(info, false, nullptr);
}

void ShowDrumChar()
{
    TrecFormInfo_InputDrumChar info;
    info.Value = QStringLiteral("仓");
    ExecuteInputDrumChar(info, nullptr);
}

class NoteDisplayScreensTest : public ::testing::Test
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
TEST_F(NoteDisplayScreensTest, DISABLED_OnScreen)
{
    const std::pair<const char*, std::function<void()>> Cases[] = {
        {"TZvk4FormEditHideLevel", ShowDurationKept},
        {"TZvk5FormSetNoteStyleAndColorFromSelection", ShowItalicZipInRed},
        {"TFormZvk5InputDrumChar", ShowDrumChar},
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

TEST_F(NoteDisplayScreensTest, ShownOnAnXScreen)
{
    const TrecXScreenRun run =
        RunDisabledTestOnXScreen(QStringLiteral("NoteDisplayScreensTest.DISABLED_OnScreen"), ArtifactsDir(), 120000);
    ASSERT_TRUE(run.bServerUp) << run.Output.toStdString();
    EXPECT_TRUE(run.bPassed) << run.Output.toStdString();
}
