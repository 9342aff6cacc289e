/*
 * Checks the text file that holds the names of MIDI ports and the lookups that turn a name into a
 * port index. The file tests compare with literal bytes through WriteBytes and ReadBytes in a
 * temporary folder, so writer and reader are each held to the format and not just to each other.
 * The lookup tests work on name lists in memory and expect a zero-based index, or -1 where nothing
 * fits.
 */
#include "playback/output/MidiDevList.h"

#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace
{

QByteArray Utf16Le(const QString& AText)
{
    // utf16() gives units in the machine's own byte order, so the result is little-endian on a
    // little-endian host. size() counts units, not bytes, hence the doubling.
    return QByteArray(reinterpret_cast<const char*>(AText.utf16()), AText.size() * 2);
}

TEST(MidiDevList, WritesUtf16LeWithBomOneNameALine)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("new/MidiDev.txt"));
    ASSERT_TRUE(WriteBytes(dir.filePath(QStringLiteral("old.txt")), "x"));
    // The folder "new" does not exist yet, so the write has to create it.
    ASSERT_TRUE(MidiDevList_Write(file, {QStringLiteral("FLUID Synth:端口 128:0"), QStringLiteral("b")}));
    EXPECT_EQ(ReadBytes(file), QByteArray("\xFF\xFE", 2) + Utf16Le(QStringLiteral("FLUID Synth:端口 128:0\r\nb\r\n")));

    // An existing file is replaced; no port leaves the mark alone.
    ASSERT_TRUE(MidiDevList_Write(file, {}));
    EXPECT_EQ(ReadBytes(file), QByteArray("\xFF\xFE", 2));
}

struct TFirstLineCase
{
    const char* Name;
    QByteArray Bytes;
    QString Line;
};

class MidiDevListFirstLine : public ::testing::TestWithParam<TFirstLineCase>
{
};

TEST_P(MidiDevListFirstLine, ReadsTheFirstLineInItsEncoding)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("MidiDev.txt"));
    ASSERT_TRUE(WriteBytes(file, GetParam().Bytes));
    // The old text must be replaced even where the first line is empty: an empty file still reads
    // as true and leaves an empty string.
    QString line = QStringLiteral("stale");
    ASSERT_TRUE(MidiDevList_ReadFirstLine(file, line));
    EXPECT_EQ(line, GetParam().Line);
}

// The cases end the first line with CR LF, LF or a lone CR. The big-endian bytes need their length
// of 8 spelt out, since a zero byte would end the literal early; they read as A, line feed, B.
INSTANTIATE_TEST_SUITE_P(
    Encodings, MidiDevListFirstLine,
    ::testing::Values(
        TFirstLineCase{"Utf16LeBom", QByteArray("\xFF\xFE", 2) + Utf16Le(QStringLiteral("合成器 A\r\nB\r\n")),
                       QStringLiteral("合成器 A")},
        TFirstLineCase{"Utf16BeBom", QByteArray("\xFE\xFF\x00\x41\x00\x0A\x00\x42", 8), QStringLiteral("A")},
        TFirstLineCase{"Utf8Bom", QByteArray("\xEF\xBB\xBF") + QStringLiteral("合成器\nB").toUtf8(),
                       QStringLiteral("合成器")},
        TFirstLineCase{"Utf8WithoutBom", QStringLiteral("合成器 A\rB").toUtf8(), QStringLiteral("合成器 A")},
        TFirstLineCase{"EmptyFirstLine", QByteArray("\r\nB\r\n"), QString()},
        TFirstLineCase{"EmptyFile", QByteArray(), QString()},
        TFirstLineCase{"SpacesKept", QByteArray(" A \r\n"), QStringLiteral(" A ")}),
    [](const ::testing::TestParamInfo<TFirstLineCase>& info) { return std::string(info.param.Name); });

TEST(MidiDevList, MissingFileIsNotRead)
{
    QTemporaryDir dir;
    QString line;
    EXPECT_FALSE(MidiDevList_ReadFirstLine(dir.filePath(QStringLiteral("MidiDev.txt")), line));
}

struct TFindCase
{
    const char* Name;
    QString Line;
    int Device;
};

class MidiDevListFind : public ::testing::TestWithParam<TFindCase>
{
};

TEST_P(MidiDevListFind, MatchesIgnoringAsciiCaseOnly)
{
    // Entries 1 and 3 differ in ASCII case alone, so a line in capitals fits both and the lower
    // index must win.
    const QStringList names{QStringLiteral("Midi Through:Midi Through Port-0 14:0"),
                            QStringLiteral("FLUID Synth (1):Synth input port (1:0) 128:0"),
                            QStringLiteral("Über Synth:Ä 129:0"), QStringLiteral("fluid synth (1):synth input port (1:0) 128:0")};
    EXPECT_EQ(MidiDevList_FindDevice(GetParam().Line, names), GetParam().Device);
}

// "über" fails against "Über" because ü is not ASCII, and "FLUID Synth" fails because the whole
// name must match.
INSTANTIATE_TEST_SUITE_P(
    Lines, MidiDevListFind,
    ::testing::Values(TFindCase{"Exact", QStringLiteral("Über Synth:Ä 129:0"), 2},
                      TFindCase{"OtherAsciiCaseFirstOfTwo", QStringLiteral("FLUID SYNTH (1):SYNTH INPUT PORT (1:0) 128:0"), 1},
                      TFindCase{"NonAsciiCaseDiffers", QStringLiteral("über synth:ä 129:0"), -1},
                      TFindCase{"Empty", QString(), -1},
                      TFindCase{"NoMatch", QStringLiteral("TiMidity"), -1},
                      TFindCase{"PrefixOnly", QStringLiteral("FLUID Synth"), -1}),
    [](const ::testing::TestParamInfo<TFindCase>& info) { return std::string(info.param.Name); });

TEST(MidiDevList, MapperTakesTheFirstPortThatSounds)
{
    const QString through = QStringLiteral("Midi Through:Midi Through Port-0 14:0");
    const QString synth = QStringLiteral("FLUID Synth:Synth input port 128:0");
    // The through port at index 0 is passed over, so the synthesiser at 1 is taken; with nothing
    // but a through port the answer is -1.
    EXPECT_EQ(MidiDevList_FindMapperPort({through, synth}), 1);
    EXPECT_EQ(MidiDevList_FindMapperPort({synth, through}), 0);
    EXPECT_EQ(MidiDevList_FindMapperPort({through}), -1);
    EXPECT_EQ(MidiDevList_FindMapperPort({}), -1);
}

} // namespace
