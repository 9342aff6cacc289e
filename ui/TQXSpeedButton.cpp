/*
 * Makes a flat tool button that can be held down and shares one down state with the direct
 * siblings in its group: nextCheckState decides whether a click may change it, and the toggled
 * handler then releases the others.
 */
#include "ui/TQXSpeedButton.h"

#include <QMenu>

TQXSpeedButton::TQXSpeedButton(QWidget* AParent, const QString& AName, const QString& ACaption,
                               const QRect& AGeometry)
    : QToolButton(AParent)
{
    setObjectName(AName);
    setText(ACaption);
    setGeometry(AGeometry);
    setAutoRaise(true);
    connect(this, &QToolButton::toggled, this, [this](bool bDown) {
        // A button coming up stops here, so the setChecked(false) calls below, which fire toggled
        // on the siblings, do not start another round.
        if (!bDown || FGroupIndex == 0 || !parentWidget())
            return;
        for (auto* other : parentWidget()->findChildren<TQXSpeedButton*>(QString(), Qt::FindDirectChildrenOnly))
            if (other != this && other->FGroupIndex == FGroupIndex && other->isChecked())
                other->setChecked(false);
    });
}

void TQXSpeedButton::SetGroupIndex(int AGroupIndex)
{
    FGroupIndex = AGroupIndex;
    setCheckable(AGroupIndex != 0);
}

void TQXSpeedButton::SetDown(bool bDown)
{
    setCheckable(true);
    setChecked(bDown);
}

void TQXSpeedButton::SetDropDownMenu(QMenu* AMenu)
{
    setMenu(AMenu);
    setPopupMode(AMenu ? QToolButton::InstantPopup : QToolButton::DelayedPopup);
}

void TQXSpeedButton::nextCheckState()
{
    if (FGroupIndex != 0 && isChecked() && !FAllowAllUp)
        return;
    QToolButton::nextCheckState();
}
