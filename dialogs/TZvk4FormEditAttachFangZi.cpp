/*
 * Builds the modal dialog that edits one volta attachment and carries its values between a record
 * and the controls. FillFrom writes a record into the controls and ReadFangZi reads them back.
 * SetHMIFromInfo and GetInfoFromHMI wrap these two and move data only when the item is a volta,
 * while DrawPreview runs ReadFangZi on a scratch record of its own. The type box is tied by row
 * number to cTypeItems, and UpdateEnabled derives from that row which other controls apply.
 */
#include "dialogs/TZvk4FormEditAttachFangZi.h"

#include "dialogs/ZvkAttachmentDialogs.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "symbols/TZvk4SymbolAttachFangZi.h"
#include "ui/TQXColorBox.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <iterator>

namespace
{

struct TTypeItem
{
    const char* Caption;
    TZvk4AttachFangZiType FangZiType;
    TZvk4LineSymbolContinueStyle ContinueStyle;
};

// The combo box gets its entries in this order, and ReadFangZi indexes the table with the selected
// row, so the two must stay in step. A row is the pair of type and continue style: the first three
// share afztFangZi and differ only in the style.
constexpr TTypeItem cTypeItems[] = {
    {"房子-完整", afztFangZi, lscsFull},    {"房子-左半边", afztFangZi, lscsLeft},
    {"房子-右半边", afztFangZi, lscsRight}, {"无定次反复", afztRepeatNoCount, lscsFull},
    {"虚线", afztDashedLine, lscsFull},     {"直线", afztLine, lscsFull},
    {"波浪线", afztWaveLine, lscsFull},
};
// Row numbers in cTypeItems, which UpdateEnabled compares with the selected row. If one of the
// first three rows moves, these must move too, or the text and alignment controls follow the wrong
// type.
constexpr int cTypeFull = 0;
constexpr int cTypeLeft = 1;
constexpr int cTypeRight = 2;

// Both fields have to match a row. afztLine with lscsLeft, for example, is in no row and gives -1,
// which leaves the combo box without a selection.
int TypeIndexOf(const TrecZvk4SymbolAttachFangZi& AFangZi)
{
    for (int i = 0; i < int(std::size(cTypeItems)); ++i)
        if (cTypeItems[i].FangZiType == AFangZi.FangZiType && cTypeItems[i].ContinueStyle == AFangZi.ContinueStyle)
            return i;
    return -1;
}



const QStringList cTips{
    QStringLiteral("添加了特殊房子之后："),
    QStringLiteral("(1)可在扩展模式下，用鼠标拖动其两端调整长度(Ctrl+方向键也可)，拖动其中间"),
    QStringLiteral("部位移动位置。当然，此时要求没有勾选“自动对齐行边界”。"),
    QStringLiteral("(2)可双击修改(在标准模式或者扩展模式 )。"),
    QStringLiteral("(3)扩展模式，点击特殊房子，按Delete键可删除。")};

} // namespace

TZvk4FormEditAttachFangZi::TZvk4FormEditAttachFangZi(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(AttachDialog_Caption(setAdd, QStringLiteral("特殊房子")));
    auto* main = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* column = new QVBoxLayout;

    auto* grid = new QGridLayout;
    udPosX = AttachDialog_AddNumberRow(this, this, grid, 0, QStringLiteral("ledPosX"), QStringLiteral("位置X："), ledPosX,
                                       0.1, 2, -9999.9, 9999.9);
    udPosY = AttachDialog_AddNumberRow(this, this, grid, 1, QStringLiteral("ledPosY"), QStringLiteral("位置Y："), ledPosY,
                                       0.1, 2, -9999.9, 9999.9);
    auto* typeLabel = new QLabel(QStringLiteral("类型："), this);
    typeLabel->setObjectName(QStringLiteral("cbbContinueStyle_Label"));
    cbbContinueStyle = new QComboBox(this);
    cbbContinueStyle->setObjectName(QStringLiteral("cbbContinueStyle"));
    for (const TTypeItem& item : cTypeItems)
        cbbContinueStyle->addItem(QString::fromUtf8(item.Caption));
    typeLabel->setBuddy(cbbContinueStyle);
    grid->addWidget(typeLabel, 2, 0);
    grid->addWidget(cbbContinueStyle, 2, 1, 1, 2);
    udLength = AttachDialog_AddNumberRow(this, this, grid, 3, QStringLiteral("ledLength"), QStringLiteral("长度(mm)："),
                                         ledLength, 0.5, 2, 5.0, 9999.9);
    grid->setColumnStretch(3, 1);
    column->addLayout(grid);

    gbText = MakeGroup(this, QStringLiteral("gbText"), QStringLiteral("内部文字"), QRect());
    // The first callback also runs UpdateEnabled, because the custom text box is enabled only
    // while the custom choice is checked. Both callbacks reach controls made further down, such as
    // cbAutoAlign and imgPreview, so neither may run before those exist.
    TextChoice = std::make_unique<TZvk4VoltaTextChoice>(
        gbText,
        [this]
        {
            UpdateEnabled();
            DrawPreview();
        },
        [this] { DrawPreview(); });
    column->addWidget(gbText);

    cbOcupy = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbOcupy"), QStringLiteral("占位"));
    cbAutoAlign = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbAutoAlign"), QStringLiteral("自动对齐行边界"));
    cbAutoAlign->setChecked(true);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(cbOcupy);
    boxes->addWidget(cbAutoAlign);
    boxes->addStretch(1);
    column->addLayout(boxes);

    auto* colorRow = new QHBoxLayout;
    auto* colorLabel = new QLabel(QStringLiteral("颜色："), this);
    colorLabel->setObjectName(QStringLiteral("ColorBox_Label"));
    ColorBox = AttachDialog_MakeColorBox(this);
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(ColorBox, 1);
    column->addLayout(colorRow);
    column->addStretch(1);
    top->addLayout(column);

    auto* right = new QVBoxLayout;
    imgPreview = new TQXImageBox(this, QStringLiteral("imgPreview"), QRect(0, 0, 300, 100));
    imgPreview->setFixedSize(300, 100);
    right->addWidget(imgPreview);
    right->addWidget(MakeTipsGroup(this, QStringLiteral("说明"), cTips.join(QLatin1Char('\n')), &memTips), 1);
    memTips->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    top->addLayout(right, 1);
    main->addLayout(top);

    auto* buttons = new QHBoxLayout;
    btnPreview = MakeButton(this, QStringLiteral("btnPreview"), QStringLiteral("预览"));
    // A push button in a QDialog is auto-default unless told otherwise, and Enter could then press
    // it instead of OK.
    btnPreview->setAutoDefault(false);
    buttons->addWidget(btnPreview);
    buttons->addStretch(1);
    AddOkRemoveCancelButtons(this, buttons, btnOK, &btnRemove, btnCancel);
    main->addLayout(buttons);
    SetRemoveButton(btnRemove);

    // An item of another kind leaves these.
    TrecZvk4FormInfo_EditAttachments defaults;
    defaults.SetToDefaultForAddFangZi();
    // The fill comes before the connections below, so it cannot set off their handlers while the
    // controls are half filled.
    TZvk4HMICommon::FillQuietly(this, [&] { FillFrom(defaults.Value); });
    resize(760, sizeHint().height());

    connect(cbbContinueStyle, &QComboBox::currentIndexChanged, this,
            [this]
            {
                UpdateEnabled();
                DrawPreview();
            });
    // Alignment changes only which controls are usable here; the preview is not redrawn for it.
    connect(cbAutoAlign, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
    // The length redraws on each edit of its text, whereas the position fields have no such
    // connection: the previewed symbol is built without the header offset.
    connect(ledLength, &QLineEdit::textChanged, this, [this] { DrawPreview(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { DrawPreview(); });
    for (TQXUpDown* arrows : {udPosX, udPosY, udLength})
        connect(arrows, &TQXUpDown::Changed, this, [this] { DrawPreview(); });
    UpdateEnabled();
}

// Derives the enabled state from the selected row and the two choices. Row 0 allows text only, row
// 1 text and alignment, row 2 alignment only; the other rows, and -1 for no selection, allow
// neither.
void TZvk4FormEditAttachFangZi::UpdateEnabled()
{
    const int type = cbbContinueStyle->currentIndex();
    const bool bText = type == cTypeFull || type == cTypeLeft;
    gbText->setEnabled(bText);
    TextChoice->cbbCustomText->setEnabled(bText && TextChoice->CustomChecked());
    const bool bAlign = type == cTypeLeft || type == cTypeRight;
    cbAutoAlign->setEnabled(bAlign);
    // A type that cannot align must not keep the check mark, since ReadFangZi stores it even from
    // a disabled box. Going from the left half to the full volta clears it, and going back does
    // not restore it. The blocker keeps toggled from calling this method again from within itself.
    if (!bAlign && cbAutoAlign->isChecked())
    {
        const QSignalBlocker quiet(cbAutoAlign);
        cbAutoAlign->setChecked(false);
    }
    // This has to come after the check mark may have been cleared, so that the length opens up
    // again for types without alignment.
    ledLength->setEnabled(!cbAutoAlign->isChecked());
}

bool TZvk4FormEditAttachFangZi::Check()
{
    return AttachDialog_CheckNumbers(this, {ledPosX, ledPosY, ledLength});
}

void TZvk4FormEditAttachFangZi::SetHMIFromInfo(const TrecZvk4FormInfo_EditAttachments& AInfo)
{
    setWindowTitle(AttachDialog_Caption(AInfo.EditType, QStringLiteral("特殊房子")));
    if (AInfo.Value.IsFangZi())
        FillFrom(AInfo.Value);
}

// Copies the record into the controls. The closing UpdateEnabled needs the type, the text choice
// and the alignment all in place, and it drops a stored bAutoAlign when the type is not one of the
// two halves.
void TZvk4FormEditAttachFangZi::FillFrom(const TrecZvk4SectionItem_Attachments& AValue)
{
    const TrecZvk4SymbolAttachFangZi& fangZi = AValue.FangZi;
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledPosX, AValue.Header.OffsetCoef.X, 2);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledPosY, AValue.Header.OffsetCoef.Y, 2);
    cbbContinueStyle->setCurrentIndex(TypeIndexOf(fangZi));
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledLength, fangZi.Length, 2);
    TextChoice->SetText(fangZi.GetText());
    cbOcupy->setChecked(fangZi.bOcupy);
    cbAutoAlign->setChecked(fangZi.bAutoAlign);
    AttachDialog_SetColor(ColorBox, fangZi.bAutoColor, fangZi.Color);
    UpdateEnabled();
}

void TZvk4FormEditAttachFangZi::ReadFangZi(TrecZvk4SectionItem_Attachments& AValue) const
{
    AValue.Header.OffsetCoef = TGPPointF(TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledPosX, 0.0f),
                                         TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledPosY, 0.0f));
    TrecZvk4SymbolAttachFangZi& fangZi = AValue.FangZi;
    const int type = cbbContinueStyle->currentIndex();
    // With no row selected, the type and style already in AValue stay. A record whose pair is not
    // in cTypeItems thus keeps it through an edit of its other values.
    if (type >= 0)
    {
        fangZi.FangZiType = cTypeItems[type].FangZiType;
        fangZi.ContinueStyle = cTypeItems[type].ContinueStyle;
    }
    fangZi.Length = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledLength, 30.0f);
    fangZi.SetText(TextChoice->Text());
    fangZi.bOcupy = cbOcupy->isChecked();
    fangZi.bAutoAlign = cbAutoAlign->isChecked();
    AttachDialog_GetColor(ColorBox, fangZi.bAutoColor, fangZi.Color);
}

void TZvk4FormEditAttachFangZi::GetInfoFromHMI(TrecZvk4FormInfo_EditAttachments& AInfo) const
{
    if (AInfo.Value.IsFangZi())
        ReadFangZi(AInfo.Value);
}

// Works on a fresh default record, so the caller's item is not touched before OK. The defaults
// supply what ReadFangZi leaves alone, such as the type when no row is selected.
void TZvk4FormEditAttachFangZi::DrawPreview()
{
    TrecZvk4FormInfo_EditAttachments info;
    info.SetToDefaultForAddFangZi();
    ReadFangZi(info.Value);
    TZvk4SymbolAttachFangZi symbol(info.Value.FangZi);
    TZvk4HMICommon::DrawSymbolPreview(imgPreview, &symbol, false, false);
}

bool ExecuteEditAttachFangZi(TrecZvk4FormInfo_EditAttachments& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditAttachFangZi>(AInfo, AParent);
}
