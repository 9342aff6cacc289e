#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

class TMidiBuffer;
struct TMidiEventType;

// Writes a buffer as a format-1 MIDI file: a tempo track, a system-exclusive track when there
// are such events, and one track per channel with notes, with the buffer's lyric items as
// lyric events before their notes.
class TMidiWrite
{
public:
    TMidiWrite() = default;
    TMidiWrite(const TMidiWrite&) = delete;
    TMidiWrite& operator=(const TMidiWrite&) = delete;

    // Removes the rest markers from the buffer, updates it and writes it. True when every byte
    // was written; a failed write leaves an older file of that name as it was.
    bool WriteMidiFile(const QString& FileName);

    // The bytes of the last file made.
    const QByteArray& Stream() const { return FStream; }

    // The time of the last event written in the current track, and the time rounded to the
    // ticks written (ms).
    double TotalTimeOfWritedEvent_Single = 0.0;
    double TotalTimeOfWritedEvent_Int = 0.0;
    // The exact delta ticks of the current track so far, and the rounded ones written.
    double TotalUnitsOfWritedEvent_Single = 0.0;
    double TotalUnitsOfWritedEvent_Int = 0.0;
    QString _FileName;
    // The buffer to write; not owned.
    TMidiBuffer* MidiBuffer = nullptr;
    // Texts in UTF-8 instead of the ANSI code page (GB18030).
    bool bUseUtf8 = false;

private:
    void WriteByte(std::uint8_t b) { FStream.append(char(b)); }
    void WriteBigEndian(std::uint32_t AValue, int ABytes);
    void WriteVlq(std::uint32_t AValue);
    void WriteText(std::uint8_t AType, const QString& AText);
    // "MTrk" and room for the length; the length is filled in by EndTrack.
    qsizetype BeginTrack();
    void EndTrack(qsizetype ALengthAt);
    void ResetTrackSums();
    // The delta to an event at ATime ms, rounded so that errors do not add up within a track.
    std::uint32_t CumulativeDelta(float ATime);
    // The delta to an event at ATime ms, rounded by itself.
    std::uint32_t SingleDelta(float ATime);
    void WriteMetaEvent(const TMidiEventType& AEvent);
    void WriteHeader(int ATrackCount);
    void WriteTempoTrack();
    void WriteSysexTrack();
    void WriteChannelTrack(int ch);

    QByteArray FStream;
};
