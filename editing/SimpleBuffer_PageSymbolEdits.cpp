// Page-symbol edits: moves, copies, the highlight, symbols outside their page, and the
// whole-document page edits.

#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCSectionOptions.h"
#include "document/ZvkABCSectionPage.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "symbols/TZvk4Symbol.h"

TrecZvk4PagePos TZvk4SimpleBuffer::PageMode_GetPagePosOfScoreCenter() const
{
    const TGPPointF centre(ScoreArea.X + ScoreArea.Width / 2.0f, ScoreArea.Y + ScoreArea.Height / 2.0f);
    TrecZvk4PagePos pos = ViewPosToPagePos(centre);
    if (!Page_CheckIndex(pos.PageIndex))
    {
        const TrecZvk4References& refs = References_Current();
        pos = ViewPosToPagePos(TGPPointF(centre.X - refs.PageGapX, centre.Y - refs.PageGapY));
    }
    if (Page_CheckIndex(pos.PageIndex))
        return pos;
    const TrecZvk4DocOptionsParam_Paper& paper = DocOptions_Current().Param_Paper;
    return TrecZvk4PagePos::Create(0, TGPPointF(paper.Width / 2.0f, paper.Height / 2.0f));
}

// --- moves, copies and the highlight of page symbols ---------------------------------------------

bool TZvk4SimpleBuffer::PageSymbol_CentreIsOffPaper(const TGPRectF& ARectAtPage)
{
    const TrecZvk4DocOptionsParam_Paper& paper = DocOptions_Current().Param_Paper;
    const float x = ARectAtPage.X + ARectAtPage.Width / 2.0f;
    const float y = ARectAtPage.Y + ARectAtPage.Height / 2.0f;
    return x < 0.0f || x > paper.Width || y < 0.0f || y > paper.Height;
}

bool TZvk4SimpleBuffer::CanChangePageSymbolPos(int APageSymbolIndex, const TrecZvk4PagePos& NewPagePos,
                                               TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4SectiontItemWithParseInfo_Page* item = GetSectionItemPtr_Page_WithParseInfo(APageSymbolIndex);
    if (!item || item->ParseInfo.ABCTextRange.IsInvalidOrEmpty())
        return false;
    TrecZvk4SectionItem_Page copy = item->Value;
    copy.Header.Location = NewPagePos;
    TextReplaceItem.InitializeForReplace(item->ParseInfo.ABCTextRange, copy.ToABCText());
    return true;
}

bool TZvk4SimpleBuffer::CanDeletePageSymbol_Highlight(TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                      TrecZvk4Highlight& NewHighlight) const
{
    TextReplaceItem.SetToInvalid();
    NewHighlight.Clear();
    if (!Highlight_IsPage())
        return false;
    return CanDeletePageSymbol(Highlight_GetPageSymbolIndex(), TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanDuplicatePageSymbol(int APageSymbol_Source, const TrecZvk4PagePos& NewPagePos,
                                               TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4SectionItem_Page* item = GetSectionItemPtr_Page(APageSymbol_Source);
    if (!item || !FABCBuffer)
        return false;
    TrecZvk4SectionItem_Page copy = *item;
    copy.Header.Location = NewPagePos;
    FABCBuffer->SectionPage_AddItem(copy, TextReplaceItem);
    return !TextReplaceItem.IsInvalid();
}

bool TZvk4SimpleBuffer::CanDuplicatePageSymbol_Highlight(const TrecZvk4PagePos& NewPagePos,
                                                         TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                         TrecZvk4Highlight& NewHighlight) const
{
    NewHighlight.Clear();
    TextReplaceItem.SetToInvalid();
    const int source = Highlight_GetPageSymbolIndex();
    if (source < 0 || !CanDuplicatePageSymbol(source, NewPagePos, TextReplaceItem))
        return false;
    NewHighlight = GetNewHighlightForAddPageSymbol();
    return true;
}

TrecZvk4Highlight TZvk4SimpleBuffer::GetNewHighlightForAddPageSymbol() const
{
    TrecZvk4Highlight result;
    result.InitializeToPage(PageBuffer_GetNewPosForAddSymbol());
    return result;
}

bool TZvk4SimpleBuffer::CanToggleHighlight_PageSymbol(TrecZvk4Highlight& NewHighlight) const
{
    NewHighlight = Highlight_Get();
    if (Highlight_IsEmpty())
    {
        int page = InternalStatus.CurrPageIndexForPageMode;
        if (page < 0)
            page = GetPageIndexOfCaret();
        const QList<int> symbols = PageBuffer_GetAllPageSymbolsAtPage(page);
        if (symbols.isEmpty())
            return false;
        NewHighlight.InitializeToPage(symbols.first());
        return true;
    }
    if (!Highlight_IsPage())
        return false;
    const int current = Highlight_GetPageSymbolIndex();
    const QList<int> symbols = PageBuffer_GetAllPageSymbolsAtPage(PageBuffer_GetPageIndex(current));
    const qsizetype at = symbols.indexOf(current);
    if (at < 0)
        return false;
    NewHighlight.InitializeToPage(symbols.at((at + 1) % symbols.size()));
    return true;
}

bool TZvk4SimpleBuffer::CanInlineEditPageSymbol(int APageSymbolIndex, TZvk4InlineChangeAction Action,
                                                TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4SectionItem_Page* item = GetSectionItemPtr_Page(APageSymbolIndex);
    TZvk4Symbol* symbol = PageBuffer_GetSymbol(APageSymbolIndex);
    if (!item || !symbol)
        return false;
    constexpr float cSmall = 0.5f;
    constexpr float cLarge = 2.5f;
    TGPPointF delta;
    switch (Action)
    {
    case aticaMoveUp_Small: delta.Y = -cSmall; break;
    case aticaMoveUp_Large: delta.Y = -cLarge; break;
    case aticaMoveDown_Small: delta.Y = cSmall; break;
    case aticaMoveDown_Large: delta.Y = cLarge; break;
    case aticaMoveLeft_Small: delta.X = -cSmall; break;
    case aticaMoveLeft_Large: delta.X = -cLarge; break;
    case aticaMoveRight_Small: delta.X = cSmall; break;
    case aticaMoveRight_Large: delta.X = cLarge; break;
    default: break;
    }
    TrecZvk4PagePos moved = item->Header.Location;
    moved.PosAtPage = TGPPointF(moved.PosAtPage.X + delta.X, moved.PosAtPage.Y + delta.Y);
    // The bounds are relative to the symbol's position.
    const TGPRectF bounds = symbol->Bounds();
    const TGPPointF centre(moved.PosAtPage.X + bounds.X + bounds.Width / 2.0f,
                           moved.PosAtPage.Y + bounds.Y + bounds.Height / 2.0f);
    const TrecZvk4PagePos landing = ViewPosToPagePos(PagePosToViewPos(TrecZvk4PagePos::Create(moved.PageIndex, centre)));
    if (landing.PageIndex >= 0 && landing.PageIndex != moved.PageIndex)
        return false;
    return CanChangePageSymbolPos(APageSymbolIndex, moved, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanInlineEditPageSymbol_Highlight(TZvk4InlineChangeAction Action,
                                                          TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!Highlight_IsPage())
        return false;
    return CanInlineEditPageSymbol(Highlight_GetPageSymbolIndex(), Action, TextReplaceItem);
}

TrecZvk4PagePos TZvk4SimpleBuffer::GetNewPagePos_ForPageSymbol(const TRect& DeviceRect) const
{
    TrecZvk4PagePos result;
    result.SetToDefault();
    if (!ScorePanel)
        return result;
    const TrecZvk4PagePos corner = ViewPosToPagePos(ScorePanel->DevicePosToViewPos(TGPPoint(DeviceRect.Left, DeviceRect.Top)));
    const TGPPoint centreDevice((DeviceRect.Left + DeviceRect.Right) / 2, (DeviceRect.Top + DeviceRect.Bottom) / 2);
    const TrecZvk4PagePos centre = ViewPosToPagePos(ScorePanel->DevicePosToViewPos(centreDevice));
    if (centre.PageIndex < 0)
        return corner;
    const float halfWidth = ScorePanel->GetViewDistanceFromDeviceDistance(float(DeviceRect.Right - DeviceRect.Left)) / 2.0f;
    const float halfHeight = ScorePanel->GetViewDistanceFromDeviceDistance(float(DeviceRect.Bottom - DeviceRect.Top)) / 2.0f;
    return TrecZvk4PagePos::Create(centre.PageIndex,
                                   TGPPointF(centre.PosAtPage.X - halfWidth, centre.PosAtPage.Y - halfHeight));
}

// --- whole-document page edits -----------------------------------------------------------------

bool TZvk4SimpleBuffer::CanDeleteTitleBlock(TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!FABCBuffer)
        return false;
    TQXRange range = FABCBuffer->GetSectionABCTextRange(astTitle);
    if (range.IsInvalidOrEmpty())
        return false;
    // The section's line break goes with it, so the new text brings its own.
    const QString& text = FABCBuffer->GetABCText();
    if (range.StartIndex + range.Length < text.size() && text.at(range.StartIndex + range.Length) == QLatin1Char('\r'))
        ++range.Length;
    TextReplaceItem.InitializeForReplace(range, QStringLiteral(".Title\r"));
    return true;
}

bool TZvk4SimpleBuffer::CanConvertToSinglePage(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const int pages = GetPagesCount();
    if (pages < 2 || !FABCBuffer)
        return false;
    TrecZvk4ABCParseInfo_OptionItem paper;
    paper.Initialize_Paper();
    paper.Param_Paper = DocOptions_Current().Param_Paper;
    paper.Param_Paper.Height = float(pages) * paper.Param_Paper.Height;
    TrecZvk4ABCTextReplaceItem item;
    FABCBuffer->SectionOptions_EditItem(paper, item);
    ABC_TextReplaceItems_Add(TextReplaceItems, item);
    TZvk4ABCTextReplaceItems breaks;
    if (CanDeleteAllPageBreaks(breaks))
        ABC_TextReplaceItems_AddItems(TextReplaceItems, breaks);
    return true;
}

// --- symbols outside their page ----------------------------------------------------------------

bool TZvk4SimpleBuffer::_CanMoveAttachmentsSymbolToPageLeftTop(int AAttachIndex,
                                                              TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!Attach_IsAttachments(AAttachIndex))
        return false;
    const TrecZvk4RectAtPage bounds = Attach_GetSymbolBounds_RectAtPage(AAttachIndex);
    if (bounds.PageIndex < 0 || !PageSymbol_CentreIsOffPaper(bounds.Rect))
        return false;
    const float cx = bounds.Rect.X + bounds.Rect.Width / 2.0f;
    const float cy = bounds.Rect.Y + bounds.Rect.Height / 2.0f;
    return Attachments_CanChangeOffsetCoef(AAttachIndex, TGPPointF(WorldToCoef_X(-cx) + 0.1f, WorldToCoef_Y(-cy) + 0.1f),
                                           TextReplaceItem);
}

bool TZvk4SimpleBuffer::_CanMovePageSymbolToPageLeftTop_ForOutOfPage(int APageSymbolIndex,
                                                                    TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    TZvk4Symbol* symbol = PageBuffer_GetSymbol(APageSymbolIndex);
    const int page = PageBuffer_GetPageIndex(APageSymbolIndex);
    if (!symbol || page < 0)
        return false;
    const TGPRectF bounds = symbol->BoundsWithPos();
    if (!PageSymbol_CentreIsOffPaper(bounds))
        return false;
    // Bounds are relative to the position: the top-left corner lands 1 mm in from the paper's.
    const TGPRectF relative = symbol->Bounds();
    const TGPPointF pos(1.0f - relative.X, 1.0f - relative.Y);
    return CanChangePageSymbolPos(APageSymbolIndex, TrecZvk4PagePos::Create(page, pos), TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanMoveAllAttachmentsSymbolOutOfPageToPageLeftTop(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                                         int& Count) const
{
    TextReplaceItems.clear();
    Count = 0;
    for (int i = 0; i < Attach_GetCount(); ++i)
    {
        TrecZvk4ABCTextReplaceItem item;
        if (!_CanMoveAttachmentsSymbolToPageLeftTop(i, item))
            continue;
        ABC_TextReplaceItems_Add(TextReplaceItems, item);
        ++Count;
    }
    return Count > 0;
}

bool TZvk4SimpleBuffer::CanMoveAllPageSymbolOutOfPageToPageLeftTop(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                                  int& Count) const
{
    TextReplaceItems.clear();
    Count = 0;
    for (int i = 0; i < PageBuffer_GetCount(); ++i)
    {
        TrecZvk4ABCTextReplaceItem item;
        if (!_CanMovePageSymbolToPageLeftTop_ForOutOfPage(i, item))
            continue;
        ABC_TextReplaceItems_Add(TextReplaceItems, item);
        ++Count;
    }
    return Count > 0;
}

bool TZvk4SimpleBuffer::CanMoveAllSymbolOutOfPageToPageLeftTop(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                              int& Count) const
{
    TZvk4ABCTextReplaceItems pageItems;
    int pageCount = 0;
    CanMoveAllAttachmentsSymbolOutOfPageToPageLeftTop(TextReplaceItems, Count);
    CanMoveAllPageSymbolOutOfPageToPageLeftTop(pageItems, pageCount);
    ABC_TextReplaceItems_AddItems(TextReplaceItems, pageItems);
    Count += pageCount;
    return Count > 0;
}

bool TZvk4SimpleBuffer::CanCleanupOutOfPage_Attachments(TZvk4ABCTextReplaceItems& TextReplaceItems, int& Count) const
{
    TextReplaceItems.clear();
    Count = 0;
    for (int i = 0; i < Attach_GetCount(); ++i)
    {
        const TrecZvk4RectAtPage bounds = Attach_GetSymbolBounds_RectAtPage(i);
        if (bounds.PageIndex < 0 || !PageSymbol_CentreIsOffPaper(bounds.Rect))
            continue;
        TZvk4ABCTextReplaceItems items;
        if (!CanDeleteAttachSymbol(i, items))
            continue;
        ABC_TextReplaceItems_AddItems(TextReplaceItems, items);
        ++Count;
    }
    return Count > 0;
}

bool TZvk4SimpleBuffer::CanCleanupOutOfPage_Page(TZvk4ABCTextReplaceItems& TextReplaceItems, int& Count) const
{
    TextReplaceItems.clear();
    Count = 0;
    for (int i = 0; i < PageBuffer_GetCount(); ++i)
    {
        TZvk4Symbol* symbol = PageBuffer_GetSymbol(i);
        if (!symbol || PageBuffer_GetPageIndex(i) < 0 || !PageSymbol_CentreIsOffPaper(symbol->BoundsWithPos()))
            continue;
        TrecZvk4ABCTextReplaceItem item;
        if (!CanDeletePageSymbol(i, item))
            continue;
        ABC_TextReplaceItems_Add(TextReplaceItems, item);
        ++Count;
    }
    return Count > 0;
}

bool TZvk4SimpleBuffer::CanCleanupOutOfPage_All(TZvk4ABCTextReplaceItems& TextReplaceItems, int& Count) const
{
    TZvk4ABCTextReplaceItems pageItems;
    int pageCount = 0;
    CanCleanupOutOfPage_Attachments(TextReplaceItems, Count);
    CanCleanupOutOfPage_Page(pageItems, pageCount);
    ABC_TextReplaceItems_AddItems(TextReplaceItems, pageItems);
    Count += pageCount;
    return Count > 0;
}
