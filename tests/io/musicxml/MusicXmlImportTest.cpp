// MusicXML files imported end to end: the standard's example documents through both readings,
// the conversion and a compile, and the import tool's file and refusals.

#include "io/musicxml/ZvkMusicXmlImport.h"

#include "tests/support/CompiledScore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <zip.h>

#include <gtest/gtest.h>

namespace {

const QString Examples = QStringLiteral(SOVERSE_TEST_DATA_DIR "/musicxml/examples/");

// The generated text and the model compiled from it are kept side by side, so a test can check the
// exact wording of a section as well as the pitches and lengths that come out of it.
struct TImport
{
    QStringList Lines;
    QStringList PartNames;
    std::unique_ptr<TCompiledScore> Score;
};

// The example imported with the default options and compiled; fails the test when it does not.
TImport Import(const char* AName)
{
    // EXPECT macros are used here because gtest's ASSERT macros cannot return from a function with
    // a result. Control therefore reaches the caller after a failed import too, and the caller has
    // to assert on Score->Model() before it asks for notes.
    TImport r;
    TrecImportXmlFileOptions Options;
    Options.Initialize();
    QString Reason;
    EXPECT_EQ(MusicXml_ImportFileToText(Examples + QString::fromUtf8(AName), Options, r.Lines, &r.PartNames, &Reason),
              mxiOK)
        << AName << ": " << Reason.toStdString();
    r.Score = std::make_unique<TCompiledScore>(r.Lines.join(QLatin1Char('\r')));
    EXPECT_TRUE(r.Score->Model()) << AName << " does not build";
    return r;
}

// A section's non-empty lines.
QStringList Section(const QStringList& ALines, const QString& AName)
{
    QStringList r;
    const qsizetype Start = ALines.indexOf(AName);
    for (qsizetype i = Start + 1; Start >= 0 && i < ALines.size() && !ALines[i].startsWith(QLatin1Char('.')); ++i)
        if (!ALines[i].trimmed().isEmpty())
            r << ALines[i].trimmed();
    return r;
}

// Lengths are in quarter notes and an empty pitch list stands for a rest, so N({60}, 4) is a whole
// note on middle C and N({}, 0.5f) an eighth rest.
TScoreNote N(QList<int> AMidi, float ALength)
{
    return TScoreNote{AMidi, ALength, false};
}

TEST(MusicXmlImportTest, HelloWorldIsOneWholeNoteInCMajor)
{
    const TImport r = Import("tutorial-hello-world.musicxml");
    ASSERT_TRUE(r.Score->Model());
    EXPECT_EQ(r.Lines.first(), ABC_StandardFirstLine());
    EXPECT_EQ(Section(r.Lines, QStringLiteral(".Title")),
              QStringList({QStringLiteral("Intro ="), QStringLiteral("Title ="), QStringLiteral("SubTitle ="),
                           QStringLiteral("SubTitle2 ="), QStringLiteral("KeyAndMeters = {1=C,4/4}"),
                           QStringLiteral("WordsByAndMusicBy ="), QStringLiteral("Expression =")}));
    EXPECT_EQ(Section(r.Lines, QStringLiteral(".Voice")), QStringList({QStringLiteral("1--- |"), QStringLiteral("$")}));
    EXPECT_EQ(r.PartNames, QStringList({QStringLiteral("Music")}));
    EXPECT_EQ(r.Score->Notes(0), TScoreMeasure({N({60}, 4)}));
}

// 1=D puts the plain digit 1 at MIDI 62 and a trailing g lifts a digit by an octave, hence 1g =
// 74, 4 = 67 and 2g = 64 + 12 = 76. A dash after the digit adds a quarter, so 4- lasts 2.
TEST(MusicXmlImportTest, ChordSymbolExampleKeepsItsMelodyInDMajor)
{
    const TImport r = Import("tutorial-chord-symbols.musicxml");
    ASSERT_TRUE(r.Score->Model());
    EXPECT_TRUE(r.Lines.contains(QStringLiteral("KeyAndMeters = {1=D,4/4}")));
    EXPECT_TRUE(r.Lines.contains(QStringLiteral("Title = Chord Symbol Example")));
    // Degree by degree: D5 is "1g", G4 "4", E5 "2g"; the chord symbols above them are dropped.
    const struct
    {
        const char* Text;
        TScoreMeasure Notes;
    } Measures[] = {
        {"1g 1g 4-", {N({74}, 1), N({74}, 1), N({67}, 2)}},
        {"1g- 4 2g", {N({74}, 2), N({67}, 1), N({76}, 1)}},
        {"2g 2g 2g-", {N({76}, 1), N({76}, 1), N({76}, 2)}},
    };
    const QString Voice = Section(r.Lines, QStringLiteral(".Voice")).join(u' ');
    const QStringList Bars = Voice.split(u'|', Qt::SkipEmptyParts);
    // Asserted before the loop, which uses m both as the position of the bar in the text and as
    // the model's measure index.
    ASSERT_EQ(r.Score->ParagraphMeasures(), QList<QList<int>>({{0, 1, 2}}));
    for (int m = 0; m < 3; ++m)
    {
        // value(m) gives an empty string when there are too few bars, so a short voice fails the
        // comparison instead of reading out of range.
        EXPECT_EQ(Bars.value(m).simplified().toStdString(), Measures[m].Text) << "measure " << m + 1;
        EXPECT_EQ(r.Score->Notes(m), Measures[m].Notes) << "measure " << m + 1;
    }
}

// In 1=bE the digit 1 is MIDI 63 and a d drops a digit by an octave: 6d is 72 - 12 = 60 and 6ddd
// is 36. An underscore halves the quarter and a dot adds half again, so [13]_. lasts 0.75 and the
// [7d2]__ after it 0.25, one beat together.
TEST(MusicXmlImportTest, PianoPreludeGivesChordsAndTheLeftHandAfterAStaveBreak)
{
    const TImport r = Import("tutorial-chopin-prelude.musicxml");
    ASSERT_TRUE(r.Score->Model());
    EXPECT_EQ(r.PartNames, QStringList({QStringLiteral("Piano[stave]")}));
    EXPECT_TRUE(r.Lines.contains(QStringLiteral("KeyAndMeters = {1=bE,4/4}")));
    // The right hand's chords under one slur, the left hand's octaves after "$"; the middle
    // voice between the backups is dropped.
    EXPECT_EQ(Section(r.Lines, QStringLiteral(".Voice")),
              QStringList({QStringLiteral("([3d6d13] [4d6d14] [13]_. [7d2]__ [1d3d6d1]) |"), QStringLiteral("$"),
                           QStringLiteral("[6ddd6dd] [2ddd2dd] [3ddd3dd] [6ddd3dd6dd] |"), QStringLiteral("$")}));
    const QList<QList<int>> Paragraphs = r.Score->ParagraphMeasures();
    ASSERT_EQ(Paragraphs.size(), 2);
    EXPECT_EQ(r.Score->Notes(Paragraphs[0][0]),
              TScoreMeasure({N({55, 60, 63, 67}, 1), N({56, 60, 63, 68}, 1), N({63, 67}, 0.75f), N({62, 65}, 0.25f),
                                N({51, 55, 60, 63}, 1)}));
    EXPECT_EQ(r.Score->Notes(Paragraphs[1][0]),
              TScoreMeasure({N({36, 48}, 1), N({29, 41}, 1), N({31, 43}, 1), N({36, 43, 48}, 1)}));
}

TEST(MusicXmlImportTest, UnpitchedPercussionPartsGiveRestsOfTheirLength)
{
    const TImport r = Import("tutorial-percussion.musicxml");
    ASSERT_TRUE(r.Score->Model());
    EXPECT_EQ(r.PartNames.size(), 2);
    const QList<QList<int>> Paragraphs = r.Score->ParagraphMeasures();
    ASSERT_EQ(Paragraphs.size(), 2);
    // The first part's upper voice in eighths, the second part in quarters.
    const TScoreMeasure Eighths(8, N({}, 0.5f));
    // Both patterns fill the same 4 quarter notes: 8 times 0.5 and 4 times 1.
    const TScoreMeasure Quarters(4, N({}, 1));
    for (int p = 0; p < 2; ++p)
    {
        ASSERT_EQ(Paragraphs[p].size(), 2) << "part " << p + 1;
        for (int m : Paragraphs[p])
            EXPECT_EQ(r.Score->Notes(m), p == 0 ? Eighths : Quarters) << "part " << p + 1 << " measure " << m;
    }
}

// A compressed file whose score entry is the bytes given.
bool WriteMxl(const QString& AFile, const QByteArray& AScore)
{
    int Error = 0;
    zip_t* z = zip_open(QFile::encodeName(AFile).constData(), ZIP_CREATE | ZIP_TRUNCATE, &Error);
    if (!z)
        return false;
    // The zip sources are made with the free flag 0 and refer to their bytes without copying them;
    // the bytes are read when zip_close writes the archive. The container must therefore outlive
    // the loop, and the pairs below hold pointers, not copies that would die with it.
    static const QByteArray Container =
        "<?xml version=\"1.0\"?><container><rootfiles><rootfile full-path=\"score.xml\"/></rootfiles></container>";
    for (const auto& [Name, Data] : {std::pair("META-INF/container.xml", &Container), std::pair("score.xml", &AScore)})
    {
        zip_source_t* s = zip_source_buffer(z, Data->constData(), zip_uint64_t(Data->size()), 0);
        if (!s || zip_file_add(z, Name, s, 0) < 0)
        {
            // zip_file_add takes over the source only when it succeeds, so after a failure it is
            // still ours to free. zip_discard then drops the archive without writing it.
            zip_source_free(s);
            zip_discard(z);
            return false;
        }
    }
    // The entries are compressed and written here, so this result, not the earlier calls, tells
    // whether the archive was made.
    return zip_close(z) == 0;
}

// The import tool: a document as the program saves it, or the program's message and no file.
TEST(MusicXmlImportToolTest, WritesTheDocumentOrRefusesWithTheMessage)
{
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    QFile Hello(Examples + QStringLiteral("tutorial-hello-world.musicxml"));
    ASSERT_TRUE(Hello.open(QIODevice::ReadOnly));
    const QByteArray HelloBytes = Hello.readAll();
    const QString Broken = Dir.filePath(QStringLiteral("broken.musicxml"));
    const QString NotZip = Dir.filePath(QStringLiteral("notzip.mxl"));
    const QString HugeMeasure = Dir.filePath(QStringLiteral("huge.xml"));
    // XML that breaks off inside the part list, a ZIP signature followed by plain text, and the
    // hello world score with an enormous beat count. If the replaced text were not found, the
    // third file would be a good score and its case below would fail.
    for (const auto& [Name, Bytes] :
         {std::pair(Broken, QByteArray("<score-partwise><part-list>")),
          std::pair(NotZip, QByteArray("PK\x03\x04 not an archive")),
          std::pair(HugeMeasure, QByteArray(HelloBytes).replace("<beats>4</beats>", "<beats>2000000000</beats>"))})
    {
        QFile f(Name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Bytes);
    }
    // The hello world file with 40 MB of blanks after it: a small archive that unpacks past the cap.
    const QString Packed = Dir.filePath(QStringLiteral("packed.mxl"));
    const QString Bomb = Dir.filePath(QStringLiteral("bomb.mxl"));
    ASSERT_TRUE(WriteMxl(Packed, HelloBytes));
    ASSERT_TRUE(WriteMxl(Bomb, HelloBytes + QByteArray(40 * 1024 * 1024, ' ')));
    ASSERT_LT(QFileInfo(Bomb).size(), 1024 * 1024);
    const struct
    {
        QString In;
        int Exit; // 0: written
        const char* Message;
    } Cases[] = {
        {Examples + QStringLiteral("tutorial-hello-world.musicxml"), 0, ""},
        {Packed, 0, ""},
        {HugeMeasure, 1, "读取MusicXML文件失败：\r\n文件无效."},
        {Bomb, 1, "读取MusicXML文件失败：\r\n文件无效."},
        {Broken, 1, "读取MusicXML文件失败：\r\n文件无效."},
        {NotZip, 1, "读取MusicXML文件失败：\r\n文件无效."},
        {Dir.filePath(QStringLiteral("missing.musicxml")), 1, ""},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.In.toStdString());
        const QString Out = Dir.filePath(QStringLiteral("out.zvkabc"));
        // The cases share one output name. A file left by a case that succeeded would make the
        // next refusal look as if it had written something.
        QFile::remove(Out);
        QProcess p;
        p.start(QStringLiteral(SOVERSE_IMPORT_MUSICXML), {c.In, Out});
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), c.Exit);
        const QString Err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_TRUE(Err.contains(QString::fromUtf8(c.Message))) << Err.toStdString();
        EXPECT_EQ(QFileInfo::exists(Out), c.Exit == 0);
        if (c.Exit != 0)
            continue;
        QFile f(Out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray Bytes = f.readAll();
        // FF FE is the byte order mark of little-endian UTF-16. The decoding below skips these 2
        // bytes and counts the rest in units of 2 bytes.
        EXPECT_TRUE(Bytes.startsWith("\xFF\xFE/\0/\0"));
        const QString Text = QString::fromUtf16(reinterpret_cast<const char16_t*>(Bytes.constData() + 2),
                                                (Bytes.size() - 2) / 2);
        EXPECT_TRUE(Text.startsWith(ABC_StandardFirstLine() + QStringLiteral("\r\n")));
        EXPECT_TRUE(Text.contains(QStringLiteral("\r\n.Voice\r\n")));
        // The pattern finds a CR with no LF after it or an LF with no CR before it, so no match
        // means that the line breaks are CR LF pairs throughout.
        EXPECT_FALSE(Text.contains(QRegularExpression(QStringLiteral("\r(?!\n)|(?<!\r)\n"))));
        const auto Score = TCompiledScore::FromFile(Out);
        ASSERT_TRUE(Score && Score->Model());
        EXPECT_EQ(Score->Notes(0), TScoreMeasure({N({60}, 4)}));
    }
}

} // namespace
