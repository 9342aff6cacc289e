// The quick-start and quick-help picture windows and the start page.

#include "foundation/ZvkProgramFolders.h"
#include "io/TZvk4RecentFilesList.h"
#include "tests/support/DialogDriver.h"
#include "ui/TFormQuickHelp.h"
#include "ui/TFormZvk4QuickStart.h"
#include "ui/TZvk4FormStartWork.h"
#include "ui/ZvkMainFormMessages.h"
#include "ui/ZvkOperatingInstruction.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace
{

// Drives the picture windows and the start page with synthetic clicks, keys, wheel and mouse
// events, then compares captions, positions, scroll values and returned records. Dialogs go
// through RunDialog, which takes one callable that opens the dialog and a second that operates it
// while it is open; the outcome is read from the record after RunDialog returns. The quick-start
// window is instead shown directly and shared between calls, so its fixture frees it after a test.
// The start page fixture redirects the program folder and the instruction file, settings that
// outlive a test, and resets both in TearDown.
int QuickStartWindows()
{
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TFormZvk4QuickStart*>(w))
            ++count;
    return count;
}

// Qt counts wheel angles in eighths of a degree, so 120 is one notch and a negative delta scrolls
// down. sendEvent delivers the event before it returns, which lets callers read the scroll bar
// right afterwards.
void Wheel(QWidget* AWidget, int ADelta)
{
    const QPointF at(10, 10);
    QWheelEvent e(at, AWidget->mapToGlobal(at), QPoint(), QPoint(0, ADelta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(AWidget, &e);
}

// Creates the parent folder first, because QFile does not. The helper returns void since
// ASSERT_TRUE needs that, and a failed open leaves only this helper, not the calling test. The
// data is flushed when f goes out of scope.
void WriteFile(const QString& AName, const QByteArray& ABytes)
{
    QDir().mkpath(QFileInfo(AName).absolutePath());
    QFile f(AName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ABytes);
}

// Writes the little-endian byte order mark FF FE and then the raw code units, two bytes for each
// QChar. The units are copied in host order, so they match the mark on a little-endian machine.
void WriteUtf16(const QString& AName, const QString& AText)
{
    QByteArray bytes("\xFF\xFE");
    bytes.append(reinterpret_cast<const char*>(AText.utf16()), AText.size() * 2);
    WriteFile(AName, bytes);
}

// TearDown frees a window left open by a test, so the next one can start from the state in which
// QuickStart_IsShowing is false.
class QuickWindowsTest : public ::testing::Test
{
protected:
    void TearDown() override { QuickStart_Free(); }
};

class StartPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against an
        // unusable folder.
        ASSERT_TRUE(FDir.isValid());
        // Must come before the writes below, which ask GetDemoFolder for their target path.
        SetProgramFolder(FDir.path());
        // The first demo song is missing.
        WriteFile(GetDemoFolder() + QStringLiteral("欢乐颂.zvkabc"), "x");
        // The file name is appended directly, so GetDemoFolder has to return a path that ends with
        // a separator.
        WriteFile(GetDemoFolder() + QStringLiteral("SoVerse示范曲-铃儿响叮当.zvkabc"), "x");
    }
    void TearDown() override
    {
        SetProgramFolder(QString());
        OperatingInstruction_SetSourceFile(QString());
    }
    // Removed with its contents when the fixture is destroyed, which gtest does after TearDown has
    // run.
    QTemporaryDir FDir;
};

} // namespace

TEST_F(QuickWindowsTest, OneQuickStartWindowAtATime)
{
    EXPECT_FALSE(QuickStart_IsShowing());
    TFormZvk4QuickStart* first = QuickStart_Show();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(QuickStart_IsShowing());
    EXPECT_EQ(first->windowTitle(), QStringLiteral("快速入门"));
    EXPECT_EQ(QuickStart_Show(), first) << "a second request opens no second window";
    EXPECT_EQ(QuickStartWindows(), 1);
    EXPECT_EQ(first->PageCount(), 1);
    // isHidden reports an explicit hide of the button itself, so the check says that a one-page
    // guide hides its paging buttons, whatever the state of the window.
    EXPECT_TRUE(first->findChild<QPushButton*>(QStringLiteral("btnPrevPage"))->isHidden());
    EXPECT_TRUE(first->findChild<QPushButton*>(QStringLiteral("btnNextPage"))->isHidden());

    // Closing posts the hide and frees the window.
    QSignalSpy spy(first, &TFormZvk4QuickStart::PostMessageToMain);
    // Becomes null when the window is destroyed, so the deletion can be checked without touching
    // the dangling first pointer.
    const QPointer<TFormZvk4QuickStart> watch(first);
    first->close();
    // Fatal on purpose: the lines below index the first recorded signal, which must exist.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), int(MyWM_QuickStartFormHide));
    // Together with the line above this pins the numeric value of the message, so renumbering the
    // constant fails here.
    EXPECT_EQ(spy.at(0).at(0).toInt(), 399);
    // Deferred deletes wait for the event loop, which does not run here. Until they are delivered
    // the closed window still exists and would be counted by QuickStartWindows.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
    EXPECT_FALSE(QuickStart_IsShowing());
    TFormZvk4QuickStart* second = QuickStart_Show();
    EXPECT_TRUE(QuickStart_IsShowing());
    EXPECT_EQ(QuickStartWindows(), 1);
    // The next check follows without event processing, so QuickStart_Free has to take effect at
    // once, unlike closing the window.
    QuickStart_Free();
    EXPECT_FALSE(QuickStart_IsShowing());
    (void)second;
}

TEST_F(QuickWindowsTest, WheelScrollsTheGuideByTenPixels)
{
    TFormZvk4QuickStart* form = QuickStart_Show();
    form->resize(300, 200);
    // Lets the pending resize and layout events run, so that the scroll range belongs to the small
    // window.
    QApplication::processEvents();
    QScrollBar* bar = form->ScrollBox()->verticalScrollBar();
    // The steps below reach 30 at most, so a range above 40 keeps the end of the bar from clamping
    // them.
    ASSERT_GT(bar->maximum(), 40) << "the guide is taller than the window";
    Wheel(form->ScrollBox()->viewport(), -120);
    EXPECT_EQ(bar->value(), 10);
    // Two notches in one event move twice as far: 10 + 20 = 30. The notch back up then gives 20.
    Wheel(form->ScrollBox()->viewport(), -240);
    EXPECT_EQ(bar->value(), 30);
    Wheel(form->ScrollBox()->viewport(), 120);
    EXPECT_EQ(bar->value(), 20);

    // Moving over the picture gives the scroll box the focus.
    auto* picture = form->findChild<QLabel*>(QStringLiteral("imgPage"));
    ASSERT_NE(picture, nullptr);
    // Puts the focus elsewhere first, so the check below cannot pass just because the scroll box
    // already had it.
    form->findChild<QPushButton*>(QStringLiteral("btnNextPage"))->setFocus();
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), picture->mapToGlobal(QPointF(20, 20)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &move);
    // The form's own focusWidget is asked, since it is known even when the window is not the
    // active one.
    EXPECT_EQ(form->focusWidget(), form->ScrollBox());
}

TEST_F(QuickWindowsTest, QuickHelpSizesToThePicture)
{
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("big.png"));
    const QString small = dir.filePath(QStringLiteral("small.png"));
    QImage(1200, 900, QImage::Format_RGB32).save(big);
    QImage(300, 200, QImage::Format_RGB32).save(small);
    struct TCase
    {
        const char* Name;
        QString File;
        bool bStrech;
        QString Caption;
        QSize Client; // empty: not checked
    };
    // The 1200x900 picture is cut to a client area of 1000x800, while the 300x200 one gets
    // 305x205, five pixels more each way. The same title is passed in every case, so the different
    // caption of the missing file comes from the dialog.
    const TCase cases[] = {
        {"large, own size", big, false, QStringLiteral("快速帮助-多声部谱"), QSize(1000, 800)},
        {"small, own size", small, false, QStringLiteral("快速帮助-多声部谱"), QSize(305, 205)},
        {"stretched", small, true, QStringLiteral("快速帮助-多声部谱"), QSize()},
        {"missing", dir.filePath(QStringLiteral("none.png")), false, QStringLiteral("快速帮助 - 多声部"), QSize()},
    };
    for (const TCase& c : cases)
    {
        TrecFormInfo_QuickHelp info;
        info.ImageFile = c.File;
        info.Title = QStringLiteral("快速帮助-多声部谱");
        info.bStrech = c.bStrech;
        const bool bOk = RunDialog([&] { return ExecuteQuickHelp(info); }, [&](TDialogDriver& d) {
            EXPECT_EQ(d.Caption(), c.Caption) << c.Name;
            auto* form = d.Form<TFormQuickHelp>();
            ASSERT_NE(form, nullptr);
            // A default QSize has negative sides and counts as empty, which skips the size check
            // for the stretched and the missing picture.
            if (!c.Client.isEmpty())
            {
                EXPECT_EQ(form->size(), c.Client) << c.Name;
            }
            // Wrapped in QString to compare the characters; two const char pointers would be
            // compared by address.
            if (QString(c.Name) == QLatin1String("large, own size"))
            {
                QApplication::processEvents();
                // 1200x900 does not fit in 1000x800, so both directions must scroll.
                EXPECT_GT(form->ScrollBox()->horizontalScrollBar()->maximum(), 0);
                EXPECT_GT(form->ScrollBox()->verticalScrollBar()->maximum(), 0);
                Wheel(form->ScrollBox()->viewport(), -120);
                EXPECT_EQ(form->ScrollBox()->verticalScrollBar()->value(), 10);
            }
            if (c.bStrech)
            {
                EXPECT_TRUE(form->ScrollBox()->widgetResizable()) << "the picture fills the window";
            }
            d.PressEnter();
        });
        EXPECT_TRUE(bOk) << c.Name << ": Enter closes with OK";
    }
    TrecFormInfo_QuickHelp info;
    info.ImageFile = small;
    // Esc makes ExecuteQuickHelp return false, in contrast to Enter in the cases above.
    EXPECT_FALSE(RunDialog([&] { return ExecuteQuickHelp(info); }, [](TDialogDriver& d) { d.PressEsc(); }));
    info.SetToDefault();
    EXPECT_TRUE(info.ImageFile.isEmpty());
    EXPECT_EQ(info.Title, QStringLiteral("快速帮助"));
    EXPECT_TRUE(info.bStrech);
}

TEST_F(StartPageTest, RowsWithoutRecentFiles)
{
    // The record holds just a pointer to this list, so the list has to outlive the dialog.
    const QStringList recent;
    TZvk4FormInfo_StartWork info;
    info.RecentFiles = &recent;
    RunDialog([&] { return ExecuteStartWork(info); }, [&](TDialogDriver& d) {
        EXPECT_EQ(d.Caption(), QStringLiteral("开始工作"));
        auto* demoLabel = d.Find<QLabel>(QStringLiteral("lblDemoSongs"));
        ASSERT_NE(demoLabel, nullptr);
        EXPECT_EQ(demoLabel->text(), QStringLiteral("练习曲、示范曲："));
        // With no recent files the demo heading sits at 23 and the first row 25 pixels below it,
        // at 48. Further rows follow at a pitch of 23, so the second is at 48 + 23 = 71.
        EXPECT_EQ(demoLabel->y(), 23);
        EXPECT_EQ(d.Find<QLabel>(QStringLiteral("lblDemoNo0"))->y(), 48);
        EXPECT_EQ(d.Find<QLabel>(QStringLiteral("lblDemo0"))->y(), 48);
        EXPECT_EQ(d.Find<QLabel>(QStringLiteral("lblDemo1"))->y(), 71);
        EXPECT_EQ(d.Find<QLabel>(QStringLiteral("lblDemo0"))->x(), 30);
        // The missing first demo is a disabled plain label; the others keep their indexes.
        const struct
        {
            // Serves both as the suffix of the control names and, converted to a number, as the
            // index for DemoSongs_GetFileName.
            const char* Name;
            QString No;
            QString Text;
            bool bEnabled;
        } rows[] = {
            {"0", QStringLiteral("#01"), QStringLiteral("小星星.zvkabc"), false},
            {"1", QStringLiteral("#02"), QStringLiteral("<a href=\"\">欢乐颂.zvkabc</a>"), true},
            {"2", QStringLiteral("#03"), QStringLiteral("<a href=\"\">SoVerse示范曲-铃儿响叮当.zvkabc</a>"), true},
        };
        for (const auto& r : rows)
        {
            const QString n = QString::fromLatin1(r.Name);
            EXPECT_EQ(d.Text(QStringLiteral("lblDemoNo") + n), r.No);
            EXPECT_EQ(d.Text(QStringLiteral("lblDemo") + n), r.Text);
            EXPECT_EQ(d.IsEnabled(QStringLiteral("lblDemo") + n), r.bEnabled) << r.Name;
            EXPECT_EQ(d.Find<QLabel>(QStringLiteral("lblDemo") + n)->toolTip(),
                      DemoSongs_GetFileName(n.toInt()));
        }
        d.PressEsc();
    });
}

TEST_F(StartPageTest, RecentFileRows)
{
    const QString existing = FDir.filePath(QStringLiteral("歌.zvkabc"));
    WriteFile(existing, "x");
    const QString missing = FDir.filePath(QStringLiteral("没了.zvkabc"));
    const QStringList recent = {existing, missing};
    TZvk4FormInfo_StartWork info;
    info.RecentFiles = &recent;
    RunDialog([&] { return ExecuteStartWork(info); }, [&](TDialogDriver& d) {
        const QString description = TZvk4RecentFilesList::GetMenuItemCaptionFromFileName(existing, true, true);
        EXPECT_EQ(d.Text(QStringLiteral("lblRecentNo0")), QStringLiteral("#01"));
        // The label holds rich text, so the description is escaped inside the link; the tooltip
        // below is compared with the unescaped description.
        EXPECT_EQ(d.Text(QStringLiteral("lblRecent0")), QStringLiteral("<a href=\"\">") + description.toHtmlEscaped() +
                                                            QStringLiteral("</a>"));
        EXPECT_EQ(d.Find<QLabel>(QStringLiteral("lblRecent0"))->toolTip(), description);
        EXPECT_TRUE(d.IsEnabled(QStringLiteral("lblRecent0")));
        // A recent file that no longer exists keeps its row but shows its bare path, with no link,
        // and is disabled.
        EXPECT_EQ(d.Text(QStringLiteral("lblRecent1")), missing);
        EXPECT_FALSE(d.IsEnabled(QStringLiteral("lblRecent1")));
        EXPECT_EQ(d.Find<QLabel>(QStringLiteral("lblRecent1"))->y(), 23);
        // The second recent row pushes everything below it down by one pitch of 23: the heading
        // goes from 23 to 46 and the first demo row from 48 to 71.
        EXPECT_EQ(d.Find<QLabel>(QStringLiteral("lblDemoSongs"))->y(), 23 + 23);
        EXPECT_EQ(d.Find<QLabel>(QStringLiteral("lblDemoNo0"))->y(), 23 + 48);
        d.PressEsc();
    });
}

TEST_F(StartPageTest, EachChoiceReturnsItsValue)
{
    const QString existing = FDir.filePath(QStringLiteral("歌.zvkabc"));
    WriteFile(existing, "x");
    // The missing file comes first, so the existing one has index 1. The expected value
    // {fiswrvtRecentFiles, 1} thus shows that missing files are counted in the index.
    const QStringList recent = {FDir.filePath(QStringLiteral("没了.zvkabc")), existing};
    const struct
    {
        const char* Name;
        TZvk4FormInfo_StartWork_ReturnValue Value;
    } links[] = {
        {"lblRecent1", {fiswrvtRecentFiles, 1}},     {"lblDemo1", {fiswrvtDemoSongs, 1}},
        {"lblDemo2", {fiswrvtDemoSongs, 2}},         {"lblNewFile", {fiswrvtNew, 0}},
        {"lblOpenFile", {fiswrvtOpen, 0}},           {"lblOpenFileFromClipboard", {fiswrvtOpenFromClipboard, 0}},
    };
    for (const auto& l : links)
    {
        TZvk4FormInfo_StartWork info;
        info.RecentFiles = &recent;
        // Preset to a value that none of the links returns, so a dialog that left the record
        // untouched would fail.
        info.ReturnValue = {fiswrvtIntroBasic, 9};
        const bool bOk = RunDialog([&] { return ExecuteStartWork(info); }, [&](TDialogDriver& d) {
            auto* label = d.Find<QLabel>(QString::fromLatin1(l.Name));
            ASSERT_NE(label, nullptr);
            // Clicks close to the left edge, where the link text starts; the middle of a label
            // wider than its text could miss the link.
            QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(4, label->height() / 2));
        });
        EXPECT_TRUE(bOk) << l.Name;
        EXPECT_EQ(info.ReturnValue, l.Value) << l.Name;
    }
    // A missing demo song's label is no link.
    {
        TZvk4FormInfo_StartWork info;
        info.RecentFiles = &recent;
        RunDialog([&] { return ExecuteStartWork(info); }, [&](TDialogDriver& d) {
            QTest::mouseClick(d.Find<QLabel>(QStringLiteral("lblDemo0")), Qt::LeftButton);
            QTest::mouseClick(d.Find<QLabel>(QStringLiteral("lblRecent0")), Qt::LeftButton);
            EXPECT_TRUE(d.IsOpen());
            d.PressEsc();
        });
    }
    // "完成", Enter and Esc close with OK and nothing chosen.
    const std::function<void(TDialogDriver&)> closers[] = {
        [](TDialogDriver& d) { d.Click(QStringLiteral("btnClose")); },
        [](TDialogDriver& d) { d.PressEnter(); },
        [](TDialogDriver& d) { d.PressEsc(); },
    };
    for (const auto& close : closers)
    {
        TZvk4FormInfo_StartWork info;
        info.RecentFiles = &recent;
        // A leftover choice from an earlier run must be cleared by closing, not handed back to the
        // caller.
        info.ReturnValue = {fiswrvtDemoSongs, 2};
        EXPECT_TRUE(RunDialog([&] { return ExecuteStartWork(info); }, close));
        EXPECT_EQ(info.ReturnValue, (TZvk4FormInfo_StartWork_ReturnValue{fiswrvtNone, 0}));
    }
    TZvk4FormInfo_StartWork info;
    info.RecentFiles = &recent;
    info.ReturnValue = {fiswrvtDemoSongs, 2};
    StartWork_ReturnValueSetToDefault(info);
    // The reset drops the list pointer as well, so a caller that reuses the record has to set
    // RecentFiles again.
    EXPECT_EQ(info.RecentFiles, nullptr);
    EXPECT_EQ(info.ReturnValue, (TZvk4FormInfo_StartWork_ReturnValue{fiswrvtNone, 0}));
}

TEST_F(StartPageTest, TipRanges)
{
    const QStringList lines = {
        "***", "分类", "***",                  // 0..2
        "---", "只有标题", "---", "",          // 3..6: closed by the blank line right after
        "---", "两行", "---", "一", "二", "", // 7..12
        "三",                                 // 13: after the blank, not a tip line
        "---", "到结尾", "---", "末行",        // 14..17: still open at the end
    };
    const QList<TrecZvk4RangeOfTips> expected = {{3, 3}, {7, 5}, {14, 4}};
    EXPECT_EQ(TZvk4FormStartWork::GetTipRanges(lines), expected);
    EXPECT_TRUE(TZvk4FormStartWork::GetTipRanges({}).isEmpty());
    EXPECT_TRUE(TZvk4FormStartWork::GetTipRanges({"***", "分类", "***", "", "文字"}).isEmpty());

    // Our instructions: a tip in every item, none empty.
    const QList<TrecZvk4RangeOfTips> ours = TZvk4FormStartWork::GetTipRanges(LoadStringsOfOperatingInstruction());
    // Without this check an empty result would let the loop below pass without testing anything.
    ASSERT_FALSE(ours.isEmpty());
    // A length of 3 is just the two rules and the title, as in {3, 3} above, so more than 3 means
    // the tip has text.
    for (const TrecZvk4RangeOfTips& r : ours)
        EXPECT_GT(r.Len, 3) << r.Start;
}

TEST_F(StartPageTest, TipShownOrNone)
{
    const QString empty = FDir.filePath(QStringLiteral("empty.txt"));
    // Just a byte order mark: the file exists but holds no lines, unlike the missing file in the
    // case before it.
    WriteFile(empty, "\xFF\xFE");
    const QString one = FDir.filePath(QStringLiteral("one.txt"));
    // With a single tip the shown text is predictable. The category heading and the closing blank
    // line are left out of it, and the CRLF line ends come back from the edit as plain \n.
    WriteUtf16(one, QStringLiteral("***\r\n分类\r\n***\r\n---\r\n标题\r\n---\r\n提示文字\r\n\r\n"));
    const struct
    {
        const char* Name;
        QString File;
        QString Tip;
    } cases[] = {
        {"missing", FDir.filePath(QStringLiteral("none.txt")), QString()},
        {"empty", empty, QString()},
        {"one tip", one, QStringLiteral("---\n标题\n---\n提示文字")},
    };
    for (const auto& c : cases)
    {
        // Has to precede the construction of the form, because the tip is already in place when
        // the constructor returns.
        OperatingInstruction_SetSourceFile(c.File);
        TZvk4FormStartWork form;
        EXPECT_EQ(form.findChild<QPlainTextEdit*>(QStringLiteral("memTips"))->toPlainText(), c.Tip) << c.Name;
    }
    OperatingInstruction_SetSourceFile(QString());
    TZvk4FormStartWork form;
    EXPECT_FALSE(form.findChild<QPlainTextEdit*>(QStringLiteral("memTips"))->toPlainText().isEmpty());
    auto* timer = form.findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 3000);
    EXPECT_FALSE(timer->isActive()) << "the timer runs once the page shows";
    form.show();
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(StartPageTest, Texts)
{
    // The form is not shown here, so these texts must be set by the time construction ends.
    TZvk4FormStartWork form;
    const struct
    {
        const char* Name;
        QString Text;
    } texts[] = {
        {"lblRecentFiles", QStringLiteral("最近打开的文件：")},
        {"lblNewFile", QStringLiteral("<a href=\"\">新建文件</a>")},
        {"lblOpenFile", QStringLiteral("<a href=\"\">打开文件</a>")},
        {"lblOpenFileFromClipboard", QStringLiteral("<a href=\"\">打开剪贴板文件</a>")},
        {"lblTips", QStringLiteral("日积月累：")},
    };
    for (const auto& t : texts)
    {
        auto* l = form.findChild<QLabel*>(QString::fromLatin1(t.Name));
        ASSERT_NE(l, nullptr) << t.Name;
        EXPECT_EQ(l->text(), t.Text) << t.Name;
    }
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("btnClose"))->text(), QStringLiteral("完成"));
    EXPECT_TRUE(form.findChild<QPlainTextEdit*>(QStringLiteral("memTips"))->isReadOnly());
}
