// Text cleanup edits: a symbol's control options written anew, a page symbol deleted.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "symbols/TrecZvk4SymbolControlOptions.h"

bool TZvk4SimpleBuffer::CanChangeControlOptions(int ABasicIndex, const TrecZvk4SymbolControlOptions& NewValue,
                                                TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TZvk4Symbol* symbol = Basic_GetSymbol(ABasicIndex);
    // A line break's text has no place for control options: what follows "$" is read apart.
    if (!symbol || symbol->IsReturn())
        return false;
    // An empty range at the insert place when the symbol has none yet.
    const TQXRange range = GetABCTextRangeForAllSymbol_ControlOptions(symbol);
    if (!range.IsValid())
        return false;
    TextReplaceItem.InitializeForReplace(range, NewValue.ToABCText());
    return true;
}

bool TZvk4SimpleBuffer::CanDeletePageSymbol(int APageSymbolIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4SectiontItemWithParseInfo_Page* Item = GetSectionItemPtr_Page_WithParseInfo(APageSymbolIndex);
    if (!Item || Item->ParseInfo.ABCTextRange.IsInvalidOrEmpty())
        return false;
    TextReplaceItem.InitializeForDelete(Item->ParseInfo.ABCTextRange);
    return true;
}
