#pragma once

#include "platform/IGPGraphicsPath.h"
#include "symbols/TZvk4SymbolWithRec.h"
#include "symbols/TrecZvk4SymbolReturn.h"

// The line break of a voice, shown as a return glyph when the view asks for it.
class TZvk4SymbolReturn : public TZvk4SymbolWithRec<TrecZvk4SymbolReturn>
{
public:
    explicit TZvk4SymbolReturn(const TrecZvk4SymbolReturn& ARec);

    TGPRectF CalcBounds() override { return GetBounds(FRec); }
    void BuildElements() override;
    TZvk4SymbolType GetSymbolType() const override { return sbstReturn; }
    void SymbolRec_SetNoteStyleIndex(const TrecZvk4NoteStyleIndex& Value) override { FRec.NoteStyleIndex = Value; }
    void SymbolRec_SetMainStyle(TZvk4NoteMainStyle Value) override { FRec.NoteStyleIndex.MainStyle = Value; }
    void SymbolRec_SetSubStyle(TZvk4NoteSubStyle Value) override { FRec.NoteStyleIndex.SubStyle = Value; }
    TrecZvk4SymbolControlOptions* GetControlOptionsPtr() override { return &FRec.ControlOptions; }

    TrecZvk4SymbolReturnPrivateOptions* GetPrivateOptionsPtr() { return &FRec.PrivateOptions; }
    bool IsNewSection() const { return FRec.PrivateOptions.bNewSection; }

    static TGPRectF GetBounds(const TrecZvk4SymbolReturn& ARec);
    // The return glyph ("new section" glyph, half as large again, for a new section) as one
    // fill item; nothing with bOnlyCalc.
    static TZvk4SymbolPathItems GetPathes(const TrecZvk4SymbolReturn& ARec, TGPRectF& Bounds, bool bOnlyCalc);
};
