#pragma once

#include "foundation/TrecMultiMeasureLongRestData.h"
#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TQXLabeledEdit;
class TQXUpDown;

struct TrecFormInfo_InsertMultiMeasureLongRest
{
    TrecMultiMeasureLongRestData Data;

    void SetToDefault() { Data.SetToDefault(); }
};

// The multi-measure rest dialog: the measure count, the brackets, the width factor and the text
// above the sign.
class TFormZvk6InsertMultiMeasureLongRest : public TZvk4ModalForm
{
    Q_OBJECT

public:
    static constexpr int cMinMeasureCount = 1;
    static constexpr int cMaxMeasureCount = 99;
    static constexpr double cMinFactor = 0.3;
    static constexpr double cMaxFactor = 3.0;

    explicit TFormZvk6InsertMultiMeasureLongRest(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecFormInfo_InsertMultiMeasureLongRest& AInfo);
    // The count (4 when no whole number) and the factor (1.0 when no number) are kept within
    // the arrows' ranges; a text "{小节数量}" becomes the count. The meter is kept.
    void GetInfoFromHMI(TrecFormInfo_InsertMultiMeasureLongRest& AInfo) const;

    QLabel* lblMeter = nullptr;
    TQXLabeledEdit* ledMeasureCount = nullptr;
    TQXUpDown* updownMeasureCount = nullptr;
    QCheckBox* cbAddYuanKuoHao = nullptr;
    QCheckBox* cbHideYuanKuoHao = nullptr;
    TQXLabeledEdit* ledFactorForAWCoef = nullptr;
    TQXUpDown* UpDownFactorForAWCoef = nullptr;
    QComboBox* cbbText = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

bool ExecuteInsertMultiMeasureLongRest(TrecFormInfo_InsertMultiMeasureLongRest& AInfo, QWidget* AParent = nullptr);
