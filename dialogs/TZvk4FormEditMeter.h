#pragma once

#include "foundation/TZvk4SymbolEditType.h"
#include "symbols/TrecZvk4SymbolMeter.h"
#include "ui/TZvk4ModalForm.h"

class QPushButton;
class QSpinBox;
class QWidget;
class TQXImageBox;
class TQXRadioGroup;

struct TrecZvk4FormInfo_EditMeter
{
    TZvk4SymbolEditType EditType = setAdd;
    TrecZvk4SymbolMeter Value;

    void SetToDefault()
    {
        EditType = setAdd;
        Value.SetToDefault();
    }
};

// The time-signature dialog: the preset meters (the free beat first) tied to the numerator and
// denominator edits, with a preview.
class TZvk4FormEditMeter : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormEditMeter(QWidget* AParent = nullptr);

    QString SymbolName() const override { return QStringLiteral("拍号"); }
    void SetHMIFromInfo(const TrecZvk4FormInfo_EditMeter& AInfo);
    // Only the meter is written; scale, note style and control options stay as given.
    void GetInfoFromHMI(TrecZvk4FormInfo_EditMeter& AInfo) const;
    void DrawPreview() override;

    TQXRadioGroup* rgMeters = nullptr;
    QSpinBox* seFenZi = nullptr;
    QSpinBox* seFenMu = nullptr;
    TQXImageBox* imgPreview = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void PresetClicked(int AIndex);
    void NumbersChanged();

    TrecZvk4SymbolMeter FValue;
};

// True on OK with the meter read back into Value.
bool ExecuteEditMeter(TrecZvk4FormInfo_EditMeter& AInfo, QWidget* AParent);
