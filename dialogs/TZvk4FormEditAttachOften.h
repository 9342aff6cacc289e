#pragma once

#include "document/TrecZvk4FormInfo_EditAttachments.h"
#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class TZvk4OcupyGroup;
class QLineEdit;
class QPushButton;
class TQXColorBox;
class TQXImageBox;
class TQXUpDown;

// The common mark dialog ("添加特殊记号", "修改特殊记号", "删除特殊记号"): one of the often-used
// marks with its offset, scale and the room it takes.
class TZvk4FormEditAttachOften : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormEditAttachOften(QWidget* AParent = nullptr);

    // Position and scale must hold numbers; else "存在非法数值！".
    bool Check() override;
    // Nothing for an item of another kind.
    void SetHMIFromInfo(const TrecZvk4FormInfo_EditAttachments& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditAttachments& AInfo) const;
    void DrawPreview() override;

    QComboBox* cbbItemType = nullptr;
    QLineEdit* ledPosX = nullptr;
    TQXUpDown* udPosX = nullptr;
    QLineEdit* ledPosY = nullptr;
    TQXUpDown* udPosY = nullptr;
    QLineEdit* ledScaleX = nullptr;
    TQXUpDown* udScaleX = nullptr;
    QLineEdit* ledScaleY = nullptr;
    TQXUpDown* udScaleY = nullptr;
    TZvk4OcupyGroup* gbOcupy = nullptr;
    QGroupBox* gbColor = nullptr;
    TQXColorBox* ColorBox = nullptr;
    TQXImageBox* imgPreview = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void FillFrom(const TrecZvk4SectionItem_Attachments& AValue);
    void ReadOften(TrecZvk4SectionItem_Attachments& AValue) const;
};

// True on OK, or on Remove with EditType setRemove; the record is untouched otherwise.
bool ExecuteEditAttachOften(TrecZvk4FormInfo_EditAttachments& AInfo, QWidget* AParent = nullptr);
