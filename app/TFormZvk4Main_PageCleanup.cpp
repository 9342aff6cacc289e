// The page mode's moves, copies and alignment of page symbols, a title block as a page symbol,
// and the document clean-ups of the standard mode's menu.

#include "app/TFormZvk4Main.h"

#include "abcscanner/ZvkABCCachedDics.h"
#include "dialogs/TZvk4FormEditTitleBlock.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCSectionPage.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4PagePos.h"
#include "foundation/TrecZvk4Selection.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4Symbol.h"
#include "symbols/TrecZvk4SymbolTitleBlock.h"

namespace
{

// Puts the question to OkCancelHook when one is set and to the message box otherwise, so the
// hook's answer can stand in for the user's. True lets the caller go on.
bool AskOkCancel(const QString& AText)
{
    const QString title = QStringLiteral("警告");
    return TQXMyUtilsWindows::OkCancelHook ? TQXMyUtilsWindows::OkCancelHook(AText, title)
                                           : TQXMyUtilsWindows::MyOkCancelBox(AText, title);
}

} // namespace

// --- page symbols ----------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_Drag_MovingPageSymbol_Highlight(const TrecZvk4PagePos& NewPagePos)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsPage(FEditMode))
        return false;
    TrecZvk4ABCTextReplaceItem item;
    // The model judges the move and fills the item in one call, so the item counts only after
    // true. The symbol is not moved here: its new place is written as a change of the text.
    if (!model->CanChangePageSymbolLocation(model->Highlight_GetPageSymbolIndex(), NewPagePos, item))
        return false;
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

// Like the move, but the model also returns a highlight, which is passed on with the text change.
bool TFormZvk4Main::Operation_Drag_DuplicatingPageSymbol_Highlight(const TrecZvk4PagePos& NewPagePos)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsPage(FEditMode))
        return false;
    TrecZvk4ABCTextReplaceItem item;
    TrecZvk4Highlight highlight;
    if (!model->CanDuplicatePageSymbol_Highlight(NewPagePos, item, highlight))
        return false;
    // The copy is highlighted.
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, &highlight, false);
}

// Changes only the X of the symbol's present location, so its page and height stay. The new place
// goes through Operation_Drag_MovingPageSymbol_Highlight, which also tests for the page mode.
bool TFormZvk4Main::Operation_ChangePageSymbolHorzPos_Highlight(TZvk4TextAlignType AlignType)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    const int index = model->Highlight_GetPageSymbolIndex();
    // A negative index leaves symbol null, so the page buffer is not asked for it and the command
    // ends below.
    TZvk4Symbol* symbol = index >= 0 ? model->PageBuffer_GetSymbol(index) : nullptr;
    if (!symbol)
        return false;
    TrecZvk4PagePos pos = model->PageBuffer_GetPageLocation(index);
    const TrecZvk4DocOptionsParam_Paper& paper = DocOptions_Current().Param_Paper;
    const float width = symbol->Bounds().Width;
    // X is the symbol's left edge, so its width enters the centred and right-hand cases. A symbol
    // 50 wide on paper 210 wide is centred at (210 - 50) / 2 = 80; with the layout's right edge at
    // 190 it goes to 140. Other alignment types are refused.
    switch (AlignType)
    {
    case matNear: pos.PosAtPage.X = paper.GetLayoutLeft(); break;
    // Centred on the whole paper, not on the area between the margins.
    case matCenter: pos.PosAtPage.X = (paper.Width - width) / 2.0f; break;
    case matFar: pos.PosAtPage.X = paper.GetLayoutRight() - width; break;
    default: return false;
    }
    return Operation_Drag_MovingPageSymbol_Highlight(pos);
}

// Fixes the place first, then lets the dialog supply the title's content. Cancelling, or choosing
// removal, adds nothing. The command is not tied to the page mode; the mode only decides whether a
// highlight is passed on at the end.
bool TFormZvk4Main::Operation_AddTitleBlockAsPageSymbol()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !FABCSynRichEdit)
        return false;
    // On the page in the middle of the view, at the left margin, 20 mm above the middle.
    const TrecZvk4PagePos centre = model->PageMode_GetPagePosOfScoreCenter();
    const TrecZvk4PagePos location = TrecZvk4PagePos::Create(
        centre.PageIndex, TGPPointF(DocOptions_Current().Param_Paper.MarginLeft, centre.PosAtPage.Y - 20.0f));
    TrecZvk4SectionItem_Page page;
    page.Header.InitializeToTitleBlock(location);
    page.TitleBlock.SetToDefault();
    TrecZvk4FormInfo_EditTitleBlock info;
    info.SetToDefault();
    bool bFontSizeAdjusted = false;
    if (!::ExecuteEditTitleBlock(info, bFontSizeAdjusted, true, -1, this) || info.EditType == setRemove)
        return false;
    page.TitleBlock.TitleBuffer = info.Value;

    // Built from the editor's text after the dialog has closed. The page item and the font items
    // are both computed against this one buffer, so their ranges refer to the same text and can be
    // applied together.
    const TZvk4ABCBuffer buffer(FABCSynRichEdit->GetLinesText());
    TrecZvk4ABCTextReplaceItem item;
    buffer.SectionPage_AddItem(page, item);
    TZvk4ABCTextReplaceItems items;
    ABC_TextReplaceItems_Add(items, item);
    // With no item to add, the command stops here, before the font update, so fonts are not
    // changed for a title block that was not added.
    if (ABC_TextReplaceItems_IsEmpty(items))
        return false;
    if (bFontSizeAdjusted)
    {
        TZvk4ABCTextReplaceItems fonts;
        buffer.SectionFonts_UpdateAllTitleBlockFonts(fonts);
        ABC_TextReplaceItems_AddItems(items, fonts);
    }
    // The new symbol is highlighted where a page symbol can be.
    const TrecZvk4Highlight highlight = model->GetNewHighlightForAddPageSymbol();
    return ApplyReplaceItems(items, nullptr, EditMode_IsPage(FEditMode) ? &highlight : nullptr, false);
}

// --- clean-ups ---------------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_MoveInto_OutOfPage()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode))
        return false;
    TZvk4ABCTextReplaceItems items;
    int count = 0;
    bool bDone = false;
    if (model->CanMoveAllSymbolOutOfPageToPageLeftTop(items, count))
        bDone = ApplyReplaceItems(items, nullptr, nullptr, false);
    // Shown whether or not the model found something to move, so a run without stray symbols
    // reports 0 and returns false.
    ShowMessage(QStringLiteral("发现并移入了%1个超出页面的符号.\r\n\r\n这些符号均被移到了相应页面的左上角.").arg(count));
    return bDone;
}

// The message goes by count and the result by the write, so a document with nothing to clean still
// gets an answer while the method returns false.
bool TFormZvk4Main::Operation_Cleanup_OutOfPage()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode))
        return false;
    TZvk4ABCTextReplaceItems items;
    int count = 0;
    bool bDone = false;
    if (model->CanCleanupOutOfPage_All(items, count))
        bDone = ApplyReplaceItems(items, nullptr, nullptr, false);
    ShowMessage(count != 0 ? QStringLiteral("发现并清理了%1个超出页面的符号.").arg(count)
                           : QStringLiteral("没有发现超出页面的符号."));
    return bDone;
}

// Not limited to the standard mode, unlike the two clean-ups above. The message takes the total
// first and the non-blank count second: 5 and 2 mean that the other 3 fragments were blank.
bool TFormZvk4Main::Operation_CleanupInvalidABCText_SectionVoice()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    TZvk4ABCTextReplaceItems items;
    int total = 0;
    int nonBlank = 0;
    bool bDone = false;
    if (model->CanCleanupInvalidABCText_SectionVoice(items, total, nonBlank))
        bDone = ApplyReplaceItems(items, nullptr, nullptr, false);
    ShowMessage(QStringLiteral("在VoiceSection当中，\r\n发现并清理了%1个无效ABC代码片段.\r\n其中非空片段数量是%2. (其余是空白)")
                    .arg(total)
                    .arg(nonBlank));
    return bDone;
}

// Edits the text directly instead of through ApplyReplaceItems, so the selection, the caches, the
// redraw and the undo item are all handled here. A step left out would not be made up for by a
// shared routine.
bool TFormZvk4Main::Operation_Cleanup_AllDocOptions()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !FABCSynRichEdit)
        return false;
    const QString text = QStringLiteral(
        "此操作把所有文档选项都恢复到缺省数值。\r\n  相当于应用缺省模板。\r\n\r\n文档选项，也就是“编辑”菜单当中的全部设置，\r\n"
        "包括：\r\n  页面大小、边距\r\n  音符字体、文本字体\r\n  水平定位、垂直定位\r\n  弧线参数、和弦参数\r\n"
        "  标题内部各元素的垂直位置\r\n……等等\r\n\r\n注意：标题内部各元素的垂直位置也被恢复缺省，\r\n"
        "  但文字不会受到影响。\r\n\r\n是否继续？");
    if (!AskOkCancel(text))
        return false;
    TZvk4ABCTextReplaceItems items;
    // With nothing to clear, the command ends before text, selection or caches are touched, even
    // though the user has agreed.
    if (!model->CanClearSections_AllDoctions(items))
        return false;
    // The items go in before the next deletion, because their ranges were computed on the text as
    // it was; removing a line first could shift them.
    FABCSynRichEdit->ReplaceText(items);
    // The title's stored line tops go too.
    FABCSynRichEdit->DeleteLine_TitleSectionLinePos();
    TrecZvk4Selection selection;
    selection.SetToDocStart();
    SetSelection(selection);
    // Fonts and sizes change with the options.
    ABC_CachedDics_ClearAll(true);
    FontUsage_SetAllToDefault();
    Redraw(false);
    // Comes after both text edits and the new selection, so no undo item is added here for a
    // half-finished clean-up.
    UndoRedo_AddItem();
    return true;
}

bool TFormZvk4Main::Operation_Cleanup_Section_Page()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode))
        return false;
    TrecZvk4ABCTextReplaceItem item;
    if (!model->CanClearSection_Page(item))
        return false;
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}
