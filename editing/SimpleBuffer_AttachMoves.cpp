// Attachments as objects: moved to other symbols, duplicated, deleted by kind or all of one
// basic symbol, counted by kind for the batch dialog, and the highlight stepped between a basic
// symbol and its attach symbols.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCSectionAttachments.h"

#include <QSet>

namespace
{

// The batch kind of an attach symbol type; -1 for the types the batch operations leave alone.
int OperationObjectOf(TZvk4SymbolType AType)
{
    // Several batch methods index a bit set or count array with this result, so a type without a
    // case must stay at -1 and be filtered out before the cast to std::size_t. A new batch kind
    // needs its own case here, otherwise both counting and deleting by kind pass over it.
    switch (AType)
    {
    case sbstAttachText:
        return aooAttachText;
    case sbstAttachExtend:
        return aooAttachExtend;
    case sbstAttachBranch:
        return aooAttachBranch;
    case sbstAttachOften:
        return aooAttachOften;
    case sbstAttachDynamic:
        return aooAttachDynamic;
    case sbstAttachFangZi:
        return aooAttachFangZi;
    case sbstAttachArc:
        return aooAttachArc;
    default:
        return -1;
    }
}

// Appends the items whose range no earlier item of the list has: two attach symbols may name
// one text (the articulations of a note are deleted as one group).
void AddUniqueItems(TZvk4ABCTextReplaceItems& AItems, QSet<QPair<int, int>>& ARanges,
                    const TZvk4ABCTextReplaceItems& ANew)
{
    // ARanges carries the ranges already taken from call to call, so the caller must pass the same
    // set along with the same list. If two symbols both yield start 120, length 5, the second is
    // dropped and that text is replaced once instead of twice.
    for (const TrecZvk4ABCTextReplaceItem& Item : ANew)
    {
        if (Item.IsInvalid())
            continue;
        // Start and length together form the key, so only identical ranges count as duplicates;
        // ranges that merely overlap are both kept.
        const QPair<int, int> Key(Item.TextRange.StartIndex, Item.TextRange.Length);
        if (ARanges.contains(Key))
            continue;
        ARanges.insert(Key);
        AItems.append(Item);
    }
}

} // namespace

// --- moving and duplicating ---------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanMoveAttachments(const TQXRange& NoteRange, int Offset,
                                           TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    // The whole source range has to exist, while targets are checked one by one below.
    if (!NoteRange.IsNonEmpty() || !Basic_CheckIndex(NoteRange))
        return false;
    TrecZvk4ABCTextReplaceItem Item;
    for (int i : Attach_GetIndexArrayFromBasicRange(NoteRange))
    {
        // An attachment whose target falls outside the score is skipped without failing the rest.
        // With Offset -2, one on basic symbol 1 would land on -1 and stays put, while one on
        // symbol 5 moves to 3.
        const int Basic = Attach_GetBasicIndex(i);
        if (!Basic_CheckIndex(Basic) || !Basic_CheckIndex(Basic + Offset))
            continue;
        // Lyrics, articulations and the marks written in the voice have no item to rewrite.
        const TrecZvk4SectionItem_Attachments* p = Attachments_GetItemPtr_FromAttachIndex(i);
        if (!p)
            continue;
        // The header is copied so that the stored item stays as it is; the move exists only as
        // text replacements until the caller applies them.
        TrecZvk4SectionItem_Attachments_Header Header = p->Header;
        Header.HorzLocation.InitializeToAbsLocate_BasicIndex(Basic + Offset);
        if (CanChangeAttachmentsHeader(i, Header, Item))
            TextReplaceItems.append(Item);
    }
    // True means at least one attachment can move, not that all of them can.
    return !TextReplaceItems.isEmpty();
}

// Builds the text for a copy of an existing attachment at another basic symbol, keeping everything
// but its offset and horizontal location. On failure the item is left invalid, unless the buffer's
// own add call decides otherwise.
bool TZvk4SimpleBuffer::CanDuplicateAttachmentsSymbol(int AAttachments_Source, int NewBasicIndex,
                                                      const TGPPointF& NewOffsetCoef,
                                                      TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4SectionItem_Attachments* p = Attachments_GetItemPtr_FromAttachIndex(AAttachments_Source);
    if (!p || !FABCBuffer || !Basic_CheckIndex(NewBasicIndex))
        return false;
    TrecZvk4SectionItem_Attachments Copy = *p;
    Copy.Header.OffsetCoef = NewOffsetCoef;
    // The location is derived from the target symbol and may come back invalid, so it is checked
    // before use. A copy that produces no text is refused as well, since there would be nothing to
    // insert.
    Copy.Header.HorzLocation = GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(NewBasicIndex);
    if (!Copy.Header.HorzLocation.IsValid() || Copy.ToABCText().isEmpty())
        return false;
    FABCBuffer->SectionAttachments_AddItem(Copy, TextReplaceItem);
    return !TextReplaceItem.IsInvalid();
}

// Duplicates the highlighted attachment and also reports the highlight to use afterwards. When it
// returns false, NewHighlight holds the current highlight and the item is invalid.
bool TZvk4SimpleBuffer::CanDuplicateAttachmentsSymbol_Highlight(int NewBasicIndex, const TGPPointF& NewOffsetCoef,
                                                                TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                                TrecZvk4Highlight& NewHighlight) const
{
    NewHighlight = Highlight_Get();
    if (!Highlight_IsAttachments() ||
        !CanDuplicateAttachmentsSymbol(Highlight_GetAttachIndex(), NewBasicIndex, NewOffsetCoef, TextReplaceItem))
    {
        TextReplaceItem.SetToInvalid();
        return false;
    }
    NewHighlight = GetNewHighlightForAddAttachments();
    return true;
}

// --- deleting by kind ---------------------------------------------------------------------------

bool TZvk4SimpleBuffer::AttachmentsOperation_AttachmentsIsTypeOf(int AAttachments,
                                                                 const TZvk5AttachmentsOperationObjects& Objects) const
{
    // The index is checked before the type is read, and Object >= 0 is tested before the cast,
    // because -1 converted to std::size_t would be a huge bit position and make test() throw.
    if (!Attach_CheckIndex(AAttachments))
        return false;
    const int Object = OperationObjectOf(Attach_GetSymbolType(AAttachments));
    return Object >= 0 && Objects.test(std::size_t(Object));
}

// Deletes one attachment only if it is an attachments symbol and its kind is among the selected
// ones; the item is reset first so that a refusal leaves nothing to apply.
bool TZvk4SimpleBuffer::CanDelete_Attachments(int AAttachments, const TZvk5AttachmentsOperationObjects& Objects,
                                              TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!Attach_IsAttachments(AAttachments) || !AttachmentsOperation_AttachmentsIsTypeOf(AAttachments, Objects))
        return false;
    return Attachments_CanDelete_FromAttachIndex(AAttachments, TextReplaceItem);
}

// Collects deletions for a list of attach indexes. Entries that are refused are skipped, and
// symbols sharing one text range give a single item, so the result can be shorter than the input.
bool TZvk4SimpleBuffer::CanDelete_AttachmentsArray(const QList<int>& AttachmentsArray,
                                                   const TZvk5AttachmentsOperationObjects& Objects,
                                                   TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    QSet<QPair<int, int>> Ranges;
    TrecZvk4ABCTextReplaceItem Item;
    for (int i : AttachmentsArray)
        if (CanDelete_Attachments(i, Objects, Item))
            AddUniqueItems(TextReplaceItems, Ranges, {Item});
    return !TextReplaceItems.isEmpty();
}

// --- counting for the batch dialog --------------------------------------------------------------

bool TZvk4SimpleBuffer::AttachmentsOperation_SymbolWithinSelectingArea(int AAttachIndex,
                                                                       const TrecZvk4RectAtPage& ASelectingArea) const
{
    // The symbol pointer is tested before the page lookup and before the dereference below, so a
    // missing symbol ends here.
    if (!ASelectingArea.IsValid() || !Attach_GetSymbol(AAttachIndex) ||
        GetPageIndexFromAttachIndex(AAttachIndex) != ASelectingArea.PageIndex)
        return false;
    const TGPRectF Bounds = Attach_GetSymbol(AAttachIndex)->BoundsWithPos();
    const TGPRectF& Area = ASelectingArea.Rect;
    // The symbol must lie wholly inside the area, edges included. For an area from X 10 to 110,
    // bounds from 20 to 110 pass and bounds from 20 to 111 do not.
    return Bounds.X >= Area.X && Bounds.Y >= Area.Y && Bounds.GetRight() <= Area.GetRight() &&
           Bounds.GetBottom() <= Area.GetBottom();
}

// Tests only that the area is valid and names an existing page; the symbols on that page are not
// examined.
bool TZvk4SimpleBuffer::AttachmentsOperation_SelectingAreaIsNoSymbol(const TrecZvk4RectAtPage& ASelectingArea) const
{
    return !ASelectingArea.IsValid() || !Page_CheckIndex(ASelectingArea.PageIndex);
}

// Scans every attach symbol, since the area is geometric and has no index range to narrow the
// search. An invalid area gives all zero counts.
TZvk5AttachmentsOperationItemsCount TZvk4SimpleBuffer::AttachmentsOperation_GetItemsCount_FromSelectingArea(
    const TrecZvk4RectAtPage& ASelectingArea) const
{
    TZvk5AttachmentsOperationItemsCount Result{};
    if (!ASelectingArea.IsValid())
        return Result;
    for (int i = 0; i < Attach_GetCount(); ++i)
    {
        // The kind is checked first, which spares the geometry test for types outside the batch.
        const int Object = OperationObjectOf(Attach_GetSymbolType(i));
        if (Object >= 0 && AttachmentsOperation_SymbolWithinSelectingArea(i, ASelectingArea))
            ++Result[std::size_t(Object)];
    }
    return Result;
}

// Counts through the attach lists of the basic symbols, so position on the page plays no part. An
// empty or out-of-bounds range gives all zero counts.
TZvk5AttachmentsOperationItemsCount TZvk4SimpleBuffer::AttachmentsOperation_GetItemsCount_FromBasicRange(
    const TQXRange& ABasicIndexRange) const
{
    TZvk5AttachmentsOperationItemsCount Result{};
    if (!ABasicIndexRange.IsNonEmpty() || !Basic_CheckIndex(ABasicIndexRange))
        return Result;
    // The end index is included in the loop. Symbols are dereferenced without a null test, which
    // relies on the range check above.
    for (int b = ABasicIndexRange.StartIndex; b <= ABasicIndexRange.GetEndIndex(); ++b)
        for (int i : Basic_GetSymbol(b)->CalcInfo.AttachmentsInfo.Attachments.AttachIndexArray)
        {
            const int Object = Attach_CheckIndex(i) ? OperationObjectOf(Attach_GetSymbolType(i)) : -1;
            if (Object >= 0)
                ++Result[std::size_t(Object)];
        }
    return Result;
}

// An empty selection yields zero counts through the range check in the called method.
TZvk5AttachmentsOperationItemsCount TZvk4SimpleBuffer::AttachmentsOperation_GetItemsCount_FromSelection() const
{
    return AttachmentsOperation_GetItemsCount_FromBasicRange(Selection_GetBasicRange());
}

// --- the attachments of one basic symbol --------------------------------------------------------

bool TZvk4SimpleBuffer::AttachmentsOfSingleBasicSymbol_CanMove(int ABasicIndex, const TGPPointF& Delta_OffsetCoef,
                                                               TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TZvk4Symbol* s = Basic_GetSymbol(ABasicIndex);
    if (!s)
        return false;
    TrecZvk4ABCTextReplaceItem Item;
    // The same offset change is offered to each attachment, and those that cannot take it are left
    // out; one success is enough for a true result.
    for (int i : s->CalcInfo.AttachmentsInfo.Attachments.AttachIndexArray)
        if (Attachments_CanChangeOffsetCoef(i, Delta_OffsetCoef, Item))
            TextReplaceItems.append(Item);
    return !TextReplaceItems.isEmpty();
}

// Gathers the deletions for everything attached to one basic symbol, whatever its kind, unlike the
// batch deletion with its kind filter.
bool TZvk4SimpleBuffer::AttachmentsOfSingleBasicSymbol_CanRemove(int ABasicIndex,
                                                                 TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TZvk4Symbol* s = Basic_GetSymbol(ABasicIndex);
    if (!s)
        return false;
    QSet<QPair<int, int>> Ranges;
    TZvk4ABCTextReplaceItems Items;
    // One attach symbol can yield several items, and articulations of one note can yield the same
    // one, so all pass through the shared range set.
    for (int i : s->CalcInfo.AttachmentsInfo.Attachments.AttachIndexArray)
        if (CanDeleteAttachSymbol(i, Items))
            AddUniqueItems(TextReplaceItems, Ranges, Items);
    return !TextReplaceItems.isEmpty();
}

// --- the section ----------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanClearSection_Attachments(TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    return CanClearSection(astAttachments, TextReplaceItem);
}

// --- highlight --------------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanToggleHighlight_BasicAndAttach(bool bBackward, TrecZvk4Highlight& NewHighlight) const
{
    NewHighlight = Highlight_Get();
    if (Highlight_IsEmpty())
    {
        // With nothing highlighted, the step brings back the last highlight that was not empty,
        // whichever direction was asked for.
        NewHighlight = LastNonEmtpyHighlight_Get();
        return true;
    }
    if (Highlight_IsBasic())
    {
        const QList<int> Attaches = GetAttachIndexArray(Highlight_GetBasicIndex());
        if (Attaches.isEmpty())
            return false;
        // Stepping from the basic symbol enters its list at the first attachment, or at the last
        // when going backward.
        NewHighlight.InitializeToAttach(bBackward ? Attaches.last() : Attaches.first());
        return true;
    }
    if (!Highlight_IsAttach())
        return false;
    const int Attach = Highlight_GetAttachIndex();
    const int Basic = Attach_GetBasicIndex(Attach);
    const QList<int> Attaches = GetAttachIndexArray(Basic);
    // An attach symbol absent from its basic symbol's list has no neighbours to step to, so the
    // highlight stays as it was.
    const int At = int(Attaches.indexOf(Attach));
    if (At < 0)
        return false;
    const int Next = bBackward ? At - 1 : At + 1;
    // Running off either end returns to the basic symbol, which closes the cycle. With attachments
    // 4, 7, 9, forward from 7 goes to 9; the next step gives position 3, equal to the size, and so
    // the basic symbol. Backward from 4 gives -1 and ends there too.
    if (Next < 0 || Next >= int(Attaches.size()))
        NewHighlight.InitializeToBasic(Basic);
    else
        NewHighlight.InitializeToAttach(Attaches[Next]);
    return true;
}
