#pragma once

#include "document/TrecZvk4FormInfo_EditAttachments.h"
#include "dialogs/TZvk4VoltaTextChoice.h"
#include "ui/TZvk4ModalForm.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TQXColorBox;
class TQXImageBox;
class TQXUpDown;

// The special volta dialog ("添加特殊房子", "修改特殊房子", "删除特殊房子"): a volta bracket or
// one of its lines, with its own length, text and offset.
class TZvk4FormEditAttachFangZi : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormEditAttachFangZi(QWidget* AParent = nullptr);

    // Position and length must hold numbers; else "存在非法数值！".
    bool Check() override;
    // Nothing for an item of another kind.
    void SetHMIFromInfo(const TrecZvk4FormInfo_EditAttachments& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditAttachments& AInfo) const;
    void DrawPreview() override;

    QLineEdit* ledPosX = nullptr;
    TQXUpDown* udPosX = nullptr;
    QLineEdit* ledPosY = nullptr;
    TQXUpDown* udPosY = nullptr;
    QComboBox* cbbContinueStyle = nullptr;
    QLineEdit* ledLength = nullptr;
    TQXUpDown* udLength = nullptr;
    QGroupBox* gbText = nullptr;
    std::unique_ptr<TZvk4VoltaTextChoice> TextChoice;
    QCheckBox* cbOcupy = nullptr;
    QCheckBox* cbAutoAlign = nullptr;
    TQXColorBox* ColorBox = nullptr;
    TQXImageBox* imgPreview = nullptr;
    QPlainTextEdit* memTips = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void UpdateEnabled();
    // The controls into the item's volta, header offset included.
    void FillFrom(const TrecZvk4SectionItem_Attachments& AValue);
    void ReadFangZi(TrecZvk4SectionItem_Attachments& AValue) const;

    bool FbFilled = false;
};

// True on OK, or on Remove with EditType setRemove; the record is untouched otherwise.
bool ExecuteEditAttachFangZi(TrecZvk4FormInfo_EditAttachments& AInfo, QWidget* AParent = nullptr);
