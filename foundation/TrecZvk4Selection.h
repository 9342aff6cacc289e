#pragma once

#include "abcscanner/TQXRange.h"
#include "foundation/TrecZvk4CaretPos_Index.h"

#include <cstdint>

// A selection from the anchor CaretPos_Start to the caret CaretPos_End. The ends are kept as
// made: the end may lie before the start (an inverted selection).
struct TrecZvk4Selection
{
    TrecZvk4CaretPos_Index CaretPos_Start;
    TrecZvk4CaretPos_Index CaretPos_End;

    void Initialize(const TrecZvk4CaretPos_Index& ACaretPos_Start, const TrecZvk4CaretPos_Index& ACaretPos_End);
    void InitializeToEmpty(const TrecZvk4CaretPos_Index& ACaretPos);
    void InitializeToEmpty(std::int32_t ABasicIndex, bool AbRight);
    // The symbols of the range selected, the caret after the last; the range is not tested.
    void InitializeFromBasicIndexRange(const TQXRange& ABasicIndexRange);
    void SetToDefault();
    void SetToDocStart();

    TrecZvk4CaretPos_Index GetCaretPos() const;
    std::int32_t GetCaretEditPos() const;
    std::int32_t GetCaretRightPos() const;
    std::int32_t GetCaretLeftPos() const;

    bool IsInvert() const;
    TrecZvk4CaretPos_Index GetCaretPosForHead() const;
    TrecZvk4CaretPos_Index GetCaretPosForTail() const;

    // The selected basic symbols; an empty selection gives (start's BasicIndex, 0).
    TQXRange GetBasicIndexRange() const;
    bool IsEmpty() const;

    void Clear();
    void ClearToHead();
    void ClearToTail();
    // Drops the selection and puts the caret right of (left position + AOffset);
    // true when that index is not negative.
    bool AdjustCaretPos(std::int32_t AOffset);
};
