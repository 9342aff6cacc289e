#include "model/TZvk4SimpleBuffer.h"

// STUB(H1): the note at a play position.
void TZvk4SimpleBuffer::FindNote_FromEscapedDV(float, int, int& Note, float& EscapedDVAtNote,
                                               int& NoteForHorzBarLeft) const
{
    Note = -1;
    EscapedDVAtNote = 0;
    NoteForHorzBarLeft = -1;
}
