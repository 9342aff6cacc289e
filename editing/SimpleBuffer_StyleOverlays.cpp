// Note-style and colour overlays: a styled copy of a run of melody notes laid as a temporary
// voice over the notes, which are hidden under it, and the plain look restored.

#include "model/TZvk4SimpleBuffer.h"

#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk5AttachmentsOperation.h"
#include "symbols/TrecSymbolHideLevel.h"

#include <cmath>

namespace
{

// Builds the text replacements that lay a styled copy over a run of notes or take it away again,
// without applying them. A range is cut into lines, and for each line the one-line form gives the
// insertion of the copy, the edits that hide the notes and the deletion of an earlier copy.
// Restoring shows the notes again and deletes the copies. A copy is told from other attached
// branches by its vertical offset of about zero, so the code that writes that offset and the code
// that tests it must stay in step.
void AppendItems(TZvk4ABCTextReplaceItems& ATo, const TZvk4ABCTextReplaceItems& AFrom)
{
    for (const TrecZvk4ABCTextReplaceItem& Item : AFrom)
        ATo.append(Item);
}

} // namespace

bool TZvk4SimpleBuffer::CanSetStyleAndColor_FromRange_WithinOneLine(const TQXRange& ABasicIndexRange,
                                                                    bool bHideArcAndArticulation, bool bForceUseSubStyle,
                                                                    TZvk4NoteSubStyle SubStyleToForceUse, TGPColor Color,
                                                                    bool bAutoColor,
                                                                    TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!ABasicIndexRange.IsNonEmpty())
        return false;
    const int First = ABasicIndexRange.StartIndex;
    const int Last = ABasicIndexRange.GetEndIndex();
    // The run must lie on one line and may not end in a line return, which the caller cuts off
    // beforehand.
    if (!Basic_CheckIndex(First) || !Basic_CheckIndex(Last) || Basic_IsReturn(Last))
        return false;
    const int Line = GetLineIndexFromBasicIndex(First);
    if (Line < 0 || GetLineIndexFromBasicIndex(Last) != Line)
        return false;

    // The copy is attached to a note, but the run may begin with some other symbol, so a note is
    // looked for within it.
    const int Source = FindNote(First, ABasicIndexRange, false);
    if (!Basic_IsNote(Source))
        return false;
    TrecZvk4Meter InitMeter;
    float InitBeatPos_8thCount = 0.0f;
    GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(Source, InitMeter, InitBeatPos_8thCount);
    // Moves the copy back from its note to the start of the run. With the first symbol at X 100
    // and the note at 130, the shift is -30 in world units, converted to coefficients. The Y of 0
    // is what later marks the branch as an overlay.
    const TGPPointF Offset(WorldToCoef_X(Basic_GetSymbol(First)->Pos().X - Basic_GetSymbol(Source)->Pos().X), 0.0f);

    bool bMarkerAtStart = false;
    bool bMarkerAtEnd = false;
    if (!bForceUseSubStyle)
    {
        // A run that starts or ends in the middle of an accompaniment lacks the marker on that
        // side, so the copy is asked to supply it. A run that already includes the marker needs no
        // second one.
        bMarkerAtStart = Basic_IsAccomp(First) && !Basic_IsAccompMarker_Start(First);
        bMarkerAtEnd = Basic_IsAccomp(Last) && !Basic_IsAccompMarker_End(Last);
    }

    TrecZvk4ABCTextReplaceItem Item;
    if (!CanConvertRange_ToAttachBranch(ABasicIndexRange, Source, Offset, InitMeter, InitBeatPos_8thCount,
                                        TZvk4AttachmentsOcupyTypes(), true, bForceUseSubStyle, SubStyleToForceUse,
                                        Color, bAutoColor, bMarkerAtStart, bMarkerAtEnd, true, Item))
        return false;
    // The insertion must stay the first item, because CanSetStyleAndColor_FromRange picks it out
    // by that place.
    TextReplaceItems.append(Item);

    TZvk4ABCTextReplaceItems Hide;
    // The result is not tested: if no hide level has to change, the list stays empty and the new
    // copy is still returned.
    CanChangeHideLevel_Range(ABasicIndexRange,
                             bHideArcAndArticulation ? TrecSymbolHideLevel::CreateAll()
                                                     : TrecSymbolHideLevel::CreateNoteOnly(),
                             Hide);
    AppendItems(TextReplaceItems, Hide);

    // The overlay this one replaces.
    for (int i : GetAttachIndexArray(Source))
    {
        if (!Attach_IsAttachBranch(i))
            continue;
        const TrecZvk4SectionItem_Attachments* Old = Attachments_GetItemPtr_FromAttachIndex(i);
        // Only a branch with a vertical offset of exactly 0 is replaced. One placed higher or
        // lower is kept.
        if (Old && Old->Header.OffsetCoef.Y == 0.0f && Attachments_CanDelete_FromAttachIndex(i, Item))
            TextReplaceItems.append(Item);
    }
    return true;
}

bool TZvk4SimpleBuffer::CanSetStyleAndColor_FromRange(const TQXRange& ABasicIndexRange, bool bForceUseSubStyle,
                                                      TZvk4NoteSubStyle SubStyleToForceUse, TGPColor Color,
                                                      bool bAutoColor, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!ABasicIndexRange.IsNonEmpty() || !Basic_CheckIndex(ABasicIndexRange.StartIndex))
        return false;
    // An end beyond the last symbol is cut back to it, while a start outside the score is refused.
    const int Last = std::min(ABasicIndexRange.GetEndIndex(), Basic_GetCount() - 1);
    const int FirstLine = GetLineIndexFromBasicIndex(ABasicIndexRange.StartIndex);
    const int LastLine = GetLineIndexFromBasicIndex(Last);
    if (FirstLine < 0 || LastLine < FirstLine)
        return false;
    TZvk4ABCTextReplaceItems LineItems;
    // The new voices all go in at the end of the section: one insertion keeps them in line order.
    int AddIndex = -1;
    for (int L = FirstLine; L <= LastLine; ++L)
    {
        const TQXRange LineRange = Line_GetBasicIndexRange(L);
        if (!LineRange.IsNonEmpty())
            continue;
        const int From = std::max(LineRange.StartIndex, ABasicIndexRange.StartIndex);
        // The return at the end of a line is dropped, as the one-line form refuses it. On a line
        // that holds nothing else, To falls below From and the line is skipped.
        int To = std::min(LineRange.GetEndIndex(), Last);
        if (To >= From && Basic_IsReturn(To))
            --To;
        if (To < From)
            continue;
        // A line that cannot be styled, such as one without a note, is passed over and the other
        // lines still get their overlay.
        if (CanSetStyleAndColor_FromRange_WithinOneLine(TQXRange::Create2(From, To), true, bForceUseSubStyle,
                                                        SubStyleToForceUse, Color, bAutoColor, LineItems))
        {
            // The one-line form gives its new voice first.
            const TrecZvk4ABCTextReplaceItem& Add = LineItems.first();
            // A zero length marks an insertion. Only one at the same place as the first is joined
            // to it.
            if (AddIndex >= 0 && Add.TextRange.Length == 0 &&
                Add.TextRange.StartIndex == TextReplaceItems[AddIndex].TextRange.StartIndex)
            {
                // Insertions of A and then B at position 500 become one insertion of AB. The text
                // must be copied before removeFirst, since Add refers to the item being removed.
                TextReplaceItems[AddIndex].NewText += Add.NewText;
                LineItems.removeFirst();
            }
            else if (AddIndex < 0)
                AddIndex = int(TextReplaceItems.size());
            AppendItems(TextReplaceItems, LineItems);
        }
    }
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::CanRestoreStyleAndColor_FromRange(const TQXRange& ABasicIndexRange,
                                                          TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!ABasicIndexRange.IsValid())
        return false;
    // Shows every symbol of the range again, whichever of the two hide levels was used on it.
    CanChangeHideLevel_Range(ABasicIndexRange, TrecSymbolHideLevel::CreateNone(), TextReplaceItems);

    QList<int> Overlays;
    for (int i = 0; i < Attach_GetCount(); ++i)
    {
        if (!Attach_IsAttachBranch(i) || !ABasicIndexRange.Include(Attach_GetBasicIndex(i)))
            continue;
        const TrecZvk4SectionItem_Attachments* Item = Attachments_GetItemPtr_FromAttachIndex(i);
        // A small margin is allowed here, so a copy whose offset is not exactly zero is still
        // found.
        if (Item && std::fabs(Item->Header.OffsetCoef.Y) <= 0.1f)
            Overlays.append(i);
    }
    TZvk5AttachmentsOperationObjects Branches;
    Branches.set(aooAttachBranch);
    TZvk4ABCTextReplaceItems Deletes;
    // The copies go to the deletion in one call, limited to attached branches.
    CanDelete_AttachmentsArray(Overlays, Branches, Deletes);
    AppendItems(TextReplaceItems, Deletes);
    // False when nothing in the range was hidden or overlaid, so there is no edit to make.
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::CanRestoreStyleAndColor_FromSelection(TrecZvk4Selection& NewSelection,
                                                              TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    NewSelection = Selection_Get();
    // Without a selection the whole line of the caret is restored.
    const TQXRange Range = Selection_IsEmpty() ? GetBasicIndexRangeOfCaretLine() : Selection_GetBasicRange();
    if (!Range.IsNonEmpty() || !CanRestoreStyleAndColor_FromRange(Range, TextReplaceItems))
        return false;
    // The selection changes only once there is something to restore. On failure the caller gets
    // the present one back.
    NewSelection = Selection_GetNewSelectionForClear();
    return true;
}
