/*
 * Edits a QR code symbol: its link, note, colour, size and place on a page. Controls and record
 * are joined by SetHMIFromInfo and GetInfoFromHMI, and the preview uses the latter as well, so it
 * is built from the same values that OK would hand back. Changes of the texts and of the up-down
 * values redraw the preview through their signals. Whether the dialog adds, changes or removes is
 * held by the base form, which also takes charge of the remove button.
 */
#include "dialogs/TFormEditQRCode.h"

#include "abcscanner/ZvkABCTextUtils.h"
#include "foundation/TQXGDIPlusCommon.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "symbols/TZvk4SymbolQRCode.h"
#include "ui/TQXColorBox.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <tuple>

namespace
{

// One element of the buffer is left out of the count, as room for the end of the text: a buffer of
// 256 would allow 255 characters.
constexpr int cTextCapacity = int(std::tuple_size_v<TZvk4CharArray1>) - 1;

} // namespace

void EditQRCode_InfoSetToDefault(TrecFormInfo_EditQRCode& AInfo)
{
    // A fresh record means adding a new symbol, so both the mode and the item are set.
    AInfo.EditType = setAdd;
    AInfo.Item.SetToDefaultForQRCode();
}

TFormEditQRCode::TFormEditQRCode(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("修改二维码"));
    // The controls are placed at fixed coordinates without a layout and would not follow a change
    // of the window's size.
    setFixedSize(650, 380);

    // The buffers' length is the edits' limit: what is typed is what is stored.
    ledLink = new TQXLabeledEdit(this, QStringLiteral("ledLink"), QStringLiteral("链接："), QRect(12, 28, 300, 22));
    ledLink->setMaxLength(cTextCapacity);
    ledAnnotation =
        new TQXLabeledEdit(this, QStringLiteral("ledAnnotation"), QStringLiteral("备注："), QRect(12, 76, 300, 22));
    ledAnnotation->setMaxLength(cTextCapacity);

    MakeLabelAt(this, QStringLiteral("lblColor"), QStringLiteral("颜色："), 12, 119);
    // The automatic entry of the colour box shows the page's current foreground colour. The
    // options hold it as a TGPColor while the box works with TColor, hence the conversion.
    const TGPColor autoColor = ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd();
    ColorBox = new TQXColorBox(this, true, true, TQXGDIPlusCommon::GPColorToVCLColor(autoColor));
    ColorBox->setObjectName(QStringLiteral("ColorBox"));
    ColorBox->setGeometry(56, 116, 100, 22);

    ledSize = new TQXLabeledEdit(this, QStringLiteral("ledSize"), QStringLiteral("大小："), QRect(12, 172, 70, 22));
    udSize = new TQXUpDown(this, QStringLiteral("udSize"), ledSize, 1.0, 1, 5.0, 100.0, true);

    MakeLabelAt(this, QStringLiteral("lblPageIndex"), QStringLiteral("页："), 12, 210);
    sedPageIndex = new QSpinBox(this);
    sedPageIndex->setObjectName(QStringLiteral("sedPageIndex"));
    sedPageIndex->setGeometry(12, 228, 60, 22);
    sedPageIndex->setRange(1, 99);
    ledOffsetX =
        new TQXLabeledEdit(this, QStringLiteral("ledOffsetX"), QStringLiteral("位置X："), QRect(90, 228, 70, 22));
    udOffsetX = new TQXUpDown(this, QStringLiteral("udOffsetX"), ledOffsetX, 1.0, 1, 0.0, 1000.0, true);
    ledOffsetY =
        new TQXLabeledEdit(this, QStringLiteral("ledOffsetY"), QStringLiteral("位置Y："), QRect(186, 228, 70, 22));
    udOffsetY = new TQXUpDown(this, QStringLiteral("udOffsetY"), ledOffsetY, 1.0, 1, 0.0, 1000.0, true);
    MakeLabelAt(this, QStringLiteral("lblUnit"), QStringLiteral("（单位mm）"), 12, 260);

    QGroupBox* preview = MakeGroup(this, QStringLiteral("gbPreview"), QStringLiteral("预览"), QRect(330, 8, 308, 318));
    imgPreview = new TQXImageBox(preview, QStringLiteral("imgPreview"), QRect(10, 24, 288, 284));

    btnSample = MakePlacedButton(this, QStringLiteral("btnSample"), QStringLiteral("示范填写"), QRect(12, 340, 84, 28));
    btnPreview = MakePlacedButton(this, QStringLiteral("btnPreview"), QStringLiteral("预览"), QRect(104, 340, 84, 28));
    btnOK = MakePlacedButton(this, QStringLiteral("btnOK"), QStringLiteral("确定"), QRect(370, 340, 84, 28));
    btnRemove = MakePlacedButton(this, QStringLiteral("btnRemove"), QStringLiteral("删除"), QRect(462, 340, 84, 28));
    btnCancel = MakePlacedButton(this, QStringLiteral("btnCancel"), QStringLiteral("取消"), QRect(554, 340, 84, 28));
    // The button gets no connection in this constructor; it is handed to the base form instead.
    SetRemoveButton(btnRemove);

    connect(btnOK, &QPushButton::clicked, this, &TFormEditQRCode::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnPreview, &QPushButton::clicked, this, [this] { DrawPreview(); });
    connect(btnSample, &QPushButton::clicked, this, &TFormEditQRCode::FillSample);
    // textChanged fires for setText too, so loading a record and filling in the sample also redraw
    // the preview. The page number and the colour box need no connection for its sake: the preview
    // does not use the page and is drawn in a fixed colour.
    connect(ledLink, &QLineEdit::textChanged, this, [this] { DrawPreview(); });
    connect(ledAnnotation, &QLineEdit::textChanged, this, [this] { DrawPreview(); });
    for (TQXUpDown* ud : {udSize, udOffsetX, udOffsetY})
        connect(ud, &TQXUpDown::Changed, this, [this] { DrawPreview(); });
}

void TFormEditQRCode::SetHMIFromInfo(const TrecFormInfo_EditQRCode& AInfo)
{
    // The mode is asked from the form, not from AInfo.EditType, so the form must know it before
    // this method runs.
    switch (EditType())
    {
    case setAdd: setWindowTitle(QStringLiteral("添加二维码")); break;
    case setChange: setWindowTitle(QStringLiteral("修改二维码")); break;
    case setRemove: setWindowTitle(QStringLiteral("删除二维码")); break;
    }
    const TrecZvk4PagePos& location = AInfo.Item.Header.Location;
    const TrecZvk4SymbolQRCodePrivateOptions& qr = AInfo.Item.QRCode.PrivateOptions;
    // Pages count from 0 in the record and from 1 on screen, and GetInfoFromHMI takes the 1 off
    // again: index 0 shows as 1 and returns as 0. With the spin box's range of 1 to 99, indexes 0
    // to 98 survive the round trip.
    sedPageIndex->setValue(location.PageIndex + 1);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledOffsetX, double(location.PosAtPage.X), 1);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledOffsetY, double(location.PosAtPage.Y), 1);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledSize, double(qr.Size), 1);
    // Position and size are filled in before the texts, so the redraw that a changed text sets off
    // already sees them.
    ledLink->setText(qr.GetLink());
    ledAnnotation->setText(qr.GetAnnotation());
    ColorBox->MySetColor(qr.bAutoColor, TQXGDIPlusCommon::GPColorToVCLColor(qr.Color));
}

void TFormEditQRCode::GetInfoFromHMI(TrecFormInfo_EditQRCode& AInfo) const
{
    // The item starts from its defaults, so whatever has no control here takes its default value
    // instead of keeping what AInfo.Item held. AInfo.EditType is left alone.
    AInfo.Item.SetToDefaultForQRCode();
    TrecZvk4PagePos& location = AInfo.Item.Header.Location;
    location.PageIndex = sedPageIndex->value() - 1;
    location.PosAtPage.X = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetX, 0.0f);
    location.PosAtPage.Y = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetY, 0.0f);
    TrecZvk4SymbolQRCodePrivateOptions& qr = AInfo.Item.QRCode.PrivateOptions;
    qr.SetLink(ledLink->text());
    qr.SetAnnotation(ledAnnotation->text());
    qr.Size = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledSize, 30.0f);
    bool bAuto = true;
    // MyGetColor also reports through bAuto whether the automatic entry is chosen, so it has to
    // run before bAutoColor is stored. The colour is stored in both cases.
    const TColor color = ColorBox->MyGetColor(bAuto);
    qr.bAutoColor = bAuto;
    qr.Color = TQXGDIPlusCommon::VCLColorToGPColor(color);
}

void TFormEditQRCode::DrawPreview()
{
    // Clearing comes first, so a blank link leaves an empty picture and not the previous code.
    TZvk4HMICommon::ClearImage(imgPreview);
    if (!ABC_TextIsBlank(ledLink->text()))
    {
        TrecFormInfo_EditQRCode info;
        GetInfoFromHMI(info);
        TZvk4SymbolQRCode symbol(info.Item.QRCode);
        symbol.SetPos(info.Item.Header.Location.PosAtPage);
        // Opaque black replaces the chosen colour for the preview. The record being drawn is a
        // local copy, so the choice in the colour box is not touched.
        symbol.SetColor(0xFF000000u);
        DrawSymbolToImage(imgPreview->Picture(), &symbol, true, 0.9f, true);
    }
    // Needed on both paths, since a picture that was merely cleared has to be repainted too.
    imgPreview->update();
}

void TFormEditQRCode::FillSample()
{
    // The sample replaces what was typed. Each changed text redraws through its signal, the first
    // time still with the old note.
    ledLink->setText(QStringLiteral("https://www.example.com/scores/ode-to-joy"));
    ledAnnotation->setText(QStringLiteral("扫码聆听示范演唱"));
    // Draws even when both edits already held the sample, in which case setText sends no signal.
    DrawPreview();
}

bool ExecuteEditQRCode(TrecFormInfo_EditQRCode& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormEditQRCode>(AInfo, AParent);
}
