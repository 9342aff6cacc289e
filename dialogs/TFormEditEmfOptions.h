#pragma once

#include "foundation/TrecZvk4ApplicationOptions_General.h"
#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class QComboBox;

// The EMF options dialog ("设置Emf选项"): the EMF type, background fill and scale type, and the
// flags of the packed EMF word.
class TFormEditEmfOptions : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormEditEmfOptions(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4ApplicationOptions_General& AInfo);
    // Writes the EMF values only; the rest of AInfo stays.
    void GetInfoFromHMI(TrecZvk4ApplicationOptions_General& AInfo) const;

private:
    void SetDefaults();

    QComboBox* cbbExportEmfType = nullptr;
    QComboBox* cbbExportEmfFillBkGnd = nullptr;
    QComboBox* cbbScaleType = nullptr;
    QCheckBox* cbNewMethodForGetMetaScale = nullptr;
    QCheckBox* cbUseLayoutRectForWholePage = nullptr;
    QCheckBox* cbZoomForWholePage = nullptr;
    QCheckBox* cbUseLayoutRectForExport = nullptr;
    QCheckBox* cbUseClipRect = nullptr;
};

// The EMF options dialog over AGeneral's packed EMF flags and background fill; true on OK with
// them read back (the rest of AGeneral stays).
bool ExecuteEditEmfOptions(TrecZvk4ApplicationOptions_General& AGeneral, QWidget* AParent = nullptr);
