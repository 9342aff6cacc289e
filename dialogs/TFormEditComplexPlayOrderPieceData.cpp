/*
 * Asks for one piece of a play order: its first and last measure and how many times it is played.
 * The same form adds a piece or modifies one, chosen by bModify in SetHMIFromInfo, which changes
 * the title and hides the append box. Measures count from 0 in the record and from 1 in the edits.
 * GetInfoFromHMI converts them back without checking them, which is left to the caller. The grid
 * builder for the number rows is shared with the dialog that duplicates pieces.
 */
#include "dialogs/TFormEditComplexPlayOrderPieceData.h"

#include "foundation/TQXMyUtilsVCL.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace
{
// Upper end of the range given to the repeat-count arrows; GetInfoFromHMI applies no limit of its
// own.
constexpr int cMaxRepeatCount = 99;
} // namespace

// Places widgets that the caller has already made, in the order of ARows. The grid is returned
// without a parent, so the caller must add it to a layout, which then owns it.
QGridLayout* MakePlayOrderNumberRows(QWidget* AParent,
                                     std::initializer_list<std::tuple<QLineEdit*, TQXUpDown*, QString>> ARows)
{
    auto* grid = new QGridLayout;
    int row = 0;
    for (const auto& [edit, upDown, caption] : ARows)
    {
        grid->addWidget(MakeLabelFor(AParent, edit, caption), row, 0);
        grid->addWidget(edit, row, 1);
        upDown->setFixedSize(17, 22);
        grid->addWidget(upDown, row, 2, Qt::AlignLeft);
        ++row;
    }
    // Column 3 holds nothing and takes the spare width, which keeps the arrows next to their
    // edits.
    grid->setColumnStretch(3, 1);
    return grid;
}

TFormEditComplexPlayOrderPieceData::TFormEditComplexPlayOrderPieceData(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("添加片段"));
    auto* main = new QVBoxLayout(this);
    gbPieceData = new QGroupBox(QStringLiteral("片段"), this);
    gbPieceData->setObjectName(QStringLiteral("gbPieceData"));
    auto* group = new QVBoxLayout(gbPieceData);
    lblMaxDataRange = new QLabel(gbPieceData);
    lblMaxDataRange->setObjectName(QStringLiteral("lblMaxDataRange"));
    group->addWidget(lblMaxDataRange);
    ledPieceDataStart = MakeEdit(gbPieceData, QStringLiteral("ledPieceDataStart"), 60);
    ledPieceDataEnd = MakeEdit(gbPieceData, QStringLiteral("ledPieceDataEnd"), 60);
    ledRepeatCount = MakeEdit(gbPieceData, QStringLiteral("ledRepeatCount"), 60);
    // The range 1 to 1 is provisional; the song's measures arrive with SetHMIFromInfo.
    UpDownPieceDataStart =
        new TQXUpDown(gbPieceData, QStringLiteral("UpDownPieceDataStart"), ledPieceDataStart, 1, 0, 1, 1, true);
    UpDownPieceDataEnd =
        new TQXUpDown(gbPieceData, QStringLiteral("UpDownPieceDataEnd"), ledPieceDataEnd, 1, 0, 1, 1, true);
    UpDownRepeatCount = new TQXUpDown(gbPieceData, QStringLiteral("UpDownRepeatCount"), ledRepeatCount, 1, 0, 1,
                                      cMaxRepeatCount, true);
    group->addLayout(MakePlayOrderNumberRows(gbPieceData,
                                             {{ledPieceDataStart, UpDownPieceDataStart, QStringLiteral("起始小节：")},
                                              {ledPieceDataEnd, UpDownPieceDataEnd, QStringLiteral("结束小节：")},
                                              {ledRepeatCount, UpDownRepeatCount, QStringLiteral("重复遍数：")}}));
    main->addWidget(gbPieceData);
    cbAppend = new QCheckBox(QStringLiteral("添加到末尾"), this);
    cbAppend->setObjectName(QStringLiteral("cbAppend"));
    main->addWidget(cbAppend);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    AddOkRemoveCancelButtons(this, buttons, btnOK, nullptr, btnCancel);
    main->addLayout(buttons);
}

// Example: MaxDataRange = (0, 20) and PieceData = (4, 6) give last = 20 and the edits 5 and 10.
void TFormEditComplexPlayOrderPieceData::SetHMIFromInfo(const TrecFormInfo_EditComplexPlayOrderPieceData& AInfo)
{
    // Kept because no control holds the mode; GetInfoFromHMI needs it to fill bModify.
    FbModify = AInfo.bModify;
    setWindowTitle(AInfo.bModify ? QStringLiteral("修改片段") : QStringLiteral("添加片段"));
    // Hidden, the box still has a state, and GetInfoFromHMI reads it in modify mode too; there the
    // caller has no use for bAppend.
    cbAppend->setVisible(!AInfo.bModify);
    cbAppend->setChecked(AInfo.bAppend);
    const int last = AInfo.MaxDataRange.GetEndIndex() + 1;
    // std::max keeps the upper bound at 1 or more when the song range is empty.
    UpDownPieceDataStart->SetRange(1, std::max(1, last));
    UpDownPieceDataEnd->SetRange(1, std::max(1, last));
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledPieceDataStart, AInfo.PieceData.StartIndex + 1, 0);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledPieceDataEnd, AInfo.PieceData.GetEndIndex() + 1, 0);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledRepeatCount, AInfo.RepeatCount, 0);
    lblMaxDataRange->setText(
        QStringLiteral("小节范围应当从%1到%2.").arg(AInfo.MaxDataRange.StartIndex + 1).arg(last));
}

// Entries 5 and 10 become the indexes 4 to 9. MaxDataRange is left as the caller set it.
void TFormEditComplexPlayOrderPieceData::GetInfoFromHMI(TrecFormInfo_EditComplexPlayOrderPieceData& AInfo) const
{
    AInfo.bModify = FbModify;
    AInfo.PieceData = TQXRange::Create2(TQXMyUtilsVCL::LabeledEdit_GetValue_Integer(ledPieceDataStart, 0) - 1,
                                        TQXMyUtilsVCL::LabeledEdit_GetValue_Integer(ledPieceDataEnd, 0) - 1);
    AInfo.RepeatCount = TQXMyUtilsVCL::LabeledEdit_GetValue_Integer(ledRepeatCount, 1);
    AInfo.bAppend = cbAppend->isChecked();
}

bool ExecuteEditComplexPlayOrderPieceData(TrecFormInfo_EditComplexPlayOrderPieceData& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormEditComplexPlayOrderPieceData>(AInfo, AParent);
}
