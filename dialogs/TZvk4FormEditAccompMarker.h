#pragma once

#include "foundation/TZvk4SymbolEditType.h"
#include "symbols/TrecZvk4SymbolAccompMarker.h"
#include "ui/TZvk4ModalForm.h"

class QPushButton;
class QWidget;
class TQXImageBox;
class TQXRadioGroup;

struct TrecZvk4FormInfo_EditAccompMarker
{
    TZvk4SymbolEditType EditType = setAdd;
    TrecZvk4SymbolAccompMarker Value;

    void SetToDefault()
    {
        EditType = setAdd;
        Value.SetToDefault();
    }
};

// The parenthesis dialog: an opening "(" or a closing ")" of an accompaniment passage.
class TZvk4FormEditAccompMarker : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormEditAccompMarker(QWidget* AParent = nullptr);

    QString SymbolName() const override { return QStringLiteral("圆括号"); }
    void SetHMIFromInfo(const TrecZvk4FormInfo_EditAccompMarker& AInfo);
    // Only the type is written; scale, note style and control options stay as given.
    void GetInfoFromHMI(TrecZvk4FormInfo_EditAccompMarker& AInfo) const;
    void DrawPreview() override;

    TQXRadioGroup* rgType = nullptr;
    TQXImageBox* imgPreview = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    TZvk4SymbolAccompMarkerType Type() const;

    TrecZvk4SymbolAccompMarker FValue;
};

// True on OK with the type read back into Value.
bool ExecuteEditAccompMarker(TrecZvk4FormInfo_EditAccompMarker& AInfo, QWidget* AParent);
