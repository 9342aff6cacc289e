/*
 * Edits an arc held in an attachment item: a complete arc, or only its left or right half.
 * FillFrom moves an item into the controls and ReadArc moves the controls into an item;
 * SetHMIFromInfo and GetInfoFromHMI call them only when the item is an arc. The chosen type
 * decides which controls are usable, and UpdateEnabled applies that after filling and after each
 * change of type or of the auto-align box. DrawPreview runs ReadArc on a temporary default item,
 * so looking at the preview leaves the caller's record alone.
 */
#include "dialogs/TZvk4FormEditAttachArc.h"

#include "dialogs/ZvkAttachmentDialogs.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "symbols/TZvk4SymbolAttachArc.h"
#include "ui/TQXColorBox.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXRadioGroup.h"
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
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// The index is cast to TZvk4LineSymbolContinueStyle, and the code below takes 0 as the complete
// arc and anything above 0 as a half, so the complete one must stay first.
const QStringList cTypes{QStringLiteral("完整"), QStringLiteral("左半边"), QStringLiteral("右半边")};
// Indexes are cast to TZvk4SymbolArcShape, and TypeClicked selects an item by enum value, so the
// order must match the enum.
const QStringList cShapes{QStringLiteral("圆顶，尖头"), QStringLiteral("圆顶，粗头"), QStringLiteral("平顶，尖头"),
                          QStringLiteral("平顶，粗头")};
// Five items indexed by TZvk4ArcArrowStyle. A style numbered 5 or higher has no item here;
// FillFrom and ReadArc handle that case.
const QStringList cArrowStyles{QStringLiteral("无"), QStringLiteral("箭头"), QStringLiteral("圆点"),
                               QStringLiteral("箭头及圆点"), QStringLiteral("单侧箭头(倒勾横线)")};

// A length that is no number.
constexpr float cDefaultLength = 10.0f;

} // namespace

TZvk4FormEditAttachArc::TZvk4FormEditAttachArc(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(AttachDialog_Caption(setAdd, QStringLiteral("特殊弧线")));
    auto* main = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* column = new QVBoxLayout;

    auto* typeRow = new QHBoxLayout;
    rgContinueStyle =
        new TQXRadioGroup(this, QStringLiteral("rgContinueStyle"), QStringLiteral("类型"), cTypes, 1, QRect());
    typeRow->addWidget(rgContinueStyle);
    lblHalfNote = new QLabel(QStringLiteral("注意：半边弧线只能平顶且无连音和箭头"), this);
    lblHalfNote->setObjectName(QStringLiteral("lblHalfNote"));
    typeRow->addWidget(lblHalfNote, 1, Qt::AlignVCenter);
    column->addLayout(typeRow);
    rgShape = new TQXRadioGroup(this, QStringLiteral("rgShape"), QStringLiteral("形状"), cShapes, 2, QRect());
    column->addWidget(rgShape);

    auto* grid = new QGridLayout;
    udLength = AttachDialog_AddNumberRow(this, this, grid, 0, QStringLiteral("ledLength"), QStringLiteral("长度(mm)："),
                                         ledLength, 0.5, 2, 2.0, 9999.9);
    lblTupletNumber = new QLabel(QStringLiteral("连音数："), this);
    lblTupletNumber->setObjectName(QStringLiteral("lblTupletNumber"));
    seTupletNumber = new QSpinBox(this);
    seTupletNumber->setObjectName(QStringLiteral("seTupletNumber"));
    // A stored number above 16 is clamped by the spin box: 20 would show, and read back, as 16.
    seTupletNumber->setRange(0, 16);
    lblTupletNumber->setBuddy(seTupletNumber);
    grid->addWidget(lblTupletNumber, 1, 0);
    grid->addWidget(seTupletNumber, 1, 1);
    udOffsetX = AttachDialog_AddNumberRow(this, this, grid, 2, QStringLiteral("ledOffsetX"), QStringLiteral("偏移X："),
                                          ledOffsetX, 0.1, 2, -9999.9, 9999.9);
    udOffsetY = AttachDialog_AddNumberRow(this, this, grid, 3, QStringLiteral("ledOffsetY"), QStringLiteral("偏移Y："),
                                          ledOffsetY, 0.1, 2, -9999.9, 9999.9);
    grid->setColumnStretch(3, 1);
    column->addLayout(grid);

    auto* boxes = new QHBoxLayout;
    cbOcupy = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbOcupy"), QStringLiteral("占位"));
    cbAutoAlign = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbAutoAlign"), QStringLiteral("自动对齐行边界"));
    cbAutoAlign->setChecked(true);
    boxes->addWidget(cbOcupy);
    boxes->addWidget(cbAutoAlign);
    boxes->addStretch(1);
    column->addLayout(boxes);

    gbArrowStyle = MakeGroup(this, QStringLiteral("gbArrowStyle"), QString(), QRect());
    auto* arrowGrid = new QGridLayout(gbArrowStyle);
    auto* arrowLabel = new QLabel(QStringLiteral("箭头风格："), gbArrowStyle);
    arrowLabel->setObjectName(QStringLiteral("cbbArrowStyle_Label"));
    cbbArrowStyle = new QComboBox(gbArrowStyle);
    cbbArrowStyle->setObjectName(QStringLiteral("cbbArrowStyle"));
    cbbArrowStyle->addItems(cArrowStyles);
    arrowLabel->setBuddy(cbbArrowStyle);
    auto* colorLabel = new QLabel(QStringLiteral("颜色："), gbArrowStyle);
    colorLabel->setObjectName(QStringLiteral("ColorBox_Label"));
    ColorBox = AttachDialog_MakeColorBox(gbArrowStyle);
    arrowGrid->addWidget(arrowLabel, 0, 0);
    arrowGrid->addWidget(cbbArrowStyle, 0, 1);
    arrowGrid->addWidget(colorLabel, 1, 0);
    arrowGrid->addWidget(ColorBox, 1, 1);
    arrowGrid->setColumnStretch(1, 1);
    column->addWidget(gbArrowStyle);
    column->addStretch(1);
    top->addLayout(column);

    imgPreview = new TQXImageBox(this, QStringLiteral("imgPreview"), QRect(0, 0, 260, 160));
    imgPreview->setFixedSize(260, 160);
    top->addWidget(imgPreview, 0, Qt::AlignTop);
    main->addLayout(top);

    auto* buttons = new QHBoxLayout;
    btnPreview = MakeButton(this, QStringLiteral("btnPreview"), QStringLiteral("预览"));
    // Keeps Enter from pressing the preview button as a default button of the dialog.
    btnPreview->setAutoDefault(false);
    buttons->addWidget(btnPreview);
    buttons->addStretch(1);
    AddOkRemoveCancelButtons(this, buttons, btnOK, &btnRemove, btnCancel);
    main->addLayout(buttons);
    SetRemoveButton(btnRemove);

    // An item of another kind leaves these.
    TrecZvk4FormInfo_EditAttachments defaults;
    defaults.SetToDefaultForAddArc();
    TZvk4HMICommon::FillQuietly(this, [&] { FillFrom(defaults.Value); });

    // Connected only after the defaults are in, so filling them draws nothing. The length redraws
    // on every edit of its text, the offsets only through their arrows; colour, placeholder box
    // and auto-align wait for the preview button or another change.
    connect(rgContinueStyle, &TQXRadioGroup::Clicked, this, &TZvk4FormEditAttachArc::TypeClicked);
    connect(rgShape, &TQXRadioGroup::Clicked, this, [this] { DrawPreview(); });
    connect(seTupletNumber, &QSpinBox::valueChanged, this, [this] { DrawPreview(); });
    connect(cbbArrowStyle, &QComboBox::currentIndexChanged, this, [this] { DrawPreview(); });
    connect(ledLength, &QLineEdit::textChanged, this, [this] { DrawPreview(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { DrawPreview(); });
    for (TQXUpDown* arrows : {udLength, udOffsetX, udOffsetY})
        connect(arrows, &TQXUpDown::Changed, this, [this] { DrawPreview(); });
    connect(cbAutoAlign, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
    UpdateEnabled();
}

// A complete arc may have a tuplet number and arrows, and its length is free. A half has neither,
// but can be aligned to the line edge, and its length is locked while that is checked. Disabling
// only locks a control: its value stays and ReadArc still reads it.
void TZvk4FormEditAttachArc::UpdateEnabled()
{
    // No selection (-1) counts as complete, in line with ReadArc, which raises -1 to 0.
    const bool bFull = rgContinueStyle->ItemIndex() <= 0;
    lblTupletNumber->setEnabled(bFull);
    seTupletNumber->setEnabled(bFull);
    gbArrowStyle->setEnabled(bFull);
    cbAutoAlign->setEnabled(!bFull);
    ledLength->setEnabled(bFull || !cbAutoAlign->isChecked());
}

void TZvk4FormEditAttachArc::TypeClicked()
{
    // Picking a half moves the shape to a flat one, as the note beside the types demands. Going
    // back to the complete arc does not restore the earlier shape. The length text is not
    // converted either: 20 for a complete arc becomes 20 for the half.
    if (rgContinueStyle->ItemIndex() > 0)
        rgShape->SetItemIndex(int(assFlatFill));
    UpdateEnabled();
    DrawPreview();
}

bool TZvk4FormEditAttachArc::Check()
{
    // The length is passed along even while auto-align has locked its edit.
    return AttachDialog_CheckNumbers(this, {ledOffsetX, ledOffsetY, ledLength});
}

void TZvk4FormEditAttachArc::SetHMIFromInfo(const TrecZvk4FormInfo_EditAttachments& AInfo)
{
    setWindowTitle(AttachDialog_Caption(AInfo.EditType, QStringLiteral("特殊弧线")));
    // For any other kind of item only the title changes.
    if (AInfo.Value.IsArc())
        FillFrom(AInfo.Value);
}

void TZvk4FormEditAttachArc::FillFrom(const TrecZvk4SectionItem_Attachments& AValue)
{
    const TrecZvk4SymbolAttachArc& arc = AValue.Arc;
    rgContinueStyle->SetItemIndex(int(arc.ContinueStyle));
    rgShape->SetItemIndex(int(arc.Shape));
    // One edit serves both lengths; the type decides which of them it shows, and ReadArc splits
    // them again.
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledLength, arc.IsFull() ? arc.Length_Full : arc.Length_LeftOrRight, 1);
    seTupletNumber->setValue(arc.TupletNumber);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledOffsetX, AValue.Header.OffsetCoef.X, 2);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledOffsetY, AValue.Header.OffsetCoef.Y, 2);
    cbOcupy->setChecked(arc.bOcupy);
    // A style beyond the list selects nothing. With five items, style 5 gives index -1, which
    // ReadArc takes as a sign to leave the stored style alone.
    cbbArrowStyle->setCurrentIndex(int(arc.ArrowStyle) < cbbArrowStyle->count() ? int(arc.ArrowStyle) : -1);
    cbAutoAlign->setChecked(arc.bAutoAlign);
    AttachDialog_SetColor(ColorBox, arc.bAutoColor, arc.Color);
    UpdateEnabled();
}

// Writes into the item as it stands without resetting it, so fields that have no control keep
// their values.
void TZvk4FormEditAttachArc::ReadArc(TrecZvk4SectionItem_Attachments& AValue) const
{
    TrecZvk4SymbolAttachArc& arc = AValue.Arc;
    // Has to be assigned before IsFull() is asked below, so that the length is stored for the type
    // now selected.
    arc.ContinueStyle = TZvk4LineSymbolContinueStyle(std::max(0, rgContinueStyle->ItemIndex()));
    arc.Shape = TZvk4SymbolArcShape(std::max(0, rgShape->ItemIndex()));
    // The fallback matters for the preview, which is redrawn while the user is still typing: an
    // emptied edit draws an arc of 10 mm.
    const float length = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledLength, cDefaultLength);
    if (arc.IsFull())
    {
        // The edit holds the length of the part that is drawn. A complete arc of 10 is stored as
        // full 10 and half 0; a half of 12.5 is stored as half 12.5 and full 25.
        arc.Length_Full = length;
        arc.Length_LeftOrRight = 0.0f;
    }
    else
    {
        arc.Length_LeftOrRight = length;
        arc.Length_Full = 2.0f * length;
    }
    arc.TupletNumber = seTupletNumber->value();
    AValue.Header.OffsetCoef = TGPPointF(TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetX, 0.0f),
                                         TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetY, 0.0f));
    arc.bOcupy = cbOcupy->isChecked();
    // Unlike type and shape, an empty selection is not turned into item 0, since that would
    // silently replace a style the list cannot show.
    if (cbbArrowStyle->currentIndex() >= 0)
        arc.ArrowStyle = TZvk4ArcArrowStyle(cbbArrowStyle->currentIndex());
    arc.bAutoAlign = cbAutoAlign->isChecked();
    AttachDialog_GetColor(ColorBox, arc.bAutoColor, arc.Color);
}

// An item that is no arc goes back to the caller unchanged.
void TZvk4FormEditAttachArc::GetInfoFromHMI(TrecZvk4FormInfo_EditAttachments& AInfo) const
{
    if (AInfo.Value.IsArc())
        ReadArc(AInfo.Value);
}

void TZvk4FormEditAttachArc::DrawPreview()
{
    TrecZvk4FormInfo_EditAttachments info;
    info.SetToDefaultForAddArc();
    ReadArc(info.Value);
    // Only the Arc part goes into the symbol. The offsets are read into the item's Header, so they
    // do not take part in the preview.
    TZvk4SymbolAttachArc symbol(info.Value.Arc);
    TZvk4HMICommon::DrawSymbolPreview(imgPreview, &symbol, true, false);
}

bool ExecuteEditAttachArc(TrecZvk4FormInfo_EditAttachments& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditAttachArc>(AInfo, AParent);
}
