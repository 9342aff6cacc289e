// Files of a second notation program imported: our exports of the demo songs converted by
// musescore3 (plain and compressed) come back through the import tool as documents holding the
// demo's measures, note by note, with its repeat signs, endings and verse.

#include "tests/support/CompiledScore.h"
#include "tests/support/MusicXmlChecks.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

struct TPeerSong
{
    // Becomes the suffix of the test's name, where GoogleTest accepts only letters, digits and
    // underscores, so the Chinese title cannot serve. Labels must also be unique.
    std::string Label;
    QString File;
    int Parts;
    int Measures; // per part
};

class MusicXmlImportPeerTest : public ::testing::TestWithParam<TPeerSong>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        // Empty when the program is not on the path; the test body then skips.
        MuseScore = QStandardPaths::findExecutable(QStringLiteral("mscore3"));
    }

    // Our export of the song, converted by the second program into AName.
    bool PeerFile(const QString& AName, QString& AFile)
    {
        const QString Ours = Dir.filePath(QStringLiteral("ours.musicxml"));
        // The export is made once and reused for the second format. GoogleTest builds a new
        // fixture for each song, so the folder never holds another song's export.
        if (!QFileInfo::exists(Ours))
        {
            const TRun r = RunProgram(QStringLiteral(SOVERSE_EXPORT_MUSICXML), {GetParam().File, Ours},
                               QProcessEnvironment::systemEnvironment());
            // An ASSERT cannot be used here, since it returns without a value and this method
            // returns bool; the failure is recorded and false makes the caller stop.
            EXPECT_TRUE(r.Ok()) << r.Output.toStdString();
            if (!r.Ok())
                return false;
        }
        AFile = Dir.filePath(AName);
        // The converter picks the output format from the extension of AFile, so the same call
        // yields the plain and the compressed file.
        const TRun r = RunProgram(MuseScore, {QStringLiteral("-o"), AFile, Ours}, MuseScore_Environment(Dir.path()));
        EXPECT_TRUE(r.Ok() && QFileInfo::exists(AFile)) << r.Output.toStdString();
        return r.Ok() && QFileInfo::exists(AFile);
    }

    QTemporaryDir Dir;
    QString MuseScore;
};

TEST_P(MusicXmlImportPeerTest, ImportedDocumentHoldsTheDemosMusic)
{
    if (MuseScore.isEmpty())
        GTEST_SKIP() << "mscore3 is not installed (package musescore3)";
    const auto Demo = TCompiledScore::FromFile(GetParam().File);
    ASSERT_TRUE(Demo && Demo->Model());
    const QList<QList<int>> DemoParts = Demo->PartMeasures();
    ASSERT_EQ(DemoParts.size(), GetParam().Parts);
    // 小星星 has its endings and a verse, which must come back.
    if (GetParam().Parts == 1)
    {
        // Checked on the demo first, because two empty lists would compare equal below and prove
        // nothing.
        ASSERT_EQ(Demo->Voltas().size(), 2);
        ASSERT_GT(Demo->Syllables(DemoParts[0]).join(QString()).size(), 30);
    }

    for (const QString& Name : {QStringLiteral("peer.musicxml"), QStringLiteral("peer.mxl")})
    {
        SCOPED_TRACE(Name.toStdString());
        QString Peer;
        ASSERT_TRUE(PeerFile(Name, Peer));
        // Both rounds import into this same name, so the second replaces the first one's document.
        const QString Out = Dir.filePath(QStringLiteral("imported.zvkabc"));
        const TRun r = RunProgram(QStringLiteral(SOVERSE_IMPORT_MUSICXML), {Peer, Out}, QProcessEnvironment::systemEnvironment());
        ASSERT_TRUE(r.Ok()) << r.Output.toStdString();
        const auto Imported = TCompiledScore::FromFile(Out);
        ASSERT_TRUE(Imported && Imported->Model());
        // One paragraph per part.
        const QList<QList<int>> Parts = Imported->ParagraphMeasures();
        ASSERT_EQ(Parts.size(), DemoParts.size());
        for (int p = 0; p < Parts.size(); ++p)
        {
            // Ties the demo to a known length, so that two equally short readings cannot pass. The
            // sizes are asserted before the loop because it indexes both lists with the same m.
            ASSERT_EQ(DemoParts[p].size(), GetParam().Measures);
            ASSERT_EQ(Parts[p].size(), DemoParts[p].size()) << "part " << p + 1;
            for (int m = 0; m < Parts[p].size(); ++m)
            {
                // Counted from one for the reader: p = 0 and m = 4 give "part 1 measure 5".
                const std::string Where = "part " + std::to_string(p + 1) + " measure " + std::to_string(m + 1);
                EXPECT_EQ(Imported->Notes(Parts[p][m]), Demo->Notes(DemoParts[p][m])) << Where;
                EXPECT_EQ(Imported->RepeatAfter(Parts[p][m]).toStdString(),
                          Demo->RepeatAfter(DemoParts[p][m]).toStdString())
                    << Where;
            }
        }
        // The endings over the same measures of the first part, and its verses on the same notes.
        const auto InPart = [](const QList<std::pair<int, int>>& AVoltas, const QList<int>& APart) {
            // Turns measure indexes of the whole document into positions within the part, since
            // the two documents may number their measures differently. For a part made of measures
            // 0, 1, 4 and 5, an ending over 4 to 5 becomes 2 to 3. Endings that start outside the
            // part are dropped, and a last measure outside it becomes -1.
            QList<std::pair<int, int>> r;
            for (const auto& [First, Last] : AVoltas)
                if (APart.contains(First))
                    r << std::pair(int(APart.indexOf(First)), int(APart.indexOf(Last)));
            return r;
        };
        EXPECT_EQ(InPart(Imported->Voltas(), Parts[0]), InPart(Demo->Voltas(), DemoParts[0]));
        EXPECT_EQ(Imported->Syllables(Parts[0]), Demo->Syllables(DemoParts[0]));
    }
}

// The single-part song also triggers the check for endings and verse, which goes by Parts being 1.
// The second song has 128 measures in each of its two parts, so 256 are compared per format.
INSTANTIATE_TEST_SUITE_P(Demos, MusicXmlImportPeerTest,
                         ::testing::Values(TPeerSong{"XiaoXingXing",
                                                     QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/小星星.zvkabc"), 1,
                                                     14},
                                           TPeerSong{"HuanLeSong",
                                                     QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/欢乐颂.zvkabc"), 2,
                                                     128}),
                         [](const ::testing::TestParamInfo<TPeerSong>& AInfo) { return AInfo.param.Label; });

} // namespace
