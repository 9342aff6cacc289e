#include "ui/ZvkDialogControls.h"

#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

QLabel* MakeLabel(QWidget* AParent, const QString& AName, const QString& ACaption, const QRect& AGeometry)
{
    auto* l = new QLabel(ACaption, AParent);
    l->setObjectName(AName);
    l->setGeometry(AGeometry);
    return l;
}

QGroupBox* MakeGroup(QWidget* AParent, const QString& AName, const QString& ACaption, const QRect& AGeometry)
{
    auto* g = new QGroupBox(ACaption, AParent);
    g->setObjectName(AName);
    g->setGeometry(AGeometry);
    return g;
}

QToolButton* MakeToolButton(QWidget* AParent, const QString& AName, const QString& ACaption, const QRect& AGeometry)
{
    auto* b = new QToolButton(AParent);
    b->setObjectName(AName);
    b->setText(ACaption);
    b->setGeometry(AGeometry);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}
