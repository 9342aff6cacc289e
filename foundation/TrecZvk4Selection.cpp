/*
 * Keeps a selection as an anchor and a caret and works out its direction, its ends and the symbols
 * it covers. Comparisons use the right position of both ends, so head and tail come out in order
 * whichever way the selection was made. The clearing functions collapse both ends onto one caret
 * position, which makes the selection empty.
 */
#include "foundation/TrecZvk4Selection.h"

void TrecZvk4Selection::Initialize(const TrecZvk4CaretPos_Index& ACaretPos_Start,
                                   const TrecZvk4CaretPos_Index& ACaretPos_End)
{
    CaretPos_Start = ACaretPos_Start;
    CaretPos_End = ACaretPos_End;
}

void TrecZvk4Selection::InitializeToEmpty(const TrecZvk4CaretPos_Index& ACaretPos) { Initialize(ACaretPos, ACaretPos); }

void TrecZvk4Selection::InitializeToEmpty(std::int32_t ABasicIndex, bool AbRight)
{
    InitializeToEmpty(TrecZvk4CaretPos_Index::Create(ABasicIndex, AbRight));
}

void TrecZvk4Selection::InitializeFromBasicIndexRange(const TQXRange& ABasicIndexRange)
{
    // The start is made with the right flag off and the end with it on, so that the first and the
    // last symbol are both covered.
    Initialize(TrecZvk4CaretPos_Index::Create(ABasicIndexRange.StartIndex, false),
               TrecZvk4CaretPos_Index::Create(ABasicIndexRange.GetEndIndex(), true));
}

void TrecZvk4Selection::SetToDefault() { InitializeToEmpty(0, false); }

void TrecZvk4Selection::SetToDocStart() { InitializeToEmpty(0, false); }

TrecZvk4CaretPos_Index TrecZvk4Selection::GetCaretPos() const { return CaretPos_End; }

std::int32_t TrecZvk4Selection::GetCaretEditPos() const { return CaretPos_End.GetEditPos(); }

std::int32_t TrecZvk4Selection::GetCaretRightPos() const { return CaretPos_End.GetRightPos(); }

std::int32_t TrecZvk4Selection::GetCaretLeftPos() const { return CaretPos_End.GetLeftPos(); }

bool TrecZvk4Selection::IsInvert() const { return CaretPos_End.GetRightPos() < CaretPos_Start.GetRightPos(); }

TrecZvk4CaretPos_Index TrecZvk4Selection::GetCaretPosForHead() const
{
    // Equal positions do not count as inverted, so the start is then the head.
    return IsInvert() ? CaretPos_End : CaretPos_Start;
}

TrecZvk4CaretPos_Index TrecZvk4Selection::GetCaretPosForTail() const
{
    return IsInvert() ? CaretPos_Start : CaretPos_End;
}

TQXRange TrecZvk4Selection::GetBasicIndexRange() const
{
    const std::int32_t a = CaretPos_Start.GetRightPos();
    const std::int32_t b = CaretPos_End.GetRightPos();
    if (a == b)
        return TQXRange(CaretPos_Start.BasicIndex, 0);
    // Taken in 64 bits so that the subtraction cannot overflow. The lower position starts the
    // range: 7 and 4 give start 4, count 3.
    const std::int64_t d = std::int64_t(a) - b;
    return TQXRange(a < b ? a : b, static_cast<std::int32_t>(d < 0 ? -d : d));
}

bool TrecZvk4Selection::IsEmpty() const { return GetBasicIndexRange().IsInvalidOrEmpty(); }

void TrecZvk4Selection::Clear() { InitializeToEmpty(GetCaretPos()); }

void TrecZvk4Selection::ClearToHead() { InitializeToEmpty(GetCaretPosForHead()); }

void TrecZvk4Selection::ClearToTail() { InitializeToEmpty(GetCaretPosForTail()); }

bool TrecZvk4Selection::AdjustCaretPos(std::int32_t AOffset)
{
    const std::int32_t n = static_cast<std::int32_t>(std::int64_t(GetCaretLeftPos()) + AOffset);
    // The caret moves even when the result is false: left position 0 with offset -1 puts it right
    // of index -1.
    InitializeToEmpty(n, true);
    return n >= 0;
}
