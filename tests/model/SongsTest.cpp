/*
 * Checks how voice text is cut into songs at $N and what the model then answers about them:
 * ranges, first note, pickup measure, parts, and starting meter, key and tempo. The tests build a
 * small model from a voice string and compare its queries with values worked out by hand. Tests
 * that need particular lines or systems set up those records first, because the queries read them.
 * Positions are basic indices: a note, rest, barline, line break, meter or quoted text takes one
 * each.
 */
#include "tests/model/ModelDocFixture.h"

#include <gtest/gtest.h>

namespace {

// One table row: a voice and the strings SongsText should give for it, each with one word per song
// in song order.
struct TSongCase
{
    const char* Voice;
    const char* Basic;    // each song's basic range
    const char* Measures; // each song's measure range
    const char* Empty;    // each song: E empty, N with notes
};

// AField picks the answer: 0 the basic range, 1 the measure range, anything else E or N. Each song
// adds one word, so a wrong number of songs fails the comparison as surely as a wrong range.
QString SongsText(const TZvk4SimpleBuffer& AModel, int AField)
{
    QStringList s;
    for (int i = 0; i < AModel.SectionInfo_GetCount(); ++i)
        switch (AField)
        {
        case 0: s << RangeText(AModel.SectionInfo_Get_BasicIndexRange(i)); break;
        case 1: s << RangeText(AModel.SectionInfo_Get_MeasureIndexRange(i)); break;
        default: s << (AModel.Song_IsEmpty(i) ? QStringLiteral("E") : QStringLiteral("N")); break;
        }
    return s.join(QLatin1Char(' '));
}

TEST(SongsTest, LineBreaksThatStartASectionSplitTheSongs)
{
    // A line break belongs to the song it closes: the symbols 1, |, $N, $N, 2, | give the songs
    // 0..2, 3..3 and 4..5. In the last row the first song owns measure 0 through its barline yet
    // is still E, because it has no note.
    const TSongCase Cases[] = {
        {"", "empty@0", "none", "E"},
        {"1 2 | 3 4 |", "0..5", "0..1", "N"},
        // Ordinary line breaks keep one song.
        {"1 2 | $ 3 4 | $", "0..7", "0..1", "N"},
        // Closing the last song adds no empty one after it.
        {"1 2 | $N", "0..3", "0..0", "N"},
        // Two in a row: a song of the one line break, without measures.
        {"1 | $N $N 2 |", "0..2 3..3 4..5", "0..0 none 1..1", "N E N"},
        {"| $N 1 1", "0..1 2..3", "0..0 1..1", "E N"},
    };
    for (const TSongCase& c : Cases)
    {
        SCOPED_TRACE(c.Voice);
        TDocModel m(QString::fromUtf8(c.Voice));
        EXPECT_EQ(SongsText(*m, 0), QString::fromUtf8(c.Basic));
        EXPECT_EQ(SongsText(*m, 1), QString::fromUtf8(c.Measures));
        EXPECT_EQ(SongsText(*m, 2), QString::fromUtf8(c.Empty));
        // Looks the songs up from the other side: the song found for a symbol must contain it, and
        // the song found for that symbol's measure must be the same one.
        for (int i = 0; i < m->Basic_GetCount(); ++i)
        {
            const int s = m->SectionInfo_IndexOf_FromBasicIndex(i);
            EXPECT_TRUE(m->SectionInfo_Get_BasicIndexRange(s).Include(i)) << i;
            const int k = m->GetMeasureIndexFromBasicIndex(i);
            if (k >= 0)
            {
                EXPECT_EQ(m->SectionInfo_IndexOf_FromMeasureIndex(k), s) << i;
            }
        }
    }
}

TEST(SongsTest, FirstNoteAndCounts)
{
    // Song 0 is | 0 1 | 2 $N at 0..5 and song 1 is 3/4 | | 5 6 | at 6..11. The rest written 0
    // counts as a note, so song 0 has its first note at 1 and three in all.
    TDocModel m(QStringLiteral("| 0 1 | 2 $N 3/4 | | 5 6 |"));
    ASSERT_EQ(m->SectionInfo_GetCount(), 2);
    EXPECT_EQ(m->Song_GetFirstNote(0), 1);
    EXPECT_EQ(m->Song_GetNoteCount(0), 3);
    EXPECT_EQ(m->Song_GetFirstNote(1), 9);
    EXPECT_EQ(m->Song_GetNoteCount(1), 2);
    // The meter alone and the barline pair come before the first note's measure.
    EXPECT_EQ(m->Song_GetFirstMeasureHasNote(1), m->GetMeasureIndexFromBasicIndex(9));
    EXPECT_TRUE(m->Song_AtSameSong(0, 5));
    EXPECT_FALSE(m->Song_AtSameSong(5, 6));
    EXPECT_TRUE(m->Song_AtSameSong(-1, 100)); // both outside every song
    EXPECT_EQ(RangeText(m->GetBasicIndexRangeOfSongFromBasicIndex(8)), QStringLiteral("6..11"));
    EXPECT_FALSE(m->SectionInfo_IsSingleSong());
}

TEST(SongsTest, PickupIsTheFirstMeasureWithANoteLackingMoreThanATenth)
{
    struct
    {
        const char* Voice;
        bool Pickup;
        // What the measure lacks to fill its meter, in quarter notes: 4 - (1 + 1 + 1 + 0.5 + 0.25)
        // = 0.25 in the first row. It turns negative when the measure is too long, 4 - 5 = -1 in
        // the last.
        float Rest;
    } const Cases[] = {
        {"1 1 1 2_ 3__ | 1 1 1 1 |", true, 0.25f}, // one sixteenth short
        {"5 | 1 1 1 1 |", true, 3.0f},
        {"1 1 1 1 | 5 |", false, 0.0f},            // full
        {"| 1 1 1 1 | 5 |", false, 0.0f},          // the left barline does not make a pickup
        {"1 1 1 1 1 |", false, -1.0f},              // too long is no pickup
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Voice);
        TDocModel m(QString::fromUtf8(c.Voice), QStringLiteral("{1=C,4/4}"));
        float Rest = -99.0f;
        // A 0/0 meter makes the call fall back on the measure's own meter, here the title's 4/4.
        EXPECT_EQ(m->Song_IsPickupMeasure(0, 0, TrecZvk4Meter::Create(0, 0), Rest), c.Pickup);
        EXPECT_FLOAT_EQ(Rest, c.Rest);
        EXPECT_EQ(m->Measure_IsPickupMeasure(0), c.Pickup);
        // Only the first measure with a note can be one.
        EXPECT_FALSE(m->Song_IsPickupMeasure(0, 1, TrecZvk4Meter::Create(4, 4), Rest));
        // Rest is set to 0 for such a measure whatever it lacks: in the third row measure 1 is a
        // lone note, three short of 4/4, and in the last row there is no measure 1.
        EXPECT_FLOAT_EQ(Rest, 0.0f);
    }
    // Given a meter, the measure is measured against it.
    TDocModel m(QStringLiteral("1 1 1 | 1 1 1 1 |"), QStringLiteral("{1=C,3/4}"));
    float Rest = 0.0f;
    // Three quarter notes fill the title's 3/4; the explicit 4/4 in the next call leaves them one
    // short.
    EXPECT_FALSE(m->Song_IsPickupMeasure(0, 0, TrecZvk4Meter::Create(0, 0), Rest));
    EXPECT_TRUE(m->Song_IsPickupMeasure(0, 0, TrecZvk4Meter::Create(4, 4), Rest));
    EXPECT_FLOAT_EQ(Rest, 1.0f);
}

TEST(SongsTest, OnlyTheFirstSongTakesTheTitleMeter)
{
    TDocModel m(QStringLiteral("1 1 1 | $N 1 1 1 |"), QStringLiteral("{1=D,3/4}"));
    ASSERT_EQ(m->SectionInfo_GetCount(), 2);
    EXPECT_EQ(m->GetFirstMeterFromTitleBlock(), TrecZvk4Meter::Create(3, 4));
    EXPECT_EQ(m->SectionInfo_Get_InitMeterAndKeyAndTempo_FromTitleBlock(0).Meter, TrecZvk4Meter::Create(3, 4));
    EXPECT_FALSE(m->SectionInfo_Get_InitMeterAndKeyAndTempo_FromTitleBlock(1).MeterIsValid());
    EXPECT_EQ(m->Measure_GetFinalMeter(0), TrecZvk4Meter::Create(3, 4));
    // A later song without a meter of its own has none: its measures report a duration error.
    EXPECT_FALSE(m->Measure_GetFinalMeter(1).IsValid());
    EXPECT_TRUE(m->Measure_IsWithDVError(1));

    TDocModel NoTitle(QStringLiteral("1 1 1 1 |"));
    EXPECT_FALSE(NoTitle->SectionInfo_Get_InitMeterAndKeyAndTempo_FromTitleBlock(0).MeterIsValid());
    // The title query has no meter to give, yet measure 0 carries 4/4: the default sits in the
    // measure records, not in the title query.
    EXPECT_EQ(NoTitle->MeasureInfoArray[0].Meterrr, TrecZvk4Meter::Create(4, 4));
}

TEST(SongsTest, TitleReaders)
{
    // Doc has to be declared before Model, which takes its address: locals are destroyed in
    // reverse order, so the document outlives the model.
    TZvk4ABCBuffer Doc(QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Title\rTitle = 小 星 星\rSubTitle = Sub\r"
                                      "KeyAndMeters = {1=C,2/4,3/4}\rExpression = {J=96} 中速\r\r.Voice\r1 1 |\r"));
    TZvk4SimpleBuffer Model(&Doc);
    EXPECT_EQ(Model.GetTitleText(true, false), QStringLiteral("小星星"));
    EXPECT_EQ(Model.GetSubTitleText(), QStringLiteral("Sub"));
    EXPECT_FLOAT_EQ(Model.GetTempoFromTitleBlock(), 96.0f);
    // Both meters in the braces are returned in order, while measure 0 starts with the first, 2/4.
    const QList<TrecZvk4Meter> Meters = Model.GetMetersFromTitleBlock();
    ASSERT_EQ(Meters.size(), 2);
    EXPECT_EQ(Meters[1], TrecZvk4Meter::Create(3, 4));
    EXPECT_EQ(Model.MeasureInfoArray[0].Meterrr, TrecZvk4Meter::Create(2, 4));

    TDocModel Plain(QStringLiteral("1 1 |"));
    EXPECT_FLOAT_EQ(Plain->GetTempoFromTitleBlock(), 0.0f);
    EXPECT_TRUE(Plain->GetTitleText(false, false).isEmpty());
}

TEST(SongsTest, FirstNonEmptyLineOfSong)
{
    TDocModel m(QStringLiteral("1 | $N 2 | 3 |"));
    ASSERT_EQ(m->SectionInfo_GetCount(), 2);
    // Lines: 0 holds measure 0, 1 is empty, 2 and 3 hold measures 1 and 2.
    m->LineRangeArray = {TQXRange(0, 1), TQXRange::Invalid(), TQXRange(1, 1), TQXRange(2, 1)};
    m->SectionInfoArray[0].LineIndexRange = TQXRange(0, 1);
    m->SectionInfoArray[1].LineIndexRange = TQXRange(1, 3);
    const bool Want[] = {true, false, true, false};
    for (int l = 0; l < 4; ++l)
        EXPECT_EQ(m->SectionInfo_Line_IsFirstNonEmptyLineOfSong(l), Want[l]) << l;
    EXPECT_FALSE(m->SectionInfo_Line_IsFirstNonEmptyLineOfSong(4));
    EXPECT_EQ(m->SectionInfo_IndexOf_FromLineIndex(1), 1);
}

TEST(SongsTest, SystemMeasureNumberingChecksItsRange)
{
    TDocModel m(QStringLiteral("1 | 2 | $N 3 | 4 | 5 |"));
    ASSERT_EQ(m->SectionInfo_GetCount(), 2);
    m->SectionInfo_GetItemPtr(1)->SystemMeasureIndexRange = TQXRange::Create2(2, 4);
    // DocToSong subtracts the song's first system measure and SongToDoc adds it; both give -1 when
    // the index or the result falls outside the song. Song 1 has 2..4, so index 2 gives 2 - 2 = 0
    // and 2 + 2 = 4, while for index 4 the sum 6 lies past the end.
    struct
    {
        int Song, Index, DocToSong, SongToDoc;
    } const Cases[] = {
        {1, 2, 0, 4}, {1, 4, 2, -1}, {1, 3, 1, -1}, {1, 0, -1, 2}, {1, -1, -1, -1},
        {1, 5, -1, -1}, {0, 0, 0, 0}, {0, 2, -1, -1}, {2, 0, -1, -1}, {-1, 0, -1, -1},
    };
    for (const auto& c : Cases)
    {
        EXPECT_EQ(m->Song_GetSystemMeasureIndex_FromDocToSong(c.Song, c.Index), c.DocToSong) << c.Song << " " << c.Index;
        EXPECT_EQ(m->Song_GetSystemMeasureIndex_FromSongToDoc(c.Song, c.Index), c.SongToDoc) << c.Song << " " << c.Index;
    }
    EXPECT_EQ(RangeText(m->Song_GetSystemMeasureRange_FromDocToSong(1, TQXRange::Create2(3, 4))), QStringLiteral("1..2"));
    // Song measures 1..3 would be document measures 3..5, and 5 is past the song's end: the range
    // is refused whole rather than cut to 3..4.
    EXPECT_EQ(RangeText(m->Song_GetSystemMeasureRange_FromSongToDoc(1, TQXRange::Create2(1, 3))), QStringLiteral("none"));
}

TEST(SongsTest, BadSongIndicesAnswerNone)
{
    TDocModel m(QStringLiteral("1 1 | $N 2 2 |"));
    for (int s : {-1, 2, 1000})
    {
        SCOPED_TRACE(s);
        EXPECT_EQ(m->SectionInfo_GetItemPtr(s), nullptr);
        EXPECT_FALSE(m->SectionInfo_Get_BasicIndexRange(s).IsValid());
        EXPECT_FALSE(m->SectionInfo_Get_MeasureIndexRange(s).IsValid());
        EXPECT_FALSE(m->SectionInfo_Get_LineIndexRange(s).IsValid());
        EXPECT_FALSE(m->SectionInfo_Get_SystemLineIndexRange(s).IsValid());
        EXPECT_FALSE(m->SectionInfo_Get_InitMeterAndKeyAndTempo_FromTitleBlock(s).MeterIsValid());
        EXPECT_EQ(m->Song_GetFirstNote(s), -1);
        EXPECT_EQ(m->Song_GetNoteCount(s), 0);
        EXPECT_TRUE(m->Song_IsEmpty(s));
        EXPECT_EQ(m->Song_GetFirstMeasureHasNote(s), -1);
        EXPECT_FALSE(m->Song_IsFirstMeasureHasNote(s, 0));
        m->MeasureInfo_UpdateFinalMeter_FromSongIndex(s); // nothing to do, no crash
        m->CalcInfo_UpdateDVPosWithinSong_FromSongIndex(s);
        // Both answers are false for a bad index, so not being multi-part must not be read as
        // being single-part.
        EXPECT_FALSE(m->SectionInfo_SongIsMultiPart(s));
        EXPECT_FALSE(m->SectionInfo_SongIsSinglePart(s));
        EXPECT_FALSE(m->Song_GetPartCountRange(s).IsValid());
        EXPECT_FALSE(m->SectionInfo_Get_SystemMeasureIndexRange_HasNote(s).IsValid());
        EXPECT_FALSE(m->Song_GetSystemMeasureIndexRange_RemovelastHidedRestMeasure(s).IsValid());
        EXPECT_TRUE(m->SectionInfo_GetBasicIndexRangeArray_FromPartIndex(s, 0).RangeArray.isEmpty());
        EXPECT_TRUE(m->SectionInfo_GetMeasureRangeArray_FromPartIndex(s, 0).RangeArray.isEmpty());
        EXPECT_FALSE(m->Song_GetMeterAndKeyAndTempo_ForFirstNote(s).IsValid());
    }
    EXPECT_EQ(m->SectionInfo_IndexOf_FromMeasureIndex(-1), -1);
    EXPECT_EQ(m->SectionInfo_IndexOf_FromMeasureIndex(2), -1);
    EXPECT_EQ(m->SectionInfo_IndexOf_FromLineIndex(m->Line_GetCount()), -1);
    EXPECT_EQ(m->SectionInfo_IndexOf_FromLineIndex(-1), -1);
}

// Two parts in two system lines: lines 0 and 1 form system line 0, lines 2 and 3 system line 1.
//   basic:    0 1 2 3 4 5 6 | 7 8 9 10 11 12 13 | 14 15 16 17 18 19 20 | 21 22 23 24 25 26 27
//   measures: 0 0 0 1 1 1 - | 2 2 2  3  3  3  - |  4  4  4  5  5  5  - |  6  6  6  7  7  7  -
const char* const TwoPartVoice = "1 2 | 3 4 | $ 5 6 | 7 1 | $ 1 1 | 2 2 | $ 3 3 | 4 4 | $";

TEST(SongsTest, TwoPartSongTakesItsPartsFromTheSystems)
{
    TDocModel m(QString::fromUtf8(TwoPartVoice), QStringLiteral("{1=C,2/4}"));
    ASSERT_EQ(m->Measure_GetCount(), 8);
    SetLinesAndSystems(*m, 2);
    EXPECT_TRUE(m->SectionInfo_SongIsMultiPart(0));
    EXPECT_FALSE(m->SectionInfo_SongIsSinglePart(0));
    EXPECT_EQ(RangeText(m->Song_GetPartCountRange(0)), QStringLiteral("2..2"));
    EXPECT_EQ(RangeText(m->SectionInfo_Get_SystemMeasureIndexRange(0)), QStringLiteral("0..3"));

    // The first column holds the first note in both parts.
    const bool FirstColumn[] = {true, false, true, false, false, false, false, false};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(m->Song_IsFirstMeasureHasNote(0, k), FirstColumn[k]) << k;

    QStringList Part1;
    for (const TQXRange& r : m->SectionInfo_GetBasicIndexRangeArray_FromPartIndex(0, 1).RangeArray)
        Part1 << RangeText(r);
    EXPECT_EQ(Part1.join(QLatin1Char(' ')), QStringLiteral("7..13 21..27"));
    QStringList Part0;
    for (const TQXRange& r : m->SectionInfo_GetMeasureRangeArray_FromPartIndex(0, 0).RangeArray)
        Part0 << RangeText(r);
    EXPECT_EQ(Part0.join(QLatin1Char(' ')), QStringLiteral("0..1 4..5"));
    EXPECT_TRUE(m->SectionInfo_GetBasicIndexRangeArray_FromPartIndex(0, 2).RangeArray.isEmpty());
    EXPECT_TRUE(m->SectionInfo_GetBasicIndexRangeArray_FromPartIndex(1, 0).RangeArray.isEmpty());

    // Both parts of a system line start together; the song moves on by part 0.
    m->CalcInfo_UpdateDVPosWithinSong_AllSong();
    // Positions count quarter notes from the start of the song. Index 7 opens part 1 and goes back
    // to 0 instead of following part 0. The second system line starts at 4 in both parts, at 14
    // and 21, and index 25 is the fourth note of its line: 4 + 3 = 7.
    const struct
    {
        int Index;
        float Pos;
    } Positions[] = {{0, 0}, {3, 2}, {7, 0}, {10, 2}, {11, 3}, {14, 4}, {21, 4}, {25, 7}};
    for (const auto& p : Positions)
        EXPECT_FLOAT_EQ(m->Basic_GetDVPosWithinSong(p.Index), p.Pos) << p.Index;
}

TEST(SongsTest, OnePartPerSystemLineIsASinglePartSong)
{
    TDocModel m(QString::fromUtf8(TwoPartVoice), QStringLiteral("{1=C,2/4}"));
    SetLinesAndSystems(*m, 1);
    EXPECT_FALSE(m->SectionInfo_SongIsMultiPart(0));
    EXPECT_TRUE(m->SectionInfo_SongIsSinglePart(0));
    EXPECT_EQ(RangeText(m->Song_GetPartCountRange(0)), QStringLiteral("1..1"));
    // Measure 2 shared the first column with measure 0 when the lines were stacked; here each line
    // is its own system line, and measure 2 comes after the first note.
    EXPECT_FALSE(m->Song_IsFirstMeasureHasNote(0, 2));
    m->CalcInfo_UpdateDVPosWithinSong_AllSong();
    EXPECT_FLOAT_EQ(m->Basic_GetDVPosWithinSong(7), 4.0f);
    // Without system lines a song is neither.
    TDocModel Plain(QStringLiteral("1 1 |"));
    // The song's range of system lines is cleared along with the array, so that it does not point
    // at records that are gone.
    Plain->SystemLineInfoArray.clear();
    Plain->SectionInfo_GetItemPtr(0)->SystemLineIndexRange = TQXRange::Invalid();
    EXPECT_FALSE(Plain->SectionInfo_SongIsMultiPart(0));
    EXPECT_FALSE(Plain->SectionInfo_SongIsSinglePart(0));
    EXPECT_FALSE(Plain->Song_GetPartCountRange(0).IsValid());
}

TEST(SongsTest, SystemMeasuresWithNotesSkipLeadingAndTrailingEmptyColumns)
{
    struct
    {
        const char* Voice;
        const char* HasNote;
    } const Cases[] = {
        {"3/4 | 1 1 1 | 2 2 2 | T |", "1..2"}, // a meter alone and a text alone last nothing
        {"0 0 0 | 1 1 1 |", "0..1"},           // a rest lasts
        {"3/4 | \"x\" |", "none"},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Voice);
        // The letter T in a row becomes the quoted text "t" here. The replacement hits each
        // capital T in the voice, so a new row can't use that letter for anything else.
        TDocModel m(QString::fromUtf8(c.Voice).replace(QStringLiteral("T"), QStringLiteral("\"t\"")),
                    QStringLiteral("{1=C,3/4}"));
        SetLinesAndSystems(*m, 1);
        // The first row has four columns: meter, notes, notes, text. Columns 0 and 3 have no
        // duration, which leaves 1..2.
        EXPECT_EQ(RangeText(m->SectionInfo_Get_SystemMeasureIndexRange_HasNote(0)), QString::fromUtf8(c.HasNote));
    }
    TDocModel m(QStringLiteral("1 1 1 |"));
    EXPECT_FALSE(m->SectionInfo_Get_SystemMeasureIndexRange_HasNote(5).IsValid());
}

TEST(SongsTest, TrailingHiddenRestColumnsAreDropped)
{
    TDocModel m(QStringLiteral("1 1 | 0 0 | 0 0 |"), QStringLiteral("{1=C,2/4}"));
    SetLinesAndSystems(*m, 1);
    EXPECT_EQ(RangeText(m->Song_GetSystemMeasureIndexRange_RemovelastHidedRestMeasure(0)), QStringLiteral("0..2"));
    // Index 3 is the first rest, after two notes and a barline. Hiding everything from there on,
    // barlines included, shrinks the range from 0..2 to 0..0; while visible, the rests kept their
    // columns.
    for (int i = 3; i < m->Basic_GetCount(); ++i)
        m->Basic_GetSymbol(i)->SetHideLevel(TrecSymbolHideLevel::CreateAll());
    EXPECT_EQ(RangeText(m->Song_GetSystemMeasureIndexRange_RemovelastHidedRestMeasure(0)), QStringLiteral("0..0"));
    EXPECT_FALSE(m->Song_GetSystemMeasureIndexRange_RemovelastHidedRestMeasure(3).IsValid());
}

TEST(SongsTest, MeterKeyAndTempoAtTheFirstNote)
{
    //           0         1 2 3 4 5   6 7 8 9 10  11 12    13 14 15 16
    TDocModel m(QStringLiteral("\"{J=90}\" 1 1 1 | 3/4 1 1 1 | $N \"{1=F}\" 2 2 2 |"), QStringLiteral("{1=D,4/4}"));
    ASSERT_EQ(m->SectionInfo_GetCount(), 2);
    // The quoted {J=90} stands before the first note and counts. The 3/4 comes after it and does
    // not, so the meter is still the title's 4/4.
    const TrecZvk5MeterAndKeyAndTempo First = m->Song_GetMeterAndKeyAndTempo_ForFirstNote(0);
    EXPECT_EQ(First.Meter, TrecZvk4Meter::Create(4, 4));
    EXPECT_EQ(First.Key.MainKey, 1); // D, from the title
    EXPECT_FLOAT_EQ(First.Tempo, 90.0f);
    // The later song has no title values: only its own key.
    const TrecZvk5MeterAndKeyAndTempo Second = m->Song_GetMeterAndKeyAndTempo_ForFirstNote(1);
    EXPECT_FALSE(Second.MeterIsValid());
    EXPECT_TRUE(Second.KeyIsValid());
    EXPECT_NE(Second.Key.MainKey, 1);
    EXPECT_FALSE(Second.TempoIsValid());
    EXPECT_FALSE(m->Song_GetMeterAndKeyAndTempo_ForFirstNote(2).IsValid());

    float Tempo = -1.0f;
    EXPECT_TRUE(m->Song_IncludeInitTempo(Tempo)); // the caret stands in song 0
    EXPECT_FLOAT_EQ(Tempo, 90.0f);

    TrecZvk5MeterAndKeyAndTempo Change;
    EXPECT_TRUE(m->Measure_WithMeterAndKeyAndTempoChange(1, Change));
    EXPECT_EQ(Change.Meter, TrecZvk4Meter::Create(3, 4));
    // Only what changes at the measure is filled in: the tempo stays invalid although song 0 began
    // with 90.
    EXPECT_FALSE(Change.TempoIsValid());
    // There is no measure 9. Change still holds the 3/4 from the call above, so the check after
    // this one shows that a failed call clears it.
    EXPECT_FALSE(m->Measure_WithMeterAndKeyAndTempoChange(9, Change));
    EXPECT_FALSE(Change.IsValid());

    TDocModel Plain(QStringLiteral("1 1 |"));
    EXPECT_FALSE(Plain->Song_IncludeInitTempo(Tempo));
    // Tempo held 90 before this call, which resets it to 0 when the song sets none.
    EXPECT_EQ(Tempo, 0.0f);
    EXPECT_FALSE(Plain->Measure_WithMeterAndKeyAndTempoChange(0, Change));
}

} // namespace
