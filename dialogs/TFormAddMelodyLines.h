#pragma once

#include "dialogs/ZvkBatchMarkDialogs.h"
#include "foundation/TrecMelodyLinesOperationInfo.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class TQXColorBox;
class TQXUpDown;

// The melody-lines dialog's record: the parameters and bDelete, set when it closed with "删除".
struct TrecFormInfo_AddMelodyLines
{
    TrecMelodyLinesOperationInfo Value;
    bool bDelete = false;

    void SetToDefault()
    {
        Value.SetToDefault();
        bDelete = false;
    }
};

// The parameters' defaults with bDelete cleared.
void AddMelodyLines_DataSetToDefault(TrecFormInfo_AddMelodyLines& AInfo);

// "添加旋律线". "删除" closes with mrAbort and reads the controls.
class TFormAddMelodyLines : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormAddMelodyLines(QWidget* AParent = nullptr);

    // An automatic colour (0) shows as the fixed colour of that value.
    void SetHMIFromInfo(const TrecFormInfo_AddMelodyLines& AInfo);
    void GetInfoFromHMI(TrecFormInfo_AddMelodyLines& AInfo) const;
    // The parameters as the controls hold them: edits without a number give 3.0 and 10.0, "Auto"
    // gives colour 0.
    TrecMelodyLinesOperationInfo DataFromHMI() const;

    QLineEdit* ledPosY = nullptr;
    QLineEdit* ledSize = nullptr;
    TQXUpDown* UpDownPosY = nullptr;
    TQXUpDown* UpDownSize = nullptr;
    TQXColorBox* ColorBox = nullptr;
    QCheckBox* cbWithMarker = nullptr;
    QCheckBox* cbCurve = nullptr;
    QCheckBox* cbOcupy = nullptr;
    QCheckBox* cbIgnoreRest = nullptr;
    QCheckBox* cbAddPointForLongDuration = nullptr;
    QCheckBox* cbLyricMoveDown = nullptr;
    // OK, Cancel, "删除", the defaults where there are some, "应用" and "仅删除".
    TBatchMarkFoot Foot;

private:
    bool FbDelete = false;
};

// The record confirmed last with OK and the count of confirmations, for the run.
TrecZvk4RepeatLast<TrecFormInfo_AddMelodyLines>& AddMelodyLines_Last();

// As ExecuteAddBarNumber, but "删除" returns the record read from the controls with bDelete.
bool ExecuteAddMelodyLines(TrecFormInfo_AddMelodyLines& AInfo, bool bForLastOperation, QWidget* AParent = nullptr);
