#pragma once

#include "foundation/TrecCustomTaoDiData.h"
#include "platform/GPTypes.h"
#include "ui/TZvk4ModalForm.h"

#include <QPoint>

class QGroupBox;
class QLineEdit;
class QPushButton;
class TQXImageBox;
class TQXRadioGroup;

struct TrecFormInfo_EditCustomTaoDiSymbol
{
    TrecCustomTaoDiData Value;

    void SetToDefault() { Value.SetToDefault(); }
};

// "编辑自定义陶笛指法": the fingering's picture, whose holes are closed and opened by clicking them.
class TFormEditCustomTaoDiSymbol : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormEditCustomTaoDiSymbol(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecFormInfo_EditCustomTaoDiSymbol& AInfo);
    void GetInfoFromHMI(TrecFormInfo_EditCustomTaoDiSymbol& AInfo) const;
    // The picture centred in the image, the code and the name of the hole pressed last.
    void DrawPreview() override;
    // A press at APt (pixels of the image) toggles the hole there.
    void PressAt(const QPoint& APt);

    // Where the picture was drawn last, for hit tests.
    TGPPointF PictureOffset() const { return FOffset; }
    float PictureScale() const { return FScale; }
    const TrecCustomTaoDiData& Value() const { return FValue; }

    TQXRadioGroup* rdgTaoDiStyle = nullptr;
    QLineEdit* ledABCText = nullptr;
    QGroupBox* gbRemark = nullptr;
    TQXImageBox* imgRemark = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void StyleClicked(int AIndex);

    TrecCustomTaoDiData FValue;
    int FHolePressed = -1;
    TGPPointF FOffset;
    float FScale = 0.0f;
};

bool ExecuteEditCustomTaoDiSymbol(TrecFormInfo_EditCustomTaoDiSymbol& AInfo, QWidget* AParent = nullptr);
