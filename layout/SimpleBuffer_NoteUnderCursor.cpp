#include "model/TZvk4SimpleBuffer.h"

// STUB(H2): the note under the mouse pointer.
int TZvk4SimpleBuffer::Mp3Tempo_GetNoteUnderCursor(bool& bSpecial, int& LyricVerseIndex) const
{
    bSpecial = false;
    LyricVerseIndex = -1;
    return -1;
}
