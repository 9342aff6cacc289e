#pragma once

#include "dialogs/ZvkBatchMarkDialogs.h"
#include "foundation/TrecDoReMiOperationInfo.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TQXColorBox;
class TQXUpDown;

// The solfège dialog's record: the parameters and bDeleteOnly, set when it closed with "删除".
struct TrecFormInfo_AddDoReMi
{
    TrecDoReMiOperationInfo Value;
    bool bDeleteOnly = false;

    void SetToDefault()
    {
        Value.SetToDefault();
        bDeleteOnly = false;
    }
};

// "添加唱名". "删除" closes with mrAbort and reads the controls.
class TFormAddDoReMi : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormAddDoReMi(QWidget* AParent = nullptr);

    // An automatic colour (0) shows as the fixed colour of that value; the ratio shown is
    // ScaleX / ScaleY.
    void SetHMIFromInfo(const TrecFormInfo_AddDoReMi& AInfo);
    void GetInfoFromHMI(TrecFormInfo_AddDoReMi& AInfo) const;
    // The parameters as the controls hold them: edits without a number give 1.1, 1.0 and 0.8,
    // ScaleX is the ratio times ScaleY, "Auto" gives colour 0 (bAutoColor stays false), and a
    // list of fewer than seven syllables keeps the default ones.
    TrecDoReMiOperationInfo DataFromHMI() const;

    QLineEdit* ledPosY = nullptr;
    QLineEdit* ledSize = nullptr;
    QLineEdit* ledWHRatio = nullptr;
    TQXUpDown* UpDownPosY = nullptr;
    TQXUpDown* UpDownSize = nullptr;
    TQXUpDown* UpDownWHRatio = nullptr;
    QComboBox* cbbTextArray = nullptr;
    TQXColorBox* ColorBox = nullptr;
    QCheckBox* cbWithOctaveNumber = nullptr;
    QCheckBox* cbOcupyHorz = nullptr;
    QCheckBox* cbOcupyVert = nullptr;
    QCheckBox* cbLyricMoveDown = nullptr;
    // OK, Cancel, "删除", the defaults where there are some, "应用" and "仅删除".
    TBatchMarkFoot Foot;

private:
    bool FbDelete = false;
};

// The record confirmed last with OK and the count of confirmations, for the run.
TrecZvk4RepeatLast<TrecFormInfo_AddDoReMi>& AddDoReMi_Last();

// As ExecuteAddBarNumber, but "删除" returns the record read from the controls with bDeleteOnly.
bool ExecuteAddDoReMi(TrecFormInfo_AddDoReMi& AInfo, bool bForLastOperation, QWidget* AParent = nullptr);
