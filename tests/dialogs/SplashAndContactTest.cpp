// The splash and about window (least time on a replaced clock, the picture and its lines, the
// closing keys), the contact dialog (texts, copying, visiting web addresses only) and the folder
// picker; on an X screen each window is pictured and its texts checked to fit.

#include "dialogs/TFormZvkSplash.h"
#include "dialogs/TZvk4FormContact.h"
#include "dialogs/ZvkAboutTexts.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/ZvkProgramFolders.h"
#include "io/ZvkWebAddresses.h"
#include "tests/support/ArtifactsDir.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/DialogLabelWidths.h"
#include "tests/support/XServer.h"
#include "ui/TZvk4DialogSeam.h"
#include "ui/ZvkSelectFolder.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

namespace
{

// The splash's clock stands where the test puts it; waits are recorded, not slept.
class SplashTest : public ::testing::Test
{
protected:
    // The hooks replace the splash's clock and its waiting for the whole process, so each test
    // starts at Now = 0 with nothing waited. Both lambdas hold this fixture by pointer, which is
    // why TearDown has to take them out again.
    void SetUp() override
    {
        QCoreApplication::setApplicationVersion(QStringLiteral("2.5.1"));
        // Now is read afresh at every call, so a test moves time simply by assigning to it between
        // two steps.
        TFormZvkSplash::TickCountHook = [this] { return Now; };
        // A recorded wait does not move Now forward; a test that needs later time has to set it
        // itself.
        TFormZvkSplash::WaitHook = [this](qint64 AMs) { Waits.push_back(AMs); };
        TZvk4DialogSeam::ClearAll();
    }
    // The order matters: a splash left over from a test that stopped early is closed while the
    // hooks still stand, and only then are they removed. Passing false asks for no least time, and
    // with no splash up the call just returns false.
    void TearDown() override
    {
        CloseSplash(false);
        TFormZvkSplash::TickCountHook = nullptr;
        TFormZvkSplash::WaitHook = nullptr;
        QCoreApplication::setApplicationVersion(QString());
    }

    // Milliseconds, as the replaced clock reports them. Set it before the call that should see the
    // new time.
    qint64 Now = 0;
    // One entry for each wait asked for, in order. An empty list means that no wait was asked for
    // at all, which differs from a wait of 0 ms.
    std::vector<qint64> Waits;
};

TEST_F(SplashTest, CloseKeepsTheSplashUpForItsLeastTime)
{
    // bDelay goes to ShowSplash and bKeepLeastTime to CloseSplash; a wait is expected only when
    // both are true and the time is not yet up. Waits is the exact list of recorded waits.
    struct TCase
    {
        const char* Name;
        bool bDelay;
        bool bKeepLeastTime;
        qint64 ShownAt, ClosedAt;
        std::vector<qint64> Waits;
    };
    // The least time is 3000 ms, counted from showing. In the first row the splash is up from 500
    // to 1500, so 1000 ms have passed and 3000 - 1000 = 2000 remain. The rows at 2999 and 3000 pin
    // the boundary: one asks for 1 ms, the other for nothing, not for a wait of 0.
    const TCase Cases[] = {
        {"closed after 1000 ms waits 2000 more", true, true, 500, 1500, {2000}},
        {"closed after 2999 ms waits 1 more", true, true, 0, 2999, {1}},
        {"closed after 3000 ms does not wait", true, true, 0, 3000, {}},
        {"closed after 4000 ms does not wait", true, true, 100, 4100, {}},
        {"without the delay flag nothing waits", false, true, 0, 1000, {}},
        {"a failed start does not wait", true, false, 0, 1000, {}},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        // The rows share one fixture, so the waits of the row before must go or the exact
        // comparison below would fail.
        Waits.clear();
        // The clock has to stand at ShownAt before the splash is shown, because the time it has
        // been up is counted from that moment.
        Now = c.ShownAt;
        EXPECT_TRUE(ShowSplash(c.bDelay));
        // Fatal on purpose, since the next line uses the pointer.
        ASSERT_NE(Splash_Current(), nullptr);
        EXPECT_TRUE(Splash_Current()->isVisible());
        Now = c.ClosedAt;
        EXPECT_TRUE(CloseSplash(c.bKeepLeastTime));
        EXPECT_EQ(Waits, c.Waits);
        EXPECT_EQ(Splash_Current(), nullptr);
        // Closing reports whether there was a splash to close, so a second call gives false and is
        // harmless.
        EXPECT_FALSE(CloseSplash()) << "no splash is left to close";
    }
}

// The splash is made once: showing it again keeps the window and its clock.
TEST_F(SplashTest, ShowingAgainKeepsTheWindowAndItsClock)
{
    Now = 0;
    ShowSplash(true);
    TFormZvkSplash* first = Splash_Current();
    Now = 800;
    // If this second call restarted the clock, closing at 1000 would find only 200 ms gone and
    // wait 2800. With the first start at 0 kept, it waits 3000 - 1000 = 2000.
    ShowSplash(true);
    EXPECT_EQ(Splash_Current(), first);
    Now = 1000;
    // Called without an argument, closing keeps the least time, as the expected wait shows.
    CloseSplash();
    EXPECT_EQ(Waits, std::vector<qint64>{2000});
}

// The picture at 0, 0 in a navy 1-pixel frame; the grey product line at the top right and the
// ownership line at the bottom right, 10 pixels in, 3 from the edge.
TEST_F(SplashTest, PictureFramedInNavyWithTheLinesInTheRightCorners)
{
    ShowSplash(true);
    TFormZvkSplash* splash = Splash_Current();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->size(), QSize(600, 400));
    const QImage cover = splash->imgCover->pixmap().toImage();
    // The size must hold before the pixels are read, since the points below reach up to 599, 399.
    ASSERT_EQ(cover.size(), QSize(600, 400));
    EXPECT_EQ(splash->imgCover->geometry(), QRect(0, 0, 600, 400));
    const QColor navy(0, 0, 128);
    // The four corners and one point on each side, so a frame missing along one edge is noticed.
    for (const QPoint p : {QPoint(0, 0), QPoint(599, 0), QPoint(0, 399), QPoint(599, 399), QPoint(300, 0),
                           QPoint(0, 200), QPoint(599, 200), QPoint(300, 399)})
        EXPECT_EQ(cover.pixelColor(p), navy) << p.x() << "," << p.y();
    // Our own picture inside the frame, not a blank.
    EXPECT_NE(cover.pixelColor(1, 1), navy);
    // Samples every third pixel, starting at 1 and stopping short of 599 and 399 so that the frame
    // is left out. More than 50 different colours rules out a plain fill.
    QSet<QRgb> colours;
    for (int y = 1; y < 399; y += 3)
        for (int x = 1; x < 599; x += 3)
            colours.insert(cover.pixel(x, y));
    EXPECT_GT(colours.size(), 50);

    // Built after SetUp has set the application version, which is what the product line is
    // expected to end with.
    const TrecZvkSplashInfo program = TrecZvkSplashInfo::Program();
    EXPECT_EQ(splash->lblProduct->text(), program.ProductLine);
    EXPECT_TRUE(program.ProductLine.startsWith(QStringLiteral("SoVerse 简谱")));
    EXPECT_TRUE(program.ProductLine.endsWith(QStringLiteral("2.5.1")));
    EXPECT_EQ(splash->lblOwnership->text(), program.OwnershipLine);
    EXPECT_FALSE(program.OwnershipLine.isEmpty());
    const QRect top = splash->lblProduct->geometry();
    const QRect bottom = splash->lblOwnership->geometry();
    // QRect counts its right and bottom as the last pixel inside, hence the extra 1: 600 - 10 - 1
    // = 589, and 400 - 3 - 1 = 396 for the lower line.
    EXPECT_EQ(top.right(), 600 - 10 - 1);
    EXPECT_EQ(top.top(), 3);
    EXPECT_EQ(bottom.right(), 600 - 10 - 1);
    EXPECT_EQ(bottom.bottom(), 400 - 3 - 1);
    for (QLabel* l : {splash->lblProduct, splash->lblOwnership})
    {
        EXPECT_GE(l->height(), 18);
        // This is the family asked for, not the one the system found, so the check holds on a
        // machine without that font.
        EXPECT_EQ(l->font().families().value(0), QStringLiteral("Tahoma"));
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(128, 128, 128));
    }
    EXPECT_TRUE(LabelWidthOffenders(splash).isEmpty())
        << DescribeLabelWidthOffenders(LabelWidthOffenders(splash)).toStdString();
}

// The about window closes at once by a click, Enter, Space or Esc, and closes a splash still up.
TEST_F(SplashTest, AboutClosesAtOnceByClickOrKey)
{
    // Close is run on the open window through the driver and should be enough by itself to shut
    // it.
    struct TCase
    {
        const char* Name;
        std::function<void(TDialogDriver&)> Close;
    };
    const TCase Cases[] = {
        {"click", [](TDialogDriver& d) { QTest::mouseClick(d.Widget(), Qt::LeftButton, {}, QPoint(300, 200)); }},
        {"Enter", [](TDialogDriver& d) { d.PressEnter(); }},
        {"Space", [](TDialogDriver& d) { d.Key(Qt::Key_Space); }},
        {"Esc", [](TDialogDriver& d) { d.PressEsc(); }},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        Waits.clear();
        // The first callable opens the window and blocks until it closes; the second acts on it
        // meanwhile. ShowAbout's own result is not of interest here, so the lambda returns true
        // just to give RunDialog a value.
        RunDialog(
            [] {
                ShowAbout();
                return true;
            },
            [&c](TDialogDriver& d) {
                EXPECT_NE(d.Form<TFormZvkSplash>(), nullptr);
                c.Close(d);
                // Checked within the driver step, straight after the key or click, so a window
                // that closed only later would fail.
                EXPECT_FALSE(d.IsOpen());
            });
        EXPECT_TRUE(Waits.empty());
    }

    // From the menu while the start-up splash is still up: the splash goes too, after its time.
    Now = 0;
    // The splash has been up 1200 ms when the about window is opened, so 3000 - 1200 = 1800
    // remain. Waits is still empty from the last row above, which makes the exact comparison
    // valid.
    ShowSplash(true);
    Now = 1200;
    RunDialog(
        [] {
            ShowAbout();
            return true;
        },
        [](TDialogDriver& d) { d.PressEsc(); });
    EXPECT_EQ(Splash_Current(), nullptr);
    EXPECT_EQ(Waits, std::vector<qint64>{1800});
}

// Texts of the contact dialog, and what its buttons do with the addresses of the settings.
class ContactTest : public ::testing::Test
{
protected:
    // The program folder is pointed at the temporary one before the settings file name is asked
    // for, so that the addresses are written for this test alone.
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        SetProgramFolder(FDir.path());
        TZvk4DialogSeam::ClearAll();
        // Takes the place of opening a browser: the address is noted and success is reported, so
        // nothing outside the test starts.
        TQXMyUtilsWindows::UrlOpenerHook = [this](const QUrl& AUrl) {
            Opened << AUrl;
            return true;
        };
        // The file is a local object, closed and flushed when SetUp returns, before a test opens
        // the dialog that reads it.
        QFile ini(WebAddresses_FileName());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // Each line is there for a case: spaces around the equals sign that must not reach the
        // box, a file address that must not be opened, and a plain http address with a query. The
        // key for the fourth address is left out so that its box stays empty.
        ini.write("ContactHomePage = https://soverse.example/\n"
                  "ContactShop=file:///etc/passwd\n"
                  "ContactVideoIntro=http://video.example/intro?id=7\n");
    }
    // The hook points at this fixture and the program folder at FDir, whose directory is deleted
    // with the fixture, so both are reset here first.
    void TearDown() override
    {
        TQXMyUtilsWindows::UrlOpenerHook = nullptr;
        SetProgramFolder(QString());
    }

    QTemporaryDir FDir;
    // Addresses passed to the opener, in the order of the clicks.
    QList<QUrl> Opened;
};

TEST_F(ContactTest, TextsAreTheDialogsOwn)
{
    RunDialog([] { return ExecuteContact(); },
              [](TDialogDriver& d) {
                  EXPECT_EQ(d.Caption(), QStringLiteral("联系官方"));
                  // The order of the rows matters: the position, counted from 1, is the number at
                  // the end of the matching box and button names.
                  const struct
                  {
                      const char* Label;
                      const char* Text;
                  } Rows[] = {{"lblAddress1", "官网："},
                              {"lblAddress2", "淘宝店："},
                              {"lblAddress3", "视频 - 简要介绍："},
                              {"lblAddress4", "视频 - 播放功能介绍："}};
                  int n = 1;
                  for (const auto& r : Rows)
                  {
                      // Row 1 gives "1", so it is checked against edtAddress1, btnCopy1 and
                      // btnVisit1, and so on up to 4.
                      const QString i = QString::number(n++);
                      auto* label = d.Find<QLabel>(QString::fromLatin1(r.Label));
                      ASSERT_NE(label, nullptr);
                      EXPECT_EQ(label->text(), QString::fromUtf8(r.Text));
                      EXPECT_EQ(label->buddy(), d.Find<QLineEdit>(QStringLiteral("edtAddress") + i));
                      EXPECT_EQ(d.Text(QStringLiteral("btnCopy") + i), QStringLiteral("复制网址"));
                      EXPECT_EQ(d.Text(QStringLiteral("btnVisit") + i), QStringLiteral("访问网址"));
                  }
                  d.PressEsc();
              });
}

TEST_F(ContactTest, CopiesAndVisitsTheAddressesOfTheSettings)
{
    RunDialog([] { return ExecuteContact(); },
              [this](TDialogDriver& d) {
                  // The spaces around the equals sign in the settings are gone.
                  EXPECT_EQ(d.Text(QStringLiteral("edtAddress1")), QStringLiteral("https://soverse.example/"));
                  EXPECT_EQ(d.Text(QStringLiteral("edtAddress4")), QString());
                  EXPECT_EQ(d.Text(QStringLiteral("memRemark")), AboutTexts_Get(QStringLiteral("ContactRemark.txt")));
                  EXPECT_FALSE(d.Text(QStringLiteral("memRemark")).isEmpty());

                  // Copying also leaves the whole address selected in its box, so both the
                  // clipboard and the selection are checked.
                  d.Click(QStringLiteral("btnCopy3"));
                  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("http://video.example/intro?id=7"));
                  EXPECT_EQ(d.Find<QLineEdit>(QStringLiteral("edtAddress3"))->selectedText(),
                            QStringLiteral("http://video.example/intro?id=7"));

                  // Only web addresses open: not a file, not an empty box.
                  d.Click(QStringLiteral("btnVisit2"));
                  d.Click(QStringLiteral("btnVisit4"));
                  EXPECT_TRUE(Opened.isEmpty());
                  d.Click(QStringLiteral("btnVisit1"));
                  d.Click(QStringLiteral("btnVisit3"));
                  // Comparing the whole list proves the order, that each click opened one address,
                  // and that the query came through unchanged.
                  EXPECT_EQ(Opened, (QList<QUrl>{QUrl(QStringLiteral("https://soverse.example/")),
                                                 QUrl(QStringLiteral("http://video.example/intro?id=7"))}));
                  EXPECT_TRUE(d.IsOpen()) << "the buttons leave the dialog open";
                  d.PressEsc();
              });
}

// The folder picker: confirmed, the chosen folder with its final separator; cancelled, nothing.
TEST(SelectFolderTest, ConfirmGivesTheFolderAndCancelLeavesIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("歌曲")));
    // Kept apart because SelectFolder both reads and writes its argument; this copy is what the
    // cancelled run is compared with.
    const QString start = dir.path();
    QString folder = start;

    EXPECT_FALSE(RunDialog([&folder] { return SelectFolder(folder); },
                           [&start](TDialogDriver& d) {
                               EXPECT_EQ(d.Caption(), QStringLiteral("选择文件夹"));
                               auto* fd = qobject_cast<QFileDialog*>(d.Dialog());
                               ASSERT_NE(fd, nullptr);
                               // Both sides are resolved first, since the temporary folder may be
                               // reached through a symbolic link and the plain paths could then
                               // differ.
                               EXPECT_EQ(QDir(fd->directory()).canonicalPath(), QDir(start).canonicalPath());
                               // Another folder is picked before Esc, so an unchanged result shows
                               // that cancelling drops the selection and not merely that nothing
                               // was chosen.
                               fd->selectFile(start + QStringLiteral("/歌曲"));
                               d.PressEsc();
                           }));
    EXPECT_EQ(folder, start);

    EXPECT_TRUE(RunDialog([&folder] { return SelectFolder(folder); },
                          [&start](TDialogDriver& d) {
                              // Typed as a user does, and confirmed.
                              d.SetText(QStringLiteral("fileNameEdit"), QStringLiteral("歌曲"));
                              // The typed name is relative and is resolved against the folder the
                              // dialog opened in, which is still the start folder after the
                              // cancelled run.
                              d.PressEnter();
                          }));
    EXPECT_EQ(QDir(folder).canonicalPath().toStdString(),
              QDir(start + QStringLiteral("/歌曲")).canonicalPath().toStdString());
    // The final separator is part of the result, and the path comparison above would not notice
    // its absence.
    EXPECT_TRUE(folder.endsWith(QStringLiteral("歌曲/"))) << folder.toStdString();
}

// Run by ShownOnAnXScreen on an X server: each window pictured as <FormName>.png, its texts fitting.
TEST(SplashAndContactScreens, DISABLED_OnScreen)
{
    // The DISABLED_ prefix keeps this test out of a normal run, because it needs a real screen to
    // take pictures from.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetProgramFolder(dir.path());
    QFile ini(WebAddresses_FileName());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("ContactHomePage=https://soverse.example/\nContactShop=https://shop.soverse.example/item?id=42\n"
              "ContactVideoIntro=https://video.soverse.example/intro\n"
              "ContactVideoPlay=https://video.soverse.example/playback\n");
    // Closed by hand because the file object lives until the end of the test, while the dialog
    // reads the settings before that; unflushed text might not be on disk yet.
    ini.close();
    QCoreApplication::setApplicationVersion(QStringLiteral("2.5.1"));

    // Form serves twice: as the name expected for the window that appears and as the name of its
    // picture file.
    const struct
    {
        const char* Form;
        std::function<void()> Open;
    } Cases[] = {
        {"TFormZvkSplash", [] { ShowAbout(); }},
        {"TZvk4FormContact", [] { ExecuteContact(); }},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Form);
        QImage shot;
        QList<TLabelWidthOffender> offenders;
        QString form;
        // Open blocks until its window closes, so the picture is taken from this timer, which
        // fires inside the window's own event loop. It looks every 20 ms until a visible modal
        // dialog is there.
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            // Stopped before the waits below, since they run the event loop and the timer would
            // otherwise enter this function again.
            watch.stop();
            form = TZvk4DialogSeam::NameOf(typeid(*dialog));
            if (QTest::qWaitForWindowExposed(dialog))
            {
                // A short pause after the window is exposed gives its contents time to be painted
                // before the picture is taken.
                QTest::qWait(150);
                shot = dialog->screen()->grabWindow(dialog->winId()).toImage();
            }
            // Measured while the dialog still exists; the results outlive it in the locals
            // captured by reference.
            offenders = LabelWidthOffenders(dialog);
            // Ends the dialog's loop, which lets Open return and the checks below run.
            dialog->reject();
        });
        watch.start();
        c.Open();
        // Covers the case where Open returned without the timer ever finding a dialog; form and
        // shot are then still empty and the checks below fail.
        watch.stop();
        EXPECT_EQ(form.toStdString(), c.Form);
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(QDir(ArtifactsDir()).filePath(QString::fromLatin1(c.Form) + ".png")));
        EXPECT_TRUE(offenders.isEmpty()) << DescribeLabelWidthOffenders(offenders).toStdString();
    }
    SetProgramFolder(QString());
}

TEST(SplashAndContactScreens, ShownOnAnXScreen)
{
    // The name has to match the disabled test's suite and name exactly, as it is given as text and
    // the compiler cannot check it.
    const TrecXScreenRun run =
        RunDisabledTestOnXScreen(QStringLiteral("SplashAndContactScreens.DISABLED_OnScreen"), ArtifactsDir());
    // Kept apart from the result below, so that a server that did not start is not mistaken for a
    // window that failed its checks.
    ASSERT_TRUE(run.bServerUp) << run.Output.toStdString();
    EXPECT_TRUE(run.bPassed) << run.Output.toStdString();
}

} // namespace
