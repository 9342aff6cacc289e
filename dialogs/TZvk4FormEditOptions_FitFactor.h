#pragma once

#include "foundation/TrecZvk4DocOptionsParam_FitFactor.h"
#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class QLabel;

struct TrecZvk4FormInfo_EditOptions_FitFactor
{
    TrecZvk4DocOptionsParam_FitFactor Value;

    void SetToDefault() { Value.SetToDefault(); }
};

// The record filled with the four fit-factor values of the current document options.
void EditOptions_FitFactor_GetInfoFromDocOptions(TrecZvk4FormInfo_EditOptions_FitFactor& AInfo);

// The fit-factor dialog ("设置撑满算法"): how far lines and pages may be stretched to fill.
class TZvk4FormEditOptions_FitFactor : public TZvk4ModalForm
{
public:
    explicit TZvk4FormEditOptions_FitFactor(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_EditOptions_FitFactor& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditOptions_FitFactor& AInfo) const;

    QLabel* lblMaxFitCoefX = nullptr;
    QLabel* lblMaxFitCoefY = nullptr;
    // Both show the negation of the fit flag they store.
    QCheckBox* cbNoFitWidthForLastLine = nullptr;
    QCheckBox* cbNoFitHeightForLastPage = nullptr;
};

// True on OK with the controls read back into AInfo.
bool ExecuteEditOptions_FitFactor(TrecZvk4FormInfo_EditOptions_FitFactor& AInfo, QWidget* AParent = nullptr);
