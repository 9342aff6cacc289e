#include "io/midiimport/TSimpleMidiEventBuffer.h"

int TSimpleMidiEventBuffer::Process_GetQuantizeLevel() const
{
    return {};
}

void TSimpleMidiEventBuffer::Process_GetQuantizeRes(const TrecOptionsForGetABCTextFromMidiFile& Options, float& QuantizeRes, float& RestRes, bool& bOptimizeRest) const
{
    (void)Options;
    (void)QuantizeRes;
    (void)RestRes;
    (void)bOptimizeRest;
    
}

void TSimpleMidiEventBuffer::Process_Quantize_AllChannel(float QuantizeRes)
{
    (void)QuantizeRes;
    
}

void TSimpleMidiEventBuffer::Process_Quantize_Channel(int ch, float QuantizeRes)
{
    (void)ch;
    (void)QuantizeRes;
    
}

void TSimpleMidiEventBuffer::Process_AfterQuantize_DeleteOverlap_AllChannel()
{
    
}

void TSimpleMidiEventBuffer::Process_AfterQuantize_AlignChord_AllChannel()
{
    
}

void TSimpleMidiEventBuffer::Process_AfterQuantize_AlignChord_Channel(int ch)
{
    (void)ch;
    
}

void TSimpleMidiEventBuffer::Process_Chord_RemoveRestAndSame_AllChannel(bool bNoChord, bool bRemoveSameItem)
{
    (void)bNoChord;
    (void)bRemoveSameItem;
    
}

void TSimpleMidiEventBuffer::Process_Chord_RemoveRestAndSame_Channel(int ch, bool bNoChord, bool bRemoveSameItem)
{
    (void)ch;
    (void)bNoChord;
    (void)bRemoveSameItem;
    
}

void TSimpleMidiEventBuffer::Process_MergeRestToPrevNote_AllChannel(float MinDurationForRest, bool bOptimizeRest)
{
    (void)MinDurationForRest;
    (void)bOptimizeRest;
    
}

void TSimpleMidiEventBuffer::Process_MergeRestToPrevNote_Channel(int ch, float MinDurationForRest, bool bOptimizeRest)
{
    (void)ch;
    (void)MinDurationForRest;
    (void)bOptimizeRest;
    
}
