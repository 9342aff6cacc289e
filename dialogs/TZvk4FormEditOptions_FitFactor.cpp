#include "dialogs/TZvk4FormEditOptions_FitFactor.h"
#include "ui/TZvk4HMICommon.h"

#include "foundation/TrecZvk4DocOptions.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace
{

QDoubleSpinBox* NewFactor(QWidget* AParent)
{
    auto* spin = new QDoubleSpinBox(AParent);
    spin->setRange(1.0, 5.0);
    spin->setDecimals(2);
    spin->setSingleStep(0.1);
    return spin;
}

} // namespace

void EditOptions_FitFactor_GetInfoFromDocOptions(TrecZvk4FormInfo_EditOptions_FitFactor& AInfo)
{
    AInfo.Value = DocOptions_Current().Param_FitFactor;
}

TZvk4FormEditOptions_FitFactor::TZvk4FormEditOptions_FitFactor(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("设置撑满算法"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    FMaxWidth = NewFactor(this);
    form->addRow(QStringLiteral("水平撑满最大倍数"), FMaxWidth);
    FLastLine = new QCheckBox(QStringLiteral("最后一行也撑满"), this);
    form->addRow(FLastLine);
    FMaxHeight = NewFactor(this);
    form->addRow(QStringLiteral("垂直撑满最大倍数"), FMaxHeight);
    FLastPage = new QCheckBox(QStringLiteral("最后一页也撑满"), this);
    form->addRow(FLastPage);
    layout->addLayout(form);

    TZvk4HMICommon::AddOkCancelDefaultsButtons(this, layout,
                                               [this]
                                               {
                                                   TrecZvk4FormInfo_EditOptions_FitFactor d;
                                                   d.SetToDefault();
                                                   SetHMIFromInfo(d);
                                               });
}

void TZvk4FormEditOptions_FitFactor::SetHMIFromInfo(const TrecZvk4FormInfo_EditOptions_FitFactor& AInfo)
{
    FMaxWidth->setValue(AInfo.Value.MaxFactorForFitWidth);
    FLastLine->setChecked(AInfo.Value.bFitWidthForLastLine);
    FMaxHeight->setValue(AInfo.Value.MaxFactorForFitHeight);
    FLastPage->setChecked(AInfo.Value.bFitHeightForLastPage);
}

void TZvk4FormEditOptions_FitFactor::GetInfoFromHMI(TrecZvk4FormInfo_EditOptions_FitFactor& AInfo) const
{
    AInfo.Value.MaxFactorForFitWidth = float(FMaxWidth->value());
    AInfo.Value.bFitWidthForLastLine = FLastLine->isChecked();
    AInfo.Value.MaxFactorForFitHeight = float(FMaxHeight->value());
    AInfo.Value.bFitHeightForLastPage = FLastPage->isChecked();
}

bool ExecuteEditOptions_FitFactor(TrecZvk4FormInfo_EditOptions_FitFactor& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditOptions_FitFactor>(AInfo, AParent);
}
