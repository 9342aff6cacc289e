// The line-like figures: their boxes, the counts of dashes, dots and tiles, the labelled
// bracket lines, the arc figure of texts, and lengths that come from mistyped document text.

#include "FigureTestSupport.h"

#include "foundation/TQXGDIPlusPath.h"
#include "foundation/Zvk4Geometry.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "symbols/TZvk4SymbolArc.h"
#include "symbols/ZvkGeneralLines.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace figure_test;

namespace
{

const TGPSizeF cDigit(2.4f, 4.0f);
constexpr float T = 0.07f * 4.0f;

class GeneralLineBuildersTest : public FigureTest
{
protected:
    void SetUp() override
    {
        FigureTest::SetUp();
        gZvk4MusicFont->FontInfoArray_Set(fuText, QStringLiteral("DejaVu Sans"), 4.0f, FontStyleRegular);
    }

    struct TFigure
    {
        PGPGraphicsPath Path;
        TGPRectF Bounds;
    };
    static TFigure Line(TZvk4GeneralLineType AType, float ALength, const TGPPointF& APt = TGPPointF(3.0f, 7.0f),
                        bool bVert = false, bool bOnlyCalc = false, const QString& AText = QString(),
                        const TGPSizeF& ADigit = cDigit)
    {
        TFigure f;
        CreatePath_GeneralLine(ADigit, APt, AType, f.Path, bOnlyCalc, f.Bounds, false, fztpMiddle, AText, true, true,
                               bVert, ALength);
        return f;
    }
    static bool SameRect(const TGPRectF& A, const TGPRectF& B)
    {
        return std::abs(A.X - B.X) < 1e-4f && std::abs(A.Y - B.Y) < 1e-4f && std::abs(A.Width - B.Width) < 1e-4f &&
               std::abs(A.Height - B.Height) < 1e-4f;
    }
    // The rightmost x of the path and the mean y of the points there (a dash ending under an
    // arrow tip has its corners evenly around the tip).
    static TGPPointF Tip(const PGPGraphicsPath& APath)
    {
        float right = -1e9f;
        for (const TGPPointF& p : APath->GetPathPoints())
            right = std::max(right, p.X);
        float sum = 0.0f;
        int n = 0;
        for (const TGPPointF& p : APath->GetPathPoints())
            if (p.X > right - 1e-4f)
            {
                sum += p.Y;
                ++n;
            }
        return TGPPointF(right, sum / float(n));
    }
};

// Every type draws inside the box it reports, and asking for the box alone gives the same box.
TEST_F(GeneralLineBuildersTest, EveryTypeDrawsInsideItsBoundsAndBoundsOnlyAgree)
{
    for (int i = 0; i < cZvk4GeneralLineTypeCount; ++i)
        for (const bool bVert : {false, true})
        {
            const auto type = TZvk4GeneralLineType(i);
            const TFigure built = Line(type, 30.0f, TGPPointF(3.0f, 7.0f), bVert, false, QStringLiteral("1."));
            const TFigure calc = Line(type, 30.0f, TGPPointF(3.0f, 7.0f), bVert, true, QStringLiteral("1."));
            SCOPED_TRACE(testing::Message() << "type " << i << (bVert ? " vertical" : ""));
            ASSERT_TRUE(built.Path);
            EXPECT_FALSE(calc.Path);
            EXPECT_TRUE(SameRect(built.Bounds, calc.Bounds));
            EXPECT_GT(built.Bounds.Width, 0.0f);
            EXPECT_GT(built.Bounds.Height, 0.0f);
            // Rings and the widened brace stand out by half a line thickness.
            const TGPRectF ink = built.Path->GetBounds();
            const float tol = T / 2.0f + 0.01f;
            EXPECT_GE(ink.X, built.Bounds.X - tol);
            EXPECT_GE(ink.Y, built.Bounds.Y - tol);
            EXPECT_LE(ink.GetRight(), built.Bounds.GetRight() + tol);
            EXPECT_LE(ink.GetBottom(), built.Bounds.GetBottom() + tol);
        }
    TFigure none = Line(TZvk4GeneralLineType(cZvk4GeneralLineTypeCount), 30.0f);
    EXPECT_FALSE(none.Path);
    EXPECT_TRUE(SameRect(none.Bounds, TGPRectF()));
}

TEST_F(GeneralLineBuildersTest, DashesStartAtTheAnchorAndEndAtTheLength)
{
    const float D = 0.6f * cDigit.Width;
    for (const float L : {3.0f * D, 2.0f * D, 10.0f, 47.3f, 200.0f})
    {
        SCOPED_TRACE(L);
        const TFigure f = Line(gltDashedLine, L);
        ASSERT_TRUE(f.Path);
        const int n = f.Path->GetFigureCount();
        EXPECT_GE(n, 2);
        EXPECT_NEAR(f.Path->GetFigure(0)->GetBounds().X, 3.0f, 1e-4f);
        EXPECT_NEAR(f.Path->GetFigure(n - 1)->GetBounds().GetRight(), 3.0f + L, 1e-3f);
        // Gaps are even and no wider than a dash.
        const float g = f.Path->GetFigure(1)->GetBounds().X - f.Path->GetFigure(0)->GetBounds().GetRight();
        EXPECT_LE(g, D * 1.0001f);
    }
}

TEST_F(GeneralLineBuildersTest, ArrowTipsLieOnTheMiddleLineOfTheirBox)
{
    for (const auto type : {gltDashedLine_Arrow, gltWaveline_Arrow, gltSolidLine_Arrow})
        for (const float y : {0.0f, 7.0f, -12.5f})
        {
            SCOPED_TRACE(testing::Message() << int(type) << " at y " << y);
            const TFigure f = Line(type, 25.0f, TGPPointF(3.0f, y));
            ASSERT_TRUE(f.Path);
            const TGPPointF tip = Tip(f.Path);
            EXPECT_NEAR(tip.X, 28.0f, 1e-3f);
            EXPECT_NEAR(tip.Y, f.Bounds.Y + f.Bounds.Height / 2.0f, 1e-3f);
        }
}

// r = L / (W/2) rounds half to even; n = r + 1 dots, at least two.
TEST_F(GeneralLineBuildersTest, DotCountsRoundHalvesToEven)
{
    const float half = cDigit.Width / 2.0f;
    const struct
    {
        float Length;
        int Dots;
    } cases[] = {{0.2f * cDigit.Width, 2}, {0.24f * cDigit.Width, 2}, {0.5f * half, 2}, {1.5f * half, 3}, {2.5f * half, 3},
                 {3.5f * half, 5},         {4.4f * half, 5}, {10.0f * half, 11}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Length);
        const TFigure f = Line(gltDottedLine, c.Length);
        ASSERT_TRUE(f.Path);
        EXPECT_EQ(f.Path->GetFigureCount(), c.Dots);
        if (c.Length < 0.14f * cDigit.Height)
            continue;
        const TGPRectF ink = f.Path->GetBounds();
        EXPECT_NEAR(ink.X, 3.0f, 1e-3f);
        EXPECT_NEAR(ink.GetRight(), 3.0f + c.Length, 1e-3f);
    }
}

TEST_F(GeneralLineBuildersTest, WaveBandStylesAndShortBands)
{
    // Style 7 is style 0.
    PGPGraphicsPath p0, p7;
    TGPRectF b0, b7;
    CreatePath_WaveBand(cDigit, TGPPointF(1.0f, 2.0f), 0, p0, false, b0, 20.0f);
    CreatePath_WaveBand(cDigit, TGPPointF(1.0f, 2.0f), 7, p7, false, b7, 20.0f);
    ASSERT_TRUE(p0 && p7);
    EXPECT_TRUE(SameRect(b0, b7));
    EXPECT_EQ(p0->GetPathPoints().size(), p7->GetPathPoints().size());
    // The five styles differ in their tiles.
    for (int style = 1; style <= 4; ++style)
    {
        PGPGraphicsPath p;
        TGPRectF b;
        CreatePath_WaveBand(cDigit, TGPPointF(1.0f, 2.0f), style, p, false, b, 20.0f);
        ASSERT_TRUE(p) << style;
        EXPECT_NEAR(p->GetBounds().GetRight(), 21.0f, 0.05f) << style;
    }
    // Shorter than half a tile: one tile squeezed to the length.
    TGPRectF tile;
    PGPGraphicsPath none;
    CreatePath_WaveBand(cDigit, TGPPointF(), 0, none, true, tile, 1000.0f);
    PGPGraphicsPath oneTile;
    TGPRectF full;
    CreatePath_WaveBand(cDigit, TGPPointF(), 0, oneTile, false, full, 1.0f);
    PGPGraphicsPath shortBand;
    TGPRectF b;
    CreatePath_WaveBand(cDigit, TGPPointF(1.0f, 2.0f), 0, shortBand, false, b, 0.3f);
    ASSERT_TRUE(shortBand);
    const TGPRectF ink = shortBand->GetBounds();
    EXPECT_NEAR(ink.X, 1.0f, 0.02f);
    EXPECT_NEAR(ink.GetRight(), 1.3f, 0.02f);
    EXPECT_NEAR(ink.GetBottom(), 2.0f + b.Height, 0.02f);
}

TEST_F(GeneralLineBuildersTest, WaveTilesJoinWithoutASeam)
{
    // Along a band of many tiles the stroke goes on from each pixel column to the next: the ink
    // of neighbouring columns shares rows, also where two tiles meet (a tile cut slanted at its
    // ends leaves a notch or a gap there).
    const TGPSizeF big(12.0f, 20.0f);
    for (int style = 0; style <= 4; ++style)
    {
        SCOPED_TRACE(style);
        PGPGraphicsPath band;
        TGPRectF b;
        CreatePath_WaveBand(big, TGPPointF(5.0f, 20.0f), style, band, false, b, 60.0f);
        ASSERT_TRUE(band);
        Canvas.Clear();
        TQXGDIPlusPath::PathFill(Canvas.G.get(), band, 0xFF000000, true);
        const QImage& img = Canvas.Image;
        const int y0 = int((b.Y - 1.0f) * cPxPerMM), y1 = int((b.GetBottom() + 1.0f) * cPxPerMM);
        int prevTop = -1, prevBottom = -1, minShared = 1 << 20;
        for (int x = int(b.X * cPxPerMM) + 2; x < int(b.GetRight() * cPxPerMM) - 2; ++x)
        {
            int top = -1, bottom = -1;
            for (int y = y0; y <= y1; ++y)
                if (qAlpha(img.pixel(x, y)) >= 128)
                {
                    if (top < 0)
                        top = y;
                    bottom = y;
                }
            ASSERT_GE(top, 0) << "no ink at column " << x;
            if (prevTop >= 0)
                minShared = std::min(minShared, std::min(bottom, prevBottom) - std::max(top, prevTop) + 1);
            prevTop = top;
            prevBottom = bottom;
        }
        // The strokes of these tiles are at least 0.7 mm thick at this digit size.
        EXPECT_GE(float(minShared) / cPxPerMM, 0.5f);
    }
}

TEST_F(GeneralLineBuildersTest, VerticalWaveRunsDownInsideItsBounds)
{
    for (const auto type : {gltWaveline, gltWaveline_tr, gltWaveline_Circle, gltWaveline_Arrow})
    {
        SCOPED_TRACE(int(type));
        const TFigure h = Line(type, 25.0f);
        const TFigure v = Line(type, 25.0f, TGPPointF(3.0f, 7.0f), true);
        const TFigure vc = Line(type, 25.0f, TGPPointF(3.0f, 7.0f), true, true);
        EXPECT_TRUE(SameRect(v.Bounds, TGPRectF(3.0f, 7.0f, h.Bounds.Height, 25.0f)));
        EXPECT_TRUE(SameRect(vc.Bounds, v.Bounds));
        ASSERT_TRUE(v.Path);
        const TGPRectF ink = v.Path->GetBounds();
        EXPECT_GT(ink.Height, 24.0f);
        EXPECT_LT(ink.Width, v.Bounds.Width + T);
    }
}

TEST_F(GeneralLineBuildersTest, HiddenLabelsKeepTheirPlace)
{
    const auto fangZi = [](const QString& AText) {
        TFigure f;
        CreatePath_FangZiLine_Solid(cDigit, TGPPointF(3.0f, 7.0f), true, f.Path, false, f.Bounds, false, fztpMiddle,
                                    AText, true, 30.0f);
        return f;
    };
    const TFigure shown = fangZi(QStringLiteral("1."));
    const TFigure hidden = fangZi(QStringLiteral("H:1."));
    const TFigure bare = fangZi(QString());
    const TFigure emptyHidden = fangZi(QStringLiteral("H:"));
    ASSERT_TRUE(shown.Path && hidden.Path && bare.Path && emptyHidden.Path);
    EXPECT_TRUE(SameRect(shown.Bounds, hidden.Bounds));
    EXPECT_GT(shown.Bounds.Height, bare.Bounds.Height);
    EXPECT_TRUE(SameRect(bare.Bounds, TGPRectF(3.0f, 7.0f, 30.0f, 10.0f * T)));
    EXPECT_TRUE(SameRect(emptyHidden.Bounds, bare.Bounds));
    // The hidden label leaves the same gap in the line but draws nothing in it.
    EXPECT_EQ(hidden.Path->GetFigureCount(), 4);
    EXPECT_GT(shown.Path->GetFigureCount(), hidden.Path->GetFigureCount());
    EXPECT_EQ(bare.Path->GetFigureCount(), 3);
    const TGPPointF mid(18.0f, 7.0f + shown.Bounds.Height - 10.0f * T);
    EXPECT_FALSE(hidden.Path->IsVisible(mid));
    EXPECT_TRUE(bare.Path->IsVisible(TGPPointF(18.0f, 7.0f)));
}

TEST_F(GeneralLineBuildersTest, LabelsStandClearOfTheHookOnTheirSide)
{
    // The label's ink is what the figure has more than the same figure with the label hidden.
    const float L = 30.0f, s = 6.0f * T;
    const TGPPointF P(10.0f, 20.0f);
    const auto labelInk = [&](TZvk4FangZiTextPos APos, bool bLeft, bool bRight) {
        QImage shown;
        for (const QString& text : {QStringLiteral("1."), QStringLiteral("H:1.")})
        {
            TFigure f;
            CreatePath_FangZiLine_Solid(cDigit, P, bLeft, f.Path, false, f.Bounds, false, APos, text, bRight, L);
            Canvas.Clear();
            TQXGDIPlusPath::PathFill(Canvas.G.get(), f.Path, 0xFF000000, true);
            if (shown.isNull())
                shown = Canvas.Image.copy();
        }
        int l = shown.width(), r = -1;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (qAlpha(shown.pixel(x, y)) >= 128 && qAlpha(Canvas.Image.pixel(x, y)) < 128)
                {
                    l = std::min(l, x);
                    r = std::max(r, x);
                }
        return std::pair{float(l) / cPxPerMM, float(r + 1) / cPxPerMM};
    };
    const struct
    {
        TZvk4FangZiTextPos Pos;
        bool Left, Right;
        float MinLeft, MaxRight;
    } Cases[] = {
        // Without a hook on its side the label keeps its place at the start or the end.
        {fztpStart, false, true, P.X - cInkTol, P.X + 2.0f * s},
        {fztpEnd, true, false, P.X + L - 2.0f * s, P.X + L + cInkTol},
        // With one it starts or ends the text gap away from the hook.
        {fztpStart, true, true, P.X + T + s - cInkTol, P.X + L},
        {fztpEnd, true, true, P.X, P.X + L - T - s + cInkTol},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.Pos) << c.Left << c.Right);
        const auto [left, right] = labelInk(c.Pos, c.Left, c.Right);
        ASSERT_LT(left, right);
        EXPECT_GE(left, c.MinLeft);
        EXPECT_LE(right, c.MaxRight);
    }
}

TEST_F(GeneralLineBuildersTest, CurlyBraceHasItsTipAtTheTopMiddle)
{
    const TFigure f = Line(gltDaKuoHao, 30.0f, TGPPointF(3.0f, 7.0f));
    ASSERT_TRUE(f.Path);
    EXPECT_TRUE(f.Path->IsVisible(TGPPointF(18.0f, 7.0f + 0.05f)));
    EXPECT_TRUE(f.Path->IsVisible(TGPPointF(3.0f + 0.05f, 11.0f - 0.05f)));
    EXPECT_TRUE(f.Path->IsVisible(TGPPointF(33.0f - 0.05f, 11.0f - 0.05f)));
    EXPECT_FALSE(f.Path->IsVisible(TGPPointF(18.0f, 10.0f)));
}

// Lengths read from document text: nothing for negative or non-finite ones, bounded work and
// finite numbers for huge ones, also with a tiny digit.
TEST_F(GeneralLineBuildersTest, LengthsFromDocumentTextAreClamped)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < cZvk4GeneralLineTypeCount; ++i)
    {
        const auto type = TZvk4GeneralLineType(i);
        SCOPED_TRACE(i);
        for (const float L : {-5.0f, 0.0f, nan, inf, -inf})
        {
            const TFigure f = Line(type, L, TGPPointF(3.0f, 7.0f), i % 2 == 0, false, QStringLiteral("1."));
            EXPECT_FALSE(f.Path) << L;
            EXPECT_TRUE(SameRect(f.Bounds, TGPRectF())) << L;
        }
        for (const TGPSizeF digit : {cDigit, TGPSizeF(1e-6f, 4.0f), TGPSizeF(2.4f, 1e-6f)})
        {
            const TFigure f = Line(type, 1e30f, TGPPointF(3.0f, 7.0f), false, false, QStringLiteral("1."), digit);
            EXPECT_TRUE(std::isfinite(f.Bounds.Width) && std::isfinite(f.Bounds.Height));
            EXPECT_LE(f.Bounds.Width, cGeneralLineMaxLength + 1.0f);
            if (!f.Path)
                continue;
            // The densest wave tile has under 500 points.
            EXPECT_LE(f.Path->GetPointCount(), 500 * cGeneralLineMaxCount);
            for (const TGPPointF& p : f.Path->GetPathPoints())
                ASSERT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
        }
    }
    const TFigure bad = Line(gltSolidLine, 10.0f, TGPPointF(3.0f, 7.0f), false, false, QString(), TGPSizeF(-1, 4));
    EXPECT_FALSE(bad.Path);

    for (int type = 0; type < 10; ++type)
    {
        SCOPED_TRACE(testing::Message() << "arc " << type);
        for (const float L : {-5.0f, 0.0f, nan, inf, -inf})
        {
            TFigure f;
            f.Bounds = TGPRectF(1, 1, 1, 1);
            CreatePath_ArcFigure(TGPPointF(3.0f, 7.0f), type, f.Bounds, f.Path, L);
            EXPECT_FALSE(f.Path) << L;
            EXPECT_TRUE(SameRect(f.Bounds, TGPRectF())) << L;
        }
        TFigure huge;
        CreatePath_ArcFigure(TGPPointF(3.0f, 7.0f), type, huge.Bounds, huge.Path, 1e30f);
        ASSERT_TRUE(huge.Path);
        EXPECT_NEAR(huge.Bounds.Width, cGeneralLineMaxLength, 0.01f);
        EXPECT_TRUE(std::isfinite(huge.Bounds.Y) && std::isfinite(huge.Bounds.Height));
        for (const TGPPointF& p : huge.Path->GetPathPoints())
            ASSERT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
    }
}

// Types 0..4 are ellipse arcs and 5..9 flat ones, each plain or ending in an arrow, a dot, both,
// or a short stroke; any other type is the plain ellipse arc. The arc's ends lie on the anchor's
// line, the endings are figures after the arc's own, and the bounds take in all of them.
TEST_F(GeneralLineBuildersTest, ArcFigureTypesGiveShapeAndEnding)
{
    const struct
    {
        int Type;
        TZvk4SymbolArcShape Shape;
        bool bArrow, bDot, bStroke;
    } cases[] = {{0, assEllipseFill, false, false, false}, {1, assEllipseFill, true, false, false},
                 {2, assEllipseFill, false, true, false},  {3, assEllipseFill, true, true, false},
                 {4, assEllipseFill, false, false, true},  {5, assFlatFill, false, false, false},
                 {6, assFlatFill, true, false, false},     {7, assFlatFill, false, true, false},
                 {8, assFlatFill, true, true, false},      {9, assFlatFill, false, false, true},
                 {10, assEllipseFill, false, false, false}, {-1, assEllipseFill, false, false, false}};
    const TGPPointF P(3.0f, 20.0f);
    const float L = 12.5f;
    TrecZvk4NoteStyleIndex style;
    style.SetToDefault();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Type);
        TFigure f;
        CreatePath_ArcFigure(P, c.Type, f.Bounds, f.Path, L);
        ASSERT_TRUE(f.Path);
        float h = 0.0f, t = 0.0f;
        TZvk4SymbolArc::GetArcHeightAndThickness(c.Shape, L, style, h, t);
        ASSERT_EQ(f.Path->GetFigureCount(), 1 + int(c.bArrow) + int(c.bDot) + int(c.bStroke));
        // The arc itself: from end to end on the anchor's line, its top h above it.
        const TGPRectF arc = f.Path->GetFigure(0)->GetBounds();
        EXPECT_NEAR(arc.X, P.X, 0.01f);
        EXPECT_NEAR(arc.GetRight(), P.X + L, 0.01f);
        EXPECT_NEAR(arc.Y, P.Y - h - t / 2.0f, 0.01f);
        EXPECT_NEAR(arc.GetBottom(), P.Y, t / 2.0f + 0.01f);
        int next = 1;
        if (c.bArrow)
        {
            // The tip is the arc's right end.
            const TGPRectF head = f.Path->GetFigure(next++)->GetBounds();
            EXPECT_NEAR(head.GetRight(), P.X + L, 0.01f);
            EXPECT_NEAR(head.GetBottom(), P.Y, 0.01f);
            EXPECT_GT(head.Height, 0.3f);
        }
        if (c.bDot)
        {
            // Centred on the arc's top.
            const TGPRectF dot = f.Path->GetFigure(next++)->GetBounds();
            EXPECT_NEAR(dot.X + dot.Width / 2.0f, P.X + L / 2.0f, 0.01f);
            EXPECT_NEAR(dot.Y + dot.Height / 2.0f, P.Y - h, 0.01f);
            EXPECT_NEAR(dot.Width, dot.Height, 0.01f);
        }
        if (c.bStroke)
        {
            // A flat bar ending at the arc's right end, centred on its line.
            const TGPRectF bar = f.Path->GetFigure(next++)->GetBounds();
            EXPECT_NEAR(bar.GetRight(), P.X + L, 0.01f);
            EXPECT_NEAR(bar.Y + bar.Height / 2.0f, P.Y, 0.01f);
            EXPECT_GT(bar.Width, 3.0f * bar.Height);
        }
        EXPECT_NEAR(f.Bounds.X, P.X, 0.01f);
        EXPECT_NEAR(f.Bounds.GetRight(), P.X + L, 0.01f);
        EXPECT_TRUE(RectF_ContainsRect(f.Bounds, f.Path->GetBounds(), t / 4.0f + 0.01f));
    }
}

TEST_F(GeneralLineBuildersTest, FramesNeedAPositiveSize)
{
    const TGPPointF P(2.0f, 3.0f);
    for (const TGPSizeF size : {TGPSizeF(0.0f, 5.0f), TGPSizeF(10.0f, -1.0f),
                                TGPSizeF(std::numeric_limits<float>::quiet_NaN(), 5.0f)})
    {
        PGPGraphicsPath frame, ellipse;
        TGPRectF fb(1, 1, 1, 1), eb(1, 1, 1, 1);
        CreatePath_FrameRect(P, size, frame, false, fb, 1);
        CreatePath_EllipseRect(P, size, ellipse, false, eb);
        EXPECT_FALSE(frame || ellipse);
        EXPECT_TRUE(SameRect(fb, TGPRectF()) && SameRect(eb, TGPRectF()));
    }
    // Frame types above 3 are the square corners of type 0.
    PGPGraphicsPath square, seven;
    TGPRectF b0, b7;
    CreatePath_FrameRect(P, TGPSizeF(10.0f, 5.0f), square, false, b0, 0);
    CreatePath_FrameRect(P, TGPSizeF(10.0f, 5.0f), seven, false, b7, 7);
    ASSERT_TRUE(square && seven);
    EXPECT_TRUE(SameRect(b0, TGPRectF(2.0f, 3.0f, 10.0f, 5.0f)));
    EXPECT_EQ(square->GetPathPoints().size(), seven->GetPathPoints().size());
    EXPECT_TRUE(seven->IsVisible(TGPPointF(2.02f, 3.02f)));
}

} // namespace
