/*
 * Adds to the melody engine what a score carries beside its plain notes: the voice, volume,
 * transpose, effect, expression and controller marks of one note, and the branch voices attached
 * to a measure. A branch voice first turns its play mode into a channel and velocity, then its
 * items become notes offset from the measure's time. Both feeders do nothing without gZvk4Melody
 * and filter by pass index, so a repeated measure can sound different each time. The programs last
 * set by marks stay in MelodyVoiceWhenMakeBuffer and AccompVoiceWhenMakeBuffer, and
 * MelodyDiffInfoItem holds the span of the latest branch that replaces the melody.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecChorusModeParams.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk5ChannelValues.h"
#include "foundation/TrecZvk5MakeBufferOptions.h"
#include "model/TrecChorusModeInfoItems.h"
#include "model/TrecComplexPlayInfoItem.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"
#include "symbols/TrecZvk4SymbolNote.h"
#include "symbols/TrecZvk5AttachBranchPlayInfoItem.h"

#include <algorithm>

namespace
{

// MIDI programs run from 0 to 127; -1 or any other value outside that range means the mark sets no
// program.
bool IsProgram(int AVoice)
{
    return AVoice >= 0 && AVoice <= 127;
}

// A voice change of one channel.
TrecZvk5Voice OneChannelVoice(int AChannel, int AVoice)
{
    TrecZvk5Voice v;
    // Starting from an invalid voice leaves AChannel as the only channel this change gives a
    // program to.
    v.SetToInvalid();
    v.Programs[std::size_t(AChannel)] = AVoice;
    return v;
}

} // namespace

// The channel and velocity are filled in even when the voice must stay silent, so callers have to
// test bOK before using them. bOK needs both a channel in 0..15 and a pass index that recPassIndex
// includes.
void TZvk4SimpleBuffer::TZvkAttachBranchPlayInfoItem::CheckPassIndexAndGetChannel(int APassIndex, int APartChannel,
                                                                                  int& AVelocity, int& AChannel,
                                                                                  bool& bOK) const
{
    const TrecZvk5MakeBufferOptions& Options = ApplicationOptions_Current().MakeBufferOptions;
    AChannel = -1;
    AVelocity = Options.VelocityForAccomp;
    switch (PlayMode)
    {
    // Automatic mode sounds only with bIsAuto set, and keeps the accompaniment velocity even when
    // it lands on the part's own channel.
    case abpmAuto:
        if (bIsAuto)
            AChannel = bIsAccomp ? 8 : APartChannel;
        break;
    case abpmNoPlay:
        break;
    case abpmPlayAsAccomp:
        AChannel = 8;
        break;
    case abpmPlayAsPart:
        AChannel = APartChannel;
        AVelocity = Options.VelocityForMelody;
        break;
    // Only a part on channel 0 can replace the melody. For any other part the channel stays -1 and
    // bOK comes out false.
    case abpmPlayAsMelodyDiff:
        if (APartChannel == 0)
            AChannel = 0;
        AVelocity = Options.VelocityForMelody;
        break;
    case abpmPlayAsDrum:
        AChannel = 9;
        AVelocity = Options.VelocityForDrum;
        break;
    default:
        // The remaining modes are consecutive values, one per channel: abpmPlayAsCh1 gives 0 and
        // the value three above it gives 3.
        AChannel = int(PlayMode) - int(abpmPlayAsCh1);
        AVelocity = Options.VelocityForMelody;
        break;
    }
    // Catches both a mode value beyond the sixteen channels and a part channel that was out of
    // range on entry.
    if (AChannel < 0 || AChannel > 15)
        AChannel = -1;
    bOK = AChannel >= 0 && recPassIndex.Include(APassIndex);
}

void TZvk4SimpleBuffer::_Melody_MakeBuffer_PlayMarksOfNote(int ANote, int APassIndex, bool bIsAccomp, float AtTime)
{
    if (!gZvk4Melody)
        return;
    for (const TrecComplexPlayInfoItem& Item : Basic_GetComplexPlayArray(ANote, false, cptVoiceVolumeTranspose))
    {
        if (!Item.Value.IsValidAndIsVoiceVolumeTranspose() || !Item.Value.CheckPassIndex(APassIndex))
            continue;
        const TrecComplexVoiceVolumeTranspose& Mark = Item.Value.VoiceVolumeTranspose;
        if (Mark.Voice.IsValid())
        {
            const int Melody = Mark.Voice.Melody_GetFirstPartVoice();
            if (IsProgram(Melody))
            {
                // Remembered in either case, although the engine gets this program only when
                // bIsAccomp is false.
                MelodyVoiceWhenMakeBuffer = Melody;
                if (!bIsAccomp)
                    gZvk4Melody->AddVoice(AtTime, OneChannelVoice(0, Melody));
            }
            const int Accomp = Mark.Voice.Accomp_GetPartVoice();
            if (IsProgram(Accomp))
            {
                AccompVoiceWhenMakeBuffer = Accomp;
                // With bIsAccomp set, channel 0 takes the accompaniment program too, in place of
                // the melody program withheld above.
                if (bIsAccomp)
                    gZvk4Melody->AddVoice(AtTime, OneChannelVoice(0, Accomp));
                gZvk4Melody->AddVoice(AtTime, OneChannelVoice(8, Accomp));
            }
            // Channels 0 and 8 are already settled, so they are blanked in a copy. Sending the
            // mark unchanged could put the melody program on channel 0 while bIsAccomp is set.
            TrecZvk5Voice Others = Mark.Voice;
            Others.Programs[0] = -1;
            Others.Programs[8] = -1;
            gZvk4Melody->AddVoice(AtTime, Others);
        }
        // The remaining settings are independent of the voice and of each other; one mark may
        // carry several, all taking effect at the same AtTime.
        if (Mark.Volume.IsValid())
            gZvk4Melody->AddVolume(AtTime, Mark.Volume);
        if (Mark.Transpose.IsValid())
            gZvk4Melody->AddExtraTranspose(AtTime, Mark.Transpose);
        if (Mark.Effect.IsValid())
            gZvk4Melody->AddEffect(AtTime, Mark.Effect);
        if (Mark.Expression.IsValid())
            gZvk4Melody->AddExpression(AtTime, Mark.Expression);
        if (Mark.Controller.IsValid())
            gZvk4Melody->AddController(AtTime, Mark.Controller);
    }
}

// ANote selects both the measure and the place where the melody walk below begins, so AtTime has
// to be the time of ANote itself.
void TZvk4SimpleBuffer::_Melody_MakeBuffer_AttachBranchesOfMeasure(int ANote, int APassIndex,
                                                                   const TrecZvk5MakeBufferOptions& AOptions,
                                                                   float AtTime)
{
    if (!gZvk4Melody)
        return;
    const TrecChorusModeParams& Chorus = ChorusModeParams_Current();
    const int SoloChannel = AOptions.PartIndexOfSolo >= 0 ? GetMidiChannelFromPartIndex(AOptions.PartIndexOfSolo) : -1;
    for (const TZvkAttachBranchPlayInfoItem& Voice :
         GetAttachBranchPlayInfoItems_AttachToMeasure(Measure_IndexOf_FromBasicIndex(ANote)))
    {
        int Velocity = 0;
        int Channel = -1;
        bool bOK = false;
        Voice.CheckPassIndexAndGetChannel(APassIndex, GetMidiChannelFromPartIndex(Voice.PartIndex), Velocity, Channel,
                                          bOK);
        // With a solo part chosen, the resolved channel decides, not the part: a branch played as
        // drum on channel 9 drops out unless the solo part is on 9 as well.
        if (!bOK || (AOptions.PartIndexOfSolo >= 0 && Channel != SoloChannel))
            continue;
        int ChorusVelocity = Velocity;
        int ChorusTranspose = 0;
        if (Chorus.bEnable)
        {
            // The part name comes from the note the branch is attached to, not from ANote. Alpha
            // is only received because the call returns it.
            int Alpha = 0;
            Chorus.Get_Vel_Transpose_Alpha_FromPartName(
                ChorusModeInfoItems_Current().GetPartNameFromNote(Attach_GetBasicIndex(Voice.AttachIndex)),
                ChorusVelocity, Alpha, ChorusTranspose);
        }
        // The offset counts eighths while times are in quarter notes, so an offset of 3 starts the
        // branch 1.5 after AtTime.
        const float Start = AtTime + Voice.InitBeatPos_8thCount * 0.5f;
        if (Voice.PlayModeIsMelodyDiff())
            MelodyDiffInfoItem.Initialize2(Voice.TotalDuration, Start);
        for (const TrecZvk5AttachBranchPlayInfoItem& Item : AttachBranch_GetPlayInfo(Voice.AttachIndex))
        {
            if (Item.bRest)
                continue;
            QVector<std::uint8_t> Notes;
            // Each char is one note number, so three chars form a three-note chord.
            for (char c : Item.MidiNotes)
                Notes.append(std::uint8_t(c));
            const float At = Start + Item.AtTime;
            // Drum items bypass the chorus transposition, because on channel 9 the note number
            // selects an instrument rather than a pitch.
            if (Item.bDrum)
                gZvk4Melody->AddNotes(At, Item.Duration, 9, Notes, Velocity, -2);
            else if (Chorus.bEnable)
            {
                // A note that would fall below 0 keeps its number and one above 127 is cut to 127:
                // with -12, 60 becomes 48 but 5 stays 5; with +12, 120 becomes 127.
                for (std::uint8_t& n : Notes)
                    if (int(n) + ChorusTranspose >= 0)
                        n = std::uint8_t(std::min(int(n) + ChorusTranspose, 127));
                gZvk4Melody->AddNotes(At, Item.Duration, Channel, Notes, ChorusVelocity, -2);
            }
            else
                gZvk4Melody->AddNotes(At, Item.Duration, Channel, Notes, Velocity, -2);
        }
        if (!Voice.PlayModeIsMelodyDiff() || !MelodyDiffInfoItem.IsValid())
            continue;

        // The melody notes the voice replaces keep their place for the playing indicator.
        const TQXRange Line = Line_GetBasicIndexRange_NoReturn(Basic_GetLineIndex(ANote));
        // Follows the melody from ANote to the end of its line; entries without a note record are
        // skipped and take no time.
        float t = AtTime;
        for (int i = ANote; i <= Line.GetEndIndex(); ++i)
        {
            const TrecZvk4SymbolNote* Rec = Basic_GetNoteRec(i);
            if (!Rec)
                continue;
            const float DV = Basic_GetDV(i);
            if (MelodyDiffInfoItem.BeforeAtTime(t))
                break;
            // A note with lines after it becomes one rest per beat, each tested on its own, since
            // the branch may cover only some of them. Two lines give rests at t, t + 1 and t + 2.
            // The playing id carries the beat above the low 16 bits: beat 2 of note 10 is 131082.
            const int Dashes = Rec->MainNote.GetRightLineCount();
            if (Dashes == 0)
            {
                if (MelodyDiffInfoItem.IncludeAtTime(t))
                    gZvk4Melody->AddRest_PartIndex(0, t, DV, i);
            }
            else
                for (int k = 0; k <= Dashes; ++k)
                    if (MelodyDiffInfoItem.IncludeAtTime(t + float(k)))
                        gZvk4Melody->AddRest_PartIndex(0, t + float(k), 1.0f, k * 65536 + i);
            t += DV;
        }
    }
}
