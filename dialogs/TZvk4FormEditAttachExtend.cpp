/*
 * Edits an extended symbol whose ABC code is picked in a second dialog, not typed. The code field
 * holds the text without its outer braces; SetHMIFromInfo takes them off and ReadInto puts them
 * back. Offset, transform and preview belong to the shared panel, while occupancy and colour have
 * controls of their own. ReadInto serves both the result and the preview, and the preview passes
 * it a temporary record. SetHMIFromInfo also keeps what the item is attached to, which the panel
 * needs for drawing.
 */
#include "dialogs/TZvk4FormEditAttachExtend.h"

#include "abcscanner/ZvkABCScanner.h"
#include "abcscanner/ZvkABCTextUtils.h"
#include "dialogs/TFormZvk4GetABCTextOfAttachExtend.h"
#include "dialogs/TZvk4AttachTransformPanel.h"
#include "dialogs/TZvk4OcupyGroup.h"
#include "dialogs/ZvkAttachmentDialogs.h"
#include "ui/TQXColorBox.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

TZvk4FormEditAttachExtend::TZvk4FormEditAttachExtend(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("编辑扩展符号"));
    auto* main = new QVBoxLayout(this);

    auto* codeRow = new QHBoxLayout;
    ledABCText = MakeEdit(this, QStringLiteral("ledABCText"), 200);
    // Lifts the width limit, so that the stretch factor below can widen the field with the window.
    ledABCText->setMaximumWidth(QWIDGETSIZE_MAX);
    // The user cannot type here, but setText still works and still emits textChanged, which the
    // redraw below relies on.
    ledABCText->setReadOnly(true);
    ledABCText->setEnabled(false);
    codeRow->addWidget(MakeLabelFor(this, ledABCText, QStringLiteral("ABC代码 ：")));
    codeRow->addWidget(ledABCText, 1);
    btnSelectSymbol = MakeButton(this, QStringLiteral("btnSelectSymbol"), QStringLiteral("选择符号 (快捷键F1)"));
    // Qt makes push buttons in a dialog auto-default, so Enter could open the picker; the help
    // button is treated alike.
    btnSelectSymbol->setAutoDefault(false);
    codeRow->addWidget(btnSelectSymbol);
    main->addLayout(codeRow);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    // The panel hands out two widgets, Fields for the left column and PreviewArea for the right;
    // the panel itself goes into no layout.
    Panel = new TZvk4AttachTransformPanel(this, QStringLiteral("旋转角度："), QStringLiteral("变形"));
    left->addWidget(Panel->Fields);

    gbOcupy = new TZvk4OcupyGroup(this);
    left->addWidget(gbOcupy);

    // The colour box at its fixed place in the group.
    gbColor = MakeGroup(this, QStringLiteral("gbColor"), QString(), QRect());
    // Fixed because the children have fixed coordinates: the colour box ends at 53 + 108 = 161 of
    // 170.
    gbColor->setFixedSize(170, 32);
    MakeLabel(gbColor, QStringLiteral("ColorBox_Label"), QStringLiteral("颜色："), QRect(8, 8, 44, 16));
    ColorBox = AttachDialog_MakeColorBox(gbColor);
    ColorBox->setGeometry(53, 5, 108, 22);
    left->addWidget(gbColor);
    left->addStretch(1);
    body->addLayout(left);
    body->addWidget(Panel->PreviewArea, 0, Qt::AlignTop);
    main->addLayout(body);

    auto* buttons = new QHBoxLayout;
    btnHelp = MakeButton(this, QStringLiteral("btnHelp"), QStringLiteral("帮助"));
    btnHelp->setAutoDefault(false);
    buttons->addWidget(btnHelp);
    buttons->addStretch(1);
    AddOkRemoveCancelButtons(this, buttons, btnOK, &btnRemove, btnCancel);
    main->addLayout(buttons);
    SetRemoveButton(btnRemove);

    // Connected last, since DrawPreview reads the panel, the occupancy group and the colour box,
    // and all must exist by then.
    const auto redraw = [this] { DrawPreview(); };
    connect(ledABCText, &QLineEdit::textChanged, this, redraw);
    connect(Panel, &TZvk4AttachTransformPanel::Changed, this, redraw);
    connect(btnSelectSymbol, &QPushButton::clicked, this, [this] { SelectSymbol(); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { ShowHelp(); });
}

void TZvk4FormEditAttachExtend::SetHMIFromInfo(const TrecZvk4FormInfo_EditAttachments& AInfo)
{
    setWindowTitle(AttachDialog_Caption(AInfo.EditType, QStringLiteral("扩展符号")));
    // Kept before the kind test, because DrawPreview uses both values whatever the item is.
    FAttachTo = AInfo.AttachTo;
    FAttachIndexToChange = AInfo.AttachIndexToChange;
    if (!AInfo.Value.IsExtend())
        return;
    const TrecZvk4SymbolAttachExtend& extend = AInfo.Value.Extend;
    ledABCText->setText(ABC_RemoveOuterBraces(extend.GetABCText()));
    Panel->SetValues(AInfo.Value.Header.OffsetCoef, extend.Transform);
    gbOcupy->SetOcupy(extend.Ocupy);
    AttachDialog_SetColor(ColorBox, extend.bAutoColor, extend.Color);
}

void TZvk4FormEditAttachExtend::ReadInto(TrecZvk4SectionItem_Attachments& AValue) const
{
    TrecZvk4SymbolAttachExtend& extend = AValue.Extend;
    // An empty field gives "{}" and not an empty text, so Check looks at the field itself. A field
    // holding x gives "{x}".
    extend.SetABCTextFromEscapedText(QLatin1Char('{') + ledABCText->text() + QLatin1Char('}'));
    Panel->GetValues(AValue.Header.OffsetCoef, extend.Transform);
    extend.Ocupy = gbOcupy->Ocupy();
    AttachDialog_GetColor(ColorBox, extend.bAutoColor, extend.Color);
}

void TZvk4FormEditAttachExtend::GetInfoFromHMI(TrecZvk4FormInfo_EditAttachments& AInfo) const
{
    // Set for an item of another kind too; only the values below depend on the kind.
    AInfo.EditType = EditType();
    if (AInfo.Value.IsExtend())
        ReadInto(AInfo.Value);
}

bool TZvk4FormEditAttachExtend::Check()
{
    // A blank code ends the check at once, and the panel's numbers are looked at only when there
    // is a code.
    return AttachDialog_CheckNotBlank(this, ledABCText->text(), QStringLiteral("ABC代码不能是空的！"), QStringLiteral("扩展符号")) &&
           Panel->CheckNumbers();
}

void TZvk4FormEditAttachExtend::DrawPreview()
{
    TrecZvk4SectionItem_Attachments item;
    // Makes the record an extended symbol first, as ReadInto fills in only what has a control.
    item.SetToDefaultForExtend();
    ReadInto(item);
    Panel->DrawPreview(FAttachTo, FAttachIndexToChange, item.Header.OffsetCoef,
                       [&item](QPainter& ACanvas, float AScale, const QPointF& ACentre,
                               const TrecZvk4AnchorPreview& AAnchor) {
                           DrawAttachExtendRecToCanvas(ACanvas, item.Extend, AScale, ACentre, AAnchor);
                       });
}

void TZvk4FormEditAttachExtend::SelectSymbol()
{
    TrecZvk4FormInfo_GetABCTextOfAttachExtend info;
    info.SetToDefaultForInternalUsage();
    // The picker starts from the current code, without outer braces. Its answer goes into the
    // field as it is, so it has to come back in the same form, or ReadInto would double the
    // braces.
    info.ABCText = ledABCText->text();
    if (!ExecuteEditAttachExtend_GetABCText(info, this))
        return;
    {
        // With the signal blocked the new text starts no redraw of its own. The call after the
        // block then draws once, even when the same code was picked again and textChanged would
        // not have fired.
        const QSignalBlocker quiet(ledABCText);
        ledABCText->setText(info.ABCText);
    }
    DrawPreview();
}

QString TZvk4FormEditAttachExtend::HelpText()
{
    // The list is put together in full before the join, so the shared key lines get the same line
    // ends. The F1 line must agree with keyPressEvent.
    return (QStringList{QStringLiteral("“扩展符号”编辑窗口帮助"),
                       QStringLiteral("-------------------------------------"),
                       QString(),
                       QStringLiteral("(1) 扩展符号在添加之后，可双击进行详细编辑修改. 还可以进行复制粘贴操作."),
                       QString(),
                       QStringLiteral("本窗口相关快捷键："),
                       QStringLiteral("(1) F1-->选择扩展符号"),
                       QString()} +
            AttachDialog_HighlightKeysHelp(QStringLiteral("扩展符号")))
        .join(QStringLiteral("\r\n"));
}

void TZvk4FormEditAttachExtend::ShowHelp()
{
    TZvk4DialogMessages::Show(HelpText());
}

void TZvk4FormEditAttachExtend::keyPressEvent(QKeyEvent* AEvent)
{
    // The modifiers are compared for equality below, so a keypad flag left in would make F1 match
    // neither case. Ctrl+F1 matches neither and goes to the base class.
    const Qt::KeyboardModifiers mods = AEvent->modifiers() & ~Qt::KeypadModifier;
    if (AEvent->key() == Qt::Key_F1 && mods == Qt::ShiftModifier)
    {
        ShowHelp();
        return;
    }
    if (AEvent->key() == Qt::Key_F1 && mods == Qt::NoModifier)
    {
        SelectSymbol();
        return;
    }
    TZvk4ModalForm::keyPressEvent(AEvent);
}

bool ExecuteEditAttachExtend(TrecZvk4FormInfo_EditAttachments& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditAttachExtend>(AInfo, AParent);
}
