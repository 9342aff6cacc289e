#pragma once

#include "foundation/TTact.h"

#include <functional>

// What the score's indicator families ask of the playback engine, which sits floors above the
// model. The engine's score floor fills it when a play starts (tests fill it themselves); an
// unset entry answers as if nothing played.
struct TZvk4PlaybackLink
{
    // The engine plays a buffer.
    static std::function<bool()> IsPlaying;
    // The tempo played, in quarter notes per minute (the speed ratio applied), and the meter.
    static std::function<float()> GetTempo;
    static std::function<TTact()> GetTact;
    // One note on a channel (the spoken count-in).
    static std::function<void(int Channel, int Note, int Velocity)> NoteOn;

    static bool IsPlaying_Get() { return IsPlaying && IsPlaying(); }
    static float GetTempo_Get() { return GetTempo ? GetTempo() : 120.0f; }
    static TTact GetTact_Get();
    static void Clear();
};
