// Spacing-coefficient edits: the grid and step deltas at a symbol.

#include "model/TZvk4SimpleBuffer.h"

float TZvk4SimpleBuffer::_GetDelta_ForInlineChangeAction_AWCoef(int ABasicIndex,
                                                                 TZvk4InlineChangeAction_AWCoef AAction) const
{
    const TZvk4Symbol* symbol = Basic_GetSymbol(ABasicIndex);
    if (!symbol)
        return 0.0f;
    return GetDelta_ForInlineChangeAction_AWCoef_FromPosX(AAction, symbol->Pos().X);
}
