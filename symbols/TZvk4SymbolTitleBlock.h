#pragma once

#include "symbols/TZvk4SymbolWithRec.h"
#include "symbols/TrecZvk4SymbolTitleBlock.h"
#include "symbols/TrecZvk5MeterAndKeyAndTempo.h"

// A title block placed on a page of the ".Page" section; its line 1 (the title) is drawn in the
// title colour.
class TZvk4SymbolTitleBlock : public TZvk4SymbolWithRec<TrecZvk4SymbolTitleBlock>
{
public:
    explicit TZvk4SymbolTitleBlock(const TrecZvk4SymbolTitleBlock& ARec);

    TGPRectF CalcBounds() override { return FRec.GetBounds(); }
    void BuildElements() override;
    TZvk4SymbolType GetSymbolType() const override { return sbstTitleBlock; }
    void SymbolRec_SetNoteStyleIndex(const TrecZvk4NoteStyleIndex& Value) override { FRec.NoteStyleIndex = Value; }
    void SymbolRec_SetMainStyle(TZvk4NoteMainStyle Value) override { FRec.NoteStyleIndex.MainStyle = Value; }
    void SymbolRec_SetSubStyle(TZvk4NoteSubStyle Value) override { FRec.NoteStyleIndex.SubStyle = Value; }
    bool IsAutoColor() const override { return FRec.bAutoColor; }

    // The meter, key and tempo its title states.
    TrecZvk5MeterAndKeyAndTempo GetMeterAndKeyAndTempo() const { return FRec.TitleBuffer.GetMeterAndKeyAndTempo(); }

protected:
    bool GetRecordColor(TGPColor& AColor) const override;
};
