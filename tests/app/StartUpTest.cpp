/*
 * Each test starts the real main window inside the test process and checks what it opened, said
 * and wrote. Start resets the in-memory options and the message list, creates the window and runs
 * its first activation; CloseAndEnd then closes it normally and drops it. Since the memory is
 * reset between starts, whatever a later start remembers must have come from the disk, which lets
 * one process stand for several runs. Program folders, the text path switch and the environment
 * are process-wide, so tests that change them put them back. The full-disk case is a disabled test
 * that another test runs in a mount namespace of its own.
 */
#include "app/TFormZvk4Main.h"
#include "app/ZvkCommandLineFile.h"
#include "tests/app/MainWindowFixture.h"
#include "dialogs/TZvk4FormViewAutoSaveFiles.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/ZvkABCDocumentText.h"
#include "foundation/TQXGDIPlusTest.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/ZvkOptionsRoutines.h"
#include "foundation/ZvkProgramFolders.h"
#include "io/TZvk4AutoSave.h"
#include "model/TZvk4SimpleBuffer.h"
#include "tests/support/FifoProbe.h"
#include "tests/support/MountNamespace.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <cstdio>

// gtest finds PrintTo by argument-dependent lookup, so it must stand in QString's own namespace,
// the global one, and not in the unnamed namespace below. Failed comparisons then show the text
// itself.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

const QString cFirstRunMessage = QStringLiteral("发现这是您第一次运行本软件");

bool WriteBytes(const QString& AFileName, const QByteArray& ABytes)
{
    // WriteOnly truncates, so an existing file is replaced. The result is false for a file that
    // does not open as well as for a short write.
    QFile f(AFileName);
    return f.open(QIODevice::WriteOnly) && f.write(ABytes) == ABytes.size();
}

QByteArray ReadBytes(const QString& AFileName)
{
    // A file that cannot be opened gives the same empty array as an empty file. A caller that
    // compares contents has to know that one side holds something.
    QFile f(AFileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString WriteSong(const QString& AFileName)
{
    // The smallest song the tests need: a title and one voice. The note line "1 2 3 4 |" is also
    // the text by which the command line test recognises that this song's contents reached the
    // editor.
    const QStringList lines{ABC_StandardFirstLine(), QString(), QStringLiteral(".Title"), QStringLiteral("Title = T"),
                            QString(), QStringLiteral(".Voice"), QStringLiteral("1 2 3 4 |"), QString()};
    // A failed write is recorded but does not stop the test, and the name is returned all the
    // same, so that the call can be used as an expression.
    EXPECT_TRUE(WriteBytes(AFileName, ABC_EncodeFileLines(lines)));
    return AFileName;
}

// A new user's start: no options file, the demo songs beside the program. Starts run the first
// activation; the save question and the autosave list are answered by the test.
class StartUpTest : public TMainWindowFixture
{
protected:
    void SetUp() override
    {
        // The base goes first because the options file must already exist: its removal is
        // asserted, and its absence is what makes the next start a first one.
        TMainWindowFixture::SetUp();
        ASSERT_TRUE(QFile::remove(TrecZvk4ApplicationOptions::OptionsFileName()));
        ShipDemoSongs();
        AnswerSaveQuestionAndAutoSaveList();
    }

    // Each start begins with default options in memory, as a new process does.
    TFormZvk4Main* Start(const QStringList& AArgs = {})
    {
        // The current options belong to the process, not to the window. Without this reset a
        // second start would still see the values of the first, and a test of saved options could
        // pass without the file being read.
        ApplicationOptions_Current().SetToDefault();
        Messages.clear();
        TFormZvk4Main* w = Create(AArgs);
        w->FormActivate();
        return w;
    }

    // A normal close; the window is gone afterwards.
    bool CloseAndEnd(TFormZvk4Main* w)
    {
        // The answer is taken before the windows are dropped, and they are dropped even if the
        // close was refused. The caller's pointer must not be used afterwards; the tests assign it
        // anew from the next Start.
        const bool closed = w->close();
        Windows.clear();
        return closed;
    }

    bool FirstRunMessageShown() const
    {
        // Only the beginning is compared, so the rest of the message can change without touching
        // the tests. Messages covers the latest start alone, as Start clears it.
        for (const QString& m : Messages)
            if (m.startsWith(cFirstRunMessage))
                return true;
        return false;
    }

};

TEST_F(StartUpTest, FirstStartOpensTheDemoAndASecondStartAfterANormalCloseANewDocument)
{
    TFormZvk4Main* w = Start();
    ASSERT_TRUE(w->FormCreateSucceeded());
    EXPECT_EQ(w->FileNameOpened(), DemoSongs_GetFileName(0));
    EXPECT_GT(w->GetSimpleBuffer()->Basic_GetCount(), 0);
    EXPECT_TRUE(FirstRunMessageShown());
    ASSERT_TRUE(CloseAndEnd(w));
    EXPECT_TRUE(QFileInfo::exists(TrecZvk4ApplicationOptions::OptionsFileName())) << "a normal close saves the options";

    // The second start differs from the first by the options file that the normal close left on
    // disk. ListsOffered is not reset by Start, so zero here covers both starts.
    w = Start();
    EXPECT_TRUE(w->FileNameOpened().isEmpty());
    EXPECT_FALSE(FirstRunMessageShown()) << Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ListsOffered, 0);
}

TEST_F(StartUpTest, AFileNamedOnTheFirstStartOpensWithoutThePracticePieceMessage)
{
    // The options file is still missing, so this is a first run too; only the named file keeps the
    // demo and its message away.
    const QString song = WriteSong(FDir.filePath(QStringLiteral("song.zvkabc")));
    TFormZvk4Main* w = Start({song});
    EXPECT_EQ(w->FileNameOpened(), song);
    EXPECT_FALSE(FirstRunMessageShown());
}

TEST_F(StartUpTest, TheWindowComesBackWhereItWasClosed)
{
    TFormZvk4Main* w = Start();
    w->move(30, 40);
    w->resize(640, 420);
    ASSERT_TRUE(CloseAndEnd(w));
    // A separate record is loaded from the file, so these checks see what was written and not what
    // the program still holds in memory.
    TrecZvk4ApplicationOptions saved;
    ASSERT_TRUE(saved.LoadFromFile());
    const TrecZvk4ApplicationOptions_LastStatus_MainForm& state = saved.General.LastWindowsState.LastStatus_MainForm;
    EXPECT_EQ(state.Pos.X, 30);
    EXPECT_EQ(state.Pos.Y, 40);
    EXPECT_EQ(state.cx, 640);
    EXPECT_EQ(state.cy, 420);
    EXPECT_TRUE(state.bShowPanel) << "the side panel's fields keep the values loaded";

    w = Start();
    EXPECT_EQ(w->pos(), QPoint(30, 40));
    EXPECT_EQ(w->size(), QSize(640, 420));
}

TEST_F(StartUpTest, TheOptionsTextPathSwitchBecomesTheProgramsSwitch)
{
    for (const bool value : {true, false})
    {
        TrecZvk4ApplicationOptions options;
        options.bUseGDIWhenCreateTextPath = value;
        ASSERT_TRUE(options.SaveToFile());
        // The switch is first set to the opposite value, so that it can only match if the start
        // changed it. For true: the file holds true, the switch is set to false, and after the
        // start it must be true.
        gUseGDIWhenCreateTextPath = !value;
        Start();
        EXPECT_EQ(gUseGDIWhenCreateTextPath, value);
        // The window is dropped without a close, so the instance marker is removed by hand before
        // the next pass.
        Windows.clear();
        ZvkInstanceMarker_Delete();
    }
    // The switch outlives this test, so it is put back for those that follow.
    gUseGDIWhenCreateTextPath = false;
}

TEST_F(StartUpTest, ExitInTheFileMenuClosesThroughTheSaveQuestion)
{
    TFormZvk4Main* w = Start();
    w->show();
    QApplication::processEvents();
    const QList<QAction*> items = w->FileMenu()->actions();
    ASSERT_FALSE(items.isEmpty());
    QAction* exitItem = items.last();
    EXPECT_EQ(exitItem->objectName(), QStringLiteral("mnuExit"));
    EXPECT_EQ(exitItem->text(), QStringLiteral("退出"));
    ASSERT_GE(items.size(), 2);
    EXPECT_TRUE(items.at(items.size() - 2)->isSeparator());

    QTextCursor cursor(w->ABCSynRichEdit()->Document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("// typed"));
    // The counts below depend on a document with unsaved changes, so this is made sure of before
    // leaving.
    ASSERT_TRUE(w->ABCSynRichEdit()->MyModified);

    Answer = 2; // cancel
    exitItem->trigger();
    EXPECT_EQ(QuestionsAsked, 1);
    EXPECT_TRUE(w->isVisible());
    Answer = 7; // do not save
    exitItem->trigger();
    // QuestionsAsked adds up: the cancelled exit made it 1, and the second exit must ask again to
    // make it 2.
    EXPECT_EQ(QuestionsAsked, 2);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(AbnormalExitMarker_Exists()) << "a normal end";
}

// An installed program whose folder the user cannot write: everything written goes below the
// user's data folder, which the first start makes.
class ReadOnlyInstallTest : public StartUpTest
{
protected:
    void SetUp() override
    {
        // The base prepares the folder and the demo songs before the program folder moves to
        // "bin". That folder is made here and left empty, so that whatever is written into it
        // later can be noticed.
        StartUpTest::SetUp();
        FOldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", FDir.filePath(QStringLiteral("data")).toUtf8());
        FProgram = FDir.filePath(QStringLiteral("bin"));
        ASSERT_TRUE(QDir().mkpath(FProgram));
        SetProgramFolder(FProgram, true);
    }

    void TearDown() override
    {
        StartUpTest::TearDown();
        // An unset variable and an empty one both read as empty, and both are restored as unset.
        if (FOldDataHome.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", FOldDataHome);
    }

    // The value before SetUp changed it; the environment is shared by all tests in the process.
    QByteArray FOldDataHome;
    QString FProgram;
};

TEST_F(ReadOnlyInstallTest, ANewUserStartsKeepsTheOptionsAndRecoversIntoTheDataFolder)
{
    TFormZvk4Main* w = Start();
    ASSERT_TRUE(w->FormCreateSucceeded()) << Messages.join(QLatin1Char('|')).toStdString();
    const QString root = GetDataRootFolder();
    EXPECT_TRUE(root.startsWith(FDir.filePath(QStringLiteral("data/")))) << root.toStdString();
    EXPECT_TRUE(QFileInfo(GetUserDocFolder_Zvkabc()).isDir());
    ASSERT_TRUE(CloseAndEnd(w));
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("ZvkOptions.cfg")));

    // The last run ended abnormally and left a copy of "Song".
    ASSERT_TRUE(ForceAutoSaveFolder());
    // The autosave folder has to exist by now, since writing a file does not create its folder.
    // The marker follows the normal close above and precedes the next start, which then takes the
    // last run for an abnormal end and offers the list once.
    const QString copy = AutoSaveFileName_Make(QStringLiteral("Song"), 3);
    WriteSong(copy);
    AbnormalExitMarker_Create();
    w = Start();
    EXPECT_EQ(ListsOffered, 1);
    const QString recovered = w->FileNameOpened();
    // absolutePath() ends without a slash while the document folder's name has one, hence the
    // added character.
    EXPECT_EQ(QFileInfo(recovered).absolutePath() + QLatin1Char('/'), GetUserDocFolder_Zvkabc());
    EXPECT_EQ(ReadBytes(recovered), ReadBytes(copy));
    ASSERT_TRUE(CloseAndEnd(w));

    // Hidden entries are included, so a dot file left in the program folder fails the test too.
    EXPECT_TRUE(QDir(FProgram).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
        << "nothing is written into the program folder";
}

// A name given on the command line that opens nothing says which and why; a document whose
// name is in another encoding still opens. Names reach the window as the program decodes them.
TEST_F(StartUpTest, ACommandLineFileThatCannotBeOpenedIsToldByName)
{
    const QByteArray folder = QFile::encodeName(FDir.path()) + '/';
    const QString song = WriteSong(FDir.filePath(QStringLiteral("song.zvkabc")));
    const QByteArray songBytes = ReadBytes(song);
    ASSERT_FALSE(songBytes.isEmpty());
    const QByteArray latin1Name = folder + "caf\xe9.zvkabc";
    {
        // No QString names this file: it is written through its bytes.
        FILE* f = std::fopen(latin1Name.constData(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(songBytes.constData(), 1, size_t(songBytes.size()), f), size_t(songBytes.size()));
        std::fclose(f);
    }
    ASSERT_TRUE(QDir().mkpath(FDir.filePath(QStringLiteral("folder.zvkabc"))));
    // Opening a FIFO for reading normally waits for a writer, so the program has to recognise it
    // before reading it like a document.
    ASSERT_TRUE(MakeFifo(FDir.filePath(QStringLiteral("pipe.zvkabc"))));
    const QString shownFolder = FDir.path() + QLatin1Char('/');

    struct Case
    {
        const char* Name;
        QByteArray Bytes;
        QString Message; // empty: nothing said
        bool bOpened;    // the song's notes are in the window
        bool bTitled;    // and it is the open file
    };
    const Case cases[] = {
        {"not UTF-8 and missing", folder + "gone\xe9.zvkabc",
         QStringLiteral("文件不存在：") + shownFolder + QStringLiteral("gone\uFFFD.zvkabc"), false, false},
        {"missing", folder + "gone.zvkabc", QStringLiteral("文件不存在：") + shownFolder + QStringLiteral("gone.zvkabc"),
         false, false},
        {"folder", folder + "folder.zvkabc",
         QStringLiteral("无法打开文件：") + shownFolder + QStringLiteral("folder.zvkabc\r\n\r\n这是一个文件夹，不是文件。"),
         false, false},
        {"FIFO", folder + "pipe.zvkabc",
         QStringLiteral("无法打开文件：") + shownFolder + QStringLiteral("pipe.zvkabc\r\n\r\n这不是普通文件。"), false,
         false},
        {"Latin-1 name", latin1Name,
         QStringLiteral("文件名含有无法识别的字符：") + shownFolder +
             QStringLiteral("caf\uFFFD.zvkabc\r\n\r\n已经将此文件的内容作为新文档打开，请用“另存为”保存。"),
         true, false},
        {"UTF-8 name", QFile::encodeName(song), QString(), true, true},
    };
    for (const Case& c : cases)
    {
        TFormZvk4Main* w = Start({CommandLine_DecodeName(c.Bytes)});
        ASSERT_TRUE(w->FormCreateSucceeded()) << c.Name;
        const QStringList said = c.Message.isEmpty() ? QStringList() : QStringList({c.Message});
        // The whole list is compared, so a second message fails a case just as a missing one does.
        EXPECT_EQ(Messages, said) << c.Name;
        EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText().contains(QStringLiteral("1 2 3 4 |")), c.bOpened) << c.Name;
        EXPECT_EQ(w->FileNameOpened(), c.bTitled ? song : QString()) << c.Name;
        Windows.clear();
        ZvkInstanceMarker_Delete();
    }
    EXPECT_EQ(ReadBytes(song), songBytes);
}

// A data root on a full disk, made by the test below in a mount namespace of its own: the
// program starts with a warning and opens the document it was given.
TEST_F(StartUpTest, DISABLED_AFullDataDiskStartsWithAWarning)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    // The song lies outside the data root, because the mount below hides everything that was in
    // that folder.
    const QString song = WriteSong(elsewhere.filePath(QStringLiteral("song.zvkabc")));
    ApplicationOptions_Current().SetToDefault();
    ASSERT_TRUE(ApplicationOptions_Current().SaveToFile());
    // The options are read before the mount hides them and written back before the disk is filled,
    // when there is still room. With an options file present this is not a first run, and the disk
    // warning can be the first message.
    const QByteArray optionsBytes = ReadBytes(TrecZvk4ApplicationOptions::OptionsFileName());
    QString error;
    ASSERT_TRUE(MountTmpfs(FDir.path(), "size=64k", error)) << error.toStdString();
    ASSERT_TRUE(WriteBytes(TrecZvk4ApplicationOptions::OptionsFileName(), optionsBytes));
    ASSERT_TRUE(FillUp(FDir.path()));

    TFormZvk4Main* w = Start({song});
    ASSERT_TRUE(w->FormCreateSucceeded()) << Messages.join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(Messages.isEmpty());
    EXPECT_EQ(Messages.first(), TFormZvk4Main::DataRootFullMessage(GetDataRootFolder()));
    EXPECT_EQ(Messages.first(), QStringLiteral("数据文件夹所在磁盘空间已满，自动保存和选项将无法写入。\r\n\r\n") +
                                    GetDataRootFolder());
    EXPECT_EQ(GetDataRootFolder(), FDir.path() + QLatin1Char('/'));
    EXPECT_EQ(w->FileNameOpened(), song);
    EXPECT_GT(w->GetSimpleBuffer()->Basic_GetCount(), 0);
    EXPECT_TRUE(CloseAndEnd(w));
}

TEST(FullDataDiskTest, TheProgramStartsWithAWarningInsteadOfQuitting)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const TrecMountNamespaceRun run = RunTestInOwnMountNamespace(
        QStringLiteral("StartUpTest.DISABLED_AFullDataDiskStartsWithAWarning"), QProcessEnvironment(), dir.path());
    // A system that does not allow such a namespace skips the test; only a run that took place can
    // fail it.
    if (!run.bAvailable)
        GTEST_SKIP() << "no mount namespace of the test's own: " << run.Output.toStdString();
    EXPECT_TRUE(run.bPassed) << run.Output.toStdString();
}

TEST(ShippedFilesTest, TheBuildCopiesTheDemoSongsBesideTheProgram)
{
    const QDir source(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo"));
    const QDir shipped(QStringLiteral(SOVERSE_PROGRAM_DIR "/demo"));
    const QStringList names = source.entryList({QStringLiteral("*.zvkabc")}, QDir::Files);
    // With no names the loop would check nothing and pass. A song missing from the shipped folder
    // reads as empty and so differs from its source.
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names)
        EXPECT_EQ(ReadBytes(shipped.filePath(name)), ReadBytes(source.filePath(name))) << name.toStdString();
}

} // namespace
