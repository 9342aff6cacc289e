// Edit computations of an arc's information and of tuplet arcs.

#include "model/TZvk4SimpleBuffer.h"
#include "document/ZvkRichEditOps.h"
#include "model/TrecZvk4AttachBranchData.h"
#include "symbols/TZvk4SymbolNote.h"
#include "document/TrecZvk4SymbolAttachBranch.h"
#include "symbols/TrecZvk4SymbolNote.h"

#include <algorithm>

namespace
{

// Limits for both the number of notes under a tuplet arc and the number written in its mark,
// applied by CanAddTupletArc_Range.
constexpr int cMinTupletNumber = 2;
constexpr int cMaxTupletNumber = 31;

// True if the range, ends included, holds nothing but notes. An empty range would pass too, so
// callers check for that beforehand.
bool AllNotes(const TZvk4SimpleBuffer& AModel, const TQXRange& ARange)
{
    for (int i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i)
        if (!AModel.Basic_IsNote(i))
            return false;
    return true;
}

// The notes of a tuplet of ACount notes written in place of quarters.
TZvk4Duration TupletDuration(int ACount)
{
    // Picks the longest value of which the group has at least as many notes as normally fill a
    // quarter. Two eighths fill one, so 2 and 3 notes stay eighths; four sixteenths do, so 5 notes
    // become sixteenths; 9 notes become 32nds.
    if (ACount <= 3)
        return sd8th;
    if (ACount <= 7)
        return sd16th;
    if (ACount <= 15)
        return sd32th;
    if (ACount <= 31)
        return sd64th;
    return sd16th;
}

} // namespace

// --- arc information ----------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanSetArcABCInfo(int AAttachIndex, const TrecZvk4ArcABCInfo& NewValue,
                                         TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!Attach_IsArc(AAttachIndex))
        return false;
    TQXRange StartMark, EndMark;
    GetABCTextRangeForArc_FromArcAttachIndex(AAttachIndex, StartMark, EndMark);
    if (!StartMark.IsNonEmpty())
        return false;
    TextReplaceItem.InitializeForReplace(StartMark, NewValue.ToABCText_ArcStarting());
    return true;
}

bool TZvk4SimpleBuffer::CanSetArcABCInfo_Highlight(const TrecZvk4ArcABCInfo& NewValue,
                                                   TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                   TrecZvk4Highlight& NewHighlight) const
{
    if (!CanSetArcABCInfo(Highlight_GetAttachIndex(), NewValue, TextReplaceItem))
        return false;
    // The highlight is handed back unchanged, so the arc can stay highlighted after its
    // information was edited. CanEditSymbol_Arc_Highlight returns an empty one instead.
    NewHighlight = Highlight_Get();
    return true;
}

// Common entry for changing or removing an arc, giving a list in both cases. NewValue matters only
// for setChange; setRemove goes through the general deletion of attached symbols. Other edit types
// are refused with an empty list.
bool TZvk4SimpleBuffer::CanEditSymbol_Arc(TZvk4SymbolEditType AEditType, int AArc, const TrecZvk4ArcABCInfo& NewValue,
                                          TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Attach_IsArc(AArc))
        return false;
    switch (AEditType)
    {
    case setChange:
    {
        TrecZvk4ABCTextReplaceItem Item;
        if (!CanSetArcABCInfo(AArc, NewValue, Item))
            return false;
        TextReplaceItems.append(Item);
        return true;
    }
    case setRemove:
        return CanDeleteAttachSymbol(AArc, TextReplaceItems);
    default:
        return false;
    }
}

bool TZvk4SimpleBuffer::CanEditSymbol_Arc_Highlight(TZvk4SymbolEditType AEditType, const TrecZvk4ArcABCInfo& NewValue,
                                                    TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                    TrecZvk4Highlight& NewHighlight) const
{
    if (!CanEditSymbol_Arc(AEditType, Highlight_GetAttachIndex(), NewValue, TextReplaceItems))
        return false;
    // An empty highlight serves both edit types, as after setRemove there would be no arc left to
    // highlight.
    NewHighlight = TrecZvk4Highlight();
    return true;
}

// --- tuplets ------------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanAddTupletArc(const TQXRange& ABasicIndexRange) const
{
    // CanAddArc comes first because it also checks the range, which AllNotes relies on. Stricter
    // than a plain arc: one item between the ends that is not a note is enough to refuse.
    return CanAddArc(ABasicIndexRange) && AllNotes(*this, ABasicIndexRange);
}

// Adds a tuplet arc over a run of 2 to 31 notes. The checks on the range come before the search
// for positions, so the item list stays empty on each refusal.
bool TZvk4SimpleBuffer::CanAddTupletArc_Range(const TQXRange& ABasicIndexRange, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                              int TupletNumber) const
{
    TextReplaceItems.clear();
    if (!ABasicIndexRange.IsNonEmpty() || !Basic_CheckIndex(ABasicIndexRange) ||
        ABasicIndexRange.Length < cMinTupletNumber || ABasicIndexRange.Length > cMaxTupletNumber ||
        !AllNotes(*this, ABasicIndexRange))
        return false;
    int StartPos = -1;
    int EndPos = -1;
    if (!CanAddArc(ABasicIndexRange.StartIndex, ABasicIndexRange.GetEndIndex(), StartPos, EndPos))
        return false;
    // A negative TupletNumber means "as many as there are notes": five notes give "{(5}". Other
    // values are forced into the limits, so 0 is written as 2 and 40 as 31.
    const int Number =
        std::clamp(TupletNumber < 0 ? int(ABasicIndexRange.Length) : TupletNumber, cMinTupletNumber, cMaxTupletNumber);
    TrecZvk4ABCTextReplaceItem Item;
    Item.InitializeForInsert(StartPos, QStringLiteral("{(%1}").arg(Number));
    TextReplaceItems.append(Item);
    Item.InitializeForInsert(EndPos, QStringLiteral(")"));
    TextReplaceItems.append(Item);
    return true;
}

bool TZvk4SimpleBuffer::CanAddTupletArc_Selection(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                  TrecZvk4Selection& NewSelection, int TupletNumber) const
{
    TextReplaceItems.clear();
    if (Selection_IsEmpty() || !CanAddTupletArc_Range(Selection_GetBasicRange(), TextReplaceItems, TupletNumber))
        return false;
    // The selection is emptied once the tuplet can be added; on refusal NewSelection is not
    // written.
    NewSelection = Selection_GetEmpty();
    return true;
}

// Turns the quarters just before and at the caret into a tuplet. It walks back to find the run,
// requires that the run begins on a full beat, then adds the marks and shortens every note of the
// run in one list of edits.
bool TZvk4SimpleBuffer::CanAddTupletArc_Caret(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Selection_IsEmpty() || !Highlight_IsEmpty())
        return false;
    const int Last = GetCaretEditPos();
    int N = 0;
    // Goes back from the caret over quarter notes and stops at the first item that is no note or
    // has another duration. TypedNoteCount caps the run, so older quarters in front of it are not
    // drawn in.
    for (int i = Last; i >= 0 && N < TypedNoteCount; --i, ++N)
    {
        const TrecZvk4SymbolNote* Note = Basic_GetNoteRec(i);
        if (!Note || Note->GetDuration() != sd4th)
            break;
    }
    if (N < 2)
        return false;
    // N notes ending at Last, both included: Last 7 and N 3 give First 5.
    const int First = Last - N + 1;
    const TrecZvk4SymbolCalcInfo* Info = Basic_GetCalcInfoPtr(First);
    if (!Info || !Info->DV.bAtFullBeat_Before)
        return false;
    // The marks go where any new arc's go: the end in front of the last note's arc ends, after
    // its control options.
    int StartPos = -1;
    int EndPos = -1;
    if (!CanAddArc(First, Last, StartPos, EndPos))
        return false;
    const QString Duration = Duration_ToABCText(TupletDuration(N));
    TrecZvk4ABCTextReplaceItem Item;
    // Items are added in text order: start mark, one duration per note, end mark. The positions
    // all refer to the text before the edit.
    Item.InitializeForInsert(StartPos, QStringLiteral("{(%1}").arg(N));
    TextReplaceItems.append(Item);
    for (int i = First; i <= Last; ++i)
    {
        // The cast relies on the loop above, which found a note record for every index from First
        // to Last.
        Item.InitializeForReplace(GetABCTextRangeForNote_Duration(static_cast<const TZvk4SymbolNote*>(Basic_GetSymbol(i))),
                                  Duration);
        TextReplaceItems.append(Item);
    }
    Item.InitializeForInsert(EndPos, QStringLiteral(")"));
    TextReplaceItems.append(Item);
    return true;
}

// Makes sure a tuplet arc with the given number spans the range. An arc already over exactly these
// notes has its marks rewritten in place; otherwise new marks are inserted. Either way the list
// holds the start item, then the end item.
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
        // The whole start mark is replaced, so other information it held, such as an offset, is
        // lost in favour of the number alone.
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

// Works on throwaway models built from the text, first adding the tuplet arc over everything, then
// optionally the underlines. Each failure falls back to the last text that worked: ABCText before
// the arc is in, Result after it.
QString TZvk4SimpleBuffer::ABCText_AddTupletArc_ForPreview(const QString& ABCText, int UnderlineCount, int TupletNumber)
{
    const TrecZvk4SymbolAttachBranch Settings;
    PZvk4AttachBranchData Data = AttachBranchData_MakeNew();
    if (!TrecZvk4AttachBranchData::AttachBranch_CreateData(ABCText, QString(), Settings, Data) || !Data)
        return ABCText;
    TZvk4ABCTextReplaceItems Items;
    QString Result;
    if (!Data->CanAddTupletArc_Range(TQXRange(0, Data->Basic_GetCount()), Items, TupletNumber) ||
        !ABC_RichEdit_ReplaceTextOfString(ABCText, Items, Result))
        return ABCText;
    // A negative count means the underlines are to be left as they are; zero still goes through
    // the second pass.
    if (UnderlineCount < 0)
        return Result;
    // A second model is needed because the first describes ABCText. The inserted marks have moved
    // the positions of the notes in Result.
    PZvk4AttachBranchData Again = AttachBranchData_MakeNew();
    QString Underlined;
    if (!TrecZvk4AttachBranchData::AttachBranch_CreateData(Result, QString(), Settings, Again) || !Again ||
        !Again->CanSetUnderline_Range(TQXRange(0, Again->Basic_GetCount()), UnderlineCount, Items))
        return Result;
    return ABC_RichEdit_ReplaceTextOfString(Result, Items, Underlined) ? Underlined : Result;
}
