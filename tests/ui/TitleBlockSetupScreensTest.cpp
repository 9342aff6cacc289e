// The title line's set-up dialogs, builders and recogniser dialog on an X screen: each filled
// from a small fixture, its window written as <FormName>.png, and every label, button and group
// title checked to be as wide as its text.

#include "dialogs/TZvk4FormEditTitleBlock_Expression_GetABCText.h"
#include "dialogs/TZvk4FormEditTitleBlock_KeyAndMeters_GetABCText.h"
#include "dialogs/TZvk4FormEditTitleBlock_SimpleSetup_Expression.h"
#include "dialogs/TZvk4FormEditTitleBlock_SimpleSetup_KeyAndMeters.h"
#include "dialogs/TZvk4FormEditTitleBlock_SimpleSetup_Title.h"
#include "dialogs/TZvk4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy.h"
#include "dialogs/TZvk4FormEditTitleBlock_WordsByAndMusicBy_GetABCText.h"
#include "dialogs/TZvk5FormDetectABCText.h"
#include "dialogs/TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "tests/support/ArtifactsDir.h"
#include "tests/support/DialogLabelWidths.h"
#include "tests/support/TestMusicFont.h"
#include "tests/support/XServer.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4DialogSeam.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QRadioButton>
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

// Runs AOpen; the first modal dialog it shows is worked by APrepare, pictured, checked and
// rejected.
TScreen OpenAndLook(const std::function<void()>& AOpen, const std::function<void(QDialog*)>& APrepare)
{
    TScreen screen;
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
        screen.Offenders = LabelWidthOffenders(dialog);
        dialog->reject();
    });
    watch.start();
    AOpen();
    watch.stop();
    return screen;
}

void PickFormat(QDialog* ADialog, int AIndex)
{
    if (auto* g = ADialog->findChild<TQXRadioGroup*>(QStringLiteral("rgFormat")))
        g->Button(AIndex)->click();
}

struct TDialogCase
{
    const char* Form;
    std::function<void()> Open;
    std::function<void(QDialog*)> Prepare;
};

class TitleBlockSetupScreensTest : public ::testing::Test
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
TEST_F(TitleBlockSetupScreensTest, DISABLED_OnScreen)
{
    const TDialogCase Cases[] = {
        {"TZvk4FormEditTitleBlock_SimpleSetup_KeyAndMeters",
         [] {
             TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters i;
             i.SetToDefault();
             i.Key = 10;
             i.ExtraKey = 13;
             i.bUseKuoHaoForExtraKey = true;
             i.Meter = 3;
             i.ExtraMeter1 = 4;
             ExecuteEditTitleBlock_SimpleSetup_KeyAndMeters(i);
         },
         nullptr},
        {"TZvk4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy",
         [] {
             TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy i;
             i.sWordsBy = QStringLiteral("张三");
             i.sMusicBy = QStringLiteral("店小二");
             ExecuteEditTitleBlock_SimpleSetup_WordsByAndMusicBy(i);
         },
         nullptr},
        {"TZvk4FormEditTitleBlock_SimpleSetup_Expression",
         [] {
             TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Expression i;
             i.SetToDefault();
             i.sTempo = QStringLiteral("96.5");
             i.sExpression = QStringLiteral("欢快地");
             i.bForTempoChange = true;
             ExecuteEditTitleBlock_SimpleSetup_Expression(i);
         },
         nullptr},
        {"TZvk4FormEditTitleBlock_SimpleSetup_Title",
         [] {
             TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Title i;
             i.sTitle = QStringLiteral("东方红");
             i.bScatterAlign = true;
             ExecuteEditTitleBlock_SimpleSetup_Title(i);
         },
         nullptr},
        {"TZvk4FormEditTitleBlock_KeyAndMeters_GetABCText",
         [] {
             TrecZvk4FormInfo_GetABCTextOfKeyAndMeters i;
             ExecuteEditTitleBlock_KeyAndMeters_GetABCText(i);
         },
         [](QDialog* d) { PickFormat(d, 11); }},
        {"TZvk4FormEditTitleBlock_WordsByAndMusicBy_GetABCText",
         [] {
             TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy i;
             ExecuteEditTitleBlock_WordsByAndMusicBy_GetABCText(i);
         },
         [](QDialog* d) { PickFormat(d, 7); }},
        {"TZvk4FormEditTitleBlock_Expression_GetABCText",
         [] {
             TrecZvk4FormInfo_GetABCTextOfExpression i;
             ExecuteEditTitleBlock_Expression_GetABCText(i);
         },
         [](QDialog* d) { PickFormat(d, 5); }},
        {"TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New",
         [] {
             TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy_New i;
             ExecuteEditTitleBlock_WordsByAndMusicBy_GetABCText_New(i);
         },
         [](QDialog* d) {
             if (auto* f = dynamic_cast<TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New*>(d))
                 f->DemoFill_Standard(5);
         }},
        {"TZvk5FormDetectABCText",
         [] {
             TrecZvk5FormInfo_DetectABCText i;
             i.ABCText_Old = QStringLiteral("1=#A 筒音作低音2");
             ExecuteDetectABCText(i);
         },
         nullptr},
    };
    for (const TDialogCase& c : Cases)
    {
        SCOPED_TRACE(c.Form);
        const TScreen screen = OpenAndLook(c.Open, c.Prepare);
        EXPECT_EQ(screen.Form.toStdString(), c.Form);
        ASSERT_FALSE(screen.Shot.isNull());
        EXPECT_TRUE(screen.Shot.save(QDir(ArtifactsDir()).filePath(QString::fromLatin1(c.Form) + ".png")));
        EXPECT_TRUE(screen.Offenders.isEmpty()) << DescribeLabelWidthOffenders(screen.Offenders).toStdString();
    }
}

TEST_F(TitleBlockSetupScreensTest, ShownOnAnXScreen)
{
    const TrecXScreenRun run = RunDisabledTestOnXScreen(QStringLiteral("TitleBlockSetupScreensTest.DISABLED_OnScreen"),
                                                        ArtifactsDir(), 300000);
    ASSERT_TRUE(run.bServerUp) << run.Output.toStdString();
    EXPECT_TRUE(run.bPassed) << run.Output.toStdString();
}
