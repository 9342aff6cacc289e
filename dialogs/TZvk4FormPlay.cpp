/*
 * Runs the play window: it builds the MIDI buffer of the caret's song, starts, pauses, seeks and
 * stops it, and keeps the controls in step with the engine. Changes of voice or rhythm ask for a
 * new buffer, and the next start makes it in MakeBuffer before the sound begins. A timer then
 * drives OnPlayTimer, which moves the indicator each tick and roughly every 290 ms runs SlowTick
 * to refresh the controls and notice the song's end. The window has its own event loop, and an
 * application-wide event filter, not Qt modality, holds back the other windows. Options and
 * metronome are shared globals.
 */
#include "dialogs/TZvk4FormPlay.h"

#include "dialogs/TFormSelectVoice.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"
#include "dialogs/ZvkFavoriteVoicesMenu.h"
#include "dialogs/TZvk5FormPlayOptions.h"
#include "dialogs/TZvk5FormSetupMetronomeVoice.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecChorusModeParams.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/TrecZvk5ChannelValues.h"
#include "foundation/ZvkProgramFolders.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "model/TZvk4SimpleBuffer.h"
#include "playback/MyUtilsHighTimer.h"
#include "playback/THighTimer.h"
#include "playback/TMetronome.h"
#include "playback/TMidiBuffer.h"
#include "playback/TMidiPlay.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"
#include "ui/ZvkWindowPlacement.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>

// Makes the MP3 player. While it is empty, Mp3Player_Open reports that the MP3 cannot be played
// and the song goes on without one.
std::function<std::unique_ptr<IZvk6Mp3Player>()> TZvk4FormPlay::Mp3PlayerFactory;
// When set, it receives the tick interval and no timer is created, so the ticks then have to come
// from whoever set it.
std::function<void(int)> TZvk4FormPlay::PlayTimerHook;

namespace
{
// The open play window (at most one) and what the run keeps between windows.
TZvk4FormPlay* g_PlayWindow = nullptr;
// The point (0, 0) stands for no remembered place, and the host is then asked for the first
// position.
QPoint g_LastWindowPos(0, 0);
// Counts ticks across windows and songs; only its remainder matters, for spacing the slow ticks.
std::int32_t g_TickCounter = 0;
// Remembers that a song was running, so that SlowTick can tell a song that has just ended from a
// window that was idle all along.
bool g_bWasPlaying = false;

constexpr float cMinSpeedRatio = 0.3f;
constexpr float cMaxSpeedRatio = 2.0f;
constexpr int cDesignedClientWidth = 579;
constexpr int cDesignedClientHeight = 103;
constexpr int cStatusLineHeight = 20;

const QString cVoiceNamesMessage = QStringLiteral(
    "已经将旋律音色设成了DoReMi唱谱。此时，播放时(以及鼠标拖动点击音符时)将会播放出多来米发索拉西。\r\n\r\n"
    "注意：DoReMi唱谱音色非常特殊，它始终固定在C调播放，\r\n    并且，播放时将会忽略临时声部。\r\n"
    "    换成其他音色，将会恢复正常。\r\n\r\n要想唱出歌词，需要结合第三方的AI歌声合成软件，比如说，小冰Xstudio、ACE "
    "Studio等。\r\n文件菜单->导出->midi文件，可以导出专供歌声合成软件使用的midi文件，然后在歌声合成软件当中导入，即可唱"
    "词或者唱谱。\r\n\r\n如果想恢复正常音色，可以在播放窗口当中选择钢琴等其他音色。");

// Each entry is looked up with DemoSongs_FindFileName. An entry without a file still appears in
// the menu, under this text and disabled.
const QStringList cDemoSongEntries = {
    QStringLiteral("播放功能"),     QStringLiteral("十五的月亮"),     QStringLiteral("北国之春"),
    QStringLiteral("小苹果"),       QStringLiteral("凉凉"),           QStringLiteral("铃儿响叮当"),
    QStringLiteral("你笑起来真好看"), QStringLiteral("半个月亮爬上来"), QStringLiteral("赛马"),
    QStringLiteral("春天在哪里"),   QStringLiteral("好运来"),         QStringLiteral("最亲的人"),
    QStringLiteral("爱你在心口难开"), QStringLiteral("孤勇者"),         QStringLiteral("爱拼才会赢"),
    QStringLiteral("假如你要认识我"), QStringLiteral("小城故事"),       QStringLiteral("婚誓"),
    QStringLiteral("天上掉下个林妹妹")};

// Two arrow buttons side by side, as an up-down control: the first steps back, the second on.
QWidget* MakeUpDown(QWidget* AParent, const QString& AName, const QString& AHint, const std::function<void(bool)>& AOnClick)
{
    auto* Box = new QWidget(AParent);
    Box->setObjectName(AName);
    Box->setToolTip(AHint);
    auto* Layout = new QHBoxLayout(Box);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    for (bool bNext : {false, true})
    {
        auto* b = new QToolButton(Box);
        b->setObjectName(AName + (bNext ? QStringLiteral("_Next") : QStringLiteral("_Prev")));
        b->setArrowType(bNext ? Qt::RightArrow : Qt::LeftArrow);
        // Without focus the arrow buttons cannot take the keyboard away from the window when
        // clicked.
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QToolButton::clicked, Box, [AOnClick, bNext] { AOnClick(bNext); });
        Layout->addWidget(b);
    }
    return Box;
}

// Shift alone, Ctrl alone.
bool ShiftOnly(Qt::KeyboardModifiers m)
{
    // Masking drops flags such as the keypad's, so Shift with a keypad key still counts, while
    // Shift+Ctrl does not.
    return (m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ShiftModifier;
}
bool CtrlOnly(Qt::KeyboardModifiers m)
{
    return (m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier;
}

// Names the events that eventFilter keeps from other windows. Painting, resizing and timer events
// are not among them, so the score goes on being drawn while its window is blocked.
bool IsInputEvent(QEvent::Type t)
{
    switch (t)
    {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TouchBegin:
        return true;
    default:
        return false;
    }
}
} // namespace

// ---- the unit's entry points ---------------------------------------------------------------------

bool ExecutePlay(IZvk4PlayWindowHost* AHost, TrecFormInfo_Play& AInfo)
{
    // One window at a time. A second call can arrive while the first is still inside
    // ExecuteAsModal, because that runs an event loop.
    if (!AHost || g_PlayWindow)
        return false;
    TZvk4FormPlay Form(AHost);
    // Set before the window shows, so the PlayWindow functions find it during the whole run. It
    // points at a local object and has to be cleared before this function returns.
    g_PlayWindow = &Form;
    Form.UpdateHMI_FromVoice();
    Form.SetHMIFromInfo(AInfo);
    Form.ExecuteAsModal();
    // Read after the window has closed; the metronome still holds the last speed ratio and tempo.
    Form.GetInfoFromHMI(AInfo);
    g_PlayWindow = nullptr;
    return true;
}

bool PlayWindow_Exists()
{
    return g_PlayWindow != nullptr;
}

// Also false when there is no window at all, so false does not mean that one is visible.
bool PlayWindow_IsHidden()
{
    return g_PlayWindow && !g_PlayWindow->isVisible();
}

void PlayWindow_ShowIfExists()
{
    if (!g_PlayWindow)
        return;
    g_PlayWindow->show();
    g_PlayWindow->raise();
    g_PlayWindow->activateWindow();
}

// ---- creation ------------------------------------------------------------------------------------

TZvk4FormPlay::TZvk4FormPlay(IZvk4PlayWindowHost* AHost) : QDialog(nullptr), FHost(AHost)
{
    setObjectName(QStringLiteral("FormPlay"));
    FbFirstActivation = true;
    TZvk4HMICommon::GeneralSetupForCreatingModalForm(this);
    setFixedSize(cDesignedClientWidth, cDesignedClientHeight);
    CreateControls();
    UpdateHMI_FromVoice();
    UpdateHMI_FromMetronome();

    // The last place of this run, or the main window's first place for the window, on screen.
    if (g_LastWindowPos == QPoint(0, 0) && FHost)
        WindowPlacement_MoveInside(this, FHost->GetInitPosOfPlayWindow(size()));
    else
        move(g_LastWindowPos);

    // Asks for a new buffer, so the first start in this window does not play what an earlier
    // window left behind.
    RequestMakeBuffer();
    References_Current().bIsRecordingMp3Mp4 = false;
    FWindowWidthType = pwwtFull;
    TQXMyUtilsVCL::SetImeModeForAllComponentsOfForm(this, true);
    FbStopButtonPressed = false;
}

TZvk4FormPlay::~TZvk4FormPlay()
{
    // Covers a window destroyed while ExecuteAsModal is still running; otherwise the filter is
    // already gone.
    if (FbModalFilter)
        qApp->removeEventFilter(this);
    // The timer's callback captures this window, so the timer goes first, while the controls that
    // a tick touches still exist.
    FHighTimerForPlayIndicator.reset();
    FMyMp3Player.reset();
    if (g_PlayWindow == this)
        g_PlayWindow = nullptr;
}

void TZvk4FormPlay::CreateControls()
{
    sbtnPlay = MakeToolButton(this, QStringLiteral("sbtnPlay"), QStringLiteral("▶"), QRect(6, 6, 52, 42));
    sbtnPlay->setCheckable(true);
    connect(sbtnPlay, &QToolButton::clicked, this, [this] {
        // The button shows the state; the click only asks.
        SetPlayButtonDown(IsPlaying() && !IsPaused());
        PlayButtonClicked(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier);
    });
    sbtnStop = MakeToolButton(this, QStringLiteral("sbtnStop"), QStringLiteral("■"), QRect(61, 6, 52, 42));
    connect(sbtnStop, &QToolButton::clicked, this, [this] { StopButtonClicked(); });
    sbtnPlayFromCaret = MakeToolButton(this, QStringLiteral("sbtnPlayFromCaret"), QStringLiteral("从光标播放"), QRect(6, 52, 107, 22));
    connect(sbtnPlayFromCaret, &QToolButton::clicked, this, [this] { StopAndPlayFromCaret(); });
    sbtnFavoriteSongs = MakeToolButton(this, QStringLiteral("sbtnFavoriteSongs"), QStringLiteral("示范曲"), QRect(6, 77, 107, 22));
    connect(sbtnFavoriteSongs, &QToolButton::clicked, this, [this] {
        if (QMenu* m = FavoriteSongsPopMenu_Create())
            m->popup(sbtnFavoriteSongs->mapToGlobal(QPoint(0, sbtnFavoriteSongs->height())));
    });

    gbVoice = MakeGroup(this, QStringLiteral("gbVoice"), QString(), QRect(117, 2, 147, 99));
    MakeLabel(gbVoice, QStringLiteral("Label1"), QStringLiteral("旋律："), QRect(8, 18, 40, 16));
    sbtnMelodyVoice = MakeToolButton(gbVoice, QStringLiteral("sbtnMelodyVoice"), QStringLiteral("钢琴"), QRect(50, 14, 90, 22));
    MakeLabel(gbVoice, QStringLiteral("Label2"), QStringLiteral("过门："), QRect(8, 44, 40, 16));
    sbtnAccompVoice = MakeToolButton(gbVoice, QStringLiteral("sbtnAccompVoice"), QStringLiteral("小提琴"), QRect(50, 40, 90, 22));
    MakeLabel(gbVoice, QStringLiteral("Label3"), QStringLiteral("节奏："), QRect(8, 70, 40, 16));
    sbtnMetronome = MakeToolButton(gbVoice, QStringLiteral("sbtnMetronome"), QStringLiteral("节拍器"), QRect(50, 66, 90, 22));
    // Both voice buttons share this handler. The menu is built anew on each click, so its check
    // mark fits the current voice of the button pressed.
    for (QToolButton* b : {sbtnMelodyVoice, sbtnAccompVoice})
        connect(b, &QToolButton::clicked, this, [this, b] {
            QMenu* m = FavoriteVoicesPopMenu_Create(b == sbtnAccompVoice);
            m->popup(b->mapToGlobal(QPoint(0, b->height())));
        });

    PopupMenuMetronome = new QMenu(this);
    PopupMenuMetronome->setObjectName(QStringLiteral("PopupMenuMetronome"));
    const QString Names[] = {QStringLiteral("mnuMetronome_None"), QStringLiteral("mnuMetronome_Metronome"),
                             QStringLiteral("mnuMetronome_JazzDrum")};
    const QString Captions[] = {QStringLiteral("(无)"), QStringLiteral("节拍器"), QStringLiteral("架子鼓")};
    // The tags 0 to 2 are the item indexes that the metronome conversion functions use, so the
    // order of names and captions matters. The detail entry below gets 3, which keeps it out of
    // the check marks.
    for (int Tag = 0; Tag < 3; ++Tag)
    {
        QAction* a = PopupMenuMetronome->addAction(Captions[Tag]);
        a->setObjectName(Names[Tag]);
        a->setData(Tag);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, Tag] { Metronome_Click(Tag); });
    }
    PopupMenuMetronome->addSeparator();
    QAction* Detail = PopupMenuMetronome->addAction(QStringLiteral("详细设置…"));
    Detail->setObjectName(QStringLiteral("mnuMetronome_DetailSetup"));
    Detail->setData(3);
    connect(Detail, &QAction::triggered, this, [this] { SetupMetronomeAndDrumChar(); });
    connect(sbtnMetronome, &QToolButton::clicked, this, [this] {
        PopupMenuMetronome->popup(sbtnMetronome->mapToGlobal(QPoint(0, sbtnMetronome->height())));
    });

    gbPos = MakeGroup(this, QStringLiteral("gbPos"), QString(), QRect(268, 2, 204, 54));
    lblPos = MakeLabel(gbPos, QStringLiteral("lblPos"), QStringLiteral("位置：--秒/--秒"), QRect(8, 14, 188, 16));
    trkPos = new QSlider(Qt::Horizontal, gbPos);
    trkPos->setObjectName(QStringLiteral("trkPos"));
    trkPos->setGeometry(8, 31, 120, 20);
    trkPos->setRange(0, 100);
    trkPos->setSingleStep(5);
    trkPos->setPageStep(5);
    trkPos->setTickPosition(QSlider::NoTicks);
    trkPos->setFocusPolicy(Qt::NoFocus);
    // sliderMoved reports only dragging by the user, so the timer's setValue does not trigger a
    // seek. The slider counts whole seconds: position 42 seeks to 42000 ms.
    connect(trkPos, &QSlider::sliderMoved, this, [this](int APos) {
        if (IsPlaying())
        {
            GoToTime(float(APos) * 1000.0f);
            UpdatePositionLabel();
        }
    });
    // Both pairs of arrows replay the arrow keys, so they share the keys' steps and conditions.
    // During play these are 10 seconds for the coarse pair and 2 for the fine pair.
    UpDownPos_Coase = MakeUpDown(gbPos, QStringLiteral("UpDownPos_Coase"), QStringLiteral("调整播放位置-粗调"),
                                 [this](bool bNext) { FormKeyDown(bNext ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier); });
    UpDownPos_Coase->setGeometry(132, 31, 32, 20);
    UpDownPos_Fine = MakeUpDown(gbPos, QStringLiteral("UpDownPos_Fine"), QStringLiteral("调整播放位置-细调"),
                                [this](bool bNext) { FormKeyDown(bNext ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier); });
    UpDownPos_Fine->setGeometry(166, 31, 32, 20);

    gbSpeedRatio = MakeGroup(this, QStringLiteral("gbSpeedRatio"), QString(), QRect(268, 58, 204, 43));
    MakeLabel(gbSpeedRatio, QStringLiteral("Label5"), QStringLiteral("速率 = "), QRect(8, 18, 40, 16));
    lblSpeedRatio = MakeLabel(gbSpeedRatio, QStringLiteral("lblSpeedRatio"), QStringLiteral("1.00 "), QRect(48, 18, 34, 16));
    UpDownSpeedRatio = MakeUpDown(gbSpeedRatio, QStringLiteral("UpDownSpeedRatio"), QString(), [this](bool bNext) {
        UpDownSpeedRatio_Click(bNext, QGuiApplication::keyboardModifiers());
    });
    UpDownSpeedRatio->setGeometry(84, 15, 32, 22);
    MakeLabel(gbSpeedRatio, QStringLiteral("Label4"), QStringLiteral("BPM = "), QRect(122, 18, 38, 16));
    lblBPM = MakeLabel(gbSpeedRatio, QStringLiteral("lblBPM"), QStringLiteral("---"), QRect(160, 18, 40, 16));

    gbExtend = MakeGroup(this, QStringLiteral("gbExtend"), QString(), QRect(476, 2, 96, 99));
    sbtnMore = MakeToolButton(gbExtend, QStringLiteral("sbtnMore"), QStringLiteral("更多命令"), QRect(8, 16, 80, 24));
    sbtnOptions = MakeToolButton(gbExtend, QStringLiteral("sbtnOptions"), QStringLiteral("选项"), QRect(8, 46, 80, 24));
    connect(sbtnOptions, &QToolButton::clicked, this, [this] { SetupPartsParams(); });
    CreateMorePlayCommandsMenu();
    connect(sbtnMore, &QToolButton::clicked, this, [this] {
        PopupMenuMorePlayCommands->popup(sbtnMore->mapToGlobal(QPoint(0, sbtnMore->height())));
    });

    // Lies just below the normal client area and stays hidden until ShowStatus makes the window
    // taller.
    lblStatus = MakeLabel(this, QStringLiteral("lblStatus"), QString(),
                          QRect(6, cDesignedClientHeight, cDesignedClientWidth - 12, cStatusLineHeight - 4));
    lblStatus->hide();

    UpdateControlsEnabled(false);
}

QAction* TZvk4FormPlay::AddMenuItem(QMenu* AMenu, const QString& ACaption, const QKeySequence& AShortCut,
                                     std::function<void()> AOnClick)
{
    QAction* a = AMenu->addAction(ACaption);
    // Shown only: the key handler runs every command itself.
    a->setShortcut(AShortCut);
    a->setShortcutContext(Qt::WidgetShortcut);
    // An empty handler leaves the entry in the menu, greyed out.
    if (AOnClick)
        connect(a, &QAction::triggered, this, std::move(AOnClick));
    else
        a->setEnabled(false);
    return a;
}

void TZvk4FormPlay::CreateMorePlayCommandsMenu()
{
    QMenu* m = PopupMenuMorePlayCommands = new QMenu(this);
    m->setObjectName(QStringLiteral("PopupMenuMorePlayCommands"));
    // Wraps a list of lines as a click handler. The lines are captured by value, because the list
    // passed in is a temporary and the click comes much later.
    auto Msg = [this](QStringList ALines) { return [this, ALines] { ShowMessageLines(ALines); }; };
    const QString R = QStringLiteral("\r\n");

    AddMenuItem(m, QStringLiteral("设置播放速度"), {},
                Msg({QStringLiteral("1. 乐谱的初始播放速度，应当在标题的速度表情当中去设定，格式为\"{J=120}\"之类。"), QString(),
                     QStringLiteral("2. 乐谱中间的变速，可以按Ctl+J。可以多处中间变速。"), QString(),
                     QStringLiteral("3. 在乐谱的最后一行添加特殊文字“渐慢”，可以实现渐慢。"), QString(),
                     QStringLiteral("5. 在播放窗口当中，在播放期间可以调整播放速率按钮。但此功能应当仅作为临时用途。")}));
    AddMenuItem(m, QStringLiteral("设置调号"), {},
                Msg({QStringLiteral("1. 乐谱的初始调号，应当在标题的调号拍号当中去设定，格式为\"{1=D,2/4}\"或者{1=bE}之类。"),
                     QString(), QStringLiteral("2. 乐谱中间的变调，可以按Ctl+K。可以多处中间变调。"), QString(),
                     QStringLiteral("3. 在乐谱编辑界面，可以一键将谱面升降8度。")}));
    AddMenuItem(m, QStringLiteral("设置音色"), {},
                Msg({QStringLiteral("1. 乐谱的初始播放音色，在播放窗口当中进行设置，分为旋律音色和过门音色。"), QString(),
                     QStringLiteral("2. 多声部谱，可以给每个声部设定不同的音色，点击播放窗口当中的“选项”按钮即可设置。"), QString(),
                     QStringLiteral("4. 将旋律音色设成“DoReMi”，可实现唱谱(播放1234567的唱名)。")}));
    AddMenuItem(m, QStringLiteral("人声唱谱（DoReMi）"), {}, nullptr);
    AddMenuItem(m, QStringLiteral("AI歌声合成（唱词）"), {}, [this] {
        if (FHost)
            FHost->ExportAISinger();
    })->setObjectName(QStringLiteral("mnuPlayAISinger"));
    AddMenuItem(m, QStringLiteral("测调测速"), {}, Msg({QStringLiteral("测调测速功能位于\"工具菜单-->测调测速\"当中。")}));
    AddMenuItem(m, QStringLiteral("合唱模式…"), {},
                Msg({QStringLiteral("合唱谱的播放，推荐使用“合唱模式”。") + R + R +
                     QStringLiteral("存在声部简化合并情况下，它可以按照声部名称(而非声部序号)来独奏。") + R + R +
                     QStringLiteral("此外，它还有其他一些适合合唱谱的特性。") + R + R +
                     QStringLiteral("工具菜单，里面有一项“合唱模式”，就可以启用合唱模式。") + R}));
    m->addSeparator();
    AddMenuItem(m, QStringLiteral("自定义反复…"), QKeySequence(Qt::Key_F11), [this] { CustomizeRepeatOrder(); })
        ->setObjectName(QStringLiteral("mnuPlayCustomPlayOrder"));
    AddMenuItem(m, QStringLiteral("光标播放、即点即播"), {},
                Msg({QStringLiteral("按住Shift点击某个音符，就会将光标定位到该音符并且开始播放。"), QString(),
                     QStringLiteral("工具菜单->选项->播放导出，勾选“即点即播”，可以鼠标左键点击音符播放(此时无须shift)，右键暂停。"),
                     QString(), QStringLiteral("按回车键，从光标处开始播放。"), QString(),
                     QStringLiteral("按空格键暂停，再次按空格键恢复播放。"), QString(), QStringLiteral("按Esc键停止播放。")}));
    m->addSeparator();
    AddMenuItem(m, QStringLiteral("设置声部参数…"), {}, [this] { SetupPartsParams(); });
    AddMenuItem(m, QStringLiteral("设置自动节奏和锣鼓经…"), {}, [this] { SetupMetronomeAndDrumChar(); })
        ->setObjectName(QStringLiteral("mnuSetupPlayMetronomeAndDrumChar"));
    AddMenuItem(m, QStringLiteral("设置播放录屏参数…"), QKeySequence(Qt::Key_F10), nullptr);
    m->addSeparator();

    QMenu* Area = m->addMenu(QStringLiteral("调整乐谱区"));
    Area->setObjectName(QStringLiteral("mnuPlayAdjustScoreArea"));
    AddMenuItem(Area, QStringLiteral("撑满页宽"), QKeySequence(Qt::Key_F2), nullptr);
    AddMenuItem(Area, QStringLiteral("撑满页宽(全屏)"), QKeySequence(Qt::SHIFT | Qt::Key_F2), nullptr);
    AddMenuItem(Area, QStringLiteral("整页模式"), QKeySequence(Qt::Key_F3), nullptr);
    AddMenuItem(Area, QStringLiteral("转成单页"), QKeySequence(Qt::SHIFT | Qt::Key_F3), nullptr);
    AddMenuItem(Area, QStringLiteral("转成单行"), {},
                Msg({QStringLiteral("\"查看菜单-->转换成单行\"，可以将乐谱转换成单行。")}));
    AddMenuItem(Area, QStringLiteral("手机竖屏"), QKeySequence(Qt::Key_F4), nullptr);
    AddMenuItem(Area, QStringLiteral("手机竖屏(全屏)"), QKeySequence(Qt::SHIFT | Qt::Key_F4), nullptr);
    AddMenuItem(Area, QStringLiteral("手机横屏(全屏)"), {}, nullptr);
    Area->addSeparator();
    // Replays the shortcut, so the entry follows the key's own conditions: FormKeyDown zooms only
    // while no song is playing.
    AddMenuItem(Area, QStringLiteral("放大乐谱"), QKeySequence(Qt::CTRL | Qt::Key_Equal),
                [this] { FormKeyDown(Qt::Key_Equal, Qt::ControlModifier); });
    AddMenuItem(Area, QStringLiteral("缩小乐谱"), QKeySequence(Qt::CTRL | Qt::Key_Minus),
                [this] { FormKeyDown(Qt::Key_Minus, Qt::ControlModifier); });
    AddMenuItem(Area, QStringLiteral("乐谱归位"), QKeySequence(Qt::CTRL | Qt::Key_Home), nullptr);
    AddMenuItem(Area, QStringLiteral("快捷缩放"), QKeySequence(Qt::CTRL | Qt::Key_V),
                [this] { FormKeyDown(Qt::Key_V, Qt::ControlModifier); });
    Area->addSeparator();
    AddMenuItem(Area, QStringLiteral("主窗口-最大化"), QKeySequence(Qt::CTRL | Qt::Key_End), [this] { MainFormMaximize(); });
    AddMenuItem(Area, QStringLiteral("主窗口-增宽"), QKeySequence(Qt::CTRL | Qt::Key_Right), nullptr);
    AddMenuItem(Area, QStringLiteral("主窗口-减宽"), QKeySequence(Qt::CTRL | Qt::Key_Left), nullptr);
    AddMenuItem(Area, QStringLiteral("主窗口-增高"), QKeySequence(Qt::CTRL | Qt::Key_Down), nullptr);
    AddMenuItem(Area, QStringLiteral("主窗口-减高"), QKeySequence(Qt::CTRL | Qt::Key_Up), nullptr);
    Area->addSeparator();
    AddMenuItem(Area, QStringLiteral("播放窗口缩放"), QKeySequence(Qt::Key_F5), [this] { ToggleWindowWidthType(); });
    AddMenuItem(Area, QStringLiteral("播放窗口显隐"), QKeySequence(Qt::Key_F6), [this] { HideOrShowPlayWindow(); });
    AddMenuItem(Area, QStringLiteral("工具栏显隐"), QKeySequence(Qt::Key_F7), [this] {
        if (FHost)
            FHost->ToggleToolBarAndMainMenu();
    });
    AddMenuItem(Area, QStringLiteral("操作面板显隐"), QKeySequence(Qt::Key_F8), [this] {
        if (FHost)
            FHost->ToggleOperationPanel();
    });
    Area->addSeparator();
    AddMenuItem(Area, QStringLiteral("详细调整…"), QKeySequence(Qt::Key_F9), nullptr);

    AddMenuItem(m, QStringLiteral("切换多彩模式"), QKeySequence(Qt::Key_F12), [this] {
        if (FHost)
            FHost->HighlightedMode_ToggleEnable();
    });
    m->addSeparator();
    const auto Record = Msg({QStringLiteral("1. 一边用ZVK播放，一边录屏即可生成mp4格式的(有声)动态谱。当然也允许单独录音成为mp3。"),
                             QString(), QStringLiteral("3. 可以从网络下载到专门的录音录屏软件。很多是免费的。需要学习其操作使用。")});
    AddMenuItem(m, QStringLiteral("录音录屏"), {}, Record);
    AddMenuItem(m, QStringLiteral("制作动态谱"), {}, Record);
    AddMenuItem(m, QStringLiteral("导出Mp3Mp4"), {}, Record);
    QMenu* Mp3 = m->addMenu(QStringLiteral("添加mp3伴奏"));
    AddMenuItem(Mp3, QStringLiteral("同步播放选项…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_J), nullptr);
    AddMenuItem(Mp3, QStringLiteral("添加同步点(测速分析)…"), QKeySequence(Qt::CTRL | Qt::Key_J), nullptr);
    AddMenuItem(Mp3, QStringLiteral("帮助说明"), {},
                Msg({QStringLiteral("如何制作带有mp3伴奏的动态谱："), QStringLiteral("1. 首先需要做好乐谱；"),
                     QStringLiteral("2. 然后对mp3添加同步点(测速分析)；"), QStringLiteral("3. 最后再播放录屏生成视频。"), QString(),
                     QStringLiteral("方法是：工具菜单->mp3同步播放->添加同步点(测速分析)。"),
                     QStringLiteral("（或者，播放窗口->更多命令->添加mp3伴奏->添加同步点(测速分析)")}));
    QMenu* Tempo = m->addMenu(QStringLiteral("变速记号"));
    AddMenuItem(Tempo, QStringLiteral("清空"), {}, nullptr);
    AddMenuItem(Tempo, QStringLiteral("隐藏"), QKeySequence(Qt::CTRL | Qt::Key_H), nullptr);
    AddMenuItem(Tempo, QStringLiteral("恢复"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H), nullptr);
    AddMenuItem(m, QStringLiteral("有声谱"), {},
                Msg({QStringLiteral("该功能将一张图片(png/jpg/bmp)和一首音乐(mp3)合成为一个视频(mp4)。"), QString(),
                     QStringLiteral("位于“文件菜单-->导出-->有声谱”当中。")}));
    AddMenuItem(m, QStringLiteral("视频处理…"), {}, nullptr);
    m->addSeparator();
    AddMenuItem(m, QStringLiteral("检查播放无声问题…"), {}, nullptr);
    AddMenuItem(m, QStringLiteral("检查录音录屏问题…"), {}, nullptr);
    m->addSeparator();
    AddMenuItem(m, QStringLiteral("帮助"), {}, [this] { ShowHelp(); });
}

// ---- the window's life ---------------------------------------------------------------------------

void TZvk4FormPlay::ExecuteAsModal()
{
    // finished is connected before the window shows, since closeEvent emits it by hand to end this
    // loop.
    QEventLoop Loop;
    connect(this, &QDialog::finished, &Loop, &QEventLoop::quit);
    // Installed on the application, the filter sees events before the widgets they are meant for.
    // That is how this window blocks the others without being modal in Qt's sense.
    qApp->installEventFilter(this);
    FbModalFilter = true;
    show();
    raise();
    activateWindow();
    // Messages opened by the first show can already lead to a close. finished has then been
    // emitted before the loop ran, where quit has no effect, and exec would never return.
    if (!FbClosed)
        Loop.exec();
    qApp->removeEventFilter(this);
    FbModalFilter = false;
}

void TZvk4FormPlay::showEvent(QShowEvent* AEvent)
{
    QDialog::showEvent(AEvent);
    if (!FbFirstActivation)
        return;
    // Hiding and showing the window with F6 comes through here again, so the opening checks run on
    // the first show only. The flag is cleared before the messages, which may process events.
    FbFirstActivation = false;
    ClearSelectionAndHighlight();
    UpdateWindowTitle();
    CheckInitTempo();
    if (TZvk4SimpleBuffer* M = Model(); M && M->CheckTooManyTempoChangeOfCurrDoc())
        ShowMessageLines({QStringLiteral("发现该文档有较多未隐藏的变速记号."), QString(),
                          QStringLiteral("如果想隐藏这些变速记号，可以采取如下方法之一："), QString(),
                          QStringLiteral("(1) 在播放窗口当中，按Ctrl+H，"), QStringLiteral("    或者：更多命令，变速记号，隐藏"),
                          QString(), QStringLiteral("(2) 工具菜单，mp3同步播放，变速记号，隐藏"), QString(),
                          QStringLiteral("(3) 测速分析窗口，选项，勾选“变速记号隐藏”。"),
                          QStringLiteral("    此后添加的变速记号将会是隐藏的。"), QString(),
                          QStringLiteral("(4) 工具菜单，选项，播放导出，勾选“变速记号视为辅助信息”。")});
}

// The first press stops, the next one closes. An open MP3 player counts as playing, because the
// MP3 may run ahead of the score. The flag also ends the wait in WaitForMp3Offset.
void TZvk4FormPlay::StopButtonClicked()
{
    FbStopButtonPressed = true;
    if (IsPlaying() || FMyMp3Player)
        StopPlay();
    else
        close();
}

// QDialog's own reject would just end the dialog; this way a running song is stopped first and a
// second request closes.
void TZvk4FormPlay::reject()
{
    StopButtonClicked();
}

void TZvk4FormPlay::closeEvent(QCloseEvent* AEvent)
{
    FbStopButtonPressed = true;
    if (IsPlaying() || FMyMp3Player)
        StopPlay();
    // The stop flag is only needed while stopping. FbClosed takes over and tells a pending MP3
    // wait, and ExecuteAsModal, that the window is finished.
    FbStopButtonPressed = false;
    FbClosed = true;
    if (FHighTimerForPlayIndicator)
        FHighTimerForPlayIndicator->SetEnabled(false);
    // Taken before hiding, so the next window of this run opens at the same place.
    g_LastWindowPos = pos();
    delete FPopupmenu_FavoriteSongs;
    FPopupmenu_FavoriteSongs = nullptr;
    FFavoriteSongsList.clear();
    // QDialog::closeEvent is not called, since it would come back through reject. Its work is done
    // here instead: result, hide, and the finished signal that ends the loop.
    AEvent->accept();
    setResult(QDialog::Accepted);
    hide();
    emit finished(QDialog::Accepted);
}

// Holds back the other windows' input while open, as a modal window; their mouse presses are
// kept for the click-to-play poll, their keys go to this window's key handler.
bool TZvk4FormPlay::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // Null for objects that are not widgets; their events pass through untouched further down.
    auto* Widget = qobject_cast<QWidget*>(AWatched);
    const QEvent::Type t = AEvent->type();
    // A modal dialog opened from this window (options, voices, messages) keeps its own keys.
    const QWidget* Win = Widget ? Widget->window() : nullptr;
    const bool bOtherModal = Win && Win != this && (Win->isModal() || Win == QApplication::activeModalWidget());
    // Own are this window, its children, and windows parented to either, such as its popup menus.
    // isAncestorOf does not look beyond one window, hence the separate test of the window's
    // parent.
    const bool bOwn = Widget && !bOtherModal &&
                      (Widget == this || isAncestorOf(Widget) ||
                       (Win && Win->parentWidget() && (Win->parentWidget() == this || isAncestorOf(Win->parentWidget()))));
    if (bOwn)
    {
        // Menus are left out so that arrows, Enter and Esc operate an open menu and not the
        // player.
        if (t == QEvent::KeyPress && !qobject_cast<QMenu*>(Widget))
        {
            // A key the window passes on travels up to the window: handled once.
            auto* k = static_cast<QKeyEvent*>(AEvent);
            // The address alone is not enough, because a later event can be created at the same
            // place; the timestamp tells them apart.
            if (k == FLastKey && k->timestamp() == FLastKeyTime)
                return false;
            FLastKey = k;
            FLastKeyTime = k->timestamp();
            // True uses the key up here; false lets the focused widget have it too.
            return FormKeyDown(k->key(), k->modifiers());
        }
        return false;
    }
    if (!FbModalFilter || !Widget)
        return false;
    // The main window cannot be closed while this one is open, as the player works on its host and
    // score.
    if (t == QEvent::Close && FHost && AWatched == FHost->MainWidget())
    {
        AEvent->ignore();
        return true;
    }
    // Windows that a command of this window opened (messages, menus) take their input.
    if (Win && (Win->isModal() || Win->windowType() == Qt::Popup || Win == QApplication::activeModalWidget()))
        return false;
    if (!IsInputEvent(t))
        return false;
    if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick)
    {
        const auto* me = static_cast<QMouseEvent*>(AEvent);
        // Left, right and middle set one bit each; any other button leaves 0.
        unsigned Buttons = 0;
        if (me->button() == Qt::LeftButton)
            Buttons |= TQXMyUtilsWindows::ssLeft;
        else if (me->button() == Qt::RightButton)
            Buttons |= TQXMyUtilsWindows::ssRight;
        else if (me->button() == Qt::MiddleButton)
            Buttons |= TQXMyUtilsWindows::ssMiddle;
        // The press is swallowed, so the blocked window never sees it. PollMouseForClickAndPlay
        // picks this record up on a later tick and works out which note was meant.
        TQXMyUtilsVCL::MousePressed_RecordPress(Buttons);
        if (isVisible())
        {
            raise();
            activateWindow();
        }
    }
    else if (t == QEvent::ShortcutOverride)
        AEvent->accept();
    else if (t == QEvent::KeyPress)
    {
        // Keys typed at a blocked window control the player. Accepting ShortcutOverride above
        // stops the main window's shortcuts from taking them, so they arrive here as plain key
        // presses. The result is not needed, as the event is used up either way.
        auto* k = static_cast<QKeyEvent*>(AEvent);
        FormKeyDown(k->key(), k->modifiers());
    }
    return true;
}

// The record is not read: what the window shows comes from the application options.
void TZvk4FormPlay::SetHMIFromInfo(const TrecFormInfo_Play&)
{
    UpdateHMI_FromMetronome();
    UpdateHMI_FromVoice();
    CheckMp3SynchSpeed();
}

void TZvk4FormPlay::GetInfoFromHMI(TrecFormInfo_Play& AInfo) const
{
    AInfo.SetToDefault();
    if (GlobalMetronome)
    {
        // The exact comparison works because SpeedRatio_Step rounds to two decimals, so a step up
        // to 1.05 and back down gives exactly 1.
        AInfo.bTempoRatioChanged = GlobalMetronome->SpeedRatio() != 1.0f;
        AInfo.TempoWhenExitPlay = GlobalMetronome->GetRealTempo();
    }
}

// ---- small queries -------------------------------------------------------------------------------

TZvk4SimpleBuffer* TZvk4FormPlay::Model() const
{
    return FHost ? FHost->ScoreModel() : nullptr;
}

bool TZvk4FormPlay::IsPlaying() const
{
    const TZvk4SimpleBuffer* M = Model();
    return M && M->Melody_IsPlaying();
}

// A paused song still counts as playing for IsPlaying, so callers that need a moving song have to
// test both.
bool TZvk4FormPlay::IsPaused() const
{
    return GlobalMetronome && GlobalMetronome->Pause();
}

// The switch alone. Locking the speed and releasing the player depend on it, while a start from
// the beginning opens the MP3 only if Mp3Valid agrees.
bool TZvk4FormPlay::Mp3Enabled() const
{
    return References_Current().Mp3SynchOptions.bEnable;
}

bool TZvk4FormPlay::Mp3Valid() const
{
    return References_Current().Mp3SynchOptions.IsValid();
}

float TZvk4FormPlay::CurrentTime_ms() const
{
    return GlobalMetronome ? GlobalMetronome->TimeEscaped() : 0.0f;
}

// Gives 0 while there is no buffer, which makes GoToTime refuse every target.
float TZvk4FormPlay::TotalTime_ms() const
{
    return gZvk4Melody && gZvk4Melody->MidiBuffer() ? gZvk4Melody->MidiBuffer()->TotalTime() : 0.0f;
}

void TZvk4FormPlay::ShowMessage(const QString& AText) const
{
    // Messages go out only through this hook; with none set the text is dropped.
    if (TQXMyUtilsWindows::MessageHook)
        TQXMyUtilsWindows::MessageHook(AText);
}

void TZvk4FormPlay::ShowMessageLines(const QStringList& ALines) const
{
    ShowMessage(ALines.join(QStringLiteral("\r\n")));
}

// The first text makes the window 20 pixels taller, from 103 to 123. Later texts only replace the
// line. The current width is kept, because F5 may have changed it.
void TZvk4FormPlay::ShowStatus(const QString& AText)
{
    lblStatus->setText(AText);
    if (lblStatus->isHidden())
    {
        lblStatus->show();
        setFixedSize(width(), cDesignedClientHeight + cStatusLineHeight);
    }
}

void TZvk4FormPlay::SetPlayButtonDown(bool bDown)
{
    sbtnPlay->setChecked(bDown);
    // A song that ends before the first slow tick is still stopped by the next one.
    if (bDown)
        g_bWasPlaying = true;
}

void TZvk4FormPlay::UpdateWindowTitle()
{
    const QString A = FHost && FHost->IncludeComplexPlaySymbolForCurrentSong() ? QStringLiteral(" [*]") : QString();
    const QString B = ChorusModeParams_Current().bEnable ? QStringLiteral(" [合唱模式]") : QString();
    // "[*]" is the modified mark of a Qt window title: doubled it shows as written.
    setWindowTitle(QStringLiteral("播放") + QString(A).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")) + B);
}

void TZvk4FormPlay::CheckInitTempo()
{
    if (!FHost || !FHost->NeedWarningIfNoInitTempo() || !References_Current().bNeedWarningForNoInitTempoForCurrentDoc)
        return;
    // Cleared before the hint opens, so the hint comes once, even if this is reached again while
    // it shows.
    References_Current().bNeedWarningForNoInitTempoForCurrentDoc = false;
    FHost->ExecuteOperationHint(ofhtShowPlayWindow);
}

void TZvk4FormPlay::ClearSelectionAndHighlight()
{
    if (TZvk4SimpleBuffer* M = Model())
        M->Highlight_Clear();
    if (FHost)
        FHost->FastRedraw();
}

void TZvk4FormPlay::CheckMp3SynchSpeed()
{
    if (!Mp3Enabled())
        return;
    gbSpeedRatio->setEnabled(false);
    SetSpeedRatio(1.0f);
}

// ---- the buffer and the starts -------------------------------------------------------------------

bool TZvk4FormPlay::MakeBuffer(bool bCheckExtendVoice)
{
    // Tells the caller that a failure means a song without notes, which has already been reported,
    // and needs no second message.
    FbNothingToPlay = false;
    // A finished buffer is used again; whoever changes voices, rhythm or the document has to call
    // RequestMakeBuffer.
    if (bBufferIsMade)
        return true;
    TZvk4SimpleBuffer* M = Model();
    if (!M)
        return false;
    TrecZvk5MakeBufferOptions& Options = ApplicationOptions_Current().MakeBufferOptions;
    // Only result 1 prevents the start. The other results show a message and the buffer is made
    // all the same.
    switch (M->Melody_Check_BeforePlayMakeBuffer())
    {
    case 0:
        break;
    case 1:
        ShowMessage(QStringLiteral("该曲没有任何音符可供播放."));
        SetPlayButtonDown(false);
        FbNothingToPlay = true;
        return false;
    case 2:
        ShowMessage(QStringLiteral("播放选项当中的声部音量(或者力度)，至少有一项数值太小，可能导致播放无声(或者声音很小).\r\n\r\n"
                                   "点击播放窗口当中的选项按钮，其中可以设置力度和音量。"));
        break;
    case 3:
        // The solo index counts from 0, so index 0 is shown to the user as voice 1.
        ShowMessage(QStringLiteral("播放选项当中设置了独奏声部(第%1声部)，可能导致无声.\r\n\r\n合唱谱的声部独奏，推荐使用“合唱模式”。\r\n"
                                   "工具菜单，里面有一项“合唱模式”。")
                        .arg(Options.PartIndexOfSolo + 1));
        break;
    default:
        ShowMessage(QStringLiteral("未知错误."));
        break;
    }
    if (M->Basic_GetCount() > 2000)
        ShowMessage(QStringLiteral("即将开始生成播放内容并播放. \r\n\r\n如果要播放的曲谱篇幅较大，可能需要耐心等待几秒钟."));
    // With true, false this call makes the buffer without starting it. The starts call the same
    // function afterwards with false, true and the current speed ratio.
    const bool Result = M->MakeBufferAndPlay(Options, true, false, 1.0f, bCheckExtendVoice);
    FinishMakeBuffer();
    return Result;
}

// Needs a made buffer. It has the host make its backup bitmap for fast redrawing and refreshes the
// image of the indicator from the options.
void TZvk4FormPlay::PrepareIndicatorBeforePlay()
{
    if (gZvk4Melody)
        gZvk4Melody->CheckExtendVoice(true);
    if (FHost)
        FHost->FastRedraw_CreateBackupMemBitmap(true);
    const TrecApplicationOptions_PlayIndicator& Indicator = ApplicationOptions_Current().Play.AdvancedOptions.Indicator;
    if (TZvk4SimpleBuffer* M = Model())
        M->DrawPlayingIndicator_UpdateImage(Indicator.Shape == pisVertBar, Indicator.Others.TextAndImage);
}

void TZvk4FormPlay::PreparePlayTimer()
{
    TZvk4SimpleBuffer* M = Model();
    // Kept for the ticks, so the mode chosen at the start holds for the whole song.
    FbWholePageMode = M && M->PlayingIndicator_GetWholePageMode();
    // Times one full redraw of the score, so that the ticks do not come faster than the panel can
    // be drawn.
    HighTimer_StopwatchStart();
    if (FHost)
        FHost->RedrawScorePanel();
    const double Measured = double(HighTimer_StopwatchElapsed());
    const auto& Others = ApplicationOptions_Current().Play.AdvancedOptions.Indicator.Others;
    // Without fast redraw the interval is twice the measured time, held between 10 and 50 ms: 3 ms
    // gives 10, 8 gives 16 and 40 gives 50. With fast redraw it is the larger of the measured time
    // and the option, so 12 measured against 20 gives 20.
    int Interval;
    if (Others.bUseFastRedraw)
        Interval = std::max(int(Measured), int(Others.RefreshInterval));
    else
        Interval = std::clamp(int(std::nearbyint(Measured * 2.0)), 10, 50);
    Interval = std::max(Interval, 1);
    // OnPlayTimer reads this back to space its slow ticks, so it has to match the interval the
    // timer really gets.
    References_Current().PlayTimerInterval_ms = Interval;

    // The old timer goes before the new one is made, so two never tick for the same window.
    FHighTimerForPlayIndicator.reset();
    if (PlayTimerHook)
    {
        PlayTimerHook(Interval);
        return;
    }
    FHighTimerForPlayIndicator = std::make_unique<THighTimer>();
    FHighTimerForPlayIndicator->SetTimerRes(1);
    FHighTimerForPlayIndicator->SetInterval(std::uint32_t(Interval));
    FHighTimerForPlayIndicator->SetOnTimer_Msg([this](THighTimer*) { OnPlayTimer(); });
    FHighTimerForPlayIndicator->SetEnabled(true);
}

void TZvk4FormPlay::PlayButtonClicked(bool bShift)
{
    TZvk4SimpleBuffer* M = Model();
    // A start waiting for the MP3 takes no other start.
    if (!M || FbWaitingForMp3)
        return;
    // With a song running, the button switches between pause and resume; without one it starts
    // from the beginning.
    if (M->Melody_IsPlaying())
    {
        if (!GlobalMetronome)
            return;
        if (GlobalMetronome->Pause())
        {
            if (Mp3Enabled() && FMyMp3Player)
                FMyMp3Player->Play();
            GlobalMetronome->SetPause(false);
            gbPos->setEnabled(true);
            SetPlayButtonDown(true);
        }
        else
        {
            if (FMyMp3Player)
                FMyMp3Player->Pause();
            GlobalMetronome->SetPause(true);
            SetPlayButtonDown(false);
            // GoToTime refuses to seek while paused, so the position controls are switched off
            // until the song resumes.
            gbPos->setEnabled(false);
            // Notes that have already started would ring on, as their ends are not reached during
            // the pause.
            M->Melody_MuteAll();
        }
        return;
    }
    // The MP3 options of the main window come with the MP3 tools.
    if (bShift)
        return;
    StartPlayFromBeginning();
}

void TZvk4FormPlay::StartPlayFromBeginning()
{
    TZvk4SimpleBuffer* M = Model();
    if (!M)
        return;
    TrecZvk5MakeBufferOptions& Options = ApplicationOptions_Current().MakeBufferOptions;
    M->CheckComplexPlaySymbolOfCaretSong(Options, true);
    References_Current().bIsRecordingMp3Mp4 = FbRecordScreen;
    const bool bMp3 = Mp3Valid();
    // Options refers to the application's own options, so this change outlasts the start. A buffer
    // made with the count-in no longer fits and a new one is asked for.
    if (bMp3 && Options.Metronome.PrepareBeatMeasureCount > 0)
    {
        Options.ChangeForMp3SynchPlay();
        RequestMakeBuffer();
    }
    M->ChorusMode_PrepareForPlay();
    if (!MakeBuffer(false))
    {
        // A song without notes was reported already.
        if (!FbNothingToPlay)
            ShowMessage(QStringLiteral("MakeBufer failure."));
        return;
    }
    PrepareIndicatorBeforePlay();
    References_Current().ForPlayIndicator_EnableFixTitle_WhenScrollUpSlowly = true;
    References_Current().ForPlayIndicator_EnableFixTitle_WhenKeepCenter = true;
    // In whole-page mode the page holding the first note of the caret's song is brought into view
    // before the start.
    if (M->PlayingIndicator_GetWholePageMode() && M->ScorePanel)
        M->ScorePanel->ScrollToPageVisible_2(M->GetPageIndexFromBasicIndex(M->Song_GetFirstNote(M->GetSongOfCaret())));
    if (FHost)
    {
        FHost->PlayingNote_ScrollToVisible_ForFirstNoteOfCaretSong();
        FHost->SetCaretVisible(false);
    }
    // A stop press left over from earlier would make WaitForMp3Offset give up at once.
    FbStopButtonPressed = false;
    if (!bMp3)
    {
        StartMidiPlay();
        return;
    }
    Mp3Player_Open();
    // The MP3 position, in seconds, that belongs to the start of the score. Above zero the MP3 has
    // a lead-in, so it starts first and the score follows. At zero or below the score starts first
    // and the MP3 follows. An undefined offset takes the first way, with no wait.
    const float Zero = References_Current().Mp3SynchOptions.Mp3PosAtDVZero;
    if (Zero > 0.0f || std::isnan(Zero))
    {
        if (FMyMp3Player)
            FMyMp3Player->Play();
        if (WaitForMp3Offset())
            StartMidiPlay();
    }
    else
    {
        if (StartMidiPlay() && WaitForMp3Offset() && FMyMp3Player)
            FMyMp3Player->Play();
    }
}

// Expects the buffer to be made already and starts the sound from the beginning at the ratio shown
// in the window.
bool TZvk4FormPlay::StartMidiPlay()
{
    TZvk4SimpleBuffer* M = Model();
    if (!M)
        return false;
    // Measuring a redraw takes time, so it happens before the sound starts and not while the song
    // is already running.
    PreparePlayTimer();
    if (!M->MakeBufferAndPlay(ApplicationOptions_Current().MakeBufferOptions, false, true, GetSpeedRatio(), false))
        return false;
    InitPositionControls();
    SetPlayButtonDown(true);
    References_Current().AtTickCount_PlayStart = std::int32_t(HighTimer_PerfCounterElapsedMs());
    // Until StopPlay writes the real end, start and end are equal and the played time reads as
    // zero.
    References_Current().AtTickCount_PlayEnd = References_Current().AtTickCount_PlayStart;
    return true;
}

bool TZvk4FormPlay::WaitForMp3Offset()
{
    const TrecMp3SynchOptions& Mp3 = References_Current().Mp3SynchOptions;
    const float Zero = Mp3.Mp3PosAtDVZero;
    float Wait = 0.0f;
    // For an offset of 3.0 and a start position of 1.0 the wait is 2 seconds. For an offset of
    // -1.5 it is 1.5 seconds. If the start position already lies beyond a positive offset the wait
    // is 0.
    if (Zero >= 0.0f || std::isnan(Zero))
        Wait = std::isnan(Zero) ? 0.0f : std::max(0.0f, Zero - Mp3.GetMp3StartPos());
    else
        Wait = -Zero;
    // Tested even when there is nothing to wait for, so a stop or close that has already happened
    // prevents the second start.
    if (FbStopButtonPressed || FbClosed)
        return false;
    if (Wait <= 0.0f)
        return true;
    const std::int64_t Delay = std::int64_t(std::nearbyint(double(Wait) * 1000.0));
    const std::int64_t Start = HighTimer_PerfCounterElapsedMs();
    // The loop below handles events, and one of them may destroy this window. After that no member
    // may be touched, and the function returns at once.
    QPointer<TZvk4FormPlay> Self(this);
    // Wakes the loop now and then, as the clock moves without events.
    QTimer Wake;
    Wake.start(5);
    // While this is set, the play button, play-from-caret and the demo songs refuse to start,
    // since their clicks and keys are still processed during the wait.
    FbWaitingForMp3 = true;
    while (HighTimer_PerfCounterElapsedMs() - Start < Delay)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        if (!Self)
            return false;
        if (FbStopButtonPressed || FbClosed)
            break;
    }
    FbWaitingForMp3 = false;
    return !FbStopButtonPressed && !FbClosed;
}

bool TZvk4FormPlay::Mp3Player_Open()
{
    if (!Mp3PlayerFactory)
    {
        ShowMessage(QStringLiteral("找不到文件：\r\n%1\r\n\r\n将会无法播放Mp3.").arg(GetBassDllFile()));
        return false;
    }
    // The old player is released before the next file is opened. The new one is stored only after
    // it has opened, so the member is either null or ready to play.
    FMyMp3Player.reset();
    const TrecMp3SynchOptions& Mp3 = References_Current().Mp3SynchOptions;
    std::unique_ptr<IZvk6Mp3Player> Player = Mp3PlayerFactory();
    if (!Player || !Player->Open(Mp3.Mp3FileName))
        return false;
    // The starting position is set here, but the sound is left to the caller, who decides whether
    // MP3 or score goes first.
    Player->SetPosition(double(Mp3.GetMp3StartPos()));
    Player->SetVolume(1.0f * Mp3.Mp3Volume);
    FMyMp3Player = std::move(Player);
    return true;
}

void TZvk4FormPlay::InitPositionControls()
{
    const QSignalBlocker Block(trkPos);
    // The range is the song's length in whole seconds: 187600 ms gives a maximum of 188.
    trkPos->setMaximum(int(std::nearbyint(TotalTime_ms() / 1000.0f)));
    // These steps are more than a slider setting: FormKeyDown reads them as the seconds to jump
    // for the arrow keys.
    trkPos->setPageStep(10);
    trkPos->setSingleStep(2);
    trkPos->setValue(0);
    gbPos->setEnabled(true);
    UpdatePosition();
}

void TZvk4FormPlay::UpdatePosition()
{
    {
        // The position is only mirrored here, so the slider's signals are held back while it is
        // set.
        const QSignalBlocker Block(trkPos);
        trkPos->setValue(int(std::nearbyint(CurrentTime_ms() / 1000.0f)));
    }
    UpdatePositionLabel();
}

void TZvk4FormPlay::UpdatePositionLabel()
{
    // Both times are given in seconds with one decimal, so 12345 ms reads as 12.3.
    lblPos->setText(QStringLiteral("位置：%1秒 / %2秒")
                        .arg(QString::number(CurrentTime_ms() / 1000.0f, 'f', 1),
                             QString::number(TotalTime_ms() / 1000.0f, 'f', 1)));
}

// Voices, options and the extra commands would change what the buffer was made from, so they are
// locked during play. Seeking makes sense only then, and so does the speed, unless an MP3 fixes
// it.
void TZvk4FormPlay::UpdateControlsEnabled(bool bPlaying)
{
    gbPos->setEnabled(bPlaying);
    gbVoice->setEnabled(!bPlaying);
    sbtnOptions->setEnabled(!bPlaying);
    gbExtend->setEnabled(!bPlaying);
    gbSpeedRatio->setEnabled(bPlaying && !Mp3Enabled());
}

// ---- from the caret ------------------------------------------------------------------------------

void TZvk4FormPlay::StopAndPlayFromCaret()
{
    // During the MP3 wait another start is already under way.
    if (FbWaitingForMp3)
        return;
    if (FbRecordScreen)
    {
        ShowMessage(QStringLiteral("录音录屏时不允许从光标播放."));
        return;
    }
    if (TZvk4SimpleBuffer* M = Model())
        M->CheckComplexPlaySymbolOfCaretSong(ApplicationOptions_Current().MakeBufferOptions, true);
    if (IsPlaying())
        StopPlay();
    PlayFromCaret();
}

// Starts the song at its beginning and then jumps to the caret's note. False means that nothing
// was started: no buffer, no note from the caret on, or a note without a usable time.
bool TZvk4FormPlay::PlayFromCaret()
{
    TZvk4SimpleBuffer* M = Model();
    if (!M || !gZvk4Melody || !gZvk4Melody->MidiBuffer())
        return false;
    M->ChorusMode_PrepareForPlay();
    if (!MakeBuffer(false))
        return false;
    PrepareIndicatorBeforePlay();
    const int Note = M->ForPlay_GetFirstNoteFromCaret();
    if (Note < 0)
        return false;
    const int Part = M->GetPartIndexFromBasicIndex(Note);
    // Parts 0 to 7 are used directly as the channel; a part outside that range is looked up with
    // -1.
    const int Channel = Part >= 0 && Part <= 7 ? Part : -1;
    const bool bDrum = M->Basic_IsNote_Drum(Note);
    const float t = gZvk4Melody->MidiBuffer()->GetTimeFromBasicIndex(Note, Channel, bDrum);
    // A note that the buffer cannot place in time gives no valid number, and the start is given up
    // before any sound.
    if (std::isnan(t) || t < 0.0f)
        return false;
    // Aims 5 ms early so that the note's own beginning is not skipped: a note at 1200 ms is
    // reached from 1195, and one at 3 ms from 0.
    const float Target = std::max(0.0f, t - 5.0f);
    PreparePlayTimer();
    if (!M->MakeBufferAndPlay(ApplicationOptions_Current().MakeBufferOptions, false, true, GetSpeedRatio(), false))
        return false;
    InitPositionControls();
    SetPlayButtonDown(true);
    // GoToTime works only on a running song, so the start comes first, and the engine gets 20 ms
    // before the jump.
    Wait_ms(20);
    GoToTime(Target);
    if (FHost)
        FHost->SetCaretVisible(true);
    return true;
}

// Moves the caret to the note under the mouse pointer. False, with the caret left alone, when
// there is no note there.
bool TZvk4FormPlay::LocateCaretToCursorPos()
{
    if (!FHost)
        return false;
    const int Note = FHost->NoteUnderCursor();
    if (Note < 0)
        return false;
    FHost->LocateCaret(Note);
    return true;
}

// Waits without freezing the program, as events are still processed. That also means the window
// can be destroyed meanwhile, which ends the loop.
void TZvk4FormPlay::Wait_ms(int ADelay_ms)
{
    QElapsedTimer t;
    t.start();
    QPointer<TZvk4FormPlay> Self(this);
    while (t.elapsed() < ADelay_ms && Self)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// ---- stopping and seeking ------------------------------------------------------------------------

void TZvk4FormPlay::StopPlay()
{
    // Cleared first, so that a slow tick arriving during the stop does not take it for the end of
    // a song and stop again.
    g_bWasPlaying = false;
    if (Mp3Enabled() || FMyMp3Player)
        FMyMp3Player.reset();
    // Switched off but kept: by way of SlowTick this function can run inside the timer's own
    // callback.
    if (FHighTimerForPlayIndicator)
        FHighTimerForPlayIndicator->SetEnabled(false);
    References_Current().bIsRecordingMp3Mp4 = false;
    if (TZvk4SimpleBuffer* M = Model())
        M->Melody_SetPlayOn(false, 1.0f);
    SetPlayButtonDown(false);
    {
        const QSignalBlocker Block(trkPos);
        trkPos->setValue(0);
    }
    UpdatePositionLabel();
    UpdateControlsEnabled(false);
    if (FHost)
        FHost->FastRedraw();
    References_Current().AtTickCount_PlayEnd = std::int32_t(HighTimer_PerfCounterElapsedMs());
    // Lets pending repaints through but leaves clicks and keys in the queue, so no new start can
    // cut into the stop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TZvk4FormPlay::GoToTime(float ATime_ms)
{
    const TrecMp3SynchOptions& Mp3 = References_Current().Mp3SynchOptions;
    float Target = ATime_ms;
    if (Mp3.bEnable)
    {
        const float s = ATime_ms + Mp3.Mp3PosAtDVZero * 1000.0f;
        if (s < 0.0f)
            Target = -s;
    }
    // Seeking needs a running, unpaused song; in other states the call changes nothing and returns
    // false.
    if (!IsPlaying() || IsPaused() || !gZvk4Melody || !gZvk4Melody->MidiPlay())
        return false;
    // Written as a negated range so that NaN fails too. The total time itself is already outside.
    if (!(Target >= 0.0f && Target < TotalTime_ms()))
        return false;
    gZvk4Melody->MidiPlay()->GoToPosFromStart_AtTime(Target);
    if (TZvk4SimpleBuffer* M = Model())
        M->UpdateDataForPlayGoTo();
    if (Mp3.bEnable)
    {
        // A start from the caret does not open the MP3, so the first seek does it.
        if (!FMyMp3Player)
            Mp3Player_Open();
        if (FMyMp3Player)
        {
            // The MP3 position is the target in seconds plus the offset: 30000 ms with an offset
            // of 1.5 gives 31.5.
            FMyMp3Player->SetPosition(double(Target) / 1000.0 + double(Mp3.Mp3PosAtDVZero));
            FMyMp3Player->Play();
        }
    }
    return true;
}

// Goes to ten seconds before the end, so 187600 ms gives 177600. Without an MP3, a song shorter
// than that gives a negative time, which GoToTime refuses.
bool TZvk4FormPlay::GoToEnd()
{
    return GoToTime((TotalTime_ms() / 1000.0f - 10.0f) * 1000.0f);
}

// The new time is not pulled back into the song. Without an MP3, a step of -2 seconds at second 1
// asks for -1000 ms, and the position stays where it is.
bool TZvk4FormPlay::GoToOffset(float ADelta_ms)
{
    if (!IsPlaying() || IsPaused())
        return false;
    return GoToTime(CurrentTime_ms() + ADelta_ms);
}

// ---- speed ratio ---------------------------------------------------------------------------------

float TZvk4FormPlay::GetSpeedRatio() const
{
    // The label is where the ratio lives while there is no metronome. Its text may carry a
    // trailing blank, hence the trim, and text that is no finite number counts as 1.
    bool ok = false;
    const float v = lblSpeedRatio->text().trimmed().toFloat(&ok);
    return ok && std::isfinite(v) ? v : 1.0f;
}

void TZvk4FormPlay::SetSpeedRatio(float Value)
{
    // With a metronome the display is read back from it, so it shows the value the metronome holds
    // and not just the one asked for.
    if (GlobalMetronome)
    {
        GlobalMetronome->SetSpeedRatio(Value);
        UpdateSpeedRatioDisplay();
        return;
    }
    lblSpeedRatio->setText(QString::number(Value, 'f', 2));
    // Without a metronome there is no tempo to multiply, so no BPM can be given.
    lblBPM->setText(QStringLiteral("---"));
}

void TZvk4FormPlay::UpdateSpeedRatioDisplay()
{
    if (!GlobalMetronome)
        return;
    const float r = GlobalMetronome->SpeedRatio();
    lblSpeedRatio->setText(QString::number(r, 'f', 2));
    // The effective tempo: ratio 1.25 at tempo 120 shows 150.0.
    lblBPM->setText(QString::number(r * GlobalMetronome->Tempo(), 'f', 1));
    UpDownSpeedRatio->setProperty("Position", int(std::nearbyint(r * 100.0f)));
}

void TZvk4FormPlay::SpeedRatio_Step(bool bAdd, Qt::KeyboardModifiers AModifiers)
{
    // Shift alone gives the fine step. From 1.00 a plain step up gives 1.05 and a fine one 1.01.
    // From 0.32 a plain step down would give 0.27 and is held at 0.30.
    const float Step = ShiftOnly(AModifiers) ? 0.01f : 0.05f;
    const float v = GetSpeedRatio() + (bAdd ? Step : -Step);
    // Two decimals, so that steps do not drift.
    SetSpeedRatio(std::clamp(float(std::nearbyint(v * 100.0f) / 100.0), cMinSpeedRatio, cMaxSpeedRatio));
}

void TZvk4FormPlay::UpDownSpeedRatio_Click(bool bNext, Qt::KeyboardModifiers AModifiers)
{
    // The arrow buttons act only while the metronome is running. The Page keys call
    // SpeedRatio_Step directly and do not have this condition.
    if (!GlobalMetronome || !GlobalMetronome->Start())
        return;
    SpeedRatio_Step(bNext, AModifiers);
}

void TZvk4FormPlay::Mp3Offset_Step(bool bAdd, Qt::KeyboardModifiers AModifiers)
{
    TrecMp3SynchOptions& Mp3 = References_Current().Mp3SynchOptions;
    // Shift gives the larger step here, the reverse of the speed ratio.
    const float Step = ShiftOnly(AModifiers) ? 0.5f : 0.1f;
    Mp3.Mp3PosAtDVZero += bAdd ? Step : -Step;
    // Moves a running MP3 at once, so the change can be heard: offset 2.1 at 10000 ms of the score
    // puts it at 12.1 seconds.
    if (FMyMp3Player)
        FMyMp3Player->SetPosition(double(Mp3.Mp3PosAtDVZero) + double(CurrentTime_ms()) / 1000.0);
}

// ---- voices and rhythm ---------------------------------------------------------------------------

void TZvk4FormPlay::UpdateHMI_FromVoice()
{
    const TrecZvk5Voice& v = ApplicationOptions_Current().MakeBufferOptions.InitVoice;
    sbtnMelodyVoice->setText(v.GetVoiceNameForPlayWindow_FromChannel(0));
    sbtnAccompVoice->setText(v.GetAccompVoiceNameForPlayWindow());
}

// Turns the two option flags into a menu index: 0 off, 1 metronome, 2 drum kit. With the metronome
// off the drum flag has no effect.
int TZvk4FormPlay::GetMetronomeComboBoxItemIndexFromParams(bool bEnableMetronome, bool bUseJazz)
{
    if (!bEnableMetronome)
        return 0;
    return bUseJazz ? 2 : 1;
}

// The way back from the index. Index 0, or one outside the menu, switches both flags off, so a
// drum choice is not remembered while the rhythm is off.
void TZvk4FormPlay::GetParamsFromMetronomeComboBoxItemIndex(int AItemIndex, bool& bEnableMetronome, bool& bUseJazz)
{
    bEnableMetronome = AItemIndex == 1 || AItemIndex == 2;
    bUseJazz = AItemIndex == 2;
}

void TZvk4FormPlay::UpdateHMI_FromMetronome()
{
    const auto& m = ApplicationOptions_Current().MakeBufferOptions.Metronome;
    const int Index = GetMetronomeComboBoxItemIndexFromParams(m.bEnable, m.bUseJazzForMetronome);
    // Separators and the detail entry, whose data is 3, are passed over. The button takes the
    // caption of the checked entry.
    for (QAction* a : PopupMenuMetronome->actions())
        if (!a->isSeparator() && a->data().toInt() < 3)
        {
            a->setChecked(a->data().toInt() == Index);
            if (a->isChecked())
                sbtnMetronome->setText(a->text());
        }
}

void TZvk4FormPlay::Metronome_Click(int ATag)
{
    if (ATag < 0 || ATag > 2)
        return;
    auto& m = ApplicationOptions_Current().MakeBufferOptions.Metronome;
    GetParamsFromMetronomeComboBoxItemIndex(ATag, m.bEnable, m.bUseJazzForMetronome);
    ApplicationOptions_Current().SaveToFile();
    UpdateHMI_FromMetronome();
    // The rhythm is part of the buffer, so the change is heard only after a new one is made.
    RequestMakeBuffer();
}

bool TZvk4FormPlay::SetupMetronomeAndDrumChar()
{
    TrecZvk5MakeBufferOptions& Options = ApplicationOptions_Current().MakeBufferOptions;
    TrecFormInfo_SetupMetronomeVoice Info;
    // The dialog works on copies, so Cancel leaves the options as they were.
    Info.Metronome = Options.Metronome;
    Info.Drums = Options.Drums;
    if (!ExecuteSetupMetronomeVoice(Info, this))
        return false;
    // The dialog does not edit the count-in and the note of "X".
    Info.Metronome.PrepareBeatMeasureCount = Options.Metronome.PrepareBeatMeasureCount;
    Info.Drums.NoteForX = Options.Drums.NoteForX;
    Options.Metronome = Info.Metronome;
    Options.Drums = Info.Drums;
    ApplicationOptions_Current().SaveToFile();
    UpdateHMI_FromMetronome();
    RequestMakeBuffer();
    return true;
}

// A new buffer is needed only when the host reports that the order was really set.
bool TZvk4FormPlay::CustomizeRepeatOrder()
{
    if (!FHost || !FHost->CustomizeRepeatOrder())
        return false;
    RequestMakeBuffer();
    return true;
}

void TZvk4FormPlay::SetupPartsParams()
{
    // A full copy is edited and put back as a whole on OK. It covers voices as well as rhythm, so
    // both displays are refreshed afterwards.
    TrecZvk5MakeBufferOptions Options = ApplicationOptions_Current().MakeBufferOptions;
    if (!ExecuteEditPlayOptions(Options, this))
        return;
    ApplicationOptions_Current().MakeBufferOptions = Options;
    ApplicationOptions_Current().SaveToFile();
    UpdateHMI_FromVoice();
    UpdateHMI_FromMetronome();
    RequestMakeBuffer();
}

QMenu* TZvk4FormPlay::FavoriteVoicesPopMenu_Create(bool bForAccomp)
{
    // Set first, because both the check mark below and the later click read it to know which voice
    // the menu is for.
    FbPopupmenuIsForAccomp = bForAccomp;
    delete FPopupmenu_FavoriteVoices;
    FPopupmenu_FavoriteVoices = FavoriteVoicesMenu_Create(this, true, [this](int ATag) { FavoriteVoicesPopMenu_Click(ATag); });
    FavoriteVoicesPopMenu_CheckItem();
    return FPopupmenu_FavoriteVoices;
}

void TZvk4FormPlay::FavoriteVoicesPopMenu_CheckItem()
{
    if (!FPopupmenu_FavoriteVoices)
        return;
    const TrecZvk5Voice& v = ApplicationOptions_Current().MakeBufferOptions.InitVoice;
    FavoriteVoicesMenu_Check(FPopupmenu_FavoriteVoices, FbPopupmenuIsForAccomp ? v.Accomp_GetPartFavoriteVoiceIndex()
                                                                               : v.Melody_GetFirstPartFavoriteVoiceIndex());
}

void TZvk4FormPlay::FavoriteVoicesPopMenu_Click(int ATag)
{
    // Tags below FavoriteVoiceCount are favourites; the tag equal to it is the entry that opens
    // the full voice list.
    if (ATag < 0 || ATag > FavoriteVoiceCount)
        return;
    TrecZvk5Voice& v = ApplicationOptions_Current().MakeBufferOptions.InitVoice;
    // Both old voices are read before anything changes, as the do-re-mi rules below compare old
    // with new.
    const int OldMelody = v.Melody_GetFirstPartVoice();
    const int OldAccomp = v.Accomp_GetPartVoice();
    int Voice = 0;
    if (ATag < FavoriteVoiceCount)
        Voice = TrecZvk5Voice::FavoriteVoice_GetVoiceFromIndex(ATag);
    else
    {
        // "其他…": any GM voice, chosen by ear.
        TrecFormInfo_SelectVoice Info;
        Info.Title = FbPopupmenuIsForAccomp ? QStringLiteral("选择过门音色") : QStringLiteral("选择旋律音色");
        Info.Voice = FbPopupmenuIsForAccomp ? OldAccomp : OldMelody;
        if (!ExecuteSelectVoice(Info, this))
            return;
        Voice = Info.Voice;
    }
    const QString Name = TrecZvk5Voice::GetVoiceNameForPlayWindow_FromVoice(Voice, 0);
    if (FbPopupmenuIsForAccomp)
    {
        sbtnAccompVoice->setText(Name);
        v.Accomp_SetPartVoice(Voice);
        // Do-re-mi sings the melody too.
        if (TrecZvk5Voice::VoiceIsDoReMi(Voice) && !TrecZvk5Voice::VoiceIsDoReMi(OldAccomp))
        {
            sbtnMelodyVoice->setText(Name);
            v.Melody_SetAllPartVoice(Voice);
        }
    }
    else
    {
        sbtnMelodyVoice->setText(Name);
        v.Melody_SetAllPartVoice(Voice);
        // Leaving do-re-mi in the melody takes the accompaniment out of it too. If both were
        // do-re-mi and piano is chosen, both become piano; if the accompaniment was a violin, it
        // stays.
        if (!TrecZvk5Voice::VoiceIsDoReMi(Voice) && TrecZvk5Voice::VoiceIsDoReMi(OldAccomp))
        {
            sbtnAccompVoice->setText(Name);
            v.Accomp_SetPartVoice(Voice);
        }
    }
    ApplicationOptions_Current().SaveToFile();
    RequestMakeBuffer();
    // Explained only on the change into do-re-mi, not when it is chosen again.
    if (v.Melody_VoiceIsDoReMi() && !TrecZvk5Voice::VoiceIsDoReMi(OldMelody))
        ShowMessage(cVoiceNamesMessage);
}

// ---- demo songs ----------------------------------------------------------------------------------

QMenu* TZvk4FormPlay::FavoriteSongsPopMenu_Create()
{
    FFavoriteSongsList.clear();
    for (const QString& Entry : cDemoSongEntries)
        FFavoriteSongsList << DemoSongs_FindFileName(Entry);
    delete FPopupmenu_FavoriteSongs;
    FPopupmenu_FavoriteSongs = new QMenu(this);
    FPopupmenu_FavoriteSongs->setObjectName(QStringLiteral("FPopupmenu_FavoriteSongs"));
    for (int i = 0; i < cDemoSongEntries.size(); ++i)
    {
        const QString File = FFavoriteSongsList.at(i);
        // A found file is shown by its name, less the known prefixes and the 7 characters of its
        // extension. For a missing file the search entry stands in.
        QString Caption = File.isEmpty() ? cDemoSongEntries.at(i) : QFileInfo(File).fileName();
        Caption.remove(QStringLiteral("SoVerse示范曲-")).remove(QStringLiteral("SoVerse介绍-"));
        if (Caption.endsWith(QStringLiteral(".zvkabc"), Qt::CaseInsensitive))
            Caption.chop(7);
        QAction* a = FPopupmenu_FavoriteSongs->addAction(TQXMyUtilsVCL::MenuCaption(Caption));
        // The data and the click keep the plain caption, since that is what the click searches the
        // file names for; only the displayed text goes through MenuCaption.
        a->setData(Caption);
        a->setEnabled(!File.isEmpty() && QFileInfo(File).isFile());
        connect(a, &QAction::triggered, this, [this, Caption] { FavoriteSongs_Click(Caption); });
    }
    FFavoriteSongsList.clear();
    return FPopupmenu_FavoriteSongs;
}

// Finds the file again from the caption, taking the first entry whose file name contains it. The
// choice is dropped if nothing fits, if there is no host, or while a start is waiting for the MP3.
void TZvk4FormPlay::FavoriteSongs_Click(const QString& ACaption)
{
    QString File;
    for (const QString& Entry : cDemoSongEntries)
    {
        const QString f = DemoSongs_FindFileName(Entry);
        if (!f.isEmpty() && f.contains(ACaption))
        {
            File = f;
            break;
        }
    }
    if (File.isEmpty() || !FHost || FbWaitingForMp3)
        return;
    // The song is stopped before the document it is played from gets replaced.
    if (IsPlaying())
        StopPlay();
    if (!FHost->Operation_OpenFile(File))
        return;
    TZvk4SimpleBuffer* M = Model();
    if (!M)
        return;
    // Taken before the start, so the demo song plays at the ratio the window shows.
    const float Ratio = GetSpeedRatio();
    TrecZvk5MakeBufferOptions& Options = ApplicationOptions_Current().MakeBufferOptions;
    M->CheckComplexPlaySymbolOfCaretSong(Options, true);
    PreparePlayTimer();
    // The document has just changed, so a buffer from the old one must not be played.
    RequestMakeBuffer();
    if (MakeBuffer(false))
    {
        PrepareIndicatorBeforePlay();
        FHost->PlayingNote_ScrollToVisible_ForFirstNoteOfCaretSong();
        FHost->SetCaretVisible(false);
    }
    if (M->MakeBufferAndPlay(Options, false, true, Ratio, false))
    {
        InitPositionControls();
        SetPlayButtonDown(true);
    }
    else
        SetPlayButtonDown(false);
}

// ---- keys ----------------------------------------------------------------------------------------

bool TZvk4FormPlay::FormKeyDown(int AKey, Qt::KeyboardModifiers AModifiers)
{
    // The state is taken once, before a command changes it. The result tells eventFilter whether
    // the key is used up.
    const bool bPlaying = IsPlaying();
    const bool bStopped = !bPlaying;
    const bool bCtrl = CtrlOnly(AModifiers);
    switch (AKey)
    {
    case Qt::Key_Space:
        PlayButtonClicked(false);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        StopAndPlayFromCaret();
        // The key travels on after the start. Its next arrival is recognised by the filter's
        // last-key test, so the song does not start twice.
        return false;
    case Qt::Key_G:
    case Qt::Key_CapsLock:
        // Starts only if there is a note under the pointer. Caps Lock is used up here, while G is
        // passed on.
        if (LocateCaretToCursorPos())
            StopAndPlayFromCaret();
        return AKey == Qt::Key_CapsLock;
    case Qt::Key_Escape:
        // Stops a song, or closes a visible window that is idle. Only a hidden, idle window is
        // brought back, so after hiding, Esc stops, then shows, then closes.
        if (bPlaying || isVisible())
            StopButtonClicked();
        else
        {
            show();
            raise();
            activateWindow();
        }
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Up goes back and Down goes forward by the slider's page step, 10 seconds during play.
        if (bPlaying)
            GoToOffset((AKey == Qt::Key_Up ? -1.0f : 1.0f) * float(trkPos->pageStep()) * 1000.0f);
        return bPlaying;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (bPlaying)
            GoToOffset((AKey == Qt::Key_Left ? -1.0f : 1.0f) * float(trkPos->singleStep()) * 1000.0f);
        return bPlaying;
    case Qt::Key_Home:
    case Qt::Key_End:
        // Ctrl+End belongs to the main window only while no song runs; during play End seeks, with
        // or without Ctrl.
        if (bCtrl && AKey == Qt::Key_End && bStopped)
        {
            MainFormMaximize();
            return true;
        }
        if (bPlaying)
            AKey == Qt::Key_Home ? GoToStart() : GoToEnd();
        return bPlaying;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // A valid MP3 keeps the speed fixed, so the keys are passed on. Otherwise Page Down plays
        // faster and Page Up slower, also before the start.
        if (Mp3Valid())
            return false;
        SpeedRatio_Step(AKey == Qt::Key_PageDown, AModifiers);
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Minus:
        // The same keys have two uses: with Ctrl and no song they zoom the score, and during play
        // with an MP3, without Ctrl, they shift the MP3 offset.
        if (bCtrl && bStopped)
        {
            if (FHost)
                FHost->AdjustViewScale(AKey == Qt::Key_Minus);
            return true;
        }
        if (bPlaying && Mp3Valid() && !bCtrl)
        {
            Mp3Offset_Step(AKey != Qt::Key_Minus, AModifiers);
            return true;
        }
        return false;
    case Qt::Key_W:
    case Qt::Key_S:
    case Qt::Key_D:
    case Qt::Key_A:
        // The score is moved by hand only while it stands still, because during play the indicator
        // scrolls it.
        if (FHost && (bStopped || IsPaused()) && !(AModifiers & (Qt::ControlModifier | Qt::AltModifier)))
        {
            const bool bHorz = AKey == Qt::Key_D || AKey == Qt::Key_A;
            FHost->MoveScore(bHorz, false, AKey == Qt::Key_S || AKey == Qt::Key_A);
        }
        return false;
    case Qt::Key_V:
        if (bCtrl && bStopped && FHost)
            FHost->UpdateViewScaleToLastCustomViewScale();
        return false;
    case Qt::Key_F1:
        return true;
    case Qt::Key_F5:
        // This and the function keys below act only without a running song; during play they
        // report false and do nothing.
        if (bStopped)
            ToggleWindowWidthType();
        return bStopped;
    case Qt::Key_F6:
        if (bStopped)
            HideOrShowPlayWindow();
        return bStopped;
    case Qt::Key_F7:
        if (bStopped && FHost)
            FHost->ToggleToolBarAndMainMenu();
        return bStopped;
    case Qt::Key_F8:
        if (bStopped && FHost)
            FHost->ToggleOperationPanel();
        return bStopped;
    case Qt::Key_F11:
        if (bStopped)
            CustomizeRepeatOrder();
        return bStopped;
    case Qt::Key_F12:
        if (bStopped && FHost)
            FHost->HighlightedMode_ToggleEnable();
        return bStopped;
    default:
        // The other view and window commands come with their targets.
        return bStopped && AKey >= Qt::Key_F2 && AKey <= Qt::Key_F12;
    }
}

// ---- the play timer ------------------------------------------------------------------------------

void TZvk4FormPlay::OnPlayTimer()
{
    ++g_TickCounter;
    TZvk4SimpleBuffer* M = Model();
    const bool bPlaying = M && M->Melody_IsPlaying();
    // The indicator stands still during a pause, but the mouse is still polled below, so a right
    // click can resume.
    if (bPlaying && GlobalMetronome && !GlobalMetronome->Pause())
        M->PlayingIndicator_ScrollToVisible_ThenRedraw(GlobalMetronome->DVEscaped(), FbWholePageMode);
    if (bPlaying)
        PollMouseForClickAndPlay();
    const int Interval = std::max(1, int(References_Current().PlayTimerInterval_ms));
    // Spaces the slow ticks about 290 ms apart: an interval of 10 gives every 29th tick, 50 gives
    // every 5th, and one above 290 gives every tick. The playing state is asked again, because a
    // click handled above may have changed it.
    if (g_TickCounter % std::max(1, 290 / Interval) == 0)
        SlowTick(IsPlaying());
}

void TZvk4FormPlay::SlowTick(bool bPlaying)
{
    // Done on each slow tick, whether a song plays or not, so the controls follow the engine and
    // not just the buttons.
    UpdateControlsEnabled(bPlaying);
    // The engine plays on without sound; told once.
    if (!FbAudioLostShown && gZvk4Melody && gZvk4Melody->AudioLost())
    {
        FbAudioLostShown = true;
        ShowStatus(QStringLiteral("音频设备已断开，播放无声。"));
    }
    if (bPlaying)
    {
        UpdatePosition();
        UpdateSpeedRatioDisplay();
        g_bWasPlaying = true;
    }
    else if (g_bWasPlaying)
    {
        // The song was playing at an earlier tick and is not any more, so it ended by itself.
        // StopPlay then resets the button, the slider and the MP3.
        g_bWasPlaying = false;
        StopPlay();
    }
    const TrecMp3SynchOptions& Mp3 = References_Current().Mp3SynchOptions;
    if (bPlaying && !IsPaused() && Mp3.bEnable && Mp3.bJianRuoForMp3 && FMyMp3Player)
    {
        // Over the last 6 seconds the MP3 fades in a straight line: with 3 seconds left it plays
        // at half of Mp3Volume, and at the end at 0.
        const float Remaining = (TotalTime_ms() - CurrentTime_ms()) / 1000.0f;
        if (Remaining < 6.0f)
            FMyMp3Player->SetVolume(std::max(0.0f, Remaining) / 6.0f * Mp3.Mp3Volume);
    }
}

void TZvk4FormPlay::PollMouseForClickAndPlay()
{
    const unsigned Pressed = TQXMyUtilsVCL::MousePressed(310, 50);
    if (!Pressed)
        return;
    // A press counts only while this window or the main one is active and the pointer is outside
    // this window, so its own buttons and other programs start nothing.
    const QWidget* Active = QApplication::activeWindow();
    const bool bActive = Active == this || (FHost && FHost->MainWidget() && Active == FHost->MainWidget()->window());
    if (!bActive || TQXMyUtilsVCL::MouseCusorInForm(this))
        return;
    using W = TQXMyUtilsWindows;
    const bool bClickAndPlay = ApplicationOptions_Current().Play.bMouseClickAndPlay;
    if (Pressed & W::ssLeft)
    {
        // A left click plays from the note if click-to-play is on or Shift was held. A click that
        // hits no note leaves the song running as it is.
        if ((bClickAndPlay || (Pressed & W::ssShift)) && LocateCaretToCursorPos())
            StopAndPlayFromCaret();
    }
    else if ((Pressed & W::ssRight) && bClickAndPlay)
        PlayButtonClicked(false);
}

// ---- the window's size and the main window -------------------------------------------------------

void TZvk4FormPlay::ToggleWindowWidthType()
{
    // Each call goes one step narrower, and after the narrowest the full width comes back.
    switch (FWindowWidthType)
    {
    case pwwtFull:
        FWindowWidthType = pwwtLong;
        break;
    case pwwtLong:
        FWindowWidthType = pwwtMiddle;
        break;
    case pwwtMiddle:
        FWindowWidthType = pwwtShort;
        break;
    case pwwtShort:
        FWindowWidthType = pwwtFull;
        break;
    }
    const QWidget* Edge = FWindowWidthType == pwwtFull     ? static_cast<QWidget*>(gbExtend)
                          : FWindowWidthType == pwwtLong   ? static_cast<QWidget*>(gbPos)
                          : FWindowWidthType == pwwtMiddle ? static_cast<QWidget*>(gbVoice)
                                                           : static_cast<QWidget*>(sbtnFavoriteSongs);
    // Ends the window 8 pixels beyond the last group that should show. QRect::right() is one less
    // than x plus width, hence the extra 1: gbPos, from 268 and 204 wide, gives 480, and the
    // narrowest form gives 121. The height is kept because the status line may be open.
    setFixedSize(Edge->geometry().right() + 1 + 8, height());
}

void TZvk4FormPlay::HideOrShowPlayWindow()
{
    if (isVisible())
    {
        // Hiding is not closing: the event loop and the filter go on, so keys typed at the main
        // window still control the player. The message tells the user how to get the window back.
        hide();
        ShowMessageLines({QStringLiteral("播放窗口已被隐藏."), QString(), QStringLiteral("在播放窗口隐藏期间："),
                          QStringLiteral("** 按空格键启动播放，再按空格键可暂停播放，再按则恢复播放."),
                          QStringLiteral("** 按Esc键停止播放，再按则令播放窗口可视，再按则关闭播放窗口."), QString(),
                          QStringLiteral("另：在播放窗口关闭时："), QStringLiteral("** 按Esc键可恢复被隐藏的工具栏."),
                          QStringLiteral("** 按Shift+F1可恢复被隐藏的操作面板."), QStringLiteral("** 按Ctrl+F9可开启播放窗口.")});
    }
    else
    {
        show();
        raise();
    }
}

void TZvk4FormPlay::MainFormMaximize()
{
    QWidget* Main = FHost ? FHost->MainWidget() : nullptr;
    if (!Main || Main->isMinimized())
        return;
    FHost->MaximizeMainWindow();
    // The maximised main window may cover this one, so it is brought to the front again.
    raise();
    activateWindow();
}

void TZvk4FormPlay::ShowHelp()
{
    ShowMessageLines(
        {QStringLiteral("(1) 鼠标操作:"), QStringLiteral("  a) 点击播放按钮，将会从头开始播放/暂停/继续播放."),
         QStringLiteral("  b) 点击停止按钮，将会停止播放/关闭播放窗口."),
         QStringLiteral("  c) 点击“从光标播放”按钮，将会无条件从光标处开始播放(相当于回车键)."),
         QStringLiteral("  d) 按G键，将会无条件从鼠标指针处开始播放(即点即播)."), QStringLiteral("  e) 鼠标拖动滚动条，可随时调整播放位置."),
         QStringLiteral("  f) 还可鼠标即点即播(播放期间，鼠标左键点击音符跳转播放，右键暂停或者恢复)."), QString(),
         QStringLiteral("(2) 键盘操作:"), QStringLiteral("  a) 按空格键是播放或者暂停。"), QStringLiteral("  b) 按回车键从光标处开始播放。"),
         QStringLiteral("  c) Esc键停止播放，再按则关闭播放窗口."), QStringLiteral("  d) 停止状态按F1键，则勾选录音录屏并播放。"),
         QStringLiteral("  e) 上下左右方向键是快进快退。其中，上下方向键是10秒，左右方向键是2秒。"),
         QStringLiteral("  f) Home键跳转到开头，End键跳转到末尾(倒数第10秒)."), QStringLiteral("  g) 上下翻页键调整播放速率. 加按Shift则是微调."),
         QStringLiteral("  h) F5键切换播放窗口的宽度."), QStringLiteral("  i) F6键切换播放窗口的显示和隐藏."),
         QStringLiteral("  j) F7键切换主窗口工具栏的显隐."), QStringLiteral("  k) F8键切换主窗口操作面板的显隐."),
         QStringLiteral("  l) F4键调成手机竖屏.")});
    ShowMessageLines(
        {QStringLiteral("(3) 可以识别(前)倚音、和弦、锣鼓经、技法符号(顿音、波音、重音、颤音tr)、同音连线、临时声部、反复、换拍、变调(转调)、变速，以及多声部."),
         QString(), QStringLiteral("(4) 普通标题/特殊标题/旋律/标准文字/特殊文字当中的拍号/调号/速度均可被识别！."),
         QStringLiteral("    特别是：要想规定曲子的初始速度，最简单的方法是在标题当中的“速度表情”进行设置，格式为：{J=100}之类."),
         QString(), QStringLiteral("(5)可以自动识别各种常见的反复记号。应当可以适应多数场合。支持多声部反复。"),
         QStringLiteral("  a) 无房子情况下的反复的遍数跟歌词段落数量相关；有房子情况下的反复的遍数跟房子内部序号相关."),
         QStringLiteral("  b) 对于复杂情况(多个DS/DC/DS123、多层嵌套等)将会无法自动识别."),
         QStringLiteral("  c) 只有位于主声部上方的临时声部才有可能被自动识别为间奏过门，其他情况(声部一分二，段落间旋律略有不同等)不会被自动识别."),
         QString(), QStringLiteral("(6)多曲文档："), QStringLiteral("  a) 这里的“曲”是播放意义上说的. 允许一个文档包含多首曲子."),
         QStringLiteral("  b) 双击某个回车符，弹出对话框，勾选“分节”，点击确定按钮，就会发现此回车符被加上了方框。这样的回车符将会作为曲子之间的分隔。"),
         QStringLiteral("  c) 如果有多曲，播放时仅仅播放光标所在的曲子."), QStringLiteral("  d) 曲子的初始参数是：C调，4/4拍，120拍/分."),
         QString(), QStringLiteral("(7)浮动工具窗口当中的扩展符号，基本上不支持识别，但其中的DS/DC类符号除外(可根据选项设置是否识别)。")});
    ShowMessageLines(
        {QStringLiteral("(8)录音录屏(导出mp3/mp4)："),
         QStringLiteral("  a) 播放开始之前，如果勾选了“录音录屏”，将会在播放的同时进行录音录屏. 停止播放后，将会自动生成mp3/mp4."),
         QStringLiteral("  b) F2撑满页宽. 加按Shift则还会隐藏工具栏和操作面板."), QStringLiteral("  c) F3整页模式."),
         QStringLiteral("  d) F4手机竖屏. 加按Shift则还会隐藏工具栏和操作面板."), QStringLiteral("  e) F5切换播放窗口的宽度."),
         QStringLiteral("  f) F6切换播放窗口的显示和隐藏."), QStringLiteral("  g) F7切换主窗口的工具栏和菜单栏的显示和隐藏."),
         QStringLiteral("  h) F8切换操作面板的显示和隐藏."), QStringLiteral("  i) F9打开调整录屏区域对话框."),
         QStringLiteral("  j) F10打开播放录屏高级设置对话框."), QStringLiteral("  k) F12切换多彩模式."), QString()});
}
