// Arcs written with the notes: pairing, depths, arc information, ties and the arc queries.
#include "model/TZvk4SimpleBuffer.h"

#include "model/TZvk4VoiceSymbols.h"

#include "symbols/TZvk4SymbolNote.h"
#include "symbols/TrecZvk4SymbolNote.h"

#include <algorithm>
#include <limits>
#include <vector>

// --- record ----------------------------------------------------------------------------------

void TZvk4SimpleBuffer::TrecZvk5TieArcInfoForMultiParts::ModifyByMaxValue(int AMax)
{
    if (BasicIndexRange1.IsInvalidOrEmpty())
        return;
    const bool bWith2 = BasicIndexRange2.IsNonEmpty();
    // A limit before the first part leaves nothing of the arc, so the whole record becomes invalid
    // rather than holding a range with its end before its start.
    if (AMax < BasicIndexRange1.StartIndex)
    {
        SetToInvalid();
        return;
    }
    // The second part is dropped here because the arc already ends in the first. With parts 3-6
    // and 10-14, a limit of 5 leaves 3-5 alone, while a limit of 12 keeps 3-6 and cuts the second
    // part to 10-12.
    if (AMax <= BasicIndexRange1.GetEndIndex())
    {
        BasicIndexRange1.SetEndIndex(AMax);
        BasicIndexRange2 = TQXRange::Invalid();
        return;
    }
    if (bWith2 && BasicIndexRange2.Include(AMax))
        BasicIndexRange2.SetEndIndex(AMax);
}

// --- build -----------------------------------------------------------------------------------

void TZvk4SimpleBuffer::GetArcInfoArray()
{
    // The steps build on each other: the ranges give the items, and the later steps fill in fields
    // of those items. Ties come last and read the finished list from front to back.
    GetArcRangeArrayFromNoteABCAttachmentsInfo();
    ArcInfoArray_GetBasicIndexRange();
    ArcInfoArray_GetArcDepth();
    ArcInfoArray_GetTupletNumberAndVertOffsetCoef();
    // The index is rebuilt here explicitly because the queries rebuild it only when the number of
    // arcs differs. A new list with as many arcs as the old one would otherwise be searched in the
    // old order.
    ArcInfoArray_UpdateIndex();
    ArcInfoArray_GetbTie();
}

void TZvk4SimpleBuffer::GetArcRangeArrayFromNoteABCAttachmentsInfo()
{
    ArcRangeArray = TZvk4VoiceSymbols(BasicBuffer, AttachBuffer).GetArcRangeArray();
}

void TZvk4SimpleBuffer::ArcInfoArray_GetBasicIndexRange()
{
    ArcInfoArray = TZvk4VoiceSymbols::ArcInfoArray_FromRanges(ArcRangeArray);
}

void TZvk4SimpleBuffer::ArcInfoArray_GetArcDepth()
{
    TZvk4VoiceSymbols::ArcInfoArray_GetArcDepth(ArcInfoArray);
}

void TZvk4SimpleBuffer::ArcInfoArray_GetArcDepth_Start(QList<TrecZvk4ArcInfoItem>& AArray)
{
    TZvk4VoiceSymbols::ArcInfoArray_GetArcDepth_Start(AArray);
}

void TZvk4SimpleBuffer::ArcInfoArray_GetArcDepth_End(QList<TrecZvk4ArcInfoItem>& AArray)
{
    TZvk4VoiceSymbols::ArcInfoArray_GetArcDepth_End(AArray);
}

void TZvk4SimpleBuffer::ArcInfoArray_GetTupletNumberAndVertOffsetCoef()
{
    TZvk4VoiceSymbols(BasicBuffer, AttachBuffer).ArcInfoArray_GetABCInfo(ArcInfoArray);
}

// Pitches are compared pair by pair in the order GetPitches gives them, so two chords match only
// with the same number of notes in matching order. A symbol without pitches matches nothing. Both
// flags are cleared first, so they are false when the counts differ.
bool TZvk4SimpleBuffer::ForTieArc_IsSamePitchTo_WithAccidental_FromSymbol(const TZvk4SymbolNote& A,
                                                                          const TZvk4SymbolNote& B,
                                                                          bool& bHasAccidental_A,
                                                                          bool& bHasAccidental_B)
{
    bHasAccidental_A = false;
    bHasAccidental_B = false;
    const QList<TrecZvk4Pitch> PA = A.SymbolRec.GetPitches();
    const QList<TrecZvk4Pitch> PB = B.SymbolRec.GetPitches();
    if (PA.size() != PB.size() || PA.isEmpty())
        return false;
    for (int k = 0; k < PA.size(); ++k)
        if (!PA[k].ForTieArc_IsSamePitchTo_WithAccidental(PB[k], bHasAccidental_A, bHasAccidental_B))
            return false;
    return true;
}

bool TZvk4SimpleBuffer::ForTieArc_IsSamePitchTo_WithAccidental_FromBasicIndex(int ANoteA, int ANoteB,
                                                                             bool& bHasAccidental_A,
                                                                             bool& bHasAccidental_B) const
{
    bHasAccidental_A = false;
    bHasAccidental_B = false;
    // The cast gives null for a symbol that is not a note, so such an index ends in false with
    // both flags still cleared.
    const auto* const A = dynamic_cast<const TZvk4SymbolNote*>(Basic_GetSymbol(ANoteA));
    const auto* const B = dynamic_cast<const TZvk4SymbolNote*>(Basic_GetSymbol(ANoteB));
    return A && B && ForTieArc_IsSamePitchTo_WithAccidental_FromSymbol(*A, *B, bHasAccidental_A, bHasAccidental_B);
}

// Decides for each arc whether it is a tie. The result for one arc can depend on the ties ending
// at its first note, so the arcs must be visited in list order: those have smaller end indexes and
// are already settled.
void TZvk4SimpleBuffer::ArcInfoArray_GetbTie()
{
    const TZvk4VoiceSymbols Voice(BasicBuffer, AttachBuffer);
    for (int i = 0; i < ArcInfoArray.size(); ++i)
    {
        TrecZvk4ArcInfoItem& Arc = ArcInfoArray[i];
        Arc.bTie = false;
        if (!Voice.ArcInfo_MayBeTie(Arc))
            continue;
        const int A = Arc.BasicIndexRange.StartIndex;
        const int B = Arc.BasicIndexRange.GetEndIndex();
        bool bAccA = false, bAccB = false;
        if (!ForTieArc_IsSamePitchTo_WithAccidental_FromBasicIndex(A, B, bAccA, bAccB))
            continue;
        // Only an accidental that appears on the second note alone leaves the matter open. When
        // the first note has one too, or neither has, equal pitches are enough.
        if (bAccA || !bAccB)
        {
            Arc.bTie = true;
            continue;
        }
        // A plain note tied to one with an accidental: the chain of ties ending at A decides.
        const bool bSharpOrFlat = Basic_AccidentalIsSharpOrFlat(B);
        // Walks back over the items just before this one for as long as each is a tie ending where
        // the chain now starts. With ties 2-4 and 4-6 before an arc 6-8, it looks at notes 4 and
        // 6, then at 2 and 4, and stops at the first item that does not continue the chain.
        bool bFound = false;
        int ChainStart = A;
        for (int j = i - 1; j >= 0; --j)
        {
            const TrecZvk4ArcInfoItem& Prev = ArcInfoArray[j];
            if (!Prev.bTie || Prev.BasicIndexRange.GetEndIndex() != ChainStart)
                break;
            const int S = Prev.BasicIndexRange.StartIndex;
            const int E = Prev.BasicIndexRange.GetEndIndex();
            // For a sharp or flat on B the search is for the same accidental earlier in the chain;
            // for another accidental it is for a sharp or flat that B would cancel.
            if (bSharpOrFlat ? (Basic_WithSameAccidental(S, B) || Basic_WithSameAccidental(E, B))
                             : (Basic_AccidentalIsSharpOrFlat(S) || Basic_AccidentalIsSharpOrFlat(E)))
            {
                bFound = true;
                break;
            }
            ChainStart = S;
        }
        // The two cases read the search in opposite ways. A sharp or flat must have been found
        // earlier in the chain, so a plain note with no ties before it is not tied to a sharp one.
        // Another accidental keeps the tie unless a sharp or flat was found, since then the pitch
        // changes.
        Arc.bTie = bSharpOrFlat ? bFound : !bFound;
    }
}

void TZvk4SimpleBuffer::GetCalcInfo_Arc()
{
    TZvk4VoiceSymbols(BasicBuffer, AttachBuffer).GetCalcInfo_Arc(ArcInfoArray);
}

// --- queries ---------------------------------------------------------------------------------

void TZvk4SimpleBuffer::ArcInfoArray_UpdateIndex() const
{
    // Builds two structures over the arcs without moving them: item numbers sorted by start, and a
    // tree of the largest end index over that order. ArcInfoArray itself must keep its order by
    // end, which other queries search directly.
    FArcIndexByStart.resize(ArcInfoArray.size());
    for (int i = 0; i < ArcInfoArray.size(); ++i)
        FArcIndexByStart[i] = i;
    // Equal starts are ordered by end, so lookups by start return the shortest arc first. The sort
    // is stable, so arcs with equal ranges stay in item order.
    std::stable_sort(FArcIndexByStart.begin(), FArcIndexByStart.end(), [this](int a, int b) {
        const TQXRange& ra = ArcInfoArray[a].BasicIndexRange;
        const TQXRange& rb = ArcInfoArray[b].BasicIndexRange;
        if (ra.StartIndex != rb.StartIndex)
            return ra.StartIndex < rb.StartIndex;
        return ra.GetEndIndex() < rb.GetEndIndex();
    });
    // The leaf count is rounded up to a power of two so that node n has children 2n and 2n+1 and
    // leaf k sits at Leaves + k. Three arcs give 4 leaves in an array of 8, with the root at 1 and
    // slot 0 unused.
    int Leaves = 1;
    while (Leaves < FArcIndexByStart.size())
        Leaves *= 2;
    FArcEndTreeLeaves = Leaves;
    // Unused leaves and arcs with an empty range keep the smallest int, so a search for a real end
    // index passes them by.
    FArcEndTree.fill(std::numeric_limits<int>::min(), 2 * Leaves);
    for (int k = 0; k < FArcIndexByStart.size(); ++k)
    {
        const TQXRange& r = ArcInfoArray[FArcIndexByStart[k]].BasicIndexRange;
        if (r.IsNonEmpty())
            FArcEndTree[Leaves + k] = r.GetEndIndex();
    }
    // Runs from the last inner node down to the root, so both children are final before their
    // parent is computed. Ends 5, 3 and 9 give 5 and 9 on the level below the root and 9 at the
    // root.
    for (int n = Leaves - 1; n >= 1; --n)
        FArcEndTree[n] = std::max(FArcEndTree[2 * n], FArcEndTree[2 * n + 1]);
    // The queries compare this count with the list to see whether the index is stale. Code that
    // changes arc ranges without changing their number must call this method itself.
    FArcIndexSize = ArcInfoArray.size();
}

// Appends the items among the first ACount in start order whose end is AEnd or later. The index
// must be up to date before the call, since it is not checked here.
void TZvk4SimpleBuffer::ArcInfoArray_CollectEndingAtOrAfter(int ACount, int AEnd, QList<int>& AResult) const
{
    // Descends only into subtrees holding such an arc: the cost follows the arcs found.
    const auto Visit = [&](const auto& Self, int Node, int Lo, int Hi) -> void {
        // Lo is the first sorted position under the node. The subtree is skipped when it lies
        // wholly past the first ACount arcs, or when even its largest end falls short of AEnd.
        if (Lo >= ACount || FArcEndTree[Node] < AEnd)
            return;
        if (Node >= FArcEndTreeLeaves)
        {
            AResult.append(FArcIndexByStart[Node - FArcEndTreeLeaves]);
            return;
        }
        const int Mid = Lo + (Hi - Lo) / 2;
        Self(Self, 2 * Node, Lo, Mid);
        Self(Self, 2 * Node + 1, Mid, Hi);
    };
    if (ACount > 0 && !FArcEndTree.isEmpty())
        Visit(Visit, 1, 0, FArcEndTreeLeaves);
}

// Returns the arcs starting at a symbol, shortest first. FindTieArc_StandardArcOnly_Forward and
// ArcInfoArray_BasicIndexOf rely on this order.
QList<int> TZvk4SimpleBuffer::ArcInfoArray_GetArcArray_StartsFrom(int ABasicIndex) const
{
    QList<int> Result;
    if (!Basic_CheckIndex(ABasicIndex))
        return Result;
    if (FArcIndexSize != ArcInfoArray.size())
        ArcInfoArray_UpdateIndex();
    auto It = std::lower_bound(FArcIndexByStart.begin(), FArcIndexByStart.end(), ABasicIndex,
                               [this](int item, int v) { return ArcInfoArray[item].BasicIndexRange.StartIndex < v; });
    for (; It != FArcIndexByStart.end() && ArcInfoArray[*It].BasicIndexRange.StartIndex == ABasicIndex; ++It)
        Result.append(*It);
    return Result;
}

QList<int> TZvk4SimpleBuffer::ArcInfoArray_GetArcArray_EndsFrom(int ABasicIndex) const
{
    QList<int> Result;
    if (!Basic_CheckIndex(ABasicIndex))
        return Result;
    // The array is ordered by end index ascending, equal ends by start descending.
    auto It = std::lower_bound(ArcInfoArray.begin(), ArcInfoArray.end(), ABasicIndex,
                               [](const TrecZvk4ArcInfoItem& a, int v) { return a.BasicIndexRange.GetEndIndex() < v; });
    // Prepending reverses the order of equal ends, so the result runs from the earliest start to
    // the latest, the longest arc first.
    for (; It != ArcInfoArray.end() && It->BasicIndexRange.GetEndIndex() == ABasicIndex; ++It)
        Result.prepend(int(It - ArcInfoArray.begin()));
    return Result;
}

QList<int> TZvk4SimpleBuffer::ArcInfoArray_GetArcsPassBy(int ABasicIndexOfPassby) const
{
    QList<int> Result;
    if (!Basic_CheckIndex(ABasicIndexOfPassby))
        return Result;
    for (int i = 0; i < ArcInfoArray.size(); ++i)
    {
        const TQXRange& r = ArcInfoArray[i].BasicIndexRange;
        // An arc counts as passing its own start but not its own end: an arc 4-8 passes symbols 4
        // to 7.
        if (r.IsNonEmpty() && r.Include(ABasicIndexOfPassby) && r.GetEndIndex() != ABasicIndexOfPassby)
            Result.append(i);
    }
    return Result;
}

// Returns item numbers in ascending order. Arcs wholly inside the range are taken in any case;
// with bIncludeWrappedArc, wrapped arcs that merely overlap it are added.
QList<int> TZvk4SimpleBuffer::ArcInfoArray_GetArcsWithinBasicIndexRange(const TQXRange& ABasicIndexRange,
                                                                       bool bIncludeWrappedArc) const
{
    QList<int> Result;
    if (!Basic_CheckIndex(ABasicIndexRange))
        return Result;
    const auto Inside = [&](const TQXRange& r) {
        return r.IsNonEmpty() && r.StartIndex >= ABasicIndexRange.StartIndex
            && r.GetEndIndex() <= ABasicIndexRange.GetEndIndex();
    };
    // Arcs inside the range start inside it: look them up by start (the arc symbols ask for
    // every arc).
    if (FArcIndexSize != ArcInfoArray.size())
        ArcInfoArray_UpdateIndex();
    auto It = std::lower_bound(FArcIndexByStart.begin(), FArcIndexByStart.end(), ABasicIndexRange.StartIndex,
                               [this](int item, int v) { return ArcInfoArray[item].BasicIndexRange.StartIndex < v; });
    // This position splits the sorted arcs: those before it start ahead of the range. The two
    // searches therefore never find the same arc twice.
    const int FirstInside = int(It - FArcIndexByStart.begin());
    for (; It != FArcIndexByStart.end() && ArcInfoArray[*It].BasicIndexRange.StartIndex <= ABasicIndexRange.GetEndIndex();
         ++It)
    {
        const TrecZvk4ArcInfoItem& Arc = ArcInfoArray[*It];
        // Starting inside, a wrapped arc meets the range wherever it ends.
        if (Inside(Arc.BasicIndexRange) || (bIncludeWrappedArc && Arc.bWrap && Arc.BasicIndexRange.IsNonEmpty()))
            Result.append(*It);
    }
    if (bIncludeWrappedArc)
    {
        // Wrapped arcs starting before the range meet it when they end inside it or after.
        QList<int> Before;
        // For a range 10-20, a wrapped arc 5-12 or 5-30 is collected and one ending at 9 is not.
        ArcInfoArray_CollectEndingAtOrAfter(FirstInside, ABasicIndexRange.StartIndex, Before);
        for (int i : Before)
            if (ArcInfoArray[i].bWrap)
                Result.append(i);
    }
    // Both searches deliver arcs by start, so sorting brings back the order of ArcInfoArray.
    std::sort(Result.begin(), Result.end());
    return Result;
}

int TZvk4SimpleBuffer::ArcInfoArray_BasicIndexOf(int BasicIndex1, int BasicIndex2) const
{
    TQXRange r;
    r.Initialize2_Any(BasicIndex1, BasicIndex2);
    return ArcInfoArray_BasicIndexOf(r);
}

int TZvk4SimpleBuffer::ArcInfoArray_BasicIndexOf(const TQXRange& ABasicIndexRange) const
{
    // The lookup by start returns nothing for an index outside the buffer, so such a range is
    // searched for in the list itself.
    if (!Basic_CheckIndex(ABasicIndexRange.StartIndex))
        return TZvk4VoiceSymbols::ArcInfoArray_BasicIndexOf(ArcInfoArray, ABasicIndexRange);
    // The arcs from the start, by end: the first of equal ones is the earliest item.
    for (int k : ArcInfoArray_GetArcArray_StartsFrom(ABasicIndexRange.StartIndex))
        if (ArcInfoArray[k].BasicIndexRange.Length == ABasicIndexRange.Length)
            return k;
    return -1;
}

// Tells whether an arc between the two symbols, given in either order, would neither repeat an
// existing arc nor cross one. Nested arcs and arcs sharing an end are allowed: beside an arc 4-10,
// both 6-10 and 10-14 pass, while 6-12 and 2-6 are refused.
bool TZvk4SimpleBuffer::ArcInfoArray_CanAddArc(int BasicIndex1, int BasicIndex2) const
{
    if (BasicIndex1 < 0 || BasicIndex2 < 0 || BasicIndex1 == BasicIndex2)
        return false;
    const int A = std::min(BasicIndex1, BasicIndex2);
    const int B = std::max(BasicIndex1, BasicIndex2);
    if (ArcInfoArray_BasicIndexOf(A, B) >= 0)
        return false;
    if (FArcIndexSize != ArcInfoArray.size())
        ArcInfoArray_UpdateIndex();
    const auto StartsAfter = [this](int v) {
        return int(std::upper_bound(FArcIndexByStart.cbegin(), FArcIndexByStart.cend(), v,
                                    [this](int x, int item) { return x < ArcInfoArray[item].BasicIndexRange.StartIndex; })
                   - FArcIndexByStart.cbegin());
    };
    // An arc starting strictly inside and ending after B.
    const int InsideFrom = StartsAfter(A);
    // InsideFrom up to but not including InsideTo are the sorted positions of arcs starting
    // strictly between A and B. Neighbouring symbols give an empty span.
    const int InsideTo = int(std::lower_bound(FArcIndexByStart.cbegin(), FArcIndexByStart.cend(), B,
                                              [this](int item, int v) { return ArcInfoArray[item].BasicIndexRange.StartIndex < v; })
                             - FArcIndexByStart.cbegin());
    // Climbs the tree from both ends of the span, with Hi exclusive. A node is tested by itself
    // when its parent would also cover arcs outside the span. With 4 leaves and positions 1 to 2,
    // Lo is 5 and Hi is 7, so nodes 5 and 6 are tested and the loop ends.
    int Lo = InsideFrom + FArcEndTreeLeaves;
    int Hi = InsideTo + FArcEndTreeLeaves;
    for (; Lo < Hi; Lo /= 2, Hi /= 2)
    {
        if ((Lo & 1) && FArcEndTree[Lo++] > B)
            return false;
        if ((Hi & 1) && FArcEndTree[--Hi] > B)
            return false;
    }
    // An arc starting before A and ending strictly inside: among those reaching past A, few
    // unless arcs nest deeply.
    QList<int> Over;
    // Searching from A + 1 leaves out arcs that end at A or earlier, which only touch the new one
    // or lie before it.
    ArcInfoArray_CollectEndingAtOrAfter(int(std::lower_bound(FArcIndexByStart.cbegin(), FArcIndexByStart.cend(), A,
                                                             [this](int item, int v) { return ArcInfoArray[item].BasicIndexRange.StartIndex < v; })
                                            - FArcIndexByStart.cbegin()),
                                        A + 1, Over);
    // An arc in this list that ends at B or later encloses the new one, so only an end before B is
    // a crossing.
    return std::none_of(Over.cbegin(), Over.cend(), [&](int k) { return ArcInfoArray[k].BasicIndexRange.GetEndIndex() < B; });
}

// The result is a level, not a count: 1 when the slur contains at least one other slur, 0 when it
// contains none, and -1 when the item does not exist or is not a slur.
int TZvk4SimpleBuffer::ArcInfoArray_GetSlurDepth(int AIndex) const
{
    if (AIndex < 0 || AIndex >= ArcInfoArray.size() || !ArcInfoArray[AIndex].IsSlur())
        return -1;
    const TQXRange& r = ArcInfoArray[AIndex].BasicIndexRange;
    if (!r.IsNonEmpty())
        return 0;
    // Another slur inside the range starts inside it.
    if (FArcIndexSize != ArcInfoArray.size())
        ArcInfoArray_UpdateIndex();
    auto It = std::lower_bound(FArcIndexByStart.begin(), FArcIndexByStart.end(), r.StartIndex,
                               [this](int item, int v) { return ArcInfoArray[item].BasicIndexRange.StartIndex < v; });
    for (; It != FArcIndexByStart.end() && ArcInfoArray[*It].BasicIndexRange.StartIndex <= r.GetEndIndex(); ++It)
        if (*It != AIndex && ArcInfoArray[*It].IsSlur() && ArcInfoArray[*It].BasicIndexRange.IsNonEmpty()
            && r.Include(ArcInfoArray[*It].BasicIndexRange))
            return 1;
    return 0;
}

// Finds the attached arc symbol that belongs to an item. Arcs are listed with the symbol they
// start from, so only that symbol's list is searched, and the range must match in both start and
// length.
int TZvk4SimpleBuffer::ArcInfoArray_GetAttachIndexFromItemIndex(int AItemIndex) const
{
    if (AItemIndex < 0 || AItemIndex >= ArcInfoArray.size())
        return -1;
    const TQXRange& r = ArcInfoArray[AItemIndex].BasicIndexRange;
    const TrecZvk4SymbolCalcInfo* Info = Basic_GetCalcInfoPtr(r.StartIndex);
    if (!Info)
        return -1;
    for (int AttachIndex : Info->AttachmentsInfo.Arcs.AttachIndexArray)
    {
        const TZvk4Symbol* s = Attach_GetSymbol(AttachIndex);
        if (!s || s->GetSymbolType() != sbstArc)
            continue;
        const TQXRange a = s->CalcInfo.InfoWhenAsAttachSymbol.GetBasicIndexRange();
        if (a.StartIndex == r.StartIndex && a.Length == r.Length)
            return AttachIndex;
    }
    return -1;
}

bool TZvk4SimpleBuffer::ArcIsOverMeasure(int AArc) const
{
    const TZvk4Symbol* s = Attach_GetSymbol(AArc);
    return s && s->GetSymbolType() == sbstArc
        && BasicRangeIsOverMeasure(s->CalcInfo.InfoWhenAsAttachSymbol.GetBasicIndexRange());
}

// Follows ties from note to note and returns the last note reached. With ties 3-5, 5-7 and 7-9 and
// a limit of 8, starting at 3 gives 7. When no tie can be followed the result is false and
// TieArc_End is -1.
bool TZvk4SimpleBuffer::FindTieArc_StandardArcOnly_Forward(int TieArc_Start, int MaxEndIndex, int& TieArc_End) const
{
    TieArc_End = -1;
    if (!Basic_IsNote(TieArc_Start))
        return false;
    int Current = TieArc_Start;
    for (;;)
    {
        int Next = -1;
        for (int k : ArcInfoArray_GetArcArray_StartsFrom(Current))
        {
            const TrecZvk4ArcInfoItem& Arc = ArcInfoArray[k];
            // Arcs come shortest first, so the nearest tied note within the limit is taken.
            if (Arc.bTie && Arc.BasicIndexRange.GetEndIndex() <= MaxEndIndex)
            {
                Next = Arc.BasicIndexRange.GetEndIndex();
                break;
            }
        }
        // A zero-length arc would never move on.
        if (Next <= Current || Basic_WithGrace(Next))
            break;
        Current = Next;
        TieArc_End = Current;
    }
    return TieArc_End >= 0;
}

// The same walk towards the start of the voice. With ties 3-5 and 5-7 and a limit of 4, starting
// at 7 gives 5, because the next step would reach 3.
bool TZvk4SimpleBuffer::FindTieArc_StandardArcOnly_Backward(int TieArc_End, int MinStartIndex, int& TieArc_Start) const
{
    TieArc_Start = -1;
    if (!Basic_IsNote(TieArc_End))
        return false;
    int Current = TieArc_End;
    for (;;)
    {
        int Prev = -1;
        for (int k : ArcInfoArray_GetArcArray_EndsFrom(Current))
        {
            const TrecZvk4ArcInfoItem& Arc = ArcInfoArray[k];
            // Here the arcs come longest first, so among several ties ending at this note the one
            // with the earliest start still within the limit is followed.
            if (Arc.bTie && Arc.BasicIndexRange.StartIndex >= MinStartIndex)
            {
                Prev = Arc.BasicIndexRange.StartIndex;
                break;
            }
        }
        // Stops when no tie was found, or when the tie does not lead to an earlier symbol, which
        // would keep the loop in place.
        if (Prev < 0 || Prev >= Current)
            break;
        Current = Prev;
        TieArc_Start = Current;
    }
    return TieArc_Start >= 0;
}
