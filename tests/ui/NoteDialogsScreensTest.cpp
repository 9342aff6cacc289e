// The note, advanced note and articulation dialogs on an X screen, each filled from a small
// fixture: its window written as NoteDialogs_<case>.png and every label, button and group title
// checked to be as wide as its text.

#include "dialogs/TZvk4FormEditArticulation.h"
#include "dialogs/TZvk4FormEditNote.h"
#include "dialogs/TZvk4FormEditNote_Advanced.h"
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
#include <optional>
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

void OpenNote(const char* ACode)
{
    TrecZvk4FormInfo_EditNote info;
    info.EditType = setChange;
    info.Value.ABCText = QString::fromUtf8(ACode);
    ExecuteEditNote(info, nullptr);
}

class NoteDialogsScreensTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DocOptions_Current().SetToDefault();
        ApplicationOptions_Current().SetToDefault();
        TZvk4DialogSeam::ClearAll();
        FFont.emplace();
    }
    void TearDown() override { FFont.reset(); }

private:
    std::optional<TTestMusicFont> FFont;
};

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(NoteDialogsScreensTest, DISABLED_OnScreen)
{
    const struct
    {
        const char* Name;
        const char* Form;
        std::function<void()> Open;
    } Cases[] = {
        {"Note", "TZvk4FormEditNote", [] { OpenNote("({34}b6d_.)"); }},
        {"Drum", "TZvk4FormEditNote", [] { OpenNote("X台-"); }},
        {"Chord", "TZvk4FormEditNote", [] { OpenNote("[135]_"); }},
        {"Advanced", "TZvk4FormEditNote_Advanced",
         [] {
             TrecZvk4FormInfo_EditNote_Advanced info;
             info.ABCText = QStringLiteral("{34}5-");
             ExecuteEditNote_Advanced(info, nullptr);
         }},
        {"Articulation", "TZvk4FormEditArticulation",
         [] {
             TrecZvk4FormInfo_EditArticulation info;
             info.SetToDefault();
             info.EditType = setChange;
             info.Value.Articulation = mfsaChanYin;
             ExecuteEditArticulation(info, nullptr);
         }},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TScreen screen = OpenAndLook(c.Open);
        EXPECT_EQ(screen.Form.toStdString(), c.Form);
        ASSERT_FALSE(screen.Shot.isNull());
        EXPECT_TRUE(screen.Shot.save(
            QDir(ArtifactsDir()).filePath(QStringLiteral("NoteDialogs_") + QString::fromLatin1(c.Name) + ".png")));
        EXPECT_TRUE(screen.Offenders.isEmpty()) << DescribeLabelWidthOffenders(screen.Offenders).toStdString();
    }
}

TEST_F(NoteDialogsScreensTest, ShownOnAnXScreen)
{
    const TrecXScreenRun run =
        RunDisabledTestOnXScreen(QStringLiteral("NoteDialogsScreensTest.DISABLED_OnScreen"), ArtifactsDir(), 120000);
    ASSERT_TRUE(run.bServerUp) << run.Output.toStdString();
    EXPECT_TRUE(run.bPassed) << run.Output.toStdString();
}
