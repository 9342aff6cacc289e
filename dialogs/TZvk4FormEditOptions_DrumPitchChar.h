#pragma once

#include "foundation/TrecZvk4DocOptionsParam_DrumPitchChar.h"
#include "ui/TZvk4ModalForm.h"

class QLabel;
class QPushButton;
class TQXImageBox;

// The record filled with the gong-and-drum character option of the current document options.
void EditOptions_DrumPitchChar_GetInfoFromDocOptions(TrecZvk4DocOptionsParam_DrumPitchChar& AInfo);

// The gong-and-drum character dialog ("设置锣鼓经"). True on OK with the controls read back into
// AInfo.
bool ExecuteEditOptions_DrumPitchChar(TrecZvk4DocOptionsParam_DrumPitchChar& AInfo, QWidget* AParent = nullptr);

class TZvk4FormEditOptions_DrumPitchChar : public TZvk4ModalForm
{
public:
    explicit TZvk4FormEditOptions_DrumPitchChar(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4DocOptionsParam_DrumPitchChar& AInfo);
    void GetInfoFromHMI(TrecZvk4DocOptionsParam_DrumPitchChar& AInfo) const;
    // The drum sample drawn with the edited values at the dialogs' preview scale.
    void DrawPreview() override;

    QLabel* lblOffsetCoefX_ExternalFont = nullptr;
    QLabel* lblOffsetCoefY_ExternalFont = nullptr;
    QLabel* lblScaleX_ExternalFont = nullptr;
    QLabel* lblOffsetCoefX_CoreFont = nullptr;
    QLabel* lblOffsetCoefY_CoreFont = nullptr;
    QLabel* lblScale_CoreFont = nullptr;
    QPushButton* btnSetFont = nullptr;
    TQXImageBox* imgPreview = nullptr;
};
