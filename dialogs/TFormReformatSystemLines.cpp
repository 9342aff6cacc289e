/*
 * Lets the user group the selected lines into systems with a part count, a brace and part names,
 * and draws a preview of the result. SetHMIFromInfo loads a record into the controls and
 * GetInfoFromHMI reads them back; DrawPreview uses the same readback, so the picture follows the
 * controls and not the caller's record. The bracket gap travels outside the record, through the
 * current application options, and a redraw stores it there too. The part count limits are members
 * that the spin edit sees by reference, the upper one following the line count of the selection.
 */
#include "dialogs/TFormReformatSystemLines.h"

#include "foundation/TQXGDIPlusText.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "foundation/Zvk4Geometry.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4SymbolAttachBrace.h"
#include "ui/IZvk4DialogHost.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TQXSpeedButton.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

constexpr int cPreviewWidth = 240;
constexpr int cPreviewHeight = 250;
constexpr TGPColor cBlack = 0xFF000000u;

const char* const cTips[] = {
    "要求每行末尾必须有回车，并", "且歌词逐行录入。", "", "允许一次处理多个声部组。", "", "可对已有的多声部进行操作。",
};

// One entry of the examples menu: the menu text and the names it puts into the name edit.
struct TExample
{
    const char* Caption;
    const char* Names;
};
// Names separated by "|"; "\\n" stays two characters, a line break inside the name.
const TExample cExamples[] = {
    {"(女)+(男)", "(女)|(男)"},
    {"女高+女低+男高+男低", "女高|女低|男高|男低"},
    {"S+A+T+B", "S|A|T|B"},
    {"领唱+女高+女低", "领唱|女高|女低"},
    {"旋律+和声+低音", "旋律|和声|低音"},
    {"左手+右手", "左手|右手"},
    {"木管+弦乐+铜管+低音", "木管|弦乐|铜管|低音"},
    {"高+低", "高|低"},
    {"长笛+双簧管+单簧管I+单簧管II+大管", "长笛|双簧管|单簧管I|单簧管II|大管"},
    {"主旋律+萨克斯", "主旋律|萨克斯"},
    {"小号+中萨+木管小提琴+圆号+长号+低音", "小号|中萨|木管\\n小提琴|圆号|长号|低音"},
};

// Puts a newline between the entries and none after the last, so the empty strings in cTips show
// as blank lines between the tips.
QString JoinLines(const char* const* ALines, int ACount)
{
    QStringList lines;
    for (int i = 0; i < ACount; ++i)
        lines << QString::fromUtf8(ALines[i]);
    return lines.join(QLatin1Char('\n'));
}

// The spin edit's arrows stop at the dialog's limits; a typed value beyond them is the
// dialog's to refuse.
class TPartsSpinEdit : public QSpinBox
{
public:
    // The limits are kept as references, so a new FMaxPartsCount in the form takes effect at the
    // next step without a call here. For the same reason the arguments must be lasting variables;
    // a literal or temporary would leave the references dangling.
    TPartsSpinEdit(QWidget* AParent, const int& AMin, const int& AMax) : QSpinBox(AParent), FMin(AMin), FMax(AMax)
    {
        // Wider than the limits, because QSpinBox refuses typed text outside its range. With six
        // lines selected, a typed 9 has to become the value before PartsCountChanged can report
        // it.
        setRange(0, 999);
        // With tracking off, valueChanged waits until the typing is finished. Otherwise typing 12
        // would already raise the message about the minimum at the digit 1.
        setKeyboardTracking(false);
    }
    void stepBy(int ASteps) override
    {
        // std::clamp requires the low bound not to exceed the high one, and a selection with fewer
        // lines than FMin would break that; the inner max prevents it. With limits 2 and 6, ten
        // steps up from 3 aim at 13 and stop at 6.
        const int target = std::clamp(value() + ASteps, FMin, std::max(FMin, FMax));
        if (target != value())
            setValue(target);
    }

protected:
    StepEnabled stepEnabled() const override
    {
        // Each arrow looks at its own limit only, so a value outside the limits can still step
        // back: with limits 2 and 6, a value of 9 enables just the down arrow.
        StepEnabled result = StepNone;
        if (value() < FMax)
            result |= StepUpEnabled;
        if (value() > FMin)
            result |= StepDownEnabled;
        return result;
    }

private:
    const int& FMin;
    const int& FMax;
};

// The cases follow the caption order of rdgBraceStyle. Item 0 and any index without a case, a
// negative one included, give the straight bracket.
TZvk4AttachBraceStyle StyleFromItem(int AItem)
{
    switch (AItem)
    {
    case 1: return absHuaKuoHao;
    case 2: return absHuaKuoHao2;
    case 3: return absHuaKuoHao3;
    default: return absZhiKuoHao;
    }
}

// The reverse of StyleFromItem; a new style needs a case in both and a caption in the radio group.
int ItemFromStyle(TZvk4AttachBraceStyle AStyle)
{
    switch (AStyle)
    {
    case absHuaKuoHao: return 1;
    case absHuaKuoHao2: return 2;
    case absHuaKuoHao3: return 3;
    default: return 0;
    }
}

} // namespace

TFormReformatSystemLines::TFormReformatSystemLines(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("多声部"));
    SetOkByCtrlEnter(true);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;

    lblNonEmptyLineCount = MakeCaptioned<QLabel>(this, QStringLiteral("lblNonEmptyLineCount"),
                                                 QStringLiteral("目前,选区内共有%1行(段)").arg(0));
    left->addWidget(lblNonEmptyLineCount);

    auto* count = new QHBoxLayout;
    sedPartsCount = new TPartsSpinEdit(this, FMinPartsCount, FMaxPartsCount);
    sedPartsCount->setObjectName(QStringLiteral("sedPartsCount"));
    sedPartsCount->setValue(2);
    count->addWidget(MakeLabelFor(this, sedPartsCount, QStringLiteral("声部数量：")));
    count->addWidget(sedPartsCount);
    sbtnMaxPartsCount = new TQXSpeedButton(this, QStringLiteral("sbtnMaxPartsCount"), QStringLiteral("最大"), QRect());
    count->addWidget(sbtnMaxPartsCount);
    count->addStretch(1);
    left->addLayout(count);

    auto* options = new QHBoxLayout;
    cbProcessSelectionOverPage =
        MakeCaptioned<QCheckBox>(this, QStringLiteral("cbProcessSelectionOverPage"), QStringLiteral("允许跨页"));
    cbHorzSpacingIsVeryNarrow =
        MakeCaptioned<QCheckBox>(this, QStringLiteral("cbHorzSpacingIsVeryNarrow"), QStringLiteral("疏密很紧"));
    options->addWidget(cbProcessSelectionOverPage);
    options->addWidget(cbHorzSpacingIsVeryNarrow);
    options->addStretch(1);
    left->addLayout(options);

    gbBrace = MakeGroup(this, QStringLiteral("gbBrace"), QStringLiteral("连谱号"), QRect());
    auto* brace = new QVBoxLayout(gbBrace);
    rdgBraceStyle = new TQXRadioGroup(gbBrace, QStringLiteral("rdgBraceStyle"), QStringLiteral("类型"),
                                      {QStringLiteral("直括号"), QStringLiteral("花括号1"), QStringLiteral("花括号2"),
                                       QStringLiteral("花括号3")},
                                      2, QRect());
    rdgBraceStyle->SetItemIndex(0);
    brace->addWidget(rdgBraceStyle);
    auto* lines = new QHBoxLayout;
    cbWithExtraLine = MakeCaptioned<QCheckBox>(gbBrace, QStringLiteral("cbWithExtraLine"), QStringLiteral("出头线"));
    cbWithSolidLine =
        MakeCaptioned<QCheckBox>(gbBrace, QStringLiteral("cbWithSolidLine"), QStringLiteral("贯通小节线"));
    lines->addWidget(cbWithExtraLine);
    lines->addWidget(cbWithSolidLine);
    lines->addStretch(1);
    brace->addLayout(lines);
    auto* gap = new QHBoxLayout;
    ledBraccePosDelta = new TQXLabeledEdit(gbBrace, QStringLiteral("ledBraccePosDelta"), QStringLiteral("间隙:"),
                                           QRect(), TQXLabeledEdit::lpLeft);
    ledBraccePosDelta->setFixedWidth(60);
    ledBraccePosDelta->setText(QStringLiteral("0.0"));
    // Leaves room for the caption to the left of the edit: the layout is given only the edit, so
    // it does not count the caption's width itself.
    gap->addSpacing(ledBraccePosDelta->EditLabel()->sizeHint().width() + 6);
    gap->addWidget(ledBraccePosDelta);
    UpDownBracePos = new TQXUpDown(gbBrace, QStringLiteral("UpDownBracePos"), ledBraccePosDelta, 0.2, 1, -2.0, 2.0);
    UpDownBracePos->setFixedSize(17, ledBraccePosDelta->sizeHint().height());
    gap->addWidget(UpDownBracePos);
    gap->addStretch(1);
    brace->addLayout(gap);
    left->addWidget(gbBrace);

    gbPartName = MakeGroup(this, QStringLiteral("gbPartName"), QStringLiteral("声部名称"), QRect());
    auto* names = new QVBoxLayout(gbPartName);
    auto* namesTop = new QHBoxLayout;
    cbEnablePartName = MakeCaptioned<QCheckBox>(gbPartName, QStringLiteral("cbEnablePartName"), QStringLiteral("启用"));
    namesTop->addWidget(cbEnablePartName);
    namesTop->addStretch(1);
    sbtnPartNameExamples =
        new TQXSpeedButton(gbPartName, QStringLiteral("sbtnPartNameExamples"), QStringLiteral("范例"), QRect());
    namesTop->addWidget(sbtnPartNameExamples);
    names->addLayout(namesTop);
    lblPartNameHint = MakeCaptioned<QLabel>(gbPartName, QStringLiteral("lblPartNameHint"),
                                            QStringLiteral("每行一个声部名称，\n可直接修改："));
    names->addWidget(lblPartNameHint);
    memPartNameList = new QPlainTextEdit(gbPartName);
    memPartNameList->setObjectName(QStringLiteral("memPartNameList"));
    // Tab moves to the next control instead of entering a tab character into a part name.
    memPartNameList->setTabChangesFocus(true);
    memPartNameList->setFixedHeight(memPartNameList->fontMetrics().lineSpacing() * 7);
    names->addWidget(memPartNameList);
    left->addWidget(gbPartName);

    mnuPartNameExamples = new QMenu(this);
    mnuPartNameExamples->setObjectName(QStringLiteral("mnuPartNameExamples"));
    for (const TExample& e : cExamples)
    {
        // Only "|" separates names. A backslash followed by n is two plain characters here, so
        // such a name stays on one line of the edit and still counts as one part. The lambda
        // copies the list because it is local to the loop body.
        const QStringList list = QString::fromUtf8(e.Names).split(QLatin1Char('|'));
        QAction* action = mnuPartNameExamples->addAction(QString::fromUtf8(e.Caption));
        connect(action, &QAction::triggered, this, [this, list] {
            memPartNameList->setPlainText(list.join(QLatin1Char('\n')));
            DrawPreview();
        });
    }
    sbtnPartNameExamples->SetDropDownMenu(mnuPartNameExamples);

    btnGetParamsFromSelection =
        MakeButton(this, QStringLiteral("btnGetParamsFromSelection"), QStringLiteral("获取参数"));
    // A QPushButton in a dialog is auto-default unless told otherwise, and could then take Enter
    // in place of OK.
    btnGetParamsFromSelection->setAutoDefault(false);
    auto* getRow = new QHBoxLayout;
    getRow->addWidget(btnGetParamsFromSelection);
    getRow->addStretch(1);
    left->addLayout(getRow);
    left->addStretch(1);
    top->addLayout(left);

    auto* right = new QVBoxLayout;
    QGroupBox* preview = MakeGroup(this, QStringLiteral("gbPreview"), QStringLiteral("预览"), QRect());
    auto* previewLayout = new QVBoxLayout(preview);
    imgPreview_Brace =
        new TQXImageBox(preview, QStringLiteral("imgPreview_Brace"), QRect(0, 0, cPreviewWidth, cPreviewHeight));
    imgPreview_Brace->setFixedSize(cPreviewWidth, cPreviewHeight);
    previewLayout->addWidget(imgPreview_Brace);
    btnPreview = MakeButton(preview, QStringLiteral("btnPreview"), QStringLiteral("预览"));
    btnPreview->setAutoDefault(false);
    previewLayout->addWidget(btnPreview, 0, Qt::AlignRight);
    right->addWidget(preview);
    QGroupBox* tips = MakeTipsGroup(this, QStringLiteral("说明"), JoinLines(cTips, int(std::size(cTips))), &memTips);
    memTips->setFixedHeight(memTips->fontMetrics().lineSpacing() * 8);
    right->addWidget(tips);
    right->addStretch(1);
    top->addLayout(right);
    layout->addLayout(top);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    TZvk4HMICommon::AddOkCancelButtons(this, buttons, btnOK, btnCancel);
    layout->addLayout(buttons);

    // The connections come after all controls exist and have their start values. Made earlier, the
    // setValue(2) above would run PartsCountChanged and draw into a preview box not yet created.
    const auto redraw = [this] { DrawPreview(); };
    connect(sedPartsCount, &QSpinBox::valueChanged, this, &TFormReformatSystemLines::PartsCountChanged);
    // The maximum is read at the click, not when connecting, since it changes with each loaded
    // record.
    connect(sbtnMaxPartsCount, &QToolButton::clicked, this, [this] { sedPartsCount->setValue(FMaxPartsCount); });
    connect(rdgBraceStyle, &TQXRadioGroup::Clicked, this, redraw);
    // QCheckBox::clicked is emitted for the user's clicks and not for setChecked, so loading a
    // record does not redraw once per box. The same holds for textEdited and setText on the gap
    // edit below.
    for (QCheckBox* c : {cbProcessSelectionOverPage, cbHorzSpacingIsVeryNarrow, cbWithExtraLine, cbWithSolidLine})
        connect(c, &QCheckBox::clicked, this, redraw);
    connect(cbEnablePartName, &QCheckBox::clicked, this, [this] {
        EnablePartNameGroup();
        DrawPreview();
    });
    connect(ledBraccePosDelta, &QLineEdit::textEdited, this, redraw);
    connect(UpDownBracePos, &TQXUpDown::Changed, this, redraw);
    connect(memPartNameList, &QPlainTextEdit::textChanged, this, redraw);
    connect(btnPreview, &QPushButton::clicked, this, redraw);
    connect(btnGetParamsFromSelection, &QPushButton::clicked, this, &TFormReformatSystemLines::GetParamsFromSelection);
    EnablePartNameGroup();
}

void TFormReformatSystemLines::EnablePartNameGroup()
{
    const bool bOn = cbEnablePartName->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(lblPartNameHint), static_cast<QWidget*>(memPartNameList),
                       static_cast<QWidget*>(sbtnPartNameExamples)})
        w->setEnabled(bOn);
}

// Runs on any signalled change of the count, whether typed, stepped or set by the maximum button.
// A count beyond a limit is reported and then replaced by that limit: with six lines selected, 9
// brings the message and becomes 6.
void TFormReformatSystemLines::PartsCountChanged()
{
    const int value = sedPartsCount->value();
    int limit = value;
    if (value < FMinPartsCount)
    {
        TZvk4DialogMessages::Show(QStringLiteral("指定的声部数量(%1)不能小于%2.").arg(value).arg(FMinPartsCount));
        limit = FMinPartsCount;
    }
    else if (value > FMaxPartsCount)
    {
        TZvk4DialogMessages::Show(QStringLiteral("指定的声部数量(%1)超过了选区行数(%2).").arg(value).arg(FMaxPartsCount));
        limit = FMaxPartsCount;
    }
    if (limit != value)
    {
        // Signals are blocked for the correction, as valueChanged would otherwise enter this
        // method again from within itself. The single redraw below already uses the corrected
        // count.
        const QSignalBlocker block(sedPartsCount);
        sedPartsCount->setValue(limit);
    }
    DrawPreview();
}

void TFormReformatSystemLines::SetHMIFromInfo(const TrecFormInfo_ReformatSystemLines& AInfo)
{
    const TrecZvk6SystemLineLayoutParams& v = AInfo.Value;
    lblNonEmptyLineCount->setText(QStringLiteral("目前,选区内共有%1行(段)").arg(AInfo.NonEmptyParagraphCountOfSelection));
    // The spin edit's arrows obey this at once, through its reference to the member.
    FMaxPartsCount = AInfo.NonEmptyParagraphCountOfSelection;
    {
        // Blocked so that loading neither raises the limit messages nor redraws while the later
        // controls still hold old values.
        const QSignalBlocker block(sedPartsCount);
        sedPartsCount->setValue(v.TotalPartsCount);
    }
    cbEnablePartName->setChecked(v.bWithPartNames);
    {
        // The pair is listed before the lone carriage return, so a Windows line break becomes one
        // newline. In the other order it would become two and insert an empty part name.
        static const QRegularExpression cLineBreak(QStringLiteral("\r\n|\r"));
        const QSignalBlocker block(memPartNameList);
        memPartNameList->setPlainText(QString(v.PartNames).replace(cLineBreak, QStringLiteral("\n")));
    }
    rdgBraceStyle->SetItemIndex(ItemFromStyle(v.BraceStyle));
    cbWithExtraLine->setChecked(v.GetbWithExtraLine());
    cbWithSolidLine->setChecked(v.bWithSolidLine);
    cbProcessSelectionOverPage->setChecked(AInfo.bProcessSelectionOverPage);
    cbHorzSpacingIsVeryNarrow->setChecked(AInfo.bHorzSpacingIsVeryNarrow);
    // No redraw may happen before this line. DrawPreview reads the gap edit and stores it in the
    // options, so an early one would write the edit's old text over the very value loaded here;
    // the signal blockers above keep that from happening.
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledBraccePosDelta, ApplicationOptions_Current().System.BracePosX_DeltaCoef, 1);
    EnablePartNameGroup();
    DrawPreview();
}

// Fills only the fields that have a control; NonEmptyParagraphCountOfSelection keeps what the
// caller put there. The method is const for the form, yet it changes the shared application
// options at its end.
void TFormReformatSystemLines::GetInfoFromHMI(TrecFormInfo_ReformatSystemLines& AInfo) const
{
    TrecZvk6SystemLineLayoutParams& v = AInfo.Value;
    v.TotalPartsCount = sedPartsCount->value();
    v.bWithPartNames = cbEnablePartName->isChecked();
    // An empty edit gives a list with one empty string, not an empty list, because split keeps
    // empty parts. Blank lines are kept as well, so a name's line number remains its part index.
    v.SetPartNamesFromStrings(memPartNameList->toPlainText().split(QLatin1Char('\n')));
    v.BraceStyle = StyleFromItem(rdgBraceStyle->ItemIndex());
    v.ExtraLinePartsCount = cbWithExtraLine->isChecked() ? 1 : 0;
    v.bWithSolidLine = cbWithSolidLine->isChecked();
    AInfo.bProcessSelectionOverPage = cbProcessSelectionOverPage->isChecked();
    AInfo.bHorzSpacingIsVeryNarrow = cbHorzSpacingIsVeryNarrow->isChecked();
    ApplicationOptions_Current().System.BracePosX_DeltaCoef =
        TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledBraccePosDelta, 0.0f);
}

void TFormReformatSystemLines::GetParamsFromSelection()
{
    IZvk4DialogHost* host = IZvk4DialogHost::Current();
    TrecZvk6SystemLineLayoutParams params;
    int count = 0;
    // Without a host or a readable system the method leaves before touching a control, so the
    // user's entries survive.
    if (!host || !host->GetSystemLineInfoFromSelection(params, count))
        return;
    // A new record and not the current entries: both check boxes outside Value, page crossing and
    // narrow spacing, are therefore cleared by the fill.
    TrecFormInfo_ReformatSystemLines info;
    info.NonEmptyParagraphCountOfSelection = count;
    info.Value = params;
    TZvk4HMICommon::FillQuietly(this, [&] { SetHMIFromInfo(info); });
}

// OK can arrive while the typed text is not yet the spin edit's value. interpretText emits
// valueChanged directly, so PartsCountChanged has corrected the count before the base class goes
// on: 9 typed with six lines selected is 6 by then.
void TFormReformatSystemLines::accept()
{
    // A count typed and not yet taken is checked first.
    sedPartsCount->interpretText();
    TZvk4ModalForm::accept();
}

void TFormReformatSystemLines::keyPressEvent(QKeyEvent* AEvent)
{
    const bool bEnter = AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter;
    // The focus test keeps Enter as a line break in the name edit, where each line is one name.
    // Combinations such as Ctrl+Enter go on to the base class, where the constructor switched on
    // SetOkByCtrlEnter.
    if (bEnter && AEvent->modifiers() == Qt::NoModifier && focusWidget() != memPartNameList)
    {
        AEvent->accept();
        accept();
        return;
    }
    TZvk4ModalForm::keyPressEvent(AEvent);
}

// Divides the picture into one horizontal band per part, sets the brace beside the bands and
// writes each name at the middle of its band. Lengths are converted from pixels first, so the
// layout is computed in millimetres.
void TFormReformatSystemLines::DrawPreview()
{
    TZvk4HMICommon::ClearImage(imgPreview_Brace);
    QImage& image = imgPreview_Brace->Picture();
    if (image.isNull())
        return;
    TrecFormInfo_ReformatSystemLines info;
    GetInfoFromHMI(info);
    const TrecZvk6SystemLineLayoutParams& v = info.Value;
    // The spin edit's range begins at 0, and a total of 0 would divide by zero in the band height.
    const int total = std::max(1, v.TotalPartsCount);
    const float imageW = TZvk4HMICommon::Pixel2mm(image.width());
    const float imageH = TZvk4HMICommon::Pixel2mm(image.height());
    // The brace area takes 90% of the height and top centres it. For a height of 100 and four
    // parts, H is 90, a band 22.5 and top 5. One extra part gives an offset of 22.5, so the brace
    // starts at 27.5, is 67.5 high and ends at 95.
    const float H = 0.9f * imageH;
    const float band = H / float(total);
    const int extra = v.GetbWithExtraLine() ? v.ExtraLinePartsCount : 0;
    const float offset = float(extra) * band;
    const float top = (imageH - H) / 2.0f;

    const TZvk4ProbeDest dest;
    TrecZvk4SymbolAttachBrace rec;
    rec.Initialize(H - offset, v.BraceStyle, abdRight, offset);
    rec.bAutoColor = false;
    rec.Color = cBlack;
    TZvk4SymbolAttachBrace brace(rec);
    brace.SetColor(cBlack);
    brace.Update(false);
    const TGPRectF bounds = brace.Bounds();
    // Nothing to draw, but the picture was already cleared, so the box must still be repainted or
    // the former brace would stay on screen.
    if (brace.ElementsCount() == 0 || bounds.IsEmptyArea())
    {
        imgPreview_Brace->update();
        return;
    }
    const bool bNames = v.bWithPartNames && v.HasPartName();
    // Names need the space to the left, so the brace then starts at 65% of the width; otherwise it
    // is centred by its own width.
    const float left = bNames ? 0.65f * imageW : (imageW - bounds.Width) / 2.0f;
    // The bounds need not begin at the symbol's origin. Subtracting their corner puts the visible
    // edge, not the origin, at left: with bounds.X at -3 and left at 39 the position is 42.
    brace.SetPos(TGPPointF(left - bounds.X, top + offset - bounds.Y));

    IGPGraphics g(&image, float(image.logicalDpiX()), float(image.logicalDpiY()));
    PrepareGraphicsForPageDrawing(g, 1.0f);
    DrawSymbol_GDIPlus(brace, g);
    PGPFont font;
    // Without the font the names are left out and the brace drawn above remains.
    if (bNames && FontUsage_GetFont(fuPartName, font) && font)
    {
        // Common right edge of the names, half a digit's width clear of the brace.
        const float right = left - rec.GetDigitSize().Width / 2.0f;
        for (int i = 0; i < total; ++i)
        {
            const QString name = v.GetPartNameFromPartIndex(i);
            // A part without a name keeps its band, so the names after it do not move up.
            if (name.isEmpty())
                continue;
            const TGPRectF box = TQXGDIPlusText::MeasureStringAtLT(&g, name, font, TGPPointF(0.0f, 0.0f));
            // Counted from top without the offset, as the extra part has a name too. With the
            // numbers above, the first name is centred at 16.25 and the fourth at 83.75.
            const float centreY = top + (float(i) + 0.5f) * band;
            // The box was measured at the origin but may begin beside it, so its X and Y are taken
            // off again. With right at 38, a width of 10 and X at 0.5, drawing at 27.5 makes the
            // text span 28 to 38.
            TQXGDIPlusText::DrawStringAtLT(&g, name, font,
                                           TGPPointF(right - box.Width - box.X, centreY - box.Height / 2.0f - box.Y),
                                           cBlack, false);
        }
    }
    imgPreview_Brace->update();
}

bool ExecuteReformatSystemLines(TrecFormInfo_ReformatSystemLines& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormReformatSystemLines>(AInfo, AParent);
}
