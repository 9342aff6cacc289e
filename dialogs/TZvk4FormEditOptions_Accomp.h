#pragma once

#include "foundation/TrecZvk4DocOptionsParam_Accomp.h"

#include <QDialog>

class QCheckBox;
class QComboBox;

struct TrecZvk4FormInfo_EditOptions_Accomp
{
    TrecZvk4DocOptionsParam_Accomp Value;

    void SetToDefault() { Value.SetToDefault(); }
};

// The record filled with the interlude option of the current document options.
void EditOptions_Accomp_GetInfoFromDocOptions(TrecZvk4FormInfo_EditOptions_Accomp& AInfo);

// The interlude dialog ("设置过门"): the note style inside brackets and whether a bracket
// breaks the underlines.
class TZvk4FormEditOptions_Accomp : public QDialog
{
public:
    explicit TZvk4FormEditOptions_Accomp(const TrecZvk4FormInfo_EditOptions_Accomp& AInfo, QWidget* AParent = nullptr);
    TrecZvk4FormInfo_EditOptions_Accomp Info() const;

private:
    void FillControls(const TrecZvk4DocOptionsParam_Accomp& AValue);

    QComboBox* FSubStyle = nullptr;
    QCheckBox* FBreakUnderline = nullptr;
};

// True on OK with the controls read back into AInfo.
bool ExecuteEditOptions_Accomp(TrecZvk4FormInfo_EditOptions_Accomp& AInfo, QWidget* AParent = nullptr);
