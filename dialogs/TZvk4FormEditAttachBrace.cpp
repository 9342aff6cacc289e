/*
 * Runs the dialog that edits one system brace and shows the result on the score itself.
 * SetHMIFromInfo loads a record into the controls and GetInfoFromHMI turns them back into one,
 * both for the caller and for the scratch record that DrawPreview draws from. User edits end in
 * DrawPreview, which places a trial brace relative to its anchor symbol in the host's score model
 * and reads back how many parts it spans. UpdateGeometryFromPartsCount works the other way, from
 * part counts to position and lengths. Both need the anchor index that SetHMIFromInfo stores, so
 * the record has to be loaded first.
 */
#include "dialogs/TZvk4FormEditAttachBrace.h"

#include "foundation/TQXGDIPlusCommon.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4PagePos.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/Zvk4Geometry.h"
#include "model/TZvk4SimpleBuffer.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4SymbolAttachBrace.h"
#include "ui/IZvk4DialogHost.h"
#include "ui/TQXColorBox.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <vector>

namespace
{

// Page positions are in millimetres, so DrawPreview uses this to turn the pixel size of the image
// into millimetres through its dpi.
constexpr float cMMPerInch = 25.4f;
// GDI+ colours carry alpha in the top byte; FF there makes all four of these opaque.
constexpr TGPColor cColorHided = 0xFFC0C0C0u;
constexpr TGPColor cColorBackground = 0xFF808080u;
constexpr TGPColor cColorBrace = 0xFF0000FFu;
constexpr TGPColor cColorAnchor = 0xFF000000u;
constexpr int cPreviewWidth = 300;
constexpr int cPreviewHeight = 330;

// Eight lines wrapped by hand, with the empty strings as blank lines; TipsText joins them as they
// stand.
const char* const cTips[] = {
    "连谱号是一种Attachments符号，并且还是一种线条符号：",
    "",
    "(1)在标准模式或扩展模式，双击连谱号将会弹出“修改连谱号”对话",
    "框进行修改和删除。",
    "",
    "(2)在扩展模式，鼠标拖动中间部位可以移动位置，拖动两端可以调",
    "整长短；按上下左右方向键可移动位置；按Delete键可删除； 还可",
    "以复制粘贴。",
};

QString TipsText()
{
    QStringList lines;
    for (const char* line : cTips)
        lines << QString::fromUtf8(line);
    return lines.join(QLatin1Char('\n'));
}

// GetInfoFromHMI also runs while the user is still typing, so each caller passes the default that
// suits its field, such as 15 for the bracket length and 0 for an offset.
float ValueOf(QLineEdit* AEdit, float ADefault)
{
    return TQXMyUtilsVCL::LabeledEdit_GetValue_Single(AEdit, ADefault);
}

// The parent owns the button. Two of these stacked without spacing are 22 pixels high, about the
// height of the edit beside them.
QToolButton* ArrowButton(QWidget* AParent, const QString& AName, Qt::ArrowType AArrow)
{
    auto* b = new QToolButton(AParent);
    b->setObjectName(AName);
    b->setArrowType(AArrow);
    b->setFixedSize(17, 11);
    return b;
}

// What the preview borrows from the score's symbols (colour, highlight, update mark), put back
// when it ends, also when it ends early.
class TBorrowedLook
{
public:
    // Has to be constructed before the drawing call, since it records the look as it is at this
    // moment. The sum of both counts is an upper bound for the list, because empty slots are
    // skipped.
    explicit TBorrowedLook(const TZvk4SimpleBuffer& AModel)
    {
        FItems.reserve(std::size_t(AModel.Basic_GetCount() + AModel.Attach_GetCount()));
        for (int i = 0; i < AModel.Basic_GetCount(); ++i)
            Keep(AModel.Basic_GetSymbol(i));
        for (int a = 0; a < AModel.Attach_GetCount(); ++a)
            Keep(AModel.Attach_GetSymbol(a));
    }
    ~TBorrowedLook()
    {
        // The update mark goes back last, so whatever the two setters before it do to that mark is
        // overwritten by the saved value.
        for (const TItem& i : FItems)
        {
            i.Symbol->SetColor(i.Color);
            i.Symbol->SetHighlighted(i.bHighlighted);
            i.Symbol->SetNeedUpdate(i.bNeedUpdate);
        }
    }
    // A copy would put the saved look back a second time, at a later moment, over anything set in
    // between.
    TBorrowedLook(const TBorrowedLook&) = delete;
    TBorrowedLook& operator=(const TBorrowedLook&) = delete;

private:
    struct TItem
    {
        // Not owned. The model must keep the symbol alive until the destructor has run, so no
        // symbol may be deleted while a TBorrowedLook exists.
        TZvk4Symbol* Symbol;
        TGPColor Color;
        bool bHighlighted;
        bool bNeedUpdate;
    };
    void Keep(TZvk4Symbol* S)
    {
        // Skipping null here lets the destructor use each stored pointer without a test.
        if (S)
            FItems.push_back({S, S->Color(), S->Highlighted(), S->NeedUpdate()});
    }
    std::vector<TItem> FItems;
};

// Asked anew at each use and never stored, so the dialog holds no pointer to a model that might be
// replaced. Null without a host; callers must test it.
TZvk4SimpleBuffer* HostModel()
{
    IZvk4DialogHost* host = IZvk4DialogHost::Current();
    return host ? host->ScoreModel() : nullptr;
}

// Where the anchor stands; invalid without a model or anchor.
TrecZvk4PagePos AnchorPos(const TZvk4SimpleBuffer* AModel, int AAttachTo)
{
    if (AModel)
        return AModel->Basic_GetPagePos(AAttachTo);
    // Marked invalid explicitly, so that callers need only one IsValid test for both a missing
    // model and a missing anchor.
    TrecZvk4PagePos none;
    none.SetToInvalid();
    return none;
}

} // namespace

// An arrow of a numeric field: its step, decimals and the lowest result it accepts.
struct TZvk4FormEditAttachBrace::TStep
{
    QLineEdit* Edit;
    double Delta;
    int Decimals;
    // Without a value there is no lower limit, as for the two positions, which may be negative.
    std::optional<double> Min;
};

// Initial values are set before the signals are connected, so building the dialog draws nothing.
// The texts and choices given here stand until SetHMIFromInfo replaces them.
TZvk4FormEditAttachBrace::TZvk4FormEditAttachBrace(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("修改连谱号"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;

    // The four numeric fields, labels left of them, arrows right.
    auto* fields = new QGridLayout;
    // The rows hold the addresses of the member pointers, so the loop below can create each widget
    // and store it in its member in one go.
    const struct
    {
        TQXLabeledEdit** Edit;
        const char* Name;
        const char* Caption;
        QToolButton** Up;
        QToolButton** Down;
        const char* UpName;
        const char* DownName;
    } rows[] = {
        {&ledPosX, "ledPosX", "位置X：", &btnPosXUp, &btnPosXDown, "btnPosXUp", "btnPosXDown"},
        {&ledPosY, "ledPosY", "位置Y：", &btnPosYUp, &btnPosYDown, "btnPosYUp", "btnPosYDown"},
        {&ledLength, "ledLength", "长度(mm):", &btnLengthUp, &btnLengthDown, "btnLengthUp", "btnLengthDown"},
        {&ledExtraLine, "ledExtraLine", "出头(mm):", &btnExtraLineUp, &btnExtraLineDown, "btnExtraLineUp",
         "btnExtraLineDown"},
    };
    int labelWidth = 0;
    int row = 0;
    for (const auto& r : rows)
    {
        *r.Edit = new TQXLabeledEdit(this, QString::fromLatin1(r.Name), QString::fromUtf8(r.Caption), QRect(),
                                     TQXLabeledEdit::lpLeft);
        (*r.Edit)->setFixedWidth(70);
        labelWidth = std::max(labelWidth, (*r.Edit)->EditLabel()->sizeHint().width());
        *r.Up = ArrowButton(this, QString::fromLatin1(r.UpName), Qt::UpArrow);
        *r.Down = ArrowButton(this, QString::fromLatin1(r.DownName), Qt::DownArrow);
        auto* arrows = new QVBoxLayout;
        arrows->setSpacing(0);
        arrows->addWidget(*r.Up);
        arrows->addWidget(*r.Down);
        fields->addWidget(*r.Edit, row, 1);
        fields->addLayout(arrows, row, 2);
        ++row;
    }
    ledPosX->setText(QStringLiteral("0.00"));
    ledPosY->setText(QStringLiteral("0.00"));
    ledLength->setText(QStringLiteral("15.0"));
    ledExtraLine->setText(QStringLiteral("0.0"));
    // The grid gets no widget in column 0; it is only kept as wide as the widest label plus 6
    // pixels, which is the room the labels left of the edits need.
    fields->setColumnMinimumWidth(0, labelWidth + 6);
    fields->setColumnStretch(3, 1);
    left->addLayout(fields);

    auto* style = new QHBoxLayout;
    // The order of the captions is the order of the TZvk4AttachBraceStyle values without the hide
    // mark, because the item index is cast to that type and back. A new style has to be inserted
    // at the same place in both.
    rgStyle = new TQXRadioGroup(this, QStringLiteral("rgStyle"), QStringLiteral("类型"),
                                {QStringLiteral("直括号"), QStringLiteral("花括号"), QStringLiteral("花括号2"),
                                 QStringLiteral("花括号3")},
                                2, QRect());
    rgStyle->SetItemIndex(0);
    style->addWidget(rgStyle, 1);
    cbHide = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbHide"), QStringLiteral("隐藏"));
    style->addWidget(cbHide);
    left->addLayout(style);

    auto* direction = new QHBoxLayout;
    // Index 0 is left and 1 is right; GetInfoFromHMI adds the index to abdLeft.
    rgDirection = new TQXRadioGroup(this, QStringLiteral("rgDirection"), QStringLiteral("方向"),
                                    {QStringLiteral("左"), QStringLiteral("右")}, 2, QRect());
    rgDirection->SetItemIndex(1);
    direction->addWidget(rgDirection, 1);
    cbOcupy = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbOcupy"), QStringLiteral("占位"));
    direction->addWidget(cbOcupy);
    left->addLayout(direction);

    gbColor = MakeGroup(this, QStringLiteral("gbColor"), QStringLiteral("颜色"), QRect());
    gbColor->setFixedSize(146, 48);
    ColorBox = new TQXColorBox(
        gbColor, true, true,
        TQXGDIPlusCommon::GPColorToVCLColor(
            ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd()));
    ColorBox->setObjectName(QStringLiteral("ColorBox"));
    ColorBox->setGeometry(9, 17, 128, 22);
    left->addWidget(gbColor);

    auto* parts = new QGridLayout;
    seTotalParts = new QSpinBox(this);
    seTotalParts->setObjectName(QStringLiteral("seTotalParts"));
    // QSpinBox clamps what setValue gives it, so a brace that DrawPreview finds to span 35 parts
    // would be shown as 30.
    seTotalParts->setRange(1, 30);
    seExtraLineParts = new QSpinBox(this);
    seExtraLineParts->setObjectName(QStringLiteral("seExtraLineParts"));
    seExtraLineParts->setRange(0, 9);
    auto* lblTotal = MakeCaptioned<QLabel>(this, QStringLiteral("lblTotalParts"), QStringLiteral("总声部数量："));
    auto* lblExtra =
        MakeCaptioned<QLabel>(this, QStringLiteral("lblExtraLineParts"), QStringLiteral("出头声部数量："));
    parts->addWidget(lblTotal, 0, 0);
    parts->addWidget(seTotalParts, 0, 1);
    parts->addWidget(lblExtra, 1, 0);
    parts->addWidget(seExtraLineParts, 1, 1);
    btnUpdateFromParts = MakeButton(this, QStringLiteral("btnUpdateFromParts"),
                                    QStringLiteral("根据声部数量更新长短位置"));
    // Push buttons in a QDialog take the Enter key when focused unless autoDefault is off; here
    // Enter should not recompute the geometry.
    btnUpdateFromParts->setAutoDefault(false);
    parts->addWidget(btnUpdateFromParts, 2, 0, 1, 2);
    parts->setColumnStretch(2, 1);
    left->addLayout(parts);
    left->addStretch(1);
    top->addLayout(left);

    auto* right = new QVBoxLayout;
    imgPreview = new TQXImageBox(this, QStringLiteral("imgPreview"), QRect(0, 0, cPreviewWidth, cPreviewHeight));
    imgPreview->setFixedSize(cPreviewWidth, cPreviewHeight);
    right->addWidget(imgPreview);
    auto* previewRow = new QHBoxLayout;
    btnPreview = MakeButton(this, QStringLiteral("btnPreview"), QStringLiteral("预览"));
    btnPreview->setAutoDefault(false);
    cbZoomIn = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbZoomIn"), QStringLiteral("放大"));
    cbZoomIn->setChecked(true);
    cbAttachLine = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbAttachLine"), QStringLiteral("辅助线"));
    cbAttachLine->setChecked(true);
    previewRow->addWidget(btnPreview);
    previewRow->addStretch(1);
    previewRow->addWidget(cbZoomIn);
    previewRow->addWidget(cbAttachLine);
    right->addLayout(previewRow);
    top->addLayout(right);
    layout->addLayout(top);

    QGroupBox* tips = MakeTipsGroup(this, QStringLiteral("说明"), TipsText(), &memTips);
    // Ten line heights hold the eight lines of the tips and leave room for the margins.
    memTips->setFixedHeight(memTips->fontMetrics().lineSpacing() * 10);
    layout->addWidget(tips);

    auto* buttons = new QHBoxLayout;
    btnRemove = MakeButton(this, QStringLiteral("btnRemove"), QStringLiteral("删除"));
    btnRemove->setAutoDefault(false);
    buttons->addWidget(btnRemove);
    buttons->addStretch(1);
    TZvk4HMICommon::AddOkCancelButtons(this, buttons, btnOK, btnCancel);
    layout->addLayout(buttons);
    // The removal button is handed to the base class; no slot is connected to it here.
    SetRemoveButton(btnRemove);

    const auto redraw = [this] { DrawPreview(); };
    // textEdited, like clicked below, answers only to the user and not to setText or setChecked.
    // Loading a record therefore does not redraw once per field, and code that changes a field has
    // to call DrawPreview itself.
    for (QLineEdit* e : {static_cast<QLineEdit*>(ledPosX), static_cast<QLineEdit*>(ledPosY),
                         static_cast<QLineEdit*>(ledLength), static_cast<QLineEdit*>(ledExtraLine)})
        connect(e, &QLineEdit::textEdited, this, redraw);
    connect(rgStyle, &TQXRadioGroup::Clicked, this, [this] {
        EnableExtraLine();
        DrawPreview();
    });
    connect(rgDirection, &TQXRadioGroup::Clicked, this, redraw);
    for (QCheckBox* c : {cbHide, cbOcupy, cbZoomIn, cbAttachLine})
        connect(c, &QCheckBox::clicked, this, redraw);
    connect(btnPreview, &QPushButton::clicked, this, redraw);
    connect(btnUpdateFromParts, &QPushButton::clicked, this, &TZvk4FormEditAttachBrace::UpdateGeometryFromPartsCount);

    // Unlike the rows above, this table copies the pointers themselves, so it must come after the
    // loop that created the arrows and edits.
    const struct
    {
        QToolButton* Up;
        QToolButton* Down;
        TStep Step;
    } steps[] = {
        {btnPosXUp, btnPosXDown, {ledPosX, 0.1, 2, std::nullopt}},
        {btnPosYUp, btnPosYDown, {ledPosY, 0.2, 2, std::nullopt}},
        {btnLengthUp, btnLengthDown, {ledLength, 0.5, 1, 5.0}},
        {btnExtraLineUp, btnExtraLineDown, {ledExtraLine, 0.5, 1, 0.0}},
    };
    for (const auto& s : steps)
    {
        // Copied into the lambdas by value, because the table is a local that is gone when the
        // constructor returns.
        const TStep step = s.Step;
        connect(s.Up, &QToolButton::clicked, this, [this, step] { Step(step, false); });
        connect(s.Down, &QToolButton::clicked, this, [this, step] { Step(step, true); });
    }
}

// Leaves the field and its arrows enabled for every style, as rgStyle is not consulted. Called
// when a record is loaded and when the style changes.
void TZvk4FormEditAttachBrace::EnableExtraLine()
{
    for (QWidget* w : {static_cast<QWidget*>(ledExtraLine), static_cast<QWidget*>(btnExtraLineUp),
                       static_cast<QWidget*>(btnExtraLineDown)})
        w->setEnabled(true);
}

// One arrow click. All four fields must pass Check first, so a bad text in one field also stops
// the arrows of the others, after the message.
void TZvk4FormEditAttachBrace::Step(const TStep& AStep, bool bDec)
{
    if (!Check())
        return;
    const double value = double(ValueOf(AStep.Edit, 0.0f)) + (bDec ? -AStep.Delta : AStep.Delta);
    // The 0.01 absorbs float rounding at the limit. For the length, with step 0.5 and minimum 5.0,
    // 5.5 steps down to 5.0 and is kept, while 5.0 would become 4.5, below 4.99, and stays as it
    // is.
    if (AStep.Min && value < *AStep.Min - 0.01)
        return;
    TQXMyUtilsVCL::LabeledEdit_SetValue(AStep.Edit, value, AStep.Decimals);
    DrawPreview();
}

void TZvk4FormEditAttachBrace::SetHMIFromInfo(const TrecZvk4FormInfo_EditAttachments& AInfo)
{
    switch (AInfo.EditType)
    {
    case setAdd: setWindowTitle(QStringLiteral("添加连谱号")); break;
    case setChange: setWindowTitle(QStringLiteral("修改连谱号")); break;
    case setRemove: setWindowTitle(QStringLiteral("删除连谱号")); break;
    }
    // Taken for every record, whatever its kind; only the fields further down depend on the item
    // being a brace.
    FAttachTo = AInfo.AttachTo;
    FAttachIndexToModify = AInfo.AttachIndexToChange;
    EnableExtraLine();
    FIsBrace = AInfo.Value.IsBrace();
    if (!FIsBrace)
        return;
    const TrecZvk4SymbolAttachBrace& brace = AInfo.Value.Brace;
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledPosX, AInfo.Value.Header.OffsetCoef.X, 2);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledPosY, AInfo.Value.Header.OffsetCoef.Y, 2);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledLength, brace.BracketLength, 1);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledExtraLine, brace.Length_ExtraLine, 1);
    TZvk4AttachBraceStyle visible = brace.Style;
    // Hiding is part of the style value, so it is stripped from a copy before the rest can serve
    // as a radio index; the check box shows it separately.
    AttachBraceStyle_RemoveHide(visible);
    rgStyle->SetItemIndex(int(visible));
    cbHide->setChecked(brace.IsHide());
    // A direction that is neither left nor right selects nothing, and GetInfoFromHMI then leaves
    // the record's direction alone.
    rgDirection->SetItemIndex(brace.Direction == abdLeft ? 0 : brace.Direction == abdRight ? 1 : -1);
    // Testing the left side is enough for what this dialog writes, since GetInfoFromHMI includes
    // left and right together.
    cbOcupy->setChecked(brace.Ocupy.Contains(atotLeft));
    ColorBox->MySetColor(brace.bAutoColor, TQXGDIPlusCommon::GPColorToVCLColor(brace.Color));
}

// Overwrites only what the controls show; EditType, the anchor and the attachment index in AInfo
// stay as the caller set them.
void TZvk4FormEditAttachBrace::GetInfoFromHMI(TrecZvk4FormInfo_EditAttachments& AInfo) const
{
    if (!AInfo.Value.IsBrace())
        return;
    TrecZvk4SymbolAttachBrace& brace = AInfo.Value.Brace;
    AInfo.Value.Header.OffsetCoef = TGPPointF(ValueOf(ledPosX, 0.0f), ValueOf(ledPosY, 0.0f));
    brace.BracketLength = ValueOf(ledLength, 15.0f);
    // Starting from the record's own style keeps it when no radio item is selected. The hide mark
    // has to be added last, since the cast from the index replaces the whole value.
    TZvk4AttachBraceStyle style = brace.Style;
    AttachBraceStyle_RemoveHide(style);
    if (rgStyle->ItemIndex() >= 0)
        style = TZvk4AttachBraceStyle(rgStyle->ItemIndex());
    if (cbHide->isChecked())
        AttachBraceStyle_SetHide(style);
    brace.Style = style;
    // Relies on abdRight following directly after abdLeft: index 1 gives abdLeft + 1.
    if (rgDirection->ItemIndex() >= 0)
        brace.Direction = TZvk4AttachBraceDirection(rgDirection->ItemIndex() + int(abdLeft));
    // Emptied first, so an unchecked box clears what the record held.
    brace.Ocupy = TZvk4AttachmentsOcupyTypes();
    if (cbOcupy->isChecked())
    {
        brace.Ocupy.Include(atotLeft);
        brace.Ocupy.Include(atotRight);
    }
    brace.Length_ExtraLine = ValueOf(ledExtraLine, 0.0f);
    bool bAuto = false;
    const TColor color = ColorBox->MyGetColor(bAuto);
    // TColor has blue above red and GDI+ has red above blue, so storing the value unconverted
    // would swap the two.
    brace.Color = TQXGDIPlusCommon::VCLColorToGPColor(color);
    brace.bAutoColor = bAuto;
}

bool TZvk4FormEditAttachBrace::Check()
{
    // The number test comes first, so the length is only compared once it is a number. Typing may
    // go below the arrows' limit: 4.5 passes here, 4.0 does not, while the arrows stop at 5.0.
    if (TZvk4HMICommon::CheckAllLabledEditsOfForm(this, {ledPosX, ledPosY, ledLength, ledExtraLine}) &&
        ValueOf(ledLength, 0.0f) > 4.0f)
        return true;
    TZvk4DialogMessages::Show(QStringLiteral("存在非法数值！"));
    return false;
}

// Runs without Check, also in the middle of typing, so unreadable fields count with their defaults
// instead of raising a message.
void TZvk4FormEditAttachBrace::DrawPreview()
{
    // Cleared before the anchor is looked up, so that no earlier picture remains when there is
    // nothing to draw.
    TZvk4HMICommon::ClearImage(imgPreview);
    TZvk4SimpleBuffer* model = HostModel();
    const TrecZvk4PagePos anchor = AnchorPos(model, FAttachTo);
    if (!model || !anchor.IsValid())
    {
        imgPreview->update();
        return;
    }
    TrecZvk4FormInfo_EditAttachments info;
    // GetInfoFromHMI ignores anything but a brace record, so the scratch record has to be made one
    // first.
    info.SetToDefaultForAddBrace();
    GetInfoFromHMI(info);
    const TrecZvk4SymbolAttachBrace& rec = info.Value.Brace;
    // A local symbol built from the scratch record; the values being tried out are not written to
    // the brace in the score.
    TZvk4SymbolAttachBrace brace(rec);
    brace.Update(true);
    // The record holds the offset as coefficients, which become page units here and are then added
    // to the anchor's place on the page.
    const TGPPointF offset = CoefToWorld_Pt(info.Value.Header.OffsetCoef);
    brace.SetPos(TGPPointF(anchor.PosAtPage.X + offset.X, anchor.PosAtPage.Y + offset.Y));

    QImage& image = imgPreview->Picture();
    const float dpiX = float(image.logicalDpiX());
    const float dpiY = float(image.logicalDpiY());
    const float zoom = cbZoomIn->isChecked() ? 2.0f : 1.0f;
    // Size of the visible area in millimetres. At 96 dpi, 300 pixels are 300 * 25.4 / 96 = 79.4
    // mm, and zoom 2 halves that to 39.7 mm.
    const TGPSizeF view(float(image.width()) * cMMPerInch / dpiX / zoom,
                        float(image.height()) * cMMPerInch / dpiY / zoom);
    // Puts the anchor in the middle of the width and a quarter down the height, wherever it stands
    // on its page.
    const TGPPointF translate(view.Width / 2.0f - anchor.PosAtPage.X, view.Height / 4.0f - anchor.PosAtPage.Y);
    TrecZvk4References_AuxInfo aux;
    aux.SetToDefault();
    aux.bShowHidedSymbol = true;
    aux.bShowReturn = false;
    aux.AttachmentsSymbol_bShow = false;
    {
        // This block closes the graphics object before the image box is told to repaint. Locals
        // die in reverse order, so look restores the symbols first, then g ends.
        IGPGraphics g(&image, dpiX, dpiY);
        PrepareGraphicsForPageDrawing(g, 1.0f);
        const TBorrowedLook look(*model);
        model->ForPreview_DrawBackgroundAndSymbol(&g, translate, zoom, &brace, FAttachTo, FAttachIndexToModify,
                                                  cColorHided, cColorBackground, cColorBrace, cColorAnchor, aux,
                                                  cbAttachLine->isChecked());
    }
    imgPreview->update();

    int total = 0;
    int extra = 0;
    // Asks the model which lines the drawn brace covers. When it cannot tell, both counts keep
    // their former values.
    if (model->SystemBrace_GetLineInfoFromYInfo(anchor.PageIndex, AttachBraceStyle_IsZhiKuoHao(rec.Style),
                                                brace.Pos().Y, rec.Length_ExtraLine, rec.BracketLength, total, extra))
    {
        // The counts are results here, not input; blocking the signals keeps them from being
        // reported as a change by the user.
        const QSignalBlocker blockTotal(seTotalParts);
        const QSignalBlocker blockExtra(seExtraLineParts);
        seTotalParts->setValue(total);
        seExtraLineParts->setValue(extra);
    }
}

void TZvk4FormEditAttachBrace::UpdateGeometryFromPartsCount()
{
    TZvk4SimpleBuffer* model = HostModel();
    const TrecZvk4PagePos anchor = AnchorPos(model, FAttachTo);
    if (!model || !anchor.IsValid())
        return;
    // With no radio item selected the index is -1, which is read as the first style.
    const auto style = TZvk4AttachBraceStyle(std::max(0, rgStyle->ItemIndex()));
    const int first = model->GetLineIndexFromBasicIndex(FAttachTo);
    const int last = model->_FindNextNonEmpty_WithOffset(first, seTotalParts->value());
    float bracket = 15.0f;
    float extra = 0.0f;
    float top = 0.0f;
    // Tested from left to right, so the model is only asked with a valid range. On failure no
    // field has been touched yet.
    if (first < 0 || last < first ||
        !model->SystemBrace_GetYInfoFromLineInfo(TQXRange::Create2(first, last), seExtraLineParts->value(),
                                                 AttachBraceStyle_IsZhiKuoHao(style), bracket, extra, top))
        return;
    // The inverse of the placing in DrawPreview: page position minus anchor, then back to a
    // coefficient. Position X is left alone, as part counts say nothing about it.
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledPosY, WorldToCoef_Y(top - anchor.PosAtPage.Y), 2);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledLength, bracket, 1);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledExtraLine, extra, 1);
    // Also refreshes both counts from the new geometry, after it has been rounded to the decimals
    // of the fields.
    DrawPreview();
}

bool ExecuteEditAttachBrace(TrecZvk4FormInfo_EditAttachments& AInfo, QWidget* AParent)
{
    if (ExecuteModalForm<TZvk4FormEditAttachBrace>(AInfo, AParent))
        return true;
    // The preview has worked on the score's own symbols, so the score window is drawn again when
    // the dialog ends without a result. A successful end is not redrawn here.
    if (IZvk4DialogHost* host = IZvk4DialogHost::Current())
        host->Redraw(false);
    return false;
}
