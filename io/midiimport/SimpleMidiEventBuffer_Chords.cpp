#include "io/midiimport/TSimpleMidiEventBuffer.h"

TSimpleMidiChordItems TSimpleMidiEventBuffer::FindChordItems_FromFirstItemIndex(int ch, int FirstItemIndex, bool bIncludeRest) const
{
    (void)ch;
    (void)FirstItemIndex;
    (void)bIncludeRest;
    return {};
}

QVector<TSimpleMidiChordItems> TSimpleMidiEventBuffer::ChordItemsArray_GetAll(int ch, bool bIncludeRest) const
{
    (void)ch;
    (void)bIncludeRest;
    return {};
}

TSimpleMidiChordItems TSimpleMidiEventBuffer::FindItems_StartsAtTime_Channel(int ch, float t, bool bIncludeRest) const
{
    (void)ch;
    (void)t;
    (void)bIncludeRest;
    return {};
}

TSimpleMidiChordItems TSimpleMidiEventBuffer::FindItems_IncludeAtTime_Channel(int ch, float t, bool bIncludeRest, bool bWithStart, bool bWithEnd) const
{
    (void)ch;
    (void)t;
    (void)bIncludeRest;
    (void)bWithStart;
    (void)bWithEnd;
    return {};
}

TSimpleMidiChordItems TSimpleMidiEventBuffer::ChordItems_Get_FromStartTime_Channel(int ch, float t) const
{
    (void)ch;
    (void)t;
    return {};
}

TSimpleMidiChordItems TSimpleMidiEventBuffer::ChordItems_Get_FromPassTime_Channel(int ch, float t) const
{
    (void)ch;
    (void)t;
    return {};
}

int TSimpleMidiEventBuffer::FindNextItem_AfterAtTime_Channel(int ch, float t, bool bIncludeRest, int fromItemIndex, float Err) const
{
    (void)ch;
    (void)t;
    (void)bIncludeRest;
    (void)fromItemIndex;
    (void)Err;
    return {};
}

TSimpleMidiChordItems TSimpleMidiEventBuffer::FindChordItems_AfterAtTime_Channel(int ch, float t, bool bIncludeRest, float Err) const
{
    (void)ch;
    (void)t;
    (void)bIncludeRest;
    (void)Err;
    return {};
}

int TSimpleMidiEventBuffer::FindNextItem_Note_Channel(int ch, int from, bool bIncludeRest) const
{
    (void)ch;
    (void)from;
    (void)bIncludeRest;
    return {};
}

int TSimpleMidiEventBuffer::FindNextItem_Rest_Channel(int ch, int from) const
{
    (void)ch;
    (void)from;
    return {};
}

int TSimpleMidiEventBuffer::GetFirstItemWithSameAtTime_Channel(int ch, int ItemIndexOfAtTime, bool bIncludeRest) const
{
    (void)ch;
    (void)ItemIndexOfAtTime;
    (void)bIncludeRest;
    return {};
}

TSimpleMidiChordItems TSimpleMidiEventBuffer::ChordItems_FindNext_FromItems_Channel(int ch, const TSimpleMidiChordItems& Items) const
{
    (void)ch;
    (void)Items;
    return {};
}

TSimpleMidiChordItems TSimpleMidiEventBuffer::ChordItems_FindPrev_FromItemIndex_Channel(int ch, int ItemIndex) const
{
    (void)ch;
    (void)ItemIndex;
    return {};
}

float TSimpleMidiEventBuffer::ChordItems_GetStartTime_Channel(int ch, const TSimpleMidiChordItems& Items) const
{
    (void)ch;
    (void)Items;
    return {};
}

float TSimpleMidiEventBuffer::ChordItems_GetEndTime_Channel(int ch, const TSimpleMidiChordItems& Items) const
{
    (void)ch;
    (void)Items;
    return {};
}

float TSimpleMidiEventBuffer::ChordItems_GetDurationTime_Channel(int ch, const TSimpleMidiChordItems& Items) const
{
    (void)ch;
    (void)Items;
    return {};
}

bool TSimpleMidiEventBuffer::ChordItems_IsRest_Channel(int ch, const TSimpleMidiChordItems& Items) const
{
    (void)ch;
    (void)Items;
    return false;
}

TrecSimpleMidiEvent* TSimpleMidiEventBuffer::ChordItems_GetFirstItemPtr_Channel(int ch, const TSimpleMidiChordItems& Items) const
{
    (void)ch;
    (void)Items;
    return {};
}

void TSimpleMidiEventBuffer::ChordItems_SetTime_Start_Channel(int ch, const TSimpleMidiChordItems& Items, float v)
{
    (void)ch;
    (void)Items;
    (void)v;
    
}

void TSimpleMidiEventBuffer::ChordItems_SetTime_End_Channel(int ch, const TSimpleMidiChordItems& Items, float v)
{
    (void)ch;
    (void)Items;
    (void)v;
    
}

int TSimpleMidiEventBuffer::ChordItems_GetTranspose_Channel(int ch, const TSimpleMidiChordItems& Items) const
{
    (void)ch;
    (void)Items;
    return {};
}
