/*
 * Checks how a score is cut into paragraphs at its line breaks and how options, lines, measures
 * and selections are traced back to them. Each test builds a TStructureDoc from voice text and
 * compares index ranges written as text, counting basic symbols from 0 with the line break as the
 * last symbol of its paragraph. A paragraph holding nothing but its line break still counts as
 * one, and several queries differ just in whether they keep or skip it.
 */
#include "tests/layout/StructureDocFixture.h"

#include <gtest/gtest.h>

namespace {

// Asks one yes/no query of each paragraph in order and writes the answers as letters, so "FTF"
// means that only paragraph 1 answers yes. Without paragraphs the text is empty.
QString Flags(const TZvk4SimpleBuffer& M, bool (TZvk4SimpleBuffer::*AQuery)(int) const)
{
    QString s;
    for (int p = 0; p < M.Paragraph_GetCount(); ++p)
        s += (M.*AQuery)(p) ? QLatin1Char('T') : QLatin1Char('F');
    return s;
}

} // namespace

TEST(ParagraphsTest, SplitAtEveryLineBreak)
{
    struct TCase
    {
        const char* Name;
        QStringList Voice;
        const char* Basic;
        const char* Measures;
        const char* Empty;
    };
    // In the first case symbols 0..6 end with the first line break, the second line break is
    // paragraph 7..7 with no measure, and 8..10 runs to the end without one. A closing line break
    // opens no further paragraph, and in "1 2 | 3" the note after the barline forms a measure of
    // its own.
    const TCase Cases[] = {
        {"two line breaks in a row", {"1 2 | 3 4 | $", "$", "5 6 |"}, "0..6 7..7 8..10", "0..1 none 2..2", "FTF"},
        {"ends with a line break", {"1 2 | $"}, "0..3", "0..0", "F"},
        {"no line break", {"1 2 | 3"}, "0..3", "0..1", "F"},
        {"no symbols", {""}, "", "", ""},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TStructureDoc D(c.Voice);
        EXPECT_EQ(JoinRanges(D->ParagraphRangeArray), QString::fromUtf8(c.Basic));
        EXPECT_EQ(JoinRanges(D->ParagraphInfoArray, [](const auto& p) { return p.BasicIndexRange; }),
                  QString::fromUtf8(c.Basic));
        EXPECT_EQ(JoinRanges(D->ParagraphInfoArray, [](const auto& p) { return p.MeasureIndexRange; }),
                  QString::fromUtf8(c.Measures));
        EXPECT_EQ(Flags(*D, &TZvk4SimpleBuffer::Paragraph_IsEmpty), QString::fromUtf8(c.Empty));
    }
}

TEST(ParagraphsTest, OptionsComeFromTheClosingLineBreak)
{
    // The values in brackets are, in order, horizontal justification, indent, gap, page break and
    // vertical justification. Paragraph 0 asks for vertical justification without a page break,
    // and paragraph 2 breaks the page without asking for it; paragraph 1 has both.
    TStructureDoc D({"1 2 | $(False,0.005,2,False,True)", "3 4 | $(True,-0.5,1,True,True)", "5 6 | $(False,0,1,True)",
                     "7 1' |"});
    ASSERT_EQ(D->Paragraph_GetCount(), 4);
    EXPECT_EQ(Flags(*D, &TZvk4SimpleBuffer::Paragraph_GetJustifyHorz), QStringLiteral("FTFF"));
    EXPECT_EQ(Flags(*D, &TZvk4SimpleBuffer::Paragraph_GetPageBreak), QStringLiteral("FTTF"));
    // Vertical justification counts only together with a page break.
    EXPECT_EQ(Flags(*D, &TZvk4SimpleBuffer::Paragraph_GetJustifyVert), QStringLiteral("FTFF"));

    float Indent = 1.0f;
    // An indent as small as 0.005 counts as none, yet its value is still handed out. A negative
    // indent counts, and a bad paragraph index sets the value to 0.
    EXPECT_FALSE(D->Paragraph_IsWithIndent(0, Indent));
    EXPECT_FLOAT_EQ(Indent, 0.005f);
    EXPECT_TRUE(D->Paragraph_IsWithIndent(1, Indent));
    EXPECT_FLOAT_EQ(Indent, -0.5f);
    EXPECT_FALSE(D->Paragraph_IsWithIndent(-1, Indent));
    EXPECT_FLOAT_EQ(Indent, 0.0f);

    EXPECT_FLOAT_EQ(D->Paragraph_GetGapCoef(0), 2.0f);
    EXPECT_FLOAT_EQ(D->Paragraph_GetGapCoef(-1), 1.0f);
    EXPECT_FLOAT_EQ(D->Paragraph_GetParagraphGapCoef(-1), 0.0f);
    // The last paragraph has no line break: default options.
    EXPECT_TRUE(D->Paragraph_GetPrivateOptions(3).IsDefault_All());
    // The method takes a basic index, not a paragraph index, hence the conversion for paragraph 3;
    // the 0 in the next check is the first symbol of paragraph 0.
    EXPECT_EQ(D->Paragraph_GetReturnBasicIndex(D->Paragraph_GetFirstBasicIndex(3)), -1);
    EXPECT_EQ(D->Paragraph_GetReturnBasicIndex(0), 3);
    EXPECT_EQ(D->GetParagrahGap_Range(TQXRange(0, 2)), QList<float>({2.0f, 1.0f}));

    // Only paragraph 1 is justified, so neither "all" query holds. In a document without
    // paragraphs both hold, as nothing contradicts them.
    EXPECT_FALSE(D->AllParagraphJustifyHorzIsFalse());
    EXPECT_FALSE(D->AllParagraphJustifyHorzIsTrue(false));
    TStructureDoc Empty({""});
    EXPECT_TRUE(Empty->AllParagraphJustifyHorzIsFalse());
    EXPECT_TRUE(Empty->AllParagraphJustifyHorzIsTrue(false));
}

TEST(ParagraphsTest, LinesAndMeasuresFindTheirParagraph)
{
    TStructureDoc D({"1 2 | 3 4 | $", "$", "5 6 | 7 1' |] $"});
    ASSERT_EQ(D->Line_GetCount(), 3);
    EXPECT_EQ(JoinRanges(D->ParagraphInfoArray, [](const auto& p) { return p.LineIndexRange; }),
              QStringLiteral("0..0 1..1 2..2"));
    EXPECT_EQ(D->GetParagraphIndexFromLineIndex(1), 1);
    EXPECT_EQ(D->GetParagraphIndexFromMeasureIndex(2), 2);
    EXPECT_EQ(D->GetParagraphIndexFromBasicIndex(7), 1);
    EXPECT_EQ(D->GetParagraphIndexFromBasicIndex(99), -1);
    // Measure 1 is in paragraph 0 and measure 2 in paragraph 2; the result is one continuous
    // range, so the empty paragraph 1 between them is included.
    EXPECT_EQ(RangeText(D->GetParagraphRangeFromMeasureRange(TQXRange(1, 2))), QStringLiteral("0..2"));
    EXPECT_EQ(RangeText(D->GetLineRangeFromParagraphRange(TQXRange(1, 2))), QStringLiteral("1..2"));
    EXPECT_EQ(D->GetNonEmptyParagraphArrayFromParagraphRange(TQXRange(0, 3)), QList<int>({0, 2}));
    EXPECT_EQ(RangeText(D->GetNonEmptyParagraphRangeFromLineRange(TQXRange(1, 1))), QStringLiteral("none"));

    // Before the lines exist the paragraphs have no line ranges.
    D->LineInfoArray.clear();
    D->LineRangeArray.clear();
    // The paragraph records keep their old line ranges until they are built again, so this call
    // has to follow the clearing of the line arrays.
    D->GetParagraphInfoArray();
    EXPECT_EQ(JoinRanges(D->ParagraphInfoArray, [](const auto& p) { return p.LineIndexRange; }),
              QStringLiteral("none none none"));
    EXPECT_EQ(D->GetParagraphIndexFromLineIndex(0), -1);
}

TEST(ParagraphsTest, SelectionPicksItsParagraphs)
{
    // Paragraph 1 is justified, paragraph 2 empty.
    TStructureDoc D({"1 2 | $", "3 4 | $(True)", "$", "5 6 |] $"});
    ASSERT_EQ(JoinRanges(D->ParagraphRangeArray), QStringLiteral("0..3 4..7 8..8 9..12"));
    TrecZvk4Selection Sel;
    // Create2 takes the first and the last index, unlike the TQXRange constructor with its start
    // and length. Symbols 5..6 lie inside paragraph 1.
    Sel.InitializeFromBasicIndexRange(TQXRange::Create2(5, 6));
    D->Selection_Set(Sel);
    EXPECT_EQ(RangeText(D->GetParagraphIndexRangeFromSelection()), QStringLiteral("1..1"));
    // With true only the selected paragraphs are asked, with false the whole document.
    EXPECT_TRUE(D->AllParagraphJustifyHorzIsTrue(true));
    EXPECT_FALSE(D->AllParagraphJustifyHorzIsTrue(false));

    Sel.InitializeFromBasicIndexRange(TQXRange::Create2(2, 10));
    D->Selection_Set(Sel);
    EXPECT_EQ(RangeText(D->GetParagraphRangeFromSelection()), QStringLiteral("0..3"));
    EXPECT_EQ(D->GetNonEmptyParagraphArrayFromSelection(), QList<int>({0, 1, 3}));
    // The gaps cover the empty paragraph 2 as well, so there are four values against three indices
    // in the list above.
    EXPECT_EQ(D->GetParagrahGap_FromSelection(), QList<float>({1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_FALSE(D->AllParagraphJustifyHorzIsTrue(true));
}
