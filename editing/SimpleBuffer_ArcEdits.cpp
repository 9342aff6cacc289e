// Edit computations of arcs: where the marks of a new arc go, and tuplet arcs over a range.

#include "model/TZvk4SimpleBuffer.h"
#include "model/ZvkArcInsertPos.h"
#include "symbols/TZvk4SymbolNote.h"

bool TZvk4SimpleBuffer::CanAddArc(int ABasicIndex_ArcStart, int ABasicIndex_ArcEnd, int& ABCTextInsertPos_ArcStart,
                                  int& ABCTextInsertPos_ArcEnd) const
{
    // Called on notes only, after the checks.
    const auto Note = [this](int i) { return static_cast<const TZvk4SymbolNote*>(Basic_GetSymbol(i)); };
    return ArcInsertPos(
        *this, ABasicIndex_ArcStart, ABasicIndex_ArcEnd,
        [&](int A) { return GetABCTextRangeForNote_ArcStartings(Note(A)); },
        [&](int B) { return GetABCTextRangeForNote_ArcEndings(Note(B)); },
        [this](int k)
        {
            TQXRange Start, End;
            return GetABCTextRangeForArc_FromArcIndex(k, Start, End) ? Start : TQXRange::Invalid();
        },
        ABCTextInsertPos_ArcStart, ABCTextInsertPos_ArcEnd);
}

bool TZvk4SimpleBuffer::CanAddOrReplaceArcWithTupletArc_FromBasicIndexRange(const TQXRange& ABasicIndexRange,
                                                                            int TupletNumber,
                                                                            TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (ABasicIndexRange.IsInvalidOrEmpty() || !Basic_CheckIndex(ABasicIndexRange))
        return false;
    const QString StartText = QStringLiteral("{(%1}").arg(TupletNumber);
    const int First = ABasicIndexRange.StartIndex;
    const int Last = ABasicIndexRange.GetEndIndex();
    TrecZvk4ABCTextReplaceItem Item;
    TQXRange StartMark, EndMark;
    if (GetABCTextRangeForArc_FromArcBasicIndexRange(First, Last, StartMark, EndMark))
    {
        Item.InitializeForReplace(StartMark, StartText);
        TextReplaceItems.append(Item);
        Item.InitializeForReplace(EndMark, QStringLiteral(")"));
        TextReplaceItems.append(Item);
        return true;
    }
    int StartPos = -1;
    int EndPos = -1;
    if (!CanAddArc(First, Last, StartPos, EndPos))
        return false;
    Item.InitializeForInsert(StartPos, StartText);
    TextReplaceItems.append(Item);
    Item.InitializeForInsert(EndPos, QStringLiteral(")"));
    TextReplaceItems.append(Item);
    return true;
}
