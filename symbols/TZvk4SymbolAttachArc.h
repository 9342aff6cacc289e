#pragma once

#include "symbols/TZvk4SymbolWithRec.h"
#include "symbols/TrecZvk4AttachBufferItem.h"
#include "symbols/TrecZvk4SymbolAttachArc.h"

// A free-standing arc of the attachments section, whole or one part of a broken arc; drawn
// like the arcs computed from the notes.
class TZvk4SymbolAttachArc : public TZvk4SymbolWithRec<TrecZvk4SymbolAttachArc>, public IZvk4AttachmentsOcupy
{
public:
    explicit TZvk4SymbolAttachArc(const TrecZvk4SymbolAttachArc& ARec);

    TGPRectF CalcBounds() override { return BlackBox(); }
    void BuildElements() override;
    TZvk4SymbolType GetSymbolType() const override { return sbstAttachArc; }
    void SymbolRec_SetNoteStyleIndex(const TrecZvk4NoteStyleIndex&) override {}
    void SymbolRec_SetMainStyle(TZvk4NoteMainStyle) override {}
    void SymbolRec_SetSubStyle(TZvk4NoteSubStyle) override {}
    bool IsAutoColor() const override { return FRec.bAutoColor; }

    // Up and down when the record occupies room, else none.
    TZvk4AttachmentsOcupyTypes GetOcupy() const override;
    void SetOcupy(TZvk4AttachmentsOcupyTypes Value) { FRec.bOcupy = !Value.IsEmpty(); }

    int TupletNumber() const { return FRec.TupletNumber; }
    TZvk4LineSymbolContinueStyle Continue() const { return FRec.ContinueStyle; }
    bool IsFull() const { return FRec.IsFull(); }
    bool IsLeft() const { return FRec.IsLeft(); }
    bool IsRight() const { return FRec.IsRight(); }
    TZvk4SymbolArcShape Shape() const { return FRec.Shape; }
    float Length() const { return FRec.GetLength(); }
    void SetLength(float Value);
    bool AutoAlign() const { return FRec.bAutoAlign; }

protected:
    bool GetRecordColor(TGPColor& AColor) const override;
};
