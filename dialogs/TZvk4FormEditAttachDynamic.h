#pragma once

#include "document/TrecZvk4FormInfo_EditAttachments.h"
#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TQXColorBox;
class TQXImageBox;
class TQXUpDown;

// The hairpin dialog ("添加渐强渐弱", "修改渐强渐弱", "删除渐强渐弱").
class TZvk4FormEditAttachDynamic : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormEditAttachDynamic(QWidget* AParent = nullptr);

    // Length and position must hold numbers; else "存在非法数值！".
    bool Check() override;
    // Nothing for an item of another kind.
    void SetHMIFromInfo(const TrecZvk4FormInfo_EditAttachments& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditAttachments& AInfo) const;
    void DrawPreview() override;

    QLineEdit* ledLength = nullptr;
    TQXUpDown* udLength = nullptr;
    QLineEdit* ledPosX = nullptr;
    TQXUpDown* udPosX = nullptr;
    QLineEdit* ledPosY = nullptr;
    TQXUpDown* udPosY = nullptr;
    QCheckBox* cbJianRuo = nullptr;
    QCheckBox* cbPartial = nullptr;
    QCheckBox* cbOcupy = nullptr;
    QGroupBox* gbColor = nullptr;
    TQXColorBox* ColorBox = nullptr;
    QPlainTextEdit* memTips = nullptr;
    TQXImageBox* imgPreview = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void FillFrom(const TrecZvk4SectionItem_Attachments& AValue);
    void ReadDynamic(TrecZvk4SectionItem_Attachments& AValue) const;
};

// True on OK, or on Remove with EditType setRemove; the record is untouched otherwise.
bool ExecuteEditAttachDynamic(TrecZvk4FormInfo_EditAttachments& AInfo, QWidget* AParent = nullptr);
