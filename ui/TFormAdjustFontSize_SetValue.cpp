/*
 * Asks for one font size in a small modal dialog. The caller's record fills the label and the edit
 * through SetHMIFromInfo, the user types or steps a value, and GetInfoFromHMI turns the text back
 * into a finite size within the limits. Only the size is written back, so the record's kind comes
 * out as it went in.
 */
#include "ui/TFormAdjustFontSize_SetValue.h"

#include "foundation/TQXMyUtilsVCL.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4HMICommon.h"

#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double cStep = 0.1;
constexpr int cDecimals = 2;

QString CaptionOfKind(int AKind)
{
    switch (AKind)
    {
    case 1: return QStringLiteral("歌词字体大小：");
    case 2: return QStringLiteral("标题字体大小：");
    default: return QStringLiteral("音符字体大小：");
    }
}
} // namespace

TFormAdjustFontSize_SetValue::TFormAdjustFontSize_SetValue(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("设置字体大小"));
    setFixedSize(260, 110);
    // The notes' label holds the place until SetHMIFromInfo sets the one for the record's kind.
    // The edit must exist before the up-down, which is built on it.
    ledFontSize = new TQXLabeledEdit(this, QStringLiteral("ledFontSize"), CaptionOfKind(0), QRect(16, 30, 100, 22));
    udFontSize = new TQXUpDown(this, QStringLiteral("udFontSize"), ledFontSize, cStep, cDecimals, cMinValue, cMaxValue);

    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(76, 72, 80, 26);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(164, 72, 80, 26);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormAdjustFontSize_SetValue::SetHMIFromInfo(const TrecZvk5FormInfo_AdjustFontSize_SetValue& AInfo)
{
    ledFontSize->SetCaption(CaptionOfKind(AInfo.Kind));
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledFontSize, double(AInfo.Value), cDecimals);
}

void TFormAdjustFontSize_SetValue::GetInfoFromHMI(TrecZvk5FormInfo_AdjustFontSize_SetValue& AInfo) const
{
    float v = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledFontSize, cValueWhenNotANumber);
    // This test must come before the clamp, because std::clamp hands a NaN through unchanged. An
    // infinite value therefore becomes 3.5 and not 100, while a finite 0.4 becomes 1 and 250
    // becomes 100.
    if (!std::isfinite(v))
        v = cValueWhenNotANumber;
    // A typed 0 or negative size would scale every size of the document to nothing.
    AInfo.Value = std::clamp(v, cMinValue, cMaxValue);
}

bool ExecuteAdjustFontSize_SetValue(TrecZvk5FormInfo_AdjustFontSize_SetValue& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormAdjustFontSize_SetValue>(AInfo, AParent);
}
