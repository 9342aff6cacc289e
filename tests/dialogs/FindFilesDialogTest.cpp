/*
 * Drives the file search dialog over a temporary folder tree and checks what it lists, reports and
 * opens. The fixture puts hooks in place of message boxes, the URL opener, the folder display and
 * the list of search roots, so a run only touches the temporary folder and leaves its traces in
 * the fixture's lists. A test makes its files first, then hands Run a lambda that works the open
 * dialog; Search sets the kind and the name filter and presses the find button. The hooks are
 * static and hold the fixture's address, so they must be cleared after each test.
 */
#include "dialogs/TFormFindFiles.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FakeDialogHost.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

// GoogleTest finds this overload through the namespace of QString, which is the global one, so it
// must stay outside the unnamed namespace below. With it a failed comparison prints the text in
// quotes.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace {

// A host that records the two ways the dialog opens a file in the program.
class TOpeningHost : public TFakeDialogHost
{
public:
    // Only records the name; returning true tells the caller that the file was opened.
    bool Operation_OpenFile(const QString& AFileName) override
    {
        Opened << AFileName;
        return true;
    }
    // The flag is checked here because the call comes from inside the dialog, where a test has no
    // other view of the argument.
    bool OpenAutoSaveFile(const QString& AFileName, bool bShowMessage) override
    {
        AutoSaveOpened << AFileName;
        EXPECT_TRUE(bShowMessage);
        return true;
    }
    // Kept apart from AutoSaveOpened so that a test can tell by which of the two calls a file was
    // opened.
    QStringList Opened;
    QStringList AutoSaveOpened;
};

class FindFilesDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, but GoogleTest still runs TearDown, so the
        // resets there must work when no hook was set.
        ASSERT_TRUE(FDir.isValid());
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
        // The comma operator records the URL first and then yields true as the lambda's result,
        // which reports success to the caller.
        TQXMyUtilsWindows::UrlOpenerHook = [this](const QUrl& AUrl) { return Urls << AUrl, true; };
        TQXMyUtilsWindows::ShowItemsHook = [this](const QStringList& AUris) { return Shown << AUris, true; };
        // The temporary folder is the single root, so the machine's own files cannot get into the
        // results.
        TFormFindFiles::RootsHook = [this] { return QStringList{FDir.path()}; };
    }
    void TearDown() override
    {
        // The lambdas captured this fixture, which is destroyed after the test; a hook left in
        // place would write to a dead object.
        TQXMyUtilsWindows::MessageHook = nullptr;
        TQXMyUtilsWindows::UrlOpenerHook = nullptr;
        TQXMyUtilsWindows::ShowItemsHook = nullptr;
        TFormFindFiles::RootsHook = nullptr;
        // Puts back the interval that the test of Esc during a search sets to -1, so the order of
        // the tests does not matter.
        TFormFindFiles::CheckInterval_ms = 200;
    }

    // Ends with a slash, the form in which the dialog shows folders, so Root() + "x/" can be
    // compared with a label as it is.
    QString Root() const { return FDir.path() + QLatin1Char('/'); }

    // A file of ABytes bytes last edited AHoursAgo hours ago.
    QString Make(const QString& ARelative, int ABytes = 1, int AHoursAgo = 0)
    {
        const QString path = Root() + ARelative;
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions need a function that
        // returns void.
        EXPECT_TRUE(WriteBytesMakingFolders(path, QByteArray(ABytes, 'x')));
        if (AHoursAgo)
        {
            // QFile sets a time only on an open file. ReadWrite opens it without truncating, so
            // the bytes just written stay.
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::ReadWrite));
            // With AHoursAgo = 3 this goes back 10800 seconds from now.
            EXPECT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600 * AHoursAgo),
                                      QFileDevice::FileModificationTime));
        }
        return path;
    }

    // The dialog opened on AInfo and worked by AAct; it is closed afterwards as by the window's
    // close button.
    bool Run(const std::function<void(TDialogDriver&)>& AAct, TrecZvk5FormInfo_FindFiles AInfo = {})
    {
        // The first lambda runs the dialog until it closes, the second works it meanwhile. AInfo
        // is taken by value, so whatever the run does to the record stays in this copy.
        return RunDialog([&] { return ExecuteFindFiles(AInfo); },
                         [&](TDialogDriver& d) {
                             AAct(d);
                             // AAct may already have closed the dialog, so it is rejected only if
                             // still open.
                             if (d.IsOpen())
                                 d.Dialog()->reject();
                         });
    }

    // AKind is the row in the kind list, for example 7 for pdf. An empty AText selects the
    // any-name button explicitly, since an earlier search in the same dialog may have left the
    // other one checked.
    static void Search(TDialogDriver& d, int AKind, const QString& AText)
    {
        d.SetIndex("cbbFileType", AKind);
        if (AText.isEmpty())
            d.SetChecked("rbtnFileNameAny", true);
        else
        {
            d.SetChecked("rbtnFileNameIncludeText", true);
            d.SetText("edFileNameIncludeText", AText);
        }
        d.Click("btnFind");
    }

    // The order is size, age, time, folder; the expected lists in the tests follow it.
    static QStringList Labels(TDialogDriver& d)
    {
        return {d.Text("lblFileSize"), d.Text("lblEditTime_Span"), d.Text("lblLastEditTime"), d.Text("lblFolder")};
    }

    // Removed with its contents when the fixture goes, so every test starts with an empty tree.
    QTemporaryDir FDir;
    // Grows through the whole test. A test that wants the messages of one step clears it just
    // before that step.
    QStringList Messages;
    QList<QUrl> Urls;
    QStringList Shown;
};

} // namespace

TEST_F(FindFilesDialogTest, TheTextsAreTheOnesOfTheDialog)
{
    Run([](TDialogDriver& d) {
        EXPECT_EQ(d.Caption(), QStringLiteral("查找文件"));
        // The order matters beyond the looks: Search addresses kinds by row, with 0 for scores, 1
        // for automatic copies, 3 for mp3, 7 for pdf and 9 for midi.
        EXPECT_EQ(d.Items("cbbFileType"),
                  (QStringList{"乐谱文件(*.zvkabc)", "自动保存文件(*.~zvkabc)", "视频文件(*.mp4)", "音频文件(*.mp3)",
                               "同步数据文件(Mp3TempoData_*.txt)", "同步打包文件(Mp3同步打包_*.zip)",
                               "图像文件(*.png;*.bmp;*.jpg;*.gif;*.tif)", "Pdf文件(*.pdf)", "Word文件(*.docx;*.doc)",
                               "Midi文件(*.mid;*.midi)"}));
        const QList<QPair<const char*, QString>> texts = {
            {"lblFileType", "文件类型："},       {"gbFileName", "文件名"},
            {"rbtnFileNameAny", "任意"},          {"rbtnFileNameIncludeText", "包含："},
            {"btnFind", "查找"},                  {"gbOutput", "查找结果"},
            {"sbtnSortByTime", "按时间排序"},     {"sbtnSortByName", "按名称排序"},
            {"sbtnSortBySize", "按大小排序"},     {"sbtnSortByPath", "按路径排序"},
            {"lblFileSize_Caption", "大小："},    {"lblEditTime_Caption", "时间："},
            {"lblFolder_Caption", "文件夹："},    {"btnOpenFile", "打开选中的文件"},
            {"btnOpenFileLocation", "打开文件位置"},
        };
        for (const auto& t : texts)
            EXPECT_EQ(d.Text(t.first), t.second) << t.first;
        // Nothing is selected yet, so all four labels show the placeholder.
        EXPECT_EQ(Labels(d), QStringList(4, QStringLiteral("---")));
    });
}

TEST_F(FindFilesDialogTest, TheRecordsNameFillsTheFilterAndOnlyIncludeEnablesTheEdit)
{
    Run([](TDialogDriver& d) {
        EXPECT_EQ(d.Index("cbbFileType"), 0);
        EXPECT_TRUE(d.Find<QRadioButton>("rbtnFileNameAny")->isChecked());
        EXPECT_FALSE(d.IsEnabled("edFileNameIncludeText"));
        d.SetChecked("rbtnFileNameIncludeText", true);
        EXPECT_TRUE(d.IsEnabled("edFileNameIncludeText"));
    });
    TrecZvk5FormInfo_FindFiles info;
    info.FileNameToOpen = QStringLiteral("欢乐颂");
    Run(
        [](TDialogDriver& d) {
            EXPECT_TRUE(d.Find<QRadioButton>("rbtnFileNameIncludeText")->isChecked());
            EXPECT_TRUE(d.IsEnabled("edFileNameIncludeText"));
            EXPECT_EQ(d.Text("edFileNameIncludeText"), QStringLiteral("欢乐颂"));
        },
        info);
}

TEST_F(FindFilesDialogTest, EnterSearchesAndTheResultIsListedAndTold)
{
    Make("ba.pdf");
    Make("a.pdf");
    Make("deep/b-x-a.pdf");
    Make("Windows/ab.pdf");
    const bool result = Run([&](TDialogDriver& d) {
        d.SetIndex("cbbFileType", 7);
        d.SetChecked("rbtnFileNameIncludeText", true);
        // The extension and the brackets do not take part in the match, and the two words may
        // stand in any order: ba.pdf and b-x-a.pdf have both letters, a.pdf lacks the b.
        d.SetText("edFileNameIncludeText", "(a b).zvkabc");
        d.Find<QLineEdit>("edFileNameIncludeText")->setFocus();
        // Enter in the edit starts the search instead of closing the dialog, which the next check
        // confirms.
        d.PressEnter();
        EXPECT_TRUE(d.IsOpen());
        EXPECT_EQ(d.Items("lbFiles"), (QStringList{"#01 ba.pdf", "#02 b-x-a.pdf"}));
        EXPECT_EQ(d.Index("lbFiles"), -1);
        EXPECT_TRUE(d.IsEnabled("gbInput"));
        EXPECT_TRUE(d.IsEnabled("gbOutput"));
        EXPECT_EQ(TQXMyUtilsVCL::WaitPanel(), nullptr);
        ASSERT_EQ(Messages.size(), 1);
        // The elapsed time differs from run to run, so it is matched as digits with one decimal,
        // while the count must be exactly 2.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^找到2个文件。\r\n\r\n查找时间：\\d+\\.\\d秒$"))
                        .match(Messages.first())
                        .hasMatch())
            << Messages.first().toStdString();
        // The any-name search after it starts afresh.
        Search(d, 7, QString());
        // Windows/ab.pdf is missing here too, though any name is allowed, so it is its folder that
        // keeps it out and not the name filter.
        EXPECT_EQ(d.Items("lbFiles"), (QStringList{"#01 a.pdf", "#02 ba.pdf", "#03 b-x-a.pdf"}));
    });
    EXPECT_FALSE(result);
}

TEST_F(FindFilesDialogTest, ANameWithAWildcardOrSlashIsRefusedAndSearchesNothing)
{
    Make("a.zvkabc");
    for (const QString text : {"*", "a?", "a\\b", "x/a"})
    {
        Messages.clear();
        Run([&](TDialogDriver& d) {
            // This search fills the list with one file, so the empty list further down shows that
            // a refused search also clears the old result.
            Search(d, 0, QString());
            ASSERT_EQ(d.Items("lbFiles").size(), 1);
            // Drops the report of the first search, leaving the refusal as the one message
            // expected.
            Messages.clear();
            Search(d, 0, text);
            EXPECT_EQ(Messages, QStringList{QStringLiteral("文件名当中不能包含*或者？或者\\或者/这些特殊字符.")});
            EXPECT_TRUE(d.Items("lbFiles").isEmpty());
            EXPECT_TRUE(d.IsEnabled("gbInput"));
        });
    }
}

TEST_F(FindFilesDialogTest, SortsKeepTheSelectedFileSelected)
{
    // Size and age are chosen so that each sort gives a different order: 10 bytes and 1 hour here,
    // then 3000 and 4, 5 and 3, 20 and 2.
    const QString a = Make("b/zeta.mp3", 10, 1);
    const QString b = Make("a/Alpha.mp3", 3000, 4);
    const QString c = Make("c/alpha.mp3", 5, 3);
    const QString d4 = Make("a/beta.mp3", 20, 2);
    Run([&](TDialogDriver& d) {
        Search(d, 3, QString());
        EXPECT_EQ(d.Items("lbFiles"), (QStringList{"#01 Alpha.mp3", "#02 beta.mp3", "#03 zeta.mp3", "#04 alpha.mp3"}));
        d.SetIndex("lbFiles", 2);
        // Names compare without regard to case, times run from newest to oldest, sizes from
        // smallest to largest, and paths go by folder a, b, c first.
        const QList<QPair<const char*, QStringList>> sorts = {
            {"sbtnSortByName", {"Alpha.mp3", "alpha.mp3", "beta.mp3", "zeta.mp3"}},
            {"sbtnSortByTime", {"zeta.mp3", "beta.mp3", "alpha.mp3", "Alpha.mp3"}},
            {"sbtnSortBySize", {"alpha.mp3", "zeta.mp3", "beta.mp3", "Alpha.mp3"}},
            {"sbtnSortByPath", {"Alpha.mp3", "beta.mp3", "zeta.mp3", "alpha.mp3"}},
        };
        for (const auto& sort : sorts)
        {
            d.Click(sort.first);
            QStringList lines;
            for (int i = 0; i < sort.second.size(); ++i)
                lines << QStringLiteral("#%1 %2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(sort.second.at(i));
            EXPECT_EQ(d.Items("lbFiles"), lines) << sort.first;
            const int row = d.Index("lbFiles");
            ASSERT_GE(row, 0) << sort.first;
            // The row is checked through the full path, because the selected file moves: zeta.mp3
            // is at row 3 by name, 0 by time, 1 by size and 2 by path.
            EXPECT_EQ(d.Form<TFormFindFiles>()->FilesList().at(row), a) << sort.first;
            EXPECT_EQ(d.Text("lblFileSize"), QStringLiteral("10B"));
        }
    });
    Q_UNUSED(b);
    Q_UNUSED(c);
    Q_UNUSED(d4);
}

TEST_F(FindFilesDialogTest, TheSelectedFilesSizeTimeAndFolderAreShown)
{
    // 1536 bytes are 1.5 times 1024 and show as 1.5K; the second file, twice 1048576 bytes, shows
    // as 2.00M.
    const QString big = Make("x/big.mid", 1536, 3);
    const QString gone = Make("y/gone.mid", 2 * 1048576);
    Run([&](TDialogDriver& d) {
        Search(d, 9, QString());
        ASSERT_EQ(d.Items("lbFiles"), (QStringList{"#01 big.mid", "#02 gone.mid"}));
        d.SetIndex("lbFiles", 1);
        EXPECT_EQ(d.Text("lblFileSize"), QStringLiteral("2.00M"));
        d.SetIndex("lbFiles", 0);
        const QDateTime time = QFileInfo(big).lastModified();
        EXPECT_EQ(Labels(d), (QStringList{"1.5K", "3小时前", time.toString("yyyy-MM-dd HH:mm:ss"), Root() + "x/"}));
        // A file gone since the search changes nothing.
        ASSERT_TRUE(QFile::remove(gone));
        d.SetIndex("lbFiles", 1);
        EXPECT_EQ(d.Text("lblFileSize"), QStringLiteral("1.5K"));
        EXPECT_EQ(d.Text("lblFolder"), Root() + "x/");
    });
}

TEST_F(FindFilesDialogTest, OpeningGoesByKindAndTheDialogStaysOpen)
{
    TOpeningHost host;
    const QString doc = Make("song.zvkabc");
    const QString copy = Make("song.~zvkabc");
    const QString pdf = Make("song.pdf");
    Run([&](TDialogDriver& d) {
        d.Click("btnOpenFile");
        d.Click("btnOpenFileLocation");
        EXPECT_EQ(Messages, (QStringList{"请选择文件.", "请选择文件."}));
        Messages.clear();

        // Each kind has its own way out: a score goes to the host's open call, an automatic copy
        // to its auto-save call, and a pdf to the URL opener.
        const QList<QPair<int, QString>> kinds = {{0, doc}, {1, copy}, {7, pdf}};
        for (const auto& kind : kinds)
        {
            Search(d, kind.first, QString());
            d.SetIndex("lbFiles", 0);
            d.Click("btnOpenFile");
            EXPECT_TRUE(d.IsOpen());
        }
        EXPECT_EQ(host.Opened, QStringList{doc});
        EXPECT_EQ(host.AutoSaveOpened, QStringList{copy});
        EXPECT_EQ(Urls, QList<QUrl>{QUrl::fromLocalFile(pdf)});

        d.Click("btnOpenFileLocation");
        EXPECT_EQ(Shown, QStringList{QUrl::fromLocalFile(pdf).toString(QUrl::FullyEncoded)});

        // The pdf stays selected in the list after it is deleted, so both buttons now act on a
        // path that no longer exists.
        ASSERT_TRUE(QFile::remove(pdf));
        Messages.clear();
        d.Click("btnOpenFile");
        d.Click("btnOpenFileLocation");
        // The two clicks together give one message, and the counts below show that neither reached
        // a hook.
        EXPECT_EQ(Messages, QStringList{QStringLiteral("文件不存在：\r\n") + pdf});
        EXPECT_EQ(Urls.size(), 1);
        EXPECT_EQ(Shown.size(), 1);
        EXPECT_TRUE(d.IsOpen());
    });
}

TEST_F(FindFilesDialogTest, EscOutsideASearchDoesNothing)
{
    Make("a.zvkabc");
    Run([&](TDialogDriver& d) {
        d.PressEsc();
        EXPECT_TRUE(d.IsOpen());
        Search(d, 0, QString());
        d.SetIndex("lbFiles", 0);
        // Esc is pressed once with the focus left as it was and once from the result list; both
        // times the dialog, its rows and the selection stay.
        d.Find<QListWidget>("lbFiles")->setFocus();
        d.PressEsc();
        EXPECT_TRUE(d.IsOpen());
        EXPECT_EQ(d.Items("lbFiles"), QStringList{"#01 a.zvkabc"});
        EXPECT_EQ(d.Index("lbFiles"), 0);
    });
}

TEST_F(FindFilesDialogTest, EscDuringASearchEndsItAndTheDialogStays)
{
    for (int i = 0; i < 30; ++i)
        Make(QStringLiteral("f%1/song.zvkabc").arg(i, 2, 10, QLatin1Char('0')));
    // Makes the search give the timer below its turns from the start, rather than at the usual 200
    // ms, by which time thirty small files could be done.
    TFormFindFiles::CheckInterval_ms = -1;
    Run([&](TDialogDriver& d) {
        QStringList panelTexts;
        QStringList folders;
        // Esc once the wait panel tells of two files found.
        QTimer poll;
        // A zero interval fires whenever events are processed. The click on the find button does
        // not return until the search is over, so this slot runs from within it.
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QLabel* panel = TQXMyUtilsVCL::WaitPanel();
            // Outside a search there is no panel, and such a turn has nothing to record.
            if (!panel)
                return;
            panelTexts << panel->text();
            folders << d.Text("lblFolder");
            EXPECT_FALSE(d.IsEnabled("gbInput"));
            // The sign before the digit is part of the match, so 12 found files would not be taken
            // for 2.
            if (panel->text().contains(QStringLiteral("已找到2个")))
            {
                d.PressEsc();
                poll.stop();
            }
        });
        poll.start();
        d.Click("btnFind");
        // Needed when the search ends without reaching two files, since the slot then never
        // stopped the timer.
        poll.stop();
        EXPECT_TRUE(d.IsOpen());
        const int found = d.Items("lbFiles").size();
        // Two of thirty files shows that Esc took effect at once and that the files found until
        // then are kept.
        EXPECT_EQ(found, 2);
        ASSERT_EQ(Messages.size(), 1);
        EXPECT_TRUE(Messages.first().startsWith(QStringLiteral("找到%1个文件。").arg(found)));
        // The first and the last text are compared with different wordings, so at least two must
        // have been seen.
        ASSERT_GE(panelTexts.size(), 2);
        EXPECT_EQ(panelTexts.first(), QStringLiteral("正在查找……"));
        // The last text recorded is the one that triggered Esc, as the timer stopped in the same
        // turn.
        EXPECT_EQ(panelTexts.last(), QStringLiteral("正在找%1盘……已找到%2个文件，按Esc键停止").arg(Root()).arg(found));
        EXPECT_TRUE(folders.last().startsWith(Root() + "f")) << folders.last().toStdString();
        // The label names the folder being searched during the run and returns to the placeholder
        // afterwards.
        EXPECT_EQ(d.Text("lblFolder"), QStringLiteral("---"));
        EXPECT_TRUE(d.IsEnabled("gbInput"));
    });
}
