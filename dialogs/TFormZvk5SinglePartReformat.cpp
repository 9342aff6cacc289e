/*
 * Shows and reads back the settings for laying out selected lines again: a list of measures per
 * line and two switches. SetHMIFromInfo fills the controls from a record and GetInfoFromHMI writes
 * them into one. The total measure count travels one way only, into a label.
 */
#include "dialogs/TFormZvk5SinglePartReformat.h"

#include "dialogs/ZvkMeasureCountExamples.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

void TrecZvk5FormInfo_SinglePartReformat::SetToDefault()
{
    *this = TrecZvk5FormInfo_SinglePartReformat();
}

TFormZvk5SinglePartReformat::TFormZvk5SinglePartReformat(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setObjectName(QStringLiteral("FormZvk5SinglePartReformat"));
    setWindowTitle(QStringLiteral("单声部重排"));
    auto* layout = new QVBoxLayout(this);

    lblTotalMeasureCount = new QLabel(this);
    lblTotalMeasureCount->setObjectName(QStringLiteral("lblTotalMeasureCount"));
    layout->addWidget(lblTotalMeasureCount);

    // The helper builds the edit, the examples button and its menu as one row. The form keeps the
    // three pointers, and the rest of the class uses only the edit, as the source of the count
    // list text.
    const TrecMeasureCountRow countRow = MeasureCountExamples_AddRow(this, layout);
    ledMeasureCount = countRow.Edit;
    sbtnExamplesForMeasureCount = countRow.Button;
    pmExamplesForMeasureCount = countRow.Menu;

    // The caption carries the condition that the lines need equal measure counts. This form passes
    // the switch on as checked, without comparing it with the count list.
    cbScatterBarlines = new QCheckBox(QStringLiteral("对齐小节线（各行小节数量相同才可以）"), this);
    cbScatterBarlines->setObjectName(QStringLiteral("cbScatterBarlines"));
    layout->addWidget(cbScatterBarlines);
    cbInsertRestMeasureToFitMeasureCount = new QCheckBox(QStringLiteral("必要时在末尾插入若干隐藏的休止小节"), this);
    cbInsertRestMeasureToFitMeasureCount->setObjectName(QStringLiteral("cbInsertRestMeasureToFitMeasureCount"));
    layout->addWidget(cbInsertRestMeasureToFitMeasureCount);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    TZvk4HMICommon::AddOkCancelButtons(this, buttons, btnOK, btnCancel);
    layout->addLayout(buttons);

    TZvk4HMICommon::GeneralSetupForCreatingModalForm(this, AParent);
}

void TFormZvk5SinglePartReformat::SetHMIFromInfo(const TrecZvk5FormInfo_SinglePartReformat& AInfo)
{
    lblTotalMeasureCount->setText(
        QStringLiteral("目前，选区行内总共有%1个小节").arg(AInfo.TotalMeasureCountWithinSelection));
    // The list is converted to text here and parsed again by FromText in GetInfoFromHMI, so both
    // must agree on the notation.
    ledMeasureCount->setText(AInfo.MeasureCountPerLine.ToText());
    cbScatterBarlines->setChecked(AInfo.bScatterBarlines);
    cbInsertRestMeasureToFitMeasureCount->setChecked(AInfo.bInsertRestMeasureToFitMeasureCount);
}

void TFormZvk5SinglePartReformat::GetInfoFromHMI(TrecZvk5FormInfo_SinglePartReformat& AInfo) const
{
    // Only these three fields are written. TotalMeasureCountWithinSelection keeps whatever the
    // caller's record holds, since the label cannot be edited.
    AInfo.MeasureCountPerLine.FromText(ledMeasureCount->text());
    AInfo.bScatterBarlines = cbScatterBarlines->isChecked();
    AInfo.bInsertRestMeasureToFitMeasureCount = cbInsertRestMeasureToFitMeasureCount->isChecked();
}

bool ExecuteSinglePartReformat(TrecZvk5FormInfo_SinglePartReformat& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormZvk5SinglePartReformat>(AInfo, AParent);
}
