#pragma once

#include "dialogs/ZvkBatchMarkDialogs.h"
#include "symbols/TrecDataForAddLineNumber.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TQXColorBox;
class TQXImageBox;
class TQXUpDown;

// The line-number dialog's record: the data and bDelete, set when it closed with "删除".
struct TrecFormInfo_AddLineNumber
{
    TrecDataForAddLineNumber Value;
    bool bDelete = false;

    void SetToDefault()
    {
        Value.SetToDefault();
        bDelete = false;
    }
};

// The data's defaults with bDelete cleared.
void AddLineNumber_DataSetToDefault(TrecFormInfo_AddLineNumber& AInfo);
// The mark of the first line number, as the bar numbers write it.
QString AddLineNumber_GetMarkText(const TrecDataForAddLineNumber& AData);

// "添加行号". "删除" closes with mrAbort and gives back the record as it was shown.
class TFormAddLineNumber : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormAddLineNumber(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecFormInfo_AddLineNumber& AInfo);
    void GetInfoFromHMI(TrecFormInfo_AddLineNumber& AInfo) const;
    // The data as the controls hold it; an edit without a number gives 0, 0 and 1.0.
    TrecDataForAddLineNumber DataFromHMI() const;
    void DrawPreview() override;

    QSpinBox* sedStart = nullptr;
    QSpinBox* sedDigitCount = nullptr;
    QComboBox* cbbFrameType = nullptr;
    QLineEdit* ledPosX = nullptr;
    QLineEdit* ledPosY = nullptr;
    QLineEdit* ledScaleXY = nullptr;
    TQXUpDown* UpDownPosX = nullptr;
    TQXUpDown* UpDownPosY = nullptr;
    TQXUpDown* UpDownScaleXY = nullptr;
    TQXColorBox* ColorBox = nullptr;
    TQXImageBox* imgPreview1 = nullptr;
    // OK, Cancel, "删除", the defaults where there are some, "应用" and "仅删除".
    TBatchMarkFoot Foot;

private:
    TrecFormInfo_AddLineNumber FShown;
    bool FbDelete = false;
};

// The record confirmed last with OK and the count of confirmations, for the run.
TrecZvk4RepeatLast<TrecFormInfo_AddLineNumber>& AddLineNumber_Last();

// As ExecuteAddBarNumber: "删除" returns true with the record as shown and bDelete set.
bool ExecuteAddLineNumber(TrecFormInfo_AddLineNumber& AInfo, bool bForLastOperation, QWidget* AParent = nullptr);
