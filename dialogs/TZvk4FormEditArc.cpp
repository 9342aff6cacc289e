/*
 * Builds and runs the dialog that edits one arc's TrecZvk4ArcABCInfo. ExecuteEditArc hands the
 * form to ExecuteModalForm; SetHMIFromInfo puts the record into the controls and GetInfoFromHMI
 * takes it out again. ArcInfo does the reading for both GetInfoFromHMI and DrawPreview, so the
 * preview is drawn from the same values the caller would get. FOverMeasure, set while filling,
 * holds the tuplet number at 0 for an arc that crosses a bar line.
 */
#include "dialogs/TZvk4FormEditArc.h"

#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "symbols/TZvk4SymbolArc.h"
#include "symbols/TrecZvk4SymbolArc.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// The record edited here carries no arc length, so the preview takes this fixed one and derives
// height and thickness from it.
constexpr float cPreviewArcLength_mm = 30.0f;

QLabel* Label(QWidget* AParent, const QString& AName, const QString& ACaption)
{
    auto* label = new QLabel(ACaption, AParent);
    label->setObjectName(AName);
    return label;
}

// 0 is a meaningful entry in both boxes: no tuplet, or a duration found automatically. QSpinBox
// clamps to the range, so a stored tuplet number of 40 would show, and read back, as 32.
QSpinBox* NumberEdit(QWidget* AParent, const QString& AName, int AMax)
{
    auto* spin = new QSpinBox(AParent);
    spin->setObjectName(AName);
    spin->setRange(0, AMax);
    return spin;
}

} // namespace

TZvk4FormEditArc::TZvk4FormEditArc(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("修改弧线(标准弧线，普通弧线)"));
    auto* layout = new QVBoxLayout(this);

    gbTuplet = new QGroupBox(this);
    gbTuplet->setObjectName(QStringLiteral("gbTuplet"));
    auto* tuplet = new QGridLayout(gbTuplet);
    seTupletNumber = NumberEdit(gbTuplet, QStringLiteral("seTupletNumber"), 32);
    seDuration = NumberEdit(gbTuplet, QStringLiteral("seDuration"), 128);
    tuplet->addWidget(Label(gbTuplet, QStringLiteral("lblTupletNumber"), QStringLiteral("连音数：")), 0, 0);
    tuplet->addWidget(seTupletNumber, 0, 1);
    tuplet->addWidget(Label(gbTuplet, QStringLiteral("lblDuration"), QStringLiteral("总时值：")), 1, 0);
    tuplet->addWidget(seDuration, 1, 1);
    const char* const notes[] = {"总时值指的是弧线内所有音符的总时", "值,以弧线内最短音符的时值为单位.",
                                 "0代表自动识别。", "注意：总时值仅对连音数非零时有效。"};
    // The notes go below the two number rows, across both columns: i = 0 gives lblNote1 in row 2,
    // i = 3 gives lblNote4 in row 5.
    for (int i = 0; i < 4; ++i)
        tuplet->addWidget(Label(gbTuplet, QStringLiteral("lblNote%1").arg(i + 1), QString::fromUtf8(notes[i])),
                          2 + i, 0, 1, 2);
    layout->addWidget(gbTuplet);

    auto* offset = new QHBoxLayout;
    cbForceVertLocation = new QCheckBox(QStringLiteral("强制垂直定位"), this);
    cbForceVertLocation->setObjectName(QStringLiteral("cbForceVertLocation"));
    offset->addWidget(cbForceVertLocation);
    ledExtraVertOffset = new TQXLabeledEdit(this, QStringLiteral("ledExtraVertOffset"),
                                            QStringLiteral("附加偏移(系数)："), QRect(), TQXLabeledEdit::lpLeft);
    ledExtraVertOffset->setText(QStringLiteral("0.00"));
    // Only the edit itself is added to the layout, so room for its caption on the left must be
    // reserved by hand: a caption 100 pixels wide reserves 116.
    offset->addSpacing(ledExtraVertOffset->EditLabel()->sizeHint().width() + 16);
    offset->addWidget(ledExtraVertOffset);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    btnOffsetUp = new QToolButton(this);
    btnOffsetUp->setObjectName(QStringLiteral("btnOffsetUp"));
    btnOffsetUp->setArrowType(Qt::UpArrow);
    btnOffsetDown = new QToolButton(this);
    btnOffsetDown->setObjectName(QStringLiteral("btnOffsetDown"));
    btnOffsetDown->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {btnOffsetUp, btnOffsetDown})
    {
        b->setFixedSize(17, 11);
        arrows->addWidget(b);
    }
    offset->addLayout(arrows);
    offset->addStretch(1);
    layout->addLayout(offset);

    auto* style = new QHBoxLayout;
    style->addWidget(Label(this, QStringLiteral("lblArrowStyle"), QStringLiteral("风格：")));
    cbArrowStyle = new QComboBox(this);
    cbArrowStyle->setObjectName(QStringLiteral("cbArrowStyle"));
    // The item order must follow the values of TZvk4ArcArrowStyle, because the index is cast to
    // and from it; a new style goes in at its own number.
    cbArrowStyle->addItems({QStringLiteral("普通"), QStringLiteral("箭头"), QStringLiteral("圆点"),
                            QStringLiteral("箭头及圆点"), QStringLiteral("单侧箭头"), QStringLiteral("隐藏")});
    style->addWidget(cbArrowStyle);
    style->addStretch(1);
    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    // Keeps Qt from treating this as a default button of the dialog, which Enter would press.
    btnPreview->setAutoDefault(false);
    style->addWidget(btnPreview);
    layout->addLayout(style);

    imgPreview = new TQXImageBox(this, QStringLiteral("imgPreview"), QRect(0, 0, 280, 90));
    imgPreview->setFixedSize(280, 90);
    layout->addWidget(imgPreview, 0, Qt::AlignHCenter);

    auto* buttons = new QHBoxLayout;
    btnRemove = new QPushButton(QStringLiteral("删除"), this);
    btnRemove->setObjectName(QStringLiteral("btnRemove"));
    btnRemove->setAutoDefault(false);
    buttons->addWidget(btnRemove);
    buttons->addStretch(1);
    TZvk4HMICommon::AddOkCancelButtons(this, buttons, btnOK, btnCancel);
    layout->addLayout(buttons);
    SetRemoveButton(btnRemove);

    // Connected after all controls exist, since the slots use imgPreview and gbTuplet, and filling
    // the combo box above already changes its index. Typing an offset or changing the duration
    // redraws nothing by itself; the preview button does that.
    connect(cbForceVertLocation, &QCheckBox::clicked, this, &TZvk4FormEditArc::ForceVertLocationClicked);
    connect(seTupletNumber, &QSpinBox::valueChanged, this, &TZvk4FormEditArc::TupletNumberChanged);
    connect(cbArrowStyle, &QComboBox::currentIndexChanged, this, [this] { DrawPreview(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { DrawPreview(); });
    connect(btnOffsetUp, &QToolButton::clicked, this, [this] { StepOffset(false); });
    connect(btnOffsetDown, &QToolButton::clicked, this, [this] { StepOffset(true); });
    ForceVertLocationClicked();
}

// Offset edit and arrows are usable only while the box is checked. Unchecking leaves the text in
// place, but ArcInfo then ignores it.
void TZvk4FormEditArc::ForceVertLocationClicked()
{
    const bool bForced = cbForceVertLocation->isChecked();
    ledExtraVertOffset->setEnabled(bForced);
    btnOffsetUp->setEnabled(bForced);
    btnOffsetDown->setEnabled(bForced);
}

void TZvk4FormEditArc::TupletNumberChanged()
{
    if (FOverMeasure)
    {
        // setValue emits valueChanged, so this method runs once more, nested. Starting from 3, the
        // inner run finds 0 and draws, then the outer run draws again; it goes no deeper.
        if (seTupletNumber->value() != 0)
            seTupletNumber->setValue(0);
        gbTuplet->setEnabled(false);
    }
    DrawPreview();
}

void TZvk4FormEditArc::StepOffset(bool bDec)
{
    // A text that is no number is reported and left as it is, rather than stepped.
    if (!Check())
        return;
    TQXMyUtilsVCL::LabeledEdit_AdjustValue(ledExtraVertOffset, 0.1, 2, bDec, -9999.9, 9999.9, true);
    DrawPreview();
}

void TZvk4FormEditArc::SetHMIFromInfo(const TrecZvk4FormInfo_EditArc& AInfo)
{
    // Must be set before the tuplet number below, because a change of that box can run
    // TupletNumberChanged, which reads this flag.
    FOverMeasure = AInfo.bOverMeasure;
    switch (AInfo.EditType)
    {
    case setAdd: setWindowTitle(QStringLiteral("从选区两端添加弧线")); break;
    case setChange: setWindowTitle(QStringLiteral("修改弧线(标准弧线，普通弧线)")); break;
    case setRemove: setWindowTitle(QStringLiteral("删除弧线")); break;
    }
    const TrecZvk4ArcABCInfo& arc = AInfo.ArcABCInfo;
    seTupletNumber->setValue(arc.TupletNumber);
    ledExtraVertOffset->setText(QString::number(double(arc.ExtraVertOffsetCoef), 'f', 2));
    cbArrowStyle->setCurrentIndex(int(arc.ArrowStyle));
    seDuration->setValue(arc.Duration);
    cbForceVertLocation->setChecked(AInfo.IsForceVertLocation());
    // The box is connected through clicked, which setChecked does not emit, so the enabled state
    // has to be brought up to date here.
    ForceVertLocationClicked();
    // Done here as well as in TupletNumberChanged, so that it holds even if the signals are
    // blocked during filling or the stored number is already 0.
    if (FOverMeasure)
    {
        seTupletNumber->setValue(0);
        gbTuplet->setEnabled(false);
    }
}

// Starts from a default record, not from the one the dialog was opened with, so a field without a
// control comes back at its default.
TrecZvk4ArcABCInfo TZvk4FormEditArc::ArcInfo() const
{
    TrecZvk4ArcABCInfo arc;
    arc.SetToDefault();
    arc.TupletNumber = seTupletNumber->value();
    if (cbForceVertLocation->isChecked())
    {
        bool bNumber = false;
        const float offset = ledExtraVertOffset->text().trimmed().toFloat(&bNumber);
        // There is no separate flag for a forced position: IsForceVertLocation tests for a
        // non-zero offset, so a forced 0.00 reads back as not forced. DrawPreview can get here
        // without Check, hence the fallback to 0 for other text.
        arc.ExtraVertOffsetCoef = bNumber ? offset : 0.0f;
    }
    // Read whatever the tuplet number is; as the note in the group says, it only counts when that
    // number is not 0.
    arc.Duration = seDuration->value();
    // An empty selection has index -1 and is taken as the first style.
    arc.ArrowStyle = TZvk4ArcArrowStyle(std::max(0, cbArrowStyle->currentIndex()));
    return arc;
}

void TZvk4FormEditArc::GetInfoFromHMI(TrecZvk4FormInfo_EditArc& AInfo) const
{
    AInfo.ArcABCInfo = ArcInfo();
}

bool TZvk4FormEditArc::Check()
{
    if (TZvk4HMICommon::CheckAllLabledEditsOfForm(this, {ledExtraVertOffset}))
        return true;
    // The hook is optional: without one the check still fails, only without a message.
    if (TQXMyUtilsWindows::MessageHook)
        TQXMyUtilsWindows::MessageHook(QStringLiteral("存在非法数值！"));
    return false;
}

void TZvk4FormEditArc::DrawPreview()
{
    TrecZvk4SymbolArc rec;
    rec.SetToDefault();
    rec.ABCInfo = ArcInfo();
    rec.ArcLength_Full = cPreviewArcLength_mm;
    // Works from the arc length, so ArcLength_Full must be set before this call.
    rec.GetArcHeightAndThicknessFromArcLength();
    TZvk4SymbolArc symbol(rec);
    TZvk4HMICommon::DrawSymbolPreview(imgPreview, &symbol, true, false);
}

bool ExecuteEditArc(TrecZvk4FormInfo_EditArc& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditArc>(AInfo, AParent);
}
