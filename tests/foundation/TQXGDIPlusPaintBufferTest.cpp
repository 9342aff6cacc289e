/*
 * Exercises the off-screen bitmap that a view paints into, along with its two backup bitmaps, one
 * for a play indicator and one for scrolling. Resize has to succeed before anything can be painted
 * or copied. The tests then paint a known pattern, take a snapshot of the client area, run copies
 * or another Resize, and compare the pixels. They also check that refused allocations leave the
 * current picture in place.
 */
#include "foundation/TQXGDIPlusPaintBuffer.h"

#include "foundation/TQXGDIPlusDrawing.h"
#include "platform/IGPGraphics.h"

#include <QImage>

#include <gtest/gtest.h>

namespace
{
// Fills the client area with a pattern that differs from pixel to pixel.
void PaintPattern(TQXGDIPlusPaintBuffer& buffer, int seed)
{
    // Works in plain pixels whatever unit and transform a test has set, and puts that state back
    // at the end.
    IGPGraphics* g = buffer.MemBitmapGraphics();
    const TGPGraphicsState state = g->Save();
    g->ResetTransform();
    g->SetPageUnit(UnitPixel);
    g->SetPageScale(1.0f);
    // Each 4 x 4 block gets its own colour value from position and seed: x = 4, y = 8 and seed 1
    // give 28 + 104 + 1 = 133. A shifted copy therefore shows up as a difference.
    for (int y = 0; y < buffer.GetClientHeight(); y += 4)
        for (int x = 0; x < buffer.GetClientWidth(); x += 4)
            TQXGDIPlusDrawing::FillRectangle(g, TGPRectF(float(x), float(y), 4, 4),
                                             0xFF000000u | TGPColor((x * 7 + y * 13 + seed) & 0xFFFFFF));
    g->Restore(state);
}

QImage ClientPart(const TQXGDIPlusPaintBuffer& buffer)
{
    // The copy is independent of the buffer, so later painting does not alter a snapshot.
    return buffer.MemBitmap()->copy(0, 0, buffer.GetClientWidth(), buffer.GetClientHeight());
}
} // namespace

TEST(TQXGDIPlusPaintBufferTest, BitmapFollowsClientSizeAndPixelRatio)
{
    struct Case
    {
        int w, h;
        qreal ratio;
        qreal logicalDpi; // 0: the default 96
        int pw, ph;
        float dpi;
    };
    // Pixels are the client size times the ratio, and the DPI is the logical DPI times the same
    // ratio: 200 * 1.5 = 300 and 96 * 1.5 = 144, or 72 * 2 = 144 in the last row.
    const Case cases[] = {{200, 100, 1.0, 0.0, 200, 100, 96.0f},
                          {200, 100, 1.5, 0.0, 300, 150, 144.0f},
                          {33, 7, 2.0, 0.0, 66, 14, 192.0f},
                          {200, 100, 1.0, 120.0, 200, 100, 120.0f},
                          {200, 100, 2.0, 72.0, 400, 200, 144.0f}};
    // One buffer serves all the cases, so every Resize after the first also has to replace an
    // existing bitmap.
    TQXGDIPlusPaintBuffer buffer;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " @" << c.ratio << " dpi " << c.logicalDpi);
        ASSERT_TRUE(buffer.Resize(c.w, c.h, c.ratio, c.logicalDpi));
        EXPECT_EQ(buffer.MemBitmap()->size(), QSize(c.pw, c.ph));
        EXPECT_EQ(buffer.GetClientWidth(), c.pw);
        EXPECT_EQ(buffer.GetClientHeight(), c.ph);
        EXPECT_EQ(buffer.MemBitmapGraphics()->GetDpiX(), c.dpi);
        EXPECT_EQ(buffer.MemBitmap()->format(), QImage::Format_ARGB32_Premultiplied);
        ASSERT_TRUE(buffer.MemBitmapCanvas());
        EXPECT_TRUE(buffer.MemBitmapCanvas()->isActive());
    }
}

TEST(TQXGDIPlusPaintBufferTest, ResizeKeepsDrawingStateAndOverlappingPixels)
{
    TQXGDIPlusPaintBuffer buffer;
    ASSERT_TRUE(buffer.Resize(40, 30, 1.0));
    PaintPattern(buffer, 1);
    const QImage before = ClientPart(buffer);
    IGPGraphics* g = buffer.MemBitmapGraphics();
    g->SetPageUnit(UnitMillimeter);
    g->SetPageScale(2.0f);
    g->TranslateTransform(3.0f, 4.0f);

    // Grows in width and shrinks in height at once, so only the 40 x 20 pixels common to both
    // sizes can be kept.
    ASSERT_TRUE(buffer.Resize(60, 20, 1.0));
    // The context is fetched again, because a pointer taken before Resize must not be relied on
    // afterwards.
    g = buffer.MemBitmapGraphics();
    EXPECT_EQ(g->GetPageUnit(), UnitMillimeter);
    EXPECT_EQ(g->GetPageScale(), 2.0f);
    EXPECT_EQ(g->GetTransform()->OffsetX(), 3.0f);
    EXPECT_EQ(buffer.MemBitmap()->copy(0, 0, 40, 20), before.copy(0, 0, 40, 20));
    // Column 50 lies in the added strip, which has to start out white.
    EXPECT_EQ(buffer.MemBitmap()->pixel(50, 10), 0xFFFFFFFFu);

    // The world rectangle of the client area: 60 x 20 pixels at 96 DPI, page scale 2.
    const TGPRectF world = buffer.GetWorldRect();
    // The translation by 3 moves the left edge of the client area to world x = -3. Its width is 60
    // * 25.4 / 96 / 2 = 7.94 units.
    EXPECT_NEAR(world.X, -3.0f, 1e-4f);
    EXPECT_NEAR(world.Width, 60.0f * 25.4f / 96.0f / 2.0f, 1e-4f);
    EXPECT_NEAR(buffer.GetWorldSize().Height, 20.0f * 25.4f / 96.0f / 2.0f, 1e-4f);
}

// A bitmap that cannot be allocated is refused: the old one stays in use, nothing crashes.
TEST(TQXGDIPlusPaintBufferTest, AllocationsThatCannotBeMadeAreReported)
{
    TQXGDIPlusPaintBuffer buffer;
    ASSERT_TRUE(buffer.Resize(50, 40, 1.0));
    PaintPattern(buffer, 2);
    const QImage before = ClientPart(buffer);

    // This one is small in memory and is refused for its width alone.
    EXPECT_FALSE(buffer.Resize(40000, 10, 1.0));
    EXPECT_FALSE(buffer.Resize(30000, 30000, 1.0));
    // The limit applies after the pixel ratio: 20000 * 1.5 makes 30000 pixels a side, as in the
    // call before.
    EXPECT_FALSE(buffer.Resize(20000, 20000, 1.5));
    EXPECT_EQ(buffer.GetClientWidth(), 50);
    EXPECT_EQ(ClientPart(buffer), before);

    ASSERT_TRUE(buffer.CreateBackupMemBitmap(QSize(100, 100)));
    EXPECT_FALSE(buffer.CreateBackupMemBitmap(QSize(30000, 30000)));
    // Unlike Resize, a failed request for a backup also gives up the earlier 100 x 100 one.
    EXPECT_EQ(buffer.BackupMemBitmap(), nullptr);
    EXPECT_FALSE(buffer.CreateBackupMemBitmap(QSize(0, 10)));
    // Copies without a backup do nothing.
    buffer.CopyMemBitmapToBackupMemBitmap(0, 0, 50, 40, 0, 0);
    buffer.CopyRectToMemBitmapFromBackupMemBitmap(QPoint(5, 5));
    buffer.CopyBackupMemBitmapForPlayIndicatorToMemBitmap();
    EXPECT_EQ(ClientPart(buffer), before);

    // This buffer was never resized and so has no bitmap at all; each call must cope with that.
    TQXGDIPlusPaintBuffer empty;
    empty.CopyMemBitmapToBackupMemBitmapForPlayIndicator();
    EXPECT_FALSE(empty.CreateBackupMemBitmapForPlayIndicator());
    EXPECT_EQ(empty.GetWorldRect(), TGPRectF());
}

TEST(TQXGDIPlusPaintBufferTest, PlayIndicatorBackupRestoresTheCleanFrame)
{
    TQXGDIPlusPaintBuffer buffer;
    ASSERT_TRUE(buffer.Resize(64, 48, 1.0));
    PaintPattern(buffer, 3);
    const QImage clean = ClientPart(buffer);
    ASSERT_TRUE(buffer.CreateBackupMemBitmapForPlayIndicator());
    EXPECT_EQ(buffer.BackupMemBitmapForPlayIndicator()->size(), buffer.MemBitmap()->size());
    // Has to run while the frame is still clean, since whatever is in the bitmap now is what comes
    // back later.
    buffer.CopyMemBitmapToBackupMemBitmapForPlayIndicator();

    // The indicator, then the frame comes back pixel for pixel.
    TQXGDIPlusDrawing::FillRect_DeviceUnit(buffer.MemBitmapGraphics(), TGPRectF(10, 0, 3, 48), 0xFFFF0000u);
    // Without a visible change here, the comparison after the restore would prove nothing.
    ASSERT_NE(ClientPart(buffer), clean);
    buffer.CopyBackupMemBitmapForPlayIndicatorToMemBitmap();
    EXPECT_EQ(ClientPart(buffer), clean);

    // The backup follows a resize of the memory bitmap.
    ASSERT_TRUE(buffer.Resize(80, 50, 1.0));
    // Resize adjusts this backup by itself, without a second create call.
    EXPECT_EQ(buffer.BackupMemBitmapForPlayIndicator()->size(), QSize(80, 50));
}

TEST(TQXGDIPlusPaintBufferTest, ScrollingBackupTilesAndRestores)
{
    TQXGDIPlusPaintBuffer buffer;
    ASSERT_TRUE(buffer.Resize(40, 30, 1.0));
    const QSize total(100, 70);
    ASSERT_TRUE(buffer.CreateBackupMemBitmap(total));

    // Tiles stepping by the client size; the last of a row or column moved back to end at the total.
    QImage expected(total, QImage::Format_ARGB32_Premultiplied);
    int seed = 0;
    for (int y = 0; y < total.height(); y += 30)
        for (int x = 0; x < total.width(); x += 40)
        {
            // The steps 0, 40 and 80 become 0, 40 and 60, so the last column overlaps the one
            // before it by 20 pixels. Rows go to 0, 30 and 40 in the same way.
            const int dx = std::min(x, total.width() - 40);
            const int dy = std::min(y, total.height() - 30);
            PaintPattern(buffer, ++seed * 1000);
            buffer.CopyMemBitmapToBackupMemBitmap(0, 0, 40, 30, dx, dy);
            const QImage tile = ClientPart(buffer);
            // Mirrors the copy in the same order, so that in the overlaps the later tile wins in
            // both images.
            for (int ty = 0; ty < 30; ++ty)
                for (int tx = 0; tx < 40; ++tx)
                    expected.setPixel(dx + tx, dy + ty, tile.pixel(tx, ty));
        }
    EXPECT_EQ(*buffer.BackupMemBitmap(), expected);

    // The offset (60, 40) is the farthest possible, 100 - 40 and 70 - 30. The middle one is off
    // the tile borders and gathers pixels from several tiles.
    for (const QPoint offset : {QPoint(0, 0), QPoint(37, 21), QPoint(60, 40)})
    {
        SCOPED_TRACE(testing::Message() << offset.x() << "," << offset.y());
        buffer.CopyRectToMemBitmapFromBackupMemBitmap(offset);
        EXPECT_EQ(ClientPart(buffer), expected.copy(QRect(offset, QSize(40, 30))));
    }

    // Painting keeps working into the same pixels after copies.
    TQXGDIPlusDrawing::FillRect_DeviceUnit(buffer.MemBitmapGraphics(), TGPRectF(0, 0, 2, 2), 0xFF00FF00u);
    // Fails if a copy had replaced the pixel memory that the graphics context draws into.
    EXPECT_EQ(buffer.MemBitmap()->pixel(1, 1), 0xFF00FF00u);
}
