/*
 * Turns musical positions in quarter notes into MIDI events, stores them in per-channel and meta
 * lists, and answers questions about those lists. A position becomes rounded ticks plus a time in
 * ms through the tempo table, which is kept in step with the meta list. Since the ms are fixed
 * when an event is added, a tempo change has to be added before the notes that follow it; adding
 * it later does not retime them. The adders append in call order, while several queries stop at
 * the first event later than the asked time, so those queries need lists in time order.
 */
#include "playback/TMidiBuffer.h"

#include "foundation/ZvkGMNames.h"
#include "playback/MidiFile.h"

#include <algorithm>
#include <cmath>

namespace
{

bool ValidChannel(int ch)
{
    return ch >= 0 && ch <= 15;
}

// MIDI data bytes have seven bits; a larger value would set the top bit, which marks a status
// byte.
bool ValidData(int v)
{
    return v >= 0 && v <= 127;
}

// The low four bits carry the channel, so they are masked off first: 0x93 gives 0x90, a note-on.
// Velocity plays no part, so a note-on with velocity 0 is still classed as metNOTEON.
TEventType KindOfStatus(std::uint8_t Status)
{
    switch (Status & 0xF0)
    {
    case 0x80:
        return {metMIDI, metNOTEOFF};
    case 0x90:
        return {metMIDI, metNOTEON};
    case 0xA0:
        return {metMIDI, metKEYAFTERTOUCH};
    case 0xB0:
        return {metMIDI, metCONTROLLER};
    case 0xC0:
        return {metMIDI, metPROGRAM};
    case 0xD0:
        return {metMIDI, metCHANNELAFTERTOUCH};
    case 0xE0:
        return {metMIDI, metPITCHWHEEL};
    default:
        return {metMIDI, metMIDIOTHERS};
    }
}

// Compares positions alone, so changes at the same tick count as equal. Both the sorted insert and
// the stable sort rely on this to keep such changes in the order they were added.
bool TempoEntryBefore(const TTempoChangeEntry& a, const TTempoChangeEntry& b)
{
    return a.Units < b.Units;
}

} // namespace

TMidiBuffer::TMidiBuffer()
{
    // -1 stands for a channel without a first note, as 0 would be a valid time.
    ChannelFirstNoteTime.fill(-1.0f);
    FChannelEmpty.fill(true);
    for (int ch = 0; ch < 16; ++ch)
        FChannelNoForSortNoteOnEventCount[ch] = ch;
}

void TMidiBuffer::Clear()
{
    TrackEventList.Clear();
    FTransposeForGuess = 0;
    FMidiFormat = 1;
    FTrackCount = 0;
    FUnitsPerQuarterNote = 480;
    TempoChangeTable.clear();
    // An empty table with a count of 0 matches the emptied meta list, so the table counts as
    // current and the next tempo event can be inserted without a rebuild.
    FTempoTableDirty = false;
    FTempoTableMetaCount = 0;
    NotSaved = true;
    Update();
    for (QString& s : ChannelName)
        s.clear();
    SongTitle.clear();
    CopyrightInfo.clear();
    Lyric.clear();
    InfoText.clear();
    TonarioRemarkText.clear();
    GeneralText.clear();
    CuePointText.clear();
    MarkerText.clear();
    TrackNameText.clear();
    InstrumentText.clear();
}

void TMidiBuffer::InitBuffer(const TMidiBufferInitStatus& InitStatus)
{
    // Clear comes first because it also resets the ticks per quarter note and the tempo table that
    // later conversions use.
    Clear();
    AddMetaEvent_ChangeTranspose(0, 0.0f, InitStatus.Transpose);
    AddMetaEvent_ChangeTact(0, 0.0f, InitStatus.Tact);
    AddMetaEvent_ChangeTempo(0, 0.0f, InitStatus.Tempo);
    for (int ch = 0; ch < 16; ++ch)
    {
        // The controller reset goes before volume and expression. Sent after them, it could make a
        // receiver drop the expression just set.
        AddMidiEvent_ChangeController_ResetController(0, 0.0f, ch);
        // For channel 9 this adds nothing, because AddMidiEvent_ChangeProgram drops program
        // changes there.
        AddMidiEvent_ChangeProgram(0, 0.0f, ch, InitStatus.Voices[ch]);
        AddMidiEvent_ChangeChannelVolume(0, 0.0f, ch, InitStatus.Volumes[ch]);
        AddMidiEvent_ChangeChannelExpression(0, 0.0f, ch, InitStatus.Expressions[ch]);
    }
    Update();
}

// ---- Adding by position in quarter notes ----

void TMidiBuffer::AddNote(float AtTime_4th, float Duration_4th, int ChannelNum, int NoteIndex, int Velocity,
                          int PlayingNoteOfBasicBufferIndex)
{
    // A bad channel or note drops the whole note, while a bad velocity is clamped below: velocity
    // 140 is stored as 127, but note 140 is not stored at all.
    if (!ValidChannel(ChannelNum) || !ValidData(NoteIndex))
        return;
    const int OnUnits = GetAtUnitsFromAtTime4th(AtTime_4th);
    const float OnTime = ConvertAtTime_4th_To_ms(AtTime_4th);
    AddMidiEvent_NoteOn(OnUnits, OnTime, ChannelNum, NoteIndex, std::clamp(Velocity, 0, 127),
                        PlayingNoteOfBasicBufferIndex);
    // The note-off goes in 5 ms early, and not at all when the note would sound under 20 ms.
    const double End = double(AtTime_4th) + double(Duration_4th);
    // Only the ms are moved forward, not the ticks. At 120 BPM and 480 ticks, a quarter note at 0
    // ends at tick 480 with time 495, not 500. The gap lets a repeated note of the same pitch
    // start after the previous one has ended. A note of 0.04 quarters lasts 20 ms, leaving 15
    // after the cut, so it gets no note-off.
    const float OffTime = ConvertAtTime_4th_To_ms(End) - 5.0f;
    if (OffTime - OnTime >= 20.0f)
        AddMidiEvent_NoteOff(GetAtUnitsFromAtTime4th(End), OffTime, ChannelNum, NoteIndex);
}

// Adds a chord. The notes share one playing-note index, so a search by that index sees them as one
// run.
void TMidiBuffer::AddNotes(float AtTime_4th, float Duration_4th, int ChannelNum, const QVector<std::uint8_t>& Notes,
                           int Velocity, int PlayingNoteOfBasicBufferIndex)
{
    for (std::uint8_t Note : Notes)
        AddNote(AtTime_4th, Duration_4th, ChannelNum, Note, Velocity, PlayingNoteOfBasicBufferIndex);
}

void TMidiBuffer::AddTempo(float AtTime_4th, float NewTempo)
{
    // Written as a negated test so that NaN is rejected along with zero and negative tempos.
    if (!(NewTempo > 0.0f))
        return;
    // The time is worked out before the new tempo enters the table, so it follows from the tempos
    // in force up to this position.
    AddMetaEvent_ChangeTempo(GetAtUnitsFromAtTime4th(AtTime_4th), ConvertAtTime_4th_To_ms(AtTime_4th), NewTempo);
}

void TMidiBuffer::AddTact(float AtTime_4th, const TTact& NewTact)
{
    AddMetaEvent_ChangeTact(GetAtUnitsFromAtTime4th(AtTime_4th), ConvertAtTime_4th_To_ms(AtTime_4th), NewTact);
}

void TMidiBuffer::AddTranspose(float AtTime_4th, int NewTranspose)
{
    AddMetaEvent_ChangeTranspose(GetAtUnitsFromAtTime4th(AtTime_4th), ConvertAtTime_4th_To_ms(AtTime_4th),
                                 NewTranspose);
}

void TMidiBuffer::AddProgram(float AtTime_4th, int ChannelNum, int NewProgram)
{
    AddMidiEvent_ChangeProgram(GetAtUnitsFromAtTime4th(AtTime_4th), ConvertAtTime_4th_To_ms(AtTime_4th), ChannelNum,
                               NewProgram);
}

void TMidiBuffer::AddVolume(float AtTime_4th, int ChannelNum, int Volume)
{
    AddController(AtTime_4th, ChannelNum, 7, Volume);
}

void TMidiBuffer::AddExpression(float AtTime_4th, int ChannelNum, int Expression)
{
    AddController(AtTime_4th, ChannelNum, 11, Expression);
}

// Values outside 0..127 are dropped further down, not clamped as AddNote does with velocity.
void TMidiBuffer::AddController(float AtTime_4th, int ChannelNum, int ControllerID, int ControllerValue)
{
    AddMidiEvent_ChangeController(GetAtUnitsFromAtTime4th(AtTime_4th), ConvertAtTime_4th_To_ms(AtTime_4th),
                                  ChannelNum, ControllerID, ControllerValue);
}

// ---- Adding by units and ms ----

TMidiEventType TMidiBuffer::MakeChannelEvent(int AtUnits, float AtTime, std::uint8_t Status, std::uint8_t Data1,
                                             std::uint8_t Data2) const
{
    // Reserved keeps its default value here; AddMidiEvent is the one that fills it in.
    TMidiEventType e;
    e.Units = AtUnits;
    e.time = AtTime;
    e.EventType = KindOfStatus(Status);
    e.Data = {Status, Data1, Data2};
    return e;
}

// Does no range checks of its own, so callers must pass valid data bytes. The list is picked from
// the low four bits of the status, which cannot go beyond 15.
void TMidiBuffer::AddMidiEvent(int AtUnits, float AtTime, std::uint8_t Status, std::uint8_t Data1,
                               std::uint8_t Data2, const TrecMidiEventReserved& Reserved)
{
    TMidiEventType e = MakeChannelEvent(AtUnits, AtTime, Status, Data1, Data2);
    e.Reserved = Reserved;
    TrackEventList.ChannelEvent[Status & 0x0F].push_back(e);
}

void TMidiBuffer::AddMidiEvent_NoteOn(int AtUnits, float AtTime, int ChannelNum, int NoteIndex, int Velocity,
                                      int PlayingNoteOfBasicBufferIndex)
{
    if (!ValidChannel(ChannelNum) || !ValidData(NoteIndex) || !ValidData(Velocity))
        return;
    TrecMidiEventReserved Reserved;
    // Tags the note-on with the index of the note it came from. GetTimeFromBasicIndex and
    // GetNoteOnEventArrayFromBasicIndex find it again by this tag; note-offs carry no such index.
    Reserved.InitializeFromPlayingNote(PlayingNoteOfBasicBufferIndex);
    AddMidiEvent(AtUnits, AtTime, std::uint8_t(0x90 | ChannelNum), std::uint8_t(NoteIndex), std::uint8_t(Velocity),
                 Reserved);
}

void TMidiBuffer::AddMidiEvent_NoteOff(int AtUnits, float AtTime, int ChannelNum, int NoteIndex)
{
    if (!ValidChannel(ChannelNum) || !ValidData(NoteIndex))
        return;
    // 64 is the release velocity, the usual neutral value when none is known.
    TrackEventList.ChannelEvent[ChannelNum].push_back(
        MakeChannelEvent(AtUnits, AtTime, std::uint8_t(0x80 | ChannelNum), std::uint8_t(NoteIndex), 64));
}

void TMidiBuffer::AddMidiEvent_ChangeProgram(int AtUnits, float AtTime, int ChannelNum, int NewProgram)
{
    // Channel 9, counted from 0, is the General MIDI percussion channel, where a program does not
    // choose a melodic voice.
    if (!ValidChannel(ChannelNum) || ChannelNum == 9 || !ValidData(NewProgram))
        return;
    TrackEventList.ChannelEvent[ChannelNum].push_back(
        MakeChannelEvent(AtUnits, AtTime, std::uint8_t(0xC0 | ChannelNum), std::uint8_t(NewProgram), 0));
}

void TMidiBuffer::AddMidiEvent_ChangeController(int AtUnits, float AtTime, int ChannelNum, int ControllerID,
                                                int ControllerValue)
{
    if (!ValidChannel(ChannelNum) || !ValidData(ControllerID) || !ValidData(ControllerValue))
        return;
    TrackEventList.ChannelEvent[ChannelNum].push_back(MakeChannelEvent(
        AtUnits, AtTime, std::uint8_t(0xB0 | ChannelNum), std::uint8_t(ControllerID), std::uint8_t(ControllerValue)));
}

void TMidiBuffer::AddMidiEvent_ChangeChannelVolume(int AtUnits, float AtTime, int ChannelNum, int Volume)
{
    AddMidiEvent_ChangeController(AtUnits, AtTime, ChannelNum, 7, Volume);
}

void TMidiBuffer::AddMidiEvent_ChangeChannelExpression(int AtUnits, float AtTime, int ChannelNum, int Expression)
{
    AddMidiEvent_ChangeController(AtUnits, AtTime, ChannelNum, 11, Expression);
}

void TMidiBuffer::AddMidiEvent_ChangeController_ResetController(int AtUnits, float AtTime, int ChannelNum)
{
    AddMidiEvent_ChangeController(AtUnits, AtTime, ChannelNum, 121, 0);
}

void TMidiBuffer::AddMetaEvent_ChangeTempo(int AtUnits, float AtTime, float NewTempo)
{
    if (!(NewTempo > 0.0f))
        return;
    TMidiEventType e;
    e.Units = AtUnits;
    e.time = AtTime;
    e.EventType = {metMETA, metTEMPO};
    const std::uint32_t v = GetTempoDataFromTempo(NewTempo);
    // Stored high byte first, so 0x07A120 becomes 07, A1, 20. Bits above the lowest 24 are cut
    // off.
    e.Data = {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
    AppendMetaEvent(e);
}

void TMidiBuffer::AddMetaEvent_ChangeTact(int AtUnits, float AtTime, const TTact& NewTact)
{
    if (NewTact.IsInvalid())
        return;
    TMidiEventType e;
    e.Units = AtUnits;
    e.time = AtTime;
    e.EventType = {metMETA, metTACT};
    // Both numbers are stored as they are, and GetTactFromTactEvent reads them back in the same
    // order.
    e.Data = {std::uint8_t(NewTact.FenZi), std::uint8_t(NewTact.FenMu), 0};
    AppendMetaEvent(e);
}

void TMidiBuffer::AddMetaEvent_ChangeTranspose(int AtUnits, float AtTime, int NewTranspose)
{
    TMidiEventType e;
    e.Units = AtUnits;
    e.time = AtTime;
    e.EventType = {metMETA, metKEY};
    // The byte holds the result of SemitoneToKeySignature, not the semitone number passed in. A
    // negative result wraps, -3 being stored as 253, and GetKeyFromKeyEvent undoes this.
    e.Data = {std::uint8_t(std::int8_t(SemitoneToKeySignature(NewTranspose))), 0, 0};
    AppendMetaEvent(e);
}

// The event is stored unchanged: the channel in its status byte is not adjusted to ch, so the
// caller must make them agree. Any ch other than -1 and 0..15 is ignored.
void TMidiBuffer::AddEvent(int ch, const TMidiEventType& Event)
{
    if (ch == -1)
        AppendMetaEvent(Event);
    else if (ValidChannel(ch))
        TrackEventList.ChannelEvent[ch].push_back(Event);
}

void TMidiBuffer::AddSysexEvent(const TSysexEventType& Event)
{
    TrackEventList.SysexEvent.push_back(Event);
}

void TMidiBuffer::AppendMetaEvent(const TMidiEventType& AEvent)
{
    std::vector<TMidiEventType>& Meta = TrackEventList.MetaEvent;
    // Has to be tested before the push, which changes the length being compared.
    const bool TableCurrent = !FTempoTableDirty && FTempoTableMetaCount == Meta.size();
    Meta.push_back(AEvent);
    // A table already out of date is left so, with its old count, and EnsureTempoTable rebuilds it
    // at the next use.
    if (!TableCurrent)
        return;
    // Updated for every kind of meta event; otherwise a time signature or key would make the
    // lengths differ and force a needless rebuild.
    FTempoTableMetaCount = Meta.size();
    float Tempo = 0.0f;
    if (AEvent.IsTempoChange(Tempo) && Tempo > 0.0f)
    {
        const TTempoChangeEntry Entry{AEvent.Units, AEvent.time, Tempo};
        // After the entries at the same position, so the latest change there wins.
        TempoChangeTable.insert(
            std::upper_bound(TempoChangeTable.begin(), TempoChangeTable.end(), Entry, TempoEntryBefore), Entry);
    }
}

// ---- The tempo table and conversions ----

void TMidiBuffer::RebuildTempoTable() const
{
    // Changes only the mutable table and its bookkeeping, which is why const conversions may call
    // it.
    TempoChangeTable.clear();
    for (const TMidiEventType& e : TrackEventList.MetaEvent)
    {
        float Tempo = 0.0f;
        // Tempos of 0 or less stay out because GetTimeAtUnits divides by the tempo.
        if (e.IsTempoChange(Tempo) && Tempo > 0.0f)
            TempoChangeTable.push_back({e.Units, e.time, Tempo});
    }
    // A stable sort keeps list order among changes at one tick, giving the same result as the
    // insert in AppendMetaEvent: the last one added wins.
    std::stable_sort(TempoChangeTable.begin(), TempoChangeTable.end(), TempoEntryBefore);
    FTempoTableDirty = false;
    FTempoTableMetaCount = TrackEventList.MetaEvent.size();
}

// Comparing lengths catches meta events added or removed directly. An edit in place that keeps the
// length is not noticed, so code doing that must call RebuildTempoTable itself.
void TMidiBuffer::EnsureTempoTable() const
{
    if (FTempoTableDirty || FTempoTableMetaCount != TrackEventList.MetaEvent.size())
        RebuildTempoTable();
}

int TMidiBuffer::GetAtUnitsFromAtTime4th(double dv) const
{
    // Rounds to the nearest tick, with exact halves going to the even one by default: at 480
    // ticks, 0.33 quarters is 158.4 and gives 158.
    return int(std::nearbyint(double(FUnitsPerQuarterNote) * dv));
}

int TMidiBuffer::GetUnitsFromDV(double dv) const
{
    return GetAtUnitsFromAtTime4th(dv);
}

float TMidiBuffer::ConvertAtTime_4th_To_ms(double dv) const
{
    // The position is not rounded to a tick first, so an event's time can differ slightly from
    // what its ticks give: at 120 BPM, 0.33 quarters is 165 ms, while tick 158 lies at about
    // 164.6.
    return float(GetTimeAtUnits(double(FUnitsPerQuarterNote) * dv));
}

// Measures from the last tempo change at or before the position, using that entry's stored time
// instead of adding up from the start. With 120 BPM at tick 0 and 60 BPM at tick 960 (1000 ms),
// tick 1440 gives 1000 + 480 * 60000 / (60 * 480) = 2000 ms.
double TMidiBuffer::GetTimeAtUnits(double AUnits) const
{
    EnsureTempoTable();
    // The lower limit of 1 prevents a division by zero.
    const double Upq = std::max(1, int(FUnitsPerQuarterNote));
    const auto it = std::upper_bound(TempoChangeTable.begin(), TempoChangeTable.end(), AUnits,
                                     [](double u, const TTempoChangeEntry& e) { return u < double(e.Units); });
    // Before the first tempo change, 120 BPM counted from tick 0 applies, the MIDI default.
    if (it == TempoChangeTable.begin())
        return AUnits * 60000.0 / (120.0 * Upq);
    const TTempoChangeEntry& e = *(it - 1);
    return double(e.time) + (AUnits - double(e.Units)) * 60000.0 / (double(e.Tempo) * Upq);
}

// The inverse of GetTimeAtUnits: in the example there, 2000 ms gives 960 + 1000 * 60 * 480 / 60000
// = 1440. It searches by time in a table sorted by ticks, so it relies on times rising along with
// ticks.
double TMidiBuffer::GetUnitsAtTime(double ATime) const
{
    EnsureTempoTable();
    const double Upq = std::max(1, int(FUnitsPerQuarterNote));
    const auto it = std::upper_bound(TempoChangeTable.begin(), TempoChangeTable.end(), ATime,
                                     [](double t, const TTempoChangeEntry& e) { return t < double(e.time); });
    if (it == TempoChangeTable.begin())
        return ATime * 120.0 * Upq / 60000.0;
    const TTempoChangeEntry& e = *(it - 1);
    return double(e.Units) + (ATime - double(e.time)) * double(e.Tempo) * Upq / 60000.0;
}

float TMidiBuffer::GetTotalDV() const
{
    // Reads the stored total, which the adding methods do not touch, so events added since it was
    // last computed are not counted.
    return float(FTotalUnits) / float(std::max(1, int(FUnitsPerQuarterNote)));
}

float TMidiBuffer::GetTempoAtDVPos(double dv) const
{
    EnsureTempoTable();
    // Rounded to a tick first, so a position exactly on a tempo change, or rounding to it, gets
    // the new tempo.
    const int u = GetUnitsFromDV(dv);
    const auto it = std::upper_bound(TempoChangeTable.begin(), TempoChangeTable.end(), u,
                                     [](int v, const TTempoChangeEntry& e) { return v < e.Units; });
    return it == TempoChangeTable.begin() ? 120.0f : (it - 1)->Tempo;
}

// Adds up the quarter notes of each stretch of constant tempo by walking the meta list, not the
// table, so that list must be in time order. With 120 BPM from 0 and 60 BPM from 1000 ms, the
// result at 2000 ms is 2 + 1 = 3.
float TMidiBuffer::GetDVAtTime(float ATime) const
{
    double Tempo = 120.0, Last = 0.0, Dv = 0.0;
    for (const TMidiEventType& e : TrackEventList.MetaEvent)
    {
        if (e.time > ATime)
            break;
        float t = 0.0f;
        if (e.IsTempoChange(t) && t > 0.0f)
        {
            Dv += (double(e.time) - Last) * Tempo / 60000.0;
            Last = e.time;
            Tempo = t;
        }
    }
    return float(Dv + (double(ATime) - Last) * Tempo / 60000.0);
}

// Works like GetDVAtTime, but a stretch also ends at a time signature change, and its quarter
// notes are divided by the measure length. At 120 BPM, 4/4 up to 2000 ms gives 1 measure, and 3/4
// from there to 3500 ms adds another, giving 2.
float TMidiBuffer::GetMeasureAtTime(float ATime) const
{
    // Quarter notes per measure; a free beat counts as 4/4.
    const auto PerMeasure = [](const TTact& t) {
        const double q = t.Get4thPerMeasure();
        return q > 0.0 ? q : 4.0;
    };
    double Tempo = 120.0, Last = 0.0, Measures = 0.0;
    TTact Tact;
    for (const TMidiEventType& e : TrackEventList.MetaEvent)
    {
        if (e.time > ATime)
            break;
        float t = 0.0f;
        TTact NewTact;
        const bool IsTempo = e.IsTempoChange(t) && t > 0.0f;
        const bool IsTact = e.IsTactChange(NewTact);
        if (!IsTempo && !IsTact)
            continue;
        // The stretch just ended is counted with the old tempo and time signature, so this must
        // come before either is replaced.
        Measures += (double(e.time) - Last) * Tempo / 60000.0 / PerMeasure(Tact);
        Last = e.time;
        if (IsTempo)
            Tempo = t;
        if (IsTact)
            Tact = NewTact;
    }
    return float(Measures + (double(ATime) - Last) * Tempo / 60000.0 / PerMeasure(Tact));
}

float TMidiBuffer::GetTempoFromTempoData(const std::array<std::uint8_t, 3>& AData)
{
    return MidiFile_GetTempoFromTempoData(AData);
}

std::uint32_t TMidiBuffer::GetTempoDataFromTempo(float ATempo)
{
    return MidiFile_GetTempoDataFromTempo(ATempo);
}

float TMidiBuffer::GetTempoFromTempoEvent(const TMidiEventType& AEvent)
{
    return GetTempoFromTempoData(AEvent.Data);
}

TTact TMidiBuffer::GetTactFromTactEvent(const TMidiEventType& AEvent)
{
    return TTact::Create(AEvent.Data[0], AEvent.Data[1]);
}

int TMidiBuffer::GetKeyFromKeyEvent(const TMidiEventType& AEvent)
{
    // Going through a signed byte restores negative keys: 253 reads as -3.
    return std::int8_t(AEvent.Data[0]);
}

// ---- Queries ----

bool TMidiBuffer::GetChannelEmpty(int i) const
{
    return ValidChannel(i) ? FChannelEmpty[i] : true;
}

// Counts anew at each call and stores the result, which is why it is not const. Note-ons with
// velocity 0 count too.
int TMidiBuffer::GetChannelNoteCount(int i)
{
    if (!ValidChannel(i))
        return 0;
    int n = 0;
    for (const TMidiEventType& e : TrackEventList.ChannelEvent[i])
        if (e.EventType.Contains(metNOTEON))
            ++n;
    FChannelNoteCount[i] = n;
    return n;
}

float TMidiBuffer::GetFirstKeyChangeTime() const
{
    const std::vector<TMidiEventType>& Meta = TrackEventList.MetaEvent;
    if (Meta.size() <= 1)
        return 0.0f;
    for (const TMidiEventType& e : Meta)
    {
        int Key;
        // A key set no later than 100 ms after the first note counts as the opening key, not a
        // change. With the first note at 2000 ms, a key at 2050 is passed over and one at 2500 is
        // returned. The result 0 means there was no such change.
        if (e.IsKeyChange(Key) && e.time > FFirstNoteTime + 100.0f)
            return e.time;
    }
    return 0.0f;
}

bool TMidiBuffer::IncludeExtendVoice() const
{
    for (int ch = 0; ch < 16; ++ch)
    {
        // Programs on the percussion channel are not melodic voices, so they do not count.
        if (ch == 9)
            continue;
        for (const TMidiEventType& e : TrackEventList.ChannelEvent[ch])
        {
            int c, Program;
            if (e.IsProgramChange(c, Program) && GMVoice_IsExtendVoice(Program))
                return true;
        }
    }
    return false;
}

float TMidiBuffer::GetTimeFromBasicIndex(int ABasicIndex, int Channel, bool bDrumChannel) const
{
    // The drum flag overrides Channel, which may then hold anything.
    const int ch = bDrumChannel ? 9 : Channel;
    if (!ValidChannel(ch))
        return -1.0f;
    // Returns the first match in list order, which is the earliest one only if the list is in time
    // order.
    for (const TMidiEventType& e : TrackEventList.ChannelEvent[ch])
        if (e.EventType.Contains(metNOTEON) && e.Reserved.GetPlayingNote() == ABasicIndex)
            return e.time;
    return -1.0f;
}

QVector<TMidiEventType> TMidiBuffer::GetNoteOnEventArrayFromBasicIndex(int ABasicIndex, const QString&) const
{
    QVector<TMidiEventType> r;
    // Stops after the first channel with a match, so the results come from a single channel.
    for (int ch = 0; ch < 16 && r.isEmpty(); ++ch)
    {
        // Only note-ons end a run: the note-offs between a note's grace notes or mordent
        // notes do not start another pass of it.
        bool InRun = false;
        for (const TMidiEventType& e : TrackEventList.ChannelEvent[ch])
        {
            if (!e.EventType.Contains(metNOTEON))
                continue;
            // One event is kept per run of matching note-ons. For index 5 and note-ons tagged 5,
            // 5, 7, 5, the first and the fourth are returned, one for each pass over the note.
            const bool Match = e.Reserved.GetPlayingNote() == ABasicIndex;
            if (Match && !InRun)
                r.append(e);
            InRun = Match;
        }
    }
    return r;
}

// Replays the meta list up to ATime, later values replacing earlier ones. What no event has set
// keeps the default of Info.
TTempoAndTactAndKeyInfo TMidiBuffer::GetTempoAndTactAndKeyInfoAtTime(float ATime) const
{
    TTempoAndTactAndKeyInfo Info;
    for (const TMidiEventType& e : TrackEventList.MetaEvent)
    {
        if (e.time > ATime)
            break;
        float Tempo;
        TTact Tact;
        int Key;
        if (e.IsTempoChange(Tempo))
        {
            if (Tempo > 0.0f)
                Info.Tempo = Tempo;
        }
        else if (e.IsTactChange(Tact))
            Info.Tact = Tact;
        else if (e.IsKeyChange(Key))
            Info.Key = Key;
    }
    return Info;
}

// Replays each channel from its start, so the last value set at or before ATime remains.
TUsefulChannelStatus_AllChannel TMidiBuffer::GetUsefulChannelStatusAtTime_AllChannel(float ATime) const
{
    TUsefulChannelStatus_AllChannel All;
    for (int ch = 0; ch < 16; ++ch)
    {
        TUsefulChannelStatus& s = All[ch];
        for (const TMidiEventType& e : TrackEventList.ChannelEvent[ch])
        {
            // Needs the list in time order. Adding a chord does not give that: two notes at 0 are
            // stored as on at 0, off at 495, on at 0, and a query at 100 ms would stop before the
            // second note-on.
            if (e.time > ATime)
                break;
            const std::uint8_t d1 = e.Data[1], d2 = e.Data[2];
            switch (e.Data[0] & 0xF0)
            {
            case 0xB0:
                switch (d1)
                {
                case 0:
                    s.Patch.Bank_MSB = d2;
                    break;
                case 32:
                    s.Patch.Bank_LSB = d2;
                    break;
                case 1:
                    s.Modulation = d2;
                    break;
                case 7:
                    s.MainVolume = d2;
                    break;
                case 10:
                    // Moves the centre from 64 to 0, so the range is -64..63.
                    s.Pan = std::int8_t(int(d2) - 64);
                    break;
                case 11:
                    s.Expression = d2;
                    break;
                case 64:
                    // A pedal is a switch in MIDI: 0..63 is up, 64..127 is down.
                    s.Sustain = d2 > 63;
                    break;
                case 91:
                    s.Reverb = d2;
                    break;
                case 93:
                    s.Chorus = d2;
                    break;
                default:
                    break;
                }
                break;
            case 0xC0:
                s.Patch.ProgramNum = d1;
                break;
            case 0xE0:
                // Joins two 7-bit halves, the high one in d2, and moves the centre to 0: d1 = 0
                // and d2 = 64 give 8192 - 8192 = 0. The range is -8192..8191.
                s.PitchWheel = int(d2) * 128 + int(d1) - 8192;
                break;
            default:
                break;
            }
        }
    }
    return All;
}

namespace
{

// Among events at the same time it picks the last: for times 0, 500, 500, 900 and ATime 500 the
// result is 2. The list must be in time order for the binary search.
template <class TEvent>
std::int32_t LastIndexAtOrBefore(const std::vector<TEvent>& AList, float ATime)
{
    const auto it = std::upper_bound(AList.begin(), AList.end(), ATime,
                                     [](float t, const TEvent& e) { return t < e.time; });
    // 0 is also returned for an empty list and when every event is later than ATime, so a caller
    // must check for both before using the index.
    return it == AList.begin() ? 0 : std::int32_t(it - AList.begin() - 1);
}

} // namespace

TEventIndexAtTime TMidiBuffer::GetEventIndexAtTime(float ATime) const
{
    TEventIndexAtTime r;
    r.SysexEventIndex = LastIndexAtOrBefore(TrackEventList.SysexEvent, ATime);
    r.MetaEventIndex = LastIndexAtOrBefore(TrackEventList.MetaEvent, ATime);
    for (int ch = 0; ch < 16; ++ch)
        r.ChannelEventIndex[ch] = LastIndexAtOrBefore(TrackEventList.ChannelEvent[ch], ATime);
    return r;
}
