#pragma once

#include "ui/TZvk4ModalForm.h"

class QRadioButton;

// The question shown when another instance is already running: end this start (0), end it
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
    QRadioButton* FChoices[3] = {};
};

// Shows the question with AChoice preset; on OK AChoice takes the answer and the result is
// true. Closed without OK, AChoice is 1.
bool ExecuteQueryWhenOtherZVKRunning(int& AChoice, QWidget* AParent = nullptr);
