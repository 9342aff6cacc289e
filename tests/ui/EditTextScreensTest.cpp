// The standard-text dialog on an X screen, filled from a fixture: its window written as
// TZvk4FormEditText*.png beside the other screen pictures, every label, button and group title
// checked to be as wide as its text.

#include "dialogs/TZvk4FormEditText.h"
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

namespace
{

struct TScreen
{
    bool bShown = false;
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
        screen.bShown = true;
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

class EditTextScreensTest : public ::testing::Test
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

TEST_F(EditTextScreensTest, ShownOnAnXScreen)
{
    const TrecXScreenRun run =
        RunDisabledTestOnXScreen(QStringLiteral("EditTextScreensTest.DISABLED_OnScreen"), ArtifactsDir(), 120000);
    ASSERT_TRUE(run.bServerUp) << run.Output.toStdString();
    EXPECT_TRUE(run.bPassed) << run.Output.toStdString();
}

// Run by ShownOnAnXScreen on an X server.
TEST_F(EditTextScreensTest, DISABLED_OnScreen)
{
    const float margin = DocOptions_Current().Param_Paper.MarginLeft;
    struct TCase
    {
        const char* Name;
        TZvk4SymbolEditType EditType;
        const char* Text_ABC;
        float X_Left;
        const char* Left;
    };
    // After a phrase, with a key and a meter inside the text; a changed text of two lines at
    // the line's start.
    const TCase Cases[] = {
        {"TZvk4FormEditText", setAdd, "\\x0022间奏\\x0022\\s{1=bE,3/4}\\s略", margin + 62.0f, "1 2 3 5 | 6 5 3 2 |"},
        {"TZvk4FormEditText_Change", setChange, "第一行\\n还有第二行", margin, ""},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TrecZvk4FormInfo_EditText info;
        info.SetToDefault();
        info.EditType = c.EditType;
        info.Text_ABC = QString::fromUtf8(c.Text_ABC);
        info.ForPreview_X_Left = c.X_Left;
        info.ForPreview_ABCText_Left = QString::fromUtf8(c.Left);
        info.ForPreview_FirstSymbolRefPt = TGPPointF(margin, 0.0f);
        const TScreen screen = OpenAndLook([&info] { ExecuteEditText(info, nullptr); });
        ASSERT_TRUE(screen.bShown);
        ASSERT_FALSE(screen.Shot.isNull());
        EXPECT_TRUE(screen.Shot.save(QDir(ArtifactsDir()).filePath(QString::fromLatin1(c.Name) + ".png")));
        EXPECT_TRUE(screen.Offenders.isEmpty()) << DescribeLabelWidthOffenders(screen.Offenders).toStdString();
    }
}
