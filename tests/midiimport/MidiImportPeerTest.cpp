// MIDI files of other writers converted back into documents: 欢乐颂 as musescore3 writes it from
// our MusicXML export, and both demo songs as our own MIDI export writes them (no repeats, with
// the verse). Each comes back note by note as the demo holds it, in the demo's key, meter and
// tempo. The placed documents of the round trips are saved as MidiImport_<song>.zvkabc in
// $SOVERSE_ARTIFACTS_DIR (or the working folder), to be drawn and looked at.

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk5MakeBufferOptions.h"
#include "tests/support/MidiImportDoc.h"
#include "tests/support/MusicXmlChecks.h"
#include "tests/support/PlaybackEngineScope.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

// Readable failures.
inline void PrintTo(const QString& AText, std::ostream* os)
{
    *os << AText.toStdString();
}

namespace
{

const QString cDemoDir = QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/");

std::string Show(const QList<TScoreNote>& ANotes)
{
    std::ostringstream os;
    for (const TScoreNote& n : ANotes)
        os << n;
    return os.str();
}

// A measure's notes with the ties inside it joined, so that a dotted note and a note tied to
// its dot compare equal; a tie over the bar line stays on the measure's last note.
QList<TScoreNote> JoinedInMeasure(const TScoreMeasure& AMeasure)
{
    QList<TScoreNote> r;
    bool bContinue = false;
    for (const TScoreNote& n : AMeasure)
    {
        if (bContinue && !r.isEmpty() && r.back().Midi == n.Midi)
        {
            r.back().Length += n.Length;
            r.back().bTiedToNext = n.bTiedToNext;
        }
        else
            r << n;
        bContinue = n.bTiedToNext;
    }
    return r;
}

// The demo's parts, each its measures in order (the parts of 欢乐颂 as its braced systems give them).
QList<TScoreParagraph> DemoParts(const TCompiledScore& ADemo)
{
    const TZvk4SimpleBuffer& M = *ADemo.Model();
    bool bSame = true;
    const int Count = std::max(1, M.GetPartsCountFormLineRange(M.SectionInfo_Get_LineIndexRange(0), bSame));
    QList<TScoreParagraph> Parts;
    for (int p = 0; p < Count; ++p)
    {
        TScoreParagraph Part;
        for (const TQXRange& r : M.SectionInfo_GetMeasureRangeArray_FromPartIndex(0, p).RangeArray)
            for (int m = r.StartIndex; !r.IsInvalidOrEmpty() && m <= r.GetEndIndex(); ++m)
                if (!ADemo.Notes(m).isEmpty())
                    Part << ADemo.Notes(m);
        Parts << Part;
    }
    return Parts;
}

QString DemoText(const QString& AName)
{
    QString Text;
    EXPECT_EQ(ABC_LoadDocumentFile(cDemoDir + AName, Text), dlrOK) << AName.toStdString();
    return Text;
}

// Every part of the import holds the demo's part measure by measure.
void ExpectSameMusic(const QList<TScoreParagraph>& AImported, const QList<TScoreParagraph>& ADemo, int AMeasures,
                     const QString& AVoice)
{
    ASSERT_EQ(AImported.size(), ADemo.size()) << AVoice.toStdString();
    for (qsizetype p = 0; p < ADemo.size(); ++p)
    {
        ASSERT_EQ(ADemo[p].size(), AMeasures);
        ASSERT_EQ(AImported[p].size(), AMeasures) << "part " << p + 1 << "\n" << AVoice.toStdString();
        int Wrong = 0;
        for (int m = 0; m < AMeasures && Wrong < 5; ++m)
        {
            const QList<TScoreNote> Got = JoinedInMeasure(AImported[p][m]);
            const QList<TScoreNote> Want = JoinedInMeasure(ADemo[p][m]);
            if (!SameNotes(Got, Want))
            {
                ++Wrong;
                ADD_FAILURE() << "part " << p + 1 << " measure " << m + 1 << ": " << Show(Got) << " want "
                              << Show(Want);
            }
        }
    }
}

class MidiImportPeerTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Dir.isValid()); }

    // The demo's song written by our MIDI export as the score preset without repeats and
    // with lyrics writes it.
    QString OwnMidiFile(const TCompiledScore& ADemo, const QString& AName)
    {
        TrecZvk5MakeBufferOptions& Options = ApplicationOptions_Current().MakeBufferOptions;
        Options.SetToDefault_ForScore(false, true, true);
        const QString File = Dir.filePath(AName);
        EXPECT_TRUE(ADemo.Model()->Melody_SaveBufferToMidiFile_FromSongOfCaret(File));
        return File;
    }

    QTemporaryDir Dir;
};

TEST_F(MidiImportPeerTest, HuanLeSongWrittenByMuseScoreComesBackNoteByNote)
{
    const QString MuseScore = QStandardPaths::findExecutable(QStringLiteral("mscore3"));
    ASSERT_FALSE(MuseScore.isEmpty()) << "mscore3 is not installed (package musescore3, scripts/setup.sh)";
    const QString Xml = Dir.filePath(QStringLiteral("hls.musicxml"));
    const TRun Export = RunProgram(QStringLiteral(SOVERSE_EXPORT_MUSICXML), {cDemoDir + QStringLiteral("欢乐颂.zvkabc"), Xml},
                                   QProcessEnvironment::systemEnvironment());
    ASSERT_TRUE(Export.Ok()) << Export.Output.toStdString();
    const QString Mid = Dir.filePath(QStringLiteral("hls.mid"));
    const TRun Peer = RunProgram(MuseScore, {QStringLiteral("-o"), Mid, Xml}, MuseScore_Environment(Dir.path()));
    ASSERT_TRUE(Peer.Ok() && QFileInfo::exists(Mid)) << Peer.Output.toStdString();

    const TMidiImport Import(Mid, MidiImport_Options({1, 2}));
    ASSERT_TRUE(Import.bConverted) << Import.Error.toStdString();
    ASSERT_NE(Import.Model(), nullptr) << Import.Document.toStdString();
    const TCompiledScore Demo(DemoText(QStringLiteral("欢乐颂.zvkabc")));
    ASSERT_NE(Demo.Model(), nullptr);
    ExpectSameMusic(Import.Score->Paragraphs(), DemoParts(Demo), 128, Import.Voice);

    const TrecZvk5MeterAndKeyAndTempo Head = Import.Model()->GetMeterAndKeyAndTempo_FromTitleBlock();
    EXPECT_EQ(Head.Key.ToABCString(false), QStringLiteral("1=D"));
    EXPECT_EQ(Head.Meter.FenZi * 10 + Head.Meter.FenMu, 44);
    EXPECT_NEAR(Head.Tempo, 112.0f, 0.5f);
}

struct TRoundTrip
{
    std::string Label;
    QString Demo;
    QList<int> Channels;
    int Measures;
    const char* Key;
    float Tempo;
};
void PrintTo(const TRoundTrip& ACase, std::ostream* os)
{
    *os << ACase.Label;
}

class MidiImportRoundTripTest : public MidiImportPeerTest, public ::testing::WithParamInterface<TRoundTrip>
{
protected:
    TPlaybackEngineScope Playback{false};
};

TEST_P(MidiImportRoundTripTest, OwnMidiExportComesBackAsTheDemo)
{
    const TRoundTrip& c = GetParam();
    const TCompiledScore Demo(DemoText(c.Demo));
    ASSERT_NE(Demo.Model(), nullptr);
    const QString Mid = OwnMidiFile(Demo, QStringLiteral("own.mid"));
    const TMidiImport Import(Mid, MidiImport_Options(c.Channels));
    ASSERT_TRUE(Import.bConverted) << Import.Error.toStdString();
    ASSERT_NE(Import.Model(), nullptr) << Import.Document.toStdString();
    // The placed document, to be drawn with soverse_render_page and looked at.
    const QByteArray Artifacts = qgetenv("SOVERSE_ARTIFACTS_DIR");
    const QString Placed = QDir(Artifacts.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(Artifacts))
                               .filePath(QStringLiteral("MidiImport_%1.zvkabc").arg(QString::fromStdString(c.Label)));
    EXPECT_TRUE(ABC_SaveDocumentFile(Placed, Import.Document)) << Placed.toStdString();

    // Played without repeats, the written measures come back in their order.
    const QList<TScoreParagraph> Imported = Import.Score->Paragraphs();
    ExpectSameMusic(Imported, DemoParts(Demo), c.Measures, Import.Voice);
    EXPECT_EQ(Import.Score->Tuplets(), Demo.Tuplets()) << Import.Voice.toStdString();

    const TrecZvk5MeterAndKeyAndTempo Head = Import.Model()->GetMeterAndKeyAndTempo_FromTitleBlock();
    EXPECT_EQ(Head.Key.ToABCString(false), QString::fromUtf8(c.Key));
    EXPECT_EQ(Head.Meter.FenZi * 10 + Head.Meter.FenMu, 44);
    EXPECT_NEAR(Head.Tempo, c.Tempo, 0.5f);

    if (c.Measures == 14)
    {
        // 小星星: the triplet as a tuplet group, the tie over the bar line as tied pieces, the
        // raised fourth as a sharp, and the verse on the notes that sing it.
        EXPECT_EQ(Import.Voice.count(QStringLiteral("{(3}")), 1) << Import.Voice.toStdString();
        EXPECT_EQ(Import.Voice.count(QStringLiteral("#4")), 1) << Import.Voice.toStdString();
        int Ties = 0;
        for (const TScoreMeasure& m : Imported.value(0))
            for (const TScoreNote& n : m)
                Ties += n.bTiedToNext ? 1 : 0;
        EXPECT_EQ(Ties, 1) << Import.Voice.toStdString();
        const QList<int> Measures = Import.Score->ParagraphMeasures().value(0);
        QList<int> DemoMeasures;
        for (int m = 0; m < Demo.Model()->Measure_GetCount(); ++m)
            if (!Demo.Notes(m).isEmpty())
                DemoMeasures << m;
        EXPECT_EQ(Import.Score->Syllables(Measures), Demo.Syllables(DemoMeasures)) << Import.Lyric.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Demos, MidiImportRoundTripTest,
                         ::testing::Values(TRoundTrip{"XiaoXingXing", QStringLiteral("小星星.zvkabc"), {1}, 14, "1=C", 96.0f},
                                           TRoundTrip{"HuanLeSong", QStringLiteral("欢乐颂.zvkabc"), {1, 2}, 128, "1=D",
                                                      112.0f}),
                         [](const ::testing::TestParamInfo<TRoundTrip>& AInfo) { return AInfo.param.Label; });

} // namespace
