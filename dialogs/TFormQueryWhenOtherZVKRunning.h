#pragma once

#include "ui/TZvk4ModalForm.h"

class QLabel;
class QPushButton;
class TQXRadioGroup;

// The warning shown when another instance is already running: end this start (0), end it
// and bring the running instance forward (1), or run a second instance (2).
class TFormQueryWhenOtherZVKRunning : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormQueryWhenOtherZVKRunning(QWidget* AParent = nullptr);

    // A choice outside 0..2 checks 1.
    void SetHMIFromInfo(int AChoice);
    // The checked choice; 1 when none is checked.
    void GetInfoFromHMI(int& AChoice) const;

private:
    QLabel* lblHint = nullptr;
    QLabel* Label1 = nullptr;
    TQXRadioGroup* rdgChoice = nullptr;
    QPushButton* btnOK = nullptr;
};

// Sets the choice to its default, 1.
void QueryWhenOtherZVKRunning_InfoSetToDefault(int& AChoice);
// Shows the warning with item 1 checked; on OK AChoice takes the answer and the result is
// true. Closed without OK, AChoice stays as it was.
bool ExecuteQueryWhenOtherZVKRunning(int& AChoice, QWidget* AParent = nullptr);
