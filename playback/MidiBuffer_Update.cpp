// The normalisation of a buffer after changes: sorting, merging, closing notes and the
// derived fields.

#include "foundation/ZvkGMNames.h"
#include "playback/MidiFile.h"
#include "playback/TMidiBuffer.h"

#include <QStringList>

#include <algorithm>

namespace
{

// At equal time: meta and system-exclusive events, then controllers, programs and other
// channel events, then note-offs, then note-ons.
int SortRank(const TMidiEventType& e)
{
    // Note-offs come ahead of note-ons so that a key struck again at the very moment it is
    // released is closed first; the other way round the note-off would end the new note.
    if (!e.EventType.Contains(metMIDI))
        return 0;
    int ch, Pitch;
    if (e.IsNoteOn_Detail(ch, Pitch))
        return 3;
    if (e.IsNoteOff_Detail(ch, Pitch))
        return 2;
    return 1;
}

// Compares times, not units. Events equal in both time and rank keep their list order, because the
// sorts using this are stable.
bool EventBefore(const TMidiEventType& a, const TMidiEventType& b)
{
    if (a.time != b.time)
        return a.time < b.time;
    return SortRank(a) < SortRank(b);
}

// One stable sort; false when the list was in order already.
bool SortList(std::vector<TMidiEventType>& AList)
{
    // The result lets SortEvent_AllChannel mark the tempo table as stale only when meta events
    // really moved.
    if (std::is_sorted(AList.begin(), AList.end(), EventBefore))
        return false;
    std::stable_sort(AList.begin(), AList.end(), EventBefore);
    return true;
}

// Removes the events whose flag is set, keeping the order of the others.
template <class TEvent>
void RemoveFlagged(std::vector<TEvent>& AList, const std::vector<char>& AFlags)
{
    // w never passes r, so no unread event is overwritten. AFlags needs one flag for each event.
    std::size_t w = 0;
    for (std::size_t r = 0; r < AList.size(); ++r)
        if (!AFlags[r])
        {
            if (w != r)
                AList[w] = std::move(AList[r]);
            ++w;
        }
    AList.resize(w);
}

// The high half of the status byte is B for a control change, whatever the channel in the low
// half.
bool IsController(const TMidiEventType& e)
{
    return (e.Data[0] & 0xF0) == 0xB0;
}

} // namespace

void TMidiBuffer::SortEvent_AllChannel()
{
    std::stable_sort(TrackEventList.SysexEvent.begin(), TrackEventList.SysexEvent.end(),
                     [](const TSysexEventType& a, const TSysexEventType& b) { return a.time < b.time; });
    if (SortList(TrackEventList.MetaEvent))
        FTempoTableDirty = true;
    for (std::vector<TMidiEventType>& List : TrackEventList.ChannelEvent)
        SortList(List);
}

// Stops at the first note-on in list order, so the lists must be sorted by now. -1 means a
// channel, or for FFirstNoteTime a whole buffer, without notes.
void TMidiBuffer::UpdateChannelFirstNoteTimes()
{
    FFirstNoteTime = -1.0f;
    for (int ch = 0; ch < 16; ++ch)
    {
        ChannelFirstNoteTime[ch] = -1.0f;
        for (const TMidiEventType& e : TrackEventList.ChannelEvent[ch])
            if (e.EventType.Contains(metNOTEON))
            {
                ChannelFirstNoteTime[ch] = e.time;
                break;
            }
        const float t = ChannelFirstNoteTime[ch];
        if (t >= 0.0f && (FFirstNoteTime < 0.0f || t < FFirstNoteTime))
            FFirstNoteTime = t;
    }
}

void TMidiBuffer::MergeSameEvent_Meta()
{
    // A key, time signature or tempo event that repeats the last kept one of its kind goes.
    std::vector<TMidiEventType>& Meta = TrackEventList.MetaEvent;
    // Events are only flagged in the loop and removed afterwards, so the indices in LastKey,
    // LastTact and LastTempo stay valid.
    std::vector<char> Del(Meta.size(), 0);
    int LastKey = -1, LastTact = -1, LastTempo = -1;
    for (std::size_t i = 0; i < Meta.size(); ++i)
    {
        const TMidiEventType& e = Meta[i];
        int* Last = nullptr;
        bool Same = false;
        if (e.EventType.Contains(metKEY))
        {
            Last = &LastKey;
            Same = LastKey >= 0 && Meta[LastKey].IsSameEventWithAnother_KeyChange(e);
        }
        else if (e.EventType.Contains(metTACT))
        {
            Last = &LastTact;
            Same = LastTact >= 0 && Meta[LastTact].IsSameEventWithAnother_TactChange(e);
        }
        else if (e.EventType.Contains(metTEMPO))
        {
            Last = &LastTempo;
            Same = LastTempo >= 0 && Meta[LastTempo].IsSameEventWithAnother_TempoChange(e);
        }
        if (!Last)
            continue;
        // Only a kept event becomes the new reference: of the tempos 120, 120, 90, 120 the second
        // goes, while the last stays because it differs from 90.
        if (Same)
            Del[i] = 1;
        else
            *Last = int(i);
    }
    const std::size_t Before = Meta.size();
    RemoveFlagged(Meta, Del);
    if (Meta.size() != Before)
        FTempoTableDirty = true;
}

// Drops events of one channel that have no effect and closes notes left open. The list must be
// sorted and ChannelFirstNoteTime current. The backward pass runs first, so that the forward one
// compares only values that survive it.
void TMidiBuffer::MergeSameEvent_OneChannel(int ch)
{
    if (ch < 0 || ch > 15)
        return;
    std::vector<TMidiEventType>& List = TrackEventList.ChannelEvent[ch];
    const std::size_t n = List.size();
    std::vector<char> Del(n, 0);
    const float FirstNote = ChannelFirstNoteTime[ch];

    // Backwards: a controller set again before the first note, and a program change followed
    // by another before the next note-on, go.
    {
        // Nothing sounds before the first note, so only the last setting of a controller matters
        // there: volume 100 at 0 and 80 at 50, with the first note at 500, leaves just the 80.
        bool LaterController[128] = {};
        bool LaterProgram = false;
        for (std::size_t k = n; k-- > 0;)
        {
            const TMidiEventType& e = List[k];
            int c, v;
            // The note needs the program set ahead of it, so an earlier program change must not
            // count as replaced.
            if (e.IsNoteOn_Detail(c, v))
                LaterProgram = false;
            else if (e.IsProgramChange(c, v))
            {
                if (LaterProgram)
                    Del[k] = 1;
                LaterProgram = true;
            }
            else if (IsController(e) && FirstNote >= 0.0f && e.time <= FirstNote && e.Data[1] < 128)
            {
                if (LaterController[e.Data[1]])
                    Del[k] = 1;
                LaterController[e.Data[1]] = true;
            }
        }
    }

    // Forwards: sounding notes counted per key, repeated values dropped.
    int Sounding[128] = {};
    int LastController[128];
    // No data byte equals -1, so the first value of each controller is kept.
    std::fill(std::begin(LastController), std::end(LastController), -1);
    int LastProgram = -1;
    for (std::size_t k = 0; k < n; ++k)
    {
        // A dropped event must not count as the last value, or a needed one after it could be
        // taken for a repeat.
        if (Del[k])
            continue;
        const TMidiEventType& e = List[k];
        int c, Pitch, Program;
        if (e.IsNoteOff_Detail(c, Pitch) && Pitch < 128)
        {
            // A note-off without an open note goes. Counting lets notes of one pitch overlap: on,
            // on, off, off, off runs 1, 2, 1, 0, and the third note-off is dropped.
            if (Sounding[Pitch] == 0)
                Del[k] = 1;
            else
                --Sounding[Pitch];
        }
        else if (e.IsNoteOn_Detail(c, Pitch) && Pitch < 128)
            ++Sounding[Pitch];
        else if (IsController(e) && e.Data[1] < 128)
        {
            if (LastController[e.Data[1]] == e.Data[2])
                Del[k] = 1;
            else
                LastController[e.Data[1]] = e.Data[2];
        }
        else if (e.IsProgramChange(c, Program))
        {
            if (LastProgram == Program)
                Del[k] = 1;
            else
                LastProgram = Program;
        }
    }
    RemoveFlagged(List, Del);

    // Every note still sounding ends at the channel's last event.
    if (List.empty())
        return;
    // The end is taken once, before the note-offs are added, so that all of them share it. They
    // may land out of order, which is why Update sorts again afterwards.
    const std::int32_t EndUnits = List.back().Units;
    const float EndTime = List.back().time;
    for (int Pitch = 0; Pitch < 128; ++Pitch)
        for (int i = 0; i < Sounding[Pitch]; ++i)
            AddMidiEvent_NoteOff(EndUnits, EndTime, ch, Pitch);
}

void TMidiBuffer::MergeSameEvent_AllChannel()
{
    for (int ch = 0; ch < 16; ++ch)
        MergeSameEvent_OneChannel(ch);
}

// Pulls the setup events ahead of the first note to time 0, so that they are in force from the
// start: a program change at 30 with the first note at 500 moves to 0. Only time changes, not
// Units.
void TMidiBuffer::AdustEventTimeToZeroBeforeFirstNote_OneChannel(int ch)
{
    if (ch < 0 || ch > 15)
        return;
    std::vector<TMidiEventType>& List = TrackEventList.ChannelEvent[ch];
    const auto First = std::find_if(List.begin(), List.end(),
                                    [](const TMidiEventType& e) { return e.EventType.Contains(metNOTEON); });
    if (First == List.end())
    {
        // Without a note there is no setup phase to go by, so only events in the first 100 ms
        // move.
        for (TMidiEventType& e : List)
            if (e.time < 100.0f)
                e.time = 0.0f;
        return;
    }
    for (auto it = List.begin(); it != First; ++it)
        it->time = 0.0f;
}

void TMidiBuffer::AdustEventTimeToZeroBeforeFirstNote_AllChannel()
{
    for (int ch = 0; ch < 16; ++ch)
        AdustEventTimeToZeroBeforeFirstNote_OneChannel(ch);
}

// Handles a key struck again shortly before its earlier note is released. With note-ons at 0 and
// 1000 and note-offs at 1010 and 2000, the one at 1010 moves to 1000. The sort that must follow
// puts it ahead of the second note-on, so it ends the first note and the second keeps sounding.
void TMidiBuffer::Process_OverlapSamePitch_Channel(int ch)
{
    if (ch < 0 || ch > 15)
        return;
    std::vector<TMidiEventType>& List = TrackEventList.ChannelEvent[ch];
    std::size_t i = 0;
    // Written as i + 1 so that an empty list does not wrap around below zero.
    while (i + 1 < List.size())
    {
        TMidiEventType& On = List[i];
        TMidiEventType& Off = List[i + 1];
        int c1, p1, c2, p2;
        if (On.IsNoteOn_Detail(c1, p1) && Off.IsNoteOff_Detail(c2, p2) && p1 == p2 && Off.time - On.time < 20.0f)
        {
            Off.Units = On.Units;
            Off.time = On.time;
            // Both events of the pair are settled, so the search goes on behind them.
            i += 2;
        }
        else
            ++i;
    }
}

void TMidiBuffer::Process_OverlapSamePitch_AllChannels()
{
    for (int ch = 0; ch < 16; ++ch)
        Process_OverlapSamePitch_Channel(ch);
}

// Takes the last event of each list as the channel's end, so the lists must be sorted. A channel
// counts as empty when it has no note-on, even if it holds other events, and its time still goes
// into the total.
void TMidiBuffer::UpdateTotals()
{
    FTotalTime = 0.0f;
    FTotalUnits = 0;
    FullEmpty = true;
    for (int ch = 0; ch < 16; ++ch)
    {
        const std::vector<TMidiEventType>& List = TrackEventList.ChannelEvent[ch];
        int NoteOns = 0;
        for (const TMidiEventType& e : List)
            if (e.EventType.Contains(metNOTEON))
                ++NoteOns;
        FChannelNoteOnEventCount[ch] = NoteOns;
        FChannelEmpty[ch] = NoteOns == 0;
        if (NoteOns > 0)
            FullEmpty = false;
        FChannelTime[ch] = List.empty() ? 0.0f : List.back().time;
        FTotalTime = std::max(FTotalTime, FChannelTime[ch]);
        if (!List.empty())
            FTotalUnits = std::max(FTotalUnits, List.back().Units);
    }
    // Measures depend on tempo and time signature, so the tempo table is rebuilt before this in
    // Update.
    FTotalMeasure = GetMeasureAtTime(FTotalTime);

    // Ascending by note-on count; a swap only for a strictly smaller count.
    for (int ch = 0; ch < 16; ++ch)
        FChannelNoForSortNoteOnEventCount[ch] = ch;
    // Only the channel numbers are reordered; the counts stay indexed by channel. The busiest
    // channel ends at index 15, where GuessTranspose_AllChannel looks for it.
    for (int i = 0; i < 15; ++i)
        for (int j = i + 1; j < 16; ++j)
            if (FChannelNoteOnEventCount[FChannelNoForSortNoteOnEventCount[j]] <
                FChannelNoteOnEventCount[FChannelNoForSortNoteOnEventCount[i]])
                std::swap(FChannelNoForSortNoteOnEventCount[i], FChannelNoForSortNoteOnEventCount[j]);
}

// Finds key, tempo and time signature in force at the first note. The last key and tempo up to
// that note win, but for the time signature the first one does. Without notes the whole meta list
// is searched; what is not found stays at 0, 120 and the default TTact.
void TMidiBuffer::UpdateInitStatus()
{
    FInitTranspose = 0;
    FInitTempo = 120.0f;
    FInitTact = TTact();
    bool TactFound = false;
    for (const TMidiEventType& e : TrackEventList.MetaEvent)
    {
        if (FFirstNoteTime >= 0.0f && e.time > FFirstNoteTime)
            continue;
        int Key;
        float Tempo;
        TTact Tact;
        if (e.IsKeyChange(Key))
            FInitTranspose = KeySignatureToSemitone(Key);
        else if (e.IsTempoChange(Tempo))
        {
            // A tempo of 0 stands for no usable value, and the one before it stays.
            if (Tempo > 0.0f)
                FInitTempo = Tempo;
        }
        else if (e.IsTactChange(Tact) && !TactFound)
        {
            FInitTact = Tact;
            TactFound = true;
        }
    }
    // Of the values KeySignatureToSemitone gives, only 9 (three sharps) is above 8; it becomes -3,
    // a shorter way to the same key.
    if (FInitTranspose > 8)
        FInitTranspose -= 12;
}

// Joins the short names of the channel's program changes in list order, so a channel that changes
// its sound shows them all. Without a program change the name is empty.
void TMidiBuffer::UpdateInstrumentNames()
{
    for (int ch = 0; ch < 16; ++ch)
    {
        if (ch == 9)
        {
            FChannelInstrumentName[ch] = QStringLiteral("Percuss");
            continue;
        }
        QStringList Names;
        for (const TMidiEventType& e : TrackEventList.ChannelEvent[ch])
        {
            int c, Program;
            if (e.IsProgramChange(c, Program))
                Names.append(GMVoice_GetShortName(Program, false));
        }
        FChannelInstrumentName[ch] = Names.join(QStringLiteral(" + "));
    }
}

// The order matters. The first-note search and the merging read sorted lists, and merging uses the
// first-note times. The second sort places the note-offs that merging added, and the third follows
// the changes of time made by the two steps before it. The tempo table comes next because
// UpdateTotals asks for a measure, and the instrument names come after merging so that repeated
// programs are gone.
void TMidiBuffer::Update()
{
    SortEvent_AllChannel();
    UpdateChannelFirstNoteTimes();
    MergeSameEvent_Meta();
    MergeSameEvent_AllChannel();
    SortEvent_AllChannel();
    AdustEventTimeToZeroBeforeFirstNote_AllChannel();
    Process_OverlapSamePitch_AllChannels();
    SortEvent_AllChannel();
    RebuildTempoTable();
    UpdateTotals();
    UpdateInitStatus();
    UpdateInstrumentNames();
}
