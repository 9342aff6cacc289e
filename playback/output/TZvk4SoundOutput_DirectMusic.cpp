/*
 * Drives one TQXDirectMusic, made in Open and destroyed in Close, from the output interface's
 * calls. FMutex guards that pointer and the device name, so a call from another thread cannot meet
 * a half-finished Open or Close. Channel calls check their values, then go through OnChannel,
 * which takes the lock and does nothing while there is no output. Reverb, volume and latency are
 * derived from the options copied at construction.
 */
#include "playback/output/TZvk4SoundOutput_DirectMusic.h"

#include "playback/output/TQXDirectMusic.h"

namespace
{

bool ValidChannel(int ACh) { return ACh >= 0 && ACh < 16; }
bool ValidData(int AValue) { return AValue >= 0 && AValue < 128; }

// Type 2 and any unlisted number fall to wrtNormal.
TWaveReverbType ReverbOf(int AReverbType)
{
    switch (AReverbType)
    {
    case 0: return wrtNone;
    case 1: return wrtLittle;
    case 3: return wrtBig;
    case 4: return wrtLarge;
    default: return wrtNormal;
    }
}

// Hundredths of a dB.
int VolumeOf(int AVolumeAdjustType)
{
    // Type 2 gives 600, which is 6 dB; an unlisted type leaves the level unchanged.
    switch (AVolumeAdjustType)
    {
    case 1: return 300;
    case 2: return 600;
    case 3: return 1000;
    default: return 0;
    }
}

} // namespace

// The options are copied, so later changes to the caller's record do not reach this output.
TZvk4SoundOutput_DirectMusic::TZvk4SoundOutput_DirectMusic(const TrecApplicationOptions_DirectMusic& AOptions,
                                                           bool ANoAudioDriver)
    : FOptions(AOptions)
    , FNoAudioDriver(ANoAudioDriver)
{
}

// Defined here, where TQXDirectMusic is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
TZvk4SoundOutput_DirectMusic::~TZvk4SoundOutput_DirectMusic() = default;

bool TZvk4SoundOutput_DirectMusic::Open(QString& AFailureText)
{
    AFailureText.clear();
    const std::lock_guard Lock(FMutex);
    FDeviceNameOpened = QStringLiteral("DirectMusic");
    // An existing output is left untouched and the failure text stays empty. The object also
    // remains after a failed step below, so Close has to come before another Open.
    if (FDirectMusic)
        return false;
    FDirectMusic = std::make_unique<TQXDirectMusic>(FNoAudioDriver);
    if (!FDirectMusic->OpenOutputPort(FDirectMusic->DefaultOutputPortIndex()))
    {
        AFailureText = QStringLiteral("OpenOutputPort failure: no audio driver started.");
        return false;
    }
    // These settings follow OpenOutputPort because volume and latency have no effect without an
    // open port.
    FDirectMusic->SetWaveReverb_Long(ReverbOf(FOptions.ReverbType));
    FDirectMusic->SetDMusVolume(VolumeOf(FOptions.VolumeAdjustType));
    SetLatencyLocked();
    // Without instruments the port plays nothing, so that is no success.
    if (!FDirectMusic->LoadDLSFromFile(QString()))
    {
        AFailureText = QStringLiteral("LoadDLSFromFile failure.");
        return false;
    }
    return true;
}

void TZvk4SoundOutput_DirectMusic::Close()
{
    const std::lock_guard Lock(FMutex);
    // The device name is kept, so DeviceNameOpened still returns it after closing.
    FDirectMusic.reset();
}

QString TZvk4SoundOutput_DirectMusic::DeviceNameOpened() const
{
    const std::lock_guard Lock(FMutex);
    return FDeviceNameOpened;
}

// The lock is held for the whole of AWork, so several messages sent in one call are not
// interleaved with other calls on this object. AWork must not call a method here that locks
// FMutex, since the mutex is not recursive.
template <class TWork>
void TZvk4SoundOutput_DirectMusic::OnChannel(int ACh, TWork AWork)
{
    if (!ValidChannel(ACh))
        return;
    const std::lock_guard Lock(FMutex);
    if (FDirectMusic)
        AWork(*FDirectMusic, std::uint8_t(ACh));
}

void TZvk4SoundOutput_DirectMusic::NoteOn(int ACh, int ANote, int AVelocity)
{
    if (!ValidData(ANote) || AVelocity < 0)
        return;
    // A velocity of 200 becomes 127, keeping the byte within the MIDI data range.
    OnChannel(ACh, [&](TQXDirectMusic& AOut, std::uint8_t ACh8)
              { AOut.MidiOut_NoteOn(ACh8, std::uint8_t(ANote), std::uint8_t(AVelocity > 127 ? 127 : AVelocity)); });
}

void TZvk4SoundOutput_DirectMusic::NoteOff(int ACh, int ANote)
{
    if (!ValidData(ANote))
        return;
    OnChannel(ACh, [&](TQXDirectMusic& AOut, std::uint8_t ACh8) { AOut.MidiOut_NoteOff(ACh8, std::uint8_t(ANote)); });
}

void TZvk4SoundOutput_DirectMusic::ChangeProgram(int ACh, int AProgram)
{
    if (!ValidData(AProgram))
        return;
    OnChannel(ACh, [&](TQXDirectMusic& AOut, std::uint8_t ACh8)
              { AOut.MidiOut_ProgramChange(ACh8, std::uint8_t(AProgram)); });
}

void TZvk4SoundOutput_DirectMusic::MuteChannel(int ACh)
{
    OnChannel(ACh, [](TQXDirectMusic& AOut, std::uint8_t ACh8)
              {
                  AOut.MidiOut_AllNotesOff(ACh8);
                  AOut.MidiOut_ResetAllControllers(ACh8);
              });
}

void TZvk4SoundOutput_DirectMusic::SilenceChannelForPlay(int ACh)
{
    // Differs from MuteChannel in the reset: it uses MidiOut_Controller_Reset, not
    // MidiOut_ResetAllControllers, so the two are not interchangeable.
    OnChannel(ACh, [](TQXDirectMusic& AOut, std::uint8_t ACh8)
              {
                  AOut.MidiOut_AllNotesOff(ACh8);
                  AOut.MidiOut_Controller_Reset(ACh8);
              });
}

void TZvk4SoundOutput_DirectMusic::InitChannelVolume(int ACh)
{
    OnChannel(ACh, [](TQXDirectMusic& AOut, std::uint8_t ACh8)
              {
                  AOut.MidiOut_MainVolume(ACh8, 100);
                  AOut.MidiOut_Controller_Expression(ACh8, 127);
              });
}

void TZvk4SoundOutput_DirectMusic::SendShortMsg(std::uint8_t AStatus, std::uint8_t AData1, std::uint8_t AData2)
{
    // The bytes go on unchecked, as the channel is part of the status byte and OnChannel's test
    // does not apply.
    const std::lock_guard Lock(FMutex);
    if (FDirectMusic)
        FDirectMusic->SendShortMsg(AStatus, AData1, AData2);
}

void TZvk4SoundOutput_DirectMusic::SetChannelStates(const TUsefulChannelStatus_AllChannel& AStates)
{
    const std::lock_guard Lock(FMutex);
    if (FDirectMusic)
        FDirectMusic->SetUsefulChannelStatus_AllChannel(&AStates);
}

void TZvk4SoundOutput_DirectMusic::SetDirectMusicLatency(bool bForMakeMp4)
{
    Q_UNUSED(bForMakeMp4);
    const std::lock_guard Lock(FMutex);
    SetLatencyLocked();
}

bool TZvk4SoundOutput_DirectMusic::RenderFrames(float* AStereo, int AFrames)
{
    const std::lock_guard Lock(FMutex);
    // False while there is no output; the buffer is then not written.
    return FDirectMusic && FDirectMusic->Render(AStereo, AFrames);
}

// The lock covers only fetching the pointer. This object keeps ownership, so the caller must not
// use it once Close or the destructor has run.
const TQXDirectMusic* TZvk4SoundOutput_DirectMusic::DirectMusic() const
{
    const std::lock_guard Lock(FMutex);
    return FDirectMusic.get();
}

// The caller must already hold FMutex; locking it here again would deadlock Open and
// SetDirectMusicLatency.
void TZvk4SoundOutput_DirectMusic::SetLatencyLocked()
{
    if (!FDirectMusic)
        return;
    // Defaults for any LatencyType other than 1 or 2: the latency spans three periods (60 / 20),
    // while the two shorter settings span two (30 / 15 and 20 / 10).
    int Latency = 60, Period = 20;
    if (FOptions.LatencyType == 1)
    {
        Latency = 30;
        Period = 15;
    }
    else if (FOptions.LatencyType == 2)
    {
        Latency = 20;
        Period = 10;
    }
    FDirectMusic->SetPortWriteLatency(Latency);
    FDirectMusic->SetPortWritePeriod(Period);
}
