#pragma once

#include <QToolButton>

class QMenu;

// A flat button that may stay down (grouped buttons release each other) and may drop down a
// menu from its arrow.
class TQXSpeedButton : public QToolButton
{
    Q_OBJECT

public:
    TQXSpeedButton(QWidget* AParent, const QString& AName, const QString& ACaption, const QRect& AGeometry);

    // Grouped buttons with the same index stay down one at a time; 0: not grouped.
    void SetGroupIndex(int AGroupIndex);
    int GroupIndex() const { return FGroupIndex; }
    bool Down() const { return isChecked(); }
    void SetDown(bool bDown);
    // The menu dropped down from the button's arrow; nullptr for none.
    void SetDropDownMenu(QMenu* AMenu);

private:
    int FGroupIndex = 0;
};
