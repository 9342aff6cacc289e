/*
 * Lets the user enter a view scale as a percentage while the record keeps it as a factor.
 * ExecuteSetupViewScale hands the record to the modal form; SetHMIFromInfo multiplies both factors
 * by 100 for display, and GetInfoFromHMI divides the edited percentage by 100 again. Only NewScale
 * travels back, while CurrentScale is shown in a label for comparison. The memo holds fixed help
 * on other ways to zoom.
 */
#include "dialogs/TFormSetupViewScale.h"

#include "foundation/TQXMyUtilsVCL.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4HMICommon.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

void SetupViewScale_SetToDefault(TrecFormInfo_SetupViewScale& AInfo)
{
    AInfo.NewScale = 1.0f;
    AInfo.CurrentScale = 1.0f;
}

float SetupViewScale_GetScale(const TrecFormInfo_SetupViewScale& AInfo)
{
    return AInfo.NewScale;
}

TFormSetupViewScale::TFormSetupViewScale(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("设置显示比例"));
    setFixedSize(440, 372);

    ledViewScale = new TQXLabeledEdit(this, QStringLiteral("ledViewScale"), QStringLiteral("新的显示比例（百分比）："),
                                      QRect(16, 32, 100, 22));
    udViewScale = new TQXUpDown(this, QStringLiteral("udViewScale"), ledViewScale, 5, 1, 5, 1600);

    lblOldViewScale = new QLabel(this);
    lblOldViewScale->setObjectName(QStringLiteral("lblOldViewScale"));
    lblOldViewScale->move(170, 36);

    memHint = new QPlainTextEdit(this);
    memHint->setObjectName(QStringLiteral("memHint"));
    memHint->setReadOnly(true);
    memHint->setGeometry(16, 68, 408, 254);
    memHint->setPlainText(QStringList{
        QStringLiteral("调整乐谱显示比例的几种方法："), QString(),
        QStringLiteral("(1) 点击工具栏当中的“放大”和“缩小”按钮；"), QString(),
        QStringLiteral("(2) 按Ctrl+等号键，Ctrl+减号键；"), QString(),
        QStringLiteral("(3) 按住Ctrl再鼠标滚轮(此法步长较细，加按Alt更细)；"), QString(),
        QStringLiteral("(4) 查看菜单，显示比例，自定义比例(就是此对话框)。此法可任意比例。"), QString(),
        QStringLiteral("另：鼠标右键可以拖动纸张。")}.join(QLatin1Char('\n')));

    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(252, 334, 80, 26);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(344, 334, 80, 26);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormSetupViewScale::SetHMIFromInfo(const TrecFormInfo_SetupViewScale& AInfo)
{
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledViewScale, double(AInfo.NewScale) * 100.0, 1);
    // Shown with one decimal, so a factor of 1.25 reads as 125.0.
    lblOldViewScale->setText(QStringLiteral("当前的显示比例（百分比）：") +
                             QString::number(double(AInfo.CurrentScale) * 100.0, 'f', 1));
    // The label sits in no layout and was placed before it had a text, so without this its old
    // size could cut the text off.
    lblOldViewScale->adjustSize();
}

void TFormSetupViewScale::GetInfoFromHMI(TrecFormInfo_SetupViewScale& AInfo) const
{
    // An entry of 150 gives 1.5, and the fallback of 100 gives 1.0. CurrentScale is left as the
    // caller set it.
    AInfo.NewScale = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledViewScale, 100.0f) / 100.0f;
}

bool ExecuteSetupViewScale(TrecFormInfo_SetupViewScale& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormSetupViewScale>(AInfo, AParent);
}
