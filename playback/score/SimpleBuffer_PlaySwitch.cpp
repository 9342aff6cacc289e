/*
 * Starts and stops playback of the made buffer and reports whether it is running. A start installs
 * the link callbacks, requires a buffer with content, lets the engine prepare, sets the
 * metronome's speed and only then switches the player on. A stop switches the player off first,
 * then lets the engine finish and resets the start position.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "model/TZvk4PlaybackLink.h"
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
// The play window offers 0.3 .. 2.0; a start plays what it shows.
constexpr float cMinSpeedRatio = 0.3f;
constexpr float cMaxSpeedRatio = 2.0f;

// The indicator families reach the engine through the link; filled at every start.
void PlaybackLink_Install()
{
    // The callbacks look up the global engine and metronome on every call, so they keep working
    // when either is replaced or gone; without a metronome the tempo reads 120.
    TZvk4PlaybackLink::IsPlaying = [] { return gZvk4Melody && gZvk4Melody->MidiPlay() && gZvk4Melody->MidiPlay()->PlayOn(); };
    TZvk4PlaybackLink::GetTempo = [] { return GlobalMetronome ? GlobalMetronome->GetRealTempo() : 120.0f; };
    TZvk4PlaybackLink::GetTact = [] { return GlobalMetronome ? GlobalMetronome->Tact() : TTact(); };
    TZvk4PlaybackLink::NoteOn = [](int Channel, int Note, int Velocity)
    {
        if (gZvk4Melody)
            gZvk4Melody->NoteOn(Channel, Note, Velocity);
    };
}
} // namespace

// Asking for the state already in effect returns false, yet the indicator and the beat counter
// have been reset by then. A start returns what the player reports, not merely that it was asked.
bool TZvk4SimpleBuffer::Melody_SetPlayOn(bool Value, float SpeedRatio)
{
    PlayIndicator_ResetAll();
    NoteInfoForContinueScrollInfo_Current().PrepareBeatCounter = -1;
    if (Value == Melody_IsPlaying() || !gZvk4Melody)
        return false;
    if (Value)
    {
        PlaybackLink_Install();
        MidiPlay_SetCallbackCounter(0);
        TMidiBuffer* Buffer = gZvk4Melody->MidiBuffer();
        if (!Buffer || Buffer->AllEmpty())
            return false;
        gZvk4Melody->ProcessBeforePlayOn();
        // A ratio of 5.0 plays at 2.0 and one of 0.1 at 0.3.
        if (GlobalMetronome)
            GlobalMetronome->SetSpeedRatio(std::clamp(SpeedRatio, cMinSpeedRatio, cMaxSpeedRatio));
        if (!gZvk4Melody->MidiPlay())
            return false;
        gZvk4Melody->MidiPlay()->SetPlayOn(true);
        return gZvk4Melody->MidiPlay()->PlayOn();
    }
    // MidiPlay() needs no null test here: a stop gets this far only if Melody_IsPlaying() was
    // true, which requires the player.
    gZvk4Melody->MidiPlay()->SetPlayOn(false);
    gZvk4Melody->ProcessAfterPlayOff();
    // Keeps a start position used for this run from carrying over into the next.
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
