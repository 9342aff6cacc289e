#include "app/TFormZvk4Main.h"

QVector<std::uint8_t> TFormZvk4Main::GetMidiNotes(int ANote, bool bForC) const
{
    Q_UNUSED(ANote);
    Q_UNUSED(bForC);
    return {};
}

void TFormZvk4Main::NoteOn(int ANote, bool bEnsureDuration)
{
    Q_UNUSED(ANote);
    Q_UNUSED(bEnsureDuration);
}

void TFormZvk4Main::NoteOn_Caret()
{
}

void TFormZvk4Main::NotesOff(bool bEnsureDuration)
{
    Q_UNUSED(bEnsureDuration);
}
