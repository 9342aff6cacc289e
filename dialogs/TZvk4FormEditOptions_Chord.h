#pragma once

#include "foundation/TrecZvk4DocOptionsParam_Chord.h"
#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class TQXImageBox;
class TQXRadioGroup;
class TQXUpDown;

struct TrecZvk4FormInfo_EditOptions_Chord
{
    TrecZvk4DocOptionsParam_Chord Value;

    void SetToDefault() { Value.SetToDefault(); }
};

// The chord options dialog ("设置和弦"). True on OK with the controls read back into AInfo.
bool ExecuteEditOptions_Chord(TrecZvk4FormInfo_EditOptions_Chord& AInfo, QWidget* AParent = nullptr);

// The right-duration style of a right-line item and a right-dot item (0 "共用-中部", 1 "共用-底部",
// 2 "不共用"), and the two items of a style.
TZvk4ChordRightDurationStyle EditOptions_Chord_StyleFromItems(int ALineItem, int ADotItem);
void EditOptions_Chord_ItemsFromStyle(TZvk4ChordRightDurationStyle AStyle, int& ALineItem, int& ADotItem);

class TZvk4FormEditOptions_Chord : public TZvk4ModalForm
{
public:
    explicit TZvk4FormEditOptions_Chord(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_EditOptions_Chord& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditOptions_Chord& AInfo) const;
    // Both spacing values must read as numbers.
    bool Check() override;
    // The chord sample drawn with the edited values.
    void DrawPreview() override;

    TQXRadioGroup* rdgNoteStyle = nullptr;
    TQXRadioGroup* rdgRightLineStyle = nullptr;
    TQXRadioGroup* rdgRightDotStyle = nullptr;
    QRadioButton* rbGapMode = nullptr;
    QRadioButton* rbNonGapMode = nullptr;
    QLineEdit* ledSpacingCoef_GapMode = nullptr;
    QLineEdit* ledSpacingCoef_NonGapMode = nullptr;
    TQXUpDown* UpDownSpacingCoef_GapMode = nullptr;
    TQXUpDown* UpDownSpacingCoef_NonGapMode = nullptr;
    QCheckBox* cbEnableSamePitch = nullptr;
    TQXImageBox* imgPreview = nullptr;

private:
    void StepSpacing(QLineEdit* AEdit, bool bDec);
};
