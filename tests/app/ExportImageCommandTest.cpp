// The image export command of the main window: the menu item, the format dialog and the save
// dialog (answered through the hooks or driven for real), the files written, the notices, the
// caret, the batch export and the picture for a video.

#include "app/TFormZvk4Main.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/ZvkOperationHints.h"
#include "model/TZvk4SimpleBuffer.h"
#include "tests/app/ExportCommandFixture.h"
#include "ui/TQXScorePanel.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it has to be in the global namespace with
// QString and not in the unnamed one below. Without it a failed comparison would print a QString
// as a container of characters. It is inline because the MIDI export test defines the same
// function.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

// Fields not set here keep the record's defaults; the page size among them is replaced by the
// dialog hook. In these tests format 0 goes with the png filter and format 2 with gif files.
TrecZvk4FormInfo_SelectFormatAndRes ImageSetup(int AFormat, TZvk5ResType AType)
{
    TrecZvk4FormInfo_SelectFormatAndRes r;
    r.FileFormat = AFormat;
    r.ResInfo.ResType = AType;
    return r;
}

// Answers both dialogs of the image export without showing them: the format dialog through
// FormatAnswer, PageAnswer and bFormatDialogOK, the save dialog through DialogAnswer. The hooks
// read these when called, so a test can change them between two exports in one window.
class ExportImageCommandTest : public TExportCommandFixture
{
protected:
    ExportImageCommandTest() : TExportCommandFixture(ofhtExportToImage_After) {}

    void SetUp() override
    {
        // The base class installs its own hint hook, so it must run first; the assignment below
        // then replaces that hook.
        TExportCommandFixture::SetUp();
        // The justify-all question is answered yes and not listed; the view-command suite covers it.
        TFormZvk4Main::OperationHintHook = [this](TZvk4OperationHintType AType, const QString& ADetail) {
            // Returning before the hint is recorded keeps it out of Hints, which the tests compare
            // with exact lists.
            if (AType == ofhtCheckJustifyHorzAllWhenExport)
                return true;
            Hints << AType;
            HintDetails << ADetail;
            // The after hint is declined so that no file manager opens.
            return AType != ofhtExportToImage_After && !Declined.contains(AType);
        };
        // The format dialog answers FormatAnswer and PageAnswer, and records what it was given.
        TFormZvk4Main::SelectFormatAndResHook = [this](TrecZvk4FormInfo_SelectFormatAndRes& AInfo, int& APageIndex) {
            // Recorded before the cancel check, so a cancelled dialog still counts as one that was
            // shown.
            FormatDialogGiven << AInfo;
            if (!bFormatDialogOK)
                return false;
            // The paper size belongs to the document and comes from the caller. Assigning
            // FormatAnswer whole would overwrite it with the default, so it is saved and put back.
            const TGPSizeF paper = AInfo.ResInfo.PageSize;
            AInfo = FormatAnswer;
            AInfo.ResInfo.PageSize = paper;
            APageIndex = PageAnswer;
            return true;
        };
    }
    void TearDown() override
    {
        // The hook is static and captures this fixture, so it must be gone before the fixture is
        // destroyed.
        TFormZvk4Main::SelectFormatAndResHook = nullptr;
        TExportCommandFixture::TearDown();
    }

    // Runs the command through its menu item.
    static void TriggerMenu(TFormZvk4Main* w)
    {
        QAction* item = w->ExportMenu()->findChild<QAction*>(QStringLiteral("mnuExportToImageFile"));
        ASSERT_NE(item, nullptr);
        item->trigger();
    }

    // Lists files only, sorted by name, so expected lists can be written in page order and a
    // subfolder does not show up.
    QStringList OutFiles() const { return QDir(OutDir).entryList(QDir::Files, QDir::Name); }

    QString Out(const QString& AName) const { return QDir(OutDir).filePath(AName); }

    TrecZvk4FormInfo_SelectFormatAndRes FormatAnswer = ImageSetup(0, rtLow);
    // With -1 every page is written; any other value used here is a page index from 0, so 1 writes
    // the file ending in "_Page2".
    int PageAnswer = -1;
    bool bFormatDialogOK = true;
    QList<TrecZvk4FormInfo_SelectFormatAndRes> FormatDialogGiven;
};

// The keys of the 导出 menu's page exports reach their commands from the score: each asks its
// "before" hint, which is declined here, so nothing is written.
TEST_F(ExportImageCommandTest, PageExportKeysRunTheirCommands)
{
    TFormZvk4Main* w = OpenThreePages();
    ASSERT_NE(w, nullptr);
    w->show();
    w->activateWindow();
    // Shortcuts reach only the active window, so the key clicks below would do nothing before it
    // is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QWidget* panel = w->ScorePanel();
    panel->setFocus();
    // Declining all four before hints stops each command at its first question, which is enough to
    // see which command a key started.
    Declined = {ofhtExportToImage_Before, ofhtExportToPdf_Before, ofhtExportToWord_Before,
                ofhtExportToClipboard_Before};
    const struct
    {
        Qt::Key Key;
        TZvk4OperationHintType Hint;
    } cases[] = {
        {Qt::Key_F1, ofhtExportToImage_Before},
        {Qt::Key_F2, ofhtExportToPdf_Before},
        {Qt::Key_F3, ofhtExportToWord_Before},
        {Qt::Key_F5, ofhtExportToClipboard_Before},
    };
    for (const auto& c : cases)
    {
        Hints.clear();
        QTest::keyClick(panel, c.Key, Qt::ControlModifier | Qt::ShiftModifier);
        // The list must hold exactly one hint, so a key that ran two commands would fail too. The
        // message turns the key code back into its number: F5 gives 4 + 1 = 5.
        EXPECT_EQ(Hints, QList<TZvk4OperationHintType>{c.Hint}) << "key F" << (c.Key - Qt::Key_F1 + 1);
    }
    EXPECT_TRUE(OutFiles().isEmpty());
    EXPECT_TRUE(FormatDialogGiven.isEmpty());
}

// One file name is answered and three files come out: the page number goes in before the
// extension, so "Song.png" becomes "Song_Page1.png" to "Song_Page3.png".
TEST_F(ExportImageCommandTest, MenuItemWritesEveryPageAndOffersTheFolder)
{
    TFormZvk4Main* w = OpenThreePages();
    ASSERT_NE(w, nullptr);
    QAction* item = w->ExportMenu()->findChild<QAction*>(QStringLiteral("mnuExportToImageFile"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("图像文件…"));
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1));

    // The dialog opens on the stored defaults with the document's paper.
    ApplicationOptions_Current().General.DefaultParamsForExportImage = ImageSetup(3, rtHigh);
    DialogAnswer = Out(QStringLiteral("Song.png"));
    TriggerMenu(w);

    // The stored defaults, format 3 and high resolution, differ from FormatAnswer, so the record
    // shows what the command passed in and not what the hook answered.
    ASSERT_EQ(FormatDialogGiven.size(), 1);
    EXPECT_EQ(FormatDialogGiven.first().FileFormat, 3);
    EXPECT_EQ(FormatDialogGiven.first().ResInfo.ResType, rtHigh);
    EXPECT_FLOAT_EQ(FormatDialogGiven.first().ResInfo.PageSize.Width, 210.0f);
    EXPECT_FLOAT_EQ(FormatDialogGiven.first().ResInfo.PageSize.Height, 297.0f);
    EXPECT_EQ(DialogTitles, QStringList{QStringLiteral("导出图像文件")});

    EXPECT_EQ(OutFiles(), (QStringList{QStringLiteral("Song_Page1.png"), QStringLiteral("Song_Page2.png"),
                                       QStringLiteral("Song_Page3.png")}));
    for (const QString& name : OutFiles())
    {
        const QImage page(Out(name));
        // This is A4 paper at 96 dpi: 210 / 25.4 * 96 = 793.7, rounded to 794, and 297 / 25.4 * 96
        // = 1122.5, rounded to 1123.
        EXPECT_EQ(page.size(), QSize(794, 1123)) << name.toStdString();
    }
    EXPECT_EQ(Hints, (QList<TZvk4OperationHintType>{ofhtExportToImage_Before, ofhtExportToImage_After}));
    EXPECT_EQ(HintDetails.last(), Out(QStringLiteral("Song_Page1.png"))) << "the first page's file is reported";
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
    // The folder chosen in the save dialog is remembered for the next image export. Both sides go
    // through absolutePath so that a trailing separator makes no difference.
    EXPECT_EQ(QDir(References_Current().FileLocationInfo.Path_Image).absolutePath(), QDir(OutDir).absolutePath());
    EXPECT_EQ(w->GetSimpleBuffer()->GetPagesCount(), 3);
}

// Each case stops the export one step later than the one before. The number of format dialogs
// shows where it stopped: none after a declined hint, one in the other two cases.
TEST_F(ExportImageCommandTest, DeclinedOrCancelledStepsWriteNothing)
{
    struct Case
    {
        const char* Name;
        QList<TZvk4OperationHintType> Declined;
        bool bFormatDialogOK;
        QString SaveAnswer;
        int FormatDialogs;
    };
    const Case cases[] = {
        {"before hint declined", {ofhtExportToImage_Before}, true, QStringLiteral("Song.png"), 0},
        {"format dialog cancelled", {}, false, QStringLiteral("Song.png"), 1},
        {"save dialog cancelled", {}, true, QString(), 1},
    };
    TFormZvk4Main* w = OpenThreePages();
    ASSERT_NE(w, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        ClearRecords();
        FormatDialogGiven.clear();
        // The cases share one window and one set of hooks, so every answer is set again for each
        // case.
        Declined = c.Declined;
        bFormatDialogOK = c.bFormatDialogOK;
        // An empty answer stands for a cancelled save dialog. It must not go through Out, which
        // would turn an empty name into the path of the folder.
        DialogAnswer = c.SaveAnswer.isEmpty() ? QString() : Out(c.SaveAnswer);
        EXPECT_FALSE(w->Operation_ExportAllPagesToImageFile2());
        EXPECT_EQ(FormatDialogGiven.size(), c.FormatDialogs);
        EXPECT_TRUE(OutFiles().isEmpty()) << OutFiles().join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(Hints.contains(ofhtExportToImage_After));
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
    }
}

// A second export in the same window, one page as GIF without the folder notice, after one in
// which the caret was hidden; the caret comes back as it was each time.
TEST_F(ExportImageCommandTest, CaretComesBackAsItWasAndASecondExportWorks)
{
    TFormZvk4Main* w = OpenThreePages();
    ASSERT_NE(w, nullptr);
    w->show();
    QApplication::processEvents();
    TQXScorePanel* panel = w->ScorePanel();

    // Hiding the caret first shows that the export restores the earlier state and does not simply
    // switch the caret on at the end.
    panel->SetShowCaret(false);
    DialogAnswer = Out(QStringLiteral("Song.png"));
    ASSERT_TRUE(w->Operation_ExportAllPagesToImageFile2());
    EXPECT_FALSE(panel->ShowCaret());

    // The first export's pages are removed so that the second listing holds only what the second
    // export wrote.
    for (const QString& name : OutFiles())
        ASSERT_TRUE(QFile::remove(Out(name)));
    ClearRecords();
    panel->SetShowCaret(true);
    ApplicationOptions_Current().General.bNoFolderWhenExport = true;
    FormatAnswer = ImageSetup(2, rtLow);
    PageAnswer = 1;
    DialogAnswer = Out(QStringLiteral("Song.gif"));
    ASSERT_TRUE(w->Operation_ExportAllPagesToImageFile2());
    EXPECT_TRUE(panel->ShowCaret());
    EXPECT_EQ(OutFiles(), QStringList{QStringLiteral("Song_Page2.gif")});
    EXPECT_EQ(QImage(Out(QStringLiteral("Song_Page2.gif"))).size(), QSize(794, 1123));
    EXPECT_EQ(Hints, QList<TZvk4OperationHintType>{ofhtExportToImage_Before}) << "no folder notice when switched off";
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
}

// The save dialog itself: its filter starts on the chosen format, and "透明png文件" chosen there
// makes the pages transparent.
TEST_F(ExportImageCommandTest, RealSaveDialogGivesItsFilter)
{
    TFormZvk4Main* w = OpenThreePages();
    ASSERT_NE(w, nullptr);
    // Without the hook the command opens the real save dialog.
    TFormZvk4Main::FileDialogHook = nullptr;
    QString initialFilter;
    // The export blocks while its dialog is open, so the timer is queued beforehand and fires
    // inside the dialog's own event loop. The captured string stays valid because the export
    // returns before the test ends.
    QTimer::singleShot(0, [this, &initialFilter]() {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d)
            return;
        initialFilter = d->selectedNameFilter();
        d->selectNameFilter(QStringLiteral("透明png文件 (*.png)"));
        d->selectFile(Out(QStringLiteral("Clear.png")));
        // QFileDialog declares accept as protected, while in QDialog it is public; the call
        // through the base class still runs the override of the file dialog.
        static_cast<QDialog*>(d)->accept();
    });
    FormatAnswer = ImageSetup(0, rtLow);
    PageAnswer = 0;
    ASSERT_TRUE(w->Operation_ExportAllPagesToImageFile2());
    EXPECT_EQ(initialFilter, QStringLiteral("png文件 (*.png)"));
    ASSERT_EQ(OutFiles(), QStringList{QStringLiteral("Clear_Page1.png")});
    const QImage page(Out(QStringLiteral("Clear_Page1.png")));
    ASSERT_FALSE(page.isNull());
    // FormatAnswer still asks for the plain png format, so a transparent pixel proves that the
    // filter chosen in the save dialog wins over it.
    EXPECT_EQ(qAlpha(page.pixel(2, 2)), 0) << "the blank corner is transparent";
}

TEST_F(ExportImageCommandTest, BatchExportWritesOnlyImagesWithItsSetupAndAsksNothing)
{
    TFormZvk4Main* w = OpenThreePages();
    ASSERT_NE(w, nullptr);
    w->ExportBatch().bRunning = true;
    w->ExportBatch().DestFolder = OutDir;
    w->ExportBatch().ExportSetup_Image = ImageSetup(2, rtLow);
    // This name must never appear: if the batch export used the save dialog after all, the files
    // would be called "Wrong" and not after the document.
    DialogAnswer = Out(QStringLiteral("Wrong.png"));

    // A batch of another type refuses the image export before any file is written; only the type
    // changes between the two calls.
    w->ExportBatch().Type = metPdf;
    EXPECT_FALSE(w->Operation_ExportAllPagesToImageFile2());
    EXPECT_TRUE(OutFiles().isEmpty());

    w->ExportBatch().Type = metImage;
    ASSERT_TRUE(w->Operation_ExportAllPagesToImageFile2());
    // The names come from the document "three_pages.zvkabc" and the extension from the batch's own
    // setup, format 2. All three pages are written without a page choice.
    EXPECT_EQ(OutFiles(), (QStringList{QStringLiteral("three_pages_Page1.gif"), QStringLiteral("three_pages_Page2.gif"),
                                       QStringLiteral("three_pages_Page3.gif")}));
    EXPECT_EQ(QImage(Out(QStringLiteral("three_pages_Page3.gif"))).size(), QSize(794, 1123));
    EXPECT_TRUE(FormatDialogGiven.isEmpty());
    EXPECT_TRUE(DialogTitles.isEmpty());
    EXPECT_TRUE(Hints.isEmpty());
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(ExportImageCommandTest, PictureForAVideoAndTheInUseCheck)
{
    TFormZvk4Main* w = OpenThreePages();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Operation_ExportToImageForConvertPictureToMp4(1920, Out(QStringLiteral("video.png"))));
    const QImage picture(Out(QStringLiteral("video.png")));
    // The number passed is a limit and not the exact height: 1920 gives a picture of 1901 rows for
    // this score.
    EXPECT_EQ(picture.height(), 1901);
    EXPECT_LT(picture.height(), 1920);
    // A name ending in ".img" is refused, and the listing after it shows that no file was left
    // behind.
    EXPECT_FALSE(w->Operation_ExportToImageForConvertPictureToMp4(1920, Out(QStringLiteral("video.img"))));
    EXPECT_EQ(OutFiles(), QStringList{QStringLiteral("video.png")});

    // A name that does not exist yet and an existing file that nobody holds both count as
    // available, and neither brings up a message.
    EXPECT_TRUE(w->CheckFileAvailableForExportImage(Out(QStringLiteral("new.png"))));
    EXPECT_TRUE(w->CheckFileAvailableForExportImage(Out(QStringLiteral("video.png"))));
    EXPECT_TRUE(Messages.isEmpty());
    // A folder of the target's name cannot be written.
    const QString busy = Out(QStringLiteral("busy.png"));
    ASSERT_TRUE(QDir().mkpath(busy));
    EXPECT_FALSE(w->CheckFileAvailableForExportImage(busy));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("导出图像文件操作取消！因为如下文件已经被占用：\r\n\r\n") + busy +
                                    QStringLiteral("\r\n\r\n请关闭打开该文件的程序，或者重启电脑，再试。")});
}

} // namespace
