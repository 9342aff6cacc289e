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

} // namespace

void TZvk4SimpleBuffer::UpdateMidiNotes_AllSong()
{
    for (int s = 0; s < SectionInfo_GetCount(); ++s)
        UpdateMidiNotes_ForAnySong(s);
    UpdateMidiNotes_ModifiedByAccidental();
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

namespace {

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

} // namespace

void TZvk4SimpleBuffer::UpdateMidiNotes_ForSinglePartSong(int ASongIndex)
{
    const TQXRange Range = SectionInfo_Get_BasicIndexRange(ASongIndex);
    if (ASongIndex < 0 || ASongIndex >= EventArray_MeterAndKeyAndTempoChange.size() || !Basic_CheckIndex(Range))
        return;
    const QList<TKeySpan> Spans = AppliedKeySpans(EventArray_MeterAndKeyAndTempoChange[ASongIndex],
                                                  [](const TrecMeterAndKeyAndTempoChangeEventItem& e) { return float(e.Pos); });
    if (Spans.isEmpty())
        return;
    // Each span lasts up to the next applied one: the next item with another key.
    int k = 0;
    for (int i = int(Spans[0].From); i <= Range.GetEndIndex(); ++i)
    {
        while (k + 1 < Spans.size() && float(i) >= Spans[k + 1].From)
            ++k;
        if (const TrecZvk4SymbolNote* Rec = Basic_GetNoteRec(i))
            SetMidiNotes(*BasicBuffer[std::size_t(i)], *Rec, Spans[k].Offset);
    }
}

void TZvk4SimpleBuffer::UpdateMidiNotes_ForMultiPartSong(int ASongIndex)
{
    const TQXRange Range = SectionInfo_Get_BasicIndexRange(ASongIndex);
    if (ASongIndex < 0 || ASongIndex >= EventArray_MeterAndKeyAndTempoChange.size() || !Basic_CheckIndex(Range))
        return;
    // A change counts from a little before its DV position, so that notes of every part at
    // that position take it.
    constexpr float cDVTolerance = 0.02f;
    const QList<TKeySpan> Spans = AppliedKeySpans(
        EventArray_MeterAndKeyAndTempoChange[ASongIndex], [this](const TrecMeterAndKeyAndTempoChangeEventItem& e) {
            return Basic_GetDVPosWithinSong(e.Pos) - cDVTolerance;
        });
    if (Spans.isEmpty())
        return;
    for (int i = Range.StartIndex; i <= Range.GetEndIndex(); ++i)
    {
        const TrecZvk4SymbolNote* Rec = Basic_GetNoteRec(i);
        if (!Rec)
            continue;
        const float Pos = BasicBuffer[std::size_t(i)]->CalcInfo.DV.DVPosWithinSong;
        const auto It = std::lower_bound(Spans.begin(), Spans.end(), Pos,
                                         [](const TKeySpan& s, float v) { return s.From < v; });
        if (It != Spans.begin())
            SetMidiNotes(*BasicBuffer[std::size_t(i)], *Rec, std::prev(It)->Offset);
    }
}

void TZvk4SimpleBuffer::UpdateMidiNotes_ModifiedByAccidental()
{
    QList<TrecZvk4Pitch> Remembered;
    // The last remembered pitch whose natural form equals the natural pitch; -1 when none.
    const auto FindNatural = [&Remembered](const TrecZvk4Pitch& ANatural) {
        for (int k = int(Remembered.size()) - 1; k >= 0; --k)
            if (Remembered[k].RemoveAccidental() == ANatural)
                return k;
        return -1;
    };
    for (const TrecZvk4MeasureInfoItem& Measure : MeasureInfoArray)
    {
        const TQXRange r = Measure.BasicIndexRange;
        if (!Basic_CheckIndex(r))
            continue;
        Remembered.clear();
        for (int i = r.StartIndex; i <= r.GetEndIndex(); ++i)
        {
            const TrecZvk4SymbolNote* Rec = Basic_GetNoteRec(i);
            if (!Rec || !Rec->Is1To7())
                continue;
            TrecZvk4SymbolCalcInfo& Info = BasicBuffer[std::size_t(i)]->CalcInfo;
            Info.AccidentalOffset = 0;
            const TZvk4Pitches Pitches = Rec->GetPitches();
            for (int p = 0; p < Pitches.size(); ++p)
            {
                const TrecZvk4Pitch& Pitch = Pitches[p];
                if (!Pitch.Is1to7())
                    continue;
                if (Pitch.Accidental == ssNone)
                {
                    const int k = FindNatural(Pitch);
                    if (k < 0)
                        continue;
                    const int Offset = Remembered[k].Accidental == ssSharp ? 1 : -1;
                    if (p < Info.MidiNotes.size())
                        Info.MidiNotes[p] = std::uint8_t(std::clamp(int(Info.MidiNotes[p]) + Offset, 1, 126));
                    Info.AccidentalOffset = Offset;
                }
                else if (Pitch.Accidental == ssSharp || Pitch.Accidental == ssFlat)
                {
                    const int k = FindNatural(Pitch.RemoveAccidental());
                    if (k >= 0)
                        Remembered[k] = Pitch;
                    else
                        Remembered.append(Pitch);
                }
                else
                {
                    const int k = FindNatural(Pitch.RemoveAccidental());
                    if (k >= 0)
                        Remembered.removeAt(k);
                }
            }
        }
    }
}
