// The parts dialogs on an X screen: the extract-parts list of a named four-part score
// (TFormExtractParts_Named.png) and the parts-to-score dialog with its examples menu dropped
// down (TFormParagraphesToSystems_Examples.png, the dialog and the menu in one picture).

#include "dialogs/TFormExtractParts.h"
#include "dialogs/TFormParagraphesToSystems.h"
#include "tests/support/DialogScreens.h"
#include "ui/TQXSpeedButton.h"

#include <QListWidget>
#include <QMenu>
#include <QPainter>

#include <gtest/gtest.h>

namespace
{

void ShowNamedChoir()
{
    TrecFormInfo_ExtractParts info;
    info.TotalPartsCount = 4;
    info.PartNameList = {QStringLiteral("女高音"), QStringLiteral("女低音"), QString(), QStringLiteral("男低音")};
    ExecuteExtractParts(info);
}

void TickFirstAndThird(QDialog* ADialog)
{
    auto* list = ADialog->findChild<QListWidget*>(QStringLiteral("clbPartsToExtract"));
    ASSERT_NE(list, nullptr);
    for (int i : {0, 2})
        list->item(i)->setCheckState(Qt::Checked);
}

void ShowFourParts()
{
    TrecFormInfo_ParagraphesToSystems info;
    info.PartsCount = 4;
    info.MeasuresCountPerPart = 32;
    ExecuteParagraphesToSystems(info);
}

// Drops the examples menu down from its button and pictures the screen under the dialog and
// the menu while it is open.
QImage WithExamplesMenuOpen(QDialog* ADialog)
{
    auto* button = ADialog->findChild<TQXSpeedButton*>(QStringLiteral("sbtnExamplesForMeasureCount"));
    EXPECT_NE(button, nullptr);
    if (!button || !button->menu())
        return {};
    QMenu* menu = button->menu();
    QImage shot;
    QTimer grab;
    grab.setInterval(50);
    QObject::connect(&grab, &QTimer::timeout, [&] {
        if (!menu->isVisible() || !QTest::qWaitForWindowExposed(menu))
            return;
        grab.stop();
        QTest::qWait(150);
        const QRect area = ADialog->frameGeometry().united(menu->geometry()).adjusted(-4, -4, 4, 4);
        shot = ADialog->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
        menu->close();
    });
    grab.start();
    // The button's drop-down runs until the menu closes.
    button->click();
    grab.stop();
    return shot;
}

class PartsDialogsScreensTest : public TDialogScreensTest
{
};

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(PartsDialogsScreensTest, DISABLED_OnScreen)
{
    LookAtScreen(QStringLiteral("TFormExtractParts_Named"), "TFormExtractParts", ShowNamedChoir, TickFirstAndThird);

    QImage examples;
    const TDialogScreen screen =
        OpenAndLook(ShowFourParts, [&](QDialog* ADialog) { examples = WithExamplesMenuOpen(ADialog); });
    EXPECT_EQ(screen.Form.toStdString(), "TFormParagraphesToSystems");
    EXPECT_TRUE(screen.Offenders.isEmpty()) << DescribeLabelWidthOffenders(screen.Offenders).toStdString();
    ASSERT_FALSE(examples.isNull());
    EXPECT_TRUE(examples.save(QDir(ArtifactsDir()).filePath(QStringLiteral("TFormParagraphesToSystems_Examples.png"))));
}

TEST_F(PartsDialogsScreensTest, ShownOnAnXScreen)
{
    ExpectPassesOnAnXScreen(QStringLiteral("PartsDialogsScreensTest.DISABLED_OnScreen"), 120000);
}
