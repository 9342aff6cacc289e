#include "io/midiimport/TSimpleMidiEventBuffer.h"

void TSimpleMidiEventBuffer::Clear()
{
    
}

void TSimpleMidiEventBuffer::AddItem_Channel(int ch, const TrecSimpleMidiEvent& AItem)
{
    (void)ch;
    (void)AItem;
    
}

void TSimpleMidiEventBuffer::AddItem_Meta(const TrecSimpleMidiEvent& AItem)
{
    (void)AItem;
    
}

int TSimpleMidiEventBuffer::GetItemCount_Channel(int ch) const
{
    (void)ch;
    return {};
}

int TSimpleMidiEventBuffer::GetItemCount_Meta() const
{
    return {};
}

TrecSimpleMidiEvent* TSimpleMidiEventBuffer::GetItemPtr_Channel(int ch, int ItemIndex) const
{
    (void)ch;
    (void)ItemIndex;
    return {};
}

TrecSimpleMidiEvent* TSimpleMidiEventBuffer::GetItemPtr_Meta(int ItemIndex) const
{
    (void)ItemIndex;
    return {};
}

void TSimpleMidiEventBuffer::NilItem_Channel(int ch, int ItemIndex, bool bDelete)
{
    (void)ch;
    (void)ItemIndex;
    (void)bDelete;
    
}

bool TSimpleMidiEventBuffer::NoNormalNoteItem_Channel(int ch) const
{
    (void)ch;
    return false;
}

int TSimpleMidiEventBuffer::GetItemIndexOf_FirstNormalNote_Channel(int ch) const
{
    (void)ch;
    return {};
}

float TSimpleMidiEventBuffer::GetItemTime_Start_Channel(int ch, int ItemIndex) const
{
    (void)ch;
    (void)ItemIndex;
    return {};
}

float TSimpleMidiEventBuffer::GetItemTime_End_Channel(int ch, int ItemIndex) const
{
    (void)ch;
    (void)ItemIndex;
    return {};
}

bool TSimpleMidiEventBuffer::CheckPtr(const TrecSimpleMidiEvent* AItemPtr) const
{
    (void)AItemPtr;
    return false;
}

void TSimpleMidiEventBuffer::SetFailure(const QString& AText) const
{
    (void)AText;
    
}
