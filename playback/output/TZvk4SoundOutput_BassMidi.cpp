/*
 * Passes note, program, volume and raw short messages from the output interface on to the
 * BassMidi_* free functions, which drive the program's one SoundFont synthesiser. The object
 * itself keeps just an opened flag, the device name and the choice of playing without a sound
 * device. Open starts the synthesiser and Close frees it. Calls that take a channel number drop
 * values out of MIDI range before narrowing them to bytes.
 */
#include "playback/output/TZvk4SoundOutput_BassMidi.h"

#include "foundation/ZvkProgramFolders.h"
#include "playback/output/MyUtilsBassMidi.h"

#include <QFileInfo>

namespace
{

// The default sound output, or none.
constexpr int cDeviceDefault = -1;
constexpr int cDeviceNoSound = 0;
// From the built-in banks.
constexpr int cSourceResource = 1;

bool ValidChannel(int ACh) { return ACh >= 0 && ACh < 16; }
bool ValidData(int AValue) { return AValue >= 0 && AValue < 128; }

} // namespace

TZvk4SoundOutput_BassMidi::TZvk4SoundOutput_BassMidi(bool ANoAudioDriver)
    : FNoAudioDriver(ANoAudioDriver)
{
}

TZvk4SoundOutput_BassMidi::~TZvk4SoundOutput_BassMidi()
{
    if (FOpened)
        Close();
}

bool TZvk4SoundOutput_BassMidi::Open(QString& AFailureText)
{
    FDeviceNameOpened = QStringLiteral("BassMidi");
    // Set before the start is tried, so the destructor also calls BassMidi_Free after a failed
    // BassMidi_Init.
    FOpened = true;
    // The folder is set ahead of BassMidi_Init and ends in a slash: a library at /a/b/x.so gives
    // /a/b/.
    BassMidi_SetDllFolder(QFileInfo(GetBassDllFile()).path() + QLatin1Char('/'));
    return BassMidi_Init(FNoAudioDriver ? cDeviceNoSound : cDeviceDefault, cSourceResource, GetSoundFontFile(),
                         AFailureText, QStringLiteral("Sf2_Basic"));
}

void TZvk4SoundOutput_BassMidi::Close()
{
    BassMidi_Free();
    FOpened = false;
}

QString TZvk4SoundOutput_BassMidi::DeviceNameOpened() const { return FDeviceNameOpened; }

void TZvk4SoundOutput_BassMidi::NoteOn(int ACh, int ANote, int AVelocity)
{
    // A velocity above 127 is clamped rather than dropped; without that, 256 would narrow to 0.
    // Zero is passed on.
    if (ValidChannel(ACh) && ValidData(ANote) && AVelocity >= 0)
        BassMidi_NoteOn(std::uint8_t(ACh), std::uint8_t(ANote), std::uint8_t(AVelocity > 127 ? 127 : AVelocity));
}

void TZvk4SoundOutput_BassMidi::NoteOff(int ACh, int ANote)
{
    if (ValidChannel(ACh) && ValidData(ANote))
        BassMidi_NoteOff(std::uint8_t(ACh), std::uint8_t(ANote));
}

void TZvk4SoundOutput_BassMidi::ChangeProgram(int ACh, int AProgram)
{
    if (ValidChannel(ACh) && ValidData(AProgram))
        BassMidi_ProgramChange(std::uint8_t(ACh), std::uint8_t(AProgram));
}

void TZvk4SoundOutput_BassMidi::MuteChannel(int ACh)
{
    if (!ValidChannel(ACh))
        return;
    BassMidi_AllNotesOff(std::uint8_t(ACh));
    BassMidi_ResetControllers(std::uint8_t(ACh));
}

void TZvk4SoundOutput_BassMidi::SilenceChannelForPlay(int ACh) { MuteChannel(ACh); }

void TZvk4SoundOutput_BassMidi::InitChannelVolume(int ACh)
{
    if (!ValidChannel(ACh))
        return;
    BassMidi_SetVolume(std::uint8_t(ACh), 100);
    BassMidi_SetExpression(std::uint8_t(ACh), 127);
}

void TZvk4SoundOutput_BassMidi::SendShortMsg(std::uint8_t AStatus, std::uint8_t AData1, std::uint8_t AData2)
{
    BassMidi_SendShortMsg(AStatus, AData1, AData2);
}

void TZvk4SoundOutput_BassMidi::SetChannelStates(const TUsefulChannelStatus_AllChannel& AStates)
{
    // Just the program number of each patch is sent; the rest of the patch is not used here.
    for (std::uint8_t ch = 0; ch < 16; ++ch)
    {
        BassMidi_SetVolume(ch, AStates[ch].MainVolume);
        BassMidi_SetExpression(ch, AStates[ch].Expression);
        BassMidi_ProgramChange(ch, AStates[ch].Patch.ProgramNum);
    }
}

// False before Open and after Close, without asking the synthesiser.
bool TZvk4SoundOutput_BassMidi::AudioLost() const { return FOpened && BassMidi_AudioLost(); }

bool TZvk4SoundOutput_BassMidi::RenderFrames(float* AStereo, int AFrames) { return BassMidi_Render(AStereo, AFrames); }
