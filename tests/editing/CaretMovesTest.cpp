// Caret and highlight moves on small laid-out scores: each direction from the places where the
// rules differ (line starts, line breaks, empty lines, the document ends), the remembered
// column of up and down moves, the highlight check, and where the caret is drawn.

#include "tests/layout/StructureDocFixture.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/Zvk4Geometry.h"
#include "layout/TZvk4ScorePanelGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Line 0: 0..19, its line break 20; line 1: the empty line 21; line 2: "3 4 |" 22..24 and its
// break 25; line 3: 26..40 and the last symbol, a break, 41. Lines 0 and 3 share their first
// three measures, so their symbols stand at the same places.
const QStringList kFourLines{"1 2 3 4 | 5 6 7 1 | 2 3 4 5 | 6 7 1 2 | $", "$", "3 4 | $",
                             "5 6 7 1 | 2 2 2 2 | 3 3 3 3 | $"};
// One written line broken into several by width: no line ends with a break.
const QStringList kWrapped{"1 2 3 4 | 5 6 7 1 | 2 3 4 5 | 6 7 1 2 | 3 4 5 6 | 7 1 2 3 | 4 5 6 7 | 1 2 3 4 | "
                           "5 6 7 1 | 2 3 4 5 | 6 7 1 2 | 3 4 5 6 | 7 1 2 3 | 4 5 6 7 |"};
// The last line is empty.
const QStringList kEmptyLast{"1 2 | $", "$"};
// The symbols are 0, 1 and the barline 2. Without a break at the end, the last caret place is
// after the barline, which the DocEndWithoutABreak row expects as (2, after).
const QStringList kNoBreakAtEnd{"1 2 |"};

// A caret is a symbol index and a side of that symbol: false stands before it, true after it. (4,
// after) and (5, before) are different values here, and the tables below tell them apart.
TrecZvk4CaretPos_Index C(int AIndex, bool ARight)
{
    return TrecZvk4CaretPos_Index::Create(AIndex, ARight);
}

// Spells a caret out for failure messages, for example "(24, after)".
std::string Text(const TrecZvk4CaretPos_Index& ACaret)
{
    return "(" + std::to_string(ACaret.BasicIndex) + (ACaret.bRight ? ", after)" : ", before)");
}

// The caret stands where the move starts, as it does when the window asks; the remembered
// column is forgotten by a move of another kind first.
bool Move(TZvk4SimpleBuffer& AModel, const TrecZvk4CaretPos_Index& AFrom, TZvk4MoveDirection ADir,
          TrecZvk4CaretPos_Index& ATo)
{
    // CanMoveCaret is handed AFrom, but the model also holds a selection, so an empty one is put
    // at the same place first to keep the two in agreement. The selection is not set to ATo
    // afterwards: a caller that goes on moving passes the result back in as the next AFrom.
    TrecZvk4Selection s;
    s.InitializeToEmpty(AFrom.BasicIndex, AFrom.bRight);
    AModel.Selection_Set(s);
    return AModel.CanMoveCaret(AFrom, ADir, ATo);
}

// Going to the document start is neither an up nor a down move, and asking for it is enough to
// drop the column. The answer itself is thrown away.
void ForgetColumn(TZvk4SimpleBuffer& AModel)
{
    TrecZvk4CaretPos_Index unused;
    AModel.CanMoveCaret(C(0, false), mdDocStart, unused);
}

// Ranges are a start and a length, not a start and an end: (0, 21) covers 0 to 20 with the break,
// and (22, 4) covers 22 to 25. The expected carets further down rest on these numbers, so when
// this test fails, look at it before the others.
TEST(CaretMovesTest, FixturesAreLaidOutAsTheCasesAssume)
{
    TStructureDoc d(kFourLines);
    ASSERT_EQ(d->Basic_GetCount(), 42);
    ASSERT_EQ(d->Line_GetCount(), 4);
    EXPECT_EQ(d->Line_GetBasicIndexRange(0), TQXRange(0, 21));
    EXPECT_TRUE(d->Line_IsEmpty(1));
    EXPECT_EQ(d->Line_GetBasicIndexRange(2), TQXRange(22, 4));
    EXPECT_EQ(d->Line_GetBasicIndexRange(3), TQXRange(26, 16));
    for (int i : {20, 21, 25, 41})
        EXPECT_TRUE(d->Basic_IsReturn(i)) << i;
    for (int i = 0; i < 14; ++i)
        EXPECT_FLOAT_EQ(d->Basic_GetSymbol(i)->Pos().X, d->Basic_GetSymbol(26 + i)->Pos().X) << i;

    TStructureDoc w(kWrapped);
    // At least two lines show that the width has split the single written line; otherwise there
    // would be no wrapped line start to test.
    ASSERT_GE(w->Line_GetCount(), 2);
    EXPECT_FALSE(w->Line_IsWithReturn(0));
}

// One row of the table. Voice points to one of the constant scores above, so a row copies no list.
// Name becomes part of the test's name, so it must be unique and free of spaces and punctuation.
struct TMoveCase
{
    const char* Name;
    const QStringList* Voice;
    TrecZvk4CaretPos_Index From;
    TZvk4MoveDirection Dir;
    bool Ok;
    TrecZvk4CaretPos_Index To; // also when not Ok: the caller's caret is left alone
};

// The fixture holds no state and merely carries the parameter type. Each row builds its own score,
// so rows cannot influence one another through the model.
class CaretMoveTable : public ::testing::TestWithParam<TMoveCase>
{
};

TEST_P(CaretMoveTable, MovesTo)
{
    const TMoveCase& c = GetParam();
    TStructureDoc d(*c.Voice);
    ASSERT_FALSE(d->BuildFailed());
    // Drops the column so that an up or down row works from the place of From itself.
    ForgetColumn(*d);
    // Starting from the caller's caret gives the out value a defined content even when the move is
    // refused.
    TrecZvk4CaretPos_Index to = c.From;
    EXPECT_EQ(Move(*d, c.From, c.Dir, to), c.Ok);
    if (c.Ok)
    {
        EXPECT_TRUE(to.EqualWith(c.To)) << Text(to);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaretMoveTable,
    ::testing::Values(
        TMoveCase{"LeftAtTheDocumentStartStays", &kFourLines, C(0, false), mdLeft, true, C(0, false)},
        TMoveCase{"LeftInsideALine", &kFourLines, C(5, true), mdLeft, true, C(4, true)},
        TMoveCase{"LeftFromBeforeASymbolInsideALine", &kFourLines, C(5, false), mdLeft, true, C(4, true)},
        TMoveCase{"LeftSkipsTheBreakOfAFullLine", &kFourLines, C(26, false), mdLeft, true, C(24, true)},
        TMoveCase{"LeftFromAnEmptyLineSkipsTheBreakBeforeIt", &kFourLines, C(21, false), mdLeft, true, C(19, true)},
        TMoveCase{"LeftAfterAnEmptyLineStopsOnIt", &kFourLines, C(22, false), mdLeft, true, C(21, false)},
        TMoveCase{"LeftAfterALineStartGoesBeforeIt", &kFourLines, C(26, true), mdLeft, true, C(26, false)},
        TMoveCase{"LeftFromAWrappedLineStart", &kWrapped, C(25, false), mdLeft, true, C(24, true)},
        TMoveCase{"LeftFromPastTheEnd", &kFourLines, C(42, false), mdLeft, true, C(40, true)},

        TMoveCase{"RightFromBeforeASymbol", &kFourLines, C(3, false), mdRight, true, C(3, true)},
        TMoveCase{"RightFromAfterASymbol", &kFourLines, C(3, true), mdRight, true, C(4, true)},
        TMoveCase{"RightAtALineEndGoesToTheNextLine", &kFourLines, C(19, true), mdRight, true, C(21, false)},
        TMoveCase{"RightOffAnEmptyLine", &kFourLines, C(21, false), mdRight, true, C(22, false)},
        TMoveCase{"RightBeforeTheLastBreakStays", &kFourLines, C(40, true), mdRight, true, C(40, true)},
        TMoveCase{"RightOnTheLastBreakStays", &kFourLines, C(41, false), mdRight, true, C(41, false)},
        TMoveCase{"RightAtAWrappedLineEnd", &kWrapped, C(24, true), mdRight, true, C(25, false)},
        TMoveCase{"RightToTheDocumentEnd", &kNoBreakAtEnd, C(2, false), mdRight, true, C(2, true)},

        TMoveCase{"UpFromTheFirstLineFails", &kFourLines, C(3, true), mdUp, false, C(3, true)},
        TMoveCase{"UpFromALineStartToTheEmptyLine", &kFourLines, C(22, false), mdUp, true, C(21, false)},
        TMoveCase{"UpFromALineStartToTheLineStart", &kFourLines, C(26, false), mdUp, true, C(22, false)},
        TMoveCase{"UpKeepsTheColumn", &kFourLines, C(31, true), mdUp, true, C(24, true)},
        TMoveCase{"DownFromTheLastLineFails", &kFourLines, C(30, true), mdDown, false, C(30, true)},
        TMoveCase{"DownToTheEmptyLine", &kFourLines, C(7, true), mdDown, true, C(21, false)},
        TMoveCase{"DownFromTheEmptyLine", &kFourLines, C(21, false), mdDown, true, C(22, false)},
        TMoveCase{"DownLandsAfterTheSymbolAtTheColumn", &kFourLines, C(23, true), mdDown, true, C(27, true)},

        TMoveCase{"NextMeasure", &kFourLines, C(1, true), mdNextMeasure, true, C(5, true)},
        TMoveCase{"NextMeasureFromTheLastStays", &kFourLines, C(38, true), mdNextMeasure, true, C(38, true)},
        TMoveCase{"MeasureMovesFromABreakFail", &kFourLines, C(20, false), mdNextMeasure, false, C(20, false)},
        TMoveCase{"PrevMeasure", &kFourLines, C(6, true), mdPrevMeasure, true, C(0, true)},
        TMoveCase{"PrevMeasureFromTheFirstStays", &kFourLines, C(1, true), mdPrevMeasure, true, C(1, true)},
        TMoveCase{"NextPageOnTheLastPageStays", &kFourLines, C(6, true), mdNextPage, true, C(6, true)},
        TMoveCase{"PrevPageOnTheFirstPageStays", &kFourLines, C(6, true), mdPrevPage, true, C(6, true)},

        TMoveCase{"LineStart", &kFourLines, C(30, true), mdLineStart, true, C(26, false)},
        TMoveCase{"LineEndBeforeTheBreak", &kFourLines, C(3, true), mdLineEnd, true, C(19, true)},
        TMoveCase{"LineEndOfAnEmptyLine", &kFourLines, C(21, false), mdLineEnd, true, C(21, false)},
        TMoveCase{"LineEndOfAWrappedLine", &kWrapped, C(3, true), mdLineEnd, true, C(24, true)},
        TMoveCase{"DocStart", &kFourLines, C(30, true), mdDocStart, true, C(0, false)},
        TMoveCase{"DocEndBeforeTheTrailingBreak", &kFourLines, C(3, true), mdDocEnd, true, C(40, true)},
        TMoveCase{"DocEndOnAnEmptyLastLine", &kEmptyLast, C(0, true), mdDocEnd, true, C(4, false)},
        TMoveCase{"DocEndWithoutABreak", &kNoBreakAtEnd, C(0, false), mdDocEnd, true, C(2, true)},
        TMoveCase{"NoneKeepsTheCaret", &kFourLines, C(7, false), mdNone, true, C(7, false)}),
    [](const ::testing::TestParamInfo<TMoveCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST(CaretMovesTest, WrappedFixtureBreaksAfterTheFifthMeasure)
{
    // The wrapped cases above assume the first line holds five measures.
    TStructureDoc w(kWrapped);
    // Five measures of four notes and a barline make 25 symbols, 0 to 24. So 24 is the last symbol
    // of the first line and 25 the first of the next, with no break between them.
    EXPECT_EQ(w->Line_GetBasicIndexRange(0), TQXRange(0, 25));
}

// Without a symbol there is no place to move to, so even mdNone, which succeeds on a score with
// symbols, returns false.
TEST(CaretMovesTest, AnEmptyScoreHasNoMoves)
{
    TStructureDoc d(QStringList{});
    ASSERT_TRUE(d->Basic_IsEmpty());
    // Walks the directions as integers from mdNone to mdDocEnd; a value placed after mdDocEnd
    // would not be reached by this loop.
    for (int dir = mdNone; dir <= mdDocEnd; ++dir)
    {
        TrecZvk4CaretPos_Index to = C(0, false);
        EXPECT_FALSE(d->CanMoveCaret(C(0, false), TZvk4MoveDirection(dir), to)) << dir;
    }
}

// A run of moves, each from where the last one ended; a placed step puts the caret there
// without a move, as a click does.
struct TStep
{
    // Not used by a placed step, for which mdNone is written.
    TZvk4MoveDirection Dir;
    TrecZvk4CaretPos_Index To;
    // The default lets an ordinary step be written with two values; a third one, true, marks a
    // placed step.
    bool Placed = false;
};

void RunSteps(TZvk4SimpleBuffer& AModel, TrecZvk4CaretPos_Index AFrom, std::initializer_list<TStep> ASteps)
{
    // The column is dropped once before the run and not between steps, because the steps test what
    // one move leaves behind for the next.
    ForgetColumn(AModel);
    int n = 0;
    for (const TStep& step : ASteps)
    {
        // Counts from 1 and includes placed steps, so the number in a message is the step's
        // position in the list.
        ++n;
        if (step.Placed)
        {
            // Just the local caret changes; the model learns of it when the next Move sets the
            // selection. CanMoveCaret is not called, so a column remembered earlier is not dropped
            // by the placing.
            AFrom = step.To;
            continue;
        }
        TrecZvk4CaretPos_Index to;
        // A failed ASSERT returns from this function alone: the remaining steps are skipped, but
        // the calling test goes on after it.
        ASSERT_TRUE(Move(AModel, AFrom, step.Dir, to)) << "step " << n;
        EXPECT_TRUE(to.EqualWith(step.To)) << "step " << n << ": " << Text(to) << " instead of " << Text(step.To);
        // The run continues from the caret the model gave, not from the expected one, so one wrong
        // step can make later ones fail too. The first message is the one to follow.
        AFrom = to;
    }
}

TEST(CaretMovesTest, UpAndDownThroughShortAndEmptyLinesComeBackToTheColumn)
{
    TStructureDoc d(kFourLines);
    // From the fourth note of the third measure of the last line: up through the short line and
    // the empty one to the same note of the first line, and down again.
    RunSteps(*d, C(39, true),
             {{mdUp, C(24, true)}, {mdUp, C(21, false)}, {mdUp, C(13, true)}, {mdDown, C(21, false)},
              {mdDown, C(24, true)}, {mdDown, C(39, true)}});
}

TEST(CaretMovesTest, UpUpDownThroughAShortLineComesBackToTheColumn)
{
    TStructureDoc d(QStringList{"1 2 3 4 | 5 6 7 1 | 2 3 4 5 | $", "3 4 | $", "5 6 7 1 | 2 2 2 2 | 3 3 3 3 | $"});
    // The first line has 15 symbols and its break, 0 to 15, so the short line is 16 to 19 with its
    // barline at 18, and the last line starts at 20. Symbol 33 is 13 places into that line, the
    // partner of 13 once more. Here no empty line lies on the way.
    ASSERT_EQ(d->Line_GetBasicIndexRange(1), TQXRange(16, 4));
    RunSteps(*d, C(33, true),
             {{mdUp, C(18, true)}, {mdUp, C(13, true)}, {mdDown, C(18, true)}, {mdDown, C(33, true)}});
}

TEST(CaretMovesTest, AnotherMoveForgetsTheColumn)
{
    // With the column kept, down from (24, after) would go back to 39, as the runs above show.
    // After the left move the caret is at the second symbol of its line, so down ends at the
    // second symbol of the last line, 27.
    TStructureDoc d(kFourLines);
    // Left on the short line: the next down move takes the column of the note the caret is at.
    RunSteps(*d, C(39, true), {{mdUp, C(24, true)}, {mdLeft, C(23, true)}, {mdDown, C(27, true)}});
}

TEST(CaretMovesTest, DownFromALineStartRemembersNoColumn)
{
    // The caret is placed at 38 and not moved there, because a move of another kind would drop a
    // stored column by itself and hide the difference. With none stored, up uses the place of 38,
    // which lies to the right of the short line, and ends after its barline 24.
    TStructureDoc d(kFourLines);
    // Had the down move remembered the first note's place, the up move from the far right of the
    // last line would land on the short line's first note.
    RunSteps(*d, C(22, false), {{mdDown, C(26, false)}, {mdNone, C(38, true), true}, {mdUp, C(24, true)}});
}

TEST(CaretMovesTest, PageMovesGoToTheFirstSymbolOfTheNextOrPreviousPage)
{
    QStringList voice;
    // Each line is four notes, a barline and a break. Sixty of them should fill more than one
    // page, which is checked next; where the second page starts is then read from the layout, not
    // written down as a number.
    for (int i = 0; i < 60; ++i)
        voice << QStringLiteral("1 2 3 4 | $");
    TStructureDoc d(voice);
    ASSERT_GE(d->PageInfoArray.size(), 2);
    const int second = d->PageInfoArray[1].BasicIndexRange.StartIndex;
    ASSERT_GT(second, 0);
    ForgetColumn(*d);
    TrecZvk4CaretPos_Index to;
    ASSERT_TRUE(Move(*d, C(2, true), mdNextPage, to));
    EXPECT_TRUE(to.EqualWith(C(second, true))) << Text(to);
    // Three symbols into the second page, the move goes to the first symbol of the page before and
    // not to the start of its own page. As with the next page, the caret ends after that symbol.
    ASSERT_TRUE(Move(*d, C(second + 3, true), mdPrevPage, to));
    EXPECT_TRUE(to.EqualWith(C(0, true))) << Text(to);
}

// --- highlight moves --------------------------------------------------------------------------

TEST(CaretMovesTest, HighlightMovesOneSymbolAndStopsAtTheEnds)
{
    TStructureDoc d(kFourLines);
    struct TCase
    {
        const char* Name;
        // Create takes the basic index, the attach index and the page symbol index, with -1 for
        // those not in use.
        TrecZvk4Highlight Highlight;
        TZvk4MoveDirection Dir;
        bool Ok;
        // The -1 in the refused rows is a filler and is not compared.
        int To;
    };
    TrecZvk4Highlight none;
    const TCase cases[] = {
        {"left", TrecZvk4Highlight::Create(5, -1, -1), mdLeft, true, 4},
        {"right", TrecZvk4Highlight::Create(5, -1, -1), mdRight, true, 6},
        {"left of the first", TrecZvk4Highlight::Create(0, -1, -1), mdLeft, false, -1},
        {"right of the last", TrecZvk4Highlight::Create(41, -1, -1), mdRight, false, -1},
        {"up", TrecZvk4Highlight::Create(5, -1, -1), mdUp, false, -1},
        {"nothing highlighted", none, mdRight, false, -1},
        {"a page symbol", TrecZvk4Highlight::Create(-1, -1, 0), mdRight, false, -1},
        {"past the end", TrecZvk4Highlight::Create(42, -1, -1), mdLeft, false, -1},
    };
    for (const TCase& c : cases)
    {
        // Written straight into the status, so that a row can hold an index that is not there,
        // such as 42 in a score whose last symbol is 41.
        d->InternalStatus.Highlight = c.Highlight;
        TrecZvk4Highlight to;
        EXPECT_EQ(d->CanMoveHighlight_BasicSymbol(c.Dir, to), c.Ok) << c.Name;
        if (c.Ok)
        {
            EXPECT_EQ(to.BasicIndex, c.To) << c.Name;
            // The new highlight must name the basic symbol alone, without an attachment.
            EXPECT_EQ(to.AttachIndex, -1) << c.Name;
        }
    }
}

TEST(CaretMovesTest, CheckDropsTheHighlightUnlessWithinSymbolEditingHoldsIt)
{
    TStructureDoc d(kFourLines);
    TZvk4ScorePanelGeometry panel;
    bool shown = false;
    // The callback reads the variable by reference, so setting shown for a row changes what the
    // model is told about the caret.
    panel.OnQueryShowCaret = [&shown] { return shown; };
    struct TCase
    {
        const char* Name;
        bool WithinSymbol;
        bool Selected;
        TZvk4ScorePanelGeometry* Panel;
        bool CaretShown;
        bool Highlighted;
        // True when the state needs putting right. A highlight does, with or without a selection.
        // Without a highlight, an empty selection does when the panel reports the caret hidden.
        // With no panel the answer is false, and within-symbol editing gives false even though a
        // symbol is highlighted.
        bool Verdict;
    };
    const TCase cases[] = {
        {"a highlight", false, false, &panel, true, true, true},
        {"a highlight on a selection", false, true, &panel, true, true, true},
        {"a hidden caret", false, false, &panel, false, false, true},
        {"a shown caret", false, false, &panel, true, false, false},
        {"no panel", false, false, nullptr, false, false, false},
        {"a selection", false, true, &panel, false, false, false},
        {"within-symbol editing", true, false, &panel, false, true, false},
    };
    for (const TCase& c : cases)
    {
        // The first pass just asks; the second also lets the check correct. The whole state is set
        // again for each pass, so neither sees what the other cleared.
        for (bool correct : {false, true})
        {
            d->InternalStatus.WithinSymbolEditStatusInfo.bEnable = c.WithinSymbol;
            TrecZvk4Selection s;
            if (c.Selected)
                s.InitializeFromBasicIndexRange(TQXRange(2, 3));
            else
                s.InitializeToEmpty(2, true);
            d->Selection_Set(s);
            d->ScorePanel = c.Panel;
            shown = c.CaretShown;
            d->Highlight_Clear();
            if (c.Highlighted)
                d->Highlight_SetToBasic(7);
            EXPECT_EQ(d->CheckCaretAndHighlight(correct), c.Verdict) << c.Name;
            // A highlight goes only if correction was asked for and the verdict was true. In the
            // within-symbol row it therefore outlives the correcting pass.
            const bool cleared = correct && c.Verdict;
            EXPECT_EQ(d->Highlight_IsEmpty(), !c.Highlighted || cleared) << c.Name << (correct ? " (corrected)" : "");
            // The highlight is kept twice, as an index in the status and as a mark on the symbol,
            // and both have to change together.
            EXPECT_EQ(d->Basic_GetSymbol(7)->Highlighted(), c.Highlighted && !cleared) << c.Name;
        }
    }
    // The panel is declared after the document and so is destroyed before it; the pointer is taken
    // back while both still exist.
    d->ScorePanel = nullptr;
}

TEST(CaretMovesTest, CaretAtLineStartAndEnd)
{
    TStructureDoc d(kFourLines);
    struct TCase
    {
        TrecZvk4CaretPos_Index Caret;
        bool Start;
        bool End;
    };
    const TCase cases[] = {{C(0, false), true, false}, {C(0, true), false, false}, {C(22, false), true, false},
                           {C(25, true), false, true}, {C(24, true), false, false}, {C(21, false), true, false}};
    for (const TCase& c : cases)
    {
        TrecZvk4Selection s;
        s.InitializeToEmpty(c.Caret.BasicIndex, c.Caret.bRight);
        // The two checks take no caret; they read it from the selection.
        d->Selection_Set(s);
        EXPECT_EQ(d->CaretPos_IsLineStart(), c.Start) << Text(c.Caret);
        EXPECT_EQ(d->CaretPos_IsLineEnd(), c.End) << Text(c.Caret);
    }
}

TEST(CaretMovesTest, RangeTests)
{
    TStructureDoc d(kFourLines);
    struct TCase
    {
        TQXRange Range;
        bool SameLine;
        bool SameMeasure;
    };
    // Symbols 0 to 4 are one measure with its closing barline, while 3 to 5 go past that barline
    // into the next. The barline 24 and the break 25 share a line but not a measure. A length of 5
    // from 40 runs to 44, beyond the last symbol 41, and is refused like the invalid range.
    const TCase cases[] = {
        {TQXRange(0, 4), true, true},   {TQXRange(0, 5), true, true},    {TQXRange(3, 3), true, false},
        {TQXRange(18, 4), false, false}, {TQXRange(40, 5), false, false}, {TQXRange::Invalid(), false, false},
        {TQXRange(22, 2), true, true},   {TQXRange(24, 2), true, false},
    };
    for (const TCase& c : cases)
    {
        EXPECT_EQ(d->Range_AtSameLine(c.Range), c.SameLine) << c.Range.StartIndex << "+" << c.Range.Length;
        EXPECT_EQ(d->Range_AtSameMeasure_Fast(c.Range), c.SameMeasure) << c.Range.StartIndex << "+" << c.Range.Length;
    }

    const TQXRange all(0, 4);
    EXPECT_EQ(d->NonEmptyLine_GetLineIndex(all, 0), 0);
    EXPECT_EQ(d->NonEmptyLine_GetLineIndex(all, 1), 2);
    EXPECT_EQ(d->NonEmptyLine_GetLineIndex(all, 2), 3);
    EXPECT_EQ(d->NonEmptyLine_GetLineIndex(all, 3), -1);
    EXPECT_EQ(d->NonEmptyLine_GetLineIndex(TQXRange(1, 3), 0), 2);
    EXPECT_EQ(d->NonEmptyLine_GetOrdinal(all, 3), 2);
    EXPECT_EQ(d->NonEmptyLine_GetOrdinal(all, 1), -1);
    EXPECT_EQ(d->NonEmptyLine_GetOrdinal(TQXRange(2, 2), 0), -1);
    EXPECT_EQ(d->NonEmptyLine_GetOrdinal(TQXRange(2, 2), 3), 1);
}

// --- where the caret is drawn -----------------------------------------------------------------

TEST(CaretMovesTest, CaretStandsBesideItsSymbolAsTallAsTheBarline)
{
    TStructureDoc d(kFourLines);
    const TrecZvk4DocOptions& o = DocOptions_Current();
    // The expected height is worked out from the options in use, so the test follows them when
    // they change.
    const float height = CoefToWorld_Y(o.BarlineHeightCoef_Top + o.BarlineHeightCoef_Bottom);
    // Symbol 3 is the last note of its measure and 4 the barline behind it, so the gap between the
    // two is what the after side is tested in.
    const TGPRectF note = d->Basic_GetSymbol(3)->BoundsWithPos();
    const TGPRectF barline = d->Basic_GetSymbol(4)->BoundsWithPos();

    TrecZvk4CaretPos_PtAndSize before;
    TrecZvk4CaretPos_PtAndSize after;
    d->ConvertCaretInfo_IndexToPosAndSize(C(3, false), before);
    d->ConvertCaretInfo_IndexToPosAndSize(C(3, true), after);
    EXPECT_EQ(before.PtLT.PageIndex, 0);
    EXPECT_FLOAT_EQ(before.PtLT.PosAtPage.X, note.X);
    // After the note it stands in the gap before the barline, clear of both.
    EXPECT_FLOAT_EQ(after.PtLT.PosAtPage.X, note.GetRight() + 0.5f);
    EXPECT_LT(after.PtLT.PosAtPage.X, barline.X);
    // Top and bottom are those of the line's barlines.
    for (const TrecZvk4CaretPos_PtAndSize& c : {before, after})
    {
        EXPECT_FLOAT_EQ(c.Height, height);
        EXPECT_NEAR(c.PtLT.PosAtPage.Y, d->Line_GetBarlineTop(0), 0.001f);
        EXPECT_NEAR(c.PtLT.PosAtPage.Y + c.Height, d->Line_GetBarlineBottom(0), 0.001f);
    }
    // On the last line, below the first.
    TrecZvk4CaretPos_PtAndSize last;
    d->ConvertCaretInfo_IndexToPosAndSize(C(30, true), last);
    EXPECT_NEAR(last.PtLT.PosAtPage.Y, d->Line_GetBarlineTop(3), 0.001f);

    // Past the end it stands after the last symbol; with no symbol it is left alone.
    TrecZvk4CaretPos_PtAndSize end;
    TrecZvk4CaretPos_PtAndSize atLast;
    // Index 50 lies past the 42 symbols and asks for the side before, yet the result is the place
    // after 41.
    d->ConvertCaretInfo_IndexToPosAndSize(C(50, false), end);
    d->ConvertCaretInfo_IndexToPosAndSize(C(41, true), atLast);
    EXPECT_EQ(end.PtLT.PosAtPage, atLast.PtLT.PosAtPage);
    TrecZvk4CaretPos_PtAndSize untouched;
    // Filled with a recognizable page and point first, so that any write for index -1 would show.
    untouched.PtLT = TrecZvk4PagePos::Create(3, TGPPointF(7.0f, 8.0f));
    d->ConvertCaretInfo_IndexToPosAndSize(C(-1, false), untouched);
    EXPECT_EQ(untouched.PtLT.PageIndex, 3);
    EXPECT_EQ(untouched.PtLT.PosAtPage, TGPPointF(7.0f, 8.0f));
}

TEST(CaretMovesTest, CaretOfAnEmptyScoreStandsAtTheFirstLine)
{
    // With no symbol to stand beside, the caret takes its place from the left margin and the top
    // of the first line. The height is merely checked to be above zero, as no barline is there to
    // compare it with.
    TStructureDoc d(QStringList{});
    ASSERT_TRUE(d->Basic_IsEmpty());
    TrecZvk4CaretPos_PtAndSize c;
    d->ConvertCaretInfo_IndexToPosAndSize(C(0, false), c);
    EXPECT_EQ(c.PtLT.PageIndex, 0);
    EXPECT_FLOAT_EQ(c.PtLT.PosAtPage.X, DocOptions_Current().Param_Paper.MarginLeft);
    EXPECT_FLOAT_EQ(c.PtLT.PosAtPage.Y, d->FirstLineTop_Min);
    EXPECT_GT(c.Height, 0.0f);
}

TEST(CaretMovesTest, CaretOnALaterPageTellsItsPage)
{
    QStringList voice;
    for (int i = 0; i < 60; ++i)
        voice << QStringLiteral("1 2 3 4 | $");
    TStructureDoc d(voice);
    ASSERT_GE(d->PageInfoArray.size(), 2);
    const int first = d->PageInfoArray[1].BasicIndexRange.StartIndex;
    TrecZvk4CaretPos_PtAndSize c;
    d->ConvertCaretInfo_IndexToPosAndSize(C(first, false), c);
    EXPECT_EQ(c.PtLT.PageIndex, 1);
    // The line is looked up from the symbol, because its number depends on how many lines the
    // first page holds.
    EXPECT_NEAR(c.PtLT.PosAtPage.Y, d->Line_GetBarlineTop(d->GetLineIndexFromBasicIndex(first)), 0.001f);
}

} // namespace
