#pragma once

#include "foundation/TrecZvk4DocOptions.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

using TrecForJustify_AdjustMeasureWidth_Options = TZvk4SimpleBuffer::TrecForJustify_AdjustMeasureWidth_Options;

// The force-justify dialog ("强制撑满"): how the measures of stretched lines get their widths:
// scaled alike, fixed gaps at the barlines, or laid out again with a spacing preset.
class TFormForceToJustify : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormForceToJustify(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecForJustify_AdjustMeasureWidth_Options& AInfo);
    // The checked mode with its lists; the record as given when no mode is checked.
    void GetInfoFromHMI(TrecForJustify_AdjustMeasureWidth_Options& AInfo) const;

    QRadioButton* rbtnSimple = nullptr;
    QRadioButton* rbtnControlGap = nullptr;
    QComboBox* cbbGapType = nullptr;
    QCheckBox* cbWithLeftGap = nullptr;
    QRadioButton* rbtnAutoLayout = nullptr;
    QComboBox* cbbHorzSpacingFavorites = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void UpdateEnabled();
};

bool ExecuteForceToJustify(TrecForJustify_AdjustMeasureWidth_Options& AInfo, QWidget* AParent = nullptr);
void ForceToJustify_OptionsSetToDefault(TrecForJustify_AdjustMeasureWidth_Options& AInfo);
