/*
 * Exercises the note searches, duration-pattern lookup and octave edits of TZvk4SimpleBuffer on
 * short scores. A score is written as text, parsed into a model, and its symbols are then
 * addressed by their position in that text, barlines and markers included; -1 stands for "not
 * found". The octave tests go one step further: the model only returns text replacements, so these
 * are applied to the document text and a second model is built from the result to read the new
 * pitches. Duration-pattern searches also depend on the global references and a static count of
 * typed notes, which their fixture resets around each test.
 */
#include "tests/model/ModelFixture.h"

#include "foundation/TrecZvk4References.h"
#include "symbols/TZvk4DVGroupItems.h"

#include <gtest/gtest.h>

namespace {

// Both ends belong to the arc, so (0, 1) joins two neighbouring symbols. A tuplet number of 0
// makes a tie or slur; any other value makes a tuplet. Only the array is filled here: a caller
// that needs the arc index must update it after the last arc, as the _SkipArcs test does.
void AddArc(TZvk4SimpleBuffer& AModel, int AStart, int AEnd, int ATuplet = 0)
{
    TrecZvk4ArcInfoItem Arc;
    Arc.SetToDefault();
    Arc.BasicIndexRange = TQXRange::Create2(AStart, AEnd);
    Arc.ABCInfo.TupletNumber = ATuplet;
    AModel.ArcInfoArray.append(Arc);
}

TEST(FindHelpersTest, NthNoteFromASymbol)
{
    //            0 1 2 3 4 5
    TTestModel m("1 2 | 3 4 |");
    struct Case
    {
        int From, Offset, Want;
    };
    // A barline start resolves in the direction of the offset. From barline 2, offset 0 lands on
    // the next note, 3, and offset 1 on 4; offset -1 starts from the previous note, 1, and steps
    // back to 0. That is why {5, 0} fails, with no note behind the barline, while {5, -1} goes by
    // note 4 to 3.
    const Case Cases[] = {{0, 0, 0},  {0, 1, 1},  {1, -1, 0}, {2, 0, 3},   {2, -1, 0},  {2, 1, 4},
                          {3, -2, 0}, {4, 1, -1}, {5, 0, -1}, {5, -1, 3}, {-1, 0, -1}, {6, 0, -1}};
    for (const Case& c : Cases)
        EXPECT_EQ(m->Basic_FindNote(c.From, c.Offset), c.Want) << c.From << " " << c.Offset;
}

TEST(FindHelpersTest, NextPreviousFirstAndLastNote)
{
    //            0 1 2 3 4 5
    TTestModel m("| 1 | 0 | M");
    EXPECT_EQ(m->Basic_FindNextNote(0), 1);
    EXPECT_EQ(m->Basic_FindNextNote(2), 3); // a rest is a note
    // The M at 5 is a symbol but not a note, so nothing is left to find.
    EXPECT_EQ(m->Basic_FindNextNote(4), -1);
    EXPECT_EQ(m->Basic_FindNextNote(-1), -1);
    EXPECT_EQ(m->Basic_FindPrevNote(5), 3);
    EXPECT_EQ(m->Basic_FindPrevNote(0), -1);
    // Position 6 is one past the last symbol; it is rejected instead of being searched back from.
    EXPECT_EQ(m->Basic_FindPrevNote(6), -1);
    EXPECT_EQ(m->Basic_FindFirstNote(TQXRange::Create2(2, 5)), 3);
    EXPECT_EQ(m->Basic_FindLastNote(TQXRange::Create2(0, 2)), 1);
    EXPECT_EQ(m->Basic_FindFirstNote(TQXRange::Create2(4, 5)), -1);
    // The rest at 3 would qualify, but a range reaching beyond the last symbol is refused as a
    // whole, not clipped.
    EXPECT_EQ(m->Basic_FindLastNote(TQXRange::Create2(3, 9)), -1);
}

TEST(FindHelpersTest, FindNoteStaysInsideItsRange)
{
    //            0 1 2 3 4
    TTestModel m("1 | 2 | 3");
    const TQXRange Mid = TQXRange::Create2(1, 3);
    EXPECT_EQ(m->FindNote(1, Mid, false), 2);
    EXPECT_EQ(m->FindNote(3, Mid, false), -1); // note 4 lies outside
    EXPECT_EQ(m->FindNote(3, Mid, true), 2);
    EXPECT_EQ(m->FindNote(1, Mid, true), -1); // note 0 lies outside
    // The start itself must lie in the range: note 2 is ahead and inside, yet a start at 0 finds
    // nothing.
    EXPECT_EQ(m->FindNote(0, Mid, false), -1);
    EXPECT_EQ(m->FindNote(1, TQXRange::Create2(1, 9), false), -1);
}

TEST(FindHelpersTest, SkipArcsFollowsTiesAndSlursButNotTuplets)
{
    //            0 1 2 3 4 5 6 7
    TTestModel m("1 1 1 | 2 3 4 5");
    AddArc(*m, 0, 1);
    AddArc(*m, 1, 2);
    // The only arc starting at 4 is this tuplet, so a search from 4 must give -1. The two slurs
    // added next both start at 5 and end at different notes.
    AddArc(*m, 4, 6, 3);
    AddArc(*m, 5, 6);
    AddArc(*m, 5, 7);
    // Runs after the last AddArc, so that the index covers all five arcs before _SkipArcs is
    // asked.
    m->ArcInfoArray_UpdateIndex();
    struct Case
    {
        int From, Want;
    };
    // Ties are chained: from 0 the arc to 1 is followed by the one from 1 to 2, giving 2. Where
    // two slurs share a start, the farther end wins, so 5 gives 7 and not 6. Note 2 only ends an
    // arc, hence -1.
    const Case Cases[] = {{0, 2}, {1, 2}, {2, -1}, {4, -1}, {5, 7}, {3, -1}, {-1, -1}};
    for (const Case& c : Cases)
        EXPECT_EQ(m->_SkipArcs(c.From), c.Want) << c.From;
}

TEST(FindHelpersTest, SkipRestFindsTheLastRestOfARun)
{
    //            0 1 2 3 4 5 6 7
    TTestModel m("1 | 0 0 1 0 0 0");
    // The barline at 1 does not break the search: the run is the rests at 2 and 3, and the answer
    // is its last member.
    EXPECT_EQ(m->_SkipRest(0), 3);
    EXPECT_EQ(m->_SkipRest(2), 3);
    EXPECT_EQ(m->_SkipRest(3), -1); // the next note is no rest
    EXPECT_EQ(m->_SkipRest(4), 7);  // to the end of the buffer
    EXPECT_EQ(m->_SkipRest(7), -1);
    // A rest that starts an arc ends the run.
    AddArc(*m, 6, 7);
    // Rest 6 itself still counts, so the answer drops from 7 to 6.
    EXPECT_EQ(m->_SkipRest(4), 6);
}

TEST(FindHelpersTest, SkipAccompAndRestsStopAtAnAccompanimentPassage)
{
    //            0 1 2 3 4 5 6
    TTestModel m("1 0 ( 0 2 ) 3");
    // The passage is entered by hand with both markers included: 2 is the opening parenthesis and
    // 5 the closing one. Skipping it therefore lands on the closing marker, not on the last note
    // inside.
    m->AccompMarkerRangeArray = {TQXRange::Create2(2, 5)};
    EXPECT_EQ(m->_SkipAccomp(1), 5);
    EXPECT_EQ(m->_SkipAccomp(2), 5);
    EXPECT_EQ(m->_SkipAccomp(3), -1); // note 4 is inside, not the start
    EXPECT_EQ(m->_SkipAccomp(0), -1); // the next note is the rest before it
    // The rests at 1 and 3 form one run although the opening marker stands between them; note 4
    // ends it.
    EXPECT_EQ(m->_SkipRest(0), 3);
}

} // namespace

namespace {

QString DocWithVoice(const QString& AVoice)
{
    return TZvk4ABCBuffer::CreateNewDoc_FromTitleSectionAndVoiceSectionAndLyricSection(QString(), AVoice, QString());
}

// Line 0: a passage in parentheses and a repeat end; line 1: a text only; line 2: empty;
// line 3: a passage that is not closed.
//                         0 1 2 3 4 5 6 7  8       9   10    11       12  13 14 15 16 17 18
const char* const cLines = "1 ( 2 3 ) | 4 :| $\r\n\"Fine\" $\r\n$\r\n5 | 6 ( 7 |";

// The first line is symbols 0..8, the second 9..10, the third only the break at 11, and the fourth
// starts at 12.
TEST(FindHelpersTest, LinesWithSymbolsAndWithNotes)
{
    TZvk4ABCBuffer Doc(DocWithVoice(QString::fromUtf8(cLines)));
    TZvk4SimpleBuffer m(&Doc);
    ASSERT_EQ(m.Line_GetCount(), 4);
    ASSERT_TRUE(m.Line_IsEmpty(2));
    const TQXRange All = TQXRange::Create2(0, 3);
    struct Case
    {
        int From;
        TQXRange Range;
        bool bPrev;
        int NonEmpty, WithNote;
    };
    const Case Cases[] = {
        {2, All, false, 3, 3},  {2, All, true, 1, 0},   {1, All, false, 1, 3},
        {0, All, false, 0, 0},  {1, TQXRange::Create2(1, 2), false, 1, -1},
        {3, TQXRange::Create2(1, 2), false, -1, -1}, // from outside the range
        {0, TQXRange::Create2(0, 4), false, -1, -1}, // a range past the last line
    };
    for (const Case& c : Cases)
    {
        EXPECT_EQ(m.FindNonEmptyLine(c.From, c.Range, c.bPrev), c.NonEmpty) << c.From << " " << c.bPrev;
        EXPECT_EQ(m.FindLineWithNote(c.From, c.Range, c.bPrev), c.WithNote) << c.From << " " << c.bPrev;
    }
}

TEST(FindHelpersTest, NextNoteOnTheSameLine)
{
    TZvk4ABCBuffer Doc(DocWithVoice(QString::fromUtf8(cLines)));
    TZvk4SimpleBuffer m(&Doc);
    struct Case
    {
        int From, Want;
    };
    // A note at the start position is its own answer, so 0 gives 0. From 7 only the line break is
    // left on the line, and the notes of later lines must not be returned.
    const Case Cases[] = {{0, 0}, {4, 6}, {7, -1}, {9, -1}, {13, 14}, {17, -1}, {-1, -1}, {19, -1}};
    for (const Case& c : Cases)
        EXPECT_EQ(m.Basic_FindNextNote_AtSameLine(c.From), c.Want) << c.From;
}

TEST(FindHelpersTest, AccompanimentPassagesWithinALine)
{
    TZvk4ABCBuffer Doc(DocWithVoice(QString::fromUtf8(cLines)));
    TZvk4SimpleBuffer m(&Doc);
    ASSERT_TRUE(m.Basic_IsAccompMarker_Start(1));
    ASSERT_TRUE(m.Basic_IsAccompMarker_End(4));
    ASSERT_TRUE(m.Basic_IsBarline(7));
    struct MarkerCase
    {
        int From;
        bool bBackward, bEnd, bStart;
        int Want;
    };
    // The start position is included, as {4, backward, end} answering 4 shows. From 5 forwards no
    // opening marker is found, since the one at 15 is on another line; backwards the answer is 1.
    const MarkerCase Markers[] = {{0, false, true, true, 1},  {0, false, true, false, 4}, {2, false, true, true, 4},
                                  {5, false, false, true, -1}, {5, true, false, true, 1},  {4, true, true, false, 4},
                                  {12, false, false, true, 15}, {9, false, true, true, -1}, {-1, false, true, true, -1}};
    for (const MarkerCase& c : Markers)
        EXPECT_EQ(m.FindAccompMarker_WithinLine(c.From, c.bBackward, c.bEnd, c.bStart), c.Want) << c.From;

    struct Case
    {
        int From, Start, End;
    };
    // The end is the nearer of an end marker and a right repeat; an empty line (no measure) has
    // neither.
    const Case Cases[] = {{0, 1, 4}, {2, -1, 4}, {5, -1, 7}, {8, -1, -1}, {11, -1, -1}, {12, 15, -1}, {16, -1, -1}};
    // From 5 the closing marker is already behind, so the repeat end at 7 is the end. From 12 the
    // opening marker at 15 is found but no end, because the plain barline at 17 does not count as
    // one.
    for (const Case& c : Cases)
    {
        EXPECT_EQ(m.FindAccompStart_WithinLine(c.From), c.Start) << c.From;
        EXPECT_EQ(m.FindAccompEnd_WithinLine(c.From), c.End) << c.From;
    }
}

class DVGroupTest : public ::testing::Test
{
protected:
    // The references and the typed-note count outlive a single test. Resetting before and after
    // keeps a changed option or count from altering the pattern searches of this or later tests.
    void SetUp() override
    {
        References_Current().SetToDefault();
        TZvk4SimpleBuffer::TypedNoteCount = 0;
    }
    void TearDown() override
    {
        References_Current().SetToDefault();
        TZvk4SimpleBuffer::TypedNoteCount = 0;
    }
};

TEST_F(DVGroupTest, KnownPatternEndingAtANote)
{
    //            0 1   2   3   4   5
    TZvk4ABCBuffer OnBeat(DocWithVoice(QStringLiteral("5 1__ 2__ 3__ 4__ |")));
    TZvk4SimpleBuffer m(&OnBeat);
    // The four sixteenths together fill one quarter, and they start on the second beat, so the
    // strict form (last argument true) accepts them too.
    const TQXRange Four = TQXRange::Create2(1, 4);
    EXPECT_EQ(m.GetNoteRangeForDVGroup_from(4, false, false), Four);
    EXPECT_EQ(m.GetNoteRangeForDVGroup_from(4, false, true), Four);
    // A quarter alone is no pattern; neither are three of the sixteenths.
    EXPECT_FALSE(m.GetNoteRangeForDVGroup_from(0, false, false).IsNonEmpty());
    EXPECT_FALSE(m.GetNoteRangeForDVGroup_from(3, false, false).IsNonEmpty());
    EXPECT_FALSE(m.GetNoteRangeForDVGroup_from(5, false, false).IsNonEmpty());
    EXPECT_FALSE(m.GetNoteRangeForDVGroup_from(-1, false, false).IsNonEmpty());

    // The same four sixteenths after an eighth start off the beat.
    TZvk4ABCBuffer OffBeat(DocWithVoice(QStringLiteral("5_ 1__ 2__ 3__ 4__ 1_ |")));
    TZvk4SimpleBuffer n(&OffBeat);
    EXPECT_EQ(n.GetNoteRangeForDVGroup_from(4, false, false), Four);
    // The leading eighth shifts the group to half a beat, which only the strict form refuses.
    EXPECT_FALSE(n.GetNoteRangeForDVGroup_from(4, false, true).IsNonEmpty());
}

TEST_F(DVGroupTest, CaretOrSelection)
{
    //                                              0 1   2   3   4   5 6
    TZvk4ABCBuffer Doc(DocWithVoice(QStringLiteral("5 1__ 2__ 3__ 4__ | 1")));
    TZvk4SimpleBuffer m(&Doc);
    TrecZvk4Selection Sel;
    Sel.InitializeToEmpty(4, false);
    m.Selection_Set(Sel);
    EXPECT_EQ(m.GetNoteRangeForDVGroup_CaretOrSelection(false, true), TQXRange::Create2(1, 4));
    // A selection counts as it is when it holds notes only.
    Sel.InitializeFromBasicIndexRange(TQXRange::Create2(2, 3));
    m.Selection_Set(Sel);
    // Symbol 2 starts a quarter of the way into the beat, yet the selection comes back unchanged.
    EXPECT_EQ(m.GetNoteRangeForDVGroup_CaretOrSelection(false, true), TQXRange::Create2(2, 3));
    Sel.InitializeFromBasicIndexRange(TQXRange::Create2(4, 6));
    m.Selection_Set(Sel);
    // Symbol 5 is a barline, so the selection does not hold notes only and the result is empty.
    EXPECT_FALSE(m.GetNoteRangeForDVGroup_CaretOrSelection(false, true).IsNonEmpty());
}

TEST_F(DVGroupTest, FallbackCountsTheNotesTypedInARow)
{
    // With this option off, the typed-note count decides how far back the range reaches.
    References_Current().WhenSearchNotesForDVGroup_SearchOldDVGroup = false;
    //            0 1 2 3  4  5
    TZvk4ABCBuffer Doc(DocWithVoice(QStringLiteral("1 2 3 4_ 5 |")));
    TZvk4SimpleBuffer m(&Doc);
    struct Case
    {
        int Typed, From;
        bool bAll4th;
        TQXRange Want;
    };
    // The range ends at From and reaches back by the count: 2 typed up to note 2 gives 1..2, and 3
    // typed up to note 4 gives 2..4. When only quarters are allowed, the eighth at 3 leaves note 4
    // alone, which is too short.
    const Case Cases[] = {
        {2, 2, true, TQXRange::Create2(1, 2)},
        {3, 2, true, TQXRange::Create2(0, 2)},
        {9, 2, true, TQXRange::Create2(0, 2)}, // the run of notes ends at the start
        {1, 2, true, TQXRange::Invalid()},     // fewer than any pattern
        {3, 4, true, TQXRange::Invalid()},     // the eighth stops a run of quarters
        {3, 4, false, TQXRange::Create2(2, 4)},
    };
    for (const Case& c : Cases)
    {
        TZvk4SimpleBuffer::TypedNoteCount = c.Typed;
        const TQXRange Got = m.GetNoteRangeForDVGroup_from(c.From, c.bAll4th, false);
        EXPECT_EQ(Got.StartIndex, c.Want.StartIndex) << c.Typed << " " << c.From;
        EXPECT_EQ(Got.Length, c.Want.Length) << c.Typed << " " << c.From;
    }
}

TEST_F(DVGroupTest, PatternsThatFitARange)
{
    //            0  1   2  3   4 5
    TZvk4ABCBuffer Doc(DocWithVoice(QStringLiteral("1_. 2__ 3_ 4_ | 5")));
    TZvk4SimpleBuffer m(&Doc);
    const TZvk4DVGroupItems& Table = DVGroupItems_Current();
    // The unit, like the 99 in Index below, starts with a value the call must overwrite.
    TZvk4UCDV U = dvgiuc8th;
    TZvk4DurationArray Durations;
    QList<QList<TrecZvk4Pitch>> Pitches;
    QList<int> Items;
    int Index = 99;
    ASSERT_TRUE(m.GetDVGroupInfo_Range(TQXRange::Create2(0, 1), false, true, U, Durations, Pitches, Items, Index));
    EXPECT_EQ(U, dvgiuc4th);
    EXPECT_EQ(Durations, (TZvk4DurationArray{sd8thDot, sd16th}));
    ASSERT_EQ(Pitches.size(), 2);
    EXPECT_EQ(Pitches[1].first().Digit, Digit2);
    ASSERT_GE(Index, 0);
    // Index is a position within Items, and Items holds the numbers of table entries, so the
    // matching pattern is reached in two steps.
    EXPECT_TRUE(Table.GetItem(Items[Index]).SameWith(dvgiuc4th, Durations));
    int Often = 0;
    EXPECT_EQ(Items, Table.FindItems(dvgiuc4th, 2, Often));

    ASSERT_TRUE(m.GetDVGroupInfo_Range(TQXRange::Create2(2, 3), false, true, U, Durations, Pitches, Items, Index));
    EXPECT_EQ(Index, 0); // two eighths: the first often-used pattern
    // A range with a barline, a range off the beat and a bad range.
    EXPECT_FALSE(m.GetDVGroupInfo_Range(TQXRange::Create2(3, 5), false, false, U, Durations, Pitches, Items, Index));
    EXPECT_TRUE(Durations.isEmpty());
    EXPECT_EQ(Index, -1);
    EXPECT_FALSE(m.GetDVGroupInfo_Range(TQXRange::Create2(1, 2), false, true, U, Durations, Pitches, Items, Index));
    EXPECT_FALSE(m.GetDVGroupInfo_Range(TQXRange::Create2(5, 9), false, false, U, Durations, Pitches, Items, Index));
}


// Octaves of the main pitches (-9 for symbols that are not notes) after the replacements.
QList<int> OctavesAfter(const TZvk4ABCBuffer& ADoc, const TZvk4ABCTextReplaceItems& AItems)
{
    // Works on a copy of the text, so the caller's document stays as it was. The replacements are
    // judged by parsing the edited text again, and list positions equal symbol positions.
    QString Text = ADoc.GetABCText();
    EXPECT_TRUE(ABC_TextReplaceItems_ApplyToText(Text, AItems));
    TZvk4ABCBuffer Doc(Text);
    TZvk4SimpleBuffer m(&Doc);
    QList<int> Result;
    for (int i = 0; i < m.Basic_GetCount(); ++i)
        Result.append(m.Basic_IsNote_1to7(i) ? int(m.Basic_GetNoteRec(i)->GetMainNotePitch().Octave) : -9);
    return Result;
}

TEST(AutoOctaveTest, TypedNotesStayWithinAFourth)
{
    //                                                0  1 2 3 4  5 6 7 8 9
    TZvk4ABCBuffer Doc(DocWithVoice(QStringLiteral("1, 2 3 4 4' | 7 1 0 {5}6")));
    TZvk4SimpleBuffer m(&Doc);
    ASSERT_EQ(m.Basic_GetCount(), 11);
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(m.ForSimpleABCTextToNotes_CanToggleOctaveWithAutoOctave_Range(TQXRange::Create2(0, 9), Items));
    // The low 1 toggles up; 2, 3, 4 follow it; the high 4 is already there; 7 and 1 climb on;
    // the rest is passed over; the grace group stays as written.
    EXPECT_EQ(Items.size(), 7);
    // Each pitch takes the octave nearest to the note before it. After 4 in octave 1, 7 stays in
    // 1; the next 1 is a step higher and so reaches octave 2; 6, a third below that, returns to 1.
    // Eight notes are pitched but the high 4 needs no edit, hence seven items.
    const QList<int> Want = {1, 1, 1, 1, 1, -9, 1, 2, -9, 1, -9};
    EXPECT_EQ(OctavesAfter(Doc, Items), Want);
    QString Text = Doc.GetABCText();
    ABC_TextReplaceItems_ApplyToText(Text, Items);
    TZvk4ABCBuffer After(Text);
    TZvk4SimpleBuffer n(&After);
    ASSERT_EQ(n.Basic_GetNoteRec(9)->GetGracePitches().size(), 1);
    EXPECT_EQ(int(n.Basic_GetNoteRec(9)->GetGracePitches()[0].Octave), 0);

    // The range runs past the last symbol, 10, so the call fails and empties the list filled
    // above.
    EXPECT_FALSE(m.ForSimpleABCTextToNotes_CanToggleOctaveWithAutoOctave_Range(TQXRange::Create2(5, 12), Items));
    EXPECT_TRUE(Items.isEmpty());
}

TEST(AutoOctaveTest, ToggleAndChangeOfOneNote)
{
    //                                                0 1  2   3 4   5
    TZvk4ABCBuffer Doc(DocWithVoice(QStringLiteral("1 5, 3'' 0 [135] 2_")));
    TZvk4SimpleBuffer m(&Doc);
    struct Case
    {
        int Index;
        bool bOk;
        int Offset;
    };
    // Middle goes low, low goes high, high goes to the middle; rests and chords are left.
    const Case Cases[] = {{0, true, -1}, {1, true, 2}, {2, true, -2}, {3, false, 0}, {4, false, 0}, {6, false, 0}};
    for (const Case& c : Cases)
    {
        // A refusal must write 0, which a start value of 0 would not reveal.
        int Offset = 9;
        TrecZvk4ABCTextReplaceItem Item;
        EXPECT_EQ(m.CanChangeNote_ToggleOctave(c.Index, Offset, Item), c.bOk) << c.Index;
        EXPECT_EQ(Offset, c.Offset) << c.Index;
        EXPECT_EQ(Item.IsInvalid(), !c.bOk) << c.Index;
    }
    // The duration stays: only the pitch is written anew.
    TrecZvk4ABCTextReplaceItem Item;
    ASSERT_TRUE(m.CanChangeNote_ChangeOctave(5, -2, Item));
    const QList<int> Octaves = OctavesAfter(Doc, {Item});
    EXPECT_EQ(Octaves.value(5), -2);
    QString Text = Doc.GetABCText();
    ABC_TextReplaceItems_ApplyToText(Text, {Item});
    TZvk4ABCBuffer After(Text);
    TZvk4SimpleBuffer n(&After);
    EXPECT_EQ(n.Basic_GetNoteRec(5)->GetDuration(), sd8th);
}

TEST(AutoOctaveTest, CaretFormRunsToTheEndOfTheCaretLine)
{
    //                                                0 1 2 3  4
    TZvk4ABCBuffer Doc(DocWithVoice(QStringLiteral("5 1 2 3 $\r\n1 7")));
    TZvk4SimpleBuffer m(&Doc);
    TrecZvk4Selection Caret;
    Caret.InitializeToEmpty(1, false);
    m.Selection_Set(Caret);
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(m.ForSimpleABCTextToNotes_CanToggleOctaveWithAutoOctave_Caret(Items));
    // From the 1 (toggled low) to the line break: 2 and 3 follow it down; the next line is left.
    const QList<int> Octaves = OctavesAfter(Doc, Items);
    // Note 0 lies before the caret and keeps its octave.
    EXPECT_EQ(Octaves.mid(0, 4), (QList<int>{0, -1, -1, -1}));
    EXPECT_EQ(Octaves.mid(5, 2), (QList<int>{0, 0}));

    TrecZvk4Selection Range;
    Range.InitializeFromBasicIndexRange(TQXRange::Create2(0, 1));
    m.Selection_Set(Range);
    // The same call refuses a real selection; it serves an empty one only.
    EXPECT_FALSE(m.ForSimpleABCTextToNotes_CanToggleOctaveWithAutoOctave_Caret(Items));
}

} // namespace
