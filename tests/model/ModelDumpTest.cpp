#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "model/TZvk4SimpleBuffer.h"
#include "model/ZvkModelDump.h"
#include "tests/support/LaidOutScore.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QByteArray ReadAll(const QString& AFileName)
{
    QFile f(AFileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Built as the program builds it (texts measured at screen resolution), so systems and bar
// columns are those the score shows.
QString DumpOf(const QString& AFileName)
{
    const TLaidOutScore Score(AFileName, 96.0f);
    return Score.Model() ? ZvkModelDump(*Score.Model()) : QString();
}

struct TGoldenCase
{
    const char* Document;
    const char* Golden;
};

// Each golden was checked by hand against the music: note lengths, measure sums against
// the meter, the pickup, where songs and measures start and end; for temporary voices their
// use and place, their events and their own measures.
TEST(ModelDumpTest, MatchesReviewedGoldens)
{
    const TGoldenCase Cases[] = {
        {SOVERSE_TEST_DATA_DIR "/model/pickup.zvkabc", SOVERSE_TEST_DATA_DIR "/model/pickup.dump"},
        {SOVERSE_TEST_DATA_DIR "/model/songs.zvkabc", SOVERSE_TEST_DATA_DIR "/model/songs.dump"},
        {SOVERSE_TEST_DATA_DIR "/model/attach_texts.zvkabc", SOVERSE_TEST_DATA_DIR "/model/attach_texts.dump"},
        {SOVERSE_TEST_DATA_DIR "/layout/attach_branches.zvkabc", SOVERSE_TEST_DATA_DIR "/layout/attach_branches.dump"},
        // Voices that read no note: no symbols, events or edit positions, nothing drawn.
        {SOVERSE_TEST_DATA_DIR "/layout/voices_without_notes.zvkabc",
         SOVERSE_TEST_DATA_DIR "/layout/voices_without_notes.dump"},
        {SOVERSE_SOURCE_DIR "/resources/demo/小星星.zvkabc", SOVERSE_TEST_DATA_DIR "/model/xiaoxingxing.dump"},
        {SOVERSE_SOURCE_DIR "/resources/demo/欢乐颂.zvkabc", SOVERSE_TEST_DATA_DIR "/model/huanlesong.dump"},
    };
    for (const TGoldenCase& c : Cases)
    {
        SCOPED_TRACE(c.Document);
        const QString Golden = QString::fromUtf8(ReadAll(QString::fromUtf8(c.Golden)));
        ASSERT_FALSE(Golden.isEmpty());
        const QString Dump = DumpOf(QString::fromUtf8(c.Document));
        ASSERT_FALSE(Dump.isEmpty());
        // Line by line, so a difference names its line.
        const QStringList Want = Golden.split(QLatin1Char('\n'));
        const QStringList Got = Dump.split(QLatin1Char('\n'));
        for (int i = 0; i < std::min(Want.size(), Got.size()); ++i)
            EXPECT_EQ(Got[i].toStdString(), Want[i].toStdString()) << "line " << i + 1;
        EXPECT_EQ(Got.size(), Want.size());
    }
}

TEST(ModelDumpTest, EmptyDocumentIsOneEmptySong)
{
    TZvk4ABCBuffer Doc{QString()};
    TZvk4SimpleBuffer Model(&Doc);
    EXPECT_EQ(ZvkModelDump(Model), QStringLiteral("songs 1\n"
                                                  "song 0 basic empty@0 measures none lines none columns none notes 0 "
                                                  "first-note -1 init-meter none\n"
                                                  "measures 0\nsymbols 0\narcs 0\ntuplets 0\n"));
}

TEST(ModelDumpTest, SymbolTextsAreListedAsWritten)
{
    TZvk4ABCBuffer Doc(TZvk4ABCBuffer::CreateNewDoc_FromTitleSectionAndVoiceSectionAndLyricSection(
        QString(), QStringLiteral("\"rit.%1\" 1 |"), QString()));
    TZvk4SimpleBuffer Model(&Doc);
    const QString Dump = ZvkModelDump(Model);
    EXPECT_TRUE(Dump.contains(QStringLiteral("0 text \"\"rit.%1\"\" measure 0 dv 0.00"))) << Dump.toStdString();
}

} // namespace

// Verses with their start, attach and note ranges, then every lyric symbol; nothing of the
// kind for a document without verses.
TEST(ModelDumpTest, VersesAndLyricsAreListed)
{
    const QString Dump = DumpOf(QStringLiteral(SOVERSE_TEST_DATA_DIR "/model/lyrics.zvkabc"));
    const QStringList Lines = Dump.split(QLatin1Char('\n'));
    const int First = Lines.indexOf(QStringLiteral("verses 3 total 2 compound [0]"));
    ASSERT_GE(First, 0) << Dump.toStdString();
    EXPECT_EQ(Lines[First + 1], QStringLiteral("verse 0 prefix \"W1-2@1,1:\" from 0 attach 0..4 basic 0..5"));
    EXPECT_EQ(Lines[First + 3], QStringLiteral("verse 2 prefix \"W2(True)@2,2:\" from 6 attach 8..10 basic 6..8"));
    EXPECT_EQ(Lines[First + 4], QStringLiteral("lyrics 11"));
    EXPECT_TRUE(Lines[First + 5 + 8].startsWith(QStringLiteral("lyric 8 note 6 verse 2 pos 0 \"甲\" at ")))
        << Lines[First + 5 + 8].toStdString();
    EXPECT_EQ(Lines.size(), First + 5 + 11 + 1);
    EXPECT_FALSE(DumpOf(QStringLiteral(SOVERSE_TEST_DATA_DIR "/model/songs.zvkabc")).contains(QStringLiteral("verses")));
}
