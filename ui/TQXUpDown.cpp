/*
 * Steps the number in an associated line edit from a pair of auto-repeating arrows. A click runs
 * Step, which lets the shared adjust routine rewrite the text and then compares it with the old
 * text to decide on Changed. An event filter on the edit copies its enabled state to the arrows.
 */
#include "ui/TQXUpDown.h"

#include "foundation/TQXMyUtilsVCL.h"

#include <QEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TQXUpDown::TQXUpDown(QWidget* AParent, const QString& AName, QLineEdit* AAssociate, double AIncrement,
                     int AFracDigitCount, double AMinValue, double AMaxValue, bool bSnapToGrid)
    : QWidget(AParent), FAssociate(AAssociate), FUp(new QToolButton(this)), FDown(new QToolButton(this)),
      FIncrement(AIncrement), FFracDigitCount(AFracDigitCount), FMinValue(AMinValue), FMaxValue(AMaxValue),
      FSnapToGrid(bSnapToGrid)
{
    setObjectName(AName);
    FUp->setObjectName(AName + QStringLiteral("_Up"));
    FDown->setObjectName(AName + QStringLiteral("_Down"));
    FUp->setArrowType(Qt::UpArrow);
    FDown->setArrowType(Qt::DownArrow);
    FUp->setAutoRepeat(true);
    FDown->setAutoRepeat(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(FUp);
    column->addWidget(FDown);
    if (FAssociate)
    {
        const QRect g = FAssociate->geometry();
        // QRect::right() is the last column inside the rectangle, so 1 is added: an edit at x 10
        // with width 50 has right 59, and the arrows start at 60.
        setGeometry(g.right() + 1, g.top(), 17, g.height());
        setEnabled(FAssociate->isEnabled());
        FAssociate->installEventFilter(this);
    }
    connect(FUp, &QToolButton::clicked, this, [this] { Step(false); });
    connect(FDown, &QToolButton::clicked, this, [this] { Step(true); });
}

void TQXUpDown::SetRange(double AMinValue, double AMaxValue)
{
    FMinValue = AMinValue;
    FMaxValue = AMaxValue;
}

void TQXUpDown::Step(bool bDec)
{
    if (!FAssociate || !FAssociate->isEnabled())
        return;
    const QString before = FAssociate->text();
    TQXMyUtilsVCL::LabeledEdit_AdjustValue(FAssociate, FIncrement, FFracDigitCount, bDec, FMinValue, FMaxValue,
                                           FSnapToGrid);
    // At a limit the text may come out the same, and then no signal is sent.
    if (FAssociate->text() != before)
        emit Changed();
}

bool TQXUpDown::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AEvent->type() == QEvent::EnabledChange && AWatched == FAssociate.data())
        setEnabled(FAssociate->isEnabled());
    return QWidget::eventFilter(AWatched, AEvent);
}
