#pragma once

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <QWidget>

class QToolButton;

// A group of image buttons of one size in rows as wide as the group, as many rows as they need.
// It tells of a click, a press and release of the left button, and a right-button press with
// where it happened on the screen.
class TZvk4GlyphButtonGroup : public QWidget
{
    Q_OBJECT

public:
    TZvk4GlyphButtonGroup(int ATag, const QSize& AButtonSize, int ACount, QWidget* AParent);

    int Tag() const { return FTag; }
    QSize ButtonSize() const { return FButtonSize; }
    int ButtonCount() const { return int(FButtons.size()); }
    // nullptr out of range.
    QToolButton* Button(int AIndex) const;
    // Button i shows image i, at the image's size.
    void SetImages(const QList<QPixmap>& AImages);
    void SetHints(const QStringList& AHints);

    // As tall as its rows are at the width it has (nine columns before it has one); the window
    // it sits in keeps its width.
    int heightForWidth(int AWidth) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void ButtonClicked(int AIndex);
    void ButtonPressed(int AIndex);
    void ButtonReleased(int AIndex);
    void ButtonRightPressed(int AIndex, const QPoint& AGlobalPos);

protected:
    void resizeEvent(QResizeEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    int Columns(int AWidth) const;

    int FTag;
    QSize FButtonSize;
    QList<QToolButton*> FButtons;
};
