/*
 * Asks for one space-after value to be given to the selected paragraphs, showing their current
 * values and the global line gap for comparison. The value lives as text in edValue, which the
 * arrows, the default button and typing all change. GetInfoFromHMI turns that text into a number
 * within the permitted range and writes nothing else to the record.
 */
#include "dialogs/TFormModifyParagraphGapOfSelection.h"

#include "foundation/TQXMyUtilsVCL.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TFormModifyParagraphGapOfSelection::TFormModifyParagraphGapOfSelection(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("修改选区行距"));
    auto* layout = new QVBoxLayout(this);

    lblOldValue = new QLabel(this);
    lblOldValue->setObjectName(QStringLiteral("lblOldValue"));
    layout->addWidget(lblOldValue);

    auto* row = new QHBoxLayout;
    edValue = new QLineEdit(this);
    edValue->setObjectName(QStringLiteral("edValue"));
    edValue->setFixedWidth(70);
    UpDownValue = new TQXUpDown(this, QStringLiteral("UpDownValue"), edValue, 0.05, 2, cParagraphGapMin,
                                cParagraphGapMax, false);
    UpDownValue->setFixedSize(17, 22);
    btnSetToDefault = new QPushButton(QStringLiteral("设成缺省"), this);
    btnSetToDefault->setObjectName(QStringLiteral("btnSetToDefault"));
    // Push buttons in a dialog are auto-default, which lets Enter press them. Switched off here,
    // so that Enter does not reset the value.
    btnSetToDefault->setAutoDefault(false);
    connect(btnSetToDefault, &QPushButton::clicked, this,
            [this] { TQXMyUtilsVCL::LabeledEdit_SetValue(edValue, 1.0, 2); });
    row->addWidget(edValue);
    row->addWidget(UpDownValue);
    row->addWidget(btnSetToDefault);
    row->addStretch();
    layout->addLayout(row);

    lblGlobalParagrahGap = new QLabel(this);
    lblGlobalParagrahGap->setObjectName(QStringLiteral("lblGlobalParagrahGap"));
    layout->addWidget(lblGlobalParagrahGap);

    layout->addWidget(MakeTipsGroup(this, QStringLiteral("说明"),
                                    QStringLiteral("段后间距：各段落之后的间距，是全局行距的倍数.\n"
                                                   "全局行距：歌词行与旋律行之间的间距，以音符高度为单位."),
                                    &memTips));
    // memTips is filled in by MakeTipsGroup through the pointer passed above, so it can be used
    // only after that call.
    memTips->setFixedHeight(64);

    auto* buttons = MakeOkCancelButtons(this);
    btnOK = buttons->button(QDialogButtonBox::Ok);
    btnCancel = buttons->button(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
}

void TFormModifyParagraphGapOfSelection::SetHMIFromInfo(const TrecFormInfo_ModifyParagraphGapOfSelection& AInfo)
{
    TQXMyUtilsVCL::LabeledEdit_SetValue(edValue, AInfo.NewValue, 2);
    QString old = QStringLiteral("目前选区内部各个段落的段后间距为：");
    // Values 1 and 1.5 are appended as 1.00 and 1.50; an empty array leaves the caption alone.
    for (float value : AInfo.OldValueArray)
        old += QString::number(double(value), 'f', 2) + QStringLiteral(", ");
    lblOldValue->setText(old);
    lblGlobalParagrahGap->setText(
        QStringLiteral("目前的全局行距为：%1").arg(QString::number(double(AInfo.GlobalParagraphGap), 'f', 2)));
}

void TFormModifyParagraphGapOfSelection::GetInfoFromHMI(TrecFormInfo_ModifyParagraphGapOfSelection& AInfo) const
{
    // The arrows' limits do not bind typed text, so the range is applied again here: 25 becomes 10
    // and -12.5 becomes -10. The fallback of 1.0 for unreadable text already lies inside.
    AInfo.NewValue =
        std::clamp(TQXMyUtilsVCL::LabeledEdit_GetValue_Single(edValue, 1.0f), cParagraphGapMin, cParagraphGapMax);
}

bool ExecuteModifyParagraphGapOfSelection(TrecFormInfo_ModifyParagraphGapOfSelection& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormModifyParagraphGapOfSelection>(AInfo, AParent);
}
