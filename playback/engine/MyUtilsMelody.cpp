/*
 * Keeps the pointer to the playback engine and the state shared by the metronome test. The items
 * are copied in and out under one lock, while the atomic stop flag can be polled without taking
 * that lock.
 */
#include "playback/engine/MyUtilsMelody.h"

#include "foundation/TrecZvk5MakeBufferOptions.h"
#include "foundation/TrecChorusModeParams.h"

#include <mutex>

TZvk4Melody* gZvk4Melody = nullptr;

namespace
{

std::mutex gTestMetronomeLock;
TrecMidiDataBufferItems gTestMetronomeItems;
std::atomic<bool> gTestMetronomeStop{false};

} // namespace

void TestMetronome_SetItems(const TrecMidiDataBufferItems& AItems)
{
    const std::lock_guard<std::mutex> Lock(gTestMetronomeLock);
    gTestMetronomeItems = AItems;
}

TrecMidiDataBufferItems TestMetronome_GetItems()
{
    // The copy shares the items' storage until one side changes them.
    const std::lock_guard<std::mutex> Lock(gTestMetronomeLock);
    return gTestMetronomeItems;
}

std::atomic<bool>& TestMetronome_StopFlag()
{
    return gTestMetronomeStop;
}
