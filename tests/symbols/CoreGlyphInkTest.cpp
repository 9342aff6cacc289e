// Every glyph of the core-font symbol table is drawn where its reported Bounds say: the ink of the
// path returned by CreatePath_CoreFont_Char fills Bounds, whatever graphics measures it.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <vector>

#include "FigureTestSupport.h"
#include "platform/IGPBrush.h"
#include "platform/IGPPen.h"

namespace
{

struct TGraphicsCase
{
    const char* What;
    TGPUnit Unit;
    float PageScale;
};

// The drawing graphics of the score is in millimetres; a panel or a printer may hand over one in
// another unit or scale, and the glyph must not move with it.
const TGraphicsCase cGraphicsCases[] = {
    {"millimetre", UnitMillimeter, 1.0f},
    {"millimetre, page scale 2", UnitMillimeter, 2.0f},
    {"pixel", UnitPixel, 1.0f},
    {"point", UnitPoint, 1.0f},
};

// Black-box sizes: the glyph next to a 2.4 mm note digit, and a stretched box.
TGPSizeF SizeFor(const TrecZvk4CoreFontSymbolInfoItem& e, int AVariant)
{
    if (AVariant == 0)
        return TGPSizeF(e.BlackBox.Width * 0.006f, e.BlackBox.Height * 0.006f);
    return TGPSizeF(3.0f, 1.7f);
}

} // namespace

TEST(CoreGlyphInkTest, InkOfEveryTableGlyphFillsItsReportedBounds)
{
    for (const TGraphicsCase& gc : cGraphicsCases)
    {
        QImage image(64, 64, QImage::Format_ARGB32);
        const PGPGraphics g = IGPGraphics::FromImage(&image);
        g->SetPageUnit(gc.Unit);
        g->SetPageScale(gc.PageScale);
        TZvk4MusicFont font;
        for (const TrecZvk4CoreFontSymbolInfoItem& e : Zvk4CoreFontSymbols)
        {
            if (e.BlackBox.Width <= 0.0f || e.BlackBox.Height <= 0.0f)
                continue; // nothing to draw
            for (int variant = 0; variant < 2; ++variant)
            {
                const TGPSizeF size = SizeFor(e, variant);
                SCOPED_TRACE(QStringLiteral("%1 U+%2, %3 x %4, %5")
                                 .arg(e.GetShortName())
                                 .arg(int(e.Unicode), 4, 16, QChar('0'))
                                 .arg(size.Width)
                                 .arg(size.Height)
                                 .arg(QLatin1String(gc.What))
                                 .toStdString());
                TGPRectF bounds;
                const PGPGraphicsPath path = font.CreatePath_CoreFont_Char(g.get(), &e, size, bounds, false);
                ASSERT_NE(path, nullptr);
                // the reference point is the origin: Bounds are the black box around it
                const float rx = (e.BlackBox.X - e.RefPt.X) * size.Width / e.BlackBox.Width;
                const float ry = -(e.BlackBox.Y - e.RefPt.Y) * size.Height / e.BlackBox.Height;
                EXPECT_NEAR(bounds.X, rx, 1e-4f);
                EXPECT_NEAR(bounds.Y, ry, 1e-4f);
                // one and a half design units of slack for the outlines' rounding
                const float tolX = 1.5f * size.Width / e.BlackBox.Width + 1e-3f;
                const float tolY = 1.5f * size.Height / e.BlackBox.Height + 1e-3f;
                const TGPRectF ink = path->GetBounds();
                EXPECT_NEAR(ink.X, bounds.X, tolX);
                EXPECT_NEAR(ink.GetRight(), bounds.GetRight(), tolX);
                EXPECT_NEAR(ink.Y, bounds.Y, tolY);
                EXPECT_NEAR(ink.GetBottom(), bounds.GetBottom(), tolY);
            }
        }
    }
}

// Drawn through the score's graphics, glyphs of every family (note digits, accidentals,
// articulations, lines and waves, brackets) cover their Bounds with their rendered ink, and the
// sheet with the Bounds in red and the reference points as crosses is written for a look.
TEST(CoreGlyphInkTest, RenderedGlyphsCoverTheirBoundsOnASheet)
{
    using namespace figure_test;
    std::vector<TrecZvk4CoreFontSymbolInfoItem> glyphs;
    const TrecZvk4CoreFontSymbolInfoItem& digit0 = Zvk4CoreFontSymbols[cfsDigit0];
    for (char16_t d : {0, 1, 5, 7})
        glyphs.push_back(digit0), glyphs.back().Unicode = char16_t(digit0.Unicode + d);
    for (char16_t a : {0, 1, 2}) // natural, sharp, flat
        glyphs.push_back(Zvk4CoreFontSymbols[cfsNatural]), glyphs.back().Unicode = char16_t(u'\u0021' + a);
    for (const char16_t* name : {u"DunYin", u"DunYin2", u"ZhongYin", u"BaoChiYin", u"YanYin", u"BoYin", u"ChanYin",
                                 u"换气", u"Line_Vert", u"Line_Horz", u"Wave_Vert", u"Wave_Horz", u"ring", u"Circle",
                                 u"左圆括号", u"右圆括号", u"HuaKuoHao", u"反复-Segno", u"ScriptVert", u"ScriptDot"})
    {
        const PZvk4CoreFontSymbolInfoItem e = CoreFontSymbol_Find(name);
        ASSERT_NE(e, nullptr);
        glyphs.push_back(*e);
    }

    constexpr float cell = 10.0f; // mm; the reference point sits in the middle of its cell
    constexpr int cols = 8;
    const int rows = int((glyphs.size() + cols - 1) / cols);
    TCanvas canvas(cols * cell, rows * cell);
    TZvk4MusicFont font;
    const PGPBrush ink = IGPBrush::CreateSolid(MakeGPColor(255, 0, 0, 0));
    std::vector<std::pair<TGPPointF, TGPRectF>> marks;
    for (size_t i = 0; i < glyphs.size(); ++i)
    {
        const TrecZvk4CoreFontSymbolInfoItem& e = glyphs[i];
        SCOPED_TRACE(QStringLiteral("%1 U+%2").arg(e.GetShortName()).arg(int(e.Unicode), 4, 16, QChar('0')).toStdString());
        // twice the size the glyph has next to a 2.4 mm digit, the long ones a little smaller
        const float k = std::min(2.0f * 2.4f / 400.0f, 0.8f * cell / std::max(e.BlackBox.Width, e.BlackBox.Height));
        TGPRectF bounds;
        const PGPGraphicsPath path =
            font.CreatePath_CoreFont_Char(canvas.G.get(), &e, TGPSizeF(k * e.BlackBox.Width, k * e.BlackBox.Height),
                                          bounds, false);
        ASSERT_NE(path, nullptr);
        const TGPRectF box((i % cols) * cell, (i / cols) * cell, cell, cell);
        const TGPPointF ref(box.X + cell / 2 - (bounds.X + bounds.Width / 2), box.Y + cell / 2 - (bounds.Y + bounds.Height / 2));
        const auto state = canvas.G->Save();
        canvas.G->TranslateTransform(ref.X, ref.Y);
        canvas.G->FillPath(*ink, *path);
        canvas.G->Restore(state);
        const TGPRectF drawn = canvas.InkBox(box, 16); // faint too: the bracket tips are hairline-thin
        ExpectRectNear(drawn, Moved(bounds, ref), cInkTol, "ink");
        marks.push_back({ref, Moved(bounds, ref)});
    }

    const IGPPen red(MakeGPColor(255, 230, 0, 0), 0.03f);
    const IGPPen blue(MakeGPColor(255, 0, 90, 230), 0.05f);
    for (const auto& [ref, bounds] : marks)
    {
        canvas.G->DrawRectangle(red, bounds);
        canvas.G->DrawLine(blue, TGPPointF(ref.X - 0.5f, ref.Y), TGPPointF(ref.X + 0.5f, ref.Y));
        canvas.G->DrawLine(blue, TGPPointF(ref.X, ref.Y - 0.5f), TGPPointF(ref.X, ref.Y + 0.5f));
    }
    const QByteArray dir = qgetenv("SOVERSE_ARTIFACTS_DIR");
    const QString file = QDir(dir.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(dir))
                             .filePath(QStringLiteral("CoreGlyphBoundsSheet.png"));
    QImage sheet(canvas.Image.size(), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter(&sheet).drawImage(0, 0, canvas.Image);
    EXPECT_TRUE(sheet.save(file));
}

TEST(CoreGlyphInkTest, TextPathsAreNotMadeFromAFailedMeasure)
{
    // measuring through a graphics in another unit than the font's fails: no path, and nothing
    // cached that a later request in millimetres would get back at the wrong place
    QImage image(64, 64, QImage::Format_ARGB32);
    const PGPGraphics g = IGPGraphics::FromImage(&image);
    TZvk4MusicFont font;
    const QString text(QChar(Zvk4CoreFontSymbols[cfsDigit0].Unicode));
    const TGPPointF at(10, 20);
    for (TGPUnit unit : {UnitPixel, UnitMillimeter})
    {
        SCOPED_TRACE(int(unit));
        g->SetPageUnit(unit);
        TGPRectF bounds;
        const PGPGraphicsPath path = font.GetCachedTextPath_AtPos(g.get(), fuCore, text, at, rpLeftTop, bounds, false);
        if (unit != UnitMillimeter)
        {
            EXPECT_EQ(path, nullptr);
            EXPECT_EQ(font.CachedTextPathArray_GetItemCount(), 0);
            continue;
        }
        ASSERT_NE(path, nullptr);
        EXPECT_NEAR(bounds.X, at.X, 1e-4f);
        EXPECT_NEAR(bounds.Y, at.Y, 1e-4f);
        // the digit's ink: 400 x 500 units from the left-top at 6 mm per 1000 units
        const TGPRectF ink = path->GetBounds();
        EXPECT_NEAR(ink.X, at.X, 0.01f);
        EXPECT_NEAR(ink.Y, at.Y, 0.01f);
        EXPECT_NEAR(ink.Width, 2.4f, 0.01f);
        EXPECT_NEAR(ink.Height, 3.0f, 0.01f);
    }
}
