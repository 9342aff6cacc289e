/*
 * Keeps a program-wide list of hook sets and runs their Create, Free or Clear hooks together.
 * ABC_CachedDics_Register adds a set and returns its handle; bCreated remembers whether the sets
 * are created, so a repeated create or free call does nothing. Each bulk call walks a copy of the
 * list, so hooks may change the list meanwhile.
 */
#include "abcscanner/ZvkABCCachedDics.h"

#include <QList>

namespace
{

struct TCachedDicEntry
{
    int Handle = 0;
    TrecZvk4CachedDicHooks Hooks;
};

struct TCachedDicRegistry
{
    QList<TCachedDicEntry> Entries;
    int NextHandle = 1;
    bool bCreated = false;
};

// Function-local, so units may register from their static initialisers.
TCachedDicRegistry& Registry()
{
    static TCachedDicRegistry registry;
    return registry;
}

void Call(const std::function<void()>& AHook)
{
    // An unset hook is skipped, since calling an empty std::function throws.
    if (AHook)
        AHook();
}

} // namespace

int ABC_CachedDics_Register(const TrecZvk4CachedDicHooks& AHooks)
{
    TCachedDicRegistry& registry = Registry();
    const int handle = registry.NextHandle++;
    registry.Entries.append(TCachedDicEntry{handle, AHooks});
    if (registry.bCreated)
        Call(AHooks.Create);
    return handle;
}

void ABC_CachedDics_Unregister(int AHandle)
{
    QList<TCachedDicEntry>& entries = Registry().Entries;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries.at(i).Handle == AHandle)
        {
            entries.removeAt(i);
            return;
        }
}

void ABC_CachedDics_CreateAll()
{
    TCachedDicRegistry& registry = Registry();
    if (registry.bCreated)
        return;
    // Set before the hooks run: a unit that registers from inside a Create hook is not in the copy
    // below, and ABC_CachedDics_Register creates it at once because of this flag.
    registry.bCreated = true;
    const QList<TCachedDicEntry> entries = registry.Entries; // a hook may register more
    for (const TCachedDicEntry& entry : entries)
        Call(entry.Hooks.Create);
}

void ABC_CachedDics_FreeAll()
{
    TCachedDicRegistry& registry = Registry();
    if (!registry.bCreated)
        return;
    registry.bCreated = false;
    const QList<TCachedDicEntry> entries = registry.Entries;
    for (const TCachedDicEntry& entry : entries)
        Call(entry.Hooks.Free);
}

void ABC_CachedDics_ClearAll(bool bWithFontCaches)
{
    const QList<TCachedDicEntry> entries = Registry().Entries;
    for (const TCachedDicEntry& entry : entries)
        if (!entry.Hooks.bFontCache || bWithFontCaches)
            Call(entry.Hooks.Clear);
}
