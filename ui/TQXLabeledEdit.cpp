#include "ui/TQXLabeledEdit.h"

#include <QEvent>
#include <QLabel>

TQXLabeledEdit::TQXLabeledEdit(QWidget* AParent, const QString& AName, const QString& ACaption,
                               const QRect& AGeometry, TLabelPosition APosition, int ALabelSpacing)
    : QLineEdit(AParent), FLabel(new QLabel(ACaption, AParent)), FPosition(APosition), FSpacing(ALabelSpacing)
{
    setObjectName(AName);
    FLabel->setObjectName(AName + QStringLiteral("_Label"));
    FLabel->setBuddy(this);
    setGeometry(AGeometry);
    PlaceLabel();
}

QLabel* TQXLabeledEdit::EditLabel() const
{
    return FLabel;
}

void TQXLabeledEdit::SetLabelPosition(TLabelPosition APosition, int ALabelSpacing)
{
    FPosition = APosition;
    FSpacing = ALabelSpacing;
    PlaceLabel();
}

void TQXLabeledEdit::PlaceLabel()
{
    if (!FLabel)
        return;
    FLabel->adjustSize();
    const QSize s = FLabel->sizeHint();
    const QRect g = geometry();
    if (FPosition == lpAbove)
        FLabel->setGeometry(g.left(), g.top() - s.height() - FSpacing, std::max(s.width(), 1), s.height());
    else
        FLabel->setGeometry(g.left() - s.width() - FSpacing, g.top() + (g.height() - s.height()) / 2, s.width(),
                            s.height());
}

void TQXLabeledEdit::moveEvent(QMoveEvent* AEvent)
{
    QLineEdit::moveEvent(AEvent);
    PlaceLabel();
}

void TQXLabeledEdit::resizeEvent(QResizeEvent* AEvent)
{
    QLineEdit::resizeEvent(AEvent);
    PlaceLabel();
}

void TQXLabeledEdit::changeEvent(QEvent* AEvent)
{
    QLineEdit::changeEvent(AEvent);
    if (FLabel && AEvent->type() == QEvent::EnabledChange)
        FLabel->setEnabled(isEnabled());
}

void TQXLabeledEdit::showEvent(QShowEvent* AEvent)
{
    QLineEdit::showEvent(AEvent);
    if (FLabel)
        FLabel->setVisible(true);
}

void TQXLabeledEdit::hideEvent(QHideEvent* AEvent)
{
    QLineEdit::hideEvent(AEvent);
    // Hidden with the whole form the label hides anyway; hidden alone it goes too.
    if (FLabel && !isHidden())
        return;
    if (FLabel)
        FLabel->setVisible(false);
}
