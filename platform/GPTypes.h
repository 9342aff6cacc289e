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

// Integer rectangle of the graphics layer.
struct TGPRect
{
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    TGPRect() = default;
    constexpr TGPRect(int x, int y, int w, int h) : X(x), Y(y), Width(w), Height(h) {}
    friend constexpr bool operator==(const TGPRect& a, const TGPRect& b)
    {
        return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
    }
};

// Integer point of the graphics layer.
struct TGPPoint
{
    int X = 0;
    int Y = 0;

    TGPPoint() = default;
    constexpr TGPPoint(int x, int y) : X(x), Y(y) {}
    friend constexpr bool operator==(const TGPPoint& a, const TGPPoint& b) { return a.X == b.X && a.Y == b.Y; }
};

// Integer rectangle given by its edges, as window code uses it.
struct TRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    TRect() = default;
    constexpr TRect(int l, int t, int r, int b) : Left(l), Top(t), Right(r), Bottom(b) {}
    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    friend constexpr bool operator==(const TRect& a, const TRect& b)
    {
        return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
    }
};

// Window-system colour: red in bits 7..0, green 15..8, blue 23..16.
using TColor = std::uint32_t;

constexpr TGPColor MakeGPColor(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return (TGPColor(a) << 24) | (TGPColor(r) << 16) | (TGPColor(g) << 8) | TGPColor(b);
}
constexpr std::uint8_t GPColorAlpha(TGPColor c) { return std::uint8_t(c >> 24); }
constexpr std::uint8_t GPColorRed(TGPColor c) { return std::uint8_t(c >> 16); }
constexpr std::uint8_t GPColorGreen(TGPColor c) { return std::uint8_t(c >> 8); }
constexpr std::uint8_t GPColorBlue(TGPColor c) { return std::uint8_t(c); }

constexpr TGPColor aclBlack = 0xFF000000u;
constexpr TGPColor aclWhite = 0xFFFFFFFFu;
constexpr TGPColor aclTransparent = 0x00000000u;

// Length units of a graphics context.
enum TGPUnit : int
{
    UnitWorld = 0,
    UnitDisplay = 1,
    UnitPixel = 2,
    UnitPoint = 3,
    UnitInch = 4,
    UnitDocument = 5,
    UnitMillimeter = 6
};

enum TGPFillMode : int
{
    FillModeAlternate = 0,
    FillModeWinding = 1
};

// Prepend: the new operation acts on points before the existing matrix.
enum TGPMatrixOrder : int
{
    MatrixOrderPrepend = 0,
    MatrixOrderAppend = 1
};

enum TGPSmoothingMode : int
{
    SmoothingModeInvalid = -1,
    SmoothingModeDefault = 0,
    SmoothingModeHighSpeed = 1,
    SmoothingModeHighQuality = 2,
    SmoothingModeNone = 3,
    SmoothingModeAntiAlias = 4
};

enum TGPTextRenderingHint : int
{
    TextRenderingHintSystemDefault = 0,
    TextRenderingHintSingleBitPerPixelGridFit = 1,
    TextRenderingHintSingleBitPerPixel = 2,
    TextRenderingHintAntiAliasGridFit = 3,
    TextRenderingHintAntiAlias = 4,
    TextRenderingHintClearTypeGridFit = 5
};

enum TGPLineJoin : int
{
    LineJoinMiter = 0,
    LineJoinBevel = 1,
    LineJoinRound = 2,
    LineJoinMiterClipped = 3
};

enum TGPLineCap : int
{
    LineCapFlat = 0,
    LineCapSquare = 1,
    LineCapRound = 2
};

enum TGPPenAlignment : int
{
    PenAlignmentCenter = 0,
    PenAlignmentInset = 1
};

enum TGPDashStyle : int
{
    DashStyleSolid = 0,
    DashStyleDash = 1,
    DashStyleDot = 2,
    DashStyleDashDot = 3,
    DashStyleDashDotDot = 4,
    DashStyleCustom = 5
};

enum TGPHatchStyle : int
{
    HatchStyleHorizontal = 0,
    HatchStyleVertical = 1,
    HatchStyleForwardDiagonal = 2,
    HatchStyleBackwardDiagonal = 3,
    HatchStyleCross = 4,
    HatchStyleDiagonalCross = 5
};

enum TGPLinearGradientMode : int
{
    LinearGradientModeHorizontal = 0,
    LinearGradientModeVertical = 1,
    LinearGradientModeForwardDiagonal = 2,
    LinearGradientModeBackwardDiagonal = 3
};

enum TGPStringAlignment : int
{
    StringAlignmentNear = 0,
    StringAlignmentCenter = 1,
    StringAlignmentFar = 2
};

// Font style bits.
enum TGPFontStyle : int
{
    FontStyleRegular = 0,
    FontStyleBold = 1,
    FontStyleItalic = 2,
    FontStyleBoldItalic = 3,
    FontStyleUnderline = 4,
    FontStyleStrikeout = 8
};

// Point types of a path: the low bits give the kind, 0x80 closes the figure.
enum TGPPathPointType : std::uint8_t
{
    PathPointTypeStart = 0,
    PathPointTypeLine = 1,
    PathPointTypeBezier = 3,
    PathPointTypePathTypeMask = 0x07,
    PathPointTypeCloseSubpath = 0x80
};

// How a text is laid out in its layout rectangle: horizontal alignment of each line,
// vertical alignment of the block, and whether the typographic (unpadded) measure is used.
// A layout width of 0 means no wrapping; a height of 0 means no limit.
struct TGPTextFormat
{
    TGPStringAlignment Alignment = StringAlignmentNear;
    TGPStringAlignment LineAlignment = StringAlignmentNear;
    bool Typographic = true;
    bool NoWrap = false;
};
