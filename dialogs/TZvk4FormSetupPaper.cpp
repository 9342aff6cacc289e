#include "dialogs/TZvk4FormSetupPaper.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include "foundation/TQXMyUtilsWindows.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace
{

QDoubleSpinBox* NewLength(QWidget* AParent, double AMax)
{
    auto* spin = new QDoubleSpinBox(AParent);
    spin->setRange(0.0, AMax);
    spin->setDecimals(1);
    spin->setSingleStep(1.0);
    spin->setSuffix(QStringLiteral(" mm"));
    return spin;
}

} // namespace

TZvk4FormSetupPaper::TZvk4FormSetupPaper(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("设置页面"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* presets = new QComboBox(this);
    presets->addItem(QString());
    // In the order of the paper's preset schemes.
    for (const char* name : {"手机竖屏", "手机横屏", "单行", "A4纵向", "A4横向", "手机竖屏-单页长条"})
        presets->addItem(QString::fromUtf8(name));
    form->addRow(QStringLiteral("快捷方案"), presets);
    FWidth = NewLength(this, TrecZvk4DocOptionsParam_Paper::cMaxSide);
    form->addRow(QStringLiteral("宽度"), FWidth);
    FHeight = NewLength(this, TrecZvk4DocOptionsParam_Paper::cMaxSide);
    form->addRow(QStringLiteral("高度"), FHeight);
    const char* const cMarginNames[] = {"左边距", "右边距", "上边距", "下边距"};
    for (int i = 0; i < 4; ++i)
    {
        FMargins[i] = NewLength(this, TrecZvk4DocOptionsParam_Paper::cMaxSide / 2.0);
        form->addRow(QString::fromUtf8(cMarginNames[i]), FMargins[i]);
    }
    layout->addLayout(form);
    connect(presets, &QComboBox::activated, this,
            [this](int AIndex)
            {
                if (AIndex <= 0)
                    return;
                TrecZvk4DocOptionsParam_Paper paper = Paper();
                paper.InitializeToFangAn(AIndex - 1);
                SetHMIFromInfo(paper);
            });

    auto* buttons = MakeOkCancelButtons(this);
    layout->addWidget(buttons);
}

void TZvk4FormSetupPaper::SetHMIFromInfo(const TrecZvk4DocOptionsParam_Paper& AInfo)
{
    FWidth->setValue(AInfo.Width);
    FHeight->setValue(AInfo.Height);
    FMargins[0]->setValue(AInfo.MarginLeft);
    FMargins[1]->setValue(AInfo.MarginRight);
    FMargins[2]->setValue(AInfo.MarginTop);
    FMargins[3]->setValue(AInfo.MarginBottom);
}

TrecZvk4DocOptionsParam_Paper TZvk4FormSetupPaper::Paper() const
{
    TrecZvk4DocOptionsParam_Paper paper;
    paper.Initialize(float(FWidth->value()), float(FHeight->value()), float(FMargins[0]->value()),
                     float(FMargins[1]->value()), float(FMargins[2]->value()), float(FMargins[3]->value()));
    return paper;
}

void TZvk4FormSetupPaper::GetInfoFromHMI(TrecZvk4DocOptionsParam_Paper& AInfo) const
{
    AInfo = Paper();
}

bool TZvk4FormSetupPaper::Check()
{
    if (Paper().Check())
        return true;
    if (TQXMyUtilsWindows::MessageHook)
        TQXMyUtilsWindows::MessageHook(
            QStringLiteral("存在非法数值！\r\n\r\n特别需要注意：边距不能太大(否则将会导致版心宽度为负值)。"));
    return false;
}

bool ExecuteSetupPaper(TrecZvk4DocOptionsParam_Paper& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormSetupPaper>(AInfo, AParent);
}
