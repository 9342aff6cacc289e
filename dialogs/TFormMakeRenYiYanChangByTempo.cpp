/*
 * Asks for the tempo, the note's own beats and the beats to add when a fermata is imitated by a
 * tempo change, or for that change to be undone. SetHMIFromInfo puts the three numbers into edits
 * and GetInfoFromHMI parses them back, unless the restore button has set FbRestore. DrawPreview
 * draws a fixed example that the tips below it explain; it does not depend on the numbers entered.
 */
#include "dialogs/TFormMakeRenYiYanChangByTempo.h"

#include "foundation/TQXMyUtilsVCL.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

void TrecFormInfo_MakeRenYiYanChangByTempo::SetToDefault()
{
    BPM = 80.0f;
    OldDuration = 1.0f;
    DeltaDuration = 1.0f;
    bRestore = false;
}

void MakeRenYiYanChangByTempo_InfoSetToDefault(TrecFormInfo_MakeRenYiYanChangByTempo& AInfo)
{
    AInfo.SetToDefault();
}

namespace
{

// The example the notes speak of: a fermata over the 2.
const QString cExampleVoice = QStringLiteral("1 {YanYin}2 3 |");

} // namespace

TFormMakeRenYiYanChangByTempo::TFormMakeRenYiYanChangByTempo(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("模拟任意延长（变速）"));
    auto* main = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* grid = new QGridLayout;
    ledBPM = MakeEdit(this, QStringLiteral("ledBPM"), 70);
    ledOldDuration = MakeEdit(this, QStringLiteral("ledOldDuration"), 70);
    ledDeltaDuration = MakeEdit(this, QStringLiteral("ledDeltaDuration"), 70);
    udOldDuration = new TQXUpDown(this, QStringLiteral("udOldDuration"), ledOldDuration, 0.5, 1, 0.5, 8.0, true);
    udDeltaDuration = new TQXUpDown(this, QStringLiteral("udDeltaDuration"), ledDeltaDuration, 0.5, 1, 0.5, 8.0, true);
    int row = 0;
    // The order of this list sets the grid rows: tempo 0, original beats 1, added beats 2.
    for (auto [edit, caption] : {std::pair{ledBPM, QStringLiteral("速度：")},
                                 std::pair{ledOldDuration, QStringLiteral("原始拍数：")},
                                 std::pair{ledDeltaDuration, QStringLiteral("延长拍数：")}})
    {
        auto* label = new QLabel(caption, this);
        // The label's name is derived from its edit, as in "ledBPM_Label".
        label->setObjectName(edit->objectName() + QStringLiteral("_Label"));
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    // The rows are written out here and must agree with the list above, or the arrows end up
    // beside the wrong edit. The tempo has no arrows.
    for (auto [upDown, r] : {std::pair{udOldDuration, 1}, std::pair{udDeltaDuration, 2}})
    {
        upDown->setFixedSize(17, 22);
        grid->addWidget(upDown, r, 2, Qt::AlignLeft);
    }
    // After the loop row is 3, an empty row; giving it the stretch keeps the three edits together
    // at the top when the right column is taller.
    grid->setRowStretch(row, 1);
    top->addLayout(grid);

    auto* example = new QVBoxLayout;
    imgExample = new TQXImageBox(this, QStringLiteral("imgExample"), QRect(0, 0, 240, 70));
    // The image box sits in a layout, which would otherwise be free to resize it; the fixed size
    // keeps the drawing area at 240 by 70.
    imgExample->setFixedSize(240, 70);
    example->addWidget(imgExample);
    // The text speaks of the 2 in the picture above it, so it has to be changed together with
    // cExampleVoice. Its figures are an example and are not taken from the edits.
    lblTips = new QLabel(QStringList{QStringLiteral("通常，此处的速度以及原始拍数，是自动识别的，无须修改"),
                                     QStringLiteral("上图当中，假设想让2延长2拍，那么："),
                                     QStringLiteral("速度=80，原始拍数=1，延长拍数=2")}
                             .join(QLatin1Char('\n')),
                         this);
    lblTips->setObjectName(QStringLiteral("lblTips"));
    example->addWidget(lblTips);
    top->addSpacing(12);
    top->addLayout(example);
    main->addLayout(top);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    AddOkRemoveCancelButtons(this, buttons, btnOK, nullptr, btnCancel);
    btnRestore = MakeButton(this, QStringLiteral("btnRestore"), QStringLiteral("还原"));
    connect(btnRestore, &QPushButton::clicked, this,
            [this]
            {
                // Set for GetInfoFromHMI, which sees the form but not the code it was closed with.
                FbRestore = true;
                done(mrAbort);
            });
    // Added last, so restore stands at the end of the row.
    buttons->addWidget(btnRestore);
    main->addLayout(buttons);
}

void TFormMakeRenYiYanChangByTempo::SetHMIFromInfo(const TrecFormInfo_MakeRenYiYanChangByTempo& AInfo)
{
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledBPM, AInfo.BPM, 1);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledOldDuration, AInfo.OldDuration, 1);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledDeltaDuration, AInfo.DeltaDuration, 1);
}

void TFormMakeRenYiYanChangByTempo::GetInfoFromHMI(TrecFormInfo_MakeRenYiYanChangByTempo& AInfo) const
{
    if (FbRestore)
    {
        // The three numbers in the record are left alone, so edits typed before pressing restore
        // are dropped.
        AInfo.bRestore = true;
        return;
    }
    AInfo.BPM = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledBPM, 120.0f);
    AInfo.OldDuration = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledOldDuration, 1.0f);
    AInfo.DeltaDuration = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledDeltaDuration, 1.0f);
    AInfo.bRestore = false;
}

void TFormMakeRenYiYanChangByTempo::DrawPreview()
{
    TZvk4HMICommon::ClearImage(imgExample);
    DrawAttachBranchFromABCTextToImage_Fit(imgExample->Picture(), cExampleVoice, QString(), nssNormal, false);
    // The drawing goes into the box's picture behind the widget's back, so a repaint has to be
    // requested.
    imgExample->update();
}

bool ExecuteMakeRenYiYanChangByTempo(TrecFormInfo_MakeRenYiYanChangByTempo& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormMakeRenYiYanChangByTempo>(AInfo, AParent);
}
