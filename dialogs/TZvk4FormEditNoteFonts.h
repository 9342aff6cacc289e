#pragma once

#include "foundation/TrecZvk4DocOptionsParam_Digit.h"
#include "ui/TZvk4ModalForm.h"

class QComboBox;
class QDoubleSpinBox;

// The record of the note-font dialog: the document's main digit.
struct TrecZvk4FormInfo_EditNoteFonts
{
    TrecZvk4DocOptionsParam_Digit Value;

    void SetToDefault() { Value.SetToDefault(); }
};

// The note-font dialog ("设置音符字体"): face, height and width-to-height ratio of the digits.
class TZvk4FormEditNoteFonts : public TZvk4ModalForm
{
public:
    explicit TZvk4FormEditNoteFonts(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_EditNoteFonts& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditNoteFonts& AInfo) const;

private:
    QComboBox* FFace = nullptr;
    QDoubleSpinBox* FHeight = nullptr;
    QDoubleSpinBox* FWHRatio = nullptr;
};

// True on OK with the controls read back into AInfo.
bool ExecuteEditOptions_NoteFonts(TrecZvk4FormInfo_EditNoteFonts& AInfo, QWidget* AParent = nullptr);
