#pragma once

#include "symbols/TrecZvk4FormInfo_EditTitleBlock_SimpleSetup.h"
#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QWidget;
class TQXImageBox;

// "简易设定调号拍号": turns a few choices into the text of one title line.
bool ExecuteEditTitleBlock_SimpleSetup_KeyAndMeters(TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters& AInfo, QWidget* AParent = nullptr);

// A key with its octave and alternative key, and up to three meters; every change redraws the
// line's preview.
class TZvk4FormEditTitleBlock_SimpleSetup_KeyAndMeters : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormEditTitleBlock_SimpleSetup_KeyAndMeters(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters& AInfo) const;
    void DrawPreview() override;

    QCheckBox* cbIncludeKey = nullptr;
    QGroupBox* gbKey = nullptr;
    QComboBox* cbbKey = nullptr;
    QComboBox* cbbOctaveShift = nullptr;
    QCheckBox* cbExtraKey = nullptr;
    QComboBox* cbbExtraKey = nullptr;
    QCheckBox* cbUseKuoHaoForExtraKey = nullptr;
    QCheckBox* cbIncludeMeter = nullptr;
    QGroupBox* gbMeter = nullptr;
    QComboBox* cbbMeter = nullptr;
    QCheckBox* cbExtraMeter1 = nullptr;
    QComboBox* cbbExtraMeter1 = nullptr;
    QCheckBox* cbExtraMeter2 = nullptr;
    QComboBox* cbbExtraMeter2 = nullptr;
    QGroupBox* gbPreview = nullptr;
    TQXImageBox* imgPreview = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void UpdateEnabled();
    void Changed();
};
