#pragma once

#include <QImage>
#include <QWidget>

// A box showing an image of its own size, the previews' canvas: draw into Picture(), then
// update(). TZvk4HMICommon::ClearImage sizes it to the box and fills it white.
class TQXImageBox : public QWidget
{
    Q_OBJECT

public:
    TQXImageBox(QWidget* AParent, const QString& AName, const QRect& AGeometry);

    QImage& Picture() { return FPicture; }
    const QImage& Picture() const { return FPicture; }

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;

private:
    QImage FPicture;
};
