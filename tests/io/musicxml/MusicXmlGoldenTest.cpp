// Small songs exported as MusicXML and compared with reviewed files.
// Each tests/data/musicxml/NAME.zvkabc is laid out as the program does and its first song is
// written with the document's title, composer and part names, and a fixed encoding date;
// the text must equal NAME.musicxml, which the schema accepts. SOVERSE_UPDATE_GOLDENS=1
// rewrites the files.

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "io/musicxml/TrecZvkMusicXmlHeader.h"
#include "model/TZvk4SimpleBuffer.h"

#include "tests/support/LaidOutScore.h"
#include "tests/support/MusicXmlChecks.h"

#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

namespace
{

const char* const Fixtures[] = {
    "pickup",         "rest_measure",     "key_flat_b",    "tie_beam_slur", "triplets",  "grace_chord",
    "chord_in_triplet", "five_quarters", "two_verses",    "two_parts",     "amp_volta", "volta_plain_end",
};

// Exported with the option that lets a repeat-start barline end a volta: on the right side it
// is a plain barline, which must still stop the ending.
bool MoreVoltaEnds(const QString& AName)
{
    return AName == QLatin1String("volta_plain_end");
}

QString DataFile(const QString& AName, const char* AExtension)
{
    return QStringLiteral(SOVERSE_TEST_DATA_DIR "/musicxml/") + AName + QLatin1String(AExtension);
}

class MusicXmlGoldenTest : public ::testing::TestWithParam<const char*>
{
};

TEST_P(MusicXmlGoldenTest, ExportEqualsTheReviewedFile)
{
    const QString Name = QString::fromLatin1(GetParam());
    TrecZvk4ApplicationOptions& Options = ApplicationOptions_Current();
    const bool bWas = Options.General.bFangZiCanEndsWithMoreTypeBarline;
    Options.General.bFangZiCanEndsWithMoreTypeBarline = MoreVoltaEnds(Name);
    TLaidOutScore Score(DataFile(Name, ".zvkabc"), 96.0f);
    Options.General.bFangZiCanEndsWithMoreTypeBarline = bWas;
    const TZvk4SimpleBuffer* Model = Score.Model();
    ASSERT_TRUE(Model);
    TrecZvkMusicXmlHeader::SetEncodingDate(QDate(2026, 1, 2));
    const QStringList Names = Model->GetPartNameListFromFirstSystemLine();
    QStringList Lines;
    const bool bWritten = Model->XmlWrite_GetLines_FromSongOfCaret(Model->GetTitleText(false, true), Model->GetComposerText(), &Names, Lines);
    TrecZvkMusicXmlHeader::SetEncodingDate(QDate());
    ASSERT_TRUE(bWritten);
    const QByteArray Text = (Lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();

    const QString Golden = DataFile(Name, ".musicxml");
    QFile f(Golden);
    if (qEnvironmentVariableIntValue("SOVERSE_UPDATE_GOLDENS") == 1)
    {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Text);
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << Golden.toStdString();
    EXPECT_EQ(Text.toStdString(), f.readAll().toStdString());
    const QString XmlLint = Schema_XmlLint();
    if (XmlLint.isEmpty())
        GTEST_SKIP() << "xmllint is not installed (package libxml2-utils): the schema check needs it";
    EXPECT_EQ(Schema_Complaint(XmlLint, Golden, QStringLiteral("musicxml.xsd")).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, MusicXmlGoldenTest, ::testing::ValuesIn(Fixtures),
                         [](const ::testing::TestParamInfo<const char*>& AInfo)
                         { return std::string(AInfo.param); });

} // namespace
