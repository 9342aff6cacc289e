/*
 * Drives one FluidSynth synthesiser through its life: settings first, then the synthesiser over
 * them, then either an audio driver that pulls sound on its own thread or rendering on demand by
 * the owner. Both paths end in the same peak limiter, so they exclude each other. Notes and
 * controllers arrive as single calls or as raw bytes that are split up and sent through those same
 * calls. The driver's thread reports back through two atomics, the time of its last call and a
 * failure flag, from which a stall is judged. Teardown runs in the reverse order of creation.
 */
#include "platform/TZvkFluidSynth.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <fluidsynth.h>
#include <jack/jack.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <mutex>

extern "C" {
#include <alsa/error.h>
}

namespace
{

// Off by default: QT_LOGGING_RULES="soverse.fluidsynth*=true" shows them.
Q_LOGGING_CATEGORY(lcFluidSynth, "soverse.fluidsynth", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcJack, "soverse.jack", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcAlsa, "soverse.alsa", QtCriticalMsg)

void RouteFluidLog(int ALevel, const char* AMessage, void*)
{
    // Panics and errors go out as Qt warnings, still below the category's critical threshold, so
    // they too stay hidden until the category is enabled. The text is passed through "%s" because
    // a percent sign in it must not be read as a format.
    switch (ALevel)
    {
    case FLUID_PANIC:
    case FLUID_ERR:
        qCWarning(lcFluidSynth, "%s", AMessage);
        break;
    case FLUID_WARN:
        qCInfo(lcFluidSynth, "%s", AMessage);
        break;
    default:
        qCDebug(lcFluidSynth, "%s", AMessage);
        break;
    }
}

void RouteJackLog(const char* AMessage) { qCDebug(lcJack, "%s", AMessage); }

void RouteAlsaLog(const char* AFile, int ALine, const char* AFunction, int AErr, const char* AFormat, va_list AArgs)
{
    // A message of more than 511 characters is cut; vsnprintf still ends it with a zero.
    char Message[512];
    std::vsnprintf(Message, sizeof(Message), AFormat, AArgs);
    qCDebug(lcAlsa, "%s:%d (%s) %s (%d)", AFile, ALine, AFunction, Message, AErr);
}

// Before FluidSynth says anything.
void RouteFluidLogOnce()
{
    // FluidSynth's log functions belong to the process, not to a synthesiser, so one installation
    // serves every instance, even when several are constructed at once on different threads.
    static std::once_flag Once;
    std::call_once(Once, [] {
        for (int Level = FLUID_PANIC; Level <= FLUID_DBG; ++Level)
            fluid_set_log_function(Level, RouteFluidLog, nullptr);
    });
}

// A RIFF file of a SoundFont ("sfbk") or a DLS collection ("DLS "). Other files never reach
// FluidSynth's loaders, whose DLS reader complains on the console about them.
bool IsSoundFontOrDLS(const QString& AFileName)
{
    QFile f(AFileName);
    if (AFileName.isEmpty() || !f.open(QIODevice::ReadOnly))
        return false;
    // The twelve bytes are "RIFF", a four-byte length that is not looked at, and the form type. A
    // WAV file also starts with "RIFF" but ends these bytes with "WAVE", so it is refused; a file
    // shorter than twelve bytes is refused by the size test.
    const QByteArray Head = f.read(12);
    return Head.size() == 12 && Head.startsWith("RIFF") && (Head.endsWith("sfbk") || Head.endsWith("DLS "));
}

bool ValidChannel(int ACh) { return ACh >= 0 && ACh < 16; }
bool ValidData(int AValue) { return AValue >= 0 && AValue < 128; }

std::int64_t SteadyNow_ms()
{
    // The steady clock never jumps when the system time is set, so such a change cannot look like
    // a stalled driver.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

TZvkFluidSynth::TZvkFluidSynth() { RouteFluidLogOnce(); }

TZvkFluidSynth::~TZvkFluidSynth() { Destroy(); }

bool TZvkFluidSynth::CreateSettings(double ASampleRate, int APeriodSize, int APeriodCount)
{
    // Existing settings are never replaced, since a synthesiser or driver may be using them;
    // Destroy comes first.
    if (FSettings)
        return false;
    fluid_settings_t* Settings = new_fluid_settings();
    if (!Settings)
        return false;
    // The values go into a local object that becomes FSettings only after all five are accepted,
    // so a refusal leaves the instance as it was and creation can be tried again.
    const bool Ok = fluid_settings_setnum(Settings, "synth.sample-rate", ASampleRate) == FLUID_OK &&
                    fluid_settings_setint(Settings, "synth.midi-channels", 16) == FLUID_OK &&
                    fluid_settings_setint(Settings, "synth.lock-memory", 0) == FLUID_OK &&
                    fluid_settings_setint(Settings, "audio.period-size", APeriodSize) == FLUID_OK &&
                    fluid_settings_setint(Settings, "audio.periods", APeriodCount) == FLUID_OK;
    if (!Ok)
    {
        delete_fluid_settings(Settings);
        return false;
    }
    // How the drivers name us, and JACK's ports connected to the speakers; a driver built
    // without its setting ignores it.
    fluid_settings_setstr(Settings, "audio.pulseaudio.media-role", "music");
    fluid_settings_setstr(Settings, "audio.jack.id", "SoVerse");
    fluid_settings_setint(Settings, "audio.jack.autoconnect", 1);
    FSettings = Settings;
    // The limiter is built anew because it depends on the sample rate; it has to match the rate
    // the synthesiser will be created with.
    FLimiter = TZvkPeakLimiter(ASampleRate);
    return true;
}

bool TZvkFluidSynth::CreateSynth()
{
    if (!FSettings || FSynth)
        return false;
    FSynth = new_fluid_synth(FSettings);
    return FSynth != nullptr;
}

void TZvkFluidSynth::Destroy()
{
    // The driver's thread calls into the synthesiser, and the synthesiser was built on the
    // settings, so each goes before what it depends on. The pointers are cleared, which makes a
    // second call harmless and lets CreateSettings start afresh.
    StopAudio();
    if (FSynth)
        delete_fluid_synth(FSynth);
    FSynth = nullptr;
    if (FSettings)
        delete_fluid_settings(FSettings);
    FSettings = nullptr;
}

double TZvkFluidSynth::SampleRate() const
{
    // Read back from the settings rather than from a copy of our own; 0 means there are no
    // settings.
    double Rate = 0.0;
    if (FSettings)
        fluid_settings_getnum(FSettings, "synth.sample-rate", &Rate);
    return Rate;
}

int TZvkFluidSynth::PeriodSize() const
{
    int Value = 0;
    if (FSettings)
        fluid_settings_getint(FSettings, "audio.period-size", &Value);
    return Value;
}

int TZvkFluidSynth::PeriodCount() const
{
    int Value = 0;
    if (FSettings)
        fluid_settings_getint(FSettings, "audio.periods", &Value);
    return Value;
}

bool TZvkFluidSynth::SetPeriods(int APeriodSize, int APeriodCount)
{
    if (!FSettings)
        return false;
    // The old pair is kept so that a refusal of either value restores both. If the size is
    // accepted but the count refused, the size would otherwise stay changed.
    const int OldSize = PeriodSize(), OldCount = PeriodCount();
    if (fluid_settings_setint(FSettings, "audio.period-size", APeriodSize) != FLUID_OK ||
        fluid_settings_setint(FSettings, "audio.periods", APeriodCount) != FLUID_OK)
    {
        fluid_settings_setint(FSettings, "audio.period-size", OldSize);
        fluid_settings_setint(FSettings, "audio.periods", OldCount);
        return false;
    }
    if (!FDriver)
        return true;
    // A driver reads its periods when it is created, so a running one has to be replaced.
    // StartAudio walks the whole list again, so another driver may take over; if none opens, the
    // new periods stay set and audio is stopped.
    StopAudio();
    return StartAudio();
}

int TZvkFluidSynth::LoadSoundFont(const QString& AFileName, bool AResetPrograms)
{
    if (!FSynth || !IsSoundFontOrDLS(AFileName))
        return -1;
    // FluidSynth takes a file name as bytes, so the name is encoded the way Qt encodes it for the
    // file system.
    const QByteArray Name = QFile::encodeName(AFileName);
    const int Id = fluid_synth_sfload(FSynth, Name.constData(), AResetPrograms ? 1 : 0);
    return Id == FLUID_FAILED ? -1 : Id;
}

bool TZvkFluidSynth::UnloadSoundFont(int AFontId, bool AResetPrograms)
{
    return FSynth && fluid_synth_sfunload(FSynth, AFontId, AResetPrograms ? 1 : 0) == FLUID_OK;
}

bool TZvkFluidSynth::ResetPrograms() { return FSynth && fluid_synth_program_reset(FSynth) == FLUID_OK; }

QVector<TZvkFluidSynth::TPreset> TZvkFluidSynth::Presets(int AFontId) const
{
    QVector<TPreset> Result;
    fluid_sfont_t* Font = FSynth ? fluid_synth_get_sfont_by_id(FSynth, AFontId) : nullptr;
    if (!Font)
        return Result;
    // The position of the iteration is held by the font, not by the caller, so two walks over the
    // same font must not overlap.
    fluid_sfont_iteration_start(Font);
    while (fluid_preset_t* Preset = fluid_sfont_iteration_next(Font))
        Result.append({fluid_preset_get_banknum(Preset), fluid_preset_get_num(Preset),
                       QString::fromUtf8(fluid_preset_get_name(Preset))});
    return Result;
}

bool TZvkFluidSynth::StartAudio()
{
    if (!FSynth)
        return false;
    if (FDriver)
        return true;
    static const char* const Drivers[] = {"pulseaudio", "alsa", "jack"};
    for (const char* Driver : Drivers)
    {
        // The server is probed first so that JACK is passed over when none runs, and opening the
        // driver never has to start one.
        if (qstrcmp(Driver, "jack") == 0 && !JackServerRunning())
            continue;
        // A driver FluidSynth was built without is refused here.
        if (fluid_settings_setstr(FSettings, "audio.driver", Driver) != FLUID_OK)
            continue;
        // These must be set before the driver exists, because its thread may call back before the
        // constructor function returns. A fresh time gives the new driver its full stall
        // allowance, and a failure of the previous driver is forgotten.
        FLimiter.Reset();
        FRenderFailed = false;
        FLastCallback_ms = SteadyNow_ms();
        // ALSA's own complaints (no sound card) go to our log, on this thread only.
        const snd_local_error_handler_t OldAlsa = snd_lib_error_set_local(RouteAlsaLog);
        FDriver = new_fluid_audio_driver2(FSettings, &TZvkFluidSynth::DriverCallback, this);
        snd_lib_error_set_local(OldAlsa);
        if (FDriver)
        {
            FDriverName = QString::fromLatin1(Driver);
            return true;
        }
    }
    return false;
}

void TZvkFluidSynth::StopAudio()
{
    // Deleting the driver ends its callbacks, so only after that can this thread reset the limiter
    // without racing DriverCallback.
    if (FDriver)
        delete_fluid_audio_driver(FDriver);
    FDriver = nullptr;
    FDriverName.clear();
    FLimiter.Reset();
}

int TZvkFluidSynth::DriverCallback(void* AData, int ALength, int AFxCount, float* AFx[], int AOutCount, float* AOut[])
{
    auto* Self = static_cast<TZvkFluidSynth*>(AData);
    // Stamped before rendering, so even a call whose rendering fails shows that the driver is
    // still asking.
    Self->FLastCallback_ms = SteadyNow_ms();
    int Result = FLUID_FAILED;
    if (AFxCount == 0 && AOutCount >= 2)
    {
        // No effect buffers of the driver's own: reverb and chorus are mixed into the output.
        float* Fx[4] = {AOut[0], AOut[1], AOut[0], AOut[1]};
        // The four effect buffers are reverb left and right, then chorus left and right; pointing
        // them at the two outputs makes FluidSynth add both effects to the dry sound.
        Result = fluid_synth_process(Self->FSynth, ALength, 4, Fx, AOutCount, AOut);
    }
    else
        Result = fluid_synth_process(Self->FSynth, ALength, AFxCount, AFx, AOutCount, AOut);
    // The flag stays up until StartAudio clears it, so one failed render is enough for
    // AudioStalled to report. The limiter works on a pair of channels and is left out when there
    // are fewer than two.
    if (Result != FLUID_OK)
        Self->FRenderFailed = true;
    else if (AOutCount >= 2)
        Self->FLimiter.Process(AOut[0], AOut[1], ALength);
    return Result;
}

bool TZvkFluidSynth::AudioStalled(int AStall_ms) const
{
    // With AStall_ms at 2000, a last call 2000 ms ago still counts as running and one 2001 ms ago
    // as stalled. Without a driver the answer is false, so a stopped output is not taken for a
    // broken one.
    return FDriver && (FRenderFailed || SteadyNow_ms() - FLastCallback_ms > AStall_ms);
}

bool TZvkFluidSynth::Render(float* AStereo, int AFrames)
{
    // Refused while a driver runs, since both would advance the same synthesiser and limiter and
    // each would lose part of the sound.
    if (!FSynth || FDriver || !AStereo || AFrames < 0)
        return false;
    // Left starts at offset 0 and right at 1, both stepping by 2, so frame k lands in elements 2k
    // and 2k + 1. AStereo must have room for twice AFrames floats.
    if (fluid_synth_write_float(FSynth, AFrames, AStereo, 0, 2, AStereo, 1, 2) != FLUID_OK)
        return false;
    FLimiter.Process(AStereo, AFrames);
    return true;
}

int TZvkFluidSynth::SendMidiBytes(const std::uint8_t* AData, int ACount)
{
    if (!FSynth || !AData)
        return 0;
    int Processed = 0;
    // The last status byte, kept for running status; 0 means none yet. For example 90 3C 64 3E 64
    // gives two note-ons on channel 0, keys 60 and 62 at velocity 100, and returns 2.
    std::uint8_t Status = 0;
    int i = 0;
    while (i < ACount)
    {
        const std::uint8_t b = AData[i];
        // A system byte ends the parse: whatever follows it in the buffer is not processed, but
        // messages already sent stay counted.
        if (b >= 0xF0)
            break;
        if (b >= 0x80)
        {
            Status = b;
            ++i;
            continue;
        }
        // Data bytes before the first status byte belong to no known message and are skipped one
        // at a time.
        if (Status == 0)
        {
            ++i;
            continue;
        }
        const int Kind = Status & 0xF0, Ch = Status & 0x0F;
        // Program change and channel pressure carry one data byte, the other channel messages two.
        // A message cut short by the end of the buffer or by a new status byte stops the parse.
        const int Need = Kind == 0xC0 || Kind == 0xD0 ? 1 : 2;
        if (i + Need > ACount || (Need == 2 && AData[i + 1] >= 0x80))
            break;
        const int d1 = AData[i], d2 = Need == 2 ? AData[i + 1] : 0;
        bool Ok = false;
        switch (Kind)
        {
        case 0x80: Ok = NoteOff(Ch, d1); break;
        case 0x90: Ok = NoteOn(Ch, d1, d2); break;
        case 0xA0: Ok = KeyPressure(Ch, d1, d2); break;
        case 0xB0: Ok = ControlChange(Ch, d1, d2); break;
        case 0xC0: Ok = ProgramChange(Ch, d1); break;
        case 0xD0: Ok = ChannelPressure(Ch, d1); break;
        // The low seven bits come first: 00 40 gives 0 | (64 << 7) = 8192, the centre.
        case 0xE0: Ok = PitchBend(Ch, d1 | (d2 << 7)); break;
        default: break;
        }
        // Counted only when the call took the message; its data bytes are consumed either way,
        // which keeps the parse in step.
        if (Ok)
            ++Processed;
        i += Need;
    }
    return Processed;
}

bool TZvkFluidSynth::NoteOn(int ACh, int AKey, int AVelocity)
{
    if (!FSynth || !ValidChannel(ACh) || !ValidData(AKey) || !ValidData(AVelocity))
        return false;
    // FluidSynth fails a note-on on a channel without a preset and a release that finds no
    // voice; the message was still taken.
    fluid_synth_noteon(FSynth, ACh, AKey, AVelocity);
    return true;
}

bool TZvkFluidSynth::NoteOff(int ACh, int AKey)
{
    if (!FSynth || !ValidChannel(ACh) || !ValidData(AKey))
        return false;
    // The result is dropped as in NoteOn: a release for a key that no longer sounds still counts
    // as taken.
    fluid_synth_noteoff(FSynth, ACh, AKey);
    return true;
}

bool TZvkFluidSynth::ControlChange(int ACh, int AController, int AValue)
{
    return FSynth && ValidChannel(ACh) && ValidData(AController) && ValidData(AValue) &&
           fluid_synth_cc(FSynth, ACh, AController, AValue) == FLUID_OK;
}

bool TZvkFluidSynth::ProgramChange(int ACh, int AProgram)
{
    if (!FSynth || !ValidChannel(ACh) || !ValidData(AProgram))
        return false;
    // A program the fonts lack leaves the channel silent; the change is still taken.
    fluid_synth_program_change(FSynth, ACh, AProgram);
    return true;
}

bool TZvkFluidSynth::ChannelPressure(int ACh, int AValue)
{
    return FSynth && ValidChannel(ACh) && ValidData(AValue) &&
           fluid_synth_channel_pressure(FSynth, ACh, AValue) == FLUID_OK;
}

bool TZvkFluidSynth::KeyPressure(int ACh, int AKey, int AValue)
{
    return FSynth && ValidChannel(ACh) && ValidData(AKey) && ValidData(AValue) &&
           fluid_synth_key_pressure(FSynth, ACh, AKey, AValue) == FLUID_OK;
}

bool TZvkFluidSynth::PitchBend(int ACh, int AValue)
{
    return FSynth && ValidChannel(ACh) && AValue >= 0 && AValue < 16384 &&
           fluid_synth_pitch_bend(FSynth, ACh, AValue) == FLUID_OK;
}

bool TZvkFluidSynth::GetProgram(int ACh, int& ABank, int& AProgram) const
{
    // Read into locals, so the caller's variables keep their values when the call returns false.
    int FontId = 0, Bank = 0, Program = 0;
    if (!FSynth || !ValidChannel(ACh) ||
        fluid_synth_get_program(FSynth, ACh, &FontId, &Bank, &Program) != FLUID_OK)
        return false;
    ABank = Bank;
    AProgram = Program;
    return true;
}

int TZvkFluidSynth::Controller(int ACh, int AController) const
{
    int Value = -1;
    if (!FSynth || !ValidChannel(ACh) || !ValidData(AController) ||
        fluid_synth_get_cc(FSynth, ACh, AController, &Value) != FLUID_OK)
        return -1;
    return Value;
}

int TZvkFluidSynth::ActiveVoiceCount() const { return FSynth ? fluid_synth_get_active_voice_count(FSynth) : 0; }

bool TZvkFluidSynth::SetReverb(const TReverb& AReverb)
{
    // Group -1 addresses every effects group. The chain stops at the first refusal, and the values
    // set before it remain.
    return FSynth && fluid_synth_set_reverb_group_roomsize(FSynth, -1, AReverb.RoomSize) == FLUID_OK &&
           fluid_synth_set_reverb_group_damp(FSynth, -1, AReverb.Damping) == FLUID_OK &&
           fluid_synth_set_reverb_group_width(FSynth, -1, AReverb.Width) == FLUID_OK &&
           fluid_synth_set_reverb_group_level(FSynth, -1, AReverb.Level) == FLUID_OK;
}

TZvkFluidSynth::TReverb TZvkFluidSynth::Reverb() const
{
    TReverb r;
    if (FSynth)
    {
        // Group 0 speaks for all, because SetReverb gives every group the same values. Without a
        // synthesiser the result is all zeros.
        fluid_synth_get_reverb_group_roomsize(FSynth, 0, &r.RoomSize);
        fluid_synth_get_reverb_group_damp(FSynth, 0, &r.Damping);
        fluid_synth_get_reverb_group_width(FSynth, 0, &r.Width);
        fluid_synth_get_reverb_group_level(FSynth, 0, &r.Level);
    }
    return r;
}

TZvkFluidSynth::TReverb TZvkFluidSynth::ReverbFromWaves(float AInGain_dB, float AReverbMix_dB, float AReverbTime_ms,
                                                        float AHighFreqRTRatio)
{
    TReverb r;
    // Decibels add and become a linear factor: 0 dB in-gain with a -6 dB mix gives 10^(-0.3),
    // about 0.5. A time of 1500 ms gives room size 0.5, and a high-frequency ratio of 0.25 gives
    // damping 0.75. Anything beyond the range is clamped.
    r.Level = std::clamp(std::pow(10.0, (double(AInGain_dB) + double(AReverbMix_dB)) / 20.0), 0.0, 1.0);
    r.RoomSize = std::clamp(double(AReverbTime_ms) / 3000.0, 0.0, 1.0);
    r.Damping = std::clamp(1.0 - double(AHighFreqRTRatio), 0.0, 1.0);
    // FluidSynth's own stereo width.
    r.Width = 0.5;
    return r;
}

void TZvkFluidSynth::SetGain(float AGain)
{
    if (FSynth)
        fluid_synth_set_gain(FSynth, std::clamp(AGain, 0.0f, 10.0f));
}

float TZvkFluidSynth::Gain() const { return FSynth ? fluid_synth_get_gain(FSynth) : 0.0f; }

bool TZvkFluidSynth::VersionSupported(int AMajor, int AMinor)
{
    // 2.2 and 2.4 pass; 2.1 and 3.0 do not.
    return AMajor == cLeastMajor && AMinor >= cLeastMinor;
}

bool TZvkFluidSynth::LibraryVersionMatches()
{
    int Major = 0, Minor = 0, Micro = 0;
    fluid_version(&Major, &Minor, &Micro);
    return VersionSupported(Major, Minor);
}

QString TZvkFluidSynth::FindGMSoundFont()
{
    static const char* const Names[] = {"sounds/sf2/FluidR3_GM.sf2", "sounds/sf2/default-GM.sf2",
                                        "soundfonts/FluidR3_GM.sf2", "soundfonts/default.sf2",
                                        "sounds/sf3/default-GM.sf3", "sounds/sf3/FluidR3_GM.sf3"};
    QStringList Folders = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    if (!Folders.contains(QStringLiteral("/usr/share")))
        Folders << QStringLiteral("/usr/share");
    // Names form the outer loop, so a preferred font in a later folder wins over a less preferred
    // one in the first folder.
    for (const char* Name : Names)
        for (const QString& Folder : Folders)
        {
            const QFileInfo File(Folder + QLatin1Char('/') + QLatin1String(Name));
            if (File.isFile() && File.isReadable() &&
                fluid_is_soundfont(QFile::encodeName(File.absoluteFilePath()).constData()))
                return File.absoluteFilePath();
        }
    return QString();
}

bool TZvkFluidSynth::JackServerRunning()
{
    // JACK's own messages ("cannot connect...") go to our log while we ask.
    void (*OldError)(const char*) = jack_error_callback;
    // The two callbacks are global to the JACK library, so they are saved here and put back at the
    // end, after the probe's close has had its chance to log.
    void (*OldInfo)(const char*) = jack_info_callback;
    jack_set_error_function(RouteJackLog);
    jack_set_info_function(RouteJackLog);
    jack_status_t Status{};
    // Opening a client is the test itself: with JackNoStartServer it succeeds only if a server is
    // already there. The client is closed at once and serves no sound.
    jack_client_t* Client = jack_client_open("soverse-probe", JackNoStartServer, &Status);
    if (Client)
        jack_client_close(Client);
    jack_set_error_function(OldError);
    jack_set_info_function(OldInfo);
    return Client != nullptr;
}
