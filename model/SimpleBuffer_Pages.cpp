/*
 * Relates pages to the lines, paragraphs and symbols on them, looks after the symbols placed
 * directly on pages, counts the document's contents and sets the side allowance for recording.
 * Page lookups meet at the line: PageRangeArray gives each page a range of lines, and basic,
 * attach and measure indices are turned into a line first. A page symbol instead takes its page
 * from the section item in the ABC buffer that its text info points to. The answers therefore
 * depend on the page layout and the parsed text being up to date. Failed index lookups give -1.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "model/SimpleBuffer_Internal.h"
#include "symbols/TZvk4SymbolTitleBlock.h"

#include <algorithm>

// --- pages -------------------------------------------------------------------------------------

int TZvk4SimpleBuffer::GetPagesCount() const
{
    // With no page ranges the count is still 1, although Page_GetLineIndexRange(0) is invalid
    // then, so a loop over the pages must allow for a page without lines.
    return PageRangeArray.isEmpty() ? 1 : int(PageRangeArray.size());
}

// Testing the two ends is enough because the indices between them are consecutive. An empty range
// fails.
bool TZvk4SimpleBuffer::Page_CheckIndex(const TQXRange& APageIndexRange) const
{
    return APageIndexRange.IsNonEmpty() && Page_CheckIndex(APageIndexRange.StartIndex) &&
           Page_CheckIndex(APageIndexRange.GetEndIndex());
}

TQXRange TZvk4SimpleBuffer::Page_GetLineIndexRange(int APageIndex) const
{
    if (APageIndex < 0 || APageIndex >= PageRangeArray.size())
        return TQXRange::Invalid();
    return PageRangeArray[APageIndex];
}

TQXRange TZvk4SimpleBuffer::Page_GetParagraphIndexRange(int APageIndex, bool bFullParagraph) const
{
    const TQXRange Lines = Page_GetLineIndexRange(APageIndex);
    if (Lines.IsInvalidOrEmpty())
        return TQXRange::Invalid();
    int p1 = GetParagraphIndexFromLineIndex(Lines.StartIndex);
    int p2 = GetParagraphIndexFromLineIndex(Lines.GetEndIndex());
    // The second test also catches a last line without a paragraph, since -1 is below any valid
    // p1.
    if (p1 < 0 || p2 < p1)
        return TQXRange::Invalid();
    // Both steps can hit the same paragraph. If paragraph 3 covers the page and runs over both
    // edges, p1 becomes 4 and p2 becomes 2, and the count of -1 is raised to 0 below.
    if (bFullParagraph)
    {
        if (Paragraph_GetFirstLineIndex(p1) < Lines.StartIndex)
            ++p1;
        if (Paragraph_GetLastLineIndex(p2) > Lines.GetEndIndex())
            --p2;
    }
    // May come out empty: one paragraph covers the page and goes on.
    return TQXRange(p1, std::max(p2 - p1 + 1, 0));
}

int TZvk4SimpleBuffer::Page_GetLastParagraph(int APageIndex, bool bFullParagraph) const
{
    const TQXRange R = Page_GetParagraphIndexRange(APageIndex, bFullParagraph);
    // An empty range has no last paragraph, so a page filled by one unfinished paragraph gives -1
    // just as an invalid page does.
    return R.IsNonEmpty() ? R.GetEndIndex() : -1;
}

TQXRange TZvk4SimpleBuffer::GetBasicIndexRangeFromPageIndex(int APageIndex) const
{
    const TQXRange Lines = Page_GetLineIndexRange(APageIndex);
    // Page ranges and line infos are separate arrays, so the page's last line is checked before
    // either line is used as an index.
    if (Lines.IsInvalidOrEmpty() || Lines.GetEndIndex() >= LineInfoArray.size())
        return TQXRange::Invalid();
    const TQXRange a = LineInfoArray[Lines.StartIndex].BasicIndexRange;
    const TQXRange b = LineInfoArray[Lines.GetEndIndex()].BasicIndexRange;
    if (a.IsInvalidOrEmpty() || b.IsInvalidOrEmpty())
        return TQXRange::Invalid();
    // Only the first and last lines are read; the lines between are taken to hold the basic
    // indices in between.
    return TQXRange::Create2(a.StartIndex, b.GetEndIndex());
}

int TZvk4SimpleBuffer::GetPageIndexFromLineIndex(int ALineIndex) const
{
    if (ALineIndex < 0)
        return -1;
    return FindRangeHolding(PageRangeArray, ALineIndex);
}

int TZvk4SimpleBuffer::GetPageIndexFromBasicIndex(int ABasicIndex) const
{
    return GetPageIndexFromLineIndex(Basic_GetLineIndex(ABasicIndex));
}

int TZvk4SimpleBuffer::GetPageIndexFromMeasureIndex(int AMeasureIndex) const
{
    return GetPageIndexFromLineIndex(Measure_GetLineIndex(AMeasureIndex));
}

int TZvk4SimpleBuffer::GetPageIndexFromAttachIndex(int AAttachIndex) const
{
    // An attached symbol has no page of its own here: it belongs to the page of the basic symbol
    // it hangs on.
    return Attach_CheckIndex(AAttachIndex) ? GetPageIndexFromBasicIndex(Attach_GetBasicIndex(AAttachIndex)) : -1;
}

int TZvk4SimpleBuffer::GetPageIndexFromSymbol(const TZvk4Symbol* ASymbol) const
{
    if (!ASymbol)
        return -1;
    return GetPageIndexFromSymbolBufferIndex(ASymbol->CalcInfo.SymbolBufferIndex);
}

int TZvk4SimpleBuffer::GetPageIndexFromSymbolBufferIndex(const TrecZvk4SymbolBufferIndex& ASymbolBufferIndex) const
{
    if (ASymbolBufferIndex.BufferInex < 0)
        return -1;
    // The same number means a different symbol in each buffer, so the buffer type picks the
    // lookup. Other types fall through to -1.
    switch (ASymbolBufferIndex.BufferType)
    {
    case sbtBasic: return GetPageIndexFromBasicIndex(ASymbolBufferIndex.BufferInex);
    case sbtAttach: return GetPageIndexFromAttachIndex(ASymbolBufferIndex.BufferInex);
    case sbtPage: return GetPageIndexFromPageSymbolIndex(ASymbolBufferIndex.BufferInex);
    }
    return -1;
}

bool TZvk4SimpleBuffer::IsSamePage(int ALineIndex1, int ALineIndex2) const
{
    const int Count = int(LineInfoArray.size());
    // Without this check two negative indices would both give page -1 and pass as being on the
    // same page.
    if (ALineIndex1 < 0 || ALineIndex1 >= Count || ALineIndex2 < 0 || ALineIndex2 >= Count)
        return false;
    return GetPageIndexFromLineIndex(ALineIndex1) == GetPageIndexFromLineIndex(ALineIndex2);
}

bool TZvk4SimpleBuffer::IsSamePage(const TQXRange& ALineRange) const
{
    if (ALineRange.IsInvalidOrEmpty())
        return false;
    // Comparing the ends is enough, as each page holds a run of consecutive lines.
    return IsSamePage(ALineRange.StartIndex, ALineRange.GetEndIndex());
}

TrecZvk4RectAtPage TZvk4SimpleBuffer::Page_GetSymbolBounds_RectAtPage(int AIndex) const
{
    TrecZvk4RectAtPage Result;
    Result.SetToInvalid();
    TZvk4Symbol* s = PageBuffer_GetSymbol(AIndex);
    const int Page = PageBuffer_GetPageIndex(AIndex);
    // The rectangle needs both the symbol and a page from its section item. The page is not
    // compared with the page count here.
    if (!s || Page < 0)
        return Result;
    Result.Initialize(Page, s->BoundsWithPos());
    return Result;
}

// --- page-symbol buffer ------------------------------------------------------------------------

int TZvk4SimpleBuffer::PageBuffer_AddItem(PZvk4Symbol AItem)
{
    // Null is refused so that nothing empty enters the buffer this way. An accepted pointer is
    // moved in, and the caller goes on with the returned index.
    if (!AItem)
        return -1;
    PageBuffer.push_back(std::move(AItem));
    return PageBuffer_GetLast();
}

TZvk4SymbolType TZvk4SimpleBuffer::PageBuffer_GetSymbolType(int AIndex) const
{
    const TZvk4Symbol* s = PageBuffer_GetSymbol(AIndex);
    return s ? s->GetSymbolType() : sbstNone;
}

// The link from a symbol on a page to its parsed text. The result points into the section's own
// list, so it must not be kept across changes to that list.
const TrecZvk4SectiontItemWithParseInfo_Page* TZvk4SimpleBuffer::GetSectionItemPtr_Page_WithParseInfo(
    int APageSymbolIndex) const
{
    const TZvk4Symbol* s = PageBuffer_GetSymbol(APageSymbolIndex);
    if (!FABCBuffer || !s || s->CalcInfo.SymbolABCTextInfo.aType != spwabtSectionPage)
        return nullptr;
    const int Item = s->CalcInfo.SymbolABCTextInfo.SectionPage_BufferIndex();
    const auto& Items = FABCBuffer->Section_Page.Buffer;
    // The index is stored in the symbol, apart from the list, so it is checked against the list's
    // present size.
    return Item >= 0 && Item < Items.size() ? &Items[Item] : nullptr;
}

const TrecZvk4SectionItem_Page* TZvk4SimpleBuffer::GetSectionItemPtr_Page(int APageSymbolIndex) const
{
    const TrecZvk4SectiontItemWithParseInfo_Page* Item = GetSectionItemPtr_Page_WithParseInfo(APageSymbolIndex);
    return Item ? &Item->Value : nullptr;
}

int TZvk4SimpleBuffer::PageBuffer_GetPageIndex(int ABufferIndex) const
{
    const TrecZvk4SectionItem_Page* Item = GetSectionItemPtr_Page(ABufferIndex);
    return Item ? Item->Header.Location.PageIndex : -1;
}

// Falls back to a default location instead of reporting failure. To learn whether there is an item
// at all, test PageBuffer_GetPageIndex for -1.
TrecZvk4PagePos TZvk4SimpleBuffer::PageBuffer_GetPageLocation(int ABufferIndex) const
{
    const TrecZvk4SectionItem_Page* Item = GetSectionItemPtr_Page(ABufferIndex);
    if (Item)
        return Item->Header.Location;
    TrecZvk4PagePos Result;
    Result.SetToDefault();
    return Result;
}

QList<int> TZvk4SimpleBuffer::PageBuffer_GetAllPageSymbolsAtPage(int APageIndex) const
{
    QList<int> Result;
    if (!Page_CheckIndex(APageIndex))
        return Result;
    // A plain scan, so the result is in buffer order, and symbols without a section item are left
    // out because their page is -1.
    for (int i = 0; i < PageBuffer_GetCount(); ++i)
        if (PageBuffer_GetPageIndex(i) == APageIndex)
            Result.append(i);
    return Result;
}

namespace {

// The deletion widened to its whole lines when nothing but spaces shares them, so removing an
// item leaves no blank line behind.
TQXRange WholeLinesOfDeletion(const TZvk4ABCBuffer& ADoc, const TQXRange& ARange)
{
    const int First = ADoc.GetLineIndexFromPos(ARange.StartIndex);
    const int Last = ADoc.GetLineIndexFromPos(ARange.GetEndIndex());
    if (!ADoc.CheckLineIndex(First) || !ADoc.CheckLineIndex(Last))
        return ARange;
    const TQXRange Lines = ADoc.GetABCTextRangeFromLineRange(TQXRange::Create2(First, Last));
    const QString& Text = ADoc.GetABCText();
    // ATo is exclusive. Codes up to 32 count as blank, which takes in tabs and line breaks as well
    // as spaces.
    const auto OnlySpaces = [&Text](int AFrom, int ATo) {
        for (int i = AFrom; i < ATo; ++i)
            if (Text[i].unicode() > 32)
                return false;
        return true;
    };
    // The bounds test must come first, since OnlySpaces reads Text unchecked. For a line at 100 to
    // 119 and a deletion of 104 to 117, positions 100 to 103 and 118 to 119 must be blank; a
    // letter at 118 keeps the deletion as it was.
    if (Lines.IsInvalidOrEmpty() || Lines.GetEndIndex() >= Text.size() ||
        !OnlySpaces(Lines.StartIndex, ARange.StartIndex) || !OnlySpaces(ARange.GetEndIndex() + 1, Lines.GetEndIndex() + 1))
        return ARange;
    return Lines;
}

} // namespace

// Only gathers the edits and leaves applying them to the caller. The result is true when there is
// something to apply.
bool TZvk4SimpleBuffer::PageBuffer_CleanUpInvalidSectionItem(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!FABCBuffer)
        return false;
    bool Result = false;
    const int Pages = GetPagesCount();
    for (int i = 0; i < PageBuffer_GetCount(); ++i)
    {
        // Valid pages run from 0 to Pages - 1, so with 3 pages an item on page 3 is dropped. A
        // symbol without a section item has page -1 and is kept.
        if (PageBuffer_GetPageIndex(i) < Pages)
            continue;
        TrecZvk4ABCTextReplaceItem Item;
        if (!CanDeletePageSymbol(i, Item))
            continue;
        // Two items sharing a line each see the other's text beside them, so neither deletion
        // grows over the other.
        Item.TextRange = WholeLinesOfDeletion(*FABCBuffer, Item.TextRange);
        ABC_TextReplaceItems_Add(TextReplaceItems, Item);
        Result = true;
    }
    // The deletions above are only listed so far, so blank lines are looked for in the text as it
    // stood before them.
    TZvk4ABCTextReplaceItems BlankLines;
    if (FABCBuffer->FormatSectionPage_RemoveBlankLines(BlankLines))
    {
        ABC_TextReplaceItems_AddItems(TextReplaceItems, BlankLines);
        Result = true;
    }
    return Result;
}

// --- page title blocks in the score -------------------------------------------------------------

int TZvk4SimpleBuffer::GetAttachPosForPageTitleBlock(int APageTitleBlock) const
{
    TZvk4Symbol* s = PageBuffer_GetSymbol(APageTitleBlock);
    if (!s || !s->IsTitleBlock())
        return -1;
    const TQXRange Lines = Page_GetLineIndexRange(GetPageIndexFromPageSymbolIndex(APageTitleBlock));
    if (Lines.IsInvalidOrEmpty() || !Line_CheckIndex(Lines.GetEndIndex()))
        return -1;
    const TGPRectF B = s->BoundsWithPos();
    const float CenterY = B.Y + B.Height / 2.0f;
    // Picks the first line whose base is more than 5 below the block's centre. A block at Y 100
    // with height 40 has its centre at 120, so a line at 124 is passed over and one at 180 is
    // taken.
    for (int l = Lines.StartIndex; l <= Lines.GetEndIndex(); ++l)
        if (Line_GetLineBaseY(l) > CenterY + 5.0f)
        {
            const int First = Line_GetFirstBasicIndex(l);
            // The search ends at this line even if it doesn't begin with a return symbol; later
            // lines are not tried.
            return Basic_IsReturn(First) ? First : -1;
        }
    return -1;
}

QList<TrecZvk5PageTitleBlockInfoItem_WithAttachPos> TZvk4SimpleBuffer::GetPageTitleBlockInfoArray_WithAttachPos() const
{
    QList<TrecZvk5PageTitleBlockInfoItem_WithAttachPos> Result;
    for (int i = 0; i < PageBuffer_GetCount(); ++i)
    {
        const int Basic = GetAttachPosForPageTitleBlock(i);
        if (Basic < 0)
            continue;
        TrecZvk5PageTitleBlockInfoItem_WithAttachPos Item;
        Item.PageBufferIndex = i;
        Item.AttachPos_BasicIndex = Basic;
        Item.AttachPos_LineIndex = GetLineIndexFromBasicIndex(Basic);
        // The cast relies on the test of Basic above: an attach position is given only to symbols
        // for which IsTitleBlock holds.
        Item.MeterAndKeyAndTempo = static_cast<const TZvk4SymbolTitleBlock*>(PageBuffer_GetSymbol(i))->GetMeterAndKeyAndTempo();
        Result.append(Item);
    }
    return Result;
}

// Stores a snapshot computed from line positions and block bounds, so it has to be run again after
// either changes.
void TZvk4SimpleBuffer::Update_PageTitleBlockInfoArray_WithAttachPos()
{
    PageTitleBlockInfoArray_WithAttachPos = GetPageTitleBlockInfoArray_WithAttachPos();
}

// --- statistics ---------------------------------------------------------------------------------

void TZvk4SimpleBuffer::GetDocInfo(TZvk4DocInfo& ADocInfo) const
{
    // Cleared first because the counters below are only incremented; a reused ADocInfo would
    // otherwise add up over calls.
    ADocInfo = TZvk4DocInfo();
    ADocInfo.PageCount = GetPagesCount();
    ADocInfo.LineCount = int(LineInfoArray.size());
    ADocInfo.MeasureCount = GetMeasuresCount();
    ADocInfo.System_LineCount = GetSystemLineCount();
    ADocInfo.System_MeasureCount = GetSystemMeasureCount();
    ADocInfo.System_PartCount = GetMaxPartCount();
    ADocInfo.SymbolCount_Basic = Basic_GetCount();
    ADocInfo.SymbolCount_Attach = int(AttachBuffer.size());
    ADocInfo.SymbolCount_Page = PageBuffer_GetCount();
    // The total comes from the buffer sizes, so it includes null entries and kinds that the loops
    // below don't count, and may exceed the sum of the single counters.
    ADocInfo.SymbolCount_Total = ADocInfo.SymbolCount_Basic + ADocInfo.SymbolCount_Attach + ADocInfo.SymbolCount_Page;

    for (const PZvk4Symbol& s : BasicBuffer)
    {
        if (!s)
            continue;
        switch (s->GetSymbolType())
        {
        case sbstNote: ++ADocInfo.BasicSymbolCount_Note; break;
        case sbstBarline: ++ADocInfo.BasicSymbolCount_Barline; break;
        case sbstAccompMarker: ++ADocInfo.BasicSymbolCount_AccompMarker; break;
        case sbstMeter: ++ADocInfo.BasicSymbolCount_Meter; break;
        case sbstText: ++ADocInfo.BasicSymbolCount_Text; break;
        case sbstReturn: ++ADocInfo.BasicSymbolCount_Return; break;
        default: break;
        }
    }
    for (const PZvk4Symbol& s : AttachBuffer)
    {
        if (!s)
            continue;
        // Points to the counter of an attachment kind and stays null for the others. Arcs, lyrics,
        // articulations and FangZi are thus counted without adding to the attachments' sum.
        std::int32_t* Own = nullptr;
        switch (s->GetSymbolType())
        {
        case sbstArc: ++ADocInfo.AttachSymbolCount_Arc; break;
        case sbstLyric: ++ADocInfo.AttachSymbolCount_Lyric; break;
        case sbstArticulation: ++ADocInfo.AttachSymbolCount_Articulation; break;
        case sbstFangZi: ++ADocInfo.AttachSymbolCount_FangZi; break;
        case sbstAttachText: Own = &ADocInfo.AttachmentsSymbolCount_Text; break;
        case sbstAttachFangZi: Own = &ADocInfo.AttachmentsSymbolCount_FangZi; break;
        case sbstAttachArc: Own = &ADocInfo.AttachmentsSymbolCount_Arc; break;
        case sbstAttachDynamic: Own = &ADocInfo.AttachmentsSymbolCount_Dynamic; break;
        case sbstAttachOften: Own = &ADocInfo.AttachmentsSymbolCount_Often; break;
        case sbstAttachExtend: Own = &ADocInfo.AttachmentsSymbolCount_Lyric; break;
        case sbstAttachBranch: Own = &ADocInfo.AttachmentsSymbolCount_Branch; break;
        case sbstAttachBrace: Own = &ADocInfo.AttachmentsSymbolCount_Brace; break;
        default: break; // attached lyrics are not counted
        }
        if (Own)
        {
            ++*Own;
            ++ADocInfo.AttachSymbolCount_Attachments;
        }
    }
    for (const PZvk4Symbol& s : PageBuffer)
    {
        if (!s)
            continue;
        switch (s->GetSymbolType())
        {
        case sbstMemo: ++ADocInfo.PageSymbolCount_Memo; break;
        case sbstTitleBlock: ++ADocInfo.PageSymbolCount_TitleBlock; break;
        case sbstQRCode: ++ADocInfo.PageSymbolCount_QRCode; break;
        default: break;
        }
    }
}

// --- recording area ----------------------------------------------------------------------------

void TZvk4SimpleBuffer::GetParam_For_GetTotalLineRect_ExtraCoefX(float& ExtraCoefX_Left, float& ExtraCoefX_Right) const
{
    const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
    // The extra width on each side grows from nothing through half the paper margin to the whole.
    // For a left margin of 40, mode 2 converts 20 and the default branch converts 40.
    switch (ApplicationOptions_Current().Play.AdvancedOptions.aRecord.Others.ModeForMinimizeRecordAreaX)
    {
    case 0:
        ExtraCoefX_Left = ExtraCoefX_Right = 0.0f;
        break;
    case 1:
        // Already a coefficient, so it isn't converted and doesn't depend on the paper margins.
        ExtraCoefX_Left = ExtraCoefX_Right = 2.0f;
        break;
    case 2:
        ExtraCoefX_Left = WorldToCoef_X(Paper.MarginLeft / 2.0f);
        ExtraCoefX_Right = WorldToCoef_X(Paper.MarginRight / 2.0f);
        break;
    // Takes in every other setting, so both outputs are set whatever value the option holds.
    default:
        ExtraCoefX_Left = WorldToCoef_X(Paper.MarginLeft);
        ExtraCoefX_Right = WorldToCoef_X(Paper.MarginRight);
        break;
    }
}
