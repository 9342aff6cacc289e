/*
 * Builds a list of change events per song, saying from which note on a new meter, key or tempo
 * holds, and answers lookups in those lists. The update for one song clears its list and hands it
 * to a TChangeEventWalk, which lists the first note and then the later notes whose values differ
 * from the last listed ones. Single-part songs are walked as one range, multi-part songs line by
 * line. The array must be sized to the songs before an update, and the lookups rely on events
 * standing in rising Pos order.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4ApplicationOptions.h"

#include <algorithm>

namespace {

using TChangeEvents = QList<TrecMeterAndKeyAndTempoChangeEventItem>;

// The running values of one song's walk: V in force, E last listed.
class TChangeEventWalk
{
public:
    // Appends the opening event at once, so a song with a first note has at least one event even
    // if nothing is walked afterwards.
    TChangeEventWalk(const TZvk4SimpleBuffer& AModel, TChangeEvents& AEvents, int ASongIndex, int AFirstNote)
        : M(AModel), Events(AEvents), FirstNote(AFirstNote),
          bInsertMeter(ApplicationOptions_Current().MakeBufferOptions.bInsertMeter)
    {
        V = M.Song_GetMeterAndKeyAndTempo_ForFirstNote(ASongIndex);
        // A song after the first has no title values of its own: what it does not set is
        // 4/4, 1=C and 120, as its measures are laid out, so its notes have a key and a tempo.
        V.Check();
        // The opening values count as listed, so the next event needs a real difference from them.
        E = V;
        TrecMeterAndKeyAndTempoChangeEventItem Item;
        Item.Initialize(FirstNote, V);
        Events.append(Item);
    }

    // The symbols of the range after the first note.
    void Walk(const TQXRange& ARange)
    {
        if (ARange.IsInvalidOrEmpty())
            return;
        // The first note already has its event from the constructor. With FirstNote 12 and a range
        // of 8 to 20 the walk starts at 13; a later line starts at its own StartIndex.
        for (int i = std::max(ARange.StartIndex, FirstNote + 1); i <= ARange.GetEndIndex(); ++i)
            Step(i);
    }

private:
    // Changes are gathered from any symbol but listed only at notes. A meter symbol at 30 before a
    // note at 31 gives an event at 31, several changes before one note give one event, and a
    // change taken back before the next note gives none.
    void Step(int i)
    {
        TrecZvk5MeterAndKeyAndTempo Change;
        if (M.Basic_WithMeterAndKeyAndTempoChange(i, Change))
            V.Merge(Change);
        if (!M.Basic_IsNote(i))
            return;
        // Fitting comes after the merge and before the comparison, so a fitted meter replaces the
        // written one within the same event. Only the first note of a measure triggers it.
        if (bInsertMeter && M.IsFirstNoteWithinMeasure(i))
            FitMeter(M.GetMeasureIndexFromBasicIndex(i));
        if (!V.SameWith(E))
        {
            TrecMeterAndKeyAndTempoChangeEventItem Item;
            Item.Initialize(i, V);
            Events.append(Item);
            E = V;
        }
    }

    // A measure whose notes do not fill its meter plays in the meter they fill; the next
    // measure they fill again returns to its own meter.
    void FitMeter(int AMeasure)
    {
        if (!M.Measure_CheckIndex(AMeasure))
            return;
        const TrecZvk4Meter Final = M.Measure_GetFinalMeter(AMeasure);
        const TrecZvk4Meter Fitted = M.MeasureInfoArray[AMeasure].GetNewMeterFromRealDV();
        // With no valid fitted meter, V and bFitted stay as they were.
        if (!Fitted.IsValid())
            return;
        // If a 4/4 measure holds notes for 3/4 only, V gets 3/4 and an event follows. A second
        // such measure adds none, as V still equals E. The next full measure gets 4/4 back through
        // bFitted.
        if (!Fitted.Equal(Final))
        {
            V.Meter = Fitted;
            bFitted = true;
        }
        else if (bFitted)
        {
            V.Meter = Final;
            bFitted = false;
        }
    }

    const TZvk4SimpleBuffer& M;
    TChangeEvents& Events;
    const int FirstNote;
    const bool bInsertMeter;
    // Set while a fitted meter awaits its return. Without it, full measures would overwrite
    // V.Meter even when no fitting had taken place.
    bool bFitted = false;
    TrecZvk5MeterAndKeyAndTempo V;
    TrecZvk5MeterAndKeyAndTempo E;
};

} // namespace

void TZvk4SimpleBuffer::EventArray_MeterAndKeyAndTempoChange_Update_AllSong()
{
    // Must come before the loop, since the update for one song ignores an index beyond the array.
    EventArray_MeterAndKeyAndTempoChange.resize(SectionInfo_GetCount());
    for (int s = 0; s < SectionInfo_GetCount(); ++s)
        EventArray_MeterAndKeyAndTempoChange_Update_ForAnySong(s);
}

void TZvk4SimpleBuffer::EventArray_MeterAndKeyAndTempoChange_Update_ForCaretSong()
{
    const int Song = GetSongOfCaret();
    // The array may still be shorter than the song index, for example size 2 with the caret in
    // song 2. A negative song skips the resize and is turned away by the call below.
    if (Song >= 0 && Song >= EventArray_MeterAndKeyAndTempoChange.size())
        EventArray_MeterAndKeyAndTempoChange.resize(SectionInfo_GetCount());
    EventArray_MeterAndKeyAndTempoChange_Update_ForAnySong(Song);
}

void TZvk4SimpleBuffer::EventArray_MeterAndKeyAndTempoChange_Update_ForAnySong(int ASongIndex)
{
    if (ASongIndex < 0 || ASongIndex >= EventArray_MeterAndKeyAndTempoChange.size())
        return;
    if (Song_IsEmpty(ASongIndex))
    {
        EventArray_MeterAndKeyAndTempoChange[ASongIndex].clear();
        return;
    }
    if (SectionInfo_SongIsSinglePart(ASongIndex))
        EventArray_MeterAndKeyAndTempoChange_Update_ForSinglePartSong(ASongIndex);
    else
        EventArray_MeterAndKeyAndTempoChange_Update_ForMultiPartSong(ASongIndex);
}

void TZvk4SimpleBuffer::EventArray_MeterAndKeyAndTempoChange_Update_ForSinglePartSong(int ASongIndex)
{
    if (ASongIndex < 0 || ASongIndex >= EventArray_MeterAndKeyAndTempoChange.size())
        return;
    TChangeEvents& Events = EventArray_MeterAndKeyAndTempoChange[ASongIndex];
    // Cleared before the search for a first note, so a song without notes ends with an empty list
    // and not with its old events.
    Events.clear();
    const int First = Song_GetFirstNote(ASongIndex);
    if (First < 0)
        return;
    TChangeEventWalk Walk(*this, Events, ASongIndex, First);
    Walk.Walk(SectionInfo_Get_BasicIndexRange(ASongIndex));
}

void TZvk4SimpleBuffer::EventArray_MeterAndKeyAndTempoChange_Update_ForMultiPartSong(int ASongIndex)
{
    if (ASongIndex < 0 || ASongIndex >= EventArray_MeterAndKeyAndTempoChange.size())
        return;
    TChangeEvents& Events = EventArray_MeterAndKeyAndTempoChange[ASongIndex];
    Events.clear();
    const int First = Song_GetFirstNote(ASongIndex);
    if (First < 0 || SectionInfo_SongIsSinglePart(ASongIndex))
        return;
    // One walk object serves all the lines visited, so the values in force carry over from one
    // system to the next.
    TChangeEventWalk Walk(*this, Events, ASongIndex, First);
    const TQXRange Lines = SectionInfo_Get_LineIndexRange(ASongIndex);
    if (Lines.IsInvalidOrEmpty())
        return;
    // The first part carries the changes of its system line.
    for (int l = Lines.StartIndex; l <= Lines.GetEndIndex(); ++l)
        if (Line_IsEmpty(l) || IsFirstPartFromLineIndex(l))
            Walk.Walk(Line_GetBasicIndexRange(l));
}

int TZvk4SimpleBuffer::EventArray_MeterAndKeyAndTempoChange_Find_FromExactBasicIndex(int ASongIndex,
                                                                                   int APos_BasicIndex) const
{
    if (ASongIndex < 0 || ASongIndex >= EventArray_MeterAndKeyAndTempoChange.size())
        return -1;
    const TChangeEvents& Events = EventArray_MeterAndKeyAndTempoChange[ASongIndex];
    // Binary search for the first event at or after the position; only an exact hit counts. With
    // events at 3, 10 and 25, position 10 gives 1 and position 11 gives -1.
    const auto It = std::lower_bound(Events.begin(), Events.end(), APos_BasicIndex,
                                     [](const TrecMeterAndKeyAndTempoChangeEventItem& e, int v) { return e.Pos < v; });
    return It != Events.end() && It->Pos == APos_BasicIndex ? int(It - Events.begin()) : -1;
}

float TZvk4SimpleBuffer::EventArray_MeterAndKeyAndTempoChange_GetTempo_FromBasicIndex(int ASongIndex,
                                                                                     int APos_BasicIndex) const
{
    constexpr float cDefaultTempo = 120.0f;
    if (ASongIndex < 0 || ASongIndex >= EventArray_MeterAndKeyAndTempoChange.size())
        return cDefaultTempo;
    const TChangeEvents& Events = EventArray_MeterAndKeyAndTempoChange[ASongIndex];
    // Finds the first event after the position; the one before it is in force. With events at 3,
    // 10 and 25, position 12 takes the tempo of the event at 10. Position 2, or an empty list,
    // gives 120.
    const auto It = std::upper_bound(Events.begin(), Events.end(), APos_BasicIndex,
                                     [](int v, const TrecMeterAndKeyAndTempoChangeEventItem& e) { return v < e.Pos; });
    return It == Events.begin() ? cDefaultTempo : std::prev(It)->Value.Tempo;
}

// Pos_from and the result are indexes into the event list, not basic indexes. Events that change
// only the meter or tempo are passed over: with keys C, C, G a search from 0 gives 2.
int TZvk4SimpleBuffer::EventArray_MeterAndKeyAndTempoChange_FindNext_KeySignature(int ASongIndex, int Pos_from) const
{
    if (ASongIndex < 0 || ASongIndex >= EventArray_MeterAndKeyAndTempoChange.size())
        return -1;
    const TChangeEvents& Events = EventArray_MeterAndKeyAndTempoChange[ASongIndex];
    if (Pos_from < 0 || Pos_from >= Events.size())
        return -1;
    const TrecZvk4KeySignature& From = Events[Pos_from].Value.Key;
    for (int k = Pos_from + 1; k < Events.size(); ++k)
        if (!Events[k].Value.Key.SameWith(From))
            return k;
    return -1;
}

float TZvk4SimpleBuffer::Song_GetTempoFromBasicIndex(int ASongIndex, int ABasicIndex) const
{
    // Reads the stored events, so the answer is only as current as the song's last update.
    return EventArray_MeterAndKeyAndTempoChange_GetTempo_FromBasicIndex(ASongIndex, ABasicIndex);
}
