// Feeds the MIDI import mutated standard MIDI files:
//   soverse_fuzz_midi SEED COUNT [DIR]
// The seeds are generated here (songs written as the program writes MIDI files, with chords,
// triplets, drums, lyrics and tempo, meter and key changes; a format-0 file with running status,
// controllers, system-exclusive events and texts; a chord at one tick; a note at the last tick)
// plus every .mid file in DIR. Each input is a seed changed by one mutation (now and then up to four) at the
// places the reader has to get right: chunk lengths and header fields, delta times (variable-
// length quantities), status bytes and running status, meta events (type, length, data), and
// now and then plain bytes and data bytes. Every input is read alone and then converted as a whole with
// varied options; the sanitizers catch faults. Returned failures are counted, never fatal:
// the run prints the count, how many were read and converted, the failure texts by how often
// they came (digits shown as #) and the slowest input by CPU time, kept in the working folder
// as "midi-fuzz-slowest-SEED.mid"; the input in hand is "midi-fuzz-input-SEED.mid" there, left
// behind when the run dies on it. Exit 1 only when a failed conversion left text behind.

#include "bench/BenchMidiFiles.h"
#include "io/midiimport/ZvkMidiImport.h"
#include "playback/TMidiBuffer.h"
#include "playback/TMidiRead.h"
#include "tests/tools/tool_fuzz.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

using namespace BenchMidiFiles;

std::uint32_t ReadBigEndian(const QByteArray& A, qsizetype APos, int ABytes)
{
    std::uint32_t v = 0;
    for (int i = 0; i < ABytes; ++i)
        v = (v << 8) | std::uint8_t(A[APos + i]);
    return v;
}

void PutBigEndian(QByteArray& A, qsizetype APos, std::uint32_t AValue, int ABytes)
{
    A.replace(APos, ABytes, BigEndian(AValue, ABytes));
}

// Where the parts of a file are, found by a lenient walk that stops at the first thing it
// cannot read.
struct TSpots
{
    struct TSpan
    {
        qsizetype At = 0;
        qsizetype Size = 0;
    };
    struct TMeta
    {
        qsizetype Type = 0;
        TSpan Length;
        TSpan Data;
    };
    std::vector<qsizetype> ChunkLengths; // 4-byte length fields
    std::vector<TSpan> Chunks;           // whole track chunks, header included
    std::vector<qsizetype> HeaderFields; // format, track count, division (2 bytes each)
    std::vector<TSpan> Deltas;
    std::vector<qsizetype> Statuses; // status bytes of channel events
    std::vector<qsizetype> Runnings; // first data byte of channel events in running status
    std::vector<TMeta> Metas;
};

bool ReadVlq(const QByteArray& A, qsizetype& APos, qsizetype AEnd, std::uint64_t& AValue)
{
    AValue = 0;
    for (int i = 0; i < 8 && APos < AEnd; ++i)
    {
        const std::uint8_t b = std::uint8_t(A[APos++]);
        AValue = (AValue << 7) | (b & 0x7F);
        if (!(b & 0x80))
            return true;
    }
    return false;
}

void FindTrackSpots(const QByteArray& A, qsizetype APos, qsizetype AEnd, TSpots& S)
{
    std::uint8_t Status = 0;
    while (APos < AEnd)
    {
        const qsizetype DeltaAt = APos;
        std::uint64_t v;
        if (!ReadVlq(A, APos, AEnd, v) || APos >= AEnd)
            return;
        S.Deltas.push_back({DeltaAt, APos - DeltaAt});
        std::uint8_t b = std::uint8_t(A[APos]);
        const bool bRunning = b < 0x80;
        if (bRunning)
        {
            if (Status < 0x80 || Status > 0xEF)
                return;
            S.Runnings.push_back(APos);
            b = Status;
        }
        else
            ++APos;
        if (b <= 0xEF)
        {
            if (!bRunning)
                S.Statuses.push_back(APos - 1);
            Status = b;
            APos += (b & 0xF0) == 0xC0 || (b & 0xF0) == 0xD0 ? 1 : 2;
        }
        else if (b == 0xFF)
        {
            TSpots::TMeta m;
            m.Type = APos++;
            m.Length.At = APos;
            std::uint64_t Length;
            if (m.Type >= AEnd || !ReadVlq(A, APos, AEnd, Length))
                return;
            m.Length.Size = APos - m.Length.At;
            m.Data = {APos, qsizetype(std::min<std::uint64_t>(Length, std::uint64_t(AEnd - APos)))};
            S.Metas.push_back(m);
            APos += m.Data.Size;
            Status = b;
        }
        else if (b == 0xF0 || b == 0xF7)
        {
            std::uint64_t Length;
            if (!ReadVlq(A, APos, AEnd, Length))
                return;
            APos += qsizetype(std::min<std::uint64_t>(Length, std::uint64_t(AEnd - APos)));
            Status = b;
        }
        else
            return;
    }
}

TSpots FindSpots(const QByteArray& A)
{
    TSpots S;
    if (A.size() < 14 || !A.startsWith("MThd"))
        return S;
    S.ChunkLengths.push_back(4);
    S.HeaderFields = {8, 10, 12};
    qsizetype Pos = 8 + qsizetype(ReadBigEndian(A, 4, 4));
    while (Pos >= 0 && A.size() - Pos >= 8)
    {
        const qsizetype Length = qsizetype(ReadBigEndian(A, Pos + 4, 4));
        S.ChunkLengths.push_back(Pos + 4);
        const qsizetype End = std::min(A.size(), Pos + 8 + Length);
        S.Chunks.push_back({Pos, End - Pos});
        if (A.mid(Pos, 4) == "MTrk")
            FindTrackSpots(A, Pos + 8, End, S);
        Pos = End;
    }
    return S;
}

// Mostly quantities the reader takes (0, small, up to the largest), now and then malformed ones.
QByteArray RandomVlq(TRandom& R)
{
    switch (Pick(R, 12))
    {
    case 0:
        return Vlq(0x0FFFFFFF);
    case 1: // over-long: five bytes
        return QByteArray::fromHex("8180808000");
    case 2: // eight bytes, the most the reader takes
        return QByteArray::fromHex("ffffffffffffff7f");
    case 3: // never ends within eight bytes
        return QByteArray(9, char(0x80));
    case 4:
        return Vlq(std::uint32_t(R() & 0x0FFFFFFF));
    case 5:
    case 6:
        return Vlq(std::uint32_t(Pick(R, 1 << 20)));
    case 7:
    case 8:
        return Vlq(0);
    default:
        return Vlq(std::uint32_t(Pick(R, 2000)));
    }
}

void MutateBytes(QByteArray& A, TRandom& R)
{
    if (A.isEmpty())
        return;
    const int At = Pick(R, int(A.size()));
    switch (Pick(R, 4))
    {
    case 0:
        A[At] = char(Pick(R, 256));
        break;
    case 1:
        A.insert(At, QByteArray(1 + Pick(R, 4), char(Pick(R, 256))));
        break;
    case 2:
        A.remove(At, 1 + Pick(R, 16));
        break;
    default:
        A.truncate(At);
    }
}

void MutateChunkLength(QByteArray& A, const TSpots& S, TRandom& R)
{
    const qsizetype At = PickOf(R, S.ChunkLengths);
    const std::uint32_t Old = ReadBigEndian(A, At, 4);
    const std::vector<std::uint32_t> Values = {0,
                                               1,
                                               Old - 1,
                                               Old + 1,
                                               Old + std::uint32_t(Pick(R, 64)),
                                               Old / 2,
                                               std::uint32_t(A.size() - At - 4),
                                               0x7FFFFFFF,
                                               0xFFFFFFFF,
                                               std::uint32_t(R())};
    PutBigEndian(A, At, PickOf(R, Values), 4);
}

void MutateHeaderField(QByteArray& A, const TSpots& S, TRandom& R)
{
    const int k = Pick(R, int(S.HeaderFields.size()));
    static const std::vector<std::vector<std::uint32_t>> Values = {
        {0, 1, 2, 3, 0xFFFF},
        {0, 1, 2, 17, 47, 48, 49, 0xFFFF},
        {0, 1, 2, 3, 24, 96, 0x7FFF, 0x8000, 0xE728, 0xFFFF}};
    PutBigEndian(A, S.HeaderFields[std::size_t(k)], PickOf(R, Values[std::size_t(k)]), 2);
}

void MutateDelta(QByteArray& A, const TSpots& S, TRandom& R)
{
    const TSpots::TSpan d = PickOf(R, S.Deltas);
    A.replace(d.At, d.Size, RandomVlq(R));
}

void MutateRunningStatus(QByteArray& A, const TSpots& S, TRandom& R)
{
    const std::uint8_t Ch = std::uint8_t(Pick(R, 16));
    const std::vector<std::uint8_t> Kinds = {0x80, 0x90, 0xA0, 0xB0, 0xC0, 0xD0, 0xE0, 0xF1, 0xF2, 0xF3, 0xF6, 0xF8, 0xFE};
    const std::uint8_t Kind = PickOf(R, Kinds);
    const std::uint8_t NewStatus = Kind < 0xF0 ? std::uint8_t(Kind | Ch) : Kind;
    switch (Pick(R, 4))
    {
    case 0: // a status dropped: the event reads in the status before it
        if (!S.Statuses.empty())
        {
            A.remove(PickOf(R, S.Statuses), 1);
            return;
        }
        break;
    case 1: // a status of another kind (and length) where the status was
        if (!S.Statuses.empty())
        {
            A[PickOf(R, S.Statuses)] = char(NewStatus);
            return;
        }
        break;
    case 2: // a status put before an event in running status
        if (!S.Runnings.empty())
        {
            A.insert(PickOf(R, S.Runnings), char(NewStatus));
            return;
        }
        break;
    default: // a stray data byte after a delta
        if (!S.Deltas.empty())
        {
            const TSpots::TSpan d = PickOf(R, S.Deltas);
            A.insert(d.At + d.Size, char(Pick(R, 128)));
            return;
        }
    }
    MutateBytes(A, R);
}

void MutateMeta(QByteArray& A, const TSpots& S, TRandom& R)
{
    const TSpots::TMeta m = PickOf(R, S.Metas);
    switch (Pick(R, 3))
    {
    case 0:
    {
        const std::vector<std::uint8_t> Types = {0x00, 0x01, 0x02, 0x03, 0x05, 0x06, 0x20, 0x21,
                                                 0x2F, 0x51, 0x54, 0x58, 0x59, 0x7F, std::uint8_t(Pick(R, 256))};
        A[m.Type] = char(PickOf(R, Types));
        break;
    }
    case 1:
    {
        const std::vector<std::uint32_t> Lengths = {0, 1, 2, 3, 4, 5, std::uint32_t(m.Data.Size) + 1,
                                                    std::uint32_t(std::max<qsizetype>(m.Data.Size - 1, 0)),
                                                    0x0FFFFFFF, std::uint32_t(Pick(R, 1 << 16))};
        A.replace(m.Length.At, m.Length.Size, Pick(R, 6) ? Vlq(PickOf(R, Lengths)) : RandomVlq(R));
        break;
    }
    default:
    {
        // Data of the right length with extreme values, or other lengths, or text bytes of any
        // kind; the length field follows the data.
        static const std::vector<QByteArray> Data = {
            QByteArray::fromHex("000000"),         QByteArray::fromHex("000001"),
            QByteArray::fromHex("ffffff"),         QByteArray::fromHex("07a120"),
            QByteArray::fromHex("00000000"),       QByteArray::fromHex("ff061808"),
            QByteArray::fromHex("07ff0008"),       QByteArray::fromHex("03031808"),
            QByteArray::fromHex("8000"),           QByteArray::fromHex("7f01"),
            QByteArray::fromHex("0802"),           QByteArray::fromHex("f901"),
            QByteArray::fromHex("e4bda0e5a5bd"),   QByteArray::fromHex("c4e3bac3"),
            QByteArray::fromHex("ff00fe80c0"),     QByteArray(300, 'x'),
            QByteArray(),                          QByteArray::fromHex("00")};
        QByteArray New = PickOf(R, Data);
        // Half the time data that fits the type: extreme tempos, meters and keys that read.
        const int Fits = std::uint8_t(A[m.Type]) == 0x51 ? 3 : std::uint8_t(A[m.Type]) == 0x58 ? 4
                         : std::uint8_t(A[m.Type]) == 0x59                                 ? 2
                                                                                            : 0;
        while (Fits > 0 && Pick(R, 2) && New.size() != Fits)
            New = PickOf(R, Data);
        if (Pick(R, 4) == 0)
            for (char& c : New)
                c = char(Pick(R, 256));
        A.replace(m.Length.At, m.Length.Size + m.Data.Size, Vlq(std::uint32_t(New.size())) + New);
    }
    }
}

void MutateChunks(QByteArray& A, const TSpots& S, TRandom& R)
{
    const TSpots::TSpan c = PickOf(R, S.Chunks);
    const QByteArray Chunk = A.mid(c.At, c.Size);
    switch (Pick(R, 3))
    {
    case 0:
        A.remove(c.At, c.Size);
        break;
    case 1:
        A.insert(c.At, Chunk);
        break;
    default: // a chunk of another name
        A.replace(c.At, 4, Pick(R, 2) ? QByteArray("MTrx") : QByteArray("XFIH"));
    }
}

// A data byte of a channel event (a pitch, a velocity, a controller value) set to any value a
// data byte can hold: the file stays readable and the conversion gets odd notes.
void MutateDataByte(QByteArray& A, const TSpots& S, TRandom& R)
{
    const bool bRunning = S.Statuses.empty() || (!S.Runnings.empty() && Pick(R, 2));
    const qsizetype At = bRunning ? PickOf(R, S.Runnings) : PickOf(R, S.Statuses) + 1;
    static const std::vector<int> Values = {0, 1, 63, 64, 126, 127};
    if (At < A.size())
        A[At] = char(Pick(R, 3) ? PickOf(R, Values) : Pick(R, 128));
}

// The kinds of change inside a track; the track's length follows the change most of the time,
// so that the reader gets past it.
enum TMutation
{
    mChunkLength,
    mHeaderField,
    mChunks,
    mBytes,
    mDelta,
    mRunningStatus,
    mMeta,
    mDataByte
};

void Mutate(QByteArray& A, TRandom& R)
{
    const TSpots S = FindSpots(A);
    static const std::vector<TMutation> Kinds = {mChunkLength,   mHeaderField,   mChunks, mBytes, mDelta,
                                                 mDelta,         mDelta,         mDelta,  mMeta,  mMeta,
                                                 mMeta,          mRunningStatus, mRunningStatus,
                                                 mDataByte,      mDataByte,      mBytes};
    TMutation Kind = PickOf(R, Kinds);
    if ((Kind == mChunkLength && S.ChunkLengths.empty()) || (Kind == mHeaderField && S.HeaderFields.empty()) ||
        (Kind == mChunks && S.Chunks.empty()) || (Kind == mDelta && S.Deltas.empty()) ||
        (Kind == mMeta && S.Metas.empty()) || (Kind == mDataByte && S.Statuses.empty() && S.Runnings.empty()))
        Kind = mBytes;
    const QByteArray Before = A;
    switch (Kind)
    {
    case mChunkLength:
        return MutateChunkLength(A, S, R);
    case mHeaderField:
        return MutateHeaderField(A, S, R);
    case mChunks:
        return MutateChunks(A, S, R);
    case mBytes:
        return MutateBytes(A, R);
    case mDelta:
        MutateDelta(A, S, R);
        break;
    case mRunningStatus:
        MutateRunningStatus(A, S, R);
        break;
    case mMeta:
        MutateMeta(A, S, R);
        break;
    case mDataByte:
        MutateDataByte(A, S, R);
        break;
    }
    const qsizetype Grown = A.size() - Before.size();
    if (Grown == 0 || Pick(R, 8) == 0)
        return;
    const qsizetype At = std::mismatch(Before.begin(), Before.end(), A.begin(), A.end()).first - Before.begin();
    for (const TSpots::TSpan& c : S.Chunks)
        if (At >= c.At + 8 && At < c.At + c.Size)
            PutBigEndian(A, c.At + 4, std::uint32_t(qsizetype(ReadBigEndian(A, c.At + 4, 4)) + Grown), 4);
}

// A format-0 file with what the writer never writes: running status throughout, controllers,
// pitch bends, aftertouch, system-exclusive and escape events, texts and lyrics, and the meta
// events of tempo, meter and key between notes.
QByteArray Format0Seed()
{
    QByteArray e;
    e += QByteArray::fromHex("00ff0305") + "Title";
    e += QByteArray::fromHex("00ff510307a120");
    e += QByteArray::fromHex("00ff580406030c08");
    e += QByteArray::fromHex("00ff5902fe00");
    e += QByteArray::fromHex("00f0057e7f09017f");
    e += QByteArray::fromHex("00c005") + QByteArray::fromHex("00b00764") + QByteArray::fromHex("000a40");
    for (int i = 0; i < 24; ++i)
    {
        e += QByteArray::fromHex("00ff05") + Vlq(2) + QByteArray::fromHex(i % 2 ? "c4e3" : "6c61");
        e += Vlq(0) + char(0x90) + char(60 + i % 12) + char(90);
        e += Vlq(0) + char(64 + i % 12) + char(80); // running status: a chord
        e += Vlq(i % 3 == 0 ? 160 : 240) + char(60 + i % 12) + char(0); // note-on of velocity 0
        e += Vlq(0) + char(64 + i % 12) + char(0);
        if (i % 5 == 0)
            e += QByteArray::fromHex("00e00040") + QByteArray::fromHex("00d040") + QByteArray::fromHex("00a03c20");
        if (i == 12)
            e += QByteArray::fromHex("00ff510306ddd0") + QByteArray::fromHex("00ff580403020c08") +
                 QByteArray::fromHex("00ff59020201") + QByteArray::fromHex("00f703f0437f");
    }
    e += QByteArray::fromHex("00991f64") + Vlq(120) + QByteArray::fromHex("1f00");
    return Format0File(e, 240);
}

QList<QByteArray> GeneratedSeeds(const QTemporaryDir& ADir)
{
    QList<QByteArray> Seeds;
    const QString File = ADir.filePath(QStringLiteral("seed.mid"));
    const auto Song = [&](const TSongKinds& AKinds) {
        if (WriteSong(File, AKinds))
        {
            QFile f(File);
            if (f.open(QIODevice::ReadOnly))
                Seeds << f.readAll();
        }
    };
    TSongKinds Kinds;
    Kinds.NoteCount = 240;
    Kinds.Seed = 7;
    Song(Kinds);
    Kinds.NoteCount = 400;
    Kinds.Seed = 11;
    Kinds.ChangeEveryMeasures = 2;
    Kinds.bDrums = true;
    Kinds.bLyrics = true;
    Song(Kinds);
    Kinds.NoteCount = 40;
    Kinds.Seed = 13;
    Kinds.ChangeEveryMeasures = 1;
    Song(Kinds);
    Seeds << Format0Seed() << OneTickChordFile(300) << LatestNoteFile() << LatestNoteFile(200000);
    return Seeds;
}

// A failure text with its numbers as "#" and its line breaks shown, for the tally.
QString Shape(const QString& AText)
{
    static const QRegularExpression Digits(QStringLiteral("[0-9]+"));
    return QString(AText).replace(Digits, QStringLiteral("#")).replace(QLatin1String("\r\n"), QLatin1String(" | "));
}

TrecOptionsForGetABCTextFromMidiFile RandomOptions(TRandom& R)
{
    TrecOptionsForGetABCTextFromMidiFile o;
    if (Pick(R, 4) != 0)
        o.chs = TMidiChannels();
    o.bAutoRes = Pick(R, 2) == 0;
    static const std::vector<float> Res = {0.0f, 0.1f, 0.125f, 0.25f, 1.0f / 3.0f, 0.5f};
    o.QuantizeRes = PickOf(R, Res);
    o.bNoChord = Pick(R, 4) == 0;
    o.bWithTuplet = Pick(R, 4) != 0;
    o.bWithTupletRest = Pick(R, 2) == 0;
    o.bCanModifyChannel = Pick(R, 4) != 0;
    o.bWithLyrics = Pick(R, 4) != 0;
    o.bWithKeyTempoChange = Pick(R, 4) != 0;
    o.bOptimizeRest = Pick(R, 2) == 0;
    return o;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: soverse_fuzz_midi SEED COUNT [DIR]\n");
        return 2;
    }
    const quint64 Seed = QByteArray(argv[1]).toULongLong();
    const int Count = QByteArray(argv[2]).toInt();
    QTemporaryDir Dir;
    if (!Dir.isValid())
    {
        std::fprintf(stderr, "no temporary folder\n");
        return 2;
    }
    QList<QByteArray> Seeds = GeneratedSeeds(Dir);
    if (argc > 3)
    {
        const QDir Folder(QString::fromLocal8Bit(argv[3]));
        for (const QString& Name : Folder.entryList({QStringLiteral("*.mid"), QStringLiteral("*.midi")}, QDir::Files,
                                                    QDir::Name))
        {
            QFile f(Folder.filePath(Name));
            if (f.open(QIODevice::ReadOnly))
                Seeds << f.readAll();
        }
    }

    TRandom R(Seed);
    // The input being converted stays in the working folder when the run dies on it.
    const QString File = QStringLiteral("midi-fuzz-input-%1.mid").arg(Seed);
    int Read = 0, Converted = 0, Leftover = 0, SlowestIndex = -1;
    qint64 SlowestMs = -1;
    QMap<QString, int> ReadCodes, Failures;
    for (int n = 0; n < Count; ++n)
    {
        QByteArray Data = Seeds[Pick(R, int(Seeds.size()))];
        // Mostly one mutation, so that most inputs still read and reach the conversion.
        for (int m = Pick(R, 4) == 0 ? 1 + Pick(R, 3) : 0; m >= 0; --m)
            Mutate(Data, R);
        if (!WriteBytes(File, Data))
            continue;
        const TrecOptionsForGetABCTextFromMidiFile Options = RandomOptions(R);
        const qint64 CpuStart = CpuNs();
        {
            TMidiBuffer Buffer;
            TMidiRead Reader;
            Reader.MidiBuffer = &Buffer;
            Reader.bCanModifyChannel = Options.bCanModifyChannel;
            const int Code = Reader.ReadMidiFile(File);
            Read += Code == TMidiRead::cReadOk ? 1 : 0;
            ++ReadCodes[QString::number(Code)];
        }
        QString Voice, Lyric, Error;
        if (GetABCTextFromMidiFile(File, Options, Voice, Lyric, &Error))
            ++Converted;
        else
        {
            ++Failures[Shape(Error)];
            if (!Voice.isEmpty() || !Lyric.isEmpty())
            {
                ++Leftover;
                QFile::copy(File, QStringLiteral("midi-fuzz-leftover-%1-%2.mid").arg(Seed).arg(n));
            }
        }
        const qint64 Ms = (CpuNs() - CpuStart) / 1'000'000;
        if ((n + 1) % 1000 == 0)
            std::fprintf(stderr, "%d of %d\n", n + 1, Count);
        if (Ms > SlowestMs)
        {
            SlowestMs = Ms;
            SlowestIndex = n;
            const QString Kept = QStringLiteral("midi-fuzz-slowest-%1.mid").arg(Seed);
            QFile::remove(Kept);
            QFile::copy(File, Kept);
        }
    }
    QFile::remove(File);
    std::printf("%d inputs (seed %llu, %lld seeds): %d read, %d converted; slowest: input %d, %lld ms CPU\n", Count,
                static_cast<unsigned long long>(Seed), static_cast<long long>(Seeds.size()), Read, Converted,
                SlowestIndex, static_cast<long long>(SlowestMs));
    std::printf("read codes:");
    for (auto it = ReadCodes.cbegin(); it != ReadCodes.cend(); ++it)
        std::printf(" %s x%d", qPrintable(it.key()), it.value());
    std::printf("\nconversion failures:\n");
    for (auto it = Failures.cbegin(); it != Failures.cend(); ++it)
        std::printf("  %6d  %s\n", it.value(), qPrintable(it.key()));
    if (Leftover > 0)
        std::printf("failed conversions that left text: %d\n", Leftover);
    return Leftover == 0 ? 0 : 1;
}
