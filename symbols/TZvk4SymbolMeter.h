#pragma once

#include "platform/IGPGraphicsPath.h"
#include "symbols/TZvk4SymbolWithRec.h"
#include "symbols/TrecZvk4SymbolMeter.h"

// A time signature of a voice: numerator over denominator, or the free-beat glyph.
class TZvk4SymbolMeter : public TZvk4SymbolWithRec<TrecZvk4SymbolMeter>
{
public:
    explicit TZvk4SymbolMeter(const TrecZvk4SymbolMeter& ARec);

    TGPRectF CalcBounds() override { return GetBounds(FRec); }
    void BuildElements() override;
    TZvk4SymbolType GetSymbolType() const override { return sbstMeter; }
    void SymbolRec_SetNoteStyleIndex(const TrecZvk4NoteStyleIndex& Value) override { FRec.NoteStyleIndex = Value; }
    void SymbolRec_SetMainStyle(TZvk4NoteMainStyle Value) override { FRec.NoteStyleIndex.MainStyle = Value; }
    void SymbolRec_SetSubStyle(TZvk4NoteSubStyle Value) override { FRec.NoteStyleIndex.SubStyle = Value; }
    TrecZvk4SymbolControlOptions* GetControlOptionsPtr() override { return &FRec.ControlOptions; }

    const TrecZvk4Meter& Meter() const { return FRec.Meter; }

    // The record's figure: bounds of the unscaled figure, and the path scaled by the program's
    // key-and-meter scale about (0, CenterY) as one fill item (none for a meter not drawn).
    static TGPRectF GetBounds(const TrecZvk4SymbolMeter& ARec);
    static TZvk4SymbolPathItems GetPathes(const TrecZvk4SymbolMeter& ARec);

    // The figure with its left edge on x = 0 and its fraction line on the digits' middle line
    // (CenterY). Numerator and denominator must lie in 0..99, else nothing (zero bounds).
    static PGPGraphicsPath CreatePath_Meter(const TrecZvk4SymbolMeter* APSymbolRec, TGPRectF& Bounds, float& CenterY,
                                            bool bOnlyCalc);
};
