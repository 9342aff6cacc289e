#pragma once

// MIDI files for the MIDI import's benchmarks, hostile-input tests and fuzz seeds: generated
// songs written as the program writes MIDI files (TMidiWrite), and files put together byte by
// byte where the writer would not make them (one huge chord at one tick, a note at the last
// tick a file can reach).

#include "foundation/TTact.h"
#include "playback/TMidiBuffer.h"
#include "playback/TMidiBufferInitStatus.h"
#include "playback/TMidiWrite.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>

namespace BenchMidiFiles
{

// What a generated song holds besides its notes.
struct TSongKinds
{
    int NoteCount = 1000;
    std::uint32_t Seed = 1;
    // Tempo, meter and key changes every so many measures (0: none).
    int ChangeEveryMeasures = 0;
    // Notes on channel index 9 (drums) too.
    bool bDrums = false;
    // A lyric item on every fourth note of the first channel.
    bool bLyrics = false;
};

// The 15 melodic channel indices (all but 9).
inline int MelodicChannel(int k)
{
    return k < 9 ? k : k + 1;
}

// A song of exactly NoteCount notes (chord notes counted one by one) over the 15 melodic
// channels in 4/4 at 120: melodic lines of figures with quarters, eighths, dotted notes,
// eighth triplets, long notes, chords of two and three notes and rests.
inline void FillSong(TMidiBuffer& b, const TSongKinds& AKinds)
{
    TMidiBufferInitStatus Init;
    Init.Initialize(0, TTact::Create(4, 4), 120.0f, 0);
    b.InitBuffer(Init);
    std::mt19937 Random(AKinds.Seed);
    const auto Pick = [&Random](int n) { return int(Random() % std::uint32_t(n)); };
    const int Channels = AKinds.bDrums ? 16 : 15;
    float SongEnd = 0.0f;
    int Index = 0;
    for (int k = 0; k < Channels; ++k)
    {
        const int ch = k < 15 ? MelodicChannel(k) : 9;
        const int Quota = AKinds.NoteCount / Channels + (k < AKinds.NoteCount % Channels ? 1 : 0);
        b.AddProgram(0.0f, ch, (k * 8) % 128);
        // Each channel in its own register, a step or a leap at a time within it.
        const int Low = 36 + (k % 5) * 6;
        int Pitch = Low + 12;
        float At = 0.0f;
        int Made = 0;
        const auto Note = [&](float AAt, float ADuration, int APitch) {
            if (Made >= Quota)
                return;
            b.AddNote(AAt, ADuration, ch, ch == 9 ? 35 + APitch % 12 : APitch, 70 + Made % 40, Index);
            if (AKinds.bLyrics && k == 0 && Made % 4 == 0)
                b.LyricArray.AddItem(AAt, Index, 0, QStringLiteral("la%1").arg(Made % 10));
            ++Index;
            ++Made;
            SongEnd = std::max(SongEnd, AAt + ADuration);
        };
        const auto Step = [&] {
            Pitch += Pick(5) - 2 + (Pick(8) == 0 ? (Pick(2) ? 7 : -7) : 0);
            Pitch = std::clamp(Pitch, Low, Low + 24);
            return Pitch;
        };
        while (Made < Quota)
        {
            switch (Pick(10))
            {
            case 0: // a quarter
                Note(At, 1.0f, Step());
                At += 1.0f;
                break;
            case 1: // two eighths
                Note(At, 0.5f, Step());
                Note(At + 0.5f, 0.5f, Step());
                At += 1.0f;
                break;
            case 2: // dotted eighth and sixteenth
                Note(At, 0.75f, Step());
                Note(At + 0.75f, 0.25f, Step());
                At += 1.0f;
                break;
            case 3: // an eighth triplet
                for (int t = 0; t < 3; ++t)
                    Note(At + float(t) / 3.0f, 1.0f / 3.0f, Step());
                At += 1.0f;
                break;
            case 4: // a half
                Note(At, 2.0f, Step());
                At += 2.0f;
                break;
            case 5: // a quarter rest
                At += 1.0f;
                break;
            case 6: // a chord of three quarters
            {
                const int p = Step();
                for (int d : {0, 4, 7})
                    Note(At, 1.0f, std::min(p + d, 127));
                At += 1.0f;
                break;
            }
            case 7: // dotted quarter and eighth
                Note(At, 1.5f, Step());
                Note(At + 1.5f, 0.5f, Step());
                At += 2.0f;
                break;
            case 8: // a whole held in a chord of two
            {
                const int p = Step();
                Note(At, 4.0f, p);
                Note(At, 4.0f, std::min(p + 3 + Pick(2), 127));
                At += 4.0f;
                break;
            }
            default: // an eighth rest and an eighth
                Note(At + 0.5f, 0.5f, Step());
                At += 1.0f;
                break;
            }
        }
    }
    if (AKinds.ChangeEveryMeasures > 0)
    {
        const float Every = 4.0f * float(AKinds.ChangeEveryMeasures);
        int n = 1;
        for (float At = Every; At < SongEnd; At += Every, ++n)
        {
            b.AddTempo(At, n % 2 ? 96.0f : 132.0f);
            b.AddTact(At, n % 3 == 1 ? TTact::Create(3, 4) : n % 3 == 2 ? TTact::Create(6, 8) : TTact::Create(4, 4));
            b.AddTranspose(At, (n * 5) % 12 - 5);
        }
    }
    b.Update();
}

// The song written as a MIDI file; false when the file could not be written.
inline bool WriteSong(const QString& AFile, const TSongKinds& AKinds)
{
    TMidiBuffer b;
    FillSong(b, AKinds);
    TMidiWrite w;
    w.MidiBuffer = &b;
    return w.WriteMidiFile(AFile);
}

inline bool WriteBytes(const QString& AFile, const QByteArray& ABytes)
{
    QFile f(AFile);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(ABytes) == ABytes.size();
}

// A variable-length quantity (at most 0x0FFFFFFF).
inline QByteArray Vlq(std::uint32_t AValue)
{
    QByteArray r(1, char(AValue & 0x7F));
    while (AValue >>= 7)
        r.prepend(char(0x80 | (AValue & 0x7F)));
    return r;
}

inline QByteArray BigEndian(std::uint32_t AValue, int ABytes)
{
    QByteArray r;
    for (int i = ABytes - 1; i >= 0; --i)
        r.append(char((AValue >> (8 * i)) & 0xFF));
    return r;
}

// A format-0 file of one track holding AEvents, closed with the end-of-track event.
inline QByteArray Format0File(const QByteArray& AEvents, int AUnitsPerQuarter = 480)
{
    const QByteArray Track = AEvents + QByteArray::fromHex("00ff2f00");
    return QByteArray("MThd") + BigEndian(6, 4) + BigEndian(0, 2) + BigEndian(1, 2) +
           BigEndian(std::uint32_t(AUnitsPerQuarter), 2) + QByteArray("MTrk") +
           BigEndian(std::uint32_t(Track.size()), 4) + Track;
}

// ACount note-ons on channel 1 at tick 0, all at once, pitches 36..83 over and over (running
// status), and their note-offs a quarter later.
inline QByteArray OneTickChordFile(int ACount = 50000)
{
    QByteArray e;
    e += QByteArray::fromHex("0090");
    for (int i = 0; i < ACount; ++i)
    {
        if (i > 0)
            e += char(0);
        e += char(36 + i % 48);
        e += char(100);
    }
    e += Vlq(480) + char(0x80);
    for (int i = 0; i < ACount; ++i)
    {
        if (i > 0)
            e += char(0);
        e += char(36 + i % 48);
        e += char(64);
    }
    return Format0File(e);
}

// The largest tick a file's times reach: delta times add up in 32 signed bits.
constexpr std::uint32_t cLastTick = std::uint32_t(std::numeric_limits<std::int32_t>::max());

// A quarter at tick 0 and a note-on at ATick (at cLastTick no note-off can follow it), the
// time reached by deltas of the largest quantity between sequencer-specific meta events of no
// data.
inline QByteArray LatestNoteFile(std::uint32_t ATick = cLastTick)
{
    QByteArray e = QByteArray::fromHex("00904064") + Vlq(480) + QByteArray::fromHex("804040");
    std::uint32_t At = 480;
    while (ATick - At > 0x0FFFFFFFu)
    {
        e += Vlq(0x0FFFFFFF) + QByteArray::fromHex("ff7f00");
        At += 0x0FFFFFFF;
    }
    e += Vlq(ATick - At) + QByteArray::fromHex("904264");
    return Format0File(e);
}

} // namespace BenchMidiFiles
