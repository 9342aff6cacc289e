#pragma once

#include "foundation/TrecZvk4SymbolTransform2.h"
#include "symbols/TZvk4FangZiTextPos.h"
#include "symbols/TZvk4GeneralLineType.h"
#include "symbols/TrecZvk4SymbolAttachText.h"
#include "ui/TZvk4ModalForm.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TQXImageBox;
class TQXUpDown;

// A general line (lines, waves, arrows, voltas, brace) attached as a special text: a horizontal
// "{glh:" element of the type, length, volta text and its position, turned by ARotateAngle.
struct TrecZvk4FormInfo_AddGeneralLineSymbol
{
    TZvk4GeneralLineType AType = gltSolidLine;
    float ALength = 20.0f;
    QString AText;
    TZvk4FangZiTextPos ATextPos = fztpMiddle;
    // The volta opens upwards.
    bool AbFangZiIsDown = false;
    float ARotateAngle = 0.0f;

    void SetToDefault() { *this = TrecZvk4FormInfo_AddGeneralLineSymbol(); }
    QString ToABCText() const;
    TrecZvk4SymbolTransform2 ToTransform() const;
    // The text in fuAttachText1, occupying nothing, with ToTransform.
    TrecZvk4SymbolAttachText ToRecZvk4SymbolAttachText() const;
};

// "添加通用线条符号".
class TZvk4FormAddGeneralLineSymbol : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormAddGeneralLineSymbol(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_AddGeneralLineSymbol& AInfo);
    // Length 20 and angle 0 where the edits hold no number; "(无)" reads as no text.
    void GetInfoFromHMI(TrecZvk4FormInfo_AddGeneralLineSymbol& AInfo) const;
    bool Check() override;
    void DrawPreview() override;

    QGroupBox* gbType = nullptr;
    QComboBox* cbbType = nullptr;
    QLineEdit* ledLength = nullptr;
    TQXUpDown* udLength = nullptr;
    QLineEdit* ledRotateAngle = nullptr;
    TQXUpDown* udRotateAngle = nullptr;
    QToolButton* btnRotateAngle = nullptr;
    QGroupBox* gbFangZi = nullptr;
    QComboBox* cbbText = nullptr;
    QComboBox* cbbTextPos = nullptr;
    QCheckBox* cbFangZiIsDown = nullptr;
    TQXImageBox* imgPreview = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void UpdateEnabled();
};

bool ExecuteAddGeneralLineSymbol(TrecZvk4FormInfo_AddGeneralLineSymbol& AInfo, QWidget* AParent = nullptr);
