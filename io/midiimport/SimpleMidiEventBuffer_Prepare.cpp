#include "io/midiimport/TSimpleMidiEventBuffer.h"

void TSimpleMidiEventBuffer::Process_ClearTupletStatus_AllChannel()
{
    
}

void TSimpleMidiEventBuffer::Process_ClearTupletStatus_Channel(int ch)
{
    (void)ch;
    
}

void TSimpleMidiEventBuffer::Process_FindAndAlignChord_AllChannel()
{
    
}

void TSimpleMidiEventBuffer::Process_FindAndAlignChord_Channel(int ch)
{
    (void)ch;
    
}

void TSimpleMidiEventBuffer::Process_DeleteOverlap_AllChannel(bool bIncludeRest)
{
    (void)bIncludeRest;
    
}

void TSimpleMidiEventBuffer::Process_DeleteOverlap_Channel(int ch, bool bIncludeRest)
{
    (void)ch;
    (void)bIncludeRest;
    
}

void TSimpleMidiEventBuffer::Process_FindAndInsertRest_AllChannel()
{
    
}

void TSimpleMidiEventBuffer::Process_FindAndInsertRest_Channel(int ch)
{
    (void)ch;
    
}

void TSimpleMidiEventBuffer::Process_DeleteShortRest_AllChannel()
{
    
}

void TSimpleMidiEventBuffer::Process_DeleteShortRest_Channel(int ch)
{
    (void)ch;
    
}
