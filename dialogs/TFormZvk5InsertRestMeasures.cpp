/*
 * Offers a fixed list of uses for hidden rest measures and returns the index of the chosen one.
 * The table in UsageItems defines both the wording and the meaning of that index, which passes
 * unchanged between the record and the radio group.
 */
#include "dialogs/TFormZvk5InsertRestMeasures.h"

#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

QStringList TFormZvk5InsertRestMeasures::UsageItems()
{
    struct TUsage
    {
        const char* Title;
        // Pads the title with full-width spaces to 14 characters so that the descriptions line up:
        // 8 + 6 in the first row, 5 + 9 in the second. A changed title needs a new count.
        int Spaces;
        const char* Description;
    };
    // The row order fixes the values 0 to 6 in the record, so moving a row changes what a stored
    // value means.
    static const TUsage cUsages[] = {
        {"插入单个休止小节", 6, "在光标处插入一个休止小节并隐藏，之后可以在扩展模式下添加箭头或者长休止符号"},
        {"对齐小节线", 9, "在光标所在行的末尾插入适量休止小节并隐藏，使得该行的小节数量与上一行一样"},
        {"调整撑满状态：一个小节", 3, "在光标所在行的末尾插入1个休止小节并隐藏，使得该行在两端对齐之后疏密适当"},
        {"调整撑满状态：两个小节", 3, "在光标所在行的末尾插入2个休止小节并隐藏，使得该行在两端对齐之后疏密适当"},
        {"调整撑满状态：三个小节", 3, "在光标所在行的末尾插入3个休止小节并隐藏，使得该行在两端对齐之后疏密适当"},
        {"行间多声部：前单后多", 4, "在光标所在行的开头插入适量休止小节并隐藏，使得该行的小节数量与上一行一样"},
        {"行间多声部：前多后单", 4, "在光标所在行的末尾插入适量休止小节并隐藏，使得该行的小节数量与上一行一样"},
    };
    QStringList items;
    for (const TUsage& u : cUsages)
        items << QString::fromUtf8(u.Title) + QString(u.Spaces, QChar(0x3000)) + QString::fromUtf8(u.Description);
    return items;
}

TFormZvk5InsertRestMeasures::TFormZvk5InsertRestMeasures(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("插入隐藏的休止小节(填充-隐藏法)"));
    auto* layout = new QVBoxLayout(this);
    rdgUsage = new TQXRadioGroup(this, QStringLiteral("rdgUsage"), QStringLiteral("选择用途"), UsageItems(), 1, QRect());
    layout->addWidget(rdgUsage);

    QGroupBox* tips = MakeTipsGroup(
        this, QStringLiteral("说明"),
        QStringLiteral("通过在适当位置插入适当数量的休止小节并隐藏起来，可以实现多种用途。此种方法叫做“填充-隐藏法”。\n"
                       "如果想手动实现，请注意隐藏功能的快捷键是：Ctrl+H以及Ctrl+Shift+H。"),
        &memTips);
    // memTips is set through the pointer passed to MakeTipsGroup, so this must follow that call.
    memTips->setFixedHeight(64);
    layout->addWidget(tips);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    TZvk4HMICommon::AddOkCancelButtons(this, buttons, btnOK, btnCancel);
    layout->addLayout(buttons);
}

void TFormZvk5InsertRestMeasures::SetHMIFromInfo(const TrecFormInfo_InsertRestMeasures& AInfo)
{
    // A value outside the list, such as 7, leaves no item checked instead of reaching the group.
    rdgUsage->SetItemIndex(AInfo.Value >= 0 && AInfo.Value < rdgUsage->Count() ? AInfo.Value : -1);
}

void TFormZvk5InsertRestMeasures::GetInfoFromHMI(TrecFormInfo_InsertRestMeasures& AInfo) const
{
    // With nothing checked, -1 is written over the record's old value.
    AInfo.Value = rdgUsage->ItemIndex();
}

bool ExecuteInsertRestMeasures(TrecFormInfo_InsertRestMeasures& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormZvk5InsertRestMeasures>(AInfo, AParent);
}
