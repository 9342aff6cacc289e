#pragma once

#include "foundation/TrecZvk4DocOptionsParam_Paper.h"
#include "ui/TZvk4ModalForm.h"

class QDoubleSpinBox;

// The page set-up dialog ("设置页面"): paper size and margins in millimetres.
class TZvk4FormSetupPaper : public TZvk4ModalForm
{
public:
    explicit TZvk4FormSetupPaper(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4DocOptionsParam_Paper& AInfo);
    void GetInfoFromHMI(TrecZvk4DocOptionsParam_Paper& AInfo) const;
    // False, after the message, when the paper leaves no room for the layout.
    bool Check() override;

private:
    TrecZvk4DocOptionsParam_Paper Paper() const;

    QDoubleSpinBox* FWidth = nullptr;
    QDoubleSpinBox* FHeight = nullptr;
    QDoubleSpinBox* FMargins[4] = {};
};

// Shows the dialog on AInfo; on OK, with a paper that leaves room for the layout, the
// controls are read back and the result is true.
bool ExecuteSetupPaper(TrecZvk4DocOptionsParam_Paper& AInfo, QWidget* AParent = nullptr);
