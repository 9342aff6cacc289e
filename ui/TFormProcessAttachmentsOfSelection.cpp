/*
 * Builds a window that applies batch operations to the attachments of a selection while it stays
 * open. The operation controls end in Send, which packs the ticked kinds, the operation type, one
 * value and the selection area into a record and emits it. SetHMIFromInfo has to run before the
 * first Send, because it stores the record that supplies the area and the counts. One index, 0 to
 * 6, ties together the check boxes, counts, captions and bits of the object set. Positions and a
 * typed or stepped scale pass through SendEdit, which reads the number from the edit's text.
 */
#include "ui/TFormProcessAttachmentsOfSelection.h"

#include "foundation/TQXGDIPlusCommon.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "ui/TQXColorBox.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace
{

const QString cNothingChosen = QStringLiteral("未选择任何操作对象.");

// The arrows keep positions within plus or minus this limit and the scale within the two limits
// below; SendEdit applies the lower scale limit to typed values as well.
constexpr float cPosLimit = 9999.9f;
constexpr float cScaleMin = 0.1f;
constexpr float cScaleMax = 10.0f;

// This helper and the two below each fill one field of the value record. Nothing here notes which
// field was set, so the operation type sent with it must tell the receiver which one to read.
TMyEnum_IntegerOrSingleOrColor Single(float AValue)
{
    TMyEnum_IntegerOrSingleOrColor data;
    data.Value_Single = AValue;
    return data;
}

TMyEnum_IntegerOrSingleOrColor Integer(std::int32_t AValue)
{
    TMyEnum_IntegerOrSingleOrColor data;
    data.Value_Integer = AValue;
    return data;
}

TMyEnum_IntegerOrSingleOrColor Color(TGPColor AValue)
{
    TMyEnum_IntegerOrSingleOrColor data;
    data.Value_Color = AValue;
    return data;
}

} // namespace

TFormProcessAttachmentsOfSelection::TFormProcessAttachmentsOfSelection(
    QWidget* AParent, const std::function<void(TFormProcessAttachmentsOfSelection&)>& AConnect)
    : TZvk4ModalForm(AParent)
{
    setObjectName(QStringLiteral("TFormProcessAttachmentsOfSelection"));
    setWindowTitle(QStringLiteral("批量修改符号"));

    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    layout->addLayout(groups);

    gbObjects = MakeGroup(this, QStringLiteral("gbObjects"), QStringLiteral("操作对象"), QRect());
    auto* objects = new QVBoxLayout(gbObjects);
    // The order must match ObjectCaptions and ItemsCount, because the position in this array is
    // the index used for all of them.
    const QString names[7] = {QStringLiteral("cbAttachText"),    QStringLiteral("cbAttachExtend"),
                              QStringLiteral("cbAttachBranch"),  QStringLiteral("cbAttachOften"),
                              QStringLiteral("cbAttachDynamic"), QStringLiteral("cbAttachFangZi"),
                              QStringLiteral("cbAttachArc")};
    for (int i = 0; i < 7; ++i)
    {
        // The caption stays empty until SetHMIFromInfo knows the counts and calls
        // UpdateObjectCaption.
        auto* box = MakeCaptioned<QCheckBox>(gbObjects, names[i], QString());
        objects->addWidget(box);
        ObjectBoxes << box;
    }
    objects->addStretch(1);
    groups->addWidget(gbObjects);

    gbOperation = MakeGroup(this, QStringLiteral("gbOperation"), QStringLiteral("操作"), QRect());
    auto* op = new QGridLayout(gbOperation);
    btnMoveUp = MakeButton(gbOperation, QStringLiteral("btnMoveUp"), QStringLiteral("上移"));
    btnMoveDown = MakeButton(gbOperation, QStringLiteral("btnMoveDown"), QStringLiteral("下移"));
    btnMoveLeft = MakeButton(gbOperation, QStringLiteral("btnMoveLeft"), QStringLiteral("左移"));
    btnMoveRight = MakeButton(gbOperation, QStringLiteral("btnMoveRight"), QStringLiteral("右移"));
    btnEnlarge = MakeButton(gbOperation, QStringLiteral("btnEnlarge"), QStringLiteral("放大"));
    btnNarrow = MakeButton(gbOperation, QStringLiteral("btnNarrow"), QStringLiteral("缩小"));
    btnDelete = MakeButton(gbOperation, QStringLiteral("btnDelete"), QStringLiteral("删除"));
    btnCopyToClipboard =
        MakeButton(gbOperation, QStringLiteral("btnCopyToClipboard"), QStringLiteral("复制到剪贴板"));
    op->addWidget(btnMoveUp, 0, 0);
    op->addWidget(btnMoveDown, 0, 1);
    op->addWidget(btnMoveLeft, 0, 2);
    op->addWidget(btnMoveRight, 0, 3);
    op->addWidget(btnEnlarge, 1, 0);
    op->addWidget(btnNarrow, 1, 1);
    op->addWidget(btnDelete, 1, 2);
    op->addWidget(btnCopyToClipboard, 1, 3);

    // Places the label in AColumn and the edit with its arrows in AColumn + 1, so two edits fill
    // the four columns of a row. AEdit is a reference to the member pointer and must be assigned
    // before AddUpDown, whose arrow handlers copy that pointer.
    const auto addEdit = [this, op](QLineEdit*& AEdit, const QString& AName, const QString& ACaption, int ARow,
                                    int AColumn) {
        AEdit = MakeEdit(gbOperation, AName, 56);
        auto* cell = new QHBoxLayout;
        cell->setSpacing(0);
        cell->addWidget(AEdit);
        // mid(3) drops the "led" prefix, so "ledPosX" gives the arrows' box the name "udPosX".
        cell->addWidget(AddUpDown(AEdit, QStringLiteral("ud") + AName.mid(3)));
        cell->addStretch(1);
        op->addWidget(MakeLabelFor(gbOperation, AEdit, ACaption), ARow, AColumn, Qt::AlignRight);
        op->addLayout(cell, ARow, AColumn + 1);
    };
    addEdit(ledPosX, QStringLiteral("ledPosX"), QStringLiteral("位置X："), 2, 0);
    addEdit(ledPosY, QStringLiteral("ledPosY"), QStringLiteral("位置Y："), 2, 2);
    addEdit(ledScale, QStringLiteral("ledScale"), QStringLiteral("缩放："), 3, 0);
    cbVertAlign = new QComboBox(gbOperation);
    cbVertAlign->setObjectName(QStringLiteral("cbVertAlign"));
    cbVertAlign->addItems({QStringLiteral("水平对齐-无"), QStringLiteral("水平对齐-顶部"),
                           QStringLiteral("水平对齐-中部"), QStringLiteral("水平对齐-底部")});
    op->addWidget(cbVertAlign, 3, 2, 1, 2);

    // The colour box stands 44 pixels right of its label's left and 3 above its top.
    auto* colorRow = new QWidget(gbOperation);
    colorRow->setObjectName(QStringLiteral("pnlColor"));
    // The width is the colour box's offset plus its width: 44 + 104 = 148.
    colorRow->setFixedSize(148, 22);
    lblColor = MakeLabelAt(colorRow, QStringLiteral("lblColor"), QStringLiteral("颜色："), 0, 3);
    ColorBox = new TQXColorBox(colorRow, true, true,
                               TQXGDIPlusCommon::GPColorToVCLColor(
                                   ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd()));
    ColorBox->setObjectName(QStringLiteral("ColorBox"));
    ColorBox->setGeometry(44, 0, 104, 22);
    op->addWidget(colorRow, 4, 0, 1, 2, Qt::AlignLeft);
    groups->addWidget(gbOperation);

    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    btnOK = MakeButton(this, QStringLiteral("btnOK"), QStringLiteral("完成"));
    btnHelp = MakeButton(this, QStringLiteral("btnHelp"), QStringLiteral("帮助"));
    foot->addWidget(btnOK);
    foot->addWidget(btnHelp);
    layout->addLayout(foot);

    // Runs after the buttons are made so that it reaches them. A QPushButton in a dialog is
    // auto-default, and Enter on a focused one would click it; with this off, the key reaches
    // keyPressEvent.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnHelp, &QPushButton::clicked, this, [] { TZvk4DialogMessages::Show(HelpText()); });
    connect(btnMoveUp, &QPushButton::clicked, this, [this] { Send(aotMoveUp); });
    connect(btnMoveDown, &QPushButton::clicked, this, [this] { Send(aotMoveDown); });
    connect(btnMoveLeft, &QPushButton::clicked, this, [this] { Send(aotMoveLeft); });
    connect(btnMoveRight, &QPushButton::clicked, this, [this] { Send(aotMoveRight); });
    connect(btnEnlarge, &QPushButton::clicked, this, [this] {
        // Enlarge and narrow send the same number from the scale edit, and only the operation type
        // tells the direction. A text that is no number counts as 1.
        Send(aotEnlarge, Single(TQXMyUtilsVCL::Edit_GetValue_Single(ledScale, 1.0f)));
    });
    connect(btnNarrow, &QPushButton::clicked, this, [this] {
        Send(aotNarrow, Single(TQXMyUtilsVCL::Edit_GetValue_Single(ledScale, 1.0f)));
    });
    connect(btnDelete, &QPushButton::clicked, this, [this] { Send(aotDelete); });
    connect(btnCopyToClipboard, &QPushButton::clicked, this, [this] { Send(aotCopyToClipboard); });
    // The scale is sent while the user types, whereas a position waits for Enter or an arrow.
    // textEdited is not raised by setText, so filling the edit from code does not send through
    // this connection.
    connect(ledScale, &QLineEdit::textEdited, this, [this] { SendEdit(ledScale); });
    connect(cbVertAlign, &QComboBox::activated, this, [this](int AIndex) {
        // The first entry means no alignment change, so choosing it sends nothing.
        if (AIndex <= 0)
            return;
        // The entries after the first map to 0, 1 and 2: index 2, the middle alignment, is sent as
        // 1. The box then returns to its first entry, which does not run this handler again
        // because activated is raised only by the user.
        Send(aotVertAlign, Integer(AIndex - 1));
        cbVertAlign->setCurrentIndex(0);
    });
    connect(ColorBox, &TQXColorBox::ColorChanged, this, [this] {
        bool bAuto = false;
        const TColor color = ColorBox->MyGetColor(bAuto);
        // The automatic colour is sent as the value 0, not as the colour the box shows for it.
        Send(aotSetColor, Color(
                              bAuto ? TGPColor(0) : TQXGDIPlusCommon::VCLColorToGPColor(color)));
    });
    // The signal is clicked and not toggled, so the note appears only when the user ticks the box
    // and not when code changes it. Index 2 is the temporary voices.
    connect(ObjectBoxes[2], &QCheckBox::clicked, this, [](bool bChecked) {
        if (bChecked)
            TZvk4DialogMessages::Show(QStringLiteral("注意：您选择了选区内的临时声部作为操作对象. "
                                                     "临时声部通常只用于设定颜色，而不宜设定其位置和大小."));
    });

    // Runs last, when the widgets and their own connections exist, so the callback can use the
    // whole form.
    if (AConnect)
        AConnect(*this);
}

QStringList TFormProcessAttachmentsOfSelection::ObjectCaptions()
{
    return {QStringLiteral("特殊文字  (%d个)"), QStringLiteral("扩展符号  (%d个)"), QStringLiteral("临时声部  (%d个)"),
            QStringLiteral("特殊记号  (%d个)"), QStringLiteral("渐强渐弱  (%d个)"), QStringLiteral("特殊房子  (%d个)"),
            QStringLiteral("特殊弧线  (%d个)")};
}

QString TFormProcessAttachmentsOfSelection::HelpText()
{
    return QStringLiteral(
        "批量修改选区符号功能:\r\n\r\n此功能用于修改选区内部关联的各类Attachments类符号的位置、大小、颜色等. "
        "还可以批量删除选区内的各类符号。\r\n\r\n标准模式，鼠标抹黑选中若干音符，点击菜单“工具-->批量修改选区…”，"
        "将会出现批量修改对话框。\r\n\r\n或者，扩展模式，鼠标点击页面空白处并拖动，将会出现一个动态的虚线选框，"
        "松开鼠标之后，也将会弹出批量修改对话框。\r\n\r\n其中的“复制到剪贴板”功能，用于将扩展模式鼠标选框区域域"
        "以矢量高清的EMF格式复制粘贴到Word等外部程序当中.");
}

void TFormProcessAttachmentsOfSelection::SetHMIFromInfo(const TrecFormInfo_ProcessAttachmentsOfSelection& AInfo)
{
    // The copy supplies the area for each later Send, and its counts are changed by a deletion
    // without touching the caller's record.
    FInfo = AInfo;
    for (int i = 0; i < 7; ++i)
    {
        ObjectBoxes[i]->setChecked(false);
        UpdateObjectCaption(i);
    }
    // The three starting values equal the fallbacks used when an edit holds no number: 0, -2.5 and
    // 1.
    TQXMyUtilsVCL::Edit_SetValue(ledPosX, 0.0, 2);
    TQXMyUtilsVCL::Edit_SetValue(ledPosY, -2.5, 2);
    TQXMyUtilsVCL::Edit_SetValue(ledScale, 1.0, 2);
    cbVertAlign->setCurrentIndex(0);
    ColorBox->MySetColor(true, ColorBox->ColorForAuto());
    // Copying works on the selected area, so it is offered only when the selection was made in
    // area mode.
    btnCopyToClipboard->setEnabled(FInfo.Operation.bSelectingAreaMode);
}

void TFormProcessAttachmentsOfSelection::UpdateObjectCaption(int AIndex)
{
    const int count = FInfo.ItemsCount[std::size_t(AIndex)];
    QString caption = ObjectCaptions().at(AIndex);
    // With a count of 3 the "%d" in "(%d个)" becomes "(3个)". The text is rebuilt from the template
    // each time, because the placeholder is gone from the box once it has been filled.
    ObjectBoxes[AIndex]->setText(caption.replace(QStringLiteral("%d"), QString::number(count)));
    // A kind with no items cannot be ticked by the user, which keeps it out of the object set.
    ObjectBoxes[AIndex]->setEnabled(count != 0);
}

TZvk5AttachmentsOperationObjects TFormProcessAttachmentsOfSelection::TickedObjects() const
{
    TZvk5AttachmentsOperationObjects set;
    // Bit i stands for box i: with boxes 0 and 3 ticked, bits 0 and 3 are set.
    for (int i = 0; i < 7; ++i)
        set.set(std::size_t(i), ObjectBoxes[i]->isChecked());
    return set;
}

void TFormProcessAttachmentsOfSelection::Send(TZvk5AttachmentsOperationType AType,
                                              TMyEnum_IntegerOrSingleOrColor AData)
{
    TrecZvk5AttachmentsOperation op;
    op.bSelectingAreaMode = FInfo.Operation.bSelectingAreaMode;
    op.SelectingArea = FInfo.Operation.SelectingArea;
    // The ticks must be read before the deletion branch below clears them; read later, the record
    // would name no kinds to delete.
    op.Objects = TickedObjects();
    op.AType = AType;
    op.Data = AData;
    // Copying needs no ticked kinds because it takes the area. Any other operation stops here,
    // before counts or boxes are changed.
    if (AType != aotCopyToClipboard && op.Objects.none())
    {
        TZvk4DialogMessages::Show(cNothingChosen);
        return;
    }
    // A deletion leaves none of the ticked kinds, so their counts drop to 0 and their boxes are
    // unticked and disabled. A further operation then needs a new tick. The window does this
    // itself and does not wait for the receiver to report back.
    if (AType == aotDelete)
        for (int i = 0; i < 7; ++i)
            if (ObjectBoxes[i]->isChecked())
            {
                FInfo.ItemsCount[std::size_t(i)] = 0;
                ObjectBoxes[i]->setChecked(false);
                UpdateObjectCaption(i);
            }
    emit PostAttachmentsOperation(op);
}

// Picks the operation type by comparing the pointer with the three edits; another edit sends
// nothing. The scale is raised to at least 0.1, which matters while typing: on the way to "0.5"
// the first "0" sends 0.1 and not 0.
void TFormProcessAttachmentsOfSelection::SendEdit(QLineEdit* AEdit)
{
    if (AEdit == ledPosX)
        Send(aotSetPosX, Single(TQXMyUtilsVCL::Edit_GetValue_Single(ledPosX, 0.0f)));
    else if (AEdit == ledPosY)
        Send(aotSetPosY,
             Single(TQXMyUtilsVCL::Edit_GetValue_Single(ledPosY, -2.5f)));
    else if (AEdit == ledScale)
        Send(aotSetScaleXY, Single(
                                std::max(cScaleMin, TQXMyUtilsVCL::Edit_GetValue_Single(ledScale, 1.0f))));
}

QWidget* TFormProcessAttachmentsOfSelection::AddUpDown(QLineEdit* AEdit, const QString& AName)
{
    auto* box = new QWidget(gbOperation);
    box->setObjectName(AName);
    auto* column = new QVBoxLayout(box);
    // Without margins and spacing the two 11-pixel arrows stack to a height of 22.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (bool bUp : {true, false})
    {
        auto* arrow = new QToolButton(box);
        arrow->setObjectName(AName + (bUp ? QStringLiteral("_Up") : QStringLiteral("_Down")));
        arrow->setArrowType(bUp ? Qt::UpArrow : Qt::DownArrow);
        arrow->setFixedSize(16, 11);
        // The arrows take no focus, so clicking one leaves it in the edit, where Enter still sends
        // the value instead of closing the window.
        arrow->setFocusPolicy(Qt::NoFocus);
        column->addWidget(arrow);
        // AEdit is captured as a pointer by value, so the edit must already exist when the arrows
        // are made.
        connect(arrow, &QToolButton::clicked, this, [this, AEdit, bUp] { UpDownClicked(AEdit, bUp); });
    }
    return box;
}

void TFormProcessAttachmentsOfSelection::UpDownClicked(QLineEdit* AEdit, bool bUp)
{
    // Send makes the same test, but only after the edit has been stepped. Testing here first
    // leaves the number as it was when nothing is ticked.
    if (TickedObjects().none())
    {
        TZvk4DialogMessages::Show(cNothingChosen);
        return;
    }
    const bool bScale = AEdit == ledScale;
    // An edit without a number steps from its starting value: an empty scale steps up from 1 to
    // 1.05.
    const float fallback = AEdit == ledPosY ? -2.5f : (bScale ? 1.0f : 0.0f);
    float value = TQXMyUtilsVCL::Edit_GetValue_Single(AEdit, fallback) + (bUp ? 0.05f : -0.05f);
    // A scale of 0.1 stepped down gives 0.05 and is held at 0.1, while position Y steps up from
    // -2.5 to -2.45.
    value = bScale ? std::clamp(value, cScaleMin, cScaleMax) : std::clamp(value, -cPosLimit, cPosLimit);
    // The new value has to be in the edit before SendEdit, which reads it back from the text. What
    // is sent is therefore the number the user sees.
    TQXMyUtilsVCL::Edit_SetValue(AEdit, value, 2);
    SendEdit(AEdit);
}

void TFormProcessAttachmentsOfSelection::keyPressEvent(QKeyEvent* AEvent)
{
    const int key = AEvent->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
    {
        AEvent->accept();
        QWidget* focus = focusWidget();
        // The cast is sound because focus has just been found equal to one of the three edits.
        // Enter there sends the value and keeps the window open.
        if (focus == ledPosX || focus == ledPosY || focus == ledScale)
            SendEdit(static_cast<QLineEdit*>(focus));
        else
            accept();
        return;
    }
    if (key == Qt::Key_Escape)
    {
        AEvent->accept();
        // Esc accepts, where QDialog would reject: the operations have already been sent, so there
        // is nothing to cancel.
        accept();
        return;
    }
    TZvk4ModalForm::keyPressEvent(AEvent);
}

bool ExecuteProcessAttachmentsOfSelection(
    TrecFormInfo_ProcessAttachmentsOfSelection& AInfo,
    const std::function<void(TFormProcessAttachmentsOfSelection&)>& AConnect)
{
    return ExecuteModalForm<TFormProcessAttachmentsOfSelection>(AInfo, nullptr, nullptr, AConnect);
}
