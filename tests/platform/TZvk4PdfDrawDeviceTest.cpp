/*
 * Tests the device that takes drawing in millimetres and passes it to a PDF page in points. A
 * recording page stands in for the real one where the exact calls, their order and their numbers
 * matter. Other tests let the device draw into a real document, write it uncompressed and search
 * the bytes for PDF operators. The last ones draw one scene twice, through the device and as paths
 * already moved into points, to show that sharing a repeated glyph shrinks the file without
 * changing the picture.
 */
#include "platform/IGPGraphicsPath.h"
#include "platform/TZvk4PdfDrawDevice.h"
#include "platform/TZvkPdfDocument.h"
#include "platform/TZvkPdfPage.h"
#include "tests/support/PopplerPage.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// Expected values are written as millimetres times this factor: 12 mm is about 34.0 points.
constexpr float k = cPdfPointsPerMM;

PGPGraphicsPath RectPath(float X, float Y, float W, float H)
{
    PGPGraphicsPath p = IGPGraphicsPath::Create();
    p->AddRectangle(TGPRectF(X, Y, W, H));
    return p;
}

// Records what reaches the page, in points.
class TRecordingPage : public IZvk4PdfPage
{
public:
    // One call on the page. Members left out of the braces keep their zeros, so a fill shows pen
    // width 0 and a save an empty rectangle. Bounds are copied at the time of the call, so no
    // reference to the caller's path is kept.
    struct TItem
    {
        std::string Op;
        TGPRectF Bounds;
        TGPColor Color = 0;
        float PenWidth = 0, Dash = 0, Gap = 0;
    };
    void FillPath(const IGPGraphicsPath& APath, TGPColor AColor) override
    {
        Items.push_back({"fill", APath.GetBounds(), AColor});
    }
    void StrokePath(const IGPGraphicsPath& APath, TGPColor AColor, float APenWidth, float ADash, float AGap) override
    {
        Items.push_back({"stroke", APath.GetBounds(), AColor, APenWidth, ADash, AGap});
    }
    bool ShowImage(const QImage&, const TGPRectF& ARect, TGPColor ABackColor) override
    {
        Items.push_back({"image", ARect, ABackColor});
        return true;
    }
    void SaveState() override { Items.push_back({"save", {}}); }
    void RestoreState() override { Items.push_back({"restore", {}}); }
    void ClipPath(const IGPGraphicsPath& APath) override { Items.push_back({"clip", APath.GetBounds()}); }
    bool UsesCMYKForPureBlack() const override { return bCMYK; }

    // Answer given to the device when it asks how pure black is to be written; off unless a test
    // sets it.
    bool bCMYK = false;
    std::vector<TItem> Items;
};

void ExpectRect(const TGPRectF& R, float X, float Y, float W, float H)
{
    // The coordinates are floats that went through a matrix, so they are compared to a thousandth
    // of a point and not for equality.
    EXPECT_NEAR(R.X, X, 1e-3);
    EXPECT_NEAR(R.Y, Y, 1e-3);
    EXPECT_NEAR(R.Width, W, 1e-3);
    EXPECT_NEAR(R.Height, H, 1e-3);
}

TEST(TZvk4PdfDrawDeviceTest, MillimetresBecomePointsThroughTheTransform)
{
    TRecordingPage page;
    TZvk4PdfDrawDevice d(&page, 0xFFFFEEDDu);
    d.Save();
    d.Translate(10, 20);
    d.Scale(2, 2);
    // The corner goes from (1, 1) to 2 * 1 + 10 = 12 and 2 * 1 + 20 = 22 mm, the side from 5 to 10
    // mm: the scale set after the offset does not touch the offset.
    d.FillPath(RectPath(1, 1, 5, 5), 0xFFFF0000u);
    // The pen of 0.5 mm doubles to 1.0 mm, and the dash of 4 and gap of 2 pens become 4 and 2 mm.
    d.StrokePath(RectPath(0, 0, 1, 1), 0xFF00FF00u, TrecZvk4DrawPen::Dashed(0.5f, 4.0f, 2.0f));
    d.Restore();
    d.StrokePath(RectPath(0, 0, 1, 1), aclBlack, TrecZvk4DrawPen::Solid(0.5f));
    d.DrawImage(QImage(4, 4, QImage::Format_ARGB32), TGPRectF(10, 20, 30, 40));
    // Nothing for a missing or empty path.
    d.FillPath(nullptr, aclBlack);
    d.FillPath(IGPGraphicsPath::Create(), aclBlack);

    // One fill, two strokes and one image. Save and Restore without a clip reach the page with no
    // call at all, and the two path calls before this add nothing.
    ASSERT_EQ(page.Items.size(), 4u);
    EXPECT_EQ(page.Items[0].Op, "fill");
    EXPECT_EQ(page.Items[0].Color, 0xFFFF0000u);
    ExpectRect(page.Items[0].Bounds, 12 * k, 22 * k, 10 * k, 10 * k);
    // The pen grows with the scale; dash and gap are multiples of the pen.
    EXPECT_EQ(page.Items[1].Op, "stroke");
    EXPECT_NEAR(page.Items[1].PenWidth, 1.0f * k, 1e-4);
    EXPECT_NEAR(page.Items[1].Dash, 4.0f * k, 1e-4);
    EXPECT_NEAR(page.Items[1].Gap, 2.0f * k, 1e-4);
    // After Restore: no transform but the page's, a solid pen.
    ExpectRect(page.Items[2].Bounds, 0, 0, k, k);
    EXPECT_NEAR(page.Items[2].PenWidth, 0.5f * k, 1e-4);
    EXPECT_EQ(page.Items[2].Dash, 0.0f);
    EXPECT_EQ(page.Items[2].Gap, 0.0f);
    // Bitmaps flattened onto the background colour the device was given.
    EXPECT_EQ(page.Items[3].Op, "image");
    EXPECT_EQ(page.Items[3].Color, 0xFFFFEEDDu);
    ExpectRect(page.Items[3].Bounds, 10 * k, 20 * k, 30 * k, 40 * k);

    // Callers have to draw the bars themselves when this returns false.
    EXPECT_FALSE(d.FillBarsSnapped({TGPRectF(0, 0, 1, 1)}, {aclBlack}));
    EXPECT_FALSE(d.Traits().bEditMarks);
    EXPECT_TRUE(d.Traits().bWaterMarkFirst);
}

TEST(TZvk4PdfDrawDeviceTest, AClipLastsUntilTheRestoreOfItsSave)
{
    TRecordingPage page;
    TZvk4PdfDrawDevice d(&page);
    d.Save();
    d.Translate(5, 5);
    d.Clip(RectPath(0, 0, 10, 10));
    d.FillPath(RectPath(0, 0, 20, 20), aclBlack);
    d.Save(); // no clip of its own: its Restore leaves the page state alone
    d.Restore();
    d.Restore();
    d.Restore(); // unpaired: nothing
    std::vector<std::string> ops;
    for (const auto& I : page.Items)
        ops.push_back(I.Op);
    // The page's own state is saved when a clip is set and restored with the Save that the clip
    // belongs to. Saving at each Save would put a second pair into this list, and the unpaired
    // Restore would add a restore without its save.
    EXPECT_EQ(ops, (std::vector<std::string>{"save", "clip", "fill", "restore"}));
    // The clip path goes through the same transform as a fill: its corner at 0 lands at 5 mm.
    ExpectRect(page.Items[1].Bounds, 5 * k, 5 * k, 10 * k, 10 * k);
}

TEST(TZvk4PdfDrawDeviceTest, WithoutAPageNothingIsDrawn)
{
    // A device may be made with a null page; each call here has to return without using it, and
    // black is then reported as not CMYK.
    TZvk4PdfDrawDevice d(nullptr);
    d.Save();
    d.Clip(RectPath(0, 0, 1, 1));
    d.FillPath(RectPath(0, 0, 1, 1), aclBlack);
    d.StrokePath(RectPath(0, 0, 1, 1), aclBlack, TrecZvk4DrawPen::Solid(1));
    d.DrawImage(QImage(2, 2, QImage::Format_RGB32), TGPRectF(0, 0, 1, 1));
    d.Restore();
    EXPECT_FALSE(d.DeviceColor(aclBlack).bCMYK);
}

QByteArray ReadAll(const QString& AFileName)
{
    QFile f(AFileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The uncompressed one-page document the device draws, as bytes.
template <typename F>
QByteArray ContentOf(const QString& AFileName, bool bCMYK, F ADraw)
{
    TZvkPdfDocument doc;
    // Name, compression and the black option are set before the document begins. Without
    // compression the page operators stand in the file as plain text, which is what lets the tests
    // search for them.
    doc.SetFileName(AFileName);
    doc.SetCompression(false);
    doc.SetUseCMYKForPureBlack(bCMYK);
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns bytes.
    EXPECT_TRUE(doc.BeginDoc());
    EXPECT_TRUE(doc.CurrentPage()->SetWidth(595.0f) && doc.CurrentPage()->SetHeight(842.0f));
    TZvk4PdfDrawDevice d(doc.CurrentPage());
    ADraw(d, doc);
    EXPECT_TRUE(doc.EndDoc());
    // The file is read after EndDoc, which is the call that writes it.
    return ReadAll(AFileName);
}

TEST(TZvk4PdfDrawDeviceTest, OnARealPagePureBlackIsCMYKWhenTheDocumentSaysSo)
{
    for (const bool bCMYK : {false, true})
    {
        SCOPED_TRACE(bCMYK);
        QTemporaryDir dir;
        const QByteArray bytes = ContentOf(dir.filePath("c.pdf"), bCMYK, [&](TZvk4PdfDrawDevice& d, TZvkPdfDocument&) {
            EXPECT_EQ(d.DeviceColor(aclBlack).bCMYK, bCMYK);
            // Alpha does not count when black is recognised, but a colour one step away from black
            // is not pure black.
            EXPECT_EQ(d.DeviceColor(0x80000000u).bCMYK, bCMYK);
            EXPECT_FALSE(d.DeviceColor(0xFF010101u).bCMYK);
            d.FillPath(RectPath(10, 10, 20, 20), aclBlack);
        });
        // Each pass checks both operators, so black must be written in the one colour space and
        // must not turn up in the other.
        EXPECT_EQ(bytes.contains("0 0 0 1 k\n"), bCMYK);
        EXPECT_EQ(bytes.contains("0 0 0 rg\n"), !bCMYK);
    }
}

TEST(TZvk4PdfDrawDeviceTest, OnARealPageClipsAndImagesBecomePdfOperators)
{
    QTemporaryDir dir;
    bool bImageAdded = false;
    const QByteArray bytes = ContentOf(dir.filePath("o.pdf"), false, [&](TZvk4PdfDrawDevice& d, TZvkPdfDocument& doc) {
        d.Save();
        d.Clip(RectPath(10, 10, 50, 50));
        d.FillPath(RectPath(0, 0, 100, 100), 0xFFFF0000u);
        d.Restore();
        QImage img(8, 8, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        d.DrawImage(img, TGPRectF(10, 10, 20, 20));
        // Asked inside the callback because the document is gone once ContentOf returns.
        bImageAdded = doc.GetImage(0) != nullptr;
    });
    EXPECT_TRUE(bImageAdded);
    EXPECT_TRUE(bytes.contains("q\n"));
    // In PDF, W makes the current path the clip and n ends that path without painting it; q and Q
    // around them limit the clip to the saved state.
    EXPECT_TRUE(bytes.contains("W\nn\n"));
    EXPECT_TRUE(bytes.contains("Q\n"));
    EXPECT_TRUE(bytes.contains(" Do\n"));
}

// A note-head-like glyph in its own millimetres: an ellipse with a square hole.
PGPGraphicsPath GlyphPath()
{
    PGPGraphicsPath p = IGPGraphicsPath::Create();
    p->AddEllipse(TGPRectF(0, 0, 3.0f, 2.2f));
    // Under the nonzero winding rule an inner figure leaves a hole only if it runs against the
    // outer one. The points go down the left side, then right and back up, so changing their order
    // can close the hole.
    p->AddPolygon({TGPPointF(1.0f, 0.8f), TGPPointF(1.0f, 1.4f), TGPPointF(2.0f, 1.4f), TGPPointF(2.0f, 0.8f)});
    return p;
}

struct TGlyphScene
{
    int Pages = 2;
    int PerPage = 25;
    // Five glyphs to a row, from integer division: glyph 7 is in column 2 of row 1, at 12 + 14.6 =
    // 26.6 and 15 + 9.1 = 24.1 mm. The page index moves page 1 by 1 mm, so the placements of the
    // two pages differ.
    TGPPointF Place(int APage, int I) const { return TGPPointF(12.0f + 7.3f * (I % 5) + APage, 15.0f + 9.1f * (I / 5)); }
    // Glyphs 0, 3, 6 and so on up to 24 are red, which makes nine red and sixteen black on each
    // page.
    TGPColor Color(int I) const { return I % 3 == 0 ? 0xFFD00000u : aclBlack; }
};

// The scene of a glyph placed many times and a bar twice on every page, and a larger ellipse once:
// through the device (bDirect false) or as the page took paths before, moved into points and
// filled where they are (bDirect true).
bool WriteGlyphScene(const QString& AFileName, bool bCompressed, bool bDirect)
{
    const TGlyphScene s;
    const PGPGraphicsPath Glyph = GlyphPath();
    PGPGraphicsPath Once = IGPGraphicsPath::Create();
    Once->AddEllipse(TGPRectF(0, 0, 20.0f, 6.0f));
    const PGPGraphicsPath Bar = RectPath(0, 0, 30.0f, 0.8f);
    TZvkPdfDocument doc;
    doc.SetFileName(AFileName);
    doc.SetCompression(bCompressed);
    if (!doc.BeginDoc())
        return false;
    for (int pg = 0; pg < s.Pages; ++pg)
    {
        // Beginning the document already made the first page, so AddPage is called just for the
        // later ones.
        TZvkPdfPage* page = pg == 0 ? doc.CurrentPage() : doc.AddPage();
        if (!page || !page->SetWidth(298.0f) || !page->SetHeight(421.0f))
            return false;
        // Each page gets its own device, so a glyph shared across pages has to be remembered
        // somewhere that outlives one device.
        TZvk4PdfDrawDevice d(page);
        auto Draw = [&](const PGPGraphicsPath& APath, const TGPPointF& At, TGPColor AColor) {
            if (!bDirect)
            {
                d.Save();
                d.Translate(At.X, At.Y);
                d.FillPath(APath, AColor);
                d.Restore();
                return;
            }
            IGPMatrix m;
            // The translation is given second but acts on the points first, so the path is moved
            // in millimetres and then turned into points: 12 mm ends at about 34.0. Swapping the
            // two calls would move it by 12 points instead.
            m.Scale(k, k);
            m.Translate(At.X, At.Y);
            // Transform changes the path in place, and the same glyph is used for the next
            // placement, so a copy is moved.
            PGPGraphicsPath p = APath->Clone();
            p->Transform(m);
            page->FillPath(*p, AColor);
        };
        for (int i = 0; i < s.PerPage; ++i)
            Draw(Glyph, s.Place(pg, i), s.Color(i));
        if (pg == 0)
            Draw(Once, TGPPointF(20.0f, 80.0f), 0xFF0000C0u);
        Draw(Bar, TGPPointF(20.0f, 95.0f), aclBlack);
        Draw(Bar, TGPPointF(20.0f, 98.0f), aclBlack);
    }
    return doc.EndDoc();
}

TEST(TZvk4PdfDrawDeviceTest, AGlyphPlacedManyTimesIsWrittenOnceAndPlacedInItsColour)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("glyphs.pdf");
    // Uncompressed, because the counts below are taken from the operators in the raw bytes.
    ASSERT_TRUE(WriteGlyphScene(name, false, false));
    const QByteArray bytes = ReadAll(name);
    const TGlyphScene s;
    // One form for the glyph, placed 50 times across both pages; the ellipse drawn once and the
    // bars (too small to share) stay where they are drawn.
    EXPECT_EQ(bytes.count("/Subtype /Form"), 1);
    EXPECT_EQ(bytes.count(" Do"), s.Pages * s.PerPage);
    // Four curves of the glyph in its form, four of the single ellipse.
    EXPECT_EQ(bytes.count(" c\n"), 4 + 4);
    // Closed figures filled: the glyph's once, the ellipse, and both bars on each page.
    EXPECT_EQ(bytes.count("h\nf\n"), 1 + 1 + 2 * s.Pages);
    // The form leaves the colour to the page: both colours are set on the page, none in the form.
    const qsizetype Form = bytes.indexOf("/Subtype /Form");
    // The content is cut out between the first stream keyword after the form's dictionary entry
    // and the matching endstream.
    const qsizetype FormStream = bytes.indexOf("stream", Form);
    const QByteArray FormContent = bytes.mid(FormStream, bytes.indexOf("endstream", FormStream) - FormStream);
    EXPECT_FALSE(FormContent.contains("rg") || FormContent.contains(" k\n"));
    // The red part is 0xD0, and 208 / 255 is 0.81569 to five places.
    EXPECT_TRUE(bytes.contains("0.81569 0 0 rg\n"));
    EXPECT_TRUE(bytes.contains("0 0 0 rg\n"));
}

// The largest grey-level difference of two renderings and the pixels that differ by more than
// a quarter of the range.
struct TImageDifference
{
    int Max = 0;
    long long Large = 0;
};

TImageDifference Difference(const QImage& A, const QImage& B)
{
    TImageDifference r;
    const QImage a = A.convertToFormat(QImage::Format_Grayscale8);
    const QImage b = B.convertToFormat(QImage::Format_Grayscale8);
    // Just the area common to both images is compared, so a difference in size goes unnoticed here
    // and the caller has to check it.
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
        {
            // Grayscale8 has one byte per pixel. The values are widened to int first so that the
            // difference can be negative before abs.
            const int d = std::abs(int(a.constScanLine(y)[x]) - int(b.constScanLine(y)[x]));
            r.Max = std::max(r.Max, d);
            // Adds 1 when the difference is 65 or more; small differences from antialiasing at
            // glyph edges stay out of the count.
            r.Large += d > 64;
        }
    return r;
}

// Counts the pixels in the darker half of the grey range, to tell a drawn page from an empty one.
long long DarkPixels(const QImage& A)
{
    const QImage a = A.convertToFormat(QImage::Format_Grayscale8);
    long long n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.constScanLine(y)[x] < 128;
    return n;
}

TEST(TZvk4PdfDrawDeviceTest, PlacedGlyphsRenderAsThePathsFilledWhereTheyAre)
{
    QTemporaryDir dir;
    const QString placed = dir.filePath("placed.pdf");
    const QString direct = dir.filePath("direct.pdf");
    ASSERT_TRUE(WriteGlyphScene(placed, true, false));
    ASSERT_TRUE(WriteGlyphScene(direct, true, true));
    // Compressed files are compared, so the sharing must save more than compression already gains
    // on the repeated paths.
    ASSERT_LT(QFileInfo(placed).size(), QFileInfo(direct).size());
    for (int pg = 0; pg < 2; ++pg)
    {
        SCOPED_TRACE(pg);
        QImage a, b;
        QString error;
        ASSERT_TRUE(PopplerRenderPage(placed, pg, 150, a, error)) << error.toStdString();
        ASSERT_TRUE(PopplerRenderPage(direct, pg, 150, b, error)) << error.toStdString();
        ASSERT_EQ(a.size(), b.size());
        // Two blank pages would also be equal, so the reference must hold a fair amount of ink
        // before the comparison means something.
        ASSERT_GT(DarkPixels(b), 2000);
        const TImageDifference dp = Difference(a, b);
        EXPECT_EQ(dp.Large, 0) << "max " << dp.Max;

        // The same comparison in a second renderer, at two pixels per point, so the result does
        // not rest on how one of them paints forms.
        QPdfDocument pa, pb;
        ASSERT_EQ(pa.load(placed), QPdfDocument::Error::None);
        ASSERT_EQ(pb.load(direct), QPdfDocument::Error::None);
        const QSize px(298 * 2, 421 * 2);
        const TImageDifference dq = Difference(pa.render(pg, px), pb.render(pg, px));
        EXPECT_EQ(dq.Large, 0) << "max " << dq.Max;
    }
}

} // namespace
