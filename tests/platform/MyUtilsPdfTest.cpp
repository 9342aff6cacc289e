/*
 * Exercises the PDF output functions that work on one open document held outside the caller: a
 * begin call with a file name opens it, drawing calls go to its current page, and an end call
 * writes it and leaves none open. The first test reads the written file back and checks pixels;
 * the others check which files appear on disk and how the CMYK choice carries over. Since document
 * and choice outlive a test, the fixture clears both after each one.
 */
#include "platform/IGPGraphicsPath.h"
#include "platform/MyUtilsPdf.h"
#include "platform/TZvkPdfDocument.h"
#include "platform/TZvkPdfPage.h"
#include "symbols/TZvk4SymbolElement.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

class MyUtilsPdfTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // An empty name drops, unwritten, a document that a failed ASSERT may have left open.
        PdfBeginDoc(QString());
        PdfSetUseCMYKForPureBlack(false);
    }
};

QByteArray ReadAll(const QString& AFileName)
{
    QFile f(AFileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(MyUtilsPdfTest, SymbolsDrawIntoTheCurrentPageOfTheOpenDocument)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QString::fromUtf8("曲谱.pdf"));
    PdfBeginDoc(name);
    TZvkPdfDocument* doc = PdfDocument();
    ASSERT_NE(doc, nullptr);
    // Beginning already makes page 0, so drawing can start without AddPage.
    ASSERT_EQ(Pdf_CurrentDocument(), doc->GetPage(0));

    // 20 x 10 mm at (10 + 5, 20 + 5) mm: points 42.5 .. 99.2 across, 70.9 .. 99.2 down.
    PGPGraphicsPath rect = IGPGraphicsPath::Create();
    rect->AddRectangle(TGPRectF(5, 5, 20, 10));
    PdfFillPathAt(rect, TGPPointF(10, 20), 0xFFFF0000u);
    // The new page becomes the current one at once; the rectangle filled before it stays on page
    // 0.
    TZvkPdfPage* second = doc->AddPage();
    EXPECT_EQ(Pdf_CurrentDocument(), second);
    ASSERT_TRUE(PdfEndDoc());
    EXPECT_EQ(PdfDocument(), nullptr);
    EXPECT_EQ(Pdf_CurrentDocument(), nullptr);
    // Nothing drawn after the end.
    PdfFillPathAt(rect, TGPPointF(0, 0), aclBlack);

    // The title is the file name, kept whole as UTF-16.
    EXPECT_TRUE(ReadAll(name).contains("/Title <FEFF66F28C31002E007000640066>"));
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(name), QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), 2);
    // One pixel stands for about one point, so the point coordinates worked out above serve as
    // pixel positions.
    const QSize px(595, 842);
    QImage page(px, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        p.drawImage(0, 0, pdf.render(0, px));
    }
    EXPECT_EQ(page.pixelColor(70, 85).red(), 255);
    EXPECT_LT(page.pixelColor(70, 85).green(), 30);
    // 38 lies left of the edge at 42.5, and 104 below the edge at 99.2.
    EXPECT_EQ(page.pixel(38, 85), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(70, 104), qRgb(255, 255, 255));
}

TEST_F(MyUtilsPdfTest, BeginningAgainDropsTheOpenDocumentUnwritten)
{
    QTemporaryDir dir;
    PdfBeginDoc(dir.filePath("first.pdf"));
    ASSERT_NE(PdfDocument(), nullptr);
    PdfBeginDoc(dir.filePath("second.pdf"));
    ASSERT_TRUE(PdfEndDoc());
    EXPECT_FALSE(QFile::exists(dir.filePath("first.pdf")));
    EXPECT_TRUE(QFile::exists(dir.filePath("second.pdf")));

    // An empty name leaves no document, and ending then writes nothing.
    PdfBeginDoc(dir.filePath("third.pdf"));
    PdfBeginDoc(QString());
    EXPECT_EQ(PdfDocument(), nullptr);
    EXPECT_EQ(Pdf_CurrentDocument(), nullptr);
    EXPECT_FALSE(PdfEndDoc());
    EXPECT_FALSE(QFile::exists(dir.filePath("third.pdf")));
}

TEST_F(MyUtilsPdfTest, TheCMYKChoiceHoldsForTheOpenAndLaterDocuments)
{
    PdfSetUseCMYKForPureBlack(true);
    QTemporaryDir dir;
    PdfBeginDoc(dir.filePath("a.pdf"));
    ASSERT_NE(PdfDocument(), nullptr);
    // The choice was made while no document was open, so beginning one has to hand it on.
    EXPECT_TRUE(PdfDocument()->GetUseCMYKForPureBlack());
    PdfSetUseCMYKForPureBlack(false);
    EXPECT_FALSE(PdfDocument()->GetUseCMYKForPureBlack());
}

} // namespace
