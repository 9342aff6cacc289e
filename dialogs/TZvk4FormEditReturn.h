#pragma once

#include "foundation/TZvk4SymbolEditType.h"
#include "symbols/TrecZvk4SymbolReturn.h"
#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TQXUpDown;

struct TrecZvk4FormInfo_EditReturn
{
    TZvk4SymbolEditType EditType = setAdd;
    TrecZvk4SymbolReturn Value;

    void SetToDefault();
};

// The paragraph-mark dialog ("插入段落标记", "修改段落属性", "删除段落标记"): the paragraph
// options of a line-break symbol. It never removes (its "删除" stays hidden).
class TZvk4FormEditReturn : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormEditReturn(QWidget* AParent = nullptr);

    // Both entries hold numbers; else "存在非法数值！" is shown.
    bool Check() override;
    void SetHMIFromInfo(const TrecZvk4FormInfo_EditReturn& AInfo);
    // The six options; colour and the rest of the record are kept.
    void GetInfoFromHMI(TrecZvk4FormInfo_EditReturn& AInfo) const;

    QLineEdit* ledIndent = nullptr;
    TQXUpDown* udIndent = nullptr;
    QLineEdit* ledParagraphGapCoef = nullptr;
    TQXUpDown* udParagraphGapCoef = nullptr;
    QCheckBox* cbPageBreak = nullptr;
    QCheckBox* cbJustifyVert = nullptr;
    QCheckBox* cbJustifyHorz = nullptr;
    QCheckBox* cbNewSection = nullptr;
    QPushButton* btnDefault = nullptr;
    QLabel* lblTips = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void SetOptions(const TrecZvk4SymbolReturnPrivateOptions& AOptions);
};

bool ExecuteEditReturn(TrecZvk4FormInfo_EditReturn& AInfo, QWidget* AParent = nullptr);
