/*
 * Reads MIDI files into a TMidiBuffer and checks the result code, the events with their times, and
 * the decoded texts. Some files come from CSV fixtures through csvmidi; the others are put
 * together byte by byte with Be, Header, Track and Hex and written to a temporary directory. A
 * test gives the reader its buffer, sets any options, calls ReadMidiFile and then looks at both
 * objects: the reader holds what it learned about the file, the buffer the music.
 */
#include "playback/TMidiRead.h"

#include "playback/TMidiBuffer.h"

#include <QTemporaryDir>

#include "tests/support/FileBytes.h"
#include "tests/support/MidiCsv.h"

#include <gtest/gtest.h>

namespace
{

const QString cData = QStringLiteral(SOVERSE_TEST_DATA_DIR "/midi/");

// A fixture CSV of tests/data/midi turned into a MIDI file in ADir.
QString MakeMidi(const QTemporaryDir& ADir, const QString& ACsv)
{
    const QString Mid = ADir.filePath(QString(ACsv).replace(QStringLiteral(".csv"), QStringLiteral(".mid")));
    QByteArray Err;
    const int rc = RunMidiCsvTool(QStringLiteral("csvmidi"), {QStringLiteral("-z"), cData + ACsv, Mid}, nullptr, &Err);
    // Not an ASSERT, since those return without a value and this function returns a string. If no
    // file was made, the caller's own check of ReadMidiFile stops the test.
    EXPECT_EQ(rc, 0) << "csvmidi (package midicsv, scripts/setup.sh) failed: " << Err.toStdString();
    return Mid;
}

// The low ABytes bytes of AValue, high byte first, as MIDI files store numbers: Be(480, 2) gives
// 01 e0. Higher bytes are dropped without notice.
QByteArray Be(std::uint32_t AValue, int ABytes)
{
    QByteArray r;
    for (int i = ABytes - 1; i >= 0; --i)
        r += char(std::uint8_t(AValue >> (8 * i)));
    return r;
}

// The 6 is the length of the three fields that follow. The values are not checked, so a test can
// write a format or division that the reader must refuse.
QByteArray Header(int AFormat, int ATracks, int ADivision)
{
    return QByteArray("MThd") + Be(6, 4) + Be(AFormat, 2) + Be(ATracks, 2) + Be(ADivision, 2);
}

// Takes the length from the events given and adds no end-of-track event, so a case can leave it
// out or put bytes after it.
QByteArray Track(const QByteArray& AEvents)
{
    return QByteArray("MTrk") + Be(std::uint32_t(AEvents.size()), 4) + AEvents;
}

QByteArray Hex(const char* AHex)
{
    return QByteArray::fromHex(AHex);
}

const QByteArray cEndOfTrack = Hex("00ff2f00");

// Channels are given from 0, but the text counts them from 1: {0, 9} lists Ch=1 and Ch=10.
std::string Dump(const TMidiBuffer& b, std::initializer_list<int> AChannels)
{
    TMidiChannelSet chs;
    for (int ch : AChannels)
        chs.set(ch);
    return b.TrackEventList.ToText_Data_MetaAndChannel(chs).toStdString();
}

} // namespace

TEST(MidiReadTest, FormatZeroWithAnsiTexts)
{
    QTemporaryDir Dir;
    const QString Mid = MakeMidi(Dir, QStringLiteral("format0_gb18030.csv"));
    TMidiBuffer b;
    TMidiRead r;
    r.MidiBuffer = &b;
    ASSERT_EQ(r.ReadMidiFile(Mid), 0);

    EXPECT_EQ(r.MidiFileSystemInfo.FileFormat, 0);
    EXPECT_EQ(r.MidiFileSystemInfo.TrackCount, 1);
    EXPECT_EQ(r.MidiFileSystemInfo.UnitsPerQuarterNote, 96);
    EXPECT_EQ(b.UnitsPerQuarterNote(), 96);
    EXPECT_EQ(b.MidiFormat(), 0);
    EXPECT_TRUE(r._NoMetaTrack);
    EXPECT_FALSE(r.ForLongTextAutoDetectUtf8__ResultIsUtf8);
    EXPECT_TRUE(r.MidiFileSystemInfo.CreatedByTonario);

    // 60 BPM at 96 ticks: 96 ticks are 1,000 ms. The zero tempo at 96 is skipped, so 60 holds
    // until 120 at 192 (2,000 ms); 288 is then 2,500 ms. Numerator 0 reads as 4; the note-on
    // of velocity 0 is a note-off of velocity 64.
    EXPECT_EQ(Dump(b, {0}), "MetaEventCount=4\r\n"
                            "001#: Units=0000, time=    0ms, Data=0f,42,40,-1  Tempo=60.0\r\n"
                            "002#: Units=0000, time=    0ms, Data=04,08,00,-1  Tact=4/8\r\n"
                            "003#: Units=0000, time=    0ms, Data=fd,01,00,-1  Key=-3\r\n"
                            "004#: Units=0192, time= 2000ms, Data=07,a1,20,-1  Tempo=120.0\r\n"
                            "Ch=1:\r\n"
                            "001#: Units=0000, time=    0ms, Data=c0,28,00,-1  Program\r\n"
                            "002#: Units=0000, time=    0ms, Data=90,3c,64,-1  NoteOn\r\n"
                            "003#: Units=0096, time= 1000ms, Data=80,3c,40,-1  NoteOff\r\n"
                            "004#: Units=0096, time= 1000ms, Data=90,3e,5a,-1  NoteOn\r\n"
                            "005#: Units=0288, time= 2500ms, Data=80,3e,00,-1  NoteOff\r\n");

    EXPECT_EQ(S(b.SongTitle), "小星星");
    EXPECT_EQ(S(b.CopyrightInfo), "词曲：佚名 ");
    EXPECT_EQ(S(b.TonarioRemarkText), "备注");
    EXPECT_EQ(S(b.GeneralText), "第一段");
    EXPECT_EQ(S(b.Lyric), "一闪");
    // The texts joined under headings, in the order general text, lyric, track name, marker. The
    // song title shows up again here as the track name.
    EXPECT_EQ(S(b.InfoText), "第一段\r\n\r\n歌词(Lyric)：\r\n一闪\r\n\r\n音轨名(TrackName)：\r\n\t小星星"
                             "\r\n\r\n标记(Marker)：\r\n\tA段");
    ASSERT_EQ(b.LyricArray.GetItemsCount(), 2);
    EXPECT_FLOAT_EQ(b.LyricArray.Items[1].AtDVPos_4th, 1.0f);
    EXPECT_EQ(b.LyricArray.Items[1].PartIndex, 0);
    EXPECT_EQ(b.LyricArray.Items[1].NoteIndex, -1);
    EXPECT_EQ(S(b.LyricArray.Items[1].Text), "闪");
    // Format 0 binds no track to a channel.
    EXPECT_EQ(r.ChannelNoVsTrackNo[0], -1);
    EXPECT_TRUE(b.ChannelName[0].isEmpty());
}

TEST(MidiReadTest, FormatOneTracksOnChannelsWithUtf8Texts)
{
    QTemporaryDir Dir;
    const QString Mid = MakeMidi(Dir, QStringLiteral("format1_utf8.csv"));
    TMidiBuffer b;
    // What an earlier read left goes.
    b.LyricArray.ForMidiImport_AddItem(0.0f, 0, QStringLiteral("old"));
    // The file does not use channel 5, so this note would still show under Ch=6 in the dump if the
    // read did not clear the buffer.
    b.AddNote(0.0f, 1.0f, 5, 60, 100, 0);
    TMidiRead r;
    r.MidiBuffer = &b;
    ASSERT_EQ(r.ReadMidiFile(Mid), 0);

    EXPECT_TRUE(r.ForLongTextAutoDetectUtf8__ResultIsUtf8);
    EXPECT_FALSE(r._NoMetaTrack);
    EXPECT_TRUE(b.LyricArray.IsEmpty());
    // Tracks of channels 1, 1 and 10 read into 1, 2 and 10; the second track's program and
    // volume before its first note go with it. Every track is timed from the tempo track:
    // 120 up to 480 ticks (500 ms), 60 after it.
    EXPECT_EQ(Dump(b, {0, 1, 5, 9}), "MetaEventCount=2\r\n"
                                     "001#: Units=0000, time=    0ms, Data=07,a1,20,-1  Tempo=120.0\r\n"
                                     "002#: Units=0480, time=  500ms, Data=0f,42,40,-1  Tempo=60.0\r\n"
                                     "Ch=1:\r\n"
                                     "001#: Units=0000, time=    0ms, Data=90,3c,64,-1  NoteOn\r\n"
                                     "002#: Units=0480, time=  500ms, Data=80,3c,40,-1  NoteOff\r\n"
                                     "003#: Units=0960, time= 1500ms, Data=90,3e,64,-1  NoteOn\r\n"
                                     "004#: Units=1440, time= 2500ms, Data=80,3e,40,-1  NoteOff\r\n"
                                     "Ch=2:\r\n"
                                     "001#: Units=0000, time=    0ms, Data=c1,49,00,-1  Program\r\n"
                                     "002#: Units=0000, time=    0ms, Data=b1,07,64,-1  Controller\r\n"
                                     "003#: Units=0960, time= 1500ms, Data=91,43,50,-1  NoteOn\r\n"
                                     "004#: Units=1440, time= 2500ms, Data=81,43,40,-1  NoteOff\r\n"
                                     "Ch=6:\r\n"
                                     "Ch=10:\r\n"
                                     "001#: Units=0000, time=    0ms, Data=99,24,64,-1  NoteOn\r\n"
                                     "002#: Units=0240, time=  250ms, Data=89,24,40,-1  NoteOff\r\n");
    EXPECT_EQ(r.ChannelNoVsTrackNo[0], -1);
    // Indexed by track, with the channel counted from 0 as the value; -1 means none. Track 2 was
    // written for channel 1, which track 1 already holds, so it ends up on index 1.
    EXPECT_EQ(r.ChannelNoVsTrackNo[1], 0);
    EXPECT_EQ(r.ChannelNoVsTrackNo[2], 1);
    EXPECT_EQ(r.ChannelNoVsTrackNo[3], 9);
    EXPECT_EQ(S(b.ChannelName[0]), "主旋律");
    EXPECT_EQ(S(b.ChannelName[1]), "Second");
    EXPECT_EQ(S(b.ChannelName[9]), "Drums");
    EXPECT_EQ(S(b.SongTitle), "小星星");
    EXPECT_EQ(S(b.GeneralText), "一闪一闪亮晶晶");
    EXPECT_EQ(S(b.TrackNameText), "\t小星星\r\n\t主旋律\r\n\tSecond\r\n\tDrums");
    EXPECT_EQ(S(b.InstrumentText), "\tPiano");
    EXPECT_EQ(b.TrackCount(), 4);

    // The GM reset is kept as a system-exclusive event.
    EXPECT_TRUE(r.MidiFileSystemInfo.WithGMReset);
    // The GM reset sets its own flag and leaves this one false, although it is stored among the
    // system-exclusive events.
    EXPECT_FALSE(r.MidiFileSystemInfo.WithSysexEvent);
    ASSERT_EQ(b.TrackEventList.SysexEvent.size(), 1u);
    EXPECT_EQ(b.TrackEventList.SysexEvent[0].Data, Hex("f07e7f0901f7"));

    // Without moving tracks the second track stays on channel 1.
    TMidiRead Fixed;
    Fixed.bCanModifyChannel = false;
    Fixed.MidiBuffer = &b;
    ASSERT_EQ(Fixed.ReadMidiFile(Mid), 0);
    // Four events from each of the two tracks, the same ones that the dump above lists under Ch=1
    // and Ch=2.
    EXPECT_EQ(b.TrackEventList.ChannelEvent[0].size(), 8u);
    EXPECT_TRUE(b.TrackEventList.ChannelEvent[1].empty());
}

TEST(MidiReadTest, ResultCodesOfBadFiles)
{
    const QByteArray NoteOn = Hex("00903c64");
    // Two limits in numbers: 90 80 80 80 00 is a delta of 2^32, one more than 32 bits hold. In the
    // last case 87 ff ff ff 7f is 2^31 - 1, which is accepted and gives a note; the next delta of
    // 1 takes the sum to 2^31, past a signed 32-bit integer.
    const struct Case
    {
        const char* Name;
        QByteArray Bytes;
        // 4 stands for a data byte with no running status to apply to, at the start of a track or
        // after a meta event; the other damaged contents give 1.
        int Result;
        // Channel events of channel 1 read before the error.
        std::size_t Kept;
    } Cases[] = {
        {"format 2", Header(2, 1, 480) + Track(cEndOfTrack), 1, 0},
        {"header length 7", QByteArray("MThd") + Be(7, 4) + Be(1, 2) + Be(1, 2) + Be(480, 2) + Hex("00"), 1, 0},
        {"SMPTE division", Header(1, 1, 0xE728) + Track(cEndOfTrack), 1, 0},
        {"zero division", Header(1, 1, 0) + Track(cEndOfTrack), 1, 0},
        {"header cut short", Header(0, 1, 480).left(12), 1, 0},
        {"track starting with a data byte", Header(0, 1, 480) + Track(Hex("003c64") + cEndOfTrack), 4, 0},
        {"data byte after a meta event", Header(0, 1, 480) + Track(NoteOn + Hex("00ff010161003c00")), 4, 1},
        {"denominator power 7", Header(0, 1, 480) + Track(NoteOn + Hex("00ff580404071808") + cEndOfTrack), 1, 1},
        {"tempo of two bytes", Header(0, 1, 480) + Track(Hex("00ff510207a1") + cEndOfTrack), 1, 0},
        {"key of three bytes", Header(0, 1, 480) + Track(Hex("00ff5903010000") + cEndOfTrack), 1, 0},
        {"end of track with data", Header(0, 1, 480) + Track(Hex("00ff2f0100")), 1, 0},
        {"chunk past the end", Header(0, 1, 480) + QByteArray("MTrk") + Be(100, 4) + NoteOn + cEndOfTrack, 1, 0},
        {"chunk header cut", Header(0, 1, 480) + QByteArray("MTrk") + Be(4, 2), 1, 0},
        {"missing second track", Header(1, 2, 480) + Track(NoteOn + cEndOfTrack), 1, 1},
        {"other chunk type", Header(0, 1, 480) + QByteArray("XTrk") + Be(4, 4) + cEndOfTrack, 1, 0},
        {"meta text past the end", Header(0, 1, 480) + Track(NoteOn + Hex("00ff011061")), 1, 1},
        {"meta length cut", Header(0, 1, 480) + Track(Hex("00ff0181")), 1, 0},
        {"system exclusive past the end", Header(0, 1, 480) + Track(Hex("00f0107e7f")), 1, 0},
        {"delta past the end", Header(0, 1, 480) + Track(NoteOn + Hex("8180")), 1, 1},
        {"note cut short", Header(0, 1, 480) + Track(Hex("00903c")), 1, 0},
        {"delta of nine bytes", Header(0, 1, 480) + Track(Hex("818181818181818100903c64") + cEndOfTrack), 1, 0},
        {"delta beyond 32 bits", Header(0, 1, 480) + Track(Hex("9080808000903c64") + cEndOfTrack), 1, 0},
        {"tick sum beyond 32 bits", Header(0, 1, 480) + Track(Hex("87ffffff7f903c64" "01803c40") + cEndOfTrack),
         1, 1},
    };
    QTemporaryDir Dir;
    for (const Case& c : Cases)
    {
        const QString File = Dir.filePath(QStringLiteral("bad.mid"));
        ASSERT_TRUE(WriteBytes(File, c.Bytes));
        TMidiBuffer b;
        TMidiRead r;
        r.MidiBuffer = &b;
        EXPECT_EQ(r.ReadMidiFile(File), c.Result) << c.Name;
        EXPECT_EQ(r._ErrorCode, c.Result) << c.Name;
        // What came before the error is kept, and the buffer updated (the note closed).
        std::size_t On = 0;
        // Note-offs are left out of the count, because closing the note adds one that the file
        // does not have.
        for (const TMidiEventType& e : b.TrackEventList.ChannelEvent[0])
            On += e.IsNoteOn() ? 1 : 0;
        EXPECT_EQ(On, c.Kept) << c.Name;
        EXPECT_EQ(b.AllEmpty(), c.Kept == 0) << c.Name;
    }

    TMidiBuffer b;
    TMidiRead r;
    r.MidiBuffer = &b;
    // 2 stands for a path that cannot be read as a file: here a missing one, then a directory.
    EXPECT_EQ(r.ReadMidiFile(Dir.filePath(QStringLiteral("missing.mid"))), 2);
    EXPECT_EQ(r.ReadMidiFile(Dir.path()), 2);
    // Without a buffer nothing is read.
    TMidiRead NoBuffer;
    // The file is missing as well, yet the result is 0 and not 2, so a result of 0 alone does not
    // show that a file was read.
    EXPECT_EQ(NoBuffer.ReadMidiFile(Dir.filePath(QStringLiteral("missing.mid"))), 0);
}

TEST(MidiReadTest, ValidFilesBeyondTheUsualShape)
{
    const QByteArray NoteOn = Hex("00903c64");
    // In the last case seven bytes of 80 hex and a 00 make a delta of 0 in eight bytes, which is
    // accepted; nine bytes are refused in the test above. The bytes 3c 64 after it take their
    // status 90 from the event before.
    const struct Case
    {
        const char* Name;
        QByteArray Bytes;
    } Cases[] = {
        // Bytes after the end of a track: the next track starts where the chunk ends.
        {"padding after the end of track",
         Header(1, 2, 480) + Track(Hex("00ff510307a120") + cEndOfTrack + Hex("0000")) + Track(NoteOn + cEndOfTrack)},
        // An escaped system-exclusive packet carries its own length.
        {"escape packet", Header(0, 1, 480) + Track(Hex("00f703f07e7f") + NoteOn + cEndOfTrack)},
        // A track that ends without an end-of-track event.
        {"no end of track", Header(0, 1, 480) + Track(NoteOn)},
        // Running status over a delta of eight bytes.
        {"long delta, running status", Header(0, 1, 480) + Track(Hex("00903c00" "8080808080808000" "3c64"))},
    };
    QTemporaryDir Dir;
    for (const Case& c : Cases)
    {
        const QString File = Dir.filePath(QStringLiteral("ok.mid"));
        ASSERT_TRUE(WriteBytes(File, c.Bytes));
        TMidiBuffer b;
        TMidiRead r;
        r.MidiBuffer = &b;
        EXPECT_EQ(r.ReadMidiFile(File), 0) << c.Name;
        // A result of 0 could also come from stopping early, so the note must have arrived too.
        EXPECT_FALSE(b.GetChannelEmpty(0)) << c.Name;
    }
}

TEST(MidiReadTest, EveryTempoChangeTimesTheTracks)
{
    // 1,001 changes alternating 120 and 60 BPM every quarter note, then a note in the next
    // track after all of them: 501 quarters at 120 and 500 at 60.
    QByteArray Tempos;
    // 83 60 is a delta of 3 * 128 + 96 = 480 ticks, one quarter note. Even changes set 500,000
    // microseconds (120 BPM), odd ones 1,000,000 (60 BPM), so the last, with i = 1000, sets 120.
    for (int i = 0; i < 1001; ++i)
        Tempos += (i ? Hex("8360") : Hex("00")) + Hex("ff5103") + (i % 2 ? Hex("0f4240") : Hex("07a120"));
    // 9d a9 60 is 29 * 16,384 + 41 * 128 + 96 = 480,480 ticks, or 1,001 quarter notes: one quarter
    // after the last change at tick 480,000.
    const QByteArray File = Header(1, 2, 480) + Track(Tempos + cEndOfTrack) +
                            Track(Hex("9da960") + Hex("903c64") + Hex("8360803c40") + cEndOfTrack);
    QTemporaryDir Dir;
    const QString Name = Dir.filePath(QStringLiteral("tempos.mid"));
    ASSERT_TRUE(WriteBytes(Name, File));
    TMidiBuffer b;
    TMidiRead r;
    r.MidiBuffer = &b;
    ASSERT_EQ(r.ReadMidiFile(Name), 0);
    // The flag is raised, yet the times below come out with the changes applied, so it does not
    // mean that changes were dropped.
    EXPECT_TRUE(r.MidiFileSystemInfo.TooManyTempoChange);
    const std::vector<TMidiEventType>& Ch = b.TrackEventList.ChannelEvent[0];
    ASSERT_EQ(Ch.size(), 2u);
    EXPECT_EQ(Ch[0].Units, 1001 * 480);
    // 250,500 ms + 500,000 ms = 750,500 ms. Losing one of the changes to 60 BPM would make it 500
    // ms less.
    EXPECT_FLOAT_EQ(Ch[0].time, 501 * 500.0f + 500 * 1000.0f);
    // The last change (120) holds after it.
    EXPECT_FLOAT_EQ(Ch[1].time, 501 * 500.0f + 500 * 1000.0f + 500.0f);
}

TEST(MidiReadTest, Utf8Detection)
{
    // Plain ASCII gives false although it is valid UTF-8; it reads the same either way. In the
    // GB18030 bytes, d0 a1 could pass as a two-byte sequence, but the next d0 is followed by c7,
    // which is no continuation byte. The lead fc needs five bytes after it and has four.
    const struct Case
    {
        const char* Name;
        QByteArray Bytes;
        bool Utf8;
    } Cases[] = {
        {"Chinese in UTF-8", QByteArray("小星星"), true},
        {"ASCII only", QByteArray("Twinkle"), false},
        {"GB18030", Hex("d0a1d0c7d0c7"), false},
        {"sequence cut at the end", Hex("41e4b8"), false},
        {"continuation byte alone", Hex("41a141"), false},
        {"80 hex alone", Hex("418041"), true},
        {"five-byte lead", Hex("f8bfbfbfbf"), true},
        {"six-byte lead missing a byte", Hex("fcbfbfbfbf"), false},
        {"lead followed by ASCII", Hex("c341"), false},
    };
    for (const Case& c : Cases)
        EXPECT_EQ(TMidiRead::LooksLikeUtf8(c.Bytes), c.Utf8) << c.Name;
}

TEST(MidiReadTest, TextsJudgedOneByOneWithoutDetection)
{
    // A UTF-8 title holding a byte 80..A0 hex (e4 b8 80) and a GB18030 text in one file.
    const QByteArray Title = QByteArray("一闪");
    const QByteArray Gb = Hex("d0a1d0c7d0c7");
    // A length below 128 fits in the single byte that char gives; both texts here are 6 bytes
    // long.
    const QByteArray Bytes = Header(0, 1, 480) + Track(Hex("00ff03") + char(Title.size()) + Title + Hex("00ff01") +
                                                       char(Gb.size()) + Gb + Hex("00903c64") + cEndOfTrack);
    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("mixed.mid"));
    ASSERT_TRUE(WriteBytes(File, Bytes));

    TMidiBuffer b;
    TMidiRead r;
    r.MidiBuffer = &b;
    // Each text is now judged by its own bytes, so one file can mix encodings.
    r.ForLongTextAutoDetectUtf8_Enable = false;
    ASSERT_EQ(r.ReadMidiFile(File), 0);
    EXPECT_EQ(S(b.SongTitle), "一闪");
    EXPECT_EQ(S(b.GeneralText), "小星星");

    // Detected once for the file, the mixture is not UTF-8: both texts are taken as ANSI.
    r.ForLongTextAutoDetectUtf8_Enable = true;
    ASSERT_EQ(r.ReadMidiFile(File), 0);
    EXPECT_FALSE(r.ForLongTextAutoDetectUtf8__ResultIsUtf8);
    EXPECT_EQ(S(b.GeneralText), "小星星");
    // The UTF-8 bytes decoded as ANSI give other characters. Which ones is left open; that they
    // differ is enough to show the shared decision.
    EXPECT_NE(S(b.SongTitle), "一闪");
}
