/*
 * Edits a framed or plain text box on a page: its wording, position, width, font, alignment and
 * colour, with a live preview. SetHMIFromInfo spreads a record over the controls and
 * GetInfoFromHMI gathers it back; the preview and the position presets use the same gathering, so
 * they see what OK would store. The text lives in two forms, plain in the edit box and escaped in
 * the record, and the two conversion functions at the top bridge them. OK passes through Check,
 * and number fields have to be valid before the arrows may step them.
 */
#include "dialogs/TZvk4FormEditMemo.h"

#include "abcscanner/ZvkABCEscapes.h"
#include "abcscanner/ZvkABCTextUtils.h"
#include "foundation/TQXGDIPlusCommon.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/Zvk4Geometry.h"
#include "foundation/ZvkFontUsageNames.h"
#include "platform/IGPBrush.h"
#include "platform/IGPGraphics.h"
#include "platform/IGPPen.h"
#include "symbols/TZvk4SymbolMemo.h"
#include "ui/IZvk4DialogHost.h"
#include "ui/TQXColorBox.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <array>

namespace
{

// One less than the array size. It limits the escaped text, not the typed one, both for the
// warning in accept and for the cut in GetInfoFromHMI.
constexpr int cMemoCapacity = int(std::tuple_size_v<TZvk4CharArray2>) - 1;
constexpr float cMMPerInch = 25.4f;
constexpr TGPColor cBlack = 0xFF000000u;
constexpr TGPColor cCornerMarkColor = 0xFFD3D3D3u;
// The top byte is the opacity, here 0x60 of 0xFF, so what lies under the line stays visible.
constexpr TGPColor cBoundsColor = 0x60FF0000u;

// The up and down arrows right of an edit, named <AName>_Up and <AName>_Down.
std::array<QToolButton*, 2> Arrows(QWidget* AParent, const QString& AName, const QLineEdit* AEdit)
{
    // The edit must already have its final geometry. For an edit at (90, 262) sized 70 by 22,
    // right() is 159, so the arrows start at x = 161, each 11 high, at y = 262 and y = 273.
    const QRect e = AEdit->geometry();
    std::array<QToolButton*, 2> arrows{};
    for (int i = 0; i < 2; ++i)
    {
        auto* b = new QToolButton(AParent);
        b->setObjectName(AName + (i == 0 ? QStringLiteral("_Up") : QStringLiteral("_Down")));
        b->setArrowType(i == 0 ? Qt::UpArrow : Qt::DownArrow);
        b->setGeometry(e.right() + 2, e.top() + i * e.height() / 2, 17, e.height() / 2);
        // Holding an arrow down keeps sending clicked, so Step runs and the preview is redrawn for
        // each repeat.
        b->setAutoRepeat(true);
        arrows[std::size_t(i)] = b;
    }
    return arrows;
}

QString SampleText()
{
    return QStringLiteral(
               "    这是一个文本框。文字按照最大宽度自动换行，可以选择字体、对齐方式、边框、行距和颜色。\n"
               "    每个段落以回车结束。段首的空格也会保留，因此可以像这样缩进。\n"
               "    点击“调整位置”中的选项，可以把文本框放到页面的标准位置。");
}

} // namespace

// The result is longer than the input, as each space or line break becomes two characters: "a b",
// a line break and "c" are 5 characters and give "a\sb\nc", 7. Lengths compared with cMemoCapacity
// must therefore be taken after this call.
QString EditMemo_TextToABCText(const QString& AText)
{
    QString s = AText;
    s.replace(QLatin1Char(' '), QStringLiteral("\\s"));
    // The pair has to go before the single line feed; in the other order the carriage return would
    // be left behind in the text.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return s;
}

// Only "\s" is handled here; the other escapes, line breaks among them, are left to
// ABC_UnescapeText.
QString EditMemo_ABCTextToText(const QString& AABCText)
{
    QString s = AABCText;
    s.replace(QStringLiteral("\\s"), QStringLiteral(" "));
    return ABC_UnescapeText(s);
}

// Gives the left edge of a box AWidth wide. With a page 210 wide, margins of 20 left and 10 right
// and a box of 60, the centre is (20 + 210 - 10) / 2 - 30 = 80 and the right position is 140.
// Nothing is clamped: a box of 200 set to the right starts at 0, inside the left margin.
float EditMemo_HorzPos(const TrecZvk4DocOptionsParam_Paper& APaper, float AWidth, TZvk4MemoHorzPos APos)
{
    switch (APos)
    {
    case mhpCenter:
        return (APaper.MarginLeft + APaper.Width - APaper.MarginRight) / 2.0f - AWidth / 2.0f;
    case mhpRight:
        return APaper.Width - APaper.MarginRight - AWidth;
    default:
        return APaper.MarginLeft;
    }
}

// Gives the top edge of the box. The header and top positions ignore AHeight, since the box grows
// downwards from them; the others subtract it to place the centre or the bottom edge.
float EditMemo_VertPos(const TrecZvk4DocOptionsParam_Paper& APaper, float AHeight, TZvk4MemoVertPos APos)
{
    switch (APos)
    {
    case mvpHeader:
        return APaper.MarginTop / 2.0f;
    case mvpMiddle:
        return (APaper.MarginTop + APaper.Height - APaper.MarginBottom) / 2.0f - AHeight / 2.0f;
    case mvpBottom:
        return APaper.Height - APaper.MarginBottom - AHeight;
    case mvpFooter:
        // The bottom edge lands halfway into the bottom margin: page height 297, margin 20 and box
        // height 8 give 297 - 20 + 10 - 8 = 279, so the box ends at 287.
        return APaper.Height - APaper.MarginBottom + APaper.MarginBottom / 2.0f - AHeight;
    default:
        return APaper.MarginTop;
    }
}

TZvk4FormEditMemo::TZvk4FormEditMemo(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("修改文本框"));
    SetOkByCtrlEnter(true);
    setFixedSize(780, 500);

    MakeLabelAt(this, QStringLiteral("lblRealText"), QStringLiteral("文字"), 12, 8);
    memRealText = new QPlainTextEdit(this);
    memRealText->setObjectName(QStringLiteral("memRealText"));
    memRealText->setGeometry(12, 26, 460, 206);
    // Tab moves on to the next control instead of entering a tab character, which
    // EditMemo_TextToABCText would pass on unescaped.
    memRealText->setTabChangesFocus(true);

    MakeLabelAt(this, QStringLiteral("lblPageIndex"), QStringLiteral("页："), 12, 244);
    sedPageIndex = new QSpinBox(this);
    sedPageIndex->setObjectName(QStringLiteral("sedPageIndex"));
    sedPageIndex->setGeometry(12, 262, 60, 22);
    // Pages count from 1 here and from 0 in the record; SetHMIFromInfo adds the 1 and
    // GetInfoFromHMI takes it off.
    sedPageIndex->setRange(1, 999);

    ledOffsetX = new TQXLabeledEdit(this, QStringLiteral("ledOffsetX"), QStringLiteral("位置X："), QRect(90, 262, 70, 22));
    ledOffsetY = new TQXLabeledEdit(this, QStringLiteral("ledOffsetY"), QStringLiteral("位置Y："), QRect(186, 262, 70, 22));
    ledLayoutWidth = new TQXLabeledEdit(this, QStringLiteral("ledLayoutWidth"), QStringLiteral("最大宽度:"),
                                        QRect(282, 262, 70, 22));
    ledLineSpacingCoef = new TQXLabeledEdit(this, QStringLiteral("ledLineSpacingCoef"), QStringLiteral("行距倍数："),
                                            QRect(378, 262, 70, 22));
    ledLayoutWidth->setText(QStringLiteral("100.0"));
    ledLineSpacingCoef->setText(QStringLiteral("1.00"));
    // These limits serve the arrows only; a typed number does not pass through this table.
    const struct
    {
        TQXLabeledEdit* Edit;
        const char* Name;
        double Delta;
        int Digits;
        double Min, Max;
    } Steps[] = {
        {ledOffsetX, "udOffsetX", 0.5, 1, -9999.9, 9999.9},
        {ledOffsetY, "udOffsetY", 0.5, 1, -9999.9, 9999.9},
        {ledLayoutWidth, "udLayoutWidth", 0.5, 1, 0.0, 9999.9},
        {ledLineSpacingCoef, "udLineSpacingCoef", 0.05, 2, 0.5, 2.0},
    };
    for (const auto& s : Steps)
    {
        const auto arrows = Arrows(this, QString::fromLatin1(s.Name), s.Edit);
        // The table row is captured by value because the handler outlives this local array. The
        // second arrow, i == 1, is the one that decreases.
        for (int i = 0; i < 2; ++i)
            connect(arrows[std::size_t(i)], &QToolButton::clicked, this,
                    [this, s, i] { Step(s.Edit, s.Delta, s.Digits, s.Min, s.Max, i == 1); });
    }

    QGroupBox* options = MakeGroup(this, QStringLiteral("gbOptions"), QString(), QRect(12, 296, 460, 80));
    MakeLabelAt(options, QStringLiteral("lblFontUsage"), QStringLiteral("字体："), 12, 15);
    cbbFontUsage = new QComboBox(options);
    cbbFontUsage->setObjectName(QStringLiteral("cbbFontUsage"));
    cbbFontUsage->setGeometry(56, 12, 150, 22);
    const QStringList& names = FontUsage_DisplayNames();
    // Row 0 must be usage 1, because the record is converted by subtracting and adding 1. A usage
    // without a name still gets a row, as value() returns an empty string for it, so the later
    // rows keep their numbers.
    for (int u = int(fuDefault); u <= int(fuPageNumber); ++u)
        cbbFontUsage->addItem(names.value(u));
    MakeLabelAt(options, QStringLiteral("lblAlign"), QStringLiteral("对齐："), 234, 49);
    cbbAlign = new QComboBox(options);
    cbbAlign->setObjectName(QStringLiteral("cbbAlign"));
    cbbAlign->setGeometry(278, 46, 160, 22);
    // The row number is cast straight to TZvk4TextAlignType, so the order of these entries must
    // match the enum.
    cbbAlign->addItems({QStringLiteral("左对齐"), QStringLiteral("居中对齐"), QStringLiteral("右对齐")});
    cbWithFrame = new QCheckBox(QStringLiteral("边框"), options);
    cbWithFrame->setObjectName(QStringLiteral("cbWithFrame"));
    cbWithFrame->move(56, 48);
    cbWithFrame->adjustSize();
    MakeLabelAt(options, QStringLiteral("lblColor"), QStringLiteral("颜色："), 234, 15);
    const TGPColor autoColor = ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd();
    ColorBox = new TQXColorBox(options, true, true, TQXGDIPlusCommon::GPColorToVCLColor(autoColor));
    ColorBox->setObjectName(QStringLiteral("ColorBox"));
    // Takes its place from the two combo boxes, so both must have their geometry by now.
    ColorBox->setGeometry(cbbAlign->x(), cbbFontUsage->y(), cbbAlign->width(), cbbAlign->height());

    QGroupBox* adjust = MakeGroup(this, QStringLiteral("gbAdjustPos"), QStringLiteral("调整位置"),
                                  QRect(12, 384, 460, 60));
    MakeLabelAt(adjust, QStringLiteral("lblAdjustPos_Horz"), QStringLiteral("水平定位："), 12, 27);
    cbbAdjustPos_Horz = new QComboBox(adjust);
    cbbAdjustPos_Horz->setObjectName(QStringLiteral("cbbAdjustPos_Horz"));
    cbbAdjustPos_Horz->setGeometry(84, 24, 100, 22);
    // AdjustPos casts the chosen row to TZvk4MemoHorzPos, and the vertical rows below to
    // TZvk4MemoVertPos; reordering either list would move the box to the wrong place.
    cbbAdjustPos_Horz->addItems({QStringLiteral("左"), QStringLiteral("中"), QStringLiteral("右")});
    MakeLabelAt(adjust, QStringLiteral("lblAdjustPos_Vert"), QStringLiteral("垂直定位："), 234, 27);
    cbbAdjustPos_Vert = new QComboBox(adjust);
    cbbAdjustPos_Vert->setObjectName(QStringLiteral("cbbAdjustPos_Vert"));
    cbbAdjustPos_Vert->setGeometry(306, 24, 100, 22);
    cbbAdjustPos_Vert->addItems({QStringLiteral("页眉"), QStringLiteral("上"), QStringLiteral("中"), QStringLiteral("下"),
                                 QStringLiteral("页脚")});

    QGroupBox* pagePreview =
        MakeGroup(this, QStringLiteral("gbPreview_Page"), QStringLiteral("预览(页面)"), QRect(488, 8, 280, 300));
    imgPreview_Page = new TQXImageBox(pagePreview, QStringLiteral("imgPreview_Page"), QRect(8, 20, 264, 272));
    QGroupBox* textPreview =
        MakeGroup(this, QStringLiteral("gbPreview_Text"), QStringLiteral("预览(文字)"), QRect(488, 316, 280, 128));
    imgPreview_Text = new TQXImageBox(textPreview, QStringLiteral("imgPreview_Text"), QRect(8, 20, 264, 100));

    btnSetFont = MakePlacedButton(this, QStringLiteral("btnSetFont"), QStringLiteral("设置字体"), QRect(12, 458, 84, 28));
    btnSample = MakePlacedButton(this, QStringLiteral("btnSample"), QStringLiteral("示范填写"), QRect(104, 458, 84, 28));
    btnPreview = MakePlacedButton(this, QStringLiteral("btnPreview"), QStringLiteral("预览"), QRect(196, 458, 84, 28));
    btnOK = MakePlacedButton(this, QStringLiteral("btnOK"), QStringLiteral("确定"), QRect(500, 458, 84, 28));
    btnRemove = MakePlacedButton(this, QStringLiteral("btnRemove"), QStringLiteral("删除"), QRect(592, 458, 84, 28));
    btnCancel = MakePlacedButton(this, QStringLiteral("btnCancel"), QStringLiteral("取消"), QRect(684, 458, 84, 28));
    SetRemoveButton(btnRemove);

    connect(btnOK, &QPushButton::clicked, this, &TZvk4FormEditMemo::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnPreview, &QPushButton::clicked, this, [this] { DrawPreview(); });
    connect(btnSample, &QPushButton::clicked, this, &TZvk4FormEditMemo::FillSample);
    connect(btnSetFont, &QPushButton::clicked, this, &TZvk4FormEditMemo::SetFonts);
    // From here on each text change redraws, including the setPlainText in SetHMIFromInfo. The
    // images and all controls read by GetInfoFromHMI must exist before this point.
    connect(memRealText, &QPlainTextEdit::textChanged, this, [this] { DrawPreview(); });
    // activated comes only from the user's choice, and also when the same row is picked again, so
    // a box can be centred anew after its text has changed.
    connect(cbbAdjustPos_Horz, &QComboBox::activated, this, [this](int AIndex) { AdjustPos(true, AIndex); });
    connect(cbbAdjustPos_Vert, &QComboBox::activated, this, [this](int AIndex) { AdjustPos(false, AIndex); });
    memRealText->setFocus();
}

void TZvk4FormEditMemo::SetHMIFromInfo(const TrecZvk4FormInfo_EditMemo& AInfo)
{
    switch (EditType())
    {
    case setAdd: setWindowTitle(QStringLiteral("添加文本框")); break;
    case setChange: setWindowTitle(QStringLiteral("修改文本框")); break;
    case setRemove: setWindowTitle(QStringLiteral("删除文本框")); break;
    }
    const TrecZvk4SectionItem_Page& item = AInfo.Value;
    const TrecZvk4SymbolMemoPrivateOptions& memo = item.Memo.PrivateOptions;
    // This already triggers a preview, while the controls below still hold their earlier values.
    memRealText->setPlainText(EditMemo_ABCTextToText(memo.GetABCText()));
    sedPageIndex->setValue(item.Header.Location.PageIndex + 1);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledOffsetX, double(item.Header.Location.PosAtPage.X), 1);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledOffsetY, double(item.Header.Location.PosAtPage.Y), 1);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledLayoutWidth, double(memo.LayoutWidth), 1);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledLineSpacingCoef, double(memo.LineSpacingCoef), 2);
    // A usage outside the list is pulled to its nearest end before becoming a row, so the combo
    // box always has a selection.
    cbbFontUsage->setCurrentIndex(std::clamp(int(memo.FontUsage), int(fuDefault), int(fuPageNumber)) - 1);
    cbbAlign->setCurrentIndex(std::clamp(int(memo.Align), 0, 2));
    cbWithFrame->setChecked(memo.bWithFrame);
    ColorBox->MySetColor(memo.bAutoColor, TQXGDIPlusCommon::GPColorToVCLColor(memo.Color));
}

void TZvk4FormEditMemo::GetInfoFromHMI(TrecZvk4FormInfo_EditMemo& AInfo) const
{
    TrecZvk4SectionItem_Page& item = AInfo.Value;
    // A copy, because it is handed back to the header it came from; parts of the location that
    // have no control on the form are carried over with it.
    TrecZvk4PagePos location = item.Header.Location;
    location.PageIndex = sedPageIndex->value() - 1;
    location.PosAtPage.X = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetX, 0.0f);
    location.PosAtPage.Y = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetY, 0.0f);
    item.Header.InitializeToMemo(location);
    TrecZvk4SymbolMemoPrivateOptions& memo = item.Memo.PrivateOptions;
    memo.LayoutWidth = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledLayoutWidth, 170.0f);
    // With no row selected the index is -1, which max turns into 0 and so into usage 1; row 3
    // gives usage 4.
    memo.FontUsage = TZvk4FontUsage(std::max(0, cbbFontUsage->currentIndex()) + 1);
    memo.Align = TZvk4TextAlignType(std::clamp(cbbAlign->currentIndex(), 0, 2));
    memo.bWithFrame = cbWithFrame->isChecked();
    memo.LineSpacingCoef = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledLineSpacingCoef, 1.0f);
    const QString text = EditMemo_TextToABCText(memRealText->toPlainText());
    // A plain left(cMemoCapacity) could cut a two-character "\s" or "\n" in half, so the length to
    // keep comes from ABC_EscapedTextFitLength.
    memo.SetABCText(text.left(ABC_EscapedTextFitLength(text, cMemoCapacity)));
    bool bAuto = true;
    // The call also fills bAuto, so it has to come before bAuto is stored.
    const TColor color = ColorBox->MyGetColor(bAuto);
    memo.bAutoColor = bAuto;
    memo.Color = TQXGDIPlusCommon::VCLColorToGPColor(color);
}

bool TZvk4FormEditMemo::NumbersAreValid() const
{
    // The cast is needed because this method is const while the checker is given the form as
    // non-const.
    return TZvk4HMICommon::CheckAllLabledEditsOfForm(const_cast<TZvk4FormEditMemo*>(this),
                                                     {ledLayoutWidth, ledOffsetX, ledOffsetY});
}

// Shows a message for the first problem found and returns false, which makes accept leave the
// dialog open.
bool TZvk4FormEditMemo::Check()
{
    if (ABC_TextIsBlank(memRealText->toPlainText()))
    {
        TZvk4DialogMessages::Show(QStringLiteral(
            "文字不能是空白！\r\n\r\n如果不想要这个特殊标题，可以点击右侧的删除按钮，或者取消。"));
        return false;
    }
    if (!NumbersAreValid())
    {
        TZvk4DialogMessages::Show(QStringLiteral("存在非法数值！"));
        return false;
    }
    return true;
}

void TZvk4FormEditMemo::accept()
{
    if (!Check())
        return;
    // Counts escaped characters, so 10 typed characters with 3 spaces among them count as 13. Too
    // long a text only brings a notice; the dialog still closes and GetInfoFromHMI does the
    // cutting.
    const int length = int(EditMemo_TextToABCText(memRealText->toPlainText()).size());
    if (length > cMemoCapacity)
        TZvk4DialogMessages::Show(QStringLiteral("文字字数过多，超过了%1字(目前是%2字)，将被截断。")
                                      .arg(cMemoCapacity)
                                      .arg(length));
    QDialog::accept();
}

void TZvk4FormEditMemo::Step(TQXLabeledEdit* AEdit, double ADelta, int ADigits, double AMin, double AMax, bool bDec)
{
    // All position and width fields must be valid, not just the stepped one, because the redraw
    // reads them too. AEdit is checked separately since the line spacing is not in the list of
    // NumbersAreValid.
    if (!NumbersAreValid() || !TZvk4HMICommon::CheckAllLabledEditsOfForm(this, {AEdit}))
        return;
    TQXMyUtilsVCL::LabeledEdit_AdjustValue(AEdit, ADelta, ADigits, bDec, AMin, AMax, true);
    DrawPreview();
}

// Writes one offset, computed from the measured size of the text and not from the maximum width.
// It is a single adjustment: later edits of the text leave the offset as it is.
void TZvk4FormEditMemo::AdjustPos(bool bHorz, int AIndex)
{
    if (AIndex < 0 || ABC_TextIsBlank(memRealText->toPlainText()))
        return;
    TrecZvk4FormInfo_EditMemo info;
    GetInfoFromHMI(info);
    // Not used by name; as a local it stays alive while GetBounds below does its measuring.
    const TZvk4ProbeDest dest;
    const TGPRectF bounds = TZvk4SymbolMemo::GetBounds(info.Value.Memo.PrivateOptions);
    // Without a measurable area there is nothing to align, so the offset stays untouched.
    if (bounds.IsEmptyArea())
        return;
    const TrecZvk4DocOptionsParam_Paper& paper = DocOptions_Current().Param_Paper;
    if (bHorz)
        TQXMyUtilsVCL::LabeledEdit_SetValue(ledOffsetX,
                                            double(EditMemo_HorzPos(paper, bounds.Width, TZvk4MemoHorzPos(AIndex))), 1);
    else
        TQXMyUtilsVCL::LabeledEdit_SetValue(ledOffsetY,
                                            double(EditMemo_VertPos(paper, bounds.Height, TZvk4MemoVertPos(AIndex))), 1);
    DrawPreview();
}

void TZvk4FormEditMemo::DrawPreview()
{
    // Both images are cleared before any early return, so blank text leaves no old picture behind.
    TZvk4HMICommon::ClearImage(imgPreview_Page);
    TZvk4HMICommon::ClearImage(imgPreview_Text);
    QImage& page = imgPreview_Page->Picture();
    if (!page.isNull())
        page.fill(QColor(128, 128, 128));
    const bool bBlank = ABC_TextIsBlank(memRealText->toPlainText());
    if (bBlank || page.isNull())
    {
        imgPreview_Page->update();
        imgPreview_Text->update();
        return;
    }
    const TZvk4ProbeDest dest;
    TrecZvk4FormInfo_EditMemo info;
    GetInfoFromHMI(info);
    TZvk4SymbolMemo symbol(info.Value.Memo);
    symbol.SetColor(cBlack);
    symbol.SetPos(info.Value.Header.Location.PosAtPage);
    symbol.Update(false);

    const TrecZvk4DocOptionsParam_Paper& paper = DocOptions_Current().Param_Paper;
    const float dpiX = float(page.logicalDpiX());
    const float dpiY = float(page.logicalDpiY());
    // The drawing works in millimetres, so the image size is converted from pixels before it is
    // compared with the paper.
    const float imageW = float(page.width()) * cMMPerInch / dpiX;
    const float imageH = float(page.height()) * cMMPerInch / dpiY;
    // Guards the divisions below. With no paper size the page image stays grey, but the text image
    // is still drawn.
    if (paper.Width > 0.0f && paper.Height > 0.0f)
    {
        // The tighter direction decides, with 5% kept free. An image of 69.85 by 71.97 mm and
        // paper of 210 by 297 give min(0.333, 0.242) * 0.95 = 0.230, so the sheet is about 68.4 mm
        // high with 1.8 mm above and below.
        const float scale = std::min(imageW / paper.Width, imageH / paper.Height) * 0.95f;
        IGPGraphics g(&page, dpiX, dpiY);
        PrepareGraphicsForPageDrawing(g, 1.0f);
        // Moving comes before scaling because the offset is in image millimetres; after the
        // scaling it would shrink by the same factor. From here on coordinates are those of the
        // page.
        g.TranslateTransform((imageW - paper.Width * scale) / 2.0f, (imageH - paper.Height * scale) / 2.0f);
        g.ScaleTransform(scale, scale);
        g.FillRectangle(*IGPBrush::CreateSolid(0xFFFFFFFFu), TGPRectF(0.0f, 0.0f, paper.Width, paper.Height));

        // Width 0 gives a hairline that does not get thinner with the scale.
        const PGPPen marks = IGPPen::Create(cCornerMarkColor, 0.0f);
        const float l = paper.MarginLeft;
        const float t = paper.MarginTop;
        const float r = paper.Width - paper.MarginRight;
        const float b = paper.Height - paper.MarginBottom;
        // Each corner's marks run outwards, half the margin beside them.
        for (const bool bLeft : {true, false})
            for (const bool bTop : {true, false})
            {
                const float x = bLeft ? l : r;
                const float y = bTop ? t : b;
                // With a left margin of 20 the mark runs from x = 20 to 10; with a right margin of
                // 10 on a page 210 wide, from 200 to 205.
                const float dx = bLeft ? -paper.MarginLeft / 2.0f : paper.MarginRight / 2.0f;
                const float dy = bTop ? -paper.MarginTop / 2.0f : paper.MarginBottom / 2.0f;
                g.DrawLine(*marks, TGPPointF(x, y), TGPPointF(x + dx, y));
                g.DrawLine(*marks, TGPPointF(x, y), TGPPointF(x, y + dy));
            }

        const PGPPen frame = IGPPen::Create(cBoundsColor, 0.0f);
        frame->SetDashStyle(DashStyleDash);
        // Drawn before the symbol, so the text lies over the dashed frame.
        g.DrawRectangle(*frame, symbol.BoundsWithPos());
        DrawSymbol_GDIPlus(symbol, g);
    }
    imgPreview_Page->update();

    // A second symbol without the page position, as this image shows the text by itself, wherever
    // the box stands on the page.
    TZvk4SymbolMemo alone(info.Value.Memo);
    alone.SetColor(cBlack);
    DrawSymbolToImage(imgPreview_Text->Picture(), &alone, true, 0.9f, true);
    imgPreview_Text->update();
}

void TZvk4FormEditMemo::SetFonts()
{
    // Redraws only when the font dialog reports true, since the text may then measure differently.
    if (IZvk4DialogHost::EditTextFontsFromDialog(4))
        DrawPreview();
}

void TZvk4FormEditMemo::FillSample()
{
    // Replaces whatever was typed and also resets the edit box's undo history.
    memRealText->setPlainText(SampleText());
    DrawPreview();
}

bool ExecuteEditMemo(TrecZvk4FormInfo_EditMemo& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditMemo>(AInfo, AParent);
}
