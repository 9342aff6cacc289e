/*
 * Implements a caret kept as a symbol index plus a side, and derives the neighbouring symbols from
 * the pair.
 */
#include "foundation/TrecZvk4CaretPos_Index.h"

namespace {
// Wraps instead of overflowing at the ends of the 32-bit range.
std::int32_t AddWrapped(std::int32_t a, std::int32_t b)
{
    // The 64-bit sum is exact; narrowing wraps it, so 2147483647 + 1 gives -2147483648.
    return static_cast<std::int32_t>(std::int64_t(a) + b);
}
} // namespace

TrecZvk4CaretPos_Index TrecZvk4CaretPos_Index::Create(std::int32_t ABasicIndex, bool AbRight)
{
    TrecZvk4CaretPos_Index p;
    p.Initialize(ABasicIndex, AbRight);
    return p;
}

void TrecZvk4CaretPos_Index::Initialize(std::int32_t ABasicIndex, bool AbRight)
{
    BasicIndex = ABasicIndex;
    bRight = AbRight;
}

void TrecZvk4CaretPos_Index::SetToDefault() { Initialize(0, false); }

// Ignores the side: (5, true) gives 5, while (6, false), the same place, gives 6.
std::int32_t TrecZvk4CaretPos_Index::GetEditPos() const { return BasicIndex; }

// Both (5, true) and (6, false) give 6 here and 5 from GetLeftPos.
std::int32_t TrecZvk4CaretPos_Index::GetRightPos() const { return bRight ? AddWrapped(BasicIndex, 1) : BasicIndex; }

std::int32_t TrecZvk4CaretPos_Index::GetLeftPos() const { return bRight ? BasicIndex : AddWrapped(BasicIndex, -1); }

bool TrecZvk4CaretPos_Index::EqualWith(const TrecZvk4CaretPos_Index& ACaretPos) const
{
    return BasicIndex == ACaretPos.BasicIndex && bRight == ACaretPos.bRight;
}
