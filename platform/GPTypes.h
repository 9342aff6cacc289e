#pragma once

#include <cstdint>

// Plain value types of the 2-D drawing layer: points, sizes and rectangles in world
// units (millimetres, y down) and 32-bit ARGB colours.

using TGPColor = std::uint32_t;

struct TGPPointF
{
    float X = 0.0f;
    float Y = 0.0f;

    TGPPointF() = default;
    constexpr TGPPointF(float x, float y) : X(x), Y(y) {}
    friend constexpr bool operator==(const TGPPointF& a, const TGPPointF& b) { return a.X == b.X && a.Y == b.Y; }
};

struct TGPSizeF
{
    float Width = 0.0f;
    float Height = 0.0f;

    TGPSizeF() = default;
    constexpr TGPSizeF(float w, float h) : Width(w), Height(h) {}
    friend constexpr bool operator==(const TGPSizeF& a, const TGPSizeF& b) { return a.Width == b.Width && a.Height == b.Height; }
};

struct TGPRectF
{
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    TGPRectF() = default;
    constexpr TGPRectF(float x, float y, float w, float h) : X(x), Y(y), Width(w), Height(h) {}

    constexpr float GetLeft() const { return X; }
    constexpr float GetTop() const { return Y; }
    constexpr float GetRight() const { return X + Width; }
    constexpr float GetBottom() const { return Y + Height; }
    // Empty as GDI+ judges it: no positive width or no positive height.
    constexpr bool IsEmptyArea() const { return Width <= 0.0f || Height <= 0.0f; }
    friend constexpr bool operator==(const TGPRectF& a, const TGPRectF& b)
    {
        return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
    }
};
