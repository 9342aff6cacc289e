#pragma once

#include "model/TZvk4SimpleBuffer.h"

#include <algorithm>

// The replacements of every symbol of the range that ACanEdit(index, item) gives one for; false
// when none does.
template <typename TCanEdit>
bool CollectEdits(const TZvk4SimpleBuffer& B, const TQXRange& ARange, TZvk4ABCTextReplaceItems& AItems,
                  TCanEdit ACanEdit)
{
    AItems.clear();
    if (ARange.IsInvalidOrEmpty())
        return false;
    TrecZvk4ABCTextReplaceItem item;
    for (int i = std::max(ARange.StartIndex, 0); i <= ARange.GetEndIndex() && i < B.Basic_GetCount(); ++i)
        if (ACanEdit(i, item))
            AItems.append(item);
    return !AItems.isEmpty();
}
