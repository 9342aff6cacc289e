#pragma once

#include "foundation/TZvk4SymbolEditType.h"
#include "symbols/TrecZvk4ArcABCInfo.h"
#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QSpinBox;
class QToolButton;
class QWidget;
class TQXImageBox;
class TQXLabeledEdit;

struct TrecZvk4FormInfo_EditArc
{
    TZvk4SymbolEditType EditType = setChange;
    TrecZvk4ArcABCInfo ArcABCInfo;
    // The arc crosses a bar line: it can be no tuplet.
    bool bOverMeasure = false;

    void SetToDefault()
    {
        EditType = setChange;
        ArcABCInfo.SetToDefault();
        bOverMeasure = false;
    }
    bool IsForceVertLocation() const { return ArcABCInfo.ExtraVertOffsetCoef != 0.0f; }
};

// The dialog of a slur or tuplet arc written in the voice: tuplet number and total duration,
// a forced vertical offset, the end style, and a preview of a 30 mm arc.
class TZvk4FormEditArc : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormEditArc(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_EditArc& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditArc& AInfo) const;
    // The offset, when forced, must be a number.
    bool Check() override;
    void DrawPreview() override;

    QGroupBox* gbTuplet = nullptr;
    QSpinBox* seTupletNumber = nullptr;
    QSpinBox* seDuration = nullptr;
    QCheckBox* cbForceVertLocation = nullptr;
    TQXLabeledEdit* ledExtraVertOffset = nullptr;
    QToolButton* btnOffsetUp = nullptr;
    QToolButton* btnOffsetDown = nullptr;
    QComboBox* cbArrowStyle = nullptr;
    QPushButton* btnPreview = nullptr;
    TQXImageBox* imgPreview = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    TrecZvk4ArcABCInfo ArcInfo() const;
    void ForceVertLocationClicked();
    void TupletNumberChanged();
    void StepOffset(bool bDec);

    bool FOverMeasure = false;
};

// True on OK, or on Remove with EditType setRemove.
bool ExecuteEditArc(TrecZvk4FormInfo_EditArc& AInfo, QWidget* AParent);
