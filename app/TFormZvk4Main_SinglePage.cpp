// One page as tall as the score: the menu's conversion, and the one made for playing, which is
// taken back when the play window closes.

#include "app/TFormZvk4Main.h"

#include "document/TQXABCSynRichEdit.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4DocOptionsParam_Paper.h"
#include "foundation/TrecZvk4References.h"
#include "model/TZvk4SimpleBuffer.h"

#include <utility>

namespace
{

// Millimetres without a trailing ".0".
QString Millimetres(float AValue)
{
    return QString::number(double(AValue), 'g', 6);
}

} // namespace

bool TFormZvk4Main::Operation_ConvertToSinglePage(bool bAddUndoItem, bool bShowMessage)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !FABCSynRichEdit)
        return false;
    const int pages = model->GetPagesCount();
    if (pages <= 1)
    {
        if (bShowMessage)
            ShowMessage(QStringLiteral("转换成单页，操作失败：已经是单页。"));
        return false;
    }
    // The paper of all pages must be one the document can keep: refused before any edit, and
    // told whatever bShowMessage says.
    const float tallest = float(pages) * DocOptions_Current().Param_Paper.Height;
    if (tallest > TrecZvk4DocOptionsParam_Paper::cMaxSide)
    {
        ShowMessage(QStringLiteral("转换成单页，操作失败：%1页合成一页，纸张高度将是%2毫米，超过了纸张边长的上限%3毫米。")
                        .arg(pages)
                        .arg(Millimetres(tallest), Millimetres(TrecZvk4DocOptionsParam_Paper::cMaxSide)));
        return false;
    }
    TZvk4ABCTextReplaceItems items;
    if (!model->CanConvertToSinglePage(items))
        return false;
    ApplyReplaceItems(items, nullptr, nullptr, false, false);

    // The page shrinks to its content.
    model = GetSimpleBuffer();
    if (!model)
        return false;
    const TGPRectF last = model->Line_GetLineRect(model->Line_GetCount() - 1);
    TrecZvk4DocOptionsParam_Paper paper = DocOptions_Current().Param_Paper;
    paper.Height = last.Y + last.Height + CoefToWorld_Y(10.0f) + paper.MarginBottom;
    _Operation_SetupPaper(paper, false, false);

    if (bAddUndoItem)
        UndoRedo_AddItem();
    if (bShowMessage)
        ShowMessage(QStringLiteral("转换成单页，操作成功。\r\n\r\n其实现原理是：增大纸张页面的高度，使其能够单页盛下所有乐谱。\r\n\r\n"
                                   "可以根据需要，将目前的单页文档改名另存。\r\n\r\n"
                                   "注：要想恢复多页，可以按Ctrl+Z撤销，还可以：编辑菜单->设置页面，将页面恢复到以前的大小(通常是A4)。"));
    return true;
}

bool TFormZvk4Main::SinglePage_Do(bool bShowMessage)
{
    TrecZvk4References& refs = References_Current();
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (refs.bSinglePageConverted || !model || !FABCSynRichEdit)
        return false;
    // The conversion changes no basic symbol: the returns keep their indices.
    const QString text = FABCSynRichEdit->GetLinesText();
    QList<int> returns;
    QStringList returnTexts;
    for (int p = 0; p < model->Paragraph_GetCount(); ++p)
    {
        if (!model->Paragraph_GetPageBreak(p))
            continue;
        const int basic = model->Paragraph_GetLastBasicIndex(p);
        const TQXRange range = model->GetABCTextRangeFromBasicSymbol(model->Basic_GetSymbol(basic));
        if (range.IsInvalidOrEmpty())
            continue;
        returns << basic;
        returnTexts << text.mid(range.StartIndex, range.Length);
    }
    const TrecZvk4DocOptionsParam_Paper paper = DocOptions_Current().Param_Paper;
    const bool bModified = FABCSynRichEdit->MyModified;
    if (!Operation_ConvertToSinglePage(false, bShowMessage))
        return false;
    refs.bSinglePageConverted = true;
    refs.InitPaper = paper;
    FSinglePage_PageBreakReturns = returns;
    FSinglePage_PageBreakTexts = returnTexts;
    FSinglePage_TextBefore = text;
    FSinglePage_bModifiedBefore = bModified;
    return true;
}

bool TFormZvk4Main::SinglePage_Undo(bool bShowMessage)
{
    TrecZvk4References& refs = References_Current();
    if (!refs.bSinglePageConverted)
        return false;
    refs.bSinglePageConverted = false;
    const QList<int> returns = std::exchange(FSinglePage_PageBreakReturns, {});
    const QStringList returnTexts = std::exchange(FSinglePage_PageBreakTexts, {});
    const QString before = std::exchange(FSinglePage_TextBefore, {});
    if (!FABCSynRichEdit)
        return false;
    _Operation_SetupPaper(refs.InitPaper, bShowMessage, false);
    // Each return that is still one gets its text back, page break and all.
    if (const TZvk4SimpleBuffer* model = GetSimpleBuffer())
    {
        TZvk4ABCTextReplaceItems items;
        for (qsizetype i = 0; i < returns.size() && i < returnTexts.size(); ++i)
        {
            const int basic = returns[i];
            if (model->Paragraph_GetLastBasicIndex(model->GetParagraphIndexFromBasicIndex(basic)) != basic)
                continue;
            const TQXRange range = model->GetABCTextRangeFromBasicSymbol(model->Basic_GetSymbol(basic));
            if (range.IsInvalidOrEmpty())
                continue;
            TrecZvk4ABCTextReplaceItem item;
            item.InitializeForReplace(range, returnTexts[i]);
            ABC_TextReplaceItems_Add(items, item);
        }
        if (!ABC_TextReplaceItems_IsEmpty(items))
            ApplyReplaceItems(items, nullptr, nullptr, false, false);
    }
    // The conversion took no undo step: back at its text, the document is as it was.
    if (FABCSynRichEdit->GetLinesText() == before)
        FABCSynRichEdit->MyUpdateModifiedStatus(FSinglePage_bModifiedBefore);
    else
        UndoRedo_AddItem();
    return true;
}
