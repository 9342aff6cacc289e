#include "dialogs/TZvk4FormEditReturn.h"

#include "foundation/TQXMyUtilsVCL.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

void TrecZvk4FormInfo_EditReturn::SetToDefault()
{
    EditType = setAdd;
    Value.SetToDefault();
}

namespace
{

// No range limits: the steps only move the number.
constexpr double cNoLimit = 1.0e9;

const QStringList cTips{QStringLiteral("段落标记就是俗称的“回车”，用于强"),
                        QStringLiteral("制换行。甚至还可以换页和分节。"),
                        QString(),
                        QStringLiteral("简单的敲回车键即可插入普通的回车"),
                        QStringLiteral("。"),
                        QString(),
                        QStringLiteral("注意：段后间距仅对相邻的两个非空"),
                        QStringLiteral("段落起作用！")};

} // namespace

TZvk4FormEditReturn::TZvk4FormEditReturn(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("插入段落标记"));
    auto* main = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* grid = new QGridLayout;

    ledIndent = MakeEdit(this, QStringLiteral("ledIndent"), 70);
    udIndent = new TQXUpDown(this, QStringLiteral("udIndent"), ledIndent, 1.0, 1, -cNoLimit, cNoLimit, false);
    ledParagraphGapCoef = MakeEdit(this, QStringLiteral("ledParagraphGapCoef"), 70);
    udParagraphGapCoef =
        new TQXUpDown(this, QStringLiteral("udParagraphGapCoef"), ledParagraphGapCoef, 0.1, 2, -cNoLimit, cNoLimit, false);
    int row = 0;
    for (auto [edit, upDown, caption] :
         {std::tuple{ledIndent, udIndent, QStringLiteral("缩进(mm)：")},
          std::tuple{ledParagraphGapCoef, udParagraphGapCoef, QStringLiteral("段后间距(倍数)：")}})
    {
        auto* label = new QLabel(caption, this);
        label->setObjectName(edit->objectName() + QStringLiteral("_Label"));
        label->setBuddy(edit);
        upDown->setFixedSize(17, 22);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(upDown, row, 2, Qt::AlignLeft);
        // A step only after both entries pass the check.
        for (QToolButton* arrow : {upDown->UpButton(), upDown->DownButton()})
        {
            disconnect(arrow, &QToolButton::clicked, upDown, nullptr);
            const bool bDec = arrow == upDown->DownButton();
            connect(arrow, &QToolButton::clicked, this,
                    [this, upDown, bDec]
                    {
                        if (Check())
                            upDown->Step(bDec);
                    });
        }
        ++row;
    }
    cbPageBreak = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbPageBreak"), QStringLiteral("分页"));
    cbJustifyVert = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbJustifyVert"), QStringLiteral("本页垂直方向两端对齐(撑满)"));
    cbJustifyHorz = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbJustifyHorz"), QStringLiteral("水平方向两端对齐(撑满)"));
    cbNewSection = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbNewSection"), QStringLiteral("分节"));
    for (QCheckBox* c : {cbPageBreak, cbJustifyVert, cbJustifyHorz, cbNewSection})
        grid->addWidget(c, row++, 0, 1, 3);
    connect(cbPageBreak, &QCheckBox::toggled, cbJustifyVert, &QCheckBox::setEnabled);
    btnDefault = MakeButton(this, QStringLiteral("btnDefault"), QStringLiteral("恢复缺省"));
    connect(btnDefault, &QPushButton::clicked, this,
            [this]
            {
                TrecZvk4SymbolReturnPrivateOptions defaults;
                defaults.SetToDefault();
                SetOptions(defaults);
            });
    grid->addWidget(btnDefault, row++, 0, Qt::AlignLeft);
    grid->setRowStretch(row, 1);
    top->addLayout(grid);

    lblTips = new QLabel(cTips.join(QLatin1Char('\n')), this);
    lblTips->setObjectName(QStringLiteral("lblTips"));
    lblTips->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    top->addSpacing(12);
    top->addWidget(lblTips);
    main->addLayout(top);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    AddOkRemoveCancelButtons(this, buttons, btnOK, &btnRemove, btnCancel);
    btnRemove->hide();
    main->addLayout(buttons);
}

bool TZvk4FormEditReturn::Check()
{
    if (TZvk4HMICommon::CheckAllLabledEditsOfForm(this, {ledIndent, ledParagraphGapCoef}))
        return true;
    TZvk4DialogMessages::Show(QStringLiteral("存在非法数值！"));
    return false;
}

void TZvk4FormEditReturn::SetOptions(const TrecZvk4SymbolReturnPrivateOptions& AOptions)
{
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledIndent, AOptions.IndentValue, 1);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledParagraphGapCoef, AOptions.ParagraphGapCoef, 2);
    cbPageBreak->setChecked(AOptions.bPageBreak);
    cbJustifyVert->setChecked(AOptions.bJustifyVert);
    cbJustifyVert->setEnabled(AOptions.bPageBreak);
    cbJustifyHorz->setChecked(AOptions.bJustifyHorz);
    cbNewSection->setChecked(AOptions.bNewSection);
}

void TZvk4FormEditReturn::SetHMIFromInfo(const TrecZvk4FormInfo_EditReturn& AInfo)
{
    switch (AInfo.EditType)
    {
    case setAdd: setWindowTitle(QStringLiteral("插入段落标记")); break;
    case setChange: setWindowTitle(QStringLiteral("修改段落属性")); break;
    case setRemove: setWindowTitle(QStringLiteral("删除段落标记")); break;
    }
    SetOptions(AInfo.Value.PrivateOptions);
}

void TZvk4FormEditReturn::GetInfoFromHMI(TrecZvk4FormInfo_EditReturn& AInfo) const
{
    TrecZvk4SymbolReturnPrivateOptions& o = AInfo.Value.PrivateOptions;
    o.IndentValue = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledIndent, o.IndentValue);
    o.ParagraphGapCoef = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledParagraphGapCoef, o.ParagraphGapCoef);
    o.bPageBreak = cbPageBreak->isChecked();
    // Read even while disabled.
    o.bJustifyVert = cbJustifyVert->isChecked();
    o.bJustifyHorz = cbJustifyHorz->isChecked();
    o.bNewSection = cbNewSection->isChecked();
}

bool ExecuteEditReturn(TrecZvk4FormInfo_EditReturn& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditReturn>(AInfo, AParent);
}
