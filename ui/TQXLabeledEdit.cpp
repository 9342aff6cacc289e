/*
 * Pairs a line edit with a label that is its sibling, not its child, so the edit itself has to
 * move, show, enable and delete it. Changes that affect the label's place end in PlaceLabel, which
 * computes it afresh from the edit's geometry and the label's font.
 */
#include "ui/TQXLabeledEdit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

TQXLabeledEdit::TQXLabeledEdit(QWidget* AParent, const QString& AName, const QString& ACaption,
                               const QRect& AGeometry, TLabelPosition APosition, int ALabelSpacing)
    : QLineEdit(AParent), FLabel(new QLabel(ACaption, AParent)), FPosition(APosition), FSpacing(ALabelSpacing)
{
    setObjectName(AName);
    FLabel->setObjectName(AName + QStringLiteral("_Label"));
    FLabel->setBuddy(this);
    // The form's font reaches the label after the edit: the label's own font change places it.
    FLabel->installEventFilter(this);
    setGeometry(AGeometry);
    // A widget not yet shown gets its move and resize events only later, so the label is placed
    // explicitly.
    PlaceLabel();
}

TQXLabeledEdit::~TQXLabeledEdit()
{
    // The shared parent may already have deleted the label; FLabel is then null and nothing is
    // deleted twice.
    if (FLabel)
    {
        FLabel->removeEventFilter(this);
        delete FLabel;
    }
}

QLabel* TQXLabeledEdit::EditLabel() const
{
    return FLabel;
}

void TQXLabeledEdit::SetCaption(const QString& ACaption)
{
    if (!FLabel)
        return;
    FLabel->setText(ACaption);
    PlaceLabel();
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
    // Measured from the label's font, not its size hint, which is renewed only after the
    // label's own font change.
    const QMargins m = FLabel->contentsMargins();
    // TextShowMnemonic leaves the "&" of a shortcut out of the measured width.
    const QSize s = QFontMetrics(FLabel->font()).size(Qt::TextShowMnemonic, FLabel->text()) +
                    QSize(m.left() + m.right() + 2 * FLabel->margin(), m.top() + m.bottom() + 2 * FLabel->margin());
    const QRect g = geometry();
    // With the edit's top at 100, a label height of 12 and a spacing of 3, the label starts at 85.
    // On the left it is centred on the edit's height.
    if (FPosition == lpAbove)
        FLabel->setGeometry(g.left(), g.top() - s.height() - FSpacing, std::max(s.width(), 1), s.height());
    else
        FLabel->setGeometry(g.left() - s.width() - FSpacing, g.top() + (g.height() - s.height()) / 2, s.width(),
                            s.height());
}

void TQXLabeledEdit::setVisible(bool bVisible)
{
    QLineEdit::setVisible(bVisible);
    if (FLabel)
        FLabel->setVisible(bVisible);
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

bool TQXLabeledEdit::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AEvent->type() == QEvent::FontChange && AWatched == FLabel.data())
        PlaceLabel();
    return QLineEdit::eventFilter(AWatched, AEvent);
}
