/*
 * Checks the page options in the areas of header and footer macros, picture placement, background
 * bitmaps, page selection and colour modes. The first tests are tables run through one loop each,
 * with the failing row printed by the trailing stream text. The bitmap tests save a small PNG in a
 * temporary directory, hand its path to the page options and inspect what CreatePageBkGndImage
 * returns. The final test switches the shared highlighted flag in References_Current() and ends by
 * setting it to false, so later tests in the process don't inherit highlighted colours.
 */
#include "foundation/TrecZvk4ApplicationOptions_Page.h"
#include "foundation/TrecZvk4References.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

// PageIndex counts from zero, so index 1 prints 2, and {PageNumber+10} at index 0 gives 0 + 1 + 10
// = 11. Plain macros ignore letter case, but the form with an offset does not: {pagenumber+2}
// stays as typed. The offset may be negative, as in +-1 at index 2, which gives 3 - 1 = 2.
// Whatever can't be resolved, including {SongName} with an empty name, is left in the text.
TEST(PageHeadAndFootTest, MacroTexts)
{
    struct TCase
    {
        const char16_t* Init;
        int Total, PageIndex;
        const char16_t* FileName;
        const char16_t* SongName;
        const char16_t* Expected;
    };
    const TCase cases[] = {
        {u"《{SongName}》 总{TotalPages}页，第{PageNumber}页", 5, 1, u"a.zvkabc", u"A", u"《A》 总5页，第2页"},
        {u"第{PageNumber+10}页", 3, 0, u"", u"", u"第11页"},
        {u"{pagenumber}/{TOTALPAGES} {filename}", 4, 2, u"f", u"", u"3/4 f"},
        {u"{pagenumber+2}", 4, 2, u"", u"", u"{pagenumber+2}"},
        {u"{PageNumber+x}", 4, 2, u"", u"", u"{PageNumber+x}"},
        {u"{PageNumber+-1}", 4, 2, u"", u"", u"2"},
        {u"{Foo}x", 1, 0, u"", u"", u"{Foo}x"},
        {u"{SongName}", 1, 0, u"", u"", u"{SongName}"},
        {u"abc{Page", 1, 0, u"", u"", u"abc{Page"},
        {u"{}{PageNumber}}", 1, 0, u"", u"", u"{}1}"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TrecZvk4ApplicationOptions_Page_HeadAndFoot::GetRealTextFromInitText(
                      QString::fromUtf16(c.Init), c.Total, c.PageIndex, QString::fromUtf16(c.FileName),
                      QString::fromUtf16(c.SongName)),
                  QString::fromUtf16(c.Expected))
            << QString::fromUtf16(c.Init).toStdString();
}

// Writing a start number replaces the offset in each well-formed page macro, and an offset of 0 is
// written as no offset at all. A macro with a non-numeric offset is kept as it is, while a valid
// one beside it still changes.
TEST(PageHeadAndFootTest, StartPageNumber)
{
    struct TCase
    {
        const char* Init;
        int NewStart;
        const char* Expected;
        // Read from Init, not from the rewritten text. The rows agree with the first macro
        // deciding: +5 followed by +0 reads 5, while +x followed by +4 reads 0.
        int StartRead;
    };
    const TCase cases[] = {
        {"{PageNumber+5}", 0, "{PageNumber}", 5},
        {"{PageNumber}", 3, "{PageNumber+3}", 0},
        {"{PageNumber} of {PageNumber}", 2, "{PageNumber+2} of {PageNumber+2}", 0},
        {"{PageNumber}", 0, "{PageNumber}", 0},
        {"p{PageNumber+5}/{PageNumber+0}", 7, "p{PageNumber+7}/{PageNumber}", 5},
        {"{PageNumber+x}{PageNumber+4}", 1, "{PageNumber+x}{PageNumber+1}", 0},
        {"page", 4, "page", 0},
    };
    for (const TCase& c : cases)
    {
        const QString init = QString::fromLatin1(c.Init);
        EXPECT_EQ(TrecZvk4ApplicationOptions_Page_HeadAndFoot::SetStartPageNumberToInitText(init, c.NewStart),
                  QString::fromLatin1(c.Expected))
            << c.Init;
        EXPECT_EQ(TrecZvk4ApplicationOptions_Page_HeadAndFoot::GetStartPageNumberFromInitText(init), c.StartRead)
            << c.Init;
    }
    // Both outputs start with values the first call must change, and the second call must turn top
    // back to true, so an output left unwritten shows up.
    bool top = true;
    int align = -1;
    TrecZvk4ApplicationOptions_Page_HeadAndFoot::GetParamsFromLocationType(9, top, align);
    EXPECT_FALSE(top);
    EXPECT_EQ(align, 1);
    TrecZvk4ApplicationOptions_Page_HeadAndFoot::GetParamsFromLocationType(5, top, align);
    EXPECT_TRUE(top);
    EXPECT_EQ(align, 2);
}

TEST(PageImageTest, DrawPositions)
{
    // With a 100 x 60 page and a 30 x 20 picture the right edge position is 100 - 30 = 70 and the
    // bottom one 60 - 20 = 40. The middles are 70 / 2 = 35 across and 40 / 2 = 20 down.
    const QSize page(100, 60), image(30, 20);
    struct TCase
    {
        TPageBkGndBmpDrawPosType Type;
        QRect Rect;
    };
    const TCase cases[] = {
        {bbdtLefTop, QRect(0, 0, 30, 20)},      {bbdtLefBottom, QRect(0, 40, 30, 20)},
        {bbdtRightTop, QRect(70, 0, 30, 20)},   {bbdtRightBottom, QRect(70, 40, 30, 20)},
        {bbdtLeftMiddle, QRect(0, 20, 30, 20)}, {bbdtRightMiddle, QRect(70, 20, 30, 20)},
        {bbdtMiddleTop, QRect(35, 0, 30, 20)},  {bbdtMiddleBottom, QRect(35, 40, 30, 20)},
        {bbdtCenter, QRect(35, 20, 30, 20)},    {bbdtStretch, QRect(0, 0, 100, 60)},
        {bbdtTitle, QRect(0, 0, 30, 20)},       {bbdtCustom, QRect(7, 9, 45, 10)},
    };
    for (const TCase& c : cases)
    {
        TrecPageBkGndBmpDrawPosInfo pos;
        pos.AType = c.Type;
        // Scale and the point (7, 9) are supplied for each type, yet may affect bbdtCustom alone:
        // 30 * 1.5 = 45 wide and 20 * 0.5 = 10 high, placed at (7, 9).
        pos.CustomPos_Scale = TGPPointF(1.5f, 0.5f);
        EXPECT_EQ(PageBkGndImage_GetDrawRect(pos, page, image, QPoint(7, 9)), c.Rect) << int(c.Type);
    }
    TrecPageBkGndBmpDrawPosInfo tiled;
    tiled.AType = bbdtTitle;
    EXPECT_TRUE(PageBkGndImage_GetDrawRect(tiled, page, QSize(0, 5), QPoint()).isEmpty());
}

// A tiled background is the picture drawn once per tile, Width div w + 1 columns by
// Height div h + 1 rows from (0, 0): compared pixel by pixel with that drawing, on page
// sizes that are and are not multiples of the tile, with a half-transparent picture.
TEST(PageImageTest, TiledBackgroundEqualsOneDrawingPerTile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Colour varies with both x and y, so a shifted or swapped tile can't match by accident. No
    // generated colour is white, which leaves the pixel set below as the single one to be keyed
    // out.
    QImage src(5, 3, QImage::Format_ARGB32);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            src.setPixel(x, y, qRgba(40 * x, 70 * y, 200 - 30 * x, 255));
    src.setPixel(2, 1, qRgba(255, 255, 255, 255)); // the transparent colour
    // PNG is lossless; a lossy format would alter the colours and break both the white key and the
    // exact comparison.
    const QString file = dir.filePath(QStringLiteral("tile.png"));
    ASSERT_TRUE(src.save(file));

    TrecZvk4ApplicationOptions_Page page;
    page.SetToDefault();
    page.BkImage.bEnable = true;
    page.BkImage.SetImageFile(file);
    page.BkImage.DrawPos.AType = bbdtTitle;
    page.BkImage.Transparency = 70;
    page.BkImage.bUseTransparentColor = true;
    page.BkImage.TransparentColor = 0x00FFFFFF;

    QImage prepared(src);
    for (int y = 0; y < prepared.height(); ++y)
        for (int x = 0; x < prepared.width(); ++x)
        {
            const QRgb p = prepared.pixel(x, y);
            // The key is compared on the low 24 bits, without alpha. Transparency 70 keeps 70
            // percent of the opacity: 255 * 0.7 is about 178.5, and nearbyint in the default
            // rounding mode gives the even 178, where rounding halves up could give 179 and fail
            // the exact comparison.
            const int a = (p & 0xFFFFFF) == 0xFFFFFF ? 0 : int(std::nearbyint(qAlpha(p) * 0.7f));
            prepared.setPixel(x, y, qRgba(qRed(p), qGreen(p), qBlue(p), a));
        }
    // 23 x 17 cuts the last tiles, 25 x 15 is an exact multiple whose extra column and row fall
    // outside the image, and 4 x 2 is smaller than one 5 x 3 tile.
    for (const QSize size : {QSize(23, 17), QSize(25, 15), QSize(4, 2), QSize(61, 44)})
    {
        QImage expected(size, QImage::Format_ARGB32);
        // A QImage made from a size has uninitialised pixels, so it has to be cleared before
        // anything is blended onto it.
        expected.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is compared.
            QPainter painter(&expected);
            for (int row = 0; row < size.height() / src.height() + 1; ++row)
                for (int col = 0; col < size.width() / src.width() + 1; ++col)
                    painter.drawImage(QRect(col * src.width(), row * src.height(), src.width(), src.height()),
                                      prepared);
        }
        QImage bmp;
        ASSERT_TRUE(CreatePageBkGndImage(size.width(), size.height(), page, bmp));
        // Checked ahead of the pixels so that a format mismatch isn't reported as a drawing
        // difference.
        ASSERT_EQ(bmp.format(), expected.format());
        EXPECT_EQ(bmp, expected) << size.width() << "x" << size.height();
    }
}

TEST(PageImageTest, BackgroundBitmap)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage src(4, 2, QImage::Format_ARGB32);
    src.fill(qRgba(200, 0, 0, 255));
    src.setPixel(0, 0, qRgba(255, 255, 255, 255));
    const QString file = dir.filePath(QStringLiteral("bg.png"));
    ASSERT_TRUE(src.save(file));

    TrecZvk4ApplicationOptions_Page page;
    page.SetToDefault();
    page.BkImage.bEnable = true;
    page.BkImage.SetImageFile(file);
    page.BkImage.DrawPos.AType = bbdtLefTop;
    page.BkImage.Transparency = 50;
    page.BkImage.bUseTransparentColor = true;
    page.BkImage.TransparentColor = 0x00FFFFFF;
    QImage bmp;
    ASSERT_TRUE(CreatePageBkGndImage(10, 8, page, bmp));
    ASSERT_EQ(bmp.size(), QSize(10, 8));
    EXPECT_EQ(qAlpha(bmp.pixel(0, 0)), 0);
    // Half of 255 is 127.5, so the tolerance of 1 accepts either rounding. Pixel (0, 0) is the
    // keyed white one, and (5, 5) lies beyond the 4 x 2 picture drawn at the top left.
    EXPECT_NEAR(qAlpha(bmp.pixel(1, 0)), 128, 1);
    EXPECT_EQ(qAlpha(bmp.pixel(5, 5)), 0);

    // Each refusal below has a single cause, which is why bEnable is turned on again before the
    // zero width is tried. The bitmap from the successful call must also be emptied, not left for
    // the caller to draw.
    page.BkImage.bEnable = false;
    EXPECT_FALSE(CreatePageBkGndImage(10, 8, page, bmp));
    EXPECT_TRUE(bmp.isNull());
    page.BkImage.bEnable = true;
    EXPECT_FALSE(CreatePageBkGndImage(0, 8, page, bmp));
    // The earlier picture was loaded successfully, so this also requires that a new path doesn't
    // fall back on the old picture.
    page.BkImage.SetImageFile(dir.filePath(QStringLiteral("missing.png")));
    EXPECT_FALSE(CreatePageBkGndImage(10, 8, page, bmp));
}

TEST(PageImageTest, DrawToPages)
{
    struct TCase
    {
        TZvkDrawToPages Type;
        const char* Pages; // for pages 0..3 of four
    };
    const TCase cases[] = {
        {dtpAllPage, "1111"},        {dtpFirstPageOnly, "1000"},           {dtpLastPageOnly, "0001"},
        {dtpFirstPageAndLastPage, "1001"}, {dtpExcluedFirstPage, "0111"},  {dtpExcluedLastPage, "1110"},
        {dtpExcluedFirstPageAndLastPage, "0110"}, {dtpOdd, "1010"},       {dtpEven, "0101"},
        {dtpCustom, "0010"},
    };
    for (const TCase& c : cases)
    {
        TrecDrawToPagesInfo info;
        info.AType = c.Type;
        // CustomPage is zero-based like the page argument: 2 selects the third character of
        // "0010". Odd and even go by the printed number, so dtpOdd takes indexes 0 and 2.
        info.CustomPage = 2;
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(info.IncludePage(p, 4), c.Pages[p] == '1') << int(c.Type) << " page " << p;
        // An index outside 0..3 is refused whatever the type, even for dtpAllPage.
        EXPECT_FALSE(info.IncludePage(4, 4));
        EXPECT_FALSE(info.IncludePage(-1, 4));
    }
    // The only page of a document is both first and last, so either selection includes it and
    // either exclusion removes it.
    TrecDrawToPagesInfo one;
    for (TZvkDrawToPages t : {dtpAllPage, dtpFirstPageOnly, dtpLastPageOnly})
    {
        one.AType = t;
        EXPECT_TRUE(one.IncludePage(0, 1));
    }
    for (TZvkDrawToPages t : {dtpExcluedFirstPage, dtpExcluedLastPage})
    {
        one.AType = t;
        EXPECT_FALSE(one.IncludePage(0, 1));
    }

    TrecZvk4ApplicationOptions_Page_AnyImage_Array images;
    images.SetToDefault();
    TrecZvk4ApplicationOptions_Page_AnyImage item;
    item.bEnable = true;
    item.SetImageFile(QStringLiteral("a.png"));
    // Index 6 is accepted but 7 is not: the write is dropped, and reading slot 7 still returns an
    // item, one that isn't valid.
    images.SetItem(7, item);
    EXPECT_FALSE(images.GetItem(7).IsValid());
    images.SetItem(6, item);
    EXPECT_TRUE(images.GetItem(6).IsValid());
    EXPECT_TRUE(images.GetItem(6).GetImageFileWithFullPath().endsWith(QStringLiteral("/a.png")));
    EXPECT_TRUE(images.GetItem(6).DrawOrderIsBottom());
}

TEST(PageColorTest, CheckAndGroups)
{
    struct TCase
    {
        TGPColor Fore, Back;
        int Expected;
    };
    // A colour with zero alpha on either side gives 1 and equal colours give 2. White on white is
    // equal too but must give 3, so that case has to win over the general one.
    const TCase cases[] = {
        {0, 0xFFFFFFFF, 1}, {0xFF000000, 0, 1}, {0xFF000000, 0xFFFFFFFF, 0},
        {0xFF102030, 0xFF102030, 2}, {0xFFFFFFFF, 0xFFFFFFFF, 3},
    };
    for (const TCase& c : cases)
    {
        TrecZvk4ApplicationOptions_Page_Color color;
        color.NonHighlightedMode_SetColor_ForeGnd(c.Fore);
        color.NonHighlightedMode_SetColor_BackGnd(c.Back);
        EXPECT_EQ(color.CheckError(), c.Expected) << std::hex << c.Fore << " " << c.Back;
    }

    TrecZvk4ApplicationOptions_Page_Color color;
    color.HighlightedMode_SetGroupIndex(2);
    // An index of 4 is refused and the earlier 2 stays, so the colours expected below are those of
    // group 2.
    color.HighlightedMode_SetGroupIndex(4);
    EXPECT_EQ(color.HighlightedMode_GetGourpIndex(), 2);
    EXPECT_EQ(color.HighlightedMode_GetColor(setMelody), 0xFFEE6C6Cu);
    EXPECT_EQ(color.HighlightedMode_GetColor_Lyric(4), 0xFFB3982Fu);
    EXPECT_EQ(color.HighlightedMode_GetColor_Lyric(5), 0xFF9A9D2Bu);
    EXPECT_EQ(color.HighlightedMode_GetColor_MultiPart(2, 3), 0xFFEF8630u);
    EXPECT_EQ(color.HighlightedMode_GetColor_MultiPart(2, 2), 0xFFEE6C6Cu);
    EXPECT_EQ(color.HighlightedMode_GetColor_MultiPart(4, 7), 0xFF9A9D2Bu);
    // With these flags off the finer colours collapse: lyric 4 changes to another value, and part
    // (4, 1) gets the melody colour.
    color.HighlightedMode_SetXiFen_Lyric(false);
    color.HighlightedMode_SetXiFen_Part(false);
    color.HighlightedMode_SetXiFen_Melody(false);
    EXPECT_EQ(color.HighlightedMode_GetColor_Lyric(4), 0xFFC47B33u);
    EXPECT_EQ(color.HighlightedMode_GetColor_MultiPart(4, 1), 0xFFEE6C6Cu);
    EXPECT_EQ(color.HighlightedMode_GetColor_SinglePart_OftenSymbol(), 0xFFEE6C6Cu);
    EXPECT_EQ(color.HighlightedMode_ScoreElementTypeArray_Name[setSinglePart_Lyric_XiFen_2], QStringLiteral("第2段歌词"));

    // A group index outside 0..3 in memory gives no highlighted colour at all.
    color.HighlightedMode_ColorGroupIndex = 7;
    // Assigning the field directly goes round the range check in the setter, so the colour and
    // flag accessors have to handle 7 themselves without using it as an index.
    EXPECT_EQ(color.HighlightedMode_GetColor(setMelody), 0u);
    color.HighlightedMode_SetColor(setMelody, 0xFF010203);
    EXPECT_FALSE(color.HighlightedMode_GetXiFen_Part());
}

TEST(PageColorTest, ModeColorsAndWatermark)
{
    TrecZvk4ApplicationOptions_Page page;
    page.SetToDefault();
    page.WaterMarker.Color = 0x80FF0000;
    TrecZvk4References& refs = References_Current();
    refs.bHighlightedMode = false;
    EXPECT_EQ(page.Color.GetColor_BackGnd(), 0xFFFFFFFFu);
    EXPECT_EQ(page.GetColor_WaterMark(false), 0x80FF0000u);
    // With true the colour is blended onto the white background and made opaque: alpha 0x80 leaves
    // red at 255, while green and blue become 255 * 127 / 255 = 127, or 0x7F.
    EXPECT_EQ(page.GetColor_WaterMark(true), 0xFFFF7F7Fu);

    refs.bHighlightedMode = true;
    EXPECT_EQ(page.Color.GetColor_BackGnd(), 0xFFE0FFFFu);
    EXPECT_EQ(page.Color.GetColor_TitleBlock_Other(), 0xFF008080u);
    EXPECT_EQ(page.Color.GetColor_PageNumber(), 0xFF3F65D9u);
    // Highlighted mode takes the RGB of the page number colour but keeps the watermark's own alpha
    // of 0x80.
    EXPECT_EQ(page.GetColor_WaterMark(false), 0x803F65D9u);
    page.Color.HighlightedMode_SetXiFen_TitleBlock(false);
    EXPECT_EQ(page.Color.GetColor_TitleBlock_Other(), 0xFF2020B5u);
    QImage bmp;
    EXPECT_FALSE(CreatePageBkGndImage(10, 10, page, bmp));
    refs.bHighlightedMode = false;
}
