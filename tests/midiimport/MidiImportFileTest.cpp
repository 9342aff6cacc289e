// MIDI files through the whole conversion: the fixtures of tests/data/midi made into files,
// converted, placed in a new document as the import command places them and compiled; what a
// musician reads there (notes, measures, meters, key and tempo marks, the verse), the refused and
// missing files, names the document text must carry whole, and the text tool's output.

#include "abcscanner/ZvkABCEscapes.h"
#include "tests/support/FileBytes.h"
#include "tests/support/MidiImportDoc.h"
#include "tests/support/MusicXmlChecks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Readable failures.
inline void PrintTo(const QString& AText, std::ostream* os)
{
    *os << AText.toStdString();
}

namespace
{

TScoreNote N(int AMidi, float ALength, bool bTied = false)
{
    return TScoreNote{{AMidi}, ALength, bTied};
}
TScoreNote R(float ALength)
{
    return TScoreNote{{}, ALength, false};
}
TScoreNote Chord(QList<int> AMidi, float ALength)
{
    return TScoreNote{AMidi, ALength, false};
}

std::string Show(const QList<TScoreNote>& ANotes)
{
    std::string s;
    for (const TScoreNote& n : ANotes)
    {
        std::ostringstream os;
        os << n;
        s += os.str();
    }
    return s;
}

class MidiImportFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Dir.isValid()); }

    QString Make(const QString& ACsv, const QString& AName, const QStringList& AArgs = {})
    {
        QString Error;
        const QString Mid = MidiFixture_Make(Dir, ACsv, AName, &Error, AArgs);
        EXPECT_FALSE(Mid.isEmpty()) << Error.toStdString();
        return Mid;
    }
    // The voice text's line of measure AMeasure (from 0) of the only paragraph.
    static QString MeasureLine(const TMidiImport& AImport, int AMeasure)
    {
        return AImport.VoiceLines().value(AMeasure);
    }

    QTemporaryDir Dir;
};

TEST_F(MidiImportFileTest, KeyTempoAndMeterChangesMidSongAreMarkedWhereTheyChange)
{
    // 1=G 4/4 at 100: G A B C | D- G- | then 1=F at 80: F G A Bb | then 3/4: C-- | F A F |
    const TMidiImport Import(Make(QStringLiteral("import_changes_format0.csv"), QStringLiteral("changes.mid")),
                             TrecOptionsForGetABCTextFromMidiFile());
    ASSERT_TRUE(Import.bConverted) << Import.Error.toStdString();
    ASSERT_NE(Import.Model(), nullptr) << Import.Document.toStdString();

    const QList<TScoreParagraph> Paragraphs = Import.Score->Paragraphs();
    ASSERT_EQ(Paragraphs.size(), 1) << Import.Voice.toStdString();
    const TScoreParagraph Want = {
        {N(67, 1), N(69, 1), N(71, 1), N(72, 1)},
        {N(74, 2), N(67, 2)},
        {N(65, 1), N(67, 1), N(69, 1), N(70, 1)},
        {N(72, 3)},
        {N(65, 1), N(69, 1), N(65, 1)},
    };
    ASSERT_EQ(Paragraphs[0].size(), Want.size()) << Import.Voice.toStdString();
    for (qsizetype m = 0; m < Want.size(); ++m)
        EXPECT_TRUE(SameNotes(Paragraphs[0][m], Want[m]))
            << "measure " << m + 1 << ": " << Show(Paragraphs[0][m]) << " want " << Show(Want[m]);

    // Meters by measure; the text writes one only where it changes.
    const QList<int> Measures = Import.Score->ParagraphMeasures().value(0);
    ASSERT_EQ(Measures.size(), 5);
    for (int m = 0; m < 5; ++m)
    {
        const TrecZvk4Meter Meter = Import.Model()->Measure_GetFinalMeter(Measures[m]);
        EXPECT_EQ(Meter.FenZi * 10 + Meter.FenMu, m < 3 ? 44 : 34) << "measure " << m + 1;
    }
    // Key and tempo are marked on measure 3 alone, the meters on measures 1 and 4.
    for (int m = 0; m < 5; ++m)
    {
        const QString Line = MeasureLine(Import, m);
        EXPECT_EQ(Line.contains(QStringLiteral("{1=F}")), m == 2) << Line.toStdString();
        EXPECT_EQ(Line.contains(QStringLiteral("{J=80.00}")), m == 2) << Line.toStdString();
        EXPECT_EQ(Line.contains(QStringLiteral("{1=")), m == 2) << Line.toStdString();
        EXPECT_EQ(Line.contains(QStringLiteral("4/4")), m == 0) << Line.toStdString();
        EXPECT_EQ(Line.contains(QStringLiteral("3/4")), m == 3) << Line.toStdString();
    }
    // The compiled document plays on at the new tempo.
    TZvk4SimpleBuffer& M = *Import.Model();
    M.EventArray_MeterAndKeyAndTempoChange_Update_ForAnySong(0);
    EXPECT_NEAR(M.Song_GetTempoFromBasicIndex(0, M.Measure_GetFirstNote(Measures[1])), 100.0f, 0.01f);
    EXPECT_NEAR(M.Song_GetTempoFromBasicIndex(0, M.Measure_GetFirstNote(Measures[2])), 80.0f, 0.01f);

    // The title line: the file's first key, meter and tempo.
    const TrecZvk5MeterAndKeyAndTempo Head = M.GetMeterAndKeyAndTempo_FromTitleBlock();
    EXPECT_EQ(Head.Key.ToABCString(false), QStringLiteral("1=G"));
    EXPECT_EQ(Head.Meter.FenZi * 10 + Head.Meter.FenMu, 44);
    EXPECT_NEAR(Head.Tempo, 100.0f, 0.01f);
    EXPECT_EQ(M.GetTitleText(false, false), QStringLiteral("changes"));

    // The verse on its notes: six syllables on the first six notes.
    const QStringList Verse = Import.Score->Syllables(Measures);
    const QStringList WantVerse = {QStringLiteral("一"), QStringLiteral("闪"), QStringLiteral("一"),
                                   QStringLiteral("闪"), QStringLiteral("亮"), QStringLiteral("晶"),
                                   QString(), QString(), QString(), QString(), QString(), QString(),
                                   QString(), QString()};
    EXPECT_EQ(Verse, WantVerse) << Import.Lyric.toStdString();
}

TEST_F(MidiImportFileTest, RunningStatusReadsAsWrittenOut)
{
    // The fixture ends its notes with note-ons of velocity 0, so that csvmidi leaves the repeated
    // status bytes out, unless told otherwise (-x).
    const QString Packed = Make(QStringLiteral("import_duet_format1.csv"), QStringLiteral("packed.mid"));
    const QString Plain =
        Make(QStringLiteral("import_duet_format1.csv"), QStringLiteral("plain.mid"), {QStringLiteral("-x")});
    ASSERT_LT(QFileInfo(Packed).size(), QFileInfo(Plain).size());
    const TrecOptionsForGetABCTextFromMidiFile All = MidiImport_Options({});
    QString Voice[2];
    QString Lyric[2];
    ASSERT_TRUE(GetABCTextFromMidiFile(Packed, All, Voice[0], Lyric[0]));
    ASSERT_TRUE(GetABCTextFromMidiFile(Plain, All, Voice[1], Lyric[1]));
    EXPECT_GT(Voice[0].count(QStringLiteral(" | ")), 4) << Voice[0].toStdString();
    EXPECT_FALSE(Lyric[0].isEmpty());
    // The title line names the file; the rest is the same.
    EXPECT_EQ(Voice[0].replace(QStringLiteral("packed.mid"), QStringLiteral("x")),
              Voice[1].replace(QStringLiteral("plain.mid"), QStringLiteral("x")));
    EXPECT_EQ(Lyric[0], Lyric[1]);
}

TEST_F(MidiImportFileTest, TwoTracksAndALyricTrackOfAFormat1File)
{
    // 1=D 3/4 at 90. Melody: 1. 2_ 3 | {(3}4_4_5_) 6 (5 | 5) 3_ 2_ 1 | 1-- |
    // Bass: 1,-- | 4,-- | 5,- #4, | 1,-- |; the words on a track of their own.
    const QString File = Make(QStringLiteral("import_duet_format1.csv"), QStringLiteral("duet.mid"));
    const TMidiImport Import(File, MidiImport_Options({1, 2}));
    ASSERT_TRUE(Import.bConverted) << Import.Error.toStdString();
    ASSERT_NE(Import.Model(), nullptr) << Import.Document.toStdString();
    const QList<TScoreParagraph> Paragraphs = Import.Score->Paragraphs();
    ASSERT_EQ(Paragraphs.size(), 2) << Import.Voice.toStdString();

    const float Third = 1.0f / 3.0f;
    const TScoreParagraph Melody = {
        {N(62, 1.5f), N(64, 0.5f), N(66, 1)},
        {N(67, Third), N(67, Third), N(69, Third), N(71, 1), N(69, 1, true)},
        {N(69, 1), N(66, 0.5f), N(64, 0.5f), N(62, 1)},
        {N(62, 3)},
    };
    const TScoreParagraph Bass = {{N(50, 3)}, {N(55, 3)}, {N(57, 2), N(56, 1)}, {N(50, 3)}};
    for (int p = 0; p < 2; ++p)
    {
        const TScoreParagraph& Want = p == 0 ? Melody : Bass;
        ASSERT_EQ(Paragraphs[p].size(), Want.size()) << Import.Voice.toStdString();
        for (qsizetype m = 0; m < Want.size(); ++m)
            EXPECT_TRUE(SameNotes(Paragraphs[p][m], Want[m]))
                << "paragraph " << p + 1 << " measure " << m + 1 << ": " << Show(Paragraphs[p][m]) << " want "
                << Show(Want[m]) << "\n"
                << Import.Voice.toStdString();
    }
    // One triplet, the G sharp of the bass written as a sharp fourth, 3/4 throughout.
    EXPECT_EQ(Import.Score->Tuplets(), (QList<std::pair<int, int>>{{3, 3}}));
    EXPECT_EQ(Import.Voice.count(QStringLiteral("{(3}")), 1);
    EXPECT_TRUE(Import.Voice.contains(QStringLiteral("#4")));
    for (const QList<int>& Measures : Import.Score->ParagraphMeasures())
        for (int m : Measures)
            EXPECT_EQ(Import.Model()->Measure_GetFinalMeter(m).FenZi, 3);
    const TrecZvk5MeterAndKeyAndTempo Head = Import.Model()->GetMeterAndKeyAndTempo_FromTitleBlock();
    EXPECT_EQ(Head.Key.ToABCString(false), QStringLiteral("1=D"));
    EXPECT_NEAR(Head.Tempo, 90.0f, 0.05f);

    // The words sit on the melody's notes; the tied piece takes none.
    const QList<int> MelodyMeasures = Import.Score->ParagraphMeasures().value(0);
    const QStringList Verse = Import.Score->Syllables(MelodyMeasures);
    EXPECT_EQ(Verse.join(QLatin1Char('|')), QStringLiteral("小|小|星|一|闪|一|闪|亮||晶|晶|的|星"))
        << Import.Lyric.toStdString();

    // Without channel 1 the words have no notes to go to.
    const TMidiImport BassOnly(File, MidiImport_Options({2}));
    ASSERT_TRUE(BassOnly.bConverted);
    EXPECT_EQ(BassOnly.Score->Paragraphs().size(), 1);
    EXPECT_TRUE(BassOnly.Lyric.isEmpty()) << BassOnly.Lyric.toStdString();
}

TEST_F(MidiImportFileTest, HeldBassUnderSixteenths)
{
    // Channel 1 runs sixteenths through measure 1; channel 2 holds C3 over both measures;
    // channel 3 holds it under the sixteenths in the same channel.
    const QString File = Make(QStringLiteral("import_held_bass.csv"), QStringLiteral("held.mid"));
    const TMidiImport Import(File, MidiImport_Options({1, 2, 3}));
    ASSERT_TRUE(Import.bConverted) << Import.Error.toStdString();
    ASSERT_NE(Import.Model(), nullptr) << Import.Document.toStdString();
    const QList<TScoreParagraph> Paragraphs = Import.Score->Paragraphs();
    ASSERT_EQ(Paragraphs.size(), 3) << Import.Voice.toStdString();

    // The grid reaches the held note's end: every part has both measures.
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(Paragraphs[p].size(), 2) << "paragraph " << p + 1 << "\n" << Import.Voice.toStdString();
    const int Run[4] = {72, 74, 76, 77};
    QList<TScoreNote> Sixteenths;
    for (int i = 0; i < 16; ++i)
        Sixteenths << N(Run[i % 4], 0.25f);
    const QList<TScoreNote> RestMeasure = {R(1), R(1), R(1), R(1)};
    EXPECT_TRUE(SameNotes(Paragraphs[0].value(0), Sixteenths)) << Show(Paragraphs[0].value(0));
    EXPECT_TRUE(SameNotes(Paragraphs[0].value(1), RestMeasure)) << Show(Paragraphs[0].value(1));
    // The held note: a whole note tied over the bar line.
    EXPECT_TRUE(SameNotes(Paragraphs[1].value(0), {N(48, 4, true)})) << Show(Paragraphs[1].value(0));
    EXPECT_TRUE(SameNotes(Paragraphs[1].value(1), {N(48, 4)})) << Show(Paragraphs[1].value(1));
    EXPECT_TRUE(SameNotes(TCompiledScore::Joined(Paragraphs[1]), {N(48, 8)}));
    // One voice per channel: in its own channel the bass joins the first sixteenth as a chord,
    // cut where the next note starts.
    QList<TScoreNote> WithBass = Sixteenths;
    WithBass[0] = Chord({48, 72}, 0.25f);
    EXPECT_TRUE(SameNotes(Paragraphs[2].value(0), WithBass)) << Show(Paragraphs[2].value(0));
    EXPECT_TRUE(SameNotes(Paragraphs[2].value(1), RestMeasure)) << Show(Paragraphs[2].value(1));
}

TEST_F(MidiImportFileTest, MissingFileGivesTwoEmptyTextsAndSuccess)
{
    for (const QString& Name : {Dir.filePath(QStringLiteral("missing.mid")), Dir.path()})
    {
        QString Voice = QStringLiteral("old");
        QString Lyric = QStringLiteral("old");
        QString Error = QStringLiteral("old");
        EXPECT_TRUE(GetABCTextFromMidiFile(Name, MidiImport_Options({}), Voice, Lyric, &Error)) << Name.toStdString();
        EXPECT_TRUE(Voice.isEmpty());
        EXPECT_TRUE(Lyric.isEmpty());
        EXPECT_TRUE(Error.isEmpty());
    }
}

TEST_F(MidiImportFileTest, FilesTheReaderRefusesFailWithTheirReason)
{
    const auto Be = [](std::uint32_t AValue, int ABytes) {
        QByteArray r;
        for (int i = ABytes - 1; i >= 0; --i)
            r += char(std::uint8_t(AValue >> (8 * i)));
        return r;
    };
    const QByteArray Header = QByteArray("MThd") + Be(6, 4) + Be(0, 2) + Be(1, 2) + Be(480, 2);
    const auto Track = [&](const char* AHex) {
        const QByteArray Events = QByteArray::fromHex(AHex);
        return QByteArray("MTrk") + Be(std::uint32_t(Events.size()), 4) + Events;
    };
    struct Case
    {
        const char* Name;
        QByteArray Bytes;
        QString Reason;
    };
    const QString NoStatus = QStringLiteral("The MIDI file has an event without a status byte.");
    const Case Cases[] = {
        // A note played, then a data byte after a meta event, where no status runs on.
        {"data byte after a meta event", Header + Track("00903c648360803c4000ff010161003c00"), NoStatus},
        {"note cut short", Header + Track("00903c"), QStringLiteral("The MIDI file's data is damaged (code 1).")},
        {"not a MIDI file", QByteArray("hello, world\n"), QStringLiteral("The MIDI file's data is damaged (code 1).")},
    };
    for (const Case& c : Cases)
    {
        const QString File = Dir.filePath(QStringLiteral("bad.mid"));
        ASSERT_TRUE(WriteBytes(File, c.Bytes));
        QString Voice = QStringLiteral("old");
        QString Lyric = QStringLiteral("old");
        QString Error;
        EXPECT_FALSE(GetABCTextFromMidiFile(File, MidiImport_Options({}), Voice, Lyric, &Error)) << c.Name;
        EXPECT_EQ(Error, c.Reason) << c.Name;
        EXPECT_TRUE(Voice.isEmpty()) << c.Name;
        EXPECT_TRUE(Lyric.isEmpty()) << c.Name;
    }
}

TEST_F(MidiImportFileTest, FileWithoutNotesGivesNoParagraph)
{
    const QString File = Make(QStringLiteral("import_no_notes.csv"), QStringLiteral("empty.mid"));
    for (const TrecOptionsForGetABCTextFromMidiFile& Options : {MidiImport_Options({1}), MidiImport_Options({})})
    {
        const TMidiImport Import(File, Options);
        ASSERT_TRUE(Import.bConverted) << Import.Error.toStdString();
        EXPECT_TRUE(Import.Lyric.isEmpty());
        ASSERT_NE(Import.Model(), nullptr) << Import.Document.toStdString();
        EXPECT_TRUE(Import.Score->Paragraphs().isEmpty()) << Import.Voice.toStdString();
        // Nothing but the all-channel title line.
        EXPECT_EQ(Import.VoiceLines().size(), Options.chs.none() ? 1 : 0) << Import.Voice.toStdString();
    }
}

TEST_F(MidiImportFileTest, FileNamesWithQuotesDollarsAndLineBreaksComeBackWhole)
{
    const QString Source = Make(QStringLiteral("import_changes_format0.csv"), QStringLiteral("source.mid"));
    const QString Names[] = {
        QStringLiteral("say \"hi\" twice"),
        QStringLiteral("cost $ 5 $"),
        QStringLiteral("two\nlines"),
        QStringLiteral("all \" of $ them\nhere"),
    };
    for (const QString& Name : Names)
    {
        SCOPED_TRACE(Name.toStdString());
        const QString File = Dir.filePath(Name + QStringLiteral(".mid"));
        QFile::remove(File);
        ASSERT_TRUE(QFile::copy(Source, File));
        const TMidiImport Import(File, MidiImport_Options({}));
        ASSERT_TRUE(Import.bConverted) << Import.Error.toStdString();
        ASSERT_NE(Import.Model(), nullptr) << Import.Document.toStdString();
        // The title keeps a line break as the "\n" escape, which draws it.
        EXPECT_EQ(ABC_UnescapeText(Import.Model()->GetTitleText(false, false)), Name);
        // The all-channel title line stays one line, and the music after it is whole: the
        // channel's five measures in one paragraph.
        ASSERT_GE(Import.VoiceLines().size(), 2);
        EXPECT_TRUE(Import.VoiceLines()[1].contains(QStringLiteral("Ch=1#"))) << Import.Voice.toStdString();
        // Its second quoted text reads as the file name.
        const QStringList Quoted = Import.VoiceLines()[0].split(QLatin1Char('"'));
        ASSERT_EQ(Quoted.size(), 5) << Import.VoiceLines()[0].toStdString();
        EXPECT_EQ(ABC_UnescapeText(Quoted[3]), Name + QStringLiteral(".mid"));
        const QList<TScoreParagraph> Paragraphs = Import.Score->Paragraphs();
        ASSERT_EQ(Paragraphs.size(), 1) << Import.Voice.toStdString();
        EXPECT_EQ(Paragraphs[0].size(), 5) << Import.Voice.toStdString();
    }
}

TEST_F(MidiImportFileTest, TextToolOutputMatchesTheReviewedGolden)
{
    const QString File = Make(QStringLiteral("import_duet_format1.csv"), QStringLiteral("duet.mid"));
    const TRun r = RunProgram(QStringLiteral(SOVERSE_MIDI_TO_TEXT), {File, QStringLiteral("all")},
                              QProcessEnvironment::systemEnvironment());
    ASSERT_TRUE(r.Ok()) << r.Output.toStdString();
    const QString Golden = QStringLiteral(SOVERSE_TEST_DATA_DIR "/midi/import_duet_format1.all.txt");
    if (qEnvironmentVariableIntValue("SOVERSE_UPDATE_GOLDENS") == 1)
    {
        ASSERT_TRUE(WriteBytes(Golden, r.Output.toUtf8()));
    }
    QFile In(Golden);
    ASSERT_TRUE(In.open(QIODevice::ReadOnly)) << Golden.toStdString();
    EXPECT_EQ(r.Output.toUtf8(), In.readAll());

    // Refusals: a channel list out of range, and a file the reader refuses.
    const QString Bad = Dir.filePath(QStringLiteral("bad.mid"));
    ASSERT_TRUE(WriteBytes(Bad, QByteArray("hello")));
    struct Case
    {
        QStringList Args;
        int Exit;
    };
    for (const Case& c : {Case{{File, QStringLiteral("0,1")}, 2}, Case{{File, QStringLiteral("17")}, 2},
                          Case{{Bad}, 1}})
    {
        const TRun Refused = RunProgram(QStringLiteral(SOVERSE_MIDI_TO_TEXT), c.Args,
                                        QProcessEnvironment::systemEnvironment());
        EXPECT_TRUE(Refused.bFinished);
        EXPECT_EQ(Refused.ExitCode, c.Exit) << c.Args.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(Refused.Output.isEmpty());
    }
}

} // namespace
