// The percussion set-up dialog on a recording output: schemes, test sounds, the whole test on its
// worker thread, the character list, Cancel, and its opening from the play window.

#include "dialogs/TZvk5FormSetupMetronomeVoice.h"

#include "ui/TZvk4DialogMessages.h"
#include "dialogs/TZvk4FormPlay.h"
#include "dialogs/ZvkVoiceTexts.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/ZvkProgramFolders.h"
#include "playback/engine/MyUtilsMelody.h"

#include "tests/support/PlaybackEngineScope.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <ostream>
#include <thread>

// Declared outside the unnamed namespace, where GoogleTest's lookup by the argument's type finds
// it.
inline void PrintTo(const QString& AText, std::ostream* os)
{
    *os << AText.toStdString();
}

namespace
{

using Clock = std::chrono::steady_clock;

// Acts on the percussion dialog once it is shown, then closes it with OK or Cancel.
void CloseModal(bool bAccept, const std::function<void(TZvk5FormSetupMetronomeVoice*)>& AAct)
{
    // The timer fires inside the event loop of the modal dialog, so this must be called before the
    // dialog is opened, as opening blocks. The captures are copies because the function has
    // returned by then.
    QTimer::singleShot(0, [bAccept, AAct]() {
        auto* d = dynamic_cast<TZvk5FormSetupMetronomeVoice*>(QApplication::activeModalWidget());
        // With another window on top, neither the action nor the closing takes place.
        if (!d)
            return;
        if (AAct)
            AAct(d);
        // The action may have closed it already.
        if (!d->isVisible())
            return;
        if (bAccept)
            d->accept();
        else
            d->reject();
    });
}

// Acts on the modal dialog named AName once it is shown; the action closes it.
void ActOnModal(const QString& AName, const std::function<void(QDialog*)>& AAct)
{
    // Armed before the click that opens the dialog, like CloseModal. The name check keeps the
    // action off any other dialog, and the action itself must close the one it gets, since nothing
    // here does.
    QTimer::singleShot(0, [AName, AAct]() {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || d->objectName() != AName)
            return;
        AAct(d);
    });
}

QStringList ListLines(const QListWidget* AList)
{
    QStringList r;
    for (int i = 0; i < AList->count(); ++i)
        r << AList->item(i)->text();
    return r;
}

// A recording output on which every note the worker sends takes a while: a stop that does not
// wait for the worker lets that note come after it.
class TSlowWorkerOutput : public TRecordingSoundOutput
{
public:
    TSlowWorkerOutput(std::shared_ptr<TLog> ALog, std::thread::id AMain, std::shared_ptr<std::atomic<int>> AEntered)
        : TRecordingSoundOutput(std::move(ALog)), FMain(AMain), FEntered(std::move(AEntered))
    {
    }
    void NoteOn(int ACh, int ANote, int AVelocity) override
    {
        // Notes sent by the test's own thread pass without delay; only those of the worker are
        // slowed.
        if (std::this_thread::get_id() != FMain)
        {
            // Counted before the sleep, while the note is logged after it. In between, the test
            // can tell that the worker is inside a note that the log does not show yet.
            ++*FEntered;
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        TRecordingSoundOutput::NoteOn(ACh, ANote, AVelocity);
    }

private:
    std::thread::id FMain;
    // Shared with the test, which reads the count while the worker raises it, hence the atomic.
    std::shared_ptr<std::atomic<int>> FEntered;
};

// Catches messages and questions in lists instead of showing them, so no box blocks a test, and
// gives each test a recording playback engine.
class SetupMetronomeVoiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
        TZvk4DialogMessages::YesNoHook = [this](const QString& AText, const QString& ATitle) {
            // Title and text are joined with "|" so that one comparison checks both.
            Questions << ATitle + QLatin1Char('|') + AText;
            return bAnswerYes;
        };
    }
    void TearDown() override
    {
        // The hooks hold this fixture's address, so they have to go before it is destroyed.
        TQXMyUtilsWindows::MessageHook = nullptr;
        TZvk4DialogMessages::YesNoHook = nullptr;
        // The test pattern is shared state outside the form; emptying it keeps one test's pattern
        // from satisfying the next.
        TestMetronome_SetItems(TrecMidiDataBufferItems());
    }

    // The drum-channel note-ons the worker thread sent, in order.
    QStringList WorkerNoteOns() const
    {
        QStringList r;
        // Calls are told apart by thread and by the text "NoteOn ". The channel is not looked at
        // here, so a test that cares about it checks for "NoteOn 9 ".
        for (const auto& c : Playback.Log->Calls())
            if (c.Thread != std::this_thread::get_id() && c.Text.startsWith(QStringLiteral("NoteOn ")))
                r << c.Text;
        return r;
    }
    // Waits (at most a few rounds of the test loop) until the worker has sent AText.
    bool WaitForWorker(const QString& AText) const
    {
        // A deadline instead of a fixed wait: a quick worker costs little time, and a silent one
        // fails after ten seconds instead of hanging the test.
        const Clock::time_point Until = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < Until)
        {
            // Searches everything logged so far, so a test waiting for a fresh note clears the log
            // first.
            if (WorkerNoteOns().contains(AText))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Supplies the call log and the engine that the dialog plays through.
    TPlaybackEngineScope Playback;
    QStringList Messages;
    QStringList Questions;
    // The answer given to every question; a test sets it before the step that asks.
    bool bAnswerYes = false;
};

} // namespace

TEST_F(SetupMetronomeVoiceTest, FillingAndReadingFollowTheRhythmKind)
{
    struct TCase
    {
        bool bEnable, bJazz;
        // Id of the radio button expected to be checked: 0 for none, 1 for the metronome, 2 for
        // the drum kit.
        int Kind;
    };
    // The last case has the jazz flag set while accompaniment is off: bEnable wins, kind 0 is
    // shown, and the flag reads back as false.
    for (const TCase& c : {TCase{false, false, 0}, TCase{true, false, 1}, TCase{true, true, 2}, TCase{false, true, 0}})
    {
        TrecFormInfo_SetupMetronomeVoice Info;
        Info.Metronome.bEnable = c.bEnable;
        Info.Metronome.bUseJazzForMetronome = c.bJazz;
        Info.Metronome.Note_First = 61;
        Info.Metronome.Jazz_Note_Snare = 40;
        TZvk5FormSetupMetronomeVoice Form;
        Form.SetHMIFromInfo(Info);
        EXPECT_EQ(Form.FAutoDrumButtons->checkedId(), c.Kind);
        EXPECT_EQ(Form.gbMetronome->isEnabled(), c.Kind == 1);
        EXPECT_EQ(Form.gbJazz->isEnabled(), c.Kind == 2);
        TrecFormInfo_SetupMetronomeVoice Back;
        Form.GetInfoFromHMI(Back);
        EXPECT_EQ(Back.Metronome.bEnable, c.Kind != 0);
        EXPECT_EQ(Back.Metronome.bUseJazzForMetronome, c.Kind == 2);
        // Both sounds survive in every kind, so disabling a group must not lose what its boxes
        // hold.
        EXPECT_EQ(Back.Metronome.Note_First, 61);
        EXPECT_EQ(Back.Metronome.Jazz_Note_Snare, 40);
    }
    // A click of the radio group enables the matching group.
    TZvk5FormSetupMetronomeVoice Form;
    // click() is used because it goes through the button group's handling as a user's click would.
    Form.FAutoDrumButtons->button(2)->click();
    EXPECT_FALSE(Form.gbMetronome->isEnabled());
    EXPECT_TRUE(Form.gbJazz->isEnabled());
    // Entry n reads n + 1 and the name.
    EXPECT_TRUE(Form.cbJazzVoice_Bass->currentText().startsWith(QStringLiteral("36:")));
    // One entry for each note number from 0 to 127, so index 35 is the entry that reads 36.
    EXPECT_EQ(Form.cbJazzVoice_Bass->count(), 128);
}

TEST_F(SetupMetronomeVoiceTest, SchemeMenusSetTheSoundsAndReplaceThePattern)
{
    struct TCase
    {
        bool bJazz;
        // Number as shown in the menu, from 1; the action's index is one less.
        int Scheme;
        int Kind;
        // First, other (metronome) or bass, snare, hi-hat (drum kit).
        QList<int> Notes;
    };
    const TCase Cases[] = {
        {false, 3, 1, {35, 42}},
        {false, 2, 1, {61, 60}},
        {true, 1, 2, {35, 38, 42}},
        {true, 6, 2, {35, 38, 53}},
    };
    for (const TCase& c : Cases)
    {
        TrecFormInfo_SetupMetronomeVoice Info;
        Info.SetToDefault();
        // Neither 60 nor 40 is what a scheme of the other group would set, so a change to the
        // group left alone shows up.
        Info.Metronome.Note_First = 60;
        Info.Metronome.Jazz_Note_Snare = 40;
        TZvk5FormSetupMetronomeVoice Form;
        Form.SetHMIFromInfo(Info);
        QToolButton* Button = c.bJazz ? Form.sbtnVoiceGroup_Jazz : Form.sbtnVoiceGroup_Metronome;
        ASSERT_TRUE(Button->menu());
        // The count is asserted first because at() below needs a valid index.
        ASSERT_EQ(Button->menu()->actions().size(), 8);
        QAction* Item = Button->menu()->actions().at(c.Scheme - 1);
        EXPECT_EQ(Item->text(), QStringLiteral("方案%1").arg(c.Scheme));
        Item->trigger();

        // Choosing a scheme also switches the rhythm kind to the group that the scheme belongs to.
        EXPECT_EQ(Form.FAutoDrumButtons->checkedId(), c.Kind);
        QList<int> Shown;
        if (c.bJazz)
        {
            Shown = {Form.cbJazzVoice_Bass->currentIndex(), Form.cbJazzVoice_Snare->currentIndex(),
                     Form.cbJazzVoice_HiHat->currentIndex()};
            // The other group's sounds, unset by the scheme, stay as they were.
            EXPECT_EQ(Form.cbMetronomeVoice_FirstBeat->currentIndex(), 60);
        }
        else
        {
            Shown = {Form.cbMetronomeVoice_FirstBeat->currentIndex(), Form.cbMetronomeVoice_OtherBeat->currentIndex()};
            // Of the metronome schemes tried, 2 ticks the bell box and 3 leaves it unticked.
            EXPECT_EQ(Form.cbAddBellToFirstNote->isChecked(), c.Scheme == 2);
            EXPECT_EQ(Form.cbJazzVoice_Snare->currentIndex(), 40);
        }
        EXPECT_EQ(Shown, c.Notes) << c.bJazz << " " << c.Scheme;

        // The test pattern is one 4/4 measure of the scheme's sounds at velocity 100.
        const TrecMidiDataBufferItems Pattern = TestMetronome_GetItems();
        // No test is running here, so choosing a scheme alone must already store the pattern.
        ASSERT_FALSE(Pattern.IsEmpty());
        QList<int> Heard;
        for (const TrecMidiDataBufferItem& Item2 : Pattern.Value)
        {
            EXPECT_EQ(Item2.vel, 100);
            // Times count in quarter notes from 0, so a 4/4 measure ends before 4.
            EXPECT_LT(Item2.AtTime_4th, 4.0f);
            for (std::uint8_t n : Item2.Notes)
                if (!Heard.contains(n))
                    Heard << n;
        }
        // Only asks that each sound of the scheme occurs; the pattern may hold others, such as an
        // added bell.
        for (int n : c.Notes)
            EXPECT_TRUE(Heard.contains(n)) << n;
    }
}

TEST_F(SetupMetronomeVoiceTest, TestButtonsSoundWhilePressed)
{
    TrecFormInfo_SetupMetronomeVoice Info;
    Info.SetToDefault();
    TZvk5FormSetupMetronomeVoice Form;
    Form.SetHMIFromInfo(Info);
    // The form is shown so that the simulated mouse events reach visible controls.
    Form.show();
    Form.FAutoDrumButtons->button(1)->click();
    struct TCase
    {
        const char* Button;
        QStringList Notes;
    };
    const TCase Cases[] = {
        {"btnTestMetronome_FirstBeat", {QStringLiteral("77")}},
        {"btnTestMetronome_OtherBeat", {QStringLiteral("76")}},
        {"btnTestJazz_Bass", {QStringLiteral("35")}},
        {"btnTestJazz_Snare", {QStringLiteral("38")}},
        {"btnTestJazz_HiHat", {QStringLiteral("42")}},
    };
    for (const TCase& c : Cases)
    {
        auto* b = Form.findChild<QPushButton*>(QString::fromLatin1(c.Button));
        ASSERT_TRUE(b) << c.Button;
        // The drum-kit buttons are pressed with their group enabled.
        Form.FAutoDrumButtons->button(QString::fromLatin1(c.Button).contains(QStringLiteral("Jazz")) ? 2 : 1)->click();
        Playback.Log->Clear();
        QTest::mousePress(b, Qt::LeftButton);
        // The numbers are channel, note and velocity. After the press the log holds exactly one
        // call, so the sound lasts until the release.
        EXPECT_EQ(Playback.Log->Texts(), QStringList{QStringLiteral("NoteOn 9 %1 100").arg(c.Notes[0])}) << c.Button;
        QTest::mouseRelease(b, Qt::LeftButton);
        // value(1) gives an empty text when there is no second call, so a missing note-off fails
        // the comparison without an index error.
        EXPECT_EQ(Playback.Log->Texts().value(1), QStringLiteral("NoteOff 9 %1").arg(c.Notes[0])) << c.Button;
    }

    // "测试条目" plays every sound of the selected item together; without a selection it asks for one.
    auto* TestItem = Form.findChild<QPushButton*>(QStringLiteral("btnTestDrumCharItem"));
    ASSERT_TRUE(TestItem);
    Playback.Log->Clear();
    QTest::mousePress(TestItem, Qt::LeftButton);
    QTest::mouseRelease(TestItem, Qt::LeftButton);
    EXPECT_EQ(Messages, QStringList{QStringLiteral("请点击要测试的条目.")});
    // The request for a selection replaces the sound; nothing may reach the output.
    EXPECT_TRUE(Playback.Log->Texts().isEmpty());
    // "动=36+43": bass drum and closed hi-hat.
    Form.lbCustomDrumChars->setCurrentRow(3);
    ASSERT_EQ(Form.lbCustomDrumChars->currentItem()->text(), QStringLiteral("动=36+43"));
    QTest::mousePress(TestItem, Qt::LeftButton);
    // The list writes each sound one higher than its note number, so 36+43 plays notes 35 and 42,
    // both started before either stops.
    EXPECT_EQ(Playback.Log->Texts(), (QStringList{QStringLiteral("NoteOn 9 35 100"), QStringLiteral("NoteOn 9 42 100")}));
    QTest::mouseRelease(TestItem, Qt::LeftButton);
    EXPECT_EQ(Playback.Log->Texts().mid(2), (QStringList{QStringLiteral("NoteOff 9 35"), QStringLiteral("NoteOff 9 42")}));

    // A press on a line of the list plays that item until the mouse is released.
    Playback.Log->Clear();
    // The viewport receives an item view's mouse events, and visualItemRect gives its position in
    // the viewport's coordinates.
    QWidget* View = Form.lbCustomDrumChars->viewport();
    const QPoint At = Form.lbCustomDrumChars->visualItemRect(Form.lbCustomDrumChars->item(4)).center();
    ASSERT_EQ(Form.lbCustomDrumChars->item(4)->text(), QStringLiteral("大=39+43"));
    QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, At);
    EXPECT_EQ(Playback.Log->Texts(), (QStringList{QStringLiteral("NoteOn 9 38 100"), QStringLiteral("NoteOn 9 42 100")}));
    // The press must also select the line, as a normal click does.
    EXPECT_EQ(Form.SelectedRow(), 4);
    QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, At);
    EXPECT_EQ(Playback.Log->Texts().mid(2), (QStringList{QStringLiteral("NoteOff 9 38"), QStringLiteral("NoteOff 9 42")}));
}

TEST_F(SetupMetronomeVoiceTest, StartingOneWholeTestStopsTheOtherAndTheCaptionsFollow)
{
    TZvk5FormSetupMetronomeVoice Form;
    // The whole-test button works only while its group is enabled, because click() does nothing on
    // a disabled button.
    Form.FAutoDrumButtons->button(1)->click();
    Form.sbtnTestMetronome_Whole->click();
    EXPECT_TRUE(Form.TestIsRunning());
    EXPECT_EQ(Form.sbtnTestMetronome_Whole->text(), QStringLiteral("正在测试..."));
    EXPECT_EQ(Form.sbtnTestJazz_Whole->text(), QStringLiteral("整体测试"));
    // Makes sure the first loop really plays before the second is started; otherwise the switch
    // would prove nothing.
    ASSERT_TRUE(WaitForWorker(QStringLiteral("NoteOn 9 77 100")));

    Form.FAutoDrumButtons->button(2)->click();
    Form.sbtnTestJazz_Whole->click();
    EXPECT_TRUE(Form.TestIsRunning());
    EXPECT_EQ(Form.sbtnTestMetronome_Whole->text(), QStringLiteral("整体测试"));
    EXPECT_EQ(Form.sbtnTestJazz_Whole->text(), QStringLiteral("正在测试..."));
    // Now the drum kit plays: bass drum and hi-hat on the first beat.
    Playback.Log->Clear();
    ASSERT_TRUE(WaitForWorker(QStringLiteral("NoteOn 9 35 100")));
    EXPECT_FALSE(WorkerNoteOns().contains(QStringLiteral("NoteOn 9 77 100")));

    // A second click on the button of the running test stops it, and both captions return to
    // normal.
    Form.sbtnTestJazz_Whole->click();
    EXPECT_FALSE(Form.TestIsRunning());
    EXPECT_EQ(Form.sbtnTestMetronome_Whole->text(), QStringLiteral("整体测试"));
    EXPECT_EQ(Form.sbtnTestJazz_Whole->text(), QStringLiteral("整体测试"));
}

TEST_F(SetupMetronomeVoiceTest, WholeTestPlaysOnItsThreadAndNothingFollowsAStop)
{
    // The four ways in which a running test can end.
    enum TStop
    {
        stToggle,
        stOK,
        stCancel,
        stDestroy
    };
    // Worker notes begun.
    const auto Entered = std::make_shared<std::atomic<int>>(0);
    // The thread id is taken here, on the test's thread, so the output can tell the worker's notes
    // from its own.
    TZvk4Melody::SoundOutputFactory = [Log = Playback.Log, Main = std::this_thread::get_id(),
                                       Entered](TZvk4SoundOutputKind) {
        return std::unique_ptr<IZvk4SoundOutput>(std::make_unique<TSlowWorkerOutput>(Log, Main, Entered));
    };
    // Made after the factory is set, so that this engine gets the slow output.
    TZvk4Melody Slow(true, false);
    // The dialog plays through this global pointer, so it is switched before any form starts a
    // test.
    gZvk4Melody = &Slow;
    for (TStop Stop : {stToggle, stOK, stCancel, stDestroy})
    {
        Playback.Log->Clear();
        // Held by pointer so that the last case can destroy the form while its worker plays.
        auto Form = std::make_unique<TZvk5FormSetupMetronomeVoice>();
        Form->FAutoDrumButtons->button(1)->click();
        Form->sbtnTestMetronome_Whole->click();
        ASSERT_TRUE(WaitForWorker(QStringLiteral("NoteOn 9 77 100"))) << Stop;
        // A scheme change while it runs: the loop takes up the new pattern.
        Form->VoiceGroup_Click(false, 3);
        // Note 35 is the first beat of scheme 3, so hearing it proves the running loop changed its
        // pattern without a restart.
        ASSERT_TRUE(WaitForWorker(QStringLiteral("NoteOn 9 35 100"))) << Stop;
        for (const QString& t : WorkerNoteOns())
            EXPECT_TRUE(t.startsWith(QStringLiteral("NoteOn 9 "))) << t.toStdString();

        // Stop while the worker is inside a note.
        const int Before = Entered->load();
        const Clock::time_point Until = Clock::now() + std::chrono::seconds(10);
        while (Entered->load() == Before && Clock::now() < Until)
            std::this_thread::yield();
        switch (Stop)
        {
        case stToggle:
            Form->sbtnTestMetronome_Whole->click();
            EXPECT_FALSE(Form->TestIsRunning());
            break;
        case stOK:
            Form->accept();
            EXPECT_FALSE(Form->TestIsRunning());
            break;
        case stCancel:
            Form->reject();
            EXPECT_FALSE(Form->TestIsRunning());
            break;
        case stDestroy: Form.reset(); break;
        }
        // The flag lives outside the form, so it can be checked even after the form is destroyed.
        EXPECT_TRUE(TestMetronome_StopFlag().load());
        // A stop that returned before the worker had finished would let the pending note be logged
        // after this count, and the comparison below would fail.
        const std::size_t Sent = Playback.Log->Calls().size();
        // Longer than a beat of the loop.
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        EXPECT_EQ(Playback.Log->Calls().size(), Sent) << Stop;
    }
    // Slow is local to this test, so the global pointer has to leave it before it is destroyed.
    gZvk4Melody = Playback.Engine.get();
}

TEST_F(SetupMetronomeVoiceTest, AnInvalidLineIsLeftOutAndNamedTheLinesAfterItKept)
{
    TrecFormInfo_SetupMetronomeVoice Info;
    Info.SetToDefault();
    Info.Drums.CustomDrumCharItems.Clear();
    // The arguments are note numbers, one lower than the list shows, and -1 marks an unused sound:
    // 65 becomes "X=66".
    Info.Drums.CustomDrumCharItems.AddItem(QStringLiteral("X"), 65, -1, -1);
    Info.Drums.CustomDrumCharItems.AddItem(QStringLiteral("动"), 35, 42, -1);
    Info.Metronome.PrepareBeatMeasureCount = 2;
    Info.Drums.NoteForX = 70;
    CloseModal(true, [](TZvk5FormSetupMetronomeVoice* d) {
        // The second insertion counts this line already, so the dialog ends up with X, 打36, 动,
        // 冬=999 and 大 in that order. Both invalid lines have valid ones after them.
        d->lbCustomDrumChars->insertItem(1, QStringLiteral("打36"));
        d->lbCustomDrumChars->insertItem(3, QStringLiteral("冬=999"));
        d->lbCustomDrumChars->addItem(QStringLiteral("大=39+大鼓"));
    });
    ASSERT_TRUE(ExecuteSetupMetronomeVoice(Info));
    // A sound may be given by name; 大鼓 is stored as 36, so the last line comes back in numbers.
    EXPECT_EQ(*Info.Drums.CustomDrumCharItems.ToStrings(false),
              (QStringList{QStringLiteral("X=66"), QStringLiteral("动=36+43"), QStringLiteral("大=39+36")}));
    // All invalid lines are named together in one message, in list order.
    EXPECT_EQ(Messages, QStringList{QStringLiteral("以下条目无效，已被忽略：\r\n打36\r\n冬=999")});
    // What the dialog does not show comes back as it went in.
    EXPECT_EQ(Info.Metronome.PrepareBeatMeasureCount, 2);
    EXPECT_EQ(Info.Drums.NoteForX, 70);

    // Rewriting the list by names drops nothing valid either.
    TZvk5FormSetupMetronomeVoice Form;
    Form.SetHMIFromInfo(Info);
    Form.lbCustomDrumChars->insertItem(0, QStringLiteral("=36"));
    // Row 2 of four lines is 动 here. Once "=36" is dropped the row number stays 2, which is then
    // the last of three lines.
    Form.lbCustomDrumChars->setCurrentRow(2);
    Messages.clear();
    Form.CustomItems_SetUseText(true);
    EXPECT_TRUE(Form.UseText());
    EXPECT_EQ(Form.lbCustomDrumChars->count(), 3);
    EXPECT_EQ(Form.SelectedRow(), 2);
    EXPECT_EQ(Messages, QStringList{QStringLiteral("以下条目无效，已被忽略：\r\n=36")});
    Form.CustomItems_SetUseText(false);
    // Going to names and back to numbers must give the same lines, so no sound may be lost in
    // either direction.
    EXPECT_EQ(ListLines(Form.lbCustomDrumChars),
              (QStringList{QStringLiteral("X=66"), QStringLiteral("动=36+43"), QStringLiteral("大=39+36")}));
}

TEST_F(SetupMetronomeVoiceTest, AddingDeletingAndRestoringItems)
{
    TrecFormInfo_SetupMetronomeVoice Info;
    Info.Drums.CustomDrumCharItems.Clear();
    Info.Drums.CustomDrumCharItems.AddItem(QStringLiteral("X"), 65, -1, -1);
    Info.Drums.CustomDrumCharItems.AddItem(QStringLiteral("动"), 35, 42, -1);
    const QStringList Before = {QStringLiteral("X=66"), QStringLiteral("动=36+43")};
    struct TCase
    {
        const char16_t* Chars;
        bool bYes;
        QStringList After;
        // Row selected afterwards, or -1 when the refused replacement leaves nothing selected.
        int Selected;
        bool bAsked;
    };
    // A known character asks first: No changes nothing, Yes replaces the line where it stands. A
    // new character is appended without a question.
    const TCase Cases[] = {
        {u"动", false, Before, -1, true},
        {u"动", true, {QStringLiteral("X=66"), QStringLiteral("动=39")}, 1, true},
        {u"打", false, {QStringLiteral("X=66"), QStringLiteral("动=36+43"), QStringLiteral("打=39")}, 2, false},
    };
    for (const TCase& c : Cases)
    {
        TZvk5FormSetupMetronomeVoice Form;
        Form.SetHMIFromInfo(Info);
        Questions.clear();
        // Set before the click below, since the question comes up while the click is still being
        // handled.
        bAnswerYes = c.bYes;
        // The item is typed into the drum-character dialog.
        ActOnModal(QStringLiteral("frmEditDrumCharVoice"), [&c](QDialog* d) {
            d->findChild<QComboBox*>(QStringLiteral("cbbDrumChar"))->setCurrentText(QString::fromUtf16(c.Chars));
            // Note 38 is written with its name in the edit field and comes back in the list as 39.
            d->findChild<QLineEdit*>(QStringLiteral("ledVoice1"))->setText(PercussVoiceText(38));
            d->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        });
        Form.findChild<QPushButton*>(QStringLiteral("btnDrumChars_Add"))->click();
        EXPECT_EQ(ListLines(Form.lbCustomDrumChars), c.After);
        EXPECT_EQ(Form.SelectedRow(), c.Selected);
        if (c.bAsked)
            EXPECT_EQ(Questions, QStringList{QStringLiteral("询问|已有字符为\"动\"的条目，是否替换？\r\n\r\n"
                                                            "点击是，将会替换.\r\n点击否，将会取消添加操作.")});
        else
            EXPECT_TRUE(Questions.isEmpty());
    }

    // "修改条目" edits the selected line in the same dialog.
    {
        TZvk5FormSetupMetronomeVoice Form;
        Form.SetHMIFromInfo(Info);
        Form.lbCustomDrumChars->setCurrentRow(1);
        QString Shown;
        ActOnModal(QStringLiteral("frmEditDrumCharVoice"), [&Shown](QDialog* d) {
            Shown = d->findChild<QLineEdit*>(QStringLiteral("ledVoice2"))->text();
            d->findChild<QLineEdit*>(QStringLiteral("ledVoice3"))->setText(PercussVoiceText(49));
            d->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        });
        Form.findChild<QPushButton*>(QStringLiteral("btnDrumChars_Modify"))->click();
        // The second sound of 动 is stored as 42, so the dialog must fill its second field from
        // that record.
        EXPECT_EQ(Shown, PercussVoiceText(42));
        // Filling in the third sound adds to the line and keeps the first two; note 49 shows as
        // 50.
        EXPECT_EQ(ListLines(Form.lbCustomDrumChars), (QStringList{QStringLiteral("X=66"), QStringLiteral("动=36+43+50")}));

        // "预览音色" opens the percussion dialog for listening.
        QString Title;
        ActOnModal(QStringLiteral("frmSelectPercussVoice"), [&Title](QDialog* d) {
            Title = d->windowTitle();
            // The preview dialog is closed here, or the click that opened it would not return.
            d->reject();
        });
        Form.findChild<QPushButton*>(QStringLiteral("btnPreviewVoices"))->click();
        EXPECT_EQ(Title, QStringLiteral("预览打击乐音色"));
    }

    TZvk5FormSetupMetronomeVoice Form;
    Form.SetHMIFromInfo(Info);
    // A new form has no selected line, so both calls only leave a message and the list keeps its
    // two entries.
    Form.CustomItems_Delete();
    Form.CustomItems_Modify();
    EXPECT_EQ(Messages, (QStringList{QStringLiteral("请点击要删除的条目."), QStringLiteral("请点击要修改的条目.")}));
    EXPECT_EQ(Form.lbCustomDrumChars->count(), 2);
    // Deleting the last line selects the new last one.
    Form.lbCustomDrumChars->setCurrentRow(1);
    Form.CustomItems_Delete();
    EXPECT_EQ(ListLines(Form.lbCustomDrumChars), QStringList{QStringLiteral("X=66")});
    EXPECT_EQ(Form.SelectedRow(), 0);
    Form.CustomItems_RestoreDefault();
    TrecZvk5MakeBufferOptions_DrumChar_Custom_Items Defaults;
    Defaults.SetToDefault();
    EXPECT_EQ(ListLines(Form.lbCustomDrumChars), *Defaults.ToStrings(false));

    Messages.clear();
    Form.CustomItems_ShowHelp();
    ASSERT_EQ(Messages.size(), 1);
    const QStringList Help = Messages[0].split(QStringLiteral("\r\n"));
    // Seventeen line breaks give eighteen parts, so a lost or added line of the help text shows up
    // here.
    EXPECT_EQ(Help.size(), 18);
    EXPECT_EQ(Help.value(1), QStringLiteral("关于锣鼓经音色设定"));
    EXPECT_EQ(Help.value(10), QStringLiteral("    打=36+45"));
    EXPECT_EQ(Help.value(17), QStringLiteral("跟名称相比，序号是最准确的方式。"));
}

TEST_F(SetupMetronomeVoiceTest, CancelLeavesTheRecordUntouchedDefaultsRestoreTheControls)
{
    TrecFormInfo_SetupMetronomeVoice Info;
    Info.Metronome.bEnable = false;
    Info.Metronome.Note_First = 50;
    Info.Metronome.PrepareBeatMeasureCount = 1;
    Info.Drums.CustomDrumCharItems.Clear();
    Info.Drums.CustomDrumCharItems.AddItem(QStringLiteral("X"), 65, -1, -1);
    // A copy taken before the run gives the expected values for fields that the test does not set
    // itself.
    const TrecFormInfo_SetupMetronomeVoice Before = Info;
    // The action changes the kind, a sound and the list, so Cancel has to discard all three.
    CloseModal(false, [](TZvk5FormSetupMetronomeVoice* d) {
        d->VoiceGroup_Click(true, 4);
        d->cbMetronomeVoice_FirstBeat->setCurrentIndex(30);
        d->CustomItems_RestoreDefault();
    });
    EXPECT_FALSE(ExecuteSetupMetronomeVoice(Info));
    EXPECT_EQ(Info.Metronome.bEnable, Before.Metronome.bEnable);
    EXPECT_EQ(Info.Metronome.bUseJazzForMetronome, Before.Metronome.bUseJazzForMetronome);
    EXPECT_EQ(Info.Metronome.Note_First, 50);
    EXPECT_EQ(Info.Metronome.Jazz_Note_HiHat, Before.Metronome.Jazz_Note_HiHat);
    EXPECT_EQ(*Info.Drums.CustomDrumCharItems.ToStrings(false), QStringList{QStringLiteral("X=66")});

    // "恢复缺省" shows the defaults and, while a test runs, rebuilds its pattern.
    TZvk5FormSetupMetronomeVoice Form;
    Form.SetHMIFromInfo(Info);
    Form.FAutoDrumButtons->button(1)->click();
    Form.sbtnTestMetronome_Whole->click();
    // Emptied by hand while the test runs, so that any pattern found after the restore must have
    // been built by it.
    TestMetronome_SetItems(TrecMidiDataBufferItems());
    Form.findChild<QPushButton*>(QStringLiteral("btnRestoreDefaults"))->click();
    EXPECT_FALSE(TestMetronome_GetItems().IsEmpty());
    // Ends the worker before the controls are read and the form goes out of scope.
    Form.StopTest();
    TrecFormInfo_SetupMetronomeVoice Back;
    Form.GetInfoFromHMI(Back);
    // Info had accompaniment switched off, so both this and the sound 77 show that the defaults
    // replaced the values filled in.
    EXPECT_TRUE(Back.Metronome.bEnable);
    EXPECT_EQ(Back.Metronome.Note_First, 77);
    TrecZvk5MakeBufferOptions_DrumChar_Custom_Items Defaults;
    Defaults.SetToDefault();
    EXPECT_EQ(Back.Drums.CustomDrumCharItems.ToText(false), Defaults.ToText(false));
}

TEST_F(SetupMetronomeVoiceTest, CtrlEnterAcceptsEscCancels)
{
    for (bool bCtrl : {true, false})
    {
        TrecFormInfo_SetupMetronomeVoice Info;
        Info.Metronome.bEnable = false;
        // The rejection at the end of CloseModal only happens if the keys left the dialog open, so
        // a true result can come only from Ctrl+Enter.
        CloseModal(false, [bCtrl](TZvk5FormSetupMetronomeVoice* d) {
            // Picks the drum kit, so bUseJazzForMetronome becomes true in the record exactly when
            // the dialog is accepted.
            d->FAutoDrumButtons->button(2)->click();
            // A plain Enter in a control closes nothing.
            QTest::keyClick(d->cbJazzVoice_Bass, Qt::Key_Return);
            QTest::keyClick(d, Qt::Key_Return);
            EXPECT_TRUE(d->isVisible());
            if (bCtrl)
                QTest::keyClick(d, Qt::Key_Return, Qt::ControlModifier);
            else
                QTest::keyClick(d, Qt::Key_Escape);
        });
        EXPECT_EQ(ExecuteSetupMetronomeVoice(Info), bCtrl);
        EXPECT_EQ(Info.Metronome.bUseJazzForMetronome, bCtrl);
    }
}

TEST_F(SetupMetronomeVoiceTest, PlayWindowDetailSetupKeepsCountInAndXNote)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    // Options are written to the program folder, so a temporary one keeps the test away from real
    // settings.
    SetProgramFolder(Folder.path(), false);
    // A reference to the live options, so the checks below see what the play window stores.
    TrecZvk5MakeBufferOptions& Options = ApplicationOptions_Current().MakeBufferOptions;
    Options.Metronome.bEnable = false;
    Options.Metronome.PrepareBeatMeasureCount = 2;
    Options.Drums.NoteForX = 70;

    TZvk4FormPlay Play(nullptr);
    // Both menu items lead to the same dialog and must treat its result alike.
    for (const char* Name : {"mnuMetronome_DetailSetup", "mnuSetupPlayMetronomeAndDrumChar"})
    {
        auto* Item = Play.findChild<QAction*>(QString::fromLatin1(Name));
        ASSERT_TRUE(Item) << Name;
        EXPECT_TRUE(Item->isEnabled()) << Name;
        // The two rounds choose different schemes, 2 and 5, so values left over from the first
        // cannot satisfy the second.
        const bool bDetail = QByteArray(Name) == "mnuMetronome_DetailSetup";
        // Marks the playback buffer as made, so the checks can tell that Cancel keeps it and OK
        // discards it.
        Play.FinishMakeBuffer();
        // Cancel changes nothing.
        CloseModal(false, [](TZvk5FormSetupMetronomeVoice* d) { d->VoiceGroup_Click(true, 2); });
        Item->trigger();
        EXPECT_FALSE(Options.Metronome.bEnable);
        EXPECT_TRUE(Play.bBufferIsMade_Get());

        CloseModal(true, [bDetail](TZvk5FormSetupMetronomeVoice* d) {
            d->VoiceGroup_Click(true, bDetail ? 2 : 5);
            d->CustomItems_RestoreDefault();
            d->lbCustomDrumChars->addItem(QStringLiteral("打=37"));
        });
        Item->trigger();
        EXPECT_TRUE(Options.Metronome.bEnable);
        EXPECT_TRUE(Options.Metronome.bUseJazzForMetronome);
        EXPECT_EQ(Options.Metronome.Jazz_Note_HiHat, bDetail ? 42 : 51);
        EXPECT_EQ(Options.Metronome.Jazz_Note_Snare, bDetail ? 37 : 38);
        // The line "打=37" is read back as note 36, one lower than written.
        EXPECT_EQ(Options.Drums.CustomDrumCharItems.GetVoicesFromChars(QStringLiteral("打")), QVector<int>{36});
        EXPECT_EQ(Options.Metronome.PrepareBeatMeasureCount, 2);
        EXPECT_EQ(Options.Drums.NoteForX, 70);
        EXPECT_EQ(Play.sbtnMetronome->text(), QStringLiteral("架子鼓"));
        // The buffer was made with the old sounds, so accepting new ones has to force a rebuild.
        EXPECT_FALSE(Play.bBufferIsMade_Get());
        TrecZvk4ApplicationOptions Saved;
        // Loading into a fresh record proves that the options reached the file and not just
        // memory.
        ASSERT_TRUE(Saved.LoadFromFile());
        EXPECT_EQ(Saved.MakeBufferOptions.Metronome.Jazz_Note_HiHat, Options.Metronome.Jazz_Note_HiHat);
        EXPECT_EQ(Saved.MakeBufferOptions.Metronome.PrepareBeatMeasureCount, 2);
        EXPECT_EQ(Saved.MakeBufferOptions.Drums.NoteForX, 70);
        // The next round expects accompaniment to be off after its Cancel, so it is switched off
        // again here.
        Options.Metronome.bEnable = false;
    }
    // Takes the program folder off the temporary directory, which is deleted when Folder goes out
    // of scope.
    SetProgramFolder(QString(), false);
}
