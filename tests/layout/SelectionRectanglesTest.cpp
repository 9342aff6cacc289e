// The rectangles the panel inverts for a selection: one per line it touches, from the caret
// before its first symbol there to the caret after its last, as tall as the caret.

#include "tests/layout/StructureDocFixture.h"

#include "foundation/TrecZvk4CaretPos_PtAndSize.h"

#include <gtest/gtest.h>

namespace
{

// Line 0: 0..19 and its break 20; line 1: the empty line 21; line 2: 22..24 and 25;
// line 3: 26..40 and 41.
const QStringList kFourLines{"1 2 3 4 | 5 6 7 1 | 2 3 4 5 | 6 7 1 2 | $", "$", "3 4 | $",
                             "5 6 7 1 | 2 2 2 2 | 3 3 3 3 | $"};

TrecZvk4Selection Sel(int AStart, bool AStartRight, int AEnd, bool AEndRight)
{
    TrecZvk4Selection s;
    s.Initialize(TrecZvk4CaretPos_Index::Create(AStart, AStartRight), TrecZvk4CaretPos_Index::Create(AEnd, AEndRight));
    return s;
}

// The selected symbols of a line lie inside its rectangle and their neighbours outside.
void ExpectCovers(TZvk4SimpleBuffer& AModel, const TrecZvk4RectAtPage& ARect, int AFirst, int ALast)
{
    SCOPED_TRACE(std::to_string(AFirst) + ".." + std::to_string(ALast));
    const int line = AModel.GetLineIndexFromBasicIndex(AFirst);
    EXPECT_EQ(ARect.PageIndex, AModel.GetPageIndexFromLineIndex(line));
    for (int i = AFirst; i <= ALast; ++i)
    {
        const TGPRectF ink = AModel.Basic_GetSymbol(i)->BoundsWithPos();
        EXPECT_LE(ARect.Rect.X, ink.X) << i;
        EXPECT_GE(ARect.Rect.GetRight(), ink.GetRight()) << i;
    }
    if (AFirst > 0 && AModel.GetLineIndexFromBasicIndex(AFirst - 1) == line)
    {
        EXPECT_GE(ARect.Rect.X, AModel.Basic_GetSymbol(AFirst - 1)->BoundsWithPos().GetRight());
    }
    if (AModel.GetLineIndexFromBasicIndex(ALast + 1) == line)
    {
        EXPECT_LE(ARect.Rect.GetRight(), AModel.Basic_GetSymbol(ALast + 1)->BoundsWithPos().X);
    }
    // From the top to the bottom of the line's barlines.
    EXPECT_NEAR(ARect.Rect.Y, AModel.Line_GetBarlineTop(line), 0.001f);
    EXPECT_NEAR(ARect.Rect.GetBottom(), AModel.Line_GetBarlineBottom(line), 0.001f);
}

TEST(SelectionRectanglesTest, NoneForAnEmptySelection)
{
    TStructureDoc d(kFourLines);
    d->Selection_Set(Sel(3, true, 3, true));
    EXPECT_TRUE(d->GetSelectionRectArray().isEmpty());
    // Empty too: the two ends stand at one place.
    d->Selection_Set(Sel(3, true, 4, false));
    EXPECT_TRUE(d->GetSelectionRectArray().isEmpty());
}

TEST(SelectionRectanglesTest, ARunInOneLineIsOneRectangleFromCaretToCaret)
{
    TStructureDoc d(kFourLines);
    d->Selection_Set(Sel(5, false, 7, true));
    const QList<TrecZvk4RectAtPage> rects = d->GetSelectionRectArray();
    ASSERT_EQ(rects.size(), 1);
    TrecZvk4CaretPos_PtAndSize before, after;
    d->ConvertCaretInfo_IndexToPosAndSize(TrecZvk4CaretPos_Index::Create(5, false), before);
    d->ConvertCaretInfo_IndexToPosAndSize(TrecZvk4CaretPos_Index::Create(7, true), after);
    EXPECT_FLOAT_EQ(rects[0].Rect.X, before.PtLT.PosAtPage.X);
    EXPECT_FLOAT_EQ(rects[0].Rect.GetRight(), after.PtLT.PosAtPage.X);
    EXPECT_FLOAT_EQ(rects[0].Rect.Height, before.Height);
    ExpectCovers(*d, rects[0], 5, 7);
}

TEST(SelectionRectanglesTest, OneRectanglePerLineTheSelectionTouches)
{
    TStructureDoc d(kFourLines);
    // Made either way round, the same selection.
    for (const TrecZvk4Selection& s : {Sel(2, false, 27, true), Sel(27, true, 2, false)})
    {
        d->Selection_Set(s);
        const QList<TrecZvk4RectAtPage> rects = d->GetSelectionRectArray();
        ASSERT_EQ(rects.size(), 4);
        ExpectCovers(*d, rects[0], 2, 20);
        ExpectCovers(*d, rects[1], 21, 21);
        ExpectCovers(*d, rects[2], 22, 25);
        ExpectCovers(*d, rects[3], 26, 27);
    }
}

TEST(SelectionRectanglesTest, EachRectangleOnItsLinesPage)
{
    QStringList voice;
    for (int i = 0; i < 60; ++i)
        voice << QStringLiteral("1 2 3 4 | $");
    TStructureDoc d(voice);
    ASSERT_GE(d->PageInfoArray.size(), 2);
    const int second = d->PageInfoArray[1].BasicIndexRange.StartIndex;
    d->Selection_Set(Sel(second - 8, false, second + 2, true));
    const QList<TrecZvk4RectAtPage> rects = d->GetSelectionRectArray();
    ASSERT_EQ(rects.size(), 3);
    ExpectCovers(*d, rects[0], second - 8, second - 7);
    ExpectCovers(*d, rects[1], second - 6, second - 1);
    ExpectCovers(*d, rects[2], second, second + 2);
    EXPECT_EQ(rects[0].PageIndex, 0);
    EXPECT_EQ(rects[2].PageIndex, 1);
}

} // namespace
