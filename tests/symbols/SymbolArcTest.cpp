#include "tests/model/MusicFontEnvironment.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4SymbolArc.h"
#include "symbols/TZvk4SymbolAttachArc.h"
#include "symbols/ZvkGeneralLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

TrecZvk4ArcABCInfo Info(int ATuplet = 0, TZvk4ArcArrowStyle AArrow = aasNone)
{
    TrecZvk4ArcABCInfo i;
    i.TupletNumber = ATuplet;
    i.ArrowStyle = AArrow;
    return i;
}

TGPRectF InkOf(TZvk4Symbol& ASymbol)
{
    ASymbol.Update(true);
    return ASymbol.BlackBox();
}

float DigitWidth()
{
    TrecZvk4NoteStyleIndex s;
    s.SetToDefault();
    return s.GetDigitSize().Width;
}

struct ShapeCase
{
    const char* Name;
    TZvk4SymbolArcShape Shape;
    float Length;
};

class ArcShapeTest : public ::testing::TestWithParam<ShapeCase>
{
};

TEST_P(ArcShapeTest, AWholeArcRunsFromEndToEndAndBulgesUp)
{
    const ShapeCase& c = GetParam();
    auto Arc = TZvk4SymbolArc::Create_Full(c.Length, Info(), c.Shape);
    const TGPRectF Ink = InkOf(*Arc);
    const float h = Arc->Rec().FArcHeight;
    const float t = Arc->Rec().FArcThickness;
    ASSERT_GT(h, 0.0f) << c.Name;
    // Both ends sit on the origin's line: the ink reaches them, give or take the pen.
    EXPECT_NEAR(Ink.X, 0.0f, t + 0.05f) << c.Name;
    EXPECT_NEAR(Ink.GetRight(), c.Length, t + 0.05f) << c.Name;
    EXPECT_NEAR(Ink.Y, -h, t + 0.05f) << c.Name;
    EXPECT_LT(Ink.GetBottom(), t + 0.05f) << c.Name;
    const TGPRectF B = Arc->Bounds();
    EXPECT_FLOAT_EQ(B.Width, c.Length) << c.Name;
    EXPECT_FLOAT_EQ(B.Y, -(h + t / 2.0f)) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArcShapeTest,
    ::testing::Values(ShapeCase{"ellipse", assEllipseFill, 12.0f}, ShapeCase{"ellipse stroke", assEllipseStroke, 12.0f},
                      ShapeCase{"flat with a straight top", assFlatFill, 20.0f},
                      // Shorter than its two corners: one circular arc through both ends.
                      ShapeCase{"short flat", assFlatFill, 2.0f}, ShapeCase{"short flat stroke", assFlatStroke, 2.0f}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return "case" + std::to_string(info.index); });

TEST(SymbolArcTest, HeightAndThicknessFromTheLength)
{
    float h = 0.0f;
    float t = 0.0f;
    TrecZvk4NoteStyleIndex s;
    s.SetToDefault();
    const TGPSizeF D = s.GetDigitSize();
    TZvk4SymbolArc::GetArcHeightAndThickness(assEllipseFill, 0.2f * D.Width, s, h, t);
    EXPECT_FLOAT_EQ(h, 0.01f);
    EXPECT_FLOAT_EQ(t, 0.0f);
    TZvk4SymbolArc::GetArcHeightAndThickness(assEllipseFill, 9.0f, s, h, t);
    EXPECT_NEAR(h, 3.0f * std::sqrt(D.Height) * 0.28f, 1e-4f);
    EXPECT_NEAR(t, 0.1f * D.Height, 1e-5f);
    TZvk4SymbolArc::GetArcHeightAndThickness(assFlatStroke, 256.0f, s, h, t);
    EXPECT_NEAR(h, 2.0f * 0.32f * D.Height, 1e-4f);
    EXPECT_NEAR(t, 0.07f * D.Height, 1e-5f);
}

TEST(SymbolArcTest, PartsAreFlatWithoutTupletAndAllOfOneHeight)
{
    auto Left = TZvk4SymbolArc::Create_LeftOrRight(false, 30.0f, 5.0f, Info(3, aasArrow), assEllipseFill);
    auto Right = TZvk4SymbolArc::Create_LeftOrRight(true, 60.0f, 7.0f, Info(3, aasArrow), assEllipseStroke);
    Left->Update(true);
    Right->Update(true);
    EXPECT_EQ(Left->Rec().Style.Shape, assFlatFill);
    EXPECT_EQ(Right->Rec().Style.Shape, assFlatStroke);
    EXPECT_EQ(Left->TupletNumber(), 0);
    EXPECT_FLOAT_EQ(Left->Rec().FArcHeight, Right->Rec().FArcHeight) << "both the height of a 4 mm arc";
    // The left part starts at the origin, the right part ends there.
    EXPECT_FLOAT_EQ(Left->Bounds().X, 0.0f);
    EXPECT_FLOAT_EQ(Left->Bounds().Width, 5.0f);
    EXPECT_FLOAT_EQ(Right->Bounds().X, -7.0f);
    EXPECT_FLOAT_EQ(Right->Bounds().GetRight(), 0.0f);
    // An arrow only on the right part, its tip on the origin; the left part has the arc alone.
    EXPECT_EQ(Left->ElementsCount(), 1);
    EXPECT_EQ(Right->ElementsCount(), 2);
    EXPECT_NEAR(Right->BlackBox().GetRight(), 0.0f, 0.1f);
}

TEST(SymbolArcTest, TupletArcLeavesRoomForItsNumber)
{
    auto Arc = TZvk4SymbolArc::Create_Full(12.0f, Info(3), assEllipseFill);
    Arc->Update(true);
    // Two halves and the number.
    EXPECT_EQ(Arc->ElementsCount(), 3);
    const TGPRectF Number = Arc->Elements(2)->GetBlackBox();
    EXPECT_NEAR(Number.X + Number.Width / 2.0f, 6.0f, 0.3f);
    EXPECT_LT(Number.Y, -Arc->Rec().FArcHeight + 0.01f);

    // Too short for the number and its margins: nothing at all.
    auto Short = TZvk4SymbolArc::Create_Full(0.6f * DigitWidth(), Info(3), assEllipseFill);
    Short->Update(true);
    EXPECT_EQ(Short->ElementsCount(), 0);
}

// Endings by part: an arrow on a whole arc and on a right part (only for the plain arrow style),
// a dot and a stroke only on whole arcs. The attached arc follows the same rules.
TEST(SymbolArcTest, EndingsByPart)
{
    const struct
    {
        TZvk4ArcArrowStyle Arrow;
        int Full, Left, Right; // elements besides the arc
    } cases[] = {{aasNone, 0, 0, 0},        {aasArrow, 1, 0, 1},     {aasDot, 1, 0, 0},
                 {aasArrowAndDot, 2, 0, 0}, {aasHorzLine, 1, 0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.Arrow));
        const auto expect = [&](TZvk4LineSymbolContinueStyle AContinue, int AExtra) {
            std::unique_ptr<TZvk4SymbolArc> Arc =
                AContinue == lscsFull ? TZvk4SymbolArc::Create_Full(20.0f, Info(0, c.Arrow), assFlatFill)
                                      : TZvk4SymbolArc::Create_LeftOrRight(AContinue == lscsRight, 40.0f, 20.0f,
                                                                           Info(0, c.Arrow), assFlatFill);
            Arc->Update(true);
            EXPECT_EQ(Arc->ElementsCount(), 1 + AExtra) << int(AContinue);
            TrecZvk4SymbolAttachArc Rec;
            Rec.Initialize(AContinue, 20.0f, assFlatFill, 0, false, c.Arrow, false);
            TZvk4SymbolAttachArc Attached(Rec);
            Attached.Update(true);
            EXPECT_EQ(Attached.ElementsCount(), 1 + AExtra) << "attached " << int(AContinue);
        };
        expect(lscsFull, c.Full);
        expect(lscsLeft, c.Left);
        expect(lscsRight, c.Right);
    }
}

// The head ends at the tip and points back along the arc, however long the arc: a long ellipse
// arc keeps the head of a shorter one instead of one that grows and turns past its tip.
TEST(SymbolArcTest, ArrowHeadStaysBehindItsTip)
{
    for (const TZvk4SymbolArcShape Shape : {assEllipseFill, assEllipseStroke, assFlatFill})
        for (const float L : {8.0f, 30.0f, 60.0f, 300.0f, 2000.0f})
        {
            SCOPED_TRACE(testing::Message() << int(Shape) << " length " << L);
            auto Arc = TZvk4SymbolArc::Create_Full(L, Info(0, aasArrow), Shape);
            Arc->Update(true);
            ASSERT_EQ(Arc->ElementsCount(), 2);
            const TGPRectF Head = Arc->Elements(1)->GetBlackBox();
            EXPECT_NEAR(Head.GetRight(), L, 0.01f);
            EXPECT_NEAR(Head.GetBottom(), 0.0f, 0.01f);
            EXPECT_GT(Head.Width, 0.5f);
            EXPECT_GT(Head.Height, 0.3f);
            EXPECT_LT(std::max(Head.Width, Head.Height), 4.0f);
        }
}

// Numbers of three digits are not drawn: the arc keeps its gap but nothing stands in it.
TEST(SymbolArcTest, TupletNumbersFromOneHundredAreNotDrawn)
{
    const struct
    {
        int Tuplet;
        bool bNumber;
    } cases[] = {{9, true}, {99, true}, {100, false}, {12345, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Tuplet);
        auto Arc = TZvk4SymbolArc::Create_Full(15.0f, Info(c.Tuplet), assEllipseFill);
        const TGPRectF Ink = InkOf(*Arc);
        EXPECT_EQ(Arc->ElementsCount(), c.bNumber ? 3 : 2);
        const float top = -Arc->Rec().FArcHeight - Arc->Rec().FArcThickness;
        if (c.bNumber)
            EXPECT_LT(Ink.Y, top);
        else
            EXPECT_GT(Ink.Y, top);
        TrecZvk4SymbolAttachArc Rec;
        Rec.Initialize(lscsFull, 15.0f, assEllipseFill, c.Tuplet, false, aasNone, false);
        TZvk4SymbolAttachArc Attached(Rec);
        Attached.Update(true);
        EXPECT_EQ(Attached.ElementsCount(), c.bNumber ? 3 : 2) << "attached";
    }
}

TEST(SymbolAttachArcTest, PartsHoldHalfTheFullLengthAndDrawFlat)
{
    TrecZvk4SymbolAttachArc Rec;
    Rec.Initialize(lscsLeft, 6.0f, assEllipseFill, 3, true, aasNone, false);
    EXPECT_FLOAT_EQ(Rec.Length_LeftOrRight, 6.0f);
    EXPECT_FLOAT_EQ(Rec.Length_Full, 12.0f);
    EXPECT_EQ(Rec.Shape, assFlatFill);
    EXPECT_EQ(Rec.TupletNumber, 0);
    Rec.SetLength(4.0f);
    EXPECT_FLOAT_EQ(Rec.GetLength(), 4.0f);
    EXPECT_FLOAT_EQ(Rec.Length_Full, 8.0f);

    TZvk4SymbolAttachArc Arc(Rec);
    EXPECT_TRUE(Arc.IsLeft());
    EXPECT_EQ(Arc.GetOcupy(), TZvk4AttachmentsOcupyTypes::UpDown());
    const TGPRectF Ink = InkOf(Arc);
    EXPECT_NEAR(Ink.X, 0.0f, 0.2f);
    EXPECT_NEAR(Ink.GetRight(), 4.0f, 0.2f);
    // Setting the note style through the symbol changes nothing.
    TrecZvk4NoteStyleIndex Big;
    Big.SetToDefault();
    Big.MainStyle = 3;
    Arc.SymbolRec_SetNoteStyleIndex(Big);
    EXPECT_EQ(Arc.Rec().NoteStyleIndex, Rec.NoteStyleIndex);
}

// Lengths typed in the document: a negative one draws as a length of 0 at the origin, a huge one
// as the longest line there is.
TEST(SymbolAttachArcTest, TypedLengthsAreHeldToWhatCanBeDrawn)
{
    const struct
    {
        float Typed, Drawn;
    } cases[] = {{-50.0f, 0.0f}, {-1e9f, 0.0f}, {2e9f, cGeneralLineMaxLength}};
    for (const TZvk4SymbolArcShape Shape : {assEllipseFill, assFlatStroke})
        for (const TZvk4LineSymbolContinueStyle Continue : {lscsFull, lscsLeft})
            for (const auto& c : cases)
            {
                SCOPED_TRACE(testing::Message() << int(Shape) << " " << int(Continue) << " " << c.Typed);
                const auto ink = [&](float ALength) {
                    TrecZvk4SymbolAttachArc Rec;
                    Rec.Initialize(Continue, ALength, Shape, 0, false, aasArrowAndDot, false);
                    TZvk4SymbolAttachArc Arc(Rec);
                    return InkOf(Arc);
                };
                const TGPRectF Typed = ink(c.Typed);
                const TGPRectF Drawn = ink(c.Drawn);
                EXPECT_FLOAT_EQ(Typed.X, Drawn.X);
                EXPECT_FLOAT_EQ(Typed.Y, Drawn.Y);
                EXPECT_FLOAT_EQ(Typed.Width, Drawn.Width);
                EXPECT_FLOAT_EQ(Typed.Height, Drawn.Height);
                EXPECT_GT(Typed.X, -2.0f);
            }
}

TEST(SymbolAttachArcTest, WritesItsFields)
{
    TrecZvk4SymbolAttachArc Rec;
    Rec.Initialize(lscsRight, 5.0f, assFlatStroke, 0, false, aasArrow, true);
    Rec.Color = 0xFF00A0FF;
    Rec.bAutoColor = false;
    EXPECT_EQ(Rec.ToABCText(), QStringLiteral("Right,3,10.00,5.00,0,False,1,True,$FF00A0FF,False"));
}

} // namespace
