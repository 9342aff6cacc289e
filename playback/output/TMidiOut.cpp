/*
 * Drives one MIDI output port and keeps a table of the notes sounding on it. The channel helpers
 * end in PutShortMsg, which normalises the bytes, runs the hooks, sends and updates the table; the
 * ForControl variants take the same path without hooks, and PutLongMsg carries system-exclusive
 * data. SetDevID is the complete way to change device: the old port is silenced and closed, the
 * new one opened, the table cleared, and system mode, total volume and fine tuning are sent again.
 * FLock is recursive because locked methods call one another and the hooks run while it is held.
 */
#include "playback/output/TMidiOut.h"

#include "foundation/ZvkProgramFolders.h"
#include "platform/TMidiOutputPort.h"
#include "playback/MidiGloable.h"
#include "playback/OptionsDef.h"
#include "playback/output/MidiDevList.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace
{

// Result codes of the multimedia functions the device numbers follow.
constexpr std::uint32_t cResultOk = 0;
constexpr std::uint32_t cResultError = 1;
constexpr std::uint32_t cResultBadDeviceId = 2;
constexpr std::uint32_t cResultAllocated = 4;
constexpr std::uint32_t cResultNoDriver = 6;
constexpr std::uint32_t cResultInvalidParam = 11;

// The bytes a short message takes by its status; 0 when it is not a short message.
int ShortMessageLength(std::uint8_t Status)
{
    // A byte below 0x80 is data, so it cannot begin a message.
    if (Status < 0x80)
        return 0;
    switch (Status & 0xF0)
    {
    case 0xC0:
    case 0xD0:
        return 2;
    case 0xF0:
        break;
    default:
        return 3;
    }
    // System messages carry no channel, so the whole byte decides: 0xF2 takes two data bytes, 0xF1
    // and 0xF3 one, 0xF8 none. 0xF0 and 0xF7 frame system-exclusive data, which has to go through
    // PutLongMsg.
    switch (Status)
    {
    case 0xF0:
    case 0xF7:
        return 0;
    case 0xF1:
    case 0xF3:
        return 2;
    case 0xF2:
        return 3;
    default:
        return 1;
    }
}

// A data byte has the high bit clear; a larger value goes out as 127.
std::uint8_t DataByte(std::uint8_t AValue)
{
    return std::min<std::uint8_t>(AValue, 127);
}

} // namespace

TMidiOut::TMidiOut(TMidiPortApi AApi) : FPort(std::make_unique<TMidiOutputPort>(AApi))
{
    // The mode and the volume must be set before SetDevID at the end of the constructor, which
    // sends both to the device.
    FMidiTotalVolume = 127;
    FSystemMode = msmGM;
    FMidiOutStatus.Clear();
    QStringList names;
    QString failure;
    if (FPort->ListPorts(names, failure))
        FDevsNum = int(names.size());
    FCaps = names.mid(0, cMaxRecordedDevices);

    // Stays -1, the MIDI Mapper, when the list file cannot be read; that file is then written from
    // the ports present now.
    int n = -1;
    QString line;
    const QString fileName = _GetMidiOutDevListFileName();
    if (MidiDevList_ReadFirstLine(fileName, line))
        n = MidiDevList_FindDevice(line, FCaps);
    else
        CreateMidiOutDevListFile();
    SetDevID(n);
}

TMidiOut::~TMidiOut()
{
    Close();
}

QString TMidiOut::_GetMidiOutDevListFileName()
{
    return GetDataRootFolder() + QStringLiteral("MidiDev.txt");
}

// Lists the ports again instead of using FCaps, so names past the sixteenth reach the file too.
// The lock covers only the port query, and the file is written after it is released.
bool TMidiOut::CreateMidiOutDevListFile()
{
    QStringList names;
    QString failure;
    {
        std::lock_guard lock(FLock);
        FPort->ListPorts(names, failure);
    }
    return MidiDevList_Write(_GetMidiOutDevListFileName(), names);
}

void TMidiOut::SetDevID(int Value)
{
    OpenDevice(Value);
    {
        std::lock_guard lock(FLock);
        // Close clears the table only when a port was open. Notes counted while the output was
        // closed are dropped here, so that the new device does not inherit them.
        FMidiOutStatus.Clear();
    }
    // Called without FLock, since SetSystemMode sleeps and would otherwise hold up every other
    // sender.
    SetSystemMode(FSystemMode);
}

bool TMidiOut::IsOpen() const
{
    std::lock_guard lock(FLock);
    return FPort->IsOpen();
}

void TMidiOut::OpenDevice(int n)
{
    Close();
    std::uint32_t result = cResultOk;
    bool noDevice = false;
    {
        std::lock_guard lock(FLock);
        DevNameOpened.clear();
        // Keeps the number asked for even when the open fails, so DevID does not tell whether a
        // port is open; IsOpen does.
        FDevID = n;
        QStringList names;
        QString failure;
        if (FDevsNum == 0 || !FPort->ListPorts(names, failure)) {
            noDevice = true;
        } else if (n < -1) {
            result = cResultBadDeviceId;
        } else {
            // The mapper is looked up in the list just read, not in the names kept at creation;
            // other numbers are used as port indexes unchanged.
            const int index = n == -1 ? MidiDevList_FindMapperPort(names) : n;
            if (index < 0)
                noDevice = true;
            else if (!FPort->OpenPort(index, failure))
                result = FPort->LastFailure() == mpfNoDriver ? cResultNoDriver
                         : FPort->LastFailure() == mpfBadPort ? cResultBadDeviceId
                                                              : cResultError;
        }
        LastResult = std::int32_t(result);
    }
    ResetControllers_AllChannel();
    if (n == -1)
        DevNameOpened = QStringLiteral("MIDI Mapper");
    else if (n >= 0 && n < FCaps.size())
        DevNameOpened = FCaps[n];
    MessageForOpenMidiShowed = false;
    // The text is chosen from the local result because the controller messages sent above store
    // their own outcome in LastResult.
    if (noDevice)
        MessageForOpenMidi = QStringLiteral("没有MIDI输出设备！");
    else if (result == cResultOk)
        MessageForOpenMidi.clear();
    else if (result == cResultAllocated)
        MessageForOpenMidi = QStringLiteral("MIDI设备被占用.");
    else if (result == cResultNoDriver)
        MessageForOpenMidi = QStringLiteral("没有MIDI驱动！");
    else
        MessageForOpenMidi = QStringLiteral("MIDI错误(Code=%1).").arg(result);
}

void TMidiOut::Close()
{
    std::lock_guard lock(FLock);
    if (!FPort->IsOpen())
        return;
    // The note-offs must go out while the port is still open, or the receiving device could hold
    // its notes. The table is cleared only afterwards, as it tells which note-offs to send.
    SilenceAllSounding();
    FPort->ClosePort();
    FMidiOutStatus.Clear();
}

int TMidiOut::GetLastResult() const
{
    std::lock_guard lock(FLock);
    return LastResult;
}

QString TMidiOut::LastErrorText() const
{
    std::lock_guard lock(FLock);
    return FPort->LastErrorText();
}

// Expects FLock to be held by the caller. A closed port counts as success, so callers need not
// test for it; a status without a short form is refused with cResultInvalidParam.
std::uint32_t TMidiOut::SendShort(std::uint8_t Status, std::uint8_t Data1, std::uint8_t Data2)
{
    if (!FPort->IsOpen())
        return cResultOk;
    const int length = ShortMessageLength(Status);
    if (length == 0)
        return cResultInvalidParam;
    const std::uint8_t bytes[3] = {Status, DataByte(Data1), DataByte(Data2)};
    return FPort->Send(bytes, std::size_t(length)) ? cResultOk : cResultError;
}

std::uint32_t TMidiOut::SendLong(const std::uint8_t* ABytes, std::size_t ACount)
{
    if (!FPort->IsOpen())
        return cResultOk;
    return FPort->Send(ABytes, ACount) ? cResultOk : cResultError;
}

std::uint32_t TMidiOut::PutShortMsg(std::uint8_t Status, std::uint8_t Data1, std::uint8_t Data2,
                                    TSenderTypeOfPutShortMsg Sender)
{
    std::lock_guard lock(FLock);
    // Metronome messages skip the hooks and the table. Their notes are therefore not counted as
    // sounding, and neither MuteChannel nor Close sends note-offs for them.
    if (Sender == stpsmMetronome) {
        const std::uint32_t result = SendShort(Status, Data1, Data2);
        LastResult = std::int32_t(result);
        return result;
    }
    // Turns a note-on of velocity 0 into a real note-off before the hooks run, so they see one
    // form of release: 93 3C 00 becomes 83 3C 40.
    if ((Status & 0xF0) == 0x90 && Data2 == 0) {
        Status = std::uint8_t(0x80 | (Status & 0x0F));
        Data2 = 64;
    }
    if (FBeforePutShortMsg) {
        bool ignore = false;
        FBeforePutShortMsg(Status, Data1, Data2, ignore, Sender);
        // A dropped message leaves LastResult and the table as they were and does not reach the
        // after-hook.
        if (ignore)
            return cResultOk;
    }
    // The table follows what is sent.
    Data1 = DataByte(Data1);
    Data2 = DataByte(Data2);
    const std::uint32_t result = SendShort(Status, Data1, Data2);
    LastResult = std::int32_t(result);
    FMidiOutStatus.OnMidiMsg(Status, Data1, Data2);
    if (FAfterPutShortMsg)
        FAfterPutShortMsg(Status, Data1, Data2, Sender);
    return result;
}

// Does the work of PutShortMsg without a sender or hooks, so a hook can send through it without
// being called again for its own message.
std::uint32_t TMidiOut::PutShortMsgForControl(std::uint8_t Status, std::uint8_t Data1, std::uint8_t Data2)
{
    std::lock_guard lock(FLock);
    if ((Status & 0xF0) == 0x90 && Data2 == 0) {
        Status = std::uint8_t(0x80 | (Status & 0x0F));
        Data2 = 64;
    }
    Data1 = DataByte(Data1);
    Data2 = DataByte(Data2);
    const std::uint32_t result = SendShort(Status, Data1, Data2);
    LastResult = std::int32_t(result);
    FMidiOutStatus.OnMidiMsg(Status, Data1, Data2);
    return result;
}

void TMidiOut::NoteOn(std::uint8_t ChannelNum, std::uint8_t NoteIndex, std::uint8_t Velocity)
{
    if (ChannelNum > 15 || NoteIndex > 127)
        return;
    PutShortMsg(std::uint8_t(0x90 + ChannelNum), NoteIndex, DataByte(Velocity), stpsmUser);
}

void TMidiOut::NoteOff(std::uint32_t ChannelNum, int NoteIndex)
{
    // Checked on the wide types before the casts below: note -1 would otherwise turn into 255 and
    // go out as key 127.
    if (ChannelNum > 15 || NoteIndex < 0 || NoteIndex > 127)
        return;
    PutShortMsg(std::uint8_t(0x80 + ChannelNum), std::uint8_t(NoteIndex), 64, stpsmUser);
}

void TMidiOut::ChangeProgramNum(std::uint8_t ChannelNum, std::uint8_t ProgramNum)
{
    if (ChannelNum > 15)
        return;
    PutShortMsg(std::uint8_t(0xC0 + ChannelNum), ProgramNum, 0, stpsmUser);
}

void TMidiOut::Controller(std::uint8_t ch, std::uint8_t AController, int value)
{
    if (ch > 15)
        return;
    // Keeps the low eight bits, and PutShortMsg then limits the result to 127: 200 goes out as 127
    // but 300 as 44. Callers should pass 0 to 127.
    PutShortMsg(std::uint8_t(0xB0 + ch), AController, std::uint8_t(value & 0xFF), stpsmUser);
}

void TMidiOut::SetChannelVolume(std::uint8_t ch, std::uint8_t Value)
{
    Controller(ch, 7, Value);
}

void TMidiOut::SetChannelExpression(std::uint8_t ch, std::uint8_t Value)
{
    Controller(ch, 11, Value);
}

void TMidiOut::SetChannelPatch(std::uint8_t ch, const TPatch& Value)
{
    // Both bank bytes go before the program change, because a MIDI device applies a bank selection
    // only at the next program change.
    Controller(ch, 0, Value.Bank_MSB);
    Controller(ch, 32, Value.Bank_LSB);
    ChangeProgramNum(ch, Value.ProgramNum);
}

void TMidiOut::ChannelAllSoundsOff(std::uint8_t ch)
{
    Controller(ch, 120, 0);
}

void TMidiOut::ChannelResetController(std::uint8_t ch)
{
    Controller(ch, 121, 0);
}

void TMidiOut::ResetControllers(std::uint8_t ch)
{
    Controller(ch, 121, 0);
    // Controller 121 leaves channel volume alone under the MIDI recommendation, so the default
    // volume is sent separately.
    ResetChannelVolume(ch);
}

void TMidiOut::ResetControllers_AllChannel()
{
    for (std::uint8_t ch = 0; ch <= 15; ++ch)
        ResetControllers(ch);
}

void TMidiOut::Reset()
{
    // Stops early when closed, because the messages below would otherwise still run the hooks and
    // change the table.
    if (!IsOpen())
        return;
    for (std::uint8_t ch = 0; ch <= 15; ++ch) {
        ResetControllers(ch);
        ChannelAllSoundsOff(ch);
    }
}

void TMidiOut::ResetChannelVolume(std::uint8_t ch)
{
    Controller(ch, 7, OptionsDef_DefaultChannelVolume(ch));
}

void TMidiOut::MuteChannel(std::uint8_t ch)
{
    if (ch > 15)
        return;
    // Held over the whole loop so that no note-on from another thread slips in between the
    // note-offs and the clearing. NoteOff takes the same lock again, which a recursive mutex
    // allows.
    std::lock_guard lock(FLock);
    for (int note = 0; note <= 127; ++note)
        for (int k = FMidiOutStatus.SoundingCount(ch, note); k > 0; --k)
            NoteOff(ch, note);
    // Needed when the before-hook drops or changes a note-off, which leaves its count standing.
    FMidiOutStatus.ClearChannel(ch);
}

void TMidiOut::ChangeChannelVolumeForControl(std::uint8_t ch, std::uint8_t Volume)
{
    if (ch <= 15)
        PutShortMsgForControl(std::uint8_t(0xB0 + ch), 7, Volume);
}

void TMidiOut::ChangeChannelExpressionForControl(std::uint8_t ch, std::uint8_t Expression)
{
    if (ch <= 15)
        PutShortMsgForControl(std::uint8_t(0xB0 + ch), 11, Expression);
}

void TMidiOut::SetUsefulChannelStatus_AllChannel(const TUsefulChannelStatus_AllChannel* APStatus)
{
    if (!APStatus)
        return;
    for (std::uint8_t ch = 0; ch <= 15; ++ch) {
        const TUsefulChannelStatus& s = (*APStatus)[ch];
        SetChannelVolume(ch, s.MainVolume);
        SetChannelPatch(ch, s.Patch);
        SetChannelExpression(ch, s.Expression);
    }
}

// Selects the registered parameter with controllers 101 and 100, then writes its value with 6 and
// 38, each number split into two 7-bit halves. Parameter 1 with value 12288 sends 0, 1, 96 and 0.
// The closing pair of 127s deselects the parameter, so that a later data entry message cannot
// change it by accident.
void TMidiOut::PutRPN(int ch, int ParamNum, int ParamValue)
{
    if (ch < 0 || ch > 15)
        return;
    const auto c = std::uint8_t(ch);
    Controller(c, 101, ParamNum / 128);
    Controller(c, 100, ParamNum % 128);
    Controller(c, 6, ParamValue / 128);
    Controller(c, 38, ParamValue % 128);
    Controller(c, 101, 127);
    Controller(c, 100, 127);
}

void TMidiOut::PutLongMsg(const void* TheSysex, std::uint16_t msgLength)
{
    std::lock_guard lock(FLock);
    if (!FPort->IsOpen() || !TheSysex || msgLength == 0)
        return;
    // The port copies the bytes before Send returns: the buffer is free again at once.
    LastResult = std::int32_t(SendLong(static_cast<const std::uint8_t*>(TheSysex), msgLength));
}

void TMidiOut::PutSysexWithString(const QString& SysexStr)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(std::size_t(SysexStr.size()));
    for (QChar c : SysexStr)
        bytes.push_back(std::uint8_t(c.unicode() & 0xFF));
    // PutLongMsg takes a 16-bit length, so a longer string is cut at 65,535 bytes; a plain cast
    // would turn 65,540 into 4.
    PutLongMsg(bytes.data(), std::uint16_t(std::min<std::size_t>(bytes.size(), 0xFFFF)));
}

// Sends the mode's own reset, if it has one, and then everything this object remembers about the
// device. Modes other than msmWindows and msmGM send no reset but still go through the remaining
// steps. The caller is blocked for at least 50 ms, even when no port is open.
void TMidiOut::SetSystemMode(TMidiSystemMode Value)
{
    FSystemMode = Value;
    if (Value == msmWindows) {
        Reset();
    } else if (Value == msmGM) {
        const QByteArray on = MidiGloable_GMSystemOn();
        PutLongMsg(on.constData(), std::uint16_t(on.size()));
    }
    // Gives the device time to finish its reset; controllers arriving during it could be lost or
    // undone.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ResetControllers_AllChannel();
    SetMidiTotalVolume(FMidiTotalVolume);
    SetTotalFineTune(FTotalFineTune);
}

void TMidiOut::SetMidiTotalVolume(std::uint8_t Value)
{
    // The universal master volume message, addressed to all devices (second 0x7F). The volume's
    // low seven bits stay 0 and Value fills the high seven.
    const std::uint8_t message[8] = {0xF0, 0x7F, 0x7F, 0x04, 0x01, 0x00, DataByte(Value), 0xF7};
    PutLongMsg(message, sizeof message);
    FMidiTotalVolume = Value;
}

void TMidiOut::SetTotalFineTune(int Value)
{
    const int t = std::clamp(Value, -100, 100);
    // Maps cents to the 14-bit tuning value centred on 8192: -100 gives 0, 0 gives 8192 and 50
    // gives 12288. 100 would give 16384, one more than fits, and is held at 16383.
    const int value = std::clamp(int(std::nearbyint(t * 8192.0 / 100.0)) + 8192, 0, 16383);
    for (int ch = 0; ch <= 15; ++ch)
        if (ch != 9)
            PutRPN(ch, 1, value);
    FTotalFineTune = std::int8_t(t);
}

void TMidiOut::SetBeforePutShortMsg(TBeforePutShortMsgProc Value)
{
    // PutShortMsg runs the hooks under this lock, so a hook cannot be replaced while another
    // thread is inside it.
    std::lock_guard lock(FLock);
    FBeforePutShortMsg = std::move(Value);
}

void TMidiOut::SetAfterPutShortMsg(TAfterPutShortMsgProc Value)
{
    std::lock_guard lock(FLock);
    FAfterPutShortMsg = std::move(Value);
}

TMidiOutStatus TMidiOut::MidiOutStatus() const
{
    std::lock_guard lock(FLock);
    return FMidiOutStatus;
}

// Uses SendShort directly, so no hook can drop or alter a note-off. The table is left as it is;
// the caller holds FLock and clears it afterwards.
void TMidiOut::SilenceAllSounding()
{
    for (int ch = 0; ch <= 15; ++ch)
        for (int note = 0; note <= 127; ++note)
            for (int k = FMidiOutStatus.SoundingCount(ch, note); k > 0; --k)
                SendShort(std::uint8_t(0x80 + ch), std::uint8_t(note), 64);
}
