// Text cleanup edits: a symbol's control options written anew.

#include "model/TZvk4SimpleBuffer.h"

#include "symbols/TrecZvk4SymbolControlOptions.h"

bool TZvk4SimpleBuffer::CanChangeControlOptions(int ABasicIndex, const TrecZvk4SymbolControlOptions& NewValue,
                                                TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TZvk4Symbol* symbol = Basic_GetSymbol(ABasicIndex);
    if (!symbol)
        return false;
    // An empty range at the insert place when the symbol has none yet.
    const TQXRange range = GetABCTextRangeForAllSymbol_ControlOptions(symbol);
    if (!range.IsValid())
        return false;
    TextReplaceItem.InitializeForReplace(range, NewValue.ToABCText());
    return true;
}
