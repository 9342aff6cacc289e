#pragma once

#include "foundation/TrecZvk4ApplicationOptions_Page.h"
#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class QWidget;
class TQXColorBox;
class TQXLabeledEdit;
class TQXUpDown;

// The background-image dialog ("设置背景图片"): the picture, its placement (with the position and
// scale of "自定义"), its transparency and transparent colour.
class TFormZvk6EditBackImage : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormZvk6EditBackImage(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4ApplicationOptions_Page_BkImage& AInfo);
    // Everything but the enable flag, which stays as it is.
    void GetInfoFromHMI(TrecZvk4ApplicationOptions_Page_BkImage& AInfo) const;
    // Warns of a picture over 2000 pixels; always true.
    bool Check() override;

    TQXLabeledEdit* ledPictureFile = nullptr;
    QPushButton* btnSelectFile = nullptr;
    QComboBox* cbbDrawPos = nullptr;
    TQXLabeledEdit* ledAnyPos_PosX = nullptr;
    TQXLabeledEdit* ledAnyPos_PosY = nullptr;
    TQXLabeledEdit* ledAnyPos_ScaleX = nullptr;
    TQXLabeledEdit* ledAnyPos_ScaleY = nullptr;
    QSpinBox* sedTransparency = nullptr;
    QCheckBox* cbUseTransparentColor = nullptr;
    TQXColorBox* ColorBoxTransparentColor = nullptr;
    QPushButton* btnDefault = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

// The background-image dialog; true on OK with AInfo read back.
bool ExecuteEditBackImage(TrecZvk4ApplicationOptions_Page_BkImage& AInfo, QWidget* AParent = nullptr);
