/*
 * Adds the events that belong to the start of a measure to the global melody buffer: the meter,
 * the tempo changes of the whole measure, and the rhythm pattern or metronome clicks. The work is
 * done when the first note of a measure comes in; for another note nothing is added and the result
 * is false. Tempo changes further on in the measure are therefore in the buffer before the notes
 * they apply to are built. The default rhythm is kept in the melody's RealTimeParamWhenMakeBuffer,
 * so it carries over from one measure to the next.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4Meter.h"
#include "foundation/TrecZvk5MakeBufferOptions.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"
#include "symbols/TrecComplexPlay.h"
#include "symbols/TrecComplexRhythm.h"
#include "symbols/TrecComplexTempo.h"
#include "symbols/TrecZvk4MeasureInfoItem.h"
#include "symbols/ZvkABCTextElements.h"

#include <algorithm>
#include <cmath>

namespace
{

// The meter a measure is played in: the one its notes fill, or its final eighths meter when
// the notes fill as many quarters.
TrecZvk4Meter PlayedMeter(const TrecZvk4MeasureInfoItem& AMeasure)
{
    const TrecZvk4Meter& Final = AMeasure.Meter_Final;
    struct TPair
    {
        float DV;
        int FenZi;
    };
    static constexpr TPair Eighths[] = {{4.0f, 8}, {3.0f, 6}, {2.0f, 4}, {1.0f, 2}};
    // The sum alone cannot tell 3/4 from 6/8, so the final meter decides: a sum of 3.0 with a
    // final 6/8 stays 6/8. The tolerance absorbs rounding in the added lengths.
    for (const TPair& p : Eighths)
        if (std::fabs(AMeasure.DVSum - p.DV) < 0.001f && Final.Equal(p.FenZi, 8))
            return Final;
    return AMeasure.GetNewMeterFromRealDV();
}

} // namespace

bool TZvk4SimpleBuffer::_Melody_MakeBuffer_ForFirstNoteOfMeasure(int, int ANote,
                                                                 const TrecZvk5MakeBufferOptions& AOptions,
                                                                 float AtTime, bool bIsPickup)
{
    const int Measure = Measure_IndexOf_FromBasicIndex(ANote);
    if (!gZvk4Melody || !Measure_CheckIndex(Measure) || Measure_GetFirstNote(Measure) != ANote)
        return false;
    const TrecZvk4MeasureInfoItem& Item = MeasureInfoArray[Measure];
    const int Pass = GetPassIndex_MadeBuffer(ANote);

    // Meter.
    const TrecZvk4Meter Meter = PlayedMeter(Item);
    if (AOptions.bInsertMeter && !bIsPickup && Meter.IsValid())
        gZvk4Melody->AddTact(AtTime, Meter.ToTact());
    const TrecZvk4Meter& Final = Item.Meter_Final;
    float Length = Item.DVSum;
    // A pickup holds less than its meter, so the pattern gets the full measure length in quarters:
    // 6/8 gives 6 * 4 / 8 = 3.
    if (bIsPickup && Final.IsValidAndNonFreeBeat())
        Length = float(Final.FenZi) * 4.0f / float(Final.FenMu);

    // Tempo changes and tempo play marks over the rest of the measure.
    const int Last = Item.BasicIndexRange.GetEndIndex();
    float t = AtTime;
    for (int i = ANote; i <= Last; ++i)
    {
        float Tempo = 0.0f;
        if (Basic_WithTempoChange(i, Tempo))
            gZvk4Melody->AddTempo(t, Tempo);
        TrecComplexTempo Change;
        if (AOptions.bWithComplexPlay && Basic_WithComplexPlayChange_Tempo(i, Pass, Change))
        {
            QList<float> Times, Tempos;
            // A tempo play mark may hold any size of tempo; it plays at most as fast as a tempo text.
            if (Change.GetTempoArray(0.5f, Times, Tempos) && Times.size() == Tempos.size() && !Times.isEmpty())
                for (int k = 0; k < Times.size(); ++k)
                    gZvk4Melody->AddTempo(t + Times[k], std::min(Tempos[k], cABC_MaxTempo));
        }
        t += Basic_GetDV(i);
    }

    // Rhythm pattern or metronome.
    const float At = bIsPickup ? 0.0f : AtTime;
    TZvk4Melody::TrecRealTimeParamWhenMakeBuffer& State = gZvk4Melody->RealTimeParamWhenMakeBuffer;
    // With one of these two initial rhythms the score's marks decide and the metronome option is
    // not consulted. NoRhythm leaves the measure without a pattern.
    if (AOptions.bWithComplexPlay && !State.ComplexRhythm_Init.IsInvalid() &&
        (State.ComplexRhythm_Init.aType == crtInit_NoRhythm || State.ComplexRhythm_Init.aType == crtInit_DefaultRhythm))
    {
        if (State.ComplexRhythm_Init.aType == crtInit_NoRhythm)
            return true;
        TrecComplexRhythm Mark;
        TrecMidiDataBufferItems Items;
        if (Basic_WithComplexPlayChange_Rhythm_NewDefaultAndFillIn(ANote, Pass, Mark))
        {
            Items = Mark.GetMidiBufferItems(Final, Length, AOptions.VelocityForMetronome);
            // Only a new default is remembered. Any other mark sounds for this measure, and the
            // next one without a mark returns to the stored default.
            if (Mark.aType == crtNewDefaultRhythm)
                State.ComplexRhythm_CurrDefault = Mark;
        }
        else
        {
            Items = State.ComplexRhythm_CurrDefault.GetMidiBufferItems(Final, Length, AOptions.VelocityForMetronome);
            if (Basic_WithComplexPlayChange_Rhythm_InsertCrash(ANote, Pass, Mark))
                Items.InsertCrash();
        }
        // Channel 9, counted from 0, is the General MIDI percussion channel.
        gZvk4Melody->AddMidiBufferItems(At, 9, Items, -2);
        return true;
    }
    if (AOptions.Metronome.bEnable)
        gZvk4Melody->AddMidiBufferItems(
            At, 9, AOptions.Metronome.GetMidiBufferItems(Final, Length, AOptions.VelocityForMetronome), -2);
    return true;
}
