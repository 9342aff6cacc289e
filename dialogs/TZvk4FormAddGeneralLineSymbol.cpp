/*
 * Lets the user compose a general line symbol and see it while editing. The controls are read into
 * a plain record, the record builds its element text and its rotation, and both go into an
 * attached-text record from which the preview symbol is made. Type and text position are plain
 * list indices cast to their enums and back, so the item order of the lists is part of the logic.
 * The group for the volta text is usable only while a volta type is selected.
 */
#include "dialogs/TZvk4FormAddGeneralLineSymbol.h"

#include "foundation/TQXMyUtilsVCL.h"
#include "symbols/TZvk4SymbolAttachText.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace
{

// As the list shows them (item 14 with its trailing blank, 18 on with a dot).
const char* const cTypes[] = {
    "01: 直线",           "02: 虚线",          "03: 点线",          "04: 波浪线",
    "05: 直线-带箭头",    "06: 虚线-带箭头",   "07: 波浪线-带箭头", "08: 直线-带单侧箭头",
    "09: 波浪线-带tr",    "10: 波浪线-带圆圈", "11: 虚线房子-完整", "12: 虚线房子-左半边",
    "13: 虚线房子-右半边", "14: 实线房子-完整 ", "15: 实线房子-左半边", "16: 实线房子-右半边",
    "17: 无定次反复(眼镜)", "18. 大括号",       "19. 波浪线-锯齿",   "20. 波浪线-锯齿2",
    "21. 波浪线-正弦",    "22. 波浪线-半圆",
};
// Catches a list that is longer or shorter than the enum, but not a changed order. The index is
// cast straight to TZvk4GeneralLineType, so new items must go in at the place of their enumerator.
static_assert(std::size(cTypes) == std::size_t(cZvk4GeneralLineTypeCount));

// Mere suggestions, since the box is editable. The first one must stay identical to cNoText, or
// choosing it would put the words themselves into the symbol.
const char* const cTexts[] = {"(无)", "8va", "高8度", "低8度", "1.", "2.", "3.", "①", "②", "③",
                              "结束句", "渐慢", "rit.", "H:渐慢"};
// In the order of TZvk4FangZiTextPos up to fztpEnd, as the index is cast to it; no assertion
// guards this list.
const char* const cTextPositions[] = {"开头", "左侧", "中间", "右侧", "末尾"};
const int cAngles[] = {-270, -180, -90, -75, -60, -45, -30, -15, 0, 15, 30, 45, 60, 75, 90, 180, 270};

const QString cNoText = QStringLiteral("(无)");

// Relies on the volta types being consecutive in the enum. In the list they are items 11 to 16,
// the dashed and then the solid ones, each as full, left and right. No selection, index -1, gives
// false.
bool IsFangZi(int ATypeIndex)
{
    return ATypeIndex >= int(gltDashedFangZi_Full) && ATypeIndex <= int(gltSolidFangZi_Right);
}

QComboBox* Combo(QWidget* AParent, const QString& AName)
{
    auto* box = new QComboBox(AParent);
    box->setObjectName(AName);
    return box;
}

} // namespace

QString TrecZvk4FormInfo_AddGeneralLineSymbol::ToABCText() const
{
    // The rotation is not part of the text; it reaches the symbol through ToTransform.
    return TrecZvk4SymbolAttachText::GetABCTextOfGeneralLine(AType, false, ALength, AText, ATextPos, AbFangZiIsDown);
}

TrecZvk4SymbolTransform2 TrecZvk4FormInfo_AddGeneralLineSymbol::ToTransform() const
{
    TrecZvk4SymbolTransform2 transform;
    transform.FromRotateAngle(ARotateAngle);
    return transform;
}

TrecZvk4SymbolAttachText TrecZvk4FormInfo_AddGeneralLineSymbol::ToRecZvk4SymbolAttachText() const
{
    TrecZvk4SymbolAttachText rec;
    // Has to precede the assignments below, which replace some of the defaults.
    rec.SetToDefault();
    rec.FontUsage = fuAttachText1;
    rec.SetABCText(ToABCText());
    rec.Ocupy = TZvk4AttachmentsOcupyTypes();
    rec.Transform = ToTransform();
    return rec;
}

TZvk4FormAddGeneralLineSymbol::TZvk4FormAddGeneralLineSymbol(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("添加通用线条符号"));
    auto* main = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;

    gbType = new QGroupBox(QStringLiteral("类型"), this);
    gbType->setObjectName(QStringLiteral("gbType"));
    auto* typeGrid = new QGridLayout(gbType);
    cbbType = Combo(gbType, QStringLiteral("cbbType"));
    for (const char* item : cTypes)
        cbbType->addItem(QString::fromUtf8(item));
    // All types are visible at once when the list opens.
    cbbType->setMaxVisibleItems(cZvk4GeneralLineTypeCount);
    typeGrid->addWidget(cbbType, 0, 0, 1, 4);

    ledLength = MakeEdit(gbType, QStringLiteral("ledLength"), 70);
    // The range from 5 to 9999.9 is given to the arrows only; GetInfoFromHMI does not clamp a
    // length that was typed in.
    udLength = new TQXUpDown(gbType, QStringLiteral("udLength"), ledLength, 1.0, 1, 5.0, 9999.9, false);
    ledRotateAngle = MakeEdit(gbType, QStringLiteral("ledRotateAngle"), 70);
    udRotateAngle =
        new TQXUpDown(gbType, QStringLiteral("udRotateAngle"), ledRotateAngle, 5.0, 0, -9999.9, 9999.9, false);
    btnRotateAngle = new QToolButton(gbType);
    btnRotateAngle->setObjectName(QStringLiteral("btnRotateAngle"));
    btnRotateAngle->setText(QStringLiteral("…"));
    btnRotateAngle->setPopupMode(QToolButton::InstantPopup);
    btnRotateAngle->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The button is the menu's parent and so deletes it, since setMenu does not take ownership.
    auto* angles = new QMenu(btnRotateAngle);
    angles->setObjectName(QStringLiteral("pmRotateAngle"));
    for (const int angle : cAngles)
    {
        QAction* action = angles->addAction(QString::number(angle));
        // The angle is captured by value, so each action keeps its own number after the loop has
        // moved on.
        connect(action, &QAction::triggered, this,
                [this, angle]
                {
                    ledRotateAngle->setText(QString::number(angle));
                    // Needed because setText does not emit textEdited, the signal that redraws
                    // after typing.
                    DrawPreview();
                });
    }
    btnRotateAngle->setMenu(angles);
    typeGrid->addWidget(MakeLabelFor(gbType, ledLength, QStringLiteral("长度(mm)：")), 1, 0);
    typeGrid->addWidget(ledLength, 1, 1);
    typeGrid->addWidget(udLength, 1, 2, Qt::AlignLeft);
    typeGrid->addWidget(MakeLabelFor(gbType, ledRotateAngle, QStringLiteral("旋转角度：")), 2, 0);
    typeGrid->addWidget(ledRotateAngle, 2, 1);
    typeGrid->addWidget(udRotateAngle, 2, 2, Qt::AlignLeft);
    typeGrid->addWidget(btnRotateAngle, 2, 3, Qt::AlignLeft);
    for (TQXUpDown* upDown : {udLength, udRotateAngle})
        upDown->setFixedSize(17, 22);
    typeGrid->setColumnStretch(3, 1);
    left->addWidget(gbType);

    gbFangZi = new QGroupBox(QStringLiteral("房子"), this);
    gbFangZi->setObjectName(QStringLiteral("gbFangZi"));
    auto* fangZi = new QGridLayout(gbFangZi);
    cbbText = Combo(gbFangZi, QStringLiteral("cbbText"));
    cbbText->setEditable(true);
    for (const char* item : cTexts)
        cbbText->addItem(QString::fromUtf8(item));
    cbbTextPos = Combo(gbFangZi, QStringLiteral("cbbTextPos"));
    for (const char* item : cTextPositions)
        cbbTextPos->addItem(QString::fromUtf8(item));
    cbFangZiIsDown = new QCheckBox(QStringLiteral("开口向上"), gbFangZi);
    cbFangZiIsDown->setObjectName(QStringLiteral("cbFangZiIsDown"));
    fangZi->addWidget(MakeLabelFor(gbFangZi, cbbText, QStringLiteral("内部文字：")), 0, 0);
    fangZi->addWidget(cbbText, 0, 1);
    fangZi->addWidget(MakeLabelFor(gbFangZi, cbbTextPos, QStringLiteral("文字位置：")), 1, 0);
    fangZi->addWidget(cbbTextPos, 1, 1);
    fangZi->addWidget(cbFangZiIsDown, 2, 0, 1, 2);
    left->addWidget(gbFangZi);
    left->addStretch(1);
    top->addLayout(left);

    auto* right = new QVBoxLayout;
    imgPreview = new TQXImageBox(this, QStringLiteral("imgPreview"), QRect(0, 0, 260, 200));
    imgPreview->setFixedSize(260, 200);
    right->addWidget(imgPreview);
    btnPreview = MakeButton(this, QStringLiteral("btnPreview"), QStringLiteral("预览"));
    right->addWidget(btnPreview, 0, Qt::AlignRight);
    right->addStretch(1);
    top->addLayout(right);
    main->addLayout(top);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    TZvk4HMICommon::AddOkCancelButtons(this, buttons, btnOK, btnCancel);
    main->addLayout(buttons);

    const auto redraw = [this] { DrawPreview(); };
    // Connections start here, after the lists are filled: adding the first item changes the index,
    // and DrawPreview would then run before imgPreview exists.
    connect(cbbType, &QComboBox::currentIndexChanged, this,
            [this]
            {
                UpdateEnabled();
                DrawPreview();
            });
    // textEdited reports the user's typing only, so values written by SetHMIFromInfo or the angle
    // menu cause no redraw through it. The arrows report through their own signal.
    connect(ledLength, &QLineEdit::textEdited, this, redraw);
    connect(ledRotateAngle, &QLineEdit::textEdited, this, redraw);
    connect(udLength, &TQXUpDown::Changed, this, redraw);
    connect(udRotateAngle, &TQXUpDown::Changed, this, redraw);
    connect(cbbText, &QComboBox::editTextChanged, this, redraw);
    connect(cbbTextPos, &QComboBox::currentIndexChanged, this, redraw);
    connect(cbFangZiIsDown, &QCheckBox::toggled, this, redraw);
    connect(btnPreview, &QPushButton::clicked, this, redraw);
    // The type list got its first item before its signal was connected, so the state is set once
    // by hand; a straight line is no volta and the group starts disabled.
    UpdateEnabled();
}

void TZvk4FormAddGeneralLineSymbol::UpdateEnabled()
{
    // Disabling does not clear anything: text, position and direction are kept while another type
    // is tried, and GetInfoFromHMI still reads them.
    gbFangZi->setEnabled(IsFangZi(cbbType->currentIndex()));
}

void TZvk4FormAddGeneralLineSymbol::SetHMIFromInfo(const TrecZvk4FormInfo_AddGeneralLineSymbol& AInfo)
{
    // An unknown type selects the nearest end of the list instead of leaving it without a
    // selection.
    cbbType->setCurrentIndex(std::clamp(int(AInfo.AType), 0, cZvk4GeneralLineTypeCount - 1));
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledLength, AInfo.ALength, 1);
    // An empty text appears as "(无)", which GetInfoFromHMI turns back. As the box is editable, a
    // text outside the list is shown as well.
    cbbText->setCurrentText(AInfo.AText.isEmpty() ? cNoText : AInfo.AText);
    cbbTextPos->setCurrentIndex(std::clamp(int(AInfo.ATextPos), 0, int(fztpEnd)));
    cbFangZiIsDown->setChecked(AInfo.AbFangZiIsDown);
    // Written without decimals, so a fractional angle reads back rounded, while the length above
    // keeps one decimal.
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledRotateAngle, AInfo.ARotateAngle, 0);
    // The index signal is silent when the type shown does not change, so the group's state is set
    // here in either case.
    UpdateEnabled();
}

void TZvk4FormAddGeneralLineSymbol::GetInfoFromHMI(TrecZvk4FormInfo_AddGeneralLineSymbol& AInfo) const
{
    AInfo.SetToDefault();
    // Without a selection the index is -1, which becomes the first type.
    AInfo.AType = TZvk4GeneralLineType(std::clamp(cbbType->currentIndex(), 0, cZvk4GeneralLineTypeCount - 1));
    AInfo.ALength = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledLength, 20.0f);
    const QString text = cbbText->currentText();
    // The comparison is exact, so "(无)" typed by hand also means no text, while the same with an
    // extra blank is kept as text.
    AInfo.AText = text == cNoText ? QString() : text;
    AInfo.ATextPos = TZvk4FangZiTextPos(std::clamp(cbbTextPos->currentIndex(), 0, int(fztpEnd)));
    AInfo.AbFangZiIsDown = cbFangZiIsDown->isChecked();
    AInfo.ARotateAngle = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledRotateAngle, 0.0f);
}

bool TZvk4FormAddGeneralLineSymbol::Check()
{
    // Only the two number fields can be wrong. Without this test GetInfoFromHMI would quietly put
    // its fallback in place of a mistyped number.
    if (TZvk4HMICommon::CheckAllLabledEditsOfForm(this, {ledLength, ledRotateAngle}))
        return true;
    TZvk4DialogMessages::Show(QStringLiteral("存在非法数值！"));
    return false;
}

void TZvk4FormAddGeneralLineSymbol::DrawPreview()
{
    TrecZvk4FormInfo_AddGeneralLineSymbol info;
    // Read without Check, so a half-typed number brings up no message: with the length field
    // emptied, the preview simply shows a line of length 20.
    GetInfoFromHMI(info);
    TZvk4SymbolAttachText symbol(info.ToRecZvk4SymbolAttachText());
    TZvk4HMICommon::DrawSymbolPreview(imgPreview, &symbol, true, true);
}

bool ExecuteAddGeneralLineSymbol(TrecZvk4FormInfo_AddGeneralLineSymbol& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormAddGeneralLineSymbol>(AInfo, AParent);
}
