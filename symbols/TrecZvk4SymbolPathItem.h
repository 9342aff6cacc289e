#pragma once

#include "platform/IGPGraphicsPath.h"

#include <cstdint>
#include <vector>

class IGPMatrix;

enum TZvk4SymbolPathItemType : std::uint8_t
{
    spitFill,
    spitStroke,
};

// The dash pattern of every dashed element, in pen widths.
inline constexpr float cSymbolDashPatternLength_Solid = 4.5f;
inline constexpr float cSymbolDashPatternLength_Gap = 3.4f;

// One path of a symbol as its builder produces it: filled, or stroked with a pen.
struct TrecZvk4SymbolPathItem
{
    TZvk4SymbolPathItemType AType = spitFill;
    PGPGraphicsPath APath;
    float PenWidth = 0.0f;
    bool bDashed = false;
    float DashPatternLength_Solid = 0.0f;
    float DashPatternLength_Gap = 0.0f;

    void InitializeToFill(const PGPGraphicsPath& APath_);
    void InitializeToStroke_Solid(const PGPGraphicsPath& APath_, float APenWidth);
    void InitializeToStroke_Dashed(const PGPGraphicsPath& APath_, float APenWidth, float ADashPatternLength_Solid,
                                   float ADashPatternLength_Gap);
    bool IsStroke() const { return AType == spitStroke; }
    bool IsDashed() const { return IsStroke() && bDashed; }
};

using TZvk4SymbolPathItems = std::vector<TrecZvk4SymbolPathItem>;

// Path-item arrays of the symbol builders; items share the given path objects (no clone).
void SymbolPathes_SetFill(const PGPGraphicsPath& APath, TZvk4SymbolPathItems& Pathes);
void SymbolPathes_SetStrokeSolid(const PGPGraphicsPath& APath, TZvk4SymbolPathItems& Pathes, float APenWidth);
// Dashed with the fixed pattern.
void SymbolPathes_SetStrokeDashed(const PGPGraphicsPath& APath, TZvk4SymbolPathItems& Pathes, float APenWidth);
// With bSkipEmpty a path without points is not added.
void SymbolPathes_AddFill(TZvk4SymbolPathItems& Pathes, const PGPGraphicsPath& APath, bool bSkipEmpty);
// A path without points is not added.
void SymbolPathes_AddStrokeSolid(TZvk4SymbolPathItems& Pathes, const PGPGraphicsPath& APath, float APenWidth);
void SymbolPathes_Transform(TZvk4SymbolPathItems& Pathes, const IGPMatrix& AMatrix);
// A new path holding the figures of every item path in order.
void SymbolPathes_MergeToPath(const TZvk4SymbolPathItems& Pathes, PGPGraphicsPath& APath);
