#include "io/midiimport/TSimpleMidiEventBuffer.h"

void TSimpleMidiEventBuffer::Process_FindTuplet_AllChannel(bool bWithTupletRest)
{
    (void)bWithTupletRest;
    
}

void TSimpleMidiEventBuffer::Process_FindTuplet_Channel(int ch, bool bWithTupletRest)
{
    (void)ch;
    (void)bWithTupletRest;
    
}
