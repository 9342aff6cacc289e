#pragma once

#include "foundation/TrecChorusModeParams.h"

#include <atomic>

class TZvk4Melody;
struct TrecMidiDataBufferItems;

// The playback engine's global companions.

// The program's playback engine, made and freed by the main window; nullptr when there is none.
extern TZvk4Melody* gZvk4Melody;

// The metronome test: the items its loop plays and the flag that stops it. The dialog that
// runs the test replaces the items while the loop may read them: both go through a lock.
void TestMetronome_SetItems(const TrecMidiDataBufferItems& AItems);
TrecMidiDataBufferItems TestMetronome_GetItems();
std::atomic<bool>& TestMetronome_StopFlag();
