// Marker returns of main/temporary-voice conversion reset at load, and the spacing locks of a
// temporary voice's text and of a range of the voice.

#include "model/TZvk4SimpleBuffer.h"

#include "document/ZvkRichEditOps.h"
#include "model/TZvk4SymbolAttachBranch.h"
#include "model/TrecZvk4AttachBranchData.h"

namespace
{
// The text range of the gap, the third field inside the options' "(" ")"; invalid when the
// return text has no such field.
TQXRange GapFieldRange(const QString& AReturnText)
{
    // For "$(0,1, 1.02)" the bracket is at 1 and its end at 11; skipping two commas puts the start
    // at 6, trimming the space moves it to 7, and the result is start 7, length 4.
    const int open = AReturnText.indexOf(QLatin1Char('('));
    const int close = AReturnText.indexOf(QLatin1Char(')'), open + 1);
    if (open < 0 || close < 0)
        return TQXRange();
    int start = open + 1;
    for (int field = 0; field < 2; ++field)
    {
        const int comma = AReturnText.indexOf(QLatin1Char(','), start);
        // A comma behind the closing bracket belongs to other text, so the options have too few
        // fields.
        if (comma < 0 || comma > close)
            return TQXRange();
        start = comma + 1;
    }
    int end = AReturnText.indexOf(QLatin1Char(','), start);
    // The third field may be the last one, and then it ends at the bracket.
    if (end < 0 || end > close)
        end = close;
    while (start < end && AReturnText.at(start).isSpace())
        ++start;
    while (end > start && AReturnText.at(end - 1).isSpace())
        --end;
    return end > start ? TQXRange(start, end - start) : TQXRange();
}
} // namespace

// Makes one item for each marker return that has a gap field and passes over the rest; false means
// there is nothing to replace.
bool TZvk4SimpleBuffer::MainBranchConvert_ChangeAllRetures_With1Dot02(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    for (int i = 0; i < Basic_GetCount(); ++i)
    {
        if (!MainBranchConvert_IsMarkerReturn(i))
            continue;
        const TQXRange range = GetABCTextRangeFromBasicSymbol(Basic_GetSymbol(i));
        if (range.IsInvalidOrEmpty())
            continue;
        const TQXRange gap = GapFieldRange(GetABCText(range));
        if (gap.IsInvalidOrEmpty())
            continue;
        TrecZvk4ABCTextReplaceItem item;
        // The gap was found within the return's own text, so the return's start is added: 200 and
        // 7 give 207. The other options stay as they are.
        item.InitializeForReplace(TQXRange(range.StartIndex + gap.StartIndex, gap.Length), QStringLiteral("1.00"));
        TextReplaceItems.append(item);
    }
    return !TextReplaceItems.isEmpty();
}

// Parses the text through a temporary branch, whose data lists the replacements. When there is
// nothing to unlock or a step fails, the text comes back as it was given.
QString TZvk4SimpleBuffer::ABCText_Unlock(const QString& ABCText_Init)
{
    TZvk4SymbolAttachBranch branch(ABCText_Init, QString());
    const TrecZvk4AttachBranchData* data = branch.GetDataPtr(false);
    TZvk4ABCTextReplaceItems items;
    if (!data || !data->CanUnlockAWCoef_All(items) || items.isEmpty())
        return ABCText_Init;
    QString text;
    // The items were computed from the branch, so they are applied to the text the branch holds
    // and not to the argument.
    if (!ABC_RichEdit_ReplaceTextOfString(branch.ABCText(), items, text) || text.isEmpty())
        return ABCText_Init;
    return text;
}

// Each symbol is asked on its own and one that cannot be locked is skipped. True only means that
// the range was valid; the list may still be empty.
bool TZvk4SimpleBuffer::CanLockAWCoef_Range(const TQXRange& ABasicIndexRange,
                                            TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (ABasicIndexRange.IsInvalidOrEmpty() || !Basic_CheckIndex(ABasicIndexRange))
        return false;
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
    {
        TrecZvk4ABCTextReplaceItem item;
        if (CanLockAWCoef(i, item))
            TextReplaceItems.append(item);
    }
    return true;
}
