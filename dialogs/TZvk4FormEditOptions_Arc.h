#pragma once

#include "foundation/TrecZvk4DocOptionsParam_Arc.h"
#include "ui/TZvk4ModalForm.h"

class QComboBox;
class QLabel;
class TQXImageBox;
class TQXUpDown;

struct TrecZvk4FormInfo_EditOptions_Arc
{
    TrecZvk4DocOptionsParam_Arc Value;

    void SetToDefault() { Value.SetToDefault(); }
};

// The arc options dialog ("设置弧线"). True on OK with the controls read back into AInfo.
bool ExecuteEditOptions_Arc(TrecZvk4FormInfo_EditOptions_Arc& AInfo, QWidget* AParent = nullptr);

// The item of the flat-case combo box that shows ACase ("从不" also for cfactfWrap and for values
// past the last member), the case an item stores, and whether the item uses the length threshold.
int EditOptions_Arc_ItemFromCase(TZvk4CaseForArcConvertToFlat ACase);
TZvk4CaseForArcConvertToFlat EditOptions_Arc_CaseFromItem(int AItem);
bool EditOptions_Arc_ItemUsesLength(int AItem);

class TZvk4FormEditOptions_Arc : public TZvk4ModalForm
{
public:
    explicit TZvk4FormEditOptions_Arc(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_EditOptions_Arc& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditOptions_Arc& AInfo) const;
    // The arc sample drawn with the edited values.
    void DrawPreview() override;

    QComboBox* cbbDefaultShape = nullptr;
    QComboBox* cbbCaseForConvertToFlat = nullptr;
    QLabel* lblMaxLengthForConvertToFlat = nullptr;
    QLabel* lblGapCoefY_Arc_Underlay = nullptr;
    QLabel* lblGapCoefY_Arcs = nullptr;
    TQXImageBox* imgPreview = nullptr;

private:
    // The threshold's caption, value and arrows follow the case chosen.
    void UpdateLengthEnabled();

    QLabel* FLengthCaption = nullptr;
    TQXUpDown* FLengthArrows = nullptr;
};
