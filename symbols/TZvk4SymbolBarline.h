#pragma once

#include "platform/IGPGraphicsPath.h"
#include "symbols/TZvk4SymbolWithRec.h"
#include "symbols/TrecZvk4SymbolBarline.h"

// A barline of a voice: thin and thick lines and repeat dots, filled as one path.
class TZvk4SymbolBarline : public TZvk4SymbolWithRec<TrecZvk4SymbolBarline>
{
public:
    explicit TZvk4SymbolBarline(const TrecZvk4SymbolBarline& ARec);

    TGPRectF CalcBounds() override;
    void BuildElements() override;
    TZvk4SymbolType GetSymbolType() const override { return sbstBarline; }
    void SymbolRec_SetNoteStyleIndex(const TrecZvk4NoteStyleIndex& Value) override { FRec.NoteStyleIndex = Value; }
    void SymbolRec_SetMainStyle(TZvk4NoteMainStyle Value) override { FRec.NoteStyleIndex.MainStyle = Value; }
    void SymbolRec_SetSubStyle(TZvk4NoteSubStyle Value) override { FRec.NoteStyleIndex.SubStyle = Value; }
    TrecZvk4SymbolControlOptions* GetControlOptionsPtr() override { return &FRec.ControlOptions; }

    TZvk4BarlineStyle Style() const { return FRec.BarlineStyle; }
    // Stores the style and marks the symbol for rebuild.
    void SetStyle(TZvk4BarlineStyle Value);

    // Horizontal offsets (in digit widths) of volta brackets that start or end here.
    float FangZiOffsetCoefX0() const;
    float FangZiOffsetCoefX1() const;
    float FangZiOffsetCoefX2() const;

    bool IsRightRepeat() const { return FRec.BarlineStyle == blsRepeatEnd; }
    // Whether a volta may end at this barline.
    bool CanEndWithFangZi() const;

    // The filled figure of the record (nullptr with bOnlyCalc or for an invisible barline) and
    // its bounds around the origin. With bScript lines and dots take the hand-written shapes.
    static PGPGraphicsPath CreatePath_Barline(const TrecZvk4SymbolBarline* APSymbolRec, TGPRectF& Bounds,
                                              bool bOnlyCalc, bool bScript);
};
