/*
 * Edits a tuplet's number and an optional underline count in a modal dialog, showing the resulting
 * total duration and a picture of the selected notes. SetHMIFromInfo keeps the meter and the
 * notes' text in the form, because no widget can give them back. A change in either spin box goes
 * through Changed, which refreshes both the duration and the picture. GetInfoFromHMI writes just
 * the two numbers, so the meter and notes in the caller's record stay as they were.
 */
#include "dialogs/TZvk4FormAddTupletArc.h"

#include "foundation/ZvkOptionsRoutines.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

// The defaults live in the member initialisers alone; assigning a fresh record also clears the
// meter and the notes' text.
void TrecZvk4FormInfo_AddTupletArc::SetToDefault()
{
    *this = TrecZvk4FormInfo_AddTupletArc();
}

float AddTupletArc_TotalDuration(int ATupletNumber, int AUnderlineCount, const TrecZvk4Meter& AMeter)
{
    // GetTupletDV gives the duration of one note, which the number of notes turns into the total.
    // If a triplet note lasted a third of a quarter, the total would be 1.
    return GetTupletDV(ATupletNumber, AUnderlineCount, AMeter) * float(ATupletNumber);
}

namespace
{

// A spin box pulls a value outside its range to the nearest bound, so with 2..32 a record holding
// 40 shows 32 and is read back as 32.
QSpinBox* NewSpin(QWidget* AParent, const QString& AName, int AMin, int AMax)
{
    auto* spin = new QSpinBox(AParent);
    spin->setObjectName(AName);
    spin->setRange(AMin, AMax);
    return spin;
}

} // namespace

TZvk4FormAddTupletArc::TZvk4FormAddTupletArc(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("设置多连音"));
    auto* layout = new QVBoxLayout(this);

    auto* grid = new QGridLayout;
    sedTupletNumber = NewSpin(this, QStringLiteral("sedTupletNumber"), 2, 32);
    auto* tupletLabel = MakeCaptioned<QLabel>(this, QStringLiteral("sedTupletNumber_Label"), QStringLiteral("连音数："));
    tupletLabel->setBuddy(sedTupletNumber);
    grid->addWidget(tupletLabel, 0, 0);
    grid->addWidget(sedTupletNumber, 0, 1);

    cbNeedModifyUnderlineCount = new QCheckBox(QStringLiteral("设定减时线数量："), this);
    cbNeedModifyUnderlineCount->setObjectName(QStringLiteral("cbNeedModifyUnderlineCount"));
    // Zero is a real choice here, notes without underlines, and differs from the record's -1,
    // which leaves the underlines alone.
    sedUnderlineCount = NewSpin(this, QStringLiteral("sedUnderlineCount"), 0, 4);
    grid->addWidget(cbNeedModifyUnderlineCount, 1, 0);
    grid->addWidget(sedUnderlineCount, 1, 1);

    grid->addWidget(MakeCaptioned<QLabel>(this, QStringLiteral("lblCurrMeter_Label"), QStringLiteral("当前拍号：")), 2, 0);
    lblCurrMeter = MakeCaptioned<QLabel>(this, QStringLiteral("lblCurrMeter"), QString());
    grid->addWidget(lblCurrMeter, 2, 1);

    grid->addWidget(MakeCaptioned<QLabel>(this, QStringLiteral("lblTotalDuration_Label"), QStringLiteral("参考总时值：")), 3, 0);
    lblTotalDuration = MakeCaptioned<QLabel>(this, QStringLiteral("lblTotalDuration"), QString());
    grid->addWidget(lblTotalDuration, 3, 1);
    grid->addWidget(MakeCaptioned<QLabel>(this, QStringLiteral("lblTotalDuration_Unit"), QStringLiteral("拍(4th)")), 3, 2);
    // The empty fourth column takes the spare width and keeps the fields together on the left.
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);

    auto* preview = new QGroupBox(QStringLiteral("预览"), this);
    auto* previewLayout = new QVBoxLayout(preview);
    imgPreview = MakeCaptioned<QLabel>(preview, QStringLiteral("imgPreview"), QString());
    // DrawPreview takes its image size from this minimum, so the two cannot drift apart.
    imgPreview->setMinimumSize(360, 90);
    previewLayout->addWidget(imgPreview);
    layout->addWidget(preview);

    auto* buttons = MakeOkCancelButtons(this);
    btnOK = buttons->button(QDialogButtonBox::Ok);
    btnCancel = buttons->button(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);

    connect(sedTupletNumber, &QSpinBox::valueChanged, this, &TZvk4FormAddTupletArc::Changed);
    connect(sedUnderlineCount, &QSpinBox::valueChanged, this, &TZvk4FormAddTupletArc::Changed);
    connect(cbNeedModifyUnderlineCount, &QCheckBox::toggled, this,
            [this](bool bChecked)
            {
                sedUnderlineCount->setEnabled(bChecked);
                DrawPreview();
            });
}

void TZvk4FormAddTupletArc::Changed()
{
    ShowTotalDuration();
    DrawPreview();
}

void TZvk4FormAddTupletArc::ShowTotalDuration()
{
    const float total = AddTupletArc_TotalDuration(sedTupletNumber->value(), sedUnderlineCount->value(), FMeter);
    lblTotalDuration->setText(QString::number(double(total), 'f', 2));
}

void TZvk4FormAddTupletArc::DrawPreview()
{
    // Only the two numbers of this record are used; the notes come from FABCText.
    TrecZvk4FormInfo_AddTupletArc info;
    GetInfoFromHMI(info);
    FPreview = QImage(imgPreview->minimumSize(), QImage::Format_ARGB32_Premultiplied);
    FPreview.fill(Qt::white);
    const QString text =
        TZvk4SimpleBuffer::ABCText_AddTupletArc_ForPreview(FABCText, info.UnderlineCount, info.TupletNumber);
    if (!text.isEmpty())
        DrawAttachBranchFromABCTextToImage_Fit(FPreview, text, QString(), nssNormal, false);
    // The label gets its own pixmap, while FPreview stays in the form for PreviewImage(). Without
    // a preview text it is plain white.
    imgPreview->setPixmap(QPixmap::fromImage(FPreview));
}

void TZvk4FormAddTupletArc::SetHMIFromInfo(const TrecZvk4FormInfo_AddTupletArc& AInfo)
{
    // The text and meter must be stored first: setValue below can emit valueChanged, and Changed
    // reads both.
    FABCText = AInfo.ABCText;
    FMeter = AInfo.Meter;
    sedTupletNumber->setValue(AInfo.TupletNumber);
    const bool bModify = AInfo.UnderlineCount >= 0;
    cbNeedModifyUnderlineCount->setChecked(bModify);
    // For -1 the box is unticked and the disabled spin box shows 1 as a starting value.
    // GetInfoFromHMI looks at the tick first and so still returns -1.
    sedUnderlineCount->setValue(bModify ? AInfo.UnderlineCount : 1);
    // Set directly, since toggled is not emitted when the tick already had this state.
    sedUnderlineCount->setEnabled(bModify);
    lblCurrMeter->setText(FMeter.ToABCString(false));
    // The meter may differ even when both numbers are unchanged and no signal has refreshed the
    // label.
    ShowTotalDuration();
}

void TZvk4FormAddTupletArc::GetInfoFromHMI(TrecZvk4FormInfo_AddTupletArc& AInfo) const
{
    AInfo.TupletNumber = sedTupletNumber->value();
    AInfo.UnderlineCount = cbNeedModifyUnderlineCount->isChecked() ? sedUnderlineCount->value() : -1;
}

bool ExecuteAddTupletArc(TrecZvk4FormInfo_AddTupletArc& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormAddTupletArc>(AInfo, AParent);
}
