#pragma once

#include "platform/IGPGraphicsPath.h"
#include "symbols/TZvk4SymbolWithRec.h"
#include "symbols/TrecZvk4SymbolArc.h"

#include <memory>

// A tie, slur or tuplet bracket computed from the notes, or the part of one on the first or
// the last line when a line end breaks it. Built with its left end on the origin (a right
// part with its right end there), bulging upwards.
class TZvk4SymbolArc : public TZvk4SymbolWithRec<TrecZvk4SymbolArc>
{
public:
    explicit TZvk4SymbolArc(const TrecZvk4SymbolArc& ARec);
    static std::unique_ptr<TZvk4SymbolArc> Create_Full(float AArcLength_Full, const TrecZvk4ArcABCInfo& AABCInfo,
                                                      TZvk4SymbolArcShape AShapeStyle);
    // Every part has the height of a 4 mm arc.
    static std::unique_ptr<TZvk4SymbolArc> Create_LeftOrRight(bool bRight, float AArcLength_Full,
                                                             float AArcLength_LeftOrRight,
                                                             const TrecZvk4ArcABCInfo& AABCInfo,
                                                             TZvk4SymbolArcShape AShapeStyle);

    TGPRectF CalcBounds() override;
    void BuildElements() override;
    TZvk4SymbolType GetSymbolType() const override { return sbstArc; }
    void SymbolRec_SetNoteStyleIndex(const TrecZvk4NoteStyleIndex& Value) override { FRec.NoteStyleIndex = Value; }
    void SymbolRec_SetMainStyle(TZvk4NoteMainStyle Value) override { FRec.NoteStyleIndex.MainStyle = Value; }
    void SymbolRec_SetSubStyle(TZvk4NoteSubStyle Value) override { FRec.NoteStyleIndex.SubStyle = Value; }

    const TrecZvk4ArcABCInfo& ABCInfo() const { return FRec.ABCInfo; }
    int TupletNumber() const { return FRec.ABCInfo.TupletNumber; }
    bool IsForceVertLocation() const { return FRec.ABCInfo.ExtraVertOffsetCoef != 0.0f; }
    float ExtraVertOffsetCoef() const { return FRec.ABCInfo.ExtraVertOffsetCoef; }
    TZvk4LineSymbolContinueStyle Continue() const { return FRec.Style.Continue; }
    bool IsFull() const { return FRec.IsFull(); }
    bool IsLeft() const { return FRec.IsLeft(); }
    bool IsRight() const { return FRec.IsRight(); }
    bool ArrowStyleIsHide() const { return FRec.ArrowStyleIsHide(); }

    // Height and thickness of an arc of that shape and length next to digits of that style.
    static void GetArcHeightAndThickness(TZvk4SymbolArcShape AArcShape, float AArcLength_Full,
                                         const TrecZvk4NoteStyleIndex& ANoteStyleIndex, float& ArcHeight,
                                         float& Thickness);
    // The arc without tuplet number: one path, nullptr when empty.
    static PGPGraphicsPath CreatePath_Arc_NoTuplet(const TrecZvk4SymbolArc& ARec);

protected:
    bool GetHided() const override;
};
