/*
 * Asks which run of pieces to repeat, how many times, and whether the copies go to the end of the
 * list. The constructor builds the controls, SetHMIFromInfo fills them from the record and
 * GetInfoFromHMI turns their contents back into a record. Piece indexes start at 0 in the record
 * and at 1 on screen, so the first of these adds 1 and the second takes it off again. No piece is
 * copied here: the record just carries the choice back to the caller.
 */
#include "dialogs/TFormComplexPlayOrderDuplicatePieces.h"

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
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace
{
// Upper end of the range given to the repeat-count arrows; GetInfoFromHMI applies no limit of its
// own.
constexpr int cMaxDuplicateCount = 99;
} // namespace

TFormComplexPlayOrderDuplicatePieces::TFormComplexPlayOrderDuplicatePieces(QWidget* AParent)
    : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("重复片段"));
    auto* main = new QVBoxLayout(this);
    gbParams = new QGroupBox(this);
    gbParams->setObjectName(QStringLiteral("gbParams"));
    auto* group = new QVBoxLayout(gbParams);
    auto* top = new QHBoxLayout;
    lblMaxPieceRange = new QLabel(gbParams);
    lblMaxPieceRange->setObjectName(QStringLiteral("lblMaxPieceRange"));
    top->addWidget(lblMaxPieceRange);
    top->addStretch(1);
    sbtnAllPieces = MakeToolButton(gbParams, QStringLiteral("sbtnAllPieces"), QStringLiteral("全部片段"), QRect());
    top->addWidget(sbtnAllPieces);
    group->addLayout(top);
    ledPieceStart = MakeEdit(gbParams, QStringLiteral("ledPieceStart"), 60);
    ledPieceEnd = MakeEdit(gbParams, QStringLiteral("ledPieceEnd"), 60);
    ledDuplicateCount = MakeEdit(gbParams, QStringLiteral("ledDuplicateCount"), 60);
    ledDuplicateCount->setText(QStringLiteral("1"));
    // Both piece arrows start with the range 1 to 1, since the length of the list is not known
    // during construction; SetHMIFromInfo sets the real range.
    UpDownPieceStart = new TQXUpDown(gbParams, QStringLiteral("UpDownPieceStart"), ledPieceStart, 1, 0, 1, 1, true);
    UpDownPieceEnd = new TQXUpDown(gbParams, QStringLiteral("UpDownPieceEnd"), ledPieceEnd, 1, 0, 1, 1, true);
    UpDownDuplicateCount = new TQXUpDown(gbParams, QStringLiteral("UpDownDuplicateCount"), ledDuplicateCount, 1, 0,
                                         1, cMaxDuplicateCount, true);
    group->addLayout(MakePlayOrderNumberRows(gbParams,
                                             {{ledPieceStart, UpDownPieceStart, QStringLiteral("起始片段：")},
                                              {ledPieceEnd, UpDownPieceEnd, QStringLiteral("结束片段：")},
                                              {ledDuplicateCount, UpDownDuplicateCount, QStringLiteral("重复次数：")}}));
    main->addWidget(gbParams);
    cbAppend = new QCheckBox(QStringLiteral("追加 (插入到末尾)"), this);
    cbAppend->setObjectName(QStringLiteral("cbAppend"));
    main->addWidget(cbAppend);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    AddOkRemoveCancelButtons(this, buttons, btnOK, nullptr, btnCancel);
    main->addLayout(buttons);

    // FMaxPieceRange is read at the click, not at connection time, so the button uses the range
    // stored by SetHMIFromInfo. For a list of 5 pieces it enters 1 and 5.
    connect(sbtnAllPieces, &QToolButton::clicked, this,
            [this]
            {
                TQXMyUtilsVCL::LabeledEdit_SetValue(ledPieceStart, FMaxPieceRange.StartIndex + 1, 0);
                TQXMyUtilsVCL::LabeledEdit_SetValue(ledPieceEnd, FMaxPieceRange.GetEndIndex() + 1, 0);
            });
}

// Example: with MaxPieceRange = (0, 5) and PieceRange = (2, 1), last is 5 and both piece edits
// show 3.
void TFormComplexPlayOrderDuplicatePieces::SetHMIFromInfo(const TrecFormInfo_ComplexPlayOrderDuplicatePieces& AInfo)
{
    FMaxPieceRange = AInfo.MaxPieceRange;
    const int last = AInfo.MaxPieceRange.GetEndIndex() + 1;
    // std::max keeps the upper bound from dropping below the lower bound 1 when the list has no
    // pieces.
    UpDownPieceStart->SetRange(1, std::max(1, last));
    UpDownPieceEnd->SetRange(1, std::max(1, last));
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledPieceStart, AInfo.PieceRange.StartIndex + 1, 0);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledPieceEnd, AInfo.PieceRange.GetEndIndex() + 1, 0);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledDuplicateCount, AInfo.DuplicateCount, 0);
    cbAppend->setChecked(AInfo.bAppend);
    lblMaxPieceRange->setText(
        QStringLiteral("片段范围应当从%1到%2.").arg(AInfo.MaxPieceRange.StartIndex + 1).arg(last));
}

// Entries 2 and 4 become the indexes 1 to 3, a run of three pieces. The run is not compared with
// FMaxPieceRange here, so the caller has to check it before using it as list indexes.
void TFormComplexPlayOrderDuplicatePieces::GetInfoFromHMI(TrecFormInfo_ComplexPlayOrderDuplicatePieces& AInfo) const
{
    AInfo.PieceRange = TQXRange::Create2(TQXMyUtilsVCL::LabeledEdit_GetValue_Integer(ledPieceStart, 0) - 1,
                                         TQXMyUtilsVCL::LabeledEdit_GetValue_Integer(ledPieceEnd, 0) - 1);
    AInfo.DuplicateCount = TQXMyUtilsVCL::LabeledEdit_GetValue_Integer(ledDuplicateCount, 1);
    AInfo.bAppend = cbAppend->isChecked();
    AInfo.MaxPieceRange = FMaxPieceRange;
}

bool ExecuteComplexPlayOrderDuplicatePieces(TrecFormInfo_ComplexPlayOrderDuplicatePieces& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormComplexPlayOrderDuplicatePieces>(AInfo, AParent);
}
