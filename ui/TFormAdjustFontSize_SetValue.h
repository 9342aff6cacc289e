#pragma once

#include "ui/TZvk4ModalForm.h"

class QPushButton;
class TQXLabeledEdit;
class TQXUpDown;

// One new size for the font-size tool: Kind 0 notes, 1 lyrics, 2 title.
struct TrecZvk5FormInfo_AdjustFontSize_SetValue
{
    int Kind = 0;
    float Value = 3.5f;
};

// The size asked for ("设置字体大小"): two decimals, stepped by 0.1 within 1..100.
class TFormAdjustFontSize_SetValue : public TZvk4ModalForm
{
    Q_OBJECT

public:
    static constexpr float cMinValue = 1.0f;
    static constexpr float cMaxValue = 100.0f;
    // What a text that is no number reads as.
    static constexpr float cValueWhenNotANumber = 3.5f;

    explicit TFormAdjustFontSize_SetValue(QWidget* AParent = nullptr);

    // The label by the kind (an unknown kind keeps the notes' label) and the value.
    void SetHMIFromInfo(const TrecZvk5FormInfo_AdjustFontSize_SetValue& AInfo);
    // The edit's number kept within 1..100; 3.5 when it holds none.
    void GetInfoFromHMI(TrecZvk5FormInfo_AdjustFontSize_SetValue& AInfo) const;

    TQXLabeledEdit* ledFontSize = nullptr;
    TQXUpDown* udFontSize = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

// On OK the value is read back and the result is true.
bool ExecuteAdjustFontSize_SetValue(TrecZvk5FormInfo_AdjustFontSize_SetValue& AInfo, QWidget* AParent = nullptr);
