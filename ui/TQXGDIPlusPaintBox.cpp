/*
 * Keeps a memory bitmap matched to the widget's size and pixel ratio and paints by copying it.
 * Construction, resizing and a ratio change noticed while painting all go through
 * SyncBufferToWidget.
 */
#include "ui/TQXGDIPlusPaintBox.h"

#include <QPainter>
#include <QResizeEvent>

#include <cmath>

TQXGDIPlusPaintBox::TQXGDIPlusPaintBox(QWidget* AOwner) : QWidget(AOwner)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    SyncBufferToWidget();
}

TQXGDIPlusPaintBox::~TQXGDIPlusPaintBox() = default;

void TQXGDIPlusPaintBox::SyncBufferToWidget()
{
    const qreal ratio = devicePixelRatioF();
    FBufferIsCurrent = FBuffer.Resize(width(), height(), ratio, logicalDpiX());
    if (!FBufferIsCurrent)
        emit bufferAllocationFailed(QSize(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio))));
}

void TQXGDIPlusPaintBox::UpdateToScreen()
{
    // Only schedules a repaint; the copy happens later in paintEvent, and several requests may be
    // merged into one.
    update();
}

void TQXGDIPlusPaintBox::paintEvent(QPaintEvent* AEvent)
{
    Q_UNUSED(AEvent);
    // A move to a screen of another pixel ratio.
    if (devicePixelRatioF() != FBuffer.GetDevicePixelRatio())
        SyncBufferToWidget();
    QPainter painter(this);
    FBuffer.UpdateToScreen(&painter);
}

void TQXGDIPlusPaintBox::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    SyncBufferToWidget();
}
