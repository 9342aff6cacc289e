/*
 * Resizes a paint box and checks that its memory bitmap follows in device pixels, that what is
 * drawn there reaches the screen, and that a failed allocation is reported while the old bitmap
 * stays. The box must be sized before its graphics are used, and UpdateToScreen comes after
 * drawing.
 */
#include "ui/TQXGDIPlusPaintBox.h"

#include "foundation/TQXGDIPlusDrawing.h"
#include "platform/IGPGraphics.h"

#include <QApplication>
#include <QtMath>

#include <gtest/gtest.h>

namespace
{
// Null both without an application and with one that is not a QApplication; widgets cannot be
// created in either case.
bool HaveWidgets()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}
} // namespace

TEST(TQXGDIPlusPaintBoxTest, BufferFollowsTheControlAndShowsOnScreen)
{
    if (!HaveWidgets())
        GTEST_SKIP() << "needs a QApplication";
    QWidget owner;
    TQXGDIPlusPaintBox box(&owner);
    owner.resize(300, 200);
    owner.show();
    box.resize(120, 80);
    EXPECT_TRUE(box.BufferIsCurrent());
    const qreal ratio = box.devicePixelRatioF();
    EXPECT_EQ(box.MemBitmap()->size(), QSize(qCeil(120 * ratio), qCeil(80 * ratio)));

    box.resize(200, 50);
    EXPECT_EQ(box.Buffer().GetClientWidth(), qCeil(200 * ratio));
    // Sizes round up: at a ratio of 1.25 a height of 50 gives 62.5, hence 63 pixels.
    EXPECT_EQ(box.Buffer().GetClientHeight(), qCeil(50 * ratio));

    TQXGDIPlusDrawing::FillRect_DeviceUnit(box.MemBitmapGraphics(), TGPRectF(0, 0, 400, 200), 0xFF3366CCu);
    box.UpdateToScreen();
    const QImage shown = box.grab().toImage();
    EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() / 2), qRgb(0x33, 0x66, 0xCC));
}

TEST(TQXGDIPlusPaintBoxTest, ASizeThatCannotBeAllocatedIsReported)
{
    if (!HaveWidgets())
        GTEST_SKIP() << "needs a QApplication";
    QWidget owner;
    TQXGDIPlusPaintBox box(&owner);
    owner.show();
    box.resize(60, 40);
    std::vector<QSize> reported;
    QObject::connect(&box, &TQXGDIPlusPaintBox::bufferAllocationFailed,
                     [&reported](const QSize& size) { reported.push_back(size); });
    box.resize(40000, 40);
    EXPECT_FALSE(box.BufferIsCurrent());
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_GE(reported[0].width(), 40000);
    // The failed resize leaves the bitmap made for the width of 60.
    EXPECT_EQ(box.MemBitmap()->width(), qCeil(60 * box.devicePixelRatioF()));
    // An ordinary size after the failure makes the buffer current again.
    box.resize(70, 40);
    EXPECT_TRUE(box.BufferIsCurrent());
}
