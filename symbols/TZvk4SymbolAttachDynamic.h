#pragma once

#include "symbols/TZvk4SymbolWithRec.h"
#include "symbols/TrecZvk4AttachBufferItem.h"
#include "symbols/TrecZvk4SymbolAttachDynamic.h"

// A crescendo or decrescendo hairpin of the attachments section.
class TZvk4SymbolAttachDynamic : public TZvk4SymbolWithRec<TrecZvk4SymbolAttachDynamic>, public IZvk4AttachmentsOcupy
{
public:
    explicit TZvk4SymbolAttachDynamic(const TrecZvk4SymbolAttachDynamic& ARec);

    TGPRectF CalcBounds() override { return FRec.GetBounds(); }
    void BuildElements() override;
    TZvk4SymbolType GetSymbolType() const override { return sbstAttachDynamic; }
    void SymbolRec_SetNoteStyleIndex(const TrecZvk4NoteStyleIndex&) override {}
    void SymbolRec_SetMainStyle(TZvk4NoteMainStyle) override {}
    void SymbolRec_SetSubStyle(TZvk4NoteSubStyle) override {}
    bool IsAutoColor() const override { return FRec.bAutoColor; }

    // Up and down when the record occupies room, else none.
    TZvk4AttachmentsOcupyTypes GetOcupy() const override;
    void SetOcupy(TZvk4AttachmentsOcupyTypes Value) { FRec.bOcupy = !Value.IsEmpty(); }

    // The part of a hairpin broken over a line.
    bool IsRight() const { return FRec.bPartial; }
    float Length() const { return FRec.Length; }
    bool IsJianRuo() const { return FRec.bJianRuo; }

protected:
    bool GetRecordColor(TGPColor& AColor) const override;
};
