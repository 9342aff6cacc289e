/*
 * Stacks a clickable caption bar over a content widget and shows or hides that content. A click
 * goes through BarClicked to SetExpanded and then emits Toggled, while callers from code use
 * SetExpanded directly.
 */
#include "ui/TZvk4CategoryPanel.h"

#include <QToolButton>
#include <QVBoxLayout>

TZvk4CategoryPanel::TZvk4CategoryPanel(const QString& ACaption, QWidget* AParent)
    : QWidget(AParent), FCaption(ACaption)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FBar = new QToolButton(this);
    FBar->setObjectName(QStringLiteral("CaptionBar"));
    FBar->setText(ACaption);
    FBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FBar->setArrowType(Qt::DownArrow);
    FBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FBar->setFocusPolicy(Qt::NoFocus);
    QFont bold;
    bold.setBold(true);
    FBar->setFont(bold);
    layout->addWidget(FBar);
    FContent = new QWidget(this);
    FContent->setObjectName(QStringLiteral("Content"));
    layout->addWidget(FContent);
    connect(FBar, &QToolButton::clicked, this, &TZvk4CategoryPanel::BarClicked);
}

void TZvk4CategoryPanel::SetExpanded(bool Value)
{
    FbExpanded = Value;
    FBar->setArrowType(Value ? Qt::DownArrow : Qt::RightArrow);
    FContent->setVisible(Value);
}

void TZvk4CategoryPanel::BarClicked()
{
    SetExpanded(!FbExpanded);
    // Emitted after SetExpanded, so a listener that reads Expanded() already sees the new state;
    // listeners may call SetExpanded on this or other panels without causing another Toggled.
    emit Toggled(FbExpanded);
}

void CategoryPanel_SetCollapsed(TZvk4CategoryPanel* APanel, bool bCollapsed)
{
    if (APanel)
        APanel->SetExpanded(!bCollapsed);
}
