// The internal clipboard of the extend and page modes: one attachment, all attachments of one
// basic symbol, one page symbol.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCSectionAttachments.h"
#include "document/ZvkABCSectionPage.h"

#include <QSet>

// --- one attachment ---------------------------------------------------------------------------

bool TZvk4SimpleBuffer::ClipBoard_ExtendMode_CanCopy(TrecZvk4Highlight& NewHighlight)
{
    // Only an attachments highlight can be copied. Each refusal here comes before the record is
    // written, so a failed copy keeps what was copied earlier.
    if (!Highlight_IsAttachments())
        return false;
    const TQXRange range = GetABCTextRangeFromAttachIndex(Highlight_GetAttachIndex(), TGPPointF(0.0f, 0.0f));
    if (range.IsInvalidOrEmpty())
        return false;
    // The record keeps the item's ABC text rather than the parsed item, so a later edit or
    // deletion of the original does not reach it. Paste has to read the text again.
    InternalStatus.ClipBoardData_ExtendMode.Initialize(GetABCText(range));
    NewHighlight.Clear();
    return true;
}

// Cutting is a copy plus a deletion handed back in TextReplaceItem. The document text is not
// changed here; the caller has to apply the replacement.
bool TZvk4SimpleBuffer::ClipBoard_ExtendMode_CanCut(TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                    TrecZvk4Highlight& NewHighlight)
{
    TextReplaceItem.SetToInvalid();
    if (!Highlight_IsAttachments())
        return false;
    // This range is not tested here, because the copy below works out the same range from the same
    // highlight and refuses an invalid or empty one. The deletion is therefore set up only for a
    // range that has passed that test.
    const TQXRange range = GetABCTextRangeFromAttachIndex(Highlight_GetAttachIndex(), TGPPointF(0.0f, 0.0f));
    if (!ClipBoard_ExtendMode_CanCopy(NewHighlight))
        return false;
    TextReplaceItem.InitializeForDelete(range);
    return true;
}

// Reads the copied text back into an item, moves the item to the highlighted basic symbol and lets
// the document buffer work out the insertion. The record is left as it is, so the same item can be
// pasted again.
bool TZvk4SimpleBuffer::ClipBoard_ExtendMode_CanPaste(TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                      TrecZvk4Highlight& NewHighlight) const
{
    TextReplaceItem.SetToInvalid();
    const QString& text = InternalStatus.ClipBoardData_ExtendMode.ABCText;
    if (text.isEmpty() || Highlight_IsEmpty() || !FABCBuffer)
        return false;
    const int target = GetBasicIndexOfHighlight();
    if (!Basic_CheckIndex(target))
        return false;
    TrecZvk4SectiontItemWithParseInfo_Attachments read;
    // The end position is required by the reader but not looked at afterwards: one item is taken
    // from the record, and text behind it would be ignored.
    int endPos = -1;
    if (!ABC_SectionAttachments_ParseItem(text, TQXRange(0, int(text.size())), read, endPos))
        return false;
    const TrecZvk4HorzLocation location = GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(target);
    // Both tests come before the item is moved: a target without a valid location gives no place
    // for it, and an item that writes no text would leave nothing to insert.
    if (!location.IsValid() || read.Value.ToABCText().isEmpty())
        return false;
    // The item read back still carries the location of the symbol it was copied from. Without this
    // line the paste would put it there again instead of on the target.
    read.Value.Header.HorzLocation = location;
    FABCBuffer->SectionAttachments_AddItem(read.Value, TextReplaceItem);
    if (TextReplaceItem.IsInvalid())
        return false;
    NewHighlight = GetNewHighlightForAddAttachments();
    return true;
}

// --- all attachments of one basic symbol ------------------------------------------------------

bool TZvk4SimpleBuffer::ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy(int ABasicIndex)
{
    if (!Basic_CheckIndex(ABasicIndex))
        return false;
    // An item drawn in parts over a line end makes several symbols: copied once.
    TrecZvk4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol copied;
    // Items are told apart by address, not by content, so two separate items with equal text on
    // one symbol are both copied.
    QSet<const TrecZvk4SectionItem_Attachments*> seen;
    for (int i : GetAttachIndexArray(ABasicIndex))
    {
        // Other kinds of attach symbols, and those whose own basic index differs, are left out.
        // The cut below filters with the same test, so both work on the same symbols.
        if (!Attach_IsAttachments(i) || Attach_GetBasicIndex(i) != ABasicIndex)
            continue;
        const TrecZvk4SectionItem_Attachments* item = Attachments_GetItemPtr_FromAttachIndex(i);
        if (!item || seen.contains(item))
            continue;
        seen.insert(item);
        copied.AddItem(*item);
    }
    // The record is replaced only once something has been gathered; a symbol without attachments
    // leaves the former record in place.
    if (copied.IsEmpty())
        return false;
    InternalStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol = copied;
    return true;
}

// The highlight is handed back unchanged even when the copy is refused. An open selection or a
// highlight that is not on a basic symbol refuses it.
bool TZvk4SimpleBuffer::ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy_Highlight(
    TrecZvk4Highlight& NewHighlight)
{
    NewHighlight = Highlight_Get();
    if (!Selection_IsEmpty() || !Highlight_IsBasic())
        return false;
    return ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy(Highlight_GetBasicIndex());
}

bool TZvk4SimpleBuffer::ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut(
    int ABasicIndex, TZvk4ABCTextReplaceItems& TextReplaceItems)
{
    // Cleared before the first test, so a refused cut hands back no deletions left over from an
    // earlier call.
    TextReplaceItems.clear();
    if (Basic_GetCount() <= 0 || !ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy(ABasicIndex))
        return false;
    // One deletion per item, however many symbols it drew.
    QSet<int> deleted;
    for (int i : GetAttachIndexArray(ABasicIndex))
    {
        if (!Attach_IsAttachments(i) || Attach_GetBasicIndex(i) != ABasicIndex)
            continue;
        TrecZvk4ABCTextReplaceItem item;
        // CanDelete must run first, since it fills the item whose start is then looked up. For an
        // item drawn in two parts, both give a deletion starting at, say, 120: the first is added,
        // the second skipped. Without this the same text would be deleted twice.
        if (!Attachments_CanDelete_FromAttachIndex(i, item) || deleted.contains(item.TextRange.StartIndex))
            continue;
        deleted.insert(item.TextRange.StartIndex);
        ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut_Highlight(
    TZvk4ABCTextReplaceItems& TextReplaceItems, TrecZvk4Highlight& NewHighlight)
{
    TextReplaceItems.clear();
    NewHighlight = Highlight_Get();
    if (!Selection_IsEmpty() || !Highlight_IsBasic())
        return false;
    return ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut(Highlight_GetBasicIndex(), TextReplaceItems);
}

bool TZvk4SimpleBuffer::ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste(
    int ABasicIndex, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TrecZvk4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol& data =
        InternalStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol;
    if (data.IsEmpty() || !Basic_CheckIndex(ABasicIndex) || !Basic_GetSymbol(ABasicIndex) || !FABCBuffer)
        return false;
    // Worked out once, because all the items of the record go to the same symbol.
    const TrecZvk4HorzLocation location = GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(ABasicIndex);
    if (!location.IsValid())
        return false;
    // A rest takes neither arcs nor temporary voices.
    const bool bNote = Basic_IsNote_NotRest(ABasicIndex);
    const bool bBarline = Basic_IsBarline(ABasicIndex);
    // The accepted items go in as one insertion, in their order: insertions at one place
    // would be applied in the order of their texts, and each would open a missing section.
    TrecZvk4ABCTextReplaceItem insertion;
    // Taken by value: the header is rewritten below, and the record must keep its own items for
    // the next paste.
    for (TrecZvk4SectionItem_Attachments item : data.Items)
    {
        // Items that do not suit the target are skipped without failing the paste. With an arc, a
        // branch and a third item of another kind in the record, a barline takes the branch and
        // the third item, while a rest takes only the third.
        if (item.IsBranch() && !bNote && !bBarline)
            continue;
        if (item.IsArc() && !bNote)
            continue;
        // The location has to be set before the text is made, because the text of the later items
        // goes into the insertion as it stands.
        item.Header.HorzLocation = location;
        const QString line = item.ToABCText();
        if (line.isEmpty())
            continue;
        // The first accepted item goes through the buffer, which finds the place; the others are
        // added behind it, each closed by a return. If the buffer gives no valid insertion, the
        // next item tries again.
        if (insertion.IsInvalid())
            FABCBuffer->SectionAttachments_AddItem(item, insertion);
        else
            insertion.NewText += line + QChar(u'\r');
    }
    ABC_TextReplaceItems_Add(TextReplaceItems, insertion);
    // When every item was skipped there is no insertion to hand over, and the paste reports
    // failure.
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste_Highlight(
    TZvk4ABCTextReplaceItems& TextReplaceItems, TrecZvk4Highlight& NewHighlight) const
{
    TextReplaceItems.clear();
    NewHighlight = Highlight_Get();
    if (!Selection_IsEmpty() || !Highlight_IsBasic())
        return false;
    return ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste(Highlight_GetBasicIndex(), TextReplaceItems);
}

// --- one page symbol --------------------------------------------------------------------------

bool TZvk4SimpleBuffer::ClipBoard_PageMode_CanCopy(TrecZvk4Highlight& NewHighlight)
{
    if (!Highlight_IsPage())
        return false;
    const int symbol = Highlight_GetPageSymbolIndex();
    // The highlighted symbol must belong to a page that exists; its text is looked up only after
    // that.
    if (!Page_CheckIndex(PageBuffer_GetPageIndex(symbol)))
        return false;
    const TQXRange range = GetABCTextRangeFromPageSymbolIndex(symbol);
    if (range.IsInvalidOrEmpty())
        return false;
    InternalStatus.ClipBoardData_PageMode.Initialize(GetABCText(range));
    NewHighlight.Clear();
    return true;
}

bool TZvk4SimpleBuffer::ClipBoard_PageMode_CanCut(TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                  TrecZvk4Highlight& NewHighlight)
{
    TextReplaceItem.SetToInvalid();
    // The range is read before it is known that a page symbol is highlighted. It is used only
    // after the copy has checked the highlight, the page and the same range.
    const TQXRange range = GetABCTextRangeFromPageSymbolIndex(Highlight_GetPageSymbolIndex());
    if (!ClipBoard_PageMode_CanCopy(NewHighlight))
        return false;
    TextReplaceItem.InitializeForDelete(range);
    return true;
}

bool TZvk4SimpleBuffer::ClipBoard_PageMode_CanPaste(TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                    TrecZvk4Highlight& NewHighlight) const
{
    TextReplaceItem.SetToInvalid();
    const QString& text = InternalStatus.ClipBoardData_PageMode.ABCText;
    if (text.isEmpty() || !FABCBuffer)
        return false;
    TrecZvk4SectiontItemWithParseInfo_Page read;
    int endPos = -1;
    if (!ABC_SectionPage_ParseItem(text, TQXRange(0, int(text.size())), read, endPos))
        return false;
    // The current page of the page mode comes first and the caret's page is the fallback. With a
    // current index of 5 in a document of three pages, the symbol goes to the page with the caret;
    // if that index fails too, nothing is pasted.
    int page = InternalStatus.CurrPageIndexForPageMode;
    if (!Page_CheckIndex(page))
        page = GetPageIndexOfCaret();
    if (!Page_CheckIndex(page))
        return false;
    // Only the page index is replaced. The rest of the copied location stays, so the symbol keeps
    // its other placement data on the new page.
    read.Value.Header.Location.PageIndex = page;
    FABCBuffer->SectionPage_AddItem(read.Value, TextReplaceItem);
    if (TextReplaceItem.IsInvalid())
        return false;
    NewHighlight = GetNewHighlightForAddPageSymbol();
    return true;
}
