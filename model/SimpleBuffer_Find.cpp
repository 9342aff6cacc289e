// Searches over the basic symbols: notes, tied runs, rests and accompaniment passages.
#include "model/TZvk4SimpleBuffer.h"

int TZvk4SimpleBuffer::FindNote(int from, const TQXRange& ABasicIndexRange, bool bPrev) const
{
    if (!Basic_CheckIndex(ABasicIndexRange) || !ABasicIndexRange.Include(from))
        return -1;
    if (bPrev)
    {
        for (int i = from; i >= ABasicIndexRange.StartIndex; --i)
            if (Basic_IsNote(i))
                return i;
        return -1;
    }
    const int Note = Basic_FindNextNote(from);
    return Note >= 0 && Note <= ABasicIndexRange.GetEndIndex() ? Note : -1;
}

int TZvk4SimpleBuffer::Basic_FindFirstNote(const TQXRange& ABasicIndexRange) const
{
    if (!Basic_CheckIndex(ABasicIndexRange))
        return -1;
    return FindNote(ABasicIndexRange.StartIndex, ABasicIndexRange, false);
}

int TZvk4SimpleBuffer::Basic_FindLastNote(const TQXRange& ABasicIndexRange) const
{
    if (!Basic_CheckIndex(ABasicIndexRange))
        return -1;
    return FindNote(ABasicIndexRange.GetEndIndex(), ABasicIndexRange, true);
}

int TZvk4SimpleBuffer::Basic_FindNextNote(int From) const
{
    return Basic_GetFirstNoteFrom(From);
}

int TZvk4SimpleBuffer::Basic_FindPrevNote(int From) const
{
    if (!Basic_CheckIndex(From))
        return -1;
    for (int i = From; i >= 0; --i)
        if (Basic_IsNote(i))
            return i;
    return -1;
}

int TZvk4SimpleBuffer::Basic_FindNote(int From, int NoteOffset) const
{
    if (!Basic_CheckIndex(From))
        return -1;
    int Result = -1;
    if (NoteOffset >= 0)
    {
        int At = From;
        for (int Step = 0; Step <= NoteOffset; ++Step)
        {
            Result = Basic_FindNextNote(At);
            if (Result < 0)
                return -1;
            At = Result + 1;
        }
    }
    else
    {
        int At = From;
        for (int Step = 0; Step <= -NoteOffset; ++Step)
        {
            Result = Basic_FindPrevNote(At);
            if (Result < 0)
                return -1;
            At = Result - 1;
        }
    }
    return Result;
}

int TZvk4SimpleBuffer::_SkipArcs(int from) const
{
    if (!Basic_IsNote(from))
        return -1;
    int Current = from;
    bool bMoved = false;
    for (;;)
    {
        int Farthest = Current;
        for (int k : ArcInfoArray_GetArcArray_StartsFrom(Current))
        {
            const TrecZvk4ArcInfoItem& Arc = ArcInfoArray[k];
            if (!Arc.WithTuplet() && Arc.BasicIndexRange.GetEndIndex() > Farthest)
                Farthest = Arc.BasicIndexRange.GetEndIndex();
        }
        if (Farthest == Current)
            break;
        Current = Farthest;
        bMoved = true;
    }
    return bMoved ? Current : -1;
}

int TZvk4SimpleBuffer::_SkipAccomp(int from) const
{
    const int Note = Basic_FindNextNote(from + 1);
    int AccompEnd = -1;
    if (Note < 0 || !Basic_IsAccompStart(Note, AccompEnd))
        return -1;
    return AccompEnd;
}

int TZvk4SimpleBuffer::_SkipRest(int from) const
{
    int Result = -1;
    for (int i = Basic_FindNextNote(from + 1); i >= 0; i = Basic_FindNextNote(i + 1))
    {
        if (!Basic_IsNote_Rest(i))
            break;
        Result = i;
        int AccompEnd = -1;
        if (_SkipArcs(i) >= 0 || Basic_IsAccompStart(i, AccompEnd))
            break;
    }
    return Result == from ? -1 : Result;
}
