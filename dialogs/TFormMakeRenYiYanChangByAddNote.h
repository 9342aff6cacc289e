#pragma once

#include "ui/TZvk4ModalForm.h"

class QComboBox;
class QPushButton;

// A fermata simulated by added notes: the beats it adds; bRestore asks for the simulation to be
// taken back instead.
struct TrecFormInfo_MakeRenYiYanChangByAddNote
{
    float DeltaDuration = 2.0f;
    bool bRestore = false;

    void SetToDefault() { *this = TrecFormInfo_MakeRenYiYanChangByAddNote(); }
};

// 2 beats, no restore.
void MakeRenYiYanChangByAddNote_InfoSetToDefault(TrecFormInfo_MakeRenYiYanChangByAddNote& AInfo);

// "模拟任意延长（添加音符）": the list always starts at "2.0"; the record is not shown.
class TFormMakeRenYiYanChangByAddNote : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormMakeRenYiYanChangByAddNote(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecFormInfo_MakeRenYiYanChangByAddNote& AInfo);
    // The chosen beats with bRestore false; after "还原" only bRestore, set.
    void GetInfoFromHMI(TrecFormInfo_MakeRenYiYanChangByAddNote& AInfo) const;

    QComboBox* cbbDeltaDuration = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnRestore = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    bool FbRestore = false;
};

// True on OK and on "还原"; false on Cancel.
bool ExecuteMakeRenYiYanChangByAddNote(TrecFormInfo_MakeRenYiYanChangByAddNote& AInfo, QWidget* AParent = nullptr);
