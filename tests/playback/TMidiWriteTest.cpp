/*
 * Checks the MIDI writer in three ways: against spelled-out bytes, through the external midicsv
 * tool, and by reading the file back with TMidiRead. Each test fills a TMidiBuffer, calls Update
 * on it, hands its address to a TMidiWrite and writes into a temporary folder. Writing also
 * changes the buffer: it drops the rest markers and, on success, clears NotSaved, so later
 * comparisons use the buffer as the write left it. The last test covers writes that fail, which
 * must leave an existing file as it was.
 */
#include "playback/TMidiWrite.h"

#include "playback/TMidiBuffer.h"
#include "playback/TMidiRead.h"

#include <QDir>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "tests/support/FileBytes.h"
#include "tests/support/MidiCsv.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// fromHex skips characters that are not hex digits, so the expected bytes can be grouped with
// spaces.
QByteArray Hex(const char* AHex)
{
    return QByteArray::fromHex(AHex);
}

// The encoding the writer uses for texts while bUseUtf8 is off. It is not among QStringConverter's
// built-in encodings, so it is asked for by name and depends on what the Qt build supports.
QByteArray Gb18030(const QString& AText)
{
    QStringEncoder Encoder("GB18030");
    return Encoder(AText);
}

// chattr on a folder, run without a shell and quietly; true when it succeeded.
bool Chattr(const QString& AFlag, const QString& AFolder)
{
    return RunMidiCsvTool(QStringLiteral("chattr"), {AFlag, AFolder}) == 0;
}

// Two channels of notes at 90 BPM with a change to 72, 3/4 in G major, rest markers on both
// channels and lyric items on some of the notes of each.
void FillSong(TMidiBuffer& b)
{
    TMidiBufferInitStatus Init;
    // The 7 reaches the file as one sharp, and the 2 given to AddTranspose below as two sharps.
    Init.Initialize(7, TTact::Create(3, 4), 90.0f, 0);
    b.InitBuffer(Init);
    b.AddTempo(6.0f, 72.0f);
    b.AddTranspose(9.0f, 2);
    int Index = 0;
    float At = 0.0f;
    // The durations add up to 9 quarters, three bars of 3/4, while the second channel runs for
    // four. 0.333 does not give whole ticks (0.333 × 480 = 159.84), so rounding is exercised too.
    const float Melody[] = {1.0f, 0.5f, 0.5f, 1.0f, 0.75f, 0.25f, 1.0f, 1.5f, 0.5f, 1.0f, 0.333f, 0.667f};
    for (float Duration : Melody)
    {
        if (Index % 4 == 3)
            b.AddNote(At, Duration, 0, 1, 1, Index); // a rest
        else
            b.AddNote(At, Duration, 0, 60 + Index % 7, 100, Index);
        // Items land on indexes 0, 3, 6 and 9. Index 3 is a rest, so its lyric has no note-on to
        // go with and is not written.
        if (Index % 3 == 0)
            b.LyricArray.AddItem(At, Index, 0, Index == 6 ? QStringLiteral("亮") : QStringLiteral("la%1").arg(Index));
        At += Duration;
        ++Index;
    }
    for (int Measure = 0; Measure < 4; ++Measure)
    {
        // A note of two quarters and a rest of one fill each 3/4 bar.
        b.AddNote(Measure * 3.0f, 2.0f, 1, 48, 80, 100 + Measure);
        b.AddNote(Measure * 3.0f + 2.0f, 1.0f, 1, 1, 1, -1); // a rest
    }
    // Position 3.0 is the start of the second bar, whose note has the same index, 101.
    b.LyricArray.AddItem(3.0f, 101, 1, QStringLiteral("bass"));
    b.Update();
}

} // namespace

TEST(MidiWriteTest, BytesOfASmallFile)
{
    TMidiBuffer b;
    b.SongTitle = QStringLiteral("T");
    b.CopyrightInfo = QStringLiteral("C");
    b.AddTempo(0.0f, 120.0f);
    b.AddTact(0.0f, TTact::Create(3, 8));
    b.AddNote(0.0f, 1.0f, 0, 60, 100, 0);
    b.AddNote(0.0f, 1.0f, 1, 64, 90, 1);
    // A channel of rests only gets no track.
    b.AddNote(0.0f, 1.0f, 2, 1, 1, 2);
    b.LyricArray.AddItem(0.0f, 0, 0, QStringLiteral("la"));
    b.Update();

    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("small.mid"));
    TMidiWrite w;
    w.MidiBuffer = &b;
    ASSERT_TRUE(w.WriteMidiFile(File));

    // The note-offs go in 5 ms early: 495 ms are 475.2 ticks, written 475 (83 5b).
    const QByteArray Expected = Hex("4d546864 00000006 0001 0003 01e0"
                                    "4d54726b 0000001d"
                                    "00ff030154 00ff020143"
                                    "00ff510307a120 00ff580403031808 00ff2f00"
                                    "4d54726b 0000001e"
                                    "00ff03075a766b54726b31 00ff05026c61 00903c64 835b803c40 00ff2f00"
                                    "4d54726b 00000018"
                                    "00ff03075a766b54726b32 0091405a 835b814040 00ff2f00");
    EXPECT_EQ(ReadBytes(File).toHex(' '), Expected.toHex(' '));
    EXPECT_EQ(w.Stream(), Expected);
    EXPECT_FALSE(b.NotSaved);
    // The rest markers are gone from the buffer.
    EXPECT_TRUE(b.TrackEventList.ChannelEvent[2].empty());
}

TEST(MidiWriteTest, DeltasAreRoundedOnTheirSum)
{
    // At 100 BPM a millisecond is 0.8 ticks: controllers 0.75 ms apart are 0.6 ticks apart,
    // which rounded one by one would drift a tick further at every event.
    TMidiBuffer b;
    b.AddTempo(0.0f, 100.0f);
    b.AddMidiEvent_NoteOn(0, 0.0f, 0, 60, 100, 0);
    // The controllers sit at 8.6, 9.2, 9.8 and so on up to 15.2 ticks, so they must land on 9, 9,
    // 10 and finally 15. Rounding each delta alone would give 9 and then eleven times 1, putting
    // the last one at 20.
    for (int k = 1; k <= 12; ++k)
        b.AddMidiEvent_ChangeController(0, 10.0f + 0.75f * float(k), 0, 1, k);
    b.AddMidiEvent_NoteOff(0, 100.0f, 0, 60);
    b.Update();

    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("deltas.mid"));
    TMidiWrite w;
    w.MidiBuffer = &b;
    ASSERT_TRUE(w.WriteMidiFile(File));
    TMidiBuffer Back;
    TMidiRead r;
    r.MidiBuffer = &Back;
    ASSERT_EQ(r.ReadMidiFile(File), 0);
    const std::vector<TMidiEventType>& Written = b.TrackEventList.ChannelEvent[0];
    const std::vector<TMidiEventType>& Read = Back.TrackEventList.ChannelEvent[0];
    ASSERT_EQ(Read.size(), Written.size());
    for (std::size_t i = 0; i < Read.size(); ++i)
        EXPECT_EQ(Read[i].Units, std::nearbyint(b.GetUnitsAtTime(Written[i].time))) << i;
}

TEST(MidiWriteTest, TextsAndSystemExclusiveTrack)
{
    TMidiBuffer b;
    b.SongTitle = QStringLiteral("小星星");
    b.AddNote(0.0f, 1.0f, 3, 60, 100, 0);
    TSysexEventType Sysex;
    Sysex.time = 1000.0f;
    // The General MIDI reset message, which the reader reports as WithGMReset.
    Sysex.Data = Hex("f07e7f0901f7");
    b.AddSysexEvent(Sysex);
    b.Update();

    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("sysex.mid"));
    // Both rounds use the same path, so the second one also replaces an existing file.
    for (bool Utf8 : {false, true})
    {
        TMidiWrite w;
        w.MidiBuffer = &b;
        w.bUseUtf8 = Utf8;
        ASSERT_TRUE(w.WriteMidiFile(File));
        const QByteArray Bytes = ReadBytes(File);
        const QByteArray Title = Utf8 ? QByteArray("小星星") : Gb18030(QStringLiteral("小星星"));
        // The length is added as a single byte, which holds for texts under 128 bytes; this title
        // takes 6 in GB18030 and 9 in UTF-8.
        EXPECT_TRUE(Bytes.contains(Hex("00ff03") + char(Title.size()) + Title)) << Utf8;
        // Header with three tracks; the second holds the message 960 ticks in (87 40).
        EXPECT_EQ(Bytes.mid(10, 2), Hex("0003"));
        // The 05 counts the bytes after f0 and itself, and the chunk length 0d is 9 bytes of
        // message plus 4 for the end of track. No tempo was added, and 1000 ms count as two
        // quarters of 500 ms, hence 960 ticks.
        EXPECT_TRUE(Bytes.contains(Hex("4d54726b0000000d" "8740f0057e7f0901f7" "00ff2f00"))) << Utf8;
        // The name follows the channel, 3 + 1, not the track's place in the file, which is third.
        EXPECT_TRUE(Bytes.contains(QByteArray("ZvkTrk4")));

        TMidiBuffer Back;
        TMidiRead r;
        r.MidiBuffer = &Back;
        // The reader is not told which encoding was used, yet has to give the same title for both.
        ASSERT_EQ(r.ReadMidiFile(File), 0);
        EXPECT_EQ(S(Back.SongTitle), "小星星") << Utf8;
        EXPECT_TRUE(r.MidiFileSystemInfo.WithGMReset);
    }
}

// The song of FillSong with a title and a copyright, written to AFile.
static bool WriteTitledSong(TMidiBuffer& b, const QString& AFile)
{
    // FillSong calls Update before the texts are set; the writer takes them from the buffer when
    // it writes. The caller keeps b to compare the file with.
    FillSong(b);
    b.SongTitle = QStringLiteral("小星星");
    b.CopyrightInfo = QStringLiteral("词曲：佚名");
    TMidiWrite w;
    w.MidiBuffer = &b;
    return w.WriteMidiFile(AFile);
}

TEST(MidiWriteTest, MidicsvReadsTheWrittenFile)
{
    TMidiBuffer b;
    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("song.mid"));
    ASSERT_TRUE(WriteTitledSong(b, File));

    QByteArray Csv, Err;
    ASSERT_EQ(RunMidiCsvTool(QStringLiteral("midicsv"), {File}, &Csv, &Err), 0)
        << "midicsv (package midicsv, scripts/setup.sh) failed";
    EXPECT_TRUE(Err.isEmpty()) << Err.toStdString();
    const QList<TMidiCsvRecord> Records = MidiCsv_Parse(Csv);
    ASSERT_FALSE(Records.isEmpty());
    EXPECT_EQ(Records[0].Type, QStringLiteral("Header"));
    EXPECT_EQ(Records[0].Int(0), 1);
    EXPECT_EQ(Records[0].Int(1), 3);
    EXPECT_EQ(Records[0].Int(2), 480);

    // The tempo track.
    QList<TMidiCsvRecord> Meta;
    // midicsv numbers tracks from 1 and gives the header record track 0.
    for (const TMidiCsvRecord& r : Records)
        if (r.Track == 1)
            Meta << r;
    // Start and end records enclose two texts and five events, 9 in all. The fixed indexes below
    // rely on this count.
    ASSERT_EQ(Meta.size(), 9);
    EXPECT_EQ(Meta[1].Type, QStringLiteral("Title_t"));
    EXPECT_EQ(Meta[1].Fields[0], Gb18030(b.SongTitle));
    EXPECT_EQ(Meta[2].Type, QStringLiteral("Copyright_t"));
    EXPECT_EQ(Meta[2].Fields[0], Gb18030(b.CopyrightInfo));
    // midicsv gives the denominator as a power of two (2 for 4) and the tempo in microseconds per
    // quarter: 60,000,000 / 90 = 666667. Ticks are positions times 480, so the change at 6.0 is at
    // 2880.
    const struct
    {
        const char* Type;
        std::int64_t Tick;
        QList<QByteArray> Fields;
    } MetaExpected[] = {
        {"Key_signature", 0, {"1", "major"}},
        {"Time_signature", 0, {"3", "2", "24", "8"}},
        {"Tempo", 0, {"666667"}},
        {"Tempo", 2880, {"833333"}},
        {"Key_signature", 4320, {"2", "major"}},
    };
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(Meta[3 + i].Type, QString::fromLatin1(MetaExpected[i].Type)) << i;
        EXPECT_EQ(Meta[3 + i].Tick, MetaExpected[i].Tick) << i;
        EXPECT_EQ(Meta[3 + i].Fields, MetaExpected[i].Fields) << i;
    }

    // The channel tracks: every event of the buffer at the tick of its ms (cumulative
    // rounding keeps each within half a tick), each lyric right before its note-on.
    int Lyrics = 0;
    for (int ch = 0; ch < 2; ++ch)
    {
        QList<TMidiCsvRecord> Track;
        // Channel ch is on track ch + 2, after the tempo track. Start and end records match no
        // event in the buffer, so they are left out and Track begins with the name.
        for (const TMidiCsvRecord& r : Records)
            if (r.Track == ch + 2 && r.Type != QStringLiteral("Start_track") && r.Type != QStringLiteral("End_track"))
                Track << r;
        ASSERT_FALSE(Track.isEmpty());
        EXPECT_EQ(Track[0].Type, QStringLiteral("Title_t"));
        EXPECT_EQ(Track[0].Fields[0], QStringLiteral("ZvkTrk%1").arg(ch + 1).toLatin1());
        // k walks the file's records while the loop walks the buffer's events. A note-on with a
        // lyric uses up two records, any other event one.
        qsizetype k = 1;
        for (const TMidiEventType& e : b.TrackEventList.ChannelEvent[ch])
        {
            const int Pitch = e.Data[1];
            // Lyric items are found by their position in quarters, hence the division by 480.
            const TrecLyricItem* Lyric = e.IsNoteOn() ? b.LyricArray.FindItem(e.Units / 480.0f, ch) : nullptr;
            // The tick before rounding. The limit 0.5001 leaves a little room for floating-point
            // error beyond the half tick.
            const double Exact = b.GetUnitsAtTime(e.time);
            if (Lyric)
            {
                ASSERT_LT(k, Track.size());
                EXPECT_EQ(Track[k].Type, QStringLiteral("Lyric_t"));
                EXPECT_EQ(Track[k].Fields[0], Gb18030(Lyric->Text));
                EXPECT_NEAR(double(Track[k].Tick), Exact, 0.5001);
                ++k;
                ++Lyrics;
            }
            ASSERT_LT(k, Track.size());
            const TMidiCsvRecord& r = Track[k++];
            EXPECT_NEAR(double(r.Tick), Exact, 0.5001) << r.Type.toStdString() << " " << Pitch;
            EXPECT_EQ(r.Int(0), ch);
            switch (e.Data[0] & 0xF0)
            {
            case 0x90:
                EXPECT_EQ(r.Type, QStringLiteral("Note_on_c"));
                EXPECT_EQ(r.Int(1), Pitch);
                EXPECT_EQ(r.Int(2), e.Data[2]);
                if (Lyric)
                {
                    // k has already moved past the note, so the note is at k - 1 and its lyric at
                    // k - 2.
                    EXPECT_EQ(r.Tick, Track[k - 2].Tick);
                }
                break;
            case 0x80:
                EXPECT_EQ(r.Type, QStringLiteral("Note_off_c"));
                EXPECT_EQ(r.Int(1), Pitch);
                break;
            case 0xB0:
                EXPECT_EQ(r.Type, QStringLiteral("Control_c"));
                EXPECT_EQ(r.Int(1), Pitch);
                EXPECT_EQ(r.Int(2), e.Data[2]);
                break;
            case 0xC0:
                EXPECT_EQ(r.Type, QStringLiteral("Program_c"));
                EXPECT_EQ(r.Int(1), Pitch);
                break;
            default:
                ADD_FAILURE() << "unexpected event";
            }
        }
        // Records left over would be events that the buffer does not have.
        EXPECT_EQ(k, Track.size());
        // Pitch 1 marks a rest; the real notes of FillSong use 48 and 60 to 66.
        for (const TMidiCsvRecord& r : Track)
            EXPECT_FALSE(r.Type.startsWith(QStringLiteral("Note_")) && r.Int(1) == 1) << "a rest marker was written";
    }
    // Three from the first channel (indexes 0, 6 and 9) and one from the second.
    EXPECT_EQ(Lyrics, 4);
}

TEST(MidiWriteTest, ReadingTheWrittenFileGivesTheEventsAgain)
{
    TMidiBuffer b;
    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("song.mid"));
    ASSERT_TRUE(WriteTitledSong(b, File));

    TMidiBuffer Back;
    TMidiRead r;
    r.MidiBuffer = &Back;
    ASSERT_EQ(r.ReadMidiFile(File), 0);
    EXPECT_EQ(S(Back.SongTitle), "小星星");
    EXPECT_EQ(S(Back.CopyrightInfo), "词曲：佚名");

    // One tick is at most 60,000 / (72 × 480) ms.
    const float Tick = 60000.0f / (72.0f * 480.0f);
    // An ASSERT in a lambda leaves only the lambda, so a size mismatch in one list keeps the index
    // in range and still lets the other lists be compared.
    const auto Same = [&](const std::vector<TMidiEventType>& AWritten, const std::vector<TMidiEventType>& ARead,
                          const char* AWhat) {
        ASSERT_EQ(ARead.size(), AWritten.size()) << AWhat;
        for (std::size_t i = 0; i < AWritten.size(); ++i)
        {
            EXPECT_EQ(ARead[i].Data, AWritten[i].Data) << AWhat << " " << i;
            EXPECT_NEAR(ARead[i].time, AWritten[i].time, Tick) << AWhat << " " << i;
        }
    };
    Same(b.TrackEventList.MetaEvent, Back.TrackEventList.MetaEvent, "meta");
    Same(b.TrackEventList.ChannelEvent[0], Back.TrackEventList.ChannelEvent[0], "channel 1");
    Same(b.TrackEventList.ChannelEvent[1], Back.TrackEventList.ChannelEvent[1], "channel 2");
    for (int ch = 2; ch < 16; ++ch)
        EXPECT_TRUE(Back.TrackEventList.ChannelEvent[ch].empty()) << ch;
    for (int ch = 0; ch < 2; ++ch)
        for (const TMidiEventType& e : Back.TrackEventList.ChannelEvent[ch])
            EXPECT_FALSE(e.IsRest()) << ch;

    // The lyrics come back with their positions, on the tracks of their channels (track 0 is
    // the tempo track).
    ASSERT_EQ(Back.LyricArray.GetItemsCount(), 4);
    for (const TrecLyricItem& Item : Back.LyricArray.Items)
    {
        // The reader puts the track number in PartIndex, and channel 0 is on track 1, hence the -
        // 1.
        const TrecLyricItem* Original = b.LyricArray.FindItem(Item.AtDVPos_4th, Item.PartIndex - 1);
        ASSERT_NE(Original, nullptr) << S(Item.Text);
        EXPECT_EQ(S(Item.Text), S(Original->Text));
    }
}

TEST(MidiWriteTest, FailedWriteLeavesTheOlderFile)
{
    TMidiBuffer b;
    b.AddNote(0.0f, 1.0f, 0, 60, 100, 0);
    b.Update();
    TMidiWrite w;
    w.MidiBuffer = &b;

    QTemporaryDir Dir;
    const QString Folder = Dir.filePath(QStringLiteral("songs"));
    ASSERT_TRUE(QDir().mkpath(Folder));
    const QString File = Folder + QStringLiteral("/song.mid");
    const QByteArray Old("old file bytes");
    ASSERT_TRUE(WriteBytes(File, Old));

    // A path under a regular file cannot be written, not even by root.
    EXPECT_FALSE(w.WriteMidiFile(File + QStringLiteral("/inner.mid")));
    EXPECT_TRUE(b.NotSaved);
    // Without a buffer nothing is written.
    TMidiWrite NoBuffer;
    EXPECT_FALSE(NoBuffer.WriteMidiFile(File));
    EXPECT_EQ(ReadBytes(File), Old);

    // A read-only folder takes no new entries; root ignores the permission bits, so then the
    // folder is made immutable. The file in it stays writable, so a direct write over it
    // would still succeed.
    const QFileDevice::Permissions OldPermissions = QFile::permissions(Folder);
    // Read and execute stay on, so the folder can still be listed and song.mid read.
    QFile::setPermissions(Folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                      QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    const QString Probe = Folder + QStringLiteral("/probe");
    bool Immutable = false;
    // The probe must be removed before the folder becomes immutable; afterwards it could not be
    // deleted and would show up in Entries.
    if (WriteBytes(Probe, "x"))
    {
        QFile::remove(Probe);
        Immutable = Chattr(QStringLiteral("+i"), Folder);
    }
    // Probed again because chattr itself may fail. From here until the permissions are restored,
    // results are only stored, not checked, so no early return can leave a locked folder that
    // QTemporaryDir cannot delete.
    const bool ProbeCreated = WriteBytes(Probe, "x");
    const bool Written = w.WriteMidiFile(File);
    const QByteArray After = ReadBytes(File);
    const QStringList Entries = QDir(Folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    // The flag has to go first, since the permissions of an immutable folder cannot be changed.
    if (Immutable)
        Chattr(QStringLiteral("-i"), Folder);
    QFile::setPermissions(Folder, OldPermissions);

    if (ProbeCreated)
        GTEST_SKIP() << "no way to make a folder read-only here";
    EXPECT_FALSE(Written);
    EXPECT_EQ(After, Old);
    // Hidden files are listed too, so a temporary file left by the failed write would show.
    EXPECT_EQ(Entries, QStringList{QStringLiteral("song.mid")});
    EXPECT_TRUE(b.NotSaved);

    // Writable again, the file is replaced.
    EXPECT_TRUE(w.WriteMidiFile(File));
    // A standard MIDI file begins with MThd, which tells it from the old text.
    EXPECT_EQ(ReadBytes(File).left(4), QByteArray("MThd"));
}
