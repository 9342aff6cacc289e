// Notes that sound while editing: the note typed or touched starts on the playback engine and
// stops when the key or button is released.

#include "app/TFormZvk4Main.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "model/TZvk4SimpleBuffer.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"
#include "symbols/TZvk4SymbolNote.h"

namespace
{

constexpr int cVelocity = 100;

// The sung-syllable voice has a sample of its own for each flat of the two middle octaves, at
// 12 and up; other values are its natural notes.
std::uint8_t DoReMiFlatSample(std::uint8_t ANote)
{
    static const std::uint8_t cFlats[] = {54, 56, 58, 61, 63, 66, 68, 70, 73, 75, 78, 80};
    // The position in the table gives the sample: 54 at index 0 becomes 12, 61 at index 3 becomes
    // 15, and 80 at index 11 becomes 23. A value not listed, such as 60, comes back unchanged.
    for (int i = 0; i < int(std::size(cFlats)); ++i)
        if (cFlats[i] == ANote)
            return std::uint8_t(12 + i);
    return ANote;
}

bool SoundsWhileEditing()
{
    // The engine pointer is tested here, so NoteOn and NotesOff may use it without a check of
    // their own.
    return ApplicationOptions_Current().Play.bSoundAfterInsertSingleNote && gZvk4Melody;
}

} // namespace

QVector<std::uint8_t> TFormZvk4Main::GetMidiNotes(int ANote, bool bForC) const
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // An index that is not a note gives an empty list, which NoteOn treats like a rest.
    if (!model || !model->Basic_IsNote(ANote))
        return {};
    return model->Basic_GetSymbol(ANote)->CalcInfo.GetMidiNotes(bForC);
}

void TFormZvk4Main::NoteOn(int ANote, bool bEnsureDuration)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!SoundsWhileEditing() || !model || !model->Basic_IsNote(ANote))
        return;
    const auto* note = dynamic_cast<const TZvk4SymbolNote*>(model->Basic_GetSymbol(ANote));
    QVector<std::uint8_t> notes = GetMidiNotes(ANote, false);
    // A rest silences what is still sounding instead of leaving the previous note on.
    if (!note || notes.isEmpty() || note->IsRest())
    {
        NotesOff(true);
        return;
    }
    if (note->IsDrum())
    {
        bool bDrumChannel = false;
        // Drum notes replace the list read above, and the flag set by this call picks the drum
        // channel or an ordinary one with program 0.
        notes = note->GetMidiNotes(note->CalcInfo.Key, bDrumChannel);
        if (bDrumChannel)
            gZvk4Melody->tmpMidiDrumOn(notes, cVelocity);
        else
            gZvk4Melody->tmpMidiNotesOn(notes, 0, 0, cVelocity, 0, bEnsureDuration);
        return;
    }
    const TrecZvk5Voice& voices = ApplicationOptions_Current().MakeBufferOptions.InitVoice;
    if (voices.Melody_VoiceIsDoReMi())
    {
        // This voice needs the notes read again with bForC set, before any flat is mapped to its
        // sample.
        notes = GetMidiNotes(ANote, true);
        const TrecZvk4Pitch pitch = note->GetMainNotePitch();
        // A flat counts when written on the note, or when no accidental is written and the offset
        // in force is negative.
        const bool bFlat = pitch.Accidental == ssFlat ||
                           (pitch.Accidental == ssNone && note->CalcInfo.AccidentalOffset < 0);
        // A chord keeps its values; only a single note is mapped.
        if (notes.size() == 1 && bFlat)
            notes[0] = DoReMiFlatSample(notes[0]);
    }
    gZvk4Melody->tmpMidiNotesOn(notes, 0, voices.Programs[0], cVelocity, 0, bEnsureDuration);
}

void TFormZvk4Main::NoteOn_Caret()
{
    // The caret may stand on something other than a note; NoteOn checks that itself.
    if (const TZvk4SimpleBuffer* model = GetSimpleBuffer())
        NoteOn(model->GetCaretEditPos(), true);
}

void TFormZvk4Main::NotesOff(bool bEnsureDuration)
{
    if (SoundsWhileEditing())
        gZvk4Melody->tmpMidiAllNotesOff(bEnsureDuration);
}
