#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QToolButton;

// Two arrow buttons beside an edit that step its number through
// TQXMyUtilsVCL::LabeledEdit_AdjustValue: by Increment, snapped to its grid when bSnapToGrid,
// kept within [MinValue, MaxValue], written with FracDigitCount decimals. A step that changes
// the text emits Changed after it is set (the text is set without the edit's own signals). The
// arrows are enabled while the edit is; stepping a disabled edit does nothing.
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

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    QPointer<QLineEdit> FAssociate;
    QToolButton* FUp;
    QToolButton* FDown;
    double FIncrement;
    int FFracDigitCount;
    double FMinValue;
    double FMaxValue;
    bool FSnapToGrid;
};
