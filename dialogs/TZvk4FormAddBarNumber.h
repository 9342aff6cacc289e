#pragma once

#include "dialogs/ZvkBatchMarkDialogs.h"
#include "symbols/TrecDataForAddBarNumber.h"
#include "symbols/TrecZvk4SymbolAttachText.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TQXColorBox;
class TQXImageBox;
class TQXUpDown;

// The bar-number dialog's record: the data and bDelete, set when it closed with "删除".
struct TrecFormInfo_AddBarNumber
{
    TrecDataForAddBarNumber Value;
    bool bDelete = false;

    void SetToDefault()
    {
        Value.SetToDefault();
        bDelete = false;
    }
};

// The data's defaults with bDelete cleared.
void AddBarNumber_DataSetToDefault(TrecFormInfo_AddBarNumber& AInfo);
// The mark of the first number: '{bny:01,1}' with the defaults.
QString AddBarNumber_GetMarkText(const TrecDataForAddBarNumber& AData);
// The mark as an attached text in the first attached-text font, taking no room.
TrecZvk4SymbolAttachText AddBarNumber_CreateSymbolRec(const TrecDataForAddBarNumber& AData);

// "批量添加小节序号". "删除" closes with mrAbort and gives back the record as it was shown.
class TZvk4FormAddBarNumber : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormAddBarNumber(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecFormInfo_AddBarNumber& AInfo);
    void GetInfoFromHMI(TrecFormInfo_AddBarNumber& AInfo) const;
    // The data as the controls hold it.
    TrecDataForAddBarNumber DataFromHMI() const;
    // The mark alone, and on the sample measure.
    void DrawPreview() override;

    QRadioButton* rbEveryLineStart = nullptr;
    QRadioButton* rbEveryLineEnd = nullptr;
    QRadioButton* rbEveryCount = nullptr;
    QSpinBox* sedEveryCount = nullptr;
    QSpinBox* sedStart = nullptr;
    QSpinBox* sedDigitCount = nullptr;
    QComboBox* cbbFrameType = nullptr;
    QLabel* lblPosY = nullptr;
    TQXUpDown* UpDownPosY = nullptr;
    QLabel* lblScaleXY = nullptr;
    TQXUpDown* UpDownScaleXY = nullptr;
    TQXColorBox* ColorBox = nullptr;
    QCheckBox* cbAttachToBarline = nullptr;
    QCheckBox* cbOcupy = nullptr;
    QCheckBox* cbAlignToLeftMarginWhenLineStart = nullptr;
    QCheckBox* cbDetectPickup = nullptr;
    TQXImageBox* imgPreview1 = nullptr;
    TQXImageBox* imgPreview2 = nullptr;
    QPlainTextEdit* memTips = nullptr;
    // OK, Cancel, "删除", the defaults where there are some, "应用" and "仅删除".
    TBatchMarkFoot Foot;

private:
    TrecFormInfo_AddBarNumber FShown;
    bool FbDelete = false;
};

// The record confirmed last with OK and the count of confirmations, for the run.
TrecZvk4RepeatLast<TrecFormInfo_AddBarNumber>& AddBarNumber_Last();

// Once a record was confirmed it replaces AInfo, and with bForLastOperation true is returned at
// once. OK stores the record with bDelete cleared; "删除" returns true with the record as shown
// and bDelete set.
bool ExecuteAddBarNumber(TrecFormInfo_AddBarNumber& AInfo, bool bForLastOperation, QWidget* AParent = nullptr);
