/*
 * Checks how a width and height in millimetres become a printer's page size, orientation and
 * duplex mode. Each case sets up a fresh PDF printer, applies the size and reads the resulting
 * layout back.
 */
#include "foundation/TQXMyUtilsWindows.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <gtest/gtest.h>

TEST(PrinterPaperTest, StandardAndCustomPapers)
{
    struct Case
    {
        float Width;
        float Height;
        QPageSize::PageSizeId Id;
        QPageLayout::Orientation Orientation;
    };
    // A swapped pair keeps its paper id and changes the orientation: 297 x 210 is still A4, but
    // landscape. 200 x 300 matches no standard paper and must come back as Custom.
    const Case cases[] = {
        {210, 297, QPageSize::A4, QPageLayout::Portrait},  {297, 210, QPageSize::A4, QPageLayout::Landscape},
        {297, 420, QPageSize::A3, QPageLayout::Portrait},  {420, 297, QPageSize::A3, QPageLayout::Landscape},
        {176, 250, QPageSize::B5, QPageLayout::Portrait},  {250, 176, QPageSize::B5, QPageLayout::Landscape},
        {200, 300, QPageSize::Custom, QPageLayout::Portrait},
    };
    for (const Case& c : cases)
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // Set beforehand so that DuplexNone, expected below for A4 portrait, can come only from
        // the call under test.
        printer.setDuplex(QPrinter::DuplexLongSide);
        ASSERT_TRUE(TQXMyUtilsWindows::SetPrinterPaperSize(&printer, c.Width, c.Height)) << c.Width << "x" << c.Height;
        const QPageLayout layout = printer.pageLayout();
        EXPECT_EQ(layout.pageSize().id(), c.Id) << c.Width << "x" << c.Height;
        EXPECT_EQ(layout.orientation(), c.Orientation) << c.Width << "x" << c.Height;
        // The full rectangle follows the orientation, so landscape A4 reads 297 wide. Half a
        // millimetre of tolerance exceeds one point, about 0.35 mm.
        const QSizeF mm = layout.fullRect(QPageLayout::Millimeter).size();
        EXPECT_NEAR(mm.width(), c.Width, 0.5) << c.Width << "x" << c.Height;
        EXPECT_NEAR(mm.height(), c.Height, 0.5) << c.Width << "x" << c.Height;
        if (c.Width == 210 && c.Height == 297)
        {
            EXPECT_EQ(printer.duplex(), QPrinter::DuplexNone) << "A4 portrait prints one-sided";
        }
    }
    EXPECT_FALSE(TQXMyUtilsWindows::SetPrinterPaperSize(nullptr, 210, 297));
}
