// Standard voltas: where one may stand (result and reason), and the barline texts that add,
// change and remove it, each recompiled whole.

#include "tests/editing/EditDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "symbols/TrecZvk4FangZiTextInfo.h"

#include <gtest/gtest.h>

namespace
{

// Five measures: 0 "1 1 |", 1 "2 2 |", 2 "3 3 :|", 3 "4 4 |", 4 "5 5 |]".
const char cPlain[] = "1 1 | 2 2 | 3 3 :| 4 4 | 5 5 |]";

// The voice runs from behind the ".Voice" heading to the first blank line. Its own text lines are
// parted by a single "\r", which is why expected voices of two lines contain one.
QString VoiceOf(const QString& AText)
{
    return AText.section(QStringLiteral(".Voice\r"), 1).section(QStringLiteral("\r\r"), 0, 0);
}

// The measure ranges of the voltas, "start..end" each.
QString Voltas(const TEditDoc& D)
{
    QStringList Result;
    // Measure indexes count from 0 and the end is included, so a volta labelled "1." over the
    // third measure alone reads "2..2:1.". A document without voltas gives an empty string.
    for (const TrecZvk4FangZiInfoItem& F : D->FangZiInfoArray)
        Result << QStringLiteral("%1..%2:%3")
                      .arg(F.MeasureIndexRange.StartIndex)
                      .arg(F.MeasureIndexRange.GetEndIndex())
                      .arg(F.Text_ABC);
    return Result.join(QLatin1Char(' '));
}

// Two parts in one braced system: measures 0-1 above, 2-3 below.
TEditDoc TwoPartSystem()
{
    // Measure numbers run on from the upper part into the lower one, so measures 1 and 2 are
    // neighbours by index but stand in different parts.
    return TEditDoc({QStringLiteral("1 1 | 2 2 | $"), QStringLiteral("3 3 | 4 4 :| $")},
                    {QStringLiteral("Brace@1,1(-2.20,-2.18) = ZhiKuoHao, Right, 22.1, []")});
}

// Gives the tests a common clean-up for the one application option they change.
class VoltasTest : public ::testing::Test
{
protected:
    // The options are global to the process. TearDown also runs when an ASSERT has left the test
    // early, so the option cannot leak into a later test.
    void TearDown() override { ApplicationOptions_Current().General.bFangZiCanEndsWithMoreTypeBarline = false; }
};

} // namespace

TEST_F(VoltasTest, RangeChecksGiveTheirReasons)
{
    struct TCase
    {
        const char* Name;
        const char* Voice; // nullptr: the two-part system
        bool bMoreTypes;
        int Start, End;
        bool bResult;
        int ErrCode;
    };
    // Several reasons can apply at once, and the table fixes which is reported. Range 0..0 also
    // ends at a normal barline, yet gives 1 for the first measure. Range 2..4 ends properly at the
    // final barline but gives 3, since the repeat end of measure 2 would already close it. A range
    // beyond the last measure fails with code 0, so the code alone does not tell success from
    // refusal.
    const TCase Cases[] = {
        {"ends at its repeat end", cPlain, false, 2, 2, true, 0},
        {"runs up to the repeat end", cPlain, false, 1, 2, true, 0},
        {"after the repeat up to the final barline", cPlain, false, 3, 4, true, 0},
        {"beyond the last measure", cPlain, false, 3, 5, false, 0},
        {"at the first measure", cPlain, false, 0, 2, false, 1},
        {"at the first measure whatever its end", cPlain, false, 0, 0, false, 1},
        {"ending at a normal barline", cPlain, false, 1, 1, false, 2},
        {"a measure before the last could end it", cPlain, false, 2, 4, false, 3},
        {"meets the volta there", "1 1 | 2 2 |[1. 3 3 :| 4 4 |]", false, 2, 2, false, 4},
        {"overlaps the volta there", "1 1 | 2 2 |[1. 3 3 | 4 4 :| 5 5 |]", false, 3, 3, false, 4},
        {"a repeat start does not end it", "1 1 | 2 2 |: 3 3 | 4 4 |]", false, 1, 1, false, 2},
        {"a repeat start ends it when the option says so", "1 1 | 2 2 |: 3 3 | 4 4 |]", true, 1, 1, true, 0},
        {"across the lines of a multi-part system", nullptr, false, 1, 3, false, 5},
        {"within a line of a multi-part system", nullptr, false, 3, 3, true, 0},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        // The option is set for each row, so a row does not depend on the order of the table.
        ApplicationOptions_Current().General.bFangZiCanEndsWithMoreTypeBarline = c.bMoreTypes;
        const TEditDoc D = c.Voice ? TEditDoc({QString::fromUtf8(c.Voice)}) : TwoPartSystem();
        // No row expects -1, so the comparison also proves that the call writes the code, even
        // when it is 0.
        int Code = -1;
        EXPECT_EQ(D->FangZi_CanAdd_FromMeasureRange(TQXRange::Create2(c.Start, c.End), Code), c.bResult);
        EXPECT_EQ(Code, c.ErrCode);
    }
}

TEST_F(VoltasTest, FromAStartMeasureUpToTheFirstPossibleEnd)
{
    struct TCase
    {
        const char* Name;
        const char* Voice;
        int Start;
        bool bResult;
        int End, ErrCode;
    };
    // The search goes forward from the start measure to the first barline that can end a volta:
    // from 1 it passes the normal barline of measure 1 and stops at the repeat end of measure 2.
    // End is -1 when no end was looked for or found, but keeps the measure when the end exists and
    // something else forbids the volta, as with End 3 and code 4.
    const TCase Cases[] = {
        {"up to the repeat end", cPlain, 1, true, 2, 0},
        {"up to the final barline", cPlain, 3, true, 4, 0},
        {"at the first measure", cPlain, 0, false, -1, 1},
        {"nothing can end it", "1 1 | 2 2 | 3 3 |", 1, false, -1, 2},
        {"the volta up to that end is there", "1 1 | 2 2 |[1. 3 3 | 4 4 :| 5 5 |]", 3, false, 3, 4},
        {"beyond the measures", cPlain, 5, false, -1, 0},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TEditDoc D({QString::fromUtf8(c.Voice)});
        // Starts at -2 because -1 is itself an expected result.
        int End = -2;
        int Code = -1;
        EXPECT_EQ(D->FangZi_CanAdd_FromStartMeasure(c.Start, End, Code), c.bResult);
        EXPECT_EQ(End, c.End);
        EXPECT_EQ(Code, c.ErrCode);
    }
    // Across the lines of a multi-part system.
    const TEditDoc D = TwoPartSystem();
    int End = -2;
    int Code = -1;
    EXPECT_FALSE(D->FangZi_CanAdd_FromStartMeasure(1, End, Code));
    // The end that was found, the repeat end in the lower part, is still reported along with the
    // refusal.
    EXPECT_EQ(End, 3);
    EXPECT_EQ(Code, 5);
}

TEST_F(VoltasTest, AddsWriteTheOpeningBarline)
{
    TrecZvk4FangZiTextInfo Second;
    Second.RealText = QStringLiteral("2 .");
    // No label is set here, yet the row using it expects "1.", so that is the label a new info
    // starts with.
    TrecZvk4FangZiTextInfo Placed;
    Placed.ContinueType_Left = fzctlOneMeasure;
    Placed.ContinueType_Right = fzctrNone;
    Placed.ExtraYOffset = 0.5f;
    using TAdd = std::function<bool(const TEditDoc&, TZvk4ABCTextReplaceItems&, int&)>;
    // Add is a function so that rows can go through different entry points, by range, start
    // measure or basic index, and still share the checks below.
    struct TCase
    {
        const char* Name;
        QStringList Voice;
        TAdd Add;
        QString Expected; // the voice afterwards; empty: refused
        QString Voltas;
        int ErrCode;
    };
    const QString Plain = QString::fromUtf8(cPlain);
    // The text holds only the opening label, so the end of a volta is known again only after
    // recompiling, which the Voltas column checks. Range 2..3 gives 2 and not 3: its end at a
    // normal barline is reported before the earlier repeat end. Basic indexes count notes and
    // barlines, so 8 is the repeat end closing measure 2 and the volta starts at measure 3, while
    // 1 lies in measure 0 and is refused.
    const TCase Cases[] = {
        {"a range: the right barline of the measure before carries it",
         {Plain},
         [](const TEditDoc& D, TZvk4ABCTextReplaceItems& I, int& E)
         { return D->CanAddFangZi_FromMeasureRange(TQXRange::Create2(2, 2), QStringLiteral("1. "), I, E); },
         QStringLiteral("1 1 | 2 2 |[1. 3 3 :| 4 4 | 5 5 |]"), QStringLiteral("2..2:1."), 0},
        {"a range refused with its reason",
         {Plain},
         [](const TEditDoc& D, TZvk4ABCTextReplaceItems& I, int& E)
         { return D->CanAddFangZi_FromMeasureRange(TQXRange::Create2(2, 3), QStringLiteral("1."), I, E); },
         QString(), QString(), 2},
        {"a measure's own left barline carries it",
         {QStringLiteral("1 1 | 2 2 | $"), QStringLiteral("|: 3 3 :| 4 4 |]")},
         [](const TEditDoc& D, TZvk4ABCTextReplaceItems& I, int& E)
         { return D->CanAddFangZi_FromMeasureRange(TQXRange::Create2(2, 2), QStringLiteral("1."), I, E); },
         QStringLiteral("1 1 | 2 2 | $\r|:[1. 3 3 :| 4 4 |]"), QStringLiteral("2..2:1."), 0},
        {"from a start measure, blanks of the label removed",
         {Plain},
         [&](const TEditDoc& D, TZvk4ABCTextReplaceItems& I, int& E)
         { return D->CanAddFangZi_FromStartMeasure(3, Second, I, E); },
         QStringLiteral("1 1 | 2 2 | 3 3 :|[2. 4 4 | 5 5 |]"), QStringLiteral("3..4:2."), 0},
        {"continue types and offset written as a letter and a number",
         {Plain},
         [&](const TEditDoc& D, TZvk4ABCTextReplaceItems& I, int& E)
         { return D->CanAddFangZi_FromStartMeasure(1, Placed, I, E); },
         QStringLiteral("1 1 |[1.+H0.50 2 2 | 3 3 :| 4 4 | 5 5 |]"), QStringLiteral("1..2:1.+H0.50"), 0},
        {"from a basic index: a right barline starts the next measure",
         {Plain},
         [&](const TEditDoc& D, TZvk4ABCTextReplaceItems& I, int& E)
         { return D->CanAddFangZi_FromBasicIndex(8, Second, I, E); },
         QStringLiteral("1 1 | 2 2 | 3 3 :|[2. 4 4 | 5 5 |]"), QStringLiteral("3..4:2."), 0},
        {"from a basic index in the first measure",
         {Plain},
         [&](const TEditDoc& D, TZvk4ABCTextReplaceItems& I, int& E)
         { return D->CanAddFangZi_FromBasicIndex(1, Second, I, E); },
         QString(), QString(), 1},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TEditDoc D(c.Voice);
        TZvk4ABCTextReplaceItems Items;
        int Code = -1;
        const bool bDone = c.Add(D, Items, Code);
        EXPECT_EQ(bDone, !c.Expected.isEmpty());
        // The code is compared before the early exit, so refused rows are checked for their reason
        // too.
        EXPECT_EQ(Code, c.ErrCode);
        if (!bDone)
        {
            // A refused edit must leave no replacements behind that a caller could apply by
            // mistake.
            EXPECT_TRUE(Items.isEmpty());
            continue;
        }
        const TEditDoc After = RecompiledClean(D, Items);
        EXPECT_EQ(VoiceOf(After.Text()), c.Expected);
        // The text may be right while the compiled volta covers other measures, so the range and
        // label are read back as well.
        EXPECT_EQ(Voltas(After), c.Voltas);
    }
}

TEST_F(VoltasTest, ChangeAndRemoveRewriteTheVoltaText)
{
    const TEditDoc D({QStringLiteral("1 1 | 2 2 |[1. 3 3 :| 4 4 |]")});
    ASSERT_EQ(Voltas(D), QStringLiteral("2..2:1."));
    // The calls below only propose replacements and D keeps its text, so this index stays valid
    // for each of them. Change and remove find the volta by this index and are given an invalid
    // range.
    const int Volta = D->FangZiInfoArray[0].GetAttachIndex();
    TZvk4ABCTextReplaceItems Items;
    // A changed label loses its blanks: "3." behind the barline would read as a dotted note.
    ASSERT_TRUE(D->CanEditFangZi_MeasureRange(setChange, TQXRange::Invalid(), Volta, QStringLiteral("1. 3."), Items,
                                              false));
    TEditDoc After = RecompiledClean(D, Items);
    EXPECT_EQ(VoiceOf(After.Text()), QStringLiteral("1 1 | 2 2 |[1.3. 3 3 :| 4 4 |]"));
    EXPECT_EQ(Voltas(After), QStringLiteral("2..2:1.3."));

    // Items still holds the change from the call before. The removal has to replace that content,
    // or both edits would be applied together.
    ASSERT_TRUE(D->CanEditFangZi_MeasureRange(setRemove, TQXRange::Invalid(), Volta, QString(), Items, false));
    After = RecompiledClean(D, Items);
    EXPECT_EQ(VoiceOf(After.Text()), QStringLiteral("1 1 | 2 2 | 3 3 :| 4 4 |]"));
    EXPECT_EQ(Voltas(After), QString());
    // Deleting the volta symbol deletes the same text.
    TZvk4ABCTextReplaceItems Deleted;
    ASSERT_TRUE(D->CanDeleteAttachSymbol(Volta, Deleted));
    // The resulting texts are compared and not the replacement lists, so the two ways may cut the
    // text differently.
    EXPECT_EQ(D.Applied(Deleted), D.Applied(Items));

    // A volta broken at a line end is found from its part on either line.
    const TEditDoc Wrapped({QStringLiteral("1 1 | 2 2 |[1. 3 3 | $"), QStringLiteral("4 4 :| 5 5 |]")});
    ASSERT_EQ(Voltas(Wrapped), QStringLiteral("2..3:1."));
    ASSERT_TRUE(Wrapped->FangZiInfoArray[0].bWrap);
    // The volta has a symbol on each of its two lines, with an attachment index each. Whichever is
    // given, the label to rewrite is the one at the opening barline on the first line.
    for (const int Part : {Wrapped->FangZiInfoArray[0].GetAttachIndex(), Wrapped->FangZiInfoArray[0].GetAttachIndex2()})
    {
        ASSERT_TRUE(Wrapped->CanEditFangZi_MeasureRange(setChange, TQXRange::Invalid(), Part, QStringLiteral("2."), Items,
                                                        false));
        EXPECT_EQ(VoiceOf(RecompiledClean(Wrapped, Items).Text()),
                  QStringLiteral("1 1 | 2 2 |[2. 3 3 | $\r4 4 :| 5 5 |]"));
    }

    // Only a volta symbol is changed.
    EXPECT_FALSE(D->CanEditFangZi_MeasureRange(setChange, TQXRange::Invalid(), -1, QStringLiteral("2."), Items, false));
    // The list was filled by the last successful call in the loop, so being empty here shows that
    // a refused call clears it.
    EXPECT_TRUE(Items.isEmpty());

    // On the highlight: the highlight goes after a change as after a removal.
    TrecZvk4Highlight H;
    // The volta to edit is taken from the highlight alone in this form, which is why no index or
    // range is passed.
    H.InitializeToAttach(Volta);
    D->InternalStatus.Highlight = H;
    TrecZvk4Highlight NewHighlight;
    ASSERT_TRUE(D->CanChangeOrRemoveFangZi_Highlight(setChange, QStringLiteral("2."), Items, NewHighlight));
    EXPECT_TRUE(NewHighlight.IsEmpty());
    EXPECT_EQ(VoiceOf(RecompiledClean(D, Items).Text()), QStringLiteral("1 1 | 2 2 |[2. 3 3 :| 4 4 |]"));
    D->InternalStatus.Highlight.Clear();
    // With the highlight cleared there is nothing to act on, and the call is refused.
    EXPECT_FALSE(D->CanChangeOrRemoveFangZi_Highlight(setRemove, QString(), Items, NewHighlight));
}

TEST_F(VoltasTest, AddingTheSameRangeAgainRemovesIt)
{
    const TEditDoc D({QString::fromUtf8(cPlain)});
    TZvk4ABCTextReplaceItems Items;
    // An add finds its place by the range and gets -1 for the volta index, the reverse of change
    // and remove. The last argument allows the add to turn into a removal when the same range
    // already has a volta.
    ASSERT_TRUE(D->CanEditFangZi_MeasureRange(setAdd, TQXRange::Create2(1, 2), -1, QStringLiteral("1."), Items, true));
    const TEditDoc Once = RecompiledClean(D, Items);
    EXPECT_EQ(VoiceOf(Once.Text()), QStringLiteral("1 1 |[1. 2 2 | 3 3 :| 4 4 | 5 5 |]"));
    // Measures 1..2 now carry exactly this volta, so the add takes it out again and the voice
    // returns to its starting text.
    ASSERT_TRUE(
        Once->CanEditFangZi_MeasureRange(setAdd, TQXRange::Create2(1, 2), -1, QStringLiteral("1."), Items, true));
    EXPECT_EQ(VoiceOf(RecompiledClean(Once, Items).Text()), QString::fromUtf8(cPlain));
    // Without the removal the same range, or one overlapping it, is refused.
    EXPECT_FALSE(
        Once->CanEditFangZi_MeasureRange(setAdd, TQXRange::Create2(1, 2), -1, QStringLiteral("1."), Items, false));
    // Range 2..2 lies inside the volta over 1..2 but is not equal to it, so even with removal
    // allowed it is refused and the existing volta stays.
    EXPECT_FALSE(
        Once->CanEditFangZi_MeasureRange(setAdd, TQXRange::Create2(2, 2), -1, QStringLiteral("2."), Items, true));
    // A range that a volta cannot end, or one at the first measure.
    EXPECT_FALSE(D->CanEditFangZi_MeasureRange(setAdd, TQXRange::Create2(1, 1), -1, QStringLiteral("1."), Items, true));
    // The repeat end of measure 2 would be a proper end. The start at the first measure is what
    // rules this range out.
    EXPECT_FALSE(D->CanEditFangZi_MeasureRange(setAdd, TQXRange::Create2(0, 2), -1, QStringLiteral("1."), Items, true));
    EXPECT_TRUE(Items.isEmpty());
}

TEST_F(VoltasTest, SelectionFormsWriteTheLabelOnly)
{
    const TEditDoc D({QString::fromUtf8(cPlain)});
    TrecZvk4FangZiTextInfo Info;
    Info.RealText = QStringLiteral("1.");
    // The offset is set only to show that this form drops it: the voice expected below has a bare
    // "1.", with no "+" part behind the label.
    Info.ExtraYOffset = 0.5f;
    TZvk4ABCTextReplaceItems Items;
    TrecZvk4Selection NewSelection;
    int Code = -1;
    // Nothing selected.
    EXPECT_FALSE(D->CanAddFangZi_FromSelection(Info, Items, NewSelection, Code));
    EXPECT_FALSE(D->CanAddFangZi_Selection(setAdd, QStringLiteral("1."), Items, NewSelection));

    // Measures 1 and 2 selected.
    D->Selection_SetFromBasicIndexRange(TQXRange::Create2(3, 8));
    ASSERT_TRUE(D->CanAddFangZi_FromSelection(Info, Items, NewSelection, Code));
    EXPECT_EQ(Code, 0);
    // The selection offered for after the edit is empty, so the selected measures do not stay
    // selected once the volta is written.
    EXPECT_TRUE(NewSelection.IsEmpty());
    EXPECT_EQ(VoiceOf(RecompiledClean(D, Items).Text()), QStringLiteral("1 1 |[1. 2 2 | 3 3 :| 4 4 | 5 5 |]"));
    // D still has its first text and its selection. There is no volta to change, so setChange
    // writes a new one just as an add would.
    ASSERT_TRUE(D->CanAddFangZi_Selection(setChange, QStringLiteral("2."), Items, NewSelection));
    EXPECT_EQ(VoiceOf(RecompiledClean(D, Items).Text()), QStringLiteral("1 1 |[2. 2 2 | 3 3 :| 4 4 | 5 5 |]"));

    // Measures 1 to 4: measure 2 could already end it.
    D->Selection_SetFromBasicIndexRange(TQXRange::Create2(3, 14));
    EXPECT_FALSE(D->CanAddFangZi_FromSelection(Info, Items, NewSelection, Code));
    EXPECT_EQ(Code, 3);
}

// The new number is one past the last verse in the label of the volta before: "1." leads to "2."
// and "1.2." to "3.". Without a volta before, counting starts at "1.".
TEST_F(VoltasTest, NextVerseNumberFollowsTheVoltaBefore)
{
    struct TCase
    {
        const char* Name;
        const char* Voice;
        const char* Expected;
    };
    // The caret stands after the first note of measure 2.
    const TCase Cases[] = {
        {"after the first ending", "1 1 |[1. 2 2 :| 3 3 | 4 4 |]", "1 1 |[1. 2 2 :|[2. 3 3 | 4 4 |]"},
        {"after an ending of two verses", "1 1 |[1.2. 2 2 :| 3 3 | 4 4 |]", "1 1 |[1.2. 2 2 :|[3. 3 3 | 4 4 |]"},
        {"no volta before", "1 1 | 2 2 :| 3 3 | 4 4 |]", "1 1 | 2 2 :|[1. 3 3 | 4 4 |]"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TEditDoc D({QString::fromUtf8(c.Voice)});
        TrecZvk4Selection S;
        // Index 6 is the first note of measure 2 in all three voices, because a volta label
        // belongs to its barline and takes no index of its own.
        S.InitializeToEmpty({6, true});
        D->Selection_Set(S);
        TZvk4ABCTextReplaceItems Items;
        int Code = -1;
        ASSERT_TRUE(D->CanAddFangZi_FromCaret_AutoVerseNumber(Items, Code));
        EXPECT_EQ(VoiceOf(RecompiledClean(D, Items).Text()), QString::fromUtf8(c.Expected));

        // The selection form needs a selection; over measures 2 and 3 it writes the same.
        TrecZvk4Selection NewSelection;
        // The caret set above is an empty selection, which this form refuses although the caret
        // form has just accepted it.
        EXPECT_FALSE(D->CanAddFangZi_FromSelection_AutoVerseNumber(Items, NewSelection, Code));
        // Indexes 6 to 11 are "3 3 | 4 4 |]", up to the final barline, the same end that the caret
        // form finds by searching from measure 2.
        D->Selection_SetFromBasicIndexRange(TQXRange::Create2(6, 11));
        ASSERT_TRUE(D->CanAddFangZi_FromSelection_AutoVerseNumber(Items, NewSelection, Code));
        EXPECT_EQ(VoiceOf(RecompiledClean(D, Items).Text()), QString::fromUtf8(c.Expected));
    }
}
