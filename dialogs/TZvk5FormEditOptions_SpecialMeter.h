#pragma once

#include "foundation/TrecZvk4DocOptionsParam_SpecialMeter.h"
#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class TQXImageBox;

struct TrecZvk4FormInfo_EditOptions_SpecialMeter
{
    TrecZvk4DocOptionsParam_SpecialMeter Value;

    void SetToDefault() { Value.SetToDefault(); }
};

// The special-meter options dialog ("设置特殊拍子"). True on OK with the control read back into
// AInfo.
bool ExecuteEditOptions_SpecialMeter(TrecZvk4FormInfo_EditOptions_SpecialMeter& AInfo, QWidget* AParent = nullptr);

class TZvk5FormEditOptions_SpecialMeter : public TZvk4ModalForm
{
public:
    explicit TZvk5FormEditOptions_SpecialMeter(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_EditOptions_SpecialMeter& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditOptions_SpecialMeter& AInfo) const;
    // The 3/8 sample drawn with the edited value.
    void DrawPreview() override;

    QCheckBox* cbUCDVIs4thDotForMeter38 = nullptr;
    TQXImageBox* imgPreview = nullptr;
};
