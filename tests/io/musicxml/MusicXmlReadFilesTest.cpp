// Whole files read back: the standard's example documents, and small songs written by our own
// export (plain and compressed) whose measures, pitches and durations must come back.

#include "io/musicxml/TrecZvkMusicXmlHeader.h"
#include "io/musicxml/ZvkMusicXmlFiles.h"
#include "io/musicxml/ZvkMusicXmlReader.h"
#include "model/TZvk4SimpleBuffer.h"

#include "tests/support/FileBytes.h"
#include "tests/support/LaidOutScore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using TNote = TrecXmlSimpleBuffer_Measure_Note;

// "60/24" per main note ("R" a rest), chord notes "c60", grace notes "g60"; measures joined by " | ".
QString Describe(const TrecXmlSimpleBuffer_Part& APart, bool bForStave = false)
{
    QStringList Measures;
    for (const TrecXmlSimpleBuffer_Measure& m : APart.Measures)
    {
        QStringList Notes;
        // With bForStave set, the notes come from the second stave's list instead of the main one.
        // A measure whose list is empty still adds an empty item below, so its separator stays and
        // later measures keep their place in the text.
        for (const TNote& n : m.Notes(bForStave))
        {
            const QString Pitch = n.bRest ? QStringLiteral("R") : QString::number(n.MidiNote);
            // The chord test comes first, so a note with both flags reads as "c". Neither chord
            // nor grace notes print a length, so the expected strings compare durations only for
            // main notes and rests.
            if (n.bChord)
                Notes.append(QStringLiteral("c") + Pitch);
            else if (n.bGrace)
                Notes.append(QStringLiteral("g") + Pitch);
            else
                Notes.append(QStringLiteral("%1/%2").arg(Pitch).arg(n.Duration));
        }
        Measures.append(Notes.join(u' '));
    }
    return Measures.join(QStringLiteral(" | "));
}

TrecImportXmlFileOptions DefaultOptions()
{
    // Initialize() runs before the options are used, so every load in these tests starts from the
    // same default settings.
    TrecImportXmlFileOptions o;
    o.Initialize();
    return o;
}

// The expected result of loading one example; File is the bare name, to which the test adds folder
// and extension.
struct TExample
{
    const char* File;
    QStringList PartNames;
    const char* FirstPart; // main list of the first part
    // An empty string leaves the second stave's list unchecked; it does not claim that the list is
    // empty.
    const char* FirstPartStave;
    // The whole summary text, compared exactly, including its CR LF line breaks and the comma
    // after the last divisions value.
    const char* Info;
};

TEST(MusicXmlReadFilesTest, TheStandardsExamplesLoad)
{
    // Durations count in the file's own divisions per quarter. In the prelude a quarter is 4, and
    // the main notes add up to 4 + 4 + 3 + 1 + 4 = 16, the same as the four quarters of the lower
    // staff. The first example has one staff, yet its stave list is expected to hold four quarter
    // rests.
    const TExample Examples[] = {
        {"tutorial-hello-world", {QStringLiteral("Music")}, "60/4", "R/1 R/1 R/1 R/1",
         "Date=, Software=\r\nParts=1, Measures=1\r\nNo Staves,  No Pickup\r\nDivisions=1,"},
        // The middle voice between the two backups is dropped.
        {"tutorial-chopin-prelude",
         {QStringLiteral("Piano[stave]")},
         "55/4 c60 c63 c67 56/4 c60 c63 c68 63/3 c67 62/1 c65 51/4 c55 c60 c63",
         "36/4 c48 29/4 c41 31/4 c43 36/4 c43 c48",
         "Date=2021-04-16, Software=Finale v27.0 for Mac\r\nParts=1, Measures=1\r\nExists Staves,  No Pickup\r\nDivisions=4,"},
        {"tutorial-chord-symbols", {QStringLiteral("MusicXML Part")}, "74/2 74/2 67/4 | 74/4 67/2 76/2 | 76/2 76/2 76/4", "",
         "Date=2021-04-16, Software=Finale v27.0 for Mac\r\nParts=1, Measures=3\r\nNo Staves,  No Pickup\r\nDivisions=2,"},
        // Unpitched notes are notes without a MIDI key, not rests; the second voice is dropped.
        {"tutorial-percussion",
         {QStringLiteral("Drums"), QStringLiteral("Cowbell")},
         "0/1 0/1 0/1 c0 0/1 0/1 0/1 0/1 c0 0/1 | 0/1 0/1 0/1 c0 0/1 0/1 0/1 0/1 c0 0/1", "",
         "Date=2021-04-16, Software=Finale v27.0 for Mac\r\nParts=2, Measures=2\r\nNo Staves,  No Pickup\r\nDivisions=2,"},
    };
    for (const TExample& e : Examples)
    {
        SCOPED_TRACE(e.File);
        const QString Path = QStringLiteral(SOVERSE_TEST_DATA_DIR "/musicxml/examples/") + QLatin1String(e.File)
                             + QStringLiteral(".musicxml");
        QStringList Lines, Names;
        QString Info, Reason;
        ASSERT_TRUE(LoadMusicXmlFileInfo(Path, Lines, Names, Info, &Reason)) << S(Reason);
        EXPECT_EQ(Names, e.PartNames);
        EXPECT_EQ(S(Info), e.Info);
        // Lines has to begin at the root element, so the XML declaration and the document type
        // before it are not part of it.
        EXPECT_TRUE(Lines.front().startsWith(QLatin1String("<score-partwise")));
        TrecXmlSimpleBuffer b;
        ASSERT_TRUE(LoadMusicXmlFileToBuffer(Path, DefaultOptions(), b, &Reason)) << S(Reason);
        // The names come from the info call and the parts from the full load, so this also holds
        // the two ways of reading to the same number of parts. It must stop the test on failure,
        // because Parts[0] is used next.
        ASSERT_EQ(b.GetPartsCount(), e.PartNames.size());
        EXPECT_EQ(S(Describe(b.Parts[0])), e.FirstPart);
        if (*e.FirstPartStave)
        {
            EXPECT_EQ(S(Describe(b.Parts[0], true)), e.FirstPartStave);
        }
    }
}

// What a small song holds, from its text: per part the measures' main notes.
struct TSong
{
    const char* Name;
    QStringList Parts;
};

TEST(MusicXmlReadFilesTest, OurExportsReadBack)
{
    // One beat lasts 480 here. The triplet song shows how the lengths add up to a 4/4 measure: 3 *
    // 160, then 320 + 160, then 3 * 40, then rests of 120, 240 and 480, which makes 1920.
    const TSong Songs[] = {
        // 5, | 1 1 3 3 | 5-- 0 |]
        {"pickup", {"55/480 | 60/480 60/480 64/480 64/480 | 67/1440 R/480"}},
        // 1=bB: 1 2 3 4 | 5 6 7 1'
        {"key_flat_b", {"58/480 60/480 62/480 63/480 | 65/480 67/480 69/480 70/480"}},
        // {(3}1_ 2_ 3_) {(3}4 5_) {(3}6___ 7___ 1'___) 0__ 0_ 0
        {"triplets", {"60/160 62/160 64/160 65/320 67/160 69/40 71/40 72/40 R/120 R/240 R/480"}},
        // {23}1 [135] {5}[246]- in 1=G
        {"grace_chord", {"g69 g71 67/480 67/480 c71 c74 g74 69/960 c72 c76"}},
        // 5 5 6 5 | 1'--- and 3 3 4 3 | 5---
        {"two_parts", {"67/480 67/480 69/480 67/480 | 72/1920", "64/480 64/480 65/480 64/480 | 67/1920"}},
        {"amp_volta", {"60/480 62/480 64/480 65/480 | 67/480 67/480 67/480 67/480 | 69/480 69/480 69/480 69/480 | 60/1920"}},
        {"two_verses", {"65/480 67/480 69/480 70/480 | 72/1920"}},
    };
    QTemporaryDir Dir;
    for (const TSong& Song : Songs)
    {
        SCOPED_TRACE(Song.Name);
        TLaidOutScore Score(QStringLiteral(SOVERSE_TEST_DATA_DIR "/musicxml/") + QLatin1String(Song.Name) + QStringLiteral(".zvkabc"),
                            96.0f);
        const TZvk4SimpleBuffer* Model = Score.Model();
        ASSERT_TRUE(Model);
        const QStringList Names = Model->GetPartNameListFromFirstSystemLine();
        QStringList Lines;
        ASSERT_TRUE(Model->XmlWrite_GetLines_FromSongOfCaret(Model->GetTitleText(false, true), Model->GetComposerText(), &Names, Lines));
        const QString Plain = Dir.filePath(QLatin1String(Song.Name) + QStringLiteral(".musicxml"));
        const QString Packed = Dir.filePath(QLatin1String(Song.Name) + QStringLiteral(".mxl"));
        // Both files are made from the same Lines, one saved as it is and one joined and packed.
        // If only one of them fails below, the cause lies in saving, packing or unpacking and not
        // in the exported text.
        ASSERT_TRUE(SaveStringListToXmlFile(Plain, Lines));
        ASSERT_TRUE(SaveXmlTextToMxlFile(Lines.join(QStringLiteral("\r\n")), Packed));
        for (const QString& File : {Plain, Packed})
        {
            SCOPED_TRACE(S(File));
            TrecXmlSimpleBuffer b;
            QString Reason;
            ASSERT_TRUE(LoadMusicXmlFileToBuffer(File, DefaultOptions(), b, &Reason)) << S(Reason);
            ASSERT_EQ(b.GetPartsCount(), Song.Parts.size());
            for (int i = 0; i < Song.Parts.size(); ++i)
                EXPECT_EQ(S(Describe(b.Parts[i])), S(Song.Parts[i])) << "part " << i;
            // The title is fetched with the same arguments as in the export call above; changing
            // them in one place only would compare two different texts.
            EXPECT_EQ(S(b.Header.Title), S(Model->GetTitleText(false, true)));
        }
    }
}

// Barlines, voltas, lyrics and the key come back from our own files too.
TEST(MusicXmlReadFilesTest, OurExportsKeepBarlinesVoltasAndVerses)
{
    TrecXmlSimpleBuffer Volta, Verses, Pickup;
    // Reads ready-made files from the test data folder, not the ones the test above writes into
    // its temporary folder.
    const auto Load = [](const char* AName, TrecXmlSimpleBuffer& ABuffer) {
        return LoadMusicXmlFileToBuffer(QStringLiteral(SOVERSE_TEST_DATA_DIR "/musicxml/") + QLatin1String(AName), DefaultOptions(), ABuffer);
    };
    ASSERT_TRUE(Load("amp_volta.musicxml", Volta));
    QStringList Bars;
    for (const TrecXmlSimpleBuffer_Measure& m : Volta.Parts[0].Measures)
        Bars.append(QStringLiteral("%1%2 %3").arg(m.Header.BarlineStyle_Left).arg(m.Header.FangZiText_Left).arg(m.Header.BarlineStyle_Right));
    // Each item is the left barline code with the volta text directly after it, then the right
    // code. "01. 3" is therefore left code 0, volta "1." and right code 3, a backward repeat.
    EXPECT_EQ(S(Bars.join(QStringLiteral(" | "))), "3 0 | 01. 3 | 02. 0 | 0 2");

    ASSERT_TRUE(Load("two_verses.musicxml", Verses));
    QStringList Words;
    for (const TrecXmlSimpleBuffer_Measure& m : Verses.Parts[0].Measures)
        for (const TNote& n : m.MainNotes)
            Words.append(n.FindLyric(1) + n.FindLyric(2));
    EXPECT_EQ(S(Words.join(u' ')), "一六 二七 三八 四九 五十");
    const TrecXmlSimpleBuffer_Measure_Header& h = Verses.Parts[0].Measures[0].Header;
    // One flat, so F major, which agrees with the song's first note 65.
    EXPECT_EQ(h.Key.fifths, -1);
    EXPECT_EQ(h.Meter, (TrecXmlMeter{4, 4}));
    EXPECT_FLOAT_EQ(h.Tempo.GetBPM(), 120.0f);

    ASSERT_TRUE(Load("pickup.musicxml", Pickup));
    EXPECT_TRUE(Pickup.Parts[0].ExistsPickup());
    EXPECT_EQ(S(Pickup.Parts[0].Measures[0].Header.MeasureNumber), "0");
}

} // namespace
