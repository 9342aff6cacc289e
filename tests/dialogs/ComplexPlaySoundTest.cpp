// The play-mark builder's sounds on FluidSynth with the General MIDI SoundFont, rendered offline,
// every call to the output logged: the voice test while "测试" is held, and the rhythm test on its
// worker thread (its measure on the drum channel, a new pattern on a change of list, the captions,
// every stop joining the worker so that nothing sounds after it, "无" starting nothing).

#include "dialogs/TFormGetComplexPlaySymbolABCText.h"
#include "dialogs/ZvkComplexPlayCodes.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk5MakeBufferOptions.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/LoggedSoundFontOutput.h"
#include "tests/support/TestMusicFont.h"
#include "ui/TZvk4DialogSeam.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <thread>

namespace
{

using Clock = std::chrono::steady_clock;

// 50 ms of sound.
constexpr int cFramesPerTick = TLoggedSoundFontOutput::cRate / 20;
// Quieter than this is silence (-80 dBFS).
constexpr float cSilence = 1e-4f;

// Fixture that plays the form's sounds through a real engine while recording the calls its output
// receives. SetUp installs a factory, MakeEngine creates the engine and thereby runs it, and the
// tests then compare Log with what the form should have sent and Output's rendered peak with
// silence. The thread id in a log entry tells the worker's calls from those of the test thread, so
// the helpers that filter by it have to run on the test thread.
class ComplexPlaySoundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DocOptions_Current().SetToDefault();
        ApplicationOptions_Current().SetToDefault();
        TZvk4DialogSeam::ClearAll();
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
        TZvk4Melody::PreviewTimerHook = [](int) {};
        // The factory ignores the kind asked for and hands back the logged output. It takes the
        // thread id and bSlowWorker as they stand when it runs, so a test has to set the flag
        // before MakeEngine. Ownership passes to the caller; Output is only a borrowed pointer to
        // the same object.
        TZvk4Melody::SoundOutputFactory = [this](TZvk4SoundOutputKind) -> std::unique_ptr<IZvk4SoundOutput> {
            auto o = std::make_unique<TLoggedSoundFontOutput>(Log, std::this_thread::get_id(),
                                                              bSlowWorker ? WorkerNotes : nullptr);
            Output = o.get();
            return o;
        };
        FFont.emplace();
    }
    void TearDown() override
    {
        // The global goes first so that it does not point at a destroyed engine; the hooks go
        // because they capture this fixture.
        gZvk4Melody = nullptr;
        Engine.reset();
        TZvk4Melody::SoundOutputFactory = nullptr;
        TZvk4Melody::PreviewTimerHook = nullptr;
        TQXMyUtilsWindows::MessageHook = nullptr;
        // Pattern and stop flag live outside the fixture: without this the next test would start
        // with the last measure and a raised flag.
        TestMetronome_SetItems(TrecMidiDataBufferItems());
        TestMetronome_StopFlag() = false;
        FFont.reset();
    }

    // The engine on the logged SoundFont output; false when FluidSynth did not open.
    bool MakeEngine()
    {
        Engine = std::make_unique<TZvk4Melody>(true, false);
        gZvk4Melody = Engine.get();
        // Drops whatever was logged while the engine was being set up, so the tests count only
        // their own calls.
        Log->Clear();
        // The pointer comparison proves that the engine kept this very output rather than ending
        // up with another or none.
        return Output && Engine->SoundOutput() == Output;
    }

    // The note-ons the worker thread sent, in order.
    QStringList WorkerNoteOns() const
    {
        QStringList r;
        for (const auto& c : Log->Calls())
            if (c.Thread != std::this_thread::get_id() && c.Text.startsWith(QStringLiteral("NoteOn ")))
                r << c.Text;
        return r;
    }
    // Waits, rendering as time passes, until the worker has sent AText; the loudest sound heard.
    float WaitForWorker(const QString& AText) const
    {
        // The log is not cleared here, so a note sent earlier satisfies the wait at once; a caller
        // that wants a fresh one clears Log first. Each round renders 10 ms (50 ms / 5) and sleeps
        // 10 ms, which keeps the sound roughly level with real time. Once the note is logged
        // another 100 ms are rendered, as its sound follows the call.
        const Clock::time_point until = Clock::now() + std::chrono::seconds(10);
        float peak = 0.0f;
        while (Clock::now() < until)
        {
            peak = std::max(peak, Output->RenderPeak(cFramesPerTick / 5));
            if (WorkerNoteOns().contains(AText))
                return std::max(peak, Output->RenderPeak(cFramesPerTick * 2));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ADD_FAILURE() << "the worker never sent " << AText.toStdString();
        // Below any real peak, so the caller's comparison with 0.01 fails as well.
        return -1.0f;
    }
    // The drum-channel note-ons of the first beat of a test measure.
    static QString FirstNoteOn(TComplexPlayRhythmGroup AGroup, int AIndex)
    {
        // Takes the first item that has notes and writes its first note in the log's own wording:
        // note 35 gives "NoteOn 9 35 100", 9 being the drum channel counted from 0. Without notes
        // the result is an empty text, which WaitForWorker would not find.
        const TrecMidiDataBufferItems measure = ComplexPlay_RhythmTestItems(AGroup, AIndex);
        for (const TrecMidiDataBufferItem& item : measure.Value)
            if (!item.Notes.isEmpty())
                return QStringLiteral("NoteOn 9 %1 100").arg(item.Notes.first());
        return QString();
    }
    static std::set<int> NotesOf(TComplexPlayRhythmGroup AGroup, int AIndex)
    {
        std::set<int> notes;
        for (const TrecMidiDataBufferItem& item : ComplexPlay_RhythmTestItems(AGroup, AIndex).Value)
            for (std::uint8_t n : item.Notes)
                notes.insert(n);
        return notes;
    }
    static void Select(QComboBox* AList, int AIndex)
    {
        // setCurrentIndex alone does not emit activated, which Qt keeps for the user's choice, so
        // the signal is sent by hand to reach the form's handler.
        AList->setCurrentIndex(AIndex);
        emit AList->activated(AIndex);
    }

    const std::shared_ptr<TRecordingSoundOutput::TLog> Log = std::make_shared<TRecordingSoundOutput::TLog>();
    // Atomic because the test polls it while the worker is running.
    const std::shared_ptr<std::atomic<int>> WorkerNotes = std::make_shared<std::atomic<int>>(0);
    bool bSlowWorker = false;
    TLoggedSoundFontOutput* Output = nullptr;
    std::unique_ptr<TZvk4Melody> Engine;
    QStringList Messages;
    std::optional<TTestMusicFont> FFont;
};

} // namespace

TEST_F(ComplexPlaySoundTest, AVoiceSoundsOnChannelZeroWhileItsTestButtonIsHeld)
{
    ASSERT_TRUE(MakeEngine());
    TFormGetComplexPlaySymbolABCText form;
    form.show();
    // Silence first, otherwise the peak measured after the press would prove nothing.
    ASSERT_LT(Output->RenderPeak(cFramesPerTick), cSilence);
    struct TCase
    {
        int Row, Program;
    };
    // The main melody with the piano, the dual voice with the trumpet: both tried on channel 0.
    for (const TCase& c : {TCase{0, 0}, TCase{2, 56}})
    {
        SCOPED_TRACE(c.Row);
        form.cbVoices[std::size_t(c.Row)]->click();
        Select(form.cbbVoices[std::size_t(c.Row)], c.Program);
        QPushButton* test = form.btnTestVoices[std::size_t(c.Row)];
        ASSERT_TRUE(test->isEnabled());
        Log->Clear();
        QTest::mousePress(test, Qt::LeftButton);
        // Program before note, since a program change acts on the notes that follow it; for row 2
        // the log reads "ChangeProgram 0 56", "NoteOn 0 60 100".
        EXPECT_EQ(Log->Texts(), (QStringList{QStringLiteral("ChangeProgram 0 %1").arg(c.Program),
                                             QStringLiteral("NoteOn 0 60 100")}));
        EXPECT_GT(Output->RenderPeak(4 * cFramesPerTick), 0.01f);
        QTest::mouseRelease(test, Qt::LeftButton);
        // mid(2) skips the two calls of the press: the release sends exactly one more.
        EXPECT_EQ(Log->Texts().mid(2), QStringList{QStringLiteral("MuteChannel 0")});
        // Silenced, the sound dies away within a second.
        for (int tick = 0; tick < 20; ++tick)
            Output->RenderPeak(cFramesPerTick);
        EXPECT_LT(Output->RenderPeak(cFramesPerTick), cSilence);
    }
    // The test buttons are the only sounds: building codes sends nothing.
    Log->Clear();
    form.UpdatePage(TFormGetComplexPlaySymbolABCText::pgVoice);
    EXPECT_TRUE(Log->Texts().isEmpty());
}

TEST_F(ComplexPlaySoundTest, ARhythmTestLoopsItsMeasureOnTheDrumChannelAndFollowsTheList)
{
    ASSERT_TRUE(MakeEngine());
    TFormGetComplexPlaySymbolABCText form;
    form.show();
    Select(form.cbbRhythms[0], 1);
    form.btnTestRhythms[0]->click();
    EXPECT_TRUE(form.RhythmTestIsRunning());
    EXPECT_EQ(form.btnTestRhythms[0]->text(), QStringLiteral("测…"));
    EXPECT_EQ(form.btnTestRhythms[1]->text(), QStringLiteral("测试"));
    EXPECT_GT(WaitForWorker(FirstNoteOn(cprgInitial, 1)), 0.01f);
    for (const QString& t : WorkerNoteOns())
        EXPECT_TRUE(t.startsWith(QStringLiteral("NoteOn 9 ")) && t.endsWith(QStringLiteral(" 100"))) << t.toStdString();

    // "爵士1" while it plays: the loop takes up the drum kit.
    Select(form.cbbRhythms[0], 9);
    EXPECT_TRUE(form.RhythmTestIsRunning());
    EXPECT_EQ(form.btnTestRhythms[0]->text(), QStringLiteral("测…"));
    ASSERT_GT(WaitForWorker(QStringLiteral("NoteOn 9 35 100")), 0.01f);
    // Cleared only after note 35 was seen, so what gathers in the next 600 ms belongs to the new
    // pattern; a note outside its set would be left over from the old one. In "NoteOn 9 35 100"
    // section 2 is the 35.
    Log->Clear();
    const std::set<int> jazz = NotesOf(cprgInitial, 9);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    for (const QString& t : WorkerNoteOns())
        EXPECT_TRUE(jazz.count(t.section(QLatin1Char(' '), 2, 2).toInt())) << t.toStdString();

    // Another group's list does not touch the running test.
    Select(form.cbbRhythms[1], 30);
    EXPECT_EQ(form.btnTestRhythms[0]->text(), QStringLiteral("测…"));
    // Another group's test takes over.
    Select(form.cbbRhythms[2], 1);
    form.btnTestRhythms[2]->click();
    EXPECT_TRUE(form.RhythmTestIsRunning());
    EXPECT_EQ(form.btnTestRhythms[0]->text(), QStringLiteral("测试"));
    EXPECT_EQ(form.btnTestRhythms[2]->text(), QStringLiteral("测…"));
    // The wait now needs a note sent after the takeover. Should the first one fall before the
    // clear, the loop brings it round again.
    Log->Clear();
    EXPECT_GT(WaitForWorker(FirstNoteOn(cprgFillIn, 1)), 0.01f);

    form.btnTestRhythms[2]->click();
    EXPECT_FALSE(form.RhythmTestIsRunning());
    EXPECT_EQ(form.btnTestRhythms[2]->text(), QStringLiteral("测试"));
    EXPECT_TRUE(TestMetronome_StopFlag().load());
}

TEST_F(ComplexPlaySoundTest, EveryStopJoinsTheWorkerAndNothingSoundsAfterIt)
{
    // Has to precede MakeEngine, as the factory reads it there.
    bSlowWorker = true;
    ASSERT_TRUE(MakeEngine());
    enum TStop
    {
        stToggle,
        stNone,
        stOtherGroup,
        stFinish,
        stCancel,
        stDestroy,
        stEscOfTheDialog,
    };
    for (TStop stop : {stToggle, stNone, stOtherGroup, stFinish, stCancel, stDestroy, stEscOfTheDialog})
    {
        SCOPED_TRACE(int(stop));
        Log->Clear();
        // Start the test, wait until the worker is inside a note, and stop it there.
        auto startAndStop = [&](TFormGetComplexPlaySymbolABCText* AForm, const std::function<void()>& AStop) {
            Select(AForm->cbbRhythms[1], 17);
            AForm->btnTestRhythms[1]->click();
            ASSERT_TRUE(AForm->RhythmTestIsRunning());
            WaitForWorker(FirstNoteOn(cprgMiddle, 17));
            // Spins until the count moves, so the stop arrives just after the worker entered a
            // note; a sleep could miss that moment. After ten seconds the stop runs anyway.
            const int before = WorkerNotes->load();
            const Clock::time_point until = Clock::now() + std::chrono::seconds(10);
            while (WorkerNotes->load() == before && Clock::now() < until)
                std::this_thread::yield();
            AStop();
        };
        if (stop == stEscOfTheDialog)
        {
            TrecFormInfo_GetComplexPlaySymbolABCText info{QStringLiteral("{cpo:PT=90}")};
            EXPECT_FALSE(RunDialog([&info] { return ExecuteGetComplexPlaySymbolABCText(info); },
                                   [&](TDialogDriver& d) {
                                       auto* form = d.Form<TFormGetComplexPlaySymbolABCText>();
                                       ASSERT_TRUE(form);
                                       d.SetIndex(QStringLiteral("PageControl"), TFormGetComplexPlaySymbolABCText::pgRhythm);
                                       startAndStop(form, [&d] { d.PressEsc(); });
                                   }));
            EXPECT_EQ(info.ABCText, QStringLiteral("{cpo:PT=90}"));
        }
        else
        {
            auto form = std::make_unique<TFormGetComplexPlaySymbolABCText>();
            form->show();
            // Captured by reference so that stDestroy empties this very pointer and the check
            // below skips the captions of a form that is gone.
            startAndStop(form.get(), [&] {
                switch (stop)
                {
                case stToggle: form->btnTestRhythms[1]->click(); break;
                case stNone: Select(form->cbbRhythms[1], 0); break;
                case stOtherGroup:
                    // "无" in the other group: the running test stops, none starts.
                    form->btnTestRhythms[0]->click();
                    break;
                case stFinish: form->FinishPage(TFormGetComplexPlaySymbolABCText::pgRhythm); break;
                case stCancel: form->reject(); break;
                case stDestroy: form.reset(); break;
                case stEscOfTheDialog: break;
                }
            });
            if (form)
            {
                EXPECT_FALSE(form->RhythmTestIsRunning());
                for (QPushButton* b : form->btnTestRhythms)
                    EXPECT_EQ(b->text(), QStringLiteral("测试"));
            }
        }
        EXPECT_TRUE(TestMetronome_StopFlag().load());
        // Counts the logged calls of every thread, not just note-ons, so any late call to the
        // output would show.
        const std::size_t sent = Log->Calls().size();
        // Longer than a beat of the loop.
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        EXPECT_EQ(Log->Calls().size(), sent);
    }
}

TEST_F(ComplexPlaySoundTest, NothingStartsForNoRhythmOrWithoutAnEngine)
{
    ASSERT_TRUE(MakeEngine());
    {
        TFormGetComplexPlaySymbolABCText form;
        // "无" of the fill-in list.
        form.btnTestRhythms[2]->click();
        EXPECT_FALSE(form.RhythmTestIsRunning());
        EXPECT_EQ(form.btnTestRhythms[2]->text(), QStringLiteral("测试"));
    }
    // The engine object lives on and only the global is gone; with a real rhythm chosen, this
    // alone can keep the test from starting.
    gZvk4Melody = nullptr;
    {
        TFormGetComplexPlaySymbolABCText form;
        Select(form.cbbRhythms[0], 2);
        form.btnTestRhythms[0]->click();
        EXPECT_FALSE(form.RhythmTestIsRunning());
        EXPECT_EQ(form.btnTestRhythms[0]->text(), QStringLiteral("测试"));
    }
    gZvk4Melody = Engine.get();
    // Leaves a worker that did start the time to send something.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(Log->Texts(QStringLiteral("NoteOn")).isEmpty());
}
