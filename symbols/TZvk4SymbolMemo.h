#pragma once

#include "symbols/TZvk4SymbolWithRec.h"
#include "symbols/TrecZvk4SymbolMemo.h"

// A block of multi-line text placed on a page, optionally framed.
class TZvk4SymbolMemo : public TZvk4SymbolWithRec<TrecZvk4SymbolMemo>
{
public:
    explicit TZvk4SymbolMemo(const TrecZvk4SymbolMemo& ARec);

    TGPRectF CalcBounds() override { return GetBounds(FRec.PrivateOptions); }
    void BuildElements() override;
    TZvk4SymbolType GetSymbolType() const override { return sbstMemo; }
    void SymbolRec_SetNoteStyleIndex(const TrecZvk4NoteStyleIndex& Value) override { FRec.NoteStyleIndex = Value; }
    void SymbolRec_SetMainStyle(TZvk4NoteMainStyle Value) override { FRec.NoteStyleIndex.MainStyle = Value; }
    void SymbolRec_SetSubStyle(TZvk4NoteSubStyle Value) override { FRec.NoteStyleIndex.SubStyle = Value; }
    bool IsAutoColor() const override { return FRec.PrivateOptions.bAutoColor; }

    static TGPRectF GetBounds(const TrecZvk4SymbolMemoPrivateOptions& AOptions);
    // The text (escapes decoded) laid out from (0, 0) as one fill item, and with a frame a
    // stroked rectangle around it.
    static TZvk4SymbolPathItems GetPathes(const TrecZvk4SymbolMemoPrivateOptions& AOptions, TGPRectF& Bounds,
                                          bool bOnlyCalc);

protected:
    bool GetRecordColor(TGPColor& AColor) const override
    {
        AColor = FRec.PrivateOptions.GetColor();
        return true;
    }
};
