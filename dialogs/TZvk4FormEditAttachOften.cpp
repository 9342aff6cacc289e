/*
 * Builds the modal dialog that edits one often-used mark: its kind, offset, scale, occupied room
 * and colour. FillFrom moves a record into the controls and ReadOften moves them back.
 * SetHMIFromInfo and GetInfoFromHMI guard these with IsOften, so an item of another kind is
 * neither shown nor changed. DrawPreview sends the same ReadOften through a temporary record,
 * which keeps the preview and the stored result in agreement. The combo box row is the numeric
 * value of the mark's enum, and filling and reading both rely on that.
 */
#include "dialogs/TZvk4FormEditAttachOften.h"

#include "dialogs/TZvk4OcupyGroup.h"
#include "dialogs/ZvkAttachmentDialogs.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "symbols/TZvk4AttachmentsGroupItemArray_Often.h"
#include "symbols/TZvk4SymbolAttachOften.h"
#include "ui/TQXColorBox.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

TZvk4FormEditAttachOften::TZvk4FormEditAttachOften(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(AttachDialog_Caption(setAdd, QStringLiteral("特殊记号")));
    auto* main = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* column = new QVBoxLayout;

    auto* grid = new QGridLayout;
    auto* typeLabel = new QLabel(QStringLiteral("类型："), this);
    typeLabel->setObjectName(QStringLiteral("cbbItemType_Label"));
    cbbItemType = new QComboBox(this);
    cbbItemType->setObjectName(QStringLiteral("cbbItemType"));
    cbbItemType->setMaxVisibleItems(24);
    // One entry is added for each enum value, even when the table has no row for it. Skipping a
    // null row would shift the entries after it, and the index would no longer equal the enum
    // value.
    for (int i = 0; i < cZvk4AttachmentsGroupItemCount_Often; ++i)
    {
        const auto* row = TZvk4AttachmentsGroupItemArray_Often::GetItemPtr(TZvk4AttachmentsGroupItemType_Often(i));
        cbbItemType->addItem(row ? row->DetailName : QString());
    }
    typeLabel->setBuddy(cbbItemType);
    grid->addWidget(typeLabel, 0, 0);
    grid->addWidget(cbbItemType, 0, 1, 1, 3);
    udPosX = AttachDialog_AddNumberRow(this, this, grid, 1, QStringLiteral("ledPosX"), QStringLiteral("位置X："), ledPosX,
                                       0.05, 2, -cAttachDialogNoLimit, cAttachDialogNoLimit);
    udPosY = AttachDialog_AddNumberRow(this, this, grid, 2, QStringLiteral("ledPosY"), QStringLiteral("位置Y："), ledPosY,
                                       0.05, 2, -cAttachDialogNoLimit, cAttachDialogNoLimit);
    udScaleX = AttachDialog_AddNumberRow(this, this, grid, 3, QStringLiteral("ledScaleX"), QStringLiteral("缩放X："),
                                         ledScaleX, 0.05, 2, 0.1, cAttachDialogNoLimit);
    udScaleY = AttachDialog_AddNumberRow(this, this, grid, 4, QStringLiteral("ledScaleY"), QStringLiteral("缩放Y："),
                                         ledScaleY, 0.05, 2, 0.1, cAttachDialogNoLimit);
    grid->setColumnStretch(3, 1);
    column->addLayout(grid);

    gbOcupy = new TZvk4OcupyGroup(this);
    column->addWidget(gbOcupy);

    // The colour box at its fixed place in the group.
    gbColor = MakeGroup(this, QStringLiteral("gbColor"), QString(), QRect());
    // The group has no layout, so its children sit at fixed coordinates inside this size. The
    // label ends at x = 52 and the box runs from 53 to 201 of 210 across and from 5 to 27 of 32
    // down.
    gbColor->setFixedSize(210, 32);
    MakeLabel(gbColor, QStringLiteral("ColorBox_Label"), QStringLiteral("颜色："), QRect(8, 8, 44, 16));
    ColorBox = AttachDialog_MakeColorBox(gbColor);
    ColorBox->setGeometry(53, 5, 148, 22);
    column->addWidget(gbColor);
    column->addStretch(1);
    top->addLayout(column);

    imgPreview = new TQXImageBox(this, QStringLiteral("imgPreview"), QRect(0, 0, 160, 160));
    imgPreview->setFixedSize(160, 160);
    top->addWidget(imgPreview, 0, Qt::AlignTop);
    main->addLayout(top);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    AddOkRemoveCancelButtons(this, buttons, btnOK, &btnRemove, btnCancel);
    main->addLayout(buttons);
    SetRemoveButton(btnRemove);

    // An item of another kind leaves these.
    TrecZvk4FormInfo_EditAttachments defaults;
    defaults.SetToDefaultForAddOften(agitoHuanQi);
    // Fills before the signals are connected, so setting the fields one after another does not
    // start the redraws below.
    TZvk4HMICommon::FillQuietly(this, [&] { FillFrom(defaults.Value); });

    // Only the kind and the scales redraw from here. The offset belongs to the header, which the
    // previewed symbol does not receive, so the position fields need no connection.
    connect(cbbItemType, &QComboBox::currentIndexChanged, this, [this] { DrawPreview(); });
    connect(ledScaleX, &QLineEdit::textChanged, this, [this] { DrawPreview(); });
    connect(ledScaleY, &QLineEdit::textChanged, this, [this] { DrawPreview(); });
    // The arrows are connected besides the text fields they belong to, so a step redraws even if
    // it arrives only through Changed.
    connect(udScaleX, &TQXUpDown::Changed, this, [this] { DrawPreview(); });
    connect(udScaleY, &TQXUpDown::Changed, this, [this] { DrawPreview(); });
}

bool TZvk4FormEditAttachOften::Check()
{
    // The occupied room, the kind and the colour are not tested here; just the four typed number
    // fields are.
    return AttachDialog_CheckNumbers(this, {ledPosX, ledPosY, ledScaleX, ledScaleY});
}

void TZvk4FormEditAttachOften::SetHMIFromInfo(const TrecZvk4FormInfo_EditAttachments& AInfo)
{
    setWindowTitle(AttachDialog_Caption(AInfo.EditType, QStringLiteral("特殊记号")));
    if (AInfo.Value.IsOften())
        FillFrom(AInfo.Value);
}

void TZvk4FormEditAttachOften::FillFrom(const TrecZvk4SectionItem_Attachments& AValue)
{
    const TrecZvk4SymbolAttachOften& often = AValue.Often;
    // A value past the last entry selects nothing instead of a wrong mark. With N entries, N - 1
    // selects the last one and N gives -1, which ReadOften then treats as no choice.
    cbbItemType->setCurrentIndex(int(often.ItemType) < cbbItemType->count() ? int(often.ItemType) : -1);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledPosX, AValue.Header.OffsetCoef.X, 2);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledPosY, AValue.Header.OffsetCoef.Y, 2);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledScaleX, often.Transform.Sx, 2);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledScaleY, often.Transform.Sy, 2);
    gbOcupy->SetOcupy(often.Ocupy);
    AttachDialog_SetColor(ColorBox, often.bAutoColor, often.Color);
}

// Overwrites what the controls cover. When no kind is selected, the ItemType already in AValue is
// kept, so an unlisted kind survives an edit of the other values.
void TZvk4FormEditAttachOften::ReadOften(TrecZvk4SectionItem_Attachments& AValue) const
{
    TrecZvk4SymbolAttachOften& often = AValue.Often;
    if (cbbItemType->currentIndex() >= 0)
        often.ItemType = TZvk4AttachmentsGroupItemType_Often(cbbItemType->currentIndex());
    AValue.Header.OffsetCoef = TGPPointF(TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledPosX, 0.0f),
                                         TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledPosY, 0.0f));
    // The dialog has fields for the two scales only. Resetting first means that whatever else
    // Transform held in the edited record returns to its default and does not linger unseen.
    often.Transform.SetToDefault();
    often.Transform.Sx = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledScaleX, 1.0f);
    often.Transform.Sy = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledScaleY, 1.0f);
    often.Ocupy = gbOcupy->Ocupy();
    AttachDialog_GetColor(ColorBox, often.bAutoColor, often.Color);
}

void TZvk4FormEditAttachOften::GetInfoFromHMI(TrecZvk4FormInfo_EditAttachments& AInfo) const
{
    if (AInfo.Value.IsOften())
        ReadOften(AInfo.Value);
}

void TZvk4FormEditAttachOften::DrawPreview()
{
    TrecZvk4FormInfo_EditAttachments info;
    // The enum has no entry for -1, so with nothing selected the scratch record starts from kind
    // 0. ReadOften leaves the kind alone in that case, and the preview then shows the first mark,
    // while GetInfoFromHMI would keep the record's own.
    info.SetToDefaultForAddOften(TZvk4AttachmentsGroupItemType_Often(std::max(0, cbbItemType->currentIndex())));
    ReadOften(info.Value);
    // Only the Often part goes into the symbol; the offset that ReadOften put in the header has no
    // effect on the picture.
    TZvk4SymbolAttachOften symbol(info.Value.Often);
    TZvk4HMICommon::DrawSymbolPreview(imgPreview, &symbol, true, false);
}

bool ExecuteEditAttachOften(TrecZvk4FormInfo_EditAttachments& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditAttachOften>(AInfo, AParent);
}
