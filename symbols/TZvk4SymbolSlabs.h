#pragma once

#include <cstddef>

// Storage of score symbols. A build creates thousands of symbols one after another and every
// layout step walks them in that order, so they are placed side by side in large aligned slabs
// rather than wherever the general heap has room. A slab emptied of its symbols is kept for the
// next build (up to 64 MB) or freed; the slab still taking new symbols starts again. Under the
// address sanitizer freed symbols and a gap after each are poisoned, so misuse is still caught.
class TZvk4SymbolSlabs
{
public:
    static void* Allocate(std::size_t ASize);
    static void Free(void* APtr) noexcept;
};
