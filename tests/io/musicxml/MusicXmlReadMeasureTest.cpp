// The operations of a read measure, part and score on records built in the test.

#include "io/musicxml/TrecXmlSimpleBuffer.h"
#include "io/musicxml/ZvkMusicXmlReadLimits.h"

#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

namespace {

using TNote = TrecXmlSimpleBuffer_Measure_Note;

TrecXmlSimpleBuffer_Measure MakeMeasure(int ADivisions, int AFenZi, int AFenMu, int AMeasureIndex = 1, int AStaves = 1)
{
    // Only the values in force are filled in; the header's own divisions and meter stay as
    // constructed. The default index 1 means "not the first measure", so a test that needs the
    // pickup rules has to pass 0.
    TrecXmlSimpleBuffer_Measure m;
    m.Header.RealTimeInfo.Divisions = ADivisions;
    m.Header.RealTimeInfo.Meter = {AFenZi, AFenMu};
    m.Header.RealTimeInfo.MeasureIndex = AMeasureIndex;
    m.Header.RealTimeInfo.Staves = AStaves;
    return m;
}

TNote MakeNote(int AMidi, int ADuration, bool bGrace = false, bool bChord = false, int ATupletType = 0)
{
    // AtDivisions is not set, so notes made here print "@0" until an operation places them.
    // ATupletType is 1 for a start, 2 for a note inside and 3 for a stop.
    TNote n;
    n.MidiNote = AMidi;
    n.Duration = ADuration;
    n.bGrace = bGrace;
    n.bChord = bChord;
    n.TupletType = ATupletType;
    return n;
}

QString Rests(const QList<TNote>& ANotes)
{
    // Writes "R@24+12_" for an eighth rest at 24: pitch or R, start, length and one underline per
    // count. A negative count prints no underline.
    QStringList Items;
    for (const TNote& n : ANotes)
        Items.append(QStringLiteral("%1@%2+%3%4")
                         .arg(n.bRest ? QStringLiteral("R") : QString::number(n.MidiNote))
                         .arg(n.AtDivisions)
                         .arg(n.Duration)
                         .arg(QString(qMax(0, n.UnderlineCount), u'_')));
    return Items.join(u' ');
}

TEST(MusicXmlReadMeasureTest, RestsForADuration)
{
    // A gap is filled with quarters and then at most one eighth. Total 25 from 10 gives a quarter
    // at 10 and, for the 1 left over, a whole eighth of 12 at 34. In 3/8 the full measure is 24 *
    // 4 * 3 / 8 = 36, so a total of -5 gives a quarter and an eighth. Zero divisions or zero beats
    // give no rests.
    struct TCase
    {
        int Divisions, FenZi, FenMu;
        qint64 Total, From;
        const char* Expected;
    } Cases[] = {
        {24, 4, 4, 0, 0, "R@0+24 R@24+24 R@48+24 R@72+24"}, // not above 0: the full measure
        {24, 3, 8, -5, 0, "R@0+24 R@24+12_"},
        {24, 4, 4, 36, 0, "R@0+24 R@24+12_"},
        {24, 4, 4, 25, 10, "R@10+24 R@34+12_"},            // any fraction gives an eighth
        {24, 4, 4, 12, 84, "R@84+12_"},
        {0, 4, 4, 48, 0, ""},
        {24, 0, 4, 48, 0, ""},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Expected);
        const TrecXmlSimpleBuffer_Measure m = MakeMeasure(c.Divisions, c.FenZi, c.FenMu);
        const QList<TNote> r = m.GetRestNoteArray(c.Total, c.From);
        EXPECT_EQ(S(Rests(r)), c.Expected);
        for (const TNote& n : r)
            EXPECT_TRUE(n.bRest && n.IsValid() && n.IsMainNote() && n.MidiNote == 0 && n.Lyrics.isEmpty());
    }
    // One gap never gives more than a bounded number of rests.
    const TrecXmlSimpleBuffer_Measure m = MakeMeasure(24, 4, 4);
    // The cast makes the product 64-bit, since 48,000,000,000 does not fit in an int. It asks for
    // two billion quarter rests and must get exactly the cap.
    EXPECT_EQ(m.GetRestNoteArray(qint64(24) * 2'000'000'000, 0).size(), ZvkMusicXmlReadLimits::MaxGapRests);
}

TEST(MusicXmlReadMeasureTest, ASingleRestBecomesAFullMeasureOutsideAShortFirstMeasure)
{
    struct TCase
    {
        const char* Name;
        int MeasureIndex;
        QList<TNote> Notes;
        const char* Expected;
    };
    TNote Half = MakeNote(0, 48);
    Half.bRest = true;
    TNote Whole = MakeNote(0, 96);
    Whole.bRest = true;
    // A lone rest of any tested length outside the first measure turns into four quarters. In the
    // first measure a rest of 48 is kept, because it may be a pickup, while one of 96 already
    // fills the measure and is split. A list with a note or with two rests is left as it is.
    const TCase Cases[] = {
        {"half rest", 1, {Half}, "R@0+24 R@24+24 R@48+24 R@72+24"},
        {"half rest in the first measure", 0, {Half}, "R@0+48"},
        {"whole rest in the first measure", 0, {Whole}, "R@0+24 R@24+24 R@48+24 R@72+24"},
        {"a note", 1, {MakeNote(60, 48)}, "60@0+48"},
        {"two rests", 1, {Half, Half}, "R@0+48 R@0+48"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TrecXmlSimpleBuffer_Measure m = MakeMeasure(24, 4, 4, c.MeasureIndex);
        m.StaveNotes = c.Notes;
        m.ModifyNotesForWholeMeasureRest(true);
        EXPECT_EQ(S(Rests(m.StaveNotes)), c.Expected);
        // The call above chose the stave list, so the main list must not gain any rests.
        EXPECT_TRUE(m.MainNotes.isEmpty());
    }
}

TEST(MusicXmlReadMeasureTest, ListsChangeOnlyTheOneChosen)
{
    // In 2/4 with 24 divisions a full measure is 48, and index 0 makes this the first measure.
    TrecXmlSimpleBuffer_Measure m = MakeMeasure(24, 2, 4, 0);
    // A note without length is refused and the list stays unchanged.
    EXPECT_FALSE(m.AddNote(false, MakeNote(60, 0)));
    EXPECT_TRUE(m.AddNote(false, MakeNote(60, 24)));
    EXPECT_TRUE(m.AddNote(true, MakeNote(48, 12)));
    m.InsertNotes(false, 0, {MakeNote(62, 6), MakeNote(64, 6)});
    // A position past the end appends instead of failing.
    m.InsertNotes(false, 99, {MakeNote(65, 12)});
    EXPECT_EQ(S(Rests(m.MainNotes)), "62@0+6 64@0+6 60@0+24 65@0+12");
    EXPECT_EQ(S(Rests(m.StaveNotes)), "48@0+12");
    // 6 + 6 + 24 + 12 = 48 fills the measure, so the main list is no pickup below, while the stave
    // list with its 12 is.
    EXPECT_EQ(m.GetTotalDuration(false), 48);
    EXPECT_EQ(m.GetNotePtr(true, 0)->MidiNote, 48);
    EXPECT_EQ(m.GetNotePtr(true, 1), nullptr);
    EXPECT_EQ(m.GetNotePtr(false, -1), nullptr);
    // A first measure is a pickup while its list is shorter than the measure.
    EXPECT_FALSE(m.IsPickup(false));
    EXPECT_TRUE(m.IsPickup(true));
    m.InsertRestIfExistsDurationGap_All();
    // The short stave list counts as a pickup, so filling the gaps must not lengthen it.
    EXPECT_EQ(S(Rests(m.StaveNotes)), "48@0+12");
}

// Groups of grace notes, a main note and its chord notes.
TEST(MusicXmlReadMeasureTest, MainNoteGroups)
{
    TrecXmlSimpleBuffer_Measure m = MakeMeasure(24, 4, 4);
    // The pitches are just labels, one more than the index. Grace notes 0 and 1 lead to main note
    // 2 with chord notes 3 and 4, giving "0-4:2". The grace note at the end has no main note, so
    // its group reports -1.
    m.MainNotes = {MakeNote(1, 1, true), MakeNote(2, 1, true), MakeNote(3, 24), MakeNote(4, 24, false, true),
                   MakeNote(5, 24, false, true), MakeNote(6, 1, true), MakeNote(7, 24), MakeNote(8, 24),
                   MakeNote(9, 1, true)};
    QStringList Groups;
    int Main = 0, End = 0;
    // Each search starts right after the last group's end; the loop stops when the call returns
    // false past the last note.
    for (int i = 0; m.FindMainNote(false, i, Main, End); i = End + 1)
        Groups.append(QStringLiteral("%1-%2:%3").arg(i).arg(End).arg(Main));
    EXPECT_EQ(S(Groups.join(u' ')), "0-4:2 5-6:6 7-7:7 8-8:-1");
    EXPECT_FALSE(m.FindMainNote(true, 0, Main, End));
}

TEST(MusicXmlReadMeasureTest, TupletGroupsRunFromAStartToAStop)
{
    TrecXmlSimpleBuffer_Measure m = MakeMeasure(24, 4, 4);
    // The grace note at index 2 and the chord note at index 3 carry the stop code too, but must
    // not end the group. It runs from index 1 to 5 and counts the main notes 1, 4 and 5, so 3
    // notes with a total of 3 * 8 = 24.
    m.MainNotes = {MakeNote(1, 24),           MakeNote(2, 8, false, false, 1), MakeNote(3, 1, true, false, 3),
                   MakeNote(4, 8, false, true, 3), MakeNote(5, 8, false, false, 2), MakeNote(6, 8, false, false, 3),
                   MakeNote(7, 12, false, false, 1), MakeNote(8, 12)};
    int Start = 0, End = 0, Count = 0;
    std::int64_t Total = 0;
    ASSERT_TRUE(m.FindTupletGroup(false, 0, Start, End, Count, Total));
    EXPECT_EQ(Start, 1);
    EXPECT_EQ(End, 5);
    EXPECT_EQ(Count, 3);
    EXPECT_EQ(Total, 24);
    // A start without a stop is no group.
    EXPECT_FALSE(m.FindTupletGroup(false, End + 1, Start, End, Count, Total));
    // Count is reset even when no group is found, so the 3 from the first search does not remain.
    EXPECT_EQ(Count, 0);
}

TEST(MusicXmlReadMeasureTest, FullMeasureLengths)
{
    struct TCase
    {
        // The length is Divisions * 4 * FenZi / FenMu, rounded down: 5/16 gives 480 / 16 = 30,
        // 3/64 gives 288 / 64 = 4, and 1/8 with one division per quarter gives 0.
        int Divisions, FenZi, FenMu, Full;
    } Cases[] = {{24, 4, 4, 96}, {24, 6, 8, 72}, {480, 3, 2, 2880}, {24, 5, 16, 30}, {24, 3, 64, 4}, {1, 1, 8, 0}, {24, 0, 4, 0}};
    for (const TCase& c : Cases)
        EXPECT_EQ(MakeMeasure(c.Divisions, c.FenZi, c.FenMu).GetFullDivisions(), c.Full) << c.FenZi << "/" << c.FenMu;
}

TEST(MusicXmlReadMeasureTest, PartNamesAndSummary)
{
    TrecXmlSimpleBuffer b;
    b.Header.EncodingDate = QStringLiteral("2026-01-02");
    b.Header.EncodingSoftware = QStringLiteral("Writer");
    b.Header.PartsCount = 3;
    // There are three names but only two parts are added. "Bass" must still be listed, without a
    // stave mark, while the summary counts the two parts present.
    b.Header.PartNames = {QStringLiteral("Piano"), QStringLiteral("Voice"), QStringLiteral("Bass")};
    TrecXmlSimpleBuffer_Part Piano, Voice;
    Piano.AddMeasure(MakeMeasure(24, 4, 4, 0, 2));
    Piano.Measures[0].MainNotes = {MakeNote(60, 96)};
    Piano.AddMeasure(MakeMeasure(480, 4, 4, 1, 2));
    // Two staves here and one in the next measure: this part gets no "[stave]" mark, unlike Piano,
    // which has two in both. Its first measure holds 24 of 96 and so is the pickup the summary
    // reports.
    Voice.AddMeasure(MakeMeasure(24, 4, 4, 0, 2));
    Voice.Measures[0].MainNotes = {MakeNote(60, 24)};
    Voice.AddMeasure(MakeMeasure(24, 4, 4, 1, 1));
    b.AddPart(Piano);
    b.AddPart(Voice);
    EXPECT_EQ(b.GetPartNameArray(), QStringList({QStringLiteral("Piano[stave]"), QStringLiteral("Voice"), QStringLiteral("Bass")}));
    EXPECT_EQ(S(b.GetDebugInfo()),
              "Date=2026-01-02, Software=Writer\r\nParts=2, Measures=2\r\nExists Staves,  Exists Pickup\r\nDivisions=24,480,");
    EXPECT_EQ(b.Parts[0].Measure_GetRealTimeDivisions(1), 480);
    EXPECT_EQ(b.Parts[0].Measure_GetRealTimeDivisions(2), 0);
    EXPECT_FALSE(b.Parts[0].ExistsPickup());
    EXPECT_TRUE(b.Parts[1].ExistsPickup());
    EXPECT_EQ(b.GetFirstMeasurePtr(), &b.Parts[0].Measures[0]);

    // What remains is one measure with one staff and index 1. The summary has to follow the
    // buffer's present content, so both "Exists" entries turn into "No" and 480 disappears.
    b.Parts.removeFirst();
    b.Parts[0].Measures.removeFirst();
    EXPECT_EQ(S(b.GetDebugInfo()), "Date=2026-01-02, Software=Writer\r\nParts=1, Measures=1\r\nNo Staves,  No Pickup\r\nDivisions=24,");
    b.Initialize();
    EXPECT_EQ(b.GetFirstMeasurePtr(), nullptr);
    EXPECT_TRUE(b.GetPartNameArray().isEmpty());
}

} // namespace
