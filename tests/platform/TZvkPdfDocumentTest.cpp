/*
 * Tests the PDF document and its pages by writing real files and reading them back, in two ways.
 * Rendered pages are checked pixel by pixel for position, colour, fill rule and transparency;
 * uncompressed files are searched for the PDF operators that the drawing calls should produce. A
 * document is used in a fixed order: name and options, begin, draw on its pages, end, which writes
 * the file and reports success. The remaining tests cover saves that fail, where an existing file
 * must survive, and page sizes that are refused.
 */
#include "platform/IGPGraphicsPath.h"
#include "platform/TZvkPdfDocument.h"
#include "platform/TZvkPdfPage.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace
{

// A4 in whole points, 210 by 297 mm at 72 points to the inch.
constexpr float cA4W = 595.0f;
constexpr float cA4H = 842.0f;

QByteArray ReadAll(const QString& AFileName)
{
    QFile f(AFileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteAll(const QString& AFileName, const QByteArray& AData)
{
    QFile f(AFileName);
    // The size is compared because write returns -1 or a smaller count on failure. The file is
    // closed when f goes out of scope, so a caller can read it straight after.
    return f.open(QIODevice::WriteOnly) && f.write(AData) == AData.size();
}

// Page rendered at one pixel per point over white.
QImage RenderPage(QPdfDocument& APdf, int APage)
{
    // The pixel size follows the page, so a position in points is also the pixel position, with y
    // running down. Painting over a white image gives unpainted areas a known colour for IsWhite.
    const QSizeF pt = APdf.pagePointSize(APage);
    const QSize px(qRound(pt.width()), qRound(pt.height()));
    QImage page(px, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    p.drawImage(0, 0, APdf.render(APage, px));
    return page;
}

bool IsWhite(const QImage& AImage, int X, int Y)
{
    const QColor c = AImage.pixelColor(X, Y);
    // Leaves some room below 255 for rendering, but a thin or pale trace of ink already fails.
    return c.red() > 240 && c.green() > 240 && c.blue() > 240;
}

bool IsNear(const QImage& AImage, int X, int Y, QColor AExpected)
{
    const QColor c = AImage.pixelColor(X, Y);
    // Each channel may be off by less than 40, which allows for antialiasing and colour conversion
    // yet keeps the test colours apart.
    return qAbs(c.red() - AExpected.red()) < 40 && qAbs(c.green() - AExpected.green()) < 40 &&
           qAbs(c.blue() - AExpected.blue()) < 40;
}

PGPGraphicsPath RectPath(float X, float Y, float W, float H)
{
    PGPGraphicsPath p = IGPGraphicsPath::Create();
    p->AddRectangle(TGPRectF(X, Y, W, H));
    return p;
}

// Returns nothing because ASSERT needs a void function. A failure here ends just this helper; the
// calling test goes on.
void SetA4(TZvkPdfPage* APage)
{
    ASSERT_TRUE(APage->SetWidth(cA4W));
    ASSERT_TRUE(APage->SetHeight(cA4H));
}

// The uncompressed one-page document the draw callback makes, as bytes.
template <typename F>
QByteArray ContentOf(const QString& AFileName, bool bCMYK, F ADraw)
{
    TZvkPdfDocument doc;
    doc.SetFileName(AFileName);
    // Without compression the operators can be found as text in the bytes.
    doc.SetCompression(false);
    doc.SetUseCMYKForPureBlack(bCMYK);
    EXPECT_TRUE(doc.BeginDoc());
    SetA4(doc.CurrentPage());
    ADraw(*doc.CurrentPage());
    EXPECT_TRUE(doc.EndDoc());
    // EndDoc writes the file, so it is read after that call.
    return ReadAll(AFileName);
}

TEST(TZvkPdfDocumentTest, TwoA4PagesWithShapesAndImageReadBack)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("score.pdf");
    TZvkPdfDocument doc;
    doc.SetFileName(name);
    ASSERT_TRUE(doc.BeginDoc());
    ASSERT_EQ(doc.GetPageCount(), 1);

    TZvkPdfPage* p0 = doc.CurrentPage();
    SetA4(p0);
    p0->FillPath(*RectPath(100, 100, 200, 100), 0xFFFF0000u);
    PGPGraphicsPath line = IGPGraphicsPath::Create();
    line->AddLine(TGPPointF(100, 400), TGPPointF(500, 400));
    // The pen of 6 points covers y from 397 to 403, so 406 is checked as white further down.
    p0->StrokePath(*line, aclBlack, 6.0f, 0.0f, 0.0f);

    TZvkPdfPage* p1 = doc.AddPage();
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(doc.GetCurrentPageIndex(), 1);
    SetA4(p1);
    QImage blue(40, 40, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 255));
    const int img = doc.AddImage(blue);
    ASSERT_GE(img, 0);
    // The square covers x 300 to 400 and y 500 to 600; the checks at 490 and 610 lie just above
    // and below it.
    EXPECT_TRUE(p1->ShowImage(img, 300, 500, 100, 100));
    PGPGraphicsPath ellipse = IGPGraphicsPath::Create();
    ellipse->AddEllipse(TGPRectF(50, 50, 200, 100));
    p1->StrokePath(*ellipse, 0xFF00A000u, 4.0f, 0.0f, 0.0f);
    ASSERT_TRUE(doc.EndDoc());
    EXPECT_FALSE(doc.Printing());

    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(name), QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), 2);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_NEAR(pdf.pagePointSize(i).width(), cA4W, 0.01);
        EXPECT_NEAR(pdf.pagePointSize(i).height(), cA4H, 0.01);
    }

    const QImage r0 = RenderPage(pdf, 0);
    EXPECT_TRUE(IsNear(r0, 200, 150, QColor(255, 0, 0)));
    // y runs down from the top edge.
    EXPECT_TRUE(IsWhite(r0, 200, int(cA4H) - 150));
    EXPECT_TRUE(IsNear(r0, 300, 400, Qt::black));
    EXPECT_TRUE(IsWhite(r0, 300, 406));
    EXPECT_TRUE(IsWhite(r0, 50, 50));

    const QImage r1 = RenderPage(pdf, 1);
    EXPECT_TRUE(IsNear(r1, 350, 550, QColor(0, 0, 255)));
    EXPECT_TRUE(IsWhite(r1, 350, 490));
    EXPECT_TRUE(IsWhite(r1, 350, 610));
    EXPECT_TRUE(IsNear(r1, 150, 50, QColor(0, 160, 0)));  // top of the ellipse
    EXPECT_TRUE(IsWhite(r1, 150, 100));                   // its unfilled inside
    // On page 0 this point is inside the red rectangle; here it lies a few points outside the
    // ellipse's outline.
    EXPECT_TRUE(IsWhite(r1, 200, 150));                   // page 0's red is not here
}

TEST(TZvkPdfDocumentTest, FillRulesDecideTheHoleOfARing)
{
    // Two squares of one direction: a hole under the even-odd rule, none under nonzero winding.
    struct Case
    {
        const char* name;
        int how;  // 0 Fill, 1 EoFill, 2 FillPath
        bool innerInked;
    };
    const Case cases[] = {{"Fill", 0, true}, {"EoFill", 1, false}, {"FillPath", 2, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString name = dir.filePath("ring.pdf");
        // The path itself asks for the alternate rule, yet FillPath is expected to ink the middle:
        // the page's fill call decides the rule, not the path's mode. In the middle both squares
        // count, so the winding number is 2, which is nonzero and therefore inked, but even and
        // therefore a hole for EoFill.
        PGPGraphicsPath ring = IGPGraphicsPath::Create(FillModeAlternate);
        ring->AddRectangle(TGPRectF(100, 100, 300, 300));
        ring->AddRectangle(TGPRectF(200, 200, 100, 100));
        TZvkPdfDocument doc;
        doc.SetFileName(name);
        ASSERT_TRUE(doc.BeginDoc());
        TZvkPdfPage* page = doc.CurrentPage();
        SetA4(page);
        if (c.how == 2)
            page->FillPath(*ring, aclBlack);
        else
        {
            // The colour is set before the path is added, since PDF allows no colour operator
            // between building a path and painting it.
            page->SetColor(aclBlack);
            ASSERT_TRUE(page->AddPath(*ring));
            c.how == 0 ? page->Fill() : page->EoFill();
        }
        ASSERT_TRUE(doc.EndDoc());

        QPdfDocument pdf;
        ASSERT_EQ(pdf.load(name), QPdfDocument::Error::None);
        const QImage r = RenderPage(pdf, 0);
        EXPECT_TRUE(IsNear(r, 150, 250, Qt::black));
        // (250, 250) lies in the inner square, (150, 250) between the squares and (450, 250)
        // outside both.
        EXPECT_EQ(!IsWhite(r, 250, 250), c.innerInked);
        EXPECT_TRUE(IsWhite(r, 450, 250));
    }
}

TEST(TZvkPdfDocumentTest, PureBlackUsesTheCMYKOperatorOnlyWhenAsked)
{
    struct Case
    {
        const char* name;
        bool cmyk;
        TGPColor color;
        // Lower-case operators set the fill colour and upper-case ones the stroke colour, so the
        // expected text shows that FillPath sets both, one right after the other.
        const char* expected;
        const char* absent;
    };
    const Case cases[] = {
        {"black as CMYK", true, aclBlack, "0 0 0 1 k\n0 0 0 1 K\n", " rg\n"},
        {"half-transparent black as CMYK", true, 0x80000000u, "0 0 0 1 k\n0 0 0 1 K\n", " rg\n"},
        {"dark grey stays RGB", true, 0xFF010101u, " rg\n", " k\n"},
        {"black as RGB without the option", false, aclBlack, "0 0 0 rg\n0 0 0 RG\n", " k\n"},
        {"red as RGB", false, 0xFFFF0000u, "1 0 0 rg\n1 0 0 RG\n", " k\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QByteArray bytes = ContentOf(dir.filePath("c.pdf"), c.cmyk, [&](TZvkPdfPage& page) {
            page.FillPath(*RectPath(10, 10, 50, 50), c.color);
        });
        EXPECT_TRUE(bytes.contains(c.expected));
        EXPECT_FALSE(bytes.contains(c.absent));
    }
}

TEST(TZvkPdfDocumentTest, PathsAndStrokesBecomePdfOperators)
{
    QTemporaryDir dir;
    const QByteArray bytes = ContentOf(dir.filePath("ops.pdf"), false, [](TZvkPdfPage& page) {
        // A closed rectangle: one move, three lines and a close, then the winding fill.
        page.FillPath(*RectPath(100, 100, 200, 100), aclBlack);
        PGPGraphicsPath curve = IGPGraphicsPath::Create();
        curve->AddBezier(TGPPointF(10, 20), TGPPointF(30, 40), TGPPointF(50, 60), TGPPointF(70, 80));
        // Dash and gap are written as whole numbers: 4.4 becomes 4 and 2.6 becomes 3.
        page.StrokePath(*curve, aclBlack, 2.5f, 4.4f, 2.6f);
        PGPGraphicsPath line = IGPGraphicsPath::Create();
        line->AddLine(TGPPointF(0, 0), TGPPointF(10, 0));
        page.StrokePath(*line, aclBlack, 1.0f, 0.0f, 3.0f);  // no dash: solid
        // 0.3 would round to 0, so the dash is raised to 1 and the line stays dashed; a dash of
        // exactly 0 means solid, whatever the gap.
        page.StrokePath(*line, aclBlack, 1.0f, 0.3f, 2.0f);  // a dash shorter than a point
        page.SetLineJoin(LineJoinRound);
        page.SetLineCap(LineCapSquare);
    });
    // On a page 842 points high, y 100 becomes 842 - 100 = 742 and y 200 becomes 642. The bezier
    // below is turned over in the same way, 20 to 822 and 80 to 762.
    EXPECT_TRUE(bytes.contains("100 742 m\n300 742 l\n300 642 l\n100 642 l\nh\nf\n"));
    EXPECT_TRUE(bytes.contains("2.5 w\n[4 3 ] 0 d\n10 822 m\n30 802 50 782 70 762 c\nS\n"));
    EXPECT_TRUE(bytes.contains("1 w\n[] 0 d\n0 842 m\n10 842 l\nS\n"));
    EXPECT_TRUE(bytes.contains("[1 2 ] 0 d\n"));
    // PDF numbers joins and caps separately: 1 is a round join, 2 a projecting square cap.
    EXPECT_TRUE(bytes.contains("1 j\n2 J\n"));
}

TEST(TZvkPdfDocumentTest, ContentIsFlateCompressedByDefault)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("z.pdf");
    TZvkPdfDocument doc;
    doc.SetFileName(name);
    // No compression is set here, so the document's default is what gets tested.
    ASSERT_TRUE(doc.BeginDoc());
    doc.CurrentPage()->FillPath(*RectPath(100, 100, 200, 100), aclBlack);
    ASSERT_TRUE(doc.EndDoc());
    const QByteArray bytes = ReadAll(name);
    EXPECT_TRUE(bytes.contains("/FlateDecode"));
    // Operators in plain text would mean that the content was stored uncompressed next to or
    // instead of the compressed stream.
    EXPECT_FALSE(bytes.contains(" re\n") || bytes.contains(" m\n"));
}

TEST(TZvkPdfDocumentTest, TransparentColourOfAnImageShowsWhatLiesBeneath)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("mask.pdf");
    const TGPColor green = 0xFF00FF00u;
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(QColor(0, 0, 255));
    {
        QPainter p(&img);
        p.fillRect(0, 0, 20, 20, QColor(0, 255, 0));
    }
    TZvkPdfDocument doc;
    doc.SetFileName(name);
    ASSERT_TRUE(doc.BeginDoc());
    TZvkPdfPage* page = doc.CurrentPage();
    // An empty image gets no index, and the -1 returned for it is refused by ShowImage, so a
    // caller that passes it on draws nothing.
    EXPECT_EQ(doc.AddImage(QImage()), -1);
    EXPECT_FALSE(page->ShowImage(-1, 0, 0, 10, 10));
    const int masked = doc.AddImage(img, green);
    ASSERT_GE(masked, 0);
    page->FillPath(*RectPath(100, 100, 200, 100), 0xFFFF0000u);
    // The image of 40 by 20 pixels is stretched five times, so its green half covers x 100 to 200.
    // There the red below must show at 150, while the blue half hides it at 250.
    ASSERT_TRUE(page->ShowImage(masked, 100, 100, 200, 100));
    ASSERT_TRUE(doc.EndDoc());

    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(name), QPdfDocument::Error::None);
    const QImage r = RenderPage(pdf, 0);
    EXPECT_TRUE(IsNear(r, 150, 150, QColor(255, 0, 0)));
    EXPECT_TRUE(IsNear(r, 250, 150, QColor(0, 0, 255)));
}

// Makes a folder unwritable, also for a user whom permissions do not stop.
class TReadOnlyFolder
{
public:
    explicit TReadOnlyFolder(const QString& APath) : FPath(APath)
    {
        // Taking away the write permission is enough for an ordinary user. If a file can still be
        // created, as for root, the folder is marked immutable as well.
        QFile::setPermissions(FPath, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (!CanCreateFile())
            return;
        // The descriptor stays open for the object's life because the destructor needs it to take
        // the flag off again.
        FFd = ::open(QFile::encodeName(FPath).constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (FFd >= 0 && ::ioctl(FFd, FS_IOC_GETFLAGS, &flags) == 0)
        {
            // The flags are read first and one is added, so the others the folder has are kept.
            // Setting it needs privileges and a file system that knows the flag, so it may fail;
            // CanCreateFile then still returns true.
            flags |= FS_IMMUTABLE_FL;
            FbImmutable = ::ioctl(FFd, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    ~TReadOnlyFolder()
    {
        // Reached only if the constructor set the flag. It has to come off first, because an
        // immutable folder does not accept the permissions set below, and without them the
        // temporary folder could not be removed.
        if (FbImmutable)
        {
            int flags = 0;
            ::ioctl(FFd, FS_IOC_GETFLAGS, &flags);
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(FFd, FS_IOC_SETFLAGS, &flags);
        }
        if (FFd >= 0)
            ::close(FFd);
        QFile::setPermissions(FPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    bool CanCreateFile() const
    {
        // Tries a real file instead of reading permissions, which say nothing about root or the
        // immutable flag. The probe is removed so that it does not show up in a later folder
        // listing.
        QFile probe(FPath + "/probe");
        const bool ok = probe.open(QIODevice::WriteOnly);
        if (ok)
            probe.remove();
        return ok;
    }

private:
    QString FPath;
    int FFd = -1;
    bool FbImmutable = false;
};

TEST(TZvkPdfDocumentTest, FailedSaveLeavesAnExistingTargetUntouched)
{
    const QByteArray old = "%PDF-1.3 stale file of the same name\n";
    struct Case
    {
        const char* name;
        bool readOnlyFolder;
        bool writeError;
    };
    // The read-only case runs last: it is skipped where the folder cannot be made read-only.
    const Case cases[] = {{"a page with a write error", false, true}, {"read-only folder", true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString name = dir.filePath("target.pdf");
        ASSERT_TRUE(WriteAll(name, old));
        TZvkPdfDocument doc;
        doc.SetFileName(name);
        ASSERT_TRUE(doc.BeginDoc());
        doc.CurrentPage()->FillPath(*RectPath(10, 10, 50, 50), aclBlack);
        if (c.writeError)
        {
            doc.CurrentPage()->LineTo(20, 20);  // no current point: PDF rejects it
            EXPECT_TRUE(doc.HasWriteError());
        }
        bool ok = true;
        if (c.readOnlyFolder)
        {
            // Declared after the temporary folder and in an inner block, so it is undone before
            // the folder is read and deleted, also when the skip below leaves the test.
            TReadOnlyFolder ro(dir.path());
            if (ro.CanCreateFile())
                GTEST_SKIP() << "the folder cannot be made read-only here";
            // The save must run while the folder is still read-only, hence inside this block.
            ok = doc.EndDoc();
        }
        else
            ok = doc.EndDoc();
        EXPECT_FALSE(ok);
        EXPECT_EQ(ReadAll(name), old);
        // The listing also shows that a failed save leaves no partly written or temporary file
        // behind.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"target.pdf"});
    }
}

TEST(TZvkPdfDocumentTest, SaveReplacesAStaleTargetAndFailsWithoutAFolder)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("target.pdf");
    ASSERT_TRUE(WriteAll(name, "stale"));
    TZvkPdfDocument doc;
    doc.SetFileName(name);
    ASSERT_TRUE(doc.BeginDoc());
    ASSERT_TRUE(doc.EndDoc());
    EXPECT_TRUE(ReadAll(name).startsWith("%PDF-"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"target.pdf"});

    // The same object serves for a second document once the first has ended. A missing folder does
    // not stop BeginDoc; the failure shows in EndDoc, when the file is to be written.
    doc.SetFileName(dir.filePath("missing/target.pdf"));
    ASSERT_TRUE(doc.BeginDoc());
    EXPECT_FALSE(doc.EndDoc());
    EXPECT_FALSE(QFile::exists(dir.filePath("missing/target.pdf")));

    // Not begun: nothing to write.
    EXPECT_FALSE(doc.EndDoc());
}

TEST(TZvkPdfDocumentTest, PagesKeepTheirOwnSizeAndRejectImpossibleOnes)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("sizes.pdf");
    TZvkPdfDocument doc;
    doc.SetFileName(name);
    ASSERT_TRUE(doc.BeginDoc());
    SetA4(doc.CurrentPage());
    // AddPage makes the new page current, so the size set before it stays with page 0.
    TZvkPdfPage* wide = doc.AddPage();
    ASSERT_TRUE(wide->SetWidth(842));
    ASSERT_TRUE(wide->SetHeight(595));
    // 1 point is below and 20000 points above what a page accepts. A refused size changes nothing,
    // so the width is still 842 afterwards.
    EXPECT_FALSE(wide->SetWidth(1.0f));
    EXPECT_FALSE(wide->SetHeight(20000.0f));
    EXPECT_FLOAT_EQ(wide->GetWidth(), 842.0f);
    // Page indexes start at 0, so with two pages 1 is the last one accepted.
    EXPECT_FALSE(doc.SetCurrentPageIndex(2));
    EXPECT_TRUE(doc.SetCurrentPageIndex(0));
    EXPECT_EQ(doc.CurrentPage(), doc.GetPage(0));
    ASSERT_TRUE(doc.EndDoc());

    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(name), QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), 2);
    EXPECT_NEAR(pdf.pagePointSize(0).width(), 595.0, 0.01);
    EXPECT_NEAR(pdf.pagePointSize(1).width(), 842.0, 0.01);
    EXPECT_NEAR(pdf.pagePointSize(1).height(), 595.0, 0.01);
}

} // namespace
