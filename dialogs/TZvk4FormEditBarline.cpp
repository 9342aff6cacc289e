/*
 * One table of styles and dot counts drives the barline dialog: a row's position in it is also the
 * radio item's index. The captions come from its rows, a record is matched to a row to tick a
 * button, and the ticked row is written back into a record. The preview reads the button through
 * the same function as the final read-back, so the picture shown and the record returned come from
 * one mapping.
 */
#include "dialogs/TZvk4FormEditBarline.h"

#include "symbols/TZvk4SymbolAttachExtend.h"
#include "symbols/TZvk4SymbolBarline.h"
#include "symbols/TrecZvk4SymbolAttachExtend.h"
#include "symbols/ZvkMultiDotsRepeatGlyphs.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>
#include <memory>

namespace
{

// The buttons in the order the dialog lists them: the eight styles, then the repeat signs of
// three to six dots, start signs first.
struct TBarlineChoice
{
    // UTF-8 bytes, turned into a QString when the caption list is built.
    const char* Caption;
    TZvk4BarlineStyle Style;
    // Also what tells rows of one style apart: blsRepeatStart stands here with 0, 3, 4, 5 and 6
    // dots.
    int DotsCount; // 0: no multi-dot repeat
};

// Moving a row moves its button and changes the index that callers get or pass. The pair of style
// and dot count must stay unique, because the lookup stops at the first match.
const TBarlineChoice cChoices[] = {
    {"普通", blsNormal, 0},              {"反复-开始", blsRepeatStart, 0},    {"反复-结束", blsRepeatEnd, 0},
    {"终止", blsFinal, 0},               {"双细线", blsDouble, 0},            {"虚线", blsDashed, 0},
    {"反复-双向", blsRepeatBoth, 0},     {"不可见", blsInvisible, 0},         {"3点反复-起始", blsRepeatStart, 3},
    {"4点反复-起始", blsRepeatStart, 4}, {"5点反复-起始", blsRepeatStart, 5}, {"6点反复-起始", blsRepeatStart, 6},
    {"3点反复-结束", blsRepeatEnd, 3},   {"4点反复-结束", blsRepeatEnd, 4},   {"5点反复-结束", blsRepeatEnd, 5},
    {"6点反复-结束", blsRepeatEnd, 6},
};

} // namespace

QStringList EditBarline_Choices()
{
    QStringList captions;
    for (const TBarlineChoice& choice : cChoices)
        captions << QString::fromUtf8(choice.Caption);
    return captions;
}

// With the multi-dot flag on, the dot count and side decide and Value.BarlineStyle is ignored;
// otherwise just the rows with 0 dots can match. A start sign of 4 dots gives 9. A record that
// fits no row gives 0, the normal barline.
int EditBarline_ChoiceOf(const TrecZvk4FormInfo_EditBarline& AInfo)
{
    for (int i = 0; i < int(std::size(cChoices)); ++i)
    {
        const TBarlineChoice& choice = cChoices[i];
        if (AInfo.MultiDotsRepeat_Enable
                ? choice.DotsCount == AInfo.MultiDotsRepeat_DotsCount
                      && choice.Style == (AInfo.MultiDotsRepeat_bStart ? blsRepeatStart : blsRepeatEnd)
                : choice.DotsCount == 0 && choice.Style == AInfo.Value.BarlineStyle)
            return i;
    }
    return 0;
}

// An index outside the table leaves the record untouched. Index 13 gives blsRepeatEnd, flag on,
// not a start, 4 dots; index 1 gives blsRepeatStart with the flag off, bStart false and 0 dots, so
// old multi-dot values do not linger.
bool EditBarline_ReadChoice(int AChoice, TrecZvk4FormInfo_EditBarline& AInfo)
{
    if (AChoice < 0 || AChoice >= int(std::size(cChoices)))
        return false;
    const TBarlineChoice& choice = cChoices[AChoice];
    AInfo.Value.BarlineStyle = choice.Style;
    AInfo.MultiDotsRepeat_Enable = choice.DotsCount > 0;
    AInfo.MultiDotsRepeat_bStart = choice.DotsCount > 0 && choice.Style == blsRepeatStart;
    AInfo.MultiDotsRepeat_DotsCount = choice.DotsCount;
    return true;
}

TZvk4FormEditBarline::TZvk4FormEditBarline(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("编辑小节线"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    rgBarline = new TQXRadioGroup(this, QStringLiteral("rgBarline"), QString(), EditBarline_Choices(), 2, QRect());
    row->addWidget(rgBarline);
    imgPreview = new TQXImageBox(this, QStringLiteral("imgPreview"), QRect(0, 0, 120, 160));
    imgPreview->setFixedSize(120, 160);
    row->addWidget(imgPreview, 0, Qt::AlignTop);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    TZvk4HMICommon::AddOkCancelButtons(this, buttons, btnOK, btnCancel);
    layout->addLayout(buttons);
    // Gives DrawPreview a defined barline to start from even before a record has been loaded.
    FValue.SetToDefault();
    rgBarline->SetItemIndex(0);
    connect(rgBarline, &TQXRadioGroup::Clicked, this, [this] { DrawPreview(); });
}

void TZvk4FormEditBarline::SetHMIFromInfo(const TrecZvk4FormInfo_EditBarline& AInfo)
{
    FValue = AInfo.Value;
    rgBarline->SetItemIndex(EditBarline_ChoiceOf(AInfo));
}

// EditType is left as the caller set it. If no button is ticked, the style and multi-dot fields
// keep their old values too.
void TZvk4FormEditBarline::GetInfoFromHMI(TrecZvk4FormInfo_EditBarline& AInfo) const
{
    AInfo.Value.FangZi.SetToDefault();
    EditBarline_ReadChoice(rgBarline->ItemIndex(), AInfo);
}

void TZvk4FormEditBarline::DrawPreview()
{
    TrecZvk4FormInfo_EditBarline info;
    // Starts from the loaded barline, so its fields other than the style reach the preview as
    // well.
    info.Value = FValue;
    if (!EditBarline_ReadChoice(rgBarline->ItemIndex(), info))
        return;
    std::unique_ptr<TZvk4Symbol> symbol;
    if (info.MultiDotsRepeat_Enable)
    {
        const char16_t glyph = MultiDotsRepeatBarline_GetUnicode_FrombStartAndDotsCount(
            info.MultiDotsRepeat_bStart, info.MultiDotsRepeat_DotsCount);
        // Without a glyph for this side and dot count there is nothing to build, and the earlier
        // picture stays.
        if (glyph == 0)
            return;
        TrecZvk4SymbolAttachExtend rec;
        rec.Initialize(glyph, 1.0f, 1.0f, TZvk4AttachmentsOcupyTypes());
        symbol = std::make_unique<TZvk4SymbolAttachExtend>(rec);
    }
    else
        symbol = std::make_unique<TZvk4SymbolBarline>(info.Value);
    // The symbol is lent as a raw pointer; the unique_ptr frees it when this method ends.
    TZvk4HMICommon::DrawSymbolPreview(imgPreview, symbol.get(), true, false);
}

bool ExecuteEditBarline(TrecZvk4FormInfo_EditBarline& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditBarline>(AInfo, AParent);
}
