/*
 * Gathers note-ons by playing note, channel by channel, into a table that Find reads.
 */
#include "playback/TMidiNoteOnIndex.h"

#include "playback/TMidiBuffer.h"

TMidiNoteOnIndex::TMidiNoteOnIndex(const TMidiBuffer& ABuffer)
{
    for (int ch = 0; ch < 16; ++ch)
    {
        QHash<int, QVector<TMidiEventType>> Channel;
        // The playing note of the note-on before; other events do not end a run.
        int Previous = -1;
        for (const TMidiEventType& e : ABuffer.TrackEventList.ChannelEvent[ch])
        {
            if (!e.EventType.Contains(metNOTEON))
                continue;
            const int Note = e.Reserved.GetPlayingNote();
            // Within one channel, notes 5, 5, 7, 5 give two entries for 5 and one for 7.
            if (Note >= 0 && Note != Previous && !FEvents.contains(Note))
                Channel[Note].append(e);
            Previous = Note;
        }
        // Merged after the channel ends; sooner, the contains test would drop a note's later runs.
        FEvents.insert(Channel);
    }
}

const QVector<TMidiEventType>& TMidiNoteOnIndex::Find(int ABasicIndex) const
{
    static const QVector<TMidiEventType> None;
    const auto It = FEvents.constFind(ABasicIndex);
    return It == FEvents.cend() ? None : *It;
}
