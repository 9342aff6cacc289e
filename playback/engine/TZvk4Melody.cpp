/*
 * Builds a timed MIDI buffer from score content, plays it through one of three sound outputs, and
 * also sounds single notes at once, outside the buffer. Building starts with
 * InitializeBeforeMakeBuffer; the Add calls then share RealTimeParamWhenMakeBuffer, so a transpose
 * or an octave effect acts on the notes added after it. Playing starts with ProcessBeforePlayOn,
 * which makes a new clock and player; the player's events come back through
 * MidiPlay_OnEventForPlay, which sets the clock or sends to the output. The output may be null:
 * the sends then do nothing, while buffer and clock still work.
 */
#include "playback/engine/TZvk4Melody.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4Meter.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/TrecZvk5MakeBufferOptions.h"
#include "playback/TMetronome.h"
#include "playback/TMidiBuffer.h"
#include "playback/TMidiNoteOnIndex.h"
#include "playback/TMidiWrite.h"
#include "playback/TTempoAndTactAndKeyInfo.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/output/IZvk4SoundOutput.h"
#include "playback/output/TZvk4SoundOutput_BassMidi.h"
#include "playback/output/TZvk4SoundOutput_DirectMusic.h"
#include "playback/output/TZvk4SoundOutput_MidiOut.h"
#include "symbols/TrecZvk5MeterAndKeyAndTempo.h"

#include <QDebug>
#include <QFileInfo>
#include <QTimer>

#include <chrono>
#include <thread>

// These statics are empty unless installed. The constructor already uses them, the message hook
// when the MIDI port fails to open, so they must be set before an engine is made.
TZvk4Melody::TSoundOutputFactory TZvk4Melody::SoundOutputFactory;
std::function<void(const QString&)> TZvk4Melody::MessageHook;
std::function<void(int AInterval_ms)> TZvk4Melody::PreviewTimerHook;

namespace
{

constexpr int cChannelCount = 16;
constexpr int cDrumChannel = 9;
constexpr int cDualVoiceChannel = 10;
// The playing note of notes that belong to no symbol.
constexpr int cNoSymbolNote = -2;
// The sung do-re-mi voice.
constexpr int cDoReMiProgram = 119;
// The marker by which the MIDI reader knows the program's own files.
const QString& CreatedByMark()
{
    static const QString s = QStringLiteral("Created by SoVerse");
    return s;
}

// Note 1 at velocity 1 stands for a rest. AddRest_PartIndex writes this pair and TransposedNotes
// must leave it unshifted, or the rest would turn into a real note.
bool IsRestMarker(int ANote, int AVelocity)
{
    return ANote == 1 && AVelocity == 1;
}

} // namespace

// ---- the record of the make-buffer settings ---------------------------------------------------

void TZvk4Melody::TrecRealTimeParamWhenMakeBuffer::SetToInvalid()
{
    Volumes.SetToInvalid();
    Expressions.SetToInvalid();
    Transposes.SetToInvalid();
    Effect.SetToInvalid();
    Controller.SetToInvalid();
    ComplexRhythm_Init.SetToInvalid();
    ComplexRhythm_CurrDefault.SetToInvalid();
}

void TZvk4Melody::TrecRealTimeParamWhenMakeBuffer::UpdateComplexRhythm_Init(const TrecComplexRhythm& AInitRhythm)
{
    ComplexRhythm_Init = AInitRhythm;
    // Only a valid rhythm of the default type also becomes the current default; with any other the
    // former default stays in force.
    if (AInitRhythm.bValid && AInitRhythm.aType == crtInit_DefaultRhythm)
        ComplexRhythm_CurrDefault = AInitRhythm;
}

// ---- creation and output ----------------------------------------------------------------------

TZvk4SoundOutputKind TZvk4Melody::ChooseSoundOutputKind(bool AbUseBassMidi, bool AbUseDirectMusic)
{
    // With both flags set BASS wins; the MIDI port is what remains when neither is set.
    if (AbUseBassMidi)
        return sokBassMidi;
    return AbUseDirectMusic ? sokDirectMusic : sokMidiOut;
}

std::unique_ptr<IZvk4SoundOutput> TZvk4Melody::CreateSoundOutput(TZvk4SoundOutputKind AKind)
{
    // An installed factory decides alone, and the classes below are then not used. It may return
    // null, which OpenMidiDevice takes as having no output.
    if (SoundOutputFactory)
        return SoundOutputFactory(AKind);
    switch (AKind)
    {
    case sokBassMidi:
        return std::make_unique<TZvk4SoundOutput_BassMidi>();
    case sokDirectMusic:
        return std::make_unique<TZvk4SoundOutput_DirectMusic>(
            ApplicationOptions_Current().Play.AdvancedOptions.DirectMusic);
    case sokMidiOut:
        return std::make_unique<TZvk4SoundOutput_MidiOut>();
    }
    return nullptr;
}

QStringList TZvk4Melody::GetAllMidioutDeviceList()
{
    return TZvk4SoundOutput_MidiOut::GetAllMidioutDeviceList();
}

void TZvk4Melody::SetDirectMusicLatency(bool bForMakeMp4)
{
    // The cast gives null for another kind of output and for no output at all, so the call then
    // has no effect.
    if (auto* DirectMusic = dynamic_cast<TZvk4SoundOutput_DirectMusic*>(FSoundOutput.get()))
        DirectMusic->SetDirectMusicLatency(bForMakeMp4);
}

TZvk4Melody::TZvk4Melody(bool AbUseBassMidi, bool AbUseDirectMusic)
    : FbUseBassMidi(AbUseBassMidi), FbUseDirectMusic(AbUseDirectMusic)
{
    // -1 lies outside 0..127, so the notes added by part get the fallback velocity until a real
    // one is set.
    FNoteVelocity = -1;
    FTimer = std::make_unique<QTimer>();
    FTimer->setInterval(50);
    // The timer is also the context object, so the connection ends with it and the lambda cannot
    // run once FTimer is freed.
    QObject::connect(FTimer.get(), &QTimer::timeout, FTimer.get(), [this]() { OnTimer(); });
    // With a hook the timer is not started. FTimerCount then moves only when OnTimer is called by
    // other means, and a delayed note stop waits for those calls.
    if (PreviewTimerHook)
        PreviewTimerHook(FTimer->interval());
    else
        FTimer->start();
    FMidiBufferInitStatus.SetToDefault();
    FMidiBuffer = std::make_unique<TMidiBuffer>();
    FMidiWrite = std::make_unique<TMidiWrite>();
    // The writer gets a bare pointer to the buffer, so the buffer has to outlive it.
    FMidiWrite->MidiBuffer = FMidiBuffer.get();
    OpenMidiDevice();
}

TZvk4Melody::~TZvk4Melody()
{
    // The order matters: the writer and the player point to the buffer without owning it, so both
    // go before it. CloseMidiDevice has already freed the player and the clock, so the later call
    // finds nothing left to free.
    CloseMidiDevice();
    FMidiWrite.reset();
    FreePlayerAndMetronome();
    FMidiBuffer.reset();
    FTimer.reset();
}

// Returns true only when a new output was opened. With DirectMusic chosen, an output that is
// already there stays as it is and the result is false. For the other kinds the old output is
// closed before the new one opens, so the two do not hold the device together. FSoundOutput takes
// the new output only after Open succeeded; after a failure it is null, which the rest of the
// class reads as playing without sound.
bool TZvk4Melody::OpenMidiDevice()
{
    FSoundOutputKind = ChooseSoundOutputKind(FbUseBassMidi, FbUseDirectMusic);
    FOpenFailureText.clear();
    switch (FSoundOutputKind)
    {
    case sokBassMidi:
        FDeviceNameOpened = QStringLiteral("BassMidi");
        break;
    case sokDirectMusic:
        FDeviceNameOpened = QStringLiteral("DirectMusic");
        // The second synthesiser is opened once.
        if (FSoundOutput)
            return false;
        break;
    case sokMidiOut:
        FDeviceNameOpened.clear();
        break;
    }
    if (FSoundOutput)
    {
        FSoundOutput->Close();
        FSoundOutput.reset();
    }
    std::unique_ptr<IZvk4SoundOutput> Output = CreateSoundOutput(FSoundOutputKind);
    if (!Output)
        return false;
    QString Failure;
    const bool Opened = Output->Open(Failure);
    // Asked after Open, since the port is chosen there, and before the failure branch, so the name
    // is taken over even when opening failed.
    if (FSoundOutputKind == sokMidiOut)
        FDeviceNameOpened = Output->DeviceNameOpened();
    if (!Opened)
    {
        // The program then works without sound; only the MIDI port's failure is told, the
        // others go to the log.
        FOpenFailureText = Failure;
        if (FSoundOutputKind != sokMidiOut)
            qWarning().noquote() << "SoVerse plays without sound:" << Failure;
        Output->Close();
        if (FSoundOutputKind == sokMidiOut && MessageHook)
            MessageHook(Failure + QStringLiteral("\r\n将会造成播放无声，但不会影响制谱。\r\n"
                                                 "此问题与本软件无关，属于系统设置、MIDI设置等方面的问题。\r\n"
                                                 "工具菜单当中有个“检查播放无声问题”，可供参考。\r\n"
                                                 "还可以网络搜索“MIDI无声”."));
        return false;
    }
    FSoundOutput = std::move(Output);
    return true;
}

bool TZvk4Melody::AudioLost() const { return FSoundOutput && FSoundOutput->AudioLost(); }

bool TZvk4Melody::CloseMidiDevice()
{
    if (FSoundOutput)
    {
        FSoundOutput->Close();
        FSoundOutput.reset();
    }
    // The player and the clock go too, so ProcessBeforePlayOn has to run again before the next
    // play. OpenMidiDevice, in contrast, replaces only the output.
    FreePlayerAndMetronome();
    return true;
}

void TZvk4Melody::FreePlayerAndMetronome()
{
    // The player leaves the clock before the clock goes.
    FMidiPlay.reset();
    FMetronome.reset();
}

// ---- sounds -----------------------------------------------------------------------------------

void TZvk4Melody::NoteOn(int ChannelNum, int NoteIndex, int Velocity)
{
    if (FSoundOutput)
        FSoundOutput->NoteOn(ChannelNum, NoteIndex, Velocity);
}

void TZvk4Melody::NoteOff(int ChannelNum, int NoteIndex)
{
    if (FSoundOutput)
        FSoundOutput->NoteOff(ChannelNum, NoteIndex);
}

void TZvk4Melody::NotesOn(int ChannelNum, const QVector<std::uint8_t>& Notes, int Velocity)
{
    for (std::uint8_t Note : Notes)
        NoteOn(ChannelNum, Note, Velocity);
}

void TZvk4Melody::NotesOff(int ChannelNum, const QVector<std::uint8_t>& Notes)
{
    for (std::uint8_t Note : Notes)
        NoteOff(ChannelNum, Note);
}

void TZvk4Melody::ChangeProgram(int ChannelNum, int Voice)
{
    if (FSoundOutput)
        FSoundOutput->ChangeProgram(ChannelNum, Voice);
}

void TZvk4Melody::MuteChannel(int ch)
{
    if (FSoundOutput)
        FSoundOutput->MuteChannel(ch);
}

void TZvk4Melody::MuteAllChannels()
{
    for (int ch = 0; ch < cChannelCount; ++ch)
        MuteChannel(ch);
}

void TZvk4Melody::MidiOut_InitAllChannelVolume()
{
    if (!FSoundOutput)
        return;
    for (int ch = 0; ch < cChannelCount; ++ch)
        FSoundOutput->InitChannelVolume(ch);
}

void TZvk4Melody::MidiOut_InitializeForPlay()
{
    if (!FSoundOutput)
        return;
    for (int ch = 0; ch < cChannelCount; ++ch)
        FSoundOutput->SilenceChannelForPlay(ch);
    // Runs after the silencing loop, so the initial volumes stand whatever the silencing did to
    // the channels.
    MidiOut_InitAllChannelVolume();
}

// Uses channel 15 with program 0. Muting the channel before the note keeps an earlier test note
// from sounding on under the new one.
void TZvk4Melody::ForTest_MidiNoteOn(int ANote)
{
    ChangeProgram(15, 0);
    MuteChannel(15);
    NoteOn(15, ANote, 127);
}

void TZvk4Melody::ForTest_MidiNoteOff(int ANote)
{
    NoteOff(15, ANote);
}

// Sounds the notes at once, past the buffer. The voice and key arguments have no effect: the
// program is 0, or the sung voice when the current options ask for it, and the drum channel gets
// no program change. The channel is muted first, so new notes replace the old ones on it. False
// means an empty list or a channel outside 0..15; true does not tell whether an output exists.
bool TZvk4Melody::tmpMidiNotesOn(const QVector<std::uint8_t>& ANotes, int Channel, int /*Voice*/, int Velocity,
                                 int /*Key*/, bool bEnsureDuration)
{
    if (ANotes.isEmpty() || Channel < 0 || Channel >= cChannelCount)
        return false;
    if (Channel != cDrumChannel)
        ChangeProgram(Channel, ApplicationOptions_Current().MakeBufferOptions.InitVoice.Melody_VoiceIsDoReMi()
                                   ? cDoReMiProgram
                                   : 0);
    MuteChannel(Channel);
    NotesOn(Channel, ANotes, Velocity);
    if (bEnsureDuration)
    {
        // The start is stamped in timer ticks, from which tmpMidiAllNotesOff and OnTimer measure.
        // Clearing bNeedSilent drops a stop still pending for the previous note, which would
        // otherwise cut this one short.
        FPlayingNoteItemOfNeedEnsureDuration.bPlaying = true;
        FPlayingNoteItemOfNeedEnsureDuration.bNeedSilent = false;
        FPlayingNoteItemOfNeedEnsureDuration.TimerCount = FTimerCount;
    }
    return true;
}

bool TZvk4Melody::tmpMidiDrumOn(const QVector<std::uint8_t>& AMidiNotes, int Velocity)
{
    return tmpMidiNotesOn(AMidiNotes, cDrumChannel, -1, Velocity, 0, true);
}

// Stops at once or leaves the stop to OnTimer, and returns true either way. With the 50 ms timer,
// take a note started at tick 10. A stop asked for at tick 12 gives 12 - 10 = 2, so it is only
// marked, and OnTimer mutes at tick 13, between 100 and 150 ms after the start. Asked for at tick
// 13, it mutes right here.
bool TZvk4Melody::tmpMidiAllNotesOff(bool bEnsureDuration)
{
    TrecZvk4NotesItemOfNeedEnsureDuration& Item = FPlayingNoteItemOfNeedEnsureDuration;
    // A note that was not started to be kept has nothing to wait for: it stops at once.
    if (bEnsureDuration && Item.bPlaying && FTimerCount - Item.TimerCount <= 2)
    {
        Item.bNeedSilent = true;
        return true;
    }
    MuteAllChannels();
    Item.Clear();
    return true;
}

void TZvk4Melody::OnTimer()
{
    ++FTimerCount;
    TrecZvk4NotesItemOfNeedEnsureDuration& Item = FPlayingNoteItemOfNeedEnsureDuration;
    // Carries out the stop that tmpMidiAllNotesOff put off, with the same limit of 2 ticks. A note
    // that nobody asked to stop has bNeedSilent false and sounds on however old it is.
    if (Item.bPlaying && Item.bNeedSilent && FTimerCount - Item.TimerCount > 2)
    {
        MuteAllChannels();
        Item.bPlaying = false;
        Item.bNeedSilent = false;
    }
}

// Plays the shared items as an endless 4/4 measure at 120 quarters per minute: 500 ms times 4
// makes a round of 2000 ms. It returns when the stop flag is set or the list is empty. The loop
// blocks its caller, so it needs a thread of its own.
void TZvk4Melody::ThreadProc_TestMetronome_New()
{
    using Clock = std::chrono::steady_clock;
    constexpr double cMsPerQuarter = 500.0;
    constexpr double cQuartersPerMeasure = 4.0;
    Clock::time_point Start = Clock::now();
    for (;;)
    {
        double Beat = 0.0;
        int Next = 0;
        do
        {
            if (TestMetronome_StopFlag().load())
                return;
            // A fresh copy on each pass lets a list replaced during the test take effect within
            // about 10 ms, and the lock is not held while notes are sent. Next is a plain index,
            // so after a replacement it counts on in the new list.
            const TrecMidiDataBufferItems Items = TestMetronome_GetItems();
            if (Items.IsEmpty())
                return;
            // A pass starts at most one item, so a second one with the same time follows on the
            // next pass, about 10 ms later. The items need ascending times: whatever is passed
            // over before the started item is not looked at again in this round.
            for (int i = Next; i < Items.Value.size(); ++i)
            {
                const TrecMidiDataBufferItem& Item = Items.Value[i];
                if (Item.IsValid() && Item.AtTime_4th <= Beat)
                {
                    NotesOn(cDrumChannel, Item.Notes, Item.vel);
                    Next = i + 1;
                    break;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // The beat comes from the clock and not from adding up sleeps, so late wake-ups within
            // a measure do not pile up: 1250 ms after Start is beat 2.5.
            Beat = std::chrono::duration<double, std::milli>(Clock::now() - Start).count() / cMsPerQuarter;
        } while (Beat < cQuartersPerMeasure);
        // The next measure counts from this moment, so a late last wake-up is not made up for by a
        // shorter measure.
        Start = Clock::now();
    }
}

// ---- buffer making ----------------------------------------------------------------------------

void TZvk4Melody::InitializeBeforeMakeBuffer()
{
    ClearBuffer();
    // The settings must go with the events. Otherwise the transposes, octave and dual voice left
    // from the last build would act on the first notes of the new one.
    RealTimeParamWhenMakeBuffer.SetToInvalid();
}

void TZvk4Melody::ClearBuffer()
{
    if (FMidiBuffer)
        FMidiBuffer->Clear();
}

void TZvk4Melody::InitBuffer(const TMidiBufferInitStatus& InitStatus)
{
    if (FMidiBuffer)
        FMidiBuffer->InitBuffer(InitStatus);
}

QVector<std::uint8_t> TZvk4Melody::TransposedNotes(const QVector<std::uint8_t>& ANotes, int AVelocity,
                                                   int ATranspose)
{
    QVector<std::uint8_t> Result;
    Result.reserve(ANotes.size());
    for (std::uint8_t Note : ANotes)
    {
        if (IsRestMarker(Note, AVelocity))
        {
            Result.append(Note);
            continue;
        }
        // Computed as int so that the sum cannot wrap in eight bits. Notes leaving 0..127 are
        // dropped and not clamped: 120 and 125 shifted by 4 give 124 alone, so the result can be
        // shorter than the input, or empty.
        const int Shifted = int(Note) + ATranspose;
        if (Shifted >= 0 && Shifted <= 127)
            Result.append(std::uint8_t(Shifted));
    }
    return Result;
}

// Applies the extra transpose of the channel and then the effects, so callers pass notes without
// either. Input with a bad channel, a negative time or a negative duration is ignored without a
// report.
void TZvk4Melody::AddNotes(float AtTime_4th, float Duration_4th, int ChannelNum, const QVector<std::uint8_t>& Notes,
                           int Velocity, int PlayingNoteOfBasicBufferIndex)
{
    if (!FMidiBuffer || ChannelNum < 0 || ChannelNum >= cChannelCount || AtTime_4th < 0.0f || Duration_4th < 0.0f)
        return;
    const TrecZvk5ExtraTranspose& Transposes = RealTimeParamWhenMakeBuffer.Transposes;
    const TrecZvk5Effect& Effect = RealTimeParamWhenMakeBuffer.Effect;
    const QVector<std::uint8_t> Sounding =
        TransposedNotes(Notes, Velocity, Transposes.GetExtraTranspose(ChannelNum));
    // Reached for an empty list and also when the transpose moved every note out of range; there
    // is then nothing for the effects to copy.
    if (Sounding.isEmpty())
        return;
    FMidiBuffer->AddNotes(AtTime_4th, Duration_4th, ChannelNum, Sounding, Velocity, PlayingNoteOfBasicBufferIndex);
    // The octave and dual-voice copies are made from channel 0 alone.
    if (ChannelNum != 0)
        return;
    if (Effect.Value_Octave.IsValid())
    {
        // The copy starts from the notes already transposed: note 60 with transpose 2 sounds as
        // 62, and an octave shift of 12 adds 74. It carries cNoSymbolNote, so the symbol is not
        // tied to a second note.
        const int Octave = Effect.Value_Octave.GetTranspose();
        if (Octave != 0)
            FMidiBuffer->AddNotes(AtTime_4th, Duration_4th, 0, TransposedNotes(Sounding, Velocity, Octave), Velocity,
                                  cNoSymbolNote);
    }
    // The second voice takes the transposed notes of channel 0 and adds the transpose of its own
    // channel: with 2 on channel 0 and 3 on channel 10, note 60 gives 62 and 65. The octave copy
    // is not doubled here.
    if (Effect.Value_DualVoice.IsValidAndEnable())
        FMidiBuffer->AddNotes(AtTime_4th, Duration_4th, cDualVoiceChannel,
                              TransposedNotes(Sounding, Velocity, Transposes.GetExtraTranspose(cDualVoiceChannel)),
                              Velocity, cNoSymbolNote);
}

void TZvk4Melody::AddNote(float AtTime_4th, float Duration_4th, int ChannelNum, int NoteIndex, int Velocity,
                          int PlayingNoteOfBasicBufferIndex)
{
    // Must be checked before the cast to eight bits, which would turn 300 into 44 and let it
    // through.
    if (NoteIndex < 0 || NoteIndex > 127)
        return;
    AddNotes(AtTime_4th, Duration_4th, ChannelNum, QVector<std::uint8_t>{std::uint8_t(NoteIndex)}, Velocity,
             PlayingNoteOfBasicBufferIndex);
}

void TZvk4Melody::AddNote_PartIndex(int APartIndex, int NoteIndex, float AtTime_4th, float Duration_4th,
                                    int PlayingNoteOfBasicBufferIndex)
{
    // A negative channel is taken as the part having none, and the note is dropped silently.
    const int ch = GetMidiChannelFromPartIndex(APartIndex);
    if (ch < 0)
        return;
    AddNote(AtTime_4th, Duration_4th, ch, NoteIndex, GetNoteVelocity_ForAddXXX_PartIndex(),
            PlayingNoteOfBasicBufferIndex);
}

void TZvk4Melody::AddNotes_PartIndex(int APartIndex, const QVector<std::uint8_t>& Notes, float AtTime_4th,
                                     float Duration_4th, int PlayingNoteOfBasicBufferIndex)
{
    const int ch = GetMidiChannelFromPartIndex(APartIndex);
    if (ch < 0)
        return;
    AddNotes(AtTime_4th, Duration_4th, ch, Notes, GetNoteVelocity_ForAddXXX_PartIndex(),
             PlayingNoteOfBasicBufferIndex);
}

void TZvk4Melody::AddNote_PartIndex_ForGrace(int APartIndex, int NoteIndex, float AtTime_4th, float Duration_4th,
                                             int PlayingNoteOfBasicBufferIndex)
{
    // A grace note gets the same velocity and transpose as a plain note; only the time and length
    // given by the caller set it apart.
    AddNote_PartIndex(APartIndex, NoteIndex, AtTime_4th, Duration_4th, PlayingNoteOfBasicBufferIndex);
}

void TZvk4Melody::AddRest_PartIndex(int APartIndex, float AtTime_4th, float Duration_4th,
                                    int PlayingNoteOfBasicBufferIndex)
{
    const int ch = GetMidiChannelFromPartIndex(APartIndex);
    // AddNotes makes these checks for sounding notes. A rest does not pass through it, so they are
    // repeated here.
    if (!FMidiBuffer || ch < 0 || AtTime_4th < 0.0f || Duration_4th < 0.0f)
        return;
    // Straight into the buffer: a rest is never transposed nor copied.
    FMidiBuffer->AddNote(AtTime_4th, Duration_4th, ch, 1, 1, PlayingNoteOfBasicBufferIndex);
}

void TZvk4Melody::AddPrepareBeat(const TrecZvk4Meter& InitMeter, const TrecZvk5MakeBufferOptions& AOptions)
{
    if (!FMidiBuffer || !AOptions.Metronome.HasPrepareBeat())
        return;
    // A free beat goes over as 0/4, which the buffer counts in as 4/4 (its MIDI tact is 1/4).
    const TTact Tact = InitMeter.IsFreeBeat() ? TTact::Create(0, 4) : InitMeter.ToTact();
    FMidiBuffer->AddPrepareBeat(Tact, AOptions.Metronome.PrepareBeatMeasureCount,
                                AOptions.Metronome.Note_First, AOptions.Metronome.Note_Other,
                                AOptions.VelocityForMetronome);
}

void TZvk4Melody::AddMeterAndKeyAndTempo(float AtTime_4th, const TrecZvk5MeterAndKeyAndTempo& NewValue,
                                         bool bIgnoreTempo)
{
    // Each of the three values is taken only if valid, so a symbol that gives just a key leaves
    // meter and tempo as they were. bIgnoreTempo holds back the tempo alone.
    if (NewValue.MeterIsValid())
        AddTact(AtTime_4th, NewValue.Meter.ToTact());
    if (NewValue.KeyIsValid())
        AddTranspose(AtTime_4th, NewValue.Key.ToKey12());
    if (NewValue.TempoIsValid() && !bIgnoreTempo)
        AddTempo(AtTime_4th, NewValue.Tempo);
}

void TZvk4Melody::AddTempo(float AtTime_4th, float NewTempo)
{
    if (FMidiBuffer && AtTime_4th >= 0.0f)
        FMidiBuffer->AddTempo(AtTime_4th, NewTempo);
}

void TZvk4Melody::AddTact(float AtTime_4th, const TTact& NewTact)
{
    if (FMidiBuffer && AtTime_4th >= 0.0f)
        FMidiBuffer->AddTact(AtTime_4th, NewTact);
}

// Records the key in the buffer only. AddNotes does not look at this value; the notes are shifted
// by what AddExtraTranspose stores.
void TZvk4Melody::AddTranspose(float AtTime_4th, int NewTranspose)
{
    if (FMidiBuffer && AtTime_4th >= 0.0f)
        FMidiBuffer->AddTranspose(AtTime_4th, NewTranspose);
}

void TZvk4Melody::AddVoice(float AtTime_4th, const TrecZvk5Voice& NewVoice)
{
    if (!FMidiBuffer || AtTime_4th < 0.0f)
        return;
    for (int ch = 0; ch < cChannelCount; ++ch)
    {
        const int Program = NewVoice.Programs[ch];
        // A program outside 0..127 means no change for that channel, so a voice symbol can set
        // some channels and leave the others alone. The drum channel is left out whatever its
        // value.
        if (ch != cDrumChannel && Program >= 0 && Program <= 127)
            FMidiBuffer->AddProgram(AtTime_4th, ch, Program);
    }
}

void TZvk4Melody::AddVolume(float AtTime_4th, const TrecZvk5Volume& NewVolume)
{
    // Merged before the checks, so the setting is remembered even when no event can be written.
    // AddExpression and AddController keep the same order. The loop below writes from NewVolume
    // and not from the merged record, so channels it does not set get no event.
    RealTimeParamWhenMakeBuffer.Volumes.Merge(NewVolume);
    if (!FMidiBuffer || AtTime_4th < 0.0f)
        return;
    for (int ch = 0; ch < cChannelCount; ++ch)
    {
        const int Value = NewVolume.Values[ch];
        if (Value >= 0 && Value <= 127)
            FMidiBuffer->AddVolume(AtTime_4th, ch, Value);
    }
}

void TZvk4Melody::AddExpression(float AtTime_4th, const TrecZvk5Expression& NewExpression)
{
    RealTimeParamWhenMakeBuffer.Expressions.Merge(NewExpression);
    if (!FMidiBuffer || AtTime_4th < 0.0f)
        return;
    for (int ch = 0; ch < cChannelCount; ++ch)
    {
        const int Value = NewExpression.Values[ch];
        if (Value >= 0 && Value <= 127)
            FMidiBuffer->AddExpression(AtTime_4th, ch, Value);
    }
}

void TZvk4Melody::AddController(float AtTime_4th, const TrecZvk5Controller& NewController)
{
    RealTimeParamWhenMakeBuffer.Controller.Merge(NewController);
    if (!FMidiBuffer || AtTime_4th < 0.0f)
        return;
    for (int ch = 0; ch < cChannelCount; ++ch)
    {
        const TrecZvk5ControllerItem& Item = NewController.Values[ch];
        if (Item.IsValid())
            FMidiBuffer->AddController(AtTime_4th, ch, Item.Number, Item.Value);
    }
}

void TZvk4Melody::AddExtraTranspose(float /*AtTime_4th*/, const TrecZvk5ExtraTranspose& NewExtraTransposes)
{
    // No event is written and the time is not used: the order of calls decides. Notes already in
    // the buffer stay as they are, and later AddNotes calls use the new values.
    RealTimeParamWhenMakeBuffer.Transposes.Merge(NewExtraTransposes);
}

// Handles two sorts of effect. Octave and dual voice merely stay in the merged record, where
// AddNotes finds them for each later note. The ramp and the mute are turned into expression events
// here and then taken out of the record.
void TZvk4Melody::AddEffect(float AtTime_4th, const TrecZvk5Effect& NewEffect)
{
    TrecZvk5Effect& Effect = RealTimeParamWhenMakeBuffer.Effect;
    Effect.Merge(NewEffect);
    QVector<float> Times;
    QVector<std::uint8_t> Values;
    // A ramp and a mute act once, where they are given.
    if (Effect.Value_JianQiangRuo.IsValid())
    {
        Effect.Value_JianQiangRuo.GetExpressionArray(0.25f, Times, Values);
        // The times are offsets from the symbol: offset 0.5 for a symbol at quarter 8 gives an
        // event at 8.5. The shorter of the two lists ends the loop.
        for (int i = 0; i < Times.size() && i < Values.size(); ++i)
        {
            TrecZvk5Expression Step;
            Step.InitializeAllChannel(Values[i]);
            // Going through AddExpression also merges each step into the remembered expressions,
            // so these end up with the last value of the ramp.
            AddExpression(AtTime_4th + Times[i], Step);
        }
        // If it stayed valid, the next AddEffect call, for whatever effect, would write the whole
        // ramp again at its own time.
        Effect.Value_JianQiangRuo.SetToInvalid();
    }
    if (Effect.Value_Mute.IsValid())
    {
        Effect.Value_Mute.GetExpressionArray(Times, Values);
        for (int i = 0; i < Times.size() && i < Values.size(); ++i)
        {
            TrecZvk5Expression Step;
            // Unlike the ramp, which sets all channels, the mute is limited to what
            // InitializeMelodyChannel sets, so the other channels get no event.
            Step.InitializeMelodyChannel(Values[i]);
            AddExpression(AtTime_4th + Times[i], Step);
        }
        Effect.Value_Mute.SetToInvalid();
    }
}

void TZvk4Melody::AddMidiBufferItems(float AtTime_4th, int ch, const TrecMidiDataBufferItems& ABufferItems,
                                     int PlayingNoteOfBasicBufferIndex)
{
    // Item times count from the start of the block: an item at 1.5 in a block at quarter 16 lands
    // at 17.5. All valid items go to the one channel ch and pass through AddNotes, so transposes
    // and effects reach them as well.
    for (const TrecMidiDataBufferItem& Item : ABufferItems.Value)
        if (Item.IsValid())
            AddNotes(AtTime_4th + Item.AtTime_4th, Item.Duration_4th, ch, Item.Notes, Item.vel,
                     PlayingNoteOfBasicBufferIndex);
}

void TZvk4Melody::UpdateBuffer()
{
    if (FMidiBuffer)
        FMidiBuffer->Update();
}

// ---- buffer queries ---------------------------------------------------------------------------

int TZvk4Melody::GetNoteVelocity_ForAddXXX_PartIndex() const
{
    return FNoteVelocity >= 0 && FNoteVelocity <= 127 ? FNoteVelocity : 100;
}

float TZvk4Melody::GetTempoAtDVPos_FromMidiBuffer(float ADVPos) const
{
    // 0 means that there is no buffer, so a caller must not divide by the result unchecked.
    return FMidiBuffer ? FMidiBuffer->GetTempoAtDVPos(ADVPos) : 0.0f;
}

bool TZvk4Melody::MidiBufferIncludeExtendVoice() const
{
    return FMidiBuffer && FMidiBuffer->IncludeExtendVoice();
}

// True means that the buffer has no extended voices. The result does not depend on whether a
// message was shown, so a caller can ask silently and still get the answer.
bool TZvk4Melody::CheckExtendVoice(bool bShowMessage)
{
    if (!MidiBufferIncludeExtendVoice())
        return true;
    TrecZvk4References& References = References_Current();
    if (bShowMessage && References.bNeedWarningForIncludeExtendVoiceForCurrentDoc)
    {
        // Cleared before the hook runs, so the warning comes once until the flag is set again,
        // even if the hook leads back here. The flag is used up also when no hook is installed.
        References.bNeedWarningForIncludeExtendVoiceForCurrentDoc = false;
        if (MessageHook)
            MessageHook(QStringLiteral("本谱包含了扩展音色(音色编号从%1到%2，包含二胡、笛子、DoReMi等).\r\n\r\n")
                            .arg(113)
                            .arg(128) +
                        QStringLiteral("这些音色可能不会被正确播放（可能会听到枪声或者鸟鸣等音效，甚至可能无声）."));
    }
    return false;
}

namespace
{

TrecZvk6Mp3Tempo_NoteInfoArray NoteInfoArrayFromNoteOns(int ABasicIndex, const QString& APartName,
                                                      const QVector<TMidiEventType>& ANoteOns, int AUnitsPerQuarter)
{
    TrecZvk6Mp3Tempo_NoteInfoArray Result;
    Result.Note = ABasicIndex;
    // A double, so the division keeps fractions of a quarter: 720 units at 480 per quarter give
    // 1.5. A resolution of 0 or less falls back to 480 and avoids dividing by zero. The time is
    // divided by 1000, so 2500 goes in as 2.5.
    const double UnitsPerQuarter = AUnitsPerQuarter > 0 ? AUnitsPerQuarter : 480;
    for (const TMidiEventType& e : ANoteOns)
    {
        TrecZvk6Mp3Tempo_NoteInfoItem Item;
        Item.Initialize(float(e.Units / UnitsPerQuarter), e.time / 1000.0f, APartName);
        Result.AddItem(Item);
    }
    return Result;
}

} // namespace

TrecZvk6Mp3Tempo_NoteInfoArray TZvk4Melody::Mp3Tempo_GetNoteInfoArrayFromBasicIndex(int ABasicIndex,
                                                                                   const QString& APartName) const
{
    // Negative indexes give an empty result, so the copies that AddNotes stores under
    // cNoSymbolNote cannot be asked for.
    if (ABasicIndex < 0 || !FMidiBuffer)
        return TrecZvk6Mp3Tempo_NoteInfoArray();
    return NoteInfoArrayFromNoteOns(ABasicIndex, APartName,
                                    FMidiBuffer->GetNoteOnEventArrayFromBasicIndex(ABasicIndex, APartName),
                                    FMidiBuffer->UnitsPerQuarterNote());
}

// Takes the note events from a ready index in place of asking the buffer. The index has to belong
// to the present buffer, since the units it holds are converted with this buffer's resolution.
TrecZvk6Mp3Tempo_NoteInfoArray TZvk4Melody::Mp3Tempo_GetNoteInfoArrayFromBasicIndex(int ABasicIndex,
                                                                                   const QString& APartName,
                                                                                   const TMidiNoteOnIndex& AIndex) const
{
    if (ABasicIndex < 0 || !FMidiBuffer)
        return TrecZvk6Mp3Tempo_NoteInfoArray();
    return NoteInfoArrayFromNoteOns(ABasicIndex, APartName, AIndex.Find(ABasicIndex),
                                    FMidiBuffer->UnitsPerQuarterNote());
}

bool TZvk4Melody::SaveBufferToMidiFile(const QString& AFileName)
{
    if (!FMidiBuffer || !FMidiWrite)
        return false;
    // Rest markers are not written: a buffer of nothing else is empty.
    FMidiBuffer->RemoveChannelAfterTouchEvents_AllChannel();
    FMidiBuffer->Update();
    if (FMidiBuffer->AllEmpty())
        return false;
    // The title is the file name up to its first dot: "song.v2.mid" gives "song".
    FMidiBuffer->SongTitle = QFileInfo(AFileName).fileName().section(QLatin1Char('.'), 0, 0);
    // The test keeps the mark from being appended again when the same buffer is saved twice.
    if (!FMidiBuffer->CopyrightInfo.endsWith(CreatedByMark()))
        FMidiBuffer->CopyrightInfo += CreatedByMark();
    return FMidiWrite->WriteMidiFile(AFileName);
}

// ---- play -------------------------------------------------------------------------------------

bool TZvk4Melody::ProcessBeforePlayOn()
{
    // Each play gets a new clock and player, and the old pair is freed first. The closures below
    // capture this, so neither may outlive the engine.
    FreePlayerAndMetronome();
    FMetronome = std::make_unique<TMetronome>();
    // The metronome clicks take the same way out as the notes, so they too are silent without an
    // output.
    FMetronome->Proc_MetronomeNoteOn = [this](int ch, int Note, int Vel) { NoteOn(ch, Note, Vel); };
    FMetronome->Proc_MetronomeNoteOff = [this](int ch, int Note) { NoteOff(ch, Note); };
    // The event handler and the forward code reach the clock through this pointer, and without it
    // they drop every event. It is therefore set before the player exists.
    GlobalMetronome = FMetronome.get();
    FMidiPlay = std::make_unique<TMidiPlay>();
    FMidiPlay->MidiBuffer = FMidiBuffer.get();
    FMidiPlay->OnEventForPlay = [this](void* Sender, TEventTypeForPlay EventType, std::uint8_t Data1,
                                       std::uint8_t Data2, std::uint8_t Data3, const TrecMidiEventReserved& Reserved,
                                       float EventTime_ms)
    { MidiPlay_OnEventForPlay(Sender, EventType, Data1, Data2, Data3, Reserved, EventTime_ms); };
    MidiOut_InitializeForPlay();
    // Buffer making uses the same record, so notes added after this point would meet the play
    // values unless InitializeBeforeMakeBuffer runs first.
    RealTimeParamWhenMakeBuffer.InitializeForPlay();
    return true;
}

bool TZvk4Melody::ProcessAfterPlayOff()
{
    MuteAllChannels();
    // Volume events of the piece may have left channels quieter. Resetting them lets notes sounded
    // outside a play, as by tmpMidiNotesOn, start from the initial volumes.
    MidiOut_InitAllChannelVolume();
    return true;
}

void TZvk4Melody::SetTempoAndTactAndKeyForForward(const TTempoAndTactAndKeyInfo& APInfo)
{
    if (!GlobalMetronome)
        return;
    // A tempo of 0 or less leaves the clock's tempo alone, while the tact is always taken over.
    if (APInfo.Tempo > 0.0f)
        GlobalMetronome->SetTempo(APInfo.Tempo);
    GlobalMetronome->SetTact(APInfo.Tact);
}

void TZvk4Melody::MidiPlay_OnEventForPlay(void* Sender, TEventTypeForPlay EventType, std::uint8_t Data1,
                                          std::uint8_t Data2, std::uint8_t Data3,
                                          const TrecMidiEventReserved& /*Reserved*/, float /*EventTime_ms*/)
{
    // Without an output the play still keeps its tempo and ends; only the sends go nowhere.
    if (!FMidiBuffer || !GlobalMetronome)
        return;
    switch (EventType)
    {
    case etpTempo:
    {
        // A tempo of 0 microseconds per quarter note (possible in a file) leaves the tempo.
        const float Tempo = TMidiBuffer::GetTempoFromTempoData({Data1, Data2, Data3});
        if (Tempo > 0.0f)
            GlobalMetronome->SetTempo(Tempo);
        break;
    }
    case etpTact:
        GlobalMetronome->SetTact(TTact::Create(Data1, Data2));
        break;
    case etpMidiMsg:
    {
        if (!FSoundOutput)
            break;
        TMidiEventType Message;
        Message.Data = {Data1, Data2, Data3};
        // Rest markers stand in the buffer as ordinary messages, so they have to be dropped before
        // they reach the output.
        if (Message.IsRest())
            break;
        // In MIDI a note-on with velocity 0 acts as a note-off, so the note stays silent, while
        // programs and controllers still get through and the channels stay up to date. The option
        // is read for each message, so a change made during play counts from the next note.
        if (Message.IsNoteOn() && References_Current().Mp3SynchOptions.NeedMuteMidi())
            Data3 = 0;
        FSoundOutput->SendShortMsg(Data1, Data2, Data3);
        break;
    }
    case etpEndPlay:
        // The player is stopped but not freed: this call comes from the player itself, and freeing
        // it here would destroy an object whose method is still running.
        if (FMidiPlay)
            FMidiPlay->SetPlayOn(false);
        MuteAllChannels();
        ProcessAfterPlayOff();
        break;
    // For this event and the next one Sender is the data and not the sending object. The cast
    // checks nothing, so the type passed must match the event type.
    case etpSetUsefulChannelStatusForForward:
        if (Sender && FSoundOutput)
            FSoundOutput->SetChannelStates(*static_cast<const TUsefulChannelStatus_AllChannel*>(Sender));
        break;
    case etpSetTempoAndTactAndKeyForForward:
        if (Sender)
            SetTempoAndTactAndKeyForForward(*static_cast<const TTempoAndTactAndKeyInfo*>(Sender));
        break;
    case etpMuteForForward:
        // Notes started before the jump would otherwise sound on, as their note-offs may lie in
        // the part that is skipped.
        MuteAllChannels();
        break;
    default:
        break;
    }
}
