#include "dialogs/TZvk4FormEditOptions_Chord.h"
#include "ui/TZvk4HMICommon.h"

#include "ui/ZvkAttachBranchPreview.h"
#include "foundation/TrecZvk4DocOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace
{

const char cChordSample[] = "[5d4]-[135]_.2__ 5d_[351g3g]__[51g3g5g]__";

QDoubleSpinBox* NewSpin(QWidget* AParent, double AMin, double AMax, double AStep)
{
    auto* spin = new QDoubleSpinBox(AParent);
    spin->setRange(AMin, AMax);
    spin->setSingleStep(AStep);
    spin->setDecimals(2);
    return spin;
}

} // namespace

TZvk4FormEditOptions_Chord::TZvk4FormEditOptions_Chord(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("设置和弦"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    FSubStyle = new QComboBox(this);
    static const char* const cSubStyles[] = {"正常", "压扁", "小号", "倚音", "斜体正常", "斜体压扁", "斜体小号", "斜体倚音"};
    for (const char* s : cSubStyles)
        FSubStyle->addItem(QString::fromUtf8(s));
    form->addRow(QStringLiteral("和弦音符样式"), FSubStyle);
    FCommonRightDuration = new QCheckBox(QStringLiteral("右侧时值线共用"), this);
    form->addRow(FCommonRightDuration);
    FRightDurationPosY = NewSpin(this, 0.0, 10.0, 0.1);
    form->addRow(QStringLiteral("共用时值线位置系数"), FRightDurationPosY);
    FGapMode = new QCheckBox(QStringLiteral("音符间距为间隙模式"), this);
    form->addRow(FGapMode);
    FSpacingGap = NewSpin(this, 0.0, 5.0, 0.05);
    form->addRow(QStringLiteral("间隙模式间距系数"), FSpacingGap);
    FSpacingNonGap = NewSpin(this, 0.0, 5.0, 0.05);
    form->addRow(QStringLiteral("定距模式间距系数"), FSpacingNonGap);
    FSamePitch = new QCheckBox(QStringLiteral("允许相同音高"), this);
    form->addRow(FSamePitch);
    layout->addLayout(form);
    FPreview = new QLabel(this);
    FPreview->setObjectName(QStringLiteral("imgPreview"));
    FPreview->setFixedSize(320, 96);
    layout->addWidget(FPreview);

    TZvk4HMICommon::AddOkCancelDefaultsButtons(this, layout,
                                               [this]
                                               {
                                                   TrecZvk4FormInfo_EditOptions_Chord d;
                                                   d.SetToDefault();
                                                   TZvk4HMICommon::FillQuietly(this, [&] { SetHMIFromInfo(d); });
                                                   DrawPreview();
                                               });

    const auto redraw = [this] { DrawPreview(); };
    connect(FSubStyle, &QComboBox::currentIndexChanged, this, redraw);
    for (QCheckBox* c : {FCommonRightDuration, FGapMode, FSamePitch})
        connect(c, &QCheckBox::toggled, this, redraw);
    for (QDoubleSpinBox* s : {FRightDurationPosY, FSpacingGap, FSpacingNonGap})
        connect(s, &QDoubleSpinBox::valueChanged, this, redraw);
}

void TZvk4FormEditOptions_Chord::SetHMIFromInfo(const TrecZvk4FormInfo_EditOptions_Chord& AInfo)
{
    const TrecZvk4DocOptionsParam_Chord& v = AInfo.Value;
    FSubStyle->setCurrentIndex(int(v.NoteSubStyle));
    FCommonRightDuration->setChecked(v.bUseCommonRightDuration);
    FRightDurationPosY->setValue(v.CommonRightDurationPosYCoef);
    FGapMode->setChecked(v.NoteSpacing.bGapMode);
    FSpacingGap->setValue(v.NoteSpacing.SpacingCoef_GapMode);
    FSpacingNonGap->setValue(v.NoteSpacing.SpacingCoef_NonGapMode);
    FSamePitch->setChecked(v.bEnableSamePitch);
}

void TZvk4FormEditOptions_Chord::GetInfoFromHMI(TrecZvk4FormInfo_EditOptions_Chord& AInfo) const
{
    TrecZvk4DocOptionsParam_Chord& v = AInfo.Value;
    v.NoteSubStyle = TZvk4NoteSubStyle(std::max(0, FSubStyle->currentIndex()));
    v.bUseCommonRightDuration = FCommonRightDuration->isChecked();
    v.CommonRightDurationPosYCoef = float(FRightDurationPosY->value());
    v.NoteSpacing.bGapMode = FGapMode->isChecked();
    v.NoteSpacing.SpacingCoef_GapMode = float(FSpacingGap->value());
    v.NoteSpacing.SpacingCoef_NonGapMode = float(FSpacingNonGap->value());
    v.bEnableSamePitch = FSamePitch->isChecked();
}

void TZvk4FormEditOptions_Chord::DrawPreview()
{
    QImage image(FPreview->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // Drawn with the edited values in the current options, restored afterwards.
    TrecZvk4DocOptions& options = DocOptions_Current();
    const TrecZvk4DocOptionsParam_Chord saved = options.Param_Chord;
    TrecZvk4FormInfo_EditOptions_Chord edited{saved};
    GetInfoFromHMI(edited);
    options.Param_Chord = edited.Value;
    DrawAttachBranchFromABCTextToImage_Fit(image, QString::fromUtf8(cChordSample), QString(),
                                           options.Param_Chord.NoteSubStyle, false);
    options.Param_Chord = saved;
    FPreview->setPixmap(QPixmap::fromImage(image));
}

bool ExecuteEditOptions_Chord(TrecZvk4FormInfo_EditOptions_Chord& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditOptions_Chord>(AInfo, AParent);
}
