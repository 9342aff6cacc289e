/*
 * Fills the buffer from a MIDI track list and rebuilds all data derived from its records. Loading
 * converts ticks to quarter notes and pairs each note-on with a note-off, but leaves the derived
 * data to UpdateAll. There each step feeds a later one: the sorted meta records give the key,
 * tempo, tact and program tables, the channel records give the song's end, and that end together
 * with the tact table gives the measure grid. Running the steps in another order would build on
 * outdated values.
 */
#include "io/midiimport/TSimpleMidiEventBuffer.h"

#include "playback/MidiFile.h"
#include "playback/TMidiBuffer.h"

#include <algorithm>
#include <array>
#include <vector>

void TSimpleMidiEventBuffer::InitializeFromMidiBuffer(const TMidiBuffer* AMidiBuffer)
{
    // Comes before the null test, so a null source leaves the buffer empty instead of keeping the
    // previous song.
    Clear();
    if (!AMidiBuffer)
        return;
    const int tpq = AMidiBuffer->UnitsPerQuarterNote();
    // With 480 units per quarter, 720 units are 1.5; a resolution of zero or less gives 0 and
    // avoids the division.
    const auto Ticks4th = [tpq](int AUnits) { return tpq > 0 ? float(AUnits) / float(tpq) : 0.0f; };

    for (const TMidiEventType& e : AMidiBuffer->TrackEventList.MetaEvent)
    {
        TrecSimpleMidiEvent Item;
        const float At = e.GetAtTime_4th(tpq);
        int ch = 0, Program = 0, Key = 0;
        float Tempo = 0.0f;
        TTact Tact;
        if (e.IsProgramChange(ch, Program))
            Item.InitialzeToProgramChange(At, ch, Program);
        else if (e.IsTempoChange(Tempo))
            Item.InitialzeToTempoChange(At, Tempo);
        else if (e.IsKeyChange(Key))
            Item.InitialzeToKeyChange(At, Key);
        else if (e.IsTactChange(Tact))
            Item.InitialzeToTactChange(At, Tact);
        else
            continue;
        AddItem_Meta(Item);
    }

    for (int ListCh = 0; ListCh < 16; ++ListCh)
    {
        const std::vector<TMidiEventType>& Events = AMidiBuffer->TrackEventList.ChannelEvent[ListCh];
        const int Count = int(Events.size());
        // Marks events already consumed, so that one note-off cannot end two notes.
        std::vector<char> Used(std::size_t(Count), 0);
        // Per pitch the note-offs of this channel in list order, and how far the note-ons have
        // consumed them: an entry behind the cursor is used or lies before every later note-on.
        std::array<std::vector<int>, 128> NoteOffs;
        std::array<std::size_t, 128> Cursor{};
        for (int i = 0; i < Count; ++i)
        {
            int ch = 0, Pitch = 0;
            // An event whose own channel differs from the list it stands in is ignored, here and
            // in the loop below.
            if (Events[i].IsNoteOff_Detail(ch, Pitch) && ch == ListCh)
                NoteOffs[Pitch & 0x7F].push_back(i);
        }
        for (int i = 0; i < Count; ++i)
        {
            if (Used[i])
                continue;
            const TMidiEventType& e = Events[i];
            int ch = 0, Pitch = 0, Program = 0;
            if (e.IsNoteOn_Detail(ch, Pitch) && ch == ListCh)
            {
                Pitch &= 0x7F;
                // Stays at one quarter when no note-off is left for the pitch.
                float Duration = 1.0f;
                const std::vector<int>& Offs = NoteOffs[Pitch];
                std::size_t& c = Cursor[Pitch];
                // The cursor only moves forward, so all searches for a pitch together pass its
                // note-offs once. Equal pitches pair in order: note-ons at list positions 0 and 2
                // with note-offs at 5 and 7 become 0 with 5 and 2 with 7.
                while (c < Offs.size() && (Offs[c] < i || Used[Offs[c]]))
                    ++c;
                if (c < Offs.size())
                {
                    const int Off = Offs[c++];
                    Used[Off] = 1;
                    Duration = Ticks4th(Events[Off].Units - e.Units);
                }
                TrecSimpleMidiEvent Note;
                Note.InitialzeToNote(e.GetAtTime_4th(tpq), ch, Pitch, Duration);
                AddItem_Channel(ch, Note);
                Used[i] = 1;
            }
            else if (e.IsProgramChange(ch, Program) && ch == ListCh)
            {
                TrecSimpleMidiEvent Item;
                Item.InitialzeToProgramChange(e.GetAtTime_4th(tpq), ch, Program);
                // Program changes go to the meta list even when found among channel events,
                // because the program tables are built from that list alone.
                AddItem_Meta(Item);
                Used[i] = 1;
            }
        }
    }
}

void TSimpleMidiEventBuffer::UpdateAll()
{
    PackAndSort_All();
    UpdateMetaChanngeEventTable();
    UpdateEndTime_ByNote();
    UpdateMeasureInfoTable();
    UpdateEndTime_ByMeasure();
}

// Empty slots must go before sorting, since ByStart dereferences both pointers. The stable sort
// keeps records with equal starts in their existing order.
void TSimpleMidiEventBuffer::PackAndSort_All()
{
    const auto Dropped = [](const std::unique_ptr<TrecSimpleMidiEvent>& p) { return !p || !p->IsValid(); };
    const auto ByStart = [](const std::unique_ptr<TrecSimpleMidiEvent>& a,
                            const std::unique_ptr<TrecSimpleMidiEvent>& b) { return a->AtTime_4th < b->AtTime_4th; };
    std::erase_if(FMetaEventList, Dropped);
    std::stable_sort(FMetaEventList.begin(), FMetaEventList.end(), ByStart);
    for (int ch = 0; ch < 16; ++ch)
    {
        auto& List = FChannelEventList[ch];
        std::erase_if(List, Dropped);
        std::stable_sort(List.begin(), List.end(), ByStart);
        // The slots have just moved, so the index by time has to be rebuilt from the new order.
        RebuildTimeIndex_Channel(ch);
    }
}

// The meta list is already sorted, so every table filled from it ascends in time too.
void TSimpleMidiEventBuffer::UpdateMetaChanngeEventTable()
{
    TrecMetaChanngeEventTable& t = MetaChanngeEventTable;
    t.Clear();
    for (const auto& p : FMetaEventList)
    {
        if (!p)
            continue;
        int ch = 0, Program = 0, Key = 0;
        float Tempo = 0.0f;
        TTact Tact;
        if (p->IsKeyChange(Key))
            t.Key.append(*p);
        else if (p->IsTempoChange(Tempo))
            t.Tempo.append(*p);
        else if (p->IsTactChange(Tact))
            t.Tact.append(*p);
        else if (p->IsProgramChange(ch, Program) && ch >= 0 && ch < 16)
            t.aProgram[ch].append(*p);
    }
    // Each table starts at 0, with the default unless a record of its own starts there.
    const auto LeadWith = [](QVector<TrecSimpleMidiEvent>& Items, const TrecSimpleMidiEvent& Default) {
        // A tempo change at 0.03 counts as the opening one; one at 0.05 or later gets the default
        // in front of it.
        if (Items.isEmpty() || Items.first().AtTime_4th >= 0.05f)
            Items.prepend(Default);
    };
    TrecSimpleMidiEvent Default;
    Default.InitialzeToKeyChange(0.0f, 0);
    LeadWith(t.Key, Default);
    Default.InitialzeToTempoChange(0.0f, 120.0f);
    LeadWith(t.Tempo, Default);
    Default.InitialzeToTactChange(0.0f, TTact::Create(4, 4));
    LeadWith(t.Tact, Default);
    for (int ch = 0; ch < 16; ++ch)
    {
        Default.InitialzeToProgramChange(0.0f, ch, 0);
        LeadWith(t.aProgram[ch], Default);
    }
}

void TSimpleMidiEventBuffer::UpdateEndTime_ByNote()
{
    // Every record counts: a long note may be held under many shorter later ones.
    float End = 0.0f;
    for (const auto& List : FChannelEventList)
        for (const auto& p : List)
            if (p)
                End = std::max(End, p->GetEventEndTime());
    // Rests count like notes. With no records this is 0, which UpdateMeasureInfoTable takes to
    // mean no measures.
    EndTime_4th_ByNote = End;
}

// Appends measures until they cover the end of the song, taking the tact anew for each.
void TSimpleMidiEventBuffer::UpdateMeasureInfoTable()
{
    MeasureInfoTable.Clear();
    if (EndTime_4th_ByNote == 0.0f)
        return;
    // The slack keeps a tiny overhang from adding a measure: in 4/4 a song ending at 4.03 has its
    // bound at 3.98 and fits in one.
    const float Bound = EndTime_4th_ByNote - 0.05f;
    float t = 0.0f;
    // The test comes last, so even a very short song gets one measure.
    do
    {
        // Also ends the loop should the total end time fail to grow.
        if (MeasureInfoTable.GetItemsCount() >= cMaxMeasureCount)
        {
            // No partial grid is left behind beside the failure.
            MeasureInfoTable.Clear();
            SetFailure(QStringLiteral("The song is longer than %1 measures.").arg(cMaxMeasureCount));
            return;
        }
        // Asked once per measure, at its start, so a change inside a measure can only show from a
        // later one.
        const TTact Tact = MetaChanngeEventTable.GetValueAt4thTime_Tact(t, true);
        MeasureInfoTable.AddItemFromMeter(TrecZvk4Meter::Create(Tact.FenZi, Tact.FenMu));
        t = MeasureInfoTable.GetTotalEndTime();
    } while (t < Bound);
}

void TSimpleMidiEventBuffer::UpdateEndTime_ByMeasure()
{
    // Process_FindAndInsertRest_Channel extends the closing rest to this time, so it has to follow
    // each rebuild of the grid.
    EndTime_4th_ByMeasure = MeasureInfoTable.GetTotalEndTime();
}

int TSimpleMidiEventBuffer::GetTransposeByTime(float aTime) const
{
    // Relies on the entry that UpdateMetaChanngeEventTable puts at the head of the key table, so
    // that must have run first.
    return KeySignatureToSemitone(MetaChanngeEventTable.GetValueAt4thTime_Key(aTime));
}
