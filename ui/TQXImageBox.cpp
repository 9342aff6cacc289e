/*
 * Paints its image unscaled from the top left corner and emits Clicked on a left press.
 */
#include "ui/TQXImageBox.h"

#include <QMouseEvent>
#include <QPainter>

TQXImageBox::TQXImageBox(QWidget* AParent, const QString& AName, const QRect& AGeometry) : QWidget(AParent)
{
    setObjectName(AName);
    setGeometry(AGeometry);
    // At least 1 by 1 pixel, since an empty size would give a null image.
    FPicture = QImage(AGeometry.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    FPicture.fill(Qt::white);
}

void TQXImageBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!FPicture.isNull())
        p.drawImage(QPoint(0, 0), FPicture);
}

void TQXImageBox::mousePressEvent(QMouseEvent* AEvent)
{
    if (AEvent->button() == Qt::LeftButton)
        emit Clicked();
    QWidget::mousePressEvent(AEvent);
}
