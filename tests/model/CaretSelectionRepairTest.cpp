/*
 * Checks that the caret, the selection and the highlight of a TZvk4SimpleBuffer stay within the
 * symbols it holds. Voice text is wrapped into a complete document, a model is built on it, and
 * the tests store a state and read back what the model makes of it. A caret position is a symbol
 * index plus a side, so right of 3 and left of 4 name the same gap. Line breaks count as symbols
 * too, so the expected indices depend on the voice strings.
 */
#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace
{

// A document whose voice section holds exactly the given lines.
QString DocText(const QString& AVoice)
{
    QStringList lines{ABC_StandardFirstLine(), QString(), QStringLiteral(".Title"), QString(), QStringLiteral(".Voice")};
    // An empty voice adds no line at all; splitting an empty string would still give one empty
    // entry and so a blank line in the section.
    if (!AVoice.isEmpty())
        lines << AVoice.split(QLatin1Char('\r'));
    lines << QString() << QStringLiteral(".Words") << QString();
    return lines.join(QLatin1Char('\r'));
}

struct TBuilt
{
    explicit TBuilt(const QString& AVoice)
        : Doc(DocText(AVoice)),
          Model(&Doc)
    {
    }
    // Must stay declared before Model, which is constructed from its address: members are built in
    // this order and destroyed in reverse, so the document outlives the model.
    TZvk4ABCBuffer Doc;
    TZvk4SimpleBuffer Model;
};

TrecZvk4Selection Sel(int AStart, bool AStartRight, int AEnd, bool AEndRight)
{
    TrecZvk4Selection s;
    s.Initialize(TrecZvk4CaretPos_Index::Create(AStart, AStartRight), TrecZvk4CaretPos_Index::Create(AEnd, AEndRight));
    return s;
}

// Ten basic symbols: eight notes, a line break at 4 and one at 9 (the last symbol).
const char* const kTenWithReturns = "1 2 3 4 $\r5 6 7 1 $";
// Eight notes on one line.
const char* const kEight = "1 2 3 4 5 6 7 1";

struct RepairCase
{
    const char* Name;
    const char* Voice;
    TrecZvk4Selection Stored;
    // Expected from both checks. It judges the stored selection, so it can be true although
    // Repaired differs, as for a caret right of the line break at 4, which becomes left of 5.
    bool Fits;
    TrecZvk4Selection Repaired;
};

class SelectionRepairTest : public ::testing::TestWithParam<RepairCase>
{
};

TEST_P(SelectionRepairTest, CheckRepairsWhatNoLongerFits)
{
    const RepairCase& c = GetParam();
    TBuilt b(QString::fromUtf8(c.Voice));
    ASSERT_FALSE(b.Model.BuildFailed());
    b.Model.Selection_Set(c.Stored);

    // The check without repair has to run first: once the repairing one has changed the selection,
    // nothing would show whether a check alone leaves it untouched.
    EXPECT_EQ(b.Model.Selection_Check(false), c.Fits) << c.Name;
    const TrecZvk4Selection untouched = b.Model.Selection_Get();
    EXPECT_TRUE(untouched.CaretPos_Start.EqualWith(c.Stored.CaretPos_Start)) << c.Name << ": a check alone repairs";
    EXPECT_TRUE(untouched.CaretPos_End.EqualWith(c.Stored.CaretPos_End)) << c.Name << ": a check alone repairs";

    // The verdict is still about the selection as stored, so a repair does not turn false into
    // true.
    EXPECT_EQ(b.Model.Selection_Check(true), c.Fits) << c.Name;
    const TrecZvk4Selection s = b.Model.Selection_Get();
    EXPECT_EQ(s.CaretPos_Start.BasicIndex, c.Repaired.CaretPos_Start.BasicIndex) << c.Name;
    EXPECT_EQ(s.CaretPos_Start.bRight, c.Repaired.CaretPos_Start.bRight) << c.Name;
    EXPECT_EQ(s.CaretPos_End.BasicIndex, c.Repaired.CaretPos_End.BasicIndex) << c.Name;
    EXPECT_EQ(s.CaretPos_End.bRight, c.Repaired.CaretPos_End.bRight) << c.Name;
}

// With 8 symbols the last index is 7, so a range 5..8 does not fit and collapses to left of 0,
// while a lone caret at 8 lands right of 7. Where the last symbol is a line break, as index 9 of
// the ten, the caret goes to its left side instead. A range may end right of a line break; a lone
// caret is moved from there.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionRepairTest,
    ::testing::Values(
        RepairCase{"a selection that fits stays", kEight, Sel(2, false, 5, true), true, Sel(2, false, 5, true)},
        RepairCase{"selection over 10..12 in 8 symbols", kEight, Sel(10, false, 12, true), false,
                   Sel(0, false, 0, false)},
        RepairCase{"selection running past the end", kEight, Sel(5, false, 8, true), false, Sel(0, false, 0, false)},
        RepairCase{"caret at index 8 of 8 symbols", kEight, Sel(8, false, 8, false), false, Sel(7, true, 7, true)},
        RepairCase{"caret far past the end", kEight, Sel(40, true, 40, true), false, Sel(7, true, 7, true)},
        RepairCase{"caret past the end after a last line break", kTenWithReturns, Sel(12, false, 12, false), false,
                   Sel(9, false, 9, false)},
        RepairCase{"caret after a line break moves before the next symbol", kTenWithReturns, Sel(4, true, 4, true),
                   true, Sel(5, false, 5, false)},
        RepairCase{"caret after the last symbol, a line break", kTenWithReturns, Sel(9, true, 9, true), true,
                   Sel(9, false, 9, false)},
        RepairCase{"caret before a line break stays", kTenWithReturns, Sel(4, false, 4, false), true,
                   Sel(4, false, 4, false)},
        RepairCase{"a selection ending after a line break stays", kTenWithReturns, Sel(2, false, 4, true), true,
                   Sel(2, false, 4, true)}));

TEST(SelectionRepair, EmptyBufferGetsTheCaretAtTheStart)
{
    // Braces are needed: with parentheses this line would declare a function, not an object.
    TBuilt b{QString()};
    ASSERT_EQ(b.Model.Basic_GetCount(), 0);
    b.Model.Selection_Set(Sel(3, true, 3, true));
    EXPECT_FALSE(b.Model.Selection_Check(true));
    const TrecZvk4Selection s = b.Model.Selection_Get();
    EXPECT_TRUE(s.CaretPos_End.EqualWith(TrecZvk4CaretPos_Index::Create(0, false)));
    EXPECT_TRUE(s.IsEmpty());
}

// Guards the table above: four notes put the first line break at 4, four more the second at 9, and
// the carriage return between them adds no symbol.
TEST(SelectionRepair, FixtureHasTheLineBreaksWhereTheTableExpectsThem)
{
    TBuilt b(QString::fromUtf8(kTenWithReturns));
    ASSERT_EQ(b.Model.Basic_GetCount(), 10);
    EXPECT_TRUE(b.Model.Basic_IsReturn(4));
    EXPECT_TRUE(b.Model.Basic_IsReturn(9));
}

TEST(SelectionState, InvertedSelectionClearsToItsTail)
{
    TBuilt b(QString::fromUtf8(kEight));
    b.Model.Selection_Set(Sel(5, true, 2, false));
    // Right of 5 back to left of 2 covers symbols 2 to 5, hence start 2 and count 4.
    EXPECT_EQ(b.Model.Selection_GetBasicRange(), TQXRange(2, 4));
    const TrecZvk4Selection cleared = b.Model.Selection_GetNewSelectionForClear();
    EXPECT_TRUE(cleared.IsEmpty());
    EXPECT_TRUE(cleared.CaretPos_End.EqualWith(TrecZvk4CaretPos_Index::Create(5, true)));
    // The stored selection is left as it was.
    EXPECT_FALSE(b.Model.Selection_IsEmpty());

    // Both positions name one gap, so the selection is empty although its indices differ; the
    // range keeps start 3 with count 0.
    b.Model.Selection_Set(Sel(3, true, 4, false));
    EXPECT_TRUE(b.Model.Selection_IsEmpty());
    EXPECT_EQ(b.Model.Selection_GetBasicRange(), TQXRange(3, 0));
}

TEST(SelectionState, RangeSettersRefuseRangesOutsideTheBuffer)
{
    TBuilt b(QString::fromUtf8(kEight));
    b.Model.Selection_Set(Sel(1, false, 1, false));
    // Start 6 and count 3 would reach index 8, one past the last, so nothing gets selected; 5 and
    // 3 end exactly at 7 and are taken.
    b.Model.Selection_SetFromBasicIndexRange(TQXRange(6, 3));
    EXPECT_TRUE(b.Model.Selection_IsEmpty());
    b.Model.Selection_SetFromBasicIndexRange(TQXRange(5, 3));
    EXPECT_EQ(b.Model.Selection_GetBasicRange(), TQXRange(5, 3));
    EXPECT_TRUE(b.Model.Selection_GetCaretPos().EqualWith(TrecZvk4CaretPos_Index::Create(7, true)));

    const TrecZvk4Selection outside = b.Model.GetSelectionForBasicIndexRange(TQXRange(6, 3));
    EXPECT_TRUE(outside.IsEmpty());
    EXPECT_TRUE(outside.CaretPos_End.EqualWith(TrecZvk4CaretPos_Index::Create(0, false)));
}

TEST(SelectionState, SelectAllLeavesOutATrailingLineBreak)
{
    TBuilt b(QString::fromUtf8(kTenWithReturns));
    EXPECT_EQ(b.Model.GetSelectionForAll().GetBasicIndexRange(), TQXRange(0, 9));
    TBuilt c(QString::fromUtf8(kEight));
    EXPECT_EQ(c.Model.GetSelectionForAll().GetBasicIndexRange(), TQXRange(0, 8));
}

TEST(CaretPosition, EditPositionIsClampedToTheLastSymbol)
{
    TBuilt b(QString::fromUtf8(kEight));
    // The stored caret is one past the last symbol. The edit position drops to 7, while the right
    // position may equal the symbol count, 8.
    b.Model.Selection_Set(Sel(8, false, 8, false));
    EXPECT_EQ(b.Model.GetCaretEditPos(), 7);
    EXPECT_EQ(b.Model.GetCaretRightPos(), 8);
    b.Model.Selection_Set(Sel(2, false, 5, true));
    EXPECT_EQ(b.Model.GetBasicIndexOfCaretOrSelectionStart(), 2);
    EXPECT_EQ(b.Model.GetSymbolOfCaret(), nullptr);
}

TEST(HighlightState, SetToBasicPastTheEndClearsAndRemembersTheOldOne)
{
    // The last highlight is reached through the class, not a model, so without the reset a value
    // left by an earlier test could show up here.
    TZvk4SimpleBuffer::LastNonEmtpyHighlight_Reset();
    const TrecZvk4Highlight atStart = TZvk4SimpleBuffer::LastNonEmtpyHighlight_Get();
    EXPECT_EQ(atStart.BasicIndex, 0);
    EXPECT_EQ(atStart.AttachIndex, -1);

    TBuilt b(QString::fromUtf8(kEight));
    b.Model.Highlight_SetToBasic(3);
    ASSERT_TRUE(b.Model.Highlight_IsBasic());
    EXPECT_TRUE(b.Model.Basic_GetSymbol(3)->Highlighted());
    EXPECT_TRUE(b.Model.Highlight_IsNote());

    // Index 20 is beyond the 8 symbols: the highlight becomes empty, yet the remembered one is
    // still 3.
    b.Model.Highlight_SetToBasic(20);
    EXPECT_TRUE(b.Model.Highlight_IsEmpty());
    EXPECT_FALSE(b.Model.Basic_GetSymbol(3)->Highlighted());
    EXPECT_EQ(TZvk4SimpleBuffer::LastNonEmtpyHighlight_Get().BasicIndex, 3);

    // A highlight set from outside wins over the one before, and a single flag is on.
    b.Model.Highlight_SetToBasic(1);
    TrecZvk4Highlight h;
    h.InitializeToBasic(6);
    b.Model.Highlight_Set(h);
    int flagged = 0;
    for (int i = 0; i < b.Model.Basic_GetCount(); ++i)
        flagged += b.Model.Basic_GetSymbol(i)->Highlighted() ? 1 : 0;
    EXPECT_EQ(flagged, 1);
    EXPECT_TRUE(b.Model.Basic_GetSymbol(6)->Highlighted());
    EXPECT_EQ(b.Model.GetBasicIndexOfHighlight(), 6);
}

TEST(HighlightState, SelectionFromHighlightStandsAfterTheSymbolButBeforeALineBreak)
{
    TBuilt b(QString::fromUtf8(kTenWithReturns));
    b.Model.Highlight_SetToBasic(2);
    EXPECT_TRUE(b.Model.GetSelectionFromHighlight().CaretPos_End.EqualWith(TrecZvk4CaretPos_Index::Create(2, true)));
    // Right of the line break at 4 would already be the next line, so the caret stands left of it,
    // in step with the repair of a lone caret.
    b.Model.Highlight_SetToBasic(4);
    EXPECT_TRUE(b.Model.GetSelectionFromHighlight().CaretPos_End.EqualWith(TrecZvk4CaretPos_Index::Create(4, false)));
}

} // namespace
