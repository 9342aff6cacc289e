#include "model/TZvk4SimpleBuffer.h"

bool TZvk4SimpleBuffer::_CanSlur(int) const
{
    return false;
}

bool TZvk4SimpleBuffer::_Basic_LastGraceNoteIsSameWithMainNote_ForSlur(int) const
{
    return false;
}
