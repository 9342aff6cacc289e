/*
 * Sets up the shared format-list dialog for the key-and-meters line; it differs from its
 * expression counterpart only in the data handed to the base class.
 */
#include "dialogs/TZvk4FormEditTitleBlock_KeyAndMeters_GetABCText.h"

#include "symbols/TrecZVk4SectionTitleItem.h"
#include "ui/TZvk4HMICommon.h"

// With the list 240 wide, the base places the entry and the preview at x = 260.
TZvk4FormEditTitleBlock_KeyAndMeters_GetABCText::TZvk4FormEditTitleBlock_KeyAndMeters_GetABCText(QWidget* AParent)
    : TZvk4FormEditTitleBlock_GetABCTextBase(AParent, QStringLiteral("编辑调号拍号"),
                                             TitleBlockBuilder_KeyAndMetersFormats(),
                                             {QStringLiteral("可在上述文字框当中直接输入或者修改所"),
                                              QStringLiteral("需的ABC代码。")},
                                             tbitKeyAndMeters, 240)
{
}

bool ExecuteEditTitleBlock_KeyAndMeters_GetABCText(TrecZvk4FormInfo_GetABCTextOfKeyAndMeters& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditTitleBlock_KeyAndMeters_GetABCText>(AInfo, AParent);
}
