/*
 * Shows the warning that several instances are running and turns the checked radio item into an
 * int choice. The choice is the item's index, so the constructor's caption order fixes what each
 * number means. The execute function hands a local int, set to the default, to the shared modal
 * helper and copies it to the caller only after a true result.
 */
#include "dialogs/TFormQueryWhenOtherZVKRunning.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4HMICommon.h"

#include <QLabel>
#include <QPushButton>

TFormQueryWhenOtherZVKRunning::TFormQueryWhenOtherZVKRunning(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("警告"));
    setFixedSize(620, 252);
    lblHint = new QLabel(QStringLiteral("警告：检测到有多个实例在运行！"), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    QFont bold = lblHint->font();
    bold.setBold(true);
    lblHint->setFont(bold);
    lblHint->setGeometry(16, 12, 588, 24);
    Label1 = new QLabel(QStringLiteral("注：这里的“实例”，指的是SoVerse简谱程序"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 40, 588, 24);
    rdgChoice = new TQXRadioGroup(this, QStringLiteral("rdgChoice"), QStringLiteral("请选择"),
                                  {QStringLiteral("取消本次启动"), QStringLiteral("取消本次启动，并且激活其他实例"),
                                   QStringLiteral("继续本次启动，多实例运行，可实现文档之间复制粘贴。"
                                                  "但不宜长时间操作，避免副作用。")},
                                  1, QRect(16, 72, 588, 124));
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(262, 208, 96, 30);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    SetHMIFromInfo(1);
}

void TFormQueryWhenOtherZVKRunning::SetHMIFromInfo(int AChoice)
{
    // The bound 3 is the number of captions given to rdgChoice; a fourth item needs it raised, or
    // index 3 would check item 1.
    rdgChoice->SetItemIndex((AChoice >= 0 && AChoice < 3) ? AChoice : 1);
}

void TFormQueryWhenOtherZVKRunning::GetInfoFromHMI(int& AChoice) const
{
    const int index = rdgChoice->ItemIndex();
    // A negative index means that no item is checked.
    AChoice = index >= 0 ? index : 1;
}

void QueryWhenOtherZVKRunning_InfoSetToDefault(int& AChoice)
{
    AChoice = 1;
}

bool ExecuteQueryWhenOtherZVKRunning(int& AChoice, QWidget* AParent)
{
    // The form opens on the default whatever the caller holds.
    int choice = 1;
    QueryWhenOtherZVKRunning_InfoSetToDefault(choice);
    if (!ExecuteModalForm<TFormQueryWhenOtherZVKRunning>(choice, AParent))
        return false;
    AChoice = choice;
    return true;
}
