/*
 * Checks text measuring and drawing: boxes at each anchor, line counting, trailing blanks,
 * character ranges, the GDI switch and the pixels actually drawn. Expected sizes are computed from
 * the face's design units instead of being read back from the measuring code. Most tests pair a
 * white PageImage in millimetres with a font in the same unit, while the last two also scan the
 * image for ink. The GDI switch is global, so the test that sets it also clears it.
 */
#include "foundation/TQXGDIPlusText.h"

#include "foundation/TQXGDIPlusDrawing.h"
#include "foundation/TQXGDIPlusFont.h"
#include "foundation/TQXGDIPlusTest.h"
#include "foundation/TQXGDIPlusTransform.h"
#include "platform/IGPGraphics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace
{
// Liberation Sans (the "Arial" stand-in) at 4 mm: "8" advances 1139 of 2048 units, the cell
// is 1854 + 434 units, lines are 2355 units apart.
constexpr float cEm = 4.0f;
// Millimetres per design unit: 4 / 2048 = 0.00195.
constexpr float cUnit = cEm / 2048.0f;
// In millimetres, "88" is 4.449 wide, a line is 4.600 high, the ascent is 3.621 and the descent
// 0.848. Ascent plus descent is 67 units, or 0.13 mm, less than the line distance, so a test can
// tell the two heights apart.
constexpr float cWidth88 = 2.0f * 1139.0f * cUnit;
constexpr float cLine = 2355.0f * cUnit;
constexpr float cAscent = 1854.0f * cUnit;
constexpr float cDescent = 434.0f * cUnit;
// About one design unit at this size.
constexpr float cTol = 2e-3f;

// The unit is a parameter so that a test can ask for a font that does not match the millimetre
// page.
PGPFont Arial(TGPUnit unit = UnitMillimeter)
{
    return TQXGDIPlusFont::CreateFont(QStringLiteral("Arial"), cEm, FontStyleRegular, unit);
}

struct PageImage
{
    explicit PageImage(int w = 400, int h = 300, float dpi = 96.0f) : Image(w, h, QImage::Format_ARGB32_Premultiplied)
    {
        // A new QImage holds uninitialised pixels, and the ink scan counts every pixel that is not
        // white.
        Image.fill(Qt::white);
        // The resolution is passed here rather than set on the image, so a test can choose its own
        // pixels per millimetre.
        G = std::make_unique<IGPGraphics>(&Image, dpi, dpi);
        G->SetPageUnit(UnitMillimeter);
        G->SetPageScale(1.0f);
    }
    // Declared before G, so it outlives the graphics that draws into it.
    QImage Image;
    // Held by pointer so that a test can end the drawing before it saves the image.
    std::unique_ptr<IGPGraphics> G;
};

void ExpectRect(const TGPRectF& r, float x, float y, float w, float h)
{
    EXPECT_NEAR(r.X, x, cTol);
    EXPECT_NEAR(r.Y, y, cTol);
    EXPECT_NEAR(r.Width, w, cTol);
    EXPECT_NEAR(r.Height, h, cTol);
}

// Follows the order of the anchor values, which index the table directly; pos has to be one of the
// fifteen anchors.
const char* PosName(TTextRectPos pos)
{
    static const char* const names[] = {"LeftTop",        "MiddleTop",      "RightTop",        "LeftMiddle",
                                        "MiddleMiddle",   "RightMiddle",    "LeftBottom",      "MiddleBottom",
                                        "RightBottom",    "LeftBaseline",   "MiddleBaseline",  "RightBaseline",
                                        "LeftDescent",    "MiddleDescent",  "RightDescent"};
    return names[int(pos)];
}
} // namespace

TEST(TQXGDIPlusTextTest, MeasureStringAtPosPlacesTheBoxAtEveryAnchor)
{
    PageImage page;
    const PGPFont font = Arial();
    // The anchors run left, middle, right within top, middle, bottom, baseline, descent, so pos %
    // 3 picks x and pos / 3 picks y. For rpRightBaseline, 11 gives xs[2] = 10 - 4.449 = 5.551 and
    // ys[3] = 20 - 3.621 = 16.379.
    const float xs[] = {10.0f, 10.0f - cWidth88 / 2.0f, 10.0f - cWidth88};
    const float ys[] = {20.0f, 20.0f - cLine / 2.0f, 20.0f - cLine, 20.0f - cAscent, 20.0f - cAscent - cDescent};
    for (int pos = rpLeftTop; pos <= rpRightDescent; ++pos)
    {
        SCOPED_TRACE(PosName(TTextRectPos(pos)));
        const TGPRectF box =
            TQXGDIPlusText::MeasureStringAtPos(page.G.get(), QStringLiteral("88"), font, TGPPointF(10, 20), TTextRectPos(pos));
        ExpectRect(box, xs[pos % 3], ys[pos / 3], cWidth88, cLine);
    }
    // A value outside the enumeration leaves the box at the reference point.
    ExpectRect(TQXGDIPlusText::MeasureStringAtPos(page.G.get(), QStringLiteral("88"), font, TGPPointF(10, 20), TTextRectPos(15)),
               10.0f, 20.0f, cWidth88, cLine);
}

TEST(TQXGDIPlusTextTest, MeasureStringAtPosNeedsGraphicsAndMatchingUnits)
{
    PageImage page;
    // A font in points on a millimetre page, a null graphics and a null font each give an empty
    // box, not one placed at the point.
    EXPECT_EQ(TQXGDIPlusText::MeasureStringAtPos(page.G.get(), QStringLiteral("88"), Arial(UnitPoint), TGPPointF(10, 20),
                                                 rpMiddleBottom),
              TGPRectF());
    EXPECT_EQ(TQXGDIPlusText::MeasureStringAtPos(nullptr, QStringLiteral("88"), Arial(), TGPPointF(10, 20), rpLeftTop),
              TGPRectF());
    EXPECT_EQ(TQXGDIPlusText::MeasureStringAtPos(page.G.get(), QStringLiteral("88"), nullptr, TGPPointF(10, 20), rpLeftTop),
              TGPRectF());
}

TEST(TQXGDIPlusTextTest, MeasureStringAtLTCountsLinesAndIgnoresTrailingBlanks)
{
    PageImage page;
    const PGPFont font = Arial();
    struct Case
    {
        const char* text;
        float width;
        float height;
    };
    // In the last case "\r\n" is one break and the lone "\r" another: three lines, 13.8 mm high,
    // and as wide as the longest, "88".
    const Case cases[] = {
        {"88", cWidth88, cLine},
        {"88  ", cWidth88, cLine},
        {"8\r\n88\r8", cWidth88, 3.0f * cLine},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        ExpectRect(TQXGDIPlusText::MeasureStringAtLT(page.G.get(), QString::fromUtf8(c.text), font, TGPPointF(3, 4)), 3.0f,
                   4.0f, c.width, c.height);
    }
    EXPECT_NEAR(TQXGDIPlusText::GetStringWidth(page.G.get(), QStringLiteral("8"), font), cWidth88 / 2.0f, cTol);
    // Empty text has a width of exactly 0.
    EXPECT_EQ(TQXGDIPlusText::GetStringWidth(page.G.get(), QString(), font), 0.0f);
}

TEST(TQXGDIPlusTextTest, GdiSwitchMeasuresCellHeightsExceptForPrivateFonts)
{
    PageImage page;
    TQXGDIPlusPrivateFontCollection collection;
    QFile file(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/fonts/ZvkCore.ttf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A result of 0 is what lets the test go on to use entry 0 of the collection.
    ASSERT_EQ(collection.AddMemoryFont(file.readAll(), QStringLiteral("CoreTTF")), 0);
    const PGPFont core = TQXGDIPlusFont::CreateFont(collection.GetFontInfoItem(0).Family, cEm, FontStyleRegular, UnitMillimeter);
    // The exemption tested below depends on the font being private, so the test stops here if it
    // is not.
    ASSERT_TRUE(TQXGDIPlusTest::FontIsPrivate(core));
    // The GDI measure would count the trailing blanks.
    const QString text = QStringLiteral("12  ");
    // Taken with the switch off, for comparison with the same call made while it is on.
    const TGPRectF coreOff = TQXGDIPlusText::MeasureStringAtLT(page.G.get(), text, core, TGPPointF(0, 0));

    // No ASSERT stands between setting and clearing the switch, so a failed check cannot leave it
    // on for later tests.
    gUseGDIWhenCreateTextPath = true;
    const TGPRectF box = TQXGDIPlusText::MeasureStringAtLT(page.G.get(), QStringLiteral("88"), Arial(), TGPPointF(0, 0));
    const TGPRectF coreOn = TQXGDIPlusText::MeasureStringAtLT(page.G.get(), text, core, TGPPointF(0, 0));
    gUseGDIWhenCreateTextPath = false;
    // With the switch on the height is 2288 units, 4.469 mm, instead of the line distance of 4.600
    // mm; the width stays the same.
    ExpectRect(box, 0.0f, 0.0f, cWidth88, cAscent + cDescent);
    // Rules out that the equality below holds only because both boxes are empty.
    EXPECT_GT(coreOff.Width, 0.0f);
    EXPECT_EQ(coreOn, coreOff);
}

TEST(TQXGDIPlusTextTest, MeasureStringRangeBoxesCharactersAndRefusesBadRanges)
{
    PageImage page;
    const PGPFont font = Arial();
    const float w8 = cWidth88 / 2.0f;
    struct Case
    {
        int start;
        int length;
        bool valid;
        float x;
        float width;
    };
    // Range (1, 2) starts one advance in, at 5 + 2.225 = 7.225, and is 4.449 wide. Range (2, 2)
    // would end at 4 in a text of three characters and is refused whole rather than clipped, as
    // are a negative start and a zero length.
    const Case cases[] = {
        {0, 1, true, 5.0f, w8},
        {1, 2, true, 5.0f + w8, 2.0f * w8},
        {0, 3, true, 5.0f, 3.0f * w8},
        {2, 2, false, 0, 0},
        {-1, 2, false, 0, 0},
        {1, 0, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.start << "," << c.length);
        const TGPRectF r =
            TQXGDIPlusText::MeasureStringRange(page.G.get(), QStringLiteral("888"), font, TGPPointF(5, 6), TQXRange(c.start, c.length));
        if (c.valid)
            ExpectRect(r, c.x, 6.0f, c.width, cLine);
        else
            EXPECT_EQ(r, TGPRectF());
    }
    EXPECT_EQ(TQXGDIPlusText::MeasureStringRange(page.G.get(), QString(), font, TGPPointF(), TQXRange(0, 1)), TGPRectF());

    // An em dash is measured as the wide character U+6211.
    const TGPRectF dash = TQXGDIPlusText::MeasureStringRange(page.G.get(), QStringLiteral("8\u20148"), font, TGPPointF(),
                                                             TQXRange(1, 1));
    const TGPRectF wide = TQXGDIPlusText::MeasureStringRange(page.G.get(), QStringLiteral("8\u62118"), font, TGPPointF(),
                                                             TQXRange(1, 1));
    // Equal boxes prove something only if they are not empty.
    EXPECT_GT(dash.Width, 0.0f);
    EXPECT_EQ(dash, wide);
}

// Every ink pixel of a drawn text lies in the box MeasureStringAtPos gives, and the text
// reaches across most of the box. A sheet of all anchors is written for inspection.
TEST(TQXGDIPlusTextTest, DrawnTextFillsItsMeasuredBoxAtAllAnchors)
{
    constexpr float dpi = 150.0f;
    constexpr float cellW = 58.0f, cellH = 24.0f;
    // Five columns and six rows of cells, 1712 × 850 pixels. Rounding down can cut a fraction off
    // the last cells, hence the bounds check in the pixel scan.
    PageImage page(int(5 * cellW / 25.4f * dpi), int(6 * cellH / 25.4f * dpi), dpi);
    IGPGraphics* g = page.G.get();
    const PGPFont fonts[] = {
        TQXGDIPlusFont::CreateFont(QStringLiteral("Arial"), 5.0f, FontStyleRegular, UnitMillimeter),
        TQXGDIPlusFont::CreateFont(QStringLiteral("微软雅黑"), 5.0f, FontStyleRegular, UnitMillimeter),
    };
    const QString texts[] = {QStringLiteral("Ag8"), QStringLiteral("歌词Ag")};
    const PGPFont label = TQXGDIPlusFont::CreateFont(QStringLiteral("Arial"), 1.8f, FontStyleRegular, UnitMillimeter);
    constexpr TGPColor textColor = 0xFF0000C0u;

    for (int f = 0; f < 2; ++f)
    {
        for (int pos = rpLeftTop; pos <= rpRightDescent; ++pos)
        {
            SCOPED_TRACE(testing::Message() << PosName(TTextRectPos(pos)) << " font " << f);
            // Fifteen anchors fill three rows of five, and the second font starts three rows
            // lower. For example, anchor 7 of font 1 is in column 2, row 4, at (116, 96) mm.
            const TGPPointF cell(cellW * float(pos % 5), cellH * float(pos / 5 + 3 * f));
            // Moved 2 mm above the middle of the cell, because the lowest 4 mm are kept for the
            // label.
            const TGPPointF anchor(cell.X + cellW / 2.0f, cell.Y + cellH / 2.0f - 2.0f);
            const TGPRectF box = TQXGDIPlusText::MeasureStringAtPos(g, texts[f], fonts[f], anchor, TTextRectPos(pos));
            ASSERT_GT(box.Width, 0.0f);

            // Only this text on a clean patch, to find its ink.
            const QRect patch = QRectF(QPointF(cell.X, cell.Y) * dpi / 25.4, QSizeF(cellW, cellH - 4.0f) * dpi / 25.4).toRect();
            TQXGDIPlusText::DrawStringAtLT(g, texts[f], fonts[f], TGPPointF(box.X, box.Y), textColor, false);
            const TRect devBox = TQXGDIPlusTransform::WorldToDevice_Rect_VCL(g, box);
            int minX = INT_MAX, maxX = INT_MIN, inkOutside = 0;
            for (int y = patch.top(); y <= patch.bottom(); ++y)
                for (int x = patch.left(); x <= patch.right(); ++x)
                {
                    if (!page.Image.rect().contains(x, y) || page.Image.pixel(x, y) == 0xFFFFFFFFu)
                        continue;
                    // One pixel of slack on each side allows for rounding to device pixels and
                    // smoothed edges; Right and Bottom already lie one past the last pixel if
                    // taken as exclusive.
                    if (x < devBox.Left - 1 || x > devBox.Right || y < devBox.Top - 1 || y > devBox.Bottom)
                        ++inkOutside;
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
            EXPECT_EQ(inkOutside, 0);
            // The ink has to span more than three quarters of the box, so a box that is far too
            // wide fails as well.
            EXPECT_GT(maxX - minX, (devBox.Right - devBox.Left) * 3 / 4);

            // Frame, cross and label come after the scan; drawn earlier they would count as ink.
            TQXGDIPlusDrawing::DrawRectangle(g, box, 0.01f, 0xFF20A020u);
            TQXGDIPlusDrawing::DrawLine(g, TGPPointF(anchor.X - 1.5f, anchor.Y), TGPPointF(anchor.X + 1.5f, anchor.Y), 0.01f, 0xFFFF0000u);
            TQXGDIPlusDrawing::DrawLine(g, TGPPointF(anchor.X, anchor.Y - 1.5f), TGPPointF(anchor.X, anchor.Y + 1.5f), 0.01f, 0xFFFF0000u);
            TQXGDIPlusText::DrawStringAtLT(g, QString::fromLatin1(PosName(TTextRectPos(pos))), label,
                                               TGPPointF(cell.X + 2.0f, cell.Y + cellH - 3.0f), 0xFF606060u, false);
        }
    }
    // Ends the drawing before the image is saved.
    page.G.reset();
    const QByteArray dir = qgetenv("SOVERSE_ARTIFACTS_DIR");
    // The sheet goes to the folder named by the environment variable, or to the current folder if
    // it is unset or empty.
    const QString file = QDir(dir.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(dir)).filePath(QStringLiteral("TextAnchorsSheet.png"));
    ASSERT_TRUE(page.Image.save(file));
    EXPECT_TRUE(QFileInfo(file).size() > 0);
    std::printf("text anchor sheet: %s\n", qPrintable(QFileInfo(file).absoluteFilePath()));
}

TEST(TQXGDIPlusTextTest, CanvasTextUsesTheCanvasFontInMillimetresAntiAliased)
{
    QImage image(200, 80, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(20.0);
    painter.setFont(font);
    TQXGDIPlusText::DrawStringAtLT_FromVcl(&painter, 0xFF000000u, QStringLiteral("Hg"), TGPPoint(10, 12));
    // A null canvas must be tolerated, and the pixel checks below still have to hold after this
    // call.
    TQXGDIPlusText::DrawStringAtLT_FromVcl(nullptr, 0xFF000000u, QStringLiteral("Hg"), TGPPoint(10, 12));
    // Painting has to be finished before the pixels are read.
    painter.end();

    // 20 points at 96 DPI: an em of 26.67 pixels; "H" is 1409 units high, its top 445 units
    // below the cell top, and "g" descends 431 units below the baseline.
    const double em = 20.0 / 72.0 * 96.01;
    int top = INT_MAX, bottom = INT_MIN, left = INT_MAX, grey = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
        {
            const QRgb p = image.pixel(x, y);
            if (p == 0xFFFFFFFFu)
                continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            left = std::min(left, x);
            // Black on white without smoothing would give only the two extremes; mid greys come
            // from partly covered edge pixels.
            if (qRed(p) > 40 && qRed(p) < 215)
                ++grey;
        }
    // In pixels the expected top is 12 + 5.8 = 17.8, the bottom 12 + 29.8 = 41.8 and the left 10 +
    // 2.1 = 12.1. A size taken in another unit would miss these by far more than 1.5.
    EXPECT_NEAR(top, 12 + em * 445 / 2048, 1.5);
    EXPECT_NEAR(bottom, 12 + em * (1854 + 431) / 2048, 1.5);
    EXPECT_NEAR(left, 10 + em * 164 / 2048, 1.5);
    EXPECT_GT(grey, 10);
}
