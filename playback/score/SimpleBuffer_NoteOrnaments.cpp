/*
 * Splits a note into the events its grace notes or ornament call for and adds them to the melody
 * buffer. Both methods receive position, length D, gap S and slur overlap O from
 * _Melody_MakeBuffer_ForNote, which has already checked that the note's records exist. The
 * ornament method tries its cases in order and stops at the first that applies, so a note with
 * several marks gets one treatment, and a note with none is played plainly. Where a note is split,
 * its index goes with the first event and -2 with the repeats, except for grace notes and the
 * mordent, which pass the index throughout.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TZvk4Articulation.h"
#include "foundation/TrecZvk5ChannelValues.h"
#include "foundation/TrecZvk5MakeBufferOptions.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"
#include "playback/score/TrecNoteEventOutput.h"
#include "symbols/TrecZvk4SymbolCalcInfo.h"
#include "symbols/TrecZvk4SymbolNote.h"
#include "symbols/ZvkPitches.h"
#include "symbols/ZvkSymbolNote.h"

#include <algorithm>
#include <cmath>

namespace
{

// The length of one of ACount grace notes before or after a note of D quarter notes; 0 when
// they do not fit.
float GraceNoteLength(const TrecNoteEventOutput& AOut, int AMode, int ACount, float D)
{
    if (ACount <= 0)
        return 0.0f;
    float W = 0.0f;
    // Modes 1 to 4 are fractions of a quarter and follow the tempo; modes 5 to 9 are times in
    // seconds and sound equally long at any tempo.
    switch (AMode)
    {
    case 1: W = 0.5f; break;
    case 2: W = 0.25f; break;
    case 3: W = 0.125f; break;
    case 4: W = 0.0625f; break;
    case 5: W = AOut.SecondsToDV(0.1f); break;
    case 6: W = AOut.SecondsToDV(0.125f); break;
    case 7: W = AOut.SecondsToDV(0.15f); break;
    case 8: W = AOut.SecondsToDV(0.2f); break;
    case 9: W = AOut.SecondsToDV(0.25f); break;
    default:
        W = 0.25f;
        // Matters for one or two grace notes: two before D = 0.75 would take 0.5 / 0.75, over half
        // the note, so W drops to 0.125. From three on, the 0.1 s below replaces it.
        if (D > 0.0f && float(ACount) * 0.25f / D > 0.5f)
            W = 0.125f;
        if (ACount == 1)
            W = std::min(W, AOut.SecondsToDV(0.2f));
        else if (ACount == 2)
            W = std::min(W, AOut.SecondsToDV(0.15f));
        else
            W = AOut.SecondsToDV(0.1f);
        break;
    }
    // The main note must keep at least one grace length. Two graces of 0.25 just fit D = 0.75;
    // with D = 0.5 the result is 0.
    return W > D - float(ACount) * W ? 0.0f : W;
}

// Half a step up for 3 and 7, else a whole step.
int UpperNeighbour(int AMidiNote, TZvk4Digit ADigit)
{
    // In the major scale, 3 to 4 and 7 to 1 are the half steps.
    return AMidiNote + ((ADigit == Digit3 || ADigit == Digit7) ? 1 : 2);
}

// Halves to even.
int RoundCount(float AValue)
{
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(AValue));
}

} // namespace

void TZvk4SimpleBuffer::_Melody_MakeBuffer_NoteWithGrace(const TrecNoteEventOutput& AOut,
                                                         const TrecZvk5MakeBufferOptions& AOptions, float AtTime,
                                                         float D, float S, float O)
{
    const int ANote = AOut.Note;
    const TrecZvk4SymbolNote* Rec = Basic_GetNoteRec(ANote);
    TrecZvk4SymbolCalcInfo* Info = Basic_GetCalcInfoPtr(ANote);
    const bool bMelodySung = AOut.bMelodySung;
    bool bDrum = false;
    const TZvk4MidiNotes Graces = NoteRec_GetMidiNotesForGraces(*Rec, bMelodySung ? 0 : Info->Key, bDrum);
    const int n = int(Graces.size());
    const float W = GraceNoteLength(AOut, AOptions.GraceDurationMode, n, D);
    const bool bLastIsMain = _Basic_LastGraceNoteIsSameWithMainNote_ForSlur(ANote);
    float Overlap = O;
    if (W > 0.0f)
        for (int j = 0; j < n; ++j)
        {
            // If the last grace has the main note's pitch, an overlap would keep that pitch
            // sounding while it is struck again. The cleared value also goes into the main note's
            // ratio below.
            if (j == n - 1 && bLastIsMain)
                Overlap = 0.0f;
            AOut.Grace(Graces[j], AtTime + float(j) * W, W + Overlap, ANote);
        }
    else if (bLastIsMain)
        Overlap = 0.0f;
    Info->ZhuangShiYin.Grace_SingleNoteDuration = W;
    const float R = _Melody_MakeBuffer_MainNoteRatio(ANote, AOptions, D, S, Overlap);
    const float Lead = float(n) * W;
    // The main note starts later by Lead and gives up the same time, so its end does not move.
    // With D = 1, R = 0.9 and two graces of 0.125 it starts at 0.25 and lasts 0.65. When the
    // graces do not fit, Lead is 0.
    AOut.Notes(Info->GetMidiNotes(bMelodySung), AtTime + Lead, D * R - Lead, ANote);
}

void TZvk4SimpleBuffer::_Melody_MakeBuffer_NoteWithOrnament(const TrecNoteEventOutput& AOut,
                                                            const TrecZvk5MakeBufferOptions& AOptions, float AtTime,
                                                            float D, float S, float O)
{
    const int ANote = AOut.Note;
    const TrecZvk4SymbolNote* Rec = Basic_GetNoteRec(ANote);
    TrecZvk4SymbolCalcInfo* Info = Basic_GetCalcInfoPtr(ANote);
    const bool bMelodySung = AOut.bMelodySung;
    const QVector<std::uint8_t> Notes = Info->GetMidiNotes(bMelodySung);
    const bool bSingle = !Rec->IsChord() && !Notes.isEmpty();
    const int Channel = GetMidiChannelFromPartIndex(AOut.PartIndex);
    const auto Ratio = [&] { return _Melody_MakeBuffer_MainNoteRatio(ANote, AOptions, D, S, O); };

    // Accent: louder, and short unless long.
    if (Channel >= 0 && Basic_IsWithArticulation(ANote, mfsaZhongYin))
    {
        const int Base = AOut.bChorus ? AOut.ChorusVelocity : gZvk4Melody->GetNoteVelocity_ForAddXXX_PartIndex();
        // Capped at the highest MIDI velocity: a base of 110 gives 127, not 140.
        const int Velocity = std::min(Base + 30, 127);
        AOut.OnChannel(Channel, Velocity, AOut.bChorus ? AOut.ChorusNotes(Notes) : Notes, AtTime,
                       D <= 1.5f ? D / 2.0f : D, ANote);
        return;
    }
    // Staccato.
    if (Basic_IsWithArticulation(ANote, mfsaDunYin))
    {
        // A quarter of the note, held between 0.1 s and 0.15 s. The 0.8 * D limit comes last, so
        // even a very short note ends before the next.
        float Length = std::max(AOut.SecondsToDV(0.1f), D / 4.0f);
        Length = std::min(Length, AOut.SecondsToDV(0.15f));
        Length = std::min(Length, 0.8f * D);
        AOut.Notes(Notes, AtTime, Length, ANote);
        return;
    }
    // Mordent: the note, its upper neighbour, the note.
    if (bSingle && Basic_IsWithArticulation(ANote, mfsaBoYin))
    {
        const int Main = Notes.first();
        const float W = AOut.SecondsToDV(0.08f);
        // Three parts of W must fit. With W = 0.16, D = 0.5 is split, while D = 0.4 is played as a
        // plain note.
        if (W > D - 2.0f * W)
        {
            AOut.SingleNote(Main, AtTime, D * Ratio(), ANote);
            return;
        }
        AOut.SingleNote(Main, AtTime, W + O, ANote);
        AOut.SingleNote(UpperNeighbour(Main, Rec->GetDigit()), AtTime + W, W + O, ANote);
        Info->ZhuangShiYin.BoYin_SingleNoteDuration = W;
        AOut.SingleNote(Main, AtTime + 2.0f * W, D * Ratio() - 2.0f * W, ANote);
        return;
    }
    // Trill: the note and its upper neighbour in turn.
    if (bSingle && D >= 0.5f && Basic_IsWithArticulation(ANote, mfsaChanYin))
    {
        const int Main = Notes.first();
        const int Upper = UpperNeighbour(Main, Rec->GetDigit());
        const float W = AOut.SecondsToDV(0.08f);
        // One turn takes 2 * W. With D = 2, S = 0 and W = 0.16, 1.9 / 0.32 rounds to 6 turns
        // filling 1.92. The remaining 0.08 is shorter than W, so no closing note follows. The
        // maximum keeps N from going negative at fast tempos.
        const int N = std::max(0, RoundCount((D - S - 0.1f) / (2.0f * W)));
        for (int j = 0; j < N; ++j)
        {
            AOut.SingleNote(Main, AtTime + 2.0f * float(j) * W, W + O, j == 0 ? ANote : -2);
            AOut.SingleNote(Upper, AtTime + (2.0f * float(j) + 1.0f) * W, W + O, -2);
        }
        const float Rest = D - S - 2.0f * float(N) * W;
        if (W <= Rest)
            AOut.SingleNote(Main, AtTime + 2.0f * float(N) * W, Rest, N == 0 ? ANote : -2);
        else if (N == 0) // too fast to turn: the note still sounds
            AOut.SingleNote(Main, AtTime, D * Ratio(), ANote);
        return;
    }
    // Tremolo: the note repeated.
    if (bSingle && D >= 0.5f && !AOut.bDoReMi && Basic_IsWithZhenYin(ANote))
    {
        const float W = AOut.SecondsToDV(0.1f);
        // With D = 1.5, S = 0 and W = 0.2 this gives 1.4 / 0.2 = 7 strokes.
        const int N = std::max(0, RoundCount((D - S - 0.1f) / W));
        // Too fast to repeat: the note still sounds.
        if (N == 0)
            AOut.Notes(Notes, AtTime, D * Ratio(), ANote);
        for (int j = 0; j < N; ++j)
            gZvk4Melody->AddNote_PartIndex(AOut.PartIndex, Notes.first(), AtTime + float(j) * W, W,
                                           j == 0 ? ANote : -2);
        return;
    }
    // Arpeggio: the chord's notes one after another, held to the end.
    int PaYin = -1;
    if (AOptions.bWithPaYin && Rec->IsChord() && !AOut.bDoReMi && Basic_IsWithPaPin(ANote, PaYin))
    {
        const float W = AOut.SecondsToDV(0.08f);
        for (int j = 0; j < Notes.size(); ++j)
            gZvk4Melody->AddNote_PartIndex(AOut.PartIndex, Notes[j], AtTime + float(j) * W, D - float(j) * W,
                                           j == 0 ? ANote : -2);
        return;
    }
    // Grace notes after the note.
    QList<TrecZvk4Pitch> RightGrace;
    if (Basic_IsWithRightGrace(ANote, RightGrace))
    {
        const TZvk4MidiNotes Graces = Pitches_GetMidiNotes(RightGrace, bMelodySung ? 0 : Info->Key);
        const int n = int(Graces.size());
        const float W = GraceNoteLength(AOut, AOptions.GraceDurationMode, n, D);
        // The graces take their time from the end of the note. With D = 1 and two of 0.125, the
        // main note lasts 0.75 and the graces start at 0.75 and 0.875. If they do not fit, Tail is
        // 0 and the main note keeps all of D.
        const float Tail = float(n) * W;
        AOut.Notes(Notes, AtTime, D - Tail, ANote);
        if (Tail > 0.0f)
            for (int j = 0; j < n; ++j)
                AOut.Grace(Graces[j], AtTime + D - Tail + float(j) * W, W, ANote);
        return;
    }
    AOut.Notes(Notes, AtTime, D * Ratio(), ANote);
}
