/*
 * Checks edits to the joins between underlined notes and to note durations, mostly by the voice
 * text they produce. Small factories wrap a call on the document as a function, so a table row can
 * pair a voice with an edit and the voice expected afterwards. Where text alone is not enough, the
 * edited document is compiled again and its joins are read back as a string of dashes and dots.
 * Ranges are basic indexes with both ends included, and a barline takes an index like a note. A
 * row whose edit is refused or changes nothing has nullptr as its expected text.
 */
#include "tests/editing/NoteEditCases.h"

#include "layout/TZvk4VoiceLayout.h"
#include "symbols/TZvk4SymbolNote.h"

#include <gtest/gtest.h>

namespace
{

TNoteEdit ConnectType(int AFirst, int ALast, TZvk4UnderlineConnectType AType)
{
    // The captures are copies because the returned function runs later from a table row, after
    // these parameters are gone.
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
    { return D->CanSetUnderlineConnectType_Range(TQXRange::Create2(AFirst, ALast), AType, I); };
}

TNoteEdit Modify()
{
    return [](TEditDoc& D, TZvk4ABCTextReplaceItems& I) { return D->CanModifyUnderlineConnect_CaretOrSelection(I); };
}

TNoteEdit Zoom(int AFirst, int ALast, bool bDecrease)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
    { return D->CanZoomDuration_Range(TQXRange::Create2(AFirst, ALast), bDecrease, I); };
}

// The notes' joins as drawn, "-" joined and "." apart, per note of the first line.
QString Joins(const TEditDoc& D)
{
    const TQXRange line = D->Line_GetBasicIndexRange(0);
    const TZvk4VoiceLayout voice(D->BasicBuffer, D->AttachBuffer);
    QString s;
    // The end index is included. Barlines and other symbols add no character, so a position in the
    // result counts notes and equals the basic index only in a voice made of notes alone.
    for (int i = line.StartIndex; i <= line.GetEndIndex(); ++i)
        if (D->Basic_IsNote(i))
            s += voice.UnderlineConnect_GetStatus(i, line.GetEndIndex()) ? QLatin1Char('-') : QLatin1Char('.');
    return s;
}

// A document of one voice line in the meter.
TEditDoc InMeter(const QString& AMeter, const QString& AVoice)
{
    QString text = TEditDoc::MakeText({AVoice}, {}, {});
    // The meter is swapped in the finished text, so this relies on MakeText writing exactly
    // "{1=C,4/4}". With any other spelling the replacement would do nothing and the voice would
    // stay in the default meter.
    text.replace(QStringLiteral("{1=C,4/4}"), QStringLiteral("{1=C,%1}").arg(AMeter));
    return TEditDoc::FromText(text);
}

} // namespace

TEST(UnderlineAndDurationScalingTest, ConnectTypeOfARange)
{
    // Range 1..3 of the first row covers 2_, 3_ and 4_. Only 2_ and 3_ get the mark, because a
    // join is stored on the note to its left and a mark on 4_ would also tie it to 5_. In the row
    // with the barline, index 2 is the barline, so 3_ is index 3.
    const TNoteEditCase Cases[] = {
        {"joined among themselves: the last note keeps its join to what follows", "1_ 2_ 3_ 4_ 5_",
         ConnectType(1, 3, ulctAlwaysConnect), "1_ 2_{C:0,All,Connect} 3_{C:0,All,Connect} 4_ 5_"},
        {"one note alone is joined to the next", "1_ 2_ 3_", ConnectType(1, 1, ulctAlwaysConnect),
         "1_ 2_{C:0,All,Connect} 3_"},
        {"apart: every note, the spacing coefficient kept", "1_{C:0.800} 2_ 3", ConnectType(0, 2, ulctAlwaysUnconnect),
         "1_{C:0.800,All,Unconnect} 2_{C:0,All,Unconnect} 3"},
        {"notes without underlines are passed over", "1 2_ | 3_", ConnectType(0, 3, ulctAlwaysUnconnect),
         "1 2_{C:0,All,Unconnect} | 3_{C:0,All,Unconnect}"},
        {"automatic clears any note, the group goes when nothing else is in it", "1{C:0,All,Connect} 2_{C:0,All,Unconnect} 3_",
         ConnectType(0, 2, ulctAuto), "1 2_ 3_"},
        {"nothing to change", "1_ 2_{C:0,All,Connect} 3_", ConnectType(1, 1, ulctAlwaysConnect), nullptr},
        {"no note", "1_ | 2_", ConnectType(1, 1, ulctAlwaysUnconnect), nullptr},
    };
    for (const TNoteEditCase& c : Cases)
        CheckNoteEditCase(c);
}

// A caret is written as a selection whose end is one below its start, such as 1, 0. In the row
// with all four notes joined, 1_ and 3_ join by themselves and so need a forced Unconnect, while
// 2_ ends a beat and only loses its Connect, since automatic already leaves it apart.
TEST(UnderlineAndDurationScalingTest, CtrlUTurnsTheJoinsOver)
{
    // 4/4: eighths join within a beat.
    const TNoteEditCase Cases[] = {
        {"caret on a note ending on the beat: joined by force", "1_ 2_ 3_ 4_", Selected(1, 0, Modify()),
         "1_ 2_{C:0,All,Connect} 3_ 4_"},
        {"caret on a joined note: apart by force", "1_ 2_ 3_ 4_", Selected(0, -1, Modify()),
         "1_{C:0,All,Unconnect} 2_ 3_ 4_"},
        {"back to automatic when that gives the wanted join", "1_ 2_{C:0,All,Connect} 3_ 4_", Selected(1, 0, Modify()),
         "1_ 2_ 3_ 4_"},
        {"a selection with a join missing: all joined", "1_ 2_ 3_ 4_ 5_", Selected(0, 3, Modify()),
         "1_ 2_{C:0,All,Connect} 3_ 4_ 5_"},
        {"a selection all joined: all apart", "1_ 2_{C:0,All,Connect} 3_ 4_", Selected(0, 3, Modify()),
         "1_{C:0,All,Unconnect} 2_ 3_{C:0,All,Unconnect} 4_"},
        {"across a marker between two notes", "1_ 2_ 3_ ( 4_ ) |", Selected(2, 1, Modify()),
         "1_ 2_ 3_{C:0,All,Unconnect} ( 4_ ) |"},
        {"a quarter has no underline to join", "1 2_", Selected(0, -1, Modify()), nullptr},
        {"nothing after the note to join", "1_ | 2_", Selected(0, -1, Modify()), nullptr},
        {"refused with a highlight", "1_ 2_", Highlighted(0, Modify()), nullptr},
    };
    for (const TNoteEditCase& c : Cases)
        CheckNoteEditCase(c);
}

TEST(UnderlineAndDurationScalingTest, CtrlUTwiceDrawsAsBefore)
{
    TEditDoc D({QStringLiteral("1_ 2_ 3_ 4_ 5__ 6__ 7_")});
    const QString before = Joins(D);
    // Each pair of eighths fills a beat, and so do two sixteenths with an eighth, which gives
    // "-.", "-." and "--.".
    EXPECT_EQ(before, QStringLiteral("-.-.--."));
    // The caret stops at the sixth of the seven notes, as the last one has nothing after it to
    // join.
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        TrecZvk4Selection caret;
        caret.InitializeToEmpty(i, true);
        // Each caret position starts from a new document, so one turned join cannot carry over
        // into the next pass.
        TEditDoc Doc({QStringLiteral("1_ 2_ 3_ 4_ 5__ 6__ 7_")});
        Doc->Selection_Set(caret);
        TZvk4ABCTextReplaceItems items;
        ASSERT_TRUE(Doc->CanModifyUnderlineConnect_CaretOrSelection(items));
        TEditDoc once = Doc.AppliedDoc(items);
        QString expected = before;
        // The caret index can serve as string position because this voice has no barlines.
        expected[i] = expected[i] == QLatin1Char('-') ? QLatin1Char('.') : QLatin1Char('-');
        EXPECT_EQ(Joins(once), expected);
        once->Selection_Set(caret);
        ASSERT_TRUE(once->CanModifyUnderlineConnect_CaretOrSelection(items));
        // Comparing the text is stricter than comparing the drawing: the second turn has to take
        // the forced mark away again, not write the opposite one.
        EXPECT_EQ(once.Applied(items), D.Text());
    }
}

TEST(UnderlineAndDurationScalingTest, BeamGroupsOfTheTouchedMeasures)
{
    struct TCase
    {
        const char* Name;
        const char* Meter;
        const char* Voice;
        int First, Last;
        // Sizes count eighths in these rows: in 5/8 with {2, 3}, 1_ 2__ 3__ fills the first two
        // eighths and 4__ 5__ 6_ 7_ the other three.
        QList<int> Group;
        const char* Expected; // nullptr: refused
        const char* Joins;    // as drawn afterwards
    };
    // "_C" and "_U" in the voices spell a note's forced join.
    const QString C = QStringLiteral("{C:0,All,Connect}");
    const QString U = QStringLiteral("{C:0,All,Unconnect}");
    // One touched note regroups its whole measure, as ranges 2..2 and 0..0 show. Sizes {1, 2} in
    // 6/8 run 1, 2, 1, 2, so 1_, 3_ and 4_ end groups and are set apart. QList<int>(8, 4) in
    // parentheses is eight sizes of 4, not the sizes 8 and 4. Range 7..8 lies behind the barline
    // at index 6 and leaves the first measure alone.
    const TCase Cases[] = {
        {"7/8 as 3+2+2; the last note has nothing to join", "7/8", "1_ 2_ 3_ 4_ 5_ 6_ 7_ |", 2, 2, {3, 2, 2},
         "1_C 2_C 3_U 4_C 5_U 6_C 7_ |", "--.-.-."},
        {"5/8 as 2+3 with sixteenths", "5/8", "1_ 2__ 3__ 4__ 5__ 6_ 7_ |", 0, 6, {2, 3},
         "1_C 2__C 3__U 4__C 5__C 6_C 7_ |", "--.---."},
        {"the sizes repeat through the measure", "6/8", "1_ 2_ 3_ 4_ 5_ 6_ |", 0, 0, {1, 2},
         "1_U 2_C 3_U 4_U 5_C 6_ |", ".-..-."},
        {"only the touched measures; a quarter keeps what it has", "4/4",
         "1_ 2_ 3_ 4_ 5 6 | 1_ 2_ 3_ 4_ 5 6 |", 7, 8, QList<int>(8, 4),
         "1_ 2_ 3_ 4_ 5 6 | 1_C 2_C 3_C 4_ 5 6 |", "-.-...---..."},
        {"an empty group", "4/4", "1_ 2_", 0, 1, {}, nullptr, nullptr},
        {"a size below one", "4/4", "1_ 2_", 0, 1, {2, 0}, nullptr, nullptr},
        {"already grouped so", "4/4", "1_C 2_U 3_C 4_ |", 0, 3, QList<int>(8, 2), nullptr, nullptr},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        // The second replacement cannot hit text put in by the first, as the inserted group has a
        // brace right after the underline.
        const auto Spelled = [&](const char* AText)
        {
            return QString::fromUtf8(AText)
                .replace(QStringLiteral("_C"), QStringLiteral("_") + C)
                .replace(QStringLiteral("_U"), QStringLiteral("_") + U);
        };
        TEditDoc D = InMeter(QString::fromUtf8(c.Meter), Spelled(c.Voice));
        ASSERT_TRUE(D.VoiceIsClean());
        TZvk4ABCTextReplaceItems items;
        const bool bOk = D->CanSetUnderlineGroup_Range(TQXRange::Create2(c.First, c.Last), c.Group, items);
        if (!c.Expected)
        {
            EXPECT_FALSE(bOk);
            EXPECT_TRUE(items.isEmpty());
            continue;
        }
        ASSERT_TRUE(bOk);
        const TEditDoc after = D.AppliedDoc(items);
        EXPECT_EQ(after.Text(), InMeter(QString::fromUtf8(c.Meter), Spelled(c.Expected)).Text());
        EXPECT_TRUE(after.VoiceIsClean());
        // The marks alone do not show the result, because unmarked notes still join by the
        // automatic rule.
        EXPECT_EQ(Joins(after), QString::fromUtf8(c.Joins));
    }
}

TEST(UnderlineAndDurationScalingTest, DurationsDoubledOrHalved)
{
    // Each dash adds a beat, so 3. (one and a half beats) doubles to 3-- and 5-- (three) to
    // 5-----. The edit is all or nothing: in "1 2____ 3" the outer notes could be halved, but the
    // 64th between them stops the whole range. Grace notes keep their length and take no index of
    // their own.
    const TNoteEditCase Cases[] = {
        {"doubled", "1_ 2__ 3. 4- 5-- | 6___. 7_..", Zoom(0, 7, false), "1 2_ 3-- 4--- 5----- | 6__. 7.."},
        {"halved", "1 2_ 3-- 4--- 5----- | 6__. 7..", Zoom(0, 7, true), "1_ 2__ 3. 4- 5-- | 6___. 7_.."},
        {"rests, chords and grace groups", "0_ [135] {12}5-", Zoom(0, 2, false), "0 [135]- {12}5---"},
        {"only the range", "1 2 3", Zoom(1, 1, true), "1 2_ 3"},
        {"a 64th has no half: nothing changes", "1 2____ 3", Zoom(0, 2, true), nullptr},
        {"a triple-dotted eighth has no half", "1_...", Zoom(0, 0, true), nullptr},
        {"eight beats have no double", "1 2-------", Zoom(0, 1, false), nullptr},
        {"five beats have no half", "1----", Zoom(0, 0, true), nullptr},
        {"no notes", "| |", Zoom(0, 1, false), nullptr},
    };
    for (const TNoteEditCase& c : Cases)
        CheckNoteEditCase(c);
}

TEST(UnderlineAndDurationScalingTest, TheWholeDocumentOverSeveralTextLines)
{
    TEditDoc D({QStringLiteral("1_ 2_ 3 |"), QStringLiteral("4- 5 |")});
    TZvk4ABCTextReplaceItems items;
    // With nothing selected, the range obtained with true spans both text lines, so one call has
    // to change notes on either side of the line break.
    ASSERT_TRUE(D->CanZoomDuration_Range(D->GetBasicIndexRangeFromSelection(true), false, items));
    EXPECT_EQ(D.Applied(items), TEditDoc::MakeText({QStringLiteral("1 2 3- |"), QStringLiteral("4--- 5- |")}, {}, {}));
}
