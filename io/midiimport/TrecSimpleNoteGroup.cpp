#include "io/midiimport/TrecSimpleNoteGroup.h"

bool TrecSimpleNoteGroup::IsSpecial3Tuplet(float& FirstDuration, float& LastDuration) const
{
    (void)FirstDuration;
    (void)LastDuration;
    return false;
}

float TrecSimpleNoteGroup::GetNoteRealDV(int ANoteIndex) const
{
    (void)ANoteIndex;
    return {};
}

QString TrecSimpleNoteGroup::ToABCText() const
{
    return {};
}
