// The free fermata at a note: the tempo and beats a simulation starts from, and the hidden note
// that an earlier simulation put after it.

#include "model/TZvk4SimpleBuffer.h"

#include "symbols/TZvk4Symbol.h"

namespace
{
// The visible note of a simulation keeps a coefficient this small.
constexpr float cSimulatedAWCoefMin = 0.001f;
constexpr float cSimulatedAWCoefMax = 0.05f;
} // namespace

void TZvk4SimpleBuffer::RenYiYanChang_GetBPMAndDuration_FromBasicIndex(int ANote, float& BPM, float& Duration) const
{
    BPM = -1.0f;
    Duration = -1.0f;
    if (!Basic_IsNote(ANote))
        return;
    Duration = Basic_GetDV(ANote);
    const int song = SectionInfo_IndexOf_FromBasicIndex(ANote);
    if (song >= 0)
        BPM = Song_GetTempoFromBasicIndex(song, ANote);
}

bool TZvk4SimpleBuffer::CaretPosIsRenYiYanChangByAddNote(int& InitNote) const
{
    InitNote = -1;
    const int caret = GetBasicIndexOfCaret();
    if (!Basic_IsNote(caret))
        return false;
    const int first = Basic_IsHided(caret) ? caret - 1 : caret;
    const int second = first + 1;
    if (!Basic_IsNote(first) || Basic_IsHided(first) || !Basic_WithRenYiYanChang(first))
        return false;
    const float coef = Basic_GetSymbol(first)->AWCoef();
    if (coef < cSimulatedAWCoefMin || coef > cSimulatedAWCoefMax)
        return false;
    if (!Basic_IsNote(second) || !Basic_IsHided(second))
        return false;
    InitNote = first;
    return true;
}
