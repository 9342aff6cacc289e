// Edits of a note's articulation group: adding, changing and removing one articulation, and the
// key that steps a note through the common ones.

#include "model/TZvk4SimpleBuffer.h"

#include "symbols/TZvk4SymbolArticulation.h"
#include "symbols/TZvk4SymbolNote.h"
#include "symbols/ZvkABCFieldValues.h"

namespace
{

// The articulation one toggle on from a note's single one; false when the toggle ends in none.
bool NextArticulation(TZvk4Articulation AValue, TZvk4Articulation& ANext)
{
    // Fixed chain: mfsaBoYin, mfsaZhongYin, mfsaDunYin, mfsaBaoChiYin, mfsaYanYin, mfsaChanYin.
    // The last one and any value outside the chain return false with ANext unchanged, which the
    // caller takes as "clear the articulation".
    switch (AValue)
    {
    case mfsaBoYin: ANext = mfsaZhongYin; return true;
    case mfsaZhongYin: ANext = mfsaDunYin; return true;
    case mfsaDunYin: ANext = mfsaBaoChiYin; return true;
    case mfsaBaoChiYin: ANext = mfsaYanYin; return true;
    case mfsaYanYin: ANext = mfsaChanYin; return true;
    default: return false;
    }
}

} // namespace

// Adding, changing and removing all work the same way: take the note's articulation list, alter
// the copy, and replace the text of the whole group with the new list. ABasicIndex counts only for
// setAdd and AAttachIndex only for the other two, so callers pass -1 for the one not used.
bool TZvk4SimpleBuffer::CanEditArticulation(TZvk4SymbolEditType AEditType, int ABasicIndex, int AAttachIndex,
                                            TZvk4Articulation NewValue, TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                            bool bRemoveDuplicateWhenAdd) const
{
    TextReplaceItem.SetToInvalid();
    int note = -1;
    TZvk4ArticulationArray list;
    switch (AEditType)
    {
    case setAdd:
    {
        const TZvk4SymbolNote* n = dynamic_cast<const TZvk4SymbolNote*>(Basic_GetSymbol(ABasicIndex));
        // A rest accepts mfsaYanYin and no other articulation.
        if (!n || !Basic_IsNote(ABasicIndex) || (n->IsRest() && NewValue != mfsaYanYin))
            return false;
        note = ABasicIndex;
        list = n->ABCAttachmentsInfo.GetArticulationArray();
        // An articulation occurs once per note. Adding one that is present either takes it off,
        // which makes the call a toggle, or fails, depending on bRemoveDuplicateWhenAdd.
        const int at = ArticulationArray_IndexOf(list, NewValue);
        if (at < 0)
            list.append(NewValue);
        else if (bRemoveDuplicateWhenAdd)
            list.removeAt(at);
        else
            return false;
        break;
    }
    case setChange:
    case setRemove:
    {
        const auto* a = dynamic_cast<const TZvk4SymbolArticulation*>(Attach_GetSymbol(AAttachIndex));
        if (!a || !Attach_IsArticulation(AAttachIndex))
            return false;
        note = Attach_GetBasicIndex(AAttachIndex);
        if (!Basic_IsNote(note))
            return false;
        list = Basic_GetSymbol(note)->ABCAttachmentsInfo.GetArticulationArray();
        // The symbol gives its value, not its place in the group, so the entry is looked up by
        // value.
        const int at = ArticulationArray_IndexOf(list, a->Articulation());
        if (at < 0)
            return false;
        // A change keeps the entry's place among the others; removing closes the gap. Taking out
        // the last entry leaves an empty list, which is written like any other.
        if (AEditType == setChange)
            list[at] = NewValue;
        else
            list.removeAt(at);
        break;
    }
    default:
        return false;
    }
    const TQXRange range = GetABCTextRangeForNote_Articulations(dynamic_cast<const TZvk4SymbolNote*>(Basic_GetSymbol(note)));
    // IsValid is asked for, not IsNonEmpty, since a note without articulations has no group text
    // to replace yet.
    if (!range.IsValid())
        return false;
    TextReplaceItem.InitializeForReplace(range, ABC_DataToText_Articulations(list));
    return true;
}

bool TZvk4SimpleBuffer::CanAddArticulation_Caret(TZvk4Articulation NewValue,
                                                 TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!Selection_IsEmpty() || !Highlight_IsEmpty())
        return false;
    return CanEditArticulation(setAdd, GetCaretEditPos(), -1, NewValue, TextReplaceItem, false);
}

bool TZvk4SimpleBuffer::CanAddArticulation_Highlight(TZvk4Articulation NewValue,
                                                     TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!Highlight_IsNote())
        return false;
    return CanEditArticulation(setAdd, Highlight_GetBasicIndex(), -1, NewValue, TextReplaceItem, false);
}

// Applies setAdd to each item in turn and skips those that refuse, such as non-notes. With
// bRemoveDuplicateWhenAdd each note toggles by itself: if the first of two notes has the
// articulation and the second does not, they swap.
bool TZvk4SimpleBuffer::CanAddArticulation_Range(const TQXRange& ABasicIndexRange, TZvk4Articulation NewValue,
                                                 TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                 bool bRemoveDuplicateWhenAdd) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ABasicIndexRange) || !Highlight_IsEmpty())
        return false;
    TrecZvk4ABCTextReplaceItem item;
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
        if (CanEditArticulation(setAdd, i, -1, NewValue, item, bRemoveDuplicateWhenAdd))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    // One changed note is enough for success; if none could be changed, the caller gets false and
    // an empty list.
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::CanAddArticulation_CaretOrSelection(TZvk4Articulation NewValue,
                                                            TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                            bool bRemoveDuplicateWhenAdd) const
{
    TextReplaceItems.clear();
    if (!Highlight_IsEmpty())
        return false;
    // The range method does the rest, including the check that the range is valid.
    return CanAddArticulation_Range(GetBasicIndexRangeFromSelection(false), NewValue, TextReplaceItems,
                                    bRemoveDuplicateWhenAdd);
}

bool TZvk4SimpleBuffer::CanChangeOrRemoveArticulation_Highlight(TZvk4SymbolEditType AEditType,
                                                                TZvk4Articulation NewValue,
                                                                TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    // setAdd is refused because it needs a note's basic index, while the highlight here supplies
    // the attach index of an articulation.
    if (AEditType == setAdd || !Highlight_IsArticulation())
        return false;
    return CanEditArticulation(AEditType, -1, Highlight_GetAttachIndex(), NewValue, TextReplaceItem, false);
}

// Steps a note along the chain of NextArticulation: none, then each in turn, then none again. A
// note with two or more articulations is refused, as there is no single one to step from.
bool TZvk4SimpleBuffer::CanChangeNote_ToggleArticulation(int ABasicIndex,
                                                         TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!Selection_IsEmpty() || !Basic_IsNote(ABasicIndex))
        return false;
    const auto* n = dynamic_cast<const TZvk4SymbolNote*>(Basic_GetSymbol(ABasicIndex));
    if (!n)
        return false;
    const TZvk4ArticulationArray list = n->ABCAttachmentsInfo.GetArticulationArray();
    QString text;
    if (list.isEmpty())
        text = ABC_DataToText_Articulation(mfsaBoYin);
    else if (list.size() == 1)
    {
        // When the chain has ended, text stays empty and the replacement below removes the
        // articulation. From mfsaDunYin the text becomes that of mfsaBaoChiYin.
        TZvk4Articulation next = mfsaBoYin;
        if (NextArticulation(list.first(), next))
            text = ABC_DataToText_Articulation(next);
    }
    else
        return false;
    const TQXRange range = GetABCTextRangeForNote_Articulations(n);
    if (!range.IsValid())
        return false;
    TextReplaceItem.InitializeForReplace(range, text);
    return true;
}

bool TZvk4SimpleBuffer::CanChangeNote_ToggleArticulation_Caret(TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    return CanChangeNote_ToggleArticulation(GetCaretEditPos(), TextReplaceItem);
}
