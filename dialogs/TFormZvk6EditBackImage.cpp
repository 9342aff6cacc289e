/*
 * Builds the background-picture dialog and carries one settings record into its controls and back.
 * The constructor creates and places the controls, SetHMIFromInfo fills them, and GetInfoFromHMI
 * reads them, so both methods have to treat a field in the same unit and order. Until that read
 * the edits live only in the controls, which is why restoring the defaults leaves the caller's
 * record alone. ExecuteEditBackImage is the entry point and leaves the modal run to a shared
 * template.
 */
#include "dialogs/TFormZvk6EditBackImage.h"

#include "dialogs/ZvkPageDecorationDialogs.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "ui/TQXColorBox.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace
{
// Controls are placed by absolute coordinates, so these sizes have to grow with them: the file
// button ends at 506 + 40 = 546, 14 pixels inside the width.
constexpr int cWidth = 560;
constexpr int cHeight = 344;
constexpr int cMaxPixels = 2000;
} // namespace

TFormZvk6EditBackImage::TFormZvk6EditBackImage(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setObjectName(QStringLiteral("FormZvk6EditBackImage"));
    setWindowTitle(QStringLiteral("设置背景图片"));
    TZvk4HMICommon::GeneralSetupForCreatingModalForm(this, AParent);

    ledPictureFile = new TQXLabeledEdit(this, QStringLiteral("ledPictureFile"), QStringLiteral("图片文件："),
                                        QRect(96, 14, 404, 22), TQXLabeledEdit::lpLeft);
    btnSelectFile = MakePlacedButton(this, QStringLiteral("btnSelectFile"), QStringLiteral("…"), QRect(506, 13, 40, 24));
    cbbDrawPos = new QComboBox(this);
    cbbDrawPos->setObjectName(QStringLiteral("cbbDrawPos"));
    // The list order has to match the values of TPageBkGndBmpDrawPosType, because the row index is
    // cast to and from that enum when the record is loaded and read.
    cbbDrawPos->addItems(PageDecoration_PlacementNames());
    cbbDrawPos->setGeometry(96, 48, 120, 24);
    PageDecoration_CaptionAt(this, cbbDrawPos, QStringLiteral("图片定位："), 12, 52);

    MakeLabelAt(this, QStringLiteral("lblCustom"), QStringLiteral("“自定义”定位方式下的参数："), 12, 86);
    ledAnyPos_PosX = PageDecoration_MakeSteppedEdit(this, QStringLiteral("ledAnyPos_PosX"), QStringLiteral("位置X(mm)："),
                                                    110, 110, 1, 1, -99.9, 999.9);
    ledAnyPos_PosY = PageDecoration_MakeSteppedEdit(this, QStringLiteral("ledAnyPos_PosY"), QStringLiteral("位置Y(mm)："),
                                                    330, 110, 1, 1, -99.9, 999.9);
    ledAnyPos_ScaleX = PageDecoration_MakeSteppedEdit(this, QStringLiteral("ledAnyPos_ScaleX"), QStringLiteral("缩放X："),
                                                      110, 142, 0.05, 2, 0.05, 10);
    ledAnyPos_ScaleY = PageDecoration_MakeSteppedEdit(this, QStringLiteral("ledAnyPos_ScaleY"), QStringLiteral("缩放Y："),
                                                      330, 142, 0.05, 2, 0.05, 10);

    sedTransparency = MakeSpin(this, QStringLiteral("sedTransparency"), 0, 100);
    sedTransparency->setSingleStep(5);
    sedTransparency->setGeometry(96, 180, 80, 24);
    PageDecoration_CaptionAt(this, sedTransparency, QStringLiteral("透明度："), 12, 184);
    cbUseTransparentColor = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbUseTransparentColor"),
                                                     QStringLiteral("启用透明色"), QRect(12, 216, 120, 22));
    ColorBoxTransparentColor = new TQXColorBox(this, false, true, 0);
    ColorBoxTransparentColor->setObjectName(QStringLiteral("ColorBoxTransparentColor"));
    ColorBoxTransparentColor->setGeometry(220, 214, 150, 24);
    PageDecoration_CaptionAt(this, ColorBoxTransparentColor, QStringLiteral("透明色："), 150, 218);
    MakeLabelAt(this, QStringLiteral("lblNote1"), QStringLiteral("背景图片每一页都有。"), 12, 252);
    MakeLabelAt(this, QStringLiteral("lblNote2"), QStringLiteral("注意：多彩模式下忽略背景图片。"), 12, 274);
    // The button row is placed from the bottom edge, at 344 - 40 = 304, and so follows a change of
    // cHeight. The default action fills a local record and shows it through SetHMIFromInfo;
    // nothing is stored in the caller's record here.
    PageDecoration_AddButtons(
        this, cHeight - 40, cWidth,
        [this] {
            TrecZvk4ApplicationOptions_Page_BkImage info;
            info.SetToDefault();
            TZvk4HMICommon::FillQuietly(this, [&] { SetHMIFromInfo(info); });
        },
        btnDefault, btnOK, btnCancel);
    setFixedSize(cWidth, cHeight);

    connect(btnSelectFile, &QPushButton::clicked, this, [this] {
        const QString file = PageDecoration_ChoosePictureFile(ledPictureFile->text(), this);
        // An empty result means no file was chosen, so the path already entered stays.
        if (!file.isEmpty())
            ledPictureFile->setText(file);
    });
}

void TFormZvk6EditBackImage::SetHMIFromInfo(const TrecZvk4ApplicationOptions_Page_BkImage& AInfo)
{
    using V = TQXMyUtilsVCL;
    V::LabeledEdit_SetText(ledPictureFile, AInfo.GetImageFile());
    cbbDrawPos->setCurrentIndex(int(AInfo.DrawPos.AType));
    V::LabeledEdit_SetValue(ledAnyPos_PosX, AInfo.DrawPos.CustomPos_Pos.X, 0);
    V::LabeledEdit_SetValue(ledAnyPos_PosY, AInfo.DrawPos.CustomPos_Pos.Y, 0);
    V::LabeledEdit_SetValue(ledAnyPos_ScaleX, AInfo.DrawPos.CustomPos_Scale.X, 2);
    V::LabeledEdit_SetValue(ledAnyPos_ScaleY, AInfo.DrawPos.CustomPos_Scale.Y, 2);
    // Transparency is kept in the record as the same 0 to 100 figure the spin box shows, so it
    // needs no conversion in either direction.
    sedTransparency->setValue(AInfo.Transparency);
    cbUseTransparentColor->setChecked(AInfo.bUseTransparentColor);
    ColorBoxTransparentColor->MySetColor(false, AInfo.TransparentColor);
}

// AInfo is updated in place rather than rebuilt, so it should arrive filled: whatever is not
// assigned here keeps the caller's value.
void TFormZvk6EditBackImage::GetInfoFromHMI(TrecZvk4ApplicationOptions_Page_BkImage& AInfo) const
{
    using V = TQXMyUtilsVCL;
    AInfo.SetImageFile(ledPictureFile->text());
    // A combo box without a selection reports -1, which is no placement; the type already in the
    // record is kept then.
    if (cbbDrawPos->currentIndex() >= 0)
        AInfo.DrawPos.AType = TPageBkGndBmpDrawPosType(cbbDrawPos->currentIndex());
    AInfo.DrawPos.CustomPos_Pos = TGPPointF(V::LabeledEdit_GetValue_Single(ledAnyPos_PosX, 0.0f),
                                            V::LabeledEdit_GetValue_Single(ledAnyPos_PosY, 0.0f));
    AInfo.DrawPos.CustomPos_Scale = TGPPointF(V::LabeledEdit_GetValue_Single(ledAnyPos_ScaleX, 1.0f),
                                              V::LabeledEdit_GetValue_Single(ledAnyPos_ScaleY, 1.0f));
    // The clamp comes before the narrowing to eight bits, where a larger number would wrap: 300
    // becomes 100 here instead of 44.
    AInfo.Transparency = std::uint8_t(std::clamp(sedTransparency->value(), 0, 100));
    AInfo.bUseTransparentColor = cbUseTransparentColor->isChecked();
    // MyGetColor needs a variable for its automatic flag; the record has no field for it here, so
    // the result is dropped.
    bool bAuto = false;
    AInfo.TransparentColor = ColorBoxTransparentColor->MyGetColor(bAuto);
}

bool TFormZvk6EditBackImage::Check()
{
    // The path is taken from the edit, not from a record, so the warning concerns the same text
    // that GetInfoFromHMI stores.
    PageDecoration_WarnIfPictureTooLarge(ledPictureFile->text(), cMaxPixels);
    return true;
}

bool ExecuteEditBackImage(TrecZvk4ApplicationOptions_Page_BkImage& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormZvk6EditBackImage>(AInfo, AParent);
}
