/*
 * Turns the timed events of each channel into written notes, one measure at a time. TChannelTimes
 * finds the chords by time, MeasureChords cuts them to the measure, and the full-measure method
 * then groups them as tuplets, as two-beat figures or as single chords split into tied values.
 * GetSimpleNoteBuffer drives this and passes the chords on through
 * MeasureInfoTable.Items[m].Notes, so that field must be filled for the same channel before the
 * measure is grouped. A recorded failure ends the loops early, so a result can be partial.
 */
#include "io/midiimport/TSimpleMidiEventBuffer.h"

#include "io/midiimport/ZvkMidiImportMath.h"
#include "playback/MidiFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace
{

// Tolerance in quarters for treating two times as the same moment, shared by the chord search and
// the cutting at bar lines.
constexpr float cChordErr = 0.02f;

// A channel list seen by start time: the list is sorted by start, so the items of a time are
// found by bisection. PrefixMaxEnd[i] is the latest end among the items 0..i.
struct TChannelTimes
{
    // Not owned. The two rows are a snapshot taken by the constructor, so the buffer must outlive
    // this object and the channel list must not change while it is in use.
    const TSimpleMidiEventBuffer* Buffer = nullptr;
    int ch = 0;
    QVector<float> Start;
    QVector<float> PrefixMaxEnd;

    TChannelTimes(const TSimpleMidiEventBuffer& ABuffer, int ACh) : Buffer(&ABuffer), ch(ACh)
    {
        const int n = ABuffer.GetItemCount_Channel(ACh);
        Start.resize(n);
        PrefixMaxEnd.resize(n);
        // An emptied slot takes the times before it, so both rows stay in order.
        float s = -std::numeric_limits<float>::infinity();
        // Minus infinity keeps emptied slots at the front of the list below any real time, so they
        // can't be found as starting or sounding.
        float e = -std::numeric_limits<float>::infinity();
        for (int i = 0; i < n; ++i)
        {
            if (const TrecSimpleMidiEvent* p = ABuffer.GetItemPtr_Channel(ACh, i))
            {
                s = p->GetEventStartTime();
                e = std::max(e, p->GetEventEndTime());
            }
            Start[i] = s;
            PrefixMaxEnd[i] = e;
        }
    }

    // The first index whose start is at or above t (greater than t when bAfter).
    int FirstIndexFrom(float t, bool bAfter) const
    {
        const auto It = bAfter ? std::upper_bound(Start.cbegin(), Start.cend(), t)
                               : std::lower_bound(Start.cbegin(), Start.cend(), t);
        return int(It - Start.cbegin());
    }

    // The items, rests included, starting within 0.02 of t.
    TSimpleMidiChordItems StartingAt(float t) const
    {
        TSimpleMidiChordItems r;
        // For t = 4 the bisection enters at the first start from 3.98 on, and the walk ends at the
        // first item past the tolerance, so only the neighbourhood of t is read.
        for (int i = FirstIndexFrom(t - cChordErr, false); i < Start.size(); ++i)
        {
            const TrecSimpleMidiEvent* p = Buffer->GetItemPtr_Channel(ch, i);
            if (!p)
                continue;
            if (p->IsAfterTime(t, cChordErr))
                break;
            if (Buffer->CheckPtr(p) && p->IsStartsAtTime(t, cChordErr))
                r.append(i);
        }
        return r;
    }

    // The items, rests included, that strictly cover t: only items starting before t can, and
    // the walk back ends where no earlier item reaches past t.
    TSimpleMidiChordItems CoveringAt(float t) const
    {
        TSimpleMidiChordItems r;
        // The running maximum decides when to stop, not the item's own end. With items 0 to 6, 1
        // to 1.5 and 2 to 2.5 and t = 4, the walk starts at the last one, but the maximum of 6
        // carries it back to the first, which covers t.
        for (int i = FirstIndexFrom(t, true) - 1; i >= 0 && PrefixMaxEnd[i] - cChordErr >= t; --i)
        {
            const TrecSimpleMidiEvent* p = Buffer->GetItemPtr_Channel(ch, i);
            if (p && Buffer->CheckPtr(p) && p->IsInlucdeAtTime(t, false, false, cChordErr))
                r.append(i);
        }
        // The walk collected the indexes from last to first; callers get them in list order, as
        // from StartingAt.
        std::reverse(r.begin(), r.end());
        return r;
    }
};

// The chords of one measure of the channel (the chord items of the measure grid).
TrecSimpleMeasureInfo_ChordItemArray MeasureChords(const TSimpleMidiEventBuffer& b, const TChannelTimes& ATimes,
                                                   int AMeasureIndex)
{
    TrecSimpleMeasureInfo_ChordItemArray r;
    if (!b.MeasureInfoTable.CheckMeasureIndex(AMeasureIndex))
        return r;
    const int ch = ATimes.ch;
    const float a = b.MeasureInfoTable.GetMeasureStartTime(AMeasureIndex);
    const float bEnd = b.MeasureInfoTable.GetMeasureEndTime(AMeasureIndex);
    const float Length = bEnd - a;
    // A chord that starts on the bar line is preferred. Only when there is none is a chord held
    // over from an earlier measure taken.
    TSimpleMidiChordItems Items = ATimes.StartingAt(a);
    if (Items.isEmpty())
        Items = ATimes.CoveringAt(a);
    while (!Items.isEmpty() && !b.Failed())
    {
        const float s = b.ChordItems_GetStartTime_Channel(ch, Items);
        const float e = b.ChordItems_GetEndTime_Channel(ch, Items);
        // The chord belongs to a later measure, or has ended by the bar line, once the tolerance
        // is allowed for.
        if (s >= bEnd - cChordErr || e <= a + cChordErr)
            break;
        TrecSimpleMeasureInfo_ChordItem c;
        c.ChordItems = Items;
        if (s >= a - cChordErr && e <= bEnd + cChordErr)
        {
            // A chord inside the measure keeps its exact offset, which may fall up to 0.02 below 0
            // when it starts slightly before the bar line.
            c.AtTime_Start_WithinMeasure = s - a;
            c.Duration_WithinMeasure = b.ChordItems_GetDurationTime_Channel(ch, Items);
        }
        else
        {
            c.AtTime_Start_WithinMeasure = std::max(0.0f, s - a);
            // Pieces shorter than the tolerance vanish instead of becoming tiny tied notes, and no
            // piece exceeds the measure.
            const auto Part = [Length](float v) { return v < cChordErr ? 0.0f : std::min(v, Length); };
            // In a measure from 4 to 8, a chord from 3 to 5 gives Left = 1 with a tie from before,
            // and one from 7 to 9 gives Right = 1 with a tie onward. A chord from 2 to 10 gives 4
            // for both, so it gets both ties and it doesn't matter that Right overwrites the
            // duration.
            const float Left = s < a - cChordErr ? Part(e - a) : 0.0f;
            const float Right = e > bEnd + cChordErr ? Part(bEnd - s) : 0.0f;
            if (Left > 0.0f)
            {
                c.bTieFromPrevMeasure = true;
                c.Duration_WithinMeasure = Left;
            }
            if (Right > 0.0f)
            {
                c.bTieToNextMeasure = true;
                c.Duration_WithinMeasure = Right;
            }
        }
        r.AddItem(c);
        // The search goes on from the uncut chord, so a chord that crosses the bar line ends the
        // loop through the test on s or e, not through its shortened duration.
        Items = b.ChordItems_FindNext_FromItems_Channel(ch, Items);
    }
    return r;
}

// The records of a chord for its pitches; an invalid one stops the conversion.
QVector<const TrecSimpleMidiEvent*> ChordRecords(const TSimpleMidiEventBuffer& b, int ch,
                                                 const TSimpleMidiChordItems& AItems)
{
    QVector<const TrecSimpleMidiEvent*> r;
    for (int i : AItems)
    {
        const TrecSimpleMidiEvent* p = b.GetItemPtr_Channel(ch, i);
        if (p && b.CheckPtr(p))
            r.append(p);
    }
    return r;
}

// The tuplets written by the import: how many chords, the tuplet number, the quarters filled
// and the written value of each member.
struct TTupletForm
{
    int Kind;
    int Chords;
    int Number;
    float Total;
    std::array<TZvk4Duration, 2> Values; // the first member's and the others'
};

// Only kinds 4 and 5 give the first member a value of its own: a quarter and an eighth, or the
// reverse, sharing one quarter of time. The other kinds repeat one value, such as five sixteenths
// in the time of one quarter for kind 6.
constexpr TTupletForm cTupletForms[] = {
    {1, 3, 3, 1.0f, {sd8th, sd8th}},   {2, 3, 3, 0.5f, {sd16th, sd16th}}, {3, 3, 3, 2.0f, {sd4th, sd4th}},
    {4, 2, 3, 1.0f, {sd4th, sd8th}},   {5, 2, 3, 1.0f, {sd8th, sd4th}},   {6, 5, 5, 1.0f, {sd16th, sd16th}},
    {7, 6, 6, 1.0f, {sd16th, sd16th}}, {8, 7, 7, 1.0f, {sd16th, sd16th}}, {9, 9, 9, 1.0f, {sd32th, sd32th}},
};

const TTupletForm* TupletForm(int AKind)
{
    for (const TTupletForm& f : cTupletForms)
        if (f.Kind == AKind)
            return &f;
    return nullptr;
}

TrecSimpleNoteGroup TupletGroup(const TSimpleMidiEventBuffer& b, int ch,
                                const QVector<const TrecSimpleMeasureInfo_ChordItem*>& AChords, int AKind)
{
    TrecSimpleNoteGroup g;
    const TTupletForm* f = TupletForm(AKind);
    // The chord count must match the form exactly. Otherwise the caller gets an empty group, not a
    // shortened tuplet.
    if (!f || AChords.size() != f->Chords || AChords.contains(nullptr))
        return g;
    g.bArcIsTuplet = true;
    g.TupletNumber = f->Number;
    g.TupletTotalDuration = f->Total;
    for (int i = 0; i < AChords.size(); ++i)
    {
        const TSimpleMidiChordItems& Items = AChords[i]->ChordItems;
        TrecSimpleNote n;
        n.InitializeToChord2(ChordRecords(b, ch, Items), f->Values[i == 0 ? 0 : 1],
                             b.ChordItems_GetTranspose_Channel(ch, Items));
        g.AddItem(n);
    }
    return g;
}

// Two-beat figures written as they are, each note its own value across the beat line.
struct TFigure
{
    // How many entries of Durations are used; the rest are zero and are not compared.
    int Count;
    float Durations[5];
};

// Each row adds up to 2 quarters, which the caller relies on when it tests the span before looking
// here. In 0.5, 1, 0.5 the middle note crosses the beat and would otherwise be split there and
// tied.
constexpr TFigure cFigures[] = {
    {2, {1.5f, 0.5f}},          {2, {0.5f, 1.5f}},           {2, {0.25f, 1.75f}},
    {2, {1.75f, 0.25f}},        {3, {0.5f, 1.0f, 0.5f}},     {3, {1.5f, 0.25f, 0.25f}},
    {3, {0.25f, 0.25f, 1.5f}},  {3, {0.125f, 0.125f, 1.75f}}, {3, {1.75f, 0.125f, 0.125f}},
    {4, {0.5f, 1.0f, 0.25f, 0.25f}}, {4, {0.25f, 0.25f, 1.0f, 0.5f}}, {5, {0.25f, 0.25f, 1.0f, 0.25f, 0.25f}},
};

// Compares the chords r to i, both included, with each figure of the same count. Each duration may
// differ by less than 0.05 from the figure's.
bool IsFigure(const QVector<TrecSimpleMeasureInfo_ChordItem>& c, int r, int i)
{
    for (const TFigure& f : cFigures)
    {
        if (f.Count != i - r + 1)
            continue;
        bool bMatch = true;
        for (int k = 0; k < f.Count && bMatch; ++k)
            bMatch = std::fabs(c[r + k].Duration_WithinMeasure - f.Durations[k]) < 0.05f;
        if (bMatch)
            return true;
    }
    return false;
}

TZvk4Duration SimplifiedDuration(TZvk4Duration d)
{
    switch (d)
    {
    case sd32thDot: return sd16th;
    case sd16thDotDot: return sd8th;
    case sd8thDotDot:
    case sd8thDotDotDot: return sd4th;
    case sd4thDotDotDot: return sd2th;
    default: return d;
    }
}

} // namespace

TrecSimpleMeasureInfo_ChordItemArray TSimpleMidiEventBuffer::GetMeasureInfo_ChordItemArray_Measure_Channel(
    int ch, int AMeasureIndex) const
{
    if (ch < 0 || ch >= 16)
        return {};
    // Builds the time rows for this one call. GetSimpleNoteBuffer builds them once per channel
    // instead, which avoids a pass over the whole list for each measure.
    return MeasureChords(*this, TChannelTimes(*this, ch), AMeasureIndex);
}

// Reads the chords already stored in the measure's Notes and does not collect them itself. Their
// item indexes are looked up in channel ch, so Notes must have been filled from that same channel.
TrecSimpleNoteGroup_FullMeasure TSimpleMidiEventBuffer::GetFullMeasureSimpleNoteGroup_Measure_Channel(
    int ch, int AMeasureIndex) const
{
    TrecSimpleNoteGroup_FullMeasure r;
    if (!MeasureInfoTable.CheckMeasureIndex(AMeasureIndex))
        return r;
    const TrecSimpleMeasureInfo& Measure = MeasureInfoTable.Items[AMeasureIndex];
    r.Meter = Measure.Meter;
    const QVector<TrecSimpleMeasureInfo_ChordItem>& c = Measure.Notes.ItemArray;
    const int n = int(c.size());
    // Under any other FenMu neither tuplets nor figures are looked for, and each chord is written
    // on its own.
    const bool bTuplets = r.Meter.FenMu == 1 || r.Meter.FenMu == 2 || r.Meter.FenMu == 4;
    const auto OnGrid = [&Measure](float t, float Step, float Err) {
        float Nearest = 0.0f;
        return Measure.IsAtRefDurationPos_WithinMeasure(t, Err, Step, Nearest);
    };
    // Only the first item of the first chord and of the last chord is asked for its tuplet mark;
    // the chords between them are not checked.
    const auto IsTupletRange = [&](int From, int To) {
        const TrecSimpleMidiEvent* First = ChordItems_GetFirstItemPtr_Channel(ch, c[From].ChordItems);
        const TrecSimpleMidiEvent* Last = ChordItems_GetFirstItemPtr_Channel(ch, c[To].ChordItems);
        return First && Last && First->IsTupletStart() && Last->IsTupletEnd();
    };
    // The last later chord ending Span after s on the grid of Step, with the tuplet's records;
    // Kind gives the tuplet kind for a chord count (0: none).
    const auto FindTuplet = [&](int From, float s, float Span, float Step, const auto& Kind, int& ATo) {
        int Found = 0;
        // For s = 1 and Span = 1, chords at 1, 1.33 and 1.67 match at the third, which ends at 2,
        // and Kind gets the count 3. ATo is written only on a match, so after a failed attempt it
        // still names the starting chord.
        for (int i = From + 1; i < n && c[i].AtTime_Start_WithinMeasure <= s + Span + 0.05f; ++i)
        {
            const float End = c[i].GetEnd_WithinMeasure();
            if (!OnGrid(End, Step, 0.02f) || std::fabs(End - s - Span) >= 0.02f || !IsTupletRange(From, i))
                continue;
            const int k = Kind(i - From + 1);
            if (k > 0)
            {
                Found = k;
                ATo = i;
            }
        }
        return Found;
    };

    int r0 = 0;
    while (r0 < n && !Failed())
    {
        // Without a match the range is this one chord.
        int To = r0;
        int Tuplet = 0;
        bool bFigure = false;
        const float s = c[r0].AtTime_Start_WithinMeasure;
        if (bTuplets)
        {
            // The spans are tried as half a quarter, two quarters and then one quarter, and the
            // first match wins. The half-quarter form may also start off the beat, on any multiple
            // of 0.5.
            if (OnGrid(s, 0.5f, 0.02f))
                Tuplet = FindTuplet(r0, s, 0.5f, 0.5f, [](int k) { return k == 3 ? 2 : 0; }, To);
            if (!Tuplet && OnGrid(s, 1.0f, 0.02f))
                Tuplet = FindTuplet(r0, s, 2.0f, 1.0f, [](int k) { return k == 3 ? 3 : 0; }, To);
            if (!Tuplet && OnGrid(s, 1.0f, 0.02f))
            {
                const TrecSimpleMidiEvent* First = ChordItems_GetFirstItemPtr_Channel(ch, c[r0].ChordItems);
                // Two chords filling one quarter may be long-short or short-long, and the count
                // can't tell which. The tuplet type of the first record decides, while for larger
                // counts the count is enough.
                const int PairKind = First ? TupletType_GetKind(First->NoteTupletType) : 0;
                Tuplet = FindTuplet(
                    r0, s, 1.0f, 1.0f,
                    [PairKind](int k) {
                        switch (k)
                        {
                        case 2: return PairKind == 4 || PairKind == 5 ? PairKind : 0;
                        case 3: return 1;
                        case 5: return 6;
                        case 6: return 7;
                        case 7: return 8;
                        case 9: return 9;
                        default: return 0;
                        }
                    },
                    To);
            }
            // Stops at the first chord that ends on a whole quarter, match or not. Durations 1.5
            // and 0.5 first meet the grid after 2 quarters and form a figure; 1 and 1 meet it
            // after the first chord, so no note crosses the beat and the normal path serves.
            if (!Tuplet && OnGrid(s, 1.0f, 0.05f))
                for (int i = r0 + 1; i < n; ++i)
                {
                    const float End = c[i].GetEnd_WithinMeasure();
                    if (!OnGrid(End, 1.0f, 0.05f))
                        continue;
                    if (std::fabs(End - s - 2.0f) < 0.05f && IsFigure(c, r0, i))
                    {
                        bFigure = true;
                        To = i;
                    }
                    break;
                }
        }
        if (Tuplet)
        {
            // The pointers reach into the measure's own chord array, which stays unchanged during
            // this call.
            QVector<const TrecSimpleMeasureInfo_ChordItem*> Chords;
            for (int i = r0; i <= To; ++i)
                Chords.append(&c[i]);
            r.AddItem(TupletGroup(*this, ch, Chords, Tuplet));
        }
        else
            for (int i = r0; i <= To; ++i)
                r.AddItem(GetSimpleNoteGroupFromMeasureInfoChordItem_Channel(
                    ch, &c[i], r.Meter, bFigure ? c[i].Duration_WithinMeasure : 0.0f));
        // To is never below r0, so each pass consumes at least one chord.
        r0 = To + 1;
    }
    return r;
}

TrecSimpleNoteGroup TSimpleMidiEventBuffer::GetSimpleNoteGroupFromMeasureInfoChordItem_Channel(
    int ch, const TrecSimpleMeasureInfo_ChordItem* APMeasureNotes, const TrecZvk4Meter& AMeter,
    float AForceDuration) const
{
    TrecSimpleNoteGroup g;
    if (!APMeasureNotes)
        return g;
    // The amount only acts as a switch: any positive value asks for one undivided note, whose
    // length is read from the chord item itself.
    if (AForceDuration > 0.0f)
    {
        g.AddItem(GetSimpleNoteFromMeasureInfoChordItem_Channel(ch, APMeasureNotes));
        return g;
    }
    const TSimpleMidiChordItems& Items = APMeasureNotes->ChordItems;
    const float s = RoundTo16th(APMeasureNotes->AtTime_Start_WithinMeasure);
    const float d = RoundTo16th(APMeasureNotes->Duration_WithinMeasure);
    const float e = s + d;
    const float Beat = AMeter.GetDurationForDVGroup();
    float sb = 0.0f;
    float eb = 0.0f;
    float Head = 0.0f;
    float Tail = 0.0f;
    // The chord is divided into a head up to the next beat, whole beats, and a tail after the last
    // beat. With Beat = 1, a start of 0.5 and a length of 2, sb is 1 and eb is 2, giving 0.5 + 1 +
    // 0.5.
    if (!RoundToMultiple_WithinTolerance(s, Beat, 0.05f, sb))
    {
        sb = NextMultipleAbove(Beat, s);
        Head = sb - s;
    }
    if (!RoundToMultiple_WithinTolerance(e, Beat, 0.05f, eb))
    {
        eb = FloorToMultiple(Beat, e);
        Tail = e - eb;
    }
    const bool bRest = ChordItems_IsRest_Channel(ch, Items);
    QVector<float> Lengths;
    // A negative difference means the chord lies inside one beat: from 0.25 to 0.75, sb is 1 and
    // eb is 0. Head and tail would then overlap, so the duration is split as a whole.
    if (eb - sb >= 0.0f)
    {
        Lengths = SplitDurationToStandardDurations(Beat, Head);
        // Only sounding chords under FenMu up to 4 are split with 8.0 in place of the beat; rests
        // keep to the beat.
        Lengths += SplitDurationToStandardDurations(bRest || AMeter.FenMu > 4 ? Beat : 8.0f, eb - sb);
        Lengths += SplitDurationToStandardDurations(Beat, Tail);
    }
    else
        Lengths = SplitDurationToStandardDurations(Beat, d);

    const QVector<const TrecSimpleMidiEvent*> Records = ChordRecords(*this, ch, Items);
    const int Transpose = ChordItems_GetTranspose_Channel(ch, Items);
    for (int i = 0; i < Lengths.size(); ++i)
    {
        TZvk4Duration Value = sdNone;
        Duration_FromDV_Floor(Value, Lengths[i], 0.05f);
        TrecSimpleNote n;
        n.InitializeToChord2(Records, Value, Transpose);
        if (!bRest)
        {
            // The pieces are tied to each other, and the outer ends are tied only where the chord
            // was cut at a bar line. Three pieces of an uncut chord get right, both, and left.
            // Rests get no ties here.
            n.bWithLeftTieArc = APMeasureNotes->bTieFromPrevMeasure || i > 0;
            n.bWithRightTieArc = APMeasureNotes->bTieToNextMeasure || i < Lengths.size() - 1;
        }
        g.AddItem(n);
    }
    return g;
}

// Writes the whole chord as one value, however it lies on the beats. This is the path for the
// notes of a figure.
TrecSimpleNote TSimpleMidiEventBuffer::GetSimpleNoteFromMeasureInfoChordItem_Channel(
    int ch, const TrecSimpleMeasureInfo_ChordItem* APMeasureNotes) const
{
    TrecSimpleNote n;
    n.Initialize();
    if (!APMeasureNotes)
        return n;
    TZvk4Duration Value = sdNone;
    Duration_FromDV_Floor(Value, APMeasureNotes->Duration_WithinMeasure, 0.05f);
    // The value found is simplified here, unlike in the splitting path, because no further piece
    // follows to make up a small remainder.
    n.InitializeToChord2(ChordRecords(*this, ch, APMeasureNotes->ChordItems), SimplifiedDuration(Value),
                         ChordItems_GetTranspose_Channel(ch, APMeasureNotes->ChordItems));
    n.bWithLeftTieArc = APMeasureNotes->bTieFromPrevMeasure;
    n.bWithRightTieArc = APMeasureNotes->bTieToNextMeasure;
    return n;
}

// This method and the eight after it each fix one kind of cTupletForms. The chords must be given
// in playing order, as the first one takes the first written value, and a wrong count gives an
// empty group.
TrecSimpleNoteGroup TSimpleMidiEventBuffer::GetSimpleNoteGroupFor3Tuplet_Channel_3_4th(
    int ch, const QVector<const TrecSimpleMeasureInfo_ChordItem*>& Chords) const
{
    return TupletGroup(*this, ch, Chords, 1);
}

TrecSimpleNoteGroup TSimpleMidiEventBuffer::GetSimpleNoteGroupFor3Tuplet_Channel_3_8th(
    int ch, const QVector<const TrecSimpleMeasureInfo_ChordItem*>& Chords) const
{
    return TupletGroup(*this, ch, Chords, 2);
}

TrecSimpleNoteGroup TSimpleMidiEventBuffer::GetSimpleNoteGroupFor3Tuplet_Channel_3_2th(
    int ch, const QVector<const TrecSimpleMeasureInfo_ChordItem*>& Chords) const
{
    return TupletGroup(*this, ch, Chords, 3);
}

// Two chords sharing one quarter, the first written as a quarter and the second as an eighth.
TrecSimpleNoteGroup TSimpleMidiEventBuffer::GetSimpleNoteGroupFor3Tuplet_Channel_3_4th_2(
    int ch, const QVector<const TrecSimpleMeasureInfo_ChordItem*>& Chords) const
{
    return TupletGroup(*this, ch, Chords, 4);
}

// The mirror of kind 4: the eighth comes first, then the quarter.
TrecSimpleNoteGroup TSimpleMidiEventBuffer::GetSimpleNoteGroupFor3Tuplet_Channel_3_4th_3(
    int ch, const QVector<const TrecSimpleMeasureInfo_ChordItem*>& Chords) const
{
    return TupletGroup(*this, ch, Chords, 5);
}

TrecSimpleNoteGroup TSimpleMidiEventBuffer::GetSimpleNoteGroupFor3Tuplet_Channel_5_4th(
    int ch, const QVector<const TrecSimpleMeasureInfo_ChordItem*>& Chords) const
{
    return TupletGroup(*this, ch, Chords, 6);
}

TrecSimpleNoteGroup TSimpleMidiEventBuffer::GetSimpleNoteGroupFor3Tuplet_Channel_6_4th(
    int ch, const QVector<const TrecSimpleMeasureInfo_ChordItem*>& Chords) const
{
    return TupletGroup(*this, ch, Chords, 7);
}

TrecSimpleNoteGroup TSimpleMidiEventBuffer::GetSimpleNoteGroupFor3Tuplet_Channel_7_4th(
    int ch, const QVector<const TrecSimpleMeasureInfo_ChordItem*>& Chords) const
{
    return TupletGroup(*this, ch, Chords, 8);
}

// Written in 32nds, where the groups of five, six and seven use sixteenths.
TrecSimpleNoteGroup TSimpleMidiEventBuffer::GetSimpleNoteGroupFor3Tuplet_Channel_9_4th(
    int ch, const QVector<const TrecSimpleMeasureInfo_ChordItem*>& Chords) const
{
    return TupletGroup(*this, ch, Chords, 9);
}

// Not const, because it uses the Notes of each measure as working space. Afterwards they hold the
// chords of the last channel converted.
TrecSimpleNoteBuffer TSimpleMidiEventBuffer::GetSimpleNoteBuffer(const TrecOptionsForGetABCTextFromMidiFile& Options)
{
    TrecSimpleNoteBuffer r;
    r.Clear_AllChannel();
    TrecSimpleBufferMetaEventTable& Meta = r.BufferMetaEventTable;
    const int MeasureCount = MeasureInfoTable.GetItemsCount();
    for (int m = 0; m < MeasureCount; ++m)
    {
        TrecZvk4Meter Meter;
        // Meter entries are placed by measure index, while the key and tempo entries below are
        // placed by time in quarters.
        if (MeasureInfoTable.WithMeterChange(m, Meter))
            Meta.AddItem_Meter(m, Meter);
    }
    for (const TrecSimpleMidiEvent& e : MetaChanngeEventTable.Key)
        Meta.AddItem_Key(e.AtTime_4th, KeySignatureToSemitone(e.aKey));
    for (const TrecSimpleMidiEvent& e : MetaChanngeEventTable.Tempo)
        Meta.AddItem_Tempo(e.AtTime_4th, e.aTempo_BPM);

    for (int ch = 0; ch < 16 && !Failed(); ++ch)
    {
        // An empty channel selection means that no channel is left out.
        if (Options.chs.any() && !Options.chs.test(size_t(ch)))
            continue;
        // Done before the test for normal notes, so a selected channel without any is still
        // cleared.
        r.Clear_Channel(ch);
        if (NoNormalNoteItem_Channel(ch))
            continue;
        const TChannelTimes Times(*this, ch);
        for (int m = 0; m < MeasureCount && !Failed(); ++m)
        {
            // Has to come before the grouping call, which reads these chords back from the table.
            MeasureInfoTable.Items[m].Notes = MeasureChords(*this, Times, m);
            TrecSimpleNoteGroup_FullMeasure Measure = GetFullMeasureSimpleNoteGroup_Measure_Channel(ch, m);
            // The rewrite for the automatic and all-flat modes must come before ProcessAccidental,
            // which then works on the rewritten notes. The sharps-only mode skips both steps.
            if (Options.AccidentalMode == ammiAuto || Options.AccidentalMode == ammiAllFlat)
                Measure.RewriteAccidental(Options.AccidentalMode);
            if (Options.AccidentalMode != ammiOnlySharp)
                Measure.ProcessAccidental();
            r.AddItem_Channel(ch, Measure);
        }
    }
    return r;
}
