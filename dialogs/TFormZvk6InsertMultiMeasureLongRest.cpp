/*
 * Builds the modal form for inserting a multi-measure rest, fills it from a record and reads the
 * record back. The constructor places the controls at fixed positions, and
 * ExecuteInsertMultiMeasureLongRest passes the form type and the record to ExecuteModalForm. The
 * transfer is not symmetric: the meter is only shown, while the count, the factor and the text are
 * normalised on the way back. The text is resolved last, because its placeholder takes the count
 * that has just been clamped.
 */
#include "dialogs/TFormZvk6InsertMultiMeasureLongRest.h"

#include "foundation/TQXMyUtilsVCL.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <cmath>

namespace
{

// Used both as the first entry of the text list and as the marker GetInfoFromHMI replaces, so the
// two always match.
const QString cMeasureCountTag = QStringLiteral("{小节数量}");

} // namespace

TFormZvk6InsertMultiMeasureLongRest::TFormZvk6InsertMultiMeasureLongRest(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("插入多小节长休止"));
    lblMeter = MakeLabel(this, QStringLiteral("lblMeter"), QString(), QRect(16, 12, 240, 18));

    ledMeasureCount = new TQXLabeledEdit(this, QStringLiteral("ledMeasureCount"), QStringLiteral("小节数量："),
                                         QRect(96, 40, 60, 22), TQXLabeledEdit::lpLeft);
    // The pattern admits digits only, but also an empty field and a number of any length, so
    // GetInfoFromHMI still has to handle both.
    ledMeasureCount->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ledMeasureCount));
    updownMeasureCount = new TQXUpDown(this, QStringLiteral("updownMeasureCount"), ledMeasureCount, 1.0, 0,
                                       cMinMeasureCount, cMaxMeasureCount);

    cbAddYuanKuoHao = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbAddYuanKuoHao"), QStringLiteral("圆括号"), QRect(96, 72, 160, 20));
    cbHideYuanKuoHao =
        MakeCaptioned<QCheckBox>(this, QStringLiteral("cbHideYuanKuoHao"), QStringLiteral("隐藏圆括号"), QRect(96, 96, 160, 20));

    ledFactorForAWCoef = new TQXLabeledEdit(this, QStringLiteral("ledFactorForAWCoef"), QStringLiteral("宽度系数："),
                                            QRect(96, 124, 60, 22), TQXLabeledEdit::lpLeft);
    UpDownFactorForAWCoef = new TQXUpDown(this, QStringLiteral("UpDownFactorForAWCoef"), ledFactorForAWCoef, 0.1, 2,
                                          cMinFactor, cMaxFactor, true);

    QLabel* lblText = MakeLabel(this, QStringLiteral("cbbText_Label"), QStringLiteral("文字："), QRect(16, 158, 70, 18));
    lblText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cbbText = new QComboBox(this);
    cbbText->setObjectName(QStringLiteral("cbbText"));
    cbbText->setEditable(true);
    // A typed text is not added to the list on Enter; it is still read through currentText.
    cbbText->setInsertPolicy(QComboBox::NoInsert);
    cbbText->addItems({cMeasureCountTag, QStringLiteral("(前奏略)"), QStringLiteral("(间奏略)"),
                       QStringLiteral("(尾奏略)"), QStringLiteral("(过门略)")});
    cbbText->setGeometry(96, 156, 160, 22);
    lblText->setBuddy(cbbText);

    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(96, 196, 80, 26);
    // With auto-default off on both buttons, OK stays the default button even while Cancel has the
    // focus.
    btnOK->setAutoDefault(false);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(184, 196, 80, 26);
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(280, 234);
}

void TFormZvk6InsertMultiMeasureLongRest::SetHMIFromInfo(const TrecFormInfo_InsertMultiMeasureLongRest& AInfo)
{
    const TrecMultiMeasureLongRestData& d = AInfo.Data;
    lblMeter->setText(QStringLiteral("当前拍号：%1/%2").arg(d.Meter.FenZi).arg(d.Meter.FenMu));
    ledMeasureCount->setText(QString::number(d.MeasureCount));
    cbAddYuanKuoHao->setChecked(d.bAddYuanKuoHao);
    cbHideYuanKuoHao->setChecked(d.bHideYuanKuoHao);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledFactorForAWCoef, d.FactorForAWCoef, 2);
    cbbText->setEditText(d.Text);
}

void TFormZvk6InsertMultiMeasureLongRest::GetInfoFromHMI(TrecFormInfo_InsertMultiMeasureLongRest& AInfo) const
{
    TrecMultiMeasureLongRestData& d = AInfo.Data;
    // Digits beyond the int range still count as a whole number: the maximum.
    const QString digits = ledMeasureCount->text().trimmed();
    bool bWhole = false;
    const qulonglong count = digits.toULongLong(&bWhole);
    // The conversion fails for an empty field as well as for an overflow, and this tells them
    // apart. "150" converts and is clamped to 99, "0" becomes 1, thirty nines do not convert but
    // give 99, and an empty field gives 4.
    const bool bAllDigits =
        !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
    if (bWhole)
        d.MeasureCount = int(std::clamp<qulonglong>(count, cMinMeasureCount, cMaxMeasureCount));
    else
        d.MeasureCount = bAllDigits ? cMaxMeasureCount : 4;
    d.bAddYuanKuoHao = cbAddYuanKuoHao->isChecked();
    d.bHideYuanKuoHao = cbHideYuanKuoHao->isChecked();
    float factor = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledFactorForAWCoef, 1.0f);
    // std::clamp returns a NaN unchanged, since comparisons with it are false, so it has to be
    // replaced before the clamp.
    if (std::isnan(factor))
        factor = 1.0f;
    d.FactorForAWCoef = std::clamp(factor, float(cMinFactor), float(cMaxFactor));
    d.Text = cbbText->currentText();
    // Only a text that is the placeholder as a whole is replaced: with a count of 8 it becomes
    // "8", while a longer text containing it stays as typed.
    if (d.Text.compare(cMeasureCountTag, Qt::CaseInsensitive) == 0)
        d.Text = QString::number(d.MeasureCount);
}

bool ExecuteInsertMultiMeasureLongRest(TrecFormInfo_InsertMultiMeasureLongRest& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormZvk6InsertMultiMeasureLongRest>(AInfo, AParent);
}
