/*
 * Draws one page of sample shapes, strokes, gradients and text onto an image, saves it as a PNG
 * and loads it back. The checks are few: the font exists, the save works and the reloaded image
 * has the same size. The look of each shape is left to the eye. Nearly every sample takes the same
 * path: a factory returns a path and a fill or stroke call paints it through one shared graphics,
 * whose millimetre page transform must be set before the first shape. The positions are fixed
 * numbers, so a new sample needs free space on the page.
 */
#include "foundation/TQXGDIPlusFont.h"
#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TQXGDIPlusTransform.h"
#include "platform/IGPGraphics.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace
{
// An unset variable and an empty one both fall back to the current directory. The result of mkpath
// is not looked at here, so a folder that cannot be created shows up later as a failed save.
QString ArtifactPath(const QString& fileName)
{
    const QByteArray dir = qgetenv("SOVERSE_ARTIFACTS_DIR");
    const QString folder = dir.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(dir);
    QDir().mkpath(folder);
    return QDir(folder).filePath(fileName);
}

// A sheet of the path shapes and of text placed at every anchor, in millimetres at 96 DPI.
TEST(TQXGDIPlusPathSheetTest, WritesTheSheet)
{
    const float scale = 2.0f;  // page scale: 1 mm = 7.56 px
    // 200 x 150 mm becomes 1511 x 1133 pixels, since 200 * 96 / 25.4 * 2 = 1511.8 and the cast
    // drops the fraction. Changing the scale changes the pixel count but leaves the millimetre
    // layout below as it is.
    QImage img(int(200 * 96 / 25.4 * scale), int(150 * 96 / 25.4 * scale), QImage::Format_ARGB32_Premultiplied);
    // 3780 dots per metre is 96 DPI, the same figure the size above was computed with, so the page
    // in millimetres fits the bitmap.
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    // A new QImage holds undefined pixels, so the fill has to come before any drawing.
    img.fill(Qt::white);
    {
        IGPGraphics graphics(&img);
        IGPGraphics* g = &graphics;
        TQXGDIPlusTransform::SetPageTransform(g, UnitMillimeter, scale);
        g->SetSmoothingMode(SmoothingModeAntiAlias);
        const TGPColor ink = 0xFF202060u, red = 0xFFC00000u, green = 0xFF008000u;

        // Row 1: frame types 0..6 with a thickness.
        for (int t = 0; t <= 6; ++t)
            TQXGDIPlusPath::PathFill(g, TQXGDIPlusPath::CreateRoundedRectWithThickness(TGPRectF(5 + t * 27.0f, 5, 22, 12), 0.8f, t, t == 6 ? 5.0f : 0.0f),
                                     ink, true);
        // Row 2: rings, rounded bar, arrows, seal frames.
        TQXGDIPlusPath::PathFill(g, TQXGDIPlusPath::CreateCircleWithThickness(TGPPointF(12, 32), 6, 1.5f), ink, true);
        TQXGDIPlusPath::PathFill(g, TQXGDIPlusPath::CreateEllispeWithThickness(TGPRectF(22, 26, 20, 12), 1.0f), ink, true);
        // The two y values are the ends of the centre line, and the round caps add half the
        // thickness at each end: this bar runs from 24.5 to 39.5 and from x = 46.5 to 49.5.
        TQXGDIPlusPath::PathFill(g, TQXGDIPlusPath::CreateRoundedLine_Vert(48, 26, 38, 3), ink, true);
        // The point is the tip. For size 12 the shaft starts at y = 26 and is 6 wide, and the head
        // starts at y = 32 and is 12 wide.
        TQXGDIPlusPath::PathFill(g, TQXGDIPlusPath::CreateArrow_Down_FromMiddleBottom(TGPPointF(60, 38), 12), red, true);
        TQXGDIPlusPath::PathFill(g, TQXGDIPlusPath::CreateArrow_45Degree_FromRightBottom(TGPPointF(80, 38), 12), red, true);
        TQXGDIPlusPath::PathFill(g, TQXGDIPlusPath::CreateYinZhangFrame(TGPRectF(92, 28, 10, 8), false), red, true);
        TQXGDIPlusPath::PathFill(g, TQXGDIPlusPath::CreateYinZhangFrame(TGPRectF(120, 27, 10, 10), true), red, true);
        TQXGDIPlusPath::PathFill(g, TQXGDIPlusPath::CreateRoundedRectWithoutThickness(TGPRectF(140, 26, 22, 12), 3), green, true);
        // Type 5 ignores the width: it gives a circle of diameter 12 centred in the rectangle,
        // from x = 173 to 185.
        TQXGDIPlusPath::PathFill(g, TQXGDIPlusPath::CreateRoundedRectWithoutThickness(TGPRectF(168, 26, 22, 12), 5), green, true);

        // Row 3: dashed stroke, widened circle, gradients, hatch, stroke and fill.
        PGPGraphicsPath wave = IGPGraphicsPath::Create();
        wave->AddBezier(TGPPointF(5, 50), TGPPointF(15, 40), TGPPointF(25, 60), TGPPointF(35, 50));
        TQXGDIPlusPath::PathStroke_Dashed(g, wave, ink, 0.6f, 4, 2);
        // CreateCircle takes a diameter, while CreateCircleWithThickness in row 2 takes a radius.
        // Widening then replaces the outline in place with a ring from 4.8 to 5.2 mm, which is why
        // it is filled and not stroked.
        const PGPGraphicsPath band = TQXGDIPlusPath::CreateCircle(TGPPointF(45, 50), 10);
        TQXGDIPlusPath::PathWiden_Solid(band, 0.4f);
        TQXGDIPlusPath::PathFill(g, band, green, true);
        TQXGDIPlusPath::PathFillGradient_2Colors(g, TQXGDIPlusPath::CreateRect(TGPRectF(55, 44, 25, 12)), red, 0xFF0000C0u,
                                                 LinearGradientModeForwardDiagonal);
        TQXGDIPlusPath::PathFillGradient_5Colors(g, TQXGDIPlusPath::CreateEllispe(TGPRectF(85, 44, 25, 12)), red,
                                                 0xFFFFC000u, green, 0xFF00C0C0u, 0xFF0000C0u, LinearGradientModeHorizontal);
        TQXGDIPlusPath::PathFillHatch(g, TQXGDIPlusPath::CreateRoundedRect(TGPRectF(115, 44, 25, 12), 3),
                                      HatchStyleDiagonalCross, ink, 0xFFFFFFC0u);
        // With both flags set the full 1 mm pen goes under the fill, so 0.5 mm of it stays visible
        // outside the shape.
        TQXGDIPlusPath::PathStrokeAndFill(g, TQXGDIPlusPath::CreateRoundedRect(TGPRectF(145, 44, 25, 12), 3), 0xFFFFE0E0u,
                                          red, 1.0f, true, true);

        // Rows 4-5: "Ag" at the fifteen anchors, each anchor marked by a cross.
        const PGPFont font = TQXGDIPlusFont::CreateFont(QStringLiteral("DejaVu Sans"), 5.0f, FontStyleRegular, UnitMillimeter);
        // The assertion leaves the test at once, so without the font no sheet is written.
        ASSERT_TRUE(font);
        for (int pos = rpLeftTop; pos <= rpRightDescent; ++pos)
        {
            // Eight anchors to a row, using the enum value as the cell number: 9 lands in column 1
            // of the second row, at (36, 88).
            const TGPPointF pt(12 + (pos % 8) * 24.0f, 72 + (pos / 8) * 16.0f);
            TQXGDIPlusPath::PathFill(g, TQXGDIPlusPath::CreateTextPath(g, font, QStringLiteral("Ag"), pt, TTextRectPos(pos)),
                                     ink, true);
            // The point given is the start of the line, centred across its thickness, so each arm
            // begins 2 mm before the anchor and the two cross exactly on it.
            TQXGDIPlusPath::PathFill(g, TQXGDIPlusPath::CreateLineWithThickness(TGPPointF(pt.X - 2, pt.Y), 4, 0.15f, false), red, true);
            TQXGDIPlusPath::PathFill(g, TQXGDIPlusPath::CreateLineWithThickness(TGPPointF(pt.X, pt.Y - 2), 4, 0.15f, true), red, true);
        }
        // Row 6: multi-line, own line spacing, stretched texts, seal around a text.
        TGPRectF b;
        TQXGDIPlusPath::PathFill(g, TQXGDIPlusPath::CreateTextPath_MultiLines(g, font, QStringLiteral("Multi\r\nline"),
                                                                             TGPPointF(5, 100), 0, StringAlignmentCenter, b, false),
                                 ink, true);
        // The box in b comes from the text call just before. The next text call reuses the same
        // variable, so each outline must be drawn before that call.
        TQXGDIPlusPath::PathStroke_Rectangle(g, b, green, 0.1f);
        TQXGDIPlusPath::PathFill(g, TQXGDIPlusPath::CreateTextPath_MultiLines_WithLineSpacing(
                                        g, font, QStringLiteral("cut by characters"), TGPPointF(30, 100), 22,
                                        StringAlignmentCenter, 1.2f, b, false),
                                 ink, true);
        TQXGDIPlusPath::PathStroke_Rectangle(g, b, green, 0.1f);
        // The last two boxes have the same size, so the two values of the vertical layout's flag
        // can be compared side by side.
        const TGPRectF horz(60, 100, 40, 10), vert(105, 98, 8, 30), rot(118, 98, 8, 30);
        TQXGDIPlusPath::PathFill(g, TQXGDIPlusPath::CreateTextPath_Horz_WithLimitRect(g, font, QStringLiteral("Stretch"), horz), ink, true);
        TQXGDIPlusPath::PathFill(g, TQXGDIPlusPath::CreateTextPath_Vert_WithLimitRect(g, font, QStringLiteral("ABC"), vert, false), ink, true);
        TQXGDIPlusPath::PathFill(g, TQXGDIPlusPath::CreateTextPath_Vert_WithLimitRect(g, font, QStringLiteral("Turn"), rot, true), ink, true);
        for (const TGPRectF& r : {horz, vert, rot})
            TQXGDIPlusPath::PathStroke_Rectangle(g, r, green, 0.1f);
        // Watermark across the lower right corner.
        TQXGDIPlusPath::PathFill(g, TQXGDIPlusPath::CreateWaterMarker(g, font, TGPRectF(135, 95, 60, 50), QStringLiteral("SoVerse"), 1.0f),
                                 0x40C00000u, true);
        // Outlines the area given to the watermark, whose colour has alpha 0x40, about a quarter
        // opaque, to show how the text lies in it.
        TQXGDIPlusPath::PathStroke_Rectangle(g, TGPRectF(135, 95, 60, 50), green, 0.1f);
    }
    // The graphics has gone out of scope here, so painting on the image has ended before it is
    // saved.
    const QString file = ArtifactPath(QStringLiteral("drawing_paths_sheet.png"));
    ASSERT_TRUE(img.save(file)) << file.toStdString();
    EXPECT_TRUE(QImage(file).size() == img.size());
    std::printf("sheet: %s\n", qPrintable(file));
}
}
