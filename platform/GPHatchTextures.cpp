/*
 * Paints two hatch styles as 8 x 8 cells from bit tables, and returns a null image for other
 * styles.
 */
#include "platform/GPHatchTextures.h"

#include "platform/IGPPen.h"

#include <cstdint>

namespace
{
// Rows of the cells, bit 7 the leftmost pixel.
constexpr std::uint8_t cZigZagRows[8] = {0x81, 0x42, 0x24, 0x18, 0x00, 0x00, 0x00, 0x00};
// 0x38 is 00111000, so row 1 inks x = 2 to 4; the blank last row and column keep tiled diamonds
// apart.
constexpr std::uint8_t cSolidDiamondRows[8] = {0x10, 0x38, 0x7C, 0xFE, 0x7C, 0x38, 0x10, 0x00};
} // namespace

bool GPHatch_IsTextured(TGPHatchStyle AStyle)
{
    return AStyle == cHatchStyleZigZag || AStyle == cHatchStyleSolidDiamond;
}

QImage GPHatch_CreateTexture(TGPHatchStyle AStyle, TGPColor AFore)
{
    if (!GPHatch_IsTextured(AStyle))
        return QImage();
    const std::uint8_t* Rows = AStyle == cHatchStyleZigZag ? cZigZagRows : cSolidDiamondRows;
    QImage Cell(8, 8, QImage::Format_ARGB32);
    Cell.fill(Qt::transparent);
    const QRgb Ink = GPColorToQColor(AFore).rgba();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (Rows[y] & (0x80 >> x))
                Cell.setPixel(x, y, Ink);
    return Cell;
}
