#pragma once

#include "ui/TZvk4ModalForm.h"

class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The duration-scaling dialog: every duration of the selection (of the document without one)
// doubled or halved.
class TZvk4FormZoomDuration : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormZoomDuration(QWidget* AParent = nullptr);

    // True: halve; false: double.
    void SetDecrease(bool bDecrease);
    bool Decrease() const;
    void SetHMIFromInfo(bool bDecrease) { SetDecrease(bDecrease); }
    void GetInfoFromHMI(bool& bDecrease) const { bDecrease = Decrease(); }

    QRadioButton* rbIncrease = nullptr;
    QRadioButton* rbDecrease = nullptr;
    QPlainTextEdit* memTips = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

// Shows the dialog on the choice; on OK the choice is read back (true: halve) and the result
// is true.
bool ExecuteZoomDuration(bool& bDecrease, QWidget* AParent = nullptr);
// The default choice: double.
void ZoomDuration_InfoSetToDefault(bool& bDecrease);
