#pragma once

#include <QDialog>

class QRadioButton;

// The question shown when another instance is already running: end this start (0), end it
// and bring the running instance forward (1), or run a second instance (2).
class TFormQueryWhenOtherZVKRunning : public QDialog
{
    Q_OBJECT

public:
    explicit TFormQueryWhenOtherZVKRunning(QWidget* AParent = nullptr);

    void SetChoice(int AChoice);
    // The checked choice; 1 when none is checked.
    int Choice() const;

private:
    QRadioButton* FChoices[3] = {};
};

// Shows the question with AChoice preset; on OK AChoice takes the answer and the result is
// true. Closed without OK, AChoice is 1.
bool ExecuteQueryWhenOtherZVKRunning(int& AChoice, QWidget* AParent = nullptr);
