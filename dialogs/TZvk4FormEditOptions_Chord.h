#pragma once

#include "foundation/TrecZvk4DocOptionsParam_Chord.h"
#include "ui/TZvk4ModalForm.h"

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

class TZvk4FormEditOptions_Chord : public TZvk4ModalForm
{
public:
    explicit TZvk4FormEditOptions_Chord(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_EditOptions_Chord& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditOptions_Chord& AInfo) const;
    // A sample of chords drawn with the edited values.
    void DrawPreview() override;

private:

    QComboBox* FSubStyle = nullptr;
    QCheckBox* FCommonRightDuration = nullptr;
    QDoubleSpinBox* FRightDurationPosY = nullptr;
    QCheckBox* FGapMode = nullptr;
    QDoubleSpinBox* FSpacingGap = nullptr;
    QDoubleSpinBox* FSpacingNonGap = nullptr;
    QCheckBox* FSamePitch = nullptr;
    QLabel* FPreview = nullptr;
};
