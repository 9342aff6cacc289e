// The program options command with the real dialog: a colour scheme reaches the options, their
// file and the score's page; a save that fails is told and the options hold; "应用" then Cancel;
// the default image-export parameters; the bold breath mark; and a user's run on an X screen.

#include "app/TFormZvk4Main.h"
#include "dialogs/TZvk4FormSelectFormatAndResForExportImage.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4AttachmentsGroupItemArray_Often.h"
#include "symbols/TZvk4SymbolAttachOften.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/ArtifactsDir.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/XServer.h"
#include "ui/TQXGDIPlusPaintBox.h"
#include "ui/TQXScorePanel.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{

const QString cStartFolder = QDir::currentPath();

class ApplicationOptionsWindowTest : public TMainWindowFixture
{
protected:
    void TearDown() override
    {
        TMainWindowFixture::TearDown();
        ApplicationOptionsWindowTest::ResetOptions();
    }
    static void ResetOptions()
    {
        ApplicationOptions_Current().SetToDefault();
        TZvk4AttachmentsGroupItemArray_Often::Update_HuanQi();
    }

    // A shown window on a song whose first note carries a breath mark.
    TFormZvk4Main* OpenSong()
    {
        const QString file = WriteVoiceDoc({QStringLiteral("5 3_ 5_ 1'- | 6 1'_ 6_ 5- | 5 1_ 2_ 3 2_ 1_ | 2--- |]")},
                                           QStringLiteral("song.zvkabc"),
                                           {QStringLiteral("Often@1,1(0.00,-2.50) = HuanQi, {}, [], $FF000000, True")});
        return file.isEmpty() ? nullptr : OpenShown(file);
    }

    // The program options command worked by AAct.
    static bool EditOptions(TFormZvk4Main* w, const std::function<void(TDialogDriver&)>& AAct, int ATab = 1)
    {
        return RunDialog([w, ATab] { return w->Operation_EditApplicationOptions(ATab); }, AAct);
    }

    static void ChooseScheme(TDialogDriver& D, int AScheme)
    {
        D.Find<QMenu>(QStringLiteral("pmColorScheme"))->actions().at(AScheme)->trigger();
    }

    // The share of the score panel's pixels of that colour.
    static double Share(TFormZvk4Main* w, QRgb AColor)
    {
        const QImage* image = w->ScorePanel()->PaintBox()->MemBitmap();
        if (!image || image->isNull())
            return 0.0;
        const QImage rgb = image->convertToFormat(QImage::Format_RGB32);
        qint64 n = 0;
        for (int y = 0; y < rgb.height(); ++y)
        {
            const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            for (int x = 0; x < rgb.width(); ++x)
                n += (line[x] & 0xFFFFFF) == (AColor & 0xFFFFFF);
        }
        return double(n) / double(qint64(rgb.width()) * rgb.height());
    }

    static QByteArray FileBytes()
    {
        TrecZvk4ApplicationOptions saved;
        return saved.LoadFromFile() ? saved.ToBytes() : QByteArray();
    }
};

} // namespace

// "方案8-黑底白字" on "页面1" and OK: the program's colours, the options file (read back equal)
// and the score's page, black now.
TEST_F(ApplicationOptionsWindowTest, SchemeReachesOptionsFileAndPage)
{
    TFormZvk4Main* w = OpenSong();
    ASSERT_NE(w, nullptr);
    EXPECT_LT(Share(w, qRgb(0, 0, 0)), 0.05);
    ASSERT_TRUE(EditOptions(w, [](TDialogDriver& D) {
        EXPECT_EQ(D.Index(QStringLiteral("PageControl1")), 1);
        ChooseScheme(D, 7);
        D.Click(QStringLiteral("btnOK"));
    }));
    const TrecZvk4ApplicationOptions& o = ApplicationOptions_Current();
    EXPECT_EQ(o.Page.Color.Color_BackGnd_NonHighlightedMode, 0xFF000000u);
    EXPECT_EQ(o.Page.Color.Color_ForeGnd_NonHighlightedMode, 0xFFFFFBF0u);
    EXPECT_EQ(o.Page.Color.Color_SongName_NonHighlightedMode, 0xFFC0DCC0u);
    EXPECT_EQ(FileBytes(), o.ToBytes());
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_GT(Share(w, qRgb(0, 0, 0)), 0.3);
    // Only the page: the grey around it stays.
    EXPECT_GT(Share(w, qRgb(0x80, 0x80, 0x80)), 0.2);
}

// A save that fails: the message names the file, the command still succeeds and the options
// hold for this run.
TEST_F(ApplicationOptionsWindowTest, FailedSaveIsToldAndTheOptionsHold)
{
    TFormZvk4Main* w = OpenSong();
    ASSERT_NE(w, nullptr);
    const QString file = TrecZvk4ApplicationOptions::OptionsFileName();
    // A folder in the file's place: no write replaces it, whoever runs the test.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file));
    Messages.clear();
    EXPECT_TRUE(EditOptions(w, [](TDialogDriver& D) {
        ChooseScheme(D, 4);
        D.Click(QStringLiteral("btnOK"));
    }));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QDir::toNativeSeparators(file))) << Messages[0].toStdString();
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("程序选项无法保存到文件："))) << Messages[0].toStdString();
    EXPECT_EQ(ApplicationOptions_Current().Page.Color.Color_BackGnd_NonHighlightedMode, 0xFF008080u);
    EXPECT_TRUE(QFileInfo(file).isDir());
    QDir(file).removeRecursively();
}

// "应用" then Cancel: the colours in the running program, not in the file.
TEST_F(ApplicationOptionsWindowTest, ApplyThenCancelKeepsTheColoursOutOfTheFile)
{
    TFormZvk4Main* w = OpenSong();
    ASSERT_NE(w, nullptr);
    const QByteArray before = FileBytes();
    ASSERT_FALSE(before.isEmpty());
    EXPECT_FALSE(EditOptions(w, [w](TDialogDriver& D) {
        ChooseScheme(D, 7);
        D.Click(QStringLiteral("sbtnApplyColor"));
        // Redrawn at once, the dialog still open.
        EXPECT_GT(Share(w, qRgb(0, 0, 0)), 0.3);
        D.Click(QStringLiteral("btnCancel"));
    }));
    EXPECT_EQ(ApplicationOptions_Current().Page.Color.Color_BackGnd_NonHighlightedMode, 0xFF000000u);
    EXPECT_EQ(FileBytes(), before);

    // Esc without "应用": nothing changes.
    const QByteArray running = ApplicationOptions_Current().ToBytes();
    EXPECT_FALSE(EditOptions(w, [](TDialogDriver& D) {
        ChooseScheme(D, 2);
        D.SetChecked(QStringLiteral("cbToolBarWrapable"), true);
        D.PressEsc();
    }));
    EXPECT_EQ(ApplicationOptions_Current().ToBytes(), running);
    EXPECT_EQ(FileBytes(), before);
    EXPECT_TRUE(Messages.isEmpty());
}

// "默认的导出图像参数…" stores its record when both dialogs end with OK, and only then.
TEST_F(ApplicationOptionsWindowTest, DefaultImageParametersStoredOnOkOnly)
{
    TFormZvk4Main* w = OpenSong();
    ASSERT_NE(w, nullptr);
    for (const bool bOptionsOk : {false, true})
    {
        SCOPED_TRACE(bOptionsOk);
        EditOptions(
            w,
            [bOptionsOk](TDialogDriver& D) {
                RunDialog(
                    [&] {
                        D.Click(QStringLiteral("btnDefaultParamsForExportImage"));
                        return true;
                    },
                    [](TDialogDriver& I) {
                        auto* image = I.Form<TZvk4FormSelectFormatAndResForExportImage>();
                        ASSERT_NE(image, nullptr);
                        image->grpFileFormat->button(4)->click();
                        I.Click(QStringLiteral("btnOK"));
                    });
                D.Key(bOptionsOk ? Qt::Key_Return : Qt::Key_Escape);
            },
            6);
        TrecZvk4ApplicationOptions saved;
        ASSERT_TRUE(saved.LoadFromFile());
        EXPECT_EQ(ApplicationOptions_Current().General.DefaultParamsForExportImage.FileFormat, bOptionsOk ? 4 : 0);
        EXPECT_EQ(saved.General.DefaultParamsForExportImage.FileFormat, bOptionsOk ? 4 : 0);
    }
}

// "加粗换气记号" switched on through the dialog: the song's breath mark is built with the bold
// glyph.
TEST_F(ApplicationOptionsWindowTest, BoldBreathMarkAfterOk)
{
    TFormZvk4Main* w = OpenSong();
    ASSERT_NE(w, nullptr);
    const auto breathGlyph = [w]() -> QString {
        TZvk4SimpleBuffer* model = w->ScoreModel();
        if (!model)
            return QStringLiteral("(no model)");
        for (int i = 0; i < model->Attach_GetCount(); ++i)
            if (auto* mark = dynamic_cast<TZvk4SymbolAttachOften*>(model->Attach_GetSymbol(i)))
                return mark->Rec().GetFontInfoPtr()->GetShortName().toString();
        return QStringLiteral("(none)");
    };
    EXPECT_EQ(breathGlyph(), QStringLiteral("换气"));
    ASSERT_TRUE(EditOptions(
        w,
        [](TDialogDriver& D) {
            D.SetChecked(QStringLiteral("cbUseBoldHuqnQi"), true);
            D.Click(QStringLiteral("btnOK"));
        },
        3));
    EXPECT_TRUE(ApplicationOptions_Current().General.bUseBoldHuanQi);
    EXPECT_EQ(breathGlyph(), QStringLiteral("换气2"));
}

// 工具 → 选项… → "方案8-黑底白字" → 确定, by mouse on an X screen: the score shows white on black.
TEST_F(ApplicationOptionsWindowTest, DISABLED_SchemeByMouseOnScreen)
{
    TFormZvk4Main* w = OpenSong();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    auto* tools = w->PopupMenuByName(QStringLiteral("mnuTools"));
    ASSERT_NE(tools, nullptr);
    QAction* options = tools->findChild<QAction*>(QStringLiteral("mnuApplicationOptions"));
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(tools->title().remove(QLatin1Char('&')).left(2), QStringLiteral("工具"));
    EXPECT_EQ(options->text(), QStringLiteral("选项…"));

    bool bDone = false;
    // The tools menu and, inside it, the dialog run loops of their own: each step on a timer.
    QTimer::singleShot(300, [&] {
        QTest::mouseClick(tools, Qt::LeftButton, {}, tools->actionGeometry(options).center());
    });
    const bool ok = RunDialog(
        [&] {
            QTest::mouseClick(w->menuBar(), Qt::LeftButton, {}, w->menuBar()->actionGeometry(tools->menuAction()).center());
            QTest::qWait(1500);
            return bDone;
        },
        [&](TDialogDriver& D) {
            auto* tabs = D.Find<QTabWidget>(QStringLiteral("PageControl1"));
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
            auto* scheme = D.Find<QPushButton>(QStringLiteral("sbtnColorScheme"));
            auto* menu = D.Find<QMenu>(QStringLiteral("pmColorScheme"));
            QTimer::singleShot(300, [menu] {
                QAction* last = menu->actions().at(7);
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(last).center());
            });
            QTest::mouseClick(scheme, Qt::LeftButton);
            QTest::qWait(100);
            QTest::mouseClick(D.Find<QPushButton>(QStringLiteral("btnOK")), Qt::LeftButton);
            bDone = true;
        },
        10000);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ApplicationOptions_Current().Page.Color.Color_BackGnd_NonHighlightedMode, 0xFF000000u);
    // Zoomed out so the whole page shows.
    for (int i = 0; i < 3; ++i)
        w->Operation_ZoomAtCenter(true, false);
    QTest::qWait(300);
    const QImage shot = w->screen()->grabWindow(w->winId()).toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QDir(ArtifactsDir()).filePath(QStringLiteral("ApplicationOptions_Scheme8.png"))));
    EXPECT_GT(Share(w, qRgb(0, 0, 0)), 0.2);
    // The notes in the melody's cream.
    const QImage rgb = shot.convertToFormat(QImage::Format_RGB32);
    int cream = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            cream += (rgb.pixel(x, y) & 0xFFFFFF) == 0xFFFBF0;
    EXPECT_GT(cream, 50);
}

TEST_F(ApplicationOptionsWindowTest, SchemeByMouseShownOnAnXScreen)
{
    ASSERT_TRUE(QDir::setCurrent(cStartFolder));
    const TrecXScreenRun run = RunDisabledTestOnXScreen(
        QStringLiteral("ApplicationOptionsWindowTest.DISABLED_SchemeByMouseOnScreen"), ArtifactsDir(), 120000);
    ASSERT_TRUE(run.bServerUp) << run.Output.toStdString();
    EXPECT_TRUE(run.bPassed) << run.Output.toStdString();
}
