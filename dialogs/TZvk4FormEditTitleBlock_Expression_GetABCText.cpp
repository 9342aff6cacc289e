/*
 * Sets up the shared format-list dialog for the expression line: the caption, the ready formats,
 * the note text and the item type go to the base class, which owns the entry, the preview and the
 * buttons.
 */
#include "dialogs/TZvk4FormEditTitleBlock_Expression_GetABCText.h"

#include "symbols/TrecZVk4SectionTitleItem.h"
#include "ui/TZvk4HMICommon.h"

// The base copies the format list into FFormats, so the list passed here need not outlive the
// constructor.
TZvk4FormEditTitleBlock_Expression_GetABCText::TZvk4FormEditTitleBlock_Expression_GetABCText(QWidget* AParent)
    : TZvk4FormEditTitleBlock_GetABCTextBase(AParent, QStringLiteral("编辑速度表情"),
                                             TitleBlockBuilder_ExpressionFormats(),
                                             {QStringLiteral("可直接输入或者修改ABC代码。速度数值可"),
                                              QStringLiteral("以带有小数，但始终显示成整数。")},
                                             tbitExpression, 240)
{
}

bool ExecuteEditTitleBlock_Expression_GetABCText(TrecZvk4FormInfo_GetABCTextOfExpression& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditTitleBlock_Expression_GetABCText>(AInfo, AParent);
}
