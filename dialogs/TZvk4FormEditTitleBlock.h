#pragma once

#include "foundation/TZvk4SymbolEditType.h"
#include "symbols/TrecZvk4SectionTitleBuffer.h"
#include "ui/TZvk4ModalForm.h"

class QDoubleSpinBox;
class QLineEdit;

// The record of the title-block dialog: what to do (add, change, remove) and the title.
struct TrecZvk4FormInfo_EditTitleBlock
{
    TZvk4SymbolEditType EditType = setAdd;
    TrecZvk4SectionTitleBuffer Value;

    void SetToDefault()
    {
        EditType = setAdd;
        Value.SetToDefault();
    }
};

// The title-block dialog ("设置标题"): the seven item texts and their line tops. "删除" closes
// it with the edit type setRemove.
class TZvk4FormEditTitleBlock : public TZvk4ModalForm
{
public:
    // AInitItem: the row to focus, -1 the title.
    explicit TZvk4FormEditTitleBlock(QWidget* AParent = nullptr, bool bForPageSymbol = false, int AInitItem = -1);

    void SetHMIFromInfo(const TrecZvk4FormInfo_EditTitleBlock& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditTitleBlock& AInfo) const;
    // False, after the message, when all seven texts are blank.
    bool Check() override;

private:
    QLineEdit* FTexts[cZvk4TitleTextItemCount] = {};
    QDoubleSpinBox* FLinePos[cZvk4TitleTextItemCount] = {};
};

// Shows the dialog on AInfo (AInitItem the row to focus, -1 the title); on OK or "删除" the
// record is read back and the result is true. No font size is changed here, so
// bFontSizeAdjusted is false.
bool ExecuteEditTitleBlock(TrecZvk4FormInfo_EditTitleBlock& AInfo, bool& bFontSizeAdjusted, bool bForPageSymbol,
                           int AInitItem, QWidget* AParent = nullptr);
