#include "model/TZvk4SimpleBuffer.h"

#include "model/TrecNoteInfoForContinueScrollInfo.h"
#include "playback/MidiFile.h"
#include "playback/TMetronome.h"
#include "playback/TMidiBuffer.h"
#include "playback/TMidiPlay.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"

#include <algorithm>

namespace
{
constexpr float cMinSpeedRatio = 0.5f;
constexpr float cMaxSpeedRatio = 2.0f;
} // namespace

bool TZvk4SimpleBuffer::Melody_SetPlayOn(bool Value, float SpeedRatio)
{
    PlayIndicator_ResetAll();
    NoteInfoForContinueScrollInfo_Current().PrepareBeatCounter = -1;
    if (Value == Melody_IsPlaying() || !gZvk4Melody)
        return false;
    if (Value)
    {
        MidiPlay_SetCallbackCounter(0);
        TMidiBuffer* Buffer = gZvk4Melody->MidiBuffer();
        if (!Buffer || Buffer->AllEmpty())
            return false;
        gZvk4Melody->ProcessBeforePlayOn();
        if (GlobalMetronome)
            GlobalMetronome->SetSpeedRatio(std::clamp(SpeedRatio, cMinSpeedRatio, cMaxSpeedRatio));
        if (!gZvk4Melody->MidiPlay())
            return false;
        gZvk4Melody->MidiPlay()->SetPlayOn(true);
        return gZvk4Melody->MidiPlay()->PlayOn();
    }
    gZvk4Melody->MidiPlay()->SetPlayOn(false);
    gZvk4Melody->ProcessAfterPlayOff();
    gZvk4Melody->MidiPlay()->StartFrom_ms = 0.0f;
    return true;
}

void TZvk4SimpleBuffer::Melody_MuteAll()
{
    if (gZvk4Melody)
        gZvk4Melody->MuteAllChannels();
}

bool TZvk4SimpleBuffer::Melody_IsPlaying() const
{
    return gZvk4Melody && gZvk4Melody->MidiPlay() && gZvk4Melody->MidiPlay()->PlayOn();
}
