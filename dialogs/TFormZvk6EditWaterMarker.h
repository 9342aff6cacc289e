#pragma once

#include "foundation/TrecZvk4ApplicationOptions_Page.h"
#include "ui/TZvk4ModalForm.h"

class QPushButton;
class QSpinBox;
class QWidget;
class TQXColorBox;
class TQXLabeledEdit;
class TQXUpDown;

// The watermark dialog ("设置水印"): the text, its colour with the opacity in percent, and the
// scale.
class TFormZvk6EditWaterMarker : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormZvk6EditWaterMarker(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4ApplicationOptions_Page_WaterMarker& AInfo);
    // Text, colour and scale; the other fields stay as they are.
    void GetInfoFromHMI(TrecZvk4ApplicationOptions_Page_WaterMarker& AInfo) const;

    TQXLabeledEdit* ledText = nullptr;
    TQXColorBox* ColorBox = nullptr;
    QSpinBox* sedColorTransparency = nullptr;
    TQXLabeledEdit* ledScale = nullptr;
    TQXUpDown* udScale = nullptr;
    QPushButton* btnDefault = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

// The watermark dialog; true on OK with AInfo read back.
bool ExecuteEditWaterMarker(TrecZvk4ApplicationOptions_Page_WaterMarker& AInfo, QWidget* AParent = nullptr);
