#include "symbols/TZvk4SymbolSlabs.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ZVK_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ZVK_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
constexpr std::size_t cRedZone = 32; // poisoned gap after each object, so overruns are caught
#else
#define ZVK_POISON(p, n) ((void)(p), (void)(n))
#define ZVK_UNPOISON(p, n) ((void)(p), (void)(n))
constexpr std::size_t cRedZone = 0;
#endif

namespace
{
constexpr std::size_t cSlabSize = std::size_t(2) << 20;
constexpr std::size_t cAlign = 16;
// Objects larger than this come from the general heap.
constexpr std::size_t cLargest = cSlabSize / 16;

// Every object is preceded by a header: the slab it lives in (null for the general heap) and
// the object's size.
// References counts the slab's live objects, plus one while new objects still come from it.
struct TSlab
{
    std::atomic<std::int64_t> References{1};
    std::size_t Used = 0; // bytes handed out from the slab's start
};
constexpr std::size_t cHeader = 16;
constexpr std::size_t cSlabHeader = (sizeof(TSlab) + cAlign - 1) / cAlign * cAlign;

struct THeader
{
    TSlab* Slab;
    std::size_t Size;
};
static_assert(sizeof(THeader) <= cHeader);

thread_local TSlab* tOpenSlab = nullptr;

// Emptied slabs kept for the next build, which needs about as many: fresh memory would have to
// be faulted in again. Their bytes stay poisoned.
constexpr int cSpareSlabs = 32; // 64 MB
std::mutex gSpareLock;
void* gSpare[cSpareSlabs] = {};
int gSpareCount = 0;

char* SlabBase(TSlab* ASlab) { return reinterpret_cast<char*>(ASlab); }

void ReleaseSlab(TSlab* ASlab)
{
    ASlab->~TSlab();
    {
        const std::lock_guard<std::mutex> Lock(gSpareLock);
        if (gSpareCount < cSpareSlabs)
        {
            gSpare[gSpareCount++] = ASlab;
            return;
        }
    }
    ZVK_UNPOISON(SlabBase(ASlab), cSlabSize);
    std::free(ASlab);
}

TSlab* NewSlab()
{
    void* p = nullptr;
    {
        const std::lock_guard<std::mutex> Lock(gSpareLock);
        if (gSpareCount > 0)
            p = gSpare[--gSpareCount];
    }
    if (!p)
    {
        p = std::aligned_alloc(cSlabSize, cSlabSize);
        if (!p)
            return nullptr;
        // Large pages where the system allows them: fewer address translations per walk.
        madvise(p, cSlabSize, MADV_HUGEPAGE);
    }
    TSlab* s = new (p) TSlab;
    s->Used = cSlabHeader;
    ZVK_POISON(SlabBase(s) + cSlabHeader, cSlabSize - cSlabHeader);
    return s;
}

void Unreference(TSlab* ASlab)
{
    const std::int64_t Before = ASlab->References.fetch_sub(1);
    if (Before == 1)
        ReleaseSlab(ASlab);
    else if (Before == 2 && ASlab == tOpenSlab)
        ASlab->Used = cSlabHeader; // only the open reference is left: start the slab again
}

// A thread that ends gives up its open slab; the slab goes with its last object.
struct TOpenSlabRelease
{
    ~TOpenSlabRelease()
    {
        if (TSlab* s = tOpenSlab)
        {
            tOpenSlab = nullptr;
            Unreference(s);
        }
    }
};
thread_local TOpenSlabRelease tOpenSlabRelease;
} // namespace

void* TZvk4SymbolSlabs::Allocate(std::size_t ASize)
{
    const std::size_t Body = (ASize + cAlign - 1) / cAlign * cAlign;
    const std::size_t Need = cHeader + Body + cRedZone;
    if (Need <= cLargest)
    {
        (void)&tOpenSlabRelease;
        TSlab* s = tOpenSlab;
        if (!s || s->Used + Need > cSlabSize)
        {
            if (TSlab* Fresh = NewSlab())
            {
                TSlab* Old = s;
                tOpenSlab = s = Fresh;
                if (Old)
                    Unreference(Old);
            }
            else
                s = nullptr;
        }
        if (s)
        {
            char* p = SlabBase(s) + s->Used;
            s->Used += Need;
            s->References.fetch_add(1);
            ZVK_UNPOISON(p, cHeader + ASize);
            *reinterpret_cast<THeader*>(p) = THeader{s, ASize};
            return p + cHeader;
        }
    }
    char* p = static_cast<char*>(::operator new(cHeader + ASize));
    *reinterpret_cast<THeader*>(p) = THeader{nullptr, ASize};
    return p + cHeader;
}

void TZvk4SymbolSlabs::Free(void* APtr) noexcept
{
    if (!APtr)
        return;
    char* p = static_cast<char*>(APtr) - cHeader;
    const THeader h = *reinterpret_cast<THeader*>(p);
    if (!h.Slab)
    {
        ::operator delete(p);
        return;
    }
    // The object's bytes are dead from here on; a slab started again unpoisons what it hands out.
    ZVK_POISON(p, cHeader + h.Size);
    Unreference(h.Slab);
}
