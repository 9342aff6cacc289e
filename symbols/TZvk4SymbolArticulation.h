#pragma once

#include "platform/IGPGraphicsPath.h"
#include "symbols/TZvk4Symbol.h"
#include "symbols/TrecZvk4SymbolArticulation.h"

// An articulation mark (staccato, accent, tenuto, fermata, mordent, trill) over a note.
class TZvk4SymbolArticulation : public TZvk4Symbol
{
public:
    TZvk4SymbolArticulation(TZvk4Articulation AArticulation, float AScale);

    // The ink box of the glyph.
    TGPRectF CalcBounds() override { return BlackBox(); }
    void BuildElements() override;
    void* GetSymbolRecPtr() override { return &FRec; }
    void SymbolRec_CopyFrom(const void* APSymbolRec) override;
    TZvk4SymbolType GetSymbolType() const override { return sbstArticulation; }
    void SymbolRec_SetNoteStyleIndex(const TrecZvk4NoteStyleIndex& Value) override { FRec.NoteStyleIndex = Value; }
    void SymbolRec_SetMainStyle(TZvk4NoteMainStyle Value) override { FRec.NoteStyleIndex.MainStyle = Value; }
    void SymbolRec_SetSubStyle(TZvk4NoteSubStyle Value) override { FRec.NoteStyleIndex.SubStyle = Value; }

    const TrecZvk4SymbolArticulation& Rec() const { return FRec; }
    TZvk4Articulation Articulation() const { return FRec.Articulation; }

    // The glyph of the record at its size next to a digit of the record's style, times Scale,
    // its reference point on the origin; nullptr for an unknown articulation.
    static PGPGraphicsPath CreatePath_Articulation(const TrecZvk4SymbolArticulation& ARec);

private:
    TrecZvk4SymbolArticulation FRec;
};
