// The MIDI import as the user meets it in the main window: the 导入 menu, the file and import
// dialogs (through their hooks), the new document with its key, the spacing favourites and the
// lead-in to combining of a multi-channel import, the slur question of a single channel with
// lyrics, the failures, the command line, and the lyric slurs of Ctrl+Shift+F4.

#include "app/TFormZvk4Main.h"
#include "tests/app/ImportWindowFixture.h"
#include "dialogs/TFormImportMidiFile.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4UndoRedoBuffer.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "model/TZvk4SimpleBuffer.h"
#include "tests/support/MidiCsv.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// Runs MIDI imports through the main window and checks the resulting text, messages, dialog calls
// and undo count. Small .mid files are made in a temporary folder, and static hooks on the window
// class stand in for the file dialog, the import dialog and the yes/no question. The fixture's
// fields steer what the hooks answer, and its lists record what they were asked. Because those
// lists are shared by the cases of a test, a loop has to clear the ones it counts before the next
// import. Some tests only alter the import record, while others run the real dialog and work its
// controls before it closes.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

// Expected alike for an unreadable file, a refused conversion and a cancelled save question, so
// the number of dialog calls is what tells these failures apart.
const QString cFailed = QStringLiteral("导入midi文件操作失败！");
const QString cSlurQuestion = QStringLiteral("是否根据歌词自动反加弧线？");
// The counts are part of the expected text: two parts of two measures each, even when a title line
// and channel labels stand between them.
const QString cTwoChannels = QStringLiteral("已经成功导入midi文件，并且每个通道(分谱)独立成段.\r\n\r\n"
                                            "(共有2个声部，每个声部有2个小节)\r\n\r\n下面还需合成多声部谱(分谱合成总谱).");
// Expected from the automatic mode alone. The guessing mode arrives at the same G without saying
// so.
const QString cKeyCorrected = QStringLiteral("您选择的是自动调号模式，已经修正了调号：原调是1=C, 新调是1=G.\r\n\r\n"
                                             "如果您不希望自动修正调号，可以重新导入，并选择调号为“Midi”，或者“指定”。");

class ImportMidiWindowTest : public TImportWindowFixture<TrecFormInfo_ImportMidiFile, TFormImportMidiFile>
{
protected:
    // The question hook captures this and reads YesAnswer when it is called, so a test may change
    // the answer at any time before the import.
    void SetUp() override
    {
        TImportWindowFixture::SetUp();
        TFormZvk4Main::ImportMidiFileHook = DialogHook();
        // Keys sent by earlier tests leave the keyboard state behind: no Shift on OK.
        TFormImportMidiFile::ShiftStateHook = []() { return 0u; };
        TFormZvk4Main::YesNoHook = [this](const QString& AText, const QString& ATitle)
        {
            Questions << ATitle + QLatin1Char('|') + AText;
            return YesAnswer;
        };
    }

    // The hooks are static and outlive the fixture object. A question hook left behind would write
    // to the Questions list of a destroyed test.
    void TearDown() override
    {
        TFormZvk4Main::ImportMidiFileHook = nullptr;
        TFormZvk4Main::YesNoHook = nullptr;
        TImportWindowFixture::TearDown();
    }

    // The .mid file csvmidi makes of a fixture, in the folder AFolder of the test's own.
    QString Midi(const QString& AName, const QString& AFolder = QStringLiteral("midi"))
    {
        // mkpath also succeeds when the folder is already there, so several fixtures can share
        // one. A failure comes back as an empty path, which the tests assert on before importing.
        if (!QDir(FDir.path()).mkpath(AFolder))
            return QString();
        return MidiCsv_MakeFixture(FDir.filePath(AFolder), AName);
    }

    // The lines of the ".Voice" section up to ".Words", blanks collapsed.
    static QString VoiceSection(TFormZvk4Main* w)
    {
        const QStringList lines = Lines(w);
        const int from = int(lines.indexOf(QStringLiteral(".Voice")));
        const int to = int(lines.indexOf(QStringLiteral(".Words")));
        return from < 0 || to < from ? QString() : lines.mid(from + 1, to - from - 1).join(QLatin1Char(' ')).simplified();
    }

    // Returns the first matching line whole, or an empty string, so a missing key shows up as a
    // failed comparison.
    static QString KeyAndMeters(TFormZvk4Main* w)
    {
        for (const QString& line : Lines(w))
            if (line.startsWith(QStringLiteral("KeyAndMeters = ")))
                return line;
        return QString();
    }

    bool YesAnswer = true;
    QStringList Questions;
};

} // namespace

// Goes through the menu action because only that way is the file dialog asked; the tests below
// hand the path straight to the import operation.
TEST_F(ImportMidiWindowTest, MenuAsksForTheFileAndOpensTheDialogWithDefaults)
{
    TFormZvk4Main* w = OpenDoc();
    ASSERT_NE(w, nullptr);
    QAction* item = w->MenuItem(QStringLiteral("mnuImportMidiFile"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Midi文件…"));

    // Put in a folder other than the default one, so the remembered MIDI folder can be seen to
    // follow the chosen file.
    const QString file = Midi(QStringLiteral("guessed_g"), QStringLiteral("in"));
    ASSERT_FALSE(file.isEmpty());
    // Has to be read before the trigger, since choosing a file overwrites the remembered folder
    // with that file's own, ending in a slash.
    const QString folderBefore = References_Current().FileLocationInfo.Path_Midi;
    DialogAnswer = file;
    item->trigger();
    EXPECT_EQ(DialogTitles, QStringList{QStringLiteral("选择Midi文件")});
    EXPECT_EQ(DialogInits, QStringList{folderBefore});
    EXPECT_EQ(References_Current().FileLocationInfo.Path_Midi, FDir.filePath(QStringLiteral("in")) + QLatin1Char('/'));
    ASSERT_EQ(Imports.size(), 1);
    const TrecFormInfo_ImportMidiFile& info = Imports[0];
    EXPECT_EQ(info.MidiFileName, file);
    // The channel's notes are already counted when the dialog gets its record, so the file is read
    // before the user chooses any options.
    EXPECT_EQ(info.ChannelNoteCountArray[0], 11);
    // The dialog opens with the default options whatever the last import chose.
    TrecOptionsForGetABCTextFromMidiFile defaults;
    EXPECT_EQ(info.OptionsForGetABCText.chs, defaults.chs);
    EXPECT_TRUE(info.OptionsForGetABCText.KeyModeIsAuto());
    EXPECT_EQ(Lines(w).value(0), Lines(w).value(0).trimmed());
    // The result is an unsaved document: it takes its title from the MIDI file but has no file
    // name and counts as modified.
    EXPECT_TRUE(w->FileNameOpened().isEmpty());
    EXPECT_TRUE(w->ABCSynRichEdit()->MyModified);
    EXPECT_TRUE(Lines(w).contains(QStringLiteral("Title = guessed_g")));

    // A second import through the real dialog set to "Midi" still opens on the defaults.
    DialogRun = [](TrecFormInfo_ImportMidiFile& AInfo)
    {
        // The action on the form is registered first, because the next call runs the dialog and
        // returns only with its result.
        OnDialog([](TFormImportMidiFile& AForm) { AForm.rbtnMidiFile->setChecked(true); });
        return ExecuteImportMidiFile(AInfo, nullptr);
    };
    item->trigger();
    ASSERT_EQ(Imports.size(), 2);
    // The record is kept as it was on opening, so it still says automatic. The choice made in the
    // dialog shows only in the document, which gets the file's own C instead of the corrected G.
    EXPECT_TRUE(Imports[1].OptionsForGetABCText.KeyModeIsAuto());
    EXPECT_EQ(KeyAndMeters(w), QStringLiteral("KeyAndMeters = {1=C,4/4}"));

    // A cancelled file dialog imports nothing.
    const TDocState before = State(w);
    // An empty path is how the hook reports a cancel. The import count staying at 2 shows that the
    // import dialog was not reached.
    DialogAnswer.clear();
    item->trigger();
    EXPECT_EQ(Imports.size(), 2);
    EXPECT_TRUE(State(w) == before);
}

TEST_F(ImportMidiWindowTest, KeyModeChoosesTheKeyAndTellsTheCorrection)
{
    const QString file = Midi(QStringLiteral("guessed_g"));
    ASSERT_FALSE(file.isEmpty());
    struct TCase
    {
        const char* Name;
        int Mode;
        int FixedKeyIndex;
        QString Key;
        QStringList Messages;
    };
    // One file serves all the cases, so the mode alone makes the difference: the file states C,
    // while its notes are judged to be in G. Index 10 picks B flat in the fixed mode.
    const TCase cases[] = {
        {"auto", 0, 0, QStringLiteral("KeyAndMeters = {1=G,4/4}"), {cKeyCorrected}},
        {"midi", 1, 0, QStringLiteral("KeyAndMeters = {1=C,4/4}"), {}},
        {"guess", 2, 0, QStringLiteral("KeyAndMeters = {1=G,4/4}"), {}},
        {"fixed B flat", 3, 10, QStringLiteral("KeyAndMeters = {1=bB,4/4}"), {}},
    };
    for (const TCase& c : cases)
    {
        TFormZvk4Main* w = OpenDoc();
        ASSERT_NE(w, nullptr);
        DialogRun = [&c](TrecFormInfo_ImportMidiFile& AInfo)
        {
            // Sets the mode in the record as the dialog would have done; returning true then
            // stands for OK.
            AInfo.OptionsForGetABCText.KeyMode.FromHMI(c.Mode, c.FixedKeyIndex);
            return true;
        };
        EXPECT_TRUE(w->Operation_ImportFromMidiFile_FromFile(file)) << c.Name;
        EXPECT_EQ(KeyAndMeters(w), c.Key) << c.Name;
        EXPECT_EQ(Messages, c.Messages) << c.Name;
        // One channel without lyrics: no question, no favourites, no combining.
        EXPECT_TRUE(Questions.isEmpty()) << c.Name;
        EXPECT_TRUE(Combines.isEmpty()) << c.Name;
        // A count of 1 is the starting entry of a history, so the key correction is part of the
        // imported text and not a step of its own.
        EXPECT_EQ(w->UndoRedoBuffer()->Count(), 1) << c.Name;
        EXPECT_EQ(w->GetCaretPos().BasicIndex, 0) << c.Name;
        Windows.clear();
    }
}

TEST_F(ImportMidiWindowTest, FailuresLeaveTheDocument)
{
    QFile bad(FDir.filePath(QStringLiteral("bad.mid")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Starts with the right header letters but goes on as plain text, so the file opens and then
    // cannot be parsed. That gives the failure message, where a missing file is passed over
    // silently.
    bad.write("MThd not really a MIDI file");
    bad.close();
    const QString tooLong = Midi(QStringLiteral("too_long"));
    const QString good = Midi(QStringLiteral("guessed_g"));
    ASSERT_FALSE(tooLong.isEmpty());
    struct TCase
    {
        const char* Name;
        QString File;
        bool bDialogOK;
        int SaveAnswer;
        QStringList Messages;
        int DialogCalls;
    };
    // The last column shows how far each import gets. The file is checked and read before the
    // dialog, while the conversion and the save question come after it.
    const TCase cases[] = {
        {"missing", FDir.filePath(QStringLiteral("none.mid")), true, 7, {}, 0},
        {"folder", FDir.path(), true, 7, {}, 0},
        {"unreadable", bad.fileName(), true, 7, {cFailed}, 0},
        // The conversion refuses a song that long: no document, not even an empty one.
        {"conversion refused", tooLong, true, 7, {cFailed}, 1},
        {"dialog cancelled", good, false, 7, {}, 1},
        {"save question cancelled", good, true, 2, {cFailed}, 1},
    };
    TFormZvk4Main* w = OpenDoc();
    ASSERT_NE(w, nullptr);
    // A modified document with a selection and an undo history of its own.
    Key(w, Qt::Key_End);
    // The first selection is deleted to make the document modified and add an undo step. The
    // second one stays, so that a failed import could be caught losing it.
    Key(w, Qt::Key_Left, Qt::ShiftModifier);
    Key(w, Qt::Key_Delete);
    Key(w, Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_FALSE(w->GetSelection().IsEmpty());
    for (const TCase& c : cases)
    {
        Messages.clear();
        Imports.clear();
        DialogOK = c.bDialogOK;
        SaveAnswer = c.SaveAnswer;
        // Taken anew for each case, as all of them run in the same window and must leave it as
        // they found it.
        const TDocState before = State(w);
        ASSERT_GT(before.UndoCount, 1);
        EXPECT_FALSE(w->Operation_ImportFromMidiFile_FromFile(c.File)) << c.Name;
        EXPECT_EQ(Messages, c.Messages) << c.Name;
        EXPECT_EQ(Imports.size(), c.DialogCalls) << c.Name;
        EXPECT_TRUE(State(w) == before) << c.Name;
        EXPECT_TRUE(Combines.isEmpty()) << c.Name;
    }
}

TEST_F(ImportMidiWindowTest, TwoChannelsGetTheFavouritesAndLeadOnToCombining)
{
    const QString file = Midi(QStringLiteral("two_channels"));
    ASSERT_FALSE(file.isEmpty());
    struct TCase
    {
        const char* Name;
        bool bUntickAll;
        bool bTitleLine;
    };
    const TCase cases[] = {
        // The dialog ticks both channels.
        {"both ticked", false, false},
        // Nothing ticked: every channel, under the file's title line and channel labels.
        {"nothing ticked", true, true},
    };
    for (const TCase& c : cases)
    {
        Messages.clear();
        Combines.clear();
        CombineSelections.clear();
        TFormZvk4Main* w = OpenDoc();
        ASSERT_NE(w, nullptr);
        // Cleared again once the window is open, so a notice raised by the opening is not counted
        // with the single message expected below.
        Messages.clear();
        DialogRun = [&c](TrecFormInfo_ImportMidiFile& AInfo)
        {
            OnDialog([&c](TFormImportMidiFile& AForm) {
                // The flag is part of the loop condition, so in the first case the loop does not
                // run and the dialog's own ticks stay.
                for (int i = 0; c.bUntickAll && i < AForm.clbChannels->count(); ++i)
                    AForm.clbChannels->item(i)->setCheckState(Qt::Unchecked);
            });
            return ExecuteImportMidiFile(AInfo, nullptr);
        };
        EXPECT_TRUE(w->Operation_ImportFromMidiFile_FromFile(file)) << c.Name;
        const QString voice = VoiceSection(w);
        EXPECT_TRUE(voice.contains(QStringLiteral("1 2 3 4 | 5 4 3 2 |]"))) << voice.toStdString();
        EXPECT_TRUE(voice.contains(QStringLiteral("1d- 5dd- | 1d- 5dd- |]"))) << voice.toStdString();
        EXPECT_EQ(voice.contains(QStringLiteral("two_channels.mid")), c.bTitleLine) << voice.toStdString();
        EXPECT_EQ(HorzSpacing_GetFavoriteIndex(DocOptions_Current().Param_HorzSpacing_AW), int(hsfNarrow)) << c.Name;
        EXPECT_EQ(DocOptions_Current().Param_VertSpacing.GetStyle(), int(vsfMidiImport)) << c.Name;
        // The favourites took no undo step of their own.
        EXPECT_EQ(w->UndoRedoBuffer()->Count(), 1) << c.Name;
        EXPECT_TRUE(Questions.isEmpty()) << c.Name;
        ASSERT_EQ(Messages.size(), 1) << c.Name;
        // The title line and the channel labels are no parts.
        EXPECT_EQ(Messages[0], cTwoChannels) << c.Name;
        const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        ASSERT_NE(model, nullptr);
        ASSERT_EQ(Combines, QList<bool>{true}) << c.Name;
        ASSERT_EQ(CombineSelections.size(), 1);
        EXPECT_EQ(CombineSelections[0].StartIndex, 0) << c.Name;
        // The selection handed to combining starts at item 0 and leaves out the last item: with 20
        // items its length is 19. It is recorded at that moment, since by the end of the import
        // the selection is empty again.
        EXPECT_EQ(CombineSelections[0].Length, model->Basic_GetCount() - 1) << c.Name;
        EXPECT_EQ(w->GetCaretPos().BasicIndex, 0) << c.Name;
        EXPECT_TRUE(w->GetSelection().IsEmpty()) << c.Name;
        Windows.clear();
    }
}

TEST_F(ImportMidiWindowTest, OneChannelWithLyricsAsksForTheSlurs)
{
    const QString file = Midi(QStringLiteral("one_channel_lyrics"));
    ASSERT_FALSE(file.isEmpty());
    for (const bool bYes : {true, false})
    {
        TFormZvk4Main* w = OpenDoc();
        ASSERT_NE(w, nullptr);
        Questions.clear();
        YesAnswer = bYes;
        EXPECT_TRUE(w->Operation_ImportFromMidiFile_FromFile(file)) << bYes;
        EXPECT_EQ(Questions, QStringList{QStringLiteral("询问|") + cSlurQuestion}) << bYes;
        const QString voice = VoiceSection(w);
        // The two melismas, "la" over two notes and "lu" over three, get their slurs in one step.
        EXPECT_EQ(voice.count(QLatin1Char('(')), bYes ? 2 : 0) << voice.toStdString();
        EXPECT_TRUE(voice.contains(bYes ? QStringLiteral("(1 2) 3 4 |") : QStringLiteral("1 2 3 4 |"))) << voice.toStdString();
        EXPECT_TRUE(voice.contains(bYes ? QStringLiteral("(5 4 3) 2 |]") : QStringLiteral("5 4 3 2 |]"))) << voice.toStdString();
        // Yes adds one step on top of the import, so the slurs can be undone while the imported
        // notes stay.
        EXPECT_EQ(w->UndoRedoBuffer()->Count(), bYes ? 2 : 1) << bYes;
        EXPECT_TRUE(Combines.isEmpty());
        Windows.clear();
    }
}

TEST_F(ImportMidiWindowTest, CommandLineImportsAtStart)
{
    const QString good = Midi(QStringLiteral("guessed_g"));
    const QString tooLong = Midi(QStringLiteral("too_long"));
    ASSERT_FALSE(good.isEmpty());
    ASSERT_FALSE(tooLong.isEmpty());
    struct TCase
    {
        const char* Name;
        QString File;
        bool bDialogOK;
        bool bImported;
        QStringList Messages;
    };
    const TCase cases[] = {
        {"imports", good, true, true, {cKeyCorrected}},
        {"fails", tooLong, true, false, {cFailed}},
        {"cancelled", good, false, false, {}},
    };
    // The text of a window started without a file, which a failed or cancelled import at start has
    // to leave in place.
    QString blankText;
    {
        TFormZvk4Main* blank = Create();
        blank->FormActivate();
        blankText = blank->ABCSynRichEdit()->GetLinesText();
    }
    for (const TCase& c : cases)
    {
        Messages.clear();
        DialogOK = c.bDialogOK;
        Windows.clear();
        ZvkInstanceMarker_Delete();
        TFormZvk4Main* w = Create({c.File});
        Window = w;
        w->FormActivate();
        // This notice depends on whether the machine has a MIDI output device, so it is dropped
        // before the messages are compared.
        Messages.removeIf([](const QString& AText) { return AText.startsWith(QStringLiteral("没有MIDI输出设备")); });
        EXPECT_EQ(Messages, c.Messages) << c.Name;
        EXPECT_TRUE(w->FileNameOpened().isEmpty()) << c.Name;
        ASSERT_NE(w->UndoRedoBuffer(), nullptr) << c.Name;
        EXPECT_EQ(w->UndoRedoBuffer()->Count(), 1) << c.Name;
        if (c.bImported)
            EXPECT_TRUE(Lines(w).contains(QStringLiteral("Title = guessed_g"))) << c.Name;
        else
        {
            EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), blankText) << c.Name;
            EXPECT_FALSE(w->ABCSynRichEdit()->MyModified) << c.Name;
        }
    }
}

TEST_F(ImportMidiWindowTest, SpacingFavouritesAreWrittenAsOptionItems)
{
    TFormZvk4Main* w = OpenDoc();
    ASSERT_NE(w, nullptr);
    for (int f = hsfVeryNarrow; f <= hsfSameGap; ++f)
    {
        const int undo = w->UndoRedoBuffer()->Count();
        // Alternates the undo flag so both ways are covered in one loop: favourite 2 raises the
        // undo count by one, favourite 3 changes the text and leaves the count alone.
        const bool bUndo = f % 2 == 0;
        EXPECT_TRUE(w->Operation_EidtOptions_SetHorzSpacingFavorites_NoDialog(TZvk4HorzSpacingFavorites(f), bUndo)) << f;
        EXPECT_EQ(HorzSpacing_GetFavoriteIndex(DocOptions_Current().Param_HorzSpacing_AW), f) << f;
        EXPECT_EQ(w->UndoRedoBuffer()->Count(), undo + (bUndo ? 1 : 0)) << f;
    }
    for (int f = vsfNarrow; f <= vsfMidiImport; ++f)
    {
        const int undo = w->UndoRedoBuffer()->Count();
        const bool bUndo = f % 2 == 1;
        EXPECT_TRUE(w->Operation_EidtOptions_SetVertSpacingFavorites_NoDialog(TZvk4VertSpacingFavorites(f), bUndo)) << f;
        EXPECT_EQ(DocOptions_Current().Param_VertSpacing.GetStyle(), f) << f;
        EXPECT_EQ(w->UndoRedoBuffer()->Count(), undo + (bUndo ? 1 : 0)) << f;
    }
    // Each kind of item is written once, replaced in place on the next change.
    const QStringList lines = Lines(w);
    // The pattern is anchored to the start of the line, so only the option items themselves are
    // counted. One horizontal favourite accounts for two items, the vertical one for a single
    // item.
    for (const char* name : {"HorzSpacing_AW = ", "HorzSpacing_Gap = ", "VertSpacing = "})
        EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^") + QLatin1String(name))).size(), 1) << name;
    EXPECT_EQ(lines.count(QStringLiteral(".Options")), 1);
    // Writing the favourite the document has changes nothing.
    const QString text = w->ABCSynRichEdit()->GetLinesText();
    // The loop above ended on this favourite, so there is nothing to write and the call returns
    // false although an undo step is asked for.
    EXPECT_FALSE(w->Operation_EidtOptions_SetVertSpacingFavorites_NoDialog(vsfMidiImport, true));
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), text);
}

TEST_F(ImportMidiWindowTest, CtrlShiftF4SlursTheMelismasInOneUndoStep)
{
    struct TCase
    {
        const char* Name;
        QString Voice;
        QStringList Words;
        QString Expected;
    };
    // In "W1@2,4" the syllable sits on the fourth note of measure 2. In the first case the
    // syllable on note 1 of that measure therefore stretches over 5 6 5, and the final 4 has its
    // own syllable and gets no slur.
    const TCase cases[] = {
        // Slurs run up to the next sung note, a rest or a barline.
        {"melismas", QStringLiteral("1 2 3 4 | 5 6 5 4 |"),
         {QStringLiteral("W1@1,1:一"), QStringLiteral("W1@1,3:二"), QStringLiteral("W1@2,1:三"), QStringLiteral("W1@2,4:四")},
         QStringLiteral("(1 2) (3 4) | (5 6 5) 4 |")},
        {"rest", QStringLiteral("1 2 0 3 |"), {QStringLiteral("W1@1,1:一")}, QStringLiteral("(1 2) 0 3 |")},
        // A slur already there is kept and not doubled.
        {"existing slur", QStringLiteral("(1 2) 3 4 |"), {QStringLiteral("W1@1,1:一"), QStringLiteral("W1@1,3:二")},
         QStringLiteral("(1 2) (3 4) |")},
    };
    for (const TCase& c : cases)
    {
        QStringList lines{ABC_StandardFirstLine(), QString(), QStringLiteral(".Title"), QStringLiteral("Title = T"),
                          QStringLiteral("KeyAndMeters = {1=C,4/4}"), QString(), QStringLiteral(".Voice"), c.Voice,
                          QString(), QStringLiteral(".Words")};
        lines << c.Words << QString();
        const QString file = FDir.filePath(QStringLiteral("lyrics.zvkabc"));
        QFile f(file);
        // Every case writes to the same file name, so the former content has to be cut off first.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_GT(f.write(ABC_EncodeFileLines(lines)), 0);
        f.close();
        Windows.clear();
        TFormZvk4Main* w = Create({file});
        w->FormActivate();
        const QString before = w->ABCSynRichEdit()->GetLinesText();
        // Read after opening, so the expected count is relative: however many slurs a case adds,
        // it rises by one and a single undo restores the text.
        const int undo = w->UndoRedoBuffer()->Count();
        int hints = 0;
        TFormZvk4Main::OperationHintHook = [&hints](TZvk4OperationHintType AType, const QString&)
        {
            hints += AType == ofhtAddArcToFitLyric ? 1 : 0;
            return true;
        };
        Key(w, Qt::Key_F4, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(hints, 1) << c.Name;
        EXPECT_EQ(Voice(w), c.Expected) << c.Name;
        EXPECT_EQ(w->UndoRedoBuffer()->Count(), undo + 1) << c.Name;
        EXPECT_TRUE(w->Operation_Undo()) << c.Name;
        EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), before) << c.Name;
        // The hook holds a reference to the local counter, so it has to go before the counter's
        // scope ends.
        TFormZvk4Main::OperationHintHook = nullptr;
    }
}
