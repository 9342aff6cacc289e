/*
 * Builds a font from the dialog's controls and draws a live sample of it. SetHMIFromInfo loads the
 * starting font into the controls; from then on the controls are the only state, and BuildFont
 * makes a new font from them whenever one is needed. DrawPreview and GetInfoFromHMI both go
 * through BuildFont, so the sample and the result come from the same reading of family, style and
 * size. Without a selected family BuildFont gives null, which blanks the sample and leaves the
 * record with no new font.
 */
#include "dialogs/TFormSelectGDIPlusFont.h"

#include "foundation/TQXGDIPlusFont.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// Both limits are handed to udSize. SizeOfHMI applies the lower one again, because edtSize can
// also be typed in directly.
constexpr float cMinSize = 0.1f;
constexpr float cMaxSize = 99.9f;
// Stands in while the size text is not a number, for instance when the edit has just been emptied,
// so the preview still has a size to draw with.
constexpr float cUnreadableSize = 8.0f;

QCheckBox* CheckBox(QWidget* AParent, const QString& AName, const QString& ACaption)
{
    auto* box = new QCheckBox(ACaption, AParent);
    box->setObjectName(AName);
    return box;
}

QLabel* Label(QWidget* AParent, const QString& AName, const QString& ACaption)
{
    auto* label = new QLabel(ACaption, AParent);
    label->setObjectName(AName);
    return label;
}

// The sample text with its "\n" escapes turned into line breaks.
QString SampleText(const QString& AText)
{
    // QString::replace changes the string in place, so it works on a copy. The escape is two
    // characters, a backslash and an n: the entry ABC\nabc\n123 comes out as three lines.
    QString text = AText;
    return text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
}

} // namespace

TFormSelectGDIPlusFont::TFormSelectGDIPlusFont(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("选择字体"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;

    auto* family = new QVBoxLayout;
    lbxFamily = new QListWidget(this);
    lbxFamily->setObjectName(QStringLiteral("lbxFamily"));
    lbxFamily->addItems(TQXGDIPlusFont::GetInstalledFontsList());
    lbxFamily->setMinimumSize(220, 260);
    auto* familyLabel = Label(this, QStringLiteral("lblFamily"), QStringLiteral("名称："));
    familyLabel->setBuddy(lbxFamily);
    family->addWidget(familyLabel);
    family->addWidget(lbxFamily, 1);
    top->addLayout(family, 1);

    auto* right = new QVBoxLayout;
    // The order of the captions is part of the logic: the item index is used directly as the low
    // two style bits, 0 regular, 1 bold, 2 italic, 3 both. Reordering them would break StyleOfHMI
    // and SetHMIFromInfo.
    rdgStyle = new TQXRadioGroup(this, QStringLiteral("rdgStyle"), QStringLiteral("风格"),
                                 {QStringLiteral("常规"), QStringLiteral("粗体"), QStringLiteral("斜体"),
                                  QStringLiteral("粗斜体")},
                                 1, QRect());
    right->addWidget(rdgStyle);

    auto* gbEffect = new QGroupBox(QStringLiteral("效果"), this);
    gbEffect->setObjectName(QStringLiteral("gbEffect"));
    auto* effect = new QVBoxLayout(gbEffect);
    cbUnderline = CheckBox(gbEffect, QStringLiteral("cbUnderline"), QStringLiteral("下划线"));
    cbStrikeout = CheckBox(gbEffect, QStringLiteral("cbStrikeout"), QStringLiteral("删除线"));
    effect->addWidget(cbUnderline);
    effect->addWidget(cbStrikeout);
    right->addWidget(gbEffect);

    auto* gbSize = new QGroupBox(QStringLiteral("大小"), this);
    gbSize->setObjectName(QStringLiteral("gbSize"));
    auto* size = new QGridLayout(gbSize);
    edtSize = new QLineEdit(QStringLiteral("10.5"), gbSize);
    edtSize->setObjectName(QStringLiteral("edtSize"));
    edtSize->setFixedWidth(60);
    // The up-down is bound to edtSize, so the edit has to exist first.
    udSize = new TQXUpDown(gbSize, QStringLiteral("udSize"), edtSize, 0.5, 2, cMinSize, cMaxSize, true);
    udSize->setFixedSize(17, edtSize->sizeHint().height());
    auto* sizeRow = new QHBoxLayout;
    sizeRow->setSpacing(1);
    sizeRow->addWidget(edtSize);
    sizeRow->addWidget(udSize);
    sizeRow->addStretch(1);
    size->addLayout(sizeRow, 0, 0);
    size->addWidget(Label(gbSize, QStringLiteral("lblSizeUnit"), QStringLiteral("单位是毫米")), 1, 0);
    right->addWidget(gbSize);
    right->addStretch(1);
    top->addLayout(right);
    layout->addLayout(top, 1);

    auto* gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setObjectName(QStringLiteral("gbPreview"));
    auto* preview = new QVBoxLayout(gbPreview);
    auto* textRow = new QHBoxLayout;
    cbSampleText = new QComboBox(gbPreview);
    cbSampleText->setObjectName(QStringLiteral("cbSampleText"));
    cbSampleText->setEditable(true);
    // Text typed by the user is sampled but not added to the list when Enter is pressed.
    cbSampleText->setInsertPolicy(QComboBox::NoInsert);
    cbSampleText->addItems({QStringLiteral("ABC123我们abc"), QStringLiteral("ABCDEFG abcdefg"),
                            QStringLiteral("1234567890"), QStringLiteral("海浪的声音平静了我的心灵"),
                            QStringLiteral("海浪的聲音平靜了我的心靈"), QStringLiteral("我们\\n中国人"),
                            QStringLiteral("ABC\\nabc\\n123")});
    cbSampleText->setCurrentIndex(0);
    auto* textLabel = Label(gbPreview, QStringLiteral("lblSampleText"), QStringLiteral("文字："));
    textLabel->setBuddy(cbSampleText);
    textRow->addWidget(textLabel);
    textRow->addWidget(cbSampleText, 1);
    cbZoom = CheckBox(gbPreview, QStringLiteral("cbZoom"), QStringLiteral("缩放"));
    textRow->addWidget(cbZoom);
    preview->addLayout(textRow);
    imgSample = new TQXImageBox(gbPreview, QStringLiteral("imgSample"), QRect(0, 0, 400, 120));
    imgSample->setFixedSize(400, 120);
    preview->addWidget(imgSample, 0, Qt::AlignHCenter);
    layout->addWidget(gbPreview);

    auto* buttons = new QHBoxLayout;
    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    // A push button in a dialog is auto-default unless told otherwise; switching that off keeps
    // Enter from triggering a preview.
    btnPreview->setAutoDefault(false);
    buttons->addWidget(btnPreview);
    buttons->addStretch(1);
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    TZvk4HMICommon::AddOkCancelButtons(this, buttons, ok, cancel);
    layout->addLayout(buttons);

    // One handler serves all the controls, since DrawPreview reads everything afresh. The check
    // boxes use clicked, which setChecked does not emit, while a changed row or size text redraws
    // even when SetHMIFromInfo causes it.
    const auto redraw = [this] { DrawPreview(); };
    connect(lbxFamily, &QListWidget::currentRowChanged, this, redraw);
    connect(rdgStyle, &TQXRadioGroup::Clicked, this, redraw);
    connect(cbUnderline, &QCheckBox::clicked, this, redraw);
    connect(cbStrikeout, &QCheckBox::clicked, this, redraw);
    connect(edtSize, &QLineEdit::textChanged, this, redraw);
    connect(udSize, &TQXUpDown::Changed, this, redraw);
    connect(cbSampleText, &QComboBox::currentTextChanged, this, redraw);
    connect(cbZoom, &QCheckBox::clicked, this, redraw);
    connect(btnPreview, &QPushButton::clicked, this, &TFormSelectGDIPlusFont::PreviewClicked);
}

void TFormSelectGDIPlusFont::SetHMIFromInfo(const TrecFormInfo_SelectGDIPlusFont& AInfo)
{
    const PGPFont& font = AInfo.OldGPFont;
    const QString name = TQXGDIPlusFont::GetFamilyNameFromFont(font);
    // MatchFixedString compares whole names without regard to case. An empty name skips the search
    // and counts as not found.
    const QList<QListWidgetItem*> found =
        name.isEmpty() ? QList<QListWidgetItem*>() : lbxFamily->findItems(name, Qt::MatchFixedString);
    // A family that is not installed leaves no row current, so BuildFont returns null until the
    // user picks one.
    lbxFamily->setCurrentRow(found.isEmpty() ? -1 : lbxFamily->row(found.first()));
    if (found.isEmpty())
        lbxFamily->clearSelection();
    // Bits 0 and 1 are the style index, bit 2 underline, bit 3 strikeout. A style of 7 therefore
    // checks underline and selects index 3, bold italic. Without a font the style is 0.
    const int style = font ? int(font->GetStyle()) : 0;
    cbUnderline->setChecked((style & 4) != 0);
    cbStrikeout->setChecked((style & 8) != 0);
    rdgStyle->SetItemIndex(style & 3);
    // With no starting font the edit keeps the text it already has, 10.5 in a new form.
    if (font)
        TQXMyUtilsVCL::Edit_SetValue(edtSize, font->GetSize(), 2);
}

void TFormSelectGDIPlusFont::GetInfoFromHMI(TrecFormInfo_SelectGDIPlusFont& AInfo) const
{
    // A new font is built even if nothing was changed; OldGPFont is left as it was.
    AInfo.NewGPFont = BuildFont();
}

int TFormSelectGDIPlusFont::StyleOfHMI() const
{
    // A negative index, meaning no item, counts as regular. Italic with strikeout gives 2 + 8 =
    // 10, the reverse of the split in SetHMIFromInfo.
    int style = std::max(rdgStyle->ItemIndex(), 0);
    if (cbUnderline->isChecked())
        style += 4;
    if (cbStrikeout->isChecked())
        style += 8;
    return style;
}

float TFormSelectGDIPlusFont::SizeOfHMI() const
{
    // Zero, negative and very small entries are raised to 0.1, so the font is not asked for with a
    // size of zero or less. No upper limit is applied here.
    return std::max(TQXMyUtilsVCL::Edit_GetValue_Single(edtSize, cUnreadableSize), cMinSize);
}

PGPFont TFormSelectGDIPlusFont::BuildFont() const
{
    const QListWidgetItem* item = lbxFamily->currentItem();
    // In a list widget a row can be current without being selected, so both are tested; the
    // current item alone could yield a font nobody chose.
    if (!item || !item->isSelected())
        return nullptr;
    bool bNameIsAvailable = false;
    bool bStyleIsAvailable = false;
    // The number in the edit is taken as millimetres. The two availability results are required by
    // the call but not used.
    return TQXGDIPlusFont::CreateFont_Detail(item->text(), SizeOfHMI(), TGPFontStyle(StyleOfHMI()), UnitMillimeter,
                                             false, bNameIsAvailable, bStyleIsAvailable);
}

void TFormSelectGDIPlusFont::DrawPreview()
{
    // Clearing comes before the checks, so the early return below leaves an empty sample instead
    // of the previous one.
    TZvk4HMICommon::ClearImage(imgSample);
    QImage& image = imgSample->Picture();
    const QString text = SampleText(cbSampleText->currentText());
    const PGPFont font = BuildFont();
    if (!font || text.isEmpty() || image.isNull())
    {
        imgSample->update();
        return;
    }
    QPainter painter(&image);
    const QPointF origin(0.0, 0.0);
    PGPFont drawn = font;
    // This pass, with true as the last argument, is for the text's box at the origin; the visible
    // drawing is the last call, made with false.
    QRect box = DrawGDIPlusTextToCanvas(painter, *font, text, 0xFF000000u, origin, true);
    if (cbZoom->isChecked() && box.width() > 0 && box.height() > 0)
    {
        // The smaller ratio is taken so that the text fits both ways. In a 400 by 120 image, a box
        // of 200 by 40 gives min(2, 3) = 2. The size checks above keep the divisions away from
        // zero.
        const float factor = std::min(float(image.width()) / float(box.width()),
                                      float(image.height()) / float(box.height()));
        bool bNameIsAvailable = false;
        bool bStyleIsAvailable = false;
        // If the scaled font cannot be made, the unscaled font and its box stay in use. Otherwise
        // the text is measured again with the new font, since its box need not grow by exactly the
        // factor.
        if (PGPFont scaled = TQXGDIPlusFont::CreateFont_Detail(font->GetFamilyName(), font->GetSize() * factor,
                                                                font->GetStyle(), font->GetUnit(), false,
                                                                bNameIsAvailable, bStyleIsAvailable))
        {
            drawn = scaled;
            box = DrawGDIPlusTextToCanvas(painter, *drawn, text, 0xFF000000u, origin, true);
        }
    }
    // The measured box is placed centred; its offset from the point asked for is kept.
    const QPointF at((image.width() - box.width()) / 2.0 - box.left(), (image.height() - box.height()) / 2.0 - box.top());
    // For a 100 by 30 box at (3, 5) in a 400 by 120 image, the point is (150 - 3, 45 - 5) = (147,
    // 40), which puts the box itself at (150, 45).
    DrawGDIPlusTextToCanvas(painter, *drawn, text, 0xFF000000u, at, false);
    // Painting on the picture is finished before the image box is asked to show it.
    painter.end();
    imgSample->update();
}

void TFormSelectGDIPlusFont::PreviewClicked()
{
    // Without a family the user gets a message, and DrawPreview still runs afterwards and blanks
    // the sample.
    const QListWidgetItem* item = lbxFamily->currentItem();
    if (!item || !item->isSelected())
        TZvk4DialogMessages::Show(QStringLiteral("未选择字体！"));
    DrawPreview();
}

bool ExecuteSelectGDIPlusFont(TrecFormInfo_SelectGDIPlusFont& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormSelectGDIPlusFont>(AInfo, AParent);
}
