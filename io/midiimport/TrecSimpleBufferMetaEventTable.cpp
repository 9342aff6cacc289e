#include "io/midiimport/TrecSimpleBufferMetaEventTable.h"

void TrecSimpleBufferMetaEventTable::Clear()
{
    
}

void TrecSimpleBufferMetaEventTable::AddItem_Meter(int AMeasure, const TrecZvk4Meter& AMeter)
{
    (void)AMeasure;
    (void)AMeter;
    
}

void TrecSimpleBufferMetaEventTable::AddItem_Key(float AtTime_4th, int ATranspose)
{
    (void)AtTime_4th;
    (void)ATranspose;
    
}

void TrecSimpleBufferMetaEventTable::AddItem_Tempo(float AtTime_4th, float ATempo)
{
    (void)AtTime_4th;
    (void)ATempo;
    
}

TrecZvk4Meter TrecSimpleBufferMetaEventTable::GetMeterAtMeasure(int m) const
{
    (void)m;
    return {};
}

float TrecSimpleBufferMetaEventTable::GetDVPosFromMeasureIndex(int m) const
{
    (void)m;
    return {};
}

int TrecSimpleBufferMetaEventTable::GetKeyAtMeasure(int m) const
{
    (void)m;
    return {};
}

float TrecSimpleBufferMetaEventTable::GetTempoAtMeasure(int m) const
{
    (void)m;
    return {};
}

bool TrecSimpleBufferMetaEventTable::WithMeterChangeAtMeasure(int m, TrecZvk4Meter& NewMeter) const
{
    (void)m;
    (void)NewMeter;
    return false;
}

bool TrecSimpleBufferMetaEventTable::WithKeyChangeAtMeasure(int m, int& NewKey) const
{
    (void)m;
    (void)NewKey;
    return false;
}

bool TrecSimpleBufferMetaEventTable::WithTempoChangeAtMeasure(int m, float& NewTempo) const
{
    (void)m;
    (void)NewTempo;
    return false;
}

int TrecSimpleBufferMetaEventTable::GetInitKey() const
{
    return {};
}

TrecZvk4Meter TrecSimpleBufferMetaEventTable::GetInitMeter() const
{
    return {};
}

float TrecSimpleBufferMetaEventTable::GetInitTempo() const
{
    return {};
}

QString TrecSimpleBufferMetaEventTable::ToABCText_ForInitValue() const
{
    return {};
}
