/*
 * Builds a complete format-1 MIDI file in memory, then saves it in one go. WriteMidiFile counts
 * the tracks for the header and appends the track writers' output to the shared FStream. Each
 * track runs from BeginTrack, which leaves room for the length and clears the timing sums, to
 * EndTrack, which fills the length in. The delta methods advance those sums, so they may be called
 * only for an event that is really written.
 */
#include "playback/TMidiWrite.h"

#include "playback/MidiFile.h"
#include "playback/TMidiBuffer.h"

#include <QSaveFile>
#include <QStringEncoder>

#include <algorithm>
#include <cmath>

namespace
{

// The largest delta a file can hold (four bytes of seven bits).
constexpr double cMaxDelta = double(0x0FFFFFFF);

// A half goes to the even tick in the default rounding mode, so 10.5 gives 10; an event earlier
// than its predecessor gets 0.
std::uint32_t RoundedDelta(double ADelta)
{
    return std::uint32_t(std::clamp(std::nearbyint(ADelta), 0.0, cMaxDelta));
}

// The denominator as a power of two; 2 (a quarter) for a value that is none.
std::uint8_t DenominatorPower(int ADenominator)
{
    for (std::uint8_t p = 0; p <= 6; ++p)
        if (ADenominator == (1 << p))
            return p;
    return 2;
}

// Decides both the track count and which channels get a track; a channel with only controllers or
// program changes is left out.
bool HasNoteOn(const std::vector<TMidiEventType>& AList)
{
    return std::any_of(AList.begin(), AList.end(), [](const TMidiEventType& e) { return e.IsNoteOn(); });
}

} // namespace

bool TMidiWrite::WriteMidiFile(const QString& FileName)
{
    if (!MidiBuffer)
        return false;
    _FileName = FileName;
    MidiBuffer->RemoveChannelAfterTouchEvents_AllChannel();
    MidiBuffer->Update();

    FStream.clear();
    const bool WithSysex = !MidiBuffer->TrackEventList.SysexEvent.empty();
    // The header precedes the tracks, so they are counted ahead; these tests must stay the same as
    // those that select the tracks below.
    int Tracks = 1 + (WithSysex ? 1 : 0);
    for (const std::vector<TMidiEventType>& List : MidiBuffer->TrackEventList.ChannelEvent)
        if (HasNoteOn(List))
            ++Tracks;
    WriteHeader(Tracks);
    WriteTempoTrack();
    if (WithSysex)
        WriteSysexTrack();
    for (int ch = 0; ch < 16; ++ch)
        if (HasNoteOn(MidiBuffer->TrackEventList.ChannelEvent[ch]))
            WriteChannelTrack(ch);

    // QSaveFile replaces the target only in commit, so NotSaved may be cleared only after that has
    // succeeded.
    QSaveFile File(FileName);
    if (!File.open(QIODevice::WriteOnly))
        return false;
    if (File.write(FStream) != FStream.size())
    {
        File.cancelWriting();
        return false;
    }
    if (!File.commit())
        return false;
    MidiBuffer->NotSaved = false;
    return true;
}

void TMidiWrite::WriteBigEndian(std::uint32_t AValue, int ABytes)
{
    for (int i = ABytes - 1; i >= 0; --i)
        WriteByte(std::uint8_t(AValue >> (8 * i)));
}

// Seven bits a byte, highest group first, with the top bit set on all but the last. 200 is
// collected as 48 and 01 hex and written as 81 48; the do loop makes 0 a single 00 byte.
void TMidiWrite::WriteVlq(std::uint32_t AValue)
{
    std::uint8_t Bytes[5];
    int n = 0;
    do
    {
        Bytes[n++] = std::uint8_t(AValue & 0x7F);
        AValue >>= 7;
    } while (AValue);
    while (n-- > 0)
        WriteByte(std::uint8_t(Bytes[n] | (n ? 0x80 : 0)));
}

void TMidiWrite::WriteText(std::uint8_t AType, const QString& AText)
{
    QByteArray Bytes;
    if (bUseUtf8)
        Bytes = AText.toUtf8();
    else
    {
        QStringEncoder Encoder("GB18030");
        Bytes = Encoder.isValid() ? QByteArray(Encoder(AText)) : AText.toLatin1();
    }
    WriteByte(0xFF);
    WriteByte(AType);
    WriteVlq(std::uint32_t(Bytes.size()));
    FStream += Bytes;
}

qsizetype TMidiWrite::BeginTrack()
{
    FStream += "MTrk";
    const qsizetype At = FStream.size();
    WriteBigEndian(0, 4);
    ResetTrackSums();
    return At;
}

void TMidiWrite::EndTrack(qsizetype ALengthAt)
{
    WriteVlq(0);
    WriteByte(0xFF);
    WriteByte(0x2F);
    WriteByte(0x00);
    // The four length bytes are not counted: a track without events has length 4, for 00 FF 2F 00.
    const std::uint32_t Length = std::uint32_t(FStream.size() - ALengthAt - 4);
    for (int i = 0; i < 4; ++i)
        FStream[ALengthAt + i] = char(std::uint8_t(Length >> (8 * (3 - i))));
}

void TMidiWrite::ResetTrackSums()
{
    TotalTimeOfWritedEvent_Single = 0.0;
    TotalTimeOfWritedEvent_Int = 0.0;
    TotalUnitsOfWritedEvent_Single = 0.0;
    TotalUnitsOfWritedEvent_Int = 0.0;
}

// Rounds the running total, not each step. Three steps of 10.4 ticks give 10, then 20.8 - 10 =
// 10.8 as 11, then 31.2 - 21 = 10.2 as 10: 31 in all, not 30.
std::uint32_t TMidiWrite::CumulativeDelta(float ATime)
{
    const double Exact =
        MidiBuffer->GetUnitsAtTime(ATime) - MidiBuffer->GetUnitsAtTime(TotalTimeOfWritedEvent_Single);
    TotalUnitsOfWritedEvent_Single += Exact;
    const std::uint32_t Delta = RoundedDelta(TotalUnitsOfWritedEvent_Single - TotalUnitsOfWritedEvent_Int);
    TotalUnitsOfWritedEvent_Int += Delta;
    TotalTimeOfWritedEvent_Single = ATime;
    TotalTimeOfWritedEvent_Int = MidiBuffer->GetTimeAtUnits(TotalUnitsOfWritedEvent_Int);
    return Delta;
}

std::uint32_t TMidiWrite::SingleDelta(float ATime)
{
    const std::uint32_t Delta = RoundedDelta(MidiBuffer->GetUnitsAtTime(ATime) -
                                             MidiBuffer->GetUnitsAtTime(TotalTimeOfWritedEvent_Single));
    TotalTimeOfWritedEvent_Single = ATime;
    return Delta;
}

void TMidiWrite::WriteHeader(int ATrackCount)
{
    FStream += "MThd";
    WriteBigEndian(6, 4);
    WriteBigEndian(1, 2);
    WriteBigEndian(std::uint32_t(ATrackCount), 2);
    WriteBigEndian(std::uint32_t(MidiBuffer->UnitsPerQuarterNote()), 2);
}

void TMidiWrite::WriteMetaEvent(const TMidiEventType& AEvent)
{
    float Tempo = 0.0f;
    TTact Tact;
    int Key = 0;
    if (AEvent.IsTempoChange(Tempo))
    {
        // Returns before a delta is taken, so the next event's delta spans the skipped one; the
        // negated test also catches NaN.
        if (!(Tempo > 0.0f))
            return;
        WriteVlq(CumulativeDelta(AEvent.time));
        WriteByte(0xFF);
        WriteByte(0x51);
        WriteByte(0x03);
        WriteBigEndian(TMidiBuffer::GetTempoDataFromTempo(Tempo), 3);
    }
    else if (AEvent.IsTactChange(Tact))
    {
        WriteVlq(CumulativeDelta(AEvent.time));
        WriteByte(0xFF);
        WriteByte(0x58);
        WriteByte(0x04);
        WriteByte(std::uint8_t(Tact.FenZi));
        WriteByte(DenominatorPower(Tact.FenMu));
        WriteByte(0x18);
        WriteByte(0x08);
    }
    else if (AEvent.IsKeyChange(Key))
    {
        WriteVlq(CumulativeDelta(AEvent.time));
        WriteByte(0xFF);
        WriteByte(0x59);
        WriteByte(0x02);
        // Flats are negative and stored as two's complement, so -3 is written as FD hex.
        WriteByte(std::uint8_t(std::int8_t(SemitoneToKeySignature(KeySignatureToSemitone(Key)))));
        WriteByte(0x00);
    }
}

void TMidiWrite::WriteTempoTrack()
{
    const qsizetype At = BeginTrack();
    WriteVlq(0);
    WriteText(0x03, MidiBuffer->SongTitle);
    WriteVlq(0);
    WriteText(0x02, MidiBuffer->CopyrightInfo);
    for (const TMidiEventType& e : MidiBuffer->TrackEventList.MetaEvent)
        WriteMetaEvent(e);
    EndTrack(At);
}

void TMidiWrite::WriteSysexTrack()
{
    const qsizetype At = BeginTrack();
    for (const TSysexEventType& e : MidiBuffer->TrackEventList.SysexEvent)
    {
        // The data begin with F0; its count byte counts the bytes after it.
        const QByteArray After = e.Data.mid(1, 127);
        if (e.Data.isEmpty())
            continue;
        WriteVlq(SingleDelta(e.time));
        WriteByte(0xF0);
        // The cut at 127 bytes keeps the count within seven bits, so this one byte is a whole
        // variable-length quantity.
        WriteByte(std::uint8_t(After.size()));
        FStream += After;
    }
    EndTrack(At);
}

void TMidiWrite::WriteChannelTrack(int ch)
{
    const qsizetype At = BeginTrack();
    WriteVlq(0);
    WriteText(0x03, QStringLiteral("ZvkTrk%1").arg(ch + 1));
    const double Upq = std::max(1, MidiBuffer->UnitsPerQuarterNote());
    for (const TMidiEventType& e : MidiBuffer->TrackEventList.ChannelEvent[ch])
    {
        const std::uint8_t Status = e.Data[0];
        if (Status < 0x80 || Status > 0xEF)
            continue;
        int NoteCh, Pitch;
        // Lyrics are looked up by position in quarter notes: 720 units at 480 per quarter search
        // at 1.5.
        const TrecLyricItem* Lyric =
            e.IsNoteOn_Detail(NoteCh, Pitch) ? MidiBuffer->LyricArray.FindItem(float(e.Units / Upq), ch) : nullptr;
        // The delta goes to whichever event comes first: a lyric takes it, and its note-on follows
        // at the same tick with delta 0.
        WriteVlq(CumulativeDelta(e.time));
        if (Lyric && !Lyric->Text.isEmpty())
        {
            WriteText(0x05, Lyric->Text);
            WriteVlq(0);
        }
        WriteByte(Status);
        WriteByte(e.Data[1]);
        const int Kind = Status & 0xF0;
        // Program change and channel pressure carry one data byte; a second one would be read as
        // the next event's delta.
        if (Kind != 0xC0 && Kind != 0xD0)
            WriteByte(e.Data[2]);
    }
    EndTrack(At);
}
