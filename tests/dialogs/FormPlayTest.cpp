// The play window on a fake clock and a recording output: its states, keys, messages, menus,
// demo songs, click-to-play and the MP3 accompaniment's delayed starts.

#include "dialogs/TZvk4FormPlay.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TrecChorusModeParams.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/ZvkProgramFolders.h"
#include "model/TZvk4PlaybackLink.h"
#include "model/TZvk4SimpleBuffer.h"
#include "playback/MyUtilsHighTimer.h"
#include "playback/TMetronome.h"
#include "playback/TMidiBuffer.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"
#include "symbols/TrecZvk4SymbolCalcInfo.h"

#include "tests/layout/PlayingPanelFixture.h"
#include "tests/support/FakeMetronomeClock.h"
#include "tests/support/PlaybackEngineScope.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& AText, std::ostream* os)
{
    *os << AText.toStdString();
}

namespace
{

// A song of the given measures (four quarters each, 120 BPM: 2 s a measure).
QString Measures(int ACount)
{
    QStringList m;
    for (int i = 0; i < ACount; ++i)
        m << QStringLiteral("1 2 3 4");
    return m.join(QStringLiteral(" | ")) + QStringLiteral(" |]");
}

struct TDoc
{
    std::unique_ptr<TZvk4ABCBuffer> Doc;
    std::unique_ptr<TZvk4SimpleBuffer> Model;

    explicit TDoc(const QString& AText)
    {
        Doc = std::make_unique<TZvk4ABCBuffer>(ABC_NormalizeLineBreaks(AText));
        Model = std::make_unique<TZvk4SimpleBuffer>(Doc.get());
        // Notes without MIDI numbers yet sound middle C.
        for (int i = 0; i < Model->Basic_GetCount(); ++i)
            if (Model->Basic_IsNote_NotRest(i) && Model->Basic_GetCalcInfoPtr(i)->MidiNotes.isEmpty())
                Model->Basic_GetCalcInfoPtr(i)->MidiNotes = {60};
    }
    static QString Text(const QString& AVoice)
    {
        return QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Title\rKeyAndMeters = {1=C,4/4}\r\r.Voice\r") + AVoice +
               QStringLiteral("\r\r.Words\r\r.Attachments\r\r.Page\r");
    }
};

// The main window as the play window sees it.
class TFakeHost : public IZvk4PlayWindowHost
{
public:
    QWidget* MainWidget() override { return &Main; }
    TZvk4SimpleBuffer* ScoreModel() override
    {
        if (Shown)
            return Shown;
        return Doc ? Doc->Model.get() : nullptr;
    }
    TQXScorePanel* ScorePanel() override { return nullptr; }
    QPoint GetInitPosOfPlayWindow(const QSize&) override { return InitPos; }
    bool IncludeComplexPlaySymbolForCurrentSong() override { return bComplex; }
    bool NeedWarningIfNoInitTempo() override { return bNoInitTempo; }
    void ExecuteOperationHint(TZvk4OperationHintType AType) override { Calls << QStringLiteral("Hint %1").arg(AType); }
    bool FastRedraw_CreateBackupMemBitmap(bool) override { return true; }
    void FastRedraw() override {}
    void PlayingNote_ScrollToVisible_ForFirstNoteOfCaretSong() override {}
    void LocateCaret(int ABasicIndex) override
    {
        Calls << QStringLiteral("LocateCaret %1").arg(ABasicIndex);
        Doc->Model->Selection_SetFromBasicIndexRange(TQXRange::Create2(ABasicIndex, ABasicIndex));
    }
    void MoveScore(bool bHorz, bool bSmallStep, bool bBackward) override
    {
        Calls << QStringLiteral("MoveScore %1 %2 %3").arg(bHorz).arg(bSmallStep).arg(bBackward);
    }
    bool Operation_OpenFile(const QString& AFileName) override
    {
        Calls << QStringLiteral("Open ") + QFileInfo(AFileName).fileName();
        QFile f(AFileName);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        Doc = std::make_unique<TDoc>(ABC_DecodeFileBytes(f.readAll()));
        return true;
    }
    void SetCaretVisible(bool) override {}
    void HighlightedMode_ToggleEnable() override { Calls << QStringLiteral("HighlightedMode"); }
    void AdjustViewScale(bool bZoomOut) override { Calls << QStringLiteral("Zoom %1").arg(bZoomOut); }
    void UpdateViewScaleToLastCustomViewScale() override { Calls << QStringLiteral("LastCustomScale"); }
    void MaximizeMainWindow() override { Calls << QStringLiteral("Maximize"); }
    int NoteUnderCursor() override { return NoteUnder; }
    void RedrawScorePanel() override {}

    QWidget Main;
    std::unique_ptr<TDoc> Doc;
    // A model laid out on a score panel, shown instead of Doc's.
    TZvk4SimpleBuffer* Shown = nullptr;
    QPoint InitPos{100, 200};
    int NoteUnder = -1;
    bool bComplex = false;
    bool bNoInitTempo = false;
    QStringList Calls;
};

// An MP3 player that writes what it is asked, with the clock's reading.
class TFakeMp3Player : public IZvk6Mp3Player
{
public:
    explicit TFakeMp3Player(QStringList* ALog) : FLog(ALog) {}
    bool Open(const QString& AFileName) override
    {
        Log(QStringLiteral("open ") + QFileInfo(AFileName).fileName());
        return true;
    }
    double GetPosition() const override { return FPos; }
    void SetPosition(double ASeconds) override
    {
        FPos = ASeconds;
        Log(QStringLiteral("pos ") + QString::number(ASeconds, 'f', 1));
    }
    void Play() override
    {
        FPlaying = true;
        Log(QStringLiteral("play"));
    }
    void Pause() override
    {
        FPlaying = false;
        Log(QStringLiteral("pause"));
    }
    void SetVolume(float AVolume) override { Log(QStringLiteral("volume ") + QString::number(AVolume, 'f', 2)); }
    bool IsPlaying() const override { return FPlaying; }
    bool IsPaused() const override { return !FPlaying; }

private:
    void Log(const QString& AText) { *FLog << QStringLiteral("%1 @%2").arg(AText).arg(HighTimer_PerfCounterElapsedMs()); }
    QStringList* FLog;
    double FPos = 0;
    bool FPlaying = false;
};

class FormPlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        SetProgramFolder(Folder.path(), false);
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
        TZvk4Melody::MessageHook = [this](const QString& AText) { Messages << AText; };
        TZvk4FormPlay::PlayTimerHook = [this](int AInterval) { Intervals << AInterval; };
        ApplicationOptions_Current().MakeBufferOptions.Metronome.bEnable = false;
        TQXMyUtilsVCL::MousePressed_Reset();
    }
    void TearDown() override
    {
        Form.reset();
        TZvk4FormPlay::PlayTimerHook = nullptr;
        TZvk4FormPlay::Mp3PlayerFactory = nullptr;
        TQXMyUtilsVCL::ButtonSourceHook = nullptr;
        TQXMyUtilsWindows::MessageHook = nullptr;
        TZvk4Melody::MessageHook = nullptr;
        TZvk4PlaybackLink::Clear();
        SetProgramFolder(QString(), false);
    }

    TZvk4FormPlay& Open(const QString& AVoice)
    {
        Host.Doc = std::make_unique<TDoc>(TDoc::Text(AVoice));
        Form = std::make_unique<TZvk4FormPlay>(&Host);
        return *Form;
    }
    void Advance(int ATime_ms) { FakeClock.Advance(ATime_ms); }
    float At() const { return GlobalMetronome ? GlobalMetronome->TimeEscaped() : -1.0f; }
    bool Playing() { return Host.ScoreModel() && Host.ScoreModel()->Melody_IsPlaying(); }
    bool Paused() const { return GlobalMetronome && GlobalMetronome->Pause(); }
    // The note-ons played on channel 0, by pitch.
    QList<int> Played() const
    {
        QList<int> r;
        for (const QString& t : Playback.Log->Texts(QStringLiteral("SendShortMsg 90 ")))
            if (t.section(QLatin1Char(' '), 3, 3).toInt() > 1)
                r << t.section(QLatin1Char(' '), 2, 2).toInt();
        return r;
    }
    int NoteOns() const { return int(Played().size()); }
    float Total() const { return gZvk4Melody->MidiBuffer()->TotalTime(); }
    // Enough ticks for a slow tick to come.
    void SlowTicks()
    {
        for (int i = 0; i < 30; ++i)
            Form->OnPlayTimer();
    }

    TPlaybackEngineScope Playback;
    QTemporaryDir Folder;
    TFakeMetronomeClock FakeClock;
    TFakeHost Host;
    std::unique_ptr<TZvk4FormPlay> Form;
    QStringList Messages;
    QList<int> Intervals;
};

} // namespace

// ---- states --------------------------------------------------------------------------------------

TEST_F(FormPlayTest, SpaceStartsPausesAndResumesEscStopsThenCloses)
{
    TZvk4FormPlay& w = Open(Measures(8));
    w.show();
    EXPECT_TRUE(w.FormKeyDown(Qt::Key_Space, Qt::NoModifier));
    ASSERT_TRUE(Playing());
    EXPECT_TRUE(w.sbtnPlay->isChecked());
    // The interval of a redraw that took no time with fast redraw: the refresh interval.
    EXPECT_EQ(Intervals, QList<int>{20});
    EXPECT_EQ(References_Current().PlayTimerInterval_ms, 20);
    Advance(1500);
    EXPECT_GT(NoteOns(), 0);

    Playback.Log->Clear();
    w.FormKeyDown(Qt::Key_Space, Qt::NoModifier);
    EXPECT_TRUE(Playing());
    EXPECT_TRUE(Paused());
    EXPECT_FALSE(w.sbtnPlay->isChecked());
    EXPECT_FALSE(w.gbPos->isEnabled());
    EXPECT_EQ(Playback.Log->Texts(QStringLiteral("MuteChannel")).size(), 16);
    const float PausedAt = At();
    Advance(3000);
    EXPECT_FLOAT_EQ(At(), PausedAt);
    EXPECT_EQ(NoteOns(), 0);

    w.FormKeyDown(Qt::Key_Space, Qt::NoModifier);
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(w.sbtnPlay->isChecked());
    Advance(100);
    EXPECT_NEAR(At(), PausedAt + 100.0f, 10.0f);

    EXPECT_TRUE(w.FormKeyDown(Qt::Key_Escape, Qt::NoModifier));
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.sbtnPlay->isChecked());
    w.FormKeyDown(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(FormPlayTest, ExecutePlayHoldsBackTheMainWindowAndReturnsTheTempo)
{
    Host.Doc = std::make_unique<TDoc>(TDoc::Text(Measures(4)));
    Host.Main.resize(800, 600);
    Host.Main.show();
    struct TMainSeen : QObject
    {
        int Presses = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            Presses += e->type() == QEvent::MouseButtonPress;
            return false;
        }
    } Seen;
    Host.Main.installEventFilter(&Seen);
    TQXMyUtilsVCL::ButtonSourceHook = [] { return 0u; };

    TrecFormInfo_Play Info;
    bool bChecked = false;
    QTimer::singleShot(0, [&] {
        bChecked = true;
        EXPECT_TRUE(PlayWindow_Exists());
        EXPECT_FALSE(PlayWindow_IsHidden());
        TZvk4FormPlay* Play = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QStringLiteral("FormPlay"))
                Play = static_cast<TZvk4FormPlay*>(t);
        ASSERT_NE(Play, nullptr);
        EXPECT_EQ(Play->windowTitle(), QStringLiteral("播放"));
        EXPECT_EQ(Play->pos(), Host.InitPos);
        EXPECT_EQ(Play->size(), QSize(579, 103));

        // A click on the main window does not reach it but is kept for the poll; closing it is refused.
        for (int i = 0; i < 6; ++i)
            TQXMyUtilsVCL::MousePressed(310, 50);
        QMouseEvent Press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&Host.Main, &Press);
        EXPECT_EQ(Seen.Presses, 0);
        EXPECT_EQ(TQXMyUtilsVCL::MousePressed(310, 50) & TQXMyUtilsWindows::ssLeft, TQXMyUtilsWindows::ssLeft);
        QCloseEvent Close;
        QApplication::sendEvent(&Host.Main, &Close);
        EXPECT_FALSE(Close.isAccepted());
        EXPECT_TRUE(Host.Main.isVisible());

        // Keys meant for the main window reach the play window: a start at 1.10, a stop.
        for (int i = 0; i < 2; ++i)
            Play->FormKeyDown(Qt::Key_PageDown, Qt::NoModifier);
        QKeyEvent Space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(&Host.Main, &Space);
        EXPECT_TRUE(Playing());
        Play->FormKeyDown(Qt::Key_Escape, Qt::NoModifier);
        EXPECT_FALSE(Playing());
        Play->FormKeyDown(Qt::Key_Escape, Qt::NoModifier);
    });
    EXPECT_TRUE(ExecutePlay(&Host, Info));
    EXPECT_TRUE(bChecked);
    EXPECT_FALSE(PlayWindow_Exists());
    EXPECT_TRUE(Info.bTempoRatioChanged);
    EXPECT_NEAR(Info.TempoWhenExitPlay, 132.0f, 0.01f);
    // The main window takes its input again.
    QMouseEvent Press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&Host.Main, &Press);
    EXPECT_EQ(Seen.Presses, 1);
}

TEST_F(FormPlayTest, TheEndOfTheBufferStopsTheWindowAtTheNextSlowTick)
{
    TZvk4FormPlay& w = Open(Measures(1));
    w.FormKeyDown(Qt::Key_Space, Qt::NoModifier);
    ASSERT_TRUE(Playing());
    SlowTicks();
    EXPECT_TRUE(w.gbPos->isEnabled());
    EXPECT_FALSE(w.gbVoice->isEnabled());
    Advance(2500);
    ASSERT_FALSE(Playing());
    EXPECT_TRUE(w.sbtnPlay->isChecked());
    SlowTicks();
    EXPECT_FALSE(w.sbtnPlay->isChecked());
    EXPECT_FALSE(w.gbPos->isEnabled());
    EXPECT_TRUE(w.gbVoice->isEnabled());
    EXPECT_EQ(w.lblPos->text(), QStringLiteral("位置：0.0秒 / 2.0秒"));
}

// A song over before the first slow tick saw it playing is stopped all the same.
TEST_F(FormPlayTest, ASongOverBeforeAnySlowTickIsStoppedByTheNextOne)
{
    TZvk4FormPlay& w = Open(Measures(1));
    w.FormKeyDown(Qt::Key_Space, Qt::NoModifier);
    ASSERT_TRUE(Playing());
    Advance(2500);
    ASSERT_FALSE(Playing());
    SlowTicks();
    EXPECT_FALSE(w.sbtnPlay->isChecked());
    EXPECT_TRUE(w.gbVoice->isEnabled());
}

TEST_F(FormPlayTest, ThePlayTimerTicksTheWindowItself)
{
    TZvk4FormPlay::PlayTimerHook = nullptr;
    TZvk4FormPlay& w = Open(Measures(1));
    w.FormKeyDown(Qt::Key_Space, Qt::NoModifier);
    // A slow tick comes about every 290 ms of ticks: one sees the song playing, the next its end.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 400)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    Advance(2500);
    ASSERT_FALSE(Playing());
    EXPECT_TRUE(w.sbtnPlay->isChecked());
    t.restart();
    while (w.sbtnPlay->isChecked() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(w.sbtnPlay->isChecked());
}

// The sound device lost while playing: the song plays on silently, and the window says so once,
// on a status line under its controls rather than in a message box.
TEST_F(FormPlayTest, ALostSoundDeviceIsToldOnceOnTheStatusLine)
{
    TZvk4FormPlay& w = Open(Measures(8));
    w.show();
    const int Height = w.height();
    w.FormKeyDown(Qt::Key_Space, Qt::NoModifier);
    ASSERT_TRUE(Playing());
    Advance(1000);
    SlowTicks();
    EXPECT_TRUE(w.lblStatus->isHidden());

    Playback.Log->AudioLost = true;
    Advance(500);
    SlowTicks();
    EXPECT_TRUE(Playing());
    EXPECT_TRUE(w.lblStatus->isVisible());
    EXPECT_EQ(w.lblStatus->text(), QStringLiteral("音频设备已断开，播放无声。"));
    EXPECT_EQ(w.height(), Height + 20);
    EXPECT_TRUE(w.rect().contains(w.lblStatus->geometry()));
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();

    // Told once: later ticks, a stop and a new start say nothing more.
    w.lblStatus->clear();
    Advance(500);
    SlowTicks();
    w.FormKeyDown(Qt::Key_Escape, Qt::NoModifier);
    SlowTicks();
    w.FormKeyDown(Qt::Key_Space, Qt::NoModifier);
    SlowTicks();
    EXPECT_TRUE(w.lblStatus->text().isEmpty());
    EXPECT_EQ(w.height(), Height + 20);
}

// ---- speed, seeking, panning ---------------------------------------------------------------------

TEST_F(FormPlayTest, PageKeysStepTheRatioWhichTheNextStartPlays)
{
    TZvk4FormPlay& w = Open(Measures(4));
    for (int i = 0; i < 5; ++i)
        w.FormKeyDown(Qt::Key_PageDown, Qt::NoModifier);
    EXPECT_EQ(w.lblSpeedRatio->text(), QStringLiteral("1.25"));
    w.FormKeyDown(Qt::Key_Space, Qt::NoModifier);
    ASSERT_TRUE(Playing());
    EXPECT_FLOAT_EQ(GlobalMetronome->SpeedRatio(), 1.25f);
    w.FormKeyDown(Qt::Key_Escape, Qt::NoModifier);

    struct TCase
    {
        float From;
        int Key;
        Qt::KeyboardModifiers Modifiers;
        const char* Want;
    };
    const TCase Cases[] = {{0.32f, Qt::Key_PageUp, Qt::NoModifier, "0.30"},
                           {0.32f, Qt::Key_PageUp, Qt::ShiftModifier, "0.31"},
                           {1.98f, Qt::Key_PageDown, Qt::NoModifier, "2.00"},
                           {1.00f, Qt::Key_PageDown, Qt::ShiftModifier, "1.01"}};
    for (const TCase& c : Cases)
    {
        w.SetSpeedRatio(c.From);
        w.FormKeyDown(c.Key, c.Modifiers);
        EXPECT_EQ(w.lblSpeedRatio->text(), QString::fromLatin1(c.Want)) << c.From;
    }
    // The lowest ratio is played as shown.
    w.SetSpeedRatio(0.3f);
    w.FormKeyDown(Qt::Key_Space, Qt::NoModifier);
    EXPECT_FLOAT_EQ(GlobalMetronome->SpeedRatio(), 0.3f);
}

TEST_F(FormPlayTest, SeeksOutsideTheSongAreRefused)
{
    TZvk4FormPlay& w = Open(Measures(12));
    w.FormKeyDown(Qt::Key_Space, Qt::NoModifier);
    Advance(4000);
    w.FormKeyDown(Qt::Key_Up, Qt::NoModifier);
    Advance(5);
    EXPECT_NEAR(At(), 4005.0f, 10.0f);
    w.FormKeyDown(Qt::Key_Down, Qt::NoModifier);
    Advance(5);
    EXPECT_NEAR(At(), 14005.0f, 10.0f);
    // 5 s before the end, 10 s more is refused; End goes to 10 s before the end.
    Advance(int(Total() - 5000.0f - At()));
    const float Before = At();
    w.FormKeyDown(Qt::Key_Down, Qt::NoModifier);
    Advance(5);
    EXPECT_NEAR(At(), Before + 5.0f, 10.0f);
    w.FormKeyDown(Qt::Key_Home, Qt::NoModifier);
    Advance(5);
    EXPECT_NEAR(At(), 5.0f, 10.0f);
    w.FormKeyDown(Qt::Key_End, Qt::NoModifier);
    Advance(5);
    EXPECT_NEAR(At(), Total() - 10000.0f + 5.0f, 10.0f);
    // Paused, nothing moves.
    w.FormKeyDown(Qt::Key_Space, Qt::NoModifier);
    const float PausedAt = At();
    w.FormKeyDown(Qt::Key_Home, Qt::NoModifier);
    Advance(5);
    EXPECT_FLOAT_EQ(At(), PausedAt);
    w.FormKeyDown(Qt::Key_Escape, Qt::NoModifier);

    // A song under 10 s: End does nothing.
    TZvk4FormPlay& s = Open(Measures(2));
    s.FormKeyDown(Qt::Key_Space, Qt::NoModifier);
    Advance(1000);
    EXPECT_FALSE(s.GoToEnd());
    Advance(5);
    EXPECT_NEAR(At(), 1005.0f, 10.0f);
}

TEST_F(FormPlayTest, PlayFromTheCaretStartsAtItsNoteLessFiveMilliseconds)
{
    TZvk4FormPlay& w = Open(Measures(4));
    struct TCase
    {
        int Caret;
        float Want;
    };
    // The first note starts at 0: its 5 ms earlier is 0.
    const TCase Cases[] = {{0, 0.0f}, {1, 495.0f}, {5, 1995.0f}};
    for (const TCase& c : Cases)
    {
        Host.ScoreModel()->Selection_SetFromBasicIndexRange(TQXRange::Create2(c.Caret, c.Caret));
        w.FormKeyDown(Qt::Key_Return, Qt::NoModifier);
        ASSERT_TRUE(Playing()) << c.Caret;
        Advance(5);
        EXPECT_NEAR(At(), c.Want, 30.0f) << c.Caret;
    }
    w.FormKeyDown(Qt::Key_Escape, Qt::NoModifier);
}

TEST_F(FormPlayTest, PanningKeysOnlyWhenStoppedOrPaused)
{
    TZvk4FormPlay& w = Open(Measures(4));
    const QStringList Want = {QStringLiteral("MoveScore 0 0 0"), QStringLiteral("MoveScore 0 0 1"),
                              QStringLiteral("MoveScore 1 0 0"), QStringLiteral("MoveScore 1 0 1")};
    const int Keys[] = {Qt::Key_W, Qt::Key_S, Qt::Key_D, Qt::Key_A};
    for (int State = 0; State < 3; ++State)
    {
        SCOPED_TRACE(State);
        if (State == 1)
            w.FormKeyDown(Qt::Key_Space, Qt::NoModifier);
        if (State == 2)
            w.FormKeyDown(Qt::Key_Space, Qt::NoModifier);
        Host.Calls.clear();
        for (int k : Keys)
            EXPECT_FALSE(w.FormKeyDown(k, Qt::NoModifier));
        EXPECT_EQ(Host.Calls, State == 1 ? QStringList() : Want);
    }
}

// ---- messages before playing ---------------------------------------------------------------------

TEST_F(FormPlayTest, ThePrePlayFindingsAreShown)
{
    struct TCase
    {
        const char* Name;
        QString Voice;
        std::function<void()> Options;
        QString Message;
        bool bPlays;
    };
    const TCase Cases[] = {
        {"no notes", QStringLiteral("| |]"), [] {}, QStringLiteral("该曲没有任何音符可供播放."), false},
        {"low velocity", Measures(2), [] { ApplicationOptions_Current().MakeBufferOptions.VelocityForMelody = 20; },
         QStringLiteral("播放选项当中的声部音量(或者力度)，至少有一项数值太小，可能导致播放无声(或者声音很小).\r\n\r\n"
                        "点击播放窗口当中的选项按钮，其中可以设置力度和音量。"),
         true},
        {"solo part", Measures(2), [] { ApplicationOptions_Current().MakeBufferOptions.PartIndexOfSolo = 0; },
         QStringLiteral("播放选项当中设置了独奏声部(第1声部)，可能导致无声.\r\n\r\n合唱谱的声部独奏，推荐使用“合唱模式”。\r\n"
                        "工具菜单，里面有一项“合唱模式”。"),
         true},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        ApplicationOptions_Current().MakeBufferOptions = TrecZvk5MakeBufferOptions();
        ApplicationOptions_Current().MakeBufferOptions.Metronome.bEnable = false;
        c.Options();
        Messages.clear();
        TZvk4FormPlay& w = Open(c.Voice);
        w.FormKeyDown(Qt::Key_Space, Qt::NoModifier);
        EXPECT_EQ(Messages, QStringList{c.Message});
        EXPECT_EQ(Playing(), c.bPlays);
        EXPECT_EQ(w.sbtnPlay->isChecked(), c.bPlays);
        w.StopPlay();
    }
}

TEST_F(FormPlayTest, ALargeDocumentWarnsBeforeItsFirstBuildOnly)
{
    // 401 measures of four notes and a barline: 2,005 symbols.
    TZvk4FormPlay& w = Open(Measures(401));
    ASSERT_GT(Host.ScoreModel()->Basic_GetCount(), 2000);
    const QString Wait =
        QStringLiteral("即将开始生成播放内容并播放. \r\n\r\n如果要播放的曲谱篇幅较大，可能需要耐心等待几秒钟.");
    w.FormKeyDown(Qt::Key_Space, Qt::NoModifier);
    EXPECT_EQ(Messages, QStringList{Wait});
    w.FormKeyDown(Qt::Key_Escape, Qt::NoModifier);
    w.FormKeyDown(Qt::Key_Space, Qt::NoModifier);
    EXPECT_EQ(Messages, QStringList{Wait});
    EXPECT_TRUE(Playing());
}

TEST_F(FormPlayTest, AFailedBuildIsReported)
{
    TZvk4FormPlay& w = Open(Measures(2));
    // A caret outside every song: the check passes on the song, the build finds none.
    gZvk4Melody = nullptr;
    w.FormKeyDown(Qt::Key_Space, Qt::NoModifier);
    gZvk4Melody = Playback.Engine.get();
    EXPECT_EQ(Messages, QStringList{QStringLiteral("MakeBufer failure.")});
    EXPECT_FALSE(Playing());
}

// ---- voices, rhythm, demo songs ------------------------------------------------------------------

TEST_F(FormPlayTest, DoReMiCouplesMelodyAndAccompaniment)
{
    TZvk4FormPlay& w = Open(Measures(2));
    const TrecZvk5Voice& v = ApplicationOptions_Current().MakeBufferOptions.InitVoice;
    const QString OptionsFile = TrecZvk4ApplicationOptions::OptionsFileName();
    struct TCase
    {
        bool bAccomp;
        int Tag;
        int Melody, Accomp;
        QString MelodyName, AccompName;
        bool bMessage;
    };
    const TCase Cases[] = {
        // Do-re-mi for the accompaniment sings the melody too, with the message.
        {true, 22, 119, 119, QStringLiteral("DoReMi唱谱"), QStringLiteral("DoReMi唱谱"), true},
        // Piano for the melody takes the accompaniment off do-re-mi.
        {false, 0, 0, 0, QStringLiteral("钢琴"), QStringLiteral("钢琴"), false},
        {false, 22, 119, 0, QStringLiteral("DoReMi唱谱"), QStringLiteral("钢琴"), true},
        {true, 2, 119, 40, QStringLiteral("DoReMi唱谱"), QStringLiteral("小提琴"), false},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Tag);
        Messages.clear();
        QFile::remove(OptionsFile);
        w.bBufferIsMade_Set(true);
        QMenu* m = w.FavoriteVoicesPopMenu_Create(c.bAccomp);
        QAction* Item = nullptr;
        for (QAction* a : m->actions())
            if (!a->isSeparator() && a->data().toInt() == c.Tag)
                Item = a;
        ASSERT_NE(Item, nullptr);
        Item->trigger();
        EXPECT_EQ(v.Melody_GetFirstPartVoice(), c.Melody);
        EXPECT_EQ(v.Accomp_GetPartVoice(), c.Accomp);
        EXPECT_EQ(w.sbtnMelodyVoice->text(), c.MelodyName);
        EXPECT_EQ(w.sbtnAccompVoice->text(), c.AccompName);
        EXPECT_EQ(Messages.size(), c.bMessage ? 1 : 0);
        if (c.bMessage)
        {
            EXPECT_TRUE(Messages.constFirst().startsWith(QStringLiteral("已经将旋律音色设成了DoReMi唱谱。")));
        }
        EXPECT_TRUE(QFileInfo::exists(OptionsFile));
        EXPECT_FALSE(w.bBufferIsMade_Get());
    }
    // The menu ticks the current voice: 23 voices and "其他…", separated after 10 and 22.
    QMenu* m = w.FavoriteVoicesPopMenu_Create(true);
    QStringList Ticked;
    int Separators = 0;
    for (QAction* a : m->actions())
    {
        Separators += a->isSeparator();
        if (a->isChecked())
            Ticked << a->text();
    }
    EXPECT_EQ(m->actions().size(), 26);
    EXPECT_EQ(Separators, 2);
    EXPECT_EQ(Ticked, QStringList{QStringLiteral("小提琴")});
}

TEST_F(FormPlayTest, TheRhythmMenuStoresAndSavesItsChoice)
{
    TZvk4FormPlay& w = Open(Measures(2));
    const auto& Metronome = ApplicationOptions_Current().MakeBufferOptions.Metronome;
    struct TCase
    {
        int Tag;
        bool bEnable, bJazz;
        const char* Caption;
    };
    const TCase Cases[] = {{2, true, true, "架子鼓"}, {1, true, false, "节拍器"}, {0, false, false, "(无)"}};
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Tag);
        QFile::remove(TrecZvk4ApplicationOptions::OptionsFileName());
        w.bBufferIsMade_Set(true);
        for (QAction* a : w.PopupMenuMetronome->actions())
            if (!a->isSeparator() && a->data().toInt() == c.Tag)
                a->trigger();
        EXPECT_EQ(Metronome.bEnable, c.bEnable);
        EXPECT_EQ(Metronome.bUseJazzForMetronome, c.bJazz);
        EXPECT_EQ(w.sbtnMetronome->text(), QString::fromUtf8(c.Caption));
        EXPECT_TRUE(QFileInfo::exists(TrecZvk4ApplicationOptions::OptionsFileName()));
        EXPECT_FALSE(w.bBufferIsMade_Get());
        TrecZvk4ApplicationOptions Saved;
        ASSERT_TRUE(Saved.LoadFromFile());
        EXPECT_EQ(Saved.MakeBufferOptions.Metronome.bUseJazzForMetronome, c.bJazz);
    }
}

TEST_F(FormPlayTest, OnlyTheDemoSongsFoundCanBeChosenAndOneIsPlayed)
{
    ASSERT_TRUE(QDir(Folder.path()).mkpath(QStringLiteral("demo")));
    const QString Song = QStringLiteral("SoVerse示范曲-铃儿响叮当.zvkabc");
    ASSERT_TRUE(QFile::copy(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/") + Song,
                            Folder.filePath(QStringLiteral("demo/")) + Song));
    TZvk4FormPlay& w = Open(Measures(2));
    QMenu* m = w.FavoriteSongsPopMenu_Create();
    QStringList Enabled;
    for (QAction* a : m->actions())
        if (a->isEnabled())
            Enabled << a->text();
    EXPECT_EQ(m->actions().size(), 19);
    EXPECT_EQ(Enabled, QStringList{QStringLiteral("铃儿响叮当")});
    for (QAction* a : m->actions())
        if (a->isEnabled())
            a->trigger();
    EXPECT_EQ(Host.Calls, QStringList{QStringLiteral("Open ") + Song});
    ASSERT_TRUE(Playing());
    EXPECT_TRUE(w.sbtnPlay->isChecked());
    // 32 measures at 120 BPM.
    EXPECT_EQ(w.trkPos->maximum(), 64);
    // The chorus as played, in G: B B B, B B B, B D G A B, C C C C, C B B B B, B A A B, A D.
    Advance(66000);
    EXPECT_FALSE(Playing());
    const QList<int> Pitches = Played();
    ASSERT_EQ(Pitches.size(), 98);
    const QList<int> Chorus = {71, 71, 71, 71, 71, 71, 71, 74, 67, 69, 71, 72, 72, 72,
                               72, 72, 71, 71, 71, 71, 71, 69, 69, 71, 69, 74};
    EXPECT_EQ(Pitches.mid(47, Chorus.size()), Chorus);
    // The verse begins low: D E... "5, 3 2 1".
    EXPECT_EQ(Pitches.mid(0, 4), (QList<int>{62, 71, 69, 67}));
    // And the song ends on G.
    EXPECT_EQ(Pitches.constLast(), 67);
}

// ---- click to play -------------------------------------------------------------------------------

TEST_F(FormPlayTest, ClicksOnTheScorePlayFromANoteAndPause)
{
    using W = TQXMyUtilsWindows;
    TZvk4FormPlay& w = Open(Measures(4));
    w.move(400, 400);
    w.show();
    QApplication::setActiveWindow(&w);
    QCursor::setPos(20, 20);
    unsigned Buttons = 0;
    TQXMyUtilsVCL::ButtonSourceHook = [&Buttons] { return Buttons; };
    auto Click = [&](unsigned AButtons) {
        // Released long enough for the next press to count.
        Buttons = 0;
        for (int i = 0; i < 8; ++i)
            w.OnPlayTimer();
        Buttons = AButtons;
        w.OnPlayTimer();
        Buttons = 0;
    };
    w.FormKeyDown(Qt::Key_Space, Qt::NoModifier);
    ASSERT_TRUE(Playing());
    Host.NoteUnder = 5;
    // The left button alone does nothing without click-to-play; with Shift it plays from the note.
    Click(W::ssLeft);
    EXPECT_TRUE(Host.Calls.isEmpty());
    Click(W::ssLeft | W::ssShift);
    EXPECT_EQ(Host.Calls, QStringList{QStringLiteral("LocateCaret 5")});
    ASSERT_TRUE(Playing());
    Advance(5);
    EXPECT_NEAR(At(), 1995.0f, 30.0f);

    // The right button pauses and resumes with click-to-play only.
    Click(W::ssRight);
    EXPECT_FALSE(Paused());
    ApplicationOptions_Current().Play.bMouseClickAndPlay = true;
    Click(W::ssRight);
    EXPECT_TRUE(Paused());
    const float PausedAt = At();
    Advance(1000);
    Click(W::ssRight);
    EXPECT_FALSE(Paused());
    Advance(100);
    EXPECT_NEAR(At(), PausedAt + 100.0f, 10.0f);
    // A press held down is one press.
    for (int i = 0; i < 8; ++i)
        w.OnPlayTimer();
    Buttons = W::ssRight;
    for (int i = 0; i < 20; ++i)
        w.OnPlayTimer();
    EXPECT_TRUE(Paused());
    Click(W::ssRight);
    EXPECT_FALSE(Paused());
    // With click-to-play the left button needs no Shift.
    Host.Calls.clear();
    Host.NoteUnder = 1;
    Click(W::ssLeft);
    EXPECT_EQ(Host.Calls, QStringList{QStringLiteral("LocateCaret 1")});
}

// ---- the play order on the score ----------------------------------------------------------------

namespace
{

// The indicator's state at one tick of the window's timer.
struct TIndicatorTick
{
    float DV;
    int PlayingNote;
    bool bSkip;
    bool bNormalLineChange;
    int NoteAfter;
    int Pass;
};

} // namespace

class FormPlayOrderTest : public FormPlayTest
{
protected:
    // Plays the voice with its attachments in the window, its model on a score panel, and ticks
    // the window's timer every 50 ms until the song ends.
    QList<TIndicatorTick> PlayOnPanel(const QString& AVoice, const QString& AAttachments)
    {
        QList<TIndicatorTick> Ticks;
        Panel = std::make_unique<TPlayingPanel>(
            QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Title\rKeyAndMeters = {1=C,4/4}\r\r.Voice\r") + AVoice +
            QStringLiteral("\r\r.Words\r\r.Attachments\r") + AAttachments + QStringLiteral("\r\r.Page\r"),
            QSize(1000, 1200));
        TZvk4SimpleBuffer* M = Panel->Model();
        if (!M)
            return Ticks;
        // The panel set the options back to their defaults.
        ApplicationOptions_Current().MakeBufferOptions.Metronome.bEnable = false;
        Host.Shown = M;
        Form = std::make_unique<TZvk4FormPlay>(&Host);
        Form->show();
        Form->FormKeyDown(Qt::Key_Space, Qt::NoModifier);
        if (!Playing())
            return Ticks;
        while (Playing() && Ticks.size() < 1000)
        {
            Advance(50);
            Form->OnPlayTimer();
            if (!GlobalMetronome)
                break;
            Ticks << TIndicatorTick{GlobalMetronome->DVEscaped(),        M->GetPlayingNote(),
                                    M->FSkipIndicatorInfo.bEnable,       M->FSkipIndicatorInfo.bNormalLineChange,
                                    M->FSkipIndicatorInfo.Note_After,    M->FSameMeasureRepeatInfo.Pass};
        }
        return Ticks;
    }
    void TearDown() override
    {
        Form.reset();
        Host.Shown = nullptr;
        Panel.reset();
        FormPlayTest::TearDown();
    }

    std::unique_ptr<TPlayingPanel> Panel;
};

TEST_F(FormPlayOrderTest, AtTheDCJumpASkipMarkShowsUntilTheFirstNotePlays)
{
    // Three measures of 4 beats, then once more from the start.
    const QList<TIndicatorTick> Ticks =
        PlayOnPanel(QStringLiteral("1 2 3 4 | 5 6 7 1 | 2 3 4 5 |]"),
                    QStringLiteral("Often@3R(0.00,-3.00) = Repeat-DC, {}, [], $FF000000, True"));
    ASSERT_FALSE(Ticks.isEmpty());
    EXPECT_EQ(NoteInfoForContinueScrollInfo_Current().RepeatMeasureRangeArray,
              (QList<TQXRange>{TQXRange::Create2(0, 2), TQXRange::Create2(0, 2)}));
    const int First = Host.Shown->Measure_GetFirstNote(0);
    float Shown = -1.0f, Gone = -1.0f;
    for (const TIndicatorTick& t : Ticks)
    {
        if (t.bSkip && Shown < 0.0f)
        {
            Shown = t.DV;
            EXPECT_FALSE(t.bNormalLineChange);
            EXPECT_EQ(t.NoteAfter, First);
        }
        if (Shown >= 0.0f && !t.bSkip && Gone < 0.0f)
        {
            Gone = t.DV;
            EXPECT_EQ(t.PlayingNote, First);
        }
        // Nothing more after the jump: the song ends without another.
        if (Gone >= 0.0f)
        {
            EXPECT_FALSE(t.bSkip) << t.DV;
        }
    }
    // A look-ahead of a second (two beats at 120 BPM) before the jump at beat 12.
    EXPECT_NEAR(Shown, 10.0f, 0.2f);
    EXPECT_NEAR(Gone, 12.0f, 0.2f);
}

TEST_F(FormPlayOrderTest, AMeasureRepeatedInARowShowsItsPassNumbers)
{
    const QList<TIndicatorTick> Ticks = PlayOnPanel(QStringLiteral("1 2 3 4 |: 5 6 7 1 :| 2 3 4 5 |]"), QString());
    ASSERT_FALSE(Ticks.isEmpty());
    EXPECT_EQ(NoteInfoForContinueScrollInfo_Current().RepeatMeasureRangeArray,
              (QList<TQXRange>{TQXRange::Create2(0, 1), TQXRange::Create2(1, 2)}));
    float Reached = 0.0f;
    for (const TIndicatorTick& t : Ticks)
        Reached = std::max(Reached, t.DV);
    EXPECT_GT(Reached, 15.5f);
    // Measure 1 plays over beats 4..8 and 8..12.
    struct TSpan
    {
        float From, To;
        int Pass;
    };
    const TSpan Spans[] = {{0.2f, 3.8f, 0}, {4.2f, 7.8f, 1}, {8.2f, 11.8f, 2}, {12.2f, 15.8f, 0}};
    for (const TSpan& s : Spans)
        for (const TIndicatorTick& t : Ticks)
            if (t.DV >= s.From && t.DV <= s.To)
            {
                EXPECT_EQ(t.Pass, s.Pass) << t.DV;
            }
}

// ---- the MP3 accompaniment -----------------------------------------------------------------------

class FormPlayMp3Test : public FormPlayTest
{
protected:
    void SetUp() override
    {
        FormPlayTest::SetUp();
        Mp3File = Folder.filePath(QStringLiteral("song.mp3"));
        QFile f(Mp3File);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ID3");
        TrecMp3SynchOptions& Mp3 = References_Current().Mp3SynchOptions;
        Mp3.bEnable = true;
        Mp3.Mp3FileName = Mp3File;
        TZvk4FormPlay::Mp3PlayerFactory = [this] { return std::make_unique<TFakeMp3Player>(&Mp3Log); };
    }
    // While the window waits, the clock runs on by 100 ms at every wake; AAction runs at the given time.
    void RunClock(std::int64_t AAt, std::function<void()> AAction)
    {
        Clock.setInterval(1);
        QObject::connect(&Clock, &QTimer::timeout, [this, AAt, AAction] {
            if (HighTimer_PerfCounterElapsedMs() == StartAt + AAt && AAction)
                AAction();
            if (HighTimer_PerfCounterElapsedMs() < StartAt + 60000)
                FakeClock.Now += 100;
            if (!ScoreStartedAt && Playing())
                ScoreStartedAt = FakeClock.Now;
        });
        StartAt = HighTimer_PerfCounterElapsedMs();
        Clock.start();
    }

    QString Mp3File;
    QStringList Mp3Log;
    QTimer Clock;
    std::int64_t StartAt = 0;
    std::int64_t ScoreStartedAt = 0;
};

TEST_F(FormPlayMp3Test, ALaterScoreStartWaitsForTheMp3)
{
    References_Current().Mp3SynchOptions.Mp3PosAtDVZero = 12.0f;
    TZvk4FormPlay& w = Open(Measures(8));
    // Space while waiting starts nothing more.
    bool bPressed = false;
    RunClock(1000, [&w, &bPressed] {
        bPressed = true;
        w.FormKeyDown(Qt::Key_Space, Qt::NoModifier);
    });
    w.FormKeyDown(Qt::Key_Space, Qt::NoModifier);
    Clock.stop();
    EXPECT_TRUE(bPressed);
    ASSERT_TRUE(Playing());
    EXPECT_FALSE(Paused());
    const QStringList Want = {QStringLiteral("open song.mp3 @%1").arg(StartAt), QStringLiteral("pos 7.0 @%1").arg(StartAt),
                              QStringLiteral("volume 1.00 @%1").arg(StartAt), QStringLiteral("play @%1").arg(StartAt)};
    EXPECT_EQ(Mp3Log, Want);
    EXPECT_EQ(References_Current().AtTickCount_PlayStart, StartAt + 5000);
    // The speed cannot change with an MP3.
    w.SetSpeedRatio(1.0f);
    w.FormKeyDown(Qt::Key_PageDown, Qt::NoModifier);
    EXPECT_EQ(w.lblSpeedRatio->text(), QStringLiteral("1.00"));
}

TEST_F(FormPlayMp3Test, AStopOrACloseDuringTheWaitStartsNothing)
{
    References_Current().Mp3SynchOptions.Mp3PosAtDVZero = 12.0f;
    for (bool bClose : {false, true})
    {
        SCOPED_TRACE(bClose);
        TZvk4FormPlay& w = Open(Measures(8));
        w.show();
        Mp3Log.clear();
        Clock.disconnect();
        RunClock(2000, [&w, bClose] {
            if (bClose)
                w.close();
            else
                w.FormKeyDown(Qt::Key_Escape, Qt::NoModifier);
        });
        w.FormKeyDown(Qt::Key_Space, Qt::NoModifier);
        Clock.stop();
        EXPECT_FALSE(Playing());
        EXPECT_EQ(ScoreStartedAt, 0);
        EXPECT_EQ(NoteOns(), 0);
        EXPECT_EQ(w.Mp3Player(), nullptr);
        EXPECT_EQ(w.isVisible(), !bClose);
    }
}

TEST_F(FormPlayMp3Test, ANegativeOffsetStartsTheScoreFirst)
{
    References_Current().Mp3SynchOptions.Mp3PosAtDVZero = -2.0f;
    TZvk4FormPlay& w = Open(Measures(8));
    RunClock(-1, nullptr);
    w.FormKeyDown(Qt::Key_Space, Qt::NoModifier);
    Clock.stop();
    EXPECT_EQ(References_Current().AtTickCount_PlayStart, StartAt);
    EXPECT_EQ(Mp3Log.constLast(), QStringLiteral("play @%1").arg(StartAt + 2000));
    EXPECT_EQ(Mp3Log.constFirst(), QStringLiteral("open song.mp3 @%1").arg(StartAt));
}

TEST_F(FormPlayMp3Test, TheMp3FadesOverTheLastSixSeconds)
{
    References_Current().Mp3SynchOptions.Mp3PosAtDVZero = 0.0f;
    TZvk4FormPlay& w = Open(Measures(6));
    w.FormKeyDown(Qt::Key_Space, Qt::NoModifier);
    ASSERT_TRUE(Playing());
    // Above 6 s left nothing changes; below, the volume is the time left over 6 s.
    const float Left[] = {7000.0f, 3000.0f, 600.0f};
    for (float l : Left)
    {
        SCOPED_TRACE(l);
        Advance(int(Total() - l - At()));
        Mp3Log.clear();
        SlowTicks();
        const QStringList Volumes = Mp3Log.filter(QStringLiteral("volume"));
        if (l > 6000.0f)
        {
            EXPECT_TRUE(Volumes.isEmpty());
            continue;
        }
        ASSERT_FALSE(Volumes.isEmpty());
        EXPECT_NEAR(Volumes.constLast().section(QLatin1Char(' '), 1, 1).toFloat(), l / 6000.0f, 0.011f);
    }
    // Without the fade option the volume stays.
    References_Current().Mp3SynchOptions.bJianRuoForMp3 = false;
    Mp3Log.clear();
    SlowTicks();
    EXPECT_TRUE(Mp3Log.filter(QStringLiteral("volume")).isEmpty());
}

TEST_F(FormPlayMp3Test, TheOffsetKeysMoveTheMp3)
{
    References_Current().Mp3SynchOptions.Mp3PosAtDVZero = 0.0f;
    TZvk4FormPlay& w = Open(Measures(6));
    w.FormKeyDown(Qt::Key_Space, Qt::NoModifier);
    Advance(3000);
    struct TCase
    {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        float Zero;
    };
    const TCase Cases[] = {{Qt::Key_Equal, Qt::NoModifier, 0.1f},
                           {Qt::Key_Minus, Qt::NoModifier, 0.0f},
                           {Qt::Key_Minus, Qt::ShiftModifier, -0.5f},
                           {Qt::Key_Plus, Qt::ShiftModifier, 0.0f}};
    for (const TCase& c : Cases)
    {
        Mp3Log.clear();
        EXPECT_TRUE(w.FormKeyDown(c.Key, c.Modifiers));
        EXPECT_NEAR(References_Current().Mp3SynchOptions.Mp3PosAtDVZero, c.Zero, 1e-4);
        ASSERT_EQ(Mp3Log.size(), 1);
        EXPECT_TRUE(Mp3Log.constFirst().startsWith(QStringLiteral("pos ") + QString::number(3.0f + c.Zero, 'f', 1)))
            << Mp3Log.constFirst().toStdString();
    }
}

TEST_F(FormPlayMp3Test, WithoutAPlayerTheScorePlaysAloneWithTheMessage)
{
    TZvk4FormPlay::Mp3PlayerFactory = nullptr;
    References_Current().Mp3SynchOptions.Mp3PosAtDVZero = 0.0f;
    TZvk4FormPlay& w = Open(Measures(2));
    w.FormKeyDown(Qt::Key_Space, Qt::NoModifier);
    EXPECT_TRUE(Playing());
    EXPECT_EQ(Messages, QStringList{QStringLiteral("找不到文件：\r\n%1\r\n\r\n将会无法播放Mp3.").arg(GetBassDllFile())});
}

// ---- the window's commands -----------------------------------------------------------------------

TEST_F(FormPlayTest, F5CyclesTheWidthsAndF6HidesWithItsMessage)
{
    TZvk4FormPlay& w = Open(Measures(2));
    w.show();
    EXPECT_EQ(w.width(), 579);
    QList<int> Widths;
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(w.FormKeyDown(Qt::Key_F5, Qt::NoModifier));
        Widths << w.width();
    }
    EXPECT_EQ(Widths, (QList<int>{480, 272, 121, 580}));
    EXPECT_EQ(w.WindowWidthType(), pwwtFull);

    EXPECT_TRUE(w.FormKeyDown(Qt::Key_F6, Qt::NoModifier));
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.constFirst().startsWith(QStringLiteral("播放窗口已被隐藏.\r\n\r\n在播放窗口隐藏期间：\r\n")));
    EXPECT_TRUE(Messages.constFirst().endsWith(QStringLiteral("\r\n** 按Ctrl+F9可开启播放窗口.")));
    // Esc on the hidden stopped window shows it.
    EXPECT_TRUE(w.FormKeyDown(Qt::Key_Escape, Qt::NoModifier));
    EXPECT_TRUE(w.isVisible());

    // The view commands pass to the main window only while stopped.
    struct TCase
    {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        const char* Call;
    };
    const TCase Cases[] = {{Qt::Key_F12, Qt::NoModifier, "HighlightedMode"},
                           {Qt::Key_Equal, Qt::ControlModifier, "Zoom 0"},
                           {Qt::Key_Minus, Qt::ControlModifier, "Zoom 1"},
                           {Qt::Key_V, Qt::ControlModifier, "LastCustomScale"},
                           {Qt::Key_End, Qt::ControlModifier, "Maximize"}};
    for (bool bPlaying : {false, true})
    {
        if (bPlaying)
            w.FormKeyDown(Qt::Key_Space, Qt::NoModifier);
        for (const TCase& c : Cases)
        {
            Host.Calls.clear();
            w.FormKeyDown(c.Key, c.Modifiers);
            EXPECT_EQ(Host.Calls, bPlaying ? QStringList() : QStringList{QString::fromLatin1(c.Call)}) << c.Call;
        }
        const int Width = w.width();
        w.FormKeyDown(Qt::Key_F5, Qt::NoModifier);
        EXPECT_EQ(w.width() == Width, bPlaying);
    }
}

TEST_F(FormPlayTest, TheHelpShowsThreeMessages)
{
    TZvk4FormPlay& w = Open(Measures(2));
    QAction* Help = nullptr;
    for (QAction* a : w.PopupMenuMorePlayCommands->actions())
        if (a->text() == QStringLiteral("帮助"))
            Help = a;
    ASSERT_NE(Help, nullptr);
    Help->trigger();
    ASSERT_EQ(Messages.size(), 3);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("(1) 鼠标操作:\r\n  a) 点击播放按钮")));
    EXPECT_TRUE(Messages[1].startsWith(QStringLiteral("(3) 可以识别")));
    EXPECT_TRUE(Messages[2].endsWith(QStringLiteral("  k) F12切换多彩模式.\r\n")));
}

TEST_F(FormPlayTest, ShowingTheWindowSetsItsCaptionAndWarnsOnce)
{
    struct TCase
    {
        bool bComplex, bChorus;
        const char* Title;
    };
    // "[*]" doubled shows as written in a Qt caption.
    const TCase Cases[] = {{false, false, "播放"},
                           {true, false, "播放 [*][*]"},
                           {false, true, "播放 [合唱模式]"},
                           {true, true, "播放 [*][*] [合唱模式]"}};
    for (const TCase& c : Cases)
    {
        Host.bComplex = c.bComplex;
        ChorusModeParams_Current().bEnable = c.bChorus;
        TZvk4FormPlay& w = Open(Measures(2));
        w.show();
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(c.Title));
    }
    ChorusModeParams_Current().bEnable = false;

    // A song without a starting tempo: the hint once per document.
    Host.bNoInitTempo = true;
    Host.Calls.clear();
    for (int i = 0; i < 2; ++i)
    {
        TZvk4FormPlay& w = Open(Measures(2));
        w.show();
    }
    EXPECT_EQ(Host.Calls, QStringList{QStringLiteral("Hint %1").arg(int(ofhtShowPlayWindow))});
}
