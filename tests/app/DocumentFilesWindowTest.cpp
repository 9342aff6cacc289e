/*
 * Tests how the main window handles document files: opening, saving, autosave copies, the
 * recent-files menu, recovery after an abnormal end, demo songs, clipboard files and start-up
 * notices, as well as waiting for another program. The tests work on copies of fixture files in a
 * test folder, and message texts, dialog titles and questions are collected by the fixture instead
 * of being shown. DialogAnswer and Answer decide how the file dialogs and the save question are
 * answered, so they must be set before the command that asks. File contents are compared as raw
 * bytes where encoding and line ends matter, and as text elsewhere. Tests that start the program
 * several times remove the window and the instance marker in between.
 */
#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"
#include "app/ZvkInstanceMarker.h"
#include "tests/support/DialogDriver.h"
#include "dialogs/TZvk4FormViewAutoSaveFiles.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4UndoRedoBuffer.h"
#include "document/ZvkEditorClock.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/ZvkOptionsRoutines.h"
#include "foundation/ZvkProgramFolders.h"
#include "io/TZvk4AutoSave.h"
#include "io/TZvk4RecentFilesList.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

// GoogleTest looks for this function through the argument's type, so it must be in the global
// namespace where QString is declared, not in the unnamed one below. With it a failed comparison
// prints readable text.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

// Ends with a slash, so fixture paths are appended without one. The macro has to be a string
// literal because it is joined to the slash at compile time.
const QString cData = QStringLiteral(SOVERSE_TEST_DATA_DIR "/");

// Gives an empty array both for an empty file and for one that cannot be opened.
QByteArray ReadBytes(const QString& AFileName)
{
    QFile f(AFileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The text of a UTF-16LE file after its byte-order mark.
QString FileText(const QString& AFileName)
{
    const QByteArray bytes = ReadBytes(AFileName);
    // Without this guard a file of fewer than two bytes would give a negative length below.
    if (bytes.size() < 2)
        return QString();
    // The length is in 16-bit units: a file of 12 bytes has 10 after the mark and gives 5 units.
    // The mark is skipped, not checked, so callers pass files known to be UTF-16LE.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
}

// Replaces an existing file. It reports success only if the number of bytes taken equals the
// number given, and a file that does not open is never written to.
bool WriteBytes(const QString& AFileName, const QByteArray& ABytes)
{
    QFile f(AFileName);
    return f.open(QIODevice::WriteOnly) && f.write(ABytes) == ABytes.size();
}

// A main window in its own program folder; messages, the save question, the autosave list
// and the file dialogs are answered by the test.
class DocumentFilesWindowTest : public TMainWindowFixture
{
protected:
    // The base fixture is set up first; the ready-made answers for the save question and the
    // autosave list are added on top, so a test can still replace them in its own body.
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        AnswerSaveQuestionAndAutoSaveList();
    }

    // Creates the window and then runs its activation step by hand. When it returns, a document
    // named in AArgs is open and, after an abnormal end, the autosave list has been offered, which
    // the recovery tests rely on.
    TFormZvk4Main* Open(const QStringList& AArgs = {})
    {
        TFormZvk4Main* w = Create(AArgs);
        w->FormActivate();
        return w;
    }

    // What an abnormal end leaves: the marker and an hour-old autosaved copy of "Song" (ALost).
    void LeaveLastRunsCopy(QString& ALost)
    {
        // The ASSERT macros return from the function they stand in and need it to be void. That is
        // why the name goes out through ALost, and why callers test HasFatalFailure() before going
        // on.
        ASSERT_TRUE(ForceAutoSaveFolder());
        ALost = AutoSaveFileName_Make(QStringLiteral("Song"), 3);
        QFile f(ALost);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ReadBytes(cData + QStringLiteral("appfiles/song.zvkabc")));
        // The buffered data must reach the file before its time is set, since a later write would
        // give it the present time again. The time is set while the file is still open because
        // QFile requires that.
        f.flush();
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        f.close();
        AbnormalExitMarker_Create();
    }

    // A copy of a fixture in the test folder.
    QString Fixture(const QString& AFixture, const QString& AName)
    {
        const QString file = FDir.filePath(AName);
        // QFile::copy refuses to overwrite, so a copy left by an earlier case is removed first.
        // This also gives a case a fresh file when the one before saved into it.
        QFile::remove(file);
        EXPECT_TRUE(QFile::copy(cData + AFixture, file));
        // copy() takes over the permissions of the source. Setting them here keeps the copy
        // writable even if the fixture itself is read-only, as the saving tests need.
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return file;
    }

    // Text typed into the document from outside the window's commands.
    static void Type(TFormZvk4Main* w, const QString& AText)
    {
        // Inserts through a cursor on the document, at its end, so the text counts as a change and
        // sets the modified flag without a window command taking part.
        QTextCursor cursor(w->ABCSynRichEdit()->Document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(AText);
    }

};

TEST_F(DocumentFilesWindowTest, OpenThroughTheCommandThenSaveKeepsTheBytes)
{
    TFormZvk4Main* w = Open();
    const QString file = Fixture(QStringLiteral("appfiles/song.zvkabc"), QStringLiteral("song.zvkabc"));
    const QByteArray original = ReadBytes(file);
    // The later byte comparison is meant for a file with a UTF-16LE byte-order mark, so the
    // fixture is checked for one first.
    ASSERT_TRUE(original.startsWith("\xFF\xFE"));

    // An empty file name makes the command ask with the file dialog, which is answered with this
    // path. The list of titles below shows that it asked exactly once.
    DialogAnswer = file;
    ASSERT_TRUE(w->Operation_OpenFile(QString()));
    EXPECT_EQ(DialogTitles, QStringList{QStringLiteral("打开文档")});
    EXPECT_EQ(w->FileNameOpened(), file);
    EXPECT_FALSE(w->ABCSynRichEdit()->MyModified);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(References_Current().FileLocationInfo.Path_Zvkabc, FDir.path() + QLatin1Char('/'));
    // An opened file has its autosave copy at once, and stands in the recent files.
    EXPECT_EQ(GetAutoSaveFiles().size(), 1);
    ASSERT_FALSE(w->RecentFilesMenu()->actions().isEmpty());
    // "1#: name  -->  time  -->  folder", shown as written.
    EXPECT_EQ(w->RecentFilesMenu()->actions().first()->iconText(),
              QStringLiteral("1#: %1  -->  刚刚  -->  %2/").arg(QFileInfo(file).fileName(), QFileInfo(file).absolutePath()));
    EXPECT_TRUE(w->RecentFilesMenu()->actions().first()->isChecked());

    // The file is deleted before saving, so the bytes compared afterwards can only have been
    // written by the save. A save that skipped an unmodified text would leave no file at all.
    ASSERT_TRUE(QFile::remove(file));
    bool saved = false;
    ASSERT_TRUE(w->Operation_SaveFile(saved));
    EXPECT_TRUE(saved);
    EXPECT_EQ(ReadBytes(file), original) << "UTF-16LE with BOM and CR LF, as read";
    EXPECT_EQ(GetAutoSaveFiles().size(), 2) << "saving writes a copy even for an unchanged text";

    // An edit is saved and clears the modified flag.
    Type(w, QStringLiteral("// x"));
    ASSERT_TRUE(w->ABCSynRichEdit()->MyModified);
    ASSERT_TRUE(w->Operation_SaveFile(saved));
    EXPECT_FALSE(w->ABCSynRichEdit()->MyModified);
    // The typed text follows a line break in the song, and in the file that break must be CR LF
    // again.
    EXPECT_TRUE(FileText(file).contains(QStringLiteral("\r\n// x")));
}

// The recent-files menu (which the open button drops down too) as shown: text, check mark and
// enabled state of every item.
QStringList RecentMenus(TFormZvk4Main* w)
{
    // Puts an item into one string, so whole menus can be compared at once. The two flags at the
    // end are 0 or 1: "|1|1" means checked and enabled.
    QStringList items;
    QMenu* menu = w->RecentFilesMenu();
    if (!menu)
        return {};
    for (QAction* action : menu->actions())
        items << QStringLiteral("%1|%2|%3").arg(action->text()).arg(int(action->isChecked())).arg(int(action->isEnabled()));
    return items;
}

TEST_F(DocumentFilesWindowTest, AddingAMissingFileChangesNeitherTheMenusNorTheList)
{
    TFormZvk4Main* w = Open();
    const QString a = Fixture(QStringLiteral("appfiles/song.zvkabc"), QStringLiteral("a.zvkabc"));
    const QString b = Fixture(QStringLiteral("appfiles/song.zvkabc"), QStringLiteral("b.zvkabc"));
    // The file opened last goes to the top, so opening b and then a puts a in first place.
    ASSERT_TRUE(w->OpenListedFile(b));
    ASSERT_TRUE(w->OpenListedFile(a));
    // The open document's entry unmarked (as after a listed file failed to open), and the list
    // file changed since by another program.
    w->RecentFiles_CheckMenuItem(-1);
    const QStringList menus = RecentMenus(w);
    ASSERT_EQ(menus.size(), 2) << menus.join(QLatin1Char('\n')).toStdString();
    const QString c = Fixture(QStringLiteral("appfiles/song.zvkabc"), QStringLiteral("c.zvkabc"));
    // Written through a separate list object, so the file on disk has an entry that the window's
    // menu does not. Adding a missing file must neither bring that entry into the menu nor write
    // over the list file.
    ASSERT_TRUE(TZvk4RecentFilesList(GetDataRootFolder()).Add(c));
    const QString listFile = TZvk4RecentFilesList(GetDataRootFolder()).ListFileName();
    const QByteArray list = ReadBytes(listFile);

    w->RecentFiles_Add(FDir.filePath(QStringLiteral("missing.zvkabc")));
    EXPECT_EQ(RecentMenus(w), menus);
    EXPECT_EQ(ReadBytes(listFile), list);

    // An existing file still goes to the top and is marked when it is the open one.
    w->RecentFiles_Add(a);
    const QStringList after = RecentMenus(w);
    // Still two items: c, added to the file behind the window's back, does not turn up in the
    // menu.
    ASSERT_EQ(after.size(), 2);
    EXPECT_TRUE(after[0].startsWith(QStringLiteral("1#: a.zvkabc")) && after[0].endsWith(QStringLiteral("|1|1")))
        << after[0].toStdString();
}

TEST_F(DocumentFilesWindowTest, LongUnsavedReminderOnTheGeneralTimer)
{
    // The test's own clock in milliseconds. The editor reads it through the function set next, so
    // minutes pass by adding to this variable.
    std::uint32_t now = 1000;
    EditorClock_Set([&now] { return now; });
    // Used as a scope guard: the deleter puts the real clock back however the test ends, also when
    // an ASSERT returns early. The address of now is never freed; it is there because a unique_ptr
    // holding null would not call its deleter.
    const std::unique_ptr<void, void (*)(void*)> restoreClock(&now, [](void*) { EditorClock_Set({}); });
    QList<TZvk4OperationHintType> hints;
    bool bAnswer = false;
    TFormZvk4Main::OperationHintHook = [&](TZvk4OperationHintType AType, const QString&)
    {
        // Notes the hint and returns the current bAnswer. That is captured by reference, so the
        // test can switch from cancel to OK later without a new hook.
        hints << AType;
        return bAnswer;
    };
    const QString file = Fixture(QStringLiteral("appfiles/song.zvkabc"), QStringLiteral("song.zvkabc"));
    TFormZvk4Main* w = Open();
    ASSERT_TRUE(w->OpenListedFile(file));
    w->show();
    // A second window that can take the focus, for the case in which the main window is not the
    // active one.
    QWidget other;
    other.show();
    auto Activate = [&](QWidget* AWindow) {
        AWindow->activateWindow();
        // Activation is handled by the window system and may come late, so the helper waits for it
        // before the timer is run.
        EXPECT_TRUE(QTest::qWaitForWindowActive(AWindow));
    };
    // References to the live settings: what a case assigns here is seen by the next tick. The
    // loop's last case leaves the extraction switch on, so it is turned off again afterwards.
    TrecZvk4ApplicationOptions_General& general = ApplicationOptions_Current().General;
    bool& bExtracting = References_Current().ExtractPartsMethod3Data.bEnable;

    // Each case: a first change at 1000 ms, then one tick after that many seconds.
    struct TCase
    {
        const char* Name;
        bool bOption;
        std::uint32_t Seconds;
        bool bActive;
        bool bExtracting;
        int Hints;
    };
    // The first two cases lie on either side of the 300 s limit. The other three wait 400 s, well
    // beyond it, so that only the named condition can be what holds the reminder back.
    const TCase Cases[] = {
        {"301 s", true, 301, true, false, 1},
        {"299 s", true, 299, true, false, 0},
        {"option off", false, 400, true, false, 0},
        {"another window active", true, 400, false, false, 0},
        {"part extraction by copying", true, 400, true, true, 0},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        hints.clear();
        // Clearing the modified state makes the text typed next a first change again, which starts
        // the waiting time. The clock has to be set back before typing, since the time of the
        // change is taken from it.
        w->ABCSynRichEdit()->MyUpdateModifiedStatus(false);
        now = 1000;
        Type(w, QStringLiteral("// x"));
        general.bWarningWhenLongTimeNoSave = c.bOption;
        bExtracting = c.bExtracting;
        Activate(c.bActive ? static_cast<QWidget*>(w) : &other);
        ASSERT_EQ(w->isActiveWindow(), c.bActive);
        now += c.Seconds * 1000;
        // The timer's handler is called directly, so a tick comes exactly at the chosen time.
        w->tmrGeneralTimer();
        EXPECT_EQ(hints.size(), c.Hints);
        if (c.Hints)
        {
            EXPECT_EQ(hints.first(), ofhtLongTimeNoSave);
        }
    }
    bExtracting = false;
    general.bWarningWhenLongTimeNoSave = true;
    Activate(w);
    const QByteArray original = ReadBytes(file);

    // Cancelled: nothing saved, and no reminder until the next change plus 300 s.
    hints.clear();
    w->ABCSynRichEdit()->MyUpdateModifiedStatus(false);
    now = 1000;
    Type(w, QStringLiteral("// y"));
    now += 301000;
    // The change was made at 1000 and the clock now reads 302000, so 301 s have passed and the
    // hint appears. With bAnswer still false it is cancelled and the file must keep its bytes.
    w->tmrGeneralTimer();
    ASSERT_EQ(hints.size(), 1);
    EXPECT_TRUE(w->ABCSynRichEdit()->MyModified);
    EXPECT_EQ(ReadBytes(file), original);
    now += 3600000;
    // A whole hour later there is still only one hint, because nothing has been typed since it was
    // cancelled.
    w->tmrGeneralTimer();
    EXPECT_EQ(hints.size(), 1);
    Type(w, QStringLiteral(" z"));
    now += 300000;
    // Exactly 300 s after the new change: the limit must be exceeded, not just reached. One more
    // second, added below, brings the second hint.
    w->tmrGeneralTimer();
    EXPECT_EQ(hints.size(), 1);
    // OK saves the document.
    bAnswer = true;
    now += 1000;
    w->tmrGeneralTimer();
    EXPECT_EQ(hints.size(), 2);
    EXPECT_FALSE(w->ABCSynRichEdit()->MyModified);
    EXPECT_TRUE(FileText(file).contains(QStringLiteral("// y z")));
    // The save cleared the modified state, so a further tick has nothing to remind of.
    w->tmrGeneralTimer();
    EXPECT_EQ(hints.size(), 2);
}

TEST_F(DocumentFilesWindowTest, BadHeaderShowsTheTextUntitledAndCtrlSNeverReplacesTheFile)
{
    TFormZvk4Main* w = Open();
    const QString good = Fixture(QStringLiteral("appfiles/song.zvkabc"), QStringLiteral("song.zvkabc"));
    // A good document is opened first, so that its name, caption and check mark are there to be
    // wrongly kept when a bad file follows.
    ASSERT_TRUE(w->Operation_OpenFile(good));
    QAction* save = w->MenuItem(QStringLiteral("mnuSaveFile"));
    ASSERT_NE(save, nullptr);
    // Ties the key to the menu action; triggering the action below therefore stands for pressing
    // Ctrl+S.
    ASSERT_EQ(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));

    // A UTF-16 text and a UTF-8 one (which a save would rewrite as UTF-16), neither a document.
    const QString bad = Fixture(QStringLiteral("richedit/no_stars.zvkabc"), QStringLiteral("bad.zvkabc"));
    const QString utf8 = FDir.filePath(QStringLiteral("notes.zvkabc"));
    ASSERT_TRUE(WriteBytes(utf8, "1 2 3 4 |\n5 6 7 1 |\n"));
    for (const QString& file : {bad, utf8})
    {
        SCOPED_TRACE(file.toStdString());
        Messages.clear();
        DialogTitles.clear();
        const QByteArray original = ReadBytes(file);
        // Returns true although the header is invalid, because the text is shown after all. A file
        // that cannot be read returns false instead.
        ASSERT_TRUE(w->Operation_OpenFile(file));
        ASSERT_EQ(Messages.size(), 1);
        EXPECT_TRUE(Messages.first().startsWith(QStringLiteral("打开文件失败（文件头无效）！")));
        EXPECT_TRUE(w->FileNameOpened().isEmpty()) << "a file that failed its check is no save target";
        EXPECT_FALSE(w->FormCaptionText().contains(QFileInfo(file).fileName()));
        for (QAction* action : w->RecentFilesMenu()->actions())
        {
            EXPECT_FALSE(action->text().contains(QFileInfo(file).fileName())) << action->text().toStdString();
            EXPECT_FALSE(action->isChecked()) << action->text().toStdString();
        }

        // Ctrl+S asks for a name; cancelled, nothing is written.
        DialogAnswer.clear();
        save->trigger();
        EXPECT_EQ(DialogTitles, QStringList{QStringLiteral("文档另存为")});
        EXPECT_EQ(ReadBytes(file), original);
    }
    // The report gives the first bytes; the text is in the editor all the same.
    Messages.clear();
    ASSERT_TRUE(w->Operation_OpenFile(bad));
    ASSERT_EQ(Messages.size(), 1);
    // The message lists the first ten bytes: the byte-order mark ff fe, then two bytes for each of
    // the characters "// j" with which the text begins.
    EXPECT_EQ(Messages.first(), QStringLiteral("打开文件失败（文件头无效）！\r\n\r\n文件名：%1\r\n文件大小：%2字节\r\n"
                                               "文件数据：ff fe 2f 00 2f 00 20 00 6a 00")
                                    .arg(bad)
                                    .arg(QFileInfo(bad).size()));
    EXPECT_TRUE(w->ABCSynRichEdit()->GetLinesText().startsWith(QStringLiteral("// just a text file")));
}

TEST_F(DocumentFilesWindowTest, AFileThatCannotBeReadNeverBecomesCurrent)
{
    TFormZvk4Main* w = Open();
    const QString good = Fixture(QStringLiteral("appfiles/song.zvkabc"), QStringLiteral("song.zvkabc"));
    ASSERT_TRUE(w->Operation_OpenFile(good));
    const QString text = w->ABCSynRichEdit()->GetLinesText();
    // A folder with the document extension exists under its name but has no content to read as a
    // file, so a check for existence alone would not be enough.
    ASSERT_TRUE(QDir(FDir.path()).mkdir(QStringLiteral("folder.zvkabc")));
    // After either failure the name, the text and the recent files must still be those of the good
    // document, so nothing may be taken over before reading has succeeded.
    for (const QString& name : {FDir.filePath(QStringLiteral("missing.zvkabc")), FDir.filePath(QStringLiteral("folder.zvkabc"))})
    {
        EXPECT_FALSE(w->Operation_OpenFile(name)) << name.toStdString();
        EXPECT_EQ(w->FileNameOpened(), good) << name.toStdString();
        EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), text) << name.toStdString();
    }
    EXPECT_EQ(w->RecentFilesMenu()->actions().size(), 1);
}

TEST_F(DocumentFilesWindowTest, ClosingAModifiedDocumentAsksTheSaveQuestion)
{
    struct Case
    {
        const char* Name;
        int Answer;
        bool Closes;
        bool FileHasTyping;
    };
    // The number is the answer to the save question, as the case names tell: 2 cancels, 7 closes
    // without saving, 6 saves first. Only cancelling keeps the window open.
    for (const Case& c : {Case{"cancel", 2, false, false}, Case{"do not save", 7, true, false}, Case{"save", 6, true, true}})
    {
        const QString file = Fixture(QStringLiteral("appfiles/song.zvkabc"), QStringLiteral("song.zvkabc"));
        TFormZvk4Main* w = Open({file});
        ASSERT_EQ(w->FileNameOpened(), file) << c.Name;
        // Counted after opening, since opening a file makes a copy of its own.
        const int copiesBefore = GetAutoSaveFiles().size();

        Type(w, QStringLiteral("// typed"));
        ASSERT_TRUE(w->ABCSynRichEdit()->MyModified) << c.Name;
        Answer = c.Answer;
        QuestionsAsked = 0;
        EXPECT_EQ(w->close(), c.Closes) << c.Name;
        EXPECT_EQ(QuestionsAsked, 1) << c.Name;
        EXPECT_EQ(FileText(file).contains(QStringLiteral("// typed")), c.FileHasTyping) << c.Name;
        if (!c.Closes)
        {
            // A refused close must leave the document as it was: still modified and with the typed
            // text in it.
            EXPECT_TRUE(w->ABCSynRichEdit()->MyModified) << c.Name;
            EXPECT_TRUE(w->ABCSynRichEdit()->GetLinesText().contains(QStringLiteral("// typed"))) << c.Name;
        }
        if (c.Answer == 7)
        {
            // Closing without saving adds exactly one copy, so text thrown away by mistake can be
            // found again among the autosaved files.
            EXPECT_EQ(GetAutoSaveFiles().size(), copiesBefore + 1) << "the discarded text keeps a copy";
        }
        Windows.clear();
        // In the cancelled case no normal close has taken place. A marker left over would make the
        // next start look like one after an abnormal end, so it is removed by hand between the
        // cases.
        ZvkInstanceMarker_Delete();
    }
}

TEST_F(DocumentFilesWindowTest, CancelledQuestionKeepsTheDocumentAndAnUnmodifiedOneAsksNothing)
{
    const QString first = Fixture(QStringLiteral("appfiles/song.zvkabc"), QStringLiteral("first.zvkabc"));
    const QString second = Fixture(QStringLiteral("appfiles/song.zvkabc"), QStringLiteral("second.zvkabc"));
    TFormZvk4Main* w = Open({first});
    ASSERT_TRUE(w->Operation_OpenFile(second));
    // Nothing was changed in the first document, so replacing it asks no question.
    EXPECT_EQ(QuestionsAsked, 0);

    Type(w, QStringLiteral("// typed"));
    Answer = 2;
    EXPECT_FALSE(w->Operation_OpenFile(first));
    EXPECT_FALSE(w->Operation_NewFile());
    // Opening a file and making a new document ask separately, once each. Cancelling the first
    // does not settle the second.
    EXPECT_EQ(QuestionsAsked, 2);
    EXPECT_EQ(w->FileNameOpened(), second);
    EXPECT_TRUE(w->ABCSynRichEdit()->GetLinesText().contains(QStringLiteral("// typed")));
}

TEST_F(DocumentFilesWindowTest, AfterAnAbnormalEndTheRecoveredCopyOpensUnderAFreeName)
{
    // The last run left its marker and an autosave copy of "Song"; a document Song.03 exists.
    ASSERT_TRUE(ForceAutoSaveFolder());
    // The number becomes part of the name as two digits: "Song" with 3 is "Song.03", the same base
    // name as the user's document created below.
    const QString copy = AutoSaveFileName_Make(QStringLiteral("Song"), 3);
    ASSERT_TRUE(WriteBytes(copy, ReadBytes(cData + QStringLiteral("appfiles/song.zvkabc"))));
    const QString userDocs = GetUserDocFolder_Zvkabc();
    ASSERT_TRUE(QDir().mkpath(userDocs));
    const QString existing = userDocs + QStringLiteral("Song.03.zvkabc");
    // Content that is no score, so an overwritten file would be noticed at once.
    ASSERT_TRUE(WriteBytes(existing, QByteArray("keep me")));
    AbnormalExitMarker_Create();
    ASSERT_TRUE(ZvkInstanceMarker_AnyLeftOver());

    TFormZvk4Main* w = Open();
    EXPECT_EQ(ListsOffered, 1);
    EXPECT_EQ(ReadBytes(existing), QByteArray("keep me"));
    // The copy is opened as a new document in the user's folder, under a name not yet taken. Its
    // bytes equal those of the autosaved copy, and it is not marked as modified.
    const QString recovered = w->FileNameOpened();
    EXPECT_EQ(QFileInfo(recovered).absolutePath() + QLatin1Char('/'), userDocs);
    EXPECT_NE(QFileInfo(recovered).fileName(), QStringLiteral("Song.03.zvkabc"));
    EXPECT_EQ(ReadBytes(recovered), ReadBytes(copy));
    EXPECT_FALSE(w->ABCSynRichEdit()->MyModified);
    ASSERT_EQ(Messages.size(), 2);
    EXPECT_TRUE(Messages.first().startsWith(QStringLiteral("发现程序上次运行时异常退出")));
    EXPECT_EQ(Messages.last(), AutoSave_OpenedMessage(recovered));
    EXPECT_TRUE(AbnormalExitMarker_Exists()) << "the marker is written anew for this run";

    // A normal close removes it, and the next start offers nothing.
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(AbnormalExitMarker_Exists());
    Windows.clear();
    Open();
    // The counter runs over both starts, so it staying at 1 means that the second start offered no
    // list.
    EXPECT_EQ(ListsOffered, 1);
}

TEST_F(DocumentFilesWindowTest, AfterAnAbnormalEndTheListStartsWithTheLastRunsCopy)
{
    struct Case
    {
        const char* Name;
        bool bOpen;
    };
    for (const Case& c : {Case{"open the first", true}, Case{"cancel the list", false}})
    {
        // The last run left an hour-old copy of "Song"; this start names another document.
        QString lost;
        LeaveLastRunsCopy(lost);
        // A failed ASSERT in the helper ends only the helper. This stops the test as well, before
        // it works with an incomplete setup.
        ASSERT_FALSE(HasFatalFailure());
        const QString other = Fixture(QStringLiteral("appfiles/song.zvkabc"), QStringLiteral("other.zvkabc"));

        QString firstListed;
        // Replaces the answer installed in SetUp. It fills in the chosen file even when the list
        // is then cancelled, so the window must go by the result and ignore the name.
        TFormZvk4Main::ViewAutoSaveFilesHook = [&](TrecZvk5FormInfo_ViewAutoSaveFiles& AInfo)
        {
            const QList<TrecZvkAutoSaveFileRow> rows = AutoSaveFiles_ListRows();
            firstListed = rows.isEmpty() ? QString() : rows.first().FileName;
            AInfo.FileNameToOpen = firstListed;
            return c.bOpen && !firstListed.isEmpty();
        };
        TFormZvk4Main* w = Open({other});
        // The lost copy has to be the first row even though this start was given another document;
        // no copy of that document may stand ahead of it.
        EXPECT_EQ(firstListed, lost) << c.Name;
        if (c.bOpen)
        {
            EXPECT_EQ(ReadBytes(w->FileNameOpened()), ReadBytes(lost)) << c.Name;
            EXPECT_EQ(QFileInfo(w->FileNameOpened()).absolutePath() + QLatin1Char('/'), GetUserDocFolder_Zvkabc());
        }
        else
        {
            EXPECT_EQ(w->FileNameOpened(), other) << c.Name;
            // Opening still makes a copy after the list was cancelled, as the first one under that
            // name, numbered 1.
            EXPECT_TRUE(QFileInfo::exists(AutoSaveFileName_Make(QStringLiteral("other"), 1)))
                << c.Name << ": the opened document still gets its copy";
        }
        Windows.clear();
        ZvkInstanceMarker_Delete();
        // The next case must find only its own lost copy in the list. The helper creates the
        // folder again when it needs it.
        ASSERT_TRUE(QDir(GetAutoSaveFolder()).removeRecursively());
    }
}

// The same start with the real list: cancelled, the named document opens untouched; its button
// opens the chosen copy.
TEST_F(DocumentFilesWindowTest, AfterAnAbnormalEndTheRealListCancelsOrOpens)
{
    // Without a hook the real list window opens, and it does so during start-up, inside Open().
    TFormZvk4Main::ViewAutoSaveFilesHook = nullptr;
    for (const bool bOpen : {false, true})
    {
        SCOPED_TRACE(bOpen ? "open" : "cancel");
        QString lost;
        LeaveLastRunsCopy(lost);
        ASSERT_FALSE(HasFatalFailure());
        const QString other = Fixture(QStringLiteral("appfiles/song.zvkabc"), QStringLiteral("other.zvkabc"));

        QString firstListed;
        // Set only when Open() has returned, and therefore not to be used in the function that
        // drives the dialog. The check after RunDialog makes sure the start was completed.
        TFormZvk4Main* w = nullptr;
        RunDialog(
            [&] {
                w = Open({other});
                return true;
            },
            [&](TDialogDriver& D) {
                auto* F = D.Form<TZvk4FormViewAutoSaveFiles>();
                // An empty list gives an empty string rather than a null item, and the comparison
                // below then fails cleanly.
                firstListed = F->lbFiles->count() > 0 ? F->lbFiles->item(0)->text() : QString();
                if (bOpen)
                    D.Click(QStringLiteral("打开选中的文件"));
                else
                    D.PressEsc();
            });
        ASSERT_NE(w, nullptr);
        // The list shows the copy by its name and number, without folder or extension.
        EXPECT_EQ(firstListed, QStringLiteral("Song.03"));
        if (bOpen)
            EXPECT_EQ(ReadBytes(w->FileNameOpened()), ReadBytes(lost));
        else
        {
            EXPECT_EQ(w->FileNameOpened(), other);
            // The editor's text has a single CR between lines while the file has CR LF, so the
            // file's text is converted before comparing.
            EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), FileText(other).replace(QStringLiteral("\r\n"), QStringLiteral("\r")));
            EXPECT_FALSE(w->ABCSynRichEdit()->MyModified);
            // Cancelling must leave the named document as if freshly opened, with no recovery step
            // in its undo history.
            EXPECT_FALSE(w->UndoRedoBuffer()->CanUndo());
        }
        Windows.clear();
        ZvkInstanceMarker_Delete();
        ASSERT_TRUE(QDir(GetAutoSaveFolder()).removeRecursively());
    }
}

TEST_F(DocumentFilesWindowTest, TitleNamesBecomeFileNamesWithoutPathCharacters)
{
    // A new document from a template keeps its title; no copy, no recent file.
    const QString templ = FDir.filePath(QStringLiteral("t.zvkabc"));
    // Gives the template a title full of characters that mean something in a path, among them
    // "../", which would otherwise lead out of the target folder.
    const QString text = FileText(cData + QStringLiteral("appfiles/song.zvkabc"))
                             .replace(QStringLiteral("Title = 小星星"), QStringLiteral("Title = ../a/b:c?"));
    // Writes the mark and then the string's 16-bit units as they lie in memory, two bytes each.
    // That gives the UTF-16LE the mark announces on a little-endian machine.
    const QByteArray bytes = QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    ASSERT_TRUE(WriteBytes(templ, bytes));
    TFormZvk4Main* w = Open();
    const int copies = GetAutoSaveFiles().size();
    ASSERT_TRUE(w->HMIControlOperation_NewFileFromTemplate_NoDialog(templ, true));
    EXPECT_TRUE(w->FileNameOpened().isEmpty());
    EXPECT_EQ(GetAutoSaveFiles().size(), copies);
    // An empty list is not an empty menu: it has one disabled entry as a placeholder.
    ASSERT_EQ(w->RecentFilesMenu()->actions().size(), 1);
    EXPECT_EQ(w->RecentFilesMenu()->actions().first()->text(), QStringLiteral("空"));
    EXPECT_FALSE(w->RecentFilesMenu()->actions().first()->isEnabled());
    // From "../a/b:c?" only the letters are left: dots, slashes, colon and question mark are
    // dropped.
    EXPECT_EQ(w->AutoGetFileName(QStringLiteral(".zvkabc")), QStringLiteral("abc.zvkabc"));

    // Save-as proposes the name in the document folder; cancelling saves nothing.
    References_Current().FileLocationInfo.Path_Zvkabc = FDir.path() + QLatin1Char('/');
    QString chosen;
    // Starts as true, so the check for false below shows that the command really sets it when the
    // dialog is cancelled.
    bool saved = true;
    DialogAnswer.clear();
    EXPECT_FALSE(w->Operation_SaveAs(QString(), chosen, saved));
    EXPECT_FALSE(saved);
    ASSERT_EQ(DialogInits.size(), 1);
    // The dialog is offered the folder and the name without an extension.
    EXPECT_EQ(DialogInits.first(), FDir.filePath(QStringLiteral("abc")));

    w->AutoSave_Save(false);
    // The autosaved copy is named from the cleaned title too, since the document has no file name
    // yet.
    EXPECT_TRUE(QFileInfo::exists(AutoSaveFileName_Make(QStringLiteral("abc"), 1)));
}

TEST_F(DocumentFilesWindowTest, DemoSongsAreNeverOverwritten)
{
    // The demo songs have to be in place before the window is created, as the next step opens one
    // by its index.
    ShipDemoSongs();
    TFormZvk4Main* w = Open();
    ASSERT_TRUE(w->OnDemoSongsItemClick(0));
    ASSERT_TRUE(w->IsDemoSong());
    const QString demo = w->FileNameOpened();
    const QByteArray before = ReadBytes(demo);
    Type(w, QStringLiteral("// typed"));

    bool saved = true;
    // Saving a demo song is refused outright, and saved must be set to false although it came in
    // as true.
    EXPECT_FALSE(w->Operation_SaveFile(saved));
    EXPECT_FALSE(saved);
    EXPECT_EQ(Messages.last(), QStringLiteral("禁止保存示范曲谱！\r\n\r\n如有特殊需要，可以改名另存(文件菜单，另存为)。"));

    const QFileInfo fi(demo);
    // The same path with base name and extension in capitals. Saving under it must be refused too,
    // so the comparison with the demo songs has to ignore case.
    DialogAnswer = fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName().toUpper() + QStringLiteral(".ZVKABC");
    QString chosen;
    EXPECT_FALSE(w->Operation_SaveAs(QString(), chosen, saved));
    EXPECT_EQ(Messages.last(), QStringLiteral("保存文档时，禁止覆盖示范曲谱！"));
    EXPECT_EQ(ReadBytes(demo), before);
    // After both refusals the window still belongs to the demo song, with its file unchanged on
    // disk.
    EXPECT_EQ(w->FileNameOpened(), demo);
}

} // namespace

// A paper the reader refuses is told when the file opens and after each compile.
TEST_F(DocumentFilesWindowTest, APaperTooLargeIsToldOnOpeningAndInTheStatusBar)
{
    TFormZvk4Main* w = Open();
    const QString text = QStringLiteral("// ************** ZVK-ABC File Ver 1.0 (for SoVerse v7.30d) **************(SoVerse v5)\r\n"
                                        "\r\n.Options\r\nPaper = 210, 99999\r\n\r\n.Title\r\nKeyAndMeters = {1=C,4/4}\r\n"
                                        "\r\n.Voice\r\n1 1 5 5 | 6 6 5 - |\r\n");
    // Starts with the byte-order mark; the text's 16-bit units follow as raw bytes, as in the
    // template test above.
    QByteArray bytes("\xFF\xFE");
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    const QString file = FDir.filePath(QStringLiteral("tall.zvkabc"));
    ASSERT_TRUE(WriteBytes(file, bytes));
    Messages.clear();
    // The file has a valid header, so it opens and becomes the current document in spite of the
    // refused paper item.
    ASSERT_TRUE(w->Operation_OpenFile(file));
    EXPECT_EQ(w->FileNameOpened(), file);
    ASSERT_EQ(Messages.size(), 1) << Messages.join(QLatin1Char('|')).toStdString();
    // The message must name the refused value as well as 1500, and the status bar shows the same
    // words.
    EXPECT_TRUE(Messages.first().contains(QStringLiteral("99999")));
    EXPECT_TRUE(Messages.first().contains(QStringLiteral("1500")));
    EXPECT_EQ(w->statusBar()->currentMessage(), Messages.first());
    // The refused height is not taken over; the paper keeps the default 297.
    EXPECT_FLOAT_EQ(DocOptions_Current().Param_Paper.Height, 297.0f);
}

TEST_F(DocumentFilesWindowTest, ClipboardFileAndFileLocation)
{
    TFormZvk4Main* w = Open();
    // The name has a space and quotation marks, which must be escaped in a file address and
    // restored again when it is read.
    const QString file = Fixture(QStringLiteral("appfiles/song.zvkabc"), QStringLiteral("clip \"song\".zvkabc"));

    // Text on the clipboard is no document.
    TQXMyUtilsWindows::CopyStringToClipboard(file);
    Messages.clear();
    EXPECT_FALSE(w->Operation_OpenFileFromClipboard());
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Windows剪贴板当中没有zvkabc文件！")});
    EXPECT_TRUE(w->FileNameOpened().isEmpty());

    // A file copied as a file manager does it opens.
    TQXMyUtilsWindows::CopyFileToClipboard(file);
    Messages.clear();
    ASSERT_TRUE(w->Operation_OpenFileFromClipboard());
    EXPECT_EQ(w->FileNameOpened(), file);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();

    // The file manager is asked to show the document.
    QStringList shown;
    // Receives the addresses meant for the file manager, so none is started. It refers to the
    // local list and is therefore removed right after the call.
    TQXMyUtilsWindows::ShowItemsHook = [&shown](const QStringList& AUris) {
        shown << AUris;
        return true;
    };
    EXPECT_TRUE(w->Operation_OpenFileLocation());
    TQXMyUtilsWindows::ShowItemsHook = nullptr;
    ASSERT_EQ(shown.size(), 1);
    // Converted back from the address, the path must equal the original, quotation marks and space
    // included.
    EXPECT_EQ(QUrl(shown.first()).toLocalFile(), file);
}

TEST_F(DocumentFilesWindowTest, FileAssociationGoesToTheUsersDataFolder)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    // Points the user's data folder at a temporary one, so the command does not touch the real
    // file associations.
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    TFormZvk4Main* w = Open();
    QAction* item = w->findChild<QAction*>(QStringLiteral("mnuSetFileAssociate"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_TRUE(QFile::exists(data.filePath(QStringLiteral("applications/soverse-zvkabcfile.desktop"))));
    EXPECT_TRUE(QFile::exists(data.filePath(QStringLiteral("mime/packages/soverse-zvkabcfile.xml"))));
    // The variable belongs to the whole process and is put back for later tests. qgetenv gives an
    // empty value for an unset variable, and in that case it is removed rather than set to
    // nothing.
    if (old.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", old);
}

TEST_F(DocumentFilesWindowTest, StartUpNoticesForFolderNamesAndNumberFormats)
{
    TFormZvk4Main* w = Open();
    Messages.clear();
    // The notice needs both conditions: a Chinese folder name and a Big5 system. Here the name is
    // the one missing, in the next check it is the system, and only the third check has both.
    EXPECT_FALSE(w->ProcessBig5System(TQXMyUtilsWindows::tlOther)) << "an English folder name";
    const QString chinese = FDir.filePath(QStringLiteral("简谱软件"));
    ASSERT_TRUE(QDir().mkpath(chinese));
    SetProgramFolder(chinese);
    EXPECT_FALSE(w->ProcessBig5System(TQXMyUtilsWindows::tlGBChs));
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_TRUE(w->ProcessBig5System(TQXMyUtilsWindows::tlBig5));
    EXPECT_EQ(Messages, QStringList{TFormZvk4Main::Big5SystemNoticeText(GetProgramFolder())});
    // The program folder is global and is set back before the number formats are tested.
    SetProgramFolder(FDir.path());

    Messages.clear();
    // A default-constructed QLocale holds the present default, so this keeps it for restoring
    // after the two trials.
    const QLocale before;
    QLocale::setDefault(QLocale(QStringLiteral("zh_CN")));
    EXPECT_FALSE(w->ProcessSpecialZoneFormat());
    // German numbers have a comma as the decimal sign, unlike Chinese ones, and this setting must
    // bring up the notice. The message list was cleared before the first trial, so one entry means
    // that zh_CN added none.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    EXPECT_TRUE(w->ProcessSpecialZoneFormat());
    QLocale::setDefault(before);
    EXPECT_EQ(Messages, QStringList{QStringLiteral("发现系统的区域格式设置存在问题！\r\n\r\n不要设成意大利语、德语、法语之类。"
                                                   "应当设成中国。\r\n否则很可能会出现一些奇怪的现象.")});
}

TEST_F(DocumentFilesWindowTest, ShareCopiesTheDocumentAsAFile)
{
    TFormZvk4Main* w = Open();
    const QString file = Fixture(QStringLiteral("appfiles/song.zvkabc"), QStringLiteral("share.zvkabc"));
    ASSERT_TRUE(w->Operation_OpenFile(file));
    int kind = 0;
    // Hands out the current value of kind, which the test changes later to choose another way of
    // sharing with the same hook.
    TFormZvk4Main::NetShareHook = [&kind](int& AKind) {
        AKind = kind;
        return true;
    };
    QAction* share = w->findChild<QAction*>(QStringLiteral("mnuNetShare"));
    ASSERT_NE(share, nullptr);
    // Fills the clipboard with something else first, so that the file found there must have been
    // put there by the command.
    TQXMyUtilsWindows::CopyStringToClipboard(QStringLiteral("before"));
    Messages.clear();
    share->trigger();
    EXPECT_EQ(TQXMyUtilsWindows::GetFileNameFromClipboard(), file);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.first().startsWith(QStringLiteral("已经将当前的乐谱文件复制到了剪贴板：\r\n") + file));

    // No recording of the score: nothing is copied.
    kind = 2;
    TQXMyUtilsWindows::CopyStringToClipboard(QStringLiteral("before"));
    Messages.clear();
    share->trigger();
    // The clipboard still has only the plain text, so no file is found on it.
    EXPECT_EQ(TQXMyUtilsWindows::GetFileNameFromClipboard(), QString());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.first().endsWith(QStringLiteral("Zvk录屏-share.mp4"))) << Messages.first().toStdString();
    // The hook refers to the local variable kind, so it must not outlive this test.
    TFormZvk4Main::NetShareHook = nullptr;
}

// While a program runs and its wait handles events, the window refuses commands and closing;
// its cancel button ends the program.
TEST_F(DocumentFilesWindowTest, AWaitRefusesCommandsAndCanBeCancelled)
{
    TFormZvk4Main* w = Open();
    w->show();
    // These start with the opposite of what is expected, so the checks fail if the timer's
    // function never runs.
    bool menusEnabled = true;
    bool closed = true;
    bool cancelShown = false;
    // Fires while RunAndWait below is still waiting, which works only because the wait handles
    // events. The states are noted here and checked afterwards, since by then the window is back
    // to normal.
    QTimer::singleShot(300, [&]() {
        menusEnabled = w->menuBar()->isEnabled();
        closed = w->close();
        cancelShown = w->WaitCancelButton()->isVisible();
        // Must come last: it ends the wait, and the refusal to close can only be seen while the
        // wait is still going on.
        w->WaitCancelButton()->click();
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(TQXMyUtilsWindows::RunAndWait(QStringLiteral("sleep"), {QStringLiteral("30")}));
    // The program would sleep for 30 s, so a return within 10 s shows that the button ended it;
    // the cancelled run reports false.
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_FALSE(menusEnabled);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(cancelShown);
    // After the wait the menus must work again and the button be hidden, and the refused close
    // must not have hidden the window.
    EXPECT_TRUE(w->menuBar()->isEnabled());
    EXPECT_FALSE(w->WaitCancelButton()->isVisible());
    EXPECT_TRUE(w->isVisible());
}
