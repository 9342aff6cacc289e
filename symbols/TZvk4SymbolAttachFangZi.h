#pragma once

#include "symbols/TZvk4SymbolWithRec.h"
#include "symbols/TrecZvk4AttachBufferItem.h"
#include "symbols/TrecZvk4SymbolAttachFangZi.h"

// A volta bracket or a volta-kind line of the attachments section, built at the origin with the
// record's length; a right part of a volta lies left of the origin.
class TZvk4SymbolAttachFangZi : public TZvk4SymbolWithRec<TrecZvk4SymbolAttachFangZi>, public IZvk4AttachmentsOcupy
{
public:
    explicit TZvk4SymbolAttachFangZi(const TrecZvk4SymbolAttachFangZi& ARec);

    TGPRectF CalcBounds() override { return FBounds; }
    void BuildElements() override;
    TZvk4SymbolType GetSymbolType() const override { return sbstAttachFangZi; }
    void SymbolRec_SetNoteStyleIndex(const TrecZvk4NoteStyleIndex& Value) override { FRec.NoteStyleIndex = Value; }
    void SymbolRec_SetMainStyle(TZvk4NoteMainStyle Value) override { FRec.NoteStyleIndex.MainStyle = Value; }
    void SymbolRec_SetSubStyle(TZvk4NoteSubStyle Value) override { FRec.NoteStyleIndex.SubStyle = Value; }
    bool IsAutoColor() const override { return FRec.bAutoColor; }

    // Up and down when the record occupies room, else none.
    TZvk4AttachmentsOcupyTypes GetOcupy() const override;
    void SetOcupy(TZvk4AttachmentsOcupyTypes Value) { FRec.bOcupy = !Value.IsEmpty(); }

    bool IsFull() const { return FRec.IsFull(); }
    bool IsLeft() const { return FRec.IsLeft(); }
    bool IsRight() const { return FRec.IsRight(); }
    QString Text() const { return FRec.GetText(); }
    float Length() const { return FRec.Length; }
    void SetLength(float Value);
    bool AutoAlign() const { return FRec.bAutoAlign; }

protected:
    bool GetRecordColor(TGPColor& AColor) const override;

private:
    TGPRectF FBounds;
};
