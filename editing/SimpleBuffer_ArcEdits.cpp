// Edit computations of arcs: where the marks of a new arc go, toggling, extending and deleting.

#include "document/TZvk4ABCBuffer.h"
#include "model/TZvk4SimpleBuffer.h"
#include "model/ZvkArcInsertPos.h"
#include "symbols/TZvk4SymbolArc.h"
#include "symbols/TZvk4SymbolNote.h"

#include <algorithm>

namespace
{

// Counts the notes of ARange with both ends included, passing over basic items that are not notes:
// over 4..8 with a non-note at 6 the result is 4. The indices are not checked here, so callers
// validate the range first.
int NoteCountOf(const TZvk4SimpleBuffer& AModel, const TQXRange& ARange)
{
    int Count = 0;
    for (int i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i)
        if (AModel.Basic_IsNote(i))
            ++Count;
    return Count;
}

// The first and last note of arc symbol AArc, from its two source indices.
TQXRange ArcSymbolRange(const TZvk4SimpleBuffer& AModel, int AArc)
{
    // This test has to come before the static_cast below, which does no checking of its own.
    if (!AModel.Attach_IsArc(AArc))
        return TQXRange::Invalid();
    const auto* Arc = static_cast<const TZvk4SymbolArc*>(AModel.Attach_GetSymbol(AArc));
    const int Own = Arc->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex;
    const int Other = Arc->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex2;
    // An arc symbol knows the note it hangs on and the note at its other side. For a right-hand
    // symbol its own note is the last one, so the two are swapped: own 9 and other 5 give First 5
    // and Last 9.
    const int First = Arc->IsRight() ? Other : Own;
    const int Last = Arc->IsRight() ? Own : Other;
    // An arc needs two different notes in ascending order, so equal or reversed indices count as
    // no arc at all. Callers notice this through IsNonEmpty on the result.
    if (!AModel.Basic_CheckIndex(First) || !AModel.Basic_CheckIndex(Last) || First >= Last)
        return TQXRange::Invalid();
    return TQXRange::Create2(First, Last);
}

// Turns the two marks of one arc into delete items. Both marks must be present, because removing
// one alone would leave an unpaired bracket in the text. On failure AItems is left empty.
bool DeleteMarks(const TQXRange& AStart, const TQXRange& AEnd, TZvk4ABCTextReplaceItems& AItems)
{
    AItems.clear();
    if (!AStart.IsNonEmpty() || !AEnd.IsNonEmpty())
        return false;
    ABC_TextReplaceItems_FromDeleteRanges(AItems, {AStart, AEnd});
    return true;
}

} // namespace

// Finds the text positions for the two marks of a new arc without building any edit. The decision
// is left to ArcInsertPos, which receives the model and three callbacks for looking up text
// ranges: the arc starts of a note, the arc ends of a note, and the start mark of an existing arc.
// The methods that build edits go on only when this returns true, and then use both positions.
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
            // ArcInsertPos wants just the start mark of arc k; the end mark is fetched because the
            // lookup gives both. An arc without marks is reported as an invalid range.
            TQXRange Start, End;
            return GetABCTextRangeForArc_FromArcIndex(k, Start, End) ? Start : TQXRange::Invalid();
        },
        ABCTextInsertPos_ArcStart, ABCTextInsertPos_ArcEnd);
}

// Yes-or-no form for callers that need no positions; the two found here are dropped. The range is
// checked before its ends are used as indices.
bool TZvk4SimpleBuffer::CanAddArc(const TQXRange& ABasicIndexRange) const
{
    int Start = -1;
    int End = -1;
    return ABasicIndexRange.IsNonEmpty() && Basic_CheckIndex(ABasicIndexRange) &&
           CanAddArc(ABasicIndexRange.StartIndex, ABasicIndexRange.GetEndIndex(), Start, End);
}

// Builds the two insertions for a new arc over the range. The start text depends on the options,
// and bWithTuplet takes precedence over bWithArrow when both are set. The extending methods below
// also use this as a probe, trying one end note after another until it returns true.
bool TZvk4SimpleBuffer::CanAddArc_Range(const TQXRange& ABasicIndexRange, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                        bool bWithTuplet, float ExtraOffsetCoef, bool bWithArrow) const
{
    TextReplaceItems.clear();
    int StartPos = -1;
    int EndPos = -1;
    if (!ABasicIndexRange.IsNonEmpty() || !Basic_CheckIndex(ABasicIndexRange) ||
        !CanAddArc(ABasicIndexRange.StartIndex, ABasicIndexRange.GetEndIndex(), StartPos, EndPos))
        return false;
    // Two fixed decimals keep the number in plain notation: 0.5 becomes "0.50".
    const QString Coef = QString::number(double(ExtraOffsetCoef), 'f', 2);
    QString StartText = QStringLiteral("(");
    if (bWithTuplet)
    {
        // The tuplet number is the count of notes, not the length of the range. Three notes give
        // "{(3}", and with a coefficient of 0.5 "{(3,0.50}". Without a tuplet the number is left
        // out, as in "{(,0.50}", or written as 0 in the arrow form.
        const int N = NoteCountOf(*this, ABasicIndexRange);
        StartText = ExtraOffsetCoef != 0.0f ? QStringLiteral("{(%1,%2}").arg(N).arg(Coef) : QStringLiteral("{(%1}").arg(N);
    }
    else if (bWithArrow)
        StartText = QStringLiteral("{(0,%1,1}").arg(Coef);
    else if (ExtraOffsetCoef != 0.0f)
        StartText = QStringLiteral("{(,%1}").arg(Coef);
    // The order of the items matters: start mark at index 0, end mark at index 1.
    // CanExtendArc_FromAttachIndex picks them out by these indices.
    TrecZvk4ABCTextReplaceItem Item;
    Item.InitializeForInsert(StartPos, StartText);
    TextReplaceItems.append(Item);
    Item.InitializeForInsert(EndPos, QStringLiteral(")"));
    TextReplaceItems.append(Item);
    return true;
}

// Deletes the arc that spans exactly this range, or adds one if there is none. When an arc is
// found, bWithTuplet and bWithArrow play no part, as they only shape the text of a new start mark.
bool TZvk4SimpleBuffer::CanToggleArc_Range(const TQXRange& ABasicIndexRange, bool bWithTuplet,
                                           TZvk4ABCTextReplaceItems& TextReplaceItems, bool bWithArrow) const
{
    TextReplaceItems.clear();
    if (!ABasicIndexRange.IsNonEmpty() || !Basic_CheckIndex(ABasicIndexRange) ||
        !Basic_IsNote(ABasicIndexRange.StartIndex) || !Basic_IsNote(ABasicIndexRange.GetEndIndex()))
        return false;
    TQXRange StartMark, EndMark;
    // The lookup goes by both end notes, so an arc over 2..6 is not touched by toggling 2..5; that
    // call tries to add a second arc.
    if (GetABCTextRangeForArc_FromArcBasicIndexRange(ABasicIndexRange.StartIndex, ABasicIndexRange.GetEndIndex(),
                                                     StartMark, EndMark))
        return DeleteMarks(StartMark, EndMark, TextReplaceItems);
    int StartPos = -1;
    int EndPos = -1;
    if (!CanAddArc(ABasicIndexRange.StartIndex, ABasicIndexRange.GetEndIndex(), StartPos, EndPos))
        return false;
    QString StartText = QStringLiteral("(");
    if (bWithTuplet)
        StartText = QStringLiteral("{(%1}").arg(NoteCountOf(*this, ABasicIndexRange));
    else if (bWithArrow)
        StartText = QStringLiteral("{(0,0,1}");
    TrecZvk4ABCTextReplaceItem Item;
    Item.InitializeForInsert(StartPos, StartText);
    TextReplaceItems.append(Item);
    Item.InitializeForInsert(EndPos, QStringLiteral(")"));
    TextReplaceItems.append(Item);
    return true;
}

bool TZvk4SimpleBuffer::CanToggleArc_Selection(bool bWithTuplet, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                               TrecZvk4Selection& NewSelection, bool bWithArrow) const
{
    TextReplaceItems.clear();
    if (Selection_IsEmpty() || !CanToggleArc_Range(Selection_GetBasicRange(), bWithTuplet, TextReplaceItems, bWithArrow))
        return false;
    // Written only on success, so a caller's selection stays as it was when the toggle is refused.
    NewSelection = Selection_GetNewSelectionForClear();
    return true;
}

// Starts an arc at a note and lets it end at the nearest later item that CanAddArc_Range accepts.
// A note where an arc already starts is refused; lengthening that one is the work of
// CanExtendArc_FromBasicIndex.
bool TZvk4SimpleBuffer::CanAddArc_From_Forward(int from, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                               bool bWithArrow) const
{
    TextReplaceItems.clear();
    if (!Basic_IsNote(from) || GetArcCountStartsFrom(from) > 0)
        return false;
    // Candidates that cannot end an arc simply fail and the search moves on. Each failed try
    // leaves TextReplaceItems empty, so nothing of it remains when the loop runs out.
    for (int E = from + 1; E < Basic_GetCount(); ++E)
        if (CanAddArc_Range(TQXRange::Create2(from, E), TextReplaceItems, false, 0.0f, bWithArrow))
            return true;
    return false;
}

// Mirror of the forward search: the given note becomes the end, and the nearest earlier item that
// works becomes the start. Here the arcs ending at the note are what rules it out.
bool TZvk4SimpleBuffer::CanAddArc_From_Backward(int from, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Basic_IsNote(from) || GetArcCountEndsFrom(from) > 0)
        return false;
    for (int S = from - 1; S >= 0; --S)
        if (CanAddArc_Range(TQXRange::Create2(S, from), TextReplaceItems))
            return true;
    return false;
}

bool TZvk4SimpleBuffer::CanAddArc_From_Highlight_Forward(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    return Highlight_IsNote() && CanAddArc_From_Forward(Highlight_GetBasicIndex(), TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanAddArc_From_Highlight_Backward(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    return Highlight_IsNote() && CanAddArc_From_Backward(Highlight_GetBasicIndex(), TextReplaceItems);
}

// Moves one end of an existing arc to the next note that can take it, forward or backward, while
// the other end keeps its mark. The edit is a pair: remove the old mark, insert it at the new
// place. Nothing is written to TextReplaceItems until a new end has been found.
bool TZvk4SimpleBuffer::CanExtendArc_FromAttachIndex(int AArc, bool bCanCrossLine, bool bBackward,
                                                     TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TQXRange R = ArcSymbolRange(*this, AArc);
    if (!R.IsNonEmpty() || !Basic_IsNote(R.StartIndex) || !Basic_IsNote(R.GetEndIndex()))
        return false;
    TQXRange StartMark, EndMark;
    GetABCTextRangeForArc_FromArcAttachIndex(AArc, StartMark, EndMark);
    // Both marks must be known even though one of them moves, since an arc with a missing side
    // cannot be extended sensibly.
    if (!StartMark.IsNonEmpty() || !EndMark.IsNonEmpty())
        return false;
    // The line is that of the arc's first note in both directions. If crossing is not allowed and
    // an arc 5..12 starts in a line covering 0..9, the forward limit is 9, the search would begin
    // at 13, and the method returns false.
    const TQXRange Line = Line_GetBasicIndexRange(GetLineIndexFromBasicIndex(R.StartIndex));
    int Limit = bBackward ? 0 : Basic_GetCount() - 1;
    if (!bCanCrossLine && Line.IsNonEmpty())
        Limit = bBackward ? Line.StartIndex : Line.GetEndIndex();
    TZvk4ABCTextReplaceItems Added;
    TrecZvk4ABCTextReplaceItem Item;
    if (!bBackward)
    {
        // Each try asks for a whole new arc from the old start to E, but only its end insertion is
        // used. The start insertion in Added[0] is dropped because the old start mark stays where
        // it is.
        for (int E = R.GetEndIndex() + 1; E <= Limit; ++E)
            if (CanAddArc_Range(TQXRange::Create2(R.StartIndex, E), Added))
            {
                // Both items are positions in the present text; neither is shifted to allow for
                // the other.
                Item.InitializeForReplace(EndMark, QString());
                TextReplaceItems.append(Item);
                TextReplaceItems.append(Added[1]);
                return true;
            }
        return false;
    }
    // The start mark moves whole, so the arc keeps what it says of itself.
    const QString StartText = FABCBuffer->GetABCText().mid(StartMark.StartIndex, StartMark.Length);
    // The first S that works is the nearest one, so repeated calls lengthen the arc step by step.
    // Only the position is taken from the probe; its plain "(" gives way to the saved StartText,
    // so "{(,0.50}" survives the move.
    for (int S = R.StartIndex - 1; S >= Limit; --S)
        if (CanAddArc_Range(TQXRange::Create2(S, R.GetEndIndex()), Added))
        {
            Item.InitializeForReplace(StartMark, QString());
            TextReplaceItems.append(Item);
            Item.InitializeForInsert(Added[0].TextRange.StartIndex, StartText);
            TextReplaceItems.append(Item);
            return true;
        }
    return false;
}

// Picks the arc from the note at its movable end: one that starts here when going backward would
// be the wrong side, so backward looks at arcs ending at the note and forward at arcs starting
// from it.
bool TZvk4SimpleBuffer::CanExtendArc_FromBasicIndex(int from, bool bCanCrossLine, bool bBackward,
                                                    TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Basic_IsNote(from))
        return false;
    const QList<int> Arcs = bBackward ? ArcInfoArray_GetArcArray_EndsFrom(from) : ArcInfoArray_GetArcArray_StartsFrom(from);
    // Exactly one arc must qualify, as with two there is no telling which is meant. The size test
    // also guards first() against an empty list. Arcs with a tuplet are refused.
    if (Arcs.size() != 1 || ArcInfoArray[Arcs.first()].WithTuplet())
        return false;
    return CanExtendArc_FromAttachIndex(ArcInfoArray_GetAttachIndexFromItemIndex(Arcs.first()), bCanCrossLine,
                                        bBackward, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanExtendArc_From_Highlight_Forward(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    return Highlight_IsNote() && CanExtendArc_FromBasicIndex(Highlight_GetBasicIndex(), true, false, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanExtendArc_From_Highlight_Backward(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    return Highlight_IsNote() && CanExtendArc_FromBasicIndex(Highlight_GetBasicIndex(), true, true, TextReplaceItems);
}

// --- deleting -----------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanDeleteArc_FromArcAttachIndex(int AAttachIndex, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    // Whether the arc was found is judged by its marks: DeleteMarks refuses if either is empty.
    TQXRange StartMark, EndMark;
    GetABCTextRangeForArc_FromArcAttachIndex(AAttachIndex, StartMark, EndMark);
    return DeleteMarks(StartMark, EndMark, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanDeleteArc_FromBasicIndexRange(const TQXRange& ABasicIndexRange,
                                                         TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    TQXRange StartMark, EndMark;
    return ABasicIndexRange.IsNonEmpty() &&
           GetABCTextRangeForArc_FromArcBasicIndexRange(ABasicIndexRange.StartIndex, ABasicIndexRange.GetEndIndex(),
                                                        StartMark, EndMark) &&
           DeleteMarks(StartMark, EndMark, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanDeleteArc_FromArcInfoIndex(int AArcInfoIndex, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    TQXRange StartMark, EndMark;
    // By the item itself: a slur and a tuplet over the same notes are two items.
    return AArcInfoIndex >= 0 && AArcInfoIndex < ArcInfoArray.size() &&
           GetABCTextRangeForArc_FromArcIndex(AArcInfoIndex, StartMark, EndMark) &&
           DeleteMarks(StartMark, EndMark, TextReplaceItems);
}

// Deletes the innermost arc over a basic item, which may lie anywhere under the arc, ends
// included. It narrows the arcs by start, then by end, and picks one of the rest.
bool TZvk4SimpleBuffer::CanDeleteArc_FromInternalBasicIndex(int ABasicIndex_ArcPassBy,
                                                            TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ABasicIndex_ArcPassBy))
        return false;
    // The sorted index has to match ArcInfoArray before the binary search below, which uses its
    // entries as subscripts into that array.
    if (FArcIndexSize != ArcInfoArray.size())
        ArcInfoArray_UpdateIndex();
    // Number of arcs starting at or before the item. With starts 0, 2, 2, 5 and item 2,
    // upper_bound stops at the 5 and the result is 3; those first three entries are the
    // candidates.
    const int StartsUpTo = int(std::upper_bound(FArcIndexByStart.cbegin(), FArcIndexByStart.cend(), ABasicIndex_ArcPassBy,
                                                [this](int v, int item) { return v < ArcInfoArray[item].BasicIndexRange.StartIndex; })
                               - FArcIndexByStart.cbegin());
    QList<int> Over;
    ArcInfoArray_CollectEndingAtOrAfter(StartsUpTo, ABasicIndex_ArcPassBy, Over);
    int Best = -1;
    for (int k : Over)
    {
        // The latest start wins: for arcs 0..8 and 3..6 and item 4, the second is chosen. On equal
        // starts the lower array index wins, so the choice does not depend on the order of Over.
        const int Start = ArcInfoArray[k].BasicIndexRange.StartIndex;
        if (Best < 0 || Start > ArcInfoArray[Best].BasicIndexRange.StartIndex ||
            (Start == ArcInfoArray[Best].BasicIndexRange.StartIndex && k < Best))
            Best = k;
    }
    return Best >= 0 && CanDeleteArc_FromArcInfoIndex(Best, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanDeleteArc_FromCaret(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    return CanDeleteArc_FromInternalBasicIndex(GetCaretEditPos(), TextReplaceItems);
}

// Removes every arc that has both marks and carries no tuplet. The marks are gathered first and
// turned into items by a single call; an arc lacking a mark is skipped and does not stop the
// others.
bool TZvk4SimpleBuffer::CanDeleteArc_All(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    QList<TQXRange> Marks;
    for (int k = 0; k < ArcInfoArray.size(); ++k)
    {
        TQXRange StartMark, EndMark;
        if (ArcInfoArray[k].WithTuplet() || !GetABCTextRangeForArc_FromArcIndex(k, StartMark, EndMark) ||
            !StartMark.IsNonEmpty() || !EndMark.IsNonEmpty())
            continue;
        Marks << StartMark << EndMark;
    }
    if (Marks.isEmpty())
        return false;
    ABC_TextReplaceItems_FromDeleteRanges(TextReplaceItems, Marks);
    return true;
}

// Deletes one layer of arcs lying wholly inside NoteRange: the outer ones go, while arcs nested in
// them stay. Calling it again after the edit can then take the next layer.
bool TZvk4SimpleBuffer::CanDeleteAllArcs(const TQXRange& NoteRange, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!NoteRange.IsNonEmpty())
        return false;
    // Outer arcs first: by start, the longer of equal starts first.
    QList<int> Order(ArcInfoArray.size());
    for (int k = 0; k < Order.size(); ++k)
        Order[k] = k;
    // Arcs equal in start and length keep their array order, because the sort is stable.
    std::stable_sort(Order.begin(), Order.end(), [this](int a, int b) {
        const TQXRange& ra = ArcInfoArray[a].BasicIndexRange;
        const TQXRange& rb = ArcInfoArray[b].BasicIndexRange;
        return ra.StartIndex != rb.StartIndex ? ra.StartIndex < rb.StartIndex : ra.Length > rb.Length;
    });
    // End of the last arc removed. For arcs 0..8, 2..4 and 8..10 the first sets it to 8, the
    // second starts below 8 and is kept, and the third starts right at 8 and is removed too. The
    // initial -1 holds back no arc.
    int LastDeletedEnd = -1;
    for (int k : Order)
    {
        const TrecZvk4ArcInfoItem& Arc = ArcInfoArray[k];
        const TQXRange& R = Arc.BasicIndexRange;
        if (!R.IsNonEmpty() || !Basic_CheckIndex(R) || R.StartIndex < NoteRange.StartIndex ||
            R.GetEndIndex() > NoteRange.GetEndIndex() || Arc.WithTuplet() || Arc.IsRightSide() ||
            R.StartIndex < LastDeletedEnd)
            continue;
        TZvk4ABCTextReplaceItems Items;
        // A separate list is needed, since this call clears its output and would wipe the items
        // gathered so far.
        if (!CanDeleteArc_FromArcInfoIndex(k, Items))
            continue;
        ABC_TextReplaceItems_AddItems(TextReplaceItems, Items);
        LastDeletedEnd = R.GetEndIndex();
    }
    return !TextReplaceItems.isEmpty();
}
