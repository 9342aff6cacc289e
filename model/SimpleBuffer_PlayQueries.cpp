#include "model/TZvk4SimpleBuffer.h"

#include "symbols/TrecComplexRhythm.h"

void TZvk4SimpleBuffer::Song_GetAccompRangeArrayForPlay(int)
{
    AccompMarkerRangeArrayForPlay.clear();
}

bool TZvk4SimpleBuffer::AccompRangeArrayForPlay_ScanLine(int, bool, QList<TQXRange>&, bool& bNextLineStartsWithAccomp) const
{
    bNextLineStartsWithAccomp = false;
    return false;
}

int TZvk4SimpleBuffer::Song_GetNoteOfJianManStart(int, int& AAttachIndexForJianMan) const
{
    AAttachIndexForJianMan = -1;
    return -1;
}

void TZvk4SimpleBuffer::Song_GetInitComplexRhythm(int, TrecComplexRhythm& Value) const
{
    Value.SetToInvalid();
}

bool TZvk4SimpleBuffer::Song_IncludeComplexPlaySymbol(int) const
{
    return false;
}

int TZvk4SimpleBuffer::ForPlay_GetFirstNoteFromCaret() const
{
    return -1;
}

int TZvk4SimpleBuffer::GetFirstNoteFromRange(const TQXRange&) const
{
    return -1;
}

bool TZvk4SimpleBuffer::Swing_CheckRange(const TQXRange&) const
{
    return false;
}

bool TZvk4SimpleBuffer::Swing_CheckSelection() const
{
    return false;
}
