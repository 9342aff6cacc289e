#include "tests/layout/StructureDocFixture.h"

#include "foundation/TrecZvk4DocOptions.h"

#include <gtest/gtest.h>

namespace {

// Layout top of line i less the layout bottom of line i - 1.
float GapBefore(const TZvk4SimpleBuffer& M, int ALine)
{
    return M.LineInfoArray[ALine].GetBoundsTop() - M.LineInfoArray[ALine - 1].GetBoundsBottom();
}

} // namespace

// The gap g between lines is halved next to an empty line and scaled by the paragraph gap
// coefficient after a paragraph's last line; a line broken inside a paragraph keeps g.
TEST(VertLayoutTest, GapsBetweenLines)
{
    // A narrow paper breaks the first paragraph into two lines.
    TStructureDoc D({"1 2 3 4 | 5 6 7 1' | 1' 7 6 5 | 4 3 2 1 | $(False,0,2)", "3 4 | $", "$", "5 6 |] $"},
                    {QStringLiteral("Paper = 80, 297, 10, 10, 20, 20")});
    const float g = CoefToWorld_Y(DocOptions_Current().Param_VertSpacing.GapCoef_Lyric_Score);
    ASSERT_GT(g, 1.0f);
    ASSERT_EQ(JoinRanges(D->ParagraphInfoArray, [](const auto& p) { return p.LineIndexRange; }).section(' ', 0, 0),
              QStringLiteral("0..1"));
    ASSERT_EQ(D->Line_GetCount(), 5);
    const float Want[] = {g, 2.0f * g, g / 2.0f, g / 2.0f};
    for (int l = 1; l < 5; ++l)
        EXPECT_NEAR(GapBefore(*D, l), Want[l - 1], 0.01f) << "before line " << l;
    // The first line starts where the title block leaves room.
    EXPECT_NEAR(D->LineInfoArray[0].GetBoundsTop(), D->FirstLineTop_Min, 0.01f);
}

TEST(VertLayoutTest, FirstLyricLineFollowsTheNotesBottomUnlessRelativeToBaseline)
{
    // Low octave dots reach further below the baseline.
    TStructureDoc D({"1 2 | 3 4 | $", "1,, 2,, | 3,, 4,, |] $"});
    const TrecZvk4LineInfoItem& High = D->LineInfoArray[0];
    const TrecZvk4LineInfoItem& Low = D->LineInfoArray[1];
    EXPECT_LT(High.VertOffset_BasicSymbol_Top, 0.0f);
    EXPECT_GT(Low.VertOffset_BasicSymbol_Bottom, High.VertOffset_BasicSymbol_Bottom);
    const float Gap = CoefToWorld_Y(DocOptions_Current().Param_VertSpacing.GapCoef_Score_Lyric);
    EXPECT_NEAR(High.VertOffset_FirstLyricLine, Gap + High.VertOffset_BasicSymbol_Bottom, 0.001f);
    EXPECT_NEAR(Low.VertOffset_FirstLyricLine - High.VertOffset_FirstLyricLine,
                Low.VertOffset_BasicSymbol_Bottom - High.VertOffset_BasicSymbol_Bottom, 0.001f);

    TrecZvk4DocOptions& Options = DocOptions_Current();
    const bool bOld = Options.bFirstLineLyricGapYIsRelToBaseline;
    Options.bFirstLineLyricGapYIsRelToBaseline = true;
    D->LineInfoArray_Get_VertOffset_FirstLyricLine();
    Options.bFirstLineLyricGapYIsRelToBaseline = bOld;
    EXPECT_NEAR(High.VertOffset_FirstLyricLine, Gap, 0.001f);
    EXPECT_NEAR(Low.VertOffset_FirstLyricLine, Gap, 0.001f);
    EXPECT_NEAR(D->LineInfoArray_Get_VertOffset(1, 2),
                Gap + 2.0f * Options.GetLyricTextLineTotalSpacing(), 0.001f);
    EXPECT_EQ(D->LineInfoArray_Get_VertOffset(9, 0), 0.0f);
}

TEST(VertLayoutTest, AlignLinesTakesTheNonEmptyLines)
{
    TStructureDoc D({"1 2 | $", "$", "3 4 | $", "5 6 |] $"});
    EXPECT_EQ(D->AlignLines_GetLinesFromLineRange(TQXRange(0, 3)), QList<int>({0, 2}));
    EXPECT_TRUE(D->AlignLines_GetLinesFromLineRange(TQXRange::Invalid()).isEmpty());
}

TEST(VertLayoutTest, LineGapsOfASelectionNeedWholeParagraphs)
{
    // Lines 0 and 1 are one paragraph broken by width; line 3 is empty.
    TStructureDoc D({"1 2 3 4 | 5 6 7 1' | 1' 7 6 5 | 4 3 2 1 | $", "3 4 | $", "$", "5 6 |] $"},
                    {QStringLiteral("Paper = 80, 297, 10, 10, 20, 20")});
    ASSERT_EQ(D->Line_GetCount(), 5);
    struct TCase
    {
        int FromLine, ToLine;
        bool bResult, bEmpty, bNoReturn;
    };
    const TCase Cases[] = {{2, 2, true, false, false}, {2, 3, false, true, false}, {0, 2, false, false, true}};
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.FromLine);
        TrecZvk4Selection Sel;
        Sel.InitializeFromBasicIndexRange(TQXRange::Create2(D->LineInfoArray[c.FromLine].BasicIndexRange.StartIndex,
                                                            D->LineInfoArray[c.ToLine].BasicIndexRange.GetEndIndex()));
        D->Selection_Set(Sel);
        bool bEmpty = false;
        bool bNoReturn = false;
        EXPECT_EQ(D->AdjustSelectionLineGap_Check(bEmpty, bNoReturn), c.bResult);
        EXPECT_EQ(bEmpty, c.bEmpty);
        EXPECT_EQ(bNoReturn, c.bNoReturn);
    }
}

// Options read from the text cannot take the score off its page: gaps far below zero are
// kept at their bound, and a paper too large is refused, so the page stays A4.
TEST(VertLayoutTest, OptionsFromTheTextKeepTheScoreOnItsPage)
{
    TStructureDoc D({"1 2 3 4 | 5 6 7 1' | $", "1' 7 6 5 | 4 3 2 1 | $", "3 4 5 6 |] $"},
                    {QStringLiteral("VertSpacing = -1000, 0.3, 0.2, -1000"), QStringLiteral("Paper = 210, 99999")});
    const TrecZvk4DocOptionsParam_Paper& P = DocOptions_Current().Param_Paper;
    EXPECT_FLOAT_EQ(P.Width, 210.0f);
    EXPECT_FLOAT_EQ(P.Height, 297.0f);
    ASSERT_EQ(D->Line_GetCount(), 3);
    ASSERT_EQ(D->PageRangeArray.size(), 1);
    for (int l = 0; l < 3; ++l)
    {
        EXPECT_GE(D->LineInfoArray[l].GetBoundsTop(), 0.0f) << l;
        EXPECT_LE(D->LineInfoArray[l].GetBoundsBottom(), P.Height) << l;
        // Lines still follow each other down the page.
        if (l > 0)
        {
            EXPECT_GT(D->LineInfoArray[l].BaselineY, D->LineInfoArray[l - 1].BaselineY) << l;
        }
    }
    EXPECT_EQ(D.Doc->OptionsCheckInfoArray.size(), 1);
}
