/*
 * Checks that a graphics with its fill cache on gives exactly the pixels of one without it. The
 * same list of fills is drawn through both and the images are compared bit for bit, with the
 * cached graphics kept alive between draws so that its cache can come into use. Further tests pin
 * down what counts as the same fill, which fills stay out of the cache, and how stamps are rounded
 * to quarter pixels. The cache's entry count tells whether it was used at all, which equal pixels
 * alone could not show.
 */
#include "platform/TGPFillCache.h"

#include "platform/IGPBrush.h"
#include "platform/IGPGraphics.h"
#include "platform/IGPGraphicsPath.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <vector>

namespace
{
// One fill to draw: the offset is in millimetres, as Draw sets that page unit, and the scale
// applies to the path but not to the offset.
struct TFill
{
    PGPGraphicsPath Path;
    TGPPointF At;
    float Scale = 1.0f;
    TGPColor Color = 0xFF000000u;
    bool bAntialias = true;
};

PGPGraphicsPath TextPath(const QString& AText, const QString& AFamily, float AEmSize, TGPFillMode AMode)
{
    PGPGraphicsPath p = IGPGraphicsPath::Create(AMode);
    p->AddString(AText, AFamily, FontStyleRegular, AEmSize, TGPPointF(0.0f, 0.0f), TGPTextFormat());
    return p;
}

// Glyphs of a Chinese and a Latin font, an ellipse and a plain rectangle, at positions that
// fall between pixels, overlapping, in opaque and translucent colours, with and without
// antialiasing, over a background that is not one colour.
std::vector<TFill> Fills()
{
    // The paths are made once and shared by the fills through their pointers, so many fills refer
    // to one outline at different places.
    const std::vector<PGPGraphicsPath> Paths = {
        TextPath(QStringLiteral("欢乐颂"), QStringLiteral("AR PL UKai CN"), 4.2f, FillModeWinding),
        TextPath(QStringLiteral("Ode g@"), QStringLiteral("DejaVu Sans"), 3.3f, FillModeAlternate),
        [] {
            PGPGraphicsPath p = IGPGraphicsPath::Create(FillModeWinding);
            p->AddEllipse(TGPRectF(0.0f, 0.0f, 2.3f, 1.7f));
            return p;
        }(),
        [] {
            PGPGraphicsPath p = IGPGraphicsPath::Create(FillModeWinding);
            p->AddRectangle(TGPRectF(0.1f, 0.2f, 3.3f, 0.7f));
            return p;
        }(),
        [] {
            PGPGraphicsPath p = IGPGraphicsPath::Create(FillModeWinding);
            p->AddRectangle(TGPRectF(0.13f, 0.1f, 1.9f, 17.0f));
            return p;
        }(),
        // Long runs of one partial coverage along its edges.
        [] {
            PGPGraphicsPath p = IGPGraphicsPath::Create(FillModeWinding);
            p->AddRectangle(TGPRectF(0.07f, 0.13f, 21.0f, 0.61f));
            return p;
        }(),
    };
    const TGPColor Colors[] = {0xFF000000u, 0xFF1030C0u, 0x80FF0000u, 0x33006600u};
    std::vector<TFill> Result;
    int n = 0;
    // Ten columns and nine rows give 90 fills. Path, scale, colour and antialiasing repeat with
    // the periods 6, 7, 12 and 5, so the combinations keep changing: fill 10 takes path 4, scale
    // 1.37, colour 3 and antialiasing. The first row and column start at negative offsets, so some
    // fills are cut by the image edge.
    for (float y = -2.0f; y < 28.0f; y += 3.37f)
        for (float x = -3.0f; x < 40.0f; x += 4.71f, ++n)
            Result.push_back(TFill{Paths[std::size_t(n) % Paths.size()], TGPPointF(x, y),
                                   n % 7 == 3 ? 1.37f : 1.0f, Colors[std::size_t(n / 3) % 4], n % 5 != 4});
    return Result;
}

void Draw(IGPGraphics& g, const std::vector<TFill>& AFills)
{
    g.SetPageUnit(UnitMillimeter);
    g.ResetTransform();
    const TGPGraphicsState Start = g.Save();
    for (const TFill& f : AFills)
    {
        // Going back to the starting state drops the previous fill's offset and scale; without it
        // they would add up from fill to fill. The last fill's transform stays in force after the
        // loop, which is why Draw begins with a reset.
        g.Restore(Start);
        g.Save();
        g.SetSmoothingMode(f.bAntialias ? SmoothingModeAntiAlias : SmoothingModeNone);
        g.TranslateTransform(f.At.X, f.At.Y);
        g.ScaleTransform(f.Scale, f.Scale);
        g.FillPath(*IGPBrush::CreateSolid(f.Color), *f.Path);
    }
}

// Puts the background back under a graphics that draws on.
void ResetTo(IGPGraphics& g, const QImage& ABackground)
{
    // Drawing through the graphics' own painter leaves its cache in place, which a new graphics on
    // a fresh image would not have. The page transform must be off for the copy, or the background
    // would be scaled, and save and restore hide the change from the graphics.
    QPainter* p = g.Painter();
    p->save();
    p->resetTransform();
    // Source mode replaces pixels, alpha included. Blending would leave the old drawing visible
    // where the background has alpha 0.
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->drawImage(0, 0, ABackground);
    p->restore();
}

QImage Background()
{
    QImage img(150, 110, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgba(255 - x, 200 + y / 2, (x * y) % 256, x < 20 ? 0 : 255));
    return img;
}

TEST(TGPFillCacheTest, RepeatedDrawsGiveTheFillsOwnPixels)
{
    const std::vector<TFill> Fills_ = Fills();
    QImage Plain = Background();
    {
        IGPGraphics g(&Plain, 96.0f, 96.0f);
        Draw(g, Fills_);
    }
    QImage Cached = Background();
    IGPGraphics g(&Cached, 96.0f, 96.0f);
    g.SetFillCache(true);
    // First draw: all new; second: kept; third: drawn from what was kept.
    for (int Pass = 1; Pass <= 3; ++Pass)
    {
        if (Pass > 1)
            ResetTo(g, Background());
        Draw(g, Fills_);
        ASSERT_TRUE(Cached == Plain) << "pass " << Pass;
    }
    ASSERT_NE(g.GetFillCache(), nullptr);
    // One entry for each of the 90 fills after three passes: no two of them were taken for the
    // same, and repeats added nothing.
    EXPECT_EQ(g.GetFillCache()->Count(), int(Fills_.size()));
}

TEST(TGPFillCacheTest, AMovedOrChangedFillIsNotTakenForTheKeptOne)
{
    const PGPGraphicsPath Glyph = TextPath(QStringLiteral("乐"), QStringLiteral("AR PL UKai CN"), 5.0f, FillModeWinding);
    const std::vector<TFill> Before = {TFill{Glyph, TGPPointF(3.0f, 3.0f)}};
    QImage Cached(60, 40, QImage::Format_ARGB32_Premultiplied);
    Cached.fill(Qt::white);
    IGPGraphics g(&Cached, 96.0f, 96.0f);
    g.SetFillCache(true);
    Draw(g, Before);
    // A fill is kept on its second draw, so one call of Draw would leave the count at 0.
    Draw(g, Before);
    ASSERT_EQ(g.GetFillCache()->Count(), 1);

    // Moved by a tenth of a pixel, recoloured, the outline changed: each fills as itself.
    PGPGraphicsPath Changed = Glyph->Clone();
    Changed->AddEllipse(TGPRectF(1.0f, 1.0f, 0.5f, 0.5f));
    const std::vector<std::vector<TFill>> Afters = {
        {TFill{Glyph, TGPPointF(3.0f + 25.4f / 960.0f, 3.0f)}},
        {TFill{Glyph, TGPPointF(3.0f, 3.0f), 1.0f, 0xFFCC0000u}},
        {TFill{Glyph, TGPPointF(3.0f, 3.0f), 1.0f, 0xFF000000u, false}},
        {TFill{Changed, TGPPointF(3.0f, 3.0f)}},
    };
    for (const std::vector<TFill>& After : Afters)
    {
        QImage Plain(60, 40, QImage::Format_ARGB32_Premultiplied);
        Plain.fill(Qt::white);
        {
            IGPGraphics p(&Plain, 96.0f, 96.0f);
            Draw(p, After);
        }
        QImage White(Cached.size(), QImage::Format_ARGB32_Premultiplied);
        White.fill(Qt::white);
        // The same graphics goes on with the black glyph at (3, 3) still kept, so a match that is
        // too loose would show the old pixels here.
        ResetTo(g, White);
        Draw(g, After);
        EXPECT_TRUE(Cached == Plain);
    }
}

TEST(TGPFillCacheTest, ClippedOrPatternedFillsAreLeftToThePainter)
{
    const PGPGraphicsPath Glyph = TextPath(QStringLiteral("颂"), QStringLiteral("AR PL UKai CN"), 5.0f, FillModeWinding);
    QImage img(60, 40, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    IGPGraphics g(&img, 96.0f, 96.0f);
    g.SetFillCache(true);
    g.SetPageUnit(UnitMillimeter);
    IGPGraphicsPath Clip;
    Clip.AddRectangle(TGPRectF(0.0f, 0.0f, 4.0f, 4.0f));
    g.SetClip(Clip);
    // Three draws are enough for a plain fill to be kept and reused, so a count of 0 shows that
    // these were turned away and not just seen too seldom.
    for (int i = 0; i < 3; ++i)
        g.FillPath(*IGPBrush::CreateSolid(0xFF000000u), *Glyph);
    g.ResetClip();
    for (int i = 0; i < 3; ++i)
        g.FillPath(*IGPBrush::CreateHatch(HatchStyleCross, 0xFF000000u, 0xFFFFFFFFu), *Glyph);
    EXPECT_EQ(g.GetFillCache()->Count(), 0);
}
TEST(TGPFillCacheTest, StampsLandOnTheNearestQuarterPixelAndAreKeptOncePerPhase)
{
    const PGPGraphicsPath Glyph = TextPath(QStringLiteral("12(6)*"), QStringLiteral("DejaVu Sans"), 3.0f, FillModeWinding);
    const float MMPerPixel = 25.4f / 96.0f;
    // Device offsets in pixels, the quarter pixel each lands on, and whether it came before.
    struct TCase
    {
        float DeviceX, DeviceY;
        float QuantX, QuantY;
        TGPColor Color;
    };
    const std::vector<TCase> Cases = {
        {10.25f, 4.0f, 10.25f, 4.0f, 0x800000FFu},
        {37.25f, 21.0f, 37.25f, 21.0f, 0x800000FFu},  // same phase, another place
        {22.37f, 9.9f, 22.25f, 10.0f, 0x800000FFu},   // rounded to the nearest quarter
        {5.0f, 30.5f, 5.0f, 30.5f, 0xFF000000u},
    };
    QImage Stamped(80, 50, QImage::Format_ARGB32_Premultiplied);
    Stamped.fill(Qt::white);
    QImage Plain = Stamped;
    IGPGraphics g(&Stamped, 96.0f, 96.0f);
    g.SetFillCache(true);
    g.SetPageUnit(UnitMillimeter);
    IGPGraphics p(&Plain, 96.0f, 96.0f);
    p.SetPageUnit(UnitMillimeter);
    for (const TCase& c : Cases)
    {
        g.FillPathStamp(*IGPBrush::CreateSolid(c.Color), *Glyph,
                        TGPPointF(c.DeviceX * MMPerPixel, c.DeviceY * MMPerPixel));
        const TGPGraphicsState State = p.Save();
        // The reference is an ordinary fill at the rounded place. Both images collect the cases
        // one after another, so a wrong stamp also fails the comparisons that follow it.
        p.TranslateTransform(c.QuantX * MMPerPixel, c.QuantY * MMPerPixel);
        p.FillPath(*IGPBrush::CreateSolid(c.Color), *Glyph);
        p.Restore(State);
        EXPECT_TRUE(Stamped == Plain) << c.DeviceX << "," << c.DeviceY;
    }
    // One kept stamp per colour and phase: (1/4, 0), (1/4, 0) again, (1/4, 0) rounded, (0, 1/2) black.
    EXPECT_EQ(g.GetFillCache()->Count(), 2);

    // Without the cache the stamp is filled where it lies.
    QImage Exact(80, 50, QImage::Format_ARGB32_Premultiplied);
    Exact.fill(Qt::white);
    QImage Reference = Exact;
    {
        IGPGraphics e(&Exact, 96.0f, 96.0f);
        e.SetPageUnit(UnitMillimeter);
        // This graphics has no cache switched on, so the offset must not be rounded: the reference
        // uses 22.37 and 9.9 as they are.
        e.FillPathStamp(*IGPBrush::CreateSolid(0xFF000000u), *Glyph, TGPPointF(22.37f * MMPerPixel, 9.9f * MMPerPixel));
        IGPGraphics r(&Reference, 96.0f, 96.0f);
        r.SetPageUnit(UnitMillimeter);
        r.TranslateTransform(22.37f * MMPerPixel, 9.9f * MMPerPixel);
        r.FillPath(*IGPBrush::CreateSolid(0xFF000000u), *Glyph);
    }
    EXPECT_TRUE(Exact == Reference);
}
} // namespace
