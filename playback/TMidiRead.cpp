/*
 * Parses a standard MIDI file held in memory and fills MidiBuffer with its events and texts.
 * ReadMidiFile clears old results, checks the header, optionally walks the tracks once just to
 * gather text for choosing an encoding, then walks them again to store events, and Finish builds
 * the channel names and info text. Each track starts with a new clock, but the tempo entries are
 * shared, so tempo changes read in one track also time the tracks after it. Failures are passed up
 * as return codes, and what was stored before a failure in a track stays in the buffer.
 */
#include "playback/TMidiRead.h"

#include "playback/MidiGloable.h"
#include "playback/TMidiBuffer.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{

// Event positions are stored as 32-bit ints, so a track may not run past this tick.
constexpr std::int64_t cMaxTicks = std::numeric_limits<std::int32_t>::max();
// Texts gathered for the UTF-8 test stop after this many bytes.
constexpr qsizetype cUtf8TestBytes = 200;

// Reads within [Pos, End) of the file in memory; every read checks the bytes are there.
struct TCursor
{
    const std::uint8_t* Data = nullptr;
    qsizetype Pos = 0;
    qsizetype End = 0;

    bool AtEnd() const { return Pos >= End; }
    qsizetype Left() const { return End - Pos; }

    bool Byte(std::uint8_t& b)
    {
        if (Pos >= End)
            return false;
        b = Data[Pos++];
        return true;
    }

    // The length is compared with the bytes left instead of being added to Pos, so a huge length
    // from the file cannot overflow the sum.
    bool Skip(std::uint64_t n)
    {
        if (n > std::uint64_t(Left()))
            return false;
        Pos += qsizetype(n);
        return true;
    }

    bool Bytes(std::uint64_t n, QByteArray& AOut)
    {
        if (n > std::uint64_t(Left()))
            return false;
        AOut = QByteArray(reinterpret_cast<const char*>(Data + Pos), qsizetype(n));
        Pos += qsizetype(n);
        return true;
    }

    // A variable-length quantity of at most 8 bytes.
    bool Vlq(std::uint64_t& AValue)
    {
        AValue = 0;
        // Each byte adds 7 bits and a clear top bit ends the number: 81 48 hex gives 1 * 128 + 72
        // = 200. Eight bytes make 56 bits, which fit the result; if the eighth still has its top
        // bit set, the read fails.
        for (int i = 0; i < 8; ++i)
        {
            std::uint8_t b;
            if (!Byte(b))
                return false;
            AValue = (AValue << 7) | (b & 0x7F);
            if (!(b & 0x80))
                return true;
        }
        return false;
    }
};

// The caller must have checked that the bytes exist. 00 00 01 E0 hex gives 480.
std::uint32_t BigEndian(const QByteArray& AData, qsizetype APos, int ABytes)
{
    std::uint32_t v = 0;
    for (int i = 0; i < ABytes; ++i)
        v = (v << 8) | std::uint8_t(AData[APos + i]);
    return v;
}

QByteArray WithoutZeroBytes(QByteArray ABytes)
{
    ABytes.removeIf([](char c) { return c == 0; });
    return ABytes;
}

QString FromAnsi(const QByteArray& ABytes)
{
    // Not every Qt build can supply this decoder. Latin-1 is the fallback because it maps each
    // byte to one character and so cannot fail.
    QStringDecoder Decoder("GB18030");
    return Decoder.isValid() ? QString(Decoder(ABytes)) : QString::fromLatin1(ABytes);
}

// "\t" + the text for the first of a list, "\r\n\t" + the text after that.
void AddListed(QString& AList, const QString& AText)
{
    AList += (AList.isEmpty() ? QStringLiteral("\t") : QStringLiteral("\r\n\t")) + AText;
}

} // namespace

TMidiRead::TMidiRead()
{
    // -1 marks a track that is not bound to a channel yet.
    ChannelNoVsTrackNo.fill(-1);
}

// The first byte of a character tells how many bytes in 80..BF hex must follow. E6 AD 8C passes,
// since E6 asks for two and both are in range; D6 D0 fails, since D6 asks for one and D0 is too
// high.
bool TMidiRead::LooksLikeUtf8(const QByteArray& ABytes)
{
    const qsizetype n = ABytes.size();
    bool HighBit = false;
    qsizetype i = 0;
    while (i < n)
    {
        const std::uint8_t b = std::uint8_t(ABytes[i]);
        int Follow = 0;
        if (b >= 0x80)
            HighBit = true;
        if (b <= 0x80)
            Follow = 0;
        else if (b <= 0xBF)
            return false;
        else if (b <= 0xDF)
            Follow = 1;
        else if (b <= 0xEF)
            Follow = 2;
        else if (b <= 0xF7)
            Follow = 3;
        else if (b <= 0xFB || b >= 0xFE)
            Follow = 4;
        else
            Follow = 5;
        // Tested before the loop below, which would otherwise read past the end; a text cut off
        // inside a character is therefore not UTF-8.
        if (Follow > n - i - 1)
            return false;
        for (int k = 1; k <= Follow; ++k)
        {
            const std::uint8_t c = std::uint8_t(ABytes[i + k]);
            if (c < 0x80 || c > 0xBF)
                return false;
        }
        i += 1 + Follow;
    }
    // Pure ASCII gives false, which does no harm because it decodes the same either way.
    return HighBit;
}

// Without a buffer nothing is touched and the result is cReadOk. A missing file or bad header
// leaves the buffer cleared, without Finish; an error inside a track still runs Finish, so the
// part read so far is usable although the error code is returned.
int TMidiRead::ReadMidiFile(const QString& FileName)
{
    if (!MidiBuffer)
        return cReadOk;
    MidiFileSystemInfo.Reset();
    MidiBuffer->Clear();
    MidiBuffer->LyricArray.Clear();
    for (QString& s : TrackName)
        s.clear();
    ChannelNoVsTrackNo.fill(-1);
    _NoMetaTrack = false;
    ForLongTextAutoDetectUtf8_AllText.clear();
    ForLongTextAutoDetectUtf8__ResultIsUtf8 = false;
    FTempoEntries.clear();
    FData.clear();

    QFile File(FileName);
    if (!QFileInfo(FileName).isFile() || !File.open(QIODevice::ReadOnly))
        return _ErrorCode = cReadNoFile;
    FData = File.readAll();
    File.close();

    int r = ReadHeader();
    if (r != cReadOk)
    {
        FData.clear();
        return _ErrorCode = r;
    }
    if (ForLongTextAutoDetectUtf8_Enable)
    {
        // The result is ignored because only the gathered text counts; an error on the way is met
        // again by the storing pass, which reports it.
        ReadTracks(true);
        ForLongTextAutoDetectUtf8__ResultIsUtf8 = LooksLikeUtf8(ForLongTextAutoDetectUtf8_AllText);
    }
    r = ReadTracks(false);
    FData.clear();
    Finish();
    return _ErrorCode = r;
}

int TMidiRead::ReadHeader()
{
    // The size test comes first so that the reads after it stay inside the data. A header length
    // of exactly 6 is required, as the tracks are then known to begin at byte 14.
    if (FData.size() < 14 || std::memcmp(FData.constData(), "MThd", 4) != 0 || BigEndian(FData, 4, 4) != 6)
        return cReadBadData;
    const int Format = int(BigEndian(FData, 8, 2));
    const int Tracks = int(BigEndian(FData, 10, 2));
    const int Division = int(BigEndian(FData, 12, 2));
    // Only formats 0 and 1 are read. A resolution of 0 would be a divisor in AdvanceClock, and a
    // set top bit means time-code units instead of ticks per quarter note.
    if ((Format != 0 && Format != 1) || Division == 0 || (Division & 0x8000))
        return cReadBadData;
    MidiFileSystemInfo.FileFormat = Format;
    MidiFileSystemInfo.TrackCount = Tracks;
    MidiFileSystemInfo.TooManyTracks = Tracks > cMaxTrackCount;
    MidiFileSystemInfo.UnitsPerQuarterNote = Division;
    MidiBuffer->FMidiFormat = Format;
    // The buffer gets the number of tracks really read, while MidiFileSystemInfo keeps the number
    // the header states.
    MidiBuffer->FTrackCount = std::min(Tracks, cMaxTrackCount);
    MidiBuffer->FUnitsPerQuarterNote = Division;
    return cReadOk;
}

int TMidiRead::ReadTracks(bool ACollectOnly)
{
    const int Count = std::min(MidiFileSystemInfo.TrackCount, cMaxTrackCount);
    qsizetype Pos = 14;
    for (int t = 0; t < Count; ++t)
    {
        if (FData.size() - Pos < 8 || std::memcmp(FData.constData() + Pos, "MTrk", 4) != 0)
            return cReadBadData;
        const std::uint32_t Length = BigEndian(FData, Pos + 4, 4);
        // The sum is formed in 64 bits, so a length near the 32-bit limit is compared correctly
        // and refused if the file is shorter.
        if (Length > std::uint64_t(FData.size() - Pos - 8))
            return cReadBadData;
        const int r = ReadTrackEvents(t, Pos + 8, Pos + 8 + qsizetype(Length), ACollectOnly);
        if (r != cReadOk)
            return r;
        if (ACollectOnly && ForLongTextAutoDetectUtf8_AllText.size() > cUtf8TestBytes)
            return cReadOk;
        // The next track is found from the stated length, not from where the events stopped, so
        // bytes after an end-of-track event are passed over.
        Pos += 8 + qsizetype(Length);
    }
    return cReadOk;
}

// Reads delta time and event pairs until an end-of-track event or the end of the bytes, both of
// which count as success. For example, 00 90 3C 64 60 3C 00 hex is a note-on at tick 0, then 96
// ticks later the same status reused with velocity 0, which is stored as a note-off.
int TMidiRead::ReadTrackEvents(int ATrack, qsizetype AStart, qsizetype AEnd, bool ACollectOnly)
{
    TCursor c{reinterpret_cast<const std::uint8_t*>(FData.constData()), AStart, AEnd};
    TTrackClock Clock;
    // The last status byte read in the track, 0 before the first.
    std::uint8_t Status = 0;
    while (!c.AtEnd())
    {
        std::uint64_t Delta;
        // The delta is compared with the room left, so the sum cannot pass cMaxTicks.
        if (!c.Vlq(Delta) || Delta > std::uint64_t(cMaxTicks - Clock.Ticks))
            return cReadBadData;
        // The text pass needs no times, and no tempo entries exist yet, so it just counts ticks.
        if (ACollectOnly)
            Clock.Ticks += std::int64_t(Delta);
        else
            AdvanceClock(Clock, Clock.Ticks + std::int64_t(Delta));

        std::uint8_t b;
        if (!c.Byte(b))
            return cReadBadData;
        // Meta, sysex and other system events also overwrite Status, with a value above EF hex. A
        // data byte straight after one of them is therefore refused, not joined to an older
        // channel status.
        if (b < 0x80)
        {
            // Running status: the byte is the first data byte.
            if (Status < 0x80 || Status > 0xEF)
                return cReadNoStatus;
            // Stepping back lets the code below read this byte as first data byte, just as after a
            // written status.
            --c.Pos;
            b = Status;
        }

        if (b <= 0xEF)
        {
            Status = b;
            std::uint8_t d1 = 0, d2 = 0;
            const int Kind = b & 0xF0;
            // Program change and channel aftertouch have one data byte; the other channel messages
            // have two.
            if (!c.Byte(d1) || (Kind != 0xC0 && Kind != 0xD0 && !c.Byte(d2)))
                return cReadBadData;
            if (ACollectOnly)
                continue;
            std::uint8_t st = b;
            // Velocity 0 means note-off. Rewriting it here gives the buffer a single form, and
            // keeps MapChannel from binding a track to a channel for a note that does not sound.
            if (Kind == 0x90 && d2 == 0)
            {
                st = std::uint8_t(0x80 | (b & 0x0F));
                d2 = 64;
            }
            if (ATrack == 0)
                _NoMetaTrack = true;
            const int ch = MapChannel(ATrack, st & 0x0F, (st & 0xF0) == 0x90);
            // No channel was free: this event is dropped and the track is read on.
            if (ch < 0)
                continue;
            TrecMidiEventReserved Reserved;
            Reserved.InitializeTo_StatusIsHideIndicator();
            MidiBuffer->AddMidiEvent(int(Clock.Ticks), float(Clock.Time), std::uint8_t((st & 0xF0) | ch), d1, d2,
                                     Reserved);
        }
        else if (b == 0xFF)
        {
            Status = b;
            std::uint8_t Type;
            std::uint64_t Length;
            QByteArray Data;
            if (!c.Byte(Type) || !c.Vlq(Length) || !c.Bytes(Length, Data))
                return cReadBadData;
            // End of track carries no data, so a length other than 0 is an error. Events after it
            // in the same chunk are not read.
            if (Type == 0x2F)
                return Length == 0 ? cReadOk : cReadBadData;
            if (ACollectOnly)
            {
                if (Type >= 0x01 && Type <= 0x07)
                {
                    ForLongTextAutoDetectUtf8_AllText += WithoutZeroBytes(Data);
                    if (ForLongTextAutoDetectUtf8_AllText.size() > cUtf8TestBytes)
                        return cReadOk;
                }
                continue;
            }
            const int r = ReadMeta(ATrack, Type, Data, Clock);
            if (r != cReadOk)
                return r;
        }
        else if (b == 0xF0)
        {
            Status = b;
            std::uint64_t Length;
            QByteArray Data;
            if (!c.Vlq(Length) || !c.Bytes(Length, Data))
                return cReadBadData;
            // The length in the file does not count the F0, so it is put back to make the stored
            // message complete.
            if (!ACollectOnly)
                AddSysex(QByteArray(1, char(0xF0)) + Data, Clock);
        }
        else if (b == 0xF7)
        {
            // An escape: a length and bytes sent as they are; not kept.
            Status = b;
            std::uint64_t Length;
            if (!c.Vlq(Length) || !c.Skip(Length))
                return cReadBadData;
        }
        else
        {
            Status = b;
            // F2 is followed by two data bytes, F1 and F3 by one, the rest by none. They are
            // skipped, not stored, to stay in step with the next delta time.
            const int Skip = b == 0xF2 ? 2 : (b == 0xF1 || b == 0xF3) ? 1 : 0;
            if (!c.Skip(std::uint64_t(Skip)))
                return cReadBadData;
        }
    }
    return cReadOk;
}

// Tempo, time signature and key data of the wrong length end the whole read with cReadBadData,
// while unknown types are passed over.
int TMidiRead::ReadMeta(int ATrack, std::uint8_t AType, const QByteArray& AData, const TTrackClock& AClock)
{
    if (AType >= 0x01 && AType <= 0x07)
    {
        AddText(ATrack, AType, DecodeText(WithoutZeroBytes(AData)), AClock);
        return cReadOk;
    }
    TMidiEventType e;
    e.Units = std::int32_t(AClock.Ticks);
    e.time = float(AClock.Time);
    switch (AType)
    {
    case 0x51:
    {
        if (AData.size() != 3)
            return cReadBadData;
        e.EventType = {metMETA, metTEMPO};
        e.Data = {std::uint8_t(AData[0]), std::uint8_t(AData[1]), std::uint8_t(AData[2])};
        // 07 A1 20 hex is 500000 microseconds per quarter note, which is 120 BPM.
        const float Tempo = TMidiBuffer::GetTempoFromTempoData(e.Data);
        // A zero tempo is skipped: the tempo before it stays in force.
        if (!(Tempo > 0.0f))
            return cReadOk;
        MidiBuffer->AddEvent(-1, e);
        // From here on the new tempo times the later events of this track and the tracks read
        // after it.
        AddTempoEntry(AClock, double(Tempo));
        return cReadOk;
    }
    case 0x58:
    {
        if (AData.size() != 4)
            return cReadBadData;
        // The file gives the denominator as a power of two: 06 03 hex is 6/8, since 1 << 3 is 8.
        // The limit of 6 allows denominators up to 64, which fit the data byte.
        const int Power = std::uint8_t(AData[1]);
        if (Power > 6)
            return cReadBadData;
        const std::uint8_t Numerator = std::uint8_t(AData[0]);
        e.EventType = {metMETA, metTACT};
        // A numerator of 0 is stored as 4, so the event does not carry an empty measure.
        e.Data = {Numerator == 0 ? std::uint8_t(4) : Numerator, std::uint8_t(1 << Power), 0};
        MidiBuffer->AddEvent(-1, e);
        return cReadOk;
    }
    case 0x59:
        if (AData.size() != 2)
            return cReadBadData;
        e.EventType = {metMETA, metKEY};
        e.Data = {std::uint8_t(AData[0]), std::uint8_t(AData[1]), 0};
        MidiBuffer->AddEvent(-1, e);
        return cReadOk;
    default:
        return cReadOk;
    }
}

void TMidiRead::AddText(int ATrack, std::uint8_t AType, const QString& AText, const TTrackClock& AClock)
{
    TMidiBuffer& b = *MidiBuffer;
    switch (AType)
    {
    case 0x01:
    {
        static const QString cRemark = QStringLiteral("ZVKRemark:");
        const qsizetype At = AText.indexOf(cRemark);
        // A marked text goes to the remark instead of the general text, and a later marked text
        // replaces an earlier one.
        if (At >= 0)
            b.TonarioRemarkText = QString(AText).remove(At, cRemark.size());
        else
            b.GeneralText += (b.GeneralText.isEmpty() ? QString() : QStringLiteral("\r\n")) + AText;
        break;
    }
    case 0x02:
    {
        if (ATrack != 0)
            break;
        static const QString cMark = QStringLiteral("Created by SoVerse");
        b.CopyrightInfo = AText;
        if (AText.contains(cMark))
        {
            MidiFileSystemInfo.CreatedByTonario = true;
            b.CopyrightInfo = AText.chopped(cMark.size());
        }
        break;
    }
    case 0x03:
        AddListed(b.TrackNameText, AText);
        // The first name that is not empty stays the track's name, though all of them are listed
        // above. Track 0's name is also the song title.
        if (TrackName[ATrack].isEmpty())
        {
            TrackName[ATrack] = AText;
            if (ATrack == 0)
                b.SongTitle = AText;
        }
        break;
    case 0x04:
        AddListed(b.InstrumentText, AText);
        break;
    case 0x05:
        // Lyric events are often single syllables, so they are joined without a separator.
        b.Lyric += AText;
        // The position is passed in quarter notes: tick 720 at 480 per quarter gives 1.5. Dividing
        // as double keeps the fraction.
        b.LyricArray.ForMidiImport_AddItem(float(double(AClock.Ticks) / MidiFileSystemInfo.UnitsPerQuarterNote), ATrack,
                                           AText);
        break;
    case 0x06:
        AddListed(b.MarkerText, AText);
        break;
    case 0x07:
        AddListed(b.CuePointText, AText);
        break;
    default:
        break;
    }
}

void TMidiRead::AddSysex(const QByteArray& AData, const TTrackClock& AClock)
{
    // Kept up to 64 bytes with the F0; a longer message is dropped.
    if (AData.size() > 64)
    {
        MidiFileSystemInfo.TooLongSysexEvent = true;
        return;
    }
    // The flags only record what was seen; the message is stored below whichever branch is taken.
    // WithSysexEvent stands for messages other than the three resets.
    if (AData == MidiGloable_GMSystemOn())
        MidiFileSystemInfo.WithGMReset = true;
    else if (AData == MidiGloable_XGSystemOn())
        MidiFileSystemInfo.WithXGReset = true;
    else if (AData == MidiGloable_GSReset())
        MidiFileSystemInfo.WithGSReset = true;
    else
        MidiFileSystemInfo.WithSysexEvent = true;
    TSysexEventType e;
    e.Units = std::int32_t(AClock.Ticks);
    e.time = float(AClock.Time);
    e.Data = AData;
    MidiBuffer->AddSysexEvent(e);
}

// In format 1, with bCanModifyChannel set, gives each track its own channel, so that two tracks
// both written on channel 0 end up on 0 and 1. The first note-on binds the track; events before it
// go to the lowest free channel without claiming it. Tracks are read one at a time, so no other
// track can take that channel in between.
int TMidiRead::MapChannel(int ATrack, int AChannel, bool ANoteOn)
{
    if (MidiFileSystemInfo.FileFormat != 1 || !bCanModifyChannel)
        return AChannel;
    std::int32_t& Bound = ChannelNoVsTrackNo[ATrack];
    // Index 9 is the percussion channel and is kept, even for a track bound elsewhere. If its
    // first note-on is here, the track is bound to 9, and its events from other channels then
    // follow.
    if (AChannel == 9)
    {
        if (ANoteOn && Bound < 0)
            Bound = 9;
        return 9;
    }
    if (Bound >= 0)
        return Bound;
    for (int ch = 0; ch < 16; ++ch)
    {
        // Channel 9 is left out of the search, so at most fifteen tracks can get a channel of
        // their own; after that the result is -1.
        if (ch == 9 || std::find(ChannelNoVsTrackNo.begin(), ChannelNoVsTrackNo.end(), ch) != ChannelNoVsTrackNo.end())
            continue;
        if (ANoteOn)
            Bound = ch;
        return ch;
    }
    return -1;
}

// Moves the clock to ATicks piece by piece, each at its own tempo. At 480 ticks per quarter, with
// 120 BPM from tick 0 and 60 BPM from tick 480, tick 960 comes at 500 + 1000 = 1500 ms.
void TMidiRead::AdvanceClock(TTrackClock& AClock, std::int64_t ATicks) const
{
    const double Upq = MidiFileSystemInfo.UnitsPerQuarterNote;
    const auto MsPerTick = [&](std::size_t i) {
        return 60000.0 / ((FTempoEntries.empty() ? 120.0 : FTempoEntries[i].Tempo) * Upq);
    };
    while (AClock.Entry + 1 < FTempoEntries.size() && FTempoEntries[AClock.Entry + 1].Ticks <= ATicks)
    {
        // The max keeps the step from going backwards: an entry at the clock's own tick adds no
        // time and just becomes the one in force.
        const std::int64_t At = std::max(AClock.Ticks, FTempoEntries[AClock.Entry + 1].Ticks);
        AClock.Time += double(At - AClock.Ticks) * MsPerTick(AClock.Entry);
        AClock.Ticks = At;
        ++AClock.Entry;
    }
    AClock.Time += double(ATicks - AClock.Ticks) * MsPerTick(AClock.Entry);
    AClock.Ticks = ATicks;
}

void TMidiRead::AddTempoEntry(const TTrackClock& AClock, double ATempo)
{
    // Ordered by position; a track's tempo changes come in order, and a change at the current
    // position lands right after the entry in force there.
    const TTempoEntry Entry{AClock.Ticks, AClock.Time, ATempo};
    FTempoEntries.insert(std::upper_bound(FTempoEntries.begin(), FTempoEntries.end(), Entry,
                                          [](const TTempoEntry& a, const TTempoEntry& b) { return a.Ticks < b.Ticks; }),
                         Entry);
    // Only a flag is set; the entry is still used for timing.
    if (FTempoEntries.size() > std::size_t(cMaxTempoChangeCount))
        MidiFileSystemInfo.TooManyTempoChange = true;
}

QString TMidiRead::DecodeText(const QByteArray& ABytes) const
{
    // One verdict covers all texts of the file, so a short text that could be read either way is
    // decoded like the rest.
    if (ForLongTextAutoDetectUtf8_Enable)
        return ForLongTextAutoDetectUtf8__ResultIsUtf8 ? QString::fromUtf8(ABytes) : FromAnsi(ABytes);
    // Judged alone: UTF-8 without "?" that decodes cleanly and holds a byte 80..A0 hex.
    const bool HasLowHigh = std::any_of(ABytes.begin(), ABytes.end(), [](char c) {
        const std::uint8_t b = std::uint8_t(c);
        return b >= 0x80 && b <= 0xA0;
    });
    if (HasLowHigh && !ABytes.contains('?'))
    {
        QStringDecoder Utf8(QStringDecoder::Utf8);
        const QString s = Utf8(ABytes);
        if (!Utf8.hasError())
            return s;
    }
    return FromAnsi(ABytes);
}

void TMidiRead::Finish()
{
    TMidiBuffer& b = *MidiBuffer;
    for (int ch = 0; ch < 16; ++ch)
    {
        QStringList Names;
        // Several percussion tracks can share channel 9, and their names are joined, as in
        // "Kick+Snare". When channels are not remapped no track is bound, so all channel names
        // come out empty.
        for (int t = 0; t < cMaxTrackCount; ++t)
            if (ChannelNoVsTrackNo[t] == ch && !TrackName[t].isEmpty())
                Names << TrackName[t];
        b.ChannelName[ch] = Names.join(u'+');
    }

    QString Info = b.GeneralText;
    const struct
    {
        const QString& Text;
        QString Heading;
    } Parts[] = {
        {b.Lyric, QStringLiteral("歌词(Lyric)：")},
        {b.TrackNameText, QStringLiteral("音轨名(TrackName)：")},
        {b.InstrumentText, QStringLiteral("乐器名(Instrument)：")},
        {b.MarkerText, QStringLiteral("标记(Marker)：")},
        {b.CuePointText, QStringLiteral("CuePoint：")},
    };
    for (const auto& p : Parts)
        if (!p.Text.isEmpty())
            Info += QStringLiteral("\r\n\r\n") + p.Heading + QStringLiteral("\r\n") + p.Text;
    // With no general text the first part begins with two line breaks, which are cut off here.
    qsizetype Lead = 0;
    while (Lead < Info.size() && (Info[Lead] == u'\r' || Info[Lead] == u'\n'))
        ++Lead;
    b.InfoText = Info.mid(Lead);

    // Called last, when the events, names and texts are all in place.
    b.Update();
}
