#include "dialogs/TZvk4FormEditNoteFonts.h"
#include "ui/TZvk4HMICommon.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QVBoxLayout>

TZvk4FormEditNoteFonts::TZvk4FormEditNoteFonts(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("设置音符字体"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    FFace = new QComboBox(this);
    for (const char* name : {"标准", "典雅", "端庄", "手写"})
        FFace->addItem(QString::fromUtf8(name));
    for (int i = 1; i <= 14; ++i)
        FFace->addItem(QStringLiteral("其他%1").arg(i));
    FFace->addItem(QStringLiteral("自定义"));
    form->addRow(QStringLiteral("字形"), FFace);
    FHeight = new QDoubleSpinBox(this);
    FHeight->setRange(1.0, 100.0);
    FHeight->setDecimals(3);
    FHeight->setSingleStep(0.1);
    FHeight->setSuffix(QStringLiteral(" mm"));
    form->addRow(QStringLiteral("高度"), FHeight);
    FWHRatio = new QDoubleSpinBox(this);
    FWHRatio->setRange(0.3, 2.0);
    FWHRatio->setDecimals(2);
    FWHRatio->setSingleStep(0.05);
    form->addRow(QStringLiteral("宽高比"), FWHRatio);
    layout->addLayout(form);

    TZvk4HMICommon::AddOkCancelDefaultsButtons(this, layout,
                                               [this]
                                               {
                                                   TrecZvk4FormInfo_EditNoteFonts d;
                                                   d.SetToDefault();
                                                   SetHMIFromInfo(d);
                                               });
}

void TZvk4FormEditNoteFonts::SetHMIFromInfo(const TrecZvk4FormInfo_EditNoteFonts& AInfo)
{
    FFace->setCurrentIndex(int(AInfo.Value.Face));
    FHeight->setValue(AInfo.Value.Height);
    FWHRatio->setValue(AInfo.Value.WHRatio);
}

void TZvk4FormEditNoteFonts::GetInfoFromHMI(TrecZvk4FormInfo_EditNoteFonts& AInfo) const
{
    AInfo.Value.Face = TZvk4DigitFace(FFace->currentIndex());
    AInfo.Value.Height = float(FHeight->value());
    AInfo.Value.WHRatio = float(FWHRatio->value());
}

bool ExecuteEditOptions_NoteFonts(TrecZvk4FormInfo_EditNoteFonts& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditNoteFonts>(AInfo, AParent);
}
