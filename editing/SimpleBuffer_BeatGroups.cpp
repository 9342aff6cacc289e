// Beat groups: the rhythm of a run of notes that fills a beat, toggled through the pattern
// table or set to a chosen pattern, and the texts of the patterns that fit.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "editing/ZvkVoiceTextSpacing.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"
#include "symbols/TZvk4DVGroupItems.h"
#include "symbols/TZvk4SymbolNote.h"
#include "symbols/TrecZvk4DVGroupItem.h"

namespace
{

bool AllIsNote(const TZvk4SimpleBuffer& AModel, const TQXRange& ARange)
{
    // An empty or out-of-bounds range counts as no notes, so a true result also tells the caller
    // that the range holds at least one note and that each index in it may be used.
    if (ARange.IsInvalidOrEmpty() || !AModel.Basic_CheckIndex(ARange))
        return false;
    for (int i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i)
        if (!AModel.Basic_IsNote(i))
            return false;
    return true;
}

// The special triplet of an eighth and three sixteenths keeps its first note out of the
// bracket; the other tuplet patterns are bracketed whole by their text.
bool TextWithTupletBracket(const TrecZvk4DVGroupItem& AItem)
{
    return AItem.IsSpecial3Tuplet_4th_8th() || AItem.IsSpecial3Tuplet_8th_16th_16th_16th();
}

// The deletion of both marks of every tuplet arc lying within the range, but for the arcs over
// exactly the range when bKeepWhole.
void DeleteTupletArcsWithin(const TZvk4SimpleBuffer& AModel, const TQXRange& ARange, bool bKeepWhole,
                            TZvk4ABCTextReplaceItems& AItems)
{
    // The loop only collects edits and leaves the arc array alone, so the indexes stay valid
    // throughout. Arcs without a tuplet, such as those that share notes with the group, are passed
    // over.
    for (int k : AModel.ArcInfoArray_GetArcsWithinBasicIndexRange(ARange, false))
    {
        const TrecZvk4ArcInfoItem& Arc = AModel.ArcInfoArray[k];
        if (!Arc.WithTuplet() || (bKeepWhole && Arc.BasicIndexRange == ARange))
            continue;
        TQXRange Start, End;
        // An arc whose two marks cannot both be located is left as it is, because deleting one
        // mark alone would leave its partner unmatched in the text.
        if (!AModel.GetABCTextRangeForArc_FromArcIndex(k, Start, End))
            continue;
        for (const TQXRange& Mark : {Start, End})
        {
            TrecZvk4ABCTextReplaceItem Item;
            Item.InitializeForDelete(Mark);
            AItems.append(Item);
        }
    }
}

} // namespace

// Works in two ways. Most patterns change only the duration text of each note and then adjust the
// tuplet arcs; the special triplet of an eighth and three sixteenths has its text rewritten whole
// by CanSetDVGroup_Range. The edits are only gathered in TextReplaceItems, and the list is emptied
// again when a later step fails, so a caller does not get half a rhythm.
bool TZvk4SimpleBuffer::CanToggleOrSetDVGroup_Range(const TQXRange& ABasicIndexRange, bool bSetDVGroup,
                                                    bool bAllNotesMustBe4th, bool bStartAtFullBeat,
                                                    const TrecZvk4DVGroupItem& NewDVGroupItemForSet,
                                                    TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    TZvk4UCDV UCDV = dvgiuc4th;
    TZvk4DurationArray Durations;
    QList<QList<TrecZvk4Pitch>> Pitches;
    QList<int> Candidates;
    int Current = -1;
    if (!GetDVGroupInfo_Range(ABasicIndexRange, bAllNotesMustBe4th, bStartAtFullBeat, UCDV, Durations, Pitches,
                              Candidates, Current))
        return false;
    const TZvk4DVGroupItems& Table = DVGroupItems_Current();
    int OldItem = -1;
    int NewItem = -1;
    // The table is asked for the next pattern even when a chosen one is to be set. A run whose
    // rhythm the table cannot step on from is therefore refused in both modes, and in set mode
    // NewItem serves only as this test.
    if (!Table.Toggle(UCDV, Durations, true, true, OldItem, NewItem) || NewItem < 0)
        return false;
    TrecZvk4DVGroupItem Pattern = Table.GetItem(NewItem);
    if (bSetDVGroup)
    {
        // A chosen pattern must have as many notes as the run now has: a pattern of three notes is
        // refused for a run of two, since notes are neither added nor dropped here.
        if (NewDVGroupItemForSet.GetNoteCount() != Durations.size())
            return false;
        Pattern = NewDVGroupItemForSet;
    }
    // The loop below uses one index for both the notes of the range and the durations of the
    // pattern, so the two counts must agree before it starts.
    if (Pattern.GetNoteCount() != ABasicIndexRange.Length)
        return false;
    // This pattern's bracket does not cover the whole range, so the arc step at the end, which
    // spans exactly ABasicIndexRange, would not suit it.
    if (Pattern.IsSpecial3Tuplet_8th_16th_16th_16th())
        return CanSetDVGroup_Range(ABasicIndexRange, Pattern, TextReplaceItems);

    for (int i = 0; i < ABasicIndexRange.Length; ++i)
    {
        // Pattern entry i goes to the i-th note of the range: with a start of 12 and three notes,
        // symbols 12, 13 and 14 take durations 0, 1 and 2.
        const int Note = ABasicIndexRange.StartIndex + i;
        if (!Basic_IsNote(Note))
        {
            TextReplaceItems.clear();
            return false;
        }
        TrecZvk4ABCTextReplaceItem Item;
        // Only the characters of the duration are replaced, so the pitches and whatever else is
        // written at the note stay untouched. The cast relies on the Basic_IsNote test just above.
        Item.InitializeForReplace(GetABCTextRangeForNote_Duration(static_cast<const TZvk4SymbolNote*>(Basic_GetSymbol(Note))),
                                  Duration_ToABCText(Pattern.GetDuration_FromIndex(i)));
        TextReplaceItems.append(Item);
    }
    // The old rhythm's tuplet brackets go; a tuplet pattern brings its own over the group.
    const int Tuplet = Pattern.GetTupletNumber();
    // With a tuplet pattern, an arc over exactly this range is spared here, because the call below
    // deals with it; deleting it too would put two edits on the same marks. With a plain pattern
    // it goes like the others.
    DeleteTupletArcsWithin(*this, ABasicIndexRange, Tuplet > 0, TextReplaceItems);
    if (Tuplet > 0)
    {
        TZvk4ABCTextReplaceItems Arc;
        // Without its bracket the pattern's durations would not fill the beat.
        if (!CanAddOrReplaceArcWithTupletArc_FromBasicIndexRange(ABasicIndexRange, Tuplet, Arc))
        {
            TextReplaceItems.clear();
            return false;
        }
        TextReplaceItems += Arc;
    }
    return true;
}

// Rewrites the run as one piece of text, made from the present pitches and the new pattern's
// durations. The old durations are read along with the pitches but are not used further.
bool TZvk4SimpleBuffer::CanSetDVGroup_Range(const TQXRange& ABasicIndexRange, const TrecZvk4DVGroupItem& NewDVGroupItem,
                                            TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    QList<QList<TrecZvk4Pitch>> Pitches;
    TZvk4DurationArray Durations;
    // The pitch list has one entry for each note, so comparing its size with the pattern's note
    // count makes sure every note gets a duration. The buffer is tested here because its text is
    // needed at the end.
    if (!FABCBuffer || !AllIsNote(*this, ABasicIndexRange) ||
        !GetPitchesAndDuration_Range(ABasicIndexRange, Pitches, Durations) ||
        Pitches.size() != NewDVGroupItem.GetNoteCount())
        return false;
    const QString Text = GetABCTextFromPitchesArrayAndDurationArray(Pitches, NewDVGroupItem.ToDurationArray(),
                                                                    TextWithTupletBracket(NewDVGroupItem));
    // The whole text of the notes, and the far marks of the arcs it cuts.
    QList<TQXRange> Ranges = _GetABCTextRangeArrayFromBasicIndexRange_WithArcAnotherEnds(ABasicIndexRange);
    // The first range must be the notes' own text, since it is taken off the list next as the
    // target of the replacement. What remains in the list are marks elsewhere in the text.
    if (Text.isEmpty() || Ranges.isEmpty() || !Ranges.first().IsValid())
        return false;
    TrecZvk4ABCTextReplaceItem Whole;
    Whole.InitializeForReplace(Ranges.takeFirst(), Text);
    TextReplaceItems.append(Whole);
    // Replacing the notes removes the arc marks written among them. The partners outside the range
    // must be deleted in the same edit, or they would stand without a counterpart.
    if (!Ranges.isEmpty())
        VoiceText_AddDeletions(FABCBuffer->GetABCText(), Ranges, TextReplaceItems);
    return true;
}

// Pressing the toggle at the caret can mean two things: a bar line is inserted when one is due,
// otherwise the beat group around the note to the left of the caret steps to its next pattern.
// bBarlineInsertted tells the caller which of them happened.
bool TZvk4SimpleBuffer::CanToggleDVGroup_Caret(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                               TrecZvk4Selection& NewSelection, bool& bBarlineInsertted) const
{
    TextReplaceItems.clear();
    bBarlineInsertted = false;
    if (Basic_IsEmpty() || !Selection_IsEmpty())
        return false;
    const int Left = GetCaretLeftPos();
    if (!Basic_IsNote(Left))
        return false;
    if (ApplicationOptions_Current().General.bAutoInsertBarline)
    {
        TZvk4ABCTextReplaceItems Barline;
        TrecZvk4Selection AfterBarline;
        // The bar line's edits go into local variables first, so when the conditions below are not
        // met they are dropped and the toggle starts with an empty list.
        if (CanAutoInsertBarline_Caret(Barline, AfterBarline))
        {
            const TrecZvk4SymbolNote* Rec = Basic_GetNoteRec(Left);
            // The bar line wins when exactly one note has been typed, or when none has been typed
            // and the note at the left has a duration that passes Duration_WithRightLine. With two
            // typed notes the toggle runs instead.
            if (TypedNoteCount == 1 ||
                (TypedNoteCount == 0 && Rec && Duration_WithRightLine(Rec->GetDuration())))
            {
                TextReplaceItems = Barline;
                NewSelection = AfterBarline;
                bBarlineInsertted = true;
                return true;
            }
        }
    }
    const TrecZvk4References& Refs = References_Current();
    const bool bAll4th = Refs.WhenSearchNotesForDVGroup_AllNotesMustBe4th;
    const bool bFullBeat = Refs.WhenSearchNotesForDVGroup_MustStartAtFullBeat;
    // The range is not tested here: an empty one is left for CanToggleOrSetDVGroup_Range to turn
    // down through its own checks.
    const TQXRange Group = GetNoteRangeForDVGroup_from(Left, bAll4th, bFullBeat);
    if (!CanToggleOrSetDVGroup_Range(Group, false, bAll4th, bFullBeat, TrecZvk4DVGroupItem(), TextReplaceItems))
        return false;
    NewSelection = InternalStatus.Selection;
    return true;
}

bool TZvk4SimpleBuffer::CanToggleDVGroup_Selection(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (Basic_IsEmpty() || Selection_IsEmpty())
        return false;
    // The full-beat demand is switched off for a selection, so the selected notes are taken as the
    // group wherever in the beat they begin.
    return CanToggleOrSetDVGroup_Range(Selection_GetBasicRange(), false,
                                       References_Current().WhenSearchNotesForDVGroup_AllNotesMustBe4th, false,
                                       TrecZvk4DVGroupItem(), TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanSetDVGroup_CaretOrSelection(const TrecZvk4DVGroupItem& NewDVGroupItemForSet,
                                                       TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                       TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    const TrecZvk4References& Refs = References_Current();
    const bool bAll4th = Refs.WhenSearchNotesForDVGroup_AllNotesMustBe4th;
    // The full-beat option applies only at the caret; with a selection it is dropped, as in
    // CanToggleDVGroup_Selection.
    const bool bFullBeat = Refs.WhenSearchNotesForDVGroup_MustStartAtFullBeat && Selection_IsEmpty();
    const TQXRange Group = GetNoteRangeForDVGroup_CaretOrSelection(bAll4th, bFullBeat);
    if (Group.IsInvalidOrEmpty() ||
        !CanToggleOrSetDVGroup_Range(Group, true, bAll4th, bFullBeat, NewDVGroupItemForSet, TextReplaceItems))
        return false;
    NewSelection = Selection_GetNewSelectionForClear();
    return true;
}

// Writes the run's own pitches in the rhythm of each candidate pattern. The two results run in
// parallel: text k belongs to the table index in DVGroupItems[k].
QStringList TZvk4SimpleBuffer::GetABCTextArrayForDVGroup_CaretOrSelection(bool bAllNotesMustBe4th,
                                                                          bool bStartAtFullBeat,
                                                                          QList<int>& DVGroupItems) const
{
    DVGroupItems.clear();
    const TQXRange Group = GetNoteRangeForDVGroup_CaretOrSelection(bAllNotesMustBe4th, bStartAtFullBeat);
    if (Group.IsInvalidOrEmpty())
        return {};
    TZvk4UCDV UCDV = dvgiuc4th;
    TZvk4DurationArray Durations;
    QList<QList<TrecZvk4Pitch>> Pitches;
    QList<int> Candidates;
    int Current = -1;
    if (!GetDVGroupInfo_Range(Group, bAllNotesMustBe4th, bStartAtFullBeat && Selection_IsEmpty(), UCDV, Durations,
                              Pitches, Candidates, Current))
        return {};
    const TZvk4DVGroupItems& Table = DVGroupItems_Current();
    QStringList Texts;
    Texts.reserve(Candidates.size());
    for (int Index : Candidates)
    {
        const TrecZvk4DVGroupItem Item = Table.GetItem(Index);
        Texts.append(GetABCTextFromPitchesArrayAndDurationArray(Pitches, Item.ToDurationArray(), Item.bTuplet));
    }
    // The indexes are handed over only after all texts are built, so the early returns leave both
    // lists empty and their lengths equal.
    DVGroupItems = Candidates;
    return Texts;
}
