// Searches over the basic symbols: notes, tied runs, rests and accompaniment passages; rhythm
// groups of one beat and automatic octaves of typed notes.
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"
#include "symbols/TZvk4DVGroupItems.h"
#include "symbols/TZvk4SymbolBarline.h"
#include "symbols/TrecZvk4SymbolNote.h"

#include <algorithm>

// The search includes from itself, so a note at from is the answer in either direction. An invalid
// range, or a from outside it, gives -1, as does a range without a note on the searched side.
int TZvk4SimpleBuffer::FindNote(int from, const TQXRange& ABasicIndexRange, bool bPrev) const
{
    if (!Basic_CheckIndex(ABasicIndexRange) || !ABasicIndexRange.Include(from))
        return -1;
    if (bPrev)
    {
        for (int i = from; i >= ABasicIndexRange.StartIndex; --i)
            if (Basic_IsNote(i))
                return i;
        return -1;
    }
    const int Note = Basic_FindNextNote(from);
    // The forward search knows nothing of the range and may run past its end, so a hit beyond
    // GetEndIndex() counts as no hit. The backward loop stops at StartIndex and needs no such
    // test.
    return Note >= 0 && Note <= ABasicIndexRange.GetEndIndex() ? Note : -1;
}

int TZvk4SimpleBuffer::Basic_FindFirstNote(const TQXRange& ABasicIndexRange) const
{
    if (!Basic_CheckIndex(ABasicIndexRange))
        return -1;
    return FindNote(ABasicIndexRange.StartIndex, ABasicIndexRange, false);
}

int TZvk4SimpleBuffer::Basic_FindLastNote(const TQXRange& ABasicIndexRange) const
{
    if (!Basic_CheckIndex(ABasicIndexRange))
        return -1;
    return FindNote(ABasicIndexRange.GetEndIndex(), ABasicIndexRange, true);
}

int TZvk4SimpleBuffer::Basic_FindNextNote(int From) const
{
    return Basic_GetFirstNoteFrom(From);
}

// Includes From and goes back as far as index 0, with no regard for line or measure borders.
int TZvk4SimpleBuffer::Basic_FindPrevNote(int From) const
{
    if (!Basic_CheckIndex(From))
        return -1;
    for (int i = From; i >= 0; --i)
        if (Basic_IsNote(i))
            return i;
    return -1;
}

// Offset 0 is the first note at or after From, and a positive offset steps that many notes
// further. With notes at 2, 5 and 8 and From 3, offset 0 gives 5 and offset 1 gives 8. Running out
// of notes on the way gives -1, not the last note reached.
int TZvk4SimpleBuffer::Basic_FindNote(int From, int NoteOffset) const
{
    if (!Basic_CheckIndex(From))
        return -1;
    int Result = -1;
    if (NoteOffset >= 0)
    {
        int At = From;
        for (int Step = 0; Step <= NoteOffset; ++Step)
        {
            Result = Basic_FindNextNote(At);
            if (Result < 0)
                return -1;
            At = Result + 1;
        }
    }
    else
    {
        // Backward counting also starts at From itself and takes one step more than the offset's
        // size. With notes at 2, 5 and 8 and From 8, offset -1 first finds 8 and then 5. From a
        // position between notes, the nearest earlier note uses up the first step: From 6 and
        // offset -1 give 2.
        int At = From;
        for (int Step = 0; Step <= -NoteOffset; ++Step)
        {
            Result = Basic_FindPrevNote(At);
            if (Result < 0)
                return -1;
            At = Result - 1;
        }
    }
    return Result;
}

// Follows a chain of arcs to its far end: with arcs 3 to 5 and 5 to 9, a start at 3 returns 9. The
// result is -1 both when from is not a note and when no arc leads on from it, so callers can test
// for >= 0.
int TZvk4SimpleBuffer::_SkipArcs(int from) const
{
    if (!Basic_IsNote(from))
        return -1;
    int Current = from;
    bool bMoved = false;
    for (;;)
    {
        int Farthest = Current;
        for (int k : ArcInfoArray_GetArcArray_StartsFrom(Current))
        {
            const TrecZvk4ArcInfoItem& Arc = ArcInfoArray[k];
            // Tuplet arcs group notes without joining them into one run, so they do not extend the
            // chain. The strict comparison means each round moves forward or ends, which keeps the
            // outer loop finite.
            if (!Arc.WithTuplet() && Arc.BasicIndexRange.GetEndIndex() > Farthest)
                Farthest = Arc.BasicIndexRange.GetEndIndex();
        }
        if (Farthest == Current)
            break;
        Current = Farthest;
        bMoved = true;
    }
    return bMoved ? Current : -1;
}

// Looks only at the first note after from. If an accompaniment starts there, the result is its end
// as reported by Basic_IsAccompStart through AccompEnd; otherwise it is -1, even if one starts
// further on.
int TZvk4SimpleBuffer::_SkipAccomp(int from) const
{
    const int Note = Basic_FindNextNote(from + 1);
    int AccompEnd = -1;
    if (Note < 0 || !Basic_IsAccompStart(Note, AccompEnd))
        return -1;
    return AccompEnd;
}

// Returns the last of the rests that directly follow from, or -1 if the next note is not a rest.
// The walk relies on the note search stopping at rests too; symbols that are not notes are passed
// over and do not break the run.
int TZvk4SimpleBuffer::_SkipRest(int from) const
{
    int Result = -1;
    for (int i = Basic_FindNextNote(from + 1); i >= 0; i = Basic_FindNextNote(i + 1))
    {
        if (!Basic_IsNote_Rest(i))
            break;
        Result = i;
        int AccompEnd = -1;
        // A rest that begins an arc or an accompaniment still belongs to the run but must be its
        // last. Walking on would step into a passage that _SkipArcs and _SkipAccomp deal with.
        if (_SkipArcs(i) >= 0 || Basic_IsAccompStart(i, AccompEnd))
            break;
    }
    return Result == from ? -1 : Result;
}

// --- lines and accompaniment passages -----------------------------------------------------

namespace
{

// The first index from `from` towards the range's end (start with bPrev) that AMatch accepts.
template <typename TMatch>
int FindInRange(int from, const TQXRange& ARange, bool bPrev, TMatch AMatch)
{
    // Only the bound in the direction of travel is tested, so the caller must make sure that from
    // lies inside the range. The three callers below do so with Include before they call.
    if (bPrev)
    {
        for (int i = from; i >= ARange.StartIndex; --i)
            if (AMatch(i))
                return i;
        return -1;
    }
    for (int i = from; i <= ARange.GetEndIndex(); ++i)
        if (AMatch(i))
            return i;
    return -1;
}

} // namespace

int TZvk4SimpleBuffer::FindNonEmptyLine(int Line_from, const TQXRange& ALineRange, bool bPrev) const
{
    if (!Line_CheckIndex(ALineRange) || !ALineRange.Include(Line_from))
        return -1;
    return FindInRange(Line_from, ALineRange, bPrev, [this](int i) { return !Line_IsEmpty(i); });
}

int TZvk4SimpleBuffer::FindLineWithNote(int Line_from, const TQXRange& ALineRange, bool bPrev) const
{
    if (!Line_CheckIndex(ALineRange) || !ALineRange.Include(Line_from))
        return -1;
    return FindInRange(Line_from, ALineRange, bPrev, [this](int i) { return Line_HasNote(i); });
}

// A note at From itself counts. If the next note already belongs to a later line the answer is -1,
// although the buffer does have a following note.
int TZvk4SimpleBuffer::Basic_FindNextNote_AtSameLine(int From) const
{
    if (!Basic_CheckIndex(From))
        return -1;
    const int Note = Basic_FindNextNote(From);
    if (Note < 0 || GetLineIndexFromBasicIndex(Note) != GetLineIndexFromBasicIndex(From))
        return -1;
    return Note;
}

// The two flags choose which markers count and may be combined; with both false nothing matches
// and the result is -1. A marker at from itself is accepted, and the search stays within the line
// holding from, in both directions.
int TZvk4SimpleBuffer::FindAccompMarker_WithinLine(int from, bool bBackward, bool bFindEnd, bool bFindStart) const
{
    const TQXRange LineRange = Line_GetBasicIndexRange(GetLineIndexFromBasicIndex(from));
    if (!LineRange.IsNonEmpty() || !LineRange.Include(from))
        return -1;
    return FindInRange(from, LineRange, bBackward, [this, bFindEnd, bFindStart](int i) {
        return (bFindStart && Basic_IsAccompMarker_Start(i)) || (bFindEnd && Basic_IsAccompMarker_End(i));
    });
}

int TZvk4SimpleBuffer::FindAccompStart_WithinLine(int from) const
{
    const int Line = GetLineIndexFromBasicIndex(from);
    const TQXRange Measures = Line_GetMeasureRange(Line);
    if (!Line_GetBasicIndexRange(Line).IsNonEmpty() || !Measures.IsNonEmpty())
        return -1;
    const int Marker = FindAccompMarker_WithinLine(from, false, false, true);
    // A temporary voice that opens an accompaniment and leaves it open: the main voice takes it
    // up after the voice's last measure, unless a repeat ends there.
    int Branch = -1;
    if (ApplicationOptions_Current().MakeBufferOptions.bWithAttachBranch)
        for (int m = Measures.StartIndex; m <= Measures.GetEndIndex(); ++m)
        {
            const int B = GetAttachBranch_AttachToMeasure_ForPlay(m);
            if (B < 0 || !AttachBranch_LeftKuoHaoOnly(B))
                continue;
            // A branch at measure m with n measures covers m to m + n - 1. With m = 4 and n = 2
            // the repeat test looks at measure 5, and the main voice takes over at the first
            // symbol of measure 6.
            const int n = AttachBranch_GetMeasureCount(B);
            if (MeasureEndsWithBarline_RepeatEnd(m + n - 1))
                continue;
            const int First = Measure_GetFirstBasicIndex(m + n);
            // The search only looks forward, so a takeover point before from is dropped.
            Branch = First < from ? -1 : First;
        }
    // The nearer of the two starts wins. The test for a negative Branch is needed because -1 would
    // otherwise compare as the smaller index and hide a real marker.
    if (Marker >= 0 && (Branch < 0 || Marker < Branch))
        return Marker;
    return Branch;
}

int TZvk4SimpleBuffer::FindAccompEnd_WithinLine(int from) const
{
    const int Line = GetLineIndexFromBasicIndex(from);
    const TQXRange LineRange = Line_GetBasicIndexRange(Line);
    const TQXRange Measures = Line_GetMeasureRange(Line);
    if (!LineRange.IsNonEmpty() || !Measures.IsNonEmpty())
        return -1;
    const int Marker = FindAccompMarker_WithinLine(from, false, true, false);
    // A temporary voice that closes an accompaniment it did not open.
    int Branch = -1;
    if (ApplicationOptions_Current().MakeBufferOptions.bWithAttachBranch)
        for (int m = Measures.StartIndex; m <= Measures.GetEndIndex(); ++m)
        {
            const int B = GetAttachBranch_AttachToMeasure_ForPlay(m);
            if (B < 0 || !AttachBranch_RightKuoHaoOnly(B))
                continue;
            const int Last = Measure_GetLastBasicIndex(m - AttachBranch_GetMeasureCount(B));
            Branch = Last < from ? -1 : Last;
        }
    int RepeatEnd = -1;
    // A right repeat can close an accompaniment without a closing marker, because play may jump
    // back there. The cast yields null for other symbols, which are then skipped.
    for (int i = std::max(from, LineRange.StartIndex); i <= LineRange.GetEndIndex(); ++i)
        if (const auto* b = dynamic_cast<const TZvk4SymbolBarline*>(Basic_GetSymbol(i)); b && b->IsRightRepeat())
            RepeatEnd = i;
    int Result = -1;
    // The earliest end wins, and -1 means that a candidate does not exist. With Marker -1, Branch
    // 40 and RepeatEnd 36 the result is 36.
    for (int Candidate : {Marker, Branch, RepeatEnd})
        if (Candidate >= 0 && (Result < 0 || Candidate < Result))
            Result = Candidate;
    return Result;
}

// --- notes typed in a row ---------------------------------------------------------------------

int TZvk4SimpleBuffer::TypedNoteCount = 0;

// --- rhythm groups ---------------------------------------------------------------------------

namespace
{

// Entries without a symbol are tolerated, so true means that nothing other than a note was met,
// not that a note exists. GetDVGroupInfo_Range therefore still checks for an empty duration list
// afterwards.
bool AllIsNote(const TZvk4SimpleBuffer& AModel, const TQXRange& ARange)
{
    if (!AModel.Basic_CheckIndex(ARange))
        return false;
    for (int i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i)
        if (AModel.Basic_GetSymbol(i) && !AModel.Basic_IsNote(i))
            return false;
    return true;
}

TZvk4Duration WrittenDuration(const TZvk4SimpleBuffer& AModel, int ANote)
{
    const TrecZvk4SymbolNote* Rec = AModel.Basic_GetNoteRec(ANote);
    return Rec ? Rec->GetDuration() : sdNone;
}

// Depends on calculated data: a symbol without calculation info counts as not standing on a full
// beat.
bool AtFullBeatBefore(const TZvk4SimpleBuffer& AModel, int ABasicIndex)
{
    const TrecZvk4SymbolCalcInfo* Info = AModel.Basic_GetCalcInfoPtr(ABasicIndex);
    return Info && Info->DV.bAtFullBeat_Before;
}

} // namespace

// The beat unit comes from the meter in force at the symbol. An index that belongs to no measure
// has no meter to ask, hence the fixed fallback.
TZvk4UCDV TZvk4SimpleBuffer::GetUCDV(int ABasicIndex) const
{
    if (Measure_IndexOf_FromBasicIndex(ABasicIndex) < 0)
        return dvgiuc4th;
    return GetFinalMeterFromBasicIndex(ABasicIndex, false).GetUCDV();
}

// Finds the notes ending at From that may form one group, working backwards in two stages. If the
// reference setting allows it, the shortest run that already matches a table item is taken;
// failing that, the notes just typed are used. The range always ends at From when one is found,
// and is Invalid otherwise. bAllNotesMustBe4th affects the second stage only.
TQXRange TZvk4SimpleBuffer::GetNoteRangeForDVGroup_from(int From, bool bAllNotesMustBe4th,
                                                        bool bStartAtFullBeat) const
{
    TQXRange Result = TQXRange::Invalid();
    if (!Basic_CheckIndex(From))
        return Result;
    const TZvk4DVGroupItems& Table = DVGroupItems_Current();
    const TZvk4UCDV U = GetUCDV(From);
    const int MaxCount = Table.GetMaxNoteCount(U), MinCount = Table.GetMinNoteCount(U);
    TZvk4DurationArray Durations;
    TrecZvk4DVGroupItem Item;
    int Count = 0;
    if (References_Current().WhenSearchNotesForDVGroup_SearchOldDVGroup)
    {
        for (int i = From; i >= 0 && Basic_IsNote(i); --i)
        {
            Durations.append(WrittenDuration(*this, i));
            // Durations are gathered from last to first, which is why the inverted lookup is used.
            // A lone quarter at From is not looked up, since it would match at once as a group of
            // one and end the search before any longer group was tried.
            if (!(i == From && Durations.last() == sd4th))
                Item = Table.GetItem(Table.IndexOf_Invert_NoExtra(U, Durations));
            ++Count;
            if (Count > MaxCount)
                break;
            if (Item.IsValid())
            {
                // The first match ends the search either way. If it does not start on a full beat
                // it is discarded, and the typed notes below get their turn instead of a longer
                // match.
                if (bStartAtFullBeat && !AtFullBeatBefore(*this, i))
                    Item.SetToInvalid();
                break;
            }
        }
    }
    if (Item.IsValid())
        Result = TQXRange(From - Count + 1, Count);
    else
    {
        // TypedNoteCount is static and so shared by all buffers. It keeps the fallback from
        // reaching into notes that were there before the current typing: with a count of 3 and
        // From 10, at most 8 to 10 are taken.
        const int Limit = std::min(MaxCount, TypedNoteCount);
        int j = 0;
        for (int i = From; i >= 0 && j < Limit && Basic_IsNote(i); --i)
        {
            if (bAllNotesMustBe4th && WrittenDuration(*this, i) != sd4th)
                break;
            ++j;
        }
        // Fewer notes than the smallest group of this beat unit cannot form a group, so the result
        // stays Invalid.
        if (j >= MinCount)
            Result = TQXRange(From - j + 1, j);
    }
    if (bStartAtFullBeat && Result.IsNonEmpty() && !AtFullBeatBefore(*this, Result.StartIndex))
        Result = TQXRange::Invalid();
    return Result;
}

TQXRange TZvk4SimpleBuffer::GetNoteRangeForDVGroup_CaretOrSelection(bool bAllNotesMustBe4th,
                                                                    bool bStartAtFullBeat) const
{
    // Without a selection the group is searched back from the caret. A selection is taken exactly
    // as it stands, provided it holds only notes; the two flags play no part then.
    if (Selection_IsEmpty())
        return GetNoteRangeForDVGroup_from(GetCaretEditPos(), bAllNotesMustBe4th, bStartAtFullBeat);
    const TQXRange Range = Selection_GetBasicRange();
    return AllIsNote(*this, Range) ? Range : TQXRange::Invalid();
}

// The two arrays run in parallel, one entry per note. Other symbols are skipped, so entry k is the
// k-th note and not the symbol at StartIndex + k. Both are cleared first, so a false result leaves
// them empty.
bool TZvk4SimpleBuffer::GetPitchesAndDuration_Range(const TQXRange& ABasicIndexRange,
                                                    QList<QList<TrecZvk4Pitch>>& APitchesArray,
                                                    TZvk4DurationArray& ADurationArray) const
{
    APitchesArray.clear();
    ADurationArray.clear();
    if (!Basic_CheckIndex(ABasicIndexRange))
        return false;
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
        if (const TrecZvk4SymbolNote* Rec = Basic_GetNoteRec(i))
        {
            APitchesArray.append(Rec->GetPitches());
            ADurationArray.append(Rec->GetDuration());
        }
    return !ADurationArray.isEmpty();
}

bool TZvk4SimpleBuffer::GetDVGroupInfo_Range(const TQXRange& ABasicIndexRange, bool bAllNotesMustBe4th,
                                             bool bStartAtFullBeat, TZvk4UCDV& UCDV,
                                             TZvk4DurationArray& DurationArray,
                                             QList<QList<TrecZvk4Pitch>>& PitchesArray, QList<int>& AllDVGroupItems,
                                             int& DVGroupItemIndex) const
{
    (void)bAllNotesMustBe4th;
    // The outputs are reset before the first check, so an early false leaves no values from a
    // previous call.
    UCDV = dvgiuc4th;
    DurationArray.clear();
    PitchesArray.clear();
    AllDVGroupItems.clear();
    DVGroupItemIndex = -1;
    if (!AllIsNote(*this, ABasicIndexRange))
        return false;
    if (bStartAtFullBeat && !AtFullBeatBefore(*this, ABasicIndexRange.StartIndex))
        return false;
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
        if (const TrecZvk4SymbolNote* Rec = Basic_GetNoteRec(i))
        {
            PitchesArray.append(Rec->GetPitches());
            DurationArray.append(Rec->GetDuration());
        }
    if (DurationArray.isEmpty())
        return false;
    const TZvk4DVGroupItems& Table = DVGroupItems_Current();
    UCDV = GetUCDV(ABasicIndexRange.StartIndex);
    int OftenCount = 0;
    // Candidates are chosen by beat unit and number of notes alone; their rhythm may differ from
    // the written one.
    AllDVGroupItems = Table.FindItems(UCDV, int(DurationArray.size()), OftenCount);
    if (AllDVGroupItems.isEmpty())
        return false;
    // DVGroupItemIndex is a position within AllDVGroupItems, not a table index. It stays -1 when
    // the written rhythm equals none of the candidates, and the function still returns true
    // because there are groups to choose from.
    for (int k = 0; k < AllDVGroupItems.size(); ++k)
        if (Table.GetItem(AllDVGroupItems[k]).SameWith(UCDV, DurationArray))
        {
            DVGroupItemIndex = k;
            break;
        }
    return true;
}

// --- automatic octaves -------------------------------------------------------------------------

namespace
{

// Octaves to move a note that lies D scale steps above the one before (|D| >= 4).
int AutoOctaveShift(int D)
{
    // The bands are seven steps wide, one octave each, so that the shifted note lands within three
    // steps of the one before. D = 4 becomes -3 and D = 10 becomes 3, both with one octave; D = 11
    // needs two and becomes -3. From D = 25 on, the limit of three octaves leaves a larger gap.
    if (D >= 18)
        return -3;
    if (D >= 11)
        return -2;
    if (D >= 4)
        return -1;
    if (D <= -18)
        return 3;
    if (D <= -11)
        return 2;
    if (D <= -4)
        return 1;
    return 0;
}

} // namespace

// Only collects replacement items; the buffer is not changed. The first pitched note gets the
// octave toggle, and each later one is moved only if it would leap four steps or more from its
// predecessor.
bool TZvk4SimpleBuffer::ForSimpleABCTextToNotes_CanToggleOctaveWithAutoOctave_Range(
    const TQXRange& NoteRange, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(NoteRange))
        return false;
    bool bFirst = true;
    int Prev = 0;
    for (int i = NoteRange.StartIndex; i <= NoteRange.GetEndIndex(); ++i)
    {
        // Skipped symbols leave Prev alone, so a note after a rest is compared with the last
        // pitched note before it.
        if (!Basic_IsNote_1to7(i))
            continue;
        const TrecZvk4Pitch Pitch = Basic_GetNoteRec(i)->GetMainNotePitch();
        // A scale-step number: one step per digit, seven per octave.
        int Q = int(Pitch.Digit) + 7 * int(Pitch.Octave) - 1;
        TrecZvk4ABCTextReplaceItem Item;
        if (bFirst)
        {
            int K = 0;
            if (CanChangeNote_ToggleOctave(i, K, Item))
                TextReplaceItems.append(Item);
            Q += 7 * K;
            bFirst = false;
        }
        else if (const int K = AutoOctaveShift(Q - Prev); K != 0)
        {
            if (CanChangeNote_ChangeOctave(i, K, Item))
                TextReplaceItems.append(Item);
            Q += 7 * K;
        }
        // Prev holds the shifted position. For 1, 5, 1 in octave 0 with K = 0 for the first note,
        // Q runs 0, then 4 shifted to -3, then 0, which is 3 away and stays. Compared with the
        // unshifted 4, the last note would be moved up an octave.
        Prev = Q;
    }
    return !TextReplaceItems.isEmpty();
}

// Covers the stretch from the caret to the end of its line and refuses to work while there is a
// selection. The test of LineEnd also rejects a caret for which the line yields no later or equal
// index.
bool TZvk4SimpleBuffer::ForSimpleABCTextToNotes_CanToggleOctaveWithAutoOctave_Caret(
    TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Selection_IsEmpty())
        return false;
    const int Caret = GetBasicIndexOfCaret();
    const int LineEnd = Line_GetLastBasicIndex(GetLineIndexFromBasicIndex(Caret));
    if (!Basic_CheckIndex(Caret) || LineEnd < Caret)
        return false;
    return ForSimpleABCTextToNotes_CanToggleOctaveWithAutoOctave_Range(TQXRange::Create2(Caret, LineEnd),
                                                                        TextReplaceItems);
}
