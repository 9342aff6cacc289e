/*
 * Drives the Word export of the main window and judges it by three things: the hints, dialogs and
 * messages the fixture records, the files found in OutDir, and the pages read back from the docx.
 * A test opens a score, sets DialogAnswer (and Declined where needed), calls ClearRecords and only
 * then starts the command, so the records hold that command alone. The full-disk case needs a
 * mount of its own, so it is a disabled test that the last test starts by name.
 */
#include "app/TFormZvk4Main.h"
#include "document/ZvkABCDocumentText.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"
#include "tests/app/ExportCommandFixture.h"
#include "tests/support/DocxPictures.h"
#include "tests/support/FileBytes.h"
#include "tests/support/MountNamespace.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include <gtest/gtest.h>

namespace
{

const QString cSaveFailed = QStringLiteral("保存Word文档失败！\r\n\r\n原因很可能是同名文档已经被打开.");
const QString cOutOfPage =
    QStringLiteral("警告：发现有超出页面的符号！\r\n\r\n为了避免导出Word文档操作时出现异常，建议先清除超出页面的符号。"
                   "方法是：标准模式，右键菜单，清理，清除所有超出页面的符号.”。");

class ExportWordCommandTest : public TExportCommandFixture
{
protected:
    ExportWordCommandTest() : TExportCommandFixture(ofhtExportToWord_After) {}

    // The Word hints asked, in order (the checks' own hints left out).
    QList<TZvk4OperationHintType> WordHints() const
    {
        QList<TZvk4OperationHintType> r;
        // Filtering keeps the order: a recorded Before, some other check's hint, After gives
        // {Before, After}, which the tests compare as a whole list.
        for (TZvk4OperationHintType h : Hints)
            if (h == ofhtExportToWord_Before || h == ofhtExportToWord_After)
                r << h;
        return r;
    }
};

} // namespace

// "Word文档…" writes every page into the chosen file and offers the "after" hint with its name,
// unless the option to show no folder after an export is set.
TEST_F(ExportWordCommandTest, MenuItemWritesTheDocumentAndOffersTheAfterHint)
{
    // The two rounds write to different names, a.docx and b.docx, so the second cannot pass on the
    // file the first one left in OutDir.
    for (const bool bNoFolder : {false, true})
    {
        SCOPED_TRACE(bNoFolder ? "no folder after export" : "after hint");
        TFormZvk4Main* w = OpenThreePages();
        ASSERT_NE(w, nullptr);
        QAction* word = w->ExportMenu()->findChild<QAction*>(QStringLiteral("mnuExportToWordDoc"));
        ASSERT_NE(word, nullptr);
        EXPECT_EQ(word->text(), QStringLiteral("Word文档…"));
        EXPECT_EQ(word->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F3));
        ApplicationOptions_Current().General.bNoFolderWhenExport = bNoFolder;
        const QString out = QDir(OutDir).filePath(bNoFolder ? QStringLiteral("b.docx") : QStringLiteral("a.docx"));
        DialogAnswer = out;
        // Drops what was recorded while the score opened; the exact counts of dialogs and messages
        // below depend on it.
        ClearRecords();

        word->trigger();
        TrecDocxContent doc;
        QString error;
        ASSERT_TRUE(ReadDocxPictures(out, FDir.path(), doc, error)) << error.toStdString();
        EXPECT_EQ(doc.Sections.size(), w->GetSimpleBuffer()->GetPagesCount());
        // Breaks stand between sections, not after the last one: three pages would give 3 sections
        // and 2 breaks.
        EXPECT_EQ(doc.Breaks, doc.Sections.size() - 1);
        EXPECT_EQ(DialogTitles, QStringList{QStringLiteral("导出Word文档")});
        ASSERT_EQ(DialogInits.size(), 1);
        // The name the dialog proposes comes from the score, while DialogAnswer picks another one,
        // so this checks the proposal and not the result.
        EXPECT_EQ(QFileInfo(DialogInits.first()).fileName(), QStringLiteral("three_pages.docx"));
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
        // The option holds back the After hint alone; the Before hint is still asked in both
        // rounds.
        if (bNoFolder)
            EXPECT_EQ(WordHints(), QList<TZvk4OperationHintType>{ofhtExportToWord_Before});
        else
        {
            EXPECT_EQ(WordHints(), (QList<TZvk4OperationHintType>{ofhtExportToWord_Before, ofhtExportToWord_After}));
            EXPECT_EQ(HintDetails.last(), out);
        }
        // The folder of the chosen file is remembered as the Word path. Both sides go through QDir
        // so that a difference in spelling, such as a trailing slash, does not count.
        EXPECT_EQ(QDir(References_Current().FileLocationInfo.Path_Word).absolutePath(), QDir(OutDir).absolutePath());
        // Qt returns null here when its stack of override cursors is empty, so a wait cursor set
        // and not restored would show up.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait panel is hidden";
        Windows.clear();
    }
}

// Declining the hint or cancelling the dialog writes nothing; a target in use shows the in-use
// notice and writes nothing.
TEST_F(ExportWordCommandTest, DeclinedCancelledOrInUseWritesNothing)
{
    TFormZvk4Main* w = OpenThreePages();
    ASSERT_NE(w, nullptr);
    const QString busy = QDir(OutDir).filePath(QStringLiteral("busy.docx"));
    // A folder under the target's name cannot be opened for writing as a file, which brings about
    // the in-use case without a second program.
    ASSERT_TRUE(QDir(OutDir).mkdir(QStringLiteral("busy.docx")));
    struct Case
    {
        const char* Name;
        QList<TZvk4OperationHintType> Declined;
        QString Answer;
        QStringList Messages;
    };
    // The declined row still carries a usable path, x.docx, so an export that ignored the refusal
    // would leave a file behind. An empty Answer stands for a cancelled dialog.
    const Case cases[] = {
        {"hint declined", {ofhtExportToWord_Before}, QDir(OutDir).filePath(QStringLiteral("x.docx")), {}},
        {"dialog cancelled", {}, QString(), {}},
        {"target in use", {}, busy,
         {QStringLiteral("导出Word文件操作取消！因为如下文件已经被占用：\r\n\r\n") + busy +
          QStringLiteral("\r\n\r\n请关闭打开该文件的程序，或者重启电脑，再试。")}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Declined = c.Declined;
        DialogAnswer = c.Answer;
        ClearRecords();
        EXPECT_FALSE(w->Operation_ExportToWordDoc());
        EXPECT_EQ(Messages, c.Messages);
        EXPECT_FALSE(WordHints().contains(ofhtExportToWord_After));
        // QDir::Files leaves out the busy.docx folder, and QDir::Hidden brings in dot-named
        // leftovers, so the list must be empty in all three rows.
        EXPECT_EQ(QDir(OutDir).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

// An A3 document with a symbol far off its page: the out-of-page warning alone, then the export
// goes on.
TEST_F(ExportWordCommandTest, OutOfPageSymbolWarnsAndGoesOn)
{
    const QStringList lines{ABC_StandardFirstLine(),
                            QString(),
                            QStringLiteral(".Options"),
                            QStringLiteral("Paper = 297, 420, 20, 20, 20, 20"),
                            QString(),
                            QStringLiteral(".Title"),
                            QStringLiteral("Title = T"),
                            QStringLiteral("KeyAndMeters = {1=C,4/4}"),
                            QString(),
                            QStringLiteral(".Voice"),
                            QStringLiteral("1 2 3 4 | 5 6 7 1' |]"),
                            QString(),
                            QStringLiteral(".Words"),
                            QString(),
                            QStringLiteral(".Attachments"),
                            QStringLiteral("Text@1,3(0.00,-400.00) = Default, far"),
                            QString()};
    const QString file = FDir.filePath(QStringLiteral("a3.zvkabc"));
    {
        // The inner scope closes and flushes the file before OpenFile reads it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_GT(f.write(ABC_EncodeFileLines(lines)), 0);
    }
    TFormZvk4Main* w = OpenFile(file);
    ASSERT_NE(w, nullptr);
    const QString out = QDir(OutDir).filePath(QStringLiteral("a3.docx"));
    DialogAnswer = out;
    ClearRecords();

    ASSERT_TRUE(w->Operation_ExportToWordDoc());
    EXPECT_EQ(Messages, QStringList{cOutOfPage});
    TrecDocxContent doc;
    QString error;
    ASSERT_TRUE(ReadDocxPictures(out, FDir.path(), doc, error)) << error.toStdString();
    ASSERT_EQ(doc.Sections.size(), 1);
    // Page sizes in a docx are in twentieths of a point: 297 mm is about 16838 and 420 mm about
    // 23811, so the expected values lie within 3 units of those and keep the page upright.
    EXPECT_EQ(doc.Sections.first().Width, 16840);
    EXPECT_EQ(doc.Sections.first().Height, 23814);
    EXPECT_EQ(WordHints(), (QList<TZvk4OperationHintType>{ofhtExportToWord_Before, ofhtExportToWord_After}));
}

// Run in a mount namespace of its own: on a full disk the save fails, with its message, and an
// older file of the name stays byte for byte.
TEST_F(ExportWordCommandTest, DISABLED_FullDisk)
{
    // FailedSaveKeepsTheOlderFile passes this folder in; with an empty value the test stops before
    // it mounts anything.
    const QString root = qEnvironmentVariable("SOVERSE_TEST_MOUNT_ROOT");
    ASSERT_FALSE(root.isEmpty());
    const QString folder = root + QStringLiteral("/full");
    ASSERT_TRUE(QDir().mkpath(folder));
    QString error;
    ASSERT_TRUE(MountTmpfs(folder, "size=64k", error)) << error.toStdString();
    // The length is given because the 20th byte is zero: read as a C string, the text would end
    // after 19 bytes and lose the last two.
    const QByteArray older("PK older document\r\n\x00\xff", 21);
    const QString file = folder + QStringLiteral("/a.docx");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(older), older.size());
    }
    // The older file has to be written first, since no room is left for it afterwards. The filler
    // shows up as "fill" in the listing below.
    ASSERT_TRUE(FillUp(folder));

    TFormZvk4Main* w = OpenThreePages();
    ASSERT_NE(w, nullptr);
    DialogAnswer = file;
    ClearRecords();
    EXPECT_FALSE(w->Operation_ExportToWordDoc()) << "the pages were placed but never saved";
    EXPECT_EQ(Messages, QStringList{cSaveFailed});
    EXPECT_EQ(ReadBytes(file), older);
    // A temporary or half-written file left beside the target would add a name to this list.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("a.docx"), QStringLiteral("fill")}));
    EXPECT_FALSE(WordHints().contains(ofhtExportToWord_After));
}

// gtest leaves DISABLED_ tests out of an ordinary run, so this one starts DISABLED_FullDisk by its
// full name and gives it FDir as the place to mount under.
TEST_F(ExportWordCommandTest, FailedSaveKeepsTheOlderFile)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("SOVERSE_TEST_MOUNT_ROOT"), FDir.path());
    const TrecMountNamespaceRun run =
        RunTestInOwnMountNamespace(QStringLiteral("ExportWordCommandTest.DISABLED_FullDisk"), env, FDir.path());
    // A machine that grants no mount namespace skips the test; once there is one, a failure inside
    // it counts as a failure here, with its output shown.
    if (!run.bAvailable)
        GTEST_SKIP() << "no mount namespace of the test's own: " << run.Output.toStdString();
    EXPECT_TRUE(run.bPassed) << run.Output.toStdString();
}
