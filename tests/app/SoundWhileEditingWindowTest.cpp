// Notes sound while editing: a window whose playback engine plays FluidSynth with the General
// MIDI SoundFont and no audio driver. The engine's 50 ms timer is ticked by the test, and
// between ticks the synthesiser renders 50 ms into a buffer; every call the engine sends its
// output is logged too.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "document/ZvkABCDocumentText.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "model/TZvk4SimpleBuffer.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"
#include "tests/support/LoggedSoundFontOutput.h"
#include "platform/GPTypes.h"
#include "ui/TQXGDIPlusPaintBox.h"
#include "ui/TQXScorePanel.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// Frames rendered between two ticks of the engine's 50 ms timer.
constexpr int cFramesPerTick = TLoggedSoundFontOutput::cRate / 20;

class SoundWhileEditingWindowTest : public TMainWindowFixture
{
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        TZvk4Melody::PreviewTimerHook = [this](int AInterval_ms) { TimerInterval = AInterval_ms; };
        TZvk4Melody::SoundOutputFactory = [this](TZvk4SoundOutputKind) -> std::unique_ptr<IZvk4SoundOutput>
        {
            auto o = std::make_unique<TLoggedSoundFontOutput>(Log);
            Output = o.get();
            return o;
        };
    }
    void TearDown() override
    {
        TMainWindowFixture::TearDown();
        TZvk4Melody::PreviewTimerHook = nullptr;
        TZvk4Melody::SoundOutputFactory = nullptr;
        TZvk4SimpleBuffer::TypedNoteCount = 0;
    }

    // A window on a one-line tune in the given key, caret at the end of the line.
    TFormZvk4Main* OpenTune(const QString& AVoice, const QString& AKey = QStringLiteral("C"))
    {
        const QStringList lines{ABC_StandardFirstLine(),
                                QString(),
                                QStringLiteral(".Title"),
                                QStringLiteral("KeyAndMeters = {1=%1,4/4}").arg(AKey),
                                QString(),
                                QStringLiteral(".Voice"),
                                AVoice,
                                QString(),
                                QStringLiteral(".Words"),
                                QString()};
        const QString file = FDir.filePath(QStringLiteral("tune.zvkabc"));
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(ABC_EncodeFileLines(lines)) < 0)
            return nullptr;
        f.close();
        TFormZvk4Main* w = Create({file});
        w->FormActivate();
        if (!gZvk4Melody || gZvk4Melody->SoundOutput() != Output || !Output)
            return nullptr;
        w->SetCaretPosFromBasicIndex(w->GetSimpleBuffer()->Basic_GetLast(), true);
        Log->Clear();
        return w;
    }

    static void KeyDown(TFormZvk4Main* w, int AQtKey)
    {
        QKeyEvent press(QEvent::KeyPress, AQtKey, Qt::NoModifier);
        QCoreApplication::sendEvent(w->ScorePanel(), &press);
    }

    // 50 ms of sound, then one tick of the engine's timer; the sound's peak.
    float RenderAndTick()
    {
        const float peak = Output->RenderPeak(cFramesPerTick);
        gZvk4Melody->OnTimer();
        return peak;
    }

    const std::shared_ptr<TRecordingSoundOutput::TLog> Log = std::make_shared<TRecordingSoundOutput::TLog>();
    TLoggedSoundFontOutput* Output = nullptr;
    int TimerInterval = 0;
};

QStringList EveryChannelMuted()
{
    QStringList r;
    for (int ch = 0; ch < 16; ++ch)
        r << QStringLiteral("MuteChannel %1").arg(ch);
    return r;
}

// Quieter than this is silence (-80 dBFS).
constexpr float cSilence = 1e-4f;

} // namespace

TEST_F(SoundWhileEditingWindowTest, ATypedNoteReleasedAtOnceSoundsUntilTheThirdTickThenStops)
{
    TFormZvk4Main* w = OpenTune(QStringLiteral("1 2 |"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(TimerInterval, 50);
    ASSERT_LT(Output->RenderPeak(cFramesPerTick), cSilence);

    PressKey(w->ScorePanel(), Qt::Key_5);
    EXPECT_EQ(Log->Texts(), (QStringList{QStringLiteral("ChangeProgram 0 0"), QStringLiteral("MuteChannel 0"),
                                         QStringLiteral("NoteOn 0 67 100")}));
    Log->Clear();
    // The release asked for silence; the first two ticks keep the note.
    for (int tick = 1; tick <= 2; ++tick)
    {
        SCOPED_TRACE(tick);
        EXPECT_GT(RenderAndTick(), 0.01f);
        EXPECT_TRUE(Log->Texts().isEmpty());
    }
    EXPECT_GT(RenderAndTick(), 0.01f);
    EXPECT_EQ(Log->Texts(), EveryChannelMuted());
    // Released, the piano fades out within a second.
    Log->Clear();
    for (int tick = 0; tick < 20; ++tick)
        RenderAndTick();
    EXPECT_LT(Output->RenderPeak(cFramesPerTick), cSilence);
    EXPECT_TRUE(Log->Texts().isEmpty());
}

TEST_F(SoundWhileEditingWindowTest, ARestStopsTheSoundInsteadOfStartingOne)
{
    TFormZvk4Main* w = OpenTune(QStringLiteral("1 2 |"));
    ASSERT_NE(w, nullptr);
    // A note held down sounds on with the ticks.
    KeyDown(w, Qt::Key_5);
    for (int tick = 0; tick < 4; ++tick)
        EXPECT_GT(RenderAndTick(), 0.01f);
    Log->Clear();
    KeyDown(w, Qt::Key_0);
    EXPECT_EQ(Log->Texts(), EveryChannelMuted());
    for (int tick = 0; tick < 20; ++tick)
        RenderAndTick();
    EXPECT_LT(Output->RenderPeak(cFramesPerTick), cSilence);
    EXPECT_TRUE(Log->Texts(QStringLiteral("NoteOn")).isEmpty());
}

TEST_F(SoundWhileEditingWindowTest, ADrumNoteGoesToTheDrumChannel)
{
    TFormZvk4Main* w = OpenTune(QStringLiteral("1 X |"));
    ASSERT_NE(w, nullptr);
    w->SetCaretPosFromBasicIndex(1, true);
    w->NoteOn_Caret();
    const QStringList notes = Log->Texts(QStringLiteral("NoteOn"));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes[0].startsWith(QStringLiteral("NoteOn 9 "))) << notes[0].toStdString();
    EXPECT_TRUE(Log->Texts(QStringLiteral("ChangeProgram")).isEmpty());
    EXPECT_GT(RenderAndTick(), 0.01f);
}

TEST_F(SoundWhileEditingWindowTest, TheSungSyllableVoiceSoundsFlatsByTheirOwnSamples)
{
    // In D: a flat 7, a 7 the flat is carried to, and a natural 7 after the barline.
    TFormZvk4Main* w = OpenTune(QStringLiteral("b7 7 | 7 |"), QStringLiteral("D"));
    ASSERT_NE(w, nullptr);
    struct TCase
    {
        int Note;
        int Program;
        const char* Sent;
    };
    // The sung voice takes the notes in C; a flat of C's middle octave (70) is sample 19.
    const TCase Cases[] = {
        {0, 119, "NoteOn 0 19 100"}, {1, 119, "NoteOn 0 19 100"}, {3, 119, "NoteOn 0 71 100"},
        {0, 0, "NoteOn 0 72 100"},   {3, 0, "NoteOn 0 73 100"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Sent);
        ApplicationOptions_Current().MakeBufferOptions.InitVoice.Programs[0] = c.Program;
        w->SetCaretPosFromBasicIndex(c.Note, true);
        Log->Clear();
        w->NoteOn_Caret();
        EXPECT_EQ(Log->Texts(QStringLiteral("ChangeProgram 0")), QStringList{QStringLiteral("ChangeProgram 0 %1").arg(c.Program)});
        EXPECT_EQ(Log->Texts(QStringLiteral("NoteOn")), QStringList{QString::fromUtf8(c.Sent)});
    }
}

TEST_F(SoundWhileEditingWindowTest, NothingSoundsWhenTheOptionIsOff)
{
    TFormZvk4Main* w = OpenTune(QStringLiteral("1 2 |"));
    ASSERT_NE(w, nullptr);
    ApplicationOptions_Current().Play.bSoundAfterInsertSingleNote = false;
    PressKey(w->ScorePanel(), Qt::Key_5);
    EXPECT_TRUE(Log->Texts().isEmpty());
    EXPECT_LT(RenderAndTick(), cSilence);
}

TEST_F(SoundWhileEditingWindowTest, AClickedNoteSoundsUntilTheButtonIsReleased)
{
    TFormZvk4Main* w = OpenTune(QStringLiteral("1 2 |"));
    ASSERT_NE(w, nullptr);
    w->show();
    QCoreApplication::processEvents();
    w->Redraw(false);
    TrecZvk4SymbolBufferIndex note;
    note.InitializeToBasic(1);
    const TRect r = w->GetSimpleBuffer()->GetDeviceRectOfSymbol(note);
    const QPoint at((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    QWidget* box = w->ScorePanel()->PaintBox();
    Log->Clear();
    QMouseEvent press(QEvent::MouseButtonPress, at, box->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(box, &press);
    EXPECT_EQ(Log->Texts(QStringLiteral("NoteOn")), QStringList{QStringLiteral("NoteOn 0 62 100")});
    QMouseEvent release(QEvent::MouseButtonRelease, at, box->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(box, &release);
    Log->Clear();
    EXPECT_GT(RenderAndTick(), 0.01f);
    EXPECT_GT(RenderAndTick(), 0.01f);
    EXPECT_TRUE(Log->Texts().isEmpty());
    RenderAndTick();
    EXPECT_EQ(Log->Texts(), EveryChannelMuted());
}
