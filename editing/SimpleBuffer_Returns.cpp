// Paragraph options of selections, returns inserted in bulk and at the caret, and returns and
// empty lines deleted.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "editing/ZvkVoiceTextSpacing.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4SymbolReturn.h"

#include <algorithm>

namespace
{

// Works out the text edits for changing paragraph options and for inserting or deleting returns,
// without applying them: the methods are const and hand back replace items, counts and sometimes a
// new selection. Paragraph methods turn a selection into a paragraph range and collect items
// paragraph by paragraph. Inserting methods turn buffer positions into places in the ABC text.
// Deleting methods gather the basic indexes of returns from a range of symbols or lines, then pass
// them on together to the symbol deletion. Output parameters are reset first, so a refused call
// leaves no stale items behind.
const TZvk4SymbolReturn* ReturnAt(const TZvk4SimpleBuffer& B, int ABasicIndex)
{
    return dynamic_cast<const TZvk4SymbolReturn*>(B.Basic_GetSymbol(ABasicIndex));
}

// The line lies in a system of more than one part.
bool InMultiPartSystem(const TZvk4SimpleBuffer& B, int ALineIndex)
{
    // Callers pass the result of a search for a neighbouring line directly, so an index that is no
    // line has to count as "not in such a system".
    if (!B.Line_CheckIndex(ALineIndex))
        return false;
    const int s = B.System_GetSystemLineIndexFromLineIndex(ALineIndex);
    return s >= 0 && B.System_GetPartsCount_FromSystemLineIndex(s) > 1;
}

} // namespace

// --- paragraph options -----------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanChangeParagraphOptions_Selection(const TrecZvk4SymbolReturnPrivateOptions& NewValue,
                                                            TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                            TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    // The change is refused while a highlight exists. NewSelection is then left untouched, since
    // it is written only once the range method has succeeded.
    if (!Highlight_IsEmpty())
        return false;
    if (!CanChangeParagraphOptions_Range(Selection_GetParagraphRange(), NewValue, TextReplaceItems))
        return false;
    NewSelection = Selection_GetNewSelectionForClear();
    return true;
}

// Handles the paragraphs one at a time because each keeps its own other options and only
// bJustifyHorz is overwritten. A paragraph that yields no edit is passed over, so the result can
// be true with an empty item list; it is false only for an invalid range.
bool TZvk4SimpleBuffer::CanChangeParagraphOptions_JustifyHorz_Range(const TQXRange& AParagraphRange, bool NewValue,
                                                                    TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (AParagraphRange.IsInvalidOrEmpty() || !Paragraph_CheckIndex(AParagraphRange))
        return false;
    for (int p = AParagraphRange.StartIndex; p <= AParagraphRange.GetEndIndex(); ++p)
    {
        TrecZvk4SymbolReturnPrivateOptions options = Paragraph_GetPrivateOptions(p);
        options.bJustifyHorz = NewValue;
        // The methods here empty the list they are handed before filling it, so each paragraph
        // gets a local list that is then added to the total.
        TZvk4ABCTextReplaceItems items;
        if (CanChangeParagraphOptions_Range(TQXRange(p, 1), options, items))
            TextReplaceItems += items;
    }
    return true;
}

bool TZvk4SimpleBuffer::CanChangeParagraphOptions_JustifyHorz_Selection(bool NewValue,
                                                                        TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                                        TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    if (!Highlight_IsEmpty())
        return false;
    if (!CanChangeParagraphOptions_JustifyHorz_Range(Selection_GetParagraphRange(), NewValue, TextReplaceItems))
        return false;
    NewSelection = Selection_GetNewSelectionForClear();
    return true;
}

// Multiplies the gap of each paragraph by ZoomFactor and stores the product as that paragraph's
// private option. A gap of 1.5 with a factor of 1.2 becomes 1.8, and differing gaps keep their
// proportions. Unlike the justify method above, it returns false when no paragraph gave an edit.
bool TZvk4SimpleBuffer::CanZoomParagrahGap_FromParagraphRange(const TQXRange& AParagraphRange, float ZoomFactor,
                                                              TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    // With a document coefficient of exactly zero the zoom is refused before any paragraph is
    // looked at.
    if (DocOptions_Current().Param_VertSpacing.GapCoef_Lyric_Score == 0.0f)
        return false;
    if (AParagraphRange.IsInvalidOrEmpty() || !Paragraph_CheckIndex(AParagraphRange))
        return false;
    for (int p = AParagraphRange.StartIndex; p <= AParagraphRange.GetEndIndex(); ++p)
    {
        TrecZvk4SymbolReturnPrivateOptions options = Paragraph_GetPrivateOptions(p);
        options.ParagraphGapCoef = Paragraph_GetGapCoef(p) * ZoomFactor;
        TZvk4ABCTextReplaceItems items;
        if (CanChangeParagraphOptions_Range(TQXRange(p, 1), options, items))
            TextReplaceItems += items;
    }
    return !TextReplaceItems.isEmpty();
}

// Gives the paragraphs touched by the selection, or an invalid range when the selection is empty
// or either end lies in no paragraph.
TQXRange TZvk4SimpleBuffer::_GetParaRangeFromSelection() const
{
    if (Selection_IsEmpty())
        return TQXRange::Invalid();
    const TQXRange basic = Selection_GetBasicRange();
    if (basic.IsInvalidOrEmpty())
        return TQXRange::Invalid();
    const int first = GetParagraphIndexFromBasicIndex(basic.StartIndex);
    const int last = GetParagraphIndexFromBasicIndex(basic.GetEndIndex());
    if (!Paragraph_CheckIndex(first) || !Paragraph_CheckIndex(last) || last < first)
        return TQXRange::Invalid();
    // Both ends are included, hence the plus one: a selection from paragraph 2 to paragraph 4
    // gives start 2 and length 3.
    return TQXRange(first, last - first + 1);
}

// --- returns inserted --------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanInsertReturns(const QList<int>& InsertPosArray, bool bJustifyHorz,
                                         TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    // InsertPosArray must be in ascending order: its first element is taken as the lowest position
    // and the binary search further down depends on the order. Positions are buffer positions
    // before any insertion.
    TextReplaceItems.clear();
    if (InsertPosArray.isEmpty() || !FABCBuffer)
        return false;
    const QString& doc = FABCBuffer->GetABCText();
    // The justified form carries an argument, the plain one is the bare return sign. The spaces
    // around it keep it apart from its neighbours in the text.
    const QString text = bJustifyHorz ? QStringLiteral(" $(True) ") : QStringLiteral(" $ ");
    for (int pos : InsertPosArray)
    {
        // Each place is looked up in the unedited text, so the offsets do not allow for the other
        // returns inserted by the same call. A position without a place in the text is skipped and
        // the rest go on.
        const int at = _GetABCTextInsertPosFromBufferInsertPos(pos);
        if (at < 0)
            continue;
        TrecZvk4ABCTextReplaceItem item;
        // The return ends its text row.
        item.InitializeForInsert(at, VoiceText_FitToPlace(doc, TQXRange(at, 0), text + QChar(13)));
        TextReplaceItems.append(item);
    }
    // Inserted returns push later symbols to higher basic indexes, so attachments located by basic
    // index need an edit too. Those before the first insert position keep their index and are left
    // alone.
    const int firstPos = InsertPosArray.first();
    for (int i = 0; i < Attach_GetCount(); ++i)
    {
        if (!Attach_IsAttachments(i))
            continue;
        const int b = Attach_GetBasicIndex(i);
        if (b < 0 || b < firstPos)
            continue;
        // Counts the insert positions at or before b, which is how far the symbol moves. With
        // positions 4 and 8, an attachment at 5 moves to 6 and one at 8 moves to 10, because a
        // return inserted at 8 goes in front of the symbol there.
        const int k = int(std::upper_bound(InsertPosArray.cbegin(), InsertPosArray.cend(), b) - InsertPosArray.cbegin());
        TrecZvk4HorzLocation location;
        location.InitializeToAbsLocate_BasicIndex(b + k);
        TrecZvk4ABCTextReplaceItem item;
        if (Attachments_CanChangeHorzLocation(i, location, item))
            TextReplaceItems.append(item);
    }
    return !TextReplaceItems.isEmpty();
}

// Walks the measures of the range line by line, taking the length of line i from AInfo, and notes
// the position after the last measure of each line. The positions come out in ascending order, as
// CanInsertReturns needs.
bool TZvk4SimpleBuffer::CanInsertReturnsToFitMeasureCount_FromBasicIndexRange(
    const TQXRange& ABasicIndexRange, const TrecPerLineMesaureCountInfo& AInfo, int& ReturnsCountToInsert,
    TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    ReturnsCountToInsert = 0;
    if (AInfo.IsInvalid() || ABasicIndexRange.IsInvalidOrEmpty())
        return false;
    const TQXRange measures = GetMeasureRangeFromBasicIndexRange(ABasicIndexRange);
    // If the first line alone can hold all the measures there is nothing to break.
    if (measures.IsInvalidOrEmpty() || AInfo.GetMeasureCount(0) >= measures.Length)
        return false;
    QList<int> positions;
    int b = measures.StartIndex;
    for (int i = 0;; ++i)
    {
        // The counts may differ from line to line, and a count of zero or less ends the splitting;
        // without this stop the same start would be tried again without end.
        const int count = AInfo.GetMeasureCount(i);
        if (count <= 0)
            break;
        // e is one past the line's last measure, limited to the end of the range. Ten measures
        // from 0 with four per line give e = 4, 8 and 10, so the breaks follow measures 3, 7 and
        // 9.
        const int e = std::min(b + count, measures.GetEndIndex() + 1);
        const TQXRange lastMeasure = Measure_GetBasicIndexRange(e - 1);
        if (lastMeasure.IsInvalidOrEmpty())
            break;
        const int pos = lastMeasure.GetEndIndex() + 1;
        // A line that already ends in a return there gets no second one and is not counted, but
        // the walk still goes on from it.
        if (!Basic_IsReturn(pos))
        {
            positions.append(pos);
            ++ReturnsCountToInsert;
        }
        if (e > measures.GetEndIndex())
            break;
        b = e;
    }
    if (positions.isEmpty())
        return false;
    // The new returns are justified unless justification is off in all paragraphs.
    return CanInsertReturns(positions, !AllParagraphJustifyHorzIsFalse(), TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanInsertSymbol_PageBreak_Caret(bool NewValue_bJustifyVert,
                                                        TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                        TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    if (!InternalStatus.IsEmpty_SelectionAndHighlight())
        return false;
    // Starts from the defaults and takes over only the justification and indent of the caret's
    // paragraph, so its other private options are not copied to the new return. Without a valid
    // paragraph the defaults stand.
    TrecZvk4SymbolReturnPrivateOptions options;
    options.SetToDefault();
    const int paragraph = GetParagraphIndexOfCaret();
    if (Paragraph_CheckIndex(paragraph))
    {
        const TrecZvk4SymbolReturnPrivateOptions current = Paragraph_GetPrivateOptions(paragraph);
        options.bJustifyHorz = current.bJustifyHorz;
        options.IndentValue = current.IndentValue;
    }
    options.bPageBreak = true;
    options.bJustifyVert = NewValue_bJustifyVert;
    const int insertPos = GetCaretRightPos();
    if (!CanInsertSymbol_Return(insertPos, options, TextReplaceItems))
        return false;
    // The caret goes behind the new return when symbols follow the insert position or the document
    // already ends in a return. At the end of a document without a final return the selection
    // stays as it is, and an empty document gets the default one.
    if (Basic_IsEmpty())
        NewSelection.SetToDefault();
    else if (!Basic_IsDocEnd(insertPos) || Basic_IsReturn(Basic_GetLast()))
        NewSelection.InitializeToEmpty(insertPos + 1, false);
    else
        NewSelection = InternalStatus.Selection;
    return true;
}

bool TZvk4SimpleBuffer::CanEditSymbol_Return_ForcePageBreak(int ABasicIndex,
                                                            TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TZvk4SymbolReturn* symbol = ReturnAt(*this, ABasicIndex);
    if (!symbol)
        return false;
    // Works on a copy of the symbol's record, so the model keeps its state and the options other
    // than the page break pass through unchanged.
    TrecZvk4SymbolReturn rec = symbol->Rec();
    rec.PrivateOptions.bPageBreak = true;
    return CanEditSymbol_Return(setChange, ABasicIndex, rec, TextReplaceItems);
}

// --- returns classified and deleted ------------------------------------------------------------------

TZvk4SimpleBuffer::TReturnAttributes TZvk4SimpleBuffer::DeleteReturns_GetAttribute_FromBasicIndex(int ABasicIndex) const
{
    // An empty set means that the return is not up for deletion: the index holds no return, it is
    // the document's last symbol, or its line cannot be found. DeleteReturns_GetInfo_FromLineRange
    // relies on this to skip it.
    TReturnAttributes Result;
    const TZvk4SymbolReturn* symbol = ReturnAt(*this, ABasicIndex);
    if (!symbol || ABasicIndex == Basic_GetLast())
        return Result;
    const int line = GetLineIndexFromBasicIndex(ABasicIndex);
    if (!Line_CheckIndex(line))
        return Result;
    const bool bEmpty = Line_IsEmpty(line);
    Result.Include(bEmpty ? rtEmptyLine : rtNonEmptyLine);
    if (symbol->Rec().PrivateOptions.bPageBreak)
        Result.Include(rtPageBreak);
    if (symbol->Rec().PrivateOptions.bNewSection)
        Result.Include(rtSectionBreak);
    if (Basic_HasAttahcemnts(ABasicIndex))
        Result.Include(rtAttachments);
    const int below = Line_FindNextNonEmptyLine(line, false);
    // An empty line is either inside a system or, failing that, tested for lying between two
    // systems of several parts. The nearest non-empty lines on both sides must belong to such
    // systems, so an empty line with one above and a plain line below gets neither mark.
    if (bEmpty)
    {
        if (System_GetSystemLineIndexFromLineIndex(line) >= 0)
            Result.Include(rtInsideBrace);
        else if (InMultiPartSystem(*this, Line_FindPrevNonEmptyLine(line - 1, false)) &&
                 InMultiPartSystem(*this, below))
            Result.Include(rtOutsideBraces);
        return Result;
    }
    const int system = System_GetSystemLineIndexFromLineIndex(line);
    const int parts = system >= 0 ? System_GetPartsCount_FromSystemLineIndex(system) : 0;
    // A line counts as a system line when its own system has several parts, or when it has one
    // part and the next non-empty line is in a system with several.
    if (parts > 1 || (parts == 1 && InMultiPartSystem(*this, below)))
    {
        Result.Include(rtSystemLine);
        // The two marks exclude each other, so a return is counted as a system line or as an
        // ordinary non-empty line, not as both.
        Result.Exclude(rtNonEmptyLine);
    }
    return Result;
}

// Counts the returns of the lines by kind and lists those that the options let go. The kinds
// overlap: the return of an empty line with a page break raises the total, the empty-line count
// and the page-break count.
void TZvk4SimpleBuffer::DeleteReturns_GetInfo_FromLineRange(const TQXRange& ALineRange,
                                                            const TrecDeleteReturnsOptions& AOptions,
                                                            TrecReturnsCountInfo& Info,
                                                            QList<int>& BasicIndexArrayToDelete) const
{
    Info.SetToDefault();
    BasicIndexArrayToDelete.clear();
    if (!Line_CheckIndex(ALineRange))
        return;
    const TQXRange basic = GetBasicIndexRangeFromLineRange(ALineRange);
    if (basic.IsInvalidOrEmpty())
        return;
    // Ties an attribute to the counter it raises and the option that protects it, through member
    // pointers, so that one loop serves them all. A new protected kind needs a row in the table
    // below.
    struct TReserve
    {
        TReturnAttribute Attribute;
        int TrecReturnsCountInfo::*Count;
        bool TrecDeleteReturnsOptions::*Reserve;
    };
    static const TReserve cReserves[] = {
        {rtPageBreak, &TrecReturnsCountInfo::Count_PageBreak, &TrecDeleteReturnsOptions::bReservePageBreak},
        {rtSectionBreak, &TrecReturnsCountInfo::Count_SectionBreak, &TrecDeleteReturnsOptions::bReserveSectionBreak},
        {rtAttachments, &TrecReturnsCountInfo::Count_Attachments, &TrecDeleteReturnsOptions::bReserveAttachments},
        {rtInsideBrace, &TrecReturnsCountInfo::Count_InsideBrace, &TrecDeleteReturnsOptions::bReserveInsideBrace},
        {rtOutsideBraces, &TrecReturnsCountInfo::Count_OutsideBraces,
         &TrecDeleteReturnsOptions::bReserveOutsideBraces},
        {rtSystemLine, &TrecReturnsCountInfo::Count_SystemLine, &TrecDeleteReturnsOptions::bReserveSystemLine},
    };
    for (int i = basic.StartIndex; i <= basic.GetEndIndex(); ++i)
    {
        if (!Basic_IsReturn(i))
            continue;
        // Counted before the attributes are asked for, so the total also includes a final return
        // that can't be deleted.
        ++Info.Count_Total;
        const TReturnAttributes a = DeleteReturns_GetAttribute_FromBasicIndex(i);
        if (a.IsEmpty())
            continue;
        bool bDelete = false;
        if (a.Has(rtEmptyLine))
        {
            ++Info.Count_EmptyLine;
            bDelete = AOptions.bDeleteEmptyLine;
        }
        if (a.Has(rtNonEmptyLine))
        {
            ++Info.Count_NonEmptyLine;
            bDelete = bDelete || AOptions.bDeleteNonEmptyLine;
        }
        for (const TReserve& r : cReserves)
        {
            if (!a.Has(r.Attribute))
                continue;
            ++(Info.*r.Count);
            // Protection wins over the delete options whatever the order of the rows, since a row
            // can only withdraw the deletion. With bDeleteEmptyLine and bReservePageBreak both
            // set, an empty line that breaks the page stays, yet is still counted.
            if (AOptions.*r.Reserve)
                bDelete = false;
        }
        if (bDelete)
            BasicIndexArrayToDelete.append(i);
    }
}

// Collects every return in the range, the document's final one included if the range reaches it;
// callers that want to keep that one must shorten the range. ReturnsCountToDelete is the number of
// returns found, set before the deletion edits are worked out.
void TZvk4SimpleBuffer::CanDeleteReturns_FromBasicIndexRange(const TQXRange& ABasicIndexRange,
                                                             bool& bHasAttachmentsAttachToReturn,
                                                             int& ReturnsCountToDelete,
                                                             TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    bHasAttachmentsAttachToReturn = false;
    ReturnsCountToDelete = 0;
    if (ABasicIndexRange.IsInvalidOrEmpty())
        return;
    QList<int> returns;
    // The range is cut to the existing symbols, so one that runs past either end is accepted.
    const int last = std::min(ABasicIndexRange.GetEndIndex(), Basic_GetLast());
    for (int i = std::max(ABasicIndexRange.StartIndex, 0); i <= last; ++i)
        if (Basic_IsReturn(i))
            returns.append(i);
    ReturnsCountToDelete = int(returns.size());
    if (returns.isEmpty())
        return;
    CanDeleteBasicSymbolArray(returns, bHasAttachmentsAttachToReturn, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanDeleteReturns_All(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (Basic_IsEmpty())
        return false;
    // Leaves a final return out of the range. Twelve symbols ending in a return give the range 0
    // to 10; a document of just one return gives an empty range and the result false.
    int count = Basic_GetCount();
    if (Basic_IsReturn(Basic_GetLast()))
        --count;
    bool bHasAttachments = false;
    int returns = 0;
    CanDeleteReturns_FromBasicIndexRange(TQXRange(0, count), bHasAttachments, returns, TextReplaceItems);
    return !TextReplaceItems.isEmpty();
}

// Covers the lines from the first symbol to the end of the last line, whose own return is included
// only with bDeleteLastReturn. Returns between the lines go either way, which joins the lines.
void TZvk4SimpleBuffer::CanDeleteReturns_FromLineRange(const TQXRange& ALineRange, bool bDeleteLastReturn,
                                                       bool& bHasAttachmentsAttachToReturn,
                                                       int& ReturnsCountToDelete,
                                                       TQXRange& NewBasicIndexRangeOfLineRange,
                                                       TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    bHasAttachmentsAttachToReturn = false;
    ReturnsCountToDelete = 0;
    NewBasicIndexRangeOfLineRange = TQXRange::Invalid();
    if (!Line_CheckIndex(ALineRange))
        return;
    const int start = Line_GetFirstBasicIndex(ALineRange.StartIndex);
    const TQXRange lastLine = bDeleteLastReturn ? Line_GetBasicIndexRange(ALineRange.GetEndIndex())
                                                : Line_GetBasicIndexRange_NoReturn(ALineRange.GetEndIndex());
    if (start < 0 || !lastLine.IsValid())
        return;
    // One past the last symbol. The length is kept from going negative when the last line has no
    // symbols besides its return.
    const int end = lastLine.StartIndex + lastLine.Length;
    const TQXRange range(start, std::max(end - start, 0));
    CanDeleteReturns_FromBasicIndexRange(range, bHasAttachmentsAttachToReturn, ReturnsCountToDelete,
                                         TextReplaceItems);
    // Where the same symbols will lie after the deletion: 20 symbols from index 10 with 3 returns
    // removed become 17 symbols from index 10.
    NewBasicIndexRangeOfLineRange = TQXRange(range.StartIndex, range.Length - ReturnsCountToDelete);
}

void TZvk4SimpleBuffer::CanDeleteReturns_FromLineRange_New(const TQXRange& ALineRange, bool bOnlyDeleteEmptyLine,
                                                           int& ReturnCount_Total, int& ReturnCount_EmptyLine,
                                                           int& ReturnCount_HasAttachment, int& ReturnsCountDeleted,
                                                           TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    ReturnCount_Total = 0;
    ReturnCount_EmptyLine = 0;
    ReturnCount_HasAttachment = 0;
    ReturnsCountDeleted = 0;
    if (!Line_CheckIndex(ALineRange))
        return;
    const TQXRange basic = GetBasicIndexRangeFromLineRange(ALineRange);
    if (basic.IsInvalidOrEmpty())
        return;
    QList<int> toDelete;
    for (int i = basic.StartIndex; i <= basic.GetEndIndex(); ++i)
    {
        // The document's last symbol is neither counted nor deleted, so ReturnCount_Total can be
        // one less than the returns in the lines.
        if (!Basic_IsReturn(i) || i == Basic_GetLast())
            continue;
        ++ReturnCount_Total;
        const bool bAttachments = Basic_HasAttahcemnts(i);
        if (bAttachments)
            ++ReturnCount_HasAttachment;
        // A return with nothing before it on its line ends an empty line: it is the first symbol
        // of the document or directly follows another return.
        const bool bEmptyLine = i == 0 || Basic_IsReturn(i - 1);
        if (bEmptyLine)
            ++ReturnCount_EmptyLine;
        // Returns with attachments are counted above but kept in both modes, so
        // ReturnsCountDeleted can be smaller than the counts suggest.
        if (!bAttachments && (!bOnlyDeleteEmptyLine || bEmptyLine))
            toDelete.append(i);
    }
    ReturnsCountDeleted = int(toDelete.size());
    if (toDelete.isEmpty())
        return;
    bool bHasAttachments = false;
    CanDeleteBasicSymbolArray(toDelete, bHasAttachments, TextReplaceItems);
}

void TZvk4SimpleBuffer::CanDeleteReturns_FromSelection_New(bool bOnlyDeleteEmptyLine, int& ReturnCount_Total,
                                                           int& ReturnCount_EmptyLine, int& ReturnCount_HasAttachment,
                                                           int& ReturnsCountDeleted,
                                                           TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    // The selection is widened to whole lines, so returns outside it but on a line it touches are
    // dealt with too.
    CanDeleteReturns_FromLineRange_New(GetLineRangeFromBasicIndexRange(Selection_GetBasicRange()),
                                       bOnlyDeleteEmptyLine, ReturnCount_Total, ReturnCount_EmptyLine,
                                       ReturnCount_HasAttachment, ReturnsCountDeleted, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanDeleteReturn_FromLineIndex(int ALineIndex, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Line_CheckIndex(ALineIndex) || !Line_IsWithReturn(ALineIndex))
        return false;
    const int last = Line_GetLastBasicIndex(ALineIndex);
    if (!Basic_IsReturn(last) || !CanDeleteBasicSymbol(last, TextReplaceItems))
        return false;
    // Runs only once the deletion is known to be possible, and works on the item list of that
    // deletion so that both are applied together.
    ProcessLyricLock_WhenDeleteSymbol_Single(last, 0, false, TextReplaceItems);
    return true;
}

bool TZvk4SimpleBuffer::CanDeleteReturn_FromCaretLine(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Selection_IsEmpty())
        return false;
    return CanDeleteReturn_FromLineIndex(GetLineIndexOfCaret(), TextReplaceItems);
}

// --- empty lines and whole lines deleted -----------------------------------------------------------

bool TZvk4SimpleBuffer::CanDeleteEmptyLines_FromLineRange(const TQXRange& ALineRange, int& EmptyLineCountToDelete,
                                                          TQXRange& NewLineRangeAfterDelete,
                                                          TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    EmptyLineCountToDelete = 0;
    NewLineRangeAfterDelete = ALineRange;
    if (!Line_CheckIndex(ALineRange))
        return false;
    QList<int> returns;
    for (int l = ALineRange.StartIndex; l <= ALineRange.GetEndIndex(); ++l)
    {
        if (!Line_IsEmpty(l))
            continue;
        const TQXRange r = Line_GetBasicIndexRange(l);
        // Takes only lines made up of a single return that carries no attachments and is not the
        // document's last symbol. Other empty lines stay and are not counted.
        if (r.Length != 1 || r.StartIndex >= Basic_GetLast() || Basic_HasAttahcemnts(r.StartIndex))
            continue;
        returns.append(r.StartIndex);
    }
    if (returns.isEmpty())
        return false;
    bool bHasAttachments = false;
    CanDeleteBasicSymbolArray(returns, bHasAttachments, TextReplaceItems);
    if (TextReplaceItems.isEmpty())
        return false;
    EmptyLineCountToDelete = int(returns.size());
    NewLineRangeAfterDelete = TQXRange(ALineRange.StartIndex, ALineRange.Length - EmptyLineCountToDelete);
    return true;
}

bool TZvk4SimpleBuffer::CanDeleteEmptyLines_FromSelection(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                          TrecZvk4Selection& NewSelection) const
{
    int count = 0;
    TQXRange remaining;
    if (!CanDeleteEmptyLines_FromLineRange(GetLineRangeFromSelection(), count, remaining, TextReplaceItems))
    {
        NewSelection.SetToDefault();
        return false;
    }
    NewSelection = MakeSelection_FromLineIndexRange(remaining);
    return true;
}

bool TZvk4SimpleBuffer::CanDeleteAllEmptyLines_AtDocEnd(int& EmptyLinesCountToDelete,
                                                        TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    EmptyLinesCountToDelete = 0;
    const int lastLine = Line_GetCount() - 1;
    if (!Line_CheckIndex(lastLine) || !Line_IsEmpty(lastLine))
        return false;
    // Requires a non-empty line to measure from, so a document made up of empty lines alone is
    // refused.
    const int lastNonEmpty = Line_GetLastNonEmptyLine();
    if (!Line_CheckIndex(lastNonEmpty))
        return false;
    TQXRange remaining;
    return CanDeleteEmptyLines_FromLineRange(TQXRange(lastNonEmpty + 1, lastLine - lastNonEmpty),
                                             EmptyLinesCountToDelete, remaining, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanDeleteEmptyLine_FromSelection(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                         TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    const TQXRange basic = Selection_GetBasicRange();
    const TQXRange lines = GetLineRangeFromBasicIndexRange(basic);
    if (!Line_CheckIndex(lines))
        return false;
    QList<int> returns;
    for (int l = lines.StartIndex; l <= lines.GetEndIndex(); ++l)
        if (Line_IsEmpty(l))
            returns.append(Line_GetLastBasicIndex(l));
    if (returns.isEmpty())
        return false;
    const int count = int(returns.size());
    bool bHasAttachments = false;
    CanDeleteBasicSymbolArray(returns, bHasAttachments, TextReplaceItems);
    if (TextReplaceItems.isEmpty())
        return false;
    // The selection keeps its start and shrinks by one symbol for each return: 20 symbols with 3
    // empty lines become 17.
    NewSelection = MakeSelection_FromBasicIndexRange(TQXRange(basic.StartIndex, basic.Length - count));
    return true;
}

bool TZvk4SimpleBuffer::DeleteLines_Range(const TQXRange& ALineRange, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Line_CheckIndex(ALineRange))
        return false;
    TQXRange basic = GetBasicIndexRangeFromLineRange(ALineRange);
    if (basic.IsInvalidOrEmpty())
        return false;
    // The document's last symbol is held back when the lines reach it. If it was the only symbol
    // in the range, nothing is left and the call is refused.
    if (basic.GetEndIndex() == Basic_GetLast())
        basic.Length -= 1;
    if (basic.Length <= 0)
        return false;
    if (!CanDeleteBasicSymbol_Range(basic, TextReplaceItems) || TextReplaceItems.isEmpty())
        return false;
    ProcessLyricLock_WhenDeleteSymbol_Range(basic, false, TextReplaceItems);
    return true;
}
