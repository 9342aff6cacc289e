#include "io/midiimport/TrecSimpleNoteBuffer_ForMidiImportLyric.h"

void TrecSimpleNoteBufferItem_ForMidiImportLyric::Initialize(float ADVPos, int ANoteIndex, int APartIndex)
{
    (void)ADVPos;
    (void)ANoteIndex;
    (void)APartIndex;
    
}
void TrecSimpleNoteBuffer_ForMidiImportLyric::AddItem(const TrecSimpleNoteBufferItem_ForMidiImportLyric& AItem)
{
    (void)AItem;
    
}

int TrecSimpleNoteBuffer_ForMidiImportLyric::FindItem(float ADVPos, int APartIndex) const
{
    (void)ADVPos;
    (void)APartIndex;
    return {};
}
