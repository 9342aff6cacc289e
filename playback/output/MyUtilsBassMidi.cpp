/*
 * Drives one process-wide FluidSynth synthesiser through free functions that share a single state
 * behind a mutex. BassMidi_Init creates the settings, the synthesiser, the SoundFont, the reverb
 * and gain, and last the audio driver, in that order. Notes, controllers and volume changes then
 * reach the synthesiser, and return false while there is none. With a real device the driver pulls
 * the sound; with the no-sound device the caller pulls it through BassMidi_Render. BassMidi_Free
 * returns to the start state, keeping only the folder, and must come before another successful
 * BassMidi_Init.
 */
#include "playback/output/MyUtilsBassMidi.h"

#include "platform/TZvkFluidSynth.h"

#include <QFileInfo>

#include <memory>
#include <mutex>

namespace
{

constexpr int cSampleRate = 44100;
// The update period and the least playback buffer, in ms.
constexpr int cUpdatePeriod_ms = 20;
constexpr int cMinBuffer_ms = 50;
constexpr int cDeviceDefault = -1;
constexpr int cDeviceNoSound = 0;
// A driver that asks for no sound this long has lost its device (it asks every 20 ms).
constexpr int cAudioStall_ms = 1500;
constexpr float cStartStreamVolume = 1.4f;
constexpr float cStartFontVolume = 2.6f;

// Everything the functions below share. Read or change a field only while holding Mutex.
struct TBassMidiState
{
    // Not recursive: a function that holds it must not call another BassMidi function that locks,
    // or the thread deadlocks.
    std::mutex Mutex;
    QString DllFolder;
    bool DllsLoaded = false;
    // Settings (the device) and, once made, the synthesiser (the stream).
    std::unique_ptr<TZvkFluidSynth> Synth;
    // FluidSynth's id of the SoundFont, 0 while none is loaded.
    int FontHandle = 0;
    // True for device 0: no audio driver is started, so BassMidi_Render may take the sound.
    bool NoSound = false;
    // Set as the last step of BassMidi_Init, so it is true only after every step succeeded, also
    // without a sound device.
    bool Playing = false;
    float StreamVolume = 1.0f;
    float FontVolume = 1.0f;
};

// The static is built on the first call, which C++ makes safe when two threads arrive together.
TBassMidiState& State()
{
    static TBassMidiState s;
    return s;
}

// Synth alone is not enough, since it holds just the settings until CreateSynth has succeeded. The
// caller holds the mutex.
bool HasStream(const TBassMidiState& s) { return s.Synth && s.Synth->HasSynth(); }

// Both volumes are linear factors on the synthesiser's gain; a stream and a font at 1 play at
// FluidSynth's gain 0.5. The volumes of the start then give 1.82, where one melody of the General
// MIDI bank peaks near -6 dBFS; the synthesiser's limiter keeps a busy piece below full scale.
constexpr float cGainPerVolume = 0.5f;

// Needs a non-null Synth and the mutex held. Call it after changing either volume, as the
// synthesiser knows only their product.
void ApplyGain(TBassMidiState& s)
{
    s.Synth->SetGain(cGainPerVolume * s.StreamVolume * s.FontVolume);
}

// The file of a built-in bank; empty when there is no bank of that name.
QString BuiltInBankFile(const QString& AResName)
{
    if (AResName.compare(QLatin1String("Sf2_Basic"), Qt::CaseInsensitive) != 0)
        return QString();
    return TZvkFluidSynth::FindGMSoundFont();
}

bool SendBytes(TBassMidiState& s, const std::uint8_t* AData, int ACount)
{
    return HasStream(s) && s.Synth->SendMidiBytes(AData, ACount) > 0;
}

bool SendLocked(std::uint8_t Status, std::uint8_t Data1, std::uint8_t Data2)
{
    TBassMidiState& s = State();
    const std::lock_guard Lock(s.Mutex);
    const std::uint8_t Bytes[3] = {Status, Data1, Data2};
    // Program change and channel pressure have one data byte; a third byte would be read as
    // a second message of the same status.
    const int Kind = Status & 0xF0;
    return SendBytes(s, Bytes, Kind == 0xC0 || Kind == 0xD0 ? 2 : 3);
}

} // namespace

void BassMidi_SetDllFolder(const QString& Folder)
{
    TBassMidiState& s = State();
    const std::lock_guard Lock(s.Mutex);
    s.DllFolder = Folder;
}

QString BassMidi_DllFolder()
{
    TBassMidiState& s = State();
    const std::lock_guard Lock(s.Mutex);
    return s.DllFolder;
}

bool BassMidi_LoadDlls()
{
    TBassMidiState& s = State();
    const std::lock_guard Lock(s.Mutex);
    s.DllsLoaded = true;
    return true;
}

bool BassMidi_Init(int Device, int SoundFontSource, const QString& FileName, QString& ErrorText,
                   const QString& ResName)
{
    ErrorText.clear();
    // Called before the lock below, because it takes the same mutex itself.
    if (!BassMidi_LoadDlls())
    {
        ErrorText = QStringLiteral("Load dll failure.");
        return false;
    }
    TBassMidiState& s = State();
    const std::lock_guard Lock(s.Mutex);
    if (!TZvkFluidSynth::LibraryVersionMatches())
    {
        ErrorText = QStringLiteral("BASS_GetVersion failure.");
        return false;
    }
    // The period in frames and enough periods for the least buffer.
    const int PeriodSize = cUpdatePeriod_ms * cSampleRate / 1000;
    // Rounds up: 50 ms at 20 ms a period gives (50 + 19) / 20 = 3 periods of 882 frames, or 60 ms.
    const int PeriodCount = (cMinBuffer_ms + cUpdatePeriod_ms - 1) / cUpdatePeriod_ms;
    // A Synth still present is refused, also one left by a call that failed after CreateSettings,
    // so BassMidi_Free has to run before a retry.
    if ((Device != cDeviceDefault && Device != cDeviceNoSound) || s.Synth)
    {
        ErrorText = QStringLiteral("Bass_Init failure.");
        return false;
    }
    s.Synth = std::make_unique<TZvkFluidSynth>();
    if (!s.Synth->CreateSettings(cSampleRate, PeriodSize, PeriodCount))
    {
        s.Synth.reset();
        ErrorText = QStringLiteral("Bass_Init failure.");
        return false;
    }
    s.NoSound = Device == cDeviceNoSound;
    if (!s.Synth->CreateSynth())
    {
        ErrorText = QStringLiteral("BASS_MIDI_StreamCreate failure.");
        return false;
    }

    QString FontFile;
    // Source 0 insists on the file and source 1 on the named bank. Source 2 prefers the file and
    // falls back to the bank, so a missing file with ResName "Sf2_Basic" fails for 0 but can still
    // load for 2.
    switch (SoundFontSource)
    {
    case 0:
        if (!QFileInfo(FileName).isFile())
        {
            ErrorText = QStringLiteral("Sf2File not exists.");
            return false;
        }
        FontFile = FileName;
        break;
    case 1:
        FontFile = BuiltInBankFile(ResName);
        if (FontFile.isEmpty())
        {
            ErrorText = QStringLiteral("Sf2Res not exists.");
            return false;
        }
        break;
    case 2:
        FontFile = QFileInfo(FileName).isFile() ? FileName : BuiltInBankFile(ResName);
        if (FontFile.isEmpty())
        {
            ErrorText = QStringLiteral("SF2Res not exists.");
            return false;
        }
        break;
    default:
        return false;
    }
    const int Font = s.Synth->LoadSoundFont(FontFile, false);
    // Only a negative id is a failure.
    if (Font < 0)
    {
        ErrorText = QStringLiteral("BASS_MIDI_FontInit failure.");
        return false;
    }
    s.FontHandle = Font;
    if (!s.Synth->ResetPrograms())
    {
        ErrorText = QStringLiteral("BASS_MIDI_StreamSetFonts failure.");
        return false;
    }

    // Reverb and gain are set before StartAudio, so the first sound already has them.
    s.Synth->SetReverb(TZvkFluidSynth::ReverbFromWaves(-6.0f, -10.0f, 1000.0f, 0.3f));
    s.StreamVolume = cStartStreamVolume;
    s.FontVolume = cStartFontVolume;
    ApplyGain(s);

    if (!s.NoSound && !s.Synth->StartAudio())
    {
        ErrorText = QStringLiteral("BASS_ChannelPlay failure.");
        return false;
    }
    s.Playing = true;
    return true;
}

bool BassMidi_SendShortMsg(std::uint8_t Status, std::uint8_t Data1, std::uint8_t Data2)
{
    return SendLocked(Status, Data1, Data2);
}

// The channel check protects the status byte: channel 9 gives 0xB9, but 16 would give 0xC0, a
// program change.
bool BassMidi_Controller(std::uint8_t ch, std::uint8_t Controller, std::uint8_t Value)
{
    return ch < 16 && BassMidi_SendShortMsg(std::uint8_t(0xB0 + ch), Controller, Value);
}

bool BassMidi_SetVolume(std::uint8_t ch, std::uint8_t Value) { return BassMidi_Controller(ch, 7, Value); }

bool BassMidi_SetExpression(std::uint8_t ch, std::uint8_t Value) { return BassMidi_Controller(ch, 11, Value); }

bool BassMidi_AllNotesOff(std::uint8_t ch) { return BassMidi_Controller(ch, 123, 0); }

bool BassMidi_ResetControllers(std::uint8_t ch) { return BassMidi_Controller(ch, 121, 0); }

bool BassMidi_NoteOn(std::uint8_t ch, std::uint8_t NoteIndex, std::uint8_t Velocity)
{
    TBassMidiState& s = State();
    const std::lock_guard Lock(s.Mutex);
    // Velocity is a full byte here, so 128 to 255 are held to 127, the MIDI maximum.
    return HasStream(s) && s.Synth->NoteOn(ch, NoteIndex, Velocity > 127 ? 127 : Velocity);
}

bool BassMidi_NoteOff(std::uint8_t ch, std::uint8_t NoteIndex)
{
    TBassMidiState& s = State();
    const std::lock_guard Lock(s.Mutex);
    return HasStream(s) && s.Synth->NoteOff(ch, NoteIndex);
}

bool BassMidi_ProgramChange(std::uint8_t ch, std::uint8_t ProgramNum)
{
    TBassMidiState& s = State();
    const std::lock_guard Lock(s.Mutex);
    return HasStream(s) && s.Synth->ProgramChange(ch, ProgramNum);
}

bool BassMidi_SetReverb()
{
    TBassMidiState& s = State();
    const std::lock_guard Lock(s.Mutex);
    return HasStream(s) && s.Synth->SetReverb(TZvkFluidSynth::ReverbFromWaves(-6.0f, -10.0f, 1000.0f, 0.3f));
}

// Replaces the factor rather than scaling it: 1.0 after a fresh start gives a gain of 0.5 * 1.0 *
// 2.6 = 1.3. A negative value is refused and the old one stays.
bool BassMidi_SetStreamVolume(float Value)
{
    TBassMidiState& s = State();
    const std::lock_guard Lock(s.Mutex);
    if (!HasStream(s) || Value < 0.0f)
        return false;
    s.StreamVolume = Value;
    ApplyGain(s);
    return true;
}

bool BassMidi_SetFontVolume(float Value)
{
    TBassMidiState& s = State();
    const std::lock_guard Lock(s.Mutex);
    // Unlike the stream volume, this also needs a loaded SoundFont.
    if (!HasStream(s) || s.FontHandle == 0 || Value < 0.0f)
        return false;
    s.FontVolume = Value;
    ApplyGain(s);
    return true;
}

void BassMidi_Free()
{
    TBassMidiState& s = State();
    const std::lock_guard Lock(s.Mutex);
    // Destroyed under the mutex, so no send on another thread can be using the synthesiser at that
    // moment.
    s.Synth.reset();
    s.FontHandle = 0;
    s.NoSound = false;
    s.Playing = false;
    s.StreamVolume = 1.0f;
    s.FontVolume = 1.0f;
    s.DllsLoaded = false;
}

bool BassMidi_AudioLost()
{
    TBassMidiState& s = State();
    const std::lock_guard Lock(s.Mutex);
    // Without a driver nothing asks for sound at regular times, so the no-sound device is never
    // reported as lost.
    return HasStream(s) && s.Playing && !s.NoSound && s.Synth->AudioStalled(cAudioStall_ms);
}

// Works only with the no-sound device; with a real one the driver takes the sound, and a second
// reader would steal frames from it.
bool BassMidi_Render(float* AStereo, int AFrames)
{
    TBassMidiState& s = State();
    const std::lock_guard Lock(s.Mutex);
    return HasStream(s) && s.Playing && s.NoSound && s.Synth->Render(AStereo, AFrames);
}

bool BassMidi_ReadSynth(const std::function<void(const TZvkFluidSynth& Synth)>& AProc)
{
    TBassMidiState& s = State();
    const std::lock_guard Lock(s.Mutex);
    if (!HasStream(s))
        return false;
    // AProc runs with the mutex held, so it must not call BassMidi functions that lock, and a long
    // one holds up every send. The reference must not be kept, as BassMidi_Free destroys the
    // object.
    AProc(*s.Synth);
    return true;
}
