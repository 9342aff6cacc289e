// The page set-up and the new-document commands on a window: the paper written as one undo
// step, the immediate buttons' steps kept after Cancel, and the three ways a new document starts
// (blank with its paper and title, from a template, from another document's settings).

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/ArtifactsDir.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/XServer.h"

#include "dialogs/TZvk4FormNewFile.h"
#include "document/ZvkABCDocumentText.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkOptionsRoutines.h"
#include "ui/TZvk4DialogSeam.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

const QStringList cSong = {QStringLiteral(".Options"),
                           QString(),
                           QStringLiteral(".Fonts"),
                           QString(),
                           QStringLiteral(".Title"),
                           QStringLiteral("Title = 送别"),
                           QStringLiteral("KeyAndMeters = {1=C,4/4}"),
                           QString(),
                           QStringLiteral(".Voice"),
                           QStringLiteral("5 3_ 5_ 1'- | 6 1'_ 6_ 5- |] $"),
                           QString(),
                           QStringLiteral(".Words"),
                           QString()};

// The folder the program started in; the windows move the working folder into their own.
const QString cStartFolder = QDir::currentPath();

QString GoldenPath(const QString& AName)
{
    return QStringLiteral(SOVERSE_SOURCE_DIR "/tests/data/docsettings/") + AName;
}

// The golden's lines; SOVERSE_UPDATE_GOLDENS=1 writes ALines first (read them before keeping them).
QStringList Golden(const QString& AName, const QStringList& ALines)
{
    if (qEnvironmentVariableIntValue("SOVERSE_UPDATE_GOLDENS") == 1)
    {
        QDir().mkpath(QFileInfo(GoldenPath(AName)).path());
        QFile out(GoldenPath(AName));
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write((ALines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
    QFile f(GoldenPath(AName));
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no golden ") + AName + QLatin1Char(')')};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

class PaperAndNewFileWindowTest : public TMainWindowFixture
{
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        TZvk4DialogSeam::ClearAll();
    }
    void TearDown() override
    {
        TZvk4DialogSeam::ClearAll();
        TMainWindowFixture::TearDown();
    }

    TFormZvk4Main* OpenSong(const QStringList& ALines = cSong, const QString& AName = QStringLiteral("song.zvkabc"))
    {
        return OpenLines(AName, QStringList{ABC_StandardFirstLine()} + ALines);
    }

    // The lines of a section after its header, up to the next section, blank lines left out.
    static QStringList Section(TFormZvk4Main* w, const QString& AName)
    {
        const QStringList lines = Text(w).split(QLatin1Char('\r'));
        QStringList items;
        const int at = int(lines.indexOf(AName));
        if (at < 0)
            return {QStringLiteral("(missing)")};
        for (int i = at + 1; i < lines.size() && !lines[i].startsWith(QLatin1Char('.')); ++i)
            if (!lines[i].trimmed().isEmpty())
                items << lines[i];
        return items;
    }

    static bool Modified(TFormZvk4Main* w) { return w->ABCSynRichEdit()->MyModified; }

    // A document file of ALines after the first line.
    QString WriteDoc(const QString& APath, const QStringList& ALines)
    {
        QDir().mkpath(QFileInfo(APath).path());
        QFile f(APath);
        if (!f.open(QIODevice::WriteOnly) || f.write(ABC_EncodeFileLines(QStringList{ABC_StandardFirstLine()} + ALines)) < 0)
            return QString();
        return APath;
    }

    // In the new-document dialog: blank, B5 through its page set-up, the title typed in the
    // title editor; then OK.
    static void BlankB5WithTitle(TDialogDriver& D, const QString& ATitle)
    {
        D.SetChecked(QStringLiteral("rbBlank"), true);
        RunDialog([&] { D.Click(QStringLiteral("btnSetupPaper")); return true; },
                  [](TDialogDriver& P)
                  {
                      P.SetIndex(QStringLiteral("rdgPaperType"), 1);
                      P.PressEnter();
                  });
        RunDialog([&] { D.Click(QStringLiteral("btnSetupTitle")); return true; },
                  [&](TDialogDriver& T)
                  {
                      T.SetText(QStringLiteral("Array_Text_1"), ATitle);
                      T.SetText(QStringLiteral("Array_Text_4"), QStringLiteral("{1=D,3/4}"));
                      T.PressEnter();
                  });
        D.PressEnter();
    }
};

} // namespace

// A4 to B5 landscape through the command's dialog: the ".Options" paper item, one undo step.
TEST_F(PaperAndNewFileWindowTest, PageSetupToB5LandscapeIsOneUndoStep)
{
    TFormZvk4Main* w = OpenSong();
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    ASSERT_TRUE(RunDialog([w] { return w->Operation_SetupPaper(); },
                          [](TDialogDriver& D)
                          {
                              EXPECT_EQ(D.Index(QStringLiteral("rdgPaperType")), 0);
                              D.SetIndex(QStringLiteral("rdgPaperType"), 1);
                              D.SetIndex(QStringLiteral("rdgOrientation"), 1);
                              D.PressEnter();
                          }));
    EXPECT_EQ(Section(w, QStringLiteral(".Options")),
              Golden(QStringLiteral("paper_b5_landscape.options"), Section(w, QStringLiteral(".Options"))));
    EXPECT_EQ(DocOptions_Current().Param_Paper.Width, 250.0f);
    EXPECT_EQ(DocOptions_Current().Param_Paper.Height, 176.0f);
    EXPECT_EQ(Steps(w), steps + 1);
    w->Operation_Undo();
    EXPECT_EQ(Text(w), before);
}

// "增宽" twice while the dialog is open: two undo steps, kept after Cancel; undone one by one.
TEST_F(PaperAndNewFileWindowTest, ImmediateWideningStaysAfterCancel)
{
    TFormZvk4Main* w = OpenSong();
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    EXPECT_FALSE(RunDialog([w] { return w->Operation_SetupPaper(); },
                           [](TDialogDriver& D)
                           {
                               D.Click(QStringLiteral("增宽"));
                               D.Click(QStringLiteral("增宽"));
                               EXPECT_EQ(D.Text(QStringLiteral("ledWidth")), QStringLiteral("231"));
                               D.PressEsc();
                           }));
    EXPECT_EQ(DocOptions_Current().Param_Paper.Width, 231.0f);
    EXPECT_EQ(Section(w, QStringLiteral(".Options")), QStringList{QStringLiteral("Paper = 231, 297")});
    EXPECT_EQ(Steps(w), steps + 2);
    w->Operation_Undo();
    EXPECT_EQ(DocOptions_Current().Param_Paper.Width, 220.0f);
    w->Operation_Undo();
    EXPECT_EQ(Text(w), before);
}

// OK after an immediate step writes what the dialog shows, also when that is the paper the
// dialog opened with.
TEST_F(PaperAndNewFileWindowTest, OkAfterAnImmediateStepWritesWhatTheDialogShows)
{
    TFormZvk4Main* w = OpenSong();
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    EXPECT_TRUE(RunDialog([w] { return w->Operation_SetupPaper(); },
                          [](TDialogDriver& D)
                          {
                              D.Click(QStringLiteral("增宽"));
                              D.SetText(QStringLiteral("ledWidth"), QStringLiteral("210"));
                              D.PressEnter();
                          }));
    EXPECT_EQ(DocOptions_Current().Param_Paper.Width, 210.0f);
    EXPECT_EQ(Text(w), before);
    EXPECT_EQ(Steps(w), steps + 2);
}

// The window refuses a paper the ".Options" reader would not take back, from the dialog's answer
// and from a dialog's immediate call alike.
TEST_F(PaperAndNewFileWindowTest, PapersTheReaderRefusesAreNeverWritten)
{
    TFormZvk4Main* w = OpenSong();
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    TrecZvk4DocOptionsParam_Paper tooLong;
    tooLong.Initialize(1523, 100, 10, 10, 10, 10);
    EXPECT_FALSE(w->Operation_SetupPaper(tooLong, true, true));
    TFormZvk4Main::SetupPaperHook = [&](TrecZvk4DocOptionsParam_Paper& P)
    {
        P = tooLong;
        return true;
    };
    EXPECT_FALSE(w->Operation_SetupPaper());
    TFormZvk4Main::SetupPaperHook = nullptr;
    EXPECT_EQ(Text(w), before);
    EXPECT_EQ(Steps(w), steps);
    TrecZvk4DocOptionsParam_Paper strip;
    strip.InitializeToFangAn(2);
    EXPECT_TRUE(w->Operation_SetupPaper(strip, true, true));
    EXPECT_EQ(DocOptions_Current().Param_Paper.Width, 1500.0f);
}

// Blank: the B5 paper and the typed title go into the empty document, which is modified and
// has one undo snapshot; without a title edit it is not modified.
TEST_F(PaperAndNewFileWindowTest, NewBlankDocumentTakesPaperAndTitle)
{
    TFormZvk4Main* w = OpenSong();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(RunDialog([w] { return w->Operation_NewFile(); },
                          [](TDialogDriver& D)
                          {
                              EXPECT_EQ(D.Caption(), QStringLiteral("新建文档"));
                              BlankB5WithTitle(D, QStringLiteral("春晓"));
                          }));
    EXPECT_TRUE(w->FileNameOpened().isEmpty());
    EXPECT_EQ(Section(w, QStringLiteral(".Options")),
              Golden(QStringLiteral("new_blank_b5.options"), Section(w, QStringLiteral(".Options"))));
    EXPECT_EQ(Section(w, QStringLiteral(".Title")),
              Golden(QStringLiteral("new_blank_b5.title"), Section(w, QStringLiteral(".Title"))));
    EXPECT_EQ(DocOptions_Current().Param_Paper.Width, 176.0f);
    EXPECT_EQ(Voice(w), QStringLiteral(" $ "));
    EXPECT_TRUE(Modified(w));
    EXPECT_EQ(Steps(w), 1);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();

    // The default paper and title: not modified.
    TFormZvk4Main::QuerySaveHook = [] { return 7; };
    ASSERT_TRUE(NewBlankDocument(w));
    EXPECT_FALSE(Modified(w));
    EXPECT_EQ(Section(w, QStringLiteral(".Options")), QStringList());
    EXPECT_EQ(Steps(w), 1);
}

// From a template: its whole text as a new untitled, modified document.
TEST_F(PaperAndNewFileWindowTest, NewDocumentFromTheDefaultTemplate)
{
    const QStringList templ = {QStringLiteral(".Options"),   QStringLiteral("Paper = 100, 178, 10, 10, 10, 10"),
                               QString(),                    QStringLiteral(".Title"),
                               QStringLiteral("Title = 标题"), QString(),
                               QStringLiteral(".Voice"),     QStringLiteral("1 2 3 4 | $"),
                               QString()};
    ASSERT_FALSE(WriteDoc(GetTemplateFileName(QStringLiteral("手机")), templ).isEmpty());
    // The window reads the options file at its start.
    ApplicationOptions_Current().General.DefaultTemplate = QStringLiteral("手机");
    ASSERT_TRUE(ApplicationOptions_Current().SaveToFile());
    TFormZvk4Main* w = OpenSong();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(RunDialog([w] { return w->Operation_NewFile(); },
                          [](TDialogDriver& D)
                          {
                              EXPECT_TRUE(D.Find<QRadioButton>(QStringLiteral("rbTemplate"))->isChecked());
                              EXPECT_EQ(D.Text(QStringLiteral("cbbTemplateFiles")), QStringLiteral("手机"));
                              D.PressEnter();
                          }));
    EXPECT_EQ(Text(w).split(QLatin1Char('\r')).mid(1, templ.size()), templ);
    EXPECT_EQ(DocOptions_Current().Param_Paper.Width, 100.0f);
    EXPECT_TRUE(w->FileNameOpened().isEmpty());
    EXPECT_TRUE(Modified(w));
    EXPECT_EQ(Steps(w), 1);
}

// From another document: its settings stay, its content goes.
TEST_F(PaperAndNewFileWindowTest, NewDocumentFromAnotherDocumentKeepsItsSettings)
{
    QStringList lines = cSong;
    lines[1] = QStringLiteral("Paper = 297, 210, 15, 15, 15, 15");
    lines[3] = QStringLiteral("Lyric = Arial, 4.5, [B]");
    const QString other = WriteDoc(FDir.filePath(QStringLiteral("other.zvkabc")), lines);
    ASSERT_FALSE(other.isEmpty());
    TFormZvk4Main* w = OpenSong();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(RunDialog([w] { return w->Operation_NewFile(); },
                          [&](TDialogDriver& D)
                          {
                              D.SetChecked(QStringLiteral("rbAnotherFile"), true);
                              D.SetText(QStringLiteral("ledAnotherFile"), other);
                              D.PressEnter();
                          }));
    EXPECT_EQ(Section(w, QStringLiteral(".Options")), QStringList{lines[1]});
    EXPECT_EQ(Section(w, QStringLiteral(".Fonts")), QStringList{lines[3]});
    EXPECT_FALSE(Text(w).contains(QStringLiteral("送别")));
    EXPECT_FALSE(Text(w).contains(QStringLiteral("5 3_")));
    EXPECT_EQ(DocOptions_Current().Param_Paper.Width, 297.0f);
    EXPECT_TRUE(w->FileNameOpened().isEmpty());
    EXPECT_TRUE(Modified(w));
}

// Cancel, and a source gone after OK: the text byte-identical, the undo ring as it was.
TEST_F(PaperAndNewFileWindowTest, CancelOrAVanishedSourceChangesNothing)
{
    TFormZvk4Main* w = OpenSong();
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    const QString file = w->FileNameOpened();
    EXPECT_FALSE(RunDialog([w] { return w->Operation_NewFile(); },
                           [](TDialogDriver& D)
                           {
                               D.Click(QStringLiteral("btnOtherSettings"));
                               D.PressEsc();
                           }));
    EXPECT_EQ(Text(w), before);
    EXPECT_EQ(Steps(w), steps);
    EXPECT_EQ(w->FileNameOpened(), file);

    for (int choice : {1, 2})
    {
        SCOPED_TRACE(choice);
        TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_NewFile>(
            QStringLiteral("TZvk4FormNewFile"),
            [&](TrecZvk4FormInfo_NewFile& I)
            {
                I.Choice = choice;
                I.Template_FileName = GetTemplateFileName(QStringLiteral("gone"));
                I.Another_FileName = FDir.filePath(QStringLiteral("gone.zvkabc"));
                return true;
            });
        EXPECT_FALSE(w->Operation_NewFile());
        EXPECT_EQ(Text(w), before);
        EXPECT_EQ(Steps(w), steps);
        EXPECT_EQ(w->FileNameOpened(), file);
    }
}

// 文件 → 新建… → blank, B5, a title typed, OK: the window shows the new B5 page with its title.
TEST_F(PaperAndNewFileWindowTest, DISABLED_NewBlankB5OnScreen)
{
    TFormZvk4Main* w = OpenSong();
    ASSERT_NE(w, nullptr);
    QAction* action = nullptr;
    for (QAction* a : w->findChildren<QAction*>())
        if (a->objectName() == QStringLiteral("mnuNewFile"))
            action = a;
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QStringLiteral("新建…"));
    RunDialog([&] { action->trigger(); return true; },
              [](TDialogDriver& D) { BlankB5WithTitle(D, QStringLiteral("春晓")); });
    ASSERT_EQ(DocOptions_Current().Param_Paper.Width, 176.0f);
    // Zoomed out so the whole page shows.
    for (int i = 0; i < 3; ++i)
        w->Operation_ZoomAtCenter(true, false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QTest::qWait(300);
    const QImage shot = w->screen()->grabWindow(w->winId()).toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QDir(ArtifactsDir()).filePath(QStringLiteral("NewFile_BlankB5.png"))));
}

TEST_F(PaperAndNewFileWindowTest, NewBlankB5ShownOnAnXScreen)
{
    // The windows of the tests before left the working folder in a folder now removed.
    ASSERT_TRUE(QDir::setCurrent(cStartFolder));
    const TrecXScreenRun run =
        RunDisabledTestOnXScreen(QStringLiteral("PaperAndNewFileWindowTest.DISABLED_NewBlankB5OnScreen"),
                                 ArtifactsDir(), 120000);
    ASSERT_TRUE(run.bServerUp) << run.Output.toStdString();
    EXPECT_TRUE(run.bPassed) << run.Output.toStdString();
}
