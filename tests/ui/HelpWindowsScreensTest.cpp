// The instruction browser, its search window, the quick-start and quick-help windows and the
// start page on an X screen, with our own instructions, pictures and demo songs: each written as a
// PNG into the artifacts folder and every text checked to fit its control.

#include "foundation/ZvkProgramFolders.h"
#include "tests/support/DialogScreens.h"
#include "ui/TFormQuickHelp.h"
#include "ui/TFormZvk4QuickStart.h"
#include "ui/TZvk4FormOperatingInstruction.h"
#include "ui/TZvk4FormStartWork.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace
{

class HelpWindowsScreensTest : public TDialogScreensTest
{
};

// A window that is not modal, pictured once shown.
void SaveWindow(QWidget* AWindow, const QString& AName)
{
    SCOPED_TRACE(AName.toStdString());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(AWindow));
    QTest::qWait(200);
    TDialogScreen screen;
    screen.Shot = AWindow->screen()->grabWindow(AWindow->winId()).toImage();
    screen.Offenders = LabelWidthOffenders(AWindow);
    SaveDialogScreen(screen, AName);
}

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(HelpWindowsScreensTest, DISABLED_OnScreen)
{
    // The browser on the item about entering lyrics, then its search window with the results of
    // a preset keyword.
    {
        QWidget main;
        main.setWindowTitle(QStringLiteral("SoVerse"));
        main.setGeometry(40, 40, 700, 760);
        TZvk4FormOperatingInstruction browser(&main);
        browser.setGeometry(0, 0, 300, 760);
        main.show();
        browser.GetSearchResults(QStringLiteral("怎样输入歌词"), false);
        ASSERT_FALSE(browser.SearchResults().isEmpty());
        browser.GotoSearchResults(0);
        SaveWindow(&browser, QStringLiteral("OperatingInstruction_Item"));

        LookAtScreen(
            QStringLiteral("OperatingInstruction_Search"), "TFormOperatingInstruction_Search",
            [&] { browser.OpenSearchWindow(); },
            [](QDialog* ADialog) {
                auto* combo = ADialog->findChild<QComboBox*>(QStringLiteral("cbbKeyword"));
                // Typed: the results follow without a message.
                combo->lineEdit()->setFocus();
                combo->lineEdit()->setText(QStringLiteral("多声部"));
                emit combo->lineEdit()->textEdited(combo->lineEdit()->text());
            });
    }

    // The quick-start guide.
    {
        TFormZvk4QuickStart* form = QuickStart_Show();
        form->move(40, 40);
        SaveWindow(form, QStringLiteral("QuickStart"));
        QuickStart_Free();
    }

    // The start page with two recent files (one deleted) and the demo songs, 欢乐颂 missing.
    {
        QTemporaryDir dir;
        SetProgramFolder(dir.path());
        QDir().mkpath(GetDemoFolder());
        for (const QString& name : {QStringLiteral("小星星.zvkabc"), QStringLiteral("SoVerse示范曲-铃儿响叮当.zvkabc")})
            QFile::copy(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/") + name, GetDemoFolder() + name);
        const QString song = dir.filePath(QStringLiteral("我的歌.zvkabc"));
        QFile::copy(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/小星星.zvkabc"), song);
        const QStringList recent = {song, dir.filePath(QStringLiteral("已删除的歌.zvkabc"))};
        TZvk4FormInfo_StartWork info;
        info.RecentFiles = &recent;
        LookAtScreen(QStringLiteral("StartWork"), "TZvk4FormStartWork", [&] { ExecuteStartWork(info); });
        SetProgramFolder(QString());
    }

    // The multi-part quick help at its own size.
    {
        TrecFormInfo_QuickHelp info;
        info.ImageFile = QStringLiteral(SOVERSE_SOURCE_DIR "/resources/help/快速帮助-多声部谱.png");
        info.Title = QStringLiteral("快速帮助-多声部谱");
        info.bStrech = false;
        LookAtScreen(QStringLiteral("QuickHelp_MultiPart"), "TFormQuickHelp", [&] { ExecuteQuickHelp(info); });
    }
}

TEST_F(HelpWindowsScreensTest, ShownOnAnXScreen)
{
    ExpectPassesOnAnXScreen(QStringLiteral("HelpWindowsScreensTest.DISABLED_OnScreen"), 120000);
}
