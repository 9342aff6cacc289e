/*
 * Edits one options flag through a check box and shows its effect on a short 3/8 sample. The flag
 * goes from the record into the box, each toggle redraws the sample from the box, and the box is
 * read back into a record on request.
 */
#include "dialogs/TZvk5FormEditOptions_SpecialMeter.h"

#include "dialogs/ZvkOptionGroupDialogs.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "ui/TQXImageBox.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace
{

const QString cMeterSample = QStringLiteral("3/8 1_2_3_ | 2_3_4__5__ |");
constexpr QSize cPreviewSize(360, 100);

} // namespace

TZvk5FormEditOptions_SpecialMeter::TZvk5FormEditOptions_SpecialMeter(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("设置特殊拍子"));
    auto* layout = new QVBoxLayout(this);
    cbUCDVIs4thDotForMeter38 = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbUCDVIs4thDotForMeter38"),
                                                        QStringLiteral("3/8拍以4分附点为单位进行组合"));
    layout->addWidget(cbUCDVIs4thDotForMeter38);
    // setChecked emits toggled only when the state really changes, so loading a value equal to the
    // present state causes no redraw from here. The handler draws into imgPreview, so nothing may
    // toggle the box before that member is set below.
    connect(cbUCDVIs4thDotForMeter38, &QCheckBox::toggled, this, [this] { DrawPreview(); });

    imgPreview = OptionGroups_AddPreview(this, layout, cPreviewSize);

    OptionGroups_AddButtons<TrecZvk4FormInfo_EditOptions_SpecialMeter>(this, layout);
}

void TZvk5FormEditOptions_SpecialMeter::SetHMIFromInfo(const TrecZvk4FormInfo_EditOptions_SpecialMeter& AInfo)
{
    cbUCDVIs4thDotForMeter38->setChecked(AInfo.Value.bUCDVIs4thDotForMeter38);
}

void TZvk5FormEditOptions_SpecialMeter::GetInfoFromHMI(TrecZvk4FormInfo_EditOptions_SpecialMeter& AInfo) const
{
    AInfo.Value.bUCDVIs4thDotForMeter38 = cbUCDVIs4thDotForMeter38->isChecked();
}

void TZvk5FormEditOptions_SpecialMeter::DrawPreview()
{
    // A fresh record filled from the box keeps the preview independent of the caller's record,
    // which drawing leaves untouched.
    TrecZvk4FormInfo_EditOptions_SpecialMeter edited;
    GetInfoFromHMI(edited);
    OptionGroups_DrawSample(
        imgPreview, [&](TrecZvk4DocOptions& AOptions) { AOptions.Param_SpecialMeter = edited.Value; }, cMeterSample,
        QString(), 0.0f);
}

bool ExecuteEditOptions_SpecialMeter(TrecZvk4FormInfo_EditOptions_SpecialMeter& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk5FormEditOptions_SpecialMeter>(AInfo, AParent);
}
