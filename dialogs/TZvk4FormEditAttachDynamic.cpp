/*
 * Edits one hairpin through plain text boxes, check boxes and a colour box. FillFrom writes an
 * attachment record into the controls and ReadDynamic reads them back; the other methods build on
 * this pair, so a new field has to go into both. The constructor fills in the defaults for adding,
 * and SetHMIFromInfo replaces them when the item is a hairpin. DrawPreview works on a record of
 * its own, so the caller's record changes only in GetInfoFromHMI.
 */
#include "dialogs/TZvk4FormEditAttachDynamic.h"

#include "dialogs/ZvkAttachmentDialogs.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "symbols/TZvk4SymbolAttachDynamic.h"
#include "ui/TQXColorBox.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// One running text cut by hand at seven characters a line; 渐强渐弱 itself runs over a break. A change
// in one piece means cutting the later ones anew.
const QStringList cTips{QStringLiteral("在扩展模式下，"), QStringLiteral("可以鼠标拖动渐"),
                        QStringLiteral("强渐弱符号的两"), QStringLiteral("端来调整长短，"),
                        QStringLiteral("拖动其中间部位"), QStringLiteral("移动位置。")};

} // namespace

TZvk4FormEditAttachDynamic::TZvk4FormEditAttachDynamic(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(AttachDialog_Caption(setAdd, QStringLiteral("渐强渐弱")));
    auto* main = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* column = new QVBoxLayout;

    auto* grid = new QGridLayout;
    // The 1 here and the 2 in the position rows are the figures FillFrom passes for the same
    // fields; change them together.
    udLength = AttachDialog_AddNumberRow(this, this, grid, 0, QStringLiteral("ledLength"), QStringLiteral("长度："),
                                         ledLength, 0.5, 1, 3.0, cAttachDialogNoLimit);
    udPosX = AttachDialog_AddNumberRow(this, this, grid, 1, QStringLiteral("ledPosX"), QStringLiteral("位置X："), ledPosX,
                                       0.05, 2, -cAttachDialogNoLimit, cAttachDialogNoLimit);
    udPosY = AttachDialog_AddNumberRow(this, this, grid, 2, QStringLiteral("ledPosY"), QStringLiteral("位置Y："), ledPosY,
                                       0.05, 2, -cAttachDialogNoLimit, cAttachDialogNoLimit);
    grid->setColumnStretch(3, 1);
    column->addLayout(grid);

    auto* boxes = new QHBoxLayout;
    cbJianRuo = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbJianRuo"), QStringLiteral("渐弱"));
    cbPartial = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbPartial"), QStringLiteral("半边"));
    cbOcupy = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbOcupy"), QStringLiteral("占位"));
    for (QCheckBox* b : {cbJianRuo, cbPartial, cbOcupy})
        boxes->addWidget(b);
    boxes->addStretch(1);
    column->addLayout(boxes);

    // The colour box at its fixed place in the group.
    gbColor = MakeGroup(this, QStringLiteral("gbColor"), QString(), QRect());
    // The children are placed by coordinates, not by a layout, so the group must keep its size:
    // the colour box ends at 53 + 156 = 209 of 218 across and at 5 + 22 = 27 of 32 down.
    gbColor->setFixedSize(218, 32);
    MakeLabel(gbColor, QStringLiteral("ColorBox_Label"), QStringLiteral("颜色："), QRect(8, 8, 44, 16));
    ColorBox = AttachDialog_MakeColorBox(gbColor);
    ColorBox->setGeometry(53, 5, 156, 22);
    column->addWidget(gbColor);
    column->addStretch(1);
    top->addLayout(column);

    auto* right = new QVBoxLayout;
    imgPreview = new TQXImageBox(this, QStringLiteral("imgPreview"), QRect(0, 0, 200, 80));
    // The layout sets the geometry anew, so it is the fixed size that holds the picture at 200 by
    // 80 while the tips below take the spare height.
    imgPreview->setFixedSize(200, 80);
    right->addWidget(imgPreview);
    right->addWidget(MakeTipsGroup(this, QString(), cTips.join(QLatin1Char('\n')), &memTips), 1);
    top->addLayout(right);
    main->addLayout(top);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    AddOkRemoveCancelButtons(this, buttons, btnOK, &btnRemove, btnCancel);
    main->addLayout(buttons);
    // Has to follow the call that creates the buttons, as btnRemove is null until then.
    SetRemoveButton(btnRemove);

    // An item of another kind leaves these.
    TrecZvk4FormInfo_EditAttachments defaults;
    defaults.SetToDefaultForAddDynamic();
    // Done ahead of the connects below, so that these first values start no redraw through them.
    TZvk4HMICommon::FillQuietly(this, [&] { FillFrom(defaults.Value); });

    // The position has no part in the picture, so its fields are not connected here.
    connect(cbJianRuo, &QCheckBox::toggled, this, [this] { DrawPreview(); });
    connect(cbPartial, &QCheckBox::toggled, this, [this] { DrawPreview(); });
    connect(ledLength, &QLineEdit::textChanged, this, [this] { DrawPreview(); });
}

bool TZvk4FormEditAttachDynamic::Check()
{
    // ReadDynamic puts a fallback in place of text that is no number; without this test a typing
    // slip could be stored as length 15 or position 0.
    return AttachDialog_CheckNumbers(this, {ledLength, ledPosX, ledPosY});
}

void TZvk4FormEditAttachDynamic::SetHMIFromInfo(const TrecZvk4FormInfo_EditAttachments& AInfo)
{
    setWindowTitle(AttachDialog_Caption(AInfo.EditType, QStringLiteral("渐强渐弱")));
    if (AInfo.Value.IsAttachDynamic())
        FillFrom(AInfo.Value);
}

void TZvk4FormEditAttachDynamic::FillFrom(const TrecZvk4SectionItem_Attachments& AValue)
{
    const TrecZvk4SymbolAttachDynamic& hairpin = AValue.ADynamic;
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledLength, hairpin.Length, 1);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledPosX, AValue.Header.OffsetCoef.X, 2);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledPosY, AValue.Header.OffsetCoef.Y, 2);
    cbJianRuo->setChecked(hairpin.bJianRuo);
    cbPartial->setChecked(hairpin.bPartial);
    cbOcupy->setChecked(hairpin.bOcupy);
    AttachDialog_SetColor(ColorBox, hairpin.bAutoColor, hairpin.Color);
}

// Does not test the kind of item: the caller must pass a hairpin record. Members without a control
// keep the value they had, which is why DrawPreview sets defaults first.
void TZvk4FormEditAttachDynamic::ReadDynamic(TrecZvk4SectionItem_Attachments& AValue) const
{
    TrecZvk4SymbolAttachDynamic& hairpin = AValue.ADynamic;
    // The fallback lets the preview draw while the box is empty or half typed: with no number in
    // it the length counts as 15.
    hairpin.Length = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledLength, 15.0f);
    AValue.Header.OffsetCoef = TGPPointF(TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledPosX, 0.0f),
                                         TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledPosY, 0.0f));
    hairpin.bJianRuo = cbJianRuo->isChecked();
    hairpin.bPartial = cbPartial->isChecked();
    hairpin.bOcupy = cbOcupy->isChecked();
    AttachDialog_GetColor(ColorBox, hairpin.bAutoColor, hairpin.Color);
}

void TZvk4FormEditAttachDynamic::GetInfoFromHMI(TrecZvk4FormInfo_EditAttachments& AInfo) const
{
    if (AInfo.Value.IsAttachDynamic())
        ReadDynamic(AInfo.Value);
}

void TZvk4FormEditAttachDynamic::DrawPreview()
{
    TrecZvk4FormInfo_EditAttachments info;
    info.SetToDefaultForAddDynamic();
    ReadDynamic(info.Value);
    // Takes only the hairpin part; the offset that ReadDynamic put into the header stays behind.
    TZvk4SymbolAttachDynamic symbol(info.Value.ADynamic);
    TZvk4HMICommon::DrawSymbolPreview(imgPreview, &symbol, true, false);
}

bool ExecuteEditAttachDynamic(TrecZvk4FormInfo_EditAttachments& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditAttachDynamic>(AInfo, AParent);
}
