// Paragraph options written into the returns, and returns at the caret.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "editing/ZvkVoiceTextSpacing.h"
#include "symbols/TZvk4SymbolReturn.h"

// Turns paragraph options into edits of the return that ends each paragraph, and prepares a new
// return at the caret. Page break and indent changes read a paragraph's current options, alter one
// field and come here one paragraph at a time, so the other options survive. A return is rewritten
// in place, while a paragraph ending in another symbol has one inserted after it. For a valid
// range the result is true even when no item was needed, so callers that want a real change must
// also look at the list.
bool TZvk4SimpleBuffer::CanChangeParagraphOptions_Range(const TQXRange& AParagraphRange,
                                                        const TrecZvk4SymbolReturnPrivateOptions& NewValue,
                                                        TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (AParagraphRange.IsInvalidOrEmpty() || !Paragraph_CheckIndex(AParagraphRange) || !FABCBuffer)
        return false;
    const QString& doc = FABCBuffer->GetABCText();
    for (int p = AParagraphRange.StartIndex; p <= AParagraphRange.GetEndIndex(); ++p)
    {
        const int last = Paragraph_GetLastBasicIndex(p);
        const TZvk4Symbol* symbol = Basic_GetSymbol(last);
        // A paragraph without a closing symbol or without text for it is skipped, and the others
        // are still handled.
        if (!symbol)
            continue;
        const TQXRange range = GetABCTextRangeFromBasicSymbol(symbol);
        if (range.IsInvalidOrEmpty())
            continue;
        TrecZvk4ABCTextReplaceItem item;
        if (const auto* ret = dynamic_cast<const TZvk4SymbolReturn*>(symbol))
        {
            // The record is copied from the existing return, so everything in it besides the
            // private options is written back as it was.
            TrecZvk4SymbolReturn rec = ret->Rec();
            rec.PrivateOptions = NewValue;
            const QString text = rec.ToABCText(false);
            // A return that already reads so is left alone.
            if (text == doc.mid(range.StartIndex, range.Length))
                continue;
            item.InitializeForReplace(range, text);
        }
        else
        {
            // The document's last paragraph gains its return.
            TrecZvk4SymbolReturn rec;
            rec.SetToDefault();
            rec.PrivateOptions = NewValue;
            // An empty range just behind the last symbol marks the place: a symbol at 40 with
            // length 3 puts the return at 43.
            const TQXRange at(range.StartIndex + range.Length, 0);
            item.InitializeForInsert(at.StartIndex, VoiceText_FitToPlace(doc, at, rec.ToABCText(true)));
        }
        TextReplaceItems.append(item);
    }
    return true;
}

// Comparing with the current value first keeps a last paragraph from gaining a return merely to
// state what already holds. The final check on the list turns a success without edits into false.
bool TZvk4SimpleBuffer::CanChangeParagraphOptions_PageBreak_2(int AParagraphIndex, bool NewValue_PageBreak,
                                                              TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Paragraph_CheckIndex(AParagraphIndex) || Paragraph_GetPageBreak(AParagraphIndex) == NewValue_PageBreak)
        return false;
    TrecZvk4SymbolReturnPrivateOptions options = Paragraph_GetPrivateOptions(AParagraphIndex);
    options.bPageBreak = NewValue_PageBreak;
    return CanChangeParagraphOptions_Range(TQXRange(AParagraphIndex, 1), options, TextReplaceItems) &&
           !TextReplaceItems.isEmpty();
}

// Paragraphs without a page break are refused by the call below, so only real removals are
// collected.
bool TZvk4SimpleBuffer::CanDeleteAllPageBreaks(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    for (int p = 0; p < Paragraph_GetCount(); ++p)
    {
        TZvk4ABCTextReplaceItems items;
        if (CanChangeParagraphOptions_PageBreak_2(p, false, items))
            TextReplaceItems += items;
    }
    return !TextReplaceItems.isEmpty();
}

// Returns true for a valid range even if each paragraph already has the indent; the list is then
// empty.
bool TZvk4SimpleBuffer::System_CanChangeParagraphOptions_Indent_Range(const TQXRange& AParagraphRange,
                                                                      float NewValue,
                                                                      TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (AParagraphRange.IsInvalidOrEmpty() || !Paragraph_CheckIndex(AParagraphRange))
        return false;
    for (int p = AParagraphRange.StartIndex; p <= AParagraphRange.GetEndIndex(); ++p)
    {
        TrecZvk4SymbolReturnPrivateOptions options = Paragraph_GetPrivateOptions(p);
        // A paragraph with that indent already is left alone: the last one has no line break
        // to write its options into, and would be given one.
        if (options.IndentValue == NewValue)
            continue;
        options.IndentValue = NewValue;
        // A list of its own is needed per paragraph, because the call empties the one it is given
        // and would drop the items gathered so far.
        TZvk4ABCTextReplaceItems items;
        if (CanChangeParagraphOptions_Range(TQXRange(p, 1), options, items))
            TextReplaceItems += items;
    }
    return true;
}

bool TZvk4SimpleBuffer::CanRemoveParagraphIndent_Range(const TQXRange& AParagraphRange,
                                                       TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    return System_CanChangeParagraphOptions_Indent_Range(AParagraphRange, 0.0f, TextReplaceItems);
}

// NewSelection is written only on success, so the caller must not read it after false.
bool TZvk4SimpleBuffer::CanRemoveParagraphIndent_Selection(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                           TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    if (!Highlight_IsEmpty())
        return false;
    if (!CanRemoveParagraphIndent_Range(Selection_GetParagraphRange(), TextReplaceItems))
        return false;
    NewSelection = Selection_GetNewSelectionForClear();
    return true;
}

bool TZvk4SimpleBuffer::CaretIsEmptyLineAndWithIndent() const
{
    if (!InternalStatus.IsEmpty_SelectionAndHighlight())
        return false;
    const int line = GetLineIndexOfCaret();
    float indent = 0.0f;
    // The index is checked first, so the line queries run only for an existing line.
    return Line_CheckIndex(line) && Line_IsEmpty(line) && Line_IsWithIndent(line, indent);
}

// Prepares a return at the caret together with the selection to set once the edits are applied. It
// refuses while anything is selected or highlighted.
bool TZvk4SimpleBuffer::CanInsertSymbol_Return_Caret(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                     TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    if (!InternalStatus.IsEmpty_SelectionAndHighlight())
        return false;
    TrecZvk4SymbolReturnPrivateOptions options;
    options.SetToDefault();
    const int paragraph = GetParagraphIndexOfCaret();
    if (Paragraph_CheckIndex(paragraph))
    {
        const TrecZvk4SymbolReturnPrivateOptions current = Paragraph_GetPrivateOptions(paragraph);
        // Both halves of a split paragraph keep the same justification and indent. The other
        // options, page break among them, stay at their defaults in the new return.
        options.bJustifyHorz = current.bJustifyHorz;
        options.IndentValue = current.IndentValue;
    }
    const int insertPos = GetCaretRightPos();
    if (!CanInsertSymbol_Return(insertPos, options, TextReplaceItems))
        return false;
    // Within the text, or behind a final return, the caret moves past the new return: inserting at
    // 7 puts it at 8. At the end of a document whose last symbol is no return the selection stays
    // as it is, and an empty document gets the default one.
    if (Basic_IsEmpty())
        NewSelection.SetToDefault();
    else if (!Basic_IsDocEnd(insertPos) || Basic_IsReturn(Basic_GetLast()))
        NewSelection.InitializeToEmpty(insertPos + 1, false);
    else
        NewSelection = InternalStatus.Selection;
    // Runs after the insertion is known and works on the same list, so that lyric changes and the
    // return are applied together.
    ProcessLyricLock_WhenInsertSymbol_Single(insertPos, 0, false, TextReplaceItems);
    return true;
}

bool TZvk4SimpleBuffer::CanInsertReturnIfOverWidth(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                   TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    if (!Line_IsOverWidth(GetLineIndexOfCaret()))
        return false;
    return CanInsertSymbol_Return_Caret(TextReplaceItems, NewSelection);
}
