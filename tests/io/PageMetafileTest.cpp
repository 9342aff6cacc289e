/*
 * Checks the export of a page as a metafile, from the scale arithmetic up to the finished picture.
 * The first tests feed made-up screens to the functions for scale, frame, clip and type, and
 * compare with figures worked out by hand. The later ones lay out a demo song, write page 1 as
 * SVG, render that with librsvg and compare it with the render tool's image at the same
 * resolution. Application and document options are process-wide, so the fixture resets the former
 * around every test, and a test that changes other shared state puts it back itself.
 */
#include "io/export/ZvkPageMetafile.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "platform/IGPBrush.h"
#include "platform/IGPGraphics.h"
#include "tests/support/LaidOutScore.h"
#include "tests/support/PageImages.h"
#include "tests/support/SvgPage.h"
#include "tests/tools/render_page.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

namespace
{

const QString cOdeToJoy = QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/欢乐颂.zvkabc");

// Builds a screen without touching the real display, so the expected figures hold on any machine.
// The word processor version is 16 unless a test asks for another.
TrecZvkMetafileScreen Screen(float APpi, float APhysX, float APhysY, float ARatioX, float ARatioY, int AWord = 16)
{
    TrecZvkMetafileScreen S;
    S.PixelsPerInch = APpi;
    S.PhysicalDpiX = APhysX;
    S.PhysicalDpiY = APhysY;
    S.RatioX = ARatioX;
    S.RatioY = ARatioY;
    S.WordVersion = AWord;
    return S;
}

// The application options are one shared object. Resetting them before and after keeps a colour or
// export setting of one test out of the next.
class PageMetafileTest : public ::testing::Test
{
protected:
    void SetUp() override { ApplicationOptions_Current().SetToDefault(); }
    void TearDown() override { ApplicationOptions_Current().SetToDefault(); }
};

} // namespace

TEST_F(PageMetafileTest, MetaScaleFollowsTheUnitAndTheChosenResolution)
{
    // A screen of 120 logical pixels per inch, 150 x 140 physical dots per inch, ratio 1.25.
    const TrecZvkMetafileScreen S = Screen(120.0f, 150.0f, 140.0f, 1.25f, 1.25f);
    struct Case
    {
        bool bUsePixelsPerInch;
        bool bUnitIsPixel;
        float X;
        float Y;
    };
    // Millimetre units need no scale, so both are 1. In pixel units the scale is dots per
    // millimetre: 120 / 25.4 is about 4.72 on both axes from the logical resolution, while the
    // physical one gives 150 / 25.4, about 5.91, across and 140 / 25.4, about 5.51, down. The
    // ratio of 1.25 plays no part here.
    const Case Cases[] = {
        {true, false, 1.0f, 1.0f},
        {false, false, 1.0f, 1.0f},
        {true, true, 120.0f / 25.4f, 120.0f / 25.4f},
        {false, true, 150.0f / 25.4f, 140.0f / 25.4f},
    };
    for (const Case& C : Cases)
    {
        float x = 0.0f;
        float y = 0.0f;
        GetMetaScale_New(S, C.bUsePixelsPerInch, C.bUnitIsPixel, x, y);
        EXPECT_FLOAT_EQ(x, C.X) << C.bUsePixelsPerInch << C.bUnitIsPixel;
        EXPECT_FLOAT_EQ(y, C.Y) << C.bUsePixelsPerInch << C.bUnitIsPixel;

        // The graphics get the same scale, and their page unit the unit.
        QImage Image(8, 8, QImage::Format_ARGB32_Premultiplied);
        IGPGraphics g(&Image, 96.0f, 96.0f);
        // An offset is set beforehand so that the zero offset checked below proves the setup
        // starts from a fresh transform and does not add to the old one.
        g.TranslateTransform(5.0f, 5.0f);
        SetupGraphicsWhenExportEmf_New(g, S, C.bUsePixelsPerInch, C.bUnitIsPixel);
        EXPECT_FLOAT_EQ(Emf_GetScale_FromGraphics(g), C.X);
        EXPECT_FLOAT_EQ(g.GetTransform()->M22(), C.Y);
        EXPECT_FLOAT_EQ(g.GetTransform()->OffsetX(), 0.0f);
        EXPECT_EQ(g.GetPageUnit(), C.bUnitIsPixel ? UnitPixel : UnitMillimeter);
        EXPECT_EQ(g.GetSmoothingMode(), SmoothingModeAntiAlias);
        EXPECT_EQ(g.GetTextRenderingHint(), TextRenderingHintAntiAlias);
    }
}

TEST_F(PageMetafileTest, FrameRectBecomesPixelsOnlyInPixelUnits)
{
    const TGPRectF Mm(10.0f, 20.0f, 190.0f, 257.0f);
    struct Case
    {
        TrecZvkMetafileScreen S;
        bool bUsePixelsPerInch;
        bool bUnitIsPixel;
        float ScaleX;
        float ScaleY;
    };
    // Pixel units multiply by dots per millimetre and divide by the screen ratio of that axis. In
    // the fourth case X is 10 * 144 / 25.4 / 1.5, about 37.8, and Y is 20 * 144 / 25.4 / 1.25,
    // about 90.7. The last case takes 110 and 100 dots from the physical resolution instead. In
    // millimetres the frame comes back unchanged.
    const Case Cases[] = {
        {Screen(96.0f, 96.0f, 96.0f, 1.0f, 1.0f), true, false, 1.0f, 1.0f},
        {Screen(144.0f, 110.0f, 100.0f, 1.5f, 1.5f), false, false, 1.0f, 1.0f},
        {Screen(96.0f, 96.0f, 96.0f, 1.0f, 1.0f), true, true, 96.0f / 25.4f, 96.0f / 25.4f},
        {Screen(144.0f, 110.0f, 100.0f, 1.5f, 1.25f), true, true, 144.0f / 25.4f / 1.5f, 144.0f / 25.4f / 1.25f},
        {Screen(144.0f, 110.0f, 100.0f, 1.5f, 1.25f), false, true, 110.0f / 25.4f / 1.5f, 100.0f / 25.4f / 1.25f},
    };
    for (const Case& C : Cases)
    {
        // The function changes the rectangle in place, so each case starts from its own copy.
        TGPRectF R = Mm;
        SetupFrameRectWhenExportEmf(C.S, R, C.bUsePixelsPerInch, C.bUnitIsPixel);
        EXPECT_FLOAT_EQ(R.X, Mm.X * C.ScaleX);
        EXPECT_FLOAT_EQ(R.Width, Mm.Width * C.ScaleX);
        EXPECT_FLOAT_EQ(R.Y, Mm.Y * C.ScaleY);
        EXPECT_FLOAT_EQ(R.Height, Mm.Height * C.ScaleY);
    }
}

TEST_F(PageMetafileTest, PixelsPerInchOnlyForRichMetafilesAndNewWordProcessors)
{
    struct KindCase
    {
        int Type;
        int Version;
        bool bExpected;
    };
    // Two conditions must both hold: the type carries EMF+ records, and the version is at least
    // 16. Version 15 with the dual type fails on the second, EMF only at version 16 on the first.
    const KindCase Kinds[] = {
        {cEmfTypeEmfOnly, 16, false}, {cEmfTypeEmfOnly, 11, false},   {cEmfTypeEmfPlusDual, 15, false},
        {cEmfTypeEmfPlusDual, 16, true}, {cEmfTypeEmfPlusOnly, 17, true}, {cEmfTypeEmfPlusOnly, 14, false},
    };
    for (const KindCase& C : Kinds)
        EXPECT_EQ(ForGetMetaScale_GetUsePixelsPerInch(C.Type, C.Version), C.bExpected) << C.Type << " " << C.Version;

    // Indexed by the stored option, 0 to 4. Two types appear twice: options 0 and 3 both give the
    // dual type, 1 and 4 both give EMF only.
    const int Types[] = {cEmfTypeEmfPlusDual, cEmfTypeEmfOnly, cEmfTypeEmfPlusOnly, cEmfTypeEmfPlusDual,
                         cEmfTypeEmfOnly};
    for (int Option = 0; Option < 5; ++Option)
        EXPECT_EQ(ExportEmf_GetMetafileType(Option), Types[Option]) << Option;

    // The stored type option and scale type under a word processor version.
    struct OptionCase
    {
        int TypeOption;
        int ScaleType;
        int Version;
        bool bExpected;
    };
    // Scale type 0 lets the version decide, so 16 gives true and 15 false. Scale type 1 gives
    // false even at 16, and scale type 2 gives true even at 11.
    const OptionCase Options[] = {
        {0, 0, 16, true}, {0, 0, 15, false}, {0, 1, 16, false}, {0, 2, 11, true},
        // EMF only never follows the window, whatever the scale type says.
        {1, 0, 16, false}, {1, 2, 16, false}, {2, 0, 16, true},
    };
    for (const OptionCase& C : Options)
    {
        TrecZvk4ApplicationOptions_General g;
        g.ExportEmf_SetValue_EmfType(C.TypeOption);
        g.ExportEmf_SetValue_ScaleType(C.ScaleType);
        EXPECT_EQ(ExportEmf_GetUsePixelsPerInch(g, C.Version), C.bExpected)
            << C.TypeOption << " " << C.ScaleType << " " << C.Version;
    }
}

TEST_F(PageMetafileTest, DebugInfoNamesEverySetting)
{
    const TrecZvkMetafileScreen S = Screen(96.0f, 141.7f, 141.7f, 1.5f, 1.5f, 16);
    TrecZvk4ApplicationOptions_General g;
    // The shape width of 160 mm over the actual width of 200 mm gives the size ratio 0.80 expected
    // in the last line. The scale 3.7795 is printed with two decimals as 3.78.
    const QStringList Lines = Emf_GetDebugInfo(S, g, edmWholePage, cEmfTypeEmfPlusDual, 160.0f, 3.7795f, true,
                                               TGPRectF(0.0f, 0.0f, 210.0f, 297.0f), QSizeF(200.0, 282.9));
    const QStringList Expected = {
        QStringLiteral("SystemDpi=141.7, SystemZoom=1.50, PixelsPerInch=96"),
        QStringLiteral("ScaleType=Auto, bUseClipRect=1"),
        QStringLiteral("Mode=WholePage"),
        QStringLiteral("EmfType=EmfDual"),
        QStringLiteral("WordVer=Word2016"),
        QStringLiteral("FrameSize=210.0mm, 297.0mm"),
        QStringLiteral("MetaScale=3.78"),
        QStringLiteral("bUsePixlesPerInch=1"),
        QStringLiteral("ActualSize=200.0mm, 282.9mm"),
        QStringLiteral("ShapeWidth=160.0mm"),
        QStringLiteral("SizeRatio=0.80"),
    };
    EXPECT_EQ(Lines, Expected);

    // Each line that names a value, for the other values.
    struct Case
    {
        int Mode;
        int Type;
        int Word;
        int ScaleType;
        QSizeF Actual;
        QStringList Wanted;
    };
    // Values without a name must still give a line: mode 7 and types 2 and 6 fall back to the
    // unknown text, and version 12 is printed as its number. A default QSizeF has no positive
    // width to divide by, so its ratio is 0, while 160 / 80 gives 2.00.
    const Case Cases[] = {
        {edmExport, cEmfTypeEmfOnly, 11, 1, QSizeF(),
         {"Mode=Export", "EmfType=EmfOnly", "WordVer=Word2007", "ScaleType=Normal, bUseClipRect=1", "SizeRatio=0"}},
        {edmFrame, cEmfTypeEmfPlusOnly, 14, 2, QSizeF(80.0, 20.0),
         {"Mode=Frame", "EmfType=EmfPlus", "WordVer=Word2010", "ScaleType=Word2016, bUseClipRect=1", "SizeRatio=2.00"}},
        {edmSelection, 2, 15, 0, QSizeF(), {"Mode=Selection", "Unkown", "WordVer=Word2013"}},
        {7, 6, 12, 0, QSizeF(), {"Mode=Unkown", "Unkown", "WordVer=12"}},
    };
    for (const Case& C : Cases)
    {
        TrecZvk4ApplicationOptions_General o;
        o.ExportEmf_SetValue_ScaleType(C.ScaleType);
        const QStringList L = Emf_GetDebugInfo(Screen(96.0f, 96.0f, 96.0f, 1.0f, 1.0f, C.Word), o, C.Mode, C.Type,
                                               160.0f, 1.0f, false, TGPRectF(), C.Actual);
        // The number of lines does not depend on the values; an unknown one replaces text but
        // drops no line.
        ASSERT_EQ(L.size(), 11);
        for (const QString& W : C.Wanted)
            EXPECT_TRUE(L.contains(W)) << W.toStdString() << " in " << L.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(PageMetafileTest, ClipRectIsTheFrameInDevicePixelsWhateverTheScale)
{
    // The frame 10,20 30x40 in logical pixels of a ratio-2 screen is 20,40 60x80 on the device.
    const TrecZvkMetafileScreen S = Screen(96.0f, 192.0f, 192.0f, 2.0f, 2.0f);
    // The graphics are set up in pixel units both times, and just the clip call gets the changing
    // flag. With false it must leave the drawing unclipped.
    for (bool bUnitIsPixel : {true, false})
    {
        QImage Image(120, 140, QImage::Format_ARGB32_Premultiplied);
        Image.fill(Qt::transparent);
        {
            // The graphics live in their own block, so that painting on the image has ended before
            // its pixels are read.
            IGPGraphics g(&Image, 96.0f, 96.0f);
            SetupGraphicsWhenExportEmf_New(g, S, false, true);
            SetupClipRectWhenExportEmf(g, S, TGPRectF(10.0f, 20.0f, 30.0f, 40.0f), false, bUnitIsPixel);
            // Setting the clip must leave the millimetre scale as it was, here 192 / 25.4 or about
            // 7.56 dots, since the page is drawn with it afterwards.
            EXPECT_FLOAT_EQ(Emf_GetScale_FromGraphics(g), 192.0f / 25.4f);
            // At that scale 100 mm is about 756 pixels, more than the image, so any pixel left
            // transparent was held back by the clip.
            g.FillRectangle(*IGPBrush::CreateSolid(0xFF000000u), TGPRectF(0.0f, 0.0f, 100.0f, 100.0f));
        }
        const bool bClipped = bUnitIsPixel;
        // The first point lies inside the device frame, which spans 20 to 80 across and 40 to 120
        // down. The other four each lie just outside one edge: left, above, right and below.
        EXPECT_EQ(qAlpha(Image.pixel(50, 70)), 255);
        EXPECT_EQ(qAlpha(Image.pixel(10, 70)), bClipped ? 0 : 255);
        EXPECT_EQ(qAlpha(Image.pixel(50, 30)), bClipped ? 0 : 255);
        EXPECT_EQ(qAlpha(Image.pixel(85, 70)), bClipped ? 0 : 255);
        EXPECT_EQ(qAlpha(Image.pixel(50, 125)), bClipped ? 0 : 255);
    }
}

TEST_F(PageMetafileTest, SvgSizeIsReadFromTheRootElement)
{
    struct Case
    {
        const char* Svg;
        bool bOk;
        float W;
        float H;
    };
    // Both sizes must be there and in millimetres. An XML declaration before the root and a blank
    // before the number are accepted; plain numbers, a lone width, another root element and empty
    // input are refused.
    const Case Cases[] = {
        {"<svg width=\"210.000mm\" height=\"297.000mm\" viewBox=\"0 0 10 10\"/>", true, 210.0f, 297.0f},
        {"<?xml version=\"1.0\"?><svg width=\" 12.5mm\" height=\"7mm\"><g/></svg>", true, 12.5f, 7.0f},
        {"<svg width=\"793\" height=\"1122\"/>", false, 0.0f, 0.0f},
        {"<svg width=\"20mm\"/>", false, 0.0f, 0.0f},
        {"<html width=\"20mm\" height=\"20mm\"/>", false, 0.0f, 0.0f},
        {"", false, 0.0f, 0.0f},
    };
    for (const Case& C : Cases)
    {
        // The start value -1 shows that a refusal writes zeros and does not leave the arguments
        // alone. With a width of 20mm and no height, the width too comes back as 0.
        float w = -1.0f;
        float h = -1.0f;
        EXPECT_EQ(PageSvg_GetSize_mm(QByteArray(C.Svg), w, h), C.bOk) << C.Svg;
        EXPECT_FLOAT_EQ(w, C.W) << C.Svg;
        EXPECT_FLOAT_EQ(h, C.H) << C.Svg;
    }
}

// Page 1 of 欢乐颂 as SVG, rendered by librsvg, against the render tool's page at the same
// resolution; then a frame inside the margins against that part of the page.
TEST_F(PageMetafileTest, PageSvgLooksAsThePrintedPage)
{
    constexpr float Dpi = 200.0f;
    QImage Printed;
    QString Error;
    ASSERT_TRUE(RenderPageToImage(cOdeToJoy, 0, Dpi, Printed, Error)) << Error.toStdString();

    TLaidOutScore Score(cOdeToJoy, Dpi);
    ASSERT_NE(Score.Model(), nullptr);
    // Taken once the score is laid out, so that these are the paper and margins the export itself
    // works with.
    const TrecZvk4DocOptionsParam_Paper Paper = DocOptions_Current().Param_Paper;
    const TrecZvkMetafileScreen S = Screen(96.0f, 96.0f, 96.0f, 1.0f, 1.0f);
    const TrecZvk4ApplicationOptions_General& General = ApplicationOptions_Current().General;

    QByteArray Svg;
    QSizeF Size;
    ASSERT_TRUE(ExportPageToSvgMetafile(*Score.Model(), 0, Paper.GetPaperRect(), S, General, false, Svg, Size));
    // The size comes back in millimetres and equals the frame asked for, whatever the screen.
    EXPECT_FLOAT_EQ(float(Size.width()), Paper.Width);
    EXPECT_FLOAT_EQ(float(Size.height()), Paper.Height);
    float w = 0.0f;
    float h = 0.0f;
    ASSERT_TRUE(PageSvg_GetSize_mm(Svg, w, h));
    // These numbers went through text in the SVG root, hence a small tolerance in place of an
    // exact match.
    EXPECT_NEAR(w, Paper.Width, 0.001f);
    EXPECT_NEAR(h, Paper.Height, 0.001f);

    QImage Page;
    ASSERT_TRUE(RsvgRenderOnWhite(Svg, Dpi, Page, Error)) << Error.toStdString();
    // Two renderers may round the page to a different whole pixel, so one pixel of difference is
    // accepted.
    EXPECT_NEAR(Page.width(), Printed.width(), 1);
    EXPECT_NEAR(Page.height(), Printed.height(), 1);
    // With this variable set to a folder, both images and the SVG are kept there, to look at when
    // the comparison fails.
    if (qEnvironmentVariableIsSet("SOVERSE_SVG_PNG_DIR"))
    {
        const QString Base = qEnvironmentVariable("SOVERSE_SVG_PNG_DIR") + QStringLiteral("/odetojoy_p1");
        Page.save(Base + QStringLiteral("_svg.png"));
        Printed.save(Base + QStringLiteral("_printed.png"));
        QFile Out(Base + QStringLiteral(".svg"));
        if (Out.open(QIODevice::WriteOnly))
            Out.write(Svg);
    }
    const long long Ink = PageImages_InkPixels(Printed);
    // Without this floor two blank pages would agree on their ink, 0 against 0.
    ASSERT_GT(Ink, 1000);
    // The amount of ink may differ by a tenth: 50000 printed pixels accept 45000 to 55000. The
    // next check is the one that sees marks in the wrong place.
    EXPECT_NEAR(double(PageImages_InkPixels(Page)), double(Ink), 0.10 * double(Ink));
    EXPECT_LT(double(PageImages_DifferentPixels(Page, Printed)), 0.03 * double(PageImages_InkPixels(Printed, 4)));

    // The layout frame, with the clip: the picture is that part of the page and nothing more.
    const TGPRectF Layout = Paper.GetLayoutRect();
    ASSERT_TRUE(ExportPageToSvgMetafile(*Score.Model(), 0, Layout, S, General, true, Svg, Size));
    EXPECT_FLOAT_EQ(float(Size.width()), Layout.Width);
    EXPECT_FLOAT_EQ(float(Size.height()), Layout.Height);
    QImage Framed;
    ASSERT_TRUE(RsvgRenderOnWhite(Svg, Dpi, Framed, Error)) << Error.toStdString();
    // Millimetres become pixels by 200 / 25.4, so a margin of 20 mm starts at pixel 157. Width and
    // height come from the rendered frame, which gives both images the same size for the
    // comparison.
    const QRect Part(int(std::lround(Layout.X * Dpi / 25.4f)), int(std::lround(Layout.Y * Dpi / 25.4f)), Framed.width(),
                     Framed.height());
    const QImage PrintedPart = Printed.copy(Part);
    EXPECT_LT(double(PageImages_DifferentPixels(Framed, PrintedPart)),
              0.03 * double(PageImages_InkPixels(PrintedPart, 4)));
}

TEST_F(PageMetafileTest, BackgroundFollowsTheFillOption)
{
    TLaidOutScore Score(cOdeToJoy, 96.0f);
    ASSERT_NE(Score.Model(), nullptr);
    // Yellow is a colour the plain drawing cannot produce by itself, so one pixel tells whether
    // the background was filled. The fixture's reset takes the colour back.
    ApplicationOptions_Current().Page.Color.NonHighlightedMode_SetColor_BackGnd(0xFFFFFF00u);
    const TrecZvk4DocOptionsParam_Paper Paper = DocOptions_Current().Param_Paper;
    struct Case
    {
        int FillBkGnd;
        QColor Corner;
    };
    // Filled unless the option asks for the plain drawing.
    const Case Cases[] = {{0, QColor(Qt::yellow)}, {1, QColor(Qt::white)}, {2, QColor(Qt::yellow)}};
    for (const Case& C : Cases)
    {
        // The fill option is set on a copy that goes in as an argument; the shared options keep
        // theirs.
        TrecZvk4ApplicationOptions_General General = ApplicationOptions_Current().General;
        General.ExportEmf_SetValue_FillBkGnd(C.FillBkGnd);
        QByteArray Svg;
        QSizeF Size;
        ASSERT_TRUE(ExportPageToSvgMetafile(*Score.Model(), 0, Paper.GetPaperRect(),
                                            Screen(96.0f, 96.0f, 96.0f, 1.0f, 1.0f), General, false, Svg, Size));
        QImage Page;
        QString Error;
        ASSERT_TRUE(RsvgRenderOnWhite(Svg, 96.0f, Page, Error)) << Error.toStdString();
        // At 96 dots per inch this pixel is about 0.8 mm from the paper's corner, where there is
        // background and no music.
        EXPECT_EQ(QColor(Page.pixel(3, 3)), C.Corner) << C.FillBkGnd;
    }
}

TEST_F(PageMetafileTest, DrawingLeavesHighlightAndMarksAsTheyWere)
{
    TLaidOutScore Score(cOdeToJoy, 96.0f);
    TZvk4SimpleBuffer* M = Score.Model();
    ASSERT_NE(M, nullptr);
    const int Note = M->Basic_GetFirstNoteFrom(0);
    ASSERT_GE(Note, 0);
    // The highlight and the visible marks are switched on first, because an export that cleared
    // them could not be noticed if they were already off.
    M->Highlight_SetToBasic(Note);
    TrecZvk4References_AuxInfo& Aux = References_Current().AuxInfo;
    Aux.SetVisibleToAll();
    // The target the document options draw to, and its nesting depth, are shared state too. An
    // export that redirects them must put both back, or later drawing would go to the wrong place.
    IGPGraphics* Dest = DocOptions_GetDestGraphics();
    const int Depth = DocOptions_GetDestGraphicsDepth();

    const TrecZvk4DocOptionsParam_Paper Paper = DocOptions_Current().Param_Paper;
    QByteArray Svg;
    QSizeF Size;
    ASSERT_TRUE(ExportPageToSvgMetafile(*M, 0, Paper.GetPaperRect(), Screen(96.0f, 96.0f, 96.0f, 1.0f, 1.0f),
                                        ApplicationOptions_Current().General, false, Svg, Size));
    EXPECT_EQ(M->Highlight_GetBasicIndex(), Note);
    EXPECT_TRUE(M->Basic_GetSymbol(Note)->Highlighted());
    EXPECT_TRUE(Aux.BarNumber_bDraw);
    EXPECT_TRUE(Aux.LineNumber_bDraw);
    EXPECT_EQ(DocOptions_GetDestGraphics(), Dest);
    EXPECT_EQ(DocOptions_GetDestGraphicsDepth(), Depth);
    // The fixture resets the application options alone, so the marks are put back here.
    Aux.SetVisibleToDefault();

    // A page or frame that is not there gives nothing.
    const TGPRectF PaperRect = Paper.GetPaperRect();
    // One page before the first, one past the last since indexes start at 0, and a valid page with
    // a frame of no width.
    const std::pair<int, TGPRectF> Bad[] = {{-1, PaperRect},
                                            {M->GetPagesCount(), PaperRect},
                                            {0, TGPRectF(10.0f, 10.0f, 0.0f, 20.0f)}};
    for (const auto& [PageIndex, Frame] : Bad)
    {
        EXPECT_FALSE(ExportPageToSvgMetafile(*M, PageIndex, Frame, Screen(96.0f, 96.0f, 96.0f, 1.0f, 1.0f),
                                             ApplicationOptions_Current().General, false, Svg, Size));
        // The buffer still holds the good page from above when the first bad case runs, so empty
        // means the export cleared it.
        EXPECT_TRUE(Svg.isEmpty());
    }
}
