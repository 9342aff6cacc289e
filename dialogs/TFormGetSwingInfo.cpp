/*
 * Lets the user pick one of two swing ratios or ask for the swing to be removed. The chosen radio
 * index stands for the ratio, and the dialog's result code tells removal apart from OK, so the
 * controls are read after the dialog has closed with its code set.
 */
#include "dialogs/TFormGetSwingInfo.h"

#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4HMICommon.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFormGetSwingInfo::TFormGetSwingInfo(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("模拟摇摆节奏"));
    auto* layout = new QVBoxLayout(this);
    rdgSwingType = new TQXRadioGroup(this, QStringLiteral("rdgSwingType"), QStringLiteral("摇摆类型"),
                                     {QStringLiteral("2:1 (3连音)"), QStringLiteral("3:1 (后16)")}, 1, QRect());
    layout->addWidget(rdgSwingType);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnDelete = new QPushButton(QStringLiteral("删除"), this);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* b : {btnOK, btnDelete, btnCancel})
    {
        // Qt makes buttons in a dialog auto-default, so a focused 删除 or 取消 would take Enter; with
        // this only btnOK can.
        b->setAutoDefault(b == btnOK);
        buttons->addWidget(b);
    }
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnDelete, &QPushButton::clicked, this, [this] { done(mrAbort); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(buttons);
}

void TFormGetSwingInfo::SetHMIFromInfo(const TrecFormInfo_GetSwingInfo& AInfo)
{
    rdgSwingType->SetItemIndex(AInfo.bTriplet ? 0 : 1);
}

void TFormGetSwingInfo::GetInfoFromHMI(TrecFormInfo_GetSwingInfo& AInfo) const
{
    // done(mrAbort) stored this code, and it must be tested first: returning here leaves bTriplet
    // as the caller passed it, even if another ratio was clicked before 删除.
    if (result() == mrAbort)
    {
        AInfo.bRemove = true;
        return;
    }
    AInfo.bTriplet = rdgSwingType->ItemIndex() == 0;
}

bool ExecuteGetSwingInfo(TrecFormInfo_GetSwingInfo& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormGetSwingInfo>(AInfo, AParent);
}

void GetSwingInfo_SetToDefault(TrecFormInfo_GetSwingInfo& AInfo)
{
    AInfo.SetToDefault();
}
