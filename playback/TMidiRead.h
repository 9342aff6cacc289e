#pragma once

#include "playback/TMidiFileSystemInfo.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class TMidiBuffer;

// Reads a standard MIDI file of format 0 or 1 into a buffer: the tracks of a format-1 file
// are mapped onto channels, the file's texts collected.
class TMidiRead
{
public:
    static constexpr int cMaxTrackCount = 48;
    // More tempo changes than this set TooManyTempoChange (all of them are still read).
    static constexpr int cMaxTempoChangeCount = 1000;

    // Result codes of a read.
    static constexpr int cReadOk = 0;
    static constexpr int cReadBadData = 1;
    static constexpr int cReadNoFile = 2;
    static constexpr int cReadNoStatus = 4;

    TMidiRead();
    TMidiRead(const TMidiRead&) = delete;
    TMidiRead& operator=(const TMidiRead&) = delete;

    // The result code; 0 without doing anything when MidiBuffer is not set. The buffer keeps
    // what was read before an error, and is updated.
    int ReadMidiFile(const QString& FileName);

    // Well-formed by the lead-byte lengths (a byte 80 hex alone passes) and holding a byte
    // with the top bit set.
    static bool LooksLikeUtf8(const QByteArray& ABytes);

    // The channel bound to each track of a format-1 file, -1 while unbound.
    std::array<std::int32_t, cMaxTrackCount> ChannelNoVsTrackNo{};
    std::int32_t _ErrorCode = 0;
    // The first track-name text of each track.
    std::array<QString, cMaxTrackCount> TrackName;
    // Set when the first track holds a channel event.
    bool _NoMetaTrack = false;
    // Decide once for the whole file whether its texts are UTF-8.
    bool ForLongTextAutoDetectUtf8_Enable = true;
    QByteArray ForLongTextAutoDetectUtf8_AllText;
    bool ForLongTextAutoDetectUtf8__ResultIsUtf8 = false;
    // The tracks of a format-1 file may be moved to other channels.
    bool bCanModifyChannel = true;
    TMidiFileSystemInfo MidiFileSystemInfo;
    // The buffer to fill; set by the caller, who owns it.
    TMidiBuffer* MidiBuffer = nullptr;

private:
    struct TTempoEntry
    {
        std::int64_t Ticks = 0;
        double Time = 0.0;
        double Tempo = 120.0;
    };
    // A track's position and the tempo entry in force there.
    struct TTrackClock
    {
        std::int64_t Ticks = 0;
        double Time = 0.0;
        std::size_t Entry = 0;
    };

    int ReadHeader();
    // Walks the track chunks; ACollectOnly gathers the texts for the UTF-8 test and nothing else.
    int ReadTracks(bool ACollectOnly);
    int ReadTrackEvents(int ATrack, qsizetype AStart, qsizetype AEnd, bool ACollectOnly);
    int ReadMeta(int ATrack, std::uint8_t AType, const QByteArray& AData, const TTrackClock& AClock);
    void AddText(int ATrack, std::uint8_t AType, const QString& AText, const TTrackClock& AClock);
    void AddSysex(const QByteArray& AData, const TTrackClock& AClock);
    // The channel an event of a track goes to, -1 when none is free; a note-on binds the track.
    int MapChannel(int ATrack, int AChannel, bool ANoteOn);
    void AdvanceClock(TTrackClock& AClock, std::int64_t ATicks) const;
    void AddTempoEntry(const TTrackClock& AClock, double ATempo);
    QString DecodeText(const QByteArray& ABytes) const;
    void Finish();

    QByteArray FData;
    std::vector<TTempoEntry> FTempoEntries;
};
