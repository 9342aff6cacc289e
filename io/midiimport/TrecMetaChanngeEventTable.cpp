#include "io/midiimport/TrecMetaChanngeEventTable.h"

void TrecMetaChanngeEventTable::Clear()
{
    
}

int TrecMetaChanngeEventTable::GetItemIndexAt4thTime_Key(float t) const
{
    (void)t;
    return {};
}

int TrecMetaChanngeEventTable::GetItemIndexAt4thTime_Tact(float t) const
{
    (void)t;
    return {};
}

int TrecMetaChanngeEventTable::GetValueAt4thTime_Key(float t) const
{
    (void)t;
    return {};
}

TTact TrecMetaChanngeEventTable::GetValueAt4thTime_Tact(float t, bool bAtTimeIsMeasureStart) const
{
    (void)t;
    (void)bAtTimeIsMeasureStart;
    return {};
}
