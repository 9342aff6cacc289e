/*
 * Builds the modal dialog for free text attached to an anchor, with font usage, colour and
 * opacity, transform, occupied room, visibility and drawing order. SetHMIFromInfo loads a record
 * and remembers the anchor for the preview. ReadInto is the single way back from the controls,
 * shared by GetInfoFromHMI and DrawPreview. The text lives in two forms: plain commas in the
 * field, escaped ones in the record, converted by the two EditAttachText functions. Edits of the
 * text, the font usage or the panel redraw at once, and accept checks the input and warns of a cut
 * before closing.
 */
#include "dialogs/TZvk4FormEditAttachText.h"

#include "abcscanner/ZvkABCEscapes.h"
#include "abcscanner/ZvkABCTextUtils.h"
#include "dialogs/TFormZvk4GetABCTextOfAttachText.h"
#include "dialogs/TZvk4AttachTransformPanel.h"
#include "dialogs/TZvk5FormDetectABCText.h"
#include "dialogs/TZvk4OcupyGroup.h"
#include "dialogs/ZvkAttachmentDialogs.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/ZvkFontUsageNames.h"
#include "symbols/TrecZvk4SymbolPureLyricData.h"
#include "ui/IZvk4DialogHost.h"
#include "ui/TQXColorBox.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace
{

// The limit applies to the escaped text, not to what the user sees in the field.
constexpr int cTextCapacity = TrecZvk4SymbolAttachText::cMaxTextLength;
// The string is a backslash and five digits, 44 being the decimal character code of the comma.
// Each escaped comma therefore takes six characters of the capacity where the field shows one.
const QString cEscapedComma = QStringLiteral("\\00044");

QString EscapedText(const QString& AField)
{
    return AttachText_EscapeCommas(AField);
}

} // namespace

// Turns the field's text into its stored form. Escaping comes first, because it lengthens the text
// and the limit counts the result; the cut comes before the glyph test, so that the test sees only
// what would be stored.
QString EditAttachText_FieldToABC(const QString& AField, bool bDetectFireSpider)
{
    const QString escaped = EscapedText(AField);
    QString stored = escaped.left(ABC_EscapedTextFitLength(escaped, cTextCapacity));
    bool bBracketed = false;
    TQXRange inner;
    // For text recognised as private-use glyphs, only the inner range found by the test is stored.
    // The call needs bBracketed as an output, but its value plays no part here.
    if (bDetectFireSpider && IsPrivateUseGlyphText(stored, bBracketed, inner))
        stored = stored.mid(inner.StartIndex, inner.Length);
    return stored;
}

// The way back for commas: a\00044b, eight characters in the record, shows as a,b in the field. No
// other escape code is changed, so those appear as typed codes.
QString EditAttachText_ABCToField(const QString& AText_ABC)
{
    return QString(AText_ABC).replace(cEscapedComma, QStringLiteral(","));
}

TZvk4FormEditAttachText::TZvk4FormEditAttachText(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("编辑特殊文字"));
    auto* main = new QVBoxLayout(this);

    auto* textRow = new QHBoxLayout;
    btnedText = MakeEdit(this, QStringLiteral("btnedText"), 420);
    btnedText->setMinimumWidth(420);
    btnedText->setMaximumWidth(QWIDGETSIZE_MAX);
    QAction* drop = btnedText->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    drop->setObjectName(QStringLiteral("actTextMenu"));
    // BuildTextMenu creates pmText only near the end of the constructor. The lambda reads the
    // member when the arrow is clicked, by which time it is set, and opens the menu at the field's
    // lower left corner.
    connect(drop, &QAction::triggered, this, [this] {
        pmText->popup(btnedText->mapToGlobal(QPoint(0, btnedText->height())));
    });
    textRow->addWidget(MakeLabelFor(this, btnedText, QStringLiteral("文字(或代码)：")));
    textRow->addWidget(btnedText, 1);
    btnSample = MakeButton(this, QStringLiteral("btnSample"), QStringLiteral("示范填写"));
    btnSample->setAutoDefault(false);
    textRow->addWidget(btnSample);
    main->addLayout(textRow);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;

    gbFont = MakeGroup(this, QStringLiteral("gbFont"), QString(), QRect());
    auto* font = new QGridLayout(gbFont);
    cbbFontUsage = new QComboBox(gbFont);
    cbbFontUsage->setObjectName(QStringLiteral("cbbFontUsage"));
    cbbFontUsage->setMaxVisibleItems(30);
    // Usage 0 is left out of the list, so row 0 stands for usage 1. SetHMIFromInfo subtracts one
    // and ReadInto adds it back; all three places must change together.
    for (int usage = 1; usage < FontUsage_DisplayNames().size(); ++usage)
        cbbFontUsage->addItem(FontUsage_DisplayNames().at(usage));
    cbbFontUsage->setCurrentIndex(0);
    btnSetFont = MakeButton(gbFont, QStringLiteral("btnSetFont"), QStringLiteral("设置字体"));
    btnSetFont->setAutoDefault(false);
    font->addWidget(MakeLabelFor(gbFont, cbbFontUsage, QStringLiteral("字体：")), 0, 0);
    font->addWidget(cbbFontUsage, 0, 1, 1, 2);
    font->addWidget(btnSetFont, 0, 3);
    ColorBox = AttachDialog_MakeColorBox(gbFont);
    ColorBox->setFixedSize(93, 22);
    font->addWidget(MakeLabelFor(gbFont, ColorBox, QStringLiteral("颜色：")), 1, 0);
    font->addWidget(ColorBox, 1, 1);
    sedColorTransparency = new QSpinBox(gbFont);
    sedColorTransparency->setObjectName(QStringLiteral("sedColorTransparency"));
    // This is opacity in percent, not transparency as the name suggests: 100 gives alpha 255 and 0
    // gives alpha 0.
    sedColorTransparency->setRange(0, 100);
    sedColorTransparency->setSingleStep(5);
    sedColorTransparency->setValue(100);
    sedColorTransparency->setSuffix(QStringLiteral("%"));
    auto* transparency = new QHBoxLayout;
    transparency->addWidget(MakeLabelFor(gbFont, sedColorTransparency, QStringLiteral("不透明度：")));
    transparency->addWidget(sedColorTransparency);
    font->addLayout(transparency, 1, 2, 1, 2, Qt::AlignRight);
    left->addWidget(gbFont);

    // The panel supplies two widgets that go to different places: Fields in this column,
    // PreviewArea beside it. DrawPreview later draws through the panel as well.
    Panel = new TZvk4AttachTransformPanel(this, QStringLiteral("旋转："), QString());
    left->addWidget(Panel->Fields);

    gbOcupy = new TZvk4OcupyGroup(this);
    left->addWidget(gbOcupy);

    auto* order = new QHBoxLayout;
    cbHide = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbHide"), QStringLiteral("隐藏"));
    cbbDrawOrder = new QComboBox(this);
    cbbDrawOrder->setObjectName(QStringLiteral("cbbDrawOrder"));
    // The row is used as the number of the drawing order in both directions, so the entries must
    // keep the order of TZvkDrawOrder.
    cbbDrawOrder->addItems({QStringLiteral("层序-正常"), QStringLiteral("层序-底层"), QStringLiteral("层序-顶层")});
    cbbDrawOrder->setCurrentIndex(0);
    order->addWidget(cbHide);
    order->addStretch(1);
    order->addWidget(cbbDrawOrder);
    left->addLayout(order);

    gbLocation = MakeGroup(this, QStringLiteral("gbLocation"), QStringLiteral("关联位置"), QRect());
    auto* location = new QHBoxLayout(gbLocation);
    sedLocationBarline = new QSpinBox(gbLocation);
    sedLocationBarline->setObjectName(QStringLiteral("sedLocationBarline"));
    sedLocationNote = new QSpinBox(gbLocation);
    sedLocationNote->setObjectName(QStringLiteral("sedLocationNote"));
    for (QSpinBox* s : {sedLocationBarline, sedLocationNote})
        s->setRange(0, 2000);
    location->addWidget(MakeLabelFor(gbLocation, sedLocationBarline, QStringLiteral("第")));
    location->addWidget(sedLocationBarline);
    location->addWidget(MakeCaptioned<QLabel>(gbLocation, QStringLiteral("lblLocationBarline"), QStringLiteral("小节，第")));
    location->addWidget(sedLocationNote);
    location->addWidget(MakeCaptioned<QLabel>(gbLocation, QStringLiteral("lblLocationNote"), QStringLiteral("个音符")));
    location->addStretch(1);
    // The location is for display only. ReadInto takes nothing from these two boxes, so the
    // record's own location stays as it was.
    gbLocation->setEnabled(false);
    left->addWidget(gbLocation);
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

    BuildTextMenu();

    const auto redraw = [this] { DrawPreview(); };
    connect(btnedText, &QLineEdit::textChanged, this, redraw);
    connect(cbbFontUsage, &QComboBox::currentIndexChanged, this, redraw);
    connect(Panel, &TZvk4AttachTransformPanel::Changed, this, redraw);
    connect(btnSample, &QPushButton::clicked, this, [this] { SetABCCode(); });
    connect(btnSetFont, &QPushButton::clicked, this, [this] { SetFonts(); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { ShowHelp(); });
}

void TZvk4FormEditAttachText::BuildTextMenu()
{
    pmText = new QMenu(this);
    pmText->setObjectName(QStringLiteral("pmText"));
    // keyPressEvent handles F1 and F2 on its own, and HelpText names them too. A different key has
    // to be changed in all three.
    pmText->addAction(QStringLiteral("设置ABC代码…"), this, [this] { SetABCCode(); })
        ->setShortcut(QKeySequence(Qt::Key_F1));
    pmText->addAction(QStringLiteral("自动更正…"), this, [this] { AutoCorrect(); })
        ->setShortcut(QKeySequence(Qt::Key_F2));
    pmText->addSeparator();
    pmText->addAction(QStringLiteral("Windows字符映射程序…"), this, [this] { StartCharMap(); });
    pmText->addAction(QStringLiteral("Windows造字程序…"), this, [this] { StartEudcEdit(); });
}

void TZvk4FormEditAttachText::SetHMIFromInfo(const TrecZvk4FormInfo_EditAttachments& AInfo)
{
    setWindowTitle(AttachDialog_Caption(AInfo.EditType, QStringLiteral("特殊文字")));
    // The anchor is stored before the test of the item's kind, because DrawPreview uses it whether
    // or not the item is text.
    FAttachTo = AInfo.AttachTo;
    FAttachIndexToChange = AInfo.AttachIndexToChange;
    FIsText = AInfo.Value.IsText();
    if (!FIsText)
        return;
    const TrecZvk4SectionItem_Attachments& value = AInfo.Value;
    const TrecZvk4SymbolAttachText& text = value.Text;
    const TrecZvk4HorzLocation& location = value.Header.HorzLocation;
    // The record counts bars and notes from 0 and the boxes from 1, so position 4 shows as 5. That
    // leaves 0 free to mean that the item has no valid location.
    sedLocationBarline->setValue(location.IsValid() ? location.AbsLocate_BarlineAndNote_BarlinePos + 1 : 0);
    sedLocationNote->setValue(location.IsValid() ? location.AbsLocate_BarlineAndNote_NotePos + 1 : 0);
    btnedText->setText(EditAttachText_ABCToField(text.GetABCText()));
    // Usage 0 gives row -1, which is no selection, and ReadInto turns that back into 0.
    cbbFontUsage->setCurrentIndex(int(text.FontUsage) - 1);
    Panel->SetValues(value.Header.OffsetCoef, text.Transform);
    gbOcupy->SetOcupy(text.Ocupy);
    AttachDialog_SetColor(ColorBox, text.bAutoColor, text.Color);
    // Alpha is the top byte of the colour. 128 * 100 / 255 is about 50.2 and shows as 50%. Percent
    // is the coarser scale, so a value can move slightly on the way back: 129 shows as 51%, which
    // is read as 130.
    sedColorTransparency->setValue(int(std::nearbyint(double(text.Color >> 24) * 100.0 / 255.0)));
    cbHide->setChecked(text.bHide);
    cbbDrawOrder->setCurrentIndex(int(text.DrawOrder));
}

// Writes the controls into AValue without asking what kind of item it is; callers make sure that
// it is text. The header's location is not among the values written.
void TZvk4FormEditAttachText::ReadInto(TrecZvk4SectionItem_Attachments& AValue) const
{
    TrecZvk4SymbolAttachText& text = AValue.Text;
    // The glyph detection option is looked up on each call, so the preview and the final result
    // both follow its current setting.
    text.SetABCTextFromEscapedText(
        EditAttachText_FieldToABC(btnedText->text(), ApplicationOptions_Current().General.bDetectFireSpider));
    text.FontUsage = TZvk4FontUsage(cbbFontUsage->currentIndex() + 1);
    Panel->GetValues(AValue.Header.OffsetCoef, text.Transform);
    text.Ocupy = gbOcupy->Ocupy();
    TGPColor color = 0;
    AttachDialog_GetColor(ColorBox, text.bAutoColor, color);
    const auto alpha = TGPColor(std::nearbyint(double(sedColorTransparency->value()) * 255.0 / 100.0));
    // The colour box supplies just the lower three bytes; its own alpha is masked off and replaced
    // by the spin box's. At 50% the product is 127.5, which nearbyint in its default mode rounds
    // to the even 128.
    text.Color = (alpha << 24) | (color & 0x00FFFFFFu);
    text.bHide = cbHide->isChecked();
    const int order = cbbDrawOrder->currentIndex();
    // No selection gives -1, which must not be cast to the enum, so the normal order is stored
    // instead.
    text.DrawOrder = order >= 0 && order < 3 ? TZvkDrawOrder(order) : jdoNormal;
}

void TZvk4FormEditAttachText::GetInfoFromHMI(TrecZvk4FormInfo_EditAttachments& AInfo) const
{
    // The edit type is passed on for any item; the guard below covers only the text values.
    AInfo.EditType = EditType();
    if (AInfo.Value.IsText())
        ReadInto(AInfo.Value);
}

bool TZvk4FormEditAttachText::Check()
{
    // The blank test comes first, and the number test runs only if it passes, so empty text does
    // not bring up a second complaint about numbers.
    return AttachDialog_CheckNotBlank(this, btnedText->text(), QStringLiteral("文字内容不能是空的！"), QStringLiteral("特殊文字")) &&
           Panel->CheckNumbers();
}

// A failed Check leaves the dialog open. Text that is too long is no failure: the user is told,
// the dialog closes, and EditAttachText_FieldToABC makes the cut.
void TZvk4FormEditAttachText::accept()
{
    if (!Check())
        return;
    // The length is taken after escaping, as the capacity is. The number in the message can thus
    // exceed the characters typed, by five for each escaped comma.
    const int length = int(EscapedText(btnedText->text()).size());
    if (length > cTextCapacity)
        TZvk4DialogMessages::Show(
            QStringLiteral("文字字数过多，超过了%1字(目前是%2字)，将被截断。").arg(cTextCapacity).arg(length));
    // Check has already run here, so the call goes directly to QDialog. A step added to accept in
    // TZvk4ModalForm would not run for this dialog.
    QDialog::accept();
}

// Reads the controls into a default text item, so the edited record stays as it is. The panel gets
// the anchor and the index of the attachment being changed, and calls back to have the text drawn.
void TZvk4FormEditAttachText::DrawPreview()
{
    TrecZvk4SectionItem_Attachments item;
    item.SetToDefaultForText();
    ReadInto(item);
    Panel->DrawPreview(FAttachTo, FAttachIndexToChange, item.Header.OffsetCoef,
                       [&item](QPainter& ACanvas, float AScale, const QPointF& ACentre,
                               const TrecZvk4AnchorPreview& AAnchor) {
                           DrawAttachTextRecToCanvas(ACanvas, item.Text, AScale, ACentre, AAnchor);
                       });
}

void TZvk4FormEditAttachText::SetABCCode()
{
    TrecZvk4FormInfo_GetABCTextOfAttachText info;
    info.SetToDefaultForInternalUsage();
    // Cancelling leaves the field as it was. On success no explicit redraw is needed, since
    // setText emits textChanged when the text differs.
    if (ExecuteEditAttachText_GetABCText(info, this))
        btnedText->setText(info.ABCText);
}

void TZvk4FormEditAttachText::AutoCorrect()
{
    if (DetectABCText_CorrectEdit(btnedText, this))
        DrawPreview();
}

void TZvk4FormEditAttachText::StartCharMap()
{
    TQXMyUtilsWindows::MyShellExec_CharMap(true);
}

void TZvk4FormEditAttachText::StartEudcEdit()
{
    TQXMyUtilsWindows::MyShellExec_EudcEdit(true);
}

void TZvk4FormEditAttachText::SetFonts()
{
    // The fonts are edited through the host and no control of this dialog changes, so no signal
    // would refresh the preview.
    if (IZvk4DialogHost::EditTextFontsFromDialog(3))
        DrawPreview();
}

QString TZvk4FormEditAttachText::HelpText()
{
    // The last empty string leaves a blank line before the shared key help that is appended. The
    // lines are joined with CR LF, not a bare line feed.
    return (QStringList{QStringLiteral("“特殊文字”编辑窗口帮助"),
                       QStringLiteral("-------------------------------------"),
                       QString(),
                       QStringLiteral("特殊文字的功能极为强大：可实现任意文字，任意字体，任意大小，任意颜色，多种变换."),
                       QStringLiteral("(1) 可实现任意文字，任意字体，任意大小，任意颜色，多种变换."),
                       QStringLiteral("(2) 通过使用ABC代码，还可实现音符、调号、拍号、倚音、和弦、小节序号、和弦标记等等."),
                       QStringLiteral("(3) 特殊文字在添加之后，可双击进行详细编辑修改. 还可以进行复制粘贴操作."),
                       QString(),
                       QStringLiteral("本窗口相关快捷键："),
                       QStringLiteral("(1) F1-->设置ABC代码"),
                       QStringLiteral("(2) F2-->自动更正ABC代码"),
                       QString()} +
            AttachDialog_HighlightKeysHelp(QStringLiteral("特殊文字")))
        .join(QStringLiteral("\r\n"));
}

void TZvk4FormEditAttachText::ShowHelp()
{
    TZvk4DialogMessages::Show(HelpText());
}

void TZvk4FormEditAttachText::keyPressEvent(QKeyEvent* AEvent)
{
    // The keypad flag says only where a key sits, so it is dropped before the exact comparisons
    // below. Other modifiers still count: Ctrl+F1 matches no branch and goes to the base class.
    const Qt::KeyboardModifiers mods = AEvent->modifiers() & ~Qt::KeypadModifier;
    if (AEvent->key() == Qt::Key_F1 && mods == Qt::ShiftModifier)
    {
        ShowHelp();
        return;
    }
    if (mods == Qt::NoModifier && AEvent->key() == Qt::Key_F1)
    {
        SetABCCode();
        return;
    }
    if (mods == Qt::NoModifier && AEvent->key() == Qt::Key_F2)
    {
        AutoCorrect();
        return;
    }
    TZvk4ModalForm::keyPressEvent(AEvent);
}

bool ExecuteEditAttachText(TrecZvk4FormInfo_EditAttachments& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditAttachText>(AInfo, AParent);
}
