/*
 * Arranges a fixed set of tool buttons in a grid without a Qt layout. The column count worked out
 * from the width decides both the height the group asks for and where resizeEvent puts the
 * buttons. The buttons' own signals are passed on with their index, while right-button presses are
 * caught in the event filter. The index is the position in FButtons, which is filled once in the
 * constructor.
 */
#include "ui/TZvk4GlyphButtonGroup.h"

#include <QIcon>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QToolButton>

#include <algorithm>

namespace
{

constexpr int cPreferredColumns = 9;

} // namespace

TZvk4GlyphButtonGroup::TZvk4GlyphButtonGroup(int ATag, const QSize& AButtonSize, int ACount, QWidget* AParent)
    : QWidget(AParent), FTag(ATag), FButtonSize(AButtonSize)
{
    // The fixed vertical policy makes a parent layout take the height from sizeHint as it is.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setProperty("tag", ATag);
    for (int i = 0; i < ACount; ++i)
    {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("btn%1").arg(i));
        button->setAutoRaise(true);
        button->setFixedSize(AButtonSize);
        // Clicking a button leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        // QToolButton's signals cover just the left button, so the right one needs the filter.
        button->installEventFilter(this);
        connect(button, &QToolButton::clicked, this, [this, i] { emit ButtonClicked(i); });
        connect(button, &QToolButton::pressed, this, [this, i] { emit ButtonPressed(i); });
        connect(button, &QToolButton::released, this, [this, i] { emit ButtonReleased(i); });
        FButtons.append(button);
    }
}

QToolButton* TZvk4GlyphButtonGroup::Button(int AIndex) const
{
    return AIndex >= 0 && AIndex < FButtons.size() ? FButtons[AIndex] : nullptr;
}

// A list shorter than the buttons yields null images, which clear the remaining icons; surplus
// images are ignored.
void TZvk4GlyphButtonGroup::SetImages(const QList<QPixmap>& AImages)
{
    for (int i = 0; i < FButtons.size(); ++i)
    {
        const QPixmap image = AImages.value(i);
        FButtons[i]->setIconSize(image.isNull() ? QSize() : image.size());
        FButtons[i]->setIcon(QIcon(image));
    }
}

void TZvk4GlyphButtonGroup::SetHints(const QStringList& AHints)
{
    for (int i = 0; i < FButtons.size(); ++i)
        FButtons[i]->setToolTip(AHints.value(i));
}

// At least 1, since callers divide by it. A width of 100 with buttons 30 wide gives 3 columns and
// leaves 10 pixels empty.
int TZvk4GlyphButtonGroup::Columns(int AWidth) const
{
    return std::max(1, AWidth / std::max(1, FButtonSize.width()));
}

// Rounds the rows up: 20 buttons in 9 columns give (20 + 8) / 9 = 3 rows. No buttons give height
// 0.
int TZvk4GlyphButtonGroup::heightForWidth(int AWidth) const
{
    const int columns = Columns(AWidth);
    return int((FButtons.size() + columns - 1) / columns) * FButtonSize.height();
}

// Until the widget has been given a size, width() is just Qt's default and would yield a wrong row
// count.
QSize TZvk4GlyphButtonGroup::sizeHint() const
{
    const int preferred = cPreferredColumns * FButtonSize.width();
    return QSize(preferred, heightForWidth(testAttribute(Qt::WA_Resized) ? width() : preferred));
}

QSize TZvk4GlyphButtonGroup::minimumSizeHint() const
{
    return QSize(FButtonSize.width(), sizeHint().height());
}

void TZvk4GlyphButtonGroup::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    // The layout has to ask for the size hint again when the row count changes; otherwise the new
    // rows would be cut off or leave a gap.
    if (heightForWidth(AEvent->oldSize().width()) != heightForWidth(width()))
        updateGeometry();
    const int columns = Columns(width());
    // With 4 columns, button 10 lands in column 2 of row 2, both counted from 0.
    for (int i = 0; i < FButtons.size(); ++i)
        FButtons[i]->setGeometry((i % columns) * FButtonSize.width(), (i / columns) * FButtonSize.height(),
                                 FButtonSize.width(), FButtonSize.height());
}

bool TZvk4GlyphButtonGroup::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AEvent->type() == QEvent::MouseButtonPress)
    {
        const auto* mouse = static_cast<QMouseEvent*>(AEvent);
        if (mouse->button() == Qt::RightButton)
        {
            const int index = int(FButtons.indexOf(static_cast<QToolButton*>(AWatched)));
            if (index >= 0)
            {
                emit ButtonRightPressed(index, mouse->globalPosition().toPoint());
                // The press is consumed, so the button does not see it. Other presses go on to the
                // button and lead to its normal signals.
                return true;
            }
        }
    }
    return QWidget::eventFilter(AWatched, AEvent);
}
