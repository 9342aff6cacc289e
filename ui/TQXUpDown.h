#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// Two arrow buttons beside an edit that step its number through
// TQXMyUtilsVCL::LabeledEdit_AdjustValue: by Increment, snapped to its grid when bSnapToGrid,
// kept within [MinValue, MaxValue], written with FracDigitCount decimals. Each step emits
// Changed after the edit's text is set (the text is set without the edit's own signals).
class TQXUpDown : public QWidget
{
    Q_OBJECT

public:
    TQXUpDown(QWidget* AParent, const QString& AName, QLineEdit* AAssociate, double AIncrement, int AFracDigitCount,
              double AMinValue, double AMaxValue, bool bSnapToGrid = true);

    QLineEdit* Associate() const { return FAssociate; }
    QToolButton* UpButton() const { return FUp; }
    QToolButton* DownButton() const { return FDown; }
    void SetRange(double AMinValue, double AMaxValue);
    // One step up (bDec false) or down, as a click on the arrow does.
    void Step(bool bDec);

signals:
    void Changed();

private:
    QLineEdit* FAssociate;
    QToolButton* FUp;
    QToolButton* FDown;
    double FIncrement;
    int FFracDigitCount;
    double FMinValue;
    double FMaxValue;
    bool FSnapToGrid;
};
