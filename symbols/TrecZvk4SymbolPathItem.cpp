/*
 * Builds the lists of filled and stroked paths that make up a symbol. The Set functions replace
 * the list with one item, the Add functions append to it. Items hold the path objects they are
 * given, so transforming a list also changes those paths for their other holders.
 */
#include "symbols/TrecZvk4SymbolPathItem.h"

#include "foundation/TQXGDIPlusPath.h"
#include "platform/IGPMatrix.h"

void TrecZvk4SymbolPathItem::InitializeToFill(const PGPGraphicsPath& APath_)
{
    *this = TrecZvk4SymbolPathItem();
    AType = spitFill;
    APath = APath_;
}

void TrecZvk4SymbolPathItem::InitializeToStroke_Solid(const PGPGraphicsPath& APath_, float APenWidth)
{
    InitializeToStroke_Dashed(APath_, APenWidth, 0.0f, 0.0f);
    // This has to follow the call, which sets the flag to true.
    bDashed = false;
}

void TrecZvk4SymbolPathItem::InitializeToStroke_Dashed(const PGPGraphicsPath& APath_, float APenWidth,
                                                       float ADashPatternLength_Solid, float ADashPatternLength_Gap)
{
    // All six fields are assigned here, so nothing remains from an earlier use of the item.
    AType = spitStroke;
    APath = APath_;
    PenWidth = APenWidth;
    bDashed = true;
    DashPatternLength_Solid = ADashPatternLength_Solid;
    DashPatternLength_Gap = ADashPatternLength_Gap;
}

void SymbolPathes_SetFill(const PGPGraphicsPath& APath, TZvk4SymbolPathItems& Pathes)
{
    // APath must not refer to an item of Pathes, since this line overwrites the items before the
    // path is read.
    Pathes.assign(1, TrecZvk4SymbolPathItem());
    Pathes[0].InitializeToFill(APath);
}

void SymbolPathes_SetStrokeSolid(const PGPGraphicsPath& APath, TZvk4SymbolPathItems& Pathes, float APenWidth)
{
    Pathes.assign(1, TrecZvk4SymbolPathItem());
    Pathes[0].InitializeToStroke_Solid(APath, APenWidth);
}

void SymbolPathes_SetStrokeDashed(const PGPGraphicsPath& APath, TZvk4SymbolPathItems& Pathes, float APenWidth)
{
    Pathes.assign(1, TrecZvk4SymbolPathItem());
    Pathes[0].InitializeToStroke_Dashed(APath, APenWidth, cSymbolDashPatternLength_Solid,
                                        cSymbolDashPatternLength_Gap);
}

void SymbolPathes_AddFill(TZvk4SymbolPathItems& Pathes, const PGPGraphicsPath& APath, bool bSkipEmpty)
{
    // Without bSkipEmpty an empty path still takes its place in the list.
    if (bSkipEmpty && TQXGDIPlusPath::PathIsEmpty(APath))
        return;
    TrecZvk4SymbolPathItem item;
    item.InitializeToFill(APath);
    Pathes.push_back(item);
}

void SymbolPathes_AddStrokeSolid(TZvk4SymbolPathItems& Pathes, const PGPGraphicsPath& APath, float APenWidth)
{
    if (TQXGDIPlusPath::PathIsEmpty(APath))
        return;
    TrecZvk4SymbolPathItem item;
    item.InitializeToStroke_Solid(APath, APenWidth);
    Pathes.push_back(item);
}

void SymbolPathes_Transform(TZvk4SymbolPathItems& Pathes, const IGPMatrix& AMatrix)
{
    // The matrix is applied once per item, so a path object held by two items would be transformed
    // twice. Pen widths do not change with it.
    for (TrecZvk4SymbolPathItem& item : Pathes)
        if (item.APath)
            item.APath->Transform(AMatrix);
}

void SymbolPathes_MergeToPath(const TZvk4SymbolPathItems& Pathes, PGPGraphicsPath& APath)
{
    // Just the outlines are merged; fill or stroke, pen width and dashes are lost. An empty list
    // gives a new path, not the old one.
    APath = IGPGraphicsPath::Create();
    for (const TrecZvk4SymbolPathItem& item : Pathes)
        if (item.APath)
            APath->AddPath(*item.APath, false);
}
