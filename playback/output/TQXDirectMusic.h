#pragma once

#include "playback/TPatch.h"
#include "playback/TUsefulChannelStatus.h"

#include <QString>
#include <QUuid>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class TZvkFluidSynth;

enum TWaveReverbType : std::uint8_t { wrtNone, wrtLittle, wrtNormal, wrtBig, wrtLarge };

// What a port offers.
struct TDirectMusicPortCaps
{
    static constexpr std::uint32_t cClassInput = 0;
    static constexpr std::uint32_t cClassOutput = 1;

    std::uint32_t Flags = 0;
    QUuid Guid;
    std::uint32_t Class = cClassInput;
    std::uint32_t ChannelGroups = 0;
    std::uint32_t Voices = 0;
    std::uint32_t AudioChannels = 0;
    std::uint32_t EffectFlags = 0;
    // At most 128 characters.
    QString Description;
};

struct TAllDirectMusicPortCaps
{
    static constexpr int cMaxPorts = 24;

    std::int32_t OutputPortCount = 0;
    std::int32_t InputPortCount = 0;
    std::array<TDirectMusicPortCaps, cMaxPorts> OutputPortCaps{};
    std::array<TDirectMusicPortCaps, cMaxPorts> InputPortCaps{};
};

// At most 32 characters.
using TDLSInstrumentName = QString;

struct TDLSInstrumentInfo
{
    // The position in the collection.
    std::uint32_t index = 0;
    // Program in bits 0-7, bank LSB in bits 8-15, bank MSB in bits 16-23; drum kits have bit 31.
    std::uint32_t Patch = 0;
    TDLSInstrumentName name;
};

struct TAllDLSInstrumentInfo
{
    static constexpr int cMaxInstruments = 300;

    std::int32_t InstrumentCount = 0;
    std::array<TDLSInstrumentInfo, cMaxInstruments> Instruments{};
};

// The instrument list of the collection loaded last; emptied when its output is destroyed.
extern TAllDLSInstrumentInfo AllDLSInstrumentInfo;

// The waves reverb of a port: in-gain and mix in dB, time in ms, the high-frequency
// reverb-time ratio.
struct TWavesReverbParams
{
    float fInGain = 0.0f;
    float fReverbMix = 0.0f;
    float fReverbTime = 1000.0f;
    float fHighFreqRTRatio = 0.001f;
};

// The second synthesiser output, shaped as a port of a synthesiser: one output port, which is
// the default one, with a waves reverb, a volume in hundredths of a dB, a write latency and a
// write period (the audio driver's buffer), and an instrument collection (a SoundFont or DLS
// file; by default the system's General MIDI bank). Every operation is serialised with the
// object's state, so sends may come from several threads.
class TQXDirectMusic
{
public:
    // The synthesiser and its port list; without an audio driver (ANoAudioDriver) the open port
    // renders on demand (Render).
    explicit TQXDirectMusic(bool ANoAudioDriver = false);
    ~TQXDirectMusic();
    TQXDirectMusic(const TQXDirectMusic&) = delete;
    TQXDirectMusic& operator=(const TQXDirectMusic&) = delete;

    int CurrOutputPortIndex() const;
    int CurrInputPortIndex() const;
    bool CurrOutputPortActive() const;
    void SetCurrOutputPortActive(bool Value);
    bool CurrInputPortActive() const;
    // -1 when there is no synthesiser.
    int DefaultOutputPortIndex() const;
    bool Active() const;
    void SetActive(bool Value);
    // ms; 0 while no port is open, and then writing does nothing.
    int PortWriteLatency() const;
    void SetPortWriteLatency(int Value);
    int PortWritePeriod() const;
    void SetPortWritePeriod(int Value);
    TWavesReverbParams PortWaveReverbParams() const;
    void SetPortWaveReverbParams(const TWavesReverbParams& Value);
    TWaveReverbType WaveReverb_Long() const;
    // Mix and time of the port's reverb from the type; in-gain and ratio stay.
    void SetWaveReverb_Long(TWaveReverbType Value);
    const TAllDirectMusicPortCaps& AllPortCaps() const { return FAllPortCaps; }

    // False for an index outside the output ports or when the port's audio cannot start.
    bool OpenOutputPort(int OutputPortIndex);
    bool CloseOutputPort();

    // False without an open port.
    bool SendShortMsg(std::uint8_t Status, std::uint8_t data1, std::uint8_t data2);
    bool MidiOut_NoteOn(std::uint8_t ch, std::uint8_t NoteIndex, std::uint8_t Velocity);
    bool MidiOut_NoteOff(std::uint8_t ch, std::uint8_t NoteIndex);
    bool MidiOut_ProgramChange_0(std::uint8_t ch, std::uint8_t ProgramNo);
    bool MidiOut_PatchChange(std::uint8_t ch, std::uint32_t Patch);
    bool MidiOut_PatchChange_2(std::uint8_t ch, const TPatch& Patch);
    // Bank 0 and the program.
    bool MidiOut_ProgramChange(std::uint8_t ch, std::uint8_t ProgramNo);
    bool MidiOut_ProgramChange_1(std::uint8_t ch, std::uint8_t ProgramNo);
    bool MidiOut_Controller(std::uint8_t ch, std::uint8_t Controller, std::uint8_t Value);
    bool MidiOut_Controller_Expression(std::uint8_t ch, std::uint8_t Value);
    bool MidiOut_MainVolume(std::uint8_t ch, std::uint8_t Value);
    bool MidiOut_Controller_Reset(std::uint8_t ch);
    bool MidiOut_ResetAllControllers(std::uint8_t ch);
    bool MidiOut_AllNotesOff(std::uint8_t ch);
    // Per channel: volume, patch, expression.
    void SetUsefulChannelStatus_AllChannel(const TUsefulChannelStatus_AllChannel* APStatus);
    // Hundredths of a dB above the synthesiser's own level; false without an open port.
    bool SetDMusVolume(int Volume);
    // An empty name loads the system's General MIDI bank.
    bool LoadDLSFromFile(const QString& FileName);

    // Without an audio driver: the next AFrames frames of the open, active port as interleaved
    // stereo floats.
    bool Render(float* AStereo, int AFrames);
    // The last patch and note-on of a channel.
    std::uint32_t ChannelPatch(int ch) const;
    std::uint8_t ChannelLastNoteOf(int ch) const;
    // Instruments downloaded to the port by the last collection load.
    int DownloadedInstrumentCount() const;
    // Calls AProc with the synthesiser under the object's lock, for reading its state back;
    // false (AProc not called) when there is none.
    bool ReadSynth(const std::function<void(const TZvkFluidSynth& Synth)>& AProc) const;

private:
    bool PortOpen() const { return FCurrOutputPortIndex >= 0; }
    bool SendLocked(std::uint8_t Status, std::uint8_t data1, std::uint8_t data2);
    bool PatchChangeLocked(std::uint8_t ch, std::uint32_t Patch);
    void ApplyPortActive(bool Value);
    void ApplyPeriods();
    void ApplyReverb();

    // Downloaded patches, in download order.
    std::array<std::uint32_t, TAllDLSInstrumentInfo::cMaxInstruments> DLInstruments_MinZu{};
    int FDownloadedCount = 0;
    std::int32_t FCurrOutputPortIndex = -1;
    std::int32_t FCurrInputPortIndex = -1;
    bool FActive = false;
    bool FCurrInputPortActive = false;
    bool FCurrOutputPortAcitve = false;
    TWaveReverbType FWaveReverb_Long = wrtNormal;
    // The synthesiser; none when it could not be made.
    std::unique_ptr<TZvkFluidSynth> DMusic;
    // FluidSynth's id of the loaded collection, 0 for none.
    int DMusCollection = 0;
    std::array<std::uint32_t, 16> ChannelPatches{};
    std::array<std::uint8_t, 16> ChannelLastNote{};
    TAllDirectMusicPortCaps FAllPortCaps;
    bool FNoAudioDriver = false;
    int FPortWriteLatency = 0;
    int FPortWritePeriod = 0;
    TWavesReverbParams FPortWaveReverbParams;
    int FVolume = 0;
    mutable std::mutex FMutex;
};
