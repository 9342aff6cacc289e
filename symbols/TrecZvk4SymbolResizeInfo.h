#pragma once

#include <cstdint>

// The side of a symbol a resize drags.
enum TZvk4SymbolResizeType : std::uint8_t
{
    srtToLeft,
    srtToRight,
    srtToTop,
    srtToBottom,
};

// One resize step: the side and how far it moves.
struct TrecZvk4SymbolResizeInfo
{
    TZvk4SymbolResizeType ResizeType = srtToRight;
    float LengthDelta = 0.0f;

    void Initialize(TZvk4SymbolResizeType AResizeType, float ALengthDelta)
    {
        ResizeType = AResizeType;
        LengthDelta = ALengthDelta;
    }
    void SetToDefault() { Initialize(srtToRight, 0.0f); }
    bool IsToLeft() const { return ResizeType == srtToLeft; }
    bool IsToRight() const { return ResizeType == srtToRight; }
    bool IsToTop() const { return ResizeType == srtToTop; }
    // A step that moves nothing is no resize.
    bool IsValid() const { return LengthDelta != 0.0f; }

    friend bool operator==(const TrecZvk4SymbolResizeInfo&, const TrecZvk4SymbolResizeInfo&) = default;
};
