#pragma once

#include <functional>

// Lifecycle of the program-wide text-keyed path caches. Every unit that keeps such a
// cache registers its hooks once; the main window creates, clears and frees them all.
struct TrecZvk4CachedDicHooks
{
    std::function<void()> Create; // optional
    std::function<void()> Free;   // optional
    std::function<void()> Clear;  // optional
    // A cache of the music font: cleared only when the font caches are asked for too.
    bool bFontCache = false;
};

// Returns a handle for ABC_CachedDics_Unregister. A unit registered after
// ABC_CachedDics_CreateAll is created at once.
int ABC_CachedDics_Register(const TrecZvk4CachedDicHooks& AHooks);
// Forgets the hooks without calling them.
void ABC_CachedDics_Unregister(int AHandle);

void ABC_CachedDics_CreateAll();
void ABC_CachedDics_FreeAll();
void ABC_CachedDics_ClearAll(bool bWithFontCaches);
