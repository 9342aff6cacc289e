#pragma once

#include "ui/TZvk4ModalForm.h"

class QLabel;
class QPushButton;

// The answer of the save question: the modal result, 6 save, 7 do not save, 2 cancel.
struct TrecZvk4FormInfo_QuerySave
{
    int ModalResult = 2;
};

// The question before a modified document is closed or replaced ("警告"): "保存" (Enter),
// "不保存", "取消" (Esc).
class TZvk4FormQuerySave : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormQuerySave(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_QuerySave&) {}
    void GetInfoFromHMI(TrecZvk4FormInfo_QuerySave& AInfo) const { AInfo.ModalResult = FModalResult; }

    QLabel* lblHint = nullptr;
    QPushButton* btnYes = nullptr;
    QPushButton* btnNo = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    // OK and Enter save.
    int FModalResult = 6;
};

// Returns the modal result: 6 save, 7 do not save, 2 cancel (also for Esc or closing the window).
int ExecuteQuerySave(QWidget* AParent);
