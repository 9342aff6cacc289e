/*
 * Prints part of a laid-out score through a QPrinter that writes PDF and compares the result with
 * the PDF the score's own export produces. Both files are rasterised at one pixel size on white,
 * so the boxes around their dark pixels can be compared directly. A second test hands over ranges
 * that do not fit the score and expects a refusal. The print offset option is global state, so the
 * fixture puts it back after each test.
 */
#include "dialogs/ZvkPrinting.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "tests/support/LaidOutScore.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{

const QString cThreePages = QStringLiteral(SOVERSE_TEST_DATA_DIR "/export/three_pages.zvkabc");


// The box of the dark pixels, of the rows from AFirstRow to ALastRow when given.
QRect InkBox(const QImage& AImage, int AFirstRow = 0, int ALastRow = -1)
{
    // Eight-bit grayscale gives one byte per pixel, which is what lets the scan line be indexed by
    // x. An image with no pixel darker than 128 gives back an empty box.
    const QImage g = AImage.convertToFormat(QImage::Format_Grayscale8);
    QRect Box;
    for (int y = AFirstRow; y < (ALastRow < 0 ? g.height() : std::min(ALastRow + 1, g.height())); ++y)
        for (int x = 0; x < g.width(); ++x)
            if (g.constScanLine(y)[x] < 128)
                Box |= QRect(x, y, 1, 1);
    return Box;
}

QImage RenderOnWhite(QPdfDocument& APdf, int APage, const QSize& ASize)
{
    // The rendered page is transparent where nothing is drawn, and transparent black would count
    // as ink in InkBox, hence the white paper beneath it.
    const QImage Page = APdf.render(APage, ASize);
    QImage Paper(ASize, QImage::Format_RGB32);
    Paper.fill(Qt::white);
    QPainter P(&Paper);
    P.drawImage(0, 0, Page);
    return Paper;
}

class PrintPdfTest : public ::testing::Test
{
protected:
    // Runs even when a failed ASSERT leaves the test body early, so the changed option does not
    // reach later tests.
    void TearDown() override { ApplicationOptions_Current().General.bModifyOffsetWhenLocalPrint = SavedOffset; }
    const bool SavedOffset = ApplicationOptions_Current().General.bModifyOffsetWhenLocalPrint;
};

} // namespace

// Pages 2 and 3 of three: two printed pages at the paper size, the first of them ink for ink
// where the exported PDF has the score's page 2, with the local-print offset on or off: the
// printer draws the full page, so there is no margin for the offset to take back.
TEST_F(PrintPdfTest, PagesTwoToThreeGiveTwoPages)
{
    // Sets the raster scale for both PDFs: a page 595 points wide becomes 595 * 100 / 72 = 826
    // pixels.
    constexpr float Dpi = 100.0f;
    QTemporaryDir Dir;
    const QString Exported = Dir.filePath(QStringLiteral("export.pdf"));
    {
        TLaidOutScore Score(cThreePages, Dpi);
        ASSERT_NE(Score.Model(), nullptr);
        ASSERT_TRUE(Score.Model()->Draw_AllSymbol_ToPDF(Exported, false));
    }
    QPdfDocument Export;
    ASSERT_EQ(Export.load(Exported), QPdfDocument::Error::None);
    ASSERT_EQ(Export.pageCount(), 3);
    // PDF page indexes start at 0, so 1 is the score's page 2.
    const QSizeF Points = Export.pagePointSize(1);
    const QSize Size(int(std::nearbyint(Points.width() * Dpi / 72.0)), int(std::nearbyint(Points.height() * Dpi / 72.0)));
    const QImage ExportPage = RenderOnWhite(Export, 1, Size);
    const QRect ExportBox = InkBox(ExportPage);
    ASSERT_FALSE(ExportBox.isEmpty());

    for (const bool bOffset : {false, true})
    {
        SCOPED_TRACE(bOffset);
        ApplicationOptions_Current().General.bModifyOffsetWhenLocalPrint = bOffset;
        const QString Out = Dir.filePath(QStringLiteral("print.pdf"));
        {
            TLaidOutScore Score(cThreePages, Dpi);
            ASSERT_NE(Score.Model(), nullptr);
            ASSERT_EQ(Score.Model()->GetPagesCount(), 3);
            QPrinter Printer(QPrinter::HighResolution);
            Printer.setOutputFormat(QPrinter::PdfFormat);
            Printer.setOutputFileName(Out);
            // Indexes 1 and 2 are pages 2 and 3, so page 0 of the printed file corresponds to page
            // 1 of the export.
            ASSERT_TRUE(ZvkPrint_ToPrinter(Printer, *Score.Model(), TQXRange::Create2(1, 2), QStringLiteral("a.zvkabc")));
            EXPECT_EQ(Printer.docName(), QStringLiteral("SoVerse - a.zvkabc"));
        }
        QPdfDocument Pdf;
        ASSERT_EQ(Pdf.load(Out), QPdfDocument::Error::None);
        ASSERT_EQ(Pdf.pageCount(), 2);
        const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
        // Paper sizes are in millimetres: a width of 210 gives 210 * 72 / 25.4, about 595.3
        // points, and may differ by one point.
        EXPECT_NEAR(Pdf.pagePointSize(0).width(), Paper.Width * 72.0 / 25.4, 1.0);
        EXPECT_NEAR(Pdf.pagePointSize(0).height(), Paper.Height * 72.0 / 25.4, 1.0);

        // The whole ink and the ink of each quarter of its rows.
        const QImage Printed = RenderOnWhite(Pdf, 0, Size);
        // Pass -1 covers the whole page; passes 0 to 3 take bands cut from the export's ink box,
        // which expose a local shift that the outer box would hide. With a top of 100 and a height
        // of 803, h is 200 and the last band is rows 700 to 899; the three rows left over are seen
        // by pass -1 alone.
        for (int q = -1; q < 4; ++q)
        {
            SCOPED_TRACE(q);
            const int h = ExportBox.height() / 4;
            const int First = q < 0 ? 0 : ExportBox.top() + q * h;
            const int Last = q < 0 ? -1 : First + h - 1;
            const QRect Want = InkBox(ExportPage, First, Last);
            const QRect Box = InkBox(Printed, First, Last);
            // Without ink in the expected band, two blank bands would agree and prove nothing.
            ASSERT_FALSE(Want.isEmpty());
            EXPECT_NEAR(Box.left(), Want.left(), 1);
            EXPECT_NEAR(Box.top(), Want.top(), 1);
            EXPECT_NEAR(Box.right(), Want.right(), 1);
            EXPECT_NEAR(Box.bottom(), Want.bottom(), 1);
        }
    }
}

TEST_F(PrintPdfTest, RangeOutsideThePagesPrintsNothing)
{
    TLaidOutScore Score(cThreePages, 100.0f);
    ASSERT_NE(Score.Model(), nullptr);
    // The first range starts on the last page, index 2, and runs past it: it is refused as a
    // whole, not cut down to the page that exists. The others are an empty range and the invalid
    // one.
    const TQXRange Ranges[] = {TQXRange::Create2(2, 3), TQXRange::Create(0, 0), TQXRange::Invalid()};
    for (const TQXRange& Range : Ranges)
    {
        SCOPED_TRACE(Range.StartIndex * 10 + Range.Length);
        QTemporaryDir Dir;
        const QString Out = Dir.filePath(QStringLiteral("none.pdf"));
        QPrinter Printer(QPrinter::HighResolution);
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setOutputFileName(Out);
        EXPECT_FALSE(ZvkPrint_ToPrinter(Printer, *Score.Model(), Range, QString()));
        // A refusal must come before any output is started, so not even an empty file may appear.
        // The new directory for each range keeps the passes apart.
        EXPECT_FALSE(QFileInfo::exists(Out));
    }
}
