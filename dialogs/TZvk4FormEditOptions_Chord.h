#pragma once

#include "foundation/TrecZvk4DocOptionsParam_Chord.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;

struct TrecZvk4FormInfo_EditOptions_Chord
{
    TrecZvk4DocOptionsParam_Chord Value;

    void SetToDefault() { Value.SetToDefault(); }
};

// The chord options dialog ("设置和弦"). True on OK with the controls read back into AInfo.
bool ExecuteEditOptions_Chord(TrecZvk4FormInfo_EditOptions_Chord& AInfo, QWidget* AParent);

class TZvk4FormEditOptions_Chord : public QDialog
{
public:
    explicit TZvk4FormEditOptions_Chord(const TrecZvk4FormInfo_EditOptions_Chord& AInfo, QWidget* AParent = nullptr);
    TrecZvk4FormInfo_EditOptions_Chord Info() const;

private:
    void FillControls(const TrecZvk4DocOptionsParam_Chord& AValue);
    void UpdatePreview();

    QComboBox* FSubStyle = nullptr;
    QCheckBox* FCommonRightDuration = nullptr;
    QDoubleSpinBox* FRightDurationPosY = nullptr;
    QCheckBox* FGapMode = nullptr;
    QDoubleSpinBox* FSpacingGap = nullptr;
    QDoubleSpinBox* FSpacingNonGap = nullptr;
    QCheckBox* FSamePitch = nullptr;
    QLabel* FPreview = nullptr;
};
