/*
 * Limits a song to a chosen range in one of two ways: by trimming the MIDI buffer already made, or
 * by turning the notes ahead of the range into rests. The second way changes the score itself and
 * records what it took out, so Melody_Trim_RestoreNotes has to run afterwards to put digits and
 * MIDI notes back.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "playback/TMidiBuffer.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"
#include "symbols/TrecZvk4SymbolCalcInfo.h"
#include "symbols/TrecZvk4SymbolNote.h"

void TZvk4SimpleBuffer::Melody_Trim(const TQXRange& ABasicRange, bool bOnlyCalc)
{
    if (!gZvk4Melody || ABasicRange.IsInvalidOrEmpty() || !Basic_CheckIndex(ABasicRange))
        return;
    if (!IsFirstPartFromMBasicIndex(ABasicRange.StartIndex) || !IsFirstPartFromMBasicIndex(ABasicRange.GetEndIndex()))
        return;
    const int Song = SectionInfo_IndexOf_FromBasicIndex(ABasicRange.StartIndex);
    const TQXRange SongRange = SectionInfo_Get_BasicIndexRange(Song);
    if (Song < 0 || SongRange.IsInvalidOrEmpty())
        return;
    // A is the first note of the measure that holds the range's first note, so the cut falls on a
    // measure and not inside it; -1 means no note was found in the song.
    int A = -1;
    const int FirstNote = Basic_GetFirstNoteFrom(ABasicRange.StartIndex);
    if (FirstNote >= 0 && SongRange.Include(FirstNote))
        A = Measure_GetFirstNote(GetMeasureIndexFromBasicIndex(FirstNote));
    int B = Basic_GetFirstNoteFrom(ABasicRange.GetEndIndex() + 1);
    if (!SongRange.Include(B))
        B = -1;

    if (bOnlyCalc)
    {
        // With A at 10 and the range starting at 13, the notes from 10 to 12 are silenced; with no
        // A the loop starts at its own end and does nothing.
        for (int i = A < 0 ? ABasicRange.StartIndex : A; i >= 0 && i < ABasicRange.StartIndex; ++i)
        {
            if (!Basic_IsNote_NotRest(i))
                continue;
            auto* Rec = static_cast<TrecZvk4SymbolNote*>(Basic_GetSymbol(i)->GetSymbolRecPtr());
            TrecZvk4SymbolCalcInfo* Info = Basic_GetCalcInfoPtr(i);
            if (!Rec || !Info)
                continue;
            FTrimmedNoteArray.append({i, int(Rec->GetDigit()), Info->MidiNotes});
            Rec->ChangeDigitToRest();
            Info->MidiNotes = {0};
        }
        return;
    }
    TMidiBuffer* Buffer = gZvk4Melody->MidiBuffer();
    if (!Buffer)
        return;
    Buffer->TrimBefore_FromNote(A);
    Buffer->TrimAfter_FromNote(B);
}

void TZvk4SimpleBuffer::Melody_Trim_RestoreNotes()
{
    for (const TrecTrimmedNote& Item : FTrimmedNoteArray)
    {
        // An index that no longer holds a note is skipped, since the cast below needs a note
        // record.
        if (!Basic_IsNote(Item.BasicIndex))
            continue;
        static_cast<TrecZvk4SymbolNote*>(Basic_GetSymbol(Item.BasicIndex)->GetSymbolRecPtr())
            ->SetDigit(TZvk4Digit(Item.Digit));
        Basic_GetCalcInfoPtr(Item.BasicIndex)->MidiNotes = Item.MidiNotes;
    }
    FTrimmedNoteArray.clear();
}

void TZvk4SimpleBuffer::Melody_UpdateBuffer()
{
    if (gZvk4Melody)
        gZvk4Melody->UpdateBuffer();
}
