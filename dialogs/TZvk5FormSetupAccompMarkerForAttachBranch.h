#pragma once

#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class QPushButton;

// The brackets at both ends of a temporary voice, each present or not and, when present, shown
// or hidden.
struct TrecZvk5FormInfo_SetupAccompMarkerForAttachBranch
{
    bool bWithLeft = false;
    bool bLeftIsHide = false;
    bool bWithRight = false;
    bool bRightIsHide = false;
};

// "设置临时声部两端括号": only "确定"; Esc cancels.
class TZvk5FormSetupAccompMarkerForAttachBranch : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk5FormSetupAccompMarkerForAttachBranch(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk5FormInfo_SetupAccompMarkerForAttachBranch& AInfo);
    void GetInfoFromHMI(TrecZvk5FormInfo_SetupAccompMarkerForAttachBranch& AInfo) const;

    QCheckBox* cbWithLeft = nullptr;
    QCheckBox* cbLeftIsHide = nullptr;
    QCheckBox* cbWithRight = nullptr;
    QCheckBox* cbRightIsHide = nullptr;
    QPushButton* btnOK = nullptr;

private:
    void UpdateEnabled();
};

bool ExecuteSetupAccompMarkerForAttachBranch(TrecZvk5FormInfo_SetupAccompMarkerForAttachBranch& AInfo,
                                             QWidget* AParent = nullptr);
