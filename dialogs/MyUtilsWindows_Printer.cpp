// Printer paper.
#include "foundation/TQXMyUtilsWindows.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <cmath>

// A listed size sets page size and orientation together; another size goes in as a custom one
// under the printer's current orientation. A missing or invalid printer, or a refused setting,
// gives false.
bool TQXMyUtilsWindows::SetPrinterPaperSize(QPrinter* APrinter, float PaperWidth, float PaperHeight)
{
    if (!APrinter || !APrinter->isValid())
        return false;
    struct TStandard
    {
        float Width;
        float Height;
        QPageSize::PageSizeId Id;
        QPageLayout::Orientation Orientation;
    };
    static const TStandard cStandards[] = {
        {210, 297, QPageSize::A4, QPageLayout::Portrait}, {297, 210, QPageSize::A4, QPageLayout::Landscape},
        {297, 420, QPageSize::A3, QPageLayout::Portrait}, {420, 297, QPageSize::A3, QPageLayout::Landscape},
        {176, 250, QPageSize::B5, QPageLayout::Portrait}, {250, 176, QPageSize::B5, QPageLayout::Landscape},
    };
    for (const TStandard& s : cStandards)
    {
        // Whole millimetres are exact in a float, so 210 x 297 matches, while 210.1 x 297 falls
        // through to the custom size.
        if (PaperWidth != s.Width || PaperHeight != s.Height)
            continue;
        if (!APrinter->setPageSize(QPageSize(s.Id)) || !APrinter->setPageOrientation(s.Orientation))
            return false;
        // Other sizes leave the duplex setting as it is.
        if (s.Id == QPageSize::A4 && s.Orientation == QPageLayout::Portrait)
            APrinter->setDuplex(QPrinter::DuplexNone);
        return true;
    }
    // Tenths of a millimetre, as the printer takes them.
    const QSizeF size(std::nearbyint(PaperWidth * 10) / 10.0, std::nearbyint(PaperHeight * 10) / 10.0);
    const QPageLayout::Orientation orientation = APrinter->pageLayout().orientation();
    // A page size is given upright and the landscape layout turns it, so 300 x 200 goes in as 200
    // x 300 and comes out 300 wide.
    const QSizeF oriented = orientation == QPageLayout::Landscape ? size.transposed() : size;
    return APrinter->setPageSize(QPageSize(oriented, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
}
