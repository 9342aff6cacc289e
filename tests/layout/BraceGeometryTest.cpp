// Where braces stand, which lines they cover, where automatic placement puts them and how a
// brace is classified.

#include "StructureDocFixture.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4SymbolAttachBrace.h"
#include "tests/support/AttachmentsDoc.h"

#include <gtest/gtest.h>

namespace {

using TBasicInfo = TZvk4SimpleBuffer::TrecZvk5BraceBasicInfo;
using TLineInfo = TZvk4SimpleBuffer::TrecZvk5BraceLineInfo;

// A laid-out document of 3/4 lines with ".Attachments" items.
struct TBracedDoc : TAttachmentsDoc
{
    // Each entry of AVoice becomes one line of the score text, joined by carriage returns, so line
    // index n in the tests is entry n of the list.
    TBracedDoc(const QStringList& AVoice, const QStringList& AAttachments)
        : TAttachmentsDoc(AVoice.join(QLatin1Char('\r')), AAttachments)
    {
    }
};

const QStringList ThreeLines = {QStringLiteral("1 2 3 | 5- 3 | $"), QStringLiteral("1,- 5, | 3,- 1, | $"),
                                QStringLiteral("3 4 5 | 5- 3 |] $")};

float SquareGap()
{
    // The reach of a square bracket past the barline at each end. Expected tops subtract it and
    // expected bottoms add it; curly braces end at the barlines and take no gap.
    return TZvk4SymbolAttachBrace::GetGapBetweenBarlineAndTop(true);
}

// The brace item that automatic placement over the lines gives, written as the editor writes it.
QString AutoBraceItem(TZvk4SimpleBuffer& M, const TQXRange& ALines, int AExtraParts, const char* AStyle,
                      TZvk4AttachBraceStyle AStyleValue)
{
    TrecZvk4BracePosInfo P;
    // A refused placement gives an empty string, which callers must check before building a
    // document from it.
    if (!M.GetBracePosInfo_ForAutoPlacement_FromLineRange(ALines, AExtraParts, AStyleValue, P))
        return QString();
    // The total length includes the extra line, but the item states the two separately, so the
    // extra part is taken off here. Rounding the bracket to one decimal can shift its end by up to
    // 0.05 mm, which is why the tests reading such an item back compare with that tolerance.
    const float Bracket = P.GetTotalLength() - P.ExtraLineLength;
    return QStringLiteral("Brace@1,1(%1,%2) = %3, Right, %4, [], %5")
        .arg(P.OffsetCoef.X, 0, 'f', 2)
        .arg(P.OffsetCoef.Y, 0, 'f', 2)
        .arg(QString::fromLatin1(AStyle))
        .arg(Bracket, 0, 'f', 1)
        .arg(P.ExtraLineLength, 0, 'f', 6);
}

} // namespace

TEST(BraceGeometryTest, BracedFixtureHasItsSystemBraceAndBothPlacements)
{
    TStructureDoc d = TStructureDoc::FromFile(QStringLiteral(SOVERSE_TEST_DATA_DIR "/layout/braced_two_parts.zvkabc"));
    ASSERT_EQ(d->Attach_GetCount(), 1);
    ASSERT_TRUE(d->Attach_IsAttachBrace(0));
    EXPECT_EQ(d->FindSystemBraceAtLine(0), 0);
    EXPECT_EQ(d->FindSystemBraceAtLine(1), -1);
    EXPECT_EQ(d->FindSystemBraceAtLine(2), -1);
    EXPECT_EQ(d->GetBraceUsage(0), 0);

    TrecZvk4BracePosInfo Now;
    TrecZvk4BracePosInfo Auto;
    // One call fills both placements: Now from the brace as it stands, Auto from where automatic
    // placement would put it, so the two can be compared field by field.
    ASSERT_TRUE(d->GetBracePosInfo_FromBrace(0, Now, Auto));
    const TGPRectF Drawn = d->Attach_GetSymbol(0)->BoundsWithPos();
    EXPECT_FLOAT_EQ(Now.Top, Drawn.Y);
    EXPECT_FLOAT_EQ(Now.Bottom, Drawn.GetBottom());
    EXPECT_EQ(Now.FirstBasicIndex, 0);
    EXPECT_NEAR(Now.OffsetCoef.X, -2.2f, 1e-4f);
    EXPECT_NEAR(Now.OffsetCoef.Y, -2.18f, 1e-4f);

    // Automatically the bracket spans both parts' barlines, reaching past them by its gap, and
    // stands left of the first notes.
    EXPECT_EQ(Auto.FirstBasicIndex, 0);
    EXPECT_FLOAT_EQ(Auto.Top, d->Line_GetBarlineTop(0) - SquareGap());
    EXPECT_FLOAT_EQ(Auto.Bottom, d->Line_GetBarlineBottom(1) + SquareGap());
    EXPECT_FLOAT_EQ(Auto.ExtraLineLength, 0.0f);
    const TZvk4Symbol* First = d->Basic_GetSymbol(0);
    // The offset counts from the symbol's position, not from its left edge, so it holds the left
    // width plus 1.7. The fixture's -2.2 is thus about 0.5 of left width and the 1.7 of clearance.
    EXPECT_FLOAT_EQ(First->Pos().X + CoefToWorld_X(Auto.OffsetCoef.X),
                    First->Pos().X - First->LeftWidth() - CoefToWorld_X(1.7f));
    // The vertical offset leads from the first symbol to the top of the brace, not to its middle.
    EXPECT_FLOAT_EQ(First->Pos().Y + CoefToWorld_Y(Auto.OffsetCoef.Y), Auto.Top);

    // The fixture's brace is written where automatic placement puts it (within the rounding of
    // its text), so it stands clear of the first note of both parts: at least half a digit
    // width between the hooks and the note.
    EXPECT_NEAR(Now.Top, Auto.Top, 0.05f);
    EXPECT_NEAR(Now.Bottom, Auto.Bottom, 0.05f);
    // Offsets are written with two decimals, so half of the last digit, 0.005, is the most that
    // rounding can add.
    EXPECT_NEAR(Now.OffsetCoef.X, Auto.OffsetCoef.X, 0.005f);
    for (int Line : {0, 1})
    {
        const TZvk4Symbol* Note = d->Basic_GetSymbol(d->Line_GetFirstNote(Line));
        EXPECT_GT(Note->Pos().X - Note->LeftWidth() - Drawn.GetRight(), CoefToWorld_X(0.5f)) << Line;
    }
}

TEST(BraceGeometryTest, AutomaticPlacementOverLines)
{
    TStructureDoc Paged({QStringLiteral("1 2 3 4 | $(False,0,1,True)"), QStringLiteral("5 6 7 1' | $"),
                         QStringLiteral("3 3 4 5 |] $")});
    ASSERT_EQ(Paged->GetPagesCount(), 2);
    TZvk4SimpleBuffer& M = *Paged;
    const float Span = M.Line_GetBarlineBottom(1) - M.Line_GetBarlineTop(1);
    // Placement lengthens anything shorter than 5 mm. Were one line's span below that, the first
    // case would not end at B1.
    ASSERT_GT(Span, 5.0f);

    struct TCase
    {
        const char* Name;
        TQXRange Lines;
        int ExtraParts;
        TZvk4AttachBraceStyle Style;
        bool Ok;
        float Top, Bottom, ExtraLine;
    };
    const float g = SquareGap();
    ASSERT_GT(g, 0.0f);
    const float T1 = M.Line_GetBarlineTop(1);
    const float B1 = M.Line_GetBarlineBottom(1);
    const float T2 = M.Line_GetBarlineTop(2);
    const float B2 = M.Line_GetBarlineBottom(2);
    const TCase Cases[] = {
        {"curly brace over one line", TQXRange(1, 1), 0, absHuaKuoHao, true, T1, B1, 0.0f},
        {"square bracket beyond the barlines", TQXRange::Create2(1, 2), 0, absZhiKuoHao, true, T1 - g, B2 + g, 0.0f},
        {"hidden square bracket too", TQXRange::Create2(1, 2), 0, absZhiKuoHao_Hide, true, T1 - g, B2 + g, 0.0f},
        {"curly brace at the barlines", TQXRange::Create2(1, 2), 0, absHuaKuoHao2, true, T1, B2, 0.0f},
        {"extra line over the first part", TQXRange::Create2(1, 2), 1, absZhiKuoHao, true, T1, B2 + g, T2 - g - T1},
        {"as many extra parts as lines", TQXRange::Create2(1, 2), 2, absZhiKuoHao, false, 0, 0, 0},
        {"lines on two pages", TQXRange::Create2(0, 1), 0, absZhiKuoHao, false, 0, 0, 0},
        {"lines beyond the score", TQXRange::Create2(2, 5), 0, absZhiKuoHao, false, 0, 0, 0},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TrecZvk4BracePosInfo P;
        // A value no placement gives, so that a refused call is seen to reset the result instead
        // of leaving it untouched.
        P.Top = 99.0f;
        ASSERT_EQ(M.GetBracePosInfo_ForAutoPlacement_FromLineRange(c.Lines, c.ExtraParts, c.Style, P), c.Ok);
        if (!c.Ok)
        {
            EXPECT_EQ(P.FirstBasicIndex, -1);
            EXPECT_FLOAT_EQ(P.Top, 0.0f);
            continue;
        }
        EXPECT_FLOAT_EQ(P.Top, c.Top);
        EXPECT_FLOAT_EQ(P.Bottom, c.Bottom);
        EXPECT_FLOAT_EQ(P.ExtraLineLength, c.ExtraLine);
        EXPECT_GE(P.GetTotalLength(), 5.0f);
        EXPECT_EQ(P.FirstBasicIndex, M.Line_GetFirstBasicIndex(c.Lines.StartIndex));
    }
}

TEST(BraceGeometryTest, AutomaticBraceIsAtLeastFiveMillimetres)
{
    TBracedDoc d(ThreeLines, {});
    // Barlines of a third of the usual height: one line spans 2.1 mm.
    TrecZvk4DocOptions& Options = DocOptions_Current();
    // The options are shared by all tests of the program, so both values are kept and put back.
    const float SavedTop = Options.BarlineHeightCoef_Top;
    const float SavedBottom = Options.BarlineHeightCoef_Bottom;
    Options.BarlineHeightCoef_Top = SavedTop / 3.0f;
    Options.BarlineHeightCoef_Bottom = SavedBottom / 3.0f;
    TrecZvk4BracePosInfo One;
    TrecZvk4BracePosInfo Two;
    const bool bOne = d->GetBracePosInfo_ForAutoPlacement_FromLineRange(TQXRange(0, 1), 0, absHuaKuoHao, One);
    const bool bTwo = d->GetBracePosInfo_ForAutoPlacement_FromLineRange(TQXRange(0, 2), 0, absHuaKuoHao, Two);
    // Barline ends follow the options in force, so they are read while the heights are still
    // reduced; after the restore they would no longer match One and Two.
    const float Top0 = d->Line_GetBarlineTop(0);
    const float Bottom1 = d->Line_GetBarlineBottom(1);
    Options.BarlineHeightCoef_Top = SavedTop;
    Options.BarlineHeightCoef_Bottom = SavedBottom;

    // Asserted only after the options are restored, since a failing ASSERT leaves the test at once
    // and would skip the restore.
    ASSERT_TRUE(bOne);
    EXPECT_FLOAT_EQ(One.Top, Top0);
    // The top stays at the barline, so what is missing to 5 mm, here about 2.9, is added at the
    // bottom.
    EXPECT_FLOAT_EQ(One.GetTotalLength(), 5.0f);
    ASSERT_TRUE(bTwo);
    // Two lines already exceed the minimum, so the brace keeps its natural end.
    EXPECT_GT(Bottom1 - Top0, 5.0f);
    EXPECT_FLOAT_EQ(Two.Bottom, Bottom1);
}

TEST(BraceGeometryTest, AutomaticXFollowsTheWidestFirstSymbolAndTheOption)
{
    // The second line starts with a note with an accidental, wider to the left.
    TBracedDoc d({QStringLiteral("1 2 3 | $"), QStringLiteral("#4 2 3 | $"), QStringLiteral("3 4 5 |] $")}, {});
    TZvk4SimpleBuffer& M = *d.Model;
    const float Left0 = M.Basic_GetSymbol(M.Line_GetFirstBasicIndex(0))->LeftWidth();
    const float Left1 = M.Basic_GetSymbol(M.Line_GetFirstBasicIndex(1))->LeftWidth();
    // Without a real difference in width the checks below could not tell the widest symbol from
    // the first.
    ASSERT_GT(Left1, Left0);
    EXPECT_FLOAT_EQ(M.LineRange_GetMaxLeftWidth(TQXRange::Create2(0, 2)), Left1);
    EXPECT_FLOAT_EQ(M._GetBracePosX_ForAutoPlacement(TQXRange(0, 1)), Left0 + CoefToWorld_X(1.7f));

    auto& Option = ApplicationOptions_Current().System.BracePosX_DeltaCoef;
    const float Saved = Option;
    // Pairs of the option as set and the part of it that takes effect, which is held between -2
    // and 2. Setting 5.0 gives 1.7 + 2.0 = 3.7; setting -9.0 gives 1.7 - 2.0 = -0.3, so the brace
    // then stands inside the widest left width.
    const float Deltas[][2] = {{0.5f, 0.5f}, {5.0f, 2.0f}, {-9.0f, -2.0f}};
    for (const auto& dv : Deltas)
    {
        Option = dv[0];
        EXPECT_FLOAT_EQ(M._GetBracePosX_ForAutoPlacement(TQXRange::Create2(0, 2)),
                        Left1 + CoefToWorld_X(1.7f + dv[1]))
            << dv[0];
    }
    Option = Saved;
}

TEST(BraceGeometryTest, LinesFoundFromBraceEnds)
{
    TBracedDoc d(ThreeLines, {});
    TZvk4SimpleBuffer& M = *d.Model;
    const float Top0 = M.Line_GetBarlineTop(0);
    const float Bottom0 = M.Line_GetBarlineBottom(0);
    const float Top2 = M.Line_GetBarlineTop(2);
    const float Bottom2 = M.Line_GetBarlineBottom(2);
    struct TCase
    {
        float Y;
        int FromTop, FromBottom;
    };
    const TCase Cases[] = {
        {Top0 - 50.0f, 0, -1},   {Top0 + 0.1f, 0, 0},  {Bottom0 + 0.1f, 1, 0},
        {Top2 + 0.1f, 2, 2},     {Bottom2 - 0.1f, 2, 2}, {Bottom2 + 50.0f, -1, 2},
    };
    for (const TCase& c : Cases)
    {
        EXPECT_EQ(M._GetBraceLineIndexFromBraceTop(0, c.Y), c.FromTop) << c.Y;
        EXPECT_EQ(M._GetBraceLineIndexFromBraceBottom(0, c.Y), c.FromBottom) << c.Y;
    }
    EXPECT_EQ(M._GetBraceLineIndexFromBraceTop(5, Top0), -1);
}

TEST(BraceGeometryTest, ExtraLinePartsRoundTrip)
{
    // A square bracket over the third line whose extra line reaches over the first two.
    TBracedDoc Plain(ThreeLines, {});
    float Bracket = 0.0f;
    float Extra = 0.0f;
    float BracketTop = 0.0f;
    ASSERT_TRUE(Plain->SystemBrace_GetYInfoFromLineInfo(TQXRange::Create2(0, 2), 2, true, Bracket, Extra, BracketTop));
    EXPECT_FLOAT_EQ(BracketTop, Plain->Line_GetBarlineTop(2) - SquareGap());
    EXPECT_FLOAT_EQ(Extra, BracketTop - Plain->Line_GetBarlineTop(0));
    // From T2 - g to B2 + g, hence the gap counted twice.
    EXPECT_FLOAT_EQ(Bracket, Plain->Line_GetBarlineBottom(2) + 2 * SquareGap() - Plain->Line_GetBarlineTop(2));
    // Three extra parts of three lines leave the bracket none; the call fails and clears its
    // results rather than keeping those of the call above.
    EXPECT_FALSE(Plain->SystemBrace_GetYInfoFromLineInfo(TQXRange::Create2(0, 2), 3, true, Bracket, Extra, BracketTop));
    EXPECT_FLOAT_EQ(Bracket, 0.0f);

    const QString Item = AutoBraceItem(*Plain.Model, TQXRange::Create2(0, 2), 2, "ZhiKuoHao", absZhiKuoHao);
    ASSERT_FALSE(Item.isEmpty());
    // A second document is built from the written item, so the checks below cover the text form as
    // well as the computed placement.
    TBracedDoc d(ThreeLines, {Item});
    ASSERT_EQ(d->Attach_GetCount(), 1);
    TBasicInfo Basic;
    TLineInfo Lines;
    ASSERT_TRUE(d->GetBraceBasicInfoAndLineInfo(0, Basic, Lines));
    EXPECT_TRUE(Basic.HasExtraLine());
    EXPECT_EQ(Lines.LineArray_ExtraLine, (QList<int>{0, 1}));
    EXPECT_EQ(Lines.LineArray_Bracket, (QList<int>{2}));
    EXPECT_EQ(Lines.GetLine_FirstPart(), 0);
    EXPECT_EQ(Lines.GetLine_LastPart(), 2);
    EXPECT_EQ(Lines.GetLine_LastLastPart(), 1);
    EXPECT_EQ(Lines.GetPartsCount_Total(), 3);
    EXPECT_EQ(d->GetBraceUsage(0), 0);

    // Placed where automatic placement puts it, the brace is its own automatic placement.
    ASSERT_EQ(d->System_GetSystemLineIndexFromBrace(0), 0);
    TrecZvk4BracePosInfo Now;
    TrecZvk4BracePosInfo Auto;
    ASSERT_TRUE(d->GetBracePosInfo_FromBrace(0, Now, Auto));
    EXPECT_NEAR(Now.Top, Auto.Top, 0.05f);
    EXPECT_NEAR(Now.Bottom, Auto.Bottom, 0.05f);
    EXPECT_NEAR(Now.ExtraLineLength, Auto.ExtraLineLength, 0.05f);
}

TEST(BraceGeometryTest, UsageCodes)
{
    const QString Square = QStringLiteral("ZhiKuoHao, Right, 20.0, []");
    const QString Tall = QStringLiteral("ZhiKuoHao, Right, 24.0, []");
    struct TCase
    {
        const char* Name;
        QStringList Items;
        QList<int> Usage;
    };
    const TCase Cases[] = {
        {"one brace at the line start", {QStringLiteral("Brace@1,1(-2.00,-1.70) = ") + Square}, {0}},
        {"the taller of two", {QStringLiteral("Brace@1,1(-2.00,-1.70) = ") + Square,
                               QStringLiteral("Brace@1,1(-3.00,-1.70) = ") + Tall}, {3, 2}},
        {"anchored after the first note", {QStringLiteral("Brace@1,2(-2.00,-1.70) = ") + Square}, {1}},
        {"anchored on the next line, drawn over this one",
         {QStringLiteral("Brace@3,1(-2.00,-6.00) = ") + Square}, {3}},
        {"opening to the left", {QStringLiteral("Brace@1,1(-2.00,-1.70) = ZhiKuoHao, Left, 20.0, []")}, {-1}},
        // Short brackets in the gap between the first two lines.
        {"covering no line", {QStringLiteral("Brace@1,1(-2.00,0.90) = ZhiKuoHao, Right, 3.0, []")}, {4}},
        {"extra line over no line",
         {QStringLiteral("Brace@1,1(-2.00,0.90) = ZhiKuoHao, Right, 3.0, [], 0.5")}, {-1}},
        {"tall curly brace over one line", {QStringLiteral("HuaKuoHao, Right, 7.0, []").prepend(
                                               QStringLiteral("Brace@1,1(-2.00,-1.70) = "))}, {5}},
        {"short curly brace over one line", {QStringLiteral("HuaKuoHao, Right, 5.0, []").prepend(
                                                QStringLiteral("Brace@1,1(-2.00,-1.70) = "))}, {0}},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TBracedDoc d(ThreeLines, c.Items);
        // An item that failed to become an attached symbol would shift the indexes compared below.
        ASSERT_EQ(d->Attach_GetCount(), c.Usage.size());
        for (int a = 0; a < c.Usage.size(); ++a)
            EXPECT_EQ(d->GetBraceUsage(a), c.Usage[a]) << a;
    }
    TBracedDoc d(ThreeLines, {});
    // A document without attachments: index 0 is already past the end and gives -1, as a negative
    // index does.
    EXPECT_EQ(d->GetBraceUsage(0), -1);
    EXPECT_EQ(d->GetBraceUsage(-1), -1);
}
