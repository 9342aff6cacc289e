#pragma once

#include "foundation/TrecZvk4DocOptionsParam_Paper.h"

#include <QDialog>

class QDoubleSpinBox;

// The page set-up dialog ("设置页面"): paper size and margins in millimetres.
class TZvk4FormSetupPaper : public QDialog
{
public:
    explicit TZvk4FormSetupPaper(const TrecZvk4DocOptionsParam_Paper& AInfo, QWidget* AParent = nullptr);
    TrecZvk4DocOptionsParam_Paper Info() const;

private:
    void FillControls(const TrecZvk4DocOptionsParam_Paper& AValue);
    void TryAccept();

    QDoubleSpinBox* FWidth = nullptr;
    QDoubleSpinBox* FHeight = nullptr;
    QDoubleSpinBox* FMargins[4] = {};
};

// Shows the dialog on AInfo; on OK, with a paper that leaves room for the layout, the
// controls are read back and the result is true.
bool ExecuteSetupPaper(TrecZvk4DocOptionsParam_Paper& AInfo, QWidget* AParent = nullptr);
