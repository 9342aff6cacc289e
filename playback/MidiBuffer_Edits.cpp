// Whole-buffer edits of a MIDI buffer: blanks, trims, the count-in, key changes and the
// transposition guess.

#include "playback/MidiFile.h"
#include "playback/TMidiBuffer.h"

#include <algorithm>
#include <cmath>

namespace
{

// remove_if moves the kept events to the front in their old order, and erase cuts off the leftover
// tail.
template <class TPred>
void EraseIf(std::vector<TMidiEventType>& AList, TPred APred)
{
    AList.erase(std::remove_if(AList.begin(), AList.end(), APred), AList.end());
}

} // namespace

// Shifts everything from from_ms on by the same amount in milliseconds and in units; the caller
// gives two amounts that match. Nothing is inserted into the gap, and the tempo table is only
// marked as stale.
void TMidiBuffer::InsertBlank(float from_ms, float Blank_ms, int Blank_Units)
{
    const auto Move = [&](TMidiEventType& e) {
        // The 1 ms of tolerance moves an event that lies a rounding error before the insertion
        // point together with the rest.
        if (e.time >= from_ms - 1.0f)
        {
            e.time += Blank_ms;
            e.Units += Blank_Units;
        }
    };
    for (TMidiEventType& e : TrackEventList.MetaEvent)
        Move(e);
    for (std::vector<TMidiEventType>& List : TrackEventList.ChannelEvent)
        for (TMidiEventType& e : List)
            Move(e);
    FTempoTableDirty = true;
}

// The cut itself is included, here and in the "After" version, so an event exactly at ATime is
// removed by either one.
void TMidiBuffer::DeleteMetaEventBefore_FromTime(float ATime)
{
    EraseIf(TrackEventList.MetaEvent, [ATime](const TMidiEventType& e) { return e.time <= ATime; });
    FTempoTableDirty = true;
}

void TMidiBuffer::DeleteChannelEventBefore_FromTime(float ATime)
{
    for (std::vector<TMidiEventType>& List : TrackEventList.ChannelEvent)
        EraseIf(List, [ATime](const TMidiEventType& e) { return e.time <= ATime; });
}

void TMidiBuffer::DeleteMetaEventAfter_FromTime(float ATime)
{
    EraseIf(TrackEventList.MetaEvent, [ATime](const TMidiEventType& e) { return e.time >= ATime; });
    FTempoTableDirty = true;
}

void TMidiBuffer::DeleteChannelEventAfter_FromTime(float ATime)
{
    for (std::vector<TMidiEventType>& List : TrackEventList.ChannelEvent)
        EraseIf(List, [ATime](const TMidiEventType& e) { return e.time >= ATime; });
}

// Puts the tempo, key and time signature of AInfo at the front of the meta list without sorting.
// At equal time a later stable sort leaves them ahead of the other meta events. A tempo that
// converts to 0, or an invalid time signature, is left out.
void TMidiBuffer::InsertMetaEvent_FromTime(float ATime, const TTempoAndTactAndKeyInfo& AInfo)
{
    const int AtUnits = int(std::nearbyint(GetUnitsAtTime(ATime)));
    TMidiEventType Tempo, Key, Tact;
    Tempo.Units = Key.Units = Tact.Units = AtUnits;
    Tempo.time = Key.time = Tact.time = ATime;
    Tempo.EventType = {metMETA, metTEMPO};
    const std::uint32_t v = GetTempoDataFromTempo(AInfo.Tempo);
    // High byte first: 500000 is stored as 07 A1 20 hex.
    Tempo.Data = {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
    Key.EventType = {metMETA, metKEY};
    // A negative key keeps its two's complement byte, so -3 is stored as FD hex.
    Key.Data = {std::uint8_t(std::int8_t(AInfo.Key)), 0, 0};
    Tact.EventType = {metMETA, metTACT};
    Tact.Data = {std::uint8_t(AInfo.Tact.FenZi), std::uint8_t(AInfo.Tact.FenMu), 0};
    std::vector<TMidiEventType> Head;
    if (v != 0)
        Head.push_back(Tempo);
    Head.push_back(Key);
    if (!AInfo.Tact.IsInvalid())
        Head.push_back(Tact);
    std::vector<TMidiEventType>& Meta = TrackEventList.MetaEvent;
    Meta.insert(Meta.begin(), Head.begin(), Head.end());
    FTempoTableDirty = true;
}

// Gives each channel its program and its main volume (controller 7) at the head of its list.
// Channel 9, the percussion channel, gets only the volume.
void TMidiBuffer::InsertChannelEvent_FromTime(float ATime, const TUsefulChannelStatus_AllChannel& AStatus)
{
    const int AtUnits = int(std::nearbyint(GetUnitsAtTime(ATime)));
    for (int ch = 0; ch < 16; ++ch)
    {
        std::vector<TMidiEventType> Head;
        if (ch != 9)
            Head.push_back(MakeChannelEvent(AtUnits, ATime, std::uint8_t(0xC0 | ch), AStatus[ch].Patch.ProgramNum, 0));
        Head.push_back(MakeChannelEvent(AtUnits, ATime, std::uint8_t(0xB0 | ch), 7, AStatus[ch].MainVolume));
        std::vector<TMidiEventType>& List = TrackEventList.ChannelEvent[ch];
        List.insert(List.begin(), Head.begin(), Head.end());
    }
}

// Drops everything up to and including ATime and moves the rest to start at 0: with a cut at 5000,
// an event at 5200 lands at 200. Tempo, key, programs and volumes have to be read first, because
// the events that set them are among those deleted.
void TMidiBuffer::TrimBefore_FromTime(float ATime)
{
    const TTempoAndTactAndKeyInfo Info = GetTempoAndTactAndKeyInfoAtTime(ATime);
    const TUsefulChannelStatus_AllChannel Status = GetUsefulChannelStatusAtTime_AllChannel(ATime);
    DeleteMetaEventBefore_FromTime(ATime);
    DeleteChannelEventBefore_FromTime(ATime);
    for (TMidiEventType& e : TrackEventList.MetaEvent)
        e.time -= ATime;
    for (std::vector<TMidiEventType>& List : TrackEventList.ChannelEvent)
        for (TMidiEventType& e : List)
            e.time -= ATime;
    FTempoTableDirty = true;
    // The state in force at the cut starts the buffer.
    InsertMetaEvent_FromTime(0.0f, Info);
    InsertChannelEvent_FromTime(0.0f, Status);
    Update();
}

// A note cut off while sounding loses its note-off here; Update then closes it at the last event
// left in its channel.
void TMidiBuffer::TrimAfter_FromTime(float ATime)
{
    DeleteMetaEventAfter_FromTime(ATime);
    DeleteChannelEventAfter_FromTime(ATime);
    Update();
}

// Cuts 1 ms ahead of the note, since a cut at its exact time would delete the note-on as well. A
// note at 2000 is cut at 1999 and then starts at 1.
void TMidiBuffer::TrimBefore_FromNote(int ANote)
{
    if (ANote < 0)
        return;
    TrimBefore_FromTime(GetTimeFromBasicIndex(ANote, 0, false) - 1.0f);
}

// Removes the note and all that follows; the 1 ms also takes events lying just ahead of it, so a
// note at 2000 cuts from 1999 on.
void TMidiBuffer::TrimAfter_FromNote(int ANote)
{
    if (ANote < 0)
        return;
    const float t = GetTimeFromBasicIndex(ANote, 0, false);
    // A note that is not there leaves the buffer as it is.
    if (t < 0.0f)
        return;
    TrimAfter_FromTime(t - 1.0f);
}

// Rewrites each key event up to the first note and leaves later key changes alone; if there is
// none, a new one goes to the front. FFirstNoteTime must be current, and a buffer without notes is
// not touched. FInitTranspose follows only at the next Update.
void TMidiBuffer::Process_ModifyTranspose(int NewTranspose)
{
    if (FFirstNoteTime < 0.0f)
        return;
    // For example 5 semitones give one flat, -1, stored as FF hex.
    const std::uint8_t Sharps = std::uint8_t(std::int8_t(SemitoneToKeySignature(NewTranspose)));
    bool Found = false;
    for (TMidiEventType& e : TrackEventList.MetaEvent)
    {
        int Key;
        if (e.IsKeyChange(Key) && e.time <= FFirstNoteTime)
        {
            e.Data[0] = Sharps;
            e.Data[1] = 0;
            Found = true;
        }
    }
    if (Found)
        return;
    TMidiEventType Key;
    Key.EventType = {metMETA, metKEY};
    Key.Data = {Sharps, 0, 0};
    TrackEventList.MetaEvent.insert(TrackEventList.MetaEvent.begin(), Key);
    FTempoTableDirty = true;
}

// The events removed are those that IsRest reports, the rest markers that GuessTranspose_Channel
// skips.
void TMidiBuffer::RemoveChannelAfterTouchEvents_Channel(int ch)
{
    if (ch >= 0 && ch <= 15)
        EraseIf(TrackEventList.ChannelEvent[ch], [](const TMidiEventType& e) { return e.IsRest(); });
}

void TMidiBuffer::RemoveChannelAfterTouchEvents_AllChannel()
{
    for (int ch = 0; ch < 16; ++ch)
        RemoveChannelAfterTouchEvents_Channel(ch);
}

// Puts MeasureCount measures of metronome clicks on channel 9 ahead of the music. The whole buffer
// is moved back first, then the opening tempo and time signature are set again at 0 so that they
// cover the blank, and the clicks are added last.
void TMidiBuffer::AddPrepareBeat(const TTact& AInitTact, int MeasureCount, int Metronome_FirstNote,
                                 int Metronome_OtherNote, int Metronome_Velocity)
{
    // FInitTempo is a derived field, so it has to be refreshed before the blank is measured with
    // it.
    Update();
    const float Tempo = FInitTempo;
    const TTact Tact = AInitTact.IsFreeBeat() ? TTact() : AInitTact;
    if (MeasureCount <= 0 || Tact.FenZi <= 0 || Tact.FenMu <= 0)
        return;
    const int Beats = MeasureCount * Tact.FenZi;
    const double BeatLength = Tact.Get4thPerBeat();
    // Four beats of one quarter each at tempo 120 give 4 * 60000 / 120 = 2000 ms, and with 480
    // units per quarter 1920 units.
    const double Blank_ms = double(Beats) * 60000.0 / double(Tempo) * BeatLength;
    const int Blank_Units = int(std::nearbyint(double(Beats) * BeatLength * double(FUnitsPerQuarterNote)));
    InsertBlank(0.0f, float(Blank_ms), Blank_Units);
    AddMetaEvent_ChangeTempo(0, 0.0f, Tempo);
    AddMetaEvent_ChangeTact(0, 0.0f, Tact);
    RebuildTempoTable();
    Update();
    for (int c = 0; c < Beats; ++c)
    {
        // The first beat of each measure gets its own note and full velocity, the others 0.8 of
        // it: 100 becomes 80.
        const bool First = c % Tact.FenZi == 0;
        AddNote(float(c * BeatLength), 0.25f, 9, First ? Metronome_FirstNote : Metronome_OtherNote,
                First ? Metronome_Velocity : int(std::nearbyint(0.8 * Metronome_Velocity)), -2);
    }
    Update();
}

// Tries all 12 shifts and keeps the one with the fewest notes outside the major scale. Ties go to
// the fewest fourths and sevenths, then to the smallest shift. Fewer than 8 notes give -1. The
// scale 67 69 71 72 74 76 78 79 fits only with k = 5, so the result is 12 - 5 = 7, G.
int TMidiBuffer::GuessTranspose(const QVector<int>& MidiNoteArray)
{
    if (MidiNoteArray.size() < 8)
        return -1;
    int BestK = -1, BestOutside = 0, BestFourthSeventh = 0;
    for (int k = 0; k < 12; ++k)
    {
        int Outside = 0, FourthSeventh = 0;
        for (int Note : MidiNoteArray)
        {
            // The second modulo keeps the pitch class within 0..11 for a negative sum as well.
            switch (((Note + k) % 12 + 12) % 12)
            {
            case 0:
            case 2:
            case 4:
            case 7:
            case 9:
                break;
            case 5:
            case 11:
                ++FourthSeventh;
                break;
            default:
                ++Outside;
                break;
            }
        }
        if (BestK < 0 || Outside < BestOutside || (Outside == BestOutside && FourthSeventh < BestFourthSeventh))
        {
            BestK = k;
            BestOutside = Outside;
            BestFourthSeventh = FourthSeventh;
        }
    }
    // The shift leads up to C, so the tonic is its complement; the modulo turns 12 into 0.
    return (12 - BestK) % 12;
}

// Guesses from at most 200 notes, stopping at the first key change after time 0, since notes in
// another key would blur the count. The note that reaches the change is still included. Channel 9
// gives -1, as its notes are drum sounds.
int TMidiBuffer::GuessTranspose_Channel(int ch) const
{
    if (ch < 0 || ch > 15 || ch == 9)
        return -1;
    const float KeyChange = GetFirstKeyChangeTime();
    QVector<int> Notes;
    for (const TMidiEventType& e : TrackEventList.ChannelEvent[ch])
    {
        int c, Pitch;
        // Rest markers are no pitches.
        if (!e.IsNoteOn_Detail(c, Pitch) || e.IsRest())
            continue;
        Notes.append(Pitch);
        if (Notes.size() >= 200 || (KeyChange > 0.0f && e.time >= KeyChange))
            break;
    }
    return GuessTranspose(Notes);
}

int TMidiBuffer::GuessTranspose_AllChannel() const
{
    // The array ascends by note-on count as of the last Update, so index 15 is the busiest channel
    // and 14 the next, used when percussion leads.
    int ch = FChannelNoForSortNoteOnEventCount[15];
    if (ch == 9)
        ch = FChannelNoForSortNoteOnEventCount[14];
    return GuessTranspose_Channel(ch);
}
