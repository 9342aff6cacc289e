#pragma once

#include "symbols/TZvk4SymbolWithRec.h"
#include "symbols/TrecZvk4AttachBufferItem.h"
#include "symbols/TrecZvk4SymbolAttachOften.h"

// An often-used mark of the attachments section (breath mark, D.C., dynamics, ...).
class TZvk4SymbolAttachOften : public TZvk4SymbolWithRec<TrecZvk4SymbolAttachOften>, public IZvk4AttachmentsOcupy
{
public:
    explicit TZvk4SymbolAttachOften(const TrecZvk4SymbolAttachOften& ARec);

    TGPRectF CalcBounds() override { return FRec.GetBounds(); }
    void BuildElements() override;
    TZvk4SymbolType GetSymbolType() const override { return sbstAttachOften; }
    void SymbolRec_SetNoteStyleIndex(const TrecZvk4NoteStyleIndex&) override {}
    void SymbolRec_SetMainStyle(TZvk4NoteMainStyle) override {}
    void SymbolRec_SetSubStyle(TZvk4NoteSubStyle) override {}
    bool IsAutoColor() const override { return FRec.bAutoColor; }

    TZvk4AttachmentsOcupyTypes GetOcupy() const override { return FRec.Ocupy; }
    void SetOcupy(TZvk4AttachmentsOcupyTypes Value) { FRec.Ocupy = Value; }

    TZvk4AttachmentsGroupItemType_Often ItemType() const { return FRec.ItemType; }
    // A straight line mark with its length: the height of the bounds when vertical, else the
    // width; 0 when not a line.
    bool IsLineSymbol(bool& bVert, float& ALength);

protected:
    bool GetRecordColor(TGPColor& AColor) const override;
};
