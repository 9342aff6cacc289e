#include "tests/model/ModelDocFixture.h"

#include "foundation/TrecZvk4ApplicationOptions.h"

#include <gtest/gtest.h>

namespace {

// "basic index:meter key tempo" per item of the song.
QString EventsText(const TZvk4SimpleBuffer& AModel, int ASong)
{
    QStringList s;
    for (const TrecMeterAndKeyAndTempoChangeEventItem& e : AModel.EventArray_MeterAndKeyAndTempoChange.value(ASong))
        s << QStringLiteral("%1:%2/%3 %4 %5")
                 .arg(e.Pos)
                 .arg(e.Value.Meter.FenZi)
                 .arg(e.Value.Meter.FenMu)
                 .arg(e.Value.Key.ToABCString_Simple())
                 .arg(double(e.Value.Tempo));
    return s.join(QStringLiteral(", "));
}

class ChangeEventsTest : public ::testing::Test
{
protected:
    void TearDown() override { ApplicationOptions_Current().SetToDefault(); }
    static void SetInsertMeter(bool bOn) { ApplicationOptions_Current().MakeBufferOptions.bInsertMeter = bOn; }
};

TEST_F(ChangeEventsTest, SinglePartSongListsEachChangeAtItsNote)
{
    struct TCase
    {
        const char* Voice;
        bool bInsertMeter;
        const char* Events;
    };
    const TCase Cases[] = {
        // Nothing changes: one item at the first note.
        {"1 2 3 4 | 5 6 7 1' |", true, "0:4/4 C 120"},
        // A tempo text belongs to the note after it.
        {"1 2 3 4 | \"{J=90}\" 5 6 7 1' |", true, "0:4/4 C 120, 6:4/4 C 90"},
        // Key and meter in one text; the next measure changes nothing more.
        {"1 2 3 4 | \"{1=D,3/4}\" 5 6 7 | 1 2 3 |", true, "0:4/4 C 120, 6:3/4 D 120"},
        // A measure of three quarters plays in 3/4, the full one after it in 4/4 again. The
        // first note's measure (a pickup) keeps the written meter.
        {"1 2 3 | 1 2 3 4 | 5 6 7 1' |", true, "0:4/4 C 120"},
        {"1 2 3 4 | 1 2 3 | 1 2 3 4 | 5 6 7 1' |", true, "0:4/4 C 120, 5:3/4 C 120, 9:4/4 C 120"},
        // Two short measures in a row stay in their meter; half a measure fitted in eighths.
        {"1 2 3 4 | 1 2 3 | 1 2 3 | 1 2 3 4 |", true, "0:4/4 C 120, 5:3/4 C 120, 13:4/4 C 120"},
        {"1 2 3 4 | 1 2 3_ | 1 2 3 4 |", true, "0:4/4 C 120, 5:5/8 C 120, 9:4/4 C 120"},
        // Without the option the written meter stands.
        {"1 2 3 4 | 1 2 3 | 1 2 3 4 |", false, "0:4/4 C 120"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Voice);
        SetInsertMeter(c.bInsertMeter);
        TDocModel m(QString::fromUtf8(c.Voice), QStringLiteral("{1=C,4/4}"));
        ASSERT_TRUE(m->SectionInfo_SongIsSinglePart(0));
        EXPECT_EQ(EventsText(*m, 0), QString::fromUtf8(c.Events));
    }
}

TEST_F(ChangeEventsTest, TempoAtANoteBisectsTheItems)
{
    // Notes at 1 2, 5 6 and 8 9; the texts at 0 and 4.
    TDocModel m(QStringLiteral("\"{J=60}\" 1 2 | \"{J=90}\" 3 4 | 5 6 |"), QStringLiteral("{1=C,2/4}"));
    ASSERT_EQ(EventsText(*m, 0), QStringLiteral("1:2/4 C 60, 5:2/4 C 90"));
    const struct
    {
        int Song, Index;
        float Tempo;
        int Exact;
    } Cases[] = {{0, 0, 120, -1}, {0, 1, 60, 0}, {0, 4, 60, -1}, {0, 5, 90, 1}, {0, 9, 90, -1},
                 {0, 99, 90, -1}, {0, -1, 120, -1}, {1, 1, 120, -1}, {-1, 1, 120, -1}};
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(QStringLiteral("song %1 index %2").arg(c.Song).arg(c.Index).toStdString());
        EXPECT_FLOAT_EQ(m->EventArray_MeterAndKeyAndTempoChange_GetTempo_FromBasicIndex(c.Song, c.Index), c.Tempo);
        EXPECT_FLOAT_EQ(m->Song_GetTempoFromBasicIndex(c.Song, c.Index), c.Tempo);
        EXPECT_EQ(m->EventArray_MeterAndKeyAndTempoChange_Find_FromExactBasicIndex(c.Song, c.Index), c.Exact);
    }
}

TEST_F(ChangeEventsTest, NextKeySignatureSkipsItemsWithTheSameKey)
{
    TDocModel m(QStringLiteral("1 | \"{J=90}\" 2 | \"{1=D}\" 3 | \"{J=80}\" 4 | \"{1=C}\" 5 |"),
                QStringLiteral("{1=C,1/4}"));
    ASSERT_EQ(m->EventArray_MeterAndKeyAndTempoChange.value(0).size(), 5);
    const int Next[] = {2, 2, 4, 4, -1};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(m->EventArray_MeterAndKeyAndTempoChange_FindNext_KeySignature(0, k), Next[k]) << k;
    EXPECT_EQ(m->EventArray_MeterAndKeyAndTempoChange_FindNext_KeySignature(0, 5), -1);
    EXPECT_EQ(m->EventArray_MeterAndKeyAndTempoChange_FindNext_KeySignature(0, -1), -1);
    EXPECT_EQ(m->EventArray_MeterAndKeyAndTempoChange_FindNext_KeySignature(1, 0), -1);
}

TEST_F(ChangeEventsTest, MultiPartSongListsOnlyTheFirstPart)
{
    // System line 0: lines 0 (part 0) and 1 (part 1); system line 1: lines 2 and 3. The texts
    // stand at 3, 9, 16 and 25, each before the note it changes.
    TDocModel m(QStringLiteral("1 2 | \"{J=100}\" 3 4 | $ 5 \"{J=70}\" 6 | 7 1 | $ "
                               "\"{1=F}\" 1 1 | 2 2 | $ 3 \"{1=G}\" 3 | 4 4 | $"),
                QStringLiteral("{1=C,2/4}"));
    SetLinesAndSystems(*m, 2);
    ASSERT_TRUE(m->SectionInfo_SongIsMultiPart(0));
    m->CalcInfo_UpdateDVPosWithinSong_AllSong();
    m->EventArray_MeterAndKeyAndTempoChange_Update_AllSong();
    EXPECT_EQ(EventsText(*m, 0), QStringLiteral("0:2/4 C 120, 4:2/4 C 100, 17:2/4 F 100"));
    // The multi-part builder leaves a single-part song empty; the single-part one lists it.
    SetLinesAndSystems(*m, 1);
    m->EventArray_MeterAndKeyAndTempoChange_Update_ForMultiPartSong(0);
    EXPECT_EQ(EventsText(*m, 0), QString());
    m->EventArray_MeterAndKeyAndTempoChange_Update_ForAnySong(0);
    EXPECT_EQ(EventsText(*m, 0),
              QStringLiteral("0:2/4 C 120, 4:2/4 C 100, 10:2/4 C 70, 17:2/4 F 70, 26:2/4 G 70"));
}

TEST_F(ChangeEventsTest, EmptySongsHaveNoItemsAndLaterSongsStartWhole)
{
    // Only the first song takes the title's values; the third starts from 4/4, 1=C and 120.
    TDocModel m(QStringLiteral("1 2 | $N $N 3 4 |"), QStringLiteral("{1=D,2/4}"));
    ASSERT_EQ(m->SectionInfo_GetCount(), 3);
    ASSERT_EQ(m->EventArray_MeterAndKeyAndTempoChange.size(), 3);
    EXPECT_EQ(EventsText(*m, 0), QStringLiteral("0:2/4 D 120"));
    EXPECT_EQ(EventsText(*m, 1), QString());
    EXPECT_EQ(EventsText(*m, 2), QStringLiteral("5:4/4 C 120"));
    EXPECT_FLOAT_EQ(m->Song_GetTempoFromBasicIndex(2, 6), 120.0f);
    // Out of range: nothing happens.
    m->EventArray_MeterAndKeyAndTempoChange_Update_ForAnySong(3);
    m->EventArray_MeterAndKeyAndTempoChange_Update_ForSinglePartSong(-1);
    EXPECT_EQ(m->EventArray_MeterAndKeyAndTempoChange.size(), 3);
}

} // namespace
