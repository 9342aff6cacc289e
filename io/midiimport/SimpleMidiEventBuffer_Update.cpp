#include "io/midiimport/TSimpleMidiEventBuffer.h"

void TSimpleMidiEventBuffer::InitializeFromMidiBuffer(const TMidiBuffer* AMidiBuffer)
{
    (void)AMidiBuffer;
    
}

void TSimpleMidiEventBuffer::UpdateAll()
{
    
}

void TSimpleMidiEventBuffer::PackAndSort_All()
{
    
}

void TSimpleMidiEventBuffer::UpdateMetaChanngeEventTable()
{
    
}

void TSimpleMidiEventBuffer::UpdateEndTime_ByNote()
{
    
}

void TSimpleMidiEventBuffer::UpdateMeasureInfoTable()
{
    
}

void TSimpleMidiEventBuffer::UpdateEndTime_ByMeasure()
{
    
}

int TSimpleMidiEventBuffer::GetTransposeByTime(float aTime) const
{
    (void)aTime;
    return {};
}
