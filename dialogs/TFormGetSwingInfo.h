#pragma once

#include "ui/TZvk4ModalForm.h"

class QPushButton;
class TQXRadioGroup;

// The swing applied to a run of eighth notes, or its removal.
struct TrecFormInfo_GetSwingInfo
{
    // True: 2:1 (triplet swing); false: 3:1 (dotted eighth and sixteenth).
    bool bTriplet = true;
    bool bRemove = false;

    void SetToDefault() { *this = TrecFormInfo_GetSwingInfo(); }
};

// The swing dialog ("模拟摇摆节奏"): the swing kind, or "删除" to remove the swing.
class TFormGetSwingInfo : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormGetSwingInfo(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecFormInfo_GetSwingInfo& AInfo);
    // After "删除" only the remove flag is set; else the kind is read.
    void GetInfoFromHMI(TrecFormInfo_GetSwingInfo& AInfo) const;

    TQXRadioGroup* rdgSwingType = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnCancel = nullptr;
};

// Shows the dialog on the record; true on OK (kind read back) and on "删除" (remove flag set,
// kind unchanged).
bool ExecuteGetSwingInfo(TrecFormInfo_GetSwingInfo& AInfo, QWidget* AParent = nullptr);
void GetSwingInfo_SetToDefault(TrecFormInfo_GetSwingInfo& AInfo);
