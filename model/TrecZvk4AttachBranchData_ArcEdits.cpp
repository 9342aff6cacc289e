// Edit computations of a temporary voice's arcs and tuplets: where the marks of a new arc go,
// and which marks an arc's deletion or extension replaces.

#include "model/TrecZvk4AttachBranchData.h"
#include "model/ZvkArcInsertPos.h"

#include <algorithm>

namespace
{
// The most notes a tuplet number counts.
constexpr int cMinTupletNumber = 2;
constexpr int cMaxTupletNumber = 31;

// Walks both ends inclusively, since GetEndIndex() is the last index of the range and not one past
// it. Symbols that are not notes are passed over, so a range of four symbols with one barline
// among them counts 3.
int NoteCountOf(const TrecZvk4AttachBranchData& AData, const TQXRange& ARange)
{
    int count = 0;
    for (int i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i)
        if (AData.Basic_IsNote(i))
            ++count;
    return count;
}

// The marks of the arc whose range is exactly A..B; false when there is none.
bool MarksOfArc(const TrecZvk4AttachBranchData& AData, int A, int B, TQXRange& AStart, TQXRange& AEnd)
{
    // Both results are reset before the lookup, so a missing arc leaves the caller with invalid
    // ranges rather than values from an earlier call.
    AStart = TQXRange::Invalid();
    AEnd = TQXRange::Invalid();
    const int arc = AData.ArcInfoArray_BasicIndexOf(A, B);
    if (arc < 0)
        return false;
    return AData.GetABCTextRangeForArc_FromArcIndex(arc, AStart, AEnd);
}

// The two insertions of a new arc over the range, or false.
bool ArcInsertions(const TrecZvk4AttachBranchData& AData, const TQXRange& ARange, const QString& AStartText,
                   TZvk4ABCTextReplaceItems& AItems)
{
    // AItems comes back either empty or with exactly two items, the start mark first and the
    // closing mark second. CanExtendArc_From relies on that order when it takes added[1]. Both
    // positions refer to the text as it stands, before either insertion is applied.
    AItems.clear();
    int startPos = -1;
    int endPos = -1;
    // The range must pass before CanAddArc is asked, because the positions are worked out from the
    // symbols at its two ends.
    if (!AData.Basic_CheckIndex(ARange) ||
        !AData.CanAddArc(ARange.StartIndex, ARange.GetEndIndex(), startPos, endPos))
        return false;
    TrecZvk4ABCTextReplaceItem item;
    item.InitializeForInsert(startPos, AStartText);
    AItems.append(item);
    item.InitializeForInsert(endPos, QStringLiteral(")"));
    AItems.append(item);
    return true;
}

QString TupletStartText(int ANumber)
{
    // The number sits inside the braces together with the opening parenthesis, so 3 gives "{(3}".
    // The closing mark is the same ")" that a plain arc gets.
    return QStringLiteral("{(%1}").arg(ANumber);
}
} // namespace

// Hands the position search to ArcInsertPos and supplies only what is particular to this class:
// the text range of a note's starting marks, that of its ending marks, and the start mark of an
// existing arc by its index. An arc whose marks can't be located yields an invalid range.
bool TrecZvk4AttachBranchData::CanAddArc(int ABasicIndex_ArcStart, int ABasicIndex_ArcEnd,
                                         int& ABCTextInsertPos_ArcStart, int& ABCTextInsertPos_ArcEnd) const
{
    return ArcInsertPos(
        *this, ABasicIndex_ArcStart, ABasicIndex_ArcEnd,
        [this](int A) { return GetABCTextRangeForNote_ArcStartings(Basic_GetSymbol(A)); },
        [this](int B) { return GetABCTextRangeForNote_ArcEndings(Basic_GetSymbol(B)); },
        [this](int k)
        {
            TQXRange Start, End;
            return GetABCTextRangeForArc_FromArcIndex(k, Start, End) ? Start : TQXRange::Invalid();
        },
        ABCTextInsertPos_ArcStart, ABCTextInsertPos_ArcEnd);
}

bool TrecZvk4AttachBranchData::CanAddArc_Range(const TQXRange& ABasicIndexRange,
                                               TZvk4ABCTextReplaceItems& TextReplaceItems, bool bWithTuplet) const
{
    // The tuplet number is the count of notes, not of symbols, so a barline inside the range does
    // not raise it. Without a tuplet the start is a bare parenthesis.
    const QString startText =
        bWithTuplet ? TupletStartText(NoteCountOf(*this, ABasicIndexRange)) : QStringLiteral("(");
    return ArcInsertions(*this, ABasicIndexRange, startText, TextReplaceItems);
}

// Tries each later symbol as the end, nearest first, and keeps the first one accepted, so the
// result is the shortest arc that can be added. A note that already starts an arc is refused;
// CanExtendArc_From handles the case of one existing arc.
bool TrecZvk4AttachBranchData::CanAddArc_From(int AFrom, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Basic_IsNote(AFrom) || !ArcInfoArray_GetArcArray_StartsFrom(AFrom).isEmpty())
        return false;
    for (int E = AFrom + 1; E < Basic_GetCount(); ++E)
        if (CanAddArc_Range(TQXRange::Create2(AFrom, E), TextReplaceItems, false))
            return true;
    return false;
}

bool TrecZvk4AttachBranchData::CanAddArc_FromEditPos(int EditPos, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    return CanAddArc_From(GetBasicIndexFromEditPos(EditPos), TextReplaceItems);
}

// The range covers three consecutive symbols from AFrom. The number written is still counted from
// the notes among them.
bool TrecZvk4AttachBranchData::CanAdd3TupletArc_From(int AFrom, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    return Basic_IsNote(AFrom) && CanAddArc_Range(TQXRange(AFrom, 3), TextReplaceItems, true);
}

bool TrecZvk4AttachBranchData::CanAdd3TupletArc_FromEditPos(int EditPos,
                                                            TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    return CanAdd3TupletArc_From(GetBasicIndexFromEditPos(EditPos), TextReplaceItems);
}

// Unlike CanAddArc_Range, this doesn't go through CanAddArc: it requires notes throughout and
// places the marks directly at the outer edges of the end notes' existing marks.
bool TrecZvk4AttachBranchData::CanAddTupletArc_Range(const TQXRange& ABasicIndexRange,
                                                     TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                     int TupletNumber) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ABasicIndexRange) || ABasicIndexRange.Length < cMinTupletNumber ||
        ABasicIndexRange.Length > cMaxTupletNumber || !_AllIsNote(ABasicIndexRange))
        return false;
    const TQXRange starts = GetABCTextRangeForNote_ArcStartings(Basic_GetSymbol(ABasicIndexRange.StartIndex));
    const TQXRange ends = GetABCTextRangeForNote_ArcEndings(Basic_GetSymbol(ABasicIndexRange.GetEndIndex()));
    if (!starts.IsValid() || !ends.IsValid())
        return false;
    // A negative TupletNumber means "use the number of notes", so five notes with -1 give "{(5}".
    // Other values are clamped to 2..31: 0 becomes 2 and 40 becomes 31.
    const int number =
        std::clamp(TupletNumber < 0 ? ABasicIndexRange.Length : TupletNumber, cMinTupletNumber, cMaxTupletNumber);
    TrecZvk4ABCTextReplaceItem item;
    // The start goes before the starting marks already on the first note and the end goes after
    // the ending marks on the last, so the tuplet encloses them. With ending marks at 20 of length
    // 1, the ")" is inserted at 21.
    item.InitializeForInsert(starts.StartIndex, TupletStartText(number));
    TextReplaceItems.append(item);
    item.InitializeForInsert(ends.StartIndex + ends.Length, QStringLiteral(")"));
    TextReplaceItems.append(item);
    return true;
}

// Only an arc with exactly these two ends matches; one that merely lies inside or around them is
// not found. Both ranges are invalid when the ends are equal or reversed.
bool TrecZvk4AttachBranchData::CanDeleteArc(int ABasicIndex_ArcStart, int ABasicIndex_ArcEnd,
                                            TQXRange& ABCTextRange_ArcStart, TQXRange& ABCTextRange_ArcEnd) const
{
    ABCTextRange_ArcStart = TQXRange::Invalid();
    ABCTextRange_ArcEnd = TQXRange::Invalid();
    return ABasicIndex_ArcStart < ABasicIndex_ArcEnd &&
           MarksOfArc(*this, ABasicIndex_ArcStart, ABasicIndex_ArcEnd, ABCTextRange_ArcStart, ABCTextRange_ArcEnd);
}

bool TrecZvk4AttachBranchData::CanToggleArc_Range(const TQXRange& ABasicIndexRange, bool bWithTuplet,
                                                  TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ABasicIndexRange) || !Basic_IsNote(ABasicIndexRange.StartIndex) ||
        !Basic_IsNote(ABasicIndexRange.GetEndIndex()))
        return false;
    TQXRange start, end;
    // Deletion is tried first, so an existing arc over exactly this range is removed and
    // bWithTuplet then has no effect. The flag matters only when a new arc is added.
    if (CanDeleteArc(ABasicIndexRange.StartIndex, ABasicIndexRange.GetEndIndex(), start, end))
    {
        ABC_TextReplaceItems_FromDeleteRanges(TextReplaceItems, {start, end});
        return true;
    }
    return CanAddArc_Range(ABasicIndexRange, TextReplaceItems, bWithTuplet);
}

// Moves the end of the single arc starting at AFrom to the next place that accepts one. With no
// arc there, or several, it gives up, since it could not tell which to extend.
bool TrecZvk4AttachBranchData::CanExtendArc_From(int AFrom, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const QList<int> arcs = ArcInfoArray_GetArcArray_StartsFrom(AFrom);
    if (arcs.size() != 1)
        return false;
    const TQXRange R = ArcInfoArray[arcs.first()].BasicIndexRange;
    TZvk4ABCTextReplaceItems deletions;
    if (!CanToggleArc_Range(R, false, deletions) || deletions.size() != 2)
        return false;
    // The start mark stays, so the arc keeps what it says of itself; only its end moves.
    const TrecZvk4ABCTextReplaceItem& endDeletion =
        deletions[0].TextRange.StartIndex > deletions[1].TextRange.StartIndex ? deletions[0] : deletions[1];
    TZvk4ABCTextReplaceItems added;
    // Candidates are checked against the current text, in which the old arc is still present. For
    // an arc 2..4 the ends 5, 6 and so on are tried until one is accepted.
    for (int E = R.GetEndIndex() + 1; E < Basic_GetCount(); ++E)
        if (CanAddArc_Range(TQXRange::Create2(AFrom, E), added, false))
        {
            // The result is the removal of the old end mark plus the insertion of the new one;
            // added[0], a second start mark, is dropped.
            TextReplaceItems.append(endDeletion);
            TextReplaceItems.append(added[1]);
            return true;
        }
    return false;
}

bool TrecZvk4AttachBranchData::CanExtendArc_FromEditPos(int EditPos, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    return CanExtendArc_From(GetBasicIndexFromEditPos(EditPos), TextReplaceItems);
}
