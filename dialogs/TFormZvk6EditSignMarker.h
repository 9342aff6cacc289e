#pragma once

#include "foundation/TrecZvk4ApplicationOptions_Page.h"
#include "ui/TZvk4ModalForm.h"

class QComboBox;
class QPushButton;
class QWidget;
class TQXLabeledEdit;
class TQXUpDown;

// The signature-mark dialog ("设置落款"): the picture, its position on the last page and its scale.
class TFormZvk6EditSignMarker : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormZvk6EditSignMarker(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4ApplicationOptions_Page_SignMarker& AInfo);
    // Picture, position and scale; the other fields stay as they are.
    void GetInfoFromHMI(TrecZvk4ApplicationOptions_Page_SignMarker& AInfo) const;
    // Warns of a picture over 1500 pixels; always true.
    bool Check() override;

    TQXLabeledEdit* ledPictureFile = nullptr;
    QPushButton* btnSelectFile = nullptr;
    QComboBox* cbbDrawPos = nullptr;
    TQXLabeledEdit* ledScale = nullptr;
    TQXUpDown* udScale = nullptr;
    QPushButton* btnDefault = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

// The signature-mark dialog; true on OK with AInfo read back.
bool ExecuteEditSignMarker(TrecZvk4ApplicationOptions_Page_SignMarker& AInfo, QWidget* AParent = nullptr);
