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

TZvk4FormEditOptions_FitFactor::TZvk4FormEditOptions_FitFactor(const TrecZvk4FormInfo_EditOptions_FitFactor& AInfo,
                                                               QWidget* AParent)
    : QDialog(AParent)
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
                                                   TrecZvk4DocOptionsParam_FitFactor d;
                                                   d.SetToDefault();
                                                   FillControls(d);
                                               });
    FillControls(AInfo.Value);
}

void TZvk4FormEditOptions_FitFactor::FillControls(const TrecZvk4DocOptionsParam_FitFactor& AValue)
{
    FMaxWidth->setValue(AValue.MaxFactorForFitWidth);
    FLastLine->setChecked(AValue.bFitWidthForLastLine);
    FMaxHeight->setValue(AValue.MaxFactorForFitHeight);
    FLastPage->setChecked(AValue.bFitHeightForLastPage);
}

TrecZvk4FormInfo_EditOptions_FitFactor TZvk4FormEditOptions_FitFactor::Info() const
{
    TrecZvk4FormInfo_EditOptions_FitFactor info;
    info.Value.MaxFactorForFitWidth = float(FMaxWidth->value());
    info.Value.bFitWidthForLastLine = FLastLine->isChecked();
    info.Value.MaxFactorForFitHeight = float(FMaxHeight->value());
    info.Value.bFitHeightForLastPage = FLastPage->isChecked();
    return info;
}

bool ExecuteEditOptions_FitFactor(TrecZvk4FormInfo_EditOptions_FitFactor& AInfo, QWidget* AParent)
{
    TZvk4FormEditOptions_FitFactor form(AInfo, AParent);
    if (form.exec() != QDialog::Accepted)
        return false;
    AInfo = form.Info();
    return true;
}
