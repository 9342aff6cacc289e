/*
 * Turns a single note or a tied group into events in the global melody buffer. The two tie methods
 * look for a tie and pass the note, or the members of the group in turn, to
 * _Melody_MakeBuffer_ForNote. That method first adds the measure events and play marks for part 0,
 * then settles length, voice and tempo, and finally chooses rest, drum, grace, ornament or plain
 * output. The order matters, because the tempo is read back from the buffer that the measure
 * events have just been written to. Positions and lengths are in quarter notes, and AtTime_End
 * tells the caller where the next note may start.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecChorusModeParams.h"
#include "foundation/TrecZvk5MakeBufferOptions.h"
#include "model/TrecChorusModeInfoItems.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"
#include "playback/score/TrecNoteEventOutput.h"
#include "symbols/TrecZvk4SymbolCalcInfo.h"
#include "symbols/TrecZvk4SymbolNote.h"
#include "symbols/ZvkSymbolNote.h"

#include <algorithm>

namespace
{

// The voices in force: the options' voices with the melody and accompaniment voices the
// build has switched to.
TrecZvk5Voice VoicesInForce(const TrecZvk5MakeBufferOptions& AOptions, int AMelodyVoice, int AAccompVoice)
{
    TrecZvk5Voice v = AOptions.InitVoice;
    // A value outside the MIDI program range 0 to 127 leaves the voice from the options in place.
    if (AMelodyVoice >= 0 && AMelodyVoice <= 127)
        v.Programs[0] = AMelodyVoice;
    if (AAccompVoice >= 0 && AAccompVoice <= 127)
        v.Programs[8] = AAccompVoice;
    return v;
}

// The gap before the next note, in seconds, for a note of L seconds.
float ShortenGapSeconds(float L)
{
    // The pieces meet at their borders, so the gap grows without a jump: 0.5 s gives 0.04, 1.5 s
    // gives 0.14, and 3 s gives 1.5 * 0.12 + 0.14 = 0.32, where it stays.
    if (L < 0.5f)
        return L * 0.08f;
    if (L < 1.5f)
        return (L - 0.5f) * 0.1f + 0.04f;
    if (L < 3.0f)
        return (L - 1.5f) * 0.12f + 0.14f;
    return 0.32f;
}

// The tie's first note sounds for the whole tie; the notes after it up to ATieEnd only mark
// their places.
void PlayTiedNotes(TZvk4SimpleBuffer& AModel, int APartIndex, int ANote, int ATieEnd, float ATotal,
                   const TrecZvk5MakeBufferOptions& AOptions, float AtTime, bool bIsPickup)
{
    float End = AtTime;
    // End only satisfies the signature here; the callers work out the end of the tie from its
    // duration.
    AModel._Melody_MakeBuffer_ForNote(APartIndex, ANote, AOptions, ATotal, End, AtTime, bIsPickup, false);
    float t = AtTime + AModel.Basic_GetDV(ANote);
    for (int i = ANote + 1; i <= ATieEnd; ++i)
    {
        if (!AModel.Basic_IsNote(i))
            continue;
        // The -1 selects the note's own length and the final true turns it into a rest carrying
        // the note's index. Two tied quarters at 4 give one sound of length 2 at 4 and a rest of
        // length 1 at 5. In part 0 these calls also add the measure events when the tie crosses a
        // bar line.
        AModel._Melody_MakeBuffer_ForNote(APartIndex, i, AOptions, -1.0f, End, t, bIsPickup, true);
        t += AModel.Basic_GetDV(i);
    }
}

} // namespace

float TZvk4SimpleBuffer::_Melody_MakeBuffer_MainNoteRatio(int ANote, const TrecZvk5MakeBufferOptions& AOptions,
                                                          float D, float S, float O) const
{
    // Guards the divisions below. With D = 1, a gap S of 0.1 gives 0.9, and a slurred note with an
    // overlap O of 0.02 gives 1.02. A note that can slur is never shortened, even when slurs are
    // switched off.
    if (D <= 0.0f)
        return 1.0f;
    const bool bCanSlur = _CanSlur(ANote);
    float R = 1.0f;
    if (AOptions.bShortenDuration && !bCanSlur)
        R = 1.0f - S / D;
    if (AOptions.bWithSlur && bCanSlur)
        R = 1.0f + O / D;
    return R;
}

bool TZvk4SimpleBuffer::_Melody_MakeBuffer_ForNote(int APartIndex, int ANote, const TrecZvk5MakeBufferOptions& AOptions,
                                                   float ADuration_Force, float& AtTime_End, float AtTime,
                                                   bool bIsPickup, bool bAsTie)
{
    // Set before the first return, so a failed call leaves the time where it was.
    AtTime_End = AtTime;
    const TrecZvk4SymbolNote* Rec = Basic_GetNoteRec(ANote);
    TrecZvk4SymbolCalcInfo* Info = Basic_GetCalcInfoPtr(ANote);
    if (!Rec || !Info || !gZvk4Melody)
        return false;

    // Preparation.
    Info->ZhuangShiYin.SetToDefault();
    const bool bAccomp = Basic_IsAccompForPlay(ANote);
    const TrecZvk5Voice Voices = VoicesInForce(AOptions, MelodyVoiceWhenMakeBuffer, AccompVoiceWhenMakeBuffer);
    const bool bMelodySung = Voices.Melody_VoiceIsDoReMi();
    const bool bNoteSung = bAccomp ? Voices.Accomp_VoiceIsDoReMi() : bMelodySung;
    const TZvk4Accidental Accidental = Basic_GetAccidental(ANote);
    const bool bFlatSpelled = Accidental == ssFlat || (Accidental == ssNone && Info->AccidentalOffset < 0);

    // Measure events, play marks and attached branches hang on part 0 alone, so parts sounding
    // together do not add them again.
    if (APartIndex == 0)
    {
        const int Pass = GetPassIndex_MadeBuffer(ANote);
        _Melody_MakeBuffer_ForFirstNoteOfMeasure(APartIndex, ANote, AOptions, AtTime, bIsPickup);
        if (AOptions.bWithComplexPlay)
            _Melody_MakeBuffer_PlayMarksOfNote(ANote, Pass, bAccomp, AtTime);
        if (AOptions.bWithAttachBranch && !bMelodySung &&
            Measure_GetFirstNote(Measure_IndexOf_FromBasicIndex(ANote)) == ANote)
            _Melody_MakeBuffer_AttachBranchesOfMeasure(ANote, Pass, AOptions, AtTime);
    }

    // Zero or more is a forced length, such as the total of a tie; a negative value means the
    // note's own.
    const float D = ADuration_Force >= 0.0f ? ADuration_Force : Info->DV.DV;

    // A temporary voice sings instead of the melody.
    if (AOptions.bWithAttachBranch && MelodyDiffInfoItem.IsValid() && !bMelodySung)
    {
        // While the temporary voice covers this time, part 0 stays silent but time still moves on
        // by the note's length. The measure events above have already been added.
        if (MelodyDiffInfoItem.IncludeAtTime(AtTime) && APartIndex == 0)
        {
            AtTime_End = AtTime + Info->DV.DV;
            return true;
        }
        if (MelodyDiffInfoItem.BeforeAtTime(AtTime))
            MelodyDiffInfoItem.SetToInvalid();
    }

    // Common values.
    TrecNoteEventOutput Out;
    Out.PartIndex = APartIndex;
    Out.Note = ANote;
    Out.Tempo = gZvk4Melody->GetTempoAtDVPos_FromMidiBuffer(AtTime);
    // Written as a negation so that a NaN also falls back to 120.
    if (!(Out.Tempo > 0.0f))
        Out.Tempo = 120.0f;
    // Part 0 sounds in the melody or accompaniment voice, the other parts in their own.
    const bool bPartVoiceSung = Voices.PartVoiceIsDoReMi(APartIndex);
    Out.bDoReMi = APartIndex == 0 ? bNoteSung : bPartVoiceSung;
    Out.bMelodySung = bMelodySung;
    Out.bFlatSamples = Out.bDoReMi && bPartVoiceSung && bFlatSpelled;
    const TrecChorusModeParams& Chorus = ChorusModeParams_Current();
    Out.bChorus = Chorus.bEnable;
    if (Out.bChorus)
    {
        int Alpha = 0;
        Chorus.Get_Vel_Transpose_Alpha_FromPartName(ChorusModeInfoItems_Current().GetPartNameFromNote(ANote),
                                                    Out.ChorusVelocity, Alpha, Out.ChorusTranspose);
    }

    float S = 0.0f;
    if (AOptions.bShortenDuration)
    {
        // At tempo 120 a quarter lasts 0.5 s and gets a gap of 0.04 s, or 0.06 s when sung. The
        // gap is capped at half a quarter note.
        float G = ShortenGapSeconds(D * 60.0f / Out.Tempo);
        if (bNoteSung)
            G *= 1.5f;
        S = std::min(Out.SecondsToDV(G), 0.5f);
    }
    // A breath replaces the gap computed above instead of adding to it, and D / 2 keeps it from
    // taking more than half the note.
    if (AOptions.bWithHuanQi && Basic_IsWithHuanQi(ANote))
        S = std::min({Out.SecondsToDV(0.25f), D / 2.0f, 0.5f});
    const float O = AOptions.bWithSlur ? Out.SecondsToDV(0.01f) : 0.0f;

    // The end follows the full D, not the shortened or overlapping sound, so the next note stays
    // on the beat.
    AtTime_End = AtTime + D;

    // Solo: the other parts keep time without sound.
    // A multi-part system makes the song multi-part: only a single-part system asks the song.
    if (AOptions.PartIndexOfSolo >= 0 && APartIndex != AOptions.PartIndexOfSolo &&
        (System_IsMultiParts_FromBasicIndex(ANote) ||
         !SectionInfo_SongIsMultiPart(SectionInfo_IndexOf_FromBasicIndex(ANote))))
        return true;

    // Tested first, so a tied continuation is not struck again, whatever ornaments it carries.
    if (bAsTie || Rec->IsRest())
        gZvk4Melody->AddRest_PartIndex(APartIndex, AtTime, D, ANote);
    else if (Rec->IsDrum())
    {
        bool bDrumChannel = false;
        const TZvk4MidiNotes Drums = NoteRec_GetMidiNotes(*Rec, Info->Key, bDrumChannel);
        const QVector<std::uint8_t> Notes(Drums.begin(), Drums.end());
        if (bDrumChannel)
            gZvk4Melody->AddNotes(AtTime, D, 9, Notes, AOptions.VelocityForDrum, ANote);
        else
        {
            // Drum notes outside the drum channel are cut short: D = 0.5 sounds for 0.15, D = 1
            // for 0.3 and D = 2 for 1.7.
            const float Length = D <= 0.75f ? 0.15f : D <= 1.25f ? 0.3f : D * 0.85f;
            gZvk4Melody->AddNotes_PartIndex(APartIndex, Notes, AtTime, Length, ANote);
        }
    }
    else if (AOptions.bWithZhuangShiYin && Rec->WithGrace())
        _Melody_MakeBuffer_NoteWithGrace(Out, AOptions, AtTime, D, S, O);
    else if (AOptions.bWithZhuangShiYin)
        _Melody_MakeBuffer_NoteWithOrnament(Out, AOptions, AtTime, D, S, O);
    else
    {
        const float R = _Melody_MakeBuffer_MainNoteRatio(ANote, AOptions, D, S, O);
        Out.Notes(Info->GetMidiNotes(bMelodySung), AtTime, D * R, ANote);
    }

    // One marker per dash, for the playing indicator.
    const int Dashes = Rec->MainNote.GetRightLineCount();
    for (int k = 1; k <= Dashes; ++k)
        gZvk4Melody->AddRest_PartIndex(APartIndex, AtTime + float(k), 1.0f, k * 65536 + ANote);
    return true;
}

bool TZvk4SimpleBuffer::_Melody_MakeBuffer_ForNote_Tie_ForSinglePart(int APartIndex, int ANote,
                                                                     const TrecZvk5MakeBufferOptions& AOptions,
                                                                     float& AtTime_End, int& ANoteForTieEnd,
                                                                     int AMaxNoteForTieEnd, float AtTime, bool bIsPickup)
{
    ANoteForTieEnd = ANote;
    AtTime_End = AtTime;
    if (!Basic_IsNote(ANote) || ANote > AMaxNoteForTieEnd)
        return false;
    int TieEnd = -1;
    if (!FindTieArc_StandardArcOnly_Forward(ANote, AMaxNoteForTieEnd, TieEnd))
        return _Melody_MakeBuffer_ForNote(APartIndex, ANote, AOptions, -1.0f, AtTime_End, AtTime, bIsPickup, false);
    // The tie may not reach past the caller's limit, since Total and the returned end note are
    // both taken from this value.
    TieEnd = std::min(TieEnd, AMaxNoteForTieEnd);
    const float Total = Basic_GetDVSum(TQXRange::Create2(ANote, TieEnd));
    PlayTiedNotes(*this, APartIndex, ANote, TieEnd, Total, AOptions, AtTime, bIsPickup);
    AtTime_End = AtTime + Total;
    ANoteForTieEnd = TieEnd;
    return true;
}

bool TZvk4SimpleBuffer::_Melody_MakeBuffer_ForNote_Tie_ForMultiPart(int APartIndex, int ANote,
                                                                    TQXRange& TieNotes_ContinueToNextSystemLine,
                                                                    const TrecZvk5MakeBufferOptions& AOptions,
                                                                    float& AtTime_End, int& ANoteForTieEnd,
                                                                    int AMaxNoteForTieEnd, float AtTime, bool bIsPickup)
{
    TieNotes_ContinueToNextSystemLine = TQXRange::Invalid();
    ANoteForTieEnd = ANote;
    AtTime_End = AtTime;
    if (!Basic_IsNote(ANote) || ANote > AMaxNoteForTieEnd)
        return false;
    TrecZvk5TieArcInfoForMultiParts Tie;
    if (!FindTieArc_WithAttachArc_Forward(ANote, AMaxNoteForTieEnd, Tie))
        return _Melody_MakeBuffer_ForNote(APartIndex, ANote, AOptions, -1.0f, AtTime_End, AtTime, bIsPickup, false);
    // A tie that is found but invalid adds nothing, and AtTime_End stays at AtTime.
    if (Tie.IsInvalid())
        return false;
    const int TieEnd = Tie.GetLine1EndNote();
    const float Total = TieArcInfoForMultiParts_GetTotalDuration(Tie);
    PlayTiedNotes(*this, APartIndex, ANote, TieEnd, Total, AOptions, AtTime, bIsPickup);
    // The first note sounds for the whole tie, but time moves on only by the portion on this
    // system line. With 2 quarters here and 1 on the next line, the sound lasts 3 and the end is
    // AtTime + 2. The remaining range goes back to the caller.
    AtTime_End = AtTime + TieArcInfoForMultiParts_GetDuration1(Tie);
    ANoteForTieEnd = TieEnd;
    if (Tie.BasicIndexRange2.IsNonEmpty())
        TieNotes_ContinueToNextSystemLine = Tie.BasicIndexRange2;
    return true;
}
