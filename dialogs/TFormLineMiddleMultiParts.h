#pragma once

#include "ui/TZvk4ModalForm.h"

class QLabel;
class QPushButton;
class QRadioButton;

// The between-line parts dialog: a passage changes in the middle of a line from one part to
// several ("前单后多") or from several to one ("前多后单").
class TFormLineMiddleMultiParts : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormLineMiddleMultiParts(QWidget* AParent = nullptr);

    // True for "前多后单".
    void SetHMIFromInfo(const bool& bMultiToSingle);
    void GetInfoFromHMI(bool& bMultiToSingle) const;

    QRadioButton* rdbtnSingleToMulti = nullptr;
    QRadioButton* rdbtnMultiToSingle = nullptr;
    QLabel* imgSingleToMulti = nullptr;
    QLabel* imgMultiToSingle = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

// On OK the window runs its between-line parts operation with the answer.
bool ExecuteLineMiddleMultiParts(bool& bMultiToSingle, QWidget* AParent);
