#pragma once

#include "document/TrecZvk4FormInfo_EditAttachments.h"
#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TQXColorBox;
class TQXImageBox;
class TQXRadioGroup;
class TQXUpDown;

// The special arc dialog ("添加特殊弧线", "修改特殊弧线", "删除特殊弧线"): a free arc, whole or
// the left or right half of one broken over a line.
class TZvk4FormEditAttachArc : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormEditAttachArc(QWidget* AParent = nullptr);

    // Offsets and length must hold numbers; else "存在非法数值！".
    bool Check() override;
    // Nothing for an item of another kind.
    void SetHMIFromInfo(const TrecZvk4FormInfo_EditAttachments& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditAttachments& AInfo) const;
    void DrawPreview() override;

    TQXRadioGroup* rgContinueStyle = nullptr;
    QLabel* lblHalfNote = nullptr;
    TQXRadioGroup* rgShape = nullptr;
    QLineEdit* ledLength = nullptr;
    TQXUpDown* udLength = nullptr;
    QLabel* lblTupletNumber = nullptr;
    QSpinBox* seTupletNumber = nullptr;
    QLineEdit* ledOffsetX = nullptr;
    TQXUpDown* udOffsetX = nullptr;
    QLineEdit* ledOffsetY = nullptr;
    TQXUpDown* udOffsetY = nullptr;
    QCheckBox* cbOcupy = nullptr;
    QGroupBox* gbArrowStyle = nullptr;
    QComboBox* cbbArrowStyle = nullptr;
    TQXColorBox* ColorBox = nullptr;
    QCheckBox* cbAutoAlign = nullptr;
    TQXImageBox* imgPreview = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void TypeClicked();
    void UpdateEnabled();
    void FillFrom(const TrecZvk4SectionItem_Attachments& AValue);
    void ReadArc(TrecZvk4SectionItem_Attachments& AValue) const;
};

// True on OK, or on Remove with EditType setRemove; the record is untouched otherwise.
bool ExecuteEditAttachArc(TrecZvk4FormInfo_EditAttachments& AInfo, QWidget* AParent = nullptr);
