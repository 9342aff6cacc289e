/*
 * Runs the MusicXML export command of a real main window and compares what it returns, shows and
 * writes. The usual path is to open a small voice document, preset DialogAnswer for the save
 * dialog, clear the fixture's records, run the export and then compare Messages, Hints, the dialog
 * records and the bytes on disk. Those records accumulate, so clearing has to come after opening
 * and directly before the export. One test is disabled on purpose: it needs a mount namespace, and
 * its companion starts it in one.
 */
#include "app/TFormZvk4Main.h"
#include "tests/app/ExportCommandFixture.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4UndoRedoBuffer.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/ZvkOperationHints.h"
#include "model/TZvk4SimpleBuffer.h"

#include "tests/support/FileBytes.h"
#include "tests/support/MountNamespace.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

// GoogleTest finds this overload through argument-dependent lookup. QString lives in the global
// namespace, so the function has to stay there too; inside the anonymous namespace below it would
// not be found and failures would print no readable text.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

// Compared as a whole with the recorded message, so the CR LF between the two sentences counts as
// well.
const QString cFailed = QStringLiteral("导出MusicXML文件失败！\r\n请关闭已经打开的MusicXML文件再试。");
// Each arg() call fills the lowest marker left, so the voice line comes first and the second value
// next: arg(3) and then arg("22.0") give "Brace@3,1(-2.20,-2.18) = ZhiKuoHao, Right, 22.0, []".
const QString cBrace = QStringLiteral("Brace@%1,1(-2.20,-2.18) = ZhiKuoHao, Right, %2, []");
// Appended to the end of a voice line, it makes the following line start a new song; a plain " $"
// there keeps the next line in the same song as a further part. The leading space separates it
// from the barline.
const QString cSongBreak = QStringLiteral(" $(False,0,1,False,False,True)");

class ExportMusicXmlCommandTest : public TExportCommandFixture
{
protected:
    ExportMusicXmlCommandTest() : TExportCommandFixture(ofhtExportToMusicXml_After) {}

    // An activated window on a document of the given voice lines and attachments, saved as AName.
    TFormZvk4Main* Open(const QStringList& AVoice, const QStringList& AAttachments = {},
                        const QString& AName = QStringLiteral("tune.zvkabc"))
    {
        return OpenFile(WriteVoiceDoc(AVoice, AName, AAttachments));
    }

    // Uses Open's default file name, which is where the expected title and proposed name "tune"
    // come from.
    TFormZvk4Main* OpenOneSong() { return Open({QStringLiteral("1 2 3 4 | 5 6 5 - |]")}); }

    // Two single-part songs, starting on 1 and on 5.
    TFormZvk4Main* OpenTwoSongs()
    {
        // The differing first notes let a test tell which song was written: 1 comes out as step C
        // and 5 as step G.
        return Open({QStringLiteral("1 2 3 4 | 5--- |]") + cSongBreak, QStringLiteral("5 6 7 1' | 1'--- |]")},
                    {}, QStringLiteral("songs.zvkabc"));
    }
};

// Documents the export cannot describe, a declined hint and a cancelled dialog: nothing is
// written and the MIDI folder stays as it was.
TEST_F(ExportMusicXmlCommandTest, RefusedOrCancelledExportsWriteNothing)
{
    // An empty Message means that no message may appear, and bDialog says whether the command is
    // expected to get as far as the save dialog.
    struct Case
    {
        const char* Name;
        QStringList Voice;
        QStringList Attachments;
        QList<TZvk4OperationHintType> Declined;
        bool bCancelDialog;
        QString Message;
        bool bDialog;
    };
    // Only the last row reaches the dialog, so the checks on parts and on an empty song have to
    // run before it. In the second row five voice lines split into groups of 2 and 3 parts, which
    // is the mismatch the message reports. The empty song is refused silently.
    const Case cases[] = {
        // The caret's song has one part; the other song's two count.
        {"a song of one part and one of two",
         {QStringLiteral("5 5 6 5 | 1'--- |]") + cSongBreak, QStringLiteral("1 2 3 4 | 5--- |] $"),
          QStringLiteral("3 4 5 6 | 7--- |]")},
         {cBrace.arg(3).arg(QStringLiteral("22.0"))},
         {},
         false,
         QStringLiteral("错误：导出xml时，不允许多song并且多声部！"),
         false},
        {"groups of two and three parts",
         {QStringLiteral("5 5 6 5 | 1'--- | $"), QStringLiteral("3 3 4 3 | 5--- | $"),
          QStringLiteral("1 2 3 4 | 5--- | $"), QStringLiteral("3 4 5 6 | 7--- | $"), QStringLiteral("1 1 1 1 | 1--- |]")},
         {cBrace.arg(1).arg(QStringLiteral("22.0")), cBrace.arg(5).arg(QStringLiteral("33.2"))},
         {},
         false,
         QStringLiteral("错误：各个声部组的声部数量不完全相同！"),
         false},
        {"before hint declined", {QStringLiteral("1 2 3 4 |]")}, {}, {ofhtExportToMusicXml_Before}, false, QString(),
         false},
        {"empty song", {QString()}, {}, {}, false, QString(), false},
        {"save dialog cancelled", {QStringLiteral("1 2 3 4 |]")}, {}, {}, true, QString(), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = Open(c.Voice, c.Attachments);
        ASSERT_NE(w, nullptr);
        // Gives the folder a known value after opening, so the comparison at the end of the pass
        // shows whether a refused export stored something.
        References_Current().FileLocationInfo.Path_Midi = FDir.path();
        const QString out = QDir(OutDir).filePath(QStringLiteral("%1.musicxml").arg(QString::fromLatin1(c.Name)));
        // An empty answer stands for a cancelled dialog. The other rows get a usable target, so a
        // missing file there is due to the refusal and not to a missing name.
        DialogAnswer = c.bCancelDialog ? QString() : out;
        Declined = c.Declined;
        ClearRecords();

        EXPECT_FALSE(w->Operation_ExportToMusicXml_WithDialog());
        // The whole folder is checked, not just the target, so a leftover under another name fails
        // too. This works across the loop because no row may write.
        EXPECT_TRUE(QDir(OutDir).isEmpty()) << QDir(OutDir).entryList().join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(Messages, c.Message.isEmpty() ? QStringList() : QStringList{c.Message});
        // The same list is expected in every row: the before hint is asked ahead of the document
        // checks, and a declined hint is recorded as well.
        EXPECT_EQ(Hints, QList<TZvk4OperationHintType>{ofhtExportToMusicXml_Before});
        EXPECT_EQ(DialogTitles.size(), c.bDialog ? 1 : 0);
        EXPECT_EQ(References_Current().FileLocationInfo.Path_Midi, FDir.path());
        // Drops this pass's window, so w must not be used afterwards; the next pass opens its own.
        Windows.clear();
    }
}

// The dialog starts in the MIDI folder with the document's name, numbered by the caret's song
// when there are several; the written file is that song, titled with the name.
TEST_F(ExportMusicXmlCommandTest, ProposedNameAndSongFollowTheCaret)
{
    // CaretSong counts from 0 while the number in the proposed name counts from 1, so song 1 gives
    // "songs_#2". The title stays "songs" without a number.
    struct Case
    {
        const char* Name;
        bool bTwoSongs;
        int CaretSong;
        QString Title;
        QString Proposed;
        QString FirstPitch;
    };
    const Case cases[] = {
        {"one song", false, 0, QStringLiteral("tune"), QStringLiteral("tune"), QStringLiteral("<step>C</step>")},
        {"caret in the first song", true, 0, QStringLiteral("songs"), QStringLiteral("songs_#1"),
         QStringLiteral("<step>C</step>")},
        {"caret in the second song", true, 1, QStringLiteral("songs"), QStringLiteral("songs_#2"),
         QStringLiteral("<step>G</step>")},
    };
    const QString midiFolder = FDir.filePath(QStringLiteral("midi"));
    ASSERT_TRUE(QDir().mkpath(midiFolder));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = c.bTwoSongs ? OpenTwoSongs() : OpenOneSong();
        ASSERT_NE(w, nullptr);
        const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        ASSERT_EQ(model->SectionInfo_GetCount(), c.bTwoSongs ? 2 : 1);
        // Places the caret one position past the song's start index; the assertion below confirms
        // that it landed in the intended song before anything is exported.
        w->SetCaretPosFromBasicIndex(model->SectionInfo_Get_BasicIndexRange(c.CaretSong).StartIndex + 1, true);
        ASSERT_EQ(w->GetSimpleBuffer()->GetSongOfCaret(), c.CaretSong);
        // Has to be set again in each pass, because a successful export stores the chosen file's
        // folder here and the next dialog would then start in OutDir.
        References_Current().FileLocationInfo.Path_Midi = midiFolder;
        const QString out = QDir(OutDir).filePath(QString::fromLatin1(c.Name) + QStringLiteral(".musicxml"));
        DialogAnswer = out;
        ClearRecords();

        ASSERT_TRUE(w->Operation_ExportToMusicXml_WithDialog()) << Messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(DialogTitles, QStringList{QStringLiteral("导出MusicXML文件")});
        ASSERT_EQ(DialogInits.size(), 1);
        // The proposal carries no extension: "tune", not "tune.musicxml".
        EXPECT_EQ(DialogInits.first(), QDir(midiFolder).filePath(c.Proposed));
        const QString text = QString::fromUtf8(ReadBytes(out));
        EXPECT_TRUE(text.contains(QStringLiteral("<work-title>") + c.Title + QStringLiteral("</work-title>")))
            << "the title is the document's name without extension";
        // The position of the first step matters. Both songs contain the notes 1 and 5, so a plain
        // search for step C or step G would succeed for the wrong song as well.
        const qsizetype pitch = text.indexOf(QStringLiteral("<step>"));
        ASSERT_GE(pitch, 0);
        EXPECT_EQ(text.mid(pitch, c.FirstPitch.size()), c.FirstPitch) << "the caret's song is written";
        Windows.clear();
    }
}

// A written file: its folder becomes the MIDI folder and the after hint names it unless
// switched off. Both run in one window, the second as an archive; the document is untouched.
TEST_F(ExportMusicXmlCommandTest, SuccessfulExportsStoreTheFolderAndOfferTheFile)
{
    TFormZvk4Main* w = OpenOneSong();
    ASSERT_NE(w, nullptr);
    // Text and undo count are taken once before the loop, so the second export is measured against
    // the state before the first.
    const QString textBefore = w->ABCSynRichEdit()->GetLinesText();
    const int undoBefore = w->UndoRedoBuffer()->Count();
    struct Case
    {
        const char* Folder;
        const char* File;
        bool bNoFolderWhenExport;
        QByteArray Start;
    };
    // The target's extension selects the format: .musicxml gives plain XML text, .mxl a ZIP
    // archive, whose first bytes are "PK\x03\x04". The two folders differ, so the stored MIDI
    // folder has to change again in the second pass.
    const Case cases[] = {
        {"first", "tune.musicxml", false, QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"")},
        {"second", "tune.mxl", true, QByteArrayLiteral("PK\x03\x04")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.File);
        const QString folder = QDir(OutDir).filePath(QString::fromLatin1(c.Folder));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString out = QDir(folder).filePath(QString::fromLatin1(c.File));
        DialogAnswer = out;
        ApplicationOptions_Current().General.bNoFolderWhenExport = c.bNoFolderWhenExport;
        ClearRecords();

        ASSERT_TRUE(w->Operation_ExportToMusicXml_WithDialog()) << Messages.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(ReadBytes(out).startsWith(c.Start));
        EXPECT_EQ(QDir(References_Current().FileLocationInfo.Path_Midi).absolutePath(), QDir(folder).absolutePath());
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
        if (c.bNoFolderWhenExport)
            EXPECT_EQ(Hints, QList<TZvk4OperationHintType>{ofhtExportToMusicXml_Before});
        else
        {
            // The extra parentheses keep the comma inside the braces from being read as a
            // separator of macro arguments.
            EXPECT_EQ(Hints, (QList<TZvk4OperationHintType>{ofhtExportToMusicXml_Before, ofhtExportToMusicXml_After}));
            EXPECT_EQ(HintDetails.last(), out);
            // Builds the hint text from the path here, since the hint's answer in the fixture does
            // not show it. Only the beginning is compared, so wording after the path may vary.
            OperationHint_Fill(ofhtExportToMusicXml_After, out);
            EXPECT_TRUE(GetOperationHintData(ofhtExportToMusicXml_After)
                            .strHint.startsWith(QStringLiteral("已经导出了如下的MusicXml文件：\r\n\r\n") + out));
        }
        EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), textBefore);
        EXPECT_FALSE(w->ABCSynRichEdit()->MyModified);
        EXPECT_EQ(w->UndoRedoBuffer()->Count(), undoBefore);
    }
}

// A folder where the file should go: the write fails and says so, though something of that
// name exists.
TEST_F(ExportMusicXmlCommandTest, TargetThatCannotBeWrittenShowsTheFailure)
{
    TFormZvk4Main* w = OpenOneSong();
    ASSERT_NE(w, nullptr);
    const QString out = QDir(OutDir).filePath(QStringLiteral("taken.musicxml"));
    ASSERT_TRUE(QDir().mkpath(out));
    DialogAnswer = out;
    ClearRecords();
    EXPECT_FALSE(w->Operation_ExportToMusicXml_WithDialog());
    EXPECT_EQ(Messages, QStringList{cFailed});
    EXPECT_EQ(Hints, QList<TZvk4OperationHintType>{ofhtExportToMusicXml_Before});
    // An export that cleared the way by deleting whatever has the target's name would fail here.
    EXPECT_TRUE(QFileInfo(out).isDir());
    // Qt returns null only when no override cursor is left, so this catches a failure path that
    // forgets to restore it.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait panel is hidden";
}

// Run in a mount namespace of its own: the older files in a folder made read-only stay as
// they were, for both kinds of file.
TEST_F(ExportMusicXmlCommandTest, DISABLED_ReadOnlyFolder)
{
    const QString root = qEnvironmentVariable("SOVERSE_TEST_MOUNT_ROOT");
    ASSERT_FALSE(root.isEmpty());
    const QString folder = root + QStringLiteral("/ro");
    ASSERT_TRUE(QDir().mkpath(folder));
    QString error;
    ASSERT_TRUE(MountTmpfs(folder, "size=64k", error)) << error.toStdString();
    // The length is given explicitly because the text holds a zero byte, at which a plain C string
    // would end: 10 letters and blanks, 2 for CR LF, then 0x00 and 0xff make 14.
    const QByteArray older("older file\r\n\x00\xff", 14);
    const QStringList files{folder + QStringLiteral("/a.musicxml"), folder + QStringLiteral("/a.mxl")};
    for (const QString& file : files)
        ASSERT_TRUE(WriteBytes(file, older));
    // Must follow the writes above, which need the folder to be writable still.
    ASSERT_TRUE(RemountReadOnly(folder));

    TFormZvk4Main* w = OpenOneSong();
    ASSERT_NE(w, nullptr);
    for (const QString& file : files)
    {
        SCOPED_TRACE(file.toStdString());
        DialogAnswer = file;
        ClearRecords();
        EXPECT_FALSE(w->Operation_ExportToMusicXml_WithDialog());
        EXPECT_EQ(Messages, QStringList{cFailed});
        EXPECT_EQ(Hints, QList<TZvk4OperationHintType>{ofhtExportToMusicXml_Before});
        EXPECT_EQ(ReadBytes(file), older);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait panel is hidden";
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("a.musicxml"), QStringLiteral("a.mxl")}));
}

TEST_F(ExportMusicXmlCommandTest, ReadOnlyFolderKeepsTheOlderFile)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("SOVERSE_TEST_MOUNT_ROOT"), FDir.path());
    // The test name is passed as text, so it has to follow any renaming of the disabled test. The
    // child mounts its folder below this test's own FDir.
    const TrecMountNamespaceRun run = RunTestInOwnMountNamespace(
        QStringLiteral("ExportMusicXmlCommandTest.DISABLED_ReadOnlyFolder"), env, FDir.path());
    // A system that grants no namespace leads to a skip with the reason, not to a failure.
    if (!run.bAvailable)
        GTEST_SKIP() << "no mount namespace of the test's own: " << run.Output.toStdString();
    EXPECT_TRUE(run.bPassed) << run.Output.toStdString();
}

// The export menu holds "MusicXML…" after "Midi文件…", and it runs the export.
TEST_F(ExportMusicXmlCommandTest, ExportMenuItemRunsTheExport)
{
    TFormZvk4Main* w = OpenOneSong();
    ASSERT_NE(w, nullptr);
    const QList<QAction*> actions = w->ExportMenu()->actions();
    QAction* item = nullptr;
    for (QAction* a : actions)
        if (a->text() == QStringLiteral("MusicXML…"))
            item = a;
    ASSERT_NE(item, nullptr);
    const qsizetype at = actions.indexOf(item);
    // Guarantees that an entry stands before the item, so that at - 1 is a valid index.
    ASSERT_GE(at, 1);
    EXPECT_EQ(actions.at(at - 1)->text(), QStringLiteral("Midi文件…"));

    const QString out = QDir(OutDir).filePath(QStringLiteral("menu.musicxml"));
    DialogAnswer = out;
    ClearRecords();
    item->trigger();
    EXPECT_TRUE(ReadBytes(out).startsWith("<?xml "));
    EXPECT_EQ(Hints, (QList<TZvk4OperationHintType>{ofhtExportToMusicXml_Before, ofhtExportToMusicXml_After}));
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
}

} // namespace
