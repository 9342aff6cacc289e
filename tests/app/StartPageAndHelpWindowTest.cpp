// The start page at start-up and what its choices do, the help documents, the quick-start guide,
// the help menu of a button and the declined what's-this help.

#include "MainWindowFixture.h"

#include "app/ZvkInstanceMarker.h"
#include "dialogs/TZvk4FormNewFile.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/ZvkProgramFolders.h"
#include "tests/support/EventLoop.h"
#include "ui/TFormQuickHelp.h"
#include "ui/TFormZvk4QuickStart.h"
#include "ui/TZvk4DialogSeam.h"
#include "ui/TZvk4FormStartWork.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QToolButton>
#include <QUrl>
#include <QWhatsThis>

#include <gtest/gtest.h>

// Lets GoogleTest print a QString as readable text in a failure. It stands outside the unnamed
// namespace because argument-dependent lookup searches the global namespace, where QString is
// declared.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

const QString cStartPage = QStringLiteral("TZvk4FormStartWork");

// Top-level widgets that show, of that class when one is given.
int VisibleTopLevels(const char* AClassName = nullptr)
{
    // inherits() goes by Qt's class name and accepts derived classes too. With no name given,
    // every visible top-level widget counts, popups included.
    int count = 0;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (!AClassName || w->inherits(AClassName)))
            ++count;
    return count;
}

// Each test plays one or more program starts inside a single process: Start makes and activates a
// window, End closes and destroys it. The start page itself is replaced by an answer in the seam
// that counts its showings, keeps the recent files it was given and returns PageAnswer.
class StartPageWindowTest : public TMainWindowFixture
{
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        ShipDemoSongs();
        // The two songs have different notes, so the voice line tells which of them is open.
        FSong = WriteVoiceDoc({QStringLiteral("1 2 3 4 |")}, QStringLiteral("song.zvkabc"));
        FBase = WriteVoiceDoc({QStringLiteral("5 6 7 1' |")}, QStringLiteral("base.zvkabc"));
        ASSERT_FALSE(FSong.isEmpty());
        ASSERT_FALSE(FBase.isEmpty());
        AnswerSaveQuestionAndAutoSaveList();
        Answer = 7; // a changed document is left unsaved
        // The page records what it was given and answers PageAnswer.
        TZvk4DialogSeam::SetAnswer<TZvk4FormInfo_StartWork>(cStartPage,
                                                             [this](TZvk4FormInfo_StartWork& AInfo)
                                                             {
                                                                 ++StartPagesShown;
                                                                 // The list comes as a pointer that may be null,
                                                                 // which is recorded as an empty list. It is copied
                                                                 // so that it can be checked after the call.
                                                                 PageRecentFiles = AInfo.RecentFiles
                                                                                       ? *AInfo.RecentFiles
                                                                                       : QStringList();
                                                                 // Read when the page is asked for, so a test can set
                                                                 // PageAnswer long after SetUp. Left at its initial
                                                                 // value it means that nothing was chosen.
                                                                 AInfo.ReturnValue = PageAnswer;
                                                                 return true;
                                                             });
    }

    void TearDown() override
    {
        // The answers and hooks set by the tests capture local variables by reference. They have
        // to go before anything else runs, since those variables are gone once the test body has
        // ended.
        TZvk4DialogSeam::Clear(QStringLiteral("TZvk4FormNewFile"));
        TQXMyUtilsWindows::UrlOpenerHook = nullptr;
        TFormZvk4Main::PopupMenuHook = nullptr;
        // The guide is one shared window that QuickStart_Show hands out again, so it is freed here
        // and the next test begins without it.
        QuickStart_Free();
        TMainWindowFixture::TearDown();
    }

    // A start of the program: default options in memory (the file's are read), then the first
    // activation.
    TFormZvk4Main* Start(const QStringList& AArgs = {})
    {
        // The options object lives on between two starts in one process. Resetting it means that a
        // setting can reach the new window only through the saved file, as in a real restart.
        ApplicationOptions_Current().SetToDefault();
        TFormZvk4Main* w = Create(AArgs);
        w->FormActivate();
        return w;
    }

    // A normal end of the window; it is gone afterwards.
    void End(TFormZvk4Main* w)
    {
        // Closing comes first because it is the normal end of a run; clearing the list then
        // destroys the window, and w must not be used after that.
        EXPECT_TRUE(w->close());
        Windows.clear();
    }

    QString FSong;
    QString FBase;
    TZvk4FormInfo_StartWork_ReturnValue PageAnswer;
    QStringList PageRecentFiles;
};

} // namespace

// Every case makes two starts: one that opens the song and ends, then one under the case's
// condition. Between them the switch alters what the second start finds on disk or gets as an
// argument.
TEST_F(StartPageWindowTest, ALaterStartWithoutADocumentShowsTheStartPage)
{
    enum TCondition
    {
        cNone,
        cFirstRun,
        cFileOnCommandLine,
        cOptionOff,
        cAbnormalEnd
    };
    const struct
    {
        const char* Name;
        TCondition Condition;
        bool bShown;
    } cases[] = {
        {"a later start", cNone, true},
        {"the first run", cFirstRun, false},
        {"a file on the command line", cFileOnCommandLine, false},
        {"the option off", cOptionOff, false},
        {"after an abnormal end", cAbnormalEnd, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The first start opens the song (a recent file) and ends normally.
        End(Start({FSong}));
        ASSERT_EQ(StartPagesShown, 0);
        QStringList args;
        switch (c.Condition)
        {
        case cFirstRun:
            // remove() fails when there is no file, so the assertion also proves that options had
            // been saved and that their absence is what makes this a first run.
            ASSERT_TRUE(QFile::remove(TrecZvk4ApplicationOptions::OptionsFileName()));
            break;
        case cFileOnCommandLine:
            args << FBase;
            break;
        case cOptionOff:
        {
            // A separate object is saved instead of changing the current options, because Start
            // resets those and reads the file.
            TrecZvk4ApplicationOptions options;
            options.SetToDefault();
            options.General.LastWindowsState.bShowStartWorkWindowWhenStartup = false;
            ASSERT_TRUE(options.SaveToFile());
            break;
        }
        case cAbnormalEnd:
        {
            // Opening for writing creates the empty marker, and the file stays on disk when the
            // QFile closes at the end of the block. Finding it there makes the next start treat
            // the last run as ended abnormally.
            QFile marker(ZvkInstanceMarker_FileName(true));
            ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
            break;
        }
        case cNone:
            break;
        }
        // Drops whatever an earlier round recorded, so the list checked below comes from this
        // start.
        PageRecentFiles.clear();
        TFormZvk4Main* w = Start(args);
        EXPECT_EQ(StartPagesShown, c.bShown ? 1 : 0);
        if (c.bShown)
        {
            EXPECT_EQ(PageRecentFiles, QStringList{FSong}) << "the page lists the recent files";
            EXPECT_TRUE(w->FileNameOpened().isEmpty()) << "closed with nothing chosen";
        }
        End(w);
        // The next round asserts a count of zero right after its first start.
        StartPagesShown = 0;
        // The next case starts from saved default options.
        ApplicationOptions_Current().SetToDefault();
        // Without this the file from "the option off" would still hide the page in the following
        // case, which would then pass without its marker having any effect.
        ASSERT_TRUE(ApplicationOptions_Current().SaveToFile());
    }
}

TEST_F(StartPageWindowTest, EachChoiceOfThePageIsCarriedOut)
{
    // Its notes differ from those of the song and the base document, so the voice line shows when
    // this file was loaded.
    const QString other = WriteVoiceDoc({QStringLiteral("3 3 3 3 |")}, QStringLiteral("other.zvkabc"));
    ASSERT_FALSE(other.isEmpty());
    // The song, then the base document: the recent files are base (0) and song (1).
    End(Start({FSong}));
    int newFileAsked = 0;
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_NewFile>(QStringLiteral("TZvk4FormNewFile"),
                                                         [&](TrecZvk4FormInfo_NewFile&)
                                                         {
                                                             ++newFileAsked;
                                                             // Accepts the new-document dialog with the values it
                                                             // was given.
                                                             return true;
                                                         });
    // The recent-file case has to come first: index 1 is the song only as long as no other
    // document has been opened after it. An empty Voice means that the line isn't checked. "New
    // from a document" expects an empty name together with the other file's notes, so the content
    // is taken over but the file isn't.
    const struct
    {
        const char* Name;
        TZvk4FormInfo_StartWork_ReturnValue Answer;
        QString Opened;    // the document afterwards (empty: a new untitled one)
        int NewFileAsked;  // the new-document dialog
        int FilesAsked;    // the open dialog
        QString Voice;     // the document's voice line afterwards
    } cases[] = {
        {"recent file 1", {fiswrvtRecentFiles, 1}, FSong, 0, 0, QStringLiteral("1 2 3 4 |")},
        {"demo song 1", {fiswrvtDemoSongs, 1}, DemoSongs_GetFileName(1), 0, 0, QString()},
        {"new", {fiswrvtNew, 0}, QString(), 1, 0, QString()},
        {"new from a document", {fiswrvtNewFrom, 0}, QString(), 0, 1, QStringLiteral("3 3 3 3 |")},
        {"open", {fiswrvtOpen, 0}, other, 0, 1, QStringLiteral("3 3 3 3 |")},
        {"the clipboard's file", {fiswrvtOpenFromClipboard, 0}, other, 0, 0, QStringLiteral("3 3 3 3 |")},
        {"closed", {fiswrvtNone, 0}, FBase, 0, 0, QStringLiteral("5 6 7 1' |")},
        {"quick start (not offered)", {fiswrvtQuickStart, 0}, FBase, 0, 0, QStringLiteral("5 6 7 1' |")},
    };
    // An empty Opened means an untitled document in this table, so an empty demo name would let
    // that case pass without a song being loaded.
    ASSERT_FALSE(DemoSongs_GetFileName(1).isEmpty());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = Start({FBase});
        // The page must not have come up at the start, so that the count of 1 below belongs to the
        // menu item.
        ASSERT_EQ(StartPagesShown, 0) << "a document on the command line";
        ASSERT_EQ(w->FileNameOpened(), FBase);
        // The clipboard and the open dialog offer the file in every case, not just where it is
        // wanted. A choice that wrongly used one of them would end up with the wrong document or
        // dialog count.
        TQXMyUtilsWindows::CopyFileToClipboard(other);
        DialogAnswer = other;
        DialogTitles.clear();
        newFileAsked = 0;
        Messages.clear();
        PageAnswer = c.Answer;
        QAction* item = w->MenuItem(QStringLiteral("mnuShowStartWorkWindow"));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        EXPECT_EQ(StartPagesShown, 1);
        // value(0) gives an empty string for an empty list, so the check fails cleanly instead of
        // reading out of range.
        EXPECT_EQ(PageRecentFiles.value(0), FBase);
        // Only membership is checked, because the documents opened by earlier cases can move the
        // song down the list.
        EXPECT_TRUE(PageRecentFiles.contains(FSong));
        EXPECT_EQ(w->FileNameOpened(), c.Opened);
        EXPECT_EQ(newFileAsked, c.NewFileAsked);
        EXPECT_EQ(DialogTitles.size(), c.FilesAsked);
        if (!c.Voice.isEmpty())
        {
            EXPECT_EQ(Voice(w), c.Voice);
        }
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
        End(w);
        StartPagesShown = 0;
    }
}

TEST_F(StartPageWindowTest, HelpDocumentsOpenThroughTheDesktopOrAreReportedMissing)
{
    TFormZvk4Main* w = Start({FBase});
    QStringList opened;
    bool bOpenerWorks = true;
    // Stands in for the desktop: it notes the local path and reports success or failure as
    // bOpenerWorks says, which is read anew at each call.
    TQXMyUtilsWindows::UrlOpenerHook = [&](const QUrl& AUrl)
    {
        opened << AUrl.toLocalFile();
        return bOpenerWorks;
    };
    const QString help = QDir(GetProgramFolder()).filePath(QStringLiteral("help"));
    ASSERT_TRUE(QDir().mkpath(help));
    // Just the beginning of the message; the path of the missing file is added in the loop.
    const QString cNotFound = QStringLiteral("没有找到文件:\r\n");
    const QString cNoReader = QStringLiteral("打开文件失败，原因可能是没有与pdf文件关联的应用程序.\r\n\r\n"
                                             "解决办法：在网上搜索“pdf阅读器”之类的软件，下载安装即可.");
    const struct
    {
        const char* Item; // a menu item naming the document
        const char* File;
        bool bPresent;
        bool bOpenerWorks;
        QString Message;
    } cases[] = {
        {"mnuTutorial_QuickStart", "ZVK图文教程-快速入门.pdf", false, true, cNotFound},
        {"mnuTutorial_Appendix2", "附录：常见乐谱元素概览.pdf", false, true, cNotFound},
        {"DropdownMenu_DongTaiPu_Instruction_Pdf", "ZVK图文教程-播放、动态谱.pdf", false, true, cNotFound},
        {"mnuTutorial_Layout", "ZVK图文教程-怎样排版.pdf", true, true, QString()},
        {"mnuTutorial_MakeChorus", "ZVK图文教程-怎样打合唱谱.pdf", true, false, cNoReader},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Item);
        const QString file = QDir(help).filePath(QString::fromUtf8(c.File));
        if (c.bPresent)
        {
            // The block closes the file, so the document is complete on disk before the menu item
            // looks for it.
            QFile pdf(file);
            ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
            pdf.write("%PDF-1.4\n");
        }
        opened.clear();
        Messages.clear();
        bOpenerWorks = c.bOpenerWorks;
        QAction* item = w->MenuItem(QString::fromLatin1(c.Item));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        if (c.bPresent)
            EXPECT_EQ(opened, QStringList{file});
        else
            EXPECT_TRUE(opened.isEmpty()) << "nothing is opened for a missing document";
        // A case marked cNotFound expects the full path after the prefix, with the platform's
        // separators. The other messages are compared as they stand, and an empty one means that
        // no message may appear.
        const QString message = c.Message == cNotFound ? cNotFound + QDir::toNativeSeparators(file) : c.Message;
        EXPECT_EQ(Messages, message.isEmpty() ? QStringList() : QStringList{message});
    }
    opened.clear();
    // An item number with no document behind it is refused, and so is a name that leads out of the
    // help folder. In both cases the opener isn't called.
    EXPECT_FALSE(w->mnuTutorial_ItemClick(10));
    EXPECT_FALSE(w->LoadHelpFile(QStringLiteral("../base")));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(StartPageWindowTest, QuickStartShowsOneGuide)
{
    TFormZvk4Main* w = Start({FBase});
    QAction* item = w->MenuItem(QStringLiteral("mnuShowQuickStartWindow"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    w->Operation_QuickStart();
    // QuickStart_Show returns the guide already showing, so the pointer can be compared after two
    // more requests, one by the operation and one by the menu item.
    const TFormZvk4QuickStart* first = QuickStart_Show();
    w->Operation_QuickStart();
    item->trigger();
    // Lets pending events run, so that a second guide, if one were made, would be visible when
    // counted.
    Pump(20);
    EXPECT_EQ(VisibleTopLevels("TFormZvk4QuickStart"), 1);
    EXPECT_EQ(QuickStart_Show(), first) << "the guide showing is kept";
    w->ShowQuickStartWindow(false);
    EXPECT_FALSE(QuickStart_IsShowing());
    EXPECT_EQ(VisibleTopLevels("TFormZvk4QuickStart"), 0);
}

TEST_F(StartPageWindowTest, HelpMenuDropsDownBelowAButton)
{
    TFormZvk4Main* w = Start({FBase});
    w->show();
    // A child of the window but on the stack: it is destroyed first, at the end of the test, and
    // takes itself off its parent then.
    QToolButton button(w);
    button.setGeometry(40, 60, 80, 24);
    button.show();
    QList<QMenu*> menus;
    QList<QPoint> places;
    // Receives the menu and its place instead of having it pop up, so the test doesn't wait for a
    // user.
    TFormZvk4Main::PopupMenuHook = [&](QMenu* AMenu, const QPoint& APos)
    {
        menus << AMenu;
        places << APos;
    };
    // Called twice to show that the second call reuses the menu, which is also the one attached to
    // the button.
    ASSERT_TRUE(w->PopupHelpMenu(&button));
    ASSERT_TRUE(w->PopupHelpMenu(&button));
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0], menus[1]) << "built once";
    EXPECT_EQ(button.menu(), menus[0]);
    // The place is the button's lower left corner in screen coordinates. With a height of 24 and a
    // top at 60, that is the point (40, 84) of the window.
    EXPECT_EQ(places[0], button.mapToGlobal(QPoint(0, button.height())));
    QStringList texts;
    for (const QAction* a : menus[0]->actions())
        texts << a->text();
    // The pattern is tied to the start of the text, so words after the name don't matter, but a
    // second entry beginning the same way fails.
    EXPECT_TRUE(texts.filter(QRegularExpression(QStringLiteral("^快速入门"))).size() == 1)
        << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("图文教程")));
    EXPECT_FALSE(w->PopupHelpMenu(nullptr));
}

TEST_F(StartPageWindowTest, WhatsThisHelpShowsNothing)
{
    TFormZvk4Main* w = Start({FBase});
    w->show();
    QWidget* target = w->ScorePanel();
    target->setWhatsThis(QStringLiteral("帮助"));
    Pump(50);
    // The window is already counted here, so any difference later comes from a help popup.
    const int shown = VisibleTopLevels();
    const QPoint at(10, 10);
    // Both usual ways to ask for the help are tried, the event itself and Shift+F1, on a widget
    // that does have a help text to show.
    QHelpEvent request(QEvent::WhatsThis, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &request);
    QKeyEvent shiftF1(QEvent::KeyPress, Qt::Key_F1, Qt::ShiftModifier);
    QApplication::sendEvent(target, &shiftF1);
    Pump(50);
    EXPECT_EQ(VisibleTopLevels(), shown);
    // The same text shown directly does show: the look above can see it.
    QWhatsThis::showText(target->mapToGlobal(at), QStringLiteral("帮助"), target);
    Pump(50);
    EXPECT_EQ(VisibleTopLevels(), shown + 1);
    // The popup is a top-level widget of its own and would otherwise stay around after the test.
    QWhatsThis::hideText();
}

TEST_F(StartPageWindowTest, QuickHelpPicturesShowOnlyWhenTheirFileIsThere)
{
    TFormZvk4Main* w = Start({FBase});
    QList<TrecFormInfo_QuickHelp> shown;
    TZvk4DialogSeam::SetAnswer<TrecFormInfo_QuickHelp>(QStringLiteral("TFormQuickHelp"),
                                                       [&](TrecFormInfo_QuickHelp& AInfo)
                                                       {
                                                           shown << AInfo;
                                                           return true;
                                                       });
    // SetUp makes no help folder, so both calls must fail before the seam is asked.
    EXPECT_FALSE(w->ShowQuickHelp_MultiParts()) << "no help folder";
    EXPECT_FALSE(w->ShowQuickHelp_AddMp3DataPoint());
    EXPECT_TRUE(shown.isEmpty());
    // The picture a build copies beside the program.
    const QString help = QDir(GetProgramFolder()).filePath(QStringLiteral("help"));
    ASSERT_TRUE(QDir().mkpath(help));
    const QString picture = QDir(help).filePath(QStringLiteral("快速帮助-多声部谱.png"));
    // Copies the picture from the source tree, so the test also fails if the shipped file is
    // renamed or missing.
    ASSERT_TRUE(QFile::copy(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/help/快速帮助-多声部谱.png"), picture));
    EXPECT_TRUE(w->ShowQuickHelp_MultiParts());
    // The folder exists by now, so the refusal comes from the missing picture alone.
    EXPECT_FALSE(w->ShowQuickHelp_AddMp3DataPoint()) << "no picture of its own is shipped";
    // The answer refers to the local list shown, and TearDown doesn't clear this name, so it has
    // to be removed before the test ends.
    TZvk4DialogSeam::Clear(QStringLiteral("TFormQuickHelp"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Title, QStringLiteral("快速帮助-多声部谱"));
    // Canonical paths are compared because the same file can be spelled in different ways. The
    // copy above exists, so its canonical path isn't empty and an empty ImageFile can't match it.
    EXPECT_EQ(QFileInfo(shown[0].ImageFile).canonicalFilePath(), QFileInfo(picture).canonicalFilePath());
    EXPECT_FALSE(shown[0].bStrech);
}
