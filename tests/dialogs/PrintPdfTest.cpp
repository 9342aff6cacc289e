#include "dialogs/ZvkPrinting.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "tests/support/LaidOutScore.h"
#include "tests/tools/render_page.h"

#include <gtest/gtest.h>

#include <QPdfDocument>
#include <QPrinter>
#include <QTemporaryDir>

#include <memory>

namespace
{

const QString cThreePages = QStringLiteral(SOVERSE_TEST_DATA_DIR "/export/three_pages.zvkabc");


// The box of the dark pixels.
QRect InkBox(const QImage& AImage)
{
    const QImage g = AImage.convertToFormat(QImage::Format_Grayscale8);
    QRect Box;
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x)
            if (g.constScanLine(y)[x] < 128)
                Box |= QRect(x, y, 1, 1);
    return Box;
}

QImage RenderOnWhite(QPdfDocument& APdf, int APage, const QSize& ASize)
{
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
    void TearDown() override { ApplicationOptions_Current().General.bModifyOffsetWhenLocalPrint = SavedOffset; }
    const bool SavedOffset = ApplicationOptions_Current().General.bModifyOffsetWhenLocalPrint;
};

} // namespace

// Pages 2 and 3 of three: two printed pages at the paper size, the first of them the score's
// page 2 where the screen draws it, or 5 mm up and left with the local-print offset.
TEST_F(PrintPdfTest, PagesTwoToThreeGiveTwoPages)
{
    constexpr float Dpi = 100.0f;
    QImage Screen;
    QString Error;
    ASSERT_TRUE(RenderPageToImage(cThreePages, 1, Dpi, Screen, Error)) << Error.toStdString();
    const QRect ScreenBox = InkBox(Screen);
    ASSERT_FALSE(ScreenBox.isEmpty());
    const int Shift = int(std::nearbyint(5.0f * Dpi / 25.4f));

    for (const bool bOffset : {false, true})
    {
        SCOPED_TRACE(bOffset);
        ApplicationOptions_Current().General.bModifyOffsetWhenLocalPrint = bOffset;
        QTemporaryDir Dir;
        const QString Out = Dir.filePath(QStringLiteral("print.pdf"));
        {
            TLaidOutScore Score(cThreePages, Dpi);
            ASSERT_NE(Score.Model(), nullptr);
            ASSERT_EQ(Score.Model()->GetPagesCount(), 3);
            QPrinter Printer(QPrinter::HighResolution);
            Printer.setOutputFormat(QPrinter::PdfFormat);
            Printer.setOutputFileName(Out);
            ASSERT_TRUE(ZvkPrint_ToPrinter(Printer, *Score.Model(), TQXRange::Create2(1, 2), QStringLiteral("a.zvkabc")));
            EXPECT_EQ(Printer.docName(), QStringLiteral("SoVerse - a.zvkabc"));
        }
        QPdfDocument Pdf;
        ASSERT_EQ(Pdf.load(Out), QPdfDocument::Error::None);
        ASSERT_EQ(Pdf.pageCount(), 2);
        const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
        EXPECT_NEAR(Pdf.pagePointSize(0).width(), Paper.Width * 72.0 / 25.4, 1.0);
        EXPECT_NEAR(Pdf.pagePointSize(0).height(), Paper.Height * 72.0 / 25.4, 1.0);

        const QRect Box = InkBox(RenderOnWhite(Pdf, 0, Screen.size()));
        const int d = bOffset ? Shift : 0;
        EXPECT_NEAR(Box.left(), ScreenBox.left() - d, 2);
        EXPECT_NEAR(Box.top(), ScreenBox.top() - d, 2);
        EXPECT_NEAR(Box.width(), ScreenBox.width(), 3);
        EXPECT_NEAR(Box.height(), ScreenBox.height(), 3);
    }
}

TEST_F(PrintPdfTest, RangeOutsideThePagesPrintsNothing)
{
    TLaidOutScore Score(cThreePages, 100.0f);
    ASSERT_NE(Score.Model(), nullptr);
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
        EXPECT_FALSE(QFileInfo::exists(Out));
    }
}
