/*
 * Reads note timings for Mp3Tempo out of the engine's MIDI buffer, for one note on request or for
 * the whole score at once. The full set is kept in two forms, the second converted from the first,
 * and both setters renew them together so that they agree.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "model/TrecChorusModeInfoItems.h"
#include "playback/TMidiBuffer.h"
#include "playback/TMidiNoteOnIndex.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"

TrecZvk6Mp3Tempo_NoteInfoArray TZvk4SimpleBuffer::Mp3Tempo_GetNoteInfoArray_FromMidiBuffer(int ANote) const
{
    if (!gZvk4Melody || !Basic_IsNote(ANote))
        return TrecZvk6Mp3Tempo_NoteInfoArray();
    return gZvk4Melody->Mp3Tempo_GetNoteInfoArrayFromBasicIndex(
        ANote, ChorusModeInfoItems_Current().GetPartNameFromNote(ANote));
}

void TZvk4SimpleBuffer::Mp3Tempo_UpdateAllNoteInfoArray()
{
    FMp3Tempo_AllNoteInfoArray.Clear();
    if (gZvk4Melody && gZvk4Melody->MidiBuffer())
    {
        // One index over the buffer is built before the loop and shared by all lookups in it.
        const TMidiNoteOnIndex Index(*gZvk4Melody->MidiBuffer());
        const TrecChorusModeInfoItems& Parts = ChorusModeInfoItems_Current();
        for (int i = 0; i < Basic_GetCount(); ++i)
            if (Basic_IsNote(i))
                FMp3Tempo_AllNoteInfoArray.AddItem(
                    gZvk4Melody->Mp3Tempo_GetNoteInfoArrayFromBasicIndex(i, Parts.GetPartNameFromNote(i), Index));
    }
    // Stays outside the condition so that a missing melody or buffer empties this form too,
    // instead of leaving the previous timings in it.
    FMp3Tempo_AllNoteInfoArray2 = FMp3Tempo_AllNoteInfoArray.ToNoteInfoArray2();
}

void TZvk4SimpleBuffer::Mp3Tempo_SetAllNoteInfoArray(const TrecZvk6Mp3Tempo_AllNoteInfoArray& Value)
{
    FMp3Tempo_AllNoteInfoArray = Value;
    FMp3Tempo_AllNoteInfoArray2 = FMp3Tempo_AllNoteInfoArray.ToNoteInfoArray2();
}
