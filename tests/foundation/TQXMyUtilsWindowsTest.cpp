/*
 * Checks TQXMyUtilsWindows against real files, child processes and the running event loop, with
 * tables for its name, time and conversion helpers. Static hooks stand between the helpers and the
 * desktop: the tests install lambdas that make a file step fail, record messages or answer in
 * place of the browser, the file manager and the user. These hooks are shared by the whole process
 * and capture locals or the fixture, so they must be reset before what they capture is gone. The
 * process tests call standard Unix programs.
 */
#include "foundation/TQXMyUtilsWindows.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QMimeData>
#include <QTimeZone>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives a marker text rather than an empty array, so a missing file
// is not mistaken for an empty one.
QByteArray ReadBytes(const QString& AFileName)
{
    QFile f(AFileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A failed ASSERT returns from this helper only, not from the calling test. The file is flushed
// and closed when f goes out of scope, so callers can use it straight away.
void WriteBytes(const QString& AFileName, const QByteArray& ABytes)
{
    QFile f(AFileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(ABytes), ABytes.size());
}

class MyUtilsWindowsFilesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }
    // TearDown also runs after a failed ASSERT in the test body, so an injected fault cannot reach
    // the next test.
    void TearDown() override { TQXMyUtilsWindows::FileFaultHook = nullptr; }
    QString Path(const QString& AName) const { return FDir.filePath(AName); }
    // The folder and its contents are deleted with the fixture, so each test starts with an empty
    // folder of its own.
    QTemporaryDir FDir;
};

} // namespace

// A failing step of a rename leaves the existing target and the source as they were.
TEST_F(MyUtilsWindowsFilesTest, FailedRenameKeepsTargetAndSource)
{
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("other"))));
    struct Case
    {
        const char* Step;
        bool bOtherFolder;
    };
    // Within a folder only the rename step is made to fail. A move to another folder copies first
    // and renames after that, so it is broken at each of the two steps in turn.
    for (const Case& c : {Case{"rename", false}, Case{"copy", true}, Case{"rename", true}})
    {
        SCOPED_TRACE(std::string(c.Step) + (c.bOtherFolder ? " to another folder" : " within the folder"));
        const QString source = Path(QStringLiteral("a.txt"));
        const QString target = c.bOtherFolder ? Path(QStringLiteral("other/b.txt")) : Path(QStringLiteral("b.txt"));
        WriteBytes(source, "new data");
        WriteBytes(target, "old target data");
        const QString step = QString::fromLatin1(c.Step);
        // The hook is asked by step name, and true makes that step fail. The name is captured by
        // value, so the lambda does not depend on the loop variable.
        TQXMyUtilsWindows::FileFaultHook = [step](const QString& AStep) { return AStep == step; };
        EXPECT_FALSE(c.bOtherFolder ? TQXMyUtilsWindows::RenameFile2(source, target)
                                    : TQXMyUtilsWindows::RenameFile(source, target));
        EXPECT_EQ(ReadBytes(source), QByteArray("new data"));
        EXPECT_EQ(ReadBytes(target), QByteArray("old target data"));
        // Hidden files are listed too, so a leftover with a dot name would be counted. Within the
        // folder source and target make 2; the other folder holds the target alone.
        EXPECT_EQ(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(),
                  c.bOtherFolder ? 1 : 2)
            << "no temporary file is left behind";

        // The same call without the fault must succeed and replace the existing target, which
        // shows that the failed attempt left nothing in the way.
        TQXMyUtilsWindows::FileFaultHook = nullptr;
        EXPECT_TRUE(c.bOtherFolder ? TQXMyUtilsWindows::RenameFile2(source, target)
                                   : TQXMyUtilsWindows::RenameFile(source, target));
        EXPECT_FALSE(QFile::exists(source));
        EXPECT_EQ(ReadBytes(target), QByteArray("new data"));
        QFile::remove(target);
    }
}

TEST_F(MyUtilsWindowsFilesTest, RenameFileKeepsTheOldFolderAndNeedsTheOldFile)
{
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("sub"))));
    WriteBytes(Path(QStringLiteral("sub/a.txt")), "x");
    // Only the new name's name part counts.
    EXPECT_TRUE(TQXMyUtilsWindows::RenameFile(Path(QStringLiteral("sub/a.txt")), Path(QStringLiteral("c.txt"))));
    // The new name was given with the parent folder, yet the file stays in sub: the folder of the
    // old name is kept.
    EXPECT_EQ(ReadBytes(Path(QStringLiteral("sub/c.txt"))), QByteArray("x"));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("c.txt"))));
    EXPECT_FALSE(TQXMyUtilsWindows::RenameFile(Path(QStringLiteral("missing.txt")), Path(QStringLiteral("d.txt"))));
}

TEST_F(MyUtilsWindowsFilesTest, DirWritableLeavesAUsersFileOfTheOldProbeNameAlone)
{
    // The folder already holds a file that a write probe could collide with. It must keep its
    // content, and the count of 1 below includes hidden files, so a forgotten probe would show.
    const QString own = Path(QStringLiteral("tmp_1_2_3.txt"));
    WriteBytes(own, "the user's own notes");
    EXPECT_TRUE(TQXMyUtilsWindows::DirWritable(FDir.path()));
    EXPECT_EQ(ReadBytes(own), QByteArray("the user's own notes"));
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "the probe is removed";
    EXPECT_FALSE(TQXMyUtilsWindows::DirWritable(Path(QStringLiteral("missing"))));
    EXPECT_FALSE(TQXMyUtilsWindows::DirWritable(own)) << "a file is no folder";
}

TEST_F(MyUtilsWindowsFilesTest, FileInUseAndItsMessage)
{
    QStringList shown;
    TQXMyUtilsWindows::MessageHook = [&shown](const QString& AText) { shown << AText; };
    // A file that does not exist is not in use, so an export may create it. No message may appear
    // for this call or the next one.
    EXPECT_FALSE(TQXMyUtilsWindows::IsFileInUse(Path(QStringLiteral("missing.pdf")), true, QStringLiteral("导出")));
    const QString file = Path(QStringLiteral("a.pdf"));
    WriteBytes(file, "x");
    EXPECT_FALSE(TQXMyUtilsWindows::IsFileInUse(file, true, QStringLiteral("导出")));
    EXPECT_TRUE(shown.isEmpty());
    // A folder in the file's place cannot be written as the file.
    EXPECT_TRUE(TQXMyUtilsWindows::IsFileInUse(FDir.path(), true, QStringLiteral("导出")));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.at(0), QStringLiteral("导出操作取消！因为如下文件已经被占用：\r\n\r\n") + FDir.path() +
                               QStringLiteral("\r\n\r\n请关闭打开该文件的程序，或者重启电脑，再试。"));
    // The hook refers to the local list shown, and the fixture's TearDown resets only
    // FileFaultHook, so it has to be cleared here.
    TQXMyUtilsWindows::MessageHook = nullptr;
}

// --- programs ---------------------------------------------------------------------------------

TEST(MyUtilsWindowsProcessTest, ExitCodesAndStarting)
{
    // RunAndWait reports success only for a program that started and ended with exit code 0; the
    // program "false" starts but ends with another code.
    EXPECT_FALSE(TQXMyUtilsWindows::RunAndWait(QStringLiteral("false"), {}));
    EXPECT_TRUE(TQXMyUtilsWindows::RunAndWait(QStringLiteral("true"), {}));
    EXPECT_TRUE(TQXMyUtilsWindows::RunAndWait(QStringLiteral("true"), {}, false));
    EXPECT_FALSE(TQXMyUtilsWindows::RunAndWait(QStringLiteral("/nonexistent/program"), {}));
    // It started; the exit code is not read.
    EXPECT_TRUE(TQXMyUtilsWindows::ExecAppWait(QStringLiteral("false"), {}));
    EXPECT_FALSE(TQXMyUtilsWindows::ExecAppWait(QStringLiteral("/nonexistent/program"), {}));
}

TEST(MyUtilsWindowsProcessTest, CaptureSplitsOutputIntoReadsOfAtMost4000Bytes)
{
    QList<int> chunks;
    QString output;
    // The program sends its 10000 bytes in a single write, so the reads should be full until the
    // rest: 4000 + 4000 + 2000. The callback gets each piece, while output gets the whole text.
    TQXMyUtilsWindows::CaptureConsoleOutput(
        QStringLiteral("python3"), {QStringLiteral("-c"), QStringLiteral("import os; os.write(1, b'x' * 10000)")},
        [&chunks](const QByteArray& AChunk) { chunks << AChunk.size(); }, true, output);
    EXPECT_EQ(chunks, (QList<int>{4000, 4000, 2000}));
    EXPECT_EQ(output, QString(10000, QLatin1Char('x')));

    chunks.clear();
    // The output string still holds the 10000 characters from before, so this call must empty it
    // even though the program prints nothing and the callback is not called.
    TQXMyUtilsWindows::CaptureConsoleOutput(
        QStringLiteral("true"), {}, [&chunks](const QByteArray& AChunk) { chunks << AChunk.size(); }, true, output);
    EXPECT_TRUE(chunks.isEmpty());
    EXPECT_TRUE(output.isEmpty());
    TQXMyUtilsWindows::CaptureConsoleOutput(QStringLiteral("/nonexistent/program"), {}, {}, true, output);
    EXPECT_TRUE(output.isEmpty());
}

// Arguments and program paths reach the program as they are: no shell reads them.
TEST(MyUtilsWindowsProcessTest, ArgumentsAndPathsArePassedUnchanged)
{
    // A shell would split this at the semicolon, run the command substitutions and redirect into a
    // file. printf with %s prints its argument without adding a newline, so the output can be
    // compared with it directly.
    const QString tricky = QStringLiteral("a; echo injected $(id) `id` \"quoted\" 'single' > out.txt");
    QString output;
    TQXMyUtilsWindows::CaptureConsoleOutput(QStringLiteral("printf"), {QStringLiteral("%s"), tricky}, {}, true,
                                            output);
    EXPECT_EQ(output, tricky);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("my \"tools\" ; x"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString program = folder + QStringLiteral("/say 'it' \"now\"");
    // QFile::copy takes the permissions along, so the copy can be run from a path with spaces,
    // quotes and a semicolon. Both ways of starting a program are tried with it.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/echo"), program));
    TQXMyUtilsWindows::CaptureConsoleOutput(program, {QStringLiteral("hello")}, {}, true, output);
    EXPECT_EQ(output, QStringLiteral("hello\n"));
    EXPECT_TRUE(TQXMyUtilsWindows::RunAndWait(program, {QStringLiteral("x")}));
}

TEST(MyUtilsWindowsProcessTest, CancelledWaitEndsItsChild)
{
    EXPECT_FALSE(TQXMyUtilsWindows::IsWaiting());
    bool waitingSeen = false;
    // The timer can fire only if RunAndWait keeps the event loop running while it waits. The call
    // is then cancelled from inside its own wait, and IsWaiting must already be true at that
    // moment.
    QTimer::singleShot(200, [&waitingSeen]() {
        waitingSeen = TQXMyUtilsWindows::IsWaiting();
        TQXMyUtilsWindows::CancelWait();
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(TQXMyUtilsWindows::RunAndWait(QStringLiteral("sleep"), {QStringLiteral("20")}));
    // The child would sleep for 20 seconds, so returning within 5 shows that the cancel worked,
    // with plenty of room for a slow machine.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(waitingSeen);
    EXPECT_FALSE(TQXMyUtilsWindows::IsWaiting());

    QTimer::singleShot(200, []() { TQXMyUtilsWindows::CancelWait(); });
    clock.restart();
    QString output;
    // This call returns no result, so the elapsed time alone tells whether the cancel ended the
    // wait.
    TQXMyUtilsWindows::CaptureConsoleOutput(QStringLiteral("sleep"), {QStringLiteral("20")}, {}, true, output);
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST(MyUtilsWindowsProcessTest, DelayKeepsTheEventLoopRunning)
{
    QElapsedTimer clock;
    clock.start();
    // A delay of 0 must return almost at once.
    TQXMyUtilsWindows::MyDelayWithApplicationProcessMessage(0);
    EXPECT_LT(clock.elapsed(), 50);

    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks]() { ++ticks; });
    timer.start(100);
    clock.restart();
    // A timer of 100 ms could tick about five times in 500 ms. Only 2 are asked for, so a busy
    // machine does not fail the test, while a blocked event loop would give 0.
    TQXMyUtilsWindows::MyDelayWithApplicationProcessMessage(500);
    EXPECT_GE(clock.elapsed(), 500);
    EXPECT_GE(ticks, 2);

    bool stop = false;
    QTimer::singleShot(100, [&stop]() { stop = true; });
    clock.restart();
    // The flag changes during the call, so it has to be read again while waiting: set after 100
    // ms, it must end the delay of 3000 ms early.
    TQXMyUtilsWindows::MyDelayWithApplicationProcessMessage_WithBreak(3000, stop);
    EXPECT_LT(clock.elapsed(), 2000);
}

// --- addresses and the file manager -------------------------------------------------------------

class MyUtilsWindowsShellTest : public ::testing::Test
{
protected:
    // Each hook records what it was given and returns a fixed or preset answer, so the tests can
    // look at the calls without opening a browser, a file manager or a dialog.
    void SetUp() override
    {
        TQXMyUtilsWindows::UrlOpenerHook = [this](const QUrl& AUrl) {
            Opened << AUrl;
            return true;
        };
        TQXMyUtilsWindows::ShowItemsHook = [this](const QStringList& AUris) {
            Shown << AUris;
            return bFileManager;
        };
        TQXMyUtilsWindows::OkCancelHook = [this](const QString& AText, const QString& ATitle) {
            // The title is stored before the text with a bar between them, the reverse of the
            // parameter order, so one comparison covers both.
            Asked << ATitle + QLatin1Char('|') + AText;
            return bAnswerOk;
        };
    }
    void TearDown() override
    {
        // The lambdas capture this fixture object, so they must be gone before it is destroyed.
        TQXMyUtilsWindows::UrlOpenerHook = nullptr;
        TQXMyUtilsWindows::ShowItemsHook = nullptr;
        TQXMyUtilsWindows::OkCancelHook = nullptr;
    }
    QList<QUrl> Opened;
    QStringList Shown;
    QStringList Asked;
    bool bFileManager = true;
    bool bAnswerOk = true;
};

TEST_F(MyUtilsWindowsShellTest, VisitUrlOpensWebAddressesOnly)
{
    // Only http and https addresses with a host may pass. The last entry has an accepted scheme
    // but no host, and local paths and scripts are refused before the opener is called.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "ftp://example.org/",
                                "", "http://"})
        EXPECT_FALSE(TQXMyUtilsWindows::MyVisitURL(QString::fromLatin1(refused), false)) << refused;
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_TRUE(TQXMyUtilsWindows::MyVisitURL(QStringLiteral("https://example.org/help?a=1"), false));
    EXPECT_TRUE(Asked.isEmpty());
    ASSERT_EQ(Opened.size(), 1);
    EXPECT_EQ(Opened.at(0), QUrl(QStringLiteral("https://example.org/help?a=1")));

    bAnswerOk = false;
    // With true as the second argument the user is asked first. Declining gives false, and the
    // opener keeps its single earlier call.
    EXPECT_FALSE(TQXMyUtilsWindows::MyVisitURL(QStringLiteral("http://example.org/"), true));
    EXPECT_EQ(Opened.size(), 1);
    ASSERT_EQ(Asked.size(), 1);
    EXPECT_EQ(Asked.at(0), QStringLiteral("警告|即将通过默认浏览器访问下列网址：\r\nhttp://example.org/\r\n\r\n"
                                          "这是官方网页或者其他正规网页，请放心访问。"));
}

TEST_F(MyUtilsWindowsShellTest, ShowFileAsksTheFileManagerElseOpensTheFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The name is full of characters that need escaping, and the URI handed to the file manager
    // must decode to exactly this path.
    const QString file = dir.filePath(QStringLiteral("my \"song\" ; $(x).zvkabc"));
    WriteBytes(file, "x");
    EXPECT_TRUE(TQXMyUtilsWindows::OpenExeplorerAndSelectFile(file));
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_EQ(QUrl(Shown.at(0)).toLocalFile(), file);
    EXPECT_TRUE(Opened.isEmpty());

    // When the file manager does not answer the request, the folder holding the file is opened
    // instead, and that still counts as success.
    bFileManager = false;
    EXPECT_TRUE(TQXMyUtilsWindows::OpenExeplorerAndSelectFile(file));
    ASSERT_EQ(Opened.size(), 1);
    EXPECT_EQ(Opened.at(0).toLocalFile(), QDir(dir.path()).absolutePath());

    EXPECT_FALSE(TQXMyUtilsWindows::OpenExeplorerAndSelectFile(dir.filePath(QStringLiteral("missing.zvkabc"))));
    // The missing file is refused before the file manager is asked, so only the two earlier calls
    // are recorded.
    EXPECT_EQ(Shown.size(), 2);

    QStringList shown;
    TQXMyUtilsWindows::MessageHook = [&shown](const QString& AText) { shown << AText; };
    EXPECT_FALSE(TQXMyUtilsWindows::OpenExeplorerAndSelectFolder(dir.filePath(QStringLiteral("none")), true));
    EXPECT_EQ(shown, QStringList{QStringLiteral("文件夹不存在：\r\n") + dir.filePath(QStringLiteral("none"))});
    TQXMyUtilsWindows::MessageHook = nullptr;
}

// --- names, folders and file contents ---------------------------------------------------------

TEST(MyUtilsWindowsNamesTest, NameAndExtensionTables)
{
    using W = TQXMyUtilsWindows;
    // Only the last extension of the last path part is changed: the dot in the folder a.d does not
    // count, and b.tar.gz loses only .gz. An empty extension removes the old one together with its
    // dot.
    const std::tuple<const char*, const char*, const char*> changeExt[] = {
        {"/a/b.txt", ".pdf", "/a/b.pdf"},
        {"/a/b", ".pdf", "/a/b.pdf"},
        {"/a.d/b", ".pdf", "/a.d/b.pdf"},
        {"/a/b.tar.gz", "", "/a/b.tar"},
        {"b.txt", "", "b"},
    };
    for (const auto& [name, ext, out] : changeExt)
        EXPECT_EQ(W::ChangeFileExt(QString::fromUtf8(name), QString::fromUtf8(ext)), QString::fromUtf8(out)) << name;

    // The addition goes before the extension, or at the end when there is none, and a dot in a
    // folder name is again ignored. An empty name or an empty addition gives an empty result, not
    // the unchanged name.
    const std::tuple<const char*, const char*, const char*> postfix[] = {
        {"a.txt", "_1", "a_1.txt"},
        {"/x/歌.zvkabc", "_备份", "/x/歌_备份.zvkabc"},
        {"/x.y/a", "_1", "/x.y/a_1"},
        {"", "_1", ""},
        {"a.txt", "", ""},
    };
    for (const auto& [name, add, out] : postfix)
        EXPECT_EQ(W::GetNewFileName_AddPostfix(QString::fromUtf8(name), QString::fromUtf8(add)), QString::fromUtf8(out))
            << name;

    // The prefix goes right after the last slash, so the folder part stays as it is. Empty input
    // is treated as for the postfix.
    const std::tuple<const char*, const char*, const char*> prefix[] = {
        {"x/a.txt", "new_", "x/new_a.txt"},
        {"a.txt", "new_", "new_a.txt"},
        {"/x.y/a", "new_", "/x.y/new_a"},
        {"", "new_", ""},
        {"a.txt", "", ""},
    };
    for (const auto& [name, add, out] : prefix)
        EXPECT_EQ(W::GetNewFileName_AddPrefix(QString::fromUtf8(name), QString::fromUtf8(add)), QString::fromUtf8(out))
            << name;

    // Characters that Windows forbids in names are refused too, although a Unix file system
    // accepts most of them. Path separators are among them, since this takes a bare name and not a
    // path.
    const std::pair<const char*, bool> valid[] = {
        {"a?.txt", false}, {"简谱歌曲.zvkabc", true}, {"", false},   {"a|b", false}, {"a\"b", false},
        {"a/b", false},    {"a\\b", false},            {"a:b", false}, {"<a>", false}, {"a*b", false},
        {"a b-c_(1).txt", true},
    };
    for (const auto& [name, ok] : valid)
        EXPECT_EQ(W::IsValidFileName(QString::fromUtf8(name)), ok) << name;

    EXPECT_EQ(W::ExtractFileName_NoPath_NoExt(QStringLiteral("/a.b/c.d.e")), QStringLiteral("c.d"));
    EXPECT_EQ(W::CheckPath(QStringLiteral("/tmp")), QStringLiteral("/tmp/"));
    // An empty path stays empty; adding the slash would turn it into the root folder.
    EXPECT_EQ(W::CheckPath(QString()), QString());
    EXPECT_EQ(W::FindMatchStrFromStrings({QStringLiteral("ab"), QStringLiteral("cd"), QStringLiteral("xcd")},
                                         QStringLiteral("cd")),
              1);
    EXPECT_EQ(W::FindMatchStrFromStrings({QStringLiteral("ab")}, QStringLiteral("z")), -1);
}

TEST_F(MyUtilsWindowsFilesTest, HeaderBytesSizesAndCopies)
{
    const QString doc = Path(QStringLiteral("song.zvkabc"));
    WriteBytes(doc, QByteArray("\xFF\xFE\x31\x00\x3D\x00\x43\x00\x0D\x00\x0A\x00\x0D\x00", 14));
    // Only the first 10 of the 14 bytes are shown, as upper-case hex pairs. A shorter file, as
    // below, shows what it has without padding.
    EXPECT_EQ(TQXMyUtilsWindows::GetStringFromFileHeader(doc), QStringLiteral("FF FE 31 00 3D 00 43 00 0D 00"));
    const QString small = Path(QStringLiteral("small.bin"));
    WriteBytes(small, QByteArray("\xAB\x01", 2));
    EXPECT_EQ(TQXMyUtilsWindows::GetStringFromFileHeader(small), QStringLiteral("AB 01"));
    EXPECT_EQ(TQXMyUtilsWindows::GetStringFromFileHeader(Path(QStringLiteral("none"))), QString());

    EXPECT_EQ(TQXMyUtilsWindows::GetFileSize(doc), 14);
    EXPECT_EQ(TQXMyUtilsWindows::GetFileSize(Path(QStringLiteral("none"))), 0);
    EXPECT_TRUE(TQXMyUtilsWindows::CheckFileTimeAndSize(doc, 60));
    const QString empty = Path(QStringLiteral("empty"));
    WriteBytes(empty, QByteArray());
    EXPECT_FALSE(TQXMyUtilsWindows::CheckFileSize(empty));
    // A missing file gives the zero point of Windows file times rather than an invalid QDateTime,
    // so callers cannot detect it with isValid.
    EXPECT_EQ(TQXMyUtilsWindows::GetFileEditTime(Path(QStringLiteral("none"))).toUTC(),
              QDateTime(QDate(1601, 1, 1), QTime(0, 0), Qt::UTC));

    const QString copy = Path(QStringLiteral("copy.zvkabc"));
    // With true as the third argument the copy fails if the target exists, like the flag of the
    // Win32 CopyFile; with false the target is overwritten.
    EXPECT_TRUE(TQXMyUtilsWindows::CopyFile(doc, copy, true));
    EXPECT_EQ(ReadBytes(copy), ReadBytes(doc));
    EXPECT_FALSE(TQXMyUtilsWindows::CopyFile(small, copy, true)) << "an existing target is kept";
    EXPECT_EQ(ReadBytes(copy), ReadBytes(doc));
    EXPECT_TRUE(TQXMyUtilsWindows::CopyFile(small, copy, false));
    EXPECT_EQ(ReadBytes(copy), ReadBytes(small));
    EXPECT_FALSE(TQXMyUtilsWindows::CopyFile(doc, doc.toUpper(), false)) << "the same name in another case";

    EXPECT_FALSE(TQXMyUtilsWindows::FileAttr_IsReadOnly(doc));
    TQXMyUtilsWindows::SetFileAttr_ReadOnly(doc, true);
    EXPECT_TRUE(TQXMyUtilsWindows::FileAttr_IsReadOnly(doc));
    TQXMyUtilsWindows::SetFileAttr_Clear(doc);
    EXPECT_FALSE(TQXMyUtilsWindows::FileAttr_IsReadOnly(doc));
    EXPECT_EQ(TQXMyUtilsWindows::GetFileAttr(Path(QStringLiteral("none"))), 0u);

    EXPECT_TRUE(TQXMyUtilsWindows::MyDeleteFile(copy));
    // The second call finds nothing to delete and reports false, so a missing file does not count
    // as deleted.
    EXPECT_FALSE(TQXMyUtilsWindows::MyDeleteFile(copy));
}

// A folder that links back to its parent does not make the searches run for ever.
TEST_F(MyUtilsWindowsFilesTest, SearchesEndOnALinkLoopAndListEachFileOnce)
{
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("sub/deeper"))));
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("Windows"))));
    WriteBytes(Path(QStringLiteral("a.TXT")), "1");
    WriteBytes(Path(QStringLiteral("sub/b.txt")), "1");
    WriteBytes(Path(QStringLiteral("sub/deeper/c.txt")), "1");
    WriteBytes(Path(QStringLiteral("sub/d.pdf")), "1");
    WriteBytes(Path(QStringLiteral("Windows/e.txt")), "1");
    // Following this link would lead from the deepest folder back to the top, and each round would
    // find the same files again under a longer path.
    ASSERT_TRUE(QFile::link(FDir.path(), Path(QStringLiteral("sub/deeper/loop"))));

    const QString root = FDir.path() + QLatin1Char('/');
    // The extension is compared without regard to case, so a.TXT is found. The results are sorted
    // because the order of a folder search is not fixed; capitals sort first, which puts Windows
    // at the front.
    QStringList found = TQXMyUtilsWindows::FindFileType(FDir.path(), QStringLiteral(".txt"), true);
    found.sort();
    EXPECT_EQ(found, (QStringList{root + QStringLiteral("Windows/e.txt"), root + QStringLiteral("a.TXT"),
                                  root + QStringLiteral("sub/b.txt"), root + QStringLiteral("sub/deeper/c.txt")}));
    // The pattern .* accepts any extension, but with false the search stays in the top folder,
    // where a.TXT is the only file.
    EXPECT_EQ(TQXMyUtilsWindows::FindFileType(FDir.path(), QStringLiteral(".*"), false),
              QStringList{root + QStringLiteral("a.TXT")});
    EXPECT_TRUE(TQXMyUtilsWindows::FindFileType(Path(QStringLiteral("none")), QStringLiteral(".*"), true).isEmpty());

    // Unlike FindFileType, SearchFile takes a wildcard pattern and leaves out e.txt in the Windows
    // folder.
    found = TQXMyUtilsWindows::SearchFile(QStringLiteral("*.txt"), FDir.path(), true);
    found.sort();
    EXPECT_EQ(found, (QStringList{root + QStringLiteral("a.TXT"), root + QStringLiteral("sub/b.txt"),
                                  root + QStringLiteral("sub/deeper/c.txt")}))
        << "a folder named Windows is skipped";
}

// --- screens, keys, language, time --------------------------------------------------------------

TEST(MyUtilsWindowsScreenTest, LogicalToPhysicalAtOneAndAHalf)
{
    using R = TrecScreenRect;
    const QSize logical(1280, 720);
    // Edges are multiplied by 1.5 with ties going to the even number: 101 gives 151.5, so 152, and
    // 51 gives 76.5, so 76. With the YUV flag the odd height 75 drops to 74. A region beyond the
    // screen is cut to 1280 * 1.5 = 1920 by 720 * 1.5 = 1080.
    const std::tuple<R, bool, R> cases[] = {
        {R{0, 0, 101, 51}, false, R{0, 0, 152, 76}},
        {R{0, 0, 101, 51}, true, R{0, 0, 152, 76}},
        {R{0, 0, 101, 50}, false, R{0, 0, 152, 75}},
        {R{0, 0, 101, 50}, true, R{0, 0, 152, 74}},
        {R{-10, -5, 2000, 900}, false, R{0, 0, 1920, 1080}},
        {R{1, 1, 4, 4}, true, R{2, 2, 6, 6}},
    };
    for (const auto& [in, yuv, out] : cases)
    {
        const R r = TQXMyUtilsWindows::TransformScreenRegion_FromLogicalToPhysical(in, yuv, logical, 1.5, 1.5);
        EXPECT_EQ(r, out) << in.Left << "," << in.Top << "," << in.Right << "," << in.Bottom << " yuv " << yuv
                          << " gives " << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
    }
    // The way back rounds as well: 152 / 1.5 = 101.3 gives 101, and 75 / 1.5 is exactly 50.
    EXPECT_EQ(TQXMyUtilsWindows::TransformScreenRegion_FromPhysicalToLogical(R{0, 0, 152, 75}, 1.5, 1.5),
              (R{0, 0, 101, 50}));
    EXPECT_EQ(TQXMyUtilsWindows::AdjustSizeForYUV420(QSize(7, 0)), QSize(6, 0));
    // Shared edges still count as inside; a right edge of 11 against 10 does not.
    EXPECT_TRUE(TQXMyUtilsWindows::RectContains(R{0, 0, 10, 10}, R{0, 2, 10, 9}));
    EXPECT_FALSE(TQXMyUtilsWindows::RectContains(R{0, 0, 10, 10}, R{0, 2, 11, 9}));
}

TEST(MyUtilsWindowsKeysTest, ShiftStateFromInteger)
{
    using W = TQXMyUtilsWindows;
    // The bits work in reverse: a set bit takes a flag away, so 0 gives all five and 31 gives
    // none. 7 clears the three lowest and leaves the mouse buttons, and bit 3 alone removes
    // ssLeft.
    const std::pair<int, W::TShiftState> cases[] = {
        {0, W::ssShift | W::ssAlt | W::ssCtrl | W::ssLeft | W::ssRight},
        {7, W::ssLeft | W::ssRight},
        {31, 0},
        {1 << 3, W::ssShift | W::ssAlt | W::ssCtrl | W::ssRight},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(W::GetShiftStateFromInteger(in), out) << in;
}

TEST(MyUtilsWindowsLanguageTest, LanguageAndNumberFormat)
{
    using W = TQXMyUtilsWindows;
    // Only the American locale counts as English here; British English falls under tlOther like
    // German.
    const std::pair<const char*, W::TLanguage> cases[] = {
        {"zh_CN", W::tlGBChs}, {"zh_TW", W::tlBig5}, {"en_US", W::tlEnglish}, {"de_DE", W::tlOther}, {"en_GB", W::tlOther},
    };
    for (const auto& [name, lang] : cases)
        EXPECT_EQ(W::GetSysDefaultLanguage(QLocale(QString::fromLatin1(name))), lang) << name;

    // The default locale belongs to the whole process, and the time test below formats with it, so
    // it is saved here and restored afterwards. German writes a decimal comma, Chinese a point.
    const QLocale before;
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    EXPECT_TRUE(W::IsSpecialZoneFormat());
    QLocale::setDefault(QLocale(QStringLiteral("zh_CN")));
    EXPECT_FALSE(W::IsSpecialZoneFormat());
    QLocale::setDefault(before);

    EXPECT_TRUE(W::StrIsEnglish(QStringLiteral("Hello, 1=C")));
    EXPECT_FALSE(W::StrIsEnglish(QStringLiteral("Hello 简谱")));
}

TEST(MyUtilsWindowsTimeTest, RelativeTimeTexts)
{
    using W = TQXMyUtilsWindows;
    // The current time is passed in as a fixed 20:00, so the results do not depend on when the
    // test runs.
    const QDateTime now(QDate(2026, 5, 20), QTime(20, 0));
    // Two hours back still reads as just now, while five hours back, at 15:00, reads as today.
    // Yesterday and the day before go by calendar day: noon yesterday is 32 hours back and not
    // counted as one full day.
    const std::pair<QDateTime, const char*> days[] = {
        {now.addSecs(-2 * 3600), "刚刚"},
        {QDateTime(QDate(2026, 5, 19), QTime(12, 0)), "昨天"},
        {QDateTime(QDate(2026, 5, 18), QTime(12, 0)), "前天"},
        {now.addSecs(-5 * 3600), "今天"},
        {now.addDays(-10), "10天前"},
        {now.addDays(1), "来自未来！"},
    };
    for (const auto& [time, text] : days)
        EXPECT_EQ(W::Time_DisplaySpan_Day(time, now), QString::fromUtf8(text)) << text;

    const QDateTime nineHours = now.addSecs(-9 * 3600);
    const QDateTime yesterday(QDate(2026, 5, 19), QTime(8, 30));
    // Whole hours are cut, not rounded up: 200 minutes is 3 hours 20 and reads as 3 hours. Nine
    // hours back is 11:00 on the same day and shows the clock time instead. That time is formatted
    // with the default locale, so the expected text is built the same way.
    const std::pair<QDateTime, QString> minutes[] = {
        {now.addSecs(-30 * 60), QStringLiteral("30分钟前")},
        {now.addSecs(-200 * 60), QStringLiteral("3小时前")},
        {nineHours, QStringLiteral("今天  ") + QLocale().toString(nineHours.time(), QLocale::ShortFormat)},
        {yesterday, QStringLiteral("昨天  ") + QLocale().toString(yesterday.time(), QLocale::ShortFormat)},
        {now.addDays(-10), QStringLiteral("10天前")},
        {now.addSecs(60), QStringLiteral("来自未来！")},
    };
    for (const auto& [time, text] : minutes)
        EXPECT_EQ(W::Time_DisplaySpan_MinuteAndDay(time, now), text) << text.toStdString();
}

TEST(MyUtilsWindowsClipboardTest, CopiedFilesReadBackInBothForms)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("歌 1.zvkabc"));
    WriteBytes(file, "x");
    TQXMyUtilsWindows::CopyFileToClipboard(file);
    EXPECT_EQ(TQXMyUtilsWindows::GetFileNameFromClipboard(), file);

    // A file manager's copied-files form alone.
    QMimeData managers;
    // This form has the action on its first line and the file URI on the next. The name holds a
    // space and a non-Latin character, so the percent encoding must be undone to get the path
    // back.
    managers.setData(QStringLiteral("x-special/gnome-copied-files"),
                     "copy\n" + QUrl::fromLocalFile(file).toEncoded());
    EXPECT_EQ(TQXMyUtilsWindows::GetFirstFileFromMimeData(&managers), file);
    QMimeData text;
    text.setText(QStringLiteral("plain"));
    // Plain text names no file, so the result is empty rather than the text itself.
    EXPECT_EQ(TQXMyUtilsWindows::GetFirstFileFromMimeData(&text), QString());
}

TEST(MyUtilsWindowsDiagnosticsTest, ProcessPathsAndModules)
{
    EXPECT_EQ(TQXMyUtilsWindows::GetProcessExePath(QCoreApplication::applicationPid()),
              QCoreApplication::applicationFilePath());
    EXPECT_EQ(TQXMyUtilsWindows::GetProcessExePath(0), QString());
    EXPECT_GT(TQXMyUtilsWindows::GetParentProcessId(), 0);
    EXPECT_GT(TQXMyUtilsWindows::GetCpuFreq_MHz(), 0);
    const QStringList modules = TQXMyUtilsWindows::GetModuleListForCurrentProcess();
    // A shared library is usually mapped in several pieces, but its path must be listed once.
    EXPECT_TRUE(modules.filter(QStringLiteral("libQt6Core")).size() == 1) << modules.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(TQXMyUtilsWindows::GetModuleList(0).isEmpty());
    // Window classes and the registry have no counterpart on this platform, so these calls give
    // empty results.
    EXPECT_TRUE(TQXMyUtilsWindows::GetAllWindowHandle(QStringLiteral("TApplication")).empty());
    EXPECT_EQ(TQXMyUtilsWindows::GetAutoLoadInfoFromRegistry(), QString());
}

// Documents are opened through the desktop even when marked executable; programs are started
// with their argument list.
TEST_F(MyUtilsWindowsShellTest, ShellExecuteOpensDocumentsAndStartsPrograms)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString doc = dir.filePath(QStringLiteral("song.zvkabc"));
    WriteBytes(doc, QByteArray("\xFF\xFE\x31\x00", 4));
    // The executable bit is set on purpose: the document must still go to the opener and must not
    // be started as a program.
    QFile::setPermissions(doc, QFile::permissions(doc) | QFileDevice::ExeOwner);
    EXPECT_TRUE(TQXMyUtilsWindows::MyShellExecute(doc));
    ASSERT_EQ(Opened.size(), 1);
    EXPECT_EQ(Opened.at(0).toLocalFile(), doc);

    const QString marker = dir.filePath(QStringLiteral("made by touch"));
    EXPECT_TRUE(TQXMyUtilsWindows::MyShellExecute(QStringLiteral("/usr/bin/touch"), {marker}));
    // The program is started without waiting for its end, so its result is polled for up to 100 *
    // 50 ms = 5 seconds, and the loop stops as soon as the file exists. The spaces in its name
    // show that it arrived as one argument.
    for (int i = 0; i < 100 && !QFile::exists(marker); ++i)
        TQXMyUtilsWindows::MyDelayWithApplicationProcessMessage(50);
    EXPECT_TRUE(QFile::exists(marker));
    // The count is unchanged, so the program was started directly and not passed to the opener;
    // the web address below does go there and raises it to 2.
    EXPECT_EQ(Opened.size(), 1);

    EXPECT_TRUE(TQXMyUtilsWindows::MyShellExecute(QStringLiteral("https://example.org/")));
    EXPECT_EQ(Opened.size(), 2);
    EXPECT_FALSE(TQXMyUtilsWindows::MyShellExecute(dir.filePath(QStringLiteral("missing.pdf"))));
}
