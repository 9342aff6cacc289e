/*
 * Lets the user play a melody against tapped beats and turns the performance into note text.
 * Computer keys, MIDI messages and timer ticks all end in two kinds of event, taps and notes,
 * which are stamped with the global metronome's clock and put into GlobalMidiRecordEventBuffer.
 * StartRecording prepares the metronome and the buffer, and StopRecording closes the buffer,
 * processes it and puts the text into lblABCText, from where GetInfoFromHMI takes it. FbStart
 * separates idle from recording: it locks the settings and decides whether played notes are
 * recorded or only heard. The last accepted record is kept in statics, so it survives the window.
 */
#include "dialogs/TZvk4FormSpeedEntryByPlay.h"

#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "layout/ZvkKeyboardTranslation.h"
#include "playback/MyUtilsMidiRecorder.h"
#include "playback/THighTimer.h"
#include "playback/TMetronome.h"
#include "playback/TTonarioKey.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"
#include "playback/output/TMidiIn.h"
#include "ui/ZvkWindowPlacement.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

TrecMidiRecordEventBuffer GlobalMidiRecordEventBuffer;

// Read when the constructor creates FMidiIn, so a change affects only windows made afterwards.
TMidiPortApi TZvk4FormSpeedEntryByPlay::MidiInApi = mpaAlsaSequencer;
std::function<void(int)> TZvk4FormSpeedEntryByPlay::HighTimerHook;

namespace
{


// The interval values count timer ticks of 10 ms: 30 is 300 ms between taps, 150 is 1500 ms, and
// one step changes the gap by 100 ms.
constexpr int cTapIntervalMin = 30;
constexpr int cTapIntervalMax = 150;
constexpr int cTapIntervalStep = 10;
constexpr int cVelocity = 100;
// The automatic tap has a channel of its own, apart from channel 0 for recorded notes and channel
// 1 for the letter block.
constexpr int cAutoTapChannel = 9;
constexpr int cAutoTapNote = 76;
// The metronome runs at this tempo whatever the pace of the taps; StartRecording copies it into
// the record as the initial tempo.
constexpr int cMetronomeTempo = 80;
// The label and the images drawn for it share this size, so the preview is shown pixel for pixel.
constexpr int cPreviewWidth = 600;
constexpr int cPreviewHeight = 150;

// Numerator and denominator in the same order as the items of cbbMeter. The list index is used
// directly as the row here, so both must be changed together, along with the literal 6 in the two
// lookups.
const int cMeters[6][2] = {{2, 4}, {3, 4}, {4, 4}, {3, 8}, {6, 8}, {9, 8}};

// The metronome made here when the engine had none; freed with the window.
std::unique_ptr<TMetronome> gOwnMetronome;

// Returns the existing global metronome if there is one, otherwise makes one that plays through
// gZvk4Melody.
TMetronome* EnsureMetronome()
{
    if (GlobalMetronome)
        return GlobalMetronome;
    gOwnMetronome = std::make_unique<TMetronome>();
    // The handlers capture nothing and look at gZvk4Melody on every beat, so the metronome simply
    // stays silent while there is no melody engine.
    gOwnMetronome->Proc_MetronomeNoteOn = [](int ch, int Note, int Vel)
    {
        if (gZvk4Melody)
            gZvk4Melody->NoteOn(ch, Note, Vel);
    };
    gOwnMetronome->Proc_MetronomeNoteOff = [](int ch, int Note)
    {
        if (gZvk4Melody)
            gZvk4Melody->NoteOff(ch, Note);
    };
    // GlobalMetronome is only a plain pointer here; ownership stays with gOwnMetronome.
    GlobalMetronome = gOwnMetronome.get();
    return GlobalMetronome;
}

// Finds the list row for a meter by exact match of both numbers. 6/8 gives 4; a meter not in the
// list, such as 5/4, gives 2, which is 4/4.
int MeterListIndex(const TrecZvk4Meter& AMeter)
{
    for (int i = 0; i < 6; ++i)
        if (AMeter.FenZi == cMeters[i][0] && AMeter.FenMu == cMeters[i][1])
            return i;
    return 2;
}

// StopRecording shows this when the processed performance yields no text.
const QString cNoNotesText = QStringLiteral(
    "没有记录到有效音符！\r\n\r\n原因1：没有击拍，或者没有演奏。演奏期间必须持续击拍。\r\n\r\n"
    "原因2：虽然有击拍或者演奏，但发生在按下“开始”按钮之前。\r\n    只有按下“开始”按钮之后的演奏才会有效。");

} // namespace

// The record is built on the first call and lives until the program ends, so each new window can
// start from it.
TrecZvk4Info_SpeedEntryByPlay& TZvk4FormSpeedEntryByPlay::LastAcceptedInfo()
{
    static TrecZvk4Info_SpeedEntryByPlay Info;
    return Info;
}

// Raised only after an accepted dialog. ExecuteSpeedEntryByPlay tests it for being above zero to
// know whether LastAcceptedInfo holds a real record.
int& TZvk4FormSpeedEntryByPlay::AcceptedCount()
{
    static int Count = 0;
    return Count;
}

// Info is overwritten before the window opens, so after a cancelled call it may hold the last
// accepted record instead of the caller's values. Callers should use it only when the result is
// true.
bool ExecuteSpeedEntryByPlay(TrecZvk4Info_SpeedEntryByPlay& Info, QWidget* AParent)
{
    if (TZvk4FormSpeedEntryByPlay::AcceptedCount() > 0)
        Info = TZvk4FormSpeedEntryByPlay::LastAcceptedInfo();
    TZvk4FormSpeedEntryByPlay Form(AParent);
    Form.SetHMIFromInfo(Info);
    if (Form.exec() != QDialog::Accepted)
        return false;
    Form.GetInfoFromHMI(Info);
    TZvk4FormSpeedEntryByPlay::LastAcceptedInfo() = Info;
    ++TZvk4FormSpeedEntryByPlay::AcceptedCount();
    return true;
}

// ---- creation ----------------------------------------------------------------------------------

TZvk4FormSpeedEntryByPlay::TZvk4FormSpeedEntryByPlay(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("FormSpeedEntryByPlay"));
    setWindowTitle(QStringLiteral("演奏出谱"));
    // The controls come first because everything below works on them, and the size is settled
    // before the placement, which needs the frame width.
    CreateControls();
    TZvk4HMICommon::GeneralSetupForCreatingModalForm(this);
    adjustSize();
    // At the top of the screen, centred on the parent (or the screen).
    {
        const QPoint Centre = AParent ? AParent->frameGeometry().center() : QPoint();
        const QRect a = WindowPlacement_AvailableArea(Centre);
        const int cx = AParent ? Centre.x() : a.center().x();
        // Half the width is taken off to centre the window on cx: with cx 960 and a width of 640
        // the left edge goes to 640.
        WindowPlacement_MoveInside(this, QPoint(cx - frameGeometry().width() / 2, a.top()));
    }

    // The handlers capture this window, which owns the key object. It is not switched on here;
    // changeEvent does that once the window becomes active.
    MyTonarioKey = std::make_unique<TTonarioKey>();
    MyTonarioKey->OnSoundKeyDown = [this](int n, std::uint16_t k, bool l, int i, int nn)
    { TonarioKey_OnSoundKeyDown(n, k, l, i, nn); };
    MyTonarioKey->OnSoundKeyUp = [this](int n, std::uint16_t k, bool l, int i, int nn)
    { TonarioKey_OnSoundKeyUp(n, k, l, i, nn); };
    MyTonarioKey->OnOtherKey = [this](std::uint16_t k) { TonarioKey_OnOtherKey(k); };

    // FbStart is still false, so the call is not ignored. StartRecording writes the mode into the
    // buffer again after its own reset.
    SetRecordMode(rmManualTap);
    lblABCText->clear();

    FMidiIn = std::make_unique<TMidiIn>(MidiInApi);
    FMidiIn->OnMidiIn = [this](std::uint8_t s, std::uint8_t d1, std::uint8_t d2) { MidiIn_OnMidiIn(s, d1, d2); };
    {
        // Adding the first item to an empty combo box changes its current index, which would run
        // the change handler without the blocker. Entry 0 means no device, so device n sits at
        // index n + 1.
        const QSignalBlocker b(cbbMidiInDev);
        cbbMidiInDev->addItem(QStringLiteral("不使用"));
        cbbMidiInDev->addItems(FMidiIn->GetDevNameList());
        cbbMidiInDev->setCurrentIndex(0);
    }

    ResetRealTimeInfo();
    TQXMyUtilsVCL::SetImeModeForAllComponentsOfForm(this, true);
    // The buffer is global and outlives the window, so a new window first drops what an earlier
    // one recorded.
    GlobalMidiRecordEventBuffer.SetToDefault();
    if (gZvk4Melody)
    {
        // Channel 1 sounds the letter block and channel 0 the recorded notes. Program 0 on channel
        // 0 matches the initial FbPianoVoice of true.
        gZvk4Melody->ChangeProgram(1, 0);
        gZvk4Melody->ChangeProgram(0, 0);
    }
}

TZvk4FormSpeedEntryByPlay::~TZvk4FormSpeedEntryByPlay()
{
    // The timer goes first so that no further tick calls OnHighTimer while the rest is being taken
    // down.
    FHighTimer.reset();
    if (FbStart && GlobalMetronome)
    {
        GlobalMetronome->SetMetronomeOn(false);
        GlobalMetronome->SetStart(false);
    }
    // With the flag down StopRecording returns at once, so nothing during the teardown can process
    // the record or open a message.
    FbStart = false;
    // The application's keys go back to their windows.
    SetTonarioKeyEnabled(false);
    // Only now, because SetTonarioKeyEnabled does nothing without the key object. The window's own
    // metronome goes last, since the stop above may have worked on it.
    MyTonarioKey.reset();
    FMidiIn.reset();
    gOwnMetronome.reset();
}

// Builds the controls and their connections. The order of list items carries meaning: the indexes
// are used as rows of cMeters, as TResolutionMode values and as the tm constants, so items cannot
// be reordered alone.
void TZvk4FormSpeedEntryByPlay::CreateControls()
{
    gbParams = new QGroupBox(QStringLiteral("设置"), this);
    gbParams->setObjectName(QStringLiteral("gbParams"));
    auto* pg = new QGridLayout(gbParams);
    // Takes the member pointer by reference and fills it in. The row is read before the label is
    // added, so label and box share one line and each call continues below the last.
    auto AddList = [this, pg](QComboBox*& ABox, const char* AName, const QString& ALabel, const QStringList& AItems)
    {
        ABox = new QComboBox(gbParams);
        ABox->setObjectName(QString::fromLatin1(AName));
        ABox->addItems(AItems);
        const int row = pg->rowCount();
        pg->addWidget(new QLabel(ALabel, gbParams), row, 0);
        pg->addWidget(ABox, row, 1);
    };
    AddList(cbbMeter, "cbbMeter", QStringLiteral("拍号："),
            {QStringLiteral("2/4"), QStringLiteral("3/4"), QStringLiteral("4/4"), QStringLiteral("3/8"),
             QStringLiteral("6/8"), QStringLiteral("9/8")});
    AddList(cbbBeatsPerTap, "cbbBeatsPerTap", QStringLiteral("击拍频率："),
            {QStringLiteral("每拍一次"), QStringLiteral("每拍两次")});
    AddList(cbbResolution, "cbbResolution", QStringLiteral("量化分辨率："),
            {QStringLiteral("自动"), QStringLiteral("8th"), QStringLiteral("16th"), QStringLiteral("32th")});
    AddList(cbbTapMethod, "cbbTapMethod", QStringLiteral("击拍方式："),
            {QStringLiteral("仅空格键"), QStringLiteral("倍低音1"), QStringLiteral("低音1"), QStringLiteral("节拍器")});
    // 4/4 until a record is shown.
    cbbMeter->setCurrentIndex(2);
    // Stays empty here; the constructor fills it once FMidiIn can name its devices.
    AddList(cbbMidiInDev, "cbbMidiInDev", QStringLiteral("MIDI键盘："), {});
    // Connected only after the meter was preset above. SettingsChanged writes to lblTap and
    // imgPreview, which do not exist until further down.
    for (QComboBox* Box : {cbbMeter, cbbBeatsPerTap, cbbResolution, cbbTapMethod})
        connect(Box, &QComboBox::currentIndexChanged, this, [this]() { SettingsChanged(); });
    connect(cbbMidiInDev, &QComboBox::currentIndexChanged, this,
            [this](int AIndex)
            {
                SettingsChanged();
                OpenMidiInDev(AIndex);
            });
    cbbMidiInDev->setMinimumWidth(220);

    auto MakeToolButton = [this](QToolButton*& AButton, const char* AName, const QString& ACaption)
    {
        AButton = new QToolButton(this);
        AButton->setObjectName(QString::fromLatin1(AName));
        AButton->setText(ACaption);
        AButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
        AButton->setMinimumSize(72, 26);
    };
    MakeToolButton(sbtnStart, "sbtnStart", QStringLiteral("开始"));
    MakeToolButton(sbtnStop, "sbtnStop", QStringLiteral("停止"));
    MakeToolButton(sbtnHelp, "sbtnHelp", QStringLiteral("帮助"));
    btnFinished = new QPushButton(QStringLiteral("完成"), this);
    btnFinished->setObjectName(QStringLiteral("btnFinished"));
    // Keeps the dialog from treating this button as the one Enter presses; Enter starts and stops
    // the recording in TonarioKey_OnOtherKey.
    btnFinished->setAutoDefault(false);
    btnFinished->setMinimumSize(72, 26);
    connect(sbtnStart, &QToolButton::clicked, this, [this]() { StartRecording(); });
    connect(sbtnStop, &QToolButton::clicked, this, [this]() { StopRecording(); });
    connect(btnFinished, &QPushButton::clicked, this, [this]() { Finish(); });
    connect(sbtnHelp, &QToolButton::clicked, this, [this]() { ShowHelp(); });
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(sbtnStart);
    buttons->addWidget(sbtnStop);
    buttons->addWidget(btnFinished);
    buttons->addStretch(1);
    buttons->addWidget(sbtnHelp);

    gbInfo = new QGroupBox(QStringLiteral("实时信息"), this);
    gbInfo->setObjectName(QStringLiteral("gbInfo"));
    auto* il = new QVBoxLayout(gbInfo);
    lblTap = new QLabel(gbInfo);
    lblTap->setObjectName(QStringLiteral("lblTap"));
    lblNote = new QLabel(gbInfo);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblTap->setMinimumWidth(150);
    il->addWidget(lblTap);
    il->addWidget(lblNote);
    il->addStretch(1);

    gbPreview = new QGroupBox(QStringLiteral("预览(停止后才能看到)"), this);
    gbPreview->setObjectName(QStringLiteral("gbPreview"));
    auto* vl = new QVBoxLayout(gbPreview);
    imgPreview = new QLabel(gbPreview);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setFixedSize(cPreviewWidth, cPreviewHeight);
    lblABCText = new QLabel(gbPreview);
    lblABCText->setObjectName(QStringLiteral("lblABCText"));
    // The label also stores the result, which GetInfoFromHMI reads back. Plain text keeps
    // characters of the note text from being taken as markup.
    lblABCText->setTextFormat(Qt::PlainText);
    lblABCText->setWordWrap(true);
    lblABCText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    vl->addWidget(imgPreview);
    vl->addWidget(lblABCText);
    ClearPreview();

    auto* top = new QHBoxLayout;
    top->addWidget(gbParams);
    top->addWidget(gbInfo, 1);
    top->addLayout(buttons);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(gbPreview);
    // Comes last because it touches the buttons and the settings group made above.
    UpdateButtons();
}

// ---- record ------------------------------------------------------------------------------------

void TZvk4FormSpeedEntryByPlay::SetHMIFromInfo(const TrecZvk4Info_SpeedEntryByPlay& AInfo)
{
    {
        // All five lists are filled silently. Otherwise each change would clear the preview, and
        // the last one would open the MIDI device in addition to the explicit call below.
        const QSignalBlocker b1(cbbMeter);
        const QSignalBlocker b2(cbbBeatsPerTap);
        const QSignalBlocker b3(cbbResolution);
        const QSignalBlocker b4(cbbTapMethod);
        const QSignalBlocker b5(cbbMidiInDev);
        cbbMeter->setCurrentIndex(MeterListIndex(AInfo.Meter));
        cbbBeatsPerTap->setCurrentIndex(AInfo.bHalfBeatPerTap ? 1 : 0);
        // Stored indexes are forced into the present lists. A stored MidiInDev of 3 with only one
        // device left (two entries) becomes 1. The fixed first entry keeps the upper bound from
        // falling below 0.
        cbbResolution->setCurrentIndex(std::clamp(int(AInfo.Resoluation), 0, cbbResolution->count() - 1));
        cbbTapMethod->setCurrentIndex(std::clamp(int(AInfo.TapMethod), 0, cbbTapMethod->count() - 1));
        cbbMidiInDev->setCurrentIndex(std::clamp(int(AInfo.MidiInDev), 0, cbbMidiInDev->count() - 1));
    }
    OpenMidiInDev(cbbMidiInDev->currentIndex());
    // The text of the last accepted use, shown as it was.
    lblABCText->setText(AInfo.ABCText);
    // The lists are already set at this point, which matters because DrawPreview takes the meter
    // from cbbMeter.
    if (AInfo.ABCText.isEmpty())
        ClearPreview();
    else
        DrawPreview(AInfo.ABCText);
    ResetRealTimeInfo();
}

void TZvk4FormSpeedEntryByPlay::GetInfoFromHMI(TrecZvk4Info_SpeedEntryByPlay& AInfo) const
{
    AInfo.Meter = MeterFromList();
    AInfo.bHalfBeatPerTap = cbbBeatsPerTap->currentIndex() == 1;
    // A combo box without a selection reports -1, which is turned into the first mode before the
    // cast.
    AInfo.Resoluation = TResolutionMode(std::max(0, cbbResolution->currentIndex()));
    AInfo.TapMethod = cbbTapMethod->currentIndex();
    AInfo.MidiInDev = cbbMidiInDev->currentIndex();
    AInfo.ABCText = lblABCText->text();
}

// Inverse of MeterListIndex: index 3 gives 3/8. An index outside the table gives 4/4, the same
// fallback as there.
TrecZvk4Meter TZvk4FormSpeedEntryByPlay::MeterFromList() const
{
    const int i = cbbMeter->currentIndex();
    if (i < 0 || i >= 6)
        return TrecZvk4Meter::Create(4, 4);
    return TrecZvk4Meter::Create(cMeters[i][0], cMeters[i][1]);
}

// ---- properties --------------------------------------------------------------------------------

bool TZvk4FormSpeedEntryByPlay::TonarioKeyEnabled() const
{
    // Also false before the constructor has made the key object and after the destructor has
    // released it.
    return MyTonarioKey && MyTonarioKey->Enabled();
}

// Sets the owner window before enabling, provided the native window exists; windowHandle is null
// until then. Does nothing without the key object.
void TZvk4FormSpeedEntryByPlay::SetTonarioKeyEnabled(bool Value)
{
    if (!MyTonarioKey)
        return;
    // Questions and dialogs opened over this window take their keys from the keyboard.
    if (Value && windowHandle())
        MyTonarioKey->SetOwnerWindow(windowHandle());
    MyTonarioKey->SetEnabled(Value);
    // Done when switching on as well as off, so a key whose release went to another window does
    // not stay marked as held.
    TTonarioKey::KeyStatus_Clear_All();
}

// Changes channel 0 only, so the letter block on channel 1 keeps its sound.
void TZvk4FormSpeedEntryByPlay::SetbPianoVoice(bool Value)
{
    FbPianoVoice = Value;
    if (gZvk4Melody)
        gZvk4Melody->ChangeProgram(0, Value ? 0 : 68);
}

// Ignored while recording. It keeps the field, the buffer and an existing metronome in step; the
// metronome is muted when the player taps the beat.
void TZvk4FormSpeedEntryByPlay::SetRecordMode(TRecordMode Value)
{
    if (FbStart)
        return;
    FRecordMode = Value;
    GlobalMidiRecordEventBuffer.RecordMode = Value;
    if (GlobalMetronome)
        GlobalMetronome->SetNoSound(Value == rmManualTap);
}

// Returns the interval in ticks, with the default of 80 for a value outside 30 to 150. Insert and
// Delete calculate from this result, so they start from a valid interval.
int TZvk4FormSpeedEntryByPlay::MetronomeTapInterval() const
{
    if (FMetronomeTapInterval < cTapIntervalMin || FMetronomeTapInterval > cTapIntervalMax)
        return cDefaultTapInterval;
    return FMetronomeTapInterval;
}

// ---- start and stop ----------------------------------------------------------------------------

void TZvk4FormSpeedEntryByPlay::UpdateButtons()
{
    // The settings are locked while recording because StartRecording has copied meter, tap rate
    // and resolution into the record.
    sbtnStart->setEnabled(!FbStart);
    btnFinished->setEnabled(!FbStart);
    sbtnStop->setEnabled(FbStart);
    gbParams->setEnabled(!FbStart);
}

// Prepares metronome, record and counters in that order and starts the ticks last. A second call
// during a recording or while the question is open does nothing.
void TZvk4FormSpeedEntryByPlay::StartRecording()
{
    if (FbStart || FbAsking)
        return;
    // The test looks at the buffer and not at lblABCText, so text restored by SetHMIFromInfo does
    // not raise the question by itself.
    if (!GlobalMidiRecordEventBuffer.NoteArray_ToString_Chord().isEmpty())
    {
        // One question at a time, whatever reaches the window while it is open.
        FbAsking = true;
        const bool bYes = TZvk4DialogMessages::YesNo(
            QStringLiteral("即将开始新的演奏，将会覆盖原有内容。\r\n\r\n是否继续？"), QStringLiteral("询问"));
        FbAsking = false;
        if (!bYes)
            return;
    }
    FbStart = true;
    UpdateButtons();
    ResetRealTimeInfo();

    TMetronome* M = EnsureMetronome();
    // Repeated here because SetRecordMode could not mute a metronome that has only just been made.
    M->SetNoSound(FRecordMode == rmManualTap);
    M->SetTempo(float(cMetronomeTempo));
    const TrecZvk4Meter Meter = MeterFromList();
    M->SetTact(Meter.ToTact());
    TrecMidiRecordEventBuffer& R = GlobalMidiRecordEventBuffer;
    // The reset has to precede the assignments below, or it would wipe them.
    R.SetToDefault();
    R.RecordMode = FRecordMode;
    // Read back from the metronome, so the record carries the tempo that is really in use.
    R.InitTempo = M->Tempo();
    R.InitMeter_FenZi = Meter.FenZi;
    R.InitMeter_FenMu = Meter.FenMu;
    R.bHalfBeatPerTap = cbbBeatsPerTap->currentIndex() == 1;
    R.ResolutionMode = TResolutionMode(std::max(0, cbbResolution->currentIndex()));
    // A fresh clock for every recording.
    M->SetStart(true);
    M->SetMetronomeOn(true);

    // Both counters restart together, so the first automatic tap comes one full interval after the
    // start: at the default of 80 ticks, 800 ms.
    FHighTimerCounter = 0;
    FLastAutoTapAt = 0;
    FHighTimer.reset();
    // With the hook set no timer is created, and the hook's owner has to call OnHighTimer for each
    // tick.
    if (HighTimerHook)
    {
        HighTimerHook(10);
        return;
    }
    FHighTimer = std::make_unique<THighTimer>();
    FHighTimer->SetTimerRes(5);
    FHighTimer->SetInterval(10);
    FHighTimer->SetOnTimer_Msg([this](THighTimer*) { OnHighTimer(); });
    // Enabled only after interval and handler are in place.
    FHighTimer->SetEnabled(true);
}

// Does nothing while idle, so Finish and changeEvent can call it without checking. The timer is
// dropped first, so no automatic tap follows the end event.
void TZvk4FormSpeedEntryByPlay::StopRecording()
{
    if (!FbStart)
        return;
    FHighTimer.reset();
    // Cleared before any message opens. A message box takes the activation away, changeEvent then
    // calls this method again, and that inner call must return at once.
    FbStart = false;
    UpdateButtons();
    ResetRealTimeInfo();

    TrecMidiRecordEventBuffer& R = GlobalMidiRecordEventBuffer;
    if (TMetronome* M = GlobalMetronome)
    {
        // The end event needs the running clock, so it is added before the metronome is stopped.
        R.AddEvent_End(M->TimeEscaped(), M->MeasureEscaped());
        M->SetMetronomeOn(false);
        // The clock is not needed while idle.
        M->SetStart(false);
    }
    // Runs after the end event, so that the whole performance is closed before it is turned into
    // notes.
    R.Process();
    const QString Text = R.NoteArray_ToString_Chord();
    DrawPreview(Text);
    lblABCText->setText(Text);
    if (Text.isEmpty())
        TZvk4DialogMessages::Show(cNoNotesText);
}

// Stops first, so the text is already in lblABCText when the caller reads the form after accept.
// Both the button and Escape come here; only Escape can do so during a recording, as the button is
// disabled then.
void TZvk4FormSpeedEntryByPlay::Finish()
{
    StopRecording();
    accept();
}

// Makes the automatic taps. Ticks are counted only while the metronome is the chosen tap method.
void TZvk4FormSpeedEntryByPlay::OnHighTimer()
{
    if (cbbTapMethod->currentIndex() != tmMetronome || !GlobalMetronome)
        return;
    ++FHighTimerCounter;
    // Counted from the last tap, so a new interval takes effect without a missing tap.
    if (FHighTimerCounter - FLastAutoTapAt < MetronomeTapInterval())
        return;
    // With an interval of 80 the taps fall on ticks 80, 160 and 240. If Insert shortens it to 70
    // just after tick 160, the next one falls on 230.
    FLastAutoTapAt = FHighTimerCounter;
    if (gZvk4Melody)
        gZvk4Melody->NoteOn(cAutoTapChannel, cAutoTapNote, cVelocity);
    // Takes the same path as Space and the low MIDI key, so the recorder sees no difference
    // between them.
    ManualTap();
}

// ---- keys and MIDI -----------------------------------------------------------------------------

void TZvk4FormSpeedEntryByPlay::ManualTap()
{
    // The tap is stamped with the metronome's elapsed time. Without a metronome it is still
    // counted and shown.
    if (GlobalMetronome)
        GlobalMidiRecordEventBuffer.AddEvent_ManualTap(GlobalMetronome->TimeEscaped());
    ++FTapCount;
    UpdateTapInfo();
}

// Handles the keys that play no note. Space taps under every tap method, also when a MIDI key or
// the metronome is selected.
void TZvk4FormSpeedEntryByPlay::TonarioKey_OnOtherKey(std::uint16_t Key)
{
    switch (Key)
    {
    case ZvkVK::Escape:
        // Escape accepts the window with its result; it does not cancel.
        Finish();
        break;
    case ZvkVK::Insert:
        // Shortens the gap and so speeds up the taps: 80 ticks become 70, that is 700 ms, and 30
        // is the floor. Delete does the opposite up to 150.
        FMetronomeTapInterval = std::max(cTapIntervalMin, MetronomeTapInterval() - cTapIntervalStep);
        break;
    case ZvkVK::Delete:
        FMetronomeTapInterval = std::min(cTapIntervalMax, MetronomeTapInterval() + cTapIntervalStep);
        break;
    case ZvkVK::F1 + 11: // F12
    case TTonarioKey::cKeyMainEnter:
        if (FbStart)
            StopRecording();
        else
            StartRecording();
        break;
    case TTonarioKey::cKeyTab:
        SetbPianoVoice(!FbPianoVoice);
        break;
    case TTonarioKey::cKeySpace:
        ManualTap();
        break;
    default:
        break;
    }
}

// Serves the computer keyboard and, through MidiIn_OnMidiIn, the MIDI keyboard. Notes are heard at
// any time but recorded only between start and stop.
void TZvk4FormSpeedEntryByPlay::TonarioKey_OnSoundKeyDown(int NoteIndex, std::uint16_t Key, bool bAtLeftKB,
                                                          int /*KeyIndex*/, int /*NewNoteIndex*/)
{
    // The letter block only sounds.
    if (bAtLeftKB)
    {
        if (gZvk4Melody)
            gZvk4Melody->NoteOn(1, NoteIndex, cVelocity);
        return;
    }
    // The left arrow becomes note 0, a rest: it is recorded and displayed but not sounded.
    const int Note = Key == TTonarioKey::cKeyArrowLeft ? 0 : NoteIndex;
    if (Note > 0 && gZvk4Melody)
        gZvk4Melody->NoteOn(0, Note, cVelocity);
    if (FbStart && GlobalMetronome)
        GlobalMidiRecordEventBuffer.AddEvent_NoteOn(GlobalMetronome->TimeEscaped(), GlobalMetronome->MeasureEscaped(), 0,
                                                    Note, cVelocity);
    UpdateNoteInfo(Note);
}

// Mirrors the key-down handler. Channel and note have to be worked out in the same way, otherwise
// a release would not match its note, and a rest would be closed under another number.
void TZvk4FormSpeedEntryByPlay::TonarioKey_OnSoundKeyUp(int NoteIndex, std::uint16_t Key, bool bAtLeftKB,
                                                        int /*KeyIndex*/, int /*NewNoteIndex*/)
{
    if (bAtLeftKB)
    {
        if (gZvk4Melody)
            gZvk4Melody->NoteOff(1, NoteIndex);
        return;
    }
    const int Note = Key == TTonarioKey::cKeyArrowLeft ? 0 : NoteIndex;
    if (Note > 0 && gZvk4Melody)
        gZvk4Melody->NoteOff(0, Note);
    if (FbStart && GlobalMetronome)
        GlobalMidiRecordEventBuffer.AddEvent_NoteOff(GlobalMetronome->TimeEscaped(),
                                                     GlobalMetronome->MeasureEscaped(), 0, Note);
}

void TZvk4FormSpeedEntryByPlay::MidiIn_OnMidiIn(std::uint8_t Status, std::uint8_t Data1, std::uint8_t Data2)
{
    // The upper half of the status byte is the kind of message, the lower half the channel. 0x93
    // gives 0x90, a note-on, so all channels are accepted.
    const int Kind = Status & 0xF0;
    if (Kind != 0x90 && Kind != 0x80)
        return;
    // A data byte is never negative, so -1 means that no MIDI key taps.
    int TapNote = -1;
    if (cbbTapMethod->currentIndex() == tmMidiNote36)
        TapNote = 36;
    else if (cbbTapMethod->currentIndex() == tmMidiNote48)
        TapNote = 48;
    // In MIDI a note-on with velocity 0 is a release: 0x90, 60, 0 goes to the key-up branch. The
    // played velocity is otherwise not used, as notes are recorded with the fixed cVelocity.
    if (Kind == 0x90 && Data2 > 0)
    {
        // The tap key is neither sounded nor recorded as a note, and its release is dropped below
        // for the same reason.
        if (Data1 == TapNote)
            ManualTap();
        else
            TonarioKey_OnSoundKeyDown(Data1, 0, false, -1, 0);
    }
    else if (Data1 != TapNote)
        TonarioKey_OnSoundKeyUp(Data1, 0, false, -1, -1);
}

// Ties the instrument to the window's activation: becoming active switches the keyboard on, losing
// activation ends a running recording.
void TZvk4FormSpeedEntryByPlay::changeEvent(QEvent* AEvent)
{
    QDialog::changeEvent(AEvent);
    if (AEvent->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow())
    {
        // SetTonarioKeyEnabled sets the owner window itself; if the keyboard is already on, only
        // the owner is renewed.
        if (!TonarioKeyEnabled())
            SetTonarioKeyEnabled(true);
        else if (MyTonarioKey)
            MyTonarioKey->SetOwnerWindow(windowHandle());
    }
    else
        StopRecording();
}

// ---- settings and live information --------------------------------------------------------------

void TZvk4FormSpeedEntryByPlay::SettingsChanged()
{
    // Tap position and preview both depend on the settings, so what is shown would no longer fit
    // the new ones.
    ResetRealTimeInfo();
    ClearPreview();
}

// Index 0, or -1 for no selection, closes the input. Otherwise the device number is one less than
// the index because of the leading entry for no device.
void TZvk4FormSpeedEntryByPlay::OpenMidiInDev(int AIndex)
{
    if (!FMidiIn)
        return;
    if (AIndex <= 0)
    {
        FMidiIn->Close();
        return;
    }
    // A failed open is reported and the input is not started.
    if (!FMidiIn->Open(AIndex - 1))
    {
        TZvk4DialogMessages::Show(FMidiIn->MessageForOpen());
        return;
    }
    FMidiIn->Start();
}

void TZvk4FormSpeedEntryByPlay::ResetRealTimeInfo()
{
    // Restarts the count, so that the next tap is shown as bar 1, beat 1.
    FTapCount = 0;
    lblTap->setText(QStringLiteral("击拍："));
    lblNote->setText(QStringLiteral("音符："));
}

void TZvk4FormSpeedEntryByPlay::UpdateTapInfo()
{
    if (FTapCount <= 0)
    {
        lblTap->setText(QStringLiteral("击拍："));
        return;
    }
    // Counts beats from zero; with two taps a beat, pairs share a number. Tap 8 in 3/4 gives 7 / 2
    // = 3, then 3 / 3 + 1 = 2 and 3 % 3 + 1 = 1, so the label reads 8 (2, 1).
    int k = FTapCount - 1;
    if (cbbBeatsPerTap->currentIndex() == 1)
        k /= 2;
    // Keeps the divisor above zero.
    const int Numerator = std::max(1, int(MeterFromList().FenZi));
    lblTap->setText(QStringLiteral("击拍：%1 (%2, %3)").arg(FTapCount).arg(k / Numerator + 1).arg(k % Numerator + 1));
}

void TZvk4FormSpeedEntryByPlay::UpdateNoteInfo(int ANote)
{
    // Note 0 is the rest from the left arrow and has no pitch name to look up.
    const QString Name = ANote == 0 ? QStringLiteral("0") : NoteText(ANote);
    lblNote->setText(QStringLiteral("音符：%1 (%2)").arg(Name).arg(ANote));
}

void TZvk4FormSpeedEntryByPlay::ClearPreview()
{
    QImage Image(cPreviewWidth, cPreviewHeight, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::white);
    imgPreview->setPixmap(QPixmap::fromImage(Image));
}

// Draws the text with the meter now selected in front of it, as in " 3/4 " followed by the notes.
// Empty text still leaves the meter visible.
void TZvk4FormSpeedEntryByPlay::DrawPreview(const QString& AText)
{
    const TrecZvk4Meter Meter = MeterFromList();
    QImage Image(cPreviewWidth, cPreviewHeight, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is filled before drawing.
    Image.fill(Qt::white);
    const QString Voice =
        QStringLiteral(" ") + QStringLiteral("%1/%2").arg(Meter.FenZi).arg(Meter.FenMu) + QStringLiteral(" ") + AText;
    DrawAttachBranchFromABCTextToImage(Image, Voice, QString(), nssNormal, false, GetPreviewScale());
    imgPreview->setPixmap(QPixmap::fromImage(Image));
}

void TZvk4FormSpeedEntryByPlay::ShowHelp()
{
    // The text describes the keys and tap notes handled above, so a change in those handlers has
    // to be carried over here.
    const QStringList Lines = {
        QStringLiteral("演奏出谱功能简要说明："),
        QString(),
        QStringLiteral("1. 总起来说，此功能是通过电脑键盘或者MIDI键盘以演奏(弹奏)方式来输入乐谱。当演奏完毕，自动出谱。"),
        QStringLiteral("2. 在标准模式下操作。将光标定位到要插入乐谱的位置，然后点击工具菜单当中的“演奏出谱”，将会弹出相应的对话框。"),
        QStringLiteral("3. 一般使用默认设定，无需修改(如果想使用MIDI键盘录入，则还应当选择相应的MIDI输入设备)，然后点击“开始”按钮(或者按下回车键)，就进入了“演奏录音”状态。"),
        QStringLiteral("4. 然后就可以开始演奏了。左手击拍，右手演奏(允许柱式和弦)。演奏完毕，点击“停止”按钮(或者按回车键)，将会在预览区域出现相应的乐谱，最后点击“完成”按钮(或者按Esc键)，就会将乐谱插入到光标位置处。"),
        QStringLiteral("5. 用电脑键盘演奏时，应当用左手连续敲空格键打拍子(击拍)，右手按数字小键盘来演奏旋律(左侧的字母键不会被记录)。"),
        QStringLiteral("6. 用MIDI键盘演奏时，必须使用倍低音1(或者低音1)作为击拍(也可用空格键)。"),
        QStringLiteral("7. 演奏过程当中仅能识别单音或者和弦，不能多声部。所以，电脑键盘演奏时，按下一个音之后，可以立即松开按键。左方向键用作休止。"),
        QStringLiteral("8. 整个演奏期间必须持续击拍。必须至少有3次击拍才能出谱。第1次击拍之前的音全部忽略. 并且总是假设第1次击拍始于小节的第1拍。击拍不能缺失(但可以不匀速)。"),
        QStringLiteral("9. MIDI键盘始终按照C调来记录音高；不能识别三连音。"),
        QStringLiteral("10. 还允许选择节拍器击拍。此时使用Insert和Delete键来调整自动击拍的速度。"),
        QString(),
        QStringLiteral("midi键盘录入的更好方法，是在自己熟悉的Cubase或者Sibelius等软件当中用midi键盘录入，导出midi文件，然后在本软件当中导入midi文件，从而变成简谱。此法可以多声部、和弦、三连音。"),
    };
    TZvk4DialogMessages::Show(Lines.join(QStringLiteral("\r\n")));
}
