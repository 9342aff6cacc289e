// The parsed voice of a temporary voice: what it plays.
#include "model/TrecZvk4AttachBranchData.h"

#include "symbols/TZvk4SymbolNote.h"
#include "symbols/ZvkPitches.h"
#include "symbols/ZvkSymbolNote.h"

#include <algorithm>

namespace {

// The accidental a note's digit carries to the later notes of its measure.
struct TAccidentalCarry
{
    int Measure = -1;
    TZvk4Digit Digit = Digit0;
    int Offset = 0; // +1 sharp, -1 flat, 0 none

    void Reset(int AMeasure)
    {
        Measure = AMeasure;
        Offset = 0;
    }
};

QByteArray ToBytes(const TZvk4MidiNotes& ANotes)
{
    QByteArray Result;
    Result.reserve(ANotes.size());
    for (TZvk4MidiNote n : ANotes)
        Result.append(char(n));
    return Result;
}

} // namespace

QList<TrecZvk5AttachBranchPlayInfoItem> TrecZvk4AttachBranchData::GetPlayInfo() const
{
    QList<TrecZvk5AttachBranchPlayInfoItem> Result;
    const bool bAllDrum = PlayMode == abpmPlayAsDrum;
    TAccidentalCarry Carry;
    float Clock = 0.0f;
    auto Add = [&](float ADuration, bool bRest, bool bDrum, const QByteArray& AMidiNotes) {
        TrecZvk5AttachBranchPlayInfoItem Item;
        Item.AtTime = Clock;
        Item.Duration = ADuration;
        Item.bRest = bRest;
        Item.bDrum = bDrum || bAllDrum;
        Item.MidiNotes = AMidiNotes;
        Item.PlayMode = PlayMode;
        Result.append(Item);
        Clock += ADuration;
    };

    int i = 0;
    while (i < Basic_GetCount())
    {
        const auto* Note = dynamic_cast<const TZvk4SymbolNote*>(Basic_GetSymbol(i));
        if (!Note)
        {
            ++i;
            continue;
        }
        // The carry of an accidental ends with its measure.
        const int m = GetMeasureIndexFromBasicIndex(i);
        if (m != Carry.Measure)
            Carry.Reset(m);
        const TrecZvk4Pitch Main = Note->GetMainNotePitch();
        int Offset = 0;
        if (Main.Is1to7())
        {
            if (Main.Accidental == ssSharp || Main.Accidental == ssFlat)
            {
                Carry.Digit = Main.Digit;
                Carry.Offset = Main.Accidental == ssSharp ? 1 : -1;
            }
            else if (Main.Accidental == ssNatural)
                Carry.Offset = 0;
            else if (Carry.Offset != 0 && Main.Digit == Carry.Digit)
                Offset = Carry.Offset;
        }

        int EndNote = i;
        const float Duration = GetNoteDurationWithTie(i, EndNote);
        const bool bDrum = Note->IsDrum();
        const TZvk4Pitches Graces = Note->GetGracePitches();
        const int n = int(Graces.size());
        // Graces take a quarter of a beat each, or share the note with it when they would take
        // all of it, so that the note keeps a length and the clock never goes back.
        float Grace = 0.25f;
        if (n > 0 && Grace * float(n) >= Duration)
            Grace = Duration / float(n + 1);
        for (const TrecZvk4Pitch& g : Graces)
            Add(Grace, false, bDrum, ToBytes(Pitches_GetMidiNotes({g}, 0)));

        bool bChannelIsDrum = false;
        TZvk4MidiNotes Midi = NoteRec_GetMidiNotes(Note->SymbolRec, 0, bChannelIsDrum);
        if (Offset != 0 && !Midi.isEmpty())
            Midi[0] = TZvk4MidiNote(std::clamp(int(Midi[0]) + Offset, 0, 127));
        Add(Duration - Grace * float(n), Note->IsRest(), bDrum, ToBytes(Midi));
        i = std::max(EndNote, i) + 1;
    }
    return Result;
}
