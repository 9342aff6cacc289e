/*
 * Shows the size of the current selection and lets the user edit how many measures go on each
 * line. The record's count list travels as text: SetHMIFromInfo writes it with ToText and
 * GetInfoFromHMI parses it with FromText. The part and measure counts go one way only, into the
 * label.
 */
#include "dialogs/TFormZvkMultiPartReformat.h"

#include "dialogs/ZvkMeasureCountExamples.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Assigning a fresh record takes the member initialisers of the struct, so a default is changed
// there and nowhere else.
void TrecZvk5FormInfo_MultiPartReformat::SetToDefault()
{
    *this = TrecZvk5FormInfo_MultiPartReformat();
}

TFormZvkMultiPartReformat::TFormZvkMultiPartReformat(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setObjectName(QStringLiteral("FormZvkMultiPartReformat"));
    setWindowTitle(QStringLiteral("多声部重排"));
    auto* layout = new QVBoxLayout(this);

    lblPartAndMeasureCount = new QLabel(this);
    lblPartAndMeasureCount->setObjectName(QStringLiteral("lblPartAndMeasureCount"));
    layout->addWidget(lblPartAndMeasureCount);

    // The helper adds the row to the layout and returns its edit, button and menu; the members
    // only keep pointers to them.
    const TrecMeasureCountRow countRow = MeasureCountExamples_AddRow(this, layout);
    ledMeasureCount = countRow.Edit;
    sbtnExamplesForMeasureCount = countRow.Button;
    pmExamplesForMeasureCount = countRow.Menu;

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    TZvk4HMICommon::AddOkCancelButtons(this, buttons, btnOK, btnCancel);
    layout->addLayout(buttons);

    TZvk4HMICommon::GeneralSetupForCreatingModalForm(this, AParent);
}

void TFormZvkMultiPartReformat::SetHMIFromInfo(const TrecZvk5FormInfo_MultiPartReformat& AInfo)
{
    // Chained arg calls fill the lowest-numbered marker first, so the part count must come before
    // the measure count: the defaults show 2 parts of 10 measures.
    lblPartAndMeasureCount->setText(
        QStringLiteral("目前，选区内是%1个声部，每个声部%2个小节").arg(AInfo.PartCount).arg(AInfo.PerPartMeasureCount));
    ledMeasureCount->setText(AInfo.MeasureCountPerLine.ToText());
}

void TFormZvkMultiPartReformat::GetInfoFromHMI(TrecZvk5FormInfo_MultiPartReformat& AInfo) const
{
    AInfo.MeasureCountPerLine.FromText(ledMeasureCount->text());
}

bool ExecuteMultiPartReformat(TrecZvk5FormInfo_MultiPartReformat& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormZvkMultiPartReformat>(AInfo, AParent);
}
