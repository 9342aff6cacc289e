/*
 * Turns a short typed code into brace groups over consecutive parts and lets the user edit that
 * code in a dialog with a live preview. The code string is the only grouping state; the list of
 * groups is parsed again from it for validation and for drawing. A code that passes Check is kept
 * in a file-level string, which takes precedence over the built-in proposal the next time the
 * dialog is filled. The text goes in through SetHMIFromInfo and comes out through GetInfoFromHMI,
 * which Check and DrawPreview also use to read the controls.
 */
#include "dialogs/TFormZvk5SetupGroupedBraces.h"

#include "foundation/TQXGDIPlusText.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "foundation/Zvk4Geometry.h"
#include "platform/IGPFont.h"
#include "platform/IGPGraphics.h"
#include "platform/IGPPen.h"
#include "symbols/TZvk4SymbolAttachBrace.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

constexpr int cPreviewWidth = 220;
constexpr int cPreviewHeight = 300;
constexpr TGPColor cBlack = 0xFF000000u;

// Shared by all openings of the dialog during the run. Check writes it after validation and
// GroupedBraces_ClearRememberedCode empties it; an empty value means that a proposal is shown
// instead.
QString gLastBracesInfo;

const char* const cTips[] = {
    "每个数字(1~9)表示一组的声部数量，从上往下依次分组。",
    "比如：312，表示前3个声部一组，接着1个声部一组，",
    "最后2个声部一组，每组各加一个直括号；",
    "数字后面加H，表示该组用花括号，比如：2H4；",
    "数字后面加E，表示该组不加连谱号，比如：32E4。",
    "",
    "各组的声部数量之和应等于当前高亮连谱号的声部数量。",
};

// AUpper has to be given in upper case, since only AChar is folded. The null QChar passed at the
// end of a code matches no letter.
bool IsLetter(QChar AChar, char AUpper)
{
    return AChar.toUpper() == QLatin1Char(AUpper);
}

} // namespace

// The part index advances for every digit, even when the group gets no brace. "2H1E3" gives parts
// 0-1 with a curly brace, then part 2 is consumed without an item, then parts 3-5 get a bracket,
// so the list has two items and leaves a gap between them.
QList<TZvk5GroupedBraceItem> TrecZvk5FormInfo_SetupGroupedBraces::GetGroupedBraceItemArray() const
{
    QList<TZvk5GroupedBraceItem> items;
    int first = 0;
    for (int i = 0; i < sBracesInfo.size(); ++i)
    {
        const QChar c = sBracesInfo.at(i);
        if (c < QLatin1Char('1') || c > QLatin1Char('9'))
            continue;
        const int count = c.unicode() - '0';
        const TQXRange range = TQXRange::Create(first, count);
        first += count;
        // Looks one character ahead for the suffix. A matched letter is consumed by the extra ++i;
        // at the end of the text the null character selects the plain bracket.
        const QChar next = i + 1 < sBracesInfo.size() ? sBracesInfo.at(i + 1) : QChar();
        if (IsLetter(next, 'E'))
            ++i;
        else if (IsLetter(next, 'H'))
        {
            items << TZvk5GroupedBraceItem{range, true};
            ++i;
        }
        else
            items << TZvk5GroupedBraceItem{range, false};
    }
    return items;
}

bool TrecZvk5FormInfo_SetupGroupedBraces::IsValid() const
{
    if (TotalPartCount < 1)
        return false;
    // Start indices only grow along the list, so testing the last item bounds the earlier ones
    // too. Groups marked "E" are not in the list: they shift later groups but are not tested
    // themselves, and a code made only of them fails because the list is empty.
    const QList<TZvk5GroupedBraceItem> items = GetGroupedBraceItemArray();
    return !items.isEmpty() && items.last().PartRange.GetEndIndex() < TotalPartCount;
}

QString GroupedBraces_ProposedCode(int APartCount)
{
    // Entry i belongs to i + 3 parts and its digits add up to that number: "213" at index 3 is for
    // 6 parts, "44219" at index 17 for 20. New entries must keep this order. Counts below 3 or
    // above 20 get an empty string.
    static const char* const cCodes[] = {"12",    "13",    "23",    "213",   "223",   "224",
                                         "234",   "1234",  "2234",  "2334",  "2344",  "2345",
                                         "12345", "34225", "34235", "34335", "34345", "44219"};
    const int index = APartCount - 3;
    return index >= 0 && index < int(std::size(cCodes)) ? QString::fromLatin1(cCodes[index]) : QString();
}

QString GroupedBraces_RememberedCode()
{
    return gLastBracesInfo;
}

void GroupedBraces_ClearRememberedCode()
{
    gLastBracesInfo.clear();
}

TFormZvk5SetupGroupedBraces::TFormZvk5SetupGroupedBraces(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("设置分组连谱号"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    ledInfo = new TQXLabeledEdit(this, QStringLiteral("ledInfo"), QStringLiteral("分组设置(比如：213，或者：2H1E3)"),
                                 QRect(), TQXLabeledEdit::lpAbove);
    // The edit's caption sits above it and is not a layout item of its own, so its height plus 3
    // pixels is reserved here; otherwise it would have no room at the top of the column.
    left->addSpacing(ledInfo->EditLabel()->sizeHint().height() + 3);
    left->addWidget(ledInfo);
    QStringList tips;
    for (const char* line : cTips)
        tips << QString::fromUtf8(line);
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("memTips"));
    memo->setReadOnly(true);
    memo->setPlainText(tips.join(QLatin1Char('\n')));
    // Wide enough for the last tip line to stay unwrapped, with 24 pixels spare. The index 6 is
    // tied to the order of cTips.
    memo->setMinimumWidth(memo->fontMetrics().horizontalAdvance(QString::fromUtf8(cTips[6])) + 24);
    memTips = memo;
    left->addWidget(memo, 1);
    top->addLayout(left, 1);

    QGroupBox* preview = MakeGroup(this, QStringLiteral("gbPreview"), QStringLiteral("预览"), QRect());
    auto* previewLayout = new QVBoxLayout(preview);
    imgPreview = new TQXImageBox(preview, QStringLiteral("imgPreview"), QRect(0, 0, cPreviewWidth, cPreviewHeight));
    imgPreview->setFixedSize(cPreviewWidth, cPreviewHeight);
    previewLayout->addWidget(imgPreview);
    btnPreview = MakeButton(preview, QStringLiteral("btnPreview"), QStringLiteral("预览"));
    // Keeps Enter from being taken by this button while the focus is on it or near it in the
    // dialog.
    btnPreview->setAutoDefault(false);
    previewLayout->addWidget(btnPreview, 0, Qt::AlignRight);
    top->addWidget(preview);
    layout->addLayout(top);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    TZvk4HMICommon::AddOkCancelButtons(this, buttons, btnOK, btnCancel);
    layout->addLayout(buttons);

    connect(ledInfo, &QLineEdit::textChanged, this, [this] { DrawPreview(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { DrawPreview(); });
}

void TFormZvk5SetupGroupedBraces::SetHMIFromInfo(const TrecZvk5FormInfo_SetupGroupedBraces& AInfo)
{
    // A proposal is only shown: a cancelled opening must not leave it for a brace of another count.
    ledInfo->setText(gLastBracesInfo.isEmpty() ? GroupedBraces_ProposedCode(AInfo.TotalPartCount) : gLastBracesInfo);
    FTotalPartCount = AInfo.TotalPartCount;
    // The setText above may already have redrawn through textChanged, but with the previous part
    // count, and it emits nothing when the text is unchanged. This call draws with the new count
    // in both cases.
    DrawPreview();
}

void TFormZvk5SetupGroupedBraces::GetInfoFromHMI(TrecZvk5FormInfo_SetupGroupedBraces& AInfo) const
{
    AInfo.sBracesInfo = ledInfo->text();
    AInfo.TotalPartCount = FTotalPartCount;
}

bool TFormZvk5SetupGroupedBraces::Check()
{
    TrecZvk5FormInfo_SetupGroupedBraces info;
    GetInfoFromHMI(info);
    if (!info.IsValid())
    {
        TZvk4DialogMessages::Show(QStringLiteral("数据填写有误！"));
        return false;
    }
    // Reached only by a valid code, so a rejected one leaves the earlier remembered code in place.
    // The part count is not stored with it, so the code is shown again for a brace of any size.
    gLastBracesInfo = info.sBracesInfo;
    return true;
}

void TFormZvk5SetupGroupedBraces::DrawPreview()
{
    TZvk4HMICommon::ClearImage(imgPreview);
    QImage& image = imgPreview->Picture();
    // Besides the missing image, this stops a zero part count from reaching the division that
    // gives the height per part.
    if (image.isNull() || FTotalPartCount <= 0)
    {
        imgPreview->update();
        return;
    }
    TrecZvk5FormInfo_SetupGroupedBraces info;
    GetInfoFromHMI(info);
    const float imageW = TZvk4HMICommon::Pixel2mm(image.width());
    const float imageH = TZvk4HMICommon::Pixel2mm(image.height());
    // Vertical layout in millimetres: b is the pitch per part, c the height used for a label, g
    // the gap below a group. For an image 100 mm high and 5 parts, H = 90, b = 18, c = 14.4, g =
    // 1.8 and top = 5.
    const float H = 0.9f * imageH;
    const float b = H / float(FTotalPartCount);
    const float c = 0.8f * b;
    const float g = (b - c) / 2.0f;
    const float top = (imageH - H) / 2.0f;
    const float x = 0.3f * imageW;

    const TZvk4ProbeDest dest;
    IGPGraphics graphics(&image, float(image.logicalDpiX()), float(image.logicalDpiY()));
    PrepareGraphicsForPageDrawing(graphics, 1.0f);
    // The code is drawn without asking IsValid, so the picture follows the text while it is still
    // being typed.
    for (const TZvk5GroupedBraceItem& item : info.GetGroupedBraceItemArray())
    {
        TrecZvk4SymbolAttachBrace rec;
        // The gap is taken off once per group, not per part: with b = 18 and g = 1.8 a group of 3
        // parts is 52.2 high, and one starting at part 2 begins at 36 + top.
        rec.Initialize(float(item.PartRange.Length) * b - g, item.bIsHuaKuoHao ? absHuaKuoHao : absZhiKuoHao,
                       abdRight, 0.0f);
        rec.bAutoColor = false;
        rec.Color = cBlack;
        TZvk4SymbolAttachBrace brace(rec);
        brace.SetColor(cBlack);
        brace.SetPos(TGPPointF(x, float(item.PartRange.StartIndex) * b + top));
        brace.Update(false);
        DrawSymbol_GDIPlus(brace, graphics);
    }
    // This bracket is never drawn; it only supplies the offset of its thick line, so that the long
    // line joining all parts runs at that same x. Ending at top + H - g matches the bottom of a
    // group that ends with the last part.
    TrecZvk4SymbolAttachBrace bracket;
    bracket.Initialize(H, absZhiKuoHao, abdRight, 0.0f);
    const float lineX = x + bracket.GetThickLineOffsetX();
    graphics.DrawLine(*IGPPen::Create(cBlack, 0.0f), TGPPointF(lineX, top), TGPPointF(lineX, top + H - g));

    PGPFont base;
    if (FontUsage_GetFont(fuDefault, base) && base)
    {
        const float height = std::min(0.05f * H, c);
        const TGPRectF probe = TQXGDIPlusText::MeasureStringAtLT(&graphics, QStringLiteral("#1"), base, TGPPointF());
        // Scales the font by the ratio of wanted to measured height: a base size of 12 measuring 4
        // becomes 9 when 3 is wanted. A zero measurement yields a null font, and the loop
        // condition then skips the labels.
        const PGPFont font = probe.Height > 0.0f ? IGPFont::Create(base->GetFamily(), base->GetSize() * height / probe.Height,
                                                                   base->GetStyle(), base->GetUnit())
                                                 : PGPFont();
        for (int p = 0; font && p < FTotalPartCount; ++p)
        {
            const QString label = QStringLiteral("#%1").arg(p + 1);
            const TGPRectF box = TQXGDIPlusText::MeasureStringAtLT(&graphics, label, font, TGPPointF());
            const float centreY = top + (float(p) + 0.5f) * b;
            // The measured box may start away from the origin, so its X and Y are subtracted to
            // put the text itself at 60% of the width and centred on the part's row.
            TQXGDIPlusText::DrawStringAtLT(&graphics, label, font,
                                           TGPPointF(0.6f * imageW - box.X, centreY - box.Height / 2.0f - box.Y),
                                           cBlack, false);
        }
    }
    imgPreview->update();
}

bool ExecuteSetupGroupedBraces(TrecZvk5FormInfo_SetupGroupedBraces& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormZvk5SetupGroupedBraces>(AInfo, AParent);
}
