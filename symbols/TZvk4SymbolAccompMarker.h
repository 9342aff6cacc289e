#pragma once

#include "platform/IGPGraphicsPath.h"
#include "symbols/TZvk4SymbolWithRec.h"
#include "symbols/TrecZvk4SymbolAccompMarker.h"

// The opening or closing parenthesis of an accompaniment passage.
class TZvk4SymbolAccompMarker : public TZvk4SymbolWithRec<TrecZvk4SymbolAccompMarker>
{
public:
    explicit TZvk4SymbolAccompMarker(const TrecZvk4SymbolAccompMarker& ARec);

    TGPRectF CalcBounds() override { return GetBounds(FRec); }
    void BuildElements() override;
    TZvk4SymbolType GetSymbolType() const override { return sbstAccompMarker; }
    void SymbolRec_SetNoteStyleIndex(const TrecZvk4NoteStyleIndex& Value) override { FRec.NoteStyleIndex = Value; }
    void SymbolRec_SetMainStyle(TZvk4NoteMainStyle Value) override { FRec.NoteStyleIndex.MainStyle = Value; }
    void SymbolRec_SetSubStyle(TZvk4NoteSubStyle Value) override { FRec.NoteStyleIndex.SubStyle = Value; }
    TrecZvk4SymbolControlOptions* GetControlOptionsPtr() override { return &FRec.ControlOptions; }

    bool IsStart() const { return FRec.aType == sctStart; }
    bool IsEnd() const { return FRec.aType == sctEnd; }

    // Bounds (unmirrored) and the one fill item of the record's figure.
    static TGPRectF GetBounds(const TrecZvk4SymbolAccompMarker& ARec);
    static TZvk4SymbolPathItems GetPathes(const TrecZvk4SymbolAccompMarker& ARec);
    // The parenthesis centred on the digits' middle line; an end marker is mirrored about x = 0.
    static PGPGraphicsPath CreatePath_AccompMarker(const TrecZvk4SymbolAccompMarker& ARec, TGPRectF& ABounds,
                                                   bool bOnlyCalc);
};
