#include "model/TZvk4PlaybackLink.h"

std::function<bool()> TZvk4PlaybackLink::IsPlaying;
std::function<float()> TZvk4PlaybackLink::GetTempo;
std::function<TTact()> TZvk4PlaybackLink::GetTact;
std::function<void(int Channel, int Note, int Velocity)> TZvk4PlaybackLink::NoteOn;

TTact TZvk4PlaybackLink::GetTact_Get()
{
    return GetTact ? GetTact() : TTact();
}

void TZvk4PlaybackLink::Clear()
{
    IsPlaying = nullptr;
    GetTempo = nullptr;
    GetTact = nullptr;
    NoteOn = nullptr;
}
