#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "symbols/TrecZvk4SymbolNote.h"
#include "symbols/ZvkPitches.h"

#include <algorithm>

namespace {

// One applied key: from where (basic index or DV position) and its semitone offset.
struct TKeySpan
{
    float From = 0.0f;
    int Offset = 0;
};

// The keys applied in the song, one span per change that is applied, From taken by AFrom
// from the event. With bLimitTransposeRange a change more than 6 semitones away from the
// offset before it moves an octave towards it.
template <class TFrom>
QList<TKeySpan> AppliedKeySpans(const QList<TrecMeterAndKeyAndTempoChangeEventItem>& AEvents, TFrom AFrom)
{
    const bool bLimit = ApplicationOptions_Current().Play.bLimitTransposeRange;
    QList<TKeySpan> Spans;
    const TrecZvk4KeySignature* Last = nullptr;
    int LastOffset = 0;
    for (const TrecMeterAndKeyAndTempoChangeEventItem& e : AEvents)
    {
        if (!e.Value.KeyIsValid() || (Last && e.Value.Key.SameWith(*Last)))
            continue;
        int Offset = e.Value.Key.ToKey12();
        if (bLimit && Last)
        {
            if (Offset - LastOffset > 6)
                Offset -= 12;
            else if (Offset - LastOffset < -6)
                Offset += 12;
        }
        Spans.append({AFrom(e), Offset});
        Last = &e.Value.Key;
        LastOffset = Offset;
    }
    return Spans;
}

void SetMidiNotes(TZvk4Symbol& ANote, const TrecZvk4SymbolNote& ARec, int AOffset)
{
    ANote.CalcInfo.MidiNotes = Pitches_GetMidiNotes(ARec.GetPitches(), AOffset);
    ANote.CalcInfo.Key = AOffset;
}

// Sharps and flats carried to the later unmarked notes of their measure.
class TAccidentalCarry
{
public:
    void Reset() { Remembered.clear(); }

    // Sets the note's AccidentalOffset and moves its MIDI numbers by what is carried to it.
    void Apply(const TrecZvk4SymbolNote& ARec, TrecZvk4SymbolCalcInfo& AInfo)
    {
        if (!ARec.Is1To7())
            return;
        AInfo.AccidentalOffset = 0;
        // Nothing to carry and nothing to remember.
        if (Remembered.isEmpty() && !ARec.WithAccidental())
            return;
        const TZvk4Pitches Pitches = ARec.GetPitches();
        for (int p = 0; p < Pitches.size(); ++p)
        {
            const TrecZvk4Pitch& Pitch = Pitches[p];
            if (!Pitch.Is1to7())
                continue;
            const int k = FindNatural(Pitch.RemoveAccidental());
            if (Pitch.Accidental == ssNone)
            {
                if (k < 0)
                    continue;
                const int Offset = Remembered[k].Accidental == ssSharp ? 1 : -1;
                if (p < AInfo.MidiNotes.size())
                    AInfo.MidiNotes[p] = std::uint8_t(std::clamp(int(AInfo.MidiNotes[p]) + Offset, 1, 126));
                AInfo.AccidentalOffset = Offset;
            }
            else if (Pitch.Accidental == ssSharp || Pitch.Accidental == ssFlat)
            {
                if (k >= 0)
                    Remembered[k] = Pitch;
                else
                    Remembered.append(Pitch);
            }
            else if (k >= 0)
                Remembered.removeAt(k);
        }
    }

private:
    // The last remembered pitch whose natural form is ANatural; -1 when none.
    int FindNatural(const TrecZvk4Pitch& ANatural) const
    {
        for (int k = int(Remembered.size()) - 1; k >= 0; --k)
            if (Remembered[k].RemoveAccidental() == ANatural)
                return k;
        return -1;
    }

    QList<TrecZvk4Pitch> Remembered;
};

// The notes' MIDI numbers of one song in basic order; with ACarry the accidentals carried in
// each measure too.
void SweepSong(TZvk4SimpleBuffer& M, int ASongIndex, bool bSinglePart, TAccidentalCarry* Carry)
{
    const TQXRange Range = M.SectionInfo_Get_BasicIndexRange(ASongIndex);
    if (ASongIndex < 0 || ASongIndex >= M.EventArray_MeterAndKeyAndTempoChange.size() || !M.Basic_CheckIndex(Range))
        return;
    // In a single-part song a key holds from its event's note up to the next applied change.
    // In a multi-part song it holds from a little before the event's DV position, so that the
    // notes of every part at that position take it.
    constexpr float cDVTolerance = 0.02f;
    const QList<TKeySpan> Spans = AppliedKeySpans(
        M.EventArray_MeterAndKeyAndTempoChange[ASongIndex],
        [&M, bSinglePart](const TrecMeterAndKeyAndTempoChangeEventItem& e) {
            return bSinglePart ? float(e.Pos) : M.Basic_GetDVPosWithinSong(e.Pos) - cDVTolerance;
        });
    if (Spans.isEmpty())
        return;
    TQXRange Measure = TQXRange::Invalid();
    int k = 0;
    for (int i = Range.StartIndex; i <= Range.GetEndIndex(); ++i)
    {
        const TrecZvk4SymbolNote* Rec = M.Basic_GetNoteRec(i);
        if (!Rec)
            continue;
        TZvk4Symbol& Note = *M.BasicBuffer[std::size_t(i)];
        if (bSinglePart)
        {
            if (float(i) < Spans[0].From)
                continue;
            while (k + 1 < Spans.size() && float(i) >= Spans[k + 1].From)
                ++k;
        }
        else
        {
            const float Pos = Note.CalcInfo.DV.DVPosWithinSong;
            const auto It = std::lower_bound(Spans.begin(), Spans.end(), Pos,
                                             [](const TKeySpan& s, float v) { return s.From < v; });
            if (It == Spans.begin())
                continue;
            k = int(std::prev(It) - Spans.begin());
        }
        SetMidiNotes(Note, *Rec, Spans[k].Offset);
        if (!Carry)
            continue;
        if (!Measure.Include(i))
        {
            const int m = M.GetMeasureIndexFromBasicIndex(i);
            Measure = m >= 0 ? M.MeasureInfoArray[m].BasicIndexRange : TQXRange::Invalid();
            Carry->Reset();
        }
        Carry->Apply(*Rec, Note.CalcInfo);
    }
}

} // namespace

void TZvk4SimpleBuffer::UpdateMidiNotes_AllSong()
{
    // One sweep per song does both steps: the carry of accidentals measure by measure
    // follows the notes in the same order.
    TAccidentalCarry Carry;
    for (int s = 0; s < SectionInfo_GetCount(); ++s)
        if (!Song_IsEmpty(s))
            SweepSong(*this, s, SectionInfo_SongIsSinglePart(s), &Carry);
}

void TZvk4SimpleBuffer::UpdateMidiNotes_ForAnySong(int ASongIndex)
{
    if (Song_IsEmpty(ASongIndex))
        return;
    if (SectionInfo_SongIsSinglePart(ASongIndex))
        UpdateMidiNotes_ForSinglePartSong(ASongIndex);
    else
        UpdateMidiNotes_ForMultiPartSong(ASongIndex);
}

void TZvk4SimpleBuffer::UpdateMidiNotes_ForSinglePartSong(int ASongIndex)
{
    SweepSong(*this, ASongIndex, true, nullptr);
}

void TZvk4SimpleBuffer::UpdateMidiNotes_ForMultiPartSong(int ASongIndex)
{
    SweepSong(*this, ASongIndex, false, nullptr);
}

void TZvk4SimpleBuffer::UpdateMidiNotes_ModifiedByAccidental()
{
    TAccidentalCarry Carry;
    for (const TrecZvk4MeasureInfoItem& Measure : MeasureInfoArray)
    {
        const TQXRange r = Measure.BasicIndexRange;
        if (!Basic_CheckIndex(r))
            continue;
        Carry.Reset();
        for (int i = r.StartIndex; i <= r.GetEndIndex(); ++i)
            if (const TrecZvk4SymbolNote* Rec = Basic_GetNoteRec(i))
                Carry.Apply(*Rec, BasicBuffer[std::size_t(i)]->CalcInfo);
    }
}
