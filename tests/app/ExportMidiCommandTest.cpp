// The MIDI export command: its options dialog (answered by the hook or run for real), the
// proposed name, the notices after a written file, failures that leave an older file, and
// the playback options as they were after every export. The files are read with midicsv.

#include "app/TFormZvk4Main.h"
#include "tests/app/ExportCommandFixture.h"
#include "dialogs/TFormSetupMakeBufferOptionsBeforeExportMidi.h"
#include "dialogs/TZvk4FormPlay.h"
#include "foundation/TZvkByteImage.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/ZvkOperationHints.h"
#include "io/ZvkMidiExport.h"
#include "model/TZvk4SimpleBuffer.h"

#include "tests/support/FileBytes.h"
#include "tests/support/MidiCsv.h"
#include "tests/support/MountNamespace.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QStringEncoder>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// Must stay identical to the definition in the image export test: an inline function that differs
// between two source files of one program breaks the one-definition rule.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

// The window shows this text when the file cannot be written, and the command-line tool writes it
// to stderr. The comparison is exact for the window, line breaks included.
const QString cFailed = QStringLiteral("导出midi文件失败！\r\n请关闭已经打开的midi文件再试。");
// Expected when the exported options use a voice from 120 to 128; the test for written files sets
// 120, the lowest of them.
const QString cExtendVoice = QStringLiteral("导出的midi文件当中，包含了扩展音色(编号为120..128)。\r\n\r\n所以，这个midi文件在"
                                            "播放时，扩展音色很可能会变成枪声、鸟鸣等音效. 这是正常的.");
// Appended to a voice line, this ends the song there, so the next line starts another one. Two of
// them make the three songs of the caret test.
const QString cSongBreak = QStringLiteral(" $(False,0,1,False,False,True)");

// The message names the written file, so the expected text has to be built anew for each export.
QString SingingMessage(const QString& AFile)
{
    return QStringLiteral("已经成功导出了如下的midi文件：\r\n%1\r\n\r\n接下来，在XStudio等歌声合成软件当中导入此midi文件，"
                          "就可以唱词唱谱了。")
        .arg(AFile);
}

// Two sets of options are compared through their stored form, which covers every stored field at
// once. The image must have StoredSize bytes before WriteTo fills it from offset 0.
QByteArray Bytes(const TrecZvk5MakeBufferOptions& AOptions)
{
    TZvkByteImage Image(TrecZvk5MakeBufferOptions::StoredSize);
    AOptions.WriteTo(Image, 0);
    return Image.Data();
}

// Playback options that no preset gives.
TrecZvk5MakeBufferOptions OddPlaybackOptions()
{
    // Starts from the defaults and changes two fields, velocity 77 and no metronome. If an export
    // left its own options behind, their bytes would differ from these.
    TrecZvk5MakeBufferOptions o;
    o.SetToDefault();
    o.VelocityForMelody = 77;
    o.Metronome.bEnable = false;
    return o;
}

// midicsv's listing of a file: its records, or none when it cannot read it.
QList<TMidiCsvRecord> ReadMidi(const QString& AFile, QByteArray* ACsv = nullptr)
{
    // A file that midicsv rejects is recorded as a failure without stopping the test, and the
    // caller gets an empty list. ACsv is filled only when the tool succeeded.
    QByteArray Csv, Err;
    if (RunMidiCsvTool(QStringLiteral("midicsv"), {AFile}, &Csv, &Err) != 0)
    {
        ADD_FAILURE() << "midicsv cannot read " << AFile.toStdString() << ": " << Err.toStdString();
        return {};
    }
    if (ACsv)
        *ACsv = Csv;
    return MidiCsv_Parse(Csv);
}

// Runs the MIDI export with its options dialog answered by a hook. Before every test the playback
// options are set to odd values, in memory and on disk, and ExpectPlaybackOptionsKept compares
// with them afterwards: the export works with the dialog's options but must put the playback's own
// back, whether it succeeds, fails or is cancelled.
class ExportMidiCommandTest : public TExportCommandFixture
{
protected:
    ExportMidiCommandTest() : TExportCommandFixture(ofhtExportToMidi_After) {}

    void SetUp() override
    {
        TExportCommandFixture::SetUp();
        // Saved too: a window reads the options file when it starts.
        ApplicationOptions_Current().MakeBufferOptions = OddPlaybackOptions();
        ASSERT_TRUE(ApplicationOptions_Current().SaveToFile());
        // The last export's options live outside the fixture and would carry over from one test to
        // the next, so they are made invalid here and again in TearDown.
        LastExportMidiOptions().InitializeToInvalid();
        TFormZvk4Main::SetupExportMidiOptionsHook = [this](TrecFormInfo_SetupMakeBufferOptionsBeforeExportMidi& AInfo) {
            // Counted and copied before the cancel check, so tests can see what the dialog was
            // given even when it is cancelled.
            ++DialogCalls;
            DialogInfo = AInfo;
            if (!bDialogOK)
                return false;
            // Only the choice and the options are answered; on a cancel AInfo is left as it came.
            AInfo.Choice = Choice;
            AInfo.Options = Options;
            return true;
        };
        Choice = emcNoChange;
        Options = OddPlaybackOptions();
    }
    void TearDown() override
    {
        // The static hook captures this fixture and must not outlive it.
        TFormZvk4Main::SetupExportMidiOptionsHook = nullptr;
        LastExportMidiOptions().InitializeToInvalid();
        TExportCommandFixture::TearDown();
    }

    // A document of the given voice lines and ".Words" lines saved as AName; empty when it
    // cannot be written.
    QString WriteDoc(const QStringList& AVoice, const QStringList& AWords, const QString& AName)
    {
        // A minimal document in C major, 4/4 time and 120 beats a minute. The pitches and ticks
        // expected in the tests follow from this header.
        QStringList lines{ABC_StandardFirstLine(), QString(), QStringLiteral(".Title"), QStringLiteral("Title = T"),
                          QStringLiteral("KeyAndMeters = {1=C,4/4}"), QStringLiteral("Expression = {J=120}"),
                          QString(), QStringLiteral(".Voice")};
        lines << AVoice << QString() << QStringLiteral(".Words") << AWords << QString();
        const QString file = FDir.filePath(AName);
        // The lines are encoded the way the program stores its documents; an empty result tells
        // the caller that the file could not be written.
        return WriteBytes(file, ABC_EncodeFileLines(lines)) ? file : QString();
    }
    // That document opened and activated.
    TFormZvk4Main* Open(const QStringList& AVoice, const QStringList& AWords = {},
                        const QString& AName = QStringLiteral("tune.zvkabc"))
    {
        // A failed write gives an empty name, for which OpenFile returns nullptr, so the null
        // check in each test also covers a document that could not be written.
        return OpenFile(WriteDoc(AVoice, AWords, AName));
    }
    TFormZvk4Main* OpenOneSong() { return Open({QStringLiteral("1 2 3 4 | 5 6 5 - |]")}); }

    // Hides the base version, which is not virtual, so it has to call it explicitly. DialogCalls
    // is the only record added here; DialogInfo keeps the last dialog's data.
    void ClearRecords()
    {
        TExportCommandFixture::ClearRecords();
        DialogCalls = 0;
    }

    // The playback options are what they were before the export.
    static void ExpectPlaybackOptionsKept()
    {
        EXPECT_EQ(Bytes(ApplicationOptions_Current().MakeBufferOptions), Bytes(OddPlaybackOptions()))
            << "the playback options are the export's";
    }

    int DialogCalls = 0;
    bool bDialogOK = true;
    TrecFormInfo_SetupMakeBufferOptionsBeforeExportMidi DialogInfo;
    int Choice = emcNoChange;
    TrecZvk5MakeBufferOptions Options;
};

// The save dialog starts in the MIDI folder with the document's name, and " - 第N首.mid" names
// the caret's song when the document holds several; that song is written.
TEST_F(ExportMidiCommandTest, ProposedNameCountsTheCaretSong)
{
    struct Case
    {
        const char* Name;
        QStringList Voice;
        int CaretSong;
        QString Proposed;
        int FirstPitch;
    };
    // The first notes tell the songs apart: with 1=C the degrees 1, 5 and 3 are MIDI notes 60, 67
    // and 64. If the first or the third song were written for the second case, the pitch would be
    // 60 or 64 and not 67. A single song is proposed by its bare name, without number or
    // extension.
    const Case cases[] = {
        {"one song", {QStringLiteral("1 2 3 4 | 5--- |]")}, 0, QStringLiteral("Song"), 60},
        {"caret in the second of three",
         {QStringLiteral("1 2 3 4 | 5--- |]") + cSongBreak, QStringLiteral("5 6 7 1' | 1'--- |]") + cSongBreak,
          QStringLiteral("3 3 3 3 | 3--- |]")},
         1, QStringLiteral("Song - 第2首.mid"), 67},
    };
    const QString midiFolder = FDir.filePath(QStringLiteral("midi"));
    ASSERT_TRUE(QDir().mkpath(midiFolder));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = Open(c.Voice, {}, QStringLiteral("Song.zvkabc"));
        ASSERT_NE(w, nullptr);
        const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        // One index past the start of the song's section places the caret inside the song. Songs
        // count from 0 here and from 1 in the proposed name, so song 1 gives "第2首".
        w->SetCaretPosFromBasicIndex(model->SectionInfo_Get_BasicIndexRange(c.CaretSong).StartIndex + 1, true);
        ASSERT_EQ(w->GetSimpleBuffer()->GetSongOfCaret(), c.CaretSong);
        // Set again for each case, because a successful export stores the folder of its own target
        // here.
        References_Current().FileLocationInfo.Path_Midi = midiFolder;
        const QString out = QDir(OutDir).filePath(QString::fromLatin1(c.Name) + QStringLiteral(".mid"));
        // The answer differs in folder and name from the proposal, so the check of DialogInits
        // sees what the command proposed and not what was answered.
        DialogAnswer = out;
        ClearRecords();

        ASSERT_TRUE(w->Operation_ExportToMidi()) << Messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(DialogTitles, QStringList{QStringLiteral("导出midi文件")});
        ASSERT_EQ(DialogInits.size(), 1);
        EXPECT_EQ(DialogInits.first(), QDir(midiFolder).filePath(c.Proposed));
        int firstPitch = -1;
        // Takes the first sounding note in file order. The fields are channel, note and velocity,
        // and a note-on with velocity 0 is skipped because it ends a note.
        for (const TMidiCsvRecord& r : ReadMidi(out))
            if (firstPitch < 0 && r.Type == QLatin1String("Note_on_c") && r.Int(2) > 0)
                firstPitch = r.Int(1);
        EXPECT_EQ(firstPitch, c.FirstPitch) << "the caret's song is written";
        Windows.clear();
    }
}

// A written file for every choice: the dialog gets the playback options, the folder is stored,
// the notices of the choice and the buffer follow, the program options are saved, and the
// playback options are theirs again.
TEST_F(ExportMidiCommandTest, WrittenFilesGiveTheirNoticesAndKeepThePlaybackOptions)
{
    TrecZvk5MakeBufferOptions Extended;
    Extended.SetToDefault();
    // Voice 120 on all melody parts is in the extended range, so this case must bring the warning
    // about extended voices.
    Extended.InitVoice.Melody_SetAllPartVoice(120);
    TrecZvk5MakeBufferOptions Score;
    Score.SetToDefault_ForScore(true, true, true);
    TrecZvk5MakeBufferOptions Sing1, Sing2;
    // The first argument chooses sung names over lyrics and the second includes the ornaments, so
    // the two presets differ in both.
    Sing1.SetToDefault_ForXStudio(false, true);
    Sing2.SetToDefault_ForXStudio(true, false);
    struct Case
    {
        const char* Name;
        int Choice;
        TrecZvk5MakeBufferOptions Options;
        bool bSinging;
        bool bExtended;
    };
    const Case cases[] = {
        {"playback's", emcNoChange, OddPlaybackOptions(), false, false},
        {"for score", emcForScore, Score, false, false},
        {"singing lyrics", emcForXStudio1, Sing1, true, false},
        {"singing names", emcForXStudio2, Sing2, true, false},
        {"custom with an extended voice", emcCustom, Extended, false, true},
    };
    // All cases run in one window, one after the other. That the dialog is given emcNoChange and
    // the playback options every time also shows that the previous case's choice did not leak into
    // the next.
    TFormZvk4Main* w = Open({QStringLiteral("1 2 3 4 | 5 6 5 - |]")}, {QStringLiteral("W1@1,1:一二三四五六七")});
    ASSERT_NE(w, nullptr);
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // A folder of its own for each case makes the stored MIDI folder change every time, so a
        // value left from the case before would be noticed.
        const QString folder = QDir(OutDir).filePath(QString::number(++n));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString out = QDir(folder).filePath(QStringLiteral("tune.mid"));
        DialogAnswer = out;
        Choice = c.Choice;
        Options = c.Options;
        // Changed in memory only: the file written afterwards shows it.
        ApplicationOptions_Current().General.bAutoInsertBarline = (n % 2) == 0;
        ClearRecords();

        ASSERT_TRUE(w->Operation_ExportToMidi()) << Messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(DialogCalls, 1);
        EXPECT_EQ(DialogInfo.Choice, emcNoChange);
        EXPECT_EQ(Bytes(DialogInfo.Options), Bytes(OddPlaybackOptions()));
        EXPECT_TRUE(ReadBytes(out).startsWith("MThd"));
        EXPECT_FALSE(ReadMidi(out).isEmpty());
        EXPECT_EQ(QDir(References_Current().FileLocationInfo.Path_Midi).absolutePath(), QDir(folder).absolutePath());
        // Built from the flags of the case; with neither flag the list stays empty, so any message
        // at all fails the check.
        QStringList want;
        if (c.bExtended)
            want << cExtendVoice;
        if (c.bSinging)
            want << SingingMessage(out);
        EXPECT_EQ(Messages, want);
        EXPECT_EQ(Hints, (QList<TZvk4OperationHintType>{ofhtExportToMidi_Before, ofhtExportToMidi_After}));
        EXPECT_EQ(HintDetails.last(), out);
        ExpectPlaybackOptionsKept();
        // Loaded into a fresh record, so the check sees the file and not the options in memory.
        // The flag alternates, false for n = 1, true for n = 2 and so on; from the second case on,
        // a skipped save would leave the opposite value in the file.
        TrecZvk4ApplicationOptions saved;
        ASSERT_TRUE(saved.LoadFromFile());
        EXPECT_EQ(saved.General.bAutoInsertBarline, (n % 2) == 0) << "the program options are saved";
        // The saved file must hold the playback options too, so the export's options have to be
        // replaced before the program options are written.
        EXPECT_EQ(Bytes(saved.MakeBufferOptions), Bytes(OddPlaybackOptions()));
    }
}

// A declined hint, a cancelled options dialog or save dialog: nothing written, nothing stored.
TEST_F(ExportMidiCommandTest, CancelledExportsWriteNothing)
{
    struct Case
    {
        const char* Name;
        bool bDeclineHint;
        bool bDialogOK;
        bool bCancelSave;
        int DialogCalls;
        int SaveDialogs;
    };
    // Each row lets the command get one dialog further, and the two counts show where it stopped:
    // 0 and 0, then 1 and 0, then 1 and 1.
    const Case cases[] = {
        {"hint declined", true, true, false, 0, 0},
        {"options dialog cancelled", false, false, false, 1, 0},
        {"save dialog cancelled", false, true, true, 1, 1},
    };
    TFormZvk4Main* w = OpenOneSong();
    ASSERT_NE(w, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // This differs from the folder of the save answer, so a folder stored by a cancelled
        // export would show.
        References_Current().FileLocationInfo.Path_Midi = FDir.path();
        Declined = c.bDeclineHint ? QList<TZvk4OperationHintType>{ofhtExportToMidi_Before}
                                  : QList<TZvk4OperationHintType>{};
        bDialogOK = c.bDialogOK;
        DialogAnswer = c.bCancelSave ? QString() : QDir(OutDir).filePath(QStringLiteral("x.mid"));
        ClearRecords();
        EXPECT_FALSE(w->Operation_ExportToMidi());
        EXPECT_EQ(DialogCalls, c.DialogCalls);
        EXPECT_EQ(DialogTitles.size(), c.SaveDialogs);
        // QDir::isEmpty counts subfolders as well as files, so the export may not leave a folder
        // behind either.
        EXPECT_TRUE(QDir(OutDir).isEmpty());
        EXPECT_TRUE(Messages.isEmpty());
        EXPECT_EQ(References_Current().FileLocationInfo.Path_Midi, FDir.path());
        ExpectPlaybackOptionsKept();
    }
}

// A target the writer cannot write (a folder of that name): the failure is shown, though
// something of that name exists, and the playback options are theirs again.
TEST_F(ExportMidiCommandTest, FailedWriteShowsTheFailureAndKeepsThePlaybackOptions)
{
    TFormZvk4Main* w = OpenOneSong();
    ASSERT_NE(w, nullptr);
    const QString out = QDir(OutDir).filePath(QStringLiteral("taken.mid"));
    // A folder cannot be opened for writing as a file by any user, so this failure does not depend
    // on the rights the test runs with.
    ASSERT_TRUE(QDir().mkpath(out));
    DialogAnswer = out;
    // The export must run with options unlike the playback's; otherwise the check at the end would
    // pass even if nothing were put back.
    Choice = emcForScore;
    Options.SetToDefault_ForScore(true, true, true);
    // Set in memory only. The file still holds what SetUp saved, so reading false from it below
    // proves that the failed export did not save.
    ApplicationOptions_Current().General.bAutoInsertBarline = true;
    ClearRecords();
    EXPECT_FALSE(w->Operation_ExportToMidi());
    EXPECT_EQ(Messages, QStringList{cFailed});
    // The after hint belongs to a written file, so a failure must end with the before hint alone.
    EXPECT_EQ(Hints, QList<TZvk4OperationHintType>{ofhtExportToMidi_Before});
    EXPECT_TRUE(QFileInfo(out).isDir());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait panel is hidden";
    ExpectPlaybackOptionsKept();
    TrecZvk4ApplicationOptions saved;
    ASSERT_TRUE(saved.LoadFromFile());
    EXPECT_FALSE(saved.General.bAutoInsertBarline) << "a failed export saves no options";
}

// Run in a mount namespace of its own: an older file in a folder made read-only stays as it was.
TEST_F(ExportMidiCommandTest, DISABLED_ReadOnlyFolder)
{
    // The test that starts this one passes the folder in this variable. GoogleTest leaves out
    // tests named DISABLED_ unless told to run them, so it does not run in the ordinary pass,
    // where the mounts would touch the real system.
    const QString root = qEnvironmentVariable("SOVERSE_TEST_MOUNT_ROOT");
    ASSERT_FALSE(root.isEmpty());
    const QString folder = root + QStringLiteral("/ro");
    ASSERT_TRUE(QDir().mkpath(folder));
    QString error;
    // The order matters: the folder is mounted writable, the older file is written into it, and
    // only then is it made read-only.
    ASSERT_TRUE(MountTmpfs(folder, "size=64k", error)) << error.toStdString();
    // The length is given because the data contains a zero byte, at which a plain string would
    // end: 15 characters of text, 2 for the line break and the last 2 bytes make 19.
    const QByteArray older("MThd older file\r\n\x00\xff", 19);
    const QString file = folder + QStringLiteral("/a.mid");
    ASSERT_TRUE(WriteBytes(file, older));
    ASSERT_TRUE(RemountReadOnly(folder));

    TFormZvk4Main* w = OpenOneSong();
    ASSERT_NE(w, nullptr);
    DialogAnswer = file;
    ClearRecords();
    EXPECT_FALSE(w->Operation_ExportToMidi());
    EXPECT_EQ(Messages, QStringList{cFailed});
    EXPECT_EQ(ReadBytes(file), older);
    // Hidden files are listed too, so a temporary file left beside the target would be found.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.mid")});
    ExpectPlaybackOptionsKept();
}

TEST_F(ExportMidiCommandTest, ReadOnlyFolderKeepsTheOlderFile)
{
    QProcessEnvironment env;
    // The child mounts its small file system in a folder below this one, so everything stays
    // within this test's own folder.
    env.insert(QStringLiteral("SOVERSE_TEST_MOUNT_ROOT"), FDir.path());
    const TrecMountNamespaceRun run =
        RunTestInOwnMountNamespace(QStringLiteral("ExportMidiCommandTest.DISABLED_ReadOnlyFolder"), env, FDir.path());
    // Not every system lets a process create a mount namespace. The test is then reported as
    // skipped, which keeps it apart from a failed export.
    if (!run.bAvailable)
        GTEST_SKIP() << "no mount namespace of the test's own: " << run.Output.toStdString();
    EXPECT_TRUE(run.bPassed) << run.Output.toStdString();
}

// The real dialog through the command: the first export of the run offers the playback options
// under "使用上次导出时的参数", the next one the score options chosen before.
TEST_F(ExportMidiCommandTest, LastExportsOptionsComeBackInTheNextExport)
{
    TFormSetupMakeBufferOptionsBeforeExportMidi Probe;
    TrecZvk5MakeBufferOptions Score;
    Score.SetToDefault_ForScore(true, true, true);
    // Without the hook the command runs its real dialog, which is what fills in the options of the
    // last export.
    TFormZvk4Main::SetupExportMidiOptionsHook = nullptr;
    TFormZvk4Main* w = OpenOneSong();
    ASSERT_NE(w, nullptr);
    // SetUp made the last export's options invalid, so the first dialog falls back to the playback
    // options. The first pass then exports with the score options, and these are what the second
    // dialog must offer.
    const QByteArray wants[] = {Bytes(OddPlaybackOptions()), Bytes(Score)};
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        QByteArray offered;
        // Queued before the export, because the command returns only after its dialog has closed;
        // the timer then fires in the dialog's event loop. An assertion that fails in here leaves
        // only the callback, and the comparison with the expected bytes afterwards fails as well.
        QTimer::singleShot(0, [&offered]() {
            auto* d = dynamic_cast<TFormSetupMakeBufferOptionsBeforeExportMidi*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            // The order of the clicks matters: Options follows the choice that is checked, so the
            // offered bytes are read after choosing the last parameters and before switching to
            // the score choice.
            d->rbUseLastParams->click();
            offered = Bytes(d->Options());
            d->rbForScore->click();
            d->btnOK->click();
        });
        DialogAnswer = QDir(OutDir).filePath(QStringLiteral("last%1.mid").arg(i));
        EXPECT_TRUE(w->Operation_ExportToMidi());
        EXPECT_EQ(offered, wants[i]);
        ExpectPlaybackOptionsKept();
    }
}

// The files' texts: no lyric events for playback, the syllables in GB18030 bytes for notation
// programs without "Utf8", at their notes' ticks.
TEST_F(ExportMidiCommandTest, LyricEventsFollowTheChosenOptions)
{
    // The words are placed by measure and position, and the rest takes a position too: in "5 0 6
    // -" the note 6 is the third, hence "W1@2,3". The fourth note of the first measure gets no
    // syllable.
    TFormZvk4Main* w = Open({QStringLiteral("1 2 3 4 | 5 0 6 - |]")},
                            {QStringLiteral("W1@1,1:一二三"), QStringLiteral("W1@2,1:五"), QStringLiteral("W1@2,3:六")});
    ASSERT_NE(w, nullptr);
    TrecZvk5MakeBufferOptions Play;
    Play.SetToDefault_ForPlay();
    TrecZvk5MakeBufferOptions Score;
    // The third argument is the one for UTF-8; false makes the lyrics GB18030, while the other
    // score options in these tests pass true.
    Score.SetToDefault_ForScore(true, true, false);
    QStringEncoder gb18030("GB18030");
    // GB18030 is not one of the encodings built into Qt's converters, so whether it exists depends
    // on how Qt was built. Without this check a missing encoder would look like wrong lyric bytes.
    ASSERT_TRUE(gb18030.isValid());
    struct Case
    {
        const char* Name;
        int Choice;
        TrecZvk5MakeBufferOptions Options;
        QList<std::pair<std::int64_t, QByteArray>> Lyrics;
    };
    QList<std::pair<std::int64_t, QByteArray>> syllables;
    const QStringList texts{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("五"),
                            QStringLiteral("六")};
    // A quarter note has 480 ticks. The first three syllables fall on beats 1 to 3, at 0, 480 and
    // 960; the second measure starts at 4 * 480 = 1920, and its third beat is at 1920 + 2 * 480 =
    // 2880.
    const std::int64_t ticks[] = {0, 480, 960, 1920, 2880};
    for (int i = 0; i < texts.size(); ++i)
        syllables.append({ticks[i], QByteArray(gb18030.encode(texts.at(i)))});
    const Case cases[] = {
        {"for play", emcForPlay, Play, {}},
        {"for score, lyrics in GB18030", emcForScore, Score, syllables},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const QString out = QDir(OutDir).filePath(QString::fromLatin1(c.Name) + QStringLiteral(".mid"));
        DialogAnswer = out;
        Choice = c.Choice;
        Options = c.Options;
        ASSERT_TRUE(w->Operation_ExportToMidi());
        QList<std::pair<std::int64_t, QByteArray>> lyrics;
        int noteOns = 0;
        for (const TMidiCsvRecord& r : ReadMidi(out))
        {
            // The raw bytes are kept without decoding, since the encoding is what this test is
            // about. Fields.value gives an empty array if the record has no text.
            if (r.Type == QLatin1String("Lyric_t"))
                lyrics.append({r.Tick, r.Fields.value(0)});
            // The melody's notes; the count-in and the auto rhythm play on channel 10.
            noteOns += r.Type == QLatin1String("Note_on_c") && r.Int(0) != 9 && r.Int(2) > 0 ? 1 : 0;
        }
        // Four notes in the first measure and two in the second: the rest sounds nothing, and the
        // dash lengthens the 6 without a new note-on.
        EXPECT_EQ(noteOns, 6);
        EXPECT_EQ(lyrics, c.Lyrics);
        ExpectPlaybackOptionsKept();
    }
}

// The singing-synthesis choices on a song with a repeat sung in two verses, two grace notes, a
// mordent, an accompaniment passage, "{一二，}" and notes without syllables: one lyric event at
// each note-on of each pass, ornaments "-" (sung names with the grace names first), none for
// ornaments without "装饰音".
TEST_F(ExportMidiCommandTest, SingingSynthesisFilesSingEveryNoteOn)
{
    const QString doc = FDir.filePath(QStringLiteral("sung.zvkabc"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(SOVERSE_TEST_DATA_DIR "/midi/sung_items.zvkabc"), doc));
    TFormZvk4Main* w = Create({doc});
    w->FormActivate();
    ASSERT_NE(w->GetSimpleBuffer(), nullptr);
    struct Case
    {
        const char* Name;
        int Choice;
        bool bSingName;
        bool bOrnaments;
        QString Texts;
    };
    // With ornaments there are 21 texts and without them 13. The eight that go are the dashes
    // within the repeated passage, four in each of its two passes: two after the second note's
    // text and two after the third's. The two dashes at the very end stay in both lists, so they
    // belong to ordinary notes. The sung names also count 21, one for each of the same note-ons.
    const Case cases[] = {
        {"lyrics", emcForXStudio1, false, true,
         QStringLiteral("一 la - - 我 - - 你 甲 乙 - - 丙 - - 你 他 la la - -")},
        {"lyrics without ornaments", emcForXStudio1, false, false,
         QStringLiteral("一 la 我 你 甲 乙 丙 你 他 la la - -")},
        {"sung names", emcForXStudio2, true, true,
         QStringLiteral("dao rui - - rui mi sao mi dao rui - - rui mi sao mi la xi dao sao mi")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const QString out = QDir(OutDir).filePath(QString::fromLatin1(c.Name) + QStringLiteral(".mid"));
        DialogAnswer = out;
        Choice = c.Choice;
        Options.SetToDefault_ForXStudio(c.bSingName, c.bOrnaments);
        ClearRecords();
        ASSERT_TRUE(w->Operation_ExportToMidi());
        EXPECT_EQ(Messages, QStringList{SingingMessage(out)});
        QStringList texts;
        std::vector<std::int64_t> lyricTicks, noteOns;
        for (const TMidiCsvRecord& r : ReadMidi(out))
        {
            if (r.Type == QLatin1String("Lyric_t"))
            {
                // Unlike the score export above, which is read as GB18030, the files for singing
                // programs carry their lyrics in UTF-8.
                texts << QString::fromUtf8(r.Fields.value(0));
                lyricTicks.push_back(r.Tick);
            }
            else if (r.Type == QLatin1String("Note_on_c") && r.Int(2) > 0)
                noteOns.push_back(r.Tick);
        }
        // midicsv lists a file track by track, so note-ons from several tracks are not in time
        // order. Only they are sorted; the lyric ticks are compared in the order in which they
        // were written.
        std::sort(noteOns.begin(), noteOns.end());
        EXPECT_EQ(texts.join(QLatin1Char(' ')), c.Texts);
        // Equal lists mean an equal count as well as equal times. Note-ons are taken from all
        // channels here, so a count-in or rhythm note in the file would have no lyric and make
        // this fail.
        EXPECT_EQ(lyricTicks, noteOns) << "one lyric event at each note-on";
        ExpectPlaybackOptionsKept();
    }
}

// 导出 > "Midi文件…", after "复制到剪贴板" and a separator and before "MusicXML…", runs the
// export with the dialog opened as the menu opens it.
TEST_F(ExportMidiCommandTest, ExportMenuItemRunsTheExport)
{
    TFormZvk4Main* w = OpenOneSong();
    ASSERT_NE(w, nullptr);
    const QList<QAction*> actions = w->ExportMenu()->actions();
    QAction* item = nullptr;
    for (QAction* a : actions)
        if (a->text() == QStringLiteral("Midi文件…"))
            item = a;
    ASSERT_NE(item, nullptr);
    const qsizetype at = actions.indexOf(item);
    // The two entries before the item and the one after it are read below, so these bounds must
    // hold before at is called.
    ASSERT_GE(at, 2);
    ASSERT_LT(at + 1, actions.size());
    EXPECT_EQ(actions.at(at + 1)->text(), QStringLiteral("MusicXML…"));
    EXPECT_TRUE(actions.at(at - 1)->isSeparator());
    EXPECT_EQ(actions.at(at - 2)->text(), QStringLiteral("复制到剪贴板"));
    const QString out = QDir(OutDir).filePath(QStringLiteral("menu.mid"));
    DialogAnswer = out;
    ClearRecords();
    item->trigger();
    EXPECT_EQ(DialogCalls, 1);
    EXPECT_EQ(DialogInfo.Choice, emcNoChange);
    // Triggering an action returns nothing, so the file's header shows that the export went
    // through to the end.
    EXPECT_TRUE(ReadBytes(out).startsWith("MThd"));
}

// The play window's "AI歌声合成（唱词）" opens the export's dialog on singing with lyrics, as a
// click on that choice leaves it.
TEST_F(ExportMidiCommandTest, PlayWindowsSingingItemOpensTheDialogOnItsChoice)
{
    // The play window has to lead to the real options dialog here, since the state of its buttons
    // is what is checked.
    TFormZvk4Main::SetupExportMidiOptionsHook = nullptr;
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 | 5 6 7 1 |")});
    ASSERT_NE(w, nullptr);
    // Replaces the fixture's hook: only the question before the MIDI export is confirmed, every
    // other hint is declined, and nothing is recorded in Hints.
    TFormZvk4Main::OperationHintHook = [](TZvk4OperationHintType AType, const QString&) {
        return AType == ofhtExportToMidi_Before;
    };
    // Set by the innermost callback. A failed assertion in a callback leaves only that callback,
    // and one that never ran would report nothing, so the test ends by requiring this flag.
    bool bChecked = false;
    // Two windows open one inside the other, each with its own event loop. This callback is queued
    // before the key press and runs while the play window is open; it queues a second one before
    // triggering the item, and that one runs while the options dialog is open.
    QTimer::singleShot(0, [&]() {
        TZvk4FormPlay* play = nullptr;
        // The play window is looked up among all top-level widgets, and hidden ones are passed
        // over so that only the one now on screen is used.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<TZvk4FormPlay*>(t); p && p->isVisible())
                play = p;
        ASSERT_NE(play, nullptr);
        QAction* item = play->PopupMenuMorePlayCommands->findChild<QAction*>(QStringLiteral("mnuPlayAISinger"));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QStringLiteral("AI歌声合成（唱词）"));
        EXPECT_TRUE(item->isEnabled());
        QTimer::singleShot(0, [&]() {
            auto* d = dynamic_cast<TFormSetupMakeBufferOptionsBeforeExportMidi*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            // The expected options are the preset for lyrics with ornaments, so the dialog must
            // hold the whole preset and not just have the right button checked.
            TrecZvk5MakeBufferOptions sing;
            sing.SetToDefault_ForXStudio(false, true);
            EXPECT_TRUE(d->rbForXStudio1->isChecked());
            EXPECT_TRUE(d->cbForXStudio1_WithZhuangShiYin->isEnabled());
            // Only the check boxes of the chosen kind of export are enabled; those of the score
            // choice must stay off.
            EXPECT_FALSE(d->cbForScore_WithLyric->isEnabled());
            EXPECT_EQ(Bytes(d->Options()), Bytes(sing));
            bChecked = true;
            // Cancelling ends the export before a file name is asked for, and it lets the trigger
            // call below return.
            d->btnCancel->click();
        });
        item->trigger();
        // Reached only after the options dialog has closed; Escape then closes the play window, so
        // that the key press that opened it can return.
        play->FormKeyDown(Qt::Key_Escape, Qt::NoModifier);
    });
    // Must come after the timer is set: the call comes back only when the play window is closed,
    // and the callbacks have done their work by then.
    PressKey(w->ScorePanel(), Qt::Key_F9, Qt::ControlModifier);
    EXPECT_TRUE(bChecked);
    ExpectPlaybackOptionsKept();
}

#ifdef SOVERSE_EXPORT_MIDI
// The tool writes what the command writes with the dialog's defaults; a failure writes nothing
// and says why on stderr with a non-zero exit.
TEST_F(ExportMidiCommandTest, ExportToolWritesWhatTheCommandWrites)
{
    TFormZvk4Main* w = Open({QStringLiteral("1 2 3 4 | 5 0 6 - |]")}, {QStringLiteral("W1@1,1:一二三")});
    ASSERT_NE(w, nullptr);
    // The tool is given nothing but a document and a target, so the command is set to the
    // defaults, in the playback options and in the dialog's answer, to make the two files
    // comparable.
    ApplicationOptions_Current().MakeBufferOptions.SetToDefault();
    Options.SetToDefault();
    ASSERT_TRUE(QDir().mkpath(OutDir + QStringLiteral("/cmd")));
    ASSERT_TRUE(QDir().mkpath(OutDir + QStringLiteral("/tool")));
    DialogAnswer = OutDir + QStringLiteral("/cmd/song.mid");
    ASSERT_TRUE(w->Operation_ExportToMidi());
    QByteArray fromCommand, fromTool;
    // The files are compared by midicsv's listing, that is by their events and times, and not byte
    // for byte.
    ReadMidi(DialogAnswer, &fromCommand);

    const QString doc = FDir.filePath(QStringLiteral("tune.zvkabc"));
    const QString out = OutDir + QStringLiteral("/tool/song.mid");
    QByteArray err;
    ASSERT_EQ(RunMidiCsvTool(QStringLiteral(SOVERSE_EXPORT_MIDI), {doc, out}, nullptr, &err), 0) << err.toStdString();
    ReadMidi(out, &fromTool);
    // Two listings that both failed to load would be equal, so one of them has to be shown to hold
    // something.
    EXPECT_FALSE(fromTool.isEmpty());
    EXPECT_EQ(fromTool, fromCommand);

    const QString taken = OutDir + QStringLiteral("/taken.mid");
    ASSERT_TRUE(QDir().mkpath(taken));
    // A document that is well formed but has a single empty voice line, so there is no note to
    // export.
    const QString empty = WriteDoc({QString()}, {}, QStringLiteral("empty.zvkabc"));
    ASSERT_FALSE(empty.isEmpty());
    struct Case
    {
        const char* Name;
        QString Doc;
        QString Out;
        QString Message;
    };
    // For the missing document no text is fixed: the case only requires a non-zero exit, some
    // message and no file.
    const Case cases[] = {
        {"a folder in the way", doc, taken, cFailed},
        {"no notes", empty, OutDir + QStringLiteral("/none.mid"), cFailed},
        {"no such document", FDir.filePath(QStringLiteral("missing.zvkabc")), OutDir + QStringLiteral("/m.mid"),
         QString()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Cleared for each case, so that a message from the case before cannot satisfy the check
        // for some output.
        err.clear();
        EXPECT_NE(RunMidiCsvTool(QStringLiteral(SOVERSE_EXPORT_MIDI), {c.Doc, c.Out}, nullptr, &err), 0);
        EXPECT_FALSE(err.isEmpty());
        if (!c.Message.isEmpty())
        {
            EXPECT_TRUE(QString::fromUtf8(err).contains(c.Message)) << err.toStdString();
        }
        // Asks for a regular file and not merely for something of that name, since in the first
        // case a folder is already there.
        EXPECT_FALSE(QFileInfo(c.Out).isFile());
    }
}
#endif

} // namespace
