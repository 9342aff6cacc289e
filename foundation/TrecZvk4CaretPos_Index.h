#pragma once

#include <cstdint>

// A caret beside basic symbol BasicIndex: on its left side, or on its right side when bRight.
struct TrecZvk4CaretPos_Index
{
    std::int32_t BasicIndex = 0;
    bool bRight = false;

    static TrecZvk4CaretPos_Index Create(std::int32_t ABasicIndex, bool AbRight);
    void Initialize(std::int32_t ABasicIndex, bool AbRight);
    void SetToDefault();

    std::int32_t GetEditPos() const;
    // The symbol right of the caret.
    std::int32_t GetRightPos() const;
    // The symbol left of the caret; -1 at the document start.
    std::int32_t GetLeftPos() const;
    // Both fields equal: (5, true) and (6, false) stand at one place but differ.
    bool EqualWith(const TrecZvk4CaretPos_Index& ACaretPos) const;
};
