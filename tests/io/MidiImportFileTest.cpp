// The MIDI import's steps without windows: the file's summary, the key the new document gets
// and its message, and the headless tool soverse_import_midi.

#include "io/ZvkMidiImportFile.h"
#include "document/ZvkABCDocumentText.h"
#include "tests/support/MidiCsv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// Runs the MIDI import's steps on fixture files made in a temporary folder. A file is first read
// into a summary, the summary and the chosen key mode then give the document's key and an optional
// message, and the last test runs the same import through the command line tool and reads back
// what it wrote. The printer here must stand in the global namespace beside QString, because
// googletest finds it by argument-dependent lookup; with it a failed comparison shows readable
// text.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

// The number counts semitones from C: 0 is C, 7 is G and -2 is bB.
TrecZvk4KeySignature Key(int AKey12)
{
    TrecZvk4KeySignature k;
    k.FromKey12(AKey12);
    return k;
}

} // namespace

TEST(MidiImportFileTest, SummaryCountsNamesMeterTempoAndKeys)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString shared = MidiCsv_MakeFixture(dir.path(), QStringLiteral("format1_utf8"));
    const QString g = MidiCsv_MakeFixture(dir.path(), QStringLiteral("guessed_g"));
    ASSERT_FALSE(shared.isEmpty());
    ASSERT_FALSE(g.isEmpty());

    TrecMidiFileSummary s;
    ASSERT_TRUE(GetMidiFileSummary(shared, false, s));
    EXPECT_EQ(s.NoteCounts[0], 3);
    EXPECT_EQ(s.NoteCounts[9], 1);
    EXPECT_EQ(s.NoteCounts[1], 0);
    EXPECT_FLOAT_EQ(s.Tempo, 120.0f);
    EXPECT_EQ(s.Meter.ToABCString(false), QStringLiteral("4/4"));
    EXPECT_EQ(s.FileKey.ToKey12(), 0);

    // The same summary goes on through the calls below, so what an earlier file left in it matters
    // to the later checks.
    ASSERT_TRUE(GetMidiFileSummary(g, true, s));
    EXPECT_EQ(s.NoteCounts[0], 11);
    EXPECT_EQ(s.FileKey.ToKey12(), 0);
    EXPECT_EQ(s.GuessedKey.ToKey12(), 7);

    // A folder's path must fail just as a name that does not exist.
    for (const QString& bad : {dir.filePath(QStringLiteral("none.mid")), dir.path()})
        EXPECT_FALSE(GetMidiFileSummary(bad, true, s)) << bad.toStdString();
    QFile junk(dir.filePath(QStringLiteral("junk.mid")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("RIFF....not a MIDI file");
    // Closing flushes the bytes to disk before the reader opens the file by name.
    junk.close();
    EXPECT_FALSE(GetMidiFileSummary(junk.fileName(), true, s));
    // The previous good file left 11 here, so 0 shows that a failed read clears the summary.
    EXPECT_EQ(s.NoteCounts[0], 0);
}

TEST(MidiImportFileTest, KeyAndItsCorrectionFollowTheMode)
{
    struct TCase
    {
        int Mode;
        int FileKey;
        int Guess;
        int Final;
        bool bMessage;
    };
    // Mode 0 keeps a file key other than C: file 2 with guess 7 stays 2. Mode 1 takes the file's
    // key, mode 2 the guess, and mode 3 the key given with the options.
    const TCase cases[] = {
        // Only the automatic mode over a file in C tells that it took the guess.
        {0, 0, 7, 7, true}, {0, 0, 0, 0, false}, {0, 2, 7, 2, false},
        {1, 0, 7, 0, false}, {2, 0, 7, 7, false}, {3, 0, 7, -2, false},
    };
    for (const TCase& c : cases)
    {
        TrecOptionsForGetABCTextFromMidiFile o;
        // The 10 counts in mode 3 alone, where it must compare the same as -2, since 10 - 12 = -2.
        o.KeyMode.FromHMI(c.Mode, 10);
        TrecMidiFileSummary s;
        s.FileKey = Key(c.FileKey);
        s.GuessedKey = Key(c.Guess);
        EXPECT_TRUE(MidiImport_GetFinalKey(o, s).SameWith(Key(c.Final))) << c.Mode << "," << c.FileKey << "," << c.Guess;
        EXPECT_EQ(!MidiImport_KeyCorrectionMessage(o, s).isEmpty(), c.bMessage) << c.Mode << "," << c.Guess;
    }
    // Options and file key keep their defaults, which the expected text shows to be the automatic
    // mode and C.
    TrecOptionsForGetABCTextFromMidiFile o;
    TrecMidiFileSummary s;
    s.GuessedKey = Key(-2);
    EXPECT_EQ(MidiImport_KeyCorrectionMessage(o, s),
              QStringLiteral("您选择的是自动调号模式，已经修正了调号：原调是1=C, 新调是1=bB.\r\n\r\n"
                             "如果您不希望自动修正调号，可以重新导入，并选择调号为“Midi”，或者“指定”。"));
    // Just the last suffix goes, in either letter case, and the inner dot of the name stays.
    EXPECT_EQ(MidiImport_SongTitle(QStringLiteral("/a/b.c/歌.v2.MID")), QStringLiteral("歌.v2"));
}

TEST(MidiImportFileTest, ToolWritesTheDocumentOrNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString two = MidiCsv_MakeFixture(dir.path(), QStringLiteral("two_channels"));
    const QString tooLong = MidiCsv_MakeFixture(dir.path(), QStringLiteral("too_long"));
    ASSERT_FALSE(two.isEmpty());
    ASSERT_FALSE(tooLong.isEmpty());
    const QString tool = QStringLiteral(SOVERSE_IMPORT_MIDI);

    const QString out = dir.filePath(QStringLiteral("two.zvkabc"));
    QByteArray err;
    ASSERT_EQ(RunMidiCsvTool(tool, {two, out}, nullptr, &err), 0) << err.toStdString();
    QString text;
    ASSERT_EQ(ABC_LoadDocumentFile(out, text), dlrOK);
    // The loaded text separates its lines with a bare carriage return, so the checks below compare
    // whole lines.
    const QStringList lines = text.split(QLatin1Char('\r'));
    EXPECT_TRUE(lines.contains(QStringLiteral("Title = two_channels")));
    EXPECT_TRUE(lines.contains(QStringLiteral("KeyAndMeters = {1=C,4/4}")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Expression = {J=120.00}")));
    // Every channel is more than one: the import's spacing favourites, in one ".Options" section.
    EXPECT_TRUE(lines.contains(QStringLiteral("VertSpacing = 1.00, 0.10, 0.10, 1.00")));
    EXPECT_EQ(lines.count(QStringLiteral(".Options")), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("HorzSpacing_AW = ")).size(), 1);

    struct TCase
    {
        const char* Name;
        QStringList Args;
        int Exit;
        QString Stderr;
    };
    // One target shared by the cases: after each run it must still not exist, which also shows
    // that a failed import leaves no partial document.
    const QString none = dir.filePath(QStringLiteral("none.zvkabc"));
    const TCase cases[] = {
        {"missing", {dir.filePath(QStringLiteral("no.mid")), none}, 1, QStringLiteral("导入midi文件操作失败！")},
        {"refused", {tooLong, none}, 1, QStringLiteral("导入midi文件操作失败！")},
        {"usage", {two}, 2, QStringLiteral("usage:")},
    };
    for (const TCase& c : cases)
    {
        QByteArray e;
        EXPECT_EQ(RunMidiCsvTool(tool, c.Args, nullptr, &e), c.Exit) << c.Name;
        EXPECT_TRUE(QString::fromUtf8(e).startsWith(c.Stderr)) << c.Name << ": " << e.toStdString();
        EXPECT_FALSE(QFileInfo::exists(none)) << c.Name;
    }
}
