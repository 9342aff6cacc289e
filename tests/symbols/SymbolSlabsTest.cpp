/*
 * Tests the slab allocator for symbols through its static Allocate and Free. Blocks are filled
 * with a known byte when made and checked for it before they are freed, which shows overlaps and
 * stray writes. The allocator's state carries over from one test to the next, so no test may
 * assume it starts on an empty slab.
 */
#include "symbols/TZvk4SymbolSlabs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace
{
struct TBlock
{
    void* Ptr;
    std::size_t Size;
    unsigned char Fill;
};

// Fills the block to its last byte, so an overlap with a neighbour overwrites a byte that Intact
// compares.
TBlock Make(std::size_t ASize, unsigned char AFill)
{
    void* p = TZvk4SymbolSlabs::Allocate(ASize);
    std::memset(p, AFill, ASize);
    return {p, ASize, AFill};
}

bool Intact(const TBlock& B)
{
    const auto* c = static_cast<const unsigned char*>(B.Ptr);
    return std::all_of(c, c + B.Size, [&](unsigned char x) { return x == B.Fill; });
}
} // namespace

TEST(SymbolSlabsTest, SymbolsMadeInTurnLieInTurnAndKeepTheirBytes)
{
    // Sizes of the symbol kinds, more than one slab's worth, and one too large for a slab.
    std::vector<TBlock> Blocks;
    const std::size_t Sizes[] = {960, 24, 1500, 8, 700, 200 * 1024};
    // All 6000 blocks are alive at once: 1000 rounds with 3192 bytes in small blocks and 204800 in
    // a large one, about 208 MB. The fill wraps at 256, so neighbours still differ.
    for (int i = 0; i < 6000; ++i)
        Blocks.push_back(Make(Sizes[i % 6], static_cast<unsigned char>(i)));
    for (std::size_t i = 0; i + 1 < Blocks.size(); ++i)
    {
        // The addresses are compared as integers, because ordering pointers into separate
        // allocations is not specified. Pairs that are far apart or run backwards are skipped
        // below as lying in different slabs.
        const auto a = reinterpret_cast<std::uintptr_t>(Blocks[i].Ptr);
        const auto b = reinterpret_cast<std::uintptr_t>(Blocks[i + 1].Ptr);
        EXPECT_EQ(a % 16, 0u);
        // Neighbours in the same slab follow each other without overlapping.
        if (Blocks[i].Size < 100000 && Blocks[i + 1].Size < 100000 && b > a && b - a < 4096)
        {
            EXPECT_GE(b - a, Blocks[i].Size);
        }
    }
    // Freed in a scattered order, the others keep their bytes.
    std::mt19937 Rng(7);
    std::shuffle(Blocks.begin(), Blocks.end(), Rng);
    for (std::size_t i = 0; i < Blocks.size(); ++i)
    {
        // Survivors are checked at the start and halfway; doing it after every free would take
        // quadratic time.
        if (i == 0 || i == Blocks.size() / 2)
        {
            for (std::size_t k = i; k < Blocks.size(); ++k)
                ASSERT_TRUE(Intact(Blocks[k])) << k;
        }
        TZvk4SymbolSlabs::Free(Blocks[i].Ptr);
    }
    TZvk4SymbolSlabs::Free(nullptr);
}

TEST(SymbolSlabsTest, AnEmptiedSlabIsUsedAgainFromItsStart)
{
    // A fresh slab for this test: fill the current one past its end first.
    std::vector<void*> Filler;
    for (int i = 0; i < 3000; ++i)
        Filler.push_back(TZvk4SymbolSlabs::Allocate(1000));
    for (void* p : Filler)
        TZvk4SymbolSlabs::Free(p);

    // Both blocks must be freed before the slab is empty. Again would get a later address if the
    // slab went on from where Second ended.
    void* First = TZvk4SymbolSlabs::Allocate(960);
    void* Second = TZvk4SymbolSlabs::Allocate(960);
    TZvk4SymbolSlabs::Free(Second);
    TZvk4SymbolSlabs::Free(First);
    // The next build starts where the last one did.
    void* Again = TZvk4SymbolSlabs::Allocate(960);
    EXPECT_EQ(Again, First);
    TZvk4SymbolSlabs::Free(Again);
}

TEST(SymbolSlabsTest, SymbolsOfAThreadThatEndedAreFreedLater)
{
    std::vector<TBlock> Blocks;
    std::thread Maker([&]
    {
        for (int i = 0; i < 3000; ++i)
            Blocks.push_back(Make(960, static_cast<unsigned char>(i)));
    });
    // The join ends the maker thread before anything is freed, and it also makes Blocks readable
    // here without a lock.
    Maker.join();
    for (const TBlock& B : Blocks)
    {
        EXPECT_TRUE(Intact(B));
        TZvk4SymbolSlabs::Free(B.Ptr);
    }
}

#if defined(__SANITIZE_ADDRESS__)
TEST(SymbolSlabsDeathTest, ReadingAFreedSymbolOrPastItsEndIsCaught)
{
    // This style runs the test binary afresh for the child instead of carrying on from a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pointer is volatile so that the read, whose value is not used, is not optimised away.
    EXPECT_DEATH(
        {
            auto* p = static_cast<volatile char*>(TZvk4SymbolSlabs::Allocate(64));
            TZvk4SymbolSlabs::Free(const_cast<char*>(p));
            (void)p[10];
        },
        "use-after-poison|use-after-free");
    // The read lands 8 bytes past the 64 that were asked for, so the space behind a block has to
    // be poisoned too.
    EXPECT_DEATH(
        {
            auto* p = static_cast<volatile char*>(TZvk4SymbolSlabs::Allocate(64));
            (void)p[64 + 8];
        },
        "use-after-poison|overflow");
}
#endif
