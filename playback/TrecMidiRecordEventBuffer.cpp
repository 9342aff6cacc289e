/*
 * Turns recorded note, tap and end events into quantized notes and their text. Process fills three
 * lists in turn: raw notes, chords of channel 0 cut to follow one another, and chords snapped to a
 * grid; NoteArray_ToString_Chord then reads the last. Times are kept both in milliseconds and in
 * measures. With the metronome the two are tied by the tempo, otherwise by a table built from the
 * taps, which must be complete before any position is looked up. Events must be added in time
 * order, as the scans rely on it.
 */
#include "playback/TrecMidiRecordEventBuffer.h"

#include "playback/MyUtilsMidiRecorder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

// Notes struck closer together than this form one chord.
constexpr float cChordWindow_ms = 80.0f;
// Events this much before the first tap are dropped.
constexpr float cEarlyEvent_ms = 100.0f;
// A first note later than this is preceded by a rest.
constexpr float cLeadingRest_ms = 200.0f;

// Round half to even; false for a value that is no integer.
bool RoundToInt(float AValue, int& AResult)
{
    const float r = std::nearbyint(AValue);
    // The upper test includes equality because the largest int becomes 2147483648 as a float, one
    // more than an int can hold.
    if (!std::isfinite(r) || r < static_cast<float>(std::numeric_limits<int>::min()) ||
        r >= static_cast<float>(std::numeric_limits<int>::max()))
    {
        return false;
    }
    AResult = static_cast<int>(r);
    return true;
}

} // namespace

// Keeps the notes 1..127 in rising order; a note that occurs twice stays twice.
void TrecMidiNoteBufferItem::OtherNotes_Check()
{
    // The filter below would empty a list that holds just a 0, so such a list is left as it is.
    if (OtherNotes.size() == 1 && OtherNotes[0] == 0)
    {
        return;
    }
    QVector<std::int32_t> notes;
    for (const std::int32_t note : OtherNotes)
    {
        if (note >= 1 && note <= 127)
        {
            notes.append(note);
        }
    }
    std::sort(notes.begin(), notes.end());
    OtherNotes = notes;
}

namespace
{

// The measure length and the beat length in 32nd notes; 0 for a meter that has none.
int MeasureLength32(const TrecMidiRecordEventBuffer& ABuffer)
{
    // The limit of 2^20 keeps the product with 32 inside an int.
    if (ABuffer.InitMeter_FenZi <= 0 || ABuffer.InitMeter_FenMu <= 0 || ABuffer.InitMeter_FenZi > (1 << 20))
    {
        return 0;
    }
    // 3/4 and 6/8 both give 24. The division drops the remainder, so 1/64 gives 0 and counts as a
    // meter without a length.
    return ABuffer.InitMeter_FenZi * 32 / ABuffer.InitMeter_FenMu;
}

int BeatLength32(const TrecMidiRecordEventBuffer& ABuffer)
{
    return ABuffer.InitMeter_FenMu <= 0 ? 0 : 32 / ABuffer.InitMeter_FenMu;
}

// The tempo counts beats of the meter's own denominator: 2/4 at 120 gives 2 * 60000 / 120 = 1000
// ms.
float MetronomeMsPerMeasure(const TrecMidiRecordEventBuffer& ABuffer)
{
    if (ABuffer.InitTempo <= 0.0f)
    {
        return 0.0f;
    }
    return static_cast<float>(ABuffer.InitMeter_FenZi) * 60000.0f / ABuffer.InitTempo;
}

} // namespace

// The record mode, the resolution mode and bHalfBeatPerTap are left as they are.
void TrecMidiRecordEventBuffer::SetToDefault()
{
    InitTempo = 120.0f;
    InitMeter_FenZi = 2;
    InitMeter_FenMu = 4;
    InitPatches.fill(0);
    Clear();
}

void TrecMidiRecordEventBuffer::Clear()
{
    Events.clear();
    ManualTapItemArray.clear();
    NoteArray_Raw.clear();
    NoteArray_Monoed.clear();
    NoteArray_Quantified.clear();
}

// RecordMode must be set before events are added. With manual taps the measure position is unknown
// until all taps are in, so it is zeroed here and worked out in ConvertToMidiNoteBuffer.
void TrecMidiRecordEventBuffer::AddEvent(const TrecMidiRecordEvent& AEvent)
{
    Events.append(AEvent);
    if (RecordMode == rmManualTap)
    {
        Events.last().AtTime_Measure = 0.0f;
    }
}

void TrecMidiRecordEventBuffer::AddEvent_NoteOn(float AtTime_ms, float AtTime_Measure, int ch, int note, int vel)
{
    TrecMidiRecordEvent e;
    e.AtTime_ms = AtTime_ms;
    e.AtTime_Measure = AtTime_Measure;
    e.AType = mretNoteOn;
    e.ch_NoteOn = static_cast<std::uint8_t>(ch);
    e.note_NoteOn = static_cast<std::uint8_t>(note);
    e.vel = static_cast<std::uint8_t>(vel);
    AddEvent(e);
}

void TrecMidiRecordEventBuffer::AddEvent_NoteOff(float AtTime_ms, float AtTime_Measure, int ch, int note)
{
    TrecMidiRecordEvent e;
    e.AtTime_ms = AtTime_ms;
    e.AtTime_Measure = AtTime_Measure;
    e.AType = mretNoteOff;
    e.ch_NoteOff = static_cast<std::uint8_t>(ch);
    e.note_NoteOff = static_cast<std::uint8_t>(note);
    AddEvent(e);
}

void TrecMidiRecordEventBuffer::AddEvent_ManualTap(float AtTime_ms)
{
    TrecMidiRecordEvent e;
    e.AtTime_ms = AtTime_ms;
    e.AType = mretManualTap;
    AddEvent(e);
}

void TrecMidiRecordEventBuffer::AddEvent_End(float AtTime_ms, float AtTime_Measure)
{
    TrecMidiRecordEvent e;
    e.AtTime_ms = AtTime_ms;
    e.AtTime_Measure = AtTime_Measure;
    e.AType = mretEnd;
    AddEvent(e);
}

void TrecMidiRecordEventBuffer::Process()
{
    // A run that yields no notes leaves no text of an earlier run behind.
    NoteArray_Monoed.clear();
    NoteArray_Quantified.clear();
    ConvertToMidiNoteBuffer();
    if (!NoteArray_Raw.isEmpty())
    {
        NoteArray_Mono(NoteArray_Raw, NoteArray_Monoed);
        NoteArray_Quantify(NoteArray_Monoed, NoteArray_Quantified);
    }
}

// Builds the raw notes, or leaves the list empty when there are fewer than three note-ons or,
// without the metronome, fewer than three taps. Events is altered on the way: early events become
// invalid, times are shifted to the first tap and one note-off is moved. A second run finds the
// first tap at 0 and shifts nothing more.
void TrecMidiRecordEventBuffer::ConvertToMidiNoteBuffer()
{
    NoteArray_Raw.clear();
    if (Events.isEmpty() || MeasureLength32(*this) <= 0 || BeatLength32(*this) <= 0)
    {
        return;
    }

    int noteOnCount = 0;
    int tapCount = 0;
    // Stays 0 when there is no tap, so times then count from the start of the recording.
    float t0 = 0.0f;
    for (const TrecMidiRecordEvent& e : Events)
    {
        if (e.AType == mretNoteOn)
        {
            ++noteOnCount;
        }
        else if (e.AType == mretManualTap)
        {
            if (tapCount == 0)
            {
                t0 = e.AtTime_ms;
            }
            ++tapCount;
        }
    }
    if (RecordMode != rmMetronome && tapCount < 3)
    {
        return;
    }

    // With the first tap at 1000 ms an event at 880 is dropped and one at 950 stays. The scan ends
    // at the first event that is late enough. Dropped note-ons are taken off the count, so the
    // minimum of three applies to what remains.
    for (TrecMidiRecordEvent& e : Events)
    {
        if (!(e.AtTime_ms < t0 - cEarlyEvent_ms))
        {
            break;
        }
        if (e.AType == mretNoteOn)
        {
            --noteOnCount;
        }
        e.AType = mretInvalid;
    }
    if (noteOnCount < 3)
    {
        return;
    }

    if (RecordMode == rmManualTap)
    {
        for (TrecMidiRecordEvent& e : Events)
        {
            // A note struck shortly before the first tap would get a negative time; it is moved
            // onto the tap instead, so 950 with a first tap at 1000 becomes 0.
            e.AtTime_ms = std::max(0.0f, e.AtTime_ms - t0);
        }
    }

    // The last released note lasts until the stop.
    for (int i = Events.size() - 1; i >= 0; --i)
    {
        if (Events[i].AType != mretEnd)
        {
            continue;
        }
        // Just the last note-off of channel 0 before the end mark moves. Both times are copied
        // because metronome mode does not work out the measure again.
        for (int j = i - 1; j >= 0; --j)
        {
            if (Events[j].AType == mretNoteOff && Events[j].ch_NoteOff == 0)
            {
                Events[j].AtTime_ms = Events[i].AtTime_ms;
                Events[j].AtTime_Measure = Events[i].AtTime_Measure;
                break;
            }
        }
        break;
    }

    if (RecordMode == rmManualTap)
    {
        ManualTapItemArray.clear();
        const float beatsPerMeasure = static_cast<float>(InitMeter_FenZi);
        for (const TrecMidiRecordEvent& e : Events)
        {
            // The end mark is entered as one more tap, which gives the span after the last real
            // tap a length and a tempo.
            if (e.AType != mretManualTap && e.AType != mretEnd)
            {
                continue;
            }
            TManualTapItem item;
            item.AtTime_ms = e.AtTime_ms;
            // Tap k lies at k / beats: in 3/4 the fourth tap (k = 3) is at measure 1.0, or at 0.5
            // when each tap is half a beat.
            item.AtTime_Measure = static_cast<float>(ManualTapItemArray.size()) / beatsPerMeasure;
            if (bHalfBeatPerTap)
            {
                item.AtTime_Measure = item.AtTime_Measure / 2.0f;
            }
            ManualTapItemArray.append(item);
        }
        const int n = ManualTapItemArray.size();
        for (int i = 0; i + 1 < n; ++i)
        {
            TManualTapItem& item = ManualTapItemArray[i];
            const TManualTapItem& next = ManualTapItemArray[i + 1];
            // Each entry holds the tempo up to the next one: taps 500 ms apart in 2/4 are half a
            // measure apart, which gives 1000 ms per measure.
            item.MsPerMeasure_WithinTap = (next.AtTime_ms - item.AtTime_ms) / (next.AtTime_Measure - item.AtTime_Measure);
        }
        if (n >= 2)
        {
            // The last entry has no successor and takes over the tempo before it, so positions
            // past the table can still be converted.
            ManualTapItemArray[n - 1].MsPerMeasure_WithinTap = ManualTapItemArray[n - 2].MsPerMeasure_WithinTap;
        }
        for (TrecMidiRecordEvent& e : Events)
        {
            // This has to follow the tempo loop, since MeasureOfTime_ms reads the finished table.
            e.AtTime_Measure = MeasureOfTime_ms(e.AtTime_ms);
        }
    }

    bool restChecked = false;
    for (int i = 0; i < Events.size(); ++i)
    {
        const TrecMidiRecordEvent& e = Events[i];
        if (e.AType != mretNoteOn)
        {
            continue;
        }
        // The first note-on of channel 0 alone decides on the leading rest: one at 500 ms is
        // preceded by a rest of 500 ms, one at 150 ms by none.
        if (!restChecked && e.ch_NoteOn == 0)
        {
            restChecked = true;
            if (e.AtTime_ms > cLeadingRest_ms)
            {
                TrecMidiNoteBufferItem rest;
                rest.Vel = e.vel;
                rest.Duration_ms = e.AtTime_ms;
                rest.Duration_Measure = e.AtTime_Measure;
                NoteArray_Raw.append(rest);
            }
        }
        TrecMidiNoteBufferItem item;
        item.AtTime_ms = e.AtTime_ms;
        item.AtTime_Measure = e.AtTime_Measure;
        item.ch = e.ch_NoteOn;
        item.NoteIndex = e.note_NoteOn;
        item.Vel = e.vel;
        // A note lasts until the first later note-off of the same channel and pitch, or until the
        // end mark. With neither, the item keeps its default duration.
        for (int j = i + 1; j < Events.size(); ++j)
        {
            const TrecMidiRecordEvent& f = Events[j];
            if (f.AType == mretEnd ||
                (f.AType == mretNoteOff && f.ch_NoteOff == e.ch_NoteOn && f.note_NoteOff == e.note_NoteOn))
            {
                item.Duration_ms = f.AtTime_ms - e.AtTime_ms;
                item.Duration_Measure = f.AtTime_Measure - e.AtTime_Measure;
                break;
            }
        }
        NoteArray_Raw.append(item);
    }
}

// Reduces channel 0 to a single line of chords without overlaps or gaps; notes of other channels
// are left out.
void TrecMidiRecordEventBuffer::NoteArray_Mono(const TrecMidiNoteBufferItems& ASource,
                                               TrecMidiNoteBufferItems& ADest) const
{
    ADest.clear();
    TrecMidiNoteBufferItems items;
    for (const TrecMidiNoteBufferItem& item : ASource)
    {
        if (item.ch == 0)
        {
            items.append(item);
        }
    }
    int i = 0;
    while (i < items.size())
    {
        TrecMidiNoteBufferItem group = items[i];
        int next = i;
        // The window is measured from the first note of the group, not from the previous one:
        // starts at 0, 50 and 90 ms give a chord of two and a new group at 90. The scan begins at
        // the first note itself, so OtherNotes receives that note too and the outer loop moves on
        // each time.
        while (next < items.size() && items[next].AtTime_ms - items[i].AtTime_ms < cChordWindow_ms)
        {
            group.OtherNotes.append(items[next].NoteIndex);
            ++next;
        }
        group.OtherNotes_Check();
        // A chord lasts until the next one starts, whether its keys were released earlier or
        // later. The last group has no next start and keeps the duration of its first note.
        if (next < items.size())
        {
            group.Duration_ms = items[next].AtTime_ms - items[i].AtTime_ms;
            group.Duration_Measure = items[next].AtTime_Measure - items[i].AtTime_Measure;
        }
        ADest.append(group);
        i = next;
    }
}

void TrecMidiRecordEventBuffer::NoteArray_Quantify(const TrecMidiNoteBufferItems& ASource,
                                                   TrecMidiNoteBufferItems& ADest) const
{
    ADest.clear();
    for (const TrecMidiNoteBufferItem& source : ASource)
    {
        TrecMidiNoteBufferItem item = source;
        const float g = NoteArray_GetResolution_Measure(item.AtTime_Measure);
        if (!(g > 0.0f))
        {
            continue;
        }
        const float newStart = g * std::nearbyint(item.AtTime_Measure / g);
        const float newEnd = g * std::nearbyint((item.AtTime_Measure + item.Duration_Measure) / g);
        item.AtTime_Measure = newStart;
        // The milliseconds are derived again from the snapped positions so that both time scales
        // agree.
        item.AtTime_ms = TimeOfMeasure_ms(newStart);
        item.Duration_Measure = newEnd - newStart;
        item.Duration_ms = TimeOfMeasure_ms(newEnd) - item.AtTime_ms;
        // A chord whose start and end fall on the same grid point has no length left and is
        // dropped; the margin allows for float rounding.
        if (item.Duration_Measure > 0.01f)
        {
            ADest.append(item);
        }
    }
}

// Returns the grid step in 32nd notes, coarser the faster the music: 4 when a 32nd lasts under 75
// ms, 2 under 150 ms, else 1. In 2/4 at tempo 120 a 32nd lasts 1000 / 16 = 62.5 ms, which gives 4;
// at tempo 60 it lasts 125 ms, which gives 2.
int TrecMidiRecordEventBuffer::NoteArray_AutoCalcQuantifyResolution_32th(float AtTime_Measure) const
{
    const int m32 = MeasureLength32(*this);
    if (m32 <= 0)
    {
        return 1;
    }
    const float p = MsPerMeasureAt(AtTime_Measure) / static_cast<float>(m32);
    const float r = p / 150.0f;
    if (r >= 1.0f)
    {
        return 1;
    }
    return r < 0.5f ? 4 : 2;
}

// The step as a fraction of a measure: 16th notes in 3/4 give 2 / 24. A meter without a length
// gives 0, on which NoteArray_Quantify skips the note.
float TrecMidiRecordEventBuffer::NoteArray_GetResolution_Measure(float AtTime_Measure) const
{
    const int m32 = MeasureLength32(*this);
    if (m32 <= 0)
    {
        return 0.0f;
    }
    int res = 1;
    switch (ResolutionMode)
    {
    case rmAuto:
        res = NoteArray_AutoCalcQuantifyResolution_32th(AtTime_Measure);
        break;
    case rm8th:
        res = 4;
        break;
    case rm16th:
        res = 2;
        break;
    case rm32th:
        res = 1;
        break;
    }
    return static_cast<float>(res) / static_cast<float>(m32);
}

// Needs the result of Process. Lengths and positions are passed on in 32nd notes: in 2/4 a start
// of 1.25 and a duration of 0.5 give position 4 and length 8. An item whose values do not fit an
// int is skipped.
QString TrecMidiRecordEventBuffer::NoteArray_ToString_Chord() const
{
    const int m32 = MeasureLength32(*this);
    const int b32 = BeatLength32(*this);
    QString text;
    for (const TrecMidiNoteBufferItem& item : NoteArray_Quantified)
    {
        if (item.ch != 0)
        {
            continue;
        }
        float whole = 0.0f;
        const float fraction = std::modf(item.AtTime_Measure, &whole);
        int length = 0;
        int position = 0;
        if (!RoundToInt(static_cast<float>(m32) * item.Duration_Measure, length) ||
            !RoundToInt(static_cast<float>(m32) * fraction, position))
        {
            continue;
        }
        // A start a hair before a barline belongs to the next measure.
        if (position == m32)
        {
            position = 0;
        }
        text += MeasureText(item.OtherNotes, length, position, b32, m32);
    }
    return InsertLineBreaks(text, 4);
}

// Before the first tap and after the last the nearest tempo applies; without taps the result is 0.
float TrecMidiRecordEventBuffer::MsPerMeasureAt(float measure) const
{
    if (RecordMode == rmMetronome)
    {
        return MetronomeMsPerMeasure(*this);
    }
    const int n = ManualTapItemArray.size();
    if (n == 0)
    {
        return 0.0f;
    }
    if (measure <= ManualTapItemArray[0].AtTime_Measure)
    {
        return ManualTapItemArray[0].MsPerMeasure_WithinTap;
    }
    if (measure >= ManualTapItemArray[n - 1].AtTime_Measure)
    {
        return ManualTapItemArray[n - 1].MsPerMeasure_WithinTap;
    }
    // Looks for the first tap after the position; the entry before it holds the tempo. A position
    // exactly on a tap therefore takes the span that begins there.
    for (int i = 1; i < n; ++i)
    {
        if (ManualTapItemArray[i].AtTime_Measure > measure)
        {
            return ManualTapItemArray[i - 1].MsPerMeasure_WithinTap;
        }
    }
    return ManualTapItemArray[n - 1].MsPerMeasure_WithinTap;
}

// Finds the last tap not later than the time and goes on from it at that tap's tempo. With taps at
// 0, 500 and 1100 ms in 2/4, 800 ms lies 300 ms into a span of 1200 ms per measure, so it is at
// 0.5 + 0.25 = 0.75.
float TrecMidiRecordEventBuffer::MeasureOfTime_ms(float ms) const
{
    if (RecordMode == rmMetronome)
    {
        const float p = MetronomeMsPerMeasure(*this);
        return p > 0.0f ? ms / p : 0.0f;
    }
    const int n = ManualTapItemArray.size();
    if (n == 0 || ms < ManualTapItemArray[0].AtTime_ms)
    {
        return 0.0f;
    }
    int i = 0;
    while (i + 1 < n && ManualTapItemArray[i + 1].AtTime_ms <= ms)
    {
        ++i;
    }
    const TManualTapItem& item = ManualTapItemArray[i];
    // Two taps at one instant give no tempo: the position stays at the tap.
    if (!(item.MsPerMeasure_WithinTap > 0.0f))
    {
        return item.AtTime_Measure;
    }
    return item.AtTime_Measure + (ms - item.AtTime_ms) / item.MsPerMeasure_WithinTap;
}

// The reverse of MeasureOfTime_ms: with the same taps, measure 0.75 gives 500 + 0.25 * 1200 = 800
// ms. Beyond the last tap its tempo carries on, and with taps a negative measure gives 0.
float TrecMidiRecordEventBuffer::TimeOfMeasure_ms(float measure) const
{
    if (RecordMode == rmMetronome)
    {
        return measure * MetronomeMsPerMeasure(*this);
    }
    const int n = ManualTapItemArray.size();
    if (n == 0 || measure < 0.0f)
    {
        return 0.0f;
    }
    int i = 0;
    while (i + 1 < n && ManualTapItemArray[i + 1].AtTime_Measure <= measure)
    {
        ++i;
    }
    const TManualTapItem& item = ManualTapItemArray[i];
    return item.AtTime_ms + (measure - item.AtTime_Measure) * item.MsPerMeasure_WithinTap;
}
