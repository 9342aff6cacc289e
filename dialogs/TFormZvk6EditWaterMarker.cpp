/*
 * Builds the text watermark dialog and translates between its controls and a record whose single
 * colour value holds both the colour and its opacity byte. SetHMIFromInfo splits that value into a
 * colour box and a percentage, and GetInfoFromHMI joins them again, so the two have to change
 * together. The text passes through as entered: a typed \n remains two characters as far as this
 * dialog is concerned.
 */
#include "dialogs/TFormZvk6EditWaterMarker.h"

#include "dialogs/ZvkPageDecorationDialogs.h"
#include "foundation/TQXGDIPlusCommon.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "ui/TQXColorBox.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace
{
constexpr int cWidth = 500;
constexpr int cHeight = 290;
} // namespace

TFormZvk6EditWaterMarker::TFormZvk6EditWaterMarker(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setObjectName(QStringLiteral("FormZvk6EditWaterMarker"));
    setWindowTitle(QStringLiteral("设置水印"));
    TZvk4HMICommon::GeneralSetupForCreatingModalForm(this, AParent);

    ledText = new TQXLabeledEdit(this, QStringLiteral("ledText"), QStringLiteral("文字(可以\\n换行)："),
                                 QRect(120, 14, 366, 22), TQXLabeledEdit::lpLeft);
    ColorBox = new TQXColorBox(this, false, true, 0);
    ColorBox->setObjectName(QStringLiteral("ColorBox"));
    ColorBox->setGeometry(120, 48, 150, 24);
    PageDecoration_CaptionAt(this, ColorBox, QStringLiteral("颜色："), 12, 52);
    sedColorTransparency = MakeSpin(this, QStringLiteral("sedColorTransparency"), 0, 100);
    sedColorTransparency->setSingleStep(5);
    sedColorTransparency->setGeometry(120, 82, 80, 24);
    PageDecoration_CaptionAt(this, sedColorTransparency, QStringLiteral("透明度："), 12, 86);
    ledScale = new TQXLabeledEdit(this, QStringLiteral("ledScale"), QStringLiteral("缩放："), QRect(120, 116, 80, 22),
                                  TQXLabeledEdit::lpLeft);
    udScale = new TQXUpDown(this, QStringLiteral("udScale"), ledScale, 0.05, 2, 0.05, 10);
    // y drives both the position and the name of a note: 154, 176 and 198 give lblNote1, lblNote2
    // and lblNote3. The 22 in the name formula has to equal the step added below.
    int y = 154;
    for (const QString& note : {QStringLiteral("水印是一种文字，每一页都有，始终是从页面的左上角到右下角。"),
                                QStringLiteral("允许使用\\n来换行，从而实现多行文字。"),
                                QStringLiteral("水印文字的字体，可以在“编辑菜单，设置文本字体”当中调整。")})
    {
        MakeLabelAt(this, QStringLiteral("lblNote%1").arg((y - 154) / 22 + 1), note, 12, y);
        y += 22;
    }
    // The default button shows a fresh default record in the controls and leaves the caller's
    // record as it was.
    PageDecoration_AddButtons(
        this, cHeight - 40, cWidth,
        [this] {
            TrecZvk4ApplicationOptions_Page_WaterMarker info;
            info.SetToDefault();
            TZvk4HMICommon::FillQuietly(this, [&] { SetHMIFromInfo(info); });
        },
        btnDefault, btnOK, btnCancel);
    setFixedSize(cWidth, cHeight);
}

void TFormZvk6EditWaterMarker::SetHMIFromInfo(const TrecZvk4ApplicationOptions_Page_WaterMarker& AInfo)
{
    TQXMyUtilsVCL::LabeledEdit_SetText(ledText, AInfo.GetText());
    ColorBox->MySetColor(false, TQXGDIPlusCommon::GPColorToVCLColor(AInfo.Color));
    // The top byte of the colour is brought to the 0 to 100 scale of the spin box. Its 256 levels
    // share 101 positions, so different bytes can show the same percentage.
    sedColorTransparency->setValue(TQXMyUtilsVCL::ConvertTransparency_255to100(int(AInfo.Color >> 24)));
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledScale, AInfo.Scale, 2);
}

void TFormZvk6EditWaterMarker::GetInfoFromHMI(TrecZvk4ApplicationOptions_Page_WaterMarker& AInfo) const
{
    AInfo.SetText(ledText->text());
    bool bAuto = false;
    // The top byte is cleared so that the OR below can insert the new one; leftover bits would mix
    // with it. For example, 0x00112233 combined with a byte of 0x80 gives 0x80112233.
    const TGPColor rgb = TQXGDIPlusCommon::VCLColorToGPColor(ColorBox->MyGetColor(bAuto)) & 0x00FFFFFFu;
    // The cast precedes the shift so that the byte moves within the colour type; as a signed int,
    // 128 or more shifted by 24 would run into the sign bit.
    AInfo.Color = rgb | (TGPColor(TQXMyUtilsVCL::ConvertTransparency_100to255(sedColorTransparency->value())) << 24);
    AInfo.Scale = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledScale, 1.0f);
}

bool ExecuteEditWaterMarker(TrecZvk4ApplicationOptions_Page_WaterMarker& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormZvk6EditWaterMarker>(AInfo, AParent);
}
