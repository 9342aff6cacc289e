/*
 * Forwards the engine's channel and note commands to a MIDI device object that exists only between
 * a successful Open and the next Close or Open. Every command first tests that object, so a call
 * made while nothing is open does nothing. Channel numbers are checked as 0 to 15 before they are
 * cast to narrower or unsigned types, since a bare cast to a byte would turn 256 into channel 0.
 */
#include "playback/output/TZvk4SoundOutput_MidiOut.h"

#include "platform/TMidiOutputPort.h"
#include "playback/output/TMidiOut.h"

#include <algorithm>

namespace
{

bool ValidChannel(int ACh)
{
    return ACh >= 0 && ACh <= 15;
}

// Limits first and casts second: 200 becomes 127 and -5 becomes 0.
std::uint8_t Clamp7(int AValue)
{
    return std::uint8_t(std::clamp(AValue, 0, 127));
}

} // namespace

TZvk4SoundOutput_MidiOut::TZvk4SoundOutput_MidiOut(TMidiPortApi AApi) : FApi(AApi)
{
}

// Defined here, where TMidiOut is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
TZvk4SoundOutput_MidiOut::~TZvk4SoundOutput_MidiOut() = default;

QStringList TZvk4SoundOutput_MidiOut::GetAllMidioutDeviceList(TMidiPortApi AApi)
{
    TMidiOutputPort port(AApi);
    QStringList names;
    QString failure;
    // A list that fails part way holds what came before.
    port.ListPorts(names, failure);
    // The placeholder line keeps the list from being empty, so a count of one does not prove that
    // a port exists.
    if (names.isEmpty())
        names.append(QStringLiteral("没有找到MIDI输出设备."));
    return names;
}

bool TZvk4SoundOutput_MidiOut::Open(QString& AFailureText)
{
    // Frees the old device object first; the assignment below alone would build the new one while
    // the old one still existed.
    FMidiOut.reset();
    FMidiOut = std::make_unique<TMidiOut>(FApi);
    FDeviceNameOpened = FMidiOut->DevNameOpened;
    if (FMidiOut->MessageForOpenMidi.isEmpty()) {
        FMidiOut->SetSystemMode(msmWindows);
        return true;
    }
    AFailureText = FMidiOut->MessageForOpenMidi;
    FMidiOut.reset();
    return false;
}

void TZvk4SoundOutput_MidiOut::Close()
{
    FMidiOut.reset();
}

void TZvk4SoundOutput_MidiOut::NoteOn(int ACh, int ANote, int AVelocity)
{
    // A note out of range is dropped, while a velocity out of range is limited and still sent.
    if (FMidiOut && ValidChannel(ACh) && ANote >= 0 && ANote <= 127)
        FMidiOut->NoteOn(std::uint8_t(ACh), std::uint8_t(ANote), Clamp7(AVelocity));
}

void TZvk4SoundOutput_MidiOut::NoteOff(int ACh, int ANote)
{
    if (FMidiOut && ValidChannel(ACh))
        FMidiOut->NoteOff(std::uint32_t(ACh), ANote);
}

void TZvk4SoundOutput_MidiOut::ChangeProgram(int ACh, int AProgram)
{
    if (FMidiOut && ValidChannel(ACh) && AProgram >= 0 && AProgram <= 127)
        FMidiOut->ChangeProgramNum(std::uint8_t(ACh), std::uint8_t(AProgram));
}

void TZvk4SoundOutput_MidiOut::MuteChannel(int ACh)
{
    if (!FMidiOut || !ValidChannel(ACh))
        return;
    FMidiOut->MuteChannel(std::uint8_t(ACh));
    FMidiOut->ResetControllers(std::uint8_t(ACh));
}

void TZvk4SoundOutput_MidiOut::SilenceChannelForPlay(int ACh)
{
    if (!FMidiOut || !ValidChannel(ACh))
        return;
    FMidiOut->ChannelAllSoundsOff(std::uint8_t(ACh));
    FMidiOut->ChannelResetController(std::uint8_t(ACh));
}

void TZvk4SoundOutput_MidiOut::InitChannelVolume(int ACh)
{
    if (!FMidiOut || !ValidChannel(ACh))
        return;
    FMidiOut->ChangeChannelVolumeForControl(std::uint8_t(ACh), 100);
    FMidiOut->ChangeChannelExpressionForControl(std::uint8_t(ACh), 127);
}

void TZvk4SoundOutput_MidiOut::SendShortMsg(std::uint8_t AStatus, std::uint8_t AData1, std::uint8_t AData2)
{
    if (FMidiOut)
        FMidiOut->PutShortMsg(AStatus, AData1, AData2, stpsmPlayer);
}

void TZvk4SoundOutput_MidiOut::SetChannelStates(const TUsefulChannelStatus_AllChannel& AStates)
{
    if (FMidiOut)
        FMidiOut->SetUsefulChannelStatus_AllChannel(&AStates);
}
