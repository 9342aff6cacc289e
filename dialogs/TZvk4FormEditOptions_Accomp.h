#pragma once

#include "foundation/TrecZvk4DocOptionsParam_Accomp.h"
#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class TQXImageBox;
class TQXRadioGroup;

struct TrecZvk4FormInfo_EditOptions_Accomp
{
    TrecZvk4DocOptionsParam_Accomp Value;

    void SetToDefault() { Value.SetToDefault(); }
};

// The record filled with the interlude option of the current document options.
void EditOptions_Accomp_GetInfoFromDocOptions(TrecZvk4FormInfo_EditOptions_Accomp& AInfo);

// The interlude dialog ("设置过门"): the note style inside brackets and whether a bracket
// breaks the underlines.
class TZvk4FormEditOptions_Accomp : public TZvk4ModalForm
{
public:
    explicit TZvk4FormEditOptions_Accomp(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_EditOptions_Accomp& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditOptions_Accomp& AInfo) const;
    // The interlude sample drawn with the edited values.
    void DrawPreview() override;

    TQXRadioGroup* rdgNoteStyle = nullptr;
    QCheckBox* cbAccompMarkerBreakUnderline = nullptr;
    TQXImageBox* imgPreview = nullptr;
};

// True on OK with the controls read back into AInfo.
bool ExecuteEditOptions_Accomp(TrecZvk4FormInfo_EditOptions_Accomp& AInfo, QWidget* AParent = nullptr);
