#pragma once

#include "foundation/TrecZvk4DocOptionsParam_Digit.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;

// The record of the note-font dialog: the document's main digit.
struct TrecZvk4FormInfo_EditNoteFonts
{
    TrecZvk4DocOptionsParam_Digit Value;

    void SetToDefault() { Value.SetToDefault(); }
};

// The note-font dialog ("设置音符字体"): face, height and width-to-height ratio of the digits.
class TZvk4FormEditNoteFonts : public QDialog
{
public:
    explicit TZvk4FormEditNoteFonts(const TrecZvk4FormInfo_EditNoteFonts& AInfo, QWidget* AParent = nullptr);
    TrecZvk4FormInfo_EditNoteFonts Info() const;

private:
    void FillControls(const TrecZvk4DocOptionsParam_Digit& AValue);

    QComboBox* FFace = nullptr;
    QDoubleSpinBox* FHeight = nullptr;
    QDoubleSpinBox* FWHRatio = nullptr;
};

// True on OK with the controls read back into AInfo.
bool ExecuteEditOptions_NoteFonts(TrecZvk4FormInfo_EditNoteFonts& AInfo, QWidget* AParent = nullptr);
