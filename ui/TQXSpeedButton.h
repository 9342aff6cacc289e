#pragma once

#include <QToolButton>

class QMenu;

// A flat button that may stay down (grouped buttons release each other; a down button of a
// group comes up on a click only when the group allows all up) and may drop a menu down below
// itself when clicked.
class TQXSpeedButton : public QToolButton
{
    Q_OBJECT

public:
    TQXSpeedButton(QWidget* AParent, const QString& AName, const QString& ACaption, const QRect& AGeometry);

    // Grouped buttons with the same index stay down one at a time; 0: not grouped.
    void SetGroupIndex(int AGroupIndex);
    int GroupIndex() const { return FGroupIndex; }
    void SetAllowAllUp(bool bAllowAllUp) { FAllowAllUp = bAllowAllUp; }
    bool Down() const { return isChecked(); }
    void SetDown(bool bDown);
    // The menu dropped down by a click; nullptr for none.
    void SetDropDownMenu(QMenu* AMenu);

protected:
    void nextCheckState() override;

private:
    int FGroupIndex = 0;
    bool FAllowAllUp = false;
};
