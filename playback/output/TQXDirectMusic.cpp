/*
 * Plays MIDI through a software synthesiser presented as a single output port, and lists the
 * loaded bank's instruments in a global table. The constructor creates the synthesiser,
 * OpenOutputPort makes it audible, and messages are refused while no port is open. A bank should
 * be loaded after the port is opened, because without a port it is listed and unloaded again.
 * Public methods take FMutex and leave the work to the Locked and Apply helpers, which expect it
 * to be held already.
 */
#include "playback/output/TQXDirectMusic.h"

#include "platform/TZvkFluidSynth.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

// Shared by the whole program, not tied to one object: a successful load replaces it, and
// destroying a TQXDirectMusic empties it.
TAllDLSInstrumentInfo AllDLSInstrumentInfo;

namespace
{

constexpr int cSampleRate = 44100;
// The port's write latency and period until they are set.
constexpr int cDefaultLatency_ms = 60;
constexpr int cDefaultPeriod_ms = 20;
// The synthesiser's gain of a port at 0 dB. The default +3 dB then plays a melody of the General
// MIDI bank as loud as the SoundFont output's start volumes do: peaks near -6 dBFS.
constexpr float cPortGain = 1.29f;
const QUuid cOutputPortGuid(QStringLiteral("{6f1d2c3a-5b7e-4e19-a8c4-2d90b3e5f716}"));

// Frames in one period: 20 ms gives 882. The result is held between 64 and 8192, so 1 ms (44
// frames) becomes 64 and 200 ms (8820) becomes 8192.
int PeriodSizeOf(int APeriod_ms) { return std::clamp(int(std::nearbyint(APeriod_ms * cSampleRate / 1000.0)), 64, 8192); }

// Enough periods to cover the latency, at least two.
int PeriodCountOf(int ALatency_ms, int APeriod_ms)
{
    // The floor of 1 avoids a division by zero, and the sum below rounds up: 60 ms in periods of
    // 20 gives 3, 50 ms also 3, and 10 ms gives 1, raised to 2.
    const int Period = std::max(APeriod_ms, 1);
    return std::clamp((std::max(ALatency_ms, 0) + Period - 1) / Period, 2, 64);
}

// Packs a bank and program into one number with the bank from bit 16 and the program in the low
// seven bits, as PatchChangeLocked unpacks it: bank 8, program 5 is 0x00080005. Drum kits set the
// top bit instead, which sorts them after all melodic instruments.
std::uint32_t PatchOf(int ABank, int AProgram)
{
    // Bank 128 holds the drum kits.
    if (ABank == 128)
        return 0x80000000u | std::uint32_t(AProgram & 0x7F);
    return (std::uint32_t(ABank & 0x7F) << 16) | std::uint32_t(AProgram & 0x7F);
}

} // namespace

TQXDirectMusic::TQXDirectMusic(bool ANoAudioDriver)
    : FNoAudioDriver(ANoAudioDriver)
{
    auto Synth = std::make_unique<TZvkFluidSynth>();
    // DMusic is set only when both steps succeed. A null DMusic is how the other methods recognise
    // a failed creation, and the port list then stays empty.
    if (Synth->CreateSettings(cSampleRate, PeriodSizeOf(cDefaultPeriod_ms),
                              PeriodCountOf(cDefaultLatency_ms, cDefaultPeriod_ms)) &&
        Synth->CreateSynth())
        DMusic = std::move(Synth);
    // One output port, the synthesiser's; no input port.
    if (DMusic)
    {
        TDirectMusicPortCaps& Port = FAllPortCaps.OutputPortCaps[0];
        Port.Guid = cOutputPortGuid;
        Port.Class = TDirectMusicPortCaps::cClassOutput;
        Port.ChannelGroups = 1;
        Port.Voices = 256;
        Port.AudioChannels = 2;
        // Reverb.
        Port.EffectFlags = 1;
        Port.Description = QStringLiteral("FluidSynth");
        FAllPortCaps.OutputPortCount = 1;
    }
}

TQXDirectMusic::~TQXDirectMusic()
{
    const std::lock_guard Lock(FMutex);
    FActive = false;
    DMusic.reset();
    AllDLSInstrumentInfo = TAllDLSInstrumentInfo();
}

int TQXDirectMusic::CurrOutputPortIndex() const
{
    const std::lock_guard Lock(FMutex);
    return FCurrOutputPortIndex;
}

int TQXDirectMusic::CurrInputPortIndex() const
{
    const std::lock_guard Lock(FMutex);
    return FCurrInputPortIndex;
}

bool TQXDirectMusic::CurrOutputPortActive() const
{
    const std::lock_guard Lock(FMutex);
    return FCurrOutputPortAcitve;
}

void TQXDirectMusic::SetCurrOutputPortActive(bool Value)
{
    const std::lock_guard Lock(FMutex);
    if (PortOpen())
        ApplyPortActive(Value);
}

bool TQXDirectMusic::CurrInputPortActive() const
{
    const std::lock_guard Lock(FMutex);
    return FCurrInputPortActive;
}

int TQXDirectMusic::DefaultOutputPortIndex() const
{
    const std::lock_guard Lock(FMutex);
    if (!DMusic)
        return -1;
    // Searches by identifier, so the answer is a position in the port list that OpenOutputPort
    // accepts.
    for (int i = 0; i < FAllPortCaps.OutputPortCount; ++i)
        if (FAllPortCaps.OutputPortCaps[std::size_t(i)].Guid == cOutputPortGuid)
            return i;
    return -1;
}

bool TQXDirectMusic::Active() const
{
    const std::lock_guard Lock(FMutex);
    return FActive;
}

// The flag is stored even without a port, but only an open port is started or stopped by it.
// OpenOutputPort does not consult it and makes the new port active in either case.
void TQXDirectMusic::SetActive(bool Value)
{
    const std::lock_guard Lock(FMutex);
    FActive = Value;
    if (PortOpen())
        ApplyPortActive(Value);
}

int TQXDirectMusic::PortWriteLatency() const
{
    const std::lock_guard Lock(FMutex);
    return PortOpen() ? FPortWriteLatency : 0;
}

// Ignored without an open port or for a value of 0 or less, so the getter keeps giving the last
// accepted value. Opening a port returns it to the default.
void TQXDirectMusic::SetPortWriteLatency(int Value)
{
    const std::lock_guard Lock(FMutex);
    if (!PortOpen() || Value <= 0)
        return;
    FPortWriteLatency = Value;
    ApplyPeriods();
}

int TQXDirectMusic::PortWritePeriod() const
{
    const std::lock_guard Lock(FMutex);
    return PortOpen() ? FPortWritePeriod : 0;
}

void TQXDirectMusic::SetPortWritePeriod(int Value)
{
    const std::lock_guard Lock(FMutex);
    if (!PortOpen() || Value <= 0)
        return;
    // Changes both numbers given to the synthesiser, as the period count depends on latency and
    // period: going from 20 to 10 ms at 60 ms latency turns 3 periods of 882 frames into 6 of 441.
    FPortWritePeriod = Value;
    ApplyPeriods();
}

TWavesReverbParams TQXDirectMusic::PortWaveReverbParams() const
{
    const std::lock_guard Lock(FMutex);
    return FPortWaveReverbParams;
}

void TQXDirectMusic::SetPortWaveReverbParams(const TWavesReverbParams& Value)
{
    const std::lock_guard Lock(FMutex);
    if (!PortOpen())
        return;
    FPortWaveReverbParams = Value;
    ApplyReverb();
}

TWaveReverbType TQXDirectMusic::WaveReverb_Long() const
{
    const std::lock_guard Lock(FMutex);
    return FWaveReverb_Long;
}

void TQXDirectMusic::SetWaveReverb_Long(TWaveReverbType Value)
{
    struct TMixAndTime
    {
        float Mix, Time;
    };
    // Indexed by the reverb type's value, so the rows must keep the order of the enumeration and
    // reach as far as wrtLarge. Mix is in decibels, time in milliseconds.
    static constexpr TMixAndTime Table[] = {
        {-100.0f, 0.0f}, {-12.0f, 500.0f}, {-10.0f, 1000.0f}, {-7.0f, 1800.0f}, {-5.0f, 2500.0f}};
    const std::lock_guard Lock(FMutex);
    // The type is remembered without a port too, but the parameters change only when one is open.
    // OpenOutputPort puts them back to their defaults, so a reverb has to be chosen after opening.
    FWaveReverb_Long = Value;
    if (!PortOpen() || Value > wrtLarge)
        return;
    // Only mix and time come from the table; input gain and high-frequency ratio keep their
    // current values.
    FPortWaveReverbParams.fReverbMix = Table[Value].Mix;
    FPortWaveReverbParams.fReverbTime = Table[Value].Time;
    ApplyReverb();
}

// Replaces the current port and returns latency, period, reverb and volume to their defaults, so
// settings made for an earlier port must be made again. A bad index is refused before anything is
// touched, whereas a failed audio start leaves no port open.
bool TQXDirectMusic::OpenOutputPort(int OutputPortIndex)
{
    const std::lock_guard Lock(FMutex);
    if (OutputPortIndex < 0 || OutputPortIndex >= FAllPortCaps.OutputPortCount || !DMusic)
        return false;
    // A new port replaces the old one.
    FCurrOutputPortIndex = -1;
    FCurrOutputPortAcitve = false;
    DMusic->StopAudio();
    FPortWriteLatency = cDefaultLatency_ms;
    FPortWritePeriod = cDefaultPeriod_ms;
    // Applied while the audio is stopped, so that the driver starts with these periods.
    ApplyPeriods();
    // An object created without an audio driver starts nothing here; its sound is fetched through
    // Render.
    if (!FNoAudioDriver && !DMusic->StartAudio())
        return false;
    FCurrOutputPortIndex = OutputPortIndex;
    FCurrOutputPortAcitve = true;
    FPortWaveReverbParams = TWavesReverbParams();
    ApplyReverb();
    FVolume = 0;
    DMusic->SetGain(cPortGain);
    return true;
}

bool TQXDirectMusic::CloseOutputPort() { return true; }

bool TQXDirectMusic::SendShortMsg(std::uint8_t Status, std::uint8_t data1, std::uint8_t data2)
{
    const std::lock_guard Lock(FMutex);
    return SendLocked(Status, data1, data2);
}

// Takes the lock itself so that the note is recorded and sent as one step. The record is made even
// when the send fails.
bool TQXDirectMusic::MidiOut_NoteOn(std::uint8_t ch, std::uint8_t NoteIndex, std::uint8_t Velocity)
{
    if (ch >= 16)
        return false;
    const std::lock_guard Lock(FMutex);
    ChannelLastNote[ch] = NoteIndex;
    return SendLocked(std::uint8_t(0x90 + ch), NoteIndex, Velocity);
}

bool TQXDirectMusic::MidiOut_NoteOff(std::uint8_t ch, std::uint8_t NoteIndex)
{
    return ch < 16 && SendShortMsg(std::uint8_t(0x80 + ch), NoteIndex, 64);
}

// Sends the program change alone, leaving the channel's bank and the patch remembered in
// ChannelPatches as they are.
bool TQXDirectMusic::MidiOut_ProgramChange_0(std::uint8_t ch, std::uint8_t ProgramNo)
{
    return ch < 16 && SendShortMsg(std::uint8_t(0xC0 + ch), ProgramNo, 0);
}

bool TQXDirectMusic::MidiOut_PatchChange(std::uint8_t ch, std::uint32_t Patch)
{
    if (ch >= 16)
        return false;
    const std::lock_guard Lock(FMutex);
    return PatchChangeLocked(ch, Patch);
}

bool TQXDirectMusic::MidiOut_PatchChange_2(std::uint8_t ch, const TPatch& Patch)
{
    // Packs the three bytes for PatchChangeLocked: MSB 1, LSB 2 and program 3 become 0x00010203.
    return MidiOut_PatchChange(ch, (std::uint32_t(Patch.Bank_MSB) << 16) | (std::uint32_t(Patch.Bank_LSB) << 8) |
                                       Patch.ProgramNum);
}

bool TQXDirectMusic::MidiOut_ProgramChange(std::uint8_t ch, std::uint8_t ProgramNo)
{
    // A bare program number is a patch with both bank bytes 0, so this also returns the channel to
    // bank 0, unlike MidiOut_ProgramChange_0.
    return MidiOut_PatchChange(ch, ProgramNo);
}

bool TQXDirectMusic::MidiOut_ProgramChange_1(std::uint8_t ch, std::uint8_t ProgramNo)
{
    return MidiOut_PatchChange(ch, ProgramNo);
}

bool TQXDirectMusic::MidiOut_Controller(std::uint8_t ch, std::uint8_t Controller, std::uint8_t Value)
{
    return ch < 16 && SendShortMsg(std::uint8_t(0xB0 + ch), Controller, Value);
}

bool TQXDirectMusic::MidiOut_Controller_Expression(std::uint8_t ch, std::uint8_t Value)
{
    return MidiOut_Controller(ch, 11, Value);
}

bool TQXDirectMusic::MidiOut_MainVolume(std::uint8_t ch, std::uint8_t Value) { return MidiOut_Controller(ch, 7, Value); }

bool TQXDirectMusic::MidiOut_Controller_Reset(std::uint8_t ch) { return MidiOut_Controller(ch, 121, 0); }

bool TQXDirectMusic::MidiOut_ResetAllControllers(std::uint8_t ch) { return MidiOut_Controller(ch, 121, 0); }

bool TQXDirectMusic::MidiOut_AllNotesOff(std::uint8_t ch) { return MidiOut_Controller(ch, 123, 0); }

void TQXDirectMusic::SetUsefulChannelStatus_AllChannel(const TUsefulChannelStatus_AllChannel* APStatus)
{
    if (!APStatus)
        return;
    // One lock for all 16 channels, so a message from another thread cannot fall between a
    // channel's bank and its program. That is why the Locked helpers are used here and not the
    // public senders.
    const std::lock_guard Lock(FMutex);
    for (std::uint8_t ch = 0; ch < 16; ++ch)
    {
        const TUsefulChannelStatus& c = (*APStatus)[ch];
        SendLocked(std::uint8_t(0xB0 + ch), 7, c.MainVolume);
        PatchChangeLocked(ch, (std::uint32_t(c.Patch.Bank_MSB) << 16) | (std::uint32_t(c.Patch.Bank_LSB) << 8) |
                                  c.Patch.ProgramNum);
        SendLocked(std::uint8_t(0xB0 + ch), 11, c.Expression);
    }
}

bool TQXDirectMusic::SetDMusVolume(int Volume)
{
    const std::lock_guard Lock(FMutex);
    if (!PortOpen())
        return false;
    FVolume = Volume;
    // Volume is in hundredths of a decibel: 300 (+3 dB) multiplies by 10 to the power 0.15, about
    // 1.41, for a gain near 1.82; 0 leaves cPortGain unchanged.
    DMusic->SetGain(cPortGain * float(std::pow(10.0, Volume / 2000.0)));
    return true;
}

// Loads the named SoundFont, or the system's General MIDI bank for an empty name, and rebuilds the
// instrument list. A name that is not an existing file is refused before the lock is taken.
bool TQXDirectMusic::LoadDLSFromFile(const QString& FileName)
{
    if (!FileName.isEmpty() && !QFileInfo(FileName).isFile())
        return false;
    const std::lock_guard Lock(FMutex);
    if (!DMusic)
        return false;
    const QString File = FileName.isEmpty() ? TZvkFluidSynth::FindGMSoundFont() : FileName;
    if (File.isEmpty())
        return false;
    // The new bank is loaded before the old one is released, so a failed load leaves the old bank
    // and its list in place.
    const int Collection = DMusic->LoadSoundFont(File, false);
    if (Collection < 0)
        return false;
    // The new collection replaces the one loaded before.
    if (DMusCollection > 0)
        DMusic->UnloadSoundFont(DMusCollection, false);
    DMusCollection = Collection;

    AllDLSInstrumentInfo = TAllDLSInstrumentInfo();
    const QVector<TZvkFluidSynth::TPreset> Presets = DMusic->Presets(Collection);
    // Presets beyond the table's capacity are left out of the list.
    const int Count = std::min(int(Presets.size()), TAllDLSInstrumentInfo::cMaxInstruments);
    for (int i = 0; i < Count; ++i)
    {
        TDLSInstrumentInfo& Info = AllDLSInstrumentInfo.Instruments[std::size_t(i)];
        // The preset's position in the bank, set before the sort below, so afterwards it need not
        // match the entry's place in the table.
        Info.index = std::uint32_t(i);
        Info.Patch = PatchOf(Presets[i].Bank, Presets[i].Program);
        Info.name = Presets[i].Name.left(32);
    }
    AllDLSInstrumentInfo.InstrumentCount = Count;
    // Sorts only the filled entries; the unused ones behind them must not mix in. Presets with
    // equal patches keep the bank's order.
    std::stable_sort(AllDLSInstrumentInfo.Instruments.begin(), AllDLSInstrumentInfo.Instruments.begin() + Count,
                     [](const TDLSInstrumentInfo& a, const TDLSInstrumentInfo& b) { return a.Patch < b.Patch; });

    // The instruments sound through the port only; without one the collection is listed and
    // put away.
    DLInstruments_MinZu = {};
    FDownloadedCount = 0;
    if (!PortOpen())
    {
        DMusic->UnloadSoundFont(Collection, true);
        // 0 means that no bank is held, so the next load does not try to release this one again.
        DMusCollection = 0;
        return true;
    }
    for (int i = 0; i < Count; ++i)
        DLInstruments_MinZu[std::size_t(FDownloadedCount++)] = AllDLSInstrumentInfo.Instruments[std::size_t(i)].Patch;
    DMusic->ResetPrograms();
    return true;
}

// Works only for an object created without an audio driver, since otherwise the driver draws the
// sound itself. With the port closed or inactive it returns false without rendering.
bool TQXDirectMusic::Render(float* AStereo, int AFrames)
{
    const std::lock_guard Lock(FMutex);
    return DMusic && FNoAudioDriver && PortOpen() && FCurrOutputPortAcitve && DMusic->Render(AStereo, AFrames);
}

std::uint32_t TQXDirectMusic::ChannelPatch(int ch) const
{
    const std::lock_guard Lock(FMutex);
    // 0 is also the patch of bank 0, program 0, so it does not by itself mark a channel number out
    // of range.
    return ch >= 0 && ch < 16 ? ChannelPatches[std::size_t(ch)] : 0;
}

std::uint8_t TQXDirectMusic::ChannelLastNoteOf(int ch) const
{
    const std::lock_guard Lock(FMutex);
    return ch >= 0 && ch < 16 ? ChannelLastNote[std::size_t(ch)] : 0;
}

int TQXDirectMusic::DownloadedInstrumentCount() const
{
    const std::lock_guard Lock(FMutex);
    return FDownloadedCount;
}

bool TQXDirectMusic::ReadSynth(const std::function<void(const TZvkFluidSynth& Synth)>& AProc) const
{
    const std::lock_guard Lock(FMutex);
    if (!DMusic)
        return false;
    // Runs with FMutex held, so AProc holds up every other call on this object while it works. It
    // must not keep the reference, as the synthesiser is destroyed with this object.
    AProc(*DMusic);
    return true;
}

bool TQXDirectMusic::SendLocked(std::uint8_t Status, std::uint8_t data1, std::uint8_t data2)
{
    if (!DMusic || !PortOpen())
        return false;
    const std::uint8_t Bytes[3] = {Status, data1, data2};
    // The message's length follows from its status.
    const int Kind = Status & 0xF0;
    // Program change and channel pressure carry one data byte, other channel messages two. In a
    // MIDI byte stream a surplus byte would count as a further message under running status: C0 05
    // 00 selects program 5 and then 0.
    return DMusic->SendMidiBytes(Bytes, Kind == 0xC0 || Kind == 0xD0 ? 2 : 3) == 1;
}

bool TQXDirectMusic::PatchChangeLocked(std::uint8_t ch, std::uint32_t Patch)
{
    // Sends the bank bytes and then the program: 0x00080005 gives controller 0 with 8, controller
    // 32 with 0 and program 5. The casts keep one byte each, so the drum bit of a listed patch is
    // not sent. A failed step ends the chain, so the program is not selected under the wrong bank.
    const bool Ok = SendLocked(std::uint8_t(0xB0 + ch), 0, std::uint8_t(Patch >> 16)) &&
                    SendLocked(std::uint8_t(0xB0 + ch), 32, std::uint8_t(Patch >> 8)) &&
                    SendLocked(std::uint8_t(0xC0 + ch), std::uint8_t(Patch), 0);
    // Remembers the patch asked for, whether or not it was sent. The callers make sure that ch is
    // below 16.
    ChannelPatches[ch] = Patch;
    return Ok;
}

void TQXDirectMusic::ApplyPortActive(bool Value)
{
    // Without an audio driver this flag is the whole effect; Render checks it before producing
    // sound.
    FCurrOutputPortAcitve = Value;
    if (FNoAudioDriver || !DMusic)
        return;
    if (Value)
        DMusic->StartAudio();
    else
        DMusic->StopAudio();
}

void TQXDirectMusic::ApplyPeriods()
{
    if (DMusic)
        DMusic->SetPeriods(PeriodSizeOf(FPortWritePeriod), PeriodCountOf(FPortWriteLatency, FPortWritePeriod));
}

void TQXDirectMusic::ApplyReverb()
{
    if (DMusic)
        DMusic->SetReverb(TZvkFluidSynth::ReverbFromWaves(FPortWaveReverbParams.fInGain, FPortWaveReverbParams.fReverbMix,
                                                          FPortWaveReverbParams.fReverbTime,
                                                          FPortWaveReverbParams.fHighFreqRTRatio));
}
