#include "io/midiimport/TrecSimpleNoteBuffer.h"

void TrecSimpleNoteBuffer::Clear_AllChannel()
{
    
}

void TrecSimpleNoteBuffer::Clear_Channel(int ch)
{
    (void)ch;
    
}

bool TrecSimpleNoteBuffer::IsEmpty_Channel(int ch) const
{
    (void)ch;
    return false;
}

void TrecSimpleNoteBuffer::AddItem_Channel(int ch, const TrecSimpleNoteGroup_FullMeasure& AItem)
{
    (void)ch;
    (void)AItem;
    
}

QString TrecSimpleNoteBuffer::ToABCText_Voice(const TrecOptionsForGetABCTextFromMidiFile& Options, const QString& Title) const
{
    (void)Options;
    (void)Title;
    return {};
}

QString TrecSimpleNoteBuffer::ToABCText_Lyric(const TrecOptionsForGetABCTextFromMidiFile& Options, TrecLyricItemArray& LyricArray) const
{
    (void)Options;
    (void)LyricArray;
    return {};
}

TrecSimpleNoteBuffer_ForMidiImportLyric TrecSimpleNoteBuffer::ScanForMidiImportLyric() const
{
    return {};
}
