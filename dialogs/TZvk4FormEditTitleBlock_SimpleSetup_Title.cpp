/*
 * Edits the title's text and its scatter-align flag in a small dialog without a preview. The two
 * transfer methods copy both values between the record and the controls, and nothing is computed
 * on the way.
 */
#include "dialogs/TZvk4FormEditTitleBlock_SimpleSetup_Title.h"

#include "ui/TQXLabeledEdit.h"
#include "ui/TZvk4HMICommon.h"

#include <QCheckBox>
#include <QPushButton>

TZvk4FormEditTitleBlock_SimpleSetup_Title::TZvk4FormEditTitleBlock_SimpleSetup_Title(QWidget* AParent)
    : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("简易设定标题"));
    ledTitle = new TQXLabeledEdit(this, QStringLiteral("ledTitle"), QStringLiteral("标题："), QRect(60, 14, 260, 24),
                                  TQXLabeledEdit::lpLeft);
    cbScatterAlign = new QCheckBox(QStringLiteral("分散对齐"), this);
    cbScatterAlign->setObjectName(QStringLiteral("cbScatterAlign"));
    cbScatterAlign->setGeometry(60, 46, 160, 20);

    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(144, 80, 84, 26);
    // OK is the default button for Enter, and Cancel has autoDefault turned off so that it does
    // not take over that role when focused.
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(236, 80, 84, 26);
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(332, 116);
}

void TZvk4FormEditTitleBlock_SimpleSetup_Title::SetHMIFromInfo(
    const TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Title& AInfo)
{
    ledTitle->setText(AInfo.sTitle);
    // The flag travels apart from the text: ticking the box changes nothing in ledTitle.
    cbScatterAlign->setChecked(AInfo.bScatterAlign);
}

void TZvk4FormEditTitleBlock_SimpleSetup_Title::GetInfoFromHMI(
    TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Title& AInfo) const
{
    // The title is returned exactly as typed, neither trimmed nor checked, so an empty one is
    // possible.
    AInfo.sTitle = ledTitle->text();
    AInfo.bScatterAlign = cbScatterAlign->isChecked();
}

bool ExecuteEditTitleBlock_SimpleSetup_Title(TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Title& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditTitleBlock_SimpleSetup_Title>(AInfo, AParent);
}
