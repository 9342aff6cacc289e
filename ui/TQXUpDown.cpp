#include "ui/TQXUpDown.h"

#include "foundation/TQXMyUtilsVCL.h"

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
        setGeometry(g.right() + 1, g.top(), 17, g.height());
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
    TQXMyUtilsVCL::LabeledEdit_AdjustValue(FAssociate, FIncrement, FFracDigitCount, bDec, FMinValue, FMaxValue,
                                           FSnapToGrid);
    emit Changed();
}
