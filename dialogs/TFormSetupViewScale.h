#pragma once

#include "ui/TZvk4ModalForm.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TQXLabeledEdit;
class TQXUpDown;

// The scales as factors (1.0 = 100 %): the one to set and the view's current one.
struct TrecFormInfo_SetupViewScale
{
    float NewScale = 1.0f;
    float CurrentScale = 1.0f;
};

void SetupViewScale_SetToDefault(TrecFormInfo_SetupViewScale& AInfo);
float SetupViewScale_GetScale(const TrecFormInfo_SetupViewScale& AInfo);

// The free view-scale entry ("设置显示比例"): a percentage stepped by 5 within 5..1600.
class TFormSetupViewScale : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormSetupViewScale(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecFormInfo_SetupViewScale& AInfo);
    // The edit's percentage over 100; 100 % when it holds no number.
    void GetInfoFromHMI(TrecFormInfo_SetupViewScale& AInfo) const;

    TQXLabeledEdit* ledViewScale = nullptr;
    TQXUpDown* udViewScale = nullptr;
    QLabel* lblOldViewScale = nullptr;
    QPlainTextEdit* memHint = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

// On OK the new scale is read back and the result is true.
bool ExecuteSetupViewScale(TrecFormInfo_SetupViewScale& AInfo, QWidget* AParent = nullptr);
