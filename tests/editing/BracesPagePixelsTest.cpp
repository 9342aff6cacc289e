// A page made by the brace edits: a square bracket placed over two parts, a system brace of three
// parts rewritten with its first part under the extra line, a small curly brace at a chord. The
// page is written to BracesPage.png in $SOVERSE_ARTIFACTS_DIR (or the working folder) to be
// looked at; every brace must have ink where the model places it and reach over its parts.

#include "tests/editing/EditedPage.h"

#include "symbols/TZvk4Symbol.h"

#include <gtest/gtest.h>

namespace
{

constexpr float cDpi = 110.0f;

const auto* const gFonts = ::testing::AddGlobalTestEnvironment(new TProgramFontsEnvironment(cDpi));

const QString cLine = QStringLiteral("1 2 3 4 | 5 6 7 1' | 2' 1' 7 6 | 5 6 5 3 | $");
// The first line's third note is a chord, which the small curly brace groups.
const QString cChordLine = QStringLiteral("1 2 [135] 4 | 5 6 7 1' | 2' 1' 7 6 | 5 6 5 3 | $");

} // namespace

TEST(BracesPagePixelsTest, SystemBracesAndACurlyBraceOnThePage)
{
    TEditDoc D({cChordLine, cLine, cLine, cLine, cLine});
    TrecZvk4ABCTextReplaceItem Item;
    ASSERT_TRUE(D->CanAddAttachBrace_LineRange(TQXRange::Create2(0, 1), absZhiKuoHao, false, Item));
    D = RecompiledClean(D, {Item});
    ASSERT_TRUE(D->CanAddAttachBrace_LineRange(TQXRange::Create2(2, 3), absZhiKuoHao, false, Item));
    D = RecompiledClean(D, {Item});
    const int Second = D->FindSystemBraceAtLine(2);
    ASSERT_GE(Second, 0);
    ASSERT_TRUE(D->SystemBrace_CanUpdate_FromPartsCount(Second, 3, false, absZhiKuoHao, 1, -2.2f, Item));
    D = RecompiledClean(D, {Item});
    // A curly brace opening right at the chord.
    ASSERT_TRUE(D->CanAddAttachBrace_HuaKuoHao(2, false, Item));
    D = RecompiledClean(D, {Item});

    struct TMark
    {
        TGPRectF Bounds;
        float Top; // extra line included
    };
    QList<TMark> Marks;
    TGPRectF Chord;
    QList<float> BarlineTop;
    QList<float> BarlineBottom;
    QImage Page;
    QString Error;
    ASSERT_TRUE(RenderEditedPage(D, cDpi, Page, Error,
                                  [&](TZvk4SimpleBuffer& M)
                                  {
                                      for (int a = 0; a < M.Attach_GetCount(); ++a)
                                          if (M.Attach_IsAttachBrace(a))
                                          {
                                              TZvk4SimpleBuffer::TrecZvk5BraceBasicInfo Info;
                                              M.GetBraceBasicInfo(a, Info);
                                              Marks.append({Info.BracketBounds, Info.Top});
                                          }
                                      Chord = M.Basic_GetSymbol(2)->BoundsWithPos();
                                      for (int l = 0; l < M.Line_GetCount(); ++l)
                                      {
                                          BarlineTop << M.Line_GetBarlineTop(l);
                                          BarlineBottom << M.Line_GetBarlineBottom(l);
                                      }
                                  }))
        << Error.toStdString();
    EXPECT_FALSE(SavePageForReview(Page, QStringLiteral("BracesPage.png")).isEmpty());
    ASSERT_EQ(Marks.size(), 3);
    ASSERT_GE(BarlineTop.size(), 5);
    for (const TMark& m : Marks)
        EXPECT_GT(DarkPixelsIn(Page, cDpi, m.Bounds, 0.5f), 20)
            << m.Bounds.X << "," << m.Bounds.Y << " " << m.Bounds.Width << "x" << m.Bounds.Height;
    // The first bracket joins the barlines of lines 0 and 1; the second reaches from line 2's
    // barline (its extra line) over lines 3 and 4 with its bracket.
    const float Tolerance = 1.0f;
    EXPECT_LE(Marks[0].Bounds.Y, BarlineTop[0] + Tolerance);
    EXPECT_GE(Marks[0].Bounds.GetBottom(), BarlineBottom[1] - Tolerance);
    EXPECT_LT(Marks[0].Bounds.GetBottom(), BarlineTop[2]);
    EXPECT_NEAR(Marks[1].Top, BarlineTop[2], Tolerance);
    EXPECT_LE(Marks[1].Bounds.Y, BarlineTop[3] + Tolerance);
    EXPECT_GT(Marks[1].Bounds.Y, BarlineBottom[2]);
    EXPECT_GE(Marks[1].Bounds.GetBottom(), BarlineBottom[4] - Tolerance);
    // The small brace stands just left of its chord. (Its height is the offset the edit writes,
    // 1.25 digit heights below the chord's position, which is the bottom of its lowest digit.)
    EXPECT_LE(Marks[2].Bounds.GetRight(), Chord.X + Tolerance);
    EXPECT_GT(Marks[2].Bounds.GetRight(), Chord.X - 3.0f);
}
